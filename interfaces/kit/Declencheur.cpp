/*
 * Finds the first crossing of a level on one channel of interleaved frames. It keeps the last
 * value seen between calls, so an edge split across chunks is still found.
 */
#include "Declencheur.h"

namespace pelavorine::kit {

std::optional<size_t> DeclencheurLogiciel::Chercher(std::span<const double> trames, int nbVoies) {
    if (!Actif() || nbVoies <= d_.voie) return std::nullopt;
    const size_t n = trames.size() / static_cast<size_t>(nbVoies);
    for (size_t i = 0; i < n; ++i) {
        const double v = trames[i * static_cast<size_t>(nbVoies) + static_cast<size_t>(d_.voie)];
        const bool franchi =
            precedente_ && (d_.montant ? (*precedente_ < d_.niveau && v >= d_.niveau)
                                       : (*precedente_ > d_.niveau && v <= d_.niveau));
        // Set before returning, so the next call compares against the triggering frame.
        precedente_ = v;
        if (franchi) return i;
    }
    return std::nullopt;
}

} // namespace pelavorine::kit
