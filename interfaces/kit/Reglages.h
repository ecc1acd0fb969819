#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pelavorine::kit {

// The program's settings file, found as the program finds it (PELAVORINE_CONFIG_DIR, else
// XDG_CONFIG_HOME, else ~/.config); empty when none can be named.
std::filesystem::path FichierReglages();

// The value of `cle` in group [groupe] of the settings file, trimmed, enclosing quotes
// removed; the last one written counts. Nothing when the file, the group or the key is missing.
// Never throws.
std::optional<std::string> LireReglage(std::string_view groupe, std::string_view cle);

} // namespace pelavorine::kit
