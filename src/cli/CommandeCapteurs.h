#pragma once

#include "cli/SousCommande.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli sensors": the sensor files without the desk.
//   sensors [FICHIER] [--supplied CPI] [--json]
//     lists the sensors of the user's file FICHIER (default: the user's sensor file in the
//     XDG data folder) and of the supplied file (default: Pelavorine.cpi of the program
//     folder), one per number, the user's version of a number first, sorted by number;
//     with --json, one document {"user":…,"supplied":…,"sensors":[…],"error":null|{…}}.
//   sensors SOURCE.txt --catalogue OUT.cpi
//     builds a supplied sensor file from its text source (the format is described at the top
//     of data/capteurs/catalogue.txt): one block per sensor, its channels given by two
//     calibration points.
// A file that cannot be read, a damaged sensor file or an error in the source is reported in
// the document (status 1).
class CommandeCapteurs : public SousCommande {
    Q_DECLARE_TR_FUNCTIONS(CommandeCapteurs)

public:
    QString Nom() const override { return QStringLiteral("sensors"); }
    Fichier PlaceFichier() const override { return Fichier::Facultatif; }
    QList<DefinitionOption> Options() const override;
    QString VerifierCombinaison(const OptionsAnalysees& options) const override;
    int Executer(const OptionsAnalysees& options, QTextStream& sortie) override;

private:
    int Lister(const OptionsAnalysees& options, QTextStream& sortie);
    int Construire(const OptionsAnalysees& options, QTextStream& sortie);
};

} // namespace pelavorine::cli
