/*
 * Exercises the calculation actions: slider forms that vary one constant of the calculation sheet,
 * or the time base, and recompute and redraw as they move. Dialogs are answered without user
 * input. DialoguesAuto installs a static interception on the creation dialog for its lifetime and
 * fills it from a queue of Saisie entries, one entry per opening. The Bureau helper then finds the
 * resulting forms and "Action" menu entries by name. Tests cover the slider and field mapping,
 * bound editing, keeping curves, refusal cases, save and reopen, and the time-base action,
 * including the re-acquisition it can trigger on the simulated interface.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/calc/ReglagesActions.h"
#include "core/files/FichierTravail.h"
#include "core/store/TypeVoie.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/acquisition/AcquisitionBureau.h"
#include "gui/app/TableurBureau.h"
#include "gui/calc/DialogueCreationAction.h"
#include "gui/calc/DialogueSuppressionAction.h"
#include "gui/calc/EditeurFeuille.h"
#include "gui/calc/FenetreFeuille.h"
#include "gui/calc/TFicheAction.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <functional>

using namespace pelavorine;
using C = Commande;

namespace {

// What the creation dialog is answered with; each time it opens, the next entry is used
// (the dialog opens again after an error). An empty name keeps the preselected variable.
struct Saisie {
    // `nom` is looked up in the variable combo, and an empty name keeps the preselected variable.
    // An empty value, minimum or maximum keeps the dialog's proposal.
    QString nom;
    QString valeur, minimum, maximum;
    bool commenter = false;
};

// Only one hook can be set at a time, because the interception is static. The constructor sets it
// and the destructor clears it.
struct DialoguesAuto {
    QList<Saisie> saisies;
    int ouvertures = 0;
    QStringList candidats; // those offered the last time
    std::function<void(DialogueCreationAction&)> regarder;

    DialoguesAuto() {
        DialogueCreationAction::FixerInterception([this](DialogueCreationAction& d) {
            // The candidates are rebuilt on each opening, so they reflect only the last one.
            candidats.clear();
            for (int i = 0; i < d.Variables()->count(); ++i)
                candidats << d.Variables()->itemText(i);
            // `regarder` runs before any field is filled, so it sees the proposals the dialog made
            // itself.
            if (regarder) regarder(d);
            // Once the queued entries are used up the hook returns false and fills nothing.
            if (ouvertures >= saisies.size()) return false;
            const Saisie& s = saisies[ouvertures++];
            if (!s.nom.isEmpty()) d.Variables()->setCurrentIndex(d.Variables()->findText(s.nom));
            for (auto [champ, texte] :
                 {std::pair{d.Valeur(), s.valeur}, std::pair{d.Minimum(), s.minimum},
                  std::pair{d.Maximum(), s.maximum}})
                if (!texte.isEmpty()) champ->setText(texte);
            d.Commenter()->setChecked(s.commenter);
            return true;
        });
    }
    // Clearing the hook keeps a later dialog from calling into this destroyed object.
    ~DialoguesAuto() { DialogueCreationAction::FixerInterception(nullptr); }
};

struct Bureau : BureauDeTest {
    // On the simulated interface when asked (acquisitions possible), else without one.
    explicit Bureau(bool simulation = false) {
        if (simulation)
            MontrerSurSimulation();
        else
            MontrerBureau();
    }

    // Forms are found by the variable name in their settings. A form without settings is skipped.
    TFicheActionCalcul* Fiche(const QString& nom) {
        for (auto* f : fenetre->findChildren<TFicheActionCalcul*>())
            if (f->Reglages() && f->Reglages()->nom == nom) return f;
        return nullptr;
    }
    TFicheActionTBase* FicheTBase() { return fenetre->findChild<TFicheActionTBase*>(); }
    QAction* Entree(const QString& nom) {
        for (QAction* a : fenetre->Menu(C::MenuAction)->actions())
            if (a->objectName() == QStringLiteral("MenuAction_") + nom) return a;
        return nullptr;
    }
    // The "Action" menu opened: its items look at the work as it is now.
    void OuvrirMenu() { emit fenetre->Menu(C::MenuAction)->aboutToShow(); }
    // "Définir une action de calcul" answered with these fields.
    TFicheActionCalcul* Definir(const Saisie& s) {
        // The hook lives only for this call. Fiche returns null when the dialog made no form, for
        // instance on a refusal.
        DialoguesAuto d;
        d.saisies = {s};
        OuvrirMenu();
        fenetre->Executer(C::DefinirAction);
        return Fiche(s.nom);
    }
    double Point(const char* nom, int i) { return Variable(nom)->LirePoint(i); }
};

} // namespace

class ActionsTest : public QObject {
    Q_OBJECT

private slots:
    void sliderRewritesTheLineAndRedrawsTheCurve() {
        Bureau b;
        b.Calculer({QStringLiteral("K=2"), QStringLiteral("Y=K*T"), QStringLiteral("A=2*K")},
                   {"Y"});
        QVERIFY(!b.fenetre->Action(C::SupprimerAction)->isEnabled());
        b.OuvrirMenu();
        QVERIFY(b.fenetre->Action(C::DefinirAction)->isEnabled());
        DialoguesAuto d;
        // The answer sets K = 2 on [1, 3]. `regarder` checks the proposals first: the value, half
        // of it and twice it, that is 2, 1 and 4.
        d.saisies = {{"K", "2", "1", "3"}};
        d.regarder = [](DialogueCreationAction& dialogue) {
            QCOMPARE(dialogue.windowTitle(), QStringLiteral(" Création d'une action"));
            // Proposed for K: its value, half and twice it.
            QCOMPARE(dialogue.Valeur()->text(), QStringLiteral("2"));
            QCOMPARE(dialogue.Minimum()->text(), QStringLiteral("1"));
            QCOMPARE(dialogue.Maximum()->text(), QStringLiteral("4"));
        };
        b.fenetre->Executer(C::DefinirAction);
        // A is defined by an expression, Y is a table: only K can be varied.
        QCOMPARE(d.candidats, QStringList{QStringLiteral("K")});
        TFicheActionCalcul* f = b.Fiche("K");
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Action sur K"));
        QCOMPARE(f->Curseur()->maximum(), 100);
        // The slider runs from 0 to 100. The value 2 on [1, 3] maps to (2 − 1) / (3 − 1) × 100 =
        // 50.
        QCOMPARE(f->Curseur()->value(), 50);
        QCOMPARE(f->EtiquetteMinimum()->text(), QStringLiteral("1"));
        QCOMPARE(f->EtiquetteMaximum()->text(), QStringLiteral("3"));
        QCOMPARE(f->ChampValeur()->text(), QStringLiteral("2"));
        QCOMPARE(f->Affectees(), std::vector<int>({b.Slot("Y"), b.Slot("A")}));
        QAction* entree = b.Entree("K");
        QVERIFY(entree);
        QCOMPARE(entree->text(), QStringLiteral("Action sur K"));
        b.Traiter();

        // The calculation window, open, follows the rewritten line.
        b.fenetre->Executer(C::FeuilleCalcul);
        QVERIFY(b.fenetre->Feuille());
        TFenCourbe* courbe = b.fenetre->Courbe(1);
        const int traces = courbe->NbCourbes();
        const int cadres = courbe->NbCadres();
        // At 100 the slider gives K = 3. The first sheet line becomes "K=3", Y becomes 3·T and A =
        // 2·K becomes 6, with all requests already processed.
        f->Curseur()->setValue(100);
        QCOMPARE(b.travail.Feuille().Lignes().at(0), QStringLiteral("K=3"));
        QCOMPARE(b.fenetre->Feuille()->Editeur()->toPlainText().section('\n', 0, 0),
                 QStringLiteral("K=3"));
        for (int i : {2, 50})
            QCOMPARE(b.Point("Y", i), 3 * b.Point("T", i));
        QCOMPARE(b.Point("A", 0), 6.0);
        QCOMPARE(f->ChampValeur()->text(), QStringLiteral("3"));
        QVERIFY(courbe->NbCourbes() > traces);
        QCOMPARE(courbe->NbCadres(), cadres); // no new scale while sweeping
        QCOMPARE(b.travail.Demandes(), 0);

        // A typed value is applied; one outside the range is refused.
        f->ChampValeur()->setText(QStringLiteral("1.5"));
        emit f->ChampValeur()->editingFinished();
        QCOMPARE(b.travail.Feuille().Lignes().at(0), QStringLiteral("K=1.5"));
        // The typed 1.5 maps back to (1.5 − 1) / 2 × 100 = 25.
        QCOMPARE(f->Curseur()->value(), 25);
        // 9 lies outside [1, 3], so the line and the field keep 1.5.
        f->ChampValeur()->setText(QStringLiteral("9"));
        emit f->ChampValeur()->editingFinished();
        QCOMPARE(b.travail.Feuille().Lignes().at(0), QStringLiteral("K=1.5"));
        QCOMPARE(f->ChampValeur()->text(), QStringLiteral("1.5"));

        // Deleting the action leaves the variables alone.
        DialogueSuppressionAction::FixerInterception([](DialogueSuppressionAction& s) {
            // QCOMPARE expands to a `return` of void on failure. The immediately invoked void
            // lambda keeps that return out of the bool-returning hook.
            [&] { QCOMPARE(s.Liste()->item(0)->text(), QStringLiteral("Action sur K")); }();
            return true;
        });
        b.fenetre->Executer(C::SupprimerAction);
        DialogueSuppressionAction::FixerInterception(nullptr);
        QVERIFY(!b.Fiche("K"));
        QVERIFY(!b.Entree("K"));
        QVERIFY(b.travail.actions.Vide());
        // K keeps the last value applied by the slider.
        QCOMPARE(b.Point("K", 0), 1.5);
    }

    void boundTypedOverItsLabelIsStoredAndOrdered() {
        Bureau b;
        b.Calculer({QStringLiteral("K=2"), QStringLiteral("Y=K*T")}, {"Y"});
        TFicheActionCalcul* f = b.Definir({"K", "2", "1", "3"});
        QVERIFY(f);
        // Double-clicking the maximum label shows an edit field over it, and Return closes it.
        QTest::mouseDClick(f->EtiquetteMaximum(), Qt::LeftButton);
        QVERIFY(f->SaisieMaximum()->isVisible());
        // A maximum of 0 is below the minimum of 1, so the bounds are exchanged to [0, 1]. The
        // value 2 is then brought to 1, which is the top of the slider, 100.
        f->SaisieMaximum()->setText(QStringLiteral("0"));
        QTest::keyClick(f->SaisieMaximum(), Qt::Key_Return);
        QVERIFY(!f->SaisieMaximum()->isVisible());
        // 1 and 0 exchanged; the value 2, now outside, is brought to the new maximum.
        const ReglagesAction& r = *f->Reglages();
        QCOMPARE(r.minimum, 0.0);
        QCOMPARE(r.maximum, 1.0);
        QCOMPARE(r.valeur, 1.0);
        QCOMPARE(f->EtiquetteMinimum()->text(), QStringLiteral("0"));
        QCOMPARE(f->Curseur()->value(), 100);
        QCOMPARE(b.travail.Feuille().Lignes().at(0), QStringLiteral("K=1"));
        // A range of nothing is refused.
        QVERIFY(!f->FixerBorne(false, QStringLiteral("1")));
        QCOMPARE(r.minimum, 0.0);
    }

    void conserverKeepsTheCurvesUnderFreeNames() {
        Bureau b;
        b.Calculer({QStringLiteral("K=2"), QStringLiteral("Y=K*T"), QStringLiteral("Z=Y+1")},
                   {"Y", "Z"});
        TFicheActionCalcul* f = b.Definir({"K", "2", "1", "3", true});
        QVERIFY(f);
        QCOMPARE(f->BoutonConserver()->toolTip(),
                 QStringLiteral("Fixe dans une nouvelle variable la courbe en cours"));
        // With `commenter` set, keeping adds Y_1 and Z_1, shows them in window 1 (bit 1 of
        // Fenetres) and adds a comment with the line "K=2".
        f->BoutonConserver()->click();
        QVERIFY(b.Variable("Y_1") && b.Variable("Z_1"));
        QVERIFY(b.Variable("Y_1")->Fenetres & 1u);
        const QList<CommentaireFenetre>& commentaires =
            b.travail.TableDesFenetres().Donnees(1)->commentaires;
        QVERIFY(!commentaires.isEmpty());
        QCOMPARE(commentaires.last().lignes, QStringList{QStringLiteral("K=2")});

        // Moving K to 3 changes Z but not the kept copies, which stay at K = 2.
        f->Curseur()->setValue(100);
        for (int i : {3, 40}) {
            QCOMPARE(b.Point("Y_1", i), 2 * b.Point("T", i));
            QCOMPARE(b.Point("Z_1", i), 2 * b.Point("T", i) + 1);
            QCOMPARE(b.Point("Z", i), 3 * b.Point("T", i) + 1);
        }
    }

    void incoherentValuesAskAgainAndANinthActionIsRefused() {
        Bureau b;
        QStringList lignes;
        // A1 to A9 are nine constants with no table, all of them candidates for an action.
        for (int i = 1; i <= 9; ++i)
            lignes << QStringLiteral("A%1=%1").arg(i);
        b.Calculer(lignes, {});
        BoitesAuto boites;
        {
            DialoguesAuto d;
            // 5 and 1 are exchanged; 7 lies outside them: the dialog opens again.
            d.saisies = {{"A1", "7", "5", "1"}, {"A1", "3", "5", "1"}};
            b.OuvrirMenu();
            b.fenetre->Executer(C::DefinirAction);
            QCOMPARE(d.ouvertures, 2);
            QCOMPARE(boites.textes, QStringList{QStringLiteral("Valeurs incohérentes")});
        }
        const ReglagesAction* r = b.Fiche("A1")->Reglages();
        QCOMPARE(r->minimum, 1.0);
        QCOMPARE(r->maximum, 5.0);
        QCOMPARE(r->valeur, 3.0);
        // Defining A1 again changes its action and makes no other.
        b.Definir({"A1", "2", "1", "4"});
        QCOMPARE(b.travail.actions.Nombre(), 1);
        QCOMPARE(b.Fiche("A1")->Reglages()->maximum, 4.0);
        // A1 plus A2 to A8 make eight actions. A ninth is refused with a message and leaves no
        // action for A9.
        for (int i = 2; i <= 8; ++i)
            QVERIFY(b.Definir({QStringLiteral("A%1").arg(i), "1", "0", "2"}));
        boites.textes.clear();
        QVERIFY(!b.Definir({"A9", "1", "0", "2"}));
        QCOMPARE(boites.textes,
                 QStringList{QStringLiteral("Trop de fiches ouvertes : création impossible")});
        QCOMPARE(b.travail.actions.CaseDe(QStringLiteral("A9")), 0);
    }

    void actionsComeBackAfterSaveNewWorkAndReopen() {
        Bureau b;
        b.Calculer({QStringLiteral("K=2"), QStringLiteral("M=5"), QStringLiteral("Y=K*T+M")},
                   {"Y"});
        TFicheActionCalcul* k = b.Definir({"K", "2", "1", "3"});
        TFicheActionCalcul* m = b.Definir({"M", "5", "0", "10"});
        QVERIFY(k && m);
        // 75 on [1, 3] gives 1 + 0.75 × 2 = 2.5.
        k->Curseur()->setValue(75); // K = 2.5
        m->close();
        // Closing a form clears the `visible` flag of its stored action. That flag decides which
        // forms come back later.
        QVERIFY(!b.travail.actions.Calcul(m->Numero())->visible);

        // Hidden while the spreadsheet is active, back (only those shown) when it is left.
        emit b.fenetre->Tableur().activationChangee(true);
        QVERIFY(!k->isVisible());
        emit b.fenetre->Tableur().activationChangee(false);
        QVERIFY(k->isVisible() && !m->isVisible());

        const QString nom = b.dossier.filePath("actions.PL2");
        QCOMPARE(FichierTravail::EcrireTravail(b.travail, nom, b.travail.conserves), 0);
        // The QPointer turns null when "Nouveau" deletes the form.
        QPointer<TFicheActionCalcul> ancienne = k;
        b.fenetre->NouveauTravail(false);
        QVERIFY(!ancienne);
        QVERIFY(!b.Entree("K") && !b.Entree("M"));

        // Reading the file recreates both forms and menu entries. Only K, which was visible when
        // saved, is shown again, with its value 2.5 and the matching slider position.
        QCOMPARE(FichierTravail::LireTravail(b.travail, nom, FichierTravail::Toutes,
                                             b.travail.conserves),
                 0);
        b.Traiter();
        k = b.Fiche("K");
        m = b.Fiche("M");
        QVERIFY(k && m);
        QVERIFY(k->isVisible());
        QVERIFY(!m->isVisible());
        QVERIFY(b.Entree("K") && b.Entree("M"));
        QCOMPARE(k->ChampValeur()->text(), QStringLiteral("2.5"));
        QCOMPARE(k->EtiquetteMaximum()->text(), QStringLiteral("3"));
        QCOMPARE(k->Curseur()->value(), 75);
        // The menu entry shows the hidden one again; sweeping still runs the sheet read.
        b.Entree("M")->trigger();
        QVERIFY(m->isVisible());
        m->Curseur()->setValue(0);
        // With M at 0 the line becomes M=0, so Y = 2.5·T at point 11.
        QCOMPARE(b.Point("Y", 11), 2.5 * b.Point("T", 11));
    }

    void timeBaseActionVariesTBaseAndTheTimeBase() {
        Bureau b;
        // A period of 1000 µs is a TBase of 0.001 s, proposed as the value with bounds 0.0002 and
        // 0.005.
        regles::AppliquerPeriode(b.travail, 1000.0);
        b.Calculer({QStringLiteral("Y=2*T")}, {"Y"});
        DialoguesAuto d;
        // The empty entry keeps the locked TBase choice and its proposed fields.
        d.saisies = {Saisie{}};
        d.regarder = [](DialogueCreationAction& dialogue) {
            QVERIFY(!dialogue.Variables()->isEnabled());
            QCOMPARE(dialogue.Variables()->currentText(), QStringLiteral("TBase"));
            QCOMPARE(dialogue.Unites()->currentText().trimmed(), QStringLiteral("s"));
            QVERIFY(!dialogue.Unites()->isEnabled());
            QVERIFY(dialogue.Commenter()->isHidden());
            QCOMPARE(dialogue.Valeur()->text(), QStringLiteral("0.001"));
            QCOMPARE(dialogue.Minimum()->text(), QStringLiteral("0.0002"));
            QCOMPARE(dialogue.Maximum()->text(), QStringLiteral("0.005"));
        };
        b.fenetre->Executer(C::ActionTBase);
        TFicheActionTBase* f = b.FicheTBase();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Action sur TBASE(s)"));
        QVERIFY(f->BoutonConserver()->isHidden());
        QVERIFY(!f->CaseAcquerir()->isHidden());
        QCOMPARE(f->Curseur()->tickInterval(), 100);
        QCOMPARE(f->Pas(), 5e-6);

        // 0.0002 + 360 × 0.000005 = 0.002 s.
        f->Curseur()->setValue(360);
        QCOMPARE(b.travail.Parametres().periode, 2000.0);
        QCOMPARE(b.travail.Variables().TBase(), 0.002);
        QCOMPARE(b.Point("T", 11), 10 * 0.002);
        QCOMPARE(b.Point("Y", 11), 2 * b.Point("T", 11));
        QCOMPARE(b.travail.Demandes(), 0);

        // "Action sur TBase" shows the action that exists, without a dialog.
        f->close();
        // With the action already present the dialog is not shown again, so the opening count
        // stays 1.
        b.fenetre->Executer(C::ActionTBase);
        QVERIFY(f->isVisible());
        QCOMPARE(d.ouvertures, 1);
    }

    // A key on the slider acquires again at the new time base, only with "Acquerir" checked.
    void timeBaseActionAcquiresAgainWhenAsked() {
        Bureau b(true);
        // Only input 0 is put in service, so a run acquires EA0 alone.
        for (int n = 0; n <= b.travail.Interface().DerniereEntree(); ++n)
            regles::FixerModeEntree(b.travail.Variables(), b.travail.Interface(), n,
                                    n == 0 ? TypeVoie::Automatique : TypeVoie::Inactif);
        regles::AppliquerPeriode(b.travail, 1000.0);
        b.Traiter();
        DialoguesAuto d;
        d.saisies = {Saisie{}};
        b.fenetre->Executer(C::ActionTBase);
        TFicheActionTBase* f = b.FicheTBase();
        QVERIFY(f);
        QVERIFY(f->CaseAcquerir()->isEnabled());

        // Without "Acquerir" the key only lengthens the period, and no run is started.
        QTest::keyClick(f->Curseur(), Qt::Key_PageUp);
        QVERIFY(b.travail.Parametres().periode > 1000.0);
        QVERIFY(!b.fenetre->Acquisitions().Derniere());

        f->CaseAcquerir()->setChecked(true);
        QVERIFY(b.travail.actions.tbase->acquerir);
        QTest::keyClick(f->Curseur(), Qt::Key_PageUp);
        QVERIFY(b.fenetre->Acquisitions().Derniere());
        const TypeId* ea0 = b.Variable("EA0");
        QVERIFY(ea0 && ea0->NbPoints > 0);
        // The points were taken at the period the slider gave.
        QCOMPARE(b.Point("T", 2), b.travail.Parametres().periode * 1e-6);
    }
};

QTEST_MAIN(ActionsTest)
#include "ActionsTest.moc"
