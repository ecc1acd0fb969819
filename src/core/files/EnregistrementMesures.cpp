/*
 * Writes and reads the automatic measurements' MES record. Ecrire encodes the curve name in the
 * Greek text field, clamps the slot, window and period count to what their fields hold, and stores
 * the level as an IEEE single and the digit count as signed 32-bit. Lire starts from the initial
 * settings for the work's digit count and takes each field only when it is in range. It then finds
 * the curve's slot again from its name, because the stored slot belonged to the writing work.
 */
#include "core/files/EnregistrementMesures.h"

#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pelavorine {

namespace {
using R = ReglagesMesures;

// The level in single precision; a level beyond its range is kept at the largest single.
std::uint32_t Simple(double x) {
    // Non-finite levels become 0, and finite ones are clamped to ±FLT_MAX before narrowing, so
    // 1e40 is stored as FLT_MAX rather than as infinity.
    constexpr double maxi = std::numeric_limits<float>::max();
    const double borne = std::isfinite(x) ? std::clamp(x, -maxi, maxi) : 0.0;
    return std::bit_cast<std::uint32_t>(static_cast<float>(borne));
}
} // namespace

bool EnregistrementMesures::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    if (!travail.mesures) return false;
    const ReglagesMesures& m = *travail.mesures;
    EcrivainBinaire d;
    // The name is cut to LongueurNom characters before encoding, so the encoded text fits the
    // field.
    d.Chaine(codage::Encoder(m.nomCourbe.left(R::LongueurNom), codage::Champ::Grec),
             R::LongueurNom);
    d.U16(static_cast<std::uint16_t>(std::clamp(m.caseCourbe, 0, 0xFFFF)));
    d.U8(static_cast<std::uint8_t>(std::clamp(m.fenetre, 0, R::MaxFenetre)));
    d.U8(m.automatique ? 1 : 0);
    // The period count is clamped to 0..0x7FFF, so it never turns negative in the signed 16-bit
    // field.
    d.I16(static_cast<std::int16_t>(std::clamp(m.nbPeriodes, 0, 0x7FFF)));
    d.U32(Simple(m.niveau));
    d.I32(m.chiffres);
    bloc = {{"MES", Type, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void EnregistrementMesures::Lire(Travail& travail, const QByteArray& donnees) {
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    // The initial settings, built from the work's digit count, supply every value that a field
    // below rejects.
    ReglagesMesures m = R::Initiaux(travail.nombres.chiffres);
    QByteArray nom = e.Chaine(R::LongueurNom);
    // A length byte that lies does not bring the padding into the name.
    if (const qsizetype fin = nom.indexOf('\0'); fin >= 0) nom.truncate(fin);
    m.nomCourbe = codage::Decoder(nom, codage::Champ::Grec).trimmed();
    e.U16(); // the slot of the writing work: the name decides
    const int fenetre = e.U8();
    // A window above MaxFenetre reads as 0.
    m.fenetre = fenetre <= R::MaxFenetre ? fenetre : 0;
    m.automatique = e.U8() != 0;
    const int periodes = e.I16();
    // A period count outside MinPeriodes..MaxPeriodes keeps its initial value.
    if (periodes >= R::MinPeriodes && periodes <= R::MaxPeriodes) m.nbPeriodes = periodes;
    const double niveau = std::bit_cast<float>(e.U32());
    if (std::isfinite(niveau)) m.niveau = niveau;
    const std::int32_t chiffres = e.I32();
    // The value is widened to 64 bits, so the absolute value of the smallest 32-bit integer does
    // not overflow. A zero count, or one beyond ±MaxChiffres, keeps the initial count.
    if (chiffres != 0 && std::abs(static_cast<std::int64_t>(chiffres)) <= R::MaxChiffres)
        m.chiffres = chiffres;
    // The lookup runs on the trimmed name, in the variables of the work as read so far.
    m.caseCourbe = travail.Variables().IndexVariable(m.nomCourbe);
    travail.mesures = m;
}

} // namespace pelavorine
