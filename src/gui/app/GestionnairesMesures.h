#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QObject>
#include <QPointer>

namespace pelavorine {

class TFicheMesures;

// "&Mesures automatiques": the tool that measures one curve, open beside the desk until it is
// closed. It measures again when the desk's idle pass asks for it (data changed), and follows
// the curve clicked in a window's legend.
class GestionnairesMesures : public GroupeCommandes {
public:
    explicit GestionnairesMesures(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesMesures() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();

    ContexteCommandes contexte_;
    QPointer<TFicheMesures> fiche_;
    // The connections to the desk end with the group.
    QObject connexions_;
};

} // namespace pelavorine
