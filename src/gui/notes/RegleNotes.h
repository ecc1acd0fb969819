#pragma once

#include <QWidget>

namespace pelavorine {

// The notes' ruler: a graduation in "ARIAL" 10 points and three markers, the first-line
// indent, the paragraph indent and the right indent of the current paragraph (points at 4/3
// pixel each, 2 pixels in; the right one placed from the right edge).
class RegleNotes : public QWidget {
    Q_OBJECT
public:
    explicit RegleNotes(QWidget* parent = nullptr);

    // Indents in points.
    void FixerRetraits(double premiereLigne, double gauche, double droit);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double premiereLigne_ = 0;
    double gauche_ = 0;
    double droit_ = 0;
};

} // namespace pelavorine
