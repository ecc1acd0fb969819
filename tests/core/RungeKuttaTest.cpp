#include "core/analysis/RungeKutta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace pelavorine;

namespace {

using E = EnregistrementEquation;

struct Solution {
    RungeKutta::Statut statut = RungeKutta::Reussi;
    std::vector<double> x, y, d; // 1-based
};

Solution Resoudre(const E& e, int n) {
    Solution s;
    s.x.assign(static_cast<std::size_t>(n) + 1, 0.0);
    s.y = s.x;
    s.d = s.x;
    s.statut = RungeKutta(e).Integrer(n, s.x, s.y, s.d);
    return s;
}

// The largest gap between the points and f at their abscissas (the derivative with derivee).
double EcartMax(const Solution& s, const std::function<double(double)>& f, bool derivee = false) {
    double ecart = 0;
    for (std::size_t i = 1; i < s.x.size(); ++i)
        ecart = std::max(ecart, std::fabs((derivee ? s.d[i] : s.y[i]) - f(s.x[i])));
    return ecart;
}

E Equation(int forme, double a, double b, double c = 0) {
    E e;
    e.forme = static_cast<std::uint8_t>(forme);
    e.a = a;
    e.b = b;
    e.c = c;
    e.excitation = E::Echelon;
    e.K = 0;
    return e;
}

} // namespace

// y' = −y/τ, the undamped and the damped oscillator against their exact solutions: the error
// of the fourth-order method is about 16 times smaller when the step is halved.
TEST(RungeKuttaTest, SolutionsConvergeAsTheFourthPowerOfTheStep) {
    constexpr double tau = 0.2, w = 2 * std::numbers::pi * 3, zeta = 0.1;
    const double wd = w * std::sqrt(1 - zeta * zeta);
    struct Cas {
        const char* nom;
        E equation;
        std::function<double(double)> exacte;
        std::function<double(double)> derivee; // empty: not checked
    };
    E decharge = Equation(E::Ordre1, tau, 1);
    decharge.y0 = 1;
    E libre = Equation(E::Ordre2, 1, 0, w * w);
    libre.y0 = 1;
    E amorti = Equation(E::Ordre2, 1, 2 * zeta * w, w * w);
    amorti.y0 = 1;
    const Cas cas[] = {
        {"y' = -y/tau", decharge, [&](double x) { return std::exp(-x / tau); }, {}},
        {"undamped", libre, [&](double x) { return std::cos(w * x); },
         [&](double x) { return -w * std::sin(w * x); }},
        {"damped", amorti,
         [&](double x) {
             return std::exp(-zeta * w * x) * (std::cos(wd * x) + zeta * w / wd * std::sin(wd * x));
         },
         [&](double x) { return -w * w / wd * std::exp(-zeta * w * x) * std::sin(wd * x); }},
    };
    for (const Cas& c : cas) {
        E e = c.equation;
        e.max = 2;
        // 1001 and 2001 points: one step per interval, h = 2/1000 then 2/2000.
        const Solution grossiere = Resoudre(e, 1001);
        const Solution fine = Resoudre(e, 2001);
        ASSERT_EQ(grossiere.statut, RungeKutta::Reussi) << c.nom;
        EXPECT_DOUBLE_EQ(fine.x[2001], 2.0) << c.nom;
        const double e1 = EcartMax(grossiere, c.exacte), e2 = EcartMax(fine, c.exacte);
        EXPECT_LT(e1, 1e-5) << c.nom;
        EXPECT_GT(e1 / e2, 13.0) << c.nom;
        EXPECT_LT(e1 / e2, 19.0) << c.nom;
        if (c.derivee) {
            const double d1 = EcartMax(grossiere, c.derivee, true);
            const double d2 = EcartMax(fine, c.derivee, true);
            EXPECT_GT(d1 / d2, 13.0) << c.nom;
            EXPECT_LT(d1 / d2, 19.0) << c.nom;
        }
    }
}

TEST(RungeKuttaTest, VanDerPolGrowsIntoItsLimitCycle) {
    E e = Equation(E::VanDerPol, 1, -1, 1);
    e.mu = 1;
    e.y0 = 0.1;
    e.max = 60;
    const Solution s = Resoudre(e, 3001);
    ASSERT_EQ(s.statut, RungeKutta::Reussi);
    double debut = 0, fin = 0;
    for (int i = 1; i <= 3001; ++i) {
        if (s.x[i] < 1) debut = std::max(debut, std::fabs(s.y[i]));
        if (s.x[i] > 40) fin = std::max(fin, std::fabs(s.y[i]));
    }
    EXPECT_LT(debut, 0.2);
    EXPECT_NEAR(fin, 2.0, 0.03); // the cycle's amplitude is 2.009
}

// The cases the method choice turns into another equation.
TEST(RungeKuttaTest, DegenerateFormsAreSolvedAsTheirSimplerEquation) {
    // a = 1, b = 1, step K = 1 on [0, 5]: 1 − e^(−x), its derivative e^(−x) by differences.
    E charge = Equation(E::Ordre1, 1, 1);
    charge.K = 1;
    charge.max = 5;
    Solution s = Resoudre(charge, 200);
    EXPECT_EQ(RungeKutta::Methode(charge), MethodeEquation::PremierOrdre);
    EXPECT_LT(EcartMax(s, [](double x) { return 1 - std::exp(-x); }), 1e-8);
    EXPECT_LT(EcartMax(
                  s, [](double x) { return std::exp(-x); }, true),
              2e-3);

    // Form 1 with a = 0: 2y' + 4y = 1 (c = 4), so y = (1 − e^(−2x)) / 4.
    E sansA = Equation(E::Ordre2, 0, 2, 4);
    sansA.K = 1;
    sansA.max = 3;
    sansA.yp0 = 123; // no meaning for a first-order equation
    EXPECT_EQ(RungeKutta::Methode(sansA), MethodeEquation::PremierOrdre);
    s = Resoudre(sansA, 300);
    EXPECT_LT(EcartMax(s, [](double x) { return (1 - std::exp(-2 * x)) / 4; }), 1e-8);

    // Algebraic: form 0 with a = 0 is e / b, a second-order form with a = b = 0 is e / c;
    // a zero divisor gives 0. Abscissas evenly spaced from Min to Max.
    E algebrique = Equation(E::Ordre1, 0, 4);
    algebrique.excitation = E::Sinus;
    algebrique.E = 2;
    algebrique.F = 0.5;
    algebrique.Phi = 0.3;
    algebrique.min = -1;
    algebrique.max = 1;
    const auto sinus = [](double x) { return 2 * std::sin(std::numbers::pi * x + 0.3); };
    EXPECT_EQ(RungeKutta::Methode(algebrique), MethodeEquation::Algebrique);
    s = Resoudre(algebrique, 101);
    EXPECT_DOUBLE_EQ(s.x[1], -1);
    EXPECT_DOUBLE_EQ(s.x[51], 0);
    EXPECT_DOUBLE_EQ(s.x[101], 1);
    EXPECT_LT(EcartMax(s, [&](double x) { return sinus(x) / 4; }), 1e-15);
    EXPECT_LT(
        EcartMax(
            s,
            [&](double x) { return std::numbers::pi * std::cos(std::numbers::pi * x + 0.3) / 2; },
            true),
        5e-3);
    algebrique.b = 0;
    s = Resoudre(algebrique, 101);
    EXPECT_EQ(EcartMax(s, [](double) { return 0.0; }), 0);
    E parC = Equation(E::Seuil, 0, 0, 0.5);
    parC.excitation = E::Rampe;
    parC.u = 3;
    parC.v = -1;
    EXPECT_EQ(RungeKutta::Methode(parC), MethodeEquation::Algebrique);
    s = Resoudre(parC, 11);
    EXPECT_LT(EcartMax(s, [](double x) { return (3 * x - 1) / 0.5; }), 1e-14);
}

TEST(RungeKuttaTest, RightHandSidesFollowTheirForm) {
    E e = Equation(E::VanDerPol, 2, 3, 5);
    e.mu = 0.5;
    e.seuil = -1.5;
    e.excitation = E::Cosinus;
    e.E = 4;
    e.F = 0.25;
    e.Phi = 1;
    const double ex = 4 * std::cos(2 * std::numbers::pi * 0.25 * 0.7 + 1);
    EXPECT_DOUBLE_EQ(RungeKutta(e).Excitation(0.7), ex);
    // Van der Pol: D = b(1 − µy²).
    EXPECT_DOUBLE_EQ(RungeKutta(e).SecondOrdre(0.7, 2, -1), (ex + 3 * (1 - 0.5 * 4) - 10) / 2);
    // The threshold form: D = b(1 + µ) from |y| = |threshold| on, b(1 − µ) below.
    e.forme = E::Seuil;
    EXPECT_DOUBLE_EQ(RungeKutta(e).SecondOrdre(0.7, 1.5, -1), (ex + 3 * 1.5 - 7.5) / 2);
    EXPECT_DOUBLE_EQ(RungeKutta(e).SecondOrdre(0.7, -1.49, -1), (ex + 3 * 0.5 + 7.45) / 2);
    e.forme = E::Ordre2;
    EXPECT_DOUBLE_EQ(RungeKutta(e).SecondOrdre(0.7, 1, 2), (ex - 6 - 5) / 2);
}

// Sub-steps per output interval: 500 div N + 1, at most 10. The output must match a plain
// RK4 run with exactly that many steps per interval, and not one with a step more or less.
TEST(RungeKuttaTest, SubStepsFollowThePointCount) {
    const std::pair<int, int> table[] = {{1, 10},  {2, 10},  {50, 10}, {55, 10},  {56, 9},
                                         {100, 6}, {250, 3}, {501, 1}, {1000, 1}, {65535, 1}};
    for (const auto& [n, s] : table)
        EXPECT_EQ(RungeKutta::SousPas(n), s) << n;

    E e = Equation(E::Ordre2, 1, 0.4, 9);
    e.excitation = E::Sinus;
    e.E = 1;
    e.F = 0.7;
    e.y0 = 0.5;
    e.max = 3;
    const RungeKutta rk(e);
    const auto plain = [&](int n, int sousPas) {
        const int pas = (n - 1) * sousPas;
        const double h = 3.0 / pas;
        double y = 0.5, z = 0;
        std::vector<double> sortie{y};
        for (int k = 0; k < pas; ++k) {
            const double x = k * h;
            const auto f = [&](double xi, double yi, double zi) {
                return std::sin(2 * std::numbers::pi * 0.7 * xi) - 0.4 * zi - 9 * yi;
            };
            const double k1y = h * z, k1z = h * f(x, y, z);
            const double k2y = h * (z + k1z / 2), k2z = h * f(x + h / 2, y + k1y / 2, z + k1z / 2);
            const double k3y = h * (z + k2z / 2), k3z = h * f(x + h / 2, y + k2y / 2, z + k2z / 2);
            const double k4y = h * (z + k3z), k4z = h * f(x + h, y + k3y, z + k3z);
            y += (k1y + 2 * k2y + 2 * k3y + k4y) / 6;
            z += (k1z + 2 * k2z + 2 * k3z + k4z) / 6;
            if ((k + 1) % sousPas == 0) sortie.push_back(y);
        }
        return sortie;
    };
    for (int n : {50, 56}) {
        const Solution s = Resoudre(e, n);
        const int sousPas = RungeKutta::SousPas(n);
        for (int essai : {sousPas - 1, sousPas, sousPas + 1}) {
            const std::vector<double> attendu = plain(n, essai);
            double ecart = 0;
            for (int i = 1; i <= n; ++i)
                ecart = std::max(ecart, std::fabs(s.y[i] - attendu[i - 1]));
            if (essai == sousPas)
                EXPECT_LT(ecart, 1e-14) << n;
            else
                EXPECT_GT(ecart, 1e-11) << n << " with " << essai;
        }
    }
}

TEST(RungeKuttaTest, FaultsAndTinyCounts) {
    // y' = 1e10·y overflows: a value that is not finite stops the integration.
    E e = Equation(E::Ordre1, 1e-10, -1);
    e.y0 = 1;
    EXPECT_EQ(Resoudre(e, 100).statut, RungeKutta::Depassement);
    E vdp = Equation(E::VanDerPol, 1, 1, 1);
    vdp.mu = 1e6;
    vdp.y0 = 10;
    vdp.max = 10;
    EXPECT_EQ(Resoudre(vdp, 100).statut, RungeKutta::Depassement);
    E bornes = Equation(E::Ordre1, 1, 1);
    bornes.min = -1e308;
    bornes.max = 1e308; // the span itself is infinite
    EXPECT_EQ(Resoudre(bornes, 10).statut, RungeKutta::Depassement);

    E charge = Equation(E::Ordre1, 1, 1);
    charge.y0 = 0.25;
    std::vector<double> x(1), y(1), d;
    EXPECT_EQ(RungeKutta(charge).Integrer(0, x, y, d), RungeKutta::PointsIncorrects);
    // One point is the initial condition alone, without a step of zero length.
    x.assign(2, 0.0);
    y = x;
    d = x;
    EXPECT_EQ(RungeKutta(charge).Integrer(1, x, y, d), RungeKutta::Reussi);
    EXPECT_EQ(x[1], 0);
    EXPECT_EQ(y[1], 0.25);
    EXPECT_EQ(d[1], 0);
    // Spans shorter than the points asked for are refused rather than overrun.
    EXPECT_EQ(RungeKutta(charge).Integrer(5, x, y, d), RungeKutta::PointsIncorrects);
}

TEST(RungeKuttaTest, ShiftMovesValuesByThePointsItSpans) {
    // Abscissas 2, 2.1, 2.2…: the shift counts from the first one.
    std::vector<double> x(31);
    for (int i = 1; i <= 30; ++i)
        x[i] = 2 + (i - 1) * 0.1;
    const auto valeurs = [] {
        std::vector<double> v(31);
        for (int i = 1; i <= 30; ++i)
            v[i] = i;
        return v;
    };
    struct Cas {
        double d;
        int j;
        double premier, dernier; // values of points 1 and 30 after the shift
    };
    const Cas cas[] = {
        {x[11] - x[1], 10, 0, 20},         // the abscissa of point 11: 10 points later
        {x[11] - x[1] + 1e-13, 10, 0, 20}, // a rounding short of point 11 still reaches it
        {0.95, 10, 0, 20},                 // the first point at least 0.95 past the first
        {-1.0, 10, 11, 0},                 // 10 points earlier
        {0, 0, 1, 30},
        {0.01, 1, 0, 29}, // point 2 is the first to reach it
        {5.0, 0, 1, 30},  // no abscissa 5 past the first
    };
    for (const Cas& c : cas) {
        std::vector<double> v = valeurs();
        const int j = RungeKutta::Decaler(30, x, v, c.d);
        EXPECT_EQ(j, c.j) << c.d;
        EXPECT_EQ(v[1], c.premier) << c.d;
        EXPECT_EQ(v[30], c.dernier) << c.d;
        if (c.j == 10 && c.d > 0) {
            EXPECT_EQ(v[10], 0) << c.d;
            EXPECT_EQ(v[11], 1) << c.d;
        }
        if (c.j == 10 && c.d < 0) {
            EXPECT_EQ(v[20], 30) << c.d;
            EXPECT_EQ(v[21], 0) << c.d;
        }
    }
}
