#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

// "Vecteurs" of "&Traitements" (and its icon): the vector plot, modal over the desk, on the
// default variables; the windows are redrawn once it ends.
class GestionnairesVecteurs : public GroupeCommandes {
public:
    explicit GestionnairesVecteurs(const ContexteCommandes& contexte) : contexte_(contexte) {}

    void Installer(TableCommandes& table) override;

private:
    ContexteCommandes contexte_;
};

} // namespace pelavorine
