/*
 * Sets up the notes editor and routes its keys: Alt with a letter toggles Greek typing, a single
 * character typed in that mode becomes the letter SaisieGrecque gives for it, and anything else
 * goes to QTextEdit.
 */
#include "gui/notes/EditeurNotes.h"

#include "gui/ui/SaisieGrecque.h"

#include <QKeyEvent>

namespace pelavorine {

EditeurNotes::EditeurNotes(QWidget* parent) : QTextEdit(parent) {
    setViewportMargins(6, 0, 6, 0);
    setAcceptRichText(true);
}

void EditeurNotes::keyPressEvent(QKeyEvent* e) {
    // An unset grecDisponible counts as available.
    const bool disponible = !grecDisponible || grecDisponible();
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool alt = (m & Qt::AltModifier) && !(m & (Qt::ControlModifier | Qt::MetaModifier));
    if (disponible && !isReadOnly() && alt && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        grec_ = !grec_;
        return;
    }
    if (disponible && grec_ && !isReadOnly() && e->text().size() == 1 &&
        !(m & Qt::ControlModifier)) {
        const QChar lettre = pelavorine::SaisieGrecque::LettrePourTouche(e->text()[0]);
        if (!lettre.isNull()) {
            insertPlainText(QString(lettre));
            return;
        }
    }
    QTextEdit::keyPressEvent(e);
}

} // namespace pelavorine
