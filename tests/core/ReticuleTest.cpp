#include "TravailDeTest.h"

#include "core/store/Nombres.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Projection.h"
#include "core/windows/Reticule.h"

#include <QPoint>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace pelavorine;
using namespace pelavorine::reticule;

namespace {

// Window 3 plots against the variable X; its plot area is 400 × 200 pixels from (40, 0).
class ReticuleTest : public TravailDeTest {
protected:
    DonneesFenetre* fenetre = nullptr;
    Projection projection;
    ReticuleFenetre r;
    int x = 0;

    void SetUp() override {
        table.ChangerNbPoints(5, true);
        fenetre = travail.TableDesFenetres().Creer(3);
        x = Table("X", {1, 2, 4, 8, 16});
        fenetre->abscisse.nom = QStringLiteral("X");
        fenetre->abscisse.variable = x;
        projection.DefinirClient(440, 220);
        projection.DefinirForme(450, 250);
        projection.DefinirMarges(40, 20, 0);
        Monde(0, 0, 20, 10);
        r.fenetre = 3;
    }
    void Monde(double x1, double y1, double x2, double y2) {
        projection.DefinirMonde(x1, y1, x2, y2);
        projection.Selectionner();
    }
    int Courbe(const char* nom, std::initializer_list<double> points) {
        const int slot = Table(QString::fromLatin1(nom), points);
        Var(slot).AfficherDans(3, true);
        return slot;
    }
    QPoint Pixel(double wx, double wy) const { return {projection.WPX(wx), projection.WPY(wy)}; }
    QString Valeurs(QPoint p) const {
        return TexteValeurs(r, *fenetre, projection, table, travail.nombres, p.x(), p.y());
    }
    QString Nombre(double v, const QString& unite, int chiffres) const {
        ReglagesNombres n = travail.nombres;
        n.garderZeros = false;
        return TexteValeurUnite(n, chiffres, unite, 0, v);
    }
};

TEST_F(ReticuleTest, LesTraitsFixesNeLaissentBougerQueLAutreCoordonnee) {
    struct Cas {
        reticule::Mouvement mouvement;
        bool colonneBouge;
        bool ligneBouge;
    };
    const Cas cas[] = {
        {Mouvement::Libre, true, true},
        {Mouvement::VerticalFixe, false, true},
        {Mouvement::HorizontalFixe, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.mouvement));
        r = ReticuleFenetre{};
        ChoisirMouvement(r, c.mouvement);
        EXPECT_EQ(MouvementCoche(r), c.mouvement);
        r.colonne = 100;
        r.ligne = 50;
        const QPoint p = Deplacer(r, *fenetre, projection, table, {300, 150}, true, false);
        EXPECT_EQ(p.x(), c.colonneBouge ? 300 : 100);
        EXPECT_EQ(p.y(), c.ligneBouge ? 150 : 50);
        if (c.mouvement != Mouvement::Libre) {
            // The fixed position follows what was kept.
            EXPECT_EQ(QPoint(r.colonneFixe, r.ligneFixe), p);
        }
        // With a modifier key the lines move freely.
        EXPECT_EQ(Deplacer(r, *fenetre, projection, table, {310, 160}, false, false),
                  QPoint(310, 160));
    }
    // Without a drawn crosshair, the new position is taken whole.
    r = ReticuleFenetre{};
    ChoisirMouvement(r, Mouvement::VerticalFixe);
    EXPECT_EQ(Deplacer(r, *fenetre, projection, table, {200, 80}, true, false), QPoint(200, 80));
}

TEST_F(ReticuleTest, SuivreUneCourbeInterpoleOuPrendLePoint) {
    // A zigzag: 0, 8, 0, 8, 0 at X = 1, 2, 4, 8, 16.
    const int a = Courbe("A", {0, 8, 0, 8, 0});
    ASSERT_TRUE(ClicCourbe(r, a, true));
    EXPECT_EQ(MouvementCoche(r), Mouvement::Courbe);

    // Between X = 8 and 16, at X = 12, far above the curve: the column stays on the mouse,
    // the row goes to the interpolated value 4.
    const QPoint milieu = Pixel(12, 10);
    QPoint p = Deplacer(r, *fenetre, projection, table, milieu, true, false);
    EXPECT_EQ(p.x(), milieu.x());
    EXPECT_EQ(p.y(), projection.WPY(4));
    EXPECT_EQ(r.dernierPoint, 4);
    // A quarter of the way from X = 2 (8) to X = 4 (0): 6.
    p = Deplacer(r, *fenetre, projection, table, Pixel(2.5, 0), true, false);
    EXPECT_EQ(p.y(), projection.WPY(6));
    EXPECT_EQ(r.dernierPoint, 2);

    // Close to the point X = 8 (within 0.5 % of X and 5 % of Y): the point itself.
    const QPoint point = Pixel(8, 8);
    p = Deplacer(r, *fenetre, projection, table, point + QPoint(1, 4), true, false);
    EXPECT_EQ(p, point);
    EXPECT_EQ(r.dernierPoint, 4);

    // The curve's multiplier and offset place the row where the curve is drawn.
    Var(a).Multiplicateur = 0.5;
    Var(a).Decalage = 1;
    p = Deplacer(r, *fenetre, projection, table, milieu, true, false);
    EXPECT_EQ(p.y(), projection.WPY(4 * 0.5 + 1));

    // Left of the first abscissa nothing brackets: the row leaves the plot, no values.
    p = Deplacer(r, *fenetre, projection, table, Pixel(0.5, 5), true, false);
    EXPECT_FALSE(DansLeTrace(projection, p.x(), p.y()));
    EXPECT_TRUE(Valeurs(p).isNull());

    // Clicking the followed curve again frees the crosshair.
    EXPECT_TRUE(ClicCourbe(r, a, false));
    EXPECT_EQ(r.courbe, 0);
    EXPECT_EQ(MouvementCoche(r), Mouvement::Libre);
    EXPECT_FALSE(ClicCourbe(r, a, false)); // free and not waiting: nothing to follow
}

TEST_F(ReticuleTest, SuivreEnAbscisseLogarithmiqueOuPolaire) {
    const int a = Courbe("A", {0, 8, 0, 8, 0});
    ClicCourbe(r, a, true);

    // Logarithmic: the world abscissa is log10(X); between X = 8 and 16 at X = 12.
    fenetre->abscisse.genre = DefinitionAbscisse::Logarithmique;
    Monde(0, 0, std::log10(20.0), 10);
    const QPoint log12 = Pixel(std::log10(12.0), 10);
    QPoint p = Deplacer(r, *fenetre, projection, table, log12, true, false);
    EXPECT_EQ(p.x(), log12.x());
    EXPECT_NEAR(p.y(), projection.WPY(4), 1);

    // Polar, angles in degrees: a circle of radius 2 over 0..360°.
    fenetre->abscisse.genre = DefinitionAbscisse::Polaire;
    const int angle = Table("ANGLE", {0, 90, 180, 270, 360});
    fenetre->abscisse.nom = QStringLiteral("ANGLE");
    fenetre->abscisse.variable = angle;
    const int cercle = Courbe("C", {2, 2, 2, 2, 2});
    r = ReticuleFenetre{};
    ClicCourbe(r, cercle, true);
    Monde(-4, -4, 4, 4);
    // Mouse towards 45° and towards −135° (225° of the curve): the point of the circle there.
    for (double degres : {45.0, -135.0}) {
        SCOPED_TRACE(degres);
        const double t = degres * std::numbers::pi / 180;
        p = Deplacer(r, *fenetre, projection, table, Pixel(3.5 * std::cos(t), 3.5 * std::sin(t)),
                     true, true);
        EXPECT_NEAR(p.x(), projection.WPX(2 * std::cos(t)), 1);
        EXPECT_NEAR(p.y(), projection.WPY(2 * std::sin(t)), 1);
    }
}

TEST_F(ReticuleTest, ValeursDepuisLOrigineRelativeAvecLesUnites) {
    fenetre->echelleX.unite = QStringLiteral("m");
    fenetre->echelleY.unite = QStringLiteral("V");
    r.chiffres = 3;
    // Enter at world (1, 2), then the crosshair at (3, 5): 2 and 3.
    r.colonne = projection.WPX(1);
    r.ligne = projection.WPY(2);
    EXPECT_EQ(ToucheReticule(r, projection, Qt::Key_Return, QString()).action,
              Touche::OrigineRelative);
    ASSERT_TRUE(PlacerOrigine(r, projection));
    EXPECT_FALSE(r.OrigineAbsolue());
    const QPoint p = Pixel(3, 5);
    EXPECT_EQ(Valeurs(p), QStringLiteral("X=") + Nombre(2, "m", 3) + QStringLiteral("     Y=") +
                              Nombre(3, "V", 3));
    EXPECT_TRUE(Valeurs(p).contains(QStringLiteral("V")));

    // A followed curve: its name first and its own units (offset and multiplier undone).
    const int a = Courbe("A", {0, 8, 0, 8, 0});
    Var(a).Unite = QStringLiteral("A");
    Var(a).Multiplicateur = 2;
    Var(a).Decalage = 1;
    ClicCourbe(r, a, true);
    EXPECT_EQ(Valeurs(p), QStringLiteral("[A]   X=") + Nombre(2, "m", 3) +
                              QStringLiteral("     Y=") + Nombre(1.5, "A", 3));
    OrigineAbsolue(r);
    EXPECT_TRUE(r.OrigineAbsolue());
    EXPECT_EQ(Valeurs(p), QStringLiteral("[A]   X=") + Nombre(3, "m", 3) +
                              QStringLiteral("     Y=") + Nombre(2, "A", 3));

    // Against time the abscissa is a duration.
    r.courbe = 0;
    fenetre->abscisse.variable = table.CaseTemps();
    ReglagesNombres sansZeros = travail.nombres;
    sansZeros.garderZeros = false;
    EXPECT_TRUE(Valeurs(p).startsWith(QStringLiteral("T=") +
                                      TexteDuree(sansZeros, 3, QStringLiteral("s"), true, 3)));
    // Outside the plot area nothing is shown.
    EXPECT_TRUE(Valeurs({10, 50}).isNull());
    EXPECT_TRUE(Valeurs({100, projection.H() - projection.B() + 1}).isNull());
}

TEST_F(ReticuleTest, ModuleArgumentEtAbscisseLogarithmique) {
    fenetre->echelleY.unite = QStringLiteral("V");
    r.chiffres = 4;
    fenetre->abscisse.genre = DefinitionAbscisse::Polaire;
    Monde(-2, -2, 2, 2);
    const QPoint p = Pixel(-1, -1);
    r.moduleArgument = true;
    EXPECT_EQ(Valeurs(p), QStringLiteral("Z=") + Nombre(std::sqrt(2.0), "V", 4) +
                              QStringLiteral("     Phi=") + Nombre(-135, "°", 4));
    // Straight up is 90°, not 0.
    EXPECT_TRUE(Valeurs(Pixel(0, 1)).endsWith(Nombre(90, "°", 4)));
    r.moduleArgument = false;
    EXPECT_TRUE(Valeurs(p).startsWith(QStringLiteral("X=") + Nombre(-1, "", 4)));

    // Logarithmic: the value of the abscissa, not its logarithm.
    fenetre->abscisse.genre = DefinitionAbscisse::Logarithmique;
    Monde(0, 0, 2, 10);
    EXPECT_TRUE(Valeurs(Pixel(1, 5)).startsWith(QStringLiteral("X=") + Nombre(10, "", 4)));
}

TEST_F(ReticuleTest, ChiffresAffiches) {
    // A negative count keeps the trailing zeros, whatever the program's setting.
    const QPoint p = Pixel(2.5, 5);
    travail.nombres.garderZeros = false;
    r.chiffres = -4;
    EXPECT_TRUE(Valeurs(p).startsWith(QStringLiteral("X=2.500"))) << Valeurs(p).toStdString();
    travail.nombres.garderZeros = true;
    r.chiffres = 4;
    EXPECT_TRUE(Valeurs(p).startsWith(QStringLiteral("X=2.5     "))) << Valeurs(p).toStdString();
    // The first start takes the program's count, with its zeros setting.
    travail.nombres.chiffres = 5;
    EXPECT_EQ(ChiffresParDefaut(travail.nombres), -5);
    travail.nombres.garderZeros = false;
    EXPECT_EQ(ChiffresParDefaut(travail.nombres), 5);
}

TEST_F(ReticuleTest, ToucheDeplacentDansLeTrace) {
    struct Cas {
        int code;
        const char* texte;
        QPoint depart;
        Touche::Action action;
        QPoint arrivee;
    };
    const int bas = projection.H() - projection.B();
    const Cas cas[] = {
        {Qt::Key_Left, "", {100, 50}, Touche::Deplacer, {99, 50}},
        {Qt::Key_Left, "", {40, 50}, Touche::Deplacer, {40, 50}},
        {Qt::Key_Right, "", {440, 50}, Touche::Deplacer, {440, 50}},
        {Qt::Key_Right, "", {100, 50}, Touche::Deplacer, {101, 50}},
        {Qt::Key_Up, "", {100, 0}, Touche::Deplacer, {100, 0}},
        {Qt::Key_Up, "", {100, 50}, Touche::Deplacer, {100, 49}},
        {Qt::Key_Down, "", {100, bas}, Touche::Deplacer, {100, bas}},
        {Qt::Key_Down, "", {100, 50}, Touche::Deplacer, {100, 51}},
        {Qt::Key_Enter, "", {100, 50}, Touche::OrigineRelative, {}},
        {Qt::Key_R, "r", {100, 50}, Touche::OrigineRelative, {}},
        {Qt::Key_Home, "", {100, 50}, Touche::OrigineAbsolue, {}},
        {Qt::Key_A, "A", {100, 50}, Touche::OrigineAbsolue, {}},
        {Qt::Key_Escape, "", {100, 50}, Touche::Fin, {}},
        {Qt::Key_B, "b", {100, 50}, Touche::Aucune, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.code);
        r.colonne = c.depart.x();
        r.ligne = c.depart.y();
        const Touche t = ToucheReticule(r, projection, c.code, QString::fromLatin1(c.texte));
        EXPECT_EQ(t.action, c.action);
        if (c.action == Touche::Deplacer) {
            EXPECT_EQ(t.position, c.arrivee);
        }
    }
    // The relative origin needs the crosshair in the plot.
    r.colonne = 10;
    r.ligne = 50;
    EXPECT_FALSE(PlacerOrigine(r, projection));
    EXPECT_TRUE(r.OrigineAbsolue());
}

TEST_F(ReticuleTest, CochesDuDeplacementParPriorite) {
    const int a = Courbe("A", {0, 1, 2, 3, 4});
    // A fixed line checked while following a curve drops the curve, and back.
    ClicCourbe(r, a, true);
    ChoisirMouvement(r, Mouvement::HorizontalFixe);
    EXPECT_EQ(r.courbe, 0);
    EXPECT_EQ(MouvementCoche(r), Mouvement::HorizontalFixe);
    ChoisirMouvement(r, Mouvement::VerticalFixe);
    EXPECT_FALSE(r.horizontalFixe);
    EXPECT_EQ(MouvementCoche(r), Mouvement::VerticalFixe);
    ClicCourbe(r, a, true);
    EXPECT_EQ(MouvementCoche(r), Mouvement::Courbe);
    ChoisirMouvement(r, Mouvement::Libre);
    EXPECT_EQ(MouvementCoche(r), Mouvement::Libre);
    EXPECT_EQ(r.courbe, 0);
}

} // namespace
