/*
 * Writes and reads the logic outputs' LOG record through the binary writer and reader. Ecrire
 * packs the work's two byte lists, their counts, the hexadecimal flag, the interval, the direction
 * and the current line, clamping counts and line into the ranges their bytes allow. Lire goes
 * through the fields in the same order and takes each one only when it is in range, otherwise
 * keeping the value of a fresh state, so the two methods must change together.
 */
#include "core/files/EnregistrementLogique.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pelavorine {

namespace {
using E = EtatSortiesLogiques;
} // namespace

bool EnregistrementLogique::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    if (!travail.sortiesLogiques) return false;
    const E& s = *travail.sortiesLogiques;
    EcrivainBinaire d;
    for (const E::Liste& liste : s.octets)
        d.Octets(QByteArrayView(liste.data(), liste.size()));
    for (int nombre : s.nombres)
        d.U8(static_cast<std::uint8_t>(std::clamp(nombre, 0, E::NbLignes)));
    d.U8(s.hexadecimal ? 1 : 0);
    d.F64(s.intervalle);
    // Any direction other than Inverse is written as Direct.
    d.U8(s.sens == E::Inverse ? E::Inverse : E::Direct);
    d.U8(static_cast<std::uint8_t>(std::clamp(s.ligne, 0, E::NbLignes - 1)));
    bloc = {{"LOG", Type, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void EnregistrementLogique::Lire(Travail& travail, const QByteArray& donnees) {
    // The data is first brought to Taille bytes, so every read below has bytes to take even from a
    // short record.
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    E s;
    for (E::Liste& liste : s.octets) {
        const QByteArray octets = e.Octets(E::NbLignes);
        // At most the list's own size is copied, whatever the reader returned.
        std::memcpy(liste.data(), octets.constData(),
                    std::min<std::size_t>(liste.size(), static_cast<std::size_t>(octets.size())));
    }
    for (int& nombre : s.nombres)
        if (const int n = e.U8(); n <= E::NbLignes) nombre = n;
    s.hexadecimal = e.U8() != 0;
    // A non-finite interval, or one below IntervalleMinimum, keeps the fresh state's interval.
    if (const double intervalle = e.F64();
        std::isfinite(intervalle) && intervalle >= E::IntervalleMinimum)
        s.intervalle = intervalle;
    if (const int sens = e.U8(); sens <= E::Inverse) s.sens = static_cast<std::uint8_t>(sens);
    if (const int ligne = e.U8(); ligne < E::NbLignes) s.ligne = ligne;
    travail.sortiesLogiques = s;
}

} // namespace pelavorine
