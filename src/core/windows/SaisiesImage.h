#pragma once

#include <QString>

namespace pelavorine {

class TableVariables;

// What the image window's dialogs accept before they close. Each check answers the French
// message to show (the dialog then stays open), or an empty text with the value read.
namespace saisiesimage {

// "Valeur de l'étalon": a number above zero ("," or "." as the decimal separator).
QString LireValeurEtalon(const QString& texte, double& valeur);
// "Incrément" in ms: a number above zero.
QString LireIncrement(const QString& texte, double& incrementMs);
// The time variable's name: a valid name of at most 12 characters; when it already names a
// variable, that variable must be a time variable, since the window rewrites its points.
// The name read keeps the spelling typed (an existing variable's own spelling).
QString LireNomTemps(const TableVariables& table, const QString& texte, QString& nom);

} // namespace saisiesimage

} // namespace pelavorine
