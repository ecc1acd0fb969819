#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

// "&Réticule" of "&Outils" and its button: a toggle, as "&Loupe" is. The tools' info line
// goes to the desk's.
class GestionnairesReticule : public GroupeCommandes {
public:
    explicit GestionnairesReticule(const ContexteCommandes& contexte) : contexte_(contexte) {}

    void Installer(TableCommandes& table) override;

private:
    ContexteCommandes contexte_;
};

} // namespace pelavorine
