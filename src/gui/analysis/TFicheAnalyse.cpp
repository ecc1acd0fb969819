/*
 * Builds the Fourier-analysis dialog's three pages and moves values between their controls and
 * AnalyseFourier's record. Remplir opens the analysis and fills the signal list. Afficher then
 * copies the record into the controls, with affichage_ set so that the limit and scale handlers do
 * not react to their own updates. Lire writes the controls back through ChoisirSignal and
 * Modifier, and also through ChoisirLimite when the limit list was changed by hand. Each command
 * calls Lire before it asks the analysis to act, and done calls Quitter on any rejection. Up and
 * Down are swallowed everywhere in the dialog, and F1 opens this dialog's help page.
 */
#include "gui/analysis/TFicheAnalyse.h"

#include "core/store/ChampsNumeriques.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/ListeVariables.h"
#include "core/travail/Travail.h"
#include "gui/app/Aide.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/TFicheMesures.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace pelavorine {

namespace {

using E = EnregistrementAnalyse;
using S = SpectreAnalyse;

// The record stores absolute window numbers, while the spin boxes show 1 to kNbFenetresAnalyse.
// Spin value 3 is stored as window 11. A stored window of 20 shows as clamp(12, 1, 5) = 5.
constexpr int kPremiereFenetre = 8; // window = 8 + the spin box's value
constexpr int kNbFenetresAnalyse = 5;

// Auto-default is off on every button made here, so Enter triggers only "Calculer", the one button
// set as default, and not whichever button has the focus.
QPushButton* NouveauBouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

QRadioButton* NouveauRadio(const QString& nom, const QString& texte, QWidget* parent) {
    auto* r = new QRadioButton(texte, parent);
    r->setObjectName(nom);
    return r;
}

// The radio buttons of a group, one under the other, named prefix + their index.
template <std::size_t N>
QGroupBox* GroupeRadios(std::array<QRadioButton*, N>& radios, const char* prefixe,
                        const QString& titre, const QStringList& textes, QWidget* parent) {
    // The radios share this group box as their parent, which makes them mutually exclusive. textes
    // must hold at least N entries. The group is named "Groupe" + prefix, for example
    // "GroupePonderation".
    auto* groupe = new QGroupBox(titre, parent);
    groupe->setObjectName(QStringLiteral("Groupe") + QLatin1String(prefixe));
    auto* colonne = new QVBoxLayout(groupe);
    for (std::size_t k = 0; k < N; ++k) {
        // The object names are the prefix plus the index, for example "Ponderation0" to
        // "Ponderation3". The index is also the value Coche reads back.
        radios[k] = NouveauRadio(QLatin1String(prefixe) + QString::number(k),
                                 textes[static_cast<qsizetype>(k)], groupe);
        colonne->addWidget(radios[k]);
    }
    colonne->addStretch();
    return groupe;
}

// Returns the index of the first checked radio, or 0 when none is checked. The record therefore
// never receives an index outside 0..N-1.
template <std::size_t N> int Coche(const std::array<QRadioButton*, N>& radios) {
    for (std::size_t k = 0; k < N; ++k)
        if (radios[k]->isChecked()) return static_cast<int>(k);
    return 0;
}

template <std::size_t N> void Cocher(const std::array<QRadioButton*, N>& radios, int k) {
    // Out-of-range record values are clamped rather than ignored. With N = 4, k = 7 checks radio 3
    // and k = -1 checks radio 0.
    radios[static_cast<std::size_t>(std::clamp(k, 0, static_cast<int>(N) - 1))]->setChecked(true);
}

} // namespace

TFicheAnalyse::TFicheAnalyse(FenetrePrincipale& bureau, Travail& travail, QWidget* parent)
    : QDialog(parent), bureau_(bureau), travail_(travail),
      analyse_(std::make_unique<AnalyseFourier>(travail.Variables(), travail.TableDesFenetres(),
                                                travail.hote(), travail.MotDesDemandes(),
                                                travail.analyse)) {
    // The object name is set so that the desk and the tests can find the dialog.
    setObjectName(QStringLiteral("FicheAnalyse"));
    setWindowTitle(tr("Analyse de Fourier"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PagesAnalyse"));
    // The tab order fixes the indices used below and in MontrerOptionsAvancees: 0 is Définition, 1
    // is Propriétés, 2 is Affichage.
    pages_->addTab(CreerPageDefinition(), tr("Définition"));
    pageProprietes_ = CreerPageProprietes();
    pages_->addTab(pageProprietes_, tr("Propriétés"));
    pageAffichage_ = CreerPageAffichage();
    pages_->addTab(pageAffichage_, tr("Affichage"));
    // The advanced pages wait for "Options avancées".
    pages_->setTabVisible(1, false);
    pages_->setTabVisible(2, false);

    auto* calculer = NouveauBouton("BoutonCalculer", tr("Calculer"), this);
    calculer->setDefault(true);
    auto* nouveau = NouveauBouton("BoutonNouveau", tr("Nouveau"), this);
    auto* aide = NouveauBouton("BoutonAide", tr("Aide"), this);
    auto* quitter = NouveauBouton("BoutonQuitter", tr("Quitter"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(calculer);
    boutons->addWidget(nouveau);
    boutons->addStretch();
    boutons->addWidget(aide);
    boutons->addWidget(quitter);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pages_, 1);
    principal->addLayout(boutons);

    connect(calculer, &QPushButton::clicked, this, [this] { Calculer(); });
    connect(nouveau, &QPushButton::clicked, this, &TFicheAnalyse::Nouveau);
    connect(quitter, &QPushButton::clicked, this, &QDialog::reject);
    connect(aide, &QPushButton::clicked, this, [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    // Bouton looks children up by object name, so these connections must come after the pages are
    // built.
    connect(Bouton("BoutonChoisir"), &QPushButton::clicked, this, &TFicheAnalyse::Choisir);
    connect(Bouton("BoutonDefinir"), &QPushButton::clicked, this, &TFicheAnalyse::Definir);
    connect(Bouton("BoutonOptionsAvancees"), &QPushButton::clicked, this,
            &TFicheAnalyse::MontrerOptionsAvancees);
    connect(limites_, &QComboBox::currentIndexChanged, this, &TFicheAnalyse::LimiteChoisie);
    connect(echelles_, &QCheckBox::toggled, this, &TFicheAnalyse::EchellesCochees);
    // This connection is not guarded by affichage_. It makes "En dB" appear only while "Puissance"
    // is ticked, including during Afficher.
    connect(montres_[Index(S::Puissance)], &QCheckBox::toggled, decibels_, &QWidget::setVisible);
    // k is captured by value, so each colour button opens the picker for its own spectrum.
    for (int k = 0; k < NbSpectres; ++k)
        connect(couleurs_[Index(k)], &QPushButton::clicked, this, [this, k] { ChoisirCouleur(k); });

    // The arrow keys move nothing in the dialog, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFicheAnalyse::~TFicheAnalyse() = default;

QWidget* TFicheAnalyse::CreerPageDefinition() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageDefinition"));

    auto* partie = new QGroupBox(tr("Partie à traiter"), page);
    partie->setObjectName(QStringLiteral("GroupePartie"));
    auto* grilleP = new QGridLayout(partie);
    // parties_ is indexed by EnregistrementAnalyse's part values, which are the same values Coche
    // and Cocher use for e.partie.
    parties_[E::Selection] =
        NouveauRadio(QStringLiteral("RadioSelection"), tr(" Sélection"), partie);
    parties_[E::Totalite] = NouveauRadio(QStringLiteral("RadioTotalite"), tr(" Totalité"), partie);
    parties_[E::Periodes] = NouveauRadio(QStringLiteral("RadioPeriodes"), tr(" Périodes"), partie);
    grilleP->addWidget(parties_[E::Selection], 0, 0);
    grilleP->addWidget(NouveauBouton("BoutonChoisir", tr("Choisir"), partie), 0, 1);
    grilleP->addWidget(parties_[E::Totalite], 1, 0);
    grilleP->addWidget(parties_[E::Periodes], 2, 0);
    grilleP->addWidget(NouveauBouton("BoutonDefinir", tr("Définir"), partie), 2, 1);
    grilleP->setRowStretch(3, 1);

    auto* groupeSignal = new QGroupBox(tr("Signal à analyser"), page);
    groupeSignal->setObjectName(QStringLiteral("GroupeSignal"));
    auto* ligneS = new QVBoxLayout(groupeSignal);
    signal_ = new QComboBox(groupeSignal);
    signal_->setObjectName(QStringLiteral("ComboBoxSignal"));
    signal_->setAccessibleName(tr("Signal à analyser"));
    // The list is sized to hold a name of E::LongueurNom characters, plus one.
    signal_->setMinimumContentsLength(E::LongueurNom + 1);
    ligneS->addWidget(signal_);

    auto* options = new QGroupBox(tr("Options"), page);
    options->setObjectName(QStringLiteral("GroupeOptions"));
    auto* colonneO = new QVBoxLayout(options);
    recalcul_ = new QCheckBox(tr(" Recalcul automatique"), options);
    recalcul_->setObjectName(QStringLiteral("CaseRecalcul"));
    echelles_ = new QCheckBox(tr(" Échelles optimisées"), options);
    echelles_->setObjectName(QStringLiteral("CaseEchelles"));
    colonneO->addWidget(recalcul_);
    colonneO->addWidget(echelles_);
    colonneO->addWidget(NouveauBouton("BoutonOptionsAvancees", tr("Options avancées"), options), 0,
                        Qt::AlignLeft);

    auto* grille = new QGridLayout(page);
    grille->addWidget(partie, 0, 0, 2, 1);
    grille->addWidget(groupeSignal, 0, 1);
    grille->addWidget(options, 1, 1);
    grille->setRowStretch(2, 1);
    return page;
}

QWidget* TFicheAnalyse::CreerPageProprietes() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageProprietes"));

    auto* ligneV = new QHBoxLayout;
    validite_ = new QSpinBox(page);
    validite_->setObjectName(QStringLiteral("SpinValidite"));
    // The upper bound comes from the record. Lire narrows the value to uint8_t.
    validite_->setRange(0, E::ValiditeMaximum);
    auto* etiquetteV = new QLabel(tr("Niveau de validité"), page);
    etiquetteV->setBuddy(validite_);
    ligneV->addWidget(etiquetteV);
    ligneV->addWidget(validite_);
    ligneV->addWidget(new QLabel(tr("en %"), page));
    ligneV->addStretch();
    filtre_ = new QCheckBox(tr("Filtre anti-repliement"), page);
    filtre_->setObjectName(QStringLiteral("CaseFiltre"));

    QGroupBox* ponderation =
        GroupeRadios(ponderations_, "Ponderation", tr("Fenêtre de pondération"),
                     {tr(" Naturelle"), tr(" Hamming"), tr(" Hann"), tr(" Blackman")}, page);
    // Sticks, T sticks, a line: each drawn by its text.
    QGroupBox* style = GroupeRadios(styles_, "Style", tr("Style des spectres"),
                                    {QStringLiteral(" |   |   |   |"),
                                     QStringLiteral(" T   T   T   T"), QStringLiteral(" ———")},
                                    page);
    // These radios show only strokes as text, so they get readable names for assistive tools.
    styles_[E::Batons]->setAccessibleName(tr("Bâtons"));
    styles_[E::BatonsT]->setAccessibleName(tr("Bâtons en T"));
    styles_[E::Ligne]->setAccessibleName(tr("Ligne"));
    QGroupBox* genre = GroupeRadios(genres_, "Genre", tr("Genre d'abscisse"),
                                    {tr(" Linéaire"), tr(" Logarithmique")}, page);

    auto* groupeLimites = new QGroupBox(tr("Limites d'affichage"), page);
    groupeLimites->setObjectName(QStringLiteral("GroupeLimites"));
    auto* ligneL = new QVBoxLayout(groupeLimites);
    limites_ = new QComboBox(groupeLimites);
    limites_->setObjectName(QStringLiteral("ComboBoxLimites"));
    limites_->setAccessibleName(tr("Limites d'affichage"));
    // The list items are AnalyseFourier's. Afficher and Lire convert between item indices and the
    // record's factor through LimiteDe and FacteurDeLimite.
    limites_->addItems(AnalyseFourier::Limites());
    ligneL->addWidget(limites_);
    utilisees_ = new QCheckBox(tr(" N'afficher que les fenêtres utilisées"), page);
    utilisees_->setObjectName(QStringLiteral("CaseFenetresUtilisees"));

    auto* spectres = new QGroupBox(tr("Spectre à afficher"), page);
    spectres->setObjectName(QStringLiteral("GroupeSpectres"));
    auto* grilleS = new QGridLayout(spectres);
    const std::pair<int, QString> cases[] = {
        {S::Amplitude, tr(" Amplitude")},        {S::SerieSinus, tr(" Série sinus")},
        {S::SerieCosinus, tr(" Série cosinus")}, {S::Phase, tr(" Argument")},
        {S::Puissance, tr(" Puissance")},
    };
    // These names are looked up by genre value k, while the grid rows follow the order of cases. A
    // box's name and its row can therefore come from different orders.
    const char* const objets[] = {"CaseAmplitude", "CaseSinus", "CaseCosinus", "CasePuissance",
                                  "CaseArgument"};
    int ligne = 0;
    for (const auto& [k, texte] : cases) {
        auto* c = new QCheckBox(texte, spectres);
        c->setObjectName(QLatin1String(objets[k]));
        // montres_ is indexed by genre, which is the order Afficher and Lire use with e.spectres.
        montres_[Index(k)] = c;
        grilleS->addWidget(c, ligne++, 0);
    }
    decibels_ = new QCheckBox(tr("En dB"), spectres);
    decibels_->setObjectName(QStringLiteral("CaseDecibels"));
    // ligne - 1 is the last row filled, which is the "Puissance" row because it comes last in
    // cases; "En dB" sits beside it.
    grilleS->addWidget(decibels_, ligne - 1, 1);
    grilleS->setColumnStretch(2, 1);

    auto* gauche = new QVBoxLayout;
    gauche->addLayout(ligneV);
    gauche->addWidget(filtre_);
    gauche->addWidget(ponderation);
    gauche->addWidget(style);
    gauche->addStretch();
    auto* droite = new QVBoxLayout;
    droite->addWidget(genre);
    droite->addWidget(groupeLimites);
    droite->addWidget(utilisees_);
    droite->addWidget(spectres);
    droite->addStretch();
    auto* colonnes = new QHBoxLayout(page);
    colonnes->addLayout(gauche);
    colonnes->addLayout(droite);
    return page;
}

QWidget* TFicheAnalyse::CreerPageAffichage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageAffichage"));
    auto* grille = new QGridLayout(page);
    const QString entetes[] = {tr("Nom"), tr("Fenêtre"), tr("Couleur")};
    for (int c = 0; c < 3; ++c)
        grille->addWidget(new QLabel(entetes[c], page), 0, c + 1);
    const char* const cles[] = {"Amplitude", "Sinus", "Cosinus", "Puissance", "Argument"};
    const QString spectres[] = {tr("Amplitude"), tr("Série sinus"), tr("Série cosinus"),
                                tr("Puissance"), tr("Argument")};
    for (int k = 0; k < NbSpectres; ++k) {
        const std::size_t i = Index(k);
        auto* nom = new ChampChaine(page);
        // The keys give names such as "EditNomPuissance" and "SpinFenetreArgument". Row k and the
        // array slot are both the genre index k.
        nom->setObjectName(QStringLiteral("EditNom") + QLatin1String(cles[k]));
        // ChampChaine checks the name as an identifier; Lire and Calculer look at EnErreur and
        // Valider.
        nom->FixerGenre(GenreChaine::geIdent);
        nom->setMaxLength(S::LongueurNom);
        auto* fenetre = new QSpinBox(page);
        fenetre->setObjectName(QStringLiteral("SpinFenetre") + QLatin1String(cles[k]));
        // The range matches the clamp in Afficher and the offset kPremiereFenetre in Lire.
        fenetre->setRange(1, kNbFenetresAnalyse);
        fenetre->setAccessibleName(tr("Fenêtre de %1").arg(spectres[k]));
        auto* couleur = NouveauBouton("", QString(), page);
        couleur->setObjectName(QStringLiteral("BoutonCouleur") + QLatin1String(cles[k]));
        couleur->setAccessibleName(tr("Couleur de %1").arg(spectres[k]));
        couleur->setToolTip(couleur->accessibleName());
        // The width is twice the height, giving a colour swatch. MontrerCouleur paints it through
        // a style sheet.
        couleur->setFixedWidth(couleur->sizeHint().height() * 2);
        auto* etiquette = new QLabel(spectres[k], page);
        etiquette->setBuddy(nom);
        grille->addWidget(etiquette, k + 1, 0);
        grille->addWidget(nom, k + 1, 1);
        grille->addWidget(fenetre, k + 1, 2);
        grille->addWidget(couleur, k + 1, 3);
        noms_[i] = nom;
        fenetres_[i] = fenetre;
        couleurs_[i] = couleur;
    }
    grille->setColumnStretch(4, 1);
    grille->setRowStretch(NbSpectres + 1, 1);
    return page;
}

QPushButton* TFicheAnalyse::Bouton(const char* nom) const {
    return findChild<QPushButton*>(QLatin1String(nom));
}

// --- Showing the record ----------------------------------------------------------------------

bool TFicheAnalyse::Remplir() {
    // When the analysis cannot be opened, nothing is filled and the caller is not to show the
    // dialog.
    if (!analyse_->Ouvrir()) return false;
    affichage_ = true;
    signal_->clear();
    // Item 0 is always the "Aucun" entry, followed by the signals. Afficher, Lire, SignalChoisi
    // and done all rely on this layout.
    signal_->addItem(AnalyseFourier::Aucun());
    signal_->addItems(TextesListe(AnalyseFourier::Signaux(travail_.Variables())));
    affichage_ = false;
    Afficher();
    // Remplir always starts the dialog on the Définition page.
    pages_->setCurrentIndex(0);
    return true;
}

void TFicheAnalyse::Afficher() {
    // The previous flag is restored on exit rather than cleared, so a call made while the controls
    // are already being filled leaves affichage_ set.
    const bool avant = affichage_;
    affichage_ = true;
    const E& e = analyse_->Enregistrement();
    QStringList signaux;
    // The candidate names skip item 0, so a position in signaux is one less than its position in
    // the list.
    for (int k = 1; k < signal_->count(); ++k)
        signaux << signal_->itemText(k);
    const int index = e.signal.isEmpty() ? -1 : SelectionnerNom(signaux, e.signal);
    // index + 1 maps back past the "Aucun" item. An empty record signal gives -1 + 1 = 0, which is
    // "Aucun".
    signal_->setCurrentIndex(index + 1);
    Cocher(parties_, e.partie);
    recalcul_->setChecked(e.recalculAutomatique);
    echelles_->setChecked(e.echellesOptimisees);
    validite_->setValue(e.validite);
    filtre_->setChecked(e.filtre);
    Cocher(ponderations_, e.ponderation);
    Cocher(styles_, e.style);
    Cocher(genres_, e.genreAbscisse);
    // With affichage_ set, the currentIndexChanged and toggled handlers return at once. Filling
    // the limit list and the scale box therefore neither sets limiteChangee_ nor rewrites the
    // other control.
    limites_->setCurrentIndex(AnalyseFourier::LimiteDe(e.facteur, e.echellesOptimisees));
    utilisees_->setChecked(e.fenetresUtilisees);
    for (int k = 0; k < NbSpectres; ++k) {
        const std::size_t i = Index(k);
        const SpectreAnalyse& s = e.spectres[i];
        montres_[i]->setChecked(s.montre);
        // The name is rewritten only when it differs, so a field that already holds it is left
        // untouched.
        if (noms_[i]->text() != s.nom) noms_[i]->setText(s.nom);
        fenetres_[i]->setValue(std::clamp(s.fenetre - kPremiereFenetre, 1, kNbFenetresAnalyse));
        MontrerCouleur(k, s.couleur);
    }
    decibels_->setChecked(e.decibels);
    // The visibility is set again here because toggling "Puissance" emits a signal only when its
    // state actually changes.
    decibels_->setVisible(montres_[Index(S::Puissance)]->isChecked());
    affichage_ = avant;
}

void TFicheAnalyse::MontrerCouleur(int genre, std::int32_t couleur) {
    // The raw value, negative ones included, is kept for Lire, which writes it back unchanged
    // unless a colour is picked.
    teintes_[Index(genre)] = couleur;
    // A negative colour has no Windows value to convert, so its swatch is drawn black.
    const QColor c = couleur < 0 ? QColor(Qt::black) : DepuisWindows(couleur);
    couleurs_[Index(genre)]->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

void TFicheAnalyse::MontrerOptionsAvancees() {
    // Once set, avancees_ is never cleared in this dialog. It is passed, inverted, to Modifier on
    // every read.
    avancees_ = true;
    pages_->setTabVisible(1, true);
    pages_->setTabVisible(2, true);
}

// --- The controls to the record --------------------------------------------------------------

void TFicheAnalyse::Lire() {
    const int index = signal_->currentIndex();
    // The signal is chosen first, so the copy of the record taken on the next line already
    // reflects that choice. Any index of 0 or less sends "Aucun".
    analyse_->ChoisirSignal(index > 0 ? signal_->currentText().trimmed() : AnalyseFourier::Aucun());
    E e = analyse_->Enregistrement();
    e.partie = static_cast<std::uint8_t>(Coche(parties_));
    e.recalculAutomatique = recalcul_->isChecked();
    e.echellesOptimisees = echelles_->isChecked();
    e.validite = static_cast<std::uint8_t>(validite_->value());
    e.filtre = filtre_->isChecked();
    e.ponderation = static_cast<std::uint8_t>(Coche(ponderations_));
    e.style = static_cast<std::uint8_t>(Coche(styles_));
    e.genreAbscisse = static_cast<std::uint8_t>(Coche(genres_));
    e.facteur = static_cast<std::uint8_t>(
        AnalyseFourier::FacteurDeLimite(std::max(limites_->currentIndex(), 0)));
    e.fenetresUtilisees = utilisees_->isChecked();
    for (int k = 0; k < NbSpectres; ++k) {
        const std::size_t i = Index(k);
        SpectreAnalyse& s = e.spectres[i];
        s.montre = montres_[i]->isChecked();
        // A refused or blank name leaves the record's name in place. "  X " is stored as "X".
        if (!noms_[i]->EnErreur() && !noms_[i]->text().trimmed().isEmpty())
            s.nom = noms_[i]->text().trimmed();
        // The inverse of the clamp in Afficher: spin value 2 is stored as window 10.
        s.fenetre = kPremiereFenetre + fenetres_[i]->value();
        s.couleur = teintes_[i];
    }
    e.decibels = decibels_->isChecked();
    // The second argument is true while the advanced pages are still hidden.
    analyse_->Modifier(e, !avancees_);
    // ChoisirLimite is applied after Modifier, and only when the list was changed by hand since
    // the last read. Changes made by Afficher or EchellesCochees under affichage_ do not set the
    // flag.
    if (limiteChangee_) {
        analyse_->ChoisirLimite(std::max(limites_->currentIndex(), 0));
        limiteChangee_ = false;
    }
}

bool TFicheAnalyse::SignalChoisi() {
    // Index 0 is "Aucun", so any index above it is a real signal.
    if (signal_->currentIndex() > 0) return true;
    travail_.hote().Erreur(AnalyseFourier::MessageAucuneCourbe());
    return false;
}

void TFicheAnalyse::LimiteChoisie(int index) {
    // Changes made while filling and the -1 index of an emptied list are ignored.
    if (affichage_ || index < 0) return;
    limiteChangee_ = true;
    // " Échelles optimisées" goes with " Optimisé".
    affichage_ = true;
    // affichage_ is set around this update so that EchellesCochees does not move the list back.
    // Picking the entry LimiteDe(2, true) ticks the box, and any other entry clears it.
    echelles_->setChecked(index == AnalyseFourier::LimiteDe(2, true));
    affichage_ = false;
}

void TFicheAnalyse::EchellesCochees(bool oui) {
    if (affichage_) return;
    // Optimised scales show " Optimisé"; without them " Fe/2".
    limites_->setCurrentIndex(AnalyseFourier::LimiteDe(2, oui));
}

void TFicheAnalyse::ChoisirCouleur(int genre) {
    // A negative colour starts the picker from value 0.
    const QColor avant = DepuisWindows(std::max(teintes_[Index(genre)], 0));
    const QColor choisie =
        QColorDialog::getColor(avant, this, couleurs_[Index(genre)]->accessibleName());
    // A cancelled picker returns an invalid colour, which leaves the colour unchanged.
    if (choisie.isValid()) MontrerCouleur(genre, VersWindows(choisie));
}

// --- The commands ----------------------------------------------------------------------------

bool TFicheAnalyse::Calculer() {
    // A refused name keeps its field in front.
    for (ChampChaine* c : noms_)
        if (!c->Valider()) {
            // The names live on the Affichage page, which may still be hidden, so the advanced
            // pages are revealed first.
            MontrerOptionsAvancees();
            pages_->setCurrentWidget(pageAffichage_);
            c->setFocus();
            return false;
        }
    Lire();
    // The controls are read before computing, so the computation uses what is on screen.
    const IssueAnalyse issue = analyse_->Calculer();
    if (!issue.Reussi()) {
        // On failure the dialog stays open and shows the record as the analysis left it.
        Afficher();
        return false;
    }
    // The windows the spectra went to have their frames, and share the desk when asked.
    bureau_.SynchroniserFenetres();
    if (issue.mosaique && !issue.fenetres.isEmpty())
        bureau_.AppliquerMosaique(issue.fenetres, 1, false, false);
    // accept() goes through done with Accepted, so Quitter is not called.
    accept();
    return true;
}

void TFicheAnalyse::Choisir() {
    // The part chosen is the part analysed.
    if (signal_->currentIndex() > 0) parties_[E::Selection]->setChecked(true);
    Lire();
    if (!SignalChoisi()) return;
    // done with ResultatChoisir is not a rejection, so the record read above is kept and the
    // analysis is not quit.
    done(ResultatChoisir);
}

void TFicheAnalyse::Definir() {
    if (signal_->currentIndex() > 0) parties_[E::Periodes]->setChecked(true);
    Lire();
    if (!SignalChoisi()) return;
    const E& e = analyse_->Enregistrement();
    // The measurement dialog is modal. Its result is applied only when it is accepted.
    TFicheMesures fiche(travail_, this);
    // A dialog of its own over this one, not the measurement tool's floating window.
    fiche.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    fiche.FixerUsage(UsageMesures::Modelisation());
    fiche.PreparerDefinition(e.signal, e.nbPeriodes, e.niveau);
    if (fiche.exec() == QDialog::Accepted) {
        analyse_->DefinirPeriodes(fiche.PeriodesDefinies(), fiche.NiveauDefini());
        // A curve update is requested after new periods are set.
        travail_.DemanderMiseAJour(demande::Courbes);
    }
    // The record is shown again whether or not the periods changed.
    Afficher();
}

void TFicheAnalyse::Nouveau() {
    // The current edits are read into the record before Nouveau. The controls are refreshed only
    // when Nouveau returns true.
    Lire();
    if (analyse_->Nouveau()) Afficher();
}

// --- Closing and keys ------------------------------------------------------------------------

void TFicheAnalyse::done(int resultat) {
    if (resultat == QDialog::Rejected) {
        // Leaving on "[AUCUN]" keeps the settings (and forgets the signal); with a signal the
        // edits are dropped.
        if (signal_->currentIndex() <= 0) Lire();
        // Every rejection (Quitter, Escape, closing the window) quits the analysis, after the
        // optional read above.
        analyse_->Quitter();
    }
    QDialog::done(resultat);
}

bool TFicheAnalyse::event(QEvent* e) {
    // F1 anywhere in the dialog is its own help, not the desk's.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // Accepting the override stops F1 from firing a shortcut, so it arrives as a key press and
        // keyPressEvent can handle it.
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

bool TFicheAnalyse::eventFilter(QObject* objet, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(e)->key();
        // Returning true swallows the key before the child sees it. Lists, spin boxes and radio
        // groups therefore do not change on Up or Down.
        if (touche == Qt::Key_Up || touche == Qt::Key_Down) return true;
    }
    return QDialog::eventFilter(objet, e);
}

void TFicheAnalyse::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // The click goes through the button's connection, so F1 and "Aide" open the same page.
        Bouton("BoutonAide")->click();
        return;
    }
    // Up and Down that reach the dialog itself are dropped, so QDialog does not act on them
    // either.
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) return;
    QDialog::keyPressEvent(e);
}

} // namespace pelavorine
