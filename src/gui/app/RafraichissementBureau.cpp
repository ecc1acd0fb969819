/*
 * Runs the work's change requests in one pass once the program is idle. A zero-interval
 * single-shot timer, started by Armer, calls Inactif when the event loop is free. Inactif waits
 * while the input filter is active or no window is open, brings the windows in line with the
 * table, then runs the request processing. The class is handed to that processing as its
 * VuesBureau, so each action it asks for comes back here. Drawing actions reach the curve window
 * of their number; computations go to the work, its sheet, the Fourier analysis or the outputs.
 */
#include "gui/app/RafraichissementBureau.h"

#include "core/acquisition/GenerationSorties.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/analysis/AnalyseFourier.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/calc/FenetreFeuille.h"
#include "gui/ui/FiltreEntrees.h"
#include "gui/windows/TFenCourbe.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

RafraichissementBureau::RafraichissementBureau(Travail& travail, ZoneFenetres& fenetres,
                                               FiltreEntrees& filtre)
    : travail_(travail), fenetres_(fenetres), filtre_(filtre), traitement_(travail, *this),
      fourier_(std::make_unique<AnalyseFourier>(travail.Variables(), travail.TableDesFenetres(),
                                                travail.hote(), travail.MotDesDemandes(),
                                                travail.analyse)) {
    // A run of the sheet that redraws asks for the spectrum of a chosen signal again.
    travail.Feuille().fourierSelectionnee = [&travail] {
        // The sheet asks this each time; the answer is true as long as the analysis has a nonzero
        // signal variable.
        return travail.analyse.variableSignal != 0;
    };
    // Single-shot with no delay: timeout fires once, after the event loop has handled the events
    // already queued.
    minuterie_.setSingleShot(true);
    minuterie_.setInterval(0);
    connect(&minuterie_, &QTimer::timeout, this, &RafraichissementBureau::Inactif);
}

RafraichissementBureau::~RafraichissementBureau() {
    minuterie_.stop();
}

void RafraichissementBureau::Armer() {
    // A timer already running is left as it is, so several Armer calls before the pass give a
    // single pass.
    if (!minuterie_.isActive()) minuterie_.start();
}

void RafraichissementBureau::Inactif() {
    // The work that runs lets events through: the requests wait until it ends.
    if (filtre_.Actif()) return;
    // With no window open nothing can be drawn; the requests stay pending and a later Armer
    // retries them.
    if (travail_.TableDesFenetres().NbOuvertes() == 0) return;
    fenetres_.Synchroniser();
    // Traiter synchronizes the windows again after the processing, so the frames follow whatever
    // the requests changed.
    if (travail_.Demandes()) Traiter();
    // The callback runs only when the pass left no request, and only if one was installed.
    if (!travail_.Demandes() && auRepos_) auRepos_();
}

void RafraichissementBureau::Traiter() {
    traitement_.Traiter();
    fenetres_.Synchroniser();
}

void RafraichissementBureau::VerifierIntervalle() {
    // The system line quotes the minimal period of the channels now in service.
    CoucheInterface& couche = travail_.Interface();
    // Without a system no period is computed; systemeChange is emitted in both cases. Zero samples
    // count as 1, so the period rule never gets 0.
    if (!couche.SansSysteme())
        regles::PeriodeMinimaleAcquisition(couche, regles::CompterVoies(travail_.Variables()),
                                           std::max<int>(travail_.Parametres().echantillons, 1));
    emit systemeChange();
}

void RafraichissementBureau::ChangerNbPoints() {
    TableVariables& table = travail_.Variables();
    // An absent NBPOINT leaves the point count unchanged.
    const TypeId* nbpoint = table.Variable(table.IndexVariable(QStringLiteral("NBPOINT")));
    if (!nbpoint) return;
    const double valeur = nbpoint->LirePoint(0);
    // NaN, infinities, values below 1 and above 65535 are ignored; a value such as 12.6 is rounded
    // to 13 before the table is resized.
    if (std::isfinite(valeur) && valeur >= 1 && valeur <= 0xFFFF)
        table.ChangerNbPoints(static_cast<int>(std::lround(valeur)), true);
}

void RafraichissementBureau::LancerFeuille() {
    // The filter stays active for the whole sheet run, so an Inactif reached from events let
    // through during the run returns at once.
    filtre_.Activer(true);
    travail_.Feuille().LancerFeuille(0);
    filtre_.Activer(false);
    if (FenetreFeuille* feuille = fenetres_.Feuille()) feuille->RafraichirResultats();
    // Requests left by the run, or raised during it, get a new pass, unless the filter is still
    // active.
    if (!filtre_.Actif() && travail_.Demandes()) Armer();
}

bool RafraichissementBureau::RecalculerFourier() {
    // Only a computed analysis follows its signal.
    if (!travail_.analyse.calcule || !fourier_->RecalculAutomatique()) return false;
    // The windows the spectra went to have their frames; every window is drawn again.
    fenetres_.Synchroniser();
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes);
    return true;
}

void RafraichissementBureau::ResoudreAxes(int fenetre) {
    travail_.TableDesFenetres().ResoudreAxes(fenetre, travail_.Variables(),
                                             travail_.analyse.facteur);
}

void RafraichissementBureau::RegenererSorties() {
    // The sheet, asked in the same pass, has run before: no run is pending any more.
    CoucheInterface& couche = travail_.Interface();
    // Every output is rebuilt. The refusals are joined one per line into a single error message;
    // none gives no message.
    const sorties::BilanRegeneration bilan = sorties::RegenererSorties(
        travail_.Variables(), couche.Entrees(), sorties::Regeneration::Toutes, false);
    if (!bilan.refus.isEmpty()) travail_.hote().Erreur(bilan.refus.join(QLatin1Char('\n')));
}

void RafraichissementBureau::DessinerCadre(int fenetre) {
    // A window number with no curve window behind it draws nothing.
    if (TFenCourbe* c = fenetres_.Courbe(fenetre)) c->DessinerCadre();
}

void RafraichissementBureau::DessinerCommentaires(int fenetre) {
    if (TFenCourbe* c = fenetres_.Courbe(fenetre)) c->DessinerCommentaires();
}

void RafraichissementBureau::DessinerCourbes(int fenetre) {
    if (TFenCourbe* c = fenetres_.Courbe(fenetre)) c->DessinerCourbes();
}

bool RafraichissementBureau::PleinEcran(int fenetre) const {
    return fenetres_.PleinEcran(fenetre);
}

} // namespace pelavorine
