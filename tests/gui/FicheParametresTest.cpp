/*
 * Drives the acquisition-parameters form the way a user would, through its named child controls.
 * Each test then checks what reaches the work's variables and ParametresAcquisition, and what a
 * second form shows when it is opened on the same work. Poste builds a Travail either over the
 * simulated interface found in the folder of PELAVORINE_SIMULATION_SO or with no system. Helpers
 * look controls up by object name and stop the run when one is missing. Most tests follow one
 * order: edit, end with Ok, Annuler, Escape or Essayer, then read the work back or reopen the
 * form.
 */
#include "BoitesAuto.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "gui/acquisition/TFicheParametres.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampEntier.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/HoteBureau.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <memory>

using namespace pelavorine;
using Page = ModeleParametres::Page;

namespace {

// The folder the simulated interface is built in.
QString DossierSimulation() {
    // Only the directory part is kept; Poste passes it to Lister as the single folder to search.
    return QFileInfo(QStringLiteral(PELAVORINE_SIMULATION_SO)).path();
}

// A work over the simulated interface, or without a system.
struct Poste {
    HoteBureau hote;
    // Must stay declared after hote: members initialise in declaration order, so hote is built
    // before Travail takes it.
    Travail travail{hote};
    // True only when the simulated interface loaded; stays false for the no-system Poste, which
    // formFollowsTheSystem compares against.
    bool charge = false;

    explicit Poste(bool systeme) {
        if (systeme) {
            // Set before Charger so the loaded simulation can see it; qputenv leaves it set for
            // the rest of the process.
            qputenv("PELAVORINE_SIMULATION_FAST", "1");
            CoucheInterface& c = travail.Interface();
            c.Lister({DossierSimulation()});
            c.Selectionner(QStringLiteral("SIMULATION"));
            // The steps after this run even if loading failed; each test checks charge itself
            // before relying on the system.
            charge = c.Charger();
            // Gives the work the channels described by the loaded interface; the no-system Poste
            // skips this step.
            travail.FixerVoies(c.Description());
        }
        // Runs in both cases, so every test starts from a freshly prepared work.
        travail.PreparerNouveauTravail();
    }
    // Dereferences with no check, so callers ask only for input and output numbers the simulation
    // provides.
    TypeVoie& Entree(int n) { return *regles::Entree(travail.Variables(), n); }
    TypeSortie& Sortie(int n) { return *regles::Sortie(travail.Variables(), n); }
};

// The form's control of that name (every control of the form has one).
template <class T> T* Controle(const QWidget& f, const char* nom) {
    // findChild searches all descendants by objectName, including widgets on pages not shown, so
    // each name must be unique in the form.
    T* c = f.findChild<T*>(QString::fromLatin1(nom));
    // qFatal aborts the whole test binary instead of recording a failure, because every caller
    // would otherwise dereference a null pointer.
    if (!c) qFatal("pas de contrôle %s", nom);
    return c;
}
QPushButton* Bouton(const QWidget& f, const char* nom) {
    return Controle<QPushButton>(f, nom);
}
QComboBox* Liste(const QWidget& f, const char* nom) {
    return Controle<QComboBox>(f, nom);
}
ChampReel* Reel(const QWidget& f, const char* nom) {
    return Controle<ChampReel>(f, nom);
}
QTabWidget* Onglets(const QWidget& f) {
    return Controle<QTabWidget>(f, "onglets");
}

// Tab labels in tab order; tests compare the whole list, which checks both that each page is
// present and where it sits.
QStringList TextesOnglets(const TFicheParametres& f) {
    QStringList t;
    for (int i = 0; i < Onglets(f)->count(); ++i)
        t << Onglets(f)->tabText(i);
    return t;
}

void Choisir(QComboBox* liste, const QVariant& donnee) {
    // Matches item data, not the label; tests use it for the trigger source number and for the
    // QPoint data of a variable signal.
    const int i = liste->findData(donnee);
    // On a miss, QVERIFY2 records the failure and returns from this helper only, leaving the
    // current item unchanged while the caller carries on.
    QVERIFY2(i >= 0, qPrintable(donnee.toString()));
    liste->setCurrentIndex(i);
}

void Choisir(QComboBox* liste, const QString& texte) {
    // Matches the visible label exactly, e.g. "Moyenne" or "CRENEAU".
    const int i = liste->findText(texte);
    QVERIFY2(i >= 0, qPrintable(texte));
    liste->setCurrentIndex(i);
}

// The item button of a page's row ("rangeeEntrees", 3).
QPushButton* BoutonElement(const QWidget& f, const char* rangee, int numero) {
    // The button's object name is the row name with the number appended: rangeeEntrees and 3 give
    // rangeeEntrees3.
    return Bouton(f, qPrintable(QString::fromLatin1(rangee) + QString::number(numero)));
}

// Clicks the item button of a page, as the user does.
void Cliquer(const QWidget& f, const char* rangee, int numero) {
    // click() emits the same signals as a mouse press, so the form changes item through its own
    // handlers, including a check that refuses to leave the item.
    BoutonElement(f, rangee, numero)->click();
}

// Types a text in an edit and leaves it (Enter reads it).
void Saisir(QLineEdit* champ, const QString& texte) {
    champ->setText(texte);
    // Return goes to the edit itself, so the edit commits before the test reads linked fields such
    // as the total.
    QTest::keyClick(champ, Qt::Key_Return);
}

// Help pages opened through the desktop's handler, noted instead of shown.
class PagesOuvertes : public QObject {
    Q_OBJECT
public:
    // Local paths of every file URL opened, in order, until the test clears the list.
    QStringList chemins;
    // Once built, any QDesktopServices::openUrl on a file URL calls Noter on this object instead
    // of starting a viewer.
    PagesOuvertes() { QDesktopServices::setUrlHandler("file", this, "Noter"); }
    // Removes the handler so that file URLs open normally again afterwards.
    ~PagesOuvertes() override { QDesktopServices::unsetUrlHandler("file"); }
public slots:
    void Noter(const QUrl& url) { chemins << url.toLocalFile(); }
};

} // namespace

class FicheParametresTest : public QObject {
    Q_OBJECT
private slots:
    void parametersGoThroughTheFormAndComeBack() {
        // Needs the simulated system: without one, the read mode list offers only Clavier and
        // there is no Sorties page.
        Poste p(true);
        QVERIFY(p.charge);
        // Catches the message boxes raised while it lives; its list is checked empty once the form
        // is gone.
        BoitesAuto boites;
        {
            TFicheParametres f(p.travail, p.travail.Interface());
            QCOMPARE(f.windowTitle(), QStringLiteral(" Réglage des paramètres"));
            QCOMPARE(f.PageCourante(), Page::PageEntrees);
            // The form opens on input 0; this selects input 1.
            Cliquer(f, "rangeeEntrees", 1);
            QCOMPARE(f.ElementCourant(), 1);
            Controle<QLineEdit>(f, "entreeNom")->setText(QStringLiteral("Pression"));
            Controle<QRadioButton>(f, "modePasAPas")->setChecked(true);
            // Checked once step-by-step mode is chosen; with a system loaded, Moyenne is one of
            // the read modes it offers.
            QVERIFY(Liste(f, "lecture")->isVisibleTo(&f));
            Choisir(Liste(f, "lecture"), QStringLiteral("Moyenne"));
            // Pending changes enable Essayer; in the reopened form below it is disabled again.
            QVERIFY(Bouton(f, "essayer")->isEnabled());

            f.OuvrirPage(Page::PageAcquis);
            // PageAcquis is the second tab, index 1.
            QCOMPARE(Onglets(f)->currentIndex(), 1);
            // Leaving the page applied the input.
            QCOMPARE(p.Entree(1).Nom, QStringLiteral("Pression"));
            Saisir(Controle<ChampEntier>(f, "points"), QStringLiteral("500"));
            Liste(f, "unitePeriode")->setCurrentIndex(1); // ms
            Saisir(Reel(f, "periode"), QStringLiteral("2"));
            Liste(f, "uniteTotale")->setCurrentIndex(2); // s
            // 500 points × 2 ms = 1000 ms, displayed as 1 once the total's unit is seconds.
            QCOMPARE(Reel(f, "totale")->text(), QStringLiteral("1"));
            Controle<QCheckBox>(f, "permanent")->setChecked(true);
            QVERIFY(Controle<QCheckBox>(f, "inhiberCalculs")->isEnabled());
            Controle<QRadioButton>(f, "ajouter")->setChecked(true);
            // Ok applies every page, including the acquisition settings still pending, and accepts
            // the dialog.
            Bouton(f, "ok")->click();
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        // No message box came up, so no value was refused on the way.
        QVERIFY(boites.textes.isEmpty());
        const ParametresAcquisition& a = p.travail.Parametres();
        QCOMPARE(p.travail.Variables().NbPoint(), 500);
        // The 2 ms period is stored as 2000, i.e. in microseconds; the chosen unit is kept apart,
        // as 2 for list index 1.
        QCOMPARE(a.periode, 2000.0);
        QCOMPARE(int(a.unitePeriode), 2);
        QCOMPARE(int(a.permanent), 1);
        // The "ajouter" radio sets garderPrecedentes.
        QCOMPARE(int(a.garderPrecedentes), 1);
        QCOMPARE(int(p.Entree(1).Etat), int(TypeVoie::PasAPas));
        // 3 is the stored code of the Moyenne read mode.
        QCOMPARE(int(p.Entree(1).Lecture), 3);

        // A second form on the same work must show back exactly what the first one stored.
        TFicheParametres f(p.travail, p.travail.Interface());
        f.OuvrirPage(Page::PageEntrees, 1);
        QCOMPARE(Controle<QLineEdit>(f, "entreeNom")->text(), QStringLiteral("Pression"));
        QVERIFY(Controle<QRadioButton>(f, "modePasAPas")->isChecked());
        QCOMPARE(Liste(f, "lecture")->currentText(), QStringLiteral("Moyenne"));
        f.OuvrirPage(Page::PageAcquis);
        QCOMPARE(Controle<ChampEntier>(f, "points")->text(), QStringLiteral("500"));
        QCOMPARE(Liste(f, "unitePeriode")->currentIndex(), 1);
        QCOMPARE(Reel(f, "periode")->text(), QStringLiteral("2"));
        QVERIFY(Controle<QCheckBox>(f, "permanent")->isChecked());
        QVERIFY(Controle<QRadioButton>(f, "ajouter")->isChecked());
        // Nothing changed: closing with "Ok" requests nothing.
        QVERIFY(!Bouton(f, "essayer")->isEnabled());
    }

    void triggerGoesThroughTheForm() {
        struct Cas {
            int source;
            QString niveau;
            int bits;
            int condition;
            double niveauAttendu;
            ParametresAcquisition::Declenchement conditionAttendue;
            int brut; // the raw level, -1 when it depends on the calibre
        };
        using D = ParametresAcquisition::Declenchement;
        // Source 0 triggers on a level of input 0, and condition 1 reads as falling. Source 10
        // triggers on bits: the condition chooses state 1 or state 0, and the raw level is the
        // mask for state 1 and 0 for state 0. Source 70 has no condition list and stores Montant.
        const QList<Cas> cas = {
            {0, QStringLiteral("1.5"), 0, 1, 1.5, D::Descendant, -1},
            {10, QString(), 0x81, 1, 0.0, D::Etat1, 0x81}, // logic port 1
            {10, QString(), 0x81, 0, 0.0, D::Etat0, 0},
            {70, QString(), 0, 0, 0.0, D::Montant, 0}, // external synchronisation
        };
        for (const Cas& c : cas) {
            // A new Poste for each case, so every case starts from the form's default of no
            // trigger source.
            Poste p(true);
            QVERIFY(p.charge);
            {
                TFicheParametres f(p.travail, p.travail.Interface());
                f.OuvrirPage(Page::PageAcquis);
                QVERIFY(Controle<QGroupBox>(f, "declenchement")->isEnabled());
                QVERIFY(!Controle<QWidget>(f, "reglagesNiveau")->isVisibleTo(&f)); // " Aucune"
                Choisir(Liste(f, "source"), c.source);
                // Each source shows only its own settings: the level for 0, the bits for 10, and a
                // condition for every source except 70.
                QCOMPARE(Controle<QWidget>(f, "reglagesNiveau")->isVisibleTo(&f), c.source == 0);
                QCOMPARE(Controle<QWidget>(f, "reglagesBits")->isVisibleTo(&f), c.source == 10);
                QCOMPARE(Liste(f, "condition")->isVisibleTo(&f), c.source != 70);
                if (c.source == 0) {
                    // The level is typed in the unit of input 0, the level source.
                    QCOMPARE(Controle<QLabel>(f, "uniteNiveau")->text(), p.Entree(0).Unite);
                    Reel(f, "niveau")->setText(c.niveau);
                }
                if (c.source == 10) {
                    QCOMPARE(Controle<QLabel>(f, "libelleBits")->text(),
                             QStringLiteral(" 7   6   5   4   3   2   1   0"));
                    QCOMPARE(Liste(f, "condition")->itemText(1),
                             QStringLiteral("Actif sur état 1"));
                }
                // Bit k of c.bits ticks box bitk, so 0x81 ticks bit0 and bit7; in the other cases
                // every box is cleared.
                for (int k = 0; k < 8; ++k)
                    Controle<QCheckBox>(f, qPrintable(QStringLiteral("bit%1").arg(k)))
                        ->setChecked(c.bits & (1 << k));
                // Source 70 hides the condition list, so its condition is left untouched.
                if (c.source != 70) Liste(f, "condition")->setCurrentIndex(c.condition);
                Bouton(f, "ok")->click();
            }
            const ParametresAcquisition& a = p.travail.Parametres();
            QCOMPARE(int(a.sourceDeclenchement), c.source);
            QCOMPARE(a.niveauDeclenchement, c.niveauAttendu);
            QCOMPARE(int(a.condition), int(c.conditionAttendue));
            if (c.brut >= 0) QCOMPARE(int(a.niveauBrut), c.brut);
            QCOMPARE(int(a.bitsDeclenchement), c.bits);

            // The reopened form must fill its controls back from the stored trigger.
            TFicheParametres f(p.travail, p.travail.Interface());
            f.OuvrirPage(Page::PageAcquis);
            QCOMPARE(Liste(f, "source")->currentData().toInt(), c.source);
            if (c.source != 70) QCOMPARE(Liste(f, "condition")->currentIndex(), c.condition);
            if (c.source == 0) QCOMPARE(Reel(f, "niveau")->text(), c.niveau);
            for (int k = 0; k < 8; ++k)
                QCOMPARE(
                    Controle<QCheckBox>(f, qPrintable(QStringLiteral("bit%1").arg(k)))->isChecked(),
                    bool(c.bits & (1 << k)));
        }
    }

    void periodAndTotalFollowEachOther() {
        Poste p(true);
        QVERIFY(p.charge);
        TFicheParametres f(p.travail, p.travail.Interface());
        f.OuvrirPage(Page::PageAcquis);
        Saisir(Controle<ChampEntier>(f, "points"), QStringLiteral("1000"));
        Liste(f, "unitePeriode")->setCurrentIndex(0); // µs
        Liste(f, "uniteTotale")->setCurrentIndex(1);  // ms

        // 1000 points × 500 µs = 500000 µs, shown in the total as 500 ms.
        Saisir(Reel(f, "periode"), QStringLiteral("500"));
        QCOMPARE(Reel(f, "totale")->text(), QStringLiteral("500"));
        // Typing the total works backwards: 2000 ms / 1000 points = 2 ms, shown in the period as
        // 2000 µs.
        Saisir(Reel(f, "totale"), QStringLiteral("2000"));
        QCOMPARE(Reel(f, "periode")->text(), QStringLiteral("2000"));
        // The period is kept and the total is recomputed: 10 × 2000 µs = 20 ms.
        Saisir(Controle<ChampEntier>(f, "points"), QStringLiteral("10"));
        QCOMPARE(Reel(f, "totale")->text(), QStringLiteral("20"));

        // A period below the interface's limit is raised to it, and the total follows.
        Saisir(Reel(f, "periode"), QStringLiteral("0.001"));
        // Valeur is the number in the period's own unit, here microseconds.
        const double periode = Reel(f, "periode")->Valeur();
        // The limit is read from a separate ModeleParametres built over the same work and
        // interface.
        QVERIFY(periode >= ModeleParametres(p.travail, p.travail.Interface()).PeriodeMinimale(1));
        QVERIFY(periode > 0.001);
        // Period in µs times 10 points, divided by 1000 to give the total in ms.
        QCOMPARE(Reel(f, "totale")->Valeur(), 10 * periode / 1000);
        QVERIFY(Controle<QLabel>(f, "indicationPeriode")
                    ->text()
                    .startsWith(QStringLiteral("LIMITES : ")));
        Bouton(f, "ok")->click();
        // Ok stores the raised period, not the typed one.
        QCOMPARE(p.travail.Parametres().periode, periode);
    }

    void cancelPutsEverythingBack() {
        Poste p(true);
        QVERIFY(p.charge);
        // Values from before the form, which Escape must bring back even after two rounds of
        // Essayer.
        const QString nom = p.Entree(0).Nom;
        const int points = p.travail.Variables().NbPoint();
        const double periode = p.travail.Parametres().periode;
        TFicheParametres f(p.travail, p.travail.Interface());
        // Shown, so that key events reach it and isVisible can tell whether it closed.
        f.show();
        Controle<QLineEdit>(f, "entreeNom")->setText(QStringLiteral("Essai"));
        // Essayer writes to the work at once, then disables itself until something changes again.
        Bouton(f, "essayer")->click();
        QCOMPARE(p.Entree(0).Nom, QStringLiteral("Essai"));
        QVERIFY(!Bouton(f, "essayer")->isEnabled());
        f.OuvrirPage(Page::PageAcquis);
        // Halves the points and triples the period; Essayer below applies both.
        Saisir(Controle<ChampEntier>(f, "points"), QString::number(points / 2));
        Saisir(Reel(f, "periode"), QString::number(Reel(f, "periode")->Valeur() * 3));
        Bouton(f, "essayer")->click();
        QCOMPARE(p.travail.Variables().NbPoint(), points / 2);
        QVERIFY(p.travail.Parametres().periode != periode);

        // Enter is not "Ok", even on a focused button.
        Bouton(f, "ok")->setFocus();
        // Return on a focused Ok and Enter on the form must both leave the form open.
        QTest::keyClick(Bouton(f, "ok"), Qt::Key_Return);
        QTest::keyClick(&f, Qt::Key_Enter);
        QVERIFY(f.isVisible());
        // Escape rejects, and rejecting undoes the name, points and period that Essayer applied.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(p.Entree(0).Nom, nom);
        QCOMPARE(p.travail.Variables().NbPoint(), points);
        QCOMPARE(p.travail.Parametres().periode, periode);
    }

    // A window box ticked on a page opens the window; a cancel used to leave it open.
    void cancelClosesTheWindowsTheFormOpened() {
        // Every way the form can end; only Ok keeps the windows it opened.
        enum class Fin { Annuler, Echap, BarreDeTitre, Destruction, Ok };
        struct Cas {
            const char* nom;
            Fin fin;
            bool gardees;
        };
        const QList<Cas> cas = {
            {"Annuler", Fin::Annuler, false},
            {"Escape", Fin::Echap, false},
            {"title bar", Fin::BarreDeTitre, false},
            {"destroyed", Fin::Destruction, false},
            {"Ok", Fin::Ok, true},
        };
        for (const Cas& c : cas) {
            Poste p(true);
            QVERIFY(p.charge);
            TableVariables& t = p.travail.Variables();
            // A three-point calculated variable, so the curves page has an item x to open.
            const int x = t.CreerVariable(QStringLiteral("X"), 3, genre::Calculee);
            for (int i = 1; i <= 3; ++i)
                t.Variable(x)->EcrirePoint(i, i);
            TableFenetres& fenetres = p.travail.TableDesFenetres();
            // Windows 1 and 2 exist and 1 is current; read as window n at bit n−1, mask 0x3 means
            // these two.
            fenetres.Creer(2);
            fenetres.Activer(1);
            QCOMPARE(fenetres.MasqueOuvertes(), 0x3u);
            auto f = std::make_unique<TFicheParametres>(p.travail, p.travail.Interface());
            f->show();
            // Ticking window 3 for input 0 and applying it opens window 3 before any page change.
            Controle<QCheckBox>(*f, "entreeFenetre3")->setChecked(true);
            Bouton(*f, "essayer")->click();
            QVERIFY2(fenetres.Existe(3), c.nom);
            f->OuvrirPage(Page::PageCourbes, x);
            QCOMPARE(f->ElementCourant(), x);
            Controle<QCheckBox>(*f, "courbeFenetre2")->setChecked(true); // open already
            // Ticking window 5 for curve x and window 6 for the current output opens them without
            // Essayer.
            Controle<QCheckBox>(*f, "courbeFenetre5")->setChecked(true);
            f->OuvrirPage(Page::PageSorties);
            Controle<QCheckBox>(*f, "sortieFenetre6")->setChecked(true);
            f->OuvrirPage(Page::PageFenetres, 5);
            QCOMPARE(f->ElementCourant(), 5);
            // Windows 1, 2, 3, 5 and 6 are open: bits 0, 1, 2, 4 and 5 make 0x37.
            QCOMPARE(fenetres.MasqueOuvertes(), 0x37u);
            switch (c.fin) {
            case Fin::Annuler:
                Bouton(*f, "annuler")->click();
                break;
            case Fin::Echap:
                QTest::keyClick(f.get(), Qt::Key_Escape);
                break;
            case Fin::BarreDeTitre:
                f->close();
                break;
            case Fin::Ok:
                Bouton(*f, "ok")->click();
                break;
            // No closing call here: the reset below destroys a form that is still open.
            case Fin::Destruction:
                break;
            }
            // The form is destroyed in every case, so the check below runs after its destructor.
            f.reset();
            // Every ending but Ok goes back to the two windows that were open before the form,
            // with window 1 current again.
            QCOMPARE(fenetres.MasqueOuvertes(), c.gardees ? 0x37u : 0x3u);
            if (!c.gardees) QCOMPARE(fenetres.FenetreCourante(), 1);
        }
    }

    void restoreBringsTheVariableBack() {
        Poste p(true);
        QVERIFY(p.charge);
        const QString nom = p.Entree(0).Nom;
        const QString unite = p.Entree(0).Unite;
        TFicheParametres f(p.travail, p.travail.Interface());
        // Applied by "Essayer", then restored.
        Controle<QLineEdit>(f, "entreeNom")->setText(QStringLiteral("Essai"));
        Controle<QLineEdit>(f, "entreeUnite")->setText(QStringLiteral("mbar"));
        Bouton(f, "essayer")->click();
        QCOMPARE(p.Entree(0).Unite, QStringLiteral("mbar"));
        // Restaurer writes the values from before the form back to both the work and the edits.
        Bouton(f, "restaurer")->click();
        QCOMPARE(p.Entree(0).Nom, nom);
        QCOMPARE(p.Entree(0).Unite, unite);
        QCOMPARE(Controle<QLineEdit>(f, "entreeNom")->text(), nom);
        QCOMPARE(Controle<QLineEdit>(f, "entreeUnite")->text(), unite);
        // Typed only: the edit shows the variable again.
        Controle<QLineEdit>(f, "entreeNom")->setText(QStringLiteral("Autre"));
        Bouton(f, "restaurer")->click();
        QCOMPARE(Controle<QLineEdit>(f, "entreeNom")->text(), nom);
        // Nothing is pending once the typed text is discarded.
        QVERIFY(!Bouton(f, "essayer")->isEnabled());
        // "Acquis" holds no variable to restore.
        f.OuvrirPage(Page::PageAcquis);
        QVERIFY(!Bouton(f, "restaurer")->isEnabled());
        Bouton(f, "ok")->click();
        // Ok after restoring stores the original name.
        QCOMPARE(p.Entree(0).Nom, nom);
    }

    void refusedNameKeepsTheFormOnItsItem() {
        Poste p(true);
        QVERIFY(p.charge);
        struct Cas {
            QString nom;
            QString message;
        };
        // Two malformed names, and the name of input 0, which is already taken.
        const QList<Cas> cas = {
            {QStringLiteral("2X"), QStringLiteral("Nom incorrect")},
            {QStringLiteral("A#B"), QStringLiteral("Nom incorrect")},
            {p.Entree(0).Nom, QStringLiteral("Nom de variable déjà utilisé")},
        };
        const QString nom = p.Entree(1).Nom;
        for (const Cas& c : cas) {
            BoitesAuto boites;
            // A new form on the same work for each case, with a new, empty BoitesAuto.
            TFicheParametres f(p.travail, p.travail.Interface());
            f.show();
            f.OuvrirPage(Page::PageEntrees, 1);
            Controle<QLineEdit>(f, "entreeNom")->setText(c.nom);
            Onglets(f)->setCurrentIndex(1); // another page
            Cliquer(f, "rangeeEntrees", 0); // another input
            Bouton(f, "ok")->click();
            // Three boxes, one for each attempt to leave input 1: changing tab, choosing input 0,
            // and Ok.
            QCOMPARE(boites.textes, QStringList(3, c.message));
            // The refused name keeps the form open on tab 0 and input 1, with the typed text still
            // in the edit and the work untouched.
            QVERIFY(f.isVisible());
            QCOMPARE(f.PageCourante(), Page::PageEntrees);
            QCOMPARE(Onglets(f)->currentIndex(), 0);
            QCOMPARE(f.ElementCourant(), 1);
            QVERIFY(BoutonElement(f, "rangeeEntrees", 1)->isChecked());
            QCOMPARE(Controle<QLineEdit>(f, "entreeNom")->text(), c.nom);
            QCOMPARE(p.Entree(1).Nom, nom);
            // Annuler leaves the work as it was for the next case.
            Bouton(f, "annuler")->click();
        }
    }

    void formFollowsTheSystem() {
        struct Cas {
            bool systeme;
            QStringList onglets;
        };
        const QList<Cas> cas = {
            {false, {"Entrées", "Acquis", "Courbes", "Fenêtres"}},
            {true, {"Entrées", "Acquis", "Courbes", "Fenêtres", "Sorties"}},
        };
        for (const Cas& c : cas) {
            Poste p(c.systeme);
            // The no-system Poste never loads, so charge equals systeme.
            QCOMPARE(p.charge, c.systeme);
            TFicheParametres f(p.travail, p.travail.Interface());
            QCOMPARE(TextesOnglets(f), c.onglets);
            // Without a system the Sorties page is not created at all, not just hidden.
            QCOMPARE(f.findChild<QWidget*>(QStringLiteral("pageSorties")) != nullptr, c.systeme);
            QCOMPARE(Controle<QRadioButton>(f, "modeAutomatique")->isVisibleTo(&f), c.systeme);
            f.OuvrirPage(Page::PageAcquis);
            // Averaging, trigger and options are enabled only with the system loaded.
            QCOMPARE(Controle<ChampEntier>(f, "moyenne")->isEnabled(), c.systeme);
            QCOMPARE(Controle<QGroupBox>(f, "declenchement")->isEnabled(), c.systeme);
            QCOMPARE(Controle<QGroupBox>(f, "options")->isEnabled(), c.systeme);
            // The points limit is the same with and without a system.
            QCOMPARE(Controle<QLabel>(f, "indicationPoints")->text(),
                     QStringLiteral("Maximum 10000"));
            // Asking for the outputs without them shows the inputs.
            f.OuvrirPage(Page::PageSorties);
            // When the Sorties page is missing, the request falls back to the inputs page.
            QCOMPARE(f.PageCourante(), c.systeme ? Page::PageSorties : Page::PageEntrees);
            if (!c.systeme) {
                QStringList lectures;
                for (int i = 0; i < Liste(f, "lecture")->count(); ++i)
                    lectures << Liste(f, "lecture")->itemText(i);
                // Without a system, the keyboard is the only read mode.
                QCOMPARE(lectures, QStringList{"Clavier"});
            }
        }
    }

    void outputSettingsGoThroughTheForm() {
        Poste p(true);
        QVERIFY(p.charge);
        // The model's bounds for output 1 and calibre 2, going by the checks at the end; used
        // below to check clamping.
        const auto [bas, haut] =
            ModeleParametres(p.travail, p.travail.Interface()).LimitesCalibre(1, 2);
        QVERIFY(bas < haut);
        // A table that can serve as the signal of an output.
        const int signal = p.travail.Variables().CreerVariable(
            QStringLiteral("Consigne"), p.travail.Variables().NbPoint(), genre::Calculee);
        QVERIFY(signal > 0);
        {
            TFicheParametres f(p.travail, p.travail.Interface());
            f.OuvrirPage(Page::PageSorties, 1);
            // A new output starts unassigned, with its signal settings hidden and Emettre
            // disabled.
            QCOMPARE(Liste(f, "forme")->currentText(), QStringLiteral("Non affectée"));
            QVERIFY(!Controle<QWidget>(f, "reglagesSignal")->isVisibleTo(&f));
            QVERIFY(!Bouton(f, "emettre")->isEnabled());
            Choisir(Liste(f, "forme"), QStringLiteral("CRENEAU"));
            QVERIFY(Controle<QWidget>(f, "reglagesSignal")->isVisibleTo(&f));
            QVERIFY(Controle<QWidget>(f, "reglagesForme")->isVisibleTo(&f));
            // With a form chosen, the output can be emitted alone.
            QVERIFY(Bouton(f, "emettre")->isEnabled());
            // A variable as the signal: no periods nor bounds of its own.
            Choisir(Liste(f, "forme"), QVariant(QPoint(6, signal)));
            QVERIFY(!Controle<QWidget>(f, "reglagesForme")->isVisibleTo(&f));
            // Back to CRENEAU so that periods and bounds can be set.
            Choisir(Liste(f, "forme"), QStringLiteral("CRENEAU"));

            // Bounds beyond the calibre come back within it when the calibre changes.
            QVERIFY(Liste(f, "calibreSortie")->count() >= 2);
            // 100 below and 100 above the bounds; choosing list index 1 below clamps them to bas
            // and haut.
            Saisir(Reel(f, "minimum"), QString::number(bas - 100));
            Saisir(Reel(f, "maximum"), QString::number(haut + 100));
            Liste(f, "calibreSortie")->setCurrentIndex(1);
            QCOMPARE(Reel(f, "minimum")->Valeur(), bas);
            QCOMPARE(Reel(f, "maximum")->Valeur(), haut);
            Saisir(Reel(f, "periodes"), QStringLiteral("3"));
            // These two radios are stored as ModeEmission 1 and ValeurApresArret 0.
            Controle<QRadioButton>(f, "durantAcquisition")->setChecked(true);
            Controle<QRadioButton>(f, "valeurFinale")->setChecked(true);
            Bouton(f, "ok")->click();
        }
        const TypeSortie& s = p.Sortie(1);
        // 2 is the stored code of CRENEAU; list index 1 is stored as calibre 2.
        QCOMPARE(int(s.Forme), 2);
        QCOMPARE(int(s.Calibre), 2);
        QCOMPARE(s.Periodes, 3.0);
        QCOMPARE(int(s.ModeEmission), 1);
        QCOMPARE(int(s.ValeurApresArret), 0);
        QCOMPARE(s.MinimumSignal, bas);
        QCOMPARE(s.MaximumSignal, haut);
    }

    void helpFollowsTheTab() {
        QTemporaryDir dossier;
        QVERIFY(dossier.isValid());
        // Empty files in a Parametres subfolder, one for each tab in tab order, so every help path
        // points to an existing file.
        QDir(dossier.path()).mkpath(QStringLiteral("Parametres"));
        const QStringList fichiers = {"Entrees.htm", "Acquisition.htm", "Courbes.htm",
                                      "Fenetres.htm", "Sorties.htm"};
        for (const QString& n : fichiers) {
            QFile page(dossier.filePath(QStringLiteral("Parametres/") + n));
            QVERIFY(page.open(QIODevice::WriteOnly));
        }
        // Help paths are built under the temporary folder until the reset at the end.
        Aide::FixerDossier(dossier.path());
        // Built before the form, so that both F1 and the aide button open through its handler.
        PagesOuvertes pages;
        Poste p(true);
        QVERIFY(p.charge);
        TFicheParametres f(p.travail, p.travail.Interface());
        f.show();
        // F1 is a key event, so the form must be the active window to receive it.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        for (int onglet = 0; onglet < fichiers.size(); ++onglet) {
            Onglets(f)->setCurrentIndex(onglet);
            pages.chemins.clear();
            QTest::keyClick(&f, Qt::Key_F1);
            Bouton(f, "aide")->click();
            // F1 and the aide button each open one page, both the current tab's file.
            QCOMPARE(pages.chemins.size(), 2);
            for (const QString& chemin : pages.chemins)
                QCOMPARE(QFileInfo(chemin).fileName(), fichiers[onglet]);
        }
        Bouton(f, "annuler")->click();
        // Resets the help folder for later tests; QTemporaryDir deletes the folder when dossier
        // goes out of scope.
        Aide::FixerDossier(QString());
    }
};

QTEST_MAIN(FicheParametresTest)
#include "FicheParametresTest.moc"
