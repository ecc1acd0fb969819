/*
 * Exercises the curve processing operations of Traitements (derivation, integration, smoothing,
 * copy, resampling and part extraction) and the linear ramp, all on a 65-point time base. The
 * fixture builds Traitements over the work's variable table, windows, scripted host, request word,
 * processing record and modified flag, so each result can be read back from those shared objects.
 * A run goes Ouvrir, then ChoisirSource, then fields of the record e, then Ok, which returns an
 * IssueTraitement holding success, status, error text, area or destination slot. The host's canned
 * answers in hote.reponses settle the replace questions, and hote.Textes returns the errors,
 * information and questions that were shown.
 */
#include "TravailDeTest.h"

#include "core/analysis/OperationsTraitement.h"
#include "core/analysis/RampeLineaire.h"
#include "core/analysis/Reechantillonnage.h"
#include "core/analysis/Traitements.h"
#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/ErreursCalcul.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/store/Couleurs.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;
using E = EnregistrementTraitement;

namespace {
// Point i lies at t = (i − 1)·kPas, so point 17 is t = 0.25, point 33 is 0.5 and point 49 is 0.75,
// which the bounds and selections below rely on.
constexpr double kPas = 1.0 / 64; // an exact binary step: bounds fall on the points
constexpr int kPoints = 65;       // T = 0 … 1
} // namespace

// Fixture: a TravailDeTest with a Traitements bound to its parts, plus helpers that build curves
// and run one operation.
class TraitementsTest : public TravailDeTest {
protected:
    // Traitements gets the work's own record and modified flag, so a test can set options through
    // e and check travail.modifie and travail.Demandes() after Ok.
    Traitements traitements{table,
                            travail.TableDesFenetres(),
                            hote,
                            travail.MotDesDemandes(),
                            travail.traitement,
                            travail.modifie};
    // The same processing record Traitements reads; tests write the form's fields here before Ok
    // and read back what Ok changed, such as echec or a raised smoothing order.
    E& e = travail.traitement;

    // The table is resized and given its time base before any test creates curves, so each curve
    // has kPoints points with step kPas.
    void SetUp() override {
        table.ChangerNbPoints(kPoints, true);
        table.CreerBaseDeTemps(kPas);
        // Called after the time base is made, so the requests raised during setup are taken before
        // a test checks Demandes.
        travail.PrendreDemandes();
    }
    // A stored curve v(t) over the time base, shown in window 1.
    int Signal(const QString& nom, const std::function<double(double)>& v,
               std::uint16_t g = genre::Acquise) {
        // Points are 1-based: point i gets v((i − 1)·kPas), so point 1 is v(0) and point 65 is
        // v(1).
        const int slot = table.CreerVariable(nom, kPoints, g);
        for (int i = 1; i <= kPoints; ++i)
            Var(slot).EcrirePoint(i, v((i - 1) * kPas));
        Var(slot).Unite = "V";
        // The statistics are filled here because tests read Moyenne and Maximum, and ChoisirSource
        // takes bounds from the curve's extremes.
        Var(slot).CalculerStatistiques();
        // Window 1 is the processing window whose abscissa (T unless a test sets another) is used
        // for derivation, integration and resampling.
        Var(slot).AfficherDans(1, true);
        return slot;
    }
    // A channel as an acquisition leaves it: kPoints points.
    void Voie(const QString& nom) {
        // Only the last point is written; the capacity gives the channel its kPoints points, so it
        // counts as a curve for the source lists.
        Var(nom).FixerCapacite(kPoints);
        Var(nom).EcrirePoint(kPoints, 1.0);
    }
    // Opens the form on an operation, chooses the source and the destination, sets the page.
    IssueTraitement Lancer(int operation, const QString& source, const QString& destination,
                           const std::function<void(E&)>& page = {}) {
        // The page callback runs after ChoisirSource and the destination, so it can override what
        // ChoisirSource filled, such as the bounds or even the source name.
        EXPECT_TRUE(traitements.Ouvrir(operation));
        traitements.ChoisirSource(source);
        e.destination = destination;
        if (page) page(e);
        return traitements.Ok();
    }
    // Yields null when the name is not in the table, which the tests use to check that nothing was
    // created.
    const TypeId* Cherche(const QString& nom) const {
        return table.Variable(table.IndexVariable(nom));
    }
    // Each test calls hote.Vider between runs, so these lists hold only the messages of the last
    // run.
    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }
    QStringList Informations() const { return hote.Textes(HoteScripte::Genre::Information); }
};

// --- Derivation and integration ----------------------------------------------------------

TEST_F(TraitementsTest, DerivativeOfTSquaredIsTwoT) {
    // The exact derivative is 2t; point 33 (t = 0.5) must give 1.0, and the end points are checked
    // too, so the numerical derivative is exact for a parabola at every point.
    const int u = Signal("U", [](double t) { return t * t; });
    const IssueTraitement issue = Lancer(E::Derivation, "U", "DU");
    ASSERT_TRUE(issue.Reussi()) << S(issue.erreur);
    const TypeId* d = Cherche("DU");
    ASSERT_TRUE(d);
    EXPECT_EQ(issue.destination, table.CaseDe(d));
    ASSERT_EQ(d->NbPoints, kPoints);
    for (int i = 1; i <= kPoints; ++i)
        EXPECT_NEAR(d->LirePoint(i), 2 * (i - 1) * kPas, 1e-9) << "point " << i;
    // A stored result, in the source's windows, drawn over the source's range.
    EXPECT_TRUE(d->Genre & genre::Acquise);
    EXPECT_FALSE(d->Genre & genre::Calculee);
    EXPECT_TRUE(d->EstAffichee(1));
    // The unit is built from the source's V and the time unit s.
    EXPECT_EQ(d->Unite, "V/s");
    EXPECT_TRUE(d->AdaptationEchelle);
    // The result points back to the slot of its source.
    EXPECT_EQ(d->Reference, u);
    // Statistics are computed on the result: the largest value is 2·1 at t = 1.
    EXPECT_NEAR(d->Maximum, 2.0, 1e-9);
    // Every window is drawn again and the work is to be saved.
    EXPECT_EQ(travail.Demandes() & demande::Redessiner, demande::Redessiner);
    EXPECT_TRUE(travail.modifie);
    EXPECT_FALSE(e.echec);
    EXPECT_TRUE(Erreurs().isEmpty());
}

TEST_F(TraitementsTest, DerivativeWithoutScaleAdaptationIsDrawnAsItIs) {
    Signal("U", [](double t) { return t * t; });
    // A previous result adapted to the source is replaced by one drawn unscaled.
    ASSERT_TRUE(Lancer(E::Derivation, "U", "DU").Reussi());
    // DU exists after the first run, so the replace question is asked and the canned true accepts
    // it.
    hote.reponses = {true};
    const IssueTraitement issue =
        Lancer(E::Derivation, "U", "DU", [](E& r) { r.echelleAdaptee = false; });
    ASSERT_TRUE(issue.Reussi());
    const TypeId* d = Cherche("DU");
    EXPECT_FALSE(d->AdaptationEchelle);
    // With no scale adaptation the result keeps a multiplier of 1 and no offset.
    EXPECT_EQ(d->Multiplicateur, 1.0);
    EXPECT_EQ(d->Decalage, 0.0);
}

TEST_F(TraitementsTest, DerivativeSmoothingAlwaysUsesOrderTwenty) {
    // A noisy line: the smoothing order changes the result.
    const auto bruit = [](double t) { return 3 * t + 0.05 * std::sin(t * 977.0); };
    Signal("U", bruit);
    const IssueTraitement issue = Lancer(E::Derivation, "U", "DU", [](E& r) {
        r.lissageDerivee = true;
        r.ordreLissage = 4;
    });
    ASSERT_TRUE(issue.Reussi());

    // Vectors are sized kPoints + 1 because the numeric library is 1-based; index 0 is unused.
    std::vector<double> x(kPoints + 1), y(kPoints + 1), d(kPoints + 1), ordre20(kPoints + 1),
        ordre4(kPoints + 1);
    for (int i = 1; i <= kPoints; ++i) {
        x[i] = (i - 1) * kPas;
        y[i] = bruit(x[i]);
    }
    // The reference is rebuilt by hand: derivative with parameter 3, then smoothing at order 20
    // and at order 4; a return of 0 means success.
    ASSERT_EQ(numerique::DeriveeNumerique(kPoints, x, y, 3, x, kPoints, d), 0);
    ASSERT_EQ(numerique::LissagePolynomial(kPoints, x, d, 20, kPoints, ordre20), 0);
    ASSERT_EQ(numerique::LissagePolynomial(kPoints, x, d, 4, kPoints, ordre4), 0);
    const TypeId* du = Cherche("DU");
    double ecart4 = 0;
    for (int i = 1; i <= kPoints; ++i) {
        // The result matches order 20 to 1e-9 and differs from order 4 by over 1e-3, so the
        // requested order 4 is not the one used after a derivation.
        EXPECT_NEAR(du->LirePoint(i), ordre20[i], 1e-9) << "point " << i;
        ecart4 = std::max(ecart4, std::fabs(du->LirePoint(i) - ordre4[i]));
    }
    EXPECT_GT(ecart4, 1e-3);
}

TEST_F(TraitementsTest, PrimitiveOfCosineIsSine) {
    Signal("C", [](double t) { return std::cos(t); });
    const IssueTraitement issue = Lancer(E::Integration, "C", "IC", [](E& r) {
        r.courbePrimitive = true;
        r.echelleAdaptee = false;
    });
    ASSERT_TRUE(issue.Reussi());
    const TypeId* c = Cherche("IC");
    ASSERT_EQ(c->NbPoints, kPoints);
    for (int i = 1; i <= kPoints; ++i)
        EXPECT_NEAR(c->LirePoint(i), std::sin((i - 1) * kPas), 3e-5) << "point " << i;
    EXPECT_EQ(c->Unite, "V.s");
    EXPECT_FALSE(c->AdaptationEchelle);
}

TEST_F(TraitementsTest, AreaBetweenBounds) {
    Signal("U", [](double t) { return 2 * t; });
    Signal("C", [](double t) { return std::cos(t); });
    struct Cas {
        const char* source;
        double inferieure, superieure, aire, tolerance;
    };
    // For U = 2t the area from a to b is b² − a²: 0.75² − 0.25² = 0.5; bounds beyond the ends clip
    // to 0 and 1, giving 1; from 100 to 0.25 the upper bound clips to 1 and the order is reversed,
    // −(1 − 0.0625) = −0.9375.
    const Cas cas[] = {
        {"U", 0.25, 0.75, 0.5, 1e-12},    // t² from 0.25 to 0.75, exact for a line
        {"U", 0.75, 0.25, -0.5, 1e-12},   // decreasing bounds: the negative area
        {"U", -5, 100, 1.0, 1e-12},       // bounds beyond the ends: the whole curve
        {"U", 100, -5, -1.0, 1e-12},      // and its negative
        {"U", 100, 0.25, -0.9375, 1e-12}, // one bound beyond the end: to the end
        {"C", 0, 1, std::sin(1.0), 1e-4}, // the integral of cos is sin
        {"C", 1, 0.5, std::sin(0.5) - std::sin(1.0), 1e-4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.inferieure));
        // Cleared so the check below sees only this case's information box.
        hote.Vider();
        const int avant = table.DerniereCase();
        // An empty destination is accepted here because area mode writes no variable.
        const IssueTraitement issue = Lancer(E::Integration, c.source, "", [&](E& r) {
            r.courbePrimitive = false;
            r.borneInferieure = c.inferieure;
            r.borneSuperieure = c.superieure;
        });
        ASSERT_TRUE(issue.Reussi()) << S(issue.erreur);
        ASSERT_TRUE(issue.aire);
        EXPECT_NEAR(*issue.aire, c.aire, c.tolerance);
        // The area is reported as one information text, the same as issue.information.
        EXPECT_EQ(Informations(), QStringList{issue.information});
        EXPECT_EQ(table.DerniereCase(), avant); // no variable
    }
    // The text of the box: the value rounded to 6 decimals.
    EXPECT_EQ(Traitements::TexteAire(-0.5), "Valeur = -0.5");
    // sin(1) = 0.84147098… rounds to six decimals as 0.841471.
    EXPECT_EQ(Traitements::TexteAire(std::sin(1.0)), "Valeur = 0.841471");
}

TEST_F(TraitementsTest, ChoosingAVariableTakesItsExtremesAsBoundsOfTheWholeArea) {
    Signal("U", [](double t) { return 2 * t; });
    ASSERT_TRUE(traitements.Ouvrir(E::Integration));
    traitements.ChoisirSource("U");
    // The window's abscissa T becomes the variable to integrate against, and its extremes 0 and 1
    // become the bounds.
    EXPECT_EQ(e.parRapport, "T");
    EXPECT_EQ(e.borneInferieure, 0.0);
    EXPECT_EQ(e.borneSuperieure, 1.0);
    e.courbePrimitive = false;
    // The upper bound on the last point takes the last segment in.
    const IssueTraitement issue = traitements.Ok();
    ASSERT_TRUE(issue.aire);
    // The integral of 2t over 0…1 is 1.
    EXPECT_NEAR(*issue.aire, 1.0, 1e-12);
}

TEST_F(TraitementsTest, ProcessingAgainstAnotherVariable) {
    // dU/dX with U = X²: 2X, whatever the window's abscissa.
    Signal("X", [](double t) { return 3 * t + 1; });
    Signal("U", [](double t) { return (3 * t + 1) * (3 * t + 1); });
    ASSERT_TRUE(traitements.Ouvrir(E::Derivation));
    traitements.ChoisirSource("U");
    // Choosing X resets the bounds to X's extremes, 1 and 4.
    ASSERT_TRUE(traitements.ChoisirParRapport("X"));
    EXPECT_EQ(e.borneInferieure, 1.0);
    EXPECT_EQ(e.borneSuperieure, 4.0);
    e.destination = "DU";
    ASSERT_TRUE(traitements.Ok().Reussi());
    // Every eighth point is checked: point 9 has X = 3·8/64 + 1 = 1.375, so the result must be
    // 2.75.
    for (int i = 1; i <= kPoints; i += 8)
        EXPECT_NEAR(Cherche("DU")->LirePoint(i), 2 * (3 * (i - 1) * kPas + 1), 1e-9);
}

// --- Smoothing and copy --------------------------------------------------------------------

TEST_F(TraitementsTest, SmoothingKeepsALineAndFlattensNoise) {
    Signal("L", [](double t) { return 4 * t - 1; });
    Signal("B", [](double t) { return std::sin(t * 977.0); });
    // Order 10 on a line must give the line back at every point, ends included.
    ASSERT_TRUE(Lancer(E::Lissage, "L", "LL", [](E& r) { r.ordreLissage = 10; }).Reussi());
    ASSERT_TRUE(Lancer(E::Lissage, "B", "BL", [](E& r) { r.ordreLissage = 10; }).Reussi());
    const TypeId* ll = Cherche("LL");
    for (int i = 1; i <= kPoints; ++i)
        EXPECT_NEAR(ll->LirePoint(i), 4 * (i - 1) * kPas - 1, 1e-9);
    EXPECT_EQ(ll->Unite, "V");
    EXPECT_TRUE(ll->EstAffichee(1));
    // The spread around the mean shrinks.
    const auto ecartType = [](const TypeId& v) {
        double s = 0;
        for (int i = 1; i <= v.NbPoints; ++i)
            s += (v.LirePoint(i) - v.Moyenne) * (v.LirePoint(i) - v.Moyenne);
        return std::sqrt(s / v.NbPoints);
    };
    // The smoothed noise must spread less than 70% of the source's.
    EXPECT_LT(ecartType(*Cherche("BL")), 0.7 * ecartType(*Cherche("B")));
}

TEST_F(TraitementsTest, SmoothingOrderIsAtLeastTwo) {
    Signal("B", [](double t) { return std::sin(t * 977.0); });
    // Blocks of fewer than 2 points would not smooth: the order box stops at 2.
    EXPECT_EQ(Traitements::OrdreMinimum(E::Lissage), 2);
    // Ok raises an order of 0 to the minimum of 2 in the record itself.
    ASSERT_TRUE(Lancer(E::Lissage, "B", "BL", [](E& r) { r.ordreLissage = 0; }).Reussi());
    EXPECT_EQ(e.ordreLissage, 2);
}

TEST_F(TraitementsTest, SmoothingInPlaceKeepsTheSourcesOwnAbscissa) {
    // A curve with its own abscissa (a resampled one) smoothed into itself.
    const int b = Signal("B", [](double t) { return std::sin(t * 977.0); });
    // The origin 2.0 and step 0.5 set here are read back unchanged after B is smoothed into
    // itself.
    Var(b).FixerAbscisseLineaire("T", 0.5, 2.0);
    // B is its own destination and exists, so the replace question is answered yes.
    hote.reponses = {true};
    ASSERT_TRUE(Lancer(E::Lissage, "B", "B").Reussi());
    double origine = 0, pas = 0;
    ASSERT_TRUE(Var(b).AbscisseLineaireDefinie(origine, pas));
    EXPECT_EQ(origine, 2.0);
    EXPECT_EQ(pas, 0.5);
    EXPECT_EQ(Var(b).NbPoints, kPoints);
}

TEST_F(TraitementsTest, CopyTakesValuesAndUnitButNeitherWindowsNorColour) {
    const int u = Signal("U", [](double t) { return 5 * t; });
    Var(u).Couleur = 0x123456;
    ASSERT_TRUE(Lancer(E::Copie, "U", "V2").Reussi());
    const TypeId* c = Cherche("V2");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->NbPoints, kPoints);
    EXPECT_EQ(c->LirePoint(kPoints), 5.0);
    EXPECT_EQ(c->Unite, "V");
    // No window bits: the copy is shown nowhere, and its colour is not the source's.
    EXPECT_EQ(c->Fenetres, 0u);
    EXPECT_NE(c->Couleur, 0x123456);
    EXPECT_TRUE(c->Genre & genre::Acquise);
}

// --- Resampling ----------------------------------------------------------------------------

TEST_F(TraitementsTest, ResamplingALineAndASine) {
    // The two sources have different colours, 0x123456 and 0, yet both results get magenta below.
    Var(Signal("L", [](double t) { return 3 * t + 1; })).Couleur = 0x123456;
    Var(Signal("S", [](double t) { return std::sin(2 * std::numbers::pi * t); })).Couleur = 0;
    struct Cas {
        const char* source;
        std::function<double(double)> f;
        double tolerance;
    };
    // The line is rebuilt exactly; the sine only within 1e-4 of the curve between samples.
    const Cas cas[] = {{"L", [](double x) { return 3 * x + 1; }, 1e-12},
                       {"S", [](double x) { return std::sin(2 * std::numbers::pi * x); }, 1e-4}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.source);
        // Limits in decreasing order are put back in order.
        const IssueTraitement issue = Lancer(E::Reechantillonnage, c.source, "R", [](E& r) {
            r.limiteInferieure = 0.7;
            r.limiteSuperieure = 0.2;
            r.nbPointsReechantillonnage = 11;
        });
        // Set after this case's run, for the next case, whose destination R already exists.
        hote.reponses = {true}; // R is replaced by the next case
        ASSERT_TRUE(issue.Reussi()) << S(issue.erreur);
        const TypeId* r = Cherche("R");
        ASSERT_EQ(r->NbPoints, 11);
        for (int j = 1; j <= 11; ++j)
            EXPECT_NEAR(r->LirePoint(j), c.f(0.2 + (j - 1) * 0.05), c.tolerance) << "point " << j;
        // Its own abscissa: origin a, step (b − a)/(N − 1), named after the window's abscissa.
        double origine = 0, pas = 0;
        ASSERT_TRUE(r->AbscisseLineaireDefinie(origine, pas));
        EXPECT_DOUBLE_EQ(origine, 0.2);
        EXPECT_DOUBLE_EQ(pas, 0.05);
        EXPECT_EQ(r->NomAbscisse, "T");
        // The last of 11 points lands on the upper limit: 0.2 + 10·0.05 = 0.7.
        EXPECT_DOUBLE_EQ(r->Abscisse(11, 1), 0.7);
        EXPECT_EQ(r->Genre & (genre::Acquise | genre::AbscisseLineaire),
                  genre::Acquise | genre::AbscisseLineaire);
        EXPECT_EQ(r->Couleur, Reechantillonnage::Magenta);
        EXPECT_EQ(r->Unite, "V");
        EXPECT_TRUE(r->EstAffichee(1));
    }
}

TEST_F(TraitementsTest, ChoosingASourceSetsTheResamplingLimitsAndCount) {
    Signal("U", [](double t) { return t; });
    ASSERT_TRUE(traitements.Ouvrir(E::Reechantillonnage));
    // The window showing U becomes the resampling window; its limits come from 0…1 and the count
    // from U's kPoints.
    ASSERT_TRUE(traitements.ChoisirSource("U"));
    EXPECT_EQ(e.fenetre, 1);
    EXPECT_EQ(e.limiteInferieure, 0.0);
    EXPECT_EQ(e.limiteSuperieure, 1.0);
    EXPECT_EQ(e.nbPointsReechantillonnage, kPoints);
    // "Limites d'abscisse fenêtre": the X scale of the processing window.
    DonneesFenetre* f = travail.TableDesFenetres().Donnees(1);
    f->echelleX.minimum = -2;
    f->echelleX.maximum = 3;
    // Replaces the limits with the X scale of window 1, here −2 and 3.
    traitements.LimitesFenetre();
    EXPECT_EQ(e.limiteInferieure, -2.0);
    EXPECT_EQ(e.limiteSuperieure, 3.0);
}

TEST_F(TraitementsTest, ResampledColourAvoidsTheSourcesMagenta) {
    const int u = Signal("U", [](double t) { return t; });
    Var(u).Couleur = Reechantillonnage::Magenta;
    // A magenta source makes the result black rather than magenta; 0 is the success status.
    ASSERT_EQ(Reechantillonnage::Reechantillonner(table, hote, u, "R1", 5, true, 0, 1), 0);
    EXPECT_EQ(Cherche("R1")->Couleur, Reechantillonnage::Noir);
    Var(u).Couleur = 0x123456;
    // With the last argument true the result is black even for a non-magenta source.
    ASSERT_EQ(Reechantillonnage::Reechantillonner(table, hote, u, "R2", 5, true, 0, 1, true), 0);
    EXPECT_EQ(Cherche("R2")->Couleur, Reechantillonnage::Noir); // black and white
    // Resampled into itself it keeps its colour, and its points become the new ones.
    ASSERT_EQ(Reechantillonnage::Reechantillonner(table, hote, u, "U", 5, true, 0, 1), 0);
    EXPECT_EQ(Var(u).Couleur, 0x123456);
    EXPECT_EQ(Var(u).NbPoints, 5);
    EXPECT_NEAR(Var(u).LirePoint(2), 0.25, 1e-12);
}

TEST_F(TraitementsTest, LinearResamplingForTheSynthesis) {
    // A V whose corner is a point: the linear resampling is exact, the spline is not.
    const int v = Signal("V", [](double t) { return std::fabs(t - 0.5); });
    // Nine points from 0.1 to 0.9 step by 0.1; the corner at 0.5 is sample 33 of the source, so
    // every value is exact with the sixth argument false.
    ASSERT_EQ(Reechantillonnage::Reechantillonner(table, hote, v, "R", 9, false, 0.1, 0.9), 0);
    const TypeId* r = Cherche("R");
    for (int j = 1; j <= 9; ++j)
        EXPECT_NEAR(r->LirePoint(j), std::fabs(0.1 + (j - 1) * 0.1 - 0.5), 1e-12) << j;
    // Beyond the last point the last segment goes on.
    std::vector<double> x{0, 0, 1, 2}, y{0, 0, 2, 6}, u{0, -1, 0.5, 3}, w(4);
    ASSERT_EQ(traitement::InterpolerLineaire(3, x, y, u, 3, w), 0);
    EXPECT_EQ(w[1], -2.0);
    EXPECT_EQ(w[2], 1.0);
    EXPECT_EQ(w[3], 10.0);
}

TEST_F(TraitementsTest, ResamplingACurveShownNowhereSpreadsItOverTheLimits) {
    // A curve in no window, with no abscissa of its own.
    const int u = table.CreerVariable("U", 5, genre::Acquise);
    for (int i = 1; i <= 5; ++i)
        Var(u).EcrirePoint(i, i * 10.0); // 10…50 spread over 0…4
    // The 5 points are spread over the limits 0…4, point k at k − 1; 3 points fall at 0, 2 and 4,
    // so the middle one reads point 3, 30.
    ASSERT_EQ(Reechantillonnage::Reechantillonner(table, hote, u, "R", 3, false, 0, 4), 0);
    const TypeId* r = Cherche("R");
    EXPECT_EQ(r->LirePoint(2), 30.0);
    EXPECT_EQ(r->NomAbscisse, "??");
}

TEST_F(TraitementsTest, ResamplingFailures) {
    // The window's abscissa is X: decreasing, then constant.
    const int x = Signal("X", [](double t) { return 1 - t; });
    const int u = Signal("U", [](double t) { return t; });
    // Window 1 now uses X as abscissa, so resampling U is done against X = 1 − t, which decreases.
    travail.TableDesFenetres().FixerAbscisse(1, "X", x, "");
    const auto lancer = [&] {
        hote.Vider();
        return Lancer(E::Reechantillonnage, "U", "R", [](E& r) {
            r.limiteInferieure = 0.1;
            r.limiteSuperieure = 0.2;
        });
    };
    const QString impossible = QString("RÉÉCHANTILLONNAGE IMPOSSIBLE : ") + "\r\n";
    IssueTraitement issue = lancer();
    // A decreasing abscissa gives the NonCroissantes status and the text of numeric error 2 after
    // the prefix.
    EXPECT_EQ(issue.statut, numerique::statut::NonCroissantes);
    EXPECT_EQ(Erreurs(), QStringList{impossible + TexteErreurNumerique(2)});
    for (int i = 1; i <= kPoints; ++i)
        Var(x).EcrirePoint(i, 1.0);
    issue = lancer();
    EXPECT_EQ(issue.statut, numerique::statut::AbscissesEgales);
    EXPECT_EQ(Erreurs(), QStringList{impossible + TexteErreurNumerique(1)});
    // The failed run leaves no R behind, sets echec, and never marks the work modified.
    EXPECT_FALSE(Cherche("R")); // no destination left
    EXPECT_TRUE(e.echec);
    EXPECT_FALSE(travail.modifie);

    // Another status; a destination that cannot be made.
    hote.Vider();
    // One point is too few: the status comes back with a generic error text instead of the numeric
    // one.
    EXPECT_EQ(Reechantillonnage::Reechantillonner(table, hote, u, "R", 1, true, 0, 1),
              numerique::statut::TropPeuDePoints);
    EXPECT_EQ(Erreurs(), QStringList{" Erreur lors du rééchantillonnage"});
    // The abscissa is set back to T so that only the destination name can fail next.
    travail.TableDesFenetres().FixerAbscisse(1, "T", table.CaseTemps(), "s");
    hote.Vider();
    // A name starting with a digit cannot be created: the call returns 1 and shows information,
    // not an error.
    EXPECT_EQ(Reechantillonnage::Reechantillonner(table, hote, u, "2R", 5, true, 0, 1), 1);
    EXPECT_EQ(Informations(), QStringList{"Aucune courbe destination n'est définie"});
}

// --- Part of a curve -----------------------------------------------------------------------

TEST_F(TraitementsTest, PartOfACurveFromTheSelection) {
    const int u = Signal("U", [](double t) { return 10 * t; });
    // The multiplier of 2 is carried over to the part below.
    Var(u).Multiplicateur = 2;
    ASSERT_TRUE(traitements.Ouvrir(E::Partie));
    traitements.ChoisirSource("U");
    e.destination = "MORCEAU";
    // An active selection from point 9 to point 17 of U: 9 points.
    travail.TableDesFenetres().FixerSelection(1, {true, 9, 17, u});
    const IssueTraitement issue = traitements.Ok();
    ASSERT_TRUE(issue.Reussi()) << S(issue.erreur);
    const TypeId* p = Cherche("MORCEAU");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->NbPoints, 9);
    for (int k = 1; k <= 9; ++k) {
        // Point k of the part is point 8 + k of U, and its own abscissa is that point's time, (8 +
        // k − 1)·kPas.
        EXPECT_DOUBLE_EQ(p->LirePoint(k), Var(u).LirePoint(8 + k));
        EXPECT_DOUBLE_EQ(p->Abscisse(k, 1), (7 + k) * kPas); // its own abscissa table
    }
    EXPECT_EQ(p->NomAbscisse, "MORC_X");
    EXPECT_EQ(p->Style, 7);
    EXPECT_EQ(p->Unite, "V");
    EXPECT_EQ(p->Multiplicateur, 2.0);
    EXPECT_TRUE(p->EstAffichee(1));
    // The next selection starts on the whole curve.
    const SelectionFenetre s = travail.TableDesFenetres().Selection(1);
    EXPECT_FALSE(s.active);
    EXPECT_EQ(s.dernier, 0);
}

TEST_F(TraitementsTest, PartOfACurveKeepsTheColourOfTheVariableItReplaces) {
    Signal("U", [](double t) { return t; });
    const int m = Signal("M", [](double t) { return -t; });
    Var(m).Couleur = 0x123456;
    hote.reponses = {true};
    ASSERT_TRUE(traitements.Ouvrir(E::Partie));
    traitements.ChoisirSource("U");
    e.destination = "M";
    // Valider checks the form, then ExtrairePartie takes points 3…5 directly without a selection.
    ASSERT_TRUE(traitements.Valider().Reussi());
    ASSERT_TRUE(traitements.ExtrairePartie(3, 5).Reussi());
    EXPECT_EQ(Var(m).Couleur, 0x123456);
    EXPECT_EQ(Var(m).NbPoints, 3);
    // The first point is U at point 3, t = 2/64.
    EXPECT_DOUBLE_EQ(Var(m).LirePoint(1), 2 * kPas);
}

TEST_F(TraitementsTest, MarkersOnOneAbscissaCreateNothing) {
    // The window's abscissa goes down and up again: points 17 and 49 share an abscissa.
    const int x = Signal("X", [](double t) { return (t - 0.5) * (t - 0.5); });
    Signal("U", [](double t) { return t; });
    travail.TableDesFenetres().FixerAbscisse(1, "X", x, "");
    // A single point and two points with one abscissa both succeed yet return destination 0 and
    // create no P.
    for (const auto& [premier, dernier] : {std::pair{10, 10}, std::pair{17, 49}}) {
        ASSERT_TRUE(traitements.Ouvrir(E::Partie));
        traitements.ChoisirSource("U");
        e.destination = "P";
        ASSERT_TRUE(traitements.Valider().Reussi());
        const IssueTraitement issue = traitements.ExtrairePartie(premier, dernier);
        EXPECT_TRUE(issue.Reussi());
        EXPECT_EQ(issue.destination, 0);
        EXPECT_FALSE(Cherche("P")) << premier << ":" << dernier;
    }
}

// --- Validation ----------------------------------------------------------------------------

TEST_F(TraitementsTest, NoCurveToProcess) {
    // With only the time base in the table Ouvrir refuses and shows one error.
    EXPECT_FALSE(traitements.Ouvrir(E::Derivation));
    EXPECT_EQ(Erreurs(), QStringList{"PAS DE COURBE A TRAITER"});
}

TEST_F(TraitementsTest, FailureMessagesLeaveTheVariablesAsTheyWere) {
    Signal("U", [](double t) { return t; });
    Signal("W", [](double t) { return 2 * t; });
    Voie("EA0");
    // The sheet line makes K a calculated variable, which must never be overwritten as a
    // destination.
    travail.Feuille().FixerLignes({"K=3*T"});
    travail.Feuille().LancerFeuille(0);
    ASSERT_TRUE(Cherche("K"));
    ASSERT_TRUE(Var("K").Genre & genre::Calculee);

    struct Cas {
        int operation;
        const char* source;
        const char* destination;
        const char* message;
    };
    const Cas cas[] = {
        {E::Derivation, "NOPE", "D", "Source incorrecte"},
        {E::Derivation, "PI", "D", "Source incorrecte"}, // a name, but no curve
        // A calculated variable of the sheet is never replaced.
        {E::Derivation, "U", "K", "Impossible d'utiliser cette variable comme destination"},
        {E::Lissage, "U", "K", "Impossible d'utiliser cette variable comme destination"},
        {E::Derivation, "U", "U", "Impossible d'utiliser cette variable comme destination"},
        {E::Copie, "U", "EA0", "Impossible d'utiliser cette variable comme destination"},
        {E::Lissage, "U", "T", "Impossible d'utiliser cette variable comme destination"},
        {E::Derivation, "U", "2D", "Impossible de créer la variable destination"},
        {E::Derivation, "U", "", "Impossible de créer la variable destination"},
        {E::Reechantillonnage, "U", "R", "Limites égales"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.source) + " -> " + c.destination);
        hote.Vider();
        const int derniere = table.DerniereCase();
        const double k = Var("K").LirePoint(2);
        // Lancer chooses U, then the page replaces the source with the case's name, so validation
        // sees the bad source; equal limits of 0.5 trigger "Limites égales" for resampling.
        const IssueTraitement issue = Lancer(c.operation, "U", c.destination, [&](E& r) {
            r.source = c.source;
            r.limiteInferieure = r.limiteSuperieure = 0.5;
        });
        EXPECT_FALSE(issue.Reussi());
        EXPECT_EQ(issue.erreur, QString(c.message));
        EXPECT_EQ(Erreurs(), QStringList{c.message});
        EXPECT_TRUE(e.echec);
        // A failure adds no slot and leaves K's values as they were.
        EXPECT_EQ(table.DerniereCase(), derniere);
        EXPECT_EQ(Var("K").LirePoint(2), k);
    }
    // None of the failed runs marks the work modified.
    EXPECT_FALSE(travail.modifie);
}

TEST_F(TraitementsTest, AnExistingDestinationIsReplacedOnlyWhenTheUserAgrees) {
    Signal("U", [](double t) { return t * t; });
    const int w = Signal("W", [](double t) { return 7.0 + 0 * t; });
    // The canned false refuses replacement: refus is set, no error is shown, and W keeps its 7.0.
    hote.reponses = {false};
    IssueTraitement issue = Lancer(E::Derivation, "U", "W");
    EXPECT_TRUE(issue.refus);
    EXPECT_FALSE(issue.Reussi());
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Question),
              QStringList{"Variable déjà présente. A remplacer"});
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(Var(w).LirePoint(3), 7.0);

    hote.reponses = {true};
    issue = Lancer(E::Derivation, "U", "W");
    ASSERT_TRUE(issue.Reussi());
    EXPECT_EQ(issue.destination, w);
    // Accepted, W is replaced in its own slot: the derivative of t² at point 3 is 2·2/64 = 4/64.
    EXPECT_NEAR(Var(w).LirePoint(3), 4 * kPas, 1e-12);

    // A channel can receive a smoothing, and stays a channel.
    hote.reponses = {true};
    // The existing channel EA1 receives the smoothing and keeps its Entree bit and its kPoints
    // points.
    ASSERT_TRUE(Lancer(E::Lissage, "U", "EA1").Reussi());
    EXPECT_TRUE(Var("EA1").Genre & genre::Entree);
    EXPECT_EQ(Var("EA1").NbPoints, kPoints);
}

TEST_F(TraitementsTest, AFailedOperationCreatesNothingAndKeepsAnExistingDestination) {
    // A constant abscissa: the derivative and the integral fail, silently.
    const int x = Signal("X", [](double) { return 1.0; });
    Signal("U", [](double t) { return t; });
    const int w = Signal("W", [](double) { return 7.0; });
    // A constant abscissa in window 1 makes every derivative and integral fail with
    // AbscissesEgales.
    travail.TableDesFenetres().FixerAbscisse(1, "X", x, "");
    for (const char* destination : {"NEUF", "W"}) {
        for (int operation : {int(E::Derivation), int(E::Integration)}) {
            // Each run may ask to replace W; true lets the run go on to the numeric failure.
            hote.reponses = {true};
            const IssueTraitement issue = Lancer(operation, "U", destination);
            EXPECT_EQ(issue.statut, numerique::statut::AbscissesEgales);
            EXPECT_FALSE(issue.Reussi());
        }
    }
    // NEUF was never created, and W keeps its values and size, with no error text shown.
    EXPECT_FALSE(Cherche("NEUF"));
    EXPECT_EQ(Var(w).LirePoint(5), 7.0);
    EXPECT_EQ(Var(w).NbPoints, kPoints);
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_TRUE(e.echec);
}

// --- Lists and the form --------------------------------------------------------------------

TEST_F(TraitementsTest, ListsOfTheForm) {
    Signal("U", [](double t) { return t; });
    Signal(
        "F", [](double t) { return t; }, genre::Acquise | genre::Spectre);
    table.CreerVariable("K", 1, genre::Calculee);
    const int seul = table.CreerVariable("P1", 10, genre::Acquise);
    // P1 has capacity 10 but one written point, so it is a source only for copy.
    Var(seul).EcrirePoint(1, 1.0); // one point: copied, not processed
    Voie("EA2");
    const auto noms = [](const std::vector<EntreeListe>& l) { return TextesListe(l); };
    // Derivation sources here are the channel EA2 and the curves U and F; T, K and P1 are left
    // out; names carry a leading space.
    EXPECT_EQ(noms(Traitements::Sources(table, E::Derivation)), (QStringList{" EA2", " U", " F"}));
    EXPECT_EQ(noms(Traitements::Sources(table, E::Copie)),
              (QStringList{" T", " EA2", " U", " F", " P1"}));
    // Destinations: after the time variable, or after the channels.
    EXPECT_TRUE(noms(Traitements::Destinations(table, E::Lissage)).contains(" EA0"));
    // Derivation destinations here are U, F and P1; neither T nor the channels are listed.
    EXPECT_EQ(noms(Traitements::Destinations(table, E::Derivation)),
              (QStringList{" U", " F", " P1"}));
    // The variables to process against are T, EA2 and U; the spectrum F and P1 are not offered.
    EXPECT_EQ(noms(Traitements::VariablesParRapport(table)), (QStringList{" T", " EA2", " U"}));
}

TEST_F(TraitementsTest, CaptionsPanelsAndHelpOfEachOperation) {
    struct Cas {
        int operation;
        const char* legende;
        const char* aide;
        PageTraitement page;
    };
    const Cas cas[] = {
        {E::Lissage, "Lissage de courbe", "\\Traitements\\LisserVariable.htm",
         PageTraitement::Autres},
        {E::Copie, "Copie de courbe", "\\Traitements\\CopierVariable.htm", PageTraitement::Aucune},
        {E::Derivation, "Dérivation de courbe", "\\Traitements\\Derivation.htm",
         PageTraitement::IntegDeriv},
        {E::Integration, "Intégration de courbe", "\\Traitements\\Integration.htm",
         PageTraitement::IntegDeriv},
        {E::Reechantillonnage, "Rééchantillonnage d'une variable",
         "\\Traitements\\Reechantillonner.htm", PageTraitement::Reechantillonnage},
        {E::Partie, "Partie de courbe", "\\Traitements\\ExtrairePartieCourbe.htm",
         PageTraitement::Aucune},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Traitements::Legende(c.operation), c.legende);
        EXPECT_EQ(Traitements::PageAide(c.operation), c.aide);
        // Panneaux reads the operation from the record, so it is set before each call.
        e.operation = c.operation;
        EXPECT_EQ(traitements.Panneaux().page, c.page) << c.legende;
    }
    EXPECT_EQ(Traitements::EtiquetteParRapport(E::Derivation), "Dériver par rapport à");
    EXPECT_EQ(Traitements::EtiquetteParRapport(E::Integration), "Intégrer par rapport à");
    // Derivation: smoothing, no area; integration: " Aire" shows the bounds, hides the rest.
    e.operation = E::Derivation;
    PanneauxTraitement p = traitements.Panneaux();
    // Derivation shows smoothing, scale and destination, and hides the bounds and the integration
    // mode.
    EXPECT_TRUE(p.lissage && p.echelle && p.destination && !p.bornes && !p.modeIntegration);
    e.operation = E::Integration;
    e.courbePrimitive = false;
    p = traitements.Panneaux();
    // Integration as an area shows bounds and mode and hides destination, scale and smoothing; as
    // a primitive the destination and scale come back.
    EXPECT_TRUE(p.bornes && p.modeIntegration && !p.destination && !p.echelle && !p.lissage);
    e.courbePrimitive = true;
    p = traitements.Panneaux();
    EXPECT_TRUE(p.destination && p.echelle && !p.bornes);
}

// --- Linear ramp ---------------------------------------------------------------------------

TEST_F(TraitementsTest, RampOfAThousandPoints) {
    table.ChangerNbPoints(1000, true);
    // The ramp shares the table, host, request word, record and modified flag, like Traitements.
    RampeLineaire rampe(table, hote, travail.MotDesDemandes(), e, travail.modifie);
    rampe.Ouvrir();
    rampe.FixerInitiale(0);
    rampe.FixerFinale(9.99);
    // From 0 to 9.99 over 1000 points: (9.99 − 0)/999 = 0.01.
    EXPECT_NEAR(rampe.Increment(), 0.01, 1e-15);
    rampe.FixerIncrement(0.02);
    // Fixing the increment moves the final value: 0 + 999·0.02 = 19.98; the final 9.99 is then set
    // back, restoring 0.01.
    EXPECT_NEAR(rampe.Finale(), 19.98, 1e-12);
    rampe.FixerFinale(9.99);

    e.rampeNom = "R";
    // The leading space of the unit is removed when stored.
    e.rampeUnite = " mA";
    // Bits 0 and 2: windows 1 and 3, and window 3 exists after Ok.
    e.rampeFenetres = 0b101;
    const IssueTraitement issue = rampe.Ok();
    ASSERT_TRUE(issue.Reussi()) << S(issue.erreur);
    const TypeId* r = Cherche("R");
    ASSERT_EQ(r->NbPoints, 1000);
    EXPECT_EQ(r->LirePoint(1), 0.0);
    EXPECT_NEAR(r->LirePoint(1000), 9.99, 1e-12);
    EXPECT_EQ(r->Unite, "mA");
    EXPECT_EQ(r->Fenetres, 0b101u);
    EXPECT_TRUE(travail.TableDesFenetres().Existe(3));
    EXPECT_EQ(travail.Demandes() & demande::Redessiner, demande::Redessiner);

    // An existing variable big enough is reused in its slot.
    const int slot = table.IndexVariable("R");
    rampe.FixerInitiale(5);
    ASSERT_TRUE(rampe.Ok().Reussi());
    EXPECT_EQ(table.IndexVariable("R"), slot);
    EXPECT_EQ(Var(slot).LirePoint(1), 5.0);
}

TEST_F(TraitementsTest, RampNameErrors) {
    RampeLineaire rampe(table, hote, travail.MotDesDemandes(), e, travail.modifie);
    EXPECT_EQ(RampeLineaire::UniteParDefaut(), " V");
    EXPECT_TRUE(RampeLineaire::Unites().contains(" V"));
    const double pi = Var("PI").LirePoint(0);
    // Empty and blank names, a leading digit, and the existing PI and T are all refused with the
    // same error.
    for (const char* nom : {"", "  ", "2R", "PI", "T"}) {
        hote.Vider();
        e.rampeNom = nom;
        EXPECT_FALSE(rampe.Ok().Reussi()) << nom;
        EXPECT_EQ(Erreurs(), QStringList{"Nom incorrect ou création impossible"}) << nom;
    }
    // The refused names leave the values of PI and T untouched.
    EXPECT_EQ(Var("PI").LirePoint(0), pi);
    EXPECT_EQ(Var("T").LirePoint(2), kPas);
}
