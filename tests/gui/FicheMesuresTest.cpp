/*
 * Checks the automatic measurement tool against a computed sine. Each slot builds a desk, runs
 * Calculer and then opens the tool through the MesuresAutomatiques command. It then checks the
 * result panels, the selection the tool leaves in window 1, and the settings it keeps in the work.
 * Ouvrir depends on Calculer having run first: with nothing computed, the command shows a message
 * and creates no form. BoitesAuto gathers the text of every message box, so an empty list means no
 * box appeared. The period-definition slot builds the form directly and reads back what
 * PreparerDefinition and the edited fields give.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampReel.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheMesures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace pelavorine;
using C = Commande;

namespace {

// A desk whose sheet computes a 2 V, 50 Hz sine U and its derivative V, both in window 1:
// 200 points at 200 µs hold two periods.
struct Bureau : BureauDeTest {
    // The desk is shown at once because the slots test isVisible on its forms and panels.
    Bureau() { MontrerBureau(); }

    void Calculer() {
        BureauDeTest::Calculer(
            {QStringLiteral("U=2*SIN(2*PI*50*T)"), QStringLiteral("V=DERIV(U,T)")}, {"U", "V"});
        // The tool opens on the current variable, which is why the first slot expects " U" in its
        // list.
        travail.TableDesFenetres().variableCourante = Slot("U");
        // Redrawn so that window 1 holds both curves before any tool looks at it.
        Redessiner();
    }
    // Returns the first TFicheMesures child of the main window, or null when the command created
    // none.
    TFicheMesures* Fiche() { return fenetre->findChild<TFicheMesures*>(); }
    TFicheMesures* Ouvrir() {
        // processEvents lets the form appear before it is looked up. A null return means the
        // command refused to open.
        fenetre->Executer(C::MesuresAutomatiques);
        QCoreApplication::processEvents();
        return Fiche();
    }
};

// Text of the named result panel, such as "PeriodePanel" or "MaxPanel".
QString Texte(const TFicheMesures& f, const char* panneau) {
    return f.Panneau(panneau)->text();
}

} // namespace

class FicheMesuresTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentCurveAndMeasures();
    void digitsReformatWithoutMeasuring();
    void measuresAgainWhenTheDataChange();
    void compactLayoutAndBack();
    void legendClickRetargets();
    void closingGivesTheWholeCurveBack();
    void noCurveToOffer();
    void aNewWorkClosesTheTool();
    void periodDefinitionReadsBack();
    void helpPage();
};

void FicheMesuresTest::opensOnTheCurrentCurveAndMeasures() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    TFicheMesures* f = b.Ouvrir();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral(" Mesures sur signal"));
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(f->minimumSize(), f->maximumSize()); // a fixed border
    // List items carry a leading space, so comparisons include it.
    QCOMPARE(f->ListeCourbes()->currentText(), QStringLiteral(" U"));
    QVERIFY(f->CaseModeAuto()->isChecked());
    QVERIFY(!f->findChild<QWidget*>(QStringLiteral("PanelReglages"))->isVisible());
    QVERIFY(!f->findChild<QPushButton*>(QStringLiteral("BoutonOk"))->isVisible());
    // Three significant digits are shown: 50 Hz gives 20.0 ms, the peak gives 2.00, and the rms
    // value 2/√2 ≈ 1.414 gives 1.41.
    QCOMPARE(Texte(*f, "PeriodePanel"), QStringLiteral("20.0 ms"));
    QCOMPARE(Texte(*f, "FrequencePanel"), QStringLiteral("50.0 Hz"));
    QCOMPARE(Texte(*f, "MaxPanel"), QStringLiteral("2.00"));
    QCOMPARE(Texte(*f, "MinPanel"), QStringLiteral("-2.00"));
    QCOMPARE(Texte(*f, "EffPanel"), QStringLiteral("1.41"));
    QVERIFY(boites.textes.isEmpty());
    // The window shows the period measured (two would need a third crossing).
    const SelectionFenetre s = b.travail.TableDesFenetres().Selection(1);
    QCOMPARE(s.variable, b.Slot("U"));
    // One 20 ms period at 200 µs per point is 100 steps between the first and last selected
    // points.
    QVERIFY(s.dernier - s.premier == 100);
    // The work keeps the settings from now on, the program's digit count with them.
    QVERIFY(b.travail.mesures.has_value());
    QCOMPARE(b.travail.mesures->nomCourbe, QStringLiteral("U"));
    // The tool's digit spin starts from the program's number settings.
    QCOMPARE(f->SpinChiffres()->value(), b.travail.nombres.chiffres);

    // The manual mode shows its settings; one period asked at 1 V.
    f->CaseModeAuto()->setChecked(false);
    // Unticking the automatic mode is enough to show the settings panel.
    QVERIFY(f->findChild<QWidget*>(QStringLiteral("PanelReglages"))->isVisible());
    f->EditNiveau()->setText(QStringLiteral("1"));
    f->SpinPeriodes()->setValue(1);
    f->findChild<QPushButton*>(QStringLiteral("BoutonMesurer"))->click();
    QCOMPARE(Texte(*f, "PeriodePanel"), QStringLiteral("20.0 ms"));
    QCOMPARE(b.travail.mesures->niveau, 1.0);
    // U passes 1 V rising between points 9 and 10.
    const SelectionFenetre une = b.travail.TableDesFenetres().Selection(1);
    // With point i at (i−1)·200 µs, 2 sin(2π·50·t) = 1 at t = 1/600 s ≈ 1.67 ms, which lies
    // between 1.6 ms (point 9) and 1.8 ms (point 10). The selection starts at 9 and ends 100
    // points later, at 109.
    QCOMPARE(une.premier, 9);
    QCOMPARE(une.dernier, 109);
}

void FicheMesuresTest::digitsReformatWithoutMeasuring() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    TFicheMesures* f = b.Ouvrir();
    QVERIFY(f);
    // Points changed behind the form's back: only a measurement would show them.
    TypeId* u = b.Variable("U");
    // Points are numbered from 1 to NbPoints.
    for (int i = 1; i <= u->NbPoints; ++i)
        u->EcrirePoint(i, 3 * u->LirePoint(i));
    // Had a measurement been made, it would read the tripled points. The panels still showing
    // 2.0000 proves only the stored results were rewritten with five digits.
    f->SpinChiffres()->setValue(5);
    QCOMPARE(b.travail.mesures->chiffres, 5);
    QCOMPARE(Texte(*f, "PeriodePanel"), QStringLiteral("20.000 ms"));
    QCOMPARE(Texte(*f, "MaxPanel"), QStringLiteral("2.0000"));
    // Changing the digits must not queue a new measurement request.
    QCOMPARE(b.travail.Demandes() & demande::Mesures, 0);
}

void FicheMesuresTest::measuresAgainWhenTheDataChange() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    TFicheMesures* f = b.Ouvrir();
    QVERIFY(f);
    // Pending requests are handled first, so the next Traiter deals only with the new sheet and
    // the Mesures request.
    b.Traiter();
    b.travail.Feuille().FixerLignes(
        {QStringLiteral("U=3*SIN(2*PI*100*T)"), QStringLiteral("V=DERIV(U,T)")});
    b.fenetre->Executer(C::LancerCalculs);
    // The tool answers this request on the next Traiter by measuring the new U.
    b.travail.DemanderMiseAJour(demande::Mesures);
    b.Traiter();
    // 100 Hz gives a 10.0 ms period.
    QCOMPARE(Texte(*f, "PeriodePanel"), QStringLiteral("10.0 ms"));
    // 50 points a period: the highest sample is 3 sin(2π·12/50).
    QCOMPARE(Texte(*f, "MaxPanel"), QStringLiteral("2.99"));
    QVERIFY(boites.textes.isEmpty());
}

void FicheMesuresTest::compactLayoutAndBack() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    TFicheMesures* f = b.Ouvrir();
    QVERIFY(f);
    auto* reduire = f->findChild<QPushButton*>(QStringLiteral("BoutonReduire"));
    auto* agrandir = f->findChild<QToolButton*>(QStringLiteral("BoutonAgrandir"));
    auto* mesures = f->findChild<QGroupBox*>(QStringLiteral("GroupeMesures"));
    auto* references = f->findChild<QGroupBox*>(QStringLiteral("GroupeReference"));
    auto* boutons = f->findChild<QWidget*>(QStringLiteral("PanelBoutons"));
    // The full height is saved so the return from compact mode can be compared with it.
    const int pleine = f->height();
    QVERIFY(!agrandir->isVisible());
    // Below the button panel, and between the reference and measure groups, there is a margin of
    // half a text line.
    QCOMPARE(f->height(), boutons->geometry().bottom() + 1 + f->fontMetrics().height() / 2);
    QCOMPARE(mesures->y(), references->geometry().bottom() + 1 + f->fontMetrics().height() / 2);

    // In compact mode only the measures group stays, the form is exactly that group's height, and
    // the button reads "Agrandir".
    reduire->click();
    QVERIFY(f->Compact());
    QVERIFY(mesures->isVisible());
    QVERIFY(!references->isVisible());
    QVERIFY(!boutons->isVisible());
    QVERIFY(agrandir->isVisible());
    QCOMPARE(f->height(), mesures->height());
    QCOMPARE(reduire->text(), QStringLiteral("Agrandir"));
    // The results stay.
    QCOMPARE(Texte(*f, "FrequencePanel"), QStringLiteral("50.0 Hz"));

    // The small tool button shown in compact mode restores the saved height and the button's
    // label.
    agrandir->click();
    QVERIFY(!f->Compact());
    QVERIFY(references->isVisible());
    QCOMPARE(f->height(), pleine);
    QCOMPARE(reduire->text(), QStringLiteral("Réduire"));
}

void FicheMesuresTest::legendClickRetargets() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    TFicheMesures* f = b.Ouvrir();
    QVERIFY(f);
    TFenCourbe* courbe = b.fenetre->Courbe(1);
    const int v = b.Slot("V");
    const NomLegende* nomV = nullptr;
    // The legend entry for V is found by its variable; if there are several, the last one wins.
    for (const NomLegende& n : courbe->Legende().noms)
        if (n.variable == v) nomV = &n;
    QVERIFY(nomV);
    // The click lands 2 pixels into V's name, at the legend's vertical middle.
    QTest::mouseClick(courbe, Qt::LeftButton, {},
                      QPoint(nomV->x + 2, courbe->RectLegende().center().y()));
    QCOMPARE(f->ListeCourbes()->currentText(), QStringLiteral(" V"));
    QCOMPARE(b.travail.mesures->caseCourbe, v);
    // The derivative of 2 sin(2π 50 t) peaks near 2π·50·2 ≈ 628.
    QVERIFY(f->Resultats().has_value());
    // The peak is 2π·50·2 ≈ 628.3. The bounds leave room for a derivative taken from samples.
    QVERIFY(f->Resultats()->maximum > 600 && f->Resultats()->maximum < 640);
    // The derivative keeps the 50 Hz frequency.
    QCOMPARE(Texte(*f, "FrequencePanel"), QStringLiteral("50.0 Hz"));
}

void FicheMesuresTest::closingGivesTheWholeCurveBack() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    // QPointer turns null once the form is deleted, which the later QTRY_VERIFY waits for.
    QPointer<TFicheMesures> f = b.Ouvrir();
    QVERIFY(f);
    QVERIFY(b.travail.TableDesFenetres().Selection(1).dernier > 0);
    b.Traiter();
    f->findChild<QPushButton*>(QStringLiteral("BoutonFermer"))->click();
    // Closing asks for a redraw, so the window shows the whole curve again.
    QCOMPARE(b.travail.Demandes() & demande::Redessiner, demande::Redessiner);
    const SelectionFenetre s = b.travail.TableDesFenetres().Selection(1);
    QVERIFY(!s.active);
    // On close the selection is inactive and reset to first 1, last 0.
    QCOMPARE(s.premier, 1);
    QCOMPARE(s.dernier, 0);
    QTRY_VERIFY(f.isNull());
    // The settings outlive the form; the next opening finds the same curve.
    QCOMPARE(b.travail.mesures->nomCourbe, QStringLiteral("U"));
    // The redraw is handled before reopening, so the new form starts from a settled desk.
    b.Traiter();
    TFicheMesures* encore = b.Ouvrir();
    QVERIFY(encore);
    QCOMPARE(encore->ListeCourbes()->currentText(), QStringLiteral(" U"));
}

void FicheMesuresTest::noCurveToOffer() {
    BoitesAuto boites;
    Bureau b;
    // Nothing is computed, so there is no curve: the command gives one message and no form.
    QVERIFY(!b.Ouvrir());
    QCOMPARE(boites.textes,
             QStringList{QStringLiteral("Pas de courbe valide (l'abscisse doit être croissante)")});
}

void FicheMesuresTest::aNewWorkClosesTheTool() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    QPointer<TFicheMesures> f = b.Ouvrir();
    QVERIFY(f);
    // A new work deletes the open tool and drops the measurement settings.
    b.fenetre->Executer(C::Nouveau);
    QTRY_VERIFY(f.isNull());
    QVERIFY(!b.travail.mesures.has_value());
}

void FicheMesuresTest::periodDefinitionReadsBack() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer();
    struct Cas {
        int periodes;
        bool automatique;
    };
    // The first case asks for 3 periods in manual mode; the second asks for 0 periods and expects
    // the automatic box ticked.
    for (const Cas c : {Cas{3, false}, Cas{0, true}}) {
        // Built on the stack with the main window as parent, so each pass starts from a fresh
        // form.
        TFicheMesures f(b.travail, b.fenetre.get());
        f.PreparerDefinition(QStringLiteral("U"), c.periodes, 0.5);
        QCOMPARE(f.windowTitle(), QStringLiteral("Définition de la période"));
        QCOMPARE(f.ListeCourbes()->count(), 1);
        QCOMPARE(f.ListeCourbes()->itemText(0), QStringLiteral(" U"));
        // In definition mode the list holds only the given curve and cannot be changed.
        QVERIFY(!f.ListeCourbes()->isEnabled());
        QCOMPARE(f.CaseModeAuto()->isChecked(), c.automatique);
        // Shown before the visibility checks, which need the form on screen.
        f.show();
        QVERIFY(!f.findChild<QGroupBox*>(QStringLiteral("GroupeMesures"))->isVisible());
        QVERIFY(!f.findChild<QWidget*>(QStringLiteral("PanelBoutons"))->isVisible());
        QVERIFY(!f.SpinChiffres()->isVisible());
        auto* ok = f.findChild<QPushButton*>(QStringLiteral("BoutonOk"));
        QVERIFY(ok->isVisible());
        QVERIFY(f.findChild<QPushButton*>(QStringLiteral("BoutonAnnuler"))->isVisible());
        // OK and Cancel sit 5 pixels above the bottom, also after the box is clicked.
        QCOMPARE(ok->geometry().bottom() + 1, f.height() - 5);
        // Two clicks put the box back as it was, while checking that the layout keeps the OK row
        // in place.
        f.CaseModeAuto()->click();
        QCOMPARE(ok->geometry().bottom() + 1, f.height() - 5);
        f.CaseModeAuto()->click();
        // Nothing was measured.
        QVERIFY(!f.Resultats().has_value());
        if (!c.automatique) {
            f.SpinPeriodes()->setValue(4);
            f.EditNiveau()->setText(QStringLiteral("-0.25"));
        }
        ok->click();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // In automatic mode the values passed to PreparerDefinition come back unchanged (0
        // periods, level 0.5); in manual mode the edited 4 and −0.25 come back.
        QCOMPARE(f.PeriodesDefinies(), c.automatique ? 0 : 4);
        QCOMPARE(f.NiveauDefini(), c.automatique ? 0.5 : -0.25);
    }
    QVERIFY(boites.textes.isEmpty());
}

void FicheMesuresTest::helpPage() {
    BoitesAuto boites;
    PagesAide pages;
    Aide::FixerDossier(QString()); // the program's own help folder
    Bureau b;
    b.Calculer();
    TFicheMesures* f = b.Ouvrir();
    QVERIFY(f);
    const QString page = Aide::Chemin(QString::fromLatin1(TFicheMesures::PageAide));
    QVERIFY(page.endsWith(QStringLiteral("Outils/OutilMesuresAutomatiques.htm")));
    // Activated so the F1 key goes to the form.
    f->activateWindow();
    // F1 and the help button must each open the same page once; PagesAide records both URLs.
    QTest::keyClick(f->SpinChiffres(), Qt::Key_F1);
    f->findChild<QPushButton*>(QStringLiteral("BoutonAide"))->click();
    QCOMPARE(pages.urls, (QList<QUrl>{QUrl::fromLocalFile(page), QUrl::fromLocalFile(page)}));
}

QTEST_MAIN(FicheMesuresTest)
#include "FicheMesuresTest.moc"
