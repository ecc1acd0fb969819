#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace pelavorine {

struct ReglagesAction;
class Travail;

// " Création d'une action": the variable an action varies, its unit, value and range, and
// whether the curves it keeps get a comment. In the time-base mode the variable is TBASE and
// the unit "s", both fixed, and the range stays within what the interface can acquire.
class DialogueCreationAction : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Calcul, TBase };

    // What OK gives: the settings of the action, range as typed.
    struct Choix {
        QString nom;
        QString unite;
        double valeur = 0.0;
        double minimum = 0.0;
        double maximum = 0.0;
        bool commenter = false;
    };

    // `nom`: the variable preselected (an action's "Choix"); empty: the first candidate.
    DialogueCreationAction(Travail& travail, Mode mode, const QString& nom,
                           QWidget* parent = nullptr);

    // Runs the dialog (or hands it to the interception); true on OK.
    static bool Executer(DialogueCreationAction& dialogue);
    // Receives the dialog ready to be shown instead of running it, and answers whether OK was
    // pressed (a test fills the fields first), so that nothing blocks.
    using Interception = std::function<bool(DialogueCreationAction& dialogue)>;
    static void FixerInterception(Interception interception);

    // The fields read; false (the syntax error shown by the caller) when a number is
    // unreadable. In the time-base mode the bounds are kept between the minimal period and
    // the longest one.
    bool Lire(Choix& choix) const;

    Mode ModeDialogue() const { return mode_; }
    QComboBox* Variables() const { return variables_; }
    QComboBox* Unites() const { return unites_; }
    QLineEdit* Valeur() const { return valeur_; }
    QLineEdit* Minimum() const { return minimum_; }
    QLineEdit* Maximum() const { return maximum_; }
    QCheckBox* Commenter() const { return commenter_; }
    QPushButton* BoutonOk() const { return ok_; }

    // The fields of a candidate: those of its action when it has one, else its unit, its
    // value, half and twice the value.
    void Choisir(const QString& nom);

private:
    void Afficher(const ReglagesAction& r);

    Travail& travail_;
    const Mode mode_;
    double periodeMinimale_ = 0.0; // seconds (time-base mode)
    QComboBox* variables_ = nullptr;
    QComboBox* unites_ = nullptr;
    QLineEdit* valeur_ = nullptr;
    QLineEdit* minimum_ = nullptr;
    QLineEdit* maximum_ = nullptr;
    QCheckBox* commenter_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace pelavorine
