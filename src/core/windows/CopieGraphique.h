#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace pelavorine::copie {

// What "Copie graphique" puts on the clipboard.
enum class Partie { Bureau = 0, Fenetre = 1, Selection = 2 };

// The caption a window wears while it is captured: "Pelavorine ", then " : " and the user
// title when the caption has one after its ":".
QString LegendeCapture(const QString& legende);

// The part of a captured picture of that size that a rectangle drawn between two client
// points covers: corners ordered (both included), moved by where the client area starts in
// the picture, kept inside the picture. Empty when nothing of it is inside.
QRect PartieCopiee(QPoint a, QPoint b, QPoint origineClient, QSize image);

} // namespace pelavorine::copie
