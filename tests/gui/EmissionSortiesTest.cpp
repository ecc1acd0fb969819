/*
 * Drives the analog and logic outputs of the desk through its forms and dialogs on the simulated
 * interface, then reads back what the inputs received. Each test builds a Bureau, which sets a 100
 * µs period and 200 points and waits until the work has no pending requests. Outputs are then set
 * from the parameters page, from the emission dialog answered by an Interception callback while it
 * is open, from EmissionBureau::Emettre directly, or from the logic-outputs form. The dialog
 * interception and the status-line hook are static settings, so each test puts them back before it
 * ends.
 */
#include "core/acquisition/EmissionSorties.h"
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/ModeleParametres.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "gui/acquisition/AcquisitionBureau.h"
#include "gui/acquisition/TFicheParametres.h"
#include "gui/app/Aide.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/sorties/DialogueEmission.h"
#include "gui/sorties/EmissionBureau.h"
#include "gui/sorties/FicheSortiesLogiques.h"
#include "gui/sorties/ListeOctets.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/FiltreEntrees.h"
#include "gui/ui/HoteBureau.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

using namespace pelavorine;

namespace {

// One raw step of the ±10 V calibre with 16-bit codes.
constexpr double Quantum = 20.0 / 65536.0;

// A desk over a new work on the simulated interface (fast mode), 200 points of 100 µs.
struct Bureau : BureauDeTest {
    // Requests are only applied by TraiterDemandes; QTRY_COMPARE keeps processing events until
    // none remain, so no test starts before the period and point count are in force.
    Bureau() {
        MontrerSurSimulation();
        regles::AppliquerPeriode(travail, 100.0);
        regles::AppliquerNbPoints(travail, 200);
        fenetre->TraiterDemandes();
        QTRY_COMPARE(travail.Demandes(), 0);
    }

    TableVariables& Table() { return travail.Variables(); }
    TypeVoie* Entree(int n) { return regles::Entree(Table(), n); }
    TypeSortie* Sortie(int n) { return regles::Sortie(Table(), n); }
    void Entrees(std::initializer_list<int> numeros) {
        // Walks every input from 0 to DerniereEntree inclusive: listed numbers become Automatique
        // and all others Inactif, so only the chosen channels take points. Numbers outside that
        // range are ignored.
        for (int n = 0; n <= travail.Interface().DerniereEntree(); ++n) {
            const bool choisie = std::find(numeros.begin(), numeros.end(), n) != numeros.end();
            regles::FixerModeEntree(Table(), travail.Interface(), n,
                                    choisie ? TypeVoie::Automatique : TypeVoie::Inactif);
        }
    }
    double Volts(int entree) {
        return travail.Interface().Entrees().LireEA_Reel(static_cast<std::uint8_t>(entree), 1);
    }
    // A calculated table of 200 points: 1 V down to −0.99 V.
    int Descente() {
        // Points are numbered from 1. Point 1 is 1.0 and point 200 is 1 − 199 × 0.01 = −0.99. The
        // point count and statistics are set after the writes so that they match the values
        // written.
        const int slot = Table().CreerVariable(QStringLiteral("V"), 200, genre::Calculee);
        TypeId* v = Table().Variable(slot);
        for (int i = 1; i <= 200; ++i)
            v->EcrirePoint(i, 1.0 - (i - 1) * 0.01);
        v->NbPoints = 200;
        v->CalculerStatistiques();
        return slot;
    }
};

template <class T> T* Enfant(const QObject& parent, const char* nom) {
    // Looks the widget up by its object name and logs the missing name when it is not found.
    T* w = parent.findChild<T*>(QString::fromLatin1(nom));
    if (!w) qWarning("no child %s", nom);
    return w;
}

// Selects the item of a list whose text is `texte`.
bool Choisir(QComboBox* liste, const QString& texte) {
    // findText matches the whole text exactly, so "SINUSOIDE " needs its trailing space. On a miss
    // the current item stays as it was.
    const int i = liste->findText(texte);
    if (i >= 0) liste->setCurrentIndex(i);
    return i >= 0;
}

// Sets the dialog's interception for as long as the object lives.
struct Interception {
    // Installs the callback for the scope of the object. The destructor clears it, so later
    // dialogs are not answered by a callback whose captured locals are gone.
    explicit Interception(DialogueEmission::Interception i) {
        DialogueEmission::FixerInterception(std::move(i));
    }
    ~Interception() { DialogueEmission::FixerInterception(nullptr); }
};

} // namespace

class EmissionSortiesTest : public QObject {
    Q_OBJECT
private slots:
    // Five periods over 200 points gives 40 points a period. For example, point 11 should read
    // 2·sin(2π·10/40) = 2 V.
    void sineOnSA1DuringTheAcquisitionComesBackOnEA6() {
        BoitesAuto boites;
        Bureau b;
        b.Entrees({6});
        // SA1 through the outputs page: a sine of ±2 V, 5 periods, during the acquisition.
        {
            TFicheParametres f(b.travail, b.travail.Interface());
            f.OuvrirPage(ModeleParametres::PageSorties, 1);
            QVERIFY(Choisir(Enfant<QComboBox>(f, "forme"), QStringLiteral("SINUSOIDE ")));
            Enfant<ChampReel>(f, "periodes")->setText(QStringLiteral("5"));
            Enfant<ChampReel>(f, "minimum")->setText(QStringLiteral("-2"));
            Enfant<ChampReel>(f, "maximum")->setText(QStringLiteral("2"));
            Enfant<QRadioButton>(f, "durantAcquisition")->setChecked(true);
            f.accept();
        }
        // BoitesAuto records the text of each message box; an empty list means the page was
        // accepted without any complaint.
        QVERIFY(boites.textes.isEmpty());
        b.fenetre->Action(Commande::AcquerirSignaux)->trigger();

        // Derniere is the most recent acquisition, and an error code of 0 means the run went
        // through.
        const Acquisition* a = b.fenetre->Acquisitions().Derniere();
        QVERIFY(a);
        QCOMPARE(a->CodeErreur(), 0);
        // The desk made the signal before the run: 40 points a period.
        const TypeSortie* sa1 = b.Sortie(1);
        QCOMPARE(sa1->NbPoints, 200);
        const TypeVoie* ea6 = b.Entree(6);
        QCOMPARE(ea6->NbPoints, 200);
        int justes = 0;
        double maxi = -10;
        for (int i = 1; i <= 200; ++i) {
            // The tolerance is two raw steps, about 0.6 mV. Up to two of the 200 points may miss,
            // and the peak must still reach 2 V within the same tolerance.
            const double attendu = 2.0 * std::sin(2 * std::numbers::pi * (i - 1) / 40.0);
            if (std::abs(ea6->LirePoint(i) - attendu) <= 2 * Quantum) ++justes;
            maxi = std::max(maxi, ea6->LirePoint(i));
        }
        QVERIFY2(justes >= 198, qPrintable(QString::number(justes)));
        QVERIFY(std::abs(maxi - 2.0) <= 2 * Quantum);
        // "Valeur nulle" after the stop.
        QVERIFY(std::abs(b.Volts(6)) <= Quantum);
    }

    // Checks the dialog's contents, its refusal of a duration that is too short, and the settings
    // it stores for next time.
    void theEmissionDialogSendsTheChosenSignal() {
        BoitesAuto boites;
        Bureau b;
        QVERIFY(b.fenetre->Commandes().Construite(Commande::SortiesAnalogiques));
        QVERIFY(b.fenetre->Commandes().Construite(Commande::SortiesLogiques));
        b.Descente();
        // The status line, as the desk shows it, recorded.
        QList<QPair<QString, QColor>> lignes;
        // Records each status-line text and colour the emission shows, in the order they are
        // shown.
        EmissionBureau::Installer({[&](const QString& t, const QColor& c) {
                                       lignes.append({t, c});
                                   },
                                   b.fenetre->Filtre()});
        // Counts the openings so that the test can require exactly one dialog. Any mismatch inside
        // the callback returns false before OK is clicked.
        int ouvertures = 0;
        Interception interception([&](DialogueEmission& d) {
            ++ouvertures;
            if (d.windowTitle() != QStringLiteral("Emission des sorties")) return false;
            if (d.Signal()->findText(QStringLiteral("V")) < 0) return false;
            if (!Choisir(d.Signal(), QStringLiteral("V"))) return false;
            // N × period: 200 × 100 µs; one output takes 10 µs a point.
            if (d.Duree()->text().toDouble() != 20.0) return false;
            // The lower bound 2 ms is 200 points × 10 µs.
            if (d.Indication()->text() != QStringLiteral("entre 2ms et 1000s")) return false;
            if (!d.Sorties()->isVisibleTo(&d) ||
                d.Sorties()->title() != QStringLiteral(" Sortie à utiliser"))
                return false;
            // Too short: refused, the dialog stays.
            d.Duree()->setText(QStringLiteral("1"));
            d.BoutonOk()->click();
            if (d.result() == QDialog::Accepted) return false;
            // 5 ms gives 25 µs a point, which is accepted. Derniere selects the last output, SA2,
            // and a non-permanent emission plays the signal once.
            d.Duree()->setText(QStringLiteral("5"));
            d.Derniere()->setChecked(true);
            d.Permanent()->setChecked(false);
            d.BoutonOk()->click();
            return d.result() == QDialog::Accepted;
        });
        b.fenetre->Commandes().Executer(Commande::SortiesAnalogiques);
        QCOMPARE(ouvertures, 1);
        // The only message box is the refusal of the 1 ms duration.
        QCOMPARE(boites.textes, QStringList{QStringLiteral("Durée trop courte entre points")});
        // SA2 (wired to EA7) rests on the last point of V.
        QVERIFY(std::abs(b.Volts(7) + 0.99) <= Quantum);
        // SA1 was never driven, so EA6 stays at 0 V within one step.
        QVERIFY(std::abs(b.Volts(6)) <= Quantum);
        // Exactly two status lines are expected: the cyan running message, then an empty line that
        // clears it.
        QCOMPARE(lignes.size(), 2);
        QCOMPARE(lignes[0].first, QStringLiteral("EMISSION EN COURS   <ESC> pour interrompre..."));
        QCOMPARE(lignes[0].second, QColor(Qt::cyan));
        QVERIFY(lignes[1].first.isEmpty());
        // The settings are kept for the next time.
        QCOMPARE(b.travail.emission.duree, 5.0);
        QCOMPARE(b.travail.emission.sortie, 2);
        QVERIFY(!b.travail.emission.permanent);
        // Removes the hook, whose lambda captures `lignes` from this test.
        EmissionBureau::Installer({});
    }

    // Checks that Escape stops a permanent emission while the real-time simulation runs.
    void escapeStopsAPermanentEmission() {
        Bureau b;
        const int v = b.Descente();
        // In real time a permanent emission repeats until the stop flag.
        qputenv("PELAVORINE_SIMULATION_FAST", "0");
        // The timer can only fire if the event loop keeps turning while Emettre blocks.
        QTimer::singleShot(300, b.fenetre.get(), [&b] {
            QApplication::postEvent(
                b.fenetre.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        // Should Escape go unheard, a watch of its own raises the flag after a while: the test
        // fails instead of waiting for ever, whichever thread the emission blocks.
        constexpr int secours = 8000;
        std::atomic<bool> fini{false};
        // The watchdog polls every 10 ms for up to 8000 ms. If `fini` is still false by then, it
        // sets the interface's stop flag through an atomic reference so that the emission ends
        // anyway.
        std::thread garde([&] {
            for (int ms = 0; ms < secours && !fini.load(); ms += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!fini.load())
                std::atomic_ref<std::uint8_t>(b.travail.Interface().Systeme().arret).store(1);
        });
        QElapsedTimer chrono;
        chrono.start();
        // The settings name the Descente table as a permanent emission, as described above. The
        // call blocks until the emission stops.
        const int code = EmissionBureau::Emettre(b.travail, {v, 1, 20.0, true, 1});
        fini.store(true);
        garde.join();
        qputenv("PELAVORINE_SIMULATION_FAST", "1");
        QCOMPARE(code, static_cast<int>(PELAVORINE_ACQUISITION_INTERROMPUE));
        // At least 250 ms must pass, so the emission did not end before the Escape at 300 ms.
        // Staying under 8000 ms shows that Escape stopped it, not the watchdog.
        QVERIFY(chrono.elapsed() >= 250);
        QVERIFY2(chrono.elapsed() < secours, "Escape did not stop the emission");
        // The emission must release the desk's input filter when it ends.
        QVERIFY(!b.fenetre->Filtre()->Actif());
    }

    // Checks that the outputs page emits its own output only.
    void theOutputsPageEmitsItsOutputAlone() {
        BoitesAuto boites;
        Bureau b;
        QStringList offerts;
        // Collects every signal the dialog offers and accepts it with a single, non-permanent
        // emission.
        Interception interception([&](DialogueEmission& d) {
            for (int i = 0; i < d.Signal()->count(); ++i)
                offerts << d.Signal()->itemText(i);
            d.Permanent()->setChecked(false);
            d.BoutonOk()->click();
            return d.result() == QDialog::Accepted;
        });
        TFicheParametres f(b.travail, b.travail.Interface());
        f.OuvrirPage(ModeleParametres::PageSorties, 1);
        QPushButton* emettre = Enfant<QPushButton>(f, "emettre");
        // The Emettre button stays disabled until a form is chosen.
        QVERIFY(!emettre->isEnabled());
        QVERIFY(Choisir(Enfant<QComboBox>(f, "forme"), QStringLiteral("CONSTANTE")));
        QVERIFY(emettre->isEnabled());
        Enfant<ChampReel>(f, "maximum")->setText(QStringLiteral("1.5"));
        Enfant<QRadioButton>(f, "valeurFinale")->setChecked(true);
        emettre->click();
        // Only SA1, the output of the page that was opened, is offered.
        QCOMPARE(offerts, QStringList{QStringLiteral("SA1")});
        QCOMPARE(b.Sortie(1)->NbPoints, 200);
        // With valeurFinale set, SA1 keeps its constant 1.5 V after the emission, and EA6 reads it
        // back.
        QVERIFY(std::abs(b.Volts(6) - 1.5) <= Quantum);
        QVERIFY(boites.textes.isEmpty());
        // Closes the page without keeping its settings.
        f.reject();
    }

    // Checks how the logic form filters typed bytes, steps through them, runs a sequence and
    // reports errors.
    void theLogicFormStepsAndSequencesBytes() {
        BoitesAuto boites;
        Bureau b;
        FicheSortiesLogiques fiche(b.travail);
        fiche.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fiche));
        QCOMPARE(fiche.windowTitle(), QStringLiteral(" Gestion des sorties logiques"));
        QCOMPARE(fiche.Panneau(0)->title(), QStringLiteral("Port 1"));
        QVERIFY(fiche.Panneau(1)->isVisibleTo(&fiche));
        // Building the form creates the work's logic-output state.
        QVERIFY(b.travail.sortiesLogiques.has_value());

        // Typing: "$1g" stops at the "g", "300" at its last "0", letters go upper case.
        ListeOctets* un = fiche.Liste(0);
        un->setFocus();
        // "g" is refused and "f" is turned to upper case, which gives "$1F". In "300" the last "0"
        // is refused, because 300 is not a byte, which leaves "30".
        QTest::keyClicks(un, QStringLiteral("$1fg"));
        QTest::keyClick(un, Qt::Key_Return);
        QTest::keyClicks(un, QStringLiteral("300"));
        QCOMPARE(un->Lignes(), (QStringList{"$1F", "30"}));
        fiche.Liste(1)->FixerLignes({QStringLiteral("7")});

        // Each step sends the current line of each list: $1F (31) on port 1 and 7 on port 2. The
        // message writes every byte as a two-digit hex value with "$". The work's line index then
        // moves to 1.
        fiche.BoutonPasAPas()->click();
        const CoucheInterface& couche = b.travail.Interface();
        QCOMPARE(couche.Entrees().LirePort(1), 0x1F);
        QCOMPARE(couche.Entrees().LirePort(2), 7);
        QCOMPARE(fiche.Message()->text(), QStringLiteral("Octet(s) émis :   $1F  $07"));
        QCOMPARE(b.travail.sortiesLogiques->ligne, 1);
        fiche.BoutonPasAPas()->click();
        QCOMPARE(couche.Entrees().LirePort(1), 30);
        QCOMPARE(couche.Entrees().LirePort(2), 7);

        // A sequence goes through the lines until it is stopped; "Stop" meanwhile.
        fiche.Intervalle()->setText(QStringLiteral("10"));
        QStringList boutons;
        int ticks = 0;
        // The form calls this hook on each tick and stops when it returns true. Each call records
        // the button's text. The stop comes after more than 50 ticks and only once port 1 is back
        // on $1F, the first line, so the line index ends at 1 again.
        fiche.arreterSequence = [&] {
            boutons << fiche.BoutonSequence()->text();
            return ++ticks > 50 && couche.Entrees().LirePort(1) == 0x1F;
        };
        fiche.BoutonSequence()->click();
        QVERIFY(!fiche.SequenceEnCours());
        QCOMPARE(boutons.first(), QStringLiteral("Stop"));
        QCOMPARE(fiche.BoutonSequence()->text(), QStringLiteral("Séquence"));
        QCOMPARE(fiche.Message()->text(), QStringLiteral("Emission terminée"));
        QCOMPARE(b.travail.sortiesLogiques->ligne, 1);
        QVERIFY(fiche.BoutonPasAPas()->isEnabled());

        // A line that is no byte: selected, with its message, nothing sent.
        fiche.Liste(1)->FixerLignes({QStringLiteral("7"), QStringLiteral("$100")});
        // "$100" is 256, beyond 0..255. The bad line is selected, nothing is sent and the line
        // index stays at 1.
        fiche.BoutonPasAPas()->click();
        QCOMPARE(boites.textes.last(),
                 QStringLiteral("$100 : Cette valeur n'est pas un octet valide (0..255)"));
        QCOMPARE(fiche.Liste(1)->textCursor().selectedText(), QStringLiteral("$100"));
        QCOMPARE(b.travail.sortiesLogiques->ligne, 1);
        // Closing asks about dropping what was typed; BoitesAuto answers the question and the form
        // hides.
        fiche.BoutonFermer()->click();
        QCOMPARE(boites.textes.last(), QStringLiteral("Abandonner la saisie"));
        QVERIFY(!fiche.isVisible());
    }

    // Checks that F1 on the logic form and the emission dialog's help button each open their own
    // help page.
    void f1OpensTheFormsHelpPages() {
        QTemporaryDir dossier;
        QVERIFY(QDir(dossier.path()).mkpath(QStringLiteral("Acquisition")));
        // Empty pages are enough; PagesAide records the URL of each page opened instead of showing
        // it.
        for (const char* page : {"SortiesLogiques.htm", "SortiesAnalogiques.htm"}) {
            QFile f(dossier.filePath(QStringLiteral("Acquisition/") + QString::fromLatin1(page)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        Aide::FixerDossier(dossier.path());
        PagesAide pages;
        Bureau b;
        FicheSortiesLogiques fiche(b.travail);
        fiche.show();
        fiche.activateWindow();
        // The form must be the active window, or the F1 key press would go elsewhere.
        QVERIFY(QTest::qWaitForWindowActive(&fiche));
        QTest::keyClick(&fiche, Qt::Key_F1);
        // The dialog's "Aide" button, as F1 there.
        DialogueEmission dialogue(b.travail, {});
        auto* rangee = dialogue.findChild<QDialogButtonBox*>();
        QVERIFY(rangee);
        for (QAbstractButton* bouton : rangee->buttons())
            if (rangee->buttonRole(bouton) == QDialogButtonBox::HelpRole) bouton->click();
        QCOMPARE(pages.urls.size(), 2);
        QCOMPARE(QFileInfo(pages.urls[0].toLocalFile()).fileName(),
                 QStringLiteral("SortiesLogiques.htm"));
        QCOMPARE(QFileInfo(pages.urls[1].toLocalFile()).fileName(),
                 QStringLiteral("SortiesAnalogiques.htm"));
        // Clears the help folder, which stays set after this test otherwise.
        Aide::FixerDossier(QString());
    }
};

// Runs each private slot as a test under a QApplication.
QTEST_MAIN(EmissionSortiesTest)
#include "EmissionSortiesTest.moc"
