#pragma once

#include "core/bureau/ConfigurationIcones.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pelavorine {

class BarreDesIcones;
class StockageConfiguration;

// " Barre d'icônes": the icons of the desk's bar with their pictures and hints, shown ones
// apart from hidden ones; "Afficher", "Masquer", "Haut", "Bas", the borders, the size and
// legends of the buttons, "Total". Every change goes to the bar at once; on closing, a
// changed bar is written to the settings when the user agrees.
class DialogueIcones : public QDialog {
    Q_OBJECT
public:
    DialogueIcones(BarreDesIcones& barre, StockageConfiguration& stockage,
                   QWidget* parent = nullptr);

    QListWidget* Liste() const { return liste_; }
    // Something differs from the bar as it was when the dialog opened.
    bool Modifie() const { return !(configuration_ == depart_); }

    void done(int resultat) override;

private:
    void Remplir(int courante);
    void Changer(int courante);
    int Courante() const;

    BarreDesIcones& barre_;
    StockageConfiguration& stockage_;
    ConfigurationIcones configuration_;
    ConfigurationIcones depart_;
    QListWidget* liste_ = nullptr;
    QCheckBox* bordures_ = nullptr;
    QRadioButton* grands_ = nullptr;
    QRadioButton* sansLegende_ = nullptr;
    QRadioButton* avecLegende_ = nullptr;
    QPushButton* total_ = nullptr;
};

} // namespace pelavorine
