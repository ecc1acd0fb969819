#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace pelavorine {

class TFenCourbe;

// The marks of the step-by-step acquisition over one curve window: the dashed vertical line
// at the current point's abscissa and the cross at the live value. They lie on a transparent
// layer above the window's picture, so that the window may redraw its curves at any time
// without leaving or losing a mark.
class MarquesPasAPas : public QWidget {
    Q_OBJECT
public:
    explicit MarquesPasAPas(TFenCourbe& fenetre);

    // World abscissa of the line; none removes it.
    void FixerLigne(std::optional<double> x);
    // World position and colour of the cross; none removes it.
    void FixerCroix(std::optional<QPointF> position, const QColor& couleur = Qt::black);
    std::optional<double> Ligne() const { return ligne_; }
    std::optional<QPointF> Croix() const { return croix_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    QPointer<TFenCourbe> fenetre_;
    std::optional<double> ligne_;
    std::optional<QPointF> croix_;
    QColor couleurCroix_ = Qt::black;
};

} // namespace pelavorine
