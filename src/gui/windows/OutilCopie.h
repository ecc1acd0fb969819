#pragma once

#include "gui/windows/OutilFenetre.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

namespace pelavorine {

class ReparteurOutils;

// Tool 2 of the set, the rectangle of "Sélection manuelle" of the graphic copy: drawn with the
// left button in a curve window, anywhere in its client area (down to its last row). On
// release every tool ends and `copier` receives the window and the two corners.
class OutilCopie : public OutilFenetre {
public:
    explicit OutilCopie(ReparteurOutils& reparteur);
    ~OutilCopie() override;

    std::function<void(TFenCourbe&, QPoint, QPoint)> copier;

    void Demarrer();

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Relache(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Peindre(TFenCourbe& fenetre, QPainter& peintre) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    void Terminer() override;

    bool EnCours() const { return !fenetre_.isNull(); }

private:
    void Effacer();

    ReparteurOutils& reparteur_;
    QPointer<TFenCourbe> fenetre_;
    QPoint depart_;
    QPoint fin_;
};

} // namespace pelavorine
