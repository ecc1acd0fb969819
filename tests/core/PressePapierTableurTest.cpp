#include "TravailDeTest.h"

#include "core/store/Nombres.h"
#include "core/tableur/Tableur.h"

#include <QFile>

#include <cmath>

using namespace pelavorine;

namespace {

using Genre = HoteScripte::Genre;

// A block as a spreadsheet program puts it on the clipboard, from tests/data/tableur.
QString Bloc(const char* nom) {
    QFile f(qEnvironmentVariable("PELAVORINE_TEST_DATA") + QStringLiteral("/tableur/") +
            QLatin1String(nom));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nom << ": PELAVORINE_TEST_DATA?";
    return QString::fromUtf8(f.readAll());
}

PlageTableur Cellule(int colonne, int point) {
    return {colonne, colonne, point, point};
}

} // namespace

class PressePapierTableurTest : public TravailDeTest {
protected:
    Tableur tableur{travail};
    int structures = 0;

    PressePapierTableurTest() {
        tableur.structureChangee = [this] { ++structures; };
        tableur.valeursChangees = [](int) {};
    }

    // Shows the variables (created when missing) as the next columns, in that order.
    void Colonnes(std::initializer_list<const char*> noms) {
        for (const char* nom : noms)
            ASSERT_TRUE(tableur.Ajouter(QLatin1String(nom))) << nom;
    }
    std::vector<double> Points(const char* nom) {
        return TravailDeTest::Points(table.IndexVariable(QLatin1String(nom)));
    }
    QStringList Messages(Genre genre) const { return hote.Textes(genre); }
};

// --- Copy ------------------------------------------------------------------------------------

TEST_F(PressePapierTableurTest, CopyWritesNamesThenRowsAndPastesBackTheSameValues) {
    Table("X", {1.5, -2, 3e-7, 12345.678});
    Table("Y", {0.1, 2, 3, 4});
    Colonnes({"X", "Y", "X2", "Y2"});
    const QString texte = tableur.Copier({0, 1, 1, 4}, false);
    EXPECT_EQ(texte, QStringLiteral("X\tY\r\n1.5\t0.1\r\n-2\t2\r\n3E-7\t3\r\n12345.678\t4"));

    const ResultatCollage r = tableur.Coller(texte, Cellule(2, 1));
    EXPECT_TRUE(r.effectue);
    EXPECT_EQ(r.plage, (PlageTableur{2, 3, 1, 4}));
    EXPECT_TRUE(r.avertissement.isEmpty());
    EXPECT_EQ(Points("X2"), Points("X"));
    EXPECT_EQ(Points("Y2"), Points("Y"));
    EXPECT_TRUE(hote.messages.empty());
}

TEST_F(PressePapierTableurTest, FormattedCopyKeepsUnitsAndReadsBack) {
    const int x = Table("X", {0.0052, 1.5, -250});
    Var(x).Unite = QStringLiteral("V");
    Colonnes({"X", "X2"});
    const QString texte = tableur.Copier({0, 0, 1, 3}, true);
    const QStringList lignes = texte.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 4) << texte.toStdString();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(lignes[i].endsWith(QLatin1Char('V'))) << lignes[i].toStdString();

    tableur.Coller(texte, Cellule(1, 1));
    const std::vector<double> relus = Points("X2");
    ASSERT_EQ(relus.size(), 3u) << texte.toStdString();
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(relus[i], Points("X")[i], std::fabs(Points("X")[i]) * 1e-3);
}

// A value text is at most 20 characters; it loses digits rather than the end of its exponent.
TEST_F(PressePapierTableurTest, CopiedValuesFitTwentyCharactersWithoutChangingMagnitude) {
    const double valeurs[] = {-1.23456789012345e-300, 9.87654321098765e299, -1.0 / 3.0};
    const int x = Table("X", {valeurs[0], valeurs[1], valeurs[2]});
    Var(x).Unite = QStringLiteral("Ohm.m/s2");
    tableur.FixerChiffres(12);
    Colonnes({"X"});
    for (const bool formate : {false, true}) {
        const QStringList lignes = tableur.Copier({0, 0, 1, 3}, formate).split("\r\n");
        ASSERT_EQ(lignes.size(), 4);
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(lignes[i].toStdString());
            EXPECT_LE(lignes[i].size(), 20);
            const double v = valeurs[i - 1];
            const Lecture l = LireValeur(lignes[i]);
            ASSERT_TRUE(l.correct);
            EXPECT_NEAR(l.valeur / v, 1.0, 1e-10);
        }
    }
}

// --- Paste: how a block is read --------------------------------------------------------------

struct CasCollage {
    const char* nom;
    QString texte;
    std::vector<double> x, y;
    bool erreur;
};

void PrintTo(const CasCollage& c, std::ostream* os) {
    *os << c.nom;
}

class CollageTest : public PressePapierTableurTest,
                    public ::testing::WithParamInterface<CasCollage> {};

TEST_P(CollageTest, FillsColumnsXAndYFromTheFirstPoint) {
    Colonnes({"X", "Y"});
    tableur.Coller(GetParam().texte, {0, 1, 1, 1});
    EXPECT_EQ(Points("X"), GetParam().x);
    EXPECT_EQ(Points("Y"), GetParam().y);
    const QStringList erreurs = Messages(Genre::Erreur);
    if (GetParam().erreur)
        EXPECT_EQ(erreurs, QStringList{QStringLiteral("Format des données incorrect")});
    else
        EXPECT_TRUE(erreurs.isEmpty()) << erreurs.join('|').toStdString();
    EXPECT_TRUE(Messages(Genre::Information).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Blocs, CollageTest,
    ::testing::Values(
        // The header line is skipped; a line without tab is split at ";".
        CasCollage{"EnTeteTabEtPointVirgule", "X\tY\n1\t2\n3;4", {1, 3}, {2, 4}, false},
        CasCollage{"LettresApresNombres", "1\t2\nA\tB\n5\t6", {1}, {2}, true},
        // The field before the unreadable one stays written.
        CasCollage{"ChampIlisibleEnFinDeLigne", "1\t2\n3\tdeux", {1, 3}, {2}, true},
        CasCollage{"LigneVideTermine", "1\t2\n\n5\t6", {1}, {2}, false},
        CasCollage{"LignesCrLfEtCrSeul", "1\t2\r\n3\t4\r5\t6\r\n", {1, 3, 5}, {2, 4, 6}, false},
        CasCollage{"EspacesRegroupes", "  1   2\n3 4", {1, 3}, {2, 4}, false},
        CasCollage{"PointsVirgulesRegroupes", "1;;2\n3 ; 4", {1, 3}, {2, 4}, false},
        CasCollage{"VirguleDecimale", "1,5\t2.25\n-0,5;+3,0", {1.5, -0.5}, {2.25, 3}, false},
        CasCollage{"SeparateursDeMilliers",
                   QStringLiteral("1\u00A0234,5\t-2\u202F000\n1 000\t2"),
                   {1234.5, 1000},
                   {-2000, 2},
                   false},
        CasCollage{"PrefixesEtUnites", "2k\t3mV\n1,5 µ\t4", {2000, 1.5e-6}, {0.003, 4}, false},
        // Between spaces an exponent or a unit stays with its number, as a formatted copy
        // writes it; a line that begins with a letter is still unreadable.
        CasCollage{
            "UnitesApresEspaces", "1,5 mV 2 k\n3 E-3 V 4\nV 5", {0.0015, 0.003}, {2000, 4}, true}),
    [](const ::testing::TestParamInfo<CasCollage>& info) { return info.param.nom; });

// An empty cell between two tabs leaves its cell as it was: the next values stay in their
// columns, also when the row's first cell is the empty one.
TEST_F(PressePapierTableurTest, EmptyCellsKeepTheirValueAndTheColumnsStayInPlace) {
    Table("X", {1, 2, 3});
    Table("Y", {4, 5, 6});
    Table("Z", {7, 8, 9});
    Colonnes({"X", "Y", "Z"});
    const ResultatCollage r =
        tableur.Coller(QStringLiteral("10\t\t30\n\t20\n\t\t\n\t\t90"), {0, 0, 1, 1});
    EXPECT_EQ(Points("X"), (std::vector<double>{10, 2, 3}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{4, 20, 6}));
    EXPECT_EQ(Points("Z"), (std::vector<double>{30, 8, 9, 90}));
    EXPECT_EQ(r.plage, (PlageTableur{0, 2, 1, 4}));
    EXPECT_TRUE(hote.messages.empty());
}

TEST_F(PressePapierTableurTest, PastesBlocksAsSpreadsheetProgramsCopyThem) {
    Colonnes({"X", "Y", "Z"});
    tableur.Coller(Bloc("bloc_en.txt"), {0, 0, 1, 1});
    EXPECT_EQ(Points("X"), (std::vector<double>{1.5, 3, -0.5}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{2, -4.25, 1000}));
    EXPECT_TRUE(Points("Z").empty());

    // French: "," decimals, CR LF, an empty cell, a narrow no-break space between thousands.
    tableur.Coller(QStringLiteral("9\t9\t9\n9\t9\t9\n9\t9\t9"), {0, 0, 1, 1});
    tableur.Coller(Bloc("bloc_fr.txt"), {0, 0, 1, 1});
    EXPECT_EQ(Points("X"), (std::vector<double>{0, 0.1, 0.2}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{1.5, 9, 1234.5}));
    EXPECT_EQ(Points("Z"), (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_TRUE(hote.messages.empty());
}

// --- Paste: what cannot be written -----------------------------------------------------------

// Calculated variables are never written by a paste, nor anything beyond the last column; what
// was left out is said once.
TEST_F(PressePapierTableurTest, FixedColumnsAndColumnsBeyondTheLastAreLeftAndReported) {
    Table("X", {0, 0});
    Table("C", {5, 6}, genre::Calculee);
    Table("Y", {0, 0});
    Colonnes({"X", "C", "Y"});
    ASSERT_FALSE(tableur.ColonneModifiable(1));
    const ResultatCollage r =
        tableur.Coller(QStringLiteral("1\t2\t3\t4\n5\t6\t7\t8"), {0, 0, 1, 1});
    EXPECT_EQ(Points("X"), (std::vector<double>{1, 5}));
    EXPECT_EQ(Points("C"), (std::vector<double>{5, 6}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{3, 7}));
    const QString attendu = QStringLiteral("4 valeurs n'ont pas été collées : colonnes non "
                                           "modifiables, au-delà de la dernière colonne.");
    EXPECT_EQ(r.avertissement, attendu);
    EXPECT_EQ(Messages(Genre::Information), QStringList{attendu});
    EXPECT_TRUE(Messages(Genre::Erreur).isEmpty());
    EXPECT_EQ(r.plage, (PlageTableur{0, 2, 1, 2}));
}

// Rows below a variable's capacity make it grow, its points kept, the rows skipped at 0 (not
// whatever the array held there); nothing goes past 65535 points, and that is said.
TEST_F(PressePapierTableurTest, PasteGrowsVariablesUpToTheLargestPointCount) {
    const int x = Table("X", {1, 2, 3, 4, 5});
    Var(x).NbPoints = 3; // points 4 and 5 deleted: the array still holds them
    Colonnes({"X"});
    const int capacite = Var(x).Capacite();
    const int lignes = tableur.NbLignes();
    const int point = std::max(capacite, lignes) + 10;

    const ResultatCollage r = tableur.Coller(QStringLiteral("7\n8"), Cellule(0, point));
    EXPECT_TRUE(r.avertissement.isEmpty());
    EXPECT_GE(Var(x).Capacite(), point + 1);
    ASSERT_EQ(Var(x).NbPoints, point + 1);
    EXPECT_EQ(Var(x).LirePoint(3), 3);
    for (int i = 4; i < point; ++i)
        ASSERT_EQ(Var(x).LirePoint(i), 0) << i;
    EXPECT_EQ(Var(x).LirePoint(point), 7);
    EXPECT_EQ(Var(x).LirePoint(point + 1), 8);
    EXPECT_EQ(Var(x).Maximum, 8); // statistics recomputed
    EXPECT_EQ(tableur.NbLignes(), point + 1);
    EXPECT_GE(structures, 1);

    const ResultatCollage fin =
        tableur.Coller(QStringLiteral("1\n2\n3\t4\n5"), Cellule(0, Tableur::CapaciteMax - 1));
    EXPECT_EQ(Var(x).Capacite(), Tableur::CapaciteMax);
    EXPECT_EQ(Var(x).NbPoints, Tableur::CapaciteMax);
    EXPECT_EQ(Var(x).LirePoint(Tableur::CapaciteMax), 2);
    const QString attendu =
        QStringLiteral("3 valeurs n'ont pas été collées : au-delà de la dernière colonne, "
                       "au-delà de 65535 points.");
    EXPECT_EQ(fin.avertissement, attendu);
    EXPECT_EQ(Messages(Genre::Information), QStringList{attendu});
}

// --- Paste as new variables ------------------------------------------------------------------

TEST_F(PressePapierTableurTest, PasteAsNewVariablesShowsExactlyTheVariablesOfTheHeader) {
    Table("Autre", {1, 2});
    Table("Courant", {9, 9, 9, 9, 9, 9});
    Colonnes({"Autre"});
    ASSERT_TRUE(tableur.CollerNouvellesVariables(Bloc("bloc_fr.txt")));

    // A unit in brackets and a blank inside a name do not shift the names off their columns.
    EXPECT_EQ(Points("Temps"), (std::vector<double>{0, 0.1, 0.2}));
    EXPECT_EQ(Var("TensionU").LirePoint(1), 1.5);
    EXPECT_EQ(Var("TensionU").LirePoint(3), 1234.5);
    EXPECT_EQ(Points("Courant"), (std::vector<double>{0.25, 0.5, 0.75})); // redefined
    EXPECT_EQ(Points("Autre"), (std::vector<double>{1, 2}));              // nothing reset

    EtatTableur::Cases attendues;
    for (const char* nom : {"Temps", "TensionU", "Courant"})
        attendues.set(static_cast<std::size_t>(table.IndexVariable(QLatin1String(nom))));
    EXPECT_EQ(tableur.Affichees(), attendues);
    EXPECT_EQ(tableur.Choix(), attendues);
    EXPECT_EQ(tableur.ChoixAffichage(), 0);
    ASSERT_EQ(tableur.NbColonnes(), 3);
    EXPECT_EQ(tableur.ColonneDeVariable(QStringLiteral("Autre")), -1);
}

TEST_F(PressePapierTableurTest, PasteAsNewVariablesNamesEveryColumn) {
    ASSERT_TRUE(tableur.CollerNouvellesVariables(Bloc("bloc_en.txt")));
    EXPECT_EQ(Points("X"), (std::vector<double>{1.5, 3, -0.5}));
    EXPECT_EQ(Points("Y"), (std::vector<double>{2, -4.25, 1000}));

    // An unnamed cell between two names gets a name of its own rather than the next one's.
    ASSERT_TRUE(tableur.CollerNouvellesVariables(QStringLiteral("A\t\tC\n1\t2\t3\n4\t5\t6\n")));
    EXPECT_EQ(Points("A"), (std::vector<double>{1, 4}));
    EXPECT_EQ(Points("Y2"), (std::vector<double>{2, 5}));
    EXPECT_EQ(Points("C"), (std::vector<double>{3, 6}));
    EXPECT_EQ(tableur.NbColonnes(), 3);

    const EtatTableur::Cases avant = tableur.Affichees();
    EXPECT_FALSE(tableur.CollerNouvellesVariables(QStringLiteral("rien à lire")));
    EXPECT_EQ(tableur.Affichees(), avant);
}
