#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli vectors": after run's steps, computes the velocity and acceleration vectors
// of the motion (--x, --y) as the vector plot does — the "_R" relative positions when the work
// holds them, the time from --t or generated at --interval — and adds, for each point, X, Y,
// T, Vx, Vy, |V|, Ax, Ay and |A| to run's document. The first and the last point have no
// vectors (null in the document).
class CommandeVecteurs : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeVecteurs)

public:
    QString Nom() const override { return QStringLiteral("vectors"); }
    QList<DefinitionOption> Options() const override;
    // --t and --interval exclude each other.
    QString VerifierCombinaison(const OptionsAnalysees& options) const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
