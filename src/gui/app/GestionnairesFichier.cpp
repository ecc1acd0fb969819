/*
 * Registers the file commands in the command table, each as a lambda over the shared command
 * context. A new work goes through the file handler and, only when that call returns true, drops
 * the desk printer's stored print options. Open and save pass the command itself to the same
 * handler. Printer set-up goes to the print group and quitting closes the desk window.
 */
#include "gui/app/GestionnairesFichier.h"

#include "gui/app/FenetrePrincipale.h"
#include "gui/app/FichiersBureau.h"
#include "gui/app/GestionnairesImpression.h"
#include "gui/app/TableCommandes.h"

namespace pelavorine {

using C = Commande;

GestionnairesFichier::GestionnairesFichier(const ContexteCommandes& contexte)
    : contexte_(contexte) {}

GestionnairesFichier::~GestionnairesFichier() = default;

void GestionnairesFichier::Installer(TableCommandes& table) {
    table.Enregistrer(C::Nouveau, {.executer = [this] {
                          // The print options come back to their defaults with a new work.
                          if (contexte_.fichiers.NouveauTravail(true))
                              ImprimanteBureau::De(contexte_.bureau).options.reset();
                      }});
    // The three commands share one handler, which tells them apart by the captured command, and
    // they count as built only while that handler has its dialogs.
    for (C c : {C::Ouvrir, C::Enregistrer, C::EnregistrerSous})
        table.Enregistrer(
            c, {.executer = [this, c] { contexte_.fichiers.Executer(c); },
                .construite = [this] { return contexte_.fichiers.Dialogues() != nullptr; }});
    table.Enregistrer(C::ConfigurerImprimante, {.executer = [this] {
                          GestionnairesImpression::ConfigurerImprimante(contexte_.bureau,
                                                                        contexte_.travail);
                      }});
    table.Enregistrer(C::Quitter, {.executer = [this] { contexte_.bureau.close(); }});
}

} // namespace pelavorine
