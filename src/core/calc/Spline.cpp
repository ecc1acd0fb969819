#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/TablesNumeriques.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace pelavorine::numerique {

using interne::Contient;

namespace {

// Second derivatives s[1..n] of the natural cubic spline through the points (both end slopes
// free, so zero second derivatives at the ends): tridiagonal recurrence, forward elimination
// into the work table w then back substitution. The previous values are carried in registers
// rather than read back from the tables: the recurrence waits on nothing else.
void DeriveesSecondes(int n, std::span<const double> x, std::span<const double> y,
                      std::vector<double>& s, std::vector<double>& w) {
    double sPrecedent = s[1] = 0, wPrecedent = w[1] = 0;
    for (int i = 2; i < n; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * sPrecedent + 2;
        s[i] = sPrecedent = (sig - 1) / p;
        const double saut =
            (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        w[i] = wPrecedent = (6 * saut / (x[i + 1] - x[i - 1]) - sig * wPrecedent) / p;
    }
    double suivant = s[n] = 0;
    for (int k = n - 1; k >= 1; --k)
        s[k] = suivant = s[k] * suivant + w[k];
}

} // namespace

int Reechantillonner(int n, std::span<const double> x, std::span<const double> y,
                     std::span<const double> u, int m, std::span<double> v) {
    // The recurrence needs two points: with one the bisection has no interval.
    if (n < 2) return statut::TropPeuDePoints;
    if (!Contient(x, n) || !Contient(y, n) || !Contient(u, m) || !Contient(v, m))
        return statut::TableInvalide;
    if (const int s = VerifierCroissance(x, n); s != statut::Succes) return s;
    std::vector<double> s, w;
    try {
        s.resize(n + 1);
        w.resize(n + 1);
    } catch (const std::bad_alloc&) {
        return statut::Memoire;
    }
    DeriveesSecondes(n, x, y, s, w);
    // The interval of each point: the last bas < n with x[bas] ≤ u (or 1). For a point not
    // below the previous one it lies at or after the previous interval and is reached by
    // walking forward; otherwise (a point going back, a NaN) by bisection. Walking finds the
    // interval the bisection finds only while the abscissas are ordered: none is NaN.
    const bool ordonnees =
        std::none_of(x.begin() + 1, x.begin() + n + 1, [](double a) { return std::isnan(a); });
    int bas = 1;
    for (int q = 1; q <= m; ++q) {
        if (ordonnees && q > 1 && u[q] >= u[q - 1]) {
            while (bas + 1 < n && !(x[bas + 1] > u[q]))
                ++bas;
        } else {
            bas = 1;
            int haut = n;
            while (haut - bas > 1) {
                const int k = (haut + bas) / 2;
                if (x[k] > u[q])
                    haut = k;
                else
                    bas = k;
            }
        }
        const int haut = bas + 1;
        const double h = x[haut] - x[bas];
        if (h == 0) return statut::NonCroissantes;
        const double a = (x[haut] - u[q]) / h, b = (u[q] - x[bas]) / h;
        v[q] = a * y[bas] + b * y[haut] +
               ((a * a * a - a) * s[bas] + (b * b * b - b) * s[haut]) * (h * h) / 6;
    }
    return statut::Succes;
}

} // namespace pelavorine::numerique
