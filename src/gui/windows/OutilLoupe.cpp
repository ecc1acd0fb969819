/*
 * The zoom tool: a left press in a curve window starts a rectangle, moves stretch it and release
 * zooms that window on it. `fenetre_` marks a rectangle in progress and the window it belongs to,
 * while `depart_` and `fin_` hold its corners. Every corner is kept inside the plot zone, and the
 * other handlers ignore every window but the one holding the rectangle.
 */
#include "gui/windows/OutilLoupe.h"

#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelavorine {

namespace {

// Clamps each coordinate to the plot zone, e.g. a zone from x 40 to 400 turns x 10 into 40.
QPoint DansLaZone(const TFenCourbe& fenetre, QPoint p) {
    const QRect zone = fenetre.ZoneTrace();
    return QPoint(std::clamp(p.x(), zone.left(), zone.right()),
                  std::clamp(p.y(), zone.top(), zone.bottom()));
}

} // namespace

OutilLoupe::OutilLoupe(ReparteurOutils& reparteur) : reparteur_(reparteur) {
    reparteur_.Inscrire(outil::Loupe, this);
}

OutilLoupe::~OutilLoupe() {
    reparteur_.Inscrire(outil::Loupe, nullptr);
}

void OutilLoupe::Demarrer() {
    reparteur_.Demarrer(outil::Loupe);
}

void OutilLoupe::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Drops any earlier rectangle and repaints its window, which may be another one.
    Effacer();
    depart_ = fin_ = DansLaZone(fenetre, event->position().toPoint());
    fenetre_ = &fenetre;
    fenetre.update();
}

void OutilLoupe::Deplacement(TFenCourbe& fenetre, QMouseEvent*, const QPoint& position) {
    // Ignores moves in other windows and moves made with no press, since `fenetre_` is null then.
    if (fenetre_ != &fenetre) return;
    fin_ = DansLaZone(fenetre, position);
    fenetre.update();
}

void OutilLoupe::Relache(TFenCourbe& fenetre, QMouseEvent* event) {
    if (fenetre_ != &fenetre || event->button() != Qt::LeftButton) return;
    fin_ = DansLaZone(fenetre, event->position().toPoint());
    // Built before `Effacer` clears `fenetre_`.
    const QRect rectangle(depart_, fin_);
    Effacer();
    // One rectangle, one zoom: the tool then ends.
    reparteur_.Arreter(outil::Loupe);
    fenetre.Zoomer(rectangle);
}

void OutilLoupe::Peindre(TFenCourbe& fenetre, QPainter& peintre) {
    if (fenetre_ != &fenetre) return;
    peintre.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(Rectangle());
}

void OutilLoupe::FenetreChangee(TFenCourbe& fenetre) {
    if (fenetre_ == &fenetre) Effacer();
}

void OutilLoupe::Terminer() {
    Effacer();
    reparteur_.Arreter(outil::Loupe);
}

// `fenetre_` is cleared before the repaint, so `Peindre` no longer draws the rectangle.
void OutilLoupe::Effacer() {
    if (TFenCourbe* f = fenetre_) {
        fenetre_ = nullptr;
        f->update();
    }
}

} // namespace pelavorine
