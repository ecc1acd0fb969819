/*
 * Packs the work's Fourier analysis into one ANA record and reads it back. Ecrire writes the
 * fields in exactly the order Lire reads them. Lire starts from AnalyseFourier's defaults for the
 * current variable table, and a field replaces its default only when it passes its check. Stored
 * slot numbers are read and discarded; each slot is looked up again from its name.
 */
#include "core/files/EnregistrementAnalyse.h"

#include "core/analysis/AnalyseFourier.h"
#include "core/format/EcrivainBinaire.h"
#include "core/format/LecteurBinaire.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"
#include "core/windows/MesuresAutomatiques.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

using A = EnregistrementAnalyse;

constexpr int kPremiereFenetreSpectre = 9;
constexpr int kDerniereFenetreSpectre = 13;

// A name field: the length byte lies within the field, and the padding never enters the text.
QString Texte(LecteurBinaire& e, int capacite) {
    // Text stops at the first NUL byte and is then trimmed, so a field holding "U1" followed by
    // zero bytes gives "U1".
    QByteArray octets = e.Chaine(capacite);
    if (const qsizetype fin = octets.indexOf('\0'); fin >= 0) octets.truncate(fin);
    return codage::Decoder(octets, codage::Champ::Grec).trimmed();
}

void Nom(EcrivainBinaire& d, const QString& nom, int capacite) {
    d.Chaine(codage::Encoder(nom.left(capacite), codage::Champ::Grec), capacite);
}

// A real that is not a number (or infinite) keeps the default.
void Reel(LecteurBinaire& e, double& champ) {
    const double x = e.F64();
    if (std::isfinite(x)) champ = x;
}

// A byte field kept only when it is at most `maxi`.
void Octet(LecteurBinaire& e, std::uint8_t& champ, int maxi) {
    // U8 cannot be negative, so only the upper bound is checked: with maxi 3, a byte of 2 is kept
    // and 7 is ignored.
    if (const int x = e.U8(); x <= maxi) champ = static_cast<std::uint8_t>(x);
}

std::uint8_t Booleen(bool b) {
    return b ? 1 : 0;
}

std::int16_t Case(int slot) {
    // Keeps a slot within the signed 16-bit field, so -1 is written as 0.
    return static_cast<std::int16_t>(std::clamp(slot, 0, 0x7FFF));
}

} // namespace

bool EnregistrementsAnalyse::Ecrire(const Travail& travail, BlocEnregistrement& bloc) {
    const A& a = travail.analyse;
    // Returning false tells the caller to emit no ANA record.
    if (a.signal.isEmpty()) return false;
    EcrivainBinaire d;
    Nom(d, a.signal, A::LongueurNom);
    d.I16(Case(a.variableSignal));
    d.U8(static_cast<std::uint8_t>(std::clamp(a.fenetreAnalyse, 0, 255)));
    d.U8(a.ponderation);
    d.U8(a.validite);
    d.U8(Booleen(a.filtre));
    d.U8(a.facteur);
    d.U8(Booleen(a.fenetresUtilisees));
    d.U8(Booleen(a.echellesOptimisees));
    for (const SpectreAnalyse& s : a.spectres) {
        Nom(d, s.nom, SpectreAnalyse::LongueurNom);
        d.U8(static_cast<std::uint8_t>(std::clamp(s.variable, 0, 255)));
        d.U8(s.style);
        d.I32(s.couleur);
        d.U8(static_cast<std::uint8_t>(std::clamp(s.fenetre, 0, 255)));
        d.U8(Booleen(s.montre));
        d.U8(s.genre);
    }
    d.F64(a.df);
    d.F64(a.fmin);
    d.F64(a.fmax);
    Nom(d, a.nomFrequence, A::LongueurNomFrequence);
    d.I16(Case(a.variableFrequence));
    d.F64(a.amplitudeMaximale);
    d.U8(Booleen(a.garderTableaux));
    d.U8(a.genreAbscisse);
    d.U8(a.partie);
    d.U8(Booleen(a.recalculAutomatique));
    d.U8(Booleen(a.decibels));
    d.U8(a.style);
    d.U8(Booleen(a.calcule));
    d.U8(Booleen(a.reinitialiserEchelles));
    // Clamped to the 16-bit range before the cast, so a large count saturates instead of wrapping.
    d.I16(static_cast<std::int16_t>(std::clamp(a.nbPeriodes, -0x8000, 0x7FFF)));
    d.F64(a.niveau);
    bloc = {{"ANA", Type, 2, 0, 0, static_cast<std::uint16_t>(d.Taille())}, d.Donnees(), {}};
    return true;
}

void EnregistrementsAnalyse::Lire(Travail& travail, const QByteArray& donnees) {
    const TableVariables& table = travail.Variables();
    A a = AnalyseFourier::Defauts(table);
    const QByteArray complet = LecteurBinaire::Complete(donnees, Taille);
    LecteurBinaire e(complet);
    a.signal = Texte(e, A::LongueurNom);
    e.I16(); // the slot of the writing work: the name decides
    if (const int fenetre = e.U8(); TableFenetres::Valide(fenetre)) a.fenetreAnalyse = fenetre;
    Octet(e, a.ponderation, A::Blackman);
    Octet(e, a.validite, A::ValiditeMaximum);
    a.filtre = e.U8() != 0;
    // Only the factors 1, 2, 4 and 8 are accepted; any other byte, such as 3, keeps the default.
    if (const int facteur = e.U8(); facteur == 1 || facteur == 2 || facteur == 4 || facteur == 8)
        a.facteur = static_cast<std::uint8_t>(facteur);
    a.fenetresUtilisees = e.U8() != 0;
    a.echellesOptimisees = e.U8() != 0;
    for (std::size_t k = 0; k < a.spectres.size(); ++k) {
        SpectreAnalyse& s = a.spectres[k];
        // An empty name keeps the default spectrum name, and that name then decides the slot
        // looked up below.
        if (const QString nom = Texte(e, SpectreAnalyse::LongueurNom); !nom.isEmpty()) s.nom = nom;
        e.U8(); // the slot: the name decides
        s.style = e.U8();
        s.couleur = e.I32();
        // Spectra are accepted only in windows 9 to 13; any other window keeps the default.
        if (const int fenetre = e.U8();
            fenetre >= kPremiereFenetreSpectre && fenetre <= kDerniereFenetreSpectre)
            s.fenetre = fenetre;
        s.montre = e.U8() != 0;
        e.U8(); // the kind follows the place: amplitude, sine, cosine, power, phase
        // The position gives the kind, so the second descriptor (k = 1) is kind 1 whatever byte
        // was stored.
        s.genre = static_cast<std::uint8_t>(k);
        s.variable = table.IndexVariable(s.nom);
    }
    Reel(e, a.df);
    Reel(e, a.fmin);
    Reel(e, a.fmax);
    if (const QString nom = Texte(e, A::LongueurNomFrequence); !nom.isEmpty()) a.nomFrequence = nom;
    // The frequency variable's stored slot is discarded; its name decides below.
    e.I16();
    Reel(e, a.amplitudeMaximale);
    a.garderTableaux = e.U8() != 0;
    Octet(e, a.genreAbscisse, A::Logarithmique);
    Octet(e, a.partie, A::Selection);
    a.recalculAutomatique = e.U8() != 0;
    a.decibels = e.U8() != 0;
    Octet(e, a.style, A::Ligne);
    a.calcule = e.U8() != 0;
    a.reinitialiserEchelles = e.U8() != 0;
    // A negative count, or one above ReglagesMesures::MaxPeriodes, keeps the default.
    if (const int n = e.I16(); n >= 0 && n <= ReglagesMesures::MaxPeriodes) a.nbPeriodes = n;
    Reel(e, a.niveau);

    // With a signal named, the spectra read with the work are those of its analysis.
    if (!a.signal.isEmpty()) {
        // This overrides the stored computed byte read above.
        a.calcule = true;
        a.variableSignal = table.IndexVariable(a.signal);
    }
    a.variableFrequence = table.IndexVariable(a.nomFrequence);
    // Set in every case, then the whole analysis replaces the work's at once.
    a.initialise = true;
    travail.analyse = std::move(a);
}

} // namespace pelavorine
