#pragma once

#include "core/analysis/TraceVecteurs.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;
class QWidget;

namespace pelavorine {

class FenetreVecteurs;
class Travail;

// Opens the modal vector plot for those names (empty = defaults), then frees it.
void OuvrirTraceVecteurs(QWidget* parent, Travail& travail, const QString& x, const QString& y,
                         const QString& t);

// The vector plot's dialog ("Tracé de vecteurs en mécanique"): the variable lists and the
// time mode, the point selector and its read-outs, the marking buttons, the animation and its
// speed, the digit count, the options, printing and the end. It only shows the plot
// (TraceVecteurs) and forwards the user's choices to it; the graph window draws it.
class TFicheVecteur : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\Vecteurs.htm";

    // Reads the options from the settings and the marks from the work's saved record, then
    // chooses the variables.
    TFicheVecteur(Travail& travail, const QString& x, const QString& y, const QString& t,
                  QWidget* parent = nullptr);
    ~TFicheVecteur() override;

    // "Terminer": the options to the settings, the saved record, a redraw of every window.
    void Terminer();

    TraceVecteurs& Trace() { return trace_; }
    FenetreVecteurs* Fenetre() const { return fenetre_; }
    QTimer* Minuterie() const { return minuterie_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override; // Escape or the close box end like "Terminer"

private:
    QWidget* CreerVariables();
    QWidget* CreerLectures();
    QWidget* CreerCommandes();
    void RemplirListes();
    // The lists, the units and the read-outs follow the plot; the graph window is redrawn.
    void Actualiser();
    void ActualiserLectures();
    void ActualiserEtats();
    void BasculerAnimation();
    void Options();
    void Imprimer();

    Travail& travail_;
    TraceVecteurs trace_;
    FenetreVecteurs* fenetre_ = nullptr;
    QTimer* minuterie_ = nullptr;
    bool termine_ = false;

    QComboBox* listeX_ = nullptr;
    QComboBox* listeY_ = nullptr;
    QComboBox* listeT_ = nullptr;
    QRadioButton* caseIntervalle_ = nullptr;
    QRadioButton* caseVariable_ = nullptr;
    QLineEdit* intervalle_ = nullptr;
    QSpinBox* point_ = nullptr;
    QSpinBox* chiffres_ = nullptr;
    QGroupBox* groupeVitesse_ = nullptr;
    QGroupBox* groupeAcceleration_ = nullptr;
    QLineEdit* lectures_[9] = {};
    QLabel* unites_[9] = {};
    QPushButton* memoriser_ = nullptr;
    QPushButton* effacer_ = nullptr;
    QPushButton* animation_ = nullptr;
    QSlider* vitesse_ = nullptr;
};

} // namespace pelavorine
