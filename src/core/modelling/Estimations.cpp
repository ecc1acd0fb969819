/*
 * Computes the optimiser's starting values for the models whose genre is linearisable or
 * estimated. EstimerParametres cuts x and y to their common length and makes one active row per
 * catalogue name. It then hands the rows to DeuxParametres, Exponentielle or Amorti, which write
 * the values in catalogue order. A value that cannot be computed is marked NaN, and any value that
 * is not finite makes the whole estimate fail with every value 0.
 */
#include "core/modelling/Estimations.h"

#include "core/modelling/AjustementLineaire.h"
#include "core/modelling/CatalogueModeles.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pelavorine {

namespace {

constexpr double DeuxPi = 2.0 * std::numbers::pi;
// Marks a value that could not be estimated.
constexpr double kIndefini = std::numeric_limits<double>::quiet_NaN();

bool Finies(const std::vector<ValeurEstimee>& v) {
    return std::all_of(v.begin(), v.end(),
                       [](const ValeurEstimee& e) { return std::isfinite(e.valeur); });
}

// The index n·k/10 rounded, kept in the range.
std::size_t Dixieme(std::size_t n, int k) {
    // n = 20 gives index 2 for k = 1 and 18 for k = 9; n = 5 with k = 9 rounds 4.5 up to 5,
    // clamped to 4. n must be at least 1.
    const auto i = static_cast<std::size_t>(std::lround(static_cast<double>(n) * k / 10.0));
    return std::min(i, n - 1);
}

// a and b of models 3, 4, 5, 7, 8: the linear fit, or two points when it fails.
bool DeuxParametres(int modele, std::span<const double> x, std::span<const double> y,
                    std::span<const double> sigma, double& a, double& b) {
    // The linear fit on transformed data comes first; statut 0 means it succeeded, and its first
    // two coefficients become a and b.
    const ResultatLineaire fit = AjusterLineaire(modele, x, y, sigma, 2);
    if (fit.statut == 0) {
        a = fit.coefficients[0];
        b = fit.coefficients[1];
        return true;
    }
    const std::size_t n = x.size();
    if (n < 2) return false;
    std::size_t i1 = 0;
    std::size_t i2 = 0;
    switch (modele) {
    case modele::ExponentielleX:
    case modele::ExponentielleInverseX:
        // The exponentials pair the first point with the one at three quarters: n = 8 gives
        // indices 0 and 6.
        i2 = std::min(3 * n / 4, n - 1);
        if (modele == modele::ExponentielleInverseX) {
            // 1/x needs an abscissa other than 0: such a point gives way to the next one.
            if (x[i1] == 0.0 && i1 + 1 < n) ++i1;
            if (x[i2] == 0.0 && i2 + 1 < n) ++i2;
        }
        break;
    default:
        i1 = Dixieme(n, 1);
        i2 = Dixieme(n, 9);
        break;
    }
    const double x1 = x[i1], x2 = x[i2], y1 = y[i1], y2 = y[i2];
    switch (modele) {
    case modele::ExponentielleX:
        // ln|y| = ln a + b·x, so b is the slope of ln|y|: points (0, 2) and (1, 2e) give b = 1 and
        // a = 2.
        b = (std::log(std::fabs(y2)) - std::log(std::fabs(y1))) / (x2 - x1);
        a = std::fabs(y1) / std::exp(b * x1);
        break;
    case modele::ExponentielleInverseX:
        b = (std::log(std::fabs(y2)) - std::log(std::fabs(y1))) / (1.0 / x2 - 1.0 / x1);
        a = std::fabs(y1) / std::exp(b / x1);
        break;
    case modele::Puissance:
        b = (std::log(std::fabs(y2)) - std::log(std::fabs(y1))) /
            (std::log(std::fabs(x2)) - std::log(std::fabs(x1)));
        a = std::fabs(y1) / std::pow(std::fabs(x1), b);
        break;
    default: {
        auto l = [modele](double v) {
            return modele == modele::LogNeperien ? std::log(v) : std::log10(v);
        };
        // y is linear in ln x or log10 x: with Log décimal, (1, 3) and (10, 5) give b = 2 and a =
        // 3.
        b = (y2 - y1) / (l(x2) - l(x1));
        a = y1 - b * l(x1);
        break;
    }
    }
    // Equal abscissae, or a zero ordinate in the exponential and power models, make a or b
    // infinite or NaN, and the two-point estimate then reports failure.
    return std::isfinite(a) && std::isfinite(b);
}

void Exponentielle(std::span<const double> x, std::span<const double> y,
                   std::vector<ValeurEstimee>& v) {
    const std::size_t n = x.size();
    if (n == 0) {
        v[0].valeur = kIndefini;
        return;
    }
    const double yo = y[0];
    const double xo = x[0];
    const double yp = y[n - 1];
    const std::size_t milieu = (n - 1) / 2;
    double ym = y[milieu];
    // A middle point already at the plateau would give an infinite time constant.
    if (std::fabs(ym - yp) < std::fabs(yp) / 100.0) ym = 0.99 * yp;
    // From y = Yp + (Yo − Yp)·exp(−(X − Xo)/Tau) at the middle point: yo = 0, yp = 10, ym = 5 and
    // x[milieu] − xo = 2 give Tau = 2/ln 2 ≈ 2.885.
    const double tau = (x[milieu] - xo) / std::log(std::fabs((yp - yo) / (yp - ym)));
    v[0].valeur = yo;
    v[1].valeur = xo;
    v[2].valeur = yp;
    // A time constant of 0 is no estimate: the model would divide by it.
    v[3].valeur = tau != 0.0 ? tau : kIndefini;
}

void Amorti(int modele, std::span<const double> x, std::span<const double> y, double periode,
            std::vector<ValeurEstimee>& v) {
    const std::size_t n = y.size();
    if (n == 0) {
        v[0].valeur = kIndefini;
        return;
    }
    double yo = 0.0;
    for (double e : y)
        yo += e;
    yo /= static_cast<double>(n);
    const std::size_t iMax = static_cast<std::size_t>(std::max_element(y.begin(), y.end()) -
                                                      y.begin()); // the first maximum
    const double ym = y[iMax] - yo;

    // Past the maximum, once the signal has fallen below the mean, the largest value is the
    // next maximum: their ratio gives the damping over one period.
    std::size_t j = iMax + 1;
    while (j < n && y[j] >= yo)
        ++j;
    double m = 0.0;
    if (j < n && periode != 0.0) {
        const double y2 = *std::max_element(y.begin() + static_cast<std::ptrdiff_t>(j), y.end());
        // The envelope exp(−2π·m·Fo·X) shrinks by exp(2π·m) per period, so m = ln(ratio)/2π: a
        // ratio of 2 gives m ≈ 0.110. With no later value above the mean, or no period, m stays 0.
        if (y2 > yo) m = std::log(ym / (y2 - yo)) / DeuxPi;
    }

    const double q = y[0] - yo;
    const double rapport = std::clamp(q / ym, -1.0, 1.0);
    // The third point tells whether the signal starts rising or falling; with two points or fewer,
    // neither holds.
    const bool monte = n > 2 && y[2] - yo > q;
    const bool descend = n > 2 && y[2] - yo < q;
    double phi = 0.0;
    if (modele == modele::SinusAmorti) {
        // asin gives the rising branch; a falling start is on the other one.
        phi = std::asin(rapport);
        if (descend) phi = std::numbers::pi - phi;
    } else {
        phi = std::acos(rapport);
        // acos gives the falling branch in [0, π]; a rising start takes the opposite phase.
        if (monte) phi = -phi;
    }
    // Moves the phase from the first abscissa to X = 0: with a period of 2 and x[0] = 0.5, π/2 is
    // subtracted.
    if (periode != 0.0) phi -= DeuxPi * std::fmod(x[0], periode) / periode;

    v[0].valeur = yo;
    v[1].valeur = ym != 0.0 ? ym : kIndefini;
    v[2].valeur = periode != 0.0 ? 1.0 / periode : 0.0;
    v[3].valeur = m;
    v[4].valeur = phi;
}

} // namespace

Estimation EstimerParametres(int modele, std::span<const double> x, std::span<const double> y,
                             double periode, std::span<const double> sigma) {
    Estimation e;
    const std::size_t n = std::min(x.size(), y.size());
    x = x.first(n);
    y = y.first(n);
    // These models ignore the degree, so 1 is passed only to fill the argument.
    const QStringList noms = CatalogueModeles::NomsParametres(modele, 1);
    switch (CatalogueModeles::Genre(modele)) {
    case GenreModele::Linearisable:
    case GenreModele::Estime:
        break;
    default:
        return e;
    }
    for (const QString& nom : noms)
        e.valeurs.push_back({nom, 0.0, true});

    switch (modele) {
    case modele::Exponentielle:
        // Yo and Xo come straight from the first point and stay fixed.
        e.valeurs[0].actif = false;
        e.valeurs[1].actif = false;
        Exponentielle(x, y, e.valeurs);
        break;
    case modele::SinusAmorti:
    case modele::CosinusAmorti:
        Amorti(modele, x, y, periode, e.valeurs);
        break;
    default:
        if (!DeuxParametres(modele, x, y, sigma, e.valeurs[0].valeur, e.valeurs[1].valeur))
            e.valeurs[0].valeur = kIndefini;
        break;
    }
    if (!Finies(e.valeurs)) {
        e.echec = true;
        for (ValeurEstimee& v : e.valeurs)
            v.valeur = 0.0;
    }
    return e;
}

QString TexteEstimationImpossible() {
    return QCoreApplication::translate("Estimations", "Impossible de trouver une estimation");
}

QString TexteEntrerEstimation() {
    return QCoreApplication::translate("Estimations", "Entrer une valeur estimée des paramètres");
}

} // namespace pelavorine
