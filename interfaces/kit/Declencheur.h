#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace pelavorine::kit {

struct Declenchement {
    int voie = -1; // channel of the source's frames; -1: no trigger
    double niveau = 0;
    bool montant =
        true; // rising edge: previous < level <= value; falling: previous > level >= value
};

// A software trigger on one analog channel, fed with the source's interleaved frames as they
// come: the edge may straddle two chunks.
class DeclencheurLogiciel {
public:
    explicit DeclencheurLogiciel(Declenchement d = {}) : d_(d) {}
    bool Actif() const { return d_.voie >= 0; }
    // Index (in frames) within `trames` of the first frame that meets the edge; the very first
    // frame seen never does (it has no previous value). Frames of `nbVoies` values each.
    std::optional<size_t> Chercher(std::span<const double> trames, int nbVoies);
    void Reinitialiser() { precedente_.reset(); }

private:
    Declenchement d_;
    std::optional<double> precedente_;
};

} // namespace pelavorine::kit
