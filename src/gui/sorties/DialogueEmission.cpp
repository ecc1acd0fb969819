/*
 * Builds the emission dialog's widgets from a ModeleEmission, keeps the duration and hint in step
 * with the chosen signal, and on OK hands the choices to the model, which answers with a message
 * that is empty when it accepts them. Ouvrir constructs the dialog and runs it modally, or passes
 * it to an installed interception. Only when it was accepted does Ouvrir send the model's request
 * through EmissionBureau::Emettre. The interception is one function-local static shared by every
 * dialog, so once installed it applies to every later opening until it is replaced.
 */
#include "gui/sorties/DialogueEmission.h"

#include "core/acquisition/ReglesParametres.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/travail/Travail.h"
#include "gui/sorties/EmissionBureau.h"
#include "gui/ui/BoutonsDialogue.h"
#include "gui/ui/ChampReel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// One interception for the whole program, created on first use; while the std::function is empty,
// Ouvrir runs the dialog with exec.
DialogueEmission::Interception& InterceptionCourante() {
    static DialogueEmission::Interception interception;
    return interception;
}

// An output shown by its variable's name, else by its number.
QString NomSortie(const TableVariables& table, int numero) {
    // A null output or one with an empty name falls back to its number, so an unnamed output 2
    // reads "2".
    const TypeSortie* s = regles::Sortie(table, numero);
    return s && !s->Nom.isEmpty() ? s->Nom : QString::number(numero);
}

} // namespace

DialogueEmission::DialogueEmission(Travail& travail, std::vector<int> proposes, QWidget* parent)
    : QDialog(parent), travail_(travail), modele_(travail, std::move(proposes)) {
    setObjectName(QStringLiteral("DialogueEmission"));
    setWindowTitle(tr("Emission des sorties"));
    auto* colonne = new QVBoxLayout(this);
    auto* champs = new QFormLayout;

    signal_ = new QComboBox(this);
    signal_->setObjectName(QStringLiteral("signal"));
    // Each item's data holds the slot that SlotChoisi reads back; the item's text is what Accepter
    // receives as the signal's name.
    for (int slot : modele_.Signaux())
        signal_->addItem(modele_.Nom(slot), slot);
    champs->addRow(tr("Signal"), signal_);

    auto* rangeeDuree = new QHBoxLayout;
    duree_ = new ChampReel(this);
    duree_->setObjectName(QStringLiteral("duree"));
    indication_ = new QLabel(this);
    indication_->setObjectName(QStringLiteral("indication"));
    rangeeDuree->addWidget(duree_);
    rangeeDuree->addWidget(indication_);
    champs->addRow(tr("Durée (ms)"), rangeeDuree);
    colonne->addLayout(champs);

    sorties_ = new QGroupBox(tr(" Sortie à utiliser"), this);
    sorties_->setObjectName(QStringLiteral("sortieAUtiliser"));
    auto* rangeeSorties = new QHBoxLayout(sorties_);
    const TableVariables& table = travail.Variables();
    premiere_ = new QRadioButton(NomSortie(table, modele_.PremiereSortie()), sorties_);
    premiere_->setObjectName(QStringLiteral("premiereSortie"));
    derniere_ = new QRadioButton(NomSortie(table, modele_.DerniereSortie()), sorties_);
    derniere_->setObjectName(QStringLiteral("derniereSortie"));
    rangeeSorties->addWidget(premiere_);
    rangeeSorties->addWidget(derniere_);
    (modele_.SortieInitiale() == modele_.DerniereSortie() ? derniere_ : premiere_)
        ->setChecked(true);
    // The last output is preselected only when the model's initial output is that one. The group
    // is hidden when the model offers no choice, and accept then ignores the radio buttons.
    sorties_->setVisible(modele_.ChoixSortie());
    colonne->addWidget(sorties_);

    permanent_ = new QCheckBox(tr(" Permanent"), this);
    permanent_->setObjectName(QStringLiteral("permanent"));
    permanent_->setChecked(modele_.PermanentInitial());
    colonne->addWidget(permanent_);

    const BoutonsDialogue boutons = BoutonsDialogue::Creer(this, tr("OK"), PageAide);
    ok_ = boutons.ok;
    // accepted goes to the overridden accept, so a refused OK keeps the dialog open.
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, &DialogueEmission::accept);
    colonne->addWidget(boutons.rangee);

    // The duration on opening is the last one used; choosing a signal gives its own.
    const int initial = modele_.SignalInitial();
    // findData gives -1 when the initial signal is not listed, and max falls back to the first
    // item. The index is set before currentIndexChanged is connected, so DureeDe does not
    // overwrite the last-used duration from DureeInitiale.
    signal_->setCurrentIndex(std::max(0, signal_->findData(initial)));
    duree_->FixerValeur(modele_.DureeInitiale());
    indication_->setText(modele_.Indication(SlotChoisi()));
    connect(signal_, &QComboBox::currentIndexChanged, this, &DialogueEmission::SignalChoisi);
}

int DialogueEmission::SlotChoisi() const {
    // An empty list gives index -1, read as slot 0, which SignalChoisi treats as no signal.
    return signal_->currentIndex() < 0 ? 0 : signal_->currentData().toInt();
}

void DialogueEmission::SignalChoisi() {
    const int slot = SlotChoisi();
    // Only a positive slot replaces the duration; the hint is refreshed either way.
    if (slot > 0) duree_->FixerValeur(modele_.DureeDe(slot));
    indication_->setText(modele_.Indication(slot));
}

void DialogueEmission::accept() {
    // A duration field that does not validate leaves the dialog open without asking the model.
    if (!duree_->Valider()) return;
    // The last output counts only while the choice is offered; otherwise the first is used even if
    // derniere_ is checked.
    const int sortie = derniere_->isChecked() && modele_.ChoixSortie() ? modele_.DerniereSortie()
                                                                       : modele_.PremiereSortie();
    const QString message =
        modele_.Accepter(signal_->currentText(), duree_->Valeur(), sortie, permanent_->isChecked());
    // A non-empty message is a refusal: it is shown through the host and the dialog stays open for
    // correction.
    if (!message.isEmpty()) {
        travail_.hote().Erreur(message);
        return;
    }
    QDialog::accept();
}

void DialogueEmission::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

int DialogueEmission::Ouvrir(Travail& travail, QWidget* parent, std::vector<int> proposes) {
    DialogueEmission d(travail, std::move(proposes), parent);
    // With an interception the dialog is never shown; its answer stands in for exec's result.
    const bool ok =
        InterceptionCourante() ? InterceptionCourante()(d) : d.exec() == QDialog::Accepted;
    // Cancelled: nothing reaches the library.
    if (!ok) return emission::RienEmis;
    // The model's request is read while d is still alive; d is destroyed on return.
    return EmissionBureau::Emettre(travail, d.Modele().Demande());
}

} // namespace pelavorine
