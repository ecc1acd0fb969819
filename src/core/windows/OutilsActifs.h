#pragma once

#include <cstdint>

namespace pelavorine {

// The tools that work with the mouse in the curve windows, by their number in the program's
// active tool set.
namespace outil {
inline constexpr int Reticule = 0;
inline constexpr int Loupe = 1;
inline constexpr int CopieGraphique = 2; // rectangle chosen by hand for the graphic copy
inline constexpr int Pointeur = 3;
inline constexpr int Selection = 4; // curve-part selection
inline constexpr int EffacementPointeur = 5; // the pointer's rectangle for deleting points
inline constexpr int Fleches = 6;
inline constexpr int Synthese = 7;
inline constexpr int SyntheseSuite = 8;
inline constexpr int ReticuleAttente = 9; // the crosshair waits for the curve to follow
inline constexpr int Tangente = 10;
inline constexpr int NbOutils = 16;
} // namespace outil

// The active tool set: one for the whole program, empty when no tool is active.
class OutilsActifs {
public:
    bool Actif(int numero) const { return Valide(numero) && (masque_ >> numero & 1u) != 0; }
    bool Aucun() const { return masque_ == 0; }
    std::uint16_t Masque() const { return masque_; }
    void Demarrer(int numero) {
        if (Valide(numero)) masque_ = static_cast<std::uint16_t>(masque_ | 1u << numero);
    }
    void Arreter(int numero) {
        if (Valide(numero)) masque_ = static_cast<std::uint16_t>(masque_ & ~(1u << numero));
    }

private:
    static bool Valide(int numero) { return numero >= 0 && numero < outil::NbOutils; }

    std::uint16_t masque_ = 0;
};

// Where a mouse press in a curve window goes. The crosshair takes it first, then the tangent;
// the rectangle tools (zoom, graphic copy, the pointer's deletion rectangle on its own window)
// start their rubber rectangle instead of the others.
struct RouteAppui {
    bool reticule = false;
    bool tangente = false;
    bool rectangle = false; // the rubber rectangle of tool 1, 2 or 5
    bool selection = false;
    bool pointeur = false;
    bool bip = false; // the pointer works in another window
    bool fleches = false;
    bool synthese = false;     // left button: the synthesis editing's press
    bool menuSynthese = false; // right button alone: the synthesis editing's menu
};

// `surFenetrePointeur`: the press is in the window the pointer works in.
RouteAppui RouterAppui(const OutilsActifs& outils, bool surFenetrePointeur, bool gauche,
                       bool droitSeul);

// Which rectangle tool a rubber rectangle belongs to (1, 2 or 5), −1 when none.
int OutilRectangle(const OutilsActifs& outils, bool surFenetrePointeur);

// A mouse position during a move, kept inside the plot: x in [L, W − 1], y in [0, H − B]
// (down to H − 1 for the graphic copy's rectangle).
struct PositionBornee {
    int x = 0;
    int y = 0;
};
PositionBornee BornerPosition(int x, int y, int gauche, int largeur, int hauteur, int bas,
                              bool copieGraphique);

} // namespace pelavorine
