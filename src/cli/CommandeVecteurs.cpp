/*
 * Runs the "vectors" subcommand once run's steps are done. It first checks that every name given
 * to --x, --y and --t exists, then hands the names to a TraceVecteurs and, with --interval,
 * switches that trace to a time generated at that step. It walks the trace's points from 1 to
 * NbPoints and writes each point twice, as a JSON object and as an aligned text row. The variable
 * names, interval, count, units, captions and points go into the document's fields, and the table
 * goes into its text. Valeur and Texte share one "defined" flag, so the document's nulls and the
 * text's dashes fall on the same cells.
 */
#include "cli/CommandeVecteurs.h"

#include "cli/ContexteRun.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/analysis/TraceVecteurs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>

namespace pelavorine::cli {

namespace {

// The document's form of a vector component: the number when defined, JSON null otherwise, so an
// end point cannot be mistaken for a zero vector.
QJsonValue Valeur(bool definie, double x) {
    return definie ? QJsonValue(x) : QJsonValue(QJsonValue::Null);
}

// For a person: the work's digit count (run's --digits), "-" where there is no vector.
QString Texte(bool definie, double x, int chiffres) {
    // The C locale keeps the decimal point whatever the system's locale, and 'g' counts
    // significant digits: 0.012345 with 3 digits gives "0.0123".
    return definie ? QLocale::c().toString(x, 'g', chiffres) : QStringLiteral("-");
}

} // namespace

// --x and --y are required and given once, --t is optional and given once, and --interval takes a
// real of at least zero, once.
QList<DefinitionOption> CommandeVecteurs::Options() const {
    using namespace verification;
    const QString uneFois = tr("une seule variable");
    return {
        {QStringLiteral("--x"), tr("NOM"), {}, false, uneFois, true},
        {QStringLiteral("--y"), tr("NOM"), {}, false, uneFois, true},
        {QStringLiteral("--t"), tr("NOM"), {}, false, uneFois},
        {QStringLiteral("--interval"), tr("S"), ReelPositifOuNul(), false,
         tr("un seul intervalle")},
    };
}

// An empty string means the options go together; any other text is the reason they are refused.
QString CommandeVecteurs::VerifierCombinaison(const OptionsAnalysees& options) const {
    if (options.Presente(QStringLiteral("--t")) && options.Presente(QStringLiteral("--interval")))
        return tr("--t ne va pas avec --interval");
    return {};
}

void CommandeVecteurs::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                            AjoutsDocument& ajouts) {
    const TableVariables& table = contexte.travail.Variables();
    // The last value given for the option, with surrounding blanks trimmed; an absent option gives
    // an empty name.
    const auto nom = [&options](const char* option) {
        return options.Derniere(QLatin1String(option)).value_or(QString()).trimmed();
    };
    // The plot's own choice takes a missing name as none; here a name asked for must exist.
    for (const char* option : {"--x", "--y", "--t"}) {
        const QString n = nom(option);
        // An empty name is skipped, and slot 0 means no variable has that name, so an unknown name
        // ends the command before any trace is built.
        if (!n.isEmpty() && table.IndexVariable(n) == 0) {
            // Line, column and code are all 0, and returning here leaves the additions empty, so
            // the document carries only this error.
            contexte.erreur = ErreurRun{0, 0, 0, tr("Variable inconnue : %1").arg(n)};
            return;
        }
    }

    TraceVecteurs trace;
    const auto intervalle = options.Derniere(QStringLiteral("--interval"));
    // The variables are chosen first and the time mode changed after, so --interval overrides the
    // time that the choice settled on.
    trace.Choisir(table, nom("--x"), nom("--y"), nom("--t"));
    if (intervalle) {
        trace.FixerModeTemps(table, TraceVecteurs::ModeTemps::ParIntervalle);
        // The value already passed the ReelPositifOuNul check when the options were parsed.
        trace.FixerIntervalle(table, intervalle->toDouble());
    }

    const int n = trace.NbPoints();
    // 17 significant digits are the most a double needs, and run's --digits allows up to 20, so 20
    // prints as 17 here and 0 or less prints as 1.
    const int chiffres = std::clamp(contexte.travail.nombres.chiffres, 1, 17);
    const UnitesVecteurs u = trace.Unites();
    QJsonArray points;
    // The first three arguments fill %1 to %3 and the count fills %4, e.g. "Vecteurs de x, y selon
    // t (5 points) :".
    QString texte = tr("Vecteurs de %1, %2 selon %3 (%4 points) :\n")
                        .arg(trace.X().nom, trace.Y().nom, trace.T().nom)
                        .arg(n);
    // A negative field width left-aligns, so each heading is padded on the right: 5 wide for the
    // index, 12 wide for the nine columns.
    QString entete = QStringLiteral("  %1").arg(QStringLiteral("i"), -5);
    for (const char* e : {"X", "Y", "T", "Vx", "Vy", "|V|", "Ax", "Ay", "|A|"})
        entete += QStringLiteral(" %1").arg(QLatin1String(e), -12);
    // Trimming drops the last column's padding along with the leading blanks, and the two-space
    // indent is put back.
    texte += entete.trimmed().prepend(QStringLiteral("  ")) + '\n';
    for (int a = 1; a <= n; ++a) {
        // The vectors of the first and the last point are not defined.
        const bool definie = a > 1 && a < n;
        // The reading is taken for every point, but the end points' values never reach the output
        // because of the flag above.
        const LectureVecteurs l = trace.Lecture(a);
        // Positions and time exist for every point, end points included.
        const double x = trace.X().Point(a), y = trace.Y().Point(a), t = trace.T().Point(a);
        QJsonObject p;
        p.insert(QStringLiteral("index"), a);
        p.insert(QStringLiteral("x"), x);
        p.insert(QStringLiteral("y"), y);
        p.insert(QStringLiteral("t"), t);
        p.insert(QStringLiteral("vx"), Valeur(definie, l.vx));
        p.insert(QStringLiteral("vy"), Valeur(definie, l.vy));
        p.insert(QStringLiteral("v"), Valeur(definie, l.vNorme));
        p.insert(QStringLiteral("ax"), Valeur(definie, l.ax));
        p.insert(QStringLiteral("ay"), Valeur(definie, l.ay));
        p.insert(QStringLiteral("a"), Valeur(definie, l.aNorme));
        points.append(p);

        // The rows use the same widths as the heading, so the columns line up.
        QString ligne = QStringLiteral("  %1").arg(a, -5);
        for (const QString& c :
             {Texte(true, x, chiffres), Texte(true, y, chiffres), Texte(true, t, chiffres),
              Texte(definie, l.vx, chiffres), Texte(definie, l.vy, chiffres),
              Texte(definie, l.vNorme, chiffres), Texte(definie, l.ax, chiffres),
              Texte(definie, l.ay, chiffres), Texte(definie, l.aNorme, chiffres)})
            ligne += QStringLiteral(" %1").arg(c, -12);
        texte += ligne.trimmed().prepend(QStringLiteral("  ")) + '\n';
    }

    // Units are given for the seven component columns only; the norms |V| and |A| have no entry.
    QJsonObject unites;
    unites.insert(QStringLiteral("x"), u.x);
    unites.insert(QStringLiteral("y"), u.y);
    unites.insert(QStringLiteral("t"), u.t);
    unites.insert(QStringLiteral("vx"), u.vx);
    unites.insert(QStringLiteral("vy"), u.vy);
    unites.insert(QStringLiteral("ax"), u.ax);
    unites.insert(QStringLiteral("ay"), u.ay);
    // These fields go into run's JSON document next to the work's own.
    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("x"), trace.X().nom);
    c.insert(QStringLiteral("y"), trace.Y().nom);
    c.insert(QStringLiteral("t"), trace.T().nom);
    c.insert(QStringLiteral("interval"),
             intervalle ? QJsonValue(trace.Intervalle()) : QJsonValue(QJsonValue::Null));
    c.insert(QStringLiteral("count"), n);
    c.insert(QStringLiteral("units"), unites);
    // The captions array holds the velocity caption, then the acceleration caption.
    c.insert(QStringLiteral("captions"), QJsonArray{u.legendeVitesse, u.legendeAcceleration});
    c.insert(QStringLiteral("points"), points);
    // FinRun appends this text to run's readable output, and because the text is not empty the
    // variables list is left out unless --show asks for it.
    ajouts.texte = texte;
}

} // namespace pelavorine::cli
