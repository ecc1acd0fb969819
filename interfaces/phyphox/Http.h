#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pelavorine::phyphox {

// "http://host[:port][/prefix]": what the settings give as the phone's address.
struct Adresse {
    std::string hote;
    int port = 80;
    std::string prefixe; // path before the requests' own, without the final '/'
};

// Reads an address; nothing when it is not a plain http address with a valid port.
std::optional<Adresse> LireAdresse(std::string_view texte);

// True for an address of this computer (localhost, 127.x.x.x, ::1).
bool EstBoucleLocale(const Adresse& adresse);

struct Reponse {
    int statut = 0;
    std::string corps;
};

// One HTTP/1.1 GET on a fresh connection, the whole exchange held within `delai` (name
// resolution excepted for a numeric host). Bodies sized by Content-Length, chunked or ended
// by the close are read. Nothing when the host cannot be reached, does not answer in time or
// answers something that is not HTTP.
std::optional<Reponse> Get(const Adresse& adresse, std::string_view chemin,
                           std::chrono::milliseconds delai);

} // namespace pelavorine::phyphox
