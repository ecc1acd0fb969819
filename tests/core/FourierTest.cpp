/*
 * Tests the library's forward and inverse Fourier transforms against sums computed here. Tables
 * are 1-based: index 0 is never a point, points run from 1 to n, and bin h sits at index h + 1.
 * The forward case windows and, if asked, pre-filters a random signal, then divides by the
 * window's mean. The tests check refused sizes and short tables by their status, each bin against
 * a direct DFT, the round trip, and the inverse with a kept band. The helpers below build the
 * signals, window weights, exact roots of unity and the reference sums.
 */
#include "core/calc/BibliothequeNumerique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

using namespace pelavorine::numerique;

namespace {

constexpr double Pi = std::numbers::pi;
using Complexe = std::complex<double>;

// Gives n + 1 entries with a NaN at index 0, so any read of that slot would spread NaN into the
// results. Points are uniform in [-0.5, 1.5). A fixed seed makes each expected value reproducible.
std::vector<double> Signal(int n, unsigned graine) {
    std::mt19937 g(graine);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<double> y(n + 1, std::numeric_limits<double>::quiet_NaN());
    for (int i = 1; i <= n; ++i)
        y[i] = u(g) + 0.5; // a mean too
    return y;
}

// The window is centred on point n/2, where u = 0 and the weight peaks. For Hann, i = n/2 gives 1,
// and i = n gives u = π and weight 0. Any Fenetre value not named below weighs 1, as the
// rectangular window does.
double Poids(Fenetre f, int i, int n) {
    const double u = 2 * Pi * (i - n / 2) / n;
    switch (f) {
    case Fenetre::Hamming:
        return 0.54 + 0.46 * std::cos(u);
    case Fenetre::Hann:
        return 0.5 + 0.5 * std::cos(u);
    case Fenetre::Blackman:
        return 0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2 * u);
    default:
        return 1;
    }
}

// e^{±2iπm/n}, with m reduced first so that the angle stays exact.
Complexe Racine(long long m, int n, int signe) {
    // The double modulo also folds a negative m into [0, n). For j·h = 32767·32767 at n = 32768
    // the angle stays below 2π instead of growing huge before cos and sin. A signe of -1 gives the
    // forward kernel and +1 the inverse one.
    const double angle = 2 * Pi * static_cast<double>(((m % n) + n) % n) / n;
    return {std::cos(angle), signe * std::sin(angle)};
}

// Direct DFT of x[1..n] divided by n: bin h at index h (0-based).
std::vector<Complexe> TfdDirecte(const std::vector<double>& x, int n) {
    // Costs n² products, so it is only used up to n = 2048.
    std::vector<Complexe> c(n);
    for (int h = 0; h < n; ++h) {
        Complexe s = 0;
        for (int j = 0; j < n; ++j)
            s += x[j + 1] * Racine(static_cast<long long>(j) * h, n, -1);
        c[h] = s / static_cast<double>(n);
    }
    return c;
}

// The pre-filter as a difference equation on its own: fourth-order, two passes, one state.
void PrefiltreDirect(std::vector<double>& x, int n) {
    // The states are not reset between passes, so the second pass starts from where the first one
    // ended. Each output is divided by a[0].
    const double b[5] = {1, 4, 6, 4, 1}, a[5] = {2.217, 5.385, 5.411, 2.507, 0.479};
    // Index k − 1 holds the input or output k samples back.
    std::vector<double> entrees(4, 0.0), sorties(4, 0.0); // most recent first
    for (int passe = 0; passe < 2; ++passe)
        for (int i = 1; i <= n; ++i) {
            double o = b[0] * x[i];
            for (int k = 1; k <= 4; ++k)
                o += b[k] * entrees[k - 1] - a[k] * sorties[k - 1];
            o /= a[0];
            // Pushing at the front and dropping the back keeps exactly four past values.
            entrees.insert(entrees.begin(), x[i]);
            entrees.pop_back();
            sorties.insert(sorties.begin(), o);
            sorties.pop_back();
            x[i] = o;
        }
}

double EcartAngle(double a, double b) {
    // Angles are compared modulo 2π, so π and −π differ by 0.
    return std::fabs(std::remainder(a - b, 2 * Pi));
}

} // namespace

TEST(FourierTest, TaillesRefusees) {
    struct Cas {
        int n;
        int attendu;
    };
    // The expected statuses show the range check coming before the power-of-2 check. 32770 is
    // refused as too large, while 1000 and 32769 are refused as not powers of 2. 8 and 32768 are
    // the accepted bounds.
    const std::vector<Cas> cas = {
        {1000, statut::PasNonUniforme},
        {4, statut::TropPeuDePoints},
        {7, statut::TropPeuDePoints},
        {0, statut::TropPeuDePoints},
        {-8, statut::TropPeuDePoints},
        {9, statut::PasNonUniforme},
        {24, statut::PasNonUniforme},
        {65536, statut::TropDePoints},
        {32770, statut::TropDePoints},
        {32769, statut::PasNonUniforme},
        {8, 0},
        {32768, 0},
    };
    for (const Cas& c : cas) {
        // For n ≤ 0 the tables hold a single entry.
        const int taille = std::max(c.n, 0) + 1;
        std::vector<double> y(taille, 1.0), a(taille), b(taille);
        EXPECT_EQ(TransformeeFourier(c.n, y, Fenetre::Rectangulaire, false, false, a, b).statut,
                  c.attendu)
            << "n = " << c.n;
        // The inverse, keeping every bin, must refuse the same sizes with the same status.
        EXPECT_EQ(TransformeeInverse(c.n, a, b, c.n, y).statut, c.attendu) << "n = " << c.n;
    }
    // 64 entries for n = 64 is one short of the n + 1 the call needs.
    std::vector<double> y(64, 1.0), a(65), b(65);
    EXPECT_EQ(TransformeeFourier(64, y, Fenetre::Rectangulaire, false, false, a, b).statut,
              statut::TableInvalide);
    std::vector<double> court(64);
    EXPECT_EQ(TransformeeFourier(64, a, Fenetre::Rectangulaire, false, false, court, b).statut,
              statut::TableInvalide);
    EXPECT_EQ(TransformeeInverse(64, a, b, 64, court).statut, statut::TableInvalide);
    std::vector<double> y64(65, 1.0);
    // 4 lies outside the named windows.
    EXPECT_EQ(TransformeeFourier(64, y64, static_cast<Fenetre>(4), false, false, a, b).statut,
              statut::Interne);
}

// Every bin, both halves, against the direct DFT of the windowed (and pre-filtered) signal,
// divided by the window's mean.
TEST(FourierTest, ContreLaTransformeeDirecte) {
    struct Cas {
        int n;
        Fenetre fenetre;
        bool prefiltre;
        bool polaire;
    };
    const std::vector<Cas> cas = {
        {8, Fenetre::Rectangulaire, false, false}, {8, Fenetre::Hann, false, true},
        {16, Fenetre::Hamming, false, false},      {64, Fenetre::Blackman, false, true},
        {64, Fenetre::Rectangulaire, false, true}, {128, Fenetre::Hann, true, false},
        {512, Fenetre::Hamming, true, true},       {1024, Fenetre::Rectangulaire, false, false},
        {2048, Fenetre::Blackman, false, false},
    };
    for (const Cas& c : cas) {
        const std::vector<double> y = Signal(c.n, static_cast<unsigned>(c.n) + c.polaire);
        std::vector<double> x = y;
        for (int i = 1; i <= c.n; ++i)
            x[i] *= Poids(c.fenetre, i, c.n);
        if (c.prefiltre) PrefiltreDirect(x, c.n);
        std::vector<Complexe> attendu = TfdDirecte(x, c.n);
        // The window's mean (coherent gain) is divided out.
        double somme = 0;
        for (int i = 1; i <= c.n; ++i)
            somme += Poids(c.fenetre, i, c.n);
        // Multiplying by n / somme divides by the window's mean. For the rectangular window somme
        // = n, so the factor is 1.
        for (Complexe& z : attendu)
            z *= c.n / somme;

        std::vector<double> a(c.n + 1), b(c.n + 1);
        const Transformee t = TransformeeFourier(c.n, y, c.fenetre, c.prefiltre, c.polaire, a, b);
        ASSERT_EQ(t.statut, 0) << "n = " << c.n;
        double maximum = 0;
        for (int h = 0; h < c.n; ++h) {
            // The mean and the bin at half the sampling frequency have no mirror.
            const double module = (h == 0 || h == c.n / 2 ? 1 : 2) * std::abs(attendu[h]);
            maximum = std::max(maximum, module);
            const int i = h + 1;
            if (c.polaire) {
                EXPECT_NEAR(a[i], module, 1e-12) << "n = " << c.n << ", i = " << i;
                // The phase of a near-zero bin is rounding noise, so it is left unchecked.
                if (module > 1e-9) {
                    EXPECT_LT(EcartAngle(b[i], std::arg(attendu[h])), 1e-9)
                        << "n = " << c.n << ", i = " << i << ": " << b[i];
                }
            } else {
                EXPECT_NEAR(a[i], attendu[h].real(), 1e-12) << "n = " << c.n << ", i = " << i;
                EXPECT_NEAR(b[i], attendu[h].imag(), 1e-12) << "n = " << c.n << ", i = " << i;
            }
        }
        // moduleMaximum is the largest doubled modulus, in cartesian mode too.
        EXPECT_NEAR(t.moduleMaximum, maximum, 1e-12) << "n = " << c.n;
    }
}

// The largest sizes, with an even and an odd count of stages, on bins spread over the
// spectrum (the direct sum of every bin would cost n² products).
TEST(FourierTest, GrandesTaillesContreLaSommeDirecte) {
    // 2^14 and 2^15 points. The chosen bins bracket the quarter, the half and the ends, and 24
    // more are drawn with seed n.
    for (int n : {16384, 32768}) {
        const std::vector<double> y = Signal(n, 7 + n);
        std::vector<double> a(n + 1), b(n + 1);
        const Transformee t = TransformeeFourier(n, y, Fenetre::Rectangulaire, false, false, a, b);
        ASSERT_EQ(t.statut, 0);
        std::vector<int> raies = {0,     1,         2,     3,         5,         64,    n / 4 - 1,
                                  n / 4, n / 2 - 1, n / 2, n / 2 + 1, 3 * n / 4, n - 2, n - 1};
        std::mt19937 g(n);
        for (int k = 0; k < 24; ++k)
            raies.push_back(static_cast<int>(g() % static_cast<unsigned>(n)));
        for (int h : raies) {
            Complexe somme = 0;
            for (int j = 0; j < n; ++j)
                somme += y[j + 1] * Racine(static_cast<long long>(j) * h, n, -1);
            somme /= static_cast<double>(n);
            // The tolerance scales with the largest modulus, since rounding grows with the values.
            EXPECT_NEAR(a[h + 1], somme.real(), 1e-12 * t.moduleMaximum) << n << ", raie " << h;
            EXPECT_NEAR(b[h + 1], somme.imag(), 1e-12 * t.moduleMaximum) << n << ", raie " << h;
        }
    }
}

TEST(FourierTest, AmplitudeEtPhaseDesHarmoniques) {
    const int n = 64;
    // A cosine of amplitude 2 at harmonic 3: modulus 2 at i = 4 (and at its mirror i = 62),
    // about 0 elsewhere; phase 0.
    std::vector<double> y(n + 1), a(n + 1), b(n + 1);
    for (int i = 1; i <= n; ++i)
        y[i] = 2 * std::cos(2 * Pi * 3 * (i - 1) / n);
    Transformee t = TransformeeFourier(n, y, Fenetre::Rectangulaire, false, true, a, b);
    ASSERT_EQ(t.statut, 0);
    EXPECT_NEAR(t.moduleMaximum, 2, 1e-12);
    // The mirror of harmonic 3 is bin 61, stored at index n − 2 = 62.
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(a[i], i == 4 || i == n - 2 ? 2 : 0, 1e-12) << "at i = " << i;
    EXPECT_NEAR(b[4], 0, 1e-12);

    // Mean 1.5, sine of amplitude 3 at harmonic 5, cosine of amplitude 0.5 at harmonic 9.
    for (int i = 1; i <= n; ++i) {
        const double u = 2 * Pi * (i - 1) / n;
        y[i] = 1.5 + 3 * std::sin(5 * u) + 0.5 * std::cos(9 * u);
    }
    t = TransformeeFourier(n, y, Fenetre::Rectangulaire, false, false, a, b);
    ASSERT_EQ(t.statut, 0);
    EXPECT_NEAR(a[1], 1.5, 1e-12);
    // A sine of amplitude 3 at harmonic 5 gives c5 = 3/(2i) = −1.5i, hence b[6] = −1.5. The cosine
    // of amplitude 0.5 at harmonic 9 gives a real part of 0.25 at a[10]. moduleMaximum is 2·1.5 =
    // 3.
    EXPECT_NEAR(b[6], -1.5, 1e-12);
    EXPECT_NEAR(a[10], 0.25, 1e-12);
    EXPECT_NEAR(t.moduleMaximum, 3, 1e-12);
    t = TransformeeFourier(n, y, Fenetre::Rectangulaire, false, true, a, b);
    EXPECT_NEAR(a[1], 1.5, 1e-12);
    EXPECT_NEAR(a[6], 3, 1e-12);
    // A pure sine has phase −π/2 against the cosine reference.
    EXPECT_NEAR(b[6], -Pi / 2, 1e-12);
    EXPECT_NEAR(a[10], 0.5, 1e-12);

    // Either output may be left out.
    std::vector<double> seul(n + 1);
    // An empty vector stands for the output left out, and the call still succeeds.
    t = TransformeeFourier(n, y, Fenetre::Rectangulaire, false, true, seul, {});
    EXPECT_EQ(t.statut, 0);
    EXPECT_NEAR(seul[6], 3, 1e-12);
    t = TransformeeFourier(n, y, Fenetre::Rectangulaire, false, false, {}, seul);
    EXPECT_NEAR(seul[6], -1.5, 1e-12);
    EXPECT_NEAR(t.moduleMaximum, 3, 1e-12);
}

TEST(FourierTest, AllerRetourRendLeSignal) {
    for (int n : {8, 16, 256, 4096, 32768}) {
        const std::vector<double> y = Signal(n, 40 + n);
        std::vector<double> a(n + 1), b(n + 1), r(n + 1);
        ASSERT_EQ(TransformeeFourier(n, y, Fenetre::Rectangulaire, false, false, a, b).statut, 0);
        // With a kept band of n every bin is used, so the inverse must rebuild y. Its
        // moduleMaximum is the largest |r[i]|.
        const Transformee t = TransformeeInverse(n, a, b, n, r);
        ASSERT_EQ(t.statut, 0) << "n = " << n;
        double maximum = 0;
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(r[i], y[i], 1e-12) << "n = " << n << ", i = " << i;
            maximum = std::max(maximum, std::fabs(y[i]));
        }
        EXPECT_NEAR(t.moduleMaximum, maximum, 1e-12) << "n = " << n;
    }
}

// Any spectrum (not only the transform of a real signal) with a kept band k: R is the real part
// of Σ C(h)·e^{2iπjh/n} over the kept bins h ≤ k or h ≥ n − k.
TEST(FourierTest, InverseContreLaSommeDirecte) {
    struct Cas {
        int n, k;
    };
    // Band n with n = 8 keeps every bin, and band n/2 with n = 64 does too, since h ≤ 32 or h ≥ 32
    // covers all. Band 0 keeps only the mean. Band −1 with n = 16 needs h ≤ −1 or h ≥ 17, keeps
    // nothing, and r must be all zeros.
    for (const Cas c : {Cas{8, 8}, Cas{8, 2}, Cas{64, 0}, Cas{64, 5}, Cas{64, 31}, Cas{64, 32},
                        Cas{512, 40}, Cas{16, -1}}) {
        // Independent random real and imaginary parts have no mirror symmetry, so only the real
        // part of the sum is compared.
        const std::vector<double> a = Signal(c.n, 3 * c.n), b = Signal(c.n, 5 * c.n + 1);
        std::vector<double> r(c.n + 1);
        const Transformee t = TransformeeInverse(c.n, a, b, c.k, r);
        ASSERT_EQ(t.statut, 0);
        double maximum = 0;
        for (int j = 0; j < c.n; ++j) {
            Complexe s = 0;
            for (int h = 0; h < c.n; ++h)
                if (h <= c.k || h >= c.n - c.k)
                    s += Complexe(a[h + 1], b[h + 1]) *
                         Racine(static_cast<long long>(j) * h, c.n, 1);
            EXPECT_NEAR(r[j + 1], s.real(), 1e-12)
                << "n = " << c.n << ", k = " << c.k << ", i = " << j + 1;
            maximum = std::max(maximum, std::fabs(s.real()));
        }
        EXPECT_NEAR(t.moduleMaximum, maximum, 1e-12) << "n = " << c.n << ", k = " << c.k;
    }
}

TEST(FourierTest, BandeGardeeFiltreLesHarmoniques) {
    // Harmonics 1, 3 and 6 through the transform and back keeping up to harmonic 3.
    const int n = 128;
    std::vector<double> y(n + 1), a(n + 1), b(n + 1), r(n + 1);
    auto u = [&](int i) { return 2 * Pi * (i - 1) / n; };
    // Harmonic 6 lies beyond the kept band of 3, while the 0.4 phase offset of harmonic 3 must
    // survive the round trip.
    for (int i = 1; i <= n; ++i)
        y[i] = 0.2 + std::sin(u(i)) + 2 * std::cos(3 * u(i) + 0.4) + std::sin(6 * u(i));
    ASSERT_EQ(TransformeeFourier(n, y, Fenetre::Rectangulaire, false, false, a, b).statut, 0);
    ASSERT_EQ(TransformeeInverse(n, a, b, 3, r).statut, 0);
    // The expected signal is y without its harmonic-6 term, matched to 1e-12 at every point.
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(r[i], 0.2 + std::sin(u(i)) + 2 * std::cos(3 * u(i) + 0.4), 1e-12) << "at " << i;
}
