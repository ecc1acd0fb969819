/*
 * Backs the acquisition parameters dialog over the work's variables, parameters and windows and
 * the interface layer, with a Lire/Appliquer pair per tab (inputs, acquisition, outputs, curves,
 * windows) plus the lists each tab offers. Before an Appliquer changes a variable or window it
 * notes that state in copies_, so Annuler can put variables, parameters and windows back and
 * Valider can make the current state the new starting point. Update requests raised by edits
 * gather in demandes_: Demander adds bits directly, and Suivre captures those a rule raises
 * itself. A rename is carried to every window axis and abscissa that names the old variable.
 */
#include "core/acquisition/ModeleParametres.h"

#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/EtalonnageCapteur.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/ListeVariables.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"
#include "core/windows/CommandesEchelles.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// Unit texts are cut to this many characters when applied.
constexpr int kLongueurUnite = 10;
// The last port whose trigger source stays below the external synchronisation's.
constexpr int kDernierPort = PELAVORINE_SOURCE_SYNCHRO_EXTERNE - PELAVORINE_SOURCE_PORT(1);
// Polar windows only use the screen width; the model has no screen.
constexpr int kLargeurEcran = 1024;
const QString kSeuleLaPremiere = QStringLiteral("Seule la 1ére entrée active est utilisable");

// Built afresh on each call from the work's two sensor file settings.
FichierCapteurs Fichiers(const Travail& t) {
    return {t.capteurs.fichierFourni, t.capteurs.fichierUtilisateur};
}

// Library texts are decoded from Windows-1252; a null pointer gives an empty string.
QString Texte(const char* texte) {
    return texte ? codage::DepuisWindows1252(QByteArray(texte)) : QString();
}

bool Fini(double v) {
    return std::isfinite(v);
}

// A number that means "no bound" reads as infinity.
QString TexteBorne(double v) {
    if (std::isnan(v)) return QStringLiteral("?");
    if (std::abs(v) >= LimiteEchelle)
        return v < 0 ? QStringLiteral("-Infini") : QStringLiteral("+Infini");
    return QString::number(v);
}

// Flags are tested in a fixed priority, so a variable that is both an output and acquired reads
// "Sortie"; with none of these flags it reads "Saisie".
QString TexteGenre(std::uint16_t g) {
    if (g & genre::Sortie) return QStringLiteral("Sortie");
    if (g & genre::Entree) return QStringLiteral("Entrée");
    if (g & genre::Spectre) return QStringLiteral("Spectre");
    if (g & genre::Acquise) return QStringLiteral("Acquise");
    if (g & genre::Calculee) return QStringLiteral("Calculée");
    return QStringLiteral("Saisie");
}

// Asks the library for labels 1 to 255 of one item and stops at the first empty one, so a gap ends
// the list. Without LireInfos the list is empty.
QStringList Libelles(const PointsEntree& e, int type, int index) {
    QStringList l;
    if (!e.LireInfos) return l;
    for (int k = 1; k <= 255; ++k) {
        const QString t = Texte(e.LireInfos(type, index, k));
        if (t.isEmpty()) break;
        l << t;
    }
    return l;
}

} // namespace

ModeleParametres::ModeleParametres(Travail& travail, CoucheInterface& couche)
    : travail_(travail), couche_(couche), copies_(travail) {}

ModeleParametres::~ModeleParametres() = default;

bool ModeleParametres::SansSysteme() const {
    return couche_.SansSysteme();
}

// --- Copies ---

void ModeleParametres::Noter(int slot) {
    copies_.Noter(slot);
}

void ModeleParametres::NoterEntrees() {
    // The mode and calibre rules may change every input, not only the one shown.
    const TableVariables& t = travail_.Variables();
    // Every TypeVoie from slot 1 to the last used slot is noted, whatever the number shown.
    for (int slot = 1; slot <= t.DerniereCase(); ++slot)
        if (dynamic_cast<const TypeVoie*>(t.Variable(slot))) copies_.NoterPremier(slot);
}

// Kept for Valider and also passed to the work at once.
void ModeleParametres::Demander(std::uint16_t bits) {
    demandes_ |= bits;
    travail_.DemanderMiseAJour(bits);
}

// Isolates the requests a rule raises. The work's pending bits are saved and cleared, the rule
// runs, and what it raised is read. The earlier bits are then requested again, and only the new
// ones are added to demandes_. Without the clearing, requests already pending would be counted as
// this dialog's.
void ModeleParametres::Suivre(const std::function<void()>& regle) {
    const std::uint16_t avant = travail_.Demandes();
    travail_.EffacerDemandes(demande::Toutes);
    regle();
    const std::uint16_t nouvelles = travail_.Demandes();
    travail_.DemanderMiseAJour(avant);
    demandes_ |= nouvelles;
}

void ModeleParametres::RenommerReferences(Travail& travail,
                                          const std::map<QString, QString>& noms) {
    // An empty map changes nothing and skips the walk.
    if (noms.empty()) return;
    // All names at once: two variables that swapped names must not end on the same one.
    const auto suivre = [&noms](QString& nom) {
        const auto n = noms.find(nom);
        if (n == noms.end()) return false;
        nom = n->second;
        return true;
    };
    TableFenetres& fenetres = travail.TableDesFenetres();
    // Window numbers start at 1; a number without data is skipped. Each window's abscissa, its X
    // and Y scale names and saved names, and the same in its zoom and calibration stacks are
    // followed.
    for (int k = 1; k <= FenetresVariables::NbFenetres; ++k) {
        DonneesFenetre* f = fenetres.Donnees(k);
        if (!f) continue;
        suivre(f->abscisse.nom);
        for (EchelleAxe* e : {&f->echelleX, &f->echelleY}) {
            suivre(e->nom);
            suivre(e->nomSauve);
        }
        for (PileEchelles* pile : {&f->pileLoupe, &f->pileCalibrage})
            for (PaireEchelles& paire : pile->Entrees())
                for (EchelleAxe* e : {&paire.x, &paire.y}) {
                    suivre(e->nom);
                    suivre(e->nomSauve);
                }
    }
    // Each variable's abscissa name is followed too.
    TableVariables& t = travail.Variables();
    for (int slot = 1; slot <= t.DerniereCase(); ++slot)
        if (TypeId* v = t.Variable(slot)) suivre(v->NomAbscisse);
}

// The name is read before the restore, so a restored name can be carried through the references.
// Nothing restored (0 bits) requests nothing.
void ModeleParametres::Restaurer(int slot) {
    const TypeId* v = travail_.Variables().Variable(slot);
    if (!v) return;
    const QString ancien = v->Nom;
    const std::uint16_t bits = copies_.Restaurer(slot);
    if (!bits) return;
    if (ancien != v->Nom) RenommerReferences({{ancien, v->Nom}});
    Demander(bits);
}

// Undo order: the point count through its rule (it resizes the tables), then the variables, then
// the period through its rule, then the other parameters copied whole, then the windows, and the
// renames last.
void ModeleParametres::Annuler() {
    TableVariables& t = travail_.Variables();
    const int nbPoints = copies_.NbPoints();
    // Restoring N through the rule rather than by assignment lets the rule resize the tables.
    if (t.NbPoint() != nbPoints) Suivre([&] { regles::AppliquerNbPoints(travail_, nbPoints); });

    std::map<QString, QString> noms;
    // RemettreVariables fills noms with the renames to undo and returns its own bits; a redraw
    // with axes is always asked.
    const std::uint16_t bits = demande::RedessinerAvecAxes | copies_.RemettreVariables(noms);

    ParametresAcquisition& p = travail_.Parametres();
    const ParametresAcquisition& avant = copies_.Parametres();
    if (p.periode != avant.periode)
        Suivre([&] { regles::AppliquerPeriode(travail_, avant.periode); });
    // Compared before the whole copy. The hardware differential state is reprogrammed only when it
    // changed, a system is present and the library has that entry point.
    const bool differentiel = p.differentiel != avant.differentiel;
    p = avant;
    const auto& e = couche_.Entrees();
    if (differentiel && !couche_.SansSysteme() && e.ProgrammerEtatSysteme)
        e.ProgrammerEtatSysteme(PELAVORINE_ELEMENT_DIFFERENTIEL, p.differentiel);

    copies_.RemettreFenetres();
    // Last: a window copied after a rename holds the new name, which goes back too.
    RenommerReferences(noms);

    // The copies restart from the restored state. The work receives only the undo's bits, and the
    // dialog's accumulated requests are dropped.
    copies_.Repartir();
    travail_.DemanderMiseAJour(bits);
    demandes_ = 0;
}

std::uint16_t ModeleParametres::Valider() {
    // What was kept is the state a later cancel goes back to.
    copies_.Repartir();
    // Returns the bits gathered since the last Valider or Annuler and starts a new count.
    const std::uint16_t d = demandes_;
    demandes_ = 0;
    return d;
}

// --- The user's edits ---

ModeleParametres::Remplissage::Remplissage(ModeleParametres& modele, Genre genre)
    : drapeau_(genre == Chargement ? modele.chargement_ : modele.calcul_), avant_(drapeau_) {
    // Guard: it picks the flag by genre, saves its value and sets it; the destructor puts the
    // saved value back, so nested guards unwind correctly.
    drapeau_ = true;
}

ModeleParametres::Remplissage::~Remplissage() {
    drapeau_ = avant_;
}

bool ModeleParametres::NoterModification() {
    // While a load guard is active, changes made by filling the widgets do not count as the
    // user's.
    if (chargement_) return false;
    modifie_ = true;
    return true;
}

// --- Names ---

QString ModeleParametres::VerifierNom(const QString& nom, int slot) const {
    // A name is refused when it is too long or invalid by the table's rule, or when another slot
    // already uses it. The slot's own name is accepted, so an unchanged name passes. An empty
    // result means the name is accepted.
    const TableVariables& t = travail_.Variables();
    const QString n = nom.trimmed();
    if (n.size() > TableVariables::LongueurNom || !t.NomValide(n)) return NomIncorrect;
    const int autre = t.IndexVariable(n);
    if (autre != 0 && autre != slot) return NomDejaUtilise;
    return {};
}

void ModeleParametres::Renommer(int slot, const QString& nom) {
    TypeId* v = travail_.Variables().Variable(slot);
    if (!v) return;
    // The stored name is the canonical form of the trimmed text. When it equals the current name,
    // nothing changes and no reference is walked.
    const QString nouveau = codage::FormeCanonique(nom.trimmed());
    if (nouveau == v->Nom) return;
    const QString ancien = v->Nom;
    v->Nom = nouveau;
    RenommerReferences({{ancien, nouveau}});
}

// --- "Entrées" ---

std::vector<int> ModeleParametres::EntreesOffertes() const {
    std::vector<int> n;
    const TableVariables& t = travail_.Variables();
    const auto ok = couche_.Entrees().OkEtatSysteme;
    // When the system requires consecutive inputs, the list stops after the first input not in
    // service, so later inputs cannot be switched on out of order. Numbers without a variable are
    // skipped.
    const bool consecutives =
        !couche_.SansSysteme() && ok && ok(PELAVORINE_ETAT_ENTREES_CONSECUTIVES);
    for (int e = couche_.PremiereEntree(); e <= couche_.DerniereEntree(); ++e) {
        const TypeVoie* v = regles::Entree(t, e);
        if (!v) continue;
        n.push_back(e);
        // The first inactive input keeps its button so that it can be made active again.
        if (consecutives && !regles::EntreeEnService(*v)) break;
    }
    return n;
}

QString ModeleParametres::LibelleEntree(int numero) const {
    const DescriptionVoies d = couche_.Description();
    // Names are indexed from the description's first input. An index past the list or an empty
    // name shows the number; otherwise the name's first two characters are dropped.
    const QString nom = d.nomsEntrees.value(numero - d.premiereEntree);
    return nom.isEmpty() ? QString::number(numero) : nom.mid(2);
}

QStringList ModeleParametres::Calibres(int entree) const {
    return couche_.SansSysteme()
               ? QStringList{}
               : Libelles(couche_.Entrees(), PELAVORINE_INFO_CALIBRE_ENTREE, entree);
}

QStringList ModeleParametres::Gains(int entree) const {
    return couche_.SansSysteme() ? QStringList{}
                                 : Libelles(couche_.Entrees(), PELAVORINE_INFO_GAIN, entree);
}

std::vector<std::pair<QString, std::uint8_t>> ModeleParametres::Lectures() const {
    // Without a system only keyboard entry is offered. Otherwise each pair carries the code stored
    // in the input's Lecture.
    if (couche_.SansSysteme()) return {{QStringLiteral("Clavier"), TypeVoie::LectureClavier}};
    return {{QStringLiteral("Instantanée"), 0}, {QStringLiteral("Minimum"), 1},
            {QStringLiteral("Maximum"), 2},     {QStringLiteral("Moyenne"), 3},
            {QStringLiteral("Clavier"), 4},     {QStringLiteral("Fixe"), 5}};
}

std::vector<ModeleParametres::CapteurOffert> ModeleParametres::Capteurs() const {
    // Entry 0 is "no sensor" with number 0, followed by each sensor of the files in listed order.
    std::vector<CapteurOffert> c{{SansCapteur, 0}};
    // Every sensor is offered: a list cut at a text length would hide most of them.
    for (const FichierCapteurs::Ligne& l : Fichiers(travail_).Lister())
        c.push_back({l.description, l.numero});
    return c;
}

bool ModeleParametres::ChoisirCapteur(int numero, Entree& e, std::uint32_t capteur) const {
    // Returns false and changes nothing when the number is in no file.
    const auto trouve = Fichiers(travail_).Trouver(capteur);
    if (!trouve) return false;
    // A two-channel sensor uses its second channel only when that is the chosen one.
    const int voie = trouve->nbVoies == 2 && trouve->voieChoisie == 2 ? 2 : 1;
    const ValeursVoieCapteur& v = trouve->Voie(voie).courant;
    const TableVariables& t = travail_.Variables();
    // The proposed name is derived from the sensor channel's name for this input's slot. An empty
    // proposal keeps the name already in e.
    const QString nom =
        AffectationCapteurs::NomVariable(t, v.nom, t.CaseDe(regles::Entree(t, numero)));
    if (!nom.isEmpty()) e.nom = nom;
    e.unite = v.unite.left(kLongueurUnite);
    e.echelle = v.echelle;
    e.decalage = v.decalage;
    e.capteur = capteur;
    return true;
}

bool ModeleParametres::Redefinissable(std::uint32_t capteur) const {
    // 0 and Aucun mean no sensor. The calibration check is told whether a system is present.
    if (capteur == 0 || capteur == EnregistrementCapteur::Aucun) return false;
    const auto trouve = Fichiers(travail_).Trouver(capteur);
    return trouve && EtalonnageCapteur::EtalonnagePossible(*trouve, !couche_.SansSysteme());
}

ModeleParametres::Entree ModeleParametres::LireEntree(int numero) const {
    Entree e;
    const TypeVoie* v = regles::Entree(travail_.Variables(), numero);
    // A missing input gives a default Entree.
    if (!v) return e;
    e.nom = v->Nom;
    e.unite = v->Unite;
    e.style = v->Style;
    e.couleur = v->Couleur;
    e.fenetres = v->Fenetres;
    // Capteur 255 marks an input inhibited by an automatic assignment; it reads as inactive
    // whatever its Etat.
    e.mode = v->Capteur == 255 ? std::uint8_t{TypeVoie::Inactif} : v->Etat;
    e.lecture = v->Lecture;
    e.calibre = v->Calibre;
    e.gain = v->Gain;
    e.capteur = AffectationCapteurs::CapteurDe(travail_, numero);
    e.echelle = v->Echelle;
    e.decalage = v->DecalageCapteur;
    return e;
}

void ModeleParametres::AppliquerAffichage(TypeId& v, const QString& unite, std::uint8_t style,
                                          std::int32_t couleur, std::uint32_t fenetres) {
    v.Unite = unite.trimmed().left(kLongueurUnite);
    v.Style = style;
    v.Couleur = couleur;
    // Only the low 16 bits of the window mask are taken.
    v.FixerFenetres(fenetres & 0xFFFF);
}

QString ModeleParametres::AppliquerEntree(int numero, const Entree& e) {
    TableVariables& t = travail_.Variables();
    TypeVoie* v = regles::Entree(t, numero);
    // Refusals come before any change: a missing input or a refused name leaves the variable and
    // the copies as they were.
    if (!v) return NomIncorrect;
    const int slot = t.CaseDe(v);
    if (QString refus = VerifierNom(e.nom, slot); !refus.isEmpty()) return refus;

    // Noting comes before any change, because the mode rules can alter other inputs.
    NoterEntrees();
    Renommer(slot, e.nom);
    AppliquerAffichage(*v, e.unite, e.style, e.couleur, e.fenetres);

    if (v->Capteur == 255) {
        // Inhibited by an automatic sensor assignment: no hardware setting is taken.
        regles::FixerModeEntree(t, couche_, numero, TypeVoie::Inactif);
    } else {
        // Hardware fields are taken only when a system is present.
        if (!couche_.SansSysteme()) {
            // A zero scale would make every physical value the offset, and no level typed
            // could be converted back to volts.
            if (Fini(e.echelle) && e.echelle != 0.0) v->Echelle = e.echelle;
            if (Fini(e.decalage)) v->DecalageCapteur = e.decalage;
            if (e.calibre != v->Calibre) couche_.FixerCalibreEntree(t, numero, e.calibre);
            // A gain below 1 keeps the current one.
            if (e.gain >= 1) v->Gain = e.gain;
        }
        // Aucun keeps the current assignment, and the same sensor is not set again.
        if (e.capteur != EnregistrementCapteur::Aucun &&
            e.capteur != AffectationCapteurs::CapteurDe(travail_, numero))
            AffectationCapteurs::FixerCapteur(travail_, numero, e.capteur);
        // The reading code is stored only for a step-by-step input and only up to LectureFixe;
        // other modes keep the previous code. The mode is applied last, after the sensor.
        if (e.mode == TypeVoie::PasAPas && e.lecture <= TypeVoie::LectureFixe)
            v->Lecture = e.lecture;
        regles::FixerModeEntree(t, couche_, numero, e.mode);
    }
    // The system line counts the channels in service.
    Demander(demande::RedessinerAvecAxes | demande::ReglagesVoies | demande::Intervalle);
    return {};
}

// --- "Acquis" ---

QStringList ModeleParametres::Unites() {
    return {QStringLiteral(" µs"), QStringLiteral(" ms"), QStringLiteral(" s"),
            QStringLiteral(" min")};
}

namespace {
double Facteur(int unite) {
    // Unit indexes 1 to 4 are µs, ms, s and min, as in Unites(); any other index counts as µs. For
    // example, 2 ms → 2000 µs and 1.5 min → 90e6 µs.
    switch (unite) {
    case 2:
        return 1e3;
    case 3:
        return 1e6;
    case 4:
        return 60e6;
    default:
        return 1.0;
    }
}
} // namespace

double ModeleParametres::EnMicrosecondes(double valeur, int unite) {
    return valeur * Facteur(unite);
}

double ModeleParametres::DepuisMicrosecondes(double microsecondes, int unite) {
    return microsecondes / Facteur(unite);
}

ModeleParametres::Acquis ModeleParametres::LireAcquis() const {
    const ParametresAcquisition& p = travail_.Parametres();
    Acquis a;
    a.points = travail_.Variables().NbPoint();
    a.periode = p.periode;
    // The period unit is shown as stored but kept within 1..4.
    a.unitePeriode = static_cast<std::uint8_t>(std::clamp<int>(p.unitePeriode, 1, 4));
    const double total = a.points * a.periode;
    // The total duration takes the largest unit it reaches: 1000 points × 100 µs = 1e5 µs → ms
    // (2), and 2e6 µs → s (3).
    a.uniteTotale = total >= 60e6 ? 4 : total >= 1e6 ? 3 : total >= 1e3 ? 2 : 1;
    a.echantillons = p.echantillons;
    a.permanent = p.permanent != 0;
    a.inhiberAffichage = p.modeAffichage == 2;
    a.inhiberCalculs = p.modeCalcul == 2;
    a.differentiel = p.differentiel != 0;
    a.inhiberTransitoires = p.inhiberTransitoires != 0;
    a.ajouter = p.garderPrecedentes != 0;
    a.source = p.sourceDeclenchement;
    const int condition = static_cast<int>(p.condition);
    // A port's condition is stored from PELAVORINE_CONDITION_ETAT0 on, and other sources store 0
    // or 1. Either way the index ends as 0 or 1.
    a.indexCondition =
        std::clamp(SourcePort(a.source) ? condition - PELAVORINE_CONDITION_ETAT0 : condition, 0, 1);
    // An input source shows its level converted to that input's physical unit; other sources show
    // the raw stored level.
    const TypeVoie* voie =
        SourceEntree(a.source) ? regles::Entree(travail_.Variables(), a.source) : nullptr;
    a.niveau = QString::number(voie ? regles::NiveauPhysique(*voie, p.niveauDeclenchement)
                                    : p.niveauDeclenchement);
    a.bits = p.bitsDeclenchement;
    return a;
}

ModeleParametres::Acquis ModeleParametres::ChargerAcquis() {
    const Acquis a = LireAcquis();
    // Sets the period the Saisir methods start from.
    periodeUs_ = a.periode;
    return a;
}

bool ModeleParametres::SaisirPeriode(double periode, int echantillons) {
    // Keeps the limited period. Returns true when the typed period was taken as is, and false when
    // the limit changed it.
    periodeUs_ = PeriodeLimitee(periode, echantillons);
    return periodeUs_ == periode;
}

bool ModeleParametres::SaisirTotale(double totale, int points, int echantillons) {
    // The total is divided over at least one point: 1 s (1e6 µs) over 1000 points asks for 1000 µs
    // per point.
    return SaisirPeriode(totale / std::max(points, 1), echantillons);
}

bool ModeleParametres::SaisirEchantillons(int echantillons) {
    // A new sample count rechecks the last kept period against its new minimum.
    return SaisirPeriode(periodeUs_, echantillons);
}

void ModeleParametres::AppliquerAcquis(const Acquis& a) {
    TableVariables& t = travail_.Variables();
    ParametresAcquisition& p = travail_.Parametres();

    // Points are clamped to 1..PointsMaximum, and the rule runs only on a change.
    const int points = std::clamp(a.points, 1, regles::PointsMaximum);
    if (points != t.NbPoint()) {
        // Shrinking truncates the tables: the cancel must find their points.
        for (int slot = t.CaseTemps() + 1; slot <= t.DerniereCase(); ++slot)
            if (const TypeId* v = t.Variable(slot); v && v->EstTable()) copies_.NoterPremier(slot);
        Suivre([&] { regles::AppliquerNbPoints(travail_, points); });
    }

    // The sample count is stored before the period, so the period's minimum uses the new count.
    const int echantillons = std::clamp(a.echantillons, 1, regles::EchantillonsMaximum);
    p.echantillons = static_cast<std::uint8_t>(echantillons);
    // A non-finite period keeps the current one. A finite one is limited, then applied through the
    // rule only when it differs.
    if (Fini(a.periode)) {
        const double periode = PeriodeLimitee(a.periode, echantillons);
        if (periode != p.periode) Suivre([&] { regles::AppliquerPeriode(travail_, periode); });
    }
    p.unitePeriode = static_cast<std::uint8_t>(std::clamp<int>(a.unitePeriode, 1, 4));
    p.garderPrecedentes = a.ajouter ? 1 : 0;
    p.differentiel = a.differentiel ? 1 : 0;
    const auto& e = couche_.Entrees();
    // Unlike Annuler, the differential state is programmed on every apply, changed or not.
    if (!couche_.SansSysteme() && e.ProgrammerEtatSysteme)
        e.ProgrammerEtatSysteme(PELAVORINE_ELEMENT_DIFFERENTIEL, p.differentiel);
    p.permanent = a.permanent ? 1 : 0;
    p.inhiberTransitoires = a.inhiberTransitoires ? 1 : 0;
    // Display and calculation inhibition hold only in permanent mode; otherwise both go back to 0.
    p.modeAffichage = a.permanent && a.inhiberAffichage ? 2 : 0;
    p.modeCalcul = a.permanent && a.inhiberCalculs ? 2 : 0;

    // A source the list does not offer (an input made inactive meanwhile) is not taken.
    const std::vector<Source> sources = Sources();
    const bool offerte = std::any_of(sources.begin(), sources.end(),
                                     [&a](const Source& s) { return s.source == a.source; });
    if (offerte)
        regles::AppliquerDeclenchement(travail_, couche_, a.source, a.indexCondition,
                                       regles::LireNiveau(a.niveau), a.bits);
}

double ModeleParametres::PeriodeMinimale(int echantillons) const {
    // The minimum depends on the number of channels counted in the table and on the samples per
    // point.
    return regles::PeriodeMinimale(couche_, regles::CompterVoies(travail_.Variables()),
                                   echantillons);
}

QString ModeleParametres::IndicationPeriode(int echantillons) const {
    // Shown in µs with three decimals; the upper bound text is fixed.
    return QStringLiteral("LIMITES : ") + QString::number(PeriodeMinimale(echantillons), 'f', 3) +
           QStringLiteral("µs...10 min");
}

QString ModeleParametres::IndicationTotale(int points, int echantillons, int unite) const {
    // The minimum total is points × minimal period, shown in the chosen unit clamped to 1..4. For
    // example, 1000 points × 10 µs = 1e4 µs, shown in ms as 10.
    const int u = std::clamp(unite, 1, 4);
    const double minimum = points * PeriodeMinimale(echantillons);
    return QStringLiteral("Minimum ") + QString::number(DepuisMicrosecondes(minimum, u)) +
           Unites().at(u - 1);
}

double ModeleParametres::PeriodeLimitee(double periode, int echantillons) const {
    const QString souche = couche_.SoucheSysteme();
    // Without a minimum from the interface (no system) a period still needs one step.
    const bool demi = souche.compare(regles::SoucheDemiMicroseconde, Qt::CaseInsensitive) == 0;
    // Half-microsecond systems step by 0.5 µs and others by 1 µs. The interface minimum is raised
    // to that step when it is below it, so 0 with no system becomes 1 µs.
    const double pas = demi ? 0.5 : 1.0;
    const double minimum = std::max(PeriodeMinimale(echantillons), pas);
    return regles::LimiterPeriode(periode, minimum, souche);
}

bool ModeleParametres::SourceEntree(int source) {
    // Sources from 0 up to the last input number are inputs.
    return source >= 0 && source <= PELAVORINE_DERNIERE_ENTREE;
}

bool ModeleParametres::SourcePort(int source) {
    // Ports occupy the range just below the external synchronisation source.
    return source >= PELAVORINE_SOURCE_PORT(1) && source < PELAVORINE_SOURCE_SYNCHRO_EXTERNE;
}

std::vector<ModeleParametres::Source> ModeleParametres::Sources() const {
    // -1 stands for no source and always comes first; without a system it is the only entry.
    std::vector<Source> l{{QStringLiteral(" Aucune"), -1}};
    if (couche_.SansSysteme()) return l;
    const auto& e = couche_.Entrees();
    const auto ok = [&e](int bit) { return e.OkEtatSysteme && e.OkEtatSysteme(bit) != 0; };
    // The library triggers on the first active input only: the list ends with the first
    // automatic input, the step-by-step inputs before it being read by the same scan.
    const bool premiereSeule = ok(PELAVORINE_ETAT_PREMIERE_DECLENCHE);
    const TableVariables& t = travail_.Variables();
    for (int n = couche_.PremiereEntree(); n <= couche_.DerniereEntree(); ++n) {
        const TypeVoie* v = regles::Entree(t, n);
        // Inputs without a variable or not in service are left out.
        if (!v || !regles::EntreeEnService(*v)) continue;
        l.push_back({QStringLiteral(" Entrée n° ") + LibelleEntree(n) + QStringLiteral("  [") +
                         v->Nom + QLatin1Char(']'),
                     n});
        if (premiereSeule && v->Etat == TypeVoie::Automatique) break;
    }
    if (ok(PELAVORINE_ETAT_SYNCHRO_EXTERNE))
        l.push_back({QStringLiteral(" Synchro externe"), PELAVORINE_SOURCE_SYNCHRO_EXTERNE});
    // Ports are offered only on systems other than half-microsecond ones, and only when the
    // library can give a port's direction and information. The scan stops at the first absent
    // port. A port is listed when it is an input or programmable, under the name the library gives
    // it.
    if (couche_.SoucheSysteme().compare(regles::SoucheDemiMicroseconde, Qt::CaseInsensitive) != 0 &&
        e.LireSensPort && e.LireInfos) {
        for (int port = 1; port <= kDernierPort; ++port) {
            const int sens = e.LireSensPort(static_cast<std::uint8_t>(port));
            if (sens == PELAVORINE_PORT_ABSENT) break;
            const bool programmable =
                Texte(e.LireInfos(PELAVORINE_INFO_PORT, port, PELAVORINE_INFO_PORT_PROGRAMMABLE)) ==
                QLatin1String(PELAVORINE_TEXTE_PROGRAMMABLE);
            if (sens == PELAVORINE_PORT_ENTREE || programmable)
                l.push_back(
                    {Texte(e.LireInfos(PELAVORINE_INFO_PORT, port, PELAVORINE_INFO_PORT_NOM)),
                     PELAVORINE_SOURCE_PORT(port)});
        }
    }
    return l;
}

QString ModeleParametres::IndicationSources() const {
    const auto ok = couche_.Entrees().OkEtatSysteme;
    // The warning shows only when the system reports that only the first active input triggers.
    if (couche_.SansSysteme() || !ok || !ok(PELAVORINE_ETAT_PREMIERE_DECLENCHE)) return {};
    return kSeuleLaPremiere;
}

QString ModeleParametres::UniteNiveau(int source) const {
    // Only inputs have a level unit; other sources give an empty one.
    if (!SourceEntree(source)) return {};
    const TypeVoie* v = regles::Entree(travail_.Variables(), source);
    return v ? v->Unite : QString();
}

QStringList ModeleParametres::Conditions(int source) const {
    // Inputs and ports have two conditions each, indexed as LireAcquis computes them; other
    // sources have none.
    if (SourceEntree(source))
        return {QStringLiteral("Sens montant"), QStringLiteral("Sens descendant")};
    if (SourcePort(source))
        return {QStringLiteral("Actif sur état 0"), QStringLiteral("Actif sur état 1")};
    return {};
}

// --- "Sorties" ---

std::vector<int> ModeleParametres::SortiesOffertes() const {
    std::vector<int> n;
    // The list is empty when the interface has no output. Numbers without an output variable are
    // skipped.
    if (couche_.SansSortie()) return n;
    for (int s = couche_.PremiereSortie(); s <= couche_.DerniereSortie(); ++s)
        if (regles::Sortie(travail_.Variables(), s)) n.push_back(s);
    return n;
}

QString ModeleParametres::LibelleSortie(int numero) const {
    const DescriptionVoies d = couche_.Description();
    // Unlike the inputs, the index is counted from the layer's first output, not from the
    // description.
    const QString nom = d.nomsSorties.value(numero - couche_.PremiereSortie());
    return nom.isEmpty() ? QString::number(numero) : nom.mid(2);
}

QStringList ModeleParametres::Formes() {
    return {QStringLiteral("Non affectée"), QStringLiteral("SINUSOIDE "),
            QStringLiteral("CRENEAU"),      QStringLiteral("DENT DE SCIE"),
            QStringLiteral("RAMPE"),        QStringLiteral("CONSTANTE")};
}

std::vector<std::pair<QString, int>> ModeleParametres::VariablesSignal() const {
    std::vector<std::pair<QString, int>> l;
    const TableVariables& t = travail_.Variables();
    // Lists the non-spectrum variables of the list that are not outputs themselves, so an output
    // never emits another output.
    for (const EntreeListe& e :
         ListerVariables(t, fenetreListe::SansCondition, filtre::RefuserSpectre))
        if (!(t.Variable(e.slot)->Genre & genre::Sortie))
            l.emplace_back(t.Variable(e.slot)->Nom, e.slot);
    return l;
}

QStringList ModeleParametres::CalibresSortie(int sortie) const {
    return couche_.SansSysteme()
               ? QStringList{}
               : Libelles(couche_.Entrees(), PELAVORINE_INFO_CALIBRE_SORTIE, sortie);
}

std::pair<double, double> ModeleParametres::LimitesCalibre(int sortie, int calibre) const {
    double mini = 0, maxi = 0;
    // The library numbers outputs from 8 on, so output 1 is item 9. Without that entry point, or
    // when it writes nothing, both limits stay 0.
    if (const auto limites = couche_.Entrees().LimitesCalibreSA)
        limites(static_cast<std::uint8_t>(8 + sortie), static_cast<std::uint8_t>(calibre), &mini,
                &maxi);
    return {mini, maxi};
}

ModeleParametres::Sortie ModeleParametres::LireSortie(int numero) const {
    Sortie s;
    const TypeSortie* v = regles::Sortie(travail_.Variables(), numero);
    if (!v) return s;
    s.nom = v->Nom;
    s.unite = v->Unite;
    s.style = v->Style;
    s.couleur = v->Couleur;
    s.fenetres = v->Fenetres;
    s.forme = v->Forme;
    s.source = v->CaseSource;
    // Form 6 emits the variable at CaseSource.
    if (s.forme == 6) {
        // The variable emitted has vanished: the output falls back to a sine.
        const auto l = VariablesSignal();
        if (std::none_of(l.begin(), l.end(), [&s](const auto& e) { return e.second == s.source; }))
            s.forme = 1;
    }
    s.periodes = v->Periodes;
    s.minimum = v->MinimumSignal;
    s.maximum = v->MaximumSignal;
    s.calibre = v->Calibre;
    // For example, a calibre of -10..10 gives -5..5.
    if (s.forme == 0 && s.minimum == 0.0 && s.maximum == 0.0) {
        // Never set: half the calibre range each way.
        const auto [mini, maxi] = LimitesCalibre(numero, s.calibre);
        s.minimum = mini / 2;
        s.maximum = maxi / 2;
    }
    s.mode = v->ModeEmission;
    s.valeurApresArret = v->ValeurApresArret;
    return s;
}

QString ModeleParametres::AppliquerSortie(int numero, const Sortie& s) {
    TableVariables& t = travail_.Variables();
    TypeSortie* v = regles::Sortie(t, numero);
    if (!v) return NomIncorrect;
    const int slot = t.CaseDe(v);
    if (QString refus = VerifierNom(s.nom, slot); !refus.isEmpty()) return refus;

    copies_.NoterPremier(slot);
    Renommer(slot, s.nom);
    AppliquerAffichage(*v, s.unite, s.style, s.couleur, s.fenetres);

    // The form is clamped to 0..6. Form 6 takes the source only when that variable is still
    // offered, and otherwise becomes 1 (sine).
    int forme = std::clamp(s.forme, 0, 6);
    if (forme == 6) {
        const auto l = VariablesSignal();
        if (std::any_of(l.begin(), l.end(), [&s](const auto& e) { return e.second == s.source; }))
            v->CaseSource = static_cast<std::int16_t>(s.source);
        else
            forme = 1;
    }
    v->Forme = static_cast<std::uint8_t>(forme);
    // Periods are kept within 0.5..10. The calibre is kept within 1..the number of calibres, or at
    // 1 when the library lists none.
    if (Fini(s.periodes)) v->Periodes = std::clamp(s.periodes, 0.5, 10.0);
    const int nbCalibres = static_cast<int>(CalibresSortie(numero).size());
    v->Calibre = static_cast<std::uint8_t>(std::clamp<int>(s.calibre, 1, std::max(nbCalibres, 1)));
    // Plain names rather than a structured binding, which clang 14 cannot capture.
    const auto limites = LimitesCalibre(numero, v->Calibre);
    const double mini = limites.first;
    const double maxi = limites.second;
    // When the library gives no usable range (minimum not below maximum, such as both 0), the
    // levels are kept as typed.
    const auto borner = [mini, maxi](double x) {
        return mini < maxi ? std::clamp(x, mini, maxi) : x;
    };
    if (Fini(s.minimum)) v->MinimumSignal = borner(s.minimum);
    if (Fini(s.maximum)) v->MaximumSignal = borner(s.maximum);
    // The emission mode is capped at 2. ARegenerer marks the output's signal to be built again.
    v->ModeEmission = std::min<std::uint8_t>(s.mode, 2);
    v->ValeurApresArret = s.valeurApresArret ? 1 : 0;
    v->ARegenerer = true;
    Demander(demande::RedessinerAvecAxes | demande::Sorties | demande::Intervalle);
    return {};
}

// --- "Courbes" ---

std::vector<int> ModeleParametres::CourbesOffertes() const {
    std::vector<int> l;
    // The time variable is not offered: the time base finds it by its name.
    for (const EntreeListe& e :
         ListerVariables(travail_.Variables(), fenetreListe::SansCondition, 0))
        if (!travail_.Variables().Variable(e.slot)->Nom.isEmpty()) l.push_back(e.slot);
    return l;
}

bool ModeleParametres::CourbeValide(int slot) const {
    const auto l = CourbesOffertes();
    return std::find(l.begin(), l.end(), slot) != l.end();
}

ModeleParametres::Courbe ModeleParametres::LireCourbe(int slot) const {
    Courbe c;
    const TypeId* v = travail_.Variables().Variable(slot);
    if (!v) return c;
    c.nom = v->Nom;
    c.unite = v->Unite;
    c.style = v->Style;
    c.couleur = v->Couleur;
    c.fenetres = v->Fenetres;
    c.decalage = v->Decalage;
    c.multiplicateur = v->Multiplicateur;
    c.ordonneeSpeciale = v->AdaptationEchelle;
    c.reference = v->Reference;
    if (v->Genre & genre::AbscisseVariable) c.abscisseSpeciale = v->NomAbscisse;
    return c;
}

QString ModeleParametres::InformationCourbe(int slot) const {
    // The text has two lines, one for points and genre and one for minimum and maximum. A third
    // line for scaling appears only when the scaling is not the identity (multiplier 1, offset 0).
    if (!CourbeValide(slot)) return PasDeCourbe;
    const TypeId& v = *travail_.Variables().Variable(slot);
    QString texte = QStringLiteral("   Points = ") + QString::number(v.NbPoints) +
                    QLatin1Char('\t') + QStringLiteral("Genre = ") + TexteGenre(v.Genre) +
                    QLatin1Char('\n') + QStringLiteral("   Mini = ") + TexteBorne(v.Minimum) +
                    QLatin1Char('\t') + QStringLiteral("Maxi = ") + TexteBorne(v.Maximum);
    if (v.Multiplicateur != 1.0 || v.Decalage != 0.0)
        texte += QLatin1Char('\n') + QStringLiteral("   Facteur d'échelle :") + QLatin1Char('\t') +
                 QStringLiteral("Decal. Y=") + QString::number(v.Decalage) +
                 QStringLiteral("\t\t") + QStringLiteral("Mult. Y=") +
                 QString::number(v.Multiplicateur);
    return texte;
}

QString ModeleParametres::AppliquerCourbe(int slot, const Courbe& c) {
    if (!CourbeValide(slot)) return PasDeCourbe;
    TableVariables& t = travail_.Variables();
    TypeId& v = *t.Variable(slot);
    // A blank name keeps the current one.
    const bool garderNom = c.nom.trimmed().isEmpty();
    if (!garderNom)
        if (QString refus = VerifierNom(c.nom, slot); !refus.isEmpty()) return refus;
    const QString abscisse = c.abscisseSpeciale.trimmed();
    const int caseAbscisse = abscisse.isEmpty() ? 0 : t.IndexVariable(abscisse);
    // A special abscissa must name another existing variable. It is checked along with the name
    // before anything is noted or changed.
    if (!abscisse.isEmpty() && (caseAbscisse == 0 || caseAbscisse == slot)) return NomIncorrect;

    copies_.NoterPremier(slot);
    if (!garderNom) Renommer(slot, c.nom);
    AppliquerAffichage(v, c.unite, c.style, c.couleur, c.fenetres);

    v.AdaptationEchelle = c.ordonneeSpeciale;
    // With a special ordinate the reference must be another existing variable, else 0, and the
    // offset and multiplier are left as they are. Without one, the reference is cleared and only
    // finite values are taken.
    if (c.ordonneeSpeciale) {
        const bool valide = c.reference != slot && t.Variable(c.reference) != nullptr;
        v.FixerReference(valide ? c.reference : 0);
    } else {
        v.FixerReference(0);
        if (Fini(c.decalage)) v.Decalage = c.decalage;
        if (Fini(c.multiplicateur)) v.Multiplicateur = c.multiplicateur;
    }

    // The abscissa name counts only when the genre flag is set. It is cleared or set only when it
    // differs, and stored under the variable's own name rather than the typed text.
    const QString actuelle = (v.Genre & genre::AbscisseVariable) ? v.NomAbscisse : QString();
    if (abscisse.isEmpty()) {
        if (!actuelle.isEmpty()) v.FixerAbscisseVariable(QString(), QString());
    } else {
        const QString nom = t.Variable(caseAbscisse)->Nom;
        if (nom != actuelle) v.FixerAbscisseVariable(nom, nom);
    }
    Demander(demande::RedessinerAvecAxes);
    return {};
}

// --- "Fenêtres" ---

QStringList ModeleParametres::GenresAbscisse() {
    return {QStringLiteral("Linéaire"), QStringLiteral("Logarithmique"), QStringLiteral("Polaire")};
}

std::vector<int> ModeleParametres::FenetresOffertes() const {
    std::vector<int> l;
    const TableFenetres& f = travail_.TableDesFenetres();
    // Only curve windows are offered.
    for (int k = 1; k <= FenetresVariables::NbFenetres; ++k)
        if (const DonneesFenetre* d = f.Donnees(k); d && d->type == DonneesFenetre::TypeCourbes)
            l.push_back(k);
    return l;
}

ModeleParametres::Fenetre ModeleParametres::LireFenetre(int numero) const {
    Fenetre r;
    const DonneesFenetre* f = travail_.TableDesFenetres().Donnees(numero);
    if (!f) return r;
    r.abscisse = f->abscisse.nom;
    r.genre = f->abscisse.genre;
    r.calibreX = f->echelleX.nom;
    r.calibreY = f->echelleY.nom;
    r.xmin = f->echelleX.minimum;
    r.xmax = f->echelleX.maximum;
    r.ymin = f->echelleY.minimum;
    r.ymax = f->echelleY.maximum;
    return r;
}

QString ModeleParametres::AppliquerFenetre(int numero, const Fenetre& f) {
    DonneesFenetre* d = travail_.TableDesFenetres().Donnees(numero);
    // A window that is missing or not a curve window is refused, as is an abscissa naming no
    // variable.
    if (!d || d->type != DonneesFenetre::TypeCourbes) return FenetreAbsente;
    TableVariables& t = travail_.Variables();
    const int caseAbscisse = t.IndexVariable(f.abscisse.trimmed());
    if (caseAbscisse == 0) return NomIncorrect;

    enum class Calibre { Manuel, Variable, Totalite };
    const auto lire = [&t](const QString& texte, double mini, double maxi, Calibre& c,
                           QString& refus) {
        const QString n = texte.trimmed();
        if (n.compare(EchelleAxe::NomManuel, Qt::CaseInsensitive) == 0) {
            c = Calibre::Manuel;
            if (!Fini(mini) || !Fini(maxi) || !(mini < maxi)) refus = LimitesIncorrectes;
        } else if (n.compare(Totalite, Qt::CaseInsensitive) == 0) {
            c = Calibre::Totalite;
        } else {
            c = Calibre::Variable;
            if (t.IndexVariable(n) == 0) refus = NomIncorrect;
        }
    };
    Calibre cx{}, cy{};
    QString refus;
    // Both axes are checked before the window is noted or changed. Manual needs finite limits with
    // minimum below maximum, "Totalité" needs nothing, and any other text must name a variable.
    lire(f.calibreX, f.xmin, f.xmax, cx, refus);
    if (!refus.isEmpty()) return refus;
    lire(f.calibreY, f.ymin, f.ymax, cy, refus);
    if (!refus.isEmpty()) return refus;

    copies_.NoterFenetre(numero);
    const TypeId& x = *t.Variable(caseAbscisse);
    travail_.TableDesFenetres().FixerAbscisse(numero, x.Nom, caseAbscisse, x.Unite);
    // The genre is capped at polar and copied to the saved genre.
    d->abscisse.genre = std::min<std::uint8_t>(f.genre, DefinitionAbscisse::Polaire);
    d->abscisse.genreSauve = d->abscisse.genre;

    const auto fixer = [&t](EchelleAxe& e, Calibre c, const QString& nom, double mini,
                            double maxi) {
        // A "Totalité" axis is left to the global calibration alone.
        if (c == Calibre::Manuel) FixerEchelleManuelle(e, maxi, mini, false);
        // The stored name is the variable's own, so that a later rename finds it.
        if (c == Calibre::Variable)
            SuivreNom(e, t.Variable(t.IndexVariable(nom.trimmed()))->Nom, t);
    };
    // The global calibration runs once for both axes whenever either asks for it, before the
    // explicit axes are set.
    if (cx == Calibre::Totalite || cy == Calibre::Totalite)
        echelles::CalibrageGlobal(*d, t, travail_.TableDesFenetres().variableCourante,
                                  kLargeurEcran);
    // The axis given explicitly wins over the global calibration of the other one.
    fixer(d->echelleX, cx, f.calibreX, f.xmin, f.xmax);
    fixer(d->echelleY, cy, f.calibreY, f.ymin, f.ymax);
    Demander(demande::RedessinerAvecAxes);
    return {};
}

} // namespace pelavorine
