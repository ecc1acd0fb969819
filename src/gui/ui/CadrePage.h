#pragma once

#include "core/windows/MiseEnPage.h"

#include <QColor>
#include <QFont>
#include <functional>

class QPainter;
class QPaintDevice;

namespace pelavorine {

// Draws what every printed page carries around its content, on any surface (a printer, the
// picture of a preview): the frame inset 3 mm, the general title in its band, underlined,
// and the page number at the bottom right inside the frame. The geometry is MiseEnPage's.
class CadrePage {
public:
    // The page of a surface: its size and resolution.
    static MiseEnPage PageDe(const QPaintDevice& surface);
    // "Arial" at that size in points; the painter scales it to its surface's resolution.
    static QFont Arial(double points);
    // Sets the page up under the general title (measured in "Arial" 14 on the painter's
    // surface), or without a title.
    static void Preparer(MiseEnPage& page, QPainter& peintre, bool avecTitre);
    // The frame, then the title when not empty and the page number when numeroter. A preview
    // first clears the page in white.
    static void Dessiner(QPainter& peintre, const MiseEnPage& page, const QString& titre,
                         bool numeroter, bool blanchir = false);
};

// The page's text writer on a painter: texts in the current font and colour (bold and
// underline from their markers), lines as high as the font's, a new page through the
// caller's function; nothing drawn while `visible` says no (a preview page not shown).
class SurfacePeintre : public SurfaceTexte {
public:
    SurfacePeintre(QPainter& peintre, std::function<void()> pageSuivante);

    QFont police = CadrePage::Arial(12);
    QColor couleur = Qt::black;
    std::function<bool()> visible; // empty: always

    QFont Police(const TexteMarque& texte) const;
    int HauteurLigne() const override;
    int Largeur(const TexteMarque& texte) const override;
    void Dessiner(int x, int y, const TexteMarque& texte) override;
    void NouvellePage() override;

private:
    QPainter& peintre_;
    std::function<void()> pageSuivante_;
};

} // namespace pelavorine
