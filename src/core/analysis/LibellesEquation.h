#pragma once

#include "core/analysis/EnregistrementEquation.h"

#include <QString>

namespace pelavorine {

// The texts that name an equation's form and its excitation (21 characters at most each),
// and the dialog's caption built from them.
QString LibelleEquation(int forme);
QString LibelleExcitation(int excitation);
// "Equation  " + the form's text + " = " + the excitation's text.
QString TitreEquation(const EnregistrementEquation& equation);

} // namespace pelavorine
