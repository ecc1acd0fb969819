/*
 * Qt Test cases that open the differential-equation dialog on a shown test desk, work its lists,
 * fields, check boxes and buttons as a user would, and then check the dialog's title and visible
 * fields, the equation record held by the work, the variables computed and the windows that show
 * them. Each test builds its own desk, and all but one install a message-box catcher whose
 * collected texts must stay empty unless an error is expected. The helpers find the visible
 * dialog, type a value that is committed by leaving the field, and toggle a check box only when
 * its state differs from the one wanted.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "gui/analysis/TDialogueEquaDiff.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>
#include <cmath>

using namespace pelavorine;
using C = Commande;

namespace {

// Indexes of the three curves, used with CaseCourbe, EditNomCourbe and SpinFenetre and with the
// courbes array of the equation record.
enum { Solution = 0, Derivee = 1, Excitation = 2 };

// The desk's time base gives 200 points.
struct Bureau : BureauDeTest {
    Bureau() { MontrerBureau(); }

    // Returns the first visible dialog among the window's children, or null; hidden ones are
    // skipped, so once the dialog has closed this returns null, which is what
    // QTRY_VERIFY(!b.Dialogue()) waits for.
    TDialogueEquaDiff* Dialogue() {
        const auto dialogues = fenetre->findChildren<TDialogueEquaDiff*>();
        for (TDialogueEquaDiff* d : dialogues)
            if (d->isVisible()) return d;
        return nullptr;
    }
    TDialogueEquaDiff* Ouvrir() {
        // Queued events are processed so that the dialog is shown before it is searched for;
        // returns null when no dialog appears or it never becomes the active window.
        fenetre->Action(C::EquationsDifferentielles)->trigger();
        QCoreApplication::processEvents();
        TDialogueEquaDiff* d = Dialogue();
        if (d && !QTest::qWaitForWindowActive(d)) return nullptr;
        return d;
    }
};

// Typed, then left with Tab (Enter would also press the default button).
void Taper(QLineEdit* champ, const QString& texte) {
    // Focus comes first so that the Tab really leaves the field; a QVERIFY failing here only
    // returns from this helper, and the calling test carries on.
    champ->setFocus();
    QVERIFY(champ->hasFocus());
    champ->setText(texte);
    QTest::keyClick(champ, Qt::Key_Tab);
    QVERIFY(!champ->hasFocus());
}

void Cocher(QCheckBox* c, bool oui) {
    // A click rather than setChecked, so that the dialog reacts as it would to a user; no click
    // when the box is already in the wanted state, since each click toggles it.
    if (c->isChecked() != oui) c->click();
}

// Inclusive absolute tolerance, used for values that come out of the integration.
bool Proche(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class DialogueEquaDiffTest : public QObject {
    Q_OBJECT
private slots:
    void fieldsFollowTheFormsAndTheCaption();
    void dampedOscillatorDrivenByASine();
    void errorsKeepTheDialogOpen();
    void nouveauAsksAndMakesNewVariables();
    void helpPage();
};

void DialogueEquaDiffTest::fieldsFollowTheFormsAndTheCaption() {
    BoitesAuto boites;
    Bureau b;
    // The icon opens it too.
    b.fenetre->Icone(C::EquationsDifferentielles)->trigger();
    QCoreApplication::processEvents();
    TDialogueEquaDiff* d = b.Dialogue();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    QVERIFY(d->isModal());
    QCOMPARE(b.fenetre->Action(C::EquationsDifferentielles)->shortcut().toString(),
             QStringLiteral("F5"));
    QCOMPARE(d->Pages()->tabText(0), QStringLiteral("Définitions"));
    QCOMPARE(d->Pages()->tabText(1), QStringLiteral("Affichage"));
    // A new work's equation: the first order driven by a step, the solution shown.
    QCOMPARE(d->windowTitle(), QStringLiteral("Equation   a.y'+b.y =  K"));
    QCOMPARE(d->ListeNom()->currentText(), QStringLiteral("X"));
    QVERIFY(d->CaseCourbe(Solution)->isChecked());
    QCOMPARE(d->EditNomCourbe(Solution)->text(), QStringLiteral("Solution"));
    QCOMPARE(d->EditNomCourbe(Derivee)->text(), QStringLiteral("Dérivée"));
    QCOMPARE(d->CaseCourbe(Excitation)->text(), QStringLiteral(" Excitation"));

    // Each case uses the same index for form and excitation; montres holds field keys whose field
    // and label must be visible, and caches those whose field and label must be hidden.
    struct Cas {
        int forme;
        int excitation;
        QString titre;
        QStringList montres;
        QStringList caches;
    };
    const Cas cas[] = {
        {0,
         0,
         QStringLiteral("Equation   a.y'+b.y =  K"),
         {"A", "B", "K"},
         {"C", "Yp0", "Mu", "Seuil", "U", "V", "E", "F", "Phi"}},
        {1,
         1,
         QStringLiteral("Equation   a.y\"+b.y'+c.y =  u.X+v"),
         {"C", "Yp0", "U", "V"},
         {"Mu", "Seuil", "K", "E", "F", "Phi"}},
        {2,
         2,
         QStringLiteral("Equation   a.y\"+b(1-µy²)y'+c.y =  E.Sin(2Pi.F.X+Phi)"),
         {"C", "Yp0", "Mu", "E", "F", "Phi"},
         {"Seuil", "K", "U", "V"}},
        {3,
         3,
         QStringLiteral("Equation   a.y\"+b(1±µ).y'+cy =  E.Cos(2.Pi.F.X+Phi)"),
         {"Mu", "Seuil", "E", "F", "Phi"},
         {"K", "U", "V"}},
    };
    for (const Cas& c : cas) {
        // Once both lists are set, the title and the record's forme and excitation must match the
        // case.
        d->ListeSecondMembre()->setCurrentIndex(c.excitation);
        d->ListeEquation()->setCurrentIndex(c.forme);
        QCOMPARE(d->windowTitle(), c.titre);
        QCOMPARE(b.travail.equation->forme, c.forme);
        QCOMPARE(b.travail.equation->excitation, c.excitation);
        for (const QString& cle : c.montres) {
            QVERIFY2(d->Champ(qPrintable(cle))->isVisible(), qPrintable(cle));
            QVERIFY2(d->Etiquette(qPrintable(cle))->isVisible(), qPrintable(cle));
        }
        for (const QString& cle : c.caches) {
            QVERIFY2(!d->Champ(qPrintable(cle))->isVisible(), qPrintable(cle));
            QVERIFY2(!d->Etiquette(qPrintable(cle))->isVisible(), qPrintable(cle));
        }
    }
    // The threshold form starts on its threshold.
    QVERIFY(d->Champ("Seuil")->hasFocus());
    // These are read after the loop, with form 3 still selected.
    QCOMPARE(d->Etiquette("U")->text(), QStringLiteral("u "));
    QCOMPARE(d->Etiquette("F")->text(), QStringLiteral("f"));

    // A coefficient typed goes to the record.
    Taper(d->Champ("Mu"), QStringLiteral("0.25"));
    // An exact compare holds because 0.25 is exactly representable as a double.
    QCOMPARE(b.travail.equation->mu, 0.25);

    // " Plan de phase" checks " Dérivée".
    d->Pages()->setCurrentIndex(1);
    // The derivative is unchecked first, so its checked state afterwards can only come from the
    // phase-plane click.
    Cocher(d->CaseCourbe(Derivee), false);
    d->CasePlanDePhase()->click();
    QVERIFY(d->CaseCourbe(Derivee)->isChecked());
    QVERIFY(b.travail.equation->planDePhase);
    QVERIFY(b.travail.equation->courbes[Derivee].montree);
    // No message box appeared anywhere in this test.
    QVERIFY(boites.textes.isEmpty());
}

// Second-order form with sine excitation; with F = 1/(2π) the term E.Sin(2Pi.F.X+Phi) becomes
// sin(x), so the result can be compared with the closed form.
void DialogueEquaDiffTest::dampedOscillatorDrivenByASine() {
    BoitesAuto boites;
    Bureau b;
    TDialogueEquaDiff* d = b.Ouvrir();
    QVERIFY(d);
    // y" + 2y' + y = sin(x), y(0) = y'(0) = 0 on [0, 20]:
    // y = −cos(x)/2 + (1 + x)·e^(−x)/2.
    d->ListeEquation()->setCurrentIndex(1);
    d->ListeSecondMembre()->setCurrentIndex(2);
    Taper(d->Champ("A"), QStringLiteral("1"));
    Taper(d->Champ("B"), QStringLiteral("2"));
    Taper(d->Champ("C"), QStringLiteral("1"));
    Taper(d->Champ("E"), QStringLiteral("1"));
    // Seventeen significant digits so that the text reads back as the same double as 1/(2π).
    Taper(d->Champ("F"), QString::number(1 / (2 * M_PI), 'g', 17));
    Taper(d->Champ("Phi"), QStringLiteral("0"));
    Taper(d->Champ("Max"), QStringLiteral("20"));
    Taper(d->Champ("Min"), QStringLiteral("0"));
    Taper(d->Champ("Y0"), QStringLiteral("0"));
    Taper(d->Champ("Yp0"), QStringLiteral("0"));
    Cocher(d->CaseCourbe(Solution), true);
    Cocher(d->CaseCourbe(Derivee), false);
    Cocher(d->CaseCourbe(Excitation), true);
    d->Pages()->setCurrentIndex(1);
    // Solution in window 1 and excitation in window 2; EstAffichee checks this below.
    d->SpinFenetre(Solution)->setValue(1);
    d->SpinFenetre(Excitation)->setValue(2);
    Taper(d->EditNomCourbe(Excitation), QStringLiteral("Force"));
    Cocher(d->CaseFenetresUtilisees(), true);
    QVERIFY(boites.textes.isEmpty());

    // The QPointer turns null when the dialog is deleted, which is how the close after Calculer is
    // detected.
    QPointer<TDialogueEquaDiff> garde(d);
    d->Bouton("BoutonCalculer")->click();
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    // Computed, the dialog closes and the desk draws the curves.
    QTRY_VERIFY(!garde);
    b.Traiter();
    const TypeId* x = b.Variable("X");
    const TypeId* y = b.Variable("Solution");
    const TypeId* e = b.Variable("Force");
    QVERIFY(x && y && e);
    // The desk's 200 points run from index 1 at x = 0 to index 200 at x = 20.
    QCOMPARE(y->NbPoints, 200);
    QCOMPARE(x->LirePoint(1), 0.0);
    QVERIFY(Proche(x->LirePoint(200), 20, 1e-9));
    for (int i = 1; i <= 200; ++i) {
        const double t = x->LirePoint(i);
        // At x = 0 the closed form gives −1/2 + 1/2 = 0, which matches y(0) = 0; the message shows
        // x and the computed y when a point is off by more than 1e-6.
        QVERIFY2(Proche(y->LirePoint(i), -std::cos(t) / 2 + (1 + t) * std::exp(-t) / 2, 1e-6),
                 qPrintable(QStringLiteral("%1 %2").arg(t).arg(y->LirePoint(i))));
        QVERIFY(Proche(e->LirePoint(i), std::sin(t), 1e-9));
    }
    // Each curve in its window, against the integration variable.
    QVERIFY(y->EstAffichee(1));
    QVERIFY(!y->EstAffichee(2));
    QVERIFY(e->EstAffichee(2));
    QCOMPARE(b.travail.TableDesFenetres().NomAbscisse(1), QStringLiteral("X"));
    QCOMPARE(b.travail.TableDesFenetres().NomAbscisse(2), QStringLiteral("X"));
    // The derivative, not shown, is not kept.
    QVERIFY(!b.travail.Variables().IndexVariable(QString::fromUtf8("Dérivée")));
    // The mosaic of the windows used: one over the other, sharing the desk.
    QMdiSubWindow* un = b.fenetre->SousFenetre(1);
    QMdiSubWindow* deux = b.fenetre->SousFenetre(2);
    QVERIFY(un && deux);
    QVERIFY(un->isVisible() && deux->isVisible());
    QCOMPARE(un->x(), deux->x());
    QCOMPARE(un->width(), deux->width());
    // Wider than 90% of the client area, so the two windows are stacked rather than placed side by
    // side.
    QVERIFY(un->width() > b.fenetre->ZoneClient().width() * 9 / 10);
    // The second window begins at or below the first one's bottom, allowing one pixel of overlap.
    QVERIFY(deux->y() >= un->y() + un->height() - 1);

    // Opened again: the equation as computed.
    d = b.Ouvrir();
    // Reopened, the dialog reads back the form, the coefficients, the curve name and the window
    // from the record.
    QVERIFY(d);
    QCOMPARE(d->ListeEquation()->currentIndex(), 1);
    QCOMPARE(d->Champ("B")->Valeur(), 2.0);
    QCOMPARE(d->EditNomCourbe(Excitation)->text(), QStringLiteral("Force"));
    QCOMPARE(d->SpinFenetre(Excitation)->value(), 2);
}

// Each error leaves the dialog open; Quitter does not close it while the error stands, and only
// after Max is corrected does it close.
void DialogueEquaDiffTest::errorsKeepTheDialogOpen() {
    BoitesAuto boites;
    Bureau b;
    TDialogueEquaDiff* d = b.Ouvrir();
    QVERIFY(d);
    for (int k : {Solution, Derivee, Excitation})
        Cocher(d->CaseCourbe(k), false);
    d->Bouton("BoutonCalculer")->click();
    // With every curve unchecked, Calculer shows only this message.
    QCOMPARE(boites.textes, QStringList{QStringLiteral(" Aucune courbe n'est sélectionnée")});
    QVERIFY(d->isVisible());
    // The error stands until a field is corrected: the dialog does not close.
    d->Bouton("BoutonQuitter")->click();
    QCoreApplication::processEvents();
    QVERIFY(d->isVisible());

    Cocher(d->CaseCourbe(Solution), true);
    Taper(d->Champ("Min"), QStringLiteral("5"));
    // Min 5 and Max 1 give reversed bounds.
    Taper(d->Champ("Max"), QStringLiteral("1"));
    // Cleared so that only the message of the next click is compared.
    boites.textes.clear();
    d->Bouton("BoutonCalculer")->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral(" Bornes d'intégration incorrectes")});
    QVERIFY(d->isVisible());
    // Nothing was computed: either no Solution variable exists or it holds no points.
    QVERIFY(!b.Variable("Solution") || b.Variable("Solution")->NbPoints == 0);

    // Corrected, it may close.
    Taper(d->Champ("Max"), QStringLiteral("10"));
    QPointer<TDialogueEquaDiff> garde(d);
    d->Bouton("BoutonQuitter")->click();
    QTRY_VERIFY(!garde);
}

void DialogueEquaDiffTest::nouveauAsksAndMakesNewVariables() {
    Bureau b;
    QStringList textes;
    bool reponse = false;
    // This test installs its own interception instead of the catcher: it records each text and, on
    // a box with Yes, answers Yes only when reponse is set and No otherwise; on any other box it
    // answers Ok.
    BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre) {
        textes << boite.text();
        QAbstractButton* oui = boite.button(QMessageBox::Yes);
        return oui ? (reponse ? oui : boite.button(QMessageBox::No))
                   : boite.button(QMessageBox::Ok);
    });
    TDialogueEquaDiff* d = b.Ouvrir();
    QVERIFY(d);
    Taper(d->Champ("Max"), QStringLiteral("5"));
    d->Bouton("BoutonCalculer")->click();
    // The first computation closes the dialog without asking anything.
    QTRY_VERIFY(!b.Dialogue());
    QVERIFY(textes.isEmpty());
    const TypeId* premiere = b.Variable("Solution");
    QVERIFY(premiere);
    // y = 1 − e^(−x) at x = 5.
    QVERIFY(Proche(premiere->LirePoint(200), 1 - std::exp(-5.0), 1e-6));

    d = b.Ouvrir();
    QVERIFY(d);
    d->Bouton("BoutonNouveau")->click();
    QCOMPARE(textes, QStringList{QStringLiteral("Création de nouvelles variables solution")});
    // Answered No, the solution keeps its name.
    QCOMPARE(d->EditNomCourbe(Solution)->text(), QStringLiteral("Solution"));

    reponse = true;
    textes.clear();
    d->Bouton("BoutonNouveau")->click();
    QCOMPARE(textes, QStringList{QStringLiteral("Création de nouvelles variables solution")});
    // Answered Yes, the solution curve gets a name different from "Solution".
    const QString nouveau = d->EditNomCourbe(Solution)->text();
    QVERIFY(nouveau != QStringLiteral("Solution"));
    // The next computation makes a new solution and keeps the first one.
    Taper(d->Champ("Y0"), QStringLiteral("1"));
    // With Y0 = 1 the same equation starts at its limit of 1, so the new solution stays at 1 from
    // its first point to its last, while the first one still ends at 1 − e^(−5).
    d->Bouton("BoutonCalculer")->click();
    QTRY_VERIFY(!b.Dialogue());
    const TableVariables& table = b.travail.Variables();
    const TypeId* seconde = table.Variable(table.IndexVariable(nouveau));
    QVERIFY(seconde);
    QVERIFY(b.Variable("Solution"));
    QVERIFY(Proche(b.Variable("Solution")->LirePoint(200), 1 - std::exp(-5.0), 1e-6));
    QVERIFY(Proche(seconde->LirePoint(1), 1, 1e-12));
    QVERIFY(Proche(seconde->LirePoint(200), 1, 1e-9));
    // Removes the interception so that later code gets ordinary boxes.
    BoitesMessages::FixerInterception(nullptr);
}

void DialogueEquaDiffTest::helpPage() {
    BoitesAuto boites;
    PagesAide pages;
    Bureau b;
    TDialogueEquaDiff* d = b.Ouvrir();
    QVERIFY(d);
    // F1 in a field and the Aide button each open the dialog's help page, so the same URL is
    // recorded twice.
    QTest::keyClick(d->Champ("A"), Qt::Key_F1);
    d->Bouton("BoutonAide")->click();
    const QUrl attendue =
        QUrl::fromLocalFile(Aide::Chemin(QString::fromLatin1(TDialogueEquaDiff::PageAide)));
    QCOMPARE(pages.urls, (QList<QUrl>{attendue, attendue}));
}

QTEST_MAIN(DialogueEquaDiffTest)
#include "DialogueEquaDiffTest.moc"
