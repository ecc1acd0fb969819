#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli measure": after run's steps, measures one curve as the automatic
// measurements tool's "Mesurer" does (period and frequency by level crossings, extremes, mean
// and RMS value) and adds the six panels' values and texts to run's document. The automatic
// mode finds the level and counts every period; --periods asks for that many at --level;
// --range measures a part of the curve selected before, as the modelling dialog does.
class CommandeMesure : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeMesure)

public:
    QString Nom() const override { return QStringLiteral("measure"); }
    QList<DefinitionOption> Options() const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
