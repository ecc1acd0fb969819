// The acquisition interface over the sound card (ALSA): the capture channels are the inputs
// EA0 and EA1, the playback channels the outputs SA1 and SA2, on one nominal ±1 V calibre that
// the sensors' two-point calibration turns into physical units. Periods are mapped onto the
// rates the card accepts; the trigger is the kit's software one.
//
// Settings group "CARTESON": Capture and Lecture name the PCMs ("default" when absent),
// Configuration an ALSA configuration file whose definitions are added to ALSA's.
//
// Presence: when the program looks for a default, only a card's own capture device named in
// the settings answers; ALSA's default devices, files and null devices answer only once the
// interface is chosen (PELAVORINE_ELEMENT_CHOISI).

#include "Export.h"
#include "Pcm.h"

#include <kit/Anneau.h>
#include <kit/Boucle.h>
#include <kit/Cadence.h>
#include <kit/Codes.h>
#include <kit/Minuterie.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace pelavorine;
using namespace pelavorine::carteson;

constexpr const char* NomSysteme = "CARTE SON";
constexpr const char* LibelleCalibre = "+/-1V";
// Scans one block may bring back; beyond, AcquerirTable answers "too many points".
constexpr int MaxScans = 1 << 20;
constexpr int LecturesMax = 1 << 16;

struct Etat {
    TypeSysteme systeme{};
    bool choisi = false;
    Reglages reglages;
    std::optional<Description> capture;
    std::optional<Description> lecture;
    std::array<int8_t, PELAVORINE_NB_CASES> carte{};
    kit::Declenchement declenchement; // voie = input number, -1 none
    int32_t points = 0;
    int32_t echantillons = 1;
    double periodeUs = 0;
    PelavorineProcedurePoint rappel = nullptr;
    // The capture of the last block, left running so that the blocks of a permanent run
    // follow each other without a frame lost.
    std::unique_ptr<SourcePcm> enCours;
    int32_t pointsEmission = 0;
    int32_t repetitionsEmission = 1;
    double periodeEmissionUs = 0;
    int32_t tempo = 0;
    std::string texte; // the last text given by LireInfos
};

void Nommer(TypeSysteme& s, const std::string& texte) {
    const std::string nom = NomSysteme;
    s.longueurNom = static_cast<uint8_t>(std::min(nom.size(), sizeof s.nom));
    std::memcpy(s.nom, nom.data(), s.longueurNom);
    s.longueurTexte = static_cast<uint8_t>(std::min(texte.size(), sizeof s.texte));
    std::memcpy(s.texte, texte.data(), s.longueurTexte);
}

Etat& E() {
    static Etat etat = [] {
        Etat e;
        Nommer(e.systeme, "");
        e.systeme.premiereEntree = 0;
        e.systeme.derniereEntree = VoiesMax - 1;
        e.systeme.premiereSortie = 1;
        e.systeme.derniereSortie = VoiesMax;
        std::memset(e.systeme.anneau, PELAVORINE_HORS_ANNEAU, sizeof e.systeme.anneau);
        e.carte.fill(-1);
        return e;
    }();
    return etat;
}

int NbEntrees() {
    return E().capture ? E().capture->voies : 0;
}
int NbSorties() {
    return E().lecture ? E().lecture->voies : 0;
}
bool EntreeValide(int entree) {
    return entree >= 0 && entree < NbEntrees();
}
bool SortieValide(int sortie) {
    return sortie >= 1 && sortie <= NbSorties();
}
bool EstCaseSortie(int c) {
    return c >= PELAVORINE_CASE_SORTIE(1) && c < PELAVORINE_NB_CASES;
}
// Outputs are named by their number or by their slot.
int SortieNommee(int index) {
    return EstCaseSortie(index) ? index - PELAVORINE_CASE_SORTIE(0) : index;
}

const char* Texte(std::string texte) {
    E().texte = std::move(texte);
    return E().texte.c_str();
}

// The descriptor follows the devices found; what the program set in it stays.
void Decrire() {
    Etat& e = E();
    Nommer(e.systeme, e.capture ? e.capture->nom : std::string());
    e.systeme.derniereEntree = static_cast<uint8_t>(std::max(0, NbEntrees() - 1));
    e.systeme.derniereSortie = static_cast<uint8_t>(NbSorties());
}

const std::vector<double>& Frequences() {
    static const std::vector<double> aucune;
    return E().capture ? E().capture->frequences : aucune;
}

// Lets the card go: another use of it follows.
void LibererCapture() {
    if (E().enCours) E().enCours->Arreter();
    E().enCours.reset();
}

// Plays the output slots of a block while it is acquired, at the capture's own rate.
class LectureEnAcquisition {
public:
    LectureEnAcquisition(const std::vector<int>& cases, const int16_t* tampon, int32_t points,
                         double frequence, const kit::Bloc& bloc) {
        const Etat& e = E();
        kit::Emission emission;
        bool sortie = false;
        for (const int c : cases) {
            const int s = EstCaseSortie(c) ? c - PELAVORINE_CASE_SORTIE(0) : 0;
            // An output repeating an input cannot be played before the input is read.
            const bool repete =
                EstCaseSortie(c) && e.carte[static_cast<size_t>(c)] >= PELAVORINE_REPETER_ENTREE;
            const bool joue = SortieValide(s) && !repete;
            emission.cases.push_back({joue ? s - 1 : -1, PleineEchelle});
            sortie = sortie || joue;
        }
        if (!sortie) return;
        // Each point is held until the next one's frame.
        emission.points = points;
        if (bloc.reduction == kit::Reduction::Interpoler)
            emission.pas = bloc.pas;
        else
            emission.facteur = bloc.facteur;
        emission.systeme = &arret_;
        puits_.emplace(e.reglages.lecture, e.reglages.configuration, NbSorties(), frequence);
        if (!puits_->Demarrer()) {
            puits_.reset();
            return;
        }
        fil_ = std::thread([this, emission, tampon] {
            if (kit::EmettreBloc(*puits_, emission, tampon) == 0)
                puits_->Arreter();
            else
                puits_->Abandonner();
        });
    }
    // Waits for the end of the outputs, cut short when the acquisition was.
    void Terminer(bool couper) {
        if (couper) std::atomic_ref<uint8_t>(arret_.arret).store(1);
        if (fil_.joinable()) fil_.join();
    }
    ~LectureEnAcquisition() { Terminer(true); }
    LectureEnAcquisition(const LectureEnAcquisition&) = delete;
    LectureEnAcquisition& operator=(const LectureEnAcquisition&) = delete;

private:
    TypeSysteme arret_{};
    std::optional<PuitsPcm> puits_;
    std::thread fil_;
};

int32_t Acquerir(int16_t* tampon, int32_t* pointsAcquis) {
    Etat& e = E();
    if (pointsAcquis) *pointsAcquis = 0;
    if (!tampon || !pointsAcquis || !e.capture) return kit::ErreurAcquisition;
    const std::vector<int> cases = kit::CasesAnneau(
        e.systeme, [](int c) { return EntreeValide(c) || SortieValide(SortieNommee(c)); });
    if (cases.empty() || tampon[0] != static_cast<int16_t>(cases.size()))
        return kit::ErreurAcquisition;
    // A reading of one point with n samples and no point callback (the step-by-step reading)
    // brings the n scans back, unaveraged.
    const bool lecture = e.points == 1 && e.echantillons > 1 && !e.rappel;
    const int32_t scans = lecture ? e.echantillons : e.points;
    if (scans > MaxScans) return PELAVORINE_TROP_DE_POINTS;
    if (scans <= 0) return 0;
    if (kit::ArretDemande(e.systeme)) return PELAVORINE_ACQUISITION_INTERROMPUE;

    kit::Bloc bloc;
    for (const int c : cases)
        bloc.cases.push_back({EntreeValide(c) ? c : -1, PleineEchelle});
    const kit::Declenchement& d = e.declenchement;
    if (d.voie >= 0) {
        if (!EntreeValide(d.voie)) return kit::ErreurAcquisition;
        bloc.declenchement = d;
    }
    // Several samples a point are that many card frames averaged when the card goes that fast;
    // a period no rate gives exactly is read between frames.
    const int parPoint = lecture ? 1 : e.echantillons;
    const auto& f = Frequences();
    const auto frequence = kit::Echantillonner(
        [&f](double periodeUs) { return kit::ChoisirCadence(f, periodeUs); },
        kit::FrequenceInterpolation(f, e.periodeUs), e.periodeUs, parPoint, bloc);
    if (!frequence) return kit::ErreurAcquisition;
    bloc.points = scans;
    bloc.rappel = lecture ? nullptr : e.rappel;
    bloc.systeme = &e.systeme;

    // The last block's capture goes on when the program came back for the next one before the
    // card's buffer ran over, at the same rate, and no trigger asks for a fresh start.
    std::unique_ptr<SourcePcm> source = std::move(e.enCours);
    const bool suite = source && source->Frequence() == *frequence && bloc.declenchement.voie < 0 &&
                       source->EnCours();
    if (!suite) {
        if (source) source->Arreter();
        source = std::make_unique<SourcePcm>(e.reglages.capture, e.reglages.configuration,
                                             NbEntrees(), *frequence);
        // A card that cannot start again was unplugged since it was found.
        if (!source->Demarrer()) return PELAVORINE_INTERFACE_DECONNECTEE;
    }
    int32_t code = 0;
    {
        LectureEnAcquisition sorties(cases, tampon, scans, *frequence, bloc);
        code = kit::AcquerirBloc(*source, bloc, tampon, pointsAcquis);
        sorties.Terminer(code != 0);
    }
    if (code == 0 && !lecture)
        e.enCours = std::move(source);
    else
        source->Arreter();
    return code;
}

int32_t Emettre(int16_t* tampon) {
    Etat& e = E();
    if (!tampon || !e.lecture) return kit::ErreurAcquisition;
    LibererCapture();
    const std::vector<int> cases =
        kit::CasesAnneau(e.systeme, [](int c) { return SortieValide(SortieNommee(c)); });
    if (cases.empty() || tampon[0] != static_cast<int16_t>(cases.size()))
        return kit::ErreurAcquisition;
    if (e.pointsEmission <= 0) return 0;
    // The period is given per output sample: a scan of every slot lasts that many periods.
    const double scanUs = e.periodeEmissionUs * static_cast<double>(cases.size());
    // A period no rate gives exactly holds each point a fractional number of frames.
    const auto& f = e.lecture->frequences;
    const auto cadence = kit::ChoisirCadence(f, scanUs);
    const bool exacte = cadence && cadence->Exacte(scanUs);
    const auto interpolation = kit::FrequenceInterpolation(f, scanUs);
    if (!exacte && !interpolation) return kit::ErreurAcquisition;
    kit::Emission emission;
    for (const int c : cases)
        emission.cases.push_back({SortieNommee(c) - 1, PleineEchelle});
    emission.points = e.pointsEmission;
    emission.repetitions = e.repetitionsEmission < 0 ? 0 : std::max(1, e.repetitionsEmission);
    double frequence = 0;
    if (exacte) {
        emission.facteur = cadence->facteur;
        frequence = cadence->frequence;
    } else {
        emission.pas = *interpolation * scanUs * 1e-6;
        frequence = *interpolation;
    }
    emission.systeme = &e.systeme;
    PuitsPcm puits(e.reglages.lecture, e.reglages.configuration, NbSorties(), frequence);
    if (!puits.Demarrer()) return PELAVORINE_INTERFACE_DECONNECTEE;
    const int32_t code = kit::EmettreBloc(puits, emission, tampon);
    if (code == 0)
        puits.Arreter();
    else
        puits.Abandonner();
    return code;
}

// The mean of `lectures` frames of one input, read at the card's usual rate.
double Lire(int entree, int32_t lectures) {
    Etat& e = E();
    if (!EntreeValide(entree)) return 0;
    LibererCapture();
    const auto& f = Frequences();
    const double frequence =
        std::find(f.begin(), f.end(), 44100.0) != f.end() ? 44100.0 : f.front();
    SourcePcm source(e.reglages.capture, e.reglages.configuration, NbEntrees(), frequence);
    if (!source.Demarrer()) return 0;
    const auto voies = static_cast<size_t>(NbEntrees());
    const auto voulues = static_cast<size_t>(std::clamp(lectures, 1, LecturesMax));
    std::vector<double> trames(voulues * voies);
    size_t lues = 0;
    double somme = 0;
    while (lues < voulues) {
        const kit::Resultat r =
            source.Lire(std::span<double>(trames.data(), (voulues - lues) * voies));
        for (size_t t = 0; t < r.trames; ++t)
            somme += trames[t * voies + static_cast<size_t>(entree)];
        lues += r.trames;
        if (r.etat != kit::EtatFlux::Ok && r.trames == 0) break;
    }
    source.Arreter();
    return lues ? somme / static_cast<double>(lues) : 0.0;
}

} // namespace

extern "C" {

TypeSysteme* RenvoyerSysteme(void) {
    return &E().systeme;
}

void FermetureDLL(void) {
    Etat& e = E();
    LibererCapture();
    e.choisi = false;
    kit::MinuterieDeLaBibliotheque().Devalider();
}

int32_t SystemePresent(void) {
    Etat& e = E();
    LibererCapture();
    e.reglages = LireReglages();
    // The listing's question: only a card named in the settings, never ALSA's defaults.
    if (!e.choisi && EstNomParDefaut(e.reglages.capture)) return 0;
    e.capture = carteson::Decrire(e.reglages.capture, true, e.reglages.configuration);
    if (e.capture && !e.choisi && !e.capture->materiel) e.capture.reset();
    e.lecture = e.capture ? carteson::Decrire(e.reglages.lecture, false, e.reglages.configuration)
                          : std::nullopt;
    Decrire();
    return e.capture ? 1 : 0;
}

const char* LireInfos(int32_t type, int32_t index, int32_t sous) {
    switch (type) {
    case PELAVORINE_INFO_NOM_ENTREE: {
        if (!EntreeValide(index)) return Texte("");
        return Texte("EA" + std::to_string(index));
    }
    case PELAVORINE_INFO_NOM_SORTIE: {
        const int sortie = SortieNommee(index);
        return Texte(SortieValide(sortie) ? "SA" + std::to_string(sortie) : std::string());
    }
    case PELAVORINE_INFO_CALIBRE_ENTREE:
    case PELAVORINE_INFO_CALIBRE_SORTIE: {
        const bool existe = type == PELAVORINE_INFO_CALIBRE_ENTREE
                                ? EntreeValide(index)
                                : SortieValide(SortieNommee(index));
        if (!existe) return Texte("");
        if (sous == PELAVORINE_INFO_CHOIX_CALIBRE) return Texte(PELAVORINE_TEXTE_SANS_CHOIX);
        return Texte(sous == 1 ? LibelleCalibre : "");
    }
    case PELAVORINE_INFO_VERSION:
        return Texte("1.0");
    default: // no logic port, no programmable gain
        return Texte("");
    }
}

int32_t OkEtatSysteme(int32_t bit) {
    // Both channels are read at once: one calibre for all.
    return bit == PELAVORINE_ETAT_CALIBRE_COMMUN ? 1 : 0;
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

void LimitesCalibreEA(uint8_t, uint8_t, double* minimum, double* maximum) {
    if (minimum) *minimum = -PleineEchelle;
    if (maximum) *maximum = PleineEchelle;
}
void LimitesCalibreSA(uint8_t, uint8_t, double* minimum, double* maximum) {
    if (minimum) *minimum = -PleineEchelle;
    if (maximum) *maximum = PleineEchelle;
}

void EcrireCalibreEA(uint8_t, uint8_t) {}
void EcrireGain(uint8_t, uint8_t) {}

double LireEA_Reel(uint8_t entree, int32_t lectures) {
    return Lire(entree, lectures);
}
int32_t LireEA_Entier(uint8_t entree, int32_t lectures) {
    return kit::VersCode(Lire(entree, lectures), PleineEchelle);
}

double BinVoltEA(int32_t brut, uint8_t) {
    return kit::VersVolts(brut, PleineEchelle);
}
double BinVoltSA(int32_t brut, uint8_t) {
    return kit::VersVolts(brut, PleineEchelle);
}
int32_t VoltBinEA(double volts, uint8_t) {
    return kit::VersCode(volts, PleineEchelle);
}
int32_t VoltBinSA(double volts, uint8_t) {
    return kit::VersCode(volts, PleineEchelle);
}

// A sound card's outputs pass no steady voltage: nothing to hold.
void EcrireSA_Reel(uint8_t, double) {}

uint8_t LirePort(uint8_t) {
    return 0;
}
void EcrirePort(uint8_t, uint8_t) {}
int32_t LireSensPort(uint8_t) {
    return PELAVORINE_PORT_ABSENT;
}
int32_t ProgrammerSensPort(uint8_t, int32_t) {
    return 0;
}

void ProgrammerDeclenchement(int32_t source, double niveau, int32_t condition) {
    kit::Declenchement& d = E().declenchement;
    const bool front =
        condition == PELAVORINE_CONDITION_MONTANT || condition == PELAVORINE_CONDITION_DESCENDANT;
    d.voie = source >= 0 && source <= PELAVORINE_DERNIERE_ENTREE && front ? source : -1;
    d.niveau = niveau;
    d.montant = condition == PELAVORINE_CONDITION_MONTANT;
}

void ProgrammerSortieVoieEnAcquis(int32_t, int32_t) {}

void PreparerAcquisition(int32_t points, int32_t echantillons, double periode, const int8_t* carte,
                         PelavorineProcedurePoint rappel) {
    Etat& e = E();
    e.points = points;
    e.echantillons = std::max(1, echantillons);
    e.periodeUs = std::isfinite(periode) ? std::max(0.0, periode) : 0.0;
    e.rappel = rappel;
    e.carte.fill(-1);
    if (carte) std::copy(carte, carte + PELAVORINE_NB_CASES, e.carte.begin());
}

int32_t AcquerirTable(int16_t* tampon, int32_t* pointsAcquis) {
    try {
        return Acquerir(tampon, pointsAcquis);
    } catch (...) {
        return kit::ErreurAcquisition;
    }
}

void PreparerEmission(int32_t points, int32_t repetitions, double periode, int32_t, int32_t) {
    Etat& e = E();
    e.pointsEmission = points;
    e.repetitionsEmission = repetitions;
    e.periodeEmissionUs = std::isfinite(periode) ? std::max(0.0, periode) : 0.0;
}

int32_t EmettreSorties(int16_t* tampon) {
    try {
        return Emettre(tampon);
    } catch (...) {
        return kit::ErreurAcquisition;
    }
}

double LireDureeMinimale(int32_t entrees, int32_t sorties, int32_t echantillons) {
    const auto& f = Frequences();
    if ((entrees == 0 && sorties == 0) || f.empty()) return 0.0;
    return 1e6 / f.back() * std::max(1, echantillons);
}

int32_t LireCalibreEA(uint8_t) {
    return 1;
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
int32_t LireBit(uint8_t, uint8_t) {
    return 0;
}
void EcrireBit(uint8_t, uint8_t, int32_t) {}
void Declencher(void) {}

} // extern "C"
