#pragma once

#include "dessin/DessinFenetre.h"

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace pelavorine {

class Travail;
class ZoneFenetres;

// "Exporter la figure": which curve window (the active one first), the figure's size in
// pixels (the window's size on screen until changed) and black and white. The file comes
// after it, from the save dialog.
class DialogueExportFigure : public QDialog {
    Q_OBJECT
public:
    DialogueExportFigure(Travail& travail, const ZoneFenetres& fenetres, int active,
                         QWidget* parent = nullptr);

    int Fenetre() const;
    QSize Taille() const;
    OptionsDessin Options() const;

private:
    // The size of the window chosen, as the screen shows it.
    void TailleDeLaFenetre();

    const ZoneFenetres& fenetres_;
    QComboBox* fenetre_ = nullptr;
    QSpinBox* largeur_ = nullptr;
    QSpinBox* hauteur_ = nullptr;
    QCheckBox* noirEtBlanc_ = nullptr;
};

} // namespace pelavorine
