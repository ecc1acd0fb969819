/*
 * Converts the notes between the rich-text model (a riche::Document of paragraphs holding
 * formatted fragments, read and written as RTF through rtf::Lire and rtf::Ecrire) and the editor's
 * QTextDocument. Charger rebuilds the document paragraph by paragraph with one cursor inside a
 * single edit block. Each paragraph's alignment and twip indents become a block format, and each
 * fragment's format becomes a char format. Texte walks the blocks back and merges neighbouring
 * fragments that have equal formats. FormatQt and FormatRiche are the two directions of the
 * character mapping, and both fall back to the notes' default font and size. Rtf chains Texte and
 * the RTF writer.
 */
#include "gui/notes/PontNotes.h"

#include "core/texte/EcritureRtf.h"
#include "core/texte/LectureRtf.h"
#include "core/travail/NotesTravail.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace pelavorine::pontnotes {

namespace {

using namespace riche;

// Twips to the editor's pixels: 20 twips a point, 4/3 pixel a point.
double Pixels(int twips) {
    // Example: 720 twips (36 points) gives 48 pixels.
    return twips / 15.0;
}
int Twips(double pixels) {
    // Rounded to the nearest twip, so a whole twip count survives Pixels then Twips: 48.0 pixels
    // gives back 720.
    return qRound(pixels * 15.0);
}

// Family, size and weight are always set, so an inserted fragment never inherits them from the run
// before it. Half-points become points: demiPoints 23 gives 11.5, and zero or less takes the
// default size. The foreground is set only when the fragment carries a colour.
QTextCharFormat FormatQt(const Format& f) {
    QTextCharFormat c;
    c.setFontFamilies(
        {f.police.isEmpty() ? QString::fromLatin1(PoliceNotes::NomParDefaut) : f.police});
    c.setFontPointSize(f.demiPoints > 0 ? f.demiPoints / 2.0 : PoliceNotes::TailleParDefaut);
    c.setFontWeight(f.gras ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italique);
    c.setFontUnderline(f.souligne);
    if (f.couleur) c.setForeground(QColor::fromRgb(*f.couleur));
    return c;
}

// The inverse of FormatQt. Only the first family is kept. An unset size (0 or less) takes the
// default, and points are doubled and rounded, so 11.5 gives 23. Any weight from Bold up counts as
// bold. Only a foreground with a brush yields a colour, and the mask drops the alpha byte of the
// QRgb.
Format FormatRiche(const QTextCharFormat& c) {
    Format f;
    const QStringList familles = c.fontFamilies().toStringList();
    f.police =
        familles.isEmpty() ? QString::fromLatin1(PoliceNotes::NomParDefaut) : familles.front();
    const double points = c.fontPointSize() > 0 ? c.fontPointSize() : PoliceNotes::TailleParDefaut;
    f.demiPoints = qRound(points * 2);
    f.gras = c.fontWeight() >= QFont::Bold;
    f.italique = c.fontItalic();
    f.souligne = c.fontUnderline();
    if (c.foreground().style() != Qt::NoBrush) f.couleur = c.foreground().color().rgb() & 0xFFFFFFu;
    return f;
}

} // namespace

QFont PoliceParDefaut() {
    QFont police(QString::fromLatin1(PoliceNotes::NomParDefaut));
    police.setPointSizeF(PoliceNotes::TailleParDefaut);
    return police;
}

void Charger(QTextDocument& document, const QByteArray& rtf) {
    // An empty array never reaches the reader. It becomes an empty Document, so the editor is
    // cleared and no paragraph is inserted.
    Charger(document, rtf.isEmpty() ? Document{} : rtf::Lire(rtf));
}

void Charger(QTextDocument& document, const Document& texte) {
    document.clear();
    // Set after clear(), so that text without its own family or size shows in the notes' font.
    document.setDefaultFont(PoliceParDefaut());
    QTextCursor curseur(&document);
    // The edit block makes the whole load a single undo step.
    curseur.beginEditBlock();
    QTextList* liste = nullptr;
    bool premier = true;
    for (const Paragraphe& p : texte.paragraphes) {
        QTextBlockFormat bloc;
        bloc.setAlignment(p.alignement == Alignement::Centre   ? Qt::AlignHCenter
                          : p.alignement == Alignement::Droite ? Qt::AlignRight
                                                               : Qt::AlignLeft);
        bloc.setLeftMargin(Pixels(p.retraitGauche));
        bloc.setTextIndent(Pixels(p.retraitPremiereLigne));
        bloc.setRightMargin(Pixels(p.retraitDroit));
        // The block's char format comes from the first fragment, or from the default for an empty
        // paragraph. An empty line therefore keeps a height, and the caret placed in it starts
        // with that font.
        const QTextCharFormat formatBloc =
            FormatQt(p.fragments.empty() ? Format{} : p.fragments.front().format);
        // A cleared document still holds one empty block. The first paragraph reformats that block
        // instead of inserting a new one; otherwise the text would start with an empty line.
        if (premier) {
            curseur.setBlockFormat(bloc);
            curseur.setBlockCharFormat(formatBloc);
        } else {
            curseur.insertBlock(bloc, formatBloc);
        }
        premier = false;
        // Consecutive bulleted paragraphs share one disc list: the first creates it and the next
        // ones join it. A paragraph without a bullet resets liste, so the next bulleted run opens
        // a new list.
        if (p.puce) {
            if (liste)
                liste->add(curseur.block());
            else
                liste = curseur.createList(QTextListFormat::ListDisc);
        } else {
            liste = nullptr;
        }
        for (const Fragment& f : p.fragments)
            curseur.insertText(f.texte, FormatQt(f.format));
    }
    curseur.endEditBlock();
    // Loading is not an edit, so the modified flag is cleared after the edit block.
    document.setModified(false);
}

Document Texte(const QTextDocument& document) {
    Document texte;
    // An empty document yields no paragraphs at all rather than one empty paragraph, and Rtf turns
    // that into an empty array.
    if (document.isEmpty()) return texte;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        Paragraphe p;
        const QTextBlockFormat bloc = b.blockFormat();
        // Only the horizontal bits count. Centre is tested before right, and any other value,
        // justified included, reads as left.
        const Qt::Alignment a = bloc.alignment() & Qt::AlignHorizontal_Mask;
        p.alignement = (a & Qt::AlignHCenter) ? Alignement::Centre
                       : (a & Qt::AlignRight) ? Alignement::Droite
                                              : Alignement::Gauche;
        p.retraitGauche = Twips(bloc.leftMargin());
        p.retraitPremiereLigne = Twips(bloc.textIndent());
        p.retraitDroit = Twips(bloc.rightMargin());
        p.puce = b.textList() != nullptr;
        for (auto i = b.begin(); !i.atEnd(); ++i) {
            const QTextFragment f = i.fragment();
            QString morceau = f.text();
            // Embedded objects show in the text as replacement characters, and the model holds
            // only text, so they are removed. A fragment left empty is skipped.
            morceau.remove(QChar::ObjectReplacementCharacter);
            if (morceau.isEmpty()) continue;
            const Format format = FormatRiche(f.charFormat());
            // Qt may split equally formatted text into several fragments. Formats are compared
            // after FormatRiche has normalised them, so two runs that differ only in a property
            // not mapped here merge into one.
            if (!p.fragments.empty() && p.fragments.back().format == format)
                p.fragments.back().texte += morceau;
            else
                p.fragments.push_back({morceau, format});
        }
        texte.paragraphes.push_back(std::move(p));
    }
    return texte;
}

QByteArray Rtf(const QTextDocument& document) {
    const Document texte = Texte(document);
    // No paragraphs means no notes: the result is an empty array, not the RTF of an empty
    // document.
    return texte.paragraphes.empty() ? QByteArray() : rtf::Ecrire(texte);
}

} // namespace pelavorine::pontnotes
