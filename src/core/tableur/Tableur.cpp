/*
 * Keeps the spreadsheet state stored with the work (shown set, digits, display choice) and passes
 * changes to views through two optional callbacks, each called only when set. Reprendre and
 * TravailReinitialise both drop the columns, the pending edit and the undo and backup records,
 * then signal a structure change. ValeursModifiees chooses between a full view reset and a
 * one-column refresh by comparing the row count.
 */
#include "core/tableur/Tableur.h"

#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"

#include <algorithm>

namespace pelavorine {

Tableur::Tableur(Travail& travail) : travail_(travail) {
    chiffres_ =
        std::clamp(travail.nombres.chiffres, EtatTableur::MinChiffres, EtatTableur::MaxChiffres);
}

// --- Window state kept with the work ----------------------------------------------------

void Tableur::Noter(EtatTableur& etat) const {
    etat.affichees = affichees_;
    etat.chiffres = chiffres_;
    etat.choix = EntreeDeFenetre(choixAffichage_);
}

void Tableur::Reprendre(const EtatTableur& etat) {
    affichees_ = etat.affichees;
    // Entry 0 of the read set is cleared, so slot 0 is never shown.
    affichees_.reset(0);
    // The user's set of the previous work named its slots; the read set takes its place.
    choixUtilisateur_ = affichees_;
    chiffres_ = std::clamp(etat.chiffres, EtatTableur::MinChiffres, EtatTableur::MaxChiffres);
    choixAffichage_ = FenetreDeRang(etat.choix);
    // The columns are rebuilt when the window is next activated.
    colonnes_.clear();
    // A read work keeps its layout, whereas TravailReinitialise sets the flag.
    reinitialisation_ = false;
    OublierEdition();
    SignalerStructure();
}

void Tableur::TravailReinitialise() {
    reinitialisation_ = true;
    colonnes_.clear();
    OublierEdition();
    SignalerStructure();
}

void Tableur::OublierEdition() {
    saisieEnCours_ = false;
    annulationSlot_ = -1;
    imagesAnnulation_.clear();
    colonneSecours_ = -1;
    caseSecours_ = 0;
    slotSecours_ = 0;
}

// --- Views ----------------------------------------------------------------------------

void Tableur::SignalerStructure() {
    if (structureChangee) structureChangee();
}

void Tableur::SignalerValeurs(int colonne) {
    if (valeursChangees) valeursChangees(colonne);
}

void Tableur::ValeursModifiees(int colonne, int lignesAvant) {
    travail_.modifie = true;
    // A changed row count means the views must be reset; otherwise only that column, or every
    // column for -1, is redrawn.
    if (NbLignes() != lignesAvant)
        SignalerStructure();
    else
        SignalerValeurs(colonne);
}

// --- Settings -------------------------------------------------------------------------

void Tableur::FixerChiffres(int chiffres) {
    chiffres_ = std::clamp(chiffres, EtatTableur::MinChiffres, EtatTableur::MaxChiffres);
    // Every column's text depends on the digits, so all of them are refreshed.
    SignalerValeurs(-1);
}

} // namespace pelavorine
