#include "gui/app/GestionnairesTableVariables.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/tableur/TFicheTableVariables.h"

namespace pelavorine {

GestionnairesTableVariables::~GestionnairesTableVariables() {
    // The table refers to the work through the desk.
    delete fiche_;
}

void GestionnairesTableVariables::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::TableVariables, {.executer = [this] { Ouvrir(); }});
}

void GestionnairesTableVariables::Ouvrir() {
    if (fiche_) {
        fiche_->raise();
        fiche_->activateWindow();
        return;
    }
    // A copy left by an edit that never ended is no variable of the user's.
    contexte_.travail.Variables().SupprimerVariable(QStringLiteral("K_K_K_K_K_"));
    fiche_ = TFicheTableVariables::Ouvrir(contexte_.travail, &contexte_.bureau);
}

} // namespace pelavorine
