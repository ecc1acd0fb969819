#include "core/modelling/Optimiseur.h"
#include "core/modelling/EtatModele.h"
#include "core/modelling/FonctionModele.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace pelavorine;

namespace {

using Formule = std::function<double(std::span<const double> p, double x)>;

// A model written in C++ over given abscissae; it counts its evaluations.
class ModeleTest : public FonctionModele {
public:
    ModeleTest(std::vector<double> x, Formule f) : x_(std::move(x)), f_(std::move(f)) {}
    int NbPoints() const override { return static_cast<int>(x_.size()); }
    int Evaluer(std::span<const double> p, std::span<double> y) override {
        ++evaluations;
        if (erreur) return erreur;
        for (std::size_t i = 0; i < x_.size(); ++i)
            y[i] = f_(p, x_[i]);
        return 0;
    }
    int evaluations = 0;
    int erreur = 0; // the status every evaluation returns, when not 0

private:
    std::vector<double> x_;
    Formule f_;
};

// Records what the optimiser reports and answers its questions from a script.
class SuiviTest : public SuiviOptimisation {
public:
    bool Arreter() override { return ++debuts == arretAuDebut; }
    bool Continuer() override {
        questions.push_back(derniere);
        return static_cast<int>(questions.size()) <= ouisAvantNon;
    }
    void Progression(int iteration, std::span<const double> valeurs) override {
        EXPECT_EQ(iteration, derniere + 1);
        derniere = iteration;
        dernieresValeurs.assign(valeurs.begin(), valeurs.end());
    }
    int arretAuDebut = -1; // the iteration at whose start "Stop" is pressed
    int ouisAvantNon = 1000;
    int debuts = 0;
    int derniere = 0;
    std::vector<int> questions; // the iteration after which each question came
    std::vector<double> dernieresValeurs;
};

LignesParametres Lignes(std::initializer_list<std::pair<double, std::uint8_t>> lignes) {
    LignesParametres l;
    int k = 0;
    for (const auto& [valeur, mode] : lignes) {
        l[k].nom = QStringLiteral("p%1").arg(k + 1);
        l[k].valeur = valeur;
        l[k].mode = mode;
        ++k;
    }
    l.Renumeroter();
    return l;
}

std::vector<double> Abscisses(int n) {
    std::vector<double> x;
    for (int i = 0; i < n; ++i)
        x.push_back(0.1 * i);
    return x;
}

constexpr auto Actif = LigneParametre::Actif;
constexpr auto Fixe = LigneParametre::Fixe;

TEST(Incertitudes, SelonLesErreursMaximales) {
    const std::vector<double> x{0, 1, 2, 2, 4}, y{1, 3, 7, 5, 9};
    // Nothing typed: 5 % of the range of y, divided by 3, everywhere.
    for (double s : Incertitudes(x, y, 0, 0))
        EXPECT_DOUBLE_EQ(s, 0.05 * 8 / 3);
    // "En Y" only: ΔY/3, also where the neighbours share their abscissa (point 3: x = 2 and
    // 2), where ΔX/3 would be 0 and freeze the fit.
    for (double s : Incertitudes(x, y, 0.3, 0))
        EXPECT_DOUBLE_EQ(s, 0.1);
    // Both: the slope between the neighbours carries ΔX; the ends use the point itself.
    const std::vector<double> s = Incertitudes(x, y, 0.3, 0.6);
    EXPECT_DOUBLE_EQ(s[0], std::hypot(0.1, 2.0 * 0.2)); // (3 − 1)/(1 − 0)
    EXPECT_DOUBLE_EQ(s[1], std::hypot(0.1, 3.0 * 0.2)); // (7 − 1)/(2 − 0)
    EXPECT_DOUBLE_EQ(s[2], std::hypot(0.1, 2.0 * 0.2)); // (5 − 3)/(2 − 1)
    EXPECT_DOUBLE_EQ(s[3], std::hypot(0.1, 1.0 * 0.2)); // (9 − 7)/(4 − 2)
    EXPECT_DOUBLE_EQ(s[4], std::hypot(0.1, 2.0 * 0.2)); // (9 − 5)/(4 − 2)
    const std::vector<double> memeX{1, 1, 1}, y3{1, 2, 3};
    EXPECT_DOUBLE_EQ(Incertitudes(memeX, y3, 0.3, 0.6)[1], 0.2);
}

TEST(Incertitudes, CorrelationEtIndicateurs) {
    const std::vector<double> y{1, 2, 3, 4}; // S = Σ((y − 2.5)/σ̄)² = 5/σ̄²
    EXPECT_EQ(Correlation(y, 1, 0), 0.99);
    EXPECT_EQ(Correlation(std::vector<double>{2, 2}, 1, 1), 1);
    EXPECT_DOUBLE_EQ(Correlation(y, 1.25, 1), std::sqrt(0.75));
    EXPECT_DOUBLE_EQ(Correlation(y, 25, 1), 1 / 2.0); // √|1 − 5| = 2 > 1: inverted
    EXPECT_FALSE(Ecart(4, 3, 3).has_value());
    EXPECT_FALSE(CoefficientCm(4, 3, 3).has_value());
    // The residuals' standard deviation, not √(Σd²)/(N − m), which shrinks with N.
    EXPECT_DOUBLE_EQ(*Ecart(4, 5, 3), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(*CoefficientCm(6, 5, 3), 1);
}

TEST(Optimiser, AjusteLesLignesActivesSeulement) {
    // y = p1·exp(−p3·x) + p2 with p2 fixed at its true value 0.5; row 4 is not a parameter
    // of the formula, active or not, and row 5 stays fixed.
    const std::vector<double> x = Abscisses(30);
    auto f = [](std::span<const double> p, double x) { return p[0] * std::exp(-p[2] * x) + p[1]; };
    std::vector<double> y;
    for (double v : x)
        y.push_back(3 * std::exp(-0.7 * v) + 0.5);
    ModeleTest modele(x, f);
    LignesParametres lignes = Lignes({{1, Actif}, {0.5, Fixe}, {0.2, Actif}, {9, Fixe}, {4, Fixe}});
    const std::vector<double> sigma(x.size(), 0.01);
    SuiviTest suivi;
    const ResultatOptimisation r = Optimiser(modele, y, sigma, lignes, suivi);
    ASSERT_EQ(r.statut, 0);
    EXPECT_NEAR(lignes[0].valeur, 3, 1e-5);
    EXPECT_NEAR(lignes[2].valeur, 0.7, 1e-5);
    EXPECT_EQ(lignes[1].valeur, 0.5);
    EXPECT_EQ(lignes[3].valeur, 9);
    EXPECT_EQ(lignes[4].valeur, 4);
    EXPECT_EQ(r.iterations, suivi.derniere);
    EXPECT_EQ(suivi.dernieresValeurs[0], lignes[0].valeur);
    EXPECT_TRUE(suivi.questions.empty());
    EXPECT_LT(r.chi2, 1e-6);
    EXPECT_NEAR(r.r, 1, 1e-9);
}

TEST(Optimiser, EcartEtCmSurUnOptimumConnu) {
    // A constant through 0 and 2 (σ = 1): c = 1, residuals ±1, Σd² = χ² = 2, N − m = 1.
    ModeleTest modele({0, 1}, [](std::span<const double> p, double) { return p[0]; });
    LignesParametres lignes = Lignes({{5, Actif}});
    SuiviTest suivi;
    const std::vector<double> y{0, 2}, sigma{1, 1};
    ResultatOptimisation r = Optimiser(modele, y, sigma, lignes, suivi);
    ASSERT_EQ(r.statut, 0);
    EXPECT_NEAR(lignes[0].valeur, 1, 1e-6);
    EXPECT_NEAR(r.chi2, 2, 1e-9);
    EXPECT_NEAR(*r.ecart, std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(*r.cm, 2.0 / 3, 1e-9);

    // As many points as parameters: Ecart and Cm are undefined, never infinite.
    ModeleTest un({0}, [](std::span<const double> p, double) { return p[0]; });
    lignes = Lignes({{5, Actif}});
    SuiviTest suivi2;
    r = Optimiser(un, std::vector<double>{1}, std::vector<double>{1}, lignes, suivi2);
    ASSERT_EQ(r.statut, 0);
    EXPECT_FALSE(r.ecart.has_value());
    EXPECT_FALSE(r.cm.has_value());

    // Fewer points than active parameters.
    lignes = Lignes({{5, Actif}, {1, Actif}});
    SuiviTest suivi3;
    EXPECT_EQ(Optimiser(un, std::vector<double>{1}, {}, lignes, suivi3).statut, 17);
}

TEST(Optimiser, DeuxPasAcceptesPresqueSansChangementTerminent) {
    // y = p on one point at 0 (σ = 1): χ² = p², and each step keeps λ/(1 + λ) of p. From
    // p = 10: χ² 100 → 10⁻⁴ (a large change), then two changes below 0.01: three steps.
    ModeleTest modele({0}, [](std::span<const double> p, double) { return p[0]; });
    LignesParametres lignes = Lignes({{10, Actif}});
    SuiviTest suivi;
    const ResultatOptimisation r =
        Optimiser(modele, std::vector<double>{0}, std::vector<double>{1}, lignes, suivi);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.iterations, 3);
}

// A model that never settles: every evaluation moves it further from the points, so every
// trial is rejected and the run goes on until the user declines to continue.
ModeleTest Fuyant(int n) {
    auto compteur = std::make_shared<int>(0);
    return ModeleTest(Abscisses(n), [compteur](std::span<const double> p, double x) {
        return p[0] * x + static_cast<double>((*compteur)++);
    });
}

TEST(Optimiser, QuestionApres3QuantumsPuisChaqueQuantum) {
    struct Cas {
        int n;
        std::vector<int> questions;
    };
    const Cas cas[] = {
        {40, {60, 80, 100}},  // q = 20
        {200, {30, 40, 50}},  // q = 10
        {2000, {15, 20, 25}}, // q = 5
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.n);
        ModeleTest modele = Fuyant(c.n);
        LignesParametres lignes = Lignes({{1, Actif}});
        SuiviTest suivi;
        suivi.ouisAvantNon = 2;
        const std::vector<double> y(static_cast<std::size_t>(c.n), 0.0);
        const ResultatOptimisation r = Optimiser(modele, y, {}, lignes, suivi);
        EXPECT_EQ(r.statut, statut_modele::Interrompu);
        EXPECT_EQ(suivi.questions, c.questions);
        EXPECT_EQ(r.iterations, c.questions.back());
        EXPECT_EQ(lignes[0].valeur, 1); // no step was ever accepted
    }
    EXPECT_EQ(SuiviOptimisation::Question(),
              QStringLiteral("Pas encore de convergence. Continuer le calcul"));
}

TEST(Optimiser, StopAuDebutDUneIteration) {
    const std::vector<double> x = Abscisses(30);
    auto f = [](std::span<const double> p, double x) { return p[0] * std::exp(-p[1] * x); };
    std::vector<double> y;
    for (double v : x)
        y.push_back(2 * std::exp(-3 * v));
    ModeleTest modele(x, f);
    LignesParametres lignes = Lignes({{1, Actif}, {0.5, Actif}});
    SuiviTest suivi;
    suivi.arretAuDebut = 3;
    const std::vector<double> sigma(x.size(), 0.01);
    const ResultatOptimisation r = Optimiser(modele, y, sigma, lignes, suivi);
    EXPECT_EQ(r.statut, statut_modele::Interrompu);
    EXPECT_EQ(r.iterations, 2);
    // The rows hold the last accepted step, the one the progress showed.
    EXPECT_EQ(lignes[0].valeur, suivi.dernieresValeurs[0]);
    EXPECT_EQ(lignes[1].valeur, suivi.dernieresValeurs[1]);
    EXPECT_NE(lignes[1].valeur, 0.5);
}

TEST(Optimiser, DebordementEtErreurDuModeleDonnent500) {
    // Past p = 1 the model overflows, as an EXP from a poor start: the run fails at once
    // instead of comparing the next trial with an infinite χ².
    const double inf = std::numeric_limits<double>::infinity();
    ModeleTest modele({0, 1, 2},
                      [inf](std::span<const double> p, double) { return p[0] < 1 ? p[0] : inf; });
    LignesParametres lignes = Lignes({{0.5, Actif}});
    SuiviTest suivi;
    const std::vector<double> y{5, 5, 5};
    ResultatOptimisation r = Optimiser(modele, y, {}, lignes, suivi);
    EXPECT_EQ(r.statut, statut_modele::PasDeSolution);
    EXPECT_EQ(r.erreurModele, 0);
    EXPECT_EQ(lignes[0].valeur, 0.5);

    modele.erreur = 7; // "argument négatif interdit" from the evaluator
    SuiviTest suivi2;
    r = Optimiser(modele, y, {}, lignes, suivi2);
    EXPECT_EQ(r.statut, statut_modele::PasDeSolution);
    EXPECT_EQ(r.erreurModele, 7);
    EXPECT_EQ(lignes[0].valeur, 0.5);
}

TEST(Optimiseur, LaReferenceRejeteePrendLeChi2DeLEssai) {
    // y = p² against one point at −1, from p = 1: the first step lands near p = 0, the second
    // overshoots to p ≈ −500 and is rejected; the reference then holds that trial's χ², so
    // the third trial, almost as far, is accepted although worse than the current point.
    ModeleTest modele({0}, [](std::span<const double> p, double) { return p[0] * p[0]; });
    const std::vector<double> y{-1}, sigma{1};
    Optimiseur opt(modele, y, sigma, Lignes({{1, Actif}}));
    ASSERT_EQ(opt.Initialiser(), 0);
    EXPECT_DOUBLE_EQ(opt.Chi2Reference(), 4);

    ASSERT_TRUE(opt.Etape().accepte);
    const double p1 = opt.Valeurs()[0];
    const double chi2 = opt.Courante().chi2;
    EXPECT_NEAR(chi2, 1, 1e-3);
    EXPECT_DOUBLE_EQ(opt.Lambda(), 1e-4);

    const Optimiseur::Pas rejete = opt.Etape();
    EXPECT_EQ(rejete.statut, 0);
    EXPECT_FALSE(rejete.accepte);
    EXPECT_EQ(opt.Valeurs()[0], p1);
    EXPECT_DOUBLE_EQ(opt.Lambda(), 1e-3);
    EXPECT_GT(opt.Chi2Reference(), 1e10);

    EXPECT_TRUE(opt.Etape().accepte);
    EXPECT_GT(opt.Courante().chi2, 1e10 * chi2);
}

TEST(Tolerances, DeuxEcartsTypesDeLaCovariance) {
    // A straight line y = a + b·x, σ = 0.5: Var(b) = σ²/Σ(x − x̄)², Var(a) = σ²·Σx²/(N·Σ(x − x̄)²).
    const std::vector<double> x{0, 1, 2, 3, 4};
    ModeleTest modele(x, [](std::span<const double> p, double x) { return p[0] + p[1] * x; });
    const std::vector<double> y{1, 3.2, 4.9, 7.1, 9}, sigma(5, 0.5);
    LignesParametres lignes = Lignes({{1, Actif}, {2, Actif}, {7, Fixe}});
    const ResultatTolerances t = Tolerances(modele, y, sigma, lignes);
    ASSERT_EQ(t.statut, 0);
    const double sxx = 10, sx2 = 30;
    EXPECT_NEAR(t.tolerances[0], 2 * std::sqrt(0.25 * sx2 / (5 * sxx)), 1e-6);
    EXPECT_NEAR(t.tolerances[1], 2 * std::sqrt(0.25 / sxx), 1e-6);
    EXPECT_EQ(t.tolerances[2], 0);

    // Very certain points: the tolerance is not below |a|/10⁴.
    const std::vector<double> fin(5, 1e-9);
    const ResultatTolerances t2 = Tolerances(modele, y, fin, lignes);
    EXPECT_DOUBLE_EQ(t2.tolerances[1], 2.0 / 1e4);
}

} // namespace
