#pragma once

#include "core/windows/CommentaireFenetre.h"

#include <QRect>
#include <QStringList>
#include <functional>

namespace pelavorine {

class Projection;

namespace commentaire {

// The window size and font size when the comment was first drawn: the font follows the
// window from there. Kept while the work is open, not in the work file (unset, −1, after a
// reading: the first drawing sets it).
struct Reference {
    int largeur = -1;
    int hauteur = -1;
    int taille = -1;

    bool Fixee() const { return taille > 0 && largeur > 0 && hauteur > 0; }
};

// The font size for a client of largeur × hauteur: the first call records the reference and
// keeps `taille`; later, the reference size divided by the smaller of the two ratios
// reference / current, rounded, never more than 4 points above the reference, at least 1.
int TailleAjustee(Reference& reference, int largeur, int hauteur, int taille);

// How the lines of a comment measure in its font (after value insertion).
struct Mesures {
    std::function<int(const QString&)> largeurLigne;
    int hauteurLigne = 0; // of "Z"
    int cw = 0;           // the window's character cell
    int ch = 0;
};

// Size and place before a drawing. An anchored comment takes its pixel place from its world
// position (off the client, at W + 10 or H + 10, when that is beyond the right edge or below
// the plot area) and is kept inside the plot area, ending one pixel before an edge it would
// pass. The size is the widest line + 2·CW by the line height × line count, plus CH/2 for the
// underline frame or CH for the boxed frames. Sets c.gauche, c.haut for an anchored comment.
QRect FixerDimensions(CommentaireFenetre& c, const Projection& p, const QStringList& lignes,
                      const Mesures& m);

// The top of line i in the box (boxed frames start CH/2 lower).
int HautLigne(const CommentaireFenetre& c, int i, const Mesures& m);

enum class Touche { Gauche, Haut, Droite, Bas };
// One pixel in that direction while the box stays in the plot area; false when it does not
// move. The world position follows (PWX(left), PWY(top)).
bool Pousser(CommentaireFenetre& c, QRect& boite, Touche touche, const Projection& p);

// After a drag: the box held inside a client of W × H (right and bottom edges within it, then
// left and top at least 1 when they went negative); the world position follows the new place.
QRect FinGlisser(CommentaireFenetre& c, QRect boite, const Projection& p);

// The font size lowered one point at a time while the first line, measured at that size, is
// wider than `limite` (the window's client width − 5).
int TailleQuiTient(int taille, const std::function<int(int taille)>& largeurPremiereLigne,
                   int limite);

} // namespace commentaire

} // namespace pelavorine
