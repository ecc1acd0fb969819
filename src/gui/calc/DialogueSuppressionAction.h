#pragma once

#include <QDialog>
#include <functional>

class QListWidget;

namespace pelavorine {

struct ActionsTravail;

// "Supprimer une action": the actions listed, "Action sur TBASE" first when it exists, then
// "Action sur " + name for each calculation action; one is chosen to be freed.
class DialogueSuppressionAction : public QDialog {
    Q_OBJECT
public:
    DialogueSuppressionAction(const ActionsTravail& actions, QWidget* parent = nullptr);

    // The action chosen: 0 for the time-base action, the slot 1..8 of a calculation action,
    // -1 when the dialog was cancelled.
    static int Choisir(const ActionsTravail& actions, QWidget* parent = nullptr);
    // Receives the dialog ready to be shown instead of running it, and answers whether an
    // entry was chosen (a test selects it first), so that nothing blocks.
    using Interception = std::function<bool(DialogueSuppressionAction& dialogue)>;
    static void FixerInterception(Interception interception);

    QListWidget* Liste() const { return liste_; }
    // The action of the selected entry, -1 when none is selected.
    int Choix() const;

private:
    QListWidget* liste_ = nullptr;
};

} // namespace pelavorine
