#pragma once

#include "core/analysis/OptionsVecteurs.h"

#include <QString>

namespace pelavorine {

class StockageConfiguration;

// The vector plot's options in the program's settings store, group "VECTEUR": written by the
// options dialog's OK (and when the plot closes), read when the plot opens.
namespace reglages_vecteurs {

QString Groupe(); // "VECTEUR"

// A value missing or out of its range keeps the option's current value; a scale must be a
// positive number (a vector is drawn divided by it).
void Lire(const StockageConfiguration& stockage, OptionsVecteurs& options);
void Ecrire(StockageConfiguration& stockage, const OptionsVecteurs& options);

} // namespace reglages_vecteurs

} // namespace pelavorine
