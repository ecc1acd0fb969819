#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

// "&Mode Tableur" (F11, the icon "Mode tableur" and the window tab "Tableur"): the
// spreadsheet's window, once the synthesis editing has ended. The group also ties the window
// to the desk: its saves, its window tabs, its full-screen state, the desk's menus while it
// is active, and the rebuild the idle processing asks for.
class GestionnairesTableur : public GroupeCommandes {
public:
    explicit GestionnairesTableur(const ContexteCommandes& contexte) : contexte_(contexte) {}

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();
    void Onglet(int index);
    void Agrandie();

    ContexteCommandes contexte_;
};

} // namespace pelavorine
