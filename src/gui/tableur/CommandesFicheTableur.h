#pragma once

#include "core/tableur/Tableur.h"

#include <QCoreApplication>

class QWidget;

namespace pelavorine {

class GrilleTableur;

// What the spreadsheet window's commands do, on the grid's selection: each asks its
// questions and dialogs, then hands the work to the sheet. The window stores a pending edit
// before any of them runs.
class CommandesFicheTableur {
    Q_DECLARE_TR_FUNCTIONS(CommandesFicheTableur)
public:
    CommandesFicheTableur(Tableur& tableur, GrilleTableur& grille, QWidget* fenetre)
        : tableur_(tableur), grille_(grille), fenetre_(fenetre) {}

    // "Edition".
    void Annuler();
    void Restaurer();
    // "&Copier" asks whether the values keep their format; "Co&uper" then deletes the cells
    // without the deletion's question.
    void Copier(bool couper);
    void Coller();
    void CollerNouvellesVariables();
    void ToutSelectionner();
    void SupprimerCellules();
    void InsererCellule();
    void InsererLignes();
    // "Variables".
    void Ajouter();
    void Enlever();
    void ToutEnlever();
    void Scalaires();
    void CopierVariable();
    void Proprietes();
    void Trier();
    // "Traitements".
    void Remplir(Remplissage genre);
    void Statistiques();
    // "Imprimer": the print dialog over the selection.
    void Imprimer();
    // The whole sheet holds a value to print.
    bool Imprimable() const;

private:
    Tableur& tableur_;
    GrilleTableur& grille_;
    QWidget* fenetre_;
    // The choices of the last fill, offered again.
    ParametresRemplissage remplissage_;
};

} // namespace pelavorine
