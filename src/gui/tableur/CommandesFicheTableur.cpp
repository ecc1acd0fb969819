/*
 * Carries out the spreadsheet window's commands on the sheet and the grid. Each method reads the
 * grid's selection or current column, then asks a yes/no question through the work's host or runs
 * a modal dialog parented to the window. It then calls the sheet and finally moves or reselects in
 * the grid. The sheet, grid and window are only referenced. The one state kept between calls is
 * the parameters of the last accepted fill.
 */
#include "gui/tableur/CommandesFicheTableur.h"

#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "gui/tableur/DialogueAjoutVariable.h"
#include "gui/tableur/DialogueCopieVariable.h"
#include "gui/tableur/DialogueImpressionTableur.h"
#include "gui/tableur/DialogueInsertionLignes.h"
#include "gui/tableur/DialogueProprietes.h"
#include "gui/tableur/DialogueRemplissage.h"
#include "gui/tableur/DialogueScalaires.h"
#include "gui/tableur/DialogueStatistiques.h"
#include "gui/tableur/DialogueTri.h"
#include "gui/tableur/GrilleTableur.h"

#include <QApplication>
#include <QClipboard>

namespace pelavorine {

namespace {

// Every confirmation and the copy-format question in this file go through the host of the work the
// sheet belongs to, and its Question answer decides whether a command goes on.
Hote& HoteDe(Tableur& tableur) {
    return tableur.LeTravail().hote();
}

} // namespace

// --- Edition --------------------------------------------------------------------------------

void CommandesFicheTableur::Annuler() {
    // The cell is read before the undo runs, so it names the cell of the step being undone. The
    // grid moves there only when the undo succeeded and a cell was reported.
    const auto cellule = tableur_.CelluleAnnulable();
    if (!tableur_.Annuler()) return;
    if (cellule) grille_.AllerA(cellule->first, cellule->second);
}

void CommandesFicheTableur::Restaurer() {
    tableur_.RestaurerVariable();
}

void CommandesFicheTableur::Copier(bool couper) {
    // The selection is captured before the question box opens. The text always reaches the
    // clipboard. Cutting deletes that same range, passing true, and then reselects it.
    const PlageTableur selection = grille_.Selection();
    const bool formate =
        HoteDe(tableur_).Question(tr("Conserver le formatage des valeurs numériques"));
    QApplication::clipboard()->setText(tableur_.Copier(selection, formate));
    if (couper) tableur_.SupprimerCellules(selection, true);
    grille_.Selectionner(selection);
}

void CommandesFicheTableur::Coller() {
    const QString texte = QApplication::clipboard()->text();
    // An empty clipboard does nothing. The sheet returns its own range for the paste, and that
    // range is selected only when the paste was done.
    if (texte.isEmpty()) return;
    const ResultatCollage r = tableur_.Coller(texte, grille_.Selection());
    if (r.effectue) grille_.Selectionner(r.plage);
}

void CommandesFicheTableur::CollerNouvellesVariables() {
    const QString texte = QApplication::clipboard()->text();
    // Nothing is pasted from an empty clipboard.
    if (!texte.isEmpty()) tableur_.CollerNouvellesVariables(texte);
}

void CommandesFicheTableur::ToutSelectionner() {
    // The range runs from column 0 to NbColonnes() - 1 and from row 1 to NbLignes(). With 5
    // columns and 20 rows it reads {0, 4, 1, 20}.
    grille_.Selectionner({0, tableur_.NbColonnes() - 1, 1, tableur_.NbLignes()});
}

void CommandesFicheTableur::SupprimerCellules() {
    // The range is kept from before the deletion, so the cursor returns to the current column at
    // the old selection's first row.
    const PlageTableur selection = grille_.Selection();
    tableur_.SupprimerCellules(selection);
    grille_.AllerA(grille_.ColonneCourante(), selection.premier);
}

void CommandesFicheTableur::InsererCellule() {
    const PlageTableur selection = grille_.Selection();
    // The insertion is at one point only: the current column and the first row of the selection,
    // not the whole range.
    tableur_.InsererCellule(grille_.ColonneCourante(), selection.premier);
}

void CommandesFicheTableur::InsererLignes() {
    // The insertion point is taken before the dialog opens, and a cancelled dialog inserts
    // nothing.
    const int point = grille_.Selection().premier;
    DialogueInsertionLignes dialogue(fenetre_);
    if (dialogue.exec() == QDialog::Accepted) tableur_.InsererLignes(point, dialogue.Nombre());
}

// --- Variables ------------------------------------------------------------------------------

void CommandesFicheTableur::Ajouter() {
    // The dialog changes the sheet at each button press, so its result is not read. Afterwards the
    // cursor goes to column 0 of the selection's first row.
    DialogueAjoutVariable dialogue(tableur_, fenetre_);
    dialogue.exec();
    grille_.AllerA(0, grille_.Selection().premier);
}

void CommandesFicheTableur::Enlever() {
    const QString nom = tableur_.Nom(grille_.ColonneCourante());
    // A column with no name ends the command before any question is asked.
    if (nom.isEmpty()) return;
    if (!HoteDe(tableur_).Question(tr("Supprimer la variable ") + QLatin1Char('"') + nom +
                                   QLatin1Char('"')))
        return;
    tableur_.Enlever(nom);
    // After removal the cursor goes back to the first cell, column 0 and row 1.
    grille_.AllerA(0, 1);
}

void CommandesFicheTableur::ToutEnlever() {
    if (!HoteDe(tableur_).Question(tr("Voulez-vous vraiment supprimer toutes les variables ?")))
        return;
    // Clears the sheet only after the confirmation.
    tableur_.Nettoyer();
    grille_.AllerA(0, 1);
}

void CommandesFicheTableur::Scalaires() {
    DialogueScalaires dialogue(tableur_, fenetre_);
    dialogue.exec();
}

void CommandesFicheTableur::CopierVariable() {
    // The current column's name is offered as the source. The dialog falls back to its first entry
    // when that name is not among its tables.
    DialogueCopieVariable dialogue(tableur_, tableur_.Nom(grille_.ColonneCourante()), fenetre_);
    dialogue.exec();
}

void CommandesFicheTableur::Proprietes() {
    const int colonne = grille_.ColonneCourante();
    // A column whose variable number is 0 opens no dialog.
    if (tableur_.VariableDeColonne(colonne) == 0) return;
    DialogueProprietes dialogue(tableur_, colonne, fenetre_);
    dialogue.exec();
}

void CommandesFicheTableur::Trier() {
    DialogueTri dialogue(tableur_, grille_.Selection(), fenetre_);
    dialogue.exec();
}

// --- Traitements ----------------------------------------------------------------------------

void CommandesFicheTableur::Remplir(Remplissage genre) {
    // The selection is read before the dialog. The dialog starts from the last accepted
    // parameters, and only an accepted dialog stores new ones and fills the range, so a cancel
    // keeps the previous choices for next time.
    const PlageTableur selection = grille_.Selection();
    DialogueRemplissage dialogue(genre, remplissage_, fenetre_);
    if (dialogue.exec() != QDialog::Accepted) return;
    remplissage_ = dialogue.Parametres();
    tableur_.Remplir(remplissage_, selection);
}

void CommandesFicheTableur::Statistiques() {
    const std::optional<StatistiquesColonne> s = tableur_.Statistiques(grille_.Selection());
    // No statistics for the selection means no dialog. Otherwise the sheet turns the numbers into
    // the texts the dialog shows.
    if (!s) return;
    DialogueStatistiques dialogue(tableur_.TextesStatistiques(*s), fenetre_);
    dialogue.exec();
}

// --- Printing -------------------------------------------------------------------------------

bool CommandesFicheTableur::Imprimable() const {
    // A page is printed as soon as one cell holds a value: a column whose first point is
    // typed. (Counting the pages themselves formats every cell of the sheet.)
    for (int c = 0; c < tableur_.NbColonnes(); ++c)
        if (tableur_.Valeur(c, 1)) return true;
    return false;
}

void CommandesFicheTableur::Imprimer() {
    // The dialog gets the selection so it can print either it or the whole sheet. The printing
    // itself happens inside the dialog.
    DialogueImpressionTableur dialogue(tableur_, grille_.Selection(), fenetre_);
    dialogue.exec();
}

} // namespace pelavorine
