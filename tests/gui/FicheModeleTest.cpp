/*
 * Checks the modelling dialog on computed curves. Ouvrir runs the Modelisation command and returns
 * the visible TFicheModele once it is active. The helpers pick a catalogue row, type into a field
 * and leave it with Tab, or press Calculer. Results are read back from the dialog's text through
 * Nombre and compared with the work's modele record, its parameters and the variables the fit
 * creates. Several slots drive nested event loops from single-shot timers, either clicking during
 * an optimisation or selecting on the curve window. A guard timer abandons that selection after 20
 * s.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "core/modelling/CatalogueModeles.h"
#include "core/store/Nombres.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/Aide.h"
#include "gui/app/LigneEtat.h"
#include "gui/modelling/TFicheEstimer.h"
#include "gui/modelling/TFicheModele.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/FiltreEntrees.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheMesures.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <cmath>

using namespace pelavorine;
using C = Commande;

namespace {

// The desk's time base gives 200 points at 200 µs: T runs from 0 to 39.8 ms.
struct Bureau : BureauDeTest {
    // Shown at once, because the slots check visibility and wait for the dialog to become active.
    Bureau() { MontrerBureau(); }

    // Only a visible dialog is returned; null when none is shown.
    TFicheModele* Fiche() {
        const auto fiches = fenetre->findChildren<TFicheModele*>();
        for (TFicheModele* f : fiches)
            if (f->isVisible()) return f;
        return nullptr;
    }
    // Returns null both when no dialog appears and when it never becomes active, so key clicks in
    // the slots reach it.
    TFicheModele* Ouvrir() {
        fenetre->Executer(C::Modelisation);
        QCoreApplication::processEvents();
        TFicheModele* f = Fiche();
        if (f && !QTest::qWaitForWindowActive(f)) return nullptr;
        return f;
    }
    // Quitter, and the dialog gone for good.
    void Fermer(TFicheModele* f) {
        // QPointer turns null when the dialog is deleted; QTRY_VERIFY waits for that deferred
        // deletion.
        QPointer<TFicheModele> garde(f);
        f->Bouton("BoutonQuitter")->click();
        QTRY_VERIFY(!garde);
    }
    // Text of the status bar's information line.
    QString Info() const { return fenetre->Etat()->Info()->text(); }
};

void Choisir(TFicheModele& f, int modele) {
    // Catalogue rows are numbered by the modele constants, so a model is chosen by its row.
    f.ListeFormules()->setCurrentRow(modele);
}

// Typed, then left with Tab (Enter would also press the default button).
void Taper(QLineEdit* champ, const QString& texte) {
    champ->setFocus();
    // The field needs focus for Tab to leave it and commit the text. A QVERIFY failing here
    // returns only from this helper, but the test is still marked failed.
    QVERIFY(champ->hasFocus());
    champ->setText(texte);
    QTest::keyClick(champ, Qt::Key_Tab);
    QVERIFY(!champ->hasFocus());
}

void Calculer(TFicheModele& f) {
    f.Bouton("BoutonCalculer")->click();
}

int Ligne(const TFicheModele& f, const QString& nom) {
    // Hidden rows are skipped, so names left from an earlier model do not match. Returns −1 when
    // no row matches.
    for (int k = 0; k < TFicheModele::NbLignes; ++k)
        if (f.NomParametre(k)->isVisible() && f.NomParametre(k)->text() == nom) return k;
    return -1;
}

// A value as the dialog writes it ("10.0 E-3", "2.00   ±0.01"): the number before the
// tolerance.
double Nombre(const QString& texte) {
    // "2.00   ±0.01" becomes "2.00", and "10.0 E-3" becomes "10.0E-3", read as 0.01. The C locale
    // makes the point the decimal sign. NaN is returned on failure, and any Proche check on it
    // fails.
    QString t = texte.section(QStringLiteral("±"), 0, 0);
    t.remove(QLatin1Char(' '));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    return ok ? v : std::nan("");
}

double ValeurFinale(const TFicheModele& f, const QString& nom) {
    const int k = Ligne(f, nom);
    // NaN when no visible row carries that name.
    return k < 0 ? std::nan("") : Nombre(f.ValeurFinale(k)->text());
}

bool Proche(double a, double b, double tolerance) {
    // The tolerance is absolute. A NaN on either side gives false.
    return std::fabs(a - b) <= tolerance;
}

} // namespace

class FicheModeleTest : public QObject {
    Q_OBJECT
private slots:
    void noCurveToModel();
    void affineFitShowsItsParametersAndDrawsTheModel();
    void copyGivesTheModelAndItsParameters();
    void modelChoiceShowsTheFieldsItNeeds();
    void exponentialFitGivesTauWithItsTolerance();
    void aNinthActiveParameterIsRefused();
    void stopEndsTheOptimisation();
    void formulaErrorPlacesTheCaret();
    void fourierResultsOnTheLinearPage();
    void selectionFitsOnlyThePartAndTotaliteComesBack();
    void estimatesOfOrdinatesAndCurves();
    void reopeningShowsTheLastModel();
    void helpPage();
};

void FicheModeleTest::noCurveToModel() {
    BoitesAuto boites;
    Bureau b;
    QAction* menu = b.fenetre->Action(C::Modelisation);
    QVERIFY(menu->isEnabled());
    QCOMPARE(menu->shortcut().toString(), QStringLiteral("F4"));
    // Nothing shown, then a one-point scalar shown in window 1: still nothing to model.
    for (int essai = 0; essai < 2; ++essai) {
        boites.textes.clear();
        if (essai == 0) {
            QVERIFY(!b.Ouvrir());
        } else {
            b.Calculer({QStringLiteral("K=3")}, {"K"});
            // Cleared again so that only the modelling message is counted.
            boites.textes.clear();
            b.fenetre->Icone(C::Modelisation)->trigger();
        }
        QCOMPARE(boites.textes, QStringList{QStringLiteral("Pas de courbe à modéliser")});
        QVERIFY(b.fenetre->findChildren<TFicheModele*>().isEmpty());
    }
}

void FicheModeleTest::affineFitShowsItsParametersAndDrawsTheModel() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Paramètres pour modélisation"));
    QVERIFY(f->isModal());
    QCOMPARE(f->ListeVariables()->currentText(), QStringLiteral(" U"));
    // The catalogue lists 16 formulas.
    QCOMPARE(f->ListeFormules()->count(), 16);
    QVERIFY(!f->Bouton("BoutonStop")->isEnabled());
    QVERIFY(!f->Bouton("BoutonEstimer")->isEnabled());

    Choisir(*f, modele::Affine);
    QCOMPARE(f->EditFormule()->text(), QStringLiteral("a+b*X"));
    QCOMPARE(f->GroupeFormule()->title(), QStringLiteral("Fonction préprogrammée"));
    Calculer(*f);
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    // The affine model puts its results on the non-linear page.
    QCOMPARE(f->PagesResultats()->currentWidget()->objectName(), QStringLiteral("PageNonLineaire"));
    QCOMPARE(f->NomParametre(0)->text(), QStringLiteral("a"));
    QCOMPARE(f->NomParametre(1)->text(), QStringLiteral("b"));
    // The affine model fills exactly two rows.
    QVERIFY(!f->NomParametre(2)->isVisible());
    QVERIFY(Proche(ValeurFinale(*f, QStringLiteral("a")), 2, 1e-6));
    QVERIFY(Proche(ValeurFinale(*f, QStringLiteral("b")), 3, 1e-6));
    // The coefficients of a linear fit cannot be optimised.
    QVERIFY(!f->Actif(0)->isEnabled());
    QCOMPARE(f->Bouton("BoutonCalculer")->text(), QStringLiteral("Calculer"));
    QVERIFY(f->LigneResultat()->text().startsWith(QStringLiteral("Optimum trouvé :  r=")));
    QVERIFY(f->Bouton("BoutonEstimer")->isEnabled());

    // The model variable, drawn in window 1 in the model's colour.
    const EnregistrementModele& e = b.travail.modele.enregistrement;
    // The model variable is found by the name stored in the work's model record.
    const TypeId* m =
        b.travail.Variables().Variable(b.travail.Variables().IndexVariable(e.variableModele));
    QVERIFY(m);
    QCOMPARE(f->EditNom()->text(), e.variableModele);
    QVERIFY(m->EstAffichee(1));
    QCOMPARE(m->Couleur, e.couleur);
    QCOMPARE(m->NbPoints, b.Variable("U")->NbPoints);
    const TypeId& t = *b.travail.Variables().Variable(b.travail.Variables().CaseTemps());
    // The first, a middle and the last point must equal 2+3T at the same index.
    for (int i : {1, 100, 200})
        QVERIFY(Proche(m->LirePoint(i), 2 + 3 * t.LirePoint(i), 1e-9));
    // The desk draws it once the computation is over.
    b.Traiter();

    // More digits: the results are written again.
    const QString avant = f->ValeurFinale(1)->text();
    // With six digits, b = 3 is rewritten as "3.00000…".
    f->SpinChiffres()->setValue(6);
    QVERIFY(f->ValeurFinale(1)->text() != avant);
    QVERIFY(f->ValeurFinale(1)->text().startsWith(QStringLiteral("3.00000")));

    // Renamed in "Nom", the model variable follows.
    Taper(f->EditNom(), QStringLiteral("Droite"));
    QCOMPARE(e.variableModele, QStringLiteral("Droite"));
    QVERIFY(b.Variable("Droite"));
    QVERIFY(b.Variable("Droite")->EstAffichee(1));
    // A name that is not one is refused: the field shows the model's name again.
    Taper(f->EditNom(), QStringLiteral("U"));
    // Both the field and the record keep "Droite" after "U" is typed.
    QCOMPARE(f->EditNom()->text(), QStringLiteral("Droite"));
    QCOMPARE(e.variableModele, QStringLiteral("Droite"));
}

void FicheModeleTest::copyGivesTheModelAndItsParameters() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    Choisir(*f, modele::Affine);
    Calculer(*f);
    b.Traiter();
    // A known text is set first, so that the copy message can be seen replacing it and then
    // leaving.
    b.fenetre->AfficherLigneInfo(QStringLiteral("avant"));
    f->Bouton("BoutonCopier")->click();
    const QString nom = b.travail.modele.enregistrement.variableModele;
    // The copy is ';', the variable name, '=' and the formula, then each parameter indented by two
    // spaces, all lines ending in CRLF.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral(";") + nom + QStringLiteral("=a+b*X\r\n  a=2.000\r\n  b=3.000\r\n"));
    QCOMPARE(b.Info(), QStringLiteral("Copie des résultats vers le presse papier"));
    // The information line goes back to its previous text within 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(b.Info(), QStringLiteral("avant"), 10000);
}

void FicheModeleTest::modelChoiceShowsTheFieldsItNeeds() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    struct Cas {
        int modele;
        bool degre;
        bool harmonique;
    };
    // Each case gives the model and whether the degree spin or the harmonic spin should show. The
    // formula field must always match the work's record.
    for (const Cas& c :
         {Cas{modele::Affine, false, false}, Cas{modele::Polynome, true, false},
          Cas{modele::SerieSinus, false, true}, Cas{modele::SerieCosinus, false, true},
          Cas{modele::Sinus, false, false}, Cas{modele::Exponentielle, false, false}}) {
        Choisir(*f, c.modele);
        QCOMPARE(f->SpinDegre()->isVisible(), c.degre);
        QCOMPARE(f->SpinHarmonique()->isVisible(), c.harmonique);
        QCOMPARE(f->EditFormule()->text(), b.travail.modele.enregistrement.formule);
    }
    // The degree writes the polynomial's formula.
    Choisir(*f, modele::Polynome);
    f->SpinDegre()->setValue(3);
    // Degree 3 writes the terms a0 to a3.
    QCOMPARE(f->EditFormule()->text(), QStringLiteral("a0+a1*X+a2*X^2+a3*X^3"));

    // A typed catalogue formula selects its model; anything else is the user's function.
    Taper(f->EditFormule(), QStringLiteral("a+b*X"));
    QCOMPARE(f->ListeFormules()->currentRow(), modele::Affine);
    QCOMPARE(f->GroupeFormule()->title(), QStringLiteral("Fonction préprogrammée"));
    Taper(f->EditFormule(), QStringLiteral("k*X^2"));
    QCOMPARE(f->ListeFormules()->currentRow(), modele::AutreFonction);
    QCOMPARE(f->GroupeFormule()->title(), QStringLiteral("Fonction utilisateur"));
    QVERIFY(
        f->ListeFormules()->item(modele::AutreFonction)->text().contains(QStringLiteral("k*X^2")));
    // The user's function is fitted: its parameter comes from the formula.
    Calculer(*f);
    // The user's function gets its only parameter, k, from the formula.
    QCOMPARE(f->NomParametre(0)->text(), QStringLiteral("k"));
    QVERIFY(!f->NomParametre(1)->isVisible());
}

void FicheModeleTest::exponentialFitGivesTauWithItsTolerance() {
    BoitesAuto boites;
    Bureau b;
    // τ = 10 ms, so the 39.8 ms record covers about four time constants. The plateau Yp is 5.
    b.Calculer({QStringLiteral("U=5*(1-EXP(-T/0.01))")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    Choisir(*f, modele::Exponentielle);
    // The typed ΔY goes to the model record at once, on leaving the field.
    Taper(f->EditDeltaY(), QStringLiteral("0.05"));
    QCOMPARE(b.travail.modele.enregistrement.deltaY, 0.05);
    Calculer(*f);
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    const int tau = Ligne(*f, QStringLiteral("Tau"));
    QVERIFY(tau >= 0);
    // Tau is ticked for optimisation, so its value carries a "±" tolerance.
    QVERIFY(f->Actif(tau)->isChecked());
    QVERIFY(f->ValeurFinale(tau)->text().contains(QStringLiteral("   ±")));
    QVERIFY2(Proche(ValeurFinale(*f, QStringLiteral("Tau")), 0.01, 1e-4),
             qPrintable(f->ValeurFinale(tau)->text()));
    QVERIFY(Proche(ValeurFinale(*f, QStringLiteral("Yp")), 5, 0.01));
    // Optimised rows: the result line quotes Cm, and the button optimises next time.
    QVERIFY(f->LigneResultat()->text().startsWith(QStringLiteral("Optimum trouvé")));
    QVERIFY(f->LigneResultat()->text().contains(QStringLiteral("(Cm=")));
    // With ticked rows the button reads "Optimiser". After the run, Stop is disabled again and the
    // main window's filter is inactive.
    QCOMPARE(f->Bouton("BoutonCalculer")->text(), QStringLiteral("Optimiser"));
    QVERIFY(!f->Bouton("BoutonStop")->isEnabled());
    QVERIFY(!b.fenetre->Filtre()->Actif());
    // The next start is the values found, shown with three digits but kept whole.
    const double tauTrouve = b.travail.modele.parametres[tau].valeur;
    // The next start shows three digits, but the work keeps the full value. Running again from it
    // moves Tau by at most 1e-9.
    QCOMPARE(f->Estimation(tau)->text(), FormeGenerale(tauTrouve, 3, 1));
    Calculer(*f);
    QCOMPARE(b.travail.modele.resultats.iterations > 0, true);
    QVERIFY(Proche(b.travail.modele.parametres[tau].valeur, tauTrouve, 1e-9));
    // A value typed by the user is where the next optimisation starts.
    f->Estimation(tau)->setFocus();
    f->Estimation(tau)->selectAll();
    // selectAll makes the typed keys replace the text, and Tab commits 0.02 as the start. The
    // optimisation then returns to 0.01.
    QTest::keyClicks(f->Estimation(tau), QStringLiteral("0.02"));
    QTest::keyClick(f->Estimation(tau), Qt::Key_Tab);
    QCOMPARE(b.travail.modele.parametres[tau].valeur, 0.02);
    Calculer(*f);
    QVERIFY(Proche(b.travail.modele.parametres[tau].valeur, 0.01, 1e-4));
    b.Traiter();
}

void FicheModeleTest::aNinthActiveParameterIsRefused() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    // Nine parameters, one more than can be optimised at once.
    Taper(f->EditFormule(), QStringLiteral("a+b*X+c*X^2+d*X^3+f*X^4+g*X^5+h*X^6+k*X^7+p*X^8"));
    Calculer(*f);
    boites.textes.clear();
    // Every ticked row is unticked first, so counting starts from none; with none ticked the
    // button reads "Calculer".
    for (int k = 0; k < TFicheModele::NbLignes; ++k)
        if (f->Actif(k)->isChecked()) f->Actif(k)->click();
    QCOMPARE(f->Bouton("BoutonCalculer")->text(), QStringLiteral("Calculer"));
    for (int k = 0; k < 8; ++k)
        f->Actif(k)->click();
    QVERIFY(boites.textes.isEmpty());
    QCOMPARE(f->Bouton("BoutonCalculer")->text(), QStringLiteral("Optimiser"));
    // The ninth tick is refused with a message and undone, leaving 8 active.
    f->Actif(8)->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Nombre d'optimisations limité à 8")});
    QVERIFY(!f->Actif(8)->isChecked());
    QCOMPARE(b.travail.modele.parametres.NbActives(), 8);
    // Another row freed, the ninth may be ticked.
    f->Actif(0)->click();
    f->Actif(8)->click();
    QVERIFY(f->Actif(8)->isChecked());
    QCOMPARE(boites.textes.size(), 1);
}

void FicheModeleTest::stopEndsTheOptimisation() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=5*(1-EXP(-T/0.01))")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    Choisir(*f, modele::Exponentielle);
    // While the optimiser runs, the user clicks "Quitter" (discarded), then "Stop".
    bool stopPendant = false;
    bool visibleApresQuitter = false;
    // A 0 ms timer fires inside the event loop that runs during the optimisation, because the
    // click on Calculer returns only when the run ends. Quitter is ignored while it runs; Stop is
    // honoured.
    QTimer::singleShot(0, f, [&] {
        stopPendant = f->Bouton("BoutonStop")->isEnabled();
        QTest::mouseClick(f->Bouton("BoutonQuitter"), Qt::LeftButton);
        visibleApresQuitter = f->isVisible();
        QTest::mouseClick(f->Bouton("BoutonStop"), Qt::LeftButton);
    });
    Calculer(*f);
    QVERIFY(stopPendant);
    QVERIFY(visibleApresQuitter);
    QVERIFY(f->isVisible());
    // A stopped run reports the non-convergence message both in a box and on the result line.
    const QString arret = Modelisation::MessageNonConvergence();
    QCOMPARE(boites.textes, QStringList{arret});
    QCOMPARE(f->LigneResultat()->text(), arret);
    QVERIFY(!f->LigneResultat()->text().contains(QStringLiteral("Optimum trouvé")));
    QVERIFY(!f->Bouton("BoutonStop")->isEnabled());
    QVERIFY(f->Bouton("BoutonCalculer")->isEnabled());
    QVERIFY(!b.fenetre->Filtre()->Actif());
    // After the stop the optimisation can be run again to its end.
    boites.textes.clear();
    Calculer(*f);
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    QVERIFY(f->LigneResultat()->text().startsWith(QStringLiteral("Optimum trouvé")));
    // A stop after a success does not leave the previous optimum on show.
    boites.textes.clear();
    // Stop is clicked again during a run that would succeed. The result line must show the stop,
    // not the earlier optimum.
    QTimer::singleShot(0, f, [&] { QTest::mouseClick(f->Bouton("BoutonStop"), Qt::LeftButton); });
    Calculer(*f);
    QCOMPARE(boites.textes, QStringList{arret});
    QCOMPARE(f->LigneResultat()->text(), arret);
}

void FicheModeleTest::formulaErrorPlacesTheCaret() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    const QString formule = QStringLiteral("a+b*X+)");
    // Enter in the formula field computes.
    f->EditFormule()->setFocus();
    f->EditFormule()->setText(formule);
    // Return in the formula field starts the computation.
    QTest::keyClick(f->EditFormule(), Qt::Key_Return);
    QVERIFY2(boites.textes.size() == 1, qPrintable(boites.textes.join(u'|')));
    QVERIFY(!f->Bouton("BoutonEstimer")->isEnabled());
    // The caret stands on the faulty character, in the field.
    QCOMPARE(f->EditFormule()->cursorPosition(), formule.indexOf(QLatin1Char(')')));
    QCOMPARE(QApplication::focusWidget(), f->EditFormule());
}

void FicheModeleTest::fourierResultsOnTheLinearPage() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=1+2*SIN(2*PI*100*T)")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    Choisir(*f, modele::Sinus);
    Calculer(*f);
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    // A sine model shows its results on the linear page, in the Fourier memo.
    QCOMPARE(f->PagesResultats()->currentWidget()->objectName(), QStringLiteral("PageLineaire"));
    QCOMPARE(f->GroupeFourier()->title(), QStringLiteral("Y=Vo + Vm.sin(2¶F.X + Phi)"));
    const QStringList lignes = f->MemoFourier()->toPlainText().split(u'\n');
    QVERIFY(lignes.size() >= 4);
    QVERIFY(lignes[0].startsWith(QStringLiteral("Moyenne V0= ")));
    // "Moyenne V0= " is 12 characters; the rest is the mean, close to 1.
    QVERIFY(Proche(Nombre(lignes[0].mid(12)), 1, 0.01));
    QVERIFY(f->MemoFourier()->toPlainText().contains(QStringLiteral("Hz")));
    // The memo's last line ends with a degree sign.
    QVERIFY(lignes.last().endsWith(QStringLiteral("°")));
    // The copy takes the memo's lines.
    f->Bouton("BoutonCopier")->click();
    const QString copie = QGuiApplication::clipboard()->text();
    // The copy holds the formula header followed by the memo's lines, each ending in CRLF.
    QVERIFY(copie.startsWith(QStringLiteral(";") + b.travail.modele.enregistrement.variableModele +
                             QStringLiteral("=V0+Vm*sin(2*pi*F*X+Phi)\r\n")));
    QVERIFY(copie.endsWith(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // Back to a non-linear model, the page follows.
    Choisir(*f, modele::Affine);
    QCOMPARE(f->PagesResultats()->currentWidget()->objectName(), QStringLiteral("PageNonLineaire"));
    QVERIFY(f->MemoFourier()->toPlainText().isEmpty());
}

void FicheModeleTest::selectionFitsOnlyThePartAndTotaliteComesBack() {
    BoitesAuto boites;
    Bureau b;
    // A V: the slope is −1 before 20 ms and +1 after.
    b.Calculer({QStringLiteral("U=ABS(T-0.02)")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    Choisir(*f, modele::Affine);
    TFenCourbe* fenetre = b.fenetre->Courbe(1);
    QVERIFY(fenetre);
    bool cacheePendant = false;
    // The timer fires inside the selection loop that BoutonSelection starts, with the dialog
    // hidden. Clicks at 25 ms and 35 ms mark the part, and Return ends the selection.
    QTimer::singleShot(0, fenetre, [&] {
        cacheePendant = !f->isVisible();
        const int y = fenetre->ZoneTrace().center().y();
        for (double t : {0.025, 0.035}) {
            const QPoint p(fenetre->Monde().WPX(t), y);
            QTest::mousePress(fenetre, Qt::LeftButton, {}, p);
            QTest::mouseRelease(fenetre, Qt::LeftButton, {}, p);
        }
        QTest::keyClick(fenetre, Qt::Key_Return);
    });
    // If the selection never ends, the guard abandons it after 20 s, so the click on
    // BoutonSelection returns.
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] { b.fenetre->Selection().Abandonner(); });
    garde.start(20000);
    f->Bouton("BoutonSelection")->click();
    garde.stop();
    QVERIFY(cacheePendant);
    QVERIFY(f->isVisible());
    // The window keeps the part chosen.
    const SelectionFenetre s = b.travail.TableDesFenetres().Selection(1);
    QVERIFY(s.active);
    // 25 ms and 35 ms fall near points 126 and 176. Both are after the 20 ms bottom, so the fitted
    // slope b is +1.
    QVERIFY(s.premier > 100 && s.dernier < 200);
    Calculer(*f);
    QVERIFY(Proche(ValeurFinale(*f, QStringLiteral("b")), 1, 1e-3));
    b.Traiter();

    // "Mesurer" measures the part chosen and leaves it to the model.
    f->Bouton("BoutonMesurer")->click();
    auto* mesures = f->findChild<TFicheMesures*>();
    QVERIFY(mesures);
    QVERIFY(mesures->Usage().garderSelection);
    QCOMPARE(mesures->ListeCourbes()->currentText().trimmed(), QStringLiteral("U"));
    QVERIFY(mesures->Resultats().has_value());
    QCOMPARE(mesures->Resultats()->premier, s.premier);
    QCOMPARE(mesures->Resultats()->dernier, s.dernier);
    const SelectionFenetre apres = b.travail.TableDesFenetres().Selection(1);
    QCOMPARE(apres.premier, s.premier);
    QCOMPARE(apres.dernier, s.dernier);
    mesures->close();
    b.Traiter();

    // " Totalité" asks first; declined, nothing changes.
    BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre) {
        boites.textes << boite.text();
        return boite.button(QMessageBox::No);
    });
    boites.textes.clear();
    f->Bouton("BoutonTotalite")->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Reprendre la totalite du signal")});
    QVERIFY(b.travail.TableDesFenetres().Selection(1).active);
    QVERIFY(!f->LigneResultat()->text().isEmpty());
    // Accepted: the whole curve again, the results gone until the next computation.
    BoitesAuto oui;
    f->Bouton("BoutonTotalite")->click();
    QCOMPARE(oui.textes, QStringList{QStringLiteral("Reprendre la totalite du signal")});
    QVERIFY(!b.travail.TableDesFenetres().Selection(1).active);
    QVERIFY(f->LigneResultat()->text().isEmpty());
    QVERIFY(!f->NomParametre(0)->isVisible());
    Calculer(*f);
    // The whole V is symmetric about 20 ms over 0–39.8 ms, so the slope is near 0.
    QVERIFY(std::fabs(ValeurFinale(*f, QStringLiteral("b"))) < 0.5);
}

void FicheModeleTest::estimatesOfOrdinatesAndCurves() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    Choisir(*f, modele::Affine);
    Calculer(*f);
    f->Bouton("BoutonEstimer")->click();
    TFicheEstimer* e = f->FicheEstimer();
    QVERIFY(e);
    QVERIFY(QTest::qWaitForWindowActive(e));
    QCOMPARE(e->Pages()->tabText(0), QStringLiteral("Estimer une ordonnée"));
    QCOMPARE(e->Pages()->tabText(1), QStringLiteral("Estimer une courbe"));
    // The first time: the modelled curve's points and abscissas.
    QCOMPARE(e->SpinPoints()->value(), 200);
    QCOMPARE(e->EditInferieure()->Valeur(), 0.0);
    QVERIFY(Proche(e->EditSuperieure()->Valeur(), 0.0398, 1e-12));

    // An ordinate on Enter, to a thousandth of its magnitude.
    e->EditX()->setFocus();
    e->EditX()->setText(QStringLiteral("0.5"));
    QTest::keyClick(e->EditX(), Qt::Key_Return);
    // 2 + 3·0.5 = 3.5.
    QCOMPARE(e->EditY()->text(), QStringLiteral("3.5"));
    e->EditX()->setText(QStringLiteral("0.123456"));
    e->findChild<QPushButton*>(QStringLiteral("BoutonEstimerOrdonnee"))->click();
    QCOMPARE(e->EditY()->text(), QStringLiteral("2.37")); // 2.370368
    QVERIFY(boites.textes.isEmpty());

    // A curve over the modelled variable itself is refused, and nothing is created.
    e->Pages()->setCurrentIndex(1);
    e->SpinPoints()->setValue(101);
    // The modelled variable U is refused as destination, and no U_X is created.
    e->ListeDestination()->setCurrentText(QStringLiteral("U"));
    // The limits are read when the curve is computed.
    e->EditInferieure()->setText(QStringLiteral("0"));
    e->EditSuperieure()->setText(QStringLiteral("1"));
    e->findChild<QPushButton*>(QStringLiteral("BoutonEstimerCourbe"))->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Erreur dans le calcul de la courbe")});
    QVERIFY(!b.Variable("U_X"));

    // 101 points from 0 to 1.
    e->ListeDestination()->setCurrentText(QStringLiteral("Droite"));
    e->findChild<QPushButton*>(QStringLiteral("BoutonEstimerCourbe"))->click();
    QCOMPARE(boites.textes.size(), 1);
    const TypeId* x = b.Variable("Droite_X");
    const TypeId* y = b.Variable("Droite");
    QVERIFY(x && y);
    QCOMPARE(x->NbPoints, 101);
    QCOMPARE(y->NbPoints, 101);
    for (int k = 1; k <= 101; ++k) {
        QVERIFY(Proche(x->LirePoint(k), (k - 1) * 0.01, 1e-12));
        QVERIFY(Proche(y->LirePoint(k), 2 + 3 * x->LirePoint(k), 1e-9));
    }
    QCOMPARE(y->NomAbscisse, QStringLiteral("Droite_X"));
    QVERIFY(y->EstAffichee(1));
    b.Traiter();

    // Closed and opened again: the last values are offered.
    QPointer<TFicheEstimer> garde(e);
    e->findChild<QPushButton*>(QStringLiteral("BoutonFermer"))->click();
    QTRY_VERIFY(!garde);
    f->Bouton("BoutonEstimer")->click();
    e = f->FicheEstimer();
    QVERIFY(e);
    QCOMPARE(e->Pages()->currentIndex(), 1);
    QCOMPARE(e->SpinPoints()->value(), 101);
    QCOMPARE(e->ListeDestination()->currentText(), QStringLiteral("Droite"));
    QCOMPARE(e->EditSuperieure()->Valeur(), 1.0);
    QCOMPARE(e->EditX()->Valeur(), 0.123456);
}

void FicheModeleTest::reopeningShowsTheLastModel() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T"), QStringLiteral("V=1-T")}, {"U", "V"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    QCOMPARE(f->ListeVariables()->count(), 2);
    f->ListeVariables()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's choice
    // would send it.
    emit f->ListeVariables()->activated(1);
    QCOMPARE(b.travail.modele.enregistrement.variable, QStringLiteral("V"));
    Choisir(*f, modele::Affine);
    Calculer(*f);
    f->SpinChiffres()->setValue(5);
    const QString resultat = f->LigneResultat()->text();
    const QString finale = f->ValeurFinale(1)->text();
    QVERIFY(!resultat.isEmpty());
    // The dialog is deleted, so the next Ouvrir builds a new one from what the work kept.
    b.Fermer(f);

    f = b.Ouvrir();
    QVERIFY(f);
    QCOMPARE(f->ListeVariables()->currentText(), QStringLiteral(" V"));
    QCOMPARE(f->ListeFormules()->currentRow(), modele::Affine);
    QCOMPARE(f->SpinChiffres()->value(), 5);
    QCOMPARE(f->LigneResultat()->text(), resultat);
    QCOMPARE(f->ValeurFinale(1)->text(), finale);
    QVERIFY(f->Bouton("BoutonEstimer")->isEnabled());
    // Another variable clears the results.
    f->ListeVariables()->setCurrentIndex(0);
    emit f->ListeVariables()->activated(0);
    QVERIFY(f->LigneResultat()->text().isEmpty());
    QVERIFY(f->ValeurFinale(1)->text().isEmpty());
    QVERIFY(!f->Bouton("BoutonEstimer")->isEnabled());
}

void FicheModeleTest::helpPage() {
    BoitesAuto boites;
    PagesAide pages;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheModele* f = b.Ouvrir();
    QVERIFY(f);
    // F1 in the formula field and the help button must each open the dialog's page once.
    QTest::keyClick(f->EditFormule(), Qt::Key_F1);
    f->Bouton("BoutonAide")->click();
    const QUrl attendue =
        QUrl::fromLocalFile(Aide::Chemin(QString::fromLatin1(TFicheModele::PageAide)));
    QCOMPARE(pages.urls, (QList<QUrl>{attendue, attendue}));
}

QTEST_MAIN(FicheModeleTest)
#include "FicheModeleTest.moc"
