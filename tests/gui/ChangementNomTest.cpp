/*
 * Checks the rename box's texts and answer, both as a widget and through its modal Demander call.
 * It also checks how ListeVariablesCombo fills a combo box and a list widget from a variable table
 * and picks an entry in them. Modal answers are given by a zero-delay timer queued just before
 * Demander. The timer fires once the modal loop runs and acts on the active modal widget.
 */
#include "core/store/ListeVariables.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "gui/ui/BoiteChangementNom.h"
#include "gui/ui/ListeVariablesCombo.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace pelavorine;

class ChangementNomTest : public QObject {
    Q_OBJECT
private slots:
    void renameBoxTextsAndAnswers();
    void variableListsFillAndChoose();
};

void ChangementNomTest::renameBoxTextsAndAnswers() {
    BoiteChangementNom boite(QStringLiteral("Y1"));
    QCOMPARE(boite.windowTitle(), QStringLiteral("Modification de nom"));
    QGroupBox* groupe = boite.findChild<QGroupBox*>();
    QVERIFY(groupe);
    QCOMPARE(groupe->title(), QStringLiteral("Le nom de la variable Y1 a changé"));
    QCOMPARE(boite.ChoixCreer()->text(), QStringLiteral(" Créer une nouvelle variable"));
    // Creating is the first choice; the other one renames.
    QVERIFY(boite.ChoixCreer()->isChecked());
    // Resultat is true while "Créer" is checked and false once "renommer" is chosen.
    QVERIFY(boite.Resultat());
    boite.ChoixRenommer()->click();
    QVERIFY(!boite.ChoixCreer()->isChecked());
    QVERIFY(!boite.Resultat());

    // Asked modally: OK gives the choice, a box closed without OK the first one.
    const auto repondre = [](bool renommer, bool ok) {
        QTimer::singleShot(0, [=] {
            auto* b = qobject_cast<BoiteChangementNom*>(QApplication::activeModalWidget());
            QVERIFY(b);
            if (renommer) b->ChoixRenommer()->click();
            if (ok)
                b->findChild<QPushButton*>()->click();
            else
                b->reject();
        });
    };
    // Rename and OK gives false; create and OK gives true. Rename chosen but the box rejected
    // still gives true, the first choice.
    repondre(true, true);
    QVERIFY(!BoiteChangementNom::Demander(QStringLiteral("Y1")));
    repondre(false, true);
    QVERIFY(BoiteChangementNom::Demander(QStringLiteral("Y1")));
    repondre(true, false);
    QVERIFY(BoiteChangementNom::Demander(QStringLiteral("Y1")));
}

void ChangementNomTest::variableListsFillAndChoose() {
    HoteScripte hote;
    Travail travail{hote};
    TableVariables& table = travail.Variables();
    for (const char* nom : {"X", "Y"}) {
        // Each variable gets three points, so both pass the filter built below.
        const int slot = table.CreerVariable(QLatin1String(nom), 3, genre::Acquise);
        for (int i = 1; i <= 3; ++i)
            table.Variable(slot)->EcrirePoint(i, i);
    }
    QComboBox combo;
    combo.setEditable(true);
    // The genre bit and the filter bit are combined into one mask passed to Remplir.
    const std::uint32_t tables = genre::Acquise | filtre::PlusieursPoints;
    ListeVariablesCombo::Remplir(&combo, table, fenetreListe::SansCondition, tables);
    QStringList entrees;
    for (int i = 0; i < combo.count(); ++i)
        entrees << combo.itemText(i);
    QCOMPARE(entrees, (QStringList{" X", " Y"}));
    // Chosen by its bare name, shown bare in the field.
    QCOMPARE(ListeVariablesCombo::Selectionner(&combo, QStringLiteral(" Y ")), 1);
    QCOMPARE(combo.currentIndex(), 1);
    QCOMPARE(combo.currentText(), QStringLiteral("Y"));
    // An unknown name returns -1 and leaves the current entry unchanged.
    QCOMPARE(ListeVariablesCombo::Selectionner(&combo, QStringLiteral("Z")), -1);
    QCOMPARE(combo.currentIndex(), 1);

    QListWidget liste;
    liste.addItem(QStringLiteral("ancienne"));
    // The item added beforehand does not survive the fill: the list holds only the two variables,
    // with X first.
    ListeVariablesCombo::Remplir(&liste, table, fenetreListe::SansCondition, tables);
    QCOMPARE(liste.count(), 2);
    QCOMPARE(liste.item(0)->text(), QStringLiteral(" X"));
}

QTEST_MAIN(ChangementNomTest)
#include "ChangementNomTest.moc"
