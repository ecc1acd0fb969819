/*
 * Splits the lines of text tables into fields. The two list splitters differ only in whether a run
 * of separators makes empty fields. ChampsDonnees fills a reused vector with views into the line.
 * It takes one of three passes: tab to tab, any tab or ";" ending a field, or runs of spaces, tabs
 * and ";".
 */
#include "core/files/ChampsTexte.h"

#include <algorithm>

namespace pelavorine::champs_texte {

bool EstSeparateur(QChar c) {
    return c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char(';');
}

QStringList ChampsRegroupes(const QString& ligne) {
    QStringList champs;
    QString champ;
    for (const QChar c : ligne) {
        if (EstSeparateur(c)) {
            // Empty fields are never added: "a;;b" gives "a" and "b", and an empty line gives no
            // field.
            if (!champ.isEmpty()) champs << champ;
            champ.clear();
        } else {
            champ += c;
        }
    }
    if (!champ.isEmpty()) champs << champ;
    return champs;
}

QStringList ChampsUnites(const QString& ligne) {
    QStringList champs;
    QString champ;
    for (const QChar c : ligne) {
        if (EstSeparateur(c)) {
            // Every separator ends a field, even an empty one: "a;;b" gives "a", "", "b", and an
            // empty line gives one empty field.
            champs << champ;
            champ.clear();
        } else {
            champ += c;
        }
    }
    champs << champ;
    return champs;
}

void ChampsDonnees(QStringView ligne, std::vector<QStringView>& champs, bool pointVirgule) {
    champs.clear();
    const char16_t* const texte = ligne.utf16();
    const qsizetype n = ligne.size();
    const auto delimiteur = [](char16_t c) { return c == u'\t' || c == u';'; };
    // A field trimmed only when it has blanks at an end: most values have none.
    const auto champ = [&](qsizetype debut, qsizetype fin) {
        // The views point into ligne, so the caller's line must outlive its use of champs.
        const QStringView c = ligne.sliced(debut, fin - debut);
        const bool blancs = !c.isEmpty() && (QChar::isSpace(c.front().unicode()) ||
                                             QChar::isSpace(c.back().unicode()));
        return blancs ? c.trimmed() : c;
    };
    // Tabs alone, the usual table: from tab to tab by the library's fast search.
    if (!(pointVirgule && ligne.contains(u';')) && ligne.contains(u'\t')) {
        for (qsizetype debut = 0;;) {
            qsizetype fin = ligne.indexOf(u'\t', debut);
            if (fin < 0) fin = n;
            champs.push_back(champ(debut, fin));
            if (fin == n) return;
            debut = fin + 1;
        }
    }
    // Reached when the line has no tab, or has a ";" that counts. delimite is true when any tab or
    // ";" is present.
    const bool delimite = std::find_if(texte, texte + n, delimiteur) != texte + n;
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= n; ++i) {
        // A tab is assumed past the end so that the last field is closed: "a;b;" gives "a", "b",
        // "".
        const char16_t c = i < n ? texte[i] : u'\t';
        if (delimite) {
            if (!delimiteur(c)) continue;
            champs.push_back(champ(debut, i));
        } else {
            if (c != u'\t' && c != u' ' && c != u';') continue;
            // Runs of blanks give no empty field: "1  2" gives "1" and "2".
            if (i > debut) champs.push_back(ligne.sliced(debut, i - debut));
        }
        debut = i + 1;
    }
}

} // namespace pelavorine::champs_texte
