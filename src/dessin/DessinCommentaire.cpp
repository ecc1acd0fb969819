/*
 * Builds a comment's font and line metrics and paints one comment box with the painter's origin at
 * its top left corner. PoliceCommentaire starts from the application font and applies the
 * comment's family, size and style bits. MesuresCommentaire turns a QFontMetrics into the width
 * function and line height the layout code reads. PeindreCommentaire fills the background, draws
 * the frame chosen by `c.cadre`, adds the active comment's dotted outline, then draws each line at
 * the x its alignment gives and the top commentaire::HautLigne gives. The painter's state is saved
 * before and restored after, so the caller's pen, brush and font come back unchanged.
 */
#include "dessin/DessinCommentaire.h"

#include "dessin/CouleursDessin.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace pelavorine {

QFont PoliceCommentaire(const CommentaireFenetre& c, int taille) {
    QFont police = QGuiApplication::font();
    if (!c.police.isEmpty()) police.setFamily(c.police);
    // Clamped to at least 1, so a scaled size of zero or less still gives a usable 1-point font.
    police.setPointSize(std::max(1, taille));
    police.setBold(c.style & CommentaireFenetre::Gras);
    police.setItalic(c.style & CommentaireFenetre::Italique);
    police.setUnderline(c.style & CommentaireFenetre::Souligne);
    police.setStrikeOut(c.style & CommentaireFenetre::Barre);
    return police;
}

commentaire::Mesures MesuresCommentaire(const QFont& police, int cw, int ch) {
    const QFontMetrics fm(police);
    commentaire::Mesures m;
    // The metrics are captured by value, so the width function stays valid after this function
    // returns.
    m.largeurLigne = [fm](const QString& t) { return fm.horizontalAdvance(t); };
    m.hauteurLigne = fm.height();
    m.cw = cw;
    m.ch = ch;
    return m;
}

void PeindreCommentaire(QPainter& p, const CommentaireFenetre& c, const QStringList& lignes,
                        const QSize& taille, const RenduCommentaire& r) {
    // Nothing at all is drawn, not even the background, when there is no line or the box has no
    // area.
    if (lignes.isEmpty() || taille.isEmpty()) return;
    const int w = taille.width();
    const int h = taille.height();
    // Frame values from Simple on give the box its own background colour. An underline or no frame
    // shows the window's background through the box.
    const bool encadre = c.cadre >= CommentaireFenetre::Simple;
    QColor texte = dessin::Windows(c.couleur);
    QColor fond = encadre ? dessin::Windows(c.fond) : r.fondFenetre;
    // Black and white overrides both colours, so the white-background test of the Relief frame
    // below then always holds.
    if (r.noirEtBlanc) {
        texte = Qt::black;
        fond = Qt::white;
    }
    p.save();
    p.fillRect(QRect(0, 0, w, h), fond);

    // Measured on the device drawn on: a printer's metrics are not the screen's.
    const QFontMetrics fm(r.police, p.device());
    const int hz = fm.height();
    // t is the vertical inset and underline lift: 2 for a line height under 16, else an eighth of
    // it (height 24 gives 3). s is the horizontal inset, a sixth of a 'Z' advance, at least 2.
    const int t = hz < 16 ? 2 : hz / 8;
    const int s = std::max(2, fm.horizontalAdvance(QLatin1Char('Z')) / 6);
    // A rectangle inset (dx, dy) from the box's edges.
    const auto encart = [w, h](int dx, int dy) {
        // The width and height are one less than the inset span because drawRect with a 1-pixel
        // pen covers x to x + width. On a box 100 wide, encart(1, 1) outlines columns 1 to 98, and
        // encart(0, 0) outlines the box's own edge pixels.
        return QRect(dx, dy, w - 2 * dx - 1, h - 2 * dy - 1);
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(texte);
    switch (c.cadre) {
    case CommentaireFenetre::Soulignement:
        p.drawLine(r.mesures.cw, h - t, w - r.mesures.cw, h - t);
        break;
    case CommentaireFenetre::Simple:
        p.drawRect(encart(1, 1));
        break;
    case CommentaireFenetre::Double:
        p.drawRect(encart(1, 1));
        p.drawRect(encart(s + 1, t + 1));
        break;
    // Three nested black outlines at insets 1 to 3, then white top and left edges at insets 2 and
    // 3 over them. On a white background, a black corner diagonal and the innermost outline are
    // drawn again so the frame still shows.
    case CommentaireFenetre::Relief: {
        const int n = 3;
        p.setPen(Qt::black);
        for (int i = 1; i <= n; ++i)
            p.drawRect(encart(i, i));
        p.setPen(Qt::white);
        for (int i = 2; i <= n; ++i) {
            p.drawLine(i, i, w - 1 - i, i);
            p.drawLine(i, i, i, h - 1 - i);
        }
        if (r.noirEtBlanc || fond == Qt::white) {
            p.setPen(Qt::black);
            p.drawLine(1, 1, n, n);
            p.drawRect(encart(n, n));
        }
        break;
    }
    default:
        break;
    }
    if (r.actif) {
        p.setPen(QPen(r.crayon, 1, Qt::DotLine));
        p.drawRect(encart(0, 0));
    }

    p.setFont(r.police);
    p.setPen(texte);
    for (int i = 0; i < lignes.size(); ++i) {
        const int largeur = fm.horizontalAdvance(lignes.at(i));
        int x = r.mesures.cw;
        if (c.alignement == CommentaireFenetre::Centre)
            x = (w - largeur) / 2;
        else if (c.alignement == CommentaireFenetre::ADroite)
            x = w - r.mesures.cw - largeur;
        const int y = commentaire::HautLigne(c, i, r.mesures);
        // HautLigne gives the line's top, and drawText takes a baseline, hence the ascent added.
        p.drawText(QPoint(x, y + fm.ascent()), lignes.at(i));
    }
    p.restore();
}

} // namespace pelavorine
