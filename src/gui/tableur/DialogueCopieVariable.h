#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace pelavorine {

class Tableur;

// "Copier une variable": a table ("Source :", the current column's variable offered) copied
// onto a variable named in "Destination :", made when missing.
class DialogueCopieVariable : public QDialog {
    Q_OBJECT
public:
    DialogueCopieVariable(Tableur& tableur, const QString& source, QWidget* parent = nullptr);

    QComboBox* Source() const { return source_; }
    QLineEdit* Destination() const { return destination_; }
    // What OK does: false when nothing was copied.
    bool Appliquer();

private:
    Tableur& tableur_;
    QComboBox* source_;
    QLineEdit* destination_;
};

} // namespace pelavorine
