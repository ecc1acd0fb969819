/*
 * Tests the differential-equation dialog against a real variable table, window table and scripted
 * host supplied by the TravailDeTest fixture. The tests cover default curve names and windows, the
 * fields shown for each form and excitation, the computed curves with their scales, the phase
 * plane, refused computations, the computed flag, the shift, new variables and closing, the
 * integration names offered and renaming on reopening. Each test opens the dialog through Ouvrir,
 * edits the record with Modifier, then calls Calculer or Fermer. The dialog keeps its record in
 * travail.equation, so tests reset that optional to start again from defaults.
 */
#include "TravailDeTest.h"

#include "core/analysis/EquationDifferentielle.h"
#include "core/store/Demandes.h"
#include "core/windows/Echelles.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;

namespace {
using E = EnregistrementEquation;
using Genre = HoteScripte::Genre;
} // namespace

class EquationDifferentielleTest : public TravailDeTest {
protected:
    // Built over the fixture's table, window table, host, request word and stored equation, so
    // every effect of the dialog lands in state the assertions read directly.
    EquationDifferentielle dialogue{table, travail.TableDesFenetres(), hote,
                                    travail.MotDesDemandes(), travail.equation};

    // With 201 points, the bounds 1 and 3 used below give a step of (3 − 1) / 200 = 0.01.
    void SetUp() override { table.ChangerNbPoints(201, true); }

    // The dialog opened, then its fields changed as the user would.
    void Ouvrir(const std::function<void(E&)>& champs = {}) {
        // ASSERT_TRUE in a void helper returns only from the helper, so a failed opening still
        // lets the calling test run on.
        ASSERT_TRUE(dialogue.Ouvrir());
        E e = dialogue.Enregistrement();
        if (champs) champs(e);
        // Modifier is called even with no edit, which keeps the computed flag as it was.
        dialogue.Modifier(e);
    }
    TypeId* Trouver(const QString& nom) { return table.Variable(table.IndexVariable(nom)); }
    QStringList Erreurs() const { return hote.Textes(Genre::Erreur); }
    DonneesFenetre& Fenetre(int f) { return *travail.TableDesFenetres().Donnees(f); }
};

TEST_F(EquationDifferentielleTest, DefaultsTakeFreeNamesAndFreeWindows) {
    E e = EquationDifferentielle::Defauts(table);
    EXPECT_EQ(e.courbes[0].nom, "Solution");
    EXPECT_EQ(e.courbes[1].nom, QString::fromUtf8("Dérivée"));
    EXPECT_EQ(e.courbes[2].nom, "Excitation");
    EXPECT_EQ(e.courbes[0].couleur, 0x00FF00FF); // magenta
    EXPECT_EQ(e.courbes[1].couleur, 0x00FF0000); // blue
    EXPECT_EQ(e.courbes[2].couleur, 0x00008000); // RGB(0, 128, 0)
    EXPECT_TRUE(e.courbes[0].montree);
    EXPECT_FALSE(e.courbes[1].montree || e.courbes[2].montree);
    EXPECT_EQ(e.courbes[0].fenetre, 1);
    EXPECT_EQ(e.courbes[1].fenetre, 2);
    EXPECT_EQ(e.courbes[2].fenetre, 1);
    EXPECT_EQ(EquationDifferentielle::NomIntegrationParDefaut(table), "X");

    // Windows showing a variable with points are taken; one without points leaves it free.
    Var(Table("U", {1, 2})).FixerFenetres(0b101);
    Var(Table("Solution", {})).FixerFenetres(0b10);
    // A calculated X with points takes the default integration name, which becomes X1.
    Table("X", {3, 4}, genre::Calculee);
    e = EquationDifferentielle::Defauts(table);
    EXPECT_EQ(e.courbes[0].nom, "Solution1");
    // The derivative gets the next free window after the solution's (2, then 3 is taken, so 4),
    // and the excitation shares the solution's window.
    EXPECT_EQ(e.courbes[0].fenetre, 2);
    EXPECT_EQ(e.courbes[1].fenetre, 4);
    EXPECT_EQ(e.courbes[2].fenetre, 2);
    EXPECT_EQ(EquationDifferentielle::NomIntegrationParDefaut(table), "X1");
    // The equation's own integration variable does not count as taken.
    Var("X").Genre = genre::Solution;
    Var("X").Origine = origine::EquationDifferentielle;
    EXPECT_EQ(EquationDifferentielle::NomIntegrationParDefaut(table), "X");
    // With the first eight windows taken, both curves fall back to window 8.
    Var("U").FixerFenetres(0xFF);
    e = EquationDifferentielle::Defauts(table);
    EXPECT_EQ(e.courbes[0].fenetre, 8);
    EXPECT_EQ(e.courbes[1].fenetre, 8);
}

TEST_F(EquationDifferentielleTest, FieldsShownFollowTheForms) {
    // The arguments are the form index and the excitation index; form 0 with excitation 0 shows
    // only K.
    const ChampsEquation ordre1Echelon = EquationDifferentielle::ChampsVisibles(0, 0);
    EXPECT_EQ(ordre1Echelon, (ChampsEquation{.K = true}));
    const ChampsEquation seuilSinus = EquationDifferentielle::ChampsVisibles(3, 2);
    EXPECT_EQ(seuilSinus, (ChampsEquation{.c = true,
                                          .yPrime0 = true,
                                          .mu = true,
                                          .seuil = true,
                                          .E = true,
                                          .F = true,
                                          .Phi = true}));
    const ChampsEquation vdpRampe = EquationDifferentielle::ChampsVisibles(2, 1);
    EXPECT_EQ(vdpRampe,
              (ChampsEquation{.c = true, .yPrime0 = true, .mu = true, .u = true, .v = true}));
    Ouvrir([](E& e) {
        e.forme = E::VanDerPol;
        e.excitation = E::Cosinus;
    });
    // The title spells out the chosen form and excitation, here Van der Pol with a cosine drive.
    EXPECT_EQ(dialogue.Titre(),
              QString::fromUtf8("Equation   a.y\"+b(1-µy²)y'+c.y =  E.Cos(2.Pi.F.X+Phi)"));
    // Turning the phase plane on forces the derivative curve to be shown.
    dialogue.FixerPlanDePhase(true);
    EXPECT_TRUE(dialogue.Enregistrement().courbes[1].montree);
}

// A driven, damped oscillator: the variables, their flags and origins, the abscissa and the
// windows with their automatic scales.
TEST_F(EquationDifferentielleTest, CalculerFillsAndShowsTheVariables) {
    // c = (2π)² gives a natural frequency of 1, driven here at F = 2.
    constexpr double w = 2 * std::numbers::pi;
    Ouvrir([&](E& e) {
        e.forme = E::Ordre2;
        e.a = 1;
        e.b = 0.5;
        e.c = w * w;
        e.excitation = E::Sinus;
        e.E = 3;
        e.F = 2;
        e.Phi = 0;
        e.min = 1;
        e.max = 3;
        e.y0 = 1;
        e.courbes[1].montree = true;
        e.courbes[2].montree = true;
        e.courbes[2].fenetre = 3;
    });
    // Requests are cleared first, so the check below sees only what Calculer raised.
    travail.EffacerDemandes(demande::Toutes);
    const IssueEquation issue = dialogue.Calculer();
    ASSERT_TRUE(issue.Reussi()) << S(issue.message);
    EXPECT_TRUE(dialogue.Calcule());
    EXPECT_TRUE(Erreurs().isEmpty());
    // Windows 1 and 2 come from the defaults and 3 from the excitation's choice; several windows
    // give a mosaic layout.
    EXPECT_EQ(issue.fenetres, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(issue.mosaique);
    EXPECT_EQ(travail.Demandes() & demande::RedessinerAvecAxes, demande::RedessinerAvecAxes);

    const TypeId& x = Var("X");
    EXPECT_EQ(x.Genre, genre::Solution);
    EXPECT_EQ(x.NbPoints, 201);
    EXPECT_DOUBLE_EQ(x.LirePoint(1), 1);
    EXPECT_DOUBLE_EQ(x.LirePoint(201), 3);
    const char* noms[] = {"Solution", "Dérivée", "Excitation"};
    const std::int32_t couleurs[] = {0x00FF00FF, 0x00FF0000, 0x00008000};
    // Window masks: window n is bit n − 1, so window 3 gives 4.
    const std::uint32_t fenetres[] = {1, 2, 4};
    for (int k = 0; k < 3; ++k) {
        const TypeId& v = Var(QString::fromUtf8(noms[k]));
        EXPECT_TRUE(v.Genre & genre::Solution) << k;
        // Origins are consecutive, one per curve in record order.
        EXPECT_EQ(v.Origine, 11 + k) << k;
        EXPECT_EQ(v.Couleur, couleurs[k]) << k;
        EXPECT_EQ(v.Fenetres, fenetres[k]) << k;
        EXPECT_EQ(v.NbPoints, 201) << k;
        double origine = 0, pas = 0;
        ASSERT_TRUE(v.AbscisseLineaireDefinie(origine, pas)) << k;
        EXPECT_EQ(v.NomAbscisse, "X");
        EXPECT_DOUBLE_EQ(origine, 1);
        // The step is (3 − 1) / 200 = 0.01, starting at the Min bound 1.
        EXPECT_NEAR(pas, 0.01, 1e-12);
        EXPECT_EQ(dialogue.Enregistrement().courbes[static_cast<std::size_t>(k)].variable,
                  table.IndexVariable(QString::fromUtf8(noms[k])));
    }
    // y'' + 0.5y' + 4π²y = 3 sin(4πx): z is y', the excitation its value at each abscissa.
    const TypeId& y = Var("Solution");
    const TypeId& d = Var(QString::fromUtf8("Dérivée"));
    const TypeId& ex = Var("Excitation");
    EXPECT_EQ(y.LirePoint(1), 1);
    // A central difference over points 100 and 102, 0.02 apart, approximates y' at point 101.
    EXPECT_NEAR(d.LirePoint(101), (y.LirePoint(102) - y.LirePoint(100)) / 0.02, 0.05);
    // Point 34 lies at abscissa 1 + 33 · 0.01 = 1.33.
    EXPECT_NEAR(ex.LirePoint(34), 3 * std::sin(4 * std::numbers::pi * x.LirePoint(34)), 1e-12);

    for (int f = 1; f <= 3; ++f) {
        const DonneesFenetre& fenetre = Fenetre(f);
        EXPECT_EQ(fenetre.abscisse.nom, "X") << f;
        EXPECT_EQ(fenetre.echelleX.nom, EchelleAxe::NomManuel) << f;
        // The X scale is manual and keeps the abscissa's exact range, with no rounding.
        EXPECT_EQ(fenetre.echelleX.minimum, x.Minimum) << f; // not widened
        EXPECT_EQ(fenetre.echelleX.maximum, x.Maximum) << f;
        EXPECT_NEAR(x.Maximum, 3, 1e-12);
        const TypeId& v = Var(QString::fromUtf8(noms[f - 1]));
        double mini = v.Minimum, maxi = v.Maximum;
        // Each Y scale is the curve's range widened and rounded with these same arguments, so it
        // reaches below the minimum.
        ElargirEtArrondir(mini, maxi, 3, 1.05);
        EXPECT_EQ(fenetre.echelleY.minimum, mini) << f;
        EXPECT_EQ(fenetre.echelleY.maximum, maxi) << f;
        EXPECT_LT(fenetre.echelleY.minimum, v.Minimum) << f;
    }
}

// With a = 1, b = −1, c = 1 and µ = 1 the equation is y'' − (1 − y²)y' + y = 0, whose limit cycle
// has an amplitude near 2.
TEST_F(EquationDifferentielleTest, PhasePlaneDrawsTheDerivativeAgainstTheSolution) {
    Ouvrir([](E& e) {
        e.forme = E::VanDerPol;
        e.a = 1;
        e.b = -1;
        e.c = 1;
        e.mu = 1;
        e.K = 0;
        e.y0 = 0.1;
        e.max = 30;
        e.courbes[0].montree = false;
        e.fenetresUtilisees = false;
    });
    // Phase plane on, with the solution hidden, so the solution serves only as the abscissa.
    dialogue.FixerPlanDePhase(true);
    const IssueEquation issue = dialogue.Calculer();
    ASSERT_TRUE(issue.Reussi()) << S(issue.message);
    // Only window 2, the derivative's, is used, so there is no mosaic.
    EXPECT_EQ(issue.fenetres, QList<int>{2});
    EXPECT_FALSE(issue.mosaique);
    const TypeId& y = Var("Solution");
    EXPECT_EQ(y.Fenetres, 0u); // the abscissa, not a curve
    EXPECT_EQ(y.NomAbscisse, "X");
    EXPECT_EQ(y.NbPoints, 201);
    EXPECT_EQ(Var(QString::fromUtf8("Dérivée")).Fenetres, 2u);
    const DonneesFenetre& phase = Fenetre(2);
    EXPECT_EQ(phase.abscisse.nom, "Solution");
    double mini = y.Minimum, maxi = y.Maximum;
    ElargirEtArrondir(mini, maxi, 3, 1.05);
    EXPECT_EQ(phase.echelleX.minimum, mini);
    EXPECT_EQ(phase.echelleX.maximum, maxi);
    EXPECT_GT(y.Maximum, 1.9); // the limit cycle is reached
    // Each point of the derivative is drawn at the solution's value.
    const TypeId& d = Var(QString::fromUtf8("Dérivée"));
    for (int i : {1, 77, 201})
        EXPECT_EQ(d.Abscisse(i, 2), y.LirePoint(i)) << i;
    // No third window is made, since the excitation is not shown.
    EXPECT_FALSE(travail.TableDesFenetres().Existe(3));
}

TEST_F(EquationDifferentielleTest, ErrorsAreShownAndKeepTheDialogOpen) {
    struct Cas {
        const char* nom;
        std::function<void(E&)> champs;
        QString message;
    };
    // Each case edits one field away from the defaults and names the message expected in return.
    const Cas cas[] = {
        {"no curve", [](E& e) { e.courbes[0].montree = false; },
         EquationDifferentielle::MessageAucuneCourbe()},
        {"Min = Max", [](E& e) { e.min = e.max = 2; }, EquationDifferentielle::MessageBornes()},
        {"Min > Max", [](E& e) { e.min = 3; }, EquationDifferentielle::MessageBornes()},
        {"overflow",
         [](E& e) {
             // A tiny leading coefficient with negative b is expected to overflow the computation.
             e.a = 1e-10;
             e.b = -1;
             e.y0 = 1;
         },
         EquationDifferentielle::MessageDepassement()},
        {"a user variable's name", [](E& e) { e.courbes[2].nom = "U"; },
         EquationDifferentielle::MessageCreationImpossible()},
        {"two curves of one name", [](E& e) { e.courbes[1].nom = "Solution"; },
         EquationDifferentielle::MessageCreationImpossible()},
        {"not a name", [](E& e) { e.courbes[0].nom = "2x"; },
         EquationDifferentielle::MessageCreationImpossible()},
    };
    // A user variable of three points; each refused case must leave it untouched.
    Table("U", {1, 2, 3});
    for (const Cas& c : cas) {
        // Host texts and the stored equation are cleared so each case starts from the defaults
        // alone.
        hote.Vider();
        travail.equation.reset();
        Ouvrir(c.champs);
        const IssueEquation issue = dialogue.Calculer();
        EXPECT_EQ(issue.message, c.message) << c.nom;
        EXPECT_EQ(Erreurs(), QStringList{c.message}) << c.nom;
        EXPECT_FALSE(dialogue.Calcule()) << c.nom;
        EXPECT_FALSE(dialogue.PeutFermer()) << c.nom;
        // Index 0 means no such variable, so a refused computation creates none.
        EXPECT_EQ(table.IndexVariable("Solution"), 0) << c.nom; // nothing half made
        EXPECT_EQ(Var("U").NbPoints, 3) << c.nom;
        // Correcting a field lifts the refusal to close.
        E e = dialogue.Enregistrement();
        // Any changed field, even one unrelated to the error, allows closing again.
        e.y0 += 1;
        dialogue.Modifier(e);
        EXPECT_TRUE(dialogue.PeutFermer()) << c.nom;
    }
    // The leading spaces belong to the messages and are compared as is.
    EXPECT_EQ(EquationDifferentielle::MessageAucuneCourbe(), " Aucune courbe n'est sélectionnée");
    EXPECT_EQ(EquationDifferentielle::MessageBornes(), " Bornes d'intégration incorrectes");
    EXPECT_EQ(EquationDifferentielle::MessageDepassement(), "Dépassement de capacité de calcul");
    EXPECT_EQ(EquationDifferentielle::MessageCreationImpossible(),
              "Impossible de créer les variables");

    // A single point makes no curve.
    hote.Vider();
    travail.equation.reset();
    Ouvrir();
    // The point count is changed after opening; Calculer checks it at computation time.
    table.ChangerNbPoints(1, true);
    EXPECT_EQ(dialogue.Calculer().message, "Nb de points incorrect");
}

TEST_F(EquationDifferentielleTest, ComputedFlagOnlyRedisplaysUntilAFieldChanges) {
    // Defaults solve y' + y = K with K = 1 from y(0) = 0, so y(5) = 1 − e⁻⁵.
    Ouvrir([](E& e) { e.max = 5; });
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    TypeId& y = Var("Solution");
    EXPECT_NEAR(y.LirePoint(201), 1 - std::exp(-5.0), 1e-8);
    // A point overwritten by hand shows whether the next Calculer recomputes.
    y.EcrirePoint(201, 42);
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    EXPECT_EQ(y.LirePoint(201), 42);              // shown again, not computed
    // Modifier with an identical record keeps the computed flag set.
    dialogue.Modifier(dialogue.Enregistrement()); // nothing changed
    EXPECT_TRUE(dialogue.Calcule());
    E e = dialogue.Enregistrement();
    e.K = 2;
    dialogue.Modifier(e);
    EXPECT_FALSE(dialogue.Calcule());
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    // Doubling K doubles the solution of this linear equation.
    EXPECT_NEAR(y.LirePoint(201), 2 * (1 - std::exp(-5.0)), 2e-8);
    // A variable deleted meanwhile is computed again even with the flag set.
    table.SupprimerVariable("Solution");
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    EXPECT_EQ(Var("Solution").NbPoints, 201);
}

TEST_F(EquationDifferentielleTest, ShiftDelaysEveryCurveByThePointsItSpans) {
    // 101 points over [0, 10] give a step of 0.1, so a shift of 1.0 spans 10 points.
    table.ChangerNbPoints(101, true);
    Ouvrir([](E& e) {
        e.max = 10;
        e.decalage = 1.0; // X(11) − X(1)
        e.courbes[1].montree = true;
        e.courbes[2].montree = true;
        e.excitation = E::Rampe;
        e.u = 1;
        e.v = 1;
    });
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    const TypeId& x = Var("X");
    EXPECT_DOUBLE_EQ(x.LirePoint(11), 1.0);
    for (const char* nom : {"Solution", "Dérivée", "Excitation"}) {
        const TypeId& v = Var(QString::fromUtf8(nom));
        // The first 10 points of every curve are zero-filled by the delay.
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(v.LirePoint(i), 0) << nom << i;
    }
    // y' + y = x + 1 from y(0) = 0 is y = x, and its derivative 1: both delayed.
    EXPECT_NEAR(Var("Solution").LirePoint(101), 9, 1e-12);
    EXPECT_NEAR(Var(QString::fromUtf8("Dérivée")).LirePoint(50), 1, 1e-9);
    // The ramp x + 1 delayed: point 11 holds e(X(1)) = 1.
    EXPECT_DOUBLE_EQ(Var("Excitation").LirePoint(11), 1);
    // Point 101 holds the ramp at X(91): 9 + 1 = 10.
    EXPECT_DOUBLE_EQ(Var("Excitation").LirePoint(101), 10);
}

TEST_F(EquationDifferentielleTest, NouveauMakesNewVariablesAndClosingTidiesUp) {
    Ouvrir([](E& e) { e.courbes[1].montree = true; });
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    const int ancienne = table.IndexVariable("Solution");

    // The host's scripted answer declines the question, so names and the computed flag stay as
    // they were.
    hote.reponses = {false};
    EXPECT_FALSE(dialogue.Nouveau());
    EXPECT_EQ(dialogue.Enregistrement().courbes[0].nom, "Solution");
    EXPECT_TRUE(dialogue.Calcule());
    EXPECT_EQ(hote.Textes(Genre::Question),
              QStringList{"Création de nouvelles variables solution"});
    // With no scripted answer left, the host gives the default yes and every curve gets a fresh
    // suffixed name.
    EXPECT_TRUE(dialogue.Nouveau()); // the default answer
    const E& e = dialogue.Enregistrement();
    EXPECT_EQ(e.courbes[0].nom, "Solution1");
    EXPECT_EQ(e.courbes[1].nom, QString::fromUtf8("Dérivée1"));
    EXPECT_EQ(e.courbes[2].nom, "Excitation1");
    EXPECT_FALSE(dialogue.Calcule());
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    EXPECT_NE(table.IndexVariable("Solution1"), ancienne);
    EXPECT_EQ(Var(ancienne).NbPoints, 201); // the former solution stays

    // Closing: the curves not shown go, and so does the default integration variable once
    // another name was chosen.
    E autre = dialogue.Enregistrement();
    autre.variableIntegration = "Temps";
    autre.courbes[1].montree = false;
    dialogue.Modifier(autre);
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    EXPECT_EQ(Var("Solution1").NomAbscisse, "Temps");
    // Closing deletes the hidden curves, Dérivée1 and the never-shown Excitation1, and the unused
    // default X, but keeps Temps.
    dialogue.Fermer();
    EXPECT_EQ(table.IndexVariable("X"), 0);
    EXPECT_NE(table.IndexVariable("Temps"), 0);
    EXPECT_NE(table.IndexVariable("Solution1"), 0);
    EXPECT_EQ(table.IndexVariable(QString::fromUtf8("Dérivée1")), 0);
    EXPECT_EQ(table.IndexVariable("Excitation1"), 0);
    EXPECT_EQ(travail.equation->variableIntegration, "Temps");

    // A chosen name equal to the default is forgotten at closing; the default integration
    // variable stays then.
    ASSERT_TRUE(dialogue.Ouvrir());
    EXPECT_EQ(dialogue.NomParDefaut(), "X");
    autre = dialogue.Enregistrement();
    autre.variableIntegration = "X";
    dialogue.Modifier(autre);
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    dialogue.Fermer();
    EXPECT_NE(table.IndexVariable("X"), 0);
    // A chosen name equal to the default is stored as empty.
    EXPECT_TRUE(travail.equation->variableIntegration.isEmpty());
}

TEST_F(EquationDifferentielleTest, IntegrationNamesOfferedAndChosen) {
    // Only calculated variables with points are offered: acquired, empty and temporary ones are
    // left out.
    Table("U", {1, 2}, genre::Calculee);
    Table("EA9", {1, 2}, genre::Acquise);
    Table("Vide", {}, genre::Calculee);
    Table("Cachee", {1, 2}, genre::Calculee | genre::Temporaire);
    Ouvrir();
    EXPECT_EQ(dialogue.NomsIntegration(), (QStringList{"X", "U"}));
    // A chosen name that a user variable bears is not taken: the default serves.
    E e = dialogue.Enregistrement();
    e.variableIntegration = "U";
    dialogue.Modifier(e);
    // U belongs to the user, so NomIntegration falls back to the default X.
    EXPECT_EQ(dialogue.NomIntegration(), "X");
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    EXPECT_EQ(Var("U").NbPoints, 2);
    EXPECT_EQ(Var("Solution").NomAbscisse, "X");
}

TEST_F(EquationDifferentielleTest, OpeningRenamesCurvesThatAnotherToolTook) {
    Ouvrir();
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    dialogue.Fermer();
    // The solution became a user's variable since.
    table.SupprimerVariable("Solution");
    Table("Solution", {1, 2});
    ASSERT_TRUE(dialogue.Ouvrir());
    // Reopening sees the user's variable and moves the solution to a new name, leaving the user's
    // two points alone.
    EXPECT_EQ(dialogue.Enregistrement().courbes[0].nom, "Solution1");
    ASSERT_TRUE(dialogue.Calculer().Reussi());
    EXPECT_EQ(Var("Solution").NbPoints, 2);

    // A name that is not one goes back to the default (made unique: the equation's former
    // derivative bears it); the integration variable's is taken, in any case.
    E e = dialogue.Enregistrement();
    // "2x" is not a valid name and goes back to the default; "x" collides with the integration
    // variable X.
    e.courbes[1].nom = "2x";
    e.courbes[2].nom = "x";
    dialogue.Modifier(e);
    ASSERT_TRUE(dialogue.Ouvrir());
    EXPECT_EQ(dialogue.Enregistrement().courbes[1].nom, QString::fromUtf8("Dérivée1"));
    EXPECT_EQ(dialogue.Enregistrement().courbes[2].nom, "x1");

    // No slot left: the dialog does not open.
    for (int k = 0; table.CaseLibre() != 0; ++k)
        table.CreerVariable(QStringLiteral("V%1").arg(k), 2, genre::Calculee);
    travail.equation.reset();
    hote.Vider();
    // Opening fails and reports the same message as a refused creation.
    EXPECT_FALSE(dialogue.Ouvrir());
    EXPECT_EQ(Erreurs(), QStringList{"Impossible de créer les variables"});
}

TEST_F(EquationDifferentielleTest, ANewWorkForgetsTheEquation) {
    Ouvrir();
    ASSERT_TRUE(travail.equation.has_value());
    // Starting a new work clears the stored equation record.
    travail.PreparerNouveauTravail();
    EXPECT_FALSE(travail.equation.has_value());
}
