#include "dessin/DessinFenetre.h"

#include "core/windows/DonneesFenetre.h"
#include "core/windows/ImageFenetre.h"
#include "dessin/DessinImage.h"
#include "dessin/DessinateurFenetre.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace pelavorine {

void DessinerFenetre(QPainter& peintre, Travail& travail, int numero, QSize taille,
                     const OptionsDessin& options) {
    DessinateurFenetre dessin(travail, numero, true);
    if (!dessin.Donnees() || taille.isEmpty() || !peintre.isActive()) return;
    peintre.save();
    // One unit of the drawing is one pixel of a 96-dpi screen, whatever the device: on a
    // printer the frame, the markers and the lines keep the size they have on screen, and
    // the fonts their size in points. A painter the caller already scaled counts.
    const QPaintDevice* appareil = peintre.device();
    const double dpi = appareil && appareil->logicalDpiY() > 0 ? appareil->logicalDpiY() : 96.0;
    const QTransform& t = peintre.worldTransform();
    const double dejaFait = std::sqrt(std::abs(t.determinant()));
    const double k = dejaFait > 0 ? dpi / 96.0 / dejaFait : 1.0;
    if (std::abs(k - 1.0) > 0.01) {
        peintre.scale(k, k);
        taille = QSize(static_cast<int>(std::lround(taille.width() / k)),
                       static_cast<int>(std::lround(taille.height() / k)))
                     .expandedTo(QSize(1, 1));
    }
    dessin.FixerAppareil(appareil, options.echellePolices);
    dessin.FixerTaille(taille);
    dessin.FixerEcran(options.ecran);
    dessin.FixerNoirEtBlanc(options.noirEtBlanc);
    dessin.FixerGrille(options.grille);
    // A logarithmic scale that cannot be is drawn linear, as on screen; the desk says why.
    dessin.Preparer();
    peintre.setClipRect(QRect(QPoint(0, 0), taille), Qt::IntersectClip);
    // An image window shows its picture (or its video's name) instead of graduations.
    if (const DonneesFenetre* f = dessin.Donnees(); f && f->image)
        PeindreFondImage(peintre, *f->image, dessin.Monde(), taille, options.noirEtBlanc);
    else
        dessin.PeindreCadre(peintre);
    dessin.PeindreCourbes(peintre);
    dessin.PeindreFleches(peintre);
    dessin.PeindreCommentaires(peintre);
    peintre.restore();
}

} // namespace pelavorine
