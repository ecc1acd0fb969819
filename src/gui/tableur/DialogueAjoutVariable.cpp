/*
 * Builds the add-variable dialog. It has a multi-selection list of the work's non-scalar
 * variables, buttons that add the selected ones to the sheet or take them off at once, and a name
 * and unit form that creates a variable. Every button calls the sheet immediately, so nothing
 * waits for the dialog to close. The list is rebuilt from the work's variables only after a
 * creation succeeds.
 */
#include "gui/tableur/DialogueAjoutVariable.h"

#include "core/store/ListeVariables.h"
#include "core/store/TableVariables.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/tableur/AideTableur.h"
#include "gui/tableur/ListeUnites.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Variables of any genre except scalars, the time variables included.
constexpr std::uint32_t kFiltreDisponibles = filtre::SaufScalaires | filtre::AccepterTemps | 0x60F;

// Each button made here also gets its text as its accessible name.
QPushButton* Bouton(const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setAccessibleName(texte);
    return b;
}

} // namespace

DialogueAjoutVariable::DialogueAjoutVariable(Tableur& tableur, QWidget* parent)
    : QDialog(parent), tableur_(tableur), disponibles_(new QListWidget(this)),
      nom_(new QLineEdit(this)), unite_(ListeUnites(this, QString())) {
    setWindowTitle(tr("AJOUTER UNE VARIABLE"));
    disponibles_->setObjectName(QStringLiteral("disponibles"));
    // Extended selection lets several variables be added or removed in one press.
    disponibles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* etiquetteListe = new QLabel(tr("Variables disponibles"), this);
    etiquetteListe->setBuddy(disponibles_);
    disponibles_->setAccessibleName(etiquetteListe->text());
    // The list is filled here and again after each successful creation.
    RemplirDisponibles();

    QPushButton* ajouter = Bouton(tr("Ajouter"), this);
    QPushButton* enlever = Bouton(tr("Enlever"), this);
    connect(ajouter, &QPushButton::clicked, this, &DialogueAjoutVariable::Ajouter);
    connect(enlever, &QPushButton::clicked, this, &DialogueAjoutVariable::Enlever);
    auto* boutonsListe = new QVBoxLayout;
    boutonsListe->addWidget(ajouter);
    boutonsListe->addWidget(enlever);
    boutonsListe->addStretch();
    auto* liste = new QHBoxLayout;
    liste->addWidget(disponibles_, 1);
    liste->addLayout(boutonsListe);

    auto* groupe = new QGroupBox(tr("Variable à créer"), this);
    auto* forme = new QFormLayout;
    nom_->setObjectName(QStringLiteral("nom"));
    // A name can be no longer than the variable table allows.
    nom_->setMaxLength(TableVariables::LongueurNom);
    unite_->setObjectName(QStringLiteral("unite"));
    auto* etiquetteNom = new QLabel(tr("Nom"), groupe);
    etiquetteNom->setBuddy(nom_);
    nom_->setAccessibleName(etiquetteNom->text());
    auto* etiquetteUnite = new QLabel(tr("Unité"), groupe);
    etiquetteUnite->setBuddy(unite_);
    unite_->setAccessibleName(etiquetteUnite->text());
    forme->addRow(etiquetteNom, nom_);
    forme->addRow(etiquetteUnite, unite_);
    QPushButton* creer = Bouton(tr("Créer"), groupe);
    connect(creer, &QPushButton::clicked, this, &DialogueAjoutVariable::Creer);
    auto* lg = new QHBoxLayout(groupe);
    lg->addLayout(forme, 1);
    lg->addWidget(creer, 0, Qt::AlignBottom);

    auto* rangee = new QDialogButtonBox(this);
    QPushButton* fermer = rangee->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    QPushButton* aide = rangee->addButton(tr("Aide"), QDialogButtonBox::HelpRole);
    for (QPushButton* b : {fermer, aide})
        b->setAccessibleName(b->text());
    // "Fermer" has the reject role, but the dialog ends through accept, so exec() reports
    // Accepted.
    connect(rangee, &QDialogButtonBox::rejected, this, &QDialog::accept);
    const auto ouvrirAide = [] { Aide::Ouvrir(QString::fromLatin1(kPageAideTableur)); };
    connect(rangee, &QDialogButtonBox::helpRequested, this, ouvrirAide);
    // F1 anywhere in the dialog opens the same help page as the "Aide" button.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, ouvrirAide);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(etiquetteListe);
    disposition->addLayout(liste);
    disposition->addWidget(groupe);
    disposition->addWidget(rangee);
}

void DialogueAjoutVariable::RemplirDisponibles() {
    // The list is cleared first, so a refill after a creation does not duplicate entries.
    disponibles_->clear();
    disponibles_->addItems(TextesListe(ListerVariables(
        tableur_.LeTravail().Variables(), fenetreListe::SansCondition, kFiltreDisponibles)));
}

void DialogueAjoutVariable::Ajouter() {
    for (QListWidgetItem* entree : disponibles_->selectedItems()) {
        // Entries are passed trimmed and the result of Ajouter is not read. Deselecting each entry
        // means a second press acts on nothing.
        tableur_.Ajouter(entree->text().trimmed());
        entree->setSelected(false);
    }
}

void DialogueAjoutVariable::Enlever() {
    for (QListWidgetItem* entree : disponibles_->selectedItems()) {
        // Removal only takes the variable off the sheet; the list is not refreshed.
        tableur_.Enlever(entree->text().trimmed());
        entree->setSelected(false);
    }
}

void DialogueAjoutVariable::Creer() {
    const QString nom = nom_->text().trimmed();
    // A blank name does nothing, and both fields keep their text.
    if (nom.isEmpty()) return;
    // A variable made here joins the list it may be added from later.
    if (tableur_.Ajouter(nom, unite_->currentText())) RemplirDisponibles();
    // Both fields are emptied whether or not the creation succeeded. Index -1 plus empty edit text
    // leaves the unit box blank.
    nom_->clear();
    unite_->setCurrentIndex(-1);
    unite_->setEditText(QString());
}

} // namespace pelavorine
