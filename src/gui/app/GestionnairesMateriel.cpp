/*
 * Registers the system choice and the interface test. ChoisirSysteme runs the system dialog, and
 * when the dialog resets the work through its callback, the test window is marked for rebuilding.
 * TesterSysteme reuses one test window, rebuilding it when it is marked or when the interface key
 * differs from the one it was built for.
 */
#include "gui/app/GestionnairesMateriel.h"

#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/materiel/TFicheMenuMateriel.h"
#include "gui/materiel/TFicheTesterCarte.h"

#include <QCoreApplication>

namespace pelavorine {

GestionnairesMateriel::~GestionnairesMateriel() {
    // The test window refers to the work through the desk.
    delete test_;
}

void GestionnairesMateriel::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::ChoisirSysteme, {.executer = [this] { ChoisirSysteme(); }});
    table.Enregistrer(Commande::TesterSysteme, {.executer = [this] { TesterSysteme(); }});
}

void GestionnairesMateriel::ChoisirSysteme() {
    StockageConfiguration stockage;
    FenetrePrincipale& bureau = contexte_.bureau;
    const bool change = TFicheMenuMateriel::Executer(
        contexte_.travail, contexte_.configuration, stockage, false,
        [this, &bureau] {
            // Set before the reset, so the next test builds a new window instead of reusing one
            // made over the old work.
            reconstruire_ = true;
            bureau.NouveauTravail(false);
        },
        &bureau);
    if (change) contexte_.travail.DemanderMiseAJour(demande::Redessiner);
    bureau.ActualiserMenus();
    bureau.AfficherLigneSysteme(QString());
}

void GestionnairesMateriel::TesterSysteme() {
    Travail& travail = contexte_.travail;
    CoucheInterface& couche = travail.Interface();
    if (couche.SansSysteme()) {
        travail.hote().Information(
            QCoreApplication::translate("GestionnairesMateriel", "Aucune carte n'est définie"));
        return;
    }
    // The key joins the interface's souche and name with a slash, so a change in either one
    // rebuilds the window.
    const QString systeme = couche.SoucheSysteme() + u'/' + couche.NomSysteme();
    // test_ is a QPointer, so it reads null once the window is deleted, here or elsewhere, and the
    // next block then builds a fresh one.
    if (test_ && (reconstruire_ || systeme != systemeTest_)) delete test_;
    reconstruire_ = false;
    if (!test_) {
        // The sensor identification, when on, keeps the interface's last port for itself.
        const bool identification = travail.options & option::IdentificationCapteurs;
        test_ = new TFicheTesterCarte(travail, identification, &contexte_.bureau);
        systemeTest_ = systeme;
    }
    test_->Ouvrir();
}

} // namespace pelavorine
