/*
 * Builds the dialog that sets up an action and reads it back. In the calculation mode the combo
 * lists the candidate variables, and each choice refills the unit, value and range from that
 * variable's existing action, or from its first point. In the time-base mode the variable and unit
 * are fixed, the fields come from the stored time-base action or a default range around the
 * current TBase, and a minimal period is worked out from the interface. Lire turns the fields into
 * a Choix. Executer runs the dialog modally unless a static interception function has been set,
 * which then decides the outcome without blocking.
 */
#include "gui/calc/DialogueCreationAction.h"

#include "core/acquisition/ReglesParametres.h"
#include "core/calc/ActionsCalcul.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/calc/ReglagesActions.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "gui/calc/TFicheAction.h"
#include "gui/tableur/ListeUnites.h"
#include "gui/ui/BoutonsDialogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// A function-local static, so every dialog of this kind shares one interception; it stays empty,
// and Executer runs the dialog, until FixerInterception sets it.
DialogueCreationAction::Interception& InterceptionCourante() {
    static DialogueCreationAction::Interception interception;
    return interception;
}

QString Texte(double x) {
    return FormeSimple(x);
}

} // namespace

DialogueCreationAction::DialogueCreationAction(Travail& travail, Mode mode, const QString& nom,
                                               QWidget* parent)
    : QDialog(parent), travail_(travail), mode_(mode) {
    setWindowTitle(tr(" Création d'une action"));
    auto* disposition = new QVBoxLayout(this);
    auto* groupe = new QGroupBox(tr(" Variable d'action "), this);
    auto* dansGroupe = new QVBoxLayout(groupe);
    variables_ = new QComboBox(groupe);
    dansGroupe->addWidget(variables_);
    disposition->addWidget(groupe);

    auto* champs = new QFormLayout;
    unites_ = ListeUnites(this, QString());
    valeur_ = new QLineEdit(this);
    minimum_ = new QLineEdit(this);
    maximum_ = new QLineEdit(this);
    champs->addRow(tr("Unité"), unites_);
    champs->addRow(tr("Valeur actuelle"), valeur_);
    champs->addRow(tr("Minimum"), minimum_);
    champs->addRow(tr("Maximum"), maximum_);
    disposition->addLayout(champs);
    commenter_ = new QCheckBox(tr("Commenter les courbes conservées"), this);
    disposition->addWidget(commenter_);

    const BoutonsDialogue b =
        BoutonsDialogue::Creer(this, tr("OK"), QString::fromLatin1(TFicheAction::PageAide));
    ok_ = b.ok;
    connect(b.rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    disposition->addWidget(b.rangee);

    TableVariables& table = travail_.Variables();
    if (mode_ == Mode::TBase) {
        variables_->addItem(QStringLiteral("TBase"));
        variables_->setEnabled(false);
        unites_->setEditText(QStringLiteral(" s"));
        unites_->setEnabled(false);
        commenter_->hide();
        CoucheInterface& couche = travail_.Interface();
        // A sample count of zero or less is passed as 1. The result is scaled by 1e-6 into
        // seconds, the unit of periodeMinimale_ that Lire clamps against.
        periodeMinimale_ =
            regles::PeriodeMinimale(couche, regles::CompterVoies(table),
                                    std::max<int>(travail_.Parametres().echantillons, 1)) *
            1e-6;
        ReglagesAction r;
        // A stored time-base action gives its range and other settings. Without one, the range
        // comes from PlageTBase around the current TBase. Either way, the value shown is the
        // current TBase.
        if (travail_.actions.tbase) {
            r = *travail_.actions.tbase;
        } else {
            const actions::Plage p = actions::PlageTBase(table.TBase());
            r.minimum = p.minimum;
            r.maximum = p.maximum;
        }
        r.valeur = table.TBase();
        Afficher(r);
        // Returning here skips the candidate list and the Choisir connection, so nothing in this
        // mode refills the fields.
        return;
    }

    for (int slot : actions::Candidats(table, travail_.Moteur(), travail_.Feuille().Lignes()))
        variables_->addItem(table.Variable(slot)->Nom);
    // The first addItem has already made index 0 current before this connection exists. When the
    // preselection is also 0, no signal fires, so the explicit Choisir call below is what fills
    // the fields.
    connect(variables_, &QComboBox::currentTextChanged, this, &DialogueCreationAction::Choisir);
    // MatchFixedString compares without case. A name that is not found gives -1, which the next
    // line turns into 0, the first candidate.
    const int preselection = nom.isEmpty() ? 0 : variables_->findText(nom, Qt::MatchFixedString);
    variables_->setCurrentIndex(std::max(preselection, 0));
    // With no candidate, OK stays disabled, and Lire would return false on the empty name anyway.
    ok_->setEnabled(variables_->count() > 0);
    Choisir(variables_->currentText());
}

void DialogueCreationAction::Afficher(const ReglagesAction& r) {
    // The unit is shown with a leading space, for example "V" as " V", and Lire trims it off
    // again. The time-base mode keeps its fixed " s".
    if (mode_ == Mode::Calcul)
        unites_->setEditText(r.unite.isEmpty() ? QString() : QStringLiteral(" ") + r.unite);
    valeur_->setText(Texte(r.valeur));
    minimum_->setText(Texte(r.minimum));
    maximum_->setText(Texte(r.maximum));
    commenter_->setChecked(r.commenter);
}

void DialogueCreationAction::Choisir(const QString& nom) {
    if (mode_ != Mode::Calcul || nom.isEmpty()) return;
    // CaseDe gives 0 when the variable has no action yet; any other value is the slot whose
    // settings are shown.
    if (const int k = travail_.actions.CaseDe(nom)) {
        Afficher(*travail_.actions.Calcul(k));
        return;
    }
    const TableVariables& table = travail_.Variables();
    const TypeId* v = table.Variable(table.IndexVariable(nom));
    if (!v) return;
    ReglagesAction r;
    r.unite = v->Unite;
    r.valeur = v->LirePoint(0);
    // For a first point of 4, the fields show 4, 2 and 8.
    r.minimum = r.valeur / 2;
    r.maximum = r.valeur * 2;
    Afficher(r);
}

bool DialogueCreationAction::Lire(Choix& choix) const {
    const Lecture valeur = LireNombre(valeur_->text());
    const Lecture minimum = LireNombre(minimum_->text());
    const Lecture maximum = LireNombre(maximum_->text());
    // On any unreadable number, choix is left untouched.
    if (!valeur.correct || !minimum.correct || !maximum.correct) return false;
    choix.valeur = valeur.valeur;
    choix.minimum = minimum.valeur;
    choix.maximum = maximum.valeur;
    if (mode_ == Mode::TBase) {
        choix.nom = QStringLiteral("TBASE");
        choix.unite = QStringLiteral("s");
        // The slider never offers a period the interface cannot acquire or keep.
        const double plafond = regles::PeriodeMaximale * 1e-6;
        // Only the two bounds are clamped, the value is not. For example, a typed minimum of 0
        // becomes periodeMinimale_.
        for (double* borne : {&choix.minimum, &choix.maximum})
            *borne = std::clamp(*borne, periodeMinimale_, plafond);
        choix.commenter = false;
        return true;
    }
    choix.nom = variables_->currentText();
    choix.unite = unites_->currentText().trimmed();
    choix.commenter = commenter_->isChecked();
    // False when the combo has no current variable.
    return !choix.nom.isEmpty();
}

bool DialogueCreationAction::Executer(DialogueCreationAction& dialogue) {
    // A set interception answers instead of the modal run, which lets a test fill the fields and
    // decide OK without blocking.
    return InterceptionCourante() ? InterceptionCourante()(dialogue)
                                  : dialogue.exec() == QDialog::Accepted;
}

void DialogueCreationAction::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

} // namespace pelavorine
