#pragma once

#include "core/calc/BibliothequeNumerique.h"

#include <QString>
#include <span>
#include <vector>

namespace pelavorine {

class TableVariables;
class TypeId;

// The computations of the processing commands over one curve, apart from the variables they
// fill. Tables are 1-based as in the numeric library: element 0 is not data.
namespace traitement {

// The points a processing command works on: X(1..n), Y(1..n).
struct Courbe {
    int n = 0;
    std::vector<double> x;
    std::vector<double> y;
};

// The source's points 1..NbPoints against its processing abscissas: the values of the
// with-respect-to variable `parRapport` when it names a variable other than the abscissa of
// the processing window (then only the points both hold), else the abscissa of each point in
// that window as it is drawn there (its own abscissa when it has one). A source shown in no
// window (fenetre 0) takes the with-respect-to variable's values, or the time variable's.
Courbe LireCourbe(const TableVariables& table, const TypeId& source, int fenetre,
                  const QString& parRapport);

// Block smoothing of Y over X with blocks of `ordre` points (2..25); n smoothed values.
int Lisser(const Courbe& c, int ordre, std::vector<double>& sortie);
// The order derivation smooths its result with when asked to, whatever the order box shows.
inline constexpr int OrdreLissageDerivee = 20;
// dY/dX at every point (three-point formula, uneven steps allowed), smoothed with order 20
// when `lisser`.
int Deriver(const Courbe& c, bool lisser, std::vector<double>& sortie);
// The running integral of Y over X, 0 at the first point.
int Primitive(const Courbe& c, std::vector<double>& sortie);

// The point a bound of an area stands for: the first segment of X that holds v (half-open,
// [X(i), X(i+1)) on a rising step, (X(i+1), X(i)] on a falling one); a value beyond the last
// point is n, before the first 1; `sinon` when X never comes near it (NaN, no points).
int PointBorne(std::span<const double> x, int n, double v, int sinon);
// The area under the curve from the abscissa `inferieure` to `superieure`, between the
// points that stand for them; negative when the bounds are in decreasing order.
numerique::Integrale Aire(const Courbe& c, double inferieure, double superieure);

// The linear resampling of (X, Y) at u[1..m]: for each u(j) the walk goes forward while
// X(i) ≤ u(j) (from i = 2, never past n) and the value lies on the segment i − 1, i. The
// abscissas must be strictly increasing (status 1 or 2 otherwise, as the spline's).
int InterpolerLineaire(int n, std::span<const double> x, std::span<const double> y,
                       std::span<const double> u, int m, std::span<double> v);

// Creates the destination `nom` as a stored variable of n points, or re-creates the variable
// of that name so (a channel stays a channel); its slot, 0 when it cannot be created.
int CreerDestination(TableVariables& table, const QString& nom, int n);

} // namespace traitement

} // namespace pelavorine
