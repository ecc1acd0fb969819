#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The harmonic synthesis's record (SYN, 284 bytes), its fields packed in order: the source's
// and the destination's names (String[12]) each followed by its slot (16-bit), the
// destination window; the sine and cosine series' names (String[12]), colours (32-bit) and
// windows; the automatic-recalculation, automatic-scales and keep-spectra bytes, the validity
// level, the style, the colour (32-bit), the digit count, the mosaic shape; the largest term
// count (16-bit), the progression, the delay (real); the component edited (16-bit), the
// editing and table-editing bytes, the marked window and point (16-bit x and y); 174 reserved
// bytes; the step of a new spectrum's signal (real); 4 reserved bytes. Written while the work
// has a synthesis.
class EnregistrementsSynthese {
public:
    static constexpr std::uint8_t Type = 12;
    static constexpr int Taille = 284;

    // Nothing when the work has no synthesis.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work's synthesis is reset to the defaults for the work as read so far, then takes
    // the fields; a field out of its range keeps its default, a step above 0.01 or below 1e-7
    // becomes 0.0001, and editing never survives the file. The source's and destination's
    // slots are those of their names in the work.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
