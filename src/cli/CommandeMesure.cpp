/*
 * Runs the measure subcommand on a work that run's steps have already prepared. It checks the
 * curve named by --curve and prepares it. It then fills the measurement settings kept in the work
 * from the options, optionally selects a part of the curve from --range, measures, and writes the
 * result twice: as JSON fields and as readable text. The settings object belongs to the work and
 * is created on first use, so values not overridden by an option carry over. kPanneaux drives both
 * outputs, so the JSON "texts" object and the text lines follow the same six panels in the same
 * order.
 */
#include "cli/CommandeMesure.h"

#include "cli/ContexteRun.h"
#include "cli/CourbeAnalysee.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/travail/Travail.h"
#include "core/windows/MesuresAutomatiques.h"

#include <QJsonObject>
#include <algorithm>

namespace pelavorine::cli {

namespace {

using M = MesuresAutomatiques;

// The panels in the form's order, with their labels.
struct Panneau {
    const char* etiquette;
    // Member pointer to this panel's text, read with .* so that one loop serves every panel.
    QString TextesMesures::*texte;
};
// Agir's valeurs array is indexed by the same k, so its order must match this one. Index 1 is the
// frequency, which is judged by the period rather than by its own value.
constexpr Panneau kPanneaux[] = {
    {"T(s)", &TextesMesures::periode}, {"F(Hz)", &TextesMesures::frequence},
    {"Min", &TextesMesures::minimum},  {"Max", &TextesMesures::maximum},
    {"Moy", &TextesMesures::moyenne},  {"Eff", &TextesMesures::efficace},
};

} // namespace

// --periods is checked against the settings' own MinPeriodes..MaxPeriodes bounds when the options
// are parsed, before Agir runs.
QList<DefinitionOption> CommandeMesure::Options() const {
    using namespace verification;
    return {
        {QStringLiteral("--curve"), tr("NOM"), {}, false, tr("une seule courbe à mesurer"), true},
        {QStringLiteral("--periods"), tr("N"),
         EntierEntre(ReglagesMesures::MinPeriodes, ReglagesMesures::MaxPeriodes)},
        {QStringLiteral("--level"), tr("NIVEAU"), Reel()},
        {QStringLiteral("--range"), tr("PREMIER:DERNIER"), Plage()},
    };
}

void CommandeMesure::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                          AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    TableVariables& table = travail.Variables();
    // Empty when --curve is absent. The name is trimmed only for the lookup below; PreparerCourbe
    // and ChoisirCourbe receive it as given.
    const QString nom = options.Derniere(QStringLiteral("--curve")).value_or(QString());
    // A name that is nowhere is said as such, before what the tool could offer.
    if (!nom.trimmed().isEmpty() && table.IndexVariable(nom.trimmed()) == 0) {
        // Index 0 is read as "no such variable". This error goes to contexte only, while the
        // no-curve case below also reports through the host.
        contexte.erreur = ErreurRun{0, 0, 0, tr("Variable inconnue : %1").arg(nom.trimmed())};
        return;
    }
    // The slot is kept for the --range selection; a slot of 0 skips that selection.
    const int slot = PreparerCourbe(travail, nom);
    // The tool opens only over a curve it can offer.
    if (M::Courbes(table).empty()) {
        contexte.hote.Erreur(M::MessageSansCourbe());
        contexte.erreur = ErreurRun{0, 0, 0, M::MessageSansCourbe()};
        return;
    }

    // Created once per work from the work's digits. An existing object keeps its earlier level,
    // period count and window.
    if (!travail.mesures) travail.mesures = ReglagesMesures::Initiaux(travail.nombres.chiffres);
    ReglagesMesures& reglages = *travail.mesures;
    // The digits are clamped on every call, even when the settings already existed. A work set to
    // more than MaxChiffres digits measures with MaxChiffres.
    reglages.chiffres = std::clamp(travail.nombres.chiffres, ReglagesMesures::MinChiffres,
                                   ReglagesMesures::MaxChiffres);
    const auto periodes = options.Derniere(QStringLiteral("--periods"));
    // Automatic mode is used exactly when --periods is absent. --level on its own changes the
    // level without leaving automatic mode.
    reglages.automatique = !periodes;
    if (periodes) reglages.nbPeriodes = periodes->toInt();
    if (const auto niveau = options.Derniere(QStringLiteral("--level")))
        reglages.niveau = niveau->toDouble();

    const auto plage = options.Derniere(QStringLiteral("--range"));
    // The same usage is passed to ChoisirCourbe and to Mesurer, so the curve choice and the
    // measurement agree on desk or modelling behaviour.
    const UsageMesures usage = plage ? UsageMesures::Modelisation() : UsageMesures::Bureau();
    M::ChoisirCourbe(table, reglages, nom, usage);
    if (plage && slot) {
        // The part of the curve selected before, in the window the tool measures in.
        const QStringList bornes = plage->split(QLatin1Char(':'));
        FenetresVariables& fenetres = table.Fenetres();
        // The settings' window if it still exists, otherwise the current window.
        const int w =
            fenetres.Existe(reglages.fenetre) ? reglages.fenetre : fenetres.FenetreCourante();
        // "10:50" selects points 10 to 50 of the curve in slot.
        fenetres.FixerSelection(w, {true, bornes[0].toInt(), bornes[1].toInt(), slot});
    }
    const auto r = M::Mesurer(table, contexte.hote, travail.MotDesDemandes(), reglages, usage);
    // An empty result is reported with the no-variable message, and no fields are added.
    if (!r) {
        contexte.erreur = ErreurRun{0, 0, 0, M::MessageSansVariable()};
        return;
    }

    // The curve reported is the one ChoisirCourbe left in reglages.caseCourbe, not necessarily the
    // one named.
    const TypeId& v = *table.Variable(reglages.caseCourbe);
    const TextesMesures textes = M::Textes(travail.nombres, reglages.chiffres, v.Unite, *r);
    QJsonObject panneaux;
    for (const Panneau& p : kPanneaux)
        panneaux.insert(QLatin1String(p.etiquette), textes.*p.texte);
    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("curve"), v.Nom);
    c.insert(QStringLiteral("period"), r->periode);
    // The frequency is JSON null when no positive period was found.
    c.insert(QStringLiteral("frequency"),
             r->periode > 0 ? QJsonValue(r->Frequence()) : QJsonValue(QJsonValue::Null));
    c.insert(QStringLiteral("minimum"), r->minimum);
    c.insert(QStringLiteral("maximum"), r->maximum);
    c.insert(QStringLiteral("mean"), r->moyenne);
    c.insert(QStringLiteral("rms"), r->efficace);
    c.insert(QStringLiteral("first"), r->premier);
    c.insert(QStringLiteral("last"), r->dernier);
    c.insert(QStringLiteral("texts"), panneaux);

    // For a person: each panel's text, then the value it shows.
    const double valeurs[] = {r->periode, r->Frequence(), r->minimum,
                              r->maximum, r->moyenne,     r->efficace};
    QString texte =
        tr("Mesures sur %1 (points %2 à %3) :\n").arg(v.Nom).arg(r->premier).arg(r->dernier);
    for (std::size_t k = 0; k < std::size(kPanneaux); ++k) {
        const QString t = (textes.*kPanneaux[k].texte).trimmed();
        // The frequency's value is withheld when the period is not positive; any other panel's
        // value is withheld once it reaches ResultatsMesures::Debordement. The panel text is
        // printed in both cases.
        const bool sansValeur =
            k == 1 ? r->periode <= 0 : valeurs[k] >= ResultatsMesures::Debordement;
        // The width of -6 left-aligns the label in six characters, so "T(s)" becomes "T(s)  ".
        texte += QStringLiteral("  %1 %2").arg(QLatin1String(kPanneaux[k].etiquette), -6).arg(t);
        if (!sansValeur) texte += QStringLiteral("  (%1)").arg(Reel(valeurs[k]));
        texte += QLatin1Char('\n');
    }
    ajouts.texte = texte;
}

} // namespace pelavorine::cli
