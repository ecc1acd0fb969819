#pragma once

#include "core/store/FenetresVariables.h"

#include <functional>
#include <vector>

namespace pelavorine {

class DonneesFenetre;
class Projection;
class TableVariables;

// The curve-part selection of one window: two vertical markers, at pixel columns, that
// delimit the index range of a curve. The range, its partial flag and its curve are the
// window's SelectionFenetre, which the rest of the program reads; the markers and the state
// of the tool while it works live here, beside it.
struct MarqueursSelection {
    int marqueur1 = -1; // pixel column, −1 = not placed
    int marqueur2 = -1;
    // The markers when the selection started, put back by a cancel.
    int sauve1 = -1;
    int sauve2 = -1;
    int largeurClient = 0; // the window's client width when the selection started
    int actif = 0;         // the marker the keys and the drag move: 0 none, 1 or 2
    bool glisse = false;   // a marker follows the mouse
    bool enCours = false;  // the selection tool works in this window
    // Run once when the selection ends (validated or cancelled), then cleared.
    std::function<void(const SelectionFenetre&)> fin;
};

// The keys the selection answers; the others do nothing.
enum class ToucheSelection { Entree, Echap, Espace, Gauche, Droite, Haut, Bas, Autre };

// What the window has to do after an operation of the selection.
struct EffetSelection {
    bool bip = false;
    bool valider = false;
    bool abandonner = false;
};

namespace selection {

// The curve exists and is shown in the window.
bool PeutDemarrer(const DonneesFenetre& fenetre, const TableVariables& variables, int variable);

// Starts on a shown curve (false, nothing changed, otherwise): curve := variable, no active
// marker, the markers saved, the client width remembered; a partial range left by an earlier
// selection puts the markers on the abscissas of its ends, else the record goes back to the
// whole curve without markers.
bool Demarrer(DonneesFenetre& fenetre, const Projection& projection,
              const TableVariables& variables, int variable);

// Left button down at column x (kept inside the plot): an unplaced marker 1 is taken at x,
// then an unplaced marker 2 (or one beyond the remembered client width); a marker within one
// pixel of x is grabbed and moved to x at once. Without a curve: a beep.
EffetSelection Appui(DonneesFenetre& fenetre, const Projection& projection, int x);
// While a marker is grabbed it follows the mouse.
void Deplacement(DonneesFenetre& fenetre, int x);
void Relache(DonneesFenetre& fenetre);
// Enter validates, Escape cancels, Space swaps the active marker, Left and Right move it by
// one pixel inside the plot, Up and Down make marker 1 or 2 active.
EffetSelection Touche(DonneesFenetre& fenetre, const Projection& projection,
                      ToucheSelection touche);
// "Permuter marqueur": 1 ↔ 2, none → 1.
void Permuter(DonneesFenetre& fenetre);
// "Totalité": the whole curve, no marker, not partial.
void Totalite(DonneesFenetre& fenetre);

// The range between the markers: nothing when they share a column; else the first index
// whose segment brackets each marker's abscissa (1 for the left one, the curve's last index
// for the right one when none does), and the partial flag.
void CalculerPlage(DonneesFenetre& fenetre, const Projection& projection,
                   const TableVariables& variables);

// The end: validated with a curve the range is computed, otherwise the saved markers come
// back; the completion callback runs with the record and is cleared. The tool no longer
// works in the window.
void Terminer(DonneesFenetre& fenetre, const Projection& projection,
              const TableVariables& variables, bool valider);

// After an asking tool read the range: the whole curve next time, no markers.
void Reinitialiser(DonneesFenetre& fenetre);

// The columns where the markers are to be seen (placed ones, once each, with a curve).
std::vector<int> ColonnesMarqueurs(const DonneesFenetre& fenetre);

// The curves whose selected range is drawn a second time with a thick pen: while the window
// holds a partial range, the shown curves of the selected curve's name, or every shown curve
// when the record names none.
std::vector<int> CourbesEpaisses(const DonneesFenetre& fenetre, const TableVariables& variables);

} // namespace selection

} // namespace pelavorine
