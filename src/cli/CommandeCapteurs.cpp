/*
 * Serves "sensors" in two modes, chosen by Executer: building a catalogue when --catalogue is
 * given, listing otherwise. Lister feeds the user's file and then the supplied file through
 * Ajouter into a Liste, which keeps the first record seen for each number. It then sorts by number
 * and writes either text or one JSON document. Construire parses a text source with LireSource,
 * which reads blocks headed "[capteur N]" followed by key = value lines, and writes the records
 * with FichierCapteurs. Both modes report a single error and return 1 when one occurs.
 */
#include "cli/CommandeCapteurs.h"

#include "cli/SortieRun.h"
#include "core/acquisition/EtalonnageCapteur.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/configuration/Configuration.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <optional>

namespace pelavorine::cli {

namespace {

const QString kSupplied = QStringLiteral("--supplied");
const QString kCatalogue = QStringLiteral("--catalogue");
const QString kJson = QStringLiteral("--json");
// Passed as the third field of every ErreurRun this file builds.
constexpr int kErreurFichier = 1;

// --- The text source of a supplied file ---

struct ErreurSource {
    // The 1-based source line the error points at; for an incomplete block, this is the line of
    // its header.
    int ligne = 0;
    QString message;
};

std::optional<double> Nombre(const QString& texte) {
    bool ok = false;
    // The C locale reads "1.5" with a dot whatever the user's locale, and an infinite or NaN
    // result is refused like unreadable text.
    const double v = QLocale::c().toDouble(texte.trimmed(), &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

bool Oui(const QString& valeur) {
    // Anything but "oui" in any case, a typo included, counts as no.
    return valeur.compare(QLatin1String("oui"), Qt::CaseInsensitive) == 0;
}

// "nom ; unité ; x1 => y1 ; x2 => y2 ; mini ; maxi"
std::optional<ValeursVoieCapteur> LireVoie(const QString& valeur, QString& erreur) {
    // "Force ; N ; 0 => 0 ; 5 => 100 ; 0 ; 100" gives six fields. A ';' inside the name would
    // change the count and be refused.
    const QStringList champs = valeur.split(QLatin1Char(';'));
    if (champs.size() != 6) {
        erreur = QStringLiteral("une voie a six champs séparés par « ; »");
        return std::nullopt;
    }
    ValeursVoieCapteur v;
    v.nom = champs[0].trimmed();
    v.unite = champs[1].trimmed();
    // The name must be non-empty, while the unit may be empty; both are limited to LongueurNom.
    if (v.nom.isEmpty() || v.nom.size() > EnregistrementCapteur::LongueurNom ||
        v.unite.size() > EnregistrementCapteur::LongueurNom) {
        erreur = QStringLiteral("nom ou unité vide ou de plus de 12 caractères");
        return std::nullopt;
    }
    // A point without exactly one "=>" leaves its x and y empty. DeuxPoints receives the optionals
    // as they are, and any missing result is reported by the one message below.
    std::optional<double> x[2], y[2];
    for (int k = 0; k < 2; ++k) {
        const QStringList point = champs[2 + k].split(QStringLiteral("=>"));
        if (point.size() == 2) {
            x[k] = Nombre(point[0]);
            y[k] = Nombre(point[1]);
        }
    }
    const auto droite = EtalonnageCapteur::DeuxPoints(x[0], y[0], x[1], y[1]);
    const auto mini = Nombre(champs[4]);
    const auto maxi = Nombre(champs[5]);
    if (!droite || !mini || !maxi) {
        erreur = QStringLiteral("deux points distincts « tension => valeur » et les bornes "
                                "d'affichage sont attendus");
        return std::nullopt;
    }
    v.echelle = droite->echelle;
    v.decalage = droite->decalage;
    v.minimum = *mini;
    v.maximum = *maxi;
    return v;
}

std::optional<UniteCapteur> LireUnite(const QString& valeur, QString& erreur) {
    const QStringList champs = valeur.split(QLatin1Char(';'));
    // The numbers are read only when there are exactly three fields, so a wrong count fails
    // through a or b being empty.
    const auto a = champs.size() == 3 ? Nombre(champs[1]) : std::nullopt;
    const auto b = champs.size() == 3 ? Nombre(champs[2]) : std::nullopt;
    if (!a || !b || champs[0].trimmed().isEmpty() ||
        champs[0].trimmed().size() > EnregistrementCapteur::LongueurUnite) {
        erreur = QStringLiteral("une unité s'écrit « nom ; a ; b »");
        return std::nullopt;
    }
    return UniteCapteur{champs[0].trimmed(), *a, *b};
}

// A sensor block is complete: its channels and its choice agree.
QString VerifierCapteur(const EnregistrementCapteur& e) {
    // Checked in this order, and the first rule broken gives the message; a choice between
    // channels needs exactly two channels.
    if (e.description.isEmpty()) return QStringLiteral("capteur sans description");
    if (e.nbVoies < 1) return QStringLiteral("capteur sans voie");
    if (e.choixVoie && e.nbVoies != 2) return QStringLiteral("le choix de voie demande deux voies");
    return {};
}

std::optional<std::vector<EnregistrementCapteur>> LireSource(const QString& texte,
                                                             ErreurSource& erreur) {
    // The header must be the whole trimmed line. "[capteur 12]" matches, but "[Capteur 12]" does
    // not; it falls through to key parsing and, having no '=', is refused as "ligne incomprise".
    static const QRegularExpression enTete(QStringLiteral("^\\[capteur\\s+(\\d+)\\]$"));
    std::vector<EnregistrementCapteur> capteurs;
    int debutBloc = 0;
    // Checks the block just finished. It runs at each new header and once after the last line, so
    // every block is checked; before the first header there is nothing to check.
    const auto fermer = [&]() {
        if (capteurs.empty()) return true;
        const QString refus = VerifierCapteur(capteurs.back());
        if (refus.isEmpty()) return true;
        erreur = {debutBloc, refus};
        return false;
    };
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    for (int n = 1; n <= lignes.size(); ++n) {
        const QString ligne = lignes[n - 1].trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        if (const auto m = enTete.match(ligne); m.hasMatch()) {
            if (!fermer()) return std::nullopt;
            // A digit run too large for uint makes toUInt return 0, which the range check refuses.
            const uint numero = m.captured(1).toUInt();
            const bool pris = std::any_of(capteurs.begin(), capteurs.end(),
                                          [numero](const auto& e) { return e.numero == numero; });
            // Numbers run from 1 to below EnregistrementCapteur::Aucun, each used at most once in
            // the source.
            if (numero < 1 || numero >= EnregistrementCapteur::Aucun || pris) {
                erreur = {n, QStringLiteral("numéro de 1 à 254, une seule fois")};
                return std::nullopt;
            }
            EnregistrementCapteur e;
            e.numero = numero;
            // Starts with no channel; the voie lines fill the slots in order.
            e.nbVoies = 0;
            capteurs.push_back(e);
            debutBloc = n;
            continue;
        }
        // The split is at the first '=', so a voie value keeps its "=>" points intact.
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // Refuses a key line before any header, and any line without '='.
        if (capteurs.empty() || egal < 0) {
            erreur = {n, QStringLiteral("ligne incomprise")};
            return std::nullopt;
        }
        EnregistrementCapteur& e = capteurs.back();
        const QString cle = ligne.left(egal).trimmed();
        const QString valeur = ligne.mid(egal + 1).trimmed();
        QString refus;
        if (cle == QLatin1String("description")) {
            // A repeated key overwrites the earlier one, here and for choix and gestionnaire; a
            // too-long description is stored, but its refusal ends the parse.
            e.description = valeur;
            if (valeur.size() > EnregistrementCapteur::LongueurDescription)
                refus = QStringLiteral("description de plus de 50 caractères");
        } else if (cle == QLatin1String("voie")) {
            if (e.nbVoies >= 2) {
                refus = QStringLiteral("deux voies au plus");
            } else if (const auto v = LireVoie(valeur, refus)) {
                // Both members of the channel's pair receive the values read.
                e.voies[e.nbVoies++] = {*v, *v};
            }
        } else if (cle == QLatin1String("unite")) {
            if (e.unites.size() >= EnregistrementCapteur::NbUnitesMax)
                refus = QStringLiteral("cinq unités au plus");
            else if (const auto u = LireUnite(valeur, refus))
                e.unites.push_back(*u);
        } else if (cle == QLatin1String("choix")) {
            e.choixVoie = Oui(valeur);
        } else if (cle == QLatin1String("gestionnaire")) {
            e.etalonnageGestionnaire = Oui(valeur);
        } else {
            refus = QStringLiteral("clé inconnue : ") + cle;
        }
        if (!refus.isEmpty()) {
            erreur = {n, refus};
            return std::nullopt;
        }
    }
    // A source with only blank and comment lines yields an empty list, not an error.
    if (!fermer()) return std::nullopt;
    return capteurs;
}

// --- The listing ---

struct Liste {
    // The flag is true when the record came from the user's file.
    std::vector<std::pair<EnregistrementCapteur, bool>> capteurs; // with "from the user's file"
    std::optional<ErreurRun> erreur;
};

void Ajouter(Liste& l, const QString& chemin, bool utilisateur, bool obligatoire) {
    // A missing file is skipped unless it is required. When several files fail, only the first
    // error is kept.
    if (!QFileInfo::exists(chemin) && !obligatoire) return;
    const auto lus = FichierCapteurs::LireFichier(chemin);
    if (!lus) {
        if (!l.erreur)
            l.erreur = ErreurRun{0, 0, kErreurFichier,
                                 FichierCapteurs::MessageInvalide + QStringLiteral(" (") + chemin +
                                     QLatin1Char(')')};
        return;
    }
    // Only records whose EstListe() holds are kept, and only when their number is not already
    // listed; a file added later cannot replace an earlier record.
    for (const EnregistrementCapteur& e : *lus) {
        const bool vu = std::any_of(l.capteurs.begin(), l.capteurs.end(),
                                    [&e](const auto& p) { return p.first.numero == e.numero; });
        if (e.EstListe() && !vu) l.capteurs.push_back({e, utilisateur});
    }
}

QJsonObject VoieJson(const ValeursVoieCapteur& v) {
    return {{QStringLiteral("name"), v.nom},        {QStringLiteral("unit"), v.unite},
            {QStringLiteral("scale"), v.echelle},   {QStringLiteral("offset"), v.decalage},
            {QStringLiteral("minimum"), v.minimum}, {QStringLiteral("maximum"), v.maximum}};
}

QJsonObject CapteurJson(const EnregistrementCapteur& e, bool utilisateur) {
    QJsonArray voies;
    // Channels are numbered from 1 in Voie; the current values are reported.
    for (int k = 1; k <= e.nbVoies; ++k)
        voies.append(VoieJson(e.Voie(k).courant));
    QJsonArray unites;
    for (const UniteCapteur& u : e.unites)
        unites.append(QJsonObject{{QStringLiteral("name"), u.nom},
                                  {QStringLiteral("a"), u.a},
                                  {QStringLiteral("b"), u.b}});
    return {
        {QStringLiteral("number"), static_cast<qint64>(e.numero)},
        {QStringLiteral("id"), FichierCapteurs::TexteNumero(e.numero)},
        {QStringLiteral("file"), utilisateur ? QStringLiteral("user") : QStringLiteral("supplied")},
        {QStringLiteral("description"), e.description},
        {QStringLiteral("handler"), e.etalonnageGestionnaire},
        {QStringLiteral("choice"), e.choixVoie},
        {QStringLiteral("channels"), voies},
        {QStringLiteral("units"), unites}};
}

QString TexteCapteur(const EnregistrementCapteur& e, bool utilisateur) {
    QString t = FichierCapteurs::TexteNumero(e.numero) + QStringLiteral("  ") + e.description;
    if (utilisateur) t += QStringLiteral("  (utilisateur)");
    t += QLatin1Char('\n');
    for (int k = 1; k <= e.nbVoies; ++k) {
        const ValeursVoieCapteur& v = e.Voie(k).courant;
        // A negative offset prints as " - " followed by its absolute value: scale 2 and offset -3
        // give "U × 2 - 3" rather than "+ -3".
        const QString decalage = v.decalage < 0 ? QStringLiteral(" - ") + Reel(-v.decalage)
                                                : QStringLiteral(" + ") + Reel(v.decalage);
        t += QStringLiteral("      ") + v.nom + QStringLiteral(" (") + v.unite +
             QStringLiteral(") = U × ") + Reel(v.echelle) + decalage + QStringLiteral(", de ") +
             Reel(v.minimum) + QStringLiteral(" à ") + Reel(v.maximum) + QLatin1Char('\n');
    }
    return t;
}

} // namespace

QList<DefinitionOption> CommandeCapteurs::Options() const {
    const QString uneFois = tr("une seule fois");
    // Both file options take a value shown as CPI, have no verifier, are not required and may
    // appear once; --json is a flag because its placeholder is empty.
    return {{kSupplied, QStringLiteral("CPI"), {}, false, uneFois},
            {kCatalogue, QStringLiteral("CPI"), {}, false, uneFois},
            {kJson, QString()}};
}

QString CommandeCapteurs::VerifierCombinaison(const OptionsAnalysees& options) const {
    // Only --catalogue constrains the other arguments: it needs the source file and excludes
    // --supplied.
    if (!options.Presente(kCatalogue)) return {};
    if (!options.fichier) return tr("--catalogue construit depuis un texte source : FICHIER");
    if (options.Presente(kSupplied)) return tr("--supplied et --catalogue s'excluent");
    return {};
}

int CommandeCapteurs::Executer(const OptionsAnalysees& options, QTextStream& sortie) {
    return options.Presente(kCatalogue) ? Construire(options, sortie) : Lister(options, sortie);
}

int CommandeCapteurs::Lister(const OptionsAnalysees& options, QTextStream& sortie) {
    const Configuration configuration(Configuration::Emplacements::DuSysteme());
    // A given FICHIER replaces the configured user file, and a given --supplied replaces the
    // configured supplied file.
    const QString utilisateur = options.fichier.value_or(configuration.fichierCapteursUser);
    const QString fourni =
        options.Derniere(kSupplied).value_or(configuration.fichierCapteursFourni);
    Liste l;
    // The user's file is looked at first: its version of a number is the one in use.
    Ajouter(l, utilisateur, true, options.fichier.has_value());
    Ajouter(l, fourni, false, true);
    // Ajouter already keeps one record per number, so the only order to set is by number.
    std::stable_sort(l.capteurs.begin(), l.capteurs.end(),
                     [](const auto& a, const auto& b) { return a.first.numero < b.first.numero; });
    if (options.Presente(kJson)) {
        QJsonArray capteurs;
        for (const auto& [e, u] : l.capteurs)
            capteurs.append(CapteurJson(e, u));
        // The document is written piece by piece, so its keys always come out as user, supplied,
        // sensors, error.
        sortie << QStringLiteral("{\"user\":") << ChaineJson(utilisateur)
               << QStringLiteral(",\"supplied\":") << ChaineJson(fourni)
               << QStringLiteral(",\"sensors\":") << ValeurJson(capteurs)
               << QStringLiteral(",\"error\":") << ErreurJson(l.erreur) << "}\n";
    } else {
        sortie << tr("Fichier utilisateur : %1\nFichier fourni : %2\n").arg(utilisateur, fourni);
        for (const auto& [e, u] : l.capteurs)
            sortie << TexteCapteur(e, u);
        if (l.erreur) sortie << ErreurLisible(*l.erreur);
    }
    // The sensors read are printed even when a file failed; the status only tells whether an error
    // occurred.
    return l.erreur ? 1 : 0;
}

int CommandeCapteurs::Construire(const OptionsAnalysees& options, QTextStream& sortie) {
    // VerifierCombinaison required the source file whenever --catalogue is present, so both
    // optionals hold values here.
    const QString source = *options.fichier;
    const QString cible = *options.Derniere(kCatalogue);
    std::optional<ErreurRun> erreur;
    std::size_t nombre = 0;
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur = ErreurRun{0, 0, kErreurFichier, tr("Fichier introuvable : %1").arg(source)};
    } else {
        ErreurSource e;
        // The source is decoded as UTF-8.
        const auto capteurs = LireSource(QString::fromUtf8(f.readAll()), e);
        if (!capteurs) {
            erreur = ErreurRun{e.ligne, 0, kErreurFichier, e.message};
        } else if (!FichierCapteurs::EcrireFichier(cible, *capteurs)) {
            erreur = ErreurRun{0, 0, kErreurFichier, tr("Écriture impossible : %1").arg(cible)};
        } else {
            nombre = capteurs->size();
        }
    }
    // On any error the JSON count stays 0.
    if (options.Presente(kJson)) {
        sortie << QStringLiteral("{\"catalogue\":") << ChaineJson(cible)
               << QStringLiteral(",\"sensors\":") << nombre << QStringLiteral(",\"error\":")
               << ErreurJson(erreur) << "}\n";
    } else if (erreur) {
        sortie << ErreurLisible(*erreur);
    } else {
        sortie << tr("%1 capteurs écrits dans %2\n").arg(nombre).arg(cible);
    }
    return erreur ? 1 : 0;
}

} // namespace pelavorine::cli
