#include "gui/app/GestionnairesCapteurs.h"

#include "core/acquisition/EtalonnageCapteur.h"
#include "core/bureau/CommandesBureau.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/acquisition/AcquisitionBureau.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/capteurs/SurveillanceCapteurs.h"
#include "gui/capteurs/TFicheCapteurs.h"
#include "gui/ui/DialogueOuvert.h"

#include <QTimer>

namespace pelavorine {

namespace {

// The pause between two polls of the box, in tenths of a second, kept under this name at the
// root of the settings (written when missing).
const QString kDelai = QStringLiteral("DelaiVESK");
constexpr int kDelaiParDefaut = 50;

int LireDelai() {
    StockageConfiguration stockage;
    const auto lu = stockage.LireEntier(QString(), kDelai);
    if (lu && *lu > 0 && *lu <= 36000) return static_cast<int>(*lu);
    stockage.EcrireEntier(QString(), kDelai, kDelaiParDefaut);
    stockage.Synchroniser();
    return kDelaiParDefaut;
}

} // namespace

GestionnairesCapteurs::GestionnairesCapteurs(const ContexteCommandes& contexte)
    : contexte_(contexte),
      surveillance_(std::make_unique<SurveillanceCapteurs>(contexte.travail, &contexte.bureau)) {}

GestionnairesCapteurs::~GestionnairesCapteurs() = default;

void GestionnairesCapteurs::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::Capteurs, {.executer = [this] { Ouvrir(); }});
    surveillance_->occupe = [this] { return contexte_.bureau.Acquisitions().EnCours(); };
    surveillance_->surRapport = [this] {
        contexte_.bureau.Acquisitions().sansDessinTempsReel = true;
    };
    // The start-up has loaded the interface and read the configuration once the desk runs.
    QTimer::singleShot(0, &connexions_, [this] { Demarrer(); });
}

void GestionnairesCapteurs::Synchroniser() {
    // What the work already holds (a file chosen in the sensors window) stays.
    ReglagesCapteurs& r = contexte_.travail.capteurs;
    const Configuration& c = contexte_.configuration;
    if (r.fichierFourni.isEmpty()) r.fichierFourni = c.fichierCapteursFourni;
    if (r.fichierUtilisateur.isEmpty()) r.fichierUtilisateur = c.fichierCapteursUser;
    if (r.dossiersGestionnaire.isEmpty())
        r.dossiersGestionnaire = EtalonnageCapteur::Dossiers(c.dossierProgramme, c.dossierCapteurs);
    r.codeGestionnaire = c.dialogue;
}

void GestionnairesCapteurs::Demarrer() {
    // A box shown during the start-up runs this early: the configuration and the new work
    // come first.
    if (contexte_.travail.demarrage) {
        QTimer::singleShot(100, &connexions_, [this] { Demarrer(); });
        return;
    }
    Synchroniser();
    surveillance_->Demarrer(LireDelai());
}

void GestionnairesCapteurs::Ouvrir() {
    // The window stays open while the desk is used (to set what a calibration measures): the
    // command brings it back rather than opening a second one.
    if (fiche_) {
        fiche_->raise();
        fiche_->activateWindow();
        return;
    }
    Synchroniser();
    TFicheCapteurs fiche(contexte_.travail, contexte_.configuration, surveillance_->Boite(),
                         &contexte_.bureau);
    fiche_ = &fiche;
    fiche.Preparer();
    ExecuterSansBloquer(fiche);
    fiche_ = nullptr;
    if (fiche.Modifie()) contexte_.travail.DemanderMiseAJour(demande::Redessiner);
}

} // namespace pelavorine
