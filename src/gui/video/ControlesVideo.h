#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

namespace pelavorine {

// The video controls under an image window's picture: one frame back, one frame on, back to
// the start, and the information panel (length and frame duration).
class ControlesVideo : public QWidget {
    Q_OBJECT
public:
    explicit ControlesVideo(QWidget* parent = nullptr);

    // "Durée " + length + " ms  (" + frame duration + " ms par image)".
    static QString TexteInfo(double dureeMs, double dureeImageMs);
    void FixerInfo(double dureeMs, double dureeImageMs);
    QString Info() const;
    int Hauteur() const;

signals:
    void reculer();
    void avancer();
    void rembobiner();

private:
    QLabel* info_ = nullptr;
};

} // namespace pelavorine
