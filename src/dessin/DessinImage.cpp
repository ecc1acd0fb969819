/*
 * Paints an image window's background away from the screen, and the lines drawn over its picture.
 * PeindreFondImage fills the whole size white, then draws the video text or the picture read from
 * its file, stretched over the zone above the bottom margin. It then calls PeindreLignesImage with
 * the world origin projected to pixels, and PeindreLibelleImage. Every line and label takes its
 * colour through Couleur, which gives black in black and white. Each function saves and restores
 * the painter.
 */
#include "dessin/DessinImage.h"

#include "core/windows/ImageFenetre.h"
#include "core/windows/OuvertureImage.h"
#include "core/windows/Projection.h"
#include "dessin/CouleursDessin.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace pelavorine {

QString TexteFichierVideo(const QString& fichier) {
    // Translated under the "DessinImage" context, with only the file's name kept and not its
    // folder.
    return QCoreApplication::translate("DessinImage", "Fichier vidéo : ") +
           QFileInfo(fichier).fileName();
}

namespace {

QColor Couleur(std::int32_t windows, bool noirEtBlanc) {
    return noirEtBlanc ? QColor(Qt::black) : dessin::Windows(windows);
}

} // namespace

void PeindreLignesImage(QPainter& peintre, const ImageFenetre& image, const QRect& zone,
                        const QPointF& origine, bool noirEtBlanc, int epaisseurOrigine,
                        int epaisseurEtalon) {
    peintre.save();
    // The lines stay inside the picture area, on top of any clip the caller already set.
    peintre.setClipRect(zone, Qt::IntersectClip);
    if (image.axesVisibles) {
        peintre.setPen(QPen(Couleur(image.couleurOrigine, noirEtBlanc), epaisseurOrigine));
        // An origin line is drawn only when the stored origin coordinate is positive. Its pixel
        // position comes from `origine`, not from that stored value.
        if (image.origine.x() > 0)
            peintre.drawLine(QPointF(origine.x(), zone.top()), QPointF(origine.x(), zone.bottom()));
        if (image.origine.y() > 0)
            peintre.drawLine(QPointF(zone.left(), origine.y()), QPointF(zone.right(), origine.y()));
    }
    if (!image.etalon.Vide()) {
        // Calibration coordinates are thousandths of the zone: x = 500 on a zone 800 wide starting
        // at 0 lands at pixel 400.
        const auto point = [&zone](int x, int y) {
            return QPointF(zone.left() + double(x) * zone.width() / ImageFenetre::Milliemes,
                           zone.top() + double(y) * zone.height() / ImageFenetre::Milliemes);
        };
        peintre.setPen(QPen(Couleur(image.couleurEtalon, noirEtBlanc), epaisseurEtalon));
        peintre.drawLine(point(image.etalon.x1, image.etalon.y1),
                         point(image.etalon.x2, image.etalon.y2));
    }
    peintre.restore();
}

void PeindreLibelleImage(QPainter& peintre, const ImageFenetre& image, const QRect& zone,
                         bool noirEtBlanc) {
    const QString libelle = ouvertureimage::LibelleAbscisse();
    peintre.save();
    peintre.setPen(Couleur(image.couleurOrigine, noirEtBlanc));
    const QFontMetrics fm(peintre.font(), peintre.device());
    // Right-aligned 8 pixels from the zone's right edge, with its baseline lifted by the descent
    // plus 4 above the bottom. It is measured on the painter's own device.
    peintre.drawText(zone.right() - fm.horizontalAdvance(libelle) - 8,
                     zone.bottom() - fm.descent() - 4, libelle);
    peintre.restore();
}

void PeindreFondImage(QPainter& peintre, const ImageFenetre& image, const Projection& monde,
                      QSize taille, bool noirEtBlanc, int epaisseur) {
    // The height is kept at least 1 even when the bottom margin is as tall as the whole size.
    const QRect zone(0, 0, taille.width(), std::max(1, taille.height() - image.margeBas));
    peintre.save();
    peintre.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
    if (image.Video()) {
        peintre.setPen(Qt::black);
        peintre.drawText(zone, Qt::AlignCenter, TexteFichierVideo(image.fichier));
    } else {
        QImageReader lecteur(image.fichier);
        // The reader applies the file's stored orientation, so a picture taken turned is drawn
        // upright.
        lecteur.setAutoTransform(true);
        const QImage photo = lecteur.read();
        // An unreadable file leaves the white background, and the lines and label are still drawn
        // over it.
        if (!photo.isNull()) {
            peintre.setRenderHint(QPainter::SmoothPixmapTransform);
            peintre.drawImage(zone, photo);
        }
    }
    // The origin lines and the calibration segment share the same width here.
    PeindreLignesImage(peintre, image, zone, QPointF(monde.WPX(0), monde.WPY(0)), noirEtBlanc,
                       epaisseur, epaisseur);
    PeindreLibelleImage(peintre, image, zone, noirEtBlanc);
    peintre.restore();
}

} // namespace pelavorine
