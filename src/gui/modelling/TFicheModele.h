#pragma once

#include "core/modelling/Modelisation.h"
#include "gui/modelling/TFicheEstimer.h"
#include "gui/windows/TFicheMesures.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace pelavorine {

class ChampChaine;
class ChampReel;
class FenetrePrincipale;
class SuiviBureau;
class Travail;

// What the modelling dialog keeps from one opening to the next besides the work's model: its
// digits and notation, and the estimation dialog's values.
struct ReglagesFicheModele {
    bool definis = false; // false until the first opening takes the program's settings
    int chiffres = 3;
    bool ingenieur = true;
    ValeursEstimer estimer;
};

// "Paramètres pour modélisation": the variable of the current windows to fit, the model
// (catalogue or typed formula), its parameters and their results, and the commands around
// them. Every rule is Modelisation's; the dialog shows its state and passes the user's
// choices on.
class TFicheModele : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\Modelisation.htm";
    static constexpr int NbLignes = LignesParametres::NbLignes;

    TFicheModele(FenetrePrincipale& bureau, Travail& travail, ReglagesFicheModele& reglages,
                 QWidget* parent = nullptr);
    ~TFicheModele() override;

    // Fills the controls from the work's model; false, after "Pas de courbe à modéliser",
    // when no variable can be offered (the dialog is then not to be shown).
    bool Remplir();

    Modelisation& Modele() { return *modele_; }
    // A computation runs ("Stop" is enabled).
    bool EnCalcul() const { return enCalcul_; }

    // The commands of the buttons.
    void Calculer();
    void Stop();
    void Selection();
    void Totalite();
    void Mesurer();
    void Estimer();
    void Copier();

    // Controls, for the desk and the tests.
    QComboBox* ListeVariables() const { return variables_; }
    QListWidget* ListeFormules() const { return formules_; }
    QLineEdit* EditFormule() const { return formule_; }
    QGroupBox* GroupeFormule() const { return groupeFormule_; }
    QSpinBox* SpinDegre() const { return degre_; }
    QSpinBox* SpinHarmonique() const { return harmonique_; }
    ChampReel* EditDeltaY() const { return deltaY_; }
    ChampReel* EditDeltaX() const { return deltaX_; }
    ChampChaine* EditNom() const { return nom_; }
    QSpinBox* SpinChiffres() const { return chiffres_; }
    QCheckBox* CaseIngenieur() const { return ingenieur_; }
    QTabWidget* PagesResultats() const { return pages_; }
    QLabel* LigneResultat() const { return resultat_; }
    QLabel* NomParametre(int ligne) const { return lignes_[Index(ligne)].nom; }
    ChampReel* Estimation(int ligne) const { return lignes_[Index(ligne)].estimation; }
    QCheckBox* Actif(int ligne) const { return lignes_[Index(ligne)].actif; }
    QLabel* ValeurFinale(int ligne) const { return lignes_[Index(ligne)].finale; }
    QGroupBox* GroupeFourier() const { return groupeFourier_; }
    QPlainTextEdit* MemoFourier() const { return memoFourier_; }
    QPushButton* Bouton(const char* nom) const;
    TFicheMesures* FicheMesures() const { return mesures_; }
    TFicheEstimer* FicheEstimer() const { return estimer_; }

signals:
    // A computation began (true) or ended.
    void calculEnCours(bool enCours);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    struct Ligne {
        QLabel* nom = nullptr;
        ChampReel* estimation = nullptr;
        QCheckBox* actif = nullptr;
        QLabel* finale = nullptr;
    };
    static std::size_t Index(int ligne) { return static_cast<std::size_t>(ligne); }

    QLabel* Etiqueter(QWidget* champ, const QString& texte);
    QWidget* CreerPageNonLineaire();
    QWidget* CreerPageLineaire();
    // The dialog's digits and notation.
    ReglagesNombres Nombres() const;
    // Shows the work's model: choices, parameter rows and results.
    void Afficher();
    void AfficherChoix();
    void AfficherParametres();
    void AfficherResultats();
    void AfficherCouleur();
    // The formula field and the uncertainties go to the model; false when a field refused
    // its text.
    bool LireChamps();
    void Montrer(const IssueModele& issue);
    void VariableChoisie();
    void ModeleChoisi(int modele);
    void FormuleTapee();
    void NomTape();
    void ActifChange(int ligne, bool actif);
    void ChoisirCouleur();
    void Progression(int iteration, std::span<const double> valeurs);

    FenetrePrincipale& bureau_;
    Travail& travail_;
    ReglagesFicheModele& reglages_;
    std::unique_ptr<Modelisation> modele_;
    SuiviBureau* suivi_ = nullptr; // while a computation runs
    bool enCalcul_ = false;
    // The last computation's outcome when it failed: the result line shows its text.
    QString echec_;

    QComboBox* variables_ = nullptr;
    ChampChaine* nom_ = nullptr;
    QPushButton* couleur_ = nullptr;
    QListWidget* formules_ = nullptr;
    QGroupBox* groupeFormule_ = nullptr;
    QLineEdit* formule_ = nullptr;
    QLabel* etiquetteDegre_ = nullptr;
    QSpinBox* degre_ = nullptr;
    QLabel* etiquetteHarmonique_ = nullptr;
    QSpinBox* harmonique_ = nullptr;
    ChampReel* deltaY_ = nullptr;
    ChampReel* deltaX_ = nullptr;
    QSpinBox* chiffres_ = nullptr;
    QCheckBox* ingenieur_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* pageNonLineaire_ = nullptr;
    QWidget* pageLineaire_ = nullptr;
    std::array<Ligne, NbLignes> lignes_{};
    // The panel last shown: its names and estimates.
    QStringList nomsMontres_;
    std::array<double, NbLignes> estimationsMontrees_{};
    QGroupBox* groupeFourier_ = nullptr;
    QPlainTextEdit* memoFourier_ = nullptr;
    QLabel* resultat_ = nullptr;
    QPushButton* calculer_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* selection_ = nullptr;
    QPushButton* totalite_ = nullptr;
    QPushButton* mesurer_ = nullptr;
    QPushButton* estimerBouton_ = nullptr;
    QPushButton* copier_ = nullptr;
    QPushButton* aide_ = nullptr;
    QPushButton* quitter_ = nullptr;
    QPointer<TFicheMesures> mesures_;
    QPointer<TFicheEstimer> estimer_;
};

} // namespace pelavorine
