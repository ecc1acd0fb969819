#include "core/tableur/Tableur.h"
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/tableur/ModeleTableur.h"
#include "gui/app/TableurBureau.h"
#include "gui/tableur/DialogueCopieVariable.h"
#include "gui/tableur/DialogueProprietes.h"
#include "gui/tableur/DialogueRemplissage.h"
#include "gui/tableur/DialogueTri.h"
#include "gui/tableur/GrilleTableur.h"
#include "gui/tableur/TFicheTableur.h"
#include "gui/ui/ChampReel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace pelavorine;
using A = ActionsTableur::Commande;

namespace {

// A desk with its spreadsheet opened by "&Mode Tableur" and active.
struct Bureau : BureauDeTest {
    TFicheTableur* fiche = nullptr;

    void Ouvrir() {
        MontrerBureau();
        fenetre->Executer(Commande::ModeTableur);
        fiche = fenetre->Tableur().Fiche();
        QVERIFY(fiche);
        Activee(fiche);
    }
    // (A window whose transient child is active counts as active for QTest: the active
    // window itself is awaited.)
    static void Activee(QWidget* w) { QTRY_COMPARE(QApplication::activeWindow(), w); }
    Tableur& Coeur() { return fenetre->Tableur().Coeur(); }
    GrilleTableur* Grille() { return fiche->Grille(); }
    // Shows the variables, each a typed table with these points.
    // (Activated with nothing shown, the sheet showed the current window's variables.)
    void Montrer(std::initializer_list<std::pair<const char*, std::vector<double>>> colonnes) {
        Coeur().Nettoyer();
        for (const auto& [nom, points] : colonnes) {
            QVERIFY(Coeur().Ajouter(QString::fromLatin1(nom)));
            TypeId* v = Variable(nom);
            for (int i = 0; i < static_cast<int>(points.size()); ++i)
                v->EcrirePoint(i + 1, points[static_cast<std::size_t>(i)]);
        }
        Coeur().Reconstruire();
    }
    // Keys as the user types them: each goes to the widget that has the focus.
    void Frapper(const QString& texte) {
        for (const QChar c : texte)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void Entree() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }
    double Point(const char* nom, int i) { return Variable(nom)->LirePoint(i); }
};

// Answers the next modal dialog of that kind once it is shown.
template <typename D> void Repondre(std::function<void(D&)> reponse) {
    QTimer::singleShot(0, [reponse] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        reponse(*d);
    });
}

// Clicks the dialog's OK button.
void Accepter(QDialog& dialogue) {
    auto* rangee = dialogue.findChild<QDialogButtonBox*>();
    QVERIFY(rangee);
    for (QAbstractButton* bouton : rangee->buttons())
        if (rangee->buttonRole(bouton) == QDialogButtonBox::AcceptRole) bouton->click();
}

} // namespace

class TableurTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::clipboard()->clear(); }

    void modeTableurOpensOneWindowThatClosingOnlyHides() {
        Bureau b;
        b.Ouvrir();
        QCOMPARE(b.fiche->windowTitle(), QStringLiteral("Mode Tableur"));
        QVERIFY(b.fiche->isVisible());
        // With nothing chosen, the sheet follows the current curve window.
        QCOMPARE(b.fiche->Affichage()->currentText(), QStringLiteral("Fenêtre n° 1"));
        b.Montrer({{"X", {1}}});
        QCOMPARE(b.fiche->Affichage()->currentText(), QStringLiteral("Choix utilisateur"));
        // While it is active the desk's commands wait, "Modélisation" and the measurements too.
        QVERIFY(b.fenetre->Tableur().Actif());
        QVERIFY(!b.fenetre->Action(Commande::Modelisation)->isEnabled());
        QVERIFY(!b.fenetre->Action(Commande::MesuresAutomatiques)->isEnabled());
        QVERIFY(!b.fenetre->Icone(Commande::CalibrageGlobal)->isEnabled());

        b.fiche->Executer(A::Quitter);
        QVERIFY(!b.fiche->isVisible());
        QCOMPARE(b.fenetre->Tableur().Fiche(), b.fiche); // hidden, not destroyed
        b.fenetre->activateWindow();
        Bureau::Activee(b.fenetre.get());
        QVERIFY(!b.fenetre->Tableur().Actif());
        QVERIFY(b.fenetre->Action(Commande::Modelisation)->isEnabled());
        QVERIFY(b.fenetre->Icone(Commande::CalibrageGlobal)->isEnabled());

        b.fenetre->Executer(Commande::ModeTableur);
        Bureau::Activee(b.fiche);
        QCOMPARE(b.fenetre->Tableur().Fiche(), b.fiche);

        // A window tab of its own leads back to the desk and closes the spreadsheet.
        QCOMPARE(b.fiche->Onglets()->tabText(1), QStringLiteral("Tableur"));
        QCOMPARE(b.fiche->Onglets()->tabText(2), QStringLiteral("n° 1"));
        emit b.fiche->Onglets()->tabBarClicked(2);
        QVERIFY(!b.fiche->isVisible());
        Bureau::Activee(b.fenetre.get());
    }

    void typedValuesFollowTheKeyRules() {
        Bureau b;
        b.Ouvrir();
        BoitesAuto boites;
        b.Montrer({{"X", {}}});
        QVERIFY(b.Coeur().Ajouter(QStringLiteral("T")));
        GrilleTableur* g = b.Grille();

        // "," is the decimal point; Enter stores the value and goes down.
        g->AllerA(0, 1);
        g->setFocus();
        b.Frapper(QStringLiteral("1,5"));
        QVERIFY(g->EnSaisie());
        QCOMPARE(g->Editeur()->text(), QStringLiteral("1.5"));
        b.Entree();
        QVERIFY(!g->EnSaisie());
        QCOMPARE(b.Point("X", 1), 1.5);
        QCOMPARE(g->currentIndex().row(), 1);

        // A letter that no value holds never reaches a cell, open or not.
        b.Frapper(QStringLiteral("x"));
        QVERIFY(!g->EnSaisie());
        b.Frapper(QStringLiteral("2xk"));
        QCOMPARE(g->Editeur()->text(), QStringLiteral("2k"));
        b.Entree();
        QCOMPARE(b.Point("X", 2), 2000.0);

        // Points skipped before a typed one become 0.
        g->AllerA(0, 5);
        b.Frapper(QStringLiteral("7"));
        b.Entree();
        QCOMPARE(b.Variable("X")->NbPoints, 5);
        QCOMPARE(b.Point("X", 3), 0.0);
        QCOMPARE(b.Point("X", 5), 7.0);

        // The time column cannot be typed into.
        const int colonneT = b.Coeur().ColonneDeVariable(QStringLiteral("T"));
        QVERIFY(colonneT >= 0);
        g->AllerA(colonneT, 1);
        b.Frapper(QStringLiteral("9"));
        QVERIFY(!g->EnSaisie());
        QVERIFY(
            !b.Grille()->Modele().data(g->currentIndex(), ModeleTableur::RoleModifiable).toBool());

        // An unreadable text keeps its cell in edit, the point as it was, even when another
        // cell is clicked.
        g->AllerA(0, 1);
        b.Frapper(QStringLiteral("1..2"));
        b.Entree();
        QVERIFY(boites.textes.contains(QStringLiteral("Erreur de Syntaxe")));
        QVERIFY(g->EnSaisie());
        QCOMPARE(b.Point("X", 1), 1.5);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(3, 0)).center());
        QVERIFY(g->EnSaisie());
        QCOMPARE(g->currentIndex().row(), 0);
        g->Editeur()->setText(QStringLiteral("4"));
        b.Entree();
        QVERIFY(!g->EnSaisie());
        QCOMPARE(b.Point("X", 1), 4.0);

        // The mouse over a value shows it unrounded.
        b.Variable("X")->EcrirePoint(2, 1.0 / 3);
        const QPointF dessus = g->visualRect(g->model()->index(1, 0)).center();
        QMouseEvent mouvement(QEvent::MouseMove, dessus, g->viewport()->mapToGlobal(dessus),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &mouvement);
        QCOMPARE(b.fiche->ValeurNonArrondie()->text(),
                 QStringLiteral(" ") + TexteNombre(6, 1.0 / 3));
    }

    void undoGivesTheLastEditedCellItsValueBack() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", {1, 2, 3}}});
        GrilleTableur* g = b.Grille();
        g->AllerA(0, 2);
        b.Frapper(QStringLiteral("9"));
        b.Entree();
        QCOMPARE(b.Point("X", 2), 9.0);
        QVERIFY(b.fiche->Action(A::Annuler)->isEnabled());

        g->AllerA(0, 3);
        b.fiche->Executer(A::Annuler);
        QCOMPARE(b.Point("X", 2), 2.0);
        QCOMPARE(g->currentIndex(), g->model()->index(1, 0)); // the cell undone is selected
        QVERIFY(!b.fiche->Action(A::Annuler)->isEnabled());   // one level only
    }

    void restoringGivesTheColumnTheValuesItHadWhenEntered() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", {1, 2, 3}}, {"Y", {4, 5, 6}}});
        GrilleTableur* g = b.Grille();
        g->AllerA(0, 1);
        g->AllerA(1, 1); // entering Y keeps a copy of it
        for (const char* valeur : {"7", "8"}) {
            b.Frapper(QString::fromLatin1(valeur));
            b.Entree();
        }
        QCOMPARE(b.Point("Y", 2), 8.0);
        QVERIFY(b.fiche->Action(A::Restaurer)->isEnabled());
        b.fiche->Executer(A::Restaurer);
        QCOMPARE(b.Point("Y", 1), 4.0);
        QCOMPARE(b.Point("Y", 2), 5.0);
        // The copy stays: the restore can be repeated.
        QVERIFY(b.fiche->Action(A::Restaurer)->isEnabled());
    }

    void aRampFillsTheSelectedPoints() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", std::vector<double>(12, 5.0)}});
        b.Grille()->Selectionner({0, 0, 2, 12});
        QString titre;
        Repondre<DialogueRemplissage>([&titre](DialogueRemplissage& d) {
            titre = d.windowTitle();
            d.Debut()->setText(QStringLiteral("0"));
            d.Fin()->setText(QStringLiteral("10"));
            for (QAbstractButton* bouton : d.findChild<QDialogButtonBox*>()->buttons())
                if (bouton->text() == QStringLiteral("OK")) bouton->click();
            if (d.isVisible()) d.reject();
        });
        b.fiche->Executer(A::RemplirRampe);
        QCOMPARE(titre, QStringLiteral(" Remplir par une rampe"));
        QCOMPARE(b.Point("X", 1), 5.0); // outside the selection
        for (int i = 2; i <= 12; ++i)
            QCOMPARE(b.Point("X", i), double(i - 2));
    }

    void aBlockCopiedFromATextIsPastedAtTheSelection() {
        Bureau b;
        b.Ouvrir();
        BoitesAuto boites;
        b.Montrer({{"X", {}}, {"Y", {}}});
        QApplication::clipboard()->setText(QStringLiteral("X\tY\r\n1\t2\r\n3;4"));
        QVERIFY(b.fiche->Action(A::Coller)->isEnabled());
        b.Grille()->AllerA(0, 1);
        b.fiche->Executer(A::Coller);
        QCOMPARE(b.Point("X", 1), 1.0);
        QCOMPARE(b.Point("X", 2), 3.0);
        QCOMPARE(b.Point("Y", 1), 2.0);
        QCOMPARE(b.Point("Y", 2), 4.0);
        // The pasted rectangle stays selected, and reads back as the grid shows it.
        QCOMPARE(b.Grille()->Selection(), (PlageTableur{0, 1, 1, 2}));
        QVERIFY(boites.textes.isEmpty());

        // Copying the block puts names and values back on the clipboard.
        b.fiche->Executer(A::Copier);
        const QStringList lignes = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes[0], QStringLiteral("X\tY"));
        QCOMPARE(boites.textes.value(0),
                 QStringLiteral("Conserver le formatage des valeurs numériques"));

        // A paste into a column that cannot be written is reported, not dropped.
        b.fenetre->Tableur().Coeur().Ajouter(QStringLiteral("T"));
        const int t = b.Coeur().ColonneDeVariable(QStringLiteral("T"));
        QApplication::clipboard()->setText(QStringLiteral("5\n6"));
        b.Grille()->AllerA(t, 1);
        const double avant = b.Point("T", 1);
        b.fiche->Executer(A::Coller);
        QCOMPARE(b.Point("T", 1), avant);
        QCOMPARE(boites.textes.size(), 2);
    }

    void theSortDialogOrdersTheColumnsOfTheSelection() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", {3, 1, 2}}, {"Y", {30, 10, 20}}});
        b.Grille()->Selectionner({0, 1, 1, 3});
        QVERIFY(b.fiche->Action(A::Trier)->isEnabled());
        QStringList cles;
        QString cle;
        bool resteOuvert = false;
        Repondre<DialogueTri>([&](DialogueTri& d) {
            for (int i = 0; i < d.Cles()->count(); ++i)
                cles << d.Cles()->item(i)->text();
            cle = d.Cles()->currentItem()->text();
            d.BoutonTrier()->click();
            resteOuvert = d.isVisible(); // until "Fermer"
            d.reject();
        });
        b.fiche->Executer(A::Trier);
        QCOMPARE(cles, (QStringList{QStringLiteral(" X"), QStringLiteral(" Y")}));
        QCOMPARE(cle, QStringLiteral(" X"));
        QVERIFY(resteOuvert);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(b.Point("X", i), double(i));
            QCOMPARE(b.Point("Y", i), 10.0 * i);
        }
    }

    void theDeskRebuildsTheColumnsWhenVariablesChangeElsewhere() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", {1}}, {"Y", {2}}});
        QCOMPARE(b.Grille()->model()->columnCount(), 2);
        b.travail.Variables().SupprimerVariable(QStringLiteral("Y"));
        b.travail.DemanderMiseAJour(demande::Tableur);
        b.Traiter();
        QCOMPARE(b.Grille()->model()->columnCount(), 1);
        QCOMPARE(b.Grille()->model()->headerData(0, Qt::Horizontal, ModeleTableur::RoleNom),
                 QVariant(QStringLiteral("X")));
    }

    void theWorkFileKeepsTheWindowAndANewWorkEmptiesIt() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", {1}}});
        b.fiche->Chiffres()->setValue(5);
        b.fenetre->Tableur().Noter();
        QVERIFY(b.travail.tableur);
        QVERIFY(b.travail.tableur->affichees.test(static_cast<std::size_t>(b.Slot("X"))));
        QCOMPARE(b.travail.tableur->chiffres, 5);
        QCOMPARE(b.travail.tableur->largeur, b.fiche->width());

        // After a read the window waits, hidden, to rebuild its columns when activated.
        b.fenetre->Tableur().Reprendre();
        QVERIFY(!b.fiche->isVisible());
        b.fenetre->activateWindow();
        Bureau::Activee(b.fenetre.get());

        b.fenetre->NouveauTravail(false);
        QVERIFY(!b.fiche->isVisible());
        b.fenetre->Executer(Commande::ModeTableur);
        Bureau::Activee(b.fiche);
        QCOMPARE(b.Coeur().Nom(0), QString());
    }

    void aMosaicWithTheSpreadsheetGivesItTheRightThird() {
        Bureau b;
        b.MontrerBureau();
        b.fenetre->AppliquerMosaique({1}, 1, false, true);
        TFicheTableur* fiche = b.fenetre->Tableur().Fiche();
        QVERIFY(fiche);
        QVERIFY(fiche->isVisible());
        QVERIFY(fiche->EnMosaique());
        const QRect ecran = fiche->screen()->availableGeometry();
        QCOMPARE(fiche->geometry().right(), ecran.right());
        QCOMPARE(fiche->height(), ecran.height());
        QCOMPARE(fiche->width(), ecran.width() / 3);
        QVERIFY(!b.fenetre->isMaximized());
        QCOMPARE(b.fenetre->width(), ecran.width() - ecran.width() / 3);
        // Not covering the screen, it shows no window tabs.
        QVERIFY(fiche->Onglets()->isHidden());
    }

    void aDarkGridWritesWhite_data() {
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<bool>("sombre");
        QTest::newRow("noir") << QColor(0, 0, 0) << true;
        QTest::newRow("vert sombre") << QColor(0, 100, 40) << true;
        QTest::newRow("vert sans bleu") << QColor(0, 100, 60) << false;
        QTest::newRow("gris 79") << QColor(79, 79, 79) << true;
        QTest::newRow("gris 80") << QColor(80, 79, 79) << false;
        QTest::newRow("blanc") << QColor(255, 255, 255) << false;
    }
    void aDarkGridWritesWhite() {
        QFETCH(QColor, fond);
        QFETCH(bool, sombre);
        QCOMPARE(GrilleTableur::FondSombre(fond), sombre);
    }

    // The two small forms apply their fields on OK: a unit (the name of a typed table is
    // not offered), and a copy onto a name no variable has.
    void propertiesAndCopyApplyTheirFieldsOnOk() {
        Bureau b;
        b.Ouvrir();
        b.Montrer({{"X", {1, 2, 3}}});
        DialogueProprietes proprietes(b.Coeur(), b.Coeur().ColonneDeVariable("X"), b.fiche);
        QVERIFY(!proprietes.findChild<QLineEdit*>(QStringLiteral("nom"))->isEnabled());
        proprietes.findChild<QComboBox*>(QStringLiteral("unite"))
            ->setEditText(QStringLiteral("cm"));
        Accepter(proprietes);
        QCOMPARE(b.Variable("X")->Unite, QStringLiteral("cm"));
        QCOMPARE(proprietes.result(), int(QDialog::Accepted));

        DialogueCopieVariable copie(b.Coeur(), QStringLiteral("X"), b.fiche);
        copie.findChild<QLineEdit*>(QStringLiteral("destination"))->setText(QStringLiteral("E"));
        Accepter(copie);
        QVERIFY(b.Variable("E"));
        QCOMPARE(b.Variable("E")->NbPoints, 3);
        QCOMPARE(b.Point("E", 3), 3.0);
    }
};

QTEST_MAIN(TableurTest)
#include "TableurTest.moc"
