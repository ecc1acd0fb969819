/*
 * Runs the processing subcommand. Options declares each option with its value check, and
 * VerifierCombinaison uses Portees to refuse options the chosen --op does not take and to require
 * --source, --dest, --first and one of --last and --step where needed. Agir fills the work's
 * processing record as the form's fields would be filled, then runs Traitements::Ok and writes the
 * result, or the run's error, into run's document. The ramp takes its own path through Rampe and
 * RampeLineaire, with the same record and host.
 */
#include "cli/CommandeTraitement.h"

#include "cli/ContexteRun.h"
#include "cli/CourbeAnalysee.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/analysis/RampeLineaire.h"
#include "core/analysis/Traitements.h"
#include "core/calc/ErreursCalcul.h"
#include "core/travail/Travail.h"

#include <QJsonObject>

namespace pelavorine::cli {

namespace {

using E = EnregistrementTraitement;

// The operations as --op names them, with the form's operation.
struct Operation {
    const char* nom;
    int operation; // 0: the ramp, which has a form of its own
};
// "integrate" and "area" share Integration; Agir tells them apart by name, through courbePrimitive
// and the bounds it sets.
constexpr Operation kOperations[] = {
    {"smooth", E::Lissage},    {"copy", E::Copie},
    {"derive", E::Derivation}, {"integrate", E::Integration},
    {"area", E::Integration},  {"resample", E::Reechantillonnage},
    {"part", E::Partie},       {"ramp", 0},
};

// Names in table order, used for the --op value list, its Parmi check and Portees.
QStringList Noms() {
    QStringList noms;
    for (const Operation& o : kOperations)
        noms << QLatin1String(o.nom);
    return noms;
}

// An unknown name gives 0, as ramp does; the Parmi check on --op keeps unknown names out.
int OperationDe(const QString& nom) {
    for (const Operation& o : kOperations)
        if (nom == QLatin1String(o.nom)) return o.operation;
    return 0;
}

// "1,3,8": the windows of the ramp's check group, as a mask; 0 when a number is not 1..8.
std::uint32_t Masque(const QString& texte) {
    std::uint32_t masque = 0;
    for (const QString& n : texte.split(QLatin1Char(','))) {
        bool ok = false;
        const int k = n.trimmed().toInt(&ok);
        // An empty part or a number such as 9 makes the whole mask 0, which the --windows check
        // refuses.
        if (!ok || k < 1 || k > RampeLineaire::NbFenetres) return 0;
        // "1,3,8" sets bits 0, 2 and 7, giving 1 + 4 + 128 = 133.
        masque |= 1u << (k - 1);
    }
    return masque;
}

// The operations each option goes with.
struct Portee {
    const char* option;
    QStringList operations;
};

// --source is for every operation but ramp, --dest and --replace for every one but area, so "--op
// area --dest x" is refused.
QList<Portee> Portees() {
    const QStringList tout = Noms();
    QStringList sansRampe = tout, sansAire = tout;
    sansRampe.removeAll(QStringLiteral("ramp"));
    sansAire.removeAll(QStringLiteral("area"));
    return {
        {"--source", sansRampe},
        {"--dest", sansAire},
        {"--replace", sansAire},
        {"--wrt", {"smooth", "derive", "integrate", "area"}},
        {"--order", {"smooth"}},
        {"--smooth-derivative", {"derive"}},
        {"--no-scale-adapt", {"derive", "integrate"}},
        {"--from", {"resample", "area"}},
        {"--to", {"resample", "area"}},
        {"--count", {"resample"}},
        {"--range", {"part"}},
        {"--unit", {"ramp"}},
        {"--first", {"ramp"}},
        {"--last", {"ramp"}},
        {"--step", {"ramp"}},
        {"--windows", {"ramp"}},
    };
}

} // namespace

QList<DefinitionOption> CommandeTraitement::Options() const {
    using namespace verification;
    const QString unSeul = tr("une seule fois");
    // A mask of 0 is the sign of a bad list, so the check rests on Masque alone.
    const Verification fenetres = [](const QString& valeur, QString& pourquoi) {
        if (Masque(valeur) != 0) return true;
        pourquoi = tr("numéros de fenêtre de 1 à 8, séparés par des virgules");
        return false;
    };
    return {
        {QStringLiteral("--op"), Noms().join(QLatin1Char('|')), Parmi(Noms()), false, unSeul, true},
        {QStringLiteral("--source"), tr("NOM"), {}, false, unSeul},
        {QStringLiteral("--dest"), tr("NOM"), {}, false, unSeul},
        {QStringLiteral("--wrt"), tr("NOM"), {}, false, unSeul},
        {QStringLiteral("--order"), tr("N"), EntierEntre(2, Traitements::OrdreMaximum)},
        {QStringLiteral("--smooth-derivative"), QString()},
        {QStringLiteral("--from"), tr("X1"), Reel()},
        {QStringLiteral("--to"), tr("X2"), Reel()},
        {QStringLiteral("--count"), tr("N"),
         EntierEntre(Traitements::PointsMinimum, Traitements::PointsMaximum)},
        {QStringLiteral("--range"), tr("PREMIER:DERNIER"), Plage()},
        {QStringLiteral("--no-scale-adapt"), QString()},
        {QStringLiteral("--replace"), QString()},
        {QStringLiteral("--unit"), tr("U")},
        {QStringLiteral("--first"), tr("A"), Reel()},
        {QStringLiteral("--last"), tr("Z"), Reel()},
        {QStringLiteral("--step"), tr("D"), Reel()},
        {QStringLiteral("--windows"), tr("1,2,..."), fenetres},
    };
}

QString CommandeTraitement::VerifierCombinaison(const OptionsAnalysees& options) const {
    const QString op = options.Derniere(QStringLiteral("--op")).value_or(QString());
    // When --op is absent, op is empty and any option with a Portee is refused, since no list
    // holds the empty name.
    for (const Portee& p : Portees()) {
        const QString option = QLatin1String(p.option);
        if (options.Presente(option) && !p.operations.contains(op))
            return tr("%1 ne va pas avec --op %2").arg(option, op);
    }
    if (op != QLatin1String("ramp") && !options.Presente(QStringLiteral("--source")))
        return tr("--op %1 demande --source").arg(op);
    if (op != QLatin1String("area") && !options.Presente(QStringLiteral("--dest")))
        return tr("--op %1 demande --dest").arg(op);
    if (op == QLatin1String("ramp")) {
        if (!options.Presente(QStringLiteral("--first"))) return tr("--op ramp demande --first");
        // Equal presence means both or neither: "--last 5 --step 0.1" is refused, and so is a ramp
        // with neither.
        if (options.Presente(QStringLiteral("--last")) ==
            options.Presente(QStringLiteral("--step")))
            return tr("--op ramp demande --last ou --step, l'un des deux");
    }
    return {};
}

void CommandeTraitement::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                              AjoutsDocument& ajouts) {
    const auto valeur = [&](const char* nom) { return options.Derniere(QLatin1String(nom)); };
    const auto presente = [&](const char* nom) { return options.Presente(QLatin1String(nom)); };
    const QString op = valeur("--op").value_or(QString());
    // The ramp does not go through Traitements; it fills its own fields of the record.
    if (op == QLatin1String("ramp")) return Rampe(contexte, options, ajouts);

    Travail& travail = contexte.travail;
    TableVariables& table = travail.Variables();
    EnregistrementTraitement& e = travail.traitement;
    // Sets the run's error; code carries the processing status where there is one.
    const auto echec = [&](const QString& message, int code = 0) {
        contexte.erreur = ErreurRun{0, 0, code, message};
    };
    const int operation = OperationDe(op);
    const QString nomSource = valeur("--source").value_or(QString()).trimmed();
    PreparerCourbe(travail, nomSource);
    Traitements traitements(table, travail.TableDesFenetres(), contexte.hote,
                            travail.MotDesDemandes(), e, travail.modifie);
    if (!traitements.Ouvrir(operation)) return echec(Traitements::MessagePasDeCourbe());

    // The form's fields, as a user fills them after choosing the source.
    if (!traitements.ChoisirSource(nomSource)) e.source = nomSource; // refused at Ok
    if (const auto parRapport = valeur("--wrt");
        parRapport && !traitements.ChoisirParRapport(*parRapport))
        return echec(tr("Variable inconnue : %1").arg(parRapport->trimmed()));
    e.destination = valeur("--dest").value_or(QString());
    e.courbePrimitive = op != QLatin1String("area");
    e.lissageDerivee = presente("--smooth-derivative");
    e.echelleAdaptee = !presente("--no-scale-adapt");
    if (const auto ordre = valeur("--order")) e.ordreLissage = ordre->toInt();
    if (const auto n = valeur("--count")) e.nbPointsReechantillonnage = n->toInt();
    const bool aire = op == QLatin1String("area");
    // For area, --from and --to set the integration bounds; for the other operations they set the
    // limits.
    if (const auto de = valeur("--from"))
        (aire ? e.borneInferieure : e.limiteInferieure) = de->toDouble();
    if (const auto a = valeur("--to"))
        (aire ? e.borneSuperieure : e.limiteSuperieure) = a->toDouble();
    // The selection is made only when the record has a source slot; "10:50" selects points 10 to
    // 50 of that slot in the record's window.
    if (const auto plage = valeur("--range"); plage && e.caseSource != 0) {
        // The selection made with the curve-part tool in the processing window.
        const QStringList bornes = plage->split(QLatin1Char(':'));
        travail.TableDesFenetres().FixerSelection(
            e.fenetre, {true, bornes[0].toInt(), bornes[1].toInt(), e.caseSource});
    }

    // "Variable déjà présente. A remplacer" is answered by --replace.
    contexte.hote.reponses.push_front(presente("--replace"));
    const IssueTraitement issue = traitements.Ok();

    // Null in the document when issue.destination names no variable.
    const TypeId* destination = table.Variable(issue.destination);
    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("operation"), op);
    c.insert(QStringLiteral("source"), e.source);
    c.insert(QStringLiteral("destination"),
             destination ? QJsonValue(destination->Nom) : QJsonValue(QJsonValue::Null));
    // "value" is present only when the operation gave an area, even on failure.
    if (issue.aire) c.insert(QStringLiteral("value"), *issue.aire);
    if (!issue.Reussi()) {
        // The refusal is reported first, then the processing's error, then its information, and
        // last the text of the numeric status.
        if (issue.refus)
            echec(tr("Variable déjà présente : %1 (--replace pour la remplacer)")
                      .arg(e.destination.trimmed()));
        else if (!issue.erreur.isEmpty())
            echec(issue.erreur, issue.statut);
        else if (!issue.information.isEmpty())
            echec(issue.information, issue.statut);
        else
            echec(TexteErreurNumerique(issue.statut), issue.statut);
        return;
    }

    // For a person: what was made.
    QString texte = Traitements::Legende(operation) + QStringLiteral(" : ");
    // An area reports the source, the information and the value; otherwise the new variable with
    // its point count, or nothing made.
    if (issue.aire)
        texte += tr("%1, %2 (%3)").arg(e.source, issue.information, Reel(*issue.aire));
    else if (destination)
        texte += tr("%1 (%2 points) depuis %3")
                     .arg(destination->Nom)
                     .arg(destination->NbPoints)
                     .arg(e.source);
    else
        texte += tr("rien n'est créé, les deux bornes ont la même abscisse");
    ajouts.texte = texte + QLatin1Char('\n');
}

void CommandeTraitement::Rampe(ContexteRun& contexte, const OptionsAnalysees& options,
                               AjoutsDocument& ajouts) {
    const auto valeur = [&](const char* nom) { return options.Derniere(QLatin1String(nom)); };
    Travail& travail = contexte.travail;
    TableVariables& table = travail.Variables();
    EnregistrementTraitement& e = travail.traitement;
    RampeLineaire rampe(table, contexte.hote, travail.MotDesDemandes(), e, travail.modifie);
    rampe.Ouvrir();
    // VerifierCombinaison requires --first and exactly one of --last and --step, so these
    // dereferences hold.
    rampe.FixerInitiale(valeur("--first")->toDouble());
    if (const auto z = valeur("--last"))
        rampe.FixerFinale(z->toDouble());
    else
        rampe.FixerIncrement(valeur("--step")->toDouble());
    e.rampeNom = valeur("--dest").value_or(QString());
    e.rampeUnite = valeur("--unit").value_or(RampeLineaire::UniteParDefaut());
    // Without --windows the ramp goes to window 1 only, mask 1.
    e.rampeFenetres = Masque(valeur("--windows").value_or(QStringLiteral("1")));

    // The form reuses an existing variable; here only when asked to.
    const int existante = table.IndexVariable(e.rampeNom.trimmed());
    // Only a slot from PremiereCaseUtilisateur up counts as an existing variable to protect; any
    // other slot does not trigger this refusal.
    if (existante >= table.PremiereCaseUtilisateur() && existante != 0 &&
        !options.Presente(QStringLiteral("--replace"))) {
        contexte.erreur = ErreurRun{0, 0, 0,
                                    tr("Variable déjà présente : %1 (--replace pour la remplacer)")
                                        .arg(e.rampeNom.trimmed())};
        return;
    }
    const IssueTraitement issue = rampe.Ok();
    if (!issue.Reussi()) {
        contexte.erreur = ErreurRun{0, 0, 0, issue.erreur};
        return;
    }
    // On success issue.destination names the ramp's variable, which is dereferenced without a
    // check.
    const TypeId& r = *table.Variable(issue.destination);
    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("operation"), QStringLiteral("ramp"));
    c.insert(QStringLiteral("destination"), r.Nom);
    // All three values are read back from the ramp after Ok, whichever of --last and --step was
    // given.
    c.insert(QStringLiteral("first"), rampe.Initiale());
    c.insert(QStringLiteral("last"), rampe.Finale());
    c.insert(QStringLiteral("step"), rampe.Increment());
    ajouts.texte = tr("Rampe linéaire %1 : %2 points de %3 à %4, incrément %5\n")
                       .arg(r.Nom)
                       .arg(r.NbPoints)
                       .arg(Reel(rampe.Initiale()), Reel(rampe.Finale()), Reel(rampe.Increment()));
}

} // namespace pelavorine::cli
