/*
 * Builds the page for one acquisition input and moves its settings between the widgets and the
 * parameter model. The constructor lays out, from top to bottom, the row of input buttons, the
 * label shown for an inhibited input, the hardware group (mode, reading, calibre, gain, sensor
 * with "Redéfinir", scale and offset) and the variable's fields, and passes each control to
 * Suivre. Charger reads one input from the model into the widgets and keeps the record in lue_.
 * Appliquer starts again from lue_, overwrites only what the page shows, and hands the record to
 * the model, which may refuse it with a message. MettreAJour, ChoisirCapteur and Redefinir keep
 * the shown state in line with the chosen mode and sensor.
 */
#include "gui/acquisition/PageEntrees.h"

#include "core/acquisition/FichierCapteurs.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "gui/acquisition/PageRangee.h"
#include "gui/acquisition/PageVariable.h"
#include "gui/capteurs/DialogueDefinitionCapteur.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

PageEntrees::PageEntrees(ModeleParametres& modele, QWidget* parent)
    : PageParametres(modele, QStringLiteral("pageEntrees"), parent) {
    auto* colonne = new QVBoxLayout(this);
    rangee_ = new PageRangee(QStringLiteral("rangeeEntrees"), this);
    // A click on an input button is passed on through the base page's elementChoisi signal.
    connect(rangee_, &PageRangee::choisi, this, &PageParametres::elementChoisi);
    colonne->addWidget(rangee_);

    // This label takes the place of the hardware group when the input's sensor is 255; Charger
    // switches between the two.
    inhibee_ = Nomme(new QLabel(ModeleParametres::Inhibee, this), QStringLiteral("inhibee"));
    colonne->addWidget(inhibee_);

    materiel_ = Nomme(new QGroupBox(tr("Acquisition"), this), QStringLiteral("materiel"));
    auto* forme = new QFormLayout(materiel_);
    auto* modes = Nomme(new QWidget(materiel_), QStringLiteral("modes"));
    auto* rangeeModes = new QHBoxLayout(modes);
    rangeeModes->setContentsMargins(0, 0, 0, 0);
    inactif_ = Nomme(new QRadioButton(tr(" Inactif"), modes), QStringLiteral("modeInactif"));
    automatique_ =
        Nomme(new QRadioButton(tr(" Automatique"), modes), QStringLiteral("modeAutomatique"));
    pasAPas_ = Nomme(new QRadioButton(tr(" Pas à pas"), modes), QStringLiteral("modePasAPas"));
    // The button group makes the three modes exclusive, since they share one row.
    auto* groupeModes = new QButtonGroup(modes);
    for (QRadioButton* r : {inactif_, automatique_, pasAPas_}) {
        groupeModes->addButton(r);
        rangeeModes->addWidget(r);
        Suivre(r);
        // Each toggle reruns MettreAJour, so the "Lecture" row follows the "Pas à pas" button.
        connect(r, &QRadioButton::toggled, this, &PageEntrees::MettreAJour);
    }
    forme->addRow(tr("Mode"), modes);
    lecture_ = Nomme(new QComboBox(materiel_), QStringLiteral("lecture"));
    forme->addRow(tr("Lecture"), lecture_);
    calibre_ = Nomme(new QComboBox(materiel_), QStringLiteral("calibreEntree"));
    forme->addRow(tr("Calibre"), calibre_);
    gain_ = Nomme(new QComboBox(materiel_), QStringLiteral("gain"));
    libelleGain_ = Nomme(new QLabel(tr("Gain"), materiel_), QStringLiteral("libelleGain"));
    forme->addRow(libelleGain_, gain_);
    capteur_ = Nomme(new QComboBox(materiel_), QStringLiteral("capteur"));
    // Long sensor names are cut with "..." rather than widening the form.
    capteur_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    capteur_->setMinimumContentsLength(20);
    redefinir_ = Bouton(tr("Redéfinir"), materiel_, QStringLiteral("redefinir"));
    connect(redefinir_, &QPushButton::clicked, this, &PageEntrees::Redefinir);
    auto* ligneCapteur = new QHBoxLayout;
    ligneCapteur->addWidget(capteur_, 1);
    ligneCapteur->addWidget(redefinir_);
    forme->addRow(tr("Capteur"), ligneCapteur);
    // The row's field is a layout, which cannot be a buddy, so the row label is tied to the combo
    // box itself.
    if (auto* libelle = qobject_cast<QLabel*>(forme->labelForField(ligneCapteur)))
        libelle->setBuddy(capteur_);
    // currentIndexChanged also fires while Charger clears and refills the list, so MettreAJour
    // runs then too; activated fires only on a user's choice, and only that choice goes through
    // ChoisirCapteur.
    connect(capteur_, &QComboBox::currentIndexChanged, this, &PageEntrees::MettreAJour);
    connect(capteur_, &QComboBox::activated, this, &PageEntrees::ChoisirCapteur);
    ampli_ = Nomme(new ChampReel(materiel_), QStringLiteral("ampli"));
    decal_ = Nomme(new ChampReel(materiel_), QStringLiteral("decal"));
    forme->addRow(tr("Ampli"), ampli_);
    forme->addRow(tr("Décal"), decal_);
    for (QObject* o :
         std::initializer_list<QObject*>{lecture_, calibre_, gain_, capteur_, ampli_, decal_})
        Suivre(o);
    colonne->addWidget(materiel_);
    variable_ = new PageVariable(QStringLiteral("entree"), this);
    connect(variable_, &PageVariable::modifie, this, &PageEntrees::Modification);
    colonne->addWidget(variable_);
    colonne->addStretch();
}

// Input numbers start at 0, so only -1 means no input, and it gives case 0; otherwise the case of
// the variable that regles::Entree finds for the input.
int PageEntrees::CaseRestaurable() const {
    const TableVariables& t = travail_.Variables();
    return entree_ >= 0 ? t.CaseDe(regles::Entree(t, entree_)) : 0;
}

void PageEntrees::MontrerSelection() {
    rangee_->Selectionner(entree_);
}

// The number asked for goes through Offert against the inputs the model offers, with -1 as the
// fallback; -1 leaves both groups disabled and reads nothing.
void PageEntrees::Charger(int numero, bool noter) {
    const std::vector<int> offertes = modele_.EntreesOffertes();
    numero = Offert(offertes, numero, -1);
    entree_ = numero;
    rangee_->Remplir(offertes, [this](int n) { return modele_.LibelleEntree(n); });
    rangee_->Selectionner(numero);
    const bool existe = numero >= 0;
    materiel_->setEnabled(existe);
    variable_->setEnabled(existe);
    if (!existe) {
        inhibee_->hide();
        return;
    }
    // The model notes the input's case before the widgets change, but only when the caller asks
    // for it.
    if (noter) modele_.Noter(CaseRestaurable());
    const ModeleParametres::Entree e = modele_.LireEntree(numero);
    // lue_ keeps the record as read, so that Appliquer sends back unchanged every field this page
    // does not show.
    lue_ = e;

    inactif_->setChecked(e.mode == TypeVoie::Inactif);
    automatique_->setChecked(e.mode == TypeVoie::Automatique);
    pasAPas_->setChecked(e.mode == TypeVoie::PasAPas);
    // "Automatique" is hidden when the model reports no system. Its checked state is still set
    // from the record just above.
    automatique_->setVisible(!modele_.SansSysteme());

    lecture_->clear();
    for (const auto& [texte, valeur] : modele_.Lectures())
        lecture_->addItem(texte, valeur);
    // A reading that is not in the list falls back to the first entry.
    if (!ChoisirDonnee(lecture_, e.lecture)) lecture_->setCurrentIndex(0);

    const QStringList calibres = modele_.Calibres(numero);
    // Calibre and gain are stored from 1 and shown from 0: calibre 3 selects the third entry, and
    // Appliquer writes index + 1 back.
    Remplir(calibre_, calibres, e.calibre - 1);
    // With a single calibre there is nothing to choose, so the box is disabled.
    calibre_->setEnabled(calibres.size() >= 2);
    const QStringList gains = modele_.Gains(numero);
    Remplir(gain_, gains, e.gain - 1);
    gain_->setVisible(!gains.isEmpty());
    libelleGain_->setVisible(!gains.isEmpty());

    // Sensor 255 marks an inhibited input: the list still gets filled but stays on entry 0, and
    // the hardware group gives way to the label.
    const bool inhibee = e.capteur == 255;
    capteur_->clear();
    for (const ModeleParametres::CapteurOffert& c : modele_.Capteurs())
        capteur_->addItem(c.texte, static_cast<qulonglong>(c.numero));
    // The data is compared as qulonglong, the type it was stored with. An unknown sensor also
    // falls back to entry 0, which CapteurChoisi reads as no sensor.
    if (inhibee || !ChoisirDonnee(capteur_, static_cast<qulonglong>(e.capteur)))
        capteur_->setCurrentIndex(0);
    ampli_->FixerValeur(e.echelle);
    decal_->FixerValeur(e.decalage);
    inhibee_->setVisible(inhibee);
    materiel_->setVisible(!inhibee);

    variable_->Montrer(e.nom, e.unite, e.style, e.couleur, e.fenetres);
    // Run once more when everything is filled, because the calls made during the fill saw partial
    // state.
    MettreAJour();
}

// The "Lecture" field and its form label are shown only in "Pas à pas". Scale and offset can be
// edited only when no sensor is chosen. "Redéfinir" appears only for a sensor the model calls
// redefinable.
void PageEntrees::MettreAJour() {
    lecture_->setVisible(pasAPas_->isChecked());
    if (auto* libelle = qobject_cast<QFormLayout*>(materiel_->layout())->labelForField(lecture_))
        libelle->setVisible(pasAPas_->isChecked());
    const bool sansCapteur = CapteurChoisi() == 0;
    ampli_->setEnabled(sansCapteur);
    decal_->setEnabled(sansCapteur);
    redefinir_->setVisible(!sansCapteur && modele_.Redefinissable(CapteurChoisi()));
}

std::uint32_t PageEntrees::CapteurChoisi() const {
    // Entry 0 and an empty list (-1) both give 0, whatever data entry 0 holds.
    return capteur_->currentIndex() > 0 ? capteur_->currentData().toUInt() : 0;
}

void PageEntrees::ChoisirCapteur() {
    // No input, or a change the model does not report as made by the user: nothing is done.
    if (entree_ < 0 || !modele_.ParLUtilisateur()) return;
    // The record is lue_ with the variable fields as shown now. The model fills in the sensor's
    // values, and if it returns false the page stays as it is.
    ModeleParametres::Entree e = lue_;
    variable_->Lire(e.nom, e.unite, e.style, e.couleur, e.fenetres);
    if (!modele_.ChoisirCapteur(entree_, e, CapteurChoisi())) return;
    // This Remplissage of kind Calcul stays alive until the method returns, so the values below
    // are set while it is in force.
    const ModeleParametres::Remplissage calcul(modele_, ModeleParametres::Remplissage::Calcul);
    variable_->Montrer(e.nom, e.unite, e.style, e.couleur, e.fenetres);
    ampli_->FixerValeur(e.echelle);
    decal_->FixerValeur(e.decalage);
}

void PageEntrees::Redefinir() {
    // The sensor is looked up in both the supplied and the user sensor files. An unknown number
    // opens no dialog.
    const std::uint32_t numero = CapteurChoisi();
    const FichierCapteurs fichiers(travail_.capteurs.fichierFourni,
                                   travail_.capteurs.fichierUtilisateur);
    const auto capteur = fichiers.Trouver(numero);
    if (!capteur) return;
    DialogueDefinitionCapteur dialogue(travail_, *capteur, nullptr, this);
    // Only an accepted dialog reloads the sensor and marks the page as modified.
    if (dialogue.exec() != QDialog::Accepted) return;
    // The page shows the sensor as it is now.
    ChoisirCapteur();
    Modification();
}

bool PageEntrees::Appliquer() {
    // With no input there is nothing to send, and the page counts as applied.
    if (entree_ < 0) return true;
    ModeleParametres::Entree e = lue_;
    variable_->Lire(e.nom, e.unite, e.style, e.couleur, e.fenetres);
    // For an inhibited input (sensor 255), only the variable fields shown by PageVariable are
    // taken from the page.
    if (e.capteur != 255) {
        // Scale and offset are checked only when they can be edited, that is when no sensor is
        // chosen; a failed check keeps the page open.
        if (ampli_->isEnabled() && (!ampli_->Valider() || !decal_->Valider())) return false;
        if (inactif_->isChecked()) e.mode = TypeVoie::Inactif;
        if (automatique_->isChecked()) e.mode = TypeVoie::Automatique;
        if (pasAPas_->isChecked()) e.mode = TypeVoie::PasAPas;
        // Each combo box guard keeps the value from lue_ when that list is empty.
        if (lecture_->currentIndex() >= 0)
            e.lecture = static_cast<std::uint8_t>(lecture_->currentData().toInt());
        if (calibre_->currentIndex() >= 0)
            e.calibre = static_cast<std::uint8_t>(calibre_->currentIndex() + 1);
        if (gain_->currentIndex() >= 0)
            e.gain = static_cast<std::uint8_t>(gain_->currentIndex() + 1);
        e.capteur = CapteurChoisi();
        e.echelle = ampli_->Valeur();
        e.decalage = decal_->Valeur();
    }
    // A non-empty message from the model is a refusal. It is shown with the variable's name, and
    // false keeps the caller on this page.
    const QString message = modele_.AppliquerEntree(entree_, e);
    if (!message.isEmpty()) {
        Refuser(message, variable_->Nom());
        return false;
    }
    return true;
}

} // namespace pelavorine
