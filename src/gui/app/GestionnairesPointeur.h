#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <memory>

namespace pelavorine {

class OutilPointeur;

// "&Pointeur" of "&Outils" and `BoutonPointeur`: the pointer's dialog, and the tool it
// starts in a curve window.
class GestionnairesPointeur : public GroupeCommandes {
public:
    explicit GestionnairesPointeur(const ContexteCommandes& contexte);
    ~GestionnairesPointeur() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();

    ContexteCommandes contexte_;
    std::unique_ptr<OutilPointeur> outil_;
};

} // namespace pelavorine
