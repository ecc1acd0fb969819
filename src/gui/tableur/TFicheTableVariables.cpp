/*
 * The modal dialog of the variables table, whose grid over ModeleTableVariables switches between
 * the list of variables and the points of the one examined. examine_ holds the slot in play; in
 * the list it follows the current row through LireLigneCourante. BasculerVue opens that slot's
 * points, by button, double click or Enter, and Escape or the same button goes back. The check
 * boxes, the spin box and the engineer box change the filter, the digits or the notation, each
 * followed by Actualiser and Afficher. The notation is restored when the dialog finishes and again
 * on destruction.
 */
#include "gui/tableur/TFicheTableVariables.h"

#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/MiseEnPage.h"
#include "gui/app/Aide.h"
#include "gui/tableur/GrilleTableur.h"
#include "gui/tableur/ImpressionTableVariables.h"
#include "gui/tableur/ModeleTableVariables.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

QPushButton* Bouton(const QString& texte, const char* nom, QWidget* parent) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QLatin1String(nom));
    // Enter belongs to the grid (it examines), never to a default button.
    b->setAutoDefault(false);
    return b;
}

// The min, max and unrounded-value fields, which only the code fills.
QLineEdit* ChampLecture(QWidget* parent) {
    auto* champ = new QLineEdit(parent);
    champ->setReadOnly(true);
    return champ;
}

} // namespace

// ingenieurInitial_ is read from the program's notation before the dialog can change it, so done
// and the destructor can put it back.
TFicheTableVariables::TFicheTableVariables(Travail& travail, QWidget* parent)
    : QDialog(parent), travail_(travail), table_(travail),
      modele_(new ModeleTableVariables(table_, this)), ingenieurInitial_(travail.nombres.ingenieur),
      selection_(new QGroupBox(tr("SÉLECTION"), this)),
      scalaire_(new QCheckBox(tr(" Scalaire"), selection_)),
      tableau_(new QCheckBox(tr(" Tableau"), selection_)),
      calculee_(new QCheckBox(tr(" Calculée"), selection_)),
      acquise_(new QCheckBox(tr(" Acquise"), selection_)),
      sortie_(new QCheckBox(tr(" Sortie"), selection_)), titre_(new QLabel(this)),
      grille_(new QTableView(this)), valeurs_(new QGroupBox(tr("VALEURS"), this)),
      minimum_(ChampLecture(valeurs_)), maximum_(ChampLecture(valeurs_)),
      editYi_(ChampLecture(valeurs_)), chiffres_(new QSpinBox(this)),
      ingenieur_(new QCheckBox(tr(" Ingénieur"), this)),
      examiner_(Bouton(tr("Examiner"), "BoutonExaminer", this)),
      supprimer_(Bouton(tr("Supprimer"), "BoutonSupprimer", this)),
      imprimer_(Bouton(tr(" &Imprimer"), "BoutonImprimer", this)),
      aide_(Bouton(tr("Aide"), "BoutonAide", this)),
      terminer_(Bouton(tr("&Terminer"), "BoutonTerminer", this)) {
    setWindowTitle(tr("Table des variables"));
    setModal(true);
    ConstruireSelection();

    grille_->setModel(modele_);
    grille_->setFont(GrilleTableur::FonteSaisie(travail_.options & option::LettresGrecques));
    grille_->verticalHeader()->hide();
    grille_->horizontalHeader()->setStretchLastSection(false);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->setMouseTracking(true);
    grille_->setAccessibleName(tr("Table des variables"));
    // The selected row in the system's highlight with white text.
    QPalette palette = grille_->palette();
    palette.setColor(QPalette::HighlightedText, Qt::white);
    grille_->setPalette(palette);
    // The grid's filter takes its keys; the viewport's filter takes mouse moves and the mouse
    // leaving.
    grille_->installEventFilter(this);
    grille_->viewport()->installEventFilter(this);

    auto* valeurs = new QHBoxLayout(valeurs_);
    const auto champ = [&](const QString& libelle, QLineEdit* edit) {
        auto* l = new QLabel(libelle, valeurs_);
        l->setBuddy(edit);
        valeurs->addWidget(l);
        valeurs->addWidget(edit);
    };
    champ(tr("Min"), minimum_);
    champ(tr("Max"), maximum_);
    editYi_->setObjectName(QStringLiteral("EditYi"));
    editYi_->setToolTip(tr("Valeur non arrondie"));
    editYi_->setAccessibleName(tr("Valeur non arrondie"));
    valeurs->addWidget(editYi_);

    auto* affichage = new QGroupBox(tr("AFFICHAGE"), this);
    auto* lignesAffichage = new QHBoxLayout(affichage);
    auto* libelleChiffres = new QLabel(tr("Nb chiffres"), affichage);
    libelleChiffres->setBuddy(chiffres_);
    // The stored digit count is clamped into the box's range 1..12 and written back, so the table
    // never formats with a count the box cannot show: 15 becomes 12.
    chiffres_->setRange(1, 12);
    chiffres_->setValue(std::clamp(table_.chiffres, 1, 12));
    table_.chiffres = chiffres_->value();
    ingenieur_->setChecked(travail.nombres.ingenieur);
    ingenieur_->setToolTip(tr("Affichage en notation ingénieur"));
    lignesAffichage->addWidget(libelleChiffres);
    lignesAffichage->addWidget(chiffres_);
    lignesAffichage->addWidget(ingenieur_);

    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {examiner_, supprimer_, imprimer_, aide_, terminer_})
        boutons->addWidget(b);

    auto* bas = new QHBoxLayout;
    bas->addWidget(valeurs_, 1);
    bas->addWidget(affichage);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(selection_);
    colonne->addWidget(titre_);
    colonne->addWidget(grille_, 1);
    colonne->addLayout(bas);
    colonne->addLayout(boutons);
    resize(640, 520);

    // Both a change of current row and a plain click re-read the row, so clicking the row already
    // current still refreshes examine_ and the buttons.
    connect(grille_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { LireLigneCourante(); });
    connect(grille_, &QTableView::clicked, this, [this] { LireLigneCourante(); });
    connect(grille_, &QTableView::doubleClicked, this, [this] {
        // A double click opens the points only from the list, and only when the row's variable can
        // be examined.
        if (!VueValeurs() && examiner_->isEnabled()) BasculerVue();
    });
    connect(chiffres_, &QSpinBox::valueChanged, this, [this](int n) {
        // The texts, title, min and max are worked out again with the new digit count.
        table_.chiffres = n;
        modele_->Actualiser();
        Afficher();
    });
    connect(ingenieur_, &QCheckBox::toggled, this, [this](bool oui) {
        // This sets the program-wide notation while the dialog is open; done and the destructor
        // restore it.
        travail_.nombres.ingenieur = oui;
        modele_->Actualiser();
        Afficher();
    });
    connect(examiner_, &QPushButton::clicked, this, &TFicheTableVariables::BasculerVue);
    connect(supprimer_, &QPushButton::clicked, this, &TFicheTableVariables::Supprimer);
    connect(imprimer_, &QPushButton::clicked, this, qOverload<>(&TFicheTableVariables::Imprimer));
    connect(aide_, &QPushButton::clicked, this,
            [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    connect(terminer_, &QPushButton::clicked, this, &QDialog::accept);

    // The first row is made current and read, so examine_ and the buttons start from it.
    Afficher();
    grille_->selectRow(0);
    LireLigneCourante();
}

TFicheTableVariables::~TFicheTableVariables() {
    // " Ingénieur" acted on the program's notation while the window lived.
    travail_.nombres.ingenieur = ingenieurInitial_;
}

// The dialog frees itself once closed. A slot above 0 opens straight on its points when it can be
// examined, and on the list otherwise. When it finishes, the program is asked to redraw.
TFicheTableVariables* TFicheTableVariables::Ouvrir(Travail& travail, QWidget* parent, int slot) {
    auto* fiche = new TFicheTableVariables(travail, parent);
    fiche->setAttribute(Qt::WA_DeleteOnClose);
    fiche->setWindowModality(Qt::ApplicationModal);
    if (slot > 0) fiche->Examiner(slot);
    QObject::connect(fiche, &QDialog::finished, fiche,
                     [&travail] { travail.DemanderMiseAJour(demande::Redessiner); });
    fiche->show();
    fiche->raise();
    fiche->activateWindow();
    return fiche;
}

void TFicheTableVariables::done(int resultat) {
    // The notation is the program's again before the windows are redrawn, not only once the
    // window is freed.
    travail_.nombres.ingenieur = ingenieurInitial_;
    QDialog::done(resultat);
}

void TFicheTableVariables::ConstruireSelection() {
    auto* cases = new QHBoxLayout(selection_);
    for (QCheckBox* c : {scalaire_, tableau_, calculee_, acquise_, sortie_}) {
        c->setChecked(true);
        cases->addWidget(c);
    }
    // Reacts to clicked rather than toggled, so the setChecked calls below start no second
    // FiltreChange.
    connect(tableau_, &QCheckBox::clicked, this, [this](bool coche) {
        // " Tableau" carries " Acquise" and " Sortie" with it.
        acquise_->setChecked(coche);
        sortie_->setChecked(coche);
        FiltreChange();
    });
    for (QCheckBox* c : {scalaire_, calculee_, acquise_, sortie_})
        connect(c, &QCheckBox::clicked, this, [this] { FiltreChange(); });
}

bool TFicheTableVariables::VueValeurs() const {
    return modele_->VueValeurs();
}

bool TFicheTableVariables::Examiner(int slot) {
    // A slot that cannot be examined leaves the view as it is and gives false.
    if (!table_.ExaminerPossible(slot)) return false;
    examine_ = slot;
    if (!VueValeurs()) BasculerVue();
    return true;
}

void TFicheTableVariables::FiltreChange() {
    FiltreTableVariables& f = table_.filtre;
    f.scalaire = scalaire_->isChecked();
    f.tableau = tableau_->isChecked();
    f.calculee = calculee_->isChecked();
    f.acquise = acquise_->isChecked();
    f.sortie = sortie_->isChecked();
    modele_->Actualiser();
    // The variable examined stays current while it is listed.
    grille_->selectRow(std::max(modele_->LigneDeSlot(examine_), 0));
    LireLigneCourante();
    Afficher();
}

void TFicheTableVariables::LireLigneCourante() {
    // In the values view the rows hold points, not variables, so examine_ keeps the slot being
    // shown.
    if (VueValeurs()) return;
    const QModelIndex courante = grille_->currentIndex();
    // With no current index row 0 is read; the empty row gives slot 0.
    examine_ = modele_->SlotDeLigne(courante.isValid() ? courante.row() : 0);
    MettreAJourBoutons();
}

void TFicheTableVariables::MettreAJourBoutons() {
    // In the values view Examiner leads back to the list, so it stays enabled; Supprimer acts only
    // in the list.
    examiner_->setEnabled(VueValeurs() || table_.ExaminerPossible(examine_));
    supprimer_->setEnabled(!VueValeurs() && table_.SupprimerPossible(examine_));
}

void TFicheTableVariables::Afficher() {
    const bool valeurs = VueValeurs();
    selection_->setVisible(!valeurs);
    valeurs_->setVisible(valeurs);
    examiner_->setText(valeurs ? tr("Variables") : tr("Examiner"));
    if (valeurs) {
        titre_->setText(table_.TitreValeurs(examine_));
        minimum_->setText(table_.TexteMinimum(examine_));
        maximum_->setText(table_.TexteMaximum(examine_));
        // Nothing is selectable in the values view, as the model's flags also say.
        grille_->setSelectionMode(QAbstractItemView::NoSelection);
    } else {
        titre_->setText(tr("Liste des variables disponibles"));
        editYi_->clear();
        grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    MettreAJourBoutons();
    AjusterColonnes();
}

void TFicheTableVariables::BasculerVue() {
    if (VueValeurs()) {
        modele_->AfficherListe();
        Afficher();
        // Back in the list the examined variable's row is current again, or the first row when the
        // filter hides it.
        grille_->selectRow(std::max(modele_->LigneDeSlot(examine_), 0));
        LireLigneCourante();
    } else {
        // Without an examinable slot nothing changes, not even the focus.
        if (!table_.ExaminerPossible(examine_)) return;
        modele_->AfficherValeurs(examine_);
        Afficher();
    }
    grille_->setFocus();
}

void TFicheTableVariables::Supprimer() {
    if (VueValeurs() || !table_.Supprimer(examine_)) return;
    // The row is taken before Actualiser and clamped after it: deleting the last of 5 rows leaves
    // row 3 current, and with none left the empty row 0.
    const int ligne = grille_->currentIndex().row();
    modele_->Actualiser();
    grille_->selectRow(std::clamp(ligne, 0, modele_->rowCount() - 1));
    LireLigneCourante();
    Afficher();
}

int TFicheTableVariables::Pages(const QPrinter& imprimante) const {
    // Built from the same title and texts as Imprimer, so the range offered matches what prints.
    return ImpressionTableVariables(table_.TitreImpression(examine_, VueValeurs()),
                                    modele_->Textes())
        .Pages(imprimante);
}

bool TFicheTableVariables::Imprimer(QPrinter& imprimante, int premiere, int derniere, int copies) {
    const ImpressionTableVariables impression(table_.TitreImpression(examine_, VueValeurs()),
                                              modele_->Textes());
    const bool reussi = impression.Imprimer(imprimante, premiere, derniere, copies);
    // A refused printer is reported through the host with MiseEnPage's message.
    if (!reussi) travail_.hote().Erreur(MiseEnPage::MessageErreur());
    grille_->setFocus();
    return reussi;
}

void TFicheTableVariables::Imprimer() {
    QPrinter imprimante(QPrinter::HighResolution);
    const int pages = Pages(imprimante);
    QPrintDialog dialogue(&imprimante, this);
    // The range offered is at least 1..1, even when the table fills no page.
    dialogue.setMinMax(1, std::max(pages, 1));
    dialogue.setOption(QAbstractPrintDialog::PrintPageRange);
    // A cancelled dialog prints nothing and gives the focus back to the grid.
    if (dialogue.exec() != QDialog::Accepted) {
        grille_->setFocus();
        return;
    }
    // The copies are printed here, page range and all: the printer makes one of each.
    const int copies = std::max(imprimante.copyCount(), 1);
    imprimante.setCopyCount(1);
    // A page number of 0 means no range was chosen: the whole table, from page 1 to the last.
    const int premiere = imprimante.fromPage() > 0 ? imprimante.fromPage() : 1;
    const int derniere = imprimante.toPage() > 0 ? imprimante.toPage() : pages;
    Imprimer(imprimante, premiere, derniere, copies);
}

void TFicheTableVariables::MontrerValeur(const QModelIndex& index) {
    const int point = modele_->PointDe(index);
    editYi_->setText(point > 0 ? table_.TexteValeurPoint(examine_, point) : QString());
}

bool TFicheTableVariables::eventFilter(QObject* objet, QEvent* evenement) {
    // Over the viewport the mouse position names a cell whose unrounded value goes in editYi_;
    // leaving the viewport clears it.
    if (objet == grille_->viewport()) {
        if (evenement->type() == QEvent::MouseMove)
            MontrerValeur(
                grille_->indexAt(static_cast<QMouseEvent*>(evenement)->position().toPoint()));
        else if (evenement->type() == QEvent::Leave)
            editYi_->clear();
    } else if (objet == grille_ && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        // Enter is taken before the grid handles it: in the list it opens the points, in the
        // values view it does nothing.
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            if (!VueValeurs()) BasculerVue();
            return true;
        }
        // Escape and F1 pressed on the grid go straight to the dialog's own key handling and stop
        // there.
        if (touche == Qt::Key_Escape || touche == Qt::Key_F1) {
            keyPressEvent(static_cast<QKeyEvent*>(evenement));
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFicheTableVariables::keyPressEvent(QKeyEvent* evenement) {
    switch (evenement->key()) {
    case Qt::Key_Escape:
        // From the points back to the list; from the list, the window closes.
        if (VueValeurs())
            BasculerVue();
        else
            reject();
        return;
    case Qt::Key_F1:
        Aide::Ouvrir(QString::fromLatin1(PageAide));
        return;
    // Enter is consumed here and never passed on to QDialog's handling.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(evenement);
    }
}

void TFicheTableVariables::resizeEvent(QResizeEvent* evenement) {
    QDialog::resizeEvent(evenement);
    // The columns are fitted to the viewport again on every resize, and also when the dialog is
    // shown.
    AjusterColonnes();
}

void TFicheTableVariables::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    AjusterColonnes();
    grille_->setFocus();
}

void TFicheTableVariables::AjusterColonnes() {
    const int largeur = grille_->viewport()->width();
    QHeaderView* entete = grille_->horizontalHeader();
    if (VueValeurs()) {
        // Point numbers 80 pixels wide, the values sharing the rest.
        const int valeur = std::max((largeur - 163) / 2, 40);
        for (int c : {0, 2})
            entete->resizeSection(c, 80);
        for (int c : {1, 3})
            entete->resizeSection(c, valeur);
    } else {
        // The list splits the width in sevenths, with columns 0 and 2 at two sevenths each: 700
        // pixels give 200, 100, 200 and then 191 for column 3.
        const int w = std::max(largeur / 7, 20);
        entete->resizeSection(0, 2 * w);
        entete->resizeSection(1, w);
        entete->resizeSection(2, 2 * w);
        entete->resizeSection(3, std::max(largeur - 5 * w - 9, 40));
    }
}

} // namespace pelavorine
