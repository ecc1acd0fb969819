#pragma once

#include <optional>
#include <span>

namespace pelavorine::kit {

// How the device's frames become points: one point from `facteur` frames, either the first
// of them kept (decimation: point n falls at n periods after the first frame) or their mean
// (averaging).
// Interpolation: point n lies `pas` × n frames after the first, between two frames, and is
// read on the straight line joining them (the time axis stays exact whatever the rates).
enum class Reduction { Decimer, Moyenner, Interpoler };

struct Cadence {
    double frequence = 0;                                          // device rate, frames per second
    int facteur = 1;                                               // frames per point
    double periodeUs() const { return facteur * 1e6 / frequence; } // period obtained
    // True when the period obtained is the one asked (within 1e-6 relative).
    bool Exacte(double periodeDemandeeUs) const;
};

// The device rate for points every `periodeUs`: among the offered rates (any order), the
// lowest one that is a whole multiple of the point rate (within 1e-6 relative); failing that
// the one whose period, once reduced by a whole factor, comes closest (the lower rate on a
// tie). `facteurMax` bounds the frames per point (memory, averaging time). Nothing when the
// period is not positive or shorter than the fastest rate allows.
std::optional<Cadence> ChoisirCadence(std::span<const double> frequences, double periodeUs,
                                      int facteurMax = 1 << 20);

// The same for a device whose rate is any value of min + k·pas up to max (pas 0: any value).
std::optional<Cadence> ChoisirCadencePlage(double minimum, double maximum, double pas,
                                           double periodeUs, int facteurMax = 1 << 20);

// The device rate for points every `periodeUs` read by interpolation: the fastest offered rate
// that reaches the point rate with at most `facteurMax` frames a point. Nothing when none does.
std::optional<double> FrequenceInterpolation(std::span<const double> frequences, double periodeUs,
                                             int facteurMax = 1 << 20);

} // namespace pelavorine::kit
