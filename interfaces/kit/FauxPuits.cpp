/*
 * Implements the fake output. Demarrer clears the kept frames and records the start. Ecrire
 * appends whole frames and, in real time, sleeps until all frames written so far would have been
 * played.
 */
#include "FauxPuits.h"

#include <algorithm>
#include <thread>

namespace pelavorine::kit {

FauxPuits::FauxPuits(int nbVoies, double frequence, bool tempsReel)
    : nbVoies_(std::max(1, nbVoies)), frequence_(frequence), tempsReel_(tempsReel) {}

bool FauxPuits::Demarrer() {
    demarre_ = frequence_ > 0;
    depart_ = Horloge::now();
    ecrites_.clear();
    return demarre_;
}

Resultat FauxPuits::Ecrire(std::span<const double> trames) {
    if (!demarre_) return {0, EtatFlux::Perdu};
    const auto voies = static_cast<size_t>(nbVoies_);
    const uint64_t deja = ecrites_.size() / voies;
    if (deja >= perteApres_) return {0, EtatFlux::Perdu};
    // A trailing partial frame is not taken.
    uint64_t n = trames.size() / voies;
    EtatFlux etat = EtatFlux::Ok;
    // Takes frames only up to the loss count: with 8 frames kept and loss after 10, writing 5
    // takes 2 and reports Perdu.
    if (n >= perteApres_ - deja) {
        n = perteApres_ - deja;
        etat = EtatFlux::Perdu;
    }
    ecrites_.insert(ecrites_.end(), trames.begin(),
                    trames.begin() + static_cast<ptrdiff_t>(n * voies));
    if (tempsReel_) {
        // The write returns once the device has played what it was given.
        const std::chrono::duration<double> fin(static_cast<double>(deja + n) / frequence_);
        std::this_thread::sleep_until(depart_ + std::chrono::duration_cast<Horloge::duration>(fin));
    }
    return {static_cast<size_t>(n), etat};
}

} // namespace pelavorine::kit
