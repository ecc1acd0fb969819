/*
 * Shows one column's name and unit and hands both back to the sheet on OK. The unit list starts
 * from the trimmed unit of the variable held in that column's slot, or from an empty unit when the
 * slot holds no variable. The name field is disabled when the sheet says the name cannot change.
 * DisposerFormulaire lays out the two rows and runs Appliquer before the dialog closes.
 */
#include "gui/tableur/DialogueProprietes.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "gui/tableur/FormulaireTableur.h"
#include "gui/tableur/ListeUnites.h"

#include <QComboBox>
#include <QLineEdit>

namespace pelavorine {

DialogueProprietes::DialogueProprietes(Tableur& tableur, int colonne, QWidget* parent)
    : QDialog(parent), tableur_(tableur), colonne_(colonne),
      nom_(new QLineEdit(tableur.Nom(colonne), this)) {
    setWindowTitle(tr("Propriétés d'une variable"));
    // A slot with no variable in the table gives a null pointer, handled on the next line.
    const TypeId* v = tableur.LeTravail().Variables().Variable(tableur.VariableDeColonne(colonne));
    unite_ = ListeUnites(this, v ? v->Unite.trimmed() : QString());
    nom_->setObjectName(QStringLiteral("nom"));
    nom_->setMaxLength(TableVariables::LongueurNom);
    nom_->setEnabled(tableur.NomModifiable(colonne));
    unite_->setObjectName(QStringLiteral("unite"));

    DisposerFormulaire(*this, {{tr("Nom   :"), nom_}, {tr("Unité :"), unite_}},
                       [this] { Appliquer(); });
}

void DialogueProprietes::Appliquer() {
    // A disabled name field sends an empty name instead of the field's text.
    tableur_.ModifierProprietes(colonne_, nom_->isEnabled() ? nom_->text() : QString(),
                                unite_->currentText());
}

} // namespace pelavorine
