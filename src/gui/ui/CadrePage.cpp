/*
 * Paints what surrounds a printed or previewed page and writes marked text with a painter.
 * CadrePage keeps no state. PageDe builds a MiseEnPage from a surface's pixel size and logical
 * resolution. Preparer must then reserve the title band before Dessiner draws the frame, title,
 * underline and page number from that geometry. SurfacePeintre is the SurfaceTexte used for laying
 * text out: it measures with its public font, draws in its colour, and passes page breaks to a
 * callback its owner supplies.
 */
#include "gui/ui/CadrePage.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

namespace pelavorine {

namespace {

constexpr double kPointsTitre = 14;
constexpr double kPointsNumero = 12;

} // namespace

// Uses the logical DPI, which is what QFont point sizes are scaled by on that device.
MiseEnPage CadrePage::PageDe(const QPaintDevice& surface) {
    return MiseEnPage(surface.width(), surface.height(), surface.logicalDpiX(),
                      surface.logicalDpiY());
}

// The style hint lets Qt substitute another sans-serif face where Arial is not installed.
QFont CadrePage::Arial(double points) {
    QFont police(QStringLiteral("Arial"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(points);
    return police;
}

// When avecTitre is false, a height of 0 is passed on and the page gets no title band.
void CadrePage::Preparer(MiseEnPage& page, QPainter& peintre, bool avecTitre) {
    int hauteur = 0;
    if (avecTitre) {
        // Measured against the painter's device, so a printer and a screen preview each get the
        // height in their own pixels.
        const QFontMetrics mesures(Arial(kPointsTitre), peintre.device());
        hauteur = MiseEnPage::HauteurTitre(mesures.boundingRect(QLatin1Char('X')).height());
    }
    page.Preparer(hauteur);
}

void CadrePage::Dessiner(QPainter& peintre, const MiseEnPage& page, const QString& titre,
                         bool numeroter, bool blanchir) {
    // save/restore around everything leaves the caller's pen, brush and font as they were.
    peintre.save();
    if (blanchir) peintre.fillRect(0, 0, page.Largeur(), page.Hauteur(), Qt::white);
    const QRect cadre = page.Cadre();
    peintre.setBrush(Qt::NoBrush);
    peintre.setPen(QPen(Qt::black, page.EpaisseurCadre()));
    peintre.drawRect(cadre);

    if (!titre.isEmpty()) {
        const QFont police = Arial(kPointsTitre);
        peintre.setFont(police);
        const QRect bande = page.BandeTitre();
        // The title starts in from the band's left edge by the frame inset in millimetres plus the
        // width of one 'X'.
        const int retrait =
            page.MmX(MiseEnPage::RetraitCadreMm) +
            QFontMetrics(police, peintre.device()).horizontalAdvance(QLatin1Char('X'));
        peintre.drawText(bande.adjusted(retrait, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, titre);
        peintre.setPen(QPen(Qt::black, page.EpaisseurSoulignement()));
        // The underline runs the full frame width along the bottom edge of the band.
        const int y = bande.top() + bande.height();
        peintre.drawLine(cadre.left(), y, cadre.right(), y);
    }

    if (numeroter) {
        peintre.setPen(Qt::black);
        peintre.setFont(Arial(kPointsNumero));
        peintre.drawText(page.ZoneNumero(), Qt::AlignRight | Qt::AlignBottom, page.TexteNumero());
    }
    peintre.restore();
}

SurfacePeintre::SurfacePeintre(QPainter& peintre, std::function<void()> pageSuivante)
    : peintre_(peintre), pageSuivante_(std::move(pageSuivante)) {}

// Bold is only ever added. Underline is set both ways, so an underlined base font loses its
// underline for unmarked text.
QFont SurfacePeintre::Police(const TexteMarque& texte) const {
    QFont p = police;
    if (texte.gras) p.setBold(true);
    p.setUnderline(texte.souligne);
    return p;
}

int SurfacePeintre::HauteurLigne() const {
    return QFontMetrics(police, peintre_.device()).height();
}

int SurfacePeintre::Largeur(const TexteMarque& texte) const {
    return QFontMetrics(Police(texte), peintre_.device()).horizontalAdvance(texte.texte);
}

void SurfacePeintre::Dessiner(int x, int y, const TexteMarque& texte) {
    // An empty visible function means draw. Largeur and HauteurLigne still measure on hidden
    // pages, so a hidden page lays out the same as a shown one.
    if (visible && !visible()) return;
    const QFont p = Police(texte);
    peintre_.save();
    peintre_.setFont(p);
    peintre_.setPen(couleur);
    // drawText(x, y, ...) places the baseline at y. Adding the ascent makes y the top of the line
    // instead, consistent with HauteurLigne.
    peintre_.drawText(x, y + QFontMetrics(p, peintre_.device()).ascent(), texte.texte);
    peintre_.restore();
}

void SurfacePeintre::NouvellePage() {
    // With no callback, a page break does nothing and the text continues on the same surface.
    if (pageSuivante_) pageSuivante_();
}

} // namespace pelavorine
