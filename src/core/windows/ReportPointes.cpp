/*
 * Converts the values the pointer wrote in a window when that window's mapping from values to
 * pixels changes, so each captured point keeps the pixel it was taken at. Pointees gathers the
 * variables, each once; Reporter rewrites their points and recomputes their statistics; ADesPoints
 * tells whether any such variable has points, and Question gives the text asking whether to
 * convert.
 */
#include "core/windows/ReportPointes.h"

#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/Projection.h"
#include "core/windows/ReglagesPointeur.h"
#include "core/windows/SaisiePointeur.h"

#include <QCoreApplication>
#include <cmath>
#include <set>

namespace pelavorine {

namespace reportpointes {

namespace {

enum class Axe { X, Y };

// The variables the pointer wrote in that window: its ordinates shown there and the pointed
// abscissae they are drawn against, each with its axis.
std::vector<std::pair<int, Axe>> Pointees(const TableVariables& table, int fenetre) {
    std::vector<std::pair<int, Axe>> pointees;
    // A variable both shown as an ordinate and used as another's abscissa is listed once, with the
    // axis of its first listing, so it is not converted twice.
    std::set<int> vues;
    const auto pointee = [&table](int slot) {
        const TypeId* v = table.Variable(slot);
        return v && v->Origine == origine::Pointeur && v->NbPoints > 0;
    };
    for (int slot = 1; slot <= TableVariables::NbCases; ++slot) {
        const TypeId* y = table.Variable(slot);
        if (!pointee(slot) || !y->EstAffichee(fenetre) || !vues.insert(slot).second) continue;
        pointees.emplace_back(slot, Axe::Y);
        if (!(y->Genre & genre::AbscisseVariable)) continue;
        const int x = table.IndexVariable(y->NomAbscisse);
        if (x != 0 && x != slot && pointee(x) && vues.insert(x).second)
            pointees.emplace_back(x, Axe::X);
    }
    return pointees;
}

bool Relative(const TypeId& v) {
    // Relative only when the name is exactly what NomRelatif makes of its stem, so a stem over 10
    // characters or with surrounding spaces does not count.
    return v.Nom.endsWith(QStringLiteral("_R")) &&
           v.Nom == ReglagesPointeur::NomRelatif(v.Nom.chopped(2));
}

} // namespace

bool ADesPoints(const TableVariables& table, int fenetre) {
    return !Pointees(table, fenetre).empty();
}

int Reporter(TableVariables& table, int fenetre, const Projection& avant, const Projection& apres) {
    int changees = 0;
    for (const auto& [slot, axe] : Pointees(table, fenetre)) {
        TypeId* v = table.Variable(slot);
        const bool relative = Relative(*v);
        // Pixels per unit, and the pixel of the value 0, of each mapping (as WPX, WPY do,
        // without their rounding).
        const double sAvant = axe == Axe::X ? avant.SX() : -avant.SY();
        const double sApres = axe == Axe::X ? apres.SX() : -apres.SY();
        const double zeroAvant = axe == Axe::X ? avant.L() - avant.Xmin() * avant.SX()
                                               : avant.T() + avant.Ymax() * avant.SY();
        const double zeroApres = axe == Axe::X ? apres.L() - apres.Xmin() * apres.SX()
                                               : apres.T() + apres.Ymax() * apres.SY();
        // A mapping with a zero scale cannot be inverted, so that variable is left as it was.
        if (sAvant == 0 || sApres == 0) continue;
        for (int i = 1; i <= v->NbPoints; ++i) {
            const double valeur = v->LirePoint(i);
            // Non-finite values and marked values (magnitude at least Marque) are left untouched.
            if (!std::isfinite(valeur) || std::abs(valeur) >= SaisiePointeur::Marque) continue;
            if (relative) {
                // Relative values are offsets, so only the scale ratio applies: scales 2 then 4
                // turn 10 into 5.
                v->EcrirePoint(i, valeur * sAvant / sApres);
            } else {
                const double pixel = zeroAvant + valeur * sAvant;
                // Absolute values keep their pixel: zero at 50, scale 2 and value 10 give pixel
                // 70; with zero at 30 and scale 4 the new value is (70 − 30) / 4 = 10.
                v->EcrirePoint(i, (pixel - zeroApres) / sApres);
            }
        }
        v->CalculerStatistiques();
        // Counted even when none of its points could be changed.
        ++changees;
    }
    return changees;
}

QString Question() {
    return QCoreApplication::translate(
        "ReportPointes", "Recalculer les points déjà pointés avec le nouvel étalonnage ?");
}

} // namespace reportpointes

} // namespace pelavorine
