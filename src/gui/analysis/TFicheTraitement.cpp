/*
 * Builds and drives the processing form: one constructor lays out the source and destination
 * lists, the four pages and the buttons, with a ramp branch and a processing branch chosen by the
 * operation. Only one of rampe_ or traitements_ is created, and every later method first asks
 * Rampe() so it never touches the other. Remplir fills the lists from the variable table and the
 * record, Afficher copies the record into the fields, and AfficherPanneaux shows only the panels
 * the operation needs. Each user choice goes to the core and the form redraws. Ok reads the shown
 * fields back into the record before the core validates and runs the operation.
 */
#include "gui/analysis/TFicheTraitement.h"

#include "core/analysis/RampeLineaire.h"
#include "core/store/ListeVariables.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "gui/app/Aide.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/ui/ChampScientifique.h"
#include "gui/windows/OutilSelection.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

namespace pelavorine {

namespace {

using E = EnregistrementTraitement;

// Longest unit kept for a ramp: LireRampe cuts the trimmed unit to this many characters, while the
// editor allows one more for the leading space of the " NAME" entries.
constexpr int kLongueurUnite = 10;

// Buttons are not auto-default, so Enter goes to Ok, the only default button, whichever button has
// the focus.
QPushButton* NouveauBouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    b->setAutoDefault(false);
    return b;
}

// The entry of a list that names nom (entries are " NAME"), -1 when none.
int Entree(const QComboBox* liste, const QString& nom) {
    // Both sides are trimmed and compared without case, so "temp" finds the entry " TEMP"; an
    // empty name matches nothing, even an empty entry.
    const QString cherche = nom.trimmed();
    if (cherche.isEmpty()) return -1;
    for (int k = 0; k < liste->count(); ++k)
        if (liste->itemText(k).trimmed().compare(cherche, Qt::CaseInsensitive) == 0) return k;
    return -1;
}

} // namespace

// The labels made by Etiqueter are collected in colonne_ here, and the page builders below add
// theirs, so AlignerEtiquettes can size them all.
TFicheTraitement::TFicheTraitement(FenetrePrincipale& bureau, Travail& travail, int operation,
                                   QWidget* parent)
    : QDialog(parent), bureau_(bureau), travail_(travail), operation_(operation) {
    setObjectName(QStringLiteral("FicheTraitement"));
    // The ramp gets RampeLineaire and the processings get Traitements; both work on the work's
    // shared record and its modified flag.
    if (Rampe()) {
        rampe_ = std::make_unique<RampeLineaire>(travail.Variables(), travail.hote(),
                                                 travail.MotDesDemandes(), travail.traitement,
                                                 travail.modifie);
        setWindowTitle(RampeLineaire::Legende());
    } else {
        traitements_ = std::make_unique<Traitements>(
            travail.Variables(), travail.TableDesFenetres(), travail.hote(),
            travail.MotDesDemandes(), travail.traitement, travail.modifie);
        setWindowTitle(Traitements::Legende(operation));
    }

    // The source and the destination (for the ramp: the name to create and its unit).
    auto* haut = new QGridLayout;
    // In the ramp the source list holds the name to create, and the destination list holds the
    // unit.
    source_ = new QComboBox(this);
    source_->setObjectName(QStringLiteral("ComboBoxSource"));
    source_->setMinimumContentsLength(12);
    etiquetteSource_ = Etiqueter(source_, Rampe() ? tr("Variable à créer") : tr("Variable source"));
    destination_ = new QComboBox(this);
    destination_->setObjectName(QStringLiteral("ComboBoxDestin"));
    destination_->setMinimumContentsLength(12);
    // A new name can be typed.
    destination_->setEditable(true);
    destination_->setInsertPolicy(QComboBox::NoInsert);
    // For a processing the limit is the record's name length; for a ramp it is the unit length
    // plus the leading space.
    destination_->lineEdit()->setMaxLength(Rampe() ? kLongueurUnite + 1 : E::LongueurNom);
    etiquetteDestination_ =
        Etiqueter(destination_, Rampe() ? tr("Unité") : tr("Variable destination"));
    if (Rampe()) {
        // The ramp's name can be new, so its list takes typed text; a processing source must be
        // one of the entries.
        source_->setEditable(true);
        source_->setInsertPolicy(QComboBox::NoInsert);
        source_->lineEdit()->setMaxLength(E::LongueurNom);
    }
    haut->addWidget(etiquetteSource_, 0, 0);
    haut->addWidget(source_, 0, 1);
    haut->addWidget(etiquetteDestination_, 1, 0);
    haut->addWidget(destination_, 1, 1);
    haut->setColumnStretch(1, 1);

    // CreerPageIntegDeriv creates parRapport_ and its label, so it must run before they are placed
    // in the top grid below.
    pageReechantillonnage_ = CreerPageReechantillonnage();
    pageIntegDeriv_ = CreerPageIntegDeriv();
    pageRampe_ = CreerPageRampe();
    pageAutres_ = CreerPageAutres();
    haut->addWidget(etiquetteParRapport_, 2, 0);
    haut->addWidget(parRapport_, 2, 1);

    ok_ = NouveauBouton("BoutonOk", tr("Ok"), this);
    ok_->setDefault(true);
    annuler_ = NouveauBouton("BoutonAnnuler", tr("Annuler"), this);
    aide_ = NouveauBouton("BoutonAide", tr("Aide"), this);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ok_);
    boutons->addWidget(annuler_);
    boutons->addWidget(aide_);

    auto* principal = new QVBoxLayout(this);
    // The form follows its panels: it shrinks by those hidden.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    principal->addLayout(haut);
    for (QWidget* page : {pageReechantillonnage_, pageIntegDeriv_, pageRampe_, pageAutres_})
        principal->addWidget(page);
    principal->addLayout(boutons);

    // Ok's result is not needed here, because a failure simply keeps the dialog open.
    connect(ok_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(annuler_, &QPushButton::clicked, this, &QDialog::reject);
    connect(aide_, &QPushButton::clicked, this, [this] { Aide::Ouvrir(PageAide()); });
    if (Rampe()) {
        // The values themselves do not depend on the unit, so a new unit only relabels the three
        // fields.
        connect(destination_, &QComboBox::currentTextChanged, this, [this] { UniteChoisie(); });
        // A value read again unchanged moves nothing.
        connect(initiale_, &ChampScientifique::valide, this, [this] {
            if (initiale_->Valeur() == rampe_->Initiale()) return;
            rampe_->FixerInitiale(initiale_->Valeur());
            AfficherRampe();
        });
        connect(finale_, &ChampScientifique::valide, this, [this] {
            if (finale_->Valeur() == rampe_->Finale()) return;
            rampe_->FixerFinale(finale_->Valeur());
            AfficherRampe();
        });
        connect(increment_, &ChampScientifique::valide, this, [this] {
            if (increment_->Valeur() == rampe_->Increment()) return;
            rampe_->FixerIncrement(increment_->Valeur());
            AfficherRampe();
        });
    } else {
        // activated is emitted only for the user's choices, not for the indices set while filling,
        // so filling cannot call back into the core.
        connect(source_, &QComboBox::activated, this, [this] { SourceChoisie(); });
        connect(parRapport_, &QComboBox::activated, this, [this] { ParRapportChoisi(); });
        // toggled fires on both check and uncheck; ModeChoisi reads the primitive button, so
        // either direction gives the right mode.
        connect(aire_, &QRadioButton::toggled, this, [this] { ModeChoisi(); });
        // findChild searches recursively, which finds the button inside the limits group; it is
        // connected only here because its lambda uses traitements_, which the ramp lacks.
        connect(findChild<QPushButton*>(QStringLiteral("BoutonLimitesFenetre")),
                &QPushButton::clicked, this, [this] {
                    traitements_->LimitesFenetre();
                    Afficher();
                });
    }
}

TFicheTraitement::~TFicheTraitement() = default;

QLabel* TFicheTraitement::Etiqueter(QWidget* champ, const QString& texte) {
    // The label takes the field's parent, so a label of a grouped field stays inside its group.
    auto* e = new QLabel(texte, champ->parentWidget());
    e->setBuddy(champ);
    // The labels outside the groups share the form's first column.
    if (!qobject_cast<QGroupBox*>(champ->parentWidget())) colonne_.push_back(e);
    return e;
}

ChampScientifique* TFicheTraitement::NouveauChamp(const char* nom, QWidget* parent) {
    auto* champ = new ChampScientifique(parent);
    champ->setObjectName(QLatin1String(nom));
    // Each scientific field takes the work's number settings.
    champ->FixerReglages(travail_.nombres);
    // The program's digit count.
    champ->FixerNbChiffres(std::max(1, std::abs(travail_.nombres.chiffres)));
    return champ;
}

QWidget* TFicheTraitement::CreerPageReechantillonnage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Reechantillonage"));
    auto* colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* ligne = new QHBoxLayout;
    points_ = new QSpinBox(page);
    points_->setObjectName(QStringLiteral("SpinPoints"));
    // The spin box itself clamps the count to the range Traitements allows.
    points_->setRange(Traitements::PointsMinimum, Traitements::PointsMaximum);
    ligne->addWidget(Etiqueter(points_, tr("Nombre de points")));
    ligne->addWidget(points_);
    ligne->addStretch();
    colonne->addLayout(ligne);

    auto* limites = new QGroupBox(tr(" Limites d'abscisse "), page);
    limites->setObjectName(QStringLiteral("GroupeLimites"));
    auto* grille = new QGridLayout(limites);
    inferieure_ = NouveauChamp("EditInferieure", limites);
    superieure_ = NouveauChamp("EditSuperieure", limites);
    grille->addWidget(Etiqueter(inferieure_, tr("Inférieure")), 0, 0);
    grille->addWidget(inferieure_, 0, 1);
    grille->addWidget(Etiqueter(superieure_, tr("Supérieure")), 1, 0);
    grille->addWidget(superieure_, 1, 1);
    auto* fenetre =
        NouveauBouton("BoutonLimitesFenetre", tr("Limites d'abscisse fenêtre"), limites);
    grille->addWidget(fenetre, 2, 0, 1, 2);
    colonne->addWidget(limites);

    auto* note = new QLabel(tr("L'abscisse doit être croissante à pas constant"), page);
    note->setObjectName(QStringLiteral("LabelNote"));
    colonne->addWidget(note);
    return page;
}

QWidget* TFicheTraitement::CreerPageIntegDeriv() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("IntegDeriv"));
    auto* colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);

    groupeMode_ = new QGroupBox(page);
    groupeMode_->setObjectName(QStringLiteral("GroupeMode"));
    groupeMode_->setAccessibleName(tr("Intégration"));
    auto* ligneMode = new QHBoxLayout(groupeMode_);
    aire_ = new QRadioButton(tr(" Aire"), groupeMode_);
    aire_->setObjectName(QStringLiteral("RadioAire"));
    primitive_ = new QRadioButton(tr(" Courbe primitive"), groupeMode_);
    primitive_->setObjectName(QStringLiteral("RadioPrimitive"));
    ligneMode->addWidget(aire_);
    ligneMode->addWidget(primitive_);
    ligneMode->addStretch();
    colonne->addWidget(groupeMode_);

    // " par rapport à" lines up with the source and the destination, above the page.
    parRapport_ = new QComboBox(this);
    parRapport_->setObjectName(QStringLiteral("ComboBoxParRapport"));
    parRapport_->setMinimumContentsLength(12);
    // The label's text depends on the operation.
    etiquetteParRapport_ = Etiqueter(parRapport_, Traitements::EtiquetteParRapport(operation_));

    echelle_ = new QCheckBox(tr("Échelle adaptée à la source"), page);
    echelle_->setObjectName(QStringLiteral("CaseEchelle"));
    colonne->addWidget(echelle_);
    lissage_ = new QCheckBox(tr(" Lissage"), page);
    lissage_->setObjectName(QStringLiteral("CaseLissage"));
    colonne->addWidget(lissage_);

    groupeBornes_ = new QGroupBox(page);
    groupeBornes_->setObjectName(QStringLiteral("GroupeBornes"));
    groupeBornes_->setAccessibleName(tr("Bornes"));
    auto* grille = new QGridLayout(groupeBornes_);
    borneMin_ = NouveauChamp("EditBorneMin", groupeBornes_);
    borneMax_ = NouveauChamp("EditBorneMax", groupeBornes_);
    grille->addWidget(Etiqueter(borneMin_, tr("Borne min")), 0, 0);
    grille->addWidget(borneMin_, 0, 1);
    grille->addWidget(Etiqueter(borneMax_, tr("Borne max")), 1, 0);
    grille->addWidget(borneMax_, 1, 1);
    colonne->addWidget(groupeBornes_);
    return page;
}

QWidget* TFicheTraitement::CreerPageRampe() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PageRampe"));
    auto* colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    auto* grille = new QGridLayout;
    initiale_ = NouveauChamp("EditInitiale", page);
    finale_ = NouveauChamp("EditFinale", page);
    increment_ = NouveauChamp("EditIncrement", page);
    grille->addWidget(Etiqueter(initiale_, tr("Valeur initiale")), 0, 0);
    grille->addWidget(initiale_, 0, 1);
    grille->addWidget(Etiqueter(finale_, tr("Valeur finale")), 1, 0);
    grille->addWidget(finale_, 1, 1);
    auto* ou = new QLabel(tr("ou"), page);
    ou->setObjectName(QStringLiteral("LabelOu"));
    grille->addWidget(ou, 2, 1, Qt::AlignHCenter);
    grille->addWidget(Etiqueter(increment_, tr("Incrément")), 3, 0);
    grille->addWidget(increment_, 3, 1);
    colonne->addLayout(grille);

    // The check group: a number over each box.
    auto* groupe = new QGroupBox(tr("Fenêtres"), page);
    groupe->setObjectName(QStringLiteral("GroupeFenetres"));
    auto* cases = new QGridLayout(groupe);
    const QStringList numeros =
        tr(" 1   2   3   4   5   6   7   8").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // fenetres_ has eight slots, so this loop's NbFenetres bound must stay within them;
    // CaseFenetre(numero) reads slot numero - 1.
    for (int k = 0; k < RampeLineaire::NbFenetres; ++k) {
        auto* numero = new QLabel(k < numeros.size() ? numeros[k] : QString::number(k + 1), groupe);
        auto* c = new QCheckBox(groupe);
        c->setObjectName(QStringLiteral("CaseFenetre%1").arg(k + 1));
        c->setAccessibleName(tr("Fenêtre %1").arg(k + 1));
        numero->setBuddy(c);
        cases->addWidget(numero, 0, k, Qt::AlignHCenter);
        cases->addWidget(c, 1, k, Qt::AlignHCenter);
        fenetres_[static_cast<std::size_t>(k)] = c;
    }
    colonne->addWidget(groupe);
    return page;
}

QWidget* TFicheTraitement::CreerPageAutres() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Autres"));
    auto* ligne = new QHBoxLayout(page);
    ligne->setContentsMargins(0, 0, 0, 0);
    ordre_ = new QSpinBox(page);
    ordre_->setObjectName(QStringLiteral("SpinOrdre"));
    // The lowest allowed order depends on the operation.
    ordre_->setRange(Traitements::OrdreMinimum(operation_), Traitements::OrdreMaximum);
    ligne->addWidget(Etiqueter(ordre_, tr("Ordre du lissage")));
    ligne->addWidget(ordre_);
    ligne->addStretch();
    return page;
}

QPushButton* TFicheTraitement::Bouton(const char* nom) const {
    // Looks up any descendant by object name, such as "BoutonOk" or "BoutonLimitesFenetre";
    // nullptr when none has it.
    return findChild<QPushButton*>(QLatin1String(nom));
}

QString TFicheTraitement::PageAide() const {
    return Rampe() ? QString::fromLatin1(PageAideRampe) : Traitements::PageAide(operation_);
}

QString TFicheTraitement::UniteDe(const QString& nom) const {
    const TableVariables& table = travail_.Variables();
    // The name is trimmed so list entries with a leading space still find their variable.
    const TypeId* v = table.Variable(table.IndexVariable(nom.trimmed()));
    return v ? v->Unite : QString();
}

// --- Filling -------------------------------------------------------------------------------

bool TFicheTraitement::Remplir() {
    if (Rampe()) {
        // The ramp has no source that could be missing, so its filling cannot fail.
        RemplirRampe();
        return true;
    }
    return RemplirTraitement();
}

bool TFicheTraitement::RemplirTraitement() {
    // When the core cannot open the operation, the lists stay untouched and the caller does not
    // show the form.
    if (!traitements_->Ouvrir(operation_)) return false;
    const TableVariables& table = travail_.Variables();
    const EnregistrementTraitement& e = traitements_->Enregistrement();
    {
        // The blockers keep the clearing and refilling from emitting while the lists are rebuilt.
        const QSignalBlocker b1(source_);
        const QSignalBlocker b2(destination_);
        const QSignalBlocker b3(parRapport_);
        source_->clear();
        source_->addItems(TextesListe(Traitements::Sources(table, operation_)));
        destination_->clear();
        // Typed or chosen, the destination is a bare name.
        for (const QString& texte : TextesListe(Traitements::Destinations(table, operation_)))
            destination_->addItem(texte.trimmed());
        parRapport_->clear();
        parRapport_->addItems(TextesListe(Traitements::VariablesParRapport(table)));
    }
    // The previous source while it is offered; otherwise the first one, chosen.
    const int index = Entree(source_, e.source);
    // A missing source gives index -1, raised to 0; the core is then told of that first entry so
    // the record follows the list.
    source_->setCurrentIndex(std::max(index, 0));
    if (index < 0) traitements_->ChoisirSource(source_->currentText());
    destination_->setCurrentText(e.destination);
    Afficher();
    return true;
}

void TFicheTraitement::RemplirRampe() {
    const TableVariables& table = travail_.Variables();
    EnregistrementTraitement& e = travail_.traitement;
    rampe_->Ouvrir();
    {
        const QSignalBlocker b1(source_);
        const QSignalBlocker b2(destination_);
        source_->clear();
        // The names suggested for the ramp are the smoothing destinations, stored bare like typed
        // names.
        for (const QString& texte : TextesListe(Traitements::Destinations(table, E::Lissage)))
            source_->addItem(texte.trimmed());
        source_->setCurrentText(e.rampeNom);
        destination_->clear();
        destination_->addItems(RampeLineaire::Unites());
        const int unite = Entree(destination_, e.rampeUnite);
        // A known unit selects its entry, an empty one selects the first entry, and any other unit
        // is shown typed with the leading space the entries use.
        if (unite >= 0)
            destination_->setCurrentIndex(unite);
        else if (e.rampeUnite.trimmed().isEmpty())
            destination_->setCurrentIndex(0);
        else
            destination_->setCurrentText(QLatin1Char(' ') + e.rampeUnite.trimmed());
    }
    // Bit k of the mask stands for window k + 1; a mask of 5 (binary 101) checks windows 1 and 3.
    for (int k = 0; k < RampeLineaire::NbFenetres; ++k)
        fenetres_[static_cast<std::size_t>(k)]->setChecked(e.rampeFenetres & (1u << k));
    Afficher();
}

void TFicheTraitement::Afficher() {
    if (Rampe()) {
        AfficherRampe();
        AfficherPanneaux();
        return;
    }
    const EnregistrementTraitement& e = traitements_->Enregistrement();
    {
        // The blockers stop the record's values from being sent back to the core as user choices,
        // most of all aire_'s toggled signal.
        const QSignalBlocker b1(points_);
        const QSignalBlocker b2(ordre_);
        const QSignalBlocker b3(aire_);
        const QSignalBlocker b4(primitive_);
        const QSignalBlocker b5(parRapport_);
        points_->setValue(e.nbPointsReechantillonnage);
        ordre_->setValue(e.ordreLissage);
        aire_->setChecked(!e.courbePrimitive);
        primitive_->setChecked(e.courbePrimitive);
        echelle_->setChecked(e.echelleAdaptee);
        lissage_->setChecked(e.lissageDerivee);
        const int x = Entree(parRapport_, e.parRapport);
        // A name the list lacks gives -1, which leaves the list with no selection.
        parRapport_->setCurrentIndex(x);
    }
    // The limits are in the processing window's abscissa, the bounds in the variable chosen.
    const QString uniteLimites =
        UniteDe(e.fenetre != 0 ? travail_.TableDesFenetres().NomAbscisse(e.fenetre) : e.parRapport);
    for (ChampScientifique* c : {inferieure_, superieure_})
        c->FixerUnite(uniteLimites);
    inferieure_->FixerValeur(e.limiteInferieure);
    superieure_->FixerValeur(e.limiteSuperieure);
    const QString uniteBornes = UniteDe(e.parRapport);
    for (ChampScientifique* c : {borneMin_, borneMax_})
        c->FixerUnite(uniteBornes);
    borneMin_->FixerValeur(e.borneInferieure);
    borneMax_->FixerValeur(e.borneSuperieure);
    AfficherPanneaux();
}

void TFicheTraitement::AfficherRampe() {
    // The unit is read from the editor, so the fields follow a unit typed but not yet confirmed.
    const QString unite = destination_->currentText().trimmed();
    for (ChampScientifique* c : {initiale_, finale_, increment_})
        c->FixerUnite(unite);
    initiale_->FixerValeur(rampe_->Initiale());
    finale_->FixerValeur(rampe_->Finale());
    increment_->FixerValeur(rampe_->Increment());
}

void TFicheTraitement::AfficherPanneaux() {
    if (Rampe()) {
        pageReechantillonnage_->hide();
        pageIntegDeriv_->hide();
        pageAutres_->hide();
        etiquetteParRapport_->hide();
        parRapport_->hide();
        pageRampe_->show();
        // The widths are measured after the visibility changes, because only the visible labels
        // count.
        AlignerEtiquettes();
        return;
    }
    // The core decides the page and each optional panel; the form only shows or hides them.
    const PanneauxTraitement p = traitements_->Panneaux();
    pageRampe_->hide();
    pageReechantillonnage_->setVisible(p.page == PageTraitement::Reechantillonnage);
    pageIntegDeriv_->setVisible(p.page == PageTraitement::IntegDeriv);
    pageAutres_->setVisible(p.page == PageTraitement::Autres);
    etiquetteDestination_->setVisible(p.destination);
    destination_->setVisible(p.destination);
    groupeMode_->setVisible(p.modeIntegration);
    etiquetteParRapport_->setVisible(p.parRapport);
    parRapport_->setVisible(p.parRapport);
    echelle_->setVisible(p.echelle);
    lissage_->setVisible(p.lissage);
    groupeBornes_->setVisible(p.bornes);
    AlignerEtiquettes();
}

void TFicheTraitement::AlignerEtiquettes() {
    // The fields of the pages start where the lists above them start.
    int largeur = 0;
    for (QLabel* e : colonne_)
        if (e->isVisibleTo(this)) largeur = std::max(largeur, e->sizeHint().width());
    for (QLabel* e : colonne_)
        e->setMinimumWidth(largeur);
}

// --- The user's choices ----------------------------------------------------------------------

void TFicheTraitement::SourceChoisie() {
    // The destination typed so far stays.
    const QString destination = destination_->currentText();
    traitements_->ChoisirSource(source_->currentText());
    Afficher();
    // Restored last so the redraw and the core's reaction to the new source cannot change what the
    // user typed.
    destination_->setCurrentText(destination);
}

void TFicheTraitement::ParRapportChoisi() {
    traitements_->ChoisirParRapport(parRapport_->currentText());
    Afficher();
}

void TFicheTraitement::ModeChoisi() {
    // The mode is written straight to the record, and only the panels are redrawn because which
    // ones show depends on it.
    traitements_->Enregistrement().courbePrimitive = primitive_->isChecked();
    AfficherPanneaux();
}

void TFicheTraitement::UniteChoisie() {
    for (ChampScientifique* c : {initiale_, finale_, increment_})
        c->FixerUnite(destination_->currentText().trimmed());
}

// --- Ok --------------------------------------------------------------------------------------

bool TFicheTraitement::LireChamps() {
    EnregistrementTraitement& e = traitements_->Enregistrement();
    const PanneauxTraitement p = traitements_->Panneaux();
    // Source and destination are stored before any field is validated, so a refused field still
    // leaves them in the record.
    e.source = source_->currentText();
    if (p.destination) e.destination = destination_->currentText().trimmed();
    // Only the page shown is read; fields of hidden pages and panels keep the record's previous
    // values.
    switch (p.page) {
    case PageTraitement::Reechantillonnage:
        if (!inferieure_->Valider() || !superieure_->Valider()) return false;
        // interpretText commits a number typed without Enter, so value() returns what the user
        // sees.
        points_->interpretText();
        e.nbPointsReechantillonnage = points_->value();
        e.limiteInferieure = inferieure_->Valeur();
        e.limiteSuperieure = superieure_->Valeur();
        break;
    case PageTraitement::IntegDeriv:
        if (p.bornes) {
            if (!borneMin_->Valider() || !borneMax_->Valider()) return false;
            e.borneInferieure = borneMin_->Valeur();
            e.borneSuperieure = borneMax_->Valeur();
        }
        // Without a selection the previous variable stays in the record.
        if (p.parRapport && parRapport_->currentIndex() >= 0)
            e.parRapport = parRapport_->currentText().trimmed();
        e.courbePrimitive = primitive_->isChecked();
        if (p.echelle) e.echelleAdaptee = echelle_->isChecked();
        if (p.lissage) e.lissageDerivee = lissage_->isChecked();
        break;
    case PageTraitement::Autres:
        ordre_->interpretText();
        e.ordreLissage = ordre_->value();
        break;
    default:
        break;
    }
    return true;
}

bool TFicheTraitement::LireRampe() {
    // All three values are validated before anything is written, so a refused value leaves the
    // ramp record as it was.
    for (ChampScientifique* c : {initiale_, finale_, increment_})
        if (!c->Valider()) return false;
    EnregistrementTraitement& e = travail_.traitement;
    e.rampeNom = source_->currentText().trimmed();
    // A unit typed longer than kLongueurUnite is cut: "millivolts!" keeps "millivolts".
    e.rampeUnite = destination_->currentText().trimmed().left(kLongueurUnite);
    std::uint32_t masque = 0;
    for (int k = 0; k < RampeLineaire::NbFenetres; ++k)
        if (fenetres_[static_cast<std::size_t>(k)]->isChecked()) masque |= 1u << k;
    e.rampeFenetres = masque;
    return true;
}

bool TFicheTraitement::Ok() {
    IssueTraitement issue;
    if (Rampe()) {
        if (!LireRampe()) return false;
        issue = rampe_->Ok();
    } else {
        if (!LireChamps()) return false;
        // For a part of a curve the order matters: the core validates first, the user selects the
        // part next, and only then is the part extracted.
        if (operation_ == E::Partie) {
            issue = traitements_->Valider();
            if (!issue.Reussi() || !ChoisirPartie()) return false;
            issue = traitements_->Executer();
        } else {
            issue = traitements_->Ok();
        }
    }
    // The core has shown its messages; a failure leaves the form open on the fields.
    if (!issue.Reussi()) return false;
    accept();
    return true;
}

bool TFicheTraitement::ChoisirPartie() {
    TableFenetres& table = travail_.TableDesFenetres();
    const int numero = traitements_->FenetreTraitement();
    const int source = traitements_->Enregistrement().caseSource;
    // The curve window is asked for only when the window table has that number.
    TFenCourbe* fenetre = table.Existe(numero) ? bureau_.Courbe(numero) : nullptr;
    if (!fenetre) {
        // A curve shown in no window has no part to choose.
        QApplication::beep();
        return false;
    }
    // The processing window in front and drawn; the form steps aside while the user places
    // the markers, and comes back where it was.
    bureau_.MontrerFenetre(numero);
    // Pending requests are handled so the window is drawn before the markers are placed on it.
    if (travail_.Demandes()) bureau_.TraiterDemandes();
    // The position is saved before hiding so the form comes back in the same place.
    const QPoint position = pos();
    hide();
    const PartieChoisie partie = bureau_.Selection().Choisir(*fenetre, source);
    // The extraction reads the part from the window.
    if (partie.demarree && partie.validee) table.FixerSelection(numero, partie.plage);
    move(position);
    show();
    // raise and activateWindow give the focus back to the form after the selection.
    raise();
    activateWindow();
    return partie.demarree && partie.validee;
}

// --- Keys ------------------------------------------------------------------------------------

bool TFicheTraitement::event(QEvent* e) {
    // F1 anywhere in the form is its own help, not the desk's.
    if (e->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        // Accepting the override turns F1 into a plain key press here, so an application-wide F1
        // shortcut is not triggered and keyPressEvent gets the key.
        e->accept();
        return true;
    }
    return QDialog::event(e);
}

void TFicheTraitement::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        // Clicking the button opens the help page of this operation, the same path as the Aide
        // button.
        aide_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace pelavorine
