#pragma once

#include <QString>
#include <span>
#include <vector>

namespace pelavorine {

// One estimated parameter, as it goes into the parameter panel: its catalogue name, its
// value at full precision, and whether its row is active (adjusted by the optimiser).
struct ValeurEstimee {
    QString nom;
    double valeur = 0.0;
    bool actif = true;
};

struct Estimation {
    std::vector<ValeurEstimee> valeurs; // empty for the models without an estimate
    bool echec = false;                 // every value is then 0
};

// Starting values of models 3, 4, 5, 6, 7, 8, 13 and 14 from the fitted points (x, y over
// the fitted range; sigma their uncertainties or empty):
// - 3, 4, 5, 7, 8: a and b of the linear fit of the transformed data, else from two points;
// - 6: Yo and Xo from the first point, both fixed; Yp from the last point and Tau from the
//   middle one, active;
// - 13, 14: Yo, Ym, Fo, m, Phi, all active, from the mean, the first maximum, the next
//   maximum and the period (0 when none was measured: Fo and m are then 0).
// The other models have no estimate.
Estimation EstimerParametres(int modele, std::span<const double> x, std::span<const double> y,
                             double periode = 0.0, std::span<const double> sigma = {});

// What the dialog shows when an estimate fails, and its hint.
QString TexteEstimationImpossible(); // "Impossible de trouver une estimation"
QString TexteEntrerEstimation();     // "Entrer une valeur estimée des paramètres"

} // namespace pelavorine
