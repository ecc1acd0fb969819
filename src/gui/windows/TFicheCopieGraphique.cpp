/*
 * Shows three radio choices for the part of the screen to copy to the clipboard, and returns the
 * one checked when OK is pressed. Choisir builds the dialog, then either runs it or hands it to
 * the interception a test has installed. On success it stores the answer in a function-local
 * static, and the next dialog checks that choice first. Without an open window, the other two
 * buttons are disabled and the desk part is checked, whatever was chosen before.
 */
#include "gui/windows/TFicheCopieGraphique.h"

#include "gui/ui/BoutonsDialogue.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelavorine {

namespace {

// Shared by every call of Choisir. It stays empty until FixerInterception sets it; from then on,
// dialogs are given to it instead of being run with exec.
TFicheCopieGraphique::Interception& InterceptionCourante() {
    static TFicheCopieGraphique::Interception interception;
    return interception;
}

// The part chosen last, offered again while the program runs.
copie::Partie& DernierChoix() {
    static copie::Partie partie = copie::Partie::Fenetre;
    return partie;
}

} // namespace

TFicheCopieGraphique::TFicheCopieGraphique(bool fenetreOuverte, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFicheCopieGraphique"));
    setWindowTitle(tr("Copie graphique vers le presse papier"));
    auto* groupe = new QGroupBox(tr("Partie à copier"), this);
    groupe->setObjectName(QStringLiteral("GroupeChoixCopie"));
    auto* lignes = new QVBoxLayout(groupe);
    const QString textes[] = {tr("Totalité du bureau"), tr("Fenêtre active"),
                              tr("Sélection manuelle")};
    // The button index is what Choix and Partie cast to and from copie::Partie, so the texts must
    // follow the order of that enum.
    for (int i = 0; i < 3; ++i) {
        choix_[i] = new QRadioButton(textes[i], groupe);
        lignes->addWidget(choix_[i]);
    }
    copie::Partie partie = DernierChoix();
    if (!fenetreOuverte) {
        choix_[1]->setEnabled(false);
        choix_[2]->setEnabled(false);
        partie = copie::Partie::Bureau;
    }
    Choix(partie)->setChecked(true);

    const BoutonsDialogue boutons =
        BoutonsDialogue::Creer(this, tr("OK"), QStringLiteral("Outils/CopieGraphique.htm"));
    connect(boutons.rangee, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(groupe);
    mise->addWidget(boutons.rangee);
}

TFicheCopieGraphique::~TFicheCopieGraphique() = default;

QRadioButton* TFicheCopieGraphique::Choix(copie::Partie partie) const {
    return choix_[static_cast<int>(partie)];
}

// Falls back to the desk when no button is checked.
copie::Partie TFicheCopieGraphique::Partie() const {
    for (int i = 0; i < 3; ++i)
        if (choix_[i]->isChecked()) return static_cast<copie::Partie>(i);
    return copie::Partie::Bureau;
}

std::optional<copie::Partie> TFicheCopieGraphique::Choisir(bool fenetreOuverte, QWidget* parent) {
    TFicheCopieGraphique d(fenetreOuverte, parent);
    // The dialog lives on the stack of this call, so an interception must not keep a reference to
    // it after returning.
    const bool ok =
        InterceptionCourante() ? InterceptionCourante()(d) : d.exec() == QDialog::Accepted;
    if (!ok) return std::nullopt;
    // Only an accepted choice is remembered; a cancel leaves the previous choice for the next
    // dialog.
    DernierChoix() = d.Partie();
    return d.Partie();
}

void TFicheCopieGraphique::FixerInterception(Interception interception) {
    InterceptionCourante() = std::move(interception);
}

} // namespace pelavorine
