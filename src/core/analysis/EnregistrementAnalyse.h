#pragma once

#include "core/store/Couleurs.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace pelavorine {

// One of the five spectra an analysis can produce: its variable and where it is drawn.
struct SpectreAnalyse {
    enum Genre : std::uint8_t {
        Amplitude = 0,
        SerieSinus = 1,
        SerieCosinus = 2,
        Puissance = 3,
        Phase = 4,
    };
    static constexpr int LongueurNom = 12;

    QString nom;               // at most 12 characters
    int variable = 0;          // slot, 0 when none yet
    std::uint8_t style = 9;    // the variable's style: 9 sticks, 10 T sticks, 0 line
    std::int32_t couleur = -1; // Windows colour value
    int fenetre = 9;           // 9..13: 8 + the dialog's spin box (1..5)
    bool montre = false;
    std::uint8_t genre = Amplitude;

    bool operator==(const SpectreAnalyse&) const = default;
};

// The tables of one computation: the transformed abscissas and samples, the real and
// imaginary parts of the spectrum (1-based, M + 3 elements). They are freed after the
// computation unless the record keeps them (the synthesis edits them).
struct TableauxAnalyse {
    int M = 0;              // points transformed
    std::vector<double> x;  // abscissas of the transformed samples, 1..M
    std::vector<double> y;  // the samples, 1..M
    std::vector<double> re; // R(1..M)
    std::vector<double> im; // I(1..M)

    bool Vide() const { return M == 0; }
    void Liberer() { *this = {}; }
};

// The Fourier analysis's settings and results, one for the program, kept by the work file.
struct EnregistrementAnalyse {
    enum Ponderation : std::uint8_t { Naturelle = 0, Hamming = 1, Hann = 2, Blackman = 3 };
    enum Partie : std::uint8_t { Totalite = 0, Periodes = 1, Selection = 2 };
    enum StyleSpectres : std::uint8_t { Batons = 0, BatonsT = 1, Ligne = 2 };
    enum GenreAbscisse : std::uint8_t { Lineaire = 0, Logarithmique = 1 };
    static constexpr int LongueurNom = 12;
    static constexpr int LongueurNomFrequence = 10;
    static constexpr int ValiditeMaximum = 10;

    QString signal;         // at most 12 characters
    int variableSignal = 0; // slot, 0 = none
    int fenetreAnalyse = 1; // the signal's window
    std::uint8_t ponderation = Naturelle;
    std::uint8_t validite = 1;      // per cent of the largest amplitude, 0..10
    bool filtre = false;            // "Filtre anti-repliement"
    std::uint8_t facteur = 2;       // 1, 2, 4 or 8: the highest frequency shown is Fe / facteur
    bool fenetresUtilisees = true;  // " N'afficher que les fenêtres utilisées"
    bool echellesOptimisees = true; // " Échelles optimisées"
    std::array<SpectreAnalyse, 5> spectres{{
        {QStringLiteral("S_Module"), 0, 9, CouleurRvb(0xFF00FF), 9, true,
         SpectreAnalyse::Amplitude},
        {QStringLiteral("S_Sin"), 0, 9, CouleurRvb(0x0000FF), 10, false,
         SpectreAnalyse::SerieSinus},
        {QStringLiteral("S_Cos"), 0, 9, CouleurRvb(0x008000), 11, false,
         SpectreAnalyse::SerieCosinus},
        {QStringLiteral("S_Puis"), 0, 9, CouleurRvb(0xFF0000), 12, false,
         SpectreAnalyse::Puissance},
        {QStringLiteral("S_Arg"), 0, 9, CouleurRvb(0x00FFFF), 13, false, SpectreAnalyse::Phase},
    }};
    double df = 0;                              // frequency step Δf
    double fmin = 0;                            // lowest frequency shown
    double fmax = 5000;                         // highest frequency shown
    QString nomFrequence = QStringLiteral("F"); // at most 10 characters
    int variableFrequence = 0;
    double amplitudeMaximale = 0; // from the transform
    bool garderTableaux = false;  // the synthesis keeps the tables between computations
    std::uint8_t genreAbscisse = Lineaire;
    std::uint8_t partie = Totalite;
    bool recalculAutomatique = true; // " Recalcul automatique"
    bool decibels = false;           // "En dB"
    std::uint8_t style = Batons;
    bool calcule = false;              // the spectra are valid
    bool reinitialiserEchelles = true; // a scale reset is pending
    int nbPeriodes = 0;                // "Définition de la période": 0 = automatic
    double niveau = 0;                 // its crossing level

    // Not kept by the work file.
    bool initialise = false;    // reset once, at the first opening
    bool premierReglage = true; // the first set-up after the program starts sets the Y scales
    int positionSynthese = 0;   // the inverse transform's band; 0 = M div 2
    TableauxAnalyse tableaux;

    bool operator==(const EnregistrementAnalyse& autre) const {
        return signal == autre.signal && variableSignal == autre.variableSignal &&
               fenetreAnalyse == autre.fenetreAnalyse && ponderation == autre.ponderation &&
               validite == autre.validite && filtre == autre.filtre && facteur == autre.facteur &&
               fenetresUtilisees == autre.fenetresUtilisees &&
               echellesOptimisees == autre.echellesOptimisees && spectres == autre.spectres &&
               df == autre.df && fmin == autre.fmin && fmax == autre.fmax &&
               nomFrequence == autre.nomFrequence && variableFrequence == autre.variableFrequence &&
               amplitudeMaximale == autre.amplitudeMaximale &&
               garderTableaux == autre.garderTableaux && genreAbscisse == autre.genreAbscisse &&
               partie == autre.partie && recalculAutomatique == autre.recalculAutomatique &&
               decibels == autre.decibels && style == autre.style && calcule == autre.calcule &&
               reinitialiserEchelles == autre.reinitialiserEchelles &&
               nbPeriodes == autre.nbPeriodes && niveau == autre.niveau;
    }
};

} // namespace pelavorine
