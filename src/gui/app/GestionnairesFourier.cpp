#include "gui/app/GestionnairesFourier.h"

#include "core/bureau/CommandesBureau.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/analysis/TFicheAnalyse.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QTimer>

namespace pelavorine {

GestionnairesFourier::~GestionnairesFourier() {
    // The dialog refers to the work through the desk.
    delete fiche_;
}

void GestionnairesFourier::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::AnalyseFourier, {.executer = [this] {
                          avancees_ = false;
                          Ouvrir();
                      }});
}

void GestionnairesFourier::Ouvrir() {
    if (fiche_) {
        fiche_->raise();
        fiche_->activateWindow();
        return;
    }
    auto* fiche = new TFicheAnalyse(contexte_.bureau, contexte_.travail, &contexte_.bureau);
    if (!fiche->Remplir()) {
        delete fiche;
        return;
    }
    if (avancees_) fiche->MontrerOptionsAvancees();
    fiche->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(fiche, &QDialog::finished, fiche, [this, fiche](int resultat) {
        avancees_ = fiche->OptionsAvancees();
        Ferme(resultat);
    });
    // Nothing else of the desk is reached while it is open.
    fiche->setWindowModality(Qt::ApplicationModal);
    fiche_ = fiche;
    fiche->show();
    fiche->raise();
    fiche->activateWindow();
}

void GestionnairesFourier::Ferme(int resultat) {
    // Closed, it is gone for the command even before its deletion.
    fiche_ = nullptr;
    contexte_.bureau.SynchroniserFenetres();
    contexte_.travail.DemanderMiseAJour(demande::Redessiner);
    if (resultat != TFicheAnalyse::ResultatChoisir) return;
    // Once the dialog is gone: the part of the curve, then the dialog again.
    QTimer::singleShot(0, &contexte_.bureau, [this] {
        ChoisirPartie();
        Ouvrir();
    });
}

void GestionnairesFourier::ChoisirPartie() {
    Travail& travail = contexte_.travail;
    TableFenetres& table = travail.TableDesFenetres();
    const int numero = travail.analyse.fenetreAnalyse;
    const int signal = travail.analyse.variableSignal;
    TFenCourbe* fenetre = table.Existe(numero) ? contexte_.bureau.Courbe(numero) : nullptr;
    if (!fenetre || signal == 0) {
        // A signal shown in no window has no part to choose.
        QApplication::beep();
        return;
    }
    // The analysis window in front and drawn while the user places the markers.
    contexte_.bureau.MontrerFenetre(numero);
    if (travail.Demandes()) contexte_.bureau.TraiterDemandes();
    const PartieChoisie partie = contexte_.bureau.Selection().Choisir(*fenetre, signal);
    if (!partie.demarree) return;
    // The window keeps the part (a cancelled choice, the part it had): the analysis reads it.
    table.FixerSelection(numero, partie.plage);
    travail.DemanderMiseAJour(demande::Redessiner);
}

} // namespace pelavorine
