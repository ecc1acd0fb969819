#pragma once

#include "core/texte/TexteRiche.h"

#include <QByteArray>
#include <QFont>

class QTextDocument;

namespace pelavorine {

// The notes' rich text between its RTF form and the editor's document: fonts, sizes, bold,
// italic, underline, colours, alignment, indents (twips, shown at 4/3 pixel a point) and
// bullets. Runs without a font or a size take the notes' default, Arial 11.
namespace pontnotes {

QFont PoliceParDefaut();
// Replaces the document's contents; an empty RTF leaves it empty.
void Charger(QTextDocument& document, const QByteArray& rtf);
void Charger(QTextDocument& document, const riche::Document& texte);
riche::Document Texte(const QTextDocument& document);
QByteArray Rtf(const QTextDocument& document);

} // namespace pontnotes
} // namespace pelavorine
