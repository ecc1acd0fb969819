/*
 * Paints the ruler above the notes editor: a row of "|" ticks after a tab, then three grey
 * triangles for the current paragraph's indents. FixerRetraits stores the indents in points and
 * triggers a repaint.
 */
#include "gui/notes/RegleNotes.h"

#include <QPainter>

namespace pelavorine {

RegleNotes::RegleNotes(QWidget* parent) : QWidget(parent) {
    QFont police(QStringLiteral("Arial"));
    police.setPointSize(10);
    setFont(police);
}

void RegleNotes::FixerRetraits(double premiereLigne, double gauche, double droit) {
    premiereLigne_ = premiereLigne;
    gauche_ = gauche;
    droit_ = droit;
    update();
}

QSize RegleNotes::sizeHint() const {
    return {200, fontMetrics().height() + 8};
}

void RegleNotes::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    p.drawText(rect().adjusted(0, 0, 0, -6), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("\t") + QStringLiteral("|").repeated(30));
    // Markers: triangles at the bottom (indents) and at the top (first line).
    auto marque = [&](double x, bool haut) {
        const int b = height() - 1;
        const QPolygonF triangle =
            haut ? QPolygonF({QPointF(x - 4, 0), QPointF(x + 4, 0), QPointF(x, 6)})
                 : QPolygonF({QPointF(x - 4, b), QPointF(x + 4, b), QPointF(x, b - 6)});
        p.setBrush(Qt::gray);
        p.drawPolygon(triangle);
    };
    // Points to pixels at 4/3: a 36-point left indent puts its marker at 48 + 2 = 50 pixels. The
    // first-line marker adds both indents, because the editor's text indent is counted from the
    // left margin. With no right indent, the right marker sits 8 + 6 = 14 pixels from the right
    // edge.
    const double echelle = 4.0 / 3.0;
    marque((gauche_ + premiereLigne_) * echelle + 2, true);
    marque(gauche_ * echelle + 2, false);
    marque(width() - (droit_ + 6) * echelle - 6, false);
}

} // namespace pelavorine
