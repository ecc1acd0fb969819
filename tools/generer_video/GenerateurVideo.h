#pragma once

#include <QImage>
#include <QString>

namespace pelavorine {

// What the frames show. Numeros: the frame's number as 16 large black or white blocks (its
// bits, which survive any compression) above its digits; Balle: a ball thrown and bouncing,
// with a 1 m ruler of 10 cm bars for the scale, and the frame's digits in a corner.
enum class ContenuVideo { Numeros, Balle };

struct ParametresVideo {
    int largeur = 320; // even
    int hauteur = 240; // even
    int nbImages = 50;
    int imagesParSeconde = 25;
    // A keyframe every so many frames, and only there (no scene-cut keyframes, no B-frames).
    int intervalleCles = 25;
    ContenuVideo contenu = ContenuVideo::Numeros;
    // An encoder of libavcodec by name; empty: libx264 when present, else MPEG-4 part 2.
    QString codec;
};

// Writes the video to `chemin`, in the container its extension names (.mp4, .mkv, .avi...):
// an empty text, or what failed, in French.
QString GenererVideo(const QString& chemin, const ParametresVideo& parametres);

// The encoder GenererVideo uses for `parametres` ("libx264", "mpeg4"...).
QString EncodeurVideo(const ParametresVideo& parametres);

// Frame `numero` as drawn before encoding (RGB32).
QImage ImageGeneree(const ParametresVideo& parametres, int numero);

// The number a Numeros frame carries, read from its blocks after decoding; -1 when the
// picture is too small to hold them.
int LireNumero(const QImage& image);

// The ball's centre at `t` seconds, in metres from the left end of the ground (the example's
// expected positions).
QPointF PositionBalle(double t);

} // namespace pelavorine
