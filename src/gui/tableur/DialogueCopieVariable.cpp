/*
 * Builds the copy-variable dialog from the work's tables with several points. It selects the given
 * source when that source is listed. It lays the two fields out with DisposerFormulaire, which
 * receives Appliquer as the action to run.
 */
#include "gui/tableur/DialogueCopieVariable.h"

#include "core/store/ListeVariables.h"
#include "core/store/TableVariables.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "gui/tableur/FormulaireTableur.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace pelavorine {

namespace {

// Tables of any genre with at least two points, the time variables included.
constexpr std::uint32_t kFiltreSources = filtre::PlusieursPoints | filtre::AccepterTemps | 0x60F;

} // namespace

DialogueCopieVariable::DialogueCopieVariable(Tableur& tableur, const QString& source,
                                             QWidget* parent)
    : QDialog(parent), tableur_(tableur), source_(new QComboBox(this)),
      destination_(new QLineEdit(this)) {
    setWindowTitle(tr("Copier une variable"));
    const QStringList sources = TextesListe(ListerVariables(
        tableur.LeTravail().Variables(), fenetreListe::SansCondition, kFiltreSources));
    source_->setObjectName(QStringLiteral("source"));
    source_->addItems(sources);
    // The result of SelectionnerNom is clamped at 0, so a negative result, meaning a name not in
    // the list, selects the first table.
    source_->setCurrentIndex(std::max(SelectionnerNom(sources, source), 0));
    destination_->setObjectName(QStringLiteral("destination"));
    destination_->setMaxLength(TableVariables::LongueurNom);

    DisposerFormulaire(*this, {{tr("Source :"), source_}, {tr("Destination :"), destination_}},
                       [this] { Appliquer(); });
}

bool DialogueCopieVariable::Appliquer() {
    // Both texts are passed as shown, and the sheet decides whether anything is copied.
    return tableur_.CopierVariable(source_->currentText(), destination_->text());
}

} // namespace pelavorine
