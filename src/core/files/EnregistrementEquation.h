#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The differential equation's record (EQU, 210 bytes), its fields packed in order: the form
// (byte); a, b, c, µ and the threshold (reals); the excitation (byte); E, F, Phi, K, u, v, the
// shift, Min, Max, Y(0) and Y'(0) (reals); the phase-plane, automatic-scales, reserved and
// only-used-windows bytes; the solution's, the derivative's and the excitation's 21-byte
// descriptors (name String[12], slot byte, colour 32-bit, shown byte, window byte, kind byte);
// the integration variable's name (String[12]). Written while the work has an equation.
class EnregistrementsEquation {
public:
    static constexpr std::uint8_t Type = 14;
    static constexpr int Taille = 210;
    static constexpr int TailleCourbe = 21;

    // Nothing when the work has no equation.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work's equation is reset to the defaults for the work as read so far, then takes the
    // fields; a field out of its range keeps its default, and the equation counts as not
    // computed. Each curve's slot is that of its name in the work.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
