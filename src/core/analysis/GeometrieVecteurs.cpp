#include "core/analysis/GeometrieVecteurs.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// A value far outside the plot still gives a pixel an int holds (a huge or undefined value
// would otherwise overflow the conversion).
constexpr double kPixelMaximum = 1 << 30;

int PixelAxe(double v, double facteur, double decalage) {
    const double p = std::round(v * facteur + decalage);
    if (!(p > 0)) return 0; // below 0, or not a number
    return static_cast<int>(std::min(p, kPixelMaximum));
}

double MaximumAbsolu(std::span<const double> points) {
    double m = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (std::isfinite(points[i])) m = std::max(m, std::fabs(points[i]));
    return m;
}

} // namespace

int GeometrieVecteurs::PixelX(double v) const {
    return PixelAxe(v, facteurX, decalageX);
}

int GeometrieVecteurs::PixelY(double v) const {
    return PixelAxe(v, facteurY, decalageY);
}

bool GeometrieVecteurs::Dedans(QPoint p) const {
    return p.x() >= margeGauche && p.x() <= largeur && p.y() >= margeHaut && p.y() <= hauteur;
}

namespace vecteurs {

double Arrondi3(double x) {
    return QString::number(x, 'g', 3).toDouble();
}

std::optional<double> EchelleAutomatique(std::span<const double> composanteX,
                                         std::span<const double> composanteY,
                                         const GeometrieVecteurs& g, int part) {
    const double maxX = MaximumAbsolu(composanteX);
    const double maxY = MaximumAbsolu(composanteY);
    if (maxX == 0 && maxY == 0) return std::nullopt;
    if (g.LargeurUtile() <= 0 || g.HauteurUtile() <= 0 || part <= 0) return std::nullopt;
    // The factors' magnitudes: the Y factor is negative when rows grow downwards, and a
    // negative scale would turn every vector round.
    const double selonY = maxY * std::fabs(g.facteurY) / (g.HauteurUtile() / double(part));
    const double selonX = maxX * std::fabs(g.facteurX) / (g.LargeurUtile() / double(part));
    double echelle = Arrondi3(std::max(selonY, selonX));
    if (echelle > 1) echelle = std::floor(echelle) + 1;
    if (!(echelle > 0) || !std::isfinite(echelle)) return std::nullopt;
    return echelle;
}

std::optional<FlecheVecteur> Fleche(const GeometrieVecteurs& g, double x, double y, double vx,
                                    double vy, double echelle) {
    if (vx == 0 && vy == 0) return std::nullopt;
    if (!(echelle > 0) || !std::isfinite(echelle)) return std::nullopt;
    FlecheVecteur f{g.Pixel(x, y), g.Pixel(x + vx / echelle, y + vy / echelle)};
    if (!g.Dedans(f.pied)) return std::nullopt;
    return f;
}

} // namespace vecteurs

} // namespace pelavorine
