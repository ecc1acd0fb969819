/*
 * Builds the row-count dialog: an integer field limited to 1 through 9999 and four characters,
 * starting at 1, labelled for accessibility, above the shared OK and help row. OK closes the
 * dialog only once the field accepts its text, so Nombre, read after the dialog returns, gives the
 * field's value as an int.
 */
#include "gui/tableur/DialogueInsertionLignes.h"

#include "gui/tableur/AideTableur.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/ChampEntier.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelavorine {

DialogueInsertionLignes::DialogueInsertionLignes(QWidget* parent)
    : QDialog(parent), nombre_(new ChampEntier(this)) {
    setWindowTitle(tr(" INSERER DES LIGNES"));
    nombre_->setObjectName(QStringLiteral("nombreLignes"));
    // The limits are passed as text, and the four-character cap below matches the upper limit.
    nombre_->FixerLimites(ModeLimite::liMinMax, QStringLiteral("1"), QStringLiteral("9999"));
    nombre_->setMaxLength(4);
    nombre_->FixerValeur(1);
    auto* forme = new QFormLayout;
    auto* etiquette = new QLabel(tr("Nombre de lignes à inserer"), this);
    etiquette->setBuddy(nombre_);
    nombre_->setAccessibleName(etiquette->text());
    forme->addRow(etiquette, nombre_);
    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(kPageAideTableur));
    // The count is read before the dialog closes; a refused text keeps it open.
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, [this] {
        if (nombre_->Valider()) accept();
    });
    auto* disposition = new QVBoxLayout(this);
    disposition->addLayout(forme);
    disposition->addWidget(boutons.rangee);
}

// Valeur's result is narrowed to int; within the 1 to 9999 limits nothing is lost.
int DialogueInsertionLignes::Nombre() const {
    return static_cast<int>(nombre_->Valeur());
}

} // namespace pelavorine
