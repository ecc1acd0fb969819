/*
 * Runs the modelling dialog: the user picks a variable, a catalogue model or a typed formula, its
 * degree or harmonics, the uncertainties and the starting values, then runs the fit and reads the
 * results. Each edit goes to the owned Modelisation, clears echec_ and redraws through Afficher,
 * which runs AfficherChoix, AfficherParametres and AfficherResultats in that order. Remplir has to
 * run before the dialog is shown, and it returns false when no variable is offered. Calculer runs
 * the fit inside the click handler with a SuiviBureau; the desk's input filter is widened to let
 * "Stop" through, and closing is refused until the fit ends. Progression draws the model curve at
 * each step.
 */
#include "gui/modelling/TFicheModele.h"

#include "core/modelling/CatalogueModeles.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/ListeVariables.h"
#include "core/store/Nombres.h"
#include "core/store/ReglagesNombres.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/MesuresAutomatiques.h"
#include "gui/app/Aide.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/LigneEtat.h"
#include "gui/modelling/SuiviBureau.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/ui/FiltreEntrees.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheMesures.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace pelavorine {

namespace {

// The digits setting runs from 1 to 12; the workspace's digit count is taken as an absolute value
// and clamped into this range.
constexpr int kMinChiffres = 1;
constexpr int kMaxChiffres = 12;
// A polynomial of degree n uses n + 1 coefficients, so the degree is at most one less than the
// coefficient count.
constexpr int kMaxDegre = CatalogueModeles::MaxCoefficients - 1;
constexpr int kMaxHarmonique = (CatalogueModeles::MaxCoefficients - 1) / 2;
// How long the copy message stays on the info line before its earlier text returns.
constexpr int kDureeCopieMs = 1000;

// autoDefault is off so that only calculer_, made the default below, answers Enter.
QPushButton* NouveauBouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

// While the optimiser runs, the desk's input filter also lets the clicks on "Stop" through.
class FiltreCalcul {
public:
    // The filter's current predicate is wrapped: "Stop" and every widget inside it pass, and
    // everything else goes to the earlier predicate, or is refused when there is none. A null
    // filter makes both constructor and destructor do nothing.
    FiltreCalcul(FiltreEntrees* filtre, QWidget* stop) : filtre_(filtre) {
        if (!filtre_) return;
        ancien_ = filtre_->autorise;
        filtre_->autorise = [ancien = ancien_, stop](QObject* objet) {
            auto* w = qobject_cast<QWidget*>(objet);
            if (w && (w == stop || stop->isAncestorOf(w))) return true;
            return ancien && ancien(objet);
        };
        filtre_->Activer(true);
    }
    // The destructor turns the filter off and puts the earlier predicate back, so the widening
    // lasts only while the object is in scope.
    ~FiltreCalcul() {
        if (!filtre_) return;
        filtre_->Activer(false);
        filtre_->autorise = ancien_;
    }
    // Copying is deleted so that the earlier predicate is restored exactly once.
    FiltreCalcul(const FiltreCalcul&) = delete;
    FiltreCalcul& operator=(const FiltreCalcul&) = delete;

private:
    FiltreEntrees* filtre_;
    std::function<bool(QObject*)> ancien_;
};

} // namespace

// The model is built from the workspace's variables, host, request word and stored model record.
// At the first opening the settings are seeded: a digit count of -15 becomes 12 and 0 becomes 1.
TFicheModele::TFicheModele(FenetrePrincipale& bureau, Travail& travail,
                           ReglagesFicheModele& reglages, QWidget* parent)
    : QDialog(parent), bureau_(bureau), travail_(travail), reglages_(reglages),
      modele_(std::make_unique<Modelisation>(travail.Variables(), travail.hote(),
                                             travail.MotDesDemandes(), travail.modele)) {
    setObjectName(QStringLiteral("FicheModele"));
    setWindowTitle(tr("Paramètres pour modélisation"));
    if (!reglages_.definis) {
        reglages_.definis = true;
        reglages_.chiffres =
            std::clamp(std::abs(travail_.nombres.chiffres), kMinChiffres, kMaxChiffres);
        reglages_.ingenieur = travail_.nombres.ingenieur;
    }

    // The left column: what is modelled, and how.
    auto* gauche = new QVBoxLayout;
    auto* choix = new QFormLayout;
    variables_ = new QComboBox(this);
    variables_->setObjectName(QStringLiteral("ListeVariables"));
    // The combo box is wide enough for 12 characters, whatever names it holds.
    variables_->setMinimumContentsLength(12);
    choix->addRow(Etiqueter(variables_, tr("Variable")), variables_);
    nom_ = new ChampChaine(this);
    nom_->setObjectName(QStringLiteral("EditNom"));
    nom_->FixerGenre(GenreChaine::geIdent);
    // Name and formula lengths are limited by the model record's fixed lengths.
    nom_->setMaxLength(EnregistrementModele::LongueurNom);
    couleur_ = NouveauBouton("BoutonCouleur", QString(), this);
    couleur_->setToolTip(tr("Couleur du modèle"));
    couleur_->setAccessibleName(tr("Couleur du modèle"));
    // The colour button is twice as wide as it is high; AfficherCouleur paints it with the model's
    // colour.
    couleur_->setFixedWidth(couleur_->sizeHint().height() * 2);
    auto* ligneNom = new QHBoxLayout;
    ligneNom->addWidget(nom_, 1);
    ligneNom->addWidget(couleur_);
    choix->addRow(Etiqueter(nom_, tr("Nom")), ligneNom);
    gauche->addLayout(choix);

    auto* groupeModeles = new QGroupBox(tr("Modèles"), this);
    groupeModeles->setObjectName(QStringLiteral("GroupeModeles"));
    auto* colonneModeles = new QVBoxLayout(groupeModeles);
    formules_ = new QListWidget(groupeModeles);
    formules_->setObjectName(QStringLiteral("ListeFormules"));
    formules_->setAccessibleName(tr("Modèles"));
    // The entries are padded with dots to line their formulas up.
    formules_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (int k = 0; k < modele::NbModeles; ++k)
        formules_->addItem(CatalogueModeles::EntreeListe(k));
    // The list's width is the widest entry plus both frames and 24 pixels; its height fits all
    // NbModeles rows, so every model is visible without scrolling.
    const QFontMetrics fm(formules_->font());
    int largeur = 0;
    for (int k = 0; k < modele::NbModeles; ++k)
        largeur = std::max(largeur, fm.horizontalAdvance(CatalogueModeles::EntreeListe(k)));
    formules_->setMinimumWidth(largeur + 2 * formules_->frameWidth() + 24);
    formules_->setFixedHeight(formules_->sizeHintForRow(0) * modele::NbModeles +
                              2 * formules_->frameWidth() + 4);
    colonneModeles->addWidget(formules_);
    gauche->addWidget(groupeModeles);

    groupeFormule_ = new QGroupBox(tr("Fonction préprogrammée"), this);
    groupeFormule_->setObjectName(QStringLiteral("GroupeFormule"));
    auto* colonneFormule = new QVBoxLayout(groupeFormule_);
    formule_ = new QLineEdit(groupeFormule_);
    formule_->setObjectName(QStringLiteral("EditFormule"));
    formule_->setMaxLength(EnregistrementModele::LongueurFormule);
    formule_->setAccessibleName(tr("Formule du modèle"));
    colonneFormule->addWidget(formule_);
    auto* ligneDegres = new QHBoxLayout;
    degre_ = new QSpinBox(groupeFormule_);
    degre_->setObjectName(QStringLiteral("SpinDegre"));
    // The degree runs from 1 to kMaxDegre and the harmonics from 1 to kMaxHarmonique.
    degre_->setRange(1, kMaxDegre);
    etiquetteDegre_ = Etiqueter(degre_, tr("Degré polynôme"));
    harmonique_ = new QSpinBox(groupeFormule_);
    harmonique_->setObjectName(QStringLiteral("SpinHarmonique"));
    harmonique_->setRange(1, kMaxHarmonique);
    etiquetteHarmonique_ = Etiqueter(harmonique_, tr("Maxi harmonique"));
    // Hidden, they keep their place: the dialog does not change size with the model.
    for (QWidget* w : std::initializer_list<QWidget*>{etiquetteDegre_, degre_, etiquetteHarmonique_,
                                                      harmonique_}) {
        QSizePolicy politique = w->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politique);
    }
    ligneDegres->addWidget(etiquetteDegre_);
    ligneDegres->addWidget(degre_);
    ligneDegres->addWidget(etiquetteHarmonique_);
    ligneDegres->addWidget(harmonique_);
    ligneDegres->addStretch();
    colonneFormule->addLayout(ligneDegres);
    gauche->addWidget(groupeFormule_);

    auto* groupeIncertitudes = new QGroupBox(tr("Incertitudes"), this);
    groupeIncertitudes->setObjectName(QStringLiteral("GroupeIncertitudes"));
    auto* ligneIncertitudes = new QHBoxLayout(groupeIncertitudes);
    deltaY_ = new ChampReel(groupeIncertitudes);
    deltaY_->setObjectName(QStringLiteral("EditDeltaY"));
    deltaX_ = new ChampReel(groupeIncertitudes);
    deltaX_->setObjectName(QStringLiteral("EditDeltaX"));
    ligneIncertitudes->addWidget(Etiqueter(deltaY_, tr("En Y")));
    ligneIncertitudes->addWidget(deltaY_);
    ligneIncertitudes->addWidget(Etiqueter(deltaX_, tr("En X")));
    ligneIncertitudes->addWidget(deltaX_);
    gauche->addWidget(groupeIncertitudes);
    gauche->addStretch();

    // The right column: the results.
    auto* droite = new QVBoxLayout;
    // The non-linear page is tab 0 and the linear page tab 1; the code selects pages by widget,
    // never by index.
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PagesResultats"));
    pages_->setAccessibleName(tr("Résultats"));
    pageNonLineaire_ = CreerPageNonLineaire();
    pageLineaire_ = CreerPageLineaire();
    pages_->addTab(pageNonLineaire_, tr("Non lineaire"));
    pages_->addTab(pageLineaire_, tr("Lineaire"));
    droite->addWidget(pages_, 1);
    resultat_ = new QLabel(this);
    resultat_->setObjectName(QStringLiteral("LigneResultat"));
    resultat_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    resultat_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The minimum height keeps the result line from collapsing while it is empty.
    resultat_->setMinimumHeight(resultat_->sizeHint().height() + 6);
    resultat_->setAccessibleName(tr("Résultat"));
    droite->addWidget(resultat_);
    auto* ligneChiffres = new QHBoxLayout;
    chiffres_ = new QSpinBox(this);
    chiffres_->setObjectName(QStringLiteral("SpinChiffres"));
    chiffres_->setRange(kMinChiffres, kMaxChiffres);
    ingenieur_ = new QCheckBox(tr("Ingénieur"), this);
    ingenieur_->setObjectName(QStringLiteral("CaseIngenieur"));
    ligneChiffres->addWidget(Etiqueter(chiffres_, tr("Nb chiffres")));
    ligneChiffres->addWidget(chiffres_);
    ligneChiffres->addSpacing(12);
    ligneChiffres->addWidget(ingenieur_);
    ligneChiffres->addStretch();
    droite->addLayout(ligneChiffres);

    auto* colonnes = new QHBoxLayout;
    colonnes->addLayout(gauche);
    colonnes->addLayout(droite, 1);

    // The commands.
    calculer_ = NouveauBouton("BoutonCalculer", tr("Calculer"), this);
    // As the default button, "Calculer" runs the fit when Enter is pressed in a field.
    calculer_->setDefault(true);
    stop_ = NouveauBouton("BoutonStop", tr("Stop"), this);
    stop_->setEnabled(false);
    selection_ = NouveauBouton("BoutonSelection", tr("Sélection"), this);
    totalite_ = NouveauBouton("BoutonTotalite", tr(" Totalité"), this);
    mesurer_ = NouveauBouton("BoutonMesurer", tr("Mesurer"), this);
    estimerBouton_ = NouveauBouton("BoutonEstimer", tr("Estimer"), this);
    copier_ = NouveauBouton("BoutonCopier", tr("Copier"), this);
    aide_ = NouveauBouton("BoutonAide", tr("Aide"), this);
    quitter_ = NouveauBouton("BoutonQuitter", tr("Quitter"), this);
    // "Calculer" and "Optimiser" take the same width.
    calculer_->setMinimumWidth(std::max(calculer_->sizeHint().width(),
                                        fontMetrics().horizontalAdvance(tr("Optimiser")) + 24));
    // calculer_'s minimum width covers "Optimiser", so the row does not shift when TexteCalculer
    // changes its text.
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b :
         {calculer_, stop_, selection_, totalite_, mesurer_, estimerBouton_, copier_})
        boutons->addWidget(b);
    boutons->addStretch();
    boutons->addWidget(aide_);
    boutons->addWidget(quitter_);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(colonnes, 1);
    principal->addLayout(boutons);

    // activated fires only on a user's choice, so Remplir's setCurrentIndex does not run
    // VariableChoisie.
    connect(variables_, &QComboBox::activated, this, [this] { VariableChoisie(); });
    // AfficherChoix blocks this list's signals while it sets the row, so only the user's picks
    // reach ModeleChoisi.
    connect(formules_, &QListWidget::currentRowChanged, this, &TFicheModele::ModeleChoisi);
    connect(formule_, &QLineEdit::editingFinished, this, &TFicheModele::FormuleTapee);
    // AfficherChoix blocks these spin boxes while it sets them, so only a user's change reaches
    // the model.
    connect(degre_, &QSpinBox::valueChanged, this, [this](int n) {
        modele_->FixerDegre(n);
        echec_.clear();
        Afficher();
    });
    connect(harmonique_, &QSpinBox::valueChanged, this, [this](int n) {
        modele_->FixerHarmonique(n);
        echec_.clear();
        Afficher();
    });
    // Leaving a field unchanged returns early, so it neither clears a shown failure nor redraws.
    for (ChampReel* champ : {deltaY_, deltaX_})
        connect(champ, &ChampReel::valide, this, [this] {
            const EnregistrementModele& e = modele_->Enregistrement();
            if (deltaY_->Valeur() == e.deltaY && deltaX_->Valeur() == e.deltaX) return;
            modele_->FixerIncertitudes(deltaY_->Valeur(), deltaX_->Valeur());
            echec_.clear();
            Afficher();
        });
    connect(nom_, &ChampChaine::valide, this, &TFicheModele::NomTape);
    connect(couleur_, &QPushButton::clicked, this, &TFicheModele::ChoisirCouleur);
    // Digits and engineering notation only change how results are formatted; the model is not
    // computed again.
    connect(chiffres_, &QSpinBox::valueChanged, this, [this](int n) {
        reglages_.chiffres = n;
        AfficherResultats();
    });
    connect(ingenieur_, &QCheckBox::toggled, this, [this](bool oui) {
        reglages_.ingenieur = oui;
        AfficherResultats();
    });
    connect(calculer_, &QPushButton::clicked, this, &TFicheModele::Calculer);
    connect(stop_, &QPushButton::clicked, this, &TFicheModele::Stop);
    connect(selection_, &QPushButton::clicked, this, &TFicheModele::Selection);
    connect(totalite_, &QPushButton::clicked, this, &TFicheModele::Totalite);
    connect(mesurer_, &QPushButton::clicked, this, &TFicheModele::Mesurer);
    connect(estimerBouton_, &QPushButton::clicked, this, &TFicheModele::Estimer);
    connect(copier_, &QPushButton::clicked, this, &TFicheModele::Copier);
    connect(aide_, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    // close() goes through closeEvent, which refuses while a computation runs.
    connect(quitter_, &QPushButton::clicked, this, &QDialog::close);
}

TFicheModele::~TFicheModele() = default;

QLabel* TFicheModele::Etiqueter(QWidget* champ, const QString& texte) {
    auto* e = new QLabel(texte, champ->parentWidget());
    e->setBuddy(champ);
    return e;
}

// Row 0 holds the headers and parameter k sits in row k + 1. Column 3 and the row after the last
// parameter take the extra space, so the rows stay packed at the top.
QWidget* TFicheModele::CreerPageNonLineaire() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageNonLineaire"));
    auto* grille = new QGridLayout(page);
    const QString entetes[] = {tr("Paramètre"), tr("Estimation"), tr("Actif"), tr("Valeur finale")};
    for (int c = 0; c < 4; ++c) {
        auto* e = new QLabel(entetes[c], page);
        QFont gras = e->font();
        gras.setBold(true);
        e->setFont(gras);
        grille->addWidget(e, 0, c, c == 2 ? Qt::AlignHCenter : Qt::Alignment());
    }
    // An estimate is shown to its full precision ("-0.000122070312500001").
    const int largeurValeur =
        fontMetrics().horizontalAdvance(QStringLiteral("-0.000122070312500001")) + 16;
    for (int k = 0; k < NbLignes; ++k) {
        Ligne& l = lignes_[Index(k)];
        l.nom = new QLabel(page);
        l.nom->setObjectName(QStringLiteral("NomParametre%1").arg(k + 1));
        l.estimation = new ChampReel(page);
        l.estimation->setObjectName(QStringLiteral("Estimation%1").arg(k + 1));
        l.estimation->setMinimumWidth(largeurValeur);
        l.actif = new QCheckBox(page);
        l.actif->setObjectName(QStringLiteral("Actif%1").arg(k + 1));
        l.finale = new QLabel(page);
        l.finale->setObjectName(QStringLiteral("ValeurFinale%1").arg(k + 1));
        l.finale->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l.finale->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l.finale->setMinimumWidth(largeurValeur + 60);
        // The rows without a parameter keep their place: the page does not change size.
        for (QWidget* w : std::initializer_list<QWidget*>{l.nom, l.estimation, l.actif, l.finale}) {
            QSizePolicy politique = w->sizePolicy();
            politique.setRetainSizeWhenHidden(true);
            w->setSizePolicy(politique);
        }
        grille->addWidget(l.nom, k + 1, 0);
        grille->addWidget(l.estimation, k + 1, 1);
        grille->addWidget(l.actif, k + 1, 2, Qt::AlignHCenter);
        grille->addWidget(l.finale, k + 1, 3);
        // The column holds the values the next computation starts from.
        // Only a value the user typed goes to the model: the one shown is rounded for display.
        connect(l.estimation, &ChampReel::valide, this, [this, k] {
            // isModified is set only by typing. AfficherParametres clears it after it writes a
            // rounded value, so a display value is never sent back, and locked rows are skipped.
            ChampReel* champ = lignes_[Index(k)].estimation;
            if (champ->isReadOnly() || !champ->isModified()) return;
            champ->setModified(false);
            modele_->FixerValeur(k, champ->Valeur());
        });
        // clicked fires only on the user's clicks, not on the setChecked calls in
        // AfficherParametres.
        connect(l.actif, &QCheckBox::clicked, this,
                [this, k](bool actif) { ActifChange(k, actif); });
    }
    grille->setColumnStretch(3, 1);
    grille->setRowStretch(NbLignes + 1, 1);
    return page;
}

QWidget* TFicheModele::CreerPageLineaire() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageLineaire"));
    auto* colonne = new QVBoxLayout(page);
    groupeFourier_ = new QGroupBox(page);
    groupeFourier_->setObjectName(QStringLiteral("GroupeFourier"));
    auto* interieur = new QVBoxLayout(groupeFourier_);
    memoFourier_ = new QPlainTextEdit(groupeFourier_);
    memoFourier_->setObjectName(QStringLiteral("MemoFourier"));
    memoFourier_->setReadOnly(true);
    memoFourier_->setAccessibleName(tr("Résultats de l'analyse"));
    interieur->addWidget(memoFourier_);
    colonne->addWidget(groupeFourier_);
    return page;
}

// Finds a descendant button by object name, or nullptr when none has it.
QPushButton* TFicheModele::Bouton(const char* nom) const {
    return findChild<QPushButton*>(QLatin1String(nom));
}

// The workspace's number settings, with the engineering flag taken from the dialog; the digit
// count is passed separately.
ReglagesNombres TFicheModele::Nombres() const {
    ReglagesNombres r = travail_.nombres;
    r.ingenieur = reglages_.ingenieur;
    return r;
}

// The model is opened before its record is read. A stored variable that is listed and shown in its
// window is kept. One that is listed but no longer shown is chosen again by the same name. When
// the stored variable is not listed, the current window's variable is tried, then entry 0.
bool TFicheModele::Remplir() {
    const TableVariables& table = travail_.Variables();
    const std::vector<EntreeListe> entrees = Modelisation::VariablesOffertes(table);
    if (entrees.empty()) {
        travail_.hote().Erreur(Modelisation::MessagePasDeCourbe());
        return false;
    }
    modele_->Ouvrir();
    const QStringList textes = TextesListe(entrees);
    variables_->clear();
    variables_->addItems(textes);
    // The variable of the last model while it is offered and still shown in its window;
    // otherwise the current window's curve, or the first one offered.
    const EnregistrementModele& e = modele_->Enregistrement();
    const TypeId* v = table.Variable(modele_->Variable());
    int index = v ? SelectionnerNom(textes, v->Nom) : -1;
    if (index < 0 || !v->EstAffichee(e.fenetre)) {
        if (index < 0) {
            const TypeId* courante = table.Variable(travail_.TableDesFenetres().variableCourante);
            index = courante ? SelectionnerNom(textes, courante->Nom) : -1;
        }
        if (index < 0) index = 0;
        modele_->ChoisirVariable(textes[index]);
    }
    variables_->setCurrentIndex(index);
    {
        // The blockers keep these settings from being written back into reglages_ or redrawing the
        // results before Afficher below.
        const QSignalBlocker b1(chiffres_);
        const QSignalBlocker b2(ingenieur_);
        chiffres_->setValue(reglages_.chiffres);
        ingenieur_->setChecked(reglages_.ingenieur);
    }
    echec_.clear();
    Afficher();
    // The linear page opens when the model holds Fourier results, otherwise the non-linear one.
    pages_->setCurrentWidget(modele_->ResultatsFourier() ? pageLineaire_ : pageNonLineaire_);
    return true;
}

// Choices first, since they may change which parameters exist, then the rows, then the results
// that fill them.
void TFicheModele::Afficher() {
    AfficherChoix();
    AfficherParametres();
    AfficherResultats();
}

void TFicheModele::AfficherChoix() {
    const EnregistrementModele& e = modele_->Enregistrement();
    {
        const QSignalBlocker bloque(formules_);
        // The "other function" entry shows the typed formula only when the model uses a user
        // formula.
        formules_->item(modele::AutreFonction)
            ->setText(CatalogueModeles::EntreeListe(
                modele::AutreFonction, modele_->FormuleUtilisateur() ? e.formule : QString()));
        formules_->setCurrentRow(e.modele);
    }
    // The text is set only when it differs, so a field that already matches keeps its cursor.
    if (formule_->text() != e.formule) formule_->setText(e.formule);
    groupeFormule_->setTitle(modele_->FormuleUtilisateur() ? tr("Fonction utilisateur")
                                                           : tr("Fonction préprogrammée"));
    {
        const QSignalBlocker b1(degre_);
        const QSignalBlocker b2(harmonique_);
        degre_->setValue(e.degre);
        harmonique_->setValue(e.harmonique);
    }
    etiquetteDegre_->setVisible(modele_->AvecDegre());
    degre_->setVisible(modele_->AvecDegre());
    etiquetteHarmonique_->setVisible(modele_->AvecHarmonique());
    harmonique_->setVisible(modele_->AvecHarmonique());
    // A field with focus is not overwritten, so what the user is typing survives a redraw.
    if (!deltaY_->hasFocus()) deltaY_->FixerValeur(e.deltaY);
    if (!deltaX_->hasFocus()) deltaX_->FixerValeur(e.deltaX);
    if (!nom_->hasFocus()) nom_->setText(e.variableModele);
    AfficherCouleur();
    calculer_->setText(modele_->TexteCalculer());
}

// The colour is stored in Windows form and converted to a QColor for the style sheet.
void TFicheModele::AfficherCouleur() {
    const QColor c = DepuisWindows(modele_->Enregistrement().couleur);
    couleur_->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

// The estimate fields are rewritten only when the parameter names or the estimates differ from
// those shown last, so a typed value survives a redraw in which neither changed. A row with an
// empty parameter is hidden.
void TFicheModele::AfficherParametres() {
    const EtatModele& etat = modele_->Etat();
    QStringList noms;
    for (const LigneParametre& p : etat.parametres.lignes)
        noms << p.nom;
    const bool nouveau = noms != nomsMontres_ || etat.resultats.estimations != estimationsMontrees_;
    nomsMontres_ = noms;
    estimationsMontrees_ = etat.resultats.estimations;
    for (int k = 0; k < NbLignes; ++k) {
        const LigneParametre& p = etat.parametres[k];
        Ligne& l = lignes_[Index(k)];
        const bool montree = !p.Vide();
        for (QWidget* w : std::initializer_list<QWidget*>{l.nom, l.estimation, l.actif, l.finale})
            w->setVisible(montree);
        if (!montree) continue;
        l.nom->setText(p.nom);
        // A value typed stays in its field until the panel is built again.
        if (nouveau) {
            // Three significant digits on show (four for a polynomial's coefficients); the
            // model keeps the value whole.
            const double v = etat.resultats.estimations[Index(k)];
            const bool polynome = modele_->Enregistrement().modele == modele::Polynome;
            l.estimation->FixerValeur(v);
            l.estimation->setText(FormeGenerale(v, polynome ? 4 : 3, 1));
            l.estimation->setModified(false);
        }
        // The coefficients of a linear fit are results, not starting values.
        const bool verrouillee = p.mode == LigneParametre::FixeVerrouille;
        l.estimation->setReadOnly(verrouillee);
        // The box shows whether the row is active, and a locked row's box cannot be changed.
        l.actif->setChecked(p.mode == LigneParametre::Actif);
        l.actif->setEnabled(!verrouillee);
        l.estimation->setAccessibleName(tr("Estimation de %1").arg(p.nom));
        l.actif->setAccessibleName(tr("%1 actif").arg(p.nom));
        l.finale->setAccessibleName(tr("Valeur finale de %1").arg(p.nom));
    }
}

// A stored failure message replaces the model's result text until echec_ is cleared. "Estimer" is
// enabled only outside a computation and once the model has been computed.
void TFicheModele::AfficherResultats() {
    const ReglagesNombres nombres = Nombres();
    const int chiffres = reglages_.chiffres;
    for (int k = 0; k < NbLignes; ++k)
        lignes_[Index(k)].finale->setText(modele_->TexteValeurFinale(k, nombres, chiffres));
    resultat_->setText(echec_.isEmpty() ? modele_->TexteResultat(nombres, chiffres) : echec_);
    if (modele_->ResultatsFourier()) {
        groupeFourier_->setTitle(modele_->TitreFourier());
        memoFourier_->setPlainText(modele_->LignesFourier(nombres, chiffres).join(u'\n'));
    } else {
        groupeFourier_->setTitle(QString());
        memoFourier_->clear();
    }
    estimerBouton_->setEnabled(!enCalcul_ && modele_->Calcule());
}

// --- The user's choices ----------------------------------------------------------------------

void TFicheModele::VariableChoisie() {
    modele_->ChoisirVariable(variables_->currentText());
    echec_.clear();
    Afficher();
}

// A row of -1, such as from a cleared list, or the current model, changes nothing. A Fourier model
// brings up the linear page.
void TFicheModele::ModeleChoisi(int modele) {
    if (modele < 0 || modele == modele_->Enregistrement().modele) return;
    modele_->ChoisirModele(modele);
    echec_.clear();
    Afficher();
    const bool fourier =
        CatalogueModeles::Genre(modele_->Enregistrement().modele) == GenreModele::Fourier;
    pages_->setCurrentWidget(fourier ? pageLineaire_ : pageNonLineaire_);
}

// The trimmed text is compared with the stored formula, so leaving the field unchanged does
// nothing.
void TFicheModele::FormuleTapee() {
    const QString texte = formule_->text().trimmed();
    if (texte == modele_->Enregistrement().formule) return;
    modele_->FixerFormule(texte);
    echec_.clear();
    // A user formula keeps its text as typed until the model takes it.
    Afficher();
}

// A refused name beeps. In both cases the field then shows the model's name as it is stored.
void TFicheModele::NomTape() {
    if (nom_->text().trimmed() == modele_->Enregistrement().variableModele) return;
    if (!modele_->FixerNomModele(nom_->text())) QApplication::beep();
    nom_->setText(modele_->Enregistrement().variableModele);
}

void TFicheModele::ActifChange(int ligne, bool actif) {
    // The issue's message, if any, goes to the error box after the row and the button text are
    // redrawn.
    const IssueModele issue = modele_->FixerActif(ligne, actif);
    // The box shows what the row holds: a refused tick is undone.
    AfficherParametres();
    calculer_->setText(modele_->TexteCalculer());
    if (!issue.message.isEmpty()) travail_.hote().Erreur(issue.message);
}

void TFicheModele::ChoisirCouleur() {
    const QColor choisie = QColorDialog::getColor(DepuisWindows(modele_->Enregistrement().couleur),
                                                  this, tr("Couleur du modèle"));
    // A cancelled colour dialog returns an invalid colour, and the model keeps its colour.
    if (!choisie.isValid()) return;
    modele_->FixerCouleur(VersWindows(choisie));
    AfficherCouleur();
}

// Reads the edits that may not have reached the model yet. Both uncertainties must pass Valider. A
// visible, editable estimate that was typed must also pass, or the computation does not start. The
// formula is sent again whenever a user formula is in use or the text differs from the stored one.
bool TFicheModele::LireChamps() {
    if (!deltaY_->Valider() || !deltaX_->Valider()) return false;
    modele_->FixerIncertitudes(deltaY_->Valeur(), deltaX_->Valeur());
    for (const Ligne& l : lignes_)
        if (l.estimation->isVisible() && !l.estimation->isReadOnly() &&
            l.estimation->isModified() && !l.estimation->Valider())
            return false;
    if (modele_->FormuleUtilisateur() ||
        formule_->text().trimmed() != modele_->Enregistrement().formule)
        modele_->FixerFormule(formule_->text().trimmed());
    return true;
}

// --- The commands -------------------------------------------------------------------------------

void TFicheModele::Calculer() {
    // enCalcul_ guards against a second start, since events run during the computation.
    if (enCalcul_ || !LireChamps()) return;
    SuiviBureau suivi(travail_.hote());
    suivi.progression = [this](int iteration, std::span<const double> valeurs) {
        Progression(iteration, valeurs);
    };
    // suivi_ points to a local object; it is reset before the method returns so that Stop never
    // reaches it afterwards.
    suivi_ = &suivi;
    enCalcul_ = true;
    stop_->setEnabled(true);
    calculer_->setEnabled(false);
    estimerBouton_->setEnabled(false);
    emit calculEnCours(true);
    IssueModele issue;
    {
        // The filter is widened only inside this block, so the messages Montrer shows afterwards
        // get normal input.
        const FiltreCalcul filtre(bureau_.Filtre(), stop_);
        issue = modele_->Calculer(suivi);
    }
    suivi_ = nullptr;
    enCalcul_ = false;
    stop_->setEnabled(false);
    calculer_->setEnabled(true);
    emit calculEnCours(false);
    Montrer(issue);
    // The requests made while the input filter held the idle pass back.
    if (travail_.Demandes()) travail_.hote().MiseAJourDemandee();
}

void TFicheModele::Progression(int iteration, std::span<const double> valeurs) {
    // Each accepted step shows its iteration number and redraws the model curve with its values.
    resultat_->setText(Modelisation::TexteIteration(iteration));
    modele_->TracerModele(valeurs);
    // The desk's idle pass waits for the end of the work: the model curve is drawn now.
    if (travail_.Demandes()) bureau_.TraiterDemandes();
}

void TFicheModele::Montrer(const IssueModele& issue) {
    // echec_ keeps a failure's message on the result line until the next edit clears it.
    echec_ = issue.statut != 0 ? issue.message : QString();
    Afficher();
    if (modele_->ResultatsFourier())
        pages_->setCurrentWidget(pageLineaire_);
    else if (modele_->Etat().panneauPret)
        pages_->setCurrentWidget(pageNonLineaire_);
    if (!issue.message.isEmpty()) travail_.hote().Erreur(issue.message);
    if (!issue.info.isEmpty()) travail_.hote().LigneInfo(issue.info);
    // A nonnegative position puts the cursor at that point in the formula field.
    if (issue.position >= 0) {
        formule_->setFocus();
        formule_->setCursorPosition(issue.position);
    }
}

// suivi_ is null outside a computation, so "Stop" then does nothing.
void TFicheModele::Stop() {
    if (suivi_) suivi_->Stop();
}

void TFicheModele::Selection() {
    const EnregistrementModele& e = modele_->Enregistrement();
    const int variable = modele_->Variable();
    TFenCourbe* fenetre =
        travail_.TableDesFenetres().Existe(e.fenetre) ? bureau_.Courbe(e.fenetre) : nullptr;
    // The model needs a nonzero variable and an existing curve window before a part can be chosen.
    if (!variable || !fenetre) {
        travail_.hote().Erreur(Modelisation::MessageIncomplet());
        return;
    }
    const int numero = e.fenetre;
    // The dialog steps aside while the user places the markers in the window, and comes
    // back where it was.
    const QPoint position = pos();
    hide();
    const PartieChoisie partie = bureau_.Selection().Choisir(*fenetre, variable);
    if (partie.demarree) {
        // The window keeps the part chosen: the model is fitted to it until " Totalité".
        travail_.TableDesFenetres().FixerSelection(numero, partie.plage);
        // The range is kept once the choice has started; the model is told only when the choice
        // was validated.
        if (partie.validee) modele_->PlageChangee();
        travail_.DemanderMiseAJour(demande::Redessiner);
    }
    move(position);
    show();
    raise();
    activateWindow();
    echec_.clear();
    Afficher();
}

void TFicheModele::Totalite() {
    // Nothing changes unless the user confirms the host's question.
    if (!travail_.hote().Question(Modelisation::QuestionTotalite())) return;
    modele_->Totalite();
    echec_.clear();
    Afficher();
}

void TFicheModele::Mesurer() {
    const int variable = modele_->Variable();
    const TypeId* v = travail_.Variables().Variable(variable);
    if (!v) {
        travail_.hote().Erreur(Modelisation::MessageIncomplet());
        return;
    }
    // The measurement settings are created on first use, then pointed at the model's variable and
    // window each time.
    if (!travail_.mesures) travail_.mesures = ReglagesMesures::Initiaux(travail_.nombres.chiffres);
    travail_.mesures->chiffres = travail_.nombres.chiffres;
    travail_.mesures->nomCourbe = v->Nom;
    travail_.mesures->caseCourbe = variable;
    travail_.mesures->fenetre = modele_->Enregistrement().fenetre;
    const bool existait = mesures_;
    if (!mesures_) {
        // A window of the dialog's own, in the normal style, a tenth of the screen from the
        // left.
        mesures_ = new TFicheMesures(travail_, this);
        mesures_->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        mesures_->setAttribute(Qt::WA_DeleteOnClose);
        mesures_->FixerUsage(UsageMesures::Modelisation());
        connect(mesures_, &TFicheMesures::fenetreDemandee, this,
                [this](int n) { bureau_.MontrerFenetre(n); });
        if (const QScreen* ecran = screen())
            mesures_->move(ecran->availableGeometry().left() +
                               ecran->availableGeometry().width() / 10,
                           geometry().top());
    }
    // When Remplir fails the window is deleted and nothing is shown. A window that already existed
    // also runs Mesurer again.
    if (!mesures_->Remplir()) {
        delete mesures_;
        return;
    }
    mesures_->show();
    mesures_->raise();
    if (existait) mesures_->Mesurer();
}

void TFicheModele::Estimer() {
    // A single estimation dialog at a time: a second click only raises the open one.
    if (estimer_) {
        estimer_->raise();
        return;
    }
    estimer_ = new TFicheEstimer(*modele_, travail_, reglages_.estimer, this);
    estimer_->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the dialog window-modal without waiting; the dialog deletes itself on close and
    // saves its fields into reglages_.estimer.
    estimer_->open();
}

void TFicheModele::Copier() {
    QGuiApplication::clipboard()->setText(modele_->TexteCopie(Nombres(), reglages_.chiffres));
    // The info line says so for a second, then shows its text again.
    const QString avant = bureau_.Etat()->Info()->text();
    travail_.hote().LigneInfo(Modelisation::MessageCopie());
    QPointer<FenetrePrincipale> bureau(&bureau_);
    // QPointer checks that the desk still exists when the timer fires.
    QTimer::singleShot(kDureeCopieMs, &bureau_, [bureau, avant] {
        if (bureau) bureau->AfficherLigneInfo(avant);
    });
}

// --- Keys and closing ---------------------------------------------------------------------------

bool TFicheModele::event(QEvent* e) {
    // F1 anywhere in the dialog is its own help, not the desk's.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // Accepting the override makes Qt deliver F1 as a key press, which keyPressEvent turns
        // into a click on "Aide".
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void TFicheModele::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        aide_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFicheModele::closeEvent(QCloseEvent* e) {
    // A computation ends with its Stop; the dialog closes afterwards.
    if (enCalcul_) {
        // "Quitter" and the title bar are both refused during a computation; the user stops it
        // first.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace pelavorine
