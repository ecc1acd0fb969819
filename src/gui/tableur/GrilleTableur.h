#pragma once

#include "core/tableur/Tableur.h"

#include <QPoint>
#include <QTableView>

class QColor;
class QLineEdit;

namespace pelavorine {

class ModeleTableur;

// The spreadsheet's grid: a view over the sheet's item model (nothing is copied), the point
// numbers as row headers and the name, unit and state of each variable as column headers.
// Typing follows the sheet's key rules: a refused key never reaches a cell, a typed text is
// stored when the cell is left and an unreadable one keeps the cell in edit. Cells of
// variables that cannot be modified are painted apart.
class GrilleTableur : public QTableView {
    Q_OBJECT
public:
    explicit GrilleTableur(Tableur& tableur, QWidget* parent = nullptr);

    Tableur& LeTableur() const { return tableur_; }
    ModeleTableur& Modele() const { return *modele_; }

    // The data-entry font: the Greek-letter font while the Greek letters are in use.
    static QFont FonteSaisie(bool lettresGrecques);
    // A background on which the text is written white and fixed cells grey: the product of
    // its components is 0 and their sum below 150, or all three are below 80.
    static bool FondSombre(const QColor& fond);
    bool Sombre() const;
    // Width of a variable column: fifteen "5" in the grid's font.
    int LargeurColonne() const;

    // The selected rectangle; the current cell when nothing is selected.
    PlageTableur Selection() const;
    int ColonneCourante() const;
    // Selects the rectangle, its top-left cell made current.
    void Selectionner(const PlageTableur& plage);
    // Makes the cell current, the selection reduced to it.
    void AllerA(int colonne, int point);
    // The selection reduced to the current cell.
    void ReduireSelection();
    // Stores the text of the cell being edited and ends its edit. False when the text was
    // refused: the cell stays in edit and keeps the focus.
    bool TerminerSaisie();
    bool EnSaisie() const;
    // The edit field of the cell being edited, nullptr when none is.
    QLineEdit* Editeur() const;

signals:
    // The current cell or the selection changed, or a command of the grid ran.
    void selectionChangee();
    // The text for the field of the unrounded value: the value under the mouse, or empty.
    void valeurSurvolee(const QString& texte);
    // A double click on a column header.
    void proprietesDemandees();
    void aideDemandee();
    void menuDemande(const QPoint& global);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class DelegueTableur;

    // A character typed outside an edit: refused, or the start of an edit of the selection's
    // top-left cell holding that character.
    void Taper(QChar c);
    // Enter: the edit is stored and the next row becomes current.
    void Descendre();
    QModelIndex IndexSaisi() const;
    void Dimensionner();

    Tableur& tableur_;
    ModeleTableur* modele_;
    QPersistentModelIndex saisie_; // the cell being edited
    QPoint courantAvantReset_{-1, -1};
    bool restauration_ = false; // the current cell comes back after a new layout
};

} // namespace pelavorine
