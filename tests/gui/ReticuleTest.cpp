#include "BureauDeTest.h"
#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/LigneEtat.h"
#include "gui/windows/DialogueChiffres.h"
#include "gui/windows/OutilReticule.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace pelavorine;
using C = Commande;

namespace {

const QColor kBleu(0, 0, 255);
const QColor kMagenta(255, 0, 255);
const QColor kBlanc(255, 255, 255);

// A desk over a fresh work whose sheet computes a 50 Hz sine, shown in window 1; the tool
// menus are not shown as menu bars unless a test asks.
struct Bureau : BureauDeTest {
    Bureau() {
        travail.options &= static_cast<std::uint16_t>(~option::MenusOutils);
        MontrerBureau();
        Calculer({QStringLiteral("U=SIN(2*PI*50*T)")}, {"U"});
    }

    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    ReticuleFenetre& Record() { return travail.TableDesFenetres().Donnees(1)->reticule; }
    ReparteurOutils& Outils() { return fenetre->Outils(); }
    OutilReticule* Reticule() {
        return dynamic_cast<OutilReticule*>(Outils().Outil(outil::Reticule));
    }
    QAction* Item(const char* nom) { return Reticule()->Item(QString::fromLatin1(nom)); }
    QLabel* Info() { return fenetre->Etat()->Info(); }
};

// The pixels of the crosshair's lines at (x, y) that were white before it was drawn.
QList<QPoint> LignesSurBlanc(const QImage& avant, const Projection& m, int x, int y) {
    QList<QPoint> points;
    for (int j = 0; j <= m.H() - m.B(); ++j)
        if (j != y && avant.pixelColor(x, j) == kBlanc) points << QPoint(x, j);
    for (int i = m.L(); i < m.W(); ++i)
        if (i != x && avant.pixelColor(i, y) == kBlanc) points << QPoint(i, y);
    return points;
}

bool TousDeCouleur(const QImage& image, const QList<QPoint>& points, const QColor& couleur) {
    for (const QPoint& p : points)
        if (image.pixelColor(p) != couleur) return false;
    return !points.isEmpty();
}

// The captions of a menu's visible items, an empty item written "()".
QStringList Visibles(const QMenu* menu) {
    QStringList textes;
    for (const QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            textes << (a->text().isEmpty() ? QStringLiteral("()") : a->text());
    return textes;
}

} // namespace

class ReticuleTest : public QObject {
    Q_OBJECT
private slots:
    void startMoveWithKeysAndEnd();
    void windowChangesAndDoubleClick();
    void followingACurveChosenOnTheLegend();
    void popupMenuAndItsMenuBarForm();
    void digitsFixedLinesAndModulus();
};

void ReticuleTest::startMoveWithKeysAndEnd() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    QVERIFY(f);
    const QImage avant = f->Image().copy();
    b.fenetre->Executer(C::Reticule);
    QVERIFY(b.Outils().Actif(outil::Reticule));
    QVERIFY(b.fenetre->Icone(C::Reticule)->isChecked());
    QCOMPARE(f->cursor().shape(), Qt::CrossCursor);

    // A click in the plot puts the lines there, blue on the white background.
    const QRect zone = f->ZoneTrace();
    const QPoint p(zone.left() + zone.width() / 3, zone.top() + zone.height() / 4);
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    QCOMPARE(QPoint(b.Record().colonne, b.Record().ligne), p);
    const Projection& m = f->Monde();
    QVERIFY(TousDeCouleur(f->Image(), LignesSurBlanc(avant, m, p.x(), p.y()), kBleu));
    const QString texte = b.Info()->text();
    QVERIFY2(texte.startsWith(QStringLiteral("T=")) && texte.contains(QStringLiteral("     Y=")),
             qPrintable(texte));
    QCOMPARE(b.Info()->palette().color(QPalette::Window), QColor(255, 255, 0));

    // The arrow keys move it by one pixel; the old lines are gone.
    QTest::keyClick(f, Qt::Key_Right);
    QTest::keyClick(f, Qt::Key_Up);
    const QPoint q = p + QPoint(1, -1);
    QCOMPARE(QPoint(b.Record().colonne, b.Record().ligne), q);
    QVERIFY(TousDeCouleur(f->Image(), LignesSurBlanc(avant, m, q.x(), q.y()), kBleu));
    QCOMPARE(f->Image().pixelColor(p.x(), zone.bottom() - 3),
             avant.pixelColor(p.x(), zone.bottom() - 3));

    // Enter: the origin there, drawn in magenta once the crosshair leaves it; the values
    // become differences (one pixel to the right: a small time, no change of level).
    QTest::keyClick(f, Qt::Key_Return);
    QVERIFY(!b.Record().OrigineAbsolue());
    QCOMPARE(b.Record().origineX, m.PWX(q.x()));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(f, Qt::Key_Down);
    QTest::keyClick(f, Qt::Key_Right);
    const QList<QPoint> origine = LignesSurBlanc(avant, m, q.x(), q.y());
    QList<QPoint> horsCroix;
    for (const QPoint& o : origine)
        if (o.x() != q.x() + 1 && o.y() != q.y() + 5) horsCroix << o;
    QVERIFY(TousDeCouleur(f->Image(), horsCroix, kMagenta));
    QVERIFY2(b.Info()->text().contains(QStringLiteral("Y=-")), qPrintable(b.Info()->text()));
    QVERIFY(b.Item("ItemOrigineRelative")->isChecked());

    // Home: back to the absolute origin, the mark goes.
    QTest::keyClick(f, Qt::Key_Home);
    QVERIFY(b.Record().OrigineAbsolue());
    QVERIFY(b.Item("ItemOrigineAbsolue")->isChecked());
    QCOMPARE(f->Image().pixelColor(horsCroix.front()), kBlanc);

    // A plotting redraws the picture: the crosshair is drawn again where it was.
    b.travail.DemanderMiseAJour(demande::Redessiner);
    b.Traiter();
    const QPoint r(q.x() + 1, q.y() + 5);
    QVERIFY(TousDeCouleur(f->Image(), LignesSurBlanc(avant, m, r.x(), r.y()), kBleu));

    // Escape ends it: the picture is as before, the cursor and the info line too.
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(b.Outils().Aucun());
    QVERIFY(!b.Record().actif);
    QCOMPARE(f->Image(), avant);
    QVERIFY(!f->testAttribute(Qt::WA_SetCursor));
    QVERIFY(b.Info()->text().isEmpty());
    QVERIFY(b.fenetre->Icone(C::AnnulerOutil)->isChecked());

    // The command is a toggle: chosen while the crosshair is active it only ends it.
    b.fenetre->Executer(C::Reticule);
    QVERIFY(b.Outils().Actif(outil::Reticule));
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    b.fenetre->Executer(C::Reticule);
    QVERIFY(b.Outils().Aucun());
    QCOMPARE(f->Image(), avant);
}

void ReticuleTest::windowChangesAndDoubleClick() {
    Bureau b;
    // A new window ends the tools: it is there first.
    b.travail.TableDesFenetres().Creer(2);
    b.fenetre->SynchroniserFenetres();
    b.fenetre->MontrerFenetre(1);
    b.Traiter();
    TFenCourbe* f = b.Courbe();
    const QImage avant = f->Image().copy();
    b.fenetre->Executer(C::Reticule);
    const QPoint p = f->ZoneTrace().center() - QPoint(100, 80);
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    const QList<QPoint> lignes = LignesSurBlanc(avant, f->Monde(), p.x(), p.y());
    QVERIFY(TousDeCouleur(f->Image(), lignes, kBleu));

    b.fenetre->MontrerFenetre(2);
    b.Traiter();
    QVERIFY(b.Outils().Actif(outil::Reticule));
    QVERIFY(TousDeCouleur(f->Image(), lignes, kBlanc));
    b.fenetre->MontrerFenetre(1);
    b.Traiter();
    QVERIFY(TousDeCouleur(f->Image(), lignes, kBleu));

    // A double click places the relative origin at the crosshair.
    const QPoint q = p + QPoint(30, 20);
    // (the first click of a double click moves the crosshair there).
    QTest::mouseClick(f, Qt::LeftButton, {}, q);
    QTest::mouseDClick(f, Qt::LeftButton, {}, q);
    QVERIFY(!b.Record().OrigineAbsolue());
    QCOMPARE(b.Record().origineX, f->Monde().PWX(q.x()));
    QCOMPARE(b.Record().origineY, f->Monde().PWY(q.y()));

    // Full screen from its menu: the crosshair stays active there, drawn again.
    b.Item("ItemPleinEcran")->trigger();
    b.Traiter();
    QVERIFY(b.fenetre->SousFenetre(1)->isMaximized());
    QVERIFY(b.Outils().Actif(outil::Reticule));
    QVERIFY(b.Record().actif);
    QCOMPARE(f->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(f->Image().pixelColor(b.Record().derniereColonne, 2), kBleu);
}

void ReticuleTest::followingACurveChosenOnTheLegend() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    b.fenetre->Executer(C::Reticule);
    b.Item("ItemLieCourbe")->trigger();
    QVERIFY(b.Outils().Actif(outil::ReticuleAttente));
    QCOMPARE(b.Info()->text(), QStringLiteral("  Cliquer sur le nom de la courbe à suivre"));
    QCOMPARE(b.Info()->palette().color(QPalette::Window), QColor(0, 255, 255));

    const int u = b.travail.Variables().IndexVariable(QStringLiteral("U"));
    const NomLegende* nomU = nullptr;
    for (const NomLegende& n : f->Legende().noms)
        if (n.variable == u) nomU = &n;
    QVERIFY(nomU);
    const QPoint surU(nomU->x + 2, f->RectLegende().center().y());
    QTest::mouseClick(f, Qt::LeftButton, {}, surU);
    QCOMPARE(b.Record().courbe, u);
    QVERIFY(!b.Outils().Actif(outil::ReticuleAttente));
    QVERIFY(b.Item("ItemLieCourbe")->isChecked());

    // The mouse at the top of the plot, between two points: the column stays, the row goes
    // onto the curve between its neighbouring points.
    const Projection& m = f->Monde();
    const TypeId* v = b.Variable("U");
    int x = f->ZoneTrace().left() + f->ZoneTrace().width() / 2 + 1;
    int i = 1;
    const auto t = [&](int k) { return v->Abscisse(k, 1); };
    while (i < v->NbPoints && !(t(i) <= m.PWX(x) && m.PWX(x) <= t(i + 1)))
        ++i;
    QVERIFY(i < v->NbPoints);
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(x, f->ZoneTrace().top() + 2));
    QCOMPARE(b.Record().colonne, x);
    const double bas = std::min(v->LirePoint(i), v->LirePoint(i + 1));
    const double haut = std::max(v->LirePoint(i), v->LirePoint(i + 1));
    QVERIFY(b.Record().ligne >= m.WPY(haut) && b.Record().ligne <= m.WPY(bas));
    QVERIFY2(b.Info()->text().startsWith(QStringLiteral("[U]   T=")), qPrintable(b.Info()->text()));

    // Its name clicked again frees the crosshair.
    QTest::mouseClick(f, Qt::LeftButton, {}, surU);
    QCOMPARE(b.Record().courbe, 0);
    QVERIFY(b.Item("ItemLibre")->isChecked());
}

void ReticuleTest::popupMenuAndItsMenuBarForm() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    b.fenetre->Executer(C::Reticule);
    QMenu* menu = b.Reticule()->Menu();
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuReticule"));
    QTest::mousePress(f, Qt::RightButton, {}, f->ZoneTrace().center());
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(Visibles(menu),
             QStringList({"-- RETICULE --", "&Terminer", "Origine &absolue", "Origine &relative",
                          "&Nb chiffres affichés", "Afficher menu", "Plein &écran", "&Déplacement",
                          "Aide"}));
    QCOMPARE(
        Visibles(b.Item("ItemDeplacement")->menu()),
        QStringList({"Libre", "Trait horizontal fixe", "Trait vertical fixe", "Lié à une courbe"}));
    QVERIFY(b.Item("ItemLibre")->isChecked());
    menu->hide();

    // As the window's tool menu bar: "Masquer menu" instead of "Afficher menu", and the
    // empty item.
    b.Item("ItemAfficherMenu")->trigger();
    QVERIFY(f->BarreOutils() && f->BarreOutils()->isVisible());
    QVERIFY(b.Item("ItemMasquerMenu")->isVisible());
    QVERIFY(!b.Item("ItemAfficherMenu")->isVisible());
    QVERIFY(b.Item("ItemVide")->isVisible());
    QVERIFY(f->BarreOutils()->actions().contains(b.Item("ItemVide")));
    b.Item("ItemMasquerMenu")->trigger();
    QVERIFY(!f->BarreOutils()->isVisible());
    QVERIFY(b.Item("ItemAfficherMenu")->isVisible());

    // "&Terminer" ends all tools; the setting shows the bar at the next start.
    b.Item("ItemTerminer")->trigger();
    QVERIFY(b.Outils().Aucun());
    b.travail.options |= option::MenusOutils;
    b.fenetre->Executer(C::Reticule);
    QVERIFY(f->BarreOutils()->isVisible());
    b.fenetre->Executer(C::Reticule);
    QVERIFY(!f->BarreOutils()->isVisible());
}

void ReticuleTest::digitsFixedLinesAndModulus() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    b.fenetre->Executer(C::Reticule);
    const QPoint p = f->ZoneTrace().center();
    QTest::mouseClick(f, Qt::LeftButton, {}, p);

    // The digits dialog: 6 digits keeping the trailing zeros.
    bool vu = false;
    DialogueChiffres::FixerInterception([&vu](DialogueChiffres& d) {
        vu = d.windowTitle() == QStringLiteral("Nb de chiffres à afficher") &&
             d.SansZeros()->text() == QStringLiteral(" Supprimer les zéros en fin");
        d.Nombre()->setValue(6);
        d.SansZeros()->setChecked(false);
        return true;
    });
    b.Item("ItemChiffres")->trigger();
    DialogueChiffres::FixerInterception(nullptr);
    QVERIFY(vu);
    QCOMPARE(b.Record().chiffres, -6);

    // "Trait vertical fixe": a drag moves only the row.
    b.Item("ItemTraitVertical")->trigger();
    QVERIFY(b.Item("ItemTraitVertical")->isChecked());
    QTest::mousePress(f, Qt::LeftButton, {}, p + QPoint(40, 30));
    QTest::mouseMove(f, p + QPoint(60, 20));
    QTest::mouseRelease(f, Qt::LeftButton, {}, p + QPoint(60, 20));
    QCOMPARE(QPoint(b.Record().colonne, b.Record().ligne), QPoint(p.x(), p.y() + 20));
    QCOMPARE(QPoint(b.Record().colonneFixe, b.Record().ligneFixe), QPoint(p.x(), p.y() + 20));
    b.Item("ItemLibre")->trigger();

    // Modulus and argument only for a polar abscissa; the caption tells what it gives back.
    QVERIFY(!b.Item("ItemModuleArgument")->isVisible() ||
            !b.Item("ItemModuleArgument")->isEnabled());
    b.travail.TableDesFenetres().Donnees(1)->abscisse.genre = DefinitionAbscisse::Polaire;
    QTest::mousePress(f, Qt::RightButton, {}, p);
    QMenu* menu = b.Reticule()->Menu();
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(b.Item("ItemModuleArgument")->isVisible());
    QCOMPARE(b.Item("ItemModuleArgument")->text(), QStringLiteral("Module/Argument"));
    b.Item("ItemModuleArgument")->trigger();
    menu->hide();
    QVERIFY(b.Record().moduleArgument);
    QCOMPARE(b.Item("ItemModuleArgument")->text(), QStringLiteral("Cartésien"));
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    QVERIFY2(b.Info()->text().startsWith(QStringLiteral("Z=")), qPrintable(b.Info()->text()));
    QVERIFY(b.Info()->text().contains(QStringLiteral("     Phi=")));
}

QTEST_MAIN(ReticuleTest)
#include "ReticuleTest.moc"
