/*
 * Checks the marker-based range selection on a plotted curve. Demarrer opens it on a curve shown
 * in the window, and Appui, Deplacement, Relache and Touche move two pixel-column markers.
 * CalculerPlage turns those columns into point indices, and Terminer validates or cancels, calling
 * the fin callback. All state lives in the window's MarqueursSelection and SelectionFenetre, read
 * through M() and S(). A range of 1..0 means the whole curve, and a marker at -1 is unplaced.
 */
#include "TravailDeTest.h"

#include "core/windows/DonneesFenetre.h"
#include "core/windows/Projection.h"
#include "core/windows/SelectionCourbe.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

// Window 2 shows A (11 points) against the abscissa X; B is shown too, C is not.
class SelectionCourbeTest : public TravailDeTest {
protected:
    DonneesFenetre* fenetre = nullptr;
    Projection projection;
    int x = 0, a = 0, b = 0, c = 0;

    // Eleven points give every variable the same length. The world spans X from 0 to 10, and the
    // tests treat column 40 as the first plot column L.
    void SetUp() override {
        table.ChangerNbPoints(11, true);
        fenetre = travail.TableDesFenetres().Creer(2);
        x = Table("X", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        a = Table("A", {5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5});
        b = Table("B", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        c = Table("C", {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
        Var(a).AfficherDans(2, true);
        Var(b).AfficherDans(2, true);
        fenetre->abscisse.nom = QStringLiteral("X");
        fenetre->abscisse.variable = x;
        projection.DefinirClient(540, 300);
        projection.DefinirForme(550, 330);
        projection.DefinirMarges(40, 20, 0);
        Monde(0, 10);
    }
    void Monde(double x1, double x2) {
        projection.DefinirMonde(x1, 0, x2, 5);
        projection.Selectionner();
    }
    // The column half-way between points i and i + 1 of the abscissa.
    int Entre(int i) {
        // Integer midpoint of two point columns, which lies strictly between them at this spacing,
        // so a marker placed there brackets segment i..i+1.
        return (projection.WPX(Var(x).LirePoint(i)) + projection.WPX(Var(x).LirePoint(i + 1))) / 2;
    }
    // ASSERT inside a void helper returns only from the helper, so a failed start does not abort
    // the calling test.
    void Demarrer() { ASSERT_TRUE(selection::Demarrer(*fenetre, projection, table, a)); }
    void Placer(int m1, int m2) {
        fenetre->marqueurs.marqueur1 = m1;
        fenetre->marqueurs.marqueur2 = m2;
    }
    MarqueursSelection& M() { return fenetre->marqueurs; }
    SelectionFenetre& S() { return fenetre->selection; }
};

TEST_F(SelectionCourbeTest, DemarreSeulementSurUneCourbeAffichee) {
    // Variable 0, the hidden C and a nonexistent index are all refused and leave nothing started.
    for (int v : {0, c, 200}) {
        EXPECT_FALSE(selection::PeutDemarrer(*fenetre, table, v)) << v;
        EXPECT_FALSE(selection::Demarrer(*fenetre, projection, table, v)) << v;
        EXPECT_FALSE(M().enCours);
        EXPECT_EQ(S().variable, 0);
    }
    // An earlier whole-curve record: back to 1..0 without markers, the old ones saved.
    S() = {false, 4, 9, b};
    // Markers from earlier are saved in sauve1/2 and then cleared. The whole-curve record on B is
    // replaced by A with 1..0.
    Placer(100, 200);
    Demarrer();
    EXPECT_TRUE(M().enCours);
    EXPECT_EQ(S().variable, a);
    EXPECT_EQ(S().premier, 1);
    EXPECT_EQ(S().dernier, 0);
    EXPECT_EQ(M().marqueur1, -1);
    EXPECT_EQ(M().marqueur2, -1);
    EXPECT_EQ(M().sauve1, 100);
    EXPECT_EQ(M().sauve2, 200);
    // largeurClient keeps the client width at start; Appui later treats a marker 2 beyond it as
    // unplaced.
    EXPECT_EQ(M().largeurClient, 540);
    EXPECT_EQ(M().actif, 0);
}

TEST_F(SelectionCourbeTest, UnePlagePartielleRemetLesMarqueursASesBouts) {
    // A partial record is kept, and the markers move to the columns of its end points, whose X
    // values are 2 and 7.
    S() = {true, 3, 8, a};
    Demarrer();
    EXPECT_EQ(M().marqueur1, projection.WPX(Var(x).LirePoint(3)));
    EXPECT_EQ(M().marqueur2, projection.WPX(Var(x).LirePoint(8)));
    EXPECT_TRUE(S().active);
    EXPECT_EQ(S().premier, 3);
    EXPECT_EQ(S().dernier, 8);
    // On a logarithmic abscissa the columns are those of log10 of the abscissas.
    fenetre->abscisse.genre = DefinitionAbscisse::Logarithmique;
    Monde(0, 1);
    selection::Terminer(*fenetre, projection, table, false);
    Demarrer();
    EXPECT_EQ(M().marqueur1, projection.WPX(std::log10(2.0)));
    EXPECT_EQ(M().marqueur2, projection.WPX(std::log10(7.0)));
}

TEST_F(SelectionCourbeTest, ClicsPlacentPuisSaisissentLesMarqueurs) {
    Demarrer();
    struct Clic {
        int x;
        int marqueur1, marqueur2, actif;
        bool glisse;
    };
    // Trace: 100 places marker 1, and 101 is within one pixel so it grabs it. 300 goes to the
    // unplaced marker 2. 103 is two pixels from 101, so nothing moves and actif stays 2. 10 is
    // clamped to column 40, where no marker sits.
    const Clic clics[] = {
        {100, 100, -1, 1, true},   // the first click places marker 1
        {101, 101, -1, 1, true},   // within one pixel of marker 1: it is grabbed
        {300, 101, 300, 2, true},  // then marker 2
        {299, 101, 299, 2, true},  // within one pixel of marker 2
        {103, 101, 299, 2, false}, // two pixels from both: nothing grabbed
        {102, 102, 299, 1, true},
        {10, 102, 299, 1, false}, // kept inside the plot: column L = 40, nothing there
    };
    for (const Clic& k : clics) {
        selection::Relache(*fenetre);
        const EffetSelection e = selection::Appui(*fenetre, projection, k.x);
        EXPECT_FALSE(e.bip);
        EXPECT_EQ(M().marqueur1, k.marqueur1) << k.x;
        EXPECT_EQ(M().marqueur2, k.marqueur2) << k.x;
        EXPECT_EQ(M().actif, k.actif) << k.x;
        EXPECT_EQ(M().glisse, k.glisse) << k.x;
    }
    // A marker 2 left beyond the client width the selection started with counts as unplaced.
    Placer(100, 900);
    // 900 is past the 540 columns recorded at start, so the click places marker 2.
    selection::Appui(*fenetre, projection, 250);
    EXPECT_EQ(M().marqueur2, 250);
    EXPECT_EQ(M().actif, 2);
    // Without a curve: a beep and nothing else.
    S().variable = 0;
    Placer(-1, -1);
    EXPECT_TRUE(selection::Appui(*fenetre, projection, 120).bip);
    EXPECT_EQ(M().marqueur1, -1);
}

TEST_F(SelectionCourbeTest, LeMarqueurSaisiSuitLaSourisJusquAuRelachement) {
    Demarrer();
    selection::Appui(*fenetre, projection, 100);
    selection::Deplacement(*fenetre, 180);
    EXPECT_EQ(M().marqueur1, 180);
    selection::Relache(*fenetre);
    selection::Deplacement(*fenetre, 220);
    EXPECT_EQ(M().marqueur1, 180);
    EXPECT_EQ(M().marqueur2, -1);
    // 400 is far from marker 1, and marker 2 is unplaced. The click therefore places and grabs
    // marker 2, and the move carries it to 350.
    selection::Appui(*fenetre, projection, 400);
    selection::Deplacement(*fenetre, 350);
    EXPECT_EQ(M().marqueur1, 180);
    EXPECT_EQ(M().marqueur2, 350);
}

TEST_F(SelectionCourbeTest, Touches) {
    Demarrer();
    const int L = projection.L();
    const int dernier = projection.W() - 1;
    struct Cas {
        int m1, m2, actif;
        ToucheSelection touche;
        int attendu1, attendu2, actifAttendu;
        bool valider, abandonner;
    };
    using T = ToucheSelection;
    // Arrows move the active marker one pixel within L..W − 1. Space cycles 0 → 1 → 2 → 1, Up
    // picks marker 1 and Down marker 2. Enter and Escape only report validate or abandon.
    const Cas cas[] = {
        {100, 200, 1, T::Gauche, 99, 200, 1, false, false},
        {100, 200, 2, T::Droite, 100, 201, 2, false, false},
        {L, 200, 1, T::Gauche, L, 200, 1, false, false},
        {100, dernier, 2, T::Droite, 100, dernier, 2, false, false},
        {-1, 200, 1, T::Droite, L, 200, 1, false, false},    // an unplaced marker comes in at L
        {100, 200, 0, T::Gauche, 100, 200, 0, false, false}, // no active marker: nothing moves
        {100, 200, 0, T::Espace, 100, 200, 1, false, false},
        {100, 200, 1, T::Espace, 100, 200, 2, false, false},
        {100, 200, 2, T::Espace, 100, 200, 1, false, false},
        {100, 200, 2, T::Haut, 100, 200, 1, false, false},
        {100, 200, 1, T::Bas, 100, 200, 2, false, false},
        {100, 200, 1, T::Entree, 100, 200, 1, true, false},
        {100, 200, 1, T::Echap, 100, 200, 1, false, true},
        {100, 200, 1, T::Autre, 100, 200, 1, false, false},
    };
    for (const Cas& k : cas) {
        Placer(k.m1, k.m2);
        M().actif = k.actif;
        const EffetSelection e = selection::Touche(*fenetre, projection, k.touche);
        const int n = static_cast<int>(&k - cas);
        EXPECT_EQ(M().marqueur1, k.attendu1) << n;
        EXPECT_EQ(M().marqueur2, k.attendu2) << n;
        EXPECT_EQ(M().actif, k.actifAttendu) << n;
        EXPECT_EQ(e.valider, k.valider) << n;
        EXPECT_EQ(e.abandonner, k.abandonner) << n;
    }
}

TEST_F(SelectionCourbeTest, PlageEntreLesMarqueurs) {
    // The world reaches beyond the curve on both sides.
    Monde(-5, 15);
    const int gauche = projection.WPX(-2);
    const int droite = projection.WPX(12);
    struct Cas {
        int m1, m2;
        int premier, dernier;
        bool partielle;
    };
    // Each marker maps to the lower index of the segment bracketing its abscissa, so Entre(3)
    // gives 3. A marker beyond an end gives that end. When both markers are beyond, all eleven
    // points are covered and the range is not partial.
    const Cas cas[] = {
        {Entre(3), Entre(7), 3, 7, true}, {Entre(7), Entre(3), 3, 7, true}, // in either order
        {gauche, Entre(5), 1, 5, true},   {Entre(5), droite, 5, 11, true},
        {gauche, droite, 1, 11, false},   {Entre(1), Entre(10), 1, 10, true},
    };
    for (const Cas& k : cas) {
        S() = {false, 1, 0, a};
        Placer(k.m1, k.m2);
        selection::CalculerPlage(*fenetre, projection, table);
        EXPECT_EQ(S().premier, k.premier) << k.m1 << " " << k.m2;
        EXPECT_EQ(S().dernier, k.dernier) << k.m1 << " " << k.m2;
        EXPECT_EQ(S().active, k.partielle) << k.m1 << " " << k.m2;
        EXPECT_LE(M().marqueur1, M().marqueur2);
    }
    // Both markers on one column: the range stays as it was.
    S() = {true, 2, 6, a};
    // Equal columns define no range, so the previous one stays.
    Placer(Entre(8), Entre(8));
    selection::CalculerPlage(*fenetre, projection, table);
    EXPECT_EQ(S().premier, 2);
    EXPECT_EQ(S().dernier, 6);
    EXPECT_TRUE(S().active);
}

TEST_F(SelectionCourbeTest, PlageSurAbscisseDecroissanteOuLogarithmique) {
    // A decreasing abscissa: the segments bracket in the other order.
    for (int i = 1; i <= 11; ++i)
        Var(x).EcrirePoint(i, 11 - i);
    Monde(0, 11);
    S() = {false, 1, 0, a};
    // On X = 10, 9 … 0, 7.5 lies between points 3 and 4 and 2.5 between points 8 and 9. The range
    // still runs from the lower index to the higher.
    Placer(projection.WPX(7.5), projection.WPX(2.5)); // between points 3, 4 and 8, 9
    selection::CalculerPlage(*fenetre, projection, table);
    EXPECT_EQ(S().premier, 3);
    EXPECT_EQ(S().dernier, 8);
    // On a logarithmic axis the columns give 10^ of their world abscissa.
    for (int i = 1; i <= 11; ++i)
        Var(x).EcrirePoint(i, std::pow(2.0, i - 1)); // 1, 2, 4 … 1024
    fenetre->abscisse.genre = DefinitionAbscisse::Logarithmique;
    Monde(0, std::log10(1024.0));
    S() = {false, 1, 0, a};
    Placer(projection.WPX(std::log10(3.0)), projection.WPX(std::log10(100.0)));
    selection::CalculerPlage(*fenetre, projection, table);
    EXPECT_EQ(S().premier, 2); // 2 ≤ 3 ≤ 4
    EXPECT_EQ(S().dernier, 7); // 64 ≤ 100 ≤ 128
    EXPECT_TRUE(S().active);
}

TEST_F(SelectionCourbeTest, ValiderAbandonnerEtTotalite) {
    Placer(70, 80);
    Demarrer();
    int appels = 0;
    SelectionFenetre vue;
    M().fin = [&](const SelectionFenetre& s) {
        ++appels;
        vue = s;
    };
    Placer(Entre(2), Entre(6));
    // Validation calls fin once with the range between the markers, then clears fin and ends the
    // selection, leaving the markers where they were.
    selection::Terminer(*fenetre, projection, table, true);
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(M().fin);
    EXPECT_FALSE(M().enCours);
    EXPECT_TRUE(vue.active);
    EXPECT_EQ(vue.premier, 2);
    EXPECT_EQ(vue.dernier, 6);
    EXPECT_EQ(M().marqueur1, Entre(2));

    // A cancel leaves the range and puts the markers saved at the start back.
    Demarrer();
    EXPECT_EQ(M().marqueur1, projection.WPX(1)); // point 2 of X is 1
    M().fin = [&](const SelectionFenetre& s) {
        ++appels;
        vue = s;
    };
    Placer(Entre(8), Entre(9));
    // Cancelling still calls fin, but with the range unchanged, and it restores the columns saved
    // at the restart, Entre(2) and Entre(6).
    selection::Terminer(*fenetre, projection, table, false);
    EXPECT_EQ(appels, 2);
    EXPECT_EQ(vue.premier, 2);
    EXPECT_EQ(vue.dernier, 6);
    EXPECT_EQ(M().marqueur1, Entre(2));
    EXPECT_EQ(M().marqueur2, Entre(6));

    // "Totalité" then validation: the whole curve, 1..0.
    Demarrer();
    Placer(Entre(3), Entre(4));
    // Totalite sets the whole-curve range, so the markers at 3 and 4 do not count and none remain
    // visible.
    selection::Totalite(*fenetre);
    selection::Terminer(*fenetre, projection, table, true);
    EXPECT_FALSE(S().active);
    EXPECT_EQ(S().premier, 1);
    EXPECT_EQ(S().dernier, 0);
    EXPECT_TRUE(selection::ColonnesMarqueurs(*fenetre).empty());
}

TEST_F(SelectionCourbeTest, MarqueursVisiblesEtCourbesEpaisses) {
    Demarrer();
    EXPECT_TRUE(selection::ColonnesMarqueurs(*fenetre).empty());
    Placer(120, -1);
    // Unplaced markers are left out, and equal columns are listed once; otherwise the columns come
    // in marker order.
    EXPECT_EQ(selection::ColonnesMarqueurs(*fenetre), std::vector<int>{120});
    Placer(120, 120);
    EXPECT_EQ(selection::ColonnesMarqueurs(*fenetre), std::vector<int>{120});
    Placer(120, 60);
    EXPECT_EQ(selection::ColonnesMarqueurs(*fenetre), (std::vector<int>{120, 60}));
    S().variable = 0;
    EXPECT_TRUE(selection::ColonnesMarqueurs(*fenetre).empty());

    struct Cas {
        bool active;
        int variable;
        std::vector<int> courbes;
    };
    // Curves are thickened only while the range is partial. That means the selected curve if it is
    // shown, every shown curve when none is selected, and nothing for a hidden one.
    const Cas cas[] = {
        {false, a, {}}, {true, a, {a}},
        {true, b, {b}}, {true, 0, {a, b}}, // no curve: every curve shown
        {true, c, {}},                     // C is not shown in the window
    };
    for (const Cas& k : cas) {
        S() = {k.active, 2, 5, k.variable};
        EXPECT_EQ(selection::CourbesEpaisses(*fenetre, table), k.courbes) << k.variable;
    }
    // A selected curve no longer shown draws nothing thick.
    S() = {true, 2, 5, a};
    Var(a).AfficherDans(2, false);
    EXPECT_TRUE(selection::CourbesEpaisses(*fenetre, table).empty());
}

} // namespace
