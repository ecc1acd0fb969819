// The timer entry points of a library whose timer is the kit's software one. This object is
// linked into a library as soon as the library calls MinuterieDeLaBibliotheque (its FermetureDLL
// stops the timer), and then exports the four entry points with the library's others.

#pragma GCC visibility push(default)
#include <pelavorine/interface.h>
#pragma GCC visibility pop

#include "Minuterie.h"

namespace pelavorine::kit {

Minuterie& MinuterieDeLaBibliotheque() {
    static Minuterie minuterie;
    return minuterie;
}

} // namespace pelavorine::kit

extern "C" {

void ProgrammerTimer(int32_t periode, int32_t) {
    pelavorine::kit::MinuterieDeLaBibliotheque().Programmer(periode);
}

void ValiderTimer(void) {
    pelavorine::kit::MinuterieDeLaBibliotheque().Valider();
}

void DevaliderTimer(void) {
    pelavorine::kit::MinuterieDeLaBibliotheque().Devalider();
}

int32_t LireTimer(void) {
    return pelavorine::kit::MinuterieDeLaBibliotheque().Lire();
}

} // extern "C"
