// The step-by-step acquisition's menu on the points of its entries: insert, delete, undo the
// last point, and the sort by abscissa done on closing.
#include "core/acquisition/PasAPas.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <utility>

namespace pelavorine {

// Writes 0.0 into every point after the variable's last one, up to `point` but never past its
// capacity. With NbPoints 3, point 6 and capacity 5 it writes points 4 and 5; with point ≤
// NbPoints it writes nothing.
void PasAPas::Completer(TypeId& v, int point) {
    const int fin = std::min(point, v.Capacite());
    for (int i = v.NbPoints + 1; i <= fin; ++i)
        v.EcrirePoint(i, 0.0);
}

// Removes point `point` from every input variable that reaches it, moving the later points down
// one place; variables ending before it keep all their points.
void PasAPas::Retirer(int point) {
    for (TypeId* v : VariablesEntrees()) {
        const int n = v->NbPoints;
        if (n < point || !v->APoints()) continue;
        const auto valeurs = v->Valeurs();
        // Points are indexed from 1: with n = 4 and point 2, the values a b c d become a c d, and
        // slot 4 is then set to 0.0 so no stale copy of d is left past the new end.
        std::move(valeurs.begin() + point + 1, valeurs.begin() + n + 1, valeurs.begin() + point);
        valeurs[static_cast<std::size_t>(n)] = 0.0;
        v->NbPoints = n - 1;
    }
}

// Opens a place at the current point in every input variable reaching it, after the user confirms.
// Nothing moves, and no question is asked, unless at least one variable reaches that point.
bool PasAPas::Inserer() {
    if (!ouverte_) return false;
    const int p = Point();
    const std::vector<TypeId*> variables = VariablesEntrees();
    bool aDecaler = false;
    for (const TypeId* v : variables) {
        // Variables ending before the current point are neither checked for room nor shifted.
        if (v->NbPoints < p) continue;
        // A full variable would lose its last point: nothing moves.
        if (v->NbPoints >= v->Capacite()) {
            Bip();
            return false;
        }
        aDecaler = true;
    }
    if (!aDecaler || !Demander(QuestionInsertion)) return false;
    for (TypeId* v : variables) {
        const int n = v->NbPoints;
        if (n < p || !v->APoints()) continue;
        const auto valeurs = v->Valeurs();
        // Points p..n one place up; point p keeps its value, now also that of p + 1.
        std::move_backward(valeurs.begin() + p, valeurs.begin() + n + 1, valeurs.begin() + n + 2);
        v->NbPoints = n + 1;
    }
    Modifie();
    return true;
}

// Deletes the current point of every input variable reaching it once the user confirms; when none
// reaches it, it returns false without asking.
bool PasAPas::SupprimerPointCourant() {
    if (!ouverte_) return false;
    const int p = Point();
    const std::vector<TypeId*> variables = VariablesEntrees();
    if (std::none_of(variables.begin(), variables.end(),
                     [p](const TypeId* v) { return v->NbPoints >= p; }) ||
        !Demander(QuestionPointCourant))
        return false;
    Retirer(p);
    Modifie();
    // The cursor stays at the same index, which now holds the point that followed the deleted one.
    AllerAuPoint(p);
    return true;
}

// After confirmation, only the variables holding points past the current one go through Tronquer
// with p + 1; those ending at or before p are left as they are.
bool PasAPas::SupprimerPointsSuivants() {
    if (!ouverte_) return false;
    const int p = Point();
    const std::vector<TypeId*> variables = VariablesEntrees();
    if (std::none_of(variables.begin(), variables.end(),
                     [p](const TypeId* v) { return v->NbPoints > p; }) ||
        !Demander(QuestionPointsSuivants))
        return false;
    for (TypeId* v : variables)
        if (v->NbPoints > p) v->Tronquer(p + 1);
    Modifie();
    return true;
}

// After Tronquer(1) on every input variable, the current point goes back to 1 and courant_ to 0.
bool PasAPas::SupprimerTousLesPoints() {
    if (!ouverte_ || !Demander(QuestionTousLesPoints)) return false;
    for (TypeId* v : VariablesEntrees())
        v->Tronquer(1);
    courant_ = 0;
    Reglages().pointCourant = 1;
    Modifie();
    return true;
}

// The last point is the highest NbPoints among the cycle's variables. With 5 and 4 points it is 5,
// and Retirer then removes point 5 from every input variable holding at least five points. A cycle
// without points beeps and changes nothing.
bool PasAPas::AnnulerDernierPoint() {
    if (!ouverte_) return false;
    int dernier = 0;
    for (int k : cycle_)
        if (const TypeId* v = Variable(entrees_[static_cast<std::size_t>(k)]))
            dernier = std::max(dernier, v->NbPoints);
    if (dernier == 0) {
        Bip();
        return false;
    }
    Retirer(dernier);
    Modifie();
    courant_ = 0;
    Reglages().pointCourant = 1;
    AllerAuPoint(dernier);
    return true;
}

// Sorts the input variables by the abscissa of each window that has data and is not plotted
// against point numbers, when that abscissa is one of the entries. Each such window sorts again,
// so the last of them fixes the final order.
void PasAPas::Trier() {
    const TableFenetres& tf = travail_.TableDesFenetres();
    const std::vector<TypeId*> variables = VariablesEntrees();
    for (int f = 1; f <= TableFenetres::NbFenetres; ++f) {
        const DonneesFenetre* d = tf.Donnees(f);
        if (!d || d->abscisseEnPoints) continue;
        const int slot = tf.CaseAbscisse(f);
        const auto x = std::find_if(entrees_.begin(), entrees_.end(),
                                    [slot](const Entree& e) { return e.slot == slot; });
        if (x == entrees_.end()) continue;
        if (const TypeId* abscisse = Variable(*x)) TrierParAbscisse(variables, *abscisse);
    }
}

// Shell sort on points 1..n of the abscissa, with the gap halving from n / 2 down to 1 (n = 5
// gives gaps 2 then 1). Each exchange swaps the same two points in every variable, so the values
// of one point stay together.
void PasAPas::TrierParAbscisse(const std::vector<TypeId*>& variables, const TypeId& abscisse) {
    const int n = std::min(abscisse.NbPoints, abscisse.Capacite());
    // Fewer than two points leave nothing to sort.
    if (n < 2 || !abscisse.APoints()) return;
    const auto x = abscisse.Valeurs();
    auto echanger = [&](int a, int b) {
        for (TypeId* v : variables) {
            // A variable without points, or whose capacity is below the higher index, is left out
            // of the exchange.
            if (!v->APoints() || b > v->Capacite()) continue;
            const auto valeurs = v->Valeurs();
            std::swap(valeurs[static_cast<std::size_t>(a)], valeurs[static_cast<std::size_t>(b)]);
        }
    };
    for (int ecart = n / 2; ecart > 0; ecart /= 2)
        for (int i = ecart + 1; i <= n; ++i)
            for (int j = i - ecart;
                 j >= 1 && x[static_cast<std::size_t>(j)] > x[static_cast<std::size_t>(j + ecart)];
                 j -= ecart)
                echanger(j, j + ecart);
}

} // namespace pelavorine
