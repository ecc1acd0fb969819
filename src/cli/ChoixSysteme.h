#pragma once

#include "cli/DefinitionOption.h"

#include <QStringList>

namespace pelavorine {
class Travail;
}

namespace pelavorine::cli::systeme {

// The stems of the libraries found where the program looks for them, "AUCUNE CARTE" first.
QStringList SouchesTrouvees();

// --system: a stem found (in any case); a refusal lists the stems found.
Verification SoucheConnue();

// The stem found that `valeur` names (its listed spelling), empty when none.
QString SoucheNommee(const QString& valeur);

// Loads the acquisition system as the desk starts it: the stored stem, or `souche` when not
// empty, chosen as the system dialog chooses one; the values stored under the stem are read,
// never written. The work then holds the system's channels.
void ChargerInterface(Travail& travail, const QString& souche);

} // namespace pelavorine::cli::systeme
