/*
 * Exercises Tableur, the spreadsheet over a work's variables. It maps grid columns to variable
 * slots, reads typed texts into points, undoes the last command and restores a backup of the
 * column entered. It also fills, sorts, deletes and inserts cells, and reports statistics and
 * which commands a selection allows. TableurTest builds on TravailDeTest, whose travail, table,
 * hote and helpers (Var, Table, S, Points) it uses. Columns are given by index and points by their
 * number starting at 1; the helpers below turn names into columns and slots.
 */
#include "TravailDeTest.h"

#include "core/calc/ErreursCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/Nombres.h"
#include "core/tableur/Tableur.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace pelavorine;

namespace {

// Defaults leave fin at 0 and increment off. The ramp cases below show the two meanings of fin:
// from 0 to 10 over 11 points the step is 1, while with increment set, fin is the step itself (0,
// 10, 20, …).
ParametresRemplissage Params(Remplissage genre, double debut = 0, double fin = 0,
                             bool increment = false) {
    ParametresRemplissage p;
    p.genre = genre;
    p.debut = debut;
    p.fin = fin;
    p.increment = increment;
    return p;
}

// Converted to std::string so a failed comparison prints the texts.
std::vector<std::string> V(const QStringList& textes) {
    std::vector<std::string> v;
    for (const QString& t : textes)
        v.push_back(t.toStdString());
    return v;
}

} // namespace

class TableurTest : public TravailDeTest {
protected:
    // Constructed after the base's travail, since base members are initialized before this one.
    Tableur tableur{travail};

    // Takes the pending requests, so later checks of Demandes() see only what the test's own calls
    // asked for.
    void SetUp() override { travail.PrendreDemandes(); }

    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }
    QStringList Questions() const { return hote.Textes(HoteScripte::Genre::Question); }

    // A variable of the time base's capacity holding these points, shown as a column;
    // returns its column.
    int Colonne(const QString& nom, std::initializer_list<double> points,
                std::uint16_t g = genre::Acquise) {
        // Capacity is the time base's point count, and points are written from 1. The returned
        // column comes from ColonneDeVariable, which gives -1 for a variable not shown.
        const int slot = table.CreerVariable(nom, table.NbPoint(), g);
        int i = 1;
        for (double p : points)
            Var(slot).EcrirePoint(i++, p);
        EXPECT_TRUE(tableur.Ajouter(nom));
        return tableur.ColonneDeVariable(nom);
    }
    std::vector<double> Points(const QString& nom) { return TravailDeTest::Points(Slot(nom)); }
    int Slot(const QString& nom) const { return table.IndexVariable(nom); }
    // Cells of one column, points premier..dernier.
    static PlageTableur Cellules(int colonne, int premier, int dernier) {
        return {colonne, colonne, premier, dernier};
    }
    // Types a text into a cell as the grid does: the first key, then the stored text.
    bool Taper(int colonne, int point, const QString& texte) {
        // CommencerSaisie marks the start of the edit (the undo tests rely on it), then
        // EcrireValeur stores the text; the result is EcrireValeur's.
        tableur.CommencerSaisie(colonne, point);
        return tableur.EcrireValeur(colonne, point, texte);
    }
};

// --- Columns --------------------------------------------------------------------------

TEST_F(TableurTest, AddingAnUnknownNameCreatesAnAcquiredTableOfTheTimeBase) {
    // The name is trimmed and found as X. The column header shows the trimmed typed form "x", and
    // Affichees is indexed by slot.
    ASSERT_TRUE(tableur.Ajouter("  x \t", "mV"));
    const TypeId& x = Var("X");
    EXPECT_EQ(x.Genre, genre::Acquise);
    EXPECT_EQ(x.Capacite(), table.NbPoint());
    EXPECT_EQ(S(x.Unite), "mV");
    EXPECT_EQ(tableur.NbColonnes(), 1);
    EXPECT_EQ(S(tableur.Nom(0)), "x");
    EXPECT_EQ(S(tableur.Unite(0)), "mV");
    EXPECT_EQ(S(tableur.Etat(0)), "[Modifiable]");
    EXPECT_TRUE(tableur.Affichees().test(static_cast<std::size_t>(Slot("X"))));
    EXPECT_TRUE(travail.modifie);
}

TEST_F(TableurTest, AddingTwiceOrAnInvalidNameAddsNothing) {
    ASSERT_TRUE(tableur.Ajouter("X"));
    // Names match case-insensitively, so "x" finds X already shown. None of these refusals writes
    // an error.
    EXPECT_FALSE(tableur.Ajouter("x"));
    EXPECT_FALSE(tableur.Ajouter("2X+"));
    EXPECT_FALSE(tableur.Ajouter(""));
    EXPECT_FALSE(tableur.Ajouter("PI")); // a constant before the time variable
    EXPECT_EQ(tableur.NbColonnes(), 1);
    EXPECT_EQ(table.IndexVariable("2X+"), 0);
    EXPECT_TRUE(Erreurs().isEmpty());
}

TEST_F(TableurTest, HeaderTellsFixedFromModifiableVariables) {
    Table("CALC", {1, 2}, genre::Calculee);
    Table("SORTIE", {1, 2}, genre::Sortie);
    for (const char* nom : {"T", "EA0", "CALC", "SORTIE"})
        ASSERT_TRUE(tableur.Ajouter(nom)) << nom;
    // Of these four, only the channel EA0 is modifiable; time, calculated and output variables are
    // fixed.
    EXPECT_EQ(S(tableur.Etat(tableur.ColonneDeVariable("T"))), "[Fixe]");
    EXPECT_EQ(S(tableur.Etat(tableur.ColonneDeVariable("EA0"))), "[Modifiable]");
    EXPECT_EQ(S(tableur.Etat(tableur.ColonneDeVariable("CALC"))), "[Fixe]");
    EXPECT_EQ(S(tableur.Etat(tableur.ColonneDeVariable("SORTIE"))), "[Fixe]");
    EXPECT_EQ(S(tableur.Unite(tableur.ColonneDeVariable("T"))), "s");
    // "?" stands in the header when a variable has no unit.
    EXPECT_EQ(S(tableur.Unite(tableur.ColonneDeVariable("CALC"))), "?");
    // A channel without points gets room for the time base when shown.
    EXPECT_EQ(Var("EA0").Capacite(), table.NbPoint());
}

TEST_F(TableurTest, AnEmptySheetHasOneEmptyColumn) {
    // With nothing shown, the sheet still has one column, on slot 0; its texts are empty, Valeur
    // gives no value, and its rows follow the time base.
    EXPECT_EQ(tableur.NbColonnes(), 1);
    EXPECT_EQ(tableur.VariableDeColonne(0), 0);
    EXPECT_EQ(S(tableur.Nom(0)), "");
    EXPECT_EQ(S(tableur.Unite(0)), "");
    EXPECT_EQ(S(tableur.Texte(0, 1)), "");
    EXPECT_FALSE(tableur.Valeur(0, 1));
    EXPECT_FALSE(tableur.ColonneModifiable(0));
    EXPECT_EQ(tableur.NbLignes(), table.NbPoint());
}

TEST_F(TableurTest, RowsCoverTheLongestShownVariable) {
    table.ChangerNbPoints(5, true);
    const int c = Colonne("X", {1, 2, 3});
    // The row count is the larger of the time base and the longest shown variable: 5 with X, then
    // 9 once LONG holds point 9.
    EXPECT_EQ(tableur.NbLignes(), 5);
    const int slot = table.CreerVariable("LONG", 9, genre::Acquise);
    Var(slot).EcrirePoint(9, 1);
    tableur.Ajouter("LONG");
    EXPECT_EQ(tableur.NbLignes(), 9);
    EXPECT_EQ(S(tableur.Texte(c, 4)), ""); // beyond the points of X
}

TEST_F(TableurTest, RemovingAColumnKeepsTheVariable) {
    Colonne("X", {1});
    Colonne("Y", {2});
    ASSERT_TRUE(tableur.Enlever("X"));
    EXPECT_EQ(tableur.NbColonnes(), 1);
    EXPECT_EQ(S(tableur.Nom(0)), "Y");
    EXPECT_NE(Slot("X"), 0);
    EXPECT_FALSE(tableur.Enlever("X"));
    // Nettoyer drops every column back to the single empty one and clears the shown set, yet keeps
    // the variables.
    tableur.Nettoyer();
    EXPECT_EQ(tableur.VariableDeColonne(0), 0);
    EXPECT_TRUE(tableur.Affichees().none());
    EXPECT_NE(Slot("Y"), 0);
}

TEST_F(TableurTest, RebuildPutsColumnsInSlotOrderAndDropsDeletedVariables) {
    Table("A", {1});
    Table("B", {2});
    Table("C", {3});
    tableur.Ajouter("C");
    tableur.Ajouter("A");
    tableur.Ajouter("B");
    table.SupprimerVariable("B");
    // Columns were added C, A, B; rebuilding orders them by slot and skips B, which no longer
    // exists.
    tableur.Reconstruire();
    ASSERT_EQ(tableur.NbColonnes(), 2);
    EXPECT_EQ(S(tableur.Nom(0)), "A");
    EXPECT_EQ(S(tableur.Nom(1)), "C");
}

// --- Display list ---------------------------------------------------------------------

TEST_F(TableurTest, DisplayListNamesCurveAndAnalysisWindows) {
    travail.TableDesFenetres().Creer(10);
    travail.TableDesFenetres().Creer(14);
    // Window 10 is listed as "A2" and 14 as "14".
    EXPECT_EQ(V(tableur.ListeAffichage()),
              (std::vector<std::string>{"Choix utilisateur", "Fenêtre n° 1", "Fenêtre n° A2",
                                        "Fenêtre n° 14"}));
    // The entry-to-window cases: "A5" gives 13 although that window was never created, while "17"
    // gives 0.
    const std::vector<std::pair<QString, int>> entrees{
        {"Choix utilisateur", 0}, {"Fenêtre n° 1", 1},   {"Fenêtre n° A2", 10},
        {"Fenêtre n° 14", 14},    {"Fenêtre n° A5", 13}, {"Fenêtre n° 17", 0}};
    for (const auto& [entree, fenetre] : entrees)
        EXPECT_EQ(Tableur::FenetreDEntree(entree), fenetre) << S(entree);
}

TEST_F(TableurTest, ChoosingAWindowShowsItsVariablesThenTheUserSetComesBack) {
    Table("X", {1, 2});
    Table("Y", {3, 4});
    Table("MOI", {5});
    travail.TableDesFenetres().Creer(10);
    Var("X").AfficherDans(10, true);
    Var("Y").AfficherDans(10, true);
    tableur.Ajouter("MOI");

    // Choosing a window replaces the columns with its variables, preceded by its abscissa T.
    // Choosing 0 brings back the user's own set, MOI.
    tableur.ChoisirAffichage(Tableur::FenetreDEntree("Fenêtre n° A2"));
    EXPECT_EQ(tableur.ChoixAffichage(), 10);
    std::vector<std::string> noms;
    for (int c = 0; c < tableur.NbColonnes(); ++c)
        noms.push_back(S(tableur.Nom(c)));
    EXPECT_EQ(noms, (std::vector<std::string>{"T", "X", "Y"})); // the abscissa comes first

    tableur.ChoisirAffichage(0);
    ASSERT_EQ(tableur.NbColonnes(), 1);
    EXPECT_EQ(S(tableur.Nom(0)), "MOI");
}

TEST_F(TableurTest, TheBackupCopyIsNeverShownFromAWindow) {
    const int c = Colonne("X", {1, 2});
    Var("X").AfficherDans(1, true);
    // The second argument is the column left; -1 means none, and entering column c then creates
    // the backup variable named NomCopieColonne.
    tableur.EntrerColonne(c, -1);
    ASSERT_NE(Slot(Tableur::NomCopieColonne), 0);
    // Even with its genre bit cleared and shown in window 1, the backup is kept out of the
    // window's columns.
    Var(Tableur::NomCopieColonne).Genre &= ~genre::CopieProvisoire; // even if it looked shown
    Var(Tableur::NomCopieColonne).AfficherDans(1, true);
    tableur.ChoisirAffichage(1);
    EXPECT_EQ(tableur.ColonneDeVariable(Tableur::NomCopieColonne), -1);
    EXPECT_GE(tableur.ColonneDeVariable("X"), 0);
}

TEST_F(TableurTest, ActivationFollowsTheCurrentWindowUnlessTheUserSetIsChosen) {
    Table("X", {1, 2});
    Var("X").AfficherDans(1, true);
    // With no user set, activation takes window 1's variables.
    tableur.Activer(); // nothing shown: window 1's variables
    EXPECT_EQ(tableur.ChoixAffichage(), 1);
    EXPECT_GE(tableur.ColonneDeVariable("X"), 0);

    Table("Y", {1});
    // Adding a column switches the choice to 0, and a later Activer keeps it; the chosen set then
    // equals the shown one.
    tableur.Ajouter("Y"); // the user's own set from now on
    EXPECT_EQ(tableur.ChoixAffichage(), 0);
    tableur.Activer();
    EXPECT_EQ(tableur.ChoixAffichage(), 0);
    EXPECT_GE(tableur.ColonneDeVariable("Y"), 0);
    EXPECT_TRUE(tableur.Choix() == tableur.Affichees());
}

TEST_F(TableurTest, TheWorkKeepsShownSetDigitsAndDisplayEntry) {
    Table("X", {1});
    travail.TableDesFenetres().Creer(3);
    Var("X").AfficherDans(3, true);
    tableur.FixerChiffres(5);
    tableur.ChoisirAffichage(3);
    EtatTableur etat;
    // Noter saves the choice as an index in the display list, along with the digits and the shown
    // set.
    tableur.Noter(etat);
    EXPECT_EQ(etat.choix, 2); // the second curve-window entry of the list
    EXPECT_EQ(etat.chiffres, 5);
    EXPECT_TRUE(etat.affichees.test(static_cast<std::size_t>(Slot("X"))));

    Tableur relu(travail);
    // Reprendre restores choice, digits and shown set, but columns stay empty until Activer.
    relu.Reprendre(etat);
    EXPECT_EQ(relu.ChoixAffichage(), 3);
    EXPECT_EQ(relu.Chiffres(), 5);
    EXPECT_TRUE(relu.Affichees() == etat.affichees);
    EXPECT_EQ(relu.VariableDeColonne(0), 0); // columns come at the next activation
    relu.Activer();
    EXPECT_GE(relu.ColonneDeVariable("X"), 0);
}

// --- Typing ---------------------------------------------------------------------------

TEST_F(TableurTest, KeysOfANumberWithPrefixAndUnitAreAccepted) {
    // Accepted: digits, signs, separators, blank, backspace, the micro sign and the listed prefix
    // letters. Other letters, "V" among them, and operators are refused.
    for (QChar c : QStringLiteral("0123456789+-.,/ EGMTcefkmnp\b\u00B5"))
        EXPECT_TRUE(Tableur::ToucheAcceptee(c)) << S(c);
    for (QChar c : QStringLiteral("xXaVz*=;"))
        EXPECT_FALSE(Tableur::ToucheAcceptee(c)) << S(c);
}

TEST_F(TableurTest, TypedTextsAreReadWithCommaAndPrefix) {
    const int c = Colonne("X", {0, 0, 0});
    Var("X").Unite = "V";
    // A comma reads as the decimal point, so "1,5" is 1.5. "2k" is 2000, shown back as "2.00 kV"
    // because the unit is V; point 3 stays 0.
    ASSERT_TRUE(Taper(c, 1, "1,5"));
    ASSERT_TRUE(Taper(c, 2, "2k"));
    EXPECT_EQ(Points("X"), (std::vector<double>{1.5, 2000, 0}));
    EXPECT_EQ(S(tableur.Texte(c, 2)), "2.00 kV");
    EXPECT_DOUBLE_EQ(*tableur.Valeur(c, 1), 1.5);
}

TEST_F(TableurTest, AnUnreadableTextKeepsThePointAndSaysSo) {
    const int c = Colonne("X", {7});
    // Unreadable text returns false with one error and keeps the old point. The edit stays open,
    // while a successful write closes it.
    EXPECT_FALSE(Taper(c, 1, "1.2.3"));
    EXPECT_EQ(V(Erreurs()), std::vector<std::string>{"Erreur de Syntaxe"});
    EXPECT_EQ(Points("X"), std::vector<double>{7});
    EXPECT_TRUE(tableur.SaisieEnCours());
}

TEST_F(TableurTest, TypingPastTheLastPointFillsTheGapWithZeros) {
    const int c = Colonne("X", {1, 2, 3, 4, 5});
    // Point 8 of a 5-point variable: points 6 and 7 become 0 and the count becomes 8.
    ASSERT_TRUE(Taper(c, 8, "9"));
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2, 3, 4, 5, 0, 0, 9}));
    EXPECT_FALSE(tableur.SaisieEnCours());
}

TEST_F(TableurTest, EnterGivesTheVariableItsNewRangeAndRedrawsTheColumn) {
    const int c = Colonne("X", {1, 2});
    Var("X").CalculerStatistiques();
    ASSERT_TRUE(Taper(c, 3, "50"));
    // -2 is a sentinel no column takes. valeursChangees is called only when the new statistics
    // change the range, here the maximum becoming 50.
    int redessinee = -2;
    tableur.valeursChangees = [&](int colonne) { redessinee = colonne; };
    tableur.ActualiserStatistiques(c);
    EXPECT_EQ(Var("X").Maximum, 50);
    EXPECT_EQ(redessinee, c);
    redessinee = -2;
    tableur.ActualiserStatistiques(c); // same range: nothing to show again
    EXPECT_EQ(redessinee, -2);
}

TEST_F(TableurTest, FixedColumnsRefuseKeysAndStoreNothing) {
    const int c = Colonne("CALC", {1, 2}, genre::Calculee);
    EXPECT_FALSE(tableur.CommencerSaisie(c, 1));
    // A fixed column refuses the first key. EcrireValeur still returns true, but it stores nothing
    // and leaves no undo cell or error.
    EXPECT_TRUE(tableur.EcrireValeur(c, 1, "5"));
    EXPECT_EQ(Points("CALC"), (std::vector<double>{1, 2}));
    EXPECT_FALSE(tableur.CelluleAnnulable());
    EXPECT_TRUE(Erreurs().isEmpty());
}

TEST_F(TableurTest, EmptyTextsAndPointsBeyondTheCapacityChangeNothing) {
    const int c = Colonne("X", {1, 2});
    const int capacite = Var("X").Capacite();
    EXPECT_TRUE(Taper(c, 1, "   "));
    // Blank text and a point past the capacity both return true and change nothing; modifie stays
    // false.
    EXPECT_TRUE(Taper(c, capacite + 1, "4"));
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2}));
    EXPECT_FALSE(travail.modifie);
}

TEST_F(TableurTest, CommittingTheShownTextKeepsTheUnroundedValue) {
    const int c = Colonne("X", {1.23456});
    // The shown text is the rounded 1.23, yet committing it keeps 1.23456, so text matching the
    // display leaves the point as it was.
    ASSERT_TRUE(tableur.EcrireValeur(c, 1, tableur.Texte(c, 1)));
    EXPECT_EQ(Points("X"), std::vector<double>{1.23456});
}

// --- Undo and restore -----------------------------------------------------------------

TEST_F(TableurTest, UndoPutsBackTheValueBeforeTheFirstKeyOnce) {
    const int c = Colonne("X", {1, 2, 3});
    tableur.CommencerSaisie(c, 2);
    // A second CommencerSaisie on the same cell keeps the value saved at the first, 2.
    tableur.CommencerSaisie(c, 2); // further keys of the same edit
    ASSERT_TRUE(tableur.EcrireValeur(c, 2, "20"));
    ASSERT_EQ(tableur.CelluleAnnulable(), (std::pair{c, 2}));
    EXPECT_TRUE(tableur.Commandes(Cellules(c, 2, 2), c).annuler);
    ASSERT_TRUE(tableur.Annuler());
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(tableur.CelluleAnnulable());
    // Undo works once; afterwards there is nothing to undo.
    EXPECT_FALSE(tableur.Annuler());
}

TEST_F(TableurTest, UndoOfAPointTypedPastTheEndWritesZero) {
    const int c = Colonne("X", {1});
    ASSERT_TRUE(Taper(c, 3, "5"));
    // Undo of point 3 typed past the end writes 0 there; the variable keeps 3 points.
    ASSERT_TRUE(tableur.Annuler());
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 0, 0}));
}

// A command that changes several variables is undone whole: after a sort, putting back the
// cell typed before it would write an old value into whatever point now sits on its row.
TEST_F(TableurTest, UndoGivesBackEveryVariableTheLastCommandChanged) {
    struct Cas {
        const char* nom;
        std::function<void(Tableur&, int, int)> commande;
    };
    const std::vector<Cas> cas = {
        {"sort",
         [](Tableur& t, int x, int y) {
             // Sorts ascending on X over points 1..4 of columns X and Y.
             t.Trier("X", true, false, {x, y, 1, 4});
         }},
        {"paste",
         [](Tableur& t, int x, int) {
             // Pastes a 2 × 2 block, tab between columns and newline between rows, into rows 3 and
             // 4 starting at column X.
             t.Coller("7\t8\n9\t10\n", {x, x, 3, 3});
         }},
        {"delete",
         [](Tableur& t, int x, int y) {
             // The last argument skips the confirmation question, as "Couper" does.
             t.SupprimerCellules({x, y, 1, 2}, true);
         }},
        {"insert", [](Tableur& t, int, int) { t.InsererLignes(2, 1); }},
        {"fill",
         [](Tableur& t, int x, int y) {
             ParametresRemplissage p;
             p.genre = Remplissage::Ajouter;
             p.debut = 100;
             t.Remplir(p, {x, y, 1, 4});
         }},
    };
    // Each case types 5 into point 1 of X first. Undo must give back that state for both X and Y,
    // and then leave nothing more to undo.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        tableur.Nettoyer();
        const int x = Colonne("X", {4, 2, 3, 1});
        const int y = Colonne("Y", {40, 20, 30, 10});
        ASSERT_TRUE(Taper(x, 1, "5"));
        c.commande(tableur, x, y);
        ASSERT_NE(Points("X"), (std::vector<double>{5, 2, 3, 1})) << "the command changed nothing";
        EXPECT_TRUE(tableur.Commandes(Cellules(x, 1, 1), x).annuler);
        ASSERT_TRUE(tableur.Annuler());
        EXPECT_EQ(Points("X"), (std::vector<double>{5, 2, 3, 1}));
        EXPECT_EQ(Points("Y"), (std::vector<double>{40, 20, 30, 10}));
        EXPECT_FALSE(tableur.PeutAnnuler());
    }
}

TEST_F(TableurTest, RestoreGivesBackTheValuesTheColumnHadWhenEntered) {
    const int x = Colonne("X", {1, 2, 3});
    const int y = Colonne("Y", {4, 5});
    EXPECT_FALSE(tableur.PeutRestaurer());
    // The backup holds X as it is on entry: 1, 2, 3.
    tableur.EntrerColonne(x, -1);
    Taper(x, 1, "10");
    Taper(x, 4, "40");
    // The second argument is the column left; coming from the same column keeps the first backup.
    tableur.EntrerColonne(x, x); // another cell of the same column keeps the backup
    Taper(x, 2, "20");
    // Restoring also drops point 4 typed past the end, since the variable goes back to its 3
    // points.
    ASSERT_TRUE(tableur.RestaurerVariable());
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2, 3}));
    ASSERT_TRUE(tableur.RestaurerVariable()); // the backup stays
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2, 3}));

    Taper(x, 1, "10");
    // Leaving X for Y makes a new backup of Y. Restoring then touches Y only, and X keeps the
    // typed 10.
    tableur.EntrerColonne(y, x);
    Taper(y, 1, "44");
    ASSERT_TRUE(tableur.RestaurerVariable());
    EXPECT_EQ(Points("Y"), (std::vector<double>{4, 5}));
    EXPECT_EQ(Points("X"), (std::vector<double>{10, 2, 3}));
}

// A column index is not a variable: removing a column on its left must not send the backup
// of one variable onto another.
TEST_F(TableurTest, RestoreFollowsTheVariableWhenColumnsMove) {
    Colonne("X", {1, 2});
    const int y = Colonne("Y", {3, 4});
    tableur.EntrerColonne(y, -1);
    Taper(y, 1, "30");
    tableur.Enlever("X");
    ASSERT_EQ(tableur.ColonneDeVariable("Y"), 0);
    // The backup follows the variable, so Y entered again at its new column 0 keeps the backup
    // from before.
    tableur.EntrerColonne(0, 0); // the same variable, now in column 0: no new backup
    ASSERT_TRUE(tableur.RestaurerVariable());
    EXPECT_EQ(Points("Y"), (std::vector<double>{3, 4}));
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2}));
}

TEST_F(TableurTest, LeavingTheWindowDeletesTheBackupAndAsksForARedraw) {
    const int c = Colonne("X", {1, 2, 3});
    tableur.EntrerColonne(c, -1);
    Taper(c, 1, "9");
    // Deactivation deletes the backup variable, requests a redraw and computes the statistics of
    // column c, whose maximum is now 9.
    tableur.Desactiver(c);
    EXPECT_EQ(Slot(Tableur::NomCopieColonne), 0);
    EXPECT_FALSE(tableur.PeutRestaurer());
    EXPECT_FALSE(tableur.RestaurerVariable());
    EXPECT_EQ(travail.Demandes() & demande::Redessiner, demande::Redessiner);
    EXPECT_DOUBLE_EQ(Var("X").Maximum, 9); // statistics of the current column
    // Back in the window, entering the column makes a fresh backup.
    tableur.EntrerColonne(c, -1);
    Taper(c, 1, "1");
    ASSERT_TRUE(tableur.RestaurerVariable());
    // The fresh backup holds 9, the value in X when the column was entered again.
    EXPECT_EQ(Points("X"), (std::vector<double>{9, 2, 3}));
}

TEST_F(TableurTest, TheEngineeringNotationChosenInTheWindowEndsWithIt) {
    travail.nombres.ingenieur = true;
    tableur.Activer();
    travail.nombres.ingenieur = false; // "Ingénieur" unchecked in the window
    tableur.Activer();                 // activated again before leaving
    tableur.Desactiver(0);
    // Expects deactivation to put back the setting in force at the first Activer, not the one seen
    // at the repeated Activer.
    EXPECT_TRUE(travail.nombres.ingenieur);
}

TEST_F(TableurTest, ClosingComputesTheStatisticsOfEveryShownVariable) {
    const int x = Colonne("X", {1, 5});
    const int y = Colonne("Y", {-2, 2});
    Taper(x, 3, "7");
    Taper(y, 1, "-8");
    // Fermer computes statistics for each shown variable, not only the current one, and requests a
    // redraw.
    tableur.Fermer();
    EXPECT_DOUBLE_EQ(Var("X").Maximum, 7);
    EXPECT_DOUBLE_EQ(Var("Y").Minimum, -8);
    EXPECT_EQ(travail.Demandes() & demande::Redessiner, demande::Redessiner);
}

// --- Deleting and inserting cells -----------------------------------------------------

TEST_F(TableurTest, DeletingCellsMovesTheNextPointsUp) {
    const int c = Colonne("X", {1, 2, 3, 4, 5, 6});
    // Deletes 2 points from point 2; points 4..6 move up to 2..4.
    tableur.SupprimerCellule(c, 2, 2);
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 4, 5, 6}));
}

TEST_F(TableurTest, DeletionIsLimitedToTheValidPoints) {
    const int c = Colonne("X", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // The count is clipped to the 8 points from 3 to 10, which leaves 1 and 2.
    tableur.SupprimerCellule(c, 3, 16); // rows 5..20 of the grid
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2}));
    tableur.SupprimerCellule(c, 5, 1); // beyond the points
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2}));
}

TEST_F(TableurTest, DeletingSelectedCellsAsksThenSkipsFixedColumns) {
    ASSERT_TRUE(tableur.Ajouter("T"));
    const int t = tableur.ColonneDeVariable("T");
    const int x = Colonne("X", {1, 2, 3});
    const int y = Colonne("Y", {4, 5, 6});
    ASSERT_EQ(t, 0);
    const PlageTableur plage{t, y, 1, 1};
    // "No" to the question stops the deletion before anything changes.
    hote.reponses = {false};
    tableur.SupprimerCellules(plage);
    EXPECT_EQ(V(Questions()), std::vector<std::string>{"CONFIRMEZ LA SUPPRESSION DES CELLULES "
                                                       "SÉLECTIONNÉES\n(Seules les variables "
                                                       "modifiables sont concernées)"});
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2, 3}));

    tableur.SupprimerCellules(plage);
    // The fixed column T gives one error and keeps its points, while row 1 is removed from X and
    // Y.
    EXPECT_EQ(V(Erreurs()), std::vector<std::string>{"La variable T n'est pas modifiable"});
    EXPECT_EQ(Points("X"), (std::vector<double>{2, 3}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{5, 6}));
    EXPECT_EQ(Var("T").NbPoints, table.NbPoint());

    // Vider clears the recorded texts, so the check below sees only this call.
    hote.Vider();
    tableur.SupprimerCellules({x, x, 1, 1}, true); // "Couper": no question
    EXPECT_TRUE(Questions().isEmpty());
    EXPECT_EQ(Points("X"), std::vector<double>{3});
}

TEST_F(TableurTest, InsertingACellPushesThePointsDown) {
    const int c = Colonne("X", {1, 2, 3});
    // Inserting at 2 pushes 2 and 3 down and writes 0 in their place.
    tableur.InsererCellule(c, 2);
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 0, 2, 3}));
    // Position 6 lies past point 4 plus one, so nothing changes and no error appears.
    tableur.InsererCellule(c, 6); // below the last valid point
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 0, 2, 3}));
    EXPECT_TRUE(Erreurs().isEmpty());
}

TEST_F(TableurTest, InsertingIntoAFullOrFixedVariableIsRefused) {
    Table("PLEIN", {1, 2, 3}); // capacity 3, every point used
    tableur.Ajouter("PLEIN");
    const int plein = tableur.ColonneDeVariable("PLEIN");
    const int calc = Colonne("CALC", {1, 2}, genre::Calculee);
    tableur.InsererCellule(plein, 2);
    tableur.InsererCellule(calc, 1);
    // Messages are compared exactly as the code writes them, in call order.
    EXPECT_EQ(V(Erreurs()),
              (std::vector<std::string>{"Insersion impossible : Tous les points sont utilisés",
                                        "Ceci est une variable non modifiable"}));
    EXPECT_EQ(Points("PLEIN"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Points("CALC"), (std::vector<double>{1, 2}));
}

TEST_F(TableurTest, InsertingLinesTreatsEveryModifiableColumn) {
    Colonne("X", {1, 2, 3});
    Colonne("CALC", {1, 2, 3}, genre::Calculee);
    const int slot = table.CreerVariable("PLEIN", 4, genre::Acquise);
    for (int i = 1; i <= 3; ++i)
        Var(slot).EcrirePoint(i, i);
    tableur.Ajouter("PLEIN");
    // Three zero rows go in at row 2 of each modifiable column; CALC is left alone.
    tableur.InsererLignes(2, 3);
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 0, 0, 0, 2, 3}));
    EXPECT_EQ(Points("CALC"), (std::vector<double>{1, 2, 3}));
    // One line fitted; the full variable says so once, not once per line asked.
    EXPECT_EQ(Points("PLEIN"), (std::vector<double>{1, 0, 2, 3}));
    EXPECT_EQ(V(Erreurs()),
              std::vector<std::string>{"Insersion impossible : Tous les points sont utilisés"});
}

// --- Filling --------------------------------------------------------------------------

TEST_F(TableurTest, FillingDialogTexts) {
    // Titles start with a blank.
    EXPECT_EQ(S(Tableur::TitreRemplissage(Remplissage::Ajouter)), " Ajouter une constante");
    EXPECT_EQ(S(Tableur::TitreRemplissage(Remplissage::Multiplier)),
              " Multiplier par une constante");
    EXPECT_EQ(S(Tableur::TitreRemplissage(Remplissage::Constante)), " Remplir par une constante");
    EXPECT_EQ(S(Tableur::TitreRemplissage(Remplissage::Rampe)), " Remplir par une rampe");
    EXPECT_EQ(S(Tableur::TitreRemplissage(Remplissage::Fonction)),
              " Remplir par fonction utilisateur");
    EXPECT_EQ(S(Tableur::LibelleDebut(Remplissage::Multiplier)), "Multiplier par ");
    EXPECT_EQ(S(Tableur::LibelleDebut(Remplissage::Rampe)), "Valeur initiale");
    // Multiply proposes 1 in place of 0; any other start value is kept.
    EXPECT_EQ(Tableur::DebutPropose(Remplissage::Multiplier, 0), 1);
    EXPECT_EQ(Tableur::DebutPropose(Remplissage::Multiplier, 3), 3);
    EXPECT_EQ(Tableur::DebutPropose(Remplissage::Ajouter, 0), 0);
}

TEST_F(TableurTest, FillingWritesTheSelectedPoints) {
    struct Cas {
        const char* nom;
        ParametresRemplissage p;
        int premier, dernier;
        std::vector<double> attendu;
    };
    // In "ramp over one point" the single point gets debut. In "past the end", X has 4 points and
    // filling 6..7 leaves point 5 at 0.
    const std::vector<Cas> cas{
        {"add", Params(Remplissage::Ajouter, 10), 2, 3, {1, 12, 13, 4}},
        {"multiply", Params(Remplissage::Multiplier, -2), 1, 4, {-2, -4, -6, -8}},
        {"constant", Params(Remplissage::Constante, 7), 4, 4, {1, 2, 3, 7}},
        {"ramp to an end value",
         Params(Remplissage::Rampe, 0, 10),
         1,
         11,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"ramp by increment",
         Params(Remplissage::Rampe, 0, 10, true),
         1,
         11,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"ramp over one point", Params(Remplissage::Rampe, 5, 10), 2, 2, {1, 5, 3, 4}},
        {"past the end, zeros between",
         Params(Remplissage::Constante, 9),
         6,
         7,
         {1, 2, 3, 4, 0, 9, 9}},
    };
    for (const Cas& k : cas) {
        // X is dropped and created again for each case, so every fill starts from 1, 2, 3, 4.
        tableur.Nettoyer();
        table.SupprimerVariable("X");
        const int c = Colonne("X", {1, 2, 3, 4});
        tableur.Remplir(k.p, {c, c, k.premier, k.dernier});
        EXPECT_EQ(Points("X"), k.attendu) << k.nom;
    }
}

TEST_F(TableurTest, FillingTreatsOnlyModifiableColumnsOfTheSelection) {
    const int x = Colonne("X", {1, 2});
    const int calc = Colonne("CALC", {1, 2}, genre::Calculee);
    const int y = Colonne("Y", {1, 2});
    // Only the slots of modifiable variables in the column range are treated, in column order.
    EXPECT_EQ(tableur.VariablesTraitees({x, y, 1, 1}), (std::vector<int>{Slot("X"), Slot("Y")}));
    // The range x..calc leaves Y out, and CALC is fixed, so only X is filled.
    tableur.Remplir(Params(Remplissage::Constante, 0), {x, calc, 1, 2});
    EXPECT_EQ(Points("X"), (std::vector<double>{0, 0}));
    EXPECT_EQ(Points("CALC"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{1, 2}));
}

TEST_F(TableurTest, FillingTheWholeVariableGoesToTheTimeBase) {
    table.ChangerNbPoints(6, true);
    const int c = Colonne("X", {1});
    Var("X").FixerCapacite(10);
    ParametresRemplissage p = Params(Remplissage::Constante, 3);
    p.totalite = true;
    // totalite fills points 1..NbPoint (6) whatever the selected rows, even though the capacity is
    // 10.
    tableur.Remplir(p, {c, c, 1, 1});
    EXPECT_EQ(Points("X"), (std::vector<double>(6, 3.0)));
}

TEST_F(TableurTest, UserFunctionFillsFromItsResult) {
    const int c = Colonne("X", {});
    ParametresRemplissage p = Params(Remplissage::Fonction);
    p.expression = "  2*T ";
    // The expression is trimmed. Points 1..7 get 0, and 8..18 get 2·T at the same point.
    tableur.Remplir(p, {c, c, 8, 18});
    const TypeId& x = Var("X");
    const TypeId& t = Var("T");
    ASSERT_EQ(x.NbPoints, 18);
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(x.LirePoint(i), 0) << i;
    for (int i = 8; i <= 18; ++i)
        EXPECT_DOUBLE_EQ(x.LirePoint(i), 2 * t.LirePoint(i)) << i;
    // The last slot is still X's, so evaluating the function leaves no extra variable behind.
    EXPECT_EQ(table.DerniereCase(), Slot("X")); // nothing left behind
}

// A constant expression has a scalar result: every point takes it, not only point 0.
TEST_F(TableurTest, UserFunctionWithAConstantFillsEveryPoint) {
    const int c = Colonne("X", {1, 2, 3});
    ParametresRemplissage p = Params(Remplissage::Fonction);
    p.expression = "4";
    tableur.Remplir(p, {c, c, 1, 3});
    EXPECT_EQ(Points("X"), (std::vector<double>{4, 4, 4}));
}

TEST_F(TableurTest, UserFunctionErrorsLeaveTheVariablesUnchanged) {
    const int x = Colonne("X", {1, 2});
    const int y = Colonne("Y", {3, 4});
    ParametresRemplissage p = Params(Remplissage::Fonction);
    p.expression = "2*(T";
    tableur.Remplir(p, {x, y, 1, 2});
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{3, 4}));
    // A syntax error gives one error per treated variable, worded by TexteErreurCalcul from the
    // engine's code and the point count.
    ASSERT_EQ(Erreurs().size(), 2); // once per variable
    const MoteurCalcul::Resultat r = travail.Moteur().EvaluerFormule("2*(T");
    EXPECT_EQ(S(Erreurs()[0]), S(TexteErreurCalcul(r.code, table.NbPoint())));
    EXPECT_NE(r.code, 0);

    hote.Vider();
    p.expression = "   ";
    // A blank expression does nothing and writes no error.
    tableur.Remplir(p, {x, y, 1, 2});
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2}));
}

// --- Sorting --------------------------------------------------------------------------

TEST_F(TableurTest, SortingOrdersTheTreatedVariablesByTheKey) {
    const int x = Colonne("X", {3, 1, 2, 0});
    const int y = Colonne("Y", {30, 10, 20, 5});
    const int autre = Colonne("Z", {7, 8, 9, 6});
    // The key name is trimmed. Points 1..3 of X and Y sort together by X ascending; point 4 and
    // column Z lie outside the range.
    tableur.Trier(" X", true, false, {x, y, 1, 3});
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 2, 3, 0}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{10, 20, 30, 5}));
    EXPECT_EQ(Points("Z"), (std::vector<double>{7, 8, 9, 6})); // not in the selection

    // The third argument sorts every point whatever the rows chosen: Y 10, 20, 30, 5 becomes 30,
    // 20, 10, 5 descending, and X and Z follow it.
    tableur.Trier("Y", false, true, {x, autre, 2, 2});
    EXPECT_EQ(Points("Y"), (std::vector<double>{30, 20, 10, 5}));
    EXPECT_EQ(Points("X"), (std::vector<double>{3, 2, 1, 0}));
    EXPECT_EQ(Points("Z"), (std::vector<double>{9, 8, 7, 6}));

    // An unknown key leaves every variable as it was.
    tableur.Trier("INCONNU", true, true, {x, autre, 1, 4}); // nothing
    EXPECT_EQ(Points("X"), (std::vector<double>{3, 2, 1, 0}));
}

// --- Statistics -----------------------------------------------------------------------

TEST_F(TableurTest, StatisticsOfSelectedCells) {
    const int c = Colonne("X", {9, 1, 2, 3});
    Var("X").Unite = "V";
    // Points 2..4 hold 1, 2, 3: the sum is 6, the mean 2, and the deviation sqrt(mean of squares −
    // mean²) = sqrt(14/3 − 4) ≈ 0.816, shown as "0.82 V".
    const auto s = tableur.Statistiques(Cellules(c, 2, 4));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->minimum, 1);
    EXPECT_EQ(s->maximum, 3);
    EXPECT_EQ(s->somme, 6);
    EXPECT_EQ(s->moyenne, 2);
    EXPECT_NEAR(s->ecart, std::sqrt(14.0 / 3 - 4), 1e-12);
    EXPECT_EQ(s->nombre, 3);
    EXPECT_EQ(V(tableur.TextesStatistiques(*s)),
              (std::vector<std::string>{"Min = 1.00 V", "Max = 3.00 V", "Somme = 6.00 V",
                                        "Moyenne = 2.00 V", "Écart quad. = 0.82 V"}));
}

TEST_F(TableurTest, StatisticsNeedOneColumnOfReadableCells) {
    const int x = Colonne("X", {1, 2});
    const int y = Colonne("Y", {1, 2});
    // A range over two columns, or a single cell, gives no statistics and writes no error.
    EXPECT_FALSE(tableur.Statistiques({x, y, 1, 2}));
    EXPECT_FALSE(tableur.Statistiques(Cellules(x, 1, 1)));
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_FALSE(tableur.Statistiques(Cellules(x, 1, 3))); // point 3 is an empty cell
    EXPECT_EQ(V(Erreurs()), std::vector<std::string>{"Calcul impossible"});
    EXPECT_EQ(S(tableur.Statistiques(Cellules(x, 1, 2))->unite), "?");
}

// Equal values once left a tiny negative variance and a "nan" deviation.
TEST_F(TableurTest, StatisticsOfEqualValuesHaveNoDeviation) {
    const int c = Colonne("X", {0.1, 0.1, 0.1});
    const auto s = tableur.Statistiques(Cellules(c, 1, 3));
    ASSERT_TRUE(s);
    // Expects exactly 0, not the root of a rounding residue.
    EXPECT_EQ(s->ecart, 0);
}

// --- Variable commands ----------------------------------------------------------------

TEST_F(TableurTest, CopyingToANewVariableCreatesIt) {
    Table("SRC", {1, 2, 3});
    Var("SRC").Unite = "A";
    // Both names are trimmed. A new destination gets the points and the unit, and no question is
    // asked.
    ASSERT_TRUE(tableur.CopierVariable(" SRC", "COPIE "));
    EXPECT_EQ(Points("COPIE"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(S(Var("COPIE").Unite), "A");
    EXPECT_TRUE(Questions().isEmpty());
    // An absent source or an empty destination name returns false and creates nothing.
    EXPECT_FALSE(tableur.CopierVariable("ABSENT", "AUTRE"));
    EXPECT_FALSE(tableur.CopierVariable("SRC", ""));
    EXPECT_EQ(Slot("AUTRE"), 0);
}

TEST_F(TableurTest, CopyingOntoAnExistingVariableAsksOrRefuses) {
    Table("SRC", {1, 2, 3});
    const int c = Colonne("DEST", {9});
    Table("CALC", {5}, genre::Calculee);

    hote.reponses = {false};
    // An existing modifiable destination asks first; "no" keeps its point.
    EXPECT_FALSE(tableur.CopierVariable("SRC", "DEST"));
    EXPECT_EQ(V(Questions()), std::vector<std::string>{"Voulez-vous réellement écraser DEST ?"});
    EXPECT_EQ(Points("DEST"), std::vector<double>{9});

    ASSERT_TRUE(tableur.CopierVariable("SRC", "DEST"));
    EXPECT_EQ(Points("DEST"), (std::vector<double>{1, 2, 3}));
    // The destination's column shows the copied points at once.
    EXPECT_EQ(S(tableur.Texte(c, 3)), "3.00");

    // A fixed destination is refused with an error and keeps its point.
    EXPECT_FALSE(tableur.CopierVariable("SRC", "CALC"));
    EXPECT_EQ(V(Erreurs()),
              std::vector<std::string>{"La variable destination existe et n'est pas modifiable"});
    EXPECT_EQ(Points("CALC"), std::vector<double>{5});
}

TEST_F(TableurTest, PropertiesChangeTheUnitAndTheNameOfAChannel) {
    const int voie = tableur.Ajouter("EA0") ? tableur.ColonneDeVariable("EA0") : -1;
    const int x = Colonne("X", {1});
    // Only a channel's name can be changed from the column.
    EXPECT_TRUE(tableur.NomModifiable(voie));
    EXPECT_FALSE(tableur.NomModifiable(x));

    // Name and unit are trimmed. The channel is renamed, so EA0 no longer resolves and the column
    // header shows TENSION.
    ASSERT_TRUE(tableur.ModifierProprietes(voie, " TENSION ", " mV "));
    EXPECT_EQ(Slot("EA0"), 0);
    ASSERT_NE(Slot("TENSION"), 0);
    EXPECT_EQ(S(Var("TENSION").Unite), "mV");
    EXPECT_EQ(S(tableur.Nom(tableur.ColonneDeVariable("TENSION"))), "TENSION");

    // The name of a variable that is not a channel stays; its unit changes.
    ASSERT_TRUE(tableur.ModifierProprietes(x, "AUTRE", "s"));
    EXPECT_NE(Slot("X"), 0);
    EXPECT_EQ(S(Var("X").Unite), "s");
    EXPECT_TRUE(Erreurs().isEmpty());
}

TEST_F(TableurTest, RenamingToATakenOrInvalidNameIsRefusedButTheUnitStays) {
    tableur.Ajouter("EA1");
    const int voie = tableur.ColonneDeVariable("EA1");
    // EA2 is another channel's name, so the rename is refused with an error, and so is the
    // malformed "2+X".
    EXPECT_FALSE(tableur.ModifierProprietes(voie, "EA2", "V"));
    EXPECT_FALSE(tableur.ModifierProprietes(tableur.ColonneDeVariable("EA1"), "2+X", "V"));
    EXPECT_EQ(V(Erreurs()),
              (std::vector<std::string>{"Le nouveau nom est déjà attribué", "Nom incorrect"}));
    ASSERT_NE(Slot("EA1"), 0);
    EXPECT_EQ(S(Var("EA1").Unite), "V");
    EXPECT_EQ(Slot("2+X"), 0);
}

TEST_F(TableurTest, ScalarsAreCreatedAndListed) {
    // The name is trimmed and uppercased. The scalar gets capacity 1, its value at point 0, and
    // the ScalaireSaisi bit next to Acquise.
    ASSERT_TRUE(tableur.CreerScalaire(" k ", 2.5));
    const TypeId& k = Var("K");
    EXPECT_EQ(k.Genre, genre::Acquise | genre::ScalaireSaisi);
    EXPECT_EQ(k.Capacite(), 1);
    EXPECT_EQ(k.LirePoint(0), 2.5);
    // An existing scalar of that name is modified rather than refused.
    ASSERT_TRUE(tableur.CreerScalaire("K", 3)); // "Modifier"
    EXPECT_EQ(Var("K").LirePoint(0), 3);
    travail.Moteur().EvaluerFormule("A=7");
    Table("TAB", {1, 2});
    // The list holds user scalars in slot order, including A made by a formula; the table TAB and
    // the built-in scalars are left out.
    EXPECT_EQ(V(tableur.Scalaires()), (std::vector<std::string>{"K", "A"}));
}

// A typed name may be that of a table or of a fixed variable: redefining it as a scalar
// would destroy its points.
TEST_F(TableurTest, ScalarNamesMustBeValidAndNotThoseOfOtherVariables) {
    Table("TAB", {1, 2});
    EXPECT_FALSE(tableur.CreerScalaire("1A", 1));
    EXPECT_FALSE(tableur.CreerScalaire("TAB", 1));
    EXPECT_FALSE(tableur.CreerScalaire("NBPOINT", 1));
    // One error per refused name, in call order; TAB and NBPOINT keep their values.
    EXPECT_EQ(V(Erreurs()),
              (std::vector<std::string>{"Nom incorrect", "Le nouveau nom est déjà attribué",
                                        "Le nouveau nom est déjà attribué"}));
    EXPECT_EQ(Points("TAB"), (std::vector<double>{1, 2}));
    EXPECT_EQ(Var("NBPOINT").LirePoint(0), table.NbPoint());
}

// --- Command states -------------------------------------------------------------------

TEST_F(TableurTest, CommandStatesFollowTheSelection) {
    ASSERT_TRUE(tableur.Ajouter("T"));
    const int t = tableur.ColonneDeVariable("T");
    const int x = Colonne("X", {1, 2, 3});
    const int y = Colonne("Y", {1, 2});

    // Two rows of one modifiable column: every command applies except undo and restore, since
    // nothing was edited or entered yet.
    CommandesTableur c = tableur.Commandes(Cellules(x, 1, 2), x);
    EXPECT_TRUE(c.enlever && c.proprietes && c.copierVariable && c.insererCellule &&
                c.insererLignes && c.supprimerCellules && c.trier && c.remplir && c.statistiques);
    EXPECT_FALSE(c.annuler || c.restaurer);

    c = tableur.Commandes(Cellules(x, 2, 2), x); // one row
    EXPECT_FALSE(c.trier || c.statistiques);
    EXPECT_TRUE(c.remplir);

    // Two columns rule out properties, copy and statistics but still allow sorting and deleting.
    c = tableur.Commandes({x, y, 1, 2}, y); // two columns
    EXPECT_FALSE(c.proprietes || c.copierVariable || c.statistiques);
    EXPECT_TRUE(c.trier && c.supprimerCellules);

    // A fixed column allows none of the commands that write points, yet still allows properties
    // and statistics.
    c = tableur.Commandes(Cellules(t, 1, 2), t); // only a fixed column
    EXPECT_FALSE(c.remplir || c.supprimerCellules || c.insererCellule || c.trier);
    EXPECT_TRUE(c.proprietes && c.statistiques);

    // Full to the time base: no more insertion.
    Var("X").FixerCapacite(table.NbPoint());
    Var("X").EcrirePoint(table.NbPoint(), 1);
    // Once X holds NbPoint points, a cell can still go into Y but lines can no longer be inserted;
    // X itself refuses a cell.
    c = tableur.Commandes(Cellules(y, 1, 2), y);
    EXPECT_TRUE(c.insererCellule);
    EXPECT_FALSE(c.insererLignes);
    EXPECT_FALSE(tableur.Commandes(Cellules(x, 1, 2), x).insererCellule);

    tableur.EntrerColonne(x, -1);
    EXPECT_TRUE(tableur.Commandes(Cellules(x, 1, 2), x).restaurer);

    tableur.Nettoyer();
    // The empty column left by Nettoyer cannot be removed.
    EXPECT_FALSE(tableur.Commandes(Cellules(0, 1, 2), 0).enlever);
}
