#pragma once

#include "core/interface/TestCarte.h"

#include <QDialog>
#include <QTimer>
#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pelavorine {

class Travail;

// "Test de la carte": every analog input read live, test waveforms on the analog outputs and
// the logic ports read or driven, over TestCarte. Created once and kept hidden between uses;
// its cycle runs on a timer while it is shown, never in a waiting loop. Closing it ("Quitter",
// Escape, the title bar) puts the ports' directions back and every output at 0 V. Every
// control has a stable object name.
class TFicheTesterCarte : public QDialog {
    Q_OBJECT
public:
    // identificationEnCours: the sensor identification holds a port, the window shows one only.
    TFicheTesterCarte(Travail& travail, bool identificationEnCours, QWidget* parent = nullptr);
    ~TFicheTesterCarte() override;

    // Shows the window over the desk, modal but without waiting, and starts its cycle.
    void Ouvrir();
    void Quitter();
    TestCarte& Test() { return test_; }

    static constexpr const char* PageAide = "Acquisition/TesterSysteme.htm";

public slots:
    void reject() override; // Escape

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct GroupePort {
        TestCarte::Port port;
        bool sortie = false;
        bool luUneFois = false;
        int valeur = 0; // shown in the fields
        QGroupBox* groupe = nullptr;
        QWidget* bits = nullptr;
        std::array<QCheckBox*, 8> cases{};
        std::array<QLabel*, 8> leds{};
        QLineEdit* decimal = nullptr;
        QLineEdit* hexa = nullptr;
        QGroupBox* sens = nullptr;
        QRadioButton* enSortie = nullptr;
        QRadioButton* enEntree = nullptr;
    };

    void ConstruireEntrees(QWidget* parent);
    QGroupBox* ConstruireSortie(int sortie);
    void ConstruirePort(int rang);
    void MontrerEntrees();
    void MontrerCalibres();
    void RafraichirEntrees();
    void LirePort(GroupePort& g);
    void AfficherPort(GroupePort& g, int valeur, bool cases);
    void ChangerSens(GroupePort& g, bool sortie);
    // Bits ticked, or a field left: the port's displays follow and the outputs are written.
    void PortEdite(GroupePort& g, int valeur);
    void EcrirePorts();
    void ChoixChange();
    void Cycle();

    Travail& travail_;
    TestCarte test_;
    QTimer horloge_;
    bool emettre_ = true; // the next step of the cycle emits; else it reads
    bool ouverte_ = false;

    QCheckBox* differentiel_ = nullptr;
    QGroupBox* calibres_ = nullptr;
    QButtonGroup* choixCalibres_ = nullptr;
    std::array<QLabel*, PELAVORINE_DERNIERE_ENTREE + 1> libellesEntrees_{};
    std::array<QLineEdit*, PELAVORINE_DERNIERE_ENTREE + 1> binaires_{};
    std::array<QLineEdit*, PELAVORINE_DERNIERE_ENTREE + 1> volts_{};
    std::array<QGroupBox*, 2> sorties_{};
    std::array<QButtonGroup*, 2> formes_{};
    QGroupBox* frequences_ = nullptr;
    QButtonGroup* choixFrequence_ = nullptr;
    QCheckBox* inhiber_ = nullptr;
    QLabel* sansSortie_ = nullptr;
    std::array<GroupePort, 2> ports_{};
};

} // namespace pelavorine
