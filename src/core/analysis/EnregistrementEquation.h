#pragma once

#include "core/store/Couleurs.h"

#include <QString>
#include <array>
#include <cstdint>

namespace pelavorine {

// One curve the differential equation produces: its variable's name, slot, colour, window.
struct CourbeEquation {
    enum Genre : std::uint8_t { Solution = 1, Derivee = 2, Excitation = 3 };

    QString nom;               // at most 12 characters
    int variable = 0;          // slot, 0 when none yet
    std::int32_t couleur = -1; // Windows colour value
    bool montree = false;
    int fenetre = 1; // 1..8
    std::uint8_t genre = Solution;

    bool operator==(const CourbeEquation&) const = default;
};

// The differential equation's settings, one for the program, kept by the work file.
struct EnregistrementEquation {
    enum Forme : std::uint8_t { Ordre1 = 0, Ordre2 = 1, VanDerPol = 2, Seuil = 3 };
    enum Excitation : std::uint8_t { Echelon = 0, Rampe = 1, Sinus = 2, Cosinus = 3 };
    static constexpr int LongueurNom = 12;

    std::uint8_t forme = Ordre1;
    double a = 1, b = 1, c = 1, mu = 1, seuil = 0;
    std::uint8_t excitation = Echelon;
    double E = 1, F = 1, Phi = 0, K = 1, u = 1, v = 0;
    double decalage = 0; // "Décalage en abscisse"
    double min = 0, max = 1;
    double y0 = 0, yp0 = 0; // Y(0), Y'(0)
    bool planDePhase = false;
    bool echellesAutomatiques = true;
    std::uint8_t reserve = 0;      // the record's byte 132, kept as read
    bool fenetresUtilisees = true; // " N'afficher que les fenêtres utilisées"
    // Solution, derivative, excitation. The names and windows are those of a work without
    // variables; a new record takes names no variable bears and the work's free windows.
    std::array<CourbeEquation, 3> courbes{{
        {QStringLiteral("Solution"), 0, CouleurRvb(0xFF00FF), true, 1, CourbeEquation::Solution},
        {QString::fromUtf8("Dérivée"), 0, CouleurRvb(0x0000FF), false, 2, CourbeEquation::Derivee},
        {QStringLiteral("Excitation"), 0, CouleurRvb(0x008000), false, 1,
         CourbeEquation::Excitation},
    }};
    QString variableIntegration;
    bool calcule = false; // not kept by the work file

    bool operator==(const EnregistrementEquation&) const = default;
};

} // namespace pelavorine
