/*
 * Finds the stems of the acquisition libraries and loads one into a work without the desk.
 * SoucheNommee matches a user's spelling against a fresh listing from SouchesTrouvees, and
 * SoucheConnue wraps that match as an option check. ChargerInterface either starts the interface
 * from the stored configuration, or lists, selects and loads the named stem, then prepares the
 * work on the loaded system's channels.
 */
#include "cli/ChoixSysteme.h"

#include "core/configuration/Configuration.h"
#include "core/configuration/LectureConfiguration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/interface/CoucheInterface.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>

namespace pelavorine::cli::systeme {

QStringList SouchesTrouvees() {
    // Listing with a stem given asks no library whether its device is there (a device that
    // is looked for over the network would make every check slow).
    HoteScripte hote;
    CoucheInterface couche(hote);
    couche.Lister(CoucheInterface::DossiersParDefaut(), QStringLiteral("-"));
    return couche.Souches();
}

// Each call lists the libraries anew. The value is trimmed and compared without case, and the
// listed spelling is returned, so " aucune carte " gives "AUCUNE CARTE".
QString SoucheNommee(const QString& valeur) {
    for (const QString& s : SouchesTrouvees())
        if (s.compare(valeur.trimmed(), Qt::CaseInsensitive) == 0) return s;
    return {};
}

Verification SoucheConnue() {
    return [](const QString& valeur, QString& precision) {
        if (!SoucheNommee(valeur).isEmpty()) return true;
        // The refusal lists the libraries once more, to build its precision.
        precision = QCoreApplication::translate("ChoixSysteme", "systèmes trouvés : %1")
                        .arg(SouchesTrouvees().join(QStringLiteral(", ")));
        return false;
    };
}

void ChargerInterface(Travail& travail, const QString& souche) {
    StockageConfiguration stockage;
    Configuration configuration(Configuration::Emplacements::DuSysteme());
    LectureConfiguration lecture(configuration, travail, stockage);
    // A stem that matches nothing is treated like no stem: the stored system is started instead.
    const QString choisie = souche.isEmpty() ? QString() : SoucheNommee(souche);
    if (choisie.isEmpty()) {
        lecture.DemarrerInterface();
    } else {
        CoucheInterface& couche = travail.Interface();
        couche.Lister(CoucheInterface::DossiersParDefaut(), choisie);
        couche.Selectionner(choisie);
        // The library's settings are copied into the configuration, the stored values for the stem
        // are read over them, and whatever the configuration then holds is handed back to the
        // library.
        couche.Charger([&](const QString& s, CoucheInterface::ReglagesSysteme& r) {
            configuration.systeme = s;
            configuration.adresse = r.adresse;
            configuration.adresse2 = r.adresse2;
            configuration.tempo = r.tempo;
            lecture.LireReglagesSysteme();
            r = {configuration.adresse, configuration.adresse2, configuration.tempo};
        });
    }
    // The channels come from the loaded interface, so this step must follow loading, and the new
    // work is prepared on those channels.
    travail.FixerVoies(travail.Interface().Description());
    travail.PreparerNouveauTravail();
}

} // namespace pelavorine::cli::systeme
