// The acquisition interface over libsigrok: the device of the settings group "SIGROK" (keys
// Driver and Connexion, the "demo" driver when none is set). Its analog channels are the
// inputs EA0.., its logic channels the input ports (eight channels a port, read through
// LirePort, never recorded), and a multimeter's reading is what LireEA_Reel gives.
//
// Presence: a real device answers present as soon as the scan finds it; the demo device only
// once the program told the library it is the one in use (PELAVORINE_ELEMENT_CHOISI), so that
// it never becomes the default of a machine without hardware.

#include "Appareil.h"
#include "Export.h"

#include <kit/Anneau.h>
#include <kit/Boucle.h>
#include <kit/Cadence.h>
#include <kit/Codes.h>
#include <kit/Minuterie.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace pelavorine;
using sigrok::Appareil;

constexpr const char* NomSysteme = "SIGROK";
constexpr int MaxEntrees = 8;
// Scans one block may bring back; beyond, AcquerirTable answers "too many points".
constexpr int MaxScans = 32000;
// The demo device computes its signals in real time: faster than this it falls behind.
constexpr double DureeMinimaleDemoUs = 10.0;
constexpr double PleineEchelleSorties = 10.0;

struct Declenchement {
    int source = PELAVORINE_SOURCE_AUCUNE;
    double niveau = 0;
    int condition = PELAVORINE_CONDITION_MONTANT;
};

struct Etat {
    TypeSysteme systeme{};
    Appareil appareil;
    bool choisi = false;
    std::array<uint8_t, MaxEntrees> calibreEA{};
    int32_t tempo = 0;
    Declenchement declenchement;
    int32_t points = 0;
    int32_t echantillons = 1;
    double periodeUs = 0;
    PelavorineProcedurePoint rappel = nullptr;
    std::string texte; // the last text given by LireInfos
};

void Nommer(TypeSysteme& s, const std::string& nom, const std::string& texte) {
    s.longueurNom = static_cast<uint8_t>(std::min(nom.size(), sizeof s.nom));
    std::memcpy(s.nom, nom.data(), s.longueurNom);
    s.longueurTexte = static_cast<uint8_t>(std::min(texte.size(), sizeof s.texte));
    std::memcpy(s.texte, texte.data(), s.longueurTexte);
}

Etat& E() {
    static Etat etat = [] {
        Etat e;
        Nommer(e.systeme, NomSysteme, "");
        e.systeme.premiereEntree = 0;
        e.systeme.derniereEntree = MaxEntrees - 1;
        e.systeme.premiereSortie = 1;
        e.systeme.derniereSortie = 0; // no output
        std::memset(e.systeme.anneau, PELAVORINE_HORS_ANNEAU, sizeof e.systeme.anneau);
        e.calibreEA.fill(1);
        return e;
    }();
    return etat;
}

int NbEntrees() {
    return static_cast<int>(E().appareil.Analogiques().size());
}
bool EntreeValide(int entree) {
    return entree >= 0 && entree < NbEntrees();
}
int NbPorts() {
    return (E().appareil.NbLogiques() + 7) / 8;
}

// The descriptor follows the device opened.
void Decrire() {
    Etat& e = E();
    const int n = NbEntrees();
    Nommer(e.systeme, NomSysteme, e.appareil.Modele());
    e.systeme.premiereEntree = 0;
    e.systeme.derniereEntree = static_cast<uint8_t>(std::max(0, n - 1));
    e.systeme.nbPorts = static_cast<uint8_t>(NbPorts());
}

// Calibres are numbered from 1 in a channel's list; codes without a channel use the first
// input's list (a device's analog channels share their ranges).
const std::vector<double>& Calibres(int entree) {
    static const std::vector<double> defaut{PleineEchelleSorties};
    const auto& voies = E().appareil.Analogiques();
    if (entree >= 0 && entree < static_cast<int>(voies.size()))
        return voies[static_cast<size_t>(entree)].pleinesEchelles;
    return voies.empty() ? defaut : voies.front().pleinesEchelles;
}

double PleineEchelle(int entree, int calibre) {
    const auto& liste = Calibres(entree);
    if (liste.empty()) return PleineEchelleSorties;
    return liste[static_cast<size_t>(std::clamp(calibre, 1, static_cast<int>(liste.size())) - 1)];
}

double PleineEchelleEntree(int entree) {
    return PleineEchelle(entree, E().calibreEA[static_cast<size_t>(entree)]);
}

const char* Texte(std::string texte) {
    E().texte = std::move(texte);
    return E().texte.c_str();
}

const char* TexteNumero(const char* format, double valeur) {
    char texte[48];
    std::snprintf(texte, sizeof texte, format, valeur);
    return Texte(texte);
}

bool EstDemo() {
    return E().appareil.Driver() == "demo" || Appareil::DriverConfigure() == "demo";
}

// A device without a rate (a multimeter) gives its readings at its own pace: one per point,
// for the step-by-step readings and the slow runs.
std::optional<kit::Cadence> CadencePour(double periodeUs) {
    const sigrok::Frequences& f = E().appareil.Cadences();
    if (!f.liste.empty()) return kit::ChoisirCadence(f.liste, periodeUs);
    if (f.maximum > 0) return kit::ChoisirCadencePlage(f.minimum, f.maximum, f.pas, periodeUs);
    return kit::Cadence{0, 1};
}

int32_t Acquerir(int16_t* tampon, int32_t* pointsAcquis) {
    Etat& e = E();
    if (pointsAcquis) *pointsAcquis = 0;
    if (!tampon || !pointsAcquis) return kit::ErreurAcquisition;
    const std::vector<int> cases =
        kit::CasesAnneau(e.systeme, [](int c) { return EntreeValide(c); });
    if (cases.empty() || tampon[0] != static_cast<int16_t>(cases.size()))
        return kit::ErreurAcquisition;
    // A reading of one point with n samples and no point callback (the step-by-step reading)
    // brings the n scans back, unaveraged.
    const bool lecture = e.points == 1 && e.echantillons > 1 && !e.rappel;
    const int32_t scans = lecture ? e.echantillons : e.points;
    if (scans > MaxScans) return PELAVORINE_TROP_DE_POINTS;
    if (scans <= 0) return 0;
    if (kit::ArretDemande(e.systeme)) return PELAVORINE_ACQUISITION_INTERROMPUE;

    // The session's channels: the inputs scanned, then the trigger's input when not scanned.
    std::vector<int> voies;
    const auto voie = [&](int entree) {
        const auto i = std::find(voies.begin(), voies.end(), entree);
        if (i != voies.end()) return static_cast<int>(i - voies.begin());
        voies.push_back(entree);
        return static_cast<int>(voies.size()) - 1;
    };
    kit::Bloc bloc;
    for (const int c : cases)
        bloc.cases.push_back({voie(c), PleineEchelleEntree(c)});
    const Declenchement& d = e.declenchement;
    // A trigger on a logic port (offered for the input ports) is not read yet: the block
    // fails rather than run untriggered.
    if (d.source != PELAVORINE_SOURCE_AUCUNE && !EntreeValide(d.source))
        return kit::ErreurAcquisition;
    if (EntreeValide(d.source) && (d.condition == PELAVORINE_CONDITION_MONTANT ||
                                   d.condition == PELAVORINE_CONDITION_DESCENDANT))
        bloc.declenchement = {voie(d.source), d.niveau,
                              d.condition == PELAVORINE_CONDITION_MONTANT};

    // Several samples a point are that many device frames averaged, when the device goes
    // that fast; a period no rate of a device's list gives exactly is read between frames.
    const int parPoint = lecture ? 1 : e.echantillons;
    const sigrok::Frequences& offertes = e.appareil.Cadences();
    const auto frequence = kit::Echantillonner(
        CadencePour,
        offertes.liste.empty() ? std::nullopt
                               : kit::FrequenceInterpolation(offertes.liste, e.periodeUs),
        e.periodeUs, parPoint, bloc);
    if (!frequence) return kit::ErreurAcquisition;
    bloc.points = scans;
    bloc.rappel = e.rappel;
    bloc.systeme = &e.systeme;
    sigrok::SessionSigrok session(e.appareil, voies, *frequence);
    // A device that cannot start again was unplugged since it was opened.
    if (!session.Demarrer()) return PELAVORINE_INTERFACE_DECONNECTEE;
    return kit::AcquerirBloc(session, bloc, tampon, pointsAcquis);
}

} // namespace

extern "C" {

TypeSysteme* RenvoyerSysteme(void) {
    return &E().systeme;
}

void FermetureDLL(void) {
    Etat& e = E();
    e.appareil.Fermer();
    e.choisi = false;
    kit::MinuterieDeLaBibliotheque().Devalider();
}

int32_t SystemePresent(void) {
    Etat& e = E();
    if (e.appareil.Ouvert()) return 1;
    // The listing's question never makes the demo device the default, and costs nothing.
    if (!e.choisi && Appareil::DriverConfigure() == "demo") return 0;
    if (!e.appareil.Ouvrir()) return 0;
    Decrire();
    return 1;
}

const char* LireInfos(int32_t type, int32_t index, int32_t sous) {
    switch (type) {
    case PELAVORINE_INFO_NOM_ENTREE: {
        if (!EntreeValide(index)) return Texte("");
        char nom[8];
        std::snprintf(nom, sizeof nom, "EA%d", index);
        return Texte(nom);
    }
    case PELAVORINE_INFO_PORT:
        if (index < 1 || index > NbPorts()) return Texte("");
        return sous == PELAVORINE_INFO_PORT_NOM ? TexteNumero("Port %.0f", index) : Texte("");
    case PELAVORINE_INFO_CALIBRE_ENTREE: {
        if (!EntreeValide(index)) return Texte("");
        const auto& liste = Calibres(index);
        if (sous == PELAVORINE_INFO_CHOIX_CALIBRE)
            return Texte(liste.size() > 1 ? "" : PELAVORINE_TEXTE_SANS_CHOIX);
        if (sous < 1 || sous > static_cast<int>(liste.size())) return Texte("");
        return TexteNumero("+/-%gV", liste[static_cast<size_t>(sous - 1)]);
    }
    case PELAVORINE_INFO_VERSION:
        return Texte("1.0");
    default: // no output, no programmable gain
        return Texte("");
    }
}

int32_t OkEtatSysteme(int32_t) {
    return 0;
}
void ProgrammerEtatSysteme(int32_t element, int32_t valeur) {
    if (element == PELAVORINE_ELEMENT_CHOISI) E().choisi = valeur != 0;
}

int32_t LireTempo(void) {
    return E().tempo;
}
void EcrireTempo(int32_t tempo) {
    E().tempo = tempo;
}

void LimitesCalibreEA(uint8_t voie, uint8_t calibre, double* minimum, double* maximum) {
    const double pe = PleineEchelle(voie, calibre);
    if (minimum) *minimum = -pe;
    if (maximum) *maximum = pe;
}

void LimitesCalibreSA(uint8_t, uint8_t, double* minimum, double* maximum) {
    if (minimum) *minimum = -PleineEchelleSorties;
    if (maximum) *maximum = PleineEchelleSorties;
}

void EcrireCalibreEA(uint8_t entree, uint8_t calibre) {
    if (EntreeValide(entree) && calibre >= 1 &&
        calibre <= static_cast<int>(Calibres(entree).size()))
        E().calibreEA[entree] = calibre;
}

void EcrireGain(uint8_t, uint8_t) {}

double LireEA_Reel(uint8_t entree, int32_t lectures) {
    if (!EntreeValide(entree)) return 0;
    const auto valeurs = E().appareil.LireMoyenne({entree}, lectures);
    return valeurs ? valeurs->front() : 0.0;
}

int32_t LireEA_Entier(uint8_t entree, int32_t lectures) {
    if (!EntreeValide(entree)) return 0;
    return kit::VersCode(LireEA_Reel(entree, lectures), PleineEchelleEntree(entree));
}

double BinVoltEA(int32_t brut, uint8_t calibre) {
    return kit::VersVolts(brut, PleineEchelle(-1, calibre));
}
double BinVoltSA(int32_t brut, uint8_t) {
    return kit::VersVolts(brut, PleineEchelleSorties);
}
int32_t VoltBinEA(double volts, uint8_t calibre) {
    return kit::VersCode(volts, PleineEchelle(-1, calibre));
}
int32_t VoltBinSA(double volts, uint8_t) {
    return kit::VersCode(volts, PleineEchelleSorties);
}

void EcrireSA_Reel(uint8_t, double) {}

uint8_t LirePort(uint8_t port) {
    if (port < 1 || port > NbPorts()) return 0;
    const auto octets = E().appareil.LireLogique();
    const auto i = static_cast<size_t>(port - 1);
    return octets && i < octets->size() ? (*octets)[i] : 0;
}

void EcrirePort(uint8_t, uint8_t) {}

int32_t LireSensPort(uint8_t port) {
    return port >= 1 && port <= NbPorts() ? PELAVORINE_PORT_ENTREE : PELAVORINE_PORT_ABSENT;
}

int32_t ProgrammerSensPort(uint8_t port, int32_t sens) {
    return port >= 1 && port <= NbPorts() && sens == PELAVORINE_PORT_ENTREE ? 1 : 0;
}

void ProgrammerDeclenchement(int32_t source, double niveau, int32_t condition) {
    E().declenchement = {source, niveau, condition};
}

void ProgrammerSortieVoieEnAcquis(int32_t, int32_t) {}

void PreparerAcquisition(int32_t points, int32_t echantillons, double periode, const int8_t*,
                         PelavorineProcedurePoint rappel) {
    Etat& e = E();
    e.points = points;
    e.echantillons = std::max(1, echantillons);
    e.periodeUs = std::isfinite(periode) ? std::max(0.0, periode) : 0.0;
    e.rappel = rappel;
}

int32_t AcquerirTable(int16_t* tampon, int32_t* pointsAcquis) {
    return Acquerir(tampon, pointsAcquis);
}

void PreparerEmission(int32_t, int32_t, double, int32_t, int32_t) {}

int32_t EmettreSorties(int16_t*) {
    return 0; // no output
}

double LireDureeMinimale(int32_t entrees, int32_t, int32_t) {
    if (entrees == 0) return 0.0;
    const double maximum = E().appareil.Cadences().Maximum();
    const double duree = maximum > 0 ? 1e6 / maximum : DureeMinimaleDemoUs;
    return EstDemo() ? std::max(duree, DureeMinimaleDemoUs) : duree;
}

int32_t LireCalibreEA(uint8_t entree) {
    return EntreeValide(entree) ? E().calibreEA[entree] : 1;
}
int32_t LireGain(uint8_t) {
    return 1;
}
void ProgrammerAccesRapide(int32_t) {}
int32_t LireCalibreSA(uint8_t) {
    return 1;
}
void EcrireCalibreSA(uint8_t, uint8_t) {}
void EcrireSA_Entier(uint8_t, int32_t) {}

int32_t LireBit(uint8_t port, uint8_t bit) {
    return bit < 8 ? (LirePort(port) >> bit) & 1 : 0;
}

void EcrireBit(uint8_t, uint8_t, int32_t) {}
void Declencher(void) {}

} // extern "C"
