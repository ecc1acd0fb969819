#pragma once

#include "core/texte/TexteRiche.h"

#include <QByteArray>

namespace pelavorine {

namespace rtf {

// The RTF of a document, in the subset the reader takes back whole: pure ASCII, a character
// of Windows-1252 as \'xx, any other as \uN? (16-bit units, signed). Every paragraph ends with
// \par; each run is a group of its own carrying its whole format.
QByteArray Ecrire(const riche::Document& document);

} // namespace rtf
} // namespace pelavorine
