// The automatic measurements of a 65535-point 50 Hz sine in automatic mode (period by level
// crossings, extremes, mean and RMS value over the periods found), against the least any
// measurement of the mean and RMS value costs: one plain pass summing y and y² over the same
// points. The ratio of the two is printed after the runs.
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/MesuresAutomatiques.h"

#include "RapportTemps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

namespace {

using namespace pelavorine;

constexpr int kPoints = 65535;

struct Poste {
    HoteScripte hote;
    Travail travail{hote};
    int slot = 0;
    ReglagesMesures reglages = ReglagesMesures::Initiaux(3);

    Poste() {
        TableVariables& table = travail.Variables();
        table.ChangerNbPoints(kPoints, true);
        slot = table.CreerVariable(QStringLiteral("S"), kPoints, genre::Acquise);
        TypeId& v = *table.Variable(slot);
        // 10 µs a point: 50 Hz is 2000 points a period, about 32 periods.
        for (int i = 1; i <= kPoints; ++i)
            v.EcrirePoint(i, 2.0 * std::sin(2 * std::numbers::pi * 50 * (i - 1) * 1e-5));
        v.AfficherDans(1, true);
        MesuresAutomatiques::ChoisirCourbe(table, reglages, QStringLiteral("S"),
                                           UsageMesures::Bureau());
    }
};

Poste& LePoste() {
    static Poste poste;
    return poste;
}

void PasseSimple(benchmark::State& etat) {
    const TypeId& v = *LePoste().travail.Variables().Variable(LePoste().slot);
    const double* y = v.Valeurs().data();
    for (auto _ : etat) {
        double s = 0, q = 0;
        for (int i = 1; i <= kPoints; ++i) {
            s += y[i];
            q += y[i] * y[i];
        }
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(q);
    }
}

void MesureAutomatique(benchmark::State& etat) {
    Poste& p = LePoste();
    for (auto _ : etat) {
        auto r =
            MesuresAutomatiques::Mesurer(p.travail.Variables(), p.hote, p.travail.MotDesDemandes(),
                                         p.reglages, UsageMesures::Bureau());
        benchmark::DoNotOptimize(r);
        p.travail.EffacerDemandes(demande::Toutes);
    }
}

// Keeps each benchmark's time per iteration for the ratio.
} // namespace

BENCHMARK(PasseSimple)->Unit(benchmark::kMicrosecond);
BENCHMARK(MesureAutomatique)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RapportTemps rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const auto passe = rapport.temps.find("PasseSimple");
    const auto mesure = rapport.temps.find("MesureAutomatique");
    if (passe != rapport.temps.end() && mesure != rapport.temps.end() && passe->second > 0)
        std::printf("mesure automatique / passe simple : %.2f\n", mesure->second / passe->second);
    return 0;
}
