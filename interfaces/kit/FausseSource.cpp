/*
 * Implements the fake source. Demarrer records the start time and zeroes the delivered count; each
 * Lire fills whole frames from the signal function, and in real time only as many as the clock
 * says are ready. The counts given to PerdreApres and DeborderApres cut a read short at that frame
 * and report the state; later reads give nothing with that state.
 */
#include "FausseSource.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace pelavorine::kit {

FausseSource::FausseSource(int nbVoies, double frequence, Signal signal, bool tempsReel,
                           size_t capacite)
    : nbVoies_(std::max(1, nbVoies)), frequence_(frequence), signal_(std::move(signal)),
      tempsReel_(tempsReel), capacite_(std::max<size_t>(1, capacite)) {}

bool FausseSource::Demarrer() {
    demarree_ = frequence_ > 0;
    depart_ = Horloge::now();
    livrees_ = 0;
    return demarree_;
}

Resultat FausseSource::Lire(std::span<double> trames) {
    if (!demarree_) return {0, EtatFlux::Perdu};
    // Loss is checked before overrun, so loss wins when both limits are reached.
    if (livrees_ >= perteApres_) return {0, EtatFlux::Perdu};
    if (livrees_ >= debordementApres_) return {0, EtatFlux::Debordement};
    uint64_t n = trames.size() / static_cast<size_t>(nbVoies_);
    if (n == 0) return {};
    if (tempsReel_) {
        const auto produites = [&] {
            const std::chrono::duration<double> ecoule = Horloge::now() - depart_;
            return static_cast<uint64_t>(std::floor(ecoule.count() * frequence_));
        };
        uint64_t pretes = produites();
        // More than capacite frames ready but unread is an overflow. The delivered count does not
        // advance, so later reads report it too.
        if (pretes > livrees_ + capacite_) return {0, EtatFlux::Debordement};
        // Nothing ready yet: sleeps until frame livrees_ + 1 is due, plus 1 µs, then hands out at
        // least one frame.
        if (pretes <= livrees_) {
            const std::chrono::duration<double> echeance(static_cast<double>(livrees_ + 1) /
                                                         frequence_);
            std::this_thread::sleep_until(depart_ +
                                          std::chrono::duration_cast<Horloge::duration>(echeance) +
                                          std::chrono::microseconds(1));
            pretes = std::max(produites(), livrees_ + 1);
        }
        n = std::min(n, pretes - livrees_);
    }
    EtatFlux etat = EtatFlux::Ok;
    // Example: with 10 frames delivered and loss after 12, a read of 5 frames gets 2 frames and
    // Perdu.
    if (n >= perteApres_ - livrees_) {
        n = perteApres_ - livrees_;
        etat = EtatFlux::Perdu;
    } else if (n >= debordementApres_ - livrees_) {
        n = debordementApres_ - livrees_;
        etat = EtatFlux::Debordement;
    }
    for (uint64_t i = 0; i < n; ++i)
        for (int v = 0; v < nbVoies_; ++v)
            trames[i * static_cast<uint64_t>(nbVoies_) + static_cast<uint64_t>(v)] =
                signal_ ? signal_(v, livrees_ + i) : 0.0;
    livrees_ += n;
    return {static_cast<size_t>(n), etat};
}

} // namespace pelavorine::kit
