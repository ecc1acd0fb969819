/*
 * Drives the calculation sheet's assistant window and the editor's definition popup through real
 * widget events in a shown window. The tests check the line the assistant builds and what reaches
 * the sheet. Each test builds a Banc, which owns a scripted host, a work on that host and that
 * work's calculation window. The assistant is reached through the window's "assistant" action and
 * found as its child. A line is built by double clicks in its lists and by keypad clicks, then
 * sent into the editor at the caret. Other tests check where the window lies on its screen, an
 * assistant built on a missing description file, and the Ctrl+F1 popup.
 */
#include "gui/calc/EditeurFeuille.h"
#include "gui/calc/FenetreFeuille.h"
#include "gui/calc/PopupDefinition.h"
#include "gui/calc/TFicheAssistant.h"

#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

using namespace pelavorine;

namespace {

// A work with its calculation window shown and active.
struct Banc {
    // Members are built in declaration order, so the host exists before the work that takes it,
    // and the work exists before the window that takes it.
    HoteScripte hote;
    Travail travail{hote};
    FenetreFeuille fenetre{travail};

    // Showing and activating the window lets the visibility, focus and keyboard checks of the
    // tests hold.
    Banc() {
        fenetre.resize(700, 300);
        fenetre.show();
        fenetre.activateWindow();
    }
    // The window is found as a child of the sheet window; findChild gives null if the action
    // opened none. A second call returns the same window, as the first test checks.
    TFicheAssistant* OuvrirAssistant() {
        fenetre.Action(QStringLiteral("assistant"))->trigger();
        return fenetre.findChild<TFicheAssistant*>();
    }
    // The caret on that line at that column.
    void Placer(const QString& texte, int colonne) {
        // The position given to setPosition counts from the start of the whole text. With "A=1\n"
        // and 4, the caret lands at the start of the empty second line.
        fenetre.Editeur()->setPlainText(texte);
        QTextCursor c = fenetre.Editeur()->textCursor();
        c.setPosition(colonne);
        fenetre.Editeur()->setTextCursor(c);
        // Focus on the editor lets key clicks and editor actions act on this caret.
        fenetre.Editeur()->setFocus();
    }
};

// The list is scrolled first so that the item's rectangle lies in the viewport. A single click
// selects the item before the double click. If no item matches exactly, the test fails and the
// failure names the text.
void DoubleCliquer(QListWidget* liste, const QString& texte) {
    const QList<QListWidgetItem*> items = liste->findItems(texte, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(texte));
    liste->scrollToItem(items.front());
    const QPoint centre = liste->visualItemRect(items.front()).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

class AssistantTest : public QObject {
    Q_OBJECT

private slots:
    // Builds the line X=SIN(T)*2 from list double clicks, typed text and keypad clicks. It then
    // sends the line to the sheet and sends a second line whose target variable does not yet
    // exist.
    void buildsALineAndSendsItIntoTheSheet() {
        Banc b;
        // X is created before the assistant opens, so its variable list already holds X.
        b.travail.Variables().CreerVariable(QStringLiteral("X"), 1, genre::Calculee);
        TFicheAssistant* fiche = b.OuvrirAssistant();
        QVERIFY(fiche);
        QVERIFY(fiche->isVisible());
        QCOMPARE(fiche->windowTitle(), QStringLiteral("Assistant de la feuille de calcul."));
        QCOMPARE(b.OuvrirAssistant(), fiche); // one window per sheet
        // TBASE heads the variable list; X is found further down by its exact text.
        QCOMPARE(fiche->Variables()->item(0)->text(), QStringLiteral("TBASE"));
        QVERIFY(fiche->Description()->isVisibleTo(fiche));

        DoubleCliquer(fiche->Variables(), QStringLiteral("X"));
        QCOMPARE(fiche->Resultat()->text(), QStringLiteral("X="));
        DoubleCliquer(fiche->ListeOnglet(0), QStringLiteral("SIN( )"));
        QCOMPARE(fiche->Resultat()->text(), QStringLiteral("X=SIN( )"));
        // The template's blank is left selected, so typing "T" replaces it and gives "X=SIN(T)".
        QCOMPARE(fiche->Resultat()->selectedText(), QStringLiteral(" "));
        QVERIFY(fiche->Description()->toPlainText().startsWith(QStringLiteral("SIN(")));
        QTest::keyClicks(fiche->Resultat(), QStringLiteral("T"));
        QCOMPARE(fiche->Resultat()->text(), QStringLiteral("X=SIN(T)"));
        // A key of the keypad after the user moved the caret in the line.
        fiche->Resultat()->setCursorPosition(8);
        fiche->Bouton(QStringLiteral("X"))->click();
        fiche->Bouton(QStringLiteral("2"))->click();
        QCOMPARE(fiche->Resultat()->text(), QStringLiteral("X=SIN(T)*2"));
        fiche->Bouton(QStringLiteral("C"))->click();
        QCOMPARE(fiche->Resultat()->text(), QStringLiteral("X=SIN(T)*"));
        fiche->Bouton(QStringLiteral("2"))->click();

        // A template of another tab shows that tab's description.
        fiche->Fonctions()->setCurrentIndex(2);
        // Item 11 of tab 2 is picked by a single click, so selecting the item is enough to change
        // the description.
        QListWidget* tableaux = fiche->ListeOnglet(2);
        QTest::mouseClick(tableaux->viewport(), Qt::LeftButton, {},
                          tableaux->visualItemRect(tableaux->item(11)).center());
        QVERIFY(fiche->Description()->toPlainText().startsWith(QStringLiteral("LISSAGE(")));

        // The caret sits at the start of the empty second block, and the line is written into
        // block 1. The document becomes modified, the caret ends at 10 (the length of
        // "X=SIN(T)*2"), and the assistant's line is emptied.
        b.Placer(QStringLiteral("A=1\n"), 4);
        fiche->Bouton(QStringLiteral("Envoyer"))->click();
        QCOMPARE(b.fenetre.Editeur()->document()->findBlockByNumber(1).text(),
                 QStringLiteral("X=SIN(T)*2"));
        QVERIFY(b.fenetre.Editeur()->document()->isModified());
        QCOMPARE(b.fenetre.Editeur()->textCursor().positionInBlock(), 10);
        QCOMPARE(fiche->Resultat()->text(), QString());

        // A new target becomes a calculated scalar, listed at once.
        fiche->Resultat()->setFocus();
        QTest::keyClicks(fiche->Resultat(), QStringLiteral("Y=2*X"));
        fiche->Bouton(QStringLiteral("Envoyer"))->click();
        // Y had no slot before this send. It now has a positive index, the Calculee genre, and an
        // entry in the assistant's list without reopening it.
        const int y = b.travail.Variables().IndexVariable(QStringLiteral("Y"));
        QVERIFY(y > 0);
        QCOMPARE(b.travail.Variables().Variable(y)->Genre, genre::Calculee);
        QVERIFY(!fiche->Variables()->findItems(QStringLiteral("Y"), Qt::MatchExactly).isEmpty());

        // The guard turns null once the closed window is deleted. The deletion can come on a later
        // event turn, so QTRY_VERIFY polls for it.
        QPointer<TFicheAssistant> garde(fiche);
        fiche->close();
        QTRY_VERIFY(garde.isNull());
    }

    // However short the screen, the window and its buttons lie on it.
    void theWindowFitsTheScreenItOpensOn() {
        Banc b;
        TFicheAssistant* fiche = b.OuvrirAssistant();
        QVERIFY(fiche);
        const QRect zone = fiche->screen()->availableGeometry();
        // On failure, the message gives the frame's position and size against the size of the
        // available area.
        QVERIFY2(zone.contains(fiche->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                .arg(fiche->frameGeometry().x())
                                .arg(fiche->frameGeometry().y())
                                .arg(fiche->frameGeometry().width())
                                .arg(fiche->frameGeometry().height())
                                .arg(zone.width())
                                .arg(zone.height())));
        // Each button's rectangle is taken in global coordinates, so every button of the window
        // must also lie in the screen's available area.
        for (QPushButton* bouton : fiche->findChildren<QPushButton*>())
            QVERIFY2(zone.contains(QRect(bouton->mapToGlobal(QPoint(0, 0)), bouton->size())),
                     qPrintable(bouton->text()));
    }

    // The assistant is built directly on a description path that does not exist. The description
    // box stays hidden and gives empty text, yet adding a function still inserts its template: the
    // first item of tab 0 gives "ABS( )".
    void missingDescriptionFileHidesTheBox() {
        Banc b;
        TFicheAssistant fiche(b.travail, b.fenetre.Editeur(),
                              QStringLiteral("/nonexistent/MATH.DTX"));
        fiche.show();
        QVERIFY(!fiche.Description()->isVisible());
        fiche.ListeOnglet(0)->setCurrentRow(0);
        fiche.SelectFonction(fiche.ListeOnglet(0)->item(0));
        QVERIFY(fiche.Description()->toPlainText().isEmpty());
        fiche.AjouterFonction(fiche.ListeOnglet(0)->item(0));
        QCOMPARE(fiche.Resultat()->text(), QStringLiteral("ABS( )"));
    }

    void ctrlF1ShowsTheDefinitionOfTheWordAtTheCaret() {
        Banc b;
        // Waiting for the active window makes sure the Ctrl+F1 key click reaches the editor.
        QVERIFY(QTest::qWaitForWindowActive(&b.fenetre));
        // Caret 5 lies inside the lower-case word "lissage", and the popup text still starts with
        // LISSAGE. The editor keeps the focus while the popup shows.
        b.Placer(QStringLiteral("Y=lissage(U,5)"), 5);
        QTest::keyClick(b.fenetre.Editeur(), Qt::Key_F1, Qt::ControlModifier);
        QPointer<PopupDefinition> popup = b.fenetre.Editeur()->findChild<PopupDefinition*>();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QVERIFY(popup->Texte()->toPlainText().startsWith(QStringLiteral("LISSAGE")));
        QVERIFY(b.fenetre.Editeur()->hasFocus());

        // Escape in the editor closes it; so does a run.
        QTest::keyClick(b.fenetre.Editeur(), Qt::Key_Escape);
        QTRY_VERIFY(popup.isNull());
        b.fenetre.Action(QStringLiteral("aideFonction"))->trigger();
        popup = b.fenetre.Editeur()->findChild<PopupDefinition*>();
        QVERIFY(popup);
        b.fenetre.Executer();
        QTRY_VERIFY(popup.isNull());

        // A word without a description shows nothing.
        b.Placer(QStringLiteral("Y=U*2"), 3);
        b.fenetre.Action(QStringLiteral("aideFonction"))->trigger();
        QVERIFY(!b.fenetre.Editeur()->findChild<PopupDefinition*>());
    }
};

QTEST_MAIN(AssistantTest)
#include "AssistantTest.moc"
