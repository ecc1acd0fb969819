// The sensors of a phone running the phyphox app, read through its remote-access web
// interface at the address of the "Adresse" key of the settings group [PHYPHOX]
// (http://host:port). The buffers of the experiment loaded on the phone become the inputs
// (time buffers excepted, eight at most); a block clears and starts the experiment, polls the
// new samples, resamples them onto the requested period and stops the experiment.
//
// Codes of AcquerirTable besides the shared ones: PELAVORINE_INTERFACE_DECONNECTEE when the
// phone stops answering (the points already acquired stay), kit::ErreurAcquisition (6) when
// another experiment was loaded on the phone since the interface was selected: the inputs no
// longer mean what the program was told, every block fails until the interface is selected
// again.

#include "Experience.h"
#include "Export.h"
#include "Http.h"
#include "SourceTelephone.h"
#include "Telephone.h"

#include "kit/Anneau.h"
#include "kit/Boucle.h"
#include "kit/Codes.h"
#include "kit/Reglages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace pelavorine;
using namespace pelavorine::phyphox;

constexpr int NbEntreesMax = static_cast<int>(MaxVoies);
// The values are the phone's own units (m/s², µT, hPa…): calibres by powers of ten.
constexpr int NbCalibres = 5;
constexpr std::array<double, NbCalibres> PleineEchelle{10000.0, 1000.0, 100.0, 10.0, 1.0};
constexpr std::array<const char*, NbCalibres> LibellesCalibres{"+/-10000", "+/-1000", "+/-100",
                                                               "+/-10", "+/-1"};
constexpr uint8_t CalibreParDefaut = 3; // ±100: an accelerometer's range
// Presence and requests: the whole exchange with the phone within this time.
constexpr auto DelaiPresence = std::chrono::milliseconds(800);
constexpr auto DelaiRequete = std::chrono::milliseconds(2000);
constexpr int MaxScans = 32000;
// The phone's sensors give a few hundred samples per second at most; resampling finer than a
// millisecond only invents points.
constexpr double DureeMinimaleUs = 1000.0;
// A reading of one point with no period asks for samples this far apart.
constexpr double PeriodeLectureUs = 10000.0;

struct Etat {
    TypeSysteme systeme{};
    std::optional<Adresse> adresse;
    std::optional<Experience> experience;
    std::array<uint8_t, NbEntreesMax> calibreEA{};
    kit::Declenchement declenchement; // voie = input number, -1 none
    int32_t points = 0;
    int32_t echantillons = 1;
    double periodeUs = 0;
    PelavorineProcedurePoint rappel = nullptr;
    int32_t tempo = 0;
    bool choisi = false;
    std::string texte;
};

Etat& E() {
    static Etat etat = [] {
        Etat e;
        e.calibreEA.fill(CalibreParDefaut);
        return e;
    }();
    return etat;
}

// Windows-1252 for the program: Latin-1 characters pass, the others become '?'.
std::string VersCp1252(const std::string& utf8) {
    std::string s;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            s += static_cast<char>(c);
            ++i;
            continue;
        }
        const int suite = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t u = c & (0x3F >> suite);
        size_t j = 1;
        for (; j <= static_cast<size_t>(suite) && i + j < utf8.size(); ++j)
            u = (u << 6) | (static_cast<unsigned char>(utf8[i + j]) & 0x3F);
        i += j;
        s += suite > 0 && u >= 0xA0 && u <= 0xFF ? static_cast<char>(u) : '?';
    }
    return s;
}

void Descripteur(TypeSysteme& s, const std::optional<Experience>& x) {
    s = TypeSysteme{};
    const char nom[] = "PHYPHOX";
    s.longueurNom = sizeof nom - 1;
    std::copy(nom, nom + s.longueurNom, s.nom);
    // The experiment's title once known, shortened to the field.
    const std::string texte = x && !x->titre.empty() ? VersCp1252(x->titre) : "T\xE9l\xE9phone";
    s.longueurTexte = static_cast<uint8_t>(std::min(texte.size(), sizeof s.texte));
    std::copy(texte.begin(), texte.begin() + s.longueurTexte, s.texte);
    s.premiereEntree = 0;
    s.derniereEntree =
        static_cast<uint8_t>(x && !x->voies.empty() ? x->voies.size() - 1 : NbEntreesMax - 1);
    s.premiereSortie = 1;
    s.derniereSortie = 0; // no output
    s.nbPorts = 0;
    std::fill(std::begin(s.anneau), std::end(s.anneau), PELAVORINE_HORS_ANNEAU);
}

bool EntreeValide(int entree) {
    const auto& x = E().experience;
    return entree >= 0 && entree < (x ? static_cast<int>(x->voies.size()) : NbEntreesMax);
}

double Echelle(uint8_t calibre) {
    return calibre >= 1 && calibre <= NbCalibres ? PleineEchelle[calibre - 1]
                                                 : PleineEchelle[CalibreParDefaut - 1];
}

const char* Texte(std::string texte) {
    E().texte = std::move(texte);
    return E().texte.c_str();
}

const char* TexteNumero(const char* prefixe, int numero) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "%s%d", prefixe, numero);
    return Texte(texte);
}

std::optional<Telephone> TelephoneConfigure(std::chrono::milliseconds delai) {
    if (!E().adresse) return std::nullopt;
    return Telephone(*E().adresse, delai);
}

int32_t Acquerir(int16_t* tampon, int32_t* pointsAcquis) {
    Etat& e = E();
    if (pointsAcquis) *pointsAcquis = 0;
    if (!tampon || !pointsAcquis || !e.experience) return kit::ErreurAcquisition;
    const auto cases = kit::CasesAnneau(e.systeme, EntreeValide);
    if (cases.empty() || tampon[0] != static_cast<int16_t>(cases.size()))
        return kit::ErreurAcquisition;
    // A reading of one point with n samples and no point callback brings the n scans back.
    const bool lecture = e.points == 1 && e.echantillons > 1 && !e.rappel;
    const int32_t scans = lecture ? e.echantillons : e.points;
    if (scans > MaxScans) return PELAVORINE_TROP_DE_POINTS;
    if (scans <= 0) return 0;
    if (kit::ArretDemande(e.systeme)) return PELAVORINE_ACQUISITION_INTERROMPUE;
    const double periodeUs = e.periodeUs > 0 ? e.periodeUs : PeriodeLectureUs;

    const auto telephone = TelephoneConfigure(DelaiRequete);
    if (!telephone) return kit::ErreurAcquisition;
    // The experiment must still be the one whose buffers the inputs are.
    const auto config = telephone->Demander("/config");
    if (!config) return PELAVORINE_INTERFACE_DECONNECTEE;
    const auto actuelle = LireExperience(*config);
    if (!actuelle || actuelle->crc != e.experience->crc) return kit::ErreurAcquisition;

    // The source reads the scanned inputs, and the trigger's input when it is not scanned.
    std::vector<int> entrees;
    for (const int c : cases)
        if (std::find(entrees.begin(), entrees.end(), c) == entrees.end()) entrees.push_back(c);
    const int source = e.declenchement.voie;
    if (EntreeValide(source) && std::find(entrees.begin(), entrees.end(), source) == entrees.end())
        entrees.push_back(source);
    std::vector<Voie> voies;
    for (const int n : entrees)
        voies.push_back(e.experience->voies[static_cast<size_t>(n)]);

    kit::Bloc bloc;
    for (const int c : cases) {
        const auto k = std::find(entrees.begin(), entrees.end(), c) - entrees.begin();
        bloc.cases.push_back({static_cast<int>(k), Echelle(e.calibreEA[static_cast<size_t>(c)])});
    }
    bloc.points = scans;
    if (EntreeValide(source)) {
        bloc.declenchement = e.declenchement;
        bloc.declenchement.voie =
            static_cast<int>(std::find(entrees.begin(), entrees.end(), source) - entrees.begin());
    }
    bloc.rappel = e.rappel;
    bloc.systeme = &e.systeme;

    SourceTelephone telephoneSource(*telephone, std::move(voies), periodeUs);
    if (!telephoneSource.Demarrer()) return PELAVORINE_INTERFACE_DECONNECTEE;
    const int32_t code = kit::AcquerirBloc(telephoneSource, bloc, tampon, pointsAcquis);
    // A phone already gone is not asked again.
    if (code != PELAVORINE_INTERFACE_DECONNECTEE) telephoneSource.Arreter();
    return code;
}

// The last value of an input as the phone holds it now.
double DerniereValeur(int entree) {
    Etat& e = E();
    if (!EntreeValide(entree) || !e.experience) return 0;
    const auto telephone = TelephoneConfigure(DelaiRequete);
    if (!telephone) return 0;
    const Voie& v = e.experience->voies[static_cast<size_t>(entree)];
    const auto r = telephone->Demander("/get?" + EncoderNom(v.nom) + "=full");
    const Json* tampons = r ? r->membre("buffer") : nullptr;
    const Json* b = tampons ? tampons->membre(v.nom) : nullptr;
    const Json* valeurs = b ? b->membre("buffer") : nullptr;
    if (!valeurs) return 0;
    for (auto it = valeurs->elements().rbegin(); it != valeurs->elements().rend(); ++it)
        if (std::isfinite(it->nombre())) return it->nombre();
    return 0;
}

} // namespace

extern "C" {

TypeSysteme* RenvoyerSysteme(void) {
    Etat& e = E();
    if (e.systeme.longueurNom == 0) Descripteur(e.systeme, e.experience);
    return &e.systeme;
}

void FermetureDLL(void) {
    E().choisi = false;
}

int32_t SystemePresent(void) {
    // Asked when the interface is chosen: the address and the experiment are read afresh.
    Etat& e = E();
    e.experience.reset();
    e.adresse.reset();
    if (const auto texte = kit::LireReglage("PHYPHOX", "Adresse")) e.adresse = LireAdresse(*texte);
    // A phone is never this computer: an address on it serves recorded answers, used only once
    // the interface is chosen.
    if (e.adresse && !e.choisi && EstBoucleLocale(*e.adresse)) e.adresse.reset();
    if (const auto telephone = TelephoneConfigure(DelaiPresence))
        if (const auto config = telephone->Demander("/config"))
            if (auto x = LireExperience(*config); x && !x->voies.empty())
                e.experience = std::move(x);
    std::array<uint8_t, PELAVORINE_TAILLE_ANNEAU> anneau{};
    std::copy(std::begin(e.systeme.anneau), std::end(e.systeme.anneau), anneau.begin());
    const uint16_t drapeaux = e.systeme.drapeaux;
    int16_t* tampon = e.systeme.tampon;
    Descripteur(e.systeme, e.experience);
    // What the program set in the descriptor stays.
    std::copy(anneau.begin(), anneau.end(), e.systeme.anneau);
    e.systeme.drapeaux = drapeaux;
    e.systeme.tampon = tampon;
    return e.experience ? 1 : 0;
}

const char* LireInfos(int32_t type, int32_t index, int32_t sous) {
    switch (type) {
    case PELAVORINE_INFO_NOM_ENTREE:
        if (!EntreeValide(index)) return Texte("");
        if (const auto& x = E().experience)
            return Texte(VersCp1252(x->voies[static_cast<size_t>(index)].nom));
        return TexteNumero("EA", index);
    case PELAVORINE_INFO_CALIBRE_ENTREE:
        if (!EntreeValide(index) || sous < 1 || sous > NbCalibres) return Texte("");
        return Texte(LibellesCalibres[static_cast<size_t>(sous - 1)]);
    case PELAVORINE_INFO_VERSION:
        return Texte("1.0");
    default: // no output, no port, no gain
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

void LimitesCalibreEA(uint8_t, uint8_t calibre, double* minimum, double* maximum) {
    if (minimum) *minimum = -Echelle(calibre);
    if (maximum) *maximum = Echelle(calibre);
}

void LimitesCalibreSA(uint8_t, uint8_t, double* minimum, double* maximum) {
    if (minimum) *minimum = 0;
    if (maximum) *maximum = 0;
}

void EcrireCalibreEA(uint8_t entree, uint8_t calibre) {
    if (entree < NbEntreesMax && calibre >= 1 && calibre <= NbCalibres)
        E().calibreEA[entree] = calibre;
}

void EcrireGain(uint8_t, uint8_t) {}

int32_t LireEA_Entier(uint8_t entree, int32_t) {
    const uint8_t calibre = entree < NbEntreesMax ? E().calibreEA[entree] : CalibreParDefaut;
    return kit::VersCode(DerniereValeur(entree), Echelle(calibre));
}

double LireEA_Reel(uint8_t entree, int32_t lectures) {
    const uint8_t calibre = entree < NbEntreesMax ? E().calibreEA[entree] : CalibreParDefaut;
    return kit::VersVolts(LireEA_Entier(entree, lectures), Echelle(calibre));
}

double BinVoltEA(int32_t brut, uint8_t calibre) {
    return kit::VersVolts(brut, Echelle(calibre));
}
double BinVoltSA(int32_t, uint8_t) {
    return 0;
}
int32_t VoltBinEA(double volts, uint8_t calibre) {
    return kit::VersCode(volts, Echelle(calibre));
}
int32_t VoltBinSA(double, uint8_t) {
    return 0;
}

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

void ProgrammerTimer(int32_t, int32_t) {}
void ValiderTimer(void) {}
void DevaliderTimer(void) {}
int32_t LireTimer(void) {
    return 0;
}

void ProgrammerDeclenchement(int32_t source, double niveau, int32_t condition) {
    // Only the inputs can trigger: the phone has no port and no synchronisation line.
    const bool entree = source >= 0 && source < NbEntreesMax;
    E().declenchement = {entree ? source : -1, niveau,
                         condition != PELAVORINE_CONDITION_DESCENDANT};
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
    return 0;
}

double LireDureeMinimale(int32_t entrees, int32_t, int32_t) {
    return entrees == 0 ? 0.0 : DureeMinimaleUs;
}

int32_t LireCalibreEA(uint8_t entree) {
    return entree < NbEntreesMax ? E().calibreEA[entree] : CalibreParDefaut;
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
