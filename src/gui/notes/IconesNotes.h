#pragma once

#include <QIcon>

namespace pelavorine {

// The pictures of the notes window's icons, drawn rather than shipped: the formatting
// letters, the alignments, the bullets and the colour.
enum class IconeNote { Couleur, Gras, Italique, Souligne, Gauche, Centre, Droite, Marques };
QIcon IconeDesNotes(IconeNote icone);

} // namespace pelavorine
