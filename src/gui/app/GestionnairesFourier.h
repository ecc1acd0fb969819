#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QPointer>

namespace pelavorine {

class TFicheAnalyse;

// "&Analyse de Fourier": the analysis dialog, modal over the desk until it is closed. When
// it closes the windows are redrawn; when "Choisir" closed it, the part of the signal is
// chosen with the selection's markers in the analysis window, then the dialog opens again.
class GestionnairesFourier : public GroupeCommandes {
public:
    explicit GestionnairesFourier(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesFourier() override;

    void Installer(TableCommandes& table) override;

private:
    void Ouvrir();
    void Ferme(int resultat);
    void ChoisirPartie();

    ContexteCommandes contexte_;
    QPointer<TFicheAnalyse> fiche_;
    // "Options avancées" stays chosen while the dialog goes and comes back for "Choisir".
    bool avancees_ = false;
};

} // namespace pelavorine
