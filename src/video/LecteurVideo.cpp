#include "video/LecteurVideo.h"

#include "video/CacheImages.h"
#include "video/IndexImages.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace pelavorine {

namespace {

// FFmpeg would print a line for every damaged packet: the player reports failures itself.
void FaireTaireFfmpeg() {
    static const bool fait = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)fait;
}

// Whether the first bytes of the file look like a container FFmpeg knows, the name aside: a
// file that does but fails to open is damaged, one that does not is of an unknown format.
bool FormatReconnu(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) return false;
    QByteArray tete = fichier.read(8192);
    const int taille = static_cast<int>(tete.size());
    tete.append(QByteArray(AVPROBE_PADDING_SIZE, '\0'));
    AVProbeData sonde{};
    sonde.filename = "";
    sonde.buf = reinterpret_cast<unsigned char*>(tete.data());
    sonde.buf_size = taille;
    int seuil = AVPROBE_SCORE_MAX / 4;
    return av_probe_input_format2(&sonde, 1, &seuil) != nullptr;
}

// Demuxers that read still pictures: FFmpeg shows a picture as a one-frame video stream.
bool LecteurDImages(const AVInputFormat* format) {
    const QByteArray nom(format->name);
    return nom == "image2" || nom.endsWith("_pipe");
}

} // namespace

struct LecteurVideo::Etat {
    EchecVideo echec = EchecVideo::Aucun;
    QString raison;
    QString chemin;

    AVFormatContext* format = nullptr;
    AVCodecContext* decodeur = nullptr;
    AVPacket* paquet = nullptr;
    AVFrame* trame = nullptr;
    AVFrame* montree = nullptr; // a reference on the frame shown
    SwsContext* conversion = nullptr;
    int flux = -1;

    IndexImages index;
    // The frames decoded on the way to a frame asked for, which stepping back then finds;
    // and the last frames shown, two of them. A forward step keeps only its frame among the
    // latter: holding every frame decoded would make the decoder take fresh memory for each.
    CacheImages cache{qint64{48} << 20};
    CacheImages recentes{0};
    int largeur = 0;
    int hauteur = 0;
    double dureeImageMs = 0;
    int courante = -1;
    ImageVideo convertie;
    bool convertieAJour = false;
    // The last frame the decoder delivered, -1 when the next step must seek first.
    int dernierDecode = -1;
    bool finFlux = false;
    qint64 nbDecodees = 0;

    ~Etat() { Liberer(); }

    void Liberer() {
        sws_freeContext(conversion);
        conversion = nullptr;
        av_frame_free(&montree);
        av_frame_free(&trame);
        av_packet_free(&paquet);
        avcodec_free_context(&decodeur);
        avformat_close_input(&format);
        cache.Vider();
        recentes.Vider();
        index = IndexImages();
        flux = -1;
        courante = -1;
        convertie = ImageVideo();
        convertieAJour = false;
        dernierDecode = -1;
        finFlux = false;
        largeur = hauteur = 0;
        dureeImageMs = 0;
    }

    bool Echouer(EchecVideo e, const QString& r) {
        Liberer();
        echec = e;
        raison = r;
        return false;
    }

    bool Ouvrir(const QString& nom);
    bool OuvrirFormat();
    void Indexer();
    double DureeImageDuFlux() const;
    bool Repositionner(int cle);
    int DecoderSuivante();
    bool Atteindre(int index);
    void Montrer(int index, const AVFrame* image);
    const ImageVideo& Convertir();
};

bool LecteurVideo::Etat::OuvrirFormat() {
    avformat_close_input(&format);
    if (avformat_open_input(&format, QFile::encodeName(chemin).constData(), nullptr, nullptr) < 0)
        return false;
    // Times for the packets that carry none (MPEG program streams): every frame is then
    // found by its presentation time.
    format->flags |= AVFMT_FLAG_GENPTS;
    if (flux >= 0) { // reopened: the same stream as before
        for (unsigned i = 0; i < format->nb_streams; ++i)
            format->streams[i]->discard = int(i) == flux ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    return true;
}

bool LecteurVideo::Etat::Ouvrir(const QString& nom) {
    Liberer();
    echec = EchecVideo::Aucun;
    raison.clear();
    chemin = nom;
    FaireTaireFfmpeg();
    const QFileInfo info(nom);
    QFile essai(nom);
    if (!info.isFile() || !essai.open(QIODevice::ReadOnly))
        return Echouer(EchecVideo::FichierAbsent, QStringLiteral("Fichier absent ou illisible"));
    essai.close();
    if (!OuvrirFormat())
        return FormatReconnu(nom)
                   ? Echouer(EchecVideo::Endommage, QStringLiteral("Fichier vidéo endommagé"))
                   : Echouer(EchecVideo::FormatInconnu,
                             QStringLiteral("Format de fichier inconnu"));
    if (avformat_find_stream_info(format, nullptr) < 0)
        return Echouer(EchecVideo::Endommage, QStringLiteral("Fichier vidéo endommagé"));
    if (LecteurDImages(format->iformat))
        return Echouer(EchecVideo::PasUneVideo,
                       QStringLiteral("Ce fichier est une image fixe, pas une vidéo"));
    for (unsigned i = 0; i < format->nb_streams && flux < 0; ++i) {
        const AVStream* s = format->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
            !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
            flux = static_cast<int>(i);
    }
    if (flux < 0)
        return Echouer(EchecVideo::PasUneVideo, QStringLiteral("Aucun flux vidéo dans ce fichier"));
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (int(i) != flux) format->streams[i]->discard = AVDISCARD_ALL;

    const AVCodecParameters* parametres = format->streams[flux]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parametres->codec_id);
    if (!codec)
        return Echouer(EchecVideo::CodecNonPrisEnCharge,
                       QStringLiteral("Codec vidéo non pris en charge"));
    decodeur = avcodec_alloc_context3(codec);
    paquet = av_packet_alloc();
    trame = av_frame_alloc();
    montree = av_frame_alloc();
    if (!decodeur || !paquet || !trame || !montree)
        return Echouer(EchecVideo::Endommage, QStringLiteral("Mémoire insuffisante"));
    // One thread: a frame comes out for each packet sent, with no delay to fill after a seek.
    decodeur->thread_count = 1;
    if (avcodec_parameters_to_context(decodeur, parametres) < 0 ||
        avcodec_open2(decodeur, codec, nullptr) < 0)
        return Echouer(EchecVideo::CodecNonPrisEnCharge,
                       QStringLiteral("Codec vidéo non pris en charge"));
    largeur = parametres->width;
    hauteur = parametres->height;
    if (largeur <= 0 || hauteur <= 0)
        return Echouer(EchecVideo::Endommage, QStringLiteral("Fichier vidéo endommagé"));

    Indexer();
    if (index.NbImages() == 0)
        return Echouer(EchecVideo::Endommage,
                       QStringLiteral("Fichier vidéo endommagé : aucune image"));
    if (index.NbImages() == 1)
        return Echouer(EchecVideo::PasUneVideo,
                       QStringLiteral("Ce fichier est une image fixe, pas une vidéo"));
    dureeImageMs = DureeImageDuFlux();
    if (!Atteindre(0))
        return Echouer(EchecVideo::Endommage,
                       QStringLiteral("Fichier vidéo endommagé : première image illisible"));
    return true;
}

// Every packet of the stream, read once without decoding: the frames' times and keyframes.
void LecteurVideo::Etat::Indexer() {
    qint64 precedent = -1;
    while (av_read_frame(format, paquet) >= 0) {
        // A packet the container marks to discard (outside its edit list) is decoded but never
        // shown: it is no frame of the video.
        if (paquet->stream_index == flux && !(paquet->flags & AV_PKT_FLAG_DISCARD)) {
            qint64 presentation = paquet->pts != AV_NOPTS_VALUE ? paquet->pts : paquet->dts;
            qint64 decodage = paquet->dts != AV_NOPTS_VALUE ? paquet->dts : presentation;
            // No time at all: the packet follows the one before (such files cannot be sought
            // in exactly anyway).
            if (presentation == AV_NOPTS_VALUE) presentation = decodage = precedent + 1;
            index.Ajouter(presentation, decodage, paquet->flags & AV_PKT_FLAG_KEY);
            precedent = presentation;
        }
        av_packet_unref(paquet);
    }
    index.Terminer();
    dernierDecode = -1; // the next frame asked for seeks
}

double LecteurVideo::Etat::DureeImageDuFlux() const {
    const AVStream* s = format->streams[flux];
    const AVRational debit = av_guess_frame_rate(format, const_cast<AVStream*>(s), nullptr);
    if (debit.num > 0 && debit.den > 0) return 1000.0 * debit.den / debit.num;
    // No rate given: the mean gap between the frames' times.
    const int n = index.NbImages();
    const double ecart = double(index.Presentation(n - 1) - index.Presentation(0)) / (n - 1);
    const double ms = 1000.0 * ecart * av_q2d(s->time_base);
    return ms > 0 ? ms : 40.0;
}

bool LecteurVideo::Etat::Repositionner(int cle) {
    avcodec_flush_buffers(decodeur);
    finFlux = false;
    dernierDecode = -1;
    if (av_seek_frame(format, flux, index.Decodage(cle), AVSEEK_FLAG_BACKWARD) >= 0) return true;
    // A container that cannot seek: read it again from its start.
    return OuvrirFormat();
}

// The next frame the decoder delivers into `trame`: its index, or -1 at the end of the stream
// or on an error that stops decoding. A damaged packet is passed over.
int LecteurVideo::Etat::DecoderSuivante() {
    for (;;) {
        const int recu = avcodec_receive_frame(decodeur, trame);
        if (recu == 0) {
            ++nbDecodees;
            const qint64 temps = trame->best_effort_timestamp != AV_NOPTS_VALUE
                                     ? trame->best_effort_timestamp
                                     : trame->pts;
            if (temps == AV_NOPTS_VALUE) return dernierDecode + 1;
            return index.IndexDe(temps);
        }
        if (recu != AVERROR(EAGAIN) || finFlux) return -1;
        if (av_read_frame(format, paquet) < 0) {
            finFlux = true;
            avcodec_send_packet(decodeur, nullptr); // drain what the decoder still holds
            continue;
        }
        if (paquet->stream_index == flux) avcodec_send_packet(decodeur, paquet);
        av_packet_unref(paquet);
    }
}

bool LecteurVideo::Etat::Atteindre(int cible) {
    if (cible < 0 || cible >= index.NbImages()) {
        raison = QStringLiteral("Image %1 hors de la vidéo").arg(cible);
        return false;
    }
    const AVFrame* gardee = recentes.Trouver(cible);
    if (!gardee) gardee = cache.Trouver(cible);
    if (gardee) {
        Montrer(cible, gardee);
        return true;
    }
    const int cle = index.CleAvant(cible);
    // The decoder goes on from where it is when the frame lies ahead in the same group.
    bool continuer =
        dernierDecode >= 0 && !finFlux && cible > dernierDecode && cle <= dernierDecode;
    int depart = cle;
    for (;;) {
        if (!continuer && !Repositionner(depart)) break;
        bool depasse = false;
        for (;;) {
            const int i = DecoderSuivante();
            if (i < 0) break;
            dernierDecode = i;
            if (i == cible) {
                recentes.Garder(i, trame);
                Montrer(cible, trame);
                return true;
            }
            cache.Garder(i, trame);
            if (i > cible) {
                depasse = true;
                break;
            }
        }
        // Past the frame without meeting it: the seek landed late, or the frame is damaged;
        // try once more from each keyframe before, down to the first.
        if (!depasse) break;
        if (!continuer) {
            if (depart == 0) break;
            depart = index.ClePrecedente(depart);
        }
        continuer = false;
    }
    dernierDecode = -1;
    echec = EchecVideo::Endommage;
    raison = QStringLiteral("Fichier vidéo endommagé : image %1 illisible").arg(cible);
    return false;
}

void LecteurVideo::Etat::Montrer(int i, const AVFrame* image) {
    av_frame_unref(montree);
    av_frame_ref(montree, image);
    courante = i;
    convertieAJour = false;
}

const ImageVideo& LecteurVideo::Etat::Convertir() {
    if (convertieAJour || courante < 0) return convertie;
    // Same size both sides, so the filter only matters for the chroma: the fast one costs a
    // quarter less than the bilinear one at 720p.
    conversion = sws_getCachedContext(
        conversion, montree->width, montree->height, static_cast<AVPixelFormat>(montree->format),
        largeur, hauteur, AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    if (!conversion) {
        convertie = ImageVideo();
        return convertie;
    }
    const int pas = (largeur * 4 + 63) & ~63;
    if (convertie.largeur != largeur || convertie.hauteur != hauteur || convertie.pas != pas)
        convertie = ImageVideo{largeur, hauteur, pas, QByteArray(qsizetype(pas) * hauteur, '\0')};
    uint8_t* destination[4] = {reinterpret_cast<uint8_t*>(convertie.octets.data()), nullptr,
                               nullptr, nullptr};
    const int pasDestination[4] = {pas, 0, 0, 0};
    sws_scale(conversion, montree->data, montree->linesize, 0, montree->height, destination,
              pasDestination);
    convertieAJour = true;
    return convertie;
}

LecteurVideo::LecteurVideo() : d_(std::make_unique<Etat>()) {}
LecteurVideo::~LecteurVideo() = default;

QString LecteurVideo::MessageOuverture() {
    return QStringLiteral("Ouverture impossible\r(Fichier absent, déjà utilisé ou format "
                          "incorrect !)");
}

bool LecteurVideo::Ouvrir(const QString& chemin) {
    return d_->Ouvrir(chemin);
}
void LecteurVideo::Fermer() {
    d_->Liberer();
}
bool LecteurVideo::EstOuvert() const {
    return d_->courante >= 0;
}
EchecVideo LecteurVideo::Echec() const {
    return d_->echec;
}
QString LecteurVideo::Raison() const {
    return d_->raison;
}
int LecteurVideo::Largeur() const {
    return d_->largeur;
}
int LecteurVideo::Hauteur() const {
    return d_->hauteur;
}
int LecteurVideo::NbImages() const {
    return d_->index.NbImages();
}
double LecteurVideo::DureeImageMs() const {
    return d_->dureeImageMs;
}
double LecteurVideo::DureeMs() const {
    return NbImages() * d_->dureeImageMs;
}
int LecteurVideo::Courante() const {
    return d_->courante;
}

bool LecteurVideo::Image(int index) {
    return EstOuvert() && d_->Atteindre(index);
}
bool LecteurVideo::Suivante() {
    return Image(d_->courante + 1);
}
bool LecteurVideo::Precedente() {
    return Image(d_->courante - 1);
}
bool LecteurVideo::Rembobiner() {
    return Image(0);
}
const ImageVideo& LecteurVideo::ImageCourante() {
    return d_->Convertir();
}
qint64 LecteurVideo::NbImagesDecodees() const {
    return d_->nbDecodees;
}
void LecteurVideo::ChangerCapaciteCache(qint64 octets) {
    d_->cache.ChangerCapacite(octets);
}

} // namespace pelavorine
