#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli variables": after run's steps, the variables table as its window lists it:
// name, size, genre and value of every variable the boxes of "SÉLECTION" let through
// (--no-scalars, --no-tables, --no-calculated, --no-acquired, --no-outputs uncheck them);
// --examine NAME adds the points of that table variable as "Examiner" shows them. The digits
// are run's --digits. Adds "table" and, with --examine, "examined" to run's document.
class CommandeVariables : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeVariables)

public:
    QString Nom() const override { return QStringLiteral("variables"); }
    QList<DefinitionOption> Options() const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
