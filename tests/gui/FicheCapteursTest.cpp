/*
 * Qt tests that drive the sensor forms and dialogs against the simulated interface. Each test
 * builds its own Poste: a temporary folder holding the configuration paths, a work loaded on the
 * simulated interface and a supplied sensor file, while a BoitesAuto collects the texts of the
 * message boxes shown. File pickers and the definition dialog are swapped for the lambdas
 * `demanderFichier` and `executerDefinition`, so the tests run without user input. `initTestCase`
 * must set the simulation's environment variables before any Poste loads the interface. Results
 * are checked through the grid, the sensor files read back, the work's inputs and the saved
 * configuration.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"
#include "gui/acquisition/TFicheParametres.h"
#include "gui/capteurs/DialogueDefinitionCapteur.h"
#include "gui/capteurs/DialogueDetectionCapteurs.h"
#include "gui/capteurs/SurveillanceCapteurs.h"
#include "gui/capteurs/TFicheCapteurs.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/HoteBureau.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelavorine;

namespace {

// One-channel values shared by the thermometer and the neighbour's file; the detection test shows
// that the first three fields become the input's name, unit and scale.
const ValeursVoieCapteur kTemperature{
    QStringLiteral("TEMP"), QStringLiteral("°C"), 26, -20, -20, 110};

// Builds a sensor record; both members of each channel pair start from the same values. Without
// `v2` the record keeps its defaults for the channel count and choice. With `v2` it becomes a
// two-channel sensor whose channel the user may choose.
EnregistrementCapteur Capteur(std::uint32_t numero, const QString& description,
                              const ValeursVoieCapteur& v1,
                              std::optional<ValeursVoieCapteur> v2 = std::nullopt) {
    EnregistrementCapteur e;
    e.numero = numero;
    e.description = description;
    e.voies[0] = {v1, v1};
    if (v2) {
        e.voies[1] = {*v2, *v2};
        e.nbVoies = 2;
        e.choixVoie = true;
    }
    return e;
}

// A work over the simulated interface; its sensor files, handler folder and configuration in
// a folder of their own. The supplied file holds a thermometer (1) and a colorimeter (21).
struct Poste {
    // Declared first because members are initialised in declaration order and `configuration`
    // takes all its paths from this folder; the folder and its files go away with the Poste.
    QTemporaryDir dossier;
    Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    // Must precede `travail`, which is built on it.
    HoteBureau hote;
    Travail travail{hote};
    // Result of loading the simulated interface; tests that need the interface to measure or
    // detect verify it first.
    bool charge = false;

    Poste() {
        CoucheInterface& c = travail.Interface();
        // The folder searched for interfaces is the one that holds the simulation library named by
        // the build.
        c.Lister({QFileInfo(QStringLiteral(PELAVORINE_SIMULATION_SO)).path()});
        c.Selectionner(QStringLiteral("SIMULATION"));
        charge = c.Charger();
        // The channels come from the loaded interface's description, so this follows `Charger` and
        // comes before the new work is prepared.
        travail.FixerVoies(c.Description());
        travail.PreparerNouveauTravail();
        travail.capteurs.fichierFourni = configuration.fichierCapteursFourni;
        travail.capteurs.fichierUtilisateur = configuration.fichierCapteursUser;
        travail.capteurs.dossiersGestionnaire = {dossier.path()};
        // Only the supplied file is written. The user's file is left missing, which the first test
        // relies on to see the request for it.
        FichierCapteurs::EcrireFichier(
            configuration.fichierCapteursFourni,
            {Capteur(1, QStringLiteral("Thermomètre"), kTemperature),
             Capteur(21, QStringLiteral("Colorimètre"),
                     {QStringLiteral("Absorb"), QString(), 0.4, 0, 0, 2},
                     ValeursVoieCapteur{QStringLiteral("Transmit"), QStringLiteral("%"), 20, 0, 0,
                                        100})});
    }
    // A fresh view over both files, so tests read back what the forms stored rather than any
    // in-memory state.
    FichierCapteurs Fichiers() const {
        return {travail.capteurs.fichierFourni, travail.capteurs.fichierUtilisateur};
    }
    // Dereferences the rule's result unchecked; callers pass only input numbers 0 to 7.
    TypeVoie& Entree(int n) { return *regles::Entree(travail.Variables(), n); }
};

// Looks a widget up by its object name. A missing control aborts the whole run with `qFatal`
// instead of failing later on a null pointer.
template <class T> T* Controle(const QObject& parent, const char* nom) {
    T* c = parent.findChild<T*>(QString::fromLatin1(nom));
    if (!c) qFatal("pas de contrôle %s", nom);
    return c;
}

QAction* Action(const QObject& parent, const char* nom) {
    return Controle<QAction>(parent, nom);
}

} // namespace

// Each private slot runs as one test. `configuration_` lives as long as the test object, so the
// configuration folder named in the environment stays valid for every test.
class FicheCapteursTest : public QObject {
    Q_OBJECT
    QTemporaryDir configuration_;

private slots:
    // Runs once, before any test creates a Poste.
    void initTestCase() {
        // Read by the simulated interface when it is loaded: the box holds the colorimeter in
        // socket 1 and the thermometer in socket 4.
        qputenv("PELAVORINE_SIMULATION_CAPTEURS", "21,0,0,1");
        qputenv("PELAVORINE_SIMULATION_FAST", "1");
        // Where StockageConfiguration reads and writes; the second test reads the saved user file
        // back from here.
        qputenv("PELAVORINE_CONFIG_DIR", configuration_.path().toLocal8Bit());
    }

    // Covers the whole lifecycle: the first `Preparer` with no user file, then add, modify and
    // delete, each through the definition dialog hook.
    void theFormAddsModifiesAndDeletesThroughTheDefinitionDialog() {
        Poste p;
        BoitesAuto boites;
        TFicheCapteurs f(p.travail, p.configuration, nullptr);
        QStringList demandes;
        // Returning an empty string stands for a cancelled file picker.
        f.demanderFichier = [&](const QString& titre, const QString&) {
            demandes << titre;
            return QString();
        };
        f.Preparer();
        // The missing user's file was asked for; cancelling takes the default one, created.
        QCOMPARE(demandes,
                 QStringList{QStringLiteral("Rechercher le fichier capteur utilisateur")});
        const QString utilisateur = p.configuration.CapteursUserParDefaut();
        QVERIFY(FichierCapteurs::LireFichier(utilisateur));
        QCOMPARE(f.windowTitle(), QStringLiteral("Fichier utilisateur :  ") + utilisateur);
        QTableWidget* grille = f.Grille();
        QCOMPARE(grille->horizontalHeaderItem(0)->text(),
                 QStringLiteral("Description des capteurs"));
        QCOMPARE(grille->horizontalHeaderItem(1)->text(), QStringLiteral("IDF"));
        QCOMPARE(grille->rowCount(), 2);
        // The IDF column pads supplied numbers to four digits ("0021"); the user's 65537 appears
        // later as " 65537".
        QCOMPARE(grille->item(1, 1)->text(), QStringLiteral("0021"));

        // "Ajouter": OK without a name is refused, then the sensor is stored.
        QString titre;
        // First accept with only a description: if the dialog accepts it the lambda returns at
        // once and the later name check fails. Once refused, a name and a scale are filled in and
        // the second accept must pass.
        f.executerDefinition = [&](DialogueDefinitionCapteur& d) {
            titre = d.windowTitle();
            Controle<QLineEdit>(d, "descripteur")->setText(QStringLiteral("Cellule de charge"));
            d.accept();
            if (d.result() == QDialog::Accepted) return true;
            Controle<ChampChaine>(d, "nom")->setText(QStringLiteral("Masse"));
            Controle<ChampReel>(d, "ampli")->setText(QStringLiteral("2.5"));
            d.accept();
            return d.result() == QDialog::Accepted;
        };
        Action(f, "ajouter")->trigger();
        QCOMPARE(titre, QStringLiteral("Définition d'un capteur"));
        QVERIFY(boites.textes.contains(DialogueDefinitionCapteur::NomEtDescription));
        QCOMPARE(grille->rowCount(), 3);
        // The first sensor added to an empty user file gets number 65537.
        QCOMPARE(grille->item(2, 1)->text(), QStringLiteral(" 65537"));
        QCOMPARE(f.Selection(), 65537u);
        auto stocke = p.Fichiers().Trouver(65537);
        QVERIFY(stocke);
        QCOMPARE(stocke->description, QStringLiteral("Cellule de charge"));
        QCOMPARE(stocke->Voie(1).courant.nom, QStringLiteral("Masse"));
        QCOMPARE(stocke->Voie(1).courant.echelle, 2.5);

        // "Modifier" a supplied sensor: its description and scale are not editable; the edit
        // goes to the user's file.
        const QByteArray fourni = [&] {
            // Bytes of the supplied file taken before the edit, to show at the end that modifying
            // a supplied sensor leaves this file byte for byte unchanged.
            QFile fichier(p.travail.capteurs.fichierFourni);
            return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
        }();
        f.Selectionner(1);
        // A supplied sensor cannot be deleted from the form.
        QVERIFY(!Action(f, "supprimer")->isEnabled());
        bool verrouille = false;
        f.executerDefinition = [&](DialogueDefinitionCapteur& d) {
            // Checked inside the dialog: for a supplied sensor the description is read-only and
            // the scale is disabled, yet the offset can still be edited.
            verrouille = Controle<QLineEdit>(d, "descripteur")->isReadOnly() &&
                         !Controle<ChampReel>(d, "ampli")->isEnabled();
            Controle<ChampReel>(d, "decal")->setText(QStringLiteral("-21"));
            d.accept();
            return d.result() == QDialog::Accepted;
        };
        Action(f, "modifier")->trigger();
        QVERIFY(verrouille);
        QCOMPARE(p.Fichiers().Trouver(1)->Voie(1).courant.decalage, -21.0);
        // The edited copy of sensor 1 is found in the user's file, which already held 65537.
        QCOMPARE(FichierCapteurs::Position(utilisateur, 1), 2);
        QFile fichier(p.travail.capteurs.fichierFourni);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        QCOMPARE(fichier.readAll(), fourni);

        // "Supprimer" a sensor of the user, after the question.
        f.Selectionner(65537);
        QVERIFY(Action(f, "supprimer")->isEnabled());
        Action(f, "supprimer")->trigger();
        QVERIFY(boites.textes.contains(TFicheCapteurs::QuestionSupprimer));
        QCOMPARE(grille->rowCount(), 2);
        QVERIFY(!p.Fichiers().Trouver(65537));
        // Adds, edits and deletes leave the form marked as modified.
        QVERIFY(f.Modifie());
    }

    // An unreadable file must leave the form as it was. A sound one replaces the user file, in the
    // grid, in the configuration and in the stored settings.
    void anotherUserFileIsOpenedOnlyWhenSound() {
        Poste p;
        BoitesAuto boites;
        // An existing user file keeps `Preparer` from asking for one.
        FichierCapteurs::CreerFichier(p.travail.capteurs.fichierUtilisateur);
        TFicheCapteurs f(p.travail, p.configuration, nullptr);
        f.Preparer();
        const QString avant = f.windowTitle();
        const QString abime = p.dossier.filePath(QStringLiteral("abime.cpt"));
        const QString autre = p.dossier.filePath(QStringLiteral("autre.cpt"));
        QFile a(abime);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write("pas un fichier de capteurs");
        a.close();
        QVERIFY(FichierCapteurs::EcrireFichier(
            autre, {Capteur(65540, QStringLiteral("Capteur du voisin"), kTemperature)}));

        QString choisi = abime;
        f.demanderFichier = [&](const QString&, const QString&) { return choisi; };
        Action(f, "ouvrir")->trigger();
        // Refused: the title and the two supplied rows are unchanged.
        QCOMPARE(boites.textes.value(0), QStringLiteral("Fichier capteur absent ou invalide."));
        QCOMPARE(f.windowTitle(), avant);
        QCOMPARE(f.Grille()->rowCount(), 2);

        choisi = autre;
        Action(f, "ouvrir")->trigger();
        QCOMPARE(f.windowTitle(), QStringLiteral("Fichier utilisateur :  ") + autre);
        // Three rows: the two supplied sensors plus the neighbour's one.
        QCOMPARE(f.Grille()->rowCount(), 3);
        QVERIFY(boites.textes.contains(TFicheCapteurs::QuestionParDefaut));
        // The configuration keeps the full path, while the stored setting below holds only the
        // file name.
        QCOMPARE(p.configuration.fichierCapteursUser, autre);
        QCOMPARE(StockageConfiguration().LireTexte(QStringLiteral("Fichiers"),
                                                   QStringLiteral("CapteursUser")),
                 QStringLiteral("autre.cpt"));
    }

    // Worked case: points (1 V, 20) and (3 V, 80) give scale (80 − 20) / (3 − 1) = 30 and offset
    // 20 − 30 × 1 = −10. Later 2 V on EA6 should read 30 × 2 − 10 = 50 in the sensor's unit.
    void calibrationInTwoPointsOnEA6() {
        Poste p;
        QVERIFY(p.charge);
        BoitesAuto boites;
        DialogueDefinitionCapteur d(p.travail, EnregistrementCapteur::Nouveau(65537), nullptr);
        QVERIFY(Controle<QGroupBox>(d, "deuxPoints")->isVisibleTo(&d));
        auto* entree = Controle<QComboBox>(d, "entree");
        // Inputs are chosen by their item data, not by their row.
        entree->setCurrentIndex(entree->findData(6));
        QCOMPARE(entree->currentText(), QStringLiteral(" Entrée n° 6"));
        const PointsEntree& e = p.travail.Interface().Entrees();
        // SA1, wired back to EA6, at two constants in turn.
        e.EcrireSA_Reel(1, 1.0);
        Controle<ChampReel>(d, "valeur1")->setText(QStringLiteral("20"));
        Controle<QPushButton>(d, "mesurer1")->click();
        e.EcrireSA_Reel(1, 3.0);
        Controle<ChampReel>(d, "valeur2")->setText(QStringLiteral("80"));
        Controle<QPushButton>(d, "mesurer2")->click();
        // The measured voltages are those written on SA1, within a millivolt.
        QVERIFY(std::abs(Controle<ChampReel>(d, "tension1")->Valeur() - 1.0) < 1e-3);
        QVERIFY(std::abs(Controle<ChampReel>(d, "tension2")->Valeur() - 3.0) < 1e-3);
        const auto r = d.EtalonnageDeuxPoints();
        QVERIFY(r);
        QVERIFY2(std::abs(r->echelle - 30.0) < 0.05, qPrintable(QString::number(r->echelle)));
        QVERIFY2(std::abs(r->decalage + 10.0) < 0.1, qPrintable(QString::number(r->decalage)));
        QVERIFY(!Controle<QLabel>(d, "resultat")->text().isEmpty());
        // A point without its value: nothing is calculated.
        Controle<ChampReel>(d, "valeur2")->clear();
        // With a point lacking its value, the calibration yields nothing.
        QVERIFY(!d.EtalonnageDeuxPoints());
        Controle<ChampReel>(d, "valeur2")->setText(QStringLiteral("80"));

        Controle<QLineEdit>(d, "descripteur")->setText(QStringLiteral("Sonde étalonnée"));
        Controle<ChampChaine>(d, "nom")->setText(QStringLiteral("Theta"));
        // Accepting a valid dialog stores the sensor, here in the user's file under 65537.
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto stocke = p.Fichiers().Trouver(65537);
        QVERIFY(stocke);
        QVERIFY(std::abs(stocke->Voie(1).courant.echelle - 30.0) < 0.05);

        // The sensor chosen for EA6: the samples come in its unit.
        ModeleParametres modele(p.travail, p.travail.Interface());
        // Assigns sensor 65537 to EA6 through the parameters model. An empty string from
        // `AppliquerEntree` means the input was accepted, and `Valider` commits it to the work.
        ModeleParametres::Entree en = modele.LireEntree(6);
        QVERIFY(modele.ChoisirCapteur(6, en, 65537));
        en.mode = TypeVoie::Automatique;
        QCOMPARE(modele.AppliquerEntree(6, en), QString());
        modele.Valider();
        // Every other input is made inactive, so only EA6 is acquired.
        for (int n = 0; n <= 7; ++n)
            if (n != 6) p.Entree(n).Etat = TypeVoie::Inactif;
        regles::AppliquerNbPoints(p.travail, 10);
        // Mid-range voltage; the trace in the test header expects samples near 50.
        e.EcrireSA_Reel(1, 2.0);
        Acquisition acquisition(p.travail, p.travail.Interface());
        // `Lancer` returns 0 for a successful acquisition.
        QCOMPARE(acquisition.Lancer(), 0);
        const TypeVoie& theta = p.Entree(6);
        QCOMPARE(theta.Nom, QStringLiteral("Theta"));
        QCOMPARE(theta.NbPoints, 10);
        QVERIFY2(std::abs(theta.LirePoint(5) - 50.0) < 0.2,
                 qPrintable(QString::number(theta.LirePoint(5))));
    }

    void calibrationByAMissingHandlerIsReported() {
        Poste p;
        BoitesAuto boites;
        {
            // Scoped so this dialog on supplied sensor 1, which shows no calibrate button, is
            // destroyed before the second one is built.
            DialogueDefinitionCapteur d(p.travail, *p.Fichiers().Trouver(1), nullptr);
            QVERIFY(!Controle<QPushButton>(d, "etalonner")->isVisibleTo(&d));
        }
        DialogueDefinitionCapteur d(p.travail, EnregistrementCapteur::Nouveau(65537), nullptr);
        Controle<QLineEdit>(d, "descripteur")->setText(QStringLiteral("Mon capteur"));
        QPushButton* etalonner = Controle<QPushButton>(d, "etalonner");
        QVERIFY(etalonner->isVisibleTo(&d));
        // The handler folder is the empty temporary folder, so calibrating reports the handler as
        // missing, naming the sensor by its description.
        etalonner->click();
        QCOMPARE(
            boites.textes.value(0),
            QStringLiteral("Le gestionnaire du capteur Mon capteur est introuvable ou en erreur"));
    }

    void parametersFormOffersTheSensors() {
        Poste p;
        BoitesAuto boites;
        QVERIFY(p.Fichiers().Stocker(
            Capteur(65537, QStringLiteral("Mon capteur"),
                    {QStringLiteral("Force"), QStringLiteral("N"), 5, 1, -50, 50}),
            false));
        TFicheParametres f(p.travail, p.travail.Interface());
        f.OuvrirPage(ModeleParametres::PageEntrees, 2);
        auto* capteur = Controle<QComboBox>(f, "capteur");
        // Four entries: "[Aucun]" and one for each of the three stored sensors.
        QCOMPARE(capteur->count(), 4);
        QCOMPARE(capteur->itemText(0), QStringLiteral("[Aucun]"));
        // "redefinir" only shows once a sensor is chosen.
        QVERIFY(!Controle<QPushButton>(f, "redefinir")->isVisibleTo(&f));
        const int i = capteur->findData(65537u);
        QVERIFY(i > 0);
        capteur->setCurrentIndex(i);
        // `setCurrentIndex` does not emit `activated`, which Qt sends only on user interaction, so
        // the signal is emitted by hand.
        emit capteur->activated(i);
        QCOMPARE(Controle<ChampChaine>(f, "entreeNom")->text(), QStringLiteral("Force"));
        QVERIFY(!Controle<ChampReel>(f, "ampli")->isEnabled());
        QCOMPARE(Controle<ChampReel>(f, "ampli")->Valeur(), 5.0);
        QVERIFY(Controle<QPushButton>(f, "redefinir")->isVisibleTo(&f));
        // OK writes the sensor's name and scale into input 2 and records the assignment.
        Controle<QPushButton>(f, "ok")->click();
        QCOMPARE(p.Entree(2).Nom, QStringLiteral("Force"));
        QCOMPARE(p.Entree(2).Echelle, 5.0);
        QCOMPARE(AffectationCapteurs::CapteurDe(p.travail, 2), 65537u);
    }

    void detectionOnTheSimulatedInterface() {
        Poste p;
        QVERIFY(p.charge);
        SurveillanceCapteurs s(p.travail, nullptr);
        // No re-read delay, so detection completes quickly under test.
        s.delaiRelecture = 0;
        s.Demarrer(50);
        QVERIFY(s.Boite());
        // Waits in the event loop until the polling opens the detection dialog.
        QTRY_VERIFY(s.Dialogue());
        DialogueDetectionCapteurs* d = s.Dialogue();
        QCOMPARE(d->windowTitle(), QStringLiteral("Détection automatique de capteur"));
        QCOMPARE(Controle<QLabel>(*d, "entete")->text(), QStringLiteral("Capteur(s) détecté(s)"));
        // One-channel sensors first.
        auto* thermometre = Controle<QGroupBox>(*d, "douille4");
        auto* colorimetre = Controle<QGroupBox>(*d, "douille1");
        QCOMPARE(thermometre->title(), QStringLiteral("Thermomètre"));
        // The thermometer comes first in the layout although its socket number is higher, because
        // one-channel sensors are listed first.
        QVERIFY(d->layout()->indexOf(thermometre) < d->layout()->indexOf(colorimetre));
        // A one-channel sensor offers no channel choice, so there is no button.
        QVERIFY(!d->Choix(4, 1));
        QCOMPARE(d->Choix(1, 1)->text(), QStringLiteral("Absorb"));
        QCOMPARE(d->Choix(1, 2)->text(), QStringLiteral("Transmittance"));
        QVERIFY(d->Details(4).contains(QStringLiteral("TEMP")));
        // Chooses the colorimeter's second channel before confirming.
        d->Choix(1, 2)->setChecked(true);
        Controle<QPushButton>(*d, "ok")->click();
        QTRY_VERIFY(!s.Dialogue());

        // Socket 1: the chosen second channel on EA4, EA0 inhibited; socket 4: EA3, EA7 inhibited.
        QCOMPARE(p.Entree(4).Nom, QStringLiteral("Transmit"));
        QCOMPARE(p.Entree(4).Echelle, 20.0);
        QCOMPARE(p.Entree(4).Etat, std::uint8_t{TypeVoie::Automatique});
        // 255 marks an input inhibited by a two-channel sensor whose other channel was chosen.
        QCOMPARE(AffectationCapteurs::CapteurDe(p.travail, 0), 255u);
        QCOMPARE(p.Entree(3).Nom, QStringLiteral("TEMP"));
        QCOMPARE(p.Entree(3).Unite, QStringLiteral("°C"));
        QCOMPARE(AffectationCapteurs::CapteurDe(p.travail, 7), 255u);
        // Each detected sensor also titles a window with its description.
        const DonneesFenetre* f5 = p.travail.TableDesFenetres().Donnees(5);
        QVERIFY(f5);
        QCOMPARE(f5->titreUtilisateur, QStringLiteral("Colorimètre"));
        const DonneesFenetre* f4 = p.travail.TableDesFenetres().Donnees(4);
        QVERIFY(f4);
        QCOMPARE(f4->titreUtilisateur, QStringLiteral("Thermomètre"));

        // The parameters form shows the inhibited input as such.
        ModeleParametres modele(p.travail, p.travail.Interface());
        // The parameters model reports the inhibited input as sensor 255 in inactive mode.
        QCOMPARE(modele.LireEntree(0).capteur, 255u);
        QCOMPARE(modele.LireEntree(0).mode, std::uint8_t{TypeVoie::Inactif});
        modele.Valider();

        // Nothing changed since: the next poll opens nothing.
        s.Scruter();
        // Gives the poll time to act; with the sockets unchanged, no dialog reopens.
        QTest::qWait(50);
        QVERIFY(!s.Dialogue());
    }

    // The sensors window must open non-modal, and a second command must reuse it rather than open
    // another.
    void theDeskCommandOpensTheSensorsWindowAndLeavesTheDeskUsable() {
        BureauDeTest b;
        FichierCapteurs::CreerFichier(b.configuration.fichierCapteursUser);
        b.MontrerBureau();
        // Counts the visible sensors windows among top-level widgets.
        const auto fenetres = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<TFicheCapteurs*>(w) && w->isVisible()) ++n;
            return n;
        };
        QString titre;
        int ouvertes = -1;
        bool bureauBloque = true;
        // Fires from the event loop that runs while the window is open. The assertions after
        // `Executer` depend on this callback having run before `Executer` returned.
        QTimer::singleShot(0, [&] {
            TFicheCapteurs* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TFicheCapteurs*>(w); c && c->isVisible()) f = c;
            // Without a window the captured values keep their defaults, so the assertions below
            // fail.
            if (!f) return;
            titre = f->windowTitle();
            // A calibration needs the desk (an output to emit) while the window is open.
            bureauBloque = QApplication::activeModalWidget() != nullptr;
            // The command again brings the same window back.
            b.fenetre->Executer(Commande::Capteurs);
            // Still one window after the second command.
            ouvertes = fenetres();
            // Closing the window lets the outer `Executer` return.
            f->reject();
        });
        b.fenetre->Executer(Commande::Capteurs);
        QCOMPARE(titre,
                 QStringLiteral("Fichier utilisateur :  ") + b.configuration.fichierCapteursUser);
        QVERIFY(!bureauBloque);
        QCOMPARE(ouvertes, 1);
        QCOMPARE(fenetres(), 0);
    }
};

// Creates the QApplication and runs each private slot. The moc include is required because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FicheCapteursTest)
#include "FicheCapteursTest.moc"
