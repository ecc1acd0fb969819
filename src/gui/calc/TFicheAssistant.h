#pragma once

#include "core/calc/DescriptionsFonctions.h"
#include "core/calc/ModeleAssistant.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace pelavorine {

class Travail;

// The function assistant ("Assistant de la feuille de calcul."): a formula line assembled
// from the keypad, the template lists and the variables, with the chosen function's
// description, then sent into the sheet editor. A view over ModeleAssistant.
class TFicheAssistant : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* PageAide = "\\Calculs\\Assistant.htm";

    // The description file: in the program folder, beside the help folder.
    static QString CheminDescriptions();
    // The assistant of that sheet editor, created when it does not exist, shown (not modal).
    static TFicheAssistant* Ouvrir(Travail& travail, QPlainTextEdit* editeur, QWidget* parent);

    TFicheAssistant(Travail& travail, QPlainTextEdit* editeur, const QString& descriptions,
                    QWidget* parent = nullptr);

    QLineEdit* Resultat() const { return resultat_; }
    QListWidget* Variables() const { return variables_; }
    QTabWidget* Fonctions() const { return fonctions_; }
    QListWidget* ListeOnglet(int onglet) const;
    QPlainTextEdit* Description() const { return description_; }
    // A button by its caption ("Ajouter", "Envoyer", "7", "π"...).
    QPushButton* Bouton(const QString& texte) const;
    const ModeleAssistant& Modele() const { return modele_; }

    // The window's handlers.
    void SelectFonction(QListWidgetItem* item);
    void AjouterFonction(QListWidgetItem* item);
    void AjouterVariable(QListWidgetItem* item);
    void BoutonEnvoyerClick();
    void RemplirVariables();

protected:
    bool event(QEvent* e) override;

private:
    // In the bottom-right corner of its screen, and within it.
    void PlacerSurEcran();
    bool place_ = false;

    QWidget* CreerClavier();
    QWidget* CreerBoutons();
    // Runs a command of the model on the edit line as the user left it, then shows it. The
    // lists and buttons take no focus, so the line keeps its selection (a placeholder) while
    // the user clicks them.
    template <typename Commande> void Appliquer(Commande&& commande);
    void Afficher();
    void LireLigne();

    Travail& travail_;
    QPlainTextEdit* editeur_;
    ModeleAssistant modele_;
    DescriptionsFonctions descriptions_;
    QLineEdit* resultat_;
    QTabWidget* fonctions_;
    QListWidget* variables_;
    QPlainTextEdit* description_;
};

} // namespace pelavorine
