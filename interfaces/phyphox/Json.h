#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelavorine::phyphox {

// A JSON value as the phone's answers use them. A null counts as a number that is not one
// (NaN): the phone writes its missing values so.
class Json {
public:
    enum class Type { Nul, Booleen, Nombre, Texte, Tableau, Objet };

    Type type() const { return type_; }
    bool booleen() const { return booleen_; }
    // The number; NaN for a null and for anything that is not a number.
    double nombre() const;
    const std::string& texte() const { return texte_; }
    const std::vector<Json>& elements() const { return elements_; }
    // The member of that name, nullptr when absent or when this is not an object.
    const Json* membre(std::string_view nom) const;
    const std::vector<std::pair<std::string, Json>>& membres() const { return membres_; }

    // Reads a whole text; nothing when it is not exactly one JSON value (spaces around
    // allowed) or nests deeper than 64 levels.
    static std::optional<Json> Lire(std::string_view texte);

private:
    friend class LecteurJson;
    Type type_ = Type::Nul;
    bool booleen_ = false;
    double nombre_ = 0;
    std::string texte_;
    std::vector<Json> elements_;
    std::vector<std::pair<std::string, Json>> membres_; // in the order written
};

} // namespace pelavorine::phyphox
