#pragma once

#include "core/tableur/Tableur.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace pelavorine {

class ChampReel;

// The "Remplir" page of a "Traitements" entry: the start value (a constant, or a ramp's
// initial value with its final value or step), or the expression of "Autre fonction", and
// whether the whole of NBPOINT or the selected rows only are treated (the selection at
// first). Only modifiable variables are concerned.
class DialogueRemplissage : public QDialog {
    Q_OBJECT
public:
    // `precedents` are the choices of the last fill, kept by the window.
    DialogueRemplissage(Remplissage genre, const ParametresRemplissage& precedents,
                        QWidget* parent = nullptr);

    // What OK applies.
    ParametresRemplissage Parametres() const;

    ChampReel* Debut() const { return debut_; }
    ChampReel* Fin() const { return fin_; }
    QRadioButton* Increment() const { return increment_; }
    QLineEdit* Expression() const { return expression_; }
    QRadioButton* Totalite() const { return totalite_; }

private:
    bool Valider();

    Remplissage genre_;
    ParametresRemplissage precedents_;
    ChampReel* debut_ = nullptr;
    ChampReel* fin_ = nullptr;
    QRadioButton* finale_ = nullptr;
    QRadioButton* increment_ = nullptr;
    QLineEdit* expression_ = nullptr;
    QRadioButton* totalite_ = nullptr;
    QRadioButton* partie_ = nullptr;
};

} // namespace pelavorine
