/*
 * Runs a harmonic synthesis session in which a destination variable holds a signal rebuilt by
 * inverse Fourier transform from a spectrum the user edits component by component. Valider checks
 * the form's names and prepares the destination. Commencer hides other curves from the three
 * windows in use, runs the Fourier analysis of the source through Analyser and enters editing.
 * FixerComposante and AnnulerDerniere change the analysis tables and the sine and cosine series
 * together, and Synthetiser rebuilds the destination from the tables. The optional record, the
 * undo history, the hidden curves and the retitled windows persist between calls, and Terminer
 * undoes the session's display changes.
 */
#include "core/analysis/SyntheseHarmonique.h"

#include "core/analysis/AnalyseFourier.h"
#include "core/analysis/OperationsTraitement.h"
#include "core/analysis/Reechantillonnage.h"
#include "core/analysis/Traitements.h"
#include "core/calc/BibliothequeNumerique.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/ListeVariables.h"
#include "core/store/Nombres.h"
#include "core/store/NomsLibres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelavorine {

namespace {

using E = EnregistrementSynthese;
using A = EnregistrementAnalyse;

// Windows above this number are never picked as a free window for the destination.
constexpr int kDerniereFenetreOrdinaire = 8;
// Given to FixerEchelleManuelle with the destination's extremes when scales are automatic.
constexpr double kFacteurEchelle = 1.05;
// Upper bound of the default term count; half the point count can lower it.
constexpr int kTermesParDefaut = 20;
// On a copy these abscissa flags come from the source, while the destination keeps all its other
// flags.
constexpr std::uint16_t kFormesAbscisse = genre::AbscisseLineaire | genre::AbscisseVariable;
constexpr std::size_t kSinus = 1; // the descriptors of the analysis record
constexpr std::size_t kCosinus = 2;

// The variable's style for a spectrum style: sticks, T sticks, line.
std::uint8_t StyleVariable(std::uint8_t style) {
    switch (style) {
    case A::Batons:
        return 9;
    case A::BatonsT:
        return 10;
    default:
        return 0;
    }
}

// Whether a window of 1..8 shows no variable with points but the one in slot `ignorer`.
bool FenetreLibre(const TableVariables& table, int fenetre, int ignorer) {
    // Scans every slot up to the last; variables without points do not occupy a window.
    for (int slot = 1; slot <= table.DerniereCase(); ++slot)
        if (const TypeId* v = table.Variable(slot);
            slot != ignorer && v && v->NbPoints > 0 && (v->Fenetres & TableFenetres::Bit(fenetre)))
            return false;
    return true;
}

// An existing variable may become the synthesised signal only when it is stored (acquired
// or processed, never computed by the sheet) and comes after the channels and outputs.
bool DestinationPermise(const TableVariables& table, int slot) {
    const TypeId* v = table.Variable(slot);
    if (!v || (v->Genre & (genre::Temps | genre::Temporaire | genre::CopieProvisoire)))
        return false;
    // Requires the acquired flag without the computed one and a slot at or after the first free
    // slot, so the variables placed before that slot are refused.
    return (v->Genre & genre::Acquise) && !(v->Genre & genre::Calculee) &&
           slot >= table.PremiereCaseLibre();
}

} // namespace

SyntheseHarmonique::SyntheseHarmonique(TableVariables& table, TableFenetres& fenetres, Hote& hote,
                                       MotDemandes& demandes,
                                       std::optional<EnregistrementSynthese>& synthese)
    : table_(table), fenetres_(fenetres), hote_(hote), demandes_(demandes), synthese_(synthese) {}

// --- Messages and texts --------------------------------------------------------------------

QString SyntheseHarmonique::MessageErreurCalcul() {
    return tr("Erreur durant le calcul");
}
QString SyntheseHarmonique::MessageSyntaxe() {
    return MessageErreurSyntaxe();
}
QString SyntheseHarmonique::MessageChoisirSignal() {
    return tr("Choisir d'abord un signal à reconstruire");
}
QString SyntheseHarmonique::QuestionTerminer() {
    return tr("Terminer la synthèse");
}
QString SyntheseHarmonique::QuestionToutReinitialiser() {
    return tr("Tout réinitialiser");
}
QString SyntheseHarmonique::QuestionReprendre() {
    return tr("Reprendre le spectre initial");
}
QString SyntheseHarmonique::NouveauSpectre() {
    return tr("[Nouveau spectre]");
}
QString SyntheseHarmonique::TexteOutilPointeur() {
    return tr(" Utiliser l'outil POINTEUR pour modifier");
}
QString SyntheseHarmonique::TexteSequence(int k) {
    return tr(" Composantes spectrales prises en compte : ") + QString::number(k);
}

const std::array<FormeMosaiqueSynthese, 6>& SyntheseHarmonique::Mosaiques() {
    // Signal, table, cosine, sine; in thousandths of the desk's client area.
    static const std::array<FormeMosaiqueSynthese, 6> formes{{
        // The signal across the top, the table and both series below.
        {{0, 0, 1000, 500}, {0, 500, 250, 500}, {250, 500, 375, 500}, {625, 500, 375, 500}},
        // The signal on the left, the series and the table stacked on the right.
        {{0, 0, 500, 1000}, {500, 667, 500, 333}, {500, 333, 500, 334}, {500, 0, 500, 333}},
        // Four quarters.
        {{0, 0, 500, 500}, {500, 0, 500, 500}, {0, 500, 500, 500}, {500, 500, 500, 500}},
        // A tall signal above both series, no table.
        {{0, 0, 1000, 667}, {0, 0, 0, 0}, {0, 667, 500, 333}, {500, 667, 500, 333}},
        // A wide signal beside both series, no table.
        {{0, 0, 667, 1000}, {0, 0, 0, 0}, {667, 500, 333, 500}, {667, 0, 333, 500}},
        // The table down the right, the signal above both series on the left.
        {{0, 0, 750, 500}, {750, 0, 250, 1000}, {0, 500, 375, 500}, {375, 500, 375, 500}},
    }};
    return formes;
}

// --- Record --------------------------------------------------------------------------------

EnregistrementSynthese SyntheseHarmonique::Defauts(const TableVariables& table) {
    E e;
    // Each default name goes through NomLibre, so a fresh form does not propose a name the table
    // already holds.
    e.destination = NomLibre(table, QStringLiteral("Synthé"));
    e.nomSinus = NomLibre(table, e.nomSinus);
    e.nomCosinus = NomLibre(table, e.nomCosinus);
    // The step keeps its default when the time base is not positive.
    if (table.TBase() > 0) e.pas = table.TBase();
    // Example: 1000 points give min(500, 20) = 20 terms, 10 points give 5, and fewer than 2 points
    // give 1.
    e.nbTermesMaximum = std::clamp(table.NbPoint() / 2, 1, kTermesParDefaut);
    return e;
}

QStringList SyntheseHarmonique::Sources(const TableVariables& table) {
    // Entry 0 is the new-spectrum choice, so positions are shifted by one against Signaux.
    return QStringList{NouveauSpectre()} + TextesListe(AnalyseFourier::Signaux(table));
}

void SyntheseHarmonique::Ouvrir() {
    // Defaults are made only the first time; later calls keep the record as the form left it.
    if (!synthese_) synthese_ = Defauts(table_);
}

// --- "Ok" ----------------------------------------------------------------------------------

bool SyntheseHarmonique::Valider() {
    // Makes sure the record exists before it is read.
    Ouvrir();
    E& e = *synthese_;

    // The source: a signal the analysis takes, or none for a new spectrum.
    const QString nomSource = e.source.trimmed();
    int s = 0;
    // A name must be both in the table and among the signals the analysis accepts; s stays 0 for a
    // new spectrum.
    if (!nomSource.isEmpty() && nomSource != NouveauSpectre()) {
        s = table_.IndexVariable(nomSource);
        const std::vector<EntreeListe> signaux = AnalyseFourier::Signaux(table_);
        if (s == 0 || std::none_of(signaux.begin(), signaux.end(),
                                   [s](const EntreeListe& l) { return l.slot == s; })) {
            hote_.Erreur(Traitements::MessageSourceIncorrecte());
            return false;
        }
    }
    const TypeId* source = table_.Variable(s);

    // Every name checked before anything changes.
    QString nom = e.destination.trimmed();
    if (nom.isEmpty()) nom = NomLibre(table_, QStringLiteral("Synthé"));
    if (nom.isEmpty() || !table_.NomValide(nom)) {
        hote_.Erreur(Traitements::MessageCreationImpossible());
        return false;
    }
    // The time variable, a channel or a computed variable is never overwritten.
    const int existante = table_.IndexVariable(nom);
    if (existante != 0 && !DestinationPermise(table_, existante)) {
        hote_.Erreur(Traitements::MessageDestinationInterdite());
        return false;
    }

    // The point count comes from the source, or from the time base for a new spectrum.
    const int n = source ? source->NbPoints : table_.NbPoint();
    int d = existante;
    // A new name is created with n points; an existing destination other than the source is
    // resized to n; the source used as its own destination keeps its size.
    if (d == 0) {
        d = traitement::CreerDestination(table_, nom, n);
    } else if (d != s) {
        table_.Variable(d)->FixerCapacite(n);
    }
    TypeId* v = table_.Variable(d);
    // Only a variable created here is deleted on failure; an existing one is left in the table.
    if (!v || v->Capacite() < n) {
        if (existante == 0 && d != 0) table_.SupprimerCase(d);
        hote_.Erreur(Traitements::MessageCreationImpossible());
        return false;
    }

    // Its window: the source's, else the first ordinary window that shows nothing.
    int fenetre = source ? source->PremiereFenetre() : 0;
    // Windows 1..8 are tried in order, and the first that shows no curve with points besides the
    // destination is taken; window 1 is the fallback.
    for (int f = 1; fenetre == 0 && f <= kDerniereFenetreOrdinaire; ++f)
        if (FenetreLibre(table_, f, d)) fenetre = f;
    if (fenetre == 0) fenetre = 1;
    // The chosen window is created if needed, since its abscissa name is read next.
    if (!fenetres_.Existe(fenetre)) fenetres_.Creer(fenetre);
    QString nomAbscisse = fenetres_.NomAbscisse(fenetre).trimmed();
    if (nomAbscisse.isEmpty()) nomAbscisse = QStringLiteral("T");

    if (source) {
        if (d != s) {
            // The source's points and description; the destination keeps its own flags.
            const std::uint16_t propres = v->Genre & ~kFormesAbscisse;
            CopierVariable(table_, s, d, false, false);
            v->Genre = propres | (v->Genre & kFormesAbscisse);
        }
        // A destination with neither abscissa flag nor abscissa data gets a linear abscissa from
        // the window's abscissa variable: its first value as origin and (x(n) − x(1))/(n − 1) as
        // step, or the time base when that step is 0 or the variable is missing.
        if (!(v->Genre & kFormesAbscisse) && v->DonneesAbscisse().empty()) {
            const TypeId* x = table_.Variable(fenetres_.CaseAbscisse(fenetre));
            const double x1 = x ? x->LirePoint(1) : 0;
            double pas = x && n > 1 ? (x->LirePoint(n) - x1) / (n - 1) : 0;
            if (pas == 0) pas = table_.TBase();
            v->FixerAbscisseLineaire(nomAbscisse, pas, x1);
        }
    } else {
        // A new spectrum: the destination, cleared, is its own source.
        for (int i = 1; i <= v->Capacite(); ++i)
            v->EcrirePoint(i, 0);
        // Every point up to the capacity is zeroed, not only the first n, and the analysis will
        // read this zero signal as its source.
        v->Premier = 1;
        v->NbPoints = n;
        v->FixerAbscisseLineaire(nomAbscisse, table_.TBase(), 0);
        // The record's step follows the time base used for the abscissa.
        e.pas = table_.TBase();
    }
    // Colour 0 is used when the chosen colour equals the source's, so the synthesised curve
    // differs from it.
    v->Couleur = source && e.couleur == source->Couleur ? 0 : e.couleur;
    v->Style = StyleVariable(e.style);
    v->Origine = origine::Synthese;
    v->FixerFenetres(-static_cast<std::int64_t>(TableFenetres::Bit(fenetre)));
    v->CalculerStatistiques();

    // The record takes the actual name and slots, so Commencer and Destination find the variables
    // again; for a new spectrum the destination is also the source.
    e.destination = v->Nom;
    e.variableDestination = d;
    e.fenetreDestination = fenetre;
    e.source = source ? source->Nom : v->Nom;
    e.variableSource = source ? s : d;
    demandes_.Demander(demande::RedessinerAvecAxes);
    return true;
}

// --- Editing -------------------------------------------------------------------------------

TypeId* SyntheseHarmonique::Destination() const {
    // The stored slot is used only while its variable still bears the recorded name, compared
    // after NormaliserNom; otherwise the name is looked up again.
    const E& e = *synthese_;
    TypeId* v = table_.Variable(e.variableDestination);
    if (v && table_.NormaliserNom(v->Nom) == table_.NormaliserNom(e.destination)) return v;
    return table_.Variable(table_.IndexVariable(e.destination));
}

TypeId* SyntheseHarmonique::VariableSerie(Serie serie) const {
    const E& e = *synthese_;
    // Series are looked up by name on each call, never through a stored slot.
    return table_.Variable(table_.IndexVariable(serie == Serie::Sinus ? e.nomSinus : e.nomCosinus));
}

void SyntheseHarmonique::ConfigurerAnalyse() {
    E& e = *synthese_;
    A& a = e.analyse;
    // The analysis is forced to natural weighting, no filter, the whole signal and kept tables, so
    // its arrays remain available for editing; only the sine and cosine spectra are shown.
    a.initialise = true;
    a.signal = e.source;
    a.variableSignal = e.variableSource;
    a.ponderation = A::Naturelle;
    a.filtre = false;
    // validite is capped at the analysis's maximum.
    a.validite = std::min<std::uint8_t>(e.validite, A::ValiditeMaximum);
    a.partie = A::Totalite;
    a.fenetresUtilisees = false;
    a.echellesOptimisees = e.echellesAutomatiques;
    a.garderTableaux = true;
    a.positionSynthese = 0;
    for (std::size_t k = 0; k < a.spectres.size(); ++k)
        a.spectres[k].montre = k == kSinus || k == kCosinus;
    a.spectres[kSinus].nom = e.nomSinus;
    a.spectres[kSinus].couleur = e.couleurSinus;
    a.spectres[kSinus].fenetre = e.fenetreSinus;
    a.spectres[kCosinus].nom = e.nomCosinus;
    a.spectres[kCosinus].couleur = e.couleurCosinus;
    a.spectres[kCosinus].fenetre = e.fenetreCosinus;
}

void SyntheseHarmonique::CacherCourbes() {
    const E& e = *synthese_;
    // Mask of the destination, sine and cosine windows; only these bits are taken from other
    // curves.
    const std::uint32_t masque = TableFenetres::Bit(e.fenetreDestination) |
                                 TableFenetres::Bit(e.fenetreSinus) |
                                 TableFenetres::Bit(e.fenetreCosinus);
    const TypeId* destination = Destination();
    for (int slot = 1; slot <= table_.DerniereCase(); ++slot) {
        TypeId* v = table_.Variable(slot);
        // The destination and both series stay visible.
        if (!v || v == destination) continue;
        const QString nom = table_.NormaliserNom(v->Nom);
        if (nom == table_.NormaliserNom(e.nomSinus) || nom == table_.NormaliserNom(e.nomCosinus))
            continue;
        const std::uint32_t bits = v->Fenetres & masque;
        if (bits == 0) continue;
        // Each hidden curve records its slot, name and bits so that Restaurer puts back exactly
        // those bits, and only while the slot still holds that name.
        courbesCachees_.push_back({slot, v->Nom, bits});
        v->Fenetres &= ~bits;
    }
}

void SyntheseHarmonique::MarquerFenetres() {
    const E& e = *synthese_;
    const std::array<std::pair<int, QString>, 2> fenetres{{
        {e.fenetreSinus, tr("Série sinus")},
        {e.fenetreCosinus, tr("SerieCosinus")},
    }};
    for (const auto& [numero, titre] : fenetres) {
        DonneesFenetre* w = fenetres_.Donnees(numero);
        if (!w) continue;
        // A window is recorded once: Analyser marks before and after the analysis, and the second
        // marking must not overwrite the saved family and title with the edited ones.
        const bool dejaMarquee =
            std::any_of(fenetresSpectres_.begin(), fenetresSpectres_.end(),
                        [numero = numero](const FenetreSpectre& f) { return f.numero == numero; });
        if (!dejaMarquee) fenetresSpectres_.push_back({numero, w->famille, w->titreUtilisateur});
        w->famille = FamilleEdition;
        w->titreUtilisateur = titre;
    }
}

void SyntheseHarmonique::Restaurer() {
    for (const CourbeCachee& c : courbesCachees_)
        if (TypeId* v = table_.Variable(c.slot); v && v->Nom == c.nom) v->Fenetres |= c.fenetres;
    courbesCachees_.clear();
    // Windows get back the family and user title saved at their first marking.
    for (const FenetreSpectre& f : fenetresSpectres_)
        if (DonneesFenetre* w = fenetres_.Donnees(f.numero)) {
            w->famille = f.famille;
            w->titreUtilisateur = f.titre;
        }
    fenetresSpectres_.clear();
}

bool SyntheseHarmonique::Analyser() {
    E& e = *synthese_;
    ConfigurerAnalyse();
    // Invalid window numbers are skipped; valid missing ones are created before the analysis shows
    // spectra in them.
    for (int f : {e.fenetreSinus, e.fenetreCosinus})
        if (TableFenetres::Valide(f) && !fenetres_.Existe(f)) fenetres_.Creer(f);
    // Marked before the analysis titles them, so that their former state is the one kept.
    MarquerFenetres();
    AnalyseFourier analyse(table_, fenetres_, hote_, demandes_, e.analyse);
    std::vector<double> signal;
    const int statut = analyse.Calculer(true, &signal);
    const TableauxAnalyse& t = e.analyse.tableaux;
    const auto taille = static_cast<std::size_t>(t.M) + 1;
    // The tables must hold at least two points and reach index M in both parts, since every later
    // read indexes them up to M.
    if (statut != 0 || t.M < 2 || t.re.size() < taille || t.im.size() < taille) {
        hote_.Erreur(MessageErreurCalcul());
        return false;
    }
    // The analysis names a series anew rather than overwrite another variable.
    e.nomSinus = e.analyse.spectres[kSinus].nom;
    e.nomCosinus = e.analyse.spectres[kCosinus].nom;
    // e.M is the transformed count; M(), Composante and the table rows all take their range M/2 +
    // 1 from it.
    e.M = t.M;
    // Undo entries refer to the previous spectrum, so they are dropped.
    historique_.clear();
    // The second marking re-applies the edit family and titles over whatever PreparerFenetres set,
    // while the saved originals stay those from before the analysis.
    analyse.PreparerFenetres();
    MarquerFenetres();
    // The destination is rebuilt at once from the full band.
    return Synthetiser();
}

bool SyntheseHarmonique::Commencer() {
    if (!synthese_) return false;
    // A session still in edit is restored first, so its hidden curves and retitled windows come
    // back before a new set is recorded.
    if (enEdition_) {
        Restaurer();
        enEdition_ = false;
    }
    E& e = *synthese_;
    TypeId* source = table_.Variable(e.variableSource);
    if (!source || table_.NormaliserNom(source->Nom) != table_.NormaliserNom(e.source))
        source = table_.Variable(table_.IndexVariable(e.source));
    if (!source || !Destination()) {
        hote_.Erreur(MessageChoisirSignal());
        return false;
    }
    // The slot is refreshed, since the source may have been found again by name in another slot.
    e.variableSource = table_.CaseDe(source);
    // The analysis reads the source in its window, even once it is hidden there.
    const int fenetre = source->PremiereFenetre();
    e.analyse.fenetreAnalyse = fenetre != 0 ? fenetre : e.fenetreDestination;
    // Editing starts here, so that a failed analysis ends it as Terminer does.
    enEdition_ = true;
    CacherCourbes();
    if (!Analyser()) {
        Terminer();
        return false;
    }
    e.editionActive = true;
    // Editing starts on component 1, the mean.
    e.composante = 1;
    demandes_.Demander(demande::RedessinerAvecAxes);
    return true;
}

int SyntheseHarmonique::M() const {
    return synthese_ ? synthese_->M : 0;
}
double SyntheseHarmonique::Df() const {
    return synthese_ ? synthese_->analyse.df : 0;
}
double SyntheseHarmonique::Fmin() const {
    return synthese_ ? synthese_->analyse.fmin : 0;
}
double SyntheseHarmonique::Fmax() const {
    return synthese_ ? synthese_->analyse.fmax : 0;
}

// --- Components ----------------------------------------------------------------------------

double SyntheseHarmonique::ValeurTableaux(int k, Serie serie) const {
    const TableauxAnalyse& t = synthese_->analyse.tableaux;
    // n = M/2, so components 1..n + 1 are harmonics 0..n: M = 8 gives 5 components.
    const int n = t.M / 2;
    if (t.Vide() || k < 1 || k > n + 1) return 0;
    const auto i = static_cast<std::size_t>(k);
    // The sine part is −2·Im and the cosine part 2·Re of index k, whose mirror is M − k + 2.
    if (serie == Serie::Sinus) return -2 * t.im[i];
    // The mean and the Nyquist component have no mirror: their part is their amplitude.
    return k == 1 || k == n + 1 ? t.re[i] : 2 * t.re[i];
}

double SyntheseHarmonique::Composante(int k, Serie serie) const {
    // A value in the series variable wins over the tables as long as that variable holds point k.
    if (!synthese_ || k < 1 || k > M() / 2 + 1) return 0;
    if (const TypeId* v = VariableSerie(serie); v && k <= v->NbPoints) return v->LirePoint(k);
    return ValeurTableaux(k, serie);
}

void SyntheseHarmonique::Ecrire(int k, Serie serie, double v) {
    TableauxAnalyse& t = synthese_->analyse.tableaux;
    const int m = t.M;
    const int n = m / 2;
    if (t.Vide() || k < 1 || k > n + 1) return;
    const auto i = static_cast<std::size_t>(k);
    // For M = 8, component 2 mirrors index 8 and component 4 index 6; components 1 and 5 have no
    // mirror.
    const auto miroir = static_cast<std::size_t>(m - k + 2);
    // The mean and the Nyquist component are their own mirror.
    const bool avecMiroir = k > 1 && k <= n;
    if (TypeId* s = VariableSerie(serie)) {
        s->EcrirePoint(k, v);
        // The series also stores the mirror, negated for the sine, matching the symmetry of the
        // transform.
        if (avecMiroir) s->EcrirePoint(static_cast<int>(miroir), serie == Serie::Sinus ? -v : v);
        s->CalculerStatistiques();
    }
    if (serie == Serie::Cosinus) {
        // Each mirrored half carries half the amplitude: a cosine of 3 stores 1.5 at both indices,
        // which ValeurTableaux doubles back to 3.
        if (avecMiroir)
            t.re[i] = t.re[miroir] = v / 2;
        else
            t.re[i] = v;
    } else if (avecMiroir) {
        // A sine at frequency 0 or at half the sampling frequency is 0 at every sample: it
        // changes no part of the transform.
        t.im[i] = -v / 2;
        // −v/2 at k and +v/2 at the mirror give back v through −2·Im[k].
        t.im[miroir] = v / 2;
    }
}

void SyntheseHarmonique::FixerComposante(int k, Serie serie, double v) {
    // Ignored outside editing, out of range or for a non-finite value; nothing is recorded then.
    if (!synthese_ || !enEdition_ || k < 1 || k > M() / 2 + 1 || !std::isfinite(v)) return;
    E& e = *synthese_;
    // The old value is read through Composante before writing, so undo restores what the table
    // showed.
    historique_.push_back({k, serie, Composante(k, serie)});
    // The history keeps at most TailleHistorique entries, dropping the oldest first.
    while (historique_.size() > static_cast<std::size_t>(TailleHistorique))
        historique_.pop_front();
    Ecrire(k, serie, v);
    e.composante = k;
    // Without automatic recalculation the signal waits for an explicit Synthetiser, while the
    // curves are still redrawn.
    if (e.recalculAutomatique) Synthetiser();
    demandes_.Demander(demande::RedessinerCourbes);
}

bool SyntheseHarmonique::AnnulerDerniere() {
    if (!synthese_ || !enEdition_ || historique_.empty()) return false;
    // Undo writes through Ecrire directly, so it adds no history entry of its own.
    const Changement c = historique_.back();
    historique_.pop_back();
    Ecrire(c.k, c.serie, c.ancienne);
    synthese_->composante = c.k;
    if (synthese_->recalculAutomatique) Synthetiser();
    demandes_.Demander(demande::RedessinerCourbes);
    return true;
}

bool SyntheseHarmonique::Synthetiser(int termes) {
    if (!synthese_) return false;
    E& e = *synthese_;
    const TableauxAnalyse& t = e.analyse.tableaux;
    const int m = t.M;
    if (t.Vide()) {
        hote_.Erreur(MessageErreurCalcul());
        return false;
    }
    // The band kept: components 1..termes are harmonics 0..termes − 1.
    const int position = e.analyse.positionSynthese > 0 ? e.analyse.positionSynthese : m / 2;
    // An explicit count keeps harmonics 0..termes − 1, capped at m/2: termes = 5 with m = 64 keeps
    // harmonics 0..4; otherwise the position is used.
    const int bande = termes > 0 ? std::min(termes - 1, m / 2) : position;
    std::vector<double> r(static_cast<std::size_t>(m) + 1, 0.0);
    const numerique::Transformee inverse = numerique::TransformeeInverse(m, t.re, t.im, bande, r);
    TypeId* d = Destination();
    if (inverse.statut != numerique::statut::Succes || !d) {
        hote_.Erreur(MessageErreurCalcul());
        return false;
    }

    // A destination of another count or without a linear abscissa takes M points over the
    // abscissas the analysis transformed.
    double origine = 0, pas = 0;
    // The destination is reshaped only when its count, capacity or linear abscissa differs from
    // what the transform produced.
    if (d->NbPoints != m || d->Capacite() != m || !d->AbscisseLineaireDefinie(origine, pas)) {
        d->FixerCapacite(m);
        if (d->Capacite() != m) {
            hote_.Erreur(MessageErreurCalcul());
            return false;
        }
        // The analysis abscissas are used only when they reach index m: t.x[1] = 0 and t.x[64] =
        // 6.3 with m = 64 give a step of 0.1.
        const bool abscisses = t.x.size() > static_cast<std::size_t>(m);
        origine = abscisses ? t.x[1] : 0;
        pas = abscisses ? (t.x[static_cast<std::size_t>(m)] - t.x[1]) / (m - 1) : 0;
        if (pas == 0) pas = table_.TBase();
        QString nom = fenetres_.NomAbscisse(e.fenetreDestination).trimmed();
        if (nom.isEmpty()) nom = QStringLiteral("T");
        d->FixerAbscisseLineaire(nom, pas, origine);
    }
    for (int j = 1; j <= m; ++j)
        d->EcrirePoint(j, r[static_cast<std::size_t>(j)]);
    d->Premier = 1;
    d->NbPoints = m;
    d->CalculerStatistiques();

    // Only a full synthesis with automatic scales resets the vertical scale, from the extremes as
    // displayed, value × multiplier + offset, larger first.
    if (termes == 0 && e.echellesAutomatiques)
        if (DonneesFenetre* w = fenetres_.Donnees(e.fenetreDestination)) {
            const double a = d->Minimum * d->Multiplicateur + d->Decalage;
            const double b = d->Maximum * d->Multiplicateur + d->Decalage;
            FixerEchelleManuelle(w->echelleY, std::max(a, b), std::min(a, b), true,
                                 kFacteurEchelle);
        }
    demandes_.Demander(demande::Redessiner);
    return true;
}

int SyntheseHarmonique::ComposanteSous(double x) const {
    const double fmin = Fmin(), fmax = Fmax(), df = Df();
    const int dernier = M() / 2 + 1;
    // A degenerate frequency range, a non-positive df or fewer than two points map every x to
    // component 1.
    if (!(fmin < fmax) || !(df > 0) || M() < 2) return 1;
    x = std::clamp(x, fmin, fmax);
    // Component k sits at (k − 1)·df: with df = 10 Hz, x = 34 rounds to 3 and gives component 4.
    return std::clamp(static_cast<int>(std::lround(x / df)) + 1, 1, dernier);
}

// --- Texts ---------------------------------------------------------------------------------

QString SyntheseHarmonique::TexteStatut(int k, double y, Serie serie) const {
    // The unit comes from the series variable, else from the destination, else it is empty.
    const TypeId* v = VariableSerie(serie);
    if (!v) v = Destination();
    const QString unite = v ? v->Unite : QString();
    return QStringLiteral(" n° ") + QString::number(k) + QStringLiteral("   X=") +
           TexteValeurUnite(nombres, nombres.chiffres, QStringLiteral("Hz"), 0, (k - 1) * Df()) +
           QStringLiteral("   Y=") + TexteValeurUnite(nombres, nombres.chiffres, unite, 0, y);
}

int SyntheseHarmonique::NbLignesTableau() const {
    // One row per component, M/2 + 1, and none before an analysis.
    return M() >= 2 ? M() / 2 + 1 : 0;
}

QStringList SyntheseHarmonique::LigneTableau(int k) const {
    // Out-of-range rows give an empty list; the columns are number, frequency, sine and cosine.
    if (k < 1 || k > NbLignesTableau()) return {};
    const int chiffres = synthese_->nbChiffres;
    const auto valeur = [&](Serie serie) {
        const TypeId* v = VariableSerie(serie);
        return TexteValeurUnite(nombres, chiffres, v ? v->Unite : QString(), 0,
                                Composante(k, serie));
    };
    return {QString::number(k),
            TexteValeurUnite(nombres, chiffres, QStringLiteral("Hz"), 0, (k - 1) * Df()),
            valeur(Serie::Sinus), valeur(Serie::Cosinus)};
}

bool SyntheseHarmonique::SaisirCellule(int k, Serie serie, const QString& texte) {
    const Lecture l = LireValeur(texte);
    // Bad or non-finite text shows the syntax error and changes nothing.
    if (!l.correct || !std::isfinite(l.valeur)) {
        hote_.Erreur(MessageSyntaxe());
        return false;
    }
    // FixerComposante checks the editing state and the range of k.
    FixerComposante(k, serie, l.valeur);
    return true;
}

// --- Popup menu, sequence and end ----------------------------------------------------------

bool SyntheseHarmonique::ToutReinitialiser() {
    if (!synthese_ || !enEdition_) return false;
    E& e = *synthese_;
    TypeId* d = Destination();
    if (!d) {
        hote_.Erreur(MessageErreurCalcul());
        return false;
    }
    // Zeroes the destination and makes it its own source, so the new analysis gives an all-zero
    // spectrum to build on.
    for (int i = 1; i <= d->NbPoints; ++i)
        d->EcrirePoint(i, 0);
    d->CalculerStatistiques();
    e.source = d->Nom;
    e.variableSource = table_.CaseDe(d);
    e.analyse.fenetreAnalyse = e.fenetreDestination;
    // Analyser also clears the undo history and synthesises again.
    return Analyser();
}

bool SyntheseHarmonique::ReprendreSpectreInitial() {
    if (!synthese_ || !enEdition_) return false;
    // Analyses the recorded source again, discarding every edit and the undo history.
    return Analyser();
}

std::vector<int> SyntheseHarmonique::TermesSequence() const {
    std::vector<int> termes;
    if (!synthese_) return termes;
    const E& e = *synthese_;
    const TableauxAnalyse& t = e.analyse.tableaux;
    if (t.Vide()) return termes;
    const int n = t.M / 2;
    // The largest amplitude of the spectrum as it now stands.
    double plusGrande = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A component's amplitude counts double, except for the mean and the Nyquist term, as in
        // ValeurTableaux.
        const double module = std::hypot(t.re[i], t.im[i]);
        plusGrande = std::max(plusGrande, k == 1 || k == n + 1 ? module : 2 * module);
    }
    // validite is a percentage of the largest amplitude: 5 with a largest amplitude of 2 gives a
    // threshold of 0.1.
    const double seuil = e.validite * plusGrande / 100;
    // The sequence lists the components 1..min(nbTermesMaximum, n + 1) whose sine or cosine part
    // reaches the threshold.
    const int dernier = std::min(e.nbTermesMaximum, n + 1);
    for (int k = 1; k <= dernier; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Parts measured as the amplitude they give, as the analysis's validity level does.
        const double echelle = k == 1 || k == n + 1 ? 1.0 : 2.0;
        if (echelle * std::fabs(t.re[i]) >= seuil || echelle * std::fabs(t.im[i]) >= seuil)
            termes.push_back(k);
    }
    return termes;
}

void SyntheseHarmonique::Terminer() {
    if (!synthese_ || !enEdition_) return;
    E& e = *synthese_;
    historique_.clear();
    // Once the tables are freed, ValeurTableaux returns 0 for every component.
    e.analyse.tableaux.Liberer();
    if (!e.conserverSpectres) {
        // Only the spectra the analysis made go.
        const std::array<std::pair<Serie, int>, 2> series{{
            {Serie::Sinus, origine::Fourier + SpectreAnalyse::SerieSinus},
            {Serie::Cosinus, origine::Fourier + SpectreAnalyse::SerieCosinus},
        }};
        // A series is deleted only when its origin marks it as the analysis's own sine or cosine
        // output, so a variable of the same name made elsewhere stays.
        for (const auto& [serie, code] : series)
            if (const TypeId* v = VariableSerie(serie); v && v->Origine == code)
                table_.SupprimerCase(table_.CaseDe(v));
    }
    Restaurer();

    // Back to the time base's count, between the first and the last abscissa.
    const int n = table_.NbPoint();
    // Example: a 64-point synthesis with a 1000-point time base is linearly resampled in place to
    // 1000 points between its first and last abscissa in its first window.
    if (TypeId* d = Destination(); d && n >= 2 && d->NbPoints >= 2 && d->NbPoints != n) {
        const int fenetre = d->PremiereFenetre();
        const double a = d->Abscisse(1, fenetre);
        const double b = d->Abscisse(d->NbPoints, fenetre);
        Reechantillonnage::Executer(table_, hote_, table_.CaseDe(d), d->Nom, n, false, a, b);
    }
    // The flags are cleared after every restore, and the redraw includes the axes since the
    // windows changed.
    enEdition_ = false;
    e.editionActive = false;
    e.editionTableau = false;
    demandes_.Demander(demande::RedessinerAvecAxes);
}

} // namespace pelavorine
