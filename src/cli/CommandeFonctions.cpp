/*
 * Runs the "functions" subcommand. It loads a description file, which is either the --descriptions
 * path or DescriptionsFonctions::NomFichier inside the system configuration's program folder. It
 * then keeps every entry, or only the entry whose lines match the definition of the given word,
 * and prints them as one JSON document or as text grouped by section. A failed load or an unknown
 * word becomes an ErreurRun that is written into the same output, and the exit status becomes 1.
 */
#include "cli/CommandeFonctions.h"

#include "cli/SortieRun.h"
#include "core/calc/DescriptionsFonctions.h"
#include "core/configuration/Configuration.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <optional>

namespace pelavorine::cli {

namespace {

const QString kDescriptions = QStringLiteral("--descriptions");
const QString kJson = QStringLiteral("--json");
constexpr int kErreurFichier = 1;

} // namespace

QList<DefinitionOption> CommandeFonctions::Options() const {
    return {{kDescriptions, QStringLiteral("FICHIER")}, {kJson, {}}};
}

int CommandeFonctions::Executer(const OptionsAnalysees& options, QTextStream& sortie) {
    const QString fichier =
        options.Derniere(kDescriptions)
            .value_or(QDir(Configuration(Configuration::Emplacements::DuSysteme()).dossierProgramme)
                          .filePath(QLatin1String(DescriptionsFonctions::NomFichier)));
    DescriptionsFonctions descriptions;
    std::optional<ErreurRun> erreur;
    std::vector<EntreeDescription> entrees;
    if (!descriptions.Charger(fichier)) {
        erreur = ErreurRun{0, 0, kErreurFichier, tr("Fichier introuvable : %1").arg(fichier)};
    } else if (options.fichier) {
        // The word is upper-cased and cut to DescriptionsFonctions::LongueurMot characters before
        // the lookup, so the case of NOM and any characters past that length do not matter.
        const QString mot = options.fichier->toUpper().left(DescriptionsFonctions::LongueurMot);
        const QStringList lignes = descriptions.Definition(mot);
        if (lignes.isEmpty())
            erreur = ErreurRun{0, 0, kErreurFichier, tr("Pas de description pour %1").arg(mot)};
        else
            for (const EntreeDescription& e : descriptions.Entrees())
                if (e.lignes == lignes) {
                    entrees.push_back(e);
                    break;
                }
    } else {
        entrees = descriptions.Entrees();
    }

    if (options.Presente(kJson)) {
        QJsonArray fonctions;
        for (const EntreeDescription& e : entrees)
            fonctions.append(QJsonObject{
                {QStringLiteral("section"), e.section},
                {QStringLiteral("name"), e.lignes.front().section(u' ', 0, 0).section(u'(', 0, 0)},
                {QStringLiteral("lines"), QJsonArray::fromStringList(e.lignes)}});
        sortie << QStringLiteral("{\"file\":") << ChaineJson(fichier)
               << QStringLiteral(",\"functions\":") << ValeurJson(fonctions)
               << QStringLiteral(",\"error\":") << ErreurJson(erreur) << "}\n";
    } else {
        QString section;
        for (const EntreeDescription& e : entrees) {
            // A header is printed only when the section differs from the previous entry's, so
            // consecutive entries share one header. Because section starts empty, entries with an
            // empty section get no header.
            if (e.section != section) sortie << '[' << (section = e.section) << "]\n";
            for (const QString& l : e.lignes)
                sortie << l << '\n';
        }
        // The error follows any entries already printed.
        if (erreur) sortie << ErreurLisible(*erreur);
    }
    return erreur ? 1 : 0;
}

} // namespace pelavorine::cli
