#pragma once

#include "core/configuration/ChoixOptions.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pelavorine {

class Configuration;
class StockageConfiguration;
class Travail;

// " Options de configuration": five pages over the options word, the display word, the
// number display, the colours, the dialog shade and the two folders. Colours and shade are
// shown at once; "Ok" applies everything (and stores it when the user agrees), cancel puts
// the colours and the shade back.
class TFicheOptions : public QDialog {
    Q_OBJECT
public:
    TFicheOptions(Configuration& configuration, Travail& travail, StockageConfiguration& stockage,
                  QWidget* parent = nullptr);

    ChoixOptions& Choix() { return choix_; }
    QTabWidget* Pages() const { return pages_; }
    // The help page of the page shown.
    QString PageAide() const;

    // The colours as the colour dialog would give them.
    void ChoisirCouleurEtat(const QColor& couleur);
    void ChoisirCouleurFond(const QColor& couleur);

    // After every colour or shade shown, and after "Ok" or cancel: the desk recolours what
    // it shows and redraws the windows.
    std::function<void()> couleursChangees;

    void accept() override;
    void reject() override;

private:
    void Lire();   // the controls from the choices
    void Ecrire(); // the choices from the controls
    void MontrerCouleurs();
    void Parcourir(QLineEdit* champ);
    void Signaler();

    Configuration& config_;
    StockageConfiguration& stockage_;
    ChoixOptions choix_;
    QTabWidget* pages_ = nullptr;
    // "Affichage"
    QCheckBox* grille_ = nullptr;
    QCheckBox* discontinuites_ = nullptr;
    QCheckBox* origines_ = nullptr;
    QCheckBox* pointsEspaces_ = nullptr;
    QCheckBox* menusOutils_ = nullptr;
    QCheckBox* arrondi_ = nullptr;
    QCheckBox* grecques_ = nullptr;
    QSpinBox* ecran_ = nullptr;
    // "Couleurs"
    QList<QRadioButton*> teintes_;
    QPushButton* couleurEtat_ = nullptr;
    QPushButton* couleurFond_ = nullptr;
    QCheckBox* standard_ = nullptr;
    QCheckBox* noirEtBlanc_ = nullptr;
    // "Nombres"
    QSpinBox* chiffres_ = nullptr;
    QCheckBox* ingenieur_ = nullptr;
    QCheckBox* sansZeros_ = nullptr;
    QCheckBox* seuil_ = nullptr;
    // "Défaut"
    QCheckBox* casse_ = nullptr;
    QCheckBox* historique_ = nullptr;
    QCheckBox* discret_ = nullptr;
    QCheckBox* vesk_ = nullptr;
    // "Dossiers"
    QLineEdit* travail_ = nullptr;
    QLineEdit* images_ = nullptr;
};

} // namespace pelavorine
