/*
 * Tests for a motion-vector trace, its saved record and its settings. The trace copies X, Y and T
 * variables from a work's table and derives velocity and acceleration at the interior points. It
 * also keeps point marks, maps values to plot pixels, picks arrow scales and drives an animation.
 * Each fixture builds a work on a scripted host, fills variables through Table, then calls
 * Choisir. Store changes reach the trace only through Actualiser. The record tests compose and
 * decompose the fixed-size block, round-trip it through a work file, and read and write the
 * options in an ini file.
 */
#include "core/analysis/TraceVecteurs.h"
#include "core/configuration/ReglagesVecteurs.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/files/EnregistrementVecteurs.h"
#include "core/files/FichierTravail.h"
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "FichiersDeTest.h"

#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

// x = 2t, y = 5t − 4.9t²: Vx = 2, Vy = 5 − 9.8t, Ax = 0, Ay = −9.8. The three-point
// derivative is exact on a parabola, whatever the steps.
double ParaboleX(double t) {
    return 2 * t;
}
double ParaboleY(double t) {
    return 5 * t - 4.9 * t * t;
}

} // namespace

// Members are built in declaration order: travail needs hote, and table is a reference into
// travail, so they must stay in this order.
class TraceVecteursTest : public ::testing::Test {
protected:
    HoteScripte hote;
    Travail travail{hote};
    TableVariables& table = travail.Variables();
    TraceVecteurs trace;

    // Creates an acquired variable with room for at least two points, so even an empty or
    // one-point list gets a slot. It writes the values at 1-based indices and sets NbPoints to the
    // real count rather than the capacity. For example, {1, 2, 3} gives points 1 to 3 and NbPoints
    // 3.
    int Table(const QString& nom, const std::vector<double>& points, const QString& unite = {}) {
        const int n = static_cast<int>(points.size());
        const int slot = table.CreerVariable(nom, std::max(n, 2), genre::Acquise);
        TypeId& v = *table.Variable(slot);
        for (int i = 1; i <= n; ++i)
            v.EcrirePoint(i, points[static_cast<std::size_t>(i - 1)]);
        v.NbPoints = n;
        v.Unite = unite;
        return slot;
    }

    // The parabola at the times given, as XP, YP (unit m) and TP (unit s).
    void Parabole(const std::vector<double>& temps) {
        std::vector<double> x, y;
        for (double t : temps) {
            x.push_back(ParaboleX(t));
            y.push_back(ParaboleY(t));
        }
        Table("XP", x, "m");
        Table("YP", y, "m");
        Table("TP", temps, "s");
    }

    // n points on a line, for the marking rules.
    void Ligne(int n) {
        std::vector<double> x, y;
        for (int i = 1; i <= n; ++i) {
            // y = 2x on distinct points, so only the indices matter to the marking tests.
            x.push_back(i);
            y.push_back(2 * i);
        }
        Table("XL", x);
        Table("YL", y);
        trace.Choisir(table, "XL", "YL", "T");
    }

    // Checks interior points only, since the three-point derivative needs a neighbour on each
    // side. Vectors are indexed from 1, like the points.
    void VerifierParabole(int premier, int dernier) {
        for (int i = premier; i <= dernier; ++i) {
            const double ti = trace.T().Point(i);
            EXPECT_NEAR(trace.Vx()[i], 2.0, 1e-9) << i;
            EXPECT_NEAR(trace.Vy()[i], 5 - 9.8 * ti, 1e-9) << i;
            EXPECT_NEAR(trace.Ax()[i], 0.0, 1e-8) << i;
            EXPECT_NEAR(trace.Ay()[i], -9.8, 1e-8) << i;
        }
    }
};

TEST_F(TraceVecteursTest, VectorsOfAParabolaWithEvenUnevenAndGeneratedSteps) {
    struct Cas {
        const char* nom;
        std::vector<double> temps;
    };
    const Cas cas[] = {
        {"even", {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
        {"uneven", {0, 0.05, 0.15, 0.2, 0.35, 0.4, 0.6, 0.65, 0.8}},
    };
    // The variables of the previous case are removed first, so each case rebuilds XP, YP and TP at
    // its own size. On the first pass the names do not exist yet.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const char* n : {"XP", "YP", "TP"})
            table.SupprimerVariable(n);
        Parabole(c.temps);
        trace.Choisir(table, "XP", "YP", "TP");
        const int n = static_cast<int>(c.temps.size());
        ASSERT_EQ(trace.NbPoints(), n);
        // One slot more than the points: index 0 is unused and indices run 1..n.
        ASSERT_EQ(static_cast<int>(trace.Vy().size()), n + 1);
        VerifierParabole(2, n - 1);
    }

    // "Par intervalle ": T is TGen, (i − 1) × interval, over the N points.
    trace.FixerModeTemps(table, TraceVecteurs::ModeTemps::ParIntervalle);
    trace.FixerIntervalle(table, 0.05);
    EXPECT_EQ(trace.T().nom, "TGen");
    EXPECT_EQ(trace.T().unite, "s");
    ASSERT_EQ(trace.T().NbPoints(), trace.NbPoints());
    EXPECT_DOUBLE_EQ(trace.T().Point(4), 0.15);
    // The positions were taken at other times: the velocities follow the generated ones.
    EXPECT_NEAR(trace.Vx()[3], (ParaboleX(0.2) - ParaboleX(0.05)) / 0.1, 1e-9);
}

TEST_F(TraceVecteursTest, IntervalRulesAndTimeCopies) {
    Parabole({0, 0.1, 0.2, 0.3, 0.4});
    trace.Choisir(table, "XP", "YP", "TP");
    EXPECT_DOUBLE_EQ(trace.Intervalle(), 0.04) << "at creation";
    trace.FixerModeTemps(table, TraceVecteurs::ModeTemps::ParIntervalle);
    // Zero, negative and NaN intervals are rejected. Each time the interval reads 0.1, not the 0.3
    // set just before, and TGen's point 5 is 4 × 0.1 = 0.4.
    for (double tape : {0.0, -2.0, std::nan("")}) {
        trace.FixerIntervalle(table, 0.3);
        trace.FixerIntervalle(table, tape);
        EXPECT_DOUBLE_EQ(trace.Intervalle(), 0.1) << tape;
        EXPECT_DOUBLE_EQ(trace.T().Point(5), 0.4) << tape;
    }
    // The interval of 0.1 s is the pointed times here: the parabola's own vectors.
    VerifierParabole(2, 4);

    // The copies are private: the store may change until the next refresh.
    table.Variable(table.IndexVariable("XP"))->EcrirePoint(3, 100.0);
    EXPECT_DOUBLE_EQ(trace.X().Point(3), ParaboleX(0.2));
    trace.Actualiser(table);
    EXPECT_DOUBLE_EQ(trace.X().Point(3), 100.0);

    // Without a time variable, no vector at all.
    trace.FixerModeTemps(table, TraceVecteurs::ModeTemps::ParVariable);
    trace.ChoisirT(table, QString());
    const LectureVecteurs l = trace.Lecture(3);
    // The position still shows the 100 taken at the last refresh; only the vectors vanish.
    EXPECT_DOUBLE_EQ(l.x, 100.0);
    EXPECT_EQ(l.vNorme, 0.0);
    EXPECT_EQ(l.aNorme, 0.0);
    EXPECT_FALSE(trace.FlecheVitesse(3));
}

TEST_F(TraceVecteursTest, ReadOutsAreZeroAtTheEndsAndUnitsFollowThePositions) {
    Parabole({0, 0.1, 0.2, 0.3, 0.4, 0.5});
    trace.Choisir(table, "XP", "YP", "TP");
    // Points 1 and 6 are the ends of six points: no neighbour on one side, so the whole read-out
    // is default.
    EXPECT_EQ(trace.Lecture(1), LectureVecteurs{});
    EXPECT_EQ(trace.Lecture(6), LectureVecteurs{});
    const LectureVecteurs l = trace.Lecture(3);
    EXPECT_DOUBLE_EQ(l.x, ParaboleX(0.2));
    EXPECT_DOUBLE_EQ(l.y, ParaboleY(0.2));
    EXPECT_DOUBLE_EQ(l.t, 0.2);
    // At t = 0.2, Vy = 5 − 1.96 = 3.04, so |V| = hypot(2, 3.04).
    EXPECT_NEAR(l.vNorme, std::hypot(2.0, 5 - 9.8 * 0.2), 1e-9);
    EXPECT_NEAR(l.aNorme, 9.8, 1e-8);
    // No vector drawn at the ends either.
    EXPECT_FALSE(trace.FlecheVitesse(1));
    EXPECT_FALSE(trace.FlecheAcceleration(6));

    UnitesVecteurs u = trace.Unites();
    EXPECT_EQ(u.legendeVitesse, "Vitesse m/s");
    EXPECT_EQ(u.legendeAcceleration, "Accélération m/s²");
    EXPECT_EQ(u.vy, "m/s");
    EXPECT_EQ(u.ax, "m/s²");
    EXPECT_EQ(u.t, "s");
    // Once X and Y have different units, the legends drop the unit, while each component keeps its
    // own.
    table.Variable(table.IndexVariable("YP"))->Unite = "cm";
    trace.Actualiser(table);
    u = trace.Unites();
    EXPECT_EQ(u.legendeVitesse, "Vitesse");
    EXPECT_EQ(u.legendeAcceleration, "Accélération");
    EXPECT_EQ(u.vy, "cm/s");
    EXPECT_EQ(u.vx, "m/s");
}

TEST_F(TraceVecteursTest, RelativePositionsAreChosenAtOpening) {
    Table("X", {1, 2, 3});
    Table("X_R", {4, 5, 6});
    Table("Y", {1, 2, 3});
    // Choosing "X" while an X_R variable exists takes X_R. Y has no Y_R, so it stays Y.
    trace.Choisir(table, "X", "Y", "T");
    EXPECT_EQ(trace.X().nom, "X_R");
    EXPECT_EQ(trace.Y().nom, "Y");
    EXPECT_DOUBLE_EQ(trace.X().Point(1), 4.0);
    // Empty names take the defaults, with the same rule.
    trace.Choisir(table, {}, {}, {});
    EXPECT_EQ(trace.X().nom, "X_R");
    EXPECT_EQ(trace.T().nom, "T");
    // A list changed afterwards takes the name as it is.
    trace.ChoisirX(table, "X");
    EXPECT_EQ(trace.X().nom, "X");
    // A missing variable is none: no points.
    trace.ChoisirY(table, "ABSENTE");
    EXPECT_EQ(trace.NbPoints(), 0);
}

TEST_F(TraceVecteursTest, MarkingCommands) {
    Ligne(10);
    // Every third point of ten: 3, 6 and 9.
    trace.UnSurTrois();
    for (int a = 1; a <= 10; ++a)
        EXPECT_EQ(trace.Marque(a), a == 3 || a == 6 || a == 9) << a;
    EXPECT_EQ(trace.NbMarques(), 3);
    trace.AfficherTous();
    EXPECT_FALSE(trace.Marque(1));
    EXPECT_TRUE(trace.Marque(10));
    // Point 1 unmarked and nine marks in ten points means points 2 to 10 are all marked.
    EXPECT_EQ(trace.NbMarques(), 9);
    trace.MasquerTous();
    EXPECT_EQ(trace.NbMarques(), 0);
    EXPECT_FALSE(trace.Marque(6));

    // "Mémoriser" and "Effacer" on the current point.
    trace.FixerPointCourant(4);
    EXPECT_FALSE(trace.EffacerPossible());
    EXPECT_TRUE(trace.Memoriser());
    EXPECT_FALSE(trace.Memoriser()) << "already marked";
    EXPECT_EQ(trace.NbMarques(), 1);
    EXPECT_TRUE(trace.Effacer());
    EXPECT_EQ(trace.NbMarques(), 0);
    EXPECT_FALSE(trace.Effacer());
    // During the animation, both the single-point and the all-points commands are refused.
    trace.BasculerAnimation();
    EXPECT_FALSE(trace.MemoriserPossible()) << "during the animation";
    EXPECT_FALSE(trace.CommandesMarquesPossibles());
}

TEST_F(TraceVecteursTest, ThreeHundredMarksAtMost) {
    Ligne(400);
    // Points 2..301 make exactly 300 marks, the limit.
    for (int a = 2; a <= 301; ++a) {
        trace.FixerPointCourant(a);
        ASSERT_TRUE(trace.Memoriser()) << a;
    }
    EXPECT_EQ(trace.NbMarques(), 300);
    trace.FixerPointCourant(302);
    EXPECT_FALSE(trace.MemoriserPossible());
    EXPECT_FALSE(trace.Memoriser());
    EXPECT_FALSE(trace.Marque(302));
    EXPECT_EQ(trace.NbMarques(), 300);
    // Clearing the marks frees room for new ones right away.
    trace.MasquerTous();
    EXPECT_TRUE(trace.MemoriserPossible());
    EXPECT_TRUE(trace.Memoriser());
    EXPECT_EQ(trace.NbMarques(), 1);
}

TEST_F(TraceVecteursTest, ClickMarksTheNearestPointWithinTwelvePixels) {
    Table("XC", {1, 2, 3, 3, 5});
    Table("YC", {1, 1, 1, 1, 1});
    // With the geometry below, point k lies at pixel (20k, 40), so points 3 and 4 share (60, 40).
    trace.Choisir(table, "XC", "YC", "T");
    GeometrieVecteurs g;
    g.largeur = 200;
    g.hauteur = 100;
    g.facteurX = 20;
    g.facteurY = -10;
    g.decalageY = 50;
    trace.FixerGeometrie(g);
    // Point 2 lies at (40, 40).
    EXPECT_EQ(trace.Cliquer({45, 47}), 2);
    EXPECT_TRUE(trace.Marque(2));
    EXPECT_EQ(trace.NbMarques(), 1);
    EXPECT_EQ(trace.Cliquer({40, 40}), 2) << "a second click unmarks";
    EXPECT_FALSE(trace.Marque(2));
    EXPECT_EQ(trace.NbMarques(), 0);
    // Points 3 and 4 share a pixel: the first wins.
    EXPECT_EQ(trace.Cliquer({60, 40}), 3);
    // 13 pixels from the nearest point is too far; 12 is near enough.
    EXPECT_EQ(trace.Cliquer({40, 53}), 0);
    EXPECT_EQ(trace.Cliquer({40, 52}), 2);
    // Point 2, marked again at 12 pixels, and point 3 make the two marks.
    EXPECT_EQ(trace.NbMarques(), 2);
    trace.BasculerAnimation();
    // (100, 40) is exactly point 5, yet nothing is marked.
    EXPECT_EQ(trace.Cliquer({100, 40}), 0) << "ignored during the animation";
    EXPECT_FALSE(trace.Marque(5));
}

TEST_F(TraceVecteursTest, AnimationTicksAndPeriods) {
    Ligne(4);
    trace.FixerPointCourant(3);
    // From point 3 of four, one tick goes to 4 and the next wraps to 1.
    trace.Avancer();
    EXPECT_EQ(trace.PointCourant(), 4);
    trace.Avancer();
    EXPECT_EQ(trace.PointCourant(), 1) << "after the last, the first";
    EXPECT_EQ(TraceVecteurs::PeriodeAnimation(1000), 1);
    EXPECT_EQ(TraceVecteurs::PeriodeAnimation(500), 91); // 10 √101 − 9
    EXPECT_EQ(TraceVecteurs::PeriodeAnimation(1), 996);
    EXPECT_EQ(TraceVecteurs::PeriodeAnimation(0), 996) << "kept within the track bar";
    EXPECT_EQ(TraceVecteurs::PeriodeAnimationInitiale, 250);
}

TEST_F(TraceVecteursTest, AutomaticScalesOnAKnownCase) {
    Parabole({0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0});
    // Eleven points at 0.1 s steps, so points 2..10 carry vectors.
    trace.Choisir(table, "XP", "YP", "TP");
    GeometrieVecteurs g;
    g.largeur = 400;
    g.hauteur = 300;
    g.margeGauche = 40;
    g.margeHaut = 30; // W' = 360, H' = 270
    g.facteurX = 10;
    g.facteurY = -10; // rows grow downwards: the magnitude counts
    g.decalageX = 40;
    g.decalageY = 200;
    trace.FixerGeometrie(g);
    // Velocity: max(5 × 10 / 90, 2 × 10 / 120) = 0.5556 → 0.556; acceleration:
    // 9.8 × 10 / 135 = 0.72593 → 0.726.
    EXPECT_DOUBLE_EQ(trace.options.echelleVitesse, 0.556);
    EXPECT_DOUBLE_EQ(trace.options.echelleAcceleration, 0.726);
    // Above 1: the integer part + 1 (5.56 → 6, 7.26 → 8).
    g.facteurX = 100;
    g.facteurY = -100;
    trace.FixerGeometrie(g);
    EXPECT_DOUBLE_EQ(trace.options.echelleVitesse, 6);
    EXPECT_DOUBLE_EQ(trace.options.echelleAcceleration, 8);

    // A vector drawn with its scale is at most a third of the plot across.
    for (int a = 2; a < trace.NbPoints(); ++a) {
        const auto f = trace.FlecheVitesse(a);
        ASSERT_TRUE(f) << a;
        EXPECT_LE(std::abs(f->pointe.y() - f->pied.y()), 270 / 3 + 1) << a;
    }

    // Off, or a still motion (both maxima 0): the scales stay.
    trace.options.echelleAutomatique = false;
    g.facteurX = 10;
    trace.FixerGeometrie(g);
    EXPECT_DOUBLE_EQ(trace.options.echelleVitesse, 6);
    trace.options.echelleAutomatique = true;
    Table("XF", {1, 1, 1, 1});
    Table("YF", {2, 2, 2, 2});
    Table("TF", {0, 0.25, 0.5, 0.75}); // even binary steps: the derivatives are exactly 0
    trace.Choisir(table, "XF", "YF", "TF");
    // Even the end slot reads exactly 0, so no velocity or acceleration maximum exceeds 0.
    ASSERT_EQ(trace.Vy()[1], 0.0);
    EXPECT_DOUBLE_EQ(trace.options.echelleVitesse, 6);
    EXPECT_DOUBLE_EQ(trace.options.echelleAcceleration, 8);
}

TEST_F(TraceVecteursTest, PixelsAndArrows) {
    GeometrieVecteurs g;
    g.largeur = 100;
    g.hauteur = 100;
    g.margeGauche = 10;
    g.margeHaut = 10;
    g.facteurX = 10;
    g.decalageX = 10;
    g.facteurY = -10;
    g.decalageY = 90;
    EXPECT_EQ(g.PixelX(2.26), 33); // round(22.6 + 10)
    // PixelX(−5) = −50 + 10 = −40, clamped to 0.
    EXPECT_EQ(g.PixelX(-5), 0) << "never below 0";
    // −1000 + 90 is clamped to 0 the same way.
    EXPECT_EQ(g.PixelY(100), 0);
    EXPECT_EQ(g.PixelX(1e300), 1 << 30) << "no overflow";

    // Position (1, 1), vector (2, 4), scale 0.5. The foot is at (10 + 10, −10 + 90) = (20, 80).
    const auto f = vecteurs::Fleche(g, 1, 1, 2, 4, 0.5);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->pied, QPoint(20, 80));
    EXPECT_EQ(f->pointe, QPoint(60, 0)); // (1 + 4, 1 + 8), the row clamped at 0
    EXPECT_FALSE(vecteurs::Fleche(g, 1, 1, 0, 0, 0.5)) << "a zero vector";
    EXPECT_FALSE(vecteurs::Fleche(g, 1, 1, 2, 4, 0.0)) << "no scale";
    // x = −1 maps to pixel 0, left of the 10-pixel margin.
    EXPECT_FALSE(vecteurs::Fleche(g, -1, 1, 2, 4, 0.5)) << "foot left of the plot";
    // x = 20 maps to pixel 210, past the 100-pixel width.
    EXPECT_FALSE(vecteurs::Fleche(g, 20, 1, 2, 4, 0.5)) << "foot right of the plot";
}

TEST_F(TraceVecteursTest, OpeningAndClosingGoThroughTheSavedRecord) {
    Ligne(10);
    SauvegardeVecteurs s;
    s.mot = 0xBEEF;
    s.etatAffichage = 0;
    // Marks are stored 0-based: index 4 is point 5.
    s.marques[4] = 1; // point 5
    trace.Ouvrir(s);
    EXPECT_TRUE(trace.Marque(5));
    // Marks loaded from the record show, but only marks made afterwards are counted.
    EXPECT_EQ(trace.NbMarques(), 0) << "the count starts at 0";
    trace.FixerPointCourant(7);
    // The points drawn are the marked ones plus the current one.
    EXPECT_EQ(trace.PointsDessines(), (std::vector<int>{5, 7}));
    ASSERT_TRUE(trace.Memoriser());

    travail.PrendreDemandes();
    // Fermer writes the chosen names and marks back into the record. Index 6 is point 7, memorised
    // just above; index 5, point 6, stays clear.
    trace.Fermer(s, travail.MotDesDemandes());
    EXPECT_EQ(travail.Demandes(), 0x00C1);
    EXPECT_EQ(s.nomX, "XL");
    EXPECT_EQ(s.nomY, "YL");
    EXPECT_EQ(s.nomT, "T");
    EXPECT_EQ(s.mot, 0xBEEF) << "left unchanged";
    EXPECT_EQ(s.marques[4], 1);
    EXPECT_EQ(s.marques[6], 1);
    EXPECT_EQ(s.marques[5], 0);
}

// One work is written and a second, with its own host, reads the file back, so nothing is shared
// between them. dossier comes before nom, which is built from it.
class EnregistrementVecteursTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString nom = dossier.filePath("vecteurs.PL2");
    HoteScripte hote;
    Travail travail{hote};
    HoteScripte hoteLu;
    Travail lu{hoteLu};

    // Writes the whole work to the temporary file, expects status 0, and returns the file's bytes.
    QByteArray Ecrit(Travail& t) {
        EXPECT_EQ(FichierTravail::EcrireTravail(t, nom, t.conserves, {}, false), 0);
        return Lire(nom);
    }
};

TEST_F(EnregistrementVecteursTest, RecordLayoutAndRoundTrip) {
    SauvegardeVecteurs s;
    s.nomX = "X_R";
    s.nomY = "Y_R";
    s.nomT = "TEMPS";
    s.mot = 0x1234;
    s.etatAffichage = 2;
    s.marques[0] = 1;
    s.marques[9999] = 1;
    const QByteArray b = EnregistrementVecteurs::Composer(s);
    // Three name fields of 13 bytes start at 0, 13 and 26, with three bytes at 39. One byte per
    // mark follows from 42, so mark 9999 sits at 10041.
    ASSERT_EQ(b.size(), 10042);
    EXPECT_EQ(b.left(4), QByteArray("\x03X_R"));
    EXPECT_EQ(b.mid(13, 4), QByteArray("\x03Y_R"));
    EXPECT_EQ(b.mid(26, 6), QByteArray("\x05TEMPS"));
    EXPECT_EQ(b.mid(39, 3).toHex(), "341202");
    EXPECT_EQ(b.at(42), 1);
    EXPECT_EQ(b.at(10041), 1);
    // Decomposing then composing gives back the same value and the same bytes.
    EXPECT_EQ(EnregistrementVecteurs::Decomposer(b), s);
    EXPECT_EQ(EnregistrementVecteurs::Composer(EnregistrementVecteurs::Decomposer(b)), b);
    // A short block reads as zeros past its end.
    const SauvegardeVecteurs court = EnregistrementVecteurs::Decomposer(b.left(43));
    EXPECT_EQ(court.nomT, "TEMPS");
    EXPECT_EQ(court.marques[0], 1);
    EXPECT_EQ(court.marques[9999], 0);

    // Through a work file: written, read back into the work, written again byte for byte.
    travail.vecteurs = s;
    const QByteArray fichier = Ecrit(travail);
    // The tag is searched for as a length-prefixed string.
    const qsizetype vct = fichier.indexOf("\x05[VCT]");
    ASSERT_GT(vct, 0);
    EXPECT_EQ(fichier.mid(vct + 6, 8).toHex(), "19040000003a27ff"); // type 25, part 4, 10042
    EXPECT_EQ(fichier.mid(vct + 14, 10042), b);
    ASSERT_EQ(FichierTravail::LireTravail(lu, nom, FichierTravail::Toutes, lu.conserves), 0);
    EXPECT_EQ(lu.vecteurs, s);
    // The vectors block is read into lu.vecteurs, not kept among the preserved blocks, so
    // rewriting cannot duplicate it.
    for (const BlocEnregistrement& k : lu.conserves)
        EXPECT_NE(k.entete.type, 25);
    // The file written from the read-back work is identical byte for byte.
    EXPECT_EQ(Ecrit(lu), fichier);
}

TEST_F(EnregistrementVecteursTest, NotWrittenWithoutAName) {
    travail.vecteurs.mot = 7;
    travail.vecteurs.marques[3] = 1;
    travail.vecteurs.nomY = "Y"; // the X name makes the first three 16-bit values
    // Mot, a mark and a Y name are all set, yet no block is written while the X name is empty.
    EXPECT_LT(Ecrit(travail).indexOf("\x05[VCT]"), 0);
    travail.vecteurs.nomX = "X";
    EXPECT_GT(Ecrit(travail).indexOf("\x05[VCT]"), 0);
}

TEST(ReglagesVecteursTest, OptionsRoundTripAndBadValuesKeepTheCurrentOnes) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath("Pelavorine2003.ini");
    OptionsVecteurs o;
    o.echelleAutomatique = false;
    o.echelleVitesse = 0.556;
    o.echelleAcceleration = 12;
    o.couleurVitesse = 0x00123456;
    o.couleurAcceleration = -16777201; // a system colour, written signed
    o.couleurCourbe = 0x00ABCDEF;
    o.styleCourbe = 5;
    o.afficheVitesse = false;
    o.afficheAcceleration = true;
    {
        StockageConfiguration s(fichier);
        reglages_vecteurs::Ecrire(s, o);
        ASSERT_TRUE(s.Synchroniser());
    }
    StockageConfiguration s(fichier);
    // Nine keys under VECTEUR, one for each option set above.
    EXPECT_EQ(s.Noms("VECTEUR").size(), 9);
    // Scales are stored as plain decimal text.
    EXPECT_EQ(s.LireTexte("VECTEUR", "Echelle Vecteur Vitesse"), "0.556");
    OptionsVecteurs relu;
    reglages_vecteurs::Lire(s, relu);
    EXPECT_EQ(relu, o);

    // Values out of range leave the options as they are: a scale must be a positive number.
    struct Echelle {
        const char* nom;
        double OptionsVecteurs::*champ;
    };
    for (const Echelle& e :
         {Echelle{"Echelle Vecteur Vitesse", &OptionsVecteurs::echelleVitesse},
          Echelle{"Echelle Vecteur Acceleration", &OptionsVecteurs::echelleAcceleration}})
        for (const char* mauvais : {"0", "-3", "abc", "inf"}) {
            s.EcrireTexte("VECTEUR", e.nom, mauvais);
            OptionsVecteurs d;
            d.*e.champ = 2.5;
            reglages_vecteurs::Lire(s, d);
            EXPECT_EQ(d.*e.champ, 2.5) << e.nom << " " << mauvais;
        }
    s.EcrireTexte("VECTEUR", "Style Courbe", "9");
    OptionsVecteurs d;
    reglages_vecteurs::Lire(s, d);
    // Reading a style of 9 yields 3.
    EXPECT_EQ(d.styleCourbe, 3);
    StockageConfiguration vide(dossier.filePath("vide.ini"));
    OptionsVecteurs defaut;
    // A file with no VECTEUR keys gives exactly the default options.
    reglages_vecteurs::Lire(vide, defaut);
    EXPECT_EQ(defaut, OptionsVecteurs{});
    EXPECT_EQ(defaut.couleurVitesse, 0x00FF0000) << "blue";
    EXPECT_EQ(defaut.couleurAcceleration, 0x000000FF) << "red";
    EXPECT_EQ(defaut.couleurCourbe, 0x00008000) << "green";
}
