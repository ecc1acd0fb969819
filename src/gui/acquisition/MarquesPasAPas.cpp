/*
 * Overlays a curve window with a child widget that shows a dashed vertical line at a world
 * abscissa and a cross at a world point. The widget covers the whole window and ignores the mouse.
 * An event filter on the window keeps it the window's size and on top. The setters repaint only
 * when a value changes, and paintEvent converts world values through the window's projection,
 * clipped to its plot area.
 */
#include "gui/acquisition/MarquesPasAPas.h"

#include "gui/windows/TFenCourbe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace pelavorine {

MarquesPasAPas::MarquesPasAPas(TFenCourbe& fenetre) : QWidget(&fenetre), fenetre_(&fenetre) {
    setObjectName(QStringLiteral("MarquesPasAPas"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(fenetre.rect());
    fenetre.installEventFilter(this);
    show();
    raise();
}

void MarquesPasAPas::FixerLigne(std::optional<double> x) {
    if (x == ligne_) return;
    ligne_ = x;
    update();
}

void MarquesPasAPas::FixerCroix(std::optional<QPointF> position, const QColor& couleur) {
    if (position == croix_ && couleur == couleurCroix_) return;
    croix_ = position;
    couleurCroix_ = couleur;
    update();
}

bool MarquesPasAPas::eventFilter(QObject* objet, QEvent* event) {
    // After a resize the overlay takes the window's new rectangle and is raised again above the
    // window's other children.
    if (objet == fenetre_ && event->type() == QEvent::Resize) {
        setGeometry(fenetre_->rect());
        raise();
    }
    return QWidget::eventFilter(objet, event);
}

void MarquesPasAPas::paintEvent(QPaintEvent*) {
    if (!fenetre_) return;
    const Projection& monde = fenetre_->Monde();
    const QRect zone = fenetre_->ZoneTrace();
    QPainter p(this);
    p.setClipRect(zone);
    if (ligne_) {
        // Magenta, or black when the window is drawn in black and white.
        QPen stylo(fenetre_->NoirEtBlanc() ? QColor(Qt::black) : QColor(Qt::magenta), 1,
                   Qt::DashLine);
        p.setPen(stylo);
        const int x = monde.WPX(*ligne_);
        p.drawLine(x, zone.top(), x, zone.bottom());
    }
    if (croix_) {
        const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize taille = ecran ? ecran->size() : QSize(1024, 768);
        // The arm lengths follow the screen size: a 1920 × 1080 screen gives 1920/100 = 19, halved
        // to 9 pixels across, and 1080/80 = 13, halved to 6 pixels up and down.
        const int dx = std::max(taille.width() / 100, 2) / 2;
        const int dy = std::max(taille.height() / 80, 2) / 2;
        const QPoint c(monde.WPX(croix_->x()), monde.WPY(croix_->y()));
        p.setPen(QPen(couleurCroix_, 3));
        p.drawLine(c.x() - dx, c.y(), c.x() + dx, c.y());
        p.drawLine(c.x(), c.y() - dy, c.x(), c.y() + dy);
    }
}

} // namespace pelavorine
