/*
 * Drives the acquisition desk end to end on the simulated interface: a main window over a fresh
 * work, where F10 runs are started and their points, drawings, status line and emergency save are
 * checked. The Bureau helper builds the configuration, host, work and save file in member order,
 * loads the simulation library before the work is prepared, and waits until every request is
 * processed before a test starts. Tests pick inputs with Entrees, set the time base with Base,
 * then start a run through the window's action, Executer or AcquisitionBureau::Lancer. They
 * observe each run through its signals (blocCommence, blocTermine, pointDessine) and through pixel
 * counts or snapshots of window 1's plot image.
 */
#include "gui/acquisition/AcquisitionBureau.h"
#include "BoitesAuto.h"
#include "ChoixFenetreAuto.h"
#include "EnregistrementSansDialogue.h"
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/ModeleParametres.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/files/FichierTravail.h"
#include "core/files/Secours.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "gui/acquisition/TFicheParametres.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/LigneEtat.h"
#include "gui/ui/HoteBureau.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using namespace pelavorine;

namespace {

// One raw step of the ±10 V calibre with 16-bit codes, and some margin.
constexpr double Quantum = 20.0 / 65536.0;

// A desk over a new work on the simulated interface (fast mode: no real-time waits), with
// window 1 showing the inputs and an emergency save of its own.
struct Bureau {
    // All five configuration paths and the emergency save point inside this directory, so each
    // desk writes nothing outside it and leaves nothing behind.
    QTemporaryDir dossier;
    Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    HoteBureau hote;
    Travail travail{hote};
    // The save file sits in a sub-folder. The first test checks that it does not exist before the
    // first run and has content after it.
    Secours secours{dossier.filePath(QStringLiteral("etat/Sauve.PL2"))};
    std::unique_ptr<FenetrePrincipale> fenetre;

    explicit Bureau(bool interface = true) {
        // The simulated interface reads this variable and runs without real-time waits, which
        // keeps the long permanent runs short.
        qputenv("PELAVORINE_SIMULATION_FAST", "1");
        CoucheInterface& couche = travail.Interface();
        // A desk built with `false` skips these steps and is left without an acquisition system.
        // The order matters: list the folder of the simulation library, select it, load it, and
        // only then hand its channel description to the work.
        if (interface) {
            couche.Lister({QFileInfo(QStringLiteral(PELAVORINE_SIMULATION_SO)).path()});
            couche.Selectionner(QStringLiteral("SIMULATION"));
            couche.Charger();
            travail.FixerVoies(couche.Description());
        }
        // The work is prepared only after the channels are known, so that the input variables
        // exist for Entree and Entrees to find.
        travail.PreparerNouveauTravail();
        fenetre = std::make_unique<FenetrePrincipale>(travail, configuration);
        // The host needs the main window as parent before any message box or dialog can be shown
        // over it.
        hote.FixerParent(fenetre.get());
        fenetre->Acquisitions().FixerSecours(&secours);
        travail.TableDesFenetres().Creer(1);
        fenetre->SynchroniserFenetres();
        fenetre->resize(900, 700);
        fenetre->show();
        // Waits until every request raised by building the desk is processed, so that each test
        // starts from a settled window.
        QTRY_COMPARE(travail.Demandes(), 0);
    }
    // Destroys the main window first, while the work, configuration and save file it was built
    // over still exist.
    ~Bureau() { fenetre.reset(); }

    TableVariables& Table() { return travail.Variables(); }
    // Escape pressed on the desk: the run sees it at its next poll.
    void Echap() {
        QApplication::postEvent(fenetre.get(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    TypeVoie* Entree(int n) { return regles::Entree(Table(), n); }
    // Inputs listed automatic and shown in window 1, the others inactive.
    void Entrees(std::initializer_list<int> numeros) {
        // The bound is inclusive, so every input up to the last one of the interface is set.
        // Numbers without a variable are skipped.
        for (int n = 0; n <= travail.Interface().DerniereEntree(); ++n) {
            TypeVoie* v = Entree(n);
            if (!v) continue;
            const bool choisie = std::find(numeros.begin(), numeros.end(), n) != numeros.end();
            regles::FixerModeEntree(Table(), travail.Interface(), n,
                                    choisie ? TypeVoie::Automatique : TypeVoie::Inactif);
            v->AfficherDans(1, choisie);
        }
    }
    // The period is in microseconds: Base(200, 100.0) gives 200 points every 100 µs, a 20 ms
    // block. TraiterDemandes makes the window follow the new base before the next step.
    void Base(int points, double periode) {
        regles::AppliquerPeriode(travail, periode);
        regles::AppliquerNbPoints(travail, points);
        fenetre->TraiterDemandes();
    }
    // Pixels of a colour (0x00BBGGRR) in the plot area of window 1.
    int Pixels(std::int32_t couleur) const {
        TFenCourbe* c = fenetre->Courbe(1);
        const QImage& image = c->Image();
        // The colour is stored as 0x00BBGGRR, so its bytes are reversed into the QRgb. For
        // example, 0x0000FF becomes qRgb(255, 0, 0), pure red.
        const QRgb cible = qRgb(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
        int n = 0;
        // Only pixels inside the plot area, clipped to the image, are counted, so axes and legend
        // outside it do not add to the count.
        const QRect zone = c->ZoneTrace().intersected(image.rect());
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (cible & 0xFFFFFF)) ++n;
        return n;
    }
};

// This is the signal expected on the simulated EA0: 2 V peak at 50 Hz. At t = 5 ms the phase is
// π/2 and the value is 2 V.
double Sinus(double tSecondes) {
    return 2.0 * std::sin(2 * std::numbers::pi * 50 * tSecondes);
}

} // namespace

class AcquisitionBureauTest : public QObject {
    Q_OBJECT
private slots:
    void blockRunFillsAndDrawsTheInput() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0});
        // 200 points at 100 µs span 20 ms, exactly one period of the 50 Hz sine.
        b.Base(200, 100.0);
        QAction* action = b.fenetre->Action(Commande::AcquerirSignaux);
        QVERIFY(action && action->isEnabled());
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F10));
        // Clearing the flag makes the check after the run show that the run itself marked the work
        // as modified.
        b.travail.modifie = false;
        QVERIFY(!QFileInfo::exists(b.secours.Fichier()));
        // This count is taken before the run, so the later comparison isolates what the run drew.
        const int avant = b.Pixels(b.Entree(0)->Couleur);

        action->trigger();

        const Acquisition* a = b.fenetre->Acquisitions().Derniere();
        QVERIFY(a);
        QCOMPARE(a->CodeErreur(), 0);
        QCOMPARE(a->PointsAcquis(), 200);
        const TypeVoie* ea0 = b.Entree(0);
        QCOMPARE(ea0->NbPoints, 200);
        // The simulated EA0 is 2 V · sin(2π · 50 Hz · t), t = (i − 1) · 100 µs.
        for (int i : {1, 26, 51, 101, 151, 200})
            QVERIFY2(std::abs(ea0->LirePoint(i) - Sinus((i - 1) * 1e-4)) < 2 * Quantum,
                     qPrintable(QString::number(i)));
        // BoitesAuto records every message box. An empty list means the run raised no error box.
        QVERIFY(boites.textes.isEmpty());
        QVERIFY(b.travail.modifie);
        QVERIFY(QFileInfo(b.secours.Fichier()).size() > 0);
        QVERIFY(b.fenetre->Etat()->Info()->text().isEmpty());
        QTRY_COMPARE(b.travail.Demandes(), 0);
        // The run must add at least 100 pixels of EA0's colour to the plot area.
        QVERIFY(b.Pixels(ea0->Couleur) > avant + 100);
    }

    // A work whose window 1 showed another abscissa, then "Nouveau": window 1 starts on T with
    // the scale of a new work, and follows the next run's time base.
    void newWorkStartsWindowOneOnTime() {
        BoitesAuto boites;
        // (One desk at a time: each one loads and frees the interface's library.)
        const EchelleAxe attendue = Bureau().travail.TableDesFenetres().Donnees(1)->echelleX;

        Bureau b;
        const int i = b.Table().CreerVariable(QStringLiteral("I"), 11, genre::Acquise);
        TypeId* courant = b.Table().Variable(i);
        for (int k = 0; k <= 10; ++k)
            courant->EcrirePoint(k + 1, k - 5.0);
        courant->NbPoints = 11;
        courant->Unite = QStringLiteral("A");
        b.travail.TableDesFenetres().FixerAbscisse(1, QStringLiteral("I"), i, QStringLiteral("A"));
        b.travail.TableDesFenetres().Donnees(1)->echelleX.nom = QStringLiteral("I");
        b.travail.TableDesFenetres().Donnees(1)->echelleX.variable = i;
        b.travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
        QTRY_COMPARE(b.travail.Demandes(), 0);
        // After the redraw the X scale has followed I, which proves that window 1 really left T
        // before "Nouveau".
        QCOMPARE(b.travail.TableDesFenetres().Donnees(1)->echelleX.minimum, -5.0);
        // Made here, or read from its file, or from the file of a desk without an interface.
        const QString nom = b.dossier.filePath(QStringLiteral("loi_ohm.PL2"));
        QCOMPARE(FichierTravail::EcrireTravail(b.travail, nom, b.travail.conserves), 0);
        const QString sansInterface = b.dossier.filePath(QStringLiteral("saisie.PL2"));
        {
            Bureau saisie(false);
            TableVariables& t = saisie.Table();
            for (const char* n : {"I", "U"}) {
                const int v = t.CreerVariable(QString::fromLatin1(n), 11, genre::Acquise);
                for (int k = 0; k <= 10; ++k)
                    t.Variable(v)->EcrirePoint(k + 1, k - 5.0);
                t.Variable(v)->NbPoints = 11;
                t.Variable(v)->AfficherDans(1, true);
            }
            saisie.travail.TableDesFenetres().FixerAbscisse(1, QStringLiteral("I"),
                                                            t.IndexVariable("I"), QString());
            saisie.travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
            QTRY_COMPARE(saisie.travail.Demandes(), 0);
            QCOMPARE(FichierTravail::EcrireTravail(saisie.travail, sansInterface,
                                                   saisie.travail.conserves),
                     0);
        }

        EnregistrementSansDialogue dialogues;
        b.fenetre->FixerDialogues(&dialogues);
        for (bool lu : {false, true}) {
            if (lu) {
                b.fenetre->OuvrirFichier(nom);
                QTRY_COMPARE(b.travail.Demandes(), 0);
                QCOMPARE(b.travail.TableDesFenetres().Donnees(1)->abscisse.nom,
                         QStringLiteral("I"));
            }
            // NouveauTravail(false) is answered through EnregistrementSansDialogue, so no save
            // dialog blocks the test.
            b.fenetre->NouveauTravail(false);
            QTRY_COMPARE(b.travail.Demandes(), 0);
            const DonneesFenetre* f = b.travail.TableDesFenetres().Donnees(1);
            QCOMPARE(f->abscisse.nom, QStringLiteral("T"));
            QCOMPARE(f->abscisse.variable, b.Table().CaseTemps());
            QCOMPARE(f->echelleX.nom, QStringLiteral("T"));
            QCOMPARE(f->echelleX.minimum, attendue.minimum);
            QCOMPARE(f->echelleX.maximum, attendue.maximum);
            // The window draws that scale.
            QCOMPARE(b.fenetre->Courbe(1)->Monde().Xmin(), attendue.minimum);
            QCOMPARE(b.fenetre->Courbe(1)->Monde().Xmax(), attendue.maximum);
        }
        b.fenetre->FixerDialogues(nullptr);

        // A run of one second is drawn over the whole window.
        b.Entrees({0});
        // 100 points at 10 000 µs make a one-second run, so the X scale should end near 1 s and
        // start at 0.
        b.Base(100, 10000.0);
        b.fenetre->Action(Commande::AcquerirSignaux)->trigger();
        QTRY_COMPARE(b.travail.Demandes(), 0);
        const DonneesFenetre* f = b.travail.TableDesFenetres().Donnees(1);
        QVERIFY(f->echelleX.maximum > 0.9 && f->echelleX.maximum < 1.1);
        QCOMPARE(f->echelleX.minimum, 0.0);
    }

    void triggeredRunStartsAtTheLevel() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0});
        b.Base(100, 100.0);
        // Triggers on EA0 rising through 1 V, as the checks below describe.
        regles::AppliquerDeclenchement(b.travail, b.travail.Interface(), 0, 0, 1.0, 0);
        b.fenetre->Executer(Commande::AcquerirSignaux);
        const TypeVoie* ea0 = b.Entree(0);
        QCOMPARE(ea0->NbPoints, 100);
        // Rising through 1 V: the first point is at the level (within one step of the sine),
        // the second above it.
        QVERIFY2(std::abs(ea0->LirePoint(1) - 1.0) < 0.15,
                 qPrintable(QString::number(ea0->LirePoint(1))));
        QVERIFY(ea0->LirePoint(2) > ea0->LirePoint(1));

        // The second setting triggers on the way down through −1 V: point 1 is near −1 and point 2
        // lies below it.
        regles::AppliquerDeclenchement(b.travail, b.travail.Interface(), 0, 1, -1.0, 0);
        b.fenetre->Executer(Commande::AcquerirSignaux);
        QVERIFY(std::abs(ea0->LirePoint(1) + 1.0) < 0.15);
        QVERIFY(ea0->LirePoint(2) < ea0->LirePoint(1));
        QVERIFY(boites.textes.isEmpty());
    }

    void permanentRunStopsOnEscapeAndHoldsTheRest() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0, 1});
        b.Base(100, 100.0);
        // A permanent run repeats blocks until Escape is pressed.
        b.travail.Parametres().permanent = 1;
        AcquisitionBureau& acquisitions = b.fenetre->Acquisitions();
        constexpr int Blocs = 4;
        int seconds = 0;
        int pendantLaMarche = 0;
        // Block 2 checks that commands are locked while the run lasts. Block 4 posts Escape, and
        // the run sees it only at a later poll.
        connect(&acquisitions, &AcquisitionBureau::blocTermine, this, [&](int bloc) {
            if (bloc == 2) {
                // Commands are held back while the run lasts: neither F7 nor a second F10
                // does anything.
                QKeyEvent f7(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
                QApplication::sendEvent(b.fenetre.get(), &f7);
                // A second launch during the run returns DejaEnCours and starts nothing.
                seconds = acquisitions.Lancer();
                // Counting top-level widgets shows that F7 opened no window during the run.
                pendantLaMarche = QApplication::topLevelWidgets().size();
            }
            if (bloc == Blocs) {
                b.Echap();
            }
        });
        const int avant = QApplication::topLevelWidgets().size();
        const int code = acquisitions.Lancer();
        // The filter lets events through every 20 ms: the key is seen within a few blocks,
        // and the block under way is finished.
        const Acquisition* a = acquisitions.Derniere();
        QCOMPARE(code, 0);
        QVERIFY(a->Arretee());
        // The run must stop no earlier than block 4. The 200-block upper bound leaves room for how
        // late the key is seen.
        QVERIFY2(a->BlocsAcquis() >= Blocs && a->BlocsAcquis() < Blocs + 200,
                 qPrintable(QString::number(a->BlocsAcquis())));
        QCOMPARE(seconds, static_cast<int>(Acquisition::DejaEnCours));
        QCOMPARE(pendantLaMarche, avant);
        QCOMPARE(b.Entree(0)->NbPoints, 100);
        QCOMPARE(b.Entree(1)->NbPoints, 100);
        QVERIFY(!acquisitions.EnCours());
        QVERIFY(b.travail.modifie);
        QVERIFY(QFileInfo::exists(b.secours.Fichier()));
        QVERIFY(boites.textes.isEmpty());
    }

    void inhibitedDisplayDrawsOnlyWhenTheRunEnds() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0, 1});
        b.Base(100, 100.0);
        b.travail.Parametres().permanent = 1;
        // Mode 2 holds the drawing back until the run ends.
        b.travail.Parametres().modeAffichage = 2; // "Inhiber affichage"
        AcquisitionBureau& acquisitions = b.fenetre->Acquisitions();
        TFenCourbe* c = b.fenetre->Courbe(1);
        int auPremier = -1;
        int auQuatrieme = -1;
        // The curve count is read at the start of blocks 1 and 4. Equal counts show that nothing
        // was drawn in between, and a higher count after the run shows that the drawing came at
        // the end.
        connect(&acquisitions, &AcquisitionBureau::blocCommence, this, [&](int bloc) {
            if (bloc == 1) auPremier = c->NbCourbes();
            if (bloc != 4) return;
            auQuatrieme = c->NbCourbes();
            b.Echap();
        });
        acquisitions.Lancer();
        QVERIFY(auPremier >= 0);
        QCOMPARE(auQuatrieme, auPremier);
        QVERIFY(acquisitions.Derniere()->BlocsAcquis() >= 4);
        QVERIFY(c->NbCourbes() > auQuatrieme);
        QVERIFY(boites.textes.isEmpty());
    }

    void slowRunDrawsEachPointAndCountsThem() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0, 1});
        // 6 points 100 ms apart make a 0.6 s block, slow enough for the counter to follow each
        // point.
        b.Base(6, 100000.0); // 100 ms: the point counter follows the points
        AcquisitionBureau& acquisitions = b.fenetre->Acquisitions();
        // A low drawing cost lets the desk choose point-by-point drawing. Compare the 1e9 cost in
        // the next test, which makes it draw after the block instead.
        acquisitions.FixerCoutDessin(5.0);
        QStringList compteur;
        QLabel* label = b.fenetre->Etat()->PointCourant();
        connect(&acquisitions, &AcquisitionBureau::blocTermine, this,
                [&] { compteur << label->text() << QString::number(label->isVisible()); });
        acquisitions.Lancer();
        QVERIFY(acquisitions.DessinPointParPoint());
        // At the end of the block the counter reads "6/6 " and is visible. It is hidden again once
        // the run is over.
        QCOMPARE(compteur, (QStringList{"6/6 ", "1"}));
        QVERIFY(!label->isVisible());
        QCOMPARE(b.Entree(0)->NbPoints, 6);
        QCOMPARE(AcquisitionBureau::TextePoint(0, 6), QStringLiteral("0/6 "));
        QVERIFY(boites.textes.isEmpty());
    }

    void repeatedRunErasesThePreviousBlockAhead() {
        // Drawn point by point, each block erases the previous one as it goes: when the third
        // block's last point is drawn the curves are those of that block alone.
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0, 1});
        AcquisitionBureau& acquisitions = b.fenetre->Acquisitions();
        acquisitions.FixerCoutDessin(5.0);
        // 300 points × 1700 µs = 0.51 s = 25.5 periods of 50 Hz, so each block starts half a
        // period out of phase with the one before.
        b.Base(300, 1700.0); // 25.5 periods: each block starts in the opposite phase
        b.travail.Parametres().permanent = 1;
        // In the 0x00BBGGRR form, 0x0000FF is red and 0xFF0000 is blue. As QRgb they read 0xFF0000
        // and 0x0000FF, the two values estCourbe matches.
        b.Entree(0)->Couleur = 0x0000FF;
        b.Entree(1)->Couleur = 0xFF0000;
        QImage vu;
        QImage neuf;
        int bloc = 0;
        connect(&acquisitions, &AcquisitionBureau::blocCommence, this, [&](int n) { bloc = n; });
        connect(&acquisitions, &AcquisitionBureau::pointDessine, this, [&](int point) {
            // Acts only on the last point of block 3, when that block has fully overwritten block
            // 2.
            if (bloc != 3 || point != 300) return;
            TFenCourbe* c = b.fenetre->Courbe(1);
            // The first snapshot is what point-by-point drawing left behind. The full redraw shows
            // block 3 alone, and the two must agree on every curve pixel.
            vu = c->Image().copy();
            c->Redessiner();
            neuf = c->Image().copy();
            b.Echap();
        });
        acquisitions.Lancer();
        QVERIFY(acquisitions.DessinPointParPoint());
        QVERIFY(!vu.isNull());
        int differents = 0;
        int courbe = 0;
        const auto estCourbe = [](QRgb p) {
            return (p & 0xFFFFFF) == 0xFF0000 || (p & 0xFFFFFF) == 0x0000FF;
        };
        for (int y = 0; y < vu.height(); ++y)
            for (int x = 0; x < vu.width(); ++x) {
                courbe += estCourbe(neuf.pixel(x, y));
                // Where the two curves cross, the one drawn last shows: either colour will do.
                differents += estCourbe(vu.pixel(x, y)) != estCourbe(neuf.pixel(x, y));
            }
        // Requiring more than 500 curve pixels makes sure the pixel comparison is not vacuous.
        QVERIFY(courbe > 500);
        QCOMPARE(differents, 0);
        QVERIFY(boites.textes.isEmpty());
    }

    void slowDrawingWaitsForTheEndOfTheBlock() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0, 1});
        b.Base(300, 1700.0);
        AcquisitionBureau& acquisitions = b.fenetre->Acquisitions();
        acquisitions.FixerCoutDessin(5.0);
        acquisitions.Lancer();
        // The run uses the same 300 points at 1700 µs as the previous test, so with cost 5 it is
        // drawn point by point.
        QVERIFY(acquisitions.DessinPointParPoint());
        // A drawing too slow for the period draws after the block instead.
        acquisitions.FixerCoutDessin(1e9);
        acquisitions.Lancer();
        QVERIFY(!acquisitions.DessinPointParPoint());
        QCOMPARE(acquisitions.Derniere()->PointsAcquis(), 300);
        // A single input at a short period is drawn once per block.
        acquisitions.FixerCoutDessin(0.001);
        b.Entrees({0});
        // Even with a tiny drawing cost, one input at 500 µs is drawn once per block.
        b.Base(100, 500.0);
        acquisitions.Lancer();
        QVERIFY(!acquisitions.DessinPointParPoint());
        QVERIFY(boites.textes.isEmpty());
    }

    void parametersFormOpensFromTheDesk() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({0});
        b.Base(200, 100.0);
        b.fenetre->Executer(Commande::AcquerirSignaux);
        TFenCourbe* c = b.fenetre->Courbe(1);
        // The legend rectangle exists only after the run's drawing, and the legend case below
        // double-clicks inside it.
        QTRY_VERIFY(!c->RectLegende().isEmpty());
        const int ea0 = b.Table().IndexVariable(QStringLiteral("EA0"));
        using Page = ModeleParametres::Page;
        struct Cas {
            const char* nom;
            std::function<void()> ouvrir;
            Page page;
            int element;
        };
        // Each case gives a way to open the form, with the page and element it must open on. For
        // the legend that element is EA0's variable index, and for the scales and the Y strip it
        // is window 1.
        const QList<Cas> cas = {
            {"menu", [&] { b.fenetre->Executer(Commande::Parametres); }, Page::PageEntrees, 0},
            {"scales", [&] { b.fenetre->Executer(Commande::EchellesAbscisse); }, Page::PageFenetres,
             1},
            {"legend",
             [&] {
                 QTest::mouseDClick(c, Qt::LeftButton, {},
                                    c->RectLegende().topLeft() + QPoint(3, 3));
             },
             Page::PageCourbes, ea0},
            {"Y strip",
             [&] { QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(3, c->height() / 2)); },
             Page::PageFenetres, 1},
        };
        for (const Cas& k : cas) {
            int page = -1;
            int element = -1;
            // The zero-delay timer fires inside the modal form's event loop. It records the page
            // and element, then cancels the form so that `ouvrir` returns.
            QTimer::singleShot(0, this, [&] {
                auto* fiche = qobject_cast<TFicheParametres*>(QApplication::activeModalWidget());
                if (!fiche) return;
                page = fiche->PageCourante();
                element = fiche->ElementCourant();
                fiche->findChild<QPushButton*>(QStringLiteral("annuler"))->click();
            });
            k.ouvrir();
            // QTRY waits until the timer has seen the form, because a form that is not yet active
            // leaves `page` at −1.
            QTRY_VERIFY2(page >= 0, k.nom);
            QCOMPARE(page, static_cast<int>(k.page));
            QCOMPARE(element, k.element);
        }

        // Applied by "Ok", a second input in service shows on the system line at once, with
        // the minimal period of the two (10 µs per channel on the simulated interface).
        QVERIFY(b.fenetre->Etat()->Systeme()->text().contains(QStringLiteral("[1 E/S : 10µs]")));
        QTimer::singleShot(0, this, [&] {
            auto* fiche = qobject_cast<TFicheParametres*>(QApplication::activeModalWidget());
            if (!fiche) return;
            // Setting input 1 to automatic and pressing OK applies the change. Two inputs at 10 µs
            // per channel give 20 µs.
            fiche->OuvrirPage(Page::PageEntrees, 1);
            fiche->findChild<QRadioButton*>(QStringLiteral("modeAutomatique"))->click();
            fiche->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        b.fenetre->Executer(Commande::Parametres);
        QCOMPARE(b.Entree(1)->Etat, std::uint8_t{TypeVoie::Automatique});
        QVERIFY2(b.fenetre->Etat()->Systeme()->text().contains(QStringLiteral("[2 E/S : 20µs]")),
                 qPrintable(b.fenetre->Etat()->Systeme()->text()));
        QVERIFY(boites.textes.isEmpty());
    }

    void withoutInterfaceTheRunSaysSoAndTheDeskGoesOn() {
        ChoixFenetreAuto choix;
        BoitesAuto boites;
        Bureau b(false);
        QVERIFY(b.travail.Interface().SansSysteme());
        // Nothing in service; then an input left automatic by a work made with an interface.
        b.fenetre->Executer(Commande::AcquerirSignaux);
        TypeVoie* ea0 = b.Entree(0);
        QVERIFY(ea0);
        ea0->Etat = TypeVoie::Automatique;
        b.fenetre->Executer(Commande::AcquerirSignaux);
        QCOMPARE(boites.textes, (QStringList{"PAS D'ENTREES ou SORTIES EN SERVICE.",
                                             "PAS DE CARTE D'ACQUISITION EN SERVICE."}));
        QVERIFY(!b.fenetre->Acquisitions().EnCours());
        // A run that fails writes no emergency save.
        QVERIFY(!QFileInfo::exists(b.secours.Fichier()));
        // The desk still answers: a command runs.
        b.fenetre->Executer(Commande::NouvelleFenetre);
        QTRY_VERIFY(b.travail.TableDesFenetres().Existe(2));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(AcquisitionBureauTest)
#include "AcquisitionBureauTest.moc"
