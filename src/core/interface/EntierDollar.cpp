/*
 * Reads and writes the dollar notation. LireEntierDollar accepts decimal text in the C locale, or
 * "$" followed only by hexadecimal digits. TexteDollar writes a value back as "$" and zero-padded
 * upper-case hexadecimal.
 */
#include "core/interface/EntierDollar.h"

#include <QLocale>
#include <algorithm>

namespace pelavorine {

std::optional<int> LireEntierDollar(const QString& texte) {
    const QString t = texte.trimmed();
    bool ok = false;
    int valeur = 0;
    if (t.startsWith(u'$')) {
        const QString chiffres = t.mid(1);
        // Digits only: toInt would also take a sign or blanks after the "$".
        const bool hexa =
            !chiffres.isEmpty() && std::all_of(chiffres.begin(), chiffres.end(), [](QChar c) {
                return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
            });
        // Example: "$1f" gives 31. A bare "$" leaves ok false, so the result is nullopt.
        if (hexa) valeur = chiffres.toInt(&ok, 16);
    } else {
        valeur = QLocale::c().toInt(t, &ok);
    }
    // A decimal "-5" parses, but it is refused here.
    if (!ok || valeur < 0) return std::nullopt;
    return valeur;
}

QString TexteDollar(int valeur, int chiffres) {
    return u'$' +
           QString::number(static_cast<uint>(valeur), 16).toUpper().rightJustified(chiffres, u'0');
}

} // namespace pelavorine
