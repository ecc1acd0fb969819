/*
 * Drives Acquisition over the simulated interface and checks what each run leaves in the work's
 * variables, windows and host messages. Each test gets a new Travail whose channels come from the
 * loaded simulation, set to 200 points at 100 µs, so a block spans 20 ms. Per the tests, EA0 is a
 * 2 V 50 Hz sine, EA1 a ±1 V square, EA2 a triangle rising from 0, EA4 a noisy 200 Hz sine, EA5 a
 * steady 1.5 V, and EA6 reads back SA1. HoteScripte records the messages, answers questions from
 * its queued replies and raises the interruption when told to.
 */
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

using namespace pelavorine;

namespace {

constexpr double Pi = std::numbers::pi;
// One raw step of the ±10 V calibre with 16-bit codes, and some margin.
constexpr double Quantum = 20.0 / 65536.0;

// A work over the simulated interface, loaded afresh for each test (its clock starts at 0).
class AcquisitionTest : public ::testing::Test {
protected:
    HoteScripte hote;
    std::unique_ptr<Travail> travail;
    CoucheInterface* couche = nullptr;
    std::unique_ptr<Acquisition> acquisition;

    void SetUp() override {
        // The environment is set before the interface loads, and the third argument 1 overwrites
        // any value already there.
        setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
        travail = std::make_unique<Travail>(hote);
        couche = &travail->Interface();
        // The library is looked for in the simulation folder and chosen by name. Loading must
        // succeed, and SansSysteme false means a card is in service, unlike the empty-folder test
        // below.
        couche->Lister({QStringLiteral(PELAVORINE_DOSSIER_SIMULATION)});
        couche->Selectionner(QStringLiteral("SIMULATION"));
        ASSERT_TRUE(couche->Charger()) << "the simulated interface did not load";
        ASSERT_FALSE(couche->SansSysteme());
        // A new work over the interface's channels, as start-up builds it.
        travail->FixerVoies(couche->Description());
        travail->PreparerNouveauTravail();
        // One Acquisition is built on this work and layer and reused by every run in the test.
        acquisition = std::make_unique<Acquisition>(*travail, *couche);
        // 200 points of 100 µs make one whole 20 ms period of the 50 Hz sine, which the phase
        // checks of several tests rely on.
        regles::AppliquerPeriode(*travail, 100.0);
        regles::AppliquerNbPoints(*travail, 200);
        // Messages left by set-up are dropped, so each test sees only those of its own runs.
        hote.Vider();
    }

    TableVariables& Table() { return travail->Variables(); }
    TypeVoie& Entree(int n) {
        TypeVoie* v = regles::Entree(Table(), n);
        EXPECT_NE(v, nullptr);
        return *v;
    }
    TypeSortie& Sortie(int n) {
        TypeSortie* s = regles::Sortie(Table(), n);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Every input of the card is first taken out of service, so only the listed ones are acquired;
    // an empty list leaves none.
    void SeulementEntrees(std::initializer_list<int> actives) {
        for (int n = couche->PremiereEntree(); n <= couche->DerniereEntree(); ++n)
            Entree(n).Etat = TypeVoie::Inactif;
        for (int n : actives)
            Entree(n).Etat = TypeVoie::Automatique;
    }
    // Reads points 1 to NbPoints, the range an acquisition fills.
    std::vector<double> Points(const TypeId& v) {
        std::vector<double> p;
        for (int i = 1; i <= v.NbPoints; ++i)
            p.push_back(v.LirePoint(i));
        return p;
    }
    // 2 V · sin(2π · 50 Hz · t) at point i of a block that starts at t0 (seconds).
    static double SinusEA0(int i, double pas, double t0 = 0.0) {
        // i is 1-based, so point 1 falls at t0. For example, point 51 at 100 µs is t = 5 ms, a
        // quarter period, which gives 2 V.
        return 2.0 * std::sin(2.0 * Pi * 50.0 * (t0 + (i - 1) * pas));
    }
};

TEST_F(AcquisitionTest, BlocSurEA0DonneLeSinusAvecCalibreEtCapteur) {
    // Each block lasts exactly one period of the 50 Hz sine (200 × 100 µs), so every run
    // starts at the same phase as the first one, taken at t = 0.
    struct Cas {
        std::uint8_t calibre;
        double echelle, decalage;
    };
    // Calibres 1 and 2 take the 2 V sine whole, while calibre 3 (±1 V) clips it. The third case
    // passes the sine through a sensor of scale 10 and offset −3, so its 2 V peak reads 17.
    const Cas cas[] = {{1, 1.0, 0.0}, {2, 1.0, 0.0}, {1, 10.0, -3.0}, {3, 1.0, 0.0}};
    SeulementEntrees({0});
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "calibre " << int(c.calibre) << " echelle " << c.echelle);
        TypeVoie& ea0 = Entree(0);
        ea0.Calibre = c.calibre;
        ea0.Echelle = c.echelle;
        ea0.DecalageCapteur = c.decalage;
        // On failure the host's error messages are printed, joined by "|".
        ASSERT_EQ(acquisition->Lancer(), 0)
            << hote.Textes(HoteScripte::Genre::Erreur).join('|').toStdString();
        ASSERT_EQ(ea0.NbPoints, 200);
        EXPECT_EQ(acquisition->PointsAcquis(), 200);
        EXPECT_TRUE(ea0.Genre & genre::Acquise);
        double origine = -1, pas = 0;
        // The abscissa is linear, and its step is the period in seconds.
        ASSERT_TRUE(ea0.AbscisseLineaireDefinie(origine, pas));
        EXPECT_DOUBLE_EQ(pas, 100e-6);
        // The ±1 V calibre clips the 2 V sine.
        double limite = 2.0;
        if (c.calibre == 3) limite = 1.0;
        double maxi = -1e9;
        for (int i = 1; i <= 200; ++i) {
            const double volts = std::clamp(SinusEA0(i, 100e-6), -limite, limite);
            const double attendu = volts * c.echelle + c.decalage;
            // The tolerance scales with the sensor: two raw steps of 20/65536 V are about 0.0006,
            // or about 0.006 for scale 10.
            ASSERT_NEAR(ea0.LirePoint(i), attendu, 2 * Quantum * std::abs(c.echelle))
                << "point " << i;
            maxi = std::max(maxi, ea0.LirePoint(i));
        }
        EXPECT_DOUBLE_EQ(ea0.Maximum, maxi);
        // A whole period averages to zero, leaving only the sensor offset. The ±1 V clipping is
        // symmetric, so it does not shift the mean.
        EXPECT_NEAR(ea0.Moyenne, c.decalage, 0.01 * std::abs(c.echelle));
    }
    EXPECT_TRUE(hote.Textes(HoteScripte::Genre::Erreur).isEmpty());
    // A run marks the work as changed.
    EXPECT_TRUE(travail->modifie);
}

TEST_F(AcquisitionTest, PlusieursEntreesGardentChacuneSonSignal) {
    // Four inputs are acquired together, and each must hold its own signal rather than a
    // neighbour's.
    SeulementEntrees({0, 1, 2, 5});
    ASSERT_EQ(acquisition->Lancer(), 0);
    const double pas = 100e-6;
    for (int i = 1; i <= 200; ++i) {
        const double t = (i - 1) * pas;
        ASSERT_NEAR(Entree(0).LirePoint(i), SinusEA0(i, pas), 2 * Quantum);
        // Square: +1 V over the first half period.
        const double phase = std::fmod(t * 50.0, 1.0);
        // Points within 0.01 of a period (200 µs, two points) of a switch of the square at phase 0
        // or 0.5 are skipped.
        if (std::abs(phase - 0.5) > 0.01 && phase > 0.01) {
            ASSERT_NEAR(Entree(1).LirePoint(i), phase < 0.5 ? 1.0 : -1.0, 2 * Quantum) << i;
        }
        ASSERT_NEAR(Entree(5).LirePoint(i), 1.5, 2 * Quantum);
    }
    // The triangle rises from 0 V.
    EXPECT_NEAR(Entree(2).LirePoint(1), 0.0, 2 * Quantum);
    EXPECT_GT(Entree(2).LirePoint(10), Entree(2).LirePoint(2));
}

TEST_F(AcquisitionTest, DeclenchementPartDuNiveau) {
    struct Cas {
        ParametresAcquisition::Declenchement condition;
        double niveau;
    };
    const Cas cas[] = {{ParametresAcquisition::Declenchement::Montant, 1.0},
                       {ParametresAcquisition::Declenchement::Descendant, 1.0},
                       {ParametresAcquisition::Declenchement::Montant, -0.5}};
    SeulementEntrees({0});
    // The steepest step of the sine between two points of 100 µs.
    const double pasMaxi = 2.0 * 2.0 * Pi * 50.0 * 100e-6;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << "condition " << int(c.condition) << " niveau " << c.niveau);
        // Source 0 is EA0, and the fourth argument picks the edge: 0 for rising, 1 for falling.
        regles::AppliquerDeclenchement(
            *travail, *couche, 0,
            c.condition == ParametresAcquisition::Declenchement::Montant ? 0 : 1, c.niveau, 0);
        ASSERT_EQ(acquisition->Lancer(), 0);
        const double p1 = Entree(0).LirePoint(1);
        const double p2 = Entree(0).LirePoint(2);
        // On a rising trigger, the first point is at or just above the level, at most one steepest
        // step (about 0.063 V) over it, and the signal is still climbing. A falling trigger is the
        // mirror case; the −0.5 V case checks a negative level.
        if (c.condition == ParametresAcquisition::Declenchement::Montant) {
            EXPECT_GE(p1, c.niveau - 2 * Quantum);
            EXPECT_LT(p1, c.niveau + pasMaxi);
            EXPECT_GT(p2, p1);
        } else {
            EXPECT_LE(p1, c.niveau + 2 * Quantum);
            EXPECT_GT(p1, c.niveau - pasMaxi);
            EXPECT_LT(p2, p1);
        }
    }
}

TEST_F(AcquisitionTest, MoyenneReduitLeBruit) {
    // EA4 = 0.5 V · sin(2π · 200 Hz · t) + 0.05 V r.m.s. of noise; 200 points of 100 µs hold
    // four whole periods, so every block starts in phase.
    SeulementEntrees({4});
    // Sets the averaging count, runs, and returns the r.m.s. gap between EA4 and the noiseless
    // sine.
    auto ecart = [&](int echantillons) {
        travail->Parametres().echantillons = static_cast<std::uint8_t>(echantillons);
        EXPECT_EQ(acquisition->Lancer(), 0);
        double somme = 0;
        for (int i = 1; i <= 200; ++i) {
            const double ideal = 0.5 * std::sin(2 * Pi * 200.0 * (i - 1) * 100e-6);
            somme += std::pow(Entree(4).LirePoint(i) - ideal, 2);
        }
        return std::sqrt(somme / 200);
    };
    const double seul = ecart(1);
    const double moyenne = ecart(100);
    EXPECT_GT(seul, 0.03);
    EXPECT_LT(seul, 0.08);
    // Averaging n independent noise samples divides the r.m.s. noise by √n, so 100 gives about
    // 0.005 V against 0.05, well under a quarter.
    EXPECT_LT(moyenne, seul / 4);
}

TEST_F(AcquisitionTest, ModePermanentSArreteSurInterruption) {
    SeulementEntrees({0});
    travail->Parametres().permanent = 1;
    for (int blocs : {1, 4}) {
        SCOPED_TRACE(blocs);
        // With blocs − 1 checks let through, the run stops after exactly the number of blocks
        // checked below.
        hote.appelsInterruption = 0;
        hote.interrompre = false;
        hote.interrompreApres = blocs - 1;
        std::vector<int> progression;
        acquisition->progression = [&](int n) { progression.push_back(n); };
        ASSERT_EQ(acquisition->Lancer(), 0);
        EXPECT_EQ(acquisition->BlocsAcquis(), blocs);
        EXPECT_TRUE(acquisition->Arretee());
        ASSERT_EQ(static_cast<int>(progression.size()), blocs);
        // Progression reports the block count modulo 10: blocks 1 to 4 give 1 to 4, and a tenth
        // block would give 0.
        for (int i = 0; i < blocs; ++i)
            EXPECT_EQ(progression[static_cast<std::size_t>(i)], (i + 1) % 10);
        // The points of the last block are kept: blocks are whole periods of the sine.
        ASSERT_EQ(Entree(0).NbPoints, 200);
        for (int i = 1; i <= 200; i += 7)
            ASSERT_NEAR(Entree(0).LirePoint(i), SinusEA0(i, 100e-6), 2 * Quantum);
    }
    // Once Lancer has returned, no run is in progress.
    EXPECT_FALSE(acquisition->EnCours());
}

TEST_F(AcquisitionTest, PlusieursBlocsParLancement) {
    SeulementEntrees({0});
    travail->Parametres().blocs = 3;
    int apres = 0;
    // Called once per block after the refresh, each time with a whole block in EA0.
    acquisition->apresRafraichissement = [&] {
        ++apres;
        EXPECT_EQ(Entree(0).NbPoints, 200);
    };
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(acquisition->BlocsAcquis(), 3);
    EXPECT_EQ(apres, 3);
    // A run with a set number of blocks ends by itself, not by interruption.
    EXPECT_FALSE(acquisition->Arretee());
}

TEST_F(AcquisitionTest, PeriodeMinimaleExacteAccepteeEtPlusCourteRefusee) {
    SeulementEntrees({0, 1});
    // This is the shortest period the layer allows for this set of inputs. The test needs it above
    // 1 µs so that it can try a period 1 µs shorter.
    const double minimale = couche->DureeMinimale(2, 0, 1);
    ASSERT_GT(minimale, 1.0);
    regles::AppliquerPeriode(*travail, minimale);
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(Entree(1).NbPoints, 200);

    const double avant = Entree(0).LirePoint(7);
    // The period is written straight into the parameters, so the check exercised is the one Lancer
    // makes.
    travail->Parametres().periode = minimale - 1;
    hote.Vider();
    EXPECT_EQ(acquisition->Lancer(), Acquisition::DureeTropFaible);
    // The refusal comes before any table is acquired, so the points of the earlier run stay in
    // EA0.
    EXPECT_EQ(acquisition->AppelsAcquerirTable(), 0);
    EXPECT_DOUBLE_EQ(Entree(0).LirePoint(7), avant);
    const QStringList erreurs = hote.Textes(HoteScripte::Genre::Erreur);
    ASSERT_EQ(erreurs.size(), 1);
    // The message gives the minimum in µs, for example "Durée minimale possible de 20µs" for 20.
    EXPECT_EQ(erreurs[0], QStringLiteral("Durée minimale possible de ") +
                              QString::number(minimale) + QStringLiteral("µs"));
}

TEST_F(AcquisitionTest, RefusAvantToutEchantillon) {
    // Nothing in service.
    SeulementEntrees({});
    EXPECT_EQ(acquisition->Lancer(), Acquisition::RienEnService);
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Erreur),
              QStringList{QStringLiteral("PAS D'ENTREES ou SORTIES EN SERVICE.")});

    // A step-by-step input: the desk takes over, nothing is acquired.
    hote.Vider();
    SeulementEntrees({0});
    Entree(1).Etat = TypeVoie::PasAPas;
    // A step-by-step input overrides the automatic ones: the run returns PasAPas with no message
    // and no table acquired.
    EXPECT_EQ(acquisition->Lancer(), Acquisition::PasAPas);
    EXPECT_EQ(acquisition->AppelsAcquerirTable(), 0);
    EXPECT_TRUE(hote.messages.empty());

    // Outputs alone are accepted.
    SeulementEntrees({});
    // Form 5 with emission mode 1 puts SA1 in service. With only that output, the run still
    // acquires one table.
    Sortie(1).Forme = 5;
    Sortie(1).ModeEmission = 1;
    EXPECT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(acquisition->AppelsAcquerirTable(), 1);
}

TEST(AcquisitionSansSysteme, PasDeCarteEnService) {
    QTemporaryDir vide;
    HoteScripte hote;
    Travail travail(hote);
    CoucheInterface& couche = travail.Interface();
    couche.Lister({vide.path()});
    couche.Charger();
    // An empty folder holds no interface library, so the layer loads without a system.
    ASSERT_TRUE(couche.SansSysteme());
    Acquisition acquisition(travail, couche);
    TypeVoie* ea0 = regles::Entree(travail.Variables(), 0);
    ASSERT_NE(ea0, nullptr);

    struct Cas {
        std::uint8_t etat, lecture;
        int attendu;
    };
    // Nothing in service is reported first. An automatic input, or a step-by-step one read
    // instantly, needs a card. A step-by-step input read from the keyboard is left to the desk
    // even without a card.
    const Cas cas[] = {{TypeVoie::Inactif, TypeVoie::LectureClavier, Acquisition::RienEnService},
                       {TypeVoie::Automatique, 0, Acquisition::SansCarte},
                       {TypeVoie::PasAPas, TypeVoie::LectureInstantanee, Acquisition::SansCarte},
                       {TypeVoie::PasAPas, TypeVoie::LectureClavier, Acquisition::PasAPas}};
    for (const Cas& c : cas) {
        hote.Vider();
        ea0->Etat = c.etat;
        ea0->Lecture = c.lecture;
        EXPECT_EQ(acquisition.Lancer(), c.attendu) << int(c.etat) << " " << int(c.lecture);
        if (c.attendu == Acquisition::SansCarte) {
            EXPECT_EQ(hote.Textes(HoteScripte::Genre::Erreur),
                      QStringList{QStringLiteral("PAS DE CARTE D'ACQUISITION EN SERVICE.")});
        }
    }
}

TEST_F(AcquisitionTest, ConserverLesAcquisitionsPrecedentes) {
    SeulementEntrees({0, 2});
    ASSERT_EQ(acquisition->Lancer(), 0);
    const std::vector<double> premiere = Points(Entree(2));
    travail->Parametres().garderPrecedentes = 1;

    // The queued reply answers yes to the question the run asks before it keeps the previous
    // points.
    hote.reponses = {true};
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Question),
              QStringList{QStringLiteral("Conserver les acquisitions précédentes")});
    // The copy takes the input's name with "_1" appended, and IndexVariable returns 0 for a name
    // it does not find.
    const int copie = Table().IndexVariable(QStringLiteral("EA2_1"));
    ASSERT_NE(copie, 0);
    ASSERT_NE(Table().IndexVariable(QStringLiteral("EA0_1")), 0);
    EXPECT_EQ(Points(*Table().Variable(copie)), premiere);
    EXPECT_TRUE(Table().Variable(copie)->Genre & genre::Acquise);
    // The triangle has moved on: the new block differs from the copy.
    EXPECT_NE(Points(Entree(2)), premiere);

    // No: nothing is copied.
    hote.reponses = {false};
    ASSERT_EQ(acquisition->Lancer(), 0);
    // After a no, no "_2" copy appears.
    EXPECT_EQ(Table().IndexVariable(QStringLiteral("EA0_2")), 0);

    // A name already in use is never overwritten: the copy takes the next number.
    const int utilisateur = Table().CreerVariable(QStringLiteral("EA0_2"), 1, genre::Calculee);
    Table().Variable(utilisateur)->EcrirePoint(0, 42.0);
    hote.reponses = {true};
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_DOUBLE_EQ(Table().Variable(Table().IndexVariable(QStringLiteral("EA0_2")))->LirePoint(0),
                     42.0);
    EXPECT_NE(Table().IndexVariable(QStringLiteral("EA0_3")), 0);
}

TEST_F(AcquisitionTest, FeuilleDeCalculApresChaqueBloc) {
    SeulementEntrees({0});
    FeuilleCalcul& feuille = travail->Feuille();
    // Y comes before .INHIB, and Z and W come after it; the pass run by the acquisition must
    // compute all three.
    feuille.FixerLignes({QStringLiteral("Y=EA0*2+1"), QStringLiteral(".INHIB"),
                         QStringLiteral("Z=EA0"), QStringLiteral(".ON"),
                         QStringLiteral("W=EA0-1")});
    std::vector<double> vuApresBloc;
    acquisition->apresRafraichissement = [&] {
        const int y = Table().IndexVariable(QStringLiteral("Y"));
        if (y) vuApresBloc.push_back(Table().Variable(y)->LirePoint(5));
    };
    // Pending requests are taken before the run, so the final check on Demandes() reflects the run
    // alone.
    travail->PrendreDemandes();
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_TRUE(acquisition->FeuilleApresBloc());
    const int y = Table().IndexVariable(QStringLiteral("Y"));
    ASSERT_NE(y, 0);
    ASSERT_EQ(Table().Variable(y)->NbPoints, 200);
    for (int i = 1; i <= 200; i += 11)
        EXPECT_DOUBLE_EQ(Table().Variable(y)->LirePoint(i), Entree(0).LirePoint(i) * 2 + 1);
    // One block gives one callback, and it already saw Y computed, so the sheet runs before
    // apresRafraichissement.
    ASSERT_EQ(vuApresBloc.size(), 1u);
    EXPECT_DOUBLE_EQ(vuApresBloc[0], Entree(0).LirePoint(5) * 2 + 1);
    // .INHIB does not stop the pass run by an acquisition.
    EXPECT_NE(Table().IndexVariable(QStringLiteral("Z")), 0);
    EXPECT_NE(Table().IndexVariable(QStringLiteral("W")), 0);
    // The run's pass leaves neither the inhibition bypass nor the silent flag set on the sheet.
    EXPECT_FALSE(feuille.etat.inhibitionIgnoree);
    EXPECT_FALSE(feuille.etat.silencieux);
    // It ran: the desk is not asked to run it again.
    EXPECT_FALSE(travail->Demandes() & demande::Feuille);
}

TEST_F(AcquisitionTest, CalculsInhibesEnModePermanent) {
    SeulementEntrees({0});
    travail->Feuille().FixerLignes({QStringLiteral("Y=EA0*2")});
    travail->Parametres().permanent = 1;
    // Escape is pressed once the second block is done (the sheet polls it too).
    int blocs = 0;
    acquisition->apresRafraichissement = [&] {
        if (++blocs == 2) hote.interrompre = true;
    };
    struct Cas {
        std::uint8_t modeCalcul;
        bool apresBloc;
    };
    // With modeCalcul 2 the sheet is not run after the blocks of a permanent run; with 0 it is run
    // after each block.
    for (const Cas& c : {Cas{2, false}, Cas{0, true}}) {
        SCOPED_TRACE(int(c.modeCalcul));
        travail->Parametres().modeCalcul = c.modeCalcul;
        blocs = 0;
        hote.interrompre = false;
        travail->PrendreDemandes();
        // Y is deleted before each run, so its presence afterwards tells whether the sheet ran.
        Table().SupprimerVariable(QStringLiteral("Y"));
        ASSERT_EQ(acquisition->Lancer(), 0);
        EXPECT_EQ(acquisition->BlocsAcquis(), 2);
        EXPECT_EQ(acquisition->FeuilleApresBloc(), c.apresBloc);
        EXPECT_EQ(Table().IndexVariable(QStringLiteral("Y")) != 0, c.apresBloc);
        // Either way the desk gets a sheet run when the permanent run ends.
        EXPECT_EQ(static_cast<bool>(travail->Demandes() & demande::Feuille), !c.apresBloc);
    }
}

TEST_F(AcquisitionTest, PointParPointEtTransitoires) {
    SeulementEntrees({0});
    for (bool transitoires : {false, true}) {
        SCOPED_TRACE(transitoires);
        travail->Parametres().inhiberTransitoires = transitoires ? 1 : 0;
        int appels = 0;
        bool convertis = true;
        acquisition->point = [&](int p) {
            ++appels;
            // The point is already in the variable when the desk draws it.
            convertis = convertis && Entree(0).NbPoints == p &&
                        std::abs(Entree(0).LirePoint(p) - SinusEA0(p, 100e-6)) < 0.05;
        };
        ASSERT_EQ(acquisition->Lancer(), 0);
        // With transients inhibited the run acquires three tables of 200, giving 600 point
        // callbacks, yet EA0 ends with 200 points.
        const int tables = transitoires ? 3 : 1;
        EXPECT_EQ(acquisition->AppelsAcquerirTable(), tables);
        EXPECT_EQ(appels, 200 * tables);
        // The check that each point is already stored when the callback draws it is asserted only
        // for the single-table run.
        if (!transitoires) {
            EXPECT_TRUE(convertis);
        }
        EXPECT_EQ(Entree(0).NbPoints, 200);
    }
}

TEST_F(AcquisitionTest, InterruptionDansLeRappelGardeLesPointsAcquis) {
    // Above 200 µs the point callback polls the interruption check. A block is finished
    // before the run ends, unless it is long (over 2 s): that one is cut short.
    SeulementEntrees({0});
    struct Cas {
        double periode;
        bool coupe;
    };
    // 500 µs × 200 is a 100 ms block, which is finished. 20 000 µs × 200 is 4 s, over the 2 s
    // limit, so that block is cut.
    for (const Cas& c : {Cas{500.0, false}, Cas{20000.0, true}}) {
        SCOPED_TRACE(c.periode);
        regles::AppliquerPeriode(*travail, c.periode);
        hote.interrompre = false;
        hote.appelsInterruption = 0;
        // With 49 checks let through, a cut block keeps at least 50 points, as checked below.
        hote.interrompreApres = 49;
        int bips = 0;
        acquisition->bip = [&] { ++bips; };
        const int code = acquisition->Lancer();
        EXPECT_TRUE(acquisition->Arretee());
        // Only the cut run sounds the bip.
        EXPECT_EQ(bips, c.coupe ? 1 : 0);
        EXPECT_EQ(code, c.coupe ? Acquisition::Interrompue : 0);
        if (c.coupe) {
            EXPECT_GE(acquisition->PointsAcquis(), 50);
            EXPECT_LT(acquisition->PointsAcquis(), 200);
        } else {
            EXPECT_EQ(acquisition->PointsAcquis(), 200);
        }
        EXPECT_EQ(Entree(0).NbPoints, acquisition->PointsAcquis());
        // At 20 000 µs every point falls on a whole period of the 50 Hz sine, so all the expected
        // values there are 0.
        for (int i = 1; i <= Entree(0).NbPoints; i += 3)
            ASSERT_NEAR(Entree(0).LirePoint(i), SinusEA0(i, c.periode * 1e-6), 2 * Quantum);
    }
}

TEST_F(AcquisitionTest, SortieEmiseDurantAcquisitionRevientSurEA6) {
    SeulementEntrees({6});
    TypeSortie& sa1 = Sortie(1);
    sa1.Forme = 5;
    sa1.ModeEmission = 1;
    sa1.ValeurApresArret = 1;
    // SA1 emits 1.25 V for its first 100 points, then −0.5 V.
    sa1.FixerCapacite(200);
    for (int i = 1; i <= 200; ++i)
        sa1.EcrirePoint(i, i <= 100 ? 1.25 : -0.5);
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(acquisition->CarteA()[9], 1);
    EXPECT_EQ(acquisition->CarteA()[6], 6);
    // The input samples what the output emits in the same scan (allow one point of delay).
    int justes = 0;
    for (int i = 1; i <= 200; ++i)
        if (std::abs(Entree(6).LirePoint(i) - (i <= 100 ? 1.25 : -0.5)) < 5 * Quantum) ++justes;
    // Two of the 200 points may miss, for the delay around the switch at point 100.
    EXPECT_GE(justes, 198);
    // "Valeur nulle" after the stop.
    EXPECT_NEAR(couche->Entrees().LireEA_Reel(6, 1), 0.0, 5 * Quantum);
}

TEST_F(AcquisitionTest, SortieRepetantUneEntree) {
    // SA1 repeats EA0 during the acquisition; EA6 is wired to SA1.
    SeulementEntrees({0, 6});
    TypeSortie& sa1 = Sortie(1);
    sa1.Forme = 6;
    // CaseSource is EA0's index in the variables table, narrowed to 16 bits.
    sa1.CaseSource = static_cast<std::int16_t>(Table().IndexVariable(Entree(0).Nom));
    sa1.ModeEmission = 1;
    ASSERT_EQ(acquisition->Lancer(), 0);
    // A repeated input is coded as PELAVORINE_REPETER_ENTREE plus the input's number, here 0.
    EXPECT_EQ(acquisition->CarteA()[9], PELAVORINE_REPETER_ENTREE + 0);
    ASSERT_EQ(sa1.NbPoints, 200);
    for (int i = 1; i <= 200; ++i) {
        ASSERT_NEAR(sa1.LirePoint(i), Entree(0).LirePoint(i), 2 * Quantum) << i;
        // The output is scanned after the inputs: EA6 sees it one scan later.
        if (i > 1) {
            ASSERT_NEAR(Entree(6).LirePoint(i), Entree(0).LirePoint(i - 1), 2 * Quantum) << i;
        }
    }
}

TEST_F(AcquisitionTest, FenetresDessineesParLeRun) {
    SeulementEntrees({0, 1});
    TableFenetres& fenetres = travail->TableDesFenetres();
    ASSERT_NE(fenetres.Creer(2), nullptr); // window 2 becomes current
    ASSERT_NE(fenetres.Creer(3), nullptr);
    Entree(0).FixerFenetres(1);
    Entree(1).FixerFenetres(2);
    Entree(2).FixerFenetres(4); // inactive: window 3 stays out
    fenetres.Activer(2);
    // The scales of the windows drawn are kept as they were before the run.
    for (int f : {1, 2, 3}) {
        EchelleAxe& y = fenetres.Donnees(f)->echelleY;
        y.minimum = -f;
        y.maximum = f;
    }
    ASSERT_EQ(acquisition->Lancer(), 0);
    // Bit f−1 stands for window f: windows 1 and 2 are drawn, and window 3, with only an inactive
    // input, is not.
    EXPECT_EQ(acquisition->FenetresDuJeu(), 0b011u);
    for (int f : {1, 2, 3}) {
        const EchelleAxe& y = fenetres.Donnees(f)->echelleY;
        // Window 3 is not drawn, so its saved bounds stay 0.
        EXPECT_EQ(y.minimumSauve, f == 3 ? 0.0 : -f) << f;
        EXPECT_EQ(y.maximumSauve, f == 3 ? 0.0 : f) << f;
    }
    // With full screen possible, only the current window, 2, is drawn.
    acquisition->bureau.pleinEcranPossible = true;
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(acquisition->FenetresDuJeu(), 0b010u);
}

TEST_F(AcquisitionTest, SecondLancementPendantUnRunEstIgnore) {
    SeulementEntrees({0});
    int refus = 0;
    acquisition->point = [&](int p) {
        // A Lancer from inside a running block's point callback is refused with DejaEnCours, and
        // the outer run still finishes its one table.
        if (p == 10) refus = acquisition->Lancer();
    };
    ASSERT_EQ(acquisition->Lancer(), 0);
    EXPECT_EQ(refus, Acquisition::DejaEnCours);
    EXPECT_EQ(acquisition->AppelsAcquerirTable(), 1);
    EXPECT_EQ(Entree(0).NbPoints, 200);
}

// The library keeps the point callback of the last run: a block it acquires afterwards, once
// the run has ended whichever way, reaches no run (and no destroyed one, under the sanitizer).
TEST_F(AcquisitionTest, LeRappelNAtteintPlusUnRunTermine) {
    SeulementEntrees({0});
    const PointsEntree& e = couche->Entrees();
    int points = 0;
    auto blocApresLeRun = [&] {
        // With no trigger source the block does not wait for a level.
        e.ProgrammerDeclenchement(PELAVORINE_SOURCE_AUCUNE, 0.0, PELAVORINE_CONDITION_MONTANT);
        // The buffer is one leading word followed by 200 points.
        std::vector<std::int16_t> tampon(1 + 200, 0);
        tampon[0] = 1; // EA0 alone in the ring the run left
        std::int32_t acquis = 0;
        EXPECT_EQ(e.AcquerirTable(tampon.data(), &acquis), 0);
        EXPECT_EQ(acquis, 200) << "the library ran the block with the run's preparation";
    };
    struct Cas {
        const char* fin;
        std::function<void()> preparer;
        int code;
    };
    const Cas cas[] = {
        {"done", [] {}, 0},
        {"trigger never met",
         [&] {
             travail->Parametres().sourceDeclenchement = 0;
             // The 2 V sine never reaches 5 V, so that run ends with code 6.
             travail->Parametres().niveauDeclenchement = 5.0; // EA0 stays within 2 V
         },
         6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fin);
        travail->Parametres().sourceDeclenchement = PELAVORINE_SOURCE_AUCUNE;
        c.preparer();
        acquisition->point = [&](int) { ++points; };
        acquisition->Lancer();
        EXPECT_EQ(acquisition->CodeErreur(), c.code);
        points = 0;
        blocApresLeRun();
        // After each way of ending, the later block reaches no callback.
        EXPECT_EQ(points, 0);
    }

    // A hook that throws ends the run too.
    travail->Parametres().sourceDeclenchement = PELAVORINE_SOURCE_AUCUNE;
    acquisition->point = [&](int p) {
        ++points;
        if (p == 10) throw std::runtime_error("arrêt");
    };
    // The exception propagates out of Lancer.
    EXPECT_THROW(acquisition->Lancer(), std::runtime_error);
    points = 0;
    blocApresLeRun();
    EXPECT_EQ(points, 0);

    // So does a run whose object is gone.
    acquisition->point = [&](int) { ++points; };
    ASSERT_EQ(acquisition->Lancer(), 0);
    // The Acquisition is destroyed after a finished run, and the library's next block must not
    // reach it.
    acquisition.reset();
    points = 0;
    blocApresLeRun();
    EXPECT_EQ(points, 0);
}

TEST(MessagesAcquisition, TexteDeChaqueCode) {
    EXPECT_TRUE(MessageErreurAcquisition(0).isEmpty());
    EXPECT_EQ(MessageErreurAcquisition(1), QStringLiteral("ACQUISITION INTERROMPUE."));
    // For code 2 the second argument goes into the message, in µs.
    EXPECT_EQ(MessageErreurAcquisition(2, 20), QStringLiteral("Durée minimale possible de 20µs"));
    EXPECT_EQ(MessageErreurAcquisition(5),
              QStringLiteral("TROP DE POINTS A ACQUERIR (Max 32000)\nRéduire le nombre de points "
                             "ou de voies en service"));
    // Codes without a message of their own, a negative one included, get the generic text.
    for (int autre : {6, 8, -3})
        EXPECT_EQ(MessageErreurAcquisition(autre), QStringLiteral("ERREUR LORS DE L'ACQUISITION"));
}

} // namespace
