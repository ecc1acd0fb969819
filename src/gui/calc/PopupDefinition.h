#pragma once

#include <QFrame>
#include <QStringList>

class QPlainTextEdit;

namespace pelavorine {

// The " Définition de fonction" pop-up: the description of the function word at the sheet
// editor's caret, shown beside the caret without taking the focus. Escape in the editor,
// a run of the sheet or leaving the editor closes it.
class PopupDefinition : public QFrame {
    Q_OBJECT

public:
    // Shows the pop-up of the word at the editor's caret, read from that description file;
    // null (and nothing shown) when the word has no description.
    static PopupDefinition* Montrer(QPlainTextEdit* editeur, const QString& descriptions);
    // Closes the editor's pop-up, if any.
    static void Fermer(QPlainTextEdit* editeur);

    PopupDefinition(QPlainTextEdit* editeur, const QStringList& lignes);
    QPlainTextEdit* Texte() const { return texte_; }

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    QPlainTextEdit* editeur_;
    QPlainTextEdit* texte_;
};

} // namespace pelavorine
