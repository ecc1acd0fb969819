#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

// "Sorties &analogiques" (the emission dialog) and "Sorties &logiques" (the logic-outputs
// form) of "E&xécuter". Installed, the group also lends the desk's status line and input
// filter to every emission, wherever its dialog is opened from.
class GestionnairesSorties : public GroupeCommandes {
public:
    explicit GestionnairesSorties(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesSorties() override;

    void Installer(TableCommandes& table) override;

private:
    void SortiesAnalogiques();
    void SortiesLogiques();

    ContexteCommandes contexte_;
};

} // namespace pelavorine
