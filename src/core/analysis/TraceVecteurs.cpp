/*
 * Builds velocity and acceleration vectors for a mechanics trace from three variables of the
 * table: X and Y positions, and either a time variable or a time column generated at a fixed
 * interval. Every selection or mode change ends in Actualiser, which copies the variables into
 * 1-based point arrays and derives velocities, then accelerations from the velocities. It then
 * recomputes the automatic scales and clamps the current point, so all later readings, arrows and
 * clicks see the same point count. Marks choose which points show arrows, and Ouvrir and Fermer
 * move them to and from the saved record.
 */
#include "core/analysis/TraceVecteurs.h"

#include "core/calc/BibliothequeNumerique.h"
#include "core/store/Demandes.h"
#include "core/store/TableVariables.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// The derivative of y over t at every one of their common points; zeros when it cannot be
// taken (too few points, times not increasing): no vector is drawn then.
std::vector<double> Derivee(const std::vector<double>& t, const std::vector<double>& y) {
    // The arrays are 1-based with index 0 unused, so n is the point count; fewer than two elements
    // gives an empty result, which Valeur reads as zero.
    const int n = static_cast<int>(std::min(t.size(), y.size())) - 1;
    if (n < 1) return {};
    std::vector<double> d(static_cast<std::size_t>(n) + 1, 0.0);
    const int statut = numerique::DeriveeNumerique(n, t, y, 3, t, n, d);
    // A failed derivation yields zeros rather than partial values.
    if (statut != numerique::statut::Succes) std::fill(d.begin(), d.end(), 0.0);
    return d;
}

double Valeur(const std::vector<double>& v, int i) {
    // Any index outside 1..size-1, including every index of an empty derivative, reads as 0.
    return i >= 1 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0.0;
}

} // namespace

QString TraceVecteurs::Legende() {
    return tr("Tracé de vecteurs en mécanique");
}

QString TraceVecteurs::Avertissement() {
    return tr("Les tracés de vecteur dans un contexte autre que mécanique donnent des "
              "indications non significatives. Il est conseillé de travailler sur les courbes "
              "modélisées.");
}

QString TraceVecteurs::TitreFenetre() {
    return tr(" Fenêtre Tracé de vecteurs");
}

QString TraceVecteurs::NomTempsGenere() {
    return QStringLiteral("TGen");
}

QString TraceVecteurs::NomPosition(const TableVariables& table, const QString& nom) {
    // The "_R" variant, when it exists, is preferred to the plain position name.
    const QString relatif = nom.trimmed() + QStringLiteral("_R");
    // A longer name would be cut to 12 characters and could find another variable.
    if (relatif.size() <= TableVariables::LongueurNom && table.IndexVariable(relatif) != 0)
        return table.Variable(table.IndexVariable(relatif))->Nom;
    return nom;
}

void TraceVecteurs::Choisir(const TableVariables& table, const QString& x, const QString& y,
                            const QString& t) {
    auto existant = [&table](const QString& nom) {
        const int slot = table.IndexVariable(nom);
        // The table's own spelling of the name is kept; an unknown name becomes empty, so NbPoints
        // is 0.
        return slot != 0 ? table.Variable(slot)->Nom : QString();
    };
    nomX_ = existant(NomPosition(table, x.isEmpty() ? QStringLiteral("X") : x));
    nomY_ = existant(NomPosition(table, y.isEmpty() ? QStringLiteral("Y") : y));
    nomT_ = existant(t.isEmpty() ? QStringLiteral("T") : t);
    Actualiser(table);
}

void TraceVecteurs::ChoisirX(const TableVariables& table, const QString& nom) {
    nomX_ = nom;
    Actualiser(table);
}

void TraceVecteurs::ChoisirY(const TableVariables& table, const QString& nom) {
    nomY_ = nom;
    Actualiser(table);
}

void TraceVecteurs::ChoisirT(const TableVariables& table, const QString& nom) {
    nomT_ = nom;
    Actualiser(table);
}

void TraceVecteurs::FixerModeTemps(const TableVariables& table, ModeTemps mode) {
    mode_ = mode;
    Actualiser(table);
}

void TraceVecteurs::FixerIntervalle(const TableVariables& table, double intervalle) {
    // Zero, negative, NaN or infinite intervals fall back to IntervalleParDefaut.
    intervalle_ = intervalle > 0 && std::isfinite(intervalle) ? intervalle : IntervalleParDefaut;
    Actualiser(table);
}

void TraceVecteurs::Copier(const TableVariables& table, const QString& nom,
                           CopieVariable& copie) const {
    copie = {};
    const int slot = nom.isEmpty() ? 0 : table.IndexVariable(nom);
    const TypeId* v = table.Variable(slot);
    if (!v) return;
    copie.nom = v->Nom;
    copie.unite = v->Unite;
    const auto valeurs = v->Valeurs();
    // The count is limited by both NbPoints and the stored values, which include index 0: NbPoints
    // 5 with 4 values gives n = 3, so 4 values are copied.
    const int n = std::clamp(v->NbPoints, 0, std::max(0, static_cast<int>(valeurs.size()) - 1));
    if (n > 0) copie.points.assign(valeurs.begin(), valeurs.begin() + n + 1);
    // Index 0 is forced to zero because points start at 1.
    if (!copie.points.empty()) copie.points[0] = 0.0;
}

void TraceVecteurs::Actualiser(const TableVariables& table) {
    Copier(table, nomX_, x_);
    Copier(table, nomY_, y_);
    if (mode_ == ModeTemps::ParIntervalle) {
        // X and Y are copied first because the generated time column takes their common count.
        const int n = NbPoints();
        t_ = {NomTempsGenere(), QStringLiteral("s"), {}};
        if (n > 0) {
            t_.points.assign(static_cast<std::size_t>(n) + 1, 0.0);
            for (int i = 1; i <= n; ++i)
                t_.points[static_cast<std::size_t>(i)] = (i - 1) * intervalle_;
        }
    } else {
        Copier(table, nomT_, t_);
    }
    Deriver();
    CalculerEchelles();
    // Re-clamping keeps the current point valid when the new count is smaller.
    FixerPointCourant(point_);
}

void TraceVecteurs::Deriver() {
    vx_ = Derivee(t_.points, x_.points);
    vy_ = Derivee(t_.points, y_.points);
    // Accelerations are derivatives of the derived velocities, not second differences of the
    // positions.
    ax_ = Derivee(t_.points, vx_);
    ay_ = Derivee(t_.points, vy_);
}

int TraceVecteurs::NbPoints() const {
    if (x_.nom.isEmpty() || y_.nom.isEmpty()) return 0;
    return std::min(x_.NbPoints(), y_.NbPoints());
}

UnitesVecteurs TraceVecteurs::Unites() const {
    UnitesVecteurs u;
    u.x = x_.unite;
    u.y = y_.unite;
    u.t = t_.unite;
    const QString parSeconde = QStringLiteral("/s");
    const QString parSecondeCarree = QStringLiteral("/s²");
    u.vx = x_.unite + parSeconde;
    u.vy = y_.unite + parSeconde;
    u.ax = x_.unite + parSecondeCarree;
    u.ay = y_.unite + parSecondeCarree;
    u.legendeVitesse = tr("Vitesse");
    u.legendeAcceleration = tr("Accélération");
    // The unit goes into the legends only when X and Y share a non-empty unit, since one arrow
    // scale then covers both axes.
    if (!x_.unite.isEmpty() && x_.unite == y_.unite) {
        u.legendeVitesse += ' ' + x_.unite + parSeconde;
        u.legendeAcceleration += ' ' + x_.unite + parSecondeCarree;
    }
    return u;
}

void TraceVecteurs::FixerGeometrie(const GeometrieVecteurs& g) {
    geometrie_ = g;
    CalculerEchelles();
}

void TraceVecteurs::CalculerEchelles() {
    // Scales are left unchanged when automatic scaling is off, there are no points, or the display
    // is not normal; an empty result from EchelleAutomatique also keeps the previous scale.
    if (!options.echelleAutomatique || NbPoints() == 0 || etatAffichage != AffichageNormal) return;
    if (const auto e = vecteurs::EchelleAutomatique(vx_, vy_, geometrie_, 3))
        options.echelleVitesse = *e;
    if (const auto e = vecteurs::EchelleAutomatique(ax_, ay_, geometrie_, 2))
        options.echelleAcceleration = *e;
}

void TraceVecteurs::FixerPointCourant(int a) {
    // With no points the current point is still 1.
    point_ = std::clamp(a, 1, std::max(NbPoints(), 1));
}

LectureVecteurs TraceVecteurs::Lecture(int a) const {
    LectureVecteurs l;
    // The first and last points return an empty reading, so only points 2..n-1 are read.
    if (a <= 1 || a >= NbPoints()) return l;
    l.x = x_.Point(a);
    l.y = y_.Point(a);
    l.t = t_.Point(a);
    l.vx = Valeur(vx_, a);
    l.vy = Valeur(vy_, a);
    l.ax = Valeur(ax_, a);
    l.ay = Valeur(ay_, a);
    l.vNorme = std::hypot(l.vx, l.vy);
    l.aNorme = std::hypot(l.ax, l.ay);
    return l;
}

std::vector<int> TraceVecteurs::PointsDessines() const {
    std::vector<int> points;
    // Marked points 2..min(n-1, PointsMarquables) are listed, without the current point.
    const int n = std::min(NbPoints(), PointsMarquables + 1);
    for (int a = 2; a < n; ++a)
        if (marques_[static_cast<std::size_t>(a)] && a != point_) points.push_back(a);
    // The current point comes last and once, even when it is marked.
    if (point_ >= 2 && point_ < NbPoints()) points.push_back(point_);
    return points;
}

std::optional<FlecheVecteur> TraceVecteurs::FlecheVitesse(int a) const {
    // Same range as PointsDessines: the end points get no arrow.
    if (a < 2 || a >= NbPoints()) return std::nullopt;
    return vecteurs::Fleche(geometrie_, x_.Point(a), y_.Point(a), Valeur(vx_, a), Valeur(vy_, a),
                            options.echelleVitesse);
}

std::optional<FlecheVecteur> TraceVecteurs::FlecheAcceleration(int a) const {
    if (a < 2 || a >= NbPoints()) return std::nullopt;
    return vecteurs::Fleche(geometrie_, x_.Point(a), y_.Point(a), Valeur(ax_, a), Valeur(ay_, a),
                            options.echelleAcceleration);
}

bool TraceVecteurs::Marque(int a) const {
    return a >= 1 && a <= PointsMarquables && marques_[static_cast<std::size_t>(a)] != 0;
}

bool TraceVecteurs::MemoriserPossible() const {
    // A mark needs no running animation, a current point in the markable range not yet marked, and
    // a count below LimiteMarques.
    return !animation_ && point_ <= PointsMarquables && !Marque(point_) &&
           nbMarques_ < LimiteMarques;
}

bool TraceVecteurs::EffacerPossible() const {
    return Marque(point_);
}

bool TraceVecteurs::Memoriser() {
    if (!MemoriserPossible()) return false;
    marques_[static_cast<std::size_t>(point_)] = 1;
    ++nbMarques_;
    return true;
}

bool TraceVecteurs::Effacer() {
    if (!EffacerPossible()) return false;
    marques_[static_cast<std::size_t>(point_)] = 0;
    nbMarques_ = std::max(0, nbMarques_ - 1);
    return true;
}

void TraceVecteurs::AfficherTous() {
    const int n = std::min(NbPoints(), PointsMarquables);
    for (int a = 2; a <= n; ++a)
        marques_[static_cast<std::size_t>(a)] = 1;
    // The count is taken from the array again, because marks set before may already be among those
    // just set.
    nbMarques_ = static_cast<int>(std::count(marques_.begin() + 1, marques_.end(), 1));
}

void TraceVecteurs::UnSurTrois() {
    const int n = std::min(NbPoints(), PointsMarquables);
    std::fill(marques_.begin(), marques_.end(), 0);
    // Marks 3, 6, 9, … after clearing all of them.
    for (int a = 3; a <= n; a += 3)
        marques_[static_cast<std::size_t>(a)] = 1;
    nbMarques_ = static_cast<int>(std::count(marques_.begin() + 1, marques_.end(), 1));
}

void TraceVecteurs::MasquerTous() {
    std::fill(marques_.begin(), marques_.end(), 0);
    nbMarques_ = 0;
}

int TraceVecteurs::Cliquer(QPoint pixel) {
    if (animation_) return 0;
    int plusProche = 0;
    double meilleure = 0.0;
    const int n = std::min(NbPoints(), PointsMarquables);
    // Distances are in pixels on screen; on a tie the earlier point is kept.
    for (int a = 1; a <= n; ++a) {
        const QPoint p = geometrie_.Pixel(x_.Point(a), y_.Point(a));
        const double d = std::hypot(double(p.x() - pixel.x()), double(p.y() - pixel.y()));
        if (plusProche == 0 || d < meilleure) {
            plusProche = a;
            meilleure = d;
        }
    }
    // A click farther than DistanceClic from every point changes nothing and returns 0.
    if (plusProche == 0 || meilleure > DistanceClic) return 0;
    auto& marque = marques_[static_cast<std::size_t>(plusProche)];
    if (marque) {
        marque = 0;
        nbMarques_ = std::max(0, nbMarques_ - 1);
    } else {
        marque = 1;
        ++nbMarques_;
    }
    return plusProche;
}

void TraceVecteurs::Avancer() {
    // After the last point the animation goes back to point 1.
    point_ = point_ >= NbPoints() ? 1 : point_ + 1;
}

int TraceVecteurs::PeriodeAnimation(int p) {
    const int v = std::clamp(p, VitesseMinimum, VitesseMaximum);
    // Exponential in the speed: at VitesseMaximum the period is 10·1−9 = 1, and 1000 below it is
    // 10·101−9 = 1001.
    return static_cast<int>(std::lround(10 * std::pow(101.0, (VitesseMaximum - v) / 1000.0) - 9));
}

void TraceVecteurs::Ouvrir(const SauvegardeVecteurs& sauvegarde) {
    etatAffichage = sauvegarde.etatAffichage;
    // The record holds marks 0-based and the array holds them 1-based.
    for (int a = 1; a <= PointsMarquables; ++a)
        marques_[static_cast<std::size_t>(a)] =
            sauvegarde.marques[static_cast<std::size_t>(a - 1)] != 0 ? 1 : 0;
    nbMarques_ = 0;
    point_ = 1;
    animation_ = false;
}

void TraceVecteurs::Fermer(SauvegardeVecteurs& sauvegarde, MotDemandes& demandes) const {
    sauvegarde.nomX = nomX_;
    sauvegarde.nomY = nomY_;
    sauvegarde.nomT = nomT_;
    sauvegarde.etatAffichage = etatAffichage;
    for (int a = 1; a <= PointsMarquables; ++a)
        sauvegarde.marques[static_cast<std::size_t>(a - 1)] = marques_[static_cast<std::size_t>(a)];
    // A redraw is requested once the record is filled.
    demandes.Demander(demande::Redessiner);
}

} // namespace pelavorine
