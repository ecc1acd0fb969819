#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace pelavorine::champs_texte {

// Fields of the text tables are separated by tab, space or ";".
bool EstSeparateur(QChar c);

// Names, steps and configuration lines: several separators in a row count as one.
QStringList ChampsRegroupes(const QString& ligne);

// Units line: each separator ends a field, so two in a row give an empty unit.
QStringList ChampsUnites(const QString& ligne);

// Data line. With tab or ";" separators each one ends a field, so that an absent value keeps
// its column (blanks around a value are ignored); a line holding neither is split at its runs
// of spaces. The fields are views into the line, put into champs (emptied first): a table of
// many lines is read without a copy per field. pointVirgule false says that the line holds no
// ";" (known for a whole block at once), which saves looking for one.
void ChampsDonnees(QStringView ligne, std::vector<QStringView>& champs, bool pointVirgule = true);

} // namespace pelavorine::champs_texte
