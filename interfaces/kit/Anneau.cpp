/*
 * Reads the library descriptor's scan ring and its stop flags for the kit's loops. CasesAnneau
 * walks the ring from entry 0, taking entry c + 1 after slot c, while ArretDemande and CouperBloc
 * read the flags through atomic loads.
 */
#include "Anneau.h"

#include <algorithm>
#include <atomic>

namespace pelavorine::kit {

std::vector<int> CasesAnneau(const TypeSysteme& s, const std::function<bool(int)>& existe) {
    std::vector<int> cases;
    const int premiere = s.anneau[0];
    if (premiere == PELAVORINE_HORS_ANNEAU) return cases;
    int c = premiere;
    do {
        // A slot met twice means the walk would never return to the first slot; the whole list is
        // then dropped, not cut short.
        if (c >= PELAVORINE_NB_CASES || !existe(c) ||
            std::find(cases.begin(), cases.end(), c) != cases.end())
            return {};
        cases.push_back(c);
        c = s.anneau[c + 1];
    } while (c != premiere);
    return cases;
}

bool ArretDemande(const TypeSysteme& s) {
    // atomic_ref needs a non-const object; the flag is only read here.
    auto& arret = const_cast<uint8_t&>(s.arret);
    return std::atomic_ref<uint8_t>(arret).load(std::memory_order_relaxed) != 0;
}

bool CouperBloc(const TypeSysteme& s) {
    auto& drapeaux = const_cast<uint16_t&>(s.drapeaux);
    return ArretDemande(s) && (std::atomic_ref<uint16_t>(drapeaux).load(std::memory_order_relaxed) &
                               PELAVORINE_ARRET_BLOC_LONG);
}

} // namespace pelavorine::kit
