#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pelavorine {

class ChampReel;
class Modelisation;
class Travail;

// What the estimation dialog offers again at its next opening.
struct ValeursEstimer {
    bool definies = false; // false until the dialog has been closed once
    int page = 0;
    double x = 0;
    int points = 101;
    QString destination;
    double inferieure = 0;
    double superieure = 1;
};

// The estimates of the current model: "Estimer une ordonnée" evaluates the model at a
// proposed abscissa, "Estimer une courbe" creates a variable of the model's values over a
// range of abscissas, with its own abscissa variable.
class TFicheEstimer : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\Modelisation.htm";

    TFicheEstimer(Modelisation& modele, Travail& travail, ValeursEstimer& valeurs,
                  QWidget* parent = nullptr);

    // "Valeur en X proposée" → "Valeur en Y calculée"; false after the failure's message.
    bool EstimerOrdonnee();
    // Creates the destination and its abscissa; false after "Erreur dans le calcul de la
    // courbe".
    bool EstimerCourbe();

    // Controls, for the desk and the tests.
    QTabWidget* Pages() const { return pages_; }
    ChampReel* EditX() const { return x_; }
    QLineEdit* EditY() const { return y_; }
    QSpinBox* SpinPoints() const { return points_; }
    QComboBox* ListeDestination() const { return destination_; }
    ChampReel* EditInferieure() const { return inferieure_; }
    ChampReel* EditSuperieure() const { return superieure_; }

protected:
    void done(int resultat) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* Etiqueter(QWidget* champ, const QString& texte);
    void Retenir();

    Modelisation& modele_;
    Travail& travail_;
    ValeursEstimer& valeurs_;

    QTabWidget* pages_ = nullptr;
    ChampReel* x_ = nullptr;
    QLineEdit* y_ = nullptr;
    QPushButton* calculerY_ = nullptr;
    QSpinBox* points_ = nullptr;
    QComboBox* destination_ = nullptr;
    QGroupBox* limites_ = nullptr;
    ChampReel* inferieure_ = nullptr;
    ChampReel* superieure_ = nullptr;
    QPushButton* calculerCourbe_ = nullptr;
    QPushButton* aide_ = nullptr;
    QPushButton* fermer_ = nullptr;
};

} // namespace pelavorine
