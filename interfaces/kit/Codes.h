#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pelavorine::kit {

// Raw codes of the library interface: signed 16-bit, 0 V = 0, full scale = 32768 codes,
// clamped to -32768..32767. A NaN reads as 0; a full scale that is not positive gives 0.
int32_t VersCode(double volts, double pleineEchelle);
double VersVolts(int32_t code, double pleineEchelle);

// The calibre (index into `pleinesEchelles`) whose range holds ±amplitude with the finest
// resolution: the smallest full scale >= |amplitude|; the widest when none holds it; nothing
// when the list is empty.
std::optional<size_t> ChoisirCalibre(std::span<const double> pleinesEchelles, double amplitude);

} // namespace pelavorine::kit
