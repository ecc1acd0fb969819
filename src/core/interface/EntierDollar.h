#pragma once

#include <QString>
#include <optional>

namespace pelavorine {

// A non-negative integer typed in decimal, or in hexadecimal after a "$" (I/O addresses,
// port bytes). Blanks around are ignored; a sign, or anything but hexadecimal digits after
// the "$", is refused.
std::optional<int> LireEntierDollar(const QString& texte);

// "$" followed by the value in upper-case hexadecimal, at least `chiffres` digits.
QString TexteDollar(int valeur, int chiffres);

} // namespace pelavorine
