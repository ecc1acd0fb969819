// The whole "Calculer" of the differential-equations dialog for a damped oscillator driven by
// a sine, over 65535 points (one Runge–Kutta step per interval, then the solution, derivative
// and excitation variables filled, their statistics, the windows and their scales), against
// a bare fourth-order Runge–Kutta loop over the same steps with the right-hand side written in
// C++ (the least any solver must do). The ratio of the two is printed after the runs.
#include "core/analysis/EquationDifferentielle.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "RapportTemps.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace pelavorine;

constexpr int kPoints = 65535;
// y'' + 0.5·y' + (2π·5)²·y = sin(2π·3·x) on [0, 10], from y = 1, y' = 0.
constexpr double kA = 1, kB = 0.5, kW = 2 * std::numbers::pi * 5, kC = kW * kW;
constexpr double kE = 1, kF = 3, kMin = 0, kMax = 10;

struct Poste {
    HoteScripte hote;
    Travail travail{hote};
    EquationDifferentielle dialogue{travail.Variables(), travail.TableDesFenetres(), hote,
                                    travail.MotDesDemandes(), travail.equation};

    Poste() {
        travail.Variables().ChangerNbPoints(kPoints, true);
        dialogue.Ouvrir();
        EnregistrementEquation e = dialogue.Enregistrement();
        e.forme = EnregistrementEquation::Ordre2;
        e.a = kA;
        e.b = kB;
        e.c = kC;
        e.excitation = EnregistrementEquation::Sinus;
        e.E = kE;
        e.F = kF;
        e.Phi = 0;
        e.min = kMin;
        e.max = kMax;
        e.y0 = 1;
        e.yp0 = 0;
        for (CourbeEquation& c : e.courbes)
            c.montree = true;
        dialogue.Modifier(e);
    }
};

Poste& LePoste() {
    static Poste poste;
    return poste;
}

double gDernierProgramme = 0, gDernierDirect = 0;

void Programme(benchmark::State& etat) {
    Poste& p = LePoste();
    for (auto _ : etat) {
        p.travail.equation->calcule = false; // computed again, not only shown
        if (!p.dialogue.Calculer().Reussi()) etat.SkipWithError("Calculer failed");
    }
    const TypeId* y = p.travail.Variables().Variable(
        p.travail.Variables().IndexVariable(QStringLiteral("Solution")));
    gDernierProgramme = y ? y->LirePoint(kPoints) : 0;
}

void Direct(benchmark::State& etat) {
    std::vector<double> x(kPoints + 1), y(kPoints + 1), z(kPoints + 1);
    const int pas = kPoints - 1;
    const double h = (kMax - kMin) / pas;
    for (auto _ : etat) {
        const auto f = [](double xi, double yi, double zi) {
            return (kE * std::sin(2 * std::numbers::pi * kF * xi) - kB * zi - kC * yi) / kA;
        };
        double v = 1, w = 0;
        x[1] = kMin;
        y[1] = v;
        z[1] = w;
        for (int k = 1; k <= pas; ++k) {
            const double xk = kMin + (k - 1) * h;
            const double k1y = h * w, k1z = h * f(xk, v, w);
            const double k2y = h * (w + k1z / 2), k2z = h * f(xk + h / 2, v + k1y / 2, w + k1z / 2);
            const double k3y = h * (w + k2z / 2), k3z = h * f(xk + h / 2, v + k2y / 2, w + k2z / 2);
            const double k4y = h * (w + k3z), k4z = h * f(xk + h, v + k3y, w + k3z);
            v += (k1y + 2 * k2y + 2 * k3y + k4y) / 6;
            w += (k1z + 2 * k2z + 2 * k3z + k4z) / 6;
            x[k + 1] = kMin + k * h;
            y[k + 1] = v;
            z[k + 1] = w;
        }
        benchmark::DoNotOptimize(y.data());
        benchmark::ClobberMemory();
    }
    gDernierDirect = y[kPoints];
}

} // namespace

BENCHMARK(Programme)->Unit(benchmark::kMillisecond);
BENCHMARK(Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RapportTemps rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const double p = rapport.temps["Programme"], d = rapport.temps["Direct"];
    if (p <= 0 || d <= 0) return 0;
    std::printf("Calculer : %.2f ms ; Runge-Kutta direct : %.2f ms ; rapport %.2f "
                "(dernier point %.12g / %.12g)\n",
                p, d, p / d, gDernierProgramme, gDernierDirect);
    return 0;
}
