/*
 * Edits a differential equation's record through two tab pages and hands it to an
 * `EquationDifferentielle` built from the work's variables, window table, host, request word and
 * current equation. Every edit signal goes to `Lire`, which rebuilds a whole record from the
 * widgets, gives it to `Modifier`, then calls `Afficher` to show the record as the equation now
 * holds it. While `affichage_` is set, `Lire` and the other edit handlers return at once, so the
 * widgets `Afficher` sets do not feed back into the record. `Remplir` must run first to open the
 * equation; `Calculer` validates, computes, tiles the result windows and accepts, and `done`
 * refuses to close while the equation says it cannot.
 */
#include "gui/analysis/TDialogueEquaDiff.h"

#include "core/store/ChampsNumeriques.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/CouleursWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace pelavorine {

namespace {

using E = EnregistrementEquation;

// Upper bound of the window spin boxes of the display page, which run from 1 to this value.
constexpr int kDerniereFenetre = 8;

// With auto-default off, a focused button does not take Enter; Enter goes to `Calculer`, the only
// button made default.
QPushButton* NouveauBouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

// Builds the object names the lookups search by: "Edit" and "Seuil" give "EditSeuil", which is
// what `Champ("Seuil")` finds.
QString Nom(const char* prefixe, const char* cle) {
    return QLatin1String(prefixe) + QLatin1String(cle);
}

} // namespace

// Both pages are built before any connection is made, because the loops below walk `findChildren`,
// `noms_`, `montrees_`, `fenetres_` and `couleurs_`, which only hold widgets once the pages exist.
TDialogueEquaDiff::TDialogueEquaDiff(FenetrePrincipale& bureau, Travail& travail, QWidget* parent)
    : QDialog(parent), bureau_(bureau), travail_(travail),
      equation_(std::make_unique<EquationDifferentielle>(
          travail.Variables(), travail.TableDesFenetres(), travail.hote(), travail.MotDesDemandes(),
          travail.equation)) {
    setObjectName(QStringLiteral("DialogueEquaDiff"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PagesEquation"));
    pages_->setAccessibleName(tr("Equation"));
    pages_->addTab(CreerPageDefinitions(), tr("Définitions"));
    pages_->addTab(CreerPageAffichage(), tr("Affichage"));

    calculer_ = NouveauBouton("BoutonCalculer", tr("Calculer"), this);
    calculer_->setDefault(true);
    quitter_ = NouveauBouton("BoutonQuitter", tr("Quitter"), this);
    aide_ = NouveauBouton("BoutonAide", tr("Aide"), this);
    nouveau_ = NouveauBouton("BoutonNouveau", tr("Nouveau"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(calculer_);
    boutons->addWidget(nouveau_);
    boutons->addStretch();
    boutons->addWidget(aide_);
    boutons->addWidget(quitter_);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pages_, 1);
    principal->addLayout(boutons);

    // The lambda drops the bool `Calculer` returns; the button only needs the call.
    connect(calculer_, &QPushButton::clicked, this, [this] { Calculer(); });
    connect(nouveau_, &QPushButton::clicked, this, &TDialogueEquaDiff::Nouveau);
    connect(quitter_, &QPushButton::clicked, this, &QDialog::reject);
    connect(aide_, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });

    // Every edit goes to the record.
    for (ChampReel* champ : findChildren<ChampReel*>())
        connect(champ, &ChampReel::valide, this, &TDialogueEquaDiff::Lire);
    for (ChampChaine* champ : noms_)
        connect(champ, &ChampChaine::valide, this, &TDialogueEquaDiff::Lire);
    // The form goes through `FormeChoisie`, which reads the record and then also moves the focus
    // for the threshold form.
    connect(forme_, &QComboBox::currentIndexChanged, this, &TDialogueEquaDiff::FormeChoisie);
    connect(excitation_, &QComboBox::currentIndexChanged, this, &TDialogueEquaDiff::Lire);
    connect(nom_, &QComboBox::activated, this, &TDialogueEquaDiff::Lire);
    // A name is taken either when it is picked from the list or when typing in the edit line ends.
    connect(nom_->lineEdit(), &QLineEdit::editingFinished, this, &TDialogueEquaDiff::Lire);
    for (QCheckBox* c : montrees_)
        connect(c, &QCheckBox::toggled, this, &TDialogueEquaDiff::Lire);
    // Phase plane goes through `PlanDePhase`, which lets the equation apply its own setting after
    // the record is read.
    connect(planDePhase_, &QCheckBox::toggled, this, &TDialogueEquaDiff::PlanDePhase);
    for (QCheckBox* c : {echelles_, utilisees_})
        connect(c, &QCheckBox::toggled, this, &TDialogueEquaDiff::Lire);
    for (QSpinBox* s : fenetres_)
        connect(s, &QSpinBox::valueChanged, this, &TDialogueEquaDiff::Lire);
    // Each colour button captures its own curve number k, so one handler serves all three.
    for (int k = 0; k < 3; ++k)
        connect(couleurs_[Index(k)], &QPushButton::clicked, this, [this, k] { ChoisirCouleur(k); });
}

TDialogueEquaDiff::~TDialogueEquaDiff() = default;

// The label has the field's parent and the field as buddy, and keeps its size when hidden, so
// hiding a label in `AfficherChamps` does not reflow the grid.
QLabel* TDialogueEquaDiff::Etiqueter(QWidget* champ, const QString& texte, const char* nom) {
    auto* e = new QLabel(texte, champ->parentWidget());
    e->setObjectName(Nom("Label", nom));
    e->setBuddy(champ);
    QSizePolicy politique = e->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    e->setSizePolicy(politique);
    return e;
}

ChampReel* TDialogueEquaDiff::NouveauChamp(const char* nom, QWidget* parent) {
    auto* champ = new ChampReel(parent);
    champ->setObjectName(Nom("Edit", nom));
    // Every field of one width, and a field hidden keeps its place: the page does not move
    // when the forms change.
    champ->setFixedWidth(champ->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000000000")));
    QSizePolicy politique = champ->sizePolicy();
    politique.setRetainSizeWhenHidden(true);
    champ->setSizePolicy(politique);
    return champ;
}

// Each field gets the object name "Edit"+key and its label "Label"+key; `Champ` and `Etiquette`
// find them by those names, so each key must be unique in the dialog.
QWidget* TDialogueEquaDiff::CreerPageDefinitions() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageDefinitions"));
    // A field and its label on a row of a grid.
    const auto rangee = [this](QGridLayout* grille, int ligne, int colonne, QWidget* parent,
                               const char* cle, const QString& texte) {
        ChampReel* champ = NouveauChamp(cle, parent);
        grille->addWidget(Etiqueter(champ, texte, cle), ligne, colonne);
        grille->addWidget(champ, ligne, colonne + 1);
    };

    auto* premier = new QGroupBox(tr("Premier membre"), page);
    premier->setObjectName(QStringLiteral("GroupePremierMembre"));
    auto* grilleP = new QGridLayout(premier);
    forme_ = new QComboBox(premier);
    forme_->setObjectName(QStringLiteral("ComboBoxEquation"));
    forme_->setAccessibleName(tr("Premier membre"));
    // The item order gives the index stored as `forme` in the record, so it must match the
    // record's form numbering.
    forme_->addItems(
        {tr("Ordre 1 linéaire"), tr("Ordre 2 linéaire"), tr("Van der pol"), tr("Ordre 2 à seuil")});
    grilleP->addWidget(forme_, 0, 0, 1, 4);
    rangee(grilleP, 1, 0, premier, "A", tr("a"));
    rangee(grilleP, 1, 2, premier, "B", tr("b"));
    rangee(grilleP, 2, 0, premier, "C", tr("c"));
    rangee(grilleP, 2, 2, premier, "Mu", tr("µ"));
    rangee(grilleP, 3, 0, premier, "Seuil", tr("Seuil"));
    grilleP->setColumnStretch(4, 1);
    grilleP->setRowStretch(4, 1);

    auto* second = new QGroupBox(tr("Second membre"), page);
    second->setObjectName(QStringLiteral("GroupeSecondMembre"));
    auto* grilleS = new QGridLayout(second);
    excitation_ = new QComboBox(second);
    excitation_->setObjectName(QStringLiteral("ComboBoxSecondMembre"));
    // As with the forms, the item index is what `Lire` stores as `excitation`.
    excitation_->addItems({tr("Echelon"), tr("Rampe"), tr("Sinus"), tr("Cosinus")});
    QLabel* etiquetteExcitation = Etiqueter(excitation_, tr("Excitation"), "Excitation");
    grilleS->addWidget(etiquetteExcitation, 0, 0);
    grilleS->addWidget(excitation_, 0, 1, 1, 3);
    // One excitation's parameters at a time: K, u or E on the left, v or f on the right, Phi
    // below.
    rangee(grilleS, 1, 0, second, "K", tr("K"));
    // K, U and E occupy the same cell, as do V and F; the grid stacks them, and `AfficherChamps`
    // decides which of them is visible.
    rangee(grilleS, 1, 0, second, "U", tr("u "));
    rangee(grilleS, 1, 0, second, "E", tr("E"));
    rangee(grilleS, 1, 2, second, "V", tr("v"));
    rangee(grilleS, 1, 2, second, "F", tr("f"));
    rangee(grilleS, 2, 0, second, "Phi", tr("Phi"));
    grilleS->setColumnStretch(4, 1);
    grilleS->setRowStretch(3, 1);
    // The fields of both members in the same columns.
    grilleP->setColumnMinimumWidth(0, etiquetteExcitation->sizeHint().width());

    auto* integration = new QGroupBox(tr("Variable d'intégration"), page);
    integration->setObjectName(QStringLiteral("GroupeIntegration"));
    auto* grilleI = new QGridLayout(integration);
    nom_ = new QComboBox(integration);
    nom_->setObjectName(QStringLiteral("ComboBoxNom"));
    // Typed names are not added to the list, and their length is capped at the record's name
    // length.
    nom_->setEditable(true);
    nom_->setInsertPolicy(QComboBox::NoInsert);
    nom_->lineEdit()->setMaxLength(E::LongueurNom);
    grilleI->addWidget(Etiqueter(nom_, tr("Nom"), "Nom"), 0, 0);
    grilleI->addWidget(nom_, 0, 1);
    auto* bornes = new QLabel(tr("Bornes d'intégration"), integration);
    bornes->setObjectName(QStringLiteral("LabelBornes"));
    grilleI->addWidget(bornes, 1, 0, 1, 2);
    rangee(grilleI, 2, 0, integration, "Max", tr("Max"));
    rangee(grilleI, 3, 0, integration, "Min", tr("Min"));

    auto* initiales = new QGroupBox(tr("Conditions initiales"), page);
    initiales->setObjectName(QStringLiteral("GroupeConditionsInitiales"));
    auto* grilleC = new QGridLayout(initiales);
    rangee(grilleC, 0, 0, initiales, "Y0", tr("Y(0)"));
    rangee(grilleC, 1, 0, initiales, "Yp0", tr("Y'(0)"));
    grilleC->setRowStretch(2, 1);

    auto* courbes = new QGroupBox(tr("Courbes à afficher"), page);
    courbes->setObjectName(QStringLiteral("GroupeCourbes"));
    auto* ligneC = new QHBoxLayout(courbes);
    // Built in order solution, derivative, excitation so that index k of `montrees_` matches
    // `courbes[k]` of the record.
    const char* const objets[] = {"CaseSolution", "CaseDerivee", "CaseExcitation"};
    const QString textes[] = {tr(" Solution"), tr(" Dérivée"), tr(" Excitation")};
    for (int k = 0; k < 3; ++k) {
        auto* c = new QCheckBox(textes[k], courbes);
        c->setObjectName(QLatin1String(objets[k]));
        montrees_[Index(k)] = c;
    }
    // In the order the form shows them.
    for (int k : {2, 1, 0})
        ligneC->addWidget(montrees_[Index(k)]);
    ligneC->addStretch();

    auto* grille = new QGridLayout(page);
    grille->addWidget(premier, 0, 0);
    grille->addWidget(second, 1, 0);
    grille->addWidget(integration, 0, 1);
    grille->addWidget(initiales, 1, 1);
    grille->addWidget(courbes, 2, 0, 1, 2);
    grille->setRowStretch(3, 1);
    return page;
}

QWidget* TDialogueEquaDiff::CreerPageAffichage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageAffichage"));

    auto* presentation = new QGroupBox(tr("Présentation"), page);
    presentation->setObjectName(QStringLiteral("GroupePresentation"));
    auto* grilleP = new QGridLayout(presentation);
    // The offset is a `ChampReel` like those of the first page, so the constructor's
    // `findChildren` loop connects it too, and `Afficher` and `Lire` reach it by the key
    // "Decalage".
    ChampReel* decalage = NouveauChamp("Decalage", presentation);
    grilleP->addWidget(
        Etiqueter(decalage, tr("Décalage en") + QLatin1Char('\n') + tr("abscisse"), "Decalage"), 0,
        0);
    grilleP->addWidget(decalage, 0, 1);
    planDePhase_ = new QCheckBox(tr(" Plan de phase"), presentation);
    planDePhase_->setObjectName(QStringLiteral("CasePlanDePhase"));
    echelles_ = new QCheckBox(tr(" Echelles automatiques"), presentation);
    echelles_->setObjectName(QStringLiteral("CaseEchelles"));
    utilisees_ = new QCheckBox(tr(" N'afficher que les fenêtres utilisées"), presentation);
    utilisees_->setObjectName(QStringLiteral("CaseFenetresUtilisees"));
    grilleP->addWidget(planDePhase_, 1, 0, 1, 2);
    grilleP->addWidget(echelles_, 2, 0, 1, 2);
    grilleP->addWidget(utilisees_, 3, 0, 1, 2);
    grilleP->setColumnStretch(2, 1);

    auto* apparence = new QGroupBox(tr("Apparence des courbes"), page);
    apparence->setObjectName(QStringLiteral("GroupeApparence"));
    auto* grilleA = new QGridLayout(apparence);
    const QString entetes[] = {tr("Nom"), tr("Fenêtre"), tr("Couleur")};
    for (int c = 0; c < 3; ++c)
        grilleA->addWidget(new QLabel(entetes[c], apparence), 0, c + 1);
    const char* const cles[] = {"Solution", "Derivee", "Excitation"};
    const QString courbes[] = {tr("Fonction"), tr("Dérivée"), tr("Excitation")};
    // One row per curve: label, name, window and colour, stored at the same index as the record's
    // curve.
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = Index(k);
        auto* nom = new ChampChaine(apparence);
        nom->setObjectName(Nom("EditNom", cles[k]));
        nom->FixerGenre(GenreChaine::geIdent);
        nom->setMaxLength(E::LongueurNom);
        auto* fenetre = new QSpinBox(apparence);
        fenetre->setObjectName(Nom("SpinFenetre", cles[k]));
        fenetre->setRange(1, kDerniereFenetre);
        fenetre->setAccessibleName(tr("Fenêtre de %1").arg(courbes[k]));
        // Created with an empty name, then named right after from the curve's key.
        auto* couleur = NouveauBouton("", QString(), apparence);
        couleur->setObjectName(Nom("BoutonCouleur", cles[k]));
        couleur->setAccessibleName(tr("Couleur de %1").arg(courbes[k]));
        couleur->setToolTip(couleur->accessibleName());
        // Twice as wide as high, a swatch for the colour set by `MontrerCouleur`.
        couleur->setFixedWidth(couleur->sizeHint().height() * 2);
        auto* etiquette = new QLabel(courbes[k], apparence);
        etiquette->setObjectName(Nom("Label", cles[k]));
        etiquette->setBuddy(nom);
        grilleA->addWidget(etiquette, k + 1, 0);
        grilleA->addWidget(nom, k + 1, 1);
        grilleA->addWidget(fenetre, k + 1, 2);
        grilleA->addWidget(couleur, k + 1, 3);
        noms_[i] = nom;
        fenetres_[i] = fenetre;
        couleurs_[i] = couleur;
    }
    grilleA->setColumnStretch(4, 1);

    auto* colonne = new QVBoxLayout(page);
    colonne->addWidget(presentation);
    colonne->addWidget(apparence);
    colonne->addStretch();
    return page;
}

// Returns null when no field has that name; `Afficher`, `AfficherChamps` and `Lire` use the result
// without a check, so every key they pass must have been created by the page builders.
ChampReel* TDialogueEquaDiff::Champ(const char* nom) const {
    return findChild<ChampReel*>(Nom("Edit", nom));
}

QLabel* TDialogueEquaDiff::Etiquette(const char* nom) const {
    return findChild<QLabel*>(Nom("Label", nom));
}

QPushButton* TDialogueEquaDiff::Bouton(const char* nom) const {
    return findChild<QPushButton*>(QLatin1String(nom));
}

// --- Showing the record ----------------------------------------------------------------------

bool TDialogueEquaDiff::Remplir() {
    // On failure nothing in the dialog changes and the caller learns it from the false result.
    if (!equation_->Ouvrir()) return false;
    // The integration names are refilled under the guard so clearing and filling the combo does
    // not trigger `Lire` on a half-filled list.
    affichage_ = true;
    nom_->clear();
    nom_->addItems(equation_->NomsIntegration());
    affichage_ = false;
    Afficher();
    pages_->setCurrentIndex(0);
    return true;
}

void TDialogueEquaDiff::Afficher() {
    // The previous guard value is restored at the end, so `Afficher` called from `Lire` or from
    // `Remplir` leaves the caller's state as it was.
    const bool avant = affichage_;
    affichage_ = true;
    const E& e = equation_->Enregistrement();
    forme_->setCurrentIndex(e.forme);
    excitation_->setCurrentIndex(e.excitation);
    const std::pair<const char*, double> valeurs[] = {
        {"A", e.a},         {"B", e.b},   {"C", e.c},     {"Mu", e.mu},
        {"Seuil", e.seuil}, {"K", e.K},   {"V", e.v},     {"Phi", e.Phi},
        {"U", e.u},         {"E", e.E},   {"F", e.F},     {"Min", e.min},
        {"Max", e.max},     {"Y0", e.y0}, {"Yp0", e.yp0}, {"Decalage", e.decalage},
    };
    // A field already holding the record's value keeps its text as typed; one in error gets the
    // record's value back.
    for (const auto& [cle, valeur] : valeurs)
        if (ChampReel* c = Champ(cle); c->Valeur() != valeur || c->EnErreur())
            c->FixerValeur(valeur);
    const QString integration = equation_->NomIntegration();
    // The combo is only touched when its trimmed text differs; a listed name is chosen by
    // case-insensitive match, any other is set as free text.
    if (nom_->currentText().trimmed() != integration) {
        const int k = nom_->findText(integration, Qt::MatchFixedString);
        if (k >= 0)
            nom_->setCurrentIndex(k);
        else
            nom_->setCurrentText(integration);
    }
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = Index(k);
        const CourbeEquation& c = e.courbes[i];
        montrees_[i]->setChecked(c.montree);
        if (noms_[i]->text() != c.nom) noms_[i]->setText(c.nom);
        fenetres_[i]->setValue(c.fenetre);
        // Also stores the colour in `teintes_`, which `Lire` writes back to the record.
        MontrerCouleur(k, c.couleur);
    }
    planDePhase_->setChecked(e.planDePhase);
    echelles_->setChecked(e.echellesAutomatiques);
    utilisees_->setChecked(e.fenetresUtilisees);
    setWindowTitle(equation_->Titre());
    AfficherChamps();
    affichage_ = avant;
}

// Shows only the fields the current form and excitation use; A, B, Min, Max, Y(0) and the offset
// are not in the list and stay shown.
void TDialogueEquaDiff::AfficherChamps() {
    const E& e = equation_->Enregistrement();
    const ChampsEquation v = EquationDifferentielle::ChampsVisibles(e.forme, e.excitation);
    const std::pair<const char*, bool> visibles[] = {
        {"C", v.c}, {"Yp0", v.yPrime0}, {"Mu", v.mu}, {"Seuil", v.seuil}, {"K", v.K},
        {"U", v.u}, {"V", v.v},         {"E", v.E},   {"F", v.F},         {"Phi", v.Phi},
    };
    for (const auto& [cle, visible] : visibles) {
        Champ(cle)->setVisible(visible);
        Etiquette(cle)->setVisible(visible);
    }
}

void TDialogueEquaDiff::MontrerCouleur(int courbe, std::int32_t couleur) {
    teintes_[Index(courbe)] = couleur;
    // A negative colour is shown as black; any other value is converted from the Windows colour
    // format.
    const QColor c = couleur < 0 ? QColor(Qt::black) : DepuisWindows(couleur);
    couleurs_[Index(courbe)]->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// --- The user's edits ------------------------------------------------------------------------

void TDialogueEquaDiff::Lire() {
    // Starting from the current record keeps any member the dialog does not show.
    if (affichage_) return;
    E e = equation_->Enregistrement();
    // `currentIndex` is -1 for an empty combo; clamping to 0 keeps the cast to a byte in range.
    e.forme = static_cast<std::uint8_t>(std::max(forme_->currentIndex(), 0));
    e.excitation = static_cast<std::uint8_t>(std::max(excitation_->currentIndex(), 0));
    const std::pair<const char*, double*> valeurs[] = {
        {"A", &e.a},         {"B", &e.b},   {"C", &e.c},     {"Mu", &e.mu},
        {"Seuil", &e.seuil}, {"K", &e.K},   {"V", &e.v},     {"Phi", &e.Phi},
        {"U", &e.u},         {"E", &e.E},   {"F", &e.F},     {"Min", &e.min},
        {"Max", &e.max},     {"Y0", &e.y0}, {"Yp0", &e.yp0}, {"Decalage", &e.decalage},
    };
    for (const auto& [cle, valeur] : valeurs)
        *valeur = Champ(cle)->Valeur();
    // The default name left chosen is no choice.
    const QString integration = nom_->currentText().trimmed();
    // With an empty stored name and the default name in the combo, the record stays empty; once a
    // name is stored, any text, the default included, replaces it.
    if (integration != equation_->NomParDefaut() || !e.variableIntegration.trimmed().isEmpty())
        e.variableIntegration = integration;
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = Index(k);
        CourbeEquation& c = e.courbes[i];
        c.montree = montrees_[i]->isChecked();
        // A name in error leaves the record's previous name.
        if (!noms_[i]->EnErreur()) c.nom = noms_[i]->text().trimmed();
        c.fenetre = fenetres_[i]->value();
        c.couleur = teintes_[i];
    }
    e.planDePhase = planDePhase_->isChecked();
    e.echellesAutomatiques = echelles_->isChecked();
    e.fenetresUtilisees = utilisees_->isChecked();
    // The record is handed over whole, then shown back as the equation kept it, which also updates
    // which fields are visible.
    equation_->Modifier(e);
    Afficher();
}

void TDialogueEquaDiff::FormeChoisie() {
    // Guarded here as well, since `Afficher` sets the form index and would otherwise re-enter.
    if (affichage_) return;
    Lire();
    // The threshold form starts on its threshold.
    if (equation_->Enregistrement().forme == E::Seuil) Champ("Seuil")->setFocus();
}

void TDialogueEquaDiff::PlanDePhase(bool oui) {
    if (affichage_) return;
    // Other pending edits are read before the equation applies the phase-plane setting, then
    // everything is shown again.
    Lire();
    equation_->FixerPlanDePhase(oui);
    Afficher();
}

void TDialogueEquaDiff::ChoisirCouleur(int courbe) {
    // A negative colour has no colour to start from, so the dialog opens on the colour of 0.
    const QColor avant = DepuisWindows(std::max(teintes_[Index(courbe)], 0));
    const QColor choisie =
        QColorDialog::getColor(avant, this, couleurs_[Index(courbe)]->accessibleName());
    // A cancelled colour dialog gives an invalid colour and leaves the curve as it was.
    if (!choisie.isValid()) return;
    MontrerCouleur(courbe, VersWindows(choisie));
    Lire();
}

// --- The commands ----------------------------------------------------------------------------

bool TDialogueEquaDiff::Calculer() {
    // Every field shown is read first; a refused text keeps its field in front.
    for (ChampReel* c : findChildren<ChampReel*>())
        if (c->isVisibleTo(this) && !c->Valider()) return false;
    // Curve names are checked whether visible or not, since all three rows are always on the
    // display page.
    for (ChampChaine* c : noms_)
        if (!c->Valider()) return false;
    // Only after every check has passed is the record read and the computation run.
    Lire();
    const IssueEquation issue = equation_->Calculer();
    if (!issue.Reussi()) return false;
    if (issue.mosaique) {
        // The windows the curves went to have their frames, then share the desk.
        bureau_.SynchroniserFenetres();
        bureau_.AppliquerMosaique(issue.fenetres, 1, false, false);
    }
    // `accept` goes through `done`, so the closing still depends on `PeutFermer`.
    accept();
    return true;
}

void TDialogueEquaDiff::Nouveau() {
    // The current edits reach the record before `Nouveau`; the dialog is refreshed only if it
    // reports success.
    Lire();
    if (equation_->Nouveau()) Afficher();
}

// --- Closing and keys ------------------------------------------------------------------------

void TDialogueEquaDiff::done(int resultat) {
    // The error of the last "Calculer" stands until a field is corrected.
    if (!equation_->PeutFermer()) {
        // The dialog stays open and only beeps; `Fermer` is not called.
        QApplication::beep();
        return;
    }
    // The equation is closed before the dialog's own closing runs.
    equation_->Fermer();
    QDialog::done(resultat);
}

bool TDialogueEquaDiff::event(QEvent* e) {
    // F1 anywhere in the dialog is its own help, not the desk's.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void TDialogueEquaDiff::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // Going through the button gives F1 the same help page as clicking it.
        aide_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace pelavorine
