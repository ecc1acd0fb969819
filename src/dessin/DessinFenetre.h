#pragma once

#include <QSize>

class QPainter;

namespace pelavorine {

class Travail;

// How a curve window is drawn away from its widget (a print-out, an exported figure).
struct OptionsDessin {
    bool noirEtBlanc = false; // everything in black on white
    bool grille = true;       // false: the grid is left out whatever the window's options
    // The size of the screen the window's rules are chosen against (thick lines, fonts).
    QSize ecran{1600, 900};
    // Multiplies every font size. With 1 a font of P points is P/72 inch on any device (a
    // 96-dpi screen's size): on paper the figure keeps the screen's physical font sizes.
    double echellePolices = 1.0;
};

// Draws curve window `numero` of the work at that size, from the painter's origin: the frame
// (graduations, grid, legend, abscissa label), the curves, the arrows and the comments.
// Nothing when the window does not exist. The size is in the painter's units; on a device of
// another resolution than 96 dpi (a printer) the painter is scaled so that one unit of the
// drawing is one screen pixel, and the window is laid out at the size that makes. The
// window's record is left as it was: the figure draws a copy.
void DessinerFenetre(QPainter& peintre, Travail& travail, int numero, QSize taille,
                     const OptionsDessin& options = {});

} // namespace pelavorine
