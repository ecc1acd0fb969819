#pragma once

#include <QPoint>
#include <optional>
#include <span>

namespace pelavorine {

// Where the vector plot draws: the plot's size in pixels, its left and top margins, and for
// each axis the factor (pixels per world unit) and the offset of the world-to-pixel mapping.
// The widget fills it from its own layout; the rules below only read it.
struct GeometrieVecteurs {
    int largeur = 0;
    int hauteur = 0;
    int margeGauche = 0;
    int margeHaut = 0;
    double facteurX = 1.0;
    double decalageX = 0.0;
    double facteurY = 1.0; // usually negative: the pixel rows grow downwards
    double decalageY = 0.0;

    // round(v × factor + offset), never below 0.
    int PixelX(double v) const;
    int PixelY(double v) const;
    QPoint Pixel(double x, double y) const { return {PixelX(x), PixelY(y)}; }
    // Between the margins and the plot's right and bottom edges.
    bool Dedans(QPoint p) const;
    // The plot's size less the margins (W', H').
    int LargeurUtile() const { return largeur - margeGauche; }
    int HauteurUtile() const { return hauteur - margeHaut; }
};

// An arrow of the plot, in pixels: from the point's position to its tip.
struct FlecheVecteur {
    QPoint pied;
    QPoint pointe;
    bool operator==(const FlecheVecteur&) const = default;
};

namespace vecteurs {

// x rounded to 3 significant digits, as the general number format writes it.
double Arrondi3(double x);

// The automatic scale of one kind of vector (a third of the plot for the velocities, a half
// for the accelerations: part = 3 or 2) from the components' points 1..n (index 0 unused).
// Nothing when both maxima are 0 or the plot has no room: the scale stays as it was.
std::optional<double> EchelleAutomatique(std::span<const double> composanteX,
                                         std::span<const double> composanteY,
                                         const GeometrieVecteurs& g, int part);

// The arrow from (x, y) to (x + vx / echelle, y + vy / echelle); nothing when both
// components are 0, the scale is not a positive number, or the foot lies outside the plot.
std::optional<FlecheVecteur> Fleche(const GeometrieVecteurs& g, double x, double y, double vx,
                                    double vy, double echelle);

} // namespace vecteurs

} // namespace pelavorine
