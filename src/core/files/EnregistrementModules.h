#pragma once

#include "core/format/BlocEnregistrement.h"

#include <cstdint>
#include <vector>

namespace pelavorine {

class Travail;

// The processing libraries' slots in the work file: for each slot 1..8 that exists, a DLL
// record (356 bytes: 0 String[255] path, 256 block reference, 260 block size (unsigned
// 16-bit), 262 window map (8 bytes), 270 two spare bytes, 272 restore-window reference,
// 276 remembered slots, 20 × 32-bit; references are meaningless in a file and written as
// 0), then a DLB record holding its persistent block (empty when none). The path is stored
// as the file system's bytes, so that a Linux path comes back unchanged.
class EnregistrementModules {
public:
    static constexpr std::uint8_t TypeCase = 22;
    static constexpr std::uint8_t TypeBloc = 23;
    static constexpr int Taille = 356;

    static std::vector<BlocEnregistrement> Ecrire(const Travail& travail);
    // DLL: a new slot at the record's index (1..8) replaces any slot there. A map entry
    // outside 0..8 or a remembered slot outside the table reads as none.
    static void LireCase(Travail& travail, const BlocEnregistrement& bloc);
    // DLB: the persistent block of the slot of the record's index, when that slot exists.
    static void LireBloc(Travail& travail, const BlocEnregistrement& bloc);
};

} // namespace pelavorine
