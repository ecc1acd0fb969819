#pragma once

#include "core/windows/FlecheFenetre.h"

#include <QList>
#include <QPoint>
#include <QString>

namespace pelavorine {

class Projection;
struct ReglagesNombres;

// The rules of the arrows and lines of a curve window that need no widget: their pixel
// geometry, the pick test, the drag constraints, the conversion to world points, the key
// nudges and the texts the user reads.
namespace fleche {

// The pointed end of an arrow head is drawn this many pixels wide on each side of its end;
// the selected arrow shows squares of 2 × Marge + 1 on its ends.
inline constexpr int Marge = 3;
// A click without moving gives an arrow this long, to the right.
inline constexpr int LongueurMinimale = 30;

// Direction from `depart` to `arrivee` in radians, screen y pointing down (so y up for the
// angle): +π/2 straight up, π to the left.
double Direction(QPoint depart, QPoint arrivee);

// A head drawn at an end of the arrow.
struct TeteFleche {
    enum Remplissage { Traits, Couleur, Fond };
    // Traits: two strokes from points[0] to points[1] and to points[2]; otherwise a polygon
    // filled with the arrow's colour (Couleur) or the window's (Fond).
    Remplissage remplissage = Traits;
    QList<QPoint> points;
};
// The head of tip kind `pointe` (0 simple, 1 filled, 2 hollow, 3 sharp) at `bout`, for an
// arrow of direction `angle` and a character width `cw`; `inverse` for the start of a
// double arrow.
TeteFleche Tete(QPoint bout, double angle, int cw, int pointe, bool inverse);

// Pixels of tolerance around an arrow's line for picking it, after the screen width.
int TolerancePrise(int largeurEcran);
// The mouse picks the arrow from p1 to p2: inside the rectangle of the ends enlarged by
// Marge and no farther from its line than the tolerance.
bool Prise(QPoint souris, QPoint p1, QPoint p2, int largeurEcran);
// Which end lies within Marge pixels of the mouse: 0 none, 1 start, 2 end.
int ExtremiteProche(QPoint souris, QPoint p1, QPoint p2);

// Shift held while dragging an end: the dragged end is put on the other end's row when the
// move is wider than high, else on its column.
QPoint Alignee(QPoint fixe, QPoint souris);

// Dragging the whole arrow: the new ends and grab offset for the mouse, keeping both ends
// inside the plot (x from L to the client width, y from 0 to H − B).
struct Glissement {
    QPoint p1;
    QPoint p2;
    QPoint prise; // mouse − start point
};
Glissement Glisser(QPoint p1, QPoint p2, QPoint souris, QPoint prise, const Projection& m);

// Nothing of the arrow can show: both ends right of W, left of L, below H or above 0.
bool HorsVue(QPoint p1, QPoint p2, const Projection& m);

// The pixel ends of an arrow in a window's current mapping.
QPoint Debut(const FlecheFenetre& f, const Projection& m);
QPoint Fin(const FlecheFenetre& f, const Projection& m);

// The arrow released with these pixel ends: a zero-length arrow is lengthened to the right,
// then the ends become world points and the angle is taken from the pixels.
void Placer(FlecheFenetre& f, QPoint p1, QPoint p2, const Projection& m);

// "y=a.x+b avec a= …  et b=…", or "Infini" for a vertical line, with the work's digits.
QString TexteCoefficients(const FlecheFenetre& f, const ReglagesNombres& nombres);

// An arrow key moves the arrow by one pixel's worth of world, unless an end would leave the
// axes' range; false when it did not move.
enum class Sens { Gauche, Droite, Haut, Bas };
bool Pousser(FlecheFenetre& f, Sens sens, const Projection& m);

// The texts of the commands.
QString QuestionSupprimer(const FlecheFenetre& f); // "Supprimer la flèche ?" / "… droite ?"
QString QuestionSupprimerToutes();                 // "Supprimer toutes les flèches"
QString TexteDessin();                             // " DESSIN DE FLÊCHE"

} // namespace fleche

// What a window's arrows are at run time beyond what the work keeps: the selected one and
// the hidden ones (hiding is not saved with the work).
struct VueFleches {
    int selectionnee = -1;
    QList<bool> cachees;

    // Follows the window's list: a list that changed length starts again all shown.
    void Ajuster(qsizetype nombre) {
        if (cachees.size() != nombre) cachees = QList<bool>(nombre, false);
        if (selectionnee >= nombre) selectionnee = -1;
    }
    bool Cachee(qsizetype i) const { return i >= 0 && i < cachees.size() && cachees[i]; }
};

} // namespace pelavorine
