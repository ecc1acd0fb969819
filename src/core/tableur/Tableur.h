#pragma once

#include "core/windows/EtatTableur.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace pelavorine {

class Travail;
class TypeId;

// A rectangle of cells of the spreadsheet: value columns gauche..droite (0 = the first
// variable column) and points premier..dernier (from 1; point p is on grid row p - 1).
struct PlageTableur {
    int gauche = 0;
    int droite = 0;
    int premier = 1;
    int dernier = 1;

    int NbColonnes() const { return droite - gauche + 1; }
    int NbPoints() const { return dernier - premier + 1; }
    bool operator==(const PlageTableur&) const = default;
};

// The commands of the window and whether each is enabled for the current selection.
struct CommandesTableur {
    bool enlever = false;
    bool proprietes = false;
    bool copierVariable = false;
    bool insererCellule = false;
    bool insererLignes = false;
    bool supprimerCellules = false;
    bool trier = false;
    bool remplir = false; // the five entries of "Traitements" that fill
    bool statistiques = false;
    bool annuler = false;
    bool restaurer = false;
};

// "Traitements" of the window: what fills or transforms the selected cells.
enum class Remplissage { Ajouter = 1, Multiplier = 2, Constante = 3, Rampe = 4, Fonction = 5 };

struct ParametresRemplissage {
    Remplissage genre = Remplissage::Constante;
    double debut = 0; // the constant, or the ramp's start value
    double fin = 0;   // the ramp's end value, or its step with increment
    bool increment = false;
    QString expression;    // "Autre fonction"
    bool totalite = false; // points 1..NBPOINT rather than the selected rows
};

struct StatistiquesColonne {
    double minimum = 0;
    double maximum = 0;
    double somme = 0;
    double moyenne = 0;
    double ecart = 0; // "Écart quad."
    int nombre = 0;
    QString unite; // as the unit cell reads ("?" for none)
};

// What a paste did: the cells it covers, and the message listing what it could not write
// (empty when everything was written).
struct ResultatCollage {
    bool effectue = false; // something was read (the selection then covers plage)
    PlageTableur plage;
    QString avertissement;
};

// The spreadsheet: the variables shown side by side as columns, one row per point. The grid is
// only a view: every edit is written into the variables at once, and every text shown is
// computed from them when asked. Calculated variables, the time variable and outputs are
// shown but cannot be edited. One for the program; the window is a view over it.
class Tableur {
public:
    // Name of the backup copy of the column being edited.
    static constexpr const char* NomCopieColonne = "Z_Z_Z_Z";
    // The largest point count a paste may extend a variable to.
    static constexpr int CapaciteMax = 65535;

    explicit Tableur(Travail& travail);

    // Views follow the sheet through these: the columns or the row count changed (the view
    // is reset), or the values of one column changed (-1: every column).
    std::function<void()> structureChangee;
    std::function<void(int colonne)> valeursChangees;

    // --- Window state kept with the work ------------------------------------------------
    // Shown set, digits, display choice into the work's record, and back from a read work.
    void Noter(EtatTableur& etat) const;
    void Reprendre(const EtatTableur& etat);
    // The current work was reset: the next rebuild starts from the empty grid.
    void TravailReinitialise();

    // --- Columns -------------------------------------------------------------------------
    // Value columns: at least one (empty when nothing is shown).
    int NbColonnes() const;
    // Point rows: max(NBPOINT, the largest point count shown).
    int NbLignes() const;
    int VariableDeColonne(int colonne) const;        // slot, 0 for an empty column
    int ColonneDeVariable(const QString& nom) const; // -1 when no column bears it
    bool ColonneModifiable(int colonne, bool avecMessage = false) const;
    // Header texts as the three fixed rows read them: the name, the unit ("?" when empty),
    // "[Modifiable]" or "[Fixe]"; trimmed (the view centres them).
    QString Nom(int colonne) const;
    QString Unite(int colonne) const;
    QString Etat(int colonne) const;
    // The text of a value cell: the variable's value with its unit for points 1..NbPoints,
    // empty beyond.
    QString Texte(int colonne, int point) const;
    // The value read back from a cell (for the "Valeur non arrondie" field): nullopt beyond
    // the variable's points or in an empty column.
    std::optional<double> Valeur(int colonne, int point) const;

    const EtatTableur::Cases& Affichees() const { return affichees_; }
    const EtatTableur::Cases& Choix() const { return choixUtilisateur_; }
    // Rebuilds the columns from the shown set, in slot order.
    void Initialiser();
    // Every value text is to be computed again (the engineering notation changed).
    void RafraichirValeurs() { SignalerValeurs(-1); }
    // Shows a variable, creating it (an acquired table of NBPOINT points) when no variable
    // has the name. False when it cannot be created or is shown already.
    bool Ajouter(const QString& nom, const QString& unite = {});
    // Removes the variable's column; the variable itself stays.
    bool Enlever(const QString& nom);
    // Every column removed ("Tout enlever"); the display choice becomes the user's own set.
    void Nettoyer();
    // The rebuild the desk asks for when variables changed elsewhere: only when something is
    // shown.
    void Reconstruire();

    // --- Display list ----------------------------------------------------------------------
    // "Choix utilisateur", then "Fenêtre n° k" / "Fenêtre n° A" + (k - 8) per curve window.
    QStringList ListeAffichage() const;
    // The window of an entry of that list (0 for "Choix utilisateur").
    static int FenetreDEntree(const QString& entree);
    int ChoixAffichage() const { return choixAffichage_; } // 0 or a window number
    // Shows the user's set (0) or the variables of curve window k.
    void ChoisirAffichage(int fenetre);
    // The window became active: the display follows the current curve window when nothing is
    // shown or a window was chosen; the user's own set is shown again otherwise.
    void Activer();
    // The window was left: the backup copy is deleted, the statistics of the current column
    // recomputed, every window asked to redraw.
    void Desactiver(int colonneCourante);
    // The window was closed: statistics of every shown variable, every window redrawn.
    void Fermer();

    // --- Typing --------------------------------------------------------------------------
    // Keys a value cell accepts ("," counts as "."): a number with exponent, prefix and unit.
    static bool ToucheAcceptee(QChar c);
    // The user starts typing into a cell: the undo record takes its current value once per
    // edit. False in a column that cannot be modified (the key is refused, no message).
    bool CommencerSaisie(int colonne, int point);
    // Stores a typed text. An unreadable text shows "Erreur de Syntaxe" and answers false
    // (the cell keeps the focus); an empty text changes nothing. Points between the last one
    // and this one become 0.
    bool EcrireValeur(int colonne, int point, const QString& texte);
    bool SaisieEnCours() const { return saisieEnCours_; }
    // Entering a column makes a backup copy of its variable (when it is another column than
    // the last one backed up) and recomputes the statistics of the column left.
    void EntrerColonne(int colonne, int colonneQuittee);
    // The statistics of the column's variable (Enter in a cell, leaving the column): its
    // range rounds the cell texts, so they are shown again when it changed.
    void ActualiserStatistiques(int colonne);

    // --- Undo and restore ------------------------------------------------------------------
    // The cell of the undo record, nullopt when there is nothing to undo.
    std::optional<std::pair<int, int>> CelluleAnnulable() const; // (column, point)
    // "Annuler dernière modification": the last typed cell, or the variables the last command
    // changed (delete, insert, fill, sort, paste) as they were before it. One level only.
    bool PeutAnnuler() const;
    bool Annuler();
    bool PeutRestaurer() const;
    bool RestaurerVariable();

    // --- Cells ---------------------------------------------------------------------------
    // Deletes count points from point premier in one column ("La variable … n'est pas
    // modifiable" for a fixed one).
    void SupprimerCellule(int colonne, int premier, int nombre);
    // Every column of the selection, after the confirmation unless sansQuestion.
    void SupprimerCellules(const PlageTableur& plage, bool sansQuestion = false);
    // Inserts a 0 at point in one column (messages of a fixed column and a full variable).
    void InsererCellule(int colonne, int point);
    // count times, in every modifiable column.
    void InsererLignes(int point, int nombre);

    // --- Traitements -----------------------------------------------------------------------
    static QString TitreRemplissage(Remplissage genre);
    static QString LibelleDebut(Remplissage genre);
    // The start value the dialog proposes (1 rather than 0 for a product).
    static double DebutPropose(Remplissage genre, double debut);
    // The slots of the modifiable shown variables whose columns lie in the selection, in slot
    // order.
    std::vector<int> VariablesTraitees(const PlageTableur& selection) const;
    void Remplir(const ParametresRemplissage& p, const PlageTableur& selection);
    // Sorts the variables treated by the key's values ("Trier").
    void Trier(const QString& cle, bool croissant, bool totalite, const PlageTableur& selection);
    // "Calcul impossible" (and nullopt) over an unreadable cell.
    std::optional<StatistiquesColonne> Statistiques(const PlageTableur& selection) const;
    // "Min = …", "Max = …", "Somme = …", "Moyenne = …", "Écart quad. = …".
    QStringList TextesStatistiques(const StatistiquesColonne& s) const;

    // --- Clipboard -------------------------------------------------------------------------
    // Tab-separated names then values of the selection, lines ended by CR LF but the last.
    QString Copier(const PlageTableur& selection, bool formate) const;
    // Pastes a text block at the selection's top-left cell (fields separated by tabs, ";" or
    // spaces; "," or "." as decimal point; LF or CR LF line ends). Writes only into
    // modifiable columns, extends a variable up to CapaciteMax points, and reports in one
    // message what could not be written; "Format des données incorrect" stops at an
    // unreadable field, the points written before it staying.
    ResultatCollage Coller(const QString& texte, const PlageTableur& selection);
    // The text read as a text file (its header names the variables, created or redefined);
    // those variables become the user's set, shown. False when nothing was read.
    bool CollerNouvellesVariables(const QString& texte);

    // --- Variables ---------------------------------------------------------------------------
    // "Copier une variable": confirmation before overwriting a modifiable destination, error
    // for a fixed one.
    bool CopierVariable(const QString& source, const QString& destination);
    // "Propriétés d'une variable": a new unit, and a new name for a channel variable ("Le
    // nouveau nom est déjà attribué" when taken; the unit change stays).
    bool ModifierProprietes(int colonne, const QString& nom, const QString& unite);
    bool NomModifiable(int colonne) const;
    // Names of the typed scalars and of the calculated variables of at most one point.
    QStringList Scalaires() const;
    // "Nom incorrect" for an invalid name.
    bool CreerScalaire(const QString& nom, double valeur);

    // --- Command states ----------------------------------------------------------------------
    CommandesTableur Commandes(const PlageTableur& selection, int colonneCourante) const;

    // --- Settings ----------------------------------------------------------------------------
    int Chiffres() const { return chiffres_; }
    void FixerChiffres(int chiffres);

    Travail& LeTravail() { return travail_; }

private:
    // What inserting a point did.
    enum class Insertion { Rien, Inseree, Pleine };

    TypeId* VariableColonne(int colonne) const;
    void MontrerEnsemble(const EtatTableur::Cases& ensemble);
    void SignalerStructure();
    void SignalerValeurs(int colonne);
    // After values changed in one column (-1: several): the work is modified, and the view is
    // reset when the row count moved away from lignesAvant.
    void ValeursModifiees(int colonne, int lignesAvant);
    // Ajouter without touching the display choice (the rebuild uses it).
    bool AjouterColonne(const QString& nom, const QString& unite);
    // The shown set of curve window k: its abscissa and the variables it shows.
    EtatTableur::Cases EnsembleDeFenetre(int fenetre) const;
    // Display list: the entry of a window (0 for none) and the window of an entry.
    int EntreeDeFenetre(int fenetre) const;
    int FenetreDeRang(int entree) const;
    // The undo record, the backup copy and the pending edit belong to the previous work.
    void OublierEdition();
    void SupprimerCopie();
    bool SupprimerPoints(int colonne, int premier, int nombre);
    static Insertion InsererPoint(TypeId& variable, int point);
    void MessagePleine() const;

    Travail& travail_;
    std::vector<int> colonnes_; // slot of each value column, in order
    EtatTableur::Cases affichees_;
    EtatTableur::Cases choixUtilisateur_;
    int choixAffichage_ = 0;
    int chiffres_ = 3;
    bool reinitialisation_ = true; // layout-reset flag
    bool saisieEnCours_ = false;
    // Undo record: slot -1 = nothing to undo.
    int annulationSlot_ = -1;
    int annulationColonne_ = 0;
    int annulationPoint_ = 0;
    double annulationValeur_ = 0;
    // The variables the last command changed, as they were before it (empty: the last
    // modification, if any, is the cell of the undo record).
    struct ImageVariable {
        int slot = 0;
        int capacite = 0;
        int nbPoints = 0;
        std::vector<double> valeurs;
    };
    std::vector<ImageVariable> imagesAnnulation_;
    void NoterAvantModification(const std::vector<int>& cases);
    // The slots of the modifiable columns gauche..droite.
    std::vector<int> CasesModifiables(int gauche, int droite) const;
    // The column last backed up (-1 none) and the slot of its copy.
    int colonneSecours_ = -1;
    int caseSecours_ = 0;
    // The variable of that column: columns move when others are removed, the slot stays.
    int slotSecours_ = 0;
    // The engineering notation as it was when the window was activated.
    std::optional<bool> ingenieurActivation_;
};

} // namespace pelavorine
