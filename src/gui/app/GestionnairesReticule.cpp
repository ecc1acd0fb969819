/*
 * Registers the crosshair command as a toggle over the current curve window, and routes the tool
 * dispatcher's info line to the desk's status line. That info-line hook is shared by all tools and
 * is set only if nothing has set it yet, so the first group to install it provides it. The command
 * is allowed only while the current window holds a curve.
 */
#include "gui/app/GestionnairesReticule.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/OutilReticule.h"

namespace pelavorine {

void GestionnairesReticule::Installer(TableCommandes& table) {
    ReparteurOutils& outils = contexte_.fenetres.Outils();
    // The first group to install the hook keeps it; a later install leaves it untouched.
    if (!outils.ligneInfo)
        outils.ligneInfo = [bureau = &contexte_.bureau](const QString& texte,
                                                        const QColor& couleur) {
            bureau->AfficherLigneInfo(texte, couleur);
        };
    // Chosen again while the crosshair is active, it only ends all tools.
    table.Enregistrer(Commande::Reticule,
                      {.executer =
                           [this] {
                               ZoneFenetres& zone = contexte_.fenetres;
                               if (zone.Outils().Actif(outil::Reticule)) {
                                   zone.TerminerOutils();
                                   return;
                               }
                               // Running tools are prepared for the new command before the
                               // crosshair starts. The curve passed is the current window's, which
                               // the permise rule keeps non-null while the command is enabled.
                               zone.PreparerCommande();
                               zone.Reticule().Demarrer(zone.Courbe(
                                   contexte_.travail.TableDesFenetres().FenetreCourante()));
                           },
                       .permise =
                           [this] {
                               // Same rule as the pointer: a window number with no curve window
                               // disables the command.
                               return contexte_.fenetres.Courbe(
                                          contexte_.travail.TableDesFenetres().FenetreCourante()) !=
                                      nullptr;
                           }});
}

} // namespace pelavorine
