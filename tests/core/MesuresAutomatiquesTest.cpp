/*
 * Tests automatic measurement of a curve: the period found from level crossings, mean and RMS over
 * whole periods, extremes, the formatted texts, and the window selection left behind. Each test
 * builds a signal with Signal, then the Mesurer helper calls ChoisirCourbe before M::Mesurer, so
 * the shared reglages carries the chosen slot into Textes. Results are checked against plain sums
 * from MoyenneEtEfficace and against the stored points. Errors come from the host's error texts,
 * emptied with hote.Vider between cases.
 */
#include "TravailDeTest.h"

#include "core/store/Nombres.h"
#include "core/windows/MesuresAutomatiques.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;

namespace {
using M = MesuresAutomatiques;
// Peak of the test sine, so the expected RMS is 2/√2 ≈ 1.414, formatted "1.41 V" with three
// digits.
constexpr double kAmplitude = 2.0;
} // namespace

class MesuresAutomatiquesTest : public TravailDeTest {
protected:
    // A variable of NBPOINT points v(i) in volts, shown in window 1.
    int Signal(const std::function<double(int)>& v, const QString& nom = QStringLiteral("S")) {
        // Sized to the table's point count; the tests below expect 200 points, numbered from 1 to
        // NbPoint inclusive.
        const int slot = table.CreerVariable(nom, table.NbPoint(), genre::Acquise);
        for (int i = 1; i <= table.NbPoint(); ++i)
            Var(slot).EcrirePoint(i, v(i));
        Var(slot).Unite = QStringLiteral("V");
        // Called only after every point is written.
        Var(slot).CalculerStatistiques();
        Var(slot).AfficherDans(1, true);
        return slot;
    }
    // 36 points a period, rising through 0 between points 1 and 2, 37 and 38…: five whole
    // periods from point 1 to point 181, and a half period after them.
    int Sinus() {
        return Signal(
            [](int i) { return kAmplitude * std::sin(2 * std::numbers::pi * (i - 1.5) / 36); });
    }
    std::optional<ResultatsMesures> Mesurer(const QString& nom,
                                            UsageMesures usage = UsageMesures::Bureau()) {
        // Choosing the curve fills reglages.caseCourbe and reglages.fenetre; a leading blank in
        // the name is accepted, as the first test shows with "  S".
        M::ChoisirCourbe(table, reglages, nom, usage);
        return M::Mesurer(table, hote, travail.MotDesDemandes(), reglages, usage);
    }
    TextesMesures Textes(const ResultatsMesures& r, int chiffres = 3) {
        const TypeId* v = table.Variable(reglages.caseCourbe);
        // With no variable in caseCourbe the texts get an empty unit instead of dereferencing
        // null.
        return M::Textes(travail.nombres, chiffres, v ? v->Unite : QString(), r);
    }
    SelectionFenetre Selection() { return travail.TableDesFenetres().Selection(1); }
    void FixerSelection(bool active, int premier, int dernier, int variable) {
        travail.TableDesFenetres().FixerSelection(1, {active, premier, dernier, variable});
    }
    // Mean and RMS value of points a..b of a variable, summed plainly.
    std::pair<double, double> MoyenneEtEfficace(int slot, int a, int b) {
        double s = 0, q = 0;
        for (int i = a; i <= b; ++i) {
            s += Var(slot).LirePoint(i);
            q += Var(slot).LirePoint(i) * Var(slot).LirePoint(i);
        }
        // Divides by the inclusive count, e.g. points 1..181 give 181.
        return {s / (b - a + 1), std::sqrt(q / (b - a + 1))};
    }
    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }

    // Shared by every call in a test; later cases change automatique, nbPeriodes and niveau on it.
    ReglagesMesures reglages = ReglagesMesures::Initiaux(3);
};

TEST_F(MesuresAutomatiquesTest, SineOverItsWholePeriods) {
    const int s = Sinus();
    const auto r = Mesurer(QStringLiteral("  S"));
    ASSERT_TRUE(r);
    EXPECT_EQ(reglages.caseCourbe, s);
    EXPECT_EQ(reglages.fenetre, 1);
    // "7.20 ms" below means 36 × TBase = 7.2 ms, so TBase is 0.2 ms and the frequency is 1/7.2 ms
    // ≈ 138.89 Hz.
    EXPECT_NEAR(r->periode, 36 * table.TBase(), 1e-12);
    EXPECT_NEAR(r->Frequence(), 1 / (36 * table.TBase()), 1e-6);
    // Mean and RMS over the crossings only: the half period after them would move the mean
    // away from 0.
    EXPECT_EQ(r->premier, 1);
    EXPECT_EQ(r->dernier, 181);
    EXPECT_NEAR(r->moyenne, 0.0, 2e-3);
    EXPECT_NEAR(r->efficace, kAmplitude / std::sqrt(2.0), 5e-3);
    const auto [moyenne, efficace] = MoyenneEtEfficace(s, 1, 181);
    EXPECT_NEAR(r->moyenne, moyenne, 1e-12);
    EXPECT_NEAR(r->efficace, efficace, 1e-12);
    const auto points = Points(s);
    // Extremes must equal stored points exactly, not interpolated values.
    EXPECT_EQ(r->minimum, *std::min_element(points.begin(), points.end()));
    EXPECT_EQ(r->maximum, *std::max_element(points.begin(), points.end()));
    EXPECT_NEAR(r->minimum, -kAmplitude, 0.01);
    EXPECT_NEAR(r->maximum, kAmplitude, 0.01);
    EXPECT_TRUE(Erreurs().isEmpty());

    // The window shows the periods measured; its frame and curves are to be drawn again.
    EXPECT_EQ(Selection().premier, 1);
    EXPECT_EQ(Selection().dernier, 181);
    EXPECT_TRUE(Selection().active);
    EXPECT_EQ(Selection().variable, s);
    EXPECT_EQ(travail.Demandes() & (demande::Cadre | demande::Courbes),
              demande::Cadre | demande::Courbes);

    const TextesMesures t = Textes(*r);
    EXPECT_EQ(t.periode, "7.20 ms");
    EXPECT_EQ(t.frequence, "139 Hz");
    // The crest falls at i = 10.5, between samples; point 10 gives 2·sin(85°) ≈ 1.992, hence 1.99
    // rather than 2.00.
    EXPECT_EQ(t.maximum, "1.99 V");
    EXPECT_EQ(t.minimum, "-1.99 V");
    EXPECT_EQ(t.efficace, "1.41 V");
    // Only the digits change: the same results, more digits.
    const TextesMesures cinq = Textes(*r, 5);
    EXPECT_EQ(cinq.periode, "7.2000 ms");
    EXPECT_EQ(cinq.frequence, "138.89 Hz");

    // The extremes come from the whole range, also beyond the last crossing.
    Var(s).EcrirePoint(200, 2.5);
    const auto pointe = Mesurer(QStringLiteral("S"));
    ASSERT_TRUE(pointe);
    EXPECT_EQ(pointe->maximum, 2.5);
    EXPECT_LT(pointe->dernier, 200);
}

TEST_F(MesuresAutomatiquesTest, SquareWave) {
    // +1 V for 10 points, then -1 V for 10: rising at points 20, 40… 180.
    const int s = Signal([](int i) { return (i - 1) % 20 < 10 ? 1.0 : -1.0; });
    const auto r = Mesurer(QStringLiteral("S"));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->periode, 20 * table.TBase(), 1e-12);
    EXPECT_EQ(r->premier, 20);
    EXPECT_EQ(r->dernier, 180);
    EXPECT_DOUBLE_EQ(r->moyenne, MoyenneEtEfficace(s, 20, 180).first);
    // Every point is ±1, so the RMS is exactly 1 whatever the range.
    EXPECT_DOUBLE_EQ(r->efficace, 1.0);
    EXPECT_EQ(r->minimum, -1.0);
    EXPECT_EQ(r->maximum, 1.0);
}

TEST_F(MesuresAutomatiquesTest, WithoutAPeriodTheWholeRangeIsMeasuredSilently) {
    struct Cas {
        const char* cas;
        std::function<double(int)> v;
        bool automatique;
        int periodes;
    };
    // A constant never crosses its level; the sine holds only five whole periods, so asking for
    // six in manual mode finds none.
    const Cas cas[] = {
        {"constant", [](int) { return -0.25; }, true, 1},
        {"six periods asked of five",
         [](int i) { return kAmplitude * std::sin(2 * std::numbers::pi * (i - 1.5) / 36); }, false,
         6},
    };
    for (const Cas& c : cas) {
        hote.Vider();
        table.SupprimerVariable(QStringLiteral("S"));
        const int s = Signal(c.v);
        FixerSelection(true, 30, 90, s);
        reglages.automatique = c.automatique;
        reglages.nbPeriodes = c.periodes;
        const auto r = Mesurer(QStringLiteral("S"));
        ASSERT_TRUE(r) << c.cas;
        // Without a period the result falls back to the full 1..200 range and the selection of
        // 30..90 set just before is dropped.
        EXPECT_EQ(r->periode, 0.0) << c.cas;
        EXPECT_EQ(r->premier, 1) << c.cas;
        EXPECT_EQ(r->dernier, 200) << c.cas;
        const auto [moyenne, efficace] = MoyenneEtEfficace(s, 1, 200);
        EXPECT_NEAR(r->moyenne, moyenne, 1e-12) << c.cas;
        EXPECT_NEAR(r->efficace, efficace, 1e-12) << c.cas;
        EXPECT_TRUE(Erreurs().isEmpty()) << c.cas;
        // The selection goes back to the whole curve.
        EXPECT_FALSE(Selection().active) << c.cas;
        EXPECT_EQ(Selection().premier, 1) << c.cas;
        EXPECT_EQ(Selection().dernier, 200) << c.cas;
        const TextesMesures t = Textes(*r);
        EXPECT_EQ(t.periode, "0") << c.cas;
        // A zero period prints "0", and its frequency cannot be formed, so it shows the overflow
        // stars.
        EXPECT_EQ(t.frequence, " ***") << c.cas;
    }
    // The moyenne text is formatted with the curve's unit, as for the other results.
    EXPECT_EQ(Textes(ResultatsMesures{0, -0.25, 0.25, -0.25, -0.25, 1, 200}).moyenne, "-0.25 V");
}

TEST_F(MesuresAutomatiquesTest, ManualModeMeasuresTheCountAskedWithTheLevelGiven) {
    const int s = Sinus();
    reglages.automatique = false;
    reglages.nbPeriodes = 3;
    reglages.niveau = 0.0;
    const auto r = Mesurer(QStringLiteral("S"));
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->periode, 36 * table.TBase(), 1e-12);
    EXPECT_EQ(Selection().premier, 1);
    // Three periods from point 1 end at 1 + 3 × 36 = 109.
    EXPECT_EQ(Selection().dernier, 109);
    EXPECT_TRUE(Selection().active);
    EXPECT_EQ(r->dernier, 109);
    EXPECT_NEAR(r->efficace, MoyenneEtEfficace(s, 1, 109).second, 1e-12);

    // A level the signal never reaches: no period.
    reglages.niveau = 5.0;
    const auto haut = Mesurer(QStringLiteral("S"));
    ASSERT_TRUE(haut);
    EXPECT_EQ(haut->periode, 0.0);
}

TEST_F(MesuresAutomatiquesTest, PartialSelectionDependsOnTheUse) {
    const int s = Sinus();
    // Points 37..150 hold the crossings 37, 73, 109 and 145.
    FixerSelection(true, 37, 150, s);
    const auto modelisation = Mesurer(QStringLiteral("S"), UsageMesures::Modelisation());
    ASSERT_TRUE(modelisation);
    EXPECT_NEAR(modelisation->periode, 36 * table.TBase(), 1e-12);
    EXPECT_EQ(modelisation->premier, 37);
    EXPECT_EQ(modelisation->dernier, 145);
    // Extremes over the selection only: no point of the selection reaches the last crest.
    const auto points = Points(s);
    EXPECT_EQ(modelisation->maximum, *std::max_element(points.begin() + 36, points.begin() + 150));
    // The selection comes back, without a redraw.
    EXPECT_TRUE(Selection().active);
    EXPECT_EQ(Selection().premier, 37);
    EXPECT_EQ(Selection().dernier, 150);
    // Neither Cadre nor Courbes is requested because the selection is left as it was.
    EXPECT_EQ(travail.Demandes() & (demande::Cadre | demande::Courbes), 0);

    // From the desk the selection made before is dropped: the whole curve is measured.
    const auto bureau = Mesurer(QStringLiteral("S"), UsageMesures::Bureau());
    ASSERT_TRUE(bureau);
    EXPECT_EQ(bureau->premier, 1);
    EXPECT_EQ(bureau->dernier, 181);
    EXPECT_EQ(Selection().dernier, 181);
}

TEST_F(MesuresAutomatiquesTest, NothingToMeasure) {
    // Zero points, a one-point calculated variable, an unknown name and an empty name must all be
    // refused.
    const int vide = table.CreerVariable(QStringLiteral("Vide"), 10, genre::Acquise);
    Var(vide).NbPoints = 0;
    table.CreerVariable(QStringLiteral("k"), 1, genre::Calculee);
    // Requested beforehand so the test can see Mesurer withdraw the request.
    travail.MotDesDemandes().Demander(demande::Mesures);
    for (const char* nom : {"Inconnue", "Vide", "k", ""}) {
        hote.Vider();
        // Set to a non-zero slot so the reset to 0 on refusal is visible.
        reglages.caseCourbe = 5;
        EXPECT_FALSE(Mesurer(QString::fromLatin1(nom))) << nom;
        EXPECT_EQ(reglages.caseCourbe, 0) << nom;
        EXPECT_EQ(Erreurs(), QStringList{"MESURES: Pas de variable sélectionnée"}) << nom;
    }
    // Measuring withdrew its own request.
    EXPECT_EQ(travail.Demandes() & demande::Mesures, 0);
}

TEST_F(MesuresAutomatiquesTest, OverflowShowsStars) {
    // Alternating ±1e200: squaring gives 1e400, beyond double range, and both mean and RMS come
    // back as Debordement while the extremes stay finite.
    Signal([](int i) { return i % 2 ? 1e200 : -1e200; });
    const auto r = Mesurer(QStringLiteral("S"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->moyenne, ResultatsMesures::Debordement);
    EXPECT_EQ(r->efficace, ResultatsMesures::Debordement);
    EXPECT_EQ(r->maximum, 1e200);
    const TextesMesures t = Textes(*r);
    EXPECT_EQ(t.moyenne, " ***");
    EXPECT_EQ(t.efficace, " ***");
    EXPECT_NE(t.maximum, " ***");
}

TEST_F(MesuresAutomatiquesTest, CurvesOfferedAndPreselected) {
    // A fresh work has no curve to offer: the tool does not open.
    EXPECT_TRUE(M::Courbes(table).empty());
    const int s = Sinus();
    const int autre = Signal([](int i) { return i; }, QStringLiteral("R"));
    Signal([](int i) { return i; }, QStringLiteral("Seul"));
    // Hidden from window 1, so Courbes does not offer it.
    table.Variable(table.IndexVariable(QStringLiteral("Seul")))->AfficherDans(1, false);
    std::vector<int> offertes;
    for (const EntreeListe& e : M::Courbes(table))
        offertes.push_back(e.slot);
    EXPECT_EQ(offertes, (std::vector<int>{s, autre}));

    // The window's current curve is the fallback whenever the saved name is not among the offered
    // curves.
    travail.TableDesFenetres().Donnees(1)->courbeCourante = autre;
    struct Cas {
        const char* nom;
        int attendu;
    };
    for (const Cas c : {Cas{"S", s}, Cas{"Seul", autre}, Cas{"", autre}, Cas{"Inconnue", autre},
                        Cas{"T", autre}}) {
        reglages.nomCourbe = QString::fromLatin1(c.nom);
        EXPECT_EQ(M::CourbeAuRemplissage(table, travail.TableDesFenetres(), reglages), c.attendu)
            << c.nom;
    }
}
