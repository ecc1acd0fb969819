/*
 * Drives the image-tool dialogs (time variable, calibration value, relative motion, display
 * preferences) and checks the entries of the image menu. Each modal dialog is answered by a queued
 * zero-delay timer whose lambda reads the widgets by object name or shown text, fills them in and
 * presses OK or Annuler. A BoitesAuto object records the texts of the message boxes raised by
 * refused entries, and a PagesAide object records the help URLs that get opened. Each dialog
 * function returns true only when OK is accepted, and it writes to the caller's variables only in
 * that case.
 */
#include "gui/video/DialoguesImage.h"
#include "BoitesAuto.h"
#include "PagesAide.h"
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/video/MenuImage.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace pelavorine;

namespace {

// Gathers the shown texts of labels, group titles, buttons and tabs; callers only test membership,
// so the order does not matter.
QStringList Textes(const QWidget& parent) {
    QStringList textes;
    for (const QLabel* l : parent.findChildren<QLabel*>())
        textes << l->text();
    for (const QGroupBox* g : parent.findChildren<QGroupBox*>())
        textes << g->title();
    for (const QAbstractButton* b : parent.findChildren<QAbstractButton*>())
        textes << b->text();
    for (const QTabWidget* t : parent.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            textes << t->tabText(i);
    return textes;
}

// Returns the first push button whose text matches exactly, or null, so a renamed button fails the
// caller's QVERIFY.
QPushButton* Bouton(const QWidget& d, const QString& texte) {
    for (QPushButton* b : d.findChildren<QPushButton*>())
        if (b->text() == texte) return b;
    return nullptr;
}

// Answers the next modal dialog once it is shown: `reponse` fills it in and presses a button.
void Repondre(std::function<void(QDialog&)> reponse) {
    QTimer::singleShot(0, [reponse] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(d);
        reponse(*d);
    });
}

void Ok(QDialog& d) {
    QPushButton* ok = Bouton(d, QStringLiteral("OK"));
    QVERIFY(ok);
    ok->click();
}

void Annuler(QDialog& d) {
    QPushButton* annuler = Bouton(d, QStringLiteral("Annuler"));
    QVERIFY(annuler);
    annuler->click();
}

// Looks the child up by object name and logs the missing name, so the QVERIFY that follows fails
// with a hint.
template <typename T> T* Enfant(const QWidget& d, const char* nom) {
    T* t = d.findChild<T*>(QString::fromLatin1(nom));
    if (!t) qWarning("absent : %s", nom);
    return t;
}

} // namespace

class DialoguesImageTest : public QObject {
    Q_OBJECT
private slots:
    void timeVariableListsTheTimeVariablesAndReturnsItsValues() {
        HoteScripte hote;
        Travail travail{hote};
        TableVariables& table = travail.Variables();
        // Tvideo carries the Temps genre and X does not, which lets the test check that only time
        // variables are offered.
        table.CreerVariable(QStringLiteral("Tvideo"), 10, genre::Temps | genre::Acquise);
        table.CreerVariable(QStringLiteral("X"), 10, genre::Acquise);

        QString nom = QStringLiteral("Timage");
        double increment = 40;
        QStringList liste;
        Repondre([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Variable temporelle"));
            const QStringList textes = Textes(d);
            for (const char* t : {"Echelles", "Abscisse temporelle", "Nom", "Incrément", "ms"})
                QVERIFY2(textes.contains(QString::fromUtf8(t)), t);
            auto* noms = Enfant<QComboBox>(d, "ComboNomTemps");
            auto* inc = Enfant<QLineEdit>(d, "EditIncrement");
            QVERIFY(noms && inc);
            for (int i = 0; i < noms->count(); ++i)
                liste << noms->itemText(i).trimmed();
            QCOMPARE(noms->currentText(), QStringLiteral("Timage"));
            QCOMPARE(inc->text(), QStringLiteral("40"));
            // Matched by containment because the listed names may carry padding, which the loop
            // above trims.
            noms->setCurrentIndex(noms->findText(QStringLiteral("Tvideo"), Qt::MatchContains));
            inc->setText(QStringLiteral("33.5"));
            Ok(d);
        });
        QVERIFY(DemanderVariableTemporelle(nullptr, table, nom, increment));
        // The current name, then every time variable (the work's own time base among them),
        // never an ordinary variable.
        QCOMPARE(liste.first(), QStringLiteral("Timage"));
        QVERIFY(liste.contains(QStringLiteral("Tvideo")));
        QVERIFY(!liste.contains(QStringLiteral("X")));
        // Every entry after the current name must be a variable with the Temps genre.
        for (const QString& n : liste.mid(1)) {
            const TypeId* v = table.Variable(table.IndexVariable(n));
            QVERIFY2(v && (v->Genre & genre::Temps), qPrintable(n));
        }
        QCOMPARE(nom, QStringLiteral("Tvideo"));
        QCOMPARE(increment, 33.5);
    }

    void badEntriesKeepTheDialogOpenWithTheirMessage() {
        HoteScripte hote;
        Travail travail{hote};
        TableVariables& table = travail.Variables();
        table.CreerVariable(QStringLiteral("X"), 10, genre::Acquise);
        BoitesAuto boites;

        // Increment: refused values, then a correct one is taken.
        QString nom = QStringLiteral("Timage");
        double increment = 40;
        Repondre([&](QDialog& d) {
            auto* inc = Enfant<QLineEdit>(d, "EditIncrement");
            auto* noms = Enfant<QComboBox>(d, "ComboNomTemps");
            QVERIFY(inc && noms);
            // Zero, a negative value, text and an empty field are each refused with a message and
            // keep the dialog open, which makes four messages.
            for (const char* mauvais : {"0", "-40", "abc", ""}) {
                inc->setText(QString::fromUtf8(mauvais));
                Ok(d);
                QVERIFY2(d.isVisible(), mauvais);
            }
            inc->setText(QStringLiteral("40"));
            // X exists but is not a time variable, so this is the fifth message, and a new name
            // such as Temps2 is accepted.
            noms->setEditText(QStringLiteral("X"));
            Ok(d);
            QVERIFY(d.isVisible());
            noms->setEditText(QStringLiteral("Temps2"));
            inc->setText(QStringLiteral("20"));
            Ok(d);
        });
        QVERIFY(DemanderVariableTemporelle(nullptr, table, nom, increment));
        // Four increment refusals plus the X refusal make five messages.
        QCOMPARE(boites.textes.size(), 5);
        QCOMPARE(boites.textes.first(),
                 QStringLiteral("L'incrément doit être un nombre de millisecondes supérieur à "
                                "zéro."));
        QCOMPARE(boites.textes.last(),
                 QStringLiteral("X n'est pas une variable temporelle : choisir un autre nom."));
        QCOMPARE(nom, QStringLiteral("Temps2"));
        QCOMPARE(increment, 20.0);

        // Calibration value: refused, then cancelled: nothing changes.
        boites.textes.clear();
        double valeur = 2;
        QString unite = QStringLiteral("cm");
        Repondre([&](QDialog& d) {
            auto* champ = Enfant<QLineEdit>(d, "EditValeurEtalon");
            QVERIFY(champ);
            champ->setText(QStringLiteral("0"));
            Ok(d);
            QVERIFY(d.isVisible());
            // After a refused value, cancelling returns false and leaves the value and the unit
            // untouched.
            Annuler(d);
        });
        QVERIFY(!DemanderValeurEtalon(nullptr, valeur, unite));
        QCOMPARE(boites.textes,
                 QStringList{QStringLiteral(
                     "La valeur de l'étalon doit être un nombre supérieur à zéro.")});
        QCOMPARE(valeur, 2.0);
        QCOMPARE(unite, QStringLiteral("cm"));
    }

    void calibrationValueAndUnit() {
        double valeur = 1;
        QString unite;
        Repondre([&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Valeur étalon"));
            const QStringList textes = Textes(d);
            for (const char* t : {"Valeur de", "l'étalon", "Unité", "OK", "Annuler", "Aide"})
                QVERIFY2(textes.contains(QString::fromUtf8(t)), t);
            auto* champ = Enfant<QLineEdit>(d, "EditValeurEtalon");
            auto* unites = Enfant<QComboBox>(d, "ListeUnites");
            QVERIFY(champ && unites);
            QCOMPARE(champ->text(), QStringLiteral("1"));
            QVERIFY(unites->findText(QStringLiteral(" m")) >= 0);
            // A decimal comma is accepted, so "0,5" gives 0.5.
            champ->setText(QStringLiteral("0,5"));
            unites->setCurrentIndex(unites->findText(QStringLiteral(" m")));
            Ok(d);
        });
        QVERIFY(DemanderValeurEtalon(nullptr, valeur, unite));
        QCOMPARE(valeur, 0.5);
        // The list item " m" comes back without its leading space.
        QCOMPARE(unite, QStringLiteral("m"));
    }

    void relativeMotionChecksAndCancels() {
        Aide::FixerDossier(QString()); // the program's own help folder
        const QString page = Aide::Chemin(QStringLiteral("\\Outils\\OutilImagesVideo.htm"));
        QVERIFY(page.endsWith(QStringLiteral("/Outils/OutilImagesVideo.htm")));
        // Help pages opened while this object exists are recorded rather than shown.
        PagesAide pages;
        bool relatif = false;
        Repondre([](QDialog& d) {
            // "Aide" and F1 open the image window's page.
            QPushButton* aide = Bouton(d, QStringLiteral("Aide"));
            QVERIFY(aide);
            aide->click();
            // The dialog is made active again after the help call so that the F1 key reaches its
            // check box.
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTest::keyClick(Enfant<QCheckBox>(d, "CaseMouvementRelatif"), Qt::Key_F1);
            QCOMPARE(d.windowTitle(), QStringLiteral("Mouvement relatif"));
            auto* c = Enfant<QCheckBox>(d, "CaseMouvementRelatif");
            auto* explication = Enfant<QLabel>(d, "ExplicationRelatif");
            QVERIFY(c && explication);
            QCOMPARE(c->text(), QStringLiteral("Mouvement relatif"));
            QVERIFY(explication->text().contains(QStringLiteral("_R")));
            QVERIFY(!c->isChecked());
            c->setChecked(true);
            Ok(d);
        });
        QVERIFY(DemanderMouvementRelatif(nullptr, relatif));
        QVERIFY(relatif);
        // The Aide button and the F1 key each open the image window's page, so it is recorded
        // twice.
        QCOMPARE(pages.urls, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}));

        Repondre([](QDialog& d) {
            auto* c = Enfant<QCheckBox>(d, "CaseMouvementRelatif");
            QVERIFY(c && c->isChecked());
            c->setChecked(false);
            Annuler(d);
        });
        // Cancelling returns false and keeps relatif as it was before the dialog.
        QVERIFY(!DemanderMouvementRelatif(nullptr, relatif));
        QVERIFY(relatif);
    }

    void preferencesPickColoursThroughTheColourDialog() {
        std::int32_t etalon = 0x0000FF;  // red
        std::int32_t origine = 0x00FFFF; // yellow
        bool axes = true;
        Repondre([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Préférences d'affichage"));
            const QStringList textes = Textes(d);
            for (const char* t : {"Etalon", "Origine", " Axes visibles"})
                QVERIFY2(textes.contains(QString::fromUtf8(t)), t);
            auto* bouton = Enfant<QPushButton>(d, "BoutonCouleurOrigine");
            auto* axesVisibles = Enfant<QCheckBox>(d, "CaseAxesVisibles");
            QVERIFY(bouton && axesVisibles);
            QVERIFY(axesVisibles->isChecked());
            // The colour dialog opens over this one; pick pure blue there.
            QTimer::singleShot(0, [] {
                auto* c = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(c);
                c->setCurrentColor(QColor(0, 0, 255));
                c->accept();
            });
            bouton->click();
            axesVisibles->setChecked(false);
            Ok(d);
        });
        QVERIFY(DemanderPreferencesImage(nullptr, etalon, origine, axes));
        // In this colour form, QColor(0, 0, 255) becomes 0xFF0000: blue takes the high byte, while
        // red is 0x0000FF as in etalon.
        QCOMPARE(origine, VersWindows(QColor(0, 0, 255)));
        QCOMPARE(origine, std::int32_t{0xFF0000});
        QCOMPARE(etalon, std::int32_t{0x0000FF});
        QVERIFY(!axes);

        // Cancel: a colour picked then cancelled changes nothing.
        Repondre([](QDialog& d) {
            auto* bouton = Enfant<QPushButton>(d, "BoutonCouleurEtalon");
            QVERIFY(bouton);
            QTimer::singleShot(0, [] {
                auto* c = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
                QVERIFY(c);
                c->setCurrentColor(QColor(0, 255, 0));
                c->accept();
            });
            bouton->click();
            Annuler(d);
        });
        QVERIFY(!DemanderPreferencesImage(nullptr, etalon, origine, axes));
        // The colour picked before cancelling is not written back.
        QCOMPARE(etalon, std::int32_t{0x0000FF});
    }

    void menuEntriesTextsAndNames() {
        QWidget fenetre;
        QMenu* menu = CreerMenuImage(&fenetre);
        // The menu is owned by the window passed in, so it is freed with it.
        QCOMPARE(menu->parent(), &fenetre);
        QCOMPARE(menu->title(), QStringLiteral("-- IMAGE --"));
        const QList<std::pair<const char*, const char*>> attendues = {
            {"ActionOptimiser", "Optimiser"},
            {"ActionOrigine", "Origine"},
            {"ActionEtalonnage", "Étalonnage"},
            {"ActionMvtRelatif", "Mvt. Relatif"},
            {"ActionTemporel", "Temporel"},
            {"ActionPointeur", "Pointeur"},
            {"ActionNouvelleImage", "Nouvelle image"},
            {"ActionReinitialiser", "Réinitialiser"},
            {"ActionPreferences", "Préférences"},
            {"ActionVecteurs", "Vecteurs"},
            {"ActionAide", "Aide"}};
        for (const auto& [nom, texte] : attendues) {
            // Each object name must be given to exactly one action in the whole menu, submenus
            // included.
            const QList<QAction*> trouvees = menu->findChildren<QAction*>(QLatin1String(nom));
            QCOMPARE(trouvees.size(), 1);
            QCOMPARE(trouvees.first()->text(), QString::fromUtf8(texte));
            QVERIFY(trouvees.first()->isEnabled());
        }
        // Top level order, with "Edition" holding its three entries.
        QStringList haut;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) haut << a->text();
        QCOMPARE(haut, (QStringList{"-- IMAGE --", "Optimiser", "Origine",
                                    QString::fromUtf8("Étalonnage"), "Mvt. Relatif", "Temporel",
                                    "Pointeur", "Edition", "Vecteurs", "Aide"}));
        QMenu* edition = menu->findChild<QMenu*>(QStringLiteral("MenuEdition"));
        QVERIFY(edition);
        QStringList sous;
        for (QAction* a : edition->actions())
            sous << a->objectName();
        // The three edit entries sit in the submenu in this order.
        QCOMPARE(sous,
                 (QStringList{"ActionNouvelleImage", "ActionReinitialiser", "ActionPreferences"}));
    }
};

QTEST_MAIN(DialoguesImageTest)
#include "DialoguesImageTest.moc"
