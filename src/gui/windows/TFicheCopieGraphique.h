#pragma once

#include "core/windows/CopieGraphique.h"

#include <QDialog>
#include <functional>
#include <optional>

class QRadioButton;

namespace pelavorine {

struct BoutonsDialogue;

// "Copie graphique vers le presse papier": which part of the screen goes to the clipboard.
class TFicheCopieGraphique : public QDialog {
    Q_OBJECT
public:
    // `fenetreOuverte`: without a curve window only the desk can be copied.
    TFicheCopieGraphique(bool fenetreOuverte, QWidget* parent = nullptr);
    ~TFicheCopieGraphique() override;

    // Runs the dialog; the part chosen, nothing on cancel.
    static std::optional<copie::Partie> Choisir(bool fenetreOuverte, QWidget* parent = nullptr);
    // Receives the dialog ready instead of running it and answers whether OK was pressed, so
    // that a test chooses without blocking.
    using Interception = std::function<bool(TFicheCopieGraphique&)>;
    static void FixerInterception(Interception interception);

    QRadioButton* Choix(copie::Partie partie) const;
    copie::Partie Partie() const;

private:
    QRadioButton* choix_[3] = {};
};

} // namespace pelavorine
