#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The logic outputs' record (LOG, 93 bytes), the fields packed in order: the two lists of 40
// bytes (port 1, port 2), their counts and the hexadecimal flag (a byte each), the interval in
// ms (real), the direction (0 direct, 1 reverse) and the current line (a byte each). Written
// while the work has logic outputs.
class EnregistrementLogique {
public:
    static constexpr std::uint8_t Type = 18;
    static constexpr int Taille = 93;

    // Nothing when the work has no logic outputs.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work's logic outputs take the fields; a field out of its range keeps the value a
    // new form starts with. The bytes past a list's count are kept as they are.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
