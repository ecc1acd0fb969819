#pragma once

#include <QWidget>

class QMenu;
class QPainter;

namespace pelavorine {

class TraceVecteurs;

// The vector plot's graph window: the axes, the trajectory in the curve colour and style,
// then the velocity and the acceleration arrows of the marked points and of the current point.
// It fills the plot's geometry from its own size and the trajectory's extent; a click marks
// or unmarks the nearest point, the pop-up menu carries the marking commands and the
// animation. What those do is the plot's (TraceVecteurs); the dialog hears `Change`.
class FenetreVecteurs : public QWidget {
    Q_OBJECT
public:
    FenetreVecteurs(TraceVecteurs& trace, QWidget* parent = nullptr);

    // The trajectory or the window changed: new axes, so new scales when automatic.
    void Recadrer();
    QMenu* MenuContextuel() const { return menu_; }
    // Draws the plot with the geometry of the window (the screen, or a page scaled to it).
    void Dessiner(QPainter& peintre) const;

Q_SIGNALS:
    // Marks or the current point changed from the window.
    void Change();
    void AnimationDemandee();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Marquage(void (TraceVecteurs::*commande)());

    TraceVecteurs& trace_;
    QMenu* menu_ = nullptr;
};

} // namespace pelavorine
