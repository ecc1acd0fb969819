#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/Aide.h"
#include "gui/app/LigneEtat.h"
#include "gui/windows/OutilTangente.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

using namespace pelavorine;
using C = Commande;

namespace {

const QColor kRouge(255, 0, 0);

// A desk whose window 1 shows Y = X² at X = 0, 1, 2, 3 against X.
struct Bureau : BureauDeTest {
    Bureau() {
        MontrerBureau();
        TableVariables& table = travail.Variables();
        const int x = table.CreerVariable(QStringLiteral("X"), 4, genre::Acquise);
        const int y = table.CreerVariable(QStringLiteral("Y"), 4, genre::Acquise);
        for (int i = 1; i <= 4; ++i) {
            table.Variable(x)->EcrirePoint(i, i - 1);
            table.Variable(y)->EcrirePoint(i, (i - 1) * (i - 1));
        }
        table.Variable(x)->CalculerStatistiques();
        table.Variable(y)->CalculerStatistiques();
        DonneesFenetre* f = travail.TableDesFenetres().Donnees(1);
        QVERIFY(f);
        f->abscisse.nom = QStringLiteral("X");
        f->abscisse.variable = x;
        f->echelleX.nom = QStringLiteral("X");
        f->echelleY.nom = QStringLiteral("Y");
        table.Variable(y)->AfficherDans(1, true);
        Redessiner();
    }

    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    ReparteurOutils& Outils() { return fenetre->Outils(); }
    OutilTangente* Tangente() {
        return dynamic_cast<OutilTangente*>(Outils().Outil(outil::Tangente));
    }
    QLabel* Info() { return fenetre->Etat()->Info(); }
    // The pixel of a world point of window 1.
    QPoint Pixel(double x, double y) {
        const Projection& m = Courbe()->Monde();
        return {m.WPX(x), m.WPY(y)};
    }
};

// The red pixels of the window's plot area.
QList<QPoint> PixelsRouges(const TFenCourbe& f) {
    QList<QPoint> points;
    const QRect zone = f.ZoneTrace();
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (f.Image().pixelColor(x, y) == kRouge) points << QPoint(x, y);
    return points;
}

// A move of the mouse over the window with no button held.
void Survoler(TFenCourbe* f, const QPoint& p) {
    QMouseEvent e(QEvent::MouseMove, p, f->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(f, &e);
}

double DistanceALaLigne(const QPoint& p, const LigneTangente& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double longueur = std::hypot(dx, dy);
    if (longueur == 0) return std::hypot(p.x() - l.x1, p.y() - l.y1);
    return std::abs(dy * (p.x() - l.x1) - dx * (p.y() - l.y1)) / longueur;
}

} // namespace

class TangenteTest : public QObject {
    Q_OBJECT
private slots:
    void followsDrawsAndKeeps();
    void underivableCurveEndsTheTool();
};

void TangenteTest::followsDrawsAndKeeps() {
    Bureau b;
    TFenCourbe* f = b.Courbe();
    QVERIFY(f);
    QVERIFY(b.Tangente());
    QVERIFY(PixelsRouges(*f).isEmpty());
    // Its help page is there (a missing page would open the contents instead).
    QCOMPARE(QFileInfo(Aide::Chemin(QString::fromLatin1(OutilTangente::PageAide))).fileName(),
             QStringLiteral("OutilTangente.htm"));
    b.fenetre->Executer(C::Tangente);
    QVERIFY(b.Outils().Actif(outil::Tangente));
    QVERIFY(b.fenetre->Icone(C::Tangente)->isChecked());

    // Near the point X = 2: the tangent y = 4x − 4, red across the plot, and its equation.
    const QPoint p = b.Pixel(2, 4);
    Survoler(f, p + QPoint(3, 2));
    QCOMPARE(f->cursor().shape(), Qt::BitmapCursor);
    const QString texte = b.Info()->text();
    QVERIFY2(QRegularExpression(QStringLiteral("^Y = 4(\\.0+)? X  - 4(\\.0+)?$"))
                 .match(texte)
                 .hasMatch(),
             qPrintable(texte));
    QCOMPARE(b.Info()->palette().color(QPalette::Window), QColor(255, 255, 0));
    const LigneTangente l = b.Tangente()->LigneTracee();
    QVERIFY(l.visible);
    const Projection& m = f->Monde();
    // Both ends on the tangent (within the pixel rounding) and inside the plot.
    for (const QPoint& bout : {QPoint(l.x1, l.y1), QPoint(l.x2, l.y2)}) {
        QVERIFY(f->ZoneTrace().adjusted(-1, -1, 1, 1).contains(bout));
        QVERIFY(std::abs(m.PWY(bout.y()) - (4 * m.PWX(bout.x()) - 4)) <
                2 * m.PixelMondeY(1) + 8 * m.PixelMondeX(1));
    }
    const QList<QPoint> rouges = PixelsRouges(*f);
    QVERIFY(rouges.size() >= std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) / 2);
    for (const QPoint& r : rouges)
        QVERIFY2(DistanceALaLigne(r, l) <= 1.5,
                 qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));

    // Off every curve: the line and the equation go.
    Survoler(f, p + QPoint(0, 40));
    QVERIFY(!b.Tangente()->LigneTracee().visible);
    QVERIFY(PixelsRouges(*f).isEmpty());
    QVERIFY(b.Info()->text().isEmpty());

    // Back on the point, a left click keeps the tangent as TG, shown in the window, then TG1.
    Survoler(f, p);
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    b.Traiter();
    TypeId* tg = b.Variable("TG");
    QVERIFY(tg);
    QVERIFY(tg->EstAffichee(1));
    QCOMPARE(tg->Couleur, 0x0000FF);
    const double attendus[] = {-4, 0, 4, 8};
    for (int i = 1; i <= 4; ++i)
        QVERIFY(std::abs(tg->LirePoint(i) - attendus[i - 1]) < 1e-9);
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    b.Traiter();
    QVERIFY(b.Variable("TG1"));
    // The line is still under the mouse after the window was drawn again.
    QVERIFY(b.Tangente()->LigneTracee().visible);

    // The right button ends the tool: the window gets its cursor back.
    QTest::mouseClick(f, Qt::RightButton, {}, p);
    QVERIFY(!b.Outils().Actif(outil::Tangente));
    QVERIFY(!b.fenetre->Icone(C::Tangente)->isChecked());
    QVERIFY(b.Info()->text().isEmpty());
    QVERIFY(f->cursor().shape() != Qt::BitmapCursor);
    QVERIFY(!b.Tangente()->LigneTracee().visible);

    // Started again, Escape ends it.
    b.fenetre->Executer(C::Tangente);
    Survoler(f, p);
    QVERIFY(b.Tangente()->LigneTracee().visible);
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(!b.Outils().Actif(outil::Tangente));
    QVERIFY(!b.Tangente()->LigneTracee().visible);
    // The menu item chosen again while active only ends the tool.
    b.fenetre->Executer(C::Tangente);
    b.fenetre->Executer(C::Tangente);
    QVERIFY(!b.Outils().Actif(outil::Tangente));
}

void TangenteTest::underivableCurveEndsTheTool() {
    Bureau b;
    BoitesAuto boites;
    TFenCourbe* f = b.Courbe();
    QVERIFY(f);
    // Y now has a single point: it cannot be derived.
    b.Variable("Y")->NbPoints = 1;
    b.Redessiner();
    b.fenetre->Executer(C::Tangente);
    Survoler(f, b.Pixel(0, 0) + QPoint(1, -1));
    QCOMPARE(boites.textes.size(), 1);
    QVERIFY2(boites.textes.front().startsWith(
                 QStringLiteral("Impossible de tracer la tangente sur la courbe Y\r\n")),
             qPrintable(boites.textes.front()));
    QVERIFY(!b.Outils().Actif(outil::Tangente));
    QVERIFY(!b.Tangente()->LigneTracee().visible);
    QVERIFY(b.Info()->text().isEmpty());
}

QTEST_MAIN(TangenteTest)
#include "TangenteTest.moc"
