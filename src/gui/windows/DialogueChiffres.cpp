/*
 * Builds and runs the dialog for a signed digit count: the spin box holds the magnitude and the
 * check box the sign, so a count goes in through the constructor and comes back out through
 * Chiffres. Demander either runs the dialog modally or, when FixerInterception has set a function,
 * hands the built dialog to that function, which answers whether OK counts as pressed. The
 * interception is one function for the whole program and stays in force for every later call until
 * it is replaced.
 */
#include "gui/windows/DialogueChiffres.h"

#include "gui/ui/BoutonsDialogue.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace pelavorine {

namespace {
DialogueChiffres::Interception& InterceptionCourante() {
    static DialogueChiffres::Interception interception;
    return interception;
}
} // namespace

DialogueChiffres::DialogueChiffres(int chiffres, QWidget* parent, const QString& pageAide)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DialogueChiffres"));
    setWindowTitle(tr("Nb de chiffres à afficher"));
    auto* layout = new QVBoxLayout(this);
    nombre_ = new QSpinBox(this);
    nombre_->setObjectName(QStringLiteral("nombre"));
    nombre_->setRange(1, Maximum);
    // The magnitude is clamped into 1..Maximum, so 0 shows as 1 and -20 shows as 15; the sign only
    // sets the check box below.
    nombre_->setValue(std::clamp(std::abs(chiffres), 1, Maximum));
    nombre_->setAccessibleName(tr("Nb de chiffres à afficher"));
    layout->addWidget(nombre_);
    sansZeros_ = new QCheckBox(tr(" Supprimer les zéros en fin"), this);
    sansZeros_->setObjectName(QStringLiteral("sansZeros"));
    // Zero counts as negative here: a count of 0 leaves the box unchecked and comes back from
    // Chiffres as -1.
    sansZeros_->setChecked(chiffres > 0);
    layout->addWidget(sansZeros_);
    const BoutonsDialogue boutons = BoutonsDialogue::Creer(this, tr("OK"), pageAide);
    ok_ = boutons.ok;
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(boutons.rangee);
}

int DialogueChiffres::Chiffres() const {
    return sansZeros_->isChecked() ? nombre_->value() : -nombre_->value();
}

void DialogueChiffres::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

std::optional<int> DialogueChiffres::Demander(int chiffres, QWidget* parent,
                                              const QString& pageAide) {
    DialogueChiffres d(chiffres, parent, pageAide);
    const bool ok =
        InterceptionCourante() ? InterceptionCourante()(d) : d.exec() == QDialog::Accepted;
    if (!ok) return std::nullopt;
    return d.Chiffres();
}

} // namespace pelavorine
