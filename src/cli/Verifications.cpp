#include "cli/Verifications.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cmath>

namespace pelavorine::cli::verification {

Verification EntierEntre(int mini, int maxi) {
    return [mini, maxi](const QString& valeur, QString&) {
        bool ok = false;
        const int n = valeur.toInt(&ok);
        return ok && n >= mini && n <= maxi;
    };
}

Verification ReelPositif() {
    return [](const QString& valeur, QString&) {
        bool ok = false;
        const double x = valeur.toDouble(&ok);
        return ok && std::isfinite(x) && x > 0.0;
    };
}

Verification ReelPositifOuNul() {
    return [](const QString& valeur, QString&) {
        bool ok = false;
        const double x = valeur.toDouble(&ok);
        return ok && std::isfinite(x) && x >= 0.0;
    };
}

Verification Reel() {
    return [](const QString& valeur, QString&) {
        bool ok = false;
        const double x = valeur.toDouble(&ok);
        return ok && std::isfinite(x);
    };
}

Verification Plage() {
    return [](const QString& valeur, QString& pourquoi) {
        const QStringList bornes = valeur.split(QLatin1Char(':'));
        bool ok = bornes.size() == 2;
        const int premier = ok ? bornes[0].toInt(&ok) : 0;
        const int dernier = ok ? bornes[1].toInt(&ok) : 0;
        // "3:10" passes. "10:3", "0:5", "1:70000" and "1:2:3" fail. When the first toInt fails, ok
        // stays false, so the second bound is never parsed.
        if (ok && premier >= 1 && premier <= dernier && dernier <= 65535) return true;
        pourquoi = QCoreApplication::translate("Verifications",
                                               "PREMIER:DERNIER, de 1 à 65535 dans cet ordre");
        return false;
    };
}

Verification Parmi(const QStringList& valeurs) {
    return [valeurs](const QString& valeur, QString&) { return valeurs.contains(valeur); };
}

Verification Extension(const QStringList& extensions, const QString& precision) {
    return [extensions, precision](const QString& valeur, QString& pourquoi) {
        // QFileInfo::suffix is the text after the last dot, and the comparison ignores case, so
        // "mesure.CSV" matches "csv".
        if (extensions.contains(QFileInfo(valeur).suffix(), Qt::CaseInsensitive)) return true;
        pourquoi = precision;
        return false;
    };
}

} // namespace pelavorine::cli::verification
