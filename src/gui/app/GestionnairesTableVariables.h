#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QPointer>

namespace pelavorine {

class TFicheTableVariables;

// "&Table des variables" (F12): the variables table, modal over the desk until it is closed;
// the left-over backup copy of an edited variable is deleted first. Every window is redrawn
// once it is closed.
class GestionnairesTableVariables : public GroupeCommandes {
public:
    explicit GestionnairesTableVariables(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesTableVariables() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();

    ContexteCommandes contexte_;
    QPointer<TFicheTableVariables> fiche_;
};

} // namespace pelavorine
