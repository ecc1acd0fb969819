#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli solve": after run's steps, solves one differential equation as the dialog's
// "Calculer" does with the fields given — form, coefficients, excitation and its parameters,
// bounds, initial conditions, shift, the curves shown and the phase plane — over the time
// base's N points (run's --points), then closes the dialog. The integration variable and the
// curves keep the names of the work's equation (the defaults for a work without one). Adds the
// caption, the method, the sub-steps, the variables' names and the windows to run's document.
class CommandeEquation : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeEquation)

public:
    QString Nom() const override { return QStringLiteral("solve"); }
    QList<DefinitionOption> Options() const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
