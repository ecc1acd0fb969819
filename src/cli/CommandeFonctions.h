#pragma once

#include "cli/SousCommande.h"

#include <QCoreApplication>

namespace pelavorine::cli {

// "pelavorine-cli functions": the descriptions of the formula language's functions and
// directives, as the sheet's assistant shows them.
//   functions [NOM] [--descriptions FICHIER] [--json]
//     lists every entry of the description file (default: MATH.DTX of the program folder),
//     with its section; with NOM, the entry the definition pop-up would show for that word.
//     With --json, one document {"file":…,"functions":[{"section":…,"name":…,"lines":[…]}…],
//     "error":null|{…}}. A file that cannot be read or a word without a description is
//     reported in the document (status 1).
class CommandeFonctions : public SousCommande {
    Q_DECLARE_TR_FUNCTIONS(CommandeFonctions)

public:
    QString Nom() const override { return QStringLiteral("functions"); }
    Fichier PlaceFichier() const override { return Fichier::Facultatif; }
    QList<DefinitionOption> Options() const override;
    int Executer(const OptionsAnalysees& options, QTextStream& sortie) override;
};

} // namespace pelavorine::cli
