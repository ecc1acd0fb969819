#include "BureauDeTest.h"
#include "PixelsDeTest.h"
#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/LigneEtat.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace pelavorine;
using C = Commande;

namespace {

const QColor Magenta(255, 0, 255);

// A desk over a fresh work whose sheet computes a 50 Hz sine U and a flat W = 0 in window 1.
struct Bureau : BureauDeTest {
    int bips = 0;

    Bureau() {
        MontrerBureau();
        Outils().bip = [this] { ++bips; };
        Calculer({QStringLiteral("U=SIN(2*PI*50*T)"), QStringLiteral("W=0*T")}, {"U", "W"});
        // U is blue: only the markers are magenta.
        Variable("U")->Couleur = 0xFF0000;
        Redessiner();
    }

    ReparteurOutils& Outils() { return fenetre->Outils(); }
    OutilSelection& Selection() { return fenetre->Selection(); }
    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    DonneesFenetre& Donnees() { return *travail.TableDesFenetres().Donnees(1); }
    QTabBar* Onglets() { return fenetre->Etat()->OngletsFenetres(); }
    // The point of U whose segment [i, i + 1] holds the abscissa under a column.
    int IndiceSous(int colonne) {
        const TypeId& t = *travail.Variables().Variable(travail.Variables().CaseTemps());
        const double x = Courbe()->Monde().PWX(colonne);
        return 1 + static_cast<int>(
                       std::floor((x - t.LirePoint(1)) / (t.LirePoint(2) - t.LirePoint(1))));
    }
};

// Magenta pixels on one column of the plot.
int Marque(const TFenCourbe& f, int colonne) {
    const QRect zone = f.ZoneTrace();
    return Pixels(f.Image(), QRect(colonne, zone.top(), 1, zone.height()), Magenta);
}

void Cliquer(TFenCourbe* f, int colonne) {
    const QPoint p(colonne, f->ZoneTrace().center().y());
    QTest::mousePress(f, Qt::LeftButton, {}, p);
    QTest::mouseRelease(f, Qt::LeftButton, {}, p);
}

void Glisser(TFenCourbe* f, int de, int vers) {
    const int y = f->ZoneTrace().center().y();
    QTest::mousePress(f, Qt::LeftButton, {}, QPoint(de, y));
    QTest::mouseMove(f, QPoint((de + vers) / 2, y));
    QTest::mouseMove(f, QPoint(vers, y));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(vers, y));
}

QAction* Item(const OutilSelection& outil, const QString& texte) {
    for (QAction* a : outil.Menu()->actions())
        if (a->text() == texte) return a;
    return nullptr;
}

} // namespace

class SelectionCourbeTest : public QObject {
    Q_OBJECT
private slots:
    void markersPlacedDraggedMovedAndValidated();
    void cancelPutsTheMarkersBackAndKeepsTheRange();
    void theMenuAndTheToolMenuBar();
    void waitingForAPartOfACurve();
    void thePartHeldIsDrawnThick();
};

void SelectionCourbeTest::markersPlacedDraggedMovedAndValidated() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    QVERIFY(f);
    const int u = b.Slot("U");
    OutilSelection& outil = b.Selection();
    QVERIFY(b.Onglets()->isEnabled());

    QVERIFY(outil.Demarrer(*f, u));
    // The tool menu bar shows (tool menus stay visible by default): the window is drawn again.
    QVERIFY(f->BarreOutils() && f->BarreOutils()->isVisible());
    b.Traiter();
    QVERIFY(b.Outils().Actif(outil::Selection));
    QVERIFY(b.Outils().EtatModal());
    QVERIFY(!b.Onglets()->isEnabled());
    QCOMPARE(f->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(b.Donnees().selection.variable, u);
    // Ending all tools leaves the selection alone.
    b.fenetre->TerminerOutils();
    QVERIFY(b.Outils().Actif(outil::Selection));

    const QRect zone = f->ZoneTrace();
    const int x1 = zone.left() + zone.width() / 5;
    const int x2 = zone.left() + zone.width() * 3 / 5;
    const int x3 = zone.left() + zone.width() * 4 / 5;
    QCOMPARE(Marque(*f, x1), 0);
    Cliquer(f, x1);
    QCOMPARE(b.Donnees().marqueurs.marqueur1, x1);
    QVERIFY(Marque(*f, x1) > zone.height() / 4);
    Cliquer(f, x2);
    QCOMPARE(b.Donnees().marqueurs.marqueur2, x2);
    QVERIFY(Marque(*f, x2) > zone.height() / 4);
    // Marker 2 dragged from one pixel beside it: erased where it was, drawn where it goes.
    Glisser(f, x2 + 1, x3);
    QCOMPARE(b.Donnees().marqueurs.marqueur2, x3);
    QCOMPARE(Marque(*f, x2), 0);
    QCOMPARE(Marque(*f, x2 + 1), 0);
    QVERIFY(Marque(*f, x3) > zone.height() / 4);
    // A click away from both markers moves none.
    Cliquer(f, (x1 + x3) / 2);
    QCOMPARE(b.Donnees().marqueurs.marqueur1, x1);
    QCOMPARE(b.Donnees().marqueurs.marqueur2, x3);
    // Marker 1 two pixels to the left with the keys.
    QTest::keyClick(f, Qt::Key_Up);
    QTest::keyClick(f, Qt::Key_Left);
    QTest::keyClick(f, Qt::Key_Left);
    QCOMPARE(b.Donnees().marqueurs.marqueur1, x1 - 2);
    QCOMPARE(Marque(*f, x1), 0);
    QVERIFY(Marque(*f, x1 - 2) > zone.height() / 4);
    QCOMPARE(b.bips, 0);

    QTest::keyClick(f, Qt::Key_Return);
    QVERIFY(!b.Outils().Actif(outil::Selection));
    QVERIFY(!b.Outils().EtatModal());
    QVERIFY(b.Onglets()->isEnabled());
    QVERIFY(!f->testAttribute(Qt::WA_SetCursor));
    const SelectionFenetre s = b.Donnees().selection;
    QVERIFY(s.active);
    QCOMPARE(s.premier, b.IndiceSous(x1 - 2));
    QCOMPARE(s.dernier, b.IndiceSous(x3));
    QVERIFY(s.premier > 1 && s.dernier < b.Variable("U")->NbPoints);
    // The markers leave the picture with the tool.
    QCOMPARE(Marque(*f, x1 - 2), 0);
    QCOMPARE(Marque(*f, x3), 0);
    b.Traiter();

    // A double click validates too; starting again puts the markers back on the range.
    QVERIFY(outil.Demarrer(*f, u));
    b.Traiter();
    const TypeId& t = *b.travail.Variables().Variable(b.travail.Variables().CaseTemps());
    const int m1 = b.Donnees().marqueurs.marqueur1;
    QCOMPARE(m1, f->Monde().WPX(t.LirePoint(s.premier)));
    QCOMPARE(b.Donnees().marqueurs.marqueur2, f->Monde().WPX(t.LirePoint(s.dernier)));
    QVERIFY(Marque(*f, m1) > zone.height() / 4);
    QTest::mouseDClick(f, Qt::LeftButton, {}, QPoint(m1, zone.center().y()));
    QVERIFY(!b.Outils().Actif(outil::Selection));
    // Put back on the points themselves, the ends stay within a point of the range.
    QVERIFY(std::abs(b.Donnees().selection.premier - s.premier) <= 1);
    QVERIFY(std::abs(b.Donnees().selection.dernier - s.dernier) <= 1);

    // A curve the window does not show (the time variable): a beep and nothing else.
    QVERIFY(!outil.Demarrer(*f, b.travail.Variables().CaseTemps()));
    QCOMPARE(b.bips, 1);
    QVERIFY(!b.Outils().EtatModal());
}

void SelectionCourbeTest::cancelPutsTheMarkersBackAndKeepsTheRange() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    OutilSelection& outil = b.Selection();
    const int u = b.Slot("U");
    const QRect zone = f->ZoneTrace();
    const int x1 = zone.left() + zone.width() / 4;
    const int x2 = zone.left() + zone.width() / 2;
    QVERIFY(outil.Demarrer(*f, u));
    Cliquer(f, x1);
    Cliquer(f, x2);
    outil.Valider();
    b.Traiter();
    const SelectionFenetre avant = b.Donnees().selection;
    QVERIFY(avant.active);

    QVERIFY(outil.Demarrer(*f, u));
    const int debut = b.Donnees().marqueurs.marqueur2;
    Glisser(f, debut, debut + 40);
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(!b.Outils().Actif(outil::Selection));
    QVERIFY(b.Onglets()->isEnabled());
    QCOMPARE(b.Donnees().selection.premier, avant.premier);
    QCOMPARE(b.Donnees().selection.dernier, avant.dernier);
    QCOMPARE(b.Donnees().marqueurs.marqueur1, x1);
    QCOMPARE(b.Donnees().marqueurs.marqueur2, x2);

    // "Plein &écran" keeps the markers on their abscissas; the end gives the window back.
    QVERIFY(outil.Demarrer(*f, u));
    const double abscisse = f->Monde().PWX(b.Donnees().marqueurs.marqueur2);
    QMdiSubWindow* sous = b.fenetre->SousFenetre(1);
    QVERIFY(!sous->isMaximized());
    const int largeur = f->width();
    Item(outil, QStringLiteral("Plein &écran"))->trigger();
    QVERIFY(sous->isMaximized());
    QCoreApplication::processEvents();
    QVERIFY(f->width() > largeur);
    QVERIFY(b.Outils().Actif(outil::Selection));
    const int m2 = b.Donnees().marqueurs.marqueur2;
    QVERIFY(std::abs(f->Monde().PWX(m2) - abscisse) <= f->Monde().PixelMondeX(1.5));
    QVERIFY(Marque(*f, m2) > f->ZoneTrace().height() / 4);
    // "Totalité" and a validation: the whole curve.
    Item(outil, QStringLiteral("Totalité"))->trigger();
    QCOMPARE(Marque(*f, m2), 0);
    Item(outil, QStringLiteral("&Valider"))->trigger();
    QVERIFY(!sous->isMaximized());
    QVERIFY(!b.Donnees().selection.active);
    QCOMPARE(b.Donnees().selection.premier, 1);
    QCOMPARE(b.Donnees().selection.dernier, 0);
}

void SelectionCourbeTest::theMenuAndTheToolMenuBar() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    OutilSelection& outil = b.Selection();
    QStringList textes;
    for (const QAction* a : outil.Menu()->actions())
        textes << a->text();
    QCOMPARE(textes, (QStringList{"-- SELECTION --", "&Valider", "&Abandonner", "Totalité",
                                  "Permuter marqueur", "Plein &écran", "Aide"}));
    QVERIFY(!outil.Menu()->actions().front()->isEnabled());

    // With tool menus always visible the menu is the window's tool menu bar meanwhile.
    b.travail.options &= static_cast<std::uint16_t>(~option::MenusOutils);
    QVERIFY(outil.Demarrer(*f, b.Slot("W")));
    QVERIFY(!f->BarreOutils() || !f->BarreOutils()->isVisible());
    outil.Abandonner();
    b.travail.options |= option::MenusOutils;
    QVERIFY(outil.Demarrer(*f, b.Slot("W")));
    QVERIFY(f->BarreOutils() && f->BarreOutils()->isVisible());
    QCOMPARE(f->BarreOutils()->actions().size(), textes.size());
    // The right button opens the menu at the mouse.
    QTest::mousePress(f, Qt::RightButton, {}, f->ZoneTrace().center());
    QTRY_VERIFY(outil.Menu()->isVisible());
    outil.Menu()->hide();
    // "Permuter marqueur" then the keys move marker 1 from the left margin.
    Item(outil, QStringLiteral("Permuter marqueur"))->trigger();
    QCOMPARE(b.Donnees().marqueurs.actif, 1);
    QTest::keyClick(f, Qt::Key_Right);
    QCOMPARE(b.Donnees().marqueurs.marqueur1, f->Monde().L());
    QTest::keyClick(f, Qt::Key_Space);
    QCOMPARE(b.Donnees().marqueurs.actif, 2);
    Item(outil, QStringLiteral("&Abandonner"))->trigger();
    QVERIFY(!b.Outils().Actif(outil::Selection));
    QVERIFY(!f->BarreOutils()->isVisible());
}

void SelectionCourbeTest::waitingForAPartOfACurve() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    OutilSelection& outil = b.Selection();
    const int u = b.Slot("U");
    const QRect zone = f->ZoneTrace();
    const int x1 = zone.left() + zone.width() / 3;
    const int x2 = zone.left() + zone.width() * 2 / 3;

    // The user places both markers and presses Enter while the tool waits.
    bool ongletsPendant = true;
    bool enRetard = false;
    QTimer::singleShot(0, f, [&] {
        ongletsPendant = b.Onglets()->isEnabled();
        Cliquer(f, x2);
        Cliquer(f, x1);
        QTest::keyClick(f, Qt::Key_Return);
    });
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] {
        enRetard = true;
        outil.Abandonner();
    });
    garde.start(10000);
    PartieChoisie partie = outil.Choisir(*f, u);
    QVERIFY(!enRetard);
    QVERIFY(!ongletsPendant);
    QVERIFY(partie.demarree);
    QVERIFY(partie.validee);
    QVERIFY(partie.plage.active);
    QCOMPARE(partie.plage.variable, u);
    QCOMPARE(partie.plage.premier, b.IndiceSous(x1));
    QCOMPARE(partie.plage.dernier, b.IndiceSous(x2));
    // The window goes back to the whole curve for the next time.
    QVERIFY(!b.Donnees().selection.active);
    QCOMPARE(b.Donnees().selection.premier, 1);
    QCOMPARE(b.Donnees().selection.dernier, 0);
    QCOMPARE(b.Donnees().marqueurs.marqueur1, -1);
    QCOMPARE(b.Donnees().marqueurs.marqueur2, -1);
    QVERIFY(b.Onglets()->isEnabled());

    // Cancelled from the menu: not validated, the whole curve.
    QTimer::singleShot(0, f, [&] {
        Cliquer(f, x1);
        Cliquer(f, x2);
        Item(outil, QStringLiteral("&Abandonner"))->trigger();
    });
    partie = outil.Choisir(*f, u);
    QVERIFY(!enRetard);
    QVERIFY(partie.demarree);
    QVERIFY(!partie.validee);
    QVERIFY(!partie.plage.active);
    QCOMPARE(partie.plage.dernier, 0);

    // A curve the window does not show: no wait at all.
    b.Variable("U")->AfficherDans(1, false);
    partie = outil.Choisir(*f, u);
    QVERIFY(!partie.demarree);
    QCOMPARE(b.bips, 1);
    QVERIFY(!b.Outils().Actif(outil::Selection));
    garde.stop();
}

void SelectionCourbeTest::thePartHeldIsDrawnThick() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    const int w = b.Slot("W");
    const QColor couleur = CouleurWindows(b.Variable("W")->Couleur);
    const int n = b.Variable("W")->NbPoints;
    const QRect zone = f->ZoneTrace();
    // Bands of columns on the first and on the last quarter of the curve.
    const auto bande = [&](int i) {
        const TypeId& t = *b.travail.Variables().Variable(b.travail.Variables().CaseTemps());
        const int x = f->Monde().WPX(t.LirePoint(i));
        return QRect(x - 10, zone.top(), 21, zone.height());
    };
    const QRect dedans = bande(n / 4);
    const QRect dehors = bande(n * 3 / 4);
    const int finDedans = Pixels(f->Image(), dedans, couleur);
    const int finDehors = Pixels(f->Image(), dehors, couleur);
    QVERIFY(finDedans > 10);

    // The measured periods, or a validated selection, hold points 2..n/2 of W.
    b.travail.TableDesFenetres().FixerSelection(1, SelectionFenetre{true, 2, n / 2, w});
    b.travail.DemanderMiseAJour(demande::Redessiner);
    b.Traiter();
    QVERIFY(Pixels(f->Image(), dedans, couleur) >= 2 * finDedans);
    QCOMPARE(Pixels(f->Image(), dehors, couleur), finDehors);
    // Erased and drawn again alone, the curve takes its thick part along.
    f->EffacerCourbesIndiquees({w});
    QCOMPARE(Pixels(f->Image(), dedans, couleur), 0);
    f->TracerCourbesIndiquees({w});
    QVERIFY(Pixels(f->Image(), dedans, couleur) >= 2 * finDedans);

    // The same range, not partial: W is drawn thin again.
    b.travail.TableDesFenetres().FixerSelection(1, SelectionFenetre{false, 2, n / 2, w});
    b.travail.DemanderMiseAJour(demande::Redessiner);
    b.Traiter();
    QCOMPARE(Pixels(f->Image(), dedans, couleur), finDedans);
}

QTEST_MAIN(SelectionCourbeTest)
#include "SelectionCourbeTest.moc"
