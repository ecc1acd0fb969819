#pragma once

#include "Http.h"
#include "Json.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace pelavorine::phyphox {

// The phone's remote-access interface: JSON answers to GET requests.
class Telephone {
public:
    Telephone(Adresse adresse, std::chrono::milliseconds delai)
        : adresse_(std::move(adresse)), delai_(delai) {}

    // The answer read as JSON; nothing when the phone does not answer, answers an error status
    // or something that is not JSON.
    std::optional<Json> Demander(std::string_view chemin) const;
    // /control?cmd=…; true when the phone answers {"result": true}.
    bool Commander(std::string_view commande) const;

private:
    Adresse adresse_;
    std::chrono::milliseconds delai_;
};

} // namespace pelavorine::phyphox
