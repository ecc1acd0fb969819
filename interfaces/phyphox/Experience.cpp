/*
 * Turns the phone's parsed /config answer into an Experience: title, checksum text, and the
 * buffers offered as inputs. Sensor inputs are scanned first to learn the time buffers and which
 * buffer each one dates. The buffer list is then walked in order, skipping unnamed buffers and
 * time buffers. Each remaining buffer gets its time buffer, unless its size is 1.
 */
#include "Experience.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pelavorine::phyphox {

std::optional<Experience> LireExperience(const Json& config) {
    const Json* tampons = config.membre("buffers");
    if (!tampons || tampons->type() != Json::Type::Tableau) return std::nullopt;
    Experience x;
    if (const Json* t = config.membre("title"); t && t->type() == Json::Type::Texte)
        x.titre = t->texte();
    if (const Json* c = config.membre("crc32")) {
        if (c->type() == Json::Type::Texte) {
            x.crc = c->texte();
        } else if (c->type() == Json::Type::Nombre && std::isfinite(c->nombre())) {
            char texte[32];
            // A numeric checksum is printed as a whole number without decimals, so both forms end
            // up as text.
            std::snprintf(texte, sizeof texte, "%.0f", c->nombre());
            x.crc = texte;
        }
    }

    // The time buffer of each sensor's outputs.
    std::vector<std::string> temps;
    std::vector<std::pair<std::string, std::string>> dateePar; // buffer, its time buffer
    if (const Json* entrees = config.membre("inputs");
        entrees && entrees->type() == Json::Type::Tableau)
        for (const Json& entree : entrees->elements()) {
            const Json* sorties = entree.membre("outputs");
            if (!sorties || sorties->type() != Json::Type::Tableau) continue;
            std::string t;
            // If several outputs of one input name a "t" buffer, the last one counts.
            for (const Json& s : sorties->elements())
                if (const Json* n = s.membre("t"); n && n->type() == Json::Type::Texte)
                    t = n->texte();
            // An input without a time buffer records nothing, so the buffers it fills fall back to
            // the first time buffer.
            if (t.empty()) continue;
            temps.push_back(t);
            for (const Json& s : sorties->elements())
                for (const auto& [cle, n] : s.membres())
                    if (cle != "t" && n.type() == Json::Type::Texte)
                        dateePar.emplace_back(n.texte(), t);
        }

    for (const Json& b : tampons->elements()) {
        const Json* nom = b.membre("name");
        if (!nom || nom->type() != Json::Type::Texte || nom->texte().empty()) continue;
        const std::string& n = nom->texte();
        if (std::find(temps.begin(), temps.end(), n) != temps.end()) continue;
        // Stops once MaxVoies buffers are kept; only kept buffers count.
        if (x.voies.size() >= MaxVoies) break;
        Voie v{n, {}};
        const Json* taille = b.membre("size");
        // Only a size of exactly 1 marks a single value; a missing size means a dated series.
        const bool unique = taille && taille->nombre() == 1;
        if (!unique) {
            // The first sensor output naming this buffer gives its time buffer. Failing that it
            // takes the first time buffer, or empty when there is none.
            const auto d = std::find_if(dateePar.begin(), dateePar.end(),
                                        [&](const auto& p) { return p.first == n; });
            v.temps = d != dateePar.end() ? d->second
                      : temps.empty()     ? std::string()
                                          : temps.front();
        }
        x.voies.push_back(std::move(v));
    }
    return x;
}

} // namespace pelavorine::phyphox
