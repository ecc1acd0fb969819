// A whole Fourier analysis (the check of the abscissas for resampling, the weighting, the
// transform, the frequency variable and the five spectra with their statistics) against
// FFTW's real transform of the same points (planned once with FFTW_MEASURE, outside the
// timing), in the same run: 16384 even points transformed as they are, and 10000 uneven
// points resampled onto 8192 (against FFTW on the 8192 resampled points). The numeric
// library's transform alone on the same points shows its share. Each is repeated, the
// repetitions of all of them interleaved in a random order so that a change of the machine's
// load falls on all alike; the ratios of the medians are printed after the runs.
#include "core/analysis/AnalyseFourier.h"
#include "core/calc/BibliothequeNumerique.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "RapportTemps.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace pelavorine;

constexpr double kPas = 1e-4;

double Valeur(double t) {
    return 2 * std::sin(2 * std::numbers::pi * 50 * t) +
           0.3 * std::cos(2 * std::numbers::pi * 730 * t) + 0.1 * std::sin(t * 9000);
}

// A work holding the signal "U" of n points (uneven abscissas when asked), shown in window 1,
// and the analysis set to compute the five spectra with a Hamming window.
struct Poste {
    HoteScripte hote;
    Travail travail{hote};
    AnalyseFourier analyse{travail.Variables(), travail.TableDesFenetres(), hote,
                           travail.MotDesDemandes(), travail.analyse};

    Poste(int n, bool irregulier) {
        TableVariables& table = travail.Variables();
        table.ChangerNbPoints(n, true);
        table.CreerBaseDeTemps(kPas);
        const int slot = table.CreerVariable(QStringLiteral("U"), n, genre::Acquise);
        TypeId& u = *table.Variable(slot);
        if (irregulier) u.NomAbscisse = QStringLiteral("X");
        for (int i = 1; i <= n; ++i) {
            double t = (i - 1) * kPas;
            if (irregulier) {
                t += 0.3 * kPas * std::sin(i * 0.7);
                u.EcrireAbscisse(i, t);
            }
            u.EcrirePoint(i, Valeur(t));
        }
        u.CalculerStatistiques();
        u.AfficherDans(1, true);
        analyse.Ouvrir();
        analyse.ChoisirSignal(QStringLiteral("U"));
        EnregistrementAnalyse e = analyse.Enregistrement();
        for (SpectreAnalyse& s : e.spectres)
            s.montre = true;
        e.ponderation = EnregistrementAnalyse::Hamming;
        analyse.Modifier(e, false);
        travail.analyse.garderTableaux = true; // to hand the points transformed to FFTW
        analyse.Calculer(false);
        travail.analyse.garderTableaux = false;
    }
};

Poste& LePoste(int n) {
    static std::map<int, std::unique_ptr<Poste>> postes;
    std::unique_ptr<Poste>& p = postes[n];
    if (!p) p = std::make_unique<Poste>(n, n != 16384);
    return *p;
}

void Analyse(benchmark::State& etat) {
    Poste& p = LePoste(static_cast<int>(etat.range(0)));
    for (auto _ : etat)
        if (p.analyse.Calculer(false) != 0) etat.SkipWithError("Calculer failed");
}

// FFTW's plan for the points the analysis transforms (the resampled ones for uneven
// abscissas), made once per case.
struct PlanFftw {
    int n = 0;
    double* entree = nullptr;
    fftw_complex* sortie = nullptr;
    fftw_plan plan = nullptr;

    explicit PlanFftw(const TableauxAnalyse& t)
        : n(t.M), entree(fftw_alloc_real(n)), sortie(fftw_alloc_complex(n / 2 + 1)),
          plan(fftw_plan_dft_r2c_1d(n, entree, sortie, FFTW_MEASURE)) {
        for (int i = 0; i < n; ++i)
            entree[i] = t.y[i + 1]; // after planning, which overwrites it
    }
    ~PlanFftw() {
        fftw_destroy_plan(plan);
        fftw_free(sortie);
        fftw_free(entree);
    }
    PlanFftw(const PlanFftw&) = delete;
    PlanFftw& operator=(const PlanFftw&) = delete;
};

// The points the analysis transforms.
TableauxAnalyse Tableaux(Poste& p) {
    p.travail.analyse.garderTableaux = true;
    p.analyse.Calculer(false);
    p.travail.analyse.garderTableaux = false;
    return p.travail.analyse.tableaux;
}

void Fftw(benchmark::State& etat) {
    const int cas = static_cast<int>(etat.range(0));
    static std::map<int, std::unique_ptr<PlanFftw>> plans;
    std::unique_ptr<PlanFftw>& f = plans[cas];
    if (!f) f = std::make_unique<PlanFftw>(Tableaux(LePoste(cas)));
    for (auto _ : etat) {
        fftw_execute(f->plan);
        benchmark::DoNotOptimize(f->sortie);
        benchmark::ClobberMemory();
    }
    etat.counters["M"] = f->n;
}

// The transform alone on the same points, with the same window: the part of the analysis
// that is the numeric library's.
void Noyau(benchmark::State& etat) {
    const TableauxAnalyse t = Tableaux(LePoste(static_cast<int>(etat.range(0))));
    std::vector<double> re(t.re.size()), im(t.im.size());
    for (auto _ : etat) {
        const numerique::Transformee r = numerique::TransformeeFourier(
            t.M, t.y, numerique::Fenetre::Hamming, false, false, re, im);
        benchmark::DoNotOptimize(r);
        benchmark::DoNotOptimize(re.data());
    }
}

} // namespace

constexpr int kRepetitions = 12;
BENCHMARK(Analyse)
    ->Arg(16384)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();
BENCHMARK(Fftw)
    ->Arg(16384)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();
BENCHMARK(Noyau)
    ->Arg(16384)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    InitialiserEntrelace(argc, argv);
    RapportTemps rapport(true);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    for (const char* n : {"16384", "10000"}) {
        const double a = rapport.temps[std::string("Analyse/") + n];
        const double f = rapport.temps[std::string("Fftw/") + n];
        const double k = rapport.temps[std::string("Noyau/") + n];
        if (a > 0 && f > 0 && k > 0)
            std::printf("%s points (médianes) : analyse %.1f us ; FFTW r2c %.1f us ; rapport %.2f "
                        "(transformée seule %.1f us, rapport %.2f)\n",
                        n, a, f, a / f, k, k / f);
    }
    return 0;
}
