#pragma once

#include <QByteArray>

namespace pelavorine {

// One decoded frame as 32-bit pixels 0xffRRGGBB in native byte order, row after row, `pas`
// bytes apart: the layout of QImage::Format_RGB32, so that a view wraps it without a copy
// (QImage(octets.constData(), largeur, hauteur, pas, QImage::Format_RGB32)).
struct ImageVideo {
    int largeur = 0;
    int hauteur = 0;
    int pas = 0;
    QByteArray octets;

    bool Vide() const { return octets.isEmpty(); }
    // The pixel at (x, y), inside the frame.
    quint32 Pixel(int x, int y) const {
        return *reinterpret_cast<const quint32*>(octets.constData() + qsizetype(y) * pas + x * 4);
    }
};

} // namespace pelavorine
