/*
 * Keeps cloned references on decoded frames by index, charging each its packed picture size
 * against a byte budget. Every entry stores its iterator into the recency list, so a lookup moves
 * it to the front without searching, and Limiter drops entries from the back once the total
 * exceeds the budget.
 */
#include "video/CacheImages.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
}

namespace pelavorine {

void CacheImages::Garder(int index, const AVFrame* image) {
    // Dropping any entry already kept first keeps occupe_ correct and gives each index a single
    // place in usage_.
    Retirer(index);
    AVFrame* copie = av_frame_clone(image);
    if (!copie) return;
    // Packed size (alignment 1) from the format and dimensions; a negative error result is counted
    // as zero bytes.
    const int octets = av_image_get_buffer_size(static_cast<AVPixelFormat>(image->format),
                                                image->width, image->height, 1);
    usage_.push_front(index);
    images_[index] = {copie, octets > 0 ? octets : 0, usage_.begin()};
    occupe_ += images_[index].taille;
    Limiter();
}

const AVFrame* CacheImages::Trouver(int index) {
    const auto it = images_.find(index);
    if (it == images_.end()) return nullptr;
    // splice relinks the node itself, so the iterator stored in the entry stays valid.
    usage_.splice(usage_.begin(), usage_, it->second.place);
    return it->second.image;
}

void CacheImages::Vider() {
    for (auto& [index, entree] : images_)
        av_frame_free(&entree.image);
    images_.clear();
    usage_.clear();
    occupe_ = 0;
}

void CacheImages::ChangerCapacite(qint64 octets) {
    capacite_ = octets;
    Limiter();
}

void CacheImages::Retirer(int index) {
    const auto it = images_.find(index);
    if (it == images_.end()) return;
    occupe_ -= it->second.taille;
    usage_.erase(it->second.place);
    av_frame_free(&it->second.image);
    images_.erase(it);
}

// The two most recently used frames stay whatever the budget (the one shown among them).
void CacheImages::Limiter() {
    // Evicts from the least recent end.
    while (occupe_ > capacite_ && images_.size() > 2)
        Retirer(usage_.back());
}

} // namespace pelavorine
