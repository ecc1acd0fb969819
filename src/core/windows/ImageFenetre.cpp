/*
 * Handles calibration, scales and resizing for an image window. Mouse events step the mode: a
 * release in origin mode places the origin, and CommencerSegment, EtirerSegment and
 * TerminerSegment draw the calibration segment in that order. The segment is stored in thousandths
 * and converted back with the current size. Together with the calibration value it gives the units
 * per pixel that CalculerEchelles turns into manual X and Y scales.
 */
#include "core/windows/ImageFenetre.h"

#include "core/windows/EchelleAxe.h"
#include "core/windows/Echelles.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

namespace pelavorine {

namespace {

constexpr int kChiffresEchelle = 6;

// Manual limits rounded outwards, so that the whole picture stays inside the scale.
void FixerLimites(EchelleAxe& echelle, double minimum, double maximum) {
    // FixerEchelleManuelle receives the maximum first, then the minimum.
    ElargirEtArrondir(minimum, maximum, kChiffresEchelle, 1.0);
    FixerEchelleManuelle(echelle, maximum, minimum, false);
}

int Arrondi(double x) {
    return static_cast<int>(std::lround(x));
}

} // namespace

void ImageFenetre::InitialiserAffichage(bool noirEtBlanc) {
    mode = Normal;
    couleurOrigine = noirEtBlanc ? Noir : Jaune;
    couleurEtalon = noirEtBlanc ? Noir : Rouge;
}

void ImageFenetre::ReinitialiserEtalonnage() {
    valeurEtalon = 1;
    origine = {};
    etalon = {};
}

double ImageFenetre::LongueurEtalonPixels() const {
    double p = 0;
    if (etalon.Vertical())
        p = std::abs(etalon.y2 - etalon.y1) * static_cast<double>(hauteurImage) / Milliemes;
    else
        p = std::abs(etalon.x2 - etalon.x1) * static_cast<double>(largeurClient) / Milliemes;
    // An area not measured yet gives no length: the segment counts as absent rather than
    // dividing by zero.
    return p > 0 ? p : PixelsSansEtalon;
}

int ImageFenetre::HauteurReference() const {
    return Video() ? hauteurImage : hauteurClient - margeBas;
}

void ImageFenetre::CalculerEchelles(EchelleAxe& x, EchelleAxe& y) const {
    const double c = UnitesParPixel();
    const double x0 = origine.x();
    // Y counts upward from the origin: with c = 0.01, h2 = 400 and y0 = 300, decalageY is 1, so Y
    // starts at −1.
    const double decalageY = c * (HauteurReference() - origine.y());
    // With c = 0.01, x0 = 100 and W = 600, X spans −1 to 5.
    FixerLimites(x, -c * x0, c * largeurClient - c * x0);
    FixerLimites(y, -decalageY, c * hauteurImage - decalageY);
}

int ImageFenetre::EnMilliemes(int pixel, int taille) {
    // An empty area gives 0 instead of dividing by zero; for example, pixel 300 of 600 gives 500.
    return taille > 0 ? Arrondi(static_cast<double>(pixel) * Milliemes / taille) : 0;
}

QString ImageFenetre::TexteMode() const {
    const char* contexte = "ImageFenetre";
    switch (mode) {
    case PlacementOrigine:
        return QCoreApplication::translate(contexte,
                                           " Cliquer sur le point pris comme origine des axes");
    case PremierClicEtalon:
        return QCoreApplication::translate(contexte,
                                           " Cliquer sur le point inférieur de l'objet étalon");
    case EtirementEtalon:
        return QCoreApplication::translate(
            contexte, " Étirer le trait jusqu'à la dimension totale de l'objet étalon");
    default:
        return {};
    }
}

bool ImageFenetre::PlacerOrigine(QPoint position) {
    if (mode != PlacementOrigine) return false;
    origine = position;
    mode = Normal;
    return true;
}

bool ImageFenetre::CommencerSegment(QPoint position) {
    if (mode != PremierClicEtalon) return false;
    const int x = EnMilliemes(position.x(), largeurClient);
    const int y = EnMilliemes(position.y(), hauteurImage);
    // The previous segment is kept so that a too-short drag, Annuler or Escape can restore it.
    etalonPrecedent = etalon;
    etalon = {x, y, x, y};
    mode = EtirementEtalon;
    return true;
}

bool ImageFenetre::EtirerSegment(QPoint position) {
    if (mode != EtirementEtalon) return false;
    const int x = EnMilliemes(position.x(), largeurClient);
    const int y = EnMilliemes(position.y(), hauteurImage);
    // Distances compared in pixels: thousandths of a wide picture are not those of its
    // height.
    const double dx =
        std::abs(position.x() - etalon.x1 * static_cast<double>(largeurClient) / Milliemes);
    const double dy =
        std::abs(position.y() - etalon.y1 * static_cast<double>(hauteurImage) / Milliemes);
    // A larger horizontal pull keeps the segment at the start's height; a tie makes it vertical.
    if (dx > dy) {
        etalon.x2 = x;
        etalon.y2 = etalon.y1;
    } else {
        etalon.x2 = etalon.x1;
        etalon.y2 = y;
    }
    return true;
}

ImageFenetre::FinSegment ImageFenetre::TerminerSegment(QPoint position) {
    if (!EtirerSegment(position)) return FinSegment::Aucune;
    // Its length in pixels, without the fallback an empty segment gets.
    const double pixels =
        etalon.Vertical()
            ? std::abs(etalon.y2 - etalon.y1) * static_cast<double>(hauteurImage) / Milliemes
            : std::abs(etalon.x2 - etalon.x1) * static_cast<double>(largeurClient) / Milliemes;
    if (pixels < LongueurMinimaleEtalon) {
        // When too short, the previous segment comes back and the next press starts again.
        etalon = etalonPrecedent;
        mode = PremierClicEtalon;
        return FinSegment::TropCourt;
    }
    mode = Normal;
    return FinSegment::Terminee;
}

QString ImageFenetre::TexteSegmentTropCourt() {
    return QCoreApplication::translate(
        "ImageFenetre",
        "Trait trop court : cliquer sur le point inférieur de l'objet étalon et faire glisser la "
        "souris, bouton enfoncé, jusqu'à son autre extrémité");
}

ImageFenetre::Taille ImageFenetre::AjusterTaille(double rapport, Taille avant, Taille demandee,
                                                 int largeurMax, int hauteurMax) {
    // A ratio that is not positive, or is NaN, leaves the requested size as is.
    if (!(rapport > 0)) return demandee;
    Taille t = demandee;
    // A width change wins when both changed: width 400 with ρ = 0.75 gives height 300, and if
    // hauteurMax is 250 the width becomes 333.
    if (demandee.largeur != avant.largeur) {
        t.hauteurImage = Arrondi(rapport * t.largeur);
        if (hauteurMax > 0 && t.hauteurImage > hauteurMax) {
            t.hauteurImage = hauteurMax;
            t.largeur = Arrondi(t.hauteurImage / rapport);
        }
    } else if (demandee.hauteurImage != avant.hauteurImage) {
        // A height change alone works the other way: 300 at ρ = 0.75 gives width 400, capped by
        // largeurMax with the height following.
        t.largeur = Arrondi(t.hauteurImage / rapport);
        if (largeurMax > 0 && t.largeur > largeurMax) {
            t.largeur = largeurMax;
            t.hauteurImage = Arrondi(rapport * t.largeur);
        }
    }
    return t;
}

} // namespace pelavorine
