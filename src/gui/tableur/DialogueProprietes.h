#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pelavorine {

class Tableur;

// "Propriétés d'une variable" of a column: its unit, and its name for a channel variable
// (the only ones whose name may change here). OK hands both to the sheet.
class DialogueProprietes : public QDialog {
    Q_OBJECT
public:
    DialogueProprietes(Tableur& tableur, int colonne, QWidget* parent = nullptr);

    QLineEdit* Nom() const { return nom_; }
    QComboBox* Unite() const { return unite_; }
    // What OK does.
    void Appliquer();

private:
    Tableur& tableur_;
    int colonne_;
    QLineEdit* nom_;
    QComboBox* unite_;
};

} // namespace pelavorine
