/*
 * Writes and reads the harmonic synthesis's SYN record. Ecrire puts the fields in the record's
 * order, clamps integers to the width of their fields and encodes names in the Greek text field.
 * Lire starts from SyntheseHarmonique's defaults for the work's variable table and overwrites a
 * default only with a value in range, so a record with damaged fields still gives a usable
 * synthesis. The stored slots are skipped: the source's and destination's slots come from their
 * names in the work. The reserved bytes are carried through unchanged, and the editing flags are
 * cleared on read.
 */
#include "core/files/EnregistrementSynthese.h"

#include "core/analysis/SyntheseHarmonique.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

using S = EnregistrementSynthese;

// Highest mosaic value Lire accepts.
constexpr int kDerniereMosaique = 6;
constexpr int kMaxChiffres = 15; // the digit-count dialog's largest
// A step outside these bounds is not one a synthesis can have made.
constexpr double kPasMaximum = 0.01;
// Bounds of the step Lire accepts; any step outside them falls back to PasParDefaut.
constexpr double kPasMinimum = 1e-7;

// A name field: the length byte lies within the field, and the padding never enters the text.
QString Texte(LecteurBinaire& e) {
    // A length byte larger than the real name would otherwise bring the zero padding into the
    // text.
    QByteArray octets = e.Chaine(S::LongueurNom);
    if (const qsizetype fin = octets.indexOf('\0'); fin >= 0) octets.truncate(fin);
    return codage::Decoder(octets, codage::Champ::Grec).trimmed();
}

void Nom(EcrivainBinaire& d, const QString& nom) {
    // The name is cut to LongueurNom characters before encoding, so it fits the field.
    d.Chaine(codage::Encoder(nom.left(S::LongueurNom), codage::Champ::Grec), S::LongueurNom);
}

std::int16_t Entier16(int x) {
    // Clamps into the signed 16-bit range before narrowing: 40000 is written as 32767 and -40000
    // as -32768.
    return static_cast<std::int16_t>(std::clamp(x, -0x8000, 0x7FFF));
}

// Clamps into 0..255: 300 is written as 255 and -1 as 0.
std::uint8_t Octet(int x) {
    return static_cast<std::uint8_t>(std::clamp(x, 0, 255));
}

// A window field kept only when it names a curve window.
void Fenetre(LecteurBinaire& e, int& champ) {
    // An invalid window leaves the default in the field.
    if (const int f = e.U8(); TableFenetres::Valide(f)) champ = f;
}

// A byte field kept only when it lies in [mini, maxi].
void Borne(LecteurBinaire& e, std::uint8_t& champ, int mini, int maxi) {
    if (const int x = e.U8(); x >= mini && x <= maxi) champ = static_cast<std::uint8_t>(x);
}

} // namespace

bool EnregistrementsSynthese::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    if (!travail.synthese) return false;
    const S& s = *travail.synthese;
    EcrivainBinaire d;
    Nom(d, s.source);
    d.I16(Entier16(s.variableSource));
    Nom(d, s.destination);
    d.I16(Entier16(s.variableDestination));
    d.U8(Octet(s.fenetreDestination));
    Nom(d, s.nomSinus);
    Nom(d, s.nomCosinus);
    d.I32(s.couleurSinus);
    d.I32(s.couleurCosinus);
    d.U8(Octet(s.fenetreSinus));
    d.U8(Octet(s.fenetreCosinus));
    d.U8(s.recalculAutomatique ? 1 : 0);
    d.U8(s.echellesAutomatiques ? 1 : 0);
    d.U8(s.conserverSpectres ? 1 : 0);
    d.U8(s.validite);
    d.U8(s.style);
    d.I32(s.couleur);
    d.U8(s.nbChiffres);
    d.U8(s.mosaique);
    d.I16(Entier16(s.nbTermesMaximum));
    d.U8(s.progression);
    d.F64(s.temporisation);
    d.I16(Entier16(s.composante));
    d.U8(s.editionActive ? 1 : 0);
    d.U8(s.editionTableau ? 1 : 0);
    d.U8(Octet(s.fenetreMarquee));
    d.I16(Entier16(s.xMarque));
    d.I16(Entier16(s.yMarque));
    d.Octets(QByteArrayView(s.reserve.data(), s.reserve.size()));
    d.F64(s.pas);
    d.Octets(QByteArrayView(s.reserveFin.data(), s.reserveFin.size()));
    bloc = {{"SYN", Type, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void EnregistrementsSynthese::Lire(Travail& travail, const QByteArray& donnees) {
    const TableVariables& table = travail.Variables();
    S s = SyntheseHarmonique::Defauts(table);
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    // The source is taken even when empty, whereas an empty destination or series name keeps its
    // default.
    s.source = Texte(e);
    // The stored slot is skipped; the name alone decides the slot.
    e.I16(); // the slot of the writing work: the name decides
    if (const QString nom = Texte(e); !nom.isEmpty()) s.destination = nom;
    e.I16();
    Fenetre(e, s.fenetreDestination);
    if (const QString nom = Texte(e); !nom.isEmpty()) s.nomSinus = nom;
    if (const QString nom = Texte(e); !nom.isEmpty()) s.nomCosinus = nom;
    s.couleurSinus = e.I32();
    s.couleurCosinus = e.I32();
    Fenetre(e, s.fenetreSinus);
    Fenetre(e, s.fenetreCosinus);
    s.recalculAutomatique = e.U8() != 0;
    s.echellesAutomatiques = e.U8() != 0;
    s.conserverSpectres = e.U8() != 0;
    // The validity level is bounded by EnregistrementAnalyse::ValiditeMaximum, and the style by
    // its Ligne value.
    Borne(e, s.validite, 0, EnregistrementAnalyse::ValiditeMaximum);
    Borne(e, s.style, 0, EnregistrementAnalyse::Ligne);
    s.couleur = e.I32();
    // A digit count outside 1..kMaxChiffres keeps its default.
    Borne(e, s.nbChiffres, 1, kMaxChiffres);
    Borne(e, s.mosaique, 0, kDerniereMosaique);
    // The term count and the component must be at least 1, with no other upper bound than the
    // 16-bit field.
    if (const int n = e.I16(); n >= 1) s.nbTermesMaximum = n;
    Borne(e, s.progression, 0, S::Manuelle);
    // Any finite delay is accepted, with no bound on its sign or size.
    if (const double t = e.F64(); std::isfinite(t)) s.temporisation = t;
    if (const int k = e.I16(); k >= 1) s.composante = k;
    // The editing and table-editing bytes are read only to move past them.
    e.U8(); // editing never survives the file
    e.U8();
    // A marked window must be 0 or a valid curve window.
    if (const int f = e.U8(); f == 0 || TableFenetres::Valide(f)) s.fenetreMarquee = f;
    s.xMarque = e.I16();
    s.yMarque = e.I16();
    const QByteArray reserve = e.Octets(S::NbReserves);
    // The reserved bytes are carried through as read, so writing the synthesis again gives the
    // same bytes.
    std::copy(reserve.begin(), reserve.end(), s.reserve.begin());
    const double pas = e.F64();
    // For example, a step of 0.001 is kept, while 0, 0.05 or NaN become PasParDefaut.
    s.pas = std::isfinite(pas) && pas >= kPasMinimum && pas <= kPasMaximum ? pas : S::PasParDefaut;
    const QByteArray fin = e.Octets(static_cast<qsizetype>(s.reserveFin.size()));
    std::copy(fin.begin(), fin.end(), s.reserveFin.begin());

    // The names have their final values here, so their slots are looked up in the work as read so
    // far.
    s.variableSource = table.IndexVariable(s.source);
    s.variableDestination = table.IndexVariable(s.destination);
    s.editionActive = false;
    s.editionTableau = false;
    s.M = 0;
    travail.synthese = std::move(s);
}

} // namespace pelavorine
