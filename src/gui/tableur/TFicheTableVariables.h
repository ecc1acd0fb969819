#pragma once

#include "core/tableur/TableDesVariables.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTableView;

namespace pelavorine {

class ModeleTableVariables;
class Travail;

// "Table des variables": the variables of the work with their size, genre and value, filtered
// by the boxes of "SÉLECTION"; "Examiner" shows the points of the table variable of the
// current row ("Variables" goes back), "Supprimer" deletes it, " &Imprimer" prints the view.
// "Nb chiffres" and " Ingénieur" redisplay at once; the program's notation comes back as it
// was when the window is destroyed. Enter examines, Escape goes back or closes, F1 helps.
class TFicheTableVariables : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Divers\\TableDesVariables.htm";

    explicit TFicheTableVariables(Travail& travail, QWidget* parent = nullptr);
    ~TFicheTableVariables() override;

    // Shows a new table, modal over the program and freed when closed, on the points of the
    // table variable in slot when there is one (else on the list); once it is closed every
    // window is redrawn.
    static TFicheTableVariables* Ouvrir(Travail& travail, QWidget* parent, int slot = 0);

    // Opens on the points of that variable (the calculation window's "Examiner"); false, and
    // the list stays, when it is not a table.
    bool Examiner(int slot);

    bool VueValeurs() const;
    // The variable of the current row, or whose points are shown; 0 when none.
    int SlotExamine() const { return examine_; }
    TableDesVariables& Table() { return table_; }
    ModeleTableVariables& Modele() const { return *modele_; }

    QTableView* Grille() const { return grille_; }
    QLabel* Titre() const { return titre_; }
    QGroupBox* PanneauSelection() const { return selection_; }
    QGroupBox* PanneauValeurs() const { return valeurs_; }
    QCheckBox* CaseScalaire() const { return scalaire_; }
    QCheckBox* CaseTableau() const { return tableau_; }
    QCheckBox* CaseCalculee() const { return calculee_; }
    QCheckBox* CaseAcquise() const { return acquise_; }
    QCheckBox* CaseSortie() const { return sortie_; }
    QLineEdit* ChampMinimum() const { return minimum_; }
    QLineEdit* ChampMaximum() const { return maximum_; }
    QLineEdit* ChampValeur() const { return editYi_; } // the unrounded value under the mouse
    QSpinBox* Chiffres() const { return chiffres_; }
    QCheckBox* Ingenieur() const { return ingenieur_; }
    QPushButton* BoutonExaminer() const { return examiner_; }
    QPushButton* BoutonSupprimer() const { return supprimer_; }
    QPushButton* BoutonImprimer() const { return imprimer_; }

    // "Examiner" / "Variables".
    void BasculerVue();
    // "Supprimer", after its question.
    void Supprimer();
    // " &Imprimer": the print dialog (copies, pages 1..n), then the print-out.
    void Imprimer();
    // The pages of the view on that printer, and their print-out (pages from 1); false after
    // the error box when the printer fails.
    int Pages(const QPrinter& imprimante) const;
    bool Imprimer(QPrinter& imprimante, int premiere, int derniere, int copies);
    // The field under the grid follows the mouse over the value cells.
    void MontrerValeur(const QModelIndex& index);

    void done(int resultat) override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    void ConstruireSelection();
    void Afficher();
    void FiltreChange();
    void LireLigneCourante();
    void MettreAJourBoutons();
    void AjusterColonnes();

    Travail& travail_;
    TableDesVariables table_;
    ModeleTableVariables* modele_;
    bool ingenieurInitial_;
    int examine_ = 0;

    QGroupBox* selection_;
    QCheckBox* scalaire_;
    QCheckBox* tableau_;
    QCheckBox* calculee_;
    QCheckBox* acquise_;
    QCheckBox* sortie_;
    QLabel* titre_;
    QTableView* grille_;
    QGroupBox* valeurs_;
    QLineEdit* minimum_;
    QLineEdit* maximum_;
    QLineEdit* editYi_;
    QSpinBox* chiffres_;
    QCheckBox* ingenieur_;
    QPushButton* examiner_;
    QPushButton* supprimer_;
    QPushButton* imprimer_;
    QPushButton* aide_;
    QPushButton* terminer_;
};

} // namespace pelavorine
