#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

class Configuration;
class FenetrePrincipale;
class Travail;

// "&Options de configuration" and "&Barre des icônes" of "&Outils".
class GestionnairesOptions : public GroupeCommandes {
public:
    explicit GestionnairesOptions(const ContexteCommandes& contexte) : contexte_(contexte) {}

    void Installer(TableCommandes& table) override;

    // What the desk shows of the settings: the status-line colour, the black-and-white
    // windows, the defaults of new windows, the engineering-notation icon. Used at start and
    // whenever the options change.
    static void AppliquerReglagesBureau(FenetrePrincipale& bureau, Configuration& configuration,
                                        Travail& travail);

private:
    void Options();
    void Icones();

    ContexteCommandes contexte_;
};

} // namespace pelavorine
