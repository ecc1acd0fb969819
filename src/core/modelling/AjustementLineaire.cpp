/*
 * Fits the catalogue's linear and linearisable models by weighted least squares and evaluates the
 * fitted curves. AjusterLineaire checks its arguments and sends models 3, 4, 5, 7 and 8 through
 * Transformer so that each becomes a straight line. It then builds the normal equations from
 * Base's functions and solves them with ResoudreGaussJordan. After that it computes the residual
 * statistics and back-transforms the first coefficient of the exponential-type models.
 * PointsSautes tells the caller how many leading points to drop first, and EvaluerModeleLineaire
 * computes the curve, turning values it cannot compute into a status.
 */
#include "core/modelling/AjustementLineaire.h"

#include "core/modelling/CatalogueModeles.h"
#include "core/modelling/GaussJordan.h"
#include "core/modelling/Optimiseur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelavorine {

namespace {

// Above this count the fit returns TropDePoints.
constexpr int MaxPoints = 10000;
// Without σ every point weighs 1/0.001² = 10⁶, so χ² is Σr² × 10⁶.
constexpr double SigmaParDefaut = 0.001;
constexpr double Infini = 1e300; // what the curve shows where the model has no value

bool Linearisable(int modele) {
    return CatalogueModeles::Genre(modele) == GenreModele::Linearisable;
}

bool Fourier(int modele) {
    return CatalogueModeles::Genre(modele) == GenreModele::Fourier;
}

// Zero maps to 0. A first value of 0 therefore makes every product s·v equal 0, and the transform
// then fails on its first point; PointsSautes lets the caller drop such a point.
double Signe(double v) {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// The data of the linearisable models as straight lines: ln(s·y) against ln x (3), x (4),
// 1/x (5); y against ln(s'·x) (7) or log₁₀(s'·x) (8). s and s' are the signs of the first
// ordinate and abscissa.
struct Transformees {
    std::vector<double> x, y;
    double signeY = 1.0;
    int statut = 0;
};

// Stops at the first bad point. Example for the power model: x = {1, e}, y = {2, 2e} become x =
// {0, 1}, y = {ln 2, ln 2 + 1}, a line of slope 1.
Transformees Transformer(int modele, std::span<const double> x, std::span<const double> y) {
    Transformees t;
    t.x.assign(x.begin(), x.end());
    t.y.assign(y.begin(), y.end());
    // The abscissae first, so that a model with both faults reports its abscissae.
    const double signeX = Signe(x[0]);
    for (double& u : t.x) {
        switch (modele) {
        case modele::Puissance:
            if (u <= 0)
                t.statut = statut_modele::XNonPositifs;
            else
                u = std::log(u);
            break;
        case modele::ExponentielleInverseX:
            if (u == 0)
                t.statut = statut_modele::SignesX;
            else
                u = 1.0 / u;
            break;
        case modele::LogNeperien:
        case modele::LogDecimal:
            // Model 8's b is the coefficient of log₁₀ x, the logarithm its curve uses.
            if (signeX * u <= 0)
                t.statut = statut_modele::SignesX;
            else
                u = modele == modele::LogNeperien ? std::log(signeX * u) : std::log10(signeX * u);
            break;
        default:
            break;
        }
        if (t.statut != 0) return t;
    }
    // The logarithm models fit y itself, y = a + b·ln x, so their ordinates stay untransformed.
    if (modele == modele::LogNeperien || modele == modele::LogDecimal) return t;
    // All ordinates must share the first one's sign: y = {−3, −6} gives s = −1 and the values ln
    // 3, ln 6.
    t.signeY = Signe(y[0]);
    for (double& v : t.y) {
        if (t.signeY * v <= 0) {
            t.statut = statut_modele::SignesY;
            return t;
        }
        v = std::log(t.signeY * v);
    }
    // Model 4 could drop trailing points whose ln(s·y) falls below a reference level; that
    // level is never set, so no point is ever excluded and every point is fitted.
    return t;
}

// The basis functions at abscissa x: {x} for model 0, the powers of x for models 1–8, and
// 1, cos x, sin x, cos 2x, sin 2x… for the Fourier models.
void Base(int modele, double x, int m, std::array<double, 9>& f) {
    // Fills f[0..m−1]. For Fourier, j = 1, 2, 3, 4 give cos x, sin x, cos 2x, sin 2x, since k =
    // (j+1)/2.
    if (modele == modele::Lineaire) {
        f[0] = x;
        return;
    }
    f[0] = 1.0;
    if (Fourier(modele)) {
        for (int j = 1; j < m; ++j) {
            const int k = (j + 1) / 2;
            f[static_cast<std::size_t>(j)] = j % 2 == 1 ? std::cos(k * x) : std::sin(k * x);
        }
        return;
    }
    for (int j = 1; j < m; ++j)
        f[static_cast<std::size_t>(j)] = f[static_cast<std::size_t>(j - 1)] * x;
}

} // namespace

// At most 2. Example: for model 3 with x[0] = 0 and y[1] = 0, the first test moves to point 1 and
// the second test, now reading y[1], returns 2.
int PointsSautes(int modele, std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    std::size_t premier = 0;
    if (premier < n && x[premier] == 0.0 &&
        (modele == modele::Puissance || modele == modele::LogNeperien ||
         modele == modele::LogDecimal || modele == modele::ExponentielleInverseX))
        ++premier;
    if (premier < n && y[premier] == 0.0 &&
        (modele == modele::Puissance || modele == modele::ExponentielleX ||
         modele == modele::ExponentielleInverseX))
        ++premier;
    return static_cast<int>(premier);
}

ResultatLineaire AjusterLineaire(int modele, std::span<const double> x, std::span<const double> y,
                                 std::span<const double> sigma, int m, double pulsation) {
    ResultatLineaire r;
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    // Linearisable models always fit a line a + b·u, whatever m was asked.
    if (Linearisable(modele)) m = 2;
    if (modele == modele::Lineaire && m > 0) m = 1; // its one basis function is x
    r.m = m;

    // Every check is made; the last one failing gives the status.
    if (m <= 0) r.statut = statut_modele::Degre;
    if (n < 2) r.statut = statut_modele::TropPeuDePoints;
    if (modele < modele::Puissance && m <= 0) r.statut = statut_modele::Degre;
    if (n < m) r.statut = statut_modele::PointsInsuffisants;
    if (m > CatalogueModeles::MaxCoefficients) r.statut = statut_modele::Degre;
    if (n > MaxPoints) r.statut = statut_modele::TropDePoints;
    if (modele < 0 || modele == modele::Exponentielle || modele >= modele::SinusAmorti)
        r.statut = statut_modele::Interne; // a model without a linear form
    if (r.statut != 0) return r;

    Transformees t;
    if (Linearisable(modele)) {
        t = Transformer(modele, x.first(n), y.first(n));
        if (t.statut != 0) {
            r.statut = t.statut;
            return r;
        }
        // The spans now view t's vectors, which live until the function returns.
        x = t.x;
        y = t.y;
    }
    const double omega = Fourier(modele) ? pulsation : 1.0;

    // σ is used only when it covers all n points. A σ of 0 weighs 1, not 10⁶.
    const bool avecSigma = static_cast<int>(sigma.size()) >= n;
    MatriceModele a{};
    std::array<double, 9> b{};
    std::array<double, 9> f{};
    double sommeSigma = 0.0;
    for (int i = 0; i < n; ++i) {
        double w = 1.0 / (SigmaParDefaut * SigmaParDefaut);
        if (avecSigma) {
            sommeSigma += sigma[i];
            w = sigma[i] != 0.0 ? 1.0 / (sigma[i] * sigma[i]) : 1.0;
        }
        Base(modele, omega * x[i], m, f);
        // Only the lower triangle of the normal matrix AᵀWA is accumulated; the loop below mirrors
        // it.
        for (int j = 0; j < m; ++j) {
            const double wf = w * f[j];
            for (int k = 0; k <= j; ++k)
                a[j][k] += wf * f[k];
            b[j] += wf * y[i];
        }
    }
    for (int j = 1; j < m; ++j)
        for (int k = 0; k < j; ++k)
            a[k][j] = a[j][k];
    // The solver leaves the solution in b, which becomes the coefficients. A nonzero return means
    // a singular system.
    if (ResoudreGaussJordan(a, m, b) != 0) {
        r.statut = statut_modele::PasDeSolution;
        return r;
    }

    double sommeCarres = 0.0;
    double chi2 = 0.0;
    // Residuals are taken in the transformed space, so for models 3, 4 and 5 they are residuals of
    // ln(s·y).
    for (int i = 0; i < n; ++i) {
        Base(modele, omega * x[i], m, f);
        double v = 0.0;
        for (int j = 0; j < m; ++j)
            v += b[j] * f[j];
        const double residu = y[i] - v;
        const double s = avecSigma && sigma[i] != 0.0 ? sigma[i] : SigmaParDefaut;
        sommeCarres += residu * residu;
        chi2 += (residu / s) * (residu / s);
    }
    if (!std::isfinite(sommeCarres) || !std::isfinite(chi2)) {
        r.statut = statut_modele::PasDeSolution;
        return r;
    }
    r.ecart = Ecart(sommeCarres, n, m);
    r.chi2 = chi2;
    // The mean σ is passed when σ was given, 0 otherwise.
    r.r = Correlation(y.first(n), chi2, avecSigma ? sommeSigma / n : 0.0);

    r.coefficients = b;
    // Only a is back-transformed: a = s·e^{b₀}, e.g. b₀ = ln 2 with s = −1 gives −2. b stays the
    // slope, and models 7 and 8 need nothing because y was untransformed.
    if (modele == modele::Puissance || modele == modele::ExponentielleX ||
        modele == modele::ExponentielleInverseX) {
        r.coefficients[0] = t.signeY * std::exp(b[0]);
        if (!std::isfinite(r.coefficients[0])) r.statut = statut_modele::PasDeSolution;
    }
    return r;
}

ValeurLineaire EvaluerModeleLineaire(int modele, std::span<const double> c, int m, double x,
                                     double pulsation) {
    // A coefficient beyond c or beyond m counts as 0.
    auto C = [&](int j) { return j < static_cast<int>(c.size()) && j < m ? c[j] : 0.0; };
    ValeurLineaire v;
    switch (modele) {
    case modele::Lineaire:
        v.y = C(0) * x;
        break;
    case modele::Affine:
    case modele::Polynome:
        // Horner's rule: m = 3, c = {1, 2, 3}, x = 2 gives (3·2 + 2)·2 + 1 = 17.
        for (int j = m - 1; j >= 0; --j)
            v.y = v.y * x + C(j);
        break;
    case modele::Puissance:
        if (C(0) == 0.0) {
            v.y = 0.0;
        } else if (C(1) == 0.0) {
            v.y = C(0);
        } else if (x > 0) {
            // a·x^b computed as sign(a)·e^{ln|a| + b·ln x}. At x = 0 the branch below gives 0 for
            // b > 0 and ±Infini otherwise.
            v.y = Signe(C(0)) * std::exp(std::log(std::fabs(C(0))) + C(1) * std::log(x));
        } else if (x < 0) {
            v.statut = statut_modele::XNonPositifs;
        } else {
            v.y = C(1) > 0 ? 0.0 : Signe(C(0)) * Infini;
        }
        break;
    case modele::ExponentielleX:
    case modele::ExponentielleInverseX:
        // ln|a| is undefined for a = 0, so that coefficient is refused.
        if (C(0) == 0.0) {
            v.statut = statut_modele::AbscissesModele;
        } else if (modele == modele::ExponentielleInverseX && x == 0.0) {
            v.statut = statut_modele::SignesX;
        } else {
            const double u = modele == modele::ExponentielleX ? x : 1.0 / x;
            v.y = Signe(C(0)) * std::exp(std::log(std::fabs(C(0))) + C(1) * u);
        }
        break;
    case modele::LogNeperien:
    case modele::LogDecimal:
        if (x > 0)
            v.y = C(0) + C(1) * (modele == modele::LogNeperien ? std::log(x) : std::log10(x));
        else
            v.y = -Infini;
        break;
    case modele::Sinus:
    case modele::Cosinus:
    case modele::SerieSinus:
    case modele::SerieCosinus: {
        const double u = pulsation * x;
        v.y = C(0);
        for (int j = 1; j < m; ++j) {
            const int k = (j + 1) / 2;
            v.y += C(j) * (j % 2 == 1 ? std::cos(k * u) : std::sin(k * u));
        }
        break;
    }
    default:
        break;
    }
    // An overflow, e.g. an exp too large, gives y = 0 with PasDeSolution. Unknown models keep y =
    // 0 with status 0.
    if (v.statut == 0 && !std::isfinite(v.y)) {
        v.y = 0.0;
        v.statut = statut_modele::PasDeSolution;
    }
    return v;
}

} // namespace pelavorine
