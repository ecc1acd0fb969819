/*
 * Edits the work's pointer settings on two tabs and passes the chosen variables, window and point
 * properties to the core SaisiePointeur, which holds the rules. The constructor builds both pages,
 * then MontrerReglages copies travail_.pointeur into the widgets. The ordinate list depends on the
 * window combo, so it is refilled whenever another window is picked. The flag remplissage_ marks
 * filling done by code, so the ordinate handler does not react to it. Saisir and Quitter close the
 * dialog and record the issue that Executer returns; Nouveau and Trier act without closing it.
 */
#include "gui/windows/DialoguePointeur.h"

#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/NomsLibres.h"
#include "core/store/ReglesNoms.h"
#include "core/store/Unites.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/SaisiePointeur.h"
#include "core/windows/TableFenetres.h"
#include "gui/app/Aide.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/OutilPointeur.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace pelavorine {

namespace {

// One interception for the whole program, created on first use; while it is empty, Executer runs
// the dialog modally.
DialoguePointeur::Interception& InterceptionCourante() {
    static DialoguePointeur::Interception interception;
    return interception;
}

// Only the characters a variable name may hold; the first one must be able to start a name.
// The blank the lists put before each name is not part of it.
class ValidateurNom : public QValidator {
public:
    using QValidator::QValidator;
    // Leading blanks are skipped so that list entries, which begin with a space, still pass. In "
    // ab", 'a' is checked with PeutCommencer and 'b' with PeutContenir. An empty or all-blank text
    // is Acceptable, and any bad character rejects the edit outright, since Intermediate is never
    // returned.
    State validate(QString& texte, int&) const override {
        qsizetype debut = 0;
        while (debut < texte.size() && texte[debut] == QLatin1Char(' '))
            ++debut;
        for (qsizetype i = debut; i < texte.size(); ++i)
            if (i == debut ? !noms::PeutCommencer(texte[i]) : !noms::PeutContenir(texte[i]))
                return Invalid;
        return Acceptable;
    }
};

// The button joins the group under id, so checkedId and button(id) map straight to the stored
// setting values; a button with empty text takes its object name as its accessible name.
QRadioButton* Choix(QButtonGroup* groupe, const char* nom, const QString& texte, int id,
                    QWidget* parent) {
    auto* b = new QRadioButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAccessibleName(texte.isEmpty() ? QString::fromLatin1(nom) : texte);
    groupe->addButton(b, id);
    return b;
}

} // namespace

DialoguePointeur::DialoguePointeur(Travail& travail, SaisiePointeur& saisie, int courante,
                                   QWidget* parent)
    : QDialog(parent), travail_(travail), saisie_(saisie), courante_(courante) {
    setObjectName(QStringLiteral("TDialoguePointeur"));
    setWindowTitle(tr(" Pointeur"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->addTab(PageVariables(), tr("Variables"));
    pages->addTab(PageProprietes(), tr("Propriétés"));
    layout->addWidget(pages);

    auto* rangee = new QHBoxLayout;
    // Every button of the row is made non auto-default, so Enter goes only to Saisir, the one
    // default button.
    const auto bouton = [this, rangee](const char* nom, const QString& texte) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(QString::fromLatin1(nom));
        b->setAccessibleName(texte);
        b->setAutoDefault(false);
        rangee->addWidget(b);
        return b;
    };
    saisir_ = bouton("BoutonSaisir", tr("Saisir"));
    saisir_->setToolTip(tr("Saisie des points"));
    saisir_->setDefault(true);
    nouveau_ = bouton("BoutonNouveau", tr("Nouveau"));
    trier_ = bouton("BoutonTrier", tr("Trier"));
    quitter_ = bouton("BoutonQuitter", tr("Quitter"));
    QPushButton* aide = bouton("BoutonAide", tr("Aide"));
    layout->addLayout(rangee);
    connect(saisir_, &QPushButton::clicked, this, &DialoguePointeur::Saisir);
    connect(nouveau_, &QPushButton::clicked, this, &DialoguePointeur::Nouveau);
    connect(trier_, &QPushButton::clicked, this, &DialoguePointeur::Trier);
    connect(quitter_, &QPushButton::clicked, this, &DialoguePointeur::Quitter);
    const auto ouvrirAide = [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); };
    connect(aide, &QPushButton::clicked, this, ouvrirAide);
    // F1 opens the same help page as the Aide button.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, ouvrirAide);

    // The settings are shown only once both pages exist, because MontrerReglages fills widgets on
    // each of them.
    MontrerReglages();
}

QWidget* DialoguePointeur::PageVariables() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* variables = new QGroupBox(tr(" Variables"), page);
    auto* formulaire = new QFormLayout(variables);
    ordonnee_ = new QComboBox(variables);
    ordonnee_->setObjectName(QStringLiteral("ComboBoxOrdonnee"));
    // Editable without insertion: a typed name that is not in the list stays only as edit text,
    // limited by the name validator.
    ordonnee_->setEditable(true);
    ordonnee_->setInsertPolicy(QComboBox::NoInsert);
    ordonnee_->setValidator(new ValidateurNom(ordonnee_));
    ordonnee_->setAccessibleName(tr("Ordonnée"));
    formulaire->addRow(tr("Ordonnée"), ordonnee_);
    abscisse_ = new QLineEdit(variables);
    abscisse_->setObjectName(QStringLiteral("EditAbscisse"));
    abscisse_->setValidator(new ValidateurNom(abscisse_));
    abscisse_->setMaxLength(12);
    abscisse_->setAccessibleName(tr("Abscisse"));
    formulaire->addRow(tr("Abscisse"), abscisse_);
    tri_ = new QCheckBox(tr(" Tri par abscisse croissante"), variables);
    tri_->setObjectName(QStringLiteral("CaseTri"));
    formulaire->addRow(tri_);
    layout->addWidget(variables);

    auto* groupeFenetre = new QGroupBox(tr("Fenêtre de travail"), page);
    auto* lf = new QVBoxLayout(groupeFenetre);
    fenetres_ = new QComboBox(groupeFenetre);
    fenetres_->setObjectName(QStringLiteral("ComboBoxFenetres"));
    fenetres_->setAccessibleName(tr("Fenêtre de travail"));
    lf->addWidget(fenetres_);
    layout->addWidget(groupeFenetre);

    auto* groupeForme = new QGroupBox(tr("Forme du pointeur"), page);
    auto* lg = new QHBoxLayout(groupeForme);
    formes_ = new QButtonGroup(groupeForme);
    // The ids are the ReglagesPointeur shape constants, so formes_->checkedId() is the shape value
    // itself and formes_->button(r.forme) finds the stored one.
    const std::pair<const char*, int> formes[] = {{"BoutonCroix", ReglagesPointeur::FormeCroix},
                                                  {"BoutonPetitRond", ReglagesPointeur::PetitRond},
                                                  {"BoutonMoyenRond", ReglagesPointeur::MoyenRond},
                                                  {"BoutonGrandRond", ReglagesPointeur::GrandRond}};
    for (const auto& [nom, forme] : formes) {
        QRadioButton* b = Choix(formes_, nom, QString(), forme, groupeForme);
        const QCursor c = OutilPointeur::Curseur(forme);
        // A cursor with no pixmap gives a "+" text, so the radio button is not left blank.
        if (!c.pixmap().isNull())
            b->setIcon(QIcon(c.pixmap()));
        else
            b->setText(QStringLiteral("+"));
        lg->addWidget(b);
    }
    layout->addWidget(groupeForme);

    // OrdonneeChangee returns at once while remplissage_ is set, so filling the list does not
    // trigger it.
    connect(ordonnee_, &QComboBox::editTextChanged, this, &DialoguePointeur::OrdonneeChangee);
    connect(abscisse_, &QLineEdit::textChanged, this, &DialoguePointeur::ActualiserTri);
    connect(abscisse_, &QLineEdit::editingFinished, this, &DialoguePointeur::AbscisseQuittee);
    connect(fenetres_, &QComboBox::activated, this, [this] {
        // Another window: its ordinates, and the abscissa they bring.
        RemplirOrdonnees();
        OrdonneeChangee();
    });
    return page;
}

QWidget* DialoguePointeur::PageProprietes() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* points = new QGroupBox(tr("Propriétés des points"), page);
    auto* lp = new QFormLayout(points);
    boutonCouleur_ = new QPushButton(points);
    boutonCouleur_->setObjectName(QStringLiteral("BoutonCouleurPoint"));
    boutonCouleur_->setAccessibleName(tr("Couleur"));
    boutonCouleur_->setAutoDefault(false);
    connect(boutonCouleur_, &QPushButton::clicked, this, &DialoguePointeur::ChoisirCouleur);
    lp->addRow(tr("Couleur"), boutonCouleur_);
    auto* rangee = new QWidget(points);
    auto* ls = new QHBoxLayout(rangee);
    ls->setContentsMargins(0, 0, 0, 0);
    styles_ = new QButtonGroup(rangee);
    // The ids are the stored style values 1, 3, 4, 5, 6 and 7; no button has id 2, and
    // MontrerReglages checks a button only when it finds one for the stored style.
    const std::tuple<const char*, QString, int> styles[] = {
        {"BoutonStylePoint", tr("Point"), 1},
        {"BoutonStyleCroix", tr("Croix"), 3},
        {"BoutonStyleRond", tr("Rond"), 4},
        {"BoutonStyleCarre", tr("Carré"), 5},
        {"BoutonStyleContinuCroix", tr("Continu croix"), 6},
        {"BoutonStyleContinuRond", tr("Continu rond"), 7}};
    for (const auto& [nom, texte, style] : styles)
        ls->addWidget(Choix(styles_, nom, texte, style, rangee));
    lp->addRow(tr("Style"), rangee);
    layout->addWidget(points);

    auto* valeurs = new QGroupBox(tr(" Affichage des valeurs numériques  "), page);
    auto* lv = new QFormLayout(valeurs);
    chiffres_ = new QSpinBox(valeurs);
    chiffres_->setObjectName(QStringLiteral("EditChiffres"));
    // The range here is 1..12; MontrerReglages clamps the stored signed count into it.
    chiffres_->setRange(1, 12);
    chiffres_->setAccessibleName(tr("Nb de chiffres à afficher"));
    lv->addRow(tr("Nb de chiffres à afficher"), chiffres_);
    unites_ = new QComboBox(valeurs);
    unites_->setObjectName(QStringLiteral("ListeUnites"));
    unites_->setEditable(true);
    unites_->setInsertPolicy(QComboBox::NoInsert);
    unites_->addItems(SymbolesUnites());
    unites_->lineEdit()->setMaxLength(10);
    unites_->setAccessibleName(tr("Unité"));
    lv->addRow(tr("Unité"), unites_);
    layout->addWidget(valeurs);
    layout->addStretch();
    return page;
}

// --- Showing the settings -----------------------------------------------------------------------

void DialoguePointeur::MontrerReglages() {
    const ReglagesPointeur& r = travail_.pointeur;
    const TableFenetres& table = travail_.TableDesFenetres();
    // Set while the window combo and abscissa are filled, then cleared before RemplirOrdonnees,
    // which sets and clears it itself.
    remplissage_ = true;
    fenetres_->clear();
    // The stored window if it is still in the table, else the current one; for example, stored
    // window 5 closed and courante_ 2 selects window 2.
    const int voulue = table.Existe(r.fenetre) ? r.fenetre : courante_;
    // Only windows with data get an entry, each carrying its number as item data, which
    // FenetreChoisie reads back.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        const DonneesFenetre* d = table.Donnees(n);
        if (!d) continue;
        fenetres_->addItem(SaisiePointeur::EntreeFenetre(d->Legende()), n);
        if (n == voulue) fenetres_->setCurrentIndex(fenetres_->count() - 1);
    }
    abscisse_->setText(r.nomAbscisse);
    remplissage_ = false;
    RemplirOrdonnees();
    if (QAbstractButton* b = styles_->button(r.style)) b->setChecked(true);
    if (QAbstractButton* b = formes_->button(r.forme)) b->setChecked(true);
    couleur_ = r.couleur;
    MontrerCouleur();
    // The sign is dropped and the value kept in range: -8 and 8 both show as 8, 0 shows as 1, 20
    // shows as 12.
    chiffres_->setValue(std::clamp(std::abs(r.chiffres), 1, 12));
    const DonneesFenetre* d = table.Donnees(FenetreChoisie());
    // Sorting never shows as checked for an image window, whatever the setting holds.
    tri_->setChecked(r.trie && !(d && d->FenetreImage()));
    // Done last, once both the ordinate and the abscissa hold their final text.
    ActualiserTri();
}

void DialoguePointeur::RemplirOrdonnees() {
    const ReglagesPointeur& r = travail_.pointeur;
    const TableVariables& table = travail_.Variables();
    remplissage_ = true;
    ordonnee_->clear();
    // Stays -1 when the stored name is not among this window's ordinates; no item is then selected
    // and the name goes in as free text.
    int choisie = -1;
    for (int slot : saisie_.Ordonnees(FenetreChoisie())) {
        const QString nom = table.Variable(slot)->Nom;
        // The item text carries a leading blank, which the validator and Trier both skip; the name
        // is compared without it and the slot rides along as data.
        ordonnee_->addItem(QStringLiteral(" ") + nom, slot);
        if (nom == r.nomOrdonnee) choisie = ordonnee_->count() - 1;
    }
    ordonnee_->setCurrentIndex(choisie);
    if (choisie < 0) ordonnee_->setEditText(r.nomOrdonnee);
    // The unit follows the ordinate's text as shown, leading blank included.
    unites_->setEditText(saisie_.UniteDe(ordonnee_->currentText()));
    remplissage_ = false;
}

int DialoguePointeur::FenetreChoisie() const {
    // An empty combo or an item without data gives 0, which falls back to courante_.
    const int n = fenetres_->currentData().toInt();
    return n > 0 ? n : courante_;
}

void DialoguePointeur::ActualiserTri() {
    trier_->setEnabled(saisie_.TriPossible(ordonnee_->currentText(), abscisse_->text()));
}

void DialoguePointeur::OrdonneeChangee() {
    // Ignored while the widgets are filled from the settings, so the core is not asked about
    // passing texts.
    if (remplissage_) return;
    const EtatAbscisse e = saisie_.ChangementOrdonnee(ordonnee_->currentText(), abscisse_->text());
    abscisse_->setEnabled(e.active);
    // The core decides whether the abscissa field is usable and whether its text is replaced.
    if (e.changer) abscisse_->setText(e.texte);
    unites_->setEditText(saisie_.UniteDe(ordonnee_->currentText()));
    ActualiserTri();
}

void DialoguePointeur::AbscisseQuittee() {
    QString message;
    // Checked only when editing ends; on failure the host shows the message and the stored
    // abscissa name comes back.
    if (!VerifierGenreNom(travail_.Variables(), abscisse_->text().trimmed(), origine::Pointeur, 0,
                          message)) {
        travail_.hote().Erreur(message);
        abscisse_->setText(travail_.pointeur.nomAbscisse);
    }
}

void DialoguePointeur::ChoisirCouleur() {
    const QColor c = QColorDialog::getColor(DepuisWindows(couleur_), this);
    // A cancelled colour dialog gives an invalid colour, and the old one is kept.
    if (!c.isValid()) return;
    // couleur_ is held in the Windows colour form of the settings and converted at each display.
    couleur_ = VersWindows(c);
    MontrerCouleur();
}

void DialoguePointeur::MontrerCouleur() {
    QPixmap carre(24, 14);
    carre.fill(DepuisWindows(couleur_));
    boutonCouleur_->setIcon(QIcon(carre));
}

// --- The buttons --------------------------------------------------------------------------------

void DialoguePointeur::Saisir() {
    ChoixPointeur c;
    c.ordonnee = ordonnee_->currentText();
    // A disabled abscissa sends an empty name.
    c.abscisse = abscisse_->isEnabled() ? abscisse_->text() : QString();
    c.fenetre = FenetreChoisie();
    // With no style checked the style is 0; with no shape checked the shape is the cross.
    c.style = std::max(styles_->checkedId(), 0);
    c.couleur = couleur_;
    c.forme = formes_->checkedId() == -1 ? ReglagesPointeur::FormeCroix : formes_->checkedId();
    const DonneesFenetre* d = travail_.TableDesFenetres().Donnees(c.fenetre);
    c.trie = tri_->isChecked() && !(d && d->FenetreImage());
    c.unite = unites_->currentText().trimmed();
    c.abscisseFenetre = d ? d->abscisse.nom : QString();
    // Written before the core is asked and kept even when it refuses; the spin box is 1..12, so
    // the stored count is always positive afterwards.
    travail_.pointeur.chiffres = chiffres_->value();
    // A refusal leaves the dialog open and issue_ unchanged.
    if (!saisie_.Saisir(c)) return;
    issue_ = IssueSaisie;
    accept();
}

void DialoguePointeur::Nouveau() {
    // When the core refuses, nothing in the dialog changes.
    if (!saisie_.Nouveau()) return;
    const ReglagesPointeur& r = travail_.pointeur;
    // Guarded so that setting the edit text does not run OrdonneeChangee; the abscissa is enabled
    // here directly instead.
    remplissage_ = true;
    ordonnee_->setCurrentIndex(-1);
    ordonnee_->setEditText(r.nomOrdonnee);
    abscisse_->setText(r.nomAbscisse);
    abscisse_->setEnabled(true);
    remplissage_ = false;
    couleur_ = r.couleur;
    MontrerCouleur();
    ActualiserTri();
}

void DialoguePointeur::Trier() {
    ReglagesPointeur& r = travail_.pointeur;
    const TableVariables& table = travail_.Variables();
    // Names are looked up by trimmed text, and each stored name is replaced only when its lookup
    // finds a variable.
    r.caseOrdonnee = table.IndexVariable(ordonnee_->currentText().trimmed());
    r.caseAbscisse = table.IndexVariable(abscisse_->text().trimmed());
    if (const TypeId* y = table.Variable(r.caseOrdonnee)) r.nomOrdonnee = y->Nom;
    if (const TypeId* x = table.Variable(r.caseAbscisse)) r.nomAbscisse = x->Nom;
    saisie_.Trier();
}

void DialoguePointeur::Quitter() {
    // The chosen window is stored even on quitting, so the next opening starts on it.
    travail_.pointeur.fenetre = FenetreChoisie();
    issue_ = IssueQuitter;
    reject();
}

// issue_ is set only by Saisir and Quitter; closing any other way, or an interception pressing
// neither, returns the issue held before, IssueAucune for a fresh dialog.
DialoguePointeur::Issue DialoguePointeur::Executer() {
    if (InterceptionCourante())
        InterceptionCourante()(*this);
    else
        exec();
    return issue_;
}

void DialoguePointeur::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

} // namespace pelavorine
