#include "gui/app/GestionnairesAnalyse.h"

#include "core/analysis/EnregistrementTraitement.h"
#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "gui/analysis/TDialogueEquaDiff.h"
#include "gui/analysis/TFicheTraitement.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"

namespace pelavorine {

using C = Commande;
using E = EnregistrementTraitement;

GestionnairesAnalyse::~GestionnairesAnalyse() {
    // The dialogs refer to the work through the desk.
    delete dialogue_;
}

void GestionnairesAnalyse::Installer(TableCommandes& table) {
    const auto operation = [this](int op) { return [this, op] { Traiter(op); }; };
    table.Enregistrer(C::Lissage, {.executer = operation(E::Lissage)});
    table.Enregistrer(C::CopierVariable, {.executer = operation(E::Copie)});
    table.Enregistrer(C::Derivation, {.executer = operation(E::Derivation)});
    table.Enregistrer(C::Integration, {.executer = operation(E::Integration)});
    table.Enregistrer(C::Reechantillonner, {.executer = operation(E::Reechantillonnage)});
    table.Enregistrer(C::PartieCourbe, {.executer = operation(E::Partie)});
    table.Enregistrer(C::RampeLineaire, {.executer = operation(TFicheTraitement::OperationRampe)});
    table.Enregistrer(C::EquationsDifferentielles, {.executer = [this] { Equation(); }});
}

bool GestionnairesAnalyse::DejaOuvert() {
    if (!dialogue_) return false;
    dialogue_->raise();
    dialogue_->activateWindow();
    return true;
}

void GestionnairesAnalyse::Montrer(QDialog* dialogue) {
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    // Closed, it is gone for the commands even before its deletion.
    QObject::connect(dialogue, &QDialog::finished, dialogue, [this] { dialogue_ = nullptr; });
    // Nothing else of the desk is reached while it is open, except the curve window while a
    // part of a curve is being selected (the form steps aside meanwhile).
    dialogue->setWindowModality(Qt::ApplicationModal);
    dialogue_ = dialogue;
    dialogue->show();
    dialogue->raise();
    dialogue->activateWindow();
}

void GestionnairesAnalyse::Traiter(int operation) {
    if (DejaOuvert()) return;
    auto* fiche =
        new TFicheTraitement(contexte_.bureau, contexte_.travail, operation, &contexte_.bureau);
    if (Traitements* regles = fiche->Regles())
        regles->noirEtBlanc = contexte_.configuration.noirEtBlanc;
    if (!fiche->Remplir()) {
        delete fiche;
        return;
    }
    Montrer(fiche);
}

void GestionnairesAnalyse::Equation() {
    if (DejaOuvert()) return;
    auto* dialogue = new TDialogueEquaDiff(contexte_.bureau, contexte_.travail, &contexte_.bureau);
    if (!dialogue->Remplir()) {
        delete dialogue;
        return;
    }
    Montrer(dialogue);
}

} // namespace pelavorine
