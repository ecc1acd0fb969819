/*
 * Tests OutilsActifs, a set of active tool numbers, and the free functions that read it.
 * RouterAppui picks which handler a mouse press goes to, OutilRectangle names the rectangle tool
 * in force, and BornerPosition clamps a point to the plot. Avec builds a set by starting each
 * listed tool in turn.
 */
#include "core/windows/OutilsActifs.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace pelavorine;

namespace {

OutilsActifs Avec(std::initializer_list<int> numeros) {
    OutilsActifs o;
    for (int n : numeros)
        o.Demarrer(n);
    return o;
}

} // namespace

TEST(OutilsActifs, SetOfNumbers) {
    OutilsActifs o;
    EXPECT_TRUE(o.Aucun());
    o.Demarrer(outil::Selection);
    o.Demarrer(outil::Tangente);
    o.Demarrer(16); // out of the set: ignored
    // The mask holds one bit per started tool, here bits 4 and 10; the ignored 16 adds none.
    EXPECT_EQ(o.Masque(), (1u << 4) | (1u << 10));
    o.Arreter(outil::Selection);
    EXPECT_FALSE(o.Actif(outil::Selection));
    EXPECT_TRUE(o.Actif(outil::Tangente));
    EXPECT_FALSE(o.Actif(-1));
}

// The order of precedence of a press: crosshair, tangent, then the rectangle tools before the
// others; the pointer's deletion rectangle only on the pointer's own window.
TEST(OutilsActifs, PressRouting) {
    struct Cas {
        std::initializer_list<int> actifs;
        bool surPointeur;
        bool gauche;
        RouteAppui attendu;
    };
    const Cas cas[] = {
        {{outil::Reticule, outil::Selection}, true, true, {.reticule = true}},
        {{outil::Tangente, outil::Loupe}, true, true, {.tangente = true}},
        {{outil::Loupe, outil::Selection}, true, true, {.rectangle = true}},
        {{outil::CopieGraphique}, true, true, {.rectangle = true}},
        {{outil::Selection}, true, true, {.selection = true}},
        {{outil::Pointeur}, true, true, {.pointeur = true}},
        {{outil::Pointeur}, false, true, {.bip = true}},
        {{outil::Pointeur, outil::EffacementPointeur}, true, true, {.rectangle = true}},
        {{outil::Pointeur, outil::EffacementPointeur}, false, true, {.bip = true}},
        {{outil::Fleches, outil::Selection}, true, true, {.selection = true, .fleches = true}},
        {{outil::Synthese}, true, true, {.synthese = true}},
        {{outil::Synthese}, true, false, {.menuSynthese = true}},
    };
    for (const Cas& c : cas) {
        // The right-button flag is the negation of the left, so each case is a press of exactly
        // one button.
        const RouteAppui r = RouterAppui(Avec(c.actifs), c.surPointeur, c.gauche, !c.gauche);
        const RouteAppui& a = c.attendu;
        SCOPED_TRACE(Avec(c.actifs).Masque());
        EXPECT_EQ(r.reticule, a.reticule);
        EXPECT_EQ(r.tangente, a.tangente);
        EXPECT_EQ(r.rectangle, a.rectangle);
        EXPECT_EQ(r.selection, a.selection);
        EXPECT_EQ(r.pointeur, a.pointeur);
        EXPECT_EQ(r.bip, a.bip);
        EXPECT_EQ(r.fleches, a.fleches);
        EXPECT_EQ(r.synthese, a.synthese);
        EXPECT_EQ(r.menuSynthese, a.menuSynthese);
    }
    // Away from the pointer's window the deletion rectangle is not a rectangle tool, hence -1,
    // matching the bip rows above.
    EXPECT_EQ(OutilRectangle(Avec({outil::EffacementPointeur}), false), -1);
    EXPECT_EQ(OutilRectangle(Avec({outil::EffacementPointeur}), true), outil::EffacementPointeur);
}

TEST(OutilsActifs, MovesStayInThePlot) {
    // L = 40, W = 400, H = 300, B = 20.
    EXPECT_EQ(BornerPosition(10, -5, 40, 400, 300, 20, false).x, 40);
    EXPECT_EQ(BornerPosition(10, -5, 40, 400, 300, 20, false).y, 0);
    // x = 500 is cut to W − 1 = 399, and y = 299 to H − B = 280, keeping it above the bottom
    // strip.
    EXPECT_EQ(BornerPosition(500, 299, 40, 400, 300, 20, false).x, 399);
    EXPECT_EQ(BornerPosition(500, 299, 40, 400, 300, 20, false).y, 280);
    // The graphic copy's rectangle may reach the bottom strip.
    EXPECT_EQ(BornerPosition(100, 299, 40, 400, 300, 20, true).y, 299);
}
