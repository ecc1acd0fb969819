/*
 * The differential equation tool without its widgets: the record's defaults and names, finding and
 * creating the result variables, the integration, the display in windows 1..8, "Nouveau" and
 * closing. The record is held as an optional by reference; Ouvrir fills it on first use, and every
 * other method dereferences it, so Ouvrir must run first. "Calculer" goes through
 * TrouverVariables, which checks the names and creates the variables, then Integrer, which runs
 * RungeKutta and fills them, then Afficher, which sets up the windows. The slots a computation
 * newly created are kept in creees_ so that Defaire can remove only those when the computation
 * fails.
 */
#include "core/analysis/EquationDifferentielle.h"

#include "core/analysis/LibellesEquation.h"
#include "core/calc/ErreursCalcul.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/NomsLibres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelavorine {

namespace {

using E = EnregistrementEquation;

// Also the fallback window of Defauts when fewer than two of windows 1..8 are free.
constexpr int kDerniereFenetre = 8; // the curves go to the ordinary windows 1..8
constexpr double kFacteurEchelles = 1.05;
// NomUnique gives up once k reaches this bound, and NomIntegrationParDefaut tries "X" and then
// "X1".."X98".
constexpr int kDernierNumero = 99; // integration names "X1".."X98"
// Part of the genres NomsIntegration refuses as integration variables.
constexpr std::uint16_t kCache = genre::Temporaire | genre::CopieProvisoire;

// The equation's own integration variable: a result of the equation with origin 10.
bool IntegrationPropre(const TypeId* v) {
    return v && (v->Genre & genre::Solution) && v->Origine == origine::EquationDifferentielle;
}

// A name no variable bears and none of `pris` either (names compared as the table does).
QString NomUnique(const TableVariables& table, const QString& nom, const QStringList& pris) {
    // The base is cut to 10 characters, so a base with a suffix up to "98" stays within the
    // 12-character name length.
    const QString base = nom.trimmed().left(10);
    const auto prisDeja = [&](const QString& n) {
        return std::any_of(pris.begin(), pris.end(), [&](const QString& p) {
            return table.NormaliserNom(p) == table.NormaliserNom(n);
        });
    };
    // Numbered candidates are tried only while NomLibre's answer clashes with a name in `pris`. An
    // empty answer, or reaching k = 99, ends the loop and returns an empty name. Example: with
    // "Excitation" in `pris`, "Excitation1" is tried next.
    QString candidat = NomLibre(table, nom.trimmed());
    for (int k = 1; !candidat.isEmpty() && prisDeja(candidat); ++k)
        candidat = k < kDernierNumero ? NomLibre(table, base + QString::number(k)) : QString();
    return candidat;
}

// Whether a window of 1..8 shows no variable with points.
bool FenetreLibre(const TableVariables& table, int fenetre) {
    // Only slots up to DerniereCase are scanned, and a variable without points does not occupy its
    // windows.
    for (int slot = 1; slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot);
            v && v->NbPoints > 0 && (v->Fenetres & TableFenetres::Bit(fenetre)))
            return false;
    return true;
}

// A curve's name, or its default one when it is not a valid name (empty included).
QString NomOuDefaut(const TableVariables& table, const QString& nom, std::size_t courbe) {
    // The default is taken from a fresh record, so curve k falls back to "Solution", "Dérivée" or
    // "Excitation".
    return table.NomValide(nom) ? nom : E{}.courbes[courbe].nom;
}

int CasesLibres(const TableVariables& table) {
    int n = 0;
    // Counts over all NbCases slots, not only up to DerniereCase, because new variables may go
    // anywhere.
    for (int slot = 1; slot <= TableVariables::NbCases; ++slot)
        if (!table.Variable(slot)) ++n;
    return n;
}

} // namespace

EquationDifferentielle::EquationDifferentielle(TableVariables& table, TableFenetres& fenetres,
                                               Hote& hote, MotDemandes& demandes,
                                               std::optional<EnregistrementEquation>& equation)
    : table_(table), fenetres_(fenetres), hote_(hote), demandes_(demandes), equation_(equation) {}

// --- Messages ------------------------------------------------------------------------------

QString EquationDifferentielle::MessageCreationImpossible() {
    return tr("Impossible de créer les variables");
}
QString EquationDifferentielle::MessageAucuneCourbe() {
    return tr(" Aucune courbe n'est sélectionnée");
}
QString EquationDifferentielle::MessageBornes() {
    return tr(" Bornes d'intégration incorrectes");
}
QString EquationDifferentielle::MessageNbPoints() {
    return TexteErreurCalcul(erreur::NbPointsIncorrect, 0);
}
QString EquationDifferentielle::MessageDepassement() {
    return TexteErreurCalcul(205, 0);
}
QString EquationDifferentielle::QuestionNouveau() {
    return tr("Création de nouvelles variables solution");
}

// --- Defaults and fields -------------------------------------------------------------------

EnregistrementEquation EquationDifferentielle::Defauts(const TableVariables& table) {
    E e;
    QStringList pris;
    // Each name joins `pris` once chosen, so the three default names differ from each other as
    // well as from the table's names.
    for (CourbeEquation& c : e.courbes) {
        c.nom = NomUnique(table, c.nom, pris);
        pris << c.nom;
    }
    // The first two free windows are taken. The solution and the excitation share the first one,
    // and the derivative gets the second. Example: with windows 1 and 2 showing curves, the result
    // is 3, 4, 3; with only window 5 free, it is 5, 8, 5.
    int libres[2] = {kDerniereFenetre, kDerniereFenetre};
    for (int f = 1, n = 0; f <= kDerniereFenetre && n < 2; ++f)
        if (FenetreLibre(table, f)) libres[n++] = f;
    e.courbes[0].fenetre = libres[0];
    e.courbes[1].fenetre = libres[1];
    e.courbes[2].fenetre = libres[0];
    return e;
}

QString EquationDifferentielle::NomIntegrationParDefaut(const TableVariables& table) {
    const QString base = QStringLiteral("X");
    for (int k = 0; k < kDernierNumero; ++k) {
        const QString nom = k == 0 ? base : base + QString::number(k);
        const TypeId* v = table.Variable(table.IndexVariable(nom));
        // "X" is kept when no variable bears it or when it is already the equation's own. An empty
        // answer, once all 99 names are taken, makes Ouvrir fail.
        if (!v || IntegrationPropre(v)) return nom;
    }
    return {};
}

ChampsEquation EquationDifferentielle::ChampsVisibles(int forme, int excitation) {
    ChampsEquation c;
    // First order has no c term and no Y'(0); mu belongs to the Van der Pol and threshold forms
    // only.
    c.c = c.yPrime0 = forme != E::Ordre1;
    c.mu = forme == E::VanDerPol || forme == E::Seuil;
    c.seuil = forme == E::Seuil;
    c.K = excitation == E::Echelon;
    c.u = c.v = excitation == E::Rampe;
    c.E = c.F = c.Phi = excitation == E::Sinus || excitation == E::Cosinus;
    return c;
}

std::array<bool, 3> EquationDifferentielle::Calculees(const EnregistrementEquation& e) {
    // The phase plane draws the derivative against the solution, so it needs both computed even
    // when they are unchecked.
    return {e.courbes[0].montree || e.planDePhase, e.courbes[1].montree || e.planDePhase,
            e.courbes[2].montree};
}

QString EquationDifferentielle::Titre() const {
    return TitreEquation(*equation_);
}

void EquationDifferentielle::Modifier(const EnregistrementEquation& nouveau) {
    // The current `calcule` is copied in before the comparison, so an unchanged record keeps its
    // computed state. Any real change clears it, so the next "Calculer" integrates again.
    E e = nouveau;
    e.calcule = equation_->calcule;
    if (e == *equation_) return;
    e.calcule = false;
    *equation_ = e;
    erreur_ = false;
}

void EquationDifferentielle::FixerPlanDePhase(bool oui) {
    E e = *equation_;
    e.planDePhase = oui;
    // A phase plane needs its derivative shown.
    if (oui) e.courbes[1].montree = true;
    Modifier(e);
}

// --- Opening -------------------------------------------------------------------------------

bool EquationDifferentielle::Ouvrir() {
    if (!equation_) equation_ = Defauts(table_);
    nomParDefaut_ = NomIntegrationParDefaut(table_);
    E& e = *equation_;
    // A name another tool's variable took since, or the integration variable's, is made
    // unique again; a name that is not one goes back to the default.
    QStringList pris{table_.NormaliserNom(NomIntegration())};
    for (std::size_t k = 0; k < e.courbes.size(); ++k) {
        CourbeEquation& c = e.courbes[k];
        const TypeId* v = table_.Variable(table_.IndexVariable(c.nom));
        if (!table_.NomValide(c.nom) || (v && !(v->Genre & genre::Solution)) ||
            pris.contains(table_.NormaliserNom(c.nom)))
            c.nom = NomUnique(table_, NomOuDefaut(table_, c.nom, k), pris);
        pris << table_.NormaliserNom(c.nom);
    }
    Cases cases;
    // This pass only checks that the names can be used and that enough slots are free; nothing is
    // created.
    if (nomParDefaut_.isEmpty() || !TrouverVariables(false, cases)) {
        hote_.Erreur(MessageCreationImpossible());
        return false;
    }
    return true;
}

QStringList EquationDifferentielle::NomsIntegration() const {
    QStringList noms{nomParDefaut_};
    // Acquired, input, output, time and temporary variables cannot serve as the integration
    // variable.
    constexpr std::uint16_t refuses =
        genre::Acquise | genre::Entree | genre::Sortie | genre::Temps | kCache;
    for (int slot = 1; slot <= table_.DerniereCase(); ++slot) {
        const TypeId* v = table_.Variable(slot);
        if (!v || v->NbPoints < 1 || !v->EstTable() || (v->Genre & refuses) ||
            slot == table_.CaseTemps() || table_.NormaliserNom(v->Nom) == nomParDefaut_)
            continue;
        noms << v->Nom;
    }
    return noms;
}

QString EquationDifferentielle::NomIntegration() const {
    const QString choisi = equation_ ? equation_->variableIntegration.trimmed() : QString();
    if (choisi.isEmpty()) return nomParDefaut_;
    const TypeId* v = table_.Variable(table_.IndexVariable(choisi));
    // A chosen name another tool's variable has since taken is ignored, and the default is used.
    return !v || IntegrationPropre(v) ? choisi : nomParDefaut_;
}

// --- Variables -----------------------------------------------------------------------------

bool EquationDifferentielle::TrouverVariables(bool creer, Cases& cases) {
    const E& e = *equation_;
    const QString integration = NomIntegration();
    // noms[0] is the integration variable, and noms[1..3] are the solution, the derivative and the
    // excitation.
    QStringList noms{integration};
    for (const CourbeEquation& c : e.courbes)
        noms << c.nom.trimmed();
    // Every name valid, distinct, and free or one of the equation's own variables.
    int manquantes = 0;
    for (qsizetype k = 0; k < noms.size(); ++k) {
        const QString& nom = noms[k];
        if (nom.isEmpty() || !table_.NomValide(nom)) return false;
        for (qsizetype j = 0; j < k; ++j)
            if (table_.NormaliserNom(noms[j]) == table_.NormaliserNom(nom)) return false;
        const TypeId* v = table_.Variable(table_.IndexVariable(nom));
        if (!v)
            ++manquantes;
        else if (k == 0 ? !IntegrationPropre(v) : !(v->Genre & genre::Solution))
            return false;
    }
    // Without creation, the answer is whether the missing variables fit in the free slots.
    if (!creer) return manquantes <= CasesLibres(table_);

    const int n = table_.NbPoint();
    std::vector<int>& creees = creees_;
    // Only this call's creations are tracked, so a later Defaire leaves the variables of earlier
    // computations alone.
    creees.clear();
    const auto faire = [&](const QString& nom, int origine, std::int32_t couleur) {
        const bool existait = table_.IndexVariable(nom) != 0;
        const int slot = table_.CreerVariable(nom, n, genre::Solution);
        TypeId* v = table_.Variable(slot);
        // Creation fails when no variable results or when its capacity is not the time base's n
        // points.
        if (!v || v->Capacite() != n) return 0;
        // A variable whose name existed before is reused, never recorded, and so never deleted by
        // Defaire.
        if (!existait) creees.push_back(slot);
        // The curves get origins 1..3 above the equation's own, which Fermer uses to recognise
        // them.
        v->Origine = static_cast<std::int16_t>(origine);
        // The integration variable is passed -1 and keeps the colour it has.
        if (couleur != -1) v->Couleur = couleur;
        return slot;
    };
    cases.integration = faire(integration, origine::EquationDifferentielle, -1);
    bool ok = cases.integration != 0;
    for (std::size_t k = 0; k < e.courbes.size() && ok; ++k) {
        cases.courbes[k] =
            faire(noms[static_cast<qsizetype>(k) + 1],
                  origine::EquationDifferentielle + static_cast<int>(k) + 1, e.courbes[k].couleur);
        ok = cases.courbes[k] != 0;
    }
    if (!ok) Defaire();
    return ok;
}

void EquationDifferentielle::Defaire() {
    for (int slot : creees_)
        table_.SupprimerCase(slot);
    creees_.clear();
}

// --- "Calculer" ----------------------------------------------------------------------------

IssueEquation EquationDifferentielle::Echec(const QString& message) {
    erreur_ = true;
    hote_.Erreur(message);
    return {message, {}, false};
}

IssueEquation EquationDifferentielle::Calculer() {
    erreur_ = false;
    E& e = *equation_;
    const std::array<bool, 3> calculees = Calculees(e);
    if (std::none_of(calculees.begin(), calculees.end(), [](bool b) { return b; }))
        return Echec(MessageAucuneCourbe());
    // The bounds are checked only before a first computation; a computed record is shown again
    // without them.
    if (!e.calcule && !(e.min < e.max)) return Echec(MessageBornes());
    if (table_.NbPoint() < 2) return Echec(MessageNbPoints());

    Cases cases;
    // A record already computed is only redisplayed when its variables still hold n points. An
    // uncomputed curve only has to exist. Otherwise `calcule` is cleared and the integration runs
    // again.
    if (e.calcule && TrouverVariables(false, cases)) {
        // Shown again as computed, provided the variables are still there.
        const TypeId* x = table_.Variable(table_.IndexVariable(NomIntegration()));
        const int n = table_.NbPoint();
        bool presentes = x && x->NbPoints == n;
        for (std::size_t k = 0; k < 3 && presentes; ++k) {
            const TypeId* v = table_.Variable(table_.IndexVariable(e.courbes[k].nom));
            cases.courbes[k] = table_.CaseDe(v);
            presentes = v && (!calculees[k] || v->NbPoints == n);
        }
        cases.integration = table_.CaseDe(x);
        if (presentes) return Afficher(cases);
        e.calcule = false;
    }
    if (!TrouverVariables(true, cases)) return Echec(MessageCreationImpossible());
    QString message;
    if (!Integrer(cases, message)) {
        // The variables this computation made go; those of an earlier one keep their points.
        Defaire();
        return Echec(message);
    }
    // The record remembers the slots, so they can be found again.
    for (std::size_t k = 0; k < e.courbes.size(); ++k)
        e.courbes[k].variable = cases.courbes[k];
    e.calcule = true;
    return Afficher(cases);
}

bool EquationDifferentielle::Integrer(const Cases& cases, QString& message) {
    const E& e = *equation_;
    const std::array<bool, 3> calculees = Calculees(e);
    const int n = table_.NbPoint();
    // The buffers are 1-based, with element 0 unused. The derivative and excitation buffers are
    // emptied when those curves are not computed.
    const auto taille = static_cast<std::size_t>(n) + 1;
    // The buffers stay from one computation to the next.
    std::vector<double>& x = tampons_[0];
    std::vector<double>& y = tampons_[1];
    std::vector<double>& d = tampons_[2];
    std::vector<double>& ex = tampons_[3];
    x.resize(taille);
    y.resize(taille);
    d.resize(calculees[1] ? taille : 0);
    ex.resize(calculees[2] ? taille : 0);
    switch (RungeKutta(e).Integrer(n, x, y, d, ex)) {
    case RungeKutta::Reussi:
        break;
    case RungeKutta::PointsIncorrects:
        message = MessageNbPoints();
        return false;
    // Any other failure of the integration is reported as the overflow message.
    default:
        message = MessageDepassement();
        return false;
    }
    // Each computed curve gets the record's abscissa offset.
    if (calculees[0]) RungeKutta::Decaler(n, x, y, e.decalage);
    if (calculees[1]) RungeKutta::Decaler(n, x, d, e.decalage);
    if (calculees[2]) RungeKutta::Decaler(n, x, ex, e.decalage);

    const auto remplir = [&](int slot, const std::vector<double>& valeurs) {
        TypeId& v = *table_.Variable(slot);
        // Points 1..n are copied, and the statistics are then recomputed, because Afficher takes
        // its scales from Minimum and Maximum.
        std::copy(valeurs.begin() + 1, valeurs.begin() + n + 1, v.Valeurs().begin() + 1);
        v.Premier = 1;
        v.NbPoints = n;
        v.CalculerStatistiques();
    };
    // The integration variable and the solution are always filled, whether or not the solution is
    // checked.
    remplir(cases.integration, x);
    remplir(cases.courbes[0], y);
    if (calculees[1]) remplir(cases.courbes[1], d);
    if (calculees[2]) remplir(cases.courbes[2], ex);
    return true;
}

// --- Display -------------------------------------------------------------------------------

IssueEquation EquationDifferentielle::Afficher(const Cases& cases) {
    const E& e = *equation_;
    const std::array<bool, 3> calculees = Calculees(e);
    TypeId& x = *table_.Variable(cases.integration);
    x.Genre = genre::Solution;
    // The curves' linear abscissa comes from the integration variable's first two points;
    // Calculer's check of at least 2 points makes point 2 exist. Example: points 0 and 0.01 give
    // origin 0 and step 0.01.
    const double origine = x.LirePoint(1);
    const double pas = x.LirePoint(2) - x.LirePoint(1);

    // The solution appears in its window only when checked; in phase plane it is the
    // derivative's abscissa.
    const std::array<bool, 3> dansFenetre = {e.courbes[0].montree, calculees[1], calculees[2]};
    std::uint32_t utilisees = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        TypeId& v = *table_.Variable(cases.courbes[k]);
        const CourbeEquation& c = e.courbes[k];
        v.Couleur = c.couleur;
        // An unshown curve gets an empty window mask, so it is drawn nowhere.
        v.FixerFenetres(dansFenetre[k] ? TableFenetres::Bit(c.fenetre) : 0);
        if (dansFenetre[k]) utilisees |= TableFenetres::Bit(c.fenetre);
        if (!calculees[k]) continue;
        // In phase plane the derivative follows its window's abscissa, the solution: an
        // abscissa of its own would draw it against the integration variable.
        if (k == 1 && e.planDePhase)
            v.FixerAbscisseLineaire(QString(), 0, 0);
        else
            v.FixerAbscisseLineaire(x.Nom, pas, origine);
    }
    // With no curve in a window, window 1 is still set up and returned.
    if (utilisees == 0) utilisees = TableFenetres::Bit(1);

    const int derivee = e.courbes[1].fenetre;
    IssueEquation issue;
    // Windows are handled in increasing order, and a missing one is created before its data is
    // read.
    for (int f = 1; f <= kDerniereFenetre; ++f) {
        if (!(utilisees & TableFenetres::Bit(f))) continue;
        issue.fenetres << f;
        if (!fenetres_.Existe(f)) fenetres_.Creer(f);
        DonneesFenetre& w = *fenetres_.Donnees(f);
        const bool phase = e.planDePhase && f == derivee;
        // In phase plane the derivative's window takes the solution as its abscissa; the other
        // windows take the integration variable.
        const TypeId& abscisse = phase ? *table_.Variable(cases.courbes[0]) : x;
        fenetres_.FixerAbscisse(f, abscisse.Nom, table_.CaseDe(&abscisse), abscisse.Unite);
        // With manual scales, only the abscissa is set, and the user's scales stay.
        if (!e.echellesAutomatiques) continue;
        FixerEchelleManuelle(w.echelleX, abscisse.Maximum, abscisse.Minimum, phase,
                             kFacteurEchelles);
        bool premiere = true;
        double mini = 0, maxi = 0;
        // The Y scale spans the lowest minimum and the highest maximum of the shown curves placed
        // in this window.
        for (std::size_t k = 0; k < 3; ++k) {
            if (!dansFenetre[k] || e.courbes[k].fenetre != f) continue;
            const TypeId& v = *table_.Variable(cases.courbes[k]);
            mini = premiere ? v.Minimum : std::min(mini, v.Minimum);
            maxi = premiere ? v.Maximum : std::max(maxi, v.Maximum);
            premiere = false;
        }
        // A window with no shown curve keeps its Y scale.
        if (!premiere) FixerEchelleManuelle(w.echelleY, maxi, mini, true, kFacteurEchelles);
    }
    issue.mosaique = e.fenetresUtilisees;
    demandes_.Demander(demande::RedessinerAvecAxes);
    return issue;
}

// --- "Nouveau" and closing -----------------------------------------------------------------

bool EquationDifferentielle::Nouveau() {
    if (!hote_.Question(QuestionNouveau())) return false;
    E e = *equation_;
    // The new names must differ from the integration name, from the table's names and from each
    // other.
    QStringList pris{NomIntegration()};
    for (std::size_t k = 0; k < e.courbes.size(); ++k) {
        CourbeEquation& c = e.courbes[k];
        c.nom = NomUnique(table_, NomOuDefaut(table_, c.nom, k), pris);
        // The slots are forgotten and `calcule` is cleared, so the next computation creates new
        // variables; the old ones keep their names and points.
        c.variable = 0;
        pris << c.nom;
    }
    e.calcule = false;
    *equation_ = e;
    erreur_ = false;
    return true;
}

void EquationDifferentielle::Fermer() {
    E& e = *equation_;
    const std::array<bool, 3> gardees = Calculees(e);
    std::array<int, 3> courbes{};
    for (std::size_t k = 0; k < 3; ++k)
        courbes[k] = table_.IndexVariable(e.courbes[k].nom);
    // A default-named integration variable made by an earlier computation is deleted when another
    // one is now chosen, unless a curve's name points to the same slot.
    if (table_.NormaliserNom(NomIntegration()) != table_.NormaliserNom(nomParDefaut_)) {
        const int slot = table_.IndexVariable(nomParDefaut_);
        if (IntegrationPropre(table_.Variable(slot)) &&
            std::find(courbes.begin(), courbes.end(), slot) == courbes.end())
            table_.SupprimerCase(slot);
    }
    for (std::size_t k = 0; k < 3; ++k) {
        const TypeId* v = table_.Variable(table_.IndexVariable(e.courbes[k].nom));
        // A curve not computed is deleted only when it is a solution made by the equation for that
        // very curve (origin k + 1).
        if (!gardees[k] && v && (v->Genre & genre::Solution) &&
            v->Origine == origine::EquationDifferentielle + static_cast<int>(k) + 1)
            table_.SupprimerCase(table_.CaseDe(v));
    }
    // A choice equal to the default is cleared, so the record's empty name keeps meaning the
    // default.
    if (!e.variableIntegration.trimmed().isEmpty() &&
        table_.NormaliserNom(e.variableIntegration) == table_.NormaliserNom(nomParDefaut_))
        e.variableIntegration.clear();
    erreur_ = false;
    demandes_.Demander(demande::Redessiner);
}

} // namespace pelavorine
