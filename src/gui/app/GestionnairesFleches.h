#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <memory>

namespace pelavorine {

class OutilFleches;

// The "Flèches" menu of "Edition" ("&Créer", also `BoutonFleche`, "&Supprimer", "Cac&her",
// "&Afficher") and "&Droites": the arrows of the current window. The group owns the arrow
// tool and registers it in the desk's tool set.
class GestionnairesFleches : public GroupeCommandes {
public:
    explicit GestionnairesFleches(const ContexteCommandes& contexte);
    ~GestionnairesFleches() override;

    void Installer(TableCommandes& table) override;

private:
    void MontrerBouton();

    ContexteCommandes contexte_;
    std::unique_ptr<OutilFleches> outil_;
};

} // namespace pelavorine
