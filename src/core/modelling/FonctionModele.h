#pragma once

#include <span>

namespace pelavorine {

// A model y = f(x; parameters) evaluated over the fitted points. The optimiser sees the model
// only through this interface: the model-expression evaluator implements it for typed and
// catalogue formulas, the tests with plain C++ models.
class FonctionModele {
public:
    virtual ~FonctionModele() = default;

    // Number of fitted points N.
    virtual int NbPoints() const = 0;

    // y[k] = f at fitted point k (k = 0..N−1), with `parametres` the values of the parameter
    // rows 1..9 (index 0 is row 1; rows without a parameter are ignored). Returns 0, or the
    // status of the first failure: an evaluator error code, or 500 for an arithmetic fault
    // (a value that is not finite). `y` has NbPoints() elements.
    virtual int Evaluer(std::span<const double> parametres, std::span<double> y) = 0;
};

} // namespace pelavorine
