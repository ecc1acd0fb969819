#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>

// A colour the work keeps as a Windows value 0x00BBGGRR, written out here rather than taken
// from the views, so that a drawing in the wrong colour is seen.
inline QColor CouleurWindows(std::int32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Pixels of a colour inside a rectangle of a window's picture.
inline int Pixels(const QImage& image, const QRect& zone, const QColor& couleur) {
    int n = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (image.pixelColor(x, y) == couleur) ++n;
    return n;
}
