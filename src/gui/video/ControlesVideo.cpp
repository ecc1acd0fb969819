/*
 * Builds the strip of video buttons under an image window's picture and turns clicks into the
 * reculer, avancer and rembobiner signals; the owner does the stepping itself. The label on the
 * right shows the text TexteInfo formats. Hauteur gives the strip's preferred height, so the
 * window can reserve that space below the picture.
 */
#include "gui/video/ControlesVideo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <cmath>

namespace pelavorine {

namespace {

// Buttons auto-repeat while held, so holding a step button steps frame after frame; the caller
// turns repeat off where it is not wanted.
QToolButton* Bouton(QWidget* parent, const char* nom, QStyle::StandardPixmap icone,
                    const QString& bulle) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setIcon(parent->style()->standardIcon(icone));
    b->setToolTip(bulle);
    b->setAccessibleName(bulle);
    b->setAutoRepeat(true);
    return b;
}

// Example: 40 prints as "40" and 33.3667 as "33.37". The 1e-6 tolerance lets a value that is whole
// except for rounding noise print without decimals.
QString Millisecondes(double ms) {
    // Whole milliseconds read as such; a fractional frame duration (29.97 frames/s) keeps
    // two decimals.
    return std::abs(ms - std::round(ms)) < 1e-6 ? QString::number(std::llround(ms))
                                                : QString::number(ms, 'f', 2);
}

} // namespace

ControlesVideo::ControlesVideo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ControlesVideo"));
    // Fills the strip with the palette's window colour, so what is painted beneath it does not
    // show through.
    setAutoFillBackground(true);
    auto* ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(2, 2, 2, 2);
    QToolButton* debut =
        Bouton(this, "BoutonRembobiner", QStyle::SP_MediaSkipBackward, tr("Rembobiner"));
    QToolButton* arriere =
        Bouton(this, "BoutonImagePrecedente", QStyle::SP_MediaSeekBackward, tr("Image précédente"));
    QToolButton* avant =
        Bouton(this, "BoutonImageSuivante", QStyle::SP_MediaSeekForward, tr("Image suivante"));
    // Rewind is a single action; repeating it while held would only seek back to the same start.
    debut->setAutoRepeat(false);
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("InfoVideo"));
    ligne->addWidget(debut);
    ligne->addWidget(arriere);
    ligne->addWidget(avant);
    // Stretch factor 1 gives the label all the spare width, so the three buttons keep their
    // natural size on the left.
    ligne->addWidget(info_, 1);
    connect(debut, &QToolButton::clicked, this, &ControlesVideo::rembobiner);
    connect(arriere, &QToolButton::clicked, this, &ControlesVideo::reculer);
    connect(avant, &QToolButton::clicked, this, &ControlesVideo::avancer);
}

QString ControlesVideo::TexteInfo(double dureeMs, double dureeImageMs) {
    return tr("Durée ") + Millisecondes(dureeMs) + tr(" ms  (") + Millisecondes(dureeImageMs) +
           tr(" ms par image)");
}

void ControlesVideo::FixerInfo(double dureeMs, double dureeImageMs) {
    info_->setText(TexteInfo(dureeMs, dureeImageMs));
}

QString ControlesVideo::Info() const {
    return info_->text();
}

// Uses sizeHint rather than height(), because the strip may still be hidden or not yet laid out
// when the window computes the space to leave for it.
int ControlesVideo::Hauteur() const {
    return sizeHint().height();
}

} // namespace pelavorine
