#pragma once

#include <QSize>

class QImage;
class QPainter;
class QPointF;
class QRect;

namespace pelavorine {

struct ImageFenetre;
class Projection;

// The background of an image window away from the screen (a print-out, an exported figure):
// a picture stretched over the picture area, or for a video the text "Fichier vidéo : " and
// the file's name centred; then the origin lines and the calibration segment, `epaisseur`
// pixels wide, and the abscissa label. The picture area is the size less the bottom margin.
void PeindreFondImage(QPainter& peintre, const ImageFenetre& image, const Projection& monde,
                      QSize taille, bool noirEtBlanc, int epaisseur = 3);

// Over the picture area `zone` of an image window: the origin lines through `origine` (when
// the origin's x, or y, is positive and the axes are visible), `epaisseurOrigine` wide, and
// the calibration segment, `epaisseurEtalon` wide; black in black and white. The screen and
// the page draw the same lines, only wider on the page.
void PeindreLignesImage(QPainter& peintre, const ImageFenetre& image, const QRect& zone,
                        const QPointF& origine, bool noirEtBlanc, int epaisseurOrigine,
                        int epaisseurEtalon);
// The abscissa label "X en m" at the bottom right of the picture area.
void PeindreLibelleImage(QPainter& peintre, const ImageFenetre& image, const QRect& zone,
                         bool noirEtBlanc);

// The text a printed video window shows.
QString TexteFichierVideo(const QString& fichier);

} // namespace pelavorine
