#pragma once

#include "core/analysis/OptionsVecteurs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pelavorine {

// The vector plot's options (" Affichage"): automatic scales, the two scales, the three
// colours, the curve style and which vectors are shown. "OK" takes the choices into the
// options and writes them to the settings; a scale that is not a positive number is refused.
class TFicheOptionsVecteurs : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\VecteursParametres.htm";
    static constexpr const char* PageEchelle = "\\Traitements\\VecteursEchelle.htm";

    TFicheOptionsVecteurs(OptionsVecteurs& options, QWidget* parent = nullptr);

    // "OK": false (and the dialog stays) while a scale is not a positive number.
    bool Ok();

    QCheckBox* CaseAutomatique() const { return automatique_; }
    QLineEdit* EditEchelleVitesse() const { return echelleVitesse_; }
    QLineEdit* EditEchelleAcceleration() const { return echelleAcceleration_; }
    QComboBox* ComboStyle() const { return style_; }
    QCheckBox* CaseVitesse() const { return vitesse_; }
    QCheckBox* CaseAcceleration() const { return acceleration_; }
    // The colour buttons keep their colour as the property "couleur" (Windows value).
    QPushButton* BoutonCouleur(int i) const { return couleurs_[i]; }

private:
    QPushButton* CreerCouleur(const char* nom, std::int32_t couleur);
    static void Peindre(QPushButton* bouton, std::int32_t couleur);

    OptionsVecteurs& options_;
    QCheckBox* automatique_ = nullptr;
    QLineEdit* echelleVitesse_ = nullptr;
    QLineEdit* echelleAcceleration_ = nullptr;
    QComboBox* style_ = nullptr;
    QCheckBox* vitesse_ = nullptr;
    QCheckBox* acceleration_ = nullptr;
    QPushButton* couleurs_[3] = {};
};

} // namespace pelavorine
