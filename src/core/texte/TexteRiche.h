#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelavorine {

// The rich text of the notes, as the RTF files and the NOT record hold it: paragraphs made of
// runs of characters sharing one format. A tab is '\t', a line break inside a paragraph is
// QChar::LineSeparator.
namespace riche {

struct Format {
    QString police;     // empty: the document's default font
    int demiPoints = 0; // size in half points; 0: the default size
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    std::optional<std::uint32_t> couleur; // 0xRRGGBB; none: the automatic colour

    bool operator==(const Format& autre) const = default;
};

struct Fragment {
    QString texte;
    Format format;

    bool operator==(const Fragment& autre) const = default;
};

enum class Alignement { Gauche, Centre, Droite };

struct Paragraphe {
    std::vector<Fragment> fragments;
    Alignement alignement = Alignement::Gauche;
    bool puce = false;
    // Indents in twips: the paragraph's left edge, its first line (from the left edge), the
    // right edge.
    int retraitGauche = 0;
    int retraitPremiereLigne = 0;
    int retraitDroit = 0;

    QString Texte() const;
    bool operator==(const Paragraphe& autre) const = default;
};

struct Document {
    std::vector<Paragraphe> paragraphes;

    // Paragraphs joined by CR LF, line breaks as CR LF too.
    QString TextePlat() const;
    bool operator==(const Document& autre) const = default;
};

// A plain text (lines ended by CR LF, LF or CR) as paragraphs of one default-format run each.
Document DepuisTextePlat(const QString& texte);

} // namespace riche
} // namespace pelavorine
