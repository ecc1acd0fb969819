#include "TravailDeTest.h"

#include "core/tableur/PaginationTableur.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace pelavorine;

namespace {

// An A4 page at 600 dots per inch.
PaginationTableur A4() {
    return PaginationTableur(4960, 7016, 600, 600);
}

// The block of the cells listed (column, point).
std::optional<PlageTableur> Bloc(const PlageTableur& plage,
                                 const std::set<std::pair<int, int>>& pleines) {
    return PaginationTableur::BlocNonVide(plage, [&](int c, int p) {
        return pleines.count({c, p}) > 0;
    });
}

} // namespace

TEST(PaginationTableur, PageGeometryFromMillimetres) {
    const PaginationTableur p = A4();
    EXPECT_EQ(p.HauteurLigne(), 142);           // 6 mm
    EXPECT_EQ(p.LargeurPremiereColonne(), 354); // 15 mm
    // (4960 - 16 mm - 15 mm) / 6
    EXPECT_EQ(p.LargeurColonne(), (4960 - 378 - 354) / 6);
    // (7016 - 26 mm) / 6 mm, less the two rows the header takes beyond one
    EXPECT_EQ(p.LignesParPage(), (7016 - 614) / 142 - 2);
    EXPECT_EQ(p.LignesParPage(), 43);
}

TEST(PaginationTableur, SmallestBlockOfNonEmptyCells) {
    const std::set<std::pair<int, int>> pleines{{1, 3}, {4, 10}, {2, 5}};
    EXPECT_EQ(Bloc({0, 5, 1, 20}, pleines), (PlageTableur{1, 4, 3, 10}));
    // Within a selection, only what it holds.
    EXPECT_EQ(Bloc({2, 5, 1, 6}, pleines), (PlageTableur{2, 2, 5, 5}));
    EXPECT_EQ(Bloc({0, 0, 1, 20}, pleines), std::nullopt);
    EXPECT_EQ(Bloc({0, 5, 1, 20}, {}), std::nullopt);
}

TEST(PaginationTableur, PagesAcrossTimesPagesDown) {
    const PaginationTableur p = A4();
    struct Cas {
        PlageTableur bloc;
        int colonnes;
        int lignes;
    };
    const Cas cas[] = {
        {{0, 5, 1, 43}, 1, 1}, // six columns, one page of rows
        {{0, 6, 1, 43}, 2, 1}, // a seventh column
        {{0, 5, 1, 44}, 1, 2}, // one point more than a page holds
        {{3, 15, 11, 110}, 3, 3}, {{2, 2, 7, 7}, 1, 1},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(p.PagesColonnes(c.bloc), c.colonnes);
        EXPECT_EQ(p.PagesLignes(c.bloc), c.lignes);
        EXPECT_EQ(p.Pages(c.bloc), c.colonnes * c.lignes);
    }
    EXPECT_EQ(p.Pages(std::nullopt), 0) << "nothing to print";
}

// Paper too small for the margins still holds a point per page (fault fixed: the count divided
// by zero rows).
TEST(PaginationTableur, TinyPaperStillPaginates) {
    const PaginationTableur p(300, 300, 600, 600); // about 12.7 mm square
    EXPECT_EQ(p.LignesParPage(), 1);
    EXPECT_GE(p.LargeurColonne(), 1);
    EXPECT_EQ(p.Pages(PlageTableur{0, 0, 1, 5}), 5);
}

class PaginationSurTableur : public TravailDeTest {};

// Over the spreadsheet: the whole sheet, or the selection kept within it.
TEST_F(PaginationSurTableur, BlockOfTheSheet) {
    Tableur tableur(travail);
    Table("A", {1, 2, 3});
    Table("B", {1, 2, 3, 4, 5});
    ASSERT_TRUE(tableur.Ajouter(QStringLiteral("A")));
    ASSERT_TRUE(tableur.Ajouter(QStringLiteral("B")));
    EXPECT_EQ(PaginationTableur::BlocNonVide(tableur, {}, true), (PlageTableur{0, 1, 1, 5}));
    EXPECT_EQ(PaginationTableur::BlocNonVide(tableur, {1, 5, 4, 300}, false),
              (PlageTableur{1, 1, 4, 5}));
    EXPECT_EQ(PaginationTableur::BlocNonVide(tableur, {0, 0, 4, 9}, false), std::nullopt);
}
