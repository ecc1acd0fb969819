#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pelavorine {

class Tableur;

// "AJOUTER UNE VARIABLE": the variables that may be shown ("Variables disponibles", several
// at a time) are added to the sheet or removed from it, and a new variable is created and
// shown ("Variable à créer": name and unit). Each button acts at once; "Fermer" ends.
class DialogueAjoutVariable : public QDialog {
    Q_OBJECT
public:
    explicit DialogueAjoutVariable(Tableur& tableur, QWidget* parent = nullptr);

    QListWidget* Disponibles() const { return disponibles_; }
    QLineEdit* Nom() const { return nom_; }
    QComboBox* Unite() const { return unite_; }

    // The buttons "Ajouter", "Enlever" (on the selected entries, deselected afterwards) and
    // "Créer" (then both fields are emptied).
    void Ajouter();
    void Enlever();
    void Creer();

private:
    void RemplirDisponibles();

    Tableur& tableur_;
    QListWidget* disponibles_;
    QLineEdit* nom_;
    QComboBox* unite_;
};

} // namespace pelavorine
