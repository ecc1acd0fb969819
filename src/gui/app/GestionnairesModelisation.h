#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"
#include "gui/modelling/TFicheModele.h"

#include <QPointer>

namespace pelavorine {

// "&Modélisation": the modelling dialog, over the desk until it is closed. The dialog's
// digits and notation and the estimation dialog's values stay from one opening to the next.
class GestionnairesModelisation : public GroupeCommandes {
public:
    explicit GestionnairesModelisation(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesModelisation() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();

    ContexteCommandes contexte_;
    ReglagesFicheModele reglages_;
    QPointer<TFicheModele> fiche_;
};

} // namespace pelavorine
