/*
 * Fits a model to the points of a chosen variable and writes the model's curve into a variable of
 * its own. The choice setters update the shared EtatModele record and clear earlier results,
 * keeping the starting estimates. Calculer reads the points through LireDonnees, then branches on
 * the catalogue's kind: Fourier models measure a period and fit linearly, linear models put their
 * coefficients into locked panel rows, and the other models compile a formula, estimate their
 * parameters and run the optimiser. Each successful path ends in RemplirVariableModele, which
 * evaluates the model at every valid point of the variable; the text and estimate methods read the
 * same state back.
 */
#include "core/modelling/Modelisation.h"

#include "core/calc/ErreursCalcul.h"
#include "core/modelling/AjustementLineaire.h"
#include "core/modelling/CatalogueModeles.h"
#include "core/modelling/ErreursModele.h"
#include "core/modelling/Estimations.h"
#include "core/modelling/Optimiseur.h"
#include "core/store/Demandes.h"
#include "core/store/FenetresVariables.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/MesurePeriode.h"
#include "core/store/Nombres.h"
#include "core/store/NomsLibres.h"
#include "core/store/ReglagesNombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/texte/CodageTexte.h"
#include "core/windows/TraceCourbe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelavorine {

namespace {

constexpr double kInfiniDonnees = 5e299; // beyond: an infinite value in the points
constexpr double kEcartFourier = 1e-4;   // a fit on ω = 1 that leaves more is redone on 2π/P
const QString kFinLigne = QStringLiteral("\r\n");

// These two kinds decide the path in Calculer, ValeurModele and RemplirVariableModele; a model of
// neither kind is evaluated through the compiled formula in expression_.
bool Fourier(int modele) {
    return CatalogueModeles::Genre(modele) == GenreModele::Fourier;
}
bool Lineaire(int modele) {
    return CatalogueModeles::Genre(modele) == GenreModele::Lineaire;
}
// The models whose curve is drawn with the estimates before the user starts the optimiser.
bool AttendOptimisation(int modele) {
    // For these two models PreparerParametres measures a period for the estimate, and
    // CalculerNonLineaire returns with attente set after drawing the estimates.
    return modele == modele::SinusAmorti || modele == modele::CosinusAmorti;
}

// The degree of the catalogue's formula: the polynomial's degree or the highest harmonic.
int DegreFormule(const EnregistrementModele& e) {
    // Example: a sine series with harmonique 3 and degre 2 gives 3; a polynomial with degre 2
    // gives 2.
    return e.modele == modele::SerieSinus || e.modele == modele::SerieCosinus ? e.harmonique
                                                                              : e.degre;
}

std::array<double, 9> Valeurs(const LignesParametres& lignes) {
    // Element k holds the value of row k in row order; rows that are empty still give whatever
    // value they hold.
    std::array<double, 9> v{};
    for (int k = 0; k < LignesParametres::NbLignes; ++k)
        v[static_cast<std::size_t>(k)] = lignes[k].valeur;
    return v;
}

// The angle of (x, y) in degrees, as ARGUMENT gives it, with a tolerance of 1 %: a point
// close to an axis takes the axis' angle.
double Argument(double x, double y) {
    // Example: (100, 0.5) has |y| below 1 % of |x|, so it gives 0° rather than atan2's 0.29°;
    // (−100, 0.5) gives −180°, never +180°, on the negative axis.
    double r;
    if (x == 0.0 && y == 0.0)
        r = 0.0;
    else if (std::fabs(y) < 0.01 * std::fabs(x))
        r = x > 0.0 ? 0.0 : -std::numbers::pi;
    else if (std::fabs(x) < 0.01 * std::fabs(y))
        r = y > 0.0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    else
        r = std::atan2(y, x);
    return r * 180.0 / std::numbers::pi;
}

} // namespace

// The points of one computation, read afresh by LireDonnees. x, y, numeros and sigma stay aligned
// index by index; element k of xTous and yTous is point premierValide + k of the variable.
struct Modelisation::Donnees {
    const TypeId* variable = nullptr;
    int slot = 0;
    int fenetre = 0;
    PlageModele plage;
    std::vector<double> x, y;         // the fitted points
    std::vector<int> numeros;         // their index in the variable
    std::vector<double> sigma;        // their uncertainties
    std::vector<double> xTous, yTous; // every valid point of the variable
    int premierValide = 1;
    bool abscisseTemps = false;
    QString nomAbscisse;
};

// Only references are kept: the table, host, demands and state must outlive this object.
Modelisation::Modelisation(TableVariables& table, Hote& hote, MotDemandes& demandes,
                           EtatModele& etat)
    : table_(table), hote_(hote), demandes_(demandes), etat_(etat) {}

Modelisation::~Modelisation() = default;

// --- Messages ------------------------------------------------------------------------------

QString Modelisation::MessagePasDeCourbe() {
    return tr("Pas de courbe à modéliser");
}
QString Modelisation::MessageIncomplet() {
    return tr("Paramétrage incomplet");
}
QString Modelisation::MessageInfini() {
    return tr("VALEUR INFINIE : Faire une modélisation partielle.");
}
QString Modelisation::MessageDeuxPeriodes() {
    return tr("au moins deux périodes doivent être affichées");
}
QString Modelisation::MessageTropActifs() {
    return tr("Nombre d'optimisations limité à ") + QString::number(LignesParametres::MaxActives);
}
QString Modelisation::QuestionTotalite() {
    return tr("Reprendre la totalite du signal");
}
QString Modelisation::MessageNonConvergence() {
    return tr("Pas de convergence : calcul arrêté avant l'optimum");
}
QString Modelisation::MessageCopie() {
    return tr("Copie des résultats vers le presse papier");
}
QString Modelisation::TexteIteration(int iteration) {
    return tr("Itération n° ") + QString::number(iteration);
}
QString Modelisation::MessageEstimationImpossible() {
    return tr("Estimation impossible");
}
QString Modelisation::MessageAbscisseIncorrecte() {
    return tr("Valeur en abscisse incorrecte");
}
QString Modelisation::MessageCourbeImpossible() {
    return tr("Erreur dans le calcul de la courbe");
}

// --- Choices -------------------------------------------------------------------------------

std::vector<EntreeListe> Modelisation::VariablesOffertes(const TableVariables& table) {
    constexpr std::uint32_t kGenres = 0x060F; // data: calculated, acquired, spectra, solutions
    std::vector<EntreeListe> liste;
    // PlusieursPoints in the filter keeps only variables with more than one point, together with
    // the listed kinds.
    for (const EntreeListe& e :
         ListerVariables(table, fenetreListe::Quelconque, kGenres | filtre::PlusieursPoints)) {
        const TypeId* v = table.Variable(e.slot);
        // Skipped: the fixed variables, and a variable whose capacity is being changed.
        if (e.slot < table.PremiereCaseUtilisateur() || !v->EstTable() || (v->EtatInterne & 0x8000))
            continue;
        liste.push_back(e);
    }
    return liste;
}

void Modelisation::Ouvrir() {
    // The state is reset only when it was flagged for it; otherwise the previous record and rows
    // are kept.
    if (etat_.aReinitialiser) etat_.Reinitialiser(table_);
}

int Modelisation::Variable() const {
    return table_.IndexVariable(etat_.enregistrement.variable);
}

bool Modelisation::ChoisirVariable(const QString& nom) {
    const int slot = table_.IndexVariable(nom.trimmed());
    const TypeId* v = table_.Variable(slot);
    // When the table has no variable at that slot, the record is left as it was and false comes
    // back.
    if (!v) return false;
    EnregistrementModele& e = etat_.enregistrement;
    // Only a different name forces the panel to be prepared again; choosing the same variable
    // keeps its parameter rows, though the window and results are reset.
    if (e.variable != v->Nom) etat_.panneauPret = false;
    e.variable = v->Nom;
    e.fenetre = v->PremiereFenetre();
    EffacerResultats();
    return true;
}

void Modelisation::ChoisirModele(int modele) {
    if (modele < 0 || modele >= modele::NbModeles) return;
    EnregistrementModele& e = etat_.enregistrement;
    // Remembered before the change: moving from one user formula to the same model keeps the typed
    // text, while coming from a catalogue model clears the catalogue's formula.
    const bool utilisateur = e.modele == modele::AutreFonction;
    e.modele = modele;
    if (modele != modele::AutreFonction)
        e.formule = CatalogueModeles::ModeleFormule(modele, DegreFormule(e));
    else if (!utilisateur)
        e.formule.clear(); // the user's own formula is still to be typed
    etat_.panneauPret = false;
    EffacerResultats();
}

void Modelisation::FixerDegre(int degre) {
    EnregistrementModele& e = etat_.enregistrement;
    // A negative or unchanged degree is ignored. Only a polynomial rebuilds its formula now; for
    // other models the degree is just stored for later.
    if (degre == e.degre || degre < 0) return;
    e.degre = degre;
    if (e.modele == modele::Polynome) ChoisirModele(e.modele);
}

void Modelisation::FixerHarmonique(int harmonique) {
    EnregistrementModele& e = etat_.enregistrement;
    // Fewer than one harmonic is refused, as is an unchanged count.
    if (harmonique == e.harmonique || harmonique < 1) return;
    e.harmonique = harmonique;
    if (e.modele == modele::SerieSinus || e.modele == modele::SerieCosinus) ChoisirModele(e.modele);
}

void Modelisation::FixerFormule(const QString& formule) {
    EnregistrementModele& e = etat_.enregistrement;
    const QString texte = formule.trimmed().left(EnregistrementModele::LongueurFormule);
    // A typed formula that matches a catalogue model, at the current degree and harmonic, becomes
    // that model; if it is already the current one nothing changes at all.
    const int modele = CatalogueModeles::Reconnaitre(texte, e.degre, e.harmonique);
    if (modele != modele::AutreFonction) {
        if (modele != e.modele) ChoisirModele(modele);
        return;
    }
    // Retyping the same user formula keeps the panel and the results.
    if (e.modele == modele::AutreFonction && e.formule == texte) return;
    e.modele = modele::AutreFonction;
    e.formule = texte;
    etat_.panneauPret = false;
    EffacerResultats();
}

void Modelisation::FixerIncertitudes(double deltaY, double deltaX) {
    EnregistrementModele& e = etat_.enregistrement;
    // A non-finite uncertainty becomes 0 and a negative one its magnitude: deltaY −0.2 is stored
    // as 0.2.
    const double dy = std::isfinite(deltaY) ? std::fabs(deltaY) : 0.0;
    const double dx = std::isfinite(deltaX) ? std::fabs(deltaX) : 0.0;
    // Results are cleared only on a change, since the uncertainties weight the fitted points.
    if (dy == e.deltaY && dx == e.deltaX) return;
    e.deltaY = dy;
    e.deltaX = dx;
    EffacerResultats();
}

bool Modelisation::FixerNomModele(const QString& nom) {
    const QString n = codage::FormeCanonique(nom.trimmed());
    // The canonical form is checked, not the raw text, against the length limit and the table's
    // naming rules.
    if (n.isEmpty() || n.size() > EnregistrementModele::LongueurNom || !table_.NomValide(n))
        return false;
    EnregistrementModele& e = etat_.enregistrement;
    const int autre = table_.IndexVariable(n);
    // Slot 0 is taken throughout as no variable of that name.
    const int ancien = table_.IndexVariable(e.variableModele);
    // Another variable of that name that no model made stays untouched.
    if (autre != 0 && autre != ancien && table_.Variable(autre)->Origine != origine::Modele)
        return false;
    // The old model variable is renamed only when the new name is free; when the name belongs to
    // another model variable, the record simply points to it and the next fill overwrites it.
    if (TypeId* v = table_.Variable(ancien); v && autre == 0) {
        v->Nom = n;
        demandes_.Demander(demande::Cadre | demande::Courbes);
    }
    e.variableModele = n;
    return true;
}

bool Modelisation::AvecDegre() const {
    return etat_.enregistrement.modele == modele::Polynome;
}

bool Modelisation::AvecHarmonique() const {
    const int m = etat_.enregistrement.modele;
    return m == modele::SerieSinus || m == modele::SerieCosinus;
}

PlageModele Modelisation::Plage() const {
    PlageModele p;
    const TypeId* v = table_.Variable(Variable());
    if (!v) return p;
    // The whole valid range first: from the first point (at least 1) to the last point that fits
    // the capacity.
    p.premier = std::max(v->Premier, 1);
    p.dernier = std::min(v->NbPoints, v->Capacite());
    const FenetresVariables& fenetres = table_.Fenetres();
    const int f = etat_.enregistrement.fenetre;
    if (!fenetres.Existe(f)) return p;
    const SelectionFenetre s = fenetres.Selection(f);
    // The window's selection narrows it when it is active and names this variable, or no variable
    // at all.
    if (s.active && (s.variable == 0 || s.variable == Variable())) {
        const int premier = std::max(p.premier, s.premier);
        const int dernier = std::min(p.dernier, s.dernier);
        // A selection leaving fewer than two points is ignored. Example: points 1..200 and a
        // selection 50..300 give 50..200, partial.
        if (premier < dernier) {
            p.partielle = premier > p.premier || dernier < p.dernier;
            p.premier = premier;
            p.dernier = dernier;
        }
    }
    return p;
}

// The selection is switched off and the rows cleared, so the next computation fits every point
// from fresh estimates.
void Modelisation::Totalite() {
    FenetresVariables& fenetres = table_.Fenetres();
    const int f = etat_.enregistrement.fenetre;
    if (fenetres.Existe(f)) {
        SelectionFenetre s = fenetres.Selection(f);
        s.active = false;
        s.premier = 1;
        s.dernier = 0;
        fenetres.FixerSelection(f, s);
    }
    etat_.parametres.Effacer();
    etat_.panneauPret = false;
    EffacerResultats();
    demandes_.Demander(demande::Cadre | demande::Courbes);
}

void Modelisation::PlageChangee() {
    etat_.panneauPret = false;
    EffacerResultats();
}

void Modelisation::EffacerResultats() {
    // Everything but the starting estimates is reset, so values entered by the user survive a
    // change of choice.
    const std::array<double, 9> estimations = etat_.resultats.estimations;
    etat_.resultats = {};
    etat_.resultats.estimations = estimations;
    etat_.enregistrement.calcule = false;
}

// --- Parameter rows ------------------------------------------------------------------------

IssueModele Modelisation::FixerActif(int ligne, bool actif) {
    IssueModele issue;
    // Only a refusal to activate while the limit is reached gives a status and message; other
    // refusals are silent.
    if (!etat_.parametres.FixerActif(ligne, actif) && actif &&
        etat_.parametres.NbActives() >= LignesParametres::MaxActives) {
        issue.statut = 1;
        issue.message = MessageTropActifs();
    }
    return issue;
}

void Modelisation::FixerValeur(int ligne, double valeur) {
    // Out-of-range rows and non-finite values are ignored.
    if (ligne < 0 || ligne >= LignesParametres::NbLignes || !std::isfinite(valeur)) return;
    etat_.parametres[ligne].valeur = valeur;
    // Also stored as the estimate, so EffacerResultats keeps it.
    etat_.resultats.estimations[static_cast<std::size_t>(ligne)] = valeur;
}

void Modelisation::FixerCouleur(std::int32_t couleur) {
    etat_.enregistrement.couleur = couleur;
    // The curve is recoloured only when the named variable was made by a model; a user variable of
    // that name keeps its colour.
    if (TypeId* m = table_.Variable(table_.IndexVariable(etat_.enregistrement.variableModele));
        m && m->Origine == origine::Modele) {
        m->Couleur = couleur;
        demandes_.Demander(demande::Courbes);
    }
}

QString Modelisation::TexteCalculer() const {
    return etat_.parametres.NbActives() > 0 ? tr("Optimiser") : tr("Calculer");
}

// --- The fitted points ---------------------------------------------------------------------

bool Modelisation::LireDonnees(Donnees& d, IssueModele& issue) const {
    const EnregistrementModele& e = etat_.enregistrement;
    d.slot = Variable();
    d.variable = table_.Variable(d.slot);
    d.fenetre = e.fenetre;
    const FenetresVariables& fenetres = table_.Fenetres();
    // Status 1 with a message: a usable variable and an existing window are needed before anything
    // is read.
    if (!d.variable || !d.variable->EstTable() || !fenetres.Existe(d.fenetre)) {
        issue.statut = 1;
        issue.message = MessageIncomplet();
        return false;
    }
    const TypeId& v = *d.variable;
    d.plage = Plage();
    // premierValide and dernierValide bound the points read into xTous and yTous, whatever the
    // selection.
    d.premierValide = std::max(v.Premier, 1);
    const int dernierValide = std::min(v.NbPoints, v.Capacite());
    d.abscisseTemps = fenetres.CaseAbscisse(d.fenetre) == table_.CaseTemps();
    d.nomAbscisse = fenetres.NomAbscisse(d.fenetre);
    const SourceAbscisse abscisse(v, table_, d.fenetre);
    for (int i = d.premierValide; i <= dernierValide; ++i) {
        d.xTous.push_back(abscisse.Valeur(i));
        d.yTous.push_back(v.LirePoint(i));
    }
    // The infinite test covers every valid point only when the whole curve is fitted.
    if (!d.plage.partielle) {
        // An infinite value can only be left out by fitting a part of the curve.
        for (double y : d.yTous)
            if (!(std::fabs(y) <= kInfiniDonnees)) {
                issue.statut = 1;
                issue.message = MessageInfini();
                return false;
            }
    }
    // Example: premierValide 3 and a range starting at 10 read xTous[7] first.
    for (int i = d.plage.premier; i <= d.plage.dernier; ++i) {
        d.x.push_back(d.xTous[static_cast<std::size_t>(i - d.premierValide)]);
        d.y.push_back(d.yTous[static_cast<std::size_t>(i - d.premierValide)]);
        d.numeros.push_back(i);
    }
    // The skipped leading points go from all three vectors at once, so they stay aligned.
    const int sautes = PointsSautes(e.modele, d.x, d.y);
    d.x.erase(d.x.begin(), d.x.begin() + sautes);
    d.y.erase(d.y.begin(), d.y.begin() + sautes);
    d.numeros.erase(d.numeros.begin(), d.numeros.begin() + sautes);
    // Uncertainties come after the skip, one per remaining point.
    d.sigma = Incertitudes(d.x, d.y, e.deltaY, e.deltaX);
    return true;
}

// --- Computing -----------------------------------------------------------------------------

IssueModele Modelisation::Calculer(SuiviOptimisation& suivi) {
    IssueModele issue;
    Donnees d;
    if (!LireDonnees(d, issue)) return issue;
    const int modele = etat_.enregistrement.modele;
    // Fourier is tested before linear; anything else is non-linear.
    if (Fourier(modele)) return CalculerFourier(d);
    if (Lineaire(modele)) return CalculerLineaire(d);
    return CalculerNonLineaire(d, suivi);
}

IssueModele Modelisation::CalculerFourier(const Donnees& d) {
    IssueModele issue;
    EnregistrementModele& e = etat_.enregistrement;
    // Fourier models count their coefficients from the harmonic number.
    const int m = CatalogueModeles::NbParametres(e.modele, e.harmonique);
    // The period decides ω; against another abscissa than time, ω = 1 is tried first.
    const auto mesurerPeriode = [&] {
        MesurePeriode mesure = PreparerMesure(true);
        mesure.muet = true;
        return MesurerPeriode(table_, hote_, mesure, d.slot, d.fenetre, true, false);
    };
    double periode = 0.0;
    double pulsation = 1.0;
    ResultatLineaire r;
    // Against another abscissa than time, ω = 1 is kept when the fit leaves an ecart below
    // kEcartFourier; the period is then taken as 2π, so the frequency is 1/(2π).
    if (!d.abscisseTemps) {
        r = AjusterLineaire(e.modele, d.x, d.y, d.sigma, m, 1.0);
        if (r.statut == 0 && r.ecart && *r.ecart < kEcartFourier) periode = 2 * std::numbers::pi;
    }
    if (periode == 0.0) {
        // Measured silently; 0 means fewer than two periods could be found.
        periode = mesurerPeriode();
        if (periode == 0.0) {
            issue.statut = 1;
            issue.message = MessageDeuxPeriodes();
            return issue;
        }
        // Example: a period of 0.02 gives ω ≈ 314.16.
        pulsation = 2 * std::numbers::pi / periode;
        r = AjusterLineaire(e.modele, d.x, d.y, d.sigma, m, pulsation);
    }
    if (r.statut != 0) {
        issue.statut = r.statut;
        issue.message = TexteErreurNumerique(r.statut);
        return issue;
    }
    ResultatsModele& res = etat_.resultats;
    // res refers to the state's results: they are cleared here, keeping estimates, before being
    // filled.
    EffacerResultats();
    res.coefficients = r.coefficients;
    res.r = r.r;
    res.ecart = r.ecart;
    res.chi2 = r.chi2;
    res.frequence = 1.0 / periode;
    res.pulsation = pulsation;
    e.nbCoefficients = m;
    // Fourier curves are evaluated from res.coefficients and res.pulsation in ValeurModele; the
    // row values passed here are not used for them.
    if (const int statut = RemplirVariableModele(Valeurs(etat_.parametres)); statut != 0) {
        issue.statut = statut;
        issue.message = TexteErreurNumerique(statut);
        return issue;
    }
    e.calcule = true;
    etat_.resultats.obtenus = true;
    return issue;
}

IssueModele Modelisation::CalculerLineaire(const Donnees& d) {
    IssueModele issue;
    EnregistrementModele& e = etat_.enregistrement;
    const int m = CatalogueModeles::NbParametres(e.modele, e.degre);
    const ResultatLineaire r = AjusterLineaire(e.modele, d.x, d.y, d.sigma, m);
    if (r.statut != 0) {
        issue.statut = r.statut;
        issue.message = TexteErreurNumerique(r.statut);
        return issue;
    }
    // The coefficients go into the panel, where they cannot be optimised.
    LignesParametres lignes;
    const QStringList noms = CatalogueModeles::NomsParametres(e.modele, e.degre);
    // At most as many rows as both the coefficients and the catalogue's names allow.
    for (int k = 0; k < r.m && k < noms.size(); ++k)
        lignes[k] = {noms[k], r.coefficients[static_cast<std::size_t>(k)],
                     LigneParametre::FixeVerrouille, 0};
    etat_.parametres = lignes;
    etat_.panneauPret = true;
    // Cleared after the rows are set; the estimates are then replaced by the fitted coefficients.
    EffacerResultats();
    ResultatsModele& res = etat_.resultats;
    res.estimations = Valeurs(lignes);
    res.coefficients = r.coefficients;
    res.r = r.r;
    res.ecart = r.ecart;
    res.chi2 = r.chi2;
    e.nbCoefficients = r.m;
    if (const int statut = RemplirVariableModele(Valeurs(etat_.parametres)); statut != 0) {
        issue.statut = statut;
        issue.message = TexteErreurNumerique(statut);
        return issue;
    }
    e.calcule = true;
    etat_.resultats.obtenus = true;
    return issue;
}

IssueModele Modelisation::Compiler() {
    IssueModele issue;
    const EnregistrementModele& e = etat_.enregistrement;
    // An empty formula is a syntax error at position 0, without compiling.
    if (e.formule.trimmed().isEmpty()) {
        issue.statut = erreur_modele::Syntaxe;
        issue.message = TexteErreurModele(issue.statut);
        issue.position = 0;
        return issue;
    }
    // Compiled against the current rows, the window's abscissa name and the table's case setting;
    // the error position comes back for the editor.
    const ExpressionModele::Compilation c = expression_.CompilerModele(
        e.formule, etat_.parametres, table_.Fenetres().NomAbscisse(e.fenetre), table_.Casse());
    if (c.code != 0) {
        issue.statut = c.code;
        issue.message = TexteErreurModele(c.code);
        issue.position = c.position;
    }
    return issue;
}

IssueModele Modelisation::PreparerParametres() {
    IssueModele issue;
    Donnees d;
    if (!LireDonnees(d, issue)) return issue;
    EnregistrementModele& e = etat_.enregistrement;
    // Fourier and linear models return success with their rows untouched.
    if (Fourier(e.modele) || Lineaire(e.modele)) return issue; // their coefficients come later
    // Catalogue models rebuild their formula, so a changed degree or harmonic is taken in.
    if (e.modele != modele::AutreFonction)
        e.formule = CatalogueModeles::ModeleFormule(e.modele, DegreFormule(e));
    issue = Compiler();
    if (!issue.Reussi()) return issue;
    EffacerResultats();
    if (e.modele != modele::AutreFonction) {
        double periode = 0.0;
        if (AttendOptimisation(e.modele)) {
            MesurePeriode mesure = PreparerMesure(true);
            mesure.muet = true;
            periode = MesurerPeriode(table_, hote_, mesure, d.slot, d.fenetre, true, false);
        }
        const Estimation estimation = EstimerParametres(e.modele, d.x, d.y, periode, d.sigma);
        // Estimates are matched to rows by name, ignoring case; an estimate with no row of its
        // name is dropped.
        for (const ValeurEstimee& v : estimation.valeurs)
            for (LigneParametre& l : etat_.parametres.lignes)
                if (l.nom.compare(v.nom, Qt::CaseInsensitive) == 0) {
                    l.valeur = v.valeur;
                    l.mode = v.actif ? LigneParametre::Actif : LigneParametre::Fixe;
                }
        etat_.parametres.Renumeroter();
        // A failed estimate still leaves the rows usable: status 1 asks the user for values, and
        // the damped models, whose estimate is drawn first, get only the hint.
        if (estimation.echec) {
            issue.statut = 1;
            if (!AttendOptimisation(e.modele)) issue.message = TexteEstimationImpossible();
            issue.info = TexteEntrerEstimation();
        }
    }
    e.nbCoefficients = 0;
    // nbCoefficients counts the non-empty rows, whatever their mode.
    for (const LigneParametre& l : etat_.parametres.lignes)
        if (!l.Vide()) ++e.nbCoefficients;
    etat_.resultats.estimations = Valeurs(etat_.parametres);
    etat_.panneauPret = true;
    return issue;
}

IssueModele Modelisation::CalculerNonLineaire(const Donnees& d, SuiviOptimisation& suivi) {
    EnregistrementModele& e = etat_.enregistrement;
    IssueModele issue;
    // A power of X is defined for positive abscissae only: said as such, rather than as the
    // evaluator's fault at the first negative one.
    if (e.modele == modele::Puissance &&
        std::any_of(d.x.begin(), d.x.end(), [](double x) { return x < 0; })) {
        issue.statut = statut_modele::XNonPositifs;
        issue.message = TexteErreurNumerique(issue.statut);
        return issue;
    }
    // Only the first computation after a change prepares the panel; later ones start from the rows
    // as they stand.
    if (!etat_.panneauPret) {
        issue = PreparerParametres();
        if (issue.statut != 0) return issue;
        if (AttendOptimisation(e.modele)) {
            // The curve of the estimates first; the user starts the optimiser.
            TracerModele();
            issue.attente = true;
            return issue;
        }
    }
    // Compiled again each time, since the rows may have been edited since the panel was prepared.
    issue = Compiler();
    if (!issue.Reussi()) return issue;

    // The model variable is put back as it was when the computation fails.
    const TypeId* avant = table_.Variable(table_.IndexVariable(e.variableModele));
    // An empty copy when no model variable exists yet; nothing is then restored.
    const std::vector<double> pointsAvant =
        avant ? std::vector<double>(avant->Valeurs().begin(), avant->Valeurs().end())
              : std::vector<double>();

    // The context holds only the fitted points, so the optimiser compares the model with d.y point
    // by point.
    ContexteModele contexte;
    contexte.abscisses = d.x;
    contexte.numeros = d.numeros;
    contexte.abscissesVariable = d.xTous;
    contexte.valeursVariable = d.yTous;
    expression_.FixerContexte(contexte);

    ResultatsModele res;
    res.estimations = etat_.resultats.estimations;
    // With no active row there is nothing to optimise: only the figures of the current values are
    // computed.
    res.optimise = etat_.parametres.NbActives() > 0;
    int statut = 0;
    if (res.optimise) {
        const ResultatOptimisation o =
            Optimiser(expression_, d.y, d.sigma, etat_.parametres, suivi);
        statut = o.statut;
        res.iterations = o.iterations;
        res.chi2 = o.chi2;
        res.r = o.r;
        res.ecart = o.ecart;
        res.cm = o.cm;
        // A model evaluation error replaces the generic message, with its position in the formula.
        if (statut == statut_modele::PasDeSolution && o.erreurModele != 0 &&
            o.erreurModele != statut_modele::PasDeSolution) {
            issue.message = TexteErreurModele(o.erreurModele);
            issue.position = expression_.PositionErreur();
        }
    } else {
        // Nothing to adjust: the figures of the values as they are.
        Optimiseur figures(expression_, d.y, d.sigma, etat_.parametres);
        // A single evaluation gives chi² and the sum of squares at the current values.
        statut = figures.Initialiser();
        const Optimiseur::Courbure& c = figures.Courante();
        const int n = static_cast<int>(d.y.size());
        double sigmaMoyen = 0.0;
        for (double s : d.sigma)
            sigmaMoyen += s;
        // Guards the mean against zero points.
        if (n > 0) sigmaMoyen /= n;
        res.chi2 = c.chi2;
        res.r = Correlation(d.y, c.chi2, sigmaMoyen);
        res.ecart = Ecart(c.sommeCarres, n, 0);
    }

    // Tolerances need a successful optimisation and at least one non-zero uncertainty; a failed
    // tolerance computation leaves them empty.
    if (statut == 0 && res.optimise && (e.deltaX + e.deltaY) != 0) {
        hote_.LigneInfo(tr("Calcul des tolérances"));
        const ResultatTolerances t = Tolerances(expression_, d.y, d.sigma, etat_.parametres);
        hote_.LigneInfo(QString());
        if (t.statut == 0) res.tolerances = t.tolerances;
    }
    res.coefficients = Valeurs(etat_.parametres);
    // The rows keep their values: a new computation starts from them.
    res.estimations = res.coefficients;
    etat_.resultats = res;

    // An interrupted run keeps its values and draws their curve, but calcule stays false, so no
    // result text is shown.
    if (statut == statut_modele::Interrompu) {
        // The last accepted values stay, and their curve, but this is no optimum.
        issue.statut = statut;
        issue.message = MessageNonConvergence();
        e.calcule = false;
        TracerModele();
        return issue;
    }
    if (statut == 0) statut = RemplirVariableModele(Valeurs(etat_.parametres));
    if (statut != 0) {
        if (TypeId* v = table_.Variable(table_.IndexVariable(e.variableModele));
            v && v == avant && pointsAvant.size() == v->Valeurs().size()) {
            std::copy(pointsAvant.begin(), pointsAvant.end(), v->Valeurs().begin());
            v->CalculerStatistiques();
        }
        issue.statut = statut;
        if (issue.message.isEmpty()) issue.message = TexteErreurNumerique(statut);
        // Every failure ends with the hint to enter estimates.
        issue.info = TexteEntrerEstimation();
        e.calcule = false;
        return issue;
    }
    e.calcule = true;
    etat_.resultats.obtenus = true;
    return issue;
}

// --- The model variable --------------------------------------------------------------------

double Modelisation::ValeurModele(double x, std::span<const double> valeurs, int& statut) {
    const EnregistrementModele& e = etat_.enregistrement;
    const ResultatsModele& res = etat_.resultats;
    // Fourier and linear models use the stored coefficients and pulsation; the values passed in
    // are not used for them.
    if (Fourier(e.modele) || Lineaire(e.modele)) {
        const ValeurLineaire v =
            EvaluerModeleLineaire(e.modele, res.coefficients, e.nbCoefficients, x, res.pulsation);
        statut = v.statut;
        return v.y;
    }
    double y = 0.0;
    statut = expression_.EvaluerEn(x, valeurs, y);
    return y;
}

int Modelisation::TracerModele() {
    return TracerModele(Valeurs(etat_.parametres));
}

int Modelisation::TracerModele(std::span<const double> valeurs) {
    const EnregistrementModele& e = etat_.enregistrement;
    if (!Fourier(e.modele) && !Lineaire(e.modele)) {
        // A copy of the formula over every point, so that drawing during an optimisation
        // leaves the optimiser's points alone.
        LignesParametres lignes = etat_.parametres;
        ExpressionModele trace;
        if (trace
                .CompilerModele(e.formule, lignes, table_.Fenetres().NomAbscisse(e.fenetre),
                                table_.Casse())
                .code != 0)
            return erreur_modele::Syntaxe;
        // The swap lends the copy to RemplirVariableModele; the second swap gives the optimiser
        // back its own expression and context.
        std::swap(trace, expression_);
        const int statut = RemplirVariableModele(valeurs);
        std::swap(trace, expression_);
        return statut;
    }
    return RemplirVariableModele(valeurs);
}

int Modelisation::RemplirVariableModele(std::span<const double> valeurs) {
    IssueModele issue;
    Donnees d;
    // Unreadable points give Interne, not the message of LireDonnees.
    if (!LireDonnees(d, issue)) return statut_modele::Interne;
    EnregistrementModele& e = etat_.enregistrement;
    const TypeId& source = *d.variable;
    const int n = static_cast<int>(d.xTous.size());
    std::vector<double> y(static_cast<std::size_t>(n));
    if (Fourier(e.modele) || Lineaire(e.modele)) {
        for (int k = 0; k < n; ++k) {
            int statut = 0;
            y[static_cast<std::size_t>(k)] =
                ValeurModele(d.xTous[static_cast<std::size_t>(k)], valeurs, statut);
            // The first point that fails stops the fill with its status; the model variable is not
            // touched.
            if (statut != 0) return statut;
        }
    } else {
        // Every valid point is evaluated, numbered from premierValide, so formulas using point
        // numbers or the variable's values see the whole curve.
        ContexteModele contexte;
        contexte.abscisses = d.xTous;
        contexte.abscissesVariable = d.xTous;
        contexte.valeursVariable = d.yTous;
        std::vector<int> numeros(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            numeros[static_cast<std::size_t>(k)] = d.premierValide + k;
        contexte.numeros = numeros;
        expression_.FixerContexte(contexte);
        if (const int statut = expression_.Evaluer(valeurs, y); statut != 0) return statut;
    }

    // A free name is made when none was set.
    if (e.variableModele.isEmpty())
        e.variableModele = NomLibre(table_, QStringLiteral("Modèle"), 0, QStringLiteral("_"));
    int slot = table_.IndexVariable(e.variableModele);
    if (slot == d.slot) return statut_modele::Interne; // never over the modelled variable
    // A capacity of at least 2; an existing variable of another capacity is replaced by a new one.
    const int capacite = std::max(source.Capacite(), 2);
    if (!table_.Variable(slot) || table_.Variable(slot)->Capacite() != capacite)
        slot = table_.CreerVariable(e.variableModele, capacite, genre::Acquise);
    TypeId* m = table_.Variable(slot);
    if (!m) return statut_modele::Interne;
    // The model variable is acquired, keeping only the source's abscissa flags.
    m->Genre = static_cast<std::uint16_t>(
        genre::Acquise | (source.Genre & (genre::AbscisseLineaire | genre::AbscisseVariable)));
    m->NomAbscisse = source.NomAbscisse;
    m->FixerDonneesAbscisse(source.DonneesAbscisse());
    m->Origine = origine::Modele;
    m->Premier = source.Premier;
    m->NbPoints = source.NbPoints;
    // Points go to the same indices as in the source, so both curves share their abscissae.
    for (int k = 0; k < n; ++k)
        m->EcrirePoint(d.premierValide + k, y[static_cast<std::size_t>(k)]);
    m->CalculerStatistiques();
    m->Couleur = e.couleur;
    m->Style = e.style;
    m->AfficherDans(d.fenetre, true);
    demandes_.Demander(demande::Cadre | demande::Courbes);
    return 0;
}

// --- Texts ---------------------------------------------------------------------------------

QString Modelisation::TexteARecalculer() {
    return tr("Modèle relu du fichier : le calculer de nouveau pour voir r et l'écart");
}

QString Modelisation::TexteResultat(const ReglagesNombres& nombres, int chiffres) const {
    const ResultatsModele& res = etat_.resultats;
    // Nothing is shown until a computation succeeds.
    if (!etat_.enregistrement.calcule) return {};
    // A model read with its work: the file keeps the curve, not the figures of the fit.
    if (!res.obtenus) return TexteARecalculer();
    const auto defini = [&](const std::optional<double>& x, int n) {
        // A missing or non-finite figure prints as " ***".
        return x && std::isfinite(*x) ? TexteValeur(nombres, n, 0, *x) : QStringLiteral(" ***");
    };
    QString t = tr("Optimum trouvé ") + QStringLiteral(":  r=") +
                TexteValeur(nombres, 5, 0, res.r) + QStringLiteral("       Ecart=") +
                defini(res.ecart, 3);
    // Cm is shown only after an optimisation.
    if (res.optimise) t += QStringLiteral(" (Cm=") + defini(res.cm, chiffres) + QLatin1Char(')');
    return t;
}

QString Modelisation::TexteValeurFinale(int ligne, const ReglagesNombres& nombres,
                                        int chiffres) const {
    if (ligne < 0 || ligne >= LignesParametres::NbLignes || !etat_.enregistrement.calcule)
        return {};
    const LigneParametre& l = etat_.parametres[ligne];
    if (l.Vide()) return {};
    const double v = l.valeur;
    const double tolerance = etat_.resultats.tolerances[static_cast<std::size_t>(ligne)];
    // With no positive tolerance the value is printed plainly.
    if (!(tolerance > 0)) return TexteValeur(nombres, chiffres, 0, v);
    QString t =
        std::fabs(v) < tolerance ? QStringLiteral("0") : TexteValeur(nombres, chiffres, 0, v);
    // The tolerance's digits shrink by the gap between exponents: with exponents 2 and −2 the gap
    // is 4, and chiffres 5 leaves 1 digit.
    const int ecartExposants = (v == 0 ? Exposant(tolerance) : Exposant(v)) - Exposant(tolerance);
    const int n = std::abs(chiffres) - ecartExposants;
    // No digit left prints "± 0+"; otherwise at most 12 digits.
    if (n <= 0)
        t += QStringLiteral("   ± 0+");
    else
        t += QStringLiteral("   ±") + TexteValeur(nombres, std::min(n, 12), 0, tolerance);
    return t;
}

bool Modelisation::ResultatsFourier() const {
    return Fourier(etat_.enregistrement.modele) && etat_.enregistrement.calcule;
}

QString Modelisation::TitreFourier() const {
    const int m = etat_.enregistrement.modele;
    const bool serie = m == modele::SerieSinus || m == modele::SerieCosinus;
    const bool sinus = m == modele::Sinus || m == modele::SerieSinus;
    QString t = serie ? QStringLiteral("Y=Vo + V1.") : QStringLiteral("Y=Vo + Vm.");
    t += sinus ? QStringLiteral("sin") : QStringLiteral("cos");
    t += serie ? QStringLiteral("(2¶F1.X + Phi1)+...") : QStringLiteral("(2¶F.X + Phi)");
    return t;
}

QStringList Modelisation::LignesFourier(const ReglagesNombres& nombres, int chiffres) const {
    QStringList lignes;
    if (!ResultatsFourier()) return lignes;
    const EnregistrementModele& e = etat_.enregistrement;
    const ResultatsModele& res = etat_.resultats;
    // Coefficients are numbered from 1: c(1) is the mean, then a pair per harmonic.
    const auto c = [&](int k) { return res.coefficients[static_cast<std::size_t>(k - 1)]; };
    lignes << tr("Moyenne V0= ") + TexteValeur(nombres, chiffres, 0, c(1));
    // Example: 7 coefficients give 3 harmonics.
    const int harmoniques = (e.nbCoefficients - 1) / 2;
    const bool sinus = e.modele == modele::Sinus || e.modele == modele::SerieSinus;
    const bool temps = table_.Fenetres().CaseAbscisse(e.fenetre) == table_.CaseTemps();
    // The largest amplitude over all harmonics, the reference for the 1 % test below.
    double reference = 0.0;
    for (int k = 1; k <= harmoniques; ++k)
        reference = std::max(reference, std::hypot(c(2 * k), c(2 * k + 1)));
    for (int k = 1; k <= harmoniques; ++k) {
        const double amplitude = std::hypot(c(2 * k), c(2 * k + 1));
        // The sine's phase is the angle of (sine, cosine) coefficients; the cosine's is that
        // angle less 90° (V·cos(x + φ) has −V·sin φ on the sine).
        double phase = Argument(c(2 * k + 1), c(2 * k));
        if (!sinus) {
            phase -= 90.0;
            // Kept in (−180°, 180°]: −135° less 90° is −225°, which becomes 135°.
            if (phase <= -180.0) phase += 360.0;
        }
        // The phase of a harmonic below 1 % of the largest amplitude is shown as 0.
        if (amplitude < reference / 100) phase = 0.0;
        const QString indice = QString::number(k);
        // Harmonic k has k times the fitted frequency.
        const double f = k * res.frequence;
        // Hertz are shown only against time.
        lignes << QStringLiteral("F%1= ").arg(indice) +
                      (temps ? TexteValeurUnite(nombres, chiffres, QStringLiteral("Hz"), 0, f)
                             : TexteValeur(nombres, chiffres, 0, f));
        lignes << QStringLiteral("V%1= ").arg(indice) +
                      TexteValeur(nombres, chiffres, 0, amplitude);
        lignes << QStringLiteral("Phi%1= ").arg(indice) + TexteValeur(nombres, chiffres, 0, phase) +
                      QStringLiteral("°");
    }
    return lignes;
}

QString Modelisation::TexteCopie(const ReglagesNombres& nombres, int chiffres) const {
    const EnregistrementModele& e = etat_.enregistrement;
    // The first line restates the model as name and formula.
    QString t = QLatin1Char(';') + e.variableModele + QLatin1Char('=') + e.formule + kFinLigne;
    // Fourier results copy their harmonic lines instead of the rows.
    if (ResultatsFourier()) {
        for (const QString& l : LignesFourier(nombres, chiffres))
            t += l + kFinLigne;
        return t;
    }
    for (const LigneParametre& l : etat_.parametres.lignes)
        if (!l.Vide())
            t += QStringLiteral("  ") + l.nom + QLatin1Char('=') +
                 TexteValeur(nombres, 4, 0, l.valeur) + kFinLigne;
    return t;
}

// --- Estimates -----------------------------------------------------------------------------

int Modelisation::PreparerEvaluation() {
    const EnregistrementModele& e = etat_.enregistrement;
    // Fourier and linear models need no compiled formula.
    if (Fourier(e.modele) || Lineaire(e.modele)) return 0;
    IssueModele issue;
    Donnees d;
    if (!LireDonnees(d, issue)) return statut_modele::Interne;
    if (const IssueModele c = Compiler(); !c.Reussi()) return c.statut;
    // No point numbers are set: the context serves evaluations at arbitrary abscissae.
    ContexteModele contexte;
    contexte.abscisses = d.xTous;
    contexte.abscissesVariable = d.xTous;
    contexte.valeursVariable = d.yTous;
    expression_.FixerContexte(contexte);
    return 0;
}

Modelisation::Ordonnee Modelisation::EstimerOrdonnee(double x) {
    Ordonnee o;
    // A non-finite abscissa is refused before any compilation.
    if (!std::isfinite(x)) {
        o.statut = statut_modele::PasDeSolution;
        return o;
    }
    o.statut = PreparerEvaluation();
    if (o.statut != 0) return o;
    o.y = ValeurModele(x, Valeurs(etat_.parametres), o.statut);
    // A successful but non-finite value is reported as no solution.
    if (o.statut == 0 && !std::isfinite(o.y)) o.statut = statut_modele::PasDeSolution;
    return o;
}

int Modelisation::EstimerCourbe(int points, const QString& destination, double inf, double sup) {
    const QString nom = codage::FormeCanonique(destination.trimmed());
    // The abscissa's name keeps its "_X" within the 12 characters of a name.
    const QString nomX = nom.left(EnregistrementModele::LongueurNom - 2) + QStringLiteral("_X");
    const int modelee = Variable();
    const TypeId* source = table_.Variable(modelee);
    // Deletes whatever was created and asks for a redraw, so a failure leaves neither variable
    // behind.
    const auto echec = [&](int slotY, int slotX) {
        if (slotY) table_.SupprimerCase(slotY);
        if (slotX) table_.SupprimerCase(slotX);
        demandes_.Demander(demande::Cadre | demande::Courbes);
        return statut_modele::PasDeSolution;
    };
    // At least two points, finite bounds, and a valid name distinct from its abscissa's.
    if (!source || points < 2 || !std::isfinite(inf) || !std::isfinite(sup) ||
        !table_.NomValide(nom) || nom.size() > EnregistrementModele::LongueurNom || nom == nomX)
        return statut_modele::PasDeSolution;
    // Never over the modelled variable, the fixed variables or the model variable.
    for (const QString& n : {nom, nomX}) {
        const int slot = table_.IndexVariable(n);
        if (slot != 0 && (slot == modelee || slot < table_.PremiereCaseUtilisateur() ||
                          n == etat_.enregistrement.variableModele))
            return statut_modele::PasDeSolution;
    }
    if (PreparerEvaluation() != 0) return statut_modele::PasDeSolution;
    const std::array<double, 9> valeurs = Valeurs(etat_.parametres);
    const int fenetre = etat_.enregistrement.fenetre;
    const int slotX = table_.CreerVariable(nomX, points, genre::Acquise);
    // Y is created only when X was.
    const int slotY = slotX ? table_.CreerVariable(nom, points, genre::Acquise) : 0;
    if (!slotX || !slotY) return echec(slotY, slotX);
    TypeId& x = *table_.Variable(slotX);
    TypeId& y = *table_.Variable(slotY);
    x.NbPoints = points;
    y.NbPoints = points;
    for (int k = 1; k <= points; ++k) {
        // Evenly spaced, both bounds included: inf 0, sup 10 and 5 points give 0, 2.5, 5, 7.5, 10.
        const double abscisse = inf + (k - 1) * (sup - inf) / (points - 1);
        int statut = 0;
        const double v = ValeurModele(abscisse, valeurs, statut);
        // The first failing or non-finite value removes both variables.
        if (statut != 0 || !std::isfinite(v)) return echec(slotY, slotX);
        x.EcrirePoint(k, abscisse);
        y.EcrirePoint(k, v);
    }
    x.CalculerStatistiques();
    y.CalculerStatistiques();
    // Y is drawn against the new X variable, in the window of the modelled variable.
    y.FixerAbscisseVariable(nomX, table_.Fenetres().NomAbscisse(fenetre));
    y.AfficherDans(fenetre, true);
    demandes_.Demander(demande::Cadre | demande::Courbes);
    return 0;
}

} // namespace pelavorine
