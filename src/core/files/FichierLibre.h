#pragma once

#include <QString>

namespace pelavorine {

// The path itself when no file has it, else the first of "name-2.ext", "name-3.ext"… that no
// file has: an output the user did not name never replaces an earlier one.
QString FichierLibre(const QString& chemin);

} // namespace pelavorine
