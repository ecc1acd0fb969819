/*
 * Checks EstimerParametres by sampling known curves and comparing the starting values it returns
 * with the curves' own parameters, their names, their active flags and the failure flag.
 * Linearisable models are run both through the fit and through the two-point fallback, then come
 * the exponential towards a plateau, damped oscillations given a period, and models that get no
 * estimate. Names are always compared in order with CatalogueModeles::NomsParametres(modele, 1).
 */
#include "core/modelling/Estimations.h"
#include "core/modelling/CatalogueModeles.h"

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

// Samples f at x = debut + pas·i for i from 0 to n−1; for example 0, 0.25 and 20 give x from 0 to
// 4.75.
Points Echantillonner(double debut, double pas, int n, const std::function<double(double)>& f) {
    Points p;
    for (int i = 0; i < n; ++i) {
        p.x.push_back(debut + pas * i);
        p.y.push_back(f(p.x.back()));
    }
    return p;
}

// The list is built in the order of e.valeurs, so both the count and the order of the estimated
// values must match the catalogue.
void VerifierNoms(const Estimation& e, int modele) {
    QStringList noms;
    for (const ValeurEstimee& v : e.valeurs)
        noms << v.nom;
    EXPECT_EQ(noms, CatalogueModeles::NomsParametres(modele, 1));
}

TEST(Estimations, ModelesLinearisablesParLAjustementPuisParDeuxPoints) {
    Points exp4 = Echantillonner(0, 0.25, 20, [](double x) { return 3 * std::exp(-0.5 * x); });
    Points exp4Signes = exp4;
    exp4Signes.y[5] = -exp4Signes.y[5]; // the fit fails (y of both signs); not a chosen point
    // At x = 0, 3/x is infinite in double arithmetic, so y[0] is replaced by a finite value the
    // two-point path must step over.
    Points exp5 = Echantillonner(0, 0.5, 20, [](double x) { return 2 * std::exp(3 / x); });
    exp5.y[0] = 7; // at x = 0 the fit fails; the two points move past it
    Points puissance = Echantillonner(0.5, 0.5, 20, [](double x) { return 2 * std::pow(x, 1.5); });
    Points puissanceSignes = puissance;
    puissanceSignes.y[5] = -puissanceSignes.y[5]; // points 2 and 18 are chosen
    const Points log = Echantillonner(1, 1, 20, [](double x) { return 1 + 2 * std::log10(x); });
    struct Cas {
        const char* quoi;
        int modele;
        // Each case holds a reference, so the sampled point sets above must outlive the loop.
        const Points& p;
        double a, b;
    };
    const Cas cas[] = {
        {"exp(bx), fit", modele::ExponentielleX, exp4, 3, -0.5},
        {"exp(bx), two points", modele::ExponentielleX, exp4Signes, 3, -0.5},
        {"exp(b/x), two points", modele::ExponentielleInverseX, exp5, 2, 3},
        {"power, fit", modele::Puissance, puissance, 2, 1.5},
        {"power, two points", modele::Puissance, puissanceSignes, 2, 1.5},
        {"log, fit", modele::LogDecimal, log, 1, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const Estimation e = EstimerParametres(c.modele, c.p.x, c.p.y);
        ASSERT_FALSE(e.echec);
        VerifierNoms(e, c.modele);
        // Noiseless data, so the tolerance of 1e-9 demands the exact parameters.
        EXPECT_NEAR(e.valeurs[0].valeur, c.a, 1e-9);
        EXPECT_NEAR(e.valeurs[1].valeur, c.b, 1e-9);
        EXPECT_TRUE(e.valeurs[0].actif && e.valeurs[1].actif);
    }

    // Two points at the same abscissa give no slope: every value is 0.
    const std::vector<double> x(10, 1.0), y{1, -1, 1, -1, 1, -1, 1, -1, 1, -1};
    // Every x is 1, so no pair of points has a slope and the fit also fails on y of both signs.
    const Estimation e = EstimerParametres(modele::ExponentielleX, x, y);
    EXPECT_TRUE(e.echec);
    for (const ValeurEstimee& v : e.valeurs)
        EXPECT_EQ(v.valeur, 0);
}

TEST(Estimations, ExponentielleVersUnPalier) {
    // Yp + (Yo − Yp)·exp(−(x − Xo)/Tau) from (1, 1) towards 5 with Tau = 2, over 4 Tau.
    const Points p =
        Echantillonner(1, 0.1, 81, [](double x) { return 5 - 4 * std::exp(-(x - 1) / 2); });
    // 81 points at a step of 0.1 run from x = 1 to 9, or 4 Tau, where y is 5 − 4·e⁻⁴ ≈ 4.93; Yp is
    // therefore expected as that last sample, not 5.
    const Estimation e = EstimerParametres(modele::Exponentielle, p.x, p.y);
    ASSERT_FALSE(e.echec);
    VerifierNoms(e, modele::Exponentielle);
    // Yo and Xo are the first point exactly and are left inactive.
    EXPECT_EQ(e.valeurs[0].valeur, 1); // Yo
    EXPECT_EQ(e.valeurs[1].valeur, 1); // Xo
    EXPECT_FALSE(e.valeurs[0].actif);
    EXPECT_FALSE(e.valeurs[1].actif);
    EXPECT_EQ(e.valeurs[2].valeur, p.y.back()); // Yp
    EXPECT_NEAR(e.valeurs[3].valeur, 2, 0.2);   // Tau
    EXPECT_TRUE(e.valeurs[2].actif && e.valeurs[3].actif);

    // Already at the plateau by the middle: a time constant still comes out.
    const Points plateau =
        Echantillonner(0, 0.5, 41, [](double x) { return 5 - 4 * std::exp(-x / 2); });
    // 41 points at a step of 0.5 span 10 Tau, so only a loose range around Tau = 2 is required.
    const Estimation e2 = EstimerParametres(modele::Exponentielle, plateau.x, plateau.y);
    ASSERT_FALSE(e2.echec);
    EXPECT_GT(e2.valeurs[3].valeur, 1);
    EXPECT_LT(e2.valeurs[3].valeur, 4);

    const std::vector<double> x{0, 1, 2, 3}, constant{2, 2, 2, 2};
    const Estimation e3 = EstimerParametres(modele::Exponentielle, x, constant);
    EXPECT_TRUE(e3.echec);
    for (const ValeurEstimee& v : e3.valeurs)
        EXPECT_EQ(v.valeur, 0);
}

TEST(Estimations, OscillationsAmorties) {
    const double pi = std::numbers::pi;
    struct Cas {
        int modele;
        double phi;
    };
    // At x = 4.5 the phase is π/2 + phi: starts rising and falling, on both branches of
    // asin and acos.
    const Cas cas[] = {
        {modele::SinusAmorti, -1.27},
        {modele::SinusAmorti, 1.33},
        {modele::CosinusAmorti, -0.37},
        {modele::CosinusAmorti, -2.77},
    };
    for (const Cas& c : cas) {
        // The trace tells cases apart by model times 100 plus the phase.
        SCOPED_TRACE(c.modele * 100 + c.phi);
        // Yo = 1, Ym = 2, Fo = 0.5 (P = 2), m = 0.02, starting at x = 4.5.
        const Points p = Echantillonner(4.5, 0.005, 2001, [&](double x) {
            const double u = 2 * pi * 0.5 * x + c.phi;
            return 1 + 2 * std::exp(-0.02 * 2 * pi * 0.5 * x) *
                           (c.modele == modele::SinusAmorti ? std::sin(u) : std::cos(u));
        });
        const Estimation e = EstimerParametres(c.modele, p.x, p.y, 2.0);
        ASSERT_FALSE(e.echec);
        VerifierNoms(e, c.modele);
        for (const ValeurEstimee& v : e.valeurs)
            EXPECT_TRUE(v.actif);
        EXPECT_NEAR(e.valeurs[0].valeur, 1, 0.1);
        // The amplitude is expected at the first point: 2·exp(−0.02·π·4.5) ≈ 1.51.
        EXPECT_NEAR(e.valeurs[1].valeur, 2 * std::exp(-0.02 * pi * 4.5), 0.25);
        // The frequency is 1/period exactly, so the period of 2.0 gives 0.5.
        EXPECT_EQ(e.valeurs[2].valeur, 0.5);
        EXPECT_NEAR(e.valeurs[3].valeur, 0.02, 0.01);
        // The phase, up to whole turns.
        const double ecart = std::remainder(e.valeurs[4].valeur - c.phi, 2 * pi);
        EXPECT_NEAR(ecart, 0, 0.25);
    }

    // Without a period: no frequency and no damping.
    const Points p = Echantillonner(0, 0.01, 500, [](double x) { return std::sin(3 * x); });
    // A zero period is not a failure: frequency and damping come out as exactly 0.
    const Estimation e = EstimerParametres(modele::SinusAmorti, p.x, p.y, 0.0);
    ASSERT_FALSE(e.echec);
    EXPECT_EQ(e.valeurs[2].valeur, 0);
    EXPECT_EQ(e.valeurs[3].valeur, 0);
}

TEST(Estimations, ModelesSansEstimation) {
    const std::vector<double> x{1, 2, 3}, y{1, 2, 3};
    for (int m : {modele::Lineaire, modele::Polynome, modele::Sinus, modele::SerieCosinus,
                  modele::AutreFonction}) {
        // These models return no values at all and do not report failure.
        const Estimation e = EstimerParametres(m, x, y, 1.0);
        EXPECT_TRUE(e.valeurs.empty()) << m;
        EXPECT_FALSE(e.echec) << m;
    }
}

} // namespace
