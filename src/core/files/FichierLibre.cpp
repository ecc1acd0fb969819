/*
 * Returns the given path if it is free, else the first free name made by adding -2, -3 and so on
 * before the suffix.
 */
#include "core/files/FichierLibre.h"

#include <QDir>
#include <QFileInfo>

namespace pelavorine {

QString FichierLibre(const QString& chemin) {
    if (!QFileInfo::exists(chemin)) return chemin;
    const QFileInfo info(chemin);
    const QString suffixe = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    // Example: a.txt becomes a-2.txt, and a name without a suffix becomes a-2. With several dots
    // only the last suffix moves, so a.b.c becomes a.b-2.c.
    for (int n = 2;; ++n) {
        const QString essai =
            info.dir().filePath(base + QLatin1Char('-') + QString::number(n) + suffixe);
        if (!QFileInfo::exists(essai)) return essai;
    }
}

} // namespace pelavorine
