/*
 * Adds a run action that sets a differential equation from options, computes it and reports the
 * result. Options declares the equation's parameters with their checks. Agir opens the equation
 * dialogue on the work, overwrites its record from the parsed options and computes. It then fills
 * AjoutsDocument with JSON fields and a text summary. Reels serves both as the parsing check and
 * as the reader in Agir, so every list Agir reads has already passed it.
 */
#include "cli/CommandeEquation.h"

#include "cli/ContexteRun.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/analysis/EquationDifferentielle.h"
#include "core/analysis/RungeKutta.h"
#include "core/store/Nombres.h"
#include "core/travail/Travail.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <vector>

namespace pelavorine::cli {

namespace {

using E = EnregistrementEquation;

// The index in this list is the index in the record's courbes array, both when the shown flags are
// set and when the results are reported.
const QStringList kCourbes = {QStringLiteral("solution"), QStringLiteral("derivative"),
                              QStringLiteral("excitation")};

// The reals of a list separated by `separateur`, in the program's number syntax; empty when
// the text is not between mini and maxi such numbers.
std::vector<double> Reels(const QString& texte, QChar separateur, int mini, int maxi) {
    std::vector<double> reels;
    const QStringList parties = texte.split(separateur);
    // The part count must lie between mini and maxi: "1:2" split on ':' gives two parts, while
    // "1,,2" split on ',' has an empty part and yields nothing.
    if (parties.size() < mini || parties.size() > maxi) return {};
    for (const QString& p : parties) {
        const Lecture l = LireNombre(p.trimmed());
        if (p.trimmed().isEmpty() || !l.correct || !std::isfinite(l.valeur)) return {};
        reels.push_back(l.valeur);
    }
    return reels;
}

Verification ListeReels(QChar separateur, int mini, int maxi, const QString& forme) {
    return [=](const QString& valeur, QString& pourquoi) {
        // Every use passes a mini of at least 1, so an accepted value never gives an empty list.
        if (!Reels(valeur, separateur, mini, maxi).empty()) return true;
        pourquoi = forme;
        return false;
    };
}

Verification ListeCourbes() {
    return [](const QString& valeur, QString& pourquoi) {
        // Names are trimmed and may repeat, but an empty name, as in "solution,", is refused.
        const QStringList noms = valeur.split(QLatin1Char(','));
        for (const QString& n : noms)
            if (!kCourbes.contains(n.trimmed())) {
                pourquoi = kCourbes.join(QLatin1Char(','));
                return false;
            }
        return true;
    };
}

QString Methode(MethodeEquation m) {
    switch (m) {
    case MethodeEquation::PremierOrdre:
        return QStringLiteral("first-order");
    case MethodeEquation::SecondOrdre:
        return QStringLiteral("second-order");
    default:
        return QStringLiteral("algebraic");
    }
}

QString MethodeLisible(MethodeEquation m) {
    switch (m) {
    case MethodeEquation::PremierOrdre:
        return CommandeEquation::tr("premier ordre");
    case MethodeEquation::SecondOrdre:
        return CommandeEquation::tr("second ordre");
    default:
        return CommandeEquation::tr("algébrique");
    }
}

} // namespace

QList<DefinitionOption> CommandeEquation::Options() const {
    using namespace verification;
    const QString unSeul = tr("une seule fois");
    // --form accepts an integer from 0 to E::Seuil and --excitation one from 0 to E::Cosinus. Each
    // value option may be given once; --phase-plane is a flag.
    return {
        {QStringLiteral("--form"), tr("0..3"), EntierEntre(0, E::Seuil), false, unSeul, true},
        {QStringLiteral("--coefficients"), tr("a,b,c,mu,seuil"),
         ListeReels(QLatin1Char(','), 5, 5, tr("cinq nombres a,b,c,mu,seuil")), false, unSeul,
         true},
        {QStringLiteral("--excitation"), tr("0..3"), EntierEntre(0, E::Cosinus), false, unSeul,
         true},
        {QStringLiteral("--excitation-parameters"), tr("E,F,Phi,K,u,v"),
         ListeReels(QLatin1Char(','), 6, 6, tr("six nombres E,F,Phi,K,u,v")), false, unSeul, true},
        {QStringLiteral("--shift"), tr("S"), ListeReels(QLatin1Char(','), 1, 1, {}), false, unSeul},
        {QStringLiteral("--bounds"), tr("MIN:MAX"),
         ListeReels(QLatin1Char(':'), 2, 2, tr("deux nombres MIN:MAX")), false, unSeul, true},
        {QStringLiteral("--initial"), tr("Y0[,DY0]"),
         ListeReels(QLatin1Char(','), 1, 2, tr("Y0 ou Y0,DY0")), false, unSeul, true},
        {QStringLiteral("--curves"), tr("solution,derivative,excitation"), ListeCourbes(), false,
         unSeul},
        {QStringLiteral("--phase-plane"), QString()},
    };
}

void CommandeEquation::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                            AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    EquationDifferentielle dialogue(travail.Variables(), travail.TableDesFenetres(), contexte.hote,
                                    travail.MotDesDemandes(), travail.equation);
    const auto echec = [&](const QString& message) {
        contexte.erreur = ErreurRun{0, 0, 0, message};
    };
    // When the dialogue cannot open, the record is left unchanged and only the error is set.
    if (!dialogue.Ouvrir()) return echec(EquationDifferentielle::MessageCreationImpossible());

    // Reads back a value already checked at parsing, with only the upper count; the exact counts
    // come from the option table.
    const auto reels = [&](const char* option, QChar separateur, int maxi) {
        return Reels(options.Derniere(QLatin1String(option)).value_or(QString()), separateur, 1,
                     maxi);
    };
    // The dialogue's current record is the start, so fields no option sets, such as the curves'
    // names and windows, keep their values.
    E e = dialogue.Enregistrement();
    e.forme = static_cast<std::uint8_t>(options.Derniere(QStringLiteral("--form"))->toInt());
    const std::vector<double> c = reels("--coefficients", QLatin1Char(','), 5);
    e.a = c[0];
    e.b = c[1];
    e.c = c[2];
    e.mu = c[3];
    e.seuil = c[4];
    e.excitation =
        static_cast<std::uint8_t>(options.Derniere(QStringLiteral("--excitation"))->toInt());
    const std::vector<double> p = reels("--excitation-parameters", QLatin1Char(','), 6);
    e.E = p[0];
    e.F = p[1];
    e.Phi = p[2];
    e.K = p[3];
    e.u = p[4];
    e.v = p[5];
    const std::vector<double> bornes = reels("--bounds", QLatin1Char(':'), 2);
    e.min = bornes[0];
    e.max = bornes[1];
    const std::vector<double> initiales = reels("--initial", QLatin1Char(','), 2);
    e.y0 = initiales[0];
    // "--initial 2" gives y0 2 and yp0 0.
    e.yp0 = initiales.size() > 1 ? initiales[1] : 0.0;
    e.decalage = options.Presente(QStringLiteral("--shift"))
                     ? reels("--shift", QLatin1Char(','), 1).front()
                     : 0.0;
    // Without --curves the shown flags stay as they were; with "solution,excitation", the
    // derivative is hidden.
    if (const auto courbes = options.Derniere(QStringLiteral("--curves"))) {
        const QStringList noms = courbes->split(QLatin1Char(','));
        for (qsizetype k = 0; k < kCourbes.size(); ++k)
            e.courbes[static_cast<std::size_t>(k)].montree = noms.contains(kCourbes[k]);
    }
    // The record's phase-plane flag is cleared, and the option's choice is applied through
    // FixerPlanDePhase after Modifier has taken the record.
    e.planDePhase = false;
    dialogue.Modifier(e);
    dialogue.FixerPlanDePhase(options.Presente(QStringLiteral("--phase-plane")));

    const IssueEquation issue = dialogue.Calculer();
    // Results are read back after Calculer, from the dialogue's record.
    const E& r = dialogue.Enregistrement();
    const int n = travail.Variables().NbPoint();
    const MethodeEquation methode = dialogue.Methode();
    const QString integration = dialogue.NomIntegration();
    QJsonArray courbes;
    QString texte = dialogue.Titre() + QLatin1Char('\n') +
                    tr("%1, %2 points de %3 à %4")
                        .arg(MethodeLisible(methode))
                        .arg(n)
                        .arg(Reel(r.min), Reel(r.max));
    // A substep count exists only for integrated methods; the JSON field is null for the algebraic
    // one.
    if (methode != MethodeEquation::Algebrique)
        texte += tr(", %1 pas par intervalle").arg(RungeKutta::SousPas(n));
    texte +=
        QLatin1Char('\n') + tr("Variable d'intégration : %1").arg(integration) + QLatin1Char('\n');
    const std::array<bool, 3> calculees = EquationDifferentielle::Calculees(r);
    for (std::size_t k = 0; k < r.courbes.size(); ++k) {
        const CourbeEquation& cb = r.courbes[k];
        courbes.append(QJsonObject{
            {QStringLiteral("kind"), kCourbes[static_cast<qsizetype>(k)]},
            {QStringLiteral("name"), cb.nom},
            {QStringLiteral("shown"), cb.montree},
            {QStringLiteral("computed"), calculees[k]},
            {QStringLiteral("window"), cb.fenetre},
        });
        // Only computed curves are described. A computed solution that is not shown is named as
        // the phase-plane abscissa instead of by its window.
        if (calculees[k])
            texte += QStringLiteral("  %1 : %2\n")
                         .arg(cb.nom, cb.montree || k > 0 ? tr("fenêtre %1").arg(cb.fenetre)
                                                          : tr("abscisse du plan de phase"));
    }
    QJsonArray fenetres;
    for (int f : issue.fenetres)
        fenetres.append(f);

    // The fields are inserted before the success check, so a failed computation still reports
    // caption, method, curves and windows.
    QJsonObject& champs = ajouts.champs;
    champs.insert(QStringLiteral("caption"), dialogue.Titre());
    champs.insert(QStringLiteral("method"), Methode(methode));
    champs.insert(QStringLiteral("points"), n);
    champs.insert(QStringLiteral("substeps"), methode == MethodeEquation::Algebrique
                                                  ? QJsonValue(QJsonValue::Null)
                                                  : QJsonValue(RungeKutta::SousPas(n)));
    champs.insert(QStringLiteral("integration"), integration);
    champs.insert(QStringLiteral("curves"), courbes);
    champs.insert(QStringLiteral("windows"), fenetres);
    champs.insert(QStringLiteral("phase_plane"), r.planDePhase);
    // On failure the text stays unset and the dialogue is not closed.
    if (!issue.Reussi()) return echec(issue.message);
    ajouts.texte = texte;
    dialogue.Fermer();
}

} // namespace pelavorine::cli
