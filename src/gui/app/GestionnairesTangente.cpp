/*
 * Registers the tangent command as a toggle on the window area's tools. Executing it while the
 * tangent tool is active ends every tool; otherwise it prepares the area and starts the tangent
 * tool. The command is permitted only when the work's current window is a curve window of the
 * area.
 */
#include "gui/app/GestionnairesTangente.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/OutilTangente.h"

namespace pelavorine {

void GestionnairesTangente::Installer(TableCommandes& table) {
    // Chosen again while the tangent is active, it only ends all tools.
    table.Enregistrer(Commande::Tangente,
                      {.executer =
                           [this] {
                               ZoneFenetres& zone = contexte_.fenetres;
                               if (zone.Outils().Actif(outil::Tangente)) {
                                   zone.TerminerOutils();
                                   return;
                               }
                               zone.PreparerCommande();
                               zone.Tangente().Demarrer();
                           },
                       .permise =
                           [this] {
                               return contexte_.fenetres.Courbe(
                                          contexte_.travail.TableDesFenetres().FenetreCourante()) !=
                                      nullptr;
                           }});
}

} // namespace pelavorine
