#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

class QImage;

namespace pelavorine {

// One bit per pixel of a rectangle, with the range of rows holding bits. The storage goes
// back to a pool of the thread when the map is destroyed: a repaint of many curves allocates
// none.
class CarteBits {
public:
    CarteBits() = default;
    ~CarteBits();
    CarteBits(const CarteBits&) = delete;
    CarteBits& operator=(const CarteBits&) = delete;

    // All bits clear over that rectangle.
    void Preparer(const QRect& rectangle);
    bool Prete() const { return !bits_.empty(); }
    const QRect& Zone() const { return zone_; }
    int Mots() const { return mots_; }
    int Haut() const { return haut_; }
    int Bas() const { return bas_; }
    bool Vide() const { return bas_ < haut_; }
    std::uint64_t* Ligne(int rangee) {
        return bits_.data() + std::size_t(rangee) * std::size_t(mots_);
    }
    // Column and row counted from the rectangle's top left corner.
    void Poser(int colonne, int rangee) {
        Ligne(rangee)[colonne / 64] |= std::uint64_t{1} << (colonne % 64);
        Toucher(rangee);
    }
    void PoserPlage(int colonne0, int colonne1, int rangee);
    void Toucher(int rangee) {
        if (rangee < haut_) haut_ = rangee;
        if (rangee > bas_) bas_ = rangee;
    }
    // Clears the rows that hold bits.
    void Effacer();

private:
    QRect zone_;
    int mots_ = 0; // 64-bit words per row; bit k of word j is column 64 j + k
    int haut_ = INT_MAX, bas_ = -1;
    std::vector<std::uint64_t> bits_;
};

// The pixels one curve covers in the clip rectangle of a 32-bit picture, gathered as bits and
// written into the picture row by row: strokes set bits (a vertical stroke costs a bit per
// row, not a cache line of the picture), marks wait as their centres and become the covering
// of those centres by the mark's shape, and inverting squares wait as the parity of their
// covering, so that each pixel is inverted once or not at all. A mark drawn twice at a pixel
// costs nothing more than once, and half a million marks cost a few milliseconds.
//
// The order of drawing matters only against the inversions: the painter writes what it
// gathered (Ecrire) before an inversion follows a stroke or a mark, and the other way round.
class CouvertureImage {
public:
    // A mark reaches at most this far from its centre, its pen included.
    static constexpr int PorteeMarque = 8;

    // `zone` is the clip rectangle within the picture; `largeur` the pen width of the marks.
    CouvertureImage(QImage& image, const QRect& zone, QRgb couleur, int largeur);

    void Pixel(int x, int y) {
        if (x >= zone_.left() && x <= zone_.right() && y >= zone_.top() && y <= zone_.bottom())
            traits_.Poser(x - origine_.x(), y - origine_.y());
    }
    void Horizontal(int x0, int x1, int y);
    void Vertical(int x, int y0, int y1);
    // The pixels from a to b, both ends included, each stamped with the brush's offsets.
    void Segment(QPoint a, QPoint b, std::span<const QPoint> pinceau);
    // One pixel every six along a to b; `phase` carries the count from segment to segment and
    // a joint already counted is skipped.
    void Pointilles(QPoint a, QPoint b, std::span<const QPoint> pinceau, int& phase,
                    bool avecDepart);

    // A mark of a curve style: 1 point, 2 small cross, 3 large cross, 4 filled circle,
    // 5 square, 13 framed square; 15 is the cap of a T stick.
    void Marque(std::uint8_t style, QPoint centre) { Marques(style, {&centre, 1}); }
    void Marques(std::uint8_t style, std::span<const QPoint> centres);
    // The 13 × 13 square whose pixels' colour bits are inverted.
    void Inverser(QPoint centre);
    bool InversionsEnAttente() const { return inversions_ != 0; }
    bool TraitsEnAttente() const { return marques_ || !traits_.Vide(); }

    // The strokes and marks gathered, then the inversions, written into the picture.
    void Ecrire();
    void EcrireTraits();
    void EcrireInversions();

    // The strokes a mark is made of, with a pen of that width.
    void DessinerMarque(std::uint8_t style, int largeur, QPoint centre);
    // The offsets a stroke of that width stamps on each pixel of its 1-pixel line: a "+" for
    // 3 pixels, a 2 × 2 square for 2 (offsets within one pixel, without gaps along a row or
    // a column).
    static std::span<const QPoint> Pinceau(int largeur);

private:
    struct Empan {
        int dy, dx0, dx1;
    };
    // The rows of a mark's pixels around its centre, read once from its own strokes.
    static std::span<const Empan> Forme(std::uint8_t style, int largeur);
    void Trait(int largeur, QPoint a, QPoint b);
    void Cadre(int largeur, int x0, int y0, int x1, int y1);
    void EcrireMarques();

    uchar* pixels_;
    qsizetype ligne_;
    QRect zone_;
    QPoint origine_; // top left of the maps: the zone grown by the marks' reach
    QRgb couleur_;
    int largeur_;
    CarteBits traits_;
    std::array<CarteBits, 16> centres_; // per mark style
    bool marques_ = false;
    CarteBits parite_; // corners of the inverting squares, over the zone
    int inversions_ = 0;
    std::vector<QPoint> premieresInversions_;
    std::vector<std::uint64_t> rangee_;
};

} // namespace pelavorine
