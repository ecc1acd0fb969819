/*
 * Solves one equation of an equation record at n output points by classical fourth-order
 * Runge–Kutta, or evaluates it directly when it is algebraic. The constructor fixes the method
 * once from the coefficients. Integrer then picks, through SelonForme and SelonExcitation, a
 * template instance whose damping form and excitation kind are compile-time constants, so the
 * inner loop carries no switch. Each loop takes SousPas(n) steps between output points and stops
 * with Depassement at the first non-finite value. A derivative is taken afterwards from the output
 * points outside the second order, and Decaler shifts values by a distance along the abscissas.
 */
#include "core/analysis/RungeKutta.h"

#include "core/calc/BibliothequeNumerique.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace pelavorine {

namespace {

using E = EnregistrementEquation;
// Wraps an integer as a type so that a generic lambda can read it back as decltype(X)::value and
// use it as a template argument.
template <int K> using Constante = std::integral_constant<int, K>;

bool Fini(double v) {
    return std::isfinite(v);
}

// The record's coefficients as the integration loops read them.
struct Membres {
    // With a ≠ 0 the first-order pair is a·y' + b·y = e, otherwise b·y' + c·y = e; a zero leading
    // coefficient gives a zero inverse instead of a division. inverseP reads p, which is declared,
    // and so initialised, before it. omega turns the frequency F into an angular frequency.
    explicit Membres(const E& e)
        : a(e.a), b(e.b), c(e.c), mu(e.mu), seuil(std::fabs(e.seuil)), E(e.E),
          omega(2 * std::numbers::pi * e.F), Phi(e.Phi), K(e.K), u(e.u), v(e.v),
          p(e.a != 0 ? e.a : e.b), q(e.a != 0 ? e.b : e.c), inverseA(e.a != 0 ? 1 / e.a : 0),
          inverseP(p != 0 ? 1 / p : 0) {}

    double a, b, c, mu, seuil, E, omega, Phi, K, u, v;
    double p, q; // first order: y' = (e − q·y) / p
    // The loops multiply by the inverses: a division would lengthen each step's chain of
    // dependent operations several times over.
    double inverseA, inverseP;
};

// The last branch is the step value K, which every unknown kind also reaches through
// SelonExcitation.
template <int X> double Exciter(const Membres& m, double x) {
    if constexpr (X == E::Rampe)
        return m.u * x + m.v;
    else if constexpr (X == E::Sinus)
        return m.E * std::sin(m.omega * x + m.Phi);
    else if constexpr (X == E::Cosinus)
        return m.E * std::cos(m.omega * x + m.Phi);
    else
        return m.K;
}

// D of the second-order forms.
template <int F> double Amortissement(const Membres& m, double y) {
    // Form 3 switches at |y| equal to the threshold: with b = 2, µ = 0.5 the damping is 3 there
    // and above, 1 below.
    if constexpr (F == E::VanDerPol)
        return m.b * (1 - m.mu * y * y);
    else if constexpr (F == E::Seuil)
        return std::fabs(y) >= m.seuil ? m.b * (1 + m.mu) : m.b * (1 - m.mu);
    else
        return m.b;
}

// Calls fonction with the excitation's kind as a compile-time constant.
template <class Fonction> decltype(auto) SelonExcitation(int excitation, Fonction&& fonction) {
    // Unknown excitation kinds fall to the step, so fonction is called exactly once with a valid
    // constant.
    switch (excitation) {
    case E::Rampe:
        return fonction(Constante<E::Rampe>{});
    case E::Sinus:
        return fonction(Constante<E::Sinus>{});
    case E::Cosinus:
        return fonction(Constante<E::Cosinus>{});
    default:
        return fonction(Constante<E::Echelon>{});
    }
}

template <class Fonction> decltype(auto) SelonForme(int forme, Fonction&& fonction) {
    // Any other form, first order included, is treated as the plain second order with D = b.
    switch (forme) {
    case E::VanDerPol:
        return fonction(Constante<E::VanDerPol>{});
    case E::Seuil:
        return fonction(Constante<E::Seuil>{});
    default:
        return fonction(Constante<E::Ordre2>{});
    }
}

// The steps and their length for n output points.
struct Pas {
    // Example: n = 11 gives 500 div 11 = 45, so 10 sub-steps, 100 steps and h = (max − min)/100; n
    // = 1 gives no steps and h = 0.
    Pas(const E& e, int n)
        : sousPas(RungeKutta::SousPas(n)), nombre((n - 1) * sousPas),
          h(nombre > 0 ? (e.max - e.min) / nombre : 0.0) {}
    int sousPas;
    int nombre;
    double h;
};

template <int X>
RungeKutta::Statut IntegrerPremierOrdre(const E& e, int n, std::span<double> x, std::span<double> y,
                                        std::span<double> ex) {
    const Membres m(e);
    const Pas pas(e, n);
    const double min = e.min, h = pas.h;
    // A non-finite step, start or initial value fails before any output point is written.
    if (!Fini(h) || !Fini(min) || !Fini(e.y0)) return RungeKutta::Depassement;
    // y' = (e − q·y)/p, computed as a product by the precomputed inverse.
    const auto f = [&m](double ei, double yi) { return (ei - m.q * yi) * m.inverseP; };
    const bool avecE = !ex.empty();
    double v = e.y0;
    // The excitation at each step's end is carried into the next step as its start value, so each
    // step computes e only at its midpoint and its end.
    double e0 = Exciter<X>(m, min);
    x[1] = min;
    y[1] = v;
    if (avecE) ex[1] = e0;
    for (int k = 1, point = 1, compte = 0; k <= pas.nombre; ++k) {
        const double x1 = min + k * h;
        // em is the midpoint excitation shared by k2 and k3; abscissas are computed as min + k·h
        // rather than accumulated, so no sum of steps builds up rounding.
        const double em = Exciter<X>(m, min + (k - 1) * h + h / 2), e1 = Exciter<X>(m, x1);
        const double k1 = h * f(e0, v);
        const double k2 = h * f(em, v + k1 / 2);
        const double k3 = h * f(em, v + k2 / 2);
        const double k4 = h * f(e1, v + k3);
        v += (k1 + 2 * k2 + 2 * k3 + k4) / 6;
        e0 = e1;
        if (!Fini(v) || !Fini(e1)) return RungeKutta::Depassement;
        // A point is written after every sousPas steps; with nombre = (n − 1)·sousPas the last
        // write is point n at min + nombre·h, which is max up to rounding.
        if (++compte == pas.sousPas) {
            compte = 0;
            ++point;
            x[point] = x1;
            y[point] = v;
            if (avecE) ex[point] = e1;
        }
    }
    return RungeKutta::Reussi;
}

template <int F, int X>
RungeKutta::Statut IntegrerSecondOrdre(const E& e, int n, std::span<double> x, std::span<double> y,
                                       std::span<double> z, std::span<double> ex) {
    const Membres m(e);
    const Pas pas(e, n);
    const double min = e.min, h = pas.h;
    if (!Fini(h) || !Fini(min) || !Fini(e.y0) || !Fini(e.yp0)) return RungeKutta::Depassement;
    // z is y', so the second-order equation is integrated as the pair y' = z, z' = f(e, y, z).
    const auto f = [&m](double ei, double yi, double zi) {
        return (ei - Amortissement<F>(m, yi) * zi - m.c * yi) * m.inverseA;
    };
    const bool avecZ = !z.empty(), avecE = !ex.empty();
    double v = e.y0, w = e.yp0;
    double e0 = Exciter<X>(m, min);
    x[1] = min;
    y[1] = v;
    if (avecZ) z[1] = w;
    if (avecE) ex[1] = e0;
    for (int k = 1, point = 1, compte = 0; k <= pas.nombre; ++k) {
        const double x1 = min + k * h;
        const double em = Exciter<X>(m, min + (k - 1) * h + h / 2), e1 = Exciter<X>(m, x1);
        // Each kNy is the step times the stage's estimate of z, each kNz the step times the
        // acceleration at that stage.
        const double k1y = h * w;
        const double k1z = h * f(e0, v, w);
        const double k2y = h * (w + k1z / 2);
        const double k2z = h * f(em, v + k1y / 2, w + k1z / 2);
        const double k3y = h * (w + k2z / 2);
        const double k3z = h * f(em, v + k2y / 2, w + k2z / 2);
        const double k4y = h * (w + k3z);
        const double k4z = h * f(e1, v + k3y, w + k3z);
        v += (k1y + 2 * k2y + 2 * k3y + k4y) / 6;
        w += (k1z + 2 * k2z + 2 * k3z + k4z) / 6;
        e0 = e1;
        if (!Fini(v) || !Fini(w) || !Fini(e1)) return RungeKutta::Depassement;
        if (++compte == pas.sousPas) {
            compte = 0;
            ++point;
            x[point] = x1;
            y[point] = v;
            if (avecZ) z[point] = w;
            if (avecE) ex[point] = e1;
        }
    }
    return RungeKutta::Reussi;
}

// The derivative of y over x by differences (centred inside, one-sided at the ends), for the
// points the three-point kernel refuses (fewer than three, or steps it takes for equal).
void Differences(int n, std::span<const double> x, std::span<const double> y, std::span<double> d) {
    // A single point gets derivative 0; zero or fewer points write nothing.
    if (n < 2) {
        if (n == 1) d[1] = 0;
        return;
    }
    for (int i = 1; i <= n; ++i) {
        // Ends use their neighbour, inside points use i − 1 and i + 1: x = 0, 1, 2 with y = 0, 1,
        // 4 gives 1, 2, 3.
        const int g = i > 1 ? i - 1 : 1;
        const int s = i < n ? i + 1 : n;
        d[i] = (y[s] - y[g]) / (x[s] - x[g]);
    }
}

} // namespace

RungeKutta::RungeKutta(const EnregistrementEquation& equation)
    : equation_(equation), methode_(Methode(equation)) {}

// Examples: a = 0, form 1, b = 3 gives PremierOrdre; a = 0 with form 0 is algebraic whatever b is.
MethodeEquation RungeKutta::Methode(const EnregistrementEquation& e) {
    if (e.a != 0)
        return e.forme == E::Ordre1 ? MethodeEquation::PremierOrdre : MethodeEquation::SecondOrdre;
    if (e.forme != E::Ordre1 && e.b != 0) return MethodeEquation::PremierOrdre;
    return MethodeEquation::Algebrique;
}

int RungeKutta::SousPas(int n) {
    if (n < 1) return 1;
    // Examples: n = 100 gives 5 + 1 = 6; n = 600 gives 0 + 1 = 1; n = 50 gives 10, which exceeds
    // 9, so 10.
    const int q = 500 / n;
    return q > MaxSousPas - 1 ? MaxSousPas : q + 1;
}

double RungeKutta::Excitation(double x) const {
    // Builds Membres anew on each call; the integration loops build it once instead.
    const Membres m(equation_);
    return SelonExcitation(equation_.excitation,
                           [&](auto X) { return Exciter<decltype(X)::value>(m, x); });
}

double RungeKutta::PremierOrdre(double x, double y) const {
    const Membres m(equation_);
    return (Excitation(x) - m.q * y) / m.p;
}

double RungeKutta::SecondOrdre(double x, double y, double z) const {
    const Membres m(equation_);
    const double d = SelonForme(equation_.forme,
                                [&](auto F) { return Amortissement<decltype(F)::value>(m, y); });
    return (Excitation(x) - d * z - m.c * y) / m.a;
}

double RungeKutta::Algebrique(double x) const {
    const E& e = equation_;
    // Follows the same split as Methode: form 0 divides by b, the other forms by c.
    const double diviseur = e.forme == E::Ordre1 ? e.b : e.c;
    return diviseur != 0 ? Excitation(x) / diviseur : 0.0;
}

RungeKutta::Statut RungeKutta::Integrer(int n, std::span<double> x, std::span<double> y,
                                        std::span<double> derivee,
                                        std::span<double> excitation) const {
    const auto taille = static_cast<std::size_t>(n) + 1;
    // n < 1 is refused before any span is read; each span given must then reach index n.
    if (n < 1) return PointsIncorrects;
    const auto courte = [taille](std::span<double> s) { return s.size() < taille; };
    if (courte(x) || courte(y) || (!derivee.empty() && courte(derivee)) ||
        (!excitation.empty() && courte(excitation)))
        return PointsIncorrects;
    const E& e = equation_;
    Statut statut = Reussi;
    switch (methode_) {
    case MethodeEquation::SecondOrdre:
        // The second order writes z itself into derivee, so it returns here without the numeric
        // derivative below.
        return SelonForme(e.forme, [&](auto F) {
            return SelonExcitation(e.excitation, [&](auto X) {
                return IntegrerSecondOrdre<decltype(F)::value, decltype(X)::value>(
                    e, n, x, y, derivee, excitation);
            });
        });
    case MethodeEquation::PremierOrdre:
        statut = SelonExcitation(e.excitation, [&](auto X) {
            return IntegrerPremierOrdre<decltype(X)::value>(e, n, x, y, excitation);
        });
        break;
    case MethodeEquation::Algebrique: {
        const double etendue = e.max - e.min;
        for (int i = 1; i <= n; ++i) {
            // Algebraic abscissas: n = 3 from 0 to 2 gives 0, 1, 2; a single point sits at min.
            x[i] = n > 1 ? e.min + (i - 1) * etendue / (n - 1) : e.min;
            y[i] = Algebrique(x[i]);
            if (!excitation.empty()) excitation[i] = Excitation(x[i]);
            if (!Fini(x[i]) || !Fini(y[i]) || (!excitation.empty() && !Fini(excitation[i])))
                return Depassement;
        }
        break;
    }
    }
    if (statut != Reussi || derivee.empty()) return statut;
    // The library's three-point derivative is tried first; on any other status the simple
    // differences fill derivee, and either result is then checked for finiteness.
    if (numerique::DeriveeNumerique(n, x, y, 3, x, n, derivee) != numerique::statut::Succes)
        Differences(n, x, y, derivee);
    for (int i = 1; i <= n; ++i)
        if (!Fini(derivee[i])) return Depassement;
    return Reussi;
}

int RungeKutta::Decaler(int n, std::span<const double> x, std::span<double> valeurs, double d) {
    const auto taille = static_cast<std::size_t>(std::max(n, 0)) + 1;
    if (d == 0 || !Fini(d) || n < 2 || x.size() < taille || valeurs.size() < taille) return 0;
    // The tolerance of a billionth of the first step lets a point computed just short of |d| count
    // as reaching it. Example: x = 0, 0.1, 0.2, 0.3 and d = 0.25 give premier = 4, so j = 3.
    const double ecart = std::fabs(d) - 1e-9 * std::fabs(x[2] - x[1]);
    int premier = 0;
    for (int i = 1; i <= n && premier == 0; ++i)
        if (x[i] - x[1] >= ecart) premier = i;
    const int j = premier - 1;
    // j is 0 when the first point already reaches |d|, and −1 when no point does; both leave the
    // values unchanged.
    if (j <= 0) return 0;
    if (d > 0) {
        // Copies from the end downwards so that no value is overwritten before it is moved: n = 5,
        // j = 2 turns 1, 2, 3, 4, 5 into 0, 0, 1, 2, 3.
        for (int i = n; i > j; --i)
            valeurs[i] = valeurs[i - j];
        std::fill(valeurs.begin() + 1, valeurs.begin() + 1 + j, 0.0);
    } else {
        // Copies upwards for the same reason: n = 5, j = 2 turns 1, 2, 3, 4, 5 into 3, 4, 5, 0, 0.
        for (int i = 1; i <= n - j; ++i)
            valeurs[i] = valeurs[i + j];
        std::fill(valeurs.begin() + 1 + (n - j), valeurs.begin() + 1 + n, 0.0);
    }
    return j;
}

} // namespace pelavorine
