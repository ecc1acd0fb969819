#include "TravailDeTest.h"

#include "core/acquisition/GenerationSorties.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TypeSortie.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

using namespace pelavorine;
namespace so = pelavorine::sorties;

namespace {

// What the fake interface was asked and told.
std::vector<std::pair<int, int>> limitesDemandees; // (channel, calibre)
std::vector<std::pair<int, double>> tensionsEcrites;

// Calibre 1 spans ±5 V, calibre 2 ±1 V; calibre 3 answers no usable range.
void LimitesCalibreSA(uint8_t voie, uint8_t calibre, double* minimum, double* maximum) {
    limitesDemandees.emplace_back(voie, calibre);
    const double l = calibre == 1 ? 5.0 : calibre == 2 ? 1.0 : 0.0;
    *minimum = -l;
    *maximum = l;
}
void EcrireSA_Reel(uint8_t sortie, double volts) {
    tensionsEcrites.emplace_back(sortie, volts);
}

PointsEntree Interface() {
    PointsEntree e;
    e.LimitesCalibreSA = LimitesCalibreSA;
    e.EcrireSA_Reel = EcrireSA_Reel;
    return e;
}

// A work whose interface has two analog outputs, SA1 and SA2.
class GenerationSortiesTest : public ::testing::Test {
protected:
    static DescriptionVoies Voies() {
        DescriptionVoies voies = DescriptionVoies::SansSysteme();
        voies.nomsSorties = {QStringLiteral("SA1"), QStringLiteral("SA2")};
        return voies;
    }
    void SetUp() override {
        limitesDemandees.clear();
        tensionsEcrites.clear();
    }

    TypeSortie& Sortie(int n) { return *regles::Sortie(table, n); }
    // Output 1 with a form over −2 V..3 V (middle 0.5 V, range 5 V).
    TypeSortie& Forme(int forme, double periodes = 1.0) {
        TypeSortie& s = Sortie(1);
        s.Forme = static_cast<std::uint8_t>(forme);
        s.Periodes = periodes;
        s.MinimumSignal = -2.0;
        s.MaximumSignal = 3.0;
        return s;
    }
    int Table(const char* nom, std::initializer_list<double> points, std::uint16_t genre) {
        const int slot = table.CreerVariable(QLatin1String(nom), 10, genre);
        int i = 1;
        for (double p : points)
            table.Variable(slot)->EcrirePoint(i++, p);
        return slot;
    }
    // The output's value at k of the first period (point k + 1).
    static double A(const TypeSortie& s, int k) { return s.LirePoint(k + 1); }

    HoteScripte hote;
    Travail travail{hote, Voies()};
    TableVariables& table = travail.Variables();
    const so::Limites large{-10.0, 10.0};
};

} // namespace

// Each built-in form over one period of 1000 points, at the points that define it.
TEST_F(GenerationSortiesTest, FormsTakeTheirValuesAtTheDefiningPoints) {
    struct Cas {
        int forme;
        int k;
        double attendu;
    };
    const Cas cas[] = {
        {so::FormeSinusoide, 0, 0.5},
        {so::FormeSinusoide, 250, 3.0},
        {so::FormeSinusoide, 500, 0.5},
        {so::FormeSinusoide, 750, -2.0},
        {so::FormeCreneau, 0, 3.0},
        {so::FormeCreneau, 500, 3.0},
        {so::FormeCreneau, 501, -2.0},
        {so::FormeCreneau, 999, -2.0},
        {so::FormeDentDeScie, 0, 0.5},
        {so::FormeDentDeScie, 125, 1.75},
        {so::FormeDentDeScie, 250, 3.0},
        {so::FormeDentDeScie, 500, 0.5},
        {so::FormeDentDeScie, 750, -2.0},
        {so::FormeDentDeScie, 875, -0.75},
        {so::FormeRampe, 0, -2.0},
        {so::FormeRampe, 999, 3.0},
        {so::FormeRampe, 333, -2.0 + 333 * 5.0 / 999},
        {so::FormeConstante, 0, 3.0},
        {so::FormeConstante, 999, 3.0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "forme " << c.forme << " k " << c.k);
        TypeSortie& s = Forme(c.forme);
        ASSERT_EQ(so::GenererSortie(s, table, 1000, large), QString());
        EXPECT_EQ(s.NbPoints, 1000);
        EXPECT_EQ(s.Capacite(), 1000);
        EXPECT_NEAR(A(s, c.k), c.attendu, 1e-12);
    }
}

// The count restarts at 0 after P − 1 points; statistics follow the points.
TEST_F(GenerationSortiesTest, PeriodsRepeatAndStatisticsFollow) {
    TypeSortie& s = Forme(so::FormeRampe, 4.0); // P = 250
    ASSERT_EQ(so::GenererSortie(s, table, 1000, large), QString());
    EXPECT_DOUBLE_EQ(A(s, 249), 3.0);
    EXPECT_DOUBLE_EQ(A(s, 250), -2.0);
    EXPECT_DOUBLE_EQ(A(s, 999), 3.0);
    EXPECT_DOUBLE_EQ(s.Minimum, -2.0);
    EXPECT_DOUBLE_EQ(s.Maximum, 3.0);
    EXPECT_NEAR(s.Moyenne, 0.5, 1e-12);
    EXPECT_FALSE(s.ARegenerer);

    // P = round(1000 / 3) = 333: the fourth period starts at point 1000.
    s.Forme = so::FormeCreneau;
    s.Periodes = 3.0;
    ASSERT_EQ(so::GenererSortie(s, table, 1000, large), QString());
    EXPECT_EQ(A(s, 332), -2.0);
    EXPECT_EQ(A(s, 333), 3.0);
    EXPECT_EQ(A(s, 999), 3.0);
}

// Half a period over the points: the signal rises from the middle to the maximum at the
// centre and falls back, never below the middle.
TEST_F(GenerationSortiesTest, HalfAPeriodIsHalfASine) {
    TypeSortie& s = Forme(so::FormeSinusoide, 0.5);
    ASSERT_EQ(so::GenererSortie(s, table, 1000, large), QString());
    EXPECT_NEAR(A(s, 0), 0.5, 1e-12);
    EXPECT_NEAR(A(s, 500), 3.0, 1e-12);
    EXPECT_NEAR(A(s, 999), 0.5 + 2.5 * std::sin(2 * std::numbers::pi * 999 / 2000), 1e-12);
    for (int k = 1; k <= 500; ++k)
        ASSERT_GT(A(s, k), A(s, k - 1)) << k;
    for (int k = 501; k < 1000; ++k)
        ASSERT_LT(A(s, k), A(s, k - 1)) << k;
    EXPECT_NEAR(s.Maximum, 3.0, 1e-12);
    EXPECT_NEAR(s.Minimum, 0.5, 1e-12);
}

// Values beyond the calibre are held at its limits, on the channel 8 + output; without an
// answer from the interface the range is ±20 V.
TEST_F(GenerationSortiesTest, ValuesAreClampedToTheCalibre) {
    const PointsEntree e = Interface();
    const so::Limites l1 = so::LimitesCalibre(e, 1, 1);
    EXPECT_EQ(l1.minimum, -5.0);
    EXPECT_EQ(l1.maximum, 5.0);
    const so::Limites l2 = so::LimitesCalibre(e, 2, 2);
    EXPECT_EQ(l2.maximum, 1.0);
    EXPECT_EQ(limitesDemandees, (std::vector<std::pair<int, int>>{{9, 1}, {10, 2}}));
    const so::Limites vide = so::LimitesCalibre(e, 1, 3);
    EXPECT_EQ(vide.minimum, -20.0);
    EXPECT_EQ(vide.maximum, 20.0);
    EXPECT_EQ(so::LimitesCalibre(PointsEntree{}, 1, 1).maximum, 20.0);

    TypeSortie& s = Forme(so::FormeSinusoide);
    s.MinimumSignal = -8.0;
    s.MaximumSignal = 8.0;
    ASSERT_EQ(so::GenererSortie(s, table, 1000, l1), QString());
    EXPECT_NEAR(A(s, 0), 0.0, 1e-12);
    EXPECT_EQ(A(s, 250), 5.0);
    EXPECT_EQ(A(s, 750), -5.0);
    EXPECT_NEAR(A(s, 50), 8.0 * std::sin(2 * std::numbers::pi * 50 / 1000),
                1e-12); // within the calibre
    EXPECT_EQ(s.Maximum, 5.0);
    EXPECT_EQ(s.Minimum, -5.0);

    s.MinimumSignal = -30.0;
    s.MaximumSignal = 30.0;
    s.Forme = so::FormeCreneau;
    ASSERT_EQ(so::GenererSortie(s, table, 1000, so::Limites{}), QString());
    EXPECT_EQ(A(s, 0), 20.0);
    EXPECT_EQ(A(s, 999), -20.0);
}

// "a variable": its points, clamped, then 0 V beyond its last point; P plays no part. A
// vanished variable turns the output into a sine.
TEST_F(GenerationSortiesTest, VariableFormCopiesItsSourceOrFallsBackToASine) {
    const int src = Table("SRC", {1.0, -7.0, 2.0}, genre::Calculee);
    TypeSortie& s = Forme(so::FormeVariable, 1000.0); // 1000 periods would be refused
    s.CaseSource = static_cast<std::int16_t>(src);
    ASSERT_EQ(so::GenererSortie(s, table, 5, {-5.0, 5.0}), QString());
    EXPECT_EQ(s.NbPoints, 5);
    EXPECT_EQ(s.LirePoint(1), 1.0);
    EXPECT_EQ(s.LirePoint(2), -5.0);
    EXPECT_EQ(s.LirePoint(3), 2.0);
    EXPECT_EQ(s.LirePoint(4), 0.0);
    EXPECT_EQ(s.LirePoint(5), 0.0);
    EXPECT_EQ(s.Forme, so::FormeVariable);
    EXPECT_EQ(s.Minimum, -5.0);

    table.SupprimerCase(src);
    s.Periodes = 1.0;
    ASSERT_EQ(so::GenererSortie(s, table, 1000, large), QString());
    EXPECT_EQ(s.Forme, so::FormeSinusoide);
    EXPECT_NEAR(A(s, 250), 3.0, 1e-12);

    // Another output is not a signal source either.
    s.Forme = so::FormeVariable;
    s.CaseSource = static_cast<std::int16_t>(table.CaseDe(&Sortie(2)));
    ASSERT_EQ(so::GenererSortie(s, table, 1000, large), QString());
    EXPECT_EQ(s.Forme, so::FormeSinusoide);
}

// Fewer than 2 points per period, or a period count that is not a positive number, is
// refused and leaves the output as it was; 2 or 3 points per period still give finite
// values (the sawtooth's rise then has no length).
TEST_F(GenerationSortiesTest, TooManyPeriodsAreRefusedWithoutTouchingTheOutput) {
    TypeSortie& s = Forme(so::FormeRampe);
    ASSERT_EQ(so::GenererSortie(s, table, 10, large), QString());
    const std::vector<double> avant(s.Valeurs().begin(), s.Valeurs().end());
    const double inf = std::numeric_limits<double>::infinity();
    for (double periodes : {7.0, 11.0, 0.0, -1.0, inf, std::nan("")}) {
        SCOPED_TRACE(periodes);
        for (int forme : {so::FormeSinusoide, so::FormeDentDeScie, so::FormeConstante}) {
            s.Forme = static_cast<std::uint8_t>(forme);
            s.Periodes = periodes;
            s.ARegenerer = true;
            EXPECT_EQ(so::GenererSortie(s, table, 10, large), so::TropDePeriodes);
            EXPECT_EQ(s.Forme, forme);
            EXPECT_EQ(s.NbPoints, 10);
            EXPECT_TRUE(s.ARegenerer);
            EXPECT_EQ(std::vector<double>(s.Valeurs().begin(), s.Valeurs().end()), avant);
        }
    }
    EXPECT_EQ(so::TropDePeriodes, QStringLiteral("Trop de périodes pour le nombre de points : "
                                                 "il faut au moins 2 points par période"));

    s.Forme = so::FormeDentDeScie;
    for (double periodes : {5.0, 3.4}) { // P = 2, then 3
        s.Periodes = periodes;
        ASSERT_EQ(so::GenererSortie(s, table, 10, large), QString()) << periodes;
        for (int i = 1; i <= 10; ++i)
            ASSERT_TRUE(std::isfinite(s.LirePoint(i))) << periodes << " point " << i;
        EXPECT_EQ(s.LirePoint(1), 0.5);
    }
}

// Which outputs a pass regenerates, empties or leaves, for SA1 emitting a variable of the
// given genre and SA2 a square wave.
TEST_F(GenerationSortiesTest, PassRegeneratesWhatTheCallerAsksFor) {
    struct Cas {
        const char* quoi;
        std::uint16_t genreSource;
        so::Regeneration regeneration;
        bool feuilleEnAttente;
        std::vector<int> regenerees;
    };
    const auto toutes = so::Regeneration::Toutes;
    const auto parVariables = so::Regeneration::ParVariables;
    const Cas cas[] = {
        {"all", genre::Calculee, toutes, false, {1, 2}},
        {"variable-driven, calculated", genre::Calculee, parVariables, false, {1}},
        {"variable-driven, acquired", genre::Acquise, parVariables, false, {1}},
        {"variable-driven, typed in", 0, parVariables, false, {}},
        {"all, typed in", 0, toutes, false, {1, 2}},
        {"sheet pending, calculated", genre::Calculee, toutes, true, {2}},
        {"sheet pending, acquired", genre::Acquise, parVariables, true, {1}},
    };
    table.ChangerNbPoints(100, true);
    const PointsEntree e = Interface();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const int src = Table("SRC", {4.0, 6.0}, c.genreSource);
        TypeSortie& sa1 = Sortie(1);
        TypeSortie& sa2 = Sortie(2);
        for (TypeSortie* s : {&sa1, &sa2}) { // 3 stale points of 9 V
            s->FixerCapacite(3);
            for (int i = 1; i <= 3; ++i)
                s->EcrirePoint(i, 9.0);
        }
        sa1.Forme = so::FormeVariable;
        sa1.CaseSource = static_cast<std::int16_t>(src);
        sa2.Forme = so::FormeCreneau;
        sa2.Periodes = 1.0;
        sa2.MinimumSignal = -1.0;
        sa2.MaximumSignal = 2.0;
        tensionsEcrites.clear();

        const so::BilanRegeneration b =
            so::RegenererSorties(table, e, c.regeneration, c.feuilleEnAttente);
        EXPECT_EQ(b.regenerees, c.regenerees);
        EXPECT_TRUE(b.remisesAZero.empty());
        EXPECT_TRUE(tensionsEcrites.empty());
        for (int n : {1, 2}) {
            const bool regeneree = std::count(c.regenerees.begin(), c.regenerees.end(), n);
            const TypeSortie& s = Sortie(n);
            EXPECT_EQ(s.NbPoints, regeneree ? 100 : 3) << n;
            if (!regeneree) {
                EXPECT_EQ(s.LirePoint(1), 9.0) << n;
            }
        }
        // Output 1 follows its source, held at ±5 V by calibre 1; output 2 by ±5 V too.
        if (b.regenerees == std::vector<int>{1, 2}) {
            EXPECT_EQ(sa1.LirePoint(1), 4.0);
            EXPECT_EQ(sa1.LirePoint(2), 5.0);
            EXPECT_EQ(sa1.LirePoint(3), 0.0);
            EXPECT_EQ(sa2.LirePoint(1), 2.0);
            EXPECT_EQ(sa2.LirePoint(100), -1.0);
        }
        table.SupprimerCase(src);
    }
}

// No form, an unknown form or a vanished variable: 0 V on that output and no points left,
// whatever the caller asked; a refused output is reported by name and keeps its points.
TEST_F(GenerationSortiesTest, PassEmptiesUnassignedOutputsAndReportsRefusals) {
    table.ChangerNbPoints(100, true);
    const PointsEntree e = Interface();
    for (int formeSa1 : {so::FormeNonAffectee, 9, so::FormeVariable}) {
        SCOPED_TRACE(formeSa1);
        TypeSortie& sa1 = Sortie(1);
        TypeSortie& sa2 = Sortie(2);
        for (TypeSortie* s : {&sa1, &sa2}) {
            s->FixerCapacite(3);
            for (int i = 1; i <= 3; ++i)
                s->EcrirePoint(i, 9.0);
            s->CalculerStatistiques();
        }
        sa1.Forme = static_cast<std::uint8_t>(formeSa1);
        sa1.CaseSource = 200; // an empty slot
        sa2.Forme = so::FormeSinusoide;
        sa2.Periodes = 80.0; // P = 1
        tensionsEcrites.clear();

        const so::BilanRegeneration b =
            so::RegenererSorties(table, e, so::Regeneration::ParVariables, false);
        EXPECT_EQ(b.remisesAZero, std::vector<int>{1});
        EXPECT_EQ(tensionsEcrites, (std::vector<std::pair<int, double>>{{1, 0.0}}));
        EXPECT_EQ(sa1.NbPoints, 0);
        EXPECT_EQ(sa1.Maximum, 0.0);
        EXPECT_EQ(sa1.Forme, formeSa1);
        EXPECT_TRUE(b.regenerees.empty());
        EXPECT_TRUE(b.refus.isEmpty()); // output 2 is not variable-driven

        const so::BilanRegeneration toutes =
            so::RegenererSorties(table, e, so::Regeneration::Toutes, false);
        EXPECT_EQ(toutes.refus, QStringList{QStringLiteral("SA2 : ") + so::TropDePeriodes});
        EXPECT_EQ(sa2.NbPoints, 3);
        EXPECT_EQ(sa2.LirePoint(2), 9.0);
    }
    // Without an interface entry to write with, the output is still emptied.
    Sortie(1).Forme = so::FormeNonAffectee;
    Sortie(1).FixerCapacite(3);
    Sortie(1).EcrirePoint(1, 1.0);
    tensionsEcrites.clear();
    const so::BilanRegeneration b =
        so::RegenererSorties(table, PointsEntree{}, so::Regeneration::Toutes, false);
    EXPECT_EQ(b.remisesAZero, std::vector<int>{1});
    EXPECT_EQ(Sortie(1).NbPoints, 0);
    EXPECT_TRUE(tensionsEcrites.empty());
}
