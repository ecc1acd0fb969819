/*
 * Exercises ModeleAssistant, which builds a formula line from variables, templates, keypad digits
 * and calculator keys, and DescriptionsFonctions, which parses the function-description text. The
 * assistant tests drive the edit line step by step and check its text, selection and undo history,
 * then check what sending does to the variable table. The description tests feed byte strings to
 * check sections, keys, encodings and line length. The last test loads the installed description
 * file and requires an entry for every template of every tab and for every engine function.
 */
#include "TravailDeTest.h"

#include "core/calc/DescriptionsFonctions.h"
#include "core/calc/ModeleAssistant.h"
#include "core/calc/TableFonctions.h"
#include "core/configuration/Configuration.h"
#include "core/store/Genres.h"

#include <QDir>
#include <QSet>

using namespace pelavorine;

namespace {

// The edit line after the user typed over its selection.
void Taper(ModeleAssistant& m, const QString& texte) {
    QString t = m.Texte();
    t.replace(m.DebutSelection(), m.LongueurSelection(), texte);
    // The caret lands just past the inserted text with an empty selection. For example, with the
    // space at 6 selected in "X=SIN( )", typing "T" leaves the caret at 7.
    m.FixerTexte(t, m.DebutSelection() + static_cast<int>(texte.size()), 0);
}

// Loads the file named DescriptionsFonctions::NomFichier from Configuration's dossierProgramme. A
// failed load is recorded as a test failure naming the folder, but the descriptions are still
// returned, so later checks report each missing entry.
DescriptionsFonctions FichierLivre() {
    DescriptionsFonctions d;
    const QString dossier =
        Configuration(Configuration::Emplacements::DuSysteme()).dossierProgramme;
    EXPECT_TRUE(d.Charger(QDir(dossier).filePath(QLatin1String(DescriptionsFonctions::NomFichier))))
        << dossier.toStdString();
    return d;
}

} // namespace

class AssistantTest : public TravailDeTest {};

// On an empty line a variable becomes an assignment target and gets "=". A template is then
// appended and its first placeholder space is selected, which is index 6 in "X=SIN( )".
TEST_F(AssistantTest, VariableThenTemplateThenTypingBuildsTheLine) {
    ModeleAssistant m;
    m.AjouterVariable(QStringLiteral("X"));
    EXPECT_EQ(m.Texte(), "X=");
    m.AjouterFonction(QStringLiteral("SIN( )"));
    EXPECT_EQ(m.Texte(), "X=SIN( )");
    EXPECT_EQ(m.DebutSelection(), 6);
    EXPECT_EQ(m.Selection(), " ");
    Taper(m, QStringLiteral("T"));
    EXPECT_EQ(m.Texte(), "X=SIN(T)");

    // A variable into a non-empty line is no target: no "=".
    m.FixerTexte(m.Texte(), static_cast<int>(m.Texte().size()), 0);
    m.AjouterVariable(QStringLiteral("U"));
    EXPECT_EQ(m.Texte(), "X=SIN(T)U");
}

// A three-argument template selects the space after "SI(", at index 3. RechercherEmplacement then
// selects the next placeholder space after the caret: index 7 in "SI(T>1, , )", and later 10.
TEST_F(AssistantTest, NextArgumentWalksThePlaceholders) {
    ModeleAssistant m;
    m.AjouterFonction(QStringLiteral("SI( , , )"));
    EXPECT_EQ(m.DebutSelection(), 3);
    EXPECT_EQ(m.LongueurSelection(), 1);
    Taper(m, QStringLiteral("T>1"));
    m.RechercherEmplacement();
    EXPECT_EQ(m.Texte(), "SI(T>1, , )");
    EXPECT_EQ(m.DebutSelection(), 7);
    EXPECT_EQ(m.Selection(), " ");
    // The keypad drops the placeholder's space before its digit.
    m.AjouterValeurBouton(u'1');
    // The second digit is appended after the first because the placeholder space is already gone,
    // which gives ",10,".
    m.AjouterValeurBouton(u'0');
    EXPECT_EQ(m.Texte(), "SI(T>1,10, )");
    m.RechercherEmplacement();
    // Index 10 is the space before ")" in "SI(T>1,10, )".
    EXPECT_EQ(m.DebutSelection(), 10);
    Taper(m, QStringLiteral("0"));
    // No placeholder left: the caret goes to the end.
    m.RechercherEmplacement();
    EXPECT_EQ(m.DebutSelection(), m.Texte().size());
    EXPECT_EQ(m.LongueurSelection(), 0);
}

// Five insertions (variable, digit, the "X" key written as "*", template, PI) store five earlier
// texts: "", "Y=", "Y=2", "Y=2*" and "Y=2*SQRT( )". Each BCClick pops the newest one and restores
// it together with its selection.
TEST_F(AssistantTest, KeysReplaceTheSelectionAndCRestoresTheTextBeforeEachInsertion) {
    ModeleAssistant m;
    m.AjouterVariable(QStringLiteral("Y"));
    m.AjouterValeurBouton(u'2');
    m.GererBoutonCalc(QStringLiteral("X"));
    m.AjouterFonction(QStringLiteral("SQRT( )"));
    EXPECT_EQ(m.Texte(), "Y=2*SQRT( )");
    m.GererBoutonCalc(QStringLiteral("PI"));
    EXPECT_EQ(m.Texte(), "Y=2*SQRT(PI)");

    m.BCClick();
    EXPECT_EQ(m.Texte(), "Y=2*SQRT( )");
    EXPECT_EQ(m.Selection(), " ");
    m.BCClick();
    EXPECT_EQ(m.Texte(), "Y=2*");
    // The third and fourth undo pass through "Y=2" to reach "Y=".
    m.BCClick();
    m.BCClick();
    EXPECT_EQ(m.Texte(), "Y=");
    m.BCClick();
    EXPECT_EQ(m.Texte(), "");
    m.BCClick(); // an empty history changes nothing
    EXPECT_EQ(m.Texte(), "");

    // Unlike BCClick, BCEClick clears the text, the selected variable index and the whole history
    // at once.
    m.SelectionnerVariable(3, QStringLiteral("TBASE"));
    m.AjouterFonction(QStringLiteral("SQR( )"));
    m.BCEClick();
    EXPECT_EQ(m.Texte(), "");
    EXPECT_EQ(m.Variable(), 0);
    EXPECT_TRUE(m.Historique().empty());
}

// Each of the 150 presses stores the text from before it, so the stored lengths run from 0 to 149.
// Only the newest 100 are kept, so the oldest kept text has 50 digits and the newest has 149.
TEST_F(AssistantTest, HistoryKeepsTheLastHundredTexts) {
    ModeleAssistant m;
    for (int i = 0; i < 150; ++i)
        m.AjouterValeurBouton(u'1');
    ASSERT_EQ(m.Historique().size(), 100u);
    EXPECT_EQ(m.Historique().front(), QString(50, u'1'));
    EXPECT_EQ(m.Historique().back(), QString(149, u'1'));
}

// Ajouter inserts from whichever list was clicked last. Here the variable wins, giving "T=", and
// the template wins once it is clicked again. FonctionChoisie is false after a variable pick.
TEST_F(AssistantTest, AddUsesTheLastListClicked) {
    ModeleAssistant m;
    m.SelectionnerModele(QStringLiteral("COS( )"));
    m.SelectionnerVariable(5, QStringLiteral("T"));
    EXPECT_FALSE(m.FonctionChoisie());
    m.Ajouter();
    EXPECT_EQ(m.Texte(), "T=");
    m.SelectionnerModele(QStringLiteral("COS( )"));
    m.Ajouter();
    EXPECT_EQ(m.Texte(), "T=COS( )");
}

// The digit typed at the caret (5, the end) is part of the sent line, "Y=2*X1". Y is absent from
// the table, so sending creates it with capacity 1 and genre Calculee, lists it, and empties the
// text and history.
TEST_F(AssistantTest, SendingCreatesAMissingTargetAsACalculatedScalar) {
    ModeleAssistant m;
    m.FixerTexte(QStringLiteral("Y=2*X"), 5, 0);
    m.AjouterValeurBouton(u'1');
    const EnvoiAssistant envoi = m.BoutonEnvoyerClick(table);
    EXPECT_EQ(envoi.texte, "Y=2*X1");
    EXPECT_EQ(envoi.variableCreee, "Y");
    const int y = table.IndexVariable(QStringLiteral("Y"));
    ASSERT_GT(y, 0);
    EXPECT_EQ(Var(y).Capacite(), 1);
    EXPECT_EQ(Var(y).Genre, genre::Calculee);
    EXPECT_TRUE(ModeleAssistant::ListeVariables(table).contains("Y"));
    EXPECT_EQ(m.Texte(), "");
    EXPECT_TRUE(m.Historique().empty());

    // An existing target, a lower-case one, and a comparison with no target.
    const int derniere = table.DerniereCase();
    struct Cas {
        QString ligne;
        QString creee;
    };
    // Only "z = 1" creates a variable: spaces around "=" are allowed and the name is upper-cased
    // to Z. "T=2" has an existing target, ">=" inside SI is a comparison, "=3" has no name and
    // "2*X" has no "=". So the table grows by one slot and keeps error code 0.
    for (const Cas& c : {Cas{"T=2", ""}, Cas{"z = 1", "Z"}, Cas{"SI(T>=1,1,0)", ""}, Cas{"=3", ""},
                         Cas{"2*X", ""}}) {
        m.FixerTexte(c.ligne, 0, 0);
        EXPECT_EQ(m.BoutonEnvoyerClick(table).variableCreee, c.creee) << c.ligne.toStdString();
    }
    EXPECT_EQ(table.DerniereCase(), derniere + 1);
    EXPECT_EQ(table.codeErreur, 0);
}

// The list runs from TBASE up to the newly created A.
TEST_F(AssistantTest, VariablesListStartsAtTbaseAndStopsAtTheFirstEmptySlot) {
    table.CreerVariable(QStringLiteral("A"), 1, genre::Calculee);
    const QStringList noms = ModeleAssistant::ListeVariables(table);
    ASSERT_FALSE(noms.isEmpty());
    EXPECT_EQ(noms.front(), "TBASE");
    EXPECT_EQ(noms.back(), "A");
    // After SupprimerVariable on EA7, A must drop out of the list, because the listing stops at
    // the first empty slot.
    table.SupprimerVariable(QStringLiteral("EA7"));
    EXPECT_FALSE(ModeleAssistant::ListeVariables(table).contains("A"));
}

// A line starting with "@" opens a section named by the rest of the line. An unindented line
// starts an entry whose key runs up to and including "(". Indented lines continue the entry. CR LF
// and LF endings are both read.
TEST(DescriptionsFonctions, SectionsKeysAndDescriptionLines) {
    DescriptionsFonctions d;
    d.ChargerOctets("@Base\r\nSIN(x)\r\n\tSinus.\r\n  suite\r\nSI(c,a,b)\r\n\tCondition.\r\n"
                    "@Tableaux\nMAX(Y)\n\tMaximum du tableau.\nFIN\n\tpas une section\n");
    EXPECT_EQ(d.Description("Base", "SIN("), QStringList({"SIN(x)", "\tSinus.", "  suite"}));
    EXPECT_EQ(d.Description("Base", "SI("), QStringList({"SI(c,a,b)", "\tCondition."}));
    // The search stays in the tab's section.
    EXPECT_TRUE(d.Description("Base", "MAX(").isEmpty());
    EXPECT_EQ(d.Description("Tableaux", "MAX(").size(), 2);
    EXPECT_TRUE(d.Description("Fourier", "MAX(").isEmpty());

    // The pop-up prefers the word's own entry over a longer name that begins with it.
    EXPECT_EQ(d.Definition("SI").value(0), "SI(c,a,b)");
    EXPECT_EQ(d.Definition("SIN").value(0), "SIN(x)");
    // With no exact entry a prefix match is used, so "MA" finds MAX. An unknown or empty word
    // gives an empty list.
    EXPECT_EQ(d.Definition("MA").value(0), "MAX(Y)");
    EXPECT_TRUE(d.Definition("COS").isEmpty());
    EXPECT_TRUE(d.Definition("").isEmpty());
}

// Text that is not UTF-8 is read as Windows-1252, as "\xE9" giving "é" shows. A byte such as 0x82
// is read as in the DOS code page. A line longer than LongueurLigne is cut to that length.
TEST(DescriptionsFonctions, EncodingsAndLineLength) {
    DescriptionsFonctions d;
    // Windows-1252, a line typed in the DOS code page, and a line too long.
    d.ChargerOctets(QByteArray("@Cr\xE9"
                               "ation\n\tlign\x82 DOS\n") +
                    QByteArray(300, 'A'));
    EXPECT_EQ(d.Lignes().value(0), QString::fromUtf8("@Création"));
    EXPECT_EQ(d.Lignes().value(1), QString::fromUtf8("\tligné DOS"));
    EXPECT_EQ(d.Lignes().value(2).size(), DescriptionsFonctions::LongueurLigne);
    // UTF-8 with a byte-order mark is read as UTF-8, and the mark does not reach the first line.
    d.ChargerOctets(QString::fromUtf8("\xEF\xBB\xBF@Création\n\tDérivée\n").toUtf8());
    EXPECT_EQ(d.Lignes(),
              QStringList({QString::fromUtf8("@Création"), QString::fromUtf8("\tDérivée")}));
    // A missing file makes Charger return false.
    EXPECT_FALSE(DescriptionsFonctions().Charger(QStringLiteral("/nonexistent/MATH.DTX")));
}

TEST(DescriptionsFonctions, KeysWidthsAndTheWordAtTheCaret) {
    // Cle keeps a template up to its first "(" inclusive. A name with no "(", such as ".ATAN 90",
    // is kept whole.
    EXPECT_EQ(DescriptionsFonctions::Cle("SI( , , )"), "SI(");
    EXPECT_EQ(DescriptionsFonctions::Cle("EFF("), "EFF(");
    EXPECT_EQ(DescriptionsFonctions::Cle(".ATAN 90"), ".ATAN 90");
    EXPECT_EQ(DescriptionsFonctions::Largeur("\tab\t"), 18);

    struct Cas {
        const char* ligne;
        int colonne;
        const char* mot;
    };
    // MotA upper-cases the word at the column, whether the column is at its start, inside it or
    // just past it: columns 2, 5 and 9 all give LISSAGE. A leading "." belongs to the word. Column
    // 2 on "=" in "Y = X" gives nothing. Words are cut to 12 characters, and an empty line gives
    // "".
    for (const Cas& c :
         {Cas{"Y=lissage(U,5)", 5, "LISSAGE"}, Cas{"Y=lissage(U,5)", 2, "LISSAGE"},
          Cas{"Y=lissage(U,5)", 9, "LISSAGE"}, Cas{"Y=SIN(T)", 0, "Y"},
          Cas{".repeter 10", 3, ".REPETER"}, Cas{"Y = X", 1, "Y"}, Cas{"Y = X", 2, ""},
          Cas{"A=abcdefghijklmnopq", 4, "ABCDEFGHIJKL"}, Cas{"", 3, ""}}) {
        EXPECT_EQ(DescriptionsFonctions::MotA(QString::fromUtf8(c.ligne), c.colonne), c.mot)
            << c.ligne << " @" << c.colonne;
    }
}

// The shipped file describes every template of every tab and every function of the engine.
TEST(DescriptionsFonctions, ShippedFileCoversTemplatesAndFunctions) {
    const DescriptionsFonctions d = FichierLivre();
    // Each template needs at least two lines in its own tab's section: the entry line and a
    // description.
    for (const OngletModeles& onglet : ModeleAssistant::Onglets())
        for (const QString& modele : onglet.modeles) {
            const QStringList lignes =
                d.Description(onglet.titre, DescriptionsFonctions::Cle(modele));
            EXPECT_GE(lignes.size(), 2)
                << onglet.titre.toStdString() << " " << modele.toStdString();
        }
    // Each TableFonctions entry needs a definition of at least two lines, and the first line must
    // start with the function's name.
    for (const DescriptionFonction& f : TableFonctions) {
        const QString nom = QString::fromLatin1(f.nom);
        const QStringList lignes = d.Definition(nom);
        EXPECT_GE(lignes.size(), 2) << f.nom;
        EXPECT_TRUE(lignes.value(0).startsWith(nom)) << f.nom;
    }
    for (const QString& ligne : d.Lignes())
        EXPECT_LE(ligne.size(), DescriptionsFonctions::LongueurLigne);
    // LISSAGE resolves to its own entry, with "(" directly after the name.
    EXPECT_EQ(d.Definition("LISSAGE").value(0).left(8), "LISSAGE(");
}
