/*
 * Chooses the device rate, and the whole number of frames gathered into each point, that give
 * points at a requested period. Evaluer scores one offered rate against the point rate, and
 * Meilleur orders two scored rates. ChoisirCadence keeps the best rate over a list.
 * ChoisirCadencePlage builds such a list from a stepped or continuous rate range and hands it to
 * ChoisirCadence. FrequenceInterpolation instead takes the fastest rate whose frames per point
 * need not be whole.
 */
#include "Cadence.h"

#include <cmath>
#include <vector>

namespace pelavorine::kit {

namespace {

// One rate as scored by Evaluer: its cadence, how far the period obtained is from the one asked,
// and whether that gap is within the exact tolerance.
struct Candidat {
    Cadence cadence;
    double ecart = 0; // relative error on the period
    bool exact = false;
};

// The whole factor that brings `frequence` nearest to the point rate, if any fits.
std::optional<Candidat> Evaluer(double frequence, double frequencePoints, int facteurMax) {
    if (!(frequence > 0) || !std::isfinite(frequence)) return std::nullopt;
    const double rapport = frequence / frequencePoints;
    if (rapport < 1.0 - 1e-6) return std::nullopt; // the device is too slow
    // Nearest whole factor, at least 1, so a rate just under the point rate (within the tolerance
    // above) still gives factor 1.
    const double arrondi = std::max(1.0, std::round(rapport));
    if (arrondi > facteurMax) return std::nullopt;
    Candidat c;
    c.cadence = {frequence, static_cast<int>(arrondi)};
    // Period obtained over period asked, less one. With points at 1000/s and a 2500/s device,
    // rapport 2.5 rounds to 3, giving 1200 µs for the 1000 µs asked, so ecart is 0.2.
    c.ecart = std::abs(arrondi / rapport - 1.0);
    c.exact = c.ecart <= 1e-6;
    return c;
}

// Strict order: any exact rate beats any inexact one. Among exact rates the lower wins; otherwise
// the smaller error wins, then the lower rate.
bool Meilleur(const Candidat& a, const Candidat& b) {
    if (a.exact != b.exact) return a.exact;
    if (a.exact) return a.cadence.frequence < b.cadence.frequence;
    if (a.ecart != b.ecart) return a.ecart < b.ecart;
    return a.cadence.frequence < b.cadence.frequence;
}

} // namespace

std::optional<Cadence> ChoisirCadence(std::span<const double> frequences, double periodeUs,
                                      int facteurMax) {
    if (!(periodeUs > 0) || !std::isfinite(periodeUs) || facteurMax < 1) return std::nullopt;
    const double frequencePoints = 1e6 / periodeUs;
    std::optional<Candidat> choisi;
    for (const double f : frequences) {
        const auto c = Evaluer(f, frequencePoints, facteurMax);
        if (c && (!choisi || Meilleur(*c, *choisi))) choisi = c;
    }
    if (!choisi) return std::nullopt;
    return choisi->cadence;
}

std::optional<Cadence> ChoisirCadencePlage(double minimum, double maximum, double pas,
                                           double periodeUs, int facteurMax) {
    if (!(periodeUs > 0) || !(minimum > 0) || !(maximum >= minimum) || pas < 0) return std::nullopt;
    const double frequencePoints = 1e6 / periodeUs;
    // The candidates worth trying: for each factor k, the device rates next to k × the point
    // rate. Factors beyond the one that reaches the minimum rate only add frames.
    std::vector<double> candidats;
    // Keeps a rate only inside the range. With a step it pushes the grid value nearest to f and
    // the one above it, each kept only if in range, so that ChoisirCadence judges both.
    const auto ajouter = [&](double f) {
        if (f < minimum - 1e-9 || f > maximum + 1e-9) return;
        if (pas > 0) {
            const double k = std::round((f - minimum) / pas);
            for (const double g : {minimum + std::floor(k) * pas, minimum + (k + 1) * pas})
                if (g >= minimum && g <= maximum + 1e-9) candidats.push_back(g);
        } else {
            candidats.push_back(f);
        }
    };
    // Smallest factor whose multiple of the point rate reaches the minimum, at least 1. At most 65
    // factors are tried, capped by facteurMax, stopping once a multiple passes the maximum.
    // Example: points every 1000 µs, range 300 to 5000 with step 700; kMin is 1, and f = 1000
    // gives grid values 1000 and 1700.
    const double kMin = std::max(1.0, std::ceil(minimum / frequencePoints - 1e-9));
    const int kMax = static_cast<int>(std::min<double>(facteurMax, kMin + 64));
    for (int k = static_cast<int>(kMin); k <= kMax; ++k) {
        const double f = k * frequencePoints;
        if (f > maximum * (1 + 1e-9)) break;
        ajouter(std::min(f, maximum));
    }
    return ChoisirCadence(candidats, periodeUs, facteurMax);
}

bool Cadence::Exacte(double periodeDemandeeUs) const {
    return frequence > 0 && periodeDemandeeUs > 0 &&
           std::abs(periodeUs() / periodeDemandeeUs - 1.0) <= 1e-6;
}

std::optional<double> FrequenceInterpolation(std::span<const double> frequences, double periodeUs,
                                             int facteurMax) {
    if (!(periodeUs > 0) || !std::isfinite(periodeUs)) return std::nullopt;
    std::optional<double> choisie;
    for (const double f : frequences) {
        // Frames per point, which need not be whole here: with points every 1000 µs, a 48000/s
        // rate gives 48.
        const double parPoint = f * periodeUs * 1e-6;
        if (!(f > 0) || !std::isfinite(f) || parPoint < 1.0 - 1e-9 || parPoint > facteurMax)
            continue;
        if (!choisie || f > *choisie) choisie = f;
    }
    return choisie;
}

} // namespace pelavorine::kit
