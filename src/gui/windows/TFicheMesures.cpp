/*
 * Measures a chosen curve and shows six results in read-only panels. In the DefinitionPeriode
 * mode, it edits only the reference level and the period count. The settings live in
 * travail_.mesures, which Reglages creates on first use, so they outlive the form. Remplir fills
 * the curve list and loads the settings into the controls. Mesurer writes the controls back
 * through LireControles, delegates the computation to MesuresAutomatiques and keeps the results,
 * so that Afficher can reformat them when the digit count changes. Disposer places every child by
 * hand from the font height, in one of three layouts.
 */
#include "gui/windows/TFicheMesures.h"

#include "core/store/Demandes.h"
#include "core/store/FenetresVariables.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/ui/ChampReel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

namespace pelavorine {

namespace {

using M = MesuresAutomatiques;

// The client width and the margins of the form.
constexpr int kLargeurMin = 300;
// Used as the left and top margin of the groups and on both sides of the inner width.
constexpr int kMarge = 6;

// A result panel is a sunken, right-aligned label: the user cannot edit it, but can select its
// text with the mouse.
QLabel* PanneauResultat(const char* nom, QWidget* parent) {
    auto* p = new QLabel(parent);
    p->setObjectName(QLatin1String(nom));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return p;
}

QPushButton* Bouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    // Keeps the button from becoming the dialog's default one, which Enter in any field would
    // otherwise press.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// A tool window kept above the others. Its size is fixed each time Disposer runs.
TFicheMesures::TFicheMesures(Travail& travail, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      travail_(travail) {
    setWindowTitle(tr(" Mesures sur signal"));

    groupeMesures_ = new QGroupBox(tr("Mesures"), this);
    groupeMesures_->setObjectName(QStringLiteral("GroupeMesures"));
    max_ = PanneauResultat("MaxPanel", groupeMesures_);
    moy_ = PanneauResultat("MoyPanel", groupeMesures_);
    min_ = PanneauResultat("MinPanel", groupeMesures_);
    eff_ = PanneauResultat("EffPanel", groupeMesures_);
    periode_ = PanneauResultat("PeriodePanel", groupeMesures_);
    frequence_ = PanneauResultat("FrequencePanel", groupeMesures_);
    const std::pair<QString, QLabel*> panneaux[] = {
        {tr("Max"), max_}, {tr("Moy"), moy_},      {tr("Min"), min_},
        {tr("Eff"), eff_}, {tr("T(s)"), periode_}, {tr("F(Hz)"), frequence_},
    };
    for (const auto& [texte, panneau] : panneaux)
        Etiqueter(panneau, texte);
    agrandir_ = new QToolButton(groupeMesures_);
    agrandir_->setObjectName(QStringLiteral("BoutonAgrandir"));
    agrandir_->setText(QStringLiteral("+"));
    agrandir_->setToolTip(tr("Agrandir"));
    agrandir_->setAccessibleName(tr("Agrandir"));

    groupeReference_ = new QGroupBox(tr("Références"), this);
    groupeReference_->setObjectName(QStringLiteral("GroupeReference"));
    courbe_ = new QComboBox(groupeReference_);
    courbe_->setObjectName(QStringLiteral("ComboBoxCourbe"));
    Etiqueter(courbe_, tr("Courbe de référence"));
    caseAuto_ = new QCheckBox(tr(" Mode automatique"), groupeReference_);
    caseAuto_->setObjectName(QStringLiteral("CaseModeAuto"));
    caseAuto_->setChecked(true);
    chiffres_ = new QSpinBox(groupeReference_);
    chiffres_->setObjectName(QStringLiteral("SpinEditNChiffres"));
    chiffres_->setRange(ReglagesMesures::MinChiffres, ReglagesMesures::MaxChiffres);
    etiquetteChiffres_ = Etiqueter(chiffres_, tr("Nb de chiffres"));
    panelReglages_ = new QWidget(groupeReference_);
    panelReglages_->setObjectName(QStringLiteral("PanelReglages"));
    niveau_ = new ChampReel(panelReglages_);
    niveau_->setObjectName(QStringLiteral("EditNiveau"));
    niveau_->setText(QStringLiteral("0"));
    Etiqueter(niveau_, tr("Niveau de référence"));
    periodes_ = new QSpinBox(panelReglages_);
    periodes_->setObjectName(QStringLiteral("SpinEditPeriode"));
    periodes_->setRange(ReglagesMesures::MinPeriodes, ReglagesMesures::MaxPeriodes);
    periodes_->setValue(1);
    // The key presses reach the spin box's inner line edit, so the filter goes there; eventFilter
    // decides which keys pass.
    periodes_->findChild<QLineEdit*>()->installEventFilter(this);
    Etiqueter(periodes_, tr("Nombre de périodes"));

    panelBoutons_ = new QWidget(this);
    panelBoutons_->setObjectName(QStringLiteral("PanelBoutons"));
    mesurer_ = Bouton("BoutonMesurer", tr("Mesurer"), panelBoutons_);
    reduire_ = Bouton("BoutonReduire", tr("Réduire"), panelBoutons_);
    aide_ = Bouton("BoutonAide", tr("Aide"), panelBoutons_);
    fermer_ = Bouton("BoutonFermer", tr("&Fermer"), panelBoutons_);
    ok_ = Bouton("BoutonOk", tr("OK"), this);
    annuler_ = Bouton("BoutonAnnuler", tr("Annuler"), this);

    connect(mesurer_, &QPushButton::clicked, this, [this] { Mesurer(); });
    // activated fires only when the user picks an item, not on setCurrentIndex, so filling the
    // list in Remplir or ChoisirCourbe does not measure by itself.
    connect(courbe_, &QComboBox::activated, this, [this] { Mesurer(); });
    // Both the "Réduire" button and the small "+" button toggle the compact layout.
    connect(reduire_, &QPushButton::clicked, this, [this] { FixerCompact(!compact_); });
    connect(agrandir_, &QToolButton::clicked, this, [this] { FixerCompact(!compact_); });
    connect(aide_, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    connect(fermer_, &QPushButton::clicked, this, &TFicheMesures::Fermer);
    // Toggling automatic mode shows or hides the manual settings, which changes the height of the
    // form.
    connect(caseAuto_, &QCheckBox::toggled, this, &TFicheMesures::Disposer);
    connect(chiffres_, &QSpinBox::valueChanged, this, &TFicheMesures::ChiffresChanges);
    connect(ok_, &QPushButton::clicked, this, [this] {
        // OK closes the form only when the level field accepts its text.
        if (niveau_->Valider()) accept();
    });
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
    Disposer();
}

// The label is created in the field's parent, so the coordinates Disposer gives to both are in the
// same widget. The map lets placer move the label together with its field.
QLabel* TFicheMesures::Etiqueter(QWidget* champ, const QString& texte) {
    auto* e = new QLabel(texte, champ->parentWidget());
    e->setBuddy(champ);
    etiquettes_.insert(champ, e);
    return e;
}

ReglagesMesures& TFicheMesures::Reglages() {
    // Created lazily, using the digit count in travail_.nombres, the first time any method needs
    // the settings.
    if (!travail_.mesures) travail_.mesures = ReglagesMesures::Initiaux(travail_.nombres.chiffres);
    return *travail_.mesures;
}

QLabel* TFicheMesures::Panneau(const char* nom) const {
    return findChild<QLabel*>(QLatin1String(nom));
}

void TFicheMesures::FixerMode(Mode mode) {
    mode_ = mode;
    Disposer();
}

void TFicheMesures::FixerCompact(bool compact) {
    compact_ = compact;
    reduire_->setText(compact ? tr("Agrandir") : tr("Réduire"));
    Disposer();
}

// Returns false after reporting through the host when no curve can be listed; the combo is then
// left untouched.
bool TFicheMesures::Remplir() {
    const TableVariables& table = travail_.Variables();
    const std::vector<EntreeListe> entrees = M::Courbes(table);
    if (entrees.empty()) {
        travail_.hote().Erreur(M::MessageSansCourbe());
        return false;
    }
    const QStringList textes = TextesListe(entrees);
    courbe_->clear();
    courbe_->addItems(textes);
    ReglagesMesures& r = Reglages();
    // MesuresAutomatiques chooses the curve to preselect from the variables, the windows and the
    // current settings, and the choice is written back into the settings.
    r.caseCourbe = M::CourbeAuRemplissage(table, travail_.TableDesFenetres(), r);
    const TypeId* v = table.Variable(r.caseCourbe);
    const int index = v ? SelectionnerNom(textes, v->Nom) : -1;
    courbe_->setCurrentIndex(index);
    // A curve the list does not offer (a channel without points yet…) is no curve: the form
    // opens without measuring rather than with an error box.
    if (index < 0) r.caseCourbe = 0;
    {
        // Blocked so that loading the value skips ChiffresChanges. r.chiffres stays exactly as
        // saved, even when its magnitude is clamped for display.
        const QSignalBlocker bloque(chiffres_);
        chiffres_->setValue(std::clamp(std::abs(r.chiffres), ReglagesMesures::MinChiffres,
                                       ReglagesMesures::MaxChiffres));
    }
    periodes_->setValue(r.nbPeriodes);
    niveau_->FixerValeur(r.niveau);
    caseAuto_->setChecked(r.automatique);
    // Results from an earlier curve are cleared, so the form opens with blank panels until
    // something is measured.
    Effacer();
    Disposer();
    return true;
}

void TFicheMesures::LireControles() {
    ReglagesMesures& r = Reglages();
    // The curve is looked up by the name shown in the combo; the settings receive the result.
    M::ChoisirCourbe(travail_.Variables(), r, courbe_->currentText(), usage_);
    r.automatique = caseAuto_->isChecked();
    r.nbPeriodes = periodes_->value();
    niveau_->Valider();
    r.niveau = niveau_->Valeur();
}

void TFicheMesures::Mesurer(bool auPremierPlan) {
    // The request this measurement answers is withdrawn before anything else.
    travail_.EffacerDemandes(demande::Mesures);
    LireControles();
    ReglagesMesures& r = Reglages();
    // The window holding the curve is asked for only when a curve is set and that window still
    // exists. The form only emits a signal; whoever listens brings the window forward.
    if (auPremierPlan && r.caseCourbe && travail_.TableDesFenetres().Existe(r.fenetre))
        emit fenetreDemandee(r.fenetre);
    Effacer();
    resultats_ =
        M::Mesurer(travail_.Variables(), travail_.hote(), travail_.MotDesDemandes(), r, usage_);
    // A failed measurement leaves no item selected in the list, and Afficher then shows blank
    // panels.
    if (!resultats_) courbe_->setCurrentIndex(-1);
    Afficher();
    update();
}

// Selects a variable by its name among the texts already listed, then measures it. An unknown
// variable, or one the list does not hold, leaves the form unchanged.
void TFicheMesures::ChoisirCourbe(int variable) {
    const TypeId* v = travail_.Variables().Variable(variable);
    if (!v) return;
    QStringList textes;
    for (int k = 0; k < courbe_->count(); ++k)
        textes << courbe_->itemText(k);
    const int index = SelectionnerNom(textes, v->Nom);
    if (index < 0) return;
    courbe_->setCurrentIndex(index);
    Mesurer();
}

void TFicheMesures::Effacer() {
    resultats_.reset();
    for (QLabel* p : {max_, moy_, min_, eff_, periode_, frequence_})
        p->clear();
}

// Nothing is shown before a successful measurement. The unit is empty when the settings' curve no
// longer exists.
void TFicheMesures::Afficher() {
    if (!resultats_) return;
    const ReglagesMesures& r = Reglages();
    const TypeId* v = travail_.Variables().Variable(r.caseCourbe);
    const TextesMesures t =
        M::Textes(travail_.nombres, r.chiffres, v ? v->Unite : QString(), *resultats_);
    periode_->setText(t.periode);
    frequence_->setText(t.frequence);
    min_->setText(t.minimum);
    max_->setText(t.maximum);
    moy_->setText(t.moyenne);
    eff_->setText(t.efficace);
}

void TFicheMesures::ChiffresChanges(int n) {
    // The sign of the count (trailing zeros forced) stays as the settings had it.
    ReglagesMesures& r = Reglages();
    // For example, with r.chiffres at -3 and the spin box moved to 4, the setting becomes -4;
    // starting from 3, it becomes 4.
    r.chiffres = r.chiffres < 0 ? -n : n;
    Afficher();
}

void TFicheMesures::Disposer() {
    // All geometry comes from the font height ch. The value a is an extra gap of half a line below
    // the groups, and it is dropped in compact mode.
    const int ch = fontMetrics().height();
    const int a = compact_ ? 0 : ch / 2;
    const int ligne = std::max({ch + 8, courbe_->sizeHint().height(),
                                chiffres_->sizeHint().height(), mesurer_->sizeHint().height()});
    // Row step: one control height plus 4 pixels between rows.
    const int pas = ligne + 4;
    // Each half of the form holds a label and its control: wide enough for the longest pair.
    const QFontMetrics fm = fontMetrics();
    // 56 is the width of the digit spin box placed below, and 52 is the space left beside each
    // result panel for its label.
    const int demiLargeur = std::max({fm.horizontalAdvance(etiquetteChiffres_->text()) + 56 + 22,
                                      caseAuto_->sizeHint().width() + 8,
                                      fm.horizontalAdvance(QStringLiteral("F(Hz)")) + 52 + 22 +
                                          fm.horizontalAdvance(QStringLiteral("-0.000 mV"))});
    // For example, a demiLargeur of 200 gives a form 412 wide, an interieur of 400 and columns of
    // 200. However small the font, the form is at least 300 wide.
    const int largeurForme = std::max(kLargeurMin, 2 * demiLargeur + 2 * kMarge);
    const int interieur = largeurForme - 2 * kMarge;
    const bool definition = mode_ == Mode::DefinitionPeriode;
    const bool automatique = caseAuto_->isChecked();

    // "Références": the curve, the mode and the digits in its upper half, the manual
    // settings in the lower one.
    const int demi = ch + 2 * pas + 4;
    const int g = 2 * demi;
    const int colonne = interieur / 2;
    // A label on the left of its control, the control against the right of the column.
    const auto placer = [&](QWidget* champ, int y, int x, int largeur, int largeurChamp) {
        // The field is right-aligned 4 pixels from the column's edge, and its label runs from 8
        // pixels in to 2 pixels before the field. For example, with x at 0, a width of 400 and a
        // field of 264, the field spans 132 to 396 and the label 8 to 126.
        champ->setGeometry(x + largeur - largeurChamp - 4, y, largeurChamp, ligne);
        if (QLabel* e = etiquettes_.value(champ))
            e->setGeometry(x + 8, y, largeur - largeurChamp - 14, ligne);
    };
    placer(courbe_, ch, 0, interieur, interieur - 136);
    caseAuto_->setGeometry(8, ch + pas, colonne, ligne);
    etiquetteChiffres_->setVisible(!definition);
    chiffres_->setVisible(!definition);
    placer(chiffres_, ch + pas, colonne, interieur - colonne, 56);
    // The manual settings use the lower half, and their coordinates start again at 0 inside
    // panelReglages_, so the level sits on row 0 and the period count on row pas.
    panelReglages_->setGeometry(0, demi, interieur, demi - 4);
    placer(niveau_, 0, 0, interieur, 100);
    placer(periodes_, pas, 0, interieur, 64);
    panelReglages_->setVisible(!automatique);
    // In automatic mode the lower half is hidden, so the group shrinks to its upper half, demi.
    const int hauteurReference = automatique ? g / 2 : g;

    // "Mesures": three rows of two results.
    const int hauteurMesures = ch + 3 * pas + 4;
    QLabel* const colonnes[3][2] = {{max_, moy_}, {min_, eff_}, {periode_, frequence_}};
    for (int rang = 0; rang < 3; ++rang)
        for (int c = 0; c < 2; ++c)
            placer(colonnes[rang][c], ch + rang * pas, c * colonne, colonne, colonne - 52);
    // The "+" button sits at the top right of "Mesures". It is shown only in compact mode, where
    // the "Réduire" button is hidden with its panel.
    agrandir_->setGeometry(interieur - 22, 0, 20, ch);
    agrandir_->setVisible(compact_);

    const int hauteurBoutons = ligne + 8;
    // The four buttons share the inner width with 4-pixel gaps: an interieur of 400 gives buttons
    // 97 wide.
    const int largeurBouton = (interieur - 3 * 4) / 4;
    QPushButton* const boutons[] = {mesurer_, reduire_, aide_, fermer_};
    for (int k = 0; k < 4; ++k)
        boutons[k]->setGeometry(k * (largeurBouton + 4), 4, largeurBouton, ligne);
    ok_->setVisible(definition);
    annuler_->setVisible(definition);

    // Three layouts: period definition (references with OK and Annuler), compact (results only,
    // without margins) and full (references, results and buttons).
    int hauteur = 0;
    if (definition) {
        groupeMesures_->hide();
        panelBoutons_->hide();
        groupeReference_->show();
        groupeReference_->setGeometry(kMarge, kMarge, interieur, hauteurReference);
        hauteur = kMarge + hauteurReference + hauteurBoutons + a;
        // OK and Annuler sit at the bottom right, 5 pixels above the bottom edge of the form.
        const int y = hauteur - 5 - ligne;
        ok_->setGeometry(kMarge + interieur - 2 * largeurBouton - 4, y, largeurBouton, ligne);
        annuler_->setGeometry(kMarge + interieur - largeurBouton, y, largeurBouton, ligne);
    } else if (compact_) {
        groupeReference_->hide();
        panelBoutons_->hide();
        groupeMesures_->show();
        groupeMesures_->setGeometry(kMarge, 0, interieur, hauteurMesures);
        hauteur = hauteurMesures;
    } else {
        groupeReference_->show();
        groupeMesures_->show();
        panelBoutons_->show();
        groupeReference_->setGeometry(kMarge, kMarge, interieur, hauteurReference);
        const int yMesures = kMarge + hauteurReference + a;
        groupeMesures_->setGeometry(kMarge, yMesures, interieur, hauteurMesures);
        panelBoutons_->setGeometry(kMarge, yMesures + hauteurMesures, interieur, hauteurBoutons);
        hauteur = yMesures + hauteurMesures + hauteurBoutons + a;
    }
    setFixedSize(largeurForme, hauteur);
}

void TFicheMesures::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each time the form is shown, it applies SelectionTotale to the current window unless usage_
    // keeps the selection. In measuring mode, it then measures the saved curve if that curve still
    // exists.
    Montrer();
}

void TFicheMesures::Montrer() {
    if (!usage_.garderSelection) {
        TableFenetres& fenetres = travail_.TableDesFenetres();
        M::SelectionTotale(fenetres, fenetres.FenetreCourante());
    }
    if (mode_ == Mode::Mesure && travail_.Variables().Variable(Reglages().caseCourbe)) Mesurer();
}

void TFicheMesures::closeEvent(QCloseEvent* e) {
    // In measuring mode, the controls are read back so the settings persist. When the measured
    // window exists and its selection has a positive last index not before its first,
    // SelectionTotale is applied unless usage_ keeps the selection, and a redraw is requested.
    if (mode_ == Mode::Mesure) {
        LireControles();
        FenetresVariables& fenetres = travail_.TableDesFenetres();
        const int w = Reglages().fenetre;
        const SelectionFenetre s = fenetres.Selection(w);
        if (fenetres.Existe(w) && s.dernier > 0 && s.dernier >= s.premier) {
            if (!usage_.garderSelection) M::SelectionTotale(fenetres, w);
            travail_.DemanderMiseAJour(demande::Redessiner);
        }
    }
    QDialog::closeEvent(e);
}

void TFicheMesures::Fermer() {
    close();
    // A redraw is requested whatever closeEvent decided, including when the selection was empty.
    travail_.DemanderMiseAJour(demande::Redessiner);
}

bool TFicheMesures::event(QEvent* e) {
    // F1 anywhere in the form is its own help, not the desk's.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // Accepting the override delivers F1 to the form as a key press, which keyPressEvent
        // passes to the help button.
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void TFicheMesures::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        aide_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFicheMesures::eventFilter(QObject* objet, QEvent* e) {
    // The period count takes only digits, Backspace and Enter.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool chiffre = k->text().size() == 1 && k->text()[0].isDigit();
        const bool permise = chiffre || k->key() == Qt::Key_Backspace ||
                             k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                             k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        // Keys that produce no text, such as the arrow keys, still pass; a letter or a "-" is
        // swallowed.
        if (!permise && !k->text().isEmpty()) return true;
    }
    return QDialog::eventFilter(objet, e);
}

void TFicheMesures::PreparerDefinition(const QString& signal, int periodes, double niveau) {
    FixerMode(Mode::DefinitionPeriode);
    // A period count of 0 means automatic mode. The spin box then shows 1: a count of 3 gives
    // manual mode with 3, and 0 gives automatic mode with 1.
    caseAuto_->setChecked(periodes == 0);
    periodes_->setValue(std::max(periodes, 1));
    niveau_->FixerValeur(niveau);
    setWindowTitle(tr("Définition de la période"));
    courbe_->clear();
    // The only item is the signal's name with a leading space. It is disabled and painted white on
    // blue in every palette group, so it keeps these colours although disabled.
    courbe_->addItem(QStringLiteral(" ") + signal);
    courbe_->setEnabled(false);
    QPalette p = courbe_->palette();
    for (const auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(groupe, QPalette::Base, Qt::blue);
        p.setColor(groupe, QPalette::Button, Qt::blue);
        p.setColor(groupe, QPalette::Text, Qt::white);
        p.setColor(groupe, QPalette::ButtonText, Qt::white);
    }
    courbe_->setPalette(p);
    Disposer();
}

int TFicheMesures::PeriodesDefinies() const {
    // Returns 0 for automatic mode, matching the convention PreparerDefinition accepts.
    return caseAuto_->isChecked() ? 0 : periodes_->value();
}

double TFicheMesures::NiveauDefini() const {
    return niveau_->Valeur();
}

} // namespace pelavorine
