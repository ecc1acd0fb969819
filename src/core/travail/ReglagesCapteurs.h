#pragma once

#include <pelavorine/interface.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace pelavorine {

// What the work needs to reach the sensors, kept while the program runs: the two sensor files
// and the folders of the sensor handler as the configuration names them (the desk sets them),
// the code the handler is started with, and, per input, the number of the user's sensor it
// holds: an input's own sensor byte cannot hold those numbers (65536 + n), so it carries a mark
// and the full number is kept here; it counts only while the byte carries the mark.
struct ReglagesCapteurs {
    QString fichierFourni;
    QString fichierUtilisateur;
    QStringList dossiersGestionnaire;
    int codeGestionnaire = 0; // the dialog shade, 0..7
    std::array<std::uint32_t, PELAVORINE_DERNIERE_ENTREE + 1> entrees{};
};

} // namespace pelavorine
