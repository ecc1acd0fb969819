/*
 * Drives the variables-table dialog through Qt Test against a work that the Banc fixture fills
 * with a scalar, two tables and the built-in variables. Banc's helpers read the model's display
 * text, select rows by slot and send keys to the grid. The tests cover the genre filters, the
 * switch between the list and the values view, number formatting, deletion, PDF printing, and
 * opening the dialog from the calculation sheet, the desk command and the help key. HoteScripte
 * both records the questions and errors the dialog raises and supplies the queued answers in
 * reponses.
 */
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "core/store/Demandes.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/calc/EditeurFeuille.h"
#include "gui/calc/FenetreFeuille.h"
#include "gui/tableur/ModeleTableVariables.h"
#include "gui/tableur/TFicheTableVariables.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using namespace pelavorine;

namespace {

// A work with a scalar K, an acquired table U of 5 points in volts and the channel EA0 holding
// 2 points, its variables table shown.
struct Banc {
    // Declared before travail, because members are built in declaration order and travail is
    // constructed from a reference to hote.
    HoteScripte hote;
    Travail travail{hote};
    // A reference into travail's own variables, so it must follow travail; every change made
    // through it is what the dialog lists.
    TableVariables& table = travail.Variables();
    // Held by pointer so a test can replace the dialog with a fresh one or destroy it to check
    // what closing leaves behind.
    std::unique_ptr<TFicheTableVariables> fiche;

    Banc() {
        const int k = table.CreerVariable(QStringLiteral("K"), 1, 0x0802);
        // The scalar's value goes at point 0, while the tables below are written from point 1.
        table.Variable(k)->EcrirePoint(0, 2.5);
        const int u = table.CreerVariable(QStringLiteral("U"), 5, genre::Acquise);
        // U holds 0.001 to 0.005, that is 1 mV to 5 mV, which the minimum and maximum fields show
        // once U is examined.
        for (int i = 1; i <= 5; ++i)
            table.Variable(u)->EcrirePoint(i, 0.001 * i);
        table.Variable(u)->Unite = QStringLiteral("V");
        table.Variable(u)->CalculerStatistiques();
        // EA0 is looked up rather than created, since the work already has this slot; a capacity
        // of 2 makes its value cell read "Table[2]".
        TypeId& ea0 = *table.Variable(Slot("EA0"));
        ea0.FixerCapacite(2);
        ea0.EcrirePoint(1, 1);
        ea0.EcrirePoint(2, 2);
        // Built after every variable exists so its model lists them all, then shown and awaited so
        // mouse moves and key clicks reach a mapped window.
        fiche = std::make_unique<TFicheTableVariables>(travail);
        fiche->show();
        QVERIFY(QTest::qWaitForWindowExposed(fiche.get()));
    }

    // Returns 0 for a name that is no longer in the table, which the deletion test relies on.
    int Slot(const char* nom) const { return table.IndexVariable(QLatin1String(nom)); }
    ModeleTableVariables& Modele() { return fiche->Modele(); }
    // Reads the display text through the model, the same text the grid draws.
    QString Cellule(int ligne, int colonne) {
        return Modele().index(ligne, colonne).data().toString();
    }
    // The names listed, in order.
    QStringList Noms() {
        QStringList noms;
        for (int r = 0; r < Modele().rowCount(); ++r)
            noms << Cellule(r, 0);
        return noms;
    }
    // Fails the test if the variable is filtered out (row -1), then makes its row current and
    // checks that the dialog tracks that row as the examined slot.
    void Choisir(const char* nom) {
        const int ligne = Modele().LigneDeSlot(Slot(nom));
        QVERIFY2(ligne >= 0, nom);
        fiche->Grille()->setCurrentIndex(Modele().index(ligne, 0));
        QCOMPARE(fiche->SlotExamine(), Slot(nom));
    }
    // Keys are sent to the grid, the widget that Choisir moves the current row in.
    void Touche(Qt::Key touche) { QTest::keyClick(fiche->Grille(), touche); }
};

// The pages of a PDF file.
int PagesPdf(const QString& fichier) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString texte = QString::fromLatin1(f.readAll());
    return static_cast<int>(texte.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

// Each private slot is run by Qt Test as a separate test, each building its own fixture.
class TableVariablesTest : public QObject {
    Q_OBJECT
private slots:
    void listsEveryVariableWithItsGenre();
    void filtersChangeTheRows();
    void examinerTogglesTheViews();
    void keysAndDoubleClick();
    void digitsAndNotationActAtOnce();
    void deletingATableAndAChannel();
    void printsTheViewShown();
    void calculationWindowExamines();
    void deskCommandOpensAndRedraws();
    void helpPage();
};

void TableVariablesTest::listsEveryVariableWithItsGenre() {
    Banc b;
    QCOMPARE(b.fiche->windowTitle(), QStringLiteral("Table des variables"));
    QCOMPARE(b.fiche->Titre()->text(), QStringLiteral("Liste des variables disponibles"));
    // The built-in variables and EA0 come first, then K and U in the order Banc created them.
    QCOMPARE(b.Noms(), (QStringList{"PI", "TBASE", "NBPOINT", "T", "EA0", "K", "U"}));
    QStringList entetes;
    for (int c = 0; c < 4; ++c)
        entetes << b.Modele().headerData(c, Qt::Horizontal).toString();
    QCOMPARE(entetes, (QStringList{"NOM", "TAILLE", "GENRE", "VALEUR"}));
    const int ea0 = b.Modele().LigneDeSlot(b.Slot("EA0"));
    QCOMPARE(b.Cellule(ea0, 2), QStringLiteral("Entrée"));
    QCOMPARE(b.Cellule(ea0, 3), QStringLiteral("Table[2]"));
    QCOMPARE(b.Cellule(b.Modele().LigneDeSlot(b.Slot("TBASE")), 3), QStringLiteral("200 µs"));
    // The name column twice as wide as the size column.
    const QHeaderView* h = b.fiche->Grille()->horizontalHeader();
    // Allows one pixel of rounding between the two widths.
    QVERIFY(std::abs(h->sectionSize(0) - 2 * h->sectionSize(1)) <= 1);
}

void TableVariablesTest::filtersChangeTheRows() {
    Banc b;
    // " Tableau" unchecked: only scalars, and " Acquise" and " Sortie" follow it.
    b.fiche->CaseTableau()->click();
    // Unchecking " Tableau" also unchecks these two boxes, which removes T, EA0 and U from the
    // list.
    QVERIFY(!b.fiche->CaseAcquise()->isChecked());
    QVERIFY(!b.fiche->CaseSortie()->isChecked());
    QVERIFY(b.fiche->CaseCalculee()->isChecked());
    QCOMPARE(b.Noms(), (QStringList{"PI", "TBASE", "NBPOINT", "K"}));
    // Nothing left: one empty row, nothing to examine or delete.
    b.fiche->CaseScalaire()->click();
    // An empty filter result still yields a single blank row, and the examined slot drops to 0.
    QCOMPARE(b.Noms(), QStringList{QString()});
    QCOMPARE(b.fiche->SlotExamine(), 0);
    QVERIFY(!b.fiche->BoutonExaminer()->isEnabled());
    QVERIFY(!b.fiche->BoutonSupprimer()->isEnabled());
    // " Tableau" back brings its two boxes back; " Calculée" alone hides T.
    b.fiche->CaseTableau()->click();
    QVERIFY(b.fiche->CaseAcquise()->isChecked() && b.fiche->CaseSortie()->isChecked());
    b.fiche->CaseCalculee()->click();
    QCOMPARE(b.Noms(), (QStringList{"EA0", "U"}));
    // With " Acquise" unchecked, EA0 goes as well as U, although its genre reads "Entrée".
    b.fiche->CaseAcquise()->click();
    QCOMPARE(b.Noms(), QStringList{QString()});
}

void TableVariablesTest::examinerTogglesTheViews() {
    Banc b;
    b.Choisir("K");
    // K can be deleted but not examined; T, just below, is the opposite.
    QVERIFY2(!b.fiche->BoutonExaminer()->isEnabled(), "a scalar has no points to show");
    QVERIFY(b.fiche->BoutonSupprimer()->isEnabled());
    b.Choisir("T");
    QVERIFY(b.fiche->BoutonExaminer()->isEnabled());
    QVERIFY2(!b.fiche->BoutonSupprimer()->isEnabled(), "the time base is not deleted");
    b.Choisir("U");
    // Switches to the values view: the button is relabelled and deletion is disabled while points
    // are shown.
    b.fiche->BoutonExaminer()->click();
    QVERIFY(b.fiche->VueValeurs());
    QCOMPARE(b.fiche->BoutonExaminer()->text(), QStringLiteral("Variables"));
    QVERIFY(!b.fiche->BoutonSupprimer()->isEnabled());
    QVERIFY(b.fiche->PanneauSelection()->isHidden());
    QVERIFY(b.fiche->PanneauValeurs()->isVisible());
    QCOMPARE(b.fiche->Titre()->text(), QStringLiteral("Valeur de la variable U (V)    [5 points]"));
    QCOMPARE(b.fiche->ChampMinimum()->text(), QStringLiteral("1.00 mV"));
    QCOMPARE(b.fiche->ChampMaximum()->text(), QStringLiteral("5.00 mV"));
    // Five points on three rows, the last pair empty.
    QCOMPARE(b.Modele().rowCount(), 3);
    QCOMPARE(b.Cellule(0, 0), QStringLiteral(" n° 1"));
    QCOMPARE(b.Cellule(0, 3), QStringLiteral("2.00 mV"));
    QCOMPARE(b.Cellule(2, 1), QStringLiteral("5.00 mV"));
    QCOMPARE(b.Cellule(2, 2), QString());
    // Point numbers on light grey.
    QCOMPARE(b.Modele().index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
             QColor(0xF0, 0xF0, 0xF0));
    // The unrounded value of the cell under the mouse; nothing over a number or the empty pair.
    QTableView* g = b.fiche->Grille();
    QTest::mouseMove(g->viewport(), g->visualRect(b.Modele().index(1, 3)).center());
    // Cell (1,3) is point 4, shown here unrounded in the base unit as 0.004 V.
    QCOMPARE(b.fiche->ChampValeur()->text(), QStringLiteral(" 0.004 V"));
    QTest::mouseMove(g->viewport(), g->visualRect(b.Modele().index(1, 2)).center());
    QCOMPARE(b.fiche->ChampValeur()->text(), QString());
    // Called directly, because cell (2,3) would be point 6, which does not exist.
    b.fiche->MontrerValeur(b.Modele().index(2, 3));
    QCOMPARE(b.fiche->ChampValeur()->text(), QString());
    // "Variables" goes back to the list, on the same variable.
    b.fiche->BoutonExaminer()->click();
    QVERIFY(!b.fiche->VueValeurs());
    QCOMPARE(b.fiche->BoutonExaminer()->text(), QStringLiteral("Examiner"));
    QVERIFY(b.fiche->PanneauSelection()->isVisible());
    QVERIFY(b.fiche->PanneauValeurs()->isHidden());
    QCOMPARE(b.fiche->SlotExamine(), b.Slot("U"));
    // Only a table can be examined from outside.
    QVERIFY(!b.fiche->Examiner(b.Slot("K")));
    QVERIFY(!b.fiche->VueValeurs());
}

void TableVariablesTest::keysAndDoubleClick() {
    Banc b;
    b.Choisir("K");
    // Return does nothing on a scalar, but opens the values view on a table.
    b.Touche(Qt::Key_Return);
    QVERIFY(!b.fiche->VueValeurs());
    b.Choisir("U");
    b.Touche(Qt::Key_Return);
    QVERIFY(b.fiche->VueValeurs());
    b.Touche(Qt::Key_Escape);
    // The first Escape only goes back to the list; the window stays open.
    QVERIFY(!b.fiche->VueValeurs());
    QVERIFY(b.fiche->isVisible());
    // A double click examines a table.
    QTableView* g = b.fiche->Grille();
    const QRect cellule = g->visualRect(g->currentIndex());
    // A single click comes first, then the double click on the same cell.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellule.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellule.center());
    QVERIFY(b.fiche->VueValeurs());
    b.Touche(Qt::Key_Escape);
    // Escape from the list closes the window.
    b.Touche(Qt::Key_Escape);
    QVERIFY(!b.fiche->isVisible());
    // The second Escape closes the dialog as rejected.
    QCOMPARE(b.fiche->result(), int(QDialog::Rejected));
}

void TableVariablesTest::digitsAndNotationActAtOnce() {
    Banc b;
    // Set before the dialog is rebuilt so the new one starts in engineering notation; resetting
    // fiche here destroys the first dialog.
    b.travail.nombres.ingenieur = true;
    b.fiche = std::make_unique<TFicheTableVariables>(b.travail);
    QCOMPARE(b.fiche->Chiffres()->value(), b.travail.nombres.chiffres);
    const int pi = b.Modele().LigneDeSlot(b.Slot("PI"));
    b.fiche->Chiffres()->setValue(6);
    // A precision of 6 takes effect at once: PI reads 3.14159.
    QCOMPARE(b.Cellule(pi, 3), QStringLiteral("3.14159"));
    QVERIFY(b.fiche->Ingenieur()->isChecked());
    b.fiche->Examiner(b.Slot("U"));
    // With 6 digits in engineering notation, point 1 of U (0.001) shows as 1.00000 mV.
    QCOMPARE(b.Cellule(0, 1), QStringLiteral("1.00000 mV"));
    b.fiche->Ingenieur()->click();
    // The checkbox writes straight into the program's setting while the window is open.
    QVERIFY(!b.travail.nombres.ingenieur);
    QVERIFY2(!b.Cellule(0, 1).contains(QStringLiteral("mV")), qPrintable(b.Cellule(0, 1)));
    // The program's notation as it was once the window is gone.
    b.fiche.reset();
    QVERIFY(b.travail.nombres.ingenieur);
}

void TableVariablesTest::deletingATableAndAChannel() {
    Banc b;
    // Pending requests are taken first, so the later check sees only what the deletion raised.
    b.travail.PrendreDemandes();
    b.Choisir("U");
    QVERIFY(b.fiche->BoutonSupprimer()->isEnabled());
    // The queued answer replies to the confirmation question that the click asks.
    b.hote.reponses = {true};
    b.fiche->BoutonSupprimer()->click();
    QCOMPARE(b.hote.Textes(HoteScripte::Genre::Question),
             QStringList{QStringLiteral("Supprimer la variable U")});
    QCOMPARE(b.Slot("U"), 0);
    QCOMPARE(b.Noms(), (QStringList{"PI", "TBASE", "NBPOINT", "T", "EA0", "K"}));
    // The spreadsheet is rebuilt and every window redrawn at the desk's next idle pass.
    QCOMPARE(b.travail.Demandes() & (demande::Tableur | demande::Redessiner),
             demande::Tableur | demande::Redessiner);
    // A channel keeps its slot: cleared, it has no points to list.
    const int ea0 = b.Slot("EA0");
    b.Choisir("EA0");
    b.hote.reponses = {true};
    b.fiche->BoutonSupprimer()->click();
    // Unlike U, the channel keeps its slot index and only loses its points.
    QCOMPARE(b.Slot("EA0"), ea0);
    QCOMPARE(b.table.Variable(ea0)->NbPoints, 0);
    QVERIFY(!b.Noms().contains(QStringLiteral("EA0")));
    // Answered no: nothing goes.
    b.Choisir("K");
    // A "no" answer leaves K in the table.
    b.hote.reponses = {false};
    b.fiche->BoutonSupprimer()->click();
    QVERIFY(b.Slot("K") != 0);
}

void TableVariablesTest::printsTheViewShown() {
    Banc b;
    QTemporaryDir dossier;
    // 2000 points: a thousand rows in the values view, several pages.
    const int x = b.table.CreerVariable(QStringLiteral("X"), 2000, genre::Acquise);
    for (int i = 1; i <= 2000; ++i)
        b.table.Variable(x)->EcrirePoint(i, i);
    // The model was filled before X existed, so it is refreshed before X can be examined.
    b.fiche->Modele().Actualiser();
    QVERIFY(b.fiche->Examiner(x));
    const auto imprimante = [&](const QString& nom) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(dossier.filePath(nom));
        return p;
    };
    auto toutes = imprimante(QStringLiteral("toutes.pdf"));
    const int pages = b.fiche->Pages(*toutes);
    // Loose bounds, as the number of rows per page depends on the page metrics of the
    // high-resolution printer.
    QVERIFY2(pages > 5 && pages < 60, qPrintable(QString::number(pages)));
    QVERIFY(b.fiche->Imprimer(*toutes, 1, pages, 1));
    QCOMPARE(toutes->docName(), QStringLiteral("Impression de la variable X"));
    QCOMPARE(PagesPdf(dossier.filePath(QStringLiteral("toutes.pdf"))), pages);
    // Pages 2 and 3, twice.
    auto partie = imprimante(QStringLiteral("partie.pdf"));
    // Pages 2 to 3 with a last argument of 2 give 2 × 2 = 4 pages in the file.
    QVERIFY(b.fiche->Imprimer(*partie, 2, 3, 2));
    QCOMPARE(PagesPdf(dossier.filePath(QStringLiteral("partie.pdf"))), 4);
    // The list: one page, titled as the window.
    b.fiche->BasculerVue();
    auto liste = imprimante(QStringLiteral("liste.pdf"));
    QCOMPARE(b.fiche->Pages(*liste), 1);
    QVERIFY(b.fiche->Imprimer(*liste, 1, 1, 1));
    QCOMPARE(liste->docName(), QStringLiteral("Table des variables"));
    QCOMPARE(PagesPdf(dossier.filePath(QStringLiteral("liste.pdf"))), 1);
    // None of the three prints above raised an error message.
    QVERIFY(b.hote.Textes(HoteScripte::Genre::Erreur).isEmpty());
    // A printer that cannot start: the message, nothing printed.
    auto absente = imprimante(QStringLiteral("absent/liste.pdf"));
    // The output sits in a missing folder, so the printer cannot start and Imprimer returns false
    // after reporting the error.
    QVERIFY(!b.fiche->Imprimer(*absente, 1, 1, 1));
    QCOMPARE(b.hote.Textes(HoteScripte::Genre::Erreur),
             QStringList{QStringLiteral("Imprimante non disponible ou en erreur")});
}

void TableVariablesTest::calculationWindowExamines() {
    HoteScripte hote;
    Travail travail{hote};
    travail.Variables().CreerVariable(QStringLiteral("Y"), 4, genre::Calculee);
    FenetreFeuille feuille(travail);
    feuille.show();
    // Y already exists; Z on the second line names no variable in the table.
    feuille.Editeur()->setPlainText(QStringLiteral("Y=2*T\nZ=3"));
    // The caret on the first line: the points of Y.
    QTextCursor curseur = feuille.Editeur()->textCursor();
    curseur.movePosition(QTextCursor::Start);
    feuille.Editeur()->setTextCursor(curseur);
    QAction* examiner = feuille.Action(QStringLiteral("examiner"));
    QVERIFY(examiner->isEnabled());
    examiner->trigger();
    // The dialog is a child of the sheet; the QPointer turns null once it is destroyed.
    QPointer<TFicheTableVariables> fiche = feuille.findChild<TFicheTableVariables*>();
    QVERIFY(fiche);
    QVERIFY(fiche->isVisible());
    QVERIFY(fiche->VueValeurs());
    QCOMPARE(fiche->SlotExamine(), travail.Variables().IndexVariable(QStringLiteral("Y")));
    // Closed, it is freed and every window is redrawn.
    travail.PrendreDemandes();
    fiche->close();
    // QTRY_VERIFY keeps processing events until the dialog is gone, since it need not be destroyed
    // at the moment of close.
    QTRY_VERIFY(!fiche);
    QCOMPARE(travail.Demandes() & demande::Redessiner, demande::Redessiner);
    // A line that names no variable opens the list.
    curseur.movePosition(QTextCursor::End);
    feuille.Editeur()->setTextCursor(curseur);
    examiner->trigger();
    fiche = feuille.findChild<TFicheTableVariables*>();
    QVERIFY(fiche);
    QVERIFY(!fiche->VueValeurs());
    fiche->close();
    QTRY_VERIFY(!fiche);
}

void TableVariablesTest::deskCommandOpensAndRedraws() {
    BureauDeTest b;
    b.MontrerBureau();
    // A backup copy left over by an edit that never ended.
    b.travail.Variables().CreerVariable(QStringLiteral("K_K_K_K_K_"), 10,
                                        genre::Acquise | genre::CopieProvisoire);
    b.fenetre->Executer(Commande::TableVariables);
    QPointer<TFicheTableVariables> fiche = b.fenetre->findChild<TFicheTableVariables*>();
    QVERIFY(fiche);
    QVERIFY(fiche->isVisible());
    // Opened from the desk, the dialog blocks the whole application.
    QCOMPARE(fiche->windowModality(), Qt::ApplicationModal);
    QCOMPARE(b.Slot("K_K_K_K_K_"), 0);
    b.Traiter();
    // "&Terminer": every window is redrawn, the table freed.
    fiche->findChild<QPushButton*>(QStringLiteral("BoutonTerminer"))->click();
    QCOMPARE(b.travail.Demandes() & demande::Redessiner, demande::Redessiner);
    QTRY_VERIFY(!fiche);
    b.Traiter();
}

void TableVariablesTest::helpPage() {
    PagesAide pages;
    // An empty folder selects the program's own help folder, so the path ends in the page checked
    // below.
    Aide::FixerDossier(QString()); // the program's own help folder
    Banc b;
    const QString page = Aide::Chemin(QString::fromLatin1(TFicheTableVariables::PageAide));
    QVERIFY(page.endsWith(QStringLiteral("Divers/TableDesVariables.htm")));
    b.Touche(Qt::Key_F1);
    b.fiche->findChild<QPushButton*>(QStringLiteral("BoutonAide"))->click();
    // F1 and the help button each open the same page once.
    QCOMPARE(pages.urls, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}));
}

// QTEST_MAIN supplies main and the application object; the .moc include is needed because the
// Q_OBJECT test class is declared in this .cpp.
QTEST_MAIN(TableVariablesTest)
#include "TableVariablesTest.moc"
