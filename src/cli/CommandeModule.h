#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli module": after run's steps, runs one processing library (--library FILE)
// on the work without a screen, as its "Exécuter" menu entry does. A library that cannot be
// loaded or that fails is run's error, and the work stays as before the run. Adds the
// library's path and the variables it made to run's document.
class CommandeModule : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeModule)

public:
    QString Nom() const override { return QStringLiteral("module"); }
    QList<DefinitionOption> Options() const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
