#pragma once

#include <QString>
#include <QStringList>

// Cutting a text taken from the clipboard into lines and fields, as a spreadsheet program
// puts a block of cells there: one line per row, one tab between cells.
namespace pelavorine::texte_collage {

// The lines of a text: each ends at LF, CR LF or a lone CR; a line end closing the text
// opens no further line.
QStringList Lignes(const QString& texte);

// The line trimmed of spaces and tabs. A no-break space is kept: inside a number it separates
// the thousands.
QString SansBlancs(const QString& ligne);

// A line of nothing but spaces, which ends a paste. A line of tabs is a row of empty cells.
bool EstVide(const QString& ligne);

// A line that, once trimmed, begins with "+", "-" or a digit.
bool EstLigneNombres(const QString& ligne);

// The fields of a line. With a tab in the line each tab separates exactly one field, so that
// an empty cell keeps its place (an empty field); otherwise fields are separated by ";" when
// the line has one, else by spaces, and a run of separators counts as one; between spaces, a
// word beginning with a letter (an exponent " E-3", a unit "mV") stays with the number before
// it. Fields are trimmed.
QStringList Champs(const QString& ligne);

// The field without its thousands separators (no-break spaces U+00A0 and U+202F).
QString SansMilliers(QString champ);

// The text as the text-table reader is to read it. In a tab-separated names line each cell
// gives one name, so that every name stays over its column: a unit in brackets at its end and
// the blanks inside are dropped, an empty cell between two names becomes "Y" + its rank. The
// data lines lose their thousands separators. Everything else is left to the reader.
QString PourLectureTable(const QString& texte);

} // namespace pelavorine::texte_collage
