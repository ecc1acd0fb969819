/*
 * Runs the variables subcommand. Agir sets a TableDesVariables filter from the --no-* options,
 * then lists the filtered rows both as JSON and as a text table aligned by Colonnes. With
 * --examine it adds the values of one table variable, with its title and its extremes. Rangee and
 * Colonnes pad each cell to the widest cell of its column plus two spaces and leave the last cell
 * unpadded.
 */
#include "cli/CommandeVariables.h"

#include "cli/ContexteRun.h"
#include "core/tableur/TableDesVariables.h"
#include "core/travail/Travail.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

namespace pelavorine::cli {

namespace {

// The text of a row, each cell padded to the width of its column.
QString Rangee(const QStringList& cellules, const QList<int>& largeurs) {
    QString texte;
    for (int c = 0; c < cellules.size(); ++c)
        texte += c + 1 < cellules.size() ? cellules[c].leftJustified(largeurs[c] + 2) : cellules[c];
    // Trailing spaces are removed, and a row left empty gives no line at all.
    while (texte.endsWith(QLatin1Char(' ')))
        texte.chop(1);
    return texte.isEmpty() ? QString() : texte + QLatin1Char('\n');
}

// Rows laid out as columns as wide as their widest cell.
QString Colonnes(const QList<QStringList>& lignes) {
    // Widths grow as longer rows appear, so rows of unequal length still share widths by column
    // index.
    QList<int> largeurs;
    for (const QStringList& l : lignes)
        for (int c = 0; c < l.size(); ++c) {
            if (largeurs.size() <= c) largeurs << 0;
            // With cells "x" and "longname" in column 0, its width is 8 and "x" is padded to 10.
            largeurs[c] = std::max(largeurs[c], static_cast<int>(l[c].size()));
        }
    QString texte;
    for (const QStringList& l : lignes)
        texte += Rangee(l, largeurs);
    return texte;
}

} // namespace

QList<DefinitionOption> CommandeVariables::Options() const {
    return {
        {QStringLiteral("--no-scalars"), QString()},
        {QStringLiteral("--no-tables"), QString()},
        {QStringLiteral("--no-calculated"), QString()},
        {QStringLiteral("--no-acquired"), QString()},
        {QStringLiteral("--no-outputs"), QString()},
        {QStringLiteral("--examine"), tr("NOM"), {}, false, tr("une seule variable à examiner")},
    };
}

void CommandeVariables::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                             AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    TableDesVariables table(travail);
    const auto sans = [&](const char* option) { return options.Presente(QLatin1String(option)); };
    // " Tableau" first, as a click on it carries " Acquise" and " Sortie" with it.
    FiltreTableVariables& f = table.filtre;
    // The --no-acquired and --no-outputs clears come after this call; otherwise the toggle could
    // set those flags back.
    f.BasculerTableau(!sans("--no-tables"));
    f.scalaire = !sans("--no-scalars");
    f.calculee = !sans("--no-calculated");
    if (sans("--no-acquired")) f.acquise = false;
    if (sans("--no-outputs")) f.sortie = false;

    QJsonArray lignes;
    // The header row goes first, so it shares the column widths.
    QList<QStringList> texte{TableDesVariables::EntetesListe()};
    for (const LigneTableVariables& l : table.Lignes()) {
        lignes.append(QJsonObject{
            {QStringLiteral("name"), l.nom},
            {QStringLiteral("size"), l.taille.toInt()},
            {QStringLiteral("genre"), l.genre},
            {QStringLiteral("value"), l.valeur},
        });
        texte << QStringList{l.nom, l.taille, l.genre, l.valeur};
    }
    ajouts.champs.insert(QStringLiteral("table"), lignes);
    ajouts.texte = Colonnes(texte);

    const auto examinee = options.Derniere(QStringLiteral("--examine"));
    if (!examinee) return;
    const QString nom = examinee->trimmed();
    const int slot = travail.Variables().IndexVariable(nom);
    // IndexVariable's 0 means no such variable; any other slot must also pass ExaminerPossible.
    if (slot == 0 || !table.ExaminerPossible(slot)) {
        // "Examiner" is offered for tables only.
        const QString message = slot == 0 ? tr("Pas de variable %1 à examiner").arg(nom)
                                          : tr("%1 n'est pas un tableau").arg(nom);
        contexte.erreur = ErreurRun{0, 0, 0, message};
        return;
    }
    QJsonArray rangees;
    QList<QStringList> points;
    for (const LigneValeurs& l : table.Valeurs(slot)) {
        // Each row holds two number and value pairs side by side.
        const QStringList cellules{l.numero1, l.valeur1, l.numero2, l.valeur2};
        rangees.append(QJsonArray::fromStringList(cellules));
        points << cellules;
    }
    const QString titre = table.TitreValeurs(slot);
    ajouts.champs.insert(QStringLiteral("examined"),
                         QJsonObject{
                             {QStringLiteral("name"), travail.Variables().Variable(slot)->Nom},
                             {QStringLiteral("title"), titre},
                             {QStringLiteral("minimum"), table.TexteMinimum(slot)},
                             {QStringLiteral("maximum"), table.TexteMaximum(slot)},
                             {QStringLiteral("rows"), rangees},
                         });
    // The examined values follow the list after a blank line, as title, Min and Max, then their
    // own aligned columns.
    ajouts.texte += QLatin1Char('\n') + titre + QLatin1Char('\n') + tr("Min ") +
                    table.TexteMinimum(slot) + tr("   Max ") + table.TexteMaximum(slot) +
                    QLatin1Char('\n') + Colonnes(points);
}

} // namespace pelavorine::cli
