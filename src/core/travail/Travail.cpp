/*
 * Builds and resets the whole work. The constructor links the engine to the interface's logic
 * ports, applies the options word and starts a new work. ReinitialiserTravail clears the parts
 * selected by Partie bits, and PreparerNouveauTravail resets the per-work state. Views are never
 * touched directly: changes are posted as bits in the request word.
 */
#include "core/travail/Travail.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/TypeSortie.h"

namespace pelavorine {

Travail::Travail(Hote& hote, DescriptionVoies voies)
    : hote_(hote), demandes_(hote), voies_(std::move(voies)), variables_(*this), interface_(hote),
      moteur_(std::make_unique<MoteurCalcul>(variables_, hote)),
      feuille_(std::make_unique<FeuilleCalcul>(variables_, hote, nombres, demandes_, *moteur_)) {
    moteur_->ports = &interface_;
    AppliquerOptions();
    feuille_->etat.ingenieur = nombres.ingenieur;
    PreparerNouveauTravail();
}

Travail::~Travail() = default;

void Travail::AppliquerOptions() {
    const int n = variables_.NbPoint();
    // With spaced markers, 200 points give a spacing of 10, while 40 points or fewer give 1.
    espacementMarqueurs = (n > 40 && (options & option::PointsEspaces)) ? n / 20 : 1;
    nombres.ingenieur = options & option::Ingenieur;
    nombres.garderZeros = !(options & option::SansZeros);
    nombres.seuilValidite = options & option::SeuilValidite;
}

void Travail::NbPointsChange(bool tablesAjustees) {
    if (tablesAjustees) {
        for (int slot = 1; slot <= variables_.DerniereCase(); ++slot)
            if (auto* s = dynamic_cast<TypeSortie*>(variables_.Variable(slot)))
                s->ARegenerer = true;
        DemanderMiseAJour(demande::Sorties);
    }
    // Follows NBPOINT only while spacing is already on; a spacing of 1 waits for AppliquerOptions.
    if (espacementMarqueurs > 1) espacementMarqueurs = variables_.NbPoint() / 20;
    // The calculation sheet must run again for the new point count.
    feuilleCalculee = false;
}

void Travail::ReinitialiserTravail(int nbpoints, int parties) {
    if (parties & EffacerNotes) {
        notes.rtf.clear();
        notes.police = PoliceNotes{};
        notes.Annoncer(NotesTravail::Changement::Effacees);
    }
    if (parties & ToutReconstruire) {
        variables_.SupprimerPlage(1, TableVariables::NbCases);
        // A count of zero or less gives 200 points.
        variables_.FixerNbPoint(nbpoints > 0 ? nbpoints : 200);
        fichierCourant.clear();
        modules.Vider();
        PreparerNouveauTravail();
    }
    if (parties & Redessiner)
        DemanderMiseAJour(demande::ToutesFenetres | demande::Cadre | demande::Courbes);
    if (parties & RechargerFeuille) DemanderMiseAJour(demande::Feuille);
}

void Travail::PreparerNouveauTravail() {
    parametres_ = ParametresAcquisition{};
    variables_.Vider();
    variables_.InitialiserVariables(voies_);
    fenetres_.Reinitialiser(variables_.CaseTemps());
    feuilleCalculee = false;
    mesures.reset();
    pointeur.Reinitialiser(variables_, nombres.chiffres);
    modele.aReinitialiser = true;
    equation.reset();
    analyse = {};
    synthese.reset();
    sortiesLogiques.reset();
    tableur.reset();
    actions.Vider();
    // Drops the pending requests before posting NouveauTravail, so stale requests from the old
    // work are not processed.
    demandes_.Effacer(demande::Toutes);
    DemanderMiseAJour(demande::NouveauTravail);
}

} // namespace pelavorine
