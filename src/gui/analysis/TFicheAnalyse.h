#pragma once

#include "core/analysis/AnalyseFourier.h"

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pelavorine {

class ChampChaine;
class FenetrePrincipale;
class Travail;

// The Fourier analysis dialog: the part of the signal to analyse, the signal and the options
// ("Définition"), the transform's settings and the spectra to show ("Propriétés"), then where
// and how each spectrum is drawn ("Affichage"); the last two pages show after "Options
// avancées". Every rule is AnalyseFourier's: the controls are read into the work's analysis
// record by "Calculer", "Choisir", "Définir", "Nouveau", and by "Quitter" when no signal is
// chosen (otherwise "Quitter" leaves the record as it was). "Choisir" closes the dialog with
// ResultatChoisir: the desk then runs the curve-part selection and opens the dialog again.
class TFicheAnalyse : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\Analyse.htm";
    // The dialog's result when "Choisir" closed it.
    static constexpr int ResultatChoisir = 2;

    TFicheAnalyse(FenetrePrincipale& bureau, Travail& travail, QWidget* parent = nullptr);
    ~TFicheAnalyse() override;

    // Opens the analysis and shows the record; false, after "Pas de courbe à analyser", when
    // no signal can be offered (the dialog is then not to be shown).
    bool Remplir();
    AnalyseFourier& Analyse() { return *analyse_; }

    // "Options avancées": the pages "Propriétés" and "Affichage" are shown.
    void MontrerOptionsAvancees();
    bool OptionsAvancees() const { return avancees_; }

    // The commands of the buttons. Calculer: true when it succeeded (the dialog closed).
    bool Calculer();
    void Choisir();
    void Definir();
    void Nouveau();

    // Controls, for the desk and the tests. The spectra are indexed by their genre
    // (SpectreAnalyse::Genre); the parts by EnregistrementAnalyse::Partie.
    QTabWidget* Pages() const { return pages_; }
    QComboBox* ListeSignal() const { return signal_; }
    QRadioButton* RadioPartie(int partie) const { return parties_[Index(partie)]; }
    QCheckBox* CaseRecalcul() const { return recalcul_; }
    QCheckBox* CaseEchelles() const { return echelles_; }
    QSpinBox* SpinValidite() const { return validite_; }
    QCheckBox* CaseFiltre() const { return filtre_; }
    QRadioButton* RadioPonderation(int k) const { return ponderations_[Index(k)]; }
    QRadioButton* RadioStyle(int k) const { return styles_[Index(k)]; }
    QRadioButton* RadioGenre(int k) const { return genres_[Index(k)]; }
    QComboBox* ListeLimites() const { return limites_; }
    QCheckBox* CaseFenetresUtilisees() const { return utilisees_; }
    QCheckBox* CaseSpectre(int genre) const { return montres_[Index(genre)]; }
    QCheckBox* CaseDecibels() const { return decibels_; }
    ChampChaine* EditNom(int genre) const { return noms_[Index(genre)]; }
    QSpinBox* SpinFenetre(int genre) const { return fenetres_[Index(genre)]; }
    QPushButton* BoutonCouleur(int genre) const { return couleurs_[Index(genre)]; }
    QPushButton* Bouton(const char* nom) const;

protected:
    void done(int resultat) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    static constexpr int NbSpectres = 5;
    static std::size_t Index(int k) { return static_cast<std::size_t>(k); }
    QWidget* CreerPageDefinition();
    QWidget* CreerPageProprietes();
    QWidget* CreerPageAffichage();
    // Shows the record.
    void Afficher();
    // The controls to the record: the signal, then the other fields (and the list
    // "Limites d'affichage" when it was changed). A name refused keeps the record's name.
    void Lire();
    // The signal chosen and shown; false, after "Aucune courbe à analyser n'est définie",
    // when there is none.
    bool SignalChoisi();
    void LimiteChoisie(int index);
    void EchellesCochees(bool oui);
    void MontrerCouleur(int genre, std::int32_t couleur);
    void ChoisirCouleur(int genre);

    FenetrePrincipale& bureau_;
    Travail& travail_;
    std::unique_ptr<AnalyseFourier> analyse_;
    bool affichage_ = false; // the controls are being filled from the record
    bool avancees_ = false;
    bool limiteChangee_ = false;

    QTabWidget* pages_ = nullptr;
    QWidget* pageProprietes_ = nullptr;
    QWidget* pageAffichage_ = nullptr;
    std::array<QRadioButton*, 3> parties_{};
    QComboBox* signal_ = nullptr;
    QCheckBox* recalcul_ = nullptr;
    QCheckBox* echelles_ = nullptr;
    QSpinBox* validite_ = nullptr;
    QCheckBox* filtre_ = nullptr;
    std::array<QRadioButton*, 4> ponderations_{};
    std::array<QRadioButton*, 3> styles_{};
    std::array<QRadioButton*, 2> genres_{};
    QComboBox* limites_ = nullptr;
    QCheckBox* utilisees_ = nullptr;
    std::array<QCheckBox*, NbSpectres> montres_{};
    QCheckBox* decibels_ = nullptr;
    std::array<ChampChaine*, NbSpectres> noms_{};
    std::array<QSpinBox*, NbSpectres> fenetres_{};
    std::array<QPushButton*, NbSpectres> couleurs_{};
    std::array<std::int32_t, NbSpectres> teintes_{};
};

} // namespace pelavorine
