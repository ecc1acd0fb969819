/*
 * Registers the vector-plot command. It opens the plot on the X, Y and T names the work keeps in
 * its vector save, then resynchronises the desk's windows once the opening call returns.
 */
#include "gui/app/GestionnairesVecteurs.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/analysis/TFicheVecteur.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"

namespace pelavorine {

void GestionnairesVecteurs::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::Vecteurs, {.executer = [this] {
                          // The names of the last plot, the plot's defaults the first time.
                          const SauvegardeVecteurs& s = contexte_.travail.vecteurs;
                          OuvrirTraceVecteurs(&contexte_.bureau, contexte_.travail, s.nomX, s.nomY,
                                              s.nomT);
                          contexte_.bureau.SynchroniserFenetres();
                      }});
}

} // namespace pelavorine
