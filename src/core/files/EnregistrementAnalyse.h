#pragma once

#include "core/format/BlocEnregistrement.h"

namespace pelavorine {

class Travail;

// The Fourier analysis's record (ANA, 195 bytes), its fields packed in order: the signal's
// name (String[12]) and slot (16-bit); the analysis window, the weighting, the validity level,
// the filter, the display factor, the only-used-windows and optimised-scales bytes; the five
// 22-byte spectrum descriptors (name String[12], slot, style, colour 32-bit, window, shown,
// kind); Δf, Fmin and Fmax (reals); the frequency variable's name (String[10]) and slot
// (16-bit); the largest amplitude (real); the keep-tables, abscissa genre, part, automatic
// recalculation, dB, spectrum style, computed and scale-reset bytes; the period count
// (16-bit) and the crossing level (real). Written while the analysis names a signal.
class EnregistrementsAnalyse {
public:
    static constexpr std::uint8_t Type = 11;
    static constexpr int Taille = 195;
    static constexpr int TailleSpectre = 22;

    // Nothing when no analysed signal is named.
    static bool Ecrire(const Travail& travail, BlocEnregistrement& bloc);
    // The work's analysis is reset to the defaults for the work as read so far, then takes the
    // fields; a field out of its range keeps its default. With a signal named, the analysis
    // counts as computed; the signal's, the spectra's and the frequency's slots are those of
    // their names in the work.
    static void Lire(Travail& travail, const QByteArray& donnees);
};

} // namespace pelavorine
