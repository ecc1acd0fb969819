/*
 * Converts the saved vector state to and from its VCT block. Composer packs the fields in order,
 * and Decomposer reads them back from a copy padded to the record size. Ecrire wraps Composer's
 * bytes in a block, or gives nothing when the start is all zero. Lire replaces the work's state
 * with what is decoded.
 */
#include "core/files/EnregistrementVecteurs.h"

#include "core/files/NomEnregistrement.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cstring>

namespace pelavorine {

namespace {

using S = SauvegardeVecteurs;

// Both directions go through the shared name coding at the same fixed length, so the offsets of
// the three names match.
QByteArray Nom(const QString& nom) {
    return EncoderNom(nom, S::LongueurNom);
}

QString LireNom(LecteurBinaire& e) {
    return DecoderNom(e.Chaine(S::LongueurNom));
}

} // namespace

QByteArray EnregistrementVecteurs::Composer(const SauvegardeVecteurs& s) {
    EcrivainBinaire d;
    // Reserver only preallocates; the size of the result comes from the fields written.
    d.Reserver(Taille);
    d.Chaine(Nom(s.nomX), S::LongueurNom);
    d.Chaine(Nom(s.nomY), S::LongueurNom);
    d.Chaine(Nom(s.nomT), S::LongueurNom);
    d.U16(s.mot);
    d.U8(s.etatAffichage);
    // The marks are copied raw, one byte each, for the array's whole size.
    d.Octets(QByteArrayView(reinterpret_cast<const char*>(s.marques.data()), s.marques.size()));
    return d.Donnees();
}

SauvegardeVecteurs EnregistrementVecteurs::Decomposer(const QByteArray& donnees) {
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    SauvegardeVecteurs s;
    s.nomX = LireNom(e);
    s.nomY = LireNom(e);
    s.nomT = LireNom(e);
    s.mot = e.U16();
    s.etatAffichage = e.U8();
    const QByteArray marques = e.Octets(S::NbMarques);
    // Copies the smaller of the two sizes, so a short read leaves the remaining marks as they were
    // initialised.
    std::memcpy(s.marques.data(), marques.constData(),
                std::min<std::size_t>(s.marques.size(), static_cast<std::size_t>(marques.size())));
    return s;
}

bool EnregistrementVecteurs::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    const QByteArray donnees = Composer(travail.vecteurs);
    // The first three 16-bit values: the X name's length and first characters.
    if (std::all_of(donnees.begin(), donnees.begin() + 6, [](char c) { return c == 0; }))
        return false;
    // The block's length field is the byte count Composer produced.
    bloc = {{"VCT", Type, 4, 0, 0, static_cast<std::uint16_t>(donnees.size())}, donnees, {}};
    return true;
}

void EnregistrementVecteurs::Lire(Travail& travail, const QByteArray& donnees) {
    travail.vecteurs = Decomposer(donnees);
}

} // namespace pelavorine
