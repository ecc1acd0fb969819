#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace pelavorine {

// The vector plot's saved record, kept for the whole run and in the work file (VCT): what the
// plot leaves behind when it closes and takes back when it opens again.
struct SauvegardeVecteurs {
    static constexpr int NbMarques = 10000;
    static constexpr int LongueurNom = 12;

    QString nomX; // empty: none
    QString nomY;
    QString nomT;
    std::uint16_t mot = 0; // the plot never changes it; the file keeps it
    std::uint8_t etatAffichage = 0;
    std::array<std::uint8_t, NbMarques> marques{}; // point i at index i − 1; 0 = not marked

    bool operator==(const SauvegardeVecteurs&) const = default;
};

} // namespace pelavorine
