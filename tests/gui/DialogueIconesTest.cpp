/*
 * Qt Test cases for the toolbar customisation dialog: init points the configuration folder at a
 * fresh temporary directory, and each test opens the dialog through the BarreIcones command and
 * works it while it is modal. The first test checks that hiding, moving, restyling and bordering
 * icons change the live toolbar at once, that closing asks to save and writes the INI settings,
 * and that a second desk reading those settings gets the same bar. The second checks that Total
 * shows every icon and a second click hides them again, and that a session without changes asks
 * nothing and stores no Icones group.
 */
#include "gui/app/DialogueIcones.h"
#include "core/configuration/StockageConfiguration.h"
#include "gui/app/BarreDesIcones.h"

#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

using namespace pelavorine;

namespace {

// Runs `pendant` on the dialog once "&Barre des icônes" has shown it, then closes it.
void AvecDialogue(BureauDeTest& b, std::function<void(DialogueIcones&)> pendant) {
    bool vu = false;
    // The zero-delay timer fires inside the modal loop that Executer enters, so by then the dialog
    // is the active modal widget; accept ends that loop and lets Executer return.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<DialogueIcones*>(QApplication::activeModalWidget());
        QVERIFY(d);
        vu = true;
        pendant(*d);
        d->accept();
    });
    b.fenetre->Executer(Commande::BarreIcones);
    // Fails when the dialog never came up, because then pendant never ran.
    QVERIFY(vu);
}

// Object names of the bar's actions in bar order, used to compare orders and to find the list row
// of an icon.
QStringList Ordre(const QToolBar* barre) {
    QStringList noms;
    for (const QAction* a : barre->actions())
        noms << a->objectName();
    return noms;
}

QToolButton* Bouton(const QToolBar* barre, const char* nom) {
    return barre->findChild<QToolButton*>(QString::fromLatin1(nom));
}

} // namespace

class DialogueIconesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A new directory for each test, held in the member so that it lasts until the next init
        // replaces it.
        reglages_ = std::make_unique<QTemporaryDir>();
        QVERIFY(reglages_->isValid());
        // Set before the test builds its desk, so the settings written below land in this
        // directory.
        qputenv("PELAVORINE_CONFIG_DIR", reglages_->path().toUtf8());
    }

    void changesReachTheBarAtOnceAndComeBackAtTheNextStart() {
        QStringList ordre;
        {
            BureauDeTest b;
            b.MontrerBureau();
            QToolBar* barre = b.fenetre->BarreIcones();
            QVERIFY(Bouton(barre, "BoutonReticule")->isVisible());
            BoitesAuto boites;
            AvecDialogue(b, [&](DialogueIcones& d) {
                QListWidget* liste = d.Liste();
                // One list row per bar action, in the same order, so an index in Ordre is also a
                // row index.
                QCOMPARE(liste->count(), barre->actions().size());
                const int reticule = Ordre(barre).indexOf("BoutonReticule");
                QCOMPARE(liste->item(reticule)->text(), QStringLiteral("Réticule"));
                QVERIFY(!liste->item(reticule)->icon().isNull());

                liste->setCurrentRow(reticule);
                d.findChild<QPushButton*>("Masquer")->click();
                QVERIFY(!b.fenetre->Icone(Commande::Reticule)->isVisible());
                // The action is hidden at once; the button's visibility is polled until it
                // follows.
                QTRY_VERIFY(!Bouton(barre, "BoutonReticule")->isVisible());
                QCOMPARE(liste->item(reticule)->data(Qt::UserRole).toBool(), false);

                // "Haut" on the last icon twice: it comes before the two icons it passed.
                const int dernier = liste->count() - 1;
                const QString nom = Ordre(barre).at(dernier);
                liste->setCurrentRow(dernier);
                d.findChild<QPushButton*>("Haut")->click();
                d.findChild<QPushButton*>("Haut")->click();
                // Two moves up from the last row put the icon two places earlier, and the list's
                // selection moves with it.
                QCOMPARE(Ordre(barre).indexOf(nom), dernier - 2);
                QCOMPARE(liste->currentRow(), dernier - 2);
                // The buttons made again keep their names, hints and looks.
                QVERIFY(Bouton(barre, "BoutonScientifique"));
                QCOMPARE(Bouton(barre, "BoutonScientifique")->toolButtonStyle(),
                         Qt::ToolButtonTextUnderIcon);

                const auto radio = [&](const QString& texte) {
                    for (QRadioButton* r : d.findChildren<QRadioButton*>())
                        if (r->text() == texte) return r;
                    return static_cast<QRadioButton*>(nullptr);
                };
                radio(" Petits boutons avec légende")->click();
                QCOMPARE(barre->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
                radio(" Grands boutons")->click();
                QCOMPARE(barre->toolButtonStyle(), Qt::ToolButtonIconOnly);
                QVERIFY(barre->iconSize().width() > 24);
                d.findChild<QCheckBox*>()->click(); // " Afficher les bordures"
                QVERIFY(!Bouton(barre, "BoutonLire")->autoRaise());
                ordre = Ordre(barre);
            });
            // Closing after changes asks exactly one question.
            QCOMPARE(boites.textes, QStringList{"Enregistrer les modifications"});
            const QSettings stocke(StockageConfiguration::CheminParDefaut(), QSettings::IniFormat);
            QCOMPARE(stocke.value("Icones/EtatIcones").toInt(), 0x05);
            QVERIFY(!stocke.value("Icones/BRETLE").toString().endsWith(",V"));
        }
        // A new desk reading the settings, as the start-up does.
        BureauDeTest b;
        b.MontrerBureau();
        QToolBar* barre = b.fenetre->BarreIcones();
        // Before the settings are read, the new bar does not have the saved order.
        QVERIFY(Ordre(barre) != ordre);
        StockageConfiguration stockage;
        // Reading the stored configuration restores the order, the hidden icon, the large size and
        // the borders.
        QVERIFY(BarreDesIcones::De(barre)->LireConfigurationIcones(stockage));
        QCOMPARE(Ordre(barre), ordre);
        QVERIFY(!b.fenetre->Icone(Commande::Reticule)->isVisible());
        QVERIFY(barre->iconSize().width() > 24);
        QVERIFY(!Bouton(barre, "BoutonLire")->autoRaise());
    }

    void totalShowsEverythingAndNothingChangedAsksNothing() {
        BureauDeTest b;
        b.MontrerBureau();
        QToolBar* barre = b.fenetre->BarreIcones();
        const QAction* nouveau = b.fenetre->Icone(Commande::Nouveau);
        // Nouveau starts hidden, so Total has something to show.
        QVERIFY(!nouveau->isVisible());
        BoitesAuto boites;
        PagesAide pages;
        AvecDialogue(b, [&](DialogueIcones& d) {
            auto* total = d.findChild<QPushButton*>("Total");
            total->click();
            for (const QAction* a : barre->actions())
                QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
            // A second click on Total brings the hidden icons back to hidden.
            total->click();
            QVERIFY(!nouveau->isVisible());
            d.findChild<QPushButton*>("Aide")->click();
        });
        QVERIFY(boites.textes.isEmpty());
        const QSettings stocke(StockageConfiguration::CheminParDefaut(), QSettings::IniFormat);
        // Without changes no Icones group is written.
        QVERIFY(!stocke.childGroups().contains("Icones"));
        QCOMPARE(pages.urls.size(), 1);
        QVERIFY(pages.urls.last().path().endsWith("Interface/PersonnaliserIcones.htm"));
    }

private:
    std::unique_ptr<QTemporaryDir> reglages_;
};

QTEST_MAIN(DialogueIconesTest)
#include "DialogueIconesTest.moc"
