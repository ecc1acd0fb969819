/*
 * Converts between volts and the interface's signed 16-bit codes at 32768 codes per full scale,
 * and picks the input range that best fits an amplitude.
 */
#include "Codes.h"

#include <algorithm>
#include <cmath>

namespace pelavorine::kit {

int32_t VersCode(double volts, double pleineEchelle) {
    if (std::isnan(volts) || !(pleineEchelle > 0)) return 0;
    // With a 10 V full scale, 5 V gives 16384, and 10 V gives 32768, which is clamped to 32767.
    const double code = std::round(volts * 32768.0 / pleineEchelle);
    return static_cast<int32_t>(std::clamp(code, -32768.0, 32767.0));
}

double VersVolts(int32_t code, double pleineEchelle) {
    return std::clamp(code, -32768, 32767) * pleineEchelle / 32768.0;
}

std::optional<size_t> ChoisirCalibre(std::span<const double> pleinesEchelles, double amplitude) {
    if (pleinesEchelles.empty()) return std::nullopt;
    const double a = std::abs(amplitude);
    std::optional<size_t> choisi;
    size_t plusLarge = 0;
    for (size_t i = 0; i < pleinesEchelles.size(); ++i) {
        const double e = pleinesEchelles[i];
        // Tracks the widest range as the fallback for when none reaches |amplitude|.
        if (e > pleinesEchelles[plusLarge]) plusLarge = i;
        if (e >= a && (!choisi || e < pleinesEchelles[*choisi])) choisi = i;
    }
    return choisi ? choisi : plusLarge;
}

} // namespace pelavorine::kit
