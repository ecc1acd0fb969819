/*
 * Qt Test GUI tests of the Fourier analysis dialog, run against the simulated acquisition
 * interface. Each test builds a Bureau, which loads the simulation library, prepares a new work
 * and shows the desk. The tests then compute a curve on the sheet, open the modal dialog through
 * its action, choose a signal and click "Calculer", and wait until the dialog is destroyed before
 * reading the spectrum variables and window 9. A curve must exist before the dialog is opened,
 * because a new work refuses to open it. Message boxes and help pages are captured by BoitesAuto
 * and PagesAide, so the tests can check exactly what the user would have been shown.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "PixelsDeTest.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/TypeVoie.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"
#include "gui/acquisition/AcquisitionBureau.h"
#include "gui/analysis/TFicheAnalyse.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheMesures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;
using C = Commande;
using E = EnregistrementAnalyse;
using S = SpectreAnalyse;

namespace {

// A sine of 2 V at 50 × Δf: 50 whole periods over 1024 points of 1 ms.
const QString Sinus = QStringLiteral("Y=2*SIN(2*PI*50*T/1.024)");
// Frequency step of the spectrum: 1024 points of 1 ms last 1.024 s, so Δf = 1/1.024 ≈ 0.977 Hz.
// The sine above sits at 50 Δf, which is point 51 because point 1 is 0 Hz.
constexpr double Df = 1 / 1.024;

// A desk over a new work on the simulated interface (fast mode).
struct Bureau : BureauDeTest {
    Bureau() {
        // Set before the interface is listed and loaded below, so the simulation library sees it
        // when it is charged.
        qputenv("PELAVORINE_SIMULATION_FAST", "1");
        CoucheInterface& couche = travail.Interface();
        // Lists the directory that holds the simulation library, so "SIMULATION" can be selected
        // from it next.
        couche.Lister({QFileInfo(QStringLiteral(PELAVORINE_SIMULATION_SO)).path()});
        couche.Selectionner(QStringLiteral("SIMULATION"));
        couche.Charger();
        travail.FixerVoies(couche.Description());
        travail.PreparerNouveauTravail();
        MontrerBureau();
    }

    // Returns the first visible analysis dialog under the main window, or nullptr. A hidden
    // instance, such as one that has stepped aside for a selection, is never returned.
    TFicheAnalyse* Fiche() {
        for (TFicheAnalyse* d : fenetre->findChildren<TFicheAnalyse*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    TFicheAnalyse* Ouvrir() {
        // processEvents lets the triggered action show the dialog before it is looked up. A dialog
        // that never becomes active yields nullptr, so the callers' QVERIFY fails instead of
        // driving an inactive window.
        fenetre->Action(C::AnalyseFourier)->trigger();
        QCoreApplication::processEvents();
        TFicheAnalyse* d = Fiche();
        if (d && !QTest::qWaitForWindowActive(d)) return nullptr;
        return d;
    }
    // The time base: `points` points every `periode` µs.
    void Base(int points, double periode) {
        regles::AppliquerPeriode(travail, periode);
        regles::AppliquerNbPoints(travail, points);
        Traiter();
    }
    // The sine of 2 V computed by the sheet and shown in window 1.
    void CalculerSinus(const QString& ligne = Sinus) {
        Base(1024, 1000);
        Calculer({ligne}, {"Y"});
    }
    // The dialog opened on the signal, computed: the dialog closes.
    void Analyser(const QString& signal) {
        TFicheAnalyse* d = Ouvrir();
        QVERIFY(d);
        ChoisirSignal(d, signal);
        // The QPointer becomes null once the dialog is deleted, so QTRY_VERIFY polls until
        // "Calculer" has both closed and destroyed it; Traiter then runs the pending updates
        // before the spectrum is read.
        QPointer<TFicheAnalyse> garde(d);
        d->Bouton("BoutonCalculer")->click();
        QTRY_VERIFY(!garde);
        Traiter();
    }
    static void ChoisirSignal(TFicheAnalyse* d, const QString& texte) {
        const int k = d->ListeSignal()->findText(texte);
        QVERIFY2(k >= 0, qPrintable(texte));
        d->ListeSignal()->setCurrentIndex(k);
    }
};

// Clicks only when the state differs, so the button's own click handlers run as for a user; an
// unconditional click would toggle a box that is already in the wanted state.
void Cocher(QAbstractButton* c, bool oui) {
    if (c->isChecked() != oui) c->click();
}

// The largest value of points [premier, dernier] except `sauf`.
double AutreMaximum(const TypeId& v, int premier, int dernier, int sauf) {
    // Starts at 0 and compares absolute values, so an empty range gives 0 and a negative ripple
    // counts as much as a positive one.
    double m = 0;
    for (int i = premier; i <= dernier; ++i)
        if (i != sauf) m = std::max(m, std::fabs(v.LirePoint(i)));
    return m;
}

// Runs `pendant` in the window once the curve-part selection works there; the selection is
// cancelled if it does not end.
void PendantSelection(Bureau& b, std::function<void(TFenCourbe&)> pendant) {
    // Parented to the window, it polls every 10 ms because the selection only starts once the
    // dialog has stepped aside, inside the button's click. On the first tick where the tool is
    // active with a window, the timer stops and deletes itself, so `pendant` runs once. Any
    // selection still active afterwards is abandoned, so the test never hangs on it.
    auto* attente = new QTimer(b.fenetre.get());
    attente->setInterval(10);
    QObject::connect(attente, &QTimer::timeout, [&b, attente, pendant] {
        OutilSelection& outil = b.fenetre->Selection();
        if (!outil.Active() || !outil.FenetreSelection()) return;
        attente->stop();
        attente->deleteLater();
        pendant(*outil.FenetreSelection());
        if (outil.Active()) outil.Abandonner();
    });
    attente->start();
}

void Cliquer(TFenCourbe& f, double abscisse) {
    // Converts the abscissa to a pixel column through the window's world mapping, and clicks at
    // the vertical centre of the plot area.
    const QPoint p(f.Monde().WPX(abscisse), f.ZoneTrace().center().y());
    QTest::mousePress(&f, Qt::LeftButton, {}, p);
    QTest::mouseRelease(&f, Qt::LeftButton, {}, p);
}

} // namespace

// Each slot builds its own Bureau, so no state is carried from one test to the next.
class AnalyseFourierTest : public QObject {
    Q_OBJECT
private slots:
    void pagesTextsAndTheirRules();
    void errorsKeepTheDialogOpen();
    void sineSpectrumInTheAnalysisWindow();
    void periodsAndSelectionChooseThePart();
    void spectrumFollowsTheSheetAndThePermanentAcquisition();
};

void AnalyseFourierTest::pagesTextsAndTheirRules() {
    BoitesAuto boites;
    PagesAide pages;
    Bureau b;
    b.CalculerSinus();
    // F6 is the keyboard shortcut bound to the analysis action.
    QCOMPARE(b.fenetre->Action(C::AnalyseFourier)->shortcut().toString(), QStringLiteral("F6"));
    // The icon opens it too.
    b.fenetre->Icone(C::AnalyseFourier)->trigger();
    QCoreApplication::processEvents();
    TFicheAnalyse* d = b.Fiche();
    QVERIFY(d);
    QVERIFY(d->isModal());
    QCOMPARE(d->windowTitle(), QStringLiteral("Analyse de Fourier"));
    QTabWidget* p = d->Pages();
    QCOMPARE(p->count(), 3);
    const QString onglets[] = {QStringLiteral("Définition"), QStringLiteral("Propriétés"),
                               QStringLiteral("Affichage")};
    for (int k = 0; k < 3; ++k)
        QCOMPARE(p->tabText(k), onglets[k]);
    // Only "Définition" until "Options avancées".
    QVERIFY(p->isTabVisible(0) && !p->isTabVisible(1) && !p->isTabVisible(2));

    const std::pair<const char*, QString> groupes[] = {
        {"GroupePartie", QStringLiteral("Partie à traiter")},
        {"GroupeSignal", QStringLiteral("Signal à analyser")},
        {"GroupeOptions", QStringLiteral("Options")},
        {"GroupePonderation", QStringLiteral("Fenêtre de pondération")},
        {"GroupeStyle", QStringLiteral("Style des spectres")},
        {"GroupeGenre", QStringLiteral("Genre d'abscisse")},
        {"GroupeLimites", QStringLiteral("Limites d'affichage")},
        {"GroupeSpectres", QStringLiteral("Spectre à afficher")},
    };
    for (const auto& [nom, titre] : groupes) {
        QGroupBox* g = d->findChild<QGroupBox*>(QLatin1String(nom));
        QVERIFY2(g, nom);
        QCOMPARE(g->title(), titre);
    }
    const std::pair<const char*, QString> boutons[] = {
        {"BoutonChoisir", QStringLiteral("Choisir")},
        {"BoutonDefinir", QStringLiteral("Définir")},
        {"BoutonOptionsAvancees", QStringLiteral("Options avancées")},
        {"BoutonCalculer", QStringLiteral("Calculer")},
        {"BoutonQuitter", QStringLiteral("Quitter")},
        {"BoutonAide", QStringLiteral("Aide")},
        {"BoutonNouveau", QStringLiteral("Nouveau")},
    };
    for (const auto& [nom, texte] : boutons) {
        QVERIFY2(d->Bouton(nom), nom);
        QCOMPARE(d->Bouton(nom)->text(), texte);
    }
    QCOMPARE(d->RadioPartie(E::Selection)->text(), QStringLiteral(" Sélection"));
    QCOMPARE(d->RadioPartie(E::Totalite)->text(), QStringLiteral(" Totalité"));
    QCOMPARE(d->RadioPartie(E::Periodes)->text(), QStringLiteral(" Périodes"));
    QCOMPARE(d->CaseRecalcul()->text(), QStringLiteral(" Recalcul automatique"));
    QCOMPARE(d->CaseEchelles()->text(), QStringLiteral(" Échelles optimisées"));
    // The reset record: the whole curve, recalculated, optimised; no signal yet.
    QVERIFY(d->RadioPartie(E::Totalite)->isChecked());
    QVERIFY(d->CaseRecalcul()->isChecked());
    QVERIFY(d->CaseEchelles()->isChecked());
    QCOMPARE(d->ListeSignal()->objectName(), QStringLiteral("ComboBoxSignal"));
    // The list holds "[AUCUN]" and the sheet's only variable Y, with its leading space; index 0
    // means that no signal is chosen.
    QCOMPARE(d->ListeSignal()->count(), 2);
    QCOMPARE(d->ListeSignal()->itemText(0), QStringLiteral("[AUCUN]"));
    QCOMPARE(d->ListeSignal()->itemText(1), QStringLiteral(" Y"));
    QCOMPARE(d->ListeSignal()->currentIndex(), 0);

    d->Bouton("BoutonOptionsAvancees")->click();
    // The two hidden pages appear only after "Options avancées"; page 1 is then selected so its
    // widgets can be read.
    QVERIFY(p->isTabVisible(1) && p->isTabVisible(2));
    p->setCurrentIndex(1);
    QCOMPARE(d->SpinValidite()->minimum(), 0);
    QCOMPARE(d->SpinValidite()->maximum(), 10);
    QCOMPARE(d->SpinValidite()->value(), 1);
    QCOMPARE(d->CaseFiltre()->text(), QStringLiteral("Filtre anti-repliement"));
    const QString ponderations[] = {QStringLiteral(" Naturelle"), QStringLiteral(" Hamming"),
                                    QStringLiteral(" Hann"), QStringLiteral(" Blackman")};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(d->RadioPonderation(k)->text(), ponderations[k]);
    QVERIFY(d->RadioPonderation(0)->isChecked());
    QCOMPARE(d->RadioStyle(2)->text(), QStringLiteral(" ———"));
    QCOMPARE(d->RadioGenre(0)->text(), QStringLiteral(" Linéaire"));
    QCOMPARE(d->RadioGenre(1)->text(), QStringLiteral(" Logarithmique"));
    const QStringList limites{QStringLiteral(" Optimisé"), QStringLiteral(" Fe/8"),
                              QStringLiteral(" Fe/4 "), QStringLiteral(" Fe/2"),
                              QStringLiteral(" Totalité")};
    QStringList lues;
    for (int k = 0; k < d->ListeLimites()->count(); ++k)
        lues << d->ListeLimites()->itemText(k);
    QCOMPARE(lues, limites);
    QCOMPARE(d->ListeLimites()->currentIndex(), 0);
    QCOMPARE(d->CaseFenetresUtilisees()->text(),
             QStringLiteral(" N'afficher que les fenêtres utilisées"));
    const std::pair<int, QString> spectres[] = {
        {S::Amplitude, QStringLiteral(" Amplitude")},
        {S::SerieSinus, QStringLiteral(" Série sinus")},
        {S::SerieCosinus, QStringLiteral(" Série cosinus")},
        {S::Phase, QStringLiteral(" Argument")},
        {S::Puissance, QStringLiteral(" Puissance")},
    };
    for (const auto& [k, texte] : spectres) {
        QCOMPARE(d->CaseSpectre(k)->text(), texte);
        // Of the five spectra, only the amplitude is checked by default.
        QCOMPARE(d->CaseSpectre(k)->isChecked(), k == S::Amplitude);
    }

    // "En dB" goes with " Puissance".
    QCOMPARE(d->CaseDecibels()->text(), QStringLiteral("En dB"));
    QVERIFY(!d->CaseDecibels()->isVisible());
    Cocher(d->CaseSpectre(S::Puissance), true);
    QVERIFY(d->CaseDecibels()->isVisible());
    Cocher(d->CaseSpectre(S::Puissance), false);
    QVERIFY(!d->CaseDecibels()->isVisible());

    // "Limites d'affichage" and " Échelles optimisées" follow each other.
    d->ListeLimites()->setCurrentIndex(2);
    QVERIFY(!d->CaseEchelles()->isChecked());
    d->ListeLimites()->setCurrentIndex(0);
    QVERIFY(d->CaseEchelles()->isChecked());
    Cocher(d->CaseEchelles(), false);
    // Unchecking the optimised scales moves the limits to Fe/2, and checking them again brings
    // back " Optimisé".
    QCOMPARE(d->ListeLimites()->currentText(), QStringLiteral(" Fe/2"));
    Cocher(d->CaseEchelles(), true);
    QCOMPARE(d->ListeLimites()->currentText(), QStringLiteral(" Optimisé"));

    // The arrow keys are swallowed, in a spin box as in a group of radio buttons.
    d->SpinValidite()->setFocus();
    QTest::keyClick(d->SpinValidite(), Qt::Key_Up);
    // The value stays at 1, which shows that the key did not reach the spin box.
    QCOMPARE(d->SpinValidite()->value(), 1);
    d->RadioPonderation(0)->setFocus();
    QTest::keyClick(d->RadioPonderation(0), Qt::Key_Down);
    QVERIFY(d->RadioPonderation(0)->isChecked());

    p->setCurrentIndex(2);
    const QString noms[] = {QStringLiteral("S_Module"), QStringLiteral("S_Sin"),
                            QStringLiteral("S_Cos"), QStringLiteral("S_Puis"),
                            QStringLiteral("S_Arg")};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(d->EditNom(k)->text(), noms[k]);
        QCOMPARE(d->SpinFenetre(k)->value(), k + 1);
        QCOMPARE(d->SpinFenetre(k)->maximum(), 5);
        QVERIFY(d->BoutonCouleur(k));
    }

    // F1 and the "Aide" button must both open the same help page, so PagesAide records two
    // identical URLs.
    QTest::keyClick(d->SpinValidite(), Qt::Key_F1);
    d->Bouton("BoutonAide")->click();
    const QUrl attendue =
        QUrl::fromLocalFile(Aide::Chemin(QString::fromLatin1(TFicheAnalyse::PageAide)));
    QCOMPARE(pages.urls, (QList<QUrl>{attendue, attendue}));
    // BoitesAuto records the text of every message box; an empty list means that the whole
    // sequence raised none.
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
}

void AnalyseFourierTest::errorsKeepTheDialogOpen() {
    BoitesAuto boites;
    Bureau b;
    // A new work has no curve to analyse: the dialog does not open.
    b.fenetre->Action(C::AnalyseFourier)->trigger();
    QCoreApplication::processEvents();
    // Exactly one message, and no dialog is left visible.
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Pas de courbe à analyser")});
    QVERIFY(!b.Fiche());

    b.CalculerSinus();
    TFicheAnalyse* d = b.Ouvrir();
    QVERIFY(d);
    const QString sansCourbe = QStringLiteral("Aucune courbe à analyser n'est définie");
    // With "[AUCUN]" still selected, each of the three buttons raises the same message and leaves
    // the dialog open.
    for (const char* bouton : {"BoutonCalculer", "BoutonChoisir", "BoutonDefinir"}) {
        boites.textes.clear();
        d->Bouton(bouton)->click();
        QCOMPARE(boites.textes, QStringList{sansCourbe});
        QVERIFY2(d->isVisible(), bouton);
    }

    Bureau::ChoisirSignal(d, QStringLiteral(" Y"));
    d->Bouton("BoutonOptionsAvancees")->click();
    Cocher(d->CaseSpectre(S::Amplitude), false);
    boites.textes.clear();
    d->Bouton("BoutonCalculer")->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Aucun spectre sélectionné")});
    QVERIFY(d->isVisible());
    // The refused calculation creates no spectrum variable.
    QVERIFY(!b.Variable("S_Module"));

    // "Quitter" with a signal drops the edits…
    d->SpinValidite()->setValue(5);
    QPointer<TFicheAnalyse> garde(d);
    d->Bouton("BoutonQuitter")->click();
    QTRY_VERIFY(!garde);
    // The spin box was set to 5, but "Quitter" with a signal chosen leaves the stored validity at
    // its default of 1.
    QCOMPARE(int(b.travail.analyse.validite), 1);
    // …and on "[AUCUN]" keeps them, without a signal.
    d = b.Ouvrir();
    QVERIFY(d);
    QCOMPARE(d->ListeSignal()->currentText(), QStringLiteral(" Y"));
    d->Bouton("BoutonOptionsAvancees")->click();
    d->SpinValidite()->setValue(7);
    d->ListeSignal()->setCurrentIndex(0);
    garde = d;
    // Escape on "[AUCUN]" stores the edit, 7, and an empty signal.
    QTest::keyClick(d, Qt::Key_Escape);
    QTRY_VERIFY(!garde);
    QCOMPARE(int(b.travail.analyse.validite), 7);
    QVERIFY(b.travail.analyse.signal.isEmpty());
}

void AnalyseFourierTest::sineSpectrumInTheAnalysisWindow() {
    BoitesAuto boites;
    Bureau b;
    b.CalculerSinus();
    b.Analyser(QStringLiteral(" Y"));
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));

    const TypeId* f = b.Variable("F");
    const TypeId* a = b.Variable("S_Module");
    QVERIFY(f && a);
    QCOMPARE(a->NbPoints, 1024);
    QCOMPARE(f->Unite, QStringLiteral("Hz"));
    // Point 2 is the first step above 0 Hz, so the frequency axis starts at point 1 = 0 Hz and
    // goes up by Df.
    QVERIFY(std::fabs(f->LirePoint(2) - Df) < 1e-9);
    // 2 V at 50 Δf, nothing elsewhere up to the Nyquist frequency.
    QVERIFY2(std::fabs(a->LirePoint(51) - 2) < 1e-6, qPrintable(QString::number(a->LirePoint(51))));
    // Points 1 to 513 cover 0 to 512 Δf = 500 Hz, half the 1 kHz sampling rate; only point 51 may
    // carry energy.
    QVERIFY(AutreMaximum(*a, 1, 513, 51) < 1e-6);

    // Window A1: the amplitude against the frequency, titled after the signal and the step.
    TableFenetres& table = b.travail.TableDesFenetres();
    // Window 9 carries the amplitude; its frame is titled as analysis window n° 1.
    QVERIFY(table.Existe(9));
    QVERIFY(a->EstAffichee(9));
    QCOMPARE(table.NomAbscisse(9), QStringLiteral("F"));
    const QString titre = table.Donnees(9)->titreUtilisateur;
    QVERIFY2(titre.startsWith(QStringLiteral("  Signal Y   (Incrément ")) &&
                 titre.endsWith(QStringLiteral("Hz)")),
             qPrintable(titre));
    QMdiSubWindow* cadre = b.fenetre->SousFenetre(9);
    QVERIFY(cadre && cadre->isVisible());
    QVERIFY(cadre->windowTitle().startsWith(QStringLiteral("Fenêtre d'analyse n° 1 : ")));
    // Drawn: the amplitude's colour in the plot area.
    TFenCourbe* courbe = b.fenetre->Courbe(9);
    QVERIFY(courbe);
    // More than 20 pixels of the amplitude's colour inside the plot area show that the curve was
    // actually painted.
    QVERIFY(Pixels(courbe->Image(), courbe->ZoneTrace(), CouleurWindows(a->Couleur)) > 20);

    // The calibrations of an analysis window end the frequencies at Fmax / display factor
    // (4 with " Optimisé"), and so does an X scale that follows F when the axes are resolved.
    const double facteur = b.travail.analyse.facteur;
    // 4 is the factor that goes with the default " Optimisé" limits.
    QCOMPARE(facteur, 4.0);
    b.fenetre->MontrerFenetre(9);
    b.Traiter();
    b.fenetre->Executer(C::CalibrageAbscisse);
    b.Traiter();
    // After X calibration, the scale ends at Fmax / 4; with Fmax at 1 kHz, that is about 250 Hz.
    QCOMPARE(table.Donnees(9)->echelleX.maximum, f->Maximum / facteur);
    // Ties the X scale to F, then forces a redraw with axes, which must keep the same maximum.
    SuivreNom(table.Donnees(9)->echelleX, QStringLiteral("F"), b.travail.Variables());
    b.travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
    b.Traiter();
    QCOMPARE(table.Donnees(9)->echelleX.maximum, f->Maximum / facteur);
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
}

void AnalyseFourierTest::periodsAndSelectionChooseThePart() {
    BoitesAuto boites;
    Bureau b;
    b.CalculerSinus();
    TFicheAnalyse* d = b.Ouvrir();
    QVERIFY(d);
    Bureau::ChoisirSignal(d, QStringLiteral(" Y"));

    // "Définir": the measurements form asks for the periods, over the signal alone.
    QString titre, courbe;
    // Initial values are the opposite of the expected ones, so the checks below prove that the
    // form was really seen.
    bool listeActive = true, automatique = false;
    QTimer attente;
    attente.setInterval(10);
    // "Définir" opens the measurements form and the click returns only after it closes, so this
    // timer inspects the visible form and presses OK on it while it is open.
    connect(&attente, &QTimer::timeout, this, [&] {
        for (TFicheMesures* m : d->findChildren<TFicheMesures*>()) {
            if (!m->isVisible()) continue;
            attente.stop();
            titre = m->windowTitle();
            courbe = m->ListeCourbes()->currentText();
            listeActive = m->ListeCourbes()->isEnabled();
            automatique = m->CaseModeAuto()->isChecked();
            m->findChild<QPushButton*>(QStringLiteral("BoutonOk"))->click();
        }
    });
    attente.start();
    d->Bouton("BoutonDefinir")->click();
    QCOMPARE(titre, QStringLiteral("Définition de la période"));
    QCOMPARE(courbe, QStringLiteral(" Y"));
    QVERIFY(!listeActive);
    QVERIFY(automatique);
    QVERIFY(d->isVisible());
    QVERIFY(d->RadioPartie(E::Periodes)->isChecked());
    QCOMPARE(int(b.travail.analyse.partie), int(E::Periodes));
    QCOMPARE(b.travail.analyse.nbPeriodes, 0);
    // A whole number of periods of the 1024 points: a part of the curve.
    const SelectionFenetre periodes = b.travail.TableDesFenetres().Selection(1);
    QVERIFY(periodes.active);
    // The periods span more than 900 of the 1024 points, yet the selection is still marked as a
    // part of the curve.
    QVERIFY2(periodes.dernier - periodes.premier > 900,
             qPrintable(QStringLiteral("%1 %2").arg(periodes.premier).arg(periodes.dernier)));

    // "Choisir": the dialog steps aside for the markers, placed afresh at 0.2 s and 0.6 s,
    // and comes back on " Sélection".
    PendantSelection(b, [&b](TFenCourbe& fenetre) {
        // Resetting to the whole curve clears the period selection, so the two clicks place fresh
        // markers; Return ends the selection.
        b.fenetre->Selection().Totalite();
        Cliquer(fenetre, 0.2);
        Cliquer(fenetre, 0.6);
        QTest::keyClick(&fenetre, Qt::Key_Return);
    });
    QPointer<TFicheAnalyse> garde(d);
    d->Bouton("BoutonChoisir")->click();
    QTRY_VERIFY(!garde);
    QTRY_VERIFY(b.Fiche());
    d = b.Fiche();
    QVERIFY(QTest::qWaitForWindowActive(d));
    QVERIFY(d->RadioPartie(E::Selection)->isChecked());
    QCOMPARE(d->ListeSignal()->currentText(), QStringLiteral(" Y"));
    const SelectionFenetre partie = b.travail.TableDesFenetres().Selection(1);
    QVERIFY(partie.active);
    // At 1 ms per point, 0.2 s is index 200, which is point 201 counting from 1, and 0.6 s is
    // point 601; ±5 allows for the rounding of pixel clicks.
    QVERIFY2(std::abs(partie.premier - 201) <= 5 && std::abs(partie.dernier - 601) <= 5,
             qPrintable(QStringLiteral("%1 %2").arg(partie.premier).arg(partie.dernier)));

    // About 400 points are resampled to 512; the windows say it is a part.
    garde = d;
    d->Bouton("BoutonCalculer")->click();
    QTRY_VERIFY(!garde);
    b.Traiter();
    // A part of about 400 points is resampled to 512 points, not to the 1024 used for the whole
    // curve.
    QCOMPARE(b.Variable("S_Module")->NbPoints, 512);
    QVERIFY(b.travail.TableDesFenetres().Donnees(9)->titreUtilisateur.contains(
        QStringLiteral(" (partie) ")));
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
}

void AnalyseFourierTest::spectrumFollowsTheSheetAndThePermanentAcquisition() {
    BoitesAuto boites;
    Bureau b;
    b.CalculerSinus();
    b.Analyser(QStringLiteral(" Y"));
    // The sheet run again with 3 V: the spectrum follows.
    b.Calculer({QStringLiteral("Y=3*SIN(2*PI*50*T/1.024)")}, {"Y"});
    TypeId* a = b.Variable("S_Module");
    QVERIFY(std::fabs(a->LirePoint(51) - 3) < 1e-6);

    // The simulated square wave EA1 (±1 V, 50 Hz), 1000 points of 100 µs.
    TableVariables& t = b.travail.Variables();
    // Only entry 1 is set to automatic, and every other entry becomes inactive, so the run
    // acquires EA1 alone.
    for (int n = 0; n <= b.travail.Interface().DerniereEntree(); ++n)
        regles::FixerModeEntree(t, b.travail.Interface(), n,
                                n == 1 ? TypeVoie::Automatique : TypeVoie::Inactif);
    regles::Entree(t, 1)->AfficherDans(1, true);
    // 1000 points of 100 µs: the acquisition lasts 99.9 ms between the first and last points.
    b.Base(1000, 100);
    b.fenetre->Executer(C::AcquerirSignaux);
    b.Traiter();
    QCOMPARE(regles::Entree(t, 1)->NbPoints, 1000);
    b.Analyser(QStringLiteral(" EA1"));
    a = b.Variable("S_Module");
    QCOMPARE(a->NbPoints, 1024);
    QVERIFY(b.travail.TableDesFenetres().Donnees(9)->titreUtilisateur.startsWith(
        QStringLiteral("  Signal EA1   (Incrément 10")));
    // Resampled to 1024 points over 99.9 ms: Δf ≈ 10 Hz. The odd harmonics 4/(kπ), no even
    // one.
    const double fondamental = 4 / std::numbers::pi;
    // With Δf ≈ 10 Hz, 50 Hz is point 6 and 150 Hz is point 16. A ±1 V square wave has a
    // fundamental of 4/π ≈ 1.27 V and a third harmonic of about 0.42 V. 100 Hz, at point 11, must
    // be near 0.
    QVERIFY2(std::fabs(a->LirePoint(6) - fondamental) < 0.05 * fondamental,
             qPrintable(QString::number(a->LirePoint(6))));
    QVERIFY2(std::fabs(a->LirePoint(16) - fondamental / 3) < 0.05 * fondamental,
             qPrintable(QString::number(a->LirePoint(16))));
    QVERIFY2(a->LirePoint(11) < 0.05, qPrintable(QString::number(a->LirePoint(11))));

    // A permanent run computes the spectrum again after each block: the stale values left
    // here are gone by the end of the first block.
    for (int i = 1; i <= a->NbPoints; ++i)
        a->EcrirePoint(i, 0);
    b.travail.Parametres().permanent = 1;
    AcquisitionBureau& acquisitions = b.fenetre->Acquisitions();
    double pendant = 0;
    // After block 1, point 6 is sampled. After block 2, an Escape key press posted to the window
    // ends the permanent run, so Lancer returns.
    connect(&acquisitions, &AcquisitionBureau::blocTermine, this, [&](int bloc) {
        if (bloc == 1) {
            const TypeId* v = b.Variable("S_Module");
            pendant = v ? v->LirePoint(6) : 0;
        }
        if (bloc == 2)
            QApplication::postEvent(
                b.fenetre.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    // Runs until the Escape stops it; the test expects 0 as the return value.
    QCOMPARE(acquisitions.Lancer(), 0);
    QVERIFY2(std::fabs(pendant - fondamental) < 0.05 * fondamental,
             qPrintable(QString::number(pendant)));
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
}

// Creates the application object and runs every private slot of the test class in turn.
QTEST_MAIN(AnalyseFourierTest)
#include "AnalyseFourierTest.moc"
