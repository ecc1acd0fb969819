#pragma once

#include <QtGlobal>

#include <vector>

namespace pelavorine {

// The frames of a video stream as its packets list them, read once when the video opens:
// frame k is the k-th smallest presentation time, whatever the order of decoding. A frame is
// then found by its time, which is what makes stepping exact, and the keyframe to seek to for
// any frame is known without decoding.
class IndexImages {
public:
    // One packet of the stream: its presentation time (the decoding time when it has none),
    // its decoding time (the presentation time when it has none) and whether it is a keyframe.
    void Ajouter(qint64 presentation, qint64 decodage, bool cle);
    // Sorts the frames once every packet is in; duplicated times are kept once.
    void Terminer();

    int NbImages() const { return static_cast<int>(images_.size()); }
    qint64 Presentation(int index) const { return images_[index].presentation; }
    // The decoding time of frame `index`: what a seek to its keyframe asks for.
    qint64 Decodage(int index) const { return images_[index].decodage; }
    // The frame whose presentation time is `temps`, or the nearest one (a decoder may report a
    // time slightly off its packet's); -1 when there is no frame.
    int IndexDe(qint64 temps) const;
    // The last keyframe at or before frame `index` (0 when none is marked before it: the
    // stream is decoded from its start).
    int CleAvant(int index) const;
    // The keyframe before `cle` (itself when it is the first).
    int ClePrecedente(int cle) const;

private:
    struct Image {
        qint64 presentation;
        qint64 decodage;
        bool cle;
    };
    std::vector<Image> images_;
    std::vector<int> cles_; // indexes of the keyframes, increasing
};

} // namespace pelavorine
