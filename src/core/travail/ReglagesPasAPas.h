#pragma once

#include <algorithm>
#include <cmath>

namespace pelavorine {

// The step-by-step acquisition's settings, kept by the work from one opening of the window to
// the next while the program runs.
struct ReglagesPasAPas {
    enum Methode : int { Globale = 0, VoieParVoie = 1 };
    static constexpr int EchantillonsMaximum = 10000;

    int methode = Globale;
    bool tri = true;               // sort the points by increasing abscissa on closing
    int echantillons = 100;        // samples per reading
    double dureeParPoint = 1000.0; // µs per sample
    bool sansCurseur = false;      // no live reading and no live cross
    int pointCourant = 1;

    // The length of one reading in ms.
    double DureeTotale() const { return echantillons * dureeParPoint / 1000.0; }

    // Editing the samples or the duration per sample changes the total; editing the total
    // changes the duration per sample, rounded to a whole µs (at least 1).
    void FixerEchantillons(int n) { echantillons = std::clamp(n, 1, EchantillonsMaximum); }
    void FixerDureeParPoint(double us) {
        if (std::isfinite(us)) dureeParPoint = std::max(1.0, std::round(us));
    }
    void FixerDureeTotale(double ms) {
        if (std::isfinite(ms)) FixerDureeParPoint(ms * 1000.0 / echantillons);
    }
};

} // namespace pelavorine
