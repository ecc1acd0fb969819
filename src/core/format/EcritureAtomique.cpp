#include "core/format/EcritureAtomique.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace pelavorine {

namespace {
// The longest file name the system takes, in bytes.
constexpr qsizetype kNomMax = 255;

bool NomTropLong(const QString& nom) {
    return QFile::encodeName(QFileInfo(nom).fileName()).size() > kNomMax;
}
} // namespace

IssueEcriture EcrireAtomique(const QString& nom, const QByteArray& octets) {
    // Caught first: the copy beside it would be made, and only the renaming refused.
    if (NomTropLong(nom)) return IssueEcriture::Creation;
    QSaveFile fichier(nom);
    if (!fichier.open(QIODevice::WriteOnly)) return IssueEcriture::Creation;
    // The size on the disk is what counts: a write cut by a full disk or a file-size limit
    // can leave the buffer "flushed" with bytes missing.
    if (fichier.write(octets) != octets.size() || !fichier.flush() ||
        fichier.size() != octets.size()) {
        fichier.cancelWriting();
        return IssueEcriture::DisquePlein;
    }
    if (!fichier.commit())
        return fichier.error() == QFileDevice::WriteError ? IssueEcriture::DisquePlein
                                                          : IssueEcriture::Remplacement;
    return IssueEcriture::Ecrit;
}

QString RaisonEcriture(IssueEcriture issue, const QString& nom) {
    const char* contexte = "EcritureAtomique";
    const QFileInfo info(nom);
    switch (issue) {
    case IssueEcriture::Ecrit:
        return {};
    case IssueEcriture::Creation:
        if (!info.absoluteDir().exists())
            return QCoreApplication::translate(contexte, "le dossier %1 n'existe pas")
                .arg(QDir::toNativeSeparators(info.absolutePath()));
        if (NomTropLong(nom))
            return QCoreApplication::translate(contexte, "nom de fichier trop long");
        return QCoreApplication::translate(contexte, "accès refusé (dossier ou fichier protégé)");
    case IssueEcriture::DisquePlein:
        return QCoreApplication::translate(contexte, "disque plein");
    case IssueEcriture::Remplacement:
        return QCoreApplication::translate(contexte,
                                           "le fichier précédent n'a pas pu être remplacé");
    }
    return {};
}

} // namespace pelavorine
