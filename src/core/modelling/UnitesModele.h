#pragma once

#include <QHash>
#include <QString>

namespace pelavorine {

// The units a model formula gives its parameters, found from the units of X and Y: sums
// compare like with like, the arguments of exponentials, logarithms and trigonometric
// functions have no unit, and the formula is a Y. "Yp+(Yo-Yp)*Exp(-(X-Xo)/Tau)" over a tension
// in V against a time in s gives Yp and Yo in V, Xo and Tau in s.
namespace unitesmodele {

// Each parameter's unit, by its name as the formula spells it; a parameter whose unit the
// formula leaves open (a*X^b: a), or that has none (b), gets an empty text. A formula that
// does not compile, or whose units contradict each other, gives none.
QHash<QString, QString> Unites(const QString& formule, const QString& uniteX,
                               const QString& uniteY);

// A value with its tolerance as a measurement is written: the tolerance with two significant
// digits and the value to the same decimal place, then the unit ("0.010023 ± 0.000020 s");
// very large or very small values share one power of ten ("(4.87 ± 0.12)E-9 F"). Without a
// tolerance (0 or not finite) the value with `chiffres` significant digits.
QString TexteMesure(double valeur, double tolerance, const QString& unite, int chiffres);

} // namespace unitesmodele

} // namespace pelavorine
