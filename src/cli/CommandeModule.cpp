/*
 * Runs the module subcommand. The --library path is made absolute and ModulesTraitement runs it on
 * the work. On success, the variables of the current module case are listed in the JSON fields and
 * the text; on failure only the run error is set, carrying the module's message.
 */
#include "cli/CommandeModule.h"

#include "cli/ContexteRun.h"
#include "cli/SortieRun.h"
#include "core/files/ModulesTraitement.h"
#include "core/travail/Travail.h"

#include <QFileInfo>
#include <QJsonArray>

namespace pelavorine::cli {

QList<DefinitionOption> CommandeModule::Options() const {
    return {
        {QStringLiteral("--library"), tr("FICHIER.so"), {}, false, tr("une seule fois"), true},
    };
}

void CommandeModule::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                          AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    const QString chemin =
        QFileInfo(options.Derniere(QStringLiteral("--library")).value_or(QString()))
            .absoluteFilePath();
    ModulesTraitement modules(travail);
    if (!modules.ExecuterModule(chemin)) {
        contexte.erreur = ErreurRun{0, 0, 0, modules.Message()};
        return;
    }
    QJsonArray variables;
    QStringList noms;
    const TableVariables& table = travail.Variables();
    // With no current case both lists stay empty, and slots without a variable are skipped.
    if (const CaseModule* c = travail.modules.Case(travail.modules.courante))
        for (std::int32_t slot : c->variables)
            if (const TypeId* v = table.Variable(slot)) {
                variables.append(v->Nom);
                noms << v->Nom;
            }
    ajouts.champs.insert(QStringLiteral("library"), chemin);
    ajouts.champs.insert(QStringLiteral("library_variables"), variables);
    ajouts.texte = tr("Module %1 : %2").arg(chemin, noms.join(QStringLiteral(", "))) + u'\n';
}

} // namespace pelavorine::cli
