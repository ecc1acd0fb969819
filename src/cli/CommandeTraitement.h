#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli process": after run's steps, runs one processing command as the desk's form
// does — smoothing, copy, derivation, integration into a curve or an area, resampling, part of
// a curve (--range stands for the selection made in the curve's window) or a linear ramp over
// the time base — and adds what it made to run's document ("value": the area). An existing
// destination is replaced only with --replace.
class CommandeTraitement : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeTraitement)

public:
    QString Nom() const override { return QStringLiteral("process"); }
    QList<DefinitionOption> Options() const override;
    // Each option goes with the operations whose page shows it; --source with all but the
    // ramp, --dest with all but the area, one of --last and --step with the ramp.
    QString VerifierCombinaison(const OptionsAnalysees& options) const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;

private:
    void Rampe(ContexteRun& contexte, const OptionsAnalysees& options, AjoutsDocument& ajouts);
};

} // namespace pelavorine::cli
