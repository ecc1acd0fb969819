#include "core/windows/CopieGraphique.h"

#include <gtest/gtest.h>

using namespace pelavorine;

TEST(CopieGraphique, captionWhileCaptured) {
    const struct {
        const char* legende;
        const char* attendu;
    } cas[] = {
        {"Fenêtre n° 1", "Pelavorine "},
        {"Fenêtre n° 2 : Chute libre", "Pelavorine  : Chute libre"},
        {"Fenêtre d'analyse n° 1 : ", "Pelavorine "},
    };
    for (const auto& c : cas)
        EXPECT_EQ(copie::LegendeCapture(QString::fromUtf8(c.legende)), QString::fromUtf8(c.attendu))
            << c.legende;
}

TEST(CopieGraphique, rectangleInThePicture) {
    // Drawn from bottom right to top left; the client area starts 4 pixels in and 24 down.
    EXPECT_EQ(copie::PartieCopiee({130, 90}, {30, 30}, {4, 24}, {400, 300}),
              QRect(QPoint(34, 54), QPoint(134, 114)));
    // Down to the last client row, cut at the picture's edge.
    EXPECT_EQ(copie::PartieCopiee({10, 10}, {500, 280}, {4, 24}, {400, 300}),
              QRect(QPoint(14, 34), QPoint(399, 299)));
    EXPECT_TRUE(copie::PartieCopiee({500, 500}, {600, 600}, {0, 0}, {400, 300}).isEmpty());
}
