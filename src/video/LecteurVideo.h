#pragma once

#include "video/ImageVideo.h"

#include <QString>

#include <memory>

namespace pelavorine {

// Why a file did not open as a video. PasUneVideo: the file is read but holds no moving
// pictures (a still picture, a sound only): the caller may try it as a picture.
enum class EchecVideo {
    Aucun,
    FichierAbsent,
    FormatInconnu,
    PasUneVideo,
    CodecNonPrisEnCharge,
    Endommage,
};

// A video file read frame by frame, exactly: frame k (0-based) is the k-th frame in
// presentation order, whatever the container (AVI, MPG, MP4, MKV, MOV, WebM...). Going to a
// frame seeks to the keyframe at or before it and decodes up to it; the next frame is just
// decoded; the frames decoded on the way to a frame are kept (within a budget of memory) so
// that stepping back over them is free, and stepping back never decodes from the start of the
// file unless the frame's keyframe is the first one. Frames are delivered as RGB32 pictures.
class LecteurVideo {
public:
    LecteurVideo();
    ~LecteurVideo();
    LecteurVideo(const LecteurVideo&) = delete;
    LecteurVideo& operator=(const LecteurVideo&) = delete;

    // The box the program shows when a file does not open (as a picture or a video).
    static QString MessageOuverture();

    // Opens `chemin` and shows its first frame; false with Echec() and Raison() set (the
    // player is then closed).
    bool Ouvrir(const QString& chemin);
    void Fermer();
    bool EstOuvert() const;
    EchecVideo Echec() const;
    // The precise reason of the last failure, in French, for the details of the box.
    QString Raison() const;

    int Largeur() const;
    int Hauteur() const;
    int NbImages() const;
    // The time between two frames, from the stream's frame rate (40 at 25 frames a second).
    double DureeImageMs() const;
    // The length: the number of frames times their duration.
    double DureeMs() const;
    // The frame shown, 0-based.
    int Courante() const;

    // Goes to frame `index`; false (the frame shown unchanged) when it is out of range or
    // cannot be decoded (Raison() then tells why).
    bool Image(int index);
    bool Suivante();
    bool Precedente();
    bool Rembobiner();
    // The frame shown, converted when first asked for.
    const ImageVideo& ImageCourante();

    // Frames the decoder has delivered since the file was opened (what a step cost).
    qint64 NbImagesDecodees() const;
    // The memory the frames kept for stepping back may use, in bytes (48 MiB unless changed:
    // a group of 25 frames of 720p; the last two frames shown are kept besides).
    void ChangerCapaciteCache(qint64 octets);

private:
    struct Etat;
    std::unique_ptr<Etat> d_;
};

} // namespace pelavorine
