#pragma once

#include <QByteArray>
#include <QString>

namespace pelavorine {

// The notes as a file of their own: an RTF file, or a plain text (Windows-1252, lines ended by
// CR LF) for the text type.
namespace fichiernotes {

enum class Type { Rtf = 0, Texte = 1 };

// The name an export writes: a name without "." takes ".txt" for the text type, else ".rtf".
QString NomExport(const QString& nom, Type type);
// The notes' RTF written as a file of that type; false when the file cannot be written.
bool Exporter(const QByteArray& rtf, const QString& nom, Type type);
// The file's contents as RTF (a plain text becomes paragraphs); false when it cannot be read.
bool Importer(const QString& nom, QByteArray& rtf);

} // namespace fichiernotes
} // namespace pelavorine
