#include "core/tableur/TexteCollage.h"

#include <algorithm>

namespace pelavorine::texte_collage {

namespace {

constexpr QChar kTab = u'\t';
constexpr QChar kEspace = u' ';
constexpr QChar kInsecable = u'\u00A0';
constexpr QChar kInsecableFine = u'\u202F';

bool EstBlanc(QChar c) {
    return c == kEspace || c == kTab;
}

// A name cell as one word: a unit in brackets at its end, "Temps (s)", dropped; the blanks
// inside dropped ("_" would make "Position X" the abscissa column of Position).
QString NomCellule(const QString& cellule) {
    QString texte = SansBlancs(cellule);
    if (texte.endsWith(u')') || texte.endsWith(u']')) {
        const qsizetype ouvrante = texte.lastIndexOf(texte.endsWith(u')') ? u'(' : u'[');
        if (ouvrante > 0) texte.truncate(ouvrante);
    }
    QString nom;
    for (const QChar c : texte)
        if (!EstBlanc(c) && c != kInsecable && c != kInsecableFine) nom += c;
    return nom;
}

// The cells of a tab-separated names line, one name each: an empty cell between two names is
// named after its rank as the reader names an unusable one; empty cells at the end go.
QString NomsParColonne(const QString& ligne) {
    QStringList cellules = ligne.split(kTab);
    while (!cellules.isEmpty() && SansBlancs(cellules.last()).isEmpty())
        cellules.removeLast();
    for (qsizetype k = 0; k < cellules.size(); ++k) {
        const QString nom = NomCellule(cellules[k]);
        cellules[k] = nom.isEmpty() ? QStringLiteral("Y%1").arg(k + 1) : nom;
    }
    return cellules.join(kTab);
}

// A header line that the reader neither ignores nor takes for the configuration or the steps:
// the title or the names.
bool EstTitreOuNoms(const QString& ligne) {
    const QString t = SansBlancs(ligne);
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'[')) return false;
    return !t.contains(QLatin1String("t=")) && !t.contains(QLatin1String("T="));
}

// The reader's names line among the header lines, -1 when it is not tab-separated: the first
// title-or-names line, unless that one has no separator and is the title; then the next one.
qsizetype LigneNomsTabulee(const QStringList& lignes, qsizetype premiereDonnee) {
    bool titre = false;
    for (qsizetype i = 0; i < premiereDonnee; ++i) {
        if (!EstTitreOuNoms(lignes[i])) continue;
        if (lignes[i].contains(kTab)) return i;
        if (titre || lignes[i].contains(u';')) return -1;
        titre = true;
    }
    return -1;
}

} // namespace

QStringList Lignes(const QString& texte) {
    QStringList lignes;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c != u'\n' && c != u'\r') continue;
        lignes << texte.mid(debut, i - debut);
        if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    if (debut < n) lignes << texte.mid(debut);
    return lignes;
}

QString SansBlancs(const QString& ligne) {
    qsizetype debut = 0, fin = ligne.size();
    while (debut < fin && EstBlanc(ligne[debut]))
        ++debut;
    while (fin > debut && EstBlanc(ligne[fin - 1]))
        --fin;
    return ligne.mid(debut, fin - debut);
}

bool EstVide(const QString& ligne) {
    for (const QChar c : ligne)
        if (c != kEspace) return false;
    return true;
}

bool EstLigneNombres(const QString& ligne) {
    const QString t = SansBlancs(ligne);
    if (t.isEmpty()) return false;
    const QChar c = t[0];
    return c == u'+' || c == u'-' || (c >= u'0' && c <= u'9');
}

QStringList Champs(const QString& ligne) {
    QStringList champs;
    if (ligne.contains(kTab)) {
        for (const QString& c : ligne.split(kTab))
            champs << SansBlancs(c);
        return champs;
    }
    const bool espaces = !ligne.contains(u';');
    for (const QString& c : ligne.split(espaces ? kEspace : QChar(u';'))) {
        const QString champ = SansBlancs(c);
        if (champ.isEmpty()) continue;
        // Between spaces, an exponent or a unit belongs to the number before it: "1.50 E-3 V",
        // "5.20 mV", as a formatted copy writes a value.
        if (espaces && !champs.isEmpty() && champ[0].isLetter())
            champs.last() += kEspace + champ;
        else
            champs << champ;
    }
    return champs;
}

QString SansMilliers(QString champ) {
    champ.remove(kInsecable);
    champ.remove(kInsecableFine);
    return champ;
}

QString PourLectureTable(const QString& texte) {
    // The header: the lines before the first one that begins with a number.
    QStringList entete;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    while (debut < n) {
        qsizetype fin = debut;
        while (fin < n && texte[fin] != u'\n' && texte[fin] != u'\r')
            ++fin;
        const QString ligne = texte.mid(debut, fin - debut);
        if (EstLigneNombres(ligne)) break;
        entete << ligne;
        debut = fin < n && texte[fin] == u'\r' && fin + 1 < n && texte[fin + 1] == u'\n' ? fin + 2
                                                                                         : fin + 1;
    }
    debut = std::min(debut, n);
    const bool milliers =
        texte.indexOf(kInsecable, debut) >= 0 || texte.indexOf(kInsecableFine, debut) >= 0;
    const qsizetype noms = LigneNomsTabulee(entete, entete.size());
    const QString nomsLus = noms >= 0 ? NomsParColonne(entete[noms]) : QString();
    // Most blocks are read as they are, without a copy.
    if ((noms < 0 || nomsLus == entete[noms]) && !milliers) return texte;

    // The data lines keep their line ends: the reader takes them all.
    if (noms >= 0) entete[noms] = nomsLus;
    QString resultat = entete.join(u'\n');
    if (!entete.isEmpty() && debut < n) resultat += u'\n';
    resultat += milliers ? SansMilliers(texte.mid(debut)) : QStringView(texte).sliced(debut);
    return resultat;
}

} // namespace pelavorine::texte_collage
