#pragma once

#include "core/configuration/Configuration.h"
#include "core/interface/CoucheInterface.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelavorine {

class StockageConfiguration;
class Travail;

// The system dialog without its widgets: the libraries offered, the description of the chosen
// one, the rules of its address and delay fields, and what closing applies or takes back. The
// interface layer is changed at once when another system is chosen; the work, the settings
// store and the configuration only when the change is confirmed.
class DefinitionSysteme {
public:
    // Change flags; Modifier alone replaces the others when the fields are unlocked.
    enum Drapeau : int {
        SystemeChange = 1,
        AdresseChangee = 2,
        TempoChange = 4,
        Modifier = 128,
    };

    // The delay field: its range, step, digits and unit follow the delay the interface reads.
    struct ChampTempo {
        bool visible = false;
        int minimum = 0;
        int maximum = 0;
        int pas = 1;
        int chiffres = 0;
        QString unite;
        int valeur = 0;
    };

    // What the dialog shows of the chosen system.
    struct Description {
        bool parametres = false; // the addresses and delay group
        bool info = false;       // the information group
        QString version;         // "Version du pilote : …", empty with no system
        ChampTempo tempo;
        std::optional<QString> adresse; // shown only when above 0
        std::optional<QString> adresse2;
        QStringList memoInfo;
    };

    // reinitialiser: the reset of the work after a confirmed change of system (the desk's
    // "Nouveau" without question); the channels of the new system are set before it.
    DefinitionSysteme(Travail& travail, Configuration& configuration,
                      StockageConfiguration& stockage, bool premierDemarrage,
                      std::function<void()> reinitialiser = {});

    // The delay field for a delay read from the interface: ≤ 100 µs from 0 to 10 by 1,
    // above that ns from 2500 to 15000 by 50; a negative delay is fixed and not shown.
    static ChampTempo RegleTempo(int tempo);
    // An address as typed: decimal, or hexadecimal after "$"; nothing when not a number
    // (a negative one included).
    static std::optional<int> LireAdresse(const QString& texte);
    // "$" and three hexadecimal digits at least.
    static QString TexteAdresse(int adresse);
    // The lines of the information memo; the minimal periods only when the interface answers.
    static QStringList MemoInfo(CoucheInterface& couche, bool systemeAbsent);
    // "Système d'acquisition absent ou paramètres incorrects." and "Modification abandonnée".
    static QString ErreurAbsent();
    // The dialog's scale on a screen that wide: 0.9 below 850 pixels, 1.2 above 900.
    static double Echelle(int largeurEcran);

    QStringList Systemes() const { return couche_.NomsAffiches(); }
    int SystemeChoisi() const { return couche_.IndexSelectionne(); }
    // "file : reason" for every library found that cannot serve.
    QStringList Refusees() const;
    bool PremierDemarrage() const { return premier_; }
    // The system list, addresses and delay can be changed (first start, or after "Modifier").
    bool Modifiable() const { return modifiable_; }
    int Drapeaux() const { return drapeaux_; }
    bool SystemeAbsent() const { return systemeAbsent_; }
    // Something changed or "Tester" was pressed: the desk redraws once the dialog is closed.
    bool ChangementSignale() const { return signale_; }

    Description Decrire();

    // Another system chosen in the list: it is loaded at once with its stored values; false
    // (the error shown) when it cannot serve.
    bool ChoisirSysteme(int index);
    // Typing in an address field (1 or 2).
    void AdresseTapee() { drapeaux_ |= AdresseChangee; }
    // Leaving an address field: false ("Paramètres incorrects" shown) when it is no number;
    // the descriptor then keeps its address.
    bool QuitterAdresse(int champ, const QString& texte);
    // The delay field changed, then was left.
    void ChangerTempo(int valeur);
    void QuitterTempo();
    void Deverrouiller(); // "Modifier"
    // "Tester": true when the interface answers ("Système reconnu" shown), else the error.
    bool Tester();
    void AfficherParametres() { afficherParametres_ = true; } // Alt+F3

    // Closing by OK (parOk) or Annuler: asks, applies or goes back to the system of the
    // opening, as the flags and the answer say.
    void Fermer(bool parOk);

private:
    CoucheInterface::LectureReglages LecteurReglages();
    bool Present() const;
    void Appliquer();
    void EcrireConfiguration();
    void Revenir();

    Travail& travail_;
    CoucheInterface& couche_;
    Configuration& config_;
    StockageConfiguration& stockage_;
    std::function<void()> reinitialiser_;
    const bool premier_;
    bool modifiable_;
    int drapeaux_ = 0;
    bool afficherParametres_ = false;
    bool systemeAbsent_ = false;
    bool signale_ = false;
    int tempo_ = 0; // the delay field
    QString soucheEntree_;
    // The interface's addresses and delay at the opening, put back when a change is refused.
    CoucheInterface::ReglagesSysteme reglagesEntree_;
    // The configuration's values of the system at the opening.
    struct ValeursSysteme {
        QString systeme;
        bool interfacePresente = false;
        QString description;
        int adresse = 0;
        int adresse2 = 0;
        int tempo = 0;
    } entree_;
};

} // namespace pelavorine
