#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The spreadsheet window's record (TAB, 54 bytes): left, top, width, height (16-bit each),
// state, the shown set (32 bytes, bit k = slot k), the shown-and-not-maximised flag, the
// digit count (32-bit), four zero bytes, the mosaic flag, the display choice (16-bit) and a
// zero byte.
class EnregistrementTableur {
public:
    static constexpr std::uint8_t Type = 19;
    static constexpr int Taille = 54;

    // Nothing when the work has no spreadsheet window.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work takes the window. Slot 0 never has a column; a digit count outside the
    // window's range is the one a new window takes; a display choice beyond the curve windows
    // open is the user's own set.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
