#pragma once

#include "core/windows/MesuresAutomatiques.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace pelavorine {

class ChampReel;
class Travail;

// The automatic measurements tool, " Mesures sur signal": the period, frequency, extremes,
// mean and RMS value of one curve, measured again whenever asked. It stays on top of the
// desk's windows. In its period-definition mode the same form, shown modally, lets the
// Fourier analysis read a period count and a level.
class TFicheMesures : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Mesure, DefinitionPeriode };
    static constexpr const char* PageAide = "\\Outils\\OutilMesuresAutomatiques.htm";

    explicit TFicheMesures(Travail& travail, QWidget* parent = nullptr);

    Mode ModeFiche() const { return mode_; }
    void FixerMode(Mode mode);
    // From the desk (the default) or from the modelling dialog.
    void FixerUsage(const UsageMesures& usage) { usage_ = usage; }
    const UsageMesures& Usage() const { return usage_; }
    bool Compact() const { return compact_; }
    void FixerCompact(bool compact);

    // Fills the curve list and the controls from the settings; false, after the error box,
    // when no curve can be offered.
    bool Remplir();
    // What showing the form does: the current window's selection goes back to the whole
    // curve unless it is kept, and in measurement mode the curve is measured.
    void Montrer();
    // Measures the curve of the list ("Mesurer"); auPremierPlan brings its window forward.
    void Mesurer(bool auPremierPlan = true);
    // The tool follows the curve clicked in a window's legend and measures it; a curve it
    // cannot offer is ignored.
    void ChoisirCourbe(int variable);
    // The measurement of the form, when one was made since it was last cleared.
    const std::optional<ResultatsMesures>& Resultats() const { return resultats_; }

    // Period-definition use: the signal's name alone in a disabled list, the count (0 for the
    // automatic mode) and the level; OK reads them back.
    void PreparerDefinition(const QString& signal, int periodes, double niveau);
    int PeriodesDefinies() const; // 0 in automatic mode
    double NiveauDefini() const;

    // Controls, for the desk and the tests.
    QComboBox* ListeCourbes() const { return courbe_; }
    QCheckBox* CaseModeAuto() const { return caseAuto_; }
    QSpinBox* SpinPeriodes() const { return periodes_; }
    QSpinBox* SpinChiffres() const { return chiffres_; }
    ChampReel* EditNiveau() const { return niveau_; }
    QLabel* Panneau(const char* nom) const;

signals:
    // A measurement brings the curve's window forward.
    void fenetreDemandee(int fenetre);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The label of a control, in the control's parent.
    QLabel* Etiqueter(QWidget* champ, const QString& texte);
    ReglagesMesures& Reglages();
    // The curve named by the list and the other controls go into the settings.
    void LireControles();
    void Effacer();
    void Afficher();
    void Disposer();
    void ChiffresChanges(int n);
    void Fermer();

    Travail& travail_;
    Mode mode_ = Mode::Mesure;
    UsageMesures usage_ = UsageMesures::Bureau();
    bool compact_ = false;
    std::optional<ResultatsMesures> resultats_;

    QGroupBox* groupeMesures_ = nullptr;
    QGroupBox* groupeReference_ = nullptr;
    QWidget* panelReglages_ = nullptr;
    QWidget* panelBoutons_ = nullptr;
    QComboBox* courbe_ = nullptr;
    QCheckBox* caseAuto_ = nullptr;
    ChampReel* niveau_ = nullptr;
    QSpinBox* periodes_ = nullptr;
    QLabel* etiquetteChiffres_ = nullptr;
    QSpinBox* chiffres_ = nullptr;
    QToolButton* agrandir_ = nullptr;
    QPushButton* mesurer_ = nullptr;
    QPushButton* reduire_ = nullptr;
    QPushButton* aide_ = nullptr;
    QPushButton* fermer_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annuler_ = nullptr;
    QLabel* max_ = nullptr;
    QLabel* moy_ = nullptr;
    QLabel* min_ = nullptr;
    QLabel* eff_ = nullptr;
    QLabel* periode_ = nullptr;
    QLabel* frequence_ = nullptr;
    QHash<QWidget*, QLabel*> etiquettes_;
};

} // namespace pelavorine
