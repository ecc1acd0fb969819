/*
 * Turns a page size and resolution into dot sizes through MiseEnPage: the row height, the width of
 * the point-number column, the width each of the ColonnesParPage value columns gets, and how many
 * points fit down a page. BlocNonVide finds the bounding box of the occupied cells, and the page
 * counts are ceiling divisions of that box's width and height, multiplied together.
 */
#include "core/tableur/PaginationTableur.h"

#include "core/windows/MiseEnPage.h"

#include <algorithm>

namespace pelavorine {

namespace {

int Plafond(int a, int b) {
    // Ceiling division for positive operands: 13 columns at 6 per page give (13 + 5) / 6 = 3
    // pages.
    return (a + b - 1) / b;
}

} // namespace

PaginationTableur::PaginationTableur(int largeurPage, int hauteurPage, double dpiX, double dpiY) {
    const MiseEnPage page(largeurPage, hauteurPage, dpiX, dpiY);
    const int largeurUtile = largeurPage - page.MmX(MargesLargeurMm);
    const int hauteurUtile = hauteurPage - page.MmY(MargesHauteurMm);
    // At least one dot, so the division by the row height below never divides by zero.
    hauteurLigne_ = std::max(page.MmY(HauteurLigneMm), 1);
    largeurPremiere_ = page.MmX(PremiereColonneMm);
    // The width left after the point-number column is shared equally among the columns of a page;
    // the remainder of the division is left unused.
    largeurColonne_ = std::max((largeurUtile - largeurPremiere_) / ColonnesParPage, 1);
    // At least one point per page, however small the paper: the count stays finite.
    lignesParPage_ = std::max(hauteurUtile / hauteurLigne_ - 2, 1);
}

std::optional<PlageTableur>
PaginationTableur::BlocNonVide(const PlageTableur& plage,
                               const std::function<bool(int, int)>& occupee) {
    std::optional<PlageTableur> bloc;
    // Scans column by column and widens the box to take in each occupied cell, so it ends as the
    // smallest block holding all of them, gaps included.
    for (int c = plage.gauche; c <= plage.droite; ++c)
        for (int p = plage.premier; p <= plage.dernier; ++p) {
            if (!occupee(c, p)) continue;
            if (!bloc) {
                bloc = PlageTableur{c, c, p, p};
                continue;
            }
            bloc->gauche = std::min(bloc->gauche, c);
            bloc->droite = std::max(bloc->droite, c);
            bloc->premier = std::min(bloc->premier, p);
            bloc->dernier = std::max(bloc->dernier, p);
        }
    return bloc;
}

int PaginationTableur::PagesColonnes(const std::optional<PlageTableur>& bloc) const {
    return bloc ? Plafond(bloc->NbColonnes(), ColonnesParPage) : 0;
}

int PaginationTableur::PagesLignes(const std::optional<PlageTableur>& bloc) const {
    return bloc ? Plafond(bloc->NbPoints(), lignesParPage_) : 0;
}

int PaginationTableur::Pages(const std::optional<PlageTableur>& bloc) const {
    // Every band of columns is printed for every band of rows: 13 columns and 100 points at 40
    // points per page give 3 × 3 = 9 pages.
    return PagesColonnes(bloc) * PagesLignes(bloc);
}

} // namespace pelavorine
