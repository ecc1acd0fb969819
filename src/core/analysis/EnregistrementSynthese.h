#pragma once

#include "core/analysis/EnregistrementAnalyse.h"
#include "core/store/Couleurs.h"

#include <QString>
#include <array>
#include <cstdint>

namespace pelavorine {

// The harmonic synthesis's settings, one for the program, kept by the work file once
// defined. Its own analysis record is derived from these settings (signal = the source,
// sine and cosine series only, tables kept) and is not kept by the file.
struct EnregistrementSynthese {
    enum Progression : std::uint8_t { Automatique = 0, Manuelle = 1 };
    static constexpr int LongueurNom = 12;
    static constexpr int NbReserves = 174; // bytes 98..271 of the record, kept as read
    static constexpr double PasParDefaut = 0.0001;

    QString source;         // "Utiliser les composantes spectrales de"; empty = "[Nouveau spectre]"
    int variableSource = 0; // slot, 0 = none
    QString destination;    // "Signal synthétisé"
    int variableDestination = 0;
    int fenetreDestination = 1;
    QString nomSinus = QStringLiteral("S_Sin");
    QString nomCosinus = QStringLiteral("S_Cos");
    std::int32_t couleurSinus = CouleurRvb(0xFF0000);
    std::int32_t couleurCosinus = CouleurRvb(0xFF00FF);
    int fenetreSinus = 10;
    int fenetreCosinus = 11;
    bool recalculAutomatique = true;                   // " Recalcul automatique"
    bool echellesAutomatiques = true;                  // " Echelles automatiques"
    bool conserverSpectres = true;                     // " Conserver les variables spectres"
    std::uint8_t validite = 0;                         // "Niveau de validité en %", 0..10
    std::uint8_t style = EnregistrementAnalyse::Ligne; // of the synthesised signal
    std::int32_t couleur = CouleurRvb(0x0000FF);
    std::uint8_t nbChiffres = 4; // "Nb de chiffres affichés : "
    std::uint8_t mosaique = 0;   // 1..6, 0 = none
    int nbTermesMaximum = 20;    // "Nb maximum de termes"
    std::uint8_t progression = Automatique;
    double temporisation = 1.0; // "Temporisation en secondes"
    int composante = 1;         // the component being edited, 1 = the constant term
    bool editionActive = false;
    bool editionTableau = false;
    int fenetreMarquee = 0; // the component cursor's last mark: window and pixel
    int xMarque = 0;
    int yMarque = 0;
    std::array<std::uint8_t, NbReserves> reserve{};
    double pas = PasParDefaut;                // abscissa step of a new spectrum's signal (byte 272)
    std::array<std::uint8_t, 4> reserveFin{}; // bytes 280..283, kept as read

    // Not kept by the work file.
    EnregistrementAnalyse analyse;
    int M = 0; // points of the synthesis: those its analysis transformed

    bool operator==(const EnregistrementSynthese& autre) const {
        return source == autre.source && variableSource == autre.variableSource &&
               destination == autre.destination &&
               variableDestination == autre.variableDestination &&
               fenetreDestination == autre.fenetreDestination && nomSinus == autre.nomSinus &&
               nomCosinus == autre.nomCosinus && couleurSinus == autre.couleurSinus &&
               couleurCosinus == autre.couleurCosinus && fenetreSinus == autre.fenetreSinus &&
               fenetreCosinus == autre.fenetreCosinus &&
               recalculAutomatique == autre.recalculAutomatique &&
               echellesAutomatiques == autre.echellesAutomatiques &&
               conserverSpectres == autre.conserverSpectres && validite == autre.validite &&
               style == autre.style && couleur == autre.couleur && nbChiffres == autre.nbChiffres &&
               mosaique == autre.mosaique && nbTermesMaximum == autre.nbTermesMaximum &&
               progression == autre.progression && temporisation == autre.temporisation &&
               composante == autre.composante && editionActive == autre.editionActive &&
               editionTableau == autre.editionTableau && fenetreMarquee == autre.fenetreMarquee &&
               xMarque == autre.xMarque && yMarque == autre.yMarque && reserve == autre.reserve &&
               pas == autre.pas && reserveFin == autre.reserveFin;
    }
};

} // namespace pelavorine
