// Editing the values of the spreadsheet: typing, undo and restore, deleting and inserting
// cells, filling, sorting and the statistics of a column.

#include "core/tableur/Tableur.h"

#include "core/calc/ErreursCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/store/NomsLibres.h"
#include "core/store/ServicesPoints.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <set>

namespace pelavorine {

namespace {

// Looks the text up in the "Tableur" translation context, so these messages are translated
// alongside the ones the other sheet files mark.
QString Tr(const char* texte) {
    return QCoreApplication::translate("Tableur", texte);
}

// The temporary variable that receives the points of a user function.
constexpr const char* kNomFonction = "Z_Z_Z_Z_F";
// Longest text a cell stores.
constexpr int kLongueurSaisie = 20;
// The micro sign and the Greek mu are the same prefix.
constexpr char16_t kMicro = u'\u00B5';
constexpr char16_t kMu = u'\u03BC';

// A variable may be changed only when its genre carries the Acquise or Entree flag; typing,
// deleting and undo all check this.
bool Modifiable(const TypeId& v) {
    return v.Genre & (genre::Acquise | genre::Entree);
}

} // namespace

// --- Typing ---------------------------------------------------------------------------

bool Tableur::ToucheAcceptee(QChar c) {
    // Only keys that can form a number are let through: backspace, space, signs, separators,
    // digits, the exponent and the listed letters, plus either micro sign.
    static const QString acceptees = QStringLiteral("\b +,-./0123456789EGMTcefkmnp");
    return acceptees.contains(c) || c == QChar(kMicro) || c == QChar(kMu);
}

bool Tableur::CommencerSaisie(int colonne, int point) {
    // Refused for columns the sheet does not allow to be modified; nothing is noted then.
    if (!ColonneModifiable(colonne)) return false;
    // Undo state is noted only at the start of an edit, so repeated calls during the same edit
    // keep the value the cell held before the first keystroke.
    if (!saisieEnCours_) {
        const TypeId& v = *VariableColonne(colonne);
        annulationSlot_ = VariableDeColonne(colonne);
        annulationColonne_ = colonne;
        annulationPoint_ = point;
        // A point outside 1..NbPoints has no value yet, so undo would put 0 there.
        annulationValeur_ = point >= 1 && point <= v.NbPoints ? v.LirePoint(point) : 0.0;
        // Noting a single cell drops any block snapshot: from here Annuler goes back to this one
        // cell.
        imagesAnnulation_.clear();
        saisieEnCours_ = true;
    }
    return true;
}

bool Tableur::EcrireValeur(int colonne, int point, const QString& texte) {
    // Surrounding blanks are removed and the text is cut to 20 characters: "  3.5k " is read as
    // "3.5k".
    const QString t = texte.trimmed().left(kLongueurSaisie);
    // The cell's own text given back unchanged would store the rounded value it shows.
    if (t.isEmpty() || t == Texte(colonne, point).trimmed()) {
        // Empty or unchanged text ends the edit without writing, and true lets the view close its
        // editor.
        saisieEnCours_ = false;
        return true;
    }
    const Lecture lecture = LireValeur(t);
    if (!lecture.correct) {
        // On a syntax error the edit stays open and false is returned, so the user can correct the
        // text.
        travail_.hote().Erreur(Tr("Erreur de Syntaxe"));
        return false;
    }
    TypeId* v = VariableColonne(colonne);
    // The value is stored only within the variable's capacity and in a modifiable variable;
    // otherwise the text is dropped, yet true is still returned.
    if (v && Modifiable(*v) && point >= 1 && point <= v->Capacite()) {
        // Writes reached without an editor opening first still note the old value, so they can be
        // undone too.
        if (!saisieEnCours_) CommencerSaisie(colonne, point);
        // The row count is taken before writing, so ValeursModifiees can compare it with the count
        // after.
        const int lignes = NbLignes();
        // Points skipped between the last valid point and the typed one become 0: with 3 points,
        // typing at point 6 writes 0 at 4 and 5.
        for (int i = v->NbPoints + 1; i < point; ++i)
            v->EcrirePoint(i, 0.0);
        v->EcrirePoint(point, lecture.valeur);
        ValeursModifiees(colonne, lignes);
    }
    saisieEnCours_ = false;
    return true;
}

void Tableur::EntrerColonne(int colonne, int colonneQuittee) {
    // Moving to another column ends any edit and refreshes the statistics of the column being
    // left.
    saisieEnCours_ = false;
    ActualiserStatistiques(colonneQuittee);
    const int slot = VariableDeColonne(colonne);
    // A column without a variable (slot 0), or one whose variable is already backed up, keeps the
    // existing backup copy.
    if (slot == 0 || slot == slotSecours_) return;
    TableVariables& table = travail_.Variables();
    colonneSecours_ = colonne;
    slotSecours_ = slot;
    // The variable is copied under the fixed backup name, so RestaurerVariable can bring back its
    // values as they were on entering the column.
    caseSecours_ = CopieDeSecours(table, slot, QString::fromLatin1(NomCopieColonne));
    // A copy left from another variable must never be restored onto this one.
    if (caseSecours_ == 0) SupprimerCopie();
}

void Tableur::ActualiserStatistiques(int colonne) {
    TypeId* v = VariableColonne(colonne);
    if (!v) return;
    // The old extremes are kept so that only a real change to Minimum or Maximum signals the
    // column.
    const double minimum = v->Minimum;
    const double maximum = v->Maximum;
    v->CalculerStatistiques();
    if (v->Minimum != minimum || v->Maximum != maximum) SignalerValeurs(colonne);
}

void Tableur::SupprimerCopie() {
    TableVariables& table = travail_.Variables();
    const int copie = table.IndexVariable(QString::fromLatin1(NomCopieColonne));
    // Index 0 means no copy exists, so nothing is deleted; the three backup fields are reset
    // either way, which makes PeutRestaurer false.
    if (copie != 0) table.SupprimerCase(copie);
    colonneSecours_ = -1;
    caseSecours_ = 0;
    slotSecours_ = 0;
}

// --- Undo and restore -----------------------------------------------------------------

std::optional<std::pair<int, int>> Tableur::CelluleAnnulable() const {
    // -1 in annulationSlot_ means no single-cell undo is pending.
    if (annulationSlot_ < 0) return std::nullopt;
    // The search runs from the last column down, so a variable shown twice is undone in its
    // rightmost column; a variable no longer shown cannot be undone.
    for (int c = static_cast<int>(colonnes_.size()) - 1; c >= 0; --c)
        if (VariableDeColonne(c) == annulationSlot_) return std::pair{c, annulationPoint_};
    return std::nullopt;
}

void Tableur::NoterAvantModification(const std::vector<int>& cases) {
    // A block snapshot replaces any pending single-cell undo; only one level of undo is ever kept.
    annulationSlot_ = -1;
    imagesAnnulation_.clear();
    const TableVariables& table = travail_.Variables();
    for (const int slot : cases)
        if (const TypeId* v = table.Variable(slot)) {
            const std::span<const double> valeurs = v->Valeurs();
            // Capacity, point count and the whole array are kept, values beyond the last point
            // included, so Annuler can put the variable back exactly.
            imagesAnnulation_.push_back(
                {slot, v->Capacite(), v->NbPoints, {valeurs.begin(), valeurs.end()}});
        }
}

std::vector<int> Tableur::CasesModifiables(int gauche, int droite) const {
    std::vector<int> cases;
    // The left bound is clamped to 0 and the right one to the last column; only modifiable columns
    // give their slot.
    for (int c = std::max(gauche, 0); c <= droite && c < static_cast<int>(colonnes_.size()); ++c)
        if (ColonneModifiable(c)) cases.push_back(VariableDeColonne(c));
    return cases;
}

bool Tableur::PeutAnnuler() const {
    return !imagesAnnulation_.empty() || CelluleAnnulable().has_value();
}

bool Tableur::Annuler() {
    // A block snapshot takes priority over a single-cell undo.
    if (!imagesAnnulation_.empty()) {
        TableVariables& table = travail_.Variables();
        const int lignes = NbLignes();
        for (ImageVariable& image : imagesAnnulation_) {
            TypeId* v = table.Variable(image.slot);
            // A variable deleted or redefined since then is not the one noted.
            if (!v || (v->Capacite() != image.capacite && !Modifiable(*v))) continue;
            // A capacity changed since the snapshot is set back before the values are copied.
            if (v->Capacite() != image.capacite) v->FixerCapacite(image.capacite);
            const std::span<double> valeurs = v->Valeurs();
            // Same size: the array is copied whole; otherwise points are written one by one from
            // 1.
            if (valeurs.size() == image.valeurs.size())
                std::copy(image.valeurs.begin(), image.valeurs.end(), valeurs.begin());
            else
                for (int i = 1; i < static_cast<int>(image.valeurs.size()); ++i)
                    v->EcrirePoint(i, image.valeurs[static_cast<std::size_t>(i)]);
            // The point count is set back once all values are written, then the statistics are
            // recomputed from the restored values.
            v->NbPoints = image.nbPoints;
            v->CalculerStatistiques();
        }
        // The snapshot is used up, and NoterAvantModification had already cleared the cell undo,
        // so a second call returns false unless a new edit was noted.
        imagesAnnulation_.clear();
        ValeursModifiees(-1, lignes);
        // The structure is signalled as well, since capacities and point counts may have changed.
        SignalerStructure();
        return true;
    }
    const auto cellule = CelluleAnnulable();
    if (!cellule) return false;
    TypeId& v = *VariableColonne(cellule->first);
    const int lignes = NbLignes();
    // Puts back the value noted in CommencerSaisie, then clears annulationSlot_ so the same cell
    // cannot be undone twice.
    v.EcrirePoint(annulationPoint_, annulationValeur_);
    annulationSlot_ = -1;
    ValeursModifiees(cellule->first, lignes);
    return true;
}

bool Tableur::PeutRestaurer() const {
    const TableVariables& table = travail_.Variables();
    const int copie = table.IndexVariable(QString::fromLatin1(NomCopieColonne));
    // A restore needs a backed-up slot, an existing copy that is not that very slot, and the
    // backed-up variable still present.
    return slotSecours_ != 0 && copie != 0 && copie != slotSecours_ &&
           table.Variable(slotSecours_) != nullptr;
}

bool Tableur::RestaurerVariable() {
    if (!PeutRestaurer()) return false;
    TableVariables& table = travail_.Variables();
    const int lignes = NbLignes();
    const int copie = table.IndexVariable(QString::fromLatin1(NomCopieColonne));
    // When RestaurerCopie fails, no change is signalled.
    if (!RestaurerCopie(table, slotSecours_, copie)) return false;
    ValeursModifiees(-1, lignes);
    return true;
}

// --- Cells ----------------------------------------------------------------------------

bool Tableur::SupprimerPoints(int colonne, int premier, int nombre) {
    TypeId* v = VariableColonne(colonne);
    if (!v) return false;
    if (!Modifiable(*v)) {
        // The error is shown for each refused column, so a range deletion over several fixed
        // columns reports each one.
        travail_.hote().Erreur(Tr("La variable ") + v->Nom.trimmed() + Tr(" n'est pas modifiable"));
        return false;
    }
    // Nothing is done when the first point is outside 1..NbPoints or the count is below 1.
    if (premier < 1 || nombre < 1 || premier > v->NbPoints) return false;
    // The count is cut to the points that exist: 5 points, first 2, asking for 10 removes 4 and
    // leaves 1.
    const int n = std::min(nombre, v->NbPoints - premier + 1);
    // Later points move down by n: 5 points, first 2, n = 2 moves points 4 and 5 to 2 and 3,
    // leaving 3 points.
    for (int i = premier + n; i <= v->NbPoints; ++i)
        v->EcrirePoint(i - n, v->LirePoint(i));
    // The values beyond the new count stay in the array, as the points were left.
    v->NbPoints -= n;
    return true;
}

void Tableur::SupprimerCellule(int colonne, int premier, int nombre) {
    const int lignes = NbLignes();
    // The snapshot is taken before the deletion so Annuler can bring the points back.
    NoterAvantModification(CasesModifiables(colonne, colonne));
    if (SupprimerPoints(colonne, premier, nombre)) ValeursModifiees(colonne, lignes);
}

void Tableur::SupprimerCellules(const PlageTableur& plage, bool sansQuestion) {
    // Without sansQuestion, a refusal at the question leaves everything unchanged and takes no
    // snapshot.
    if (!sansQuestion &&
        !travail_.hote().Question(Tr("CONFIRMEZ LA SUPPRESSION DES CELLULES SÉLECTIONNÉES") +
                                  QLatin1Char('\n') +
                                  Tr("(Seules les variables modifiables sont concernées)")))
        return;
    const int lignes = NbLignes();
    NoterAvantModification(CasesModifiables(plage.gauche, plage.droite));
    bool change = false;
    for (int c = plage.gauche; c <= plage.droite; ++c)
        change = SupprimerPoints(c, plage.premier, plage.NbPoints()) || change;
    if (change) ValeursModifiees(-1, lignes);
}

Tableur::Insertion Tableur::InsererPoint(TypeId& v, int point) {
    // A cell is inserted only among the valid points.
    if (point < 1 || point > v.NbPoints) return Insertion::Rien;
    // A full variable cannot take one more point.
    if (v.NbPoints >= v.Capacite()) return Insertion::Pleine;
    // Points from the last one down to the insertion point move up by one, from the top so none is
    // overwritten: 3 points, inserting at 2 moves 3 to 4 and 2 to 3, then writes 0 at 2.
    for (int i = v.NbPoints; i >= point; --i)
        v.EcrirePoint(i + 1, v.LirePoint(i));
    v.EcrirePoint(point, 0.0);
    return Insertion::Inseree;
}

void Tableur::MessagePleine() const {
    travail_.hote().Erreur(Tr("Insersion impossible : Tous les points sont utilisés"));
}

void Tableur::InsererCellule(int colonne, int point) {
    // ColonneModifiable is called here with a second argument set to true, unlike the calls
    // elsewhere.
    if (!ColonneModifiable(colonne, true)) return;
    const int lignes = NbLignes();
    NoterAvantModification({VariableDeColonne(colonne)});
    switch (InsererPoint(*VariableColonne(colonne), point)) {
    case Insertion::Inseree:
        ValeursModifiees(colonne, lignes);
        break;
    case Insertion::Pleine:
        MessagePleine();
        break;
    case Insertion::Rien:
        break;
    }
}

void Tableur::InsererLignes(int point, int nombre) {
    const int lignes = NbLignes();
    // Every modifiable column is noted, since each gets the new lines.
    NoterAvantModification(CasesModifiables(0, static_cast<int>(colonnes_.size()) - 1));
    bool change = false;
    for (int c = 0; c < static_cast<int>(colonnes_.size()); ++c) {
        if (!ColonneModifiable(c)) continue;
        TypeId& v = *VariableColonne(c);
        // nombre zero points are inserted one at a time at the same position; a column stops at
        // the first refusal.
        for (int k = 0; k < nombre; ++k) {
            const Insertion r = InsererPoint(v, point);
            if (r == Insertion::Inseree) change = true;
            // A full variable says so once, not once per line asked for.
            if (r == Insertion::Pleine) MessagePleine();
            if (r != Insertion::Inseree) break;
        }
    }
    if (change) ValeursModifiees(-1, lignes);
}

// --- Traitements ----------------------------------------------------------------------

QString Tableur::TitreRemplissage(Remplissage genre) {
    // The window title for each kind of fill, built from the same translated pieces as
    // LibelleDebut.
    switch (genre) {
    case Remplissage::Ajouter:
        return QStringLiteral(" ") + Tr("Ajouter ") + Tr("une constante");
    case Remplissage::Multiplier:
        return QStringLiteral(" ") + Tr("Multiplier par ") + Tr("une constante");
    case Remplissage::Constante:
        return QStringLiteral(" ") + Tr("Remplir par ") + Tr("une constante");
    case Remplissage::Rampe:
        return QStringLiteral(" ") + Tr("Remplir par ") + Tr("une rampe");
    case Remplissage::Fonction:
        return Tr(" Remplir par fonction utilisateur");
    }
    return {};
}

QString Tableur::LibelleDebut(Remplissage genre) {
    // The label of the first value field; a function fill asks for an expression instead and has
    // none.
    switch (genre) {
    case Remplissage::Ajouter:
        return Tr("Ajouter ");
    case Remplissage::Multiplier:
        return Tr("Multiplier par ");
    case Remplissage::Constante:
        return Tr("Remplir par ");
    case Remplissage::Rampe:
        return Tr("Valeur initiale");
    case Remplissage::Fonction:
        return {};
    }
    return {};
}

double Tableur::DebutPropose(Remplissage genre, double debut) {
    // A zero factor is proposed as 1, so accepting the proposal leaves the values unchanged
    // instead of zeroing them.
    return genre == Remplissage::Multiplier && debut == 0 ? 1.0 : debut;
}

std::vector<int> Tableur::VariablesTraitees(const PlageTableur& selection) const {
    // A set drops a variable shown in two columns and orders the slots; slots below the first user
    // slot are left out.
    std::set<int> cases;
    const int premiereUtilisateur = travail_.Variables().PremiereCaseUtilisateur();
    const int derniere = std::min(selection.droite, static_cast<int>(colonnes_.size()) - 1);
    for (int c = std::max(selection.gauche, 0); c <= derniere; ++c)
        if (ColonneModifiable(c) && VariableDeColonne(c) >= premiereUtilisateur)
            cases.insert(VariableDeColonne(c));
    return {cases.begin(), cases.end()};
}

void Tableur::Remplir(const ParametresRemplissage& p, const PlageTableur& selection) {
    TableVariables& table = travail_.Variables();
    // Either every point of the table or only the selected rows.
    const int debut = p.totalite ? 1 : selection.premier;
    const int fin = p.totalite ? table.NbPoint() : selection.dernier;
    const QString expression = p.expression.trimmed();
    // An empty expression stops before the snapshot, so the pending undo is kept.
    if (p.genre == Remplissage::Fonction && expression.isEmpty()) return;
    const int lignes = NbLignes();
    const std::vector<int> traitees = VariablesTraitees(selection);
    NoterAvantModification(traitees);
    bool change = false;
    for (const int slot : traitees) {
        TypeId& v = *table.Variable(slot);
        // The range is clamped to each variable's own first point and capacity; a variable with
        // nothing in range is skipped.
        const int premier = std::max(debut, v.Premier);
        const int dernier = std::min(fin, v.Capacite());
        if (premier > dernier) continue;
        const TypeId* resultat = nullptr;
        QString temporaire;
        if (p.genre == Remplissage::Fonction) {
            // A line without a target leaves only its last value in "?": the points are
            // computed into a temporary variable instead.
            QString ligne = expression;
            if (!ligne.contains(QLatin1Char('='))) {
                // NomLibre gives a name not in use, so the temporary variable overwrites none of
                // the user's.
                temporaire = NomLibre(table, QString::fromLatin1(kNomFonction));
                ligne = temporaire + QLatin1Char('=') + expression;
            }
            // Evaluated again for each variable: the expression may read the one filled before.
            const MoteurCalcul::Resultat r = travail_.Moteur().EvaluerFormule(ligne);
            // A failed evaluation removes the temporary variable, shows the error and skips this
            // variable only; the others are still filled.
            if (r.code != erreur::Aucune) {
                if (!temporaire.isEmpty()) table.SupprimerVariable(temporaire);
                travail_.hote().Erreur(TexteErreurCalcul(r.code, table.NbPoint()));
                continue;
            }
            resultat = table.Variable(r.cible);
            if (!resultat) continue;
        }
        // Points between the last valid point and the start of the range become 0, as when typing
        // below the last point.
        for (int i = v.NbPoints + 1; i < premier; ++i)
            v.EcrirePoint(i, 0.0);
        double pas = 0;
        // With increment set, p.fin is the step itself; otherwise the step spreads p.debut to
        // p.fin over the range: 0 to 10 over points 1 to 5 gives a step of 2.5, so 0, 2.5, 5, 7.5,
        // 10. A single point gets step 0.
        if (p.genre == Remplissage::Rampe)
            pas = p.increment          ? p.fin
                  : premier == dernier ? 0.0
                                       : (p.fin - p.debut) / (dernier - premier);
        for (int i = premier; i <= dernier; ++i) {
            // The old value is read before the write, for adding and multiplying.
            const double x = v.LirePoint(i);
            double y = 0;
            switch (p.genre) {
            case Remplissage::Ajouter:
                y = x + p.debut;
                break;
            case Remplissage::Multiplier:
                y = x * p.debut;
                break;
            case Remplissage::Constante:
                y = p.debut;
                break;
            case Remplissage::Rampe:
                y = p.debut + (i - premier) * pas;
                break;
            case Remplissage::Fonction:
                // A scalar result (a constant expression) fills every point with its value.
                y = resultat->EstScalaire() ? resultat->LirePoint(0) : resultat->LirePoint(i);
                break;
            }
            v.EcrirePoint(i, y);
        }
        // The temporary variable is removed after each variable, so the next evaluation again
        // creates a fresh one.
        if (!temporaire.isEmpty()) table.SupprimerVariable(temporaire);
        change = true;
    }
    if (change) ValeursModifiees(-1, lignes);
}

void Tableur::Trier(const QString& cle, bool croissant, bool totalite,
                    const PlageTableur& selection) {
    TableVariables& table = travail_.Variables();
    // The key is looked up by its trimmed name; an unknown name sorts nothing.
    const int slot = table.IndexVariable(cle.trimmed());
    const TypeId* k = table.Variable(slot);
    if (!k) return;
    // The range is clamped to the key's valid points; fewer than two points need no sort.
    const int premier = std::max(totalite ? 1 : selection.premier, k->Premier);
    const int dernier = std::min(totalite ? table.NbPoint() : selection.dernier, k->NbPoints);
    if (premier >= dernier) return;
    std::vector<int> traitees = VariablesTraitees(selection);
    std::vector<int> notees = traitees;
    // The key is noted as well, so undo also covers it when it is not among the columns sorted.
    notees.push_back(slot);
    NoterAvantModification(notees);
    pelavorine::Trier(table, slot, premier, dernier, croissant,
                      std::set<int>(traitees.begin(), traitees.end()));
    // Only the rows the sort uses are touched, so the row count is taken after it.
    ValeursModifiees(-1, NbLignes());
}

std::optional<StatistiquesColonne> Tableur::Statistiques(const PlageTableur& selection) const {
    // Only one column and at least two points give statistics; anything else returns nullopt with
    // no message.
    if (selection.NbColonnes() != 1 || selection.NbPoints() < 2) return std::nullopt;
    StatistiquesColonne s;
    // Extreme starting values, replaced by the first point read.
    s.minimum = 1e300;
    s.maximum = -1e300;
    double carres = 0;
    for (int i = selection.premier; i <= selection.dernier; ++i) {
        // The exact values: a cell reads "0+" or rounded, its point does not.
        const std::optional<double> x = Valeur(selection.gauche, i);
        // One point without a value aborts the whole calculation with a message.
        if (!x) {
            travail_.hote().Erreur(Tr("Calcul impossible"));
            return std::nullopt;
        }
        s.minimum = std::min(s.minimum, *x);
        s.maximum = std::max(s.maximum, *x);
        s.somme += *x;
        carres += *x * *x;
        ++s.nombre;
    }
    s.moyenne = s.somme / s.nombre;
    // Rounding may leave a tiny negative variance for equal values.
    s.ecart = std::sqrt(std::max(0.0, carres / s.nombre - s.moyenne * s.moyenne));
    // The unit is cut to 10 characters for the statistics texts.
    s.unite = Unite(selection.gauche).left(10);
    return s;
}

QStringList Tableur::TextesStatistiques(const StatistiquesColonne& s) const {
    const auto texte = [&](const char* libelle, double x) {
        // Each value is formatted with the column's unit and the sheet's digit count, after its
        // translated label.
        return Tr(libelle) + TexteValeurUnite(travail_.nombres, chiffres_, s.unite, 0, x);
    };
    // QT_TRANSLATE_NOOP only marks the labels for extraction; Tr translates them when each text is
    // built.
    return {texte(QT_TRANSLATE_NOOP("Tableur", "Min = "), s.minimum),
            texte(QT_TRANSLATE_NOOP("Tableur", "Max = "), s.maximum),
            texte(QT_TRANSLATE_NOOP("Tableur", "Somme = "), s.somme),
            texte(QT_TRANSLATE_NOOP("Tableur", "Moyenne = "), s.moyenne),
            texte(QT_TRANSLATE_NOOP("Tableur", "Écart quad. = "), s.ecart)};
}

} // namespace pelavorine
