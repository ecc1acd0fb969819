/*
 * Table view over the sheet's model that keeps cell editing under the sheet's control. An edit
 * opens through edit or Taper only after the sheet's CommencerSaisie agrees, and saisie_ remembers
 * the open cell. TerminerSaisie writes the editor text through the model and runs before a move by
 * mouse, header, Enter or context menu, so a refused text keeps the editor open and the current
 * cell in place. PlageTableur counts points from 1 while model rows count from 0, hence the
 * frequent plus or minus one. Most user actions end by emitting selectionChangee.
 */
#include "gui/tableur/GrilleTableur.h"

#include "core/store/Nombres.h"
#include "core/tableur/ModeleTableur.h"
#include "gui/tableur/DelegueTableur.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace pelavorine {

namespace {

// The point-number column.
constexpr int kLargeurNumeros = 48;

} // namespace

GrilleTableur::GrilleTableur(Tableur& tableur, QWidget* parent)
    : QTableView(parent), tableur_(tableur), modele_(new ModeleTableur(tableur, this)) {
    setObjectName(QStringLiteral("GrilleTableur"));
    setAccessibleName(tr("Grille du tableur"));
    setModel(modele_);
    setItemDelegate(new DelegueTableur(*this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Typing starts an edit through the key rules; a double click or F2 edits too.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setWordWrap(false);
    // Mouse tracking makes mouseMoveEvent fire with no button pressed, which the hovered value
    // needs.
    viewport()->setMouseTracking(true);

    QHeaderView* colonnes = horizontalHeader();
    colonnes->setSectionsMovable(true);
    colonnes->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView* lignes = verticalHeader();
    lignes->setFixedWidth(kLargeurNumeros);
    lignes->setSectionResizeMode(QHeaderView::Fixed);
    lignes->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The header viewports pass through eventFilter so that a header click stores the open edit
    // first.
    colonnes->viewport()->installEventFilter(this);
    lignes->viewport()->installEventFilter(this);
    connect(colonnes, &QHeaderView::sectionDoubleClicked, this, [this](int colonne) {
        if (!TerminerSaisie()) return;
        // After the edit is stored, the view moves to that column on the current row (point is row
        // + 1, point 1 when no cell is current) before asking for the column's properties.
        AllerA(colonne, std::max(currentIndex().row(), 0) + 1);
        emit proprietesDemandees();
    });
    setFont(FonteSaisie(true));
    Dimensionner();
    // A new layout of the sheet keeps the current cell where it was.
    connect(modele_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex c = currentIndex();
        // Column in x, row in y; (-1, -1) when no cell was current.
        courantAvantReset_ = c.isValid() ? QPoint(c.column(), c.row()) : QPoint(-1, -1);
    });
    connect(modele_, &QAbstractItemModel::modelReset, this, [this] {
        // The open editor's index does not survive a reset.
        saisie_ = QPersistentModelIndex();
        if (courantAvantReset_.x() < 0 || modele_->rowCount() == 0) return;
        // Clamped to the new size: a current cell on row 40 of a sheet now holding 10 rows comes
        // back on row 9 of the same column.
        const QModelIndex c =
            modele_->index(std::min(courantAvantReset_.y(), modele_->rowCount() - 1),
                           std::min(courantAvantReset_.x(), modele_->columnCount() - 1));
        // restauration_ keeps currentChanged from calling EntrerColonne for this restoring move.
        restauration_ = true;
        selectionModel()->setCurrentIndex(c, QItemSelectionModel::ClearAndSelect);
        restauration_ = false;
    });
}

void GrilleTableur::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // A new font changes the column width and header heights, so they are recomputed.
    if (event->type() == QEvent::FontChange) Dimensionner();
}

void GrilleTableur::Dimensionner() {
    // New columns take fifteen digits; the header shows its three lines.
    QHeaderView* colonnes = horizontalHeader();
    colonnes->setDefaultSectionSize(LargeurColonne());
    // Room for three header text lines plus 8 pixels of margin; rows below take the font height
    // plus 6.
    colonnes->setMinimumHeight(3 * QFontMetrics(colonnes->font()).lineSpacing() + 8);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
}

QFont GrilleTableur::FonteSaisie(bool lettresGrecques) {
    // Any font with the Greek letters serves; without them the serif font of the forms.
    QFont fonte(lettresGrecques ? QStringLiteral("DejaVu Sans")
                                : QStringLiteral("Times New Roman"));
    fonte.setStyleHint(lettresGrecques ? QFont::SansSerif : QFont::Serif);
    return fonte;
}

// A background counts as dark when one channel is zero and the three sum under 150, or when all
// three are under 80. Example: (0, 100, 40) has a zero channel and sums to 140, so it is dark;
// (90, 90, 90) is not.
bool GrilleTableur::FondSombre(const QColor& fond) {
    const int r = fond.red();
    const int g = fond.green();
    const int b = fond.blue();
    return (r * g * b == 0 && r + g + b < 150) || (r < 80 && g < 80 && b < 80);
}

bool GrilleTableur::Sombre() const {
    return FondSombre(viewport()->palette().color(QPalette::Base));
}

int GrilleTableur::LargeurColonne() const {
    return QFontMetrics(font()).horizontalAdvance(QString(15, QLatin1Char('5')));
}

// --- Selection ------------------------------------------------------------------------------

PlageTableur GrilleTableur::Selection() const {
    // The selection's ranges, never its cells one by one: a whole sheet may be selected.
    const QItemSelection choix = selectionModel()->selection();
    // With nothing selected the range is the current cell, or column 0 point 1 when there is none.
    if (choix.isEmpty()) {
        const QModelIndex c = currentIndex();
        const int colonne = c.isValid() ? c.column() : 0;
        const int point = c.isValid() ? c.row() + 1 : 1;
        return {colonne, colonne, point, point};
    }
    PlageTableur p{choix.front().left(), choix.front().right(), choix.front().top() + 1,
                   choix.front().bottom() + 1};
    // Ranges merge into their bounding rectangle: columns 1 to 2 on rows 0 to 4 plus column 5 on
    // row 9 give columns 1 to 5, points 1 to 10, cells in between included.
    for (const QItemSelectionRange& r : choix) {
        p.gauche = std::min(p.gauche, r.left());
        p.droite = std::max(p.droite, r.right());
        p.premier = std::min(p.premier, r.top() + 1);
        p.dernier = std::max(p.dernier, r.bottom() + 1);
    }
    return p;
}

int GrilleTableur::ColonneCourante() const {
    const QModelIndex c = currentIndex();
    return c.isValid() ? c.column() : 0;
}

void GrilleTableur::Selectionner(const PlageTableur& plage) {
    const int colonnes = modele_->columnCount();
    const int lignes = modele_->rowCount();
    if (colonnes == 0 || lignes == 0) return;
    // Ends outside the grid are clamped into it; points turn back into rows by subtracting 1.
    const auto borne = [](int v, int n) { return std::clamp(v, 0, n - 1); };
    const QModelIndex haut =
        modele_->index(borne(plage.premier - 1, lignes), borne(plage.gauche, colonnes));
    const QModelIndex bas =
        modele_->index(borne(plage.dernier - 1, lignes), borne(plage.droite, colonnes));
    // The current index moves without touching the selection, then the select replaces the whole
    // selection with the rectangle.
    selectionModel()->setCurrentIndex(haut, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(haut, bas), QItemSelectionModel::ClearAndSelect);
}

void GrilleTableur::AllerA(int colonne, int point) {
    Selectionner({colonne, colonne, point, point});
    scrollTo(currentIndex());
}

void GrilleTableur::ReduireSelection() {
    const QModelIndex c = currentIndex();
    // Only the current cell stays selected.
    if (c.isValid()) selectionModel()->select(c, QItemSelectionModel::ClearAndSelect);
}

// --- Editing --------------------------------------------------------------------------------

QModelIndex GrilleTableur::IndexSaisi() const {
    return saisie_;
}

QLineEdit* GrilleTableur::Editeur() const {
    if (!saisie_.isValid()) return nullptr;
    // The editor is the widget placed on the edited cell; there is none once the index is invalid
    // or the editor has closed.
    return qobject_cast<QLineEdit*>(indexWidget(saisie_));
}

bool GrilleTableur::EnSaisie() const {
    return Editeur() != nullptr;
}

bool GrilleTableur::TerminerSaisie() {
    QLineEdit* editeur = Editeur();
    if (!editeur) return true;
    // The sheet reads the text (and shows its error box when it cannot).
    if (!modele_->setData(saisie_, editeur->text(), Qt::EditRole)) {
        editeur->setFocus();
        return false;
    }
    saisie_ = QPersistentModelIndex();
    closeEditor(editeur, QAbstractItemDelegate::NoHint);
    emit selectionChangee();
    return true;
}

bool GrilleTableur::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only an edit about to open asks the sheet first (its undo record takes the cell).
    const bool ouverture = index.isValid() && (editTriggers() & trigger) && !indexWidget(index);
    if (!ouverture) return QTableView::edit(index, trigger, event);
    // A cell the model does not flag as editable never opens.
    if (!(modele_->flags(index) & Qt::ItemIsEditable)) return false;
    // Points are counted from 1, hence row + 1.
    if (!tableur_.CommencerSaisie(index.column(), index.row() + 1)) return false;
    // saisie_ is set only when the view really opened an editor.
    if (!QTableView::edit(index, trigger, event)) return false;
    saisie_ = index;
    return true;
}

void GrilleTableur::Taper(QChar c) {
    // A comma is taken as a decimal point.
    if (c == QLatin1Char(',')) c = QLatin1Char('.');
    if (!Tableur::ToucheAcceptee(c)) return;
    const PlageTableur p = Selection();
    // Typing edits the top-left cell of the selection, and only when its column may be changed.
    if (!tableur_.ColonneModifiable(p.gauche)) return;
    const QModelIndex cellule = modele_->index(p.premier - 1, p.gauche);
    if (!cellule.isValid()) return;
    // The selection shrinks to that cell, which is scrolled into view before it opens.
    AllerA(p.gauche, p.premier);
    if (!tableur_.CommencerSaisie(cellule.column(), cellule.row() + 1)) return;
    // AllEditTriggers with no event opens the editor whatever the view's triggers; the base edit
    // is called directly, bypassing the override, which is why CommencerSaisie runs just above.
    if (!QTableView::edit(cellule, QAbstractItemView::AllEditTriggers, nullptr)) return;
    saisie_ = cellule;
    // The typed character replaces the cell's text.
    if (QLineEdit* editeur = Editeur())
        editeur->setText(c == QLatin1Char('\b') ? QString() : QString(c));
    emit selectionChangee();
}

void GrilleTableur::Descendre() {
    if (!TerminerSaisie()) return;
    const QModelIndex c = currentIndex();
    if (!c.isValid()) return;
    // The column's statistics are refreshed once the edit is stored.
    tableur_.ActualiserStatistiques(c.column());
    // Moves one row down but not past the last: on row 9 of 10 it stays on row 9, point 10.
    AllerA(c.column(), std::min(c.row() + 1, modele_->rowCount() - 1) + 1);
}

// --- Keys and mouse -------------------------------------------------------------------------

void GrilleTableur::keyPressEvent(QKeyEvent* event) {
    // The keys an open cell leaves (its field has the focus and its own rules).
    if (EnSaisie()) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int touche = event->key();
    if (touche == Qt::Key_F1) {
        emit aideDemandee();
        return;
    }
    // Escape outside an edit is swallowed; the base class never sees it.
    if (touche == Qt::Key_Escape) return;
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        Descendre();
        return;
    }
    const QString texte = event->text();
    // A printable character or a backspace with no Control, Meta or Alt counts as typing; Tab is
    // left to the base class, which moves between cells.
    const bool caractere =
        texte.size() == 1 &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) &&
        (texte.front().isPrint() || texte.front() == QLatin1Char('\b'));
    if (caractere && touche != Qt::Key_Tab) {
        Taper(texte.front());
        return;
    }
    QTableView::keyPressEvent(event);
}

void GrilleTableur::mousePressEvent(QMouseEvent* event) {
    // Another cell is reached only once the cell being edited has been stored.
    if (EnSaisie() && indexAt(event->position().toPoint()) != QModelIndex(saisie_) &&
        !TerminerSaisie())
        return;
    QTableView::mousePressEvent(event);
}

void GrilleTableur::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    const QModelIndex i = indexAt(event->position().toPoint());
    // Only cells with a value under RoleValeur give a hover text, formatted by TexteNombre with 6
    // and led by a space; elsewhere the empty text clears it.
    const QVariant valeur = i.isValid() ? i.data(ModeleTableur::RoleValeur) : QVariant();
    emit valeurSurvolee(valeur.isValid() ? QStringLiteral(" ") + TexteNombre(6, valeur.toDouble())
                                         : QString());
}

void GrilleTableur::leaveEvent(QEvent* event) {
    QTableView::leaveEvent(event);
    // Leaving the grid clears the hovered value.
    emit valeurSurvolee(QString());
}

void GrilleTableur::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Emitted after each release so a selection dragged with the mouse is reported once finished.
    emit selectionChangee();
}

void GrilleTableur::contextMenuEvent(QContextMenuEvent* event) {
    // No menu opens while the open cell's text is refused.
    if (!TerminerSaisie()) return;
    emit menuDemande(event->globalPos());
}

bool GrilleTableur::eventFilter(QObject* objet, QEvent* event) {
    // A header click moves the current cell: the edit is stored first.
    if ((objet == horizontalHeader()->viewport() || objet == verticalHeader()->viewport()) &&
        (event->type() == QEvent::MouseButtonPress ||
         event->type() == QEvent::MouseButtonDblClick) &&
        !TerminerSaisie())
        return true;
    return QTableView::eventFilter(objet, event);
}

void GrilleTableur::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // EntrerColonne runs only on a real column change, with -1 when there was no previous cell,
    // and never during the reset restore.
    if (!restauration_ && current.isValid() &&
        (!previous.isValid() || current.column() != previous.column()))
        tableur_.EntrerColonne(current.column(), previous.isValid() ? previous.column() : -1);
    emit selectionChangee();
}

void GrilleTableur::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    emit selectionChangee();
}

} // namespace pelavorine
