// Generating the signal of an analog output, 10 000 points of each form (one period, clamped
// to ±5 V, statistics included), against a plain std::sin loop over the same points.
#include "RapportTemps.h"

#include "core/acquisition/GenerationSorties.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/store/Genres.h"
#include "core/store/TypeSortie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace so = pelavorine::sorties;
using pelavorine::TypeSortie;

namespace {

constexpr int kPoints = 10000;

// Indexed in main by the form number itself, from so::FormeSinusoide to so::FormeVariable, so the
// names must stay in the order of those numbers.
const char* const kNoms[] = {"",      "sinusoïde", "créneau", "dent de scie",
                             "rampe", "constante", "variable"};

// Each run builds its own work and table, so no state passes from one form to the next; the setup
// stays outside the timed loop.
void Forme(benchmark::State& state) {
    pelavorine::HoteScripte hote;
    pelavorine::DescriptionVoies voies = pelavorine::DescriptionVoies::SansSysteme();
    voies.nomsSorties = {QStringLiteral("SA1")};
    pelavorine::Travail travail(hote, voies);
    pelavorine::TableVariables& table = travail.Variables();
    const int source =
        table.CreerVariable(QStringLiteral("SRC"), kPoints, pelavorine::genre::Calculee);
    // The source swings ±7, beyond the ±5 limits below, so a form that reads the source has points
    // to clamp.
    for (int i = 1; i <= kPoints; ++i)
        table.Variable(source)->EcrirePoint(i, std::cos(i * 0.01) * 7);

    TypeSortie& s = *pelavorine::regles::Sortie(table, 1);
    // The form number comes from the argument DenseRange gives this run.
    s.Forme = static_cast<std::uint8_t>(state.range(0));
    s.CaseSource = static_cast<std::int16_t>(source);
    s.Periodes = 1.0;
    // A span from -6 to 4 reaches below the -5 limit, so the low end of each form gets clamped
    // too.
    s.MinimumSignal = -6.0;
    s.MaximumSignal = 4.0;
    const so::Limites limites{-5.0, 5.0};
    for (auto _ : state) {
        // The returned text is kept from elimination but not checked, so a refused generation is
        // timed like an accepted one.
        const QString refus = so::GenererSortie(s, table, kPoints, limites);
        benchmark::DoNotOptimize(refus);
        benchmark::DoNotOptimize(s.Valeurs().data());
    }
}

// The loop fills indices 1 to kPoints and leaves element 0 unused, so it writes the same number of
// points as the generated output; the step 2π/kPoints covers one period.
void Sinus(benchmark::State& state) {
    std::vector<double> y(kPoints + 1);
    const double pas = 2 * std::numbers::pi / kPoints;
    for (auto _ : state) {
        for (int i = 1; i <= kPoints; ++i)
            y[static_cast<std::size_t>(i)] = std::sin(pas * (i - 1));
        benchmark::DoNotOptimize(y.data());
        // Forces the stores into y to happen, so the loop is not reduced to its last value.
        benchmark::ClobberMemory();
    }
}

} // namespace

constexpr int kRepetitions = 12;
// One benchmark per form, named "Forme/<n>", the names main looks up.
BENCHMARK(Forme)
    ->DenseRange(so::FormeSinusoide, so::FormeVariable)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();
BENCHMARK(Sinus)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();

int main(int argc, char** argv) {
    InitialiserEntrelace(argc, argv);
    RapportTemps rapport(true);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const double sinus = rapport.temps["Sinus"];
    for (int f = so::FormeSinusoide; f <= so::FormeVariable; ++f) {
        const double t = rapport.temps["Forme/" + std::to_string(f)];
        // A form filtered out on the command line, or a zero time, is skipped rather than divided
        // by.
        if (t > 0 && sinus > 0)
            std::printf("%d points (médianes), %s : %.1f us ; std::sin %.1f us ; rapport %.2f "
                        "(budget 2)\n",
                        kPoints, kNoms[f], t, sinus, t / sinus);
    }
    return 0;
}
