#pragma once

#include "core/configuration/DefinitionSysteme.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace pelavorine {

class Configuration;
class StockageConfiguration;
class Travail;

// "DEFINITION DU SYSTEME D'ACQUISITION": a view over DefinitionSysteme, which holds every
// rule. From the menu the fields stay read-only until "Modifier"; at the first start they are
// open at once. Every control has a stable object name.
class TFicheMenuMateriel : public QDialog {
    Q_OBJECT
public:
    TFicheMenuMateriel(Travail& travail, Configuration& configuration,
                       StockageConfiguration& stockage, bool premierDemarrage,
                       std::function<void()> reinitialiser, QWidget* parent = nullptr);

    // Runs the dialog modally; true when it reported a change (a field, or "Tester").
    static bool Executer(Travail& travail, Configuration& configuration,
                         StockageConfiguration& stockage, bool premierDemarrage,
                         std::function<void()> reinitialiser, QWidget* parent);

    DefinitionSysteme& Definition() { return definition_; }

    static constexpr const char* PageAide = "Acquisition/ChoisirSysteme.htm";

public slots:
    void accept() override; // OK: asks and applies
    void reject() override; // Annuler, Escape, the title bar: goes back

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void Rafraichir();
    void Verrouiller();
    void MontrerMemo(QPlainTextEdit* memo);
    void ChoisirSysteme(int index);
    // Hands the fields left with a change to the rules; false when an address is refused.
    bool QuitterAdresse(int champ);
    void QuitterTempo();
    void Tester();

    DefinitionSysteme definition_;
    bool termine_ = false;
    bool miseAJour_ = false; // the fields are being filled, not typed in
    bool tempoEnCours_ = false;
    int choix_ = 0;

    QComboBox* systemes_ = nullptr;
    QLabel* refusees_ = nullptr;
    QLabel* version_ = nullptr;
    QGroupBox* parametres_ = nullptr;
    QLabel* libelleAdresse_ = nullptr;
    QLineEdit* adresse_ = nullptr;
    QLabel* libelleAdresse2_ = nullptr;
    QLineEdit* adresse2_ = nullptr;
    QLabel* libelleTempo_ = nullptr;
    QSpinBox* tempo_ = nullptr;
    QLabel* uniteTempo_ = nullptr;
    QGroupBox* info_ = nullptr;
    QPlainTextEdit* memoInfo_ = nullptr;
    QPlainTextEdit* memoTexte_ = nullptr;
    QPlainTextEdit* memoTempo_ = nullptr;
    QPushButton* modifier_ = nullptr;
    QPushButton* tester_ = nullptr;
    bool echelle_ = false;
};

} // namespace pelavorine
