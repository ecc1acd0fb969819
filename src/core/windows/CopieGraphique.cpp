/*
 * Builds the caption a window wears during a graphic copy from its user title, and maps a
 * client-area drag to the clipped part of the captured picture.
 */
#include "core/windows/CopieGraphique.h"

#include "core/windows/DonneesFenetre.h"

#include <algorithm>

namespace pelavorine::copie {

QString LegendeCapture(const QString& legende) {
    QString texte = QStringLiteral("Pelavorine ");
    const QString titre = DonneesFenetre::TitreUtilisateurDe(legende);
    if (!titre.isEmpty()) texte += QStringLiteral(" : ") + titre;
    return texte;
}

QRect PartieCopiee(QPoint a, QPoint b, QPoint origineClient, QSize image) {
    // Taking min and max of each axis makes a drag up or left give the same rectangle as the
    // reverse drag.
    const QRect rectangle = QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                                  QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                                .translated(origineClient);
    return rectangle.intersected(QRect(QPoint(0, 0), image));
}

} // namespace pelavorine::copie
