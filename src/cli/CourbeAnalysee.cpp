/*
 * Gets a curve ready for a subcommand: an existing variable shown in no window, and not the time,
 * is shown in window 1, which is opened first if needed.
 */
#include "cli/CourbeAnalysee.h"

#include "core/travail/Travail.h"

namespace pelavorine::cli {

int PreparerCourbe(Travail& travail, const QString& nom) {
    TableVariables& table = travail.Variables();
    const int slot = table.IndexVariable(nom);
    TypeId* v = table.Variable(slot);
    // An unknown name gives slot 0 and no variable, so 0 is returned and nothing changes.
    if (!v) return 0;
    // The time variable is the abscissa, never a curve.
    if (v->Fenetres == 0 && !(v->Genre & genre::Temps)) {
        TableFenetres& fenetres = travail.TableDesFenetres();
        if (!fenetres.Existe(1)) {
            fenetres.Creer(1);
            fenetres.ResoudreAxes(1, table);
        }
        v->AfficherDans(1, true);
    }
    return slot;
}

} // namespace pelavorine::cli
