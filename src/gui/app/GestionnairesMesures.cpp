#include "gui/app/GestionnairesMesures.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/RafraichissementBureau.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/TFicheMesures.h"

namespace pelavorine {

GestionnairesMesures::~GestionnairesMesures() {
    contexte_.rafraichissement.FixerMesures({});
}

void GestionnairesMesures::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::MesuresAutomatiques, {.executer = [this] { Ouvrir(); }});
    // Data changed: the open tool measures again (without bringing a window forward during the
    // desk's idle pass).
    contexte_.rafraichissement.FixerMesures([this](int) {
        if (fiche_ && fiche_->isVisible() && fiche_->ModeFiche() == TFicheMesures::Mode::Mesure)
            fiche_->Mesurer(false);
    });
    // A new work (or a work file read whole without the tool's settings) closes the tool: the
    // settings it measured with are gone.
    QObject::connect(&contexte_.fenetres, &ZoneFenetres::ongletsChanges, &connexions_, [this] {
        if (fiche_ && !contexte_.travail.mesures) {
            fiche_->hide();
            fiche_->deleteLater();
            fiche_ = nullptr;
        }
    });
    QObject::connect(
        &contexte_.fenetres, &ZoneFenetres::courbeChoisie, &connexions_, [this](int variable) {
            if (fiche_ && fiche_->isVisible() && fiche_->ModeFiche() == TFicheMesures::Mode::Mesure)
                fiche_->ChoisirCourbe(variable);
        });
}

void GestionnairesMesures::Ouvrir() {
    Travail& travail = contexte_.travail;
    // The first settings of the run, and the program's digit count at every opening.
    if (!travail.mesures) travail.mesures = ReglagesMesures::Initiaux(travail.nombres.chiffres);
    travail.mesures->chiffres = travail.nombres.chiffres;
    const bool existait = fiche_;
    if (!fiche_) {
        fiche_ = new TFicheMesures(travail, &contexte_.bureau);
        fiche_->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(fiche_, &TFicheMesures::fenetreDemandee, &connexions_,
                         [this](int n) { contexte_.fenetres.MontrerFenetre(n); });
    }
    if (!fiche_->Remplir()) {
        delete fiche_;
        return;
    }
    if (existait && fiche_->isVisible()) {
        // Shown again: as a new showing, the selection goes back to the whole curve and the
        // curve is measured.
        fiche_->Montrer();
    } else {
        fiche_->show();
    }
    fiche_->raise();
    fiche_->activateWindow();
}

} // namespace pelavorine
