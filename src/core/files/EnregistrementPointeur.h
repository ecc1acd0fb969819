#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The pointer's settings record (POI, 67 bytes):
//   0 window (byte), 1 pointer shape (signed byte), 2 colour index (byte),
//   3 colour (32-bit), 7 drawing style (byte), 8 two zero bytes, 10 sorted flag (byte),
//   11 zero, 12 abscissa name, 25 ordinate name, 38 the image's time-variable name
//   (String[12] each), 51 sixteen zero bytes.
// The slots are not stored: the names find their variables in the work as read.
class EnregistrementPointeur {
public:
    static constexpr std::uint8_t Type = 16;
    static constexpr int Taille = 67;

    static BlocEnregistrement Ecrire(const Travail& travail);
    // The work takes the settings; a field out of its range keeps its reset value, an empty
    // abscissa or ordinate name becomes a free name derived from "X" or "Y".
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
