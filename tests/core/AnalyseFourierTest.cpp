#include "TravailDeTest.h"

#include "core/analysis/AnalyseFourier.h"
#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/ErreursCalcul.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/store/Couleurs.h"
#include "core/store/Demandes.h"
#include "core/windows/Echelles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;

namespace {
using E = EnregistrementAnalyse;
using Genre = HoteScripte::Genre;
constexpr double Pi = std::numbers::pi;
constexpr int kPoints = 1024;
constexpr double kPas = 0.001;
constexpr double kDf = 1 / (kPoints * kPas); // 0.9765625 Hz

// The sine of amplitude a at harmonic h of the 1024-point time base, phase phi in degrees.
double Sinus(double t, double a, int h, double phi = 0) {
    return a * std::sin(2 * Pi * h * kDf * t + phi * Pi / 180);
}
} // namespace

class AnalyseFourierTest : public TravailDeTest {
protected:
    AnalyseFourier analyse{table, travail.TableDesFenetres(), hote, travail.MotDesDemandes(),
                           travail.analyse};
    E& e = travail.analyse;

    void SetUp() override { Base(kPoints, kPas); }

    void Base(int n, double pas) {
        table.ChangerNbPoints(n, true);
        table.CreerBaseDeTemps(pas);
    }
    // A stored curve v(t) over the time base, in volts, shown in window 1.
    int Signal(const QString& nom, const std::function<double(double)>& v) {
        const int n = table.NbPoint();
        const int slot = table.CreerVariable(nom, n, genre::Acquise);
        for (int i = 1; i <= n; ++i)
            Var(slot).EcrirePoint(i, v((i - 1) * table.TBase()));
        Var(slot).Unite = "V";
        Var(slot).CalculerStatistiques();
        Var(slot).AfficherDans(1, true);
        return slot;
    }
    // The dialog opened on a signal, its fields changed, then "Calculer".
    IssueAnalyse Lancer(const QString& signal, const std::function<void(E&)>& champs = {}) {
        EXPECT_TRUE(analyse.Ouvrir());
        EXPECT_TRUE(analyse.ChoisirSignal(signal));
        E c = e;
        if (champs) champs(c);
        analyse.Modifier(c, false);
        return analyse.Calculer();
    }
    void TousLesSpectres(E& c) {
        for (SpectreAnalyse& s : c.spectres)
            s.montre = true;
    }
    // Point k (1-based) of a spectrum of the record.
    double Point(int genre, int k) {
        return Var(e.spectres[static_cast<std::size_t>(genre)].nom).LirePoint(k);
    }
    QStringList Erreurs() const { return hote.Textes(Genre::Erreur); }
    // The minimum, maximum and mean a result keeps, against its points.
    void Statistiques(const QString& nom) {
        const std::vector<double> p = Points(table.IndexVariable(nom));
        double somme = 0;
        for (double v : p)
            somme += v;
        EXPECT_EQ(Var(nom).Minimum, *std::min_element(p.begin(), p.end())) << S(nom);
        EXPECT_EQ(Var(nom).Maximum, *std::max_element(p.begin(), p.end())) << S(nom);
        EXPECT_NEAR(Var(nom).Moyenne, somme / static_cast<double>(p.size()), 1e-12) << S(nom);
    }
    DonneesFenetre& Fenetre(int f) { return *travail.TableDesFenetres().Donnees(f); }
};

TEST_F(AnalyseFourierTest, DefaultsSignalsAndDisplayLimits) {
    Signal("S_Module", [](double) { return 1.0; });
    Table("F", {1, 2});
    E d = AnalyseFourier::Defauts(table);
    EXPECT_EQ(d.spectres[0].nom, "S_Module1");
    EXPECT_EQ(d.spectres[1].nom, "S_Sin");
    EXPECT_EQ(d.nomFrequence, "F1");
    EXPECT_TRUE(d.spectres[0].montre);
    EXPECT_FALSE(d.spectres[1].montre || d.spectres[4].montre);
    EXPECT_EQ(d.spectres[2].couleur, CouleurRvb(0x008000));
    EXPECT_EQ(d.facteur, 2);
    EXPECT_EQ(d.validite, 1);

    // Offered: tables of several points shown in a window, of the genres analysed, neither
    // spectra nor hidden nor the time variable.
    Var(Table("Acquis", {1, 2, 3})).AfficherDans(2, true);
    Var(Table("Calcule", {1, 2}, genre::Calculee)).AfficherDans(1, true);
    Var(Table("Solution", {1, 2}, genre::Solution)).AfficherDans(1, true);
    Table("Cache", {1, 2});
    Var(Table("Seul", {1})).AfficherDans(1, true);
    Var(Table("Spectre", {1, 2}, genre::Acquise | genre::Spectre)).AfficherDans(9, true);
    Var(Table("Provisoire", {1, 2}, genre::Acquise | genre::Temporaire)).AfficherDans(1, true);
    QStringList offerts;
    for (const EntreeListe& s : AnalyseFourier::Signaux(table))
        offerts << s.texte;
    EXPECT_EQ(offerts, (QStringList{" S_Module", " Acquis", " Calcule", " Solution"}));

    const QStringList limites = AnalyseFourier::Limites();
    EXPECT_EQ(limites, (QStringList{QString::fromUtf8(" Optimisé"), " Fe/8", " Fe/4 ", " Fe/2",
                                    QString::fromUtf8(" Totalité")}));
    const int facteurs[] = {4, 8, 4, 2, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(AnalyseFourier::FacteurDeLimite(i), facteurs[i]) << i;
        if (i > 0) {
            EXPECT_EQ(AnalyseFourier::LimiteDe(facteurs[i], false), i);
        }
    }
    EXPECT_EQ(AnalyseFourier::LimiteDe(2, true), 0);
    e.reinitialiserEchelles = false;
    analyse.ChoisirLimite(1);
    EXPECT_EQ(e.facteur, 8);
    EXPECT_FALSE(e.echellesOptimisees);
    EXPECT_TRUE(e.reinitialiserEchelles);
    analyse.ChoisirLimite(0);
    EXPECT_EQ(e.facteur, 4);
    EXPECT_TRUE(e.echellesOptimisees);
}

TEST_F(AnalyseFourierTest, OpeningWithoutSignalAndCalculerRefusals) {
    EXPECT_FALSE(analyse.Ouvrir());
    EXPECT_EQ(Erreurs(), QStringList{QString::fromUtf8("Pas de courbe à analyser")});
    EXPECT_TRUE(e.initialise);

    Signal("U", [](double t) { return Sinus(t, 1, 8); });
    hote.Vider();
    ASSERT_TRUE(analyse.Ouvrir());
    ASSERT_TRUE(analyse.ChoisirSignal(AnalyseFourier::Aucun()));
    EXPECT_EQ(analyse.Calculer().message,
              QString::fromUtf8("Aucune courbe à analyser n'est définie"));
    ASSERT_TRUE(analyse.ChoisirSignal(" U"));
    E c = e;
    for (SpectreAnalyse& s : c.spectres)
        s.montre = false;
    analyse.Modifier(c, false);
    EXPECT_EQ(analyse.Calculer().message, QString::fromUtf8("Aucun spectre sélectionné"));
    EXPECT_EQ(Erreurs().size(), 2);
    // With the advanced pages hidden, no spectrum checked means the amplitude.
    analyse.Modifier(c, true);
    EXPECT_TRUE(e.spectres[0].montre);
    EXPECT_FALSE(analyse.ChoisirSignal("Inconnu"));
}

// Amplitudes and phases of a sum of sines on whole periods, with each weighting. The
// window's mean (its coherent gain) is divided out: a component centred on a bin reads its
// amplitude, and the window's side terms only reach the neighbouring bins (two on each side
// for Blackman), so components far apart read exactly that, with their phase. Between two
// bins the peak drops by the window's scalloping loss.
TEST_F(AnalyseFourierTest, SumOfSinesWithEachWeighting) {
    Signal("U", [](double t) {
        return 0.5 + Sinus(t, 2, 8) + Sinus(t, 1, 20, 90) + Sinus(t, -0.5, 50) +
               Sinus(t, 0.8, 100, 60);
    });
    Signal("V", [](double t) { return std::sin(2 * Pi * 200.5 * kDf * t); });
    const struct {
        int ponderation;
        double festonnage; // peak half-way between bins, for a unit amplitude
    } cas[] = {
        {E::Naturelle, 0.6366}, {E::Hamming, 0.815}, {E::Hann, 0.8488}, {E::Blackman, 0.8811}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ponderation);
        const IssueAnalyse issue = Lancer("U", [&](E& f) {
            TousLesSpectres(f);
            f.ponderation = static_cast<std::uint8_t>(c.ponderation);
            f.validite = 0;
        });
        ASSERT_TRUE(issue.Reussi()) << S(issue.message);
        const TypeId& frequence = Var(e.nomFrequence);
        const struct {
            int h;
            double amplitude, phase, sinus, cosinus;
        } raies[] = {{8, 2, 0, 2, 0},
                     {20, 1, 90, 0, 1},
                     {50, 0.5, -180, -0.5, 0},
                     {100, 0.8, 60, 0.4, 0.8 * std::sqrt(3.0) / 2}};
        for (const auto& r : raies) {
            const int k = r.h + 1;
            EXPECT_NEAR(frequence.LirePoint(k), r.h * kDf, 1e-9) << r.h;
            EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, k), r.amplitude, 1e-9) << r.h;
            EXPECT_NEAR(Point(SpectreAnalyse::SerieSinus, k), r.sinus, 1e-9) << r.h;
            EXPECT_NEAR(Point(SpectreAnalyse::SerieCosinus, k), r.cosinus, 1e-9) << r.h;
            EXPECT_NEAR(Point(SpectreAnalyse::Puissance, k), std::pow(r.amplitude, 2), 1e-9) << r.h;
            EXPECT_NEAR(Point(SpectreAnalyse::Phase, k), r.phase, 1e-6) << r.h;
        }
        EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 1), 0.5, 1e-9);
        EXPECT_NEAR(Point(SpectreAnalyse::SerieCosinus, 1), 0.5, 1e-9);
        EXPECT_EQ(Point(SpectreAnalyse::Phase, 1), 0);
        // Far from every component, nothing (the window leaks at most two bins aside).
        EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 31), 0, 1e-9);
        EXPECT_NEAR(e.amplitudeMaximale, 2, 1e-9);
        Statistiques("S_Sin");
        Statistiques("S_Arg");

        // A unit sine half-way between bins 201 and 202.
        ASSERT_TRUE(Lancer("V").Reussi());
        const double pic =
            std::max(Point(SpectreAnalyse::Amplitude, 201), Point(SpectreAnalyse::Amplitude, 202));
        EXPECT_NEAR(pic, c.festonnage, 0.01);
    }
}

TEST_F(AnalyseFourierTest, SquareWaveHasTheOddHarmonics) {
    // ±1.5 V, 8 periods of 128 points over the time base, +1.5 V first.
    Signal("C", [](double t) { return std::lround(t / kPas) % 128 < 64 ? 1.5 : -1.5; });
    ASSERT_TRUE(Lancer("C", [](E& c) { c.validite = 0; }).Reussi());
    for (int h = 1; h <= 9; ++h) {
        const double a = Point(SpectreAnalyse::Amplitude, 8 * h + 1);
        if (h % 2 == 1) // 4/π·A/k, the sampled wave within 1 %
            EXPECT_NEAR(a, 4 / Pi * 1.5 / h, 0.01 * 4 / Pi * 1.5 / h) << h;
        else
            EXPECT_NEAR(a, 0, 1e-12) << h;
    }
    EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 8 * 3 + 2), 0, 1e-12); // between harmonics
}

// The variables, their flags, and the analysis windows with their abscissa, scales and title.
TEST_F(AnalyseFourierTest, SpectraVariablesAndWindows) {
    Signal("U", [](double t) { return Sinus(t, 2, 8) + Sinus(t, 1, 20, 90); });
    travail.EffacerDemandes(demande::Toutes);
    travail.MotDesDemandes().Demander(demande::Fourier);
    const IssueAnalyse issue = Lancer("U", [this](E& c) {
        TousLesSpectres(c);
        c.fenetresUtilisees = false;
        c.spectres[1].montre = false;
    });
    ASSERT_TRUE(issue.Reussi()) << S(issue.message);
    EXPECT_EQ(issue.fenetres, (QList<int>{9, 11, 12, 13}));
    EXPECT_FALSE(issue.mosaique);
    EXPECT_TRUE(e.calcule);
    EXPECT_EQ(travail.Demandes() & demande::Fourier, 0);
    EXPECT_EQ(travail.Demandes() & demande::RedessinerAvecAxes, demande::RedessinerAvecAxes);

    const TypeId& f = Var("F");
    EXPECT_EQ(f.Genre, genre::Spectre | genre::Calculee);
    EXPECT_EQ(f.Unite, "Hz");
    EXPECT_EQ(f.Origine, origine::FrequenceDefaut);
    EXPECT_EQ(f.NbPoints, kPoints);
    EXPECT_EQ(f.Fenetres, 0u);
    EXPECT_DOUBLE_EQ(f.LirePoint(kPoints), (kPoints - 1) * kDf);
    const char* unites[] = {"V", "V", "V", "V", "°"};
    for (std::size_t k : {0, 2, 3, 4}) {
        const SpectreAnalyse& s = e.spectres[k];
        const TypeId& v = Var(s.nom);
        EXPECT_EQ(s.variable, table.IndexVariable(s.nom)) << k;
        EXPECT_EQ(v.Genre & (genre::Spectre | genre::Calculee | genre::Barres),
                  genre::Spectre | genre::Calculee | (k == 3 ? genre::Barres : 0))
            << k;
        EXPECT_EQ(v.Origine, 30 + static_cast<int>(k)) << k;
        EXPECT_EQ(v.Style, 9) << k;
        EXPECT_EQ(v.Couleur, s.couleur) << k;
        EXPECT_EQ(v.Fenetres, TableFenetres::Bit(s.fenetre)) << k;
        EXPECT_EQ(v.Unite, QString::fromUtf8(unites[k])) << k;
        EXPECT_EQ(v.NbPoints, kPoints) << k;
        double origine = -1, pas = 0;
        ASSERT_TRUE(v.AbscisseLineaireDefinie(origine, pas)) << k;
        EXPECT_EQ(v.NomAbscisse, "F");
        EXPECT_EQ(origine, 0);
        EXPECT_DOUBLE_EQ(pas, kDf);
    }
    EXPECT_NEAR(Var("S_Module").Maximum, 2, 1e-12);
    for (const char* nom : {"F", "S_Module", "S_Cos", "S_Puis", "S_Arg"})
        Statistiques(nom);

    // Optimised scales: up to 4 × the highest component (harmonic 20, point 21).
    for (int w : {9, 11, 12, 13}) {
        const DonneesFenetre& fenetre = Fenetre(w);
        EXPECT_EQ(fenetre.abscisse.nom, "F") << w;
        EXPECT_EQ(fenetre.titreUtilisateur, QString::fromUtf8("  Signal U   (Incrément 1Hz)"));
        EXPECT_EQ(fenetre.echelleX.nom, EchelleAxe::NomManuel);
        EXPECT_DOUBLE_EQ(fenetre.echelleX.maximum, 4 * 21 * kDf) << w;
        EXPECT_DOUBLE_EQ(fenetre.echelleX.minimum, -0.5) << w; // Fe/2 / 1000 below 0
    }
    const auto echelleY = [](double mini, double maxi) {
        ElargirEtArrondir(mini, maxi, 3, 1.1);
        return std::pair{mini, maxi};
    };
    const auto y = [this](int w) {
        return std::pair{Fenetre(w).echelleY.minimum, Fenetre(w).echelleY.maximum};
    };
    EXPECT_EQ(y(9), echelleY(0, 2.4));
    EXPECT_EQ(y(11), echelleY(-2.4, 2.4));
    EXPECT_EQ(y(12), echelleY(0, 8));
    EXPECT_EQ(y(13), echelleY(-180, 180));
    EXPECT_FALSE(e.reinitialiserEchelles);
    EXPECT_FALSE(travail.TableDesFenetres().Existe(10));

    // Without a scale reset, a window opened now still takes the frequency scale.
    E c = e;
    c.spectres[1].montre = true;
    analyse.Modifier(c, false);
    ASSERT_FALSE(e.reinitialiserEchelles);
    ASSERT_TRUE(analyse.Calculer().Reussi());
    EXPECT_DOUBLE_EQ(Fenetre(10).echelleX.maximum, 4 * 21 * kDf);

    // A window zoomed in is left alone.
    Fenetre(12).pileLoupe.Empiler({});
    Fenetre(12).titreUtilisateur.clear();
    analyse.PreparerFenetres();
    EXPECT_TRUE(Fenetre(12).titreUtilisateur.isEmpty());
}

TEST_F(AnalyseFourierTest, OneThousandPointsAreResampledToTheNextPowerOfTwo) {
    Base(1000, kPas);
    Signal("U", [](double t) { return std::sin(2 * Pi * 100 * t); });
    ASSERT_TRUE(analyse.Ouvrir()); // the record reset first, then told to keep the tables
    e.garderTableaux = true;
    ASSERT_TRUE(Lancer("U").Reussi());
    ASSERT_EQ(e.tableaux.M, 1024);
    EXPECT_EQ(Var("F").NbPoints, 1024);
    EXPECT_EQ(Var("S_Module").NbPoints, 1024);
    EXPECT_NEAR(e.df, 1 / (1024 * (0.999 / 1023)), 1e-12);
    EXPECT_NEAR(e.df, 1.0, 0.001);
    EXPECT_DOUBLE_EQ(e.fmax, 500);
    EXPECT_DOUBLE_EQ(e.fmin, -0.5);
    EXPECT_DOUBLE_EQ(e.tableaux.x[1], 0);
    EXPECT_DOUBLE_EQ(e.tableaux.x[1024], 0.999);
    // The resampled curve passes through the signal's ends.
    EXPECT_NEAR(e.tableaux.y[1], 0, 1e-12);
    EXPECT_NEAR(e.tableaux.y[1024], std::sin(2 * Pi * 100 * 0.999), 1e-12);
    // Fe/8 and the whole range.
    ASSERT_TRUE(Lancer("U", [](E& c) { c.facteur = 8; }).Reussi());
    EXPECT_DOUBLE_EQ(e.fmax, 125);
    ASSERT_TRUE(Lancer("U", [](E& c) {
                    c.facteur = 1;
                    c.genreAbscisse = E::Logarithmique;
                }).Reussi());
    EXPECT_DOUBLE_EQ(e.fmax, 1024 * e.df);
    EXPECT_DOUBLE_EQ(e.fmin, e.fmax / 1000);
}

// Uneven abscissas, 1000 of them or a power of two, are resampled onto even ones before the
// transform: the component is found whole at its frequency.
TEST_F(AnalyseFourierTest, UnevenAbscissasAreResampled) {
    for (int n : {1000, 1024}) {
        SCOPED_TRACE(n);
        Base(n, kPas);
        const double duree = 1.023;
        const int slot = Signal("U", [](double) { return 0.0; });
        TypeId& u = Var(slot);
        u.NomAbscisse = "X";
        for (int i = 1; i <= n; ++i) {
            const double s = (i - 1.0) / (n - 1);
            const double x = duree * (s + 0.02 * std::sin(2 * Pi * s) / (2 * Pi));
            u.EcrireAbscisse(i, x);
            u.EcrirePoint(i, 2 * std::sin(2 * Pi * 40 / (1024 * duree / 1023) * x));
        }
        u.CalculerStatistiques();
        ASSERT_TRUE(analyse.Ouvrir());
        e.garderTableaux = true;
        ASSERT_TRUE(Lancer("U").Reussi());
        ASSERT_EQ(e.tableaux.M, 1024);
        EXPECT_DOUBLE_EQ(e.tableaux.x[1024], duree);
        EXPECT_NEAR(e.tableaux.x[2] - e.tableaux.x[1], duree / 1023, 1e-15);
        EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 41), 2, 0.002);
        table.SupprimerCase(slot);
    }
}

TEST_F(AnalyseFourierTest, ValidityLevelAndDecibels) {
    Signal("U", [](double t) {
        return Sinus(t, 2, 8) + Sinus(t, 0.3, 20) + Sinus(t, 0.15, 30) + Sinus(t, 0.5, 40, 90) +
               Sinus(t, 0.775, 60, 90);
    });
    ASSERT_TRUE(Lancer("U", [this](E& c) {
                    TousLesSpectres(c);
                    c.validite = 10;
                }).Reussi());
    // 10 % of the largest amplitude (2): a part giving less than 0.2 goes (0.15 sin); one
    // giving 0.3 stays, though the part itself (I = -0.15) is below 0.2.
    for (int genre = 0; genre < 5; ++genre)
        EXPECT_EQ(Point(genre, 31), 0) << genre;
    EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 21), 0.3, 1e-12);
    EXPECT_NEAR(Point(SpectreAnalyse::SerieSinus, 21), 0.3, 1e-12);
    EXPECT_NEAR(Point(SpectreAnalyse::Phase, 21), 0, 1e-9);
    EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 41), 0.5, 1e-12);
    EXPECT_NEAR(Point(SpectreAnalyse::Phase, 41), 90, 1e-9);
    EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 9), 2, 1e-12);

    // Power in decibels against 0.775; an amplitude of 0 is off the scale.
    ASSERT_TRUE(Lancer("U", [this](E& c) {
                    TousLesSpectres(c);
                    c.validite = 1;
                    c.decibels = true;
                }).Reussi());
    EXPECT_NEAR(Point(SpectreAnalyse::Puissance, 61), 0, 1e-9);
    EXPECT_NEAR(Point(SpectreAnalyse::Puissance, 9), 20 * std::log10(2 / 0.775), 1e-9);
    EXPECT_EQ(Point(SpectreAnalyse::Puissance, 100), -1e300);
    EXPECT_EQ(Var("S_Puis").Unite, "dB");
    const double D = 20 * std::log10(4 / 0.775);
    double mini = D - 60, maxi = D;
    ElargirEtArrondir(mini, maxi, 3, 1.1);
    EXPECT_EQ(Fenetre(12).echelleY.minimum, mini);
    EXPECT_EQ(Fenetre(12).echelleY.maximum, maxi);
}

// A cosine at half the sampling frequency has no mirror: its amplitude reads A, not 2A, in
// the transform's modulus, in the analysis (the cosine series keeps its sign) and in the
// sheet's FFTM and FFTP.
TEST_F(AnalyseFourierTest, ComponentAtHalfTheSamplingFrequency) {
    const struct {
        int n;
        double amplitude;
    } cas[] = {{8, 1}, {64, 2.5}, {1024, -3}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.n);
        const int N = c.n / 2;
        std::vector<double> y(c.n + 1), a(c.n + 1), b(c.n + 1);
        for (int i = 1; i <= c.n; ++i)
            y[i] = c.amplitude * (i % 2 == 1 ? 1 : -1);
        const numerique::Transformee t = numerique::TransformeeFourier(
            c.n, y, numerique::Fenetre::Rectangulaire, false, true, a, b);
        ASSERT_EQ(t.statut, 0);
        EXPECT_NEAR(a[N + 1], std::fabs(c.amplitude), 1e-12);
        EXPECT_NEAR(t.moduleMaximum, std::fabs(c.amplitude), 1e-12);

        Base(c.n, kPas);
        Signal("U", [&](double t) { return c.amplitude * std::cos(Pi * t / kPas); });
        ASSERT_TRUE(Lancer("U", [this](E& f) { TousLesSpectres(f); }).Reussi());
        EXPECT_NEAR(Var(e.nomFrequence).LirePoint(N + 1), 500, 1e-9);
        EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, N + 1), std::fabs(c.amplitude), 1e-12);
        EXPECT_NEAR(Point(SpectreAnalyse::SerieCosinus, N + 1), c.amplitude, 1e-12);
        EXPECT_NEAR(Point(SpectreAnalyse::Puissance, N + 1), c.amplitude * c.amplitude, 1e-12);
        EXPECT_NEAR(e.amplitudeMaximale, std::fabs(c.amplitude), 1e-12);
        // The sheet's modulus and level read the same.
        travail.Feuille().FixerLignes({"Y=FFTM(U)", "Z=FFTP(U)"});
        travail.Feuille().LancerFeuille(0);
        EXPECT_NEAR(Var("Y").LirePoint(N + 1), std::fabs(c.amplitude), 1e-12);
        EXPECT_NEAR(Var("Z").LirePoint(N + 1), 20 * std::log10(std::fabs(c.amplitude) / 0.775),
                    1e-9);
        table.SupprimerVariable("U");
    }
}

TEST_F(AnalyseFourierTest, NouveauMakesTheNextComputationCreateNewVariables) {
    Signal("U", [](double t) { return Sinus(t, 2, 8); });
    ASSERT_TRUE(Lancer("U").Reussi());
    hote.reponses = {false};
    EXPECT_FALSE(analyse.Nouveau());
    EXPECT_EQ(e.spectres[0].nom, "S_Module");
    EXPECT_EQ(hote.Textes(Genre::Question),
              QStringList{QString::fromUtf8("Création de nouvelles variables pour le spectre")});

    EXPECT_TRUE(analyse.Nouveau());
    EXPECT_EQ(e.spectres[0].nom, "S_Module1");
    EXPECT_EQ(e.nomFrequence, "F1");
    Var("U").EcrirePoint(1, 1.0); // a changed signal
    e.validite = 0;
    ASSERT_TRUE(analyse.Calculer().Reussi());
    EXPECT_EQ(Var("S_Module").NbPoints, kPoints);
    EXPECT_NEAR(Var("S_Module").LirePoint(9), 2, 1e-12);
    EXPECT_EQ(Var("S_Module").NomAbscisse, "F");
    EXPECT_EQ(Var("S_Module1").NbPoints, kPoints);
    EXPECT_EQ(Var("S_Module1").NomAbscisse, "F1");
    EXPECT_NEAR(Var("S_Module1").LirePoint(1), 1.0 / kPoints, 1e-12);
}

// No user variable is overwritten by a spectrum or the frequencies: a name another variable
// bears gives a derived one.
TEST_F(AnalyseFourierTest, NamesOfOtherVariablesAreNotOverwritten) {
    Signal("U", [](double t) { return Sinus(t, 2, 8); });
    ASSERT_TRUE(analyse.Ouvrir());
    Table("S_Module", {7, 8});
    Table("F", {5, 6});
    ASSERT_TRUE(analyse.ChoisirSignal("U"));
    ASSERT_TRUE(analyse.Calculer().Reussi());
    EXPECT_EQ(Points(table.IndexVariable("S_Module")), (std::vector<double>{7, 8}));
    EXPECT_EQ(Points(table.IndexVariable("F")), (std::vector<double>{5, 6}));
    EXPECT_EQ(e.spectres[0].nom, "S_Module1");
    EXPECT_EQ(e.nomFrequence, "F1");
    EXPECT_EQ(Var("S_Module1").NomAbscisse, "F1");
}

// Part mode " Périodes": the selection becomes whole periods and only they are analysed;
// " Sélection" analyses the window's selection; " Totalité" ignores it.
TEST_F(AnalyseFourierTest, PeriodsAndSelection) {
    Base(1000, kPas);
    Signal("U", [](double t) { return 2 * std::sin(2 * Pi * 5.3 * t); }); // 5.3 periods
    ASSERT_TRUE(analyse.Ouvrir());
    ASSERT_TRUE(analyse.ChoisirSignal("U"));
    EXPECT_TRUE(analyse.DefinirPeriodes(0, 0));
    SelectionFenetre s = travail.TableDesFenetres().Selection(1);
    EXPECT_TRUE(s.active);
    const int periodes = 5;
    EXPECT_NEAR((s.dernier - s.premier) * kPas, periodes / 5.3, 2 * kPas);

    e.garderTableaux = true;
    E c = e;
    c.partie = E::Periodes;
    analyse.Modifier(c, false);
    ASSERT_TRUE(analyse.Calculer().Reussi());
    ASSERT_EQ(e.tableaux.M, 1024);
    EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, periodes + 1), 2, 0.03);
    EXPECT_NEAR(e.df, 1 / ((s.dernier - s.premier) * kPas) * 1023 / 1024, 1e-9);
    EXPECT_EQ(analyse.TitreFenetres().left(22), QString::fromUtf8("  Signal U (partie)   "));

    // A selection of its own: 300 points resampled onto 512.
    travail.TableDesFenetres().FixerSelection(1, {true, 101, 400, 0});
    c.partie = E::Selection;
    analyse.Modifier(c, false);
    ASSERT_TRUE(analyse.Calculer().Reussi());
    EXPECT_EQ(e.tableaux.M, 512);
    EXPECT_DOUBLE_EQ(e.tableaux.x[1], 0.1);
    EXPECT_DOUBLE_EQ(e.tableaux.x[512], 0.399);
    // " Totalité" drops the partial selection.
    c.partie = E::Totalite;
    analyse.Modifier(c, false);
    EXPECT_FALSE(travail.TableDesFenetres().Selection(1).active);
    ASSERT_TRUE(analyse.Calculer().Reussi());
    ASSERT_EQ(e.tableaux.M, 1024);
    EXPECT_DOUBLE_EQ(e.tableaux.x[1024], 0.999);

    // A signal without periods: the whole curve, and the message.
    Signal("K", [](double) { return 1.0; });
    ASSERT_TRUE(analyse.ChoisirSignal("K"));
    hote.Vider();
    EXPECT_FALSE(analyse.DefinirPeriodes(2, 0.5));
    EXPECT_EQ(e.nbPeriodes, 2);
    EXPECT_EQ(e.niveau, 0.5);
    EXPECT_EQ(Erreurs(), QStringList{QString::fromUtf8(
                             "Signal non périodique ou pas assez de périodes affichées")});
    EXPECT_FALSE(travail.TableDesFenetres().Selection(1).active);
}

TEST_F(AnalyseFourierTest, FailuresShowTheirMessage) {
    const QString message28 = TexteErreurNumerique(28);
    const struct {
        const char* quoi;
        std::function<void()> preparer;
        QString message;
        bool oublie; // the record forgets the signal
    } cas[] = {
        {"infinite point", [this] { Var("U").EcrirePoint(7, 1e300); }, TexteErreurNumerique(27),
         true},
        {"undefined point", [this] { Var("U").EcrirePoint(7, std::nan("")); },
         TexteErreurNumerique(27), true},
        {"three points selected",
         [this] {
             travail.TableDesFenetres().FixerSelection(1, {true, 10, 12, 0});
             e.partie = E::Selection;
         },
         message28, false},
        {"more than 16384 points",
         [this] {
             Base(20000, kPas);
             Var("U").EcrirePoint(20000, 1.0);
         },
         message28, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        Base(kPoints, kPas);
        Signal("U", [](double t) { return Sinus(t, 1, 8); });
        ASSERT_TRUE(analyse.Ouvrir());
        ASSERT_TRUE(analyse.ChoisirSignal("U"));
        e.partie = E::Totalite;
        c.preparer();
        hote.Vider();
        travail.EffacerDemandes(demande::Toutes);
        const IssueAnalyse issue = analyse.Calculer();
        EXPECT_EQ(issue.message, c.message);
        EXPECT_EQ(Erreurs(), QStringList{c.message});
        EXPECT_EQ(e.signal.isEmpty(), c.oublie);
        EXPECT_EQ(table.IndexVariable("S_Module"), 0); // nothing was made
        travail.TableDesFenetres().FixerSelection(1, {});
    }
    EXPECT_TRUE(TexteErreurNumerique(27).contains("ANALYSE DE FOURIER IMPOSSIBLE"));
    EXPECT_EQ(message28, QString::fromUtf8(" Erreur d'interpolation ou de calcul"));
}

// The inverse transform of the synthesis gives the signal back, and the tables stay.
TEST_F(AnalyseFourierTest, ResynthesisGivesTheSignalBack) {
    Signal("U", [](double t) { return 0.3 + Sinus(t, 2, 8) + Sinus(t, 0.7, 50, 30); });
    ASSERT_TRUE(analyse.Ouvrir());
    ASSERT_TRUE(analyse.ChoisirSignal("U"));
    e.garderTableaux = true;
    e.validite = 0;
    std::vector<double> synthese;
    ASSERT_EQ(analyse.Calculer(true, &synthese), 0);
    ASSERT_EQ(synthese.size(), std::size_t{kPoints + 1});
    for (int i = 1; i <= kPoints; ++i)
        ASSERT_NEAR(synthese[i], Var("U").LirePoint(i), 1e-12) << i;
    EXPECT_EQ(e.tableaux.M, kPoints);
    EXPECT_NEAR(e.tableaux.im[9], -1, 1e-12);
    // Keeping only the band up to harmonic 8 leaves the mean and the first sine.
    e.positionSynthese = 8;
    ASSERT_EQ(analyse.Calculer(true, &synthese), 0);
    for (int i = 1; i <= kPoints; ++i)
        ASSERT_NEAR(synthese[i], 0.3 + Sinus((i - 1) * kPas, 2, 8), 1e-12) << i;
}

TEST_F(AnalyseFourierTest, AutomaticRecalculation) {
    Signal("U", [](double t) { return Sinus(t, 2, 8); });
    EXPECT_FALSE(analyse.RecalculAutomatique()); // nothing computed yet
    ASSERT_TRUE(Lancer("U", [](E& c) { c.spectres[1].montre = true; }).Reussi());
    // The sine series' window closed, then the signal changes.
    travail.TableDesFenetres().Fermer(10);
    for (int i = 1; i <= kPoints; ++i)
        Var("U").EcrirePoint(i, 1.5 * Var("U").LirePoint(i));
    e.reinitialiserEchelles = false;
    EXPECT_TRUE(analyse.RecalculAutomatique());
    EXPECT_FALSE(e.spectres[1].montre);
    EXPECT_NEAR(Point(SpectreAnalyse::Amplitude, 9), 3, 1e-12);
    EXPECT_FALSE(travail.TableDesFenetres().Existe(10));
    EXPECT_FALSE(e.reinitialiserEchelles);
    EXPECT_TRUE(travail.Demandes() & demande::Tableur);

    // A new time step changes Δf: the scales are set again.
    table.CreerBaseDeTemps(2 * kPas);
    Fenetre(9).echelleX = EchelleAxe{};
    EXPECT_TRUE(analyse.RecalculAutomatique());
    EXPECT_DOUBLE_EQ(e.df, kDf / 2);
    EXPECT_DOUBLE_EQ(Fenetre(9).echelleX.maximum, 4 * 9 * kDf / 2);

    e.recalculAutomatique = false;
    EXPECT_FALSE(analyse.RecalculAutomatique());
}

// The spectra and frequencies are calculated variables the sheet does not make: a run of the
// sheet leaves them.
TEST_F(AnalyseFourierTest, SpectraOutliveARunOfTheSheet) {
    Signal("U", [](double t) { return Sinus(t, 2, 8); });
    ASSERT_TRUE(Lancer("U").Reussi());
    travail.Feuille().FixerLignes({"Y=2*U"});
    travail.Feuille().LancerFeuille(0);
    EXPECT_NE(table.IndexVariable("Y"), 0);
    ASSERT_NE(table.IndexVariable("F"), 0);
    ASSERT_NE(table.IndexVariable("S_Module"), 0);
    EXPECT_EQ(Var("F").NbPoints, kPoints);
    EXPECT_NEAR(Var("S_Module").LirePoint(9), 2, 1e-12);
}
