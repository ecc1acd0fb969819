// The fit of the typed formula A*EXP(-X/TAU)+B (3 active parameters) to 1000 noisy points,
// from the same start values, by the program's optimiser (the formula through its evaluator)
// and by GSL's gsl_multifit_nlinear (the same model compiled in C++, its Jacobian by finite
// differences). Both use unit weights, so both minimise the same sum of squares. After the
// runs: the time per fit and per iteration of each, their iteration counts, their final χ²
// and the ratio per iteration.
#include "core/modelling/EtatModele.h"
#include "core/modelling/ExpressionModele.h"
#include "core/modelling/Optimiseur.h"

#include "RapportTemps.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_blas.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace pelavorine;

constexpr int kPoints = 1000;
constexpr double kA = 3.0, kTau = 0.05, kB = 0.5;    // the signal
constexpr double kA0 = 1.0, kTau0 = 0.02, kB0 = 0.0; // the start values

struct Donnees {
    std::vector<double> x, y, sigma;
    Donnees() {
        for (int i = 0; i < kPoints; ++i) {
            const double t = i * 2e-4;
            // A reproducible noise of about 1 % of the amplitude.
            const double bruit = 0.03 * (std::sin(i * 12.9898) * 0.5 + std::sin(i * 78.233) * 0.5);
            x.push_back(t);
            y.push_back(kA * std::exp(-t / kTau) + kB + bruit);
            sigma.push_back(1.0);
        }
    }
};

const Donnees& LesDonnees() {
    static const Donnees d;
    return d;
}

// What each side did in its last fit.
struct Bilan {
    int iterations = 0;
    double chi2 = 0;
};
Bilan gProgramme, gGsl;

class SuiviMuet : public SuiviOptimisation {
public:
    bool Continuer() override { return true; }
};

void Programme(benchmark::State& etat) {
    const Donnees& d = LesDonnees();
    ExpressionModele modele;
    LignesParametres lignes;
    modele.CompilerModele(QStringLiteral("A*EXP(-X/TAU)+B"), lignes);
    ContexteModele contexte;
    contexte.abscisses = d.x;
    contexte.abscissesVariable = d.x;
    contexte.valeursVariable = d.y;
    modele.FixerContexte(contexte);
    SuiviMuet suivi;
    for (auto _ : etat) {
        for (LigneParametre& l : lignes.lignes) {
            if (l.nom == QLatin1String("A")) l.valeur = kA0;
            if (l.nom == QLatin1String("TAU")) l.valeur = kTau0;
            if (l.nom == QLatin1String("B")) l.valeur = kB0;
        }
        const ResultatOptimisation r = Optimiser(modele, d.y, d.sigma, lignes, suivi);
        if (r.statut != 0) etat.SkipWithError("the program's fit failed");
        gProgramme = {r.iterations, r.chi2};
    }
    etat.counters["iterations"] = gProgramme.iterations;
}

int Residus(const gsl_vector* p, void* donnees, gsl_vector* f) {
    const Donnees& d = *static_cast<const Donnees*>(donnees);
    const double a = gsl_vector_get(p, 0), tau = gsl_vector_get(p, 1), b = gsl_vector_get(p, 2);
    for (int i = 0; i < kPoints; ++i)
        gsl_vector_set(f, static_cast<std::size_t>(i),
                       a * std::exp(-d.x[static_cast<std::size_t>(i)] / tau) + b -
                           d.y[static_cast<std::size_t>(i)]);
    return GSL_SUCCESS;
}

void Gsl(benchmark::State& etat) {
    const Donnees& d = LesDonnees();
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residus;
    fdf.df = nullptr; // the Jacobian by finite differences
    fdf.n = kPoints;
    fdf.p = 3;
    fdf.params = const_cast<Donnees*>(&d);
    gsl_multifit_nlinear_parameters parametres = gsl_multifit_nlinear_default_parameters();
    gsl_multifit_nlinear_workspace* w =
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parametres, kPoints, 3);
    gsl_vector* depart = gsl_vector_alloc(3);
    for (auto _ : etat) {
        gsl_vector_set(depart, 0, kA0);
        gsl_vector_set(depart, 1, kTau0);
        gsl_vector_set(depart, 2, kB0);
        gsl_multifit_nlinear_init(depart, &fdf, w);
        int info = 0;
        const int statut =
            gsl_multifit_nlinear_driver(200, 1e-8, 1e-8, 1e-8, nullptr, nullptr, &info, w);
        if (statut != GSL_SUCCESS) etat.SkipWithError("GSL's fit failed");
        double chi2 = 0;
        gsl_blas_ddot(gsl_multifit_nlinear_residual(w), gsl_multifit_nlinear_residual(w), &chi2);
        gGsl = {static_cast<int>(gsl_multifit_nlinear_niter(w)), chi2};
    }
    etat.counters["iterations"] = gGsl.iterations;
    gsl_vector_free(depart);
    gsl_multifit_nlinear_free(w);
}

} // namespace

BENCHMARK(Programme)->Unit(benchmark::kMicrosecond);
BENCHMARK(Gsl)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RapportTemps rapport;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const double p = rapport.temps["Programme"], g = rapport.temps["Gsl"];
    if (p <= 0 || g <= 0 || gProgramme.iterations == 0 || gGsl.iterations == 0) return 0;
    const double pi = p / gProgramme.iterations, gi = g / gGsl.iterations;
    std::printf("programme : %.1f µs par ajustement, %d itérations, %.1f µs par itération, "
                "chi2 %.9g\n",
                p, gProgramme.iterations, pi, gProgramme.chi2);
    std::printf("GSL       : %.1f µs par ajustement, %d itérations, %.1f µs par itération, "
                "chi2 %.9g\n",
                g, gGsl.iterations, gi, gGsl.chi2);
    std::printf("programme / GSL par itération : %.2f ; par ajustement : %.2f\n", pi / gi, p / g);
    return 0;
}
