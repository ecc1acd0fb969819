/*
 * Builds the modal name-change box: two radio buttons in a group titled with the presenter's
 * legend, and an OK button. The choice is held in the DialogueChangementNom presenter, and
 * Resultat reads it from there. The constructor checks the buttons from the presenter's creer
 * flag, and the creer button's toggled signal writes back into it. Demander runs the box; when the
 * box is not accepted, it answers from a fresh presenter built for the same name, which gives that
 * presenter's starting choice.
 */
#include "gui/ui/BoiteChangementNom.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelavorine {

BoiteChangementNom::BoiteChangementNom(const QString& nom, QWidget* parent)
    : QDialog(parent), presentateur_(nom),
      creer_(new QRadioButton(DialogueChangementNom::ChoixCreer(), this)),
      renommer_(new QRadioButton(DialogueChangementNom::ChoixRenommer(), this)) {
    setWindowTitle(DialogueChangementNom::Titre());
    setModal(true);
    auto* groupe = new QGroupBox(presentateur_.Legende(), this);
    auto* choix = new QVBoxLayout(groupe);
    choix->addWidget(creer_);
    choix->addWidget(renommer_);
    creer_->setChecked(presentateur_.creer);
    renommer_->setChecked(!presentateur_.creer);
    // Only creer_ is connected. Both buttons end up under the same group and Qt radio buttons are
    // auto-exclusive, so checking renommer_ unchecks creer_, and its toggled(false) stores false.
    connect(creer_, &QRadioButton::toggled, this, [this](bool oui) { presentateur_.creer = oui; });

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    boutons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(groupe);
    colonne->addWidget(boutons);
}

bool BoiteChangementNom::Demander(const QString& nom, QWidget* parent) {
    BoiteChangementNom boite(nom, parent);
    // Escape or the close button rejects the box. Any toggling the user did is then dropped,
    // because the answer comes from a new presenter for the same name.
    if (boite.exec() != QDialog::Accepted) return DialogueChangementNom(nom).Resultat();
    return boite.Resultat();
}

} // namespace pelavorine
