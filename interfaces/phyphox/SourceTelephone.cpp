#include "SourceTelephone.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace pelavorine::phyphox {

namespace {
// Pause between two requests that brought nothing new: the phone's sensors give at most a few
// hundred samples per second, its web server dislikes being hammered.
constexpr auto Pause = std::chrono::milliseconds(20);
// A wait for samples hands back to the block loop after this, so that a stop is seen
// even while the phone sends nothing.
constexpr auto AttenteMax = std::chrono::milliseconds(200);
// Answers in a row saying the phone no longer measures, with nothing new, before the block
// gives the phone up: the first ones may come before the start has taken effect.
constexpr int RequetesSansMesure = 3;
} // namespace

SourceTelephone::SourceTelephone(const Telephone& telephone, std::vector<Voie> voies,
                                 double periodeUs)
    : telephone_(telephone), nbVoies_(voies.size()), releve_(std::move(voies)),
      periodeUs_(periodeUs) {}

bool SourceTelephone::Demarrer() {
    suivante_ = 0;
    sansMesure_ = 0;
    depart_ = std::chrono::steady_clock::now();
    return telephone_.Commander("clear") && telephone_.Commander("start");
}

kit::Resultat SourceTelephone::Lire(std::span<double> trames) {
    const size_t capacite = nbVoies_ == 0 ? 0 : trames.size() / nbVoies_;
    if (capacite == 0) return {};
    const auto fin = std::chrono::steady_clock::now() + AttenteMax;
    bool attendre = false; // the last request brought too little: pause before the next
    for (;;) {
        if (auto connu = releve_.Connu()) {
            // Single values only hold at any time: the points follow the clock.
            if (std::isinf(*connu))
                connu = std::chrono::duration<double>(std::chrono::steady_clock::now() - depart_)
                            .count();
            // Frames whose time the samples already reach.
            const double derniere = std::floor(*connu * 1e6 / periodeUs_);
            const auto disponibles = static_cast<int64_t>(std::min(
                derniere + 1.0 - static_cast<double>(suivante_), static_cast<double>(capacite)));
            if (disponibles > 0) {
                for (int64_t i = 0; i < disponibles; ++i) {
                    const double t = static_cast<double>(suivante_ + i) * periodeUs_ * 1e-6;
                    for (size_t k = 0; k < nbVoies_; ++k)
                        trames[static_cast<size_t>(i) * nbVoies_ + k] = releve_.Valeur(k, t);
                }
                suivante_ += disponibles;
                sansMesure_ = 0;
                return {static_cast<size_t>(disponibles), kit::EtatFlux::Ok};
            }
        }
        if (attendre) {
            if (std::chrono::steady_clock::now() >= fin) return {};
            std::this_thread::sleep_for(Pause);
        }
        // One failed request may be a lost packet on the wireless network: one more try.
        auto reponse = telephone_.Demander(releve_.Requete());
        if (!reponse) reponse = telephone_.Demander(releve_.Requete());
        if (!reponse || !releve_.Ajouter(*reponse)) return {0, kit::EtatFlux::Perdu};
        // An experiment stopped on the phone sends nothing more: the block would wait for ever.
        const Json* etat = reponse->membre("status");
        const Json* mesure = etat ? etat->membre("measuring") : nullptr;
        if (mesure && mesure->type() == Json::Type::Booleen && !mesure->booleen()) {
            if (++sansMesure_ >= RequetesSansMesure) return {0, kit::EtatFlux::Perdu};
        } else {
            sansMesure_ = 0;
        }
        attendre = true;
    }
}

void SourceTelephone::Arreter() {
    telephone_.Commander("stop");
}

} // namespace pelavorine::phyphox
