/*
 * Tests the pointer tool, which captures points by clicking in a curve window. A static
 * interception callback acts on the pointer dialog in place of a user. The test then checks the
 * tool's state, the variables created, the points added by clicks through the window's projection,
 * undo and framed deletion, and keyboard capture. It also checks that the capturing window comes
 * back to the front and that help pages open. The Bureau fixture shows the desk, keeps the latest
 * info-line text and clears the interception when it goes away.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "ChoixFenetreAuto.h"
#include "PagesAide.h"
#include "core/store/Genres.h"
#include "gui/app/Aide.h"
#include "gui/windows/DialoguePointeur.h"
#include "gui/windows/OutilPointeur.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace pelavorine;
using C = Commande;

namespace {

struct Bureau : BureauDeTest {
    QString info;

    Bureau() {
        MontrerBureau();
        // Keeps only the latest info-line text and ignores its colour. Tests read it to check
        // coordinates and prompts.
        Outils().ligneInfo = [this](const QString& texte, const QColor&) { info = texte; };
    }
    // Clears the interception so that a callback holding references to a finished test's locals is
    // never called again.
    ~Bureau() { DialoguePointeur::FixerInterception(nullptr); }

    ReparteurOutils& Outils() { return fenetre->Outils(); }
    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    // Null when the tool registered under outil::Pointeur is not an OutilPointeur.
    OutilPointeur* Outil() { return dynamic_cast<OutilPointeur*>(Outils().Outil(outil::Pointeur)); }
    // Points 1..NbPoints of a variable.
    QList<double> Points(const char* nom) {
        // Point indices are 1-based, and an unknown variable gives an empty list.
        QList<double> p;
        if (const TypeId* v = Variable(nom))
            for (int i = 1; i <= v->NbPoints; ++i)
                p << v->LirePoint(i);
        return p;
    }
};

// A press and a release at the same widget coordinates, with no modifiers.
void Cliquer(QWidget* f, const QPoint& p, Qt::MouseButton bouton = Qt::LeftButton) {
    QTest::mousePress(f, bouton, {}, p);
    QTest::mouseRelease(f, bouton, {}, p);
}

} // namespace

class PointeurTest : public QObject {
    Q_OBJECT
private slots:
    void theDialogValidatesAndStartsTheCapture();
    void clicksAddPointsUndoAndFramedDeletion();
    void itsWindowComesBackToTheFront();
    void helpPage();
};

void PointeurTest::theDialogValidatesAndStartsTheCapture() {
    Bureau b;
    BoitesAuto boites;
    QVERIFY(b.Outil());
    QString legende, abscisseProposee;
    bool trierActif = true;
    bool boutonEnfonce = false;
    QVERIFY(b.fenetre->Icone(C::Pointeur));
    // Checks the defaults first: ordinate Y, abscissa X, one window listed, and sorting disabled.
    DialoguePointeur::FixerInterception([&](DialoguePointeur& d) {
        legende = d.windowTitle();
        boutonEnfonce = b.fenetre->Icone(C::Pointeur)->isChecked();
        QCOMPARE(d.Ordonnee()->currentText(), QStringLiteral("Y"));
        QCOMPARE(d.Abscisse()->text(), QStringLiteral("X"));
        QCOMPARE(d.Fenetres()->count(), 1);
        QCOMPARE(d.Fenetres()->currentText(), QStringLiteral(" Fenêtre n° 1"));
        trierActif = d.BoutonTrier()->isEnabled();
        // An empty ordinate: the dialog stays.
        d.Ordonnee()->setEditText(QString());
        d.BoutonSaisir()->click();
        QVERIFY(!d.result());
        // Typed: a digit cannot start a name.
        QTest::keyClicks(d.Ordonnee()->lineEdit(), QStringLiteral("1Hauteur"));
        QCOMPARE(d.Ordonnee()->currentText(), QStringLiteral("Hauteur"));
        // The proposed abscissa is the ordinate's name followed by "_X", here "Hauteur_X".
        abscisseProposee = d.Abscisse()->text();
        d.BoutonSaisir()->click();
    });
    b.fenetre->Executer(C::Pointeur);
    QCOMPARE(legende, QStringLiteral(" Pointeur"));
    QVERIFY(boutonEnfonce);
    QVERIFY(!trierActif);
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Variable en ordonnée non définie.")});
    QCOMPARE(abscisseProposee, QStringLiteral("Hauteur_X"));
    QVERIFY(b.Outils().Actif(outil::Pointeur));
    QVERIFY(b.travail.pointeur.actif);
    // The variable is found under the upper-case name "HAUTEUR", marked as coming from the
    // pointer.
    QVERIFY(b.Variable("HAUTEUR"));
    QCOMPARE(b.Variable("HAUTEUR")->Origine, origine::Pointeur);
    QCOMPARE(b.Variable("HAUTEUR")->NomAbscisse, QStringLiteral("Hauteur_X"));
    // The window sets its own cursor only while the capture runs, and the flag is cleared after
    // Quitter.
    QVERIFY(b.Courbe()->testAttribute(Qt::WA_SetCursor));
    // Tool menus stay visible by default: the pointer's menu is the window's menu bar.
    QVERIFY(b.Courbe()->BarreOutils() && b.Courbe()->BarreOutils()->isVisible());

    // "Quitter" ends the capture.
    DialoguePointeur::FixerInterception([](DialoguePointeur& d) { d.BoutonQuitter()->click(); });
    b.fenetre->Executer(C::Pointeur);
    QVERIFY(!b.Outils().Actif(outil::Pointeur));
    QVERIFY(!b.travail.pointeur.actif);
    QVERIFY(!b.Courbe()->testAttribute(Qt::WA_SetCursor));
    QVERIFY(!b.Courbe()->BarreOutils() || !b.Courbe()->BarreOutils()->isVisible());
    QVERIFY(!b.fenetre->Icone(C::Pointeur)->isChecked());
}

// While the pointer captures, another window brought to the front gives way to the pointer's.
void PointeurTest::itsWindowComesBackToTheFront() {
    ChoixFenetreAuto choix;
    Bureau b;
    BoitesAuto boites;
    // Opens a second window so that another sub-window can be brought forward.
    b.fenetre->Executer(C::NouvelleFenetre);
    b.Traiter();
    QMdiSubWindow* s1 = b.fenetre->SousFenetre(1);
    QMdiSubWindow* s2 = b.fenetre->SousFenetre(2);
    QVERIFY(s1 && s2);
    s1->mdiArea()->setActiveSubWindow(s1);
    b.Traiter();
    DialoguePointeur::FixerInterception([](DialoguePointeur& d) { d.BoutonSaisir()->click(); });
    b.fenetre->Executer(C::Pointeur);
    QVERIFY(b.Outils().Actif(outil::Pointeur));
    // The capture is bound to window 1, the one active when it started.
    QCOMPARE(b.Outil()->Fenetre(), 1);
    s2->mdiArea()->setActiveSubWindow(s2);
    b.Traiter();
    // Activating window 2 during the capture is undone, and window 1 is active again.
    QCOMPARE(s1->mdiArea()->activeSubWindow(), s1);
    // Once the capture ends, any window may come forward.
    QTest::keyClick(b.Courbe(), Qt::Key_Escape);
    s2->mdiArea()->setActiveSubWindow(s2);
    b.Traiter();
    QCOMPARE(s2->mdiArea()->activeSubWindow(), s2);
}

void PointeurTest::clicksAddPointsUndoAndFramedDeletion() {
    Bureau b;
    BoitesAuto boites;
    DialoguePointeur::FixerInterception([](DialoguePointeur& d) { d.BoutonSaisir()->click(); });
    b.fenetre->Executer(C::Pointeur);
    QVERIFY(b.Outils().Actif(outil::Pointeur));
    TFenCourbe* f = b.Courbe();
    OutilPointeur& outil = *b.Outil();
    const QRect zone = f->ZoneTrace();
    // A quarter, the centre and three quarters across the plot area give three distinct points.
    const QPoint p1 = zone.topLeft() + QPoint(zone.width() / 4, zone.height() / 4);
    const QPoint p2 = zone.center();
    const QPoint p3 = zone.topLeft() + QPoint(zone.width() * 3 / 4, zone.height() * 3 / 4);
    // A copy of the mapping taken before any click. The expected world values come from it even if
    // the window rescales later.
    const Projection m = f->Monde();
    for (const QPoint& p : {p1, p2, p3})
        Cliquer(f, p);
    QCOMPARE(b.Points("Y"), (QList<double>{m.PWY(p1.y()), m.PWY(p2.y()), m.PWY(p3.y())}));
    QCOMPARE(b.Points("X"), (QList<double>{m.PWX(p1.x()), m.PWX(p2.x()), m.PWX(p3.x())}));
    // The graduation strip and the left margin take nothing.
    Cliquer(f, QPoint(zone.center().x(), m.H() - m.B() + 2));
    // Two pixels left of the left margin. The click adds no point.
    Cliquer(f, QPoint(m.L() - 2, zone.center().y()));
    QCOMPARE(b.Points("Y").size(), 3);
    // Moving shows the coordinates.
    QTest::mouseMove(f, p2);
    QVERIFY(b.info.startsWith(QStringLiteral("X=")));
    QVERIFY(b.info.contains(QStringLiteral("Y=")));
    b.Traiter();

    // The last point taken back.
    outil.Item(QStringLiteral("ItemSupprimerDernier"))->trigger();
    QCOMPARE(b.Points("X"), (QList<double>{m.PWX(p1.x()), m.PWX(p2.x())}));
    b.Traiter();

    // A framed set: the rectangle around the second point deletes it alone. The window may
    // have rescaled since: the point is where the current mapping puts it.
    const Projection& maintenant = f->Monde();
    // Converts p2's world values back to pixels with the current mapping, because the window may
    // have rescaled since m was copied.
    const QPoint q(maintenant.WPX(m.PWX(p2.x())), maintenant.WPY(m.PWY(p2.y())));
    QVERIFY(f->ZoneTrace().contains(q));
    outil.Item(QStringLiteral("ItemSupprimerPoints"))->trigger();
    QVERIFY(b.Outils().Actif(outil::EffacementPointeur));
    QCOMPARE(b.info, QStringLiteral(
                         "Maintenir le bouton gauche appuyé et encadrer les points à supprimer"));
    // A drag from 4 pixels above-left to 4 pixels below-right frames q alone. Once the
    // confirmation is answered, the tool goes back to plain pointer capture.
    QTest::mousePress(f, Qt::LeftButton, {}, q - QPoint(4, 4));
    QTest::mouseMove(f, q);
    QTest::mouseMove(f, q + QPoint(4, 4));
    QTest::mouseRelease(f, Qt::LeftButton, {}, q + QPoint(4, 4));
    QVERIFY(!b.Outils().Actif(outil::EffacementPointeur));
    QVERIFY(b.Outils().Actif(outil::Pointeur));
    QVERIFY(boites.textes.last().startsWith(QStringLiteral("Supprimer tous les points encadrés")));
    QCOMPARE(b.Points("Y"), (QList<double>{m.PWY(p1.y())}));
    QCOMPARE(b.Points("X"), (QList<double>{m.PWX(p1.x())}));
    b.Traiter();

    // Enter captures under the mouse; the arrows move the mouse by one pixel.
    const QPoint r = f->ZoneTrace().center() + QPoint(5, 7);
    // The mouse is placed at r. Left then Up move it by (-1, -1), so Return captures at r - (1,
    // 1).
    QCursor::setPos(f->mapToGlobal(r));
    QTest::keyClick(f, Qt::Key_Left);
    QTest::keyClick(f, Qt::Key_Up);
    QCOMPARE(f->mapFromGlobal(QCursor::pos()), r - QPoint(1, 1));
    QTest::keyClick(f, Qt::Key_Return);
    QCOMPARE(b.Points("Y").size(), 2);
    // The captured ordinate is the one for row r.y() - 1 under the current mapping.
    QCOMPARE(b.Points("Y").last(), f->Monde().PWY(r.y() - 1));

    // Escape ends the capture; the settings stay for the next time.
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(!b.Outils().Actif(outil::Pointeur));
    QVERIFY(!b.travail.pointeur.actif);
    // The ordinate name stays "Y" after Escape, ready for the next capture.
    QCOMPARE(b.travail.pointeur.nomOrdonnee, QStringLiteral("Y"));
}

void PointeurTest::helpPage() {
    PagesAide pages;
    Aide::FixerDossier(QString()); // the program's own help folder
    Bureau b;
    const QString page = Aide::Chemin(QString::fromLatin1(DialoguePointeur::PageAide));
    QVERIFY(page.endsWith(QStringLiteral("Outils/OutilPointeur.htm")));
    QVERIFY(QFileInfo::exists(page));
    // The dialog's help button opens the page once, and the tool's ItemAide opens it a second
    // time, hence two equal URLs.
    DialoguePointeur::FixerInterception([](DialoguePointeur& d) {
        d.findChild<QPushButton*>(QStringLiteral("BoutonAide"))->click();
    });
    b.fenetre->Executer(C::Pointeur);
    b.Outil()->Item(QStringLiteral("ItemAide"))->trigger();
    QCOMPARE(pages.urls, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}));
}

QTEST_MAIN(PointeurTest)
#include "PointeurTest.moc"
