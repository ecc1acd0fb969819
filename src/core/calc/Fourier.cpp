#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/TablesNumeriques.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <vector>

namespace pelavorine::numerique {

using interne::Contient;

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int DemiTailleMinimum = 4;
constexpr int DemiTailleMaximum = 16384;
constexpr int NbTailles = 13; // n = 8 .. 32768

// What a transform of n real points needs, computed once per size and thread: the n real
// points travel as n/2 complex ones (even samples as real parts, odd as imaginary parts).
struct Plan {
    int n = 0;
    int N = 0; // n/2, the size of the complex transform
    // Bit reversal of 0..N-1.
    std::vector<int> renverse;
    // Twiddles e^{-iπj/h} for j < h stored from index h, for h = 1, 2, 4 .. N: the stages
    // use h < N, and h = N (e^{-2iπk/n}) serves to unpack the n-point spectrum. Each is
    // computed directly, not by a recurrence, so their error does not grow with the size.
    std::vector<double> cosinus, sinus;
    // e^{-3iπj/2h} for j < h stored from index 2h, for the radix-4 passes (h = 4, 16 ..).
    std::vector<double> cosinus3, sinus3;
    // Windows w(1..n) at index i − 1, computed on first use.
    std::array<std::vector<double>, 4> fenetres;
    // Work tables.
    // The real and imaginary parts share one block, im a little past the end of re: tables
    // whose places lie a multiple of 4 KiB apart would compete for the same cache sets.
    std::vector<double> travail, signal;
    double* Re() { return travail.data(); }
    double* Im() { return travail.data() + N + EcartImaginaire; }
    static constexpr int EcartImaginaire = 72; // doubles: 576 bytes

    explicit Plan(int taille)
        : n(taille), N(taille / 2), renverse(N), cosinus(2 * N), sinus(2 * N), cosinus3(2 * N),
          sinus3(2 * N), travail(std::size_t(2 * N + EcartImaginaire)) {
        int bits = 0;
        while ((1 << bits) < N)
            ++bits;
        for (int j = 0; j < N; ++j) {
            int r = 0;
            for (int b = 0; b < bits; ++b)
                r |= ((j >> b) & 1) << (bits - 1 - b);
            renverse[j] = r;
        }
        for (int h = 1; h <= N; h *= 2)
            for (int j = 0; j < h; ++j) {
                const double angle = Pi * j / h;
                cosinus[h + j] = std::cos(angle);
                sinus[h + j] = -std::sin(angle);
            }
        for (int h = 4; 2 * h < N; h *= 4)
            for (int j = 0; j < h; ++j) {
                const double angle = 3 * Pi * j / (2 * h);
                cosinus3[2 * h + j] = std::cos(angle);
                sinus3[2 * h + j] = -std::sin(angle);
            }
    }

    const std::vector<double>& Poids(Fenetre genre) {
        std::vector<double>& w = fenetres[static_cast<int>(genre)];
        if (!w.empty()) return w;
        w.resize(n);
        const int c = n / 2;
        for (int i = 1; i <= n; ++i) {
            const double u = 2 * Pi * (i - c) / n;
            switch (genre) {
            case Fenetre::Rectangulaire:
                w[i - 1] = 1;
                break;
            case Fenetre::Hamming:
                w[i - 1] = 0.54 + 0.46 * std::cos(u);
                break;
            case Fenetre::Hann:
                w[i - 1] = 0.5 + 0.5 * std::cos(u);
                break;
            case Fenetre::Blackman:
                w[i - 1] = 0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2 * u);
                break;
            }
        }
        return w;
    }
};

// The plan for n, built on first use (throws std::bad_alloc).
Plan& PlanPour(int n) {
    thread_local std::array<std::unique_ptr<Plan>, NbTailles> plans;
    int rang = 0;
    while ((8 << rang) < n)
        ++rang;
    if (!plans[rang]) plans[rang] = std::make_unique<Plan>(n);
    return *plans[rang];
}

int StatutTaille(int n) {
    if (n / 2 < DemiTailleMinimum) return statut::TropPeuDePoints;
    if (n / 2 > DemiTailleMaximum) return statut::TropDePoints;
    if ((n & (n - 1)) != 0) return statut::PasNonUniforme;
    return statut::Succes;
}

// Four doubles worked on together: the compiler maps them onto the target's widest
// registers (two SSE2 ones, or one AVX one). In memory they are read and written through
// the pointer Q(p), at any double's address (through a reference, some compilers would take
// the vector's own alignment for granted).
using Quatre [[gnu::vector_size(32)]] = double;
using QuatreEnMemoire [[gnu::vector_size(32), gnu::aligned(8), gnu::may_alias]] = double;

inline const QuatreEnMemoire* Q(const double* p) {
    return reinterpret_cast<const QuatreEnMemoire*>(p);
}
inline QuatreEnMemoire* Q(double* p) {
    return reinterpret_cast<QuatreEnMemoire*>(p);
}

// The loops over the points are compiled for AVX2 and for any x86-64, the better one chosen
// when the program is loaded. Both do the same operations in the same order (no fused
// multiply-add), so their results are the same to the bit.
#if defined(__x86_64__)
#define DEUX_CIBLES [[gnu::target_clones("avx2", "default")]]
#else
#define DEUX_CIBLES
#endif

// Radix-2 decimation-in-time butterflies on N complex points in bit-reversed order, forward
// direction (e^{-i...}); the inverse swaps the real and imaginary tables, which conjugates
// input and output. First the stages h = 1 and h = 2 together: their twiddles are 1 and −i.
void PremiersEtages(int N, double* __restrict__ re, double* __restrict__ im) {
    for (int a = 0; a < N; a += 4) {
        const double r0 = re[a] + re[a + 1], i0 = im[a] + im[a + 1];
        const double r1 = re[a] - re[a + 1], i1 = im[a] - im[a + 1];
        const double r2 = re[a + 2] + re[a + 3], i2 = im[a + 2] + im[a + 3];
        const double r3 = re[a + 2] - re[a + 3], i3 = im[a + 2] - im[a + 3];
        re[a] = r0 + r2;
        im[a] = i0 + i2;
        re[a + 2] = r0 - r2;
        im[a + 2] = i0 - i2;
        re[a + 1] = r1 + i3; // (r3 + i·i3)·(−i) = i3 − i·r3
        im[a + 1] = i1 - r3;
        re[a + 3] = r1 - i3;
        im[a + 3] = i1 + r3;
    }
}

// Then h = 4, 8 .. N/2, two stages per pass over the tables as one radix-4 butterfly on the
// four quarters a, b, c, d of each block of 4h points, and a last radix-2 stage when the
// count of stages is odd. With w = e^{-iπj/2h}, stages h and 2h give
// a + w²b ± (wc + w³d) at j and j + 2h, and a − w²b ∓ i(wc − w³d) at j + h and j + 3h: three
// complex products instead of four.
DEUX_CIBLES
void EtagesSuivants(const Plan& plan, double* __restrict__ re, double* __restrict__ im) {
    const int N = plan.N;
    const double* cosinus = plan.cosinus.data();
    const double* sinus = plan.sinus.data();
    int h = 4;
    for (; 2 * h < N; h *= 4) {
        const double *wr1 = cosinus + h, *wi1 = sinus + h;
        const double *wr2 = cosinus + 2 * h, *wi2 = sinus + 2 * h;
        const double *wr3 = plan.cosinus3.data() + 2 * h, *wi3 = plan.sinus3.data() + 2 * h;
        for (int debut = 0; debut < N; debut += 4 * h)
            for (int j = 0; j < h; j += 4) {
                double* ra = re + debut + j;
                double* ia = im + debut + j;
                const Quatre ar = *Q(ra), ai = *Q(ia);
                const Quatre br = *Q(ra + h), bi = *Q(ia + h);
                const Quatre cr = *Q(ra + 2 * h), ci = *Q(ia + 2 * h);
                const Quatre dr = *Q(ra + 3 * h), di = *Q(ia + 3 * h);
                const Quatre w1r = *Q(wr1 + j), w1i = *Q(wi1 + j);
                const Quatre w2r = *Q(wr2 + j), w2i = *Q(wi2 + j);
                const Quatre w3r = *Q(wr3 + j), w3i = *Q(wi3 + j);
                const Quatre Br = w1r * br - w1i * bi, Bi = w1r * bi + w1i * br;
                const Quatre Cr = w2r * cr - w2i * ci, Ci = w2r * ci + w2i * cr;
                const Quatre Dr = w3r * dr - w3i * di, Di = w3r * di + w3i * dr;
                const Quatre s1r = ar + Br, s1i = ai + Bi, d1r = ar - Br, d1i = ai - Bi;
                const Quatre s2r = Cr + Dr, s2i = Ci + Di, d2r = Cr - Dr, d2i = Ci - Di;
                *Q(ra) = s1r + s2r;
                *Q(ia) = s1i + s2i;
                *Q(ra + 2 * h) = s1r - s2r;
                *Q(ia + 2 * h) = s1i - s2i;
                *Q(ra + h) = d1r + d2i; // − i·(d2r + i·d2i) = d2i − i·d2r
                *Q(ia + h) = d1i - d2r;
                *Q(ra + 3 * h) = d1r - d2i;
                *Q(ia + 3 * h) = d1i + d2r;
            }
    }
    if (h < N) {
        const double *wr = cosinus + h, *wi = sinus + h;
        for (int debut = 0; debut < N; debut += 2 * h)
            for (int j = 0; j < h; j += 4) {
                double* ra = re + debut + j;
                double* ia = im + debut + j;
                const Quatre w1r = *Q(wr + j), w1i = *Q(wi + j);
                const Quatre br = *Q(ra + h), bi = *Q(ia + h), ar = *Q(ra), ai = *Q(ia);
                const Quatre tr = w1r * br - w1i * bi, ti = w1r * bi + w1i * br;
                *Q(ra + h) = ar - tr;
                *Q(ia + h) = ai - ti;
                *Q(ra) = ar + tr;
                *Q(ia) = ai + ti;
            }
    }
}

// The first two stages on four points a..a+3 held across four vectors v[m] (one per point),
// each with the parts (re, im) of group A in lanes 0, 1 and of group C in lanes 2, 3; the
// results are turned the right way and stored as a..a+3 of both groups.
inline void QuatrePoints(const Quatre* v, double* reA, double* imA, double* reC, double* imC) {
    const Quatre s0 = v[0] + v[1], d1 = v[0] - v[1];
    const Quatre s2 = v[2] + v[3], d3 = v[2] - v[3];
    // (i3, −r3): adding it is r1 + i3, i1 − r3, subtracting it r1 − i3, i1 + r3.
    const Quatre t = __builtin_shufflevector(d3, d3, 1, 0, 3, 2) * Quatre{1, -1, 1, -1};
    const Quatre o0 = s0 + s2, o1 = d1 + t, o2 = s0 - s2, o3 = d1 - t;
    const Quatre p0 = __builtin_shufflevector(o0, o1, 0, 4, 2, 6);
    const Quatre p1 = __builtin_shufflevector(o0, o1, 1, 5, 3, 7);
    const Quatre p2 = __builtin_shufflevector(o2, o3, 0, 4, 2, 6);
    const Quatre p3 = __builtin_shufflevector(o2, o3, 1, 5, 3, 7);
    *Q(reA) = __builtin_shufflevector(p0, p2, 0, 1, 4, 5);
    *Q(imA) = __builtin_shufflevector(p1, p3, 0, 1, 4, 5);
    *Q(reC) = __builtin_shufflevector(p0, p2, 2, 3, 6, 7);
    *Q(imC) = __builtin_shufflevector(p1, p3, 2, 3, 6, 7);
}

// The n real points (times the weights when given) packed in bit-reversed order as N complex
// ones, the first two stages done on the way. j, j + N/2, j + N/4 and j + 3N/4 reverse to
// r, r + 1, r + 2 and r + 3 (r a multiple of 4): the eight real points 2r .. 2r + 7 go to
// places j of the four quarters.
DEUX_CIBLES
void Empaqueter(const Plan& plan, const double* __restrict__ source,
                const double* __restrict__ poids, double* __restrict__ re,
                double* __restrict__ im) {
    const int quart = plan.N / 4;
    const int* renverse = plan.renverse.data();
    if (quart % 4 != 0) { // the smallest sizes, a point at a time
        const auto valeur = [&](int i) { return poids ? source[i] * poids[i] : source[i]; };
        for (int j = 0; j < quart; ++j) {
            const int i = 2 * renverse[j];
            re[j] = valeur(i);
            im[j] = valeur(i + 1);
            re[j + 2 * quart] = valeur(i + 2);
            im[j + 2 * quart] = valeur(i + 3);
            re[j + quart] = valeur(i + 4);
            im[j + quart] = valeur(i + 5);
            re[j + 3 * quart] = valeur(i + 6);
            im[j + 3 * quart] = valeur(i + 7);
        }
        PremiersEtages(plan.N, re, im);
        return;
    }
    // Places j .. j + 3 of a quarter are one group of the first stages.
    for (int j = 0; j < quart; j += 4) {
        Quatre bas[4], haut[4];
        for (int m = 0; m < 4; ++m) {
            const int i = 2 * renverse[j + m];
            bas[m] = *Q(source + i);
            haut[m] = *Q(source + i + 4);
            if (poids) {
                bas[m] *= *Q(poids + i);
                haut[m] *= *Q(poids + i + 4);
            }
        }
        QuatrePoints(bas, re + j, im + j, re + j + 2 * quart, im + j + 2 * quart);
        QuatrePoints(haut, re + j + quart, im + j + quart, re + j + 3 * quart, im + j + 3 * quart);
    }
}

// Unpacking, in place: with Z the half-size transform, the n-point spectrum is
// X(k) = E + e^{-2iπk/n}·O and X(N−k) = (E − e^{-2iπk/n}·O)*, where E = (Z(k) + Z*(N−k))/2
// and O = (Z(k) − Z*(N−k))/2i; X(0) and X(N) are real and take the places of Re and Im Z(0).
// X(n−k) = X*(k) gives the other half. Returns the largest |X(k)|², 0 < k < N.
DEUX_CIBLES
double Deballer(const Plan& plan, double* __restrict__ re, double* __restrict__ im) {
    const int N = plan.N;
    const double* wr = plan.cosinus.data() + N;
    const double* wi = plan.sinus.data() + N;
    const double z0r = re[0], z0i = im[0];
    re[0] = z0r + z0i;
    im[0] = z0r - z0i;
    // Four k going up and their four N − k going down, while the two sets do not meet.
    Quatre plusGrand{0, 0, 0, 0};
    int k = 1;
    for (; 2 * k + 6 < N; k += 4) {
        const int l = N - k - 3;
        const Quatre rk = *Q(re + k), ik = *Q(im + k);
        const Quatre rl = __builtin_shufflevector(*Q(re + l), *Q(re + l), 3, 2, 1, 0);
        const Quatre il = __builtin_shufflevector(*Q(im + l), *Q(im + l), 3, 2, 1, 0);
        const Quatre er = (rk + rl) / 2, ei = (ik - il) / 2;
        const Quatre orr = (ik + il) / 2, oi = (rl - rk) / 2;
        const Quatre cr = *Q(wr + k), ci = *Q(wi + k);
        const Quatre tr = cr * orr - ci * oi, ti = cr * oi + ci * orr;
        const Quatre xr = er + tr, xi = ei + ti, yr = er - tr, yi = ti - ei;
        *Q(re + k) = xr;
        *Q(im + k) = xi;
        *Q(re + l) = __builtin_shufflevector(yr, yr, 3, 2, 1, 0);
        *Q(im + l) = __builtin_shufflevector(yi, yi, 3, 2, 1, 0);
        const Quatre ck = xr * xr + xi * xi, cl = yr * yr + yi * yi;
        const Quatre c = ck < cl ? cl : ck; // std::max(ck, cl), lane by lane
        plusGrand = plusGrand < c ? c : plusGrand;
    }
    double carreMax =
        std::max(std::max(plusGrand[0], plusGrand[1]), std::max(plusGrand[2], plusGrand[3]));
    for (int l = N - k; k <= l; ++k, --l) {
        const double er = (re[k] + re[l]) / 2, ei = (im[k] - im[l]) / 2;
        const double orr = (im[k] + im[l]) / 2, oi = (re[l] - re[k]) / 2;
        const double tr = wr[k] * orr - wi[k] * oi, ti = wr[k] * oi + wi[k] * orr;
        re[k] = er + tr;
        im[k] = ei + ti;
        re[l] = er - tr;
        im[l] = ti - ei;
        const double ck = re[k] * re[k] + im[k] * im[k], cl = re[l] * re[l] + im[l] * im[l];
        carreMax = std::max(carreMax, std::max(ck, cl));
    }
    return carreMax;
}

// The rectangular output of bins 1 .. N − 1 scaled, with their mirrors: a(k + 1) = a(n − k + 1)
// = Re X(k)·echelle, b(k + 1) = −b(n − k + 1) = Im X(k)·echelle.
DEUX_CIBLES
void Rectangulaire(int n, const double* __restrict__ re, const double* __restrict__ im,
                   double echelle, double* __restrict__ a, double* __restrict__ b) {
    const int N = n / 2;
    if (a) {
        int k = 1;
        for (; k + 3 < N; k += 4) {
            const Quatre v = *Q(re + k) * echelle;
            *Q(a + k + 1) = v;
            *Q(a + n - k - 2) = __builtin_shufflevector(v, v, 3, 2, 1, 0);
        }
        for (; k < N; ++k)
            a[k + 1] = a[n - k + 1] = re[k] * echelle;
    }
    if (b) {
        int k = 1;
        for (; k + 3 < N; k += 4) {
            const Quatre v = *Q(im + k) * echelle;
            *Q(b + k + 1) = v;
            *Q(b + n - k - 2) = -__builtin_shufflevector(v, v, 3, 2, 1, 0);
        }
        for (; k < N; ++k) {
            b[k + 1] = im[k] * echelle;
            b[n - k + 1] = -im[k] * echelle;
        }
    }
}

// The recursive low-pass run over the table in place; the state goes on from call to call.
struct Prefiltre {
    std::array<double, 4> x{}, o{};
    void Passe(std::vector<double>& s) {
        for (double& v : s) {
            const double sortie = (v + 4 * x[0] + 6 * x[1] + 4 * x[2] + x[3] - 5.385 * o[0] -
                                   5.411 * o[1] - 2.507 * o[2] - 0.479 * o[3]) /
                                  2.217;
            x = {v, x[0], x[1], x[2]};
            o = {sortie, o[0], o[1], o[2]};
            v = sortie;
        }
    }
};

} // namespace

Transformee TransformeeFourier(int n, std::span<const double> y, Fenetre fenetre, bool prefiltre,
                               bool polaire, std::span<double> a, std::span<double> b) {
    Transformee t;
    if ((t.statut = StatutTaille(n)) != statut::Succes) return t;
    if (!Contient(y, n) || (!a.empty() && !Contient(a, n)) || (!b.empty() && !Contient(b, n))) {
        t.statut = statut::TableInvalide;
        return t;
    }
    if (static_cast<int>(fenetre) < 0 || static_cast<int>(fenetre) > 3) {
        t.statut = statut::Interne; // a window code that came from outside unchecked
        return t;
    }
    try {
        Plan& plan = PlanPour(n);
        const int N = plan.N;
        double* re = plan.Re();
        double* im = plan.Im();

        // Windowing, pre-filter, packing in bit-reversed order and the butterflies. Without
        // the pre-filter the weights are applied while packing.
        const double* source = y.data() + 1;
        const double* poids = nullptr;
        if (prefiltre) {
            const std::vector<double>& w = plan.Poids(fenetre);
            plan.signal.resize(n);
            for (int i = 0; i < n; ++i)
                plan.signal[i] = y[i + 1] * w[i];
            Prefiltre filtre; // both passes share the state: it is not reset in between
            filtre.Passe(plan.signal);
            filtre.Passe(plan.signal);
            source = plan.signal.data();
        } else if (fenetre != Fenetre::Rectangulaire) {
            poids = plan.Poids(fenetre).data();
        }
        Empaqueter(plan, source, poids, re, im);
        EtagesSuivants(plan, re, im);

        // Output, divided by n so that a cosine of amplitude A gives the real part A/2; the
        // modulus is twice |X|/n except for the mean and the bin at half the sampling
        // frequency, whose component has no mirror to share its amplitude with (a cosine of
        // amplitude A there gives the real part A, so its modulus is |X|/n).
        // A weighting window multiplies every component by its mean (its coherent gain: the
        // constant term of the cosine sum, since the others add up to zero over n points);
        // dividing by it again keeps a component's amplitude whatever the window.
        constexpr std::array<double, 4> gainCoherent{1.0, 0.54, 0.5, 0.42};
        const double echelle = 1.0 / (n * gainCoherent[static_cast<int>(fenetre)]);
        const double carreMax = Deballer(plan, re, im);
        const double x0 = re[0] * echelle, xN = im[0] * echelle;
        t.moduleMaximum =
            std::max({std::fabs(x0), std::fabs(xN), 2 * std::sqrt(carreMax) * echelle});
        if (polaire) {
            if (!a.empty()) {
                a[1] = std::fabs(x0);
                a[N + 1] = std::fabs(xN);
                for (int k = 1; k < N; ++k)
                    a[k + 1] = a[n - k + 1] =
                        2 * std::sqrt(re[k] * re[k] + im[k] * im[k]) * echelle;
            }
            if (!b.empty()) { // the phase of each bin alone, in radians
                b[1] = std::atan2(0.0, x0);
                b[N + 1] = std::atan2(0.0, xN);
                for (int k = 1; k < N; ++k) {
                    const double phase = std::atan2(im[k], re[k]);
                    b[k + 1] = phase;
                    b[n - k + 1] = -phase;
                }
            }
        } else {
            if (!a.empty()) {
                a[1] = x0;
                a[N + 1] = xN;
            }
            if (!b.empty()) b[1] = b[N + 1] = 0;
            Rectangulaire(n, re, im, echelle, a.empty() ? nullptr : a.data(),
                          b.empty() ? nullptr : b.data());
        }
    } catch (const std::bad_alloc&) {
        t.statut = statut::Memoire;
    }
    return t;
}

Transformee TransformeeInverse(int n, std::span<const double> a, std::span<const double> b, int k,
                               std::span<double> r) {
    Transformee t;
    if ((t.statut = StatutTaille(n)) != statut::Succes) return t;
    if (!Contient(a, n) || !Contient(b, n) || !Contient(r, n)) {
        t.statut = statut::TableInvalide;
        return t;
    }
    try {
        Plan& plan = PlanPour(n);
        const int N = plan.N;
        double* re = plan.Re();
        double* im = plan.Im();

        // Bin h (harmonic h, index h + 1) is kept unless k < h < n − k.
        auto garde = [&](int h) { return h <= k || h >= n - k; };
        // Only the real part of the inverse is wanted: it is the inverse of the Hermitian part
        // H(h) = (C(h) + C*(n−h))/2 of the spectrum, whose inverse is real.
        auto hermitien = [&](int h, double& hr, double& hi) {
            const int m = h == 0 ? 0 : n - h;
            const double cr = garde(h) ? a[h + 1] : 0, ci = garde(h) ? b[h + 1] : 0;
            const double mr = garde(m) ? a[m + 1] : 0, mi = garde(m) ? b[m + 1] : 0;
            hr = (cr + mr) / 2;
            hi = (ci - mi) / 2;
        };
        // Packing for the half-size inverse: the spectrum is X = n·C (the transform's own
        // scale) and the inverse divides by n, so C is used as it is:
        // z(j) = x(2j) + i·x(2j+1) = Σ_h [(C(h) + C(h+N)) + i(C(h) −
        // C(h+N))·e^{2iπh/n}]·e^{2iπjh/N}.
        const double* wr = plan.cosinus.data() + N;
        const double* wi = plan.sinus.data() + N;
        for (int h = 0; h < N; ++h) {
            double pr, pi, qr, qi;
            hermitien(h, pr, pi);
            hermitien(h + N, qr, qi);
            const double dr = pr - qr, di = pi - qi;
            const double mr = dr * wr[h] + di * wi[h]; // × e^{+2iπh/n}, the conjugate twiddle
            const double mi = di * wr[h] - dr * wi[h];
            re[plan.renverse[h]] = pr + qr - mi;
            im[plan.renverse[h]] = pi + qi + mr;
        }

        PremiersEtages(N, im, re); // swapped: the inverse direction
        EtagesSuivants(plan, im, re);

        double maximum = 0;
        for (int j = 0; j < N; ++j) {
            r[2 * j + 1] = re[j];
            r[2 * j + 2] = im[j];
            maximum = std::max({maximum, std::fabs(re[j]), std::fabs(im[j])});
        }
        t.moduleMaximum = maximum;
    } catch (const std::bad_alloc&) {
        t.statut = statut::Memoire;
    }
    return t;
}

} // namespace pelavorine::numerique
