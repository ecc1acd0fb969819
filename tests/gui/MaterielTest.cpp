/*
 * Drives the acquisition-system dialog, the card test window and the first-start question on a
 * shown main window. Isoler points settings, home and XDG folders at the test's temporary folder.
 * Interfaces copies the simulation library under two names, so that two systems, SIMULATION and
 * AUTRE, are listed. Bureau builds a work on one of them, adds a marker variable and shows the
 * desk. Actions on a modal dialog are queued with QTimer::singleShot before the command that opens
 * it, because Executer returns only once the dialog closes. The texts in boites.textes are then
 * compared with the expected confirmation messages.
 */
#include "BoitesAuto.h"
#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"
#include "gui/app/BoiteAPropos.h"
#include "gui/app/Demarrage.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/materiel/TFicheMenuMateriel.h"
#include "gui/materiel/TFicheTesterCarte.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/HoteBureau.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace pelavorine;

namespace {

// Settings, home and XDG folders of the test's own, and an interfaces folder holding the
// simulated interface and a copy of it named AUTRE.
void Isoler(const QTemporaryDir& dossier) {
    // The settings file, home and XDG folders all derive from the one temporary folder, so what
    // the program stores lands where Stocke reads it.
    const QByteArray d = dossier.path().toUtf8();
    qputenv("PELAVORINE_CONFIG_DIR", d);
    qputenv("HOME", d);
    qputenv("XDG_DATA_HOME", d + "/data");
    qputenv("XDG_CACHE_HOME", d + "/cache");
    qputenv("XDG_STATE_HOME", d + "/state");
    qputenv("PELAVORINE_SIMULATION_FAST", "1");
}

QString Interfaces(const QTemporaryDir& dossier) {
    const QString chemin = dossier.filePath(QStringLiteral("interfaces"));
    QDir().mkpath(chemin);
    // Both files are the same simulation library and differ only by name. A file already present
    // is not copied again.
    for (const char* nom : {"SIMULATION.so", "AUTRE.so"}) {
        const QString cible = chemin + u'/' + QString::fromLatin1(nom);
        if (!QFile::exists(cible)) QFile::copy(QStringLiteral(PELAVORINE_SIMULATION_SO), cible);
    }
    return chemin;
}

// Reads one key straight from the INI file the program writes under the test folder; for example,
// "Systeme/Acquisition" is key Acquisition in group Systeme.
QVariant Stocke(const QTemporaryDir& dossier, const char* cle) {
    return QSettings(dossier.filePath(QStringLiteral("Quandrel/Pelavorine2003.ini")),
                     QSettings::IniFormat)
        .value(QString::fromLatin1(cle));
}

// A desk over a new work on the simulated interface (or none), a variable of the user's in it.
struct Bureau {
    // dossier is declared first so that its path exists when configuration, initialised next in
    // declaration order, reads it.
    QTemporaryDir dossier;
    Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    // hote precedes travail, which is built with a reference to it.
    HoteBureau hote;
    Travail travail{hote};
    std::unique_ptr<FenetrePrincipale> fenetre;

    explicit Bureau(bool interface = true) {
        Isoler(dossier);
        CoucheInterface& couche = travail.Interface();
        // Without an interface nothing is listed or loaded, so the configuration records the
        // layer's state with no system.
        if (interface) {
            couche.Lister({Interfaces(dossier)});
            couche.Selectionner(QStringLiteral("SIMULATION"));
            couche.Charger();
            travail.FixerVoies(couche.Description());
        }
        configuration.systeme = couche.SoucheConfiguree();
        configuration.interfacePresente = !couche.SansSysteme();
        travail.PreparerNouveauTravail();
        // GARDEE marks the user's work: Gardee() tells whether it survived a system change.
        travail.Variables().CreerVariable(QStringLiteral("GARDEE"), 1, genre::Calculee);
        fenetre = std::make_unique<FenetrePrincipale>(travail, configuration);
        hote.FixerParent(fenetre.get());
        fenetre->resize(900, 700);
        fenetre->show();
        // Processes events until the work has no pending requests, failing after QTRY_COMPARE's
        // timeout.
        QTRY_COMPARE(travail.Demandes(), 0);
    }
    ~Bureau() { fenetre.reset(); }

    // IndexVariable gives a positive index only for a variable that exists.
    bool Gardee() { return travail.Variables().IndexVariable(QStringLiteral("GARDEE")) > 0; }
};

// Acts on the system dialog once it is shown modally; a dialog the action left open (a check
// failed) is cancelled.
void Repondre(std::function<void(TFicheMenuMateriel&)> action) {
    // A zero-delay timer fires once the modal dialog's own event loop runs, so activeModalWidget
    // is then the dialog. A failed QVERIFY only leaves this lambda, and the reject below then
    // closes whatever is still shown, so Executer can return.
    QTimer::singleShot(0, [action] {
        auto* fiche = qobject_cast<TFicheMenuMateriel*>(QApplication::activeModalWidget());
        QVERIFY(fiche);
        action(*fiche);
        if (fiche->isVisible()) fiche->reject();
    });
}

// Finds a child by objectName. When it is missing it logs the name and returns null, so the log
// tells which widget was not found.
template <typename T> T* Enfant(QWidget& parent, const char* nom) {
    T* w = parent.findChild<T*>(QString::fromLatin1(nom));
    if (!w) qWarning("missing %s", nom);
    return w;
}

// Unlocks the fields, chooses the list entry of that stem and presses OK.
void ChoisirPuisOk(Bureau& b, const char* souche) {
    // The entry's position in the interface layer's list of stems, which the dialog's list is
    // assumed to follow.
    const int index =
        static_cast<int>(b.travail.Interface().Souches().indexOf(QString::fromLatin1(souche)));
    Repondre([index](TFicheMenuMateriel& f) {
        QComboBox* liste = Enfant<QComboBox>(f, "ComboBoxNomSysteme");
        QVERIFY(!liste->isEnabled()); // read-only from the menu
        Enfant<QPushButton>(f, "BoutonModifier")->click();
        QVERIFY(liste->isEnabled());
        liste->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
        // choice would emit it.
        emit liste->activated(index);
        Enfant<QPushButton>(f, "BoutonOk")->click();
    });
    // Opens the dialog modally; the queued lambda runs inside it.
    b.fenetre->Executer(Commande::ChoisirSysteme);
}

} // namespace

class MaterielTest : public QObject {
    Q_OBJECT
private slots:
    void switchingSystemsResetsTheWorkOnConfirmation() {
        BoitesAuto boites;
        Bureau b;
        ChoisirPuisOk(b, "AUTRE");
        QCOMPARE(boites.textes,
                 QStringList{QStringLiteral("Confirmer le changement de système : Le logiciel sera "
                                            "réinitialisé.")});
        QCOMPARE(b.travail.Interface().SoucheSysteme(), QStringLiteral("AUTRE"));
        // After confirmation the work is new: the marker is gone and the new system's input EA0
        // exists.
        QVERIFY(!b.Gardee());
        QVERIFY(b.travail.Variables().IndexVariable(QStringLiteral("EA0")) > 0);
        QCOMPARE(Stocke(b.dossier, "Systeme/Acquisition").toString(), QStringLiteral("AUTRE"));

        // And back.
        b.travail.Variables().CreerVariable(QStringLiteral("GARDEE"), 1, genre::Calculee);
        // The marker was created again just before, so the return switch is also shown to reset
        // the work.
        ChoisirPuisOk(b, "SIMULATION");
        QCOMPARE(b.travail.Interface().SoucheSysteme(), QStringLiteral("SIMULATION"));
        QVERIFY(!b.Gardee());
        QCOMPARE(Stocke(b.dossier, "Systeme/Acquisition").toString(), QStringLiteral("SIMULATION"));
    }

    void onlyTheDelayKeepsTheWork() {
        BoitesAuto boites;
        Bureau b;
        bool parametresCaches = false;
        Repondre([&](TFicheMenuMateriel& f) {
            // The simulated interface has no I/O address: no parameters until Alt+F3.
            QGroupBox* groupe = Enfant<QGroupBox>(f, "GroupeParametres");
            // Read before Alt+F3, which must then show the group.
            parametresCaches = groupe->isHidden();
            QTest::keyClick(&f, Qt::Key_F3, Qt::AltModifier);
            QVERIFY(!groupe->isHidden());
            Enfant<QPushButton>(f, "BoutonModifier")->click();
            Enfant<QSpinBox>(f, "EditTempo")->setValue(4);
            Enfant<QPushButton>(f, "BoutonOk")->click();
        });
        b.fenetre->Executer(Commande::ChoisirSysteme);
        QVERIFY(parametresCaches);
        // Changing only the delay asks a different confirmation and keeps the work. The value
        // reaches the inputs and is stored under the system's own group.
        QCOMPARE(boites.textes,
                 QStringList{QStringLiteral("Confirmer les changements de paramètres")});
        QVERIFY(b.Gardee());
        QCOMPARE(b.travail.Interface().Entrees().LireTempo(), 4);
        QCOMPARE(Stocke(b.dossier, "SIMULATION/Tempo").toInt(), 4);
    }

    void cancellingGivesTheSystemOfTheOpeningBack() {
        BoitesAuto boites;
        Bureau b;
        // Looked up before the dialog opens, for use inside the queued lambda.
        const int autre = static_cast<int>(b.travail.Interface().Souches().indexOf("AUTRE"));
        Repondre([autre](TFicheMenuMateriel& f) {
            Enfant<QPushButton>(f, "BoutonModifier")->click();
            emit Enfant<QComboBox>(f, "ComboBoxNomSysteme")->activated(autre);
            Enfant<QPushButton>(f, "BoutonAnnuler")->click();
        });
        b.fenetre->Executer(Commande::ChoisirSysteme);
        // Cancelling after choosing another system asks nothing and keeps both the system and the
        // work.
        QVERIFY(boites.textes.isEmpty());
        QCOMPARE(b.travail.Interface().SoucheSysteme(), QStringLiteral("SIMULATION"));
        QVERIFY(b.Gardee());
    }

    void testingShowsTheInputsAndPutsThePortsBack() {
        BoitesAuto boites;
        Bureau b;
        // Without the sensor identification both ports are shown.
        b.travail.options &= static_cast<std::uint16_t>(~option::IdentificationCapteurs);
        CoucheInterface& couche = b.travail.Interface();
        b.fenetre->Executer(Commande::TesterSysteme);
        // The test window is not modal: it is still shown once Executer has returned.
        auto* fiche = b.fenetre->findChild<TFicheTesterCarte*>();
        QVERIFY(fiche && fiche->isVisible());
        QCOMPARE(fiche->windowTitle(), QStringLiteral("Test de la carte : SIMULATION"));
        // EA5 is a constant 1.5 V; the inputs come every tenth cycle at 100 Hz.
        QTRY_COMPARE(Enfant<QLineEdit>(*fiche, "EditVolt5")->text(), QStringLiteral("1.5"));
        // The raw reading is the volts scaled over a 10 V range: 1.5 * 32768 / 10 = 4915.2,
        // rounded to 4915.
        QCOMPARE(Enfant<QLineEdit>(*fiche, "EditEntree5")->text(),
                 QString::number(std::lround(1.5 * 32768 / 10)));
        QVERIFY(Enfant<QLineEdit>(*fiche, "EditVolt7")->isVisible());

        // Port 1 is shown as an output, port 2 as an input until switched.
        QCOMPARE(couche.LireSensPort(1), PELAVORINE_PORT_SORTIE);
        QCOMPARE(couche.LireSensPort(2), PELAVORINE_PORT_ENTREE);
        // Port 2's bit boxes stay hidden while the port is an input.
        QVERIFY(!Enfant<QCheckBox>(*fiche, "BitPort2_0")->isVisible());
        Enfant<QRadioButton>(*fiche, "SortiePort2")->click();
        QCOMPARE(couche.LireSensPort(2), PELAVORINE_PORT_SORTIE);
        QCheckBox* bit = Enfant<QCheckBox>(*fiche, "BitPort2_3");
        QVERIFY(bit->isVisible());
        bit->click();
        // Bit 3 gives the value 8, shown in hexadecimal with a "$" and two digits.
        QCOMPARE(couche.LirePort(2), 8);
        QCOMPARE(Enfant<QLineEdit>(*fiche, "EditHexaPort2")->text(), QStringLiteral("$08"));

        Enfant<QPushButton>(*fiche, "BoutonQuitter")->click();
        QVERIFY(!fiche->isVisible());
        // Quitting puts both ports back as inputs, whatever the window showed.
        QCOMPARE(couche.LireSensPort(1), PELAVORINE_PORT_ENTREE);
        QCOMPARE(couche.LireSensPort(2), PELAVORINE_PORT_ENTREE);
        // Every output back at 0 V: EA6 reads what SA1 emits.
        QVERIFY(std::abs(couche.Entrees().LireEA_Reel(6, 1)) < 0.01);
        QVERIFY(boites.textes.isEmpty());

        // Kept between uses, with the direction chosen for port 2.
        b.fenetre->Executer(Commande::TesterSysteme);
        // The window is reused, and opening it again applies the direction chosen before to port
        // 2.
        QCOMPARE(b.fenetre->findChild<TFicheTesterCarte*>(), fiche);
        QCOMPARE(couche.LireSensPort(2), PELAVORINE_PORT_SORTIE);
        // Escape closes the window the way Quitter does, with port 2 back as an input.
        QTest::keyClick(fiche, Qt::Key_Escape);
        QVERIFY(!fiche->isVisible());
        QCOMPARE(couche.LireSensPort(2), PELAVORINE_PORT_ENTREE);
    }

    void testingWithoutASystemSaysSo() {
        BoitesAuto boites;
        Bureau b(false);
        // The command still counts as executed; a message takes the window's place.
        QVERIFY(b.fenetre->Commandes().Executer(Commande::TesterSysteme));
        QCOMPARE(boites.textes, QStringList{QStringLiteral("Aucune carte n'est définie")});
        QVERIFY(!b.fenetre->findChild<TFicheTesterCarte*>());
    }

    // "Non" to the first-run question opens the dialog with its fields open; the system chosen
    // there, none at all, is stored and the next start keeps it.
    void firstStartNoOpensTheDialogAndTheChoiceStays() {
        QTemporaryDir dossier;
        Isoler(dossier);
        // Kept so the variable can be put back at the end, since the environment outlives this
        // test.
        const QByteArray avant = qgetenv("PELAVORINE_INTERFACES");
        qputenv("PELAVORINE_INTERFACES", Interfaces(dossier).toUtf8());
        QStringList questions;
        // Each box is answered "No", or OK when it has no "No" button; questions are recorded.
        BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre genre) {
            if (genre == BoitesMessages::Genre::Question) questions << boite.text();
            QAbstractButton* non = boite.button(QMessageBox::No);
            return non ? non : boite.button(QMessageBox::Ok);
        });
        bool ouvert = false;
        bool premierOuvert = false; // the fields open at once
        QTimer attente;
        // Polls every 10 ms because the start-up opens the dialog at a moment the test cannot
        // know; ouvert keeps the answer to one time. Entry 0 is what the test later expects to be
        // stored as "AUCUNE CARTE".
        connect(&attente, &QTimer::timeout, this, [&] {
            auto* f = qobject_cast<TFicheMenuMateriel*>(QApplication::activeModalWidget());
            if (!f || ouvert) return;
            ouvert = true;
            QComboBox* liste = Enfant<QComboBox>(*f, "ComboBoxNomSysteme");
            premierOuvert = liste->isEnabled();
            emit liste->activated(0);
            Enfant<QPushButton>(*f, "BoutonOk")->click();
        });
        attente.start(10);
        {
            // Starting with no arguments runs the first-run question and the dialog before the
            // constructor returns.
            Demarrage programme({});
            QVERIFY(ouvert);
            QVERIFY(premierOuvert);
            QCOMPARE(questions.size(), 1);
            QVERIFY(questions[0].startsWith(
                QStringLiteral("Le logiciel a détecté la présence du système : ")));
            QVERIFY(programme.Work().Interface().SansSysteme());
        }
        // Read once the first start's scope has ended.
        QCOMPARE(Stocke(dossier, "Systeme/Acquisition").toString(), QStringLiteral("AUCUNE CARTE"));
        {
            Demarrage second({});
            // The second start finds the stored choice and asks no new question.
            QCOMPARE(questions.size(), 1);
            QVERIFY(second.Work().Interface().SansSysteme());
        }
        attente.stop();
        // Removes the interception so later tests show ordinary boxes.
        BoitesMessages::FixerInterception(nullptr);
        qputenv("PELAVORINE_INTERFACES", avant);
    }
};

QTEST_MAIN(MaterielTest)
#include "MaterielTest.moc"
