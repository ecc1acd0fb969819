#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace pelavorine {

// One entry of the description file: its section and its lines (the key line first).
struct EntreeDescription {
    QString section;
    QStringList lignes;
};

// The description file of the formula language's functions and directives ("MATH.DTX" in
// the program folder): section lines "@<tab caption>", then entries whose first line begins
// with the function's key and whose following lines, starting with a tab or a space,
// describe it. Read by the function assistant and the definition pop-up.
class DescriptionsFonctions {
public:
    static constexpr const char* NomFichier = "MATH.DTX";
    static constexpr int LongueurLigne = 255;
    static constexpr int LargeurTabulation = 8;
    // The pop-up's word is cut to this length.
    static constexpr int LongueurMot = 12;

    // Reads the file; false (and no line) when it cannot be opened.
    bool Charger(const QString& chemin);
    // The file's bytes: UTF-8 when valid with a multi-byte sequence, else the 8-bit text of
    // the program's files, each line converted from the DOS code page when typed in it.
    void ChargerOctets(const QByteArray& octets);

    bool Ouvert() const { return ouvert_; }
    const QStringList& Lignes() const { return lignes_; }

    // The entry of a template in the section of that tab: its first line and its
    // description lines; empty when the section or the key is missing.
    QStringList Description(const QString& section, const QString& cle) const;
    // The pop-up's lines for a word (any section): the entry whose key is the word itself
    // (the word then "(" or a blank, or the whole line), else the first line that begins
    // with the word; empty when that gives at most one line.
    QStringList Definition(const QString& mot) const;

    // Every entry of every section, in the file's order.
    std::vector<EntreeDescription> Entrees() const;

    // The key of a template: its text up to and including its "(", or the whole template.
    static QString Cle(const QString& modele);
    // Width in characters, a tab counting as 8.
    static int Largeur(const QString& ligne);
    // The word of a line at a column: the characters that may stand in a name, less the
    // blank and the operators of the language, on both sides of the column; upper-cased and
    // cut to 12 characters.
    static QString MotA(const QString& ligne, int colonne);

private:
    QStringList Entree(int premiere) const;

    QStringList lignes_;
    bool ouvert_ = false;
};

} // namespace pelavorine
