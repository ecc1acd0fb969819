#pragma once

#include "core/acquisition/EnregistrementCapteur.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelavorine {

class BoiteIdentification;
class ChampChaine;
class ChampReel;
class Travail;

// "Définition d'un capteur": the description, number and, channel by channel, the name, unit
// (its own or one of its extra units), scale, offset and display range of a sensor; the
// two-point calibration on an input of the interface; the defaults brought back; the handler's
// calibration. Accepting stores the sensor in the user's file and updates the inputs that hold
// it (and its socket of the box).
class DialogueDefinitionCapteur : public QDialog {
    Q_OBJECT
public:
    static inline const QString Titre = QStringLiteral("Définition d'un capteur");
    static inline const QString NomEtDescription =
        QStringLiteral("Vous devez entrer un nom et une description pour ce capteur");
    static inline const QString QuestionDefaut =
        QStringLiteral("Reprise des paramètres par défaut ?");
    static inline const QString PremiereVoie = QStringLiteral("Première voie         >>>");
    static inline const QString SecondeVoie = QStringLiteral("Seconde  voie                 <<<");
    static inline const QString PageAide = QStringLiteral("\\Acquisition\\Capteurs.htm");

    DialogueDefinitionCapteur(Travail& travail, const EnregistrementCapteur& capteur,
                              BoiteIdentification* boite, QWidget* parent = nullptr);

    // The record as the dialog holds it now (the channel shown as its fields are).
    EnregistrementCapteur Capteur();
    int VoieMontree() const { return voie_; }

    void ChangerVoie();
    void ChoisirUnite(int unite);
    void Defaut();
    // "Mesurer" of point 1 or 2: the input's calibre and gain, then its voltage.
    void Mesurer(int point);
    void Etalonner();
    // The scale and offset the two points give, when they do.
    struct Resultat {
        double echelle;
        double decalage;
    };
    std::optional<Resultat> EtalonnageDeuxPoints();

    void accept() override;

private:
    void Montrer();       // the fields of the channel shown, from capteur_
    bool Lire();          // the fields back into capteur_; false when a number is refused
    void RemplirEntree(); // calibres and gains of the input chosen
    void Recalculer();

    Travail& travail_;
    EnregistrementCapteur capteur_;
    BoiteIdentification* boite_;
    int voie_ = 1;
    bool recalcul_ = false;

    QLineEdit* descripteur_ = nullptr;
    QLabel* numero_ = nullptr;
    QPushButton* boutonVoie_ = nullptr;
    ChampChaine* nom_ = nullptr;
    QComboBox* unite_ = nullptr;
    ChampReel* ampli_ = nullptr;
    ChampReel* decal_ = nullptr;
    ChampReel* minimum_ = nullptr;
    ChampReel* maximum_ = nullptr;
    QPushButton* etalonner_ = nullptr;
    QGroupBox* deuxPoints_ = nullptr;
    QComboBox* entree_ = nullptr;
    QComboBox* calibre_ = nullptr;
    QComboBox* gain_ = nullptr;
    ChampReel* y_[2] = {};
    ChampReel* x_[2] = {};
    QLabel* resultat_ = nullptr;
};

} // namespace pelavorine
