#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QDialog>
#include <QPointer>

namespace pelavorine {

// The processing of curves and the differential equations: "Li&ssage", "Copier une
// &variable", "&Dérivation", "Intégration", "&Rééchantillonner", "Partie de courbe" and
// "&Rampe linéaire" open the processing form on their operation, "&Equations
// Différentielles" the equations dialog. One of them at a time, modal over the desk until it
// is closed.
class GestionnairesAnalyse : public GroupeCommandes {
public:
    explicit GestionnairesAnalyse(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesAnalyse() override;

    void Installer(TableCommandes& table) override;

private:
    // The form already open comes to the front instead; true then.
    bool DejaOuvert();
    void Montrer(QDialog* dialogue);
    void Traiter(int operation);
    void Equation();

    ContexteCommandes contexte_;
    QPointer<QDialog> dialogue_;
};

} // namespace pelavorine
