#pragma once

#include <QDialog>

class QRadioButton;

namespace pelavorine {

class BoiteIdentification;
class Travail;

// "Détection automatique de capteur": one panel per sensor the identification box holds,
// one-channel sensors first: its description, the choice of the channel to measure for a
// two-channel sensor that offers it, "Details", and "Étalonner" when its handler may calibrate
// it. However it is closed, each sensor remembers the channel chosen.
class DialogueDetectionCapteurs : public QDialog {
    Q_OBJECT
public:
    static inline const QString Titre = QStringLiteral("Détection automatique de capteur");
    static inline const QString Entete = QStringLiteral("Capteur(s) détecté(s)");

    DialogueDetectionCapteurs(Travail& travail, BoiteIdentification& boite,
                              QWidget* parent = nullptr);

    // The radio button of a channel (1 or 2) of the sensor of a socket; nullptr when that
    // sensor offers no choice.
    QRadioButton* Choix(int douille, int voie) const;
    // The text "Details" shows for the sensor of a socket.
    QString Details(int douille) const;

    void done(int resultat) override;

private:
    void Etalonner(int douille);

    Travail& travail_;
    BoiteIdentification& boite_;
};

} // namespace pelavorine
