/*
 * Tests the options dialog and the settings read at start-up. Each dialog test opens the dialog
 * through the main window's command and acts on its controls from a zero-delay timer, which fires
 * once the modal dialog is up. After the dialog closes, the test checks the work, the
 * configuration, the pixels of the curve window and the stored INI file. The last test writes an
 * INI file itself, then builds the whole program to check that start-up applies it.
 */
#include "core/configuration/StockageConfiguration.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"
#include "gui/app/BoiteAPropos.h"
#include "gui/app/Demarrage.h"
#include "gui/app/LigneEtat.h"
#include "gui/app/TFicheOptions.h"
#include "gui/windows/TFenCourbe.h"

#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "PixelsDeTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <memory>

using namespace pelavorine;

namespace {

// Runs `pendant` on the options dialog once "&Options de configuration" has shown it.
void AvecOptions(BureauDeTest& b, std::function<void(TFicheOptions&)> pendant) {
    // Set only inside the timer. It lets the caller see that the callback really ran, since a
    // QVERIFY inside the lambda can only return from the lambda.
    bool vu = false;
    // Queued before Executer, so it fires in the event loop that runs while the dialog is shown,
    // where activeModalWidget finds the dialog.
    QTimer::singleShot(0, [&] {
        auto* fiche = qobject_cast<TFicheOptions*>(QApplication::activeModalWidget());
        QVERIFY(fiche);
        vu = true;
        pendant(*fiche);
        // Closes the dialog when the callback pressed no closing button, so that Executer returns.
        if (fiche->isVisible()) fiche->reject();
    });
    b.fenetre->Executer(Commande::OptionsConfiguration);
    QVERIFY(vu);
}

// Matches the exact button text and returns nullptr when no button has it. Callers dereference the
// result directly.
QPushButton* Bouton(QDialog& d, const QString& texte) {
    for (QPushButton* p : d.findChildren<QPushButton*>())
        if (p->text() == texte) return p;
    return nullptr;
}

} // namespace

class OptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test slot and replaces the previous temporary directory, which is deleted
    // when the unique_ptr lets go of it.
    void init() {
        // Each test starts without settings of its own.
        reglages_ = std::make_unique<QTemporaryDir>();
        QVERIFY(reglages_->isValid());
        // Each test's stored settings go under this fresh directory. That is why the cancel test
        // can expect no Options group.
        qputenv("PELAVORINE_CONFIG_DIR", reglages_->path().toUtf8());
    }

    void okAppliesDigitsAndGridRedrawsAndStoresWhenAsked() {
        BureauDeTest b;
        b.MontrerBureau();
        b.fenetre->SynchroniserFenetres();
        b.Traiter();
        TFenCourbe* courbe = b.fenetre->Courbe(1);
        QVERIFY(courbe);
        const QColor rouge(200, 0, 0);
        // No red in the plot area before the dialog opens, so the later count above 1000 can only
        // come from the background chosen in the dialog.
        QCOMPARE(Pixels(courbe->Image(), courbe->ZoneTrace(), rouge), 0);

        // Records the texts of the message boxes shown while it lives. The stored values below
        // show the question was answered "Oui".
        BoitesAuto boites;
        AvecOptions(b, [&](TFicheOptions& f) {
            f.findChild<QSpinBox*>("chiffres")->setValue(6);
            auto* grille = f.findChild<QCheckBox*>("grille");
            QVERIFY(grille->isChecked());
            grille->setChecked(false);
            // The window's background changes while the dialog is open.
            f.ChoisirCouleurFond(rouge);
            QVERIFY(Pixels(courbe->Image(), courbe->ZoneTrace(), rouge) > 1000);
            Bouton(f, "Ok")->click();
        });
        QCOMPARE(boites.textes,
                 QStringList{"Enregistrer ces options comme options par défaut\nVous devez "
                             "disposer de droits administateurs pour cette opération."});
        QCOMPARE(b.travail.nombres.chiffres, 6);
        // After Ok, the same options word reaches the configuration's graduations and the window
        // table's defaults.
        QCOMPARE(b.configuration.graduations, std::uint16_t{0x006B});
        QCOMPARE(b.travail.TableDesFenetres().LireDefauts().options, std::uint16_t{0x006B});
        b.Traiter();
        // The red background is still there after the pending events are processed, so Ok kept the
        // colour.
        QVERIFY(Pixels(courbe->Image(), courbe->ZoneTrace(), rouge) > 1000);

        // "Oui" made them the defaults of the next start.
        const QSettings stocke(StockageConfiguration::CheminParDefaut(), QSettings::IniFormat);
        QCOMPARE(stocke.value("Options/NbChiffres").toInt(), 6);
        QCOMPARE(stocke.value("Options/Graduations").toInt(), 0x006B);
        // Red (200, 0, 0) is stored as a Windows value 0x00BBGGRR, so red 200 = 0xC8 sits in the
        // low byte: 0x0000C8.
        QCOMPARE(stocke.value("Options/Fond").toInt(), 0x0000C8);
    }

    void cancelPutsShadeAndColoursBack() {
        BureauDeTest b;
        b.MontrerBureau();
        b.fenetre->SynchroniserFenetres();
        b.Traiter();
        // The shade, status colour and background are captured before the dialog, so they can be
        // compared after Annuler.
        const int teinte = b.configuration.dialogue;
        const QColor etat = b.fenetre->Etat()->Couleur();
        const std::int32_t fond = b.configuration.fond;
        AvecOptions(b, [&](TFicheOptions& f) {
            f.findChild<QRadioButton*>("teinte4")->click();
            // Of the two clicks the last one wins, which is why the shade reads 6.
            f.findChild<QRadioButton*>("teinte6")->click();
            QCOMPARE(b.configuration.dialogue, 6);
            // The dialog wears the shade at once: "Rouge" forms are #F05050.
            QCOMPARE(f.palette().color(QPalette::Window), QColor(0xF0, 0x50, 0x50));
            f.ChoisirCouleurEtat(QColor(0, 255, 0));
            QCOMPARE(b.fenetre->Etat()->Couleur(), QColor(0, 255, 0));
            f.ChoisirCouleurFond(QColor(0, 0, 128));
            Bouton(f, "Annuler")->click();
        });
        QCOMPARE(b.configuration.dialogue, teinte);
        QCOMPARE(b.fenetre->Etat()->Couleur(), etat);
        QCOMPARE(b.configuration.fond, fond);
        b.Traiter();
        TFenCourbe* courbe = b.fenetre->Courbe(1);
        // Even after a redraw, the navy chosen in the dialog has left no pixel in the plot area.
        QCOMPARE(Pixels(courbe->Image(), courbe->ZoneTrace(), QColor(0, 0, 128)), 0);
        const QSettings stocke(StockageConfiguration::CheminParDefaut(), QSettings::IniFormat);
        // Annuler writes nothing, so the fresh settings file has no Options group.
        QVERIFY(!stocke.childGroups().contains("Options"));
    }

    void blackAndWhiteWindowsAreWhite() {
        BureauDeTest b;
        // A dark grey background is set before the desk is shown. White pixels afterwards
        // therefore come from black-and-white mode, not from the background.
        b.configuration.fond = 0x00404040;
        b.MontrerBureau();
        b.fenetre->SynchroniserFenetres();
        BoitesAuto boites;
        AvecOptions(b, [&](TFicheOptions& f) {
            f.findChild<QCheckBox*>("noirEtBlanc")->click();
            Bouton(f, "Ok")->click();
        });
        b.Traiter();
        TFenCourbe* courbe = b.fenetre->Courbe(1);
        QVERIFY(courbe->NoirEtBlanc());
        QVERIFY(Pixels(courbe->Image(), courbe->ZoneTrace(), Qt::white) > 1000);
    }

    void helpFollowsThePageShown() {
        BureauDeTest b;
        b.MontrerBureau();
        PagesAide pages;
        AvecOptions(b, [&](TFicheOptions& f) {
            // One expected page per tab index. The third tab opens the same page as the first.
            const QStringList attendues{"OptionsAffichage.htm", "OptionsCouleurs.htm",
                                        "OptionsAffichage.htm", "OptionsDefaut.htm",
                                        "OptionsDossiers.htm"};
            for (int page = 0; page < f.Pages()->count(); ++page) {
                f.Pages()->setCurrentIndex(page);
                Bouton(f, "Aide")->click();
                QVERIFY2(pages.urls.last().path().endsWith(attendues[page]),
                         qPrintable(pages.urls.last().toString()));
                // The URL must point to a help file that exists on disk.
                QVERIFY(QFile::exists(pages.urls.last().toLocalFile()));
            }
            // The sensor detection keeps its setting without a control to show.
            QVERIFY(!f.findChild<QCheckBox*>("vesk")->isVisibleTo(&f));
        });
    }

    void aStartAppliesTheStoredSettings() {
        // HOME and the XDG folders are redirected into the temporary directory, so anything the
        // program writes at start-up stays out of the user's own folders.
        const QByteArray d = reglages_->path().toUtf8();
        qputenv("HOME", d);
        qputenv("XDG_DATA_HOME", d + "/data");
        qputenv("XDG_CACHE_HOME", d + "/cache");
        qputenv("XDG_STATE_HOME", d + "/state");
        {
            QSettings s(StockageConfiguration::CheminParDefaut(), QSettings::IniFormat);
            s.setValue("Systeme/Version", "5.11"); // not a first run
            // 0x0000FF00 in 0x00BBGGRR order is green 255 only, which is the (0, 255, 0) the
            // status line must show.
            s.setValue("Options/Etat", 0x0000FF00);
            s.setValue("Options/Fond", 0x00804020);
            s.setValue("Options/Graduations", 0x006B);
            s.setValue("Options/NbChiffres", 7);
            s.setValue("Icones/EtatIcones", 0x02);
            s.setValue("Icones/BRETLE", "2,2");   // hidden
            s.setValue("Icones/BQUIER", "0,0,V"); // shown, before every other
        }
        // The program is built with no command-line arguments, and the settings file written above
        // is what it reads.
        Demarrage programme({});
        FenetrePrincipale& bureau = programme.Bureau();
        QCOMPARE(bureau.Etat()->Couleur(), QColor(0, 255, 0));
        const DonneesFenetre* f = programme.Work().TableDesFenetres().Donnees(1);
        QVERIFY(f);
        QCOMPARE(f->couleur, 0x00804020);
        // The stored graduations become the options of window 1 as well as its background colour.
        QCOMPARE(f->options, std::uint16_t{0x006B});
        QCOMPARE(programme.Work().nombres.chiffres, 7);
        QToolBar* barre = bureau.BarreIcones();
        // The toolbar's first action must be the one named "BoutonQuitter".
        QCOMPARE(barre->actions().first()->objectName(), QStringLiteral("BoutonQuitter"));
        QVERIFY(barre->actions().first()->isVisible());
        QVERIFY(!bureau.Icone(Commande::Reticule)->isVisible());
        QCOMPARE(barre->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }

private:
    // Owns the per-test settings directory that init sets up.
    std::unique_ptr<QTemporaryDir> reglages_;
};

QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
