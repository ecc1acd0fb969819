/*
 * Reads a source variable into a 1-based curve against its abscissas, then runs the numeric
 * library's smoothing, derivation, running integral and definite integral over it, returning the
 * library's status codes. PointBorne turns an area's abscissa bounds into point indices for Aire,
 * and InterpolerLineaire resamples a rising curve at target abscissas. CreerDestination makes the
 * stored variable the results go into. Element 0 of every table these functions fill is set to 0
 * and never read as data.
 */
#include "core/analysis/OperationsTraitement.h"

#include "core/store/FenetresVariables.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/TraceCourbe.h"

#include <algorithm>
#include <cmath>

namespace pelavorine::traitement {

namespace {
// The largest point count a destination can be made with; any n above it makes CreerDestination
// return slot 0.
constexpr int kCapaciteMaximum = 0xFFFF;

// A 1-based table of n points needs n + 1 elements: a size of 5 holds n up to 4.
bool Contient(std::span<const double> t, int n) {
    return n >= 0 && t.size() > static_cast<std::size_t>(n);
}
} // namespace

Courbe LireCourbe(const TableVariables& table, const TypeId& source, int fenetre,
                  const QString& parRapport) {
    const FenetresVariables& fenetres = table.Fenetres();
    // A window number outside 1..NbFenetres, or one that does not exist, counts as no window.
    if (fenetre < 1 || fenetre > FenetresVariables::NbFenetres || !fenetres.Existe(fenetre))
        fenetre = 0;
    const int slotX = table.IndexVariable(parRapport.trimmed());
    const TypeId* x = table.Variable(slotX);
    // The window's own abscissa is the curve as drawn there, its own abscissa included.
    const bool parFenetre = fenetre != 0 && (!x || slotX == fenetres.CaseAbscisse(fenetre));
    // With no window and no named variable, the time variable gives the abscissas.
    if (!parFenetre && !x) x = table.Variable(table.CaseTemps());

    Courbe c;
    // The count is capped by the source's capacity, and a negative count becomes 0.
    c.n = std::max(std::min(source.NbPoints, source.Capacite()), 0);
    // Against a variable, only the points both hold: a source of 100 and an abscissa of 80 give
    // 80; no abscissa variable at all gives 0 points.
    if (!parFenetre) c.n = x ? std::min(c.n, std::min(x->NbPoints, x->Capacite())) : 0;
    c.x.assign(static_cast<std::size_t>(c.n) + 1, 0.0);
    c.y.assign(static_cast<std::size_t>(c.n) + 1, 0.0);
    if (parFenetre) {
        const SourceAbscisse abscisse(source, table, fenetre);
        for (int i = 1; i <= c.n; ++i)
            c.x[static_cast<std::size_t>(i)] = abscisse.Valeur(i);
    } else {
        for (int i = 1; i <= c.n; ++i)
            c.x[static_cast<std::size_t>(i)] = x->LirePoint(i);
    }
    for (int i = 1; i <= c.n; ++i)
        c.y[static_cast<std::size_t>(i)] = source.LirePoint(i);
    return c;
}

int Lisser(const Courbe& c, int ordre, std::vector<double>& sortie) {
    sortie.assign(static_cast<std::size_t>(std::max(c.n, 0)) + 1, 0.0);
    return numerique::LissagePolynomial(c.n, c.x, c.y, ordre, c.n, sortie);
}

int Deriver(const Courbe& c, bool lisser, std::vector<double>& sortie) {
    sortie.assign(static_cast<std::size_t>(std::max(c.n, 0)) + 1, 0.0);
    // The derivative is evaluated at the curve's own abscissas, since c.x is passed both as the
    // data and as the targets.
    const int statut = numerique::DeriveeNumerique(c.n, c.x, c.y, 3, c.x, c.n, sortie);
    if (statut != numerique::statut::Succes || !lisser) return statut;
    std::vector<double> lisse(sortie.size(), 0.0);
    // Smoothing only runs after a successful derivation; its status is returned, and the swap puts
    // its output in sortie whatever that status is.
    const int s = numerique::LissagePolynomial(c.n, c.x, sortie, OrdreLissageDerivee, c.n, lisse);
    sortie.swap(lisse);
    return s;
}

int Primitive(const Courbe& c, std::vector<double>& sortie) {
    sortie.assign(static_cast<std::size_t>(std::max(c.n, 0)) + 1, 0.0);
    return numerique::IntegraleCumulee(c.n, c.x, c.y, sortie);
}

int PointBorne(std::span<const double> x, int n, double v, int sinon) {
    // No points, a table too short for n, or a NaN bound all give the caller's fallback.
    if (n < 1 || !Contient(x, n) || std::isnan(v)) return sinon;
    for (int i = 1; i < n; ++i) {
        const double a = x[static_cast<std::size_t>(i)];
        const double b = x[static_cast<std::size_t>(i) + 1];
        // With X = 0, 1, 2 and v = 1 the result is 2, since [1, 2) holds it; with falling X = 2,
        // 1, 0 it is 1, since (1, 2] holds it.
        if (a > b ? (b < v && v <= a) : (a <= v && v < b)) return i;
    }
    // Beyond an end, the end: swapping the bounds then only changes the sign.
    const double debut = x[1], fin = x[static_cast<std::size_t>(n)];
    const bool montante = fin >= debut;
    // With X rising from 0 to 10, v = 12 gives n and v = −3 gives 1.
    if (montante ? v >= fin : v <= fin) return n;
    if (montante ? v <= debut : v >= debut) return 1;
    return sinon;
}

numerique::Integrale Aire(const Courbe& c, double inferieure, double superieure) {
    const int i1 = PointBorne(c.x, c.n, inferieure, 1);
    const int i2 = PointBorne(c.x, c.n, superieure, c.n);
    numerique::Integrale r = numerique::IntegraleDefinie(c.x, c.y, i2, i1);
    // The points alone carry no order, so reversed bounds negate the value here.
    if (inferieure > superieure) r.valeur = -r.valeur;
    return r;
}

int InterpolerLineaire(int n, std::span<const double> x, std::span<const double> y,
                       std::span<const double> u, int m, std::span<double> v) {
    if (n < 2) return numerique::statut::TropPeuDePoints;
    if (m < 0 || !Contient(x, n) || !Contient(y, n) || !Contient(u, m) || !Contient(v, m))
        return numerique::statut::TableInvalide;
    // Abscissas that do not strictly rise return the check's status before anything is written to
    // v.
    if (const int s = numerique::VerifierCroissance(x, n); s != numerique::statut::Succes) return s;
    // i is the right end of the current segment; starting at 2 keeps i − 1 at 1 or more.
    std::size_t i = 2;
    const auto fin = static_cast<std::size_t>(n);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(m); ++j) {
        // A target before the previous one walks back (targets normally rise).
        while (i > 2 && u[j] < x[i - 1])
            --i;
        // The walk stops at n, so a target past X(n) extends the last segment: X = 0, 1, 2, Y = 0,
        // 10, 30 and u = 3 give 10 + 20 × (3 − 1) = 50.
        while (i < fin && x[i] <= u[j])
            ++i;
        v[j] = y[i - 1] + (y[i] - y[i - 1]) / (x[i] - x[i - 1]) * (u[j] - x[i - 1]);
    }
    return numerique::statut::Succes;
}

int CreerDestination(TableVariables& table, const QString& nom, int n) {
    // A count of 0, a negative one, or one above the cap makes nothing.
    if (n < 1 || n > kCapaciteMaximum) return 0;
    const QString nomDestination = nom.trimmed();
    const int existante = table.IndexVariable(nomDestination);
    std::uint16_t g = genre::Acquise;
    // Only the Entree bit is carried over from a variable of the same name, so a channel stays a
    // channel while the rest becomes a stored variable.
    if (const TypeId* v = table.Variable(existante)) g |= v->Genre & genre::Entree;
    const int slot = table.CreerVariable(nomDestination, n, g);
    TypeId* v = table.Variable(slot);
    if (!v) return 0;
    if (v->Capacite() != n || !v->APoints()) {
        // Out of memory: a variable made for nothing goes again.
        if (existante == 0) table.SupprimerCase(slot);
        return 0;
    }
    v->Premier = 1;
    return slot;
}

} // namespace pelavorine::traitement
