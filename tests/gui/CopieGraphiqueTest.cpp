/*
 * Checks the graphic copy command. The dialog's choice of part is answered through an interception
 * hook instead of being shown, and the image the command leaves on the clipboard is measured.
 * Bureau opens window 1 with a sine and clears the clipboard. Its destructor removes the hook so
 * it does not outlive the test, and BoitesNon does the same for message boxes, which it answers
 * No. The desk and window parts are checked by pixel size. The selection part is checked by
 * dragging a rectangle with the mouse and checking the copied image.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "core/windows/OutilsActifs.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheCopieGraphique.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QtTest>

using namespace pelavorine;
using C = Commande;

namespace {

struct Bureau : BureauDeTest {
    Bureau() {
        MontrerBureau();
        travail.TableDesFenetres().Creer(1);
        fenetre->SynchroniserFenetres();
        Calculer({QStringLiteral("Y=SIN(2*PI*50*T)")}, {"Y"});
        QGuiApplication::clipboard()->clear();
    }
    ~Bureau() { TFicheCopieGraphique::FixerInterception(nullptr); }

    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    // Runs "Copie graphique" answering the dialog with that part, or cancelling.
    void Copier(std::optional<copie::Partie> partie) {
        // The hook returns whether a part was given. With nullopt it returns false, which cancels
        // the copy.
        TFicheCopieGraphique::FixerInterception([partie](TFicheCopieGraphique& d) {
            if (partie) d.Choix(*partie)->setChecked(true);
            return partie.has_value();
        });
        fenetre->Executer(C::CopieGraphique);
        QCoreApplication::processEvents();
    }
    void Glisser(QPoint a, QPoint b) {
        // The move through the midpoint gives the tool an intermediate position before the end
        // point.
        QTest::mousePress(Courbe(), Qt::LeftButton, {}, a);
        QTest::mouseMove(Courbe(), (a + b) / 2);
        QTest::mouseMove(Courbe(), b);
        QTest::mouseRelease(Courbe(), Qt::LeftButton, {}, b);
        QCoreApplication::processEvents();
    }
};

// Message boxes answered "Non", noting their texts.
struct BoitesNon {
    QStringList textes;
    BoitesNon() {
        // Each box's text is noted, and the No button is returned as its answer.
        BoitesMessages::FixerInterception([this](QMessageBox& boite, BoitesMessages::Genre) {
            textes << boite.text();
            return boite.button(QMessageBox::No);
        });
    }
    ~BoitesNon() { BoitesMessages::FixerInterception(nullptr); }
};

} // namespace

class CopieGraphiqueTest : public QObject {
    Q_OBJECT
private slots:
    void desktopAndActiveWindowGoToTheClipboard();
    void manualSelectionIsFramedAndConfirmed();
};

void CopieGraphiqueTest::desktopAndActiveWindowGoToTheClipboard() {
    Bureau b;
    b.Copier(std::nullopt);
    // The constructor cleared the clipboard, so a cancelled copy leaves it without an image.
    QVERIFY(QGuiApplication::clipboard()->image().isNull());

    b.Copier(copie::Partie::Bureau);
    // The clipboard image is in device pixels, so the window's size is scaled by its pixel ratio.
    QCOMPARE(QGuiApplication::clipboard()->image().size(),
             b.fenetre->size() * b.fenetre->devicePixelRatio());

    QMdiSubWindow* cadre = b.fenetre->findChild<QMdiSubWindow*>();
    QVERIFY(cadre);
    // The caption is read before the capture so it can be compared once the capture is done.
    const QString legende = cadre->windowTitle();
    b.Copier(copie::Partie::Fenetre);
    const QImage image = QGuiApplication::clipboard()->image();
    QCOMPARE(image.size(), cadre->size() * cadre->devicePixelRatio());
    // The caption comes back after the capture.
    QCOMPARE(cadre->windowTitle(), legende);
}

void CopieGraphiqueTest::manualSelectionIsFramedAndConfirmed() {
    Bureau b;
    QAction* bouton = b.fenetre->Icone(C::CopieGraphique);
    QVERIFY(bouton);
    // Choosing the selection part does not copy yet. It turns the copy tool on, checks its icon
    // and gives the curve window a cross cursor.
    b.Copier(copie::Partie::Selection);
    QVERIFY(b.fenetre->Outils().Actif(outil::CopieGraphique));
    QVERIFY(bouton->isChecked());
    QCOMPARE(b.Courbe()->cursor().shape(), Qt::CrossCursor);

    {
        BoitesNon non;
        // The drag goes up and to the left. The confirmation is answered No, so nothing is copied
        // and the tool is turned off with its icon unchecked.
        b.Glisser({140, 100}, {40, 40});
        QCOMPARE(non.textes, QStringList{QStringLiteral(
                                 "Copie dans le Presse-Papiers de la partie sélectionnée")});
    }
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
    QVERIFY(!b.fenetre->Outils().Actif(outil::CopieGraphique));
    QVERIFY(!bouton->isChecked());

    b.Copier(copie::Partie::Selection);
    {
        BoitesAuto oui;
        // Down to the window's last client row: the rectangle may take in the graduations.
        const int x = b.Courbe()->Monde().L() + 10;
        // The drag ends 50 pixels below the window. The copy runs from row 40 to the last row,
        // height minus 40 rows, and is 101 pixels wide because x and x + 100 are both included.
        b.Glisser({x, 40}, {x + 100, b.Courbe()->height() + 50});
    }
    const QImage image = QGuiApplication::clipboard()->image();
    QCOMPARE(image.size(), QSize(101, b.Courbe()->height() - 40));
    // All five pixels sit on the edges of the copy, and each must be black.
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 0), QPoint(0, image.height() - 1),
                           QPoint(50, image.height() - 1), QPoint(100, 30)})
        QCOMPARE(QColor(image.pixel(p)), QColor(Qt::black));
    QVERIFY(!b.fenetre->Outils().Actif(outil::CopieGraphique));
}

QTEST_MAIN(CopieGraphiqueTest)
#include "CopieGraphiqueTest.moc"
