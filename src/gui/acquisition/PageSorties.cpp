/*
 * Builds the page for one output and moves its signal settings between the widgets and the
 * parameter model. The form list holds one entry per built-in form, with data (k, 0), followed by
 * one entry per signal variable, with data (6, slot). The chosen form decides what is shown:
 * nothing for form 0, the period count and bounds for forms 1 to 5, and only the calibre and
 * emission options for form 6. Charger reads an output into the widgets and keeps the record in
 * lue_. Appliquer writes the shown fields over lue_ and sends the record to the model. Emettre
 * applies the page, reloads it, generates the output's signal and opens the emission dialog on it.
 */
#include "gui/acquisition/PageSorties.h"

#include "core/acquisition/GenerationSorties.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/travail/Travail.h"
#include "gui/acquisition/PageRangee.h"
#include "gui/acquisition/PageVariable.h"
#include "gui/sorties/DialogueEmission.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

PageSorties::PageSorties(ModeleParametres& modele, QWidget* parent)
    : PageParametres(modele, QStringLiteral("pageSorties"), parent) {
    auto* colonne = new QVBoxLayout(this);
    rangee_ = new PageRangee(QStringLiteral("rangeeSorties"), this);
    // A click on an output button is passed on through the base page's elementChoisi signal.
    connect(rangee_, &PageRangee::choisi, this, &PageParametres::elementChoisi);
    colonne->addWidget(rangee_);

    auto* rangeeForme = new QHBoxLayout;
    forme_ = Nomme(new QComboBox(this), QStringLiteral("forme"));
    // Every change of form, including those made while Charger refills the list, updates what is
    // shown.
    connect(forme_, &QComboBox::currentIndexChanged, this, &PageSorties::MettreAJourForme);
    emettre_ = Bouton(tr("Émettre"), this, QStringLiteral("emettre"));
    connect(emettre_, &QPushButton::clicked, this, &PageSorties::Emettre);
    rangeeForme->addWidget(new QLabel(tr("Forme"), this));
    rangeeForme->addWidget(forme_);
    rangeeForme->addWidget(emettre_);
    colonne->addLayout(rangeeForme);

    signal_ = Nomme(new QGroupBox(tr("Signal"), this), QStringLiteral("reglagesSignal"));
    auto* reglages = new QVBoxLayout(signal_);
    auto* rangeeCalibre = new QFormLayout;
    calibre_ = Nomme(new QComboBox(signal_), QStringLiteral("calibreSortie"));
    // A new calibre pulls the minimum and maximum inside its range.
    connect(calibre_, &QComboBox::currentIndexChanged, this, &PageSorties::CalibreChange);
    rangeeCalibre->addRow(tr("Calibre"), calibre_);
    reglages->addLayout(rangeeCalibre);

    reglagesForme_ = Nomme(new QWidget(signal_), QStringLiteral("reglagesForme"));
    auto* grille = new QGridLayout(reglagesForme_);
    grille->setContentsMargins(0, 0, 0, 0);
    periodes_ = Nomme(new ChampReel(reglagesForme_), QStringLiteral("periodes"));
    // The period count accepts 0.5 to 10, the range the label beside it shows.
    periodes_->FixerLimites(ModeLimite::liMinMax, QStringLiteral("0.5"), QStringLiteral("10"));
    minimum_ = Nomme(new ChampReel(reglagesForme_), QStringLiteral("minimum"));
    maximum_ = Nomme(new ChampReel(reglagesForme_), QStringLiteral("maximum"));
    grille->addWidget(new QLabel(tr("Nb per."), reglagesForme_), 0, 0);
    grille->addWidget(periodes_, 0, 1);
    grille->addWidget(new QLabel(tr("Limites : 0.5 - 10"), reglagesForme_), 0, 2);
    grille->addWidget(new QLabel(tr("Minimum"), reglagesForme_), 1, 0);
    grille->addWidget(minimum_, 1, 1);
    grille->addWidget(new QLabel(tr("Maximum"), reglagesForme_), 2, 0);
    grille->addWidget(maximum_, 2, 1);
    reglages->addWidget(reglagesForme_);

    auto* modes = Nomme(new QGroupBox(tr("Emission"), signal_), QStringLiteral("emission"));
    auto* rangeeModes = new QHBoxLayout(modes);
    seule_ = Nomme(new QRadioButton(tr(" Seule"), modes), QStringLiteral("seule"));
    durant_ = Nomme(new QRadioButton(tr(" Durant acquisition"), modes),
                    QStringLiteral("durantAcquisition"));
    rangeeModes->addWidget(seule_);
    rangeeModes->addWidget(durant_);
    reglages->addWidget(modes);
    auto* arret = Nomme(new QGroupBox(tr("Après l'arrêt"), signal_), QStringLiteral("apresArret"));
    auto* rangeeArret = new QHBoxLayout(arret);
    valeurNulle_ =
        Nomme(new QRadioButton(tr("Valeur nulle"), arret), QStringLiteral("valeurNulle"));
    valeurFinale_ =
        Nomme(new QRadioButton(tr("Valeur finale"), arret), QStringLiteral("valeurFinale"));
    rangeeArret->addWidget(valeurNulle_);
    rangeeArret->addWidget(valeurFinale_);
    reglages->addWidget(arret);
    colonne->addWidget(signal_);
    variable_ = new PageVariable(QStringLiteral("sortie"), this);
    connect(variable_, &PageVariable::modifie, this, &PageSorties::Modification);
    colonne->addWidget(variable_);
    colonne->addStretch();
    for (QObject* o :
         std::initializer_list<QObject*>{forme_, calibre_, periodes_, minimum_, maximum_, seule_,
                                         durant_, valeurNulle_, valeurFinale_})
        Suivre(o);
}

int PageSorties::CaseRestaurable() const {
    const TableVariables& t = travail_.Variables();
    // Outputs are numbered from 1, so 0 means no output and gives case 0.
    return sortie_ > 0 ? t.CaseDe(regles::Sortie(t, sortie_)) : 0;
}

void PageSorties::MontrerSelection() {
    rangee_->Selectionner(sortie_);
}

void PageSorties::Charger(int numero, bool noter) {
    const std::vector<int> offertes = modele_.SortiesOffertes();
    // Offert picks among the offered outputs with 0 as the fallback; 0 returns before anything is
    // read.
    numero = Offert(offertes, numero, 0);
    sortie_ = numero;
    rangee_->Remplir(offertes, [this](int n) { return modele_.LibelleSortie(n); });
    rangee_->Selectionner(numero);
    if (numero <= 0) return;
    if (noter) modele_.Noter(CaseRestaurable());
    const ModeleParametres::Sortie s = modele_.LireSortie(numero);
    lue_ = s;

    forme_->clear();
    const QStringList formes = ModeleParametres::Formes();
    for (int k = 0; k < formes.size(); ++k)
        forme_->addItem(formes[k], QPoint(k, 0));
    for (const auto& [texte, slot] : modele_.VariablesSignal())
        forme_->addItem(texte, QPoint(6, slot));
    // Example: form 6 with source 3 looks for (6, 3); form 2 looks for (2, 0). A pair not in the
    // list falls back to the first entry.
    const QPoint choisie = s.forme == 6 ? QPoint(6, s.source) : QPoint(s.forme, 0);
    if (!ChoisirDonnee(forme_, choisie)) forme_->setCurrentIndex(0);

    const QStringList calibres = modele_.CalibresSortie(numero);
    // Calibres are stored from 1, so calibre 2 selects the second entry; with one calibre the box
    // is disabled.
    Remplir(calibre_, calibres, s.calibre - 1);
    calibre_->setEnabled(calibres.size() >= 2);
    periodes_->FixerValeur(s.periodes);
    minimum_->FixerValeur(s.minimum);
    maximum_->FixerValeur(s.maximum);
    (s.mode == 1 ? durant_ : seule_)->setChecked(true);
    (s.valeurApresArret == 0 ? valeurFinale_ : valeurNulle_)->setChecked(true);
    variable_->Montrer(s.nom, s.unite, s.style, s.couleur, s.fenetres);
    // Run once more now that every field holds the output's values.
    MettreAJourForme();
}

QPoint PageSorties::FormeChoisie() const {
    // With nothing selected the form counts as 0, as if no signal had been chosen.
    return forme_->currentIndex() < 0 ? QPoint(0, 0) : forme_->currentData().toPoint();
}

void PageSorties::MettreAJourForme() {
    const int forme = FormeChoisie().x();
    // Form 0 hides the signal group and disables "Émettre". The period and bound grid shows only
    // for forms 1 to 5, so form 6 keeps only the calibre and emission choices.
    signal_->setVisible(forme != 0);
    reglagesForme_->setVisible(forme >= 1 && forme <= 5);
    emettre_->setEnabled(forme != 0);
}

void PageSorties::Emettre() {
    // The output as the page shows it, its signal made at once, then emitted alone.
    if (sortie_ <= 0 || FormeChoisie().x() == 0 || !Appliquer()) return;
    const int numero = sortie_;
    // The page is reloaded from the model without noting the case.
    Charger(numero, false);
    TableVariables& t = travail_.Variables();
    TypeSortie* s = regles::Sortie(t, numero);
    if (!s) return;
    // The signal is generated over the table's point count, within the limits of the output's
    // calibre as the interface reports them. A non-empty text is a refusal and goes to the host's
    // error report.
    const QString refus = sorties::GenererSortie(
        *s, t, t.NbPoint(),
        sorties::LimitesCalibre(travail_.Interface().Entrees(), numero, s->Calibre));
    if (!refus.isEmpty()) {
        travail_.hote().Erreur(refus);
        return;
    }
    // The dialog opens on the output's case alone.
    DialogueEmission::Ouvrir(travail_, this, {t.CaseDe(s)});
}

void PageSorties::CalibreChange() {
    // Nothing is clamped while the model is loading, with no output, or with an empty list.
    if (modele_.EnChargement() || sortie_ <= 0 || calibre_->currentIndex() < 0) return;
    const auto [bas, haut] = modele_.LimitesCalibre(sortie_, calibre_->currentIndex() + 1);
    // Low above high is treated as no range known, and the bounds stay as they are.
    if (bas > haut) return;
    for (ChampReel* c : {minimum_, maximum_}) {
        // Example: with a range of -10 to 10, a minimum of -12 becomes -10 and a maximum of 5
        // stays. Only a value that actually changes is written back.
        const double v = std::clamp(c->Valeur(), bas, haut);
        if (v != c->Valeur()) c->FixerValeur(v);
    }
}

bool PageSorties::Appliquer() {
    // With no output there is nothing to send, and the page counts as applied.
    if (sortie_ <= 0) return true;
    const QPoint forme = FormeChoisie();
    const bool integree = forme.x() >= 1 && forme.x() <= 5;
    // The period count and bounds are checked only for the built-in forms that show them; a failed
    // check keeps the page open.
    if (integree)
        for (ChampReel* c : {periodes_, minimum_, maximum_})
            if (!c->Valider()) return false;
    ModeleParametres::Sortie s = lue_;
    variable_->Lire(s.nom, s.unite, s.style, s.couleur, s.fenetres);
    s.forme = forme.x();
    // The source slot is kept only for form 6 and is 0 for every other form.
    s.source = forme.x() == 6 ? forme.y() : 0;
    // For other forms the period count and bounds from lue_ are sent back unchanged.
    if (integree) {
        s.periodes = periodes_->Valeur();
        s.minimum = minimum_->Valeur();
        s.maximum = maximum_->Valeur();
    }
    if (calibre_->currentIndex() >= 0)
        s.calibre = static_cast<std::uint8_t>(calibre_->currentIndex() + 1);
    s.mode = durant_->isChecked() ? 1 : 0;
    s.valeurApresArret = valeurFinale_->isChecked() ? 0 : 1;
    // A non-empty message from the model is a refusal. It is shown with the variable's name, and
    // the page stays open.
    const QString message = modele_.AppliquerSortie(sortie_, s);
    if (!message.isEmpty()) {
        Refuser(message, variable_->Nom());
        return false;
    }
    return true;
}

} // namespace pelavorine
