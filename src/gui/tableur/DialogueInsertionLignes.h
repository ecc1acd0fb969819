#pragma once

#include <QDialog>

namespace pelavorine {

class ChampEntier;

// " INSERER DES LIGNES": how many rows "Insérer ligne(s)" inserts at the current row (1 at
// first, at most four digits).
class DialogueInsertionLignes : public QDialog {
    Q_OBJECT
public:
    explicit DialogueInsertionLignes(QWidget* parent = nullptr);

    ChampEntier* Champ() const { return nombre_; }
    int Nombre() const;

private:
    ChampEntier* nombre_;
};

} // namespace pelavorine
