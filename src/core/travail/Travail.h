#pragma once

#include "core/analysis/EnregistrementAnalyse.h"
#include "core/analysis/EnregistrementEquation.h"
#include "core/analysis/EnregistrementSynthese.h"
#include "core/analysis/EnregistrementTraitement.h"
#include "core/analysis/SauvegardeVecteurs.h"
#include "core/calc/ReglagesActions.h"
#include "core/format/BlocEnregistrement.h"
#include "core/interface/CoucheInterface.h"
#include "core/interface/EtatSortiesLogiques.h"
#include "core/interface/ParametresAcquisition.h"
#include "core/modelling/EtatModele.h"
#include "core/store/Demandes.h"
#include "core/store/DescriptionVoies.h"
#include "core/store/EnvironnementTable.h"
#include "core/store/Genres.h"
#include "core/store/ReglagesNombres.h"
#include "core/store/TableVariables.h"
#include "core/travail/CasesModules.h"
#include "core/travail/NotesTravail.h"
#include "core/travail/ReglagesCapteurs.h"
#include "core/travail/ReglagesEmission.h"
#include "core/travail/ReglagesExportTexte.h"
#include "core/travail/ReglagesPasAPas.h"
#include "core/windows/EtatBureau.h"
#include "core/windows/EtatFenetreFeuille.h"
#include "core/windows/EtatTableur.h"
#include "core/windows/MesuresAutomatiques.h"
#include "core/windows/ReglagesPointeur.h"
#include "core/windows/TableFenetres.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace pelavorine {

class Hote;
class FeuilleCalcul;
class MoteurCalcul;

// The whole current work: variables, windows, acquisition parameters, display settings and
// the change-request word. The application, the headless tool and each test own one.
class Travail : public EnvironnementTable {
public:
    // Parts of ReinitialiserTravail.
    enum Partie : int {
        Redessiner = 1,
        ToutReconstruire = 2,
        RechargerFeuille = 4,
        EffacerNotes = 8,
    };

    explicit Travail(Hote& hote, DescriptionVoies voies = DescriptionVoies::SansSysteme());
    ~Travail() override;
    Travail(const Travail&) = delete;
    Travail& operator=(const Travail&) = delete;

    Hote& hote() { return hote_; }
    TableVariables& Variables() { return variables_; }
    const TableVariables& Variables() const { return variables_; }
    pelavorine::TableFenetres& TableDesFenetres() { return fenetres_; }
    const pelavorine::TableFenetres& TableDesFenetres() const { return fenetres_; }
    ParametresAcquisition& Parametres() { return parametres_; }
    const ParametresAcquisition& Parametres() const { return parametres_; }
    const DescriptionVoies& Voies() const { return voies_; }
    // The channels the next new work creates (start-up gives those of the interface).
    void FixerVoies(DescriptionVoies voies) { voies_ = std::move(voies); }
    // The acquisition interface layer; its logic ports serve IN and OUT. A work starts
    // without a system until its owner loads one.
    CoucheInterface& Interface() { return interface_; }
    const CoucheInterface& Interface() const { return interface_; }
    // The calculation engine and the calculation sheet of the work.
    MoteurCalcul& Moteur() { return *moteur_; }
    FeuilleCalcul& Feuille() { return *feuille_; }
    const MoteurCalcul& Moteur() const { return *moteur_; }
    const FeuilleCalcul& Feuille() const { return *feuille_; }

    // The number display settings follow the options word (see AppliquerOptions).
    ReglagesNombres nombres;
    std::uint16_t options = option::ParDefaut;
    // Marker spacing of combined styles: 1, or NBPOINT / 20 with spaced markers.
    int espacementMarqueurs = 1;
    QString fichierCourant;
    bool modifie = false;
    // The digest of the work's file bytes when it was last saved, read or begun, and its
    // windows' places then as parts of the desk followed by the desk's client area (see
    // files/EtatEnregistrement); empty until then.
    QByteArray empreinteEnregistree;
    QList<QRectF> placesEnregistrees;
    bool demarrage = false; // start-up in progress
    // The notes (RTF and font), cleared with the work (EffacerNotes).
    NotesTravail notes;
    EtatBureau bureau;
    // The calculation-sheet window, once it exists (the work file keeps it then).
    std::optional<EtatFenetreFeuille> fenetreFeuille;
    // The spreadsheet window, once it exists (the work file keeps it then); a new work has
    // none, its shown set naming slots of the work gone.
    std::optional<EtatTableur> tableur;
    // The automatic measurements' settings, once their tool was opened or a work file gave
    // them (the work file keeps them then); a new work has none.
    std::optional<ReglagesMesures> mesures;
    // The pointer's settings (the work file keeps them); a new work resets them.
    ReglagesPointeur pointeur;
    // The modelling state; a new work marks it for reset at the next opening of the dialog.
    EtatModele modele;
    // The processing commands' choices, kept while the program runs.
    EnregistrementTraitement traitement;
    // The differential equation, once defined (its dialog opened or a work file gave it; the
    // work file keeps it then).
    std::optional<EnregistrementEquation> equation;
    // The Fourier analysis (the work file keeps it once a signal is named); a new work resets
    // it at the next opening of its dialog.
    EnregistrementAnalyse analyse;
    // The harmonic synthesis, once defined (the work file keeps it then).
    std::optional<EnregistrementSynthese> synthese;
    // The logic outputs' lists, once defined (their form opened or a work file gave them; the
    // work file keeps them then).
    std::optional<EtatSortiesLogiques> sortiesLogiques;
    // The description typed in the save dialog, kept in the work file's header.
    QString description;
    // The file type of the last open or save dialog is the older form (.PLC): writes use it.
    bool fichierCompatible = false;
    // The text export settings, kept while the program runs.
    ReglagesExportTexte exportTexte;
    // The emission dialog's settings, kept while the program runs.
    ReglagesEmission emission;
    // The step-by-step acquisition's settings, kept while the program runs.
    ReglagesPasAPas pasAPas;
    // The sensor files and the sensors the inputs hold, kept while the program runs.
    ReglagesCapteurs capteurs;
    // The user actions (the work file keeps them); a new work discards them.
    ActionsTravail actions;
    // The processing libraries' slots (the work file keeps them); a new work frees them.
    CasesModules modules;
    // The vector plot's saved record, kept for the whole run (the work file keeps it once a
    // name is set).
    SauvegardeVecteurs vecteurs;
    // Records of the work file that no part of the program reads yet, written back as read.
    EnregistrementsConserves conserves;

    // Makes the display settings and the marker spacing follow the options word.
    void AppliquerOptions();

    // Empties the work and builds it again; parties is a set of Partie bits.
    void ReinitialiserTravail(int nbpoints, int parties);
    // A new empty work: the variables of the interface's channels, window 1 over T.
    void PreparerNouveauTravail();

    std::uint16_t Demandes() const { return demandes_.Bits(); }
    MotDemandes& MotDesDemandes() { return demandes_; }
    // Returns the pending requests and clears them (the desk's idle processing).
    std::uint16_t PrendreDemandes() { return demandes_.Prendre(); }
    // Withdraws some pending requests.
    void EffacerDemandes(std::uint16_t bits) { demandes_.Effacer(bits); }

    // EnvironnementTable
    std::uint16_t Options() const override { return options; }
    double IntervalleEchantillonnage() const override { return parametres_.periode; }
    void DemanderMiseAJour(std::uint16_t bits) override { demandes_.Demander(bits); }
    bool DemarrageTermine() const override { return !demarrage; }
    FenetresVariables& Fenetres() override { return fenetres_; }
    const FenetresVariables& Fenetres() const override { return fenetres_; }
    void NbPointsChange(bool tablesAjustees) override;

    // The calculation sheet has run since NBPOINT last changed.
    bool feuilleCalculee = false;

private:
    Hote& hote_;
    MotDemandes demandes_;
    DescriptionVoies voies_;
    pelavorine::TableFenetres fenetres_;
    ParametresAcquisition parametres_;
    TableVariables variables_;
    CoucheInterface interface_;
    std::unique_ptr<MoteurCalcul> moteur_;
    std::unique_ptr<FeuilleCalcul> feuille_;
};

} // namespace pelavorine
