/*
 * Drives the step-by-step acquisition window against a fake interface whose plain entry points all
 * read and write one global Banc. Each test decides the codes every input returns, then checks
 * what was prepared, stored, asked or beeped. The fixture points that global at its own Banc
 * before plugging the entry points in. It builds a work of ten points with all four inputs
 * inactive, and each test turns on the inputs it needs with PasAPasEn before calling Ouvrir. Tests
 * then move between points, acquire, type, insert or delete, and read the results back through
 * Points and the host's recorded texts.
 */
#include "core/acquisition/PasAPas.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace pelavorine;

namespace {

using Genre = HoteScripte::Genre;

// A bench interface behind plain entry points: inputs 0 to 3, no output. Its readings give
// each input slot the codes a test chooses, and it records how it was armed.
struct Banc {
    // Given back by RenvoyerSysteme; AcquerirTable walks its anneau to learn which slots a reading
    // covers.
    TypeSysteme systeme{};
    // Code of a slot at sample i (from 0) of the n-th reading (from 1).
    std::function<int(int slot, int i, int lecture)> code = [](int, int, int) { return 0; };
    // Counts AcquerirTable calls and is raised before the samples are made, so the first reading
    // passes 1 to code.
    int lectures = 0;
    // What PreparerAcquisition was given, kept per call so a test checks the last one; carte and
    // rappel only record whether a pointer was passed.
    struct Preparation {
        int points, echantillons;
        double periode;
        bool carte, rappel;
    };
    std::vector<Preparation> preparations;
    // Each trigger source given to ProgrammerDeclenchement, in call order.
    std::vector<int> sources;
    // Answer of OkEtatSysteme for the consecutive-inputs bit; off unless a test sets it.
    bool consecutives = false;
};
// Set by SetUp and cleared by TearDown; every entry point below dereferences it, so none may run
// outside a test.
Banc* banc = nullptr;

TypeSysteme* RenvoyerSysteme() {
    return &banc->systeme;
}
int32_t SystemePresent() {
    return 1;
}
// Out of real time is always reported, consecutive inputs only when the bench asks for them, and
// any other bit reads 0.
int32_t OkEtatSysteme(int32_t bit) {
    if (bit == PELAVORINE_ETAT_HORS_TEMPS_REEL) return 1;
    return bit == PELAVORINE_ETAT_ENTREES_CONSECUTIVES && banc->consecutives;
}
// A minimum duration that grows with both counts: n = 2 and m = 3 give 10 × 5 = 50.
double LireDureeMinimale(int32_t n, int32_t m, int32_t) {
    return 10.0 * (n + m);
}
void ProgrammerDeclenchement(int32_t source, double, int32_t) {
    banc->sources.push_back(source);
}
void PreparerAcquisition(int32_t points, int32_t k, double periode, const int8_t* carte,
                         PelavorineProcedurePoint rappel) {
    banc->preparations.push_back({points, k, periode, carte != nullptr, rappel != nullptr});
}
// Fills the buffer the way a reading would: word 0 must hold the number of slots, then the samples
// follow interleaved, all slots of sample 0 first.
int32_t AcquerirTable(int16_t* tampon, int32_t* acquis) {
    const TypeSysteme& s = banc->systeme;
    // Follows the ring from anneau[0], each next slot being anneau[c + 1], until it leaves the
    // ring, comes back to its first slot or reaches 12 slots.
    std::vector<int> ordre;
    for (int c = s.anneau[0]; c != PELAVORINE_HORS_ANNEAU && ordre.size() < 12;
         c = s.anneau[c + 1]) {
        if (!ordre.empty() && c == ordre.front()) break;
        ordre.push_back(c);
    }
    // Status 6 when the ring is empty or its length disagrees with word 0; the buffer is then left
    // untouched and no reading is counted.
    if (ordre.empty() || tampon[0] != static_cast<int16_t>(ordre.size())) return 6;
    // The sample count comes from the latest preparation, so an acquisition must have been
    // prepared first.
    const int n = banc->preparations.back().echantillons;
    ++banc->lectures;
    // With 2 slots, sample i of slot k lands at 1 + 2i + k, so sample 1 of the second slot goes to
    // index 4.
    for (int i = 0; i < n; ++i)
        for (std::size_t k = 0; k < ordre.size(); ++k)
            tampon[1 + i * static_cast<int>(ordre.size()) + static_cast<int>(k)] =
                static_cast<int16_t>(banc->code(ordre[k], i, banc->lectures));
    *acquis = n;
    return 0;
}
// One millivolt a code: the integer mean and the mean of the volts differ visibly.
double BinVoltEA(int32_t brut, uint8_t) {
    return brut * 0.001;
}

// Starts from the entry points of an interface with no system and replaces only those the bench
// plays.
PointsEntree EntreesBanc() {
    PointsEntree e = CoucheInterface::EntreesSansSysteme();
    e.RenvoyerSysteme = RenvoyerSysteme;
    e.SystemePresent = SystemePresent;
    e.OkEtatSysteme = OkEtatSysteme;
    e.LireDureeMinimale = LireDureeMinimale;
    e.ProgrammerDeclenchement = ProgrammerDeclenchement;
    e.PreparerAcquisition = PreparerAcquisition;
    e.AcquerirTable = AcquerirTable;
    e.BinVoltEA = BinVoltEA;
    return e;
}

// Minimum, Maximum and Moyenne reduce the samples of a point to one value, as the first test
// checks for each.
constexpr std::uint8_t Instantanee = TypeVoie::LectureInstantanee, Minimum = 1, Maximum = 2,
                       Moyenne = 3, Clavier = TypeVoie::LectureClavier,
                       Fixe = TypeVoie::LectureFixe;
using Suite = PasAPas::Suite;

class PasAPasTest : public ::testing::Test {
protected:
    // The bench the free entry points reach through banc while this test runs.
    Banc etat;
    // The test reads back its messages with Textes and answers its questions through reponses.
    HoteScripte hote;
    Travail travail{hote};
    // Made once the work is set up, and destroyed first in TearDown while banc is still valid.
    std::unique_ptr<PasAPas> pas;
    // Counts calls of the window's bip, which SetUp routes here.
    int bips = 0;

    void SetUp() override {
        // Set before Utiliser, so any entry point called while the interface is taken finds this
        // bench.
        banc = &etat;
        etat.systeme.premiereEntree = 0;
        etat.systeme.derniereEntree = 3;
        etat.systeme.premiereSortie = 1;
        etat.systeme.derniereSortie = 0;
        ASSERT_TRUE(travail.Interface().Utiliser(EntreesBanc(), QStringLiteral("BANC")));
        travail.FixerVoies(travail.Interface().Description());
        travail.PreparerNouveauTravail();
        // Ten points per entry: the capacity that the tests below fill, clamp to and beep at.
        regles::AppliquerNbPoints(travail, 10);
        // All inputs off, so an entry exists only where a test calls PasAPasEn.
        for (int n = 0; n <= 3; ++n)
            Entree(n).Etat = TypeVoie::Inactif;
        pas = std::make_unique<PasAPas>(travail, travail.Interface());
        pas->bip = [this] { ++bips; };
        // Drops what setup reported so each test sees only its own messages.
        hote.Vider();
    }
    void TearDown() override {
        // The window goes before the bench pointer is cleared.
        pas.reset();
        banc = nullptr;
    }

    TypeVoie& Entree(int n) { return *regles::Entree(travail.Variables(), n); }
    // Makes input n a step-by-step entry read in the given mode.
    void PasAPasEn(int n, std::uint8_t lecture) {
        Entree(n).Etat = TypeVoie::PasAPas;
        Entree(n).Lecture = lecture;
    }
    // Values 1 to NbPoints of input n, in order.
    std::vector<double> Points(int n) {
        std::vector<double> p;
        for (int i = 1; i <= Entree(n).NbPoints; ++i)
            p.push_back(Entree(n).LirePoint(i));
        return p;
    }
    void Remplir(int n, std::initializer_list<double> valeurs) {
        // Sized to the table's point count first so up to ten values fit; the tests rely on each
        // written value being counted among the entry's points.
        Entree(n).FixerCapacite(travail.Variables().NbPoint());
        int i = 1;
        for (double v : valeurs)
            Entree(n).EcrirePoint(i++, v);
    }
    // Types each value in the current keyboard entry, as with Enter.
    void Taper(std::initializer_list<const char*> textes) {
        // Stops the test on the first refused text and names it.
        for (const char* t : textes)
            ASSERT_NE(pas->Valider(QString::fromLatin1(t)), Suite::Refusee) << t;
    }
};

TEST_F(PasAPasTest, AReadingKeepsWhatItsModeAsksOfTheSamplesConvertedOnce) {
    // A permutation of 1..100 that starts at 12: first 12, minimum 1, maximum 100, and a sum
    // of 5050, whose mean 50.5 becomes the code 50 (−50, not −51, for the negated codes).
    struct Cas {
        std::uint8_t lecture;
        int signe;
        int code;
    };
    // Each mode is read from positive codes, then Moyenne and Maximum from negated ones, where the
    // maximum of −1..−100 is −1.
    const Cas cas[] = {{Instantanee, 1, 12}, {Minimum, 1, 1},    {Maximum, 1, 100},
                       {Moyenne, 1, 50},     {Moyenne, -1, -50}, {Maximum, -1, -1}};
    PasAPasEn(1, Instantanee);
    // A stored point is volts × Echelle + DecalageCapteur: the mean code 50 gives 0.050 × 2 + 1 =
    // 1.1.
    Entree(1).Echelle = 2.0;
    Entree(1).DecalageCapteur = 1.0;
    // 100 samples a point at 1000 µs each, so the reducing modes get the whole permutation.
    travail.pasAPas.FixerEchantillons(100);
    travail.pasAPas.FixerDureeParPoint(1000);
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "lecture " << int(c.lecture) << " signe " << c.signe);
        Entree(1).Lecture = c.lecture;
        // Emptied each round so the window opens on point 1 again.
        Entree(1).NbPoints = 0;
        etat.preparations.clear();
        // (37i + 11) mod 100 + 1 visits each of 1..100 once as i runs 0..99, since 37 and 100
        // share no factor; i = 0 gives 12. Every other slot reads 0.
        etat.code = [&c](int slot, int i, int) {
            return slot == 1 ? c.signe * ((i * 37 + 11) % 100 + 1) : 0;
        };
        ASSERT_TRUE(pas->Ouvrir());
        ASSERT_EQ(pas->Point(), 1);
        EXPECT_EQ(pas->Acquerir(false), Suite::Point);
        ASSERT_EQ(Points(1).size(), 1u);
        EXPECT_DOUBLE_EQ(Points(1)[0], c.code * 0.001 * 2.0 + 1.0);
        EXPECT_EQ(pas->Point(), 2);
        // One point of 100 samples at 1000 µs, no trigger, no point callback; the samples
        // matter only to the readings that reduce them.
        ASSERT_FALSE(etat.preparations.empty());
        const Banc::Preparation& p = etat.preparations.back();
        EXPECT_EQ(p.points, 1);
        // The instantaneous mode prepares a single sample whatever the setting.
        EXPECT_EQ(p.echantillons, c.lecture == Instantanee ? 1 : 100);
        EXPECT_EQ(p.periode, 1000.0);
        EXPECT_FALSE(p.rappel);
        EXPECT_FALSE(p.carte);
        EXPECT_EQ(etat.sources.back(), PELAVORINE_SOURCE_AUCUNE);
        // Closed each round so the next Ouvrir starts afresh.
        pas->Fermer();
    }
}

TEST_F(PasAPasTest, TheLiveReadingLeavesThePointsAsTheyWere) {
    PasAPasEn(2, Instantanee);
    Remplir(2, {0.5, 0.25});
    // Reading n gives code 100n, so the first live reading is 0.1 V.
    etat.code = [](int slot, int, int lecture) { return slot == 2 ? 100 * lecture : 0; };
    ASSERT_TRUE(pas->Ouvrir());
    // Two points held: the window opens on the first free one.
    ASSERT_EQ(pas->Point(), 3);
    ASSERT_TRUE(pas->AllerAuPoint(2));
    // An interface that samples consecutive inputs only is given the channel map.
    etat.consecutives = true;
    // The live reading is the bench's first reading.
    ASSERT_TRUE(pas->LectureDirecte());
    EXPECT_TRUE(etat.preparations.back().carte);
    // The live reading stores nothing.
    EXPECT_EQ(Points(2), (std::vector<double>{0.5, 0.25}));
    EXPECT_DOUBLE_EQ(pas->ValeurDirecte(), 0.1);
    // Shown with two decimals and the unit V.
    EXPECT_EQ(pas->TexteDirect(), QStringLiteral(" Y = 0.10 V"));

    // "Acquérir" on an earlier point replaces that point only: the later ones stay.
    Remplir(2, {0.5, 0.25, 0.75});
    // The stored value equals the live value shown just before, and the window then moves on to
    // the next point.
    EXPECT_EQ(pas->Acquerir(false), Suite::Point);
    EXPECT_EQ(Points(2), (std::vector<double>{0.5, 0.1, 0.75}));
    EXPECT_EQ(pas->Point(), 3);
}

TEST_F(PasAPasTest, OneInputAtATimeFillsThePointInThreePressesThenPauses) {
    for (int n : {1, 2, 3})
        PasAPasEn(n, Instantanee);
    // The code tells the input and the reading it came from.
    etat.code = [](int slot, int, int lecture) { return 1000 * slot + lecture; };
    travail.pasAPas.methode = ReglagesPasAPas::VoieParVoie;
    ASSERT_TRUE(pas->Ouvrir());
    // Three inputs give three steps in the cycle.
    ASSERT_EQ(pas->Cycle().size(), 3u);

    EXPECT_EQ(pas->Acquerir(false), Suite::Entree);
    EXPECT_EQ(pas->Courante().numero, 2);
    EXPECT_EQ(pas->Acquerir(true), Suite::Entree);
    EXPECT_EQ(pas->Courante().numero, 3);
    // The third press completes the point and pauses on it instead of moving on.
    EXPECT_EQ(pas->Acquerir(false), Suite::PointApresPause);
    // Each input holds the reading taken at its own press; the point is full.
    for (int n : {1, 2, 3}) {
        ASSERT_EQ(Entree(n).NbPoints, 1);
        EXPECT_DOUBLE_EQ(Entree(n).LirePoint(1), (1000 * n + n) * 0.001);
    }
    EXPECT_EQ(pas->Point(), 1);
    EXPECT_EQ(pas->Courante().numero, 1);
    // Leaving the pause is a separate step.
    EXPECT_TRUE(pas->PointSuivant());
    EXPECT_EQ(pas->Point(), 2);

    // The global method stores every input of one reading and goes on at once.
    travail.pasAPas.methode = ReglagesPasAPas::Globale;
    // A single fourth reading serves every input, hence codes 1004 and 3004.
    EXPECT_EQ(pas->Acquerir(false), Suite::Point);
    EXPECT_DOUBLE_EQ(Entree(1).LirePoint(2), 1004 * 0.001);
    EXPECT_DOUBLE_EQ(Entree(3).LirePoint(2), 3004 * 0.001);
    EXPECT_EQ(pas->Point(), 3);
}

TEST_F(PasAPasTest, TypedPointsFollowTheCycleAndAreStoredExactly) {
    PasAPasEn(0, Clavier);
    PasAPasEn(1, Clavier);
    ASSERT_TRUE(pas->Ouvrir());
    // A keyboard entry shows the typing prompt in place of a live value.
    EXPECT_EQ(pas->TexteDirect(), PasAPas::TexteSaisieClavier);
    EXPECT_EQ(pas->Valider(QStringLiteral("1")), Suite::Entree);
    // A comma is taken as the decimal mark, and this second value finishes point 1.
    EXPECT_EQ(pas->Valider(QStringLiteral("1,5")), Suite::Point);
    EXPECT_EQ(pas->Point(), 2);
    // Back to the first entry of the cycle for point 2.
    EXPECT_EQ(pas->Courante().numero, 0);
    // A text that is no number is refused with its message, nothing stored.
    EXPECT_EQ(pas->Valider(QStringLiteral("abc")), Suite::Refusee);
    EXPECT_EQ(hote.Textes(Genre::Erreur), QStringList{QStringLiteral("Erreur de syntaxe")});
    EXPECT_EQ(Entree(0).NbPoints, 1);
    // At a new point the box shows the previous value; Enter keeps that value itself, not
    // its rounded text.
    Entree(0).EcrirePoint(1, 1.23456);
    EXPECT_EQ(pas->TexteNombre(pas->Courante()), QStringLiteral("1.23"));
    EXPECT_EQ(pas->Valider(pas->TexteNombre(pas->Courante())), Suite::Entree);
    EXPECT_EQ(Points(0), (std::vector<double>{1.23456, 1.23456}));
    // The k suffix multiplies by a thousand, and the entry's Maximum follows the new value.
    EXPECT_EQ(pas->Valider(QStringLiteral("2k")), Suite::Point);
    EXPECT_EQ(Points(1), (std::vector<double>{1.5, 2000}));
    EXPECT_DOUBLE_EQ(Entree(1).Maximum, 2000);
}

TEST_F(PasAPasTest, InsertAndDeleteMoveEveryEntryTogether) {
    PasAPasEn(0, Clavier);
    // Input 1 is fixed, yet its points move with the typed input's.
    PasAPasEn(1, Fixe);
    Remplir(0, {1, 2, 3});
    Remplir(1, {10, 20, 30});
    ASSERT_TRUE(pas->Ouvrir());
    ASSERT_TRUE(pas->AllerAuPoint(2));

    // A "No" leaves everything.
    hote.reponses = {false};
    // The question is still asked and recorded before the refusal.
    EXPECT_FALSE(pas->Inserer());
    EXPECT_EQ(Points(0), (std::vector<double>{1, 2, 3}));

    // Inserting at point 2 duplicates that point in both entries and shifts the rest.
    EXPECT_TRUE(pas->Inserer());
    EXPECT_EQ(Points(0), (std::vector<double>{1, 2, 2, 3}));
    EXPECT_EQ(Points(1), (std::vector<double>{10, 20, 20, 30}));
    ASSERT_TRUE(pas->AllerAuPoint(1));
    // Deleting point 1 shifts every later point down by one.
    EXPECT_TRUE(pas->SupprimerPointCourant());
    EXPECT_EQ(Points(0), (std::vector<double>{2, 2, 3}));
    EXPECT_EQ(Points(1), (std::vector<double>{20, 20, 30}));
    ASSERT_TRUE(pas->AllerAuPoint(2));
    // From point 2, only the points after it go; point 2 stays.
    EXPECT_TRUE(pas->SupprimerPointsSuivants());
    EXPECT_EQ(Points(0), (std::vector<double>{2, 2}));
    EXPECT_EQ(Points(1), (std::vector<double>{20, 20}));
    EXPECT_TRUE(pas->SupprimerTousLesPoints());
    EXPECT_TRUE(Points(0).empty());
    EXPECT_TRUE(Points(1).empty());
    // With everything gone the window is back on point 1.
    EXPECT_EQ(pas->Point(), 1);
    // One question per call, the refused insertion included.
    EXPECT_EQ(hote.Textes(Genre::Question),
              (QStringList{PasAPas::QuestionInsertion, PasAPas::QuestionInsertion,
                           PasAPas::QuestionPointCourant, PasAPas::QuestionPointsSuivants,
                           PasAPas::QuestionTousLesPoints}));
}

TEST_F(PasAPasTest, AFullEntryRefusesAnInsertion) {
    PasAPasEn(0, Clavier);
    // Ten values fill the capacity set in SetUp.
    Remplir(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(pas->Ouvrir());
    ASSERT_TRUE(pas->AllerAuPoint(3));
    // Refused with one beep and without asking.
    EXPECT_FALSE(pas->Inserer());
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(Points(0).back(), 10);
    EXPECT_TRUE(hote.Textes(Genre::Question).isEmpty());
}

TEST_F(PasAPasTest, UndoTakesBackTheLastPoint) {
    PasAPasEn(0, Clavier);
    ASSERT_TRUE(pas->Ouvrir());
    Taper({"1", "2", "3"});
    // Undo removes the last point, not the current one, and the window goes to the first free
    // point.
    ASSERT_TRUE(pas->AllerAuPoint(1));
    EXPECT_TRUE(pas->AnnulerDernierPoint());
    EXPECT_EQ(Points(0), (std::vector<double>{1, 2}));
    EXPECT_EQ(pas->Point(), 3);
    EXPECT_TRUE(pas->AnnulerDernierPoint());
    EXPECT_TRUE(pas->AnnulerDernierPoint());
    // With nothing left, undo fails and beeps once.
    EXPECT_FALSE(pas->AnnulerDernierPoint());
    EXPECT_EQ(bips, 1);
}

TEST_F(PasAPasTest, MovingStopsPastTheLastPointAndBeepsAtTheCapacity) {
    PasAPasEn(0, Clavier);
    Remplir(0, {1, 2, 3});
    ASSERT_TRUE(pas->Ouvrir());
    // The window opens on the first free point, and the text counts it against the capacity of 10.
    EXPECT_EQ(pas->Point(), 4);
    EXPECT_EQ(pas->TextePoint(), QStringLiteral("Point n° 4 sur 10"));
    // Past the first free point the move stops there, below 1 it stops at 1, and neither beeps.
    EXPECT_TRUE(pas->AllerAuPoint(9));
    EXPECT_EQ(pas->Point(), 4);
    EXPECT_TRUE(pas->AllerAuPoint(-3));
    EXPECT_EQ(pas->Point(), 1);
    EXPECT_EQ(bips, 0);

    pas->Fermer();
    Remplir(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(pas->Ouvrir());
    EXPECT_EQ(pas->Point(), 10); // a full entry opens on its last point
    // Past the capacity the move fails with a beep and stays put.
    EXPECT_FALSE(pas->PointSuivant());
    EXPECT_EQ(bips, 1);
    EXPECT_EQ(pas->Point(), 10);
}

TEST_F(PasAPasTest, ShellSortSwapsEveryVariableTogether) {
    TableVariables& t = travail.Variables();
    // Thirteen values with repeats and a negative one, so equal keys and signs both occur.
    const std::vector<double> x = {5, 3, 9, 1, 7, 3, 8, 2, 6, 4, 0, 9, -1};
    const int n = static_cast<int>(x.size());
    TypeId& a = *t.Variable(t.CreerVariable(QStringLiteral("A"), n, genre::Calculee));
    TypeId& b = *t.Variable(t.CreerVariable(QStringLiteral("B"), n, genre::Calculee));
    for (int i = 1; i <= n; ++i) {
        a.EcrirePoint(i, x[static_cast<std::size_t>(i - 1)]);
        // B = 100·A + i tags each pair with its index: for A = −1 at i = 13, B = −87 and
        // floor(−0.87) = −1.
        b.EcrirePoint(i, 100 * x[static_cast<std::size_t>(i - 1)] + i);
    }
    // Sorts both variables by A's values; A is in the list too, so it moves with them.
    PasAPas::TrierParAbscisse({&b, &a}, a);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            EXPECT_LE(a.LirePoint(i - 1), a.LirePoint(i)) << i;
        }
        // Each B stays with its A (its hundreds), and every B is still there once.
        EXPECT_EQ(std::floor(b.LirePoint(i) / 100), a.LirePoint(i)) << i;
    }
    double somme = 0;
    for (int i = 1; i <= n; ++i)
        somme += b.LirePoint(i) - 100 * a.LirePoint(i);
    // The tags left after removing 100·A still add up to 1 + … + 13 = 91, as before the sort.
    EXPECT_EQ(somme, n * (n + 1) / 2);
}

TEST_F(PasAPasTest, ClosingSortsByAnEntryAbscissaAndGivesTheWindowsBack) {
    PasAPasEn(0, Clavier);
    PasAPasEn(1, Clavier);
    // Showing input 1 in window 1 puts that window among those the open window manages.
    Entree(1).AfficherDans(1, true);
    TableFenetres& tf = travail.TableDesFenetres();
    DonneesFenetre& f1 = *tf.Donnees(1);
    // Kept to check that the scale comes back on close.
    const EchelleAxe x = f1.echelleX;

    // Against T, the window counts points while the window is open.
    ASSERT_TRUE(pas->Ouvrir());
    EXPECT_EQ(pas->FenetresDuJeu(), 1u);
    EXPECT_TRUE(f1.abscisseEnPoints);
    EXPECT_EQ(f1.echelleX.minimum, 1);
    EXPECT_EQ(f1.echelleX.maximum, 10);
    // While the window counts points, the abscissa of point 4 is 4.
    EXPECT_EQ(pas->AbscissePoint(1, 4), 4);
    // Typed in cycle order, input 0 gets 3, 1, 2 and input 1 gets 30, 10, 20.
    Taper({"3", "30", "1", "10", "2", "20"});
    pas->Fermer();
    EXPECT_FALSE(f1.abscisseEnPoints);
    EXPECT_EQ(f1.echelleX, x);
    // Window 1 counts in T: no sort.
    EXPECT_EQ(Points(0), (std::vector<double>{3, 1, 2}));
    // Entering points marks the work as changed.
    EXPECT_TRUE(travail.modifie);

    // Against EA0, the window keeps its abscissa and the points are sorted by it.
    tf.FixerAbscisse(1, QStringLiteral("EA0"), travail.Variables().CaseDe(&Entree(0)),
                     QStringLiteral("V"));
    ASSERT_TRUE(pas->Ouvrir());
    EXPECT_FALSE(f1.abscisseEnPoints);
    pas->Fermer();
    EXPECT_EQ(Points(0), (std::vector<double>{3, 1, 2})); // nothing entered, nothing sorted
    ASSERT_TRUE(pas->Ouvrir());
    Taper({"0", "0"});
    pas->Fermer();
    // The new 0 sorts first, and input 1's values follow their abscissas.
    EXPECT_EQ(Points(0), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(Points(1), (std::vector<double>{0, 10, 20, 30}));
}

TEST_F(PasAPasTest, OpeningNeedsAnEntryToTypeOrRead) {
    // No entry at all.
    ASSERT_FALSE(pas->Ouvrir());
    PasAPasEn(2, Fixe);
    // A fixed entry alone is not enough, and each failure adds the same error.
    EXPECT_FALSE(pas->Ouvrir());
    EXPECT_EQ(hote.Textes(Genre::Erreur),
              (QStringList{PasAPas::TexteSansVoie, PasAPas::TexteSansVoie}));
    EXPECT_FALSE(pas->Ouverte());
    // An inactive input is no entry.
    Entree(1).Etat = TypeVoie::Inactif;
    Entree(1).Lecture = Clavier;
    EXPECT_FALSE(pas->Ouvrir());
    PasAPasEn(3, Clavier);
    ASSERT_TRUE(pas->Ouvrir());
    // Both the fixed and the keyboard entry count as entries, but the cycle leaves the fixed one
    // out.
    ASSERT_EQ(pas->Entrees().size(), 2u);
    EXPECT_EQ(pas->Entrees()[0].groupe, PasAPas::Groupe::Fixe);
    EXPECT_EQ(pas->Cycle(), std::vector<int>{1});
}

TEST_F(PasAPasTest, KeptAcquisitionsAreCopiedBeforeTheFirstPoint) {
    PasAPasEn(1, Clavier);
    Remplir(1, {4, 5});
    // With earlier acquisitions to keep and a yes, opening copies input 1 to EA1_1 and empties it.
    travail.Parametres().garderPrecedentes = 1;
    hote.reponses = {true};
    ASSERT_TRUE(pas->Ouvrir());
    TableVariables& t = travail.Variables();
    const TypeId* copie = t.Variable(t.IndexVariable(QStringLiteral("EA1_1")));
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->NbPoints, 2);
    EXPECT_EQ(copie->LirePoint(2), 5);
    EXPECT_EQ(Entree(1).NbPoints, 0);
    EXPECT_EQ(pas->Point(), 1);
}

TEST_F(PasAPasTest, SettingsKeepTheirTotalAndSurviveTheWindow) {
    ReglagesPasAPas& r = travail.pasAPas;
    // Total in ms = samples × µs per point / 1000: 100 × 1000 µs gives 100 ms, then 50 samples
    // give 50 ms.
    EXPECT_EQ(r.DureeTotale(), 100.0);
    r.FixerEchantillons(50);
    EXPECT_EQ(r.DureeTotale(), 50.0);
    // Setting the total spreads it over the samples: 20 ms × 1000 / 50 = 400 µs.
    r.FixerDureeTotale(20.0);
    EXPECT_EQ(r.dureeParPoint, 400.0);
    r.FixerDureeTotale(0.0101); // 0.202 µs rounds to the least whole µs
    EXPECT_EQ(r.dureeParPoint, 1.0);

    PasAPasEn(0, Clavier);
    ASSERT_TRUE(pas->Ouvrir());
    Taper({"1", "2"});
    // Dropping zeros lasts only while the window is open; closing restores the setting and saves
    // the point reached, 3 after two points.
    pas->FixerSansZeros(true);
    EXPECT_FALSE(travail.nombres.garderZeros);
    pas->Fermer();
    EXPECT_TRUE(travail.nombres.garderZeros);
    EXPECT_EQ(r.pointCourant, 3);
}

} // namespace
