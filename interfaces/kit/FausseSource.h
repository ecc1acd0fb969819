#pragma once

#include "Source.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>

namespace pelavorine::kit {

// A paced fake device for the tests: frame n of channel v holds signal(v, n). In real time
// frame n is ready at start + n / frequency and a read waits for it; a reader that falls more
// than `capacite` frames behind gets Debordement, as a device whose buffer overflowed. It can
// be told to be lost or to overrun once a number of frames has been delivered.
class FausseSource : public Source {
public:
    using Signal = std::function<double(int voie, uint64_t trame)>;
    FausseSource(int nbVoies, double frequence, Signal signal, bool tempsReel,
                 size_t capacite = 1 << 16);

    void PerdreApres(uint64_t trames) { perteApres_ = trames; }
    void DeborderApres(uint64_t trames) { debordementApres_ = trames; }
    uint64_t TramesLivrees() const { return livrees_; }

    int NbVoies() const override { return nbVoies_; }
    double Frequence() const override { return frequence_; }
    bool Demarrer() override;
    Resultat Lire(std::span<double> trames) override;
    void Arreter() override { demarree_ = false; }

private:
    using Horloge = std::chrono::steady_clock;
    int nbVoies_;
    double frequence_;
    Signal signal_;
    bool tempsReel_;
    size_t capacite_;
    bool demarree_ = false;
    Horloge::time_point depart_{};
    uint64_t livrees_ = 0;
    uint64_t perteApres_ = std::numeric_limits<uint64_t>::max();
    uint64_t debordementApres_ = std::numeric_limits<uint64_t>::max();
};

} // namespace pelavorine::kit
