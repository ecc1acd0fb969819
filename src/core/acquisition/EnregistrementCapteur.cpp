/*
 * Reads and writes the fixed-size sensor record field by field at fixed byte offsets. Lire decodes
 * the fields and also keeps the whole byte array in octets_. Octets copies those bytes and writes
 * each field back over them, so bytes outside the fields, and unused unit slots, come back as they
 * were read. The string and flag writers leave the bytes alone when the value already reads the
 * same, so a record that is read and written back without changes keeps those bytes. Valide then
 * checks the decoded fields against their ranges.
 */
#include "core/acquisition/EnregistrementCapteur.h"

#include "core/texte/CodageTexte.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace pelavorine {

namespace {

using codage::Champ;

// Byte offsets of the record.
constexpr int kDescription = 0;
// Each text takes a length byte plus its capacity. The 50-character description fills bytes 0..50,
// so the number starts at 51; the mark fills 55..75, and the channel count sits at 76.
constexpr int kNumero = 51;
constexpr int kMarque = 55;
constexpr int kLongueurMarque = 20;
constexpr int kNbVoies = 76;
// Two channel blocks of TailleVoie bytes, at 77 and 193, each holding two value sets of 58 bytes.
constexpr int kVoies = 77;
constexpr int kEtalonnage = 309;
constexpr int kNbUnites = 310;
// Five unit slots of 32 bytes from 311: a 15-character name with its length byte, then a at +16
// and b at +24. The slots end at 470, just before the current unit at 471.
constexpr int kUnites = 311;
constexpr int kTailleUnite = 32;
constexpr int kUniteEnCours = 471;
constexpr int kPresent = 472;
constexpr int kDouille = 481;
constexpr int kFenetres = 642;
constexpr int kChoixVoie = 646;
constexpr int kModifie = 1297;
constexpr int kVoieChoisie = 1298;
// In a channel block: name, unit, four reals; the default set, then the current one.
constexpr int kTailleValeurs = 2 * 13 + 4 * 8;

// Read as unsigned, so lengths and counts range over 0..255.
std::uint8_t Octet(const QByteArray& o, int i) {
    return static_cast<std::uint8_t>(o[i]);
}

std::uint32_t U32(const QByteArray& o, int i) {
    return qFromLittleEndian<std::uint32_t>(o.constData() + i);
}

// The eight little-endian bytes are copied into the double bit for bit, whatever the host's byte
// order.
double Reel(const QByteArray& o, int i) {
    const auto bits = qFromLittleEndian<std::uint64_t>(o.constData() + i);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The length byte is capped at the field's capacity (a length of 200 on a 12-character field reads
// 12 bytes), and the bytes are decoded with the field's character table.
QString Chaine(const QByteArray& o, int i, int capacite, Champ champ) {
    const int n = std::min<int>(Octet(o, i), capacite);
    return codage::Decoder(o.mid(i + 1, n), champ);
}

void EcrireOctet(QByteArray& o, int i, std::uint8_t v) {
    o[i] = static_cast<char>(v);
}

// A flag keeps its byte while it says the same thing (a handler may store any non-zero).
void EcrireDrapeau(QByteArray& o, int i, bool v) {
    // A stored 7 read as true stays 7 when written back as true; writing false over it stores 0.
    if ((Octet(o, i) != 0) != v) EcrireOctet(o, i, v ? 1 : 0);
}

void EcrireU32(QByteArray& o, int i, std::uint32_t v) {
    qToLittleEndian(v, o.data() + i);
}

void EcrireReel(QByteArray& o, int i, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    qToLittleEndian(bits, o.data() + i);
}

// A text that reads as it is stored keeps its bytes, those past its length included.
void EcrireChaine(QByteArray& o, int i, int capacite, Champ champ, const QString& texte) {
    // Otherwise the encoded bytes, cut to the capacity, follow their length byte and the rest of
    // the field is zeroed: "Volt" written as 4 bytes in a 12-character field gives length 4, those
    // 4 bytes, then 8 zeros.
    if (Chaine(o, i, capacite, champ) == texte) return;
    const QByteArray octets = codage::Encoder(texte, champ).left(capacite);
    EcrireOctet(o, i, static_cast<std::uint8_t>(octets.size()));
    for (int k = 0; k < capacite; ++k)
        o[i + 1 + k] = k < octets.size() ? octets[k] : '\0';
}

// A value set from offset i: the name at i, the unit at i + 13, then echelle, decalage, minimum
// and maximum as doubles at i + 26, 34, 42 and 50.
ValeursVoieCapteur LireValeurs(const QByteArray& o, int i) {
    ValeursVoieCapteur v;
    v.nom = Chaine(o, i, EnregistrementCapteur::LongueurNom, Champ::Grec);
    v.unite = Chaine(o, i + 13, EnregistrementCapteur::LongueurNom, Champ::Grec);
    v.echelle = Reel(o, i + 26);
    v.decalage = Reel(o, i + 34);
    v.minimum = Reel(o, i + 42);
    v.maximum = Reel(o, i + 50);
    return v;
}

// Same layout as LireValeurs, going through the change-sensitive text writer.
void EcrireValeurs(QByteArray& o, int i, const ValeursVoieCapteur& v) {
    EcrireChaine(o, i, EnregistrementCapteur::LongueurNom, Champ::Grec, v.nom);
    EcrireChaine(o, i + 13, EnregistrementCapteur::LongueurNom, Champ::Grec, v.unite);
    EcrireReel(o, i + 26, v.echelle);
    EcrireReel(o, i + 34, v.decalage);
    EcrireReel(o, i + 42, v.minimum);
    EcrireReel(o, i + 50, v.maximum);
}

// A NaN or infinite real makes a value set fail Valide.
bool Finies(const ValeursVoieCapteur& v) {
    return std::isfinite(v.echelle) && std::isfinite(v.decalage) && std::isfinite(v.minimum) &&
           std::isfinite(v.maximum);
}

} // namespace

// ValeursVoieCapteur's echelle defaults to 1.0, so both sets are brought to 0.0 to match the zero
// bytes of octets_.
EnregistrementCapteur::EnregistrementCapteur() : octets_(Taille, '\0') {
    // Every byte of a blank record is 0, its channels' scales included.
    for (VoieCapteur& v : voies)
        v.defaut.echelle = v.courant.echelle = 0.0;
}

EnregistrementCapteur EnregistrementCapteur::EnTete() {
    EnregistrementCapteur e;
    e.description = Signature;
    // nbVoies defaults to 1; the header stores 0.
    e.nbVoies = 0;
    return e;
}

EnregistrementCapteur EnregistrementCapteur::Nouveau(std::uint32_t numero) {
    EnregistrementCapteur e;
    e.numero = numero;
    // The description starts as the first channel's name (none yet) and the number.
    e.description = QString::number(numero);
    // Echelle 1 and decalage 0 come from the defaults, so the channel reads volts; the default and
    // current sets start identical.
    ValeursVoieCapteur v;
    v.minimum = -10.0;
    v.maximum = 10.0;
    e.voies[0] = {v, v};
    return e;
}

std::optional<EnregistrementCapteur> EnregistrementCapteur::Lire(const QByteArray& o) {
    // Any other size, shorter or longer, gives nothing.
    if (o.size() != Taille) return std::nullopt;
    EnregistrementCapteur e;
    e.octets_ = o;
    e.description = Chaine(o, kDescription, LongueurDescription, Champ::Texte);
    e.numero = U32(o, kNumero);
    e.marque = Chaine(o, kMarque, kLongueurMarque, Champ::Texte);
    e.nbVoies = Octet(o, kNbVoies);
    // Both channel blocks are read whatever nbVoies says.
    for (int k = 0; k < 2; ++k) {
        const int debut = kVoies + k * TailleVoie;
        e.voies[static_cast<std::size_t>(k)] = {LireValeurs(o, debut),
                                                LireValeurs(o, debut + kTailleValeurs)};
    }
    e.etalonnageGestionnaire = Octet(o, kEtalonnage) != 0;
    const int nbUnites = Octet(o, kNbUnites);
    // A count past the five slots makes the record invalid; only the slots are read.
    e.unitesEnTrop_ = nbUnites > NbUnitesMax;
    for (int k = 0; k < std::min(nbUnites, NbUnitesMax); ++k) {
        const int debut = kUnites + k * kTailleUnite;
        e.unites.push_back({Chaine(o, debut, LongueurUnite, Champ::Grec), Reel(o, debut + 16),
                            Reel(o, debut + 24)});
    }
    e.uniteEnCours = Octet(o, kUniteEnCours);
    e.present = Octet(o, kPresent) != 0;
    e.douille = Octet(o, kDouille);
    e.fenetres = U32(o, kFenetres);
    e.choixVoie = Octet(o, kChoixVoie) != 0;
    e.modifieParGestionnaire = Octet(o, kModifie) != 0;
    e.voieChoisie = Octet(o, kVoieChoisie);
    return e;
}

QByteArray EnregistrementCapteur::Octets() const {
    // Starts from the bytes read (all zeros for a constructed record), so the handler's bytes
    // carry through.
    QByteArray o = octets_;
    EcrireChaine(o, kDescription, LongueurDescription, Champ::Texte, description);
    EcrireU32(o, kNumero, numero);
    EcrireChaine(o, kMarque, kLongueurMarque, Champ::Texte, marque);
    EcrireOctet(o, kNbVoies, nbVoies);
    for (int k = 0; k < 2; ++k) {
        const int debut = kVoies + k * TailleVoie;
        const VoieCapteur& v = voies[static_cast<std::size_t>(k)];
        EcrireValeurs(o, debut, v.defaut);
        EcrireValeurs(o, debut + kTailleValeurs, v.courant);
    }
    EcrireDrapeau(o, kEtalonnage, etalonnageGestionnaire);
    // Units past the fifth are not written; slots past the count keep their old bytes.
    const int nbUnites = std::min<int>(static_cast<int>(unites.size()), NbUnitesMax);
    EcrireOctet(o, kNbUnites, static_cast<std::uint8_t>(nbUnites));
    for (int k = 0; k < nbUnites; ++k) {
        const int debut = kUnites + k * kTailleUnite;
        const UniteCapteur& u = unites[static_cast<std::size_t>(k)];
        EcrireChaine(o, debut, LongueurUnite, Champ::Grec, u.nom);
        EcrireReel(o, debut + 16, u.a);
        EcrireReel(o, debut + 24, u.b);
    }
    EcrireOctet(o, kUniteEnCours, uniteEnCours);
    EcrireDrapeau(o, kPresent, present);
    EcrireOctet(o, kDouille, douille);
    EcrireU32(o, kFenetres, fenetres);
    EcrireDrapeau(o, kChoixVoie, choixVoie);
    EcrireDrapeau(o, kModifie, modifieParGestionnaire);
    EcrireOctet(o, kVoieChoisie, voieChoisie);
    return o;
}

bool EnregistrementCapteur::Valide() const {
    // Header and deleted records pass without any other check.
    if (EstEnTete() || EstSupprime()) return true;
    if (nbVoies < 1 || nbVoies > 2) return false;
    if (unitesEnTrop_ || unites.size() > static_cast<std::size_t>(NbUnitesMax)) return false;
    // uniteEnCours may equal the unit count, since 0 stands for the channel's own unit: with 2
    // units, 0..2 are accepted.
    if (uniteEnCours > unites.size() || douille > 4 || voieChoisie > 2) return false;
    // Only the channels counted by nbVoies need finite reals; the second block of a one-channel
    // sensor is not checked.
    for (int k = 0; k < nbVoies; ++k) {
        const VoieCapteur& v = voies[static_cast<std::size_t>(k)];
        if (!Finies(v.defaut) || !Finies(v.courant)) return false;
    }
    for (const UniteCapteur& u : unites)
        if (!std::isfinite(u.a) || !std::isfinite(u.b)) return false;
    return true;
}

std::uint8_t EnregistrementCapteur::FenetresVoie(int voie) const {
    // Any channel other than 2 reads the low byte: fenetres 0x0503 gives 3 (windows 1 and 2) for
    // channel 1 and 5 (windows 1 and 3) for channel 2.
    return static_cast<std::uint8_t>(fenetres >> (voie == 2 ? 8 : 0));
}

void EnregistrementCapteur::FixerFenetresVoie(int voie, std::uint8_t f) {
    const int decalage = voie == 2 ? 8 : 0;
    // Only that channel's byte is replaced: setting channel 2 to 0x01 on 0x0503 gives 0x0103.
    fenetres = (fenetres & ~(0xFFu << decalage)) | (std::uint32_t{f} << decalage);
}

} // namespace pelavorine
