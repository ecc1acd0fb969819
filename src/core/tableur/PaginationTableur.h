#pragma once

#include "core/tableur/Tableur.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace pelavorine {

// How the spreadsheet's values are cut into printed pages: rows 6 mm high, the point numbers
// in a first column 15 mm wide, then 6 value columns per page sharing the rest of the width;
// each page also prints the three header rows. Only the smallest block holding every
// non-empty cell of the range is printed.
class PaginationTableur {
public:
    static constexpr double HauteurLigneMm = 6.0;
    static constexpr double PremiereColonneMm = 15.0;
    static constexpr int ColonnesParPage = 6;
    // The page less its margins and title band: 16 mm across, 26 mm down.
    static constexpr double MargesLargeurMm = 16.0;
    static constexpr double MargesHauteurMm = 26.0;

    // The page's printable area in dots and its resolution.
    PaginationTableur(int largeurPage, int hauteurPage, double dpiX, double dpiY);

    int HauteurLigne() const { return hauteurLigne_; }
    int LargeurPremiereColonne() const { return largeurPremiere_; }
    int LargeurColonne() const { return largeurColonne_; }
    int LignesParPage() const { return lignesParPage_; }

    // The smallest block of the range holding every cell for which occupee(column, point)
    // holds; nullopt when none does.
    static std::optional<PlageTableur> BlocNonVide(const PlageTableur& plage,
                                                   const std::function<bool(int, int)>& occupee);
    // The same over the spreadsheet's texts: the whole sheet (" Totalité") or the selection
    // (kept within the sheet).
    static std::optional<PlageTableur> BlocNonVide(const Tableur& tableur,
                                                   const PlageTableur& selection, bool totalite) {
        PlageTableur p = selection;
        if (totalite) p = {0, tableur.NbColonnes() - 1, 1, tableur.NbLignes()};
        p.gauche = std::max(p.gauche, 0);
        p.droite = std::min(p.droite, tableur.NbColonnes() - 1);
        p.premier = std::max(p.premier, 1);
        p.dernier = std::min(p.dernier, tableur.NbLignes());
        return BlocNonVide(
            p, [&tableur](int c, int point) { return !tableur.Texte(c, point).isEmpty(); });
    }

    // Pages across (6 columns each) and down (LignesParPage points each) for a block; 0 for
    // no block.
    int PagesColonnes(const std::optional<PlageTableur>& bloc) const;
    int PagesLignes(const std::optional<PlageTableur>& bloc) const;
    int Pages(const std::optional<PlageTableur>& bloc) const;

private:
    int hauteurLigne_;
    int largeurPremiere_;
    int largeurColonne_;
    int lignesParPage_;
};

} // namespace pelavorine
