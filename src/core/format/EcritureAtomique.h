#pragma once

#include <QByteArray>
#include <QString>

namespace pelavorine {

// How writing a whole file ended.
enum class IssueEcriture {
    Ecrit,
    Creation,    // the file could not be created beside its name (folder, rights, name)
    DisquePlein, // not all the bytes reached the disk
    Remplacement // the complete file could not take the name
};

// Writes `octets` beside `nom` and renames the copy over it once complete and checked on the
// disk: a failed or interrupted write leaves the previous file as it was. A short write is
// caught even where Qt's buffered flush would report it as done.
IssueEcriture EcrireAtomique(const QString& nom, const QByteArray& octets);

// Why a write failed, in French, for a message "Impossible d'écrire le fichier … : <raison>".
QString RaisonEcriture(IssueEcriture issue, const QString& nom);

} // namespace pelavorine
