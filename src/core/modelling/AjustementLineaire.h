#pragma once

#include <array>
#include <optional>
#include <span>

namespace pelavorine {

// The result of a weighted linear least-squares fit. For the linearisable models (3, 4, 5,
// 7, 8) the coefficients are back-transformed (a, b of the model's formula) while Ecart, χ²
// and r describe the fit of the transformed data.
struct ResultatLineaire {
    int statut = 0;
    int m = 0; // coefficients
    std::array<double, 9> coefficients{};
    std::optional<double> ecart; // √(Σr²/(N − m)), undefined when N = m
    double chi2 = 0.0;
    double r = 0.0;
};

struct ValeurLineaire {
    double y = 0.0;
    int statut = 0;
};

// The points the fit of a model skips at the start of the range: for models 3, 7 and 8 a
// first point at abscissa 0, then for models 3, 4 and 5 a first point of ordinate 0 (and for
// model 5, whose abscissa is inverted, a first point at abscissa 0 as for model 3). The
// caller narrows the range by this count before fitting, estimating and optimising.
int PointsSautes(int modele, std::span<const double> x, std::span<const double> y);

// Fits model 0–5, 7–12 with m coefficients (1 for model 0, 2 for models 3, 4, 5, 7, 8) to the
// points by weighted linear least squares. sigma: the uncertainty of each point, or empty
// when there is none (every σ counts as 0.001). pulsation: ω of the Fourier models 9–12,
// whose abscissa is ω·x. Statuses: 11, 15, 16, 17, 18, 19, 20, 500 (see statut_modele).
ResultatLineaire AjusterLineaire(int modele, std::span<const double> x, std::span<const double> y,
                                 std::span<const double> sigma, int m, double pulsation = 1.0);

// The fitted model at abscissa x (models 0–5, 7–12); 0 for the models the expression
// evaluator computes (6, 13, 14, 15).
ValeurLineaire EvaluerModeleLineaire(int modele, std::span<const double> c, int m, double x,
                                     double pulsation = 1.0);

} // namespace pelavorine
