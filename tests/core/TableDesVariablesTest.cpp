/*
 * Checks the variable list: TableDesVariables reads the work's TableVariables and, through its
 * public filtre and chiffres fields, decides which slots are listed and how each row's size, genre
 * and value read. It also decides which rows may be examined or deleted, how a table's points are
 * paired in the values view, and how many lines and pages printing takes. Every TEST_F starts from
 * the same work, filled in SetUp, and reads results back through Lignes() or the other queries.
 * Deletion cases preload the host's answers in hote.reponses, then read back the questions the
 * host recorded.
 */
#include "TravailDeTest.h"

#include "core/store/Demandes.h"
#include "core/tableur/TableDesVariables.h"

#include <map>
#include <string>

using namespace pelavorine;

namespace {

// The names of the rows listed, joined by blanks, so that a failure prints the whole list.
std::string Noms(const std::vector<LigneTableVariables>& lignes) {
    // A QStringList join puts exactly one blank between names, and an empty list gives an empty
    // string, which is what the "nothing" case expects.
    QStringList noms;
    for (const auto& l : lignes)
        noms << l.nom;
    return noms.join(QLatin1Char(' ')).toStdString();
}

// A work whose interface has two analog outputs, with one variable of each kind the table
// tells apart.
class TableDesVariablesTest : public ::testing::Test {
protected:
    // Only the two output names are set on the no-system description. The expected lists leave out
    // SA2, which gets no points here, as well as the empty VIDE and the working copy TEMP.
    static DescriptionVoies Voies() {
        DescriptionVoies voies = DescriptionVoies::SansSysteme();
        voies.nomsSorties = {QStringLiteral("SA1"), QStringLiteral("SA2")};
        return voies;
    }

    // EA0 and SA1 already exist from the channel description, so IndexVariable finds them before
    // any CreerVariable. The variables created afterwards take later slots, which puts them after
    // the channels in the slot-ordered lists.
    void SetUp() override {
        // EA0 holds points, the other channels none; SA1 emits a signal of 3 points.
        Remplir(table.IndexVariable(QStringLiteral("EA0")), {0.5, 1.5});
        TypeId& sa1 = Var(QStringLiteral("SA1"));
        // Capacity is raised before the writes. The loop writes points 1 to 3, and the expected
        // row for SA1 reads size "3".
        sa1.FixerCapacite(3);
        for (int i = 1; i <= 3; ++i)
            sa1.EcrirePoint(i, i);
        Table("ACQ", {1, 2, 3}, genre::Acquise);
        Table("CALC", {4, 5}, genre::Calculee);
        // TEMP carries Acquise as well, yet no expected list contains it. TexteGenre is checked on
        // it directly further down.
        Table("TEMP", {1, 2}, genre::Temporaire | genre::Acquise);
        Table("VIDE", {}, genre::Acquise);
        // K has capacity 1 and keeps its value at point 0, while tables are written from point 1
        // (see Remplir). Its row is expected to read "2.50".
        const int k = table.CreerVariable(QStringLiteral("K"), 1, genre::Acquise | 0x0800);
        table.Variable(k)->EcrirePoint(0, 2.5);
    }

    // Dereferences without a check, so the name must exist in the table.
    TypeId& Var(const QString& nom) { return *table.Variable(table.IndexVariable(nom)); }
    int Slot(const char* nom) const { return table.IndexVariable(QLatin1String(nom)); }

    // Capacity only grows here, never shrinks. Points go to 1..n, and the statistics are then
    // computed so minimum and maximum reflect the new points; an empty list writes nothing but
    // still computes them.
    void Remplir(int slot, std::initializer_list<double> points) {
        TypeId& v = *table.Variable(slot);
        if (v.Capacite() < static_cast<int>(points.size()))
            v.FixerCapacite(static_cast<int>(points.size()));
        int i = 1;
        for (double p : points)
            v.EcrirePoint(i++, p);
        v.CalculerStatistiques();
    }

    // Capacity is at least 2 even for zero or one point, so VIDE gets room for two points while
    // holding none.
    int Table(const char* nom, std::initializer_list<double> points, std::uint16_t genre) {
        const int slot = table.CreerVariable(
            QLatin1String(nom), std::max<int>(2, static_cast<int>(points.size())), genre);
        Remplir(slot, points);
        return slot;
    }

    // Members are initialized in declaration order: hote before travail, which takes it by
    // reference, and travail before table and vt, which refer to it. Reordering them would bind to
    // objects not yet constructed.
    HoteScripte hote;
    Travail travail{hote, Voies()};
    TableVariables& table = travail.Variables();
    TableDesVariables vt{travail};
};

} // namespace

// Each box of "SÉLECTION" and what it leaves listed; slot order throughout.
TEST_F(TableDesVariablesTest, FilterBoxesChooseTheRows) {
    struct Cas {
        const char* quoi;
        FiltreTableVariables filtre;
        const char* attendus;
    };
    // Argument order is scalar, table, calculated, acquired, output.
    const auto filtre = [](bool s, bool t, bool c, bool a, bool o) {
        FiltreTableVariables f;
        f.scalaire = s;
        f.tableau = t;
        f.calculee = c;
        f.acquise = a;
        f.sortie = o;
        return f;
    };
    // "nothing" turns off scalar and table only, and the list empties although the three kinds
    // stay checked, so those kinds only narrow the tables. T goes with "no calculated table",
    // while K stays in every case where scalars are on.
    const Cas cas[] = {
        {"everything", filtre(true, true, true, true, true),
         "PI TBASE NBPOINT T EA0 SA1 ACQ CALC K"},
        {"no scalar", filtre(false, true, true, true, true), "T EA0 SA1 ACQ CALC"},
        {"scalars only", filtre(true, false, true, true, true), "PI TBASE NBPOINT K"},
        {"nothing", filtre(false, false, true, true, true), ""},
        {"no calculated table", filtre(true, true, false, true, true),
         "PI TBASE NBPOINT EA0 SA1 ACQ K"},
        {"no acquired table", filtre(true, true, true, false, true),
         "PI TBASE NBPOINT T SA1 CALC K"},
        {"no output", filtre(true, true, true, true, false), "PI TBASE NBPOINT T EA0 ACQ CALC K"},
    };
    for (const Cas& c : cas) {
        // Lignes() reads filtre when called, so assigning it before each call is enough.
        vt.filtre = c.filtre;
        EXPECT_EQ(Noms(vt.Lignes()), c.attendus) << c.quoi;
    }
}

TEST_F(TableDesVariablesTest, UncheckingTablesLeavesScalarsAndUnchecksAcquiredAndOutputs) {
    // The list that follows holds scalars only, even though calculee is still true.
    vt.filtre.BasculerTableau(false);
    EXPECT_FALSE(vt.filtre.acquise);
    EXPECT_FALSE(vt.filtre.sortie);
    EXPECT_TRUE(vt.filtre.calculee);
    EXPECT_EQ(Noms(vt.Lignes()), "PI TBASE NBPOINT K");
    vt.filtre.BasculerTableau(true);
    EXPECT_TRUE(vt.filtre.acquise && vt.filtre.sortie);
}

// A scalar follows " Scalaire" even when a point was written past its value (fault fixed: it
// was listed among the tables).
TEST_F(TableDesVariablesTest, ScalarWithAPointStillFollowsTheScalarBox) {
    Var(QStringLiteral("K")).EcrirePoint(1, 3.0);
    // This pins that the extra write leaves NbPoints at 1 before the scalar box is turned off.
    ASSERT_EQ(Var(QStringLiteral("K")).NbPoints, 1);
    vt.filtre.scalaire = false;
    EXPECT_EQ(Noms(vt.Lignes()), "T EA0 SA1 ACQ CALC");
}

TEST_F(TableDesVariablesTest, RowsShowSizeGenreAndValue) {
    std::map<std::string, LigneTableVariables> lignes;
    // Rows are copied into a map keyed by name, so a missing row shows up in the count check
    // rather than as an out-of-range access.
    for (const auto& l : vt.Lignes())
        lignes[l.nom.toStdString()] = l;
    struct Cas {
        const char* nom;
        const char* taille;
        const char* genre;
        const char* valeur;
    };
    // Strings are compared exactly, case and accents included ("calculée"). Table values read
    // "Table[n]" with n the number of points, e.g. 3 for ACQ. Scalars show three significant
    // digits by default: 3.14, 2.50.
    const Cas cas[] = {
        {"PI", "1", "Scalaire", "3.14"},       {"TBASE", "1", "Scalaire", "200 µs"},
        {"T", "200", "Temps", "Table[200]"},   {"EA0", "2", "Entrée", "Table[2]"},
        {"SA1", "3", "Sortie", "Table[3]"},    {"ACQ", "3", "Acquise", "Table[3]"},
        {"CALC", "2", "calculée", "Table[2]"}, {"K", "1", "Scalaire", "2.50"},
    };
    for (const Cas& c : cas) {
        ASSERT_TRUE(lignes.count(c.nom)) << c.nom;
        const LigneTableVariables& l = lignes[c.nom];
        // Each row carries its slot, which the other queries take as their argument.
        EXPECT_EQ(l.slot, Slot(c.nom)) << c.nom;
        EXPECT_EQ(S(l.taille), c.taille) << c.nom;
        EXPECT_EQ(S(l.genre), c.genre) << c.nom;
        EXPECT_EQ(S(l.valeur), c.valeur) << c.nom;
    }
    // A working copy is named by its genre wherever it shows.
    EXPECT_EQ(S(TableDesVariables::TexteGenre(Var(QStringLiteral("TEMP")))), "Temporaire");
    // The digits follow "Nb chiffres".
    vt.chiffres = 6;
    // Values are formatted when Lignes() is called, so the new digit count applies without any
    // refresh: 6 gives 3.14159.
    for (const auto& l : vt.Lignes()) {
        if (l.nom == QLatin1String("PI")) {
            EXPECT_EQ(S(l.valeur), "3.14159");
        }
    }
}

TEST_F(TableDesVariablesTest, ExamineOnlyTablesDeleteOnlyAcquiredChannelsOutputsSpectraSolutions) {
    const int spectre = Table("SP", {1, 2}, genre::Spectre | genre::Calculee);
    const int solution = Table("SOL", {1, 2}, genre::Solution | genre::Calculee);
    struct Cas {
        int slot;
        bool examiner;
        bool supprimer;
    };
    // Only tables can be examined, so PI and K cannot. K, a scalar, is deletable while PI is not;
    // T and CALC can be examined but not deleted. Slot 0 stands for no variable (IndexVariable
    // gives 0 for an unknown name), and both answers are false there.
    const Cas cas[] = {
        {Slot("PI"), false, false}, {Slot("T"), true, false},  {Slot("EA0"), true, true},
        {Slot("SA1"), true, true},  {Slot("ACQ"), true, true}, {Slot("CALC"), true, false},
        {Slot("K"), false, true},   {spectre, true, true},     {solution, true, true},
        {0, false, false},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(vt.ExaminerPossible(c.slot), c.examiner) << c.slot;
        EXPECT_EQ(vt.SupprimerPossible(c.slot), c.supprimer) << c.slot;
    }
}

// Five points on three rows: 1–2, 3–4, then 5 with an empty pair.
TEST_F(TableDesVariablesTest, ValuesViewPairsThePoints) {
    // Five volt values between 1 and 5 mV. Valeurs is expected to give ceil(5 / 2) = 3 pair rows,
    // shown with the milli prefix.
    const int u = Table("U", {0.001, 0.002, 0.00312345, 0.004, 0.005}, genre::Acquise);
    Var(QStringLiteral("U")).Unite = QStringLiteral("V");
    const auto lignes = vt.Valeurs(u);
    ASSERT_EQ(lignes.size(), 3u);
    const char* attendus[3][4] = {{" n° 1", "1.00 mV", " n° 2", "2.00 mV"},
                                  {" n° 3", "3.12 mV", " n° 4", "4.00 mV"},
                                  {" n° 5", "5.00 mV", "", ""}};
    for (std::size_t r = 0; r < 3; ++r) {
        const LigneValeurs& l = lignes[r];
        EXPECT_EQ(S(l.numero1), attendus[r][0]) << r;
        EXPECT_EQ(S(l.valeur1), attendus[r][1]) << r;
        EXPECT_EQ(S(l.numero2), attendus[r][2]) << r;
        EXPECT_EQ(S(l.valeur2), attendus[r][3]) << r;
    }
    // The unit appears in parentheses only when Unite is set; CALC has none, so its title has no
    // parentheses.
    EXPECT_EQ(S(vt.TitreValeurs(u)), "Valeur de la variable U (V)    [5 points]");
    EXPECT_EQ(S(vt.TitreValeurs(Slot("CALC"))), "Valeur de la variable CALC    [2 points]");
    EXPECT_EQ(S(vt.TexteMinimum(u)), "1.00 mV");
    EXPECT_EQ(S(vt.TexteMaximum(u)), "5.00 mV");
    // "Valeur non arrondie": the point unrounded by the digit count.
    EXPECT_EQ(S(vt.TexteValeurPoint(u, 3)), " 0.00312345 V");
    // Point 6 lies past the 5 points and point 0 before the first, so both give an empty text.
    EXPECT_EQ(S(vt.TexteValeurPoint(u, 6)), "");
    EXPECT_EQ(S(vt.TexteValeurPoint(u, 0)), "");
    // A scalar has no values view.
    EXPECT_TRUE(vt.Valeurs(Slot("K")).empty());
}

TEST_F(TableDesVariablesTest, DeletingAChannelClearsItInItsSlot) {
    const int ea0 = Slot("EA0");
    TypeId& ea = Var(QStringLiteral("EA0"));
    ea.Nom = QStringLiteral("U0"); // renamed by the user
    ea.Unite = QStringLiteral("mA");
    // Another variable whose abscissa is the channel forgets it.
    TypeId& acq = Var(QStringLiteral("ACQ"));
    acq.NomAbscisse = QStringLiteral("U0");
    acq.Genre |= genre::AbscisseVariable;
    // Clears pending requests, so the check after Supprimer sees only the requests the deletion
    // raised.
    travail.PrendreDemandes();

    // One answer, consumed by the confirmation question. The question uses the current name U0,
    // not the slot's channel name.
    hote.reponses = {true};
    ASSERT_TRUE(vt.Supprimer(ea0));
    EXPECT_EQ(S(hote.Textes(HoteScripte::Genre::Question).value(0)), "Supprimer la variable U0");
    // Comparing pointers shows the same object stays in the slot. Its name, unit, points, capacity
    // and genre are reset to those of channel EA0.
    ASSERT_EQ(table.Variable(ea0), &ea) << "the channel keeps its slot";
    EXPECT_EQ(S(ea.Nom), "EA0");
    EXPECT_EQ(S(ea.Unite), "V");
    EXPECT_EQ(ea.NbPoints, 0);
    EXPECT_EQ(ea.Capacite(), 0);
    EXPECT_EQ(ea.Genre, genre::Acquise | genre::Entree);
    EXPECT_TRUE(acq.NomAbscisse.isEmpty());
    EXPECT_EQ(acq.Genre & genre::AbscisseVariable, 0);
    EXPECT_EQ(travail.Demandes() & (demande::Redessiner | demande::Tableur),
              demande::Redessiner | demande::Tableur);
    // An output too keeps its slot, its points gone.
    const int sa1 = Slot("SA1");
    ASSERT_TRUE(vt.Supprimer(sa1));
    ASSERT_NE(table.Variable(sa1), nullptr);
    EXPECT_EQ(S(table.Variable(sa1)->Nom), "SA1");
    EXPECT_EQ(table.Variable(sa1)->NbPoints, 0);
}

TEST_F(TableDesVariablesTest, DeletingATypedTableRemovesItAndMovesTheCurrentVariable) {
    const int acq = Slot("ACQ");
    // ACQ is made the current variable so the test can check where the current variable moves once
    // ACQ is gone.
    travail.TableDesFenetres().variableCourante = acq;
    travail.PrendreDemandes();
    // "Non" keeps it.
    hote.reponses = {false};
    // A "no" answer returns false and raises no request, since Demandes() stays 0 after
    // PrendreDemandes.
    EXPECT_FALSE(vt.Supprimer(acq));
    EXPECT_NE(table.Variable(acq), nullptr);
    EXPECT_EQ(travail.Demandes(), 0);

    hote.reponses = {true};
    ASSERT_TRUE(vt.Supprimer(acq));
    EXPECT_EQ(table.Variable(acq), nullptr);
    // The slot is emptied and the name no longer resolves; the current variable moves to the first
    // user slot.
    EXPECT_EQ(table.IndexVariable(QStringLiteral("ACQ")), 0);
    EXPECT_EQ(travail.TableDesFenetres().variableCourante, table.PremiereCaseUtilisateur());
    EXPECT_EQ(Noms(vt.Lignes()), "PI TBASE NBPOINT T EA0 SA1 CALC K");
    EXPECT_TRUE(travail.modifie);
    // What "Supprimer" is not offered for is never deleted.
    hote.reponses = {true};
    // CALC is not deletable, so even a "yes" answer leaves it in place.
    EXPECT_FALSE(vt.Supprimer(Slot("CALC")));
    EXPECT_NE(table.IndexVariable(QStringLiteral("CALC")), 0);
}

TEST_F(TableDesVariablesTest, CaretLineNamesTheVariableItAssigns) {
    struct Cas {
        const char* ligne;
        const char* nom; // nullptr: no variable
    };
    // Names match case-insensitively and after leading blanks, and a bare name counts. An unknown
    // name, an empty left side, an empty line or an indexed assignment all give 0.
    const Cas cas[] = {{"ACQ=2*T", "ACQ"},   {"  calc = T+1", "CALC"}, {"ACQ", "ACQ"},
                       {"Z=ACQ", nullptr},   {"=ACQ", nullptr},        {"", nullptr},
                       {"ACQ[2]=1", nullptr}};
    for (const Cas& c : cas)
        EXPECT_EQ(vt.VariableDeLigne(QString::fromUtf8(c.ligne)), c.nom ? Slot(c.nom) : 0)
            << c.ligne;
}

TEST_F(TableDesVariablesTest, PrintedRowsAndTitles) {
    const int u = Table("U", {1, 2, 3, 4, 5}, genre::Acquise);
    // The header and the rows of the list, not every slot: no blank pages after the rows.
    EXPECT_EQ(vt.LignesImprimees(u, false), static_cast<int>(vt.Lignes().size()) + 1);
    vt.filtre.scalaire = false;
    vt.filtre.BasculerTableau(false);
    // With scalars and tables off the list is empty, yet two lines are expected: the header and
    // one empty row.
    EXPECT_EQ(vt.LignesImprimees(u, false), 2) << "the empty row the grid keeps";
    // The values print of U: the header plus ceil(5 / 2) = 3 pair rows.
    EXPECT_EQ(vt.LignesImprimees(u, true), 4);
    EXPECT_EQ(S(vt.TitreImpression(u, true)), "Impression de la variable U");
    EXPECT_EQ(S(vt.TitreImpression(u, false)), "Table des variables");
    EXPECT_EQ(TableDesVariables::EntetesListe().join(QLatin1Char('|')).toStdString(),
              "NOM|TAILLE|GENRE|VALEUR");
    EXPECT_EQ(TableDesVariables::EntetesValeurs().join(QLatin1Char('|')).toStdString(),
              "N° de point|Valeur|N° de point|Valeur");
}

// The page count follows the very rule the pages are cut by: every row printed, no blank page.
TEST(TableDesVariablesPages, PagesFollowTheRowsAPageHolds) {
    // A page of 1000 dots, a band of 95, rows every 30: (1000 - 5 - 95) / 30 = 30 rows.
    EXPECT_EQ(TableDesVariables::LignesParPage(1000, 95, 30), 30);
    struct Cas {
        int lignes;
        int pages;
    };
    // The page count is ceil(lines / 30): 0 lines give 0 pages, 31 give 2, 61 give 3.
    for (const Cas c : {Cas{0, 0}, Cas{1, 1}, Cas{30, 1}, Cas{31, 2}, Cas{60, 2}, Cas{61, 3}})
        EXPECT_EQ(TableDesVariables::PagesImprimees(c.lignes, 1000, 95, 30), c.pages) << c.lignes;
    // A band taller than the page still leaves one row per page.
    EXPECT_EQ(TableDesVariables::LignesParPage(100, 200, 30), 1);
    EXPECT_EQ(TableDesVariables::PagesImprimees(3, 100, 200, 30), 3);
}
