#pragma once

#include <QString>
#include <cstdint>

class QWidget;

namespace pelavorine {

class TableVariables;

// The image window's small dialogs. Each runs modally and answers true on OK; on "Annuler"
// the values passed in are left as they were.

// "Variable temporelle": page "Echelles", "Abscisse temporelle", "Nom" (current name and
// every variable of genre Temps), "Incrément" in "ms". True on OK.
bool DemanderVariableTemporelle(QWidget* parent, const TableVariables& table, QString& nom,
                                double& incrementMs);
// "Valeur étalon": "Valeur de" "l'étalon" (default "1") and "Unité" from the unit list.
bool DemanderValeurEtalon(QWidget* parent, double& valeur, QString& unite);
// "Mouvement relatif": the check box with its explanation.
bool DemanderMouvementRelatif(QWidget* parent, bool& relatif);
// "Préférences d'affichage": colours "Etalon" and "Origine", " Axes visibles".
bool DemanderPreferencesImage(QWidget* parent, std::int32_t& couleurEtalon,
                              std::int32_t& couleurOrigine, bool& axesVisibles);

} // namespace pelavorine
