#include "gui/app/GestionnairesModelisation.h"

#include "core/bureau/CommandesBureau.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"

namespace pelavorine {

GestionnairesModelisation::~GestionnairesModelisation() {
    // The dialog refers to the settings kept here.
    delete fiche_;
}

void GestionnairesModelisation::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::Modelisation, {.executer = [this] { Ouvrir(); }});
}

void GestionnairesModelisation::Ouvrir() {
    if (fiche_) {
        fiche_->raise();
        fiche_->activateWindow();
        return;
    }
    auto* fiche =
        new TFicheModele(contexte_.bureau, contexte_.travail, reglages_, &contexte_.bureau);
    if (!fiche->Remplir()) {
        delete fiche;
        return;
    }
    fiche->setAttribute(Qt::WA_DeleteOnClose);
    // Closed, it is gone for the command even before its deletion.
    QObject::connect(fiche, &QDialog::finished, fiche, [this] { fiche_ = nullptr; });
    // Nothing else of the desk is reached while the dialog is open, except the windows it
    // opens itself and the curve window while a part of the curve is being selected.
    fiche->setWindowModality(Qt::ApplicationModal);
    fiche_ = fiche;
    fiche->show();
    fiche->raise();
    fiche->activateWindow();
}

} // namespace pelavorine
