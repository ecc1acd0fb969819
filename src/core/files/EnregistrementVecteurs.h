#pragma once

#include "core/analysis/SauvegardeVecteurs.h"
#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The saved vector record (VCT, 10042 bytes), the fields packed in order: the names of X, Y
// and T as three String[12], the 16-bit word, the display-state byte, then one mark byte for
// each point 1..10000. Written only when its first three 16-bit values are not all 0, that is
// when the X name is set.
class EnregistrementVecteurs {
public:
    static constexpr std::uint8_t Type = 25;
    static constexpr int Taille = 10042;

    static QByteArray Composer(const SauvegardeVecteurs& sauvegarde);
    // A shorter block reads as if padded with zeros; the bytes past the record are ignored.
    static SauvegardeVecteurs Decomposer(const QByteArray& donnees);

    // Nothing when no name is set.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work's saved record takes the stored block.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
