#pragma once

#include "core/acquisition/EnregistrementCapteur.h"

#include <pelavorine/capteurs.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelavorine {

class BoiteIdentification;
class Travail;

// The ways a sensor gets its scale and offset: two points measured on an input, a unit of its
// own list, or its handler library.
class EtalonnageCapteur {
public:
    static inline const QString Bibliotheque = QStringLiteral("PelavoCapteurs");

    struct Droite {
        double echelle = 1.0;
        double decalage = 0.0;
    };
    // Two points (voltage x, physical value y): scale = (y2 − y1) / (x2 − x1), offset =
    // y1 − scale × x1. Nothing when a value is missing or the points share an x or a y.
    static std::optional<Droite> DeuxPoints(std::optional<double> x1, std::optional<double> y1,
                                            std::optional<double> x2, std::optional<double> y2);

    // A channel's default values shown in an extra unit: scale × a, b + a × offset, and the
    // display range likewise (its bounds rounded to integers when beyond ±1).
    static ValeursVoieCapteur EnUnite(const ValeursVoieCapteur& defaut, const UniteCapteur& u);
    // The values for unit k of the sensor (0 its own): the current name kept.
    static ValeursVoieCapteur Valeurs(const EnregistrementCapteur& e, int voie, int unite);

    // --- The handler library ---
    struct PointsGestionnaire {
        decltype(&::DLLInitialiser) initialiser = nullptr;
        decltype(&::DLLEtalonner) etalonner = nullptr;
        decltype(&::DLLSupprimer) supprimer = nullptr;
    };
    struct Appel {
        int code = 0;   // the dialog shade, 0..7
        QString souche; // the configured system's stem
        bool boiteActive = false;
        bool premierLancement = false;
        int entree1 = -1; // socket − 1, or −1 outside the box
        int entree2 = -1; // socket + 3, or −1
    };
    enum class Resultat { Echec, Inchange, Modifie };

    // "Étalonner" is offered when the record allows it or the sensor is the user's, with a
    // system selected.
    static bool EtalonnagePossible(const EnregistrementCapteur& e, bool systeme);
    // "Le gestionnaire du capteur <name> est introuvable ou en erreur".
    static QString MessageEchec(const QString& nom);
    // The folders the library is looked for in: the program folder, with its sensor sub-folder
    // when one is configured.
    static QStringList Dossiers(const QString& programme, const QString& sousDossier);

    // Loads the library from the first folder that has it, calls it on the record and unloads
    // it. Echec when it is missing, lacks an entry point or gives up; Modifie when the handler
    // changed the record (its flag is cleared again).
    static Resultat Etalonner(const QStringList& dossiers, EnregistrementCapteur& e,
                              const Appel& appel);
    // The same with the entry points given (tests); null entry points are a failure.
    static Resultat Etalonner(const PointsGestionnaire& points, EnregistrementCapteur& e,
                              const Appel& appel);

    // "Étalonner": the handler (the library of the work's handler folders unless another is
    // given) is called with the inputs of the sensor's socket, the box giving the socket by
    // the sensor's number when the record has none; a record it changed is stored in the
    // user's file, copied into its socket, and the inputs holding it follow. The box's port
    // is set back to its identification state in every case. Empty when done, else the
    // message to show.
    using Lanceur = std::function<Resultat(EnregistrementCapteur&, const Appel&)>;
    static QString Executer(Travail& travail, EnregistrementCapteur& e, BoiteIdentification* boite,
                            const Lanceur& lanceur = {});
};

} // namespace pelavorine
