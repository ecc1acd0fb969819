#pragma once

#include "core/analysis/EnregistrementSynthese.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace pelavorine {

class ChampChaine;
class ChampReel;
class Hote;
class SyntheseHarmonique;
class TableVariables;

// The harmonic synthesis's dialog: the destination, the source of the components and the
// options ("Définition"), the series' names and colours and the synthesised signal's look
// ("Propriétés"), the mosaic shape ("Mosaïques") and the sequence ("Sequence"). It shows the
// synthesis record and reads the user's choices on "Ok" or "Séquence"; what
// follows (the destination, the editing, the sequence) is the desk's.
class TFicheSynthese : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Traitements\\Synthese.htm";
    enum Page { PageDefinition = 0, PageProprietes = 1, PageMosaiques = 2, PageSequence = 3 };

    TFicheSynthese(SyntheseHarmonique& synthese, const TableVariables& variables, Hote& hote,
                   QWidget* parent = nullptr);
    ~TFicheSynthese() override;

    // Shows the record on a page; the sequence page is then shown alone, and its "Ok"
    // confirms the sequence.
    void Ouvrir(int page);
    // "Ok" (or "Séquence") was pressed on the sequence: the desk runs it once editing runs.
    bool SequenceDemandee() const { return sequence_; }
    // What the user chose, once "Ok" or "Séquence" read it, into the synthesis record (the
    // desk ends an editing under way first, with the settings it started with).
    void Appliquer(EnregistrementSynthese& enregistrement) const;

    // "Ok": the fields are read, then the dialog closes; false while a field refuses its
    // text. "Séquence": the same, after "Choisir d'abord un signal à reconstruire" when
    // the source list shows no signal.
    bool Ok();
    bool Sequence();

    // Controls, for the desk and the tests.
    QTabWidget* Pages() const { return pages_; }
    ChampChaine* EditNomDestin() const { return destination_; }
    QComboBox* ComboBoxSource() const { return source_; }
    QSpinBox* SpinEditValidite() const { return validite_; }
    QCheckBox* CaseRecalcul() const { return recalcul_; }
    QCheckBox* CaseEchelles() const { return echelles_; }
    QCheckBox* CaseConserver() const { return conserver_; }
    ChampChaine* EditNomSinus() const { return nomSinus_; }
    ChampChaine* EditNomCosinus() const { return nomCosinus_; }
    QComboBox* ComboBoxStyleDestin() const { return style_; }
    QLabel* LabelChiffres() const { return chiffres_; }
    // 1..6.
    QToolButton* BoutonForme(int forme) const;
    QSpinBox* SpinTermes() const { return termes_; }
    QRadioButton* RadioAutomatique() const { return automatique_; }
    QRadioButton* RadioManuelle() const { return manuelle_; }
    ChampReel* EditTemporisation() const { return temporisation_; }
    QPushButton* Bouton(const char* nom) const;

private:
    QWidget* CreerPageDefinition();
    QWidget* CreerPageProprietes();
    QWidget* CreerPageMosaiques();
    QWidget* CreerPageSequence();
    QPushButton* NouveauBoutonCouleur(const char* nom, const QString& texte, QWidget* parent);
    void Afficher();
    void MontrerCouleur(QPushButton* bouton, std::int32_t couleur);
    void ChoisirCouleur(QPushButton* bouton);
    void ChoisirChiffres();
    // A shape pressed again leaves the synthesis without a mosaic.
    void FormeChoisie(int forme, bool cochee);
    // The fields read; false while one refuses its text.
    bool Lire();

    SyntheseHarmonique& synthese_;
    const TableVariables& variables_;
    Hote& hote_;
    EnregistrementSynthese champs_; // what the dialog shows, the record's until "Ok"
    bool sequence_ = false;
    bool sequenceSeule_ = false;

    QTabWidget* pages_ = nullptr;
    ChampChaine* destination_ = nullptr;
    QComboBox* source_ = nullptr;
    QSpinBox* validite_ = nullptr;
    QCheckBox* recalcul_ = nullptr;
    QCheckBox* echelles_ = nullptr;
    QCheckBox* conserver_ = nullptr;
    ChampChaine* nomSinus_ = nullptr;
    ChampChaine* nomCosinus_ = nullptr;
    QPushButton* couleurSinus_ = nullptr;
    QPushButton* couleurCosinus_ = nullptr;
    QComboBox* style_ = nullptr;
    QPushButton* couleurDestin_ = nullptr;
    QLabel* chiffres_ = nullptr;
    std::array<QToolButton*, 6> formes_{};
    QSpinBox* termes_ = nullptr;
    QRadioButton* automatique_ = nullptr;
    QRadioButton* manuelle_ = nullptr;
    ChampReel* temporisation_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace pelavorine
