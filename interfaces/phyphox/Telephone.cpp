/*
 * Sends GET requests to the stored address with the stored timeout and parses the answers as JSON.
 * Commander builds a /control?cmd= path on top of Demander and accepts only a boolean true
 * "result".
 */
#include "Telephone.h"

#include <string>

namespace pelavorine::phyphox {

std::optional<Json> Telephone::Demander(std::string_view chemin) const {
    const auto reponse = Get(adresse_, chemin, delai_);
    if (!reponse || reponse->statut != 200) return std::nullopt;
    return Json::Lire(reponse->corps);
}

bool Telephone::Commander(std::string_view commande) const {
    std::string chemin = "/control?cmd=";
    chemin.append(commande);
    const auto r = Demander(chemin);
    const Json* resultat = r ? r->membre("result") : nullptr;
    // A missing member, a non-boolean value or false all count as failure.
    return resultat && resultat->type() == Json::Type::Booleen && resultat->booleen();
}

} // namespace pelavorine::phyphox
