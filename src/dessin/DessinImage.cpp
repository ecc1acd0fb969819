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
    return QCoreApplication::translate("DessinImage", "Fichier vidéo : ") +
           QFileInfo(fichier).fileName();
}

void PeindreFondImage(QPainter& peintre, const ImageFenetre& image, const Projection& monde,
                      QSize taille, bool noirEtBlanc, int epaisseur) {
    const QRect zone(0, 0, taille.width(), std::max(1, taille.height() - image.margeBas));
    peintre.save();
    peintre.fillRect(QRect(QPoint(0, 0), taille), Qt::white);
    if (image.Video()) {
        peintre.setPen(Qt::black);
        peintre.drawText(zone, Qt::AlignCenter, TexteFichierVideo(image.fichier));
    } else {
        QImageReader lecteur(image.fichier);
        lecteur.setAutoTransform(true);
        const QImage photo = lecteur.read();
        if (!photo.isNull()) {
            peintre.setRenderHint(QPainter::SmoothPixmapTransform);
            peintre.drawImage(zone, photo);
        }
    }
    const auto couleur = [noirEtBlanc](std::int32_t windows) {
        return noirEtBlanc ? QColor(Qt::black) : dessin::Windows(windows);
    };
    peintre.setClipRect(zone, Qt::IntersectClip);
    if (image.axesVisibles) {
        peintre.setPen(QPen(couleur(image.couleurOrigine), epaisseur));
        if (image.origine.x() > 0)
            peintre.drawLine(QPointF(monde.WPX(0), zone.top()),
                             QPointF(monde.WPX(0), zone.bottom()));
        if (image.origine.y() > 0)
            peintre.drawLine(QPointF(zone.left(), monde.WPY(0)),
                             QPointF(zone.right(), monde.WPY(0)));
    }
    if (!image.etalon.Vide()) {
        const auto point = [&zone](int x, int y) {
            return QPointF(zone.left() + double(x) * zone.width() / ImageFenetre::Milliemes,
                           zone.top() + double(y) * zone.height() / ImageFenetre::Milliemes);
        };
        peintre.setPen(QPen(couleur(image.couleurEtalon), epaisseur));
        peintre.drawLine(point(image.etalon.x1, image.etalon.y1),
                         point(image.etalon.x2, image.etalon.y2));
    }
    const QString libelle = ouvertureimage::LibelleAbscisse();
    peintre.setPen(couleur(image.couleurOrigine));
    const QFontMetrics fm(peintre.font(), peintre.device());
    peintre.drawText(zone.right() - fm.horizontalAdvance(libelle) - 8,
                     zone.bottom() - fm.descent() - 4, libelle);
    peintre.restore();
}

} // namespace pelavorine
