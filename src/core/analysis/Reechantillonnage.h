#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

namespace pelavorine {

class Hote;
class TableVariables;

// Resampling of a variable onto n points evenly spaced from a to b, as "Rééchantillonner"
// does it (interpolating: the natural spline) and as the harmonic synthesis does it (linear).
class Reechantillonnage {
    Q_DECLARE_TR_FUNCTIONS(Reechantillonnage)

public:
    // The colours of a resampled curve (Windows values).
    static constexpr std::int32_t Magenta = 0xFF00FF;
    static constexpr std::int32_t Noir = 0;

    // Status 1 or 2: "RÉÉCHANTILLONNAGE IMPOSSIBLE : " CR LF + the numeric library's text;
    // any other: " Erreur lors du rééchantillonnage".
    static QString MessageEchec(int statut);
    // "Aucune courbe destination n'est définie"
    static QString MessageSansDestination();

    // What a resampling did: its status, the box it showed, the destination it filled.
    struct Resultat {
        int statut = 0;
        QString erreur;      // the error box's text
        QString information; // the information box's text
        int destination = 0; // slot, 0 when nothing was written
    };

    // Resamples the variable in slot `source` into the variable `destination` (created, or
    // replaced: it may be the source itself) and returns the status: 0, the kernel's (its
    // message in an error box), or 1 when the destination cannot be created (information box
    // MessageSansDestination()). The source's abscissas are its abscissa in its first window,
    // or a + (i − 1)(b − a)/(count − 1) when it is shown nowhere; the destination gets the
    // points a + (j − 1)(b − a)/(n − 1), j = 1..n, as a linear abscissa named after that
    // window's abscissa ("??" when the source is shown nowhere), the acquired flag, magenta
    // (black when the source is magenta or in black and white), unless it is the source, and
    // the source's unit, offset, multiplier, reference, style, windows and origin. Nothing
    // changes unless the result is complete.
    static int Reechantillonner(TableVariables& table, Hote& hote, int source,
                                const QString& destination, int n, bool interpolation, double a,
                                double b, bool noirEtBlanc = false);
    // The same, with its messages and the destination's slot.
    static Resultat Executer(TableVariables& table, Hote& hote, int source,
                             const QString& destination, int n, bool interpolation, double a,
                             double b, bool noirEtBlanc = false);
};

} // namespace pelavorine
