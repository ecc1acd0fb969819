#pragma once

#include <QString>
#include <optional>

namespace pelavorine::cli {

// The value of --output, NAME=FORM,MINIMUM,MAXIMUM,PERIODS[,MODE]: an analog output set as the
// outputs page of the parameters form sets it. Blanks are ignored. FORM is one of SINUSOIDE,
// CRENEAU, DENT DE SCIE, RAMPE, CONSTANTE (any case), or else the name of the variable to
// emit; MODE is 0 or SEULE (emitted alone), 1 or DURANT (during the acquisition, the default),
// 2 or APRES (after it).
struct OptionSortie {
    QString nom;      // the output's variable
    int forme = 1;    // 1..5, or 6 with `variable`
    QString variable; // form 6
    double minimum = 0;
    double maximum = 0;
    double periodes = 1;
    int mode = 1;

    // The setting, or nothing with the reason in `pourquoi` (for the usage error).
    static std::optional<OptionSortie> Lire(const QString& valeur, QString& pourquoi);
};

} // namespace pelavorine::cli
