/*
 * Holds the rules of the linear-ramp dialog, which fills a variable with evenly spaced values over
 * the time base's point count. The start, end and increment live in the shared processing record
 * and are kept consistent: setting the start or end recomputes the increment, setting the
 * increment recomputes the end, and Ouvrir recomputes the increment from the stored ends. Ok
 * checks the values and the name, creates or reuses the destination, fills it with RemplirSuite,
 * sets its unit and windows, marks the work modified and asks for a redraw. Each failure shows the
 * host's error box and sets the record's echec flag.
 */
#include "core/analysis/RampeLineaire.h"

#include <QCoreApplication>
#include <cmath>

#include "core/analysis/EnregistrementTraitement.h"
#include "core/analysis/OperationsTraitement.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/ServicesPoints.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/store/Unites.h"

namespace pelavorine {

namespace {
constexpr int kLongueurUnite = 10;
} // namespace

RampeLineaire::RampeLineaire(TableVariables& table, Hote& hote, MotDemandes& demandes,
                             EnregistrementTraitement& enregistrement, bool& modifie)
    : table_(table), hote_(hote), demandes_(demandes), enregistrement_(enregistrement),
      modifie_(modifie) {}

QString RampeLineaire::Legende() {
    return tr(" Créer une rampe linéaire");
}

QString RampeLineaire::MessageNomIncorrect() {
    return tr("Nom incorrect ou création impossible");
}

QStringList RampeLineaire::Unites() {
    QStringList unites;
    // The list has kNombreUnites + 1 entries, indices 0 through kNombreUnites inclusive, each with
    // a leading space.
    for (int i = 0; i <= kNombreUnites; ++i)
        unites << QLatin1Char(' ') + SymboleAffiche(i);
    return unites;
}

QString RampeLineaire::UniteParDefaut() {
    return QStringLiteral(" V");
}

void RampeLineaire::Ouvrir() {
    Relier();
}

int RampeLineaire::NbPoints() const {
    return table_.NbPoint();
}

void RampeLineaire::Relier() {
    EnregistrementTraitement& e = enregistrement_;
    const int n = NbPoints();
    // A start of 0, an end of 10 and n = 11 give an increment of 1; one point or none gives 0,
    // avoiding a division by zero.
    e.rampeIncrement = n > 1 ? (e.rampeFinale - e.rampeInitiale) / (n - 1) : 0.0;
}

void RampeLineaire::FixerInitiale(double a) {
    enregistrement_.rampeInitiale = a;
    Relier();
}

void RampeLineaire::FixerFinale(double z) {
    enregistrement_.rampeFinale = z;
    Relier();
}

void RampeLineaire::FixerIncrement(double d) {
    EnregistrementTraitement& e = enregistrement_;
    e.rampeIncrement = d;
    // The increment stays as typed and the end follows it: n = 11, d = 0.5 and a start of 2 give
    // an end of 7.
    e.rampeFinale = (NbPoints() - 1) * d + e.rampeInitiale;
}

double RampeLineaire::Initiale() const {
    return enregistrement_.rampeInitiale;
}
double RampeLineaire::Finale() const {
    return enregistrement_.rampeFinale;
}
double RampeLineaire::Increment() const {
    return enregistrement_.rampeIncrement;
}

QString RampeLineaire::MessageDepassement() {
    return QCoreApplication::translate("RampeLineaire", "Dépassement de capacité de calcul");
}

IssueTraitement RampeLineaire::Ok() {
    EnregistrementTraitement& e = enregistrement_;
    const QString nom = e.rampeNom.trimmed();
    const int n = NbPoints();
    IssueTraitement issue;
    const auto refus = [&] {
        issue.erreur = MessageNomIncorrect();
        hote_.Erreur(issue.erreur);
        e.echec = true;
        return issue;
    };
    if (!std::isfinite(e.rampeInitiale) || !std::isfinite(e.rampeFinale) ||
        !std::isfinite(e.rampeIncrement)) {
        // -1e308 to 1e308 steps by more than a double holds: no ramp of infinities.
        issue.erreur = MessageDepassement();
        hote_.Erreur(issue.erreur);
        e.echec = true;
        return issue;
    }
    if (nom.isEmpty() || !table_.NomValide(nom)) return refus();
    int slot = table_.IndexVariable(nom);
    // The fixed variables (?, PI, TBASE, NBPOINT, T) are never a ramp.
    if (slot != 0 && slot < table_.PremiereCaseUtilisateur()) return refus();
    const TypeId* existante = table_.Variable(slot);
    // An existing variable is reused as it stands when it holds at least n points; otherwise the
    // name is created or re-created with exactly n.
    if (!existante || existante->Capacite() < n)
        slot = traitement::CreerDestination(table_, nom, n);
    TypeId* v = table_.Variable(slot);
    if (!v) return refus();
    // The unit is trimmed and cut to its first kLongueurUnite characters.
    v->Unite = e.rampeUnite.trimmed().left(kLongueurUnite);
    RemplirSuite(table_, slot, n, e.rampeIncrement, e.rampeInitiale);
    // The mask keeps only the low NbFenetres bits of the record's window set.
    v->FixerFenetres(e.rampeFenetres & ((1u << NbFenetres) - 1));
    // The record takes the name as the variable bears it, so the dialog shows the stored form.
    e.rampeNom = v->Nom;
    e.echec = false;
    modifie_ = true;
    // Set only after a successful fill, so a refusal leaves the modified flag and the display as
    // they were.
    demandes_.Demander(demande::Redessiner);
    issue.destination = slot;
    return issue;
}

} // namespace pelavorine
