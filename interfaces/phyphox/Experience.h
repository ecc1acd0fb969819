#pragma once

#include "Json.h"

#include <optional>
#include <string>
#include <vector>

namespace pelavorine::phyphox {

// A buffer offered as an input, with the buffer that dates its values ("" when none does:
// a buffer of one value, constant through the block).
struct Voie {
    std::string nom;
    std::string temps;
};

// What the phone's /config tells of the experiment running on it.
struct Experience {
    std::string titre;
    std::string crc;         // changes when another experiment is loaded
    std::vector<Voie> voies; // at most MaxVoies, in the order of the buffers
};

constexpr size_t MaxVoies = 8;

// Reads a /config answer: the time buffers are the "t" outputs of the sensor inputs; every
// other buffer becomes an input, dated by the time buffer of the sensor that fills it, else by
// the first time buffer; a buffer of size 1, or one with no time buffer at all, is read as a
// single value. Nothing when the answer has no buffer list.
std::optional<Experience> LireExperience(const Json& config);

} // namespace pelavorine::phyphox
