/*
 * Resets the pointer's settings for a new work and gives its helpers for relative names, palette
 * colours and the bounded undo list.
 */
#include "core/windows/ReglagesPointeur.h"

#include "core/store/NomsLibres.h"
#include "core/store/TableVariables.h"

#include <algorithm>

namespace pelavorine {

void ReglagesPointeur::Reinitialiser(const TableVariables& table, int chiffresProgramme) {
    *this = ReglagesPointeur{};
    couleur = CouleurPalette(table, indiceCouleur);
    nomOrdonnee = NomLibre(table, QStringLiteral("Y"), 0, QStringLiteral("_"));
    nomAbscisse = NomLibre(table, QStringLiteral("X"), 0, QStringLiteral("_"));
    chiffres = chiffresProgramme;
}

QString ReglagesPointeur::NomRelatif(const QString& nom) {
    // "Position_Y1" (11 characters) keeps "Position_Y" and becomes "Position_Y_R".
    return nom.trimmed().left(LongueurNom - 2) + QStringLiteral("_R");
}

std::int32_t ReglagesPointeur::CouleurPalette(const TableVariables& table, int indice) {
    // An index outside 0..13 takes the nearest end of the palette.
    return table.palette[static_cast<std::size_t>(std::clamp(indice, 0, NbCouleurs - 1))];
}

void ReglagesPointeur::Noter(std::deque<AnnulationPointeur>& liste,
                             const AnnulationPointeur& entree) {
    liste.push_back(entree);
    while (liste.size() > static_cast<std::size_t>(NbAnnulations))
        liste.pop_front();
}

} // namespace pelavorine
