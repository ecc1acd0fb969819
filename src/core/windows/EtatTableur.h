#pragma once

#include "core/store/TableVariables.h"
#include "core/windows/EtatBureau.h"

#include <bitset>
#include <cstdint>

namespace pelavorine {

// The spreadsheet window as the work file keeps it: its frame in the desk's client area, its
// state, the slots whose variables it shows as columns, whether it is shown and not
// maximised, its digit count, whether the predefined mosaics include it and the display
// choice. The desk notes the window here before a save. A read keeps every field but neither
// places nor shows the window: its columns are rebuilt when it is next activated.
struct EtatTableur {
    // "Nb chiffres" of the window.
    static constexpr int MinChiffres = 1;
    static constexpr int MaxChiffres = 12;
    // Bit k: slot k has a column. The time slot may; slot 0 never does.
    using Cases = std::bitset<TableVariables::NbCases + 1>;

    int gauche = 0;
    int haut = 0;
    int largeur = 0;
    int hauteur = 0;
    std::uint8_t etat = EtatBureau::Normal;
    Cases affichees;
    bool visible = false; // shown and not maximised
    int chiffres = 3;
    bool mosaique = false;
    // 0: the user's own set; k: the k-th curve-window entry of the display list.
    int choix = 0;

    bool operator==(const EtatTableur&) const = default;
};

} // namespace pelavorine
