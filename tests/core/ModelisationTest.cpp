/*
 * Exercises curve fitting on synthetic signals sampled every millisecond. It covers which
 * variables can be fitted, linear and iterative fits, Fourier fits, partial selections, stopping,
 * error reporting, estimates from a fitted model, and what survives saving and resetting the work.
 * The fixture gives the table a 200-point time base and opens the fitting module. Each test then
 * creates signals, chooses a variable and a model or formula, and calls Calculer with a Suivi that
 * answers the optimiser. Results are read back from the work's model record: parameter rows and
 * their modes, estimates, tolerances, and the model variable drawn from the fit.
 */
#include "TravailDeTest.h"

#include "core/files/FichierTravail.h"
#include "core/modelling/CatalogueModeles.h"
#include "core/modelling/Modelisation.h"
#include "core/modelling/Optimiseur.h"
#include "core/store/Nombres.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;

namespace {

// Answers the optimiser: goes on `continuer` times, then declines; may ask to stop at once.
class Suivi : public SuiviOptimisation {
public:
    // This is the number of Continuer calls answered yes; the call after that is declined.
    int continuer = 1000;
    bool arreter = false;
    int questions = 0;
    int progressions = 0;
    bool Arreter() override { return arreter; }
    // Every question is counted, so once the count passes continuer the optimiser is told not to
    // go on.
    bool Continuer() override { return ++questions <= continuer; }
    // Progress reports are only counted; the values passed with them are ignored.
    void Progression(int, std::span<const double>) override { ++progressions; }
};

// A reproducible noise in [−1, 1].
double Bruit(int i) {
    // Each sine is halved, so the sum stays within [−1, 1], and the same i always gives the same
    // value.
    return std::sin(i * 12.9898) * 0.5 + std::sin(i * 78.233) * 0.5;
}

} // namespace

class ModelisationTest : public TravailDeTest {
protected:
    // The module is built from the fixture's table, host, request word and model record, so fits
    // write straight into travail.modele.
    Modelisation modelisation{table, hote, travail.MotDesDemandes(), travail.modele};
    Suivi suivi;

    void SetUp() override {
        // The table is resized to 200 points before the time base is built over them.
        table.ChangerNbPoints(200, true);
        table.CreerBaseDeTemps(1e-3); // T = 0, 1 ms, 2 ms…
        modelisation.Ouvrir();
    }
    // A variable of NBPOINT points v(t) against T, shown in window 1.
    int Signal(const QString& nom, const std::function<double(double)>& v) {
        // Points are numbered from 1, so point i holds v at t = (i − 1) ms. Showing the curve in
        // window 1 with more than one point is what makes it offered for fitting.
        const int slot = table.CreerVariable(nom, table.NbPoint(), genre::Acquise);
        for (int i = 1; i <= table.NbPoint(); ++i)
            Var(slot).EcrirePoint(i, v((i - 1) * 1e-3));
        Var(slot).CalculerStatistiques();
        Var(slot).AfficherDans(1, true);
        return slot;
    }
    const TypeId* Modele() {
        // Looks the model variable up by the name held in the record; tests assert the result
        // before using it.
        return table.Variable(table.IndexVariable(travail.modele.enregistrement.variableModele));
    }
    IssueModele Calculer(const QString& variable, int modele) {
        // Chooses the variable, which must be found, and the model, then runs one computation with
        // the fixture's Suivi.
        EXPECT_TRUE(modelisation.ChoisirVariable(variable));
        modelisation.ChoisirModele(modele);
        return modelisation.Calculer(suivi);
    }
    double Parametre(const QString& nom) {
        for (const LigneParametre& l : travail.modele.parametres.lignes)
            if (l.nom == nom) return l.valeur;
        // A missing row marks the test as failed but returns 0 so the caller can go on.
        ADD_FAILURE() << "no row " << nom.toStdString();
        return 0;
    }
    int Ligne(const QString& nom) {
        // Scans every row slot, empty ones included; -1 means there is no row of that name.
        for (int k = 0; k < LignesParametres::NbLignes; ++k)
            if (travail.modele.parametres[k].nom == nom) return k;
        return -1;
    }
    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }
    ReglagesNombres nombres;
};

TEST_F(ModelisationTest, OffersOnlyCurvesShownWithSeveralPoints) {
    // With only the time base present, nothing is offered.
    EXPECT_TRUE(Modelisation::VariablesOffertes(table).empty());
    Signal("U", [](double t) { return t; });
    const int cache = table.CreerVariable("V", 200, genre::Acquise);
    // V has points but is shown in no window, and K has a single point, so only U remains; its
    // entry text starts with a space.
    Var(cache).NbPoints = 200; // shown in no window
    table.CreerVariable("K", 1, genre::Calculee);
    const auto offertes = Modelisation::VariablesOffertes(table);
    ASSERT_EQ(offertes.size(), 1u);
    EXPECT_EQ(offertes[0].texte, " U");
}

TEST_F(ModelisationTest, LinearModelsTakeTheirCoefficientsFromTheFit) {
    // Three points on y = 2x: a = 2, Ecart 0, r = 1.
    table.ChangerNbPoints(3, true);
    table.CreerBaseDeTemps(1e-3);
    const int u = table.CreerVariable("U", 3, genre::Acquise);
    for (int i = 1; i <= 3; ++i)
        Var(u).EcrirePoint(i, 2.0 * ((i - 1) * 1e-3));
    Var(u).AfficherDans(1, true);
    const IssueModele issue = Calculer("U", modele::Lineaire);
    ASSERT_TRUE(issue.Reussi()) << S(issue.message);
    EXPECT_NEAR(Parametre("a"), 2.0, 1e-9);
    // The coefficient found by the fit is locked rather than left free for the optimiser.
    EXPECT_EQ(travail.modele.parametres[0].mode, LigneParametre::FixeVerrouille);
    EXPECT_NEAR(*travail.modele.resultats.ecart, 0.0, 1e-12);
    EXPECT_NEAR(travail.modele.resultats.r, 1.0, 1e-9);
    EXPECT_TRUE(modelisation.TexteResultat(nombres, 3).startsWith("Optimum trouvé :  r="));
    // No uncertainties were given, so the result line carries no Cm= figure.
    EXPECT_FALSE(modelisation.TexteResultat(nombres, 3).contains("Cm="));

    // The model variable: every point of the variable, shown in its window, red.
    const TypeId* m = Modele();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->NbPoints, 3);
    // Point 3 is 2 × 2 ms = 4e-3.
    EXPECT_NEAR(m->LirePoint(3), 4e-3, 1e-12);
    EXPECT_TRUE(m->EstAffichee(1));
    EXPECT_EQ(m->Couleur, EnregistrementModele::CouleurParDefaut);
    // Fitting also raises the request to redraw curves.
    EXPECT_TRUE(travail.Demandes() & demande::Courbes);
}

TEST_F(ModelisationTest, AsManyPointsAsParametersLeaveEcartUndefined) {
    table.ChangerNbPoints(2, true);
    table.CreerBaseDeTemps(1e-3);
    const int u = table.CreerVariable("U", 2, genre::Acquise);
    Var(u).EcrirePoint(1, 1);
    Var(u).EcrirePoint(2, 3);
    Var(u).AfficherDans(1, true);
    ASSERT_TRUE(Calculer("U", modele::Affine).Reussi());
    // Two points and two parameters leave no degree of freedom, so no Ecart is stored and the text
    // shows asterisks instead.
    EXPECT_FALSE(travail.modele.resultats.ecart.has_value());
    EXPECT_TRUE(modelisation.TexteResultat(nombres, 3).endsWith("Ecart= ***"));
}

TEST_F(ModelisationTest, CopyOfAnAffineModel) {
    Signal("U", [](double t) { return 1.5 + 250 * t; });
    ASSERT_TRUE(Calculer("U", modele::Affine).Reussi());
    const QString nom = travail.modele.enregistrement.variableModele;
    // Each line ends with CR LF, so splitting gives the three text lines plus an empty fourth.
    const QStringList lignes = modelisation.TexteCopie(nombres, 3).split("\r\n");
    ASSERT_EQ(lignes.size(), 4); // the last one empty after the final CR LF
    // The first line is the model equation with the model variable's name. Each parameter follows,
    // indented by two spaces and written by TexteValeur with 4.
    EXPECT_EQ(lignes[0], ";" + nom + "=a+b*X");
    EXPECT_EQ(lignes[1], "  a=" + TexteValeur(nombres, 4, 0, Parametre("a")));
    EXPECT_EQ(lignes[2], "  b=" + TexteValeur(nombres, 4, 0, Parametre("b")));
    EXPECT_NEAR(Parametre("b"), 250, 1e-6);
}

TEST_F(ModelisationTest, ExponentialChargeGivesTauWithItsTolerance) {
    // An RC charge of 10 ms with ±20 mV of noise, fitted with "En Y" = 0.05 V.
    Signal("EA3", [](double t) {
        // The noise index is the point's millisecond, and the noise is at most 0.02 V either way.
        return 5 * (1 - std::exp(-t / 0.01)) + 0.02 * Bruit(static_cast<int>(t * 1e3));
    });
    // The name may be given with the leading space used by the offered list.
    ASSERT_TRUE(modelisation.ChoisirVariable(" EA3"));
    modelisation.ChoisirModele(modele::Exponentielle);
    // An uncertainty of 0.05 in Y and none in X produces tolerances and the Cm figure in the text.
    modelisation.FixerIncertitudes(0.05, 0);
    const IssueModele issue = modelisation.Calculer(suivi);
    ASSERT_TRUE(issue.Reussi()) << S(issue.message);
    EXPECT_NEAR(Parametre("Tau"), 0.01, 2e-4);
    EXPECT_NEAR(Parametre("Yp"), 5.0, 0.02);
    // Yo and Xo come from the first point and stay fixed.
    EXPECT_EQ(travail.modele.parametres[Ligne("Xo")].mode, LigneParametre::Fixe);
    const int tau = Ligne("Tau");
    const double tolerance = travail.modele.resultats.tolerances[static_cast<std::size_t>(tau)];
    EXPECT_GT(tolerance, 0);
    // The tolerance on Tau must be positive and under 2 ms, a fifth of Tau.
    EXPECT_LT(tolerance, 2e-3);
    EXPECT_TRUE(modelisation.TexteValeurFinale(tau, nombres, 3).contains("   ±"));
    EXPECT_TRUE(modelisation.TexteResultat(nombres, 3).contains(" (Cm="));
    EXPECT_GT(travail.modele.resultats.iterations, 0);
    // A second "Optimiser" starts from the values found, without estimating again.
    EXPECT_TRUE(modelisation.ParametresPrets());
    EXPECT_EQ(modelisation.TexteCalculer(), "Optimiser");
}

TEST_F(ModelisationTest, APartialSelectionFitsOnlyItsPoints) {
    // Two lines: y = t before 100 ms, y = 1 after; the selection holds the first only.
    Signal("U", [](double t) { return t < 0.0995 ? t : 1.0; });
    // The selection in window 1 is active and covers points 1 to 100 of U.
    travail.TableDesFenetres().FixerSelection(1, {true, 1, 100, table.IndexVariable("U")});
    ASSERT_TRUE(Calculer("U", modele::Affine).Reussi());
    EXPECT_EQ(modelisation.Plage().dernier, 100);
    EXPECT_NEAR(Parametre("b"), 1.0, 1e-9);
    // The model is drawn over the whole variable all the same.
    EXPECT_NEAR(Modele()->LirePoint(200), 0.199, 1e-9);

    // Totalite clears the window's selection, so the next fit takes all 200 points.
    modelisation.Totalite();
    EXPECT_FALSE(travail.TableDesFenetres().Selection(1).active);
    ASSERT_TRUE(modelisation.Calculer(suivi).Reussi());
    EXPECT_GT(Parametre("b"), 2.0); // the flat part pulls the line up
}

TEST_F(ModelisationTest, FourierModelsGiveAmplitudeAndPhase) {
    // 1 + 2·sin(2π·50·t + 30°) and 1 + 2·cos(…): five periods of 20 points.
    const double phi = std::numbers::pi / 6;
    Signal("S", [&](double t) { return 1 + 2 * std::sin(2 * std::numbers::pi * 50 * t + phi); });
    Signal("C", [&](double t) { return 1 + 2 * std::cos(2 * std::numbers::pi * 50 * t + phi); });
    struct Cas {
        const char* variable;
        int modele;
    };
    // Each case is fitted in turn on the same module, so the second fit replaces the first.
    for (const Cas c : {Cas{"S", modele::Sinus}, Cas{"C", modele::Cosinus}}) {
        const IssueModele issue = Calculer(c.variable, c.modele);
        ASSERT_TRUE(issue.Reussi()) << S(issue.message);
        EXPECT_NEAR(travail.modele.resultats.frequence, 50, 0.5) << c.variable;
        // There are four lines at four digits: the mean, a line not checked here, the amplitude
        // V1, and the phase Phi1 in degrees.
        const QStringList lignes = modelisation.LignesFourier(nombres, 4);
        ASSERT_EQ(lignes.size(), 4) << S(lignes.join('|'));
        EXPECT_EQ(lignes[0], "Moyenne V0= " + TexteValeur(nombres, 4, 0, 1.0));
        EXPECT_EQ(lignes[2], "V1= " + TexteValeur(nombres, 4, 0, 2.0)) << c.variable;
        EXPECT_EQ(lignes[3], "Phi1= " + TexteValeur(nombres, 4, 0, 30.0) + "°") << c.variable;
        // The model variable reproduces the signal at point 7.
        EXPECT_NEAR(Modele()->LirePoint(7), Var(c.variable).LirePoint(7), 1e-6);
    }
    EXPECT_EQ(modelisation.TitreFourier(), "Y=Vo + Vm.cos(2¶F.X + Phi)");

    // Less than a period shown: no period to fit with.
    Signal("L", [](double t) { return t * t; });
    // A parabola in t has no period, so the sine fit returns the two-periods message.
    EXPECT_EQ(Calculer("L", modele::Sinus).message, Modelisation::MessageDeuxPeriodes());
}

TEST_F(ModelisationTest, NoConvergenceIsNeverReportedAsAnOptimum) {
    Signal("U", [](double t) { return 3 * std::exp(-t / 0.05) + 0.01 * Bruit(int(t * 1e3)); });
    ASSERT_TRUE(modelisation.ChoisirVariable("U"));
    // A free formula switches the record to AutreFonction, and PreparerParametres then builds rows
    // named after the formula's letters.
    modelisation.FixerFormule("A*EXP(-X/TAU)+B");
    EXPECT_EQ(travail.modele.enregistrement.modele, modele::AutreFonction);
    ASSERT_TRUE(modelisation.PreparerParametres().Reussi());
    // The fit starts far from the answer (A = 1 and TAU = 0.1, against 3 and 0.05), so iterations
    // are needed.
    modelisation.FixerValeur(Ligne("A"), 1);
    modelisation.FixerValeur(Ligne("TAU"), 0.1);
    suivi.arreter = true; // "Stop" pressed
    const IssueModele issue = modelisation.Calculer(suivi);
    // Status -1 marks a fit stopped before converging. No result text is shown and the module
    // counts as not computed.
    EXPECT_EQ(issue.statut, -1) << S(issue.message) << issue.position;
    EXPECT_EQ(issue.message, Modelisation::MessageNonConvergence());
    EXPECT_TRUE(modelisation.TexteResultat(nombres, 3).isEmpty());
    EXPECT_FALSE(modelisation.Calcule());

    // Going on reaches the optimum.
    suivi.arreter = false;
    ASSERT_TRUE(modelisation.Calculer(suivi).Reussi());
    EXPECT_NEAR(Parametre("TAU"), 0.05, 1e-3);
    EXPECT_NEAR(Parametre("A"), 3, 0.02);
    // The next computation starts from the values found: they are the panel's estimates now.
    EXPECT_EQ(travail.modele.resultats.estimations[static_cast<std::size_t>(Ligne("TAU"))],
              Parametre("TAU"));

    // A stop after an optimum leaves no optimum shown.
    suivi.arreter = true;
    // Stopping even a restart from the optimum clears both the shown result and each final value.
    EXPECT_EQ(modelisation.Calculer(suivi).statut, -1);
    EXPECT_TRUE(modelisation.TexteResultat(nombres, 3).isEmpty());
    EXPECT_TRUE(modelisation.TexteValeurFinale(Ligne("TAU"), nombres, 3).isEmpty());
}

TEST_F(ModelisationTest, FailuresLeaveTheModelVariableAsItWas) {
    Signal("U", [](double t) { return 1 + t; });
    ASSERT_TRUE(modelisation.ChoisirVariable("U"));
    // A formula of the affine form is recognised as the affine model.
    modelisation.FixerFormule("A+B*X");
    EXPECT_EQ(travail.modele.enregistrement.modele, modele::Affine);
    ASSERT_TRUE(modelisation.Calculer(suivi).Reussi());
    // This value is kept to show that later failures leave the model variable's points unchanged.
    const double avant = Modele()->LirePoint(50);

    // A formula error points at its character.
    modelisation.FixerFormule("A*(X+B");
    IssueModele issue = modelisation.Calculer(suivi);
    EXPECT_EQ(issue.message, "signe ) manquant");
    // Position 6 equals the length of the formula.
    EXPECT_EQ(issue.position, 6);

    // An exponential that overflows from its start is an arithmetic fault, not a step.
    modelisation.FixerFormule("A*EXP(K*X)");
    ASSERT_TRUE(modelisation.PreparerParametres().Reussi());
    // K = 1e6 makes K·X equal 1000 at the second point, far past where EXP overflows a double. The
    // fit therefore returns status 500 and an info line asking for estimates.
    modelisation.FixerValeur(Ligne("K"), 1e6);
    modelisation.FixerValeur(Ligne("A"), 1);
    issue = modelisation.Calculer(suivi);
    EXPECT_EQ(issue.statut, 500);
    EXPECT_FALSE(issue.message.isEmpty());
    EXPECT_EQ(issue.info, "Entrer une valeur estimée des paramètres");
    EXPECT_EQ(Modele()->LirePoint(50), avant);

    // Without a variable, nothing is computed.
    Modelisation vide{table, hote, travail.MotDesDemandes(), travail.modele};
    travail.modele.enregistrement.variable.clear();
    EXPECT_EQ(vide.Calculer(suivi).message, Modelisation::MessageIncomplet());
}

TEST_F(ModelisationTest, APowerOfANegativeAbscissaIsRefusedAsSuch) {
    // Y = 3·X² against X from -1 to 1: the power law cannot hold.
    const int x = Signal("X", [](double t) { return t * 10 - 1; });
    const int y = Signal("Y", [](double t) { return 3 * (t * 10 - 1) * (t * 10 - 1); });
    // X becomes window 1's abscissa and is hidden as a curve there, so Y is fitted against it.
    travail.TableDesFenetres().FixerAbscisse(1, "X", x, "");
    Var(x).AfficherDans(1, false);
    ASSERT_GT(y, 0);
    const IssueModele issue = Calculer("Y", modele::Puissance);
    EXPECT_FALSE(issue.Reussi());
    EXPECT_EQ(issue.message, " les X doivent être strictement positifs");
}

TEST_F(ModelisationTest, InfiniteValuesNeedAPartialFit) {
    // From 0.15 s the values are 1e300, which the whole-range fit refuses. Selecting points 1 to
    // 100, all finite, lets the same fit succeed.
    Signal("U", [](double t) { return t < 0.15 ? t : 1e300; });
    EXPECT_EQ(Calculer("U", modele::Affine).message, Modelisation::MessageInfini());
    travail.TableDesFenetres().FixerSelection(1, {true, 1, 100, table.IndexVariable("U")});
    EXPECT_TRUE(modelisation.Calculer(suivi).Reussi());
}

TEST_F(ModelisationTest, DampedSineWaitsForTheUserAfterItsEstimates) {
    Signal("U", [](double t) {
        // The damping is 0.05 at 25 Hz, with amplitude 2, offset 0.5 and phase 0.3 rad.
        return 0.5 + 2 * std::exp(-0.05 * 2 * std::numbers::pi * 25 * t) *
                         std::sin(2 * std::numbers::pi * 25 * t + 0.3);
    });
    IssueModele issue = Calculer("U", modele::SinusAmorti);
    // The first call stops after estimating and waits, with the model drawn from those estimates.
    // The second call optimises from them.
    EXPECT_TRUE(issue.attente);
    EXPECT_FALSE(modelisation.Calcule());
    ASSERT_TRUE(Modele()); // drawn with the estimates
    EXPECT_NEAR(Parametre("Fo"), 25, 1);
    issue = modelisation.Calculer(suivi);
    ASSERT_TRUE(issue.Reussi()) << S(issue.message);
    EXPECT_NEAR(Parametre("Fo"), 25, 1e-6);
    EXPECT_NEAR(Parametre("m"), 0.05, 1e-6);
    EXPECT_NEAR(Parametre("Ym"), 2, 1e-6);
}

TEST_F(ModelisationTest, NinthActiveRowIsRefused) {
    Signal("U", [](double t) { return t; });
    ASSERT_TRUE(modelisation.ChoisirVariable("U"));
    // Nine coefficients, A to K without I, give one row each.
    modelisation.FixerFormule("A+B*X+C*X^2+D*X^3+E*X^4+F*X^5+G*X^6+H*X^7+K*X^8");
    ASSERT_TRUE(modelisation.PreparerParametres().Reussi());
    // Eight rows are already active, so activating row 8, the ninth, is refused and that row stays
    // fixed; freeing row 0 makes room for it.
    EXPECT_EQ(travail.modele.parametres.NbActives(), 8);
    const IssueModele issue = modelisation.FixerActif(8, true);
    EXPECT_EQ(issue.message, "Nombre d'optimisations limité à 8");
    EXPECT_EQ(travail.modele.parametres[8].mode, LigneParametre::Fixe);
    EXPECT_TRUE(modelisation.FixerActif(0, false).Reussi());
    EXPECT_TRUE(modelisation.FixerActif(8, true).Reussi());
}

TEST_F(ModelisationTest, EstimatesOfOrdinatesAndCurves) {
    Signal("U", [](double t) { return 1.5 + 250 * t; });
    ASSERT_TRUE(Calculer("U", modele::Affine).Reussi());
    const Modelisation::Ordonnee o = modelisation.EstimerOrdonnee(0.01);
    EXPECT_EQ(o.statut, 0);
    // 1.5 + 250 × 0.01 = 4.
    EXPECT_NEAR(o.y, 4.0, 1e-9);

    // 101 points from 0 to 1 make steps of 0.01, and 0 means success. Y gets an abscissa variable
    // named Y_X, and at X = 1 its value is 1.5 + 250 = 251.5.
    ASSERT_EQ(modelisation.EstimerCourbe(101, "Y", 0, 1), 0);
    const TypeId& x = Var("Y_X");
    const TypeId& y = Var("Y");
    ASSERT_EQ(x.NbPoints, 101);
    for (int k : {1, 2, 51, 101})
        EXPECT_NEAR(x.LirePoint(k), (k - 1) * 0.01, 1e-12) << k;
    EXPECT_NEAR(y.LirePoint(101), 251.5, 1e-9);
    EXPECT_EQ(y.NomAbscisse, "Y_X");
    EXPECT_TRUE(y.EstAffichee(1));

    // A model that fails on the range deletes both variables.
    ASSERT_TRUE(modelisation.ChoisirVariable("U"));
    modelisation.FixerFormule("SQRT(X)");
    ASSERT_TRUE(modelisation.PreparerParametres().Reussi());
    // SQRT fails on the negative half of [−1, 1], so a nonzero code comes back and neither Z nor
    // Z_X is left in the table.
    EXPECT_NE(modelisation.EstimerCourbe(11, "Z", -1, 1), 0);
    EXPECT_EQ(table.IndexVariable("Z"), 0);
    EXPECT_EQ(table.IndexVariable("Z_X"), 0);
}

TEST_F(ModelisationTest, AModelReadWithItsWorkAsksToBeComputedAgain) {
    Signal("U", [](double t) { return 1 + 2 * t; });
    ASSERT_TRUE(Calculer("U", modele::Affine).Reussi());
    ASSERT_TRUE(modelisation.TexteResultat(nombres, 3).startsWith("Optimum trouvé"));

    HoteScripte h;
    Travail relu{h};
    // Saves the work to bytes and reads them into a fresh work with its own host; 0 means the read
    // succeeded.
    ASSERT_EQ(FichierTravail::LireOctets(
                  relu, FichierTravail::Composer(travail, travail.conserves, travail.description),
                  FichierTravail::Toutes, relu.conserves),
              0);
    // The computed flag survives the file. However, a new module opened on the read work shows the
    // recompute text instead of figures.
    ASSERT_TRUE(relu.modele.enregistrement.calcule);
    Modelisation apres{relu.Variables(), h, relu.MotDesDemandes(), relu.modele};
    apres.Ouvrir();
    EXPECT_EQ(apres.TexteResultat(nombres, 3), Modelisation::TexteARecalculer());
    // Computed again, its figures are back.
    Suivi s;
    ASSERT_TRUE(apres.Calculer(s).Reussi());
    EXPECT_TRUE(apres.TexteResultat(nombres, 3).startsWith("Optimum trouvé"));
}

TEST_F(ModelisationTest, ANewWorkResetsTheModelAtTheNextOpening) {
    Signal("U", [](double t) { return t; });
    ASSERT_TRUE(Calculer("U", modele::Affine).Reussi());
    // Resetting the whole work leaves the model undefined. The next opening installs the default
    // first-degree polynomial and the default model variable name.
    travail.ReinitialiserTravail(0, Travail::ToutReconstruire);
    EXPECT_FALSE(travail.modele.Defini());
    modelisation.Ouvrir();
    EXPECT_TRUE(travail.modele.Defini());
    EXPECT_EQ(travail.modele.enregistrement.modele, modele::Polynome);
    EXPECT_EQ(travail.modele.enregistrement.formule, "a0+a1*X");
    EXPECT_TRUE(travail.modele.parametres[0].Vide());
    EXPECT_EQ(travail.modele.enregistrement.variableModele, "Modèle");
}
