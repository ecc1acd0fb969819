#pragma once

#include <QDialog>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pelavorine {

class SaisiePointeur;
class Travail;

// " Pointeur": the pointer's variables, window, shape and point properties. "Saisir" starts
// the capture, "Quitter" ends it; "Nouveau" and "Trier" act at once. The rules are the core's
// `SaisiePointeur`; the dialog shows and edits the work's pointer settings.
class DialoguePointeur : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Outils\\OutilPointeur.htm";
    enum Issue { IssueAucune, IssueSaisie, IssueQuitter };

    // `courante`: the current curve window, chosen when the pointer's window is not open.
    DialoguePointeur(Travail& travail, SaisiePointeur& saisie, int courante,
                     QWidget* parent = nullptr);

    // Runs the dialog modally (or hands it to the tests' interception) and tells how it ended.
    Issue Executer();
    // Receives the dialog ready to be shown instead of running it (a test fills it in and
    // presses its buttons), so that nothing blocks.
    using Interception = std::function<void(DialoguePointeur& dialogue)>;
    static void FixerInterception(Interception interception);

    QComboBox* Ordonnee() const { return ordonnee_; }
    QLineEdit* Abscisse() const { return abscisse_; }
    QComboBox* Fenetres() const { return fenetres_; }
    QCheckBox* Tri() const { return tri_; }
    QPushButton* BoutonSaisir() const { return saisir_; }
    QPushButton* BoutonNouveau() const { return nouveau_; }
    QPushButton* BoutonTrier() const { return trier_; }
    QPushButton* BoutonQuitter() const { return quitter_; }
    Issue IssueChoisie() const { return issue_; }

private:
    QWidget* PageVariables();
    QWidget* PageProprietes();
    void MontrerReglages();
    void RemplirOrdonnees();
    void OrdonneeChangee();
    void AbscisseQuittee();
    void ActualiserTri();
    void ChoisirCouleur();
    void MontrerCouleur();
    int FenetreChoisie() const;
    void Saisir();
    void Nouveau();
    void Trier();
    void Quitter();

    Travail& travail_;
    SaisiePointeur& saisie_;
    int courante_;
    Issue issue_ = IssueAucune;
    bool remplissage_ = false;
    std::int32_t couleur_ = 0;
    QComboBox* ordonnee_ = nullptr;
    QLineEdit* abscisse_ = nullptr;
    QCheckBox* tri_ = nullptr;
    QComboBox* fenetres_ = nullptr;
    QButtonGroup* formes_ = nullptr;
    QPushButton* boutonCouleur_ = nullptr;
    QButtonGroup* styles_ = nullptr;
    QSpinBox* chiffres_ = nullptr;
    QComboBox* unites_ = nullptr;
    QPushButton* saisir_ = nullptr;
    QPushButton* nouveau_ = nullptr;
    QPushButton* trier_ = nullptr;
    QPushButton* quitter_ = nullptr;
};

} // namespace pelavorine
