/*
 * Tests the image window model, which turns an origin and a calibration segment on a picture or
 * video into manual axis limits for its window. Segment ends are held in thousandths of the client
 * area, so a pixel length exists only once the sizes are known. Clicks change state only inside
 * their mode: CommencerOrigine or CommencerEtalonnage must come first, then press, stretch and
 * release. The opening helpers in ouvertureimage choose a window, classify the file and install
 * the window. They also prepare a time variable whose point count comes from the video length, the
 * pointer's ordinate or the capacity.
 */
#include "TravailDeTest.h"

#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/EchelleAxe.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/OuvertureImage.h"
#include "core/windows/TableFenetres.h"

#include <cmath>
#include <vector>

using namespace pelavorine;
namespace oi = pelavorine::ouvertureimage;

namespace {

using Segment = ImageFenetre::Segment;

// Only the kind and the sizes are set; origin, segment and value keep their defaults, so each case
// or test sets them itself before computing.
ImageFenetre Image(int largeur, int hauteurImage, int hauteurClient, int margeBas, bool video) {
    ImageFenetre i;
    i.type = video ? ImageFenetre::TypeVideo : ImageFenetre::TypeImage;
    i.largeurClient = largeur;
    i.hauteurImage = hauteurImage;
    i.hauteurClient = hauteurClient;
    i.margeBas = margeBas;
    return i;
}

} // namespace

TEST(ImageFenetreTest, ScalesFollowTheOriginAndTheCalibration) {
    struct Cas {
        const char* nom;
        ImageFenetre image;
        QPoint origine;
        Segment etalon;
        double valeur;
        double xmin, xmax, ymin, ymax;
    };
    // Traced for "horizontal 250 px, W 500": {0, 0, 500, 0} is 500 thousandths of 500 px, so 250
    // px stand for 0.5 and a unit is 500 px; origin x 100 gives −100/500 = −0.2 and 400/500 = 0.8,
    // and the 375 px height gives 0.75. For "picture" the bottom is at 420, 60 px below the origin
    // at 360, so Y starts at −0.6 and spans the 360 px image up to 3.0; the video's bottom is its
    // image height 360, so Y runs from 0 to 3.6.
    const Cas cas[] = {
        // 250 px as 0.5 m with x0 = 100: X from −0.2 to 0.5·W/250 − 0.2.
        {"horizontal 250 px, W 1000",
         Image(1000, 750, 750, 0, false),
         {100, 750},
         {100, 500, 350, 500},
         0.5,
         -0.2,
         1.8,
         0,
         1.5},
        {"horizontal 250 px, W 500",
         Image(500, 375, 375, 0, false),
         {100, 375},
         {0, 0, 500, 0},
         0.5,
         -0.2,
         0.8,
         0,
         0.75},
        // Without calibration one unit is 100 pixels.
        {"no calibration", Image(800, 600, 600, 0, false), {100, 500}, {}, 1, -1, 7, -1, 5},
        {"top-left origin", Image(800, 600, 600, 0, false), {0, 0}, {}, 1, 0, 8, -6, 0},
        // A vertical segment counts along the image height: 500 thousandths of 400 px.
        {"vertical 200 px",
         Image(600, 400, 400, 0, false),
         {},
         {300, 100, 300, 600},
         1,
         0,
         3,
         -2,
         0},
        // A video measures from the image height, a picture from the client height less the
        // bottom margin.
        {"video", Image(640, 360, 420, 60, true), {0, 360}, {}, 1, 0, 6.4, 0, 3.6},
        {"picture", Image(640, 360, 420, 0, false), {0, 360}, {}, 1, 0, 6.4, -0.6, 3.0},
        // Limits are rounded outwards to 6 significant digits.
        {"rounded",
         Image(700, 100, 100, 0, false),
         {0, 100},
         {},
         1.0 / 3.0,
         0,
         2.33334,
         0,
         0.333334},
    };
    for (const Cas& c : cas) {
        ImageFenetre image = c.image;
        image.origine = c.origine;
        image.etalon = c.etalon;
        image.valeurEtalon = c.valeur;
        EchelleAxe x;
        EchelleAxe y;
        // Name and variable are set beforehand so that the checks below show CalculerEchelles
        // replacing them with the manual name and variable 0.
        x.nom = "T";
        x.variable = 1;
        image.CalculerEchelles(x, y);
        EXPECT_EQ(x.nom, EchelleAxe::NomManuel) << c.nom;
        EXPECT_EQ(x.variable, 0) << c.nom;
        EXPECT_DOUBLE_EQ(x.minimumManuel, c.xmin) << c.nom;
        EXPECT_DOUBLE_EQ(x.maximumManuel, c.xmax) << c.nom;
        EXPECT_DOUBLE_EQ(y.minimumManuel, c.ymin) << c.nom;
        EXPECT_DOUBLE_EQ(y.maximumManuel, c.ymax) << c.nom;
        // The drawn limits take the computed values too, not only the manual ones.
        EXPECT_DOUBLE_EQ(x.minimum, c.xmin) << c.nom;
        EXPECT_DOUBLE_EQ(y.maximum, c.ymax) << c.nom;
    }
}

TEST(ImageFenetreTest, CalibrationOfAnAreaNotMeasuredYetCountsAsAbsent) {
    // With width 0 the segment's 300 thousandths give no pixel length, so the length falls back to
    // PixelsSansEtalon; once the width is 1000 they give 300.
    ImageFenetre image = Image(0, 0, 0, 0, false);
    image.etalon = {100, 100, 400, 100};
    EXPECT_EQ(image.LongueurEtalonPixels(), ImageFenetre::PixelsSansEtalon);
    image.largeurClient = 1000;
    EXPECT_EQ(image.LongueurEtalonPixels(), 300);
}

TEST(ImageFenetreTest, ResizingKeepsTheAspectRatio) {
    using T = ImageFenetre::Taille;
    struct Cas {
        const char* nom;
        double rapport;
        T avant, demandee;
        int largeurMax, hauteurMax;
        T attendue;
    };
    // The ratio is height over width. For "height limited by the desk's width", 900 high needs
    // 1200 wide, which is over the 1000 limit, so the width becomes 1000 and the height 1000 ×
    // 0.75 = 750. For "width limited by the desk's height", 2000 wide needs 1500 high, which is
    // over 900, so the result is 1200 × 900. A ratio of 0 returns the requested size untouched.
    const Cas cas[] = {
        {"800 × 600 widened to 1000", 0.75, {800, 600}, {1000, 600}, 2000, 2000, {1000, 750}},
        {"height alone", 0.75, {800, 600}, {800, 300}, 2000, 2000, {400, 300}},
        {"width limited by the desk's height",
         0.75,
         {800, 600},
         {2000, 600},
         3000,
         900,
         {1200, 900}},
        {"height limited by the desk's width",
         0.75,
         {800, 600},
         {800, 900},
         1000,
         2000,
         {1000, 750}},
        {"no ratio yet", 0, {800, 600}, {1000, 500}, 2000, 2000, {1000, 500}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(
            ImageFenetre::AjusterTaille(c.rapport, c.avant, c.demandee, c.largeurMax, c.hauteurMax),
            c.attendue)
            << c.nom;
}

TEST(ImageFenetreTest, OriginAndCalibrationModes) {
    // In this 800 × 400 area, a pixel (x, y) becomes (x/800, y/400) in thousandths; (200, 300)
    // gives 250, 750.
    ImageFenetre image = Image(800, 400, 400, 0, false);
    // Clicks outside their mode change nothing.
    EXPECT_FALSE(image.PlacerOrigine({5, 5}));
    EXPECT_FALSE(image.CommencerSegment({5, 5}));
    EXPECT_FALSE(image.EtirerSegment({5, 5}));
    EXPECT_EQ(image.origine, QPoint());
    EXPECT_TRUE(image.TexteMode().isEmpty());

    // The origin is kept in pixels, not thousandths, and one click returns the mode to Normal.
    image.CommencerOrigine();
    EXPECT_EQ(image.TexteMode(), " Cliquer sur le point pris comme origine des axes");
    EXPECT_TRUE(image.PlacerOrigine({120, 380}));
    EXPECT_EQ(image.origine, QPoint(120, 380));
    EXPECT_EQ(image.mode, ImageFenetre::Normal);

    image.CommencerEtalonnage();
    EXPECT_EQ(image.TexteMode(), " Cliquer sur le point inférieur de l'objet étalon");
    ASSERT_TRUE(image.CommencerSegment({200, 300})); // 250, 750 thousandths
    EXPECT_EQ(image.etalon, (Segment{250, 750, 250, 750}));
    EXPECT_EQ(image.TexteMode(), " Étirer le trait jusqu'à la dimension totale de l'objet étalon");
    // Farther across than down in pixels, though not in thousandths: kept horizontal.
    ASSERT_TRUE(image.EtirerSegment({350, 200}));
    // (350, 200) is 150 px across and 100 down, but 187.5 against 250 thousandths; across wins,
    // and the end x is 350/800 = 437.5, stored as 438.
    EXPECT_EQ(image.etalon, (Segment{250, 750, 438, 750}));
    // Farther down than across: kept vertical.
    ASSERT_TRUE(image.EtirerSegment({260, 100}));
    // (260, 100) is 60 px across and 200 down, so the end stays on x 250 with y 100/400 = 250.
    EXPECT_EQ(image.etalon, (Segment{250, 750, 250, 250}));
    // Release at (600, 300), 400 px across and none down, ends horizontally at 750. That gives 500
    // thousandths of 800, the 400 pixels checked below.
    ASSERT_EQ(image.TerminerSegment({600, 300}), ImageFenetre::FinSegment::Terminee);
    EXPECT_EQ(image.etalon, (Segment{250, 750, 750, 750}));
    EXPECT_EQ(image.mode, ImageFenetre::Normal);
    EXPECT_DOUBLE_EQ(image.LongueurEtalonPixels(), 400);
    // With the mode back to Normal, a second release finishes nothing.
    EXPECT_EQ(image.TerminerSegment({600, 300}), ImageFenetre::FinSegment::Aucune);

    // Escape, even in the middle of a stretch, leaves the segment as it was.
    image.CommencerEtalonnage();
    image.AnnulerMode();
    // Cancelling before the first press leaves no mode, so the press is refused.
    EXPECT_FALSE(image.CommencerSegment({0, 0}));
    EXPECT_EQ(image.etalon, (Segment{250, 750, 750, 750}));
    image.CommencerEtalonnage();
    ASSERT_TRUE(image.CommencerSegment({100, 100}));
    ASSERT_TRUE(image.EtirerSegment({300, 100}));
    image.AnnulerMode();
    EXPECT_EQ(image.etalon, (Segment{250, 750, 750, 750}));
    // So does a value box answered "Annuler" after the stretch.
    image.CommencerEtalonnage();
    ASSERT_TRUE(image.CommencerSegment({100, 100}));
    ASSERT_EQ(image.TerminerSegment({300, 100}), ImageFenetre::FinSegment::Terminee);
    // After a finished stretch, RetablirSegment puts back the segment held before this calibration
    // began.
    image.RetablirSegment();
    EXPECT_EQ(image.etalon, (Segment{250, 750, 750, 750}));
}

// A click without a drag, or a drag of a few pixels, would give 100 pixels per unit or a huge
// scale: it is refused, the segment before it kept, and the next press starts it again.
TEST(ImageFenetreTest, ACalibrationSegmentOfAFewPixelsIsRefused) {
    struct Cas {
        QPoint debut, fin;
        ImageFenetre::FinSegment attendue;
    };
    // The refusal threshold lies between 3 and 6 pixels, measured along whichever direction the
    // segment keeps.
    const std::vector<Cas> cas = {
        {{200, 300}, {200, 300}, ImageFenetre::FinSegment::TropCourt}, // a click
        {{200, 300}, {203, 301}, ImageFenetre::FinSegment::TropCourt}, // 3 pixels across
        {{200, 300}, {201, 297}, ImageFenetre::FinSegment::TropCourt}, // 3 pixels down
        {{200, 300}, {206, 300}, ImageFenetre::FinSegment::Terminee},  // 6 pixels: a segment
        {{200, 300}, {200, 294}, ImageFenetre::FinSegment::Terminee},
    };
    for (const Cas& c : cas) {
        ImageFenetre image = Image(800, 400, 400, 0, false);
        image.etalon = {100, 100, 600, 100};
        image.CommencerEtalonnage();
        ASSERT_TRUE(image.CommencerSegment(c.debut));
        EXPECT_EQ(image.TerminerSegment(c.fin), c.attendue) << c.fin.x() << "," << c.fin.y();
        if (c.attendue == ImageFenetre::FinSegment::TropCourt) {
            EXPECT_EQ(image.etalon, (Segment{100, 100, 600, 100}));
            EXPECT_EQ(image.mode, ImageFenetre::PremierClicEtalon);
            EXPECT_TRUE(image.CommencerSegment(c.debut));
        } else {
            EXPECT_EQ(image.mode, ImageFenetre::Normal);
            // Accepted lengths come back through thousandths. (206, 300) ends at 206/800 = 257.5,
            // stored as 258, so 8 thousandths give 6.4 px; (200, 294) gives 735 exactly, so 15
            // thousandths of 400 give 6.0 px.
            EXPECT_GE(image.LongueurEtalonPixels(), 5.9);
            EXPECT_LT(image.LongueurEtalonPixels(), 10);
        }
    }
    // The refusal message asks the user to drag.
    EXPECT_TRUE(ImageFenetre::TexteSegmentTropCourt().contains(QStringLiteral("glisser")));
}

TEST(ImageFenetreTest, OpenChoosesTheWindow) {
    TableFenetres fenetres;
    // Reinitialiser(0) leaves window 1, which is not an image window, so asking for 1 gives the
    // first free number.
    fenetres.Reinitialiser(0);                     // window 1
    EXPECT_EQ(oi::ChoisirFenetre(fenetres, 1), 2); // not an image window: the first free one
    fenetres.Creer(2)->type = ImageFenetre::TypeVideo;
    EXPECT_EQ(oi::ChoisirFenetre(fenetres, 2), 2); // an image window is reused
    EXPECT_EQ(oi::ChoisirFenetre(fenetres, 0), 3);
    for (int n = 3; n <= 8; ++n)
        fenetres.Creer(n);
    // With windows 1 to 8 all open, a request for a non-image window finds none free and gives 0,
    // while video window 2 is still reused.
    EXPECT_EQ(oi::ChoisirFenetre(fenetres, 1), 0);
    EXPECT_EQ(oi::ChoisirFenetre(fenetres, 2), 2);
    fenetres.Fermer(5);
    // Asking for 9 is not honoured; the free window 5 left by the close is returned instead.
    EXPECT_EQ(oi::ChoisirFenetre(fenetres, 9), 5); // analysis windows are never taken
    EXPECT_EQ(oi::TexteTropDeFenetres(), "Trop de fenêtres utilisées.\rFermer une fenêtre");
}

TEST(ImageFenetreTest, FileNatureAndCaption) {
    int appels = 0;
    // The lambda counts its calls so the test can see when NatureFichier consults it.
    const auto video = [&](const QString& chemin) {
        ++appels;
        return chemin.endsWith(".mp4") || chemin.endsWith(".AVI");
    };
    EXPECT_EQ(oi::NatureFichier("/d/balle.mp4", video), oi::Nature::Video);
    EXPECT_EQ(oi::NatureFichier("/d/CHUTE.AVI", video), oi::Nature::Video);
    EXPECT_EQ(oi::NatureFichier("/d/photo.jpg", video), oi::Nature::Image);
    appels = 0;
    EXPECT_EQ(oi::NatureFichier("/d/schema.WMF", video), oi::Nature::Refuse);
    EXPECT_EQ(oi::NatureFichier("/d/schema.wmf", video), oi::Nature::Refuse);
    // WMF is refused by extension in either case, before the callable is asked.
    EXPECT_EQ(appels, 0); // a refused picture is not given to the decoder
    // An empty callable is accepted when the extension already marks a picture.
    EXPECT_EQ(oi::NatureFichier("/d/photo.png", {}), oi::Nature::Image);
    EXPECT_TRUE(oi::TexteWmfRefuse().contains("WMF"));

    DonneesFenetre f(2);
    f.echelleX.nom = "T";
    // Installer turns f into an image window, takes its caption from the file name alone and gives
    // a video the "Timage" time name and a 0.040 increment.
    ImageFenetre& image = oi::Installer(f, ImageFenetre::TypeVideo, "/d/Essais/Balle.MP4", false);
    EXPECT_TRUE(f.FenetreImage());
    EXPECT_TRUE(image.Video());
    EXPECT_EQ(f.Legende(), "Fenêtre n° 2 : Balle.MP4"); // the name's case kept
    EXPECT_EQ(image.couleurOrigine, ImageFenetre::Jaune);
    EXPECT_EQ(image.couleurEtalon, ImageFenetre::Rouge);
    EXPECT_EQ(image.nomTemps, "Timage");
    EXPECT_DOUBLE_EQ(image.increment, 0.040);
    // Installing again with the last argument true gives a black calibration segment instead of
    // red.
    ImageFenetre& photo = oi::Installer(f, ImageFenetre::TypeImage, "/d/a.png", true);
    EXPECT_EQ(photo.couleurEtalon, ImageFenetre::Noir);

    photo.largeurClient = 800;
    photo.hauteurImage = 600;
    photo.hauteurClient = 600;
    // 800 × 600 with the origin left at (0, 0) gives X 0 to 8 and Y −6 to 0, as in the "top-left
    // origin" case.
    oi::AppliquerEchelles(f);
    EXPECT_EQ(f.echelleX.nom, EchelleAxe::NomManuel);
    EXPECT_DOUBLE_EQ(f.Xmax(), 8);
    EXPECT_DOUBLE_EQ(f.Ymin(), -6);
}

class VariableTempsTest : public TravailDeTest {
protected:
    ImageFenetre image;
};

TEST_F(VariableTempsTest, VideoLengthGivesThePointCount) {
    image.type = ImageFenetre::TypeVideo;
    // A length of 4000 with the 0.040 increment gives 100 points; with 0.02 below it gives 200.
    const int slot = oi::PreparerVariableTemps(table, image, travail.pointeur, 4000);
    ASSERT_GT(slot, 0);
    const TypeId& t = Var(slot);
    EXPECT_EQ(t.Nom, "Timage");
    EXPECT_EQ(t.Genre & (genre::Temps | genre::Acquise), genre::Temps | genre::Acquise);
    EXPECT_EQ(t.Unite, "s");
    ASSERT_EQ(t.NbPoints, 100);
    for (int i : {1, 2, 3, 100})
        EXPECT_NEAR(t.LirePoint(i), 0.04 * (i - 1), 1e-12) << i;
    // The maximum is the last counted point, 99 × 0.04 = 3.96.
    EXPECT_NEAR(t.Maximum, 3.96, 1e-12);
    // Points beyond the count hold their times too, for the captures to come.
    EXPECT_NEAR(t.LirePoint(t.Capacite()), 0.04 * (t.Capacite() - 1), 1e-9);

    // Prepared again with another increment, the same variable takes the new times.
    image.increment = 0.02;
    // The same slot comes back: the existing variable is refilled, not duplicated.
    EXPECT_EQ(oi::PreparerVariableTemps(table, image, travail.pointeur, 4000), slot);
    EXPECT_EQ(Var(slot).NbPoints, 200);
    EXPECT_NEAR(Var(slot).LirePoint(3), 0.04, 1e-12);
}

TEST_F(VariableTempsTest, PointerOrdinateOrCapacityGivesThePointCount) {
    image.type = ImageFenetre::TypeVideo;
    travail.pointeur.nomOrdonnee = "Y";
    Table("Y", {1, 2, 3, 4, 5, 6, 7});
    // Y's 7 points decide the count over the 4000 length.
    const int slot = oi::PreparerVariableTemps(table, image, travail.pointeur, 4000);
    EXPECT_EQ(Var(slot).NbPoints, 7);

    image.type = ImageFenetre::TypeImage;
    image.nomTemps = "T_photo";
    travail.pointeur.nomOrdonnee = "absente";
    // With length 0 and an ordinate that does not exist, the count is the variable's whole
    // capacity.
    const int photo = oi::PreparerVariableTemps(table, image, travail.pointeur, 0);
    EXPECT_EQ(Var(photo).NbPoints, Var(photo).Capacite());
}

TEST_F(VariableTempsTest, AnInvalidNameCreatesNothing) {
    image.nomTemps = "2 mauvais";
    // 0 means no slot was made for the refused name.
    EXPECT_EQ(oi::PreparerVariableTemps(table, image, travail.pointeur, 4000), 0);
}

TEST_F(VariableTempsTest, InitialisingResetsTheCalibrationAndResumingKeepsIt) {
    DonneesFenetre f(3);
    ImageFenetre& i = oi::Installer(f, ImageFenetre::TypeVideo, "/d/balle.mp4", false);
    i.largeurClient = 640;
    i.hauteurImage = 360;
    i.hauteurClient = 400;
    i.origine = {64, 360};
    i.etalon = {0, 500, 500, 500}; // 320 px
    i.valeurEtalon = 2;
    i.aCharger = true;

    // A window read from a work file keeps what was saved.
    const int slot = oi::Reprendre(f, table, travail.pointeur, 4000, 40);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(Var(slot).NbPoints, 100);
    EXPECT_FALSE(i.aCharger);
    EXPECT_EQ(i.margeBas, 40);
    EXPECT_DOUBLE_EQ(f.echelleX.minimum, -0.4);
    EXPECT_DOUBLE_EQ(f.echelleX.maximum, 3.6);
    EXPECT_DOUBLE_EQ(f.echelleY.maximum, 2.25);

    // Initialising puts the origin back at (0, 0) and one unit per 100 pixels.
    i.mode = ImageFenetre::EtirementEtalon;
    // Initialiser returns the same slot and applies the 100-pixel unit from a top-left origin: X
    // 640/100 = 6.4, Y down to −360/100 = −3.6.
    EXPECT_EQ(oi::Initialiser(f, table, travail.pointeur, false, 4000, 40), slot);
    EXPECT_EQ(i.mode, ImageFenetre::Normal);
    EXPECT_EQ(i.etalon, Segment{});
    EXPECT_EQ(i.valeurEtalon, 1);
    EXPECT_DOUBLE_EQ(f.echelleX.minimum, 0);
    EXPECT_DOUBLE_EQ(f.echelleX.maximum, 6.4);
    EXPECT_DOUBLE_EQ(f.echelleY.minimum, -3.6);
    EXPECT_DOUBLE_EQ(f.echelleY.maximum, 0);
}
