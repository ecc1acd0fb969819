#pragma once

#include "core/calc/ActionsCalcul.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace pelavorine {

struct ReglagesAction;
class TFenCourbe;
class Travail;

// What an action window needs from the desk around it.
struct LiensAction {
    // Curve window k, nullptr when it is not open.
    std::function<TFenCourbe*(int)> courbe;
    // The sheet's lines or values changed: the calculation window and the spreadsheet show
    // them again.
    std::function<void()> feuilleModifiee;
    // The desk's pass over the change requests, now.
    std::function<void()> traiterDemandes;
    // "Acquérir signaux".
    std::function<void()> acquerir;
    // "Choix": the creation dialog on this action.
    std::function<void()> choix;
    // The interface's stem (the period's rounding depends on it).
    std::function<QString()> souche;
};

// A small floating window with a slider that varies one parameter and redraws at once what
// depends on it. Its settings (value, bounds, position, visible flag) live in the work's
// actions, so that the work file keeps them; the window holds only what a run needs.
class TFicheAction : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "Calculs/Actions.htm";

    ~TFicheAction() override;

    // The settings shown, nullptr when the action no longer exists.
    virtual ReglagesAction* Reglages() const = 0;

    // Step, slider range and position, bounds and value from the settings, without running
    // anything; the caption follows the name and unit.
    void Preparer();
    // A new window: below the previous ones, 20 pixels from the screen's right edge.
    void PlacerNouvelle();
    // At the position of the settings (a window read from a work file).
    void PlacerDepuisReglages();
    // Shown with its visible flag set; closing clears it, hiding (while the spreadsheet is
    // active) keeps it.
    void Montrer();
    // What the window recomputes when it becomes active.
    virtual void Activer() {}

    // The value from the slider or the field: applied when it differs from the value the
    // gesture started from (the one last applied).
    void ChangerValeur(double valeur);
    // A bound typed over its label: bounds in the wrong order exchanged, the window prepared
    // again. False (nothing stored) when the text is not a number or the range would be empty.
    bool FixerBorne(bool maximum, const QString& texte);

    double Pas() const { return pas_; }
    QSlider* Curseur() const { return curseur_; }
    QLineEdit* ChampValeur() const { return valeur_; }
    QLabel* EtiquetteMinimum() const { return etiquetteMin_; }
    QLabel* EtiquetteMaximum() const { return etiquetteMax_; }
    QLineEdit* SaisieMinimum() const { return saisieMin_; }
    QLineEdit* SaisieMaximum() const { return saisieMax_; }
    QPushButton* BoutonConserver() const { return conserver_; }
    QPushButton* BoutonChoix() const { return choix_; }
    QCheckBox* CaseAcquerir() const { return acquerir_; }

    // Windows created since the program started (each new one 30 pixels lower).
    static int NbCreees();

protected:
    TFicheAction(Travail& travail, LiensAction liens, int nbPas, QWidget* parent);

    // One application of the value now in the settings.
    virtual void Appliquer() = 0;
    // The gesture under way asks for an acquisition (a key on the slider, leaving the value
    // field after a change): only the time-base action acquires.
    virtual void DemanderAcquisition() {}
    // The mouse let the slider go; `appui` was the value when it was pressed.
    virtual void Relache(double /*appui*/) {}

    bool event(QEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

    Travail& travail_;
    LiensAction liens_;
    QPushButton* conserver_ = nullptr;
    QCheckBox* acquerir_ = nullptr;

private:
    void CurseurChange(int position);
    void ChampValide();
    void CacherSaisies();
    void AfficherValeur();

    const int nbPas_;
    double pas_ = 0.0;
    double valeurAppui_ = 0.0;
    bool garde_ = false; // set while the window is prepared: the slider does not act
    QLabel* etiquetteMin_ = nullptr;
    QLabel* etiquetteMax_ = nullptr;
    QLineEdit* saisieMin_ = nullptr;
    QLineEdit* saisieMax_ = nullptr;
    QLineEdit* valeur_ = nullptr;
    QSlider* curseur_ = nullptr;
    QPushButton* choix_ = nullptr;
};

// The action on a scalar of the sheet defined by a line NAME=number.
class TFicheActionCalcul : public TFicheAction {
    Q_OBJECT
public:
    // The action of slot `numero` (1..8) of the work's actions.
    TFicheActionCalcul(Travail& travail, LiensAction liens, int numero, QWidget* parent);

    ReglagesAction* Reglages() const override;
    int Numero() const { return numero_; }

    // The action line, the affected variables and the windows to redraw, from the sheet.
    void Activer() override;
    // "Conserver": the affected curves copied to new variables, commented when asked.
    void Conserver();

    const actions::LigneAction& Ligne() const { return ligne_; }
    const std::vector<int>& Affectees() const { return affectees_; }
    std::uint32_t FenetresARedessiner() const { return fenetres_; }

protected:
    void Appliquer() override;

private:
    void Commenter(int fenetre, const QString& texte);

    const int numero_;
    actions::LigneAction ligne_;
    std::vector<int> affectees_;
    std::uint32_t fenetres_ = 0;
    bool conservee_ = false; // the next change keeps the curves "Conserver" just made
    bool active_ = false;    // the line, affected set and windows have been looked for
};

// The action on TBASE: the time base is rebuilt, an acquisition may follow, the sheet runs.
class TFicheActionTBase : public TFicheAction {
    Q_OBJECT
public:
    TFicheActionTBase(Travail& travail, LiensAction liens, QWidget* parent);

    ReglagesAction* Reglages() const override;

    // The range follows TBASE when TBASE left it; "Acquerir" waits for a block acquisition.
    void Activer() override;
    // A block acquisition is possible: some input in service, none step by step.
    bool AcquisitionPossible() const;

protected:
    void Appliquer() override;
    void DemanderAcquisition() override { acquisitionDemandee_ = true; }
    void Relache(double appui) override;

private:
    bool acquisitionDemandee_ = false;
};

} // namespace pelavorine
