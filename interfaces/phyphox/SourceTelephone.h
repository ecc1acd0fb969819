#pragma once

#include "Releve.h"
#include "Telephone.h"

#include "kit/Source.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace pelavorine::phyphox {

// The chosen inputs of the phone as a device of fixed rate: the samples the phone sends are
// resampled onto the points' period, the first point at the experiment's start (time 0).
class SourceTelephone : public kit::Source {
public:
    SourceTelephone(const Telephone& telephone, std::vector<Voie> voies, double periodeUs);

    int NbVoies() const override { return static_cast<int>(nbVoies_); }
    double Frequence() const override { return 1e6 / periodeUs_; }
    // Clears the phone's buffers and starts its experiment.
    bool Demarrer() override;
    // The next frames the samples already received cover, polling the phone until there are
    // some or a short wait is over (none then); Perdu when the phone stops answering or its
    // experiment was stopped on the phone.
    kit::Resultat Lire(std::span<double> trames) override;
    // Stops the experiment on the phone.
    void Arreter() override;

private:
    const Telephone& telephone_;
    size_t nbVoies_;
    Releve releve_;
    double periodeUs_;
    int64_t suivante_ = 0; // number of the next frame
    int sansMesure_ = 0;   // answers in a row saying the experiment is stopped
    std::chrono::steady_clock::time_point depart_;
};

} // namespace pelavorine::phyphox
