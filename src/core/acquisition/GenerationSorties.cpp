/*
 * Turns an analog output's settings into its point array and keeps every output in line with them.
 * GenererSortie first checks the period count, then sizes the output. It then either draws a
 * built-in form through Remplir, which repeats a period of P points, or copies a source variable.
 * Each point is clamped to the calibre range that LimitesCalibre asks of the interface.
 * RegenererSorties walks every slot of the table, empties the outputs that can no longer emit, and
 * regenerates the others as the requested scope and a pending sheet run allow.
 */
#include "core/acquisition/GenerationSorties.h"

#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/ListeVariables.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>

namespace pelavorine::sorties {

namespace {

// Beyond this many points per period the signal never reaches its second period (the time
// base holds far fewer points); the bound keeps the counters exact.
constexpr double PeriodeMaximale = 1e15;

// Writes points 1..n: the value of the form at k, clamped; k restarts at 0 after P − 1. The
// form is a lambda the compiler inlines: one pass, no call per point.
template <typename Forme>
void Remplir(double* points, int n, std::int64_t p, const Limites& l, Forme forme) {
    std::int64_t k = 0;
    for (int i = 1; i <= n; ++i) {
        points[i] = std::clamp(forme(k), l.minimum, l.maximum);
        if (++k == p) k = 0;
    }
}

void RemplirForme(double* points, int n, int forme, std::int64_t p, double mini, double maxi,
                  const Limites& l) {
    const double etendue = maxi - mini;
    const double milieu = (maxi + mini) / 2;
    const double demiEtendue = etendue / 2;
    const auto P = static_cast<double>(p);
    // These three are integer divisions of p, done before conversion, so they fall on whole
    // points. Example: p = 10 gives demi 5, q1 2 and q3 7 (30 / 4).
    const auto demi = static_cast<double>(p / 2);
    const auto q1 = static_cast<double>(p / 4);
    const auto q3 = static_cast<double>(3 * p / 4);
    switch (forme) {
    case FormeSinusoide: {
        const double deuxPi = 2 * std::numbers::pi;
        Remplir(points, n, p, l, [=](std::int64_t k) {
            return milieu + demiEtendue * std::sin(deuxPi * static_cast<double>(k) / P);
        });
        break;
    }
    case FormeCreneau:
        // k from 0 through demi inclusive is high, the rest low. With p = 10, points k = 0..5 are
        // at maxi and k = 6..9 are at mini.
        Remplir(points, n, p, l,
                [=](std::int64_t k) { return static_cast<double>(k) <= demi ? maxi : mini; });
        break;
    case FormeDentDeScie:
        // Rises from milieu to maxi over 0..q1, falls to mini at q3, then climbs back toward
        // milieu at P. With p = 10: k = 1 gives milieu + demiEtendue / 2, and k = 7 gives maxi − 5
        // × etendue / 5 = mini.
        Remplir(points, n, p, l, [=](std::int64_t k) {
            const auto x = static_cast<double>(k);
            // With 2 or 3 points per period the rise has no length: it starts, and ends, at
            // the middle.
            if (x <= q1) return q1 > 0 ? milieu + demiEtendue * x / q1 : milieu;
            if (x <= q3) return maxi - (x - q1) * etendue / demi;
            return mini + demiEtendue * (x - q3) / (P - q3);
        });
        break;
    case FormeRampe:
        Remplir(points, n, p, l,
                [=](std::int64_t k) { return mini + static_cast<double>(k) * etendue / (P - 1); });
        break;
    default: // FormeConstante
        Remplir(points, n, p, l, [=](std::int64_t) { return maxi; });
        break;
    }
}

void CopierSource(double* points, int n, const TypeId& source, const Limites& l) {
    const std::span<const double> valeurs = source.Valeurs();
    // Source points are indexed from 1, like the output's. Example: a source holding 500 points
    // copied into 1000 fills 1..500 from it and 501..1000 with the clamped 0.
    const int dernier = valeurs.empty() ? 0 : std::min(source.NbPoints, source.Capacite());
    const int communs = std::min(n, dernier);
    for (int i = 1; i <= communs; ++i)
        points[i] = std::clamp(valeurs[static_cast<std::size_t>(i)], l.minimum, l.maximum);
    // Beyond the source's last point the output rests at 0 V, or the nearest the calibre allows.
    std::fill(points + communs + 1, points + n + 1, std::clamp(0.0, l.minimum, l.maximum));
}

bool FormeConnue(int forme) {
    return forme >= FormeSinusoide && forme <= FormeVariable;
}

// Both dereference the variable at CaseSource. RegenererSorties reaches them only for a
// FormeVariable output whose source SourceDisponible has just accepted.
bool SourceCalculee(const TableVariables& table, const TypeSortie& s) {
    return table.Variable(s.CaseSource)->Genre & genre::Calculee;
}

bool SourceAcquise(const TableVariables& table, const TypeSortie& s) {
    return table.Variable(s.CaseSource)->Genre & genre::Acquise;
}

} // namespace

// The output is addressed on the interface as channel 8 + output, so output 2 asks channel 10.
// Non-finite bounds, or a range that is empty or reversed, give the default ±LimiteParDefaut.
Limites LimitesCalibre(const PointsEntree& interface, int sortie, int calibre) {
    if (!interface.LimitesCalibreSA) return {};
    double mini = 0;
    double maxi = 0;
    interface.LimitesCalibreSA(static_cast<std::uint8_t>(8 + sortie),
                               static_cast<std::uint8_t>(calibre), &mini, &maxi);
    if (!std::isfinite(mini) || !std::isfinite(maxi) || !(mini < maxi)) return {};
    return {mini, maxi};
}

bool SourceDisponible(const TableVariables& table, int slot) {
    return VariableAcceptee(table, slot, fenetreListe::SansCondition, filtre::RefuserSpectre) &&
           !(table.Variable(slot)->Genre & genre::Sortie);
}

QString GenererSortie(TypeSortie& sortie, const TableVariables& table, int nbPoints,
                      const Limites& limites) {
    int forme = sortie.Forme;
    // An unknown form, FormeNonAffectee included, returns empty with the output untouched, which
    // reads as success. RegenererSorties screens these out before calling.
    if (!FormeConnue(forme)) return {}; // nothing to emit
    if (nbPoints < 1) return AucunPoint;
    if (forme == FormeVariable && !SourceDisponible(table, sortie.CaseSource))
        forme = FormeSinusoide;

    std::int64_t p = 0;
    if (forme != FormeVariable) {
        // Checked before anything changes: a refused signal leaves the output as it was.
        const double periodes = sortie.Periodes;
        // The number of points per period. Example: with 1000 points, 3 periods give 333; 600 give
        // 2 (1.67 rounded); 700 give 1, which is refused. NaN or non-positive counts give 0, which
        // is also refused.
        const double parPeriode =
            std::isfinite(periodes) && periodes > 0 ? std::round(nbPoints / periodes) : 0.0;
        if (!(parPeriode >= 2)) return TropDePeriodes;
        // Capping at PeriodeMaximale keeps the conversion to int64 in range when the period count
        // is tiny.
        p = static_cast<std::int64_t>(std::min(parPeriode, PeriodeMaximale));
    }

    sortie.FixerCapacite(nbPoints);
    const std::span<double> valeurs = sortie.Valeurs();
    // Index 0 is unused, hence + 1. When storage falls short, the form and point count stay as
    // they were.
    if (valeurs.size() < static_cast<std::size_t>(nbPoints) + 1) return MemoireInsuffisante;
    sortie.Forme = static_cast<std::uint8_t>(forme);

    if (forme == FormeVariable)
        CopierSource(valeurs.data(), nbPoints, *table.Variable(sortie.CaseSource), limites);
    else
        RemplirForme(valeurs.data(), nbPoints, forme, p, sortie.MinimumSignal, sortie.MaximumSignal,
                     limites);
    // NbPoints is set only after the fill, then the statistics are recomputed from the new points.
    sortie.NbPoints = nbPoints;
    sortie.CalculerStatistiques();
    sortie.ARegenerer = false;
    return {};
}

BilanRegeneration RegenererSorties(TableVariables& table, const PointsEntree& interface,
                                   Regeneration quoi, bool feuilleEnAttente) {
    BilanRegeneration bilan;
    for (int slot = 1; slot <= table.DerniereCase(); ++slot) {
        auto* s = dynamic_cast<TypeSortie*>(table.Variable(slot));
        if (!s) continue;
        const bool parVariable = s->Forme == FormeVariable;
        // Reset: the output is driven to 0 V, cut down to one point and reported in remisesAZero.
        // The scope in quoi does not spare it.
        if (!FormeConnue(s->Forme) || (parVariable && !SourceDisponible(table, s->CaseSource))) {
            if (interface.EcrireSA_Reel) interface.EcrireSA_Reel(s->Numero, 0.0);
            s->Tronquer(1);
            s->CalculerStatistiques();
            bilan.remisesAZero.push_back(s->Numero);
            continue;
        }
        const bool calculee = parVariable && SourceCalculee(table, *s);
        // ParVariables leaves alone the built-in forms, and the outputs fed by a variable that is
        // neither calculated nor acquired.
        if (quoi == Regeneration::ParVariables &&
            !(parVariable && (calculee || SourceAcquise(table, *s))))
            continue;
        // The sheet's next run rewrites that variable: the output follows it then.
        if (calculee && feuilleEnAttente) continue;
        // Every output is regenerated on the table's current point count. A refusal leaves its
        // previous points in place and adds "name : reason" to the report.
        const QString refus = GenererSortie(*s, table, table.NbPoint(),
                                            LimitesCalibre(interface, s->Numero, s->Calibre));
        if (refus.isEmpty())
            bilan.regenerees.push_back(s->Numero);
        else
            bilan.refus << s->Nom + QStringLiteral(" : ") + refus;
    }
    return bilan;
}

} // namespace pelavorine::sorties
