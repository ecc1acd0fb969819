/*
 * Drives the calculation-sheet window through its editor, actions, tabs and letter picker, then
 * checks the sheet lines, result panel, status line and variable table it leaves behind. Banc
 * builds a work over a scripted host, which records the boxes it is asked to show and answers
 * questions from its reponses list, and shows a standalone sheet window over it. Bureau instead
 * puts a main desk over a temporary folder, writes work files with a chosen desk and sheet-window
 * state, and opens them. Each slot builds its own fixture, so no state carries from one test to
 * the next. Keys go through QTest or raw key events so that the editor's own input handling runs.
 */
#include "gui/calc/FenetreFeuille.h"
#include "BureauDeTest.h"
#include "gui/calc/EditeurFeuille.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/configuration/Configuration.h"
#include "core/files/DialoguesFichier.h"
#include "core/files/FichierTravail.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/ui/SelecteurGrec.h"

#include <QAction>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>

using pelavorine::HoteScripte;

namespace {

// A work with its calculation window shown.
struct Banc {
    // Members are built in declaration order: the host must exist before the work that takes it,
    // and the work before the window bound to it, so these three fields cannot be reordered.
    HoteScripte hote;
    pelavorine::Travail travail{hote};
    pelavorine::FenetreFeuille fenetre{travail};

    // A fixed size and a shown window give the editor and result panel real geometry, which the
    // scrolling and picker-click checks measure.
    Banc() {
        fenetre.resize(700, 300);
        fenetre.show();
    }
    pelavorine::FeuilleCalcul& feuille() { return travail.Feuille(); }
    pelavorine::EditeurFeuille* editeur() { return fenetre.Editeur(); }
    // The whole text replaced as the user would, through the editor.
    void Taper(const QString& texte) {
        // Replacing the selection rather than setting the sheet's lines lets the window's own
        // change handling update the sheet, as the later checks on Lignes() rely on.
        editeur()->selectAll();
        editeur()->insertPlainText(texte);
    }
    void Declencher(const char* action) {
        // Looks the action up by its object name; QVERIFY here returns only from this helper, so a
        // missing name is recorded as a failure and nothing is triggered.
        QAction* a = fenetre.Action(QLatin1String(action));
        QVERIFY(a);
        a->trigger();
    }
    QString Resultat(int ligne) {
        // The result panel holds one block per sheet line, so block ligne (from 0) is the result
        // of sheet line ligne; a line without a result reads as an empty string.
        return fenetre.PanneauResultats()->document()->findBlockByNumber(ligne).text();
    }
    double Valeur(const QString& nom) {
        // Reads the first point of the named variable, the value a scalar assignment on the sheet
        // leaves, e.g. 3 for c after a=X0*2, b=a+1, c=b with X0 = 1.
        auto& table = travail.Variables();
        return table.Variable(table.IndexVariable(nom))->LirePoint(0);
    }
    // A character key as a keyboard with Greek letters sends it.
    void Frapper(const QString& texte) {
        // Key_unknown with only the event text set makes the editor act on the text alone;
        // sendEvent delivers it at once, whatever widget has focus.
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texte);
        QApplication::sendEvent(editeur(), &appui);
    }
    void CurseurFinLigne(int ligne) {
        // A cursor at the start of block ligne is moved to its end and installed, so the next key
        // lands after that line's last character.
        QTextCursor c(editeur()->document()->findBlockByNumber(ligne));
        c.movePosition(QTextCursor::EndOfBlock);
        editeur()->setTextCursor(c);
    }
};

// File dialogs that are never needed: the desk opens the files it is given.
class SansDialogues : public pelavorine::DialoguesFichier {
public:
    // Both file requests return an empty choice and export settings are refused; only
    // OuvrirFichier with an explicit path is used here.
    pelavorine::ChoixOuverture DemanderOuverture() override { return {}; }
    pelavorine::ChoixEnregistrement DemanderEnregistrement(const QString&,
                                                           const QString&) override {
        return {};
    }
    bool ReglerExportTexte(pelavorine::ReglagesExportTexte&) override { return false; }
};

// A desk over a fresh work, opening work files written for it.
struct Bureau {
    // Declared first, the temporary folder is destroyed last, after the configuration and desk
    // that point into it.
    QTemporaryDir dossier;
    pelavorine::Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    HoteScripte hote;
    pelavorine::Travail travail{hote};
    SansDialogues dialogues;
    pelavorine::FenetrePrincipale fenetre{travail, configuration};
    int fichiers = 0;

    // Dialogues are installed before the desk is shown; QTRY_COMPARE then spins the event loop
    // until the work has no pending requests, so each test starts from a settled desk.
    Bureau() {
        fenetre.FixerDialogues(&dialogues);
        fenetre.show();
        QTRY_COMPARE(travail.Demandes(), 0);
    }
    // Opens a file whose desk is in that state and whose calculation window is fca (none:
    // the file has no such window).
    QString Ouvrir(std::uint8_t etatBureau, std::optional<pelavorine::EtatFenetreFeuille> fca,
                   int chiffres = 7) {
        // A separate host and work build the file's contents, leaving the desk's own work
        // untouched until the file is opened.
        HoteScripte h;
        pelavorine::Travail source{h};
        source.bureau.etat = etatBureau;
        source.bureau.gauche = 10;
        source.bureau.haut = 10;
        source.bureau.largeur = 760;
        source.bureau.hauteur = 560;
        source.fenetreFeuille = fca;
        source.Feuille().etat.nbChiffres = chiffres;
        // The file carries curve windows 1 and 2 with window 1 current, which the state test
        // expects as the active subwindow after opening.
        source.TableDesFenetres().Creer(2);
        source.TableDesFenetres().Activer(1);
        // The counter gives each call a new name (f1.PL2, f2.PL2, …), so no open reuses an earlier
        // file.
        const QString nom = dossier.filePath(QStringLiteral("f%1.PL2").arg(++fichiers));
        // A nonzero return from the writer yields an empty name, which callers test with isEmpty.
        if (pelavorine::FichierTravail::EcrireTravail(source, nom, source.conserves) != 0)
            return {};
        // The desk's work is marked unchanged before each open, so every file in a loop is opened
        // from the same unmodified state.
        travail.modifie = false;
        fenetre.OuvrirFichier(nom);
        return nom;
    }
    QMdiSubWindow* Cadre() const {
        // The sheet window sits inside an MDI subwindow; its parent is cast, and null comes back
        // when the desk has no sheet window.
        return fenetre.Feuille() ? qobject_cast<QMdiSubWindow*>(fenetre.Feuille()->parentWidget())
                                 : nullptr;
    }
    // Size of the subwindow's parent, the MDI area's viewport, used as the bound when clamped
    // geometry is checked.
    QSize Zone() const { return Cadre()->parentWidget()->size(); }
};

} // namespace

class FenetreFeuilleTest : public QObject {
    Q_OBJECT
private slots:
    void aCharacterKeyInALineAlreadyTooLongIsRefused() {
        Banc b;
        b.Taper(QString(pelavorine::FeuilleCalcul::LongueurSaisie, QLatin1Char('a')));
        b.CurseurFinLigne(0);
        // A line of the full length still takes one key; one beyond it takes no more.
        QTest::keyClick(b.editeur(), Qt::Key_B);
        QCOMPARE(b.feuille().Lignes().value(0).size(),
                 pelavorine::FeuilleCalcul::LongueurSaisie + 1);
        // The line is now LongueurSaisie + 1 long, so both C and α are refused and it still ends
        // with b.
        QTest::keyClick(b.editeur(), Qt::Key_C);
        b.Frapper(QStringLiteral("α"));
        const QString ligne = b.feuille().Lignes().value(0);
        QCOMPARE(ligne.size(), pelavorine::FeuilleCalcul::LongueurSaisie + 1);
        QVERIFY(ligne.endsWith(QLatin1Char('b')));
        // Keys that are not characters still work there, and a shorter line takes keys again.
        QTest::keyClick(b.editeur(), Qt::Key_Backspace);
        QTest::keyClick(b.editeur(), Qt::Key_Backspace);
        b.Frapper(QStringLiteral("α"));
        QVERIFY(b.feuille().Lignes().value(0).endsWith(QStringLiteral("aα")));
        // Editor text equals the sheet line, so a refused key left no stray character in the
        // editor either.
        QCOMPARE(b.editeur()->toPlainText(), b.feuille().Lignes().value(0));
    }

    void greekLettersOpenThePickerThatTypesIntoTheSheet() {
        Banc b;
        b.Taper(QStringLiteral("a=1"));
        b.CurseurFinLigne(0);
        b.Declencher("lettresGrecques");
        pelavorine::SelecteurGrec* s = b.fenetre.Selecteur();
        QVERIFY(s);
        QVERIFY(s->isVisible());
        // The picker types into the widget it targets, here the sheet's editor.
        QCOMPARE(s->Cible(), static_cast<QWidget*>(b.editeur()));
        // Cell 1 + 7 × 4: the small beta.
        const QSize cellule(s->width() / pelavorine::SelecteurGrec::kColonnes,
                            s->height() / pelavorine::SelecteurGrec::kLignes);
        // Three halves of a cell across and nine halves down put the click at the centre of column
        // 1, row 4, counting from 0.
        QTest::mouseClick(s, Qt::LeftButton, {},
                          QPoint(cellule.width() * 3 / 2, cellule.height() * 9 / 2));
        QCOMPARE(b.feuille().Lignes(), QStringList{QStringLiteral("a=1β")});
        // The line length rule holds for picked letters as for typed ones.
        b.Taper(QString(121, QLatin1Char('x')));
        b.CurseurFinLigne(0);
        QTest::mouseClick(s, Qt::LeftButton, {},
                          QPoint(cellule.width() * 3 / 2, cellule.height() * 9 / 2));
        QCOMPARE(b.feuille().Lignes().value(0).size(), 121);
    }

    void tabsLeadToTheSpreadsheetAndTheCurveWindows() {
        Banc b;
        QTabBar* onglets = b.fenetre.Onglets();
        QSignalSpy tableur(&b.fenetre, &pelavorine::FenetreFeuille::tableurDemande);
        QSignalSpy fenetre(&b.fenetre, &pelavorine::FenetreFeuille::fenetreDemandee);
        // The second call replaces the first's tabs, so the bar reads the fixed Calcul and Tableur
        // tabs, then 2 and A1.
        b.fenetre.FixerFenetres({QStringLiteral("1"), QStringLiteral("3")});
        b.fenetre.FixerFenetres({QStringLiteral("2"), QStringLiteral("A1")}); // replaces
        QStringList textes;
        for (int i = 0; i < onglets->count(); ++i)
            textes << onglets->tabText(i);
        QCOMPARE(textes, (QStringList{QStringLiteral("Calcul"), QStringLiteral("Tableur"),
                                      QStringLiteral("2"), QStringLiteral("A1")}));
        // Clicks A1, Tableur, then Calcul; each click may emit a request, but the current tab is
        // put back to 0 every time.
        for (int i : {3, 1, 0}) {
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(i).center());
            QCOMPARE(onglets->currentIndex(), 0); // this window stays the sheet
        }
        // Only the curve tab emitted fenetreDemandee, carrying its tab text; Tableur emitted
        // tableurDemande once and Calcul emitted nothing.
        QCOMPARE(fenetre.count(), 1);
        QCOMPARE(fenetre.at(0).at(0).toString(), QStringLiteral("A1"));
        QCOMPARE(tableur.count(), 1);
    }

    void anErrorGoesToTheStatusLineWithTheFaultyWordSelected() {
        Banc b;
        b.Taper(QStringLiteral("a=3\ny=2*\nc=4"));
        // The run stops at block 1, "y=2*", whose expression is incomplete.
        b.Declencher("executer");
        // A positive statut marks a failed run, and message holds the text shown on the status
        // line.
        QVERIFY(b.feuille().etat.statut > 0);
        const QString message = b.feuille().etat.message;
        QVERIFY(!message.isEmpty());
        QCOMPARE(b.fenetre.LigneEtat()->text(), message);
        QVERIFY(b.fenetre.LigneEtat()->styleSheet().contains(QLatin1String("red")));
        // The window is active: no box, the word is selected on the faulty line.
        QVERIFY(b.hote.Textes(HoteScripte::Genre::Erreur).isEmpty());
        const QTextCursor c = b.editeur()->textCursor();
        QCOMPARE(c.block().blockNumber(), 1);
        QCOMPARE(c.selectedText(), QStringLiteral("2*"));
        // The line before keeps its result, none below.
        QCOMPARE(b.Resultat(0).trimmed().toDouble(), 3.0);
        QVERIFY(b.Resultat(1).isEmpty());
        QVERIFY(b.Resultat(2).isEmpty());
        // Moving the caret keeps the pending message; a correct run shows the line again.
        b.CurseurFinLigne(0);
        QCOMPARE(b.fenetre.LigneEtat()->text(), message);
        b.Taper(QStringLiteral("a=3\ny=2*a\nc=4"));
        b.Declencher("executer");
        QCOMPARE(b.feuille().etat.statut, 0);
        b.CurseurFinLigne(1);
        // With no pending error, moving the caret shows the line position again on the status
        // line.
        QCOMPARE(b.fenetre.LigneEtat()->text(), QStringLiteral(" Ligne 2/4"));
    }

    void resultsStandOnTheLineOfTheirFormulaAndScrollWithIt() {
        Banc b;
        QStringList lignes{QStringLiteral("a=2"), QString(), QStringLiteral("b=a*3 { six"),
                           QStringLiteral("c=T")};
        for (int i = 0; i < 60; ++i)
            lignes << QStringLiteral("v%1=%1").arg(i);
        b.Taper(lignes.join(QLatin1Char('\n')));
        b.Declencher("executer");
        QCOMPARE(b.feuille().etat.statut, 0);
        QCOMPARE(b.Resultat(0).trimmed().toDouble(), 2.0);
        QVERIFY(b.Resultat(1).isEmpty());
        QCOMPARE(b.Resultat(2).trimmed().toDouble(), 6.0);
        // The result of c=T shows the table with its point count, 200 here, the same count the
        // points test finds proposed.
        QCOMPARE(b.Resultat(3), QStringLiteral(" Table[200]"));
        // Block 63 is v59=59: four leading lines plus 60 generated ones.
        QCOMPARE(b.Resultat(63).trimmed().toDouble(), 59.0);

        // More significant digits show the results again, longer.
        auto* chiffres = b.fenetre.findChild<QSpinBox*>();
        QVERIFY(chiffres);
        const QString avant = b.Resultat(0);
        // Three more digits lengthen block 0's result by exactly three characters while its value
        // stays 2.
        chiffres->setValue(chiffres->value() + 3);
        QCOMPARE(b.Resultat(0).trimmed().toDouble(), 2.0);
        QCOMPARE(b.Resultat(0).trimmed().size(), avant.trimmed().size() + 3);

        QScrollBar* defilement = b.editeur()->verticalScrollBar();
        QVERIFY(defilement->maximum() > 20);
        // Scrolling the editor moves the result panel's bar to the same value.
        defilement->setValue(20);
        QCOMPARE(b.fenetre.PanneauResultats()->verticalScrollBar()->value(), 20);
        // For blocks 20 and 25 the cursor rectangles start at the same height in both widgets, so
        // each result is drawn level with its formula.
        for (int ligne : {20, 25}) {
            const QTextCursor e(b.editeur()->document()->findBlockByNumber(ligne));
            const QTextCursor r(b.fenetre.PanneauResultats()->document()->findBlockByNumber(ligne));
            QCOMPARE(b.fenetre.PanneauResultats()->cursorRect(r).top(),
                     b.editeur()->cursorRect(e).top());
        }
        // An edit clears the results from its line down.
        b.CurseurFinLigne(2);
        QTest::keyClick(b.editeur(), Qt::Key_Space);
        QCOMPARE(b.Resultat(0).trimmed().toDouble(), 2.0);
        for (int ligne : {2, 3, 63})
            QVERIFY2(b.Resultat(ligne).isEmpty(), qPrintable(b.Resultat(ligne)));
    }

    void replaceAsksForEachOccurrence() {
        Banc b;
        b.Taper(QStringLiteral("x=1\ny=x+X\nz=x"));
        // Results are computed first so the check that the replace cleared them has something to
        // clear.
        b.Declencher("toutRecalculer");
        QVERIFY(!b.feuille().Resultats().isEmpty());
        b.editeur()->moveCursor(QTextCursor::Start);
        // One answer per match from the start: x in x=1 yes, lowercase x in y=x+X no, X yes, x in
        // z=x yes, giving y=x+xx and showing the search ignores case.
        b.hote.reponses = {true, false, true, true};
        b.fenetre.Remplacer(QStringLiteral("x"), QStringLiteral("xx"));
        const QStringList attendu{QStringLiteral("xx=1"), QStringLiteral("y=x+xx"),
                                  QStringLiteral("z=xx")};
        QCOMPARE(b.feuille().Lignes(), attendu);
        QCOMPARE(b.editeur()->toPlainText(), attendu.join(QLatin1Char('\n')));
        QCOMPARE(b.hote.Textes(HoteScripte::Genre::Question),
                 QStringList(4, QStringLiteral("Confirmer le remplacement")));
        // The sheet changed from its first line: no result is left.
        for (int ligne = 0; ligne < 3; ++ligne)
            QVERIFY2(b.Resultat(ligne).isEmpty(), qPrintable(b.Resultat(ligne)));

        b.editeur()->moveCursor(QTextCursor::Start);
        // Search ignores case too: Z= finds and selects z= without any message.
        b.fenetre.Rechercher(QStringLiteral("Z="));
        QCOMPARE(b.editeur()->textCursor().selectedText(), QStringLiteral("z="));
        QVERIFY(b.hote.Textes(HoteScripte::Genre::Information).isEmpty());
        // Continuing past the only match brings the not-found message.
        b.fenetre.Continuer();
        QCOMPARE(b.hote.Textes(HoteScripte::Genre::Information),
                 QStringList{QStringLiteral("Chaîne non trouvée")});
    }

    void deletingALineOrTheWholeText() {
        Banc b;
        b.Taper(QStringLiteral("a=1\nb=2\nc=3"));
        const QStringList restantes[] = {{QStringLiteral("a=1"), QStringLiteral("c=3")},
                                         {QStringLiteral("a=1")}};
        for (int i = 0; i < 2; ++i) {
            b.CurseurFinLigne(1);
            b.Declencher("supprimerLigne");
            QCOMPARE(b.feuille().Lignes(), restantes[i]);
        }
        // The first confirmation is refused and leaves the text; the second is accepted and clears
        // it.
        b.hote.reponses = {false, true};
        b.Declencher("toutSupprimer");
        QCOMPARE(b.feuille().Lignes(), restantes[1]);
        b.Declencher("toutSupprimer");
        QVERIFY(b.feuille().Lignes().isEmpty());
        QCOMPARE(b.hote.Textes(HoteScripte::Genre::Question),
                 QStringList(2, QStringLiteral("Supprimer tout le texte")));
        // With the text empty, the clear-all action is disabled.
        QVERIFY(!b.fenetre.Action(QStringLiteral("toutSupprimer"))->isEnabled());
    }

    void executeResumesAtTheEditedLineWhileRecalculateStartsAtTheTop() {
        Banc b;
        auto& table = b.travail.Variables();
        // X0 is an input scalar set to 1, so the first recalculation gives a=2, b=3, c=3.
        const int x =
            table.CreerVariable(QStringLiteral("X0"), 1, pelavorine::genre::ScalaireSaisi);
        QVERIFY(x > 0);
        table.Variable(x)->EcrirePoint(0, 1.0);
        b.Taper(QStringLiteral("a=X0*2\nb=a+1\nc=b"));
        b.Declencher("toutRecalculer");
        QCOMPARE(b.Valeur(QStringLiteral("c")), 3.0);

        table.Variable(x)->EcrirePoint(0, 5.0);
        b.CurseurFinLigne(1);
        QTest::keyClick(b.editeur(), Qt::Key_0); // b=a+10
        b.Declencher("executer");
        QCOMPARE(b.Valeur(QStringLiteral("a")), 2.0);
        QCOMPARE(b.Valeur(QStringLiteral("c")), 12.0);
        QCOMPARE(b.Resultat(0).trimmed().toDouble(), 2.0);

        b.Declencher("toutRecalculer");
        QCOMPARE(b.Valeur(QStringLiteral("a")), 10.0);
        QCOMPARE(b.Valeur(QStringLiteral("c")), 20.0);
        QCOMPARE(b.Resultat(0).trimmed().toDouble(), 10.0);
        QCOMPARE(b.Resultat(2).trimmed().toDouble(), 20.0);
        // The run asked the desk to redraw.
        QVERIFY(b.travail.Demandes() & 0x0080);
    }

    // F2 runs the sheet from its own window on the desk, as "Lancer les calculs" does.
    void f2InTheSheetWindowRunsIt() {
        Bureau b;
        b.fenetre.Executer(pelavorine::Commande::FeuilleCalcul);
        pelavorine::FenetreFeuille* feuille = b.fenetre.Feuille();
        QVERIFY(feuille);
        // Once the desk's run action exists and is disabled, a value for K can only come from the
        // key sent to the sheet's editor.
        QTRY_VERIFY(b.fenetre.Action(pelavorine::Commande::LancerCalculs) &&
                    !b.fenetre.Action(pelavorine::Commande::LancerCalculs)->isEnabled());
        feuille->Editeur()->setFocus();
        feuille->Editeur()->selectAll();
        feuille->Editeur()->insertPlainText(QStringLiteral("K=21*2"));
        QTest::keyClick(feuille->Editeur(), Qt::Key_F2);
        auto& table = b.travail.Variables();
        const int k = table.IndexVariable(QStringLiteral("K"));
        QVERIFY(k > 0);
        // K=21*2 leaves 42 in its first point.
        QCOMPARE(table.Variable(k)->LirePoint(0), 42.0);
    }

    // The sheet window opened over a maximised window 1, then closed: window 1 is maximised as
    // it was, whether the sheet is left with its close box or with the tab of window 1.
    void aMaximisedWindowStaysMaximisedAcrossTheSheet() {
        // Each pass builds a fresh desk, leaving the sheet once by its close box and once by
        // window 1's tab.
        for (bool parOnglet : {false, true}) {
            BureauDeTest b;
            b.MontrerBureau();
            b.travail.TableDesFenetres().Creer(1);
            b.fenetre->SynchroniserFenetres();
            b.Traiter();
            QMdiSubWindow* f1 = b.fenetre->SousFenetre(1);
            QVERIFY(f1);
            // Window 1 is maximised before the sheet opens over it.
            f1->showMaximized();
            b.Traiter();
            b.fenetre->Executer(pelavorine::Commande::FeuilleCalcul);
            b.Traiter();
            auto* cadre = qobject_cast<QMdiSubWindow*>(b.fenetre->Feuille()->parentWidget());
            QVERIFY(cadre && cadre->isVisible());
            if (parOnglet) {
                auto* onglets = b.fenetre->findChild<QTabBar*>(QStringLiteral("OngletsFenetres"));
                QVERIFY(onglets);
                // The third tab belongs to window 1.
                QCOMPARE(onglets->tabText(2), QStringLiteral("n° 1"));
                QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(2).center());
            } else {
                cadre->close();
            }
            b.Traiter();
            // QTRY polls the event loop until window 1 is maximised again.
            QTRY_VERIFY2(f1->isMaximized(), parOnglet ? "by the tab" : "by the close box");
            QVERIFY(!cadre->isVisible());
        }
    }

    void closingWithAFaultySheetKeepsTheWindowOpen() {
        Banc b;
        b.Taper(QStringLiteral("y=2*"));
        // Closing is refused while the sheet has an error, and one error box is shown.
        QVERIFY(!b.fenetre.close());
        QCOMPARE(b.hote.Textes(HoteScripte::Genre::Erreur),
                 QStringList{QStringLiteral(" Erreur dans la feuille de calcul")});
        b.Taper(QStringLiteral("y=2"));
        // A correct sheet closes, and the close ran it, leaving y=2.
        QVERIFY(b.fenetre.close());
        QCOMPARE(b.Valeur(QStringLiteral("y")), 2.0);
    }

    void pointsAsksAgainUntilTheCountIsValidThenRecalculates() {
        Banc b;
        b.Taper(QStringLiteral("c=T"));
        b.Declencher("executer");
        QStringList reponses{QStringLiteral("1"), QStringLiteral("10001"), QStringLiteral("50")};
        QStringList proposes;
        QTimer repondeur;
        // Every 10 ms the timer looks for the modal input dialog, records the value it proposes
        // and answers with the next reply; the trigger below blocks inside that dialog until it is
        // accepted.
        QObject::connect(&repondeur, &QTimer::timeout, [&] {
            auto* dialogue = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialogue || reponses.isEmpty()) return;
            proposes << dialogue->textValue();
            dialogue->setTextValue(reponses.takeFirst());
            dialogue->accept();
        });
        repondeur.start(10);
        b.Declencher("points");
        QVERIFY(reponses.isEmpty());
        // The first prompt proposes 200, the current point count; 1 and 10001 are each refused
        // with an error, then 50 is accepted.
        QCOMPARE(proposes.value(0), QStringLiteral("200"));
        QCOMPARE(b.hote.Textes(HoteScripte::Genre::Erreur),
                 QStringList(2, QStringLiteral(" Valeur incorecte ou hors limites")));
        QCOMPARE(b.travail.Variables().NbPoint(), 50);
        // Accepting the count recalculates, so c=T now shows the table of 50.
        QCOMPARE(b.Resultat(0), QStringLiteral(" Table[50]"));
    }

    void theDeskShowsTheWindowAsTheFileSaysAndNotesItBeforeASave() {
        using pelavorine::EtatBureau;
        using pelavorine::EtatFenetreFeuille;
        Bureau b;
        QVERIFY(!b.fenetre.Feuille());
        struct Cas {
            const char* cas;
            std::uint8_t bureau;
            EtatFenetreFeuille fca;
            bool montree;
            bool agrandie; // shown again later, it fills the desk
        };
        const QRect bornes(30, 40, 320, 200);
        // Builds a window state with the fixed bounds and the given state, visibility and mosaic
        // flag.
        const auto fca = [&](std::uint8_t etat, bool visible, bool mosaique = false) {
            return EtatFenetreFeuille{bornes.x(), bornes.y(), bornes.width(), bornes.height(),
                                      etat,       visible,    mosaique};
        };
        // The window is shown only when it is visible and neither it nor the desk is maximised or
        // minimised, unless the mosaic flag is set; in the other visible cases it is shown
        // maximised later.
        const Cas cas[] = {
            {"normale", EtatBureau::Normal, fca(EtatBureau::Normal, true), true, false},
            {"cachée", EtatBureau::Normal, fca(EtatBureau::Normal, false), false, false},
            {"bureau agrandi", EtatBureau::Maximise, fca(EtatBureau::Normal, true), false, true},
            {"réduite", EtatBureau::Normal, fca(EtatBureau::Minimise, true), false, true},
            {"agrandie", EtatBureau::Normal, fca(EtatBureau::Maximise, true), false, true},
            {"en mosaïque", EtatBureau::Normal, fca(EtatBureau::Maximise, true, true), true, false},
        };
        // Each case opens its own file; at open the frame is never maximised, and a shown frame
        // takes the file's bounds.
        for (const Cas& c : cas) {
            QVERIFY2(!b.Ouvrir(c.bureau, c.fca).isEmpty(), c.cas);
            QVERIFY2(b.Cadre(), c.cas);
            QCOMPARE(!b.Cadre()->isHidden(), c.montree);
            QVERIFY2(!b.Cadre()->isMaximized(), c.cas);
            if (c.montree) QCOMPARE(b.Cadre()->geometry(), bornes);
            // The digit count 7 comes from the default argument of Ouvrir and reaches both the
            // sheet and the spin box.
            QCOMPARE(b.travail.Feuille().etat.nbChiffres, 7);
            QCOMPARE(b.fenetre.Feuille()->findChild<QSpinBox*>()->value(), 7);
            // The file's current curve window is the active one.
            QCOMPARE(b.travail.TableDesFenetres().FenetreCourante(), 1);
            QCOMPARE(b.fenetre.Zone()->activeSubWindow(), b.fenetre.SousFenetre(1));
            // The next file is opened from the calculation window, after window 2.
            b.fenetre.Zone()->setActiveSubWindow(b.fenetre.SousFenetre(2));
            b.fenetre.OuvrirFeuilleCalcul();
            QCOMPARE(b.Cadre()->isMaximized(), c.agrandie);
            if (!c.agrandie) QCOMPARE(b.Cadre()->geometry(), bornes);
        }

        // Clamped to the desk; a file without the window leaves it as it is.
        b.Ouvrir(EtatBureau::Normal,
                 EtatFenetreFeuille{5000, -50, 5000, 300, EtatBureau::Normal, true, false});
        // x 5000 and width 5000 are clamped to x 0 and the full zone width; y -50 becomes 0 and
        // height 300 is kept.
        const QRect bornee(0, 0, b.Zone().width(), 300);
        QCOMPARE(b.Cadre()->geometry(), bornee);
        // A file without sheet-window state leaves the shown window and its geometry as they were.
        b.Ouvrir(EtatBureau::Normal, std::nullopt);
        QVERIFY(!b.Cadre()->isHidden());
        QCOMPARE(b.Cadre()->geometry(), bornee);

        // A save notes the window as it is now, with the mosaic flag of the file.
        b.Ouvrir(EtatBureau::Normal, fca(EtatBureau::Normal, true, true), 5);
        // The frame is moved after opening, so the save must note its current geometry, not the
        // file's.
        b.Cadre()->setGeometry(50, 60, 330, 210);
        const QString nom = b.travail.fichierCourant;
        b.fenetre.Feuille()->Action(QStringLiteral("enregistrer"))->trigger();
        HoteScripte h;
        pelavorine::Travail relu{h};
        pelavorine::EnregistrementsConserves conserves;
        // The saved file is read back into a separate work and must succeed with 0.
        QCOMPARE(pelavorine::FichierTravail::LireTravail(relu, nom, 15, conserves), 0);
        QVERIFY(relu.fenetreFeuille);
        QCOMPARE(*relu.fenetreFeuille,
                 (EtatFenetreFeuille{50, 60, 330, 210, EtatBureau::Normal, true, true}));
        QCOMPARE(relu.Feuille().etat.nbChiffres, 5);
    }

    void printsTheSheetOrReportsThePrinterFault() {
        Banc b;
        b.Taper(QStringLiteral("a=2\nb=a*3"));
        b.Declencher("executer");
        // The current file name feeds the printed document name, which takes only its base name.
        b.travail.fichierCourant = QStringLiteral("/tmp/essai.PL2");
        QTemporaryDir dossier;
        struct Cas {
            QString fichier;
            bool imprime;
        };
        const Cas cas[] = {{dossier.filePath(QStringLiteral("feuille.pdf")), true},
                           {dossier.filePath(QStringLiteral("absent/feuille.pdf")), false}};
        for (const Cas& c : cas) {
            // Host messages are cleared each pass so the error check sees only this print.
            b.hote.Vider();
            QPrinter imprimante;
            imprimante.setOutputFormat(QPrinter::PdfFormat);
            imprimante.setOutputFileName(c.fichier);
            QCOMPARE(b.fenetre.Imprimer(imprimante), c.imprime);
            QCOMPARE(imprimante.docName(), QStringLiteral("PELAVORINE 5.11 - essai.PL2"));
            QCOMPARE(QFileInfo(c.fichier).size() > 0, c.imprime);
            QCOMPARE(b.hote.Textes(HoteScripte::Genre::Erreur).isEmpty(), c.imprime);
        }
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets in these tests need.
QTEST_MAIN(FenetreFeuilleTest)
#include "FenetreFeuilleTest.moc"
