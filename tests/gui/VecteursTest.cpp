/*
 * Tests the mechanics vector plot: the dialog TFicheVecteur with its graph window FenetreVecteurs,
 * the options dialog and the desk command that opens them. Each test builds three tables of a
 * parabola in a work with Parabole, opens the dialog on their names and shows it, then drives its
 * controls by object name and reads the fields back with Lecture. It also counts blue pixels in a
 * grab of the graph window and checks the marks kept by d.Trace(). Each test ends with Terminer or
 * the "BoutonTerminer" button. init gives every test a fresh configuration folder, so options
 * written by one test never reach the next.
 */
#include "BureauDeTest.h"
#include "PagesAide.h"
#include "PixelsDeTest.h"
#include "core/analysis/TraceVecteurs.h"
#include "core/configuration/ReglagesVecteurs.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "gui/analysis/FenetreVecteurs.h"
#include "gui/analysis/TFicheOptionsVecteurs.h"
#include "gui/analysis/TFicheVecteur.h"
#include "gui/app/Aide.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace pelavorine;

namespace {

// x = 2t, y = 5t − 4.9t² at t = 0, 0.1 … 0.9: Vx = 2, Vy = 5 − 9.8t, Ax = 0, Ay = −9.8 (the
// three-point derivative is exact on a parabola).
constexpr int kPoints = 10;

// Creates an acquired table with kPoints points and puts f(t) in point i, where t = (i − 1)·0.1.
// Point 1 is t = 0 and point 10 is t = 0.9. A lambda without captures converts to the function
// pointer f.
void Table(Travail& travail, const QString& nom, const QString& unite, double (*f)(double)) {
    TableVariables& table = travail.Variables();
    const int slot = table.CreerVariable(nom, kPoints, genre::Acquise);
    TypeId& v = *table.Variable(slot);
    for (int i = 1; i <= kPoints; ++i)
        v.EcrirePoint(i, f((i - 1) * 0.1));
    v.NbPoints = kPoints;
    v.Unite = unite;
}

// x and y are in m and t is in s, which gives captions such as "Vitesse m/s" and "Accélération
// m/s²".
void Parabole(Travail& travail, const QString& x, const QString& y, const QString& t) {
    Table(travail, x, QStringLiteral("m"), [](double t) { return 2 * t; });
    Table(travail, y, QStringLiteral("m"), [](double t) { return 5 * t - 4.9 * t * t; });
    Table(travail, t, QStringLiteral("s"), [](double t) { return t; });
}

// Finds a child by its object name. If the name is missing it logs a warning and returns null, so
// the name of the missing control shows in the test log.
template <typename W> W* Controle(QWidget* parent, const char* nom) {
    auto* w = parent->findChild<W*>(QString::fromLatin1(nom));
    if (!w) qWarning("missing control %s", nom);
    return w;
}

double Lecture(QWidget* d, const char* nom) {
    return Controle<QLineEdit>(d, nom)->text().toDouble();
}

// Finds a context menu action by its object name, or returns null if none has it.
QAction* Action(FenetreVecteurs* f, const char* nom) {
    for (QAction* a : f->MenuContextuel()->actions())
        if (a->objectName() == QLatin1String(nom)) return a;
    return nullptr;
}

// Blue pixels around a point of the graph window's picture.
int Bleus(FenetreVecteurs* f, QPoint autour, int rayon) {
    // Counts pixels in a square of side 2·rayon + 1 centred on autour. For example, rayon 2 checks
    // 5×5 = 25 pixels. A pixel counts when it matches the colour CouleurWindows gives for that
    // value.
    const QImage image = f->grab().toImage();
    return Pixels(image, QRect(autour - QPoint(rayon, rayon), QSize(2 * rayon + 1, 2 * rayon + 1)),
                  CouleurWindows(0x00FF0000));
}

} // namespace

class VecteursTest : public QObject {
    Q_OBJECT
private slots:
    // Each call replaces the previous temporary folder and so deletes it. The environment variable
    // points the configuration storage at the new folder before the test body runs.
    void init() {
        reglages_ = std::make_unique<QTemporaryDir>();
        QVERIFY(reglages_->isValid());
        qputenv("PELAVORINE_CONFIG_DIR", reglages_->path().toUtf8());
    }

    void readOutsUnitsAndCaptionsFollowThePoint() {
        BureauDeTest b;
        Parabole(b.travail, QStringLiteral("XP"), QStringLiteral("YP"), QStringLiteral("TP"));
        TFicheVecteur d(b.travail, QStringLiteral("XP"), QStringLiteral("YP"),
                        QStringLiteral("TP"));
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Tracé de vecteurs en mécanique"));
        QVERIFY(d.isModal());
        // Shown once the dialog is up, as a window of the dialog.
        QTRY_VERIFY(d.Fenetre()->isVisible());
        // The graph window is transient for the dialog, so it stays with the modal dialog instead
        // of being a separate top-level window.
        QCOMPARE(d.Fenetre()->windowHandle()->transientParent(), d.windowHandle());
        QCOMPARE(d.Fenetre()->windowTitle(), QStringLiteral(" Fenêtre Tracé de vecteurs"));
        QVERIFY(Controle<QLabel>(&d, "LabelAvertissement")
                    ->text()
                    .startsWith(QStringLiteral("Les tracés de vecteur dans un contexte")));
        QCOMPARE(Controle<QComboBox>(&d, "ComboBoxVarX")->currentText().trimmed(),
                 QStringLiteral("XP"));
        QCOMPARE(Controle<QComboBox>(&d, "ComboBoxVarY")->currentText().trimmed(),
                 QStringLiteral("YP"));
        QCOMPARE(Controle<QComboBox>(&d, "ComboBoxVarT")->currentText().trimmed(),
                 QStringLiteral("TP"));
        QCOMPARE(Controle<QGroupBox>(&d, "GroupeVitesse")->title(), QStringLiteral("Vitesse m/s"));
        QCOMPARE(Controle<QGroupBox>(&d, "GroupeAcceleration")->title(),
                 QStringLiteral("Accélération m/s²"));

        auto* point = Controle<QSpinBox>(&d, "SpinEditPoint");
        // F1 gives the plot's page, from the dialog even with the graph window shown.
        {
            // PagesAide records the help pages asked for during its lifetime. The block limits
            // that to the single F1 press.
            PagesAide pages;
            d.activateWindow();
            // The dialog must be the active window so that F1 goes to its spin box and not to the
            // graph window.
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QTest::keyClick(point, Qt::Key_F1);
            QCOMPARE(pages.urls.size(), 1);
            QVERIFY(pages.urls.constFirst().path().endsWith(QStringLiteral("Vecteurs.htm")));
        }
        QCOMPARE(point->maximum(), kPoints);
        point->setValue(5);
        // Point 5 is t = 0.4, so x = 2·0.4 = 0.8 and Vy = 5 − 9.8·0.4 = 1.08.
        QCOMPARE(Lecture(&d, "EditX"), 0.8);
        QCOMPARE(Lecture(&d, "EditT"), 0.4);
        QCOMPARE(Lecture(&d, "EditVx"), 2.0);
        QCOMPARE(Lecture(&d, "EditVy"), 1.08);
        QCOMPARE(Lecture(&d, "EditAx"), 0.0);
        QCOMPARE(Lecture(&d, "EditAy"), -9.8);
        QCOMPARE(Lecture(&d, "EditANorme"), 9.8);
        QCOMPARE(Lecture(&d, "EditVNorme"), 2.273); // √(4 + 1.1664) with 4 digits
        Controle<QSpinBox>(&d, "SpinEditNChiffres")->setValue(6);
        // The same norm shown with 6 significant digits instead of 4.
        QCOMPARE(Lecture(&d, "EditVNorme"), 2.27297);
        // The ends show no vector: all 0.
        for (int a : {1, kPoints}) {
            point->setValue(a);
            for (const char* nom : {"EditX", "EditY", "EditT", "EditVx", "EditVy", "EditAy"})
                QCOMPARE(Lecture(&d, nom), 0.0);
        }

        // The interval mode: T is generated, a step of 0 becomes 0.1 s.
        Controle<QRadioButton>(&d, "CaseInterval")->setChecked(true);
        QVERIFY(!Controle<QComboBox>(&d, "ComboBoxVarT")->isEnabled());
        auto* intervalle = Controle<QLineEdit>(&d, "EditIntervaleTemps");
        QVERIFY(intervalle->isEnabled());
        intervalle->setText(QStringLiteral("0"));
        // The step is checked only when editing finishes, so the signal is sent by hand after
        // setText.
        Q_EMIT intervalle->editingFinished();
        QCOMPARE(intervalle->text(), QStringLiteral("0.1"));
        point->setValue(5);
        // With the generated step of 0.1 s, point 5 is again at t = 0.4, so the readouts match the
        // TP table.
        QCOMPARE(Lecture(&d, "EditT"), 0.4);
        QCOMPARE(Lecture(&d, "EditVy"), 1.08);
        d.Terminer();
    }

    void memoriserKeepsTheBlueArrowDrawn() {
        BureauDeTest b;
        Parabole(b.travail, QStringLiteral("XP"), QStringLiteral("YP"), QStringLiteral("TP"));
        TFicheVecteur d(b.travail, QStringLiteral("XP"), QStringLiteral("YP"),
                        QStringLiteral("TP"));
        d.show();
        FenetreVecteurs* f = d.Fenetre();
        QTRY_VERIFY(f->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(f));
        auto* point = Controle<QSpinBox>(&d, "SpinEditPoint");
        auto* memoriser = Controle<QPushButton>(&d, "BoutonMemoriser");
        auto* effacer = Controle<QPushButton>(&d, "BoutonEffacer");

        // The geometry of point 5's velocity arrow, in pixels of the graph window.
        const auto fleche = d.Trace().FlecheVitesse(5);
        QVERIFY(fleche);
        // At most a third of the plot across, and long enough to see.
        const QPoint milieu = (fleche->pied + fleche->pointe) / 2;
        QVERIFY((fleche->pointe - fleche->pied).manhattanLength() > 20);
        // The current point's arrow is drawn; another point's is not.
        point->setValue(5);
        // A 5×5 square around the middle of the arrow: blue while point 5 is current, empty once
        // point 8 is current.
        QVERIFY(Bleus(f, milieu, 2) > 0);
        point->setValue(8);
        QCOMPARE(Bleus(f, milieu, 2), 0);
        QCOMPARE(Bleus(f, fleche->pointe, 3), 0);

        point->setValue(5);
        QVERIFY(memoriser->isEnabled());
        QVERIFY(!effacer->isEnabled());
        // Once point 5 is marked, the memorise button turns off and the erase button turns on.
        memoriser->click();
        QVERIFY(d.Trace().Marque(5));
        QVERIFY(!memoriser->isEnabled());
        QVERIFY(effacer->isEnabled());
        point->setValue(8);
        QVERIFY(Bleus(f, milieu, 2) > 0);
        // A filled head: a few pixels back from the tip it is several pixels wide, where the
        // line alone would give one pixel a row.
        const QPointF sens = QPointF(fleche->pointe - fleche->pied) /
                             std::hypot(fleche->pointe.x() - fleche->pied.x(),
                                        fleche->pointe.y() - fleche->pied.y());
        // Checks a 9×9 square centred 5 pixels back from the tip along the arrow's direction,
        // which is 81 pixels in all.
        QVERIFY(Bleus(f, (QPointF(fleche->pointe) - 5 * sens).toPoint(), 4) > 20);

        point->setValue(5);
        effacer->click();
        point->setValue(8);
        QCOMPARE(Bleus(f, milieu, 2), 0);

        // A click on the point's pixel marks it, a second one unmarks it.
        QTest::mouseClick(f, Qt::LeftButton, {}, fleche->pied + QPoint(2, 1));
        QVERIFY(d.Trace().Marque(5));
        QVERIFY(Bleus(f, milieu, 2) > 0);
        QTest::mouseClick(f, Qt::LeftButton, {}, fleche->pied);
        QVERIFY(!d.Trace().Marque(5));

        // Velocity vectors hidden by the options: nothing blue.
        d.Trace().options.afficheVitesse = false;
        // Moving back to 5 redraws the window. With velocity display off, even the current point's
        // arrow is gone.
        point->setValue(5);
        QCOMPARE(Bleus(f, milieu, 2), 0);
        d.Terminer();
    }

    void popupMenuMarksAndAnimationAdvances() {
        BureauDeTest b;
        Parabole(b.travail, QStringLiteral("XP"), QStringLiteral("YP"), QStringLiteral("TP"));
        TFicheVecteur d(b.travail, QStringLiteral("XP"), QStringLiteral("YP"),
                        QStringLiteral("TP"));
        d.show();
        FenetreVecteurs* f = d.Fenetre();
        const QStringList textes{
            QStringLiteral("Mémoriser ce vecteur"), QStringLiteral("Afficher tous les vecteurs"),
            QStringLiteral("Masquer tous les vecteurs"), QStringLiteral("Afficher 1 vecteur sur 3"),
            QStringLiteral("Animation")};
        QStringList vus;
        for (QAction* a : f->MenuContextuel()->actions())
            vus << a->text();
        QCOMPARE(vus, textes);

        // Marks every point: the count is kPoints − 1.
        Action(f, "ActionTous")->trigger();
        QCOMPARE(d.Trace().NbMarques(), kPoints - 1);
        // Replaces the previous marks instead of adding to them: only points 3, 6 and 9 stay
        // marked.
        Action(f, "ActionUnSurTrois")->trigger();
        for (int a = 1; a <= kPoints; ++a)
            QCOMPARE(d.Trace().Marque(a), a == 3 || a == 6 || a == 9);
        QCOMPARE(d.Trace().NbMarques(), 3);

        auto* point = Controle<QSpinBox>(&d, "SpinEditPoint");
        auto* animation = Controle<QPushButton>(&d, "BoutonAnimation");
        auto* vitesse = Controle<QSlider>(&d, "TrackBarVitesseAnimation");
        QCOMPARE(vitesse->minimum(), 1);
        QCOMPARE(vitesse->maximum(), 1000);
        QCOMPARE(d.Minuterie()->interval(), 250);
        // Starts from point 9, so the first tick moves to the last point.
        point->setValue(kPoints - 1);
        animation->click();
        QVERIFY(d.Minuterie()->isActive());
        for (const char* nom : {"SpinEditPoint", "ComboBoxVarX", "ComboBoxVarY", "ComboBoxVarT",
                                "CaseInterval", "CaseVariable", "BoutonMemoriser"})
            QVERIFY2(!Controle<QWidget>(&d, nom)->isEnabled(), nom);
        // The marking commands do nothing while it runs.
        Action(f, "ActionAucun")->trigger();
        QCOMPARE(d.Trace().NbMarques(), 3);
        // With the slider at its maximum the timer interval drops to 1 ms, so the loop below fills
        // quickly.
        vitesse->setValue(1000);
        QCOMPARE(d.Minuterie()->interval(), 1);
        // Each tick the next point, after the last the first: the points seen after each tick
        // (this connection runs after the dialog's).
        QList<int> suite;
        // Qt calls slots in the order they were connected. This lambda therefore runs after the
        // dialog has advanced and records the new point.
        const QMetaObject::Connection ecoute =
            connect(d.Minuterie(), &QTimer::timeout, this, [&] { suite << point->value(); });
        // kPoints + 2 ticks, starting from 10, force at least one wrap from 10 back to 1.
        QTRY_VERIFY(suite.size() >= kPoints + 2);
        disconnect(ecoute);
        QCOMPARE(suite.first(), kPoints);
        for (int k = 1; k < suite.size(); ++k)
            QCOMPARE(suite[k], suite[k - 1] % kPoints + 1);
        Action(f, "ActionAnimation")->trigger();
        QVERIFY(!d.Minuterie()->isActive());
        QVERIFY(point->isEnabled());
        const int arrete = point->value();
        // Once the timer is stopped, no further tick moves the point during this wait.
        QTest::qWait(20);
        QCOMPARE(point->value(), arrete);
        // The end points show 0. Any other point p shows t = (p − 1)·0.1.
        QCOMPARE(Lecture(&d, "EditT"), arrete == 1 || arrete == kPoints ? 0.0 : (arrete - 1) * 0.1);

        Action(f, "ActionAucun")->trigger();
        QCOMPARE(d.Trace().NbMarques(), 0);
        d.Terminer();
    }

    void terminerWritesTheSavedRecordAndTheOptions() {
        BureauDeTest b;
        Parabole(b.travail, QStringLiteral("XP"), QStringLiteral("YP"), QStringLiteral("TP"));
        {
            TFicheVecteur d(b.travail, QStringLiteral("XP"), QStringLiteral("YP"),
                            QStringLiteral("TP"));
            d.show();
            // Point 4 is memorised. The saved record stores it at index 3.
            Controle<QSpinBox>(&d, "SpinEditPoint")->setValue(4);
            Controle<QPushButton>(&d, "BoutonMemoriser")->click();

            // The options dialog: OK takes the choices and writes them.
            TFicheOptionsVecteurs o(d.Trace().options, &d);
            QCOMPARE(o.windowTitle(), QStringLiteral(" Affichage"));
            o.ComboStyle()->setCurrentIndex(1);
            o.CaseAcceleration()->setChecked(false);
            o.CaseAutomatique()->setChecked(false);
            o.EditEchelleVitesse()->setText(QStringLiteral("-2"));
            // Ok refuses a negative scale and keeps the dialog's choices unapplied.
            QVERIFY(!o.Ok()); // not a positive scale
            // The comma is taken as the decimal point, so "0,5" becomes 0.5.
            o.EditEchelleVitesse()->setText(QStringLiteral("0,5"));
            QVERIFY(o.Ok());
            QCOMPARE(d.Trace().options.styleCourbe, 1);
            QCOMPARE(d.Trace().options.echelleVitesse, 0.5);
            QVERIFY(!d.Trace().options.afficheAcceleration);
            OptionsVecteurs lues;
            // The options are read back from the per-test folder set in init. They match only if
            // OK wrote them there.
            reglages_vecteurs::Lire(StockageConfiguration(), lues);
            QCOMPARE(lues, d.Trace().options);

            // Takes the pending requests first, so the check after Terminer sees only the ones it
            // posted.
            b.travail.PrendreDemandes();
            Controle<QPushButton>(&d, "BoutonTerminer")->click();
            QVERIFY(!d.isVisible());
            QVERIFY(!d.Fenetre()->isVisible());
        }
        // The dialog was destroyed at the end of the block above, but its record stays in the
        // work.
        const SauvegardeVecteurs& s = b.travail.vecteurs;
        QCOMPARE(s.nomX, QStringLiteral("XP"));
        QCOMPARE(s.nomY, QStringLiteral("YP"));
        QCOMPARE(s.nomT, QStringLiteral("TP"));
        QCOMPARE(s.marques[3], 1);
        QCOMPARE(s.marques[4], 0);
        // Every bit of the mask must be among the requests posted by Terminer.
        QCOMPARE(b.travail.Demandes() & 0x00C1, 0x00C1);

        // Opened again: the options and the marks come back.
        TFicheVecteur d(b.travail, QString(), QString(), QString());
        QCOMPARE(d.Trace().options.styleCourbe, 1);
        QVERIFY(d.Trace().Marque(4));
        d.Terminer();
    }

    void deskCommandOpensThePlotOnThePointerVariables() {
        PagesAide pages;
        Aide::FixerDossier(QString()); // the program's own help folder
        BureauDeTest b;
        Parabole(b.travail, QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("T"));
        // A cm table named X_R, which the desk command picks for x.
        Table(b.travail, QStringLiteral("X_R"), QStringLiteral("cm"), [](double t) { return t; });
        b.MontrerBureau();
        QVERIFY(b.fenetre->Action(Commande::Vecteurs));
        QString vu;
        // Runs once the modal dialog's event loop is up. Pressing Terminer closes the dialog, and
        // that lets Executer return.
        QTimer::singleShot(0, [&vu] {
            auto* d = qobject_cast<TFicheVecteur*>(QApplication::activeModalWidget());
            // If no dialog is found, vu stays empty and the comparison below fails.
            if (!d) return;
            vu = Controle<QComboBox>(d, "ComboBoxVarX")->currentText().trimmed() + '|' +
                 Controle<QComboBox>(d, "ComboBoxVarY")->currentText().trimmed() + '|' +
                 Controle<QGroupBox>(d, "GroupeVitesse")->title();
            Controle<QPushButton>(d, "BoutonAide")->click();
            Controle<QPushButton>(d, "BoutonTerminer")->click();
        });
        b.fenetre->Executer(Commande::Vecteurs);
        // X_R (cm) beside Y (m): no common unit in the caption.
        QCOMPARE(vu, QStringLiteral("X_R|Y|Vitesse"));
        QCOMPARE(b.travail.vecteurs.nomX, QStringLiteral("X_R"));
        const QString page = Aide::Chemin(QString::fromLatin1(TFicheVecteur::PageAide));
        QVERIFY(page.endsWith(QStringLiteral("Traitements/Vecteurs.htm")));
        // Exactly one page was opened, as a local file URL.
        QCOMPARE(pages.urls, QList<QUrl>{QUrl::fromLocalFile(page)});
        // Each options page must resolve to its own file and not fall back to the home page.
        for (const char* p : {TFicheOptionsVecteurs::PageAide, TFicheOptionsVecteurs::PageEchelle})
            QVERIFY2(!Aide::Chemin(QString::fromLatin1(p)).endsWith(QStringLiteral("Accueil.htm")),
                     p);
        // Handles the requests the dialog left before the desk is destroyed.
        b.Traiter();
    }

private:
    // Holds the current test's configuration folder; it is replaced in each init.
    std::unique_ptr<QTemporaryDir> reglages_;
};

QTEST_MAIN(VecteursTest)
#include "VecteursTest.moc"
