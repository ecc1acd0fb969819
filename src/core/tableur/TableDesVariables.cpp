/*
 * Builds the texts the variables window shows from the work's variable table. It produces the list
 * rows filtered by FiltreTableVariables, the paired points of one table variable, its minimum,
 * maximum and unrounded point text, and the row and page counts used for printing. Every method
 * reads the variables again through the Travail held by reference, so no row is cached between
 * calls. Only Supprimer changes the work: it asks the host first, then marks the work modified and
 * requests a redraw.
 */
#include "core/tableur/TableDesVariables.h"

#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// Every text of this window is translated under the one "TableDesVariables" context.
QString Tr(const char* texte) {
    return QCoreApplication::translate("TableDesVariables", texte);
}

// Genres at or above this one are working copies, never listed among the tables.
constexpr std::uint16_t kGenresProvisoires = genre::Temporaire;
// What "Supprimer" may remove: acquired, channel, output, spectrum and solution variables.
constexpr std::uint16_t kGenresSupprimables =
    genre::Acquise | genre::Entree | genre::Sortie | genre::Spectre | genre::Solution;

// A channel needs both the acquired and the input bits; a variable with only one of them is not a
// channel.
bool EstVoie(const TypeId& v) {
    return (v.Genre & genre::Acquise) && (v.Genre & genre::Entree);
}

} // namespace

bool VariableListee(const TypeId& variable, const FiltreTableVariables& filtre) {
    const bool scalaire = variable.Capacite() == 1 && filtre.scalaire;
    // A scalar follows " Scalaire" alone, even when a point was written past its value.
    if (variable.Capacite() == 1 || variable.NbPoints <= 0 || !filtre.tableau) return scalaire;
    // Only a table with at least one point, while the table box is checked, gets here; an empty
    // table or an unchecked box has already returned false through scalaire.
    const std::uint16_t g = variable.Genre;
    // The genre is compared as a number, not tested as a bit.
    if (g >= kGenresProvisoires) return false;
    if ((g & genre::Acquise) && !filtre.acquise) return false;
    if ((g & genre::Calculee) && !filtre.calculee) return false;
    if (g & genre::Sortie) return filtre.sortie;
    return true;
}

// The digits are copied once from the work's number settings; later changes to the work's digits
// do not reach this table.
TableDesVariables::TableDesVariables(Travail& travail)
    : chiffres(travail.nombres.chiffres), travail_(travail) {}

// --- List view ---------------------------------------------------------------------------

QStringList TableDesVariables::EntetesListe() {
    return {Tr("NOM"), Tr("TAILLE"), Tr("GENRE"), Tr("VALEUR")};
}

// The first matching bit in this order wins, so a calculated acquired table reads "calculée". A
// table with none of these bits gets an empty text.
QString TableDesVariables::TexteGenre(const TypeId& v) {
    if (v.Capacite() == 1) return Tr("Scalaire");
    const std::uint16_t g = v.Genre;
    if (g & genre::Temporaire) return Tr("Temporaire");
    if (g & genre::Temps) return Tr("Temps");
    if (g & genre::Calculee) return Tr("calculée");
    if (EstVoie(v)) return Tr("Entrée");
    if (g & genre::Acquise) return Tr("Acquise");
    if (g & genre::Sortie) return Tr("Sortie");
    return {};
}

std::vector<LigneTableVariables> TableDesVariables::Lignes() const {
    const TableVariables& table = travail_.Variables();
    std::vector<LigneTableVariables> lignes;
    // The variable "?" of slot 1 is never listed.
    for (int slot = 2; slot <= table.DerniereCase(); ++slot) {
        const TypeId* v = table.Variable(slot);
        if (!v || !VariableListee(*v, filtre)) continue;
        LigneTableVariables l;
        l.slot = slot;
        l.nom = v->Nom;
        l.taille = QString::number(v->Capacite());
        l.genre = TexteGenre(*v);
        if (v->Capacite() == 1) {
            const double x = v->LirePoint(0);
            // Only the scalar named TBASE gets the seconds unit; other scalars are formatted
            // without a unit, with a reference of 0.
            l.valeur = v->Nom == QLatin1String("TBASE")
                           ? TexteValeurUnite(travail_.nombres, chiffres, QStringLiteral("s"), 0, x)
                           : TexteValeur(travail_.nombres, chiffres, 0, x);
        } else {
            // The value column shows the points written, while the size column shows the capacity.
            l.valeur = Tr("Table[") + QString::number(v->NbPoints) + QLatin1Char(']');
        }
        lignes.push_back(l);
    }
    return lignes;
}

// Examiner is allowed for any variable whose capacity exceeds one, even one with no point written
// yet.
bool TableDesVariables::ExaminerPossible(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    return v && v->Capacite() > 1;
}

bool TableDesVariables::SupprimerPossible(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    return v && (v->Genre & kGenresSupprimables);
}

bool TableDesVariables::Supprimer(int slot) {
    TableVariables& table = travail_.Variables();
    TypeId* v = table.Variable(slot);
    // The genre is checked again here, so a call made without the enable state still deletes only
    // the allowed genres.
    if (!v || !SupprimerPossible(slot)) return false;
    const QString nom = v->Nom;
    if (!travail_.hote().Question(Tr("Supprimer la variable ") + nom)) return false;
    // References to the name are forgotten first, whether the variable is then cleared or its slot
    // removed.
    table.OublierNom(nom);
    if (EstVoie(*v) || (v->Genre & genre::Sortie)) {
        // A channel or an output keeps its slot: cleared, it takes its defaults back.
        v->Effacer();
    } else {
        table.SupprimerCase(slot);
        // The removed slot may now hold another variable or none, so the current variable of the
        // windows table moves to the first user slot.
        travail_.TableDesFenetres().variableCourante = table.PremiereCaseUtilisateur();
    }
    travail_.modifie = true;
    // The spreadsheet drops the column and every window is drawn again.
    travail_.DemanderMiseAJour(demande::Redessiner | demande::Tableur);
    return true;
}

// --- Values view -----------------------------------------------------------------------------

QStringList TableDesVariables::EntetesValeurs() {
    return {Tr("N° de point"), Tr("Valeur"), Tr("N° de point"), Tr("Valeur")};
}

// The unit appears in parentheses only when it is not empty; the count shown is the capacity, not
// the points written.
QString TableDesVariables::TitreValeurs(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    if (!v) return {};
    QString titre = Tr("Valeur de la variable ") + v->Nom;
    if (!v->Unite.isEmpty()) titre += QStringLiteral(" (") + v->Unite + QLatin1Char(')');
    return titre + QStringLiteral("    [") + QString::number(v->Capacite()) + Tr(" points]");
}

std::vector<LigneValeurs> TableDesVariables::Valeurs(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    std::vector<LigneValeurs> lignes;
    if (!v || v->Capacite() <= 1) return lignes;
    // n is the points written, capped at the capacity. The range |Maximum - Minimum| is passed as
    // the reference, so every point is rounded against the same span.
    const int n = std::min(v->NbPoints, v->Capacite());
    const double reference = std::abs(v->Maximum - v->Minimum);
    const auto valeur = [&](int i) {
        return TexteValeurUnite(travail_.nombres, chiffres, v->Unite, reference, v->LirePoint(i));
    };
    const QString numero = Tr(" n° ");
    // Two points go on each row, numbered from 1. For example, n = 5 gives rows r = 1..3 holding
    // (1,2), (3,4) and (5, empty).
    for (int r = 1; r <= (n + 1) / 2; ++r) {
        LigneValeurs l;
        l.numero1 = numero + QString::number(2 * r - 1);
        l.valeur1 = valeur(2 * r - 1);
        if (2 * r <= n) {
            l.numero2 = numero + QString::number(2 * r);
            l.valeur2 = valeur(2 * r);
        }
        lignes.push_back(l);
    }
    return lignes;
}

QString TableDesVariables::TexteMinimum(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    // The minimum and maximum are formatted with a reference of 0, unlike the points of the values
    // view, which use the variable's range.
    return v ? TexteValeurUnite(travail_.nombres, chiffres, v->Unite, 0, v->Minimum) : QString();
}

QString TableDesVariables::TexteMaximum(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    return v ? TexteValeurUnite(travail_.nombres, chiffres, v->Unite, 0, v->Maximum) : QString();
}

QString TableDesVariables::TexteValeurPoint(int slot, int point) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    // Point must lie in 1..min(NbPoints, capacity); any other point, or a missing variable, gives
    // an empty text.
    if (!v || point < 1 || point > std::min(v->NbPoints, v->Capacite())) return {};
    return QLatin1Char(' ') + TexteNombre(6, v->LirePoint(point)) + QLatin1Char(' ') + v->Unite;
}

int TableDesVariables::VariableDeLigne(const QString& ligne) const {
    // The text before the first "=" is trimmed, so "  U = 2*x" gives "U". A line without "=" gives
    // the whole trimmed line, and an empty name answers 0 without any lookup.
    const QString nom = ligne.section(QLatin1Char('='), 0, 0).trimmed();
    return nom.isEmpty() ? 0 : travail_.Variables().IndexVariable(nom);
}

// --- Printing ----------------------------------------------------------------------------------

int TableDesVariables::LignesImprimees(int slotExamine, bool vueValeurs) const {
    if (vueValeurs) {
        const TypeId* v = travail_.Variables().Variable(slotExamine);
        const int n = v ? std::min(v->NbPoints, v->Capacite()) : 0;
        // The value rows plus the header: n = 5 gives 3 + 1 = 4, and a missing variable gives 0 +
        // 1 = 1.
        return (n + 1) / 2 + 1;
    }
    // The header and the rows listed (one empty row when nothing is): counting every slot
    // instead would print blank pages after the last row.
    return std::max<int>(1, static_cast<int>(Lignes().size())) + 1;
}

QString TableDesVariables::TitreImpression(int slotExamine, bool vueValeurs) const {
    const TypeId* v = travail_.Variables().Variable(slotExamine);
    // The values title is used only in the values view over an existing variable; any other case
    // falls back to the list title.
    if (vueValeurs && v) return Tr("Impression de la variable ") + v->Nom;
    return Tr("Table des variables");
}

int TableDesVariables::LignesParPage(int hauteurPage, int haut, int pas) {
    // A zero or negative pitch would divide by zero, so it is treated as one row per page.
    if (pas <= 0) return 1;
    // For example, a page of 1000 with haut 100 and pas 30 gives (1000 - 5 - 100) / 30 = 29 rows.
    return std::max((hauteurPage - 5 - haut) / pas, 1);
}

int TableDesVariables::PagesImprimees(int lignes, int hauteurPage, int haut, int pas) {
    if (lignes <= 0) return 0;
    const int parPage = LignesParPage(hauteurPage, haut, pas);
    // This is a ceiling division: 60 rows at 29 per page give (60 + 28) / 29 = 3 pages. Zero rows
    // give zero pages.
    return (lignes + parPage - 1) / parPage;
}

} // namespace pelavorine
