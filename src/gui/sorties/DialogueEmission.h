#pragma once

#include "core/acquisition/ModeleEmission.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pelavorine {

class ChampReel;
class Travail;

// "Emission des sorties": the signal to send to an analog output, its duration in ms, the
// output when the interface has two, and whether it repeats until Escape. A view over
// ModeleEmission; "OK" refused leaves the dialog open with the message.
class DialogueEmission : public QDialog {
    Q_OBJECT
public:
    static inline const QString PageAide = QStringLiteral("\\Acquisition\\SortiesAnalogiques.htm");

    // `proposes`: the variable(s) offered (an output of the parameters form, the synthesised
    // signal); none offers every variable that can be emitted.
    DialogueEmission(Travail& travail, std::vector<int> proposes, QWidget* parent = nullptr);

    // Runs the dialog, then the emission it asks for: the emission's code, or
    // emission::RienEmis when the dialog was cancelled.
    static int Ouvrir(Travail& travail, QWidget* parent, std::vector<int> proposes = {});
    // Receives the dialog ready to be shown instead of running it and answers whether it was
    // accepted (a test fills it in and presses OK), so that nothing blocks.
    using Interception = std::function<bool(DialogueEmission& dialogue)>;
    static void FixerInterception(Interception interception);

    const ModeleEmission& Modele() const { return modele_; }
    QComboBox* Signal() const { return signal_; }
    ChampReel* Duree() const { return duree_; }
    QLabel* Indication() const { return indication_; }
    QGroupBox* Sorties() const { return sorties_; }
    QRadioButton* Premiere() const { return premiere_; }
    QRadioButton* Derniere() const { return derniere_; }
    QCheckBox* Permanent() const { return permanent_; }
    QPushButton* BoutonOk() const { return ok_; }

public slots:
    void accept() override; // "OK": checked by the model first

private:
    void SignalChoisi();
    int SlotChoisi() const;

    Travail& travail_;
    ModeleEmission modele_;
    QComboBox* signal_ = nullptr;
    ChampReel* duree_ = nullptr;
    QLabel* indication_ = nullptr;
    QGroupBox* sorties_ = nullptr;
    QRadioButton* premiere_ = nullptr;
    QRadioButton* derniere_ = nullptr;
    QCheckBox* permanent_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace pelavorine
