#include "gui/modelling/SuiviBureau.h"

#include "core/store/Hote.h"

namespace pelavorine {

bool SuiviBureau::Arreter() {
    // The host's interruption check lets the pending events run: a click on "Stop" arrives
    // here, Escape too.
    const bool echappement = hote_.Interrompu();
    return stop_ || echappement;
}

bool SuiviBureau::Continuer() {
    return hote_.Question(Question());
}

void SuiviBureau::Progression(int iteration, std::span<const double> valeurs) {
    if (progression) progression(iteration, valeurs);
}

} // namespace pelavorine
