/*
 * Tests sending signals to the analogue outputs: one variable alone on one output, outputs played
 * after each acquired block or on their own, and a period too short for them. It also tests the
 * emission dialog's rules (`ModeleEmission`) and the logic-port stepping and sequences
 * (`PilotageSortiesLogiques`). The fixture loads the simulated library and swaps in two recording
 * wrappers for its emission entry points. These store each call's arguments, the scan ring and the
 * word buffer in `gEmission`, then forward to the real entry points kept in `gSimulation`, so the
 * simulation still drives its outputs. On the simulation EA6 and EA7 read SA1 and SA2 back, which
 * shows the level an emission left.
 */
#include "core/acquisition/EmissionSorties.h"
#include "SimulationChargee.h"
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/ModeleEmission.h"
#include "core/acquisition/PilotageSortiesLogiques.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/acquisition/SortiesLogiques.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <vector>

using namespace pelavorine;

namespace {

// One raw step of the ±10 V calibre with 16-bit codes.
constexpr double Quantum = 20.0 / 65536.0;

// What the emission asked of the library, recorded on the way to the simulated interface.
struct Enregistrement {
    // Counts `PreparerEmission` calls; the next three fields hold the last call's arguments.
    int preparations = 0;
    int points = 0;
    int repetitions = 0;
    double periode = 0;
    // The words passed to `EmettreSorties`: the output count, then points × outputs codes, e.g. 51
    // words for 50 points on one output.
    std::vector<std::int16_t> tampon;
    std::vector<int> anneau; // slots in scan order
};
// Globals because the entry points are plain function pointers with no context; tests reset
// `gEmission` before each case.
Enregistrement gEmission;
PointsEntree gSimulation;

// Records, then forwards all five arguments; `a` and `b` are passed on unrecorded.
void PreparerEmission(std::int32_t points, std::int32_t repetitions, double periode, std::int32_t a,
                      std::int32_t b) {
    ++gEmission.preparations;
    gEmission.points = points;
    gEmission.repetitions = repetitions;
    gEmission.periode = periode;
    gSimulation.PreparerEmission(points, repetitions, periode, a, b);
}

std::int32_t EmettreSorties(std::int16_t* tampon) {
    const TypeSysteme* sys = gSimulation.RenvoyerSysteme();
    gEmission.anneau.clear();
    // Follows the ring from `anneau[0]`, the slot after `c` being `anneau[c + 1]`. The walk ends
    // at `PELAVORINE_HORS_ANNEAU`, on coming back to the first slot, or at 12 entries, so a ring
    // that never closes cannot loop forever.
    for (int c = sys->anneau[0]; c != PELAVORINE_HORS_ANNEAU && gEmission.anneau.size() < 12;) {
        gEmission.anneau.push_back(c);
        c = sys->anneau[c + 1];
        if (c == gEmission.anneau.front()) break;
    }
    // Word 0 is the number of outputs; a negative count is taken as 0, copying the count word
    // alone.
    const std::size_t mots = 1 + static_cast<std::size_t>(gEmission.points) *
                                     static_cast<std::size_t>(std::max<int>(tampon[0], 0));
    gEmission.tampon.assign(tampon, tampon + mots);
    // Forwarded after recording so the simulated outputs really take the emitted levels.
    return gSimulation.EmettreSorties(tampon);
}

// A work over the simulated interface whose emission calls are recorded. The library is kept
// loaded here, so the entry points stay valid while the layer uses them as given ones.
class EmissionSortiesTest : public ::testing::Test {
protected:
    HoteScripte hote;
    std::unique_ptr<Travail> travail;
    CoucheInterface* couche = nullptr;

    void SetUp() override {
        // A fresh work per test, held by pointer so the layer reference taken next stays tied to
        // it.
        travail = std::make_unique<Travail>(hote);
        couche = &travail->Interface();
        ChargerSimulation(*couche, gSimulation);
        PointsEntree e = gSimulation;
        e.PreparerEmission = PreparerEmission;
        e.EmettreSorties = EmettreSorties;
        Utiliser(e, QStringLiteral("SIMULATION"));
        // Cleared after `Utiliser`, so the recordings and messages start empty for the test body.
        gEmission = {};
        hote.Vider();
    }

    // Every work starts at a 100 µs period with 200 points per block unless a test changes them.
    void Utiliser(const PointsEntree& e, const QString& souche) {
        ASSERT_TRUE(couche->Utiliser(e, souche));
        travail->FixerVoies(couche->Description());
        travail->PreparerNouveauTravail();
        regles::AppliquerPeriode(*travail, 100.0);
        regles::AppliquerNbPoints(*travail, 200);
    }

    TableVariables& Table() { return travail->Variables(); }
    TypeVoie& Entree(int n) { return *regles::Entree(Table(), n); }
    TypeSortie& Sortie(int n) { return *regles::Sortie(Table(), n); }
    // Deactivates every input of the interface, then makes only the listed ones automatic.
    void SeulementEntrees(std::initializer_list<int> actives) {
        for (int n = couche->PremiereEntree(); n <= couche->DerniereEntree(); ++n)
            Entree(n).Etat = TypeVoie::Inactif;
        for (int n : actives)
            Entree(n).Etat = TypeVoie::Automatique;
    }
    // Reads an input straight from the simulation on calibre 1, bypassing the layer.
    double Volts(int entree) {
        return gSimulation.LireEA_Reel(static_cast<std::uint8_t>(entree), 1);
    }
    // A table of n points, value(i) at point i.
    int Variable(const QString& nom, int n, double (*valeur)(int)) {
        const int slot = Table().CreerVariable(nom, n, genre::Calculee);
        TypeId* v = Table().Variable(slot);
        for (int i = 1; i <= n; ++i)
            v->EcrirePoint(i, valeur(i));
        v->NbPoints = n;
        return slot;
    }
    // The output's own signal: point i is i / 100 V.
    void SignalRampe(TypeSortie& s, std::uint8_t mode, std::uint8_t apresArret) {
        s.Forme = 5;
        s.ModeEmission = mode;
        s.ValeurApresArret = apresArret;
        s.FixerCapacite(200);
        for (int i = 1; i <= 200; ++i)
            s.EcrirePoint(i, i / 100.0);
        s.NbPoints = 200;
    }
};

// 2.98 V at point 1 down to 2.0 V at point 50.
double Descente(int i) {
    return 3.0 - i * 0.02;
}

TEST_F(EmissionSortiesTest, AVariableGoesOutAloneOnTheOutputAsked) {
    const int v = Variable(QStringLiteral("V"), 50, Descente); // 2.98 V down to 2 V
    struct Cas {
        int sortie;
        bool permanent;
        int repetitions;
        double duree;
        int repetitionsAttendues;
        double periodeAttendue;
    };
    // The per-point period is the duration spread over 50 points: 10 ms gives 200 µs. When
    // permanent, the repetitions asked are replaced by -1 and 2.6 ms gives 52 µs.
    const Cas cas[] = {
        {1, false, 3, 10.0, 3, 200.0}, // 10 ms over 50 points
        {2, true, 3, 2.6, -1, 52.0},   // permanent: until Escape
        {1, false, 1, 0.1234, 1, 2.0}, // 2.468 µs rounds to 2
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "output " << c.sortie << " duration " << c.duree);
        gEmission = {};
        hote.Vider();
        const emission::Signal signal{v, c.sortie, c.duree, c.permanent, c.repetitions};
        ASSERT_EQ(emission::EmettreVariable(*travail, signal), 0);
        EXPECT_EQ(gEmission.points, 50);
        EXPECT_EQ(gEmission.repetitions, c.repetitionsAttendues);
        EXPECT_EQ(gEmission.periode, c.periodeAttendue);
        // The ring holds only the asked output's slot, and the codes are those of calibre 1.
        EXPECT_EQ(gEmission.anneau, std::vector<int>{PELAVORINE_CASE_SORTIE(c.sortie)});
        ASSERT_EQ(gEmission.tampon.size(), 51u);
        EXPECT_EQ(gEmission.tampon[0], 1);
        for (int i = 1; i <= 50; ++i)
            ASSERT_EQ(gEmission.tampon[static_cast<std::size_t>(i)],
                      gSimulation.VoltBinSA(Descente(i), 1))
                << i;
        // EA6 and EA7 are wired to SA1 and SA2: the output rests on the last point.
        EXPECT_NEAR(Volts(5 + c.sortie), 2.0, Quantum);
        // The info line first shows the emission in progress, then is cleared.
        EXPECT_EQ(hote.Textes(HoteScripte::Genre::LigneInfo),
                  (QStringList{emission::TexteEnCours, QString()}));
    }
}

// Output 3, a variable with no points, slot 0 and an unloaded interface each return `RienEmis`
// before anything is prepared.
TEST_F(EmissionSortiesTest, NothingIsEmittedWithoutAnOutputOrPoints) {
    const int v = Variable(QStringLiteral("V"), 50, Descente);
    const int vide = Table().CreerVariable(QStringLiteral("VIDE"), 50, genre::Calculee);
    EXPECT_EQ(emission::EmettreVariable(*travail, {v, 3, 10.0, false, 1}), emission::RienEmis);
    EXPECT_EQ(emission::EmettreVariable(*travail, {vide, 1, 10.0, false, 1}), emission::RienEmis);
    EXPECT_EQ(emission::EmettreVariable(*travail, {0, 1, 10.0, false, 1}), emission::RienEmis);
    couche->Decharger();
    EXPECT_EQ(emission::EmettreVariable(*travail, {v, 1, 10.0, false, 1}), emission::RienEmis);
    EXPECT_EQ(gEmission.preparations, 0);
}

TEST_F(EmissionSortiesTest, TheSecondOutputOfADelpoInterfaceUsesItsSecondCalibre) {
    EXPECT_EQ(emission::SortieParDefaut(*couche), 1);
    EXPECT_EQ(emission::CalibreSortie(*couche, Table(), 2), 1);
    PointsEntree e = couche->Entrees();
    // Same entry points under another stem: with "DELPO" in it, output 2 becomes the default and
    // uses calibre 2, while output 1 keeps its own calibre.
    Utiliser(e, QStringLiteral("SIMULATION DELPO"));
    EXPECT_EQ(emission::SortieParDefaut(*couche), 2);
    EXPECT_EQ(emission::CalibreSortie(*couche, Table(), 2), 2);
    EXPECT_EQ(emission::CalibreSortie(*couche, Table(), 1), Sortie(1).Calibre);
    const int v = Variable(QStringLiteral("V"), 50, Descente);
    ASSERT_EQ(emission::EmettreVariable(*travail, {v, 2, 10.0, false, 1}), 0);
    // ±5 V: twice the codes of the ±10 V calibre.
    EXPECT_EQ(gEmission.tampon[1], gSimulation.VoltBinSA(2.98, 2));
    EXPECT_NE(gEmission.tampon[1], gSimulation.VoltBinSA(2.98, 1));
}

// Mode 2 plays SA1 after each block. With 1 as value after stop, SA1 is brought to 0 V after each
// pass, so EA6 reads 0. With 0 it rests on its last point, 2 V.
TEST_F(EmissionSortiesTest, OutputsEmittedAfterTheAcquisitionFollowEachBlock) {
    struct Cas {
        std::uint8_t apresArret;
        double attenduSurEA6;
    };
    for (const Cas& c : {Cas{1, 0.0}, Cas{0, 2.0}}) {
        SCOPED_TRACE(testing::Message() << "value after stop " << int(c.apresArret));
        gEmission = {};
        SeulementEntrees({0, 6});
        SignalRampe(Sortie(1), 2, c.apresArret);
        travail->Parametres().blocs = 3;
        Acquisition acquisition(*travail, *couche);
        ASSERT_EQ(acquisition.Lancer(), 0)
            << hote.Textes(HoteScripte::Genre::Erreur).join('|').toStdString();
        // In the acquisition's maps output 1's slot is 1 in B and -1 in A.
        EXPECT_EQ(acquisition.CarteB()[PELAVORINE_CASE_SORTIE(1)], 1);
        EXPECT_EQ(acquisition.CarteA()[PELAVORINE_CASE_SORTIE(1)], -1);
        // Once after each block, a pass each time, at the acquisition's period.
        EXPECT_EQ(acquisition.EmissionsApres(), 3);
        EXPECT_EQ(gEmission.preparations, 3);
        EXPECT_EQ(gEmission.repetitions, 1);
        EXPECT_EQ(gEmission.points, 200);
        EXPECT_EQ(gEmission.periode, 100.0);
        EXPECT_EQ(gEmission.anneau, std::vector<int>{PELAVORINE_CASE_SORTIE(1)});
        ASSERT_EQ(gEmission.tampon.size(), 201u);
        EXPECT_EQ(gEmission.tampon[0], 1);
        // Point 150 of the ramp is 1.5 V.
        EXPECT_EQ(gEmission.tampon[150], gSimulation.VoltBinSA(1.5, 1));
        // The emission comes after the block: during the last one EA6 saw what the emission
        // before it left on SA1.
        EXPECT_NEAR(Entree(6).LirePoint(100), c.attenduSurEA6, Quantum);
        EXPECT_NEAR(Volts(6), c.attenduSurEA6, Quantum);
        // The inputs of the block are acquired as without the emission.
        EXPECT_EQ(Entree(0).NbPoints, 200);
        // The after-emission demand is cleared once the acquisition ends.
        EXPECT_EQ(travail->Demandes() & demande::EmissionApres, 0);
    }
}

// Both outputs play their own ramp, SA2 negated. The period is the acquisition's divided by the
// outputs, keeping whole µs: 101 / 2 = 50.5 gives 50.
TEST_F(EmissionSortiesTest, TwoOutputsAfterTheAcquisitionShareThePeriod) {
    SeulementEntrees({6, 7});
    SignalRampe(Sortie(1), 2, 0);
    SignalRampe(Sortie(2), 2, 0);
    for (int i = 1; i <= 200; ++i)
        Sortie(2).EcrirePoint(i, -i / 100.0);
    regles::AppliquerPeriode(*travail, 101.0);
    Acquisition acquisition(*travail, *couche);
    ASSERT_EQ(acquisition.Lancer(), 0);
    EXPECT_EQ(gEmission.periode, 50.0); // 101 µs / 2 outputs, whole µs
    EXPECT_EQ(gEmission.anneau,
              (std::vector<int>{PELAVORINE_CASE_SORTIE(1), PELAVORINE_CASE_SORTIE(2)}));
    ASSERT_EQ(gEmission.tampon.size(), 401u);
    EXPECT_EQ(gEmission.tampon[0], 2);
    // Scan 10: SA1 then SA2.
    EXPECT_EQ(gEmission.tampon[19], gSimulation.VoltBinSA(0.1, 1));
    EXPECT_EQ(gEmission.tampon[20], gSimulation.VoltBinSA(-0.1, 1));
    EXPECT_NEAR(Volts(6), 2.0, Quantum);
    EXPECT_NEAR(Volts(7), -2.0, Quantum);
}

// Without active inputs no table is acquired and a single preparation plays all blocks:
// repetitions equal the block count, or 0 when permanent (where a lone variable's permanent
// emission uses -1).
TEST_F(EmissionSortiesTest, OutputsAloneAreEmittedAsManyTimesAsTheBlocks) {
    SeulementEntrees({});
    SignalRampe(Sortie(1), 2, 0);
    struct Cas {
        bool permanent;
        int blocs, repetitions;
    };
    for (const Cas& c : {Cas{false, 4, 4}, Cas{true, 4, 0}}) {
        gEmission = {};
        travail->Parametres().permanent = c.permanent;
        travail->Parametres().blocs = static_cast<std::int16_t>(c.blocs);
        Acquisition acquisition(*travail, *couche);
        ASSERT_EQ(acquisition.Lancer(), 0);
        EXPECT_EQ(acquisition.AppelsAcquerirTable(), 0);
        EXPECT_EQ(gEmission.preparations, 1);
        EXPECT_EQ(gEmission.repetitions, c.repetitions);
        EXPECT_NEAR(Volts(6), 2.0, Quantum);
    }
}

// The acquisition still runs its three blocks without the emission; the refusal is reported by
// code and one error message, not once per block.
TEST_F(EmissionSortiesTest, APeriodTooShortForTheEmissionIsRefusedOnce) {
    // 15 µs takes one input (10 µs) but not the input and the emitted output (20 µs).
    SeulementEntrees({0});
    SignalRampe(Sortie(1), 2, 1);
    regles::AppliquerPeriode(*travail, 15.0);
    travail->Parametres().blocs = 3;
    Acquisition acquisition(*travail, *couche);
    ASSERT_EQ(acquisition.Lancer(), 0);
    EXPECT_EQ(acquisition.BlocsAcquis(), 3);
    EXPECT_EQ(Entree(0).NbPoints, 200);
    EXPECT_EQ(gEmission.preparations, 0);
    EXPECT_EQ(acquisition.CodeEmission(), emission::TropCourte);
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Erreur), QStringList{emission::DureeTropCourte});
}

// --- The emission dialog's rules ---

TEST_F(EmissionSortiesTest, TheDialogOffersTheSignalsThatCanBeEmitted) {
    const int v = Variable(QStringLiteral("V"), 50, Descente);
    Table().CreerVariable(QStringLiteral("VIDE"), 50, genre::Calculee);
    const int spectre = Variable(QStringLiteral("S"), 50, Descente);
    Table().Variable(spectre)->Genre |= genre::Spectre;
    SignalRampe(Sortie(1), 0, 1);
    const int sa1 = Table().CaseDe(&Sortie(1));

    ModeleEmission tous(*travail);
    EXPECT_EQ(tous.Signaux(), (std::vector<int>{sa1, v}));
    EXPECT_EQ(tous.SignalInitial(), sa1);
    ModeleEmission propose(*travail, {v});
    EXPECT_EQ(propose.Signaux(), std::vector<int>{v});
    EXPECT_TRUE(tous.ChoixSortie());
    EXPECT_EQ(tous.SortieInitiale(), 1);
    EXPECT_TRUE(tous.PermanentInitial());
}

// `DureeDe` uses the variable's own abscissa when it has one, 49 steps of 1 ms. Otherwise it takes
// the acquisition's 200 points × 100 µs, ignoring W's 400 points.
TEST_F(EmissionSortiesTest, TheDurationFollowsTheSignalAndHasALowerLimit) {
    // Own abscissa: 50 points 1 ms apart span 49 ms; without one, N × period = 20 ms.
    const int v = Variable(QStringLiteral("V"), 50, Descente);
    Table().Variable(v)->FixerAbscisseLineaire(QStringLiteral("T"), 1e-3, 0.0);
    const int w = Variable(QStringLiteral("W"), 400, Descente);
    ModeleEmission modele(*travail);
    EXPECT_EQ(modele.DureeDe(v), 49.0);
    EXPECT_EQ(modele.DureeDe(w), 20.0);
    EXPECT_EQ(modele.DureeInitiale(), 20.0);
    // 10 µs a point for one output: 50 points take 0.5 ms (rounded), 400 points 4 ms.
    EXPECT_EQ(modele.DureeMinimale(v), 1.0);
    EXPECT_EQ(modele.DureeMinimale(w), 4.0);
    EXPECT_EQ(modele.Indication(w), QStringLiteral("entre 4ms et 1000s"));

    struct Cas {
        QString nom;
        double duree;
        int sortie;
        QString message;
    };
    // An unknown or empty name and a variable without points give `AucunSignal`. A duration below
    // W's 4 ms minimum or NaN gives `DureeTropCourte`.
    const Cas refus[] = {
        {QStringLiteral("X"), 10.0, 1, emission::AucunSignal},
        {QString(), 10.0, 1, emission::AucunSignal},
        {QStringLiteral("VIDE"), 10.0, 1, emission::AucunSignal},
        {QStringLiteral("W"), 3.9, 1, emission::DureeTropCourte},
        {QStringLiteral("W"), std::nan(""), 1, emission::DureeTropCourte},
    };
    Table().CreerVariable(QStringLiteral("VIDE"), 50, genre::Calculee);
    for (const Cas& c : refus) {
        EXPECT_EQ(modele.Accepter(c.nom, c.duree, c.sortie, false), c.message)
            << c.nom.toStdString() << " " << c.duree;
        EXPECT_EQ(travail->emission.variable, 0) << "nothing kept on a refusal";
    }

    // Accepted: a duration beyond 1000 s is 1000 s, an output the interface lacks the default.
    EXPECT_EQ(modele.Accepter(QStringLiteral(" W "), 2e6, 7, false), QString());
    EXPECT_EQ(modele.Demande().variable, w);
    EXPECT_EQ(modele.Demande().duree, ModeleEmission::DureeMaximale);
    EXPECT_EQ(modele.Demande().sortie, 1);
    EXPECT_FALSE(modele.Demande().permanent);
    EXPECT_EQ(modele.Accepter(QStringLiteral("W"), 4.0, 2, true), QString());

    // The next dialog starts from what was accepted last.
    ModeleEmission suivant(*travail);
    EXPECT_EQ(suivant.DureeInitiale(), 4.0);
    EXPECT_EQ(suivant.SortieInitiale(), 2);
    EXPECT_TRUE(suivant.PermanentInitial());
    EXPECT_EQ(suivant.SignalInitial(), w);
}

// --- The logic outputs ---

TEST_F(EmissionSortiesTest, AStepWritesTheCurrentLineOnBothPortsAndMovesOn) {
    PilotageSortiesLogiques pilotage(*couche);
    ASSERT_EQ(pilotage.Ports().size(), 2u);
    EXPECT_EQ(pilotage.Ports()[0].numero, 1);
    EXPECT_EQ(pilotage.Ports()[1].nom, QStringLiteral("Port 2"));
    EXPECT_TRUE(pilotage.DeuxiemeListe());

    EtatSortiesLogiques etat;
    ASSERT_TRUE(
        logique::AppliquerListes(etat, {QStringList{"$05", "$A0"}, QStringList{"7"}}).Correcte());
    EXPECT_EQ(pilotage.PasAPas(etat), QStringLiteral("Octet(s) émis :   $05  $07"));
    EXPECT_EQ(couche->LireSensPort(1), PELAVORINE_PORT_SORTIE);
    EXPECT_EQ(couche->LirePort(1), 5);
    EXPECT_EQ(couche->LirePort(2), 7);
    EXPECT_EQ(etat.ligne, 1);
    // Port 2 has no second line: it keeps its byte.
    EXPECT_EQ(pilotage.PasAPas(etat), QStringLiteral("Octet(s) émis :   $A0"));
    EXPECT_EQ(couche->LirePort(1), 0xA0);
    EXPECT_EQ(couche->LirePort(2), 7);
    EXPECT_EQ(etat.ligne, 0);
}

// At 10 ms the sequence runs while the wait answers true, 45 ms here. Line k holds k + 1, so port
// 1 equals the line reached once the last written line is the one before it.
TEST_F(EmissionSortiesTest, ASequenceWritesALineEachTickUntilStopped) {
    PilotageSortiesLogiques pilotage(*couche);
    EtatSortiesLogiques etat;
    ASSERT_TRUE(logique::AppliquerListes(
                    etat, {QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {}})
                    .Correcte());
    etat.intervalle = 10;
    QStringList montres;
    QElapsedTimer chrono;
    chrono.start();
    pilotage.Sequence(
        etat, [&] { return chrono.elapsed() < 45; }, [&](const QString& t) { montres << t; });
    // About four ticks of 10 ms: line k holds k + 1, and the last written precedes the line
    // reached.
    EXPECT_GE(etat.ligne, 2);
    EXPECT_EQ(couche->LirePort(1), etat.ligne);
    EXPECT_TRUE(montres.isEmpty()) << "below 100 ms nothing is shown";

    // From 100 ms each line is shown before it goes out.
    etat.intervalle = 100;
    etat.ligne = 0;
    int attentes = 0;
    // The wait answers true once, then false: the run ends with the single line "1" shown and
    // written, and the line index at 1.
    pilotage.Sequence(
        etat, [&] { return ++attentes < 2; }, [&](const QString& t) { montres << t; });
    EXPECT_EQ(montres, QStringList{QStringLiteral("Octet(s) émis :   1")});
    EXPECT_EQ(couche->LirePort(1), 1);
    EXPECT_EQ(etat.ligne, 1);
}

} // namespace
