/*
 * Runs the model subcommand. Agir takes the curve from --y, optionally an abscissa and a
 * selection, and opens a Modelisation on the work's model record. It sets the model,
 * uncertainties, starting values and parameter modes, then runs the calculation under a console
 * follow-up. Modelisation writes into travail.modele, and the report reads its parametres,
 * enregistrement and resultats back after Calculer. A failed calculation still fills the document
 * before the error is recorded, so the partial fit is reported together with the failure.
 */
#include "cli/CommandeModele.h"

#include "cli/ContexteRun.h"
#include "cli/CourbeAnalysee.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/modelling/CatalogueModeles.h"
#include "core/modelling/Modelisation.h"
#include "core/modelling/Optimiseur.h"
#include "core/modelling/UnitesModele.h"
#include "core/store/Nombres.h"
#include "core/travail/Travail.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace pelavorine::cli {

namespace {

// The optimiser's questions answered as a user who allows `limite` iterations would: yes
// while fewer have been made, no after; Ctrl+C is the "Stop" button.
class SuiviConsole : public SuiviOptimisation {
public:
    // The host is held by reference; here it lives in contexte, which outlives the follow-up.
    SuiviConsole(Hote& hote, int limite) : hote_(hote), limite_(limite) {}
    bool Arreter() override { return hote_.Interrompu(); }
    // With limite 1000 the answer is yes until Progression has reported iteration 1000. Before any
    // report iteration_ is 0, so the answer is yes.
    bool Continuer() override { return iteration_ < limite_; }
    // Only the iteration number is kept; the parameter values passed are ignored.
    void Progression(int iteration, std::span<const double>) override { iteration_ = iteration; }

private:
    Hote& hote_;
    int limite_;
    int iteration_ = 0;
};

// Absent, infinite or NaN values become JSON null, because JSON has no form for non-finite
// numbers.
QJsonValue Nombre(const std::optional<double>& x) {
    return x && std::isfinite(*x) ? QJsonValue(*x) : QJsonValue(QJsonValue::Null);
}

QStringList Liste(const std::optional<QString>& texte) {
    // Empty entries are dropped, so "a,,b," gives [a, b]. An absent option gives an empty list.
    return texte ? texte->split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
}

// The row of a parameter name (the case of the formula's names is not asked for), −1 when
// none bears it.
int Ligne(const LignesParametres& lignes, const QString& nom) {
    // Empty rows are skipped and the first match wins. Only the searched name is trimmed, so " A "
    // matches a row named "a", but a row name that itself holds spaces does not match.
    for (int k = 0; k < LignesParametres::NbLignes; ++k)
        if (!lignes[k].Vide() && lignes[k].nom.compare(nom.trimmed(), Qt::CaseInsensitive) == 0)
            return k;
    return -1;
}

} // namespace

// --max-iterations accepts 1 to 1000000. Its default of 1000 is applied in Agir.
QList<DefinitionOption> CommandeModele::Options() const {
    using namespace verification;
    const QString unSeul = tr("une seule fois");
    return {
        {QStringLiteral("--x"), tr("NOM"), {}, false, unSeul},
        {QStringLiteral("--y"), tr("NOM"), {}, false, unSeul, true},
        {QStringLiteral("--catalogue"), tr("K"), EntierEntre(0, modele::NbModeles - 2), false,
         unSeul},
        {QStringLiteral("--degree"), tr("D"), EntierEntre(0, CatalogueModeles::MaxCoefficients)},
        {QStringLiteral("--harmonics"), tr("H"), EntierEntre(1, CatalogueModeles::MaxCoefficients)},
        {QStringLiteral("--formula"), tr("TEXTE"), {}, false, unSeul},
        {QStringLiteral("--start"), tr("NOM=VALEUR,...")},
        {QStringLiteral("--active"), tr("NOM,...")},
        {QStringLiteral("--fixed"), tr("NOM,...")},
        {QStringLiteral("--dy"), tr("V"), Reel()},
        {QStringLiteral("--dx"), tr("V"), Reel()},
        {QStringLiteral("--range"), tr("PREMIER:DERNIER"), Plage()},
        {QStringLiteral("--max-iterations"), tr("N"), EntierEntre(1, 1000000)},
    };
}

QString CommandeModele::VerifierCombinaison(const OptionsAnalysees& options) const {
    const bool catalogue = options.Presente(QStringLiteral("--catalogue"));
    const bool formule = options.Presente(QStringLiteral("--formula"));
    // Equal flags mean both or neither option was given, and both cases are refused with the same
    // message.
    if (catalogue == formule) return tr("--catalogue ou --formula, l'un des deux");
    if (formule && (options.Presente(QStringLiteral("--degree")) ||
                    options.Presente(QStringLiteral("--harmonics"))))
        return tr("--degree et --harmonics vont avec --catalogue");
    // The work file keeps 128 characters of a formula: a longer one is refused, not cut.
    if (const auto f = options.Derniere(QStringLiteral("--formula"));
        f && f->trimmed().size() > EnregistrementModele::LongueurFormule)
        return tr("formule trop longue : %1 caractères au plus")
            .arg(EnregistrementModele::LongueurFormule);
    // Each entry must split into exactly two parts, with a non-empty name and a finite number.
    // "a=1=2", "=3" and "a=x" are all refused. Agir relies on this when it reads v[1] without
    // checking.
    for (const QString& depart : Liste(options.Derniere(QStringLiteral("--start")))) {
        const QStringList v = depart.split(QLatin1Char('='));
        bool ok = v.size() == 2 && !v[0].trimmed().isEmpty();
        if (ok) {
            const double valeur = v[1].toDouble(&ok);
            ok = ok && std::isfinite(valeur);
        }
        if (!ok) return tr("valeur incorrecte pour --start : %1 (NOM=VALEUR)").arg(depart);
    }
    return {};
}

void CommandeModele::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                          AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    TableVariables& table = travail.Variables();
    // Reports through the host and records the run error. Code and column default to 0; callers
    // pass the column as position + 1.
    const auto echec = [&](const QString& message, int code = 0, int colonne = 0) {
        contexte.hote.Erreur(message);
        contexte.erreur = ErreurRun{0, colonne, code, message};
    };
    const QString nomY = options.Derniere(QStringLiteral("--y")).value_or(QString());
    const int slot = PreparerCourbe(travail, nomY);
    const std::vector<EntreeListe> offertes = Modelisation::VariablesOffertes(table);
    // No offered curve at all gives the dialog's no-curve message. A curve that exists but is not
    // offered gives the incomplete message.
    if (offertes.empty()) return echec(Modelisation::MessagePasDeCourbe());
    if (std::none_of(offertes.begin(), offertes.end(),
                     [&](const EntreeListe& e) { return e.slot == slot; }))
        return echec(Modelisation::MessageIncomplet());
    const TypeId& y = *table.Variable(slot);
    // The abscissa and the selection are both set in the first window showing the curve, and the
    // parameter units later read the abscissa back from that window.
    const int fenetre = y.PremiereFenetre();

    // The abscissa chosen in the window that shows the curve.
    if (const auto nomX = options.Derniere(QStringLiteral("--x"))) {
        const TypeId* x = table.Variable(table.IndexVariable(nomX->trimmed()));
        // An unknown name, or the curve itself used as the abscissa, is refused.
        if (!x || x == &y) return echec(Modelisation::MessageIncomplet());
        TableFenetres& fenetres = travail.TableDesFenetres();
        fenetres.FixerAbscisse(fenetre, x->Nom, table.CaseDe(x), x->Unite);
        // The axes are resolved against the table again once the abscissa has changed.
        fenetres.ResoudreAxes(fenetre, table);
    }
    // A part of the curve selected before in that window.
    if (const auto plage = options.Derniere(QStringLiteral("--range"))) {
        const QStringList bornes = plage->split(QLatin1Char(':'));
        travail.TableDesFenetres().FixerSelection(
            fenetre, {true, bornes[0].toInt(), bornes[1].toInt(), slot});
    }

    // The calls follow the dialog's order: open, choose the variable, set degree and harmonics,
    // choose the catalogue model, then the formula.
    Modelisation modelisation(table, contexte.hote, travail.MotDesDemandes(), travail.modele);
    modelisation.Ouvrir();
    modelisation.ChoisirVariable(y.Nom);
    if (const auto d = options.Derniere(QStringLiteral("--degree")))
        modelisation.FixerDegre(d->toInt());
    if (const auto h = options.Derniere(QStringLiteral("--harmonics")))
        modelisation.FixerHarmonique(h->toInt());
    if (const auto k = options.Derniere(QStringLiteral("--catalogue")))
        modelisation.ChoisirModele(k->toInt());
    if (const auto f = options.Derniere(QStringLiteral("--formula"))) modelisation.FixerFormule(*f);
    // An absent --dy or --dx counts as 0.
    modelisation.FixerIncertitudes(
        options.Derniere(QStringLiteral("--dy")).value_or("0").toDouble(),
        options.Derniere(QStringLiteral("--dx")).value_or("0").toDouble());

    // The panel: the estimates, then the values and modes given.
    const QStringList departs = Liste(options.Derniere(QStringLiteral("--start")));
    IssueModele issue = modelisation.PreparerParametres();
    // Status 1 with no position is taken as a failed estimation. It is tolerated only when --start
    // gives values to use instead. Any other failure ends the command, with the column set to
    // position + 1.
    const bool estimationRatee = issue.statut == 1 && issue.position < 0;
    if (!issue.Reussi() && !(estimationRatee && !departs.isEmpty()))
        return echec(issue.message.isEmpty() ? issue.info : issue.message, issue.statut,
                     issue.position + 1);
    LignesParametres& lignes = travail.modele.parametres;
    // Each entry has exactly two parts here, because VerifierCombinaison refused any other shape.
    for (const QString& depart : departs) {
        const QStringList v = depart.split(QLatin1Char('='));
        const int k = Ligne(lignes, v[0]);
        if (k < 0) return echec(tr("Paramètre inconnu : %1").arg(v[0].trimmed()));
        modelisation.FixerValeur(k, v[1].toDouble());
    }
    // --fixed is applied before --active, so a name listed in both ends up active.
    for (const auto& [option, actif] :
         {std::pair{QStringLiteral("--fixed"), false}, std::pair{QStringLiteral("--active"), true}})
        for (const QString& nom : Liste(options.Derniere(option))) {
            const int k = Ligne(lignes, nom);
            if (k < 0) return echec(tr("Paramètre inconnu : %1").arg(nom.trimmed()));
            if (const IssueModele a = modelisation.FixerActif(k, actif); !a.Reussi())
                return echec(a.message);
        }

    // 1000 iterations when --max-iterations is absent.
    const int limite = options.Derniere(QStringLiteral("--max-iterations"))
                           .value_or(QStringLiteral("1000"))
                           .toInt();
    SuiviConsole suivi(contexte.hote, limite);
    issue = modelisation.Calculer(suivi);
    if (issue.attente) issue = modelisation.Calculer(suivi); // "Optimiser" from the estimates

    const EnregistrementModele& e = travail.modele.enregistrement;
    const ResultatsModele& r = travail.modele.resultats;
    // Display digits are clamped to 1..12, so a work set to 15 shows 12.
    const int chiffres = std::clamp(travail.nombres.chiffres, 1, 12);
    const QString resultat =
        issue.Reussi() ? modelisation.TexteResultat(travail.nombres, chiffres) : issue.message;
    QJsonArray parametres;
    QString texte = tr("%1 = %2, ajusté sur %3\n").arg(e.variableModele, e.formule, y.Nom);
    // Each parameter in the unit the formula gives it, from the units of the curve's axes.
    const TypeId* x = table.Variable(travail.TableDesFenetres().CaseAbscisse(fenetre));
    // Units come from the formula and the axes' units; without an abscissa variable, its unit is
    // empty.
    const QHash<QString, QString> unites =
        unitesmodele::Unites(e.formule, x ? x->Unite : QString(), y.Unite);
    for (int k = 0; k < LignesParametres::NbLignes; ++k) {
        const LigneParametre& l = lignes[k];
        if (l.Vide()) continue;
        // A tolerance of 0 or less is written as JSON null.
        const double tolerance = r.tolerances[static_cast<std::size_t>(k)];
        parametres.append(QJsonObject{
            {QStringLiteral("name"), l.nom},
            {QStringLiteral("value"), l.valeur},
            {QStringLiteral("active"), l.mode == LigneParametre::Actif},
            {QStringLiteral("tolerance"), tolerance > 0 ? QJsonValue(tolerance) : QJsonValue()},
            {QStringLiteral("unit"), unites.value(l.nom)},
        });
        // The digits the tolerance justifies: two of the tolerance, the value to that place.
        const QString valeur =
            issue.Reussi()
                ? unitesmodele::TexteMesure(l.valeur, tolerance, unites.value(l.nom), chiffres)
                : TexteValeur(travail.nombres, chiffres, 0, l.valeur);
        // After a failed calculation the tolerance is not used, and the value is written in the
        // work's number format.
        texte += QStringLiteral("  %1 = %2\n").arg(l.nom, valeur);
    }
    // Fourier lines, when the model gives any, come between the parameters and the result.
    for (const QString& ligne : modelisation.LignesFourier(travail.nombres, chiffres))
        texte += QStringLiteral("  ") + ligne + QLatin1Char('\n');
    texte += resultat + QLatin1Char('\n');
    QJsonArray coefficients;
    // Takes the first nbCoefficients values, never more than NbLignes of them.
    for (int k = 0; k < e.nbCoefficients && k < LignesParametres::NbLignes; ++k)
        coefficients.append(r.coefficients[static_cast<std::size_t>(k)]);

    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("model"), e.modele);
    c.insert(QStringLiteral("formula"), e.formule);
    c.insert(QStringLiteral("parameters"), parametres);
    c.insert(QStringLiteral("coefficients"), coefficients);
    c.insert(QStringLiteral("r"), r.r);
    c.insert(QStringLiteral("ecart"), Nombre(r.ecart));
    c.insert(QStringLiteral("chi2"), r.chi2);
    // cm is reported only after an optimisation; otherwise it is null.
    c.insert(QStringLiteral("cm"), r.optimise ? Nombre(r.cm) : QJsonValue());
    c.insert(QStringLiteral("iterations"), r.iterations);
    c.insert(QStringLiteral("status"), issue.statut);
    c.insert(QStringLiteral("result"), resultat);
    c.insert(QStringLiteral("frequency"),
             r.frequence > 0 ? QJsonValue(r.frequence) : QJsonValue(QJsonValue::Null));
    ajouts.texte = texte;
    // The error is recorded after the fields and text are filled, so the document carries the
    // partial fit along with the failure.
    if (!issue.Reussi())
        echec(issue.message.isEmpty() ? issue.info : issue.message, issue.statut,
              issue.position + 1);
}

} // namespace pelavorine::cli
