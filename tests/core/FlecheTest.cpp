#include "core/store/ReglagesNombres.h"
#include "core/windows/GeometrieFleche.h"
#include "core/windows/Projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace pelavorine;
using namespace pelavorine::fleche;

namespace {

constexpr double kPi = std::numbers::pi;

// Client 500 × 300, margins L = 50, B = 30, no tool bar: the plot runs from x 50 to 500 and
// from y 0 to 270, the world [xmin, xmax] × [ymin, ymax] spread over it.
Projection Fenetre(double xmin, double xmax, double ymin, double ymax) {
    Projection p;
    p.DefinirClient(500, 300);
    p.DefinirForme(520, 340);
    p.DefinirMarges(50, 30, 0);
    p.DefinirMonde(xmin, ymin, xmax, ymax);
    p.Selectionner();
    return p;
}

} // namespace

TEST(Fleche, DirectionYVersLeHaut) {
    struct Cas {
        QPoint arrivee;
        double angle;
    };
    const QPoint depart(100, 100);
    for (const Cas& c :
         {Cas{{110, 100}, 0.0}, Cas{{100, 90}, kPi / 2}, Cas{{100, 110}, -kPi / 2},
          Cas{{90, 100}, kPi}, Cas{{110, 90}, kPi / 4}, Cas{{90, 110}, kPi + kPi / 4}})
        EXPECT_NEAR(Direction(depart, c.arrivee), c.angle, 1e-12)
            << c.arrivee.x() << "," << c.arrivee.y();
}

TEST(Fleche, TetesSelonLaPointe) {
    // Pointing right from (100, 100) with CW = 10: strokes 15 pixels long at ±π/8.
    const QPoint bout(100, 100);
    const TeteFleche simple = Tete(bout, 0, 10, 0, false);
    EXPECT_EQ(simple.remplissage, TeteFleche::Traits);
    EXPECT_EQ(simple.points, (QList<QPoint>{{100, 100}, {86, 106}, {86, 94}}));

    const TeteFleche pointue = Tete(bout, 0, 10, 3, false);
    EXPECT_EQ(pointue.remplissage, TeteFleche::Couleur);
    EXPECT_EQ(pointue.points, (QList<QPoint>{{100, 100}, {86, 106}, {92, 100}, {86, 94}}));

    EXPECT_EQ(Tete(bout, 0, 10, 1, false).remplissage, TeteFleche::Couleur);
    EXPECT_EQ(Tete(bout, 0, 10, 2, false).remplissage, TeteFleche::Fond);

    // The start of a double arrow: the head turned back.
    EXPECT_EQ(Tete(bout, 0, 10, 1, true).points,
              (QList<QPoint>{{100, 100}, {114, 94}, {114, 106}}));
    // An arrow pointing up has its strokes below its end.
    for (const QPoint& p : Tete(bout, kPi / 2, 10, 0, false).points.mid(1))
        EXPECT_GT(p.y(), 100);
}

TEST(Fleche, LaToleranceDePriseSuitLaLargeurDEcran) {
    EXPECT_EQ(TolerancePrise(800), 6);
    EXPECT_EQ(TolerancePrise(1024), 7);
    EXPECT_EQ(TolerancePrise(1280), 9);

    // A diagonal arrow: (155, 145) lies 7.07 pixels from its line.
    const QPoint a(100, 100), b(200, 200);
    struct Cas {
        QPoint souris;
        int ecran;
        bool prise;
    };
    for (const Cas& c :
         {Cas{{155, 146}, 1024, true}, Cas{{155, 145}, 1024, false}, Cas{{155, 145}, 1280, true},
          Cas{{160, 140}, 1280, false}, Cas{{100, 100}, 1024, true}, Cas{{203, 203}, 1024, true},
          // On the line's extension but outside the ends' rectangle.
          Cas{{96, 96}, 1280, false}, Cas{{204, 204}, 1280, false}})
        EXPECT_EQ(Prise(c.souris, a, b, c.ecran), c.prise)
            << c.souris.x() << "," << c.souris.y() << " @" << c.ecran;
    // A horizontal arrow is picked within 3 pixels of its line only (its rectangle).
    EXPECT_TRUE(Prise({150, 103}, {100, 100}, {200, 100}, 1280));
    EXPECT_FALSE(Prise({150, 104}, {100, 100}, {200, 100}, 1280));
}

TEST(Fleche, ExtremitesEtAlignementAvecMaj) {
    const QPoint a(100, 100), b(200, 200);
    EXPECT_EQ(ExtremiteProche({103, 97}, a, b), 1);
    EXPECT_EQ(ExtremiteProche({197, 203}, a, b), 2);
    EXPECT_EQ(ExtremiteProche({104, 100}, a, b), 0);
    EXPECT_EQ(ExtremiteProche({150, 150}, a, b), 0);

    struct Cas {
        QPoint souris;
        QPoint attendu;
    };
    for (const Cas& c : {Cas{{150, 120}, {150, 100}}, Cas{{40, 90}, {40, 100}},
                         Cas{{110, 150}, {100, 150}}, Cas{{120, 120}, {100, 120}}})
        EXPECT_EQ(Alignee(a, c.souris), c.attendu) << c.souris.x() << "," << c.souris.y();
}

TEST(Fleche, LeGlissementGardeLaFlecheDansLeTrace) {
    const Projection m = Fenetre(0, 450, 0, 270);
    const QPoint a(100, 100), b(200, 150), prise(10, 10);
    struct Cas {
        QPoint souris;
        QPoint p1;
    };
    for (const Cas& c : {
             Cas{{70, 60}, {60, 50}},     // free
             Cas{{20, 20}, {50, 10}},     // left of L
             Cas{{80, -40}, {70, 0}},     // above 0
             Cas{{480, 300}, {400, 220}}, // the end at W and H − B
         }) {
        const Glissement g = Glisser(a, b, c.souris, prise, m);
        EXPECT_EQ(g.p1, c.p1) << c.souris.x() << "," << c.souris.y();
        EXPECT_EQ(g.p2 - g.p1, b - a);
        EXPECT_EQ(g.prise, c.souris - g.p1);
    }
    // An arrow drawn from right to left keeps its end right of L too.
    const Glissement g = Glisser({300, 100}, {100, 100}, {0, 100}, {0, 0}, m);
    EXPECT_EQ(g.p1, QPoint(250, 100));
    EXPECT_EQ(g.p2, QPoint(50, 100));
}

TEST(Fleche, PlaceeEnMondeEtSuitLeZoom) {
    const Projection m = Fenetre(0, 450, 0, 270);
    FlecheFenetre f;
    // A click without moving: a horizontal arrow 30 pixels long.
    Placer(f, {100, 100}, {100, 100}, m);
    EXPECT_EQ(Debut(f, m), QPoint(100, 100));
    EXPECT_EQ(Fin(f, m), QPoint(130, 100));
    EXPECT_EQ(f.y1, f.y2);
    EXPECT_DOUBLE_EQ(f.x2 - f.x1, 30.0);
    EXPECT_EQ(f.angle, 0.0);

    Placer(f, {100, 200}, {150, 150}, m);
    EXPECT_DOUBLE_EQ(f.angle, kPi / 4);
    const FlecheFenetre avant = f;
    // Zoomed on the left half, twice as large: the world points stay, the pixels follow.
    const Projection zoom = Fenetre(0, 225, 0, 135);
    EXPECT_EQ(f, avant);
    EXPECT_EQ(Debut(f, zoom), QPoint(150, 130));
    EXPECT_EQ(Fin(f, zoom), QPoint(250, 30));
    EXPECT_FALSE(HorsVue(Debut(f, zoom), Fin(f, zoom), zoom));
    // Zoomed elsewhere: both ends out of view, on the same side.
    const Projection ailleurs = Fenetre(300, 450, 0, 270);
    EXPECT_TRUE(HorsVue(Debut(f, ailleurs), Fin(f, ailleurs), ailleurs));
    // Across the view with both ends outside on different sides: still drawn.
    EXPECT_FALSE(HorsVue({10, 100}, {600, 100}, m));
    EXPECT_TRUE(HorsVue({10, 100}, {40, 100}, m));
    EXPECT_TRUE(HorsVue({100, 310}, {200, 400}, m));
    EXPECT_TRUE(HorsVue({100, -5}, {200, -1}, m));
}

TEST(Fleche, Coefficients) {
    ReglagesNombres nombres;
    nombres.chiffres = 3;
    FlecheFenetre f;
    f.forme = FlecheFenetre::Trait;
    f.x1 = 0;
    f.y1 = 1;
    f.x2 = 2;
    f.y2 = 5;
    EXPECT_EQ(TexteCoefficients(f, nombres), QStringLiteral("y=a.x+b avec a= 2.00  et b=1.00"));
    f.x1 = 1;
    f.x2 = 3;
    f.y1 = 2;
    f.y2 = 1;
    EXPECT_EQ(TexteCoefficients(f, nombres), QStringLiteral("y=a.x+b avec a= -0.50  et b=2.50"));
    f.x2 = f.x1;
    EXPECT_EQ(TexteCoefficients(f, nombres), QStringLiteral("y=a.x+b avec Infini"));
}

TEST(Fleche, LesTouchesPoussentDUnPixelDansLesAxes) {
    const Projection m = Fenetre(0, 900, 0, 540); // 2 world units per pixel
    struct Cas {
        Sens sens;
        double x1, y1, x2, y2; // before
        bool bouge;
        double dx, dy;
    };
    for (const Cas& c : {
             Cas{Sens::Gauche, 10, 10, 20, 20, true, -2, 0},
             Cas{Sens::Gauche, 0, 10, 20, 20, false, 0, 0},
             Cas{Sens::Droite, 10, 10, 20, 20, true, 2, 0},
             Cas{Sens::Droite, 10, 10, 900, 20, false, 0, 0},
             Cas{Sens::Haut, 10, 10, 20, 20, true, 0, 2},
             Cas{Sens::Haut, 10, 540, 20, 20, false, 0, 0},
             Cas{Sens::Bas, 10, 10, 20, 20, true, 0, -2},
             Cas{Sens::Bas, 10, 10, 20, -1, false, 0, 0},
         }) {
        FlecheFenetre f;
        f.x1 = c.x1;
        f.y1 = c.y1;
        f.x2 = c.x2;
        f.y2 = c.y2;
        EXPECT_EQ(Pousser(f, c.sens, m), c.bouge) << static_cast<int>(c.sens);
        EXPECT_DOUBLE_EQ(f.x1, c.x1 + c.dx);
        EXPECT_DOUBLE_EQ(f.x2, c.x2 + c.dx);
        EXPECT_DOUBLE_EQ(f.y1, c.y1 + c.dy);
        EXPECT_DOUBLE_EQ(f.y2, c.y2 + c.dy);
    }
}

TEST(Fleche, TextesDesCommandes) {
    FlecheFenetre f;
    EXPECT_EQ(QuestionSupprimer(f), QStringLiteral("Supprimer la flèche ?"));
    f.forme = FlecheFenetre::TeteDouble;
    EXPECT_EQ(QuestionSupprimer(f), QStringLiteral("Supprimer la flèche ?"));
    f.forme = FlecheFenetre::Trait;
    EXPECT_EQ(QuestionSupprimer(f), QStringLiteral("Supprimer la droite ?"));
    EXPECT_EQ(QuestionSupprimerToutes(), QStringLiteral("Supprimer toutes les flèches"));
}

TEST(Fleche, LaVueSuitLaListeDeLaFenetre) {
    VueFleches vue;
    vue.Ajuster(2);
    vue.cachees[1] = true;
    vue.selectionnee = 1;
    vue.Ajuster(2);
    EXPECT_TRUE(vue.Cachee(1));
    EXPECT_FALSE(vue.Cachee(5));
    // The list lost an arrow (deleted elsewhere): nothing stays hidden or selected past it.
    vue.Ajuster(1);
    EXPECT_FALSE(vue.Cachee(0));
    EXPECT_EQ(vue.selectionnee, -1);
}
