#pragma once

#include "core/analysis/Traitements.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pelavorine {

class ChampScientifique;
class FenetrePrincipale;
class RampeLineaire;
class Travail;

// The processing form: smoothing, copy, derivation, integration, resampling and part of a
// curve turn a source variable into a destination; the same form, on its "PageRampe" page,
// creates a linear ramp. Each operation shows its caption and its page, and the form shrinks
// by the panels it hides. Every rule is Traitements' (or RampeLineaire's): the form shows the
// work's processing record and passes the user's choices on; Ok shows the core's messages and
// the form stays open while the operation fails.
class TFicheTraitement : public QDialog {
    Q_OBJECT
public:
    // The operation of "&Rampe linéaire", beside those of EnregistrementTraitement.
    static constexpr int OperationRampe = 8;
    static constexpr const char* PageAideRampe = "\\Traitements\\RampeLineaire.htm";

    TFicheTraitement(FenetrePrincipale& bureau, Travail& travail, int operation,
                     QWidget* parent = nullptr);
    ~TFicheTraitement() override;

    // Fills the form on the previous choices; false, after "PAS DE COURBE A TRAITER", when no
    // source can be offered (the form is then not to be shown).
    bool Remplir();

    int Operation() const { return operation_; }
    bool Rampe() const { return operation_ == OperationRampe; }
    // The rules of the form: nullptr for the ramp.
    Traitements* Regles() { return traitements_.get(); }
    // The help page of the operation.
    QString PageAide() const;

    // Ok: the fields are read and the operation runs (for a part of a curve, with the
    // selection in the processing window between the validation and the extraction, the form
    // stepping aside meanwhile). True when it succeeded and the form closed.
    bool Ok();

    // Controls, for the desk and the tests.
    QComboBox* ListeSource() const { return source_; }
    QComboBox* ListeDestination() const { return destination_; }
    QComboBox* ListeParRapport() const { return parRapport_; }
    QLabel* EtiquetteSource() const { return etiquetteSource_; }
    QLabel* EtiquetteDestination() const { return etiquetteDestination_; }
    QLabel* EtiquetteParRapport() const { return etiquetteParRapport_; }
    QWidget* PageReechantillonnage() const { return pageReechantillonnage_; }
    QWidget* PageIntegDeriv() const { return pageIntegDeriv_; }
    QWidget* PageRampe() const { return pageRampe_; }
    QWidget* PageAutres() const { return pageAutres_; }
    QSpinBox* SpinPoints() const { return points_; }
    ChampScientifique* EditInferieure() const { return inferieure_; }
    ChampScientifique* EditSuperieure() const { return superieure_; }
    QGroupBox* GroupeMode() const { return groupeMode_; }
    QRadioButton* RadioAire() const { return aire_; }
    QRadioButton* RadioPrimitive() const { return primitive_; }
    QCheckBox* CaseEchelle() const { return echelle_; }
    QCheckBox* CaseLissage() const { return lissage_; }
    QGroupBox* GroupeBornes() const { return groupeBornes_; }
    ChampScientifique* EditBorneMin() const { return borneMin_; }
    ChampScientifique* EditBorneMax() const { return borneMax_; }
    QSpinBox* SpinOrdre() const { return ordre_; }
    ChampScientifique* EditInitiale() const { return initiale_; }
    ChampScientifique* EditFinale() const { return finale_; }
    ChampScientifique* EditIncrement() const { return increment_; }
    QCheckBox* CaseFenetre(int numero) const {
        return fenetres_[static_cast<std::size_t>(numero - 1)];
    }
    QPushButton* Bouton(const char* nom) const;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLabel* Etiqueter(QWidget* champ, const QString& texte);
    ChampScientifique* NouveauChamp(const char* nom, QWidget* parent);
    QWidget* CreerPageReechantillonnage();
    QWidget* CreerPageIntegDeriv();
    QWidget* CreerPageRampe();
    QWidget* CreerPageAutres();
    bool RemplirTraitement();
    void RemplirRampe();
    // Shows the record: the fields of the pages and the panels of the operation.
    void Afficher();
    void AfficherPanneaux();
    void AlignerEtiquettes();
    void AfficherRampe();
    // The unit of a variable named, empty when none bears the name.
    QString UniteDe(const QString& nom) const;
    void SourceChoisie();
    void ParRapportChoisi();
    void ModeChoisi();
    void UniteChoisie();
    // The fields shown go to the record; false when a field refused its text.
    bool LireChamps();
    bool LireRampe();
    // The curve-part selection in the processing window; true once a part was validated.
    bool ChoisirPartie();

    FenetrePrincipale& bureau_;
    Travail& travail_;
    const int operation_;
    std::unique_ptr<Traitements> traitements_;
    std::unique_ptr<RampeLineaire> rampe_;

    std::vector<QLabel*> colonne_; // the labels of the first column
    QLabel* etiquetteSource_ = nullptr;
    QComboBox* source_ = nullptr;
    QLabel* etiquetteDestination_ = nullptr;
    QComboBox* destination_ = nullptr;

    QWidget* pageReechantillonnage_ = nullptr;
    QSpinBox* points_ = nullptr;
    ChampScientifique* inferieure_ = nullptr;
    ChampScientifique* superieure_ = nullptr;

    QWidget* pageIntegDeriv_ = nullptr;
    QGroupBox* groupeMode_ = nullptr;
    QRadioButton* aire_ = nullptr;
    QRadioButton* primitive_ = nullptr;
    QLabel* etiquetteParRapport_ = nullptr;
    QComboBox* parRapport_ = nullptr;
    QCheckBox* echelle_ = nullptr;
    QCheckBox* lissage_ = nullptr;
    QGroupBox* groupeBornes_ = nullptr;
    ChampScientifique* borneMin_ = nullptr;
    ChampScientifique* borneMax_ = nullptr;

    QWidget* pageRampe_ = nullptr;
    ChampScientifique* initiale_ = nullptr;
    ChampScientifique* finale_ = nullptr;
    ChampScientifique* increment_ = nullptr;
    std::array<QCheckBox*, 8> fenetres_{};

    QWidget* pageAutres_ = nullptr;
    QSpinBox* ordre_ = nullptr;

    QPushButton* ok_ = nullptr;
    QPushButton* annuler_ = nullptr;
    QPushButton* aide_ = nullptr;
};

} // namespace pelavorine
