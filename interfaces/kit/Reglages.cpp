/*
 * Locates the settings file from environment variables and reads single values from it in INI
 * style. Chercher reads the file line by line and tracks whether the current group header, once
 * unescaped, is the group asked. It keeps the value of the last matching key. LireReglage wraps it
 * so that no exception escapes.
 */
#include "Reglages.h"

#include <cstdlib>
#include <fstream>

namespace pelavorine::kit {

namespace {

std::string_view SansEspaces(std::string_view s) {
    // Trims spaces, tabs and carriage returns; an all-blank text becomes empty.
    const auto debut = s.find_first_not_of(" \t\r");
    if (debut == std::string_view::npos) return {};
    const auto fin = s.find_last_not_of(" \t\r");
    return s.substr(debut, fin - debut + 1);
}

// Quotes, when present, enclose the whole text.
std::string_view SansGuillemets(std::string_view valeur) {
    if (valeur.size() >= 2 && valeur.front() == '"' && valeur.back() == '"')
        return valeur.substr(1, valeur.size() - 2);
    return valeur;
}

int Chiffre(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Group and key names as the settings file stores them: the program writes every byte other
// than letters, digits, '_', '-' and '.' as %XX ("CARTE SON" is "[CARTE%20SON]").
std::string Desechapper(std::string_view nom) {
    std::string resultat;
    for (size_t i = 0; i < nom.size(); ++i) {
        // A '%' is an escape only when two hex digits follow it. Otherwise it is copied as is, as
        // is a '%' in the last two places.
        if (nom[i] == '%' && i + 2 < nom.size() && Chiffre(nom[i + 1]) >= 0 &&
            Chiffre(nom[i + 2]) >= 0) {
            resultat += static_cast<char>(Chiffre(nom[i + 1]) * 16 + Chiffre(nom[i + 2]));
            i += 2;
        } else {
            resultat += nom[i];
        }
    }
    return resultat;
}

std::string Variable(const char* nom) {
    const char* v = std::getenv(nom);
    // An unset variable reads as empty, the same as one set to empty.
    return v ? v : "";
}

std::optional<std::string> Chercher(std::string_view groupe, std::string_view cle) {
    const auto chemin = FichierReglages();
    if (chemin.empty()) return std::nullopt;
    std::ifstream fichier(chemin);
    if (!fichier) return std::nullopt;
    std::optional<std::string> valeur;
    bool dansGroupe = false;
    bool premiere = true;
    std::string ligne;
    while (std::getline(fichier, ligne)) {
        std::string_view l = ligne;
        // A three-byte prefix is dropped from the first line only, before trimming.
        if (premiere && l.starts_with("\xEF\xBB\xBF")) l.remove_prefix(3);
        premiere = false;
        l = SansEspaces(l);
        if (l.empty() || l.front() == ';' || l.front() == '#') continue;
        if (l.front() == '[') {
            // Each header line resets the group. A line starting with '[' but not ending with ']'
            // puts the following keys outside any group until the next valid header.
            dansGroupe = l.back() == ']' && Desechapper(l.substr(1, l.size() - 2)) == groupe;
            continue;
        }
        if (!dansGroupe) continue;
        const auto egal = l.find('=');
        // The key is compared after trimming and unescaping; a line without '=' is skipped.
        if (egal == std::string_view::npos || Desechapper(SansEspaces(l.substr(0, egal))) != cle)
            continue;
        // Not returned at once: a later line with the same key, even in a repeat of the group
        // further down, overwrites it.
        valeur = std::string(SansGuillemets(SansEspaces(l.substr(egal + 1))));
    }
    return valeur;
}

} // namespace

std::filesystem::path FichierReglages() {
    std::filesystem::path dossier = Variable("PELAVORINE_CONFIG_DIR");
    if (dossier.empty()) {
        dossier = Variable("XDG_CONFIG_HOME");
        // A relative XDG_CONFIG_HOME is ignored like an unset one, falling back to HOME/.config.
        // Without HOME no path is named, and Chercher then finds nothing.
        if (dossier.empty() || dossier.is_relative()) {
            const std::string maison = Variable("HOME");
            if (maison.empty()) return {};
            dossier = std::filesystem::path(maison) / ".config";
        }
    }
    return dossier / "Quandrel" / "Pelavorine2003.ini";
}

std::optional<std::string> LireReglage(std::string_view groupe, std::string_view cle) {
    // Called from the libraries' entry points: nothing may leave here.
    try {
        return Chercher(groupe, cle);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace pelavorine::kit
