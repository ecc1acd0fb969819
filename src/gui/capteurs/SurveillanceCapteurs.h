#pragma once

#include "core/acquisition/BoiteIdentification.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

class QWidget;

namespace pelavorine {

class DialogueDetectionCapteurs;
class Travail;

// The desk's watch over the identification box: the box of the interface in use (looked for
// again when the interface changes), polled at start-up and then every "Attente" tenths of a
// second while the sensor identification option is on. A change is read again a second later;
// new sensors open the detection dialog, and once it is closed the sensors go on their inputs.
class SurveillanceCapteurs : public QObject {
    Q_OBJECT
public:
    SurveillanceCapteurs(Travail& travail, QWidget* fenetre);
    ~SurveillanceCapteurs() override;

    // Looks for the box and polls it once as at start-up (a sensor that is not there leaves
    // its inputs alone), then polls every `attente` tenths of a second.
    void Demarrer(int attente);
    // One poll. Nothing while the desk is busy, a poll or the detection dialog is under way,
    // the option is off, or the port is used as an output.
    void Scruter();

    // The box of the interface in use, nullptr when it has none.
    BoiteIdentification* Boite() const { return boite_.get(); }
    // The detection dialog while it is open.
    DialogueDetectionCapteurs* Dialogue() const;

    // The desk is busy (an acquisition runs): no poll.
    std::function<bool()> occupe;
    // A ratio sensor is plugged: the desk stops drawing points as they arrive.
    std::function<void()> surRapport;
    // The second reading after a change, in ms.
    int delaiRelecture = 1000;

signals:
    // The sensors found went on their inputs.
    void affectes();

private:
    void Suivre();
    void Lancer(bool demarrage);
    void Relire(bool demarrage);
    void Affecter(const BoiteIdentification::Scrutation& s, bool demarrage);

    Travail& travail_;
    QWidget* fenetre_;
    std::unique_ptr<BoiteIdentification> boite_;
    QString systeme_;
    bool suivi_ = false;
    bool enCours_ = false;
    QTimer minuterie_;
    QPointer<DialogueDetectionCapteurs> dialogue_;
};

} // namespace pelavorine
