/*
 * Runs the desk's pending-request handling once with console views. In those views only axis
 * resolution does any work, using the work's variables and its analysis factor.
 */
#include "cli/VuesConsole.h"

#include "core/bureau/TraitementDemandes.h"
#include "core/travail/Travail.h"

namespace pelavorine::cli {

void VuesConsole::Traiter(Travail& travail) {
    VuesConsole vues(travail);
    TraitementDemandes(travail, vues).Traiter();
}

void VuesConsole::ResoudreAxes(int fenetre) {
    travail_.TableDesFenetres().ResoudreAxes(fenetre, travail_.Variables(),
                                             travail_.analyse.facteur);
}

} // namespace pelavorine::cli
