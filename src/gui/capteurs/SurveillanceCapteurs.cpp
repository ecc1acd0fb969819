/*
 * The timer calls Scruter, and Demarrer runs a first poll as a start-up poll; both go through
 * Lancer. Lancer refuses while a poll or the dialog is pending, finds the box through Suivre, and
 * schedules Relire after delaiRelecture when the numbers read differ. Relire concludes the scan:
 * new sensors open the detection dialog without blocking, and Affecter runs once it finishes; a
 * plain change is applied at once. enCours_ and dialogue_ keep a second poll from starting
 * meanwhile.
 */
#include "gui/capteurs/SurveillanceCapteurs.h"

#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/travail/Travail.h"
#include "gui/capteurs/DialogueDetectionCapteurs.h"

#include <QApplication>
#include <algorithm>

namespace pelavorine {

SurveillanceCapteurs::SurveillanceCapteurs(Travail& travail, QWidget* fenetre)
    : travail_(travail), fenetre_(fenetre) {
    connect(&minuterie_, &QTimer::timeout, this, &SurveillanceCapteurs::Scruter);
}

SurveillanceCapteurs::~SurveillanceCapteurs() {
    // dialogue_ is a QPointer and becomes null once the dialog deletes itself on close, so only a
    // dialog still open is deleted here.
    if (dialogue_) delete dialogue_;
}

DialogueDetectionCapteurs* SurveillanceCapteurs::Dialogue() const {
    return dialogue_;
}

void SurveillanceCapteurs::Suivre() {
    CoucheInterface& couche = travail_.Interface();
    const QString systeme = couche.SansSysteme() ? QString() : couche.SoucheSysteme();
    // The system is compared by SoucheSysteme, which is empty without a system. An unchanged
    // system keeps the box and its state.
    if (suivi_ && systeme == systeme_) return;
    suivi_ = true;
    systeme_ = systeme;
    boite_.reset();
    if (systeme.isEmpty() || !BoiteIdentification::InterfaceConcernee(couche.NomSysteme())) return;
    auto boite = std::make_unique<BoiteIdentification>(couche);
    // A box that is not detected is dropped, and boite_ stays empty.
    if (boite->Detecter()) boite_ = std::move(boite);
}

void SurveillanceCapteurs::Demarrer(int attente) {
    // Clearing suivi_ makes the next Suivre look for the box again.
    suivi_ = false;
    Lancer(true);
    // attente counts tenths of a second with a minimum of 1, so attente 0 polls every 100 ms and
    // attente 10 every second.
    minuterie_.start(std::max(1, attente) * 100);
}

void SurveillanceCapteurs::Scruter() {
    Lancer(false);
}

void SurveillanceCapteurs::Lancer(bool demarrage) {
    if (enCours_ || dialogue_ || (occupe && occupe())) return;
    // A dialog of the desk may be using the ports (the interface test).
    if (!demarrage && QApplication::activeModalWidget()) return;
    Suivre();
    if (!boite_) return;
    // The identification option is reapplied to the box on every poll.
    boite_->valide = travail_.options & option::IdentificationCapteurs;
    if (!boite_->Active()) return;
    // The logic outputs have taken the port: reading the box would change what it emits.
    if (travail_.Interface().LireSensPort(boite_->Port()) == PELAVORINE_PORT_SORTIE) return;
    if (!boite_->Differe(boite_->LireNumeros())) return;
    // A sensor being plugged in may give a partial number: the reading a second later holds.
    enCours_ = true;
    QTimer::singleShot(delaiRelecture, this, [this, demarrage] { Relire(demarrage); });
}

void SurveillanceCapteurs::Relire(bool demarrage) {
    // enCours_ is cleared first, so the next timer poll can run even if this one stops early.
    enCours_ = false;
    if (!boite_ || (occupe && occupe())) return;
    const FichierCapteurs fichiers(travail_.capteurs.fichierFourni,
                                   travail_.capteurs.fichierUtilisateur);
    const BoiteIdentification::Scrutation s = boite_->Conclure(boite_->LireNumeros(), fichiers);
    if (!s.Nouveau()) {
        if (s.Change()) Affecter(s, demarrage);
        return;
    }
    dialogue_ = new DialogueDetectionCapteurs(travail_, *boite_, fenetre_);
    dialogue_->setAttribute(Qt::WA_DeleteOnClose);
    // The scan is captured by value, so the inputs are assigned from the scan that opened the
    // dialog.
    connect(dialogue_, &QDialog::finished, this, [this, s, demarrage] { Affecter(s, demarrage); });
    dialogue_->show();
}

void SurveillanceCapteurs::Affecter(const BoiteIdentification::Scrutation& s, bool demarrage) {
    if (!boite_) return;
    const bool rapport = AffectationCapteurs(travail_).AppliquerDetection(*boite_, s, demarrage);
    // affectes is emitted whether or not a ratio sensor was reported.
    if (rapport && surRapport) surRapport();
    emit affectes();
}

} // namespace pelavorine
