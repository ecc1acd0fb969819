/*
 * Tests TracerVariable by letting it draw onto a recorder that keeps each call it makes to a
 * SurfaceTrace, then comparing the polylines, marks and sticks with pixel positions worked out
 * from a fixed projection. The fixture maps world 0..100 × 0..100 onto a 100 × 100 plot and builds
 * its variables in the test table. Each Tracer call clears the recorder before drawing, so every
 * check sees only the latest drawing. A one-pixel rasteriser turns polylines into pixel sets, so a
 * reduced drawing can be compared with the full one pixel by pixel. The last tests check
 * SourceAbscisse against TypeId::Abscisse, AdapterEchelle's multiplier and offset, and the flags
 * IndicateurTrace builds.
 */
#include "TravailDeTest.h"

#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"
#include "core/windows/TraceCourbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

using namespace pelavorine;

namespace {

// What a curve asked of its surface, call by call.
struct Appel {
    char type = 0; // 'P' polyline, 'M' mark, 'B' stick
    int style = 0;
    std::vector<QPoint> points;
    int base = 0;
    bool chapeau = false;
};

// Draws nothing and keeps each call in order, with its kind, style, points, base and cap, so a
// test can compare exactly what a curve asked for.
class Enregistreur : public SurfaceTrace {
public:
    std::vector<Appel> appels;

    // The span is only a view, so its points are copied into the record to outlive the call.
    void Polyligne(std::uint8_t style, std::span<const QPoint> points) override {
        appels.push_back({'P', style, {points.begin(), points.end()}, 0, false});
    }
    void Marque(std::uint8_t style, QPoint point) override {
        appels.push_back({'M', style, {point}, 0, false});
    }
    // Sticks have no style, so their style stays 0.
    void Baton(QPoint point, int base, bool chapeau) override {
        appels.push_back({'B', 0, {point}, base, chapeau});
    }

    // Keeps only the polyline calls, in call order, and drops marks and sticks.
    std::vector<std::vector<QPoint>> Polylignes() const {
        std::vector<std::vector<QPoint>> p;
        for (const Appel& a : appels)
            if (a.type == 'P') p.push_back(a.points);
        return p;
    }
    // Pairs each mark's style with its point; a mark record always holds exactly one point, so
    // front() is that point.
    std::vector<std::pair<int, QPoint>> Marques() const {
        std::vector<std::pair<int, QPoint>> m;
        for (const Appel& a : appels)
            if (a.type == 'M') m.emplace_back(a.style, a.points.front());
        return m;
    }
};

// Every pixel of a one-pixel line from a to b.
void Rasteriser(QPoint a, QPoint b, std::set<std::pair<int, int>>& pixels) {
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixels.insert({x, y});
        // The end is inserted before the loop stops, so both ends are in the set.
        if (x == b.x() && y == b.y()) break;
        const int e2 = 2 * err;
        // Both this step and the one below can fire on the same pass, which makes a diagonal move.
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Union of every segment's pixels. A one-point polyline adds nothing, and shared vertices fall
// together in the set, so the result does not depend on where a curve was split or how many
// vertices it has.
std::set<std::pair<int, int>> PixelsDe(const std::vector<std::vector<QPoint>>& polylignes) {
    std::set<std::pair<int, int>> pixels;
    for (const auto& p : polylignes)
        for (std::size_t i = 1; i < p.size(); ++i)
            Rasteriser(p[i - 1], p[i], pixels);
    return pixels;
}

// A plot area of 100 × 100 pixels for the world 0..100 × 0..100: pixel x = X + 10,
// pixel y = 100 − Y (the bottom of the area is row 100).
class TraceCourbeTest : public TravailDeTest {
protected:
    Projection projection;
    ParametresTrace parametres;
    Enregistreur surface;

    // Client 110 with margins of 10 leaves a 100-pixel plot; reduction is off so each test sees
    // every point unless it turns reduction on.
    void SetUp() override {
        projection.DefinirClient(110, 110);
        projection.DefinirForme(110, 110);
        projection.DefinirMarges(10, 10, 0);
        projection.DefinirMonde(0, 0, 100, 100);
        projection.Selectionner();
        parametres.projection = &projection;
        parametres.fenetre = 1;
        parametres.reduire = false;
    }

    // Holds only for the projection set in SetUp. Example: world (30, 40) gives pixel (40, 60).
    static QPoint Pixel(double x, double y) {
        return {static_cast<int>(std::lround(x)) + 10, 100 - static_cast<int>(std::lround(y))};
    }

    // Window 1 plots against X, given point by point.
    void AbscisseX(std::initializer_list<double> xs) {
        const int x = Table("X", xs);
        // Makes window 1 plot against this X.
        travail.TableDesFenetres().FixerAbscisse(1, "X", x, "");
    }

    // Y against the window abscissa X.
    int Courbe(std::initializer_list<double> xs, std::initializer_list<double> ys,
               std::uint8_t style = 0) {
        AbscisseX(xs);
        const int y = Table("Y", ys);
        Var(y).Style = style;
        Var(y).AfficherDans(1, true);
        return y;
    }

    // Clears the previous calls first, so the recorder holds only this drawing.
    void Tracer(int slot) {
        surface.appels.clear();
        TracerVariable(Var(slot), table, parametres, surface);
    }
};

// Walks styles 0 to 15 and an out-of-range 200. The offset of 20 lifts each point by 20 world
// units, and with a spacing of 2 the spaced marks fall on points 2 and 4.
TEST_F(TraceCourbeTest, ChaqueStyleDonneSesAppels) {
    const int y = Courbe({10, 20, 30, 40, 50}, {10, 20, 30, 40, 50});
    Var(y).Decalage = 20;
    parametres.espacement = 2;
    std::vector<QPoint> tous;
    for (double v : {10, 20, 30, 40, 50})
        tous.push_back(Pixel(v, v + 20));
    const std::vector<QPoint> pairs = {tous[1], tous[3]}; // points 2 and 4

    struct Cas {
        std::uint8_t style;
        bool polyligne;
        int marque;                  // style of the marks, 0 = none
        std::vector<QPoint> marques; // where
        bool batons;
    };
    const std::vector<Cas> cas = {
        {0, true, 0, {}, false},      {1, false, 1, tous, false},   {2, false, 2, tous, false},
        {3, false, 3, tous, false},   {4, false, 4, tous, false},   {5, false, 5, tous, false},
        {6, true, 2, pairs, false},   {7, true, 4, pairs, false},   {8, true, 5, pairs, false},
        {9, false, 0, {}, true},      {10, false, 0, {}, true},     {11, true, 0, {}, false},
        {12, false, 12, tous, false}, {13, false, 13, tous, false}, {14, true, 0, {}, false},
        {15, false, 0, {}, false},    {200, false, 0, {}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.style);
        Var(y).Style = c.style;
        Tracer(y);
        std::vector<std::vector<QPoint>> attendues;
        if (c.polyligne) attendues.push_back(tous);
        EXPECT_EQ(surface.Polylignes(), attendues);
        for (const Appel& a : surface.appels)
            if (a.type == 'P') {
                EXPECT_EQ(a.style, c.style);
            }
        std::vector<std::pair<int, QPoint>> marques;
        for (QPoint p : c.marques)
            marques.emplace_back(c.marque, p);
        EXPECT_EQ(surface.Marques(), marques);

        std::vector<QPoint> batons;
        for (const Appel& a : surface.appels) {
            if (a.type != 'B') continue;
            batons.push_back(a.points.front());
            // Offset 20 lies on row 100 − 20 = 80.
            EXPECT_EQ(a.base, 80); // the row of the curve's offset
            // Only style 10 caps its sticks, and only where the point is not on the base row.
            EXPECT_EQ(a.chapeau, c.style == 10 && a.points.front().y() != 80);
        }
        EXPECT_EQ(batons, c.batons ? tous : std::vector<QPoint>{});
    }
}

TEST_F(TraceCourbeTest, LesBatonsPartentDuDecalageOuDuBasPourLesBarres) {
    // Drawn at 70, 40 and 20 once the offset is added; the offset's row is 80.
    const int y = Courbe({10, 20, 30}, {50, 20, 0}, 10);
    Var(y).Decalage = 20;
    Tracer(y);
    ASSERT_EQ(surface.appels.size(), 3u);
    const std::vector<QPoint> pieds = {Pixel(10, 70), Pixel(20, 40), Pixel(30, 20)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(surface.appels[i].points.front(), pieds[i]);
        EXPECT_EQ(surface.appels[i].base, 80);
    }
    EXPECT_TRUE(surface.appels[0].chapeau);
    // The third value, 0 + 20 = 20, lies on row 80, the base itself.
    EXPECT_FALSE(surface.appels[2].chapeau); // on its base row: no cap

    // Bars stand on the bottom of the plot area.
    Var(y).Genre |= genre::Barres;
    // With Barres the base becomes the plot bottom, 110 − 10 = 100, so the third stick is no
    // longer on its base and is capped as well.
    Tracer(y);
    ASSERT_EQ(surface.appels.size(), 3u);
    for (const Appel& a : surface.appels) {
        EXPECT_EQ(a.base, projection.H() - projection.B());
        EXPECT_TRUE(a.chapeau);
    }
}

TEST_F(TraceCourbeTest, SortiesParLesCotesCoupentLaCourbe) {
    // Out on the left twice, back, out on the right twice, then straight to the left side.
    const int y = Courbe({20, -10, -20, 30, 150, 160, -30, 40}, {10, 20, 30, 40, 50, 60, 70, 80});
    Tracer(y);
    const auto p = [](double x, double y) { return Pixel(x, y); };
    // The data leave the plot on both sides. A segment is dropped when both ends lie outside on
    // the same side (−10 to −20, 150 to 160) or when it jumps from one side to the other (160 to
    // −30).
    const std::vector<std::vector<QPoint>> attendues = {
        {p(20, 10), p(-10, 20)},
        {p(-20, 30), p(30, 40), p(150, 50)},
        // point 6 stands alone (no line from 150 to 160, none from 160 to −30)
        {p(-30, 70), p(40, 80)},
    };
    EXPECT_EQ(surface.Polylignes(), attendues);

    // Marks turn into plain points where the curve is not joined.
    Var(y).Style = 2;
    Tracer(y);
    std::vector<int> styles;
    for (const auto& m : surface.Marques())
        styles.push_back(m.first);
    // Points 3, 6 and 7 are those reached with no line from the point before and get style 1;
    // point 1 has no point before and keeps style 2.
    EXPECT_EQ(styles, (std::vector<int>{2, 2, 1, 2, 2, 1, 1, 2}));
}

TEST_F(TraceCourbeTest, LOptionDiscontinuitesCoupeLesSautsAuTraversDeLaFenetre) {
    const int y = Courbe({10, 20, 30, 40, 50, 60}, {50, 150, -50, 50, -60, 120});
    Tracer(y);
    // Without the option, the jumps above and below the window stay one polyline of all six
    // points.
    ASSERT_EQ(surface.Polylignes().size(), 1u); // without the option: one line
    EXPECT_EQ(surface.Polylignes()[0].size(), 6u);

    parametres.indicateur = trace::Discontinuites;
    Tracer(y);
    const auto p = [](double x, double y) { return Pixel(x, y); };
    // The line breaks from 150 (above) to −50 (below) and from −60 (below) to 120 (above); point 6
    // is then left alone and makes no polyline.
    std::vector<std::vector<QPoint>> attendues = {
        {p(10, 50), p(20, 150)},
        {p(30, -50), p(40, 50), p(50, -60)},
    };
    EXPECT_EQ(surface.Polylignes(), attendues);

    // The jump is judged on the values as drawn, multiplier and offset applied: 15 × 10 is
    // above the window and −5 × 10 below it.
    for (int i = 1; i <= 6; ++i)
        Var(y).EcrirePoint(i, Var(y).LirePoint(i) / 10);
    Var(y).Multiplicateur = 10;
    Tracer(y);
    EXPECT_EQ(surface.Polylignes(), attendues);
    // Raw values that jump across the window, drawn within it (between 44 and 65).
    for (int i = 1; i <= 6; ++i)
        Var(y).EcrirePoint(i, Var(y).LirePoint(i) * 10);
    Var(y).Multiplicateur = 0.1;
    Var(y).Decalage = 50;
    Tracer(y);
    EXPECT_EQ(surface.Polylignes().size(), 1u);
}

TEST_F(TraceCourbeTest, LesCourbesDUneFamilleSontTraceesAPart) {
    // Three points per curve, so the seven values of F form curves of 3, 3 and 1 points.
    table.FixerNbPoint(3);
    AbscisseX({10, 20, 30});
    const int f = table.CreerVariable("F", 7, genre::Calculee | genre::Reseau);
    const double valeurs[] = {10, 20, 30, 40, 50, 60, 70};
    for (int i = 1; i <= 7; ++i)
        Var(f).EcrirePoint(i, valeurs[i - 1]);
    Var(f).NbCourbes = 3;
    Var(f).AfficherDans(1, true);
    Tracer(f);
    const auto p = [](double x, double y) { return Pixel(x, y); };
    // Each curve takes the window's abscissa from its start; the last curve, cut short after
    // one point, draws no line.
    const std::vector<std::vector<QPoint>> attendues = {
        {p(10, 10), p(20, 20), p(30, 30)},
        {p(10, 40), p(20, 50), p(30, 60)},
    };
    EXPECT_EQ(surface.Polylignes(), attendues);

    // With a single curve the family is drawn as one polyline.
    Var(f).NbCourbes = 1;
    Tracer(f);
    EXPECT_EQ(surface.Polylignes().size(), 1u);
}

// Checks SourceAbscisse against TypeId::Abscisse for each setup, in windows 0, 1 and 2, so the
// drawing and the variable agree on every point's abscissa.
TEST_F(TraceCourbeTest, LAbscisseDeChaquePointEstCelleDeLaVariable) {
    const int x = Table("X", {1, 2, 3, 0, 5});
    Table("TX", {7, 8, 9, 10, 11, 12});
    auto& fenetres = travail.TableDesFenetres();
    fenetres.FixerAbscisse(1, "X", x, "");
    fenetres.Creer(2); // on T
    const int f = table.CreerVariable("F", 8, genre::Calculee | genre::Reseau);
    for (int i = 1; i <= 8; ++i)
        Var(f).EcrirePoint(i, i);
    Var(f).AfficherDans(1, true);
    const int y = Table("Y", {4, 5, 6, 7, 8, 9});
    Var(y).AfficherDans(1, true);

    // Each configuration against what the variable itself answers, point by point.
    struct Cas {
        const char* nom;
        int slot;
        std::function<void()> preparer;
    };
    const std::vector<Cas> cas = {
        {"abscisse de la fenêtre", y, [] {}},
        {"famille au-delà de l'abscisse", f, [] {}},
        {"abscisse linéaire propre", y, [&] { Var(y).FixerAbscisseLineaire("XP", 10, 5); }},
        {"abscisse liée", y, [&] { Var(y).FixerAbscisseVariable("TX", "TX"); }},
        {"tableau d'abscisses", y,
         [&] {
             Var(y).FixerAbscisseLineaire("", 0, 0);
             Var(y).NomAbscisse = "PROPRE";
             for (int i = 1; i <= 6; ++i)
                 Var(y).EcrireAbscisse(i, i == 3 ? 0 : 100 + i);
         }},
        {"fenêtre sur T en points", y,
         [&] {
             Var(y).FixerAbscisseLineaire("", 0, 0);
             Var(y).AfficherDans(1, false);
             Var(y).AfficherDans(2, true);
             fenetres.Donnees(2)->abscisseEnPoints = true;
         }},
        {"sans fenêtre", y, [&] { Var(y).FixerFenetres(0); }},
    };
    int vues = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The setups run in order and each keeps the changes of the ones before, so every lambda
        // first undoes what it needs to.
        c.preparer();
        const TypeId& v = Var(c.slot);
        for (int fenetre : {0, 1, 2}) {
            const SourceAbscisse source(v, table, fenetre);
            // Indexes 0 and past NbPoints are read too, so out-of-range answers must match as
            // well.
            for (int i = 0; i <= v.NbPoints + 2; ++i)
                EXPECT_EQ(source.Valeur(i), v.Abscisse(i, fenetre)) << fenetre << " " << i;
            // Read a run at a time: within the points, and reaching beyond them; and viewed
            // where they are stored as they are read.
            for (const int dernier : {v.NbPoints, v.NbPoints + 2}) {
                // Prefilled with −7 so any slot that Valeurs leaves unwritten shows up as a
                // mismatch.
                std::vector<double> suite(static_cast<std::size_t>(dernier), -7.0);
                source.Valeurs(1, dernier, suite.data());
                // A non-empty view is indexed by point number, vue[i] for point i.
                const std::span<const double> vue = source.Vue(dernier);
                vues += !vue.empty();
                for (int i = 1; i <= dernier; ++i) {
                    EXPECT_EQ(suite[static_cast<std::size_t>(i - 1)], source.Valeur(i))
                        << fenetre << " " << i << " jusqu'à " << dernier;
                    if (!vue.empty()) {
                        EXPECT_EQ(vue[static_cast<std::size_t>(i)], source.Valeur(i))
                            << fenetre << " " << i << " vue jusqu'à " << dernier;
                    }
                }
            }
        }
    }

    // Proves at least one case went through the view, so its checks were not all skipped.
    EXPECT_GT(vues, 0); // the plain cases are viewed, and checked above

    // And the curve is drawn at those abscissas.
    Var(y).FixerFenetres(1);
    Var(y).FixerAbscisseLineaire("XP", 10, 5);
    Tracer(y);
    ASSERT_EQ(surface.Polylignes().size(), 1u);
    std::vector<QPoint> attendus;
    for (int i = 1; i <= 6; ++i)
        attendus.push_back(Pixel(5 + (i - 1) * 10, 3 + i));
    EXPECT_EQ(surface.Polylignes()[0], attendus);
}

// World X −1..3 over 100 pixels gives 25 pixels a decade: X = 10 is log 1, so pixel 10 + 2 × 25 =
// 60; X = 100 is pixel 85 and X = 1 is pixel 35.
TEST_F(TraceCourbeTest, AbscisseLogarithmiqueEtPolaire) {
    // World X from log10(0.1) to log10(1000): 25 pixels a decade.
    projection.DefinirMonde(-1, 0, 3, 100);
    projection.Selectionner();
    const int y = Courbe({0, 10, 100, -1, -2, 1}, {10, 20, 30, 40, 50, 60});
    parametres.indicateur = trace::Logarithmique;
    Tracer(y);
    const int gauche = -Projection::Debordement;
    // x ≤ 0 lies infinitely far on the left: the line to 10 comes from there, two such
    // points in a row are not joined.
    const std::vector<std::vector<QPoint>> attendues = {
        {{gauche, 90}, {60, 80}, {85, 70}, {gauche, 60}},
        {{gauche, 50}, {35, 40}},
    };
    EXPECT_EQ(surface.Polylignes(), attendues);

    // Polar: (Y cos X, Y sin X), X in radians, or in degrees with the flag.
    projection.DefinirMonde(-50, -50, 50, 50);
    projection.Selectionner();
    const int r = table.CreerVariable("R", 3, genre::Calculee);
    const int a = table.CreerVariable("A", 3, genre::Calculee);
    const double angles[] = {0, 90, 180};
    for (int i = 1; i <= 3; ++i) {
        Var(r).EcrirePoint(i, 40);
        Var(a).EcrirePoint(i, angles[i - 1]);
    }
    travail.TableDesFenetres().FixerAbscisse(1, "A", a, "");
    Var(r).AfficherDans(1, true);
    parametres.indicateur = trace::Polaire | trace::Degres;
    Tracer(r);
    // World −50..50 maps pixel x = X + 60 and pixel y = 50 − Y; radius 40 at 0°, 90° and 180°
    // gives (100,50), (60,10) and (20,50).
    const std::vector<std::vector<QPoint>> cercle = {{{100, 50}, {60, 10}, {20, 50}}};
    EXPECT_EQ(surface.Polylignes(), cercle);

    for (int i = 1; i <= 3; ++i)
        Var(a).EcrirePoint(i, angles[i - 1] * std::numbers::pi / 180);
    parametres.indicateur = trace::Polaire;
    Tracer(r);
    EXPECT_EQ(surface.Polylignes(), cercle);
}

TEST_F(TraceCourbeTest, MarquesEspaceesEtRondsHorsEcranOmis) {
    const int y = Courbe({5, 10, 15, 20, 25, 30, 35, 40, 45, 50},
                         {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}, 7);
    // Style 7 draws the line plus marks of style 4 on every third point: points 3, 6 and 9, at X
    // 15, 30 and 45.
    parametres.espacement = 3;
    Tracer(y);
    std::vector<std::pair<int, QPoint>> attendues;
    for (int i : {3, 6, 9})
        attendues.emplace_back(4, Pixel(5 * i, 50));
    EXPECT_EQ(surface.Marques(), attendues);
    EXPECT_EQ(surface.Polylignes().size(), 1u);

    // Filled circles beyond the screen are left out; other marks are not.
    parametres.largeurEcran = 40;
    Tracer(y);
    EXPECT_EQ(surface.Marques(), (std::vector<std::pair<int, QPoint>>{{4, Pixel(15, 50)}}));
    parametres.espacement = 0; // taken as 1
    Var(y).Style = 8;
    // Style 8 marks are not dropped past the screen width, and a spacing taken as 1 marks all ten
    // points.
    Tracer(y);
    EXPECT_EQ(surface.Marques().size(), 10u);
}

// An end of 0 stands for the curve's own end. A bound set inside the points gets a round of style
// 4, and only the points from premier to dernier are joined: 3..6 keeps 4 vertices, 3..0 keeps
// 3..8, and 2..50 keeps 2..8.
TEST_F(TraceCourbeTest, UnePlagePartielleEstMarqueeASesBouts) {
    const int y = Courbe({10, 20, 30, 40, 50, 60, 70, 80}, {1, 2, 3, 4, 5, 6, 7, 8}, 0);
    struct Cas {
        int premier, dernier;
        std::vector<QPoint> ronds;
        std::size_t sommets;
    };
    const std::vector<Cas> cas = {
        {0, 0, {}, 8},
        {1, 8, {}, 8},
        {3, 6, {Pixel(30, 3), Pixel(60, 6)}, 4},
        {3, 0, {Pixel(30, 3)}, 6},
        {0, 5, {Pixel(50, 5)}, 5},
        {2, 50, {Pixel(20, 2)}, 7}, // an end beyond the points is the last point
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.premier << ".." << c.dernier);
        parametres.premier = c.premier;
        parametres.dernier = c.dernier;
        Tracer(y);
        std::vector<std::pair<int, QPoint>> attendues;
        for (QPoint p : c.ronds)
            attendues.emplace_back(4, p);
        EXPECT_EQ(surface.Marques(), attendues);
        ASSERT_EQ(surface.Polylignes().size(), 1u);
        EXPECT_EQ(surface.Polylignes()[0].size(), c.sommets);
    }
    parametres.premier = 6;
    parametres.dernier = 3;
    Tracer(y);
    // A first point past the last draws nothing at all.
    EXPECT_TRUE(surface.appels.empty());
}

TEST_F(TraceCourbeTest, LaReductionGardePremierExtremesEtDernierParColonne) {
    // X 10 to 10.4 all round to pixel column 20; reduction keeps the first (50), the highest (70),
    // the lowest (30) and the last (55) in the order they come, then the next column at 11.
    const int y = Courbe({10, 10.2, 10.4, 10.3, 10.1, 11}, {50, 70, 30, 60, 55, 40});
    parametres.reduire = true;
    Tracer(y);
    const std::vector<std::vector<QPoint>> attendues = {
        {Pixel(10, 50), Pixel(10, 70), Pixel(10, 30), Pixel(10, 55), Pixel(11, 40)}};
    EXPECT_EQ(surface.Polylignes(), attendues);
}

TEST_F(TraceCourbeTest, LaReductionNeChangeAucunPixel) {
    // A dense noisy curve, many points per column, with excursions out of the window.
    const int n = 3000;
    const int x = table.CreerVariable("X", n, genre::Calculee);
    const int y = table.CreerVariable("Y", n, genre::Calculee);
    unsigned graine = 12345;
    for (int i = 1; i <= n; ++i) {
        // Linear congruential generator with a fixed seed, so the noise, spread over −10 to about
        // 10, is the same on every run.
        graine = graine * 1103515245u + 12345u;
        const double bruit = static_cast<double>((graine >> 16) % 1000) / 50.0 - 10;
        Var(x).EcrirePoint(i, -10 + 120.0 * i / n);
        // Pairs of points far above then far below the window.
        const double saut = i % 500 == 0 ? 200 : (i % 500 == 1 && i > 1 ? -200 : 0);
        Var(y).EcrirePoint(i, 50 + 45 * std::sin(i / 40.0) + bruit + saut);
    }
    travail.TableDesFenetres().FixerAbscisse(1, "X", x, "");
    Var(y).AfficherDans(1, true);
    for (std::uint32_t indicateur : {0u, trace::Discontinuites}) {
        SCOPED_TRACE(indicateur);
        parametres.indicateur = indicateur;
        parametres.reduire = false;
        Tracer(y);
        const auto complet = surface.Polylignes();
        parametres.reduire = true;
        Tracer(y);
        const auto reduit = surface.Polylignes();
        // The reduced drawing must cover exactly the same pixels and be split into the same number
        // of polylines.
        EXPECT_EQ(PixelsDe(reduit), PixelsDe(complet));
        EXPECT_EQ(reduit.size(), complet.size());
        // The jumps across the window break the curve with the option.
        EXPECT_GT(reduit.size(), indicateur ? 2u : 0u);
        std::size_t sommets = 0, sommetsComplets = 0;
        for (const auto& p : reduit) {
            // The abscissa only grows: each column is one run, at most 4 vertices.
            std::set<int> colonnes;
            for (QPoint q : p)
                colonnes.insert(q.x());
            // Each column keeps at most its first, highest, lowest and last vertex.
            EXPECT_LE(p.size(), 4 * colonnes.size());
            sommets += p.size();
        }
        for (const auto& p : complet)
            sommetsComplets += p.size();
        EXPECT_LT(sommets, sommetsComplets);
    }
}

// Checks the multiplier and offset AdapterEchelle sets so a variable's range falls on its
// reference's, which here is 0..10. Example: 2..4 gives ×5 − 10, so 2 maps to 0 and 4 to 10.
TEST_F(TraceCourbeTest, AdaptationDEchelleALaReference) {
    const int ref = Table("REF", {0, 10});
    Var(ref).CalculerStatistiques();
    struct Cas {
        const char* nom;
        bool adaptation;
        int reference;
        double minimum, maximum;
        bool arrondir;
        double multiplicateur, decalage;
    };
    // Rounding turns ratio 500 into 100 and 0.025 into 0.01. An empty range keeps ×1 and shifts
    // the value to 0. With no reference, or one that names no variable, the result is ×1 + 0, and
    // with adaptation off 7 and 9 stay.
    const std::vector<Cas> cas = {
        {"concordance", true, ref, 2, 4, false, 5, -10},
        {"arrondi en puissance de dix", true, ref, 0, 0.02, true, 100, 0},
        {"arrondi d'un rapport sous 1", true, ref, 0, 400, true, 0.01, 0},
        {"étendue nulle", true, ref, 3, 3, false, 1, -3},
        {"sans référence", true, 0, 2, 4, false, 1, 0},
        {"référence disparue", true, 200, 2, 4, false, 1, 0},
        {"sans adaptation", false, ref, 2, 4, false, 7, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh V for each case, so no multiplier or offset carries over from the case before.
        TypeId& v = Var(Table("V", {1}));
        v.AdaptationEchelle = c.adaptation;
        v.Reference = static_cast<std::int16_t>(c.reference);
        v.Minimum = c.minimum;
        v.Maximum = c.maximum;
        v.Multiplicateur = 7;
        v.Decalage = 9;
        AdapterEchelle(v, table, c.arrondir);
        EXPECT_DOUBLE_EQ(v.Multiplicateur, c.multiplicateur);
        EXPECT_DOUBLE_EQ(v.Decalage, c.decalage);
    }
}

TEST(IndicateurTrace, GenreDeLAbscisseEtDiscontinuites) {
    struct Cas {
        std::uint8_t genre;
        std::uint16_t options;
        bool degres;
        std::uint32_t attendu;
    };
    // Logarithmic adds 16 and polar adds 256; degrees add 0x200 only in polar. Discontinuites adds
    // 0x40, and of the options 0x7B only that flag shows in the result.
    const Cas cas[] = {
        {DefinitionAbscisse::Lineaire, 0, true, 0},
        {DefinitionAbscisse::Logarithmique, 0, true, 16},
        {DefinitionAbscisse::Polaire, 0, false, 256},
        {DefinitionAbscisse::Polaire, 0, true, 256 | 0x200},
        {DefinitionAbscisse::Lineaire, DonneesFenetre::Discontinuites, false, 0x40},
        {DefinitionAbscisse::Logarithmique, 0x7B, false, 16 | 0x40},
    };
    for (const Cas& c : cas) {
        DonneesFenetre f(1);
        f.abscisse.genre = c.genre;
        f.options = c.options;
        EXPECT_EQ(IndicateurTrace(f, c.degres), c.attendu) << int(c.genre) << " " << c.options;
    }
}

} // namespace
