#pragma once

#include "Source.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

namespace pelavorine::kit {

// A paced fake output for the tests: keeps every frame written; in real time a write returns
// when the device would have played the frames (start + n / frequency). It can be told to be
// lost once a number of frames has been taken.
class FauxPuits : public Puits {
public:
    FauxPuits(int nbVoies, double frequence, bool tempsReel);

    void PerdreApres(uint64_t trames) { perteApres_ = trames; }
    const std::vector<double>& Ecrites() const { return ecrites_; }

    int NbVoies() const override { return nbVoies_; }
    double Frequence() const override { return frequence_; }
    bool Demarrer() override;
    Resultat Ecrire(std::span<const double> trames) override;
    void Arreter() override { demarre_ = false; }

private:
    using Horloge = std::chrono::steady_clock;
    int nbVoies_;
    double frequence_;
    bool tempsReel_;
    bool demarre_ = false;
    Horloge::time_point depart_{};
    std::vector<double> ecrites_;
    uint64_t perteApres_ = std::numeric_limits<uint64_t>::max();
};

} // namespace pelavorine::kit
