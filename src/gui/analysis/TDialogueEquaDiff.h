#pragma once

#include "core/analysis/EquationDifferentielle.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pelavorine {

class ChampChaine;
class ChampReel;
class FenetrePrincipale;
class Travail;

// The differential-equations dialog: the equation's form and coefficients, its excitation,
// the integration variable and its bounds, the initial conditions and the curves to show
// ("Définitions"), then how they are shown ("Affichage"). Every rule is
// EquationDifferentielle's: each edit goes to the work's equation record through Modifier,
// "Calculer" computes and shows the curves (the desk redraws them, in a mosaic of the windows
// used when asked) and the dialog closes through PeutFermer and Fermer.
class TDialogueEquaDiff : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\EquationsDifferentielles.htm";

    TDialogueEquaDiff(FenetrePrincipale& bureau, Travail& travail, QWidget* parent = nullptr);
    ~TDialogueEquaDiff() override;

    // Opens the equation and shows it; false, after "Impossible de créer les variables", when
    // its variables cannot be made (the dialog is then not to be shown).
    bool Remplir();

    EquationDifferentielle& Equation() { return *equation_; }

    // The commands of the buttons. Calculer: true when it succeeded (the dialog closed).
    bool Calculer();
    void Nouveau();

    // Controls, for the desk and the tests. The number fields and their labels by key ("A",
    // "B", "C", "Mu", "Seuil", "K", "V", "Phi", "U", "E", "F", "Min", "Max", "Y0", "Yp0",
    // "Decalage"): objects "Edit" + key and "Label" + key.
    QTabWidget* Pages() const { return pages_; }
    QComboBox* ListeEquation() const { return forme_; }
    QComboBox* ListeSecondMembre() const { return excitation_; }
    QComboBox* ListeNom() const { return nom_; }
    ChampReel* Champ(const char* nom) const;
    QLabel* Etiquette(const char* nom) const;
    // " Solution", " Dérivée", " Excitation".
    QCheckBox* CaseCourbe(int courbe) const { return montrees_[Index(courbe)]; }
    QCheckBox* CasePlanDePhase() const { return planDePhase_; }
    QCheckBox* CaseEchelles() const { return echelles_; }
    QCheckBox* CaseFenetresUtilisees() const { return utilisees_; }
    // The appearance of the solution ("Fonction"), the derivative and the excitation.
    ChampChaine* EditNomCourbe(int courbe) const { return noms_[Index(courbe)]; }
    QSpinBox* SpinFenetre(int courbe) const { return fenetres_[Index(courbe)]; }
    QPushButton* BoutonCouleur(int courbe) const { return couleurs_[Index(courbe)]; }
    QPushButton* Bouton(const char* nom) const;

protected:
    void done(int resultat) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static std::size_t Index(int courbe) { return static_cast<std::size_t>(courbe); }
    QLabel* Etiqueter(QWidget* champ, const QString& texte, const char* nom);
    ChampReel* NouveauChamp(const char* nom, QWidget* parent);
    QWidget* CreerPageDefinitions();
    QWidget* CreerPageAffichage();
    // Shows the record: the fields, the fields the forms call for, the caption.
    void Afficher();
    void AfficherChamps();
    // The controls to the record (through Modifier), then shown again.
    void Lire();
    void FormeChoisie();
    void PlanDePhase(bool oui);
    void ChoisirCouleur(int courbe);
    void MontrerCouleur(int courbe, std::int32_t couleur);

    FenetrePrincipale& bureau_;
    Travail& travail_;
    std::unique_ptr<EquationDifferentielle> equation_;
    bool affichage_ = false; // the controls are being filled from the record

    QTabWidget* pages_ = nullptr;
    QComboBox* forme_ = nullptr;
    QComboBox* excitation_ = nullptr;
    QComboBox* nom_ = nullptr;
    std::array<QCheckBox*, 3> montrees_{};
    QCheckBox* planDePhase_ = nullptr;
    QCheckBox* echelles_ = nullptr;
    QCheckBox* utilisees_ = nullptr;
    std::array<ChampChaine*, 3> noms_{};
    std::array<QSpinBox*, 3> fenetres_{};
    std::array<QPushButton*, 3> couleurs_{};
    std::array<std::int32_t, 3> teintes_{};
    QPushButton* calculer_ = nullptr;
    QPushButton* quitter_ = nullptr;
    QPushButton* aide_ = nullptr;
    QPushButton* nouveau_ = nullptr;
};

} // namespace pelavorine
