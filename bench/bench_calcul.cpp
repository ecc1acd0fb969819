// The calculation sheet against the same ten formulas written as C++ loops
// and against muParser evaluating them point by point, over NBPOINT = 10000.
#include "core/calc/FeuilleCalcul.h"
#include "core/calc/MoteurCalcul.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int N = 10000;

// The ten lines run in this order. The first one writes U2, and P, F and H read it, so it must
// come before them.
const char* const kFeuille[] = {
    "U2=U1*R/(R+R1)",       "P=U1*U2/R",        "A=SQRT(ABS(U1))+1",
    "B=SIN(2*PI*50*T)*U1",  "C=EXP(-T/0.01)*5", "D=LN(ABS(U1)+1)-LOG(R)",
    "E=SI(U1>0,U1,-U1)",    "F=U1^2+U2^2",      "G=COS(T*100)+SIN(T*100)",
    "H=(U1-U2)/(U1+U2+10)",
};
// These are the same ten formulas in muParser syntax, index for index with kFeuille and with the
// rows r[k] of CPlusPlus. LOG becomes log10, SI becomes the ternary operator, and PI becomes _pi.
const char* const kMuParser[] = {
    "U1*R/(R+R1)",        "U1*U2/R",        "sqrt(abs(U1))+1",
    "sin(2*_pi*50*T)*U1", "exp(-T/0.01)*5", "ln(abs(U1)+1)-log10(R)",
    "U1>0 ? U1 : -U1",    "U1^2+U2^2",      "cos(T*100)+sin(T*100)",
    "(U1-U2)/(U1+U2+10)",
};
// This must equal the length of both kFeuille and kMuParser. Each benchmark loops over it and
// counts its items by it.
constexpr int kLignes = 10;

double Signal(int i) {
    return 3.0 * std::sin(i * 0.01) + 0.1 * (i % 7);
}

// U1 is filled at points 1 to N, as the sheet reads it. R and R1 are one-point variables whose
// value is written at index 0.
struct Travail10000 {
    pelavorine::HoteScripte hote;
    pelavorine::Travail travail{hote};
    Travail10000() {
        auto& t = travail.Variables();
        t.ChangerNbPoints(N, true);
        const int u1 = t.CreerVariable("U1", N, pelavorine::genre::Acquise);
        for (int i = 1; i <= N; ++i)
            t.Variable(u1)->EcrirePoint(i, Signal(i));
        t.Variable(t.CreerVariable("R", 1, pelavorine::genre::Acquise))->EcrirePoint(0, 1000);
        t.Variable(t.CreerVariable("R1", 1, pelavorine::genre::Acquise))->EcrirePoint(0, 2200);
    }
};

// The ten lines run as a sheet, as "Lancer les calculs" runs it: by blocks of that many points
// (the argument), or with 0 every point through the interpreter (the evaluation before
// blocks).
void Feuille(benchmark::State& state) {
    // Each case builds its own work, so one argument's block settings never carry over into the
    // next case.
    Travail10000 w;
    // An argument of 0 turns blocks off and leaves tailleBloc at whatever the engine already
    // holds.
    w.travail.Moteur().blocs = state.range(0) != 0;
    if (state.range(0) != 0) w.travail.Moteur().tailleBloc = static_cast<int>(state.range(0));
    QStringList lignes;
    for (const char* ligne : kFeuille)
        lignes << QString::fromLatin1(ligne);
    pelavorine::FeuilleCalcul& feuille = w.travail.Feuille();
    feuille.FixerLignes(lignes);
    for (auto _ : state) {
        feuille.LancerFeuille(0);
        if (feuille.etat.statut != 0) state.SkipWithError("erreur dans la feuille");
    }
    // Items count one formula on one point. For example, 50 iterations give 50 × 10000 × 10 = 5
    // 000 000 items, which makes the rates of the sheet, C++ and muParser comparable.
    state.SetItemsProcessed(state.iterations() * N * kLignes);
}

void CPlusPlus(benchmark::State& state) {
    std::vector<double> u1(N + 1), t(N + 1);
    for (int i = 1; i <= N; ++i) {
        u1[i] = Signal(i);
        // Point 1 sits at t = 0, and each following point is 200 µs later.
        t[i] = (i - 1) * 200e-6;
    }
    std::vector<std::vector<double>> r(kLignes, std::vector<double>(N + 1));
    const double R = 1000, R1 = 2200, pi = std::numbers::pi;
    for (auto _ : state) {
        for (int i = 1; i <= N; ++i)
            r[0][i] = u1[i] * R / (R + R1);
        for (int i = 1; i <= N; ++i)
            r[1][i] = u1[i] * r[0][i] / R;
        for (int i = 1; i <= N; ++i)
            r[2][i] = std::sqrt(std::fabs(u1[i])) + 1;
        for (int i = 1; i <= N; ++i)
            r[3][i] = std::sin(2 * pi * 50 * t[i]) * u1[i];
        for (int i = 1; i <= N; ++i)
            r[4][i] = std::exp(-t[i] / 0.01) * 5;
        for (int i = 1; i <= N; ++i)
            r[5][i] = std::log(std::fabs(u1[i]) + 1) - std::log10(R);
        for (int i = 1; i <= N; ++i)
            r[6][i] = u1[i] > 0 ? u1[i] : -u1[i];
        for (int i = 1; i <= N; ++i)
            r[7][i] = std::pow(u1[i], 2) + std::pow(r[0][i], 2);
        for (int i = 1; i <= N; ++i)
            r[8][i] = std::cos(t[i] * 100) + std::sin(t[i] * 100);
        for (int i = 1; i <= N; ++i)
            r[9][i] = (u1[i] - r[0][i]) / (u1[i] + r[0][i] + 10);
        // Without these two calls, the compiler could drop loops whose results are never read.
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * N * kLignes);
}

void MuParser(benchmark::State& state) {
    // Each parser keeps the addresses of these locals. Eval reads whatever values they hold at the
    // moment it is called.
    double U1 = 0, U2 = 0, T = 0, R = 1000, R1 = 2200;
    std::vector<mu::Parser> parsers(kLignes);
    for (int k = 0; k < kLignes; ++k) {
        parsers[k].DefineVar("U1", &U1);
        parsers[k].DefineVar("U2", &U2);
        parsers[k].DefineVar("T", &T);
        parsers[k].DefineVar("R", &R);
        parsers[k].DefineVar("R1", &R1);
        parsers[k].SetExpr(kMuParser[k]);
    }
    std::vector<double> u1(N + 1), u2(N + 1);
    std::vector<std::vector<double>> r(kLignes, std::vector<double>(N + 1));
    for (int i = 1; i <= N; ++i)
        u1[i] = Signal(i);
    for (auto _ : state) {
        for (int k = 0; k < kLignes; ++k)
            for (int i = 1; i <= N; ++i) {
                U1 = u1[i];
                // Row 0 does not read U2, so its pass fills r[0] before any later row reads it as
                // U2.
                U2 = r[0][i];
                T = (i - 1) * 200e-6;
                r[k][i] = parsers[k].Eval();
            }
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * N * kLignes);
}

} // namespace

// The engine's default block size is set against 0, which sends every point through the
// interpreter.
BENCHMARK(Feuille)
    ->Arg(pelavorine::MoteurCalcul::TailleBlocParDefaut)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
// The block sizes tried.
BENCHMARK(Feuille)->Arg(64)->Arg(128)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(CPlusPlus)->Unit(benchmark::kMillisecond);
BENCHMARK(MuParser)->Unit(benchmark::kMillisecond);
