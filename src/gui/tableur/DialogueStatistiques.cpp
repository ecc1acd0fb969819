/*
 * Shows the given lines in their order, one mouse-selectable label each inside a group box, with a
 * single default OK button that closes the dialog. An empty list leaves the group box empty.
 */
#include "gui/tableur/DialogueStatistiques.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelavorine {

DialogueStatistiques::DialogueStatistiques(const QStringList& lignes, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr(" STATISTIQUES"));
    auto* groupe = new QGroupBox(this);
    auto* l = new QVBoxLayout(groupe);
    for (const QString& ligne : lignes) {
        auto* etiquette = new QLabel(ligne, groupe);
        // The text can be selected and copied with the mouse but not edited.
        etiquette->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(etiquette);
    }
    auto* rangee = new QDialogButtonBox(this);
    QPushButton* ok = rangee->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    ok->setAccessibleName(ok->text());
    connect(rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(groupe);
    disposition->addWidget(rangee);
}

} // namespace pelavorine
