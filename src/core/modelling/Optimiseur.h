#pragma once

#include "core/modelling/EtatModele.h"
#include "core/modelling/GaussJordan.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace pelavorine {

class FonctionModele;

// The uncertainty σ of each point from the maximum errors typed in the dialog ("En Y",
// "En X"), each divided by 3 to make a standard deviation. Both 0: every σ is 5 % of the
// range of y, divided by 3. Otherwise σᵢ = √((ΔY/3)² + (s·ΔX/3)²) with s the local slope
// between the neighbours (the point itself at the ends); where the neighbours share their
// abscissa, σᵢ = ΔX/3, or ΔY/3 when ΔX is 0 (a σ of 0 would freeze the fit on that point).
std::vector<double> Incertitudes(std::span<const double> x, std::span<const double> y,
                                 double deltaY, double deltaX);

// The correlation r of a fit: 0.99 without uncertainties (σ̄ = 0); otherwise, with
// S = Σ((yᵢ − ȳ)/σ̄)², r = √|1 − χ²/S| (1 when S = 0), and 1/r when that exceeds 1.
double Correlation(std::span<const double> y, double chi2, double sigmaMoyen);
// √(Σd²/(N − m)) and χ²/(N − m)/3: undefined when N = m.
std::optional<double> Ecart(double sommeCarres, int n, int m);
std::optional<double> CoefficientCm(double chi2, int n, int m);

// How the optimiser talks to whoever runs it (the desk, the headless tool, the tests).
class SuiviOptimisation {
    Q_DECLARE_TR_FUNCTIONS(SuiviOptimisation)

public:
    virtual ~SuiviOptimisation() = default;
    // Checked at the start of each iteration: the user pressed "Stop". The desk lets pending
    // events run here.
    virtual bool Arreter() { return false; }
    // The iteration limit is reached: asks Question(); true raises the limit.
    virtual bool Continuer() = 0;
    // After each step that did not fail: the iteration's number (from 1) and the values of
    // the 9 parameter rows at the last accepted step.
    virtual void Progression(int iteration, std::span<const double> valeurs) {
        (void)iteration;
        (void)valeurs;
    }

    static QString Question(); // "Pas encore de convergence. Continuer le calcul"
};

// The Levenberg–Marquardt machinery over the 9 parameter rows: it adjusts the active rows
// (mode Actif, with a name) in row order and leaves the others. y and σ are the fitted
// points' ordinates and uncertainties (σ empty: 0.001 for every point).
class Optimiseur {
public:
    struct Courbure {
        MatriceModele alpha{};        // Σ w·∂y/∂a_j·∂y/∂a_k over the active parameters
        std::array<double, 9> beta{}; // Σ w·d·∂y/∂a_j
        double chi2 = 0.0;            // Σ w·d²
        double sommeCarres = 0.0;     // Σ d²
    };

    struct Pas {
        int statut = 0;
        bool accepte = false;
    };

    Optimiseur(FonctionModele& modele, std::span<const double> y, std::span<const double> sigma,
               const LignesParametres& lignes);

    int NbPoints() const { return static_cast<int>(y_.size()); }
    int NbActifs() const { return static_cast<int>(actives_.size()); }
    // The values of the 9 rows at the last accepted step.
    const std::array<double, 9>& Valeurs() const { return valeurs_; }
    // The figures of the last accepted step.
    const Courbure& Courante() const { return courante_; }
    double Lambda() const { return lambda_; }
    double Chi2Reference() const { return chi2Reference_; }
    // The evaluator's status behind the last 500 (0 when the fault was arithmetic).
    int ErreurModele() const { return erreurModele_; }

    // ∂y/∂a_j at every point for the active parameters, by central differences with a step
    // of 1 % of the value (0.01 for a value of 0): derivees[j·N + i]. Also fills yModele.
    int Derivees(const std::array<double, 9>& valeurs, std::vector<double>& yModele,
                 std::vector<double>& derivees);
    // Curvature, gradient and χ² in one pass over the points (status 500 on a model failure
    // or a value that is not finite).
    int CalculerCourbure(const std::array<double, 9>& valeurs, Courbure& c);

    // Starts a run: λ = 0.001 and the figures at the current values.
    int Initialiser();
    // One step: solves (α with its diagonal × (1 + λ))·δ = β and tries a + δ. A trial whose
    // χ² is at most the reference is accepted (λ/10); otherwise λ×10 and the reference takes
    // the trial's χ², so the next trial is compared with that larger value.
    Pas Etape();
    // The covariance at the current values: α inverted (the step with λ = 0).
    int Covariance(MatriceModele& c);

private:
    FonctionModele& modele_;
    std::span<const double> y_;
    std::span<const double> sigma_;
    std::array<double, 9> valeurs_{};
    std::vector<int> actives_; // the rows adjusted, in row order
    Courbure courante_;
    double lambda_ = -1.0;
    double chi2Reference_ = 0.0;
    int erreurModele_ = 0;
    std::vector<double> yModele_, yPlus_, yMoins_, derivees_;

    int Evaluer(const std::array<double, 9>& valeurs, std::vector<double>& y);
};

struct ResultatOptimisation {
    int statut = 0;     // 0, −1 (stopped or not continued) or 500
    int iterations = 0; // steps made
    double chi2 = 0.0;  // at the last accepted step
    std::optional<double> ecart;
    std::optional<double> cm;
    double r = 0.0;
    int erreurModele = 0; // the evaluator's status behind a 500
};

// Adjusts the active rows of `lignes` to the points: the rows receive the values of the last
// accepted step whatever the outcome. The iteration quantum q is 20 below 50 points, 5 from
// 1000 and 10 otherwise; the user is asked whether to continue after 3q iterations, then
// every q. The run ends after two accepted steps (with no rejected one between) that each
// changed χ² by less than 0.01.
ResultatOptimisation Optimiser(FonctionModele& modele, std::span<const double> y,
                               std::span<const double> sigma, LignesParametres& lignes,
                               SuiviOptimisation& suivi);

struct ResultatTolerances {
    int statut = 0;
    std::array<double, 9> tolerances{}; // by row; 0 for the rows not adjusted
};

// The tolerance of each active row at its current value: max(2·√|C_jj|, |a_j|/10⁴) with C
// the covariance. Meaningful when the uncertainties come from typed maximum errors.
ResultatTolerances Tolerances(FonctionModele& modele, std::span<const double> y,
                              std::span<const double> sigma, const LignesParametres& lignes);

} // namespace pelavorine
