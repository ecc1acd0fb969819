/*
 * Runs the curve operations of the processing dialog (smoothing, copy, derivation, integration,
 * resampling and extraction of a part) on the variables of the store. All the choices live in the
 * shared EnregistrementTraitement record: Ouvrir sets the operation, ChoisirSource and
 * ChoisirParRapport fill in its limits and bounds, and Valider checks the source, clamps the
 * page's values and settles the destination. Valider then sets valide_. Executer, or Ok, sends the
 * work to Calculer, CalculerAire, Copier, Reechantillonner or the selected-part path. Terminer
 * records the outcome, marks the work modified and asks for a redraw. Each execution clears
 * valide_, so the next run validates again.
 */
#include "core/analysis/Traitements.h"

#include "core/analysis/OperationsTraitement.h"
#include "core/analysis/Reechantillonnage.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/SelectionCourbe.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <utility>

namespace pelavorine {

namespace {

using E = EnregistrementTraitement;

// The abscissa-form bits of a genre. Calculer copies them from the source, and ExtrairePartie
// clears them because the part gets its own abscissa table.
constexpr std::uint16_t kFormesAbscisse = genre::AbscisseLineaire | genre::AbscisseVariable;
// The genres a curve to process may have: calculated, acquired, channel, output, solution.
constexpr std::uint32_t kGenresSources =
    genre::Calculee | genre::Acquise | genre::Entree | genre::Sortie | genre::Solution;
// A composed unit longer than this is dropped. For example, "m" over "s" gives "m/s" (3
// characters) and is kept, but "volts" over "secondes" gives 14 characters and becomes empty.
constexpr int kLongueurUnite = 10;
constexpr std::uint8_t kStyleLigneEtCercles = 7;

// Keeps the count within 0..capacity, so a count beyond the storage or a negative count never
// drives the loops. For example, 500 points with a capacity of 400 gives 400, and −3 gives 0.
int NbPoints(const TypeId& v) {
    return std::max(std::min(v.NbPoints, v.Capacite()), 0);
}

// The unit of a derivative (y/x) or of an integral (y.x): empty when either is unknown or
// when it would not fit in a unit.
QString UniteComposee(const QString& y, const QString& x, bool derivee) {
    if (y.isEmpty() || x.isEmpty()) return {};
    const QString u = y + QLatin1Char(derivee ? '/' : '.') + x;
    return u.size() <= kLongueurUnite ? u : QString();
}

} // namespace

// Holds references only. The table, windows, host, requests, record and modified flag must outlive
// this object, and the flag is set to true after each successful operation.
Traitements::Traitements(TableVariables& table, TableFenetres& fenetres, Hote& hote,
                         MotDemandes& demandes, EnregistrementTraitement& enregistrement,
                         bool& modifie)
    : table_(table), fenetres_(fenetres), hote_(hote), demandes_(demandes),
      enregistrement_(enregistrement), modifie_(modifie) {}

// --- Messages ------------------------------------------------------------------------------

QString Traitements::MessagePasDeCourbe() {
    return tr("PAS DE COURBE A TRAITER");
}
QString Traitements::MessageSourceIncorrecte() {
    return tr("Source incorrecte");
}
QString Traitements::QuestionRemplacer() {
    return tr("Variable déjà présente. A remplacer");
}
QString Traitements::MessageDestinationInterdite() {
    return tr("Impossible d'utiliser cette variable comme destination");
}
QString Traitements::MessageCreationImpossible() {
    return tr("Impossible de créer la variable destination");
}
QString Traitements::MessageLimitesEgales() {
    return tr("Limites égales");
}
QString Traitements::TexteAire(double valeur) {
    return tr("Valeur = ") + TexteNombre(6, valeur);
}

// --- The table of operations ---------------------------------------------------------------

bool Traitements::OperationValide(int operation) {
    // These six codes are the only ones accepted. Ouvrir returns false for any other value, and
    // Valider reports it as an incorrect source.
    switch (operation) {
    case E::Lissage:
    case E::Copie:
    case E::Derivation:
    case E::Integration:
    case E::Reechantillonnage:
    case E::Partie:
        return true;
    default:
        return false;
    }
}

// Every caption except resampling's ends in " de courbe". An unknown operation gets an empty
// caption.
QString Traitements::Legende(int operation) {
    const QString deCourbe = tr(" de courbe");
    switch (operation) {
    case E::Lissage:
        return tr("Lissage") + deCourbe;
    case E::Copie:
        return tr("Copie") + deCourbe;
    case E::Derivation:
        return tr("Dérivation") + deCourbe;
    case E::Integration:
        return tr("Intégration") + deCourbe;
    case E::Reechantillonnage:
        return tr("Rééchantillonnage d'une variable");
    case E::Partie:
        return tr("Partie") + deCourbe;
    default:
        return {};
    }
}

QString Traitements::PageAide(int operation) {
    switch (operation) {
    case E::Lissage:
        return QStringLiteral("\\Traitements\\LisserVariable.htm");
    case E::Copie:
        return QStringLiteral("\\Traitements\\CopierVariable.htm");
    case E::Derivation:
        return QStringLiteral("\\Traitements\\Derivation.htm");
    case E::Integration:
        return QStringLiteral("\\Traitements\\Integration.htm");
    case E::Reechantillonnage:
        return QStringLiteral("\\Traitements\\Reechantillonner.htm");
    case E::Partie:
        return QStringLiteral("\\Traitements\\ExtrairePartieCourbe.htm");
    default:
        return {};
    }
}

// Only derivation and integration put a verb before the suffix. Every other operation gets the
// bare " par rapport à".
QString Traitements::EtiquetteParRapport(int operation) {
    const QString parRapport = tr(" par rapport à");
    if (operation == E::Derivation) return tr("Dériver") + parRapport;
    if (operation == E::Integration) return tr("Intégrer") + parRapport;
    return parRapport;
}

// Smoothing needs an order of at least 2, and the others accept 0. Valider clamps ordreLissage
// into [OrdreMinimum, OrdreMaximum].
int Traitements::OrdreMinimum(int operation) {
    return operation == E::Lissage ? 2 : 0;
}

// Integration shows the destination and scale panels only when it builds the primitive curve, and
// the bounds panel only when it computes an area. Smoothing and resampling set only the page, and
// every other flag keeps its default.
PanneauxTraitement Traitements::Panneaux() const {
    PanneauxTraitement p;
    const EnregistrementTraitement& e = enregistrement_;
    switch (e.operation) {
    case E::Lissage:
        p.page = PageTraitement::Autres;
        break;
    case E::Derivation:
        p.page = PageTraitement::IntegDeriv;
        p.parRapport = p.echelle = p.lissage = true;
        break;
    case E::Integration:
        p.page = PageTraitement::IntegDeriv;
        p.parRapport = p.modeIntegration = true;
        p.destination = p.echelle = e.courbePrimitive;
        p.bornes = !e.courbePrimitive;
        break;
    case E::Reechantillonnage:
        p.page = PageTraitement::Reechantillonnage;
        break;
    default:
        break;
    }
    return p;
}

// --- Lists ---------------------------------------------------------------------------------

std::vector<EntreeListe> Traitements::Sources(const TableVariables& table, int operation) {
    // Copy accepts the time variable. The others take only the source genres, with several points.
    const std::uint32_t f =
        operation == E::Copie ? filtre::AccepterTemps : kGenresSources | filtre::PlusieursPoints;
    std::vector<EntreeListe> liste = ListerVariables(table, fenetreListe::SansCondition, f);
    // Drops listed variables that hold no point, even when they pass the filter.
    std::erase_if(liste,
                  [&](const EntreeListe& e) { return table.Variable(e.slot)->NbPoints < 1; });
    return liste;
}

std::vector<EntreeListe> Traitements::Destinations(const TableVariables& table, int operation) {
    // Smoothing and resampling may write to any slot after the time case. The other operations may
    // only write from the first free case onward.
    const bool apresTemps = operation == E::Lissage || operation == E::Reechantillonnage;
    const int premiere = apresTemps ? table.CaseTemps() + 1 : table.PremiereCaseLibre();
    std::vector<EntreeListe> liste =
        ListerVariables(table, fenetreListe::SansCondition, filtre::SaufScalaires);
    std::erase_if(liste, [&](const EntreeListe& e) { return e.slot < premiere; });
    return liste;
}

std::vector<EntreeListe> Traitements::VariablesParRapport(const TableVariables& table) {
    return ListerVariables(table, fenetreListe::SansCondition,
                           filtre::AccepterTemps | filtre::PlusieursPoints |
                               filtre::RefuserSpectre);
}

// --- Choices -------------------------------------------------------------------------------

bool Traitements::Ouvrir(int operation) {
    if (!OperationValide(operation)) return false;
    EnregistrementTraitement& e = enregistrement_;
    e.operation = operation;
    // The resampling count is only filled in when it is not yet positive. It starts from the
    // table's point count, clamped into [PointsMinimum, PointsMaximum].
    if (e.nbPointsReechantillonnage <= 0)
        e.nbPointsReechantillonnage = std::clamp(table_.NbPoint(), PointsMinimum, PointsMaximum);
    // A new operation discards any earlier validation.
    valide_ = false;
    if (Sources(table_, operation).empty()) {
        hote_.Erreur(MessagePasDeCourbe());
        return false;
    }
    return true;
}

bool Traitements::ChoisirSource(const QString& nom) {
    // The name is trimmed first. An unknown name gives no variable, and the call returns false
    // with the record unchanged.
    const int slot = table_.IndexVariable(nom.trimmed());
    const TypeId* v = table_.Variable(slot);
    if (!v) return false;
    EnregistrementTraitement& e = enregistrement_;
    e.source = v->Nom;
    e.caseSource = slot;
    e.nbPointsSource = NbPoints(*v);
    e.fenetre = v->PremiereFenetre();
    const TypeId* temps = table_.Variable(table_.CaseTemps());
    // With no window (0), the time variable's name serves as the abscissa, or an empty name when
    // there is no time variable.
    const QString abscisse =
        e.fenetre != 0 ? fenetres_.NomAbscisse(e.fenetre) : (temps ? temps->Nom : QString());
    const traitement::Courbe c = traitement::LireCourbe(table_, *v, e.fenetre, abscisse);
    // The limits become the curve's first and last abscissas, with indices starting at 1. An empty
    // curve keeps the previous limits.
    if (c.n >= 1) {
        e.limiteInferieure = c.x[1];
        e.limiteSuperieure = c.x[static_cast<std::size_t>(c.n)];
    }
    e.nbPointsReechantillonnage = std::clamp(e.nbPointsSource, PointsMinimum, PointsMaximum);
    // The abscissa choice is redone here, which also resets the integration bounds; its result is
    // not checked.
    ChoisirParRapport(abscisse);
    return true;
}

bool Traitements::ChoisirParRapport(const QString& nom) {
    const int slot = table_.IndexVariable(nom.trimmed());
    const TypeId* x = table_.Variable(slot);
    if (!x) return false;
    EnregistrementTraitement& e = enregistrement_;
    e.parRapport = x->Nom;
    e.caseParRapport = slot;
    const int n = NbPoints(*x);
    // The bounds span the smallest and largest abscissa values, not the first and last, so an
    // unsorted abscissa such as 3, 1, 2 still gives 1..3. A variable with no point keeps the old
    // bounds.
    if (n >= 1) {
        double mini = x->LirePoint(1), maxi = mini;
        for (int i = 2; i <= n; ++i) {
            mini = std::min(mini, x->LirePoint(i));
            maxi = std::max(maxi, x->LirePoint(i));
        }
        e.borneInferieure = mini;
        e.borneSuperieure = maxi;
    }
    return true;
}

void Traitements::LimitesFenetre() {
    // An unknown window leaves the limits as they were.
    if (const DonneesFenetre* f = fenetres_.Donnees(enregistrement_.fenetre)) {
        enregistrement_.limiteInferieure = f->echelleX.minimum;
        enregistrement_.limiteSuperieure = f->echelleX.maximum;
    }
}

// --- Validation ----------------------------------------------------------------------------

IssueTraitement Traitements::Erreur(const QString& message) {
    // Reports the message through the host, marks the record as failed and returns an issue
    // carrying that message.
    hote_.Erreur(message);
    enregistrement_.echec = true;
    IssueTraitement issue;
    issue.erreur = message;
    return issue;
}

bool Traitements::AvecDestination() const {
    // Integration without a primitive curve (the area) is the only operation that writes no
    // variable.
    return enregistrement_.operation != E::Integration || enregistrement_.courbePrimitive;
}

int Traitements::Source() const {
    return table_.IndexVariable(enregistrement_.source.trimmed());
}

bool Traitements::Remplacable(int destination, int source) const {
    const TypeId* v = table_.Variable(destination);
    // Time, temporary and provisional-copy variables are never replaced.
    if (!v || (v->Genre & (genre::Temps | genre::Temporaire | genre::CopieProvisoire)))
        return false;
    // Stored: acquired or processed, never what the sheet computes.
    const bool stockee = (v->Genre & genre::Acquise) && !(v->Genre & genre::Calculee);
    const int op = enregistrement_.operation;
    // For smoothing and resampling, the destination must lie after the time case and be stored or
    // a channel, so it may be the source itself. The other operations need a stored variable other
    // than the source, at or after the first free case.
    if (op == E::Lissage || op == E::Reechantillonnage)
        return destination > table_.CaseTemps() && (stockee || (v->Genre & genre::Entree));
    return stockee && destination != source && destination >= table_.PremiereCaseLibre();
}

IssueTraitement Traitements::Valider() {
    // Cleared first, so every early return leaves the operation unvalidated.
    valide_ = false;
    EnregistrementTraitement& e = enregistrement_;
    const int op = e.operation;
    if (!OperationValide(op)) return Erreur(MessageSourceIncorrecte());

    // The source: a name of the list, typed or chosen.
    const int s = Source();
    const std::vector<EntreeListe> sources = Sources(table_, op);
    // A slot of 0 means the name is unknown. The slot must also appear in the current list, so a
    // typed name of an unlisted variable is refused.
    if (s == 0 || std::none_of(sources.begin(), sources.end(),
                               [s](const EntreeListe& l) { return l.slot == s; }))
        return Erreur(MessageSourceIncorrecte());
    const TypeId& source = *table_.Variable(s);
    e.source = source.Nom;
    e.caseSource = s;
    e.nbPointsSource = NbPoints(source);
    // The window is kept while it exists and shows the source; otherwise the source's first window
    // is used.
    if (e.fenetre < 1 || !source.EstAffichee(e.fenetre) || !fenetres_.Existe(e.fenetre))
        e.fenetre = source.PremiereFenetre();

    // The values of the page.
    e.ordreLissage = std::clamp(e.ordreLissage, OrdreMinimum(op), OrdreMaximum);
    if (op == E::Reechantillonnage) {
        // Equal limits are refused, and reversed limits are swapped, so 5..2 becomes 2..5.
        if (e.limiteInferieure == e.limiteSuperieure) return Erreur(MessageLimitesEgales());
        if (e.limiteInferieure > e.limiteSuperieure)
            std::swap(e.limiteInferieure, e.limiteSuperieure);
        // A count that is not positive falls back to the table's point count before the clamp.
        if (e.nbPointsReechantillonnage <= 0) e.nbPointsReechantillonnage = table_.NbPoint();
        e.nbPointsReechantillonnage =
            std::clamp(e.nbPointsReechantillonnage, PointsMinimum, PointsMaximum);
    }

    // The destination: an existing one qualifies and the user agrees, a new one can be made.
    e.caseDestination = 0;
    if (AvecDestination()) {
        const QString nom = e.destination.trimmed();
        const int d = table_.IndexVariable(nom);
        if (d != 0) {
            if (!Remplacable(d, s)) return Erreur(MessageDestinationInterdite());
            // Declining the replacement marks the record as failed but shows no error, and the
            // issue is flagged as a refusal.
            if (!hote_.Question(QuestionRemplacer())) {
                e.echec = true;
                IssueTraitement issue;
                issue.refus = true;
                return issue;
            }
            e.destination = table_.Variable(d)->Nom;
            e.caseDestination = d;
        } else {
            // Nothing is created yet; a valid name and a free case are enough. The variable is
            // made at execution.
            if (!table_.NomValide(nom) || table_.CaseLibre() == 0)
                return Erreur(MessageCreationImpossible());
            e.destination = nom;
        }
    }
    // For a part, validation brings the processing window forward and asks for a redraw of its
    // frame and curves. The extraction itself waits for a selection and runs through
    // PartieSelectionnee.
    if (op == E::Partie && fenetres_.Existe(e.fenetre)) {
        // The selection is made in the processing window, in front and drawn again.
        fenetres_.Activer(e.fenetre);
        demandes_.Demander(demande::Cadre | demande::Courbes);
    }
    valide_ = true;
    return {};
}

// --- Operations ----------------------------------------------------------------------------

IssueTraitement Traitements::Ok() {
    // Ok always validates again, even after an earlier validation, so the replacement question is
    // asked again.
    if (const IssueTraitement issue = Valider(); !issue.Reussi()) return issue;
    return Executer();
}

IssueTraitement Traitements::Executer() {
    // Executer reuses an earlier successful validation, and validates only when there is none.
    if (!valide_) {
        if (const IssueTraitement issue = Valider(); !issue.Reussi()) return issue;
    }
    // The part path returns before valide_ is cleared, and ExtrairePartie clears it itself.
    if (enregistrement_.operation == E::Partie) return PartieSelectionnee();
    valide_ = false;
    IssueTraitement issue;
    switch (enregistrement_.operation) {
    case E::Copie:
        issue = Copier();
        break;
    case E::Integration:
        issue = enregistrement_.courbePrimitive ? Calculer() : CalculerAire();
        break;
    case E::Reechantillonnage:
        issue = Reechantillonner();
        break;
    default:
        issue = Calculer();
        break;
    }
    return Terminer(std::move(issue));
}

IssueTraitement Traitements::Terminer(IssueTraitement issue) {
    // On failure, no modified flag is set and no redraw is requested.
    enregistrement_.echec = !issue.Reussi();
    if (issue.Reussi()) {
        modifie_ = true;
        demandes_.Demander(demande::Redessiner);
    }
    return issue;
}

QString Traitements::UniteAbscisse() const {
    const EnregistrementTraitement& e = enregistrement_;
    // The abscissa unit comes from the chosen variable. When that name is unknown, it comes from
    // the abscissa case of the window, if the window exists.
    const TypeId* x = table_.Variable(table_.IndexVariable(e.parRapport));
    if (!x && fenetres_.Existe(e.fenetre)) x = table_.Variable(fenetres_.CaseAbscisse(e.fenetre));
    return x ? x->Unite : QString();
}

IssueTraitement Traitements::Calculer() {
    const EnregistrementTraitement& e = enregistrement_;
    const int s = Source();
    const TypeId& source = *table_.Variable(s);
    const traitement::Courbe c = traitement::LireCourbe(table_, source, e.fenetre, e.parRapport);
    std::vector<double> r;
    IssueTraitement issue;
    switch (e.operation) {
    case E::Derivation:
        issue.statut = traitement::Deriver(c, e.lissageDerivee, r);
        break;
    case E::Integration:
        issue.statut = traitement::Primitive(c, r);
        break;
    default:
        issue.statut = traitement::Lisser(c, e.ordreLissage, r);
        break;
    }
    // A nonzero status returns before anything is created or written, and no error message goes to
    // the host.
    if (issue.statut != 0) return issue;

    // What the destination takes from the source, read before the source may be replaced.
    const ChampsVariable champs = source.Champs();
    const std::vector<double> abscisse = source.DonneesAbscisse();
    // May return an existing slot being replaced, which for smoothing can be the source itself;
    // this is why its fields and abscissa are read above.
    const int d = traitement::CreerDestination(table_, e.destination, c.n);
    TypeId* v = table_.Variable(d);
    if (!v) return Erreur(MessageCreationImpossible());
    // The results are indexed from 1, like the curve, and r[0] is unused.
    for (int i = 1; i <= c.n; ++i)
        v->EcrirePoint(i, r[static_cast<std::size_t>(i)]);
    v->NbPoints = c.n;
    v->NomAbscisse = champs.NomAbscisse;
    v->FixerDonneesAbscisse(abscisse);
    // Keeps the destination's other genre bits, takes the source's abscissa form, and adds Acquise
    // so the result counts as stored in Remplacable.
    v->Genre = static_cast<std::uint16_t>((v->Genre & ~kFormesAbscisse) |
                                          (champs.Genre & kFormesAbscisse) | genre::Acquise);
    v->FixerFenetres(champs.Fenetres);
    // Smoothing keeps the source's unit. A derivative gets y/x and a primitive gets y.x, so "m"
    // against "s" gives "m/s" or "m.s".
    if (e.operation == E::Lissage)
        v->Unite = champs.Unite;
    else
        v->Unite = UniteComposee(champs.Unite, UniteAbscisse(), e.operation == E::Derivation);
    v->CalculerStatistiques();
    // With an adapted scale, the result refers to the source. A derivative without one is reset to
    // a multiplier of 1 and an offset of 0, while a primitive keeps its destination's previous
    // scale fields.
    if (e.operation != E::Lissage) {
        if (e.echelleAdaptee) {
            // Drawn over the source's range.
            v->AdaptationEchelle = true;
            v->FixerReference(s);
        } else if (e.operation == E::Derivation) {
            v->AdaptationEchelle = false;
            v->Multiplicateur = 1.0;
            v->Decalage = 0.0;
        }
    }
    issue.destination = d;
    return issue;
}

IssueTraitement Traitements::CalculerAire() {
    const EnregistrementTraitement& e = enregistrement_;
    const TypeId& source = *table_.Variable(Source());
    const traitement::Courbe c = traitement::LireCourbe(table_, source, e.fenetre, e.parRapport);
    // The area is taken between the integration bounds, not the window limits. A nonzero status
    // returns without showing anything.
    const numerique::Integrale r = traitement::Aire(c, e.borneInferieure, e.borneSuperieure);
    IssueTraitement issue;
    issue.statut = r.statut;
    if (r.statut != 0) return issue;
    issue.aire = r.valeur;
    issue.information = TexteAire(r.valeur);
    hote_.Information(issue.information);
    return issue;
}

IssueTraitement Traitements::Copier() {
    const int s = Source();
    // A capacity of at least 1 is asked for, even for an empty source.
    const int d = traitement::CreerDestination(table_, enregistrement_.destination,
                                               std::max(table_.Variable(s)->Capacite(), 1));
    if (d == 0) return Erreur(MessageCreationImpossible());
    IssueTraitement issue;
    // When copying fails, only a slot made just now (caseDestination 0) is removed; an existing
    // destination stays.
    if (!CopierVariable(table_, s, d, false, false)) {
        if (enregistrement_.caseDestination == 0) table_.SupprimerCase(d);
        return Erreur(MessageCreationImpossible());
    }
    issue.destination = d;
    return issue;
}

IssueTraitement Traitements::Reechantillonner() {
    const EnregistrementTraitement& e = enregistrement_;
    const Reechantillonnage::Resultat r = Reechantillonnage::Executer(
        table_, hote_, Source(), e.destination, e.nbPointsReechantillonnage, true,
        e.limiteInferieure, e.limiteSuperieure, noirEtBlanc);
    IssueTraitement issue;
    issue.statut = r.statut;
    issue.erreur = r.erreur;
    issue.information = r.information;
    issue.destination = r.destination;
    return issue;
}

IssueTraitement Traitements::PartieSelectionnee() {
    const int s = Source();
    // Without a usable selection, the whole curve 1..N is extracted.
    int premier = 1;
    int dernier = NbPoints(*table_.Variable(s));
    if (DonneesFenetre* f = fenetres_.Donnees(enregistrement_.fenetre)) {
        const SelectionFenetre& selection = f->selection;
        // The selection is used only when it is ordered, starts at 1 or later, and belongs to no
        // particular variable (0) or to the source.
        if (selection.dernier >= selection.premier && selection.premier >= 1 &&
            (selection.variable == 0 || selection.variable == s)) {
            premier = selection.premier;
            dernier = selection.dernier;
        }
        // The next selection starts on the whole curve again.
        selection::Reinitialiser(*f);
    }
    return ExtrairePartie(premier, dernier);
}

IssueTraitement Traitements::ExtrairePartie(int premier, int dernier) {
    // Can be reached directly with point indices, so it validates when needed.
    if (!valide_) {
        if (const IssueTraitement issue = Valider(); !issue.Reussi()) return issue;
    }
    valide_ = false;
    const EnregistrementTraitement& e = enregistrement_;
    const TypeId& source = *table_.Variable(Source());
    const traitement::Courbe c = traitement::LireCourbe(table_, source, e.fenetre, e.parRapport);
    // Reversed indices are swapped and clamped to the curve, so 0..500 on a 120-point curve
    // becomes 1..120. An empty range gives TropPeuDePoints.
    if (premier > dernier) std::swap(premier, dernier);
    premier = std::max(premier, 1);
    dernier = std::min(dernier, c.n);
    IssueTraitement issue;
    if (premier > dernier) {
        issue.statut = numerique::statut::TropPeuDePoints;
        return Terminer(std::move(issue));
    }
    const auto X = [&c](int i) { return c.x[static_cast<std::size_t>(i)]; };
    // Markers on one abscissa delimit nothing.
    if (X(premier) == X(dernier)) return Terminer(std::move(issue));

    // The bounds count inclusively, so 10..19 gives 10 points.
    const int compte = dernier - premier + 1;
    const ChampsVariable champs = source.Champs();
    const int d = traitement::CreerDestination(table_, e.destination, compte);
    TypeId* v = table_.Variable(d);
    if (!v) return Terminer(Erreur(MessageCreationImpossible()));
    for (int k = 1; k <= compte; ++k)
        v->EcrirePoint(k, c.y[static_cast<std::size_t>(premier + k - 1)]);
    v->NbPoints = compte;
    v->Unite = champs.Unite;
    v->Decalage = champs.Decalage;
    v->Multiplicateur = champs.Multiplicateur;
    v->AdaptationEchelle = champs.AdaptationEchelle;
    v->Reference = champs.Reference;
    v->Style = kStyleLigneEtCercles;
    // Its own abscissa: a table of the abscissas of the part, named after it.
    v->Genre &= static_cast<std::uint16_t>(~kFormesAbscisse);
    v->FixerDonneesAbscisse({});
    v->NomAbscisse = v->Nom.left(4) + QStringLiteral("_X");
    for (int k = 1; k <= compte; ++k)
        v->EcrireAbscisse(k, X(premier + k - 1));
    // The part is made visible in the processing window.
    v->AfficherDans(e.fenetre, true);
    v->CalculerStatistiques();
    issue.destination = d;
    return Terminer(std::move(issue));
}

} // namespace pelavorine
