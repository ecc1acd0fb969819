#pragma once

#include "core/store/NomsLibres.h"

#include <QDialog>

class QRadioButton;

namespace pelavorine {

// "Modification de nom": asked when the name of the variable a tool produces was changed.
// " Créer une nouvelle variable" (chosen at first) leaves the existing variable as it is;
// the other choice renames it.
class BoiteChangementNom : public QDialog {
    Q_OBJECT
public:
    explicit BoiteChangementNom(const QString& nom, QWidget* parent = nullptr);

    // Asks the user; true = create a new variable, false = rename the existing one. A box
    // closed without OK keeps the first choice.
    static bool Demander(const QString& nom, QWidget* parent = nullptr);

    QRadioButton* ChoixCreer() const { return creer_; }
    QRadioButton* ChoixRenommer() const { return renommer_; }
    bool Resultat() const { return presentateur_.Resultat(); }

private:
    DialogueChangementNom presentateur_;
    QRadioButton* creer_;
    QRadioButton* renommer_;
};

} // namespace pelavorine
