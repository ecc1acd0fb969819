/*
 * Runs an acquisition on the work. Lancer checks that something is in service, builds the channel
 * maps and the set of windows to update, sets up the run, acquires blocks through the interface
 * layer, and finally posts the update requests kept for the end. carteA_ maps each slot to what
 * the library handles during a block; carteB_ maps the outputs emitted after the block.
 * ConstruireAnneau turns carteA_ into the ring order the library follows, and PreparerCases turns
 * that same order into per-column conversion records. Raw samples land in tampon_ and are
 * converted either point by point, from the static RappelPoint through active_, or after each
 * block.
 */
#include "core/acquisition/Acquisition.h"

#include "core/acquisition/EmissionSorties.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace pelavorine {

// The run whose blocks are in progress. RappelPoint is a plain function pointer handed to the
// library, so it has no object of its own and finds the run here.
Acquisition* Acquisition::active_ = nullptr;

namespace {

// Sensor code for which PreparerCases marks inputs 0 to 3 as ratio readings, which ConvertirScan
// computes from two channels.
constexpr int CapteurRapport = 32;
// Only curve windows 1 to 8 are considered when building the set of windows to update.
constexpr int NbFenetresCourbes = 8;
// Beyond this duration of a block (µs), a stop asks the library to end the block itself.
constexpr double DureeBlocLong = 2'000'000.0;
// Above this period (µs) the point callback polls the interruption check.
constexpr double PeriodeSondage = 200.0;

// Slots from output 1's slot up to PELAVORINE_NB_CASES are outputs; the lower slots are input
// numbers.
bool EstSortie(int slot) {
    return slot >= PELAVORINE_CASE_SORTIE(1) && slot < PELAVORINE_NB_CASES;
}
int SortieDeCase(int slot) {
    return slot - PELAVORINE_CASE_SORTIE(0);
}

// Makes sure the variable has its array of points (arrays are created on first write).
void Allouer(TypeId& v) {
    // Writing point 0 makes the variable create its array, so Valeurs().data() then gives a
    // pointer that conversion can write through. A variable with zero capacity is left without an
    // array.
    if (!v.APoints() && v.Capacite() > 0) v.EcrirePoint(0, 0.0);
}

} // namespace

// Text shown for a run's result code. Code 0 gives an empty string, and minimale is used only for
// DureeTropFaible. Any code not listed, including library errors, gets the generic message.
QString MessageErreurAcquisition(int code, double minimale) {
    switch (code) {
    case 0:
        return {};
    case Acquisition::Interrompue:
        return QStringLiteral("ACQUISITION INTERROMPUE.");
    case Acquisition::DureeTropFaible:
        return QStringLiteral("Durée minimale possible de ") + QString::number(minimale) +
               QStringLiteral("µs");
    case Acquisition::RienEnService:
        return QStringLiteral("PAS D'ENTREES ou SORTIES EN SERVICE.");
    case Acquisition::SansCarte:
        return QStringLiteral("PAS DE CARTE D'ACQUISITION EN SERVICE.");
    case Acquisition::TropDePoints:
        return QStringLiteral("TROP DE POINTS A ACQUERIR (Max 32000)\n"
                              "Réduire le nombre de points ou de voies en service");
    case Acquisition::Deconnectee:
        return QStringLiteral("INTERFACE DÉCONNECTÉE : les points acquis sont conservés.");
    default:
        return QStringLiteral("ERREUR LORS DE L'ACQUISITION");
    }
}

Acquisition::Acquisition(Travail& travail, CoucheInterface& couche)
    : travail_(travail), couche_(couche) {
    // -1 marks a slot as not handled. ConstruireCartes refills both maps before each use.
    carteA_.fill(-1);
    carteB_.fill(-1);
}

Acquisition::~Acquisition() {
    // Only a run destroyed from its own hooks can still be the active one.
    if (active_ == this) active_ = nullptr;
}

int Acquisition::Lancer() {
    // A second call while a run is in progress, for example from a hook, returns DejaEnCours at
    // once and changes no state.
    if (enCours_) return DejaEnCours;
    enCours_ = true;
    // Fin restores the three sheet flags that ExecuterFeuille overrides, on every return and on an
    // exception. It also clears dansBloc_ and enCours_ so a later run can start.
    struct Fin {
        Acquisition& a;
        bool silencieux, sansProgression, inhibition;
        ~Fin() {
            EtatFeuille& e = a.travail_.Feuille().etat;
            e.silencieux = silencieux;
            e.sansProgression = sansProgression;
            e.inhibitionIgnoree = inhibition;
            a.dansBloc_ = false;
            a.enCours_ = false;
        }
    };
    const EtatFeuille& e = travail_.Feuille().etat;
    Fin fin{*this, e.silencieux, e.sansProgression, e.inhibitionIgnoree};

    // Per-run counters and results are reset before anything can fail, so a refused run reports
    // zero points and zero blocks.
    erreur_ = 0;
    interrompue_ = false;
    pointsAcquis_ = 0;
    blocsAcquis_ = 0;
    appelsTable_ = 0;
    feuilleExecutee_ = false;
    dureeMinimale_ = 0.0;
    emissionsApres_ = 0;
    codeEmission_ = 0;

    // A refused run shows its message through the host and returns the code before the maps or
    // variables are touched.
    if (const int code = Preparer()) {
        erreur_ = code;
        travail_.hote().Erreur(MessageErreurAcquisition(code));
        return code;
    }
    ConstruireCartes();
    ConstruireJeuFenetres();
    // A step-by-step run returns PasAPas once the maps are built, without acquiring anything; Fin
    // still clears enCours_.
    if (comptes_.PasAPas) return PasAPas; // the desk opens the step-by-step acquisition

    travail_.Moteur().numeroRepetition = 1;
    MiseEnPlace();
    Executer();

    // Bits kept for the end. If the sheet already ran after a block, its end request is dropped so
    // it does not run twice. For example, a permanent run with a sheet asks for Feuille at the
    // end, but a block has already executed it, so only the other bits are posted.
    std::uint16_t bits = demandesFin_;
    if (feuilleExecutee_) bits &= static_cast<std::uint16_t>(~demande::Feuille);
    if (bits) travail_.DemanderMiseAJour(bits);
    // The work is marked modified only when at least one point was acquired; an emission alone
    // does not mark it.
    if (pointsAcquis_ > 0) travail_.modifie = true;
    travail_.hote().EffacerInterruption();
    return erreur_;
}

// Refuses a run when no input or output is in service. Without an acquisition system, only a
// step-by-step run can go on, and only if each in-service step-by-step input is read from the
// keyboard.
int Acquisition::Preparer() {
    comptes_ = regles::CompterVoies(travail_.Variables());
    if (comptes_.entrees == 0 && comptes_.sortiesPendant == 0 && comptes_.sortiesApres == 0)
        return RienEnService;
    if (couche_.SansSysteme()) {
        if (!comptes_.PasAPas) return SansCarte;
        const TableVariables& t = travail_.Variables();
        for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n)
            if (const TypeVoie* v = regles::Entree(t, n); v && regles::EntreeEnService(*v) &&
                                                          v->Etat == TypeVoie::PasAPas &&
                                                          v->Lecture != TypeVoie::LectureClavier)
                return SansCarte;
    }
    return Reussie;
}

// carteA_ holds what the library handles during the block. An input keeps its own number if it is
// in automatic state, or if it is in service and read neither from the keyboard nor as a fixed
// value. An output in emission mode 1 gets its output number. A form-6 output whose source input
// is already acquired gets PELAVORINE_REPETER_ENTREE plus that input's number. carteB_ holds the
// outputs in mode 2.
void Acquisition::ConstruireCartes() {
    carteA_.fill(-1);
    carteB_.fill(-1);
    TableVariables& t = travail_.Variables();
    for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n) {
        const TypeVoie* v = regles::Entree(t, n);
        if (!v || !regles::EntreeEnService(*v)) continue;
        if (v->Etat == TypeVoie::Automatique ||
            (v->Lecture != TypeVoie::LectureClavier && v->Lecture != TypeVoie::LectureFixe))
            carteA_[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(n);
    }
    for (int o = 1; PELAVORINE_CASE_SORTIE(o) < PELAVORINE_NB_CASES; ++o) {
        const TypeSortie* s = regles::Sortie(t, o);
        if (!s || s->Forme == 0) continue;
        const auto slot = static_cast<std::size_t>(PELAVORINE_CASE_SORTIE(o));
        if (s->ModeEmission == 2) carteB_[slot] = static_cast<std::int8_t>(o);
        if (s->ModeEmission != 1) continue;
        carteA_[slot] = static_cast<std::int8_t>(o);
        // Inputs are mapped in the loop above, so the source's entry already tells whether that
        // input is acquired.
        if (s->Forme == 6) {
            const auto* source = dynamic_cast<const TypeVoie*>(t.Variable(s->CaseSource));
            if (source && source->Numero <= PELAVORINE_DERNIERE_ENTREE &&
                carteA_[source->Numero] >= 0)
                carteA_[slot] =
                    static_cast<std::int8_t>(PELAVORINE_REPETER_ENTREE + source->Numero);
        }
    }
}

// Sets jeuFenetres_ to the bits of the existing windows 1 to 8 that show at least one channel of
// carteA_. It also notes whether any of them plots against a calculated abscissa that is not time.
void Acquisition::ConstruireJeuFenetres() {
    const TableFenetres& fenetres = travail_.TableDesFenetres();
    const TableVariables& t = travail_.Variables();
    jeuFenetres_ = 0;
    abscisseCalculee_ = false;
    for (int f = 1; f <= NbFenetresCourbes; ++f) {
        if (!fenetres.Existe(f)) continue;
        bool montre = false;
        for (int slot = 0; slot < PELAVORINE_NB_CASES && !montre; ++slot) {
            if (carteA_[static_cast<std::size_t>(slot)] < 0) continue;
            const TypeId* v =
                EstSortie(slot) ? static_cast<const TypeId*>(regles::Sortie(t, SortieDeCase(slot)))
                                : static_cast<const TypeId*>(regles::Entree(t, slot));
            // The windows a channel is assigned to, whether or not it holds points yet.
            montre = v && (v->Fenetres & TableFenetres::Bit(f));
        }
        if (montre) jeuFenetres_ |= TableFenetres::Bit(f);
    }
    const int courante = fenetres.FenetreCourante();
    // When full screen is possible and several windows qualify, only the current window is kept,
    // provided it is among them. For example, bits for windows 2 and 5 with window 5 current leave
    // only window 5's bit.
    if (bureau.pleinEcranPossible && std::popcount(jeuFenetres_) > 1 &&
        TableFenetres::Valide(courante) && (jeuFenetres_ & TableFenetres::Bit(courante)))
        jeuFenetres_ = TableFenetres::Bit(courante);
    for (int f = 1; f <= NbFenetresCourbes; ++f) {
        if (!(jeuFenetres_ & TableFenetres::Bit(f))) continue;
        // The scales before the run are kept, as before any change that may be undone.
        if (DonneesFenetre* d = travail_.TableDesFenetres().Donnees(f))
            for (EchelleAxe* e : {&d->echelleX, &d->echelleY}) {
                e->nomSauve = e->nom;
                e->minimumSauve = e->minimum;
                e->maximumSauve = e->maximum;
            }
        const TypeId* x = t.Variable(fenetres.CaseAbscisse(f));
        // MiseEnPlace reads this flag and raises the display type to at least 1.
        if (x && (x->Genre & genre::Calculee) && !(x->Genre & genre::Temps))
            abscisseCalculee_ = true;
    }
}

// Decides which updates happen after each block and which happen at the end. typeAffichage_ is 0
// outside permanent mode and the chosen display mode inside it. Outputs emitted after the run, or
// a calculated abscissa, raise it to at least 1.
void Acquisition::MiseEnPlace() {
    const ParametresAcquisition& p = travail_.Parametres();
    const bool permanent = p.permanent != 0;
    ConserverPrecedentes();
    couche_.EnvoyerReglages(travail_.Variables());

    demandesBloc_ = 0;
    demandesFin_ = 0;
    typeAffichage_ = permanent ? p.modeAffichage : 0;
    if (comptes_.sortiesApres > 0) {
        typeAffichage_ = std::max(typeAffichage_, 1);
        demandesBloc_ |= demande::EmissionApres;
    }
    if (abscisseCalculee_) typeAffichage_ = std::max(typeAffichage_, 1);

    bool calculApresBloc = false;
    const FeuilleCalcul& feuille = travail_.Feuille();
    // A non-empty sheet runs at the end with calculation mode 1 or display 2, and after every
    // block otherwise. A permanent run in calculation mode 2 schedules no sheet here.
    if (feuille.FeuilleNonVide() && !(permanent && p.modeCalcul == 2)) {
        if (p.modeCalcul == 1 || typeAffichage_ == 2) {
            demandesFin_ |= demande::Feuille;
        } else {
            demandesBloc_ |= demande::Feuille;
            calculApresBloc = true;
        }
    }

    // possible means curves may be drawn point by point. That holds for display 0, or for display
    // 1 with no sheet after blocks, no measure window open, and a permanent or multi-block run.
    // For example, permanent, display 1, sheet at the end is possible; the same run with the sheet
    // after blocks is not, so each block asks for a redraw.
    bool possible =
        typeAffichage_ == 0 || (typeAffichage_ == 1 && !calculApresBloc &&
                                !bureau.fenetreMesureOuverte && (permanent || p.blocs > 1));
    if (bureau.spectreApres || comptes_.sortiesApres > 0) possible = false;

    if (typeAffichage_ == 2) demandesFin_ |= demande::Redessiner;
    if (typeAffichage_ == 1 && !possible) demandesBloc_ |= demande::Redessiner;
    // A point-by-point run asks for a full redraw at the end only if the desk requires one.
    // Otherwise, display 0 just redraws the curves.
    if (possible && bureau.redessinComplet)
        demandesFin_ |= demande::Redessiner;
    else if (typeAffichage_ == 0)
        demandesFin_ |= demande::RedessinerCourbes;

    // Outputs that emit a calculated variable are regenerated from it.
    const TableVariables& t = travail_.Variables();
    for (int o = 1; PELAVORINE_CASE_SORTIE(o) < PELAVORINE_NB_CASES; ++o) {
        const TypeSortie* s = regles::Sortie(t, o);
        if (!s || s->Forme != 6 || s->ModeEmission == 0) continue;
        const TypeId* source = t.Variable(s->CaseSource);
        // One request regenerates all outputs, so the first such output is enough. The request is
        // made after each block with display 1, and at the end otherwise.
        if (source && (source->Genre & genre::Calculee)) {
            (typeAffichage_ == 1 ? demandesBloc_ : demandesFin_) |= demande::Sorties;
            break;
        }
    }
    if (bureau.spectreApres) {
        // A block lasting more than one second (points × period in µs above 1e6) refreshes the
        // spreadsheet after each block. For example, 1000 points at 2000 µs give 2e6, so the
        // refresh happens per block.
        const bool blocLong = t.NbPoint() * p.periode > 1e6;
        (blocLong ? demandesBloc_ : demandesFin_) |= demande::Tableur;
        // The spectrum follows its signal: at the end, and after each block of a permanent
        // run or of a long block, so that it stays live while the run lasts.
        demandesFin_ |= demande::Fourier;
        if (permanent || blocLong) demandesBloc_ |= demande::Fourier;
    }

    // Point-by-point drawing needs a possible mode, a point hook, and the optional dessinParPoint
    // hook agreeing. The point callback then also checks for interruption, as it does for any
    // period above 200 µs.
    pointParPoint_ = possible && static_cast<bool>(point) && (!dessinParPoint || dessinParPoint());
    sondeEchap_ = pointParPoint_ || p.periode > PeriodeSondage;
    // Conversion and per-block updates run after each block, except with display 2, the sheet at
    // the end, and no outputs emitted after the run.
    dessinApresBloc_ = typeAffichage_ != 2 || calculApresBloc || comptes_.sortiesApres > 0;
    travail_.hote().LigneInfo(TexteEnCours);
}

// When garderPrecedentes is set and the user agrees, each in-service input holding points is
// copied under the name NAME_n and then emptied. The name is cut to 9 characters before the
// suffix.
void Acquisition::ConserverPrecedentes() {
    if (!travail_.Parametres().garderPrecedentes) return;
    TableVariables& t = travail_.Variables();
    std::vector<int> pleines;
    for (int slot = 1; slot <= t.DerniereCase(); ++slot)
        if (const auto* v = dynamic_cast<const TypeVoie*>(t.Variable(slot));
            v && regles::EntreeEnService(*v) && v->NbPoints > 0)
            pleines.push_back(slot);
    if (pleines.empty()) return;
    if (!travail_.hote().Question(QuestionConserver, true)) return;

    // A suffix whose names are all free: an earlier copy is never overwritten.
    auto nom = [&](int slot, int n) {
        return t.Variable(slot)->Nom.left(9) + QLatin1Char('_') + QString::number(n);
    };
    // Tries up to 255 suffixes for one that is free for all the copied names at once. For example,
    // if X_3 exists the counter moves on to 4. A copy whose creation returns 0 is skipped, and
    // that input keeps its points.
    for (int essais = 0; essais < 255; ++essais) {
        const bool libre = std::none_of(pleines.begin(), pleines.end(), [&](int slot) {
            return t.IndexVariable(nom(slot, compteurCopies_)) != 0;
        });
        if (libre) break;
        // % 255 + 1 cycles the counter through 1 to 255: after 255 it goes back to 1.
        compteurCopies_ = compteurCopies_ % 255 + 1;
    }
    for (int slot : pleines) {
        TypeId* v = t.Variable(slot);
        const int copie =
            t.CreerVariable(nom(slot, compteurCopies_), v->Capacite(), genre::Acquise);
        if (copie == 0) continue;
        CopierVariable(t, slot, copie, true, false);
        v->NbPoints = 0;
    }
    // The counter moves past the suffix just used, so the next run starts from a different one.
    compteurCopies_ = compteurCopies_ % 255 + 1;
}

// Caps the point count at the maximum and rebuilds the maps. It then sizes each acquired input to
// the point count, with a linear time abscissa whose step is the period converted from µs to
// seconds. For example, 500 µs gives a step of 0.0005 s starting at 0.
void Acquisition::Executer() {
    TableVariables& t = travail_.Variables();
    const ParametresAcquisition& p = travail_.Parametres();
    if (t.NbPoint() > regles::PointsMaximum) t.ChangerNbPoints(regles::PointsMaximum, true);

    ConstruireCartes();
    const int points = t.NbPoint();
    const TypeId* temps = t.Variable(t.CaseTemps());
    const QString nomTemps = temps ? temps->Nom : QStringLiteral("T");
    for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n) {
        if (carteA_[static_cast<std::size_t>(n)] < 0) continue;
        if (TypeVoie* v = regles::Entree(t, n)) {
            v->FixerCapacite(points);
            v->FixerAbscisseLineaire(nomTemps, p.periode * 1e-6, 0.0);
        }
    }
    const bool aCanaux =
        std::any_of(carteA_.begin(), carteA_.end(), [](std::int8_t c) { return c >= 0; });
    if (aCanaux) {
        // The outputs emitted after the acquisition follow each block.
        AcquerirBlocs();
        demandesFin_ |= demande::RedessinerCourbes;
    } else if (comptes_.sortiesApres > 0) {
        // Nothing to acquire: the run is the emission of those outputs, repeated as the
        // blocks would be.
        EmettreApres(p.permanent ? 0 : std::max<int>(p.blocs, 1));
    }
    // An error is reported once here, with the minimum duration for DureeTropFaible, and forces a
    // full redraw at the end.
    if (erreur_ != 0) {
        travail_.hote().Erreur(MessageErreurAcquisition(erreur_, dureeMinimale_));
        demandesFin_ |= demande::Redessiner;
    } else if (p.permanent && travail_.Feuille().FeuilleNonVide()) {
        demandesFin_ |= demande::Feuille;
    }
    travail_.hote().LigneInfo(QString());
}

void Acquisition::ConstruireAnneau() {
    TableVariables& t = travail_.Variables();
    const TableFenetres& fenetres = travail_.TableDesFenetres();
    auto estAbscisse = [&](int n) {
        const TypeVoie* v = regles::Entree(t, n);
        if (!v) return false;
        for (int f = 1; f <= TableFenetres::NbFenetres; ++f)
            if (fenetres.Existe(f) && t.Variable(fenetres.CaseAbscisse(f)) == v) return true;
        return false;
    };
    // Ring order: outputs emitted directly first, then inputs that are no window's abscissa, then
    // inputs that are, then outputs repeating an input.
    ordre_.clear();
    for (int slot = PELAVORINE_CASE_SORTIE(1); slot < PELAVORINE_NB_CASES; ++slot)
        if (const int c = carteA_[static_cast<std::size_t>(slot)];
            c >= 0 && c < PELAVORINE_REPETER_ENTREE)
            ordre_.push_back(slot);
    for (int pass = 0; pass < 2; ++pass)
        for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n)
            if (carteA_[static_cast<std::size_t>(n)] >= 0 && estAbscisse(n) == (pass == 1))
                ordre_.push_back(n);
    for (int slot = PELAVORINE_CASE_SORTIE(1); slot < PELAVORINE_NB_CASES; ++slot)
        if (carteA_[static_cast<std::size_t>(slot)] >= PELAVORINE_REPETER_ENTREE)
            ordre_.push_back(slot);

    TypeSysteme& sys = couche_.Systeme();
    // Slots outside the ring keep PELAVORINE_HORS_ANNEAU.
    std::fill(std::begin(sys.anneau), std::end(sys.anneau), std::uint8_t{PELAVORINE_HORS_ANNEAU});
    if (ordre_.empty()) return;
    // anneau[0] holds the first slot, and anneau[s+1] holds the slot after s, with the last slot
    // linking back to the first. For example, the order 12, 0, 1 gives anneau[0]=12, anneau[13]=0,
    // anneau[1]=1 and anneau[2]=12.
    sys.anneau[0] = static_cast<std::uint8_t>(ordre_.front());
    for (std::size_t i = 0; i < ordre_.size(); ++i)
        sys.anneau[ordre_[i] + 1] = static_cast<std::uint8_t>(ordre_[(i + 1) % ordre_.size()]);
}

// Builds one Case per ring column, in ring order, so column k of every scan in tampon_ belongs to
// cases_[k]. Inputs get their array, calibre, scale and offset. Outputs that repeat an input get
// their array and recul, the number of columns back to that input within the same scan.
void Acquisition::PreparerCases(int points) {
    TableVariables& t = travail_.Variables();
    cases_.assign(ordre_.size(), Case{});
    for (std::size_t k = 0; k < ordre_.size(); ++k) {
        Case& c = cases_[k];
        c.slot = ordre_[k];
        const int carte = carteA_[static_cast<std::size_t>(c.slot)];
        if (!EstSortie(c.slot)) {
            c.entree = regles::Entree(t, c.slot);
            if (!c.entree) continue;
            if (c.entree->Capacite() < points) c.entree->FixerCapacite(points);
            Allouer(*c.entree);
            c.valeurs = c.entree->Valeurs().data();
            c.calibre = c.entree->Calibre;
            c.echelle = c.entree->Echelle;
            c.decalage = c.entree->DecalageCapteur;
            c.rapport = c.entree->Capteur == CapteurRapport && c.entree->Numero <= 3;
            continue;
        }
        c.sortie = regles::Sortie(t, SortieDeCase(c.slot));
        if (!c.sortie) continue;
        c.calibre = c.sortie->Calibre;
        if (carte >= PELAVORINE_REPETER_ENTREE) {
            const int n = carte - PELAVORINE_REPETER_ENTREE;
            const auto it = std::find(ordre_.begin(), ordre_.end(), n);
            // For example, input 2 at column 1 and its repeating output at column 3 give recul 2.
            // recul is positive because repeating outputs come last in the ring.
            c.recul = static_cast<int>(k) - static_cast<int>(it - ordre_.begin());
            if (c.sortie->Capacite() < points) c.sortie->FixerCapacite(points);
            Allouer(*c.sortie);
            c.valeurs = c.sortie->Valeurs().data();
        }
    }
}

// Converts scan number scan, counted from 1. Element 0 of tampon_ holds the width, so scan s
// starts at 1 + (s-1) × width. Inputs become volts times scale plus offset. Ratio inputs instead
// divide channel Numero+4's reading by channel Numero's, giving 0 when that base reads 0.
// Repeating outputs take the raw sample recul columns back, converted with their own calibre.
void Acquisition::ConvertirScan(int scan) {
    const auto& e = couche_.Entrees();
    const std::size_t largeur = cases_.size();
    const std::int16_t* s = tampon_.data() + 1 + static_cast<std::size_t>(scan - 1) * largeur;
    for (std::size_t k = 0; k < largeur; ++k) {
        const Case& c = cases_[k];
        if (!c.valeurs) continue;
        if (c.entree) {
            if (c.rapport) {
                const double base = e.LireEA_Reel(c.entree->Numero, 4);
                c.valeurs[scan] =
                    base != 0.0
                        ? e.LireEA_Reel(static_cast<std::uint8_t>(c.entree->Numero + 4), 4) * 5 *
                              0.001 / base * c.echelle
                        : 0.0;
            } else {
                c.valeurs[scan] = e.BinVoltEA(s[k], c.calibre) * c.echelle + c.decalage;
            }
        } else if (c.recul > 0) {
            c.valeurs[scan] = e.BinVoltSA(s[static_cast<std::ptrdiff_t>(k) - c.recul], c.calibre);
        }
    }
}

void Acquisition::ConvertirTampon(int premier, int dernier) {
    for (int scan = premier; scan <= dernier; ++scan)
        ConvertirScan(scan);
}

// Gives each acquired variable the block's point count, capped at its capacity, flags it as
// acquired and recomputes its statistics. Outputs that are emitted without repeating an input are
// skipped.
void Acquisition::TerminerBloc(int points) {
    for (const Case& c : cases_) {
        TypeId* v = c.entree ? static_cast<TypeId*>(c.entree)
                             : (c.recul > 0 ? static_cast<TypeId*>(c.sortie) : nullptr);
        if (!v) continue;
        v->NbPoints = std::min(points, v->Capacite());
        v->Genre |= genre::Acquise;
        v->CalculerStatistiques();
    }
}

// Runs the whole sheet silently with no progress display, ignoring inhibition when the sheet is
// inhibited. Lancer's Fin restores those three flags when the run ends.
void Acquisition::ExecuterFeuille() {
    FeuilleCalcul& f = travail_.Feuille();
    f.etat.silencieux = true;
    f.etat.sansProgression = true;
    f.etat.inhibitionIgnoree = f.FeuilleInhibee();
    f.ExecuterFeuille(0);
    feuilleExecutee_ = true;
}

// Sets the stop flag that the library and the block loop read. For a long block it also sets the
// flag asking the library to end the block itself.
bool Acquisition::Arreter() {
    TypeSysteme& sys = couche_.Systeme();
    sys.arret = 1;
    if (sys.blocLong) sys.drapeaux |= PELAVORINE_ARRET_BLOC_LONG;
    return true;
}

void Acquisition::AcquerirBlocs() {
    TypeSysteme& sys = couche_.Systeme();
    const auto& e = couche_.Entrees();
    const ParametresAcquisition& p = travail_.Parametres();
    TableVariables& t = travail_.Variables();
    sys.arret = 0;
    sys.drapeaux &= static_cast<std::uint16_t>(~PELAVORINE_ARRET_BLOC_LONG);
    ConstruireAnneau();
    dureeMinimale_ = couche_.DureeMinimale(comptes_.entrees, comptes_.sortiesPendant,
                                           std::max<int>(p.echantillons, 1));
    // A period below the minimum the interface reports for these channel counts refuses the run
    // before any buffer is built.
    if (p.periode < dureeMinimale_) {
        erreur_ = DureeTropFaible;
        return;
    }

    const int points = std::min(t.NbPoint(), regles::PointsMaximum);
    pointsDemandes_ = points;
    const std::size_t largeur = ordre_.size();
    PreparerCases(points);
    // The buffer is one width header followed by one scan of width samples per point. For example,
    // 3 columns and 1000 points give 3001 int16 values.
    tampon_.assign(largeur * static_cast<std::size_t>(points + 1), 0);
    tampon_[0] = static_cast<std::int16_t>(largeur);
    e.ProgrammerSortieVoieEnAcquis(0, 0);
    for (std::size_t k = 0; k < largeur; ++k) {
        const Case& c = cases_[k];
        if (c.recul > 0)
            e.ProgrammerSortieVoieEnAcquis(c.slot, carteA_[static_cast<std::size_t>(c.slot)] -
                                                       PELAVORINE_REPETER_ENTREE);
    }
    // Output columns are filled before the blocks run. A directly emitted output gets its value
    // for point s as a binary code clamped to the int16 range. A repeating output gets -2 × recul
    // instead of a value.
    for (int s = 1; s <= points; ++s) {
        std::int16_t* scan = tampon_.data() + 1 + static_cast<std::size_t>(s - 1) * largeur;
        for (std::size_t k = 0; k < largeur; ++k) {
            const Case& c = cases_[k];
            if (!c.sortie) continue;
            scan[k] = c.recul > 0
                          ? static_cast<std::int16_t>(-2 * c.recul)
                          : static_cast<std::int16_t>(std::clamp(
                                e.VoltBinSA(c.sortie->LirePoint(s), c.calibre), -32768, 32767));
        }
    }
    sys.tampon = tampon_.data();
    // A block longer than 2 s (period × points in µs) counts as long. For example, 4000 points at
    // 1000 µs give 4e6; Arreter then asks the library to end such a block.
    sys.blocLong = p.periode * points > DureeBlocLong ? 1 : 0;

    e.ProgrammerEtatSysteme(PELAVORINE_ELEMENT_TRACE_PAR_POINT,
                            p.permanent && pointParPoint_ ? 1 : 0);
    // A negative source means no trigger. An input number triggers on a level, and a higher source
    // triggers on bits.
    if (p.sourceDeclenchement < 0)
        e.ProgrammerDeclenchement(PELAVORINE_SOURCE_AUCUNE, 0.0, PELAVORINE_CONDITION_MONTANT);
    else if (p.sourceDeclenchement <= PELAVORINE_DERNIERE_ENTREE)
        e.ProgrammerDeclenchement(p.sourceDeclenchement, p.niveauDeclenchement,
                                  static_cast<int>(p.condition));
    else
        e.ProgrammerDeclenchement(p.sourceDeclenchement, p.bitsDeclenchement,
                                  static_cast<int>(p.condition));
    // The point callback finds this run through active_ while the blocks run, and whatever
    // way they end (a library error, Escape, an exception from a hook) the pointer is given
    // back as it was.
    struct Actif {
        Acquisition* precedent;
        explicit Actif(Acquisition* a) : precedent(std::exchange(active_, a)) {}
        ~Actif() { active_ = precedent; }
        Actif(const Actif&) = delete;
        Actif& operator=(const Actif&) = delete;
    } actif(this);
    e.PreparerAcquisition(points, std::max<int>(p.echantillons, 1), p.periode, carteA_.data(),
                          &Acquisition::RappelPoint);
    travail_.hote().EffacerInterruption();

    const bool permanent = p.permanent != 0;
    const int blocs = std::max<int>(p.blocs, 1);
    int compteur = 1;
    std::int32_t acquis = 0;
    // Permanent runs loop until a stop; other runs do blocs blocks. compteur cycles 1 to 999 and
    // then 0, and the progress hook sees it modulo 10.
    for (int index = 1; (permanent || index <= blocs) && !sys.arret;) {
        travail_.Parametres().compteurBlocs = static_cast<std::int16_t>(compteur);
        dansBloc_ = true;
        if (progression) progression(compteur % 10);
        // With transient inhibition, the table is acquired three times and only the last result is
        // kept. An error or a stop ends the repeats.
        const int appels = p.inhiberTransitoires ? 3 : 1;
        for (int i = 0; i < appels && largeur > 0; ++i) {
            convertis_ = 0;
            acquis = 0;
            erreur_ = e.AcquerirTable(tampon_.data(), &acquis);
            ++appelsTable_;
            if (erreur_ != 0 || sys.arret) break;
        }
        dansBloc_ = false;
        ++blocsAcquis_;
        // acquis is clamped to the range 0 to points, so an out-of-range count from the library
        // cannot index past the buffer.
        const int pointsBloc = std::clamp<int>(acquis, 0, points);
        if (pointsBloc > 0) pointsAcquis_ = pointsBloc;
        if (dessinApresBloc_ && !sys.arret && erreur_ == 0) {
            if (avantRafraichissement) avantRafraichissement();
            // Only scans the point callback has not yet converted are converted here. For example,
            // if 400 of 1000 were converted live, scans 401 to 1000 are converted now.
            if (convertis_ < pointsBloc) ConvertirTampon(convertis_ + 1, pointsBloc);
            convertis_ = std::max(convertis_, pointsBloc);
            TerminerBloc(pointsBloc);
            if (demandesBloc_ & demande::Feuille) ExecuterFeuille();
            if (demandesBloc_ & demande::EmissionApres) {
                EmettreApres(1);
                travail_.hote().LigneInfo(TexteEnCours);
            }
            // The sheet and the emission are done here; the rest is the desk's.
            constexpr auto faites =
                static_cast<std::uint16_t>(demande::Feuille | demande::EmissionApres);
            // Remaining bits, such as redraws, the spreadsheet or the spectrum, are posted to the
            // work for the desk.
            if (const auto autres = static_cast<std::uint16_t>(demandesBloc_ & ~faites))
                travail_.DemanderMiseAJour(autres);
            if (apresRafraichissement) apresRafraichissement();
        }
        if (travail_.hote().Interrompu()) Arreter();
        // A library error ends the run: repeating the block would repeat the error.
        if (erreur_ != 0) break;
        if (!permanent) ++index;
        compteur = (compteur + 1) % 1000;
        if (comptes_.sortiesApres > 0) ConstruireAnneau();
    }

    // After the loop the last block's count is kept. A short count triggers the optional beep
    // before its points are converted and counted.
    if (acquis > 0) {
        if (acquis < points && bip) bip();
        pointsAcquis_ = std::min<int>(acquis, points);
        if (convertis_ < pointsAcquis_) ConvertirTampon(convertis_ + 1, pointsAcquis_);
        TerminerBloc(pointsAcquis_);
    }
    // Outputs set to go to zero after a stop are written 0 even after an error or an interruption.
    CouperSorties();
    interrompue_ = sys.arret != 0;
    sys.tampon = nullptr;
}

// Emits the outputs of carteB_, repetitions times (0 in permanent mode), with the period rounded
// to whole µs. The minimum duration it is checked against counts the post-run outputs as emitting
// too.
void Acquisition::EmettreApres(int repetitions) {
    // A period refused once is refused for every block: the message is shown once.
    if (codeEmission_ == emission::TropCourte) return;
    const double minimale =
        couche_.DureeMinimale(comptes_.entrees, comptes_.sortiesPendant + comptes_.sortiesApres, 1);
    dansBloc_ = true;
    codeEmission_ = emission::EmettreCarte(travail_, carteB_, repetitions,
                                           std::round(travail_.Parametres().periode), minimale);
    dansBloc_ = false;
    // Neither "nothing emitted" nor a refused period counts as an emission or sets a run error.
    // TropCourte stays in codeEmission_, so later blocks of this run return at once.
    if (codeEmission_ == emission::RienEmis || codeEmission_ == emission::TropCourte) return;
    ++emissionsApres_;
    // Stopped, the emission ends the run as a stopped block does; a failure is the run's.
    if (codeEmission_ == Interrompue) {
        Arreter();
        interrompue_ = true;
    } else if (codeEmission_ != 0 && erreur_ == 0) {
        erreur_ = codeEmission_;
    }
}

// Needs the interface's write function; without one, no output is reset.
void Acquisition::CouperSorties() {
    const auto ecrire = couche_.Entrees().EcrireSA_Reel;
    if (!ecrire) return;
    const TableVariables& t = travail_.Variables();
    for (int o = 1; PELAVORINE_CASE_SORTIE(o) < PELAVORINE_NB_CASES; ++o)
        if (const TypeSortie* s = regles::Sortie(t, o);
            s && s->Forme != 0 && s->ModeEmission != 0 && s->ValeurApresArret == 1)
            ecrire(static_cast<std::uint8_t>(o), 0.0);
}

// Called by the library through RappelPoint with the point just acquired. In point-by-point mode
// it converts that scan, sets each input's count to p so hooks see the points so far, and calls
// point. A p outside 1 to pointsDemandes_ only leads to the interruption check.
void Acquisition::SurPoint(int p) {
    if (pointParPoint_ && p >= 1 && p <= pointsDemandes_) {
        ConvertirScan(p);
        convertis_ = p;
        for (const Case& c : cases_)
            if (c.entree) c.entree->NbPoints = p;
        point(p);
    }
    if (sondeEchap_ && travail_.hote().Interrompu()) Arreter();
}

void Acquisition::RappelPoint(std::int32_t p) {
    // Points reported while no run is active are ignored.
    if (active_) active_->SurPoint(p);
}

} // namespace pelavorine
