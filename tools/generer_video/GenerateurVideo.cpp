/*
 * Draws synthetic test frames with QPainter and encodes them into a video file through libavformat
 * and libavcodec. Each frame either carries its number as 16 black-or-white blocks above
 * seven-segment digits, or shows a bouncing ball placed by PositionBalle at the frame's time;
 * LireNumero reads the blocks back through the same BlocBit layout, so drawing and reading must
 * agree on it. GenererVideo checks the parameters and sets up container, stream and encoder. For
 * each frame it then draws an RGB32 QImage, converts it to YUV 4:2:0 with swscale and passes it to
 * Encodage::Envoyer, which drains the packets into the container. A final null frame flushes the
 * encoder before the trailer, and Encodage owns every libav object, so each early return frees
 * them.
 */
#include "generateur/GenerateurVideo.h"

#include <QFile>
#include <QPainter>

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace pelavorine {

namespace {

// ---- Drawing -------------------------------------------------------------------------------

// The bits' blocks: 8 columns by 2 rows over the top half of the frame.
constexpr int kBits = 16;
// Bit b sits at column b % 8 and row b / 8, each block width/8 by height/4, so the two rows fill
// the top half; e.g. at 320x240 bit 10 is the 40x60 rectangle at (80, 60).
QRect BlocBit(int bit, int largeur, int hauteur) {
    const int l = largeur / 8;
    const int h = hauteur / 4;
    return QRect((bit % 8) * l, (bit / 8) * h, l, h);
}

// A digit as seven segments drawn with rectangles: no font is needed, so the drawing works
// without a graphical session.
void DessinerChiffre(QPainter& p, int chiffre, const QRectF& r) {
    // Bit s of an entry lights segments[s] below, in the order a to g.
    static constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                    0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Each vertical segment spans half the height, so b and c (or f and e) stack to the full
    // digit.
    const double e = r.width() / 5; // thickness
    const double l = r.width(), h = r.height() / 2;
    const QRectF segments[7] = {
        {r.left(), r.top(), l, e},             // a: top
        {r.right() - e, r.top(), e, h},        // b: top right
        {r.right() - e, r.top() + h, e, h},    // c: bottom right
        {r.left(), r.bottom() - e, l, e},      // d: bottom
        {r.left(), r.top() + h, e, h},         // e: bottom left
        {r.left(), r.top(), e, h},             // f: top left
        {r.left(), r.top() + h - e / 2, l, e}, // g: middle
    };
    // chiffre indexes kSegments directly, so it must be 0 to 9.
    for (int s = 0; s < 7; ++s)
        if (kSegments[chiffre] & (1 << s)) p.fillRect(segments[s], p.pen().color());
}

void DessinerNombre(QPainter& p, int nombre, const QRectF& zone) {
    const QString texte = QString::number(nombre);
    // The zone is cut into at least three equal slots, so short numbers keep the width of three
    // digits: a 256-wide zone gives "7" slots of 85.3 and "1234" slots of 64.
    const double pas = zone.width() / std::max<qsizetype>(texte.size(), 3);
    // A digit takes 70 % of its slot but at most half the zone's height: slot 85.3 gives 59.7,
    // capped to 36 in a 72-high zone.
    const double largeur = std::min(pas * 0.7, zone.height() * 0.5);
    for (qsizetype i = 0; i < texte.size(); ++i)
        DessinerChiffre(p, texte[i].digitValue(),
                        QRectF(zone.left() + i * pas, zone.top(), largeur, zone.height()));
}

// The example's scene: 200 pixels a metre at 640 x 360, the ground 0.2 m above the bottom.
constexpr double kLargeurScene = 3.2; // metres across the frame
constexpr double kSol = 0.2;

void DessinerBalle(QPainter& p, int numero, const ParametresVideo& v) {
    // Pixels per metre: 640 / 3.2 = 200.
    const double echelle = v.largeur / kLargeurScene;
    // Flips y, since screen rows grow downward, and lifts by the ground height: at 640x360, y = 0
    // maps to row 360 - 0.2 * 200 = 320.
    const auto ecran = [&](double x, double y) {
        return QPointF(x * echelle, v.hauteur - (kSol + y) * echelle);
    };
    p.fillRect(QRect(0, 0, v.largeur, v.hauteur), QColor(200, 225, 245));
    const QPointF sol = ecran(0, 0);
    p.fillRect(QRectF(0, sol.y(), v.largeur, v.hauteur - sol.y()), QColor(110, 150, 80));
    // The ruler: ten bars of 10 cm, black and white, 1 m in all, high on the left.
    for (int i = 0; i < 10; ++i) {
        // ecran gives the bar's top edge at 1.35 m, and the rectangle extends down 0.04 m; each
        // bar is 0.1 * 200 = 20 px wide at 640.
        const QPointF coin = ecran(0.1 + 0.1 * i, 1.35);
        p.fillRect(QRectF(coin.x(), coin.y(), 0.1 * echelle, 0.04 * echelle),
                   i % 2 ? Qt::white : Qt::black);
    }
    // Frame time is numero / fps: frame 25 at 25 fps is t = 1 s.
    const QPointF balle = PositionBalle(double(numero) / v.imagesParSeconde);
    const QPointF centre = ecran(balle.x(), balle.y());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    // The 0.05 m radius matches rayon in PositionBalle, so the resting ball touches the ground.
    p.drawEllipse(centre, 0.05 * echelle, 0.05 * echelle);
    // DessinerChiffre fills with the pen's colour, so the pen is set again after NoPen.
    p.setPen(Qt::black);
    DessinerNombre(p, numero,
                   QRectF(v.largeur * 0.85, v.hauteur * 0.03, v.largeur * 0.13, v.hauteur * 0.08));
}

void DessinerNumero(QPainter& p, int numero, const ParametresVideo& v) {
    p.fillRect(QRect(0, 0, v.largeur, v.hauteur), QColor(128, 128, 128));
    for (int bit = 0; bit < kBits; ++bit)
        p.fillRect(BlocBit(bit, v.largeur, v.hauteur), (numero >> bit) & 1 ? Qt::white : Qt::black);
    p.setPen(Qt::white);
    DessinerNombre(p, numero,
                   QRectF(v.largeur * 0.1, v.hauteur * 0.6, v.largeur * 0.8, v.hauteur * 0.3));
}

// ---- Encoding ------------------------------------------------------------------------------

const AVCodec* TrouverEncodeur(const ParametresVideo& v) {
    // A named encoder that libavcodec lacks yields null, with no fallback.
    if (!v.codec.isEmpty()) return avcodec_find_encoder_by_name(v.codec.toUtf8().constData());
    if (const AVCodec* x264 = avcodec_find_encoder_by_name("libx264")) return x264;
    return avcodec_find_encoder(AV_CODEC_ID_MPEG4);
}

// What the encoder needs freed however it ends.
struct Encodage {
    AVFormatContext* format = nullptr;
    AVCodecContext* codeur = nullptr;
    AVFrame* trame = nullptr;
    AVPacket* paquet = nullptr;
    SwsContext* conversion = nullptr;
    bool fichierOuvert = false;
    // Each free call accepts the null members an early return leaves.
    ~Encodage() {
        sws_freeContext(conversion);
        av_packet_free(&paquet);
        av_frame_free(&trame);
        avcodec_free_context(&codeur);
        if (format) {
            // pb is closed only when avio_open opened it; AVFMT_NOFILE formats handle their own
            // output.
            if (fichierOuvert) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends one frame (nullptr: the end) and writes every packet it gives.
    bool Envoyer(const AVFrame* image) {
        if (avcodec_send_frame(codeur, image) < 0) return false;
        for (;;) {
            const int r = avcodec_receive_packet(codeur, paquet);
            // EAGAIN means the encoder wants more input; EOF follows the flush once drained; both
            // end this call successfully.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return false;
            // Each frame lasts one tick: the container's length then counts the last one.
            if (paquet->duration <= 0) paquet->duration = 1;
            // Converts from 1/fps to the stream's time base, which avformat_write_header may have
            // replaced.
            av_packet_rescale_ts(paquet, codeur->time_base, format->streams[0]->time_base);
            paquet->stream_index = 0;
            // The muxer takes the packet's data and resets it, so paquet is ready for the next
            // receive.
            if (av_interleaved_write_frame(format, paquet) < 0) return false;
        }
    }
};

} // namespace

QPointF PositionBalle(double t) {
    // Thrown from (0.25, 0.25) m at (1.3, 4.0) m/s; each bounce on the ground (its centre one
    // radius above it) keeps 65 % of the vertical speed, and the ball rests once that is small.
    constexpr double g = 9.81, rayon = 0.05, restitution = 0.65;
    // x grows without bound, even once the ball rests.
    const double x = 0.25 + 1.3 * t;
    double y0 = 0.25, vy = 4.0, debut = 0;
    for (;;) {
        // Landing time of this flight: y0 + vy s - g s^2 / 2 = rayon.
        const double s = (vy + std::sqrt(vy * vy + 2 * g * (y0 - rayon))) / g;
        if (t <= debut + s) {
            const double u = t - debut;
            return {x, y0 + vy * u - g * u * u / 2};
        }
        // First flight: s = (4 + sqrt(16 + 2 * 9.81 * 0.2)) / 9.81 = 0.863 s.
        debut += s;
        // The landing speed is vy - g s, here 4 - 8.46 = -4.46, so the rebound is 2.90 m/s; from
        // y0 = rayon each flight lands at the speed it left, and every bounce scales it by 0.65,
        // so the loop ends.
        vy = -restitution * (vy - g * s);
        y0 = rayon;
        // Below 0.3 m/s the ball stays at one radius above the ground for any later t.
        if (vy < 0.3) return {x, rayon};
    }
}

QImage ImageGeneree(const ParametresVideo& parametres, int numero) {
    // Format_RGB32 matches AV_PIX_FMT_RGB32 in the swscale conversion; both drawings first fill
    // the whole frame.
    QImage image(parametres.largeur, parametres.hauteur, QImage::Format_RGB32);
    QPainter p(&image);
    if (parametres.contenu == ContenuVideo::Balle)
        DessinerBalle(p, numero, parametres);
    else
        DessinerNumero(p, numero, parametres);
    return image;
}

int LireNumero(const QImage& image) {
    if (image.width() < 16 || image.height() < 8) return -1;
    int numero = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        // Reading each block's centre keeps away from its edges, where compression blurs; grey
        // above 128 counts as 1, so results run from 0 to 65535.
        const QPoint centre = BlocBit(bit, image.width(), image.height()).center();
        if (qGray(image.pixel(centre)) > 128) numero |= 1 << bit;
    }
    return numero;
}

QString EncodeurVideo(const ParametresVideo& parametres) {
    const AVCodec* codec = TrouverEncodeur(parametres);
    // Empty when no encoder is found.
    return codec ? QString::fromUtf8(codec->name) : QString();
}

QString GenererVideo(const QString& chemin, const ParametresVideo& v) {
    av_log_set_level(AV_LOG_ERROR);
    // YUV 4:2:0 halves chroma in both directions, hence the even sizes.
    if (v.largeur < 16 || v.hauteur < 16 || v.largeur % 2 || v.hauteur % 2 || v.nbImages < 1 ||
        v.imagesParSeconde < 1 || v.intervalleCles < 1)
        return QStringLiteral("Paramètres de la vidéo incorrects");
    const QByteArray nom = QFile::encodeName(chemin);
    Encodage e;
    // The container is chosen from the file name's extension.
    if (avformat_alloc_output_context2(&e.format, nullptr, nullptr, nom.constData()) < 0)
        return QStringLiteral("Format de fichier inconnu : %1").arg(chemin);
    const AVCodec* codec = TrouverEncodeur(v);
    if (!codec) return QStringLiteral("Encodeur vidéo absent : %1").arg(v.codec);
    AVStream* flux = avformat_new_stream(e.format, nullptr);
    e.codeur = avcodec_alloc_context3(codec);
    e.trame = av_frame_alloc();
    e.paquet = av_packet_alloc();
    // Encodage frees whichever of these were allocated.
    if (!flux || !e.codeur || !e.trame || !e.paquet) return QStringLiteral("Mémoire insuffisante");

    AVCodecContext* c = e.codeur;
    c->width = v.largeur;
    c->height = v.hauteur;
    // Time base 1/fps, so pts n is frame n.
    c->time_base = AVRational{1, v.imagesParSeconde};
    c->framerate = AVRational{v.imagesParSeconde, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = v.intervalleCles;
    c->keyint_min = v.intervalleCles;
    // Without B-frames packets leave in display order.
    c->max_b_frames = 0;
    c->thread_count = 1; // the same bytes on every run
    // Containers such as MP4 expect the codec headers as extradata.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (QByteArray(codec->name) == "libx264") {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "crf", "23", 0);
        // x264 keeps its own keyframe rules, so the interval and the absence of scene cuts and
        // B-frames are repeated here.
        const QByteArray x264 = QStringLiteral("keyint=%1:min-keyint=%1:scenecut=0:bframes=0")
                                    .arg(v.intervalleCles)
                                    .toUtf8();
        av_opt_set(c->priv_data, "x264-params", x264.constData(), 0);
    } else {
        // Constant quality, and no keyframe where the picture changes much.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        // Quantiser 4, converted to the lambda units global_quality expects.
        c->global_quality = FF_QP2LAMBDA * 4;
        av_opt_set_int(c, "sc_threshold", 1000000000, AV_OPT_SEARCH_CHILDREN);
    }
    if (avcodec_open2(c, codec, nullptr) < 0)
        return QStringLiteral("Encodeur vidéo inutilisable : %1")
            .arg(QString::fromUtf8(codec->name));
    // Copied after avcodec_open2 so the stream gets the extradata the encoder produced.
    if (avcodec_parameters_from_context(flux->codecpar, c) < 0)
        return QStringLiteral("Encodeur vidéo inutilisable");
    flux->time_base = c->time_base;
    if (!(e.format->oformat->flags & AVFMT_NOFILE)) {
        if (avio_open(&e.format->pb, nom.constData(), AVIO_FLAG_WRITE) < 0)
            return QStringLiteral("Écriture impossible : %1").arg(chemin);
        e.fichierOuvert = true;
    }
    if (avformat_write_header(e.format, nullptr) < 0)
        return QStringLiteral("Écriture impossible : %1").arg(chemin);

    // One frame buffer is allocated and reused for every image.
    e.trame->format = c->pix_fmt;
    e.trame->width = c->width;
    e.trame->height = c->height;
    if (av_frame_get_buffer(e.trame, 0) < 0) return QStringLiteral("Mémoire insuffisante");
    e.conversion = sws_getContext(v.largeur, v.hauteur, AV_PIX_FMT_RGB32, v.largeur, v.hauteur,
                                  c->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!e.conversion) return QStringLiteral("Conversion des images impossible");
    for (int n = 0; n < v.nbImages; ++n) {
        const QImage image = ImageGeneree(v, n);
        // The encoder may still hold the previous buffer; this gives a private one if so.
        if (av_frame_make_writable(e.trame) < 0) return QStringLiteral("Mémoire insuffisante");
        // RGB32 is a single plane.
        const uint8_t* source[4] = {image.constBits(), nullptr, nullptr, nullptr};
        const int pas[4] = {int(image.bytesPerLine()), 0, 0, 0};
        sws_scale(e.conversion, source, pas, 0, v.hauteur, e.trame->data, e.trame->linesize);
        e.trame->pts = n;
        if (!e.Envoyer(e.trame)) return QStringLiteral("Encodage de l'image %1 impossible").arg(n);
    }
    // The null frame makes the encoder emit the frames it still holds; the trailer then completes
    // the container.
    if (!e.Envoyer(nullptr) || av_write_trailer(e.format) < 0)
        return QStringLiteral("Écriture impossible : %1").arg(chemin);
    return {};
}

} // namespace pelavorine
