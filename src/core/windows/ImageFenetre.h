#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>

namespace pelavorine {

struct EchelleAxe;

// The state an image window adds to its curve window: the picture or video shown behind the
// curves, the origin and the calibration placed on it by the user, the time variable the
// pointer reads and the overlay colours. Positions are client pixels of the picture area,
// the calibration segment is in thousandths of its width and height so that it follows a
// resize. The mouse modes (origin, calibration) are small state changes kept here so that
// the view only forwards its events.
struct ImageFenetre {
    // Window kinds (the curve window's kind field).
    static constexpr std::uint8_t TypeImage = 1;
    static constexpr std::uint8_t TypeVideo = 2;
    enum Mode : std::uint8_t {
        Normal = 0,
        PlacementOrigine = 1,
        PremierClicEtalon = 2,
        EtirementEtalon = 3,
    };
    static constexpr int LongueurUnite = 10;
    // A calibration segment shorter than this, in pixels, is a click without a drag.
    static constexpr double LongueurMinimaleEtalon = 5;
    static constexpr int LongueurNomTemps = 12;
    static constexpr int Milliemes = 1000;
    // Without a calibration segment one unit spans this many pixels.
    static constexpr double PixelsSansEtalon = 100;
    static constexpr double IncrementParDefaut = 0.040; // seconds between two frames
    // Windows colour values 0x00BBGGRR.
    static constexpr std::int32_t Jaune = 0x0000FFFF;
    static constexpr std::int32_t Rouge = 0x000000FF;
    static constexpr std::int32_t Noir = 0;
    static inline const QString NomTempsParDefaut = QStringLiteral("Timage");

    struct Segment {
        int x1 = 0; // thousandths of the picture area's width (x) and height (y)
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        bool Vide() const { return x1 == x2 && y1 == y2; }
        bool Vertical() const { return x1 == x2 && y1 != y2; }
        bool operator==(const Segment&) const = default;
    };

    std::uint8_t type = TypeImage;
    QString fichier;       // absolute path of the picture or video
    double rapport = 0.75; // ρ: picture height / width, from the file
    // Geometry reported by the view: the picture area's width W and height h1, the client
    // height and the bottom margin (the video controls).
    int largeurClient = 0;
    int hauteurImage = 0;
    int hauteurClient = 0;
    int margeBas = 0;
    Mode mode = Normal;
    QPoint origine;
    double valeurEtalon = 1;
    QString uniteEtalon;
    // The unit of the pointed positions: the calibration's, else metres (the label reads
    // "X en m" from the start).
    QString UniteLongueur() const {
        return uniteEtalon.isEmpty() ? QStringLiteral("m") : uniteEtalon;
    }
    Segment etalon;
    QString nomTemps = NomTempsParDefaut;
    double increment = IncrementParDefaut;
    std::int32_t couleurOrigine = Jaune;
    std::int32_t couleurEtalon = Rouge;
    bool axesVisibles = true;
    // Read from a work file: the view still has to load the file (keeping the calibration).
    bool aCharger = false;
    // The record as read from the work file (empty for a new window): its fields without
    // meaning here are written back as they came.
    QByteArray enregistrement;

    bool Video() const { return type == TypeVideo; }

    // Mode 0 and the colours of a new window (black for both in black-and-white mode).
    void InitialiserAffichage(bool noirEtBlanc);
    // Value 1, origin (0, 0), empty segment; the unit is kept.
    void ReinitialiserEtalonnage();

    // --- Scales --------------------------------------------------------------------------
    // The calibration length p in pixels: a vertical segment counts |Δy| × image height /
    // 1000, any other |Δx| × client width / 1000; an empty one (or one of no length in
    // pixels) 100.
    double LongueurEtalonPixels() const;
    // c = calibration value / p.
    double UnitesParPixel() const { return valeurEtalon / LongueurEtalonPixels(); }
    // h2: the image height for a video, the client height minus the bottom margin else.
    int HauteurReference() const;
    // Sets the X and Y scales manual on the calibrated limits, rounded outwards to 6
    // significant digits: X from −c·x0 to c·W − c·x0, Y from −c·(h2 − y0) to
    // c·h1 − c·(h2 − y0).
    void CalculerEchelles(EchelleAxe& x, EchelleAxe& y) const;

    // --- Mouse modes ------------------------------------------------------------------------
    // A pixel of the picture area in thousandths of its size (0 for an empty area).
    static int EnMilliemes(int pixel, int taille);
    // The information line of the current mode, empty in mode 0.
    QString TexteMode() const;
    void CommencerOrigine() { mode = PlacementOrigine; }
    void CommencerEtalonnage() { mode = PremierClicEtalon; }
    // A release in mode 1 places the origin; true when it did.
    bool PlacerOrigine(QPoint position);
    // A press in mode 2 starts the segment at the click; true when it did.
    bool CommencerSegment(QPoint position);
    // A move in mode 3: the end follows the mouse, kept horizontal when the horizontal
    // distance from the start is larger than the vertical one, else vertical.
    bool EtirerSegment(QPoint position);
    // What a release in mode 3 did.
    enum class FinSegment {
        Aucune,    // not stretching
        TropCourt, // a click without a drag: the previous segment is back, mode 2 again
        Terminee   // the stretch ended: the view then asks for the value
    };
    FinSegment TerminerSegment(QPoint position);
    // The value box answered "Annuler": the segment before this stretch is back.
    void RetablirSegment() { etalon = etalonPrecedent; }
    // The message of a segment refused as too short.
    static QString TexteSegmentTropCourt();
    // Escape or a right click: back to mode 0, nothing changed.
    void AnnulerMode() {
        if (mode == EtirementEtalon) etalon = etalonPrecedent;
        mode = Normal;
    }

    // --- Size ------------------------------------------------------------------------------
    struct Taille {
        int largeur = 0;
        int hauteurImage = 0;
        bool operator==(const Taille&) const = default;
    };
    // The picture area after a resize keeps the aspect ratio: a width change gives the height
    // round(ρ × width), at most hauteurMax (the width then follows from the height); a height
    // change alone gives the width round(height / ρ), at most largeurMax (the height then
    // follows from the width).
    static Taille AjusterTaille(double rapport, Taille avant, Taille demandee, int largeurMax,
                                int hauteurMax);

    // The segment as it was when the current stretch began (not saved).
    Segment etalonPrecedent;
};

} // namespace pelavorine
