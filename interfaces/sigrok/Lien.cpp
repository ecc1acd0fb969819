#include "Lien.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace pelavorine::sigrok {

namespace {

// Never closed: libsigrok and GLib keep threads and static state that outlive a dlclose.
const Fonctions* Ouvrir() {
    const char* nom = std::getenv("PELAVORINE_SIGROK_BIBLIOTHEQUE");
    void* poignee = dlopen(nom && *nom ? nom : "libsigrok.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!poignee) return nullptr;
    static Fonctions f;
    bool complet = true;
    // Looked up in libsigrok and the libraries it depends on (GLib among them).
#define PELAVORINE_RESOUDRE(nom)                                                                   \
    f.nom = reinterpret_cast<decltype(f.nom)>(dlsym(poignee, #nom));                               \
    complet = complet && f.nom != nullptr;
    PELAVORINE_FONCTIONS_SIGROK(PELAVORINE_RESOUDRE)
#undef PELAVORINE_RESOUDRE
    return complet ? &f : nullptr;
}

} // namespace

const Fonctions* Lien() {
    static std::once_flag une;
    static const Fonctions* f = nullptr;
    std::call_once(une, [] { f = Ouvrir(); });
    return f;
}

} // namespace pelavorine::sigrok
