/*
 * Writes one variable as a VAR descriptor record, then, when it keeps points, its values and
 * abscissa data as numbered DTY and DTX chunk records, and reads such records back. On reading,
 * LireDescripteur turns a descriptor into a VariableFichier and Appliquer copies its fields onto
 * the TypeId. AjouterMorceau puts each chunk at the offset its number gives, and AppliquerPoints
 * and AppliquerAbscisse load the arrays built that way. AppliquerPoints sizes the array from
 * NbPoints as well as from the data length, so a count set by Appliquer beforehand is taken into
 * account. Reals are stored little-endian, and EnOctets and EnReels convert between them and
 * memory.
 */
#include "core/files/EnregistrementVariable.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/EnteteEnregistrement.h"
#include "core/format/LecteurBinaire.h"
#include "core/store/Genres.h"
#include "core/store/TypeId.h"
#include "core/texte/CodageTexte.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pelavorine {

namespace {

// A variable whose genre has any of these bits has its point count written in the descriptor, and
// may have its values written as DTY.
constexpr std::uint16_t kPointsStockes = genre::Acquise | genre::Spectre | genre::Solution;
constexpr std::uint16_t kScalaireSaisi = genre::Acquise | genre::ScalaireSaisi;

// Both bits are needed. Such a scalar's value travels in the descriptor's multiplier field, not in
// a DTY record.
bool EstScalaireSaisi(std::uint16_t g) {
    return (g & kScalaireSaisi) == kScalaireSaisi;
}

} // namespace

namespace {

// The array must exist: a table with NbPoints of 1 but nothing allocated does not count as one
// point.
bool UnSeulPoint(const TypeId& v) {
    return v.EstTable() && v.APoints() && v.NbPoints == 1;
}

} // namespace

bool EnregistrementVariable::Conservee(const TypeId& v) {
    // A scalar is kept too: a scalar typed in the spreadsheet carries its value in the
    // descriptor, and a computed one gets it back when the sheet runs.
    // A table holding a single point is kept with it (a first point entered by hand).
    return v.NbPoints > 1 || v.EstScalaire() || (!v.APoints() && (v.Genre & genre::Acquise)) ||
           UnSeulPoint(v);
}

// Example: a stored table with NbPoints 1 and an allocated array writes its points; a scalar with
// NbPoints 1 does not, since it is not a table.
bool EnregistrementVariable::PointsEcrits(const TypeId& v) {
    return (v.Genre & kPointsStockes) && (v.NbPoints > 1 || UnSeulPoint(v)) && v.APoints();
}

// The current form is always written here. The compatible form is only reached by calling
// EcrireDescripteur directly.
void EnregistrementVariable::Ecrire(EcrivainBinaire& sortie, const TypeId& v, int slot) {
    EcrireDescripteur(sortie, v, slot, false);
    if (PointsEcrits(v)) EcrirePoints(sortie, v, slot);
}

void EnregistrementVariable::EcrireDescripteur(EcrivainBinaire& sortie, const TypeId& v, int slot,
                                               bool compatible) {
    // The older form knows neither the linked abscissa nor the fields added after it.
    const bool scalaireSaisi = EstScalaireSaisi(v.Genre);
    // The descriptor is built in its own writer first, because the header written before it needs
    // its byte count.
    EcrivainBinaire d;
    d.Chaine(codage::Encoder(v.Nom, codage::Champ::Grec), 12);
    // The compatible form drops the linked-abscissa bit, and the fields below it go out blank or
    // zero.
    d.U16(compatible ? static_cast<std::uint16_t>(v.Genre & ~genre::AbscisseVariable) : v.Genre);
    d.U16(static_cast<std::uint16_t>(v.Capacite()));
    d.U16(static_cast<std::uint16_t>(v.Premier));
    // A zero count here tells the reader that no DTY records follow for this variable.
    d.U16(static_cast<std::uint16_t>((v.Genre & kPointsStockes) ? v.NbPoints : 0));
    d.Chaine(compatible ? QByteArray() : codage::Encoder(v.NomAbscisse, codage::Champ::Grec), 12);
    d.Chaine(codage::Encoder(v.Unite, codage::Champ::Grec), 10);
    d.F64(v.Decalage);
    d.I32(v.Couleur);
    d.U8(v.Style);
    d.U32(v.Fenetres);
    d.I16(v.Origine);
    // This one field is shared. For a typed scalar it holds the value at index 0, which Appliquer
    // writes back as that point; otherwise it holds the multiplier, and 0 in the compatible form.
    d.F64(scalaireSaisi ? v.LirePoint(0) : (compatible ? 0.0 : v.Multiplicateur));
    d.I16(compatible ? std::int16_t{0} : v.Reference);
    d.U16(compatible ? std::uint16_t{0} : v.EtatInterne);

    // The slot is narrowed to one byte and the chunk number is 0, since a descriptor is never
    // split.
    EnteteEnregistrement e{"VAR",
                           enregistrement::Var,
                           enregistrement::MasqueVar,
                           static_cast<std::uint8_t>(slot),
                           0,
                           static_cast<std::uint16_t>(d.Taille())};
    e.Ecrire(sortie);
    sortie.Octets(d.Donnees());
}

void EnregistrementVariable::EcrirePoints(EcrivainBinaire& sortie, const TypeId& v, int slot) {
    const bool seulStocke = UnSeulPoint(v) && (v.Genre & kPointsStockes);
    // Repeats the test of PointsEcrits, so a direct call for a variable without stored points
    // writes nothing.
    if (!v.APoints() || !(v.NbPoints > 1 || seulStocke)) return;
    // Index 0 is written along with points 1..NbPoints, so NbPoints 3 gives 4 reals, or 32 bytes.
    // The span must hold at least NbPoints + 1 values.
    const auto valeurs = v.Valeurs().first(static_cast<std::size_t>(v.NbPoints) + 1);
    EcrireMorceaux(sortie, enregistrement::Dty, slot, EnOctets(valeurs));
    // An abscissa with no data writes no DTX record at all.
    if (!v.DonneesAbscisse().empty())
        EcrireMorceaux(sortie, enregistrement::Dtx, slot, EnOctets(v.DonneesAbscisse()));
}

void EnregistrementVariable::EcrireMorceaux(EcrivainBinaire& sortie, std::uint8_t type, int slot,
                                            const QByteArray& tableau) {
    const char* tag = type == enregistrement::Dty ? "DTY" : "DTX";
    // Slices of TailleMorceau bytes are numbered from 0, and only the last may be shorter. An
    // array of two and a half chunks gives three records, and an empty array gives none.
    for (qsizetype debut = 0, numero = 0; debut < tableau.size();
         debut += TailleMorceau, ++numero) {
        const QByteArrayView morceau = QByteArrayView(tableau).sliced(
            debut, std::min<qsizetype>(TailleMorceau, tableau.size() - debut));
        EnteteEnregistrement e{tag,
                               type,
                               enregistrement::MasqueDonnees,
                               static_cast<std::uint8_t>(slot),
                               static_cast<std::uint16_t>(numero),
                               static_cast<std::uint16_t>(morceau.size())};
        e.Ecrire(sortie);
        sortie.Octets(morceau);
    }
}

VariableFichier EnregistrementVariable::LireDescripteur(int slot, const QByteArray& donnees) {
    // A short descriptor is read as if padded to Taille, so the fields past its end come out as
    // zero until the test below resets some of them.
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    VariableFichier v;
    v.slot = slot;
    // Trimmed and then cut to 12 characters at most.
    v.nom = codage::Decoder(e.Chaine(12), codage::Champ::Grec).trimmed().left(12);
    v.genre = e.U16();
    v.capacite = e.U16();
    v.premier = e.U16();
    v.nbPoints = e.U16();
    v.nomAbscisse = codage::Decoder(e.Chaine(12), codage::Champ::Grec).trimmed();
    v.unite = codage::Decoder(e.Chaine(10), codage::Champ::Grec);
    v.decalage = e.F64();
    v.couleur = e.I32();
    v.style = e.U8();
    v.fenetres = e.U32();
    v.origine = e.I16();
    v.multiplicateur = e.F64();
    v.reference = e.I16();
    v.etatInterne = e.U16();
    // The test uses the size as stored, not the padded copy. Only the origin's low byte is kept,
    // and the multiplier and reference take fixed values.
    if (donnees.size() < Taille) {
        // Older, shorter descriptors.
        v.origine = static_cast<std::int16_t>(v.origine & 0xFF);
        v.multiplicateur = 1.0;
        v.reference = 0;
    }
    return v;
}

bool EnregistrementVariable::AjouterMorceau(QByteArray& tableau, int numero,
                                            QByteArrayView morceau) {
    // Chunk n starts at n × TailleMorceau, so chunks may arrive in any order. A repeated number
    // overwrites the earlier bytes, and a missing one leaves zeros.
    const qsizetype debut = static_cast<qsizetype>(numero) * TailleMorceau;
    const qsizetype fin = debut + morceau.size();
    // Refused before any resize, so the array is left unchanged when the chunk would end past
    // TailleMaxTableau.
    if (fin > TailleMaxTableau) return false;
    if (tableau.size() < fin) tableau.resize(fin, '\0');
    std::memcpy(tableau.data() + debut, morceau.constData(),
                static_cast<std::size_t>(morceau.size()));
    return true;
}

void EnregistrementVariable::Appliquer(TypeId& v, const VariableFichier& lu, bool points) {
    v.Premier = lu.premier;
    // The count is capped at the current capacity, and forced to 0 when the caller takes no
    // points.
    v.NbPoints = points ? std::min<int>(lu.nbPoints, v.Capacite()) : 0;
    v.NomAbscisse = lu.nomAbscisse;
    v.Unite = lu.unite;
    v.Decalage = lu.decalage;
    v.Couleur = lu.couleur;
    v.Style = lu.style;
    v.Fenetres = lu.fenetres;
    v.Origine = lu.origine;
    v.Multiplicateur = lu.multiplicateur;
    // Scale adaptation holds only for a positive reference. Without it the multiplier becomes 1,
    // and the offset becomes 0 unless the origin keeps it.
    v.AdaptationEchelle = lu.reference > 0;
    v.Reference = lu.reference;
    v.EtatInterne = lu.etatInterne;
    if (!v.AdaptationEchelle) {
        v.Multiplicateur = 1.0;
        if (v.Origine != origine::GardeDecalage) v.Decalage = 0.0;
    }
    // Reads the multiplier as stored in the file, so the reset to 1 above does not touch a typed
    // scalar's value.
    if (EstScalaireSaisi(lu.genre)) v.EcrirePoint(0, lu.multiplicateur);
}

void EnregistrementVariable::AppliquerPoints(TypeId& v, const QByteArray& tableau) {
    // Only whole 8-byte reals count, and trailing bytes are ignored. Index 0 is included, so 32
    // bytes give n = 4 and a last point of 3.
    const auto n = static_cast<std::size_t>(tableau.size() / 8);
    if (n == 0) return;
    const int dernier = static_cast<int>(n) - 1;
    // The capacity only grows, to cover both the descriptor's count and the data read.
    if (v.Capacite() < std::max(v.NbPoints, dernier))
        v.FixerCapacite(std::max(v.NbPoints, dernier));
    if (!v.APoints()) v.EcrirePoint(0, v.LirePoint(0)); // allocates the array
    auto valeurs = v.Valeurs();
    // Never copies more values than the array holds.
    const std::size_t copies = std::min(n, valeurs.size());
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(valeurs.data(), tableau.constData(), copies * sizeof(double));
    } else {
        const std::vector<double> reels = EnReels(tableau);
        std::copy_n(reels.begin(), copies, valeurs.begin());
    }
    v.CalculerStatistiques();
}

void EnregistrementVariable::AppliquerAbscisse(TypeId& v, const QByteArray& tableau,
                                               std::uint16_t genreFichier) {
    std::vector<double> reels = EnReels(tableau);
    if (reels.empty()) return;
    // A linear abscissa holds its origin and step; the data of a link, its shown name.
    std::uint16_t forme = genreFichier & (genre::AbscisseLineaire | genre::AbscisseVariable);
    // Fewer than three reals cannot hold a linear abscissa, so with two only the linked-abscissa
    // bit can remain, if the file set it.
    if (reels.size() < 3) forme &= static_cast<std::uint16_t>(~genre::AbscisseLineaire);
    v.FixerDonneesAbscisse(std::move(reels));
    // The bits are added with OR, so bits already set on the variable are never cleared here.
    v.Genre |= forme;
}

// The file holds little-endian reals: on such a machine the bytes are those of memory.
QByteArray EnregistrementVariable::EnOctets(std::span<const double> reels) {
    if constexpr (std::endian::native == std::endian::little) {
        return QByteArray(reinterpret_cast<const char*>(reels.data()),
                          static_cast<qsizetype>(reels.size_bytes()));
    } else {
        EcrivainBinaire e;
        for (double r : reels)
            e.F64(r);
        return e.Donnees();
    }
}

std::vector<double> EnregistrementVariable::EnReels(const QByteArray& octets) {
    // The count comes from whole 8-byte groups, and any remainder is dropped.
    std::vector<double> reels(static_cast<std::size_t>(octets.size() / 8));
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(reels.data(), octets.constData(), reels.size() * sizeof(double));
    } else {
        LecteurBinaire e(octets);
        for (double& r : reels)
            r = e.F64();
    }
    return reels;
}

} // namespace pelavorine
