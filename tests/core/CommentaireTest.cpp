/*
 * Tests the comment-window helpers: putting named values into comment text, pasting into and
 * splitting the memo, scaling the font with the window, and sizing, placing, nudging and dragging
 * the comment box over a plot. Every geometric test draws on one projection from Fenetre and fixed
 * text metrics from Police, so each expected rectangle can be worked out by hand in pixels. Most
 * tests are tables of input and expected result, and each one streams the failing input into the
 * assertion message.
 */
#include "core/windows/PlacementCommentaire.h"
#include "core/windows/Projection.h"
#include "core/windows/TexteCommentaire.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace pelavorine;
using namespace pelavorine::commentaire;

namespace {

// The lookup answers only for names in the map and gives nullopt for any other name, which is how
// InsererValeurs sees an unknown name such as INCONNU.
ValeurNommee Variables(const QMap<QString, double>& valeurs) {
    return [valeurs](const QString& nom) -> std::optional<double> {
        if (!valeurs.contains(nom)) return std::nullopt;
        return valeurs.value(nom);
    };
}

// Client 500 × 300, margins L = 50, B = 30, T = 0; world 0..450 × 0..270: one pixel a unit,
// x = px − 50, y = 270 − py.
Projection Fenetre(int largeur = 500, int hauteur = 300, double xmax = 450, double ymax = 270) {
    Projection p;
    p.DefinirClient(largeur, hauteur);
    p.DefinirForme(largeur, hauteur);
    p.DefinirMarges(50, 30, 0);
    // Calling Fenetre with 225 × 135 puts half the world span on the same pixels, which is a zoom
    // of 2 used by the anchoring test.
    p.DefinirMonde(0, 0, xmax, ymax);
    p.Selectionner();
    return p;
}

// Each character 7 pixels wide, lines 12 high, cell 8 × 14.
Mesures Police() {
    Mesures m;
    // With the width proportional to the character count, expected widths are simple: "abcdefghij"
    // measures 70 pixels and "abcd" measures 28.
    m.largeurLigne = [](const QString& t) { return 7 * static_cast<int>(t.size()); };
    m.hauteurLigne = 12;
    m.cw = 8;
    m.ch = 14;
    return m;
}

} // namespace

TEST(Commentaire, ValeursInsereesAvecUneVirgule) {
    // Each value probes one rounding rule: TBASE × 1000 shows 1, N × 100 computes as 28.999… but
    // must show 29, and Z rounds to zero and must lose its sign.
    const ValeurNommee v = Variables({{"TBASE", 0.001}, {"U", -2.5}, {"N", 0.29}, {"Z", -0.001}});
    struct Cas {
        const char* ligne;
        int decimales;
        double multiplicateur;
        const char* affiche;
    } cas[] = {
        {"T = {TBASE} s", 2, 1, "T = 0,00 s"},
        {"T = {TBASE} s", 0, 1000, "T = 1 s"},
        {"T = {TBASE} s", 4, 1, "T = 0,0010 s"},
        {"{U}", 1, 1, "-2,5"},
        {"{U}", 0, 1, "-2"},   // the integer part, not the rounded value
        {"{N}", 0, 100, "29"}, // 28.999999999999996 is 29
        {"{Z}", 2, 1, "0,00"}, // no "-0,00"
        {"{U}/{TBASE}", 3, 1, "-2,500/0,001"},
        {"a{INCONNU}b", 2, 1, "ab"}, // an unknown name disappears with its braces
        {"{}x", 2, 1, "x"},
        {"{U sans fin", 2, 1, "{U sans fin"},
        {"} {U", 2, 1, "} {U"},
        {"{A{U}x", 2, 1, "x"}, // the first "{" to the next "}": "A{U" is unknown
        {"{{{{}}}}", 2, 1, "}}}"},
        {"{U}}", 1, 1, "-2,5}"},
        {"{{U}}", 1, 1, "}"},
        {"{U}", 9, 1, "-2,500000"}, // at most 6 decimals
    };
    for (const Cas& c : cas)
        EXPECT_EQ(InsererValeurs(QString::fromUtf8(c.ligne), v, c.decimales, c.multiplicateur),
                  QString::fromUtf8(c.affiche))
            << c.ligne << " / " << c.decimales;
}

TEST(Commentaire, CollerEtLignesDuMemo) {
    struct Cas {
        const char* texte;
        int curseur;
        const char* presse;
        const char* resultat;
        int apres;
    } cas[] = {
        {"ab", 1, "{X}", "a X}b", 4},
        {"ab", 2, "cd", "abcd", 4},
        {"a{b", 1, "", "a b", 1}, // the brace now at the old cursor place
        {"ab", 9, "{", "ab ", 3},
    };
    for (const Cas& c : cas) {
        int curseur = c.curseur;
        // Pasted braces come back as spaces, and the cursor lands after the insertion: "{X}" at 1
        // in "ab" gives "a X}b" with the cursor at 4. A cursor past the end counts as the end (9
        // becomes 2, then 3), and even an empty paste turns the "{" already in the text into a
        // space.
        EXPECT_EQ(Coller(QString::fromUtf8(c.texte), curseur, QString::fromUtf8(c.presse)),
                  QString::fromUtf8(c.resultat))
            << c.texte << " + " << c.presse;
        EXPECT_EQ(curseur, c.apres);
    }
    // Carriage returns are dropped and the trailing empty lines do not count as lines.
    EXPECT_EQ(Lignes(QStringLiteral("a\r\nb\n\n")), QStringList({"a", "b"}));
    // A 300-character line is cut to 255 characters.
    EXPECT_EQ(Lignes(QString(300, QLatin1Char('x'))).first().size(), 255);
    EXPECT_TRUE(TexteVide(Lignes(QStringLiteral(" \n\t\n"))));
    EXPECT_FALSE(TexteVide({QStringLiteral(" "), QStringLiteral("x")}));
}

TEST(Commentaire, LaPoliceSuitLaFenetreSansDepasserQuatrePoints) {
    Reference r;
    // The size passed on the first call becomes the reference for 400 × 300. Every later call
    // passes 99 and still gets sizes scaled from 10, so the size argument matters only while no
    // reference is stored.
    EXPECT_EQ(TailleAjustee(r, 400, 300, 10), 10); // the first drawing records the reference
    EXPECT_EQ(r.taille, 10);
    struct Cas {
        int largeur;
        int hauteur;
        int taille;
    } cas[] = {
        {400, 300, 10},   {480, 360, 12},
        {440, 300, 11},   {800, 300, 14}, // the larger growth counts: 20, capped at 10 + 4
        {4000, 3000, 14}, {200, 300, 10}, // the height did not shrink
        {200, 150, 5},    {4, 3, 1},      // never below one point
    };
    // Traced: 480 × 360 is × 1.2 on both sides, giving 12. 440 × 300 grows the width by 1.1,
    // giving 11. 800 × 300 doubles the width, giving 20, which is capped at 14. 200 × 300 halves
    // only the width and stays at 10. 200 × 150 halves both and gives 5.
    for (const Cas& c : cas)
        EXPECT_EQ(TailleAjustee(r, c.largeur, c.hauteur, 99), c.taille)
            << c.largeur << " × " << c.hauteur;
}

TEST(Commentaire, AncreSuitLeZoomFixeResteEnPlace) {
    const QStringList lignes = {QStringLiteral("abc"), QStringLiteral("abcdefghij")};
    CommentaireFenetre ancre;
    ancre.ancrage = CommentaireFenetre::LieAuxAxes;
    ancre.x = 100;
    ancre.y = 170;
    CommentaireFenetre fixe = ancre;
    fixe.ancrage = CommentaireFenetre::PositionFixe;
    fixe.gauche = 150;
    fixe.haut = 100;

    const QRect avant = FixerDimensions(ancre, Fenetre(), lignes, Police());
    // The anchor (100, 170) maps to pixel (100 + 50, 270 − 170) = (150, 100). The box is 16 wider
    // than the widest line (70) and two 12-pixel lines high.
    EXPECT_EQ(avant, QRect(150, 100, 70 + 16, 24));
    EXPECT_EQ(FixerDimensions(fixe, Fenetre(), lignes, Police()), avant);

    // Zoom by 2 on the world: the anchored comment moves with its point.
    const Projection zoom = Fenetre(500, 300, 225, 135);
    // At 2 pixels a unit, x = 50 + 2 × 100 = 250 and y = 270 − 2 × 170 = −70. FixerDimensions also
    // writes that corner back into gauche and haut, as the next line checks.
    EXPECT_EQ(FixerDimensions(ancre, zoom, lignes, Police()).topLeft(), QPoint(250, -70));
    EXPECT_EQ(QPoint(ancre.gauche, ancre.haut), QPoint(250, -70));
    EXPECT_EQ(FixerDimensions(fixe, zoom, lignes, Police()).topLeft(), QPoint(150, 100));
}

TEST(Commentaire, PlaceEtTailleDuCadre) {
    const QStringList deux = {QStringLiteral("ab"), QStringLiteral("abcd")};
    struct Cas {
        std::uint8_t cadre;
        double x, y;
        QRect boite;
    } cas[] = {
        {CommentaireFenetre::SansCadre, 0, 270, {50, 0, 44, 24}},
        {CommentaireFenetre::Soulignement, 0, 270, {50, 0, 44, 31}},
        {CommentaireFenetre::Double, 0, 270, {50, 0, 44, 38}},
        // Past the right edge or below the plot area: kept off the client.
        {CommentaireFenetre::SansCadre, 460, 100, {510, 170, 44, 24}},
        {CommentaireFenetre::SansCadre, 100, -5, {150, 310, 44, 24}},
        // Partly out: moved to end one pixel before the edge.
        {CommentaireFenetre::SansCadre, 440, 100, {500 - 44 - 1, 170, 44, 24}},
        {CommentaireFenetre::Relief, 100, 10, {150, 270 - 38 - 1, 44, 38}},
    };
    for (const Cas& c : cas) {
        CommentaireFenetre com;
        com.ancrage = CommentaireFenetre::LieAuxAxes;
        com.cadre = c.cadre;
        com.x = c.x;
        com.y = c.y;
        EXPECT_EQ(FixerDimensions(com, Fenetre(), deux, Police()), c.boite)
            << int(c.cadre) << " " << c.x << "," << c.y;
    }
    CommentaireFenetre com;
    com.cadre = CommentaireFenetre::Double;
    // The expected value is the two-line height of 24 plus 7, the same 7 that Soulignement adds to
    // a box.
    EXPECT_EQ(HautLigne(com, 2, Police()), 24 + 7);
}

TEST(Commentaire, FlechesDuClavierEtFinDeGlisser) {
    const Projection p = Fenetre();
    struct Cas {
        QRect boite;
        Touche touche;
        bool bouge;
        QPoint apres;
    } cas[] = {
        {{51, 10, 40, 20}, Touche::Gauche, true, {50, 10}},
        {{50, 10, 40, 20}, Touche::Gauche, false, {50, 10}}, // not into the left margin
        {{60, 1, 40, 20}, Touche::Haut, true, {60, 0}},
        {{60, 0, 40, 20}, Touche::Haut, false, {60, 0}},
        {{459, 10, 40, 20}, Touche::Droite, true, {460, 10}},
        {{460, 10, 40, 20}, Touche::Droite, false, {460, 10}},
        {{60, 249, 40, 20}, Touche::Bas, true, {60, 250}},
        {{60, 250, 40, 20}, Touche::Bas, false, {60, 250}}, // H − B − height
    };
    for (const Cas& c : cas) {
        CommentaireFenetre com;
        QRect boite = c.boite;
        // Each key moves the box one pixel unless it already touches its limit. The limits are the
        // left margin 50, the top 0, the right 500 − 40 = 460 and the bottom 300 − 30 − 20 = 250.
        EXPECT_EQ(Pousser(com, boite, c.touche, p), c.bouge) << int(c.touche);
        EXPECT_EQ(boite.topLeft(), c.apres);
        if (c.bouge) {
            // Only a move rewrites the world position, as x = left − 50 and y = 270 − top.
            EXPECT_DOUBLE_EQ(com.x, c.apres.x() - 50);
            EXPECT_DOUBLE_EQ(com.y, 270 - c.apres.y());
        }
    }

    struct Glisse {
        QRect boite;
        QPoint apres;
    } glisses[] = {
        {{100, 100, 40, 20}, {100, 100}},
        {{-30, -4, 40, 20}, {1, 1}},
        {{480, 290, 40, 20}, {460, 280}}, // the client's bottom, not the plot area's
        {{0, 0, 40, 20}, {0, 0}},
    };
    for (const Glisse& g : glisses) {
        CommentaireFenetre com;
        // A drag end keeps the size and clamps the corner within the client, not the plot. A box
        // past the top-left comes back to (1, 1), while one at exactly (0, 0) stays. The bottom
        // limit is 300 − 20 = 280 and the right limit is 460.
        const QRect fin = FinGlisser(com, g.boite, p);
        EXPECT_EQ(fin.topLeft(), g.apres);
        EXPECT_EQ(fin.size(), g.boite.size());
        EXPECT_EQ(QPoint(com.gauche, com.haut), g.apres);
        EXPECT_DOUBLE_EQ(com.y, 270 - g.apres.y());
    }
}

TEST(Commentaire, PremiereLigneTropLarge) {
    // 10 pixels a point: 20 points measure 200 pixels.
    const auto largeur = [](int taille) { return 10 * taille; };
    // TailleQuiTient returns the largest size up to 20 whose width fits: 19 measures 190 ≤ 195,
    // and 20 fits 200 exactly.
    EXPECT_EQ(TailleQuiTient(20, largeur, 195), 19);
    EXPECT_EQ(TailleQuiTient(20, largeur, 200), 20);
    // Even a 3-pixel room gives 1, though 1 measures 10 pixels.
    EXPECT_EQ(TailleQuiTient(20, largeur, 3), 1);
}
