// The optimiser against reference problems of the NIST Statistical Reference Datasets
// (nonlinear regression, public domain): data, start points, certified parameters and
// residual sums of squares in tests/data/nist. The fits use unit weights, so that χ² is the
// residual sum of squares the certificate gives (Lanczos2 aside: see its case).

#include "core/modelling/EtatModele.h"
#include "core/modelling/FonctionModele.h"
#include "core/modelling/Optimiseur.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

using namespace pelavorine;

namespace {

struct Probleme {
    std::vector<double> x, y;
    std::vector<double> depart[2];
    std::vector<double> certifie;
    double rss = 0;
};

Probleme LireProbleme(const QString& nom) {
    Probleme p;
    QFile f(qEnvironmentVariable("PELAVORINE_TEST_DATA") + QStringLiteral("/nist/") + nom +
            QStringLiteral(".txt"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return p;
    while (!f.atEnd()) {
        const QString ligne = QString::fromLatin1(f.readLine()).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        QStringList champs = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString cle = champs.first();
        std::vector<double> valeurs;
        const bool donnee = !cle.front().isLetter();
        for (qsizetype k = donnee ? 0 : 1; k < champs.size(); ++k)
            valeurs.push_back(champs[k].toDouble());
        if (cle == QLatin1String("start1"))
            p.depart[0] = valeurs;
        else if (cle == QLatin1String("start2"))
            p.depart[1] = valeurs;
        else if (cle == QLatin1String("certifie"))
            p.certifie = valeurs;
        else if (cle == QLatin1String("rss"))
            p.rss = valeurs.at(0);
        else {
            p.y.push_back(valeurs.at(0));
            p.x.push_back(valeurs.at(1));
        }
    }
    return p;
}

using Formule = std::function<double(const double* b, double x)>;

// A model written in C++, as the optimiser sees any model.
class ModeleNist : public FonctionModele {
public:
    ModeleNist(const std::vector<double>& x, Formule f) : x_(x), f_(std::move(f)) {}
    int NbPoints() const override { return static_cast<int>(x_.size()); }
    int Evaluer(std::span<const double> b, std::span<double> y) override {
        for (std::size_t i = 0; i < x_.size(); ++i)
            y[i] = f_(b.data(), x_[i]);
        return 0;
    }

private:
    const std::vector<double>& x_;
    Formule f_;
};

// Answers yes to "continue" until the run has made `budget` iterations.
class SuiviBudget : public SuiviOptimisation {
public:
    explicit SuiviBudget(int budget) : budget_(budget) {}
    bool Continuer() override { return derniere_ < budget_; }
    void Progression(int iteration, std::span<const double>) override { derniere_ = iteration; }

private:
    int budget_;
    int derniere_ = 0;
};

// The number of significant digits a value shares with the certified one (at most 11, the
// certificate's own precision).
double Chiffres(double valeur, double certifiee) {
    const double e = std::fabs(valeur - certifiee);
    if (e == 0) return 11;
    return std::clamp(-std::log10(e / std::fabs(certifiee)), 0.0, 11.0);
}

// What a fit must reach from one start point: the status, and the significant digits shared
// with the certified parameters (the fewest of them) and residual sum of squares. The digits
// are those the optimiser reaches, a little rounded down: its derivatives are central
// differences over 1 % of each value, which limits the parameters to 5–8 digits even when
// it is left to iterate without end.
struct Attendu {
    int statut;
    double chiffresParametres;
    double chiffresRss;
};

struct Cas {
    const char* nom;
    Formule formule;
    Attendu depart[2];
    double sigma = 1.0; // the σ of every point
};

void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.nom;
}

double Exp1(const double* b, double x) {
    return b[0] * (1 - std::exp(-b[1] * x));
}

const Cas kCas[] = {
    // Lower difficulty.
    {"Misra1a", Exp1, {{0, 6.5, 10}, {0, 6.5, 10}}},
    {"Misra1b",
     [](const double* b, double x) { return b[0] * (1 - std::pow(1 + b[1] * x / 2, -2)); },
     {{0, 6.5, 10.5}, {0, 6.5, 10.5}}},
    {"DanWood",
     [](const double* b, double x) { return b[0] * std::pow(x, b[1]); },
     {{0, 5.5, 9}, {0, 5.5, 9}}},
    {"Chwirut2",
     [](const double* b, double x) { return std::exp(-b[0] * x) / (b[1] + b[2] * x); },
     {{0, 5, 10.5}, {0, 5, 10.5}}},
    // Average difficulty.
    {"Misra1c",
     [](const double* b, double x) { return b[0] * (1 - std::pow(1 + 2 * b[1] * x, -0.5)); },
     {{0, 6.5, 10.5}, {0, 6.5, 10.5}}},
    {"Kirby2",
     [](const double* b, double x) {
         return (b[0] + b[1] * x + b[2] * x * x) / (1 + b[3] * x + b[4] * x * x);
     },
     {{0, 4.5, 8.5}, {0, 5, 9.5}}},
    // Its residuals are about 10⁻⁶: weighted by their standard deviation, so that a change of
    // χ² by 0.01 is as small a step as for the other problems (see the test below).
    {"Lanczos2",
     [](const double* b, double x) {
         return b[0] * std::exp(-b[1] * x) + b[2] * std::exp(-b[3] * x) +
                b[4] * std::exp(-b[5] * x);
     },
     {{0, 6, 9}, {0, 6, 9}},
     1.1130395851E-06},
    // Higher difficulty: from the far start the first trial overflows the exponential.
    {"BoxBOD", Exp1, {{500, 0, 0}, {0, 4, 7.5}}},
};

struct Ajustement {
    ResultatOptimisation resultat;
    LignesParametres lignes;
    double rss = 0;
};

Ajustement Ajuster(const Probleme& p, const Formule& formule, int depart, double sigmaPoints,
                   int budget = 2000) {
    Ajustement a;
    for (std::size_t k = 0; k < p.depart[depart].size(); ++k) {
        LigneParametre& l = a.lignes[static_cast<int>(k)];
        l.nom = QStringLiteral("b%1").arg(k + 1);
        l.valeur = p.depart[depart][k];
        l.mode = LigneParametre::Actif;
    }
    a.lignes.Renumeroter();
    ModeleNist modele(p.x, formule);
    const std::vector<double> sigma(p.x.size(), sigmaPoints);
    SuiviBudget suivi(budget);
    a.resultat = Optimiser(modele, p.y, sigma, a.lignes, suivi);
    a.rss = a.resultat.chi2 * sigmaPoints * sigmaPoints;
    return a;
}

class ReferencesNistCertifiees : public testing::TestWithParam<Cas> {};

TEST_P(ReferencesNistCertifiees, AtteintLesValeursCertifiees) {
    const Cas& c = GetParam();
    const Probleme p = LireProbleme(QString::fromLatin1(c.nom));
    ASSERT_FALSE(p.x.empty()) << c.nom << ": no data (PELAVORINE_TEST_DATA?)";
    ASSERT_EQ(p.certifie.size(), p.depart[0].size());
    for (int d = 0; d < 2; ++d) {
        const Ajustement a = Ajuster(p, c.formule, d, c.sigma);
        const Attendu& attendu = c.depart[d];
        double chiffres = 11;
        for (std::size_t k = 0; k < p.certifie.size(); ++k)
            chiffres =
                std::min(chiffres, Chiffres(a.lignes[static_cast<int>(k)].valeur, p.certifie[k]));
        const std::string trace = std::string(c.nom) + " start " + std::to_string(d + 1) + ": " +
                                  std::to_string(a.resultat.iterations) +
                                  " iterations, parameters " + std::to_string(chiffres) +
                                  " digits, RSS " + std::to_string(Chiffres(a.rss, p.rss)) +
                                  " digits";
        SCOPED_TRACE(trace);
        ASSERT_EQ(a.resultat.statut, attendu.statut);
        if (attendu.statut != 0) {
            // A failed run keeps the values of its last accepted step: here, the start.
            for (std::size_t k = 0; k < p.depart[d].size(); ++k)
                EXPECT_EQ(a.lignes[static_cast<int>(k)].valeur, p.depart[d][k]);
            continue;
        }
        EXPECT_GE(chiffres, attendu.chiffresParametres);
        EXPECT_GE(Chiffres(a.rss, p.rss), attendu.chiffresRss);
    }
}

INSTANTIATE_TEST_SUITE_P(ReferencesNist, ReferencesNistCertifiees, testing::ValuesIn(kCas),
                         [](const testing::TestParamInfo<Cas>& info) {
                             return std::string(info.param.nom);
                         });

// With unit weights, Lanczos2's χ² is its residual sum of squares, about 10⁻¹¹ at the
// optimum, and the run ends after two accepted steps that change χ² by less than 0.01: long
// before the optimum (χ² near 10⁻⁸, no parameter digit right), yet as a success. That stop
// rule promises no more than a χ² within a few hundredths of the optimum's.
TEST(ReferencesNistPoidsUnitaires, Lanczos2SArreteAQuelquesCentiemesDeChi2) {
    const Probleme p = LireProbleme(QStringLiteral("Lanczos2"));
    ASSERT_FALSE(p.x.empty());
    const auto c = std::find_if(std::begin(kCas), std::end(kCas),
                                [](const Cas& c) { return std::string(c.nom) == "Lanczos2"; });
    for (int d = 0; d < 2; ++d) {
        const Ajustement a = Ajuster(p, c->formule, d, 1.0);
        EXPECT_NE(a.resultat.statut, 500);
        EXPECT_LT(a.rss - p.rss, 0.02);
    }
}

} // namespace
