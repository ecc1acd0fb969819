#pragma once

#include <QString>
#include <cstdint>

namespace pelavorine {

// The processing commands' settings, kept for the whole run of the program so that each
// dialog opens on the previous choices (not kept by the work file).
struct EnregistrementTraitement {
    enum Operation : int {
        Lissage = 1,
        Copie = 2,
        Derivation = 3,
        Integration = 5,
        Reechantillonnage = 6,
        Partie = 7,
    };
    static constexpr int LongueurNom = 12;
    static constexpr int OrdreParDefaut = 10;

    int operation = Lissage;
    QString source;
    QString destination;
    QString parRapport;          // the abscissa of derivation, integration and smoothing
    double limiteInferieure = 0; // resampling
    double limiteSuperieure = 0;
    double borneInferieure = 0; // area
    double borneSuperieure = 0;
    int caseSource = 0;
    int caseDestination = 0;
    int caseParRapport = 0;
    int nbPointsSource = 0;
    int nbPointsReechantillonnage = 0; // 0: the time base's count
    int ordreLissage = OrdreParDefaut;
    bool lissageDerivee = false;
    bool courbePrimitive = true; // integration: a curve (true) or an area (false)
    bool echelleAdaptee = true;  // "Échelle adaptée à la source"
    int fenetre = 0;             // the window showing the source
    bool echec = false;

    // The linear ramp: the variable to create, its unit, its first value, last value and
    // increment (linked through the time base's point count) and the windows that show it.
    QString rampeNom;
    QString rampeUnite = QStringLiteral("V");
    double rampeInitiale = 0;
    double rampeFinale = 1;
    double rampeIncrement = 0;
    std::uint32_t rampeFenetres = 1; // bit k-1: window k
};

} // namespace pelavorine
