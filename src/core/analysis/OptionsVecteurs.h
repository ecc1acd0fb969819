#pragma once

#include <cstdint>

namespace pelavorine {

// The vector plot's display options, kept in the program's settings between runs. Colours are
// Windows values 0x00BBGGRR.
struct OptionsVecteurs {
    // Curve styles: 0 line, 1 small dot, 2 cross, 3 circle, 4 line and crosses, 5 line and
    // circles.
    static constexpr std::uint8_t StyleMaximum = 5;
    static constexpr std::int32_t CouleurEffacement = 0x00FFFFFF; // a vector removed: white

    bool echelleAutomatique = true;
    // World units of a vector per world unit drawn: a vector is drawn as its value / scale.
    double echelleVitesse = 1.0;
    double echelleAcceleration = 1.0;
    std::int32_t couleurVitesse = 0x00FF0000;      // blue
    std::int32_t couleurAcceleration = 0x000000FF; // red
    std::int32_t couleurCourbe = 0x00008000;       // green
    std::uint8_t styleCourbe = 3;
    bool afficheVitesse = true;
    bool afficheAcceleration = true;

    bool operator==(const OptionsVecteurs&) const = default;
};

} // namespace pelavorine
