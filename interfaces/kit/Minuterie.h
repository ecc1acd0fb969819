#pragma once

#include <chrono>
#include <cstdint>

namespace pelavorine::kit {

// The interface's timer in software (ProgrammerTimer, ValiderTimer, DevaliderTimer,
// LireTimer): once started, its output toggles every period.
class Minuterie {
public:
    // The period in the library interface's units of 0.5 µs.
    void Programmer(int32_t demiMicrosecondes) { periodeUs_ = demiMicrosecondes * 0.5; }
    void Valider() {
        valide_ = true;
        depart_ = std::chrono::steady_clock::now();
    }
    void Devalider() { valide_ = false; }
    // 0 or 1; 0 while stopped or without a period.
    int32_t Lire() const {
        if (!valide_ || periodeUs_ <= 0) return 0;
        const double ecoule =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - depart_)
                .count();
        return static_cast<int32_t>(static_cast<int64_t>(ecoule / periodeUs_) & 1);
    }

private:
    double periodeUs_ = 0;
    bool valide_ = false;
    std::chrono::steady_clock::time_point depart_{};
};

// The library's one timer. A library that calls this (its FermetureDLL stops the timer) gets
// ProgrammerTimer, ValiderTimer, DevaliderTimer and LireTimer from the kit and writes none.
Minuterie& MinuterieDeLaBibliotheque();

} // namespace pelavorine::kit
