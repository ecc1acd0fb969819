#include "gui/tableur/DialogueProprietes.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "gui/tableur/AideTableur.h"
#include "gui/tableur/ListeUnites.h"
#include "gui/ui/BoutonsDialogue.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelavorine {

DialogueProprietes::DialogueProprietes(Tableur& tableur, int colonne, QWidget* parent)
    : QDialog(parent), tableur_(tableur), colonne_(colonne),
      nom_(new QLineEdit(tableur.Nom(colonne), this)) {
    setWindowTitle(tr("Propriétés d'une variable"));
    const TypeId* v = tableur.LeTravail().Variables().Variable(tableur.VariableDeColonne(colonne));
    unite_ = ListeUnites(this, v ? v->Unite.trimmed() : QString());
    nom_->setObjectName(QStringLiteral("nom"));
    nom_->setMaxLength(TableVariables::LongueurNom);
    nom_->setEnabled(tableur.NomModifiable(colonne));
    unite_->setObjectName(QStringLiteral("unite"));

    auto* forme = new QFormLayout;
    auto* etiquetteNom = new QLabel(tr("Nom   :"), this);
    etiquetteNom->setBuddy(nom_);
    nom_->setAccessibleName(tr("Nom"));
    auto* etiquetteUnite = new QLabel(tr("Unité :"), this);
    etiquetteUnite->setBuddy(unite_);
    unite_->setAccessibleName(tr("Unité"));
    forme->addRow(etiquetteNom, nom_);
    forme->addRow(etiquetteUnite, unite_);

    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(kPageAideTableur));
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, [this] {
        Appliquer();
        accept();
    });
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(forme);
    disposition->addWidget(boutons.rangee);
}

void DialogueProprietes::Appliquer() {
    tableur_.ModifierProprietes(colonne_, nom_->isEnabled() ? nom_->text() : QString(),
                                unite_->currentText());
}

} // namespace pelavorine
