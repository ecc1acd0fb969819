/*
 * Draws the points, polylines, marks and bar sticks of one curve colour on a QPainter. Each
 * primitive takes one of three paths: a direct writer (direct_) that sets the pixels of a 32-bit
 * QImage itself, batches of points, lines and rectangles drawn through QPainter, or, on devices
 * other than images and pixmaps, marks kept until destruction and written once their number is
 * known. The constructor saves the painter's state and sets its pen and render options. The
 * destructor writes the kept marks, flushes the pending column, the direct pixels and the batches,
 * then restores the painter. Sticks of one column merge into one segment, and an inverting mark
 * (style 12) first writes everything pending so the XOR falls on it.
 */
#include "dessin/PeintreCourbes.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>

namespace pelavorine {

namespace {
// Gathered primitives are drawn by batches of about this many.
constexpr std::size_t TailleLot = 4096;
// The marks drawn in the curve's colour (every mark but the inverting square).
bool MarquePleine(std::uint8_t style) {
    // Styles 1 to 5 and 13 are drawn in the curve's colour; 12 is the inverting square, and any
    // other style is not a filled mark.
    return (style >= 1 && style <= 5) || style == 13;
}
} // namespace

// Thick strokes are 2 pixels when the screen is at most 700 wide and 3 otherwise; the pen width is
// clamped to 1..3, so 0 gives 1 and 5 gives 3.
PeintreCourbes::PeintreCourbes(QPainter& peintre, const QColor& couleur, int largeurEcran,
                               int largeurPlume)
    : peintre_(peintre), couleur_(couleur), epaisseur_(largeurEcran <= 700 ? 2 : 3),
      largeur_(std::clamp(largeurPlume, 1, 3)) {
    // Every device other than a QImage or a QPixmap counts as vector here (SVG, PDF, printer).
    const QPaintDevice* appareil = peintre_.device();
    vecteur_ = appareil && appareil->devType() != QInternal::Image &&
               appareil->devType() != QInternal::Pixmap;
    // Undone in the destructor, so the caller gets back its pen, brush, hints and composition
    // mode.
    peintre_.save();
    peintre_.setRenderHint(QPainter::Antialiasing, false);
    peintre_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    ChoisirBrosse(false);
    ChoisirPlume(Plume::Fine);
    QRect zone;
    // The direct path is taken only when ImageDirecte accepts the device; otherwise everything
    // goes through QPainter.
    if (QImage* image = ImageDirecte(zone)) {
        direct_.emplace(*image, zone, couleur_.rgba(), largeur_);
        // QPainter inverts the colour bits of a pixel as it is stored; a non-premultiplied
        // picture goes through its conversions.
        inversionDirecte_ = image->format() != QImage::Format_ARGB32;
    }
}

PeintreCourbes::~PeintreCourbes() {
    // Kept marks come first because writing them can add to the batches or call Terminer; the
    // restore comes last so every flush still uses this painter's settings.
    EcrireMarquesVecteur();
    Terminer();
    peintre_.restore();
}

void PeintreCourbes::ChoisirPlume(Plume plume) {
    // The current pen is remembered in plume_, so asking again for the same one costs nothing.
    if (plume == plume_) return;
    plume_ = plume;
    QPen stylo(couleur_);
    switch (plume) {
    case Plume::Aucune:
        stylo = QPen(Qt::NoPen);
        break;
    case Plume::Fine:
        stylo.setWidth(largeur_);
        break;
    // Width 1 because a thick line is stamped as many 1-pixel polylines.
    case Plume::Pinceau:
        stylo.setWidth(1);
        break;
    case Plume::Pointillee:
        // One pixel every six.
        stylo.setWidth(largeur_);
        stylo.setDashPattern({1, 5});
        break;
    }
    peintre_.setPen(stylo);
}

void PeintreCourbes::ChoisirBrosse(bool pleine) {
    // Same caching as the pen: the painter's brush changes only when the fill state changes.
    if (pleine == brossePleine_) return;
    brossePleine_ = pleine;
    peintre_.setBrush(pleine ? QBrush(couleur_) : QBrush(Qt::NoBrush));
}

// Writing pixels directly would ignore transforms, scaling, translucency and composition, so any
// of these sends drawing back through QPainter; zone is then the image clipped to the painter's
// clip.
QImage* PeintreCourbes::ImageDirecte(QRect& zone) const {
    QPaintDevice* appareil = peintre_.device();
    if (!appareil || appareil->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(appareil);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (!peintre_.deviceTransform().isIdentity() || image->devicePixelRatio() != 1.0 ||
        couleur_.alpha() != 255 ||
        peintre_.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    zone = image->rect();
    if (peintre_.hasClipping()) {
        const QRegion region = peintre_.clipRegion();
        // A clip made of several rectangles cannot be a single zone; two disjoint clip rectangles
        // fall back to QPainter.
        if (region.rectCount() > 1) return nullptr;
        zone &= region.boundingRect();
    }
    return image;
}

void PeintreCourbes::DessinerLots() {
    // Nothing gathered leaves the pen and brush untouched.
    if (points_.empty() && lignes_.empty() && carres_.empty()) return;
    ChoisirPlume(Plume::Fine);
    ChoisirBrosse(false);
    if (!points_.empty()) peintre_.drawPoints(points_.data(), static_cast<int>(points_.size()));
    if (!lignes_.empty()) peintre_.drawLines(lignes_.data(), static_cast<int>(lignes_.size()));
    if (!carres_.empty()) peintre_.drawRects(carres_.data(), static_cast<int>(carres_.size()));
    points_.clear();
    lignes_.clear();
    carres_.clear();
}

void PeintreCourbes::Terminer() {
    // The pending column becomes a segment first (into direct_ or lignes_), then direct pixels are
    // written, then the batches, so nothing stays pending.
    ViderColonne();
    if (direct_) direct_->Ecrire();
    DessinerLots();
}

void PeintreCourbes::VerifierLots() {
    // A batch is drawn once any of the three lists reaches 4096 primitives.
    if (points_.size() >= TailleLot || lignes_.size() >= TailleLot || carres_.size() >= TailleLot)
        DessinerLots();
}

void PeintreCourbes::Polyligne(std::uint8_t style, std::span<const QPoint> points) {
    // Fewer than two points make no segment, so nothing is drawn.
    if (points.size() < 2) return;
    // A thick line is the 1-pixel line stamped with a brush: a wide pen strokes a polyline as
    // one outline, or each segment apart, and either costs tens of milliseconds for a long
    // curve.
    const int largeur = style == 11 ? std::max(epaisseur_, largeur_) : largeur_;
    // The offsets stamped around each pixel of the 1-pixel line; style 11 uses the larger of the
    // thick width and the pen, e.g. thick 3 and pen 1 give 3.
    const std::span<const QPoint> pinceau = CouvertureImage::Pinceau(largeur);
    if (direct_) {
        // Pending inversions are written before new strokes so that they stay in drawing order.
        if (direct_->InversionsEnAttente()) direct_->EcrireInversions();
        if (style == 14) {
            // The dotted phase is carried from segment to segment so the pattern runs on across
            // vertices; the last argument is true only for the first segment.
            int phase = 0;
            for (std::size_t i = 1; i < points.size(); ++i)
                direct_->Pointilles(points[i - 1], points[i], pinceau, phase, i == 1);
            return;
        }
        for (std::size_t i = 1; i < points.size(); ++i)
            direct_->Segment(points[i - 1], points[i], pinceau);
        return;
    }
    // On QPainter a thick solid line is one 1-pixel polyline per brush offset, shifted into
    // decales_.
    if (style != 14 && largeur > 1) {
        ChoisirPlume(Plume::Pinceau);
        for (const QPoint& d : pinceau) {
            decales_.clear();
            for (const QPoint& p : points)
                decales_.push_back(p + d);
            peintre_.drawPolyline(decales_.data(), static_cast<int>(decales_.size()));
        }
        return;
    }
    // Dotted lines keep the pen of width largeur_ even when style 11 would be thick.
    ChoisirPlume(style == 14 ? Plume::Pointillee : Plume::Fine);
    peintre_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PeintreCourbes::Marque(std::uint8_t style, QPoint p) {
    if (direct_) {
        MarquerDirect(style, p);
        return;
    }
    // The inverting mark cannot be deferred: its XOR depends on what lies below at that moment.
    if (vecteur_ && style != 12) {
        // Kept until the end: their number decides how they are written.
        const std::uint64_t cle =
            (std::uint64_t{style} << 56) |
            (std::uint64_t{static_cast<std::uint32_t>(p.x()) & 0xFFFFFFu} << 28) |
            (static_cast<std::uint32_t>(p.y()) & 0xFFFFFFFu);
        // Only the first mark of a given style at a given pixel is kept, in the order of arrival.
        if (marques_.insert(cle).second) marquesVecteur_.push_back({style, p});
        return;
    }
    Marquer(style, p);
}

void PeintreCourbes::Marques(std::uint8_t style, std::span<const QPoint> points) {
    // On the direct path filled marks go to the writer in one call; other styles go one by one
    // through Marque.
    if (direct_ && MarquePleine(style)) {
        if (direct_->InversionsEnAttente()) direct_->EcrireInversions();
        direct_->Marques(style, points);
        return;
    }
    for (const QPoint& p : points)
        Marque(style, p);
}

void PeintreCourbes::EcrireMarquesVecteur() {
    if (marquesVecteur_.empty()) return;
    // Moved out and cleared so that a later call finds nothing left to write.
    const std::vector<MarqueGardee> marques = std::move(marquesVecteur_);
    marquesVecteur_.clear();
    // Up to MarquesVectorielles marks stay vector shapes, drawn and flushed at once.
    if (marques.size() <= MarquesVectorielles) {
        for (const MarqueGardee& m : marques)
            Marquer(m.style, m.point);
        Terminer();
        return;
    }
    // So many marks cover the plot: they are drawn as one picture of the figure's pixels,
    // which looks the same at the figure's size and stays small.
    QRect boite;
    for (const MarqueGardee& m : marques)
        boite |= QRect(m.point, QSize(1, 1));
    // The box of the mark centres widened by 7 on each side, since the largest marks reach 6
    // pixels from their centre.
    boite.adjust(-7, -7, 7, 7);
    if (peintre_.hasClipping()) boite &= peintre_.clipBoundingRect().toAlignedRect();
    // Marks wholly outside the clip leave an empty box, and nothing is drawn.
    if (boite.isEmpty()) return;
    QImage image(boite.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        // A screen width of 1 << 20 or 700 gives the nested painter the same thick width, 3 or 2;
        // the marks are shifted into the image's coordinates, and the scope flushes them before
        // the image is drawn.
        PeintreCourbes sur(p, couleur_, epaisseur_ == 3 ? 1 << 20 : 700, largeur_);
        for (const MarqueGardee& m : marques)
            sur.Marque(m.style, m.point - boite.topLeft());
    }
    peintre_.drawImage(boite.topLeft(), image);
}

void PeintreCourbes::MarquerDirect(std::uint8_t style, QPoint p) {
    // A non-premultiplied ARGB32 image inverts through QPainter's XOR instead of the direct
    // writer.
    if (style == 12) {
        if (!inversionDirecte_) {
            Marquer(style, p);
            return;
        }
        // What was drawn before goes under the inversion.
        ViderColonne();
        if (direct_->TraitsEnAttente()) direct_->EcrireTraits();
        direct_->Inverser(p);
        return;
    }
    // Styles other than 12 and the filled ones draw no mark on the direct path.
    if (!MarquePleine(style)) return;
    if (direct_->InversionsEnAttente()) direct_->EcrireInversions();
    direct_->Marque(style, p);
}

void PeintreCourbes::Marquer(std::uint8_t style, QPoint p) {
    const int x = p.x();
    const int y = p.y();
    switch (style) {
    case 1:
        // Style 1 is a plus of five pixels: the centre and its four neighbours.
        points_.insert(points_.end(), {p, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
        break;
    case 2:
    case 3: {
        // Style 2 reaches x − 3 .. x + 3, style 3 reaches x − 6 .. x + 6, in both directions.
        const int bras = style == 2 ? 3 : 6;
        lignes_.emplace_back(x - bras, y, x + bras, y);
        lignes_.emplace_back(x, y - bras, x, y + bras);
        break;
    }
    case 4:
        ChoisirPlume(Plume::Fine);
        // The fill is set only for this circle and removed at once, because the batched rectangles
        // are drawn without a brush.
        ChoisirBrosse(true);
        peintre_.drawEllipse(QRect(x - 3, y - 3, 6, 6)); // with the pen: x − 3 .. x + 3
        ChoisirBrosse(false);
        break;
    case 5:
        carres_.emplace_back(x - 3, y - 3, 6, 6); // a pen of 1 covers x − 3 .. x + 3
        break;
    case 12:
        // Inverting: the order against the gathered marks matters.
        Terminer();
        peintre_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // Colour XOR over 13 × 13 pixels, x − 6 .. x + 6; drawing it twice restores the pixels.
        peintre_.fillRect(QRect(x - 6, y - 6, 13, 13), couleur_);
        peintre_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case 13:
        carres_.emplace_back(x - 6, y - 6, 12, 12);
        break;
    default:
        break;
    }
    VerifierLots();
}

void PeintreCourbes::Baton(QPoint p, int base, bool chapeau) {
    // The sticks of one column all reach the base row: together they are one stroke.
    if (colonne_.active && (colonne_.x != p.x() || colonne_.base != base)) ViderColonne();
    if (!colonne_.active) {
        colonne_ = {true, p.x(), base, p.y(), p.y()};
    } else {
        colonne_.haut = std::min(colonne_.haut, p.y());
        colonne_.bas = std::max(colonne_.bas, p.y());
    }
    if (!chapeau) return;
    if (direct_) {
        if (direct_->InversionsEnAttente()) direct_->EcrireInversions();
        // The cap is a 3-pixel horizontal stroke, x − 1 .. x + 1, drawn by the direct writer as
        // mark 15.
        direct_->Marque(15, p);
        return;
    }
    lignes_.emplace_back(p.x() - 1, p.y(), p.x() + 1, p.y());
    VerifierLots();
}

void PeintreCourbes::ViderColonne() {
    if (!colonne_.active) return;
    colonne_.active = false;
    // min and max take the base into the span, so a base above the points also gives the whole
    // stick.
    const QPoint haut(colonne_.x, std::min(colonne_.base, colonne_.haut));
    const QPoint bas(colonne_.x, std::max(colonne_.base, colonne_.bas));
    if (direct_) {
        if (direct_->InversionsEnAttente()) direct_->EcrireInversions();
        direct_->Segment(haut, bas, CouvertureImage::Pinceau(largeur_));
        return;
    }
    lignes_.emplace_back(haut, bas);
    VerifierLots();
}

} // namespace pelavorine
