#pragma once

#include <QtGlobal>

#include <list>
#include <unordered_map>

extern "C" {
struct AVFrame;
}

namespace pelavorine {

// The decoded frames kept for stepping back, by frame index, as references on the decoder's
// own pictures (no copy, no conversion), within a budget of bytes; the least recently used
// goes first. Stepping back through the frames decoded since a keyframe then costs nothing.
class CacheImages {
public:
    explicit CacheImages(qint64 capacite) : capacite_(capacite) {}
    ~CacheImages() { Vider(); }
    CacheImages(const CacheImages&) = delete;
    CacheImages& operator=(const CacheImages&) = delete;

    // Keeps a new reference on `image` as frame `index` (replacing one kept already).
    void Garder(int index, const AVFrame* image);
    // The frame kept as `index` (marked as just used), or nullptr; the cache keeps it.
    const AVFrame* Trouver(int index);
    bool Contient(int index) const { return images_.count(index) != 0; }
    void Vider();
    void ChangerCapacite(qint64 octets);
    int NbImages() const { return static_cast<int>(images_.size()); }

private:
    struct Entree {
        AVFrame* image;
        qint64 taille;
        std::list<int>::iterator place;
    };
    void Retirer(int index);
    void Limiter();

    qint64 capacite_;
    qint64 occupe_ = 0;
    std::list<int> usage_; // most recently used first
    std::unordered_map<int, Entree> images_;
};

} // namespace pelavorine
