/*
 * Paints curve strokes and marks into a QImage in one colour. Everything is first set in
 * 64-bit-per-word row bitmaps, and the covered pixels are written at the end. Lines go through
 * Horizontal, Vertical, Segment or Pointilles into traits_. Marks are recorded as centres per
 * style and later widened row by row into traits_ using the shape's runs, which were captured once
 * from real drawing. Inverting squares gather as corner parities and are XORed into the pixels.
 * Ecrire must run to flush all of it, and bitmap storage is pooled per thread and kept clear
 * between uses.
 */
#include "dessin/CouvertureImage.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <bit>

namespace pelavorine {

namespace {

// A per-thread pool of bitmap storage, filled by destroyed maps and emptied by Preparer.
std::vector<std::vector<std::uint64_t>>& CartesLibres() {
    static thread_local std::vector<std::vector<std::uint64_t>> libres;
    return libres;
}

// Up to this many inverting squares are inverted one by one; beyond, through their parity.
constexpr int InversionsUneParUne = 32;
constexpr int DemiCarreInverse = 6; // the square is 13 × 13

// Bresenham from a to b, both ends included.
template <class Pixel> void Parcourir(QPoint a, QPoint b, Pixel&& pixel) {
    // Example: (0,0) to (3,1) visits (0,0), (1,0), (2,1), (3,1). The single error term steps x, y
    // or both, so one loop serves every octant.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int erreur = dx + dy;
    for (;;) {
        pixel(x, y);
        if (x == b.x() && y == b.y()) break;
        const int e2 = 2 * erreur;
        if (e2 >= dy) {
            erreur += dy;
            x += sx;
        }
        if (e2 <= dx) {
            erreur += dx;
            y += sy;
        }
    }
}

// w |= w moved by s columns to the right (0 < s < 64).
void OuDecale(std::uint64_t* w, int n, int s) {
    // The loop runs from the last word down, so w[j − 1] is still unshifted when its top bits
    // carry into w[j]. Bit i is column i, so a left shift moves columns to the right.
    for (int j = n - 1; j >= 0; --j)
        w[j] |= (w[j] << s) | (j > 0 ? w[j - 1] >> (64 - s) : 0);
}

// w moved by s columns (|s| < 64), to the right when s > 0.
void Decaler(std::uint64_t* w, int n, int s) {
    // Each direction walks away from the word it borrows from, so the neighbour it reads has not
    // moved yet; s 0 leaves w as is.
    if (s > 0) {
        for (int j = n - 1; j >= 0; --j)
            w[j] = (w[j] << s) | (j > 0 ? w[j - 1] >> (64 - s) : 0);
    } else if (s < 0) {
        s = -s;
        for (int j = 0; j < n; ++j)
            w[j] = (w[j] >> s) | (j + 1 < n ? w[j + 1] << (64 - s) : 0);
    }
}

struct RangeeRond {
    int dy, dx0, dx1;
};

// The pixels QPainter fills for the filled-circle mark (x − 3, y − 3)–(x + 3, y + 3) with a
// pen of that width, read from its own drawing so that the mark keeps QPainter's look.
std::span<const RangeeRond> MasqueRond(int largeur) {
    // Built once, on first use. A 33 × 33 image centred at 16 holds the circle at every width, and
    // each row's runs of covered pixels become (dy, dx0, dx1) offsets from the centre.
    static const std::array<std::vector<RangeeRond>, 3> masques = [] {
        std::array<std::vector<RangeeRond>, 3> m;
        constexpr int c = 16;
        for (int w = 1; w <= 3; ++w) {
            QImage image(2 * c + 1, 2 * c + 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing, false);
                QPen stylo(Qt::black);
                stylo.setWidth(w);
                p.setPen(stylo);
                p.setBrush(Qt::black);
                p.drawEllipse(QRect(c - 3, c - 3, 6, 6));
            }
            for (int y = 0; y < image.height(); ++y) {
                const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(ligne[x]) == 0) continue;
                    int fin = x;
                    while (fin + 1 < image.width() && qAlpha(ligne[fin + 1]) != 0)
                        ++fin;
                    m[std::size_t(w - 1)].push_back({y - c, x - c, fin - c});
                    x = fin;
                }
            }
        }
        return m;
    }();
    // Widths outside 1..3 take the nearest table.
    return masques[std::size_t(std::clamp(largeur, 1, 3) - 1)];
}

} // namespace

// A map's storage is all clear whenever it is not in use (each use clears the rows it
// touched): the next map takes it as it is, without clearing it whole, which would cost more
// than drawing one segment.
CarteBits::~CarteBits() {
    // At most 8 storages are kept per thread; any further ones are freed with the map.
    constexpr std::size_t Gardees = 8;
    Effacer();
    if (!bits_.empty() && CartesLibres().size() < Gardees)
        CartesLibres().push_back(std::move(bits_));
}

void CarteBits::Preparer(const QRect& rectangle) {
    // Clears the rows the previous use touched while that use's geometry is still in place.
    Effacer();
    zone_ = rectangle;
    // Words per row, rounded up: a zone 130 wide needs 3.
    mots_ = (std::max(zone_.width(), 0) + 63) / 64;
    if (bits_.empty() && !CartesLibres().empty()) {
        bits_ = std::move(CartesLibres().back());
        CartesLibres().pop_back();
    }
    // At least one word, so that a prepared map is never taken for an unprepared one; the
    // words added are clear.
    const std::size_t taille =
        std::max<std::size_t>(std::size_t(mots_) * std::size_t(std::max(zone_.height(), 0)), 1);
    if (bits_.size() < taille) bits_.resize(taille);
}

// Sets columns colonne0..colonne1 of one row, in map coordinates, both ≥ 0. For 3..70 this sets
// bits 3–63 of word 0, bits 0–6 of word 1, and fills every whole word between.
void CarteBits::PoserPlage(int colonne0, int colonne1, int rangee) {
    std::uint64_t* ligne = Ligne(rangee);
    const int j0 = colonne0 / 64, j1 = colonne1 / 64;
    const std::uint64_t debut = ~std::uint64_t{0} << (colonne0 % 64);
    const std::uint64_t fin = ~std::uint64_t{0} >> (63 - colonne1 % 64);
    if (j0 == j1) {
        ligne[j0] |= debut & fin;
    } else {
        ligne[j0] |= debut;
        for (int j = j0 + 1; j < j1; ++j)
            ligne[j] = ~std::uint64_t{0};
        ligne[j1] |= fin;
    }
    // Touching the row widens the range that Effacer clears.
    Toucher(rangee);
}

void CarteBits::Effacer() {
    if (Vide()) return;
    // Only rows haut_..bas_ are cleared. That is why every writer touches at least its first and
    // last rows, and why rows between them need no touch.
    std::fill(Ligne(haut_), Ligne(bas_ + 1), std::uint64_t{0});
    haut_ = INT_MAX;
    bas_ = -1;
}

// The map spans the zone widened by PorteeMarque on each side, so that the centres of marks just
// outside the zone still record. origine_ is the map's top-left corner in image coordinates. An
// empty zone prepares nothing.
CouvertureImage::CouvertureImage(QImage& image, const QRect& zone, QRgb couleur, int largeur)
    : pixels_(image.bits()), ligne_(image.bytesPerLine()), zone_(zone & image.rect()),
      origine_(zone_.topLeft() - QPoint(PorteeMarque, PorteeMarque)), couleur_(couleur),
      largeur_(std::clamp(largeur, 1, 3)) {
    if (!zone_.isEmpty())
        traits_.Preparer(zone_.adjusted(-PorteeMarque, -PorteeMarque, PorteeMarque, PorteeMarque));
}

void CouvertureImage::Horizontal(int x0, int x1, int y) {
    if (x0 > x1) std::swap(x0, x1);
    // Clipped to zone_, not to the wider map, then turned into map coordinates.
    if (y < zone_.top() || y > zone_.bottom()) return;
    x0 = std::max(x0, zone_.left());
    x1 = std::min(x1, zone_.right());
    if (x0 > x1) return;
    traits_.PoserPlage(x0 - origine_.x(), x1 - origine_.x(), y - origine_.y());
}

void CouvertureImage::Vertical(int x, int y0, int y1) {
    if (y0 > y1) std::swap(y0, y1);
    if (x < zone_.left() || x > zone_.right()) return;
    y0 = std::max(y0, zone_.top());
    y1 = std::min(y1, zone_.bottom());
    if (y0 > y1) return;
    const int colonne = x - origine_.x();
    // One bit per row; touching the first and last rows is enough, because the cleared range is
    // contiguous.
    const std::uint64_t bit = std::uint64_t{1} << (colonne % 64);
    for (int r = y0 - origine_.y(); r <= y1 - origine_.y(); ++r)
        traits_.Ligne(r)[colonne / 64] |= bit;
    traits_.Toucher(y0 - origine_.y());
    traits_.Toucher(y1 - origine_.y());
}

void CouvertureImage::Segment(QPoint a, QPoint b, std::span<const QPoint> pinceau) {
    // Brush offsets lie within ±1, so a box widened by 1 rejects segments that cannot reach the
    // zone.
    const QRect boite = QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
    if (!boite.intersects(zone_)) return;
    // A straight stroke: the brush's offsets of one column (or row) make one longer stroke.
    if (a.x() == b.x()) {
        const int y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
        for (int dx = -1; dx <= 1; ++dx) {
            // Example: the plus brush at dx 0 spans dy −1..1, giving y0 − 1 .. y1 + 1; at dx ±1 it
            // has only dy 0.
            int bas = INT_MAX, haut = INT_MIN;
            for (const QPoint& d : pinceau)
                if (d.x() == dx) {
                    bas = std::min(bas, d.y());
                    haut = std::max(haut, d.y());
                }
            if (bas <= haut) Vertical(a.x() + dx, y0 + bas, y1 + haut);
        }
        return;
    }
    if (a.y() == b.y()) {
        const int x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x());
        for (int dy = -1; dy <= 1; ++dy) {
            int gauche = INT_MAX, droite = INT_MIN;
            for (const QPoint& d : pinceau)
                if (d.y() == dy) {
                    gauche = std::min(gauche, d.x());
                    droite = std::max(droite, d.x());
                }
            if (gauche <= droite) Horizontal(x0 + gauche, x1 + droite, a.y() + dy);
        }
        return;
    }
    // Any other slope stamps the brush at each Bresenham pixel.
    Parcourir(a, b, [&](int x, int y) {
        for (const QPoint& d : pinceau)
            Pixel(x + d.x(), y + d.y());
    });
}

void CouvertureImage::Pointilles(QPoint a, QPoint b, std::span<const QPoint> pinceau, int& phase,
                                 bool avecDepart) {
    // One pixel in six carries the brush. The phase passes by reference, so the pattern continues
    // across segments, and `avecDepart` false skips the first pixel, shared with the previous
    // segment's end. From phase 4 over 5 pixels without the first, phases 4, 5, 0 (drawn) and 1
    // follow, leaving phase 2.
    bool depart = true;
    Parcourir(a, b, [&](int x, int y) {
        const bool compte = !depart || avecDepart;
        depart = false;
        if (!compte) return;
        if (phase == 0)
            for (const QPoint& d : pinceau)
                Pixel(x + d.x(), y + d.y());
        phase = (phase + 1) % 6;
    });
}

std::span<const QPoint> CouvertureImage::Pinceau(int largeur) {
    // Width 2 grows to the right and down; width 3 is a plus around the pixel.
    static constexpr QPoint Seul[] = {{0, 0}};
    static constexpr QPoint Plus[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static constexpr QPoint Carre[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    if (largeur >= 3) return Plus;
    if (largeur == 2) return Carre;
    return Seul;
}

void CouvertureImage::Trait(int largeur, QPoint a, QPoint b) {
    // Width-1 straight lines go straight to a bitmap row or column; a = b at width 1 is one pixel
    // through Horizontal.
    if (largeur == 1 && a.y() == b.y()) {
        Horizontal(a.x(), b.x(), a.y());
    } else if (largeur == 1 && a.x() == b.x()) {
        Vertical(a.x(), a.y(), b.y());
    } else {
        Segment(a, b, Pinceau(largeur));
    }
}

void CouvertureImage::Cadre(int largeur, int x0, int y0, int x1, int y1) {
    if (largeur == 1) {
        // A rectangle outlined with a 1-pixel pen covers its right and bottom edges too.
        Horizontal(x0, x1, y0);
        Horizontal(x0, x1, y1);
        // The sides skip the corners already set by the two rows.
        Vertical(x0, y0 + 1, y1 - 1);
        Vertical(x1, y0 + 1, y1 - 1);
        return;
    }
    Trait(largeur, {x0, y0}, {x1, y0});
    Trait(largeur, {x1, y0}, {x1, y1});
    Trait(largeur, {x1, y1}, {x0, y1});
    Trait(largeur, {x0, y1}, {x0, y0});
}

void CouvertureImage::DessinerMarque(std::uint8_t style, int largeur, QPoint p) {
    const int x = p.x(), y = p.y();
    switch (style) {
    // A plus of five pixels, each stamped with the brush.
    case 1:
        for (const QPoint q :
             {p, QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
            Trait(largeur, q, q);
        break;
    case 2:
    case 3: {
        // Arms of 3 or 6 give crosses 7 or 13 pixels across.
        const int bras = style == 2 ? 3 : 6;
        Trait(largeur, {x - bras, y}, {x + bras, y});
        Trait(largeur, {x, y - bras}, {x, y + bras});
        break;
    }
    case 4:
        for (const RangeeRond& r : MasqueRond(largeur))
            Horizontal(x + r.dx0, x + r.dx1, y + r.dy);
        break;
    case 5:
        Cadre(largeur, x - 3, y - 3, x + 3, y + 3);
        break;
    case 13:
        Cadre(largeur, x - 6, y - 6, x + 6, y + 6);
        break;
    case 15:
        Trait(largeur, {x - 1, y}, {x + 1, y});
        break;
    // Any other style, 12 included, leaves nothing, so Forme has no runs for it.
    default:
        break;
    }
}

std::span<const CouvertureImage::Empan> CouvertureImage::Forme(std::uint8_t style, int largeur) {
    // Each mark is drawn once at each width by DessinerMarque on a scratch CouvertureImage and
    // read back as runs. Stamping runs in bulk therefore gives the same pixels as drawing the
    // marks one by one.
    static const std::array<std::array<std::vector<Empan>, 3>, 16> formes = [] {
        std::array<std::array<std::vector<Empan>, 3>, 16> f;
        constexpr int c = 16, cote = 2 * c + 1;
        for (std::uint8_t s : {1, 2, 3, 4, 5, 13, 15}) {
            for (int w = 1; w <= 3; ++w) {
                QImage image(cote, cote, QImage::Format_RGB32);
                image.fill(Qt::black);
                constexpr QRgb trace = 0xFFFFFFFFu;
                CouvertureImage brouillon(image, image.rect(), trace, w);
                brouillon.DessinerMarque(s, w, {c, c});
                brouillon.EcrireTraits();
                for (int y = 0; y < cote; ++y) {
                    const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int x = 0; x < cote; ++x) {
                        if (ligne[x] != trace) continue;
                        int fin = x;
                        while (fin + 1 < cote && ligne[fin + 1] == trace)
                            ++fin;
                        f[s][std::size_t(w - 1)].push_back({y - c, x - c, fin - c});
                        x = fin;
                    }
                }
            }
        }
        return f;
    }();
    // style & 15 keeps the index within the 16 tables.
    return formes[style & 15][std::size_t(std::clamp(largeur, 1, 3) - 1)];
}

void CouvertureImage::Marques(std::uint8_t style, std::span<const QPoint> points) {
    if (zone_.isEmpty() || points.empty()) return;
    const QRect& carte = traits_.Zone();
    // One centre map per style, prepared on traits_'s zone, so that both maps have the same words
    // per row.
    CarteBits& centres = centres_[style & 15];
    if (!centres.Prete()) centres.Preparer(carte);
    const auto largeur = static_cast<unsigned>(carte.width());
    const auto hauteur = static_cast<unsigned>(carte.height());
    int haut = INT_MAX, bas = -1;
    for (const QPoint& centre : points) {
        // The unsigned casts make negative offsets huge, so one comparison per axis rejects both
        // sides.
        const auto colonne = static_cast<unsigned>(centre.x() - origine_.x());
        const auto rangee = static_cast<unsigned>(centre.y() - origine_.y());
        // Nothing of a mark centred farther would show.
        if (colonne >= largeur || rangee >= hauteur) continue;
        centres.Ligne(int(rangee))[colonne / 64] |= std::uint64_t{1} << (colonne % 64);
        haut = std::min(haut, int(rangee));
        bas = std::max(bas, int(rangee));
    }
    if (bas < 0) return;
    centres.Toucher(haut);
    centres.Toucher(bas);
    marques_ = true;
}

// Instead of stamping each mark, each row of centres is widened into every span of the shape. The
// result is ORed into traits_ at each of that span's rows.
void CouvertureImage::EcrireMarques() {
    if (!marques_) return;
    marques_ = false;
    const int mots = traits_.Mots(), hauteur = traits_.Zone().height();
    rangee_.resize(std::size_t(mots));
    for (std::size_t style = 1; style < centres_.size(); ++style) {
        CarteBits& centres = centres_[style];
        if (centres.Vide()) continue;
        // The shape's rows grouped by their span: each span widens a row of centres once.
        struct Groupe {
            int dx0, dx1;
            std::array<int, 32> dy;
            int n;
        };
        std::array<Groupe, 16> groupes;
        int nGroupes = 0;
        for (const Empan& e : Forme(std::uint8_t(style), largeur_)) {
            int g = 0;
            while (g < nGroupes && (groupes[g].dx0 != e.dx0 || groupes[g].dx1 != e.dx1))
                ++g;
            if (g == nGroupes) groupes[nGroupes++] = {e.dx0, e.dx1, {}, 0};
            groupes[g].dy[std::size_t(groupes[g].n++)] = e.dy;
        }
        for (int r = centres.Haut(); r <= centres.Bas(); ++r) {
            const std::uint64_t* ligne = centres.Ligne(r);
            if (std::all_of(ligne, ligne + mots, [](std::uint64_t m) { return m == 0; })) continue;
            for (int g = 0; g < nGroupes; ++g) {
                std::copy_n(ligne, mots, rangee_.data());
                // The widening doubles its reach. For a span of 7, shifts of 1 and 2 cover 4
                // columns, then a shift of 3 covers 7. Each centre bit becomes a run starting at
                // its own column.
                const int longueur = groupes[g].dx1 - groupes[g].dx0 + 1;
                int couvert = 1;
                for (; couvert * 2 <= longueur; couvert *= 2)
                    OuDecale(rangee_.data(), mots, couvert);
                if (couvert < longueur) OuDecale(rangee_.data(), mots, longueur - couvert);
                // The run is then moved by dx0, so that it starts at centre + dx0; a negative dx0
                // moves it left.
                Decaler(rangee_.data(), mots, groupes[g].dx0);
                for (int k = 0; k < groupes[g].n; ++k) {
                    const int cible = r + groupes[g].dy[std::size_t(k)];
                    // Target rows outside the map are dropped.
                    if (cible < 0 || cible >= hauteur) continue;
                    std::uint64_t* sortie = traits_.Ligne(cible);
                    for (int j = 0; j < mots; ++j)
                        sortie[j] |= rangee_[std::size_t(j)];
                    traits_.Toucher(cible);
                }
            }
        }
        // Clearing the centres keeps the map clear for its next use.
        centres.Effacer();
    }
}

void CouvertureImage::EcrireTraits() {
    // Marks go first, because they write into traits_.
    EcrireMarques();
    if (traits_.Vide()) return;
    // Only the zone's pixels: a widened mark may spill over its edges.
    const int gauche = zone_.left() - origine_.x(), droite = zone_.right() - origine_.x();
    const int premiere = std::max(traits_.Haut(), zone_.top() - origine_.y());
    const int derniere = std::min(traits_.Bas(), zone_.bottom() - origine_.y());
    const QRgb couleur = couleur_;
    for (int r = premiere; r <= derniere; ++r) {
        QRgb* pixels =
            reinterpret_cast<QRgb*>(pixels_ + (origine_.y() + r) * ligne_) + origine_.x();
        const std::uint64_t* bits = traits_.Ligne(r);
        for (int j = 0; j < traits_.Mots(); ++j) {
            std::uint64_t v = bits[j];
            if (v == 0) continue;
            const int base = j * 64;
            if (base < gauche || base + 63 > droite) {
                // A word over an edge of the zone: its bits checked one by one.
                for (; v; v &= v - 1) {
                    const int c = base + std::countr_zero(v);
                    if (c >= gauche && c <= droite) pixels[c] = couleur;
                }
            } else if (v == ~std::uint64_t{0}) {
                std::fill(pixels + base, pixels + base + 64, couleur);
            } else {
                for (; v; v &= v - 1)
                    pixels[base + std::countr_zero(v)] = couleur;
            }
        }
    }
    traits_.Effacer();
}

void CouvertureImage::Inverser(QPoint c) {
    const int d = DemiCarreInverse;
    const QRect& z = zone_;
    if (z.isEmpty() || c.x() + d < z.left() || c.x() - d > z.right() || c.y() + d < z.top() ||
        c.y() - d > z.bottom())
        return;
    // The parity map covers zone_ only; squares entirely outside it were already skipped.
    if (!parite_.Prete()) parite_.Preparer(z);
    ++inversions_;
    // Every square is counted, but only the first 32 centres are kept, for the direct path.
    if (premieresInversions_.size() < InversionsUneParUne) premieresInversions_.push_back(c);
    // The square's corners: the parity of the corners above and on the left of a pixel is
    // the parity of the squares covering it.
    const int largeur = z.width(), hauteur = z.height();
    // c1 and r1 lie one past the square. Example: zone left 0 and centre x 2 give c0 = 0 (clamped)
    // and c1 = 9. A corner past the right or bottom edge is dropped, because parity beyond the map
    // is never read.
    const int c0 = std::max(c.x() - d, z.left()) - z.left(), c1 = c.x() + d + 1 - z.left();
    const int r0 = std::max(c.y() - d, z.top()) - z.top(), r1 = c.y() + d + 1 - z.top();
    const auto basculer = [&](int r, int colonne) {
        parite_.Ligne(r)[colonne / 64] ^= std::uint64_t{1} << (colonne % 64);
    };
    basculer(r0, c0);
    if (c1 < largeur) basculer(r0, c1);
    if (r1 < hauteur) {
        basculer(r1, c0);
        if (c1 < largeur) basculer(r1, c1);
    }
    parite_.Toucher(r0);
    parite_.Toucher(std::min(r1, hauteur - 1));
}

void CouvertureImage::EcrireInversions() {
    if (inversions_ == 0) return;
    const QRect& z = zone_;
    const QRgb masque = couleur_ & 0x00FFFFFFu; // QPainter leaves the alpha byte
    const auto ligne = [&](int y) { return reinterpret_cast<QRgb*>(pixels_ + y * ligne_); };
    // Up to 32 squares are XORed directly, clipped to the zone; where two squares overlap the
    // pixels cancel, just as with parity.
    if (inversions_ <= InversionsUneParUne) {
        const int d = DemiCarreInverse;
        for (const QPoint& c : premieresInversions_) {
            const QRect carre = QRect(c.x() - d, c.y() - d, 2 * d + 1, 2 * d + 1) & z;
            for (int y = carre.top(); y <= carre.bottom(); ++y) {
                QRgb* p = ligne(y);
                for (int x = carre.left(); x <= carre.right(); ++x)
                    p[x] ^= masque;
            }
        }
    } else {
        const int mots = parite_.Mots();
        for (int r = parite_.Haut(); r <= parite_.Bas(); ++r) {
            std::uint64_t* bits = parite_.Ligne(r);
            // Rows above Haut hold no corners, so the first row starts from zero. Each later row
            // reads the row above, already turned into parities in place.
            const std::uint64_t* dessus = r > parite_.Haut() ? bits - mots : nullptr;
            std::uint64_t retenue = 0;
            for (int j = 0; j < mots; ++j) {
                // The prefix XOR along the row, then down the columns.
                std::uint64_t v = bits[j];
                // After the cascade, bit i holds the XOR of bits 0..i of the word: bits 0 and 3
                // set give bits 0–2 set.
                v ^= v << 1;
                v ^= v << 2;
                v ^= v << 4;
                v ^= v << 8;
                v ^= v << 16;
                v ^= v << 32;
                v ^= retenue;
                // When the row's parity so far is 1 at the word's top bit, every bit of the next
                // word flips.
                retenue = (v >> 63) ? ~std::uint64_t{0} : 0;
                if (dessus) v ^= dessus[j];
                bits[j] = v;
            }
            QRgb* p = ligne(z.top() + r) + z.left();
            for (int j = 0; j < mots; ++j)
                for (std::uint64_t v = bits[j]; v; v &= v - 1) {
                    const int x = j * 64 + std::countr_zero(v);
                    // Bits past the zone's width sit at higher positions, so the first such bit
                    // ends the word.
                    if (x >= z.width()) break;
                    p[x] ^= masque;
                }
        }
    }
    // Effacer clears the rows rewritten in place, so the map is clear again.
    parite_.Effacer();
    inversions_ = 0;
    premieresInversions_.clear();
}

void CouvertureImage::Ecrire() {
    // Strokes and inversions never wait together: the painter writes one kind before the
    // other comes.
    EcrireTraits();
    EcrireInversions();
}

} // namespace pelavorine
