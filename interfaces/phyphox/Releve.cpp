/*
 * Collects the samples the phone's /get endpoint returns for the chosen buffers and gives their
 * value at any time. Channels that share a time buffer form a group. Requete asks each group only
 * for samples after its last kept instant. Ajouter appends the new samples of an answer to one
 * series per channel. Connu gives the time every group has reached, and Valeur interpolates a
 * series. Requete and Ajouter alternate: each threshold Requete sends is the last instant Ajouter
 * kept.
 */
#include "Releve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pelavorine::phyphox {

namespace {
// Marks a single-value channel that has not been read yet, and is what Valeur returns when there
// is no value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The values of one buffer in a /get answer, nullptr when it is missing.
const Json* Valeurs(const Json& reponse, const std::string& nom) {
    // The answer must have the shape {"buffer": {nom: {"buffer": [...]}}}. A missing level or a
    // non-array leaf gives nullptr, which lets callers tell an absent buffer from an empty one.
    const Json* tampons = reponse.membre("buffer");
    const Json* b = tampons ? tampons->membre(nom) : nullptr;
    const Json* v = b ? b->membre("buffer") : nullptr;
    return v && v->type() == Json::Type::Tableau ? v : nullptr;
}
} // namespace

// Any other byte is written as % and two uppercase hex digits, so a space becomes %20. A
// multi-byte UTF-8 character is encoded one byte at a time.
std::string EncoderNom(const std::string& nom) {
    std::string s;
    for (const char c : nom) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            s += c;
        } else {
            char h[4];
            std::snprintf(h, sizeof h, "%%%02X", u);
            s += h;
        }
    }
    return s;
}

// Groups channels by time buffer name, in the order each name first appears. For time buffers "t",
// "t", "" the result is one group "t" with indices 0 and 1, while channel 2 is read as a single
// value. Each series starts with `unique` at NaN, so Connu waits for single values.
Releve::Releve(std::vector<Voie> voies) : voies_(std::move(voies)), series_(voies_.size()) {
    for (size_t k = 0; k < voies_.size(); ++k) {
        series_[k].unique = NaN;
        if (voies_[k].temps.empty()) continue;
        auto g = std::find_if(groupes_.begin(), groupes_.end(),
                              [&](const Groupe& x) { return x.temps == voies_[k].temps; });
        if (g == groupes_.end()) {
            groupes_.push_back({voies_[k].temps, {}, {}});
            g = groupes_.end() - 1;
        }
        g->voies.push_back(k);
    }
}

std::string Releve::Requete() const {
    std::string r = "/get?";
    auto ajouter = [&](const std::string& nom, const std::string& valeur) {
        // "/get?" is 5 characters long, so '&' goes only before the second and later parameters.
        if (r.size() > 5) r += '&';
        r += EncoderNom(nom);
        r += '=';
        r += valeur;
    };
    for (const Groupe& g : groupes_) {
        if (g.instants.empty()) {
            // A group with no kept instant yet asks for its time buffer and its channels in full.
            ajouter(g.temps, "full");
            for (const size_t k : g.voies)
                ajouter(voies_[k].nom, "full");
            continue;
        }
        // Enough digits to give back exactly the time received.
        char seuil[40];
        // For example, a last instant of 2.5 gives the time buffer "2.5" and each channel "2.5|t".
        // This asks for values after that time, measured on buffer t.
        std::snprintf(seuil, sizeof seuil, "%.17g", g.instants.back());
        ajouter(g.temps, seuil);
        for (const size_t k : g.voies)
            ajouter(voies_[k].nom, std::string(seuil) + "|" + EncoderNom(g.temps));
    }
    // Single-value buffers are always requested in full, because Ajouter keeps only their last
    // element.
    for (size_t k = 0; k < voies_.size(); ++k)
        if (voies_[k].temps.empty()) ajouter(voies_[k].nom, "full");
    return r;
}

bool Releve::Ajouter(const Json& reponse) {
    // An answer without a "buffer" member is rejected before anything is changed.
    if (!reponse.membre("buffer")) return false;
    for (size_t k = 0; k < voies_.size(); ++k)
        if (voies_[k].temps.empty())
            if (const Json* v = Valeurs(reponse, voies_[k].nom); v && !v->elements().empty())
                series_[k].unique = v->elements().back().nombre();
    for (Groupe& g : groupes_) {
        const Json* temps = Valeurs(reponse, g.temps);
        // A missing time or channel buffer makes the whole answer fail. Groups handled earlier in
        // this loop keep what they already appended.
        if (!temps) return false;
        // Only the samples every buffer of the group already holds: the rest comes next time.
        size_t n = temps->elements().size();
        std::vector<const Json*> valeurs;
        for (const size_t k : g.voies) {
            const Json* v = Valeurs(reponse, voies_[k].nom);
            if (!v) return false;
            n = std::min(n, v->elements().size());
            valeurs.push_back(v);
        }
        for (size_t i = 0; i < n; ++i) {
            const double t = temps->elements()[i].nombre();
            // Instants that are not finite, or not later than the last kept one, are skipped. This
            // keeps `instants` strictly increasing, so Valeur never divides by a zero interval.
            if (!std::isfinite(t) || (!g.instants.empty() && t <= g.instants.back())) continue;
            // The instant is kept even when every channel value below is null. The next threshold
            // therefore moves past it.
            g.instants.push_back(t);
            for (size_t j = 0; j < g.voies.size(); ++j) {
                const double v = valeurs[j]->elements()[i].nombre();
                // A null or non-finite value leaves only this channel without a sample at t. The
                // channel's series then spans the gap by interpolation.
                if (!std::isfinite(v)) continue;
                series_[g.voies[j]].t.push_back(t);
                series_[g.voies[j]].v.push_back(v);
            }
        }
    }
    return true;
}

// The earliest of the groups' last instants. With groups ending at 2.5 s and 3.0 s, the result is
// 2.5. Any group with no instant yet gives nothing.
std::optional<double> Releve::Connu() const {
    std::optional<double> connu;
    for (const Groupe& g : groupes_) {
        if (g.instants.empty()) return std::nullopt;
        connu = connu ? std::min(*connu, g.instants.back()) : g.instants.back();
    }
    for (size_t k = 0; k < voies_.size(); ++k)
        if (voies_[k].temps.empty() && std::isnan(series_[k].unique)) return std::nullopt;
    // Only single values: they hold at any time.
    return connu ? connu : std::optional<double>(std::numeric_limits<double>::infinity());
}

// Out-of-range k gives NaN. Between samples, upper_bound finds the first sample after t; since t
// lies strictly inside the series, i is between 1 and size-1. With samples at 0, 1, 2 holding 10,
// 20, 40, t = 1.5 gives i = 2, u = 0.5 and 20 + 0.5·20 = 30.
double Releve::Valeur(size_t k, double t) const {
    if (k >= voies_.size()) return NaN;
    const Serie& s = series_[k];
    if (voies_[k].temps.empty()) return s.unique;
    if (s.t.empty()) return NaN;
    if (t <= s.t.front()) return s.v.front();
    if (t >= s.t.back()) return s.v.back();
    const auto apres = std::upper_bound(s.t.begin(), s.t.end(), t);
    const size_t i = static_cast<size_t>(apres - s.t.begin());
    const double t0 = s.t[i - 1], t1 = s.t[i];
    const double u = (t - t0) / (t1 - t0);
    return s.v[i - 1] + u * (s.v[i] - s.v[i - 1]);
}

} // namespace pelavorine::phyphox
