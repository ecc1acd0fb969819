/*
 * Runs the spreadsheet subcommand. Options declares the options and checks --fill and --sort
 * values with the same parsers the session uses later, and VerifierCombinaison ties --at to
 * --paste. Agir rebuilds a Tableur from the work's saved sheet state, then hands every parsed
 * option, in written order, to a Seance. The Seance sends each option to one operation and turns a
 * failure, or a message box the host counted during it, into the run's error. It stops at the
 * first such error and gathers pastes, statistics, copied text and a readable text, which Rendre
 * writes into run's document. Agir then notes the sheet's state back into the work.
 */
#include "cli/CommandeTableur.h"

#include "cli/ContexteRun.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/files/ImportTexte.h"
#include "core/tableur/Tableur.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pelavorine::cli {

namespace {

// The forms of --fill: the name, the filling, how many numbers follow (0: an expression).
struct FormeRemplissage {
    const char* nom;
    Remplissage genre;
    // LireRemplissage requires exactly this many numbers after the form, so "ramp" and "ramp-step"
    // need both A and B, and the others need only A.
    int nombres;
    // Set only for "ramp-step", which shares the Rampe filling with "ramp"; it is copied unchanged
    // into the parameters.
    bool increment;
};
// LireRemplissage takes the first entry whose name matches, and FormesRemplissage lists the names
// in this order for the --fill check's message.
constexpr FormeRemplissage kFormes[] = {
    {"add", Remplissage::Ajouter, 1, false},        {"multiply", Remplissage::Multiplier, 1, false},
    {"constant", Remplissage::Constante, 1, false}, {"ramp", Remplissage::Rampe, 2, false},
    {"ramp-step", Remplissage::Rampe, 2, true},     {"function", Remplissage::Fonction, 0, false},
};

// What a valid --fill gives: the column's variable name and the parameters handed as they are to
// Tableur::Remplir.
struct RemplissageDemande {
    QString variable;
    ParametresRemplissage parametres;
};

// "VAR,FORM,A[,B]", or "VAR,function,EXPRESSION" (the expression may hold commas).
std::optional<RemplissageDemande> LireRemplissage(const QString& valeur) {
    const QStringList parties = valeur.split(QLatin1Char(','));
    // VAR, FORM and at least one more part are needed: "x,add" (two parts) and ",add,1" (empty
    // name) both give nothing.
    if (parties.size() < 3 || parties[0].trimmed().isEmpty()) return std::nullopt;
    for (const FormeRemplissage& f : kFormes) {
        if (parties[1].trimmed() != QLatin1String(f.nom)) continue;
        RemplissageDemande r;
        r.variable = parties[0].trimmed();
        r.parametres.genre = f.genre;
        r.parametres.increment = f.increment;
        // Set for every form, to match the whole-column range Seance::Remplir passes.
        r.parametres.totalite = true;
        if (f.nombres == 0) {
            // section(',', 2) keeps everything after the second comma, so "y,function,max(a,b)"
            // gives the expression "max(a,b)" with its comma.
            r.parametres.expression = valeur.section(QLatin1Char(','), 2).trimmed();
            if (r.parametres.expression.isEmpty()) return std::nullopt;
            return r;
        }
        // The part count must be exact: "x,add,2" passes, "x,add,2,3" fails, and "x,ramp,0,10"
        // needs all four parts.
        if (parties.size() != 2 + f.nombres) return std::nullopt;
        double nombres[2] = {0, 0};
        for (int k = 0; k < f.nombres; ++k) {
            bool ok = false;
            // isfinite also rejects an infinite or NaN result that the conversion reported as
            // valid.
            nombres[k] = parties[2 + k].trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(nombres[k])) return std::nullopt;
        }
        r.parametres.debut = nombres[0];
        // For one-number forms fin stays at 0.
        r.parametres.fin = nombres[1];
        return r;
    }
    return std::nullopt;
}

// Gives "add|multiply|constant|ramp|ramp-step|function", used in the --fill check's message.
QString FormesRemplissage() {
    QStringList noms;
    for (const FormeRemplissage& f : kFormes)
        noms << QLatin1String(f.nom);
    return noms.join(QLatin1Char('|'));
}

// "KEY" or "KEY,desc" (or ",asc").
struct Tri {
    QString cle;
    // Ascending unless ",desc" follows the key.
    bool croissant = true;
};

std::optional<Tri> LireTri(const QString& valeur) {
    const QStringList parties = valeur.split(QLatin1Char(','));
    // "a,b,c" has three parts and fails; "a," has an empty direction, which is neither asc nor
    // desc, and fails too.
    if (parties.size() > 2 || parties[0].trimmed().isEmpty()) return std::nullopt;
    Tri t{parties[0].trimmed(), true};
    if (parties.size() == 2) {
        const QString sens = parties[1].trimmed();
        if (sens != QLatin1String("asc") && sens != QLatin1String("desc")) return std::nullopt;
        t.croissant = sens == QLatin1String("asc");
    }
    return t;
}

// A text file as the clipboard would hold it: UTF-8 when it is valid UTF-8, else
// Windows-1252. A binary file is no text: nothing is read from it.
std::optional<QString> LireTexte(const QString& nom) {
    QFile fichier(nom);
    // An unopenable file and a binary one both give nullopt; RaisonLecture tells them apart
    // afterwards.
    if (!fichier.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray octets = fichier.readAll();
    if (!EstTexte(octets)) return std::nullopt;
    // One decode of the whole buffer: any invalid UTF-8 sequence in it sets hasError, and the
    // bytes are then read again as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texte = utf8.decode(octets);
    return utf8.hasError() ? codage::DepuisWindows1252(octets) : texte;
}

// Why LireTexte read nothing.
QString RaisonLecture(const QString& nom) {
    // When the file system reports the file readable, the refusal is put down to its content, so
    // the message says it is not text.
    if (QFileInfo(nom).isReadable()) return MessagePasUnTexte() + QStringLiteral(" (%1)").arg(nom);
    return QCoreApplication::translate("CommandeTableur", "Impossible de lire le fichier %1")
        .arg(nom);
}

// One run of the operations over the sheet, in the order written; the first failure stops
// them with the document's error.
class Seance {
    // Translations share the CommandeTableur context with the command class.
    Q_DECLARE_TR_FUNCTIONS(CommandeTableur)

public:
    // Holds references only; the context and the sheet must outlive the session, as they do in
    // Agir.
    Seance(ContexteRun& contexte, Tableur& tableur) : contexte_(contexte), tableur_(tableur) {}

    // Any option name not tested here, such as --at, does nothing and succeeds. LireTri and
    // LireRemplissage are dereferenced unchecked, which relies on the option checks in Options
    // having accepted only values these parsers read.
    bool Executer(const OptionsAnalysees::Donnee& o, int point) {
        // A message box the sheet shows during the operation is its failure.
        const int avant = contexte_.hote.NbErreurs();
        bool fait = true;
        if (o.nom == QLatin1String("--columns"))
            fait = Colonnes(o.valeur);
        else if (o.nom == QLatin1String("--paste"))
            fait = Coller(o.valeur, point);
        else if (o.nom == QLatin1String("--paste-new"))
            fait = CollerNouvelles(o.valeur);
        else if (o.nom == QLatin1String("--sort"))
            fait = Trier(*LireTri(o.valeur));
        else if (o.nom == QLatin1String("--fill"))
            fait = Remplir(*LireRemplissage(o.valeur));
        else if (o.nom == QLatin1String("--stats"))
            fait = Statistiques(o.valeur.trimmed());
        else if (o.nom == QLatin1String("--copy"))
            Copier();
        const QString message = contexte_.hote.DerniereErreurDepuis(avant);
        // A message becomes the error only when the operation set none of its own, so the first
        // error recorded stays.
        if (!message.isEmpty() && !contexte_.erreur) Echec(message);
        // False stops Agir's loop, whether the operation itself failed or a message box made the
        // error.
        return fait && !contexte_.erreur;
    }

    // The sheet's columns, their rows and what the operations gave, into run's document.
    void Rendre(AjoutsDocument& ajouts) const {
        const TableVariables& table = contexte_.travail.Variables();
        QJsonArray colonnes;
        QStringList noms;
        // A column whose variable the table does not find is left out of both the JSON and the
        // name list.
        for (int c = 0; c < tableur_.NbColonnes(); ++c) {
            const TypeId* v = table.Variable(tableur_.VariableDeColonne(c));
            if (!v) continue;
            noms << v->Nom;
            colonnes.append(QJsonObject{
                {QStringLiteral("name"), v->Nom},
                {QStringLiteral("unit"), v->Unite},
                {QStringLiteral("modifiable"), tableur_.ColonneModifiable(c)},
                {QStringLiteral("count"), v->NbPoints},
            });
        }
        QJsonObject& c = ajouts.champs;
        c.insert(QStringLiteral("columns"), colonnes);
        c.insert(QStringLiteral("rows"), tableur_.NbLignes());
        c.insert(QStringLiteral("pasted"), collages_);
        c.insert(QStringLiteral("statistics"), statistiques_);
        // "copy" appears only when --copy ran.
        if (copie_) c.insert(QStringLiteral("copy"), *copie_);
        // The operations' own text comes first, then a summary such as "Colonnes du tableur : x, y
        // (12 lignes)".
        ajouts.texte =
            texte_ + tr("Colonnes du tableur : %1 (%2 lignes)\n")
                         .arg(noms.isEmpty() ? tr("aucune") : noms.join(QStringLiteral(", ")))
                         .arg(tableur_.NbLignes());
    }

private:
    // Records the message as the run's error with zero codes and returns false, so callers can
    // return its result directly.
    bool Echec(const QString& message) {
        contexte_.erreur = ErreurRun{0, 0, 0, message};
        return false;
    }

    // Columns 0 to the last, points 1 to NbLignes: with 3 columns and 20 rows, {0, 2, 1, 20}.
    PlageTableur Tout() const { return {0, tableur_.NbColonnes() - 1, 1, tableur_.NbLignes()}; }

    QString NomColonne(int c) const {
        const TypeId* v = contexte_.travail.Variables().Variable(tableur_.VariableDeColonne(c));
        // Empty when the column's variable is not in the table.
        return v ? v->Nom : QString();
    }

    // The column of a variable, or the document's error.
    std::optional<int> Colonne(const QString& nom) {
        const int c = tableur_.ColonneDeVariable(nom);
        if (c >= 0) return c;
        Echec(tr("%1 n'est pas une colonne du tableur (--columns pour la montrer)").arg(nom));
        return std::nullopt;
    }

    bool Colonnes(const QString& valeur) {
        tableur_.Nettoyer();
        // SkipEmptyParts drops the gaps in "a,,b", giving a and b.
        for (const QString& brut : valeur.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString nom = brut.trimmed();
            if (tableur_.ColonneDeVariable(nom) >= 0) continue; // named twice
            // Ajouter's success is not enough: the name must also resolve to a column afterwards,
            // else the run fails on that name.
            if (!tableur_.Ajouter(nom) || tableur_.ColonneDeVariable(nom) < 0)
                return Echec(tr("Variable impossible à montrer dans le tableur : %1").arg(nom));
        }
        return true;
    }

    // Pastes at column 0, point --at. A paste that reads nothing still records an entry and
    // returns true; only a message box during it turns it into an error.
    bool Coller(const QString& fichier, int point) {
        const std::optional<QString> texte = LireTexte(fichier);
        if (!texte) return Echec(RaisonLecture(fichier));
        // Counted so that a paste that failed with a message box does not also report "aucune
        // valeur lue".
        const int erreursAvant = contexte_.hote.NbErreurs();
        const ResultatCollage r = tableur_.Coller(*texte, {0, 0, point, point});
        QStringList colonnes;
        // The columns of the pasted range, only when the paste took place; otherwise the list
        // stays empty.
        for (int c = r.plage.gauche; r.effectue && c <= r.plage.droite; ++c)
            colonnes << NomColonne(c);
        collages_.append(QJsonObject{
            {QStringLiteral("file"), fichier},
            {QStringLiteral("first"), r.effectue ? QJsonValue(r.plage.premier) : QJsonValue()},
            {QStringLiteral("last"), r.effectue ? QJsonValue(r.plage.dernier) : QJsonValue()},
            {QStringLiteral("columns"), QJsonArray::fromStringList(colonnes)},
            {QStringLiteral("warning"),
             r.avertissement.isEmpty() ? QJsonValue() : QJsonValue(r.avertissement)},
        });
        if (r.effectue)
            texte_ += tr("Collé %1 : points %2 à %3 de %4\n")
                          .arg(fichier)
                          .arg(r.plage.premier)
                          .arg(r.plage.dernier)
                          .arg(colonnes.join(QStringLiteral(", ")));
        else if (contexte_.hote.NbErreurs() == erreursAvant)
            texte_ += tr("Collé %1 : aucune valeur lue\n").arg(fichier);
        if (!r.avertissement.isEmpty()) texte_ += r.avertissement + QLatin1Char('\n');
        return true;
    }

    bool CollerNouvelles(const QString& fichier) {
        const std::optional<QString> texte = LireTexte(fichier);
        if (!texte) return Echec(RaisonLecture(fichier));
        if (!tableur_.CollerNouvellesVariables(*texte))
            return Echec(tr("Aucune variable lue dans %1").arg(fichier));
        QStringList noms;
        // Every column of the sheet is listed after the paste, not only the new ones.
        for (int c = 0; c < tableur_.NbColonnes(); ++c)
            noms << NomColonne(c);
        collages_.append(QJsonObject{
            {QStringLiteral("file"), fichier},
            {QStringLiteral("variables"), QJsonArray::fromStringList(noms)},
        });
        texte_ += tr("Collé %1 comme nouvelles variables : %2\n")
                      .arg(fichier, noms.join(QStringLiteral(", ")));
        return true;
    }

    bool Trier(const Tri& tri) {
        const TableVariables& table = contexte_.travail.Variables();
        const int cle = table.IndexVariable(tri.cle);
        // IndexVariable gives 0 for an unknown name.
        if (cle == 0) return Echec(tr("Variable inconnue : %1").arg(tri.cle));
        // Only a variable the sheet treats over its whole range can be the key, and the message
        // calls that a modifiable column.
        const std::vector<int> traitees = tableur_.VariablesTraitees(Tout());
        if (std::find(traitees.begin(), traitees.end(), cle) == traitees.end())
            return Echec(tr("%1 n'est pas une colonne modifiable du tableur").arg(tri.cle));
        tableur_.Trier(tri.cle, tri.croissant, true, Tout());
        return true;
    }

    bool Remplir(const RemplissageDemande& r) {
        // A variable with no column fails through Colonne, whose message is the error.
        const std::optional<int> c = Colonne(r.variable);
        if (!c) return false;
        if (!tableur_.ColonneModifiable(*c))
            return Echec(tr("%1 n'est pas une colonne modifiable du tableur").arg(r.variable));
        // The fill covers this one column, points 1 to NbLignes.
        tableur_.Remplir(r.parametres, {*c, *c, 1, tableur_.NbLignes()});
        return true;
    }

    bool Statistiques(const QString& nom) {
        const std::optional<int> c = Colonne(nom);
        if (!c) return false;
        const TypeId* v = contexte_.travail.Variables().Variable(tableur_.VariableDeColonne(*c));
        // A column with no points cannot give statistics, so it fails before Tableur::Statistiques
        // is called.
        if (!v || v->NbPoints < 1) return Echec(tr("%1 n'a aucun point").arg(nom));
        const std::optional<StatistiquesColonne> s =
            tableur_.Statistiques({*c, *c, 1, v->NbPoints});
        if (!s) return false; // its message is the error
        // Keyed by variable name, so a second --stats of the same column replaces the first.
        statistiques_.insert(v->Nom, QJsonObject{
                                         {QStringLiteral("minimum"), s->minimum},
                                         {QStringLiteral("maximum"), s->maximum},
                                         {QStringLiteral("sum"), s->somme},
                                         {QStringLiteral("mean"), s->moyenne},
                                         {QStringLiteral("deviation"), s->ecart},
                                         {QStringLiteral("count"), s->nombre},
                                         {QStringLiteral("unit"), v->Unite},
                                     });
        texte_ += tr("Statistiques de %1 :\n").arg(v->Nom);
        // Each statistics line is indented by two spaces under its heading.
        for (const QString& ligne : tableur_.TextesStatistiques(*s))
            texte_ += QStringLiteral("  ") + ligne + QLatin1Char('\n');
        return true;
    }

    // Every column, from the first point to the last one any column holds.
    void Copier() {
        const TableVariables& table = contexte_.travail.Variables();
        // The largest NbPoints among the shown columns: with columns of 4 and 9 points the copy
        // spans points 1 to 9.
        int dernier = 0;
        for (int c = 0; c < tableur_.NbColonnes(); ++c)
            if (const TypeId* v = table.Variable(tableur_.VariableDeColonne(c)))
                dernier = std::max(dernier, v->NbPoints);
        const QString texte = tableur_.Copier({0, tableur_.NbColonnes() - 1, 1, dernier}, false);
        // copie_ keeps the text with its line ends as Copier gave them; only the readable text
        // turns CRLF into LF.
        copie_ = texte;
        texte_ += QString(texte).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                  QLatin1Char('\n');
    }

    ContexteRun& contexte_;
    Tableur& tableur_;
    // One object per --paste or --paste-new, in the order they ran.
    QJsonArray collages_;
    QJsonObject statistiques_;
    std::optional<QString> copie_;
    // Readable lines added by each operation, placed before Rendre's summary.
    QString texte_;
};

} // namespace

// Both checks call the same parsers Executer dereferences, so a value they refuse never reaches
// the session.
QList<DefinitionOption> CommandeTableur::Options() const {
    using namespace verification;
    const Verification remplissage = [](const QString& valeur, QString& pourquoi) {
        if (LireRemplissage(valeur)) return true;
        // With the form names filled in, the message reads
        // "VAR,add|multiply|constant|ramp|ramp-step|function,VALEUR[,FIN]".
        pourquoi = tr("VAR,%1,VALEUR[,FIN]").arg(FormesRemplissage());
        return false;
    };
    const Verification tri = [](const QString& valeur, QString& pourquoi) {
        if (LireTri(valeur)) return true;
        pourquoi = tr("CLE ou CLE,desc");
        return false;
    };
    return {
        {QStringLiteral("--columns"), tr("NOM,NOM..."), {}, true},
        {QStringLiteral("--paste"), tr("FICHIER"), {}, true},
        {QStringLiteral("--at"), tr("POINT"), EntierEntre(1, Tableur::CapaciteMax), false,
         tr("une seule fois")},
        {QStringLiteral("--paste-new"), tr("FICHIER"), {}, true},
        {QStringLiteral("--sort"), tr("CLE[,desc]"), tri, true},
        {QStringLiteral("--fill"), tr("VAR,FORME,VALEUR[,FIN]"), remplissage, true},
        {QStringLiteral("--stats"), tr("VAR"), {}, true},
        {QStringLiteral("--copy"), QString()},
    };
}

QString CommandeTableur::VerifierCombinaison(const OptionsAnalysees& options) const {
    // --at alone would have nothing to place, so it is refused without --paste.
    if (options.Presente(QStringLiteral("--at")) && !options.Presente(QStringLiteral("--paste")))
        return tr("--at demande --paste");
    return {};
}

void CommandeTableur::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                           AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    // The Tableur works on the work passed to it; its columns start from the saved state when
    // there is one.
    Tableur tableur(travail);
    // The sheet of a work read, else a new one with the work's digits.
    if (travail.tableur) tableur.Reprendre(*travail.tableur);
    // Digits are set for a new sheet or whenever --digits is given, the work's value clamped to
    // MinChiffres..MaxChiffres; a saved sheet otherwise keeps its own.
    if (!travail.tableur || options.Presente(QStringLiteral("--digits")))
        tableur.FixerChiffres(std::clamp(travail.nombres.chiffres, EtatTableur::MinChiffres,
                                         EtatTableur::MaxChiffres));
    // Comes after Reprendre and FixerChiffres, so it starts from the restored state and the chosen
    // digits.
    tableur.Initialiser();

    // --at defaults to 1; its check limits it to 1..CapaciteMax, so toInt always sees an integer.
    const int point =
        options.Derniere(QStringLiteral("--at")).value_or(QStringLiteral("1")).toInt();
    Seance seance(contexte, tableur);
    for (const OptionsAnalysees::Donnee& o : options.donnees)
        if (!seance.Executer(o, point)) break;
    seance.Rendre(ajouts);

    // The work keeps its sheet: a save writes it.
    EtatTableur etat = travail.tableur.value_or(EtatTableur{});
    tableur.Noter(etat);
    travail.tableur = etat;
}

} // namespace pelavorine::cli
