/*
 * Writes a riche Document as RTF bytes. The header declares code page 1252 and font 0 as the
 * default. Tables then collects each distinct font and colour in order of first use and writes the
 * two tables. EcrireParagraphe emits one paragraph after another and refers to fonts and colours
 * by their index, so both steps must see the same document. Echapper puts all text into 7-bit RTF.
 */
#include "core/texte/EcritureRtf.h"

#include "core/texte/CodageTexte.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace pelavorine::rtf {

namespace {

using namespace riche;

// Font 0 of every document, and the font for fragments that name none, since Police maps an empty
// name to 0.
constexpr const char* kPoliceParDefaut = "Arial";

// Text escaped for RTF: the specials behind a backslash, the rest in ASCII.
void Echapper(QByteArray& sortie, const QString& texte) {
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            sortie += '\\';
            sortie += static_cast<char>(u);
        } else if (u == '\t') {
            sortie += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            sortie += "\\line ";
        } else if (u >= 0x20 && u < 0x7F) {
            sortie += static_cast<char>(u);
        } else if (u < 0x20) {
            continue; // control characters have no place in the text
        } else if (unsigned char octet = 0; codage::OctetDe(c, codage::Champ::Texte, octet)) {
            sortie += "\\'" + QByteArray::number(octet, 16).rightJustified(2, '0');
        } else {
            sortie += "\\u" + QByteArray::number(static_cast<std::int16_t>(u)) + '?';
        }
    }
}

class Tables {
public:
    // The default font always sits at index 0, and each later font or colour is added only once.
    // Indices therefore follow first use across all paragraphs.
    explicit Tables(const Document& document) {
        polices_ << QString::fromLatin1(kPoliceParDefaut);
        for (const Paragraphe& p : document.paragraphes)
            for (const Fragment& f : p.fragments) {
                if (!f.format.police.isEmpty() && !polices_.contains(f.format.police))
                    polices_ << f.format.police;
                if (f.format.couleur && std::find(couleurs_.begin(), couleurs_.end(),
                                                  *f.format.couleur) == couleurs_.end())
                    couleurs_.push_back(*f.format.couleur);
            }
    }

    int Police(const QString& nom) const {
        // indexOf finds every non-empty name, because the constructor collected each fragment's
        // font.
        return nom.isEmpty() ? 0 : static_cast<int>(polices_.indexOf(nom));
    }
    // 0: the automatic colour.
    int Couleur(const std::optional<std::uint32_t>& couleur) const {
        if (!couleur) return 0;
        const auto i = std::find(couleurs_.begin(), couleurs_.end(), *couleur);
        // Index 0 is the automatic entry, written as the leading ";" of the colour table, so the
        // first collected colour is 1.
        return static_cast<int>(i - couleurs_.begin()) + 1;
    }

    void Ecrire(QByteArray& sortie) const {
        sortie += "{\\fonttbl";
        for (qsizetype i = 0; i < polices_.size(); ++i) {
            sortie += "{\\f" + QByteArray::number(i) + "\\fnil ";
            // A ";" would end the name early.
            QString nom = polices_[i];
            Echapper(sortie, nom.remove(QChar(';')));
            sortie += ";}";
        }
        sortie += "}\n{\\colortbl ;";
        for (std::uint32_t c : couleurs_)
            sortie += "\\red" + QByteArray::number((c >> 16) & 0xFF) + "\\green" +
                      QByteArray::number((c >> 8) & 0xFF) + "\\blue" +
                      QByteArray::number(c & 0xFF) + ';';
        sortie += "}\n";
    }

private:
    QStringList polices_;
    std::vector<std::uint32_t> couleurs_;
};

void EcrireParagraphe(QByteArray& sortie, const Paragraphe& p, const Tables& tables) {
    // \pard resets paragraph properties, so alignment and indents do not carry over from the
    // previous paragraph. Each indent is written only when it is non-zero.
    sortie += "\\pard";
    sortie += p.alignement == Alignement::Centre   ? "\\qc"
              : p.alignement == Alignement::Droite ? "\\qr"
                                                   : "\\ql";
    if (p.retraitGauche) sortie += "\\li" + QByteArray::number(p.retraitGauche);
    if (p.retraitPremiereLigne) sortie += "\\fi" + QByteArray::number(p.retraitPremiereLigne);
    if (p.retraitDroit) sortie += "\\ri" + QByteArray::number(p.retraitDroit);
    // No space after the paragraph's words: the runs' groups delimit them, and a space here
    // would be text.
    if (p.puce) sortie += "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pntxtb\\'95}";
    for (const Fragment& f : p.fragments) {
        if (f.texte.isEmpty()) continue;
        // Each fragment gets its own group, so its font, size, style and colour end at the closing
        // brace. Empty fragments are skipped entirely.
        sortie += "{\\f" + QByteArray::number(tables.Police(f.format.police));
        if (f.format.demiPoints > 0) sortie += "\\fs" + QByteArray::number(f.format.demiPoints);
        if (f.format.gras) sortie += "\\b";
        if (f.format.italique) sortie += "\\i";
        if (f.format.souligne) sortie += "\\ul";
        if (const int c = tables.Couleur(f.format.couleur))
            sortie += "\\cf" + QByteArray::number(c);
        // The space ends the last control word and is not part of the text.
        sortie += ' ';
        Echapper(sortie, f.texte);
        sortie += '}';
    }
    sortie += "\\par\n";
}

} // namespace

QByteArray Ecrire(const Document& document) {
    const Tables tables(document);
    QByteArray sortie = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1";
    tables.Ecrire(sortie);
    for (const Paragraphe& p : document.paragraphes)
        EcrireParagraphe(sortie, p, tables);
    sortie += "}";
    return sortie;
}

} // namespace pelavorine::rtf
