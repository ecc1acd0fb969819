#pragma once

#include <array>
#include <cstdint>

namespace pelavorine {

// The logic-outputs form's lists as the work keeps them: for each of the two ports in use, up
// to 40 bytes and their count; whether the lists are shown in hexadecimal; the interval
// between two bytes of a sequence; the direction of the walk and the current line. The rules
// that check, show and walk them live with the acquisition (SortiesLogiques).
struct EtatSortiesLogiques {
    static constexpr int NbLignes = 40;
    static constexpr int NbPorts = 2;
    static constexpr double IntervalleMinimum = 10; // ms: a sequence never goes faster
    enum Sens : std::uint8_t { Direct = 0, Inverse = 1 };
    using Liste = std::array<std::uint8_t, NbLignes>;

    // Bytes past a list's count are not part of it; the work file keeps them as they are.
    std::array<Liste, NbPorts> octets{};
    std::array<int, NbPorts> nombres{}; // 0..40
    bool hexadecimal = false;           // the first line was typed with "$"
    double intervalle = 1000;           // ms, at least IntervalleMinimum
    std::uint8_t sens = Direct;
    int ligne = 0; // 0..39

    bool operator==(const EtatSortiesLogiques&) const = default;
};

} // namespace pelavorine
