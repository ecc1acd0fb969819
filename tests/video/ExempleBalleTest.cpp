// The example video of data/examples: the ball where its throw puts it, frame after frame, so
// that pointing it gives the parabola back.
#include "generateur/GenerateurVideo.h"
#include "video/LecteurVideo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The centre of the red pixels, in pixels.
QPointF CentreBalle(const pelavorine::ImageVideo& image) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.hauteur; ++y)
        for (int x = 0; x < image.largeur; ++x) {
            const quint32 p = image.Pixel(x, y);
            if (qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90) sx += x, sy += y, ++n;
        }
    return n ? QPointF(sx / n + 0.5, sy / n + 0.5) : QPointF(-1, -1);
}

TEST(ExempleBalle, TrajectoireDeLaBalle) {
    // Before the first bounce, the throw itself: 0.25 + 4 t - 9.81 t^2 / 2 metres high.
    for (double t : {0.0, 0.2, 0.4, 0.8}) {
        EXPECT_NEAR(pelavorine::PositionBalle(t).x(), 0.25 + 1.3 * t, 1e-12);
        EXPECT_NEAR(pelavorine::PositionBalle(t).y(), 0.25 + 4 * t - 9.81 * t * t / 2, 1e-12);
    }
    // It bounces (never below one radius above the ground, the height continuous) and rests.
    double avant = pelavorine::PositionBalle(0).y();
    for (double t = 0.01; t < 3; t += 0.01) {
        const double y = pelavorine::PositionBalle(t).y();
        EXPECT_GE(y, 0.05 - 1e-9) << t;
        EXPECT_LT(std::abs(y - avant), 0.06) << t;
        avant = y;
    }
    EXPECT_DOUBLE_EQ(pelavorine::PositionBalle(2.9).y(), 0.05);
}

TEST(ExempleBalle, VideoLivree) {
    pelavorine::LecteurVideo lecteur;
    ASSERT_TRUE(lecteur.Ouvrir(QStringLiteral(PELAVORINE_EXEMPLES "/balle.mp4")))
        << lecteur.Raison().toStdString();
    EXPECT_EQ(lecteur.Largeur(), 640);
    EXPECT_EQ(lecteur.Hauteur(), 360);
    EXPECT_EQ(lecteur.NbImages(), 50);
    EXPECT_DOUBLE_EQ(lecteur.DureeImageMs(), 40.0);
    // 200 pixels a metre, the ground 0.2 m above the bottom edge.
    for (int k = 0; k < 50; k += 3) {
        ASSERT_TRUE(lecteur.Image(k));
        const QPointF m = pelavorine::PositionBalle(k * 0.04);
        const QPointF centre = CentreBalle(lecteur.ImageCourante());
        EXPECT_NEAR(centre.x(), m.x() * 200, 1.5) << k;
        EXPECT_NEAR(centre.y(), 360 - (0.2 + m.y()) * 200, 1.5) << k;
    }
}

} // namespace
