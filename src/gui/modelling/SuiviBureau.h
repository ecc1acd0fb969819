#pragma once

#include "core/modelling/Optimiseur.h"

#include <functional>
#include <span>

namespace pelavorine {

class Hote;

// The desk's side of an optimisation: between iterations the pending events run (the desk's
// input filter lets only Escape, paint events and the dialog's "Stop" through), the question
// of the iteration limit goes to the host's question box, and each step is shown.
class SuiviBureau : public SuiviOptimisation {
public:
    explicit SuiviBureau(Hote& hote) : hote_(hote) {}

    // "Stop": the optimisation ends at the start of its next iteration.
    void Stop() { stop_ = true; }
    bool StopDemande() const { return stop_; }

    // After each accepted step: the iteration's number.
    std::function<void(int iteration, std::span<const double> valeurs)> progression;

    bool Arreter() override;
    bool Continuer() override;
    void Progression(int iteration, std::span<const double> valeurs) override;

private:
    Hote& hote_;
    bool stop_ = false;
};

} // namespace pelavorine
