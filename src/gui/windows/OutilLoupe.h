#pragma once

#include "gui/windows/OutilFenetre.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

namespace pelavorine {

class ReparteurOutils;

// "&Loupe", tool 1 of the set: a rubber rectangle drawn with the left button in any curve
// window; on release the window zooms on it and the tool ends.
class OutilLoupe : public OutilFenetre {
public:
    explicit OutilLoupe(ReparteurOutils& reparteur);
    ~OutilLoupe() override;

    // The tool enters the set; the windows show the cross cursor.
    void Demarrer();

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Relache(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Peindre(TFenCourbe& fenetre, QPainter& peintre) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    void Terminer() override;

    bool EnCours() const { return !fenetre_.isNull(); }
    QRect Rectangle() const { return QRect(depart_, fin_).normalized(); }

private:
    void Effacer();

    ReparteurOutils& reparteur_;
    QPointer<TFenCourbe> fenetre_; // where the rectangle is being drawn
    QPoint depart_;
    QPoint fin_;
};

} // namespace pelavorine
