/*
 * Carries out run's preparing steps on the work held in a ContexteRun. The order is: choose the
 * system, open the file, apply the options in their command-line order, make the output signals,
 * acquire, and then run the sheet. The first failure is recorded in contexte_.erreur, and each
 * later step checks it before going on. Sheet lines gather in lignes_: first the opened file's own
 * sheet, then --sheet files and --line texts as they come. They run only once, at the end, after
 * the acquisition has filled the data.
 */
#include "cli/PreparationTravail.h"

#include "cli/ChoixSysteme.h"
#include "cli/ContexteRun.h"
#include "cli/FichiersRun.h"
#include "cli/OptionSortie.h"
#include "cli/Verifications.h"
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/GenerationSorties.h"
#include "core/acquisition/ModeleParametres.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/calc/ErreursCalcul.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace pelavorine::cli {

namespace {

// A sheet file: UTF-8 when it is valid UTF-8, else Windows-1252.
QStringList LignesDe(const QByteArray& octets) {
    // If any byte is not valid UTF-8, the whole file is decoded again as Windows-1252, never a mix
    // of the two.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError()) texte = codage::DepuisWindows1252(octets);
    // CRLF is replaced before lone CR, so "a\r\nb" gives two lines, not three.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lignes = texte.split(u'\n');
    // Only the empty piece left by a final line break is dropped: "a\n\n" gives "a" and one blank
    // line.
    if (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
    return lignes;
}

} // namespace

// --line and --output may be repeated and --system is given once. Each occurrence of any other
// option is applied in turn, so the last --points given wins.
QList<DefinitionOption> PreparationTravail::Options() {
    using namespace verification;
    return {
        {QStringLiteral("--points"), tr("N"), EntierEntre(1, 65535)},
        {QStringLiteral("--tbase"), tr("SECONDES"), ReelPositif()},
        {QStringLiteral("--sheet"), tr("FICHIER|-")},
        {QStringLiteral("--line"), tr("TEXTE"), {}, true},
        {QStringLiteral("--digits"), tr("N"), EntierEntre(1, 20)},
        {QStringLiteral("--engineering"), QStringLiteral("on|off"),
         Parmi({QStringLiteral("on"), QStringLiteral("off")})},
        {QStringLiteral("--inputs"), tr("EA0,EA3...")},
        {QStringLiteral("--output"), tr("SA1=FORME,MIN,MAX,PERIODES[,MODE]"),
         [](const QString& valeur, QString& pourquoi) {
             // The value is parsed here so that a malformed --output is a usage error before any
             // work is done; ReglerSortie parses it again to apply it.
             return OptionSortie::Lire(valeur, pourquoi).has_value();
         },
         true},
        {QStringLiteral("--acquire"), QString()},
        {QStringLiteral("--system"), tr("SOUCHE"), systeme::SoucheConnue(), false,
         tr("un seul système")},
    };
}

PreparationTravail::PreparationTravail(ContexteRun& contexte) : contexte_(contexte) {}

void PreparationTravail::Preparer(const OptionsAnalysees& options) {
    Travail& travail = contexte_.travail;
    // The system is chosen before anything else, wherever --system stands.
    systeme::ChargerInterface(travail,
                              options.Derniere(QStringLiteral("--system")).value_or(QString()));
    if (options.fichier) contexte_.erreur = OuvrirFichier(contexte_, *options.fichier);
    // The sheet read from the file runs first, then the lines the options add.
    lignes_ = travail.Feuille().Lignes();
    // The file's sheet lines are already kept, but a failed opening stops here, before any option
    // is applied.
    if (contexte_.erreur) return;
    // Every parsed option passes through Appliquer, which ignores the ones meant for later steps.
    for (const OptionsAnalysees::Donnee& o : options.donnees) {
        QString message;
        if (!Appliquer(o, message)) {
            contexte_.erreur = ErreurRun{0, 0, 0, message};
            return;
        }
    }
    // The output signals as the options and the file leave them, then one acquisition with
    // the interface in use, before the sheet.
    const bool acquerir = options.Presente(QStringLiteral("--acquire"));
    // Signals are made when --output changed a setting or an acquisition will emit them; a refusal
    // there prevents the acquisition.
    if (acquerir || options.Presente(QStringLiteral("--output"))) GenererSorties();
    if (!contexte_.erreur && acquerir) Acquerir();
    // With no line from the file or the options, the sheet is not run and there are no results.
    if (!contexte_.erreur && !lignes_.isEmpty()) LancerFeuille();
}

bool PreparationTravail::Appliquer(const OptionsAnalysees::Donnee& option, QString& erreur) {
    Travail& travail = contexte_.travail;
    TableVariables& table = travail.Variables();
    if (option.nom == QLatin1String("--points")) {
        table.ChangerNbPoints(option.valeur.toInt(), true);
    } else if (option.nom == QLatin1String("--tbase")) {
        // The period is kept in microseconds: --tbase 0.001 gives 1000, and 1.5e-6 gives 1.5,
        // rounded to 2 for the integer copy.
        travail.Parametres().periode = option.valeur.toDouble() * 1e6;
        travail.Parametres().periodeEntiere = qRound(travail.Parametres().periode);
        table.CreerBaseDeTemps(0.0);
    } else if (option.nom == QLatin1String("--inputs")) {
        return ChoisirEntrees(option.valeur, erreur);
    } else if (option.nom == QLatin1String("--output")) {
        return ReglerSortie(option.valeur, erreur);
    } else if (option.nom == QLatin1String("--digits")) {
        travail.nombres.chiffres = option.valeur.toInt();
        // The work keeps up to 20 digits, but the sheet's copy is capped at 12: --digits 15 leaves
        // 15 in the work and 12 in the sheet.
        travail.Feuille().etat.nbChiffres = std::clamp(travail.nombres.chiffres, 1, 12);
    } else if (option.nom == QLatin1String("--engineering")) {
        const bool oui = option.valeur == QLatin1String("on");
        travail.options =
            oui ? (travail.options | option::Ingenieur) : (travail.options & ~option::Ingenieur);
        travail.AppliquerOptions();
        travail.Feuille().etat.ingenieur = oui;
    } else if (option.nom == QLatin1String("--line")) {
        // --line texts and --sheet files join lignes_ in the order they appear on the command
        // line.
        lignes_ << option.valeur;
    } else if (option.nom == QLatin1String("--sheet")) {
        return LireFeuille(option.valeur, erreur);
    }
    // The other options belong to the later steps.
    return true;
}

// The inputs named go automatic, the others out of service.
bool PreparationTravail::ChoisirEntrees(const QString& valeur, QString& erreur) {
    TableVariables& table = contexte_.travail.Variables();
    CoucheInterface& couche = contexte_.travail.Interface();
    // Names are matched whatever their case, and empty items such as those from "EA0,,EA3" are
    // dropped.
    QStringList noms = valeur.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int n = couche.PremiereEntree(); n <= couche.DerniereEntree(); ++n) {
        TypeVoie* voie = regles::Entree(table, n);
        if (!voie) continue;
        // removeAll removes every copy of the name, so a repeated name is not later reported as
        // unknown.
        const bool choisie = noms.removeAll(voie->Nom.toUpper()) > 0;
        // Inputs already handled by this loop keep their new mode when the error stops it.
        if (choisie && couche.SansSysteme()) {
            erreur = MessageErreurAcquisition(Acquisition::SansCarte);
            return false;
        }
        regles::FixerModeEntree(table, couche, n,
                                choisie ? TypeVoie::Automatique : TypeVoie::Inactif);
    }
    // Names left over match no input. With "EA0,XX", XX is reported, but EA0 has already been set
    // to automatic.
    if (!noms.isEmpty()) {
        erreur = tr("Entrée inconnue : %1").arg(noms.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

// The output set as the outputs page sets it; its signal is made before the acquisition.
bool PreparationTravail::ReglerSortie(const QString& valeur, QString& erreur) {
    const std::optional<OptionSortie> o = OptionSortie::Lire(valeur, erreur);
    if (!o) return false;
    Travail& travail = contexte_.travail;
    TableVariables& table = travail.Variables();
    const auto* sortie =
        dynamic_cast<const TypeSortie*>(table.Variable(table.IndexVariable(o->nom)));
    if (!sortie) {
        erreur = tr("Sortie inconnue : %1").arg(o->nom);
        return false;
    }
    ModeleParametres modele(travail, travail.Interface());
    // Starting from the current setting keeps the fields this option does not set.
    ModeleParametres::Sortie s = modele.LireSortie(sortie->Numero);
    s.forme = o->forme;
    if (o->forme == 6) {
        s.source = table.IndexVariable(o->variable);
        const auto offertes = modele.VariablesSignal();
        if (std::none_of(offertes.begin(), offertes.end(),
                         [&s](const auto& v) { return v.second == s.source; })) {
            erreur = s.source ? tr("Variable inutilisable comme signal : %1").arg(o->variable)
                              : tr("Variable inconnue : %1").arg(o->variable);
            return false;
        }
    }
    s.minimum = o->minimum;
    s.maximum = o->maximum;
    s.periodes = o->periodes;
    s.mode = static_cast<std::uint8_t>(o->mode);
    // AppliquerSortie returns an error text, empty on success, and the model's validation is
    // passed on even when that text is not empty.
    erreur = modele.AppliquerSortie(sortie->Numero, s);
    travail.DemanderMiseAJour(modele.Valider());
    return erreur.isEmpty();
}

void PreparationTravail::GenererSorties() {
    Travail& travail = contexte_.travail;
    // Every output is regenerated, and all refusals are reported together as one error, one per
    // line.
    const sorties::BilanRegeneration bilan = sorties::RegenererSorties(
        travail.Variables(), travail.Interface().Entrees(), sorties::Regeneration::Toutes, false);
    if (!bilan.refus.isEmpty())
        contexte_.erreur = ErreurRun{0, 0, 0, bilan.refus.join(QLatin1Char('\n'))};
}

bool PreparationTravail::LireFeuille(const QString& nom, QString& erreur) {
    QFile fichier(nom);
    // "-" reads the sheet from standard input.
    const bool ouvert = nom == QLatin1String("-") ? fichier.open(stdin, QIODevice::ReadOnly)
                                                  : fichier.open(QIODevice::ReadOnly);
    if (!ouvert) {
        erreur = tr("Impossible de lire la feuille de calcul %1").arg(nom);
        return false;
    }
    lignes_ << LignesDe(fichier.readAll());
    return true;
}

void PreparationTravail::Acquerir() {
    Travail& travail = contexte_.travail;
    Acquisition acquisition(travail, travail.Interface());
    const int code = acquisition.Lancer();
    // A positive code is an acquisition error, reported with the minimal duration; a negative code
    // means step-by-step acquisition, which this tool cannot drive; 0 is success.
    if (code > 0)
        contexte_.erreur =
            ErreurRun{0, 0, code, MessageErreurAcquisition(code, acquisition.DureeMinimale())};
    else if (code < 0)
        contexte_.erreur =
            ErreurRun{0, 0, code, tr("Acquisition pas à pas impossible sans le bureau")};
}

void PreparationTravail::LancerFeuille() {
    FeuilleCalcul& feuille = contexte_.travail.Feuille();
    feuille.FixerLignes(lignes_);
    feuille.LancerFeuille(0);
    const QStringList& pane = feuille.Resultats();
    // Results keep their line number counted from 1, and lines with no result are left out.
    for (int i = 0; i < pane.size(); ++i)
        if (!pane[i].isEmpty()) contexte_.resultats.append({i + 1, pane[i]});
    if (feuille.etat.statut > 0) {
        // The error line is shifted by one to count from 1; the column is passed on unchanged.
        contexte_.erreur = ErreurRun{
            feuille.etat.ligneErreur + 1, feuille.etat.colonneErreur, feuille.etat.statut,
            TexteErreurCalcul(feuille.etat.statut, contexte_.travail.Variables().NbPoint())};
    } else if (contexte_.hote.ARecuInterruption()) {
        contexte_.erreur = ErreurRun{0, 0, erreur::Interruption,
                                     FeuilleCalcul::tr("Interruption des calculs par utilisateur")};
    }
}

} // namespace pelavorine::cli
