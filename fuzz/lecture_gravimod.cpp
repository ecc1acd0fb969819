// Reads arbitrary bytes as a sectioned text file. A file the reader accepts must leave a
// work whose variables hold the points they claim.
#include "core/files/FichierTravail.h"
#include "core/files/LectureGravimod.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace pelavorine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // Byte 0 chooses the parts to read (its low four bits); the rest is the file.
    const int parties = data[0] & FichierTravail::Toutes;
    const QByteArray octets(reinterpret_cast<const char*>(data + 1),
                            static_cast<qsizetype>(size - 1));

    // A fresh work per input: a read changes the work, and a finding must replay alone.
    HoteScripte hote;
    // Two outputs, so that the outputs section is read too.
    DescriptionVoies voies = DescriptionVoies::SansSysteme();
    voies.nomsSorties = {QStringLiteral("SA1"), QStringLiteral("SA2")};
    Travail travail(hote, voies);
    if (LireOctetsGravimod(travail, octets, parties) != 0) return 0;

    const TableVariables& table = travail.Variables();
    for (int slot = 1; slot <= table.DerniereCase(); ++slot) {
        const TypeId* v = table.Variable(slot);
        if (v && v->EstTable() && v->NbPoints > v->Capacite()) {
            std::fprintf(stderr, "variable %s claims %d points for a capacity of %d\n",
                         qPrintable(v->Nom), v->NbPoints, v->Capacite());
            std::abort();
        }
    }
    return 0;
}
