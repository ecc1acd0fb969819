#pragma once

#include "core/texte/TexteRiche.h"

#include <QByteArrayView>
#include <QString>

namespace pelavorine {

// Reads the RTF subset the notes use: the font and colour tables, paragraphs (\par, \pard,
// alignment, indents, bullets), character formats (\plain, \b, \i, \ul, \fs, \cf, \f),
// \'xx in Windows-1252, \u with its \uc fallback, \tab, \line and the escaped \ \{ \}.
// Other destinations ({\* ...}, \info, \stylesheet, \pict...) are skipped whole, other
// control words ignored. A damaged text (unbalanced braces, cut short) gives what could be
// read; nothing in the input makes it fail.
namespace rtf {

riche::Document Lire(QByteArrayView rtf);

// Whether the bytes are an RTF text (they begin with "{\rtf").
bool EstRtf(QByteArrayView octets);

// The text of an RTF as plain text: paragraphs and line breaks as CR LF.
QString EnTexte(QByteArrayView rtf);

} // namespace rtf
} // namespace pelavorine
