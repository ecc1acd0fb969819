/*
 * Tests linear least-squares fitting of the model catalogue: AjusterLineaire takes a model,
 * points, optional uncertainties, a coefficient count and a pulsation, and returns a status,
 * coefficients, χ², r and an optional deviation. EvaluerModeleLineaire computes a fitted model at
 * one x with its own status, and PointsSautes counts the leading points a model cannot use.
 * Echantillonner builds exact samples of known functions, so each fit must recover its
 * coefficients within 1e-9, while the status tables fix which check wins when several inputs are
 * wrong at once.
 */
#include "core/modelling/AjustementLineaire.h"
#include "core/modelling/CatalogueModeles.h"
#include "core/modelling/GaussJordan.h"
#include "core/modelling/Optimiseur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace pelavorine;

namespace {

struct Points {
    std::vector<double> x, y;
};

// Builds n points with x = debut + pas·i and y = f(x); for example (1, 1, 20) gives x = 1 to 20.
Points Echantillonner(double debut, double pas, int n, const std::function<double(double)>& f) {
    Points p;
    for (int i = 0; i < n; ++i) {
        p.x.push_back(debut + pas * i);
        p.y.push_back(f(p.x.back()));
    }
    return p;
}

// A fit of y = 2x through exact points must give slope 2, a zero deviation and r = 1.
TEST(AjustementLineaire, DroiteParLOrigineExacte) {
    const std::vector<double> x{1, 2, 3}, y{2, 4, 6};
    const std::vector<double> sigma = Incertitudes(x, y, 0, 0);
    const ResultatLineaire r = AjusterLineaire(modele::Lineaire, x, y, sigma, 1);
    ASSERT_EQ(r.statut, 0);
    EXPECT_NEAR(r.coefficients[0], 2, 1e-12);
    ASSERT_TRUE(r.ecart.has_value());
    EXPECT_NEAR(*r.ecart, 0, 1e-12);
    EXPECT_NEAR(r.r, 1, 1e-12);
}

TEST(AjustementLineaire, StatutsDansLOrdreDesVerifications) {
    const Points dix = Echantillonner(1, 1, 20, [](double x) { return x; });
    const Points negatifs = Echantillonner(-2, 1, 5, [](double x) { return x * x + 1; });
    const Points deux = Echantillonner(1, 1, 2, [](double x) { return x; });
    const Points un = Echantillonner(1, 1, 1, [](double x) { return x; });
    // 10001 points are used to check the status reported just past a 10000-point limit.
    const Points beaucoup = Echantillonner(0, 1, 10001, [](double x) { return x; });
    const Points signesY = Echantillonner(1, 1, 5, [](double x) { return x - 3; });
    const Points signesX = Echantillonner(-2, 1, 5, [](double x) { return x; });
    struct Cas {
        const char* quoi;
        int modele;
        const Points& p;
        int m;
        int statut;
    };
    // One point with 10 coefficients gives 15 rather than 17, so the coefficient-count check comes
    // before the point-count check; with one point the linear model gives 11 where the affine one
    // gives 17.
    const Cas cas[] = {
        {"degree 9", modele::Polynome, dix, 10, 15},
        {"5 harmonics", modele::SerieSinus, dix, 11, 15},
        {"no coefficient", modele::Affine, dix, 0, 15},
        {"power of x < 0", modele::Puissance, negatifs, 2, 16},
        {"2 points, degree 2", modele::Polynome, deux, 3, 17},
        {"one point", modele::Affine, un, 2, 17}, // N < 2, then N < m: the last one counts
        {"one point, degree 9", modele::Polynome, un, 10, 15},
        {"10001 points", modele::Affine, beaucoup, 2, 18},
        {"y of both signs", modele::ExponentielleX, signesY, 2, 19},
        {"x of both signs", modele::LogNeperien, signesX, 2, 20},
        {"1/x at x = 0", modele::ExponentielleInverseX, signesX, 2, 20},
        {"one point, linear", modele::Lineaire, un, 1, 11},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(AjusterLineaire(c.modele, c.p.x, c.p.y, {}, c.m).statut, c.statut) << c.quoi;

    // Identical x values make the affine system singular, which is reported as having no solution.
    const std::vector<double> memeX{2, 2, 2}, y{1, 2, 3};
    EXPECT_EQ(AjusterLineaire(modele::Affine, memeX, y, {}, 2).statut,
              statut_modele::PasDeSolution);
}

TEST(AjustementLineaire, RetrouveLesCoefficientsDesModeles) {
    const double pi = std::numbers::pi;
    struct Cas {
        const char* quoi;
        int modele;
        Points p;
        int m;
        std::vector<double> attendus;
        // Every model but the cosine series uses a pulsation of 1.
        double pulsation = 1;
    };
    const Cas cas[] = {
        {"cubic",
         modele::Polynome,
         Echantillonner(-2, 0.5, 9, [](double x) { return 1 - 2 * x + 0.5 * x * x * x; }),
         4,
         {1, -2, 0, 0.5}},
        {"power",
         modele::Puissance,
         Echantillonner(0.5, 0.5, 10, [](double x) { return 2 * std::pow(x, 1.5); }),
         2,
         {2, 1.5}},
        {"negative power",
         modele::Puissance,
         Echantillonner(0.5, 0.5, 10, [](double x) { return -3 / x; }),
         2,
         {-3, -1}},
        {"exp(bx)",
         modele::ExponentielleX,
         Echantillonner(0, 0.5, 10, [](double x) { return 3 * std::exp(-0.5 * x); }),
         2,
         {3, -0.5}},
        {"exp(b/x)",
         modele::ExponentielleInverseX,
         Echantillonner(1, 1, 10, [](double x) { return 2 * std::exp(3 / x); }),
         2,
         {2, 3}},
        {"ln",
         modele::LogNeperien,
         Echantillonner(1, 1, 10, [](double x) { return 1 + 2 * std::log(x); }),
         2,
         {1, 2}},
        {"ln of negative x",
         modele::LogNeperien,
         Echantillonner(-10, 1, 10, [](double x) { return 1 + 2 * std::log(-x); }),
         2,
         {1, 2}},
        // b is the coefficient of log₁₀ x, the logarithm of the curve.
        {"log",
         modele::LogDecimal,
         Echantillonner(1, 1, 10, [](double x) { return 1 + 2 * std::log10(x); }),
         2,
         {1, 2}},
        {"cosine series",
         modele::SerieCosinus,
         Echantillonner(0, 0.01, 200,
                        [pi](double x) {
                            // u = 2π·5·x with pulsation 2π·5; the expected {1, 2, −3, 0, 0.5}
                            // shows the order constant, cos u, sin u, cos 2u, sin 2u, and 200
                            // points 0.01 apart cover 10 periods.
                            const double u = 2 * pi * 5 * x;
                            return 1 + 2 * std::cos(u) - 3 * std::sin(u) + 0.5 * std::sin(2 * u);
                        }),
         5,
         {1, 2, -3, 0, 0.5},
         2 * pi * 5},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const ResultatLineaire r = AjusterLineaire(c.modele, c.p.x, c.p.y, {}, c.m, c.pulsation);
        ASSERT_EQ(r.statut, 0);
        ASSERT_EQ(r.m, static_cast<int>(c.attendus.size()));
        for (std::size_t k = 0; k < c.attendus.size(); ++k)
            EXPECT_NEAR(r.coefficients[k], c.attendus[k], 1e-9);
        // The fitted model gives the points back.
        for (std::size_t i = 0; i < c.p.x.size(); ++i) {
            const ValeurLineaire v =
                EvaluerModeleLineaire(c.modele, r.coefficients, r.m, c.p.x[i], c.pulsation);
            // Fitting uses ln(−x) when every x is negative, but evaluation at a negative x gives
            // the drawing value instead of the sample.
            if (c.modele == modele::LogNeperien && c.p.x[i] < 0) continue; // drawn as −1e300
            ASSERT_EQ(v.statut, 0);
            // The tolerance scales with 1 + |y| so that large values are checked relatively and
            // values near zero absolutely.
            EXPECT_NEAR(v.y, c.p.y[i], 1e-9 * (1 + std::fabs(c.p.y[i])));
        }
    }
}

TEST(AjustementLineaire, PoidsEcartChi2) {
    // A constant through (0,0), (1,1), (2,0): c = 1/3, residuals −1/3, 2/3, −1/3.
    const std::vector<double> x{0, 1, 2}, y{0, 1, 0};
    const std::vector<double> sigma{0.5, 0.5, 0.5};
    ResultatLineaire r = AjusterLineaire(modele::Polynome, x, y, sigma, 1);
    ASSERT_EQ(r.statut, 0);
    EXPECT_NEAR(r.coefficients[0], 1.0 / 3, 1e-12);
    // χ² = Σr²/σ² = (1/9 + 4/9 + 1/9) / 0.25 = 8/3.
    EXPECT_NEAR(r.chi2, (2.0 / 3) / 0.25, 1e-12);
    EXPECT_NEAR(*r.ecart, std::sqrt((2.0 / 3) / 2), 1e-12); // Σr² = 2/3 over N − m = 2

    // The middle point, 100 times less certain, hardly counts.
    r = AjusterLineaire(modele::Polynome, x, y, std::vector<double>{0.5, 50, 0.5}, 1);
    // Weights 1/σ² are 4, 0.0004 and 4, so the weighted mean is 0.0004 / 8.0004, which equals 1e-4
    // / (2 + 1e-4).
    EXPECT_NEAR(r.coefficients[0], 1e-4 / (2 + 1e-4), 1e-12);

    // Without uncertainties every σ is 0.001 and r is 0.99.
    r = AjusterLineaire(modele::Polynome, x, y, {}, 1);
    // With σ = 0.001 each squared residual is weighted by 1e6, giving (2/3)·1e6.
    EXPECT_NEAR(r.chi2, (2.0 / 3) * 1e6, 1e-6);
    EXPECT_EQ(r.r, 0.99);

    // As many points as coefficients: the deviation is undefined, not infinite.
    r = AjusterLineaire(modele::Affine, std::vector<double>{0, 1}, std::vector<double>{1, 3}, {},
                        2);
    ASSERT_EQ(r.statut, 0);
    EXPECT_FALSE(r.ecart.has_value());
}

TEST(AjustementLineaire, EvaluationDesCasLimites) {
    const double pi = std::numbers::pi;
    struct Cas {
        const char* quoi;
        int modele;
        std::vector<double> c;
        double x;
        double y;
        int statut;
        double pulsation = 1;
    };
    const Cas cas[] = {
        {"a*X", modele::Lineaire, {3}, 2, 6, 0},
        {"polynomial", modele::Polynome, {1, -2, 0, 0.5}, 2, 1, 0},
        {"power, a = 0", modele::Puissance, {0, 2}, -1, 0, 0},
        {"power, b = 0", modele::Puissance, {-4, 0}, -1, -4, 0},
        {"power of x < 0", modele::Puissance, {2, 1.5}, -1, 0, 16},
        {"power at 0, b > 0", modele::Puissance, {2, 1.5}, 0, 0, 0},
        {"power at 0, b < 0", modele::Puissance, {-2, -1}, 0, -1e300, 0},
        {"exp, a = 0", modele::ExponentielleX, {0, 1}, 1, 0, 21},
        {"exp, a < 0", modele::ExponentielleX, {-2, 1}, 1, -2 * std::exp(1.0), 0},
        {"exp(b/x) at 0", modele::ExponentielleInverseX, {2, 1}, 0, 0, 20},
        {"ln at 0", modele::LogNeperien, {1, 2}, 0, -1e300, 0},
        {"log", modele::LogDecimal, {1, 2}, 100, 5, 0},
        {"sine, ω", modele::Sinus, {1, 0, 2}, 0.25, 3, 0, 2 * pi},
        {"overflow", modele::ExponentielleX, {1, 1000}, 1, 0, 500},
        {"model 6", modele::Exponentielle, {1, 2, 3, 4}, 1, 0, 0},
    };
    for (const Cas& c : cas) {
        const ValeurLineaire v =
            EvaluerModeleLineaire(c.modele, c.c, static_cast<int>(c.c.size()), c.x, c.pulsation);
        EXPECT_EQ(v.statut, c.statut) << c.quoi;
        // y is compared only when evaluation succeeded, since a failed evaluation leaves no value
        // to check.
        if (c.statut == 0) {
            EXPECT_NEAR(v.y, c.y, 1e-12) << c.quoi;
        }
    }
}

TEST(AjustementLineaire, PointsSautesEnDebutDePlage) {
    struct Cas {
        int modele;
        std::vector<double> x, y;
        int sautes;
    };
    const Cas cas[] = {
        {modele::Puissance, {0, 1, 2}, {0, 1, 4}, 1}, // (0, 0): x = 0, then y = 1
        {modele::Puissance, {1, 2, 3}, {0, 0, 4}, 1}, // only the first point
        {modele::Puissance, {0, 1, 2}, {5, 0, 4}, 2}, // x = 0, then the next y = 0
        {modele::ExponentielleX, {0, 1, 2}, {1, 2, 4}, 0},
        {modele::ExponentielleX, {0, 1, 2}, {0, 2, 4}, 1},
        {modele::LogDecimal, {0, 1, 2}, {0, 2, 4}, 1},
        {modele::ExponentielleInverseX, {0, 1, 2}, {3, 2, 4}, 1},
        {modele::Affine, {0, 1, 2}, {0, 2, 4}, 0},
    };
    // Only points at the start of the range are counted; an unusable value later on, such as y = 0
    // in the middle of the exponential cases, is not counted here.
    for (const Cas& c : cas)
        EXPECT_EQ(PointsSautes(c.modele, c.x, c.y), c.sautes) << c.modele;
}

} // namespace
