/*
 * Runs Qt Test checks on the main window over a fresh work: menus and icons, window tabs, status
 * lines, idle redraws, recent files, title and quit dialogs, shading, Greek typing, the input
 * pop-up and the input filter. Each test builds one or more Bureau desks, which put the
 * configuration's folders in a temporary directory, join the host to the window and hand it file
 * dialogs that cancel. A desk's constructor waits until the work's pending requests reach zero, so
 * tests start from a settled state. Compteur, PagesOuvertes and Cliquer watch events, catch help
 * pages and press dialog buttons without user input. Checks on visibility, activation, clicks or
 * geometry first show the window and wait until it is exposed.
 */
#include "gui/app/FenetrePrincipale.h"
#include "BoitesAuto.h"
#include "ChoixFenetreAuto.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/configuration/Configuration.h"
#include "core/files/CommandesFichier.h"
#include "core/files/DialoguesFichier.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/BoiteAPropos.h"
#include "gui/app/DialogueQuitter.h"
#include "gui/app/DialogueTitresFenetres.h"
#include "gui/app/LargeurTitres.h"
#include "gui/app/LigneEtat.h"
#include "gui/app/Rideau.h"
#include "gui/app/TableCommandes.h"
#include "gui/calc/EditeurFeuille.h"
#include "gui/calc/FenetreFeuille.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/ui/FiltreEntrees.h"
#include "gui/ui/HoteBureau.h"
#include "gui/ui/MenuSaisie.h"
#include "gui/ui/SaisieGrecque.h"
#include "gui/ui/SelecteurGrec.h"
#include "gui/windows/TFenCourbe.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <QtTest>
#include <memory>

using namespace pelavorine;
using C = Commande;

namespace {

// Presses each push button whose text is exactly the one given, ampersand mnemonics included; if
// none matches nothing happens, and if several match all of them are clicked.
void Cliquer(QWidget* dialogue, const QString& texte) {
    for (QPushButton* bouton : dialogue->findChildren<QPushButton*>())
        if (bouton->text() == texte) bouton->click();
}

// File dialogs that answer without asking: every dialog is cancelled.
class DialoguesMuets : public DialoguesFichier {
public:
    // Counted so a test can prove a path opened a file without asking for it, as the recent-files
    // test does with a count of 0.
    int ouvertures = 0;
    // Returns a default-constructed choice, which the callers treat as no file chosen.
    ChoixOuverture DemanderOuverture() override {
        ++ouvertures;
        return {};
    }
    // Answers with nomEnregistrement, empty unless a test sets it; the last field is always false.
    ChoixEnregistrement DemanderEnregistrement(const QString&, const QString&) override {
        ++enregistrements;
        return {nomEnregistrement, {}, false};
    }
    // Set by a test to make "save as" write to a known path, as sheetTypedRunSavedAndReopened
    // does.
    QString nomEnregistrement;
    int enregistrements = 0;
    // Always refuses the text-export settings.
    bool ReglerExportTexte(ReglagesExportTexte&) override { return false; }
};

// Counts the events of one type an object receives.
struct Compteur : QObject {
    // Only events of this type are counted.
    QEvent::Type type;
    int nombre = 0;
    // Installs itself as the target's event filter; Qt removes a filter automatically when the
    // filter object is destroyed, so a local counter needs no cleanup.
    Compteur(QObject* cible, QEvent::Type t) : type(t) { cible->installEventFilter(this); }
    // Returns false, so the event still reaches its target; the counter only watches.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == type) ++nombre;
        return false;
    }
};

// Help pages opened through the desktop's handler, noted instead of shown.
class PagesOuvertes : public QObject {
    Q_OBJECT
public:
    QStringList fichiers;
    // With this handler in place, QDesktopServices::openUrl on a file URL calls Noter instead of
    // starting a viewer.
    PagesOuvertes() { QDesktopServices::setUrlHandler("file", this, "Noter"); }
    // Unregistered in the destructor so tests that follow use the desktop's normal handling again.
    ~PagesOuvertes() override { QDesktopServices::unsetUrlHandler("file"); }
public slots:
    // Keeps only the file name, so the comparisons do not depend on where the help folder lies.
    void Noter(const QUrl& url) { fichiers << QFileInfo(url.toLocalFile()).fileName(); }
};

// A desk over a fresh work, with folders of its own.
struct Bureau {
    // Declared before configuration: members are built in declaration order, so the directory
    // exists when its path is read below.
    QTemporaryDir dossier;
    // All five folder entries point to the same temporary directory, so nothing a test writes
    // leaves it.
    Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    HoteBureau hote;
    // Built on hote, which must therefore be declared first.
    Travail travail{hote};
    DialoguesMuets dialogues;
    // Held by pointer so the window is built in the constructor body, after the work,
    // configuration and dialogs it uses.
    std::unique_ptr<FenetrePrincipale> fenetre;

    // avecDialogues false leaves the window with no file dialogs; menusOfAFreshWork checks that
    // Ouvrir is then disabled.
    explicit Bureau(bool avecDialogues = true) {
        fenetre = std::make_unique<FenetrePrincipale>(travail, configuration);
        // The host gets the window as parent only once the window exists.
        hote.FixerParent(fenetre.get());
        if (avecDialogues) fenetre->FixerDialogues(&dialogues);
        // The requests of the new work are handled before each test looks.
        QTRY_COMPARE(travail.Demandes(), 0);
    }
    // Destroys the window first, before the host, work and dialogs it was built on.
    ~Bureau() { fenetre.reset(); }

    // Reads the status line's tab texts from left to right.
    QStringList Onglets() const {
        QStringList textes;
        QTabBar* t = fenetre->Etat()->OngletsFenetres();
        for (int i = 0; i < t->count(); ++i)
            textes << t->tabText(i);
        return textes;
    }
    // Creates each window in the table first and synchronises once; without SynchroniserFenetres
    // the table would list windows that have no sub-window or tab.
    void Ouvrir(std::initializer_list<int> numeros) {
        for (int n : numeros)
            travail.TableDesFenetres().Creer(n);
        fenetre->SynchroniserFenetres();
    }
};

} // namespace

// Each private slot is one test; QTest runs them in order of declaration, each with its own desks.
class FenetrePrincipaleTest : public QObject {
    Q_OBJECT
private slots:
    // Compares the menu bar texts in order, mnemonics included.
    void menusOfAFreshWork() {
        Bureau b;
        QStringList barre;
        for (QAction* a : b.fenetre->menuBar()->actions())
            barre << a->text();
        QCOMPARE(barre,
                 (QStringList{"&Fichier", "&Edition", "&Matériel", "E&xécuter", "&Traitements",
                              "&Outils", "&Paramètres", "Fe&nêtres", "Action", "&Aide"}));

        // An empty touche means no shortcut: an empty key sequence turns into an empty string.
        struct Cas {
            C commande;
            QString texte;
            QString touche;
            bool active;
        };
        const QList<Cas> cas = {
            {C::Nouveau, "&Nouveau", "", true},
            {C::Ouvrir, "&Ouvrir", "Ctrl+O", true},
            {C::Enregistrer, "&Enregistrer", "Ctrl+S", true},
            {C::EnregistrerSous, "En&registrer sous...", "", true},
            {C::Quitter, "&Quitter", "Ctrl+Q", true},
            {C::Annuler, "&Annuler", "Ctrl+Z", false},
            {C::ModeTableur, "&Mode Tableur", "F11", true},
            {C::FeuilleNotes, "Feuille de &notes", "Ctrl+N", true},
            {C::LireImage, "&Lire image ou séquence vidéo", "", true},
            {C::TesterSysteme, "Tester système", "", false},
            {C::AcquerirSignaux, "&Acquérir signaux", "F10", true},
            {C::FeuilleCalcul, "&Feuille de calcul", "F3", true},
            {C::LancerCalculs, "&Lancer les calculs", "F2", true},
            {C::SyntheseHarmonique, "&Synthèse harmonique", "F7", true},
            {C::MesuresAutomatiques, "&Mesures automatiques", "Ctrl+A", true},
            {C::Parametres, "&Paramètres", "", true},
            {C::RafraichirFenetre, "Rafraîchir la fenêtre", "F8", true},
            {C::TitreFenetre, "Titre de fenêtre", "", true},
            {C::DefinirAction, "Définir une action de calcul", "", false},
            {C::Sommaire, "&Sommaire", "F1", true},
        };
        // QVERIFY2 on the action comes first, so a missing command is reported by its text instead
        // of being dereferenced.
        for (const Cas& c : cas) {
            QAction* a = b.fenetre->Action(c.commande);
            QVERIFY2(a, qPrintable(c.texte));
            QCOMPARE(a->text(), c.texte);
            QCOMPARE(a->shortcut().toString(), c.touche);
            QVERIFY2(a->isEnabled() == c.active, qPrintable(c.texte));
        }
        // Copier and Coller exist but are hidden on a fresh work.
        QVERIFY(!b.fenetre->Action(C::Copier)->isVisible());
        QVERIFY(!b.fenetre->Action(C::Coller)->isVisible());
        // "&Droites" is expected as the last item of the arrows menu.
        QCOMPARE(b.fenetre->Menu(C::MenuFleches)->actions().last()->text(),
                 QStringLiteral("&Droites"));

        // The icons: hint, default visibility.
        QCOMPARE(b.fenetre->Icone(C::Ouvrir)->toolTip(), QStringLiteral("Ouvrir un fichier"));
        // Ouvrir's icon is shown by default while Nouveau's is not, though both commands are
        // enabled.
        QVERIFY(b.fenetre->Icone(C::Ouvrir)->isVisible());
        QVERIFY(!b.fenetre->Icone(C::Nouveau)->isVisible());
        // The tooltip is compared with its trailing space.
        QCOMPARE(b.fenetre->Icone(C::AnnulerCalibrage)->toolTip(),
                 QStringLiteral("Annuler calibrage "));
        // NotationIngenieur's icon starts checked.
        QVERIFY(b.fenetre->Icone(C::NotationIngenieur)->isChecked());
        // Vecteurs' icon starts disabled; aCommandIsBuiltByItsHandler has to show it before it can
        // be enabled.
        QVERIFY(!b.fenetre->Icone(C::Vecteurs)->isEnabled());

        // Without file dialogs the file commands cannot run.
        Bureau sans(false);
        // Only the commands that need a file dialog go disabled: Nouveau stays enabled on the same
        // desk.
        QVERIFY(!sans.fenetre->Action(C::Ouvrir)->isEnabled());
        QVERIFY(sans.fenetre->Action(C::Nouveau)->isEnabled());
    }

    // Window 1 exists on a fresh work; 3 and 9 are added to it.
    void tabsFollowTheOpenWindows() {
        Bureau b;
        b.Ouvrir({3, 9});
        // Two fixed tabs come first, then one per window by number; window 9 is labelled "n° A1".
        QCOMPARE(b.Onglets(), (QStringList{"Calcul", "Tableur", "n° 1", "n° 3", "n° A1"}));
        QTabBar* onglets = b.fenetre->Etat()->OngletsFenetres();
        // Index 4 is window 9, the last one created, which is therefore current.
        QCOMPARE(onglets->currentIndex(), 4);
        QCOMPARE(b.fenetre->SousFenetre(9)->windowTitle(),
                 QStringLiteral("Fenêtre d'analyse n° 1"));
        // Three sub-windows for windows 1, 3 and 9; the two fixed tabs have none here.
        QCOMPARE(b.fenetre->Zone()->subWindowList().size(), 3);

        // Clicking a window's tab makes it current and redraws.
        b.fenetre->show();
        // Mouse clicks need a shown, exposed window.
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // Clicks the centre of tab 3, which is window 3's.
        QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(3).center());
        QCOMPARE(b.travail.TableDesFenetres().FenetreCourante(), 3);
        QCOMPARE(b.fenetre->Zone()->activeSubWindow(), b.fenetre->SousFenetre(3));
        QCOMPARE(onglets->currentIndex(), 3);

        // The close box removes the window from the work.
        b.fenetre->SousFenetre(3)->close();
        // Closing the sub-window removes the window from the work's table, and its tab goes with
        // it.
        QVERIFY(!b.travail.TableDesFenetres().Existe(3));
        QCOMPARE(b.Onglets(), (QStringList{"Calcul", "Tableur", "n° 1", "n° A1"}));
    }

    void calculationWindowAndStatusLines() {
        Bureau b;
        // The system line names the no-system entry by its display name.
        QCOMPARE(b.fenetre->Etat()->Systeme()->text(), QStringLiteral(" AUCUN SYSTÈME"));
        QCOMPARE(b.fenetre->Etat()->PointCourant()->text(), QStringLiteral("1/20"));
        // The stacked widget holds the status line's pages; the windows page is shown by default.
        QStackedWidget* classeur = b.fenetre->Etat()->Classeur();
        QCOMPARE(classeur->currentIndex(), int(LigneEtat::PageFenetres));
        // A text on the info line brings its page forward until the line is cleared.
        b.hote.LigneInfo(QStringLiteral("Ligne 1 / 3"));
        QCOMPARE(classeur->currentIndex(), int(LigneEtat::PageInfo));
        QCOMPARE(b.fenetre->Etat()->Info()->text(), QStringLiteral("Ligne 1 / 3"));
        // An empty text clears the info line and brings the windows page back.
        b.hote.LigneInfo(QString());
        QCOMPARE(classeur->currentIndex(), int(LigneEtat::PageFenetres));

        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // The menu action builds the sheet window and makes it active.
        b.fenetre->Action(C::FeuilleCalcul)->trigger();
        QVERIFY(b.fenetre->Feuille());
        // Index 0 is the "Calcul" tab.
        QCOMPARE(b.fenetre->Etat()->OngletsFenetres()->currentIndex(), 0);
        // The calculation window is the active form: the curve-window menus wait.
        QVERIFY(!b.fenetre->Action(C::Enregistrer)->isEnabled());
        QVERIFY(b.fenetre->Action(C::Ouvrir)->isEnabled());
        // Activating window 1 again re-enables Enregistrer and selects its tab, index 2 after
        // "Calcul" and "Tableur".
        b.fenetre->Zone()->setActiveSubWindow(b.fenetre->SousFenetre(1));
        QVERIFY(b.fenetre->Action(C::Enregistrer)->isEnabled());
        QCOMPARE(b.fenetre->Etat()->OngletsFenetres()->currentIndex(), 2);

        // F1 opens the page of the active form.
        PagesOuvertes pages;
        // Three help requests, each after a different form became active: window 1 gives
        // Accueil.htm, the sheet gives FeuilleDeCalcul.htm, and ServicesQuandrel opens
        // Services.htm.
        b.fenetre->Zone()->setActiveSubWindow(b.fenetre->SousFenetre(1));
        b.fenetre->Executer(C::Sommaire);
        b.fenetre->Executer(C::FeuilleCalcul);
        b.fenetre->Executer(C::Sommaire);
        b.fenetre->Executer(C::ServicesQuandrel);
        QCOMPARE(pages.fichiers,
                 (QStringList{"Accueil.htm", "FeuilleDeCalcul.htm", "Services.htm"}));

        // The sheet window's own tabs follow the open windows and lead to them.
        b.Ouvrir({3});
        // The sheet window has its own tab bar, separate from the status line's.
        QTabBar* onglets = b.fenetre->Feuille()->Onglets();
        // QTRY because the sheet's tabs may be updated later than the status line's; four tabs,
        // window 3's last.
        QTRY_COMPARE(onglets->count(), 4);
        QCOMPARE(onglets->tabText(3), QStringLiteral("n° 3"));
        b.fenetre->Zone()->setActiveSubWindow(b.fenetre->SousFenetre(1));
        // Setting the index in code must have the same effect as a click: window 3 becomes current
        // in the table and active in the area.
        onglets->setCurrentIndex(3);
        QCOMPARE(b.travail.TableDesFenetres().FenetreCourante(), 3);
        QCOMPARE(b.fenetre->Zone()->activeSubWindow(), b.fenetre->SousFenetre(3));
    }

    // Windows 1, 2 and 3 are open after Ouvrir.
    void idleProcessingDrawsEachFrameOnce() {
        Bureau b;
        b.Ouvrir({2, 3});
        QList<int> avant;
        // Frame counts are taken before the request, so each window's increase can be checked.
        for (int n : {1, 2, 3})
            avant << b.fenetre->Courbe(n)->NbCadres();
        // The update is only requested here; the work carries it out later, so the test waits for
        // the pending requests to reach zero.
        b.travail.DemanderMiseAJour(0x0041);
        QTRY_COMPARE(b.travail.Demandes(), 0);
        // Each window gains exactly one frame from one request.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(b.fenetre->Courbe(i + 1)->NbCadres(), avant[i] + 1);

        // Without "every window", only the current one (3, opened last) is drawn.
        const int courbes3 = b.fenetre->Courbe(3)->NbCourbes();
        // Window 2's curve count is kept to prove it is left untouched.
        const int courbes2 = b.fenetre->Courbe(2)->NbCourbes();
        b.travail.DemanderMiseAJour(0x0080);
        QTRY_COMPARE(b.travail.Demandes(), 0);
        // Window 3, current because it was opened last, gets one more curve; window 2 gets none.
        QCOMPARE(b.fenetre->Courbe(3)->NbCourbes(), courbes3 + 1);
        QCOMPARE(b.fenetre->Courbe(2)->NbCourbes(), courbes2);
    }

    void titleWithTheFileAndRecentFiles() {
        Bureau b;
        // Starts from an empty history, so the list holds only what this test adds.
        b.configuration.historique = QStringList();
        // The title has no file part while the work has no current file.
        QCOMPARE(b.fenetre->windowTitle(), QStringLiteral(" PELAVORINE 2003"));

        const QString fichier = b.dossier.path() + "/pendule.PL2";
        // Saves directly, without the window, so the file exists before it is added to the
        // history.
        QVERIFY(EnregistrerTravail(b.travail, b.dialogues, fichier, false).fait);
        // Eight older entries, ancien1 to ancien8, added oldest first.
        for (int i = 1; i <= 8; ++i)
            b.fenetre->AjouterHistorique(b.dossier.path() + QString("/ancien%1.PL2").arg(i));
        const QString longue = "/home/eleve/travaux/pratiques/mecanique/pendule/mesure01.PL2";
        b.fenetre->AjouterHistorique(longue);
        b.fenetre->AjouterHistorique(fichier);
        // Ten entries were added but only eight are kept, newest first: fichier, longue, ancien8
        // down to ancien3, so ancien1 and ancien2 are dropped.
        QList<QAction*> recents = b.fenetre->ActionsHistorique();
        QCOMPARE(recents.size(), 8);
        QCOMPARE(recents[0]->data().toString(), fichier);
        // The long path is shown shortened to ".../" and its last three parts, while the action's
        // data keeps the full path.
        QCOMPARE(recents[1]->text(), QStringLiteral(".../mecanique/pendule/mesure01.PL2"));
        QCOMPARE(recents.last()->data().toString(), b.dossier.path() + "/ancien3.PL2");
        // They follow "&Quitter" and a separator.
        QList<QAction*> items = b.fenetre->Menu(C::MenuFichier)->actions();
        // The history items are placed after Quitter and a visible separator.
        const qsizetype quitter = items.indexOf(b.fenetre->Action(C::Quitter));
        QVERIFY(items[quitter + 1]->isSeparator() && items[quitter + 1]->isVisible());
        QCOMPARE(items[quitter + 2], recents[0]);

        // A new work clears the current file, so the reopen below is what sets it.
        b.fenetre->NouveauTravail(false);
        QVERIFY(b.travail.fichierCourant.isEmpty());
        // Triggering a history item opens its file directly: the open dialog is never asked.
        b.fenetre->ActionsHistorique().first()->trigger();
        QCOMPARE(b.dialogues.ouvertures, 0);
        QCOMPARE(b.travail.fichierCourant, fichier);
        // The title then ends with the full file path.
        QCOMPARE(b.fenetre->windowTitle(), " PELAVORINE 2003   -  " + fichier);
    }

    void windowTitlesDialogRenamesWindows() {
        Bureau b;
        b.Ouvrir({3});
        // The user title is set straight in the window data, as if set before.
        b.travail.TableDesFenetres().Donnees(3)->titreUtilisateur = QStringLiteral("Avant");
        QString titre;
        // Executer blocks inside the dialog's modal loop; a zero-delay timer runs this check once
        // that loop is running and the dialog is the active modal widget.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<DialogueTitresFenetres*>(QApplication::activeModalWidget());
            QVERIFY(d);
            titre = d->windowTitle();
            // Window 1 has a field but no user title; window 2 is not open and gets no field.
            QCOMPARE(d->Champ(1)->text(), QString());
            QCOMPARE(d->Champ(3)->text(), QStringLiteral("Avant"));
            QVERIFY(!d->Champ(2));
            // Typed with surrounding spaces, then cancelled.
            d->Champ(3)->setText(QStringLiteral("  Pendule simple  "));
            Cliquer(d, QStringLiteral("Annuler"));
        });
        b.fenetre->Executer(C::TitreFenetre);
        QCOMPARE(titre, QStringLiteral(" Titres des fenêtres"));
        // Cancelling leaves the stored title as it was.
        QCOMPARE(b.travail.TableDesFenetres().Donnees(3)->titreUtilisateur,
                 QStringLiteral("Avant"));

        // Same edit, accepted this time.
        QTimer::singleShot(0, this, [&] {
            auto* d = qobject_cast<DialogueTitresFenetres*>(QApplication::activeModalWidget());
            QVERIFY(d);
            d->Champ(3)->setText(QStringLiteral("  Pendule simple  "));
            Cliquer(d, QStringLiteral("OK"));
        });
        b.fenetre->Executer(C::TitreFenetre);
        // Accepted titles are stored trimmed.
        QCOMPARE(b.travail.TableDesFenetres().Donnees(3)->titreUtilisateur,
                 QStringLiteral("Pendule simple"));
        // The sub-window title appends the user title after its number, while the tab shows the
        // user title alone.
        QCOMPARE(b.fenetre->SousFenetre(3)->windowTitle(),
                 QStringLiteral("Fenêtre n° 3 : Pendule simple"));
        QCOMPARE(b.Onglets()[3], QStringLiteral("Pendule simple"));
    }

    void commandsOfTheWindowsMenu() {
        // The chooser has no number set here, and window 2 is the one that opens.
        ChoixFenetreAuto choix;
        Bureau b;
        b.fenetre->Executer(C::NouvelleFenetre);
        QVERIFY(b.travail.TableDesFenetres().Existe(2));
        QVERIFY(b.fenetre->Courbe(2));
        // Window 2, current since it was just opened, is the one removed, sub-window included.
        b.fenetre->Executer(C::SupprimerFenetre);
        QVERIFY(!b.travail.TableDesFenetres().Existe(2));
        QVERIFY(!b.fenetre->SousFenetre(2));

        // Launching calculations marks the work modified and posts both bits of 0x0201 at once,
        // before any are processed.
        b.fenetre->Executer(C::LancerCalculs);
        QVERIFY(b.travail.modifie);
        QCOMPARE(b.travail.Demandes() & 0x0201, 0x0201);
        QTRY_COMPARE(b.travail.Demandes(), 0);

        // Without show, every widget is hidden anyway and the visibility checks below would pass
        // trivially.
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // The toggle hides the icon bar and the status line together.
        b.fenetre->Action(C::MasquerIconesInfo)->trigger();
        QVERIFY(b.fenetre->Action(C::MasquerIconesInfo)->isChecked());
        QVERIFY(!b.fenetre->BarreIcones()->isVisible());
        QVERIFY(!b.fenetre->Etat()->isVisible());
    }

    void windowCommandsAskForTheWindowNumber() {
        ChoixFenetreAuto choix;
        Bureau b;
        // Windows 1, 3 and 10 are open.
        b.Ouvrir({3, 10});
        const TableFenetres& table = b.travail.TableDesFenetres();
        // Turns window numbers into the titles the chooser shows.
        const auto titres = [](std::initializer_list<int> numeros) {
            QStringList t;
            for (int n : numeros)
                t << DonneesFenetre::TitreDe(n);
            return t;
        };

        // "Nouvelle fenêtre" offers the empty slots among 1..8; the one chosen opens, current.
        choix.choix = 5;
        b.fenetre->Executer(C::NouvelleFenetre);
        QCOMPARE(choix.demandes.size(), 1);
        QCOMPARE(choix.demandes[0].titre, QStringLiteral("Créer une fenêtre"));
        // Only empty numbers from 1 to 8 are offered: 1 and 3 are open, and 10 lies outside that
        // range.
        QCOMPARE(choix.demandes[0].offerts, titres({2, 4, 5, 6, 7, 8}));
        QCOMPARE(choix.demandes[0].offerts.first(), QStringLiteral("Fenêtre n° 2"));
        QVERIFY(table.Existe(5) && !table.Existe(2));
        QCOMPARE(table.FenetreCourante(), 5);
        QVERIFY(b.fenetre->Courbe(5));
        // The new window leaves a redraw pending, which is then processed.
        QCOMPARE(b.travail.Demandes() & demande::Redessiner, int(demande::Redessiner));
        QTRY_COMPARE(b.travail.Demandes(), 0);

        // Cancelled, nothing opens and nothing is asked of the windows.
        choix.choix = 0;
        // A choice of 0 is a cancel: still 4 windows (1, 3, 5, 10), with no request pending.
        b.fenetre->Executer(C::NouvelleFenetre);
        QCOMPARE(choix.demandes.size(), 2);
        QCOMPARE(table.NbOuvertes(), 4);
        QCOMPARE(b.travail.Demandes(), 0);

        // "&Supprimer" offers every open window, the current one chosen first; another one
        // chosen goes and the current one stays.
        choix.choix = 3;
        // Window 3 is chosen while 5 is current.
        b.fenetre->Executer(C::SupprimerFenetre);
        QCOMPARE(choix.demandes[2].titre, QStringLiteral("Supprimer une fenêtre"));
        // Every open window is offered, the analysis window 10 included, with the current one, 5,
        // preselected.
        QCOMPARE(choix.demandes[2].offerts, titres({1, 3, 5, 10}));
        QCOMPARE(choix.demandes[2].preselection, DonneesFenetre::TitreDe(5));
        QVERIFY(!table.Existe(3) && !b.fenetre->SousFenetre(3));
        QVERIFY(table.Existe(5));
        QTRY_COMPARE(b.travail.Demandes(), 0);
        // An analysis window is found by its title.
        choix.choix = 10;
        b.fenetre->Executer(C::SupprimerFenetre);
        QVERIFY(!table.Existe(10));
        QTRY_COMPARE(b.travail.Demandes(), 0);
        // Cancelled, every window stays.
        choix.choix = 0;
        b.fenetre->Executer(C::SupprimerFenetre);
        // Windows 1 and 5 remain.
        QCOMPARE(table.NbOuvertes(), 2);
        QCOMPARE(b.travail.Demandes(), 0);

        // With windows 1..8 open the dialog offers nothing and OK cannot be pressed.
        b.Ouvrir({2, 3, 4, 6, 7, 8});
        // With no number set, the chooser gets an empty list and no window is created.
        choix.choix.reset();
        b.fenetre->Executer(C::NouvelleFenetre);
        QVERIFY(choix.demandes.last().offerts.isEmpty());
        // All of 1 to 8 are open, and 9 is never offered as a new window.
        QCOMPARE(table.NbOuvertes(), 8);
        QVERIFY(!table.Existe(9));
    }

    void aCommandIsBuiltByItsHandler() {
        // A capability registers its handler from its own code: its command is built while the
        // handler says so, enabled as its menu allows and its own rule says. (The handler given
        // here replaces the desk's own.)
        int executions = 0;
        // The handler lambdas capture these locals by reference; b is declared after them, so the
        // desk and its handlers go first.
        bool construite = false;
        bool permise = true;
        Bureau b;
        // The menu action and the icon are separate QActions for the same command, checked side by
        // side.
        QAction* copie = b.fenetre->Action(C::Vecteurs);
        // A hidden icon is never enabled: this one is shown for the test.
        b.fenetre->Icone(C::Vecteurs)->setVisible(true);
        // Removing the handler and refreshing disables the command.
        b.fenetre->Commandes().Retirer(C::Vecteurs);
        b.fenetre->ActualiserMenus();
        QVERIFY(!copie->isEnabled());
        // Registered handler: executer runs the command, construite says whether it is built,
        // permise whether it is allowed now.
        b.fenetre->Commandes().Enregistrer(C::Vecteurs, {.executer = [&] { ++executions; },
                                                         .construite = [&] { return construite; },
                                                         .permise = [&] { return permise; }});
        b.fenetre->ActualiserMenus();
        // Registered but not built: still disabled, and Executer does not run it.
        QVERIFY(!copie->isEnabled());
        b.fenetre->Executer(C::Vecteurs);
        QCOMPARE(executions, 0);
        construite = true;
        // Menus are recomputed only on ActualiserMenus, so each change of a flag is followed by a
        // refresh.
        b.fenetre->ActualiserMenus();
        QVERIFY(copie->isEnabled());
        QVERIFY(b.fenetre->Icone(C::Vecteurs)->isEnabled());
        copie->trigger();
        b.fenetre->Icone(C::Vecteurs)->trigger();
        // One run from the menu action and one from the icon.
        QCOMPARE(executions, 2);

        permise = false;
        // Not permitted: both are disabled and Executer refuses again.
        b.fenetre->ActualiserMenus();
        QVERIFY(!copie->isEnabled());
        QVERIFY(!b.fenetre->Icone(C::Vecteurs)->isEnabled());
        b.fenetre->Executer(C::Vecteurs);
        QCOMPARE(executions, 2);
        // With the calculation window active, its menu disables it whatever its rule says.
        permise = true;
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // Bringing the sheet window forward disables the command even though permise is true.
        b.fenetre->Executer(C::FeuilleCalcul);
        QVERIFY(!copie->isEnabled());
    }

    void processingMarksTheWorkAndNewWorkStartsBehindTheCurtain() {
        Bureau b;
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        QVERIFY(!b.travail.modifie);
        // Redrawing a window does not mark the work modified, but opening the sheet does.
        b.fenetre->Executer(C::RafraichirFenetre);
        QVERIFY(!b.travail.modifie);
        b.fenetre->Executer(C::FeuilleCalcul);
        QVERIFY(b.travail.modifie);
        // The sheet sits inside an MDI sub-window, shown at normal size.
        auto* sous = qobject_cast<QMdiSubWindow*>(b.fenetre->Feuille()->parentWidget());
        QVERIFY(sous && sous->isVisible() && !sous->isMaximized());

        // A curtain child is created hidden, so the counter sees only shows caused by
        // NouveauTravail.
        auto* rideau = new Rideau(b.fenetre.get());
        rideau->hide();
        Compteur couvertures(rideau, QEvent::Show);
        b.fenetre->NouveauTravail(false);
        // The curtain is shown exactly once during the new work and hidden again at the end.
        QCOMPARE(couvertures.nombre, 1);
        QVERIFY(!rideau->isVisible());
        // The new work leaves the main window maximised, unmodified, with window 1 at normal size.
        QVERIFY(b.fenetre->isMaximized());
        QVERIFY(!b.travail.modifie);
        QVERIFY(b.fenetre->SousFenetre(1) && !b.fenetre->SousFenetre(1)->isMaximized());
        // The calculation window waits hidden and comes back over the whole desk.
        QVERIFY(!sous->isVisible());
        // Reopened, the sheet's sub-window comes back maximised.
        b.fenetre->Executer(C::FeuilleCalcul);
        QVERIFY(sous->isVisible() && sous->isMaximized());
    }

    void dialogsArePaintedWithTheShade() {
        Bureau b;
        // A plain dialog, to test the shading on its own.
        QDialog d;
        auto* groupe = new QGroupBox(QStringLiteral("Groupe"), &d);
        auto* texte = new QLabel(QStringLiteral("x"), groupe);
        auto* propre = new QLabel(QStringLiteral("y"), groupe);
        // This label sets its own text colour, which the shading must keep.
        QPalette p = propre->palette();
        p.setColor(QPalette::WindowText, Qt::darkGreen);
        propre->setPalette(p);
        // The dialog, a group box in it and a label in the group each get their own colours from
        // shade 6.
        FenetrePrincipale::AppliquerTeinte(&d, 6); // "Rouge"
        QCOMPARE(d.palette().color(QPalette::Window), QColor(0xF0, 0x50, 0x50));
        QCOMPARE(groupe->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(groupe->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
        QCOMPARE(texte->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x00));
        // The label's own dark green survives the shading.
        QCOMPARE(propre->palette().color(QPalette::WindowText), QColor(Qt::darkGreen));
        // Another shade replaces the first one's colours.
        FenetrePrincipale::AppliquerTeinte(&d, 3); // "Cyan"
        // Shade 3 replaces both the group's background and the label's text colour.
        QCOMPARE(groupe->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0xFF));
        QCOMPARE(texte->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x00));

        // The program's dialogs take the configured shade when they are shown.
        b.configuration.dialogue = 5; // "Vert"
        // The shade is applied when the dialog is shown, so the configuration is changed before
        // show.
        DialogueQuitter quitter(false, b.fenetre.get());
        quitter.show();
        QCOMPARE(quitter.palette().color(QPalette::Window), QColor(0x00, 0xE0, 0xB6));
    }

    // The program's dialogs open wide enough for their whole title on a window manager's bar.
    void dialogsAreAsWideAsTheirTitle() {
        Bureau b;
        DialogueQuitter quitter(false, b.fenetre.get());
        // Montrer returns the about box already built; the quit dialog is shown by hand.
        BoiteAPropos* apropos = BoiteAPropos::Montrer(b.fenetre.get(), QString());
        quitter.show();
        for (QWidget* d : std::initializer_list<QWidget*>{&quitter, apropos}) {
            // Each dialog must be at least as wide as its title needs.
            QVERIFY2(d->width() >= LargeurTitres::LargeurPourTitre(*d),
                     qPrintable(d->windowTitle()));
            // The needed width is also checked to be large, so the first check cannot pass on a
            // near-zero width.
            QVERIFY(LargeurTitres::LargeurPourTitre(*d) > 150);
        }
        // The about box is closed before the test ends.
        apropos->close();
    }

    void iconHintsSitBelowTheIconOrAboveOverAFullWindow() {
        Bureau b;
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // The tool button that shows Ouvrir's icon on the icon bar.
        QWidget* bouton = b.fenetre->BarreIcones()->widgetForAction(b.fenetre->Icone(C::Ouvrir));
        QVERIFY(bouton);
        // Sends a tooltip event to the button and returns the visible label Qt shows tooltips in,
        // found by its object name; null if none is shown.
        const auto bulle = [&]() -> QLabel* {
            QHelpEvent e(QEvent::ToolTip, QPoint(4, 4), bouton->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(bouton, &e);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible())
                    return qobject_cast<QLabel*>(w);
            return nullptr;
        };
        QLabel* dessous = bulle();
        QVERIFY(dessous);
        QCOMPARE(dessous->text(), QStringLiteral("Ouvrir un fichier"));
        // With window 1 at normal size, the tooltip's top-left sits exactly at the button's
        // bottom-left, in global coordinates.
        QCOMPARE(dessous->pos(), bouton->mapToGlobal(QPoint(0, bouton->height())));

        // A maximised sub-window moves the tooltip above the button: its bottom edge meets the
        // button's top.
        b.fenetre->SousFenetre(1)->showMaximized();
        QLabel* dessus = bulle();
        QVERIFY(dessus);
        QCOMPARE(dessus->y() + dessus->height(), bouton->mapToGlobal(QPoint(0, 0)).y());
    }

    void closingAsksTheQuitDialog() {
        Bureau b;
        b.fenetre->show();
        QList<bool> demandes;
        int reponse = DialogueQuitter::Annuler;
        // Replaces the quit dialog: records the modified flag it was called with and answers with
        // reponse.
        b.fenetre->demanderQuitter = [&](bool modifie) {
            demandes << modifie;
            return reponse;
        };
        b.travail.modifie = true;
        // Annuler keeps the window open: close returns false.
        QVERIFY(!b.fenetre->close());
        QVERIFY(b.fenetre->isVisible());
        reponse = DialogueQuitter::Enregistrer; // saves and stays: the save dialog is asked
        // Enregistrer asks the save dialog once; its empty answer saves nothing and the window
        // stays open.
        QVERIFY(!b.fenetre->close());
        QCOMPARE(b.dialogues.enregistrements, 1);
        reponse = DialogueQuitter::Quitter;
        // Quitter lets the close through.
        QVERIFY(b.fenetre->close());
        // The hook is asked on each of the three attempts, each time with the work modified.
        QCOMPARE(demandes, (QList<bool>{true, true, true}));

        // Maintenance mode closes without asking.
        Bureau m;
        m.fenetre->show();
        m.fenetre->demanderQuitter = [&](bool) {
            demandes << false;
            return static_cast<int>(DialogueQuitter::Annuler);
        };
        // In maintenance mode close succeeds without calling the hook, so the list stays at 3.
        m.fenetre->FixerMaintenance(true);
        QVERIFY(m.fenetre->close());
        QCOMPARE(demandes.size(), 3);
    }

    void sheetTypedRunSavedAndReopened() {
        BoitesAuto boites;
        // A directory apart from the desk's: the first desk's own directory is removed with it,
        // and the file must outlive it for the second desk.
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("charge.PL2");
        {
            Bureau b;
            // Makes "save as" answer with this path.
            b.dialogues.nomEnregistrement = nom;
            b.fenetre->Executer(C::FeuilleCalcul);
            FenetreFeuille* feuille = b.fenetre->Feuille();
            QVERIFY(feuille);
            feuille->Editeur()->setFocus();
            // Two lines typed with Return between them, the second a formula using E.
            QTest::keyClicks(feuille->Editeur(), "E=5");
            QTest::keyClick(feuille->Editeur(), Qt::Key_Return);
            QTest::keyClicks(feuille->Editeur(), "U=E*(1-EXP(-T/0.001))");
            feuille->Executer(); // "&Exécuter" of the sheet window
            // The first line of the results panel holds E's value as formatted by the sheet.
            QCOMPARE(feuille->PanneauResultats()->toPlainText().section('\n', 0, 0).trimmed(),
                     QString("5.00"));
            // The signal is emitted directly, as the sheet's menu item would.
            emit feuille->enregistrerSousDemande(); // its "En&registrer sous..."
            QCOMPARE(b.travail.fichierCourant, nom);
            QVERIFY(b.fenetre->windowTitle().contains("charge.PL2"));
        }
        // A fresh desk after the first one is destroyed, so only the file links them.
        Bureau relu;
        relu.fenetre->OuvrirFichier(nom);
        relu.fenetre->Executer(C::FeuilleCalcul);
        // The sheet text comes back as saved, lines joined by a newline.
        QCOMPARE(relu.fenetre->Feuille()->Editeur()->toPlainText(),
                 QString("E=5\nU=E*(1-EXP(-T/0.001))"));
        // The variable U exists only after a run, which happens later, hence QTRY.
        QTRY_VERIFY(relu.travail.Variables().IndexVariable("U") != 0);
        // No message box was raised at any step.
        QVERIFY(boites.textes.isEmpty());
    }

    void externalModulesAreStartedOnce() {
        BoitesAuto boites;
        Bureau b;
        const QString marque = b.dossier.filePath("lance.txt");
        // A shell script that appends a line to the marker file each time it is run.
        const QString programme = b.dossier.filePath("module.sh");
        {
            QFile f(programme);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString("#!/bin/sh\necho lance >> '%1'\n").arg(marque).toUtf8());
        }
        // The script must be executable by its owner to be started.
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // An empty file, so the library entry has something to point to.
        QFile(b.dossier.filePath("outil.so")).open(QIODevice::WriteOnly);
        // Reads two modules as pairs of menu text and path, relative to the desk's directory.
        b.configuration.modulesExternes.Lire(
            {{"Mon module", programme}, {"Bibliothèque", b.dossier.filePath("outil.so")}},
            b.dossier.path(), {});
        // Actualiser rebuilds the Exécuter menu with the module items.
        b.fenetre->Actualiser();
        QList<QAction*> items;
        for (QAction* a : b.fenetre->Menu(C::MenuExecuter)->actions())
            if (a->text() == "Mon module" || a->text() == "Bibliothèque") items << a;
        QCOMPARE(items.size(), 2);
        QVERIFY(items[0]->isEnabled());
        QVERIFY(items[1]->isEnabled()); // processing libraries run on the work
        items[0]->trigger();
        // The script runs as a separate process, so the marker appears later.
        QTRY_VERIFY(QFile::exists(marque));

        QFile::remove(programme);
        items[0]->trigger();
        // With the script removed, triggering shows a single box naming the missing path.
        QCOMPARE(boites.textes, QStringList{"Impossible de trouver " + programme});
    }

    void resizingTheDeskRescalesTheWindows() {
        Bureau b;
        b.fenetre->resize(800, 600);
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // The client area size the work must match.
        const QSize client = b.fenetre->ZoneClient();
        QCOMPARE(b.travail.bureau.largeurClient, client.width());
        DonneesFenetre* f = b.travail.TableDesFenetres().Donnees(1);
        f->gauche = 0;
        f->largeur = client.width() / 2;
        // Window 1 is moved to the left edge at half the client width, data and sub-window alike.
        b.fenetre->SousFenetre(1)->setGeometry(f->gauche, f->haut, f->largeur, f->hauteur);
        b.fenetre->resize(1200, 600);
        QTRY_VERIFY(b.fenetre->ZoneClient().width() > client.width());
        const double rapport = double(b.fenetre->ZoneClient().width()) / client.width();
        // The width scales with the client area, within a pixel of rounding: a client width of 800
        // growing to 1200 gives a ratio of 1.5, so a width of 400 becomes 600.
        QVERIFY(std::abs(f->largeur - rapport * (client.width() / 2)) <= 1.0);
        // The sub-window follows the rescaled width.
        QCOMPARE(b.fenetre->SousFenetre(1)->width(), f->largeur);
        // The work keeps the desk's frame for its file.
        QCOMPARE(b.travail.bureau.largeur, b.fenetre->width());
        QCOMPARE(b.travail.bureau.largeurClient, b.fenetre->ZoneClient().width());
    }

    void greekTypingReachesFieldsAndTheSheetWhileTheOptionIsOn() {
        Bureau b;
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        b.fenetre->Executer(C::FeuilleCalcul);
        EditeurFeuille* editeur = b.fenetre->Feuille()->Editeur();
        // A separate top-level field, standing for any form outside the main window.
        QLineEdit champ; // a field of some other form
        champ.show();
        QVERIFY(QTest::qWaitForWindowExposed(&champ));

        struct Cas {
            bool option;
            QString champ, feuille;
        };
        for (const Cas& c : {Cas{true, "πβ", "1π"}, Cas{false, "pb", "1p"}}) {
            // Sets or clears the option bit this test toggles, then Actualiser applies it.
            b.travail.options =
                c.option ? (b.travail.options | 0x0100) : (b.travail.options & ~0x0100);
            b.fenetre->Actualiser();
            // Both the field and the editor are emptied before each case.
            champ.clear();
            editeur->setPlainText(QString());
            // Alt+G switches Greek typing on, for every field, only while the option is on.
            QTest::keyClick(&champ, Qt::Key_G, Qt::AltModifier);
            // Alt+G turns Greek typing on only when the bit is set.
            QCOMPARE(b.fenetre->Saisie()->Active(), c.option);
            champ.clear(); // without the switch, Alt+G may have typed a "g"
            QTest::keyClicks(&champ, QStringLiteral("pb"));
            // With Greek typing on, "pb" becomes "πβ"; with it off, the letters stay as typed.
            QCOMPARE(champ.text(), c.champ);
            QTest::keyClicks(editeur, QStringLiteral("1p"));
            // In the editor only letters change: "1p" gives "1π".
            QCOMPARE(editeur->toPlainText(), c.feuille);
            // The work's first sheet line follows the editor's text.
            QCOMPARE(b.travail.Feuille().Lignes().value(0), c.feuille);
        }

        // The sheet keeps its line length for Greek letters too.
        b.travail.options |= 0x0100;
        b.fenetre->Actualiser();
        // Greek typing switched on directly, without Alt+G.
        b.fenetre->Saisie()->FixerActive(true);
        // A line already longer than the sheet's input length.
        const QString pleine(FeuilleCalcul::LongueurSaisie + 1, QLatin1Char('a'));
        editeur->setPlainText(pleine);
        editeur->moveCursor(QTextCursor::End);
        QTest::keyClick(editeur, Qt::Key_P);
        // The Greek key is refused at the end of a full line, as a plain letter would be.
        QCOMPARE(editeur->toPlainText(), pleine);
        // Switched off again before the desk goes.
        b.fenetre->Saisie()->FixerActive(false);
    }

    void inputPopupMenuOfTheFields() {
        Bureau b;
        // The option bit is set, so the menu offers "Lettres grecques".
        b.travail.options |= 0x0100;
        b.fenetre->Actualiser();
        QWidget forme;
        auto* champ = new QLineEdit(QStringLiteral("vitesse"), &forme);
        auto* combo = new QComboBox(&forme);
        combo->setEditable(true);
        auto* propre = new QLineEdit(&forme);
        propre->setContextMenuPolicy(Qt::CustomContextMenu); // a pop-up of its own
        auto* lecture = new QPlainTextEdit(&forme);
        lecture->setReadOnly(true);
        // Champ finds the field a widget belongs to: a line edit itself, the combo for its inner
        // line edit, the text edit for its viewport, read-only included.
        QCOMPARE(MenuSaisie::Champ(champ), static_cast<QWidget*>(champ));
        QCOMPARE(MenuSaisie::Champ(combo->lineEdit()), static_cast<QWidget*>(combo));
        QCOMPARE(MenuSaisie::Champ(combo), static_cast<QWidget*>(combo));
        // A field with a pop-up of its own, or a widget that is no field, gets null.
        QVERIFY(!MenuSaisie::Champ(propre));
        QCOMPARE(MenuSaisie::Champ(lecture->viewport()), static_cast<QWidget*>(lecture));
        QVERIFY(!MenuSaisie::Champ(&forme));

        const auto textes = [](QMenu* m) {
            QStringList t;
            for (QAction* a : m->actions())
                t << a->text();
            return t;
        };
        // Returns null when no item has that text.
        const auto item = [](QMenu* m, const QString& texte) -> QAction* {
            for (QAction* a : m->actions())
                if (a->text() == texte) return a;
            return nullptr;
        };
        // Creer returns a new menu; the unique_ptr deletes it.
        std::unique_ptr<QMenu> menu(b.fenetre->PopupSaisie()->Creer(champ));
        QCOMPARE(textes(menu.get()), (QStringList{"Copier", "Couper", "Coller", "Suprimer",
                                                  "Sélectionner tout", "Lettres grecques"}));
        // Couper is disabled while nothing is selected.
        QVERIFY(!item(menu.get(), "Couper")->isEnabled()); // nothing selected yet
        item(menu.get(), "Sélectionner tout")->trigger();
        QCOMPARE(champ->selectedText(), QStringLiteral("vitesse"));
        // A fresh menu is built for each step, as a pop-up would be on each right click.
        menu.reset(b.fenetre->PopupSaisie()->Creer(champ));
        item(menu.get(), "Couper")->trigger();
        QCOMPARE(champ->text(), QString());
        // Couper empties the field and puts its text on the clipboard.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("vitesse"));
        menu.reset(b.fenetre->PopupSaisie()->Creer(champ));
        item(menu.get(), "Coller")->trigger();
        // Pasting twice appends the clipboard text twice.
        item(menu.get(), "Coller")->trigger();
        QCOMPARE(champ->text(), QStringLiteral("vitessevitesse"));
        // Selects the first seven characters, one copy of "vitesse".
        champ->setSelection(0, 7);
        menu.reset(b.fenetre->PopupSaisie()->Creer(champ));
        // Deleting the selection leaves the other copy.
        item(menu.get(), "Suprimer")->trigger();
        QCOMPARE(champ->text(), QStringLiteral("vitesse"));

        // "Lettres grecques" opens the picker, whose letters go to that field.
        forme.show();
        // The picker needs a shown field to show beside.
        QVERIFY(QTest::qWaitForWindowExposed(&forme));
        champ->clear();
        menu.reset(b.fenetre->PopupSaisie()->Creer(champ));
        item(menu.get(), "Lettres grecques")->trigger();
        SelecteurGrec* selecteur = b.fenetre->Selecteur();
        QVERIFY(selecteur->isVisible());
        // The picker's target is the field whose menu opened it.
        QCOMPARE(selecteur->Cible(), champ);
        const QSize taille = selecteur->size();
        QTest::mouseClick(selecteur, Qt::LeftButton, {},
                          QPoint(taille.width() / 2, taille.height() * 9 / 16)); // δ
        QCOMPARE(champ->text(), QStringLiteral("δ"));

        // Without the Greek letters the item is not offered and the picker goes.
        selecteur->show();
        b.travail.options &= ~0x0100;
        // Clearing the bit and refreshing hides the open picker.
        b.fenetre->Actualiser();
        QVERIFY(!selecteur->isVisible());
        menu.reset(b.fenetre->PopupSaisie()->Creer(combo));
        QVERIFY(!item(menu.get(), "Lettres grecques"));
        // The other five items remain.
        QCOMPARE(menu->actions().size(), 5);

        // A right click on a field shows the menu.
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(2, 2),
                               champ->mapToGlobal(QPoint(2, 2)));
        // A right click is sent as a context-menu event at the field.
        QApplication::sendEvent(champ, &clic);
        QMenu* montre = nullptr;
        // The menu is shown as a child of the field named PopupMenuSaisie; QTRY because it may
        // appear later.
        QTRY_VERIFY((montre = champ->findChild<QMenu*>(QStringLiteral("PopupMenuSaisie"))) &&
                    montre->isVisible());
        // Closed so no menu stays open after the test.
        montre->close();
    }

    void inputFilterDuringASheetRun() {
        Bureau b;
        BoitesAuto boites;
        FiltreEntrees* filtre = b.fenetre->Filtre();
        QList<bool> suspendu;
        // Catches each message box: records its text and whether the filter is suspended, then
        // answers Ok.
        BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre) {
            boites.textes << boite.text();
            suspendu << filtre->Suspendu();
            return boite.button(QMessageBox::Ok);
        });
        QLineEdit champ;
        champ.show();
        QVERIFY(QTest::qWaitForWindowExposed(&champ));

        // The sheet runs with the filter on: keys are discarded, Escape interrupts.
        b.travail.Feuille().FixerLignes({QStringLiteral("x=1"), QStringLiteral("y=2")});
        bool actif = false;
        // Called with each info-line text; during the run, the first non-empty text notes whether
        // the filter is on and sends two keys and Escape to the field.
        b.hote.surLigneInfo = [&](const QString& texte) {
            if (texte.isEmpty() || actif) return;
            actif = filtre->Actif();
            QTest::keyClicks(&champ, QStringLiteral("ab"));
            QTest::keyClick(&champ, Qt::Key_Escape);
        };
        b.fenetre->Executer(C::LancerCalculs);
        QTRY_COMPARE(b.travail.Demandes(), 0);
        QVERIFY(actif);
        // The keys sent during the run were discarded.
        QCOMPARE(champ.text(), QString());
        // The box of the interruption is shown with the filter suspended.
        QCOMPARE(boites.textes,
                 QStringList{QStringLiteral("Interruption des calculs par utilisateur")});
        // One interruption box, shown while the filter was suspended.
        QCOMPARE(suspendu, QList<bool>{true});
        QVERIFY(!filtre->Suspendu());
        // After the run the filter is neither suspended nor on.
        QVERIFY(!filtre->Actif());
        // After the run, typing works again.
        QTest::keyClicks(&champ, QStringLiteral("ab"));
        QCOMPARE(champ.text(), QStringLiteral("ab"));

        // A run from the calculation window goes under the filter too.
        b.fenetre->show();
        b.fenetre->Executer(C::FeuilleCalcul);
        actif = false;
        champ.clear();
        // A key in the editor changes the sheet, so its run has something to do.
        QTest::keyClick(b.fenetre->Feuille()->Editeur(), Qt::Key_X); // the sheet needs a run
        // The sheet's own run action, found by its object name.
        b.fenetre->Feuille()->findChild<QAction*>(QStringLiteral("executer"))->trigger();
        QVERIFY(actif);
        QCOMPARE(champ.text(), QString());
        // The run from the sheet window also went through the filter.
        QVERIFY(!filtre->Actif());
    }

    void openingAFileAppliesTheDeskAndItsWindows() {
        Bureau b;
        b.fenetre->resize(600, 450);
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        // QTRY because the window manager may apply the size later.
        QTRY_COMPARE(b.fenetre->size(), QSize(600, 450));
        QMdiSubWindow* s = b.fenetre->SousFenetre(1);
        s->setGeometry(10, 20, 300, 200);
        const QString fichier = b.dossier.path() + "/bureau.PL2";
        BoitesAuto boites;
        // The save takes the desk as it is now, even if nothing noted it before.
        b.travail.bureau.largeur = 1;
        // Deliberately stale values, to show the save records the desk as it is.
        b.travail.bureau.etat = EtatBureau::Maximise;
        // With a current file, Enregistrer saves to it without asking.
        b.travail.fichierCourant = fichier;
        b.fenetre->Executer(C::Enregistrer);
        QVERIFY(QFile::exists(fichier));
        // The save wrote the real width, 600, and a normal state.
        QCOMPARE(b.travail.bureau.largeur, 600);
        QCOMPARE(int(b.travail.bureau.etat), int(EtatBureau::Normal));

        // Another desk size, the window elsewhere: the file brings both back.
        b.fenetre->resize(500, 380);
        QTRY_COMPARE(b.fenetre->size(), QSize(500, 380));
        s->setGeometry(50, 60, 100, 80);
        b.travail.modifie = false;
        b.fenetre->OuvrirFichier(fichier);
        // The file restores the desk size saved earlier.
        QTRY_COMPARE(b.fenetre->size(), QSize(600, 450));
        // Window 1's sub-window is looked up again after the open.
        s = b.fenetre->SousFenetre(1);
        QVERIFY(s);
        // Position and size come back within a pixel of 10, 20, 300 by 200.
        QTRY_VERIFY(std::abs(s->x() - 10) <= 1 && std::abs(s->y() - 20) <= 1);
        QVERIFY(std::abs(s->width() - 300) <= 1 && std::abs(s->height() - 200) <= 1);

        // A window saved maximised comes back maximised.
        s->showMaximized();
        b.fenetre->Executer(C::Enregistrer);
        // Shown normal again, so only the file can make it maximised.
        s->showNormal();
        b.travail.modifie = false;
        b.fenetre->OuvrirFichier(fichier);
        QTRY_VERIFY(b.fenetre->SousFenetre(1)->isMaximized());
    }

    void leavingTheCalculationTabClosesAFullSheetWindow() {
        Bureau b;
        // Tabs are "Calcul", "Tableur", window 1 and window 2, so index 3 is window 2.
        b.Ouvrir({2});
        b.fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(b.fenetre.get()));
        QTabBar* onglets = b.fenetre->Etat()->OngletsFenetres();
        // Clicks the centre of a tab in the status line.
        const auto cliquer = [&](int index) {
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(index).center());
        };
        // The Calcul tab opens the sheet window.
        cliquer(0);
        FenetreFeuille* feuille = b.fenetre->Feuille();
        QVERIFY(feuille);
        auto* sous = qobject_cast<QMdiSubWindow*>(feuille->parentWidget());
        QVERIFY(sous && sous->isVisible());
        QCOMPARE(onglets->currentIndex(), 0);

        // In mosaic mode it stays beside the window made current.
        cliquer(3);
        // At normal size, the sheet stays visible beside window 2, now current.
        QCOMPARE(b.travail.TableDesFenetres().FenetreCourante(), 2);
        QVERIFY(sous->isVisible());

        // Filling the desk, it closes when another tab is chosen, "Tableur" included.
        for (int index : {3, 1}) {
            cliquer(0);
            sous->showMaximized();
            QCOMPARE(onglets->currentIndex(), 0);
            cliquer(index);
            QVERIFY2(!sous->isVisible(), qPrintable(QString::number(index)));
            // The sheet is hidden, not deleted: the same window is returned next time.
            QCOMPARE(b.fenetre->Feuille(), feuille); // closed, kept for the next time
        }
        cliquer(0);
        // The Calcul tab shows it again.
        QVERIFY(sous->isVisible() && feuille->isVisible());
    }
};

// QTEST_MAIN creates the application and runs the test slots; the .moc include is needed because
// this file declares Q_OBJECT classes.
QTEST_MAIN(FenetrePrincipaleTest)
#include "FenetrePrincipaleTest.moc"
