/*
 * Drives the rubber rectangle of the graphic copy through the dispatcher. Demarrer activates the
 * tool, a left press anchors one corner inside the window, moves carry the other corner and
 * Peindre draws the dashed outline. Release ends every tool before handing both corners to copier.
 * fenetre_ is a guarded pointer to the window being dragged in; while it is null no rectangle
 * exists, and events from any other window are ignored.
 */
#include "gui/windows/OutilCopie.h"

#include "core/windows/OutilsActifs.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelavorine {

namespace {

// The dispatcher's rule for this tool: across the plot, down to the last client row.
QPoint Borne(const TFenCourbe& fenetre, QPoint p) {
    const Projection& m = fenetre.Monde();
    // Only the press is bounded here; Deplacement already receives a position kept inside the
    // plot.
    const PositionBornee b = BornerPosition(p.x(), p.y(), m.L(), m.W(), m.H(), m.B(), true);
    return QPoint(b.x, b.y);
}

} // namespace

OutilCopie::OutilCopie(ReparteurOutils& reparteur) : reparteur_(reparteur) {
    reparteur_.Inscrire(outil::CopieGraphique, this);
}

// The tool leaves the dispatcher, which would otherwise keep a pointer to a destroyed object.
OutilCopie::~OutilCopie() {
    reparteur_.Inscrire(outil::CopieGraphique, nullptr);
}

void OutilCopie::Demarrer() {
    Effacer();
    reparteur_.Demarrer(outil::CopieGraphique);
}

void OutilCopie::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    Effacer();
    depart_ = fin_ = Borne(fenetre, event->position().toPoint());
    fenetre_ = &fenetre;
    fenetre.update();
}

void OutilCopie::Deplacement(TFenCourbe& fenetre, QMouseEvent*, const QPoint& position) {
    if (fenetre_ != &fenetre) return;
    fin_ = position;
    fenetre.update();
}

void OutilCopie::Relache(TFenCourbe& fenetre, QMouseEvent* event) {
    if (fenetre_ != &fenetre || event->button() != Qt::LeftButton) return;
    // The corners are read before the tools end, since ending the tools can run Terminer and clear
    // the drag.
    const QPoint a = depart_;
    const QPoint b = fin_;
    Effacer();
    reparteur_.TerminerOutils();
    // The rubber rectangle is gone from the window before the copy reads it.
    fenetre.repaint();
    if (copier) copier(fenetre, a, b);
}

void OutilCopie::Peindre(TFenCourbe& fenetre, QPainter& peintre) {
    if (fenetre_ != &fenetre) return;
    peintre.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(QRect(depart_, fin_).normalized());
}

void OutilCopie::FenetreChangee(TFenCourbe& fenetre) {
    if (fenetre_ == &fenetre) Effacer();
}

void OutilCopie::Terminer() {
    Effacer();
    reparteur_.Arreter(outil::CopieGraphique);
}

void OutilCopie::Effacer() {
    if (TFenCourbe* f = fenetre_) {
        fenetre_ = nullptr;
        f->update();
    }
}

} // namespace pelavorine
