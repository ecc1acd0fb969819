#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli fourier": after run's steps, analyses one signal as the Fourier dialog's
// "Calculer" does with the fields given — the part analysed (the whole curve, whole periods
// found as "Définition de la période" finds them, or the points of --range as a selection
// would give them), the weighting, the anti-aliasing filter, the validity level, the display
// limits, the spectra and the power in dB. The spectra and the frequency variable keep the
// names of the work's analysis (the defaults for a work without one). Adds the frequency step,
// the number of points transformed, the spectra and their windows to run's document.
class CommandeFourier : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeFourier)

public:
    QString Nom() const override { return QStringLiteral("fourier"); }
    QList<DefinitionOption> Options() const override;
    // --periods and --level go with --part periods (--level with --periods), --range with
    // (and only with) --part selection, --db with the power among --spectra.
    QString VerifierCombinaison(const OptionsAnalysees& options) const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
