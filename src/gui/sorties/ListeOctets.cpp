/*
 * Limits a plain-text editor to one byte per line. Each printable key is tried against the line it
 * would produce and goes in only when logique::Saisie accepts that line. Enter is checked against
 * logique::RefusNombreLignes before a new line is made. Lines are read and written as a
 * QStringList split on newlines, and each cursor move reports the caret's line through
 * ligneChangee.
 */
#include "gui/sorties/ListeOctets.h"

#include "core/acquisition/SortiesLogiques.h"
#include "core/interface/EtatSortiesLogiques.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>

namespace pelavorine {

ListeOctets::ListeOctets(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { emit ligneChangee(LigneCourante() + 1); });
}

QStringList ListeOctets::Lignes() const {
    // An empty editor gives a list of one empty string, not an empty list.
    return toPlainText().split(QLatin1Char('\n'));
}

void ListeOctets::FixerLignes(const QStringList& lignes) {
    setPlainText(lignes.join(QLatin1Char('\n')));
}

int ListeOctets::LigneCourante() const {
    return textCursor().blockNumber();
}

void ListeOctets::AllerALaLigne(int ligne, bool selectionner) {
    // A negative line goes to the first one; a line past the end leaves the caret where it is.
    const QTextBlock bloc = document()->findBlockByNumber(std::max(ligne, 0));
    if (!bloc.isValid()) return;
    QTextCursor curseur(bloc);
    if (selectionner) curseur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(curseur);
}

void ListeOctets::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    emit entree();
}

void ListeOctets::keyPressEvent(QKeyEvent* e) {
    const int touche = e->key();
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // The check is on the line count the document would have after Enter.
        const QString refuse = logique::RefusNombreLignes(document()->blockCount() + 1);
        if (!refuse.isEmpty()) {
            emit refus(refuse);
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const QString texte = e->text();
    // Keys that give no single printable character, and Ctrl shortcuts, go to the editor
    // unchecked, so arrows, Backspace and copy and paste work normally.
    if (texte.size() != 1 || !texte.at(0).isPrint() || (e->modifiers() & Qt::ControlModifier)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // The line as the key would leave it, the selection replaced when it lies in the line.
    QTextCursor curseur = textCursor();
    // A selection that spans lines is refused with a beep.
    if (curseur.hasSelection() && curseur.document()->findBlock(curseur.selectionStart()) !=
                                      curseur.document()->findBlock(curseur.selectionEnd())) {
        QApplication::beep();
        return;
    }
    const QTextBlock bloc = curseur.block();
    const int debut = curseur.selectionStart() - bloc.position();
    const int fin = curseur.selectionEnd() - bloc.position();
    QString ligne = bloc.text();
    // For example, line "$1F" with the caret after "$1" and key "a" is checked as "$1aF".
    ligne.replace(debut, fin - debut, texte);
    const std::optional<QString> saisie = logique::Saisie(ligne);
    if (!saisie) {
        QApplication::beep();
        return;
    }
    // The character goes in upper case and replaces any selection, although the check was made
    // with the case as typed.
    curseur.insertText(texte.toUpper());
    setTextCursor(curseur);
}

} // namespace pelavorine
