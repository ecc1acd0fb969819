#include "TravailDeTest.h"

#include "core/analysis/SyntheseHarmonique.h"
#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/windows/TableFenetres.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace pelavorine;

namespace {
using E = EnregistrementSynthese;
using Serie = SyntheseHarmonique::Serie;
using Genre = HoteScripte::Genre;

constexpr double Pi = std::numbers::pi;
constexpr double kPas = 1.0 / 1024;
constexpr int kPoints = 256; // Δf = 1 / (256 × kPas) = 4 Hz

// Point j (1-based) of a sine or cosine of amplitude a at harmonic h of n points.
double Sinus(double a, int h, int j, int n = kPoints) {
    return a * std::sin(2 * Pi * h * (j - 1) / n);
}
double Cosinus(double a, int h, int j, int n = kPoints) {
    return a * std::cos(2 * Pi * h * (j - 1) / n);
}
} // namespace

class SyntheseHarmoniqueTest : public TravailDeTest {
protected:
    SyntheseHarmonique synthese{table, travail.TableDesFenetres(), hote, travail.MotDesDemandes(),
                                travail.synthese};

    void SetUp() override { BaseDeTemps(kPoints); }
    void BaseDeTemps(int n) {
        table.ChangerNbPoints(n, true);
        table.CreerBaseDeTemps(kPas);
        travail.PrendreDemandes();
    }
    // A stored signal y(j) over the time base, in volts, shown in window 1.
    int Signal(const QString& nom, const std::function<double(int)>& y) {
        const int n = table.NbPoint();
        const int slot = table.CreerVariable(nom, n, genre::Acquise);
        for (int j = 1; j <= n; ++j)
            Var(slot).EcrirePoint(j, y(j));
        Var(slot).Unite = "V";
        Var(slot).CalculerStatistiques();
        Var(slot).AfficherDans(1, true);
        return slot;
    }
    // The dialog's "Ok" on a source (empty: a new spectrum), then the start of editing.
    void Editer(const QString& source, const std::function<void(E&)>& champs = {}) {
        synthese.Ouvrir();
        E& e = synthese.Enregistrement();
        e.source = source;
        if (champs) champs(e);
        ASSERT_TRUE(synthese.Valider()) << S(Erreurs().join('|'));
        ASSERT_TRUE(synthese.Commencer()) << S(Erreurs().join('|'));
    }
    E& Enr() { return synthese.Enregistrement(); }
    std::vector<double> Signal() { return Points(Enr().variableDestination); }
    TypeId& SerieVar(Serie s) { return Var(s == Serie::Sinus ? Enr().nomSinus : Enr().nomCosinus); }
    DonneesFenetre& Fenetre(int f) { return *travail.TableDesFenetres().Donnees(f); }
    QStringList Erreurs() const { return hote.Textes(Genre::Erreur); }

    void AttenduPartout(const std::function<double(int)>& y, double tolerance = 1e-12) {
        const std::vector<double> s = Signal();
        ASSERT_EQ(s.size(), static_cast<std::size_t>(synthese.M()));
        for (std::size_t j = 1; j <= s.size(); ++j)
            ASSERT_NEAR(s[j - 1], y(static_cast<int>(j)), tolerance) << "point " << j;
    }
};

TEST_F(SyntheseHarmoniqueTest, SynthesisOfAnAnalysedSignalReproducesIt) {
    // A mean, a sine, a cosine and a square wave of 8-point period (harmonics 32, 96).
    const auto y = [](int j) {
        return 0.5 + Sinus(2, 3, j) + Cosinus(0.8, 10, j) + ((j - 1) / 4 % 2 ? -0.25 : 0.25);
    };
    const int u = Signal("U", y);
    Editer(" U");

    EXPECT_TRUE(synthese.EnEdition());
    EXPECT_EQ(synthese.M(), kPoints);
    EXPECT_DOUBLE_EQ(synthese.Df(), 4.0);
    AttenduPartout(y);
    const TypeId& d = Var(Enr().variableDestination);
    EXPECT_EQ(d.Nom, QString::fromUtf8("Synthé"));
    EXPECT_EQ(d.Origine, origine::Synthese);
    EXPECT_EQ(d.Fenetres, TableFenetres::Bit(1));
    EXPECT_EQ(d.Unite, "V");
    // The source is out of the synthesis's window while editing.
    EXPECT_FALSE(Var(u).EstAffichee(1));

    // The series read the amplitudes; a sine's mirror point reads its opposite.
    EXPECT_NEAR(synthese.Composante(1, Serie::Cosinus), 0.5, 1e-12);
    EXPECT_NEAR(synthese.Composante(4, Serie::Sinus), 2, 1e-12);
    EXPECT_NEAR(SerieVar(Serie::Sinus).LirePoint(kPoints - 4 + 2), -2, 1e-12);
    EXPECT_NEAR(synthese.Composante(11, Serie::Cosinus), 0.8, 1e-12);
    EXPECT_NEAR(SerieVar(Serie::Cosinus).LirePoint(kPoints - 11 + 2), 0.8, 1e-12);
    // The first line of the 8-point square: a/2 in phase, (a/2)·cot(π/8) in quadrature.
    EXPECT_NEAR(synthese.Composante(33, Serie::Cosinus), 0.125, 1e-12);
    EXPECT_NEAR(synthese.Composante(33, Serie::Sinus), 0.125 / std::tan(Pi / 8), 1e-12);

    // The spectrum windows are marked for the component tool and titled after the series.
    EXPECT_EQ(Fenetre(10).famille, SyntheseHarmonique::FamilleEdition);
    EXPECT_EQ(Fenetre(11).famille, SyntheseHarmonique::FamilleEdition);
    EXPECT_EQ(Fenetre(10).titreUtilisateur, QString::fromUtf8("Série sinus"));
    EXPECT_EQ(Fenetre(11).titreUtilisateur, "SerieCosinus");
}

TEST_F(SyntheseHarmoniqueTest, SettingAComponentAddsItsTermToTheSignal) {
    const auto y = [](int j) { return Sinus(2, 3, j); };
    Signal("U", y);
    Editer("U");

    struct Cas {
        const char* nom;
        int k;
        Serie serie;
        double v;
        std::function<double(int)> terme;
    };
    const Cas cas[] = {
        {"constant", 1, Serie::Cosinus, 2, [](int) { return 2.0; }},
        {"sine", 6, Serie::Sinus, 1.5, [](int j) { return Sinus(1.5, 5, j); }},
        {"cosine", 9, Serie::Cosinus, -0.75, [](int j) { return Cosinus(-0.75, 8, j); }},
        // Half the sampling frequency: no mirror, the sound amplitude.
        {"Nyquist", kPoints / 2 + 1, Serie::Cosinus, 0.5,
         [](int j) { return (j - 1) % 2 ? -0.5 : 0.5; }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        synthese.FixerComposante(c.k, c.serie, c.v);
        AttenduPartout([&](int j) { return y(j) + c.terme(j); });
        EXPECT_DOUBLE_EQ(synthese.Composante(c.k, c.serie), c.v);
        const TypeId& s = SerieVar(c.serie);
        EXPECT_DOUBLE_EQ(s.LirePoint(c.k), c.v);
        if (c.k > 1 && c.k <= kPoints / 2) {
            EXPECT_DOUBLE_EQ(s.LirePoint(kPoints - c.k + 2), c.serie == Serie::Sinus ? -c.v : c.v);
        }
        ASSERT_TRUE(synthese.AnnulerDerniere());
        AttenduPartout(y);
    }
}

TEST_F(SyntheseHarmoniqueTest, UndoRestoresTheMostRecentChangeFirst) {
    const auto y = [](int j) { return Sinus(2, 3, j); };
    Signal("U", y);
    Editer("U");

    synthese.FixerComposante(4, Serie::Sinus, 5);
    synthese.FixerComposante(7, Serie::Cosinus, 1);
    ASSERT_TRUE(synthese.AnnulerDerniere());
    EXPECT_NEAR(synthese.Composante(7, Serie::Cosinus), 0, 1e-12);
    EXPECT_EQ(synthese.Composante(4, Serie::Sinus), 5);
    AttenduPartout([](int j) { return Sinus(5, 3, j); });
    ASSERT_TRUE(synthese.AnnulerDerniere());
    EXPECT_DOUBLE_EQ(synthese.Composante(4, Serie::Sinus), 2);
    AttenduPartout(y);
    EXPECT_FALSE(synthese.AnnulerDerniere());

    // The history keeps the last 20 changes: the first of 21 stays.
    for (int v = 1; v <= 21; ++v)
        synthese.FixerComposante(2, Serie::Cosinus, v);
    for (int n = 0; n < SyntheseHarmonique::TailleHistorique; ++n)
        ASSERT_TRUE(synthese.AnnulerDerniere()) << n;
    EXPECT_FALSE(synthese.AnnulerDerniere());
    EXPECT_EQ(synthese.Composante(2, Serie::Cosinus), 1);
}

TEST_F(SyntheseHarmoniqueTest, SequenceSkipsComponentsBelowTheValidityLevel) {
    // Largest amplitude 4: at 10 % a component must give an amplitude of 0.4 (its parts are
    // half of it), so the cosine of 0.6 stays and the sine of 0.2 goes.
    Signal("U", [](int j) {
        return Sinus(4, 2, j) + Sinus(1, 5, j) + Cosinus(0.6, 7, j) + Sinus(0.2, 9, j);
    });
    Editer("U", [](E& e) { e.validite = 10; });
    synthese.FixerComposante(12, Serie::Sinus, 0.3);   // in the tables, yet below the level
    synthese.FixerComposante(13, Serie::Cosinus, 1.0); // above it

    EXPECT_EQ(synthese.TermesSequence(), (std::vector<int>{3, 6, 8, 13}));
    Enr().nbTermesMaximum = 10;
    EXPECT_EQ(synthese.TermesSequence(), (std::vector<int>{3, 6, 8}));

    // The first three components only; the spectrum itself is left whole.
    ASSERT_TRUE(synthese.Synthetiser(3));
    AttenduPartout([](int j) { return Sinus(4, 2, j); });
    EXPECT_DOUBLE_EQ(synthese.Composante(13, Serie::Cosinus), 1.0);
    ASSERT_TRUE(synthese.Synthetiser());
    AttenduPartout([](int j) {
        return Sinus(4, 2, j) + Sinus(1, 5, j) + Cosinus(0.6, 7, j) + Sinus(0.3, 11, j) +
               Cosinus(1, 12, j);
    });
}

TEST_F(SyntheseHarmoniqueTest, EndingWithoutKeepingDeletesTheSeriesAndResamples) {
    BaseDeTemps(200); // not a power of two: the synthesis works on 256 points
    Table("S_Sin", {1, 2, 3});
    const auto y = [](int j) { return std::sin(2 * Pi * 2 * (j - 1) / 199.0); };
    const int u = Signal("U", y);
    Editer("U", [](E& e) { e.conserverSpectres = false; });
    const QString sinus = Enr().nomSinus, cosinus = Enr().nomCosinus;
    EXPECT_EQ(sinus, "S_Sin1");
    EXPECT_EQ(synthese.M(), 256);
    EXPECT_EQ(Var(Enr().variableDestination).NbPoints, 256);

    synthese.Terminer();
    EXPECT_FALSE(synthese.EnEdition());
    EXPECT_EQ(table.IndexVariable(sinus), 0);
    EXPECT_EQ(table.IndexVariable(cosinus), 0);
    EXPECT_NE(table.IndexVariable("S_Sin"), 0); // the user's own variable stays
    // Back on the time base: 200 points from the first abscissa to the last.
    const TypeId& d = Var(Enr().destination);
    ASSERT_EQ(d.NbPoints, 200);
    double origine = -1, pas = 0;
    ASSERT_TRUE(d.AbscisseLineaireDefinie(origine, pas));
    EXPECT_NEAR(origine, 0, 1e-15);
    EXPECT_NEAR(pas, kPas, 1e-15);
    for (int j = 1; j <= 200; ++j)
        ASSERT_NEAR(d.LirePoint(j), y(j), 1e-3) << j;
    // The hidden curve and the windows are as they were.
    EXPECT_TRUE(Var(u).EstAffichee(1));
    EXPECT_EQ(Fenetre(10).famille, DonneesFenetre::FamilleAnalyse);
    EXPECT_EQ(Fenetre(10).titreUtilisateur, "");
}

TEST_F(SyntheseHarmoniqueTest, NewSpectrumStartsFromZeros) {
    Editer("");
    EXPECT_EQ(synthese.M(), kPoints);
    AttenduPartout([](int) { return 0.0; });
    for (int k = 1; k <= kPoints / 2 + 1; ++k) {
        ASSERT_EQ(synthese.Composante(k, Serie::Sinus), 0) << k;
        ASSERT_EQ(synthese.Composante(k, Serie::Cosinus), 0) << k;
    }
    const TypeId& d = Var(Enr().variableDestination);
    EXPECT_EQ(Enr().source, d.Nom); // the destination is its own source
    double origine = -1, pas = 0;
    ASSERT_TRUE(d.AbscisseLineaireDefinie(origine, pas));
    EXPECT_EQ(origine, 0);
    EXPECT_EQ(pas, kPas);

    synthese.FixerComposante(3, Serie::Sinus, 1);
    AttenduPartout([](int j) { return Sinus(1, 2, j); });
}

TEST_F(SyntheseHarmoniqueTest, TableCellsReadNumbersWithUnits) {
    Signal("U", [](int j) { return Sinus(2, 3, j); });
    Editer("U");
    ASSERT_EQ(synthese.NbLignesTableau(), kPoints / 2 + 1);

    EXPECT_FALSE(synthese.SaisirCellule(4, Serie::Sinus, "abc"));
    EXPECT_EQ(Erreurs().value(Erreurs().size() - 1), "Erreur de syntaxe");
    EXPECT_EQ(synthese.Composante(4, Serie::Sinus), SerieVar(Serie::Sinus).LirePoint(4));
    EXPECT_NEAR(synthese.Composante(4, Serie::Sinus), 2, 1e-12);

    EXPECT_TRUE(synthese.SaisirCellule(4, Serie::Sinus, "500m"));
    EXPECT_DOUBLE_EQ(synthese.Composante(4, Serie::Sinus), 0.5);
    AttenduPartout([](int j) { return Sinus(0.5, 3, j); });
    const QStringList ligne = synthese.LigneTableau(4);
    ASSERT_EQ(ligne.size(), 4);
    EXPECT_EQ(ligne[0], "4");
    // The texts read back as the values, in their units.
    EXPECT_TRUE(ligne[1].endsWith("Hz") && ligne[2].endsWith("V")) << S(ligne.join('|'));
    EXPECT_DOUBLE_EQ(LireValeur(ligne[1]).valeur, 12);
    EXPECT_DOUBLE_EQ(LireValeur(ligne[2]).valeur, 0.5);
    EXPECT_NEAR(LireValeur(ligne[3]).valeur, 0, 1e-12);
}

TEST_F(SyntheseHarmoniqueTest, ComponentUnderTheMouseIsTheNearestFrequency) {
    // 4096 points: Δf = 0.25 Hz and Fmin = −Fmax/1000 = −0.512 Hz, two steps below 0.
    BaseDeTemps(4096);
    Signal("U", [](int j) { return Sinus(1, 5, j, 4096); });
    Editer("U");
    ASSERT_DOUBLE_EQ(synthese.Df(), 0.25);
    EXPECT_EQ(synthese.ComposanteSous(0), 1);
    EXPECT_EQ(synthese.ComposanteSous(5 * 0.25 + 0.1), 6);
    EXPECT_EQ(synthese.ComposanteSous(-100), 1);
    EXPECT_EQ(synthese.ComposanteSous(1e6), 2049);

    const QString statut = synthese.TexteStatut(6, 1, Serie::Sinus);
    EXPECT_TRUE(statut.startsWith(QString::fromUtf8(" n° 6   X=1.25")) &&
                statut.contains("Hz   Y=1") && statut.endsWith("V"))
        << S(statut);
}

TEST_F(SyntheseHarmoniqueTest, PopupMenuComputesTheSpectrumAgain) {
    const auto y = [](int j) { return Sinus(2, 3, j); };
    Signal("U", y);
    Editer("U");
    synthese.FixerComposante(4, Serie::Sinus, 5);

    ASSERT_TRUE(synthese.ReprendreSpectreInitial());
    EXPECT_NEAR(synthese.Composante(4, Serie::Sinus), 2, 1e-12);
    AttenduPartout(y);

    ASSERT_TRUE(synthese.ToutReinitialiser());
    EXPECT_EQ(synthese.Composante(4, Serie::Sinus), 0);
    AttenduPartout([](int) { return 0.0; });
    EXPECT_EQ(Enr().source, Enr().destination);
}

TEST_F(SyntheseHarmoniqueTest, RefusalsLeaveTheWorkIntact) {
    const int u = Signal("U", [](int j) { return Sinus(2, 3, j); });
    const double t5 = Var("T").LirePoint(5);
    synthese.Ouvrir();

    // The time variable never becomes the synthesised signal.
    Enr().source = "U";
    Enr().destination = "T";
    EXPECT_FALSE(synthese.Valider());
    EXPECT_EQ(Erreurs().value(0), "Impossible d'utiliser cette variable comme destination");
    EXPECT_EQ(Var("T").NbPoints, kPoints);
    EXPECT_EQ(Var("T").LirePoint(5), t5);

    Enr().source = "Inconnue";
    Enr().destination = "";
    EXPECT_FALSE(synthese.Valider());
    EXPECT_EQ(Erreurs().value(1), "Source incorrecte");
    EXPECT_EQ(table.IndexVariable(QString::fromUtf8("Synthé")), 0);

    // An analysis that fails ends the editing at once.
    Var(u).EcrirePoint(7, 1e300);
    Enr().source = "U";
    ASSERT_TRUE(synthese.Valider());
    EXPECT_FALSE(synthese.Commencer());
    EXPECT_EQ(Erreurs().value(Erreurs().size() - 1), "Erreur durant le calcul");
    EXPECT_FALSE(synthese.EnEdition());
    EXPECT_TRUE(Var(u).EstAffichee(1));
}
