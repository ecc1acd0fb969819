#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pelavorine {

class Travail;
class TypeId;
struct ReglagesNombres;

// The boxes of the panel "SÉLECTION".
struct FiltreTableVariables {
    bool scalaire = true;
    bool tableau = true;
    bool calculee = true;
    bool acquise = true;
    bool sortie = true;

    // " Tableau" gives " Acquise" and " Sortie" its own state.
    void BasculerTableau(bool coche) { tableau = acquise = sortie = coche; }
};

// Whether the variable is listed under the filter.
bool VariableListee(const TypeId& variable, const FiltreTableVariables& filtre);

// One row of the list view: "NOM", "TAILLE", "GENRE", "VALEUR".
struct LigneTableVariables {
    int slot = 0;
    QString nom;
    QString taille;
    QString genre;
    QString valeur;
};

// One row of the values view: points 2r - 1 and 2r ("" for the missing second of an odd
// count).
struct LigneValeurs {
    QString numero1, valeur1, numero2, valeur2;
};

// The variables table: the list of the work's variables with their size, genre and value, the
// points of one table variable, and deleting a variable. The window is a view over it.
class TableDesVariables {
public:
    explicit TableDesVariables(Travail& travail);

    FiltreTableVariables filtre;
    int chiffres = 3;

    // --- List view ---------------------------------------------------------------------
    static QStringList EntetesListe(); // "NOM", "TAILLE", "GENRE", "VALEUR"
    // Slots 2..last in slot order, as the filter lists them.
    std::vector<LigneTableVariables> Lignes() const;
    // The genre text of a table ("Temporaire", "Temps", "calculée", "Entrée", "Acquise",
    // "Sortie" or empty) or "Scalaire".
    static QString TexteGenre(const TypeId& variable);
    // "Examiner" is possible for a table; "Supprimer" for an acquired, channel, output,
    // spectrum or solution variable.
    bool ExaminerPossible(int slot) const;
    bool SupprimerPossible(int slot) const;
    // After the question "Supprimer la variable " + name: every reference to the name is
    // forgotten; a channel or output variable is cleared (the current input or output of the
    // acquisition parameters goes back to the first), any other deleted. False when the user
    // said no or nothing was deleted.
    bool Supprimer(int slot);

    // --- Values view ---------------------------------------------------------------------
    static QStringList EntetesValeurs(); // "N° de point", "Valeur", "N° de point", "Valeur"
    // "Valeur de la variable X (unit)    [capacity points]".
    QString TitreValeurs(int slot) const;
    std::vector<LigneValeurs> Valeurs(int slot) const;
    QString TexteMinimum(int slot) const;
    QString TexteMaximum(int slot) const;
    // The "Valeur non arrondie" text of point i: " " + 6 decimals + " " + unit.
    QString TexteValeurPoint(int slot, int point) const;
    // The slot a calculation line assigns (the text before its first "="), 0 when none.
    int VariableDeLigne(const QString& ligne) const;

    // --- Printing ------------------------------------------------------------------------
    // Rows printed, the header row included: the rows listed (at least one) in the list view,
    // (NbPoints + 1) / 2 + 1 for the values.
    int LignesImprimees(int slotExamine, bool vueValeurs) const;
    // "Impression de la variable " + name, or "Table des variables".
    QString TitreImpression(int slotExamine, bool vueValeurs) const;
    // Rows of pitch `pas` follow one another from `haut` down; a page ends before a row that
    // would reach 5 dots above its bottom (it holds one row at least). The pages count from
    // that same rule, so that every row is printed and no page is left blank.
    static int LignesParPage(int hauteurPage, int haut, int pas);
    static int PagesImprimees(int lignes, int hauteurPage, int haut, int pas);

private:
    Travail& travail_;
};

} // namespace pelavorine
