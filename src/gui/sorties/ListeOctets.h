#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace pelavorine {

// One byte list of the logic-outputs form: a byte a line, typed in decimal or in hexadecimal
// after a "$". A key that would leave its line no byte is refused, letters go in upper case,
// and a line past the 40th is refused with "Trop de lignes".
class ListeOctets : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ListeOctets(QWidget* parent = nullptr);

    QStringList Lignes() const;
    void FixerLignes(const QStringList& lignes);
    // Puts the caret at the start of the line (from 0) and selects it when asked.
    void AllerALaLigne(int ligne, bool selectionner = false);
    int LigneCourante() const; // from 0

signals:
    void entree();                    // the list takes the focus
    void ligneChangee(int numero);    // the caret's line, from 1
    void refus(const QString& texte); // a line past the 40th

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

} // namespace pelavorine
