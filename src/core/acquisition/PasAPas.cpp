/*
 * Runs a step-by-step acquisition over a Travail, entering one point at a time either from the
 * keyboard or from the interface card. Ouvrir() gathers the inputs set to step-by-step mode,
 * builds a cycle of the keyboard and card ones, and can copy earlier points aside. It also
 * switches the curve windows plotted against time to a point-count abscissa. The command methods
 * move `courant_` through `cycle_`, which indexes `entrees_`, and write at
 * `Reglages().pointCourant`, which is held in the work. A card value is first read by
 * LectureDirecte() without being kept, and Acquerir() then writes it. Fermer(), also run by the
 * destructor, sorts, recomputes statistics and puts the windows and the SansZeros option back as
 * they were at opening.
 */
#include "core/acquisition/PasAPas.h"

#include "core/acquisition/Acquisition.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>

namespace pelavorine {

namespace {

// Windows 1 to this number are the curve windows that BasculerFenetres() scans.
constexpr int NbFenetresCourbes = 8;

// A fixed or keyboard reading gives its own group; every other reading, the instantaneous one
// included, is taken from the card.
PasAPas::Groupe GroupeDe(const TypeVoie& v) {
    if (v.Lecture == TypeVoie::LectureFixe) return PasAPas::Groupe::Fixe;
    if (v.Lecture == TypeVoie::LectureClavier) return PasAPas::Groupe::Clavier;
    return PasAPas::Groupe::Carte;
}

} // namespace

PasAPas::PasAPas(Travail& travail, CoucheInterface& couche)
    : travail_(travail), couche_(couche), lecture_(travail, couche) {}

// A session still open at destruction gets the same sorting, statistics and window restore as an
// explicit close.
PasAPas::~PasAPas() {
    Fermer();
}

ReglagesPasAPas& PasAPas::Reglages() {
    return travail_.pasAPas;
}

const ReglagesPasAPas& PasAPas::Reglages() const {
    return travail_.pasAPas;
}

// --- Opening and closing -------------------------------------------------------------------

bool PasAPas::Ouvrir() {
    // Reopening an open session rebuilds nothing and keeps the current point.
    if (ouverte_) return true;
    CreerEntrees();
    // With no keyboard or card input, for instance only fixed ones, the session stays closed.
    if (cycle_.empty()) {
        travail_.hote().Erreur(TexteSansVoie);
        return false;
    }
    TableVariables& t = travail_.Variables();
    lecture_.ConstruireCarte();
    // The offer to keep earlier points comes before the capacity and abscissa changes below, so
    // the copies hold the variables as the last run left them.
    ConserverPrecedentes();

    // The points entered here stand against the window's abscissa: a linear abscissa left by
    // an automatic run would place them by its period.
    const int n = t.NbPoint();
    // The largest point count among all inputs, fixed ones included; the run resumes just after
    // it.
    int plein = 0;
    for (TypeId* v : VariablesEntrees()) {
        // The capacity is raised to the work's point count so that every point up to it can be
        // written.
        if (v->Capacite() < n) v->FixerCapacite(n);
        if (v->Genre & genre::AbscisseLineaire) v->FixerAbscisseLineaire(QString(), 0.0, 0.0);
        plein = std::max(plein, v->NbPoints);
    }
    courant_ = 0;
    Reglages().pointCourant = 1;
    // Capacite() reads the entry at `courant_`, so `courant_` must be reset first. Example: inputs
    // holding 4 and 7 points with capacity 10 give point 8; with capacity 7 they give 7.
    Reglages().pointCourant = std::clamp(plein + 1, 1, std::max(Capacite(), 1));

    couche_.EnvoyerReglages(t);
    // Saved so that Fermer() can put the SansZeros option back.
    optionsAvant_ = travail_.options;
    BasculerFenetres();
    echapArme_ = false;
    // Nothing entered yet and no direct value known for this session.
    saisieFaite_ = false;
    directes_.clear();
    pointDirect_ = 0;
    ouverte_ = true;
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes);
    return true;
}

void PasAPas::Fermer() {
    if (!ouverte_) return;
    // Sorting happens only when the setting asks for it and a point was actually written.
    if (Reglages().tri && saisieFaite_) Trier();
    for (TypeId* v : VariablesEntrees())
        v->CalculerStatistiques();
    for (TypeId* v : lecture_.VariablesLues())
        v->CalculerStatistiques();
    RestaurerFenetres();
    FixerSansZeros(optionsAvant_ & option::SansZeros);
    // The work is marked modified only when a point was written, not merely because a session was
    // opened.
    if (saisieFaite_) travail_.modifie = true;
    ouverte_ = false;
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes);
}

// Groups are listed fixed, then keyboard, then card, and by input number within each group. Fixed
// inputs go into `entrees_` but never into `cycle_`, so navigation skips them.
void PasAPas::CreerEntrees() {
    entrees_.clear();
    cycle_.clear();
    TableVariables& t = travail_.Variables();
    for (Groupe g : {Groupe::Fixe, Groupe::Clavier, Groupe::Carte})
        for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n) {
            const TypeVoie* v = regles::Entree(t, n);
            // An input is skipped when it is absent, out of service, not in step-by-step state, or
            // in another group.
            if (!v || !regles::EntreeEnService(*v) || v->Etat != TypeVoie::PasAPas ||
                GroupeDe(*v) != g)
                continue;
            if (g != Groupe::Fixe) cycle_.push_back(static_cast<int>(entrees_.size()));
            entrees_.push_back({n, t.CaseDe(v), g});
        }
}

// Acts only when the parameters ask to keep earlier acquisitions, only on cycle inputs that hold
// points, and only if the user agrees (the default answer is yes).
void PasAPas::ConserverPrecedentes() {
    if (!travail_.Parametres().garderPrecedentes) return;
    TableVariables& t = travail_.Variables();
    std::vector<int> pleines;
    for (int k : cycle_)
        if (const TypeId* v = t.Variable(entrees_[static_cast<std::size_t>(k)].slot);
            v && v->NbPoints > 0)
            pleines.push_back(entrees_[static_cast<std::size_t>(k)].slot);
    if (pleines.empty() || !travail_.hote().Question(Acquisition::QuestionConserver, true)) return;

    // A suffix whose names are all free: an earlier copy is never overwritten.
    auto nom = [&](int slot, int k) {
        // Example: "Tension" with counter 3 gives "Tension_3". At most nine letters of the name
        // are kept.
        return t.Variable(slot)->Nom.left(9) + QLatin1Char('_') + QString::number(k);
    };
    // The counter goes 1..255 and wraps from 255 back to 1. It stops at the first suffix that is
    // free for every full variable, or after 255 tries.
    for (int essais = 0; essais < 255; ++essais) {
        if (std::none_of(pleines.begin(), pleines.end(), [&](int slot) {
                return t.IndexVariable(nom(slot, compteurCopies_)) != 0;
            }))
            break;
        compteurCopies_ = compteurCopies_ % 255 + 1;
    }
    for (int slot : pleines) {
        TypeId* v = t.Variable(slot);
        const int copie =
            t.CreerVariable(nom(slot, compteurCopies_), v->Capacite(), genre::Acquise);
        // When the copy could not be created, that input keeps its points.
        if (copie == 0) continue;
        CopierVariable(t, slot, copie, true, false);
        // Emptying the original makes the new run start from point 1.
        v->NbPoints = 0;
    }
    // Advanced so that the next copy starts from a new suffix.
    compteurCopies_ = compteurCopies_ % 255 + 1;
}

// `jeu_` collects the bits of the curve windows that show any input. Only windows against time
// that are not already in points are switched, and their old state is kept in `fenetres_`.
void PasAPas::BasculerFenetres() {
    jeu_ = 0;
    fenetres_.clear();
    TableVariables& t = travail_.Variables();
    TableFenetres& tf = travail_.TableDesFenetres();
    const std::vector<TypeId*> variables = VariablesEntrees();
    for (int f = 1; f <= NbFenetresCourbes; ++f) {
        DonneesFenetre* d = tf.Donnees(f);
        if (!d || std::none_of(variables.begin(), variables.end(), [f](const TypeId* v) {
                return (v->Fenetres & TableFenetres::Bit(f)) != 0;
            }))
            continue;
        jeu_ |= TableFenetres::Bit(f);
        // Against time, the points of a step-by-step run are counted: 1 to N. The windows
        // against another variable keep it.
        if (tf.CaseAbscisse(f) != t.CaseTemps() || d->abscisseEnPoints) continue;
        fenetres_.push_back({f, d->abscisseEnPoints, d->echelleX});
        d->abscisseEnPoints = true;
        // The X scale becomes manual and is sized from the work's point count, at least 2.
        FixerEchelleManuelle(d->echelleX, std::max(t.NbPoint(), 2), 1.0, false);
    }
}

// Only the windows that BasculerFenetres() changed are touched; a window that has since
// disappeared is skipped.
void PasAPas::RestaurerFenetres() {
    TableFenetres& tf = travail_.TableDesFenetres();
    for (const Fenetre& f : fenetres_)
        if (DonneesFenetre* d = tf.Donnees(f.numero)) {
            d->abscisseEnPoints = f.enPoints;
            d->echelleX = f.x;
        }
    fenetres_.clear();
}

// --- Entries -----------------------------------------------------------------------------

const PasAPas::Entree& PasAPas::Courante() const {
    // With no cycle, callers get an empty entry whose slot 0 makes Variable() return null.
    static const Entree aucune{};
    if (cycle_.empty()) return aucune;
    return entrees_[static_cast<std::size_t>(cycle_[static_cast<std::size_t>(courant_)])];
}

TypeId* PasAPas::Variable(const Entree& e) const {
    return e.slot > 0 ? travail_.Variables().Variable(e.slot) : nullptr;
}

bool PasAPas::CarteCourante() const {
    return !cycle_.empty() && Courante().groupe == Groupe::Carte;
}

void PasAPas::ChoisirEntree(int position) {
    if (cycle_.empty()) return;
    // An out-of-range position is clamped to the first or last entry of the cycle.
    courant_ = std::clamp(position, 0, static_cast<int>(cycle_.size()) - 1);
}

void PasAPas::EntreeSuivante() {
    if (!cycle_.empty()) courant_ = (courant_ + 1) % static_cast<int>(cycle_.size());
}

void PasAPas::EntreePrecedente() {
    const auto n = static_cast<int>(cycle_.size());
    // Wraps around: with 3 entries, going back from 0 gives 2.
    if (n > 0) courant_ = (courant_ + n - 1) % n;
}

// True when some card input has a reading other than instantaneous; LectureDirecte() then uses the
// sample setting instead of a single read.
bool PasAPas::SaisieSpecialeUtile() const {
    const TableVariables& t = travail_.Variables();
    return std::any_of(entrees_.begin(), entrees_.end(), [&](const Entree& e) {
        const TypeVoie* v = regles::Entree(t, e.numero);
        return e.groupe == Groupe::Carte && v && v->Lecture != TypeVoie::LectureInstantanee;
    });
}

// Covers every listed input, fixed ones included, that has a variable.
std::vector<TypeId*> PasAPas::VariablesEntrees() const {
    std::vector<TypeId*> v;
    for (const Entree& e : entrees_)
        if (TypeId* x = Variable(e)) v.push_back(x);
    return v;
}

// --- Points --------------------------------------------------------------------------------

int PasAPas::Point() const {
    return Reglages().pointCourant;
}

int PasAPas::Capacite() const {
    const TypeId* v = Variable(Courante());
    return v ? v->Capacite() : 0;
}

// At least 1, even when every input is empty.
int PasAPas::MaximumDefilement() const {
    int m = 1;
    for (const TypeId* v : VariablesEntrees())
        m = std::max(m, v->NbPoints);
    return m;
}

QString PasAPas::TextePoint() const {
    return QStringLiteral("Point n° %1 sur %2").arg(Point()).arg(Capacite());
}

bool PasAPas::AllerAuPoint(int q) {
    const TypeId* v = Variable(Courante());
    if (!v) return false;
    // At most one point past the last one entered. Example: with 5 points, asking for 9 gives 6,
    // which is refused with a beep if the capacity is 5.
    q = std::clamp(q, 1, v->NbPoints + 1);
    if (q > v->Capacite()) {
        Bip();
        return false;
    }
    Reglages().pointCourant = q;
    // A direct value read for another point no longer applies.
    pointDirect_ = 0;
    return true;
}

// --- Values --------------------------------------------------------------------------------

double PasAPas::Valeur(const Entree& e) const {
    const TypeId* v = Variable(e);
    if (!v || v->NbPoints < 1) return 0.0;
    // A point past the last one entered shows the last value. Example: point 8 over 5 points reads
    // point 5. An empty variable reads 0.
    return v->LirePoint(std::min(Point(), v->NbPoints));
}

QString PasAPas::TexteNombre(const Entree& e) const {
    const ReglagesNombres& r = travail_.nombres;
    return pelavorine::TexteValeur(r, r.chiffres, 0.0, Valeur(e));
}

QString PasAPas::TexteValeur(const Entree& e) const {
    const TypeId* v = Variable(e);
    const QString unite = v ? v->Unite.trimmed() : QString();
    const ReglagesNombres& r = travail_.nombres;
    if (r.ingenieur) return TexteValeurUnite(r, r.chiffres, unite, 0.0, Valeur(e));
    const QString nombre = TexteNombre(e);
    return unite.isEmpty() ? nombre : nombre + QLatin1Char(' ') + unite;
}

// Reads the card channels at the current point into `directes_`, then puts back each variable's
// value and point count, so the data itself is left unchanged. `Drapeau` sets `enCours_` for the
// duration and clears it on every return, which refuses a nested call.
bool PasAPas::LectureDirecte() {
    if (!ouverte_ || enCours_ || !CarteCourante()) return false;
    struct Drapeau {
        bool& b;
        explicit Drapeau(bool& d) : b(d) { b = true; }
        ~Drapeau() { b = false; }
    } drapeau(enCours_);
    const int p = Point();
    const std::vector<TypeId*> variables = lecture_.VariablesLues();
    struct Sauve {
        double valeur;
        int points;
    };
    std::vector<Sauve> sauves;
    for (const TypeId* v : variables)
        sauves.push_back({v->LirePoint(p), v->NbPoints});
    const ReglagesPasAPas& r = Reglages();
    const bool lu = lecture_.Lire(p, SaisieSpecialeUtile() ? r.echantillons : 1, r.dureeParPoint);
    // After a failed read the direct values stay at zero and `pointDirect_` is cleared.
    directes_.assign(variables.size(), 0.0);
    for (std::size_t i = 0; i < variables.size(); ++i) {
        TypeId* v = variables[i];
        if (lu) directes_[i] = v->LirePoint(p);
        // The saved value is written back only where the point exists in storage.
        if (p <= v->Capacite() && v->APoints())
            v->Valeurs()[static_cast<std::size_t>(p)] = sauves[i].valeur;
        v->NbPoints = sauves[i].points;
    }
    pointDirect_ = lu ? p : 0;
    return lu;
}

bool PasAPas::ValeurDirecteConnue() const {
    // A direct value counts only when it was read for the point shown now.
    return ouverte_ && pointDirect_ == Point() && pointDirect_ > 0;
}

// Finds the current input in the list of read variables. Returns 0 when it was not read or when
// the values no longer match that list.
double PasAPas::ValeurDirecte() const {
    const std::vector<TypeId*> variables = lecture_.VariablesLues();
    const TypeId* v = Variable(Courante());
    const auto k = std::find(variables.begin(), variables.end(), v);
    if (k == variables.end() || directes_.size() != variables.size()) return 0.0;
    return directes_[static_cast<std::size_t>(k - variables.begin())];
}

QString PasAPas::TexteDirect() const {
    if (cycle_.empty()) return {};
    if (Courante().groupe == Groupe::Clavier) return TexteSaisieClavier;
    const QString debut = QStringLiteral(" Y = ");
    // Until a read succeeds, the card prompt shows " Y = " alone.
    if (!ValeurDirecteConnue()) return debut;
    const TypeId* v = Variable(Courante());
    const ReglagesNombres& r = travail_.nombres;
    const QString unite = v ? v->Unite.trimmed() : QString();
    return debut + TexteValeurUnite(r, r.chiffres, unite, 0.0, ValeurDirecte());
}

// --- Commands ------------------------------------------------------------------------------

PasAPas::Suite PasAPas::Acquerir(bool voieParVoie) {
    if (!ouverte_ || enCours_ || !CarteCourante()) return Suite::Refusee;
    const int p = Point();
    // A new direct read happens when escape was armed, when the cursor is off, or when no value is
    // known for this point; a failed read beeps and refuses.
    if ((echapArme_ || Reglages().sansCurseur || !ValeurDirecteConnue()) && !LectureDirecte()) {
        Bip();
        return Suite::Refusee;
    }
    echapArme_ = false;
    const std::vector<TypeId*> lues = lecture_.VariablesLues();
    for (TypeId* v : VariablesEntrees())
        Completer(*v, p);
    for (TypeId* v : lues)
        Completer(*v, p);

    // Channel by channel, only the current input is written, and the cycle moves to the next card
    // entry. After the last one it returns to the first and asks for a pause before the next
    // point.
    const bool uneVoie = voieParVoie || Reglages().methode == ReglagesPasAPas::VoieParVoie;
    const TypeId* courante = Variable(Courante());
    for (std::size_t i = 0; i < lues.size(); ++i)
        if (!uneVoie || lues[i] == courante) lues[i]->EcrirePoint(p, directes_[i]);
    Modifie();

    if (uneVoie) {
        for (int k = courant_ + 1; k < static_cast<int>(cycle_.size()); ++k)
            if (entrees_[static_cast<std::size_t>(cycle_[static_cast<std::size_t>(k)])].groupe ==
                Groupe::Carte) {
                courant_ = k;
                return Suite::Entree;
            }
        courant_ = 0;
        return Suite::PointApresPause;
    }
    courant_ = 0;
    // Writing all channels returns to the first entry and lets PointSuivant() decide between a new
    // point and staying on the entry.
    return PointSuivant() ? Suite::Point : Suite::Entree;
}

bool PasAPas::Stocker(const QString& texte) {
    if (!ouverte_ || cycle_.empty() || Courante().groupe != Groupe::Clavier) return false;
    TypeId* v = Variable(Courante());
    if (!v || texte.trimmed().isEmpty()) return false;
    double x = 0.0;
    // When the text still equals the value shown, the stored value is reused, so the rounding of
    // the display does not change it.
    if (texte.trimmed() == TexteNombre(Courante()).trimmed() && v->NbPoints > 0) {
        x = Valeur(Courante());
    } else {
        const pelavorine::Lecture l = LireValeur(texte);
        if (!l.correct) {
            travail_.hote().Erreur(MessageErreurSyntaxe());
            return false;
        }
        x = l.valeur;
    }
    const int p = Point();
    if (p > v->Capacite()) {
        Bip();
        return false;
    }
    // Earlier points are completed up to p - 1 before point p is written.
    Completer(*v, p - 1);
    v->EcrirePoint(p, x);
    Modifie();
    return true;
}

PasAPas::Suite PasAPas::Valider(const QString& texte) {
    if (!Stocker(texte)) return Suite::Refusee;
    // Moves on to the next entry; after the last one it returns to the first and goes on to the
    // next point.
    if (courant_ + 1 < static_cast<int>(cycle_.size())) {
        ++courant_;
        return Suite::Entree;
    }
    courant_ = 0;
    return PointSuivant() ? Suite::Point : Suite::Entree;
}

void PasAPas::FixerSansZeros(bool oui) {
    const auto avant = travail_.options;
    travail_.options = oui ? static_cast<std::uint16_t>(travail_.options | option::SansZeros)
                           : static_cast<std::uint16_t>(travail_.options & ~option::SansZeros);
    // Options are applied again and the view redrawn only when the bit actually changed.
    if (travail_.options == avant) return;
    travail_.AppliquerOptions();
    travail_.DemanderMiseAJour(demande::Redessiner);
}

bool PasAPas::SansZeros() const {
    return (travail_.options & option::SansZeros) != 0;
}

// --- Windows -------------------------------------------------------------------------------

double PasAPas::AbscissePoint(int fenetre, int point) const {
    const TableVariables& t = travail_.Variables();
    const TableFenetres& tf = travail_.TableDesFenetres();
    const DonneesFenetre* d = tf.Donnees(fenetre);
    if (!d) return 0.0;
    const TypeId* x = t.Variable(tf.CaseAbscisse(fenetre));
    const TypeId* v = Variable(Courante());
    if (!v) v = x;
    const int dernier = x ? std::min(x->NbPoints, x->Capacite()) : 0;
    // A point that has data uses the variable's own abscissa in that window. When no entry is
    // current, the abscissa variable is used instead.
    if (v && point >= 1 && point <= dernier) return v->Abscisse(point, fenetre);
    // Past the last point, abscissas are extrapolated by one step per point. Example: X from 0 to
    // 10 over 5 points gives a step of 2, so if point 3 lies at 6, point 5 lies at 10.
    const double pas = (d->echelleX.maximum - d->echelleX.minimum) / std::max(t.NbPoint(), 1);
    if (v && dernier >= 1) return v->Abscisse(dernier, fenetre) + (point - dernier) * pas;
    return d->echelleX.minimum + (point - 1) * pas;
}

// --- Helpers -------------------------------------------------------------------------------

void PasAPas::Modifie() {
    for (TypeId* v : VariablesEntrees())
        v->CalculerStatistiques();
    for (TypeId* v : lecture_.VariablesLues())
        v->CalculerStatistiques();
    saisieFaite_ = true;
    pointDirect_ = 0;
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes);
}

void PasAPas::Bip() const {
    // The beep happens only when a handler is set.
    if (bip) bip();
}

// The host's question defaults to yes.
bool PasAPas::Demander(const QString& question) {
    return travail_.hote().Question(question, true);
}

} // namespace pelavorine
