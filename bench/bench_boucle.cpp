// The interfaces' block loop on one second of a 44,100 Hz stereo card (an unpaced fake source):
// 44 100 points decimated, 4 410 points averaged by 10, and 30 000 points read between frames
// at 6.4 frames a point over 192 000 frames. A real-time card leaves the loop one second per
// second of signal: the ratio to one second is the share of a processor it takes.
#include "RapportTemps.h"

#include <kit/Boucle.h>
#include <kit/FausseSource.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace kit = pelavorine::kit;

namespace {

double Signal(int voie, uint64_t trame) {
    return 0.5 * std::sin(0.01 * static_cast<double>(trame) + voie);
}

struct Cas {
    kit::Reduction reduction;
    int points;
    double frequence;
    int facteur;
    double pas;
};
const Cas kCas[] = {
    {kit::Reduction::Decimer, 44100, 44100, 1, 1},
    {kit::Reduction::Moyenner, 4410, 44100, 10, 1},
    {kit::Reduction::Interpoler, 30000, 192000, 1, 6.4},
};

void Boucle(benchmark::State& state) {
    const Cas& c = kCas[state.range(0)];
    kit::Bloc bloc;
    bloc.cases = {{0, 1.0}, {1, 1.0}};
    bloc.points = c.points;
    bloc.reduction = c.reduction;
    bloc.facteur = c.facteur;
    bloc.pas = c.pas;
    std::vector<int16_t> tampon(1 + 2 * static_cast<size_t>(c.points));
    tampon[0] = 2;
    for (auto _ : state) {
        kit::FausseSource source(2, c.frequence, Signal, false);
        source.Demarrer();
        int32_t acquis = 0;
        benchmark::DoNotOptimize(kit::AcquerirBloc(source, bloc, tampon.data(), &acquis));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(Boucle)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    InitialiserEntrelace(argc, argv);
    RapportTemps rapport(true);
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const char* noms[] = {"décimés", "moyennés", "interpolés"};
    for (int i = 0; i < 3; ++i)
        std::printf("Une seconde de carte, points %s : %.4f s par seconde (budget 1)\n", noms[i],
                    rapport.temps["Boucle/" + std::to_string(i)] * 1e-3);
    return 0;
}
