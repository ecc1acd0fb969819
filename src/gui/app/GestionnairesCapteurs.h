#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QObject>
#include <memory>

namespace pelavorine {

class SurveillanceCapteurs;
class TFicheCapteurs;

// "&Capteurs": the sensors window; and the watch over the identification box, started once
// the desk runs (the interface is loaded by then). The work learns the sensor files and the
// handler's folders from the configuration.
class GestionnairesCapteurs : public GroupeCommandes {
public:
    explicit GestionnairesCapteurs(const ContexteCommandes& contexte);
    ~GestionnairesCapteurs() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();
    // The configuration's sensor files and handler folders into the work.
    void Synchroniser();
    void Demarrer();

    ContexteCommandes contexte_;
    std::unique_ptr<SurveillanceCapteurs> surveillance_;
    TFicheCapteurs* fiche_ = nullptr; // the sensors window while it is open
    // The connections to the desk end with the group.
    QObject connexions_;
};

} // namespace pelavorine
