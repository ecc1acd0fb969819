/*
 * Keeps the parameter rows' active count and ranks consistent, and resets the modelling state to
 * the default model.
 */
#include "core/modelling/EtatModele.h"

#include "core/modelling/CatalogueModeles.h"
#include "core/store/NomsLibres.h"

namespace pelavorine {

int LignesParametres::NbActives() const {
    int n = 0;
    for (const LigneParametre& l : lignes)
        if (!l.Vide() && l.mode == LigneParametre::Actif) ++n;
    return n;
}

void LignesParametres::Renumeroter() {
    std::uint8_t position = 0;
    // Rows Actif, Fixe, Actif get positions 1, 0, 2.
    for (LigneParametre& l : lignes)
        l.position = !l.Vide() && l.mode == LigneParametre::Actif ? ++position : 0;
}

bool LignesParametres::FixerActif(int k, bool actif) {
    if (k < 0 || k >= NbLignes) return false;
    LigneParametre& l = (*this)[k];
    if (l.Vide() || l.mode == LigneParametre::FixeVerrouille) return false;
    // The limit of eight is checked only when a row not yet active is ticked; re-ticking an active
    // row succeeds.
    if (actif && l.mode != LigneParametre::Actif && NbActives() >= MaxActives) return false;
    l.mode = actif ? LigneParametre::Actif : LigneParametre::Fixe;
    Renumeroter();
    return true;
}

void EtatModele::Reinitialiser(const TableVariables& table) {
    enregistrement = {};
    // The default record is model 2 at degree 1, so the formula field starts as a0+a1*X.
    enregistrement.formule =
        CatalogueModeles::ModeleFormule(enregistrement.modele, enregistrement.degre);
    enregistrement.variableModele =
        NomLibre(table, QStringLiteral("Modèle"), 0, QStringLiteral("_"));
    parametres.Effacer();
    resultats = {};
    aReinitialiser = false;
    panneauPret = false;
}

} // namespace pelavorine
