/*
 * Maps a form index and an excitation index, each 0..3, to fixed UTF-8 texts and joins them behind
 * a translated prefix into the equation dialog's caption.
 */
#include "core/analysis/LibellesEquation.h"

#include <QCoreApplication>
#include <iterator>

namespace pelavorine {

namespace {

constexpr const char* kEquations[] = {
    " a.y'+b.y",
    " a.y\"+b.y'+c.y",
    " a.y\"+b(1-µy²)y'+c.y",
    " a.y\"+b(1±µ).y'+cy",
};
constexpr const char* kExcitations[] = {
    " K",
    " u.X+v",
    " E.Sin(2Pi.F.X+Phi)",
    " E.Cos(2.Pi.F.X+Phi)",
};

// An index that is negative or N and above gives an empty text instead of reading past the table,
// so TitreEquation of an unknown form still builds, with that part left blank.
template <std::size_t N> QString Texte(const char* const (&table)[N], int k) {
    return k >= 0 && k < static_cast<int>(N) ? QString::fromUtf8(table[k]) : QString();
}

} // namespace

QString LibelleEquation(int forme) {
    return Texte(kEquations, forme);
}

QString LibelleExcitation(int excitation) {
    return Texte(kExcitations, excitation);
}

QString TitreEquation(const EnregistrementEquation& equation) {
    return QCoreApplication::translate("Equation", "Equation  ") + LibelleEquation(equation.forme) +
           QStringLiteral(" = ") + LibelleExcitation(equation.excitation);
}

} // namespace pelavorine
