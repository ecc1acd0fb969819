/*
 * Registers the two output commands. For its lifetime the group also installs a process-wide
 * emission hook made of the desk's info line and input filter. The destructor installs an empty
 * hook so that no emission reaches a desk that is gone. Both commands end active tools before
 * their dialog opens.
 */
#include "gui/app/GestionnairesSorties.h"

#include "core/bureau/CommandesBureau.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/sorties/DialogueEmission.h"
#include "gui/sorties/EmissionBureau.h"
#include "gui/sorties/FicheSortiesLogiques.h"

namespace pelavorine {

using C = Commande;

GestionnairesSorties::~GestionnairesSorties() {
    EmissionBureau::Installer({});
}

void GestionnairesSorties::Installer(TableCommandes& table) {
    FenetrePrincipale& bureau = contexte_.bureau;
    // The desk is captured by reference; the empty hook installed by the destructor ends that use.
    EmissionBureau::Installer({[&bureau](const QString& texte, const QColor& couleur) {
                                   bureau.AfficherLigneInfo(texte, couleur);
                               },
                               bureau.Filtre()});
    table.Enregistrer(C::SortiesAnalogiques, {.executer = [this] { SortiesAnalogiques(); }});
    table.Enregistrer(C::SortiesLogiques, {.executer = [this] { SortiesLogiques(); }});
}

void GestionnairesSorties::SortiesAnalogiques() {
    FenetrePrincipale& bureau = contexte_.bureau;
    bureau.TerminerOutils();
    // The signals offered are those of the work as it stands.
    bureau.TraiterDemandes();
    DialogueEmission::Ouvrir(contexte_.travail, &bureau);
    // Requests are processed again after the dialog, so whatever the emission queued is carried
    // out.
    bureau.TraiterDemandes();
}

void GestionnairesSorties::SortiesLogiques() {
    FenetrePrincipale& bureau = contexte_.bureau;
    bureau.TerminerOutils();
    FicheSortiesLogiques fiche(contexte_.travail, &bureau);
    fiche.exec();
    // The title is refreshed once the form closes, whatever its result.
    bureau.ActualiserTitre();
}

} // namespace pelavorine
