/*
 * Draws one window arrow: its segment in the arrow's colour (black in black and white), the heads
 * fleche::Tete computes from the segment's direction, and the selection squares. The painter's
 * state is saved and restored around all of it.
 */
#include "dessin/DessinFleches.h"

#include "core/windows/GeometrieFleche.h"
#include "dessin/CouleursDessin.h"

#include <QPainter>
#include <QPolygon>

namespace pelavorine {

void DessinerFleche(QPainter& p, QPoint p1, QPoint p2, const FlecheFenetre& f,
                    const StyleFleche& style) {
    p.save();
    const QColor couleur = style.noirEtBlanc ? QColor(Qt::black) : dessin::Windows(f.couleur);
    p.setPen(QPen(couleur, style.largeur));
    p.setBrush(Qt::NoBrush);
    p.drawLine(p1, p2);
    const double angle = fleche::Direction(p1, p2);
    // A Traits head is two strokes from the tip. Any other head is a filled polygon: the
    // background colour (white in black and white) for Fond, the arrow's colour otherwise. The
    // brush is cleared afterwards.
    const auto tete = [&](QPoint bout, bool inverse) {
        const fleche::TeteFleche t = fleche::Tete(bout, angle, style.cw, f.pointe, inverse);
        if (t.remplissage == fleche::TeteFleche::Traits) {
            p.drawLine(t.points[0], t.points[1]);
            p.drawLine(t.points[0], t.points[2]);
            return;
        }
        const QColor interieur = t.remplissage == fleche::TeteFleche::Fond
                                     ? (style.noirEtBlanc ? QColor(Qt::white) : style.fond)
                                     : couleur;
        p.setBrush(interieur);
        p.drawPolygon(QPolygon(t.points));
        p.setBrush(Qt::NoBrush);
    };
    // A Trait gets no head. A TeteDouble also gets a reversed head at p1.
    if (f.forme != FlecheFenetre::Trait) tete(p2, false);
    if (f.forme == FlecheFenetre::TeteDouble) tete(p1, true);
    if (style.selectionnee) {
        const int m = fleche::Marge;
        for (const QPoint& bout : {p1, p2})
            p.fillRect(QRect(bout - QPoint(m, m), QSize(2 * m + 1, 2 * m + 1)), couleur);
    }
    p.restore();
}

} // namespace pelavorine
