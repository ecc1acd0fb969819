/*
 * Checks the print page layout: millimetres turned into dots on each axis, 8 mm margins that a
 * title band pushes the text below, the frame and line thicknesses, the writing cursor with its
 * overflow test and line break, page numbering, and the general title string. Preparer sets the
 * title height and puts the cursor at the text origin. PageSuivante keeps that title while moving
 * to the next page.
 */
#include "core/windows/MiseEnPage.h"

#include "ImpressionQt.h"

#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

// An A4 page at 600 dots per inch.
constexpr int kLargeur = 4960;
constexpr int kHauteur = 7016;

} // namespace

TEST(MiseEnPage, MillimetresBecomeDotsOfEachDirection) {
    // The horizontal resolution is 300 and the vertical is 600. So 8 mm is 8/25.4·300 = 94.49 dots
    // across and 188.98 down, and the expected values show rounding to the nearest dot.
    const MiseEnPage page(kLargeur, kHauteur, 300, 600);
    EXPECT_EQ(page.MmX(8), 94);  // 94.49
    EXPECT_EQ(page.MmY(8), 189); // 188.98
    EXPECT_EQ(page.MmX(25.4), 300);
    EXPECT_EQ(page.MmY(0), 0);
}

TEST(MiseEnPage, MarginsAndUsableAreaUnderTheTitle) {
    MiseEnPage page(kLargeur, kHauteur, 600, 600);
    // Without a title: 8 mm on each side.
    EXPECT_EQ(page.X0(), 189);
    EXPECT_EQ(page.Y0(), 189);
    // Both side margins come off the usable width and both vertical margins off the height: 2 ×
    // 189 = 378.
    EXPECT_EQ(page.LargeurUtile(), kLargeur - 378);
    EXPECT_EQ(page.HauteurUtile(), kHauteur - 378);

    page.Preparer(100);
    EXPECT_EQ(page.HauteurTitre(), 100);
    EXPECT_EQ(page.X0(), 189);
    // The title height is added under the top margin only, 189 + 100 = 289, while X0 and the
    // usable width stay the same.
    EXPECT_EQ(page.Y0(), 289);
    EXPECT_EQ(page.LargeurUtile(), kLargeur - 378);
    EXPECT_EQ(page.HauteurUtile(), kHauteur - 378 - 100);
    // Preparer also moves the cursor to the text origin.
    EXPECT_EQ(page.x, page.X0());
    EXPECT_EQ(page.y, page.Y0());

    // The static overload gives the band height for a text size as 1.8 times the size, rounded: 10
    // gives 18, and 11 gives 19.8, rounded to 20.
    EXPECT_EQ(MiseEnPage::HauteurTitre(10), 18);
    EXPECT_EQ(MiseEnPage::HauteurTitre(11), 20); // 19.8
}

TEST(MiseEnPage, FrameTitleBandAndNumberCorner) {
    MiseEnPage page(kLargeur, kHauteur, 600, 600);
    page.Preparer(100);
    // The frame sits 71 dots in on all four sides, which is 3 mm at 600 dpi (70.87 rounded).
    EXPECT_EQ(page.Cadre(), QRect(71, 71, kLargeur - 142, kHauteur - 142));
    EXPECT_EQ(page.EpaisseurCadre(), 12); // half a millimetre
    // The underline is 6 dots, which is 5.9 rounded, a quarter of a millimetre.
    EXPECT_EQ(page.EpaisseurSoulignement(), 6);
    // The band runs from the frame's top to a millimetre above the text.
    const QRect bande = page.BandeTitre();
    EXPECT_EQ(bande.top(), 71);
    EXPECT_EQ(bande.left(), 71);
    EXPECT_EQ(bande.width(), kLargeur - 142);
    EXPECT_EQ(bande.top() + bande.height(), page.Y0() - page.MmY(1));
    EXPECT_TRUE(page.Cadre().contains(page.ZoneNumero()));
    // The number box lies inside the frame, with its bottom one millimetre above the frame's
    // bottom edge.
    EXPECT_EQ(page.ZoneNumero().bottom(), page.Cadre().bottom() - page.MmY(1));

    // A coarse resolution still draws the frame and the underline one dot wide.
    const MiseEnPage grossiere(200, 300, 25, 25);
    // At 25 dpi, half a millimetre is less than half a dot, yet both thicknesses come out as 1.
    EXPECT_EQ(grossiere.EpaisseurCadre(), 1);
    EXPECT_EQ(grossiere.EpaisseurSoulignement(), 1);
}

TEST(MiseEnPage, CursorBreaksWhenALineNoLongerFits) {
    MiseEnPage page(kLargeur, kHauteur, 600, 600);
    page.Preparer(100);
    const int bas = page.Y0() + page.HauteurUtile();
    // The cursor is placed exactly 27 dots above the bottom of the text area, so a 27-dot line
    // just fits and a 28-dot line overflows.
    page.y = bas - 27;
    EXPECT_FALSE(page.Deborde(27));
    EXPECT_TRUE(page.Deborde(28));
    page.x = 1000;
    // A break of 2 lines of 50 dots moves y down by 50 × 2 = 100 and sends x back to the left
    // margin.
    page.ALaLigne(50, 2);
    EXPECT_EQ(page.x, page.X0());
    EXPECT_EQ(page.y, bas - 27 + 100);
}

TEST(MiseEnPage, PageNumbersAndTheTotal) {
    MiseEnPage page(kLargeur, kHauteur, 600, 600);
    page.Preparer(100);
    // While total keeps its default, the number stands alone. Once a total is set, it reads
    // page/total.
    EXPECT_EQ(S(page.TexteNumero()), "1");
    page.total = 3;
    EXPECT_EQ(S(page.TexteNumero()), "1/3");
    page.y = 5000;
    // The cursor starts far down the page so the test can show it is sent back under the title.
    page.PageSuivante();
    EXPECT_EQ(S(page.TexteNumero()), "2/3");
    EXPECT_EQ(page.y, page.Y0()) << "the new page starts at the top of the text";
    EXPECT_EQ(page.Y0(), 289) << "under the same title";
}

TEST(MiseEnPage, GeneralTitleKeepsTheDateWhileShort) {
    const QDate date(2024, 3, 5);
    struct Cas {
        QString fichier;
        QString attendu;
    };
    // The prefix is 28 characters long, so a 32-character file name makes a 60-character title.
    const QString debut = QStringLiteral("PELAVORINE 2003  -  Fichier ");
    const QString le = QStringLiteral("       Le 05/03/2024");
    const QString de32(32, u'a'); // the title is then 60 characters long
    const QString de33(33, u'b');
    const QString de100(100, u'c');
    const Cas cas[] = {
        {QString(), QStringLiteral("PELAVORINE 2003") + le},
        {QStringLiteral("essai.PL2"), debut + QStringLiteral("essai.PL2") + le},
        {de32, debut + de32 + le},
        {de33, debut + de33},
        {de100, debut + de100.left(80)},
    };
    // The cases are as follows. With no file name, the title is short and keeps the date. The date
    // stays up to a 60-character title and is dropped at 61. A name longer than 80 characters is
    // cut to its first 80.
    for (const Cas& c : cas)
        EXPECT_EQ(S(MiseEnPage::TitreGeneral(c.fichier, date)), S(c.attendu)) << S(c.fichier);
}
