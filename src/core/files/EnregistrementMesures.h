#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The automatic measurements' record (MES, 27 bytes): the curve name (String[12]), its slot
// (16-bit), its window and the automatic flag (a byte each), the period count (16-bit), the
// level (IEEE single) and the digit count (signed 32-bit).
class EnregistrementMesures {
public:
    static constexpr std::uint8_t Type = 21;
    static constexpr int Taille = 27;

    // Nothing when the work has no measurement settings.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work takes the settings; a field out of its range takes its first value, and the
    // curve's slot is that of its name in the work as read.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
