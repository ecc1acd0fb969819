/*
 * Builds the sort dialog and asks the sheet to sort when Trier is pressed. The key list shows each
 * variable the selection treats, by trimmed name with a leading space, and starts on the variable
 * of the selection's left column, or else on the first entry. Trier is connected to the slot and
 * not to accept, so the dialog stays open for further sorts and only Fermer closes it. The
 * selection is copied at construction and used for every sort.
 */
#include "gui/tableur/DialogueTri.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/tableur/AideTableur.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Adds a radio button to the box's layout; its accessible name is the text without the padding
// spaces.
QRadioButton* Choix(const QString& texte, QWidget* parent, QVBoxLayout* l) {
    auto* r = new QRadioButton(texte, parent);
    r->setAccessibleName(texte.trimmed());
    l->addWidget(r);
    return r;
}

} // namespace

DialogueTri::DialogueTri(Tableur& tableur, const PlageTableur& selection, QWidget* parent)
    : QDialog(parent), tableur_(tableur), selection_(selection), cles_(new QListWidget(this)) {
    setWindowTitle(tr(" TRIER LES VALEURS"));
    cles_->setObjectName(QStringLiteral("cles"));
    cles_->setAccessibleName(tr("Variable de tri"));
    const TableVariables& table = tableur.LeTravail().Variables();
    const int gauche = tableur.VariableDeColonne(selection.gauche);
    for (const int slot : tableur.VariablesTraitees(selection)) {
        const TypeId* v = table.Variable(slot);
        // A slot with no variable in the table is left out of the list.
        if (!v) continue;
        cles_->addItem(QStringLiteral(" ") + v->Nom.trimmed());
        if (slot == gauche) cles_->setCurrentRow(cles_->count() - 1);
    }
    // When the left column's variable is not listed, the first row is chosen; an empty list keeps
    // no current row.
    if (cles_->currentRow() < 0 && cles_->count() > 0) cles_->setCurrentRow(0);

    auto* ordre = new QGroupBox(this);
    auto* lo = new QVBoxLayout(ordre);
    // Only the descending and whole-sheet buttons are kept as members; each pair shares a group
    // box, so the other button's state follows from theirs.
    Choix(tr(" par valeurs croissantes"), ordre, lo)->setChecked(true);
    decroissant_ = Choix(tr(" par valeurs décroissantes"), ordre, lo);
    auto* partie = new QGroupBox(this);
    auto* lp = new QVBoxLayout(partie);
    totalite_ = Choix(tr(" Trier sur la totalité"), partie, lp);
    Choix(tr(" Partie sélectionnée seulement"), partie, lp)->setChecked(true);

    auto* rangee = new QDialogButtonBox(this);
    trier_ = rangee->addButton(tr("Trier"), QDialogButtonBox::ActionRole);
    trier_->setDefault(true);
    QPushButton* fermer = rangee->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    QPushButton* aide = rangee->addButton(tr("Aide"), QDialogButtonBox::HelpRole);
    for (QPushButton* b : {trier_, fermer, aide})
        b->setAccessibleName(b->text());
    connect(trier_, &QPushButton::clicked, this, &DialogueTri::Trier);
    connect(rangee, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto ouvrirAide = [] { Aide::Ouvrir(QString::fromLatin1(kPageAideTableur)); };
    connect(rangee, &QDialogButtonBox::helpRequested, this, ouvrirAide);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, ouvrirAide);

    auto* choix = new QHBoxLayout;
    choix->addWidget(ordre);
    choix->addWidget(partie);
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(cles_);
    disposition->addLayout(choix);
    disposition->addWidget(rangee);
}

void DialogueTri::Trier() {
    const QListWidgetItem* cle = cles_->currentItem();
    // With an empty list there is no key: nothing is sorted and trie is not emitted.
    if (!cle) return;
    // The leading space is trimmed off the item text to get the name; ascending is sent as the
    // negation of the descending button.
    tableur_.Trier(cle->text().trimmed(), !decroissant_->isChecked(), totalite_->isChecked(),
                   selection_);
    emit trie();
}

} // namespace pelavorine
