/*
 * Fits the active model parameters to the points by Levenberg–Marquardt, then derives the fit's
 * figures and each parameter's tolerance. Optimiser builds an Optimiseur, calls Initialiser once
 * and then repeats Etape. Each Etape solves the damped normal equations from the current Courbure
 * and evaluates a trial through CalculerCourbure, Derivees and Evaluer, then keeps or rejects it
 * while moving λ. λ, the reference χ², erreurModele_ and the scratch vectors carry state between
 * calls, and a negative λ marks a run not yet started. Tolerances uses the class only for the
 * covariance at the rows' current values.
 */
#include "core/modelling/Optimiseur.h"

#include "core/modelling/FonctionModele.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

constexpr double SigmaParDefaut = 0.001; // the σ of every point when none is given
constexpr double SigmaMinimal = 1e-15;
constexpr double LambdaInitial = 0.001;
constexpr double VariationStagnante = 0.01; // a χ² change below this counts as no progress

// True for an empty span; any infinite or NaN output or derivative makes it false.
bool Fini(std::span<const double> v) {
    return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

int Quantum(int n) {
    if (n < 50) return 20;
    return n >= 1000 ? 5 : 10;
}

} // namespace

std::vector<double> Incertitudes(std::span<const double> x, std::span<const double> y,
                                 double deltaY, double deltaX) {
    // Extra entries of the longer span are ignored, and an empty input returns before any
    // neighbour is read.
    const std::size_t n = std::min(x.size(), y.size());
    std::vector<double> sigma(n, 0.0);
    if (n == 0) return sigma;
    const double ey = std::fabs(deltaY) / 3.0;
    const double ex = std::fabs(deltaX) / 3.0;
    if (ey + ex == 0.0) {
        // Example: y from 2 to 8 gives 0.05·6/3 = 0.1 for every point.
        const auto [mini, maxi] = std::minmax_element(y.begin(), y.begin() + n);
        std::fill(sigma.begin(), sigma.end(), std::fabs(0.05 * (*maxi - *mini)) / 3.0);
        return sigma;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // g and d are the neighbours, clamped to i at the ends, so a single point has g = d = i
        // and takes the equal-abscissa branch. Example: ΔY = 0.3, ΔX = 0.03, neighbours (1, 2) and
        // (3, 6): the slope is 2 and σ = √(0.1² + 0.02²) ≈ 0.102.
        const std::size_t g = i > 0 ? i - 1 : i;
        const std::size_t d = i + 1 < n ? i + 1 : i;
        if (x[d] == x[g]) {
            sigma[i] = ex > 0.0 ? ex : ey;
            continue;
        }
        const double pente = (y[d] - y[g]) / (x[d] - x[g]);
        sigma[i] = std::hypot(ey, pente * ex);
    }
    return sigma;
}

double Correlation(std::span<const double> y, double chi2, double sigmaMoyen) {
    if (sigmaMoyen == 0.0) return 0.99;
    double moyenne = 0.0;
    for (double v : y)
        moyenne += v;
    if (!y.empty()) moyenne /= static_cast<double>(y.size());
    double s = 0.0;
    for (double v : y)
        s += ((v - moyenne) / sigmaMoyen) * ((v - moyenne) / sigmaMoyen);
    if (s == 0.0) return 1.0;
    // Example: χ² = 3S gives √2 ≈ 1.414, which the next line folds to ≈ 0.707; χ² = S gives 0.
    double r = std::sqrt(std::fabs(1.0 - chi2 / s));
    if (r > 1.0) r = 1.0 / r;
    return r;
}

std::optional<double> Ecart(double sommeCarres, int n, int m) {
    if (n <= m) return std::nullopt;
    // The residuals' standard deviation: √(Σd²)/(N − m) would shrink as 1/√N with the number
    // of points and no longer tell how far the points lie from the model.
    return std::sqrt(sommeCarres / (n - m));
}

std::optional<double> CoefficientCm(double chi2, int n, int m) {
    if (n <= m) return std::nullopt;
    return chi2 / (n - m) / 3.0;
}

QString SuiviOptimisation::Question() {
    return tr("Pas encore de convergence. Continuer le calcul");
}

Optimiseur::Optimiseur(FonctionModele& modele, std::span<const double> y,
                       std::span<const double> sigma, const LignesParametres& lignes)
    : modele_(modele), y_(y), sigma_(sigma) {
    // Every row's value is copied, adjusted or not, so a step changes only the active entries; an
    // Actif row past the MaxActives cap stays fixed.
    for (int k = 0; k < LignesParametres::NbLignes; ++k) {
        valeurs_[static_cast<std::size_t>(k)] = lignes[k].valeur;
        if (!lignes[k].Vide() && lignes[k].mode == LigneParametre::Actif &&
            static_cast<int>(actives_.size()) < LignesParametres::MaxActives)
            actives_.push_back(k);
    }
}

int Optimiseur::Evaluer(const std::array<double, 9>& valeurs, std::vector<double>& y) {
    // The output is sized to the points before the model fills it, one slot per ordinate.
    y.assign(y_.size(), 0.0);
    const int statut = modele_.Evaluer(valeurs, y);
    if (statut != 0) {
        // The model's own status is kept for ErreurModele; callers see only PasDeSolution.
        erreurModele_ = statut;
        return statut_modele::PasDeSolution;
    }
    // An overflow (an EXP from a poor start) is an arithmetic fault, never a usable value.
    if (!Fini(y)) {
        erreurModele_ = 0;
        return statut_modele::PasDeSolution;
    }
    return statut_modele::Succes;
}

int Optimiseur::Derivees(const std::array<double, 9>& valeurs, std::vector<double>& yModele,
                         std::vector<double>& derivees) {
    const std::size_t n = y_.size();
    if (int s = Evaluer(valeurs, yModele)) return s;
    derivees.assign(n * actives_.size(), 0.0);
    // v is a working copy in which each parameter is perturbed and then restored, so every
    // derivative is taken with the other parameters at their given values.
    std::array<double, 9> v = valeurs;
    for (std::size_t j = 0; j < actives_.size(); ++j) {
        const auto p = static_cast<std::size_t>(actives_[j]);
        // Example: a = 2 gives h = 0.02 and ∂y/∂a = (y(2.02) − y(1.98))/0.04. A negative value
        // gives a negative h, which the division cancels.
        const double h = v[p] != 0.0 ? 0.01 * v[p] : 0.01;
        v[p] = valeurs[p] + h;
        if (int s = Evaluer(v, yPlus_)) return s;
        v[p] = valeurs[p] - h;
        if (int s = Evaluer(v, yMoins_)) return s;
        v[p] = valeurs[p];
        // Column j fills n contiguous entries, the layout CalculerCourbure reads as derivees_[j·n
        // + i].
        double* d = derivees.data() + j * n;
        for (std::size_t i = 0; i < n; ++i)
            d[i] = (yPlus_[i] - yMoins_[i]) / (2.0 * h);
    }
    if (!Fini(derivees)) {
        erreurModele_ = 0;
        return statut_modele::PasDeSolution;
    }
    return statut_modele::Succes;
}

int Optimiseur::CalculerCourbure(const std::array<double, 9>& valeurs, Courbure& c) {
    if (int s = Derivees(valeurs, yModele_, derivees_)) return s;
    const std::size_t n = y_.size();
    const std::size_t m = actives_.size();
    c = Courbure{};
    for (std::size_t i = 0; i < n; ++i) {
        // Points past the end of σ take the default. A σ of 0 is raised to 1e-15 so that w stays
        // finite, although that point then dominates the sums.
        const double sigma = i < sigma_.size() ? std::max(sigma_[i], SigmaMinimal) : SigmaParDefaut;
        const double d = y_[i] - yModele_[i];
        const double w = 1.0 / (sigma * sigma);
        for (std::size_t j = 0; j < m; ++j) {
            const double wdj = w * derivees_[j * n + i];
            // Only the lower triangle is summed; the loop after the points mirrors it into the
            // upper one.
            for (std::size_t k = 0; k <= j; ++k)
                c.alpha[j][k] += wdj * derivees_[k * n + i];
            c.beta[j] += wdj * d;
        }
        c.sommeCarres += d * d;
        c.chi2 += w * d * d;
    }
    for (std::size_t j = 1; j < m; ++j)
        for (std::size_t k = 0; k < j; ++k)
            c.alpha[k][j] = c.alpha[j][k];
    if (!std::isfinite(c.chi2) || !std::isfinite(c.sommeCarres)) {
        erreurModele_ = 0;
        return statut_modele::PasDeSolution;
    }
    return statut_modele::Succes;
}

int Optimiseur::Initialiser() {
    // λ is reset only here, which is why a negative λ can mean the run has not started.
    lambda_ = LambdaInitial;
    if (int s = CalculerCourbure(valeurs_, courante_)) return s;
    chi2Reference_ = courante_.chi2;
    return statut_modele::Succes;
}

Optimiseur::Pas Optimiseur::Etape() {
    // The first step of an Optimiseur that was never initialised starts the run itself.
    if (lambda_ < 0.0)
        if (int s = Initialiser()) return {s, false};
    const int m = NbActifs();
    MatriceModele a = courante_.alpha;
    std::array<double, 9> delta = courante_.beta;
    // A large λ shrinks δ toward a short gradient step, and a small λ tends to the Gauss–Newton
    // step. Example: λ = 0.001 scales each α_jj by 1.001.
    for (int j = 0; j < m; ++j)
        a[j][j] *= 1.0 + lambda_;
    // delta goes in as β and is read afterwards as the step; any non-zero return is treated as a
    // singular system.
    if (ResoudreGaussJordan(a, m, delta) != 0) {
        erreurModele_ = 0;
        return {statut_modele::PasDeSolution, false};
    }
    std::array<double, 9> essai = valeurs_;
    for (int j = 0; j < m; ++j)
        essai[static_cast<std::size_t>(actives_[j])] += delta[j];
    Courbure c;
    if (int s = CalculerCourbure(essai, c)) return {s, false};
    // On acceptance λ = 0.001 becomes 0.0001. On rejection valeurs_ and courante_ are unchanged,
    // so the next step solves the same system again with λ ten times larger.
    if (c.chi2 <= chi2Reference_) {
        lambda_ /= 10.0;
        valeurs_ = essai;
        courante_ = c;
        chi2Reference_ = c.chi2;
        return {statut_modele::Succes, true};
    }
    lambda_ *= 10.0;
    chi2Reference_ = c.chi2;
    return {statut_modele::Succes, false};
}

int Optimiseur::Covariance(MatriceModele& c) {
    Courbure courbure;
    if (int s = CalculerCourbure(valeurs_, courbure)) return s;
    c = courbure.alpha;
    // b is only the right-hand side the solver requires; the result kept is c.
    std::array<double, 9> b = courbure.beta;
    return ResoudreGaussJordan(c, NbActifs(), b);
}

ResultatOptimisation Optimiser(FonctionModele& modele, std::span<const double> y,
                               std::span<const double> sigma, LignesParametres& lignes,
                               SuiviOptimisation& suivi) {
    ResultatOptimisation r;
    Optimiseur opt(modele, y, sigma, lignes);
    const int n = opt.NbPoints();
    const int m = opt.NbActifs();
    // n < m is tested after n == 0. n == m passes, and Ecart and CoefficientCm then give no value.
    if (n == 0) {
        r.statut = statut_modele::TropPeuDePoints;
        return r;
    }
    if (n < m) {
        r.statut = statut_modele::PointsInsuffisants;
        return r;
    }

    r.statut = opt.Initialiser();
    if (r.statut != statut_modele::Succes) {
        // The start itself cannot be evaluated: no figures, the rows keep their values.
        r.erreurModele = opt.ErreurModele();
        return r;
    }
    // With no active row nothing is adjusted, and the figures below are those at the starting
    // values.
    if (m > 0) {
        const int q = Quantum(n);
        // Example: 30 points give q = 20, so the user is first asked when compte reaches 61, and a
        // yes moves the limit to 80.
        int limite = 3 * q;
        int compte = 1;
        int stagnation = 0;
        do {
            if (suivi.Arreter()) {
                r.statut = statut_modele::Interrompu;
                break;
            }
            const double avant = opt.Chi2Reference();
            const Optimiseur::Pas pas = opt.Etape();
            if (pas.statut != statut_modele::Succes) {
                r.statut = pas.statut;
                break;
            }
            suivi.Progression(compte, opt.Valeurs());
            ++compte;
            const double apres = opt.Chi2Reference();
            // A rejected step or a χ² rise resets the count, so only consecutive small accepted
            // changes end the run.
            if (!pas.accepte || apres > avant)
                stagnation = 0;
            else if (std::fabs(avant - apres) < VariationStagnante)
                ++stagnation;
            // A run that has just converged is not asked to go on.
            if (stagnation <= 1 && compte > limite) {
                if (!suivi.Continuer()) {
                    r.statut = statut_modele::Interrompu;
                    break;
                }
                limite += q;
            }
        } while (stagnation <= 1 && compte <= limite);
        // compte starts at 1 and ends one past the last step made.
        r.iterations = compte - 1;
    }

    // This is also reached after an interruption or a failed step, so the rows always hold the
    // last accepted values.
    for (int k = 0; k < LignesParametres::NbLignes; ++k)
        lignes[k].valeur = opt.Valeurs()[static_cast<std::size_t>(k)];
    r.erreurModele = opt.ErreurModele();
    const Optimiseur::Courbure& c = opt.Courante();
    r.chi2 = c.chi2;
    r.ecart = Ecart(c.sommeCarres, n, m);
    r.cm = CoefficientCm(c.chi2, n, m);
    // σ̄ is the plain mean of σ. An empty σ leaves it at 0, for which Correlation returns 0.99.
    double sigmaMoyen = 0.0;
    for (double s : sigma)
        sigmaMoyen += s;
    if (!sigma.empty()) sigmaMoyen /= static_cast<double>(sigma.size());
    r.r = Correlation(y, c.chi2, sigmaMoyen);
    return r;
}

ResultatTolerances Tolerances(FonctionModele& modele, std::span<const double> y,
                              std::span<const double> sigma, const LignesParametres& lignes) {
    ResultatTolerances r;
    Optimiseur opt(modele, y, sigma, lignes);
    MatriceModele c{};
    r.statut = opt.Covariance(c);
    if (r.statut != statut_modele::Succes) return r;
    // j follows the Optimiseur's active rows, with the same filter, the same MaxActives cap and
    // the same row order, so c[j][j] belongs to row k.
    int j = 0;
    for (int k = 0; k < LignesParametres::NbLignes; ++k) {
        const LigneParametre& l = lignes[k];
        if (l.Vide() || l.mode != LigneParametre::Actif || j >= opt.NbActifs()) continue;
        // Example: C_jj = 0.0025 gives 2·0.05 = 0.1, but a value of 5000 raises the floor to 0.5.
        r.tolerances[static_cast<std::size_t>(k)] =
            std::max(2.0 * std::sqrt(std::fabs(c[j][j])), std::fabs(l.valeur) / 1e4);
        ++j;
    }
    return r;
}

} // namespace pelavorine
