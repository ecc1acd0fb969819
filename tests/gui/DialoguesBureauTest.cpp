/*
 * Exercises the desktop dialogs under QtTest: the open/save file dialog, the DialoguesBureau
 * commands built on it, the text-export dialog, help page lookup, and the about and
 * memory-resources boxes. Before each test function, init builds a fresh HoteScripte, Travail and
 * Configuration. All of them are rooted in one temporary folder that lives as long as the test
 * object, so files written by one test are still there for the next. A modal dialog is driven by
 * queuing a zero-delay timer before the blocking call; its lambda runs inside the dialog's event
 * loop, fills the widgets, then accepts or rejects. Errors and questions reach the scripted host,
 * whose recorded texts and canned answers the tests check.
 */
#include "gui/app/DialoguesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/files/FichierTravail.h"
#include "core/store/Genres.h"
#include "core/store/TypeId.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/ReglagesExportTexte.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/app/BoiteAPropos.h"
#include "gui/app/BoiteRessources.h"
#include "gui/app/DialogueExportTexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace pelavorine;

namespace {

// Answers the next modal file dialog with reponse once it is shown.
void Repondre(std::function<void(DialogueFichier&)> reponse) {
    // The timer is queued before the caller starts the modal loop, so it fires once that loop runs
    // and the dialog is the active modal widget; a failed QVERIFY only leaves this lambda, and
    // QtTest still records the failure.
    QTimer::singleShot(0, [reponse] {
        auto* d = qobject_cast<DialogueFichier*>(QApplication::activeModalWidget());
        QVERIFY(d);
        reponse(*d);
    });
}

// Puts every location inside the temporary folder, the personal one being the folder itself, so a
// Configuration built from it reads and writes nothing outside the test.
Configuration::Emplacements Emplacements(const QTemporaryDir& dossier) {
    Configuration::Emplacements e;
    e.programme = dossier.filePath(QStringLiteral("programme"));
    e.personnel = dossier.path();
    e.donnees = dossier.filePath(QStringLiteral("donnees"));
    e.etat = dossier.filePath(QStringLiteral("etat"));
    e.cache = dossier.filePath(QStringLiteral("cache"));
    return e;
}

// Creates the missing parent folders first, since QFile::open does not create them; if the open
// fails, QVERIFY returns before anything is written.
void Ecrire(const QString& chemin, const QByteArray& texte) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texte);
}

} // namespace

// Records the URLs the desktop is asked to open instead of starting a browser.
class Ouvreur : public QObject {
    Q_OBJECT
public:
    // Filled in call order, so a test can compare the whole list, duplicates included.
    QList<QUrl> urls;
public slots:
    // Declared as a slot because QDesktopServices::setUrlHandler calls it by name with the QUrl.
    void ouvrir(const QUrl& url) { urls << url; }
};

// QTEST_MAIN makes a single instance, so the members below persist across test functions and only
// init resets the work, host and configuration.
class DialoguesBureauTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test function; dernierDossier points the file dialogs at the
    // temporary folder, which is why a bare name such as ESSAI.PL2 later resolves inside it.
    void init() {
        QVERIFY(dossier_.isValid());
        hote_ = std::make_unique<HoteScripte>();
        travail_ = std::make_unique<Travail>(*hote_);
        travail_->PreparerNouveauTravail();
        configuration_ = std::make_unique<Configuration>(Emplacements(dossier_));
        configuration_->dernierDossier = dossier_.path();
    }

    void openDialogBoxesGiveThePartsAndPreviewTheDescription() {
        const QString fichier = dossier_.filePath(QStringLiteral("decrit.PL2"));
        // The description text is stored in the file, and the preview checks below expect to read
        // it back; 0 is the success return.
        QCOMPARE(FichierTravail::EcrireTravail(*travail_, fichier, travail_->conserves,
                                               QStringLiteral("ligne 1\nligne 2")),
                 0);
        // The true argument makes an open dialog, hence the title "Ouvrir" and the four part
        // boxes.
        DialogueFichier d(nullptr, true, dossier_.path(), QString(), 0, QString(), 0);
        const QList<QCheckBox*> cases = {d.CaseValeurs(), d.CaseCalculs(), d.CaseEnvironnement(),
                                         d.CaseNotes()};
        const QStringList textes = {
            QStringLiteral(" Valeurs numériques"), QStringLiteral(" Lignes de calcul"),
            QStringLiteral(" Environnement"), QStringLiteral(" Feuille de notes")};
        // Each box's value in the Parties mask, in the order of cases: Valeurs 1, Calculs 4,
        // Environnement 2, Notes 8, summing to 15 when all are checked.
        const int bits[] = {1, 4, 2, 8};
        QCOMPARE(d.Parties(), 15);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(cases[i]->text(), textes[i]);
            QVERIFY(cases[i]->isChecked());
            cases[i]->setChecked(false);
            // Each box is cleared alone and then checked again, so only its own bit drops, e.g.
            // unchecking Calculs gives 15 - 4 = 11.
            QCOMPARE(d.Parties(), 15 - bits[i]);
            cases[i]->setChecked(true);
        }
        QVERIFY(d.ChampDescription()->isReadOnly());
        // Only the save dialog has the no-calculation box, so on an open dialog the accessor
        // returns null.
        QVERIFY(!d.CaseSansCalcul());
        QCOMPARE(d.nameFilters().size(), 5);
        QCOMPARE(d.windowTitle(), QStringLiteral("Ouvrir"));

        // Emitting the signal stands in for the user highlighting a file, which loads that file's
        // stored description into the preview.
        emit d.currentChanged(fichier);
        QCOMPARE(d.Description(), QStringLiteral("ligne 1\nligne 2"));
        emit d.currentChanged(dossier_.filePath(QStringLiteral("absent.PL2")));
        QCOMPARE(d.Description(), QStringLiteral("ligne 1\nligne 2")); // silent failure
        // Picking another name filter clears the preview.
        emit d.filterSelected(d.nameFilters().at(1));
        QVERIFY(d.Description().isEmpty());
    }

    void enterInTheDescriptionNeverConfirmsTheDialog() {
        const QString fichier = dossier_.filePath(QStringLiteral("present.PL2"));
        QCOMPARE(FichierTravail::EcrireTravail(*travail_, fichier, travail_->conserves), 0);
        // Both modes are checked because Enter must neither confirm the open dialog nor the save
        // dialog.
        for (const bool ouvrir : {true, false}) {
            DialogueFichier d(nullptr, ouvrir, dossier_.path(), QString(), 0, QString(), 0);
            d.selectFile(fichier);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.ChampDescription()->setFocus();
            QTest::keyClick(d.ChampDescription(), Qt::Key_A);
            QTest::keyClick(d.ChampDescription(), Qt::Key_Return);
            QTest::keyClick(d.ChampDescription(), Qt::Key_B);
            QVERIFY2(d.isVisible(), ouvrir ? "open" : "save");
            // 0 is QDialog::Rejected, the value while the dialog has not been accepted.
            QCOMPARE(d.result(), 0);
            // Read-only when opening: the keys change nothing; when saving, Enter is a new line.
            QCOMPARE(d.Description(), ouvrir ? QString() : QStringLiteral("a\nb"));
        }
    }

    void openCommandReturnsTheFileAndTheCheckedParts() {
        const QString fichier = dossier_.filePath(QStringLiteral("lu.PL2"));
        QCOMPARE(FichierTravail::EcrireTravail(*travail_, fichier, travail_->conserves), 0);
        DialoguesBureau dialogues(nullptr, *travail_, *configuration_);

        // Clearing only Calculs before accepting makes the expected parts 15 - 4 = 11.
        Repondre([&](DialogueFichier& d) {
            d.CaseCalculs()->setChecked(false);
            d.selectFile(fichier);
            static_cast<QDialog&>(d).accept();
        });
        ChoixOuverture choix = dialogues.DemanderOuverture();
        QCOMPARE(choix.nom, fichier);
        QCOMPARE(choix.parties, 11);

        Repondre([&](DialogueFichier& d) { // no part: nothing to open, no message
            for (QCheckBox* c :
                 {d.CaseValeurs(), d.CaseCalculs(), d.CaseEnvironnement(), d.CaseNotes()})
                c->setChecked(false);
            d.selectFile(fichier);
            static_cast<QDialog&>(d).accept();
        });
        choix = dialogues.DemanderOuverture();
        QVERIFY(choix.nom.isEmpty());
        QVERIFY(hote_->Textes(HoteScripte::Genre::Erreur).isEmpty());

        // A rejected dialog gives an empty name, which callers take as no file chosen.
        Repondre([](DialogueFichier& d) { d.reject(); });
        QVERIFY(dialogues.DemanderOuverture().nom.isEmpty());
    }

    void saveDialogOffersThreeTypesAndKeepsItsOptions() {
        // A save dialog seeded with the description "notes" and the NotesApresLecture option,
        // which the checks below expect as the initial state of the notes box and the text field.
        DialogueFichier d(nullptr, false, dossier_.path(), QString(), 0, QStringLiteral("notes"),
                          option::NotesApresLecture);
        // The type list is reached by its Qt object name; the test needs the Qt-drawn dialog for
        // this child to exist.
        auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QStringList vus;
        for (int i = 0; i < types->count(); ++i)
            vus << types->itemText(i);
        QCOMPARE(vus, (QStringList{QStringLiteral("Pelavorine 2000 (*.PL2)"),
                                   QStringLiteral("Pelavorine 1.xx et 2.xx (*.PLC)"),
                                   QStringLiteral("Texte (*.TXT)")}));
        // The part boxes exist only when opening.
        QVERIFY(!d.CaseValeurs());
        QCOMPARE(d.windowTitle(), QStringLiteral("Enregistrer sous"));
        QCOMPARE(d.CaseSansCalcul()->text(),
                 QStringLiteral(" Ne pas lancer les calculs après lecture du fichier"));
        QCOMPARE(d.CaseAfficherNotes()->text(),
                 QStringLiteral(" Afficher initialement la feuille de notes"));
        QVERIFY(!d.CaseSansCalcul()->isChecked());
        QVERIFY(d.CaseAfficherNotes()->isChecked());
        QVERIFY(!d.ChampDescription()->isReadOnly());
        QCOMPARE(d.Description(), QStringLiteral("notes"));
        // Writing 300 characters checks that the description is cut to 255.
        d.ChampDescription()->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(d.Description().size(), 255);
    }

    void saveCommandBuildsTheNameTheTypeAndTheOptions() {
        DialoguesBureau dialogues(nullptr, *travail_, *configuration_);
        // Historique is set here to show that the dialog replaces only the two after-reading bits
        // and keeps the rest.
        travail_->options = option::NotesApresLecture | option::Historique;
        // The extension comes from the name; the older-form type still applies.
        Repondre([](DialogueFichier& d) {
            // Filter 1 is the PLC type, so compatible becomes true although the typed name ends in
            // .PL2.
            d.selectNameFilter(d.nameFilters().at(1));
            d.CaseSansCalcul()->setChecked(true);
            d.CaseAfficherNotes()->setChecked(false);
            d.ChampDescription()->setPlainText(QStringLiteral("essai du jour"));
            d.selectFile(QStringLiteral("ESSAI.PL2"));
            static_cast<QDialog&>(d).accept();
        });
        const ChoixEnregistrement choix =
            dialogues.DemanderEnregistrement(QStringLiteral("/ailleurs/ancien.PL2"), QString());
        QCOMPARE(choix.nom, dossier_.filePath(QStringLiteral("ESSAI.PL2")));
        QVERIFY(choix.compatible);
        QCOMPARE(choix.description, QStringLiteral("essai du jour"));
        // Checking SansCalcul and clearing AfficherNotes turns NotesApresLecture|Historique into
        // SansCalculApresLecture|Historique.
        QCOMPARE(travail_->options,
                 std::uint16_t(option::SansCalculApresLecture | option::Historique));

        // A cancelled dialog changes neither the options nor the file type.
        Repondre([](DialogueFichier& d) {
            d.CaseSansCalcul()->setChecked(false);
            d.selectNameFilter(d.nameFilters().at(0));
            d.reject();
        });
        QVERIFY(dialogues.DemanderEnregistrement(QString(), QString()).nom.isEmpty());
        // The true value comes from the accepted save above, since the cancelled one leaves the
        // file type as it was.
        QVERIFY(travail_->fichierCompatible);
        QVERIFY(travail_->options & option::SansCalculApresLecture);
    }

    void aNameTypedUnderTheTextTypeIsATextTableNotTheWorkFile() {
        DialoguesBureau dialogues(nullptr, *travail_, *configuration_);
        // A work file with the same base name already exists, so an overwrite question would
        // appear if the typed name kept the .PL2 extension.
        Ecrire(dossier_.filePath(QStringLiteral("loi_ohm.PL2")), "travail");
        QStringList questions;
        // The user picks the type "Texte" and types the name alone; any overwrite question is
        // noted and answered "Non".
        Repondre([&questions](DialogueFichier& d) {
            auto* nom = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nom);
            // Filter 2 is Texte, the third type listed in the save dialog.
            d.selectNameFilter(d.nameFilters().at(2));
            nom->setText(QStringLiteral("loi_ohm"));
            // Queued before accept, this timer fires inside the nested loop of any question box
            // accept opens and answers No; if no box appears, it finds no QMessageBox and does
            // nothing.
            QTimer::singleShot(0, [&questions] {
                if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    questions << boite->text();
                    boite->button(QMessageBox::No)->click();
                }
            });
            // Runs accept through the meta-object by name, so the dialog's own name checks run as
            // for a real click.
            QMetaObject::invokeMethod(&d, "accept"); // the dialog's own checks
            // If the checks kept the dialog open, rejecting it lets DemanderEnregistrement return
            // instead of blocking.
            if (d.isVisible()) d.reject();
        });
        const ChoixEnregistrement choix =
            dialogues.DemanderEnregistrement(QStringLiteral("/ailleurs/loi_ohm.PL2"), QString());
        QCOMPARE(questions.join("|"), QString());
        // The bare name takes the Texte extension, so the result is loi_ohm.TXT and no question is
        // asked about loi_ohm.PL2.
        QCOMPARE(choix.nom, dossier_.filePath(QStringLiteral("loi_ohm.TXT")));
    }

    void usedFileMovesTheStartFolderAndTheHistory() {
        DialoguesBureau dialogues(nullptr, *travail_, *configuration_);
        QSignalSpy historique(&dialogues, &DialoguesBureau::historiqueChange);
        // The folder of the used file becomes the start folder, and its .TXT extension makes the
        // initial type 2, the Texte entry.
        dialogues.FichierUtilise(QStringLiteral("/x/y/essai.TXT"));
        QCOMPARE(configuration_->dernierDossier, QStringLiteral("/x/y"));
        QCOMPARE(dialogues.TypeInitial(), 2);
        QCOMPARE(historique.count(), 0); // no list yet: none is made
        // Once a history list exists, the used file is put at its front and historiqueChange is
        // emitted once.
        configuration_->historique = QStringList{QStringLiteral("/a.PL2")};
        dialogues.FichierUtilise(QStringLiteral("/x/y/b.PL2"));
        QCOMPARE(*configuration_->historique,
                 (QStringList{QStringLiteral("/x/y/b.PL2"), QStringLiteral("/a.PL2")}));
        QCOMPARE(historique.count(), 1);
    }

    void exportDialogRefusesASeventeenthVariable() {
        // Seventeen variables each get 5 points, one more than the export dialog accepts.
        for (int i = 0; i < 17; ++i) {
            const int slot = travail_->Variables().CreerVariable(QStringLiteral("V%1").arg(i), 5,
                                                                 genre::Acquise);
            QVERIFY(slot > 0);
            travail_->Variables().Variable(slot)->NbPoints = 5;
        }
        ReglagesExportTexte reglages;
        DialogueExportTexte d(nullptr, *travail_, reglages);
        QCOMPARE(d.windowTitle(), QStringLiteral("Enregistrement dans un fichier TEXTE"));
        QComboBox* toutes = d.ListeToutes();
        // The list can also hold the work's own variables, so V0 is found by name and the next
        // sixteen entries are assumed to follow it.
        const int premier = toutes->findText(QStringLiteral("V0"));
        QVERIFY(premier >= 0);
        QVERIFY(toutes->count() >= premier + 17);
        toutes->setCurrentIndex(premier);
        QVERIFY(d.Ajouter());
        QVERIFY(!d.Ajouter()); // already present
        for (int i = 1; i < 16; ++i) {
            toutes->setCurrentIndex(premier + i);
            QVERIFY(d.Ajouter());
        }
        QVERIFY(hote_->Textes(HoteScripte::Genre::Erreur).isEmpty());
        toutes->setCurrentIndex(premier + 16);
        // The seventeenth addition is refused and reported once through the host's error messages.
        QVERIFY(!d.Ajouter());
        QCOMPARE(hote_->Textes(HoteScripte::Genre::Erreur),
                 QStringList{QStringLiteral("16 variables maximum sont autorisées")});
        QCOMPARE(d.ListeChoisies()->count(), 16);

        d.ListeChoisies()->setCurrentRow(0);
        // Removing row 0 drops V0, so V1 to V15 remain in slots 0 to 14, and slot 15 holds 0 to
        // mark it unused.
        d.Enlever();
        d.Titre()->setText(QStringLiteral("Mesures"));
        d.Point()->setChecked(true);
        d.accept();
        const TableVariables& table = travail_->Variables();
        QCOMPARE(table.Variable(reglages.variables[0])->Nom, QStringLiteral("V1"));
        QCOMPARE(table.Variable(reglages.variables[14])->Nom, QStringLiteral("V15"));
        QCOMPARE(reglages.variables[15], 0);
        QCOMPARE(reglages.titre, QStringLiteral("Mesures"));
        QCOMPARE(reglages.separateurDecimal, QLatin1Char('.'));
        QCOMPARE(reglages.separateurValeurs, QLatin1Char('\t'));

        // "Initialiser" asks first and restores the defaults.
        DialogueExportTexte e(nullptr, *travail_, reglages);
        // A new dialog built from the same settings reloads the 15 chosen variables.
        QCOMPARE(e.ListeChoisies()->count(), 15);
        // The scripted answers are taken in order: the first Initialiser is declined and changes
        // nothing, the second is accepted and restores the defaults.
        hote_->reponses = {false, true};
        e.Initialiser();
        QCOMPARE(e.ListeChoisies()->count(), 15);
        e.Initialiser();
        QCOMPARE(e.ListeChoisies()->count(), 0);
        QVERIFY(e.Virgule()->isChecked() && e.Tabulation()->isChecked());
        QVERIFY(e.ConfigurationOui()->isChecked() && e.Titre()->text().isEmpty());
        QCOMPARE(hote_->Textes(HoteScripte::Genre::Question),
                 (QStringList{QStringLiteral("Tout réinitialiser"),
                              QStringLiteral("Tout réinitialiser")}));
    }

    void helpOpensTheNamedPageOrTheHomePage() {
        const QString aide = dossier_.filePath(QStringLiteral("aide"));
        // Two pages inside the help folder and one page outside it, used to check that lookups
        // cannot leave the folder.
        Ecrire(aide + QStringLiteral("/Accueil.htm"), "<html></html>");
        Ecrire(aide + QStringLiteral("/Fichiers/FichierOuvrir.htm"), "<html></html>");
        Ecrire(dossier_.filePath(QStringLiteral("dehors.htm")), "<html></html>");
        Aide::FixerDossier(aide);
        const QString accueil = aide + QStringLiteral("/Accueil.htm");
        // Chemin trims the blanks, turns backslashes into slashes and joins the result to the help
        // folder.
        QCOMPARE(Aide::Chemin(QStringLiteral(" \\Fichiers\\FichierOuvrir.htm ")),
                 aide + QStringLiteral("/Fichiers/FichierOuvrir.htm"));
        // A blank name, a missing page, a path that climbs out with .. and a folder all fall back
        // to the home page.
        QCOMPARE(Aide::Chemin(QStringLiteral("   ")), accueil);
        QCOMPARE(Aide::Chemin(QStringLiteral("\\Absente.htm")), accueil);
        QCOMPARE(Aide::Chemin(QStringLiteral("\\..\\dehors.htm")), accueil);
        QCOMPARE(Aide::Chemin(QStringLiteral("\\Fichiers")), accueil); // a folder

        Ouvreur ouvreur;
        // File URLs go to the Ouvreur while the handler is set, so clicking Aide records the page
        // instead of opening it.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &ouvreur, "ouvrir");
        DialogueFichier d(nullptr, true, dossier_.path(), QString(), 0, QString(), 0);
        d.BoutonAide()->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(ouvreur.urls, QList<QUrl>{QUrl::fromLocalFile(
                                   aide + QStringLiteral("/Fichiers/FichierOuvrir.htm"))});
        // Resets the help folder to the program's own, which later tests expect.
        Aide::FixerDossier(QString());
    }

    void shippedHelpHasEveryPageTheDialogsAndWindowsName() {
        Aide::FixerDossier(QString()); // the program's own help folder
        // An empty folder selects the program's own help, which must at least have a home page.
        const QString accueil = QDir(Aide::Dossier()).filePath(QStringLiteral("Accueil.htm"));
        QVERIFY2(QFileInfo(accueil).isFile(), qPrintable(accueil));
        for (const char* page :
             {"\\Fichiers\\FichierOuvrir.htm", "\\Fichiers\\FichierEnregistrer.htm",
              "\\Calculs\\FeuilleDeCalcul.htm", "\\Interface\\Fenetres.htm",
              "\\Outils\\OutilImagesVideo.htm"})
            QVERIFY2(Aide::Chemin(QLatin1String(page)) != accueil, page);
    }

    void aboutAndResourcesBoxesShowTheirTexts() {
        BoiteAPropos* boite = BoiteAPropos::Montrer(nullptr, QString());
        // The QPointer becomes null when the box is deleted, which shows that closing it also
        // frees it.
        QPointer<BoiteAPropos> garde(boite);
        QCOMPARE(boite->LabelVersion()->text(), QStringLiteral("Version 5.11"));
        // The system it runs on, "(Debian GNU/Linux 12 (bookworm))".
        const QString plateforme = boite->LabelPlateforme()->text();
        QVERIFY2(!plateforme.contains(QStringLiteral("Windows")), qPrintable(plateforme));
        QCOMPARE(plateforme, QLatin1Char('(') + QSysInfo::prettyProductName() + QLatin1Char(')'));
        QTest::keyClick(boite, Qt::Key_Space);
        QTRY_VERIFY(garde.isNull()); // closed and freed

        // The load is the share of memory not available: (16318808 - 4079702) / 16318808 =
        // 12239106 / 16318808 = 75 %.
        const EtatMemoire m = BoiteRessources::LireMemoire(
            "MemTotal:       16318808 kB\nMemFree:         1000000 kB\n"
            "MemAvailable:    4079702 kB\n");
        QCOMPARE(m.totalKo, 16318808);
        QCOMPARE(m.chargePourcent, 75);
        QCOMPARE(
            BoiteRessources::LireMemoire("MemTotal: 1000 kB\nMemFree: 900 kB\n").chargePourcent,
            10);
        // Text with no MemTotal line gives a total of 0.
        QCOMPARE(BoiteRessources::LireMemoire("rien").totalKo, 0);
        BoiteRessources r(nullptr, QString(), m);
        QCOMPARE(r.windowTitle(), QStringLiteral(" Ressources mémoire"));
        // Thousands are grouped with spaces, as in 1 000 ko.
        QCOMPARE(r.PhysMem()->text(), QStringLiteral("16 318 808 ko"));
        QCOMPARE(r.FreeRes()->text(), QStringLiteral("75 %"));
        QCOMPARE(BoiteRessources::TexteMemoire(999), QStringLiteral("999 ko"));
        QCOMPARE(BoiteRessources::TexteMemoire(1000), QStringLiteral("1 000 ko"));
    }

private:
    // Created once with the test object, so every test function shares the same temporary folder.
    QTemporaryDir dossier_;
    std::unique_ptr<HoteScripte> hote_;
    std::unique_ptr<Travail> travail_;
    std::unique_ptr<Configuration> configuration_;
};

QTEST_MAIN(DialoguesBureauTest)
#include "DialoguesBureauTest.moc"
