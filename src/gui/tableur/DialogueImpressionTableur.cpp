/*
 * Builds the print dialog for the sheet. It offers the whole sheet or the selection, a copy count
 * of 1 to 100, and a page count recomputed when the choice changes. Counting and printing each
 * build an ImpressionTableur on the same sheet, range and choice. The dialog's high-resolution
 * portrait printer serves both as the measuring surface and as the print target. A failed print
 * reports the layout error through the work's host and leaves the dialog open.
 */
#include "gui/tableur/DialogueImpressionTableur.h"

#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/MiseEnPage.h"
#include "gui/tableur/ImpressionTableur.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelavorine {

DialogueImpressionTableur::DialogueImpressionTableur(Tableur& tableur,
                                                     const PlageTableur& selection, QWidget* parent)
    : QDialog(parent), tableur_(tableur), selection_plage_(selection),
      imprimante_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      totalite_(new QRadioButton(tr(" Totalité"), this)),
      selection_(new QRadioButton(tr(" Sélection"), this)), copies_(new QSpinBox(this)),
      pages_(new QLabel(this)), imprimer_(new QPushButton(tr("Imprimer"), this)) {
    setWindowTitle(tr("Impression des variables"));
    imprimante_->setPageOrientation(QPageLayout::Portrait);

    auto* partie = new QGroupBox(tr("Partie à imprimer"), this);
    auto* choix = new QVBoxLayout(partie);
    choix->addWidget(totalite_);
    choix->addWidget(selection_);
    totalite_->setChecked(true);

    auto* groupeCopies = new QGroupBox(tr("Copies"), this);
    auto* ligneCopies = new QHBoxLayout(groupeCopies);
    auto* libelle = new QLabel(tr("Nombre de copies :"), groupeCopies);
    libelle->setBuddy(copies_);
    copies_->setRange(1, 100);
    copies_->setValue(1);
    ligneCopies->addWidget(libelle);
    ligneCopies->addWidget(copies_);

    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton(imprimer_, QDialogButtonBox::AcceptRole);
    QPushButton* annuler = boutons->addButton(QDialogButtonBox::Cancel);
    annuler->setText(tr("Annuler"));
    imprimer_->setDefault(true);

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(partie);
    colonne->addWidget(groupeCopies);
    colonne->addWidget(pages_);
    colonne->addWidget(boutons);

    // Only totalite_ is connected: the two radio buttons share a group, so its toggled signal
    // fires on every switch.
    connect(totalite_, &QRadioButton::toggled, this, [this] { Actualiser(); });
    // "Imprimer" is a plain accept-role button wired by hand, so the dialog closes only after a
    // successful print.
    connect(imprimer_, &QPushButton::clicked, this, [this] {
        if (Imprimer(*imprimante_)) accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // This gives the first count, for the default "Totalité" choice.
    Actualiser();
}

DialogueImpressionTableur::~DialogueImpressionTableur() = default;

int DialogueImpressionTableur::NbPages(Tableur& tableur, const PlageTableur& plage, bool totalite) {
    // This overload measures on a fresh printer set up like the dialog's own: high resolution and
    // portrait.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setPageOrientation(QPageLayout::Portrait);
    return NbPages(tableur, plage, totalite, imprimante);
}

int DialogueImpressionTableur::NbPages(Tableur& tableur, const PlageTableur& plage, bool totalite,
                                       const QPaintDevice& surface) {
    // The page count comes from the layout on the given surface, so it depends on that surface's
    // size and resolution.
    return ImpressionTableur(tableur, plage, totalite).Pages(surface);
}

void DialogueImpressionTableur::Actualiser() {
    const int n = NbPages(tableur_, selection_plage_, totalite_->isChecked(), *imprimante_);
    pages_->setText(tr("Nombre de Page(s) : ") + QString::number(n));
    // Nothing to print: the job would hold no page.
    imprimer_->setEnabled(n > 0);
}

bool DialogueImpressionTableur::Imprimer(QPrinter& imprimante) {
    const ImpressionTableur impression(tableur_, selection_plage_, totalite_->isChecked());
    Travail& travail = tableur_.LeTravail();
    // The work's current file name and the copy count go to the printout, and a true result closes
    // the dialog.
    if (impression.Imprimer(imprimante, travail.fichierCourant, copies_->value())) return true;
    travail.hote().Erreur(MiseEnPage::MessageErreur());
    return false;
}

} // namespace pelavorine
