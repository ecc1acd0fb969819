#pragma once

#include <QColor>
#include <cstdint>

namespace pelavorine::dessin {

// The work keeps colours as Windows values 0x00BBGGRR (red in the low byte).
inline QColor Windows(std::int32_t couleur) {
    return QColor(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
}

// The frame's colours are written 0xRRGGBB.
inline QColor Rvb(std::uint32_t rvb) {
    return QColor((rvb >> 16) & 0xFF, (rvb >> 8) & 0xFF, rvb & 0xFF);
}

} // namespace pelavorine::dessin
