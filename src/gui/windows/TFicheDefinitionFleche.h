#pragma once

#include "core/windows/FlecheFenetre.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QPushButton;
class QWidget;

namespace pelavorine {

// "Définition de la flêche": the colour, the shape ("Pointe unique", "Double pointe",
// "Droite") and the tip of an arrow, with a preview on the window colour. For a line only,
// the shape stays "Droite".
class TFicheDefinitionFleche : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageFleches = "\\Interface\\Fleches.htm";
    static constexpr const char* PageDroites = "\\Interface\\Droites.htm";

    TFicheDefinitionFleche(const FlecheFenetre& valeurs, const QColor& fond, bool droiteSeule,
                           QWidget* parent = nullptr);

    // Runs the dialog: true on OK, the arrow's colour, tip and shape then taken.
    static bool Demander(FlecheFenetre& valeurs, const QColor& fond, bool droiteSeule,
                         QWidget* parent = nullptr);
    // Receives the dialog ready to be shown instead of running it and answers whether OK was
    // pressed (a test fills it in first), so that nothing blocks.
    using Interception = std::function<bool(TFicheDefinitionFleche& dialogue)>;
    static void FixerInterception(Interception interception);

    const FlecheFenetre& Valeurs() const { return valeurs_; }
    void FixerCouleur(const QColor& couleur);
    QComboBox* Allure() const { return allure_; }
    QAbstractButton* BoutonPointe(int pointe) const;
    QWidget* Apercu() const { return apercu_; }

private:
    void ChoisirCouleur();
    void Montrer();

    FlecheFenetre valeurs_;
    QColor fond_;
    QComboBox* allure_ = nullptr;
    QButtonGroup* pointes_ = nullptr;
    QWidget* panneauPointe_ = nullptr;
    QWidget* apercu_ = nullptr;
    QPushButton* couleur_ = nullptr;
};

} // namespace pelavorine
