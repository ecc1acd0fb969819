#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli model": after run's steps, fits a model to one curve as the modelling
// dialog does — a catalogue model (--catalogue) or a typed formula (--formula, recognised as
// a catalogue model when it is one), estimates first, then the optimiser for the non-linear
// models — creates the model variable and adds the parameters and quality figures to run's
// document. The optimiser goes on until --max-iterations iterations (1000), then stops
// without an optimum.
class CommandeModele : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeModele)

public:
    QString Nom() const override { return QStringLiteral("model"); }
    QList<DefinitionOption> Options() const override;
    // Exactly one of --catalogue and --formula; --degree and --harmonics go with --catalogue.
    QString VerifierCombinaison(const OptionsAnalysees& options) const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
