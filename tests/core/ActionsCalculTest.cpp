/*
 * Tests the calculation actions in two layers: the pure rules for steps, dialog bounds and
 * time-base ranges, then, on a sheet run through the fixture's work, how an action finds and
 * rewrites its constant line, which variables it affects, how applying it reruns the sheet, how
 * shown curves are kept as copies and how action settings travel through the work file. Most tests
 * call Lancer first, since candidates and affected variables are drawn from the table and engine
 * state that a run leaves behind.
 */
#include "TravailDeTest.h"

#include <vector>

#include "core/calc/ActionsCalcul.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/files/EnregistrementActions.h"
#include "core/files/FichierTravail.h"
#include "core/format/LecteurBinaire.h"

using namespace pelavorine;

namespace {

// Fixture binding the work's sheet and engine, with helpers to run lines and assert success, to
// turn case lists into names and to look a case up by name.
class ActionsCalculTest : public TravailDeTest {
protected:
    // References into the fixture's work, set when the fixture is built, after the base class that
    // owns the work.
    FeuilleCalcul& feuille = travail.Feuille();
    MoteurCalcul& moteur = travail.Moteur();

    void Lancer(const QStringList& lignes) {
        feuille.FixerLignes(lignes);
        feuille.LancerFeuille(0);
        ASSERT_EQ(feuille.etat.statut, 0) << feuille.etat.message.toStdString();
    }
    // Maps case indices to variable names in order, so results compare directly with a
    // QStringList.
    QStringList Noms(const std::vector<int>& cases) {
        QStringList noms;
        for (int s : cases)
            noms << Var(s).Nom;
        return noms;
    }
    int Case(const QString& nom) const { return table.IndexVariable(nom); }
};

} // namespace

TEST(ActionsRegles, StepsAreRoundedUpToOneSignificantDigit) {
    // The last two inputs carry binary error: 0.1 * 3 / 100 lands just above 0.003, and it must
    // still give 0.003 rather than 0.004.
    const std::pair<double, double> cas[] = {
        {0.00023, 0.0003},
        {0.0002, 0.0002},
        {0.02, 0.02},
        {0.021, 0.03},
        {9.5, 10},
        {1, 1},
        {123, 200},
        {0.1 * 3 / 100, 0.003},
        {(0.7 - 0.1) / 100, 0.006},
    };
    for (const auto& [x, attendu] : cas)
        EXPECT_DOUBLE_EQ(actions::ArrondiSuperieurUnChiffre(x), attendu) << x;
    // A calculation action from 1 to 3 moves by 0.02 over 100 positions; value 2 is the middle.
    const double pas = actions::Pas(1, 3, actions::PasCalcul);
    // (3 − 1) / 0.02 gives 100 positions, and value 2 sits (2 − 1) / 0.02 = 50 positions from the
    // minimum.
    EXPECT_DOUBLE_EQ(pas, 0.02);
    EXPECT_EQ(actions::NbPositions(1, 3, pas), 100);
    EXPECT_EQ(actions::Position(2, 1, pas), 50);
}

// ValiderPlage works on its bounds in place: reversed bounds are swapped, even when the value is
// then rejected (5, 1 with 0.5 ends as 1, 5), the bounds themselves are accepted, and equal bounds
// are refused whatever the value.
TEST(ActionsRegles, DialogBoundsAreExchangedAndTheValueMustLieBetween) {
    struct Cas {
        double minimum, maximum, valeur;
        bool accepte;
        double minimumFinal, maximumFinal;
    };
    const Cas cas[] = {
        {5, 1, 3, true, 1, 5}, {1, 5, 7, false, 1, 5}, {1, 5, 1, true, 1, 5},
        {1, 5, 5, true, 1, 5}, {2, 2, 2, false, 2, 2}, {5, 1, 0.5, false, 1, 5},
    };
    for (const Cas& c : cas) {
        double minimum = c.minimum, maximum = c.maximum;
        EXPECT_EQ(actions::ValiderPlage(minimum, maximum, c.valeur), c.accepte) << c.valeur;
        EXPECT_EQ(minimum, c.minimumFinal);
        EXPECT_EQ(maximum, c.maximumFinal);
    }
    EXPECT_EQ(actions::MessageValeursIncoherentes(), "Valeurs incohérentes");
}

// For 0.001 the range is 0.0002 to 0.005; for 0.0024 the minimum is 0.0005 rather than 0.00048,
// while the maximum is 0.012.
TEST(ActionsRegles, TimeBaseDefaultRange) {
    const std::tuple<double, double, double> cas[] = {
        {0.001, 0.0002, 0.005},
        {0.0024, 0.0005, 0.012},
        {1, 0.2, 5},
    };
    for (const auto& [tbase, minimum, maximum] : cas) {
        const actions::Plage p = actions::PlageTBase(tbase);
        EXPECT_DOUBLE_EQ(p.minimum, minimum) << tbase;
        // The maximum is a product such as 0.0024 × 5 that is not exact in binary, so it is
        // compared with a relative tolerance.
        EXPECT_NEAR(p.maximum, maximum, maximum * 1e-12) << tbase;
    }
}

// The search matches the name regardless of case and spaces ("k" finds K), and the first matching
// line wins, so "K=7" at index 2 is not chosen; the exponent "-2.5E-3" counts as part of the
// number.
TEST_F(ActionsCalculTest, ActionLineKeepsWhatFollowsTheNumber) {
    const QStringList lignes = {"Y=K*T", " k = -2.5E-3 {résistance}", "K=7"};
    const actions::LigneAction l = actions::TrouverLigneAction(table, lignes, "K");
    EXPECT_EQ(l.index, 1);
    EXPECT_EQ(l.reste, " {résistance}");
    // The rewritten line joins name, '=', value and the kept remainder, whose leading space
    // survives; 0.0002 is written plainly, without an exponent.
    EXPECT_EQ(actions::LigneReecrite("K", 3, l.reste), "K=3 {résistance}");
    EXPECT_EQ(actions::LigneReecrite("K", 0.0002, ""), "K=0.0002");
    EXPECT_EQ(actions::TrouverLigneAction(table, lignes, "KK").index, -1);
}

TEST_F(ActionsCalculTest, OnlyAScalarDefinedByOneConstantIsACandidate) {
    // The command waits for a calculated scalar.
    Lancer({"Y=2*T"});
    EXPECT_FALSE(actions::DefinitionPossible(table));
    // D counts despite the prefix and the trailing comment, and E despite the spaces around '=';
    // candidates come out in line order.
    Lancer({"K=2", "A=3", "B=2*A", "C=-1", "D=$10 ; commentaire", "Y=K*T", "E = 4"});
    EXPECT_TRUE(actions::DefinitionPossible(table));
    // B has an expression, C a sign before its number, Y is a table.
    EXPECT_EQ(Noms(actions::Candidats(table, moteur, feuille.Lignes())),
              QStringList({"K", "A", "D", "E"}));
}

TEST_F(ActionsCalculTest, AffectedVariablesFollowTheDependencies) {
    Lancer({"Z=T+1", "K=2", "Y=K*T", "W=T*2", "Z=Y+1", "V=Z*W", "K2=K"});
    const int ligne = actions::TrouverLigneAction(table, feuille.Lignes(), "K").index;
    ASSERT_EQ(ligne, 1);
    // Z (first made by line 0) counts by its line after K; W depends on nothing varied.
    EXPECT_EQ(Noms(actions::VariablesAffectees(table, moteur, feuille.Lignes(), ligne, Case("K"))),
              QStringList({"Z", "Y", "V", "K2"}));
    // Only tables shown in a window make it redraw.
    Var("Y").FixerFenetres(0b100);
    Var("K2").FixerFenetres(0b1000);
    // Only bits 2 and 3 are masked, so bits set in other windows by earlier runs do not affect the
    // check.
    EXPECT_EQ(actions::FenetresARedessiner(table) & 0b1100u, 0b100u);
}

TEST_F(ActionsCalculTest, ApplyingRewritesTheLineAndRunsFromIt) {
    Lancer({"A=T*0+5", "K=2 {gain}", "Y=K*T"});
    const int a = Case("A");
    Var(a).EcrirePoint(1, 99); // not recomputed: the run starts at the action line
    actions::LigneAction ligne = actions::TrouverLigneAction(table, feuille.Lignes(), "K");
    // The line keeps its "{gain}" remainder, Y becomes 3T, and the requests word passed in ends
    // with no request left.
    ASSERT_TRUE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 3, ligne));
    EXPECT_EQ(feuille.Lignes()[1], "K=3 {gain}");
    const TypeId& t = Var(table.CaseTemps());
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(10), 3 * t.LirePoint(10));
    EXPECT_EQ(Var(a).LirePoint(1), 99);
    EXPECT_EQ(travail.Demandes(), 0);

    // The line moved: it is found again. Removed: nothing runs.
    feuille.InsererLigne(0, "; note");
    // ligne still holds index 1 from before the insertion; Appliquer finds K again at index 2.
    ASSERT_TRUE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 1.5, ligne));
    EXPECT_EQ(feuille.Lignes()[2], "K=1.5 {gain}");
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(10), 1.5 * t.LirePoint(10));
    // With the K line gone, Appliquer reports failure and leaves the lines exactly as they were.
    feuille.SupprimerLigne(2);
    const QStringList avant = feuille.Lignes();
    EXPECT_FALSE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 2, ligne));
    EXPECT_EQ(feuille.Lignes(), avant);
}

TEST_F(ActionsCalculTest, ApplyingFirstRunsTheLinesChangedAboveSinceTheLastRun) {
    Lancer({"M=5", "K=2", "Y=K*T+M"});
    // Typed, not run yet: the action builds on the new M.
    feuille.ModifierLigne(0, "M=7");
    actions::LigneAction ligne = actions::TrouverLigneAction(table, feuille.Lignes(), "K");
    ASSERT_TRUE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 3, ligne));
    const TypeId& t = Var(table.CaseTemps());
    // Y = 3T + 7 shows that the edited M line ran before the action line.
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(10), 3 * t.LirePoint(10) + 7);
    // Once run, the next application starts at the action line again.
    Var(Case("M")).EcrirePoint(0, 100);
    ASSERT_TRUE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 2, ligne));
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(10), 2 * t.LirePoint(10) + 100);
}

TEST_F(ActionsCalculTest, KeepingCopiesTheShownAffectedCurvesUnderFreeNames) {
    Lancer({"K=2", "Y=K*T", "Z=Y+1", "W=Z*0"});
    Var("Y").AfficherDans(1, true);
    Var("Z").AfficherDans(2, true);
    table.CreerVariable("Y_1", 1, genre::Calculee); // taken: the copy of Y is Y_2
    const std::vector<int> affectees =
        actions::VariablesAffectees(table, moteur, feuille.Lignes(), 0, Case("K"));
    ASSERT_EQ(Noms(affectees), QStringList({"Y", "Z", "W"}));
    // Only affected variables shown in a window are copied, each under the first free suffix: Y_1
    // is taken so Y gets Y_2, while Z gets Z_1; each copy records its window.
    const std::vector<actions::Copie> copies = actions::Conserver(table, affectees);
    ASSERT_EQ(copies.size(), 2u); // W is in no window
    EXPECT_EQ(Var(copies[0].copie).Nom, "Y_2");
    EXPECT_EQ(copies[0].fenetre, 1);
    EXPECT_EQ(Var(copies[1].copie).Nom, "Z_1");
    EXPECT_EQ(copies[1].fenetre, 2);
    // The copies hold the current curves and stay when K changes.
    actions::LigneAction ligne = actions::TrouverLigneAction(table, feuille.Lignes(), "K");
    // After K becomes 3 the copy Y_2 is an acquired variable with every point of the table and
    // still holds 2T, while Y now holds 3T.
    ASSERT_TRUE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 3, ligne));
    const TypeId& y2 = Var("Y_2");
    EXPECT_TRUE(y2.Genre & genre::Acquise);
    EXPECT_EQ(y2.NbPoints, table.NbPoint());
    EXPECT_DOUBLE_EQ(y2.LirePoint(20), 2 * Var(table.CaseTemps()).LirePoint(20));
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(20), 3 * Var(table.CaseTemps()).LirePoint(20));
    // The comment text writes small values with an uppercase exponent.
    EXPECT_EQ(actions::TexteCommentaire("K", 2.5e-7), "K=2.5E-7");
}

// The time base and the calculation slots 2 and 6 are filled; writing gives one block each, the
// time base with index 0 and each slot with its position plus one (slot 2 gives index 3).
TEST_F(ActionsCalculTest, ActionsRoundTripThroughTheWorkFile) {
    ReglagesAction tbase{10, 20, "TBASE", "s", 0.001, 0.0002, 0.005, true, true, false};
    ReglagesAction k{-5, 400, "K", "Ω", 2, 1, 3, false, false, true};
    ReglagesAction r{0, 0, QString(300, QChar('R')), "", 1000, 10, 1e5, true, false, false};
    travail.actions.tbase = tbase;
    travail.actions.calcul[2] = k;
    travail.actions.calcul[6] = r;

    const std::vector<BlocEnregistrement> blocs = EnregistrementActions::Ecrire(travail);
    ASSERT_EQ(blocs.size(), 3u);
    EXPECT_EQ(blocs[0].entete.index, 0);
    EXPECT_EQ(blocs[1].entete.index, 3);
    for (const BlocEnregistrement& b : blocs) {
        EXPECT_EQ(b.entete.type, 26);
        EXPECT_EQ(b.donnees.size(), EnregistrementActions::Taille);
    }
    // Fields at their offsets.
    LecteurBinaire e(blocs[1].donnees);
    EXPECT_EQ(e.I32(), -5);
    EXPECT_EQ(e.I32(), 400);
    EXPECT_EQ(blocs[1].donnees.mid(8, 2), QByteArray("\x01K"));
    EXPECT_EQ(static_cast<unsigned char>(blocs[1].donnees[546]), 1);

    const QByteArray octets = FichierTravail::Composer(travail, {}, {});
    EnregistrementsConserves conserves;
    // The actions are emptied before reading so that the settings found afterwards can only have
    // come from the file.
    travail.actions.Vider();
    // The windows hear of the actions read and of a new work.
    std::vector<ActionsTravail::Changement> annonces;
    // Records each announcement in order; the lambda captures the local vector, which is why the
    // callback is cleared at the end of the test.
    travail.actions.changement = [&](ActionsTravail::Changement c) { annonces.push_back(c); };
    ASSERT_EQ(FichierTravail::LireOctets(travail, octets, FichierTravail::Toutes, conserves), 0);
    // A whole read starts from a new work.
    EXPECT_EQ(annonces, (std::vector{ActionsTravail::Changement::Effacees,
                                     ActionsTravail::Changement::Lues}));
    EXPECT_TRUE(conserves.empty());
    ASSERT_TRUE(travail.actions.tbase);
    EXPECT_EQ(*travail.actions.tbase, tbase);
    // Read back into the first free slots, the name cut to 255 characters.
    ASSERT_NE(travail.actions.Calcul(1), nullptr);
    EXPECT_EQ(*travail.actions.Calcul(1), k);
    ASSERT_NE(travail.actions.Calcul(2), nullptr);
    EXPECT_EQ(travail.actions.Calcul(2)->nom, QString(255, QChar('R')));
    EXPECT_EQ(travail.actions.Nombre(), 2);

    // A new work discards them.
    travail.ReinitialiserTravail(0, Travail::ToutReconstruire);
    EXPECT_TRUE(travail.actions.Vide());
    EXPECT_EQ(annonces.back(), ActionsTravail::Changement::Effacees);
    travail.actions.changement = nullptr;
}

// With all NbCalcul slots already taken, a read block renamed B finds no free slot and is dropped.
TEST_F(ActionsCalculTest, ReadingSkipsANinthActionAndABrokenRange) {
    ReglagesAction a{0, 0, "A", "", 2, 1, 3, true, false, false};
    for (int k = 0; k < ActionsTravail::NbCalcul; ++k)
        travail.actions.calcul[static_cast<std::size_t>(k)] = a;
    BlocEnregistrement neuvieme = EnregistrementActions::Ecrire(travail).front();
    // Offset 9 is the first character of the name, just after its length byte at offset 8.
    neuvieme.donnees[8 + 1] = 'B';
    EnregistrementActions::Lire(travail, neuvieme);
    EXPECT_EQ(travail.actions.CaseDe("B"), 0);

    travail.actions.Vider();
    // Fields run value, minimum, maximum: value 4 with bounds 5 and 1 comes back with the bounds
    // swapped, while value 1 with equal bounds 2 and 2 is discarded, as ValiderPlage would do.
    travail.actions.calcul[0] = ReglagesAction{0, 0, "A", "", 4, 5, 1, true, false, false};
    BlocEnregistrement inverse = EnregistrementActions::Ecrire(travail).front();
    travail.actions.calcul[0] = ReglagesAction{0, 0, "A", "", 1, 2, 2, true, false, false};
    BlocEnregistrement vide = EnregistrementActions::Ecrire(travail).front();
    travail.actions.Vider();
    EnregistrementActions::Lire(travail, vide);
    EXPECT_TRUE(travail.actions.Vide());
    // Bounds in the wrong order are exchanged.
    EnregistrementActions::Lire(travail, inverse);
    ASSERT_NE(travail.actions.Calcul(1), nullptr);
    EXPECT_EQ(travail.actions.Calcul(1)->minimum, 1);
    EXPECT_EQ(travail.actions.Calcul(1)->maximum, 5);
}

// Looking at the lines of a work just read, before its sheet ran, must not change what the
// next run computes.
TEST_F(ActionsCalculTest, CompilingTheLinesOfAWorkJustReadLeavesItsNextRunIntact) {
    Lancer({"K=2", "M=5", "Y=K*T+M"});
    const QByteArray octets = FichierTravail::Composer(travail, {}, {});
    EnregistrementsConserves conserves;
    // The file is read back into the same work, so the sheet lines are loaded but not yet run.
    ASSERT_EQ(FichierTravail::LireOctets(travail, octets, FichierTravail::Toutes, conserves), 0);
    const QStringList lignes = feuille.Lignes();
    ASSERT_EQ(lignes.size(), 3);
    // The results are discarded; these calls run only to show that they leave no trace on the next
    // run.
    actions::Candidats(table, moteur, lignes);
    for (const char* nom : {"K", "M"}) {
        const actions::LigneAction l = actions::TrouverLigneAction(table, lignes, nom);
        actions::VariablesAffectees(table, moteur, lignes, l.index, Case(nom));
    }
    actions::LigneAction ligne = actions::TrouverLigneAction(table, lignes, "K");
    ASSERT_TRUE(
        actions::Appliquer(feuille, moteur, travail.MotDesDemandes(), table, "K", 2.5, ligne));
    ASSERT_EQ(feuille.etat.statut, 0) << feuille.etat.message.toStdString();
    ASSERT_NE(Case("K"), 0);
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(10), 2.5 * Var(table.CaseTemps()).LirePoint(10) + 5);
    feuille.LancerFeuille(0);
    ASSERT_EQ(feuille.etat.statut, 0) << feuille.etat.message.toStdString();
    EXPECT_DOUBLE_EQ(Var("Y").LirePoint(10), 2.5 * Var(table.CaseTemps()).LirePoint(10) + 5);
}
