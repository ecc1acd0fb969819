#pragma once

#include "cli/SousCommandeTravail.h"

#include <QCoreApplication>

namespace pelavorine {
class Tableur;
}

namespace pelavorine::cli {

// "pelavorine-cli sheet": after run's steps, works on the work's spreadsheet as its window
// does, the operations applied in the order written: --columns shows those variables
// (creating the missing ones), --paste pastes a text file at point --at of the first column,
// --paste-new pastes one as new variables, --sort and --fill act on whole columns, --stats
// gives a column's statistics and --copy the copied text of the whole sheet. The sheet's
// columns are kept with the work (a --save keeps them). Adds the columns, the pastes, the
// statistics and the copied text to run's document.
class CommandeTableur : public SousCommandeTravail {
    Q_DECLARE_TR_FUNCTIONS(CommandeTableur)

public:
    QString Nom() const override { return QStringLiteral("sheet"); }
    QList<DefinitionOption> Options() const override;
    // --at goes with --paste.
    QString VerifierCombinaison(const OptionsAnalysees& options) const override;

protected:
    void Agir(ContexteRun& contexte, const OptionsAnalysees& options,
              AjoutsDocument& ajouts) override;
};

} // namespace pelavorine::cli
