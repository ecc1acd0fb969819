/*
 * Draws each of the notes' icons on a 20-pixel transparent square, one figure per IconeNote value:
 * three overlapping coloured discs, a serif letter in bold, italic or underlined, four lines set
 * left, centred or right, or three dots with lines; Lettre and Lignes draw the letter and line
 * kinds.
 */
#include "gui/notes/IconesNotes.h"

#include <QPainter>
#include <QPixmap>

namespace pelavorine {

namespace {

constexpr int kCote = 20;

void Lettre(QPainter& p, const QString& lettre, bool gras, bool italique, bool souligne) {
    QFont police(QStringLiteral("Serif"));
    police.setPixelSize(15);
    police.setBold(gras);
    police.setItalic(italique);
    police.setUnderline(souligne);
    p.setFont(police);
    p.drawText(QRect(0, 0, kCote, kCote), Qt::AlignCenter, lettre);
}

// Four lines of text set against one side, or centred.
void Lignes(QPainter& p, Qt::Alignment alignement) {
    // Lines sit 4 pixels apart from y = 4 to y = 16; a line of length l starts at x = 3 on the
    // left, at 20 - 3 - l on the right (14 gives 3), or at (20 - l) / 2 when centred (10 gives 5).
    const int longueurs[] = {14, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        const int l = longueurs[i];
        const int x = alignement == Qt::AlignLeft    ? 3
                      : alignement == Qt::AlignRight ? kCote - 3 - l
                                                     : (kCote - l) / 2;
        p.drawLine(x, 4 + 4 * i, x + l - 1, 4 + 4 * i);
    }
}

} // namespace

QIcon IconeDesNotes(IconeNote icone) {
    QPixmap image(kCote, kCote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // This dark blue pen, 1.5 wide, draws the letters, lines and dots; the discs turn it off to
    // show only their fill.
    p.setPen(QPen(QColor(0, 0, 96), 1.5));
    switch (icone) {
    case IconeNote::Couleur:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawEllipse(QRectF(2, 2, 9, 9));
        p.setBrush(QColor(0, 160, 0));
        p.drawEllipse(QRectF(9, 2, 9, 9));
        p.setBrush(Qt::blue);
        p.drawEllipse(QRectF(5.5, 9, 9, 9));
        break;
    case IconeNote::Gras:
        Lettre(p, QStringLiteral("G"), true, false, false);
        break;
    case IconeNote::Italique:
        Lettre(p, QStringLiteral("I"), false, true, false);
        break;
    case IconeNote::Souligne:
        Lettre(p, QStringLiteral("S"), false, false, true);
        break;
    case IconeNote::Gauche:
        Lignes(p, Qt::AlignLeft);
        break;
    case IconeNote::Centre:
        Lignes(p, Qt::AlignHCenter);
        break;
    case IconeNote::Droite:
        Lignes(p, Qt::AlignRight);
        break;
    case IconeNote::Marques:
        for (int i = 0; i < 3; ++i) {
            p.setBrush(QColor(0, 0, 96));
            p.drawEllipse(QPointF(4, 5 + 5 * i), 1.5, 1.5);
            p.drawLine(QPointF(8, 5 + 5 * i), QPointF(17, 5 + 5 * i));
        }
        break;
    }
    return QIcon(image);
}

} // namespace pelavorine
