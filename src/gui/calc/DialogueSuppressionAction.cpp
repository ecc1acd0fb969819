/*
 * Lists the work's existing actions so that one can be chosen for removal. Each list item carries
 * its action number in Qt::UserRole: 0 for the time-base action, and k for the calculation action
 * in slot k. Choix reads that number back from the current item. Choisir builds the dialog, runs
 * it or hands it to the static interception, and returns the number or -1.
 */
#include "gui/calc/DialogueSuppressionAction.h"

#include "core/calc/ReglagesActions.h"
#include "gui/calc/TFicheAction.h"
#include "gui/ui/BoutonsDialogue.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// One interception is shared by every dialog of this kind; it is empty until FixerInterception
// sets it.
DialogueSuppressionAction::Interception& InterceptionCourante() {
    static DialogueSuppressionAction::Interception interception;
    return interception;
}

} // namespace

DialogueSuppressionAction::DialogueSuppressionAction(const ActionsTravail& actions, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Supprimer une action"));
    auto* disposition = new QVBoxLayout(this);
    liste_ = new QListWidget(this);
    // The action number travels with the item, so Choix does not depend on the row, which differs
    // from the slot whenever slots are empty.
    const auto ajouter = [this](const QString& texte, int action) {
        auto* item = new QListWidgetItem(texte, liste_);
        item->setData(Qt::UserRole, action);
    };
    if (actions.tbase) ajouter(tr("Action sur TBASE"), 0);
    for (int k = 1; k <= ActionsTravail::NbCalcul; ++k)
        if (const auto& a = actions.calcul[static_cast<std::size_t>(k - 1)])
            ajouter(tr("Action sur ") + a->nom, k);
    // The first entry is preselected, so OK without a click removes it.
    if (liste_->count() > 0) liste_->setCurrentRow(0);
    disposition->addWidget(liste_);
    const BoutonsDialogue b =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(TFicheAction::PageAide));
    connect(b.rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // A double click makes its item current and accepts in one step.
    connect(liste_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // OK is disabled on an empty list, where Choix would give -1.
    b.ok->setEnabled(liste_->count() > 0);
    disposition->addWidget(b.rangee);
}

int DialogueSuppressionAction::Choix() const {
    const QListWidgetItem* item = liste_->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

int DialogueSuppressionAction::Choisir(const ActionsTravail& actions, QWidget* parent) {
    DialogueSuppressionAction d(actions, parent);
    const bool ok =
        InterceptionCourante() ? InterceptionCourante()(d) : d.exec() == QDialog::Accepted;
    // Cancelling, or an interception answering false, gives -1 whatever is selected.
    return ok ? d.Choix() : -1;
}

void DialogueSuppressionAction::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

} // namespace pelavorine
