#pragma once

#include "core/windows/TraceCourbe.h"
#include "dessin/CouvertureImage.h"

#include <QColor>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <optional>
#include <unordered_set>
#include <vector>

class QPainter;

namespace pelavorine {

// Draws curves with a QPainter, in one colour (the curve's, or the background's to erase it),
// without antialiasing.
//
// On a 32-bit QImage painted without transform and clipped to one rectangle (the curve
// windows' own picture), the strokes go through a CouvertureImage: gathered as bits, written
// into the pixels row by row, marks and inverting squares at a few nanoseconds each. The
// sticks of one pixel column become one stroke on every device.
//
// On another device marks are gathered and drawn in batches by QPainter. On a drawing (an SVG
// or PDF figure) a mark is written once per pixel, and beyond a few thousand the marks become
// one picture of the figure's pixels, so that a dense curve with markers stays a small file.
//
// Everything is complete only after Terminer() or the destructor. The painter's state is
// saved by the constructor and restored by the destructor.
class PeintreCourbes : public SurfaceTrace {
public:
    // `largeurEcran` chooses the thick line's width: 3, or 2 on a screen at most 700 wide.
    // `largeurPlume` is the pen width w of every style (the selected part of a curve is
    // drawn again with 3).
    PeintreCourbes(QPainter& peintre, const QColor& couleur, int largeurEcran,
                   int largeurPlume = 1);
    ~PeintreCourbes() override;
    PeintreCourbes(const PeintreCourbes&) = delete;
    PeintreCourbes& operator=(const PeintreCourbes&) = delete;

    void Polyligne(std::uint8_t style, std::span<const QPoint> points) override;
    void Marque(std::uint8_t style, QPoint point) override;
    void Marques(std::uint8_t style, std::span<const QPoint> points) override;
    void Baton(QPoint point, int base, bool chapeau) override;

    // Draws what is still gathered (the marks kept for a drawing wait for the destructor).
    void Terminer();
    // Marks kept one per pixel on a drawing (SVG, PDF) are written as vectors up to this
    // many, as one picture beyond.
    static constexpr std::size_t MarquesVectorielles = 4096;

    int EpaisseurGrosTrait() const { return epaisseur_; }
    int LargeurPlume() const { return largeur_; }

private:
    struct MarqueGardee {
        std::uint8_t style;
        QPoint point;
    };
    void Marquer(std::uint8_t style, QPoint point);
    void MarquerDirect(std::uint8_t style, QPoint point);
    void EcrireMarquesVecteur();
    // Fine has the pen width w; Pinceau is the 1-pixel pen a brush is stamped with.
    enum class Plume { Aucune, Fine, Pointillee, Pinceau };
    void ChoisirPlume(Plume plume);
    void ChoisirBrosse(bool pleine);
    void VerifierLots();
    void DessinerLots();
    // The picture when the strokes can go straight into its pixels (a plain 32-bit image
    // painted without transform, clipped to one rectangle), with that rectangle.
    QImage* ImageDirecte(QRect& zone) const;
    // The sticks of the pixel column under way, drawn as one stroke.
    void ViderColonne();

    QPainter& peintre_;
    QColor couleur_;
    int epaisseur_ = 3;
    int largeur_ = 1;
    Plume plume_ = Plume::Aucune;
    bool brossePleine_ = true; // forces the first ChoisirBrosse to set it
    std::vector<QPoint> points_;
    std::vector<QLine> lignes_;
    std::vector<QRect> carres_;
    std::vector<QPoint> decales_; // a thick line's polyline shifted by one pixel
    bool vecteur_ = false;        // not a picture: marks kept once per pixel
    std::unordered_set<std::uint64_t> marques_;
    std::vector<MarqueGardee> marquesVecteur_;

    std::optional<CouvertureImage> direct_;
    bool inversionDirecte_ = false; // the picture's format takes an XOR of the colour bits
    struct Colonne {
        bool active = false;
        int x = 0, base = 0, haut = 0, bas = 0;
    } colonne_;
};

} // namespace pelavorine
