// A full repaint of a 1600 × 900 curve window holding 8 curves of 65535 points each: the
// background filled, then every curve drawn through TracerVariable and PeintreCourbes, in
// each of the 15 styles (the combined styles with a mark on every point, their default).
// CalculSeul is what the per-point rules cost alone, every call going to a surface that
// draws nothing; each style's repaint is measured against it. Reference draws the same pixels
// as one 1-pixel QPainter::drawPolyline per curve, with no per-point rule at all.
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/Projection.h"
#include "core/windows/TableFenetres.h"
#include "core/windows/TraceCourbe.h"
#include "dessin/PeintreCourbes.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace pelavorine;

constexpr int kLargeur = 1600;
constexpr int kHauteur = 900;
constexpr int kCourbes = 8;
constexpr int kPoints = 65535;

const std::array<QColor, kCourbes> kCouleurs = {
    QColor(255, 0, 0),   QColor(0, 0, 255),   QColor(0, 128, 0), QColor(128, 0, 128),
    QColor(0, 128, 128), QColor(128, 128, 0), QColor(0, 0, 0),   QColor(255, 128, 0)};

// Built once by LaFenetre and shared by every benchmark; Repeindre and CalculSeul each set the
// curves' Style before timing, so the order the benchmarks run in does not change what they draw.
struct Fenetre {
    HoteScripte hote;
    Travail travail{hote};
    Projection projection;
    std::array<int, kCourbes> courbes{};
    QImage image{kLargeur, kHauteur, QImage::Format_RGB32};

    Fenetre() {
        TableVariables& t = travail.Variables();
        t.ChangerNbPoints(kPoints, true);
        // A linear congruential generator with a fixed seed, so every run draws the same noise.
        std::uint32_t graine = 2024;
        for (int k = 0; k < kCourbes; ++k) {
            const int slot = t.CreerVariable(QStringLiteral("V%1").arg(k), kPoints, genre::Acquise);
            TypeId& v = *t.Variable(slot);
            const double f = 0.0003 * (k + 1);
            for (int i = 1; i <= kPoints; ++i) {
                graine = graine * 1664525u + 1013904223u;
                // Bits 8 to 23 give 0 to 65535, so the noise lies in [-0.5, 0.5) and adds at most
                // ±0.3.
                const double bruit = ((graine >> 8) & 0xFFFF) / 65536.0 - 0.5;
                // The offset k - 3.5 spreads the curves from -3.5 to 3.5; the widest, k = 5
                // (amplitude 6, offset 1.5), peaks at 6 + 1.5 + 0.3 + 1.5 = 9.3 and k = 0 dips to
                // -9.3, inside the ±12 world set below.
                v.EcrirePoint(i, (4 + k % 3) * std::sin(f * i + k) +
                                     1.5 * std::sin(0.011 * i * (k + 2)) + 0.6 * bruit + k - 3.5);
            }
            // Window 1, the same number that ParametresTrace::fenetre is given in Repeindre and
            // CalculSeul.
            v.AfficherDans(1, true);
            courbes[static_cast<std::size_t>(k)] = slot;
        }
        const TypeId& temps = *t.Variable(t.CaseTemps());
        projection.DefinirClient(kLargeur, kHauteur);
        projection.DefinirForme(kLargeur + 16, kHauteur + 39);
        projection.DefinirMarges(59, 25, 0);
        // The horizontal world runs from 0 to the last time point, so all 65535 points fall across
        // the width.
        projection.DefinirMonde(0, -12, temps.LirePoint(kPoints), 12);
        projection.Selectionner();
    }

    TypeId& Courbe(int k) { return *travail.Variables().Variable(courbes[std::size_t(k)]); }
};

Fenetre& LaFenetre() {
    static Fenetre f;
    return f;
}

void Repeindre(benchmark::State& state, std::uint8_t style, int espacement, bool reduire) {
    Fenetre& f = LaFenetre();
    ParametresTrace p;
    p.projection = &f.projection;
    p.fenetre = 1;
    p.espacement = espacement;
    // Also passed to PeintreCourbes as its screen width.
    p.largeurEcran = 1920;
    p.hauteurEcran = 1080;
    p.reduire = reduire;
    for (int k = 0; k < kCourbes; ++k)
        f.Courbe(k).Style = style;
    for (auto _ : state) {
        // A new painter each iteration, with the background fill, so the painter's setup is part
        // of every repaint's time.
        QPainter peintre(&f.image);
        peintre.fillRect(f.image.rect(), Qt::white);
        // Drawing is clipped to the plot area inside the projection's margins.
        peintre.setClipRect(QRect(QPoint(f.projection.L() + 1, f.projection.T() + 1),
                                  QPoint(kLargeur - 1, kHauteur - f.projection.B())));
        for (int k = 0; k < kCourbes; ++k) {
            PeintreCourbes surface(peintre, kCouleurs[std::size_t(k)], p.largeurEcran);
            TracerVariable(f.Courbe(k), f.travail.Variables(), p, surface);
        }
        // Ends painting before the image bits are read, so all drawing has reached the image.
        peintre.end();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// What the per-point rules cost alone: the calls go to a surface that draws nothing.
class SurfaceMuette : public SurfaceTrace {
public:
    // Only keeps the arguments alive; nothing reaches a QPainter, so what is timed is
    // TracerVariable's own work.
    void Polyligne(std::uint8_t, std::span<const QPoint> points) override {
        benchmark::DoNotOptimize(points.data());
    }
    void Marque(std::uint8_t, QPoint point) override { benchmark::DoNotOptimize(point); }
    void Baton(QPoint point, int, bool) override { benchmark::DoNotOptimize(point); }
};

// Leaves espacement, reduire and the screen size at whatever ParametresTrace sets by default,
// unlike Repeindre.
void CalculSeul(benchmark::State& state) {
    Fenetre& f = LaFenetre();
    ParametresTrace p;
    p.projection = &f.projection;
    p.fenetre = 1;
    SurfaceMuette muette;
    for (int k = 0; k < kCourbes; ++k)
        f.Courbe(k).Style = 0;
    for (auto _ : state)
        for (int k = 0; k < kCourbes; ++k)
            TracerVariable(f.Courbe(k), f.travail.Variables(), p, muette);
}

// Maps each point itself through WPX and WPY, applying Multiplicateur and Decalage as the curve
// would; the points vector is allocated once, outside the timed loop.
void Reference(benchmark::State& state) {
    Fenetre& f = LaFenetre();
    const TableVariables& t = f.travail.Variables();
    const TypeId& temps = *t.Variable(t.CaseTemps());
    std::vector<QPoint> points(kPoints);
    for (auto _ : state) {
        QPainter peintre(&f.image);
        peintre.fillRect(f.image.rect(), Qt::white);
        peintre.setClipRect(QRect(QPoint(f.projection.L() + 1, f.projection.T() + 1),
                                  QPoint(kLargeur - 1, kHauteur - f.projection.B())));
        for (int k = 0; k < kCourbes; ++k) {
            const TypeId& v = f.Courbe(k);
            for (int i = 1; i <= kPoints; ++i)
                points[std::size_t(i - 1)] =
                    QPoint(f.projection.WPX(temps.LirePoint(i)),
                           f.projection.WPY(v.LirePoint(i) * v.Multiplicateur + v.Decalage));
            peintre.setPen(QPen(kCouleurs[std::size_t(k)], 1));
            peintre.drawPolyline(points.data(), kPoints);
        }
        peintre.end();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}

// Every style, with a mark on every point of the combined styles (the default spacing).
constexpr std::array<const char*, 15> kStyles = {
    "Style00_TraitFin",     "Style01_Point",        "Style02_PetiteCroix", "Style03_GrandeCroix",
    "Style04_Rond",         "Style05_Carre",        "Style06_TraitCroix",  "Style07_TraitRond",
    "Style08_TraitCarre",   "Style09_Baton",        "Style10_BatonT",      "Style11_GrosTrait",
    "Style12_CarreInverse", "Style13_CarreEncadre", "Style14_Pointille"};

// Registration runs during static initialisation, before BENCHMARK_MAIN's main starts; each lambda
// captures its style index by value.
const bool kEnregistres = [] {
    benchmark::RegisterBenchmark("Reference", Reference)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CalculSeul", CalculSeul)->Unit(benchmark::kMillisecond);
    for (std::size_t style = 0; style < kStyles.size(); ++style)
        benchmark::RegisterBenchmark(kStyles[style], [style](benchmark::State& s) {
            Repeindre(s, static_cast<std::uint8_t>(style), 1, true);
        })->Unit(benchmark::kMillisecond);
    // The thin line again with reduire false, to show what the reduction saves.
    benchmark::RegisterBenchmark("Style00_TraitFinSansReduction", [](benchmark::State& s) {
        Repeindre(s, 0, 1, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Style07_RondsEspaces", [](benchmark::State& s) {
        // A spacing of 65535 / 20 = 3276 points leaves about 20 marks per curve, against a mark on
        // every point in Style07_TraitRond.
        Repeindre(s, 7, kPoints / 20, true);
    })->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

// The standard main prints no ratio; each style is compared with CalculSeul and Reference by
// reading the times it reports.
BENCHMARK_MAIN();
