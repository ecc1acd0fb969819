// The variable commands of the spreadsheet (copy, properties, scalars) and which commands the
// current selection enables.

#include "core/tableur/Tableur.h"

#include "core/store/CopiesVariables.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <algorithm>

namespace pelavorine {

namespace {

QString Tr(const char* texte) {
    return QCoreApplication::translate("Tableur", texte);
}

// Units are trimmed and then cut to this many characters: "  millivolts par s" becomes
// "millivolts".
constexpr int kLongueurUnite = 10;
// A scalar typed by the user.
constexpr std::uint16_t kScalaireSaisi = genre::Acquise | genre::ScalaireSaisi;

// Either bit is enough here. NomModifiable, in contrast, requires both bits.
bool Modifiable(const TypeId& v) {
    return v.Genre & (genre::Acquise | genre::Entree);
}

} // namespace

// --- Copy -----------------------------------------------------------------------------

bool Tableur::CopierVariable(const QString& source, const QString& destination) {
    TableVariables& table = travail_.Variables();
    const QString nomSource = source.trimmed();
    const QString nomDestination = destination.trimmed();
    if (nomSource.isEmpty() || nomDestination.isEmpty()) return false;
    // IndexVariable returns 0 for a name with no variable, so 0 means a missing source.
    const int s = table.IndexVariable(nomSource);
    if (s == 0) return false;
    int d = table.IndexVariable(nomDestination);
    // An existing destination is overwritten only if it is modifiable and the user confirms.
    // Otherwise a new variable is created with the source's capacity and genre, and slot 0 from
    // CreerVariable means that failed.
    if (d != 0) {
        if (!Modifiable(*table.Variable(d))) {
            travail_.hote().Erreur(Tr("La variable destination existe et n'est pas modifiable"));
            return false;
        }
        if (!travail_.hote().Question(Tr("Voulez-vous réellement écraser ") + nomDestination +
                                      Tr(" ?")))
            return false;
    } else {
        const TypeId& v = *table.Variable(s);
        d = table.CreerVariable(nomDestination, v.Capacite(), v.Genre);
        if (d == 0) return false;
    }
    // The row count is read before the copy, so ValeursModifiees receives the count from before
    // it.
    const int lignes = NbLignes();
    if (!pelavorine::CopierVariable(table, s, d, false, false)) return false;
    ValeursModifiees(ColonneDeVariable(nomDestination), lignes);
    return true;
}

// --- Properties -----------------------------------------------------------------------

bool Tableur::NomModifiable(int colonne) const {
    const TypeId* v = VariableColonne(colonne);
    constexpr std::uint16_t voie = genre::Acquise | genre::Entree;
    return v && (v->Genre & voie) == voie;
}

bool Tableur::ModifierProprietes(int colonne, const QString& nom, const QString& unite) {
    // A column without a variable gives null, and then nothing changes.
    TypeId* v = VariableColonne(colonne);
    if (!v) return false;
    TableVariables& table = travail_.Variables();
    bool accepte = true;
    // The unit is applied and marks the work modified even when the rename below is rejected. A
    // false return can therefore still leave a new unit.
    const QString u = unite.trimmed().left(kLongueurUnite);
    const bool uniteChangee = u != v->Unite;
    if (uniteChangee) {
        v->Unite = u;
        travail_.modifie = true;
    }
    const QString n = nom.trimmed();
    const int slot = table.CaseDe(v);
    // A name equal to the variable's current one resolves to its own slot and is a no-op. Another
    // variable's name is refused, and so is a name that NomCorrect rejects.
    if (NomModifiable(colonne) && !n.isEmpty() && table.IndexVariable(n) != slot) {
        if (table.IndexVariable(n) != 0) {
            travail_.hote().Erreur(Tr("Le nouveau nom est déjà attribué"));
            accepte = false;
        } else if (!table.NomCorrect(n)) {
            // A name the formulas could not read would make the variable unreachable.
            travail_.hote().Erreur(Tr("Nom incorrect"));
            accepte = false;
        } else {
            // The name is cut to LongueurNom and then goes through FormeCanonique, which folds the
            // micro sign to mu and Greek letters kept at ASCII font bytes to those ASCII letters.
            v->Nom = codage::FormeCanonique(n.left(TableVariables::LongueurNom));
            travail_.modifie = true;
        }
    }
    // A unit change rebuilds the sheet. Any other outcome, including a rejected or unchanged name,
    // only signals the structure.
    if (uniteChangee)
        Reconstruire();
    else
        SignalerStructure();
    return accepte;
}

// --- Scalars --------------------------------------------------------------------------

QStringList Tableur::Scalaires() const {
    QStringList noms;
    const TableVariables& table = travail_.Variables();
    // Scans from PremiereCaseLibre, but never below slot 1, through DerniereCase inclusive, and
    // skips empty or unnamed slots.
    for (int slot = std::max(table.PremiereCaseLibre(), 1); slot <= table.DerniereCase(); ++slot) {
        const TypeId* v = table.Variable(slot);
        if (!v || v->Nom.isEmpty()) continue;
        // A typed scalar must carry both bits. A computed variable counts as a scalar only while
        // it holds at most one point.
        const bool saisi = (v->Genre & kScalaireSaisi) == kScalaireSaisi;
        const bool calcule = (v->Genre & genre::Calculee) && v->NbPoints <= 1;
        if (saisi || calcule) noms << v->Nom.trimmed();
    }
    return noms;
}

bool Tableur::CreerScalaire(const QString& nom, double valeur) {
    TableVariables& table = travail_.Variables();
    // The name is cut to LongueurNom before it is checked, so the check applies to the name that
    // is actually stored.
    const QString n = nom.trimmed().left(TableVariables::LongueurNom);
    if (!table.NomCorrect(n)) {
        travail_.hote().Erreur(Tr("Nom incorrect"));
        return false;
    }
    // Redefining a table, a channel or a fixed variable as a scalar would lose its points.
    if (const TypeId* existante = table.Variable(table.IndexVariable(n));
        existante && (existante->Genre & kScalaireSaisi) != kScalaireSaisi) {
        travail_.hote().Erreur(Tr("Le nouveau nom est déjà attribué"));
        return false;
    }
    // The scalar is created with a capacity of 1, and its value is written at point 0.
    const int slot = table.CreerVariable(n, 1, kScalaireSaisi);
    if (slot == 0) return false;
    table.Variable(slot)->EcrirePoint(0, valeur);
    travail_.modifie = true;
    return true;
}

// --- Command states -------------------------------------------------------------------

CommandesTableur Tableur::Commandes(const PlageTableur& selection, int colonneCourante) const {
    const std::vector<int> traitees = VariablesTraitees(selection);
    // Most commands need at least one processed variable in the selection and a variable under the
    // current column. Properties and statistics depend only on the selection's shape.
    const bool a = !traitees.empty() && VariableDeColonne(colonneCourante) != 0;
    const bool uneColonne = selection.NbColonnes() == 1;
    const bool plusieursLignes = selection.NbPoints() > 1;
    const TableVariables& table = travail_.Variables();

    // A cell can be inserted only while the longest processed variable has room left: with NbPoint
    // 100, a selected variable holding 100 points disables it. Line insertion applies the same
    // test to the longest modifiable column.
    int maxTraitees = 0;
    for (const int slot : traitees)
        maxTraitees = std::max(maxTraitees, table.Variable(slot)->NbPoints);
    int maxModifiables = 0;
    for (int c = 0; c < static_cast<int>(colonnes_.size()); ++c)
        if (ColonneModifiable(c))
            maxModifiables = std::max(maxModifiables, VariableColonne(c)->NbPoints);

    CommandesTableur commandes;
    commandes.enlever = affichees_.any();
    commandes.proprietes = uneColonne;
    commandes.copierVariable = a && uneColonne;
    commandes.insererCellule = a && maxTraitees < table.NbPoint();
    commandes.insererLignes = a && maxModifiables < table.NbPoint();
    commandes.supprimerCellules = a;
    commandes.trier = a && plusieursLignes;
    commandes.remplir = a;
    commandes.statistiques = uneColonne && plusieursLignes;
    commandes.annuler = PeutAnnuler();
    commandes.restaurer = PeutRestaurer();
    return commandes;
}

} // namespace pelavorine
