#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>

namespace pelavorine {

class DonneesFenetre;
class Projection;
class TableVariables;
struct ReglagesNombres;

// The crosshair of one curve window: two lines that read the world coordinates anywhere in
// the plot, or along one curve, from the absolute origin or from an origin the user placed.
struct ReticuleFenetre {
    static constexpr std::uint32_t CouleurTraitParDefaut = 0x0000FF;   // blue, 0xRRGGBB
    static constexpr std::uint32_t CouleurOrigineParDefaut = 0xFF00FF; // magenta

    int fenetre = 0;
    // Where the lines are drawn now (−1: not drawn).
    int colonne = -1;
    int ligne = -1;
    // The last position, kept for the fixed-line modes (−1: none).
    int colonneFixe = -1;
    int ligneFixe = -1;
    // Where the lines were last shown: they are drawn there again after a redraw.
    int derniereColonne = -1;
    int derniereLigne = -1;
    // In world units; both 0 is the absolute origin.
    double origineX = 0;
    double origineY = 0;
    bool horizontalFixe = false; // "Trait horizontal fixe"
    bool verticalFixe = false;   // "Trait vertical fixe"
    std::uint32_t couleurTrait = CouleurTraitParDefaut;
    std::uint32_t couleurOrigine = CouleurOrigineParDefaut;
    bool actif = false;
    // |chiffres| significant digits; negative keeps trailing zeros; 0 until the first start,
    // which takes the program's default count.
    int chiffres = 0;
    int courbe = 0;     // slot of the followed curve, 0 = free crosshair
    bool cache = false; // the window is not active: nothing is drawn
    bool moduleArgument = false;
    int dernierPoint = 0; // index of the last point found on the followed curve

    bool OrigineAbsolue() const { return origineX == 0 && origineY == 0; }
};

namespace reticule {

// The program's default digit count as the crosshair keeps it: negative when trailing zeros
// are kept.
int ChiffresParDefaut(const ReglagesNombres& nombres);

// The pixel (x, y) lies in the plot area: x in [L, W], y in [0, H − B].
bool DansLeTrace(const Projection& projection, int x, int y);

// Where a move of the mouse to `souris` puts the crosshair. `gaucheSeul`: the left button
// alone, without a modifier key; only then do the fixed-line modes and the followed curve
// constrain the position. The fixed position is updated in the fixed-line modes.
QPoint Deplacer(ReticuleFenetre& r, const DonneesFenetre& fenetre, const Projection& projection,
                const TableVariables& variables, QPoint souris, bool gaucheSeul, bool degres);

// The position on the followed curve for the mouse at (x, y): the point under the mouse when
// there is one, else the interpolation between the two points whose abscissas bracket the
// mouse's; without such points the row leaves the plot area (the client height).
QPoint SuivreCourbe(ReticuleFenetre& r, const DonneesFenetre& fenetre, const Projection& projection,
                    const TableVariables& variables, int x, int y, bool degres);

// The values shown for the pixel (x, y), from the crosshair's origin, in the followed curve's
// units; a null text outside the plot area.
QString TexteValeurs(const ReticuleFenetre& r, const DonneesFenetre& fenetre,
                     const Projection& projection, const TableVariables& variables,
                     const ReglagesNombres& nombres, int x, int y);

// "Origine &relative": the origin goes to the crosshair's position, when it is shown in the
// plot area; false (nothing changed) otherwise.
bool PlacerOrigine(ReticuleFenetre& r, const Projection& projection);
void OrigineAbsolue(ReticuleFenetre& r);

// The crosshair's keys.
struct Touche {
    enum Action { Aucune, OrigineRelative, OrigineAbsolue, Fin, Deplacer };
    Action action = Aucune;
    QPoint position; // for Deplacer: applied as a move with the left button alone
};
// `code` is a Qt key code, `texte` the key's text.
Touche ToucheReticule(const ReticuleFenetre& r, const Projection& projection, int code,
                      const QString& texte);

// The movement modes of "&Déplacement".
enum class Mouvement { Libre, HorizontalFixe, VerticalFixe, Courbe };
// The checked item of "&Déplacement": the first of horizontal, vertical, curve, free that
// holds.
Mouvement MouvementCoche(const ReticuleFenetre& r);
// "Libre" and the fixed lines; the curve is chosen by a legend click (ClicCourbe).
void ChoisirMouvement(ReticuleFenetre& r, Mouvement mouvement);
// A legend name clicked: while waiting for a curve (`attente`), or while following one, that
// curve is followed; the followed curve clicked again frees the crosshair. True when the
// followed curve changed.
bool ClicCourbe(ReticuleFenetre& r, int variable, bool attente);

} // namespace reticule

} // namespace pelavorine
