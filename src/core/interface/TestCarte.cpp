/*
 * Runs the interface test behind its window through the shared CoucheInterface. Static helpers
 * build the waveforms, the scan ring, the labels and the scale, while the instance reads inputs,
 * ports and calibres from the library. CalculerSignaux runs in the constructor and in FixerChoix,
 * and fills the sample buffer, the ring, the sample period and the refresh divider from the
 * current choices and output count. Emettre then sends that buffer, and AvancerCycle tells the
 * caller when to read the inputs again. NoterSens records the port directions that Fermer
 * restores, along with the differential mode and the outputs at zero.
 */
#include "core/interface/TestCarte.h"

#include "core/interface/CoucheInterface.h"
#include "core/interface/EntierDollar.h"
#include "core/texte/CodageTexte.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelavorine {

namespace {

// Samples in one waveform period of each output.
constexpr int EchantillonsParSortie = 100;
// Words kept per output in the sample buffer.
constexpr int MotsParSortie = 102;
// Titre cuts its text to this many characters.
constexpr int LongueurTitre = 39;
// A library that never ends its lists is not asked beyond this.
constexpr int MaxElements = 255;

QString Tr(const char* texte) {
    return QCoreApplication::translate("TestCarte", texte);
}

// A null pointer gives an empty string, and the list loops in Calibres and ChoisirPorts stop on
// that empty string.
QString Texte(const char* texte) {
    return texte ? codage::DepuisWindows1252(QByteArray(texte)) : QString();
}

} // namespace

QStringList TestCarte::Formes() {
    return {Tr("SINUSOÏDE"), Tr("CRENEAU"), Tr("RAMPE")};
}

QStringList TestCarte::Frequences() {
    return {Tr("100 Hz"), Tr("10 Hz"), Tr("1 Hz")};
}

// The default case covers Hz100 and any unknown value: 10000 µs, which is 100 Hz.
double TestCarte::PeriodeSignal(int frequence) {
    switch (frequence) {
    case Hz10:
        return 100000.0;
    case Hz1:
        return 1000000.0;
    default:
        return 10000.0;
    }
}

// At 100 Hz one cycle lasts 10 ms, so a divider of 10 refreshes the inputs every 100 ms. The
// slower frequencies refresh them every cycle.
int TestCarte::Diviseur(int frequence) {
    return frequence == Hz100 ? 10 : 1;
}

// Example: Hz100 with 2 outputs gives 10000 / 100 / 2 = 50 µs per sample. With no outputs the
// count is taken as 1.
double TestCarte::PeriodeEchantillon(int frequence, int nbSorties) {
    return PeriodeSignal(frequence) / EchantillonsParSortie / std::max(nbSorties, 1);
}

// Every slot starts as PELAVORINE_HORS_ANNEAU. Slot 0 holds output 1's case, and the slot after
// each output's case holds the next case. With two outputs this closes the loop 1→2→1; with one
// output, output 1 points back to itself.
std::array<std::uint8_t, PELAVORINE_TAILLE_ANNEAU> TestCarte::Anneau(int nbSorties) {
    std::array<std::uint8_t, PELAVORINE_TAILLE_ANNEAU> anneau;
    anneau.fill(PELAVORINE_HORS_ANNEAU);
    const auto sortie1 = static_cast<std::uint8_t>(PELAVORINE_CASE_SORTIE(1));
    const auto sortie2 = static_cast<std::uint8_t>(PELAVORINE_CASE_SORTIE(2));
    anneau[0] = sortie1;
    anneau[sortie1 + 1] = nbSorties >= 2 ? sortie2 : sortie1;
    anneau[sortie2 + 1] = sortie1;
    return anneau;
}

// There are n = 100 × outputs samples, and p runs from 1 to n, so the sine completes exactly one
// turn. With two outputs the odd p go to output 1 and the even p to output 2.
std::vector<double> TestCarte::Tensions(const Choix& choix, int nbSorties,
                                        const std::array<Limites, 2>& limites) {
    const int n = EchantillonsParSortie * std::clamp(nbSorties, 0, 2);
    const double h = n / 2.0;
    std::vector<double> tensions;
    tensions.reserve(static_cast<std::size_t>(n));
    for (int p = 1; p <= n; ++p) {
        const bool seconde = nbSorties >= 2 && p % 2 == 0;
        const int forme = seconde ? choix.forme2 : choix.forme1;
        const auto [m, M] = limites[seconde ? 1 : 0];
        // a is a quarter of the span. For a range of 0..5 V, a = 1.25, and the shift below moves
        // the sine onto 1.25..3.75 V.
        const double a = (M - m) / 4;
        double s = 0;
        switch (forme) {
        case Creneau:
            // Example: on −10..10 V the square wave is −5 V for the first half and 5 V for the
            // second.
            s = p < h ? m / 2 : M / 2;
            break;
        case Rampe:
            // The ramp rises linearly to +a at p = n. With a = 5 and n = 100 it runs from −4.9 V
            // to 5 V.
            s = 2 * a * p / n - a;
            break;
        default:
            s = a * std::sin(p * std::numbers::pi / h);
            break;
        }
        s = std::min(s, M);
        // A range that is not symmetric gets the waveform on its middle.
        if (std::abs(m) != M) s += (m + M) / 2;
        tensions.push_back(s);
    }
    return tensions;
}

// Examples: 1.5 gives "1.500" → "1.5"; 2 gives "2." → "2"; −0.0004 gives "-0.000" → "-0", which is
// returned as "0".
QString TestCarte::TexteVolts(double volts) {
    QString texte = QLocale::c().toString(volts, 'f', 3);
    while (texte.endsWith(u'0'))
        texte.chop(1);
    if (texte.endsWith(u'.')) texte.chop(1);
    return texte == QLatin1String("-0") ? QStringLiteral("0") : texte;
}

// Only the low byte is kept: 256 gives "$00" and −1 gives "$FF".
QString TestCarte::TexteHexa(int octet) {
    return TexteDollar(octet & 0xFF, 2);
}

// "$100" parses as 256 and is refused.
std::optional<int> TestCarte::LireOctet(const QString& texte) {
    const auto valeur = LireEntierDollar(texte);
    if (!valeur || *valeur > 255) return std::nullopt;
    return valeur;
}

QString TestCarte::Titre(const QString& nomSysteme) {
    return (Tr("Test de la carte : ") + nomSysteme).left(LongueurTitre);
}

// The ratio is taken against 1024×768. 1920×1080 gives min(1.406, 1.875), clamped to 1.2; 800×600
// gives 0.78, raised to 0.8.
double TestCarte::Echelle(int largeur, int hauteur) {
    return std::clamp(std::min(hauteur / 768.0, largeur / 1024.0), 0.8, 1.2);
}

TestCarte::TestCarte(CoucheInterface& couche) : couche_(couche) {
    CalculerSignaux();
}

// Capped at 2 because the ring, the buffer and Tensions handle two outputs.
int TestCarte::NbSorties() const {
    return std::min(couche_.NbSorties(), 2);
}

int TestCarte::PremiereEntree() const {
    return couche_.Systeme().premiereEntree;
}

int TestCarte::DerniereEntree() const {
    return std::min<int>(couche_.Systeme().derniereEntree, PELAVORINE_DERNIERE_ENTREE);
}

QString TestCarte::NomEntree(int entree) const {
    return Texte(couche_.Entrees().LireInfos(PELAVORINE_INFO_NOM_ENTREE, entree, 0)).trimmed();
}

QString TestCarte::NomSortie(int sortie) const {
    // The library numbers outputs from PremiereSortie, so output 1 is PremiereSortie itself. An
    // unnamed output is shown as "SA" followed by that number.
    const int numero = couche_.PremiereSortie() + sortie - 1;
    QString nom =
        Texte(couche_.Entrees().LireInfos(PELAVORINE_INFO_NOM_SORTIE, numero, 0)).trimmed();
    return nom.isEmpty() ? QStringLiteral("SA%1").arg(numero) : nom;
}

QStringList TestCarte::Calibres() const {
    QStringList calibres;
    // Labels are read from index 1 until the first empty one, and never beyond 255.
    for (int k = 1; k <= MaxElements; ++k) {
        const QString libelle =
            Texte(couche_.Entrees().LireInfos(PELAVORINE_INFO_CALIBRE_ENTREE, 1, k));
        if (libelle.isEmpty()) break;
        calibres << libelle;
    }
    return calibres;
}

void TestCarte::ChoisirCalibre(int calibre) {
    // The same clamped calibre goes to every input from the first to the last. LireEntrees
    // converts with it.
    calibre_ = std::clamp(calibre, 1, MaxElements);
    for (int e = PremiereEntree(); e <= DerniereEntree(); ++e)
        couche_.Entrees().EcrireCalibreEA(static_cast<std::uint8_t>(e),
                                          static_cast<std::uint8_t>(calibre_));
}

bool TestCarte::DifferentielPossible() const {
    return couche_.Entrees().OkEtatSysteme(PELAVORINE_ETAT_DIFFERENTIEL) != 0;
}

void TestCarte::FixerDifferentiel(bool differentiel) {
    couche_.Entrees().ProgrammerEtatSysteme(PELAVORINE_ELEMENT_DIFFERENTIEL, differentiel ? 1 : 0);
}

std::vector<TestCarte::Lecture> TestCarte::LireEntrees() const {
    std::vector<Lecture> lectures;
    const PointsEntree& e = couche_.Entrees();
    for (int n = PremiereEntree(); n <= DerniereEntree(); ++n) {
        Lecture l;
        l.entree = n;
        l.brut = e.LireEA_Entier(static_cast<std::uint8_t>(n), 8);
        // The volts come from the calibre chosen last, which defaults to 1.
        l.volts = e.BinVoltEA(l.brut, static_cast<std::uint8_t>(calibre_));
        lectures.push_back(l);
    }
    return lectures;
}

std::array<TestCarte::Port, 2> TestCarte::ChoisirPorts(bool identificationEnCours) const {
    std::array<Port, 2> ports;
    const int voulus = identificationEnCours ? 1 : 2;
    const PointsEntree& e = couche_.Entrees();
    int pris = 0;
    // Port numbers are walked from 1. The walk stops at the first unnamed port, skips unusable
    // ones, and fills at most the wanted slots; slots left unfilled keep numero 0.
    for (int port = 1; port <= MaxElements && pris < voulus; ++port) {
        const QString nom =
            Texte(e.LireInfos(PELAVORINE_INFO_PORT, port, PELAVORINE_INFO_PORT_NOM));
        if (nom.isEmpty()) break;
        if (e.LireSensPort(static_cast<std::uint8_t>(port)) == PELAVORINE_PORT_INUTILISABLE)
            continue;
        Port& p = ports[static_cast<std::size_t>(pris++)];
        p.numero = port;
        p.nom = nom.trimmed();
        p.programmable =
            Texte(e.LireInfos(PELAVORINE_INFO_PORT, port, PELAVORINE_INFO_PORT_PROGRAMMABLE)) ==
            QLatin1String(PELAVORINE_TEXTE_PROGRAMMABLE);
    }
    return ports;
}

void TestCarte::NoterSens(const std::array<Port, 2>& ports) {
    // Cleared first, so Fermer restores only the ports of the last call. Slots with numero 0 are
    // skipped.
    sensInitial_.clear();
    for (const Port& p : ports)
        if (p.numero > 0) sensInitial_.emplace_back(p.numero, couche_.LireSensPort(p.numero));
}

void TestCarte::ProgrammerSens(int port, bool sortie) {
    couche_.ProgrammerSensPort(port, sortie ? PELAVORINE_PORT_SORTIE : PELAVORINE_PORT_ENTREE);
}

int TestCarte::LirePort(int port) const {
    return couche_.LirePort(port);
}

void TestCarte::EcrirePort(int port, int octet) {
    couche_.EcrirePort(port, octet);
}

void TestCarte::FixerChoix(const Choix& choix) {
    choix_ = choix;
    CalculerSignaux();
}

// Must run again whenever the choices change. The buffer holds the output count in word 0 and then
// the samples: for 2 outputs that is 204 words, of which words 1..200 are used.
void TestCarte::CalculerSignaux() {
    const int nb = NbSorties();
    periodeEchantillon_ = PeriodeEchantillon(choix_.frequence, nb);
    // Without outputs a cycle is a 500 ms pause already: the inputs are read at each one.
    diviseur_ = nb == 0 ? 1 : Diviseur(choix_.frequence);
    // Keeps the counter below the new divider, e.g. a counter of 7 becomes 0 when the divider
    // drops to 1.
    compteur_ %= diviseur_;
    anneau_ = Anneau(nb);
    tampon_.assign(static_cast<std::size_t>(MotsParSortie * std::max(nb, 1)), 0);
    tampon_[0] = static_cast<std::int16_t>(nb);
    if (nb == 0) return;
    std::array<Limites, 2> limites{};
    for (int s = 1; s <= nb; ++s) {
        Limites& l = limites[static_cast<std::size_t>(s - 1)];
        // The range of calibre 1 for each output; Tensions fits the waveform inside it.
        couche_.Entrees().LimitesCalibreSA(static_cast<std::uint8_t>(PELAVORINE_CASE_SORTIE(s)), 1,
                                           &l.first, &l.second);
    }
    const std::vector<double> tensions = Tensions(choix_, nb, limites);
    for (std::size_t p = 0; p < tensions.size(); ++p)
        tampon_[p + 1] = static_cast<std::int16_t>(couche_.Entrees().VoltBinSA(tensions[p], 1));
}

void TestCarte::Emettre() {
    const int nb = NbSorties();
    if (nb == 0) return;
    TypeSysteme& s = couche_.Systeme();
    // The ring goes into the system descriptor before emitting, so the library scans only the test
    // outputs.
    std::copy(anneau_.begin(), anneau_.end(), s.anneau);
    const PointsEntree& e = couche_.Entrees();
    e.PreparerEmission(EchantillonsParSortie, 1, periodeEchantillon_, 0, 0);
    e.EmettreSorties(tampon_.data());
}

bool TestCarte::AvancerCycle() {
    // With a divider of 10, the 10th, 20th and later calls return true. With a divider of 1, every
    // call does.
    compteur_ = (compteur_ + 1) % diviseur_;
    return compteur_ == 0;
}

// Only directions that differ are reprogrammed. The differential mode comes from the argument, not
// from the mode found on opening.
void TestCarte::Fermer(bool differentielParametres) {
    for (const auto& [port, sens] : sensInitial_)
        if (couche_.LireSensPort(port) != sens) couche_.ProgrammerSensPort(port, sens);
    FixerDifferentiel(differentielParametres);
    couche_.RemettreSortiesAZero();
}

} // namespace pelavorine
