/*
 * Collects packets in any order and then, in Terminer, orders them by presentation time and lists
 * the keyframe positions; Terminer must run before any lookup, since all three searches rely on
 * the sorted tables.
 */
#include "video/IndexImages.h"

#include <algorithm>

namespace pelavorine {

void IndexImages::Ajouter(qint64 presentation, qint64 decodage, bool cle) {
    images_.push_back({presentation, decodage, cle});
}

void IndexImages::Terminer() {
    // Stable, so of packets sharing a time unique keeps the one added first, with its keyframe
    // flag.
    std::stable_sort(images_.begin(), images_.end(), [](const Image& a, const Image& b) {
        return a.presentation < b.presentation;
    });
    images_.erase(std::unique(images_.begin(), images_.end(),
                              [](const Image& a, const Image& b) {
                                  return a.presentation == b.presentation;
                              }),
                  images_.end());
    cles_.clear();
    for (int i = 0; i < NbImages(); ++i)
        if (images_[i].cle) cles_.push_back(i);
}

int IndexImages::IndexDe(qint64 temps) const {
    if (images_.empty()) return -1;
    const auto it =
        std::lower_bound(images_.begin(), images_.end(), temps,
                         [](const Image& image, qint64 t) { return image.presentation < t; });
    if (it == images_.end()) return NbImages() - 1;
    const int apres = static_cast<int>(it - images_.begin());
    if (apres == 0 || it->presentation == temps) return apres;
    // Between two frames: the nearer one.
    return temps - images_[apres - 1].presentation <= it->presentation - temps ? apres - 1 : apres;
}

int IndexImages::CleAvant(int index) const {
    const auto it = std::upper_bound(cles_.begin(), cles_.end(), index);
    // upper_bound finds the first key after index; with keys {0, 5, 9}, index 5 gives 5 and index
    // 4 gives 0.
    return it == cles_.begin() ? 0 : *(it - 1);
}

int IndexImages::ClePrecedente(int cle) const {
    const auto it = std::lower_bound(cles_.begin(), cles_.end(), cle);
    // lower_bound stops at cle itself, so the result lies strictly before it: keys {0, 5, 9}, cle
    // 5 gives 0.
    return it == cles_.begin() ? 0 : *(it - 1);
}

} // namespace pelavorine
