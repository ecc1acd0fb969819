#pragma once

#include "core/tableur/Tableur.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QRadioButton;

namespace pelavorine {

// " TRIER LES VALEURS": the variables the selection treats (the key preselected on its left
// column), the order and the part sorted. "Trier" sorts and the dialog stays open until
// "Fermer".
class DialogueTri : public QDialog {
    Q_OBJECT
public:
    DialogueTri(Tableur& tableur, const PlageTableur& selection, QWidget* parent = nullptr);

    QListWidget* Cles() const { return cles_; }
    QRadioButton* Decroissant() const { return decroissant_; }
    QRadioButton* Totalite() const { return totalite_; }
    QPushButton* BoutonTrier() const { return trier_; }

    // "Trier": the chosen key's values order the variables treated.
    void Trier();

signals:
    void trie();

private:
    Tableur& tableur_;
    PlageTableur selection_;
    QListWidget* cles_;
    QRadioButton* decroissant_ = nullptr;
    QRadioButton* totalite_ = nullptr;
    QPushButton* trier_ = nullptr;
};

} // namespace pelavorine
