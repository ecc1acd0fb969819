/*
 * Backs the options dialog. The constructor copies the configuration and work settings into
 * `valeurs` and records the starting values and each window's colour. The colour choosers write
 * straight into the configuration and recolour the windows at once; Valider writes the remaining
 * choices back, applies them and may save them. Annuler relies on what the constructor recorded to
 * put back the colours and the starting values. AppliquerAffichage passes the display word and
 * colours to the window defaults and the desk.
 */
#include "core/configuration/ChoixOptions.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/LectureConfiguration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/configuration/Teintes.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>

namespace pelavorine {

namespace {

using D = DonneesFenetre;

// The options word bit of each check box.
struct CaseOption {
    bool ValeursOptions::*champ;
    std::uint16_t bit;
};

// Both the constructor and Valider go through this table, so each entry reads and writes one check
// box against its bit in the options word.
constexpr CaseOption kCases[] = {
    {&ValeursOptions::pointsEspaces, option::PointsEspaces},
    {&ValeursOptions::menusOutils, option::MenusOutils},
    {&ValeursOptions::arrondiFacteurs, option::ArrondiFacteurs},
    {&ValeursOptions::lettresGrecques, option::LettresGrecques},
    {&ValeursOptions::ingenieur, option::Ingenieur},
    {&ValeursOptions::sansZeros, option::SansZeros},
    {&ValeursOptions::seuilValidite, option::SeuilValidite},
    {&ValeursOptions::casse, option::Casse},
    {&ValeursOptions::historique, option::Historique},
    {&ValeursOptions::styleDiscret, option::StyleDiscret},
    {&ValeursOptions::identificationCapteurs, option::IdentificationCapteurs},
};

} // namespace

// fond_, etat_ and dialogue_ keep the colours at opening, because the choosers overwrite the
// configuration before Valider or Annuler.
ChoixOptions::ChoixOptions(Configuration& configuration, Travail& travail,
                           std::int32_t couleurSysteme)
    : config_(configuration), travail_(travail), couleurSysteme_(couleurSysteme),
      fond_(configuration.fond), etat_(configuration.etat), dialogue_(configuration.dialogue) {
    ValeursOptions& v = valeurs;
    // Only the grid, zero-level and discontinuity bits of the display word are shown; Valider
    // keeps the other bits as they are.
    const std::uint16_t affichage = config_.graduations;
    v.grille = affichage & D::Grille;
    v.origines = affichage & D::NiveauZero;
    v.discontinuites = affichage & D::Discontinuites;
    for (const CaseOption& c : kCases)
        v.*c.champ = travail_.options & c.bit;
    v.ecran = config_.ecran;
    // An out-of-range shade is shown as the nearest valid one in 0..Nombre-1. The digit count is
    // clamped to ChiffresMin..ChiffresMax in the same way.
    v.teinte = std::clamp(config_.dialogue, 0, Teintes::Nombre - 1);
    v.couleurEtat = config_.etat;
    v.couleurFond = config_.fond;
    // Standard colours are shown as on exactly when the background equals the system colour passed
    // in.
    v.couleursStandard = config_.fond == couleurSysteme_;
    v.noirEtBlanc = config_.noirEtBlanc;
    v.chiffres = std::clamp(travail_.nombres.chiffres, ChiffresMin, ChiffresMax);
    v.dossierTravail = config_.dossierTravail;
    v.dossierImages = config_.dossierImages;
    // The starting values that Annuler restores.
    initiales_ = v;

    const TableFenetres& table = travail_.TableDesFenetres();
    // Records each window slot's colour at index n-1, with -1 for a free slot, for Annuler.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        const DonneesFenetre* f = table.Donnees(n);
        couleursFenetres_ << (f ? f->couleur : -1);
    }
}

std::int32_t ChoixOptions::CouleurFenetres() const {
    // Black-and-white windows are drawn on white, whatever the background.
    return config_.noirEtBlanc ? Blanc : config_.fond;
}

void ChoixOptions::RecolorerFenetres(std::int32_t couleur) {
    TableFenetres& table = travail_.TableDesFenetres();
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (DonneesFenetre* f = table.Donnees(n)) f->couleur = couleur;
    travail_.DemanderMiseAJour(demande::Redessiner);
}

void ChoixOptions::ChoisirTeinte(int teinte) {
    valeurs.teinte = std::clamp(teinte, 0, Teintes::Nombre - 1);
    // Written into the configuration at once, like the state and background colours, so Annuler
    // has to restore it.
    config_.dialogue = valeurs.teinte;
    // A shade is chosen for colours: the windows are no longer to be black and white.
    valeurs.noirEtBlanc = false;
}

void ChoixOptions::ChoisirCouleurEtat(std::int32_t couleur) {
    valeurs.couleurEtat = couleur;
    config_.etat = couleur;
}

void ChoixOptions::ChoisirCouleurFond(std::int32_t couleur) {
    valeurs.couleurFond = couleur;
    valeurs.couleursStandard = couleur == couleurSysteme_;
    config_.fond = couleur;
    RecolorerFenetres(CouleurFenetres());
}

void ChoixOptions::PrendreCouleursStandard(bool oui) {
    valeurs.couleursStandard = oui;
    // Turning standard colours off while the background is still the system colour switches it to
    // FondPersonnel, so the box and the colour agree.
    if (oui)
        valeurs.couleurFond = couleurSysteme_;
    else if (valeurs.couleurFond == couleurSysteme_)
        valeurs.couleurFond = FondPersonnel;
    config_.fond = valeurs.couleurFond;
    RecolorerFenetres(CouleurFenetres());
}

bool ChoixOptions::Valider(bool enregistrer, StockageConfiguration& stockage) {
    const ValeursOptions& v = valeurs;
    // 1. The display word: only its three bits of the dialog.
    std::uint16_t affichage = config_.graduations & ~BitsAffichage;
    if (v.grille) affichage |= D::Grille;
    if (v.origines) affichage |= D::NiveauZero;
    if (v.discontinuites) affichage |= D::Discontinuites;
    config_.graduations = affichage;
    config_.ecran = v.ecran;
    // 2. The options word keeps 0x2009 and takes every check box; the digits.
    std::uint16_t options = travail_.options & OptionsGardees;
    for (const CaseOption& c : kCases)
        if (v.*c.champ) options |= c.bit;
    travail_.options = options;
    travail_.nombres.chiffres = std::clamp(v.chiffres, ChiffresMin, ChiffresMax);
    // 3. Black-and-white windows are white; back to colours, they take the background.
    if (v.noirEtBlanc != config_.noirEtBlanc) {
        config_.noirEtBlanc = v.noirEtBlanc;
        RecolorerFenetres(CouleurFenetres());
    }
    // 4. The options, and the calculation sheet's number display that follows them.
    LectureConfiguration lecture(config_, travail_, stockage);
    lecture.AppliquerOptions();
    // The sheet's number display is set from travail_.nombres after AppliquerOptions has run.
    travail_.Feuille().ChangerNbChiffres(travail_.nombres.chiffres);
    travail_.Feuille().ChangerIngenieur(travail_.nombres.ingenieur);
    // 5. The folders; one that cannot be used falls back as at start-up.
    config_.dossierTravail = config_.DossierUtilisable(v.dossierTravail.trimmed());
    config_.dossierImages = config_.DossierUtilisable(v.dossierImages.trimmed());
    // The last folder used starts again at the accepted work folder.
    config_.dernierDossier = config_.dossierTravail;
    AppliquerAffichage(config_, travail_);
    // 6. The defaults of the next starts.
    const bool ecrit = !enregistrer || lecture.EcrireConfiguration();
    // 7. Every window drawn again.
    travail_.DemanderMiseAJour(demande::Redessiner);
    return ecrit;
}

void ChoixOptions::Annuler() {
    config_.fond = fond_;
    config_.etat = etat_;
    config_.dialogue = dialogue_;
    TableFenetres& table = travail_.TableDesFenetres();
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        DonneesFenetre* f = table.Donnees(n);
        // value(n - 1, -1) also gives -1 for a slot that was free at construction.
        const std::int32_t avant = couleursFenetres_.value(n - 1, -1);
        // A window opened while the dialog was up has no colour to go back to.
        if (f) f->couleur = avant >= 0 ? avant : CouleurFenetres();
    }
    valeurs = initiales_;
    travail_.DemanderMiseAJour(demande::Redessiner);
}

void AppliquerAffichage(const Configuration& configuration, Travail& travail) {
    TableFenetres& table = travail.TableDesFenetres();
    TableFenetres::Defauts defauts = table.LireDefauts();
    defauts.options = configuration.graduations;
    // Windows created later start white in black and white, and otherwise with the background
    // colour.
    defauts.couleur = configuration.noirEtBlanc ? ChoixOptions::Blanc : configuration.fond;
    table.FixerDefauts(defauts);
    travail.bureau.affichage = configuration.graduations;
    travail.bureau.teinte = static_cast<std::uint8_t>(configuration.dialogue);
    travail.bureau.couleurEtat = configuration.etat;
}

} // namespace pelavorine
