/*
 * Qt tests of the processing form (TFicheTraitement) as a user drives it from a desk window. Each
 * test builds a Bureau and computes variables with Calculer. It opens the form by triggering the
 * command's menu action, then fills the form's lists, fields and spin boxes and presses its
 * buttons. It then checks the variables left in the work, the message texts captured by BoitesAuto
 * and the help URLs captured by PagesAide. The form is found again after every opening, and its
 * closing is detected either by a QPointer going null or by Fiche returning nullptr. Curve-part
 * extraction uses a polling timer that acts in the curve window while the form's Ok runs its
 * nested loop.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/analysis/TFicheTraitement.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampScientifique.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/TFenCourbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <functional>

using namespace pelavorine;
using C = Commande;

namespace {

// The desk's time base gives 200 points at 200 µs: T runs from 0 to 39.8 ms.
struct Bureau : BureauDeTest {
    // Shows the desk at once, since Fiche and Ouvrir only find forms that are visible.
    Bureau() { MontrerBureau(); }

    // Returns the first visible form among the window's children, so a form that is hidden but not
    // yet deleted already counts as closed.
    TFicheTraitement* Fiche() {
        const auto fiches = fenetre->findChildren<TFicheTraitement*>();
        for (TFicheTraitement* f : fiches)
            if (f->isVisible()) return f;
        return nullptr;
    }
    // The form of a command, as its menu item opens it; nullptr when none shows.
    TFicheTraitement* Ouvrir(C commande) {
        // processEvents lets the triggered action open its form before the search; a command that
        // refuses to open leaves no visible form, and Fiche returns nullptr.
        fenetre->Action(commande)->trigger();
        QCoreApplication::processEvents();
        TFicheTraitement* f = Fiche();
        // A form that shows but never becomes active is treated as not opened.
        if (f && !QTest::qWaitForWindowActive(f)) return nullptr;
        return f;
    }
    // Slots run from 1 to DerniereCase inclusive and may be empty, so only the occupied ones are
    // counted.
    int NbVariables() {
        int n = 0;
        for (int slot = 1; slot <= travail.Variables().DerniereCase(); ++slot)
            if (travail.Variables().Variable(slot)) ++n;
        return n;
    }
};

// Typed, then left with Tab (Enter would also press the default button).
void Taper(QLineEdit* champ, const QString& texte) {
    // The field must hold the focus for the Tab to leave it; the last check confirms that the
    // focus really moved on.
    champ->setFocus();
    QVERIFY(champ->hasFocus());
    champ->setText(texte);
    QTest::keyClick(champ, Qt::Key_Tab);
    QVERIFY(!champ->hasFocus());
}

// A missing text fails the test with that text as the message.
void Choisir(QComboBox* liste, const QString& texte) {
    const int k = liste->findText(texte);
    QVERIFY2(k >= 0, qPrintable(texte));
    liste->setCurrentIndex(k);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted here to make the form react as it would to a real pick.
    emit liste->activated(k);
}

// The page of the form that shows, empty when none.
QString PageVisible(const TFicheTraitement& f) {
    // Joins the object names of every visible page, so two pages showing at once give a string
    // that matches no single expected name.
    QString page;
    for (QWidget* p :
         {f.PageReechantillonnage(), f.PageIntegDeriv(), f.PageRampe(), f.PageAutres()})
        if (p->isVisible()) page += p->objectName();
    return page;
}

// Absolute tolerance: true when a and b differ by no more than tolerance.
bool Proche(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// The number of "Valeur = …".
double ValeurAire(const QString& texte) {
    // Anything not starting with the prefix gives NaN, and any comparison with NaN is false, so
    // Proche then fails.
    if (!texte.startsWith(QStringLiteral("Valeur = "))) return std::nan("");
    bool ok = false;
    // Skips the 9 characters of "Valeur = " and parses with the C locale, so a decimal point is
    // expected whatever the system locale.
    const double v = QLocale::c().toDouble(texte.mid(9).trimmed(), &ok);
    return ok ? v : std::nan("");
}

// Runs `pendant` in the window once the curve-part selection works there (the form's Ok waits
// for it in a nested loop); the selection is cancelled if it never ends.
void PendantSelection(Bureau& b, std::function<void(TFenCourbe&)> pendant, bool& cacheePendant) {
    // Parented to the window, so the timer is destroyed with the desk even if the selection never
    // starts; it polls every 10 ms.
    auto* attente = new QTimer(b.fenetre.get());
    attente->setInterval(10);
    QObject::connect(attente, &QTimer::timeout, [&b, attente, pendant, &cacheePendant] {
        OutilSelection& outil = b.fenetre->Selection();
        // Keeps waiting until the selection tool is active and has a curve window to work in.
        if (!outil.Active() || !outil.FenetreSelection()) return;
        attente->stop();
        // Stopped and deleted before acting, so `pendant` runs only once.
        attente->deleteLater();
        // Records whether the form was hidden while the selection was working.
        cacheePendant = !b.Fiche();
        pendant(*outil.FenetreSelection());
        // Abandoning a selection that `pendant` left running lets the form's nested loop return.
        if (outil.Active()) outil.Abandonner();
    });
    attente->start();
}

void Cliquer(TFenCourbe& f, double abscisse) {
    // Converts the world abscissa to a pixel column with the window's projection, at the vertical
    // middle of the plot area.
    const QPoint p(f.Monde().WPX(abscisse), f.ZoneTrace().center().y());
    QTest::mousePress(&f, Qt::LeftButton, {}, p);
    QTest::mouseRelease(&f, Qt::LeftButton, {}, p);
}

} // namespace

class FicheTraitementTest : public QObject {
    Q_OBJECT
private slots:
    void nothingToProcess();
    void captionPageAndHelpOfEachOperation();
    void integrationModeShowsTheBoundsOrTheDestination();
    void derivationCreatesItsDestinationAndDrawsIt();
    void destinationsRefusedOrReplaced();
    void areaShownInAnInformationBox();
    void resampling();
    void partOfACurveBetweenTheMarkers();
    void linearRamp();
};

// With no curve besides time, each of these commands only shows a message box and opens no form.
void FicheTraitementTest::nothingToProcess() {
    BoitesAuto boites;
    Bureau b;
    // Only the time variable: nothing to derive, smooth or resample.
    for (C c : {C::Derivation, C::Lissage, C::Reechantillonner, C::PartieCourbe}) {
        boites.textes.clear();
        QVERIFY(!b.Ouvrir(c));
        QCOMPARE(boites.textes, QStringList{QStringLiteral("PAS DE COURBE A TRAITER")});
        // No form is left behind, visible or hidden.
        QVERIFY(b.fenetre->findChildren<TFicheTraitement*>().isEmpty());
    }
}

void FicheTraitementTest::captionPageAndHelpOfEachOperation() {
    BoitesAuto boites;
    PagesAide pages;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    struct Cas {
        C commande;
        QString legende;
        QString page;
        bool destination;
        QString parRapport; // the label, empty when hidden
        bool lissage;
        bool echelle;
        QString aide;
    };
    // One row per command: caption, visible page name (empty when none), visibility of the
    // destination list, the "by respect to" label, the smoothing and scale boxes, and the help
    // page path.
    const Cas cas[] = {
        {C::Lissage,
         QStringLiteral("Lissage de courbe"),
         QStringLiteral("Autres"),
         true,
         {},
         false,
         false,
         QStringLiteral("\\Traitements\\LisserVariable.htm")},
        {C::CopierVariable,
         QStringLiteral("Copie de courbe"),
         {},
         true,
         {},
         false,
         false,
         QStringLiteral("\\Traitements\\CopierVariable.htm")},
        {C::Derivation, QStringLiteral("Dérivation de courbe"), QStringLiteral("IntegDeriv"), true,
         QStringLiteral("Dériver par rapport à"), true, true,
         QStringLiteral("\\Traitements\\Derivation.htm")},
        {C::Integration, QStringLiteral("Intégration de courbe"), QStringLiteral("IntegDeriv"),
         true, QStringLiteral("Intégrer par rapport à"), false, true,
         QStringLiteral("\\Traitements\\Integration.htm")},
        {C::Reechantillonner,
         QStringLiteral("Rééchantillonnage d'une variable"),
         QStringLiteral("Reechantillonage"),
         true,
         {},
         false,
         false,
         QStringLiteral("\\Traitements\\Reechantillonner.htm")},
        {C::PartieCourbe,
         QStringLiteral("Partie de courbe"),
         {},
         true,
         {},
         false,
         false,
         QStringLiteral("\\Traitements\\ExtrairePartieCourbe.htm")},
    };
    int hauteurSansPage = 0;
    int hauteurIntegDeriv = 0;
    // The height of the copy form, which shows no page, is kept to compare with the derivation
    // form, which shows the IntegDeriv page.
    for (const Cas& c : cas) {
        TFicheTraitement* f = b.Ouvrir(c.commande);
        QVERIFY2(f, qPrintable(c.legende));
        QCOMPARE(f->windowTitle(), c.legende);
        QVERIFY(f->isModal());
        QCOMPARE(PageVisible(*f), c.page);
        QCOMPARE(f->EtiquetteSource()->text(), QStringLiteral("Variable source"));
        // Entries of the source list start with a space; the only curve, U, is preselected.
        QCOMPARE(f->ListeSource()->currentText(), QStringLiteral(" U"));
        QCOMPARE(f->ListeDestination()->isVisible(), c.destination);
        QCOMPARE(f->EtiquetteDestination()->text(), QStringLiteral("Variable destination"));
        QVERIFY(f->ListeDestination()->isEditable());
        QCOMPARE(f->ListeParRapport()->isVisible(), !c.parRapport.isEmpty());
        if (!c.parRapport.isEmpty()) {
            QCOMPARE(f->EtiquetteParRapport()->text(), c.parRapport);
            QCOMPARE(f->ListeParRapport()->currentText(), QStringLiteral(" T"));
            QVERIFY(!f->GroupeBornes()->isVisible());
        }
        QCOMPARE(f->CaseLissage()->isVisible(), c.lissage);
        QCOMPARE(f->CaseEchelle()->isVisible(), c.echelle);
        // The mode group shows for integration only.
        QCOMPARE(f->GroupeMode()->isVisible(), c.commande == C::Integration);
        if (c.commande == C::Lissage) {
            // Smoothing takes an order of 2 at least.
            QCOMPARE(f->SpinOrdre()->minimum(), 2);
            QCOMPARE(f->SpinOrdre()->value(), 10);
        }
        if (c.commande == C::CopierVariable) hauteurSansPage = f->height();
        if (c.commande == C::Derivation) hauteurIntegDeriv = f->height();

        pages.urls.clear();
        // F1 on the source list and the help button each open the page once, hence two equal URLs.
        QTest::keyClick(f->ListeSource(), Qt::Key_F1);
        f->Bouton("BoutonAide")->click();
        const QUrl attendue = QUrl::fromLocalFile(Aide::Chemin(c.aide));
        QCOMPARE(pages.urls, (QList<QUrl>{attendue, attendue}));

        // Cancelled: nothing is made.
        QPointer<TFicheTraitement> garde(f);
        const int avant = b.NbVariables();
        f->Bouton("BoutonAnnuler")->click();
        QTRY_VERIFY(!garde);
        QCOMPARE(b.NbVariables(), avant);
    }
    // The form shrinks by the panels it hides.
    QVERIFY(hauteurSansPage < hauteurIntegDeriv);
    QVERIFY(boites.textes.isEmpty());
}

void FicheTraitementTest::integrationModeShowsTheBoundsOrTheDestination() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    // Set before opening, so the form starts in primitive mode.
    b.travail.traitement.courbePrimitive = true;
    TFicheTraitement* f = b.Ouvrir(C::Integration);
    QVERIFY(f);
    QVERIFY(f->RadioPrimitive()->isChecked());
    QVERIFY(f->ListeDestination()->isVisible());
    QVERIFY(f->CaseEchelle()->isVisible());
    QVERIFY(!f->GroupeBornes()->isVisible());
    const int hauteur = f->height();

    // Area mode hides the destination and the scale box and shows the bounds, which changes the
    // form's height.
    f->RadioAire()->click();
    QVERIFY(!f->ListeDestination()->isVisible());
    QVERIFY(!f->CaseEchelle()->isVisible());
    QVERIFY(f->GroupeBornes()->isVisible());
    QVERIFY(f->height() != hauteur);
    // The bounds are the extremes of the abscissa, in its unit.
    QCOMPARE(f->EditBorneMin()->Valeur(), 0.0);
    // 200 points at 200 µs end at 199 × 0.0002 = 0.0398 s; a tolerance is used since the decimal
    // product is not exact.
    QVERIFY(Proche(f->EditBorneMax()->Valeur(), 0.0398, 1e-12));
    QCOMPARE(f->EditBorneMax()->Unite(), QStringLiteral("s"));
    QCOMPARE(f->EditBorneMax()->text(), QStringLiteral("39.8 ms"));

    // Another abscissa: the bounds follow it. The mode chosen stays for the next time.
    f->Bouton("BoutonAnnuler")->click();
    QTRY_VERIFY(!b.Fiche());
    // W = 5 + 100·T runs from 5 to 5 + 100 × 0.0398 = 8.98, which the bounds must follow once W is
    // the abscissa.
    b.Calculer({QStringLiteral("U=2+3*T"), QStringLiteral("W=5+T*100")}, {"U"});
    f = b.Ouvrir(C::Integration);
    QVERIFY(f);
    QVERIFY(f->RadioAire()->isChecked());
    Choisir(f->ListeParRapport(), QStringLiteral(" W"));
    QCOMPARE(f->EditBorneMin()->Valeur(), 5.0);
    QVERIFY(Proche(f->EditBorneMax()->Valeur(), 8.98, 1e-12));
    // Back in primitive mode, the destination returns and the bounds hide again.
    f->RadioPrimitive()->click();
    QVERIFY(f->ListeDestination()->isVisible());
    QVERIFY(!f->GroupeBornes()->isVisible());
    QVERIFY(boites.textes.isEmpty());
}

void FicheTraitementTest::derivationCreatesItsDestinationAndDrawsIt() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheTraitement* f = b.Ouvrir(C::Derivation);
    QVERIFY(f);
    // A new name typed in the destination list.
    f->ListeDestination()->setCurrentText(QStringLiteral("DU"));
    QPointer<TFicheTraitement> garde(f);
    QTest::mouseClick(f->Bouton("BoutonOk"), Qt::LeftButton);
    QTRY_VERIFY(!garde);
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    const TypeId* d = b.Variable("DU");
    QVERIFY(d);
    QCOMPARE(d->NbPoints, 200);
    // The derivative of 2 + 3·T is 3; the first, second, last and next-to-last points check that
    // the ends are derived too.
    for (int i : {1, 2, 100, 199, 200})
        QVERIFY2(Proche(d->LirePoint(i), 3, 1e-6), qPrintable(QString::number(d->LirePoint(i))));
    // Drawn where the source is, over the source's range; the work is modified.
    QVERIFY(d->EstAffichee(1));
    QVERIFY(d->AdaptationEchelle);
    QVERIFY(b.travail.modifie);
    b.Traiter();

    // Opened again: the previous choices.
    f = b.Ouvrir(C::Derivation);
    QVERIFY(f);
    QCOMPARE(f->ListeSource()->currentText(), QStringLiteral(" U"));
    QCOMPARE(f->ListeDestination()->currentText(), QStringLiteral("DU"));
    QVERIFY(f->ListeDestination()->findText(QStringLiteral("DU")) >= 0);
}

void FicheTraitementTest::destinationsRefusedOrReplaced() {
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T"), QStringLiteral("V=0*T")}, {"U"});
    QStringList textes;
    bool reponse = true;
    // Records each box's text; boxes with a Yes button are answered Yes or No according to
    // `reponse`, others with Ok.
    BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre) {
        textes << boite.text();
        QAbstractButton* oui = boite.button(QMessageBox::Yes);
        return oui ? (reponse ? oui : boite.button(QMessageBox::No))
                   : boite.button(QMessageBox::Ok);
    });
    TFicheTraitement* f = b.Ouvrir(C::Derivation);
    QVERIFY(f);
    f->ListeDestination()->setCurrentText(QStringLiteral("DU"));
    // This first derivation creates DU as a processed variable for the replacement cases below.
    f->Bouton("BoutonOk")->click();
    QTRY_VERIFY(!b.Fiche());
    QVERIFY(textes.isEmpty());

    struct Cas {
        QString destination;
        bool reponse;
        QStringList messages;
        bool ferme;
    };
    const QString question = QStringLiteral("Variable déjà présente. A remplacer");
    // Each row: destination typed, answer to the question, messages expected, and whether the form
    // closes.
    const Cas cas[] = {
        // What the sheet computes is not a destination.
        {QStringLiteral("V"),
         true,
         {QStringLiteral("Impossible d'utiliser cette variable comme destination")},
         false},
        // Nor is the source itself.
        {QStringLiteral("U"),
         true,
         {QStringLiteral("Impossible d'utiliser cette variable comme destination")},
         false},
        {QStringLiteral("3X"),
         true,
         {QStringLiteral("Impossible de créer la variable destination")},
         false},
        // A processed variable, if the user agrees.
        {QStringLiteral("DU"), false, {question}, false},
        {QStringLiteral("DU"), true, {question}, true},
    };
    for (const Cas& c : cas) {
        f = b.Ouvrir(C::Derivation);
        QVERIFY(f);
        // A mark on DU tells whether the derivation ran.
        b.Variable("DU")->EcrirePoint(1, 100);
        textes.clear();
        reponse = c.reponse;
        f->ListeDestination()->setCurrentText(c.destination);
        f->Bouton("BoutonOk")->click();
        // Lets the boxes show and the form close before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(textes, c.messages);
        QCOMPARE(!b.Fiche(), c.ferme);
        // Nothing changed unless the operation ran.
        QCOMPARE(b.Variable("V")->LirePoint(1), 0.0);
        QCOMPARE(b.Variable("U")->LirePoint(1), 2.0);
        QCOMPARE(b.Variable("DU")->LirePoint(1) == 100, !c.ferme);
        // A form left open is cancelled, so each case starts from a fresh opening.
        if (!c.ferme) f->Bouton("BoutonAnnuler")->click();
        QTRY_VERIFY(!b.Fiche());
    }
    // Removes the interception so it no longer answers boxes.
    BoitesMessages::FixerInterception(nullptr);
}

void FicheTraitementTest::areaShownInAnInformationBox() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    const int avant = b.NbVariables();
    // ∫ (2 + 3t) dt from 0 to 39.8 ms.
    const double aire = 2 * 0.0398 + 1.5 * 0.0398 * 0.0398;
    // The second pass swaps the bounds, from 39.8 ms down to 0, which negates the area.
    for (bool decroissantes : {false, true}) {
        TFicheTraitement* f = b.Ouvrir(C::Integration);
        QVERIFY(f);
        f->RadioAire()->click();
        if (decroissantes) {
            Taper(f->EditBorneMin(), QStringLiteral("39.8ms"));
            Taper(f->EditBorneMax(), QStringLiteral("0"));
        }
        boites.textes.clear();
        f->Bouton("BoutonOk")->click();
        QTRY_VERIFY(!b.Fiche());
        QCOMPARE(boites.textes.size(), 1);
        QVERIFY2(Proche(ValeurAire(boites.textes[0]), decroissantes ? -aire : aire, 1e-6),
                 qPrintable(boites.textes[0]));
        // The area is only shown: no variable is created.
        QCOMPARE(b.NbVariables(), avant);
    }
}

void FicheTraitementTest::resampling() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheTraitement* f = b.Ouvrir(C::Reechantillonner);
    QVERIFY(f);
    // The source's count and its first and last abscissas, with the program's digits.
    QCOMPARE(f->SpinPoints()->value(), 200);
    QCOMPARE(f->SpinPoints()->minimum(), 2);
    QCOMPARE(f->SpinPoints()->maximum(), 10000);
    QCOMPARE(f->EditInferieure()->Valeur(), 0.0);
    QCOMPARE(f->EditSuperieure()->text(), QStringLiteral("39.8 ms"));
    QVERIFY(f->findChild<QLabel*>(QStringLiteral("LabelNote"))->isVisible());

    // "Limites d'abscisse fenêtre": the X scale of the window.
    EchelleAxe& x = b.travail.TableDesFenetres().Donnees(1)->echelleX;
    x.minimum = -0.01;
    x.maximum = 0.05;
    f->Bouton("BoutonLimitesFenetre")->click();
    QCOMPARE(f->EditInferieure()->Valeur(), -0.01);
    QCOMPARE(f->EditSuperieure()->Valeur(), 0.05);

    // Equal limits: the form stays.
    f->ListeDestination()->setCurrentText(QStringLiteral("R"));
    Taper(f->EditInferieure(), QStringLiteral("10ms"));
    Taper(f->EditSuperieure(), QStringLiteral("10ms"));
    boites.textes.clear();
    // Equal limits raise "Limites égales" and keep the form open without creating R.
    f->Bouton("BoutonOk")->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Limites égales")});
    QVERIFY(f->isVisible());
    QVERIFY(!b.Variable("R"));

    // 11 points from 0 to 10 ms (limits in decreasing order are swapped).
    Taper(f->EditInferieure(), QStringLiteral("10ms"));
    Taper(f->EditSuperieure(), QStringLiteral("0"));
    f->SpinPoints()->setValue(11);
    boites.textes.clear();
    f->Bouton("BoutonOk")->click();
    QTRY_VERIFY(!b.Fiche());
    QVERIFY(boites.textes.isEmpty());
    const TypeId* r = b.Variable("R");
    QVERIFY(r);
    QCOMPARE(r->NbPoints, 11);
    double origine = 0, pas = 0;
    QVERIFY(r->AbscisseLineaireDefinie(origine, pas));
    QCOMPARE(origine, 0.0);
    QVERIFY(Proche(pas, 0.001, 1e-15));
    QCOMPARE(r->NomAbscisse, QStringLiteral("T"));
    for (int k = 1; k <= 11; ++k)
        QVERIFY(Proche(r->LirePoint(k), 2 + 3 * 0.001 * (k - 1), 1e-9));
    QVERIFY(r->EstAffichee(1));
    b.Traiter();
}

void FicheTraitementTest::partOfACurveBetweenTheMarkers() {
    BoitesAuto boites;
    Bureau b;
    b.Calculer({QStringLiteral("U=2+3*T")}, {"U"});
    TFicheTraitement* f = b.Ouvrir(C::PartieCourbe);
    QVERIFY(f);
    f->ListeDestination()->setCurrentText(QStringLiteral("Part"));

    // Cancelled selection: nothing is made and the form comes back.
    bool cachee = false;
    // Escape in the curve window cancels the selection: the form hides during it and shows again
    // with nothing created.
    PendantSelection(
        b, [](TFenCourbe& fenetre) { QTest::keyClick(&fenetre, Qt::Key_Escape); }, cachee);
    f->Bouton("BoutonOk")->click();
    QVERIFY(cachee);
    QVERIFY(f->isVisible());
    QVERIFY(!b.Variable("Part"));

    // Markers at 10 ms and 20 ms, validated with Enter.
    cachee = false;
    // Two clicks place the markers at 10 ms and 20 ms, and Return validates the selection.
    PendantSelection(
        b,
        [](TFenCourbe& fenetre) {
            Cliquer(fenetre, 0.010);
            Cliquer(fenetre, 0.020);
            QTest::keyClick(&fenetre, Qt::Key_Return);
        },
        cachee);
    f->Bouton("BoutonOk")->click();
    QVERIFY(cachee);
    QTRY_VERIFY(!b.Fiche());
    QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join(u'|')));
    const TypeId* p = b.Variable("Part");
    QVERIFY(p);
    // About 50 points of 200 µs, the values of U between the markers.
    QVERIFY2(p->NbPoints >= 48 && p->NbPoints <= 53, qPrintable(QString::number(p->NbPoints)));
    // A marker may land up to 0.5 ms off, which moves U by 3 × 0.0005.
    QVERIFY(Proche(p->LirePoint(1), 2 + 3 * 0.010, 3 * 0.0005));
    QVERIFY(Proche(p->LirePoint(p->NbPoints), 2 + 3 * 0.020, 3 * 0.0005));
    for (int k = 1; k <= p->NbPoints; ++k)
        QVERIFY(Proche(p->LirePoint(k), 2 + 3 * p->AbscissePropre(k), 1e-9));
    // The part gets its own abscissa, named after the destination with "_X".
    QCOMPARE(p->NomAbscisse, QStringLiteral("Part_X"));
    QVERIFY(p->EstAffichee(1));
    // The window's selection is the whole curve again.
    QVERIFY(!b.travail.TableDesFenetres().Selection(1).active);
    b.Traiter();
}

void FicheTraitementTest::linearRamp() {
    BoitesAuto boites;
    Bureau b;
    // A 1000-point base with no curve: a ramp needs no source variable.
    b.travail.Variables().ChangerNbPoints(1000, true);
    TFicheTraitement* f = b.Ouvrir(C::RampeLineaire);
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral(" Créer une rampe linéaire"));
    QCOMPARE(PageVisible(*f), QStringLiteral("PageRampe"));
    QCOMPARE(f->EtiquetteSource()->text(), QStringLiteral("Variable à créer"));
    QCOMPARE(f->EtiquetteDestination()->text(), QStringLiteral("Unité"));
    QVERIFY(f->ListeSource()->isEditable());
    QCOMPARE(f->ListeDestination()->currentText(), QStringLiteral(" V"));
    QVERIFY(f->CaseFenetre(1)->isChecked());
    QVERIFY(!f->CaseFenetre(2)->isChecked());
    QCOMPARE(f->EditInitiale()->Unite(), QStringLiteral("V"));

    // The three values are linked through the 1000 points.
    Taper(f->EditInitiale(), QStringLiteral("0"));
    Taper(f->EditFinale(), QStringLiteral("9.99"));
    QVERIFY(Proche(f->EditIncrement()->Valeur(), 0.01, 1e-15));
    // Changing the increment moves the final value: 0 + 0.02 × 999 = 19.98.
    Taper(f->EditIncrement(), QStringLiteral("0.02"));
    QVERIFY(Proche(f->EditFinale()->Valeur(), 19.98, 1e-12));
    // Changing the initial value keeps the final value and recomputes the increment: (19.98 − 1) /
    // 999 = 18.98 / 999.
    Taper(f->EditInitiale(), QStringLiteral("1"));
    QVERIFY(Proche(f->EditIncrement()->Valeur(), 18.98 / 999, 1e-15));
    // The unit chosen shows in the values.
    f->ListeDestination()->setCurrentText(QStringLiteral(" A"));
    QCOMPARE(f->EditFinale()->Unite(), QStringLiteral("A"));

    // Without a name: the form stays.
    f->Bouton("BoutonOk")->click();
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Nom incorrect ou création impossible")});
    QVERIFY(f->isVisible());

    boites.textes.clear();
    f->ListeSource()->setCurrentText(QStringLiteral("Rampe"));
    // Window 1 is already ticked, so the ramp should show in windows 1 and 3 but not 2.
    f->CaseFenetre(3)->click();
    f->Bouton("BoutonOk")->click();
    QTRY_VERIFY(!b.Fiche());
    QVERIFY(boites.textes.isEmpty());
    const TypeId* r = b.Variable("Rampe");
    QVERIFY(r);
    QCOMPARE(r->NbPoints, 1000);
    QCOMPARE(r->Unite, QStringLiteral("A"));
    QVERIFY(Proche(r->LirePoint(1), 1, 1e-12));
    QVERIFY(Proche(r->LirePoint(1000), 19.98, 1e-9));
    QVERIFY(r->EstAffichee(1));
    QVERIFY(!r->EstAffichee(2));
    QVERIFY(r->EstAffichee(3));
    b.Traiter();

    // Opened again: the previous values, name and unit.
    f = b.Ouvrir(C::RampeLineaire);
    QVERIFY(f);
    QCOMPARE(f->ListeSource()->currentText(), QStringLiteral("Rampe"));
    QCOMPARE(f->ListeDestination()->currentText(), QStringLiteral(" A"));
    QCOMPARE(f->EditInitiale()->Valeur(), 1.0);
    QVERIFY(f->CaseFenetre(3)->isChecked());
}

QTEST_MAIN(FicheTraitementTest)
#include "FicheTraitementTest.moc"
