#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace pelavorine {

class Configuration;
class StockageConfiguration;
class Travail;

// The values " Options de configuration" edits, one per control, page by page.
// Colours are Windows values 0x00BBGGRR.
struct ValeursOptions {
    // "Affichage": display word and options word.
    bool grille = false;         // display word 0x0010
    bool origines = false;       // display word 0x0020
    bool discontinuites = false; // display word 0x0040
    bool pointsEspaces = false;
    bool menusOutils = false;
    bool arrondiFacteurs = false;
    bool lettresGrecques = false;
    int ecran = 1;
    // "Couleurs"
    int teinte = 7;
    std::int32_t couleurEtat = 0;
    std::int32_t couleurFond = 0; // what the colour button of the windows shows
    bool couleursStandard = false;
    bool noirEtBlanc = false;
    // "Nombres"
    int chiffres = 3;
    bool ingenieur = false;
    bool sansZeros = false;
    bool seuilValidite = false;
    // "Défaut"
    bool casse = false;
    bool historique = false;
    bool styleDiscret = false;
    bool identificationCapteurs = false; // its check box stays hidden
    // "Dossiers"
    QString dossierTravail;
    QString dossierImages;

    bool operator==(const ValeursOptions&) const = default;
};

// The rules of the options dialog: filled from the settings and the work, the colours and
// the shade shown at once while it is open, "Ok" applying the choices step by step, cancel
// putting the colours and the shade back.
class ChoixOptions {
public:
    static constexpr std::uint16_t BitsAffichage = 0x0070;
    // The options word bits no check box sets: 0x0008, and the notes shown after reading.
    static constexpr std::uint16_t OptionsGardees = 0x2009;
    static constexpr std::int32_t Blanc = 0xFFFFFF;
    // The colour a button showing the system's colour takes when that choice is left.
    static constexpr std::int32_t FondPersonnel = 0xFBFBFB;
    static constexpr int ChiffresMin = 1;
    static constexpr int ChiffresMax = 20;

    // couleurSysteme: the system's window colour, which " Prendre les couleurs standard de
    // Windows" stands for.
    ChoixOptions(Configuration& configuration, Travail& travail, std::int32_t couleurSysteme);

    ValeursOptions valeurs;
    const ValeursOptions& Initiales() const { return initiales_; }

    // Shown at once: the shade (which also unchecks the black-and-white windows), the
    // status-line colour, the windows' background.
    void ChoisirTeinte(int teinte);
    void ChoisirCouleurEtat(std::int32_t couleur);
    void ChoisirCouleurFond(std::int32_t couleur);
    void PrendreCouleursStandard(bool oui);

    // "Ok": the choices become the settings; with enregistrer, the configuration is written
    // to the store. False when the store could not be written.
    bool Valider(bool enregistrer, StockageConfiguration& stockage);
    // Cancel: the windows' background, the status-line colour and the shade as they were.
    void Annuler();

    // The colour the windows are painted with: white while they are black-and-white.
    std::int32_t CouleurFenetres() const;

private:
    void RecolorerFenetres(std::int32_t couleur);

    Configuration& config_;
    Travail& travail_;
    std::int32_t couleurSysteme_;
    ValeursOptions initiales_;
    // What the dialog restores on cancel.
    std::int32_t fond_;
    std::int32_t etat_;
    int dialogue_;
    QList<std::int32_t> couleursFenetres_; // per window 1..16; -1 for an empty slot
};

// What follows the display settings outside the dialog: new windows take the display word
// and the background (white for black-and-white windows); the work's desk record keeps the
// display word, the shade and the status-line colour it saves.
void AppliquerAffichage(const Configuration& configuration, Travail& travail);

} // namespace pelavorine
