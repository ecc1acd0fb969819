/*
 * Drives the step-by-step acquisition window from a desk built on the simulated interface. It
 * opens the window through the AcquerirSignaux action, as F10 does, then works it with keys,
 * buttons and spin boxes. Bureau takes every input out of use and out of window 1, so each test
 * picks which inputs go step-by-step and how they read. Tests check the points stored in the
 * input, the point counter, the marks drawn in window 1, and what the work keeps after Fin or a
 * second Escape closes the window.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"
#include "gui/acquisition/MarquesPasAPas.h"
#include "gui/acquisition/TFichePasAPas.h"
#include "gui/app/Aide.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/ui/HoteBureau.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

using namespace pelavorine;

namespace {

// A desk over a new work on the simulated interface (fast mode), window 1 open, every input
// inactive until a test puts some in step-by-step mode.
struct Bureau : BureauDeTest {
    Bureau() {
        MontrerSurSimulation();
        // 20 points, the "sur 20" of every point counter below.
        regles::AppliquerNbPoints(travail, 20);
        for (int n = 0; n <= travail.Interface().DerniereEntree(); ++n)
            if (TypeVoie* v = Entree(n)) {
                v->Etat = TypeVoie::Inactif;
                // Hidden from window 1; PasAPas shows the chosen input there again.
                v->AfficherDans(1, false);
            }
        // Waits until the work has no pending Demandes, so each test starts with none queued.
        QTRY_COMPARE(travail.Demandes(), 0);
    }

    TypeVoie* Entree(int n) { return regles::Entree(travail.Variables(), n); }
    void PasAPas(int n, std::uint8_t lecture) {
        Entree(n)->Etat = TypeVoie::PasAPas;
        Entree(n)->Lecture = lecture;
        // Shown in window 1, where the step-by-step window draws its marks.
        Entree(n)->AfficherDans(1, true);
    }
    // F10 on the desk; the step-by-step window it opened, if any.
    TFichePasAPas* F10() {
        QAction* action = fenetre->Action(Commande::AcquerirSignaux);
        // A missing or disabled action opens nothing, and returning null lets tests check that.
        if (!action || !action->isEnabled()) return nullptr;
        action->trigger();
        // Looked up among the main window's children; null if the action opened none there.
        return fenetre->findChild<TFichePasAPas*>();
    }
    std::vector<double> Points(int n) {
        std::vector<double> p;
        // Points are 1-based, up to NbPoints.
        for (int i = 1; i <= Entree(n)->NbPoints; ++i)
            p.push_back(Entree(n)->LirePoint(i));
        return p;
    }
};

} // namespace

class FichePasAPasTest : public QObject {
    Q_OBJECT
private slots:
    void f10OpensTheWindowAndFivePointsAreTyped() {
        BoitesAuto boites;
        Bureau b;
        b.PasAPas(1, TypeVoie::LectureClavier);
        TFichePasAPas* fiche = b.F10();
        QVERIFY(fiche);
        QVERIFY(fiche->isVisible());
        QCOMPARE(fiche->windowTitle(), QStringLiteral("Acquisition en PAS A PAS"));
        QVERIFY(boites.textes.isEmpty());
        // Against time, window 1 counts the points while the window is open.
        const DonneesFenetre& f1 = *b.travail.TableDesFenetres().Donnees(1);
        QVERIFY(f1.abscisseEnPoints);
        QCOMPARE(fiche->PanneauValeur()->text(), QStringLiteral("SAISIE CLAVIER"));

        // Each value typed over the selected text, then Enter: the next point.
        QLineEdit* boite = fiche->Boite(0);
        QVERIFY(boite && !boite->isReadOnly());
        // Five points move the counter to point 6 of 20; "4e-3" is stored as 0.004.
        for (const char* texte : {"1", "2.5", "-3", "4e-3", "5"}) {
            QTest::keyClicks(boite, QString::fromLatin1(texte));
            QTest::keyClick(boite, Qt::Key_Return);
        }
        QCOMPARE(b.Points(1), (std::vector<double>{1, 2.5, -3, 0.004, 5}));
        QCOMPARE(fiche->PanneauPoint()->text(), QStringLiteral("Point n° 6 sur 20"));
        // The dashed line stands at the new point in window 1.
        MarquesPasAPas* marques = fiche->Marques(1);
        QVERIFY(marques && marques->Ligne());
        QCOMPARE(*marques->Ligne(), 6.0);
        // The curve follows the points: the desk redraws as they come.
        QTRY_COMPARE(b.travail.Demandes(), 0);

        // Ctrl+Z takes the last point back; Page Up goes to an earlier point.
        QTest::keyClick(boite, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b.Points(1), (std::vector<double>{1, 2.5, -3, 0.004}));
        QCOMPARE(fiche->PanneauPoint()->text(), QStringLiteral("Point n° 5 sur 20"));
        // From point 5, the first Page Up shows point 4 (0.004) and the second shows point 3,
        // whose -3 the typed 7 then replaces.
        QTest::keyClick(boite, Qt::Key_PageUp);
        QCOMPARE(LireValeur(boite->text()).valeur, 0.004);
        QTest::keyClick(boite, Qt::Key_PageUp);
        QTest::keyClicks(boite, QStringLiteral("7"));
        QTest::keyClick(boite, Qt::Key_Return);
        QCOMPARE(b.Points(1), (std::vector<double>{1, 2.5, 7, 0.004}));

        // "Fin" gives the window its time axis back.
        QPointer<TFichePasAPas> garde(fiche);
        fiche->BoutonFin()->click();
        // Fin deletes the window later, so the QPointer is polled until it clears.
        QTRY_VERIFY(!garde);
        QVERIFY(!f1.abscisseEnPoints);
        QVERIFY(b.travail.modifie);
        // Maximum reflects the 7 typed in place of -3.
        QCOMPARE(b.Entree(1)->Maximum, 7.0);
    }

    void escapeArmsThenCloses() {
        BoitesAuto boites;
        Bureau b;
        b.PasAPas(2, TypeVoie::LectureClavier);
        QPointer<TFichePasAPas> fiche = b.F10();
        QVERIFY(fiche);
        QTest::keyClick(fiche->Boite(0), Qt::Key_Escape);
        QVERIFY(fiche && fiche->isVisible());
        // The first Escape only arms the session; the window stays open.
        QVERIFY(fiche->Session().EchapArme());
        QTest::keyClick(fiche->Boite(0), Qt::Key_Escape);
        // The second Escape closes it, and window 1 leaves its point axis just as it does with
        // Fin.
        QTRY_VERIFY(!fiche);
        QVERIFY(!b.travail.TableDesFenetres().Donnees(1)->abscisseEnPoints);
    }

    void aCardInputReadsThePointFromTheInterface() {
        BoitesAuto boites;
        Bureau b;
        // The simulated EA5 holds 1.5 V.
        b.PasAPas(5, TypeVoie::LectureInstantanee);
        TFichePasAPas* fiche = b.F10();
        QVERIFY(fiche);
        QLineEdit* boite = fiche->Boite(0);
        // A card input reads from the interface, so its edit is read-only.
        QVERIFY(boite && boite->isReadOnly());
        QVERIFY(fiche->BoutonAcquerir()->isEnabled());
        // The live value, and its cross in window 1 at point 1.
        fiche->LireDirect();
        QCOMPARE(fiche->PanneauValeur()->text(), QStringLiteral(" Y = 1.50 V"));
        MarquesPasAPas* marques = fiche->Marques(1);
        QVERIFY(marques && marques->Croix());
        QCOMPARE(marques->Croix()->x(), 1.0);
        QVERIFY(std::abs(marques->Croix()->y() - 1.5) < 1e-3);
        QCOMPARE(b.Entree(5)->NbPoints, 0); // the live reading stores nothing

        // F10 in the edit and the Acquerir button each store one point.
        QTest::keyClick(boite, Qt::Key_F10);
        QCOMPARE(b.Entree(5)->NbPoints, 1);
        QVERIFY(std::abs(b.Entree(5)->LirePoint(1) - 1.5) < 1e-3);
        QCOMPARE(fiche->PanneauPoint()->text(), QStringLiteral("Point n° 2 sur 20"));
        fiche->BoutonAcquerir()->click();
        QCOMPARE(b.Entree(5)->NbPoints, 2);
        QCOMPARE(fiche->Onglets()->count(), 1); // nothing to average: no "Saisie spéciale"

        // One input at a time: after the last one the window waits; a key ends the wait.
        QTest::keyClick(boite, Qt::Key_F9);
        QCOMPARE(b.Entree(5)->NbPoints, 3);
        QVERIFY(fiche->EnPause());
        QCOMPARE(fiche->PanneauPoint()->text(), QStringLiteral("Point n° 3 sur 20"));
        // Space ends the pause: the counter moves to 4 without storing a point.
        QTest::keyClick(boite, Qt::Key_Space);
        QVERIFY(!fiche->EnPause());
        QCOMPARE(fiche->PanneauPoint()->text(), QStringLiteral("Point n° 4 sur 20"));
        QCOMPARE(b.Entree(5)->NbPoints, 3);
        fiche->BoutonFin()->click();
    }

    void theSpecialPageSetsTheSamplesOfAMean() {
        BoitesAuto boites;
        Bureau b;
        b.PasAPas(5, 3); // "Moyenne"
        TFichePasAPas* fiche = b.F10();
        QVERIFY(fiche);
        QCOMPARE(fiche->Onglets()->count(), 2);
        QCOMPARE(fiche->Onglets()->tabText(1), QStringLiteral("Saisie spéciale"));
        auto* totale = fiche->findChild<QDoubleSpinBox*>(QStringLiteral("SpinTotale"));
        auto* duree = fiche->findChild<QSpinBox*>(QStringLiteral("SpinDuree"));
        auto* echantillons = fiche->findChild<QSpinBox*>(QStringLiteral("SpinEchantillons"));
        QVERIFY(totale && duree && echantillons);
        // 50 samples give a total of 50; a total of 10 over 50 samples is then 0.2 each, shown as
        // 200 in SpinDuree and kept in the work's pasAPas.
        echantillons->setValue(50);
        QCOMPARE(totale->value(), 50.0);
        totale->setValue(10.0);
        QCOMPARE(duree->value(), 200);
        QCOMPARE(b.travail.pasAPas.dureeParPoint, 200.0);
        // One F10 stores a single point, the mean, still at the simulated 1.5 V.
        QTest::keyClick(fiche->Boite(0), Qt::Key_F10);
        QCOMPARE(b.Entree(5)->NbPoints, 1);
        QVERIFY(std::abs(b.Entree(5)->LirePoint(1) - 1.5) < 1e-3);
        fiche->BoutonFin()->click();
        // The settings outlive the window.
        QCOMPARE(b.travail.pasAPas.echantillons, 50);
    }

    void withoutAnEntryNothingOpens() {
        BoitesAuto boites;
        Bureau b;
        // The only step-by-step input has a fixed value, so no window opens and exactly one
        // message box names the missing active input.
        b.PasAPas(3, TypeVoie::LectureFixe);
        QVERIFY(!b.F10());
        QCOMPARE(boites.textes, QStringList{QStringLiteral("Pas de voie active en service")});
    }

    void f1OpensItsHelpPage() {
        BoitesAuto boites;
        PagesAide pages;
        // Uses the default help folder, so the expected path is where Aide looks by default.
        Aide::FixerDossier(QString());
        Bureau b;
        b.PasAPas(1, TypeVoie::LectureClavier);
        TFichePasAPas* fiche = b.F10();
        QVERIFY(fiche);
        const QString page = Aide::Chemin(QString::fromLatin1(TFichePasAPas::PageAide));
        QVERIFY2(page.endsWith(QStringLiteral("Acquisition/PasAPas.htm")), qPrintable(page));
        QTest::keyClick(fiche->Boite(0), Qt::Key_F1);
        // F1 opens exactly that page, once, and pages records its URL.
        QCOMPARE(pages.urls, QList<QUrl>{QUrl::fromLocalFile(page)});
        fiche->BoutonFin()->click();
    }
};

QTEST_MAIN(FichePasAPasTest)
#include "FichePasAPasTest.moc"
