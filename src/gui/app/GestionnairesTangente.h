#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

// "&Tangente" of "&Outils" and its button `BoutonTangente`: a toggle, as "&Réticule" is.
class GestionnairesTangente : public GroupeCommandes {
public:
    explicit GestionnairesTangente(const ContexteCommandes& contexte) : contexte_(contexte) {}

    void Installer(TableCommandes& table) override;

private:
    ContexteCommandes contexte_;
};

} // namespace pelavorine
