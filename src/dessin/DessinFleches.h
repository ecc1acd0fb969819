#pragma once

#include "core/windows/FlecheFenetre.h"

#include <QColor>
#include <QPoint>

class QPainter;

namespace pelavorine {

// How one arrow is drawn: on a window, on the definition dialog's preview or on paper.
struct StyleFleche {
    QColor fond = Qt::white; // the window colour, inside hollow heads
    int cw = 8;              // the window's character width: the heads' size follows it
    bool noirEtBlanc = false;
    bool selectionnee = false; // squares on both ends
    int largeur = 1;           // pen width (wider on paper)
};

// Draws an arrow between two pixel points: its segment, its head (none for a line, two for a
// double arrow) and, when selected, a 7 × 7 square on each end. The painter's pen and brush
// are restored.
void DessinerFleche(QPainter& peintre, QPoint p1, QPoint p2, const FlecheFenetre& fleche,
                    const StyleFleche& style);

} // namespace pelavorine
