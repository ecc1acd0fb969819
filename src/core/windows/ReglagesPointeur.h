#pragma once

#include <QString>
#include <cstdint>
#include <deque>

namespace pelavorine {

class TableVariables;

// One capture taken back by "Supprimer dernier point": the slots it wrote to, the index and
// the values found there before.
struct AnnulationPointeur {
    int caseAbscisse = 0;
    int caseOrdonnee = 0;
    int indice = 0;
    double ordonnee = 0.0;
    double abscisse = 0.0;
};

// The pointer's settings: one record for the whole program, reset with each new work, saved in
// the work file. The undo lists live only during one capture.
struct ReglagesPointeur {
    // Pointer shapes: the program's three circle cursors, or the system cross.
    static constexpr int FormeCroix = -3;
    static constexpr int PetitRond = 3;
    static constexpr int MoyenRond = 4;
    static constexpr int GrandRond = 5;
    static constexpr int NbCouleurs = 14; // the palette entries the pointer steps through
    static constexpr int NbAnnulations = 20;
    static constexpr int LongueurNom = 12;

    int fenetre = 0;
    int forme = FormeCroix;
    int indiceCouleur = NbCouleurs - 1;
    std::int32_t couleur = 0; // Windows value, palette entry indiceCouleur
    std::uint8_t style = 3;   // large cross
    bool trie = false;
    QString nomOrdonnee;
    QString nomAbscisse; // empty: points on the ordinate only
    int caseOrdonnee = 0;
    int caseAbscisse = 0;
    int chiffres = 3;
    // Image windows only (kept for the record; the curve windows never set them).
    bool relatif = false;
    bool referenceEnAttente = false;
    int referenceX = 0;
    int referenceY = 0;
    int caseOrdonneeRelative = 0;
    int caseAbscisseRelative = 0;
    QString nomTemps; // the image's time variable
    // The capture running writes the relative variables too (relative mode in an image
    // window whose relative variables could be prepared).
    bool relatifEnCours = false;
    std::deque<AnnulationPointeur> annulations;
    std::deque<AnnulationPointeur> annulationsRelatives;
    bool actif = false;

    // The values of a new work: names "Y_…" and "X_…" free in that table.
    void Reinitialiser(const TableVariables& table, int chiffresProgramme);
    // The relative variable of a pointer variable: its name (at most 10 characters) + "_R".
    static QString NomRelatif(const QString& nom);
    // The palette entry of the colour index.
    static std::int32_t CouleurPalette(const TableVariables& table, int indice);
    // Adds an entry, dropping the oldest past 20.
    static void Noter(std::deque<AnnulationPointeur>& liste, const AnnulationPointeur& entree);
};

} // namespace pelavorine
