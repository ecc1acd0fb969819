/*
 * Runs the "fourier" subcommand. Options declares the options and their value checks, and
 * VerifierCombinaison rejects options that do not fit together. Agir then drives AnalyseFourier in
 * the dialog's order: open, choose the signal, set the fields, set the display limit, prepare the
 * periods or the selection, run Calculer, then copy the result into the run's document. Every
 * failing step stores a message in contexte.erreur and returns at once. The positions in kParties,
 * kPonderations and kLimites are stored as the dialog's list indexes. kSpectres is indexed both by
 * position in the record's spectra and by each spectrum's genre, so its order must follow both.
 */
#include "cli/CommandeFourier.h"

#include "cli/ContexteRun.h"
#include "cli/CourbeAnalysee.h"
#include "cli/SortieRun.h"
#include "cli/Verifications.h"
#include "core/analysis/AnalyseFourier.h"
#include "core/travail/Travail.h"
#include "core/windows/MesuresAutomatiques.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pelavorine::cli {

namespace {

using A = EnregistrementAnalyse;

// The option values in the order of the dialog's lists.
const QStringList kParties = {QStringLiteral("whole"), QStringLiteral("periods"),
                              QStringLiteral("selection")};
// A name's position in this list becomes champs.ponderation, so reordering the list changes which
// weighting is applied.
const QStringList kPonderations = {QStringLiteral("natural"), QStringLiteral("hamming"),
                                   QStringLiteral("hann"), QStringLiteral("blackman")};
// "Limites d'affichage": " Optimisé", " Fe/8", " Fe/4 ", " Fe/2", " Totalité".
const QStringList kLimites = {QStringLiteral("optimised"), QStringLiteral("fe8"),
                              QStringLiteral("fe4"), QStringLiteral("fe2"),
                              QStringLiteral("whole")};
// The spectra by kind.
const QStringList kSpectres = {QStringLiteral("amplitude"), QStringLiteral("sine"),
                               QStringLiteral("cosine"), QStringLiteral("power"),
                               QStringLiteral("phase")};

// The spectra --spectra names, without the blanks around them.
QStringList Spectres(const QString& valeur) {
    // Splits on commas and trims each name, so "amplitude, power" gives {"amplitude","power"}. An
    // empty value gives a single empty name, which matches no spectrum.
    QStringList noms;
    for (const QString& n : valeur.split(QLatin1Char(',')))
        noms << n.trimmed();
    return noms;
}

// The whole value is refused at the first name not in kSpectres, and the accepted names are put in
// the reason. For example, "amplitude,pwr" fails with "amplitude,sine,cosine,power,phase".
Verification ListeSpectres() {
    return [](const QString& valeur, QString& pourquoi) {
        for (const QString& n : Spectres(valeur))
            if (!kSpectres.contains(n)) {
                pourquoi = kSpectres.join(QLatin1Char(','));
                return false;
            }
        return true;
    };
}

// Without --part the whole curve is analysed.
QString Partie(const OptionsAnalysees& options) {
    return options.Derniere(QStringLiteral("--part")).value_or(kParties.first());
}

} // namespace

QList<DefinitionOption> CommandeFourier::Options() const {
    using namespace verification;
    const QString unSeul = tr("une seule fois");
    return {
        {QStringLiteral("--signal"), tr("NOM"), {}, false, tr("un seul signal à analyser"), true},
        {QStringLiteral("--part"), kParties.join(QLatin1Char('|')), Parmi(kParties), false, unSeul},
        {QStringLiteral("--periods"), tr("N"),
         EntierEntre(ReglagesMesures::MinPeriodes, ReglagesMesures::MaxPeriodes)},
        {QStringLiteral("--level"), tr("NIVEAU"), Reel()},
        {QStringLiteral("--range"), tr("PREMIER:DERNIER"), Plage()},
        {QStringLiteral("--weighting"), kPonderations.join(QLatin1Char('|')), Parmi(kPonderations)},
        {QStringLiteral("--filter"), QString()},
        {QStringLiteral("--validity"), tr("POURCENT"), EntierEntre(0, A::ValiditeMaximum)},
        {QStringLiteral("--limits"), kLimites.join(QLatin1Char('|')), Parmi(kLimites)},
        {QStringLiteral("--spectra"), kSpectres.join(QLatin1Char(',')), ListeSpectres()},
        {QStringLiteral("--db"), QString()},
    };
}

// Returns an empty string when the options fit together; otherwise it returns the first conflict
// found, in this order: period options against the part, --level without --periods, --range
// against the part in both directions, then --db. For example, "--part periods --level 0.5" fails
// with "--level demande --periods".
QString CommandeFourier::VerifierCombinaison(const OptionsAnalysees& options) const {
    const QString partie = Partie(options);
    for (const char* option : {"--periods", "--level"})
        if (options.Presente(QLatin1String(option)) && partie != QLatin1String("periods"))
            return tr("%1 ne va pas avec --part %2").arg(QLatin1String(option), partie);
    // The automatic mode finds its own level.
    if (options.Presente(QStringLiteral("--level")) &&
        !options.Presente(QStringLiteral("--periods")))
        return tr("--level demande --periods");
    const bool plage = options.Presente(QStringLiteral("--range"));
    if (plage && partie != QLatin1String("selection"))
        return tr("--range ne va pas avec --part %1").arg(partie);
    if (!plage && partie == QLatin1String("selection"))
        return tr("--part selection demande --range");
    // "En dB" is shown only with the power spectrum checked.
    const QStringList spectres =
        Spectres(options.Derniere(QStringLiteral("--spectra")).value_or(QString()));
    if (options.Presente(QStringLiteral("--db")) && !spectres.contains(QStringLiteral("power")))
        return tr("--db demande power dans --spectra");
    return {};
}

void CommandeFourier::Agir(ContexteRun& contexte, const OptionsAnalysees& options,
                           AjoutsDocument& ajouts) {
    Travail& travail = contexte.travail;
    TableVariables& table = travail.Variables();
    const auto valeur = [&](const char* nom) { return options.Derniere(QLatin1String(nom)); };
    const auto echec = [&](const QString& message) {
        contexte.erreur = ErreurRun{0, 0, 0, message};
    };
    const QString nom = valeur("--signal").value_or(QString()).trimmed();
    // The slot prepared for the signal is compared with the dialog's list below. A slot of 0 never
    // counts as offered.
    const int slot = PreparerCourbe(travail, nom);
    AnalyseFourier analyse(table, travail.TableDesFenetres(), contexte.hote,
                           travail.MotDesDemandes(), travail.analyse);
    if (!analyse.Ouvrir()) return echec(AnalyseFourier::MessagePasDeCourbe());
    // The dialog's list offers only the signals it can analyse: any other name leaves
    // "[AUCUN]" chosen.
    bool offert = false;
    // The loop has no break, but the || keeps offert true once any listed signal has the prepared
    // slot.
    for (const EntreeListe& e : AnalyseFourier::Signaux(table))
        offert = offert || (slot != 0 && e.slot == slot);
    if (!offert || !analyse.ChoisirSignal(nom)) return echec(AnalyseFourier::MessageAucuneCourbe());

    // The dialog's fields, as a user sets them after choosing the signal.
    A champs = analyse.Enregistrement();
    const QString partie = Partie(options);
    // The part is stored as its position in kParties, which is the dialog's list index.
    champs.partie = static_cast<std::uint8_t>(kParties.indexOf(partie));
    if (const auto p = valeur("--weighting"))
        champs.ponderation = static_cast<std::uint8_t>(kPonderations.indexOf(*p));
    champs.filtre = options.Presente(QStringLiteral("--filter"));
    if (const auto v = valeur("--validity"))
        champs.validite = static_cast<std::uint8_t>(v->toInt());
    const auto spectres = valeur("--spectra");
    if (spectres) {
        const QStringList noms = Spectres(*spectres);
        // When --spectra is given, each spectrum is checked exactly when it is named and unchecked
        // otherwise. When it is absent, the record's checks stay as they were.
        for (qsizetype k = 0; k < kSpectres.size(); ++k)
            champs.spectres[static_cast<std::size_t>(k)].montre = noms.contains(kSpectres[k]);
    }
    champs.decibels = options.Presente(QStringLiteral("--db"));
    // Without --spectra the advanced pages stay hidden.
    analyse.Modifier(champs, !spectres);
    if (const auto limite = valeur("--limits"))
        analyse.ChoisirLimite(static_cast<int>(kLimites.indexOf(*limite)));

    if (partie == QLatin1String("periods")) {
        // An absent --periods or --level is passed as 0.
        const int n = valeur("--periods").value_or(QStringLiteral("0")).toInt();
        const double niveau = valeur("--level").value_or(QStringLiteral("0")).toDouble();
        // The dialog goes on over the whole curve after its message; here, a failure.
        if (!analyse.DefinirPeriodes(n, niveau))
            return echec(AnalyseFourier::MessageNonPeriodique());
    } else if (partie == QLatin1String("selection")) {
        // The part a selection made with the curve-part tool in the analysis window gives.
        const QStringList bornes = valeur("--range")->split(QLatin1Char(':'));
        const int premier = bornes[0].toInt(), dernier = bornes[1].toInt();
        const TypeId& v = *table.Variable(slot);
        // A last point beyond the signal's point count stops the run. For example, --range 10:600
        // on a 500-point signal fails.
        if (dernier > v.NbPoints)
            return echec(tr("--range %1:%2 dépasse les %3 points de %4")
                             .arg(premier)
                             .arg(dernier)
                             .arg(v.NbPoints)
                             .arg(v.Nom));
        // The selection is attached to the analysis window named in the record, with the signal's
        // slot, so that Calculer finds it as if it had been drawn there.
        travail.TableDesFenetres().FixerSelection(analyse.Enregistrement().fenetreAnalyse,
                                                  {true, premier, dernier, slot});
    }

    const IssueAnalyse issue = analyse.Calculer();
    if (!issue.Reussi()) return echec(issue.message);

    // The results are read back from the record that Calculer filled.
    const A& r = analyse.Enregistrement();
    const TypeId* frequence = table.Variable(r.variableFrequence);
    // Without a frequency variable the size is 0 and "frequency" is written as null.
    const int taille = frequence ? frequence->NbPoints : 0;
    QJsonArray liste;
    QString texte = tr("Analyse de Fourier de %1 : %2 points, incrément %3 Hz\n")
                        .arg(r.signal)
                        .arg(taille)
                        .arg(Reel(r.df));
    // Only spectra that are shown and have an existing variable are reported; each one's genre
    // picks its kind name from kSpectres.
    for (const SpectreAnalyse& s : r.spectres) {
        const TypeId* v = table.Variable(s.variable);
        if (!s.montre || !v) continue;
        liste.append(QJsonObject{
            {QStringLiteral("kind"), kSpectres[s.genre]},
            {QStringLiteral("name"), v->Nom},
            {QStringLiteral("window"), s.fenetre},
        });
        texte += QStringLiteral("  %1 : %2\n").arg(v->Nom, tr("fenêtre %1").arg(s.fenetre));
    }
    QJsonArray fenetres;
    for (int f : issue.fenetres)
        fenetres.append(f);
    // These fields are added to run's document, and the text replaces ajouts.texte.
    QJsonObject& c = ajouts.champs;
    c.insert(QStringLiteral("signal"), r.signal);
    c.insert(QStringLiteral("frequency"),
             frequence ? QJsonValue(frequence->Nom) : QJsonValue(QJsonValue::Null));
    c.insert(QStringLiteral("frequency_step"), r.df);
    c.insert(QStringLiteral("size"), taille);
    c.insert(QStringLiteral("largest_amplitude"), r.amplitudeMaximale);
    c.insert(QStringLiteral("spectra"), liste);
    c.insert(QStringLiteral("windows"), fenetres);
    ajouts.texte = texte;
}

} // namespace pelavorine::cli
