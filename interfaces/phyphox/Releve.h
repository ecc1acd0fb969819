#pragma once

#include "Experience.h"
#include "Json.h"

#include <optional>
#include <string>
#include <vector>

namespace pelavorine::phyphox {

// The samples of the chosen inputs gathered since the experiment started, and their values
// resampled onto a regular time grid.
class Releve {
public:
    explicit Releve(std::vector<Voie> voies);

    // The path of the next /get request: everything at first, then only what is newer than
    // the last time kept for each time buffer.
    std::string Requete() const;
    // Adds the samples of a /get answer; false when it is not one. Samples not newer than the
    // last kept for their time buffer are dropped: the thresholds travel rounded, the phone may
    // send the last sample again.
    bool Ajouter(const Json& reponse);

    // The latest time (s) up to which every chosen input is known; nothing before the first
    // sample of every time buffer.
    std::optional<double> Connu() const;
    // Input `k` at time t (s): linear between its two neighbouring samples, the first sample
    // before it, the last after it; NaN while it has no value. Null values are skipped.
    double Valeur(size_t k, double t) const;

private:
    struct Groupe {
        std::string temps;
        std::vector<double> instants; // increasing
        std::vector<size_t> voies;    // indices into voies_
    };
    struct Serie {
        std::vector<double> t, v; // the non-null samples
        double unique = 0;        // a single-value buffer's value (NaN until read)
    };
    std::vector<Voie> voies_;
    std::vector<Groupe> groupes_;
    std::vector<Serie> series_;
};

// The buffer name encoded for a query (letters, digits and -_.~ pass as they are).
std::string EncoderNom(const std::string& nom);

} // namespace pelavorine::phyphox
