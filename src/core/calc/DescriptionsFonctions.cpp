/*
 * Loads the function description file into lines and answers lookups on them. Charger or
 * ChargerOctets must run first, and every lookup then reads lignes_. A line beginning with '@'
 * opens a section, a line beginning with a tab or space continues the entry above it, and any
 * other line starts an entry. Entree gathers an entry from its key line, while Description,
 * Definition and Entrees each find key lines in their own way.
 */
#include "core/calc/DescriptionsFonctions.h"

#include "core/store/ConversionOem.h"
#include "core/store/ReglesNoms.h"
#include "core/texte/CodageTexte.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace pelavorine {

namespace {

bool EstUtf8MultiOctet(const QByteArray& octets) {
    // Pure ASCII is not treated as UTF-8 and goes through the 8-bit path. A text with a high byte
    // counts as UTF-8 only when all of it decodes without error.
    if (std::none_of(octets.begin(), octets.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return false;
    QStringDecoder decodeur(QStringDecoder::Utf8);
    const QString texte = decodeur(octets);
    return !decodeur.hasError();
}

bool EstDescription(const QString& ligne) {
    return !ligne.isEmpty() && (ligne[0] == u'\t' || ligne[0] == u' ');
}

bool EstSection(const QString& ligne) {
    return ligne.startsWith(u'@');
}

// Characters that end a word of the sheet although a name may hold them.
bool EstSeparateurMot(QChar c) {
    return QStringView(u" !()*+,-/<=>[\\]^").contains(c);
}

bool DansMot(QChar c) {
    return !EstSeparateurMot(c) && noms::PeutContenir(c);
}

} // namespace

bool DescriptionsFonctions::Charger(const QString& chemin) {
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        lignes_.clear();
        ouvert_ = false;
        return false;
    }
    ChargerOctets(fichier.readAll());
    return true;
}

void DescriptionsFonctions::ChargerOctets(const QByteArray& octets) {
    lignes_.clear();
    ouvert_ = true;
    const bool utf8 = EstUtf8MultiOctet(octets);
    QString texte;
    if (utf8) {
        QStringDecoder decodeur(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                          QStringDecoder::Flag::ConvertInitialBom);
        texte = decodeur.decode(octets);
        // A byte-order mark kept at the start is dropped, so that the first line's key still
        // matches.
        if (texte.startsWith(QChar(0xFEFF))) texte.remove(0, 1);
    }
    qsizetype debut = 0;
    const qsizetype n = utf8 ? texte.size() : octets.size();
    while (debut < n) {
        qsizetype fin = utf8 ? texte.indexOf(u'\n', debut) : octets.indexOf('\n', debut);
        if (fin < 0) fin = n;
        qsizetype finLigne = fin;
        // A CR before the LF is dropped, so files with CRLF and LF endings give the same lines.
        if (finLigne > debut &&
            (utf8 ? texte[finLigne - 1] == u'\r' : octets[finLigne - 1] == '\r'))
            --finLigne;
        QString ligne;
        if (utf8)
            ligne = texte.mid(debut, finLigne - debut);
        else
            ligne = codage::Decoder(
                ConvertirTexteOEM(octets.mid(debut, finLigne - debut), LongueurLigne),
                codage::Champ::Texte);
        // Lines are read as lines of at most 255 characters.
        lignes_.append(ligne.left(LongueurLigne));
        // A final newline ends the loop without adding an empty line. An empty input leaves no
        // line, yet the file still counts as open.
        debut = fin + 1;
    }
}

QStringList DescriptionsFonctions::Entree(int premiere) const {
    QStringList entree{lignes_[premiere]};
    // An empty line is not a description line, so it ends the entry. The caller must give an index
    // that lies within the lines.
    for (int i = premiere + 1; i < lignes_.size() && EstDescription(lignes_[i]); ++i)
        entree.append(lignes_[i]);
    return entree;
}

QStringList DescriptionsFonctions::Description(const QString& section, const QString& cle) const {
    if (cle.isEmpty()) return {};
    int i = 0;
    // The section line must be '@' followed by exactly the section. When none is found, the search
    // below starts past the end and gives nothing.
    while (i < lignes_.size() && !(EstSection(lignes_[i]) && lignes_[i].mid(1) == section))
        ++i;
    for (++i; i < lignes_.size() && !EstSection(lignes_[i]); ++i)
        if (lignes_[i].startsWith(cle)) return Entree(i);
    return {};
}

QStringList DescriptionsFonctions::Definition(const QString& mot) const {
    if (mot.isEmpty()) return {};
    // The word's own entry first: a prefix match alone would give "SIN(" for "SI" and
    // "INT(" for "IN".
    int trouvee = -1;
    for (int i = 0; i < lignes_.size() && trouvee < 0; ++i) {
        const QString& l = lignes_[i];
        if (EstSection(l) || EstDescription(l) || !l.startsWith(mot)) continue;
        const QChar suivant = l.size() > mot.size() ? l[mot.size()] : QChar(u' ');
        if (suivant == u'(' || suivant == u' ' || suivant == u'\t') trouvee = i;
    }
    // As a fallback, this takes the first line of any kind that begins with the word.
    for (int i = 0; i < lignes_.size() && trouvee < 0; ++i)
        if (lignes_[i].startsWith(mot)) trouvee = i;
    if (trouvee < 0) return {};
    const QStringList entree = Entree(trouvee);
    // A key line with no description line gives nothing to show.
    return entree.size() > 1 ? entree : QStringList();
}

std::vector<EntreeDescription> DescriptionsFonctions::Entrees() const {
    std::vector<EntreeDescription> entrees;
    QString section;
    bool dansSection = false;
    for (int i = 0; i < lignes_.size(); ++i) {
        const QString& l = lignes_[i];
        // Lines before the first section, and blank lines, start no entry.
        if (EstSection(l)) {
            section = l.mid(1);
            dansSection = true;
        } else if (dansSection && !l.trimmed().isEmpty() && !EstDescription(l)) {
            entrees.push_back({section, Entree(i)});
        }
    }
    return entrees;
}

QString DescriptionsFonctions::Cle(const QString& modele) {
    const qsizetype parenthese = modele.indexOf(u'(');
    return parenthese < 0 ? modele : modele.left(parenthese + 1);
}

int DescriptionsFonctions::Largeur(const QString& ligne) {
    int largeur = 0;
    for (const QChar c : ligne)
        largeur += c == u'\t' ? LargeurTabulation : 1;
    return largeur;
}

QString DescriptionsFonctions::MotA(const QString& ligne, int colonne) {
    qsizetype debut = std::clamp<qsizetype>(colonne, 0, ligne.size());
    qsizetype fin = debut;
    // In "Y=SIN(X)" at column 3, the word runs right to the '(' and left to the '=', which gives
    // "SIN".
    while (fin < ligne.size() && DansMot(ligne[fin]))
        ++fin;
    while (debut > 0 && DansMot(ligne[debut - 1]))
        --debut;
    return ligne.mid(debut, fin - debut).toUpper().left(LongueurMot);
}

} // namespace pelavorine
