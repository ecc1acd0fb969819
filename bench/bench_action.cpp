// One slider step of a calculation action: R=1000 varied on a 10-line sheet over NBPOINT =
// 10000, curve window 1 of 1600 × 900 showing four curves of the sheet. The step has two
// parts, measured apart and together: the sheet rewritten and run from the action line, then
// the window drawn again (frame, grid, curves). Each part is set against its own baseline,
// measured in the same run: the sheet against the same nine formulas written as C++ loops
// (the baseline of bench_calcul), the redraw against the same four curves drawn as one
// 1-pixel QPainter::drawPolyline each (the baseline of bench_trace). A step should stay
// within 16 ms, one frame.
#include "RapportTemps.h"

#include "core/calc/ActionsCalcul.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "dessin/DessinFenetre.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using namespace pelavorine;

constexpr int N = 10000;
constexpr int kLargeur = 1600;
constexpr int kHauteur = 900;

// The constant line first, then nine formulas of bench_calcul's sheet.
const char* const kFeuille[] = {
    "R=1000 {résistance}",     "U2=U1*R/(R+R1)",      "P=U1*U2/R",
    "A=SQRT(ABS(U1))+1",       "B=SIN(2*PI*50*T)*U1", "C=EXP(-T/0.01)*5",
    "D=LN(ABS(U1)+1)-LOG(R)",  "E=SI(U1>0,U1,-U1)",   "F=U1^2+U2^2",
    "G=COS(T*100)+SIN(T*100)",
};
// The curves window 1 shows.
const char* const kCourbes[] = {"U1", "U2", "P", "B"};

double Signal(int i) {
    return 3.0 * std::sin(i * 0.01) + 0.1 * (i % 7);
}

struct Poste {
    HoteScripte hote;
    Travail travail{hote};
    QImage image{kLargeur, kHauteur, QImage::Format_RGB32};
    actions::LigneAction ligne;
    double valeur = 1000;

    Poste() {
        TableVariables& t = travail.Variables();
        t.ChangerNbPoints(N, true);
        const int u1 = t.CreerVariable("U1", N, genre::Acquise);
        for (int i = 1; i <= N; ++i)
            t.Variable(u1)->EcrirePoint(i, Signal(i));
        t.Variable(u1)->NbPoints = N;
        t.Variable(t.CreerVariable("R1", 1, genre::Acquise))->EcrirePoint(0, 2200);
        QStringList lignes;
        for (const char* l : kFeuille)
            lignes << QString::fromUtf8(l);
        FeuilleCalcul& feuille = travail.Feuille();
        feuille.FixerLignes(lignes);
        feuille.LancerFeuille(0);
        if (feuille.etat.statut != 0) std::fprintf(stderr, "erreur dans la feuille\n");
        if (!travail.TableDesFenetres().Existe(1)) travail.TableDesFenetres().Creer(1);
        for (const char* nom : kCourbes)
            t.Variable(t.IndexVariable(nom))->AfficherDans(1, true);
        ligne = actions::TrouverLigneAction(t, feuille.Lignes(), "R");
        Redessiner(); // the layout and the scales settle once
    }

    // The slider moves one step back and forth between 1000 and 1020.
    void PasFeuille() {
        valeur = valeur == 1000 ? 1020 : 1000;
        actions::Appliquer(travail.Feuille(), travail.Moteur(), travail.MotDesDemandes(),
                           travail.Variables(), "R", valeur, ligne);
    }
    void Redessiner() {
        QPainter peintre(&image);
        peintre.fillRect(image.rect(), Qt::white);
        DessinerFenetre(peintre, travail, 1, image.size());
    }
};

Poste& LePoste() {
    static Poste poste;
    return poste;
}

// Each part is timed inside whole steps, the other part paused: the same sheet run was seen
// to cost from 3 to 14 ms depending on what ran before it, and a slider step is both parts.
void Feuille(benchmark::State& state) {
    Poste& p = LePoste();
    for (auto _ : state) {
        p.PasFeuille();
        state.PauseTiming();
        p.Redessiner();
        state.ResumeTiming();
    }
    if (p.travail.Feuille().etat.statut != 0) state.SkipWithError("erreur dans la feuille");
}

void Redessin(benchmark::State& state) {
    Poste& p = LePoste();
    for (auto _ : state) {
        state.PauseTiming();
        p.PasFeuille();
        state.ResumeTiming();
        p.Redessiner();
        benchmark::DoNotOptimize(p.image.constBits());
    }
}

void PasComplet(benchmark::State& state) {
    Poste& p = LePoste();
    for (auto _ : state) {
        p.PasFeuille();
        p.Redessiner();
        benchmark::DoNotOptimize(p.image.constBits());
    }
}

// bench_calcul's baseline: the same nine formulas as C++ loops.
void BaseCalcul(benchmark::State& state) {
    std::vector<double> u1(N + 1), t(N + 1);
    for (int i = 1; i <= N; ++i) {
        u1[i] = Signal(i);
        t[i] = (i - 1) * 200e-6;
    }
    std::vector<std::vector<double>> r(9, std::vector<double>(N + 1));
    double R = 1000;
    const double R1 = 2200, pi = std::numbers::pi;
    for (auto _ : state) {
        R = R == 1000 ? 1020 : 1000;
        benchmark::DoNotOptimize(R);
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
        benchmark::DoNotOptimize(r.data());
        benchmark::ClobberMemory();
    }
}

// bench_trace's baseline: the four curves as one 1-pixel polyline each on a cleared image.
void BaseTrace(benchmark::State& state) {
    Poste& p = LePoste();
    const TableVariables& t = p.travail.Variables();
    const TypeId& temps = *t.Variable(t.CaseTemps());
    const double tMax = temps.LirePoint(N);
    std::vector<QPoint> points(N);
    const std::array<QColor, 4> couleurs = {Qt::red, Qt::blue, Qt::darkGreen, Qt::black};
    for (auto _ : state) {
        QPainter peintre(&p.image);
        peintre.fillRect(p.image.rect(), Qt::white);
        for (std::size_t k = 0; k < std::size(kCourbes); ++k) {
            const TypeId& v = *t.Variable(t.IndexVariable(kCourbes[k]));
            const double echelle = (kHauteur - 60) / (2 * std::max(std::abs(v.Maximum), 1e-9));
            for (int i = 1; i <= N; ++i)
                points[std::size_t(i - 1)] =
                    QPoint(60 + static_cast<int>(temps.LirePoint(i) / tMax * (kLargeur - 70)),
                           kHauteur / 2 - static_cast<int>(v.LirePoint(i) * echelle));
            peintre.setPen(QPen(couleurs[k], 1));
            peintre.drawPolyline(points.data(), N);
        }
        peintre.end();
        benchmark::DoNotOptimize(p.image.constBits());
    }
}

} // namespace

BENCHMARK(Feuille)->Unit(benchmark::kMillisecond);
BENCHMARK(BaseCalcul)->Unit(benchmark::kMillisecond);
BENCHMARK(Redessin)->Unit(benchmark::kMillisecond);
BENCHMARK(BaseTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(PasComplet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    InitialiserEntrelace(argc, argv);
    RapportTemps rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const auto ms = [&](const char* nom) {
        return rapport.temps[nom];
    }; // in the benchmarks' unit, ms
    std::printf("\nPas d'action (R=1000, 10 lignes, %d points, fenêtre %d×%d, 4 courbes)\n", N,
                kLargeur, kHauteur);
    std::printf("  feuille : %.2f ms, %.2f × la référence C++ (%.2f ms)\n", ms("Feuille"),
                ms("Feuille") / ms("BaseCalcul"), ms("BaseCalcul"));
    std::printf("  redessin: %.2f ms, %.2f × la référence polyligne (%.2f ms)\n", ms("Redessin"),
                ms("Redessin") / ms("BaseTrace"), ms("BaseTrace"));
    // The redraw is only worth its figure if it draws the curves: the pixels of their colours.
    Poste& p = LePoste();
    p.Redessiner();
    int colores = 0;
    for (int y = 0; y < kHauteur; ++y)
        for (int x = 0; x < kLargeur; ++x) {
            const QRgb c = p.image.pixel(x, y);
            colores += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c) ? 1 : 0;
        }
    std::printf("  pixels de couleur dans la fenêtre redessinée : %d\n", colores);
    std::printf("  pas complet: %.2f ms (%s 16 ms)\n", ms("PasComplet"),
                ms("PasComplet") <= 16 ? "dans les" : "au-delà des");
    return 0;
}
