/*
 * Paints and edits the cells of GrilleTableur. Modifiable cells keep the style's painting, while
 * the others are filled and drawn by hand. Editing uses a frameless QLineEdit whose key presses
 * and focus losses this delegate filters. Navigation keys first ask the grid to store the text
 * through TerminerSaisie and only then pass the key on to the grid. A focus loss schedules the
 * same storing for the next turn of the event loop.
 */
#include "gui/tableur/DelegueTableur.h"

#include "core/tableur/ModeleTableur.h"
#include "core/tableur/Tableur.h"
#include "gui/tableur/GrilleTableur.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

namespace pelavorine {

namespace {

// These are the backgrounds of non-modifiable cells: the first on a light grid, the second when
// the grid is Sombre.
const QColor kFondFixe(0xF0, 0xF0, 0xF0);
const QColor kFondFixeSombre(0x80, 0x80, 0x80);

// These are the keys that leave the cell. Left, Right, Home and End are not listed, so they fall
// through and move within the field's text.
bool EstNavigation(int touche) {
    return touche == Qt::Key_Up || touche == Qt::Key_Down || touche == Qt::Key_PageUp ||
           touche == Qt::Key_PageDown || touche == Qt::Key_Tab || touche == Qt::Key_Backtab;
}

} // namespace

DelegueTableur::DelegueTableur(GrilleTableur& grille)
    : QStyledItemDelegate(&grille), grille_(grille) {}

void DelegueTableur::paint(QPainter* peintre, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    const bool sombre = grille_.Sombre();
    // A modifiable cell keeps the style's painting. On a dark grid only the text colour changes to
    // white, on a copy of the option.
    if (index.data(ModeleTableur::RoleModifiable).toBool()) {
        if (!sombre) {
            QStyledItemDelegate::paint(peintre, option, index);
            return;
        }
        QStyleOptionViewItem o(option);
        o.palette.setColor(QPalette::Text, Qt::white);
        QStyledItemDelegate::paint(peintre, o, index);
        return;
    }
    const bool choisie = option.state & QStyle::State_Selected;
    // A selected fixed cell takes the palette's highlight. Its text is white when selected or on a
    // dark grid, black otherwise.
    const QColor fond = choisie ? option.palette.color(QPalette::Highlight)
                                : (sombre ? kFondFixeSombre : kFondFixe);
    const QColor texte = choisie || sombre ? QColor(Qt::white) : QColor(Qt::black);
    // Saving and restoring keep this cell's pen and font from reaching the next cell drawn with
    // the same painter.
    peintre->save();
    peintre->fillRect(option.rect, fond);
    peintre->setPen(texte);
    peintre->setFont(option.font);
    peintre->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    peintre->restore();
}

QWidget* DelegueTableur::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* editeur = new QLineEdit(parent);
    editeur->setFrame(false);
    // The field takes the grid's font, not the one in the option.
    editeur->setFont(grille_.font());
    editeur->setAccessibleName(tr("Valeur de la cellule"));
    return editeur;
}

void DelegueTableur::setEditorData(QWidget* editeur, const QModelIndex& index) const {
    if (auto* champ = qobject_cast<QLineEdit*>(editeur))
        champ->setText(index.data(Qt::EditRole).toString().trimmed());
}

void DelegueTableur::setModelData(QWidget* editeur, QAbstractItemModel* modele,
                                  const QModelIndex& index) const {
    if (auto* champ = qobject_cast<QLineEdit*>(editeur))
        modele->setData(index, champ->text(), Qt::EditRole);
}

bool DelegueTableur::eventFilter(QObject* objet, QEvent* event) {
    auto* editeur = qobject_cast<QLineEdit*>(objet);
    // Only QLineEdit editors are filtered here; any other object goes to the base filter.
    if (!editeur) return QStyledItemDelegate::eventFilter(objet, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Touche decides each key press: true swallows it.
        return Touche(editeur, static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride: {
        // The keys the cell takes are not the window's shortcuts.
        auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            // Accepting the override keeps these keys from firing a window shortcut, so they
            // arrive as KeyPress and Touche handles them.
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::FocusOut: {
        // Leaving the grid (another control of the window) stores the text; a refused text
        // brings the focus back. A box or a menu taking the focus leaves the edit alone, and
        // the window's deactivation stores it itself.
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(event)->reason();
        if (raison == Qt::PopupFocusReason || raison == Qt::ActiveWindowFocusReason) return false;
        // The check waits one turn of the event loop so the new focus widget is known. The
        // QPointer covers an editor deleted meanwhile.
        QTimer::singleShot(0, &grille_, [this, champ = QPointer<QLineEdit>(editeur)] {
            // Nothing happens if the grid has another editor, or if this one got the focus back.
            if (!champ || grille_.Editeur() != champ || champ->hasFocus()) return;
            if (QApplication::activeModalWidget()) return;
            QWidget* focus = QApplication::focusWidget();
            // Focus on the grid or one of its children keeps the edit going.
            if (focus && (focus == &grille_ || grille_.isAncestorOf(focus))) return;
            // A refused text sends the focus back to the field, so the edit continues.
            if (!grille_.TerminerSaisie() && champ) champ->setFocus();
        });
        return false;
    }
    default:
        return false;
    }
}

// The keys of the edit field: true when the key is consumed here.
bool DelegueTableur::Touche(QWidget* editeur, QKeyEvent* e) {
    const int touche = e->key();
    // Escape is swallowed, so the edit is neither closed nor reverted.
    if (touche == Qt::Key_Escape) return true;
    if (touche == Qt::Key_F1) {
        emit grille_.aideDemandee();
        return true;
    }
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // Descendre does both the storing and the move down.
        grille_.Descendre();
        return true;
    }
    if (EstNavigation(touche)) {
        // The text is stored before the grid moves; a refused text keeps the cell.
        if (grille_.TerminerSaisie()) {
            // A copy of the key is sent to the grid, so the view's own navigation moves the
            // current cell.
            QKeyEvent copie(QEvent::KeyPress, touche, e->modifiers(), e->text());
            QApplication::sendEvent(&grille_, &copie);
        }
        return true;
    }
    // Ctrl and Meta chords are not filtered here.
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString texte = e->text();
    // Keys with no text, or with several characters, pass through unfiltered.
    if (texte.size() != 1) return false;
    const QChar c = texte.front();
    if (c == QLatin1Char(',')) {
        // A typed comma becomes a decimal point, so typing 3,5 gives 3.5.
        static_cast<QLineEdit*>(editeur)->insert(QStringLiteral("."));
        return true;
    }
    // Other non-printing characters pass through. A printable character or backspace is swallowed
    // unless Tableur::ToucheAcceptee accepts it.
    if (!c.isPrint() && c != QLatin1Char('\b')) return false;
    return !Tableur::ToucheAcceptee(c);
}

} // namespace pelavorine
