#pragma once

#include <QSize>

class QImage;
class QPainter;

namespace pelavorine {

struct ImageFenetre;
class Projection;

// The background of an image window away from the screen (a print-out, an exported figure):
// a picture stretched over the picture area, or for a video the text "Fichier vidéo : " and
// the file's name centred; then the origin lines and the calibration segment, `epaisseur`
// pixels wide, and the abscissa label. The picture area is the size less the bottom margin.
void PeindreFondImage(QPainter& peintre, const ImageFenetre& image, const Projection& monde,
                      QSize taille, bool noirEtBlanc, int epaisseur = 3);

// The text a printed video window shows.
QString TexteFichierVideo(const QString& fichier);

} // namespace pelavorine
