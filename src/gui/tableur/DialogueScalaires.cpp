/*
 * Lets the user create a scalar or give it a new value from one editable name box and one number
 * field. Each change of the name text runs NomChange, which looks the name up in the work's
 * variable table and shows Créer for an unknown name or Modifier for a known one. Both buttons run
 * Appliquer, which sends name and value to the sheet and then refills the list and refreshes the
 * buttons. The constructor fills the list and runs NomChange once so the buttons start in step
 * with the text.
 */
#include "gui/tableur/DialogueScalaires.h"

#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/tableur/AideTableur.h"
#include "gui/ui/ChampReel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace pelavorine {

DialogueScalaires::DialogueScalaires(Tableur& tableur, QWidget* parent)
    : QDialog(parent), tableur_(tableur), nom_(new QComboBox(this)), valeur_(new ChampReel(this)) {
    setWindowTitle(tr(" GESTION DES SCALAIRES"));
    nom_->setObjectName(QStringLiteral("nom"));
    nom_->setEditable(true);
    // A typed name is never added to the list by the box; only RemplirNoms fills it, from the
    // sheet's scalars.
    nom_->setInsertPolicy(QComboBox::NoInsert);
    nom_->lineEdit()->setMaxLength(TableVariables::LongueurNom);
    valeur_->setObjectName(QStringLiteral("valeur"));
    valeur_->FixerGenre(GenreReel::fiScientific);

    auto* groupe = new QGroupBox(tr(" Création ou modification de scalaire "), this);
    auto* forme = new QFormLayout(groupe);
    auto* etiquetteNom = new QLabel(tr("Nom"), groupe);
    etiquetteNom->setBuddy(nom_);
    nom_->setAccessibleName(etiquetteNom->text());
    auto* etiquetteValeur = new QLabel(tr("Valeur"), groupe);
    etiquetteValeur->setBuddy(valeur_);
    valeur_->setAccessibleName(etiquetteValeur->text());
    forme->addRow(etiquetteNom, nom_);
    forme->addRow(etiquetteValeur, valeur_);

    auto* rangee = new QDialogButtonBox(this);
    creer_ = rangee->addButton(tr("Créer"), QDialogButtonBox::ActionRole);
    modifier_ = rangee->addButton(tr("Modifier"), QDialogButtonBox::ActionRole);
    QPushButton* fermer = rangee->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    QPushButton* aide = rangee->addButton(tr("Aide"), QDialogButtonBox::HelpRole);
    for (QPushButton* b : {creer_, modifier_, fermer, aide})
        b->setAccessibleName(b->text());
    connect(creer_, &QPushButton::clicked, this, &DialogueScalaires::Appliquer);
    connect(modifier_, &QPushButton::clicked, this, &DialogueScalaires::Appliquer);
    connect(rangee, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto ouvrirAide = [] { Aide::Ouvrir(QString::fromLatin1(kPageAideTableur)); };
    connect(rangee, &QDialogButtonBox::helpRequested, this, ouvrirAide);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, ouvrirAide);
    connect(nom_, &QComboBox::currentTextChanged, this, &DialogueScalaires::NomChange);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(groupe);
    disposition->addWidget(rangee);
    // The list is filled before the first NomChange, which needs creer_ and modifier_ already
    // made.
    RemplirNoms();
    NomChange(nom_->currentText());
}

void DialogueScalaires::RemplirNoms() {
    const QString texte = nom_->currentText();
    // Blocking signals keeps clear and addItems from firing NomChange with passing texts; the
    // typed text is put back with no item selected, and callers run NomChange themselves.
    const QSignalBlocker bloque(nom_);
    nom_->clear();
    nom_->addItems(tableur_.Scalaires());
    nom_->setCurrentIndex(-1);
    nom_->setEditText(texte);
}

void DialogueScalaires::NomChange(const QString& texte) {
    const TableVariables& table = tableur_.LeTravail().Variables();
    // The trimmed text is looked up; an unknown name gives a null variable.
    const TypeId* v = table.Variable(table.IndexVariable(texte.trimmed()));
    if (v) {
        // A calculated variable is shown, its value is the sheet's.
        valeur_->FixerValeur(v->LirePoint(0));
        valeur_->setEnabled(!(v->Genre & genre::Calculee));
    } else {
        valeur_->setEnabled(true);
    }
    creer_->setVisible(!v);
    modifier_->setVisible(v != nullptr);
    // Modifier follows the value field, so it is disabled for a calculated variable; Créer needs a
    // name that is not blank.
    modifier_->setEnabled(valeur_->isEnabled());
    creer_->setEnabled(!texte.trimmed().isEmpty());
}

bool DialogueScalaires::Appliquer() {
    if (!valeur_->Valider()) return false;
    // Créer and Modifier both call CreerScalaire with the untrimmed text; on refusal the list and
    // buttons are left as they were.
    if (!tableur_.CreerScalaire(nom_->currentText(), valeur_->Valeur())) return false;
    // Refilling and rerunning NomChange let the list and buttons follow the table as it now
    // stands.
    RemplirNoms();
    NomChange(nom_->currentText());
    return true;
}

} // namespace pelavorine
