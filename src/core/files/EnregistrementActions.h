#pragma once

#include "core/format/BlocEnregistrement.h"

#include <cstdint>
#include <vector>

namespace pelavorine {

class Travail;

// The actions' records (ACT, 547 bytes each): index 0 for the time-base action, the slot
// 1..8 for a calculation action. 0 window left, 4 top (32-bit), 8 String[255] name, 264
// String[255] unit, 520 value, 528 minimum, 536 maximum (reals), 544 visible flag, 545
// "Acquerir", 546 comment flag.
class EnregistrementActions {
public:
    static constexpr std::uint8_t Type = 26;
    static constexpr int Taille = 547;

    // The time-base action first when it exists, then the calculation actions by slot.
    static std::vector<BlocEnregistrement> Ecrire(const Travail& travail);
    // Index 0 makes or replaces the time-base action; another index takes the first free
    // calculation slot, and is skipped when all 8 are used.
    static void Lire(Travail& travail, const BlocEnregistrement& bloc);
};

} // namespace pelavorine
