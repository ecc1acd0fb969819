#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace pelavorine {

class TableVariables;

// One parameter row of the model: the optimiser adjusts the active rows, the others keep
// their value. A row without a name holds no parameter.
struct LigneParametre {
    enum Mode : std::uint8_t { Fixe = 0, Actif = 1, FixeVerrouille = 2 };
    static constexpr int LongueurNom = 10;

    QString nom;       // at most 10 characters; empty = no parameter
    double valeur = 0; // the value the computation starts from and ends with
    std::uint8_t mode = Fixe;
    std::uint8_t position = 0; // rank among the active rows (1..8), 0 when not active

    bool Vide() const { return nom.isEmpty(); }
    bool operator==(const LigneParametre&) const = default;
};

// The nine parameter rows of the model, kept whole by the work file.
struct LignesParametres {
    static constexpr int NbLignes = 9;
    static constexpr int MaxActives = 8;

    std::array<LigneParametre, NbLignes> lignes{};

    LigneParametre& operator[](int k) { return lignes[static_cast<std::size_t>(k)]; }
    const LigneParametre& operator[](int k) const { return lignes[static_cast<std::size_t>(k)]; }
    int NbActives() const;
    // Numbers the active rows 1, 2… in row order and gives the others position 0.
    void Renumeroter();
    // Ticks or unticks the "Actif" box of row k (0..8): false, with nothing changed, when
    // eight rows are active already, or the row holds no parameter or its box is disabled.
    bool FixerActif(int k, bool actif);
    void Effacer() { lignes = {}; }
    bool operator==(const LignesParametres&) const = default;
};

// The persistent part of the modelling state: what the work file keeps of the model.
struct EnregistrementModele {
    static constexpr int LongueurNom = 12;
    static constexpr int LongueurFormule = 128;
    static constexpr int ModelePolynome = 2;
    static constexpr std::int32_t CouleurParDefaut = 255; // red, as a Windows colour

    QString variable;       // the modelled variable
    QString variableModele; // the model variable
    int modele = ModelePolynome;
    int degre = 1;
    std::uint8_t style = 0;
    std::int32_t couleur = CouleurParDefaut;
    int fenetre = 0; // the modelled variable's curve window, 0 = none
    int harmonique = 1;
    bool calcule = false; // the last computation succeeded: the model variable is shown
    QString formule;      // at most 128 characters
    double deltaY = 0;    // "En Y": maximum error on the ordinates
    double deltaX = 0;    // "En X"
    int nbCoefficients = 0;

    bool operator==(const EnregistrementModele&) const = default;
};

// The results of the last computation; not kept by the work file.
struct ResultatsModele {
    std::array<double, 9> estimations{}; // the rows' values when the panel was built
    std::array<double, 9> coefficients{};
    std::array<double, 9> tolerances{}; // of the active rows, by row; 0 = none
    double r = 0;
    std::optional<double> ecart; // undefined when there are as many points as parameters
    double chi2 = 0;
    std::optional<double> cm;
    int iterations = 0;
    int statut = 0;
    bool obtenus = false;  // computed in this run (a work read has none)
    double frequence = 0;  // F of the Fourier models
    double pulsation = 1;  // ω of the Fourier models
    bool optimise = false; // parameters were optimised (the result line shows Cm)
};

// The modelling state of the work: the record, the parameter rows and the last results. A
// new work marks it for reset: the next opening of the modelling dialog resets it, and until
// then the work file writes neither the model record nor the parameter rows.
struct EtatModele {
    EnregistrementModele enregistrement;
    LignesParametres parametres;
    ResultatsModele resultats;
    bool aReinitialiser = true;
    // The rows hold the current formula's parameters, estimated for the current variable and
    // range: "Optimiser" starts from their values instead of estimating again.
    bool panneauPret = false;

    // The model is defined: the work file writes its record and its parameter rows.
    bool Defini() const { return !aReinitialiser; }
    // The values after a reset; the model variable takes the free name derived from "Modèle".
    void Reinitialiser(const TableVariables& table);
};

} // namespace pelavorine
