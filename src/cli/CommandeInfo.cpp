/*
 * Runs the "info" subcommand. It reads the whole file, inventories its bytes (header, description
 * and records), and only when that inventory succeeds reads the same bytes into a fresh Travail to
 * obtain its variables, notes and actions. A Lecture carries both outcomes and the error from
 * Executer to DocumentJson or TexteLisible, which present the same content as JSON or as text. A
 * damaged file still has its header and its records up to the damage listed.
 */
#include "cli/CommandeInfo.h"

#include "cli/HoteConsole.h"
#include "cli/SortieRun.h"
#include "core/calc/ReglagesActions.h"
#include "core/files/FichierTravail.h"
#include "core/files/InventaireFichier.h"
#include "core/texte/LectureRtf.h"
#include "core/travail/Travail.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <optional>
#include <utility>

namespace pelavorine::cli {

namespace {

// erreur holds either the reader's failure or the inventory's failure. The reader runs only after
// a clean inventory, so at most one of them sets it.
struct Lecture {
    InventaireFichier inventaire;
    bool enTeteLu = false;      // the header fields mean something
    bool variablesLues = false; // the reader took the file
    std::optional<ErreurRun> erreur;
};

// The magic number is written in decimal, and the file's texts go through ChaineJson.
QString EnTeteJson(const InventaireFichier& i) {
    return QStringLiteral("{\"magic\":%1,\"writer\":").arg(int{i.magique}) +
           ChaineJson(i.programme) + QStringLiteral(",\"version\":") + ChaineJson(i.version) +
           QStringLiteral(",\"marker\":") + ChaineJson(i.marqueur) +
           QStringLiteral(",\"recordHeaderLength\":%1,\"control\":%2,\"descriptionSize\":%3}")
               .arg(i.longueurEnTeteEnregistrement)
               .arg(i.controle)
               .arg(i.tailleDescription);
}

QString Tag(const EnteteEnregistrement& e) {
    return QString::fromLatin1(e.tag);
}

// The notes as plain text, lines ended by "\n" (empty without notes).
QString Notes(const Travail& travail) {
    // CRLF becomes LF so that later splits on "\n" give lines without a trailing carriage return.
    return rtf::EnTexte(travail.notes.rtf).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The actions the work keeps, the time-base action first, with their slot (0: time base).
QList<std::pair<int, const ReglagesAction*>> Actions(const Travail& travail) {
    // Calculation action k sits at calcul[k - 1], so the listed slots run from 1 to NbCalcul.
    // Empty slots are skipped, so the numbering can have gaps.
    QList<std::pair<int, const ReglagesAction*>> liste;
    if (travail.actions.tbase) liste.append({0, &*travail.actions.tbase});
    for (int k = 1; k <= ActionsTravail::NbCalcul; ++k)
        if (const auto& a = travail.actions.calcul[static_cast<std::size_t>(k - 1)])
            liste.append({k, &*a});
    return liste;
}

// The flags become JSON literals and the numbers go through Reel.
QString ActionsJson(const Travail& travail) {
    QStringList actions;
    for (const auto& [k, a] : Actions(travail))
        actions << QStringLiteral("{\"slot\":%1,\"name\":").arg(k) + ChaineJson(a->nom) +
                       QStringLiteral(",\"unit\":") + ChaineJson(a->unite) +
                       QStringLiteral(",\"value\":") + Reel(a->valeur) +
                       QStringLiteral(",\"minimum\":") + Reel(a->minimum) +
                       QStringLiteral(",\"maximum\":") + Reel(a->maximum) +
                       QStringLiteral(",\"visible\":%1,\"acquire\":%2,\"comment\":%3}")
                           .arg(a->visible ? "true" : "false", a->acquerir ? "true" : "false",
                                a->commenter ? "true" : "false");
    return QLatin1Char('[') + actions.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString DocumentJson(const Travail& travail, const Lecture& l) {
    const InventaireFichier& i = l.inventaire;
    QStringList enregistrements;
    // A JSON record carries the tag, type, index, value and size. The text form adds the position,
    // the mask and the suite count.
    for (const EnregistrementInventaire& r : i.enregistrements)
        enregistrements << QStringLiteral("{\"tag\":") + ChaineJson(Tag(r.entete)) +
                               QStringLiteral(",\"type\":%1,\"index\":%2,\"value\":%3,\"size\":%4}")
                                   .arg(int{r.entete.type})
                                   .arg(int{r.entete.index})
                                   .arg(int{r.entete.valeur})
                                   .arg(int{r.entete.taille});
    // Names are taken from the work only when the reader accepted the file; otherwise an empty
    // list is passed.
    const QStringList noms = l.variablesLues ? NomsDepuisTemps(travail) : QStringList();
    // "header" is null when the inventory failed before any byte position.
    return QStringLiteral("{\"header\":") + (l.enTeteLu ? EnTeteJson(i) : QStringLiteral("null")) +
           QStringLiteral(",\"description\":") + ChaineJson(i.description) +
           QStringLiteral(",\"records\":[") + enregistrements.join(QLatin1Char(',')) +
           QStringLiteral("],\"variables\":") + VariablesJson(travail, noms) +
           QStringLiteral(",\"notes\":") + ChaineJson(Notes(travail)) +
           QStringLiteral(",\"actions\":") + ActionsJson(travail) + QStringLiteral(",\"error\":") +
           ErreurJson(l.erreur) + QStringLiteral("}\n");
}

QString TexteLisible(const Travail& travail, const QString& nom, const Lecture& l) {
    const InventaireFichier& i = l.inventaire;
    QString t = QStringLiteral("Fichier : %1\n").arg(nom);
    if (l.enTeteLu) {
        // The magic number is shown in upper-case hex and in decimal: 255 gives "0xFF (255)".
        t += QStringLiteral("Magique : 0x%1 (%2)\n")
                 .arg(QString::number(i.magique, 16).toUpper())
                 .arg(int{i.magique});
        t += QStringLiteral("Programme : %1, version %2\n").arg(i.programme, i.version);
        // Texts of the file are appended, not substituted: they may hold "%1".
        t += QStringLiteral("Marqueur d'enregistrement : ") + i.marqueur +
             QStringLiteral(", en-tête de %1 octets, contrôle %2\n")
                 .arg(i.longueurEnTeteEnregistrement)
                 .arg(i.controle);
        t += QStringLiteral("Description : %1 octets\n").arg(i.tailleDescription);
        if (!i.description.isEmpty()) {
            QString description = i.description;
            // Each description line is indented by two spaces after CRLF is turned into LF.
            description.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            for (const QString& ligne : description.split(u'\n'))
                t += "  " + ligne + '\n';
        }
        t += QStringLiteral("Enregistrements : %1\n").arg(i.enregistrements.size());
        for (const EnregistrementInventaire& r : i.enregistrements) {
            // The position is right-aligned in 8 characters, the type in 2 and the index in 3,
            // which keeps the columns lined up.
            t += QStringLiteral("  %1  ").arg(r.position, 8) + Tag(r.entete) +
                 QStringLiteral("  type %1  masque %2  index %3  valeur %4  taille %5")
                     .arg(int{r.entete.type}, 2)
                     .arg(int{r.entete.masque})
                     .arg(int{r.entete.index}, 3)
                     .arg(int{r.entete.valeur})
                     .arg(int{r.entete.taille});
            // The suite count is shown only when it is positive.
            if (r.suite > 0) t += QStringLiteral("  (+%1)").arg(r.suite);
            t += '\n';
        }
        if (i.finMarquee) t += QStringLiteral("Fin des enregistrements\n");
    }
    if (l.erreur) {
        t += ErreurLisible(*l.erreur);
        // The damage offset is shown only when the inventory recorded a positive position.
        if (i.positionErreur > 0)
            t += QStringLiteral("Fichier endommagé à l'octet %1\n").arg(i.positionErreur);
    }
    // Variables, notes and actions come from the reader, so they appear only when it succeeded.
    if (l.variablesLues) {
        t += QStringLiteral("Variables :\n");
        t += VariablesLisibles(travail, NomsDepuisTemps(travail));
        if (const QString notes = Notes(travail); !notes.isEmpty()) {
            t += QStringLiteral("Notes :\n");
            for (const QString& ligne : notes.split(u'\n'))
                t += "  " + ligne + '\n';
        }
        if (const auto actions = Actions(travail); !actions.isEmpty()) {
            t += QStringLiteral("Actions :\n");
            // Numbers are printed with up to 15 significant digits in 'g' form, so 0.1 prints as
            // "0.1" rather than with padding.
            const auto nombre = [](double x) { return QString::number(x, 'g', 15); };
            for (const auto& [k, a] : actions)
                t += QStringLiteral("  Action sur ") + a->nom +
                     (a->unite.isEmpty() ? QString() : QStringLiteral(" (") + a->unite + ')') +
                     QStringLiteral(" = ") + nombre(a->valeur) + QStringLiteral(", de ") +
                     nombre(a->minimum) + QStringLiteral(" à ") + nombre(a->maximum) + '\n';
        }
    }
    return t;
}

} // namespace

QList<DefinitionOption> CommandeInfo::Options() const {
    return {{QStringLiteral("--json"), QString()}};
}

int CommandeInfo::Executer(const OptionsAnalysees& options, QTextStream& sortie) {
    // The command declares the file as obligatory, and the dereference relies on that.
    const QString& nom = *options.fichier;
    HoteConsole hote;
    Travail travail(hote);
    Lecture l;
    QFile fichier(nom);
    // A path that is not a regular file, or that cannot be opened, gets ErreurFichierAbsent
    // without any read.
    if (!QFileInfo(nom).isFile() || !fichier.open(QIODevice::ReadOnly)) {
        l.inventaire.code = FichierTravail::ErreurFichierAbsent;
    } else {
        const QByteArray octets = fichier.readAll();
        l.inventaire = InventorierOctets(octets);
        if (l.inventaire.code == 0) {
            // The variables as the reader gives them in a fresh work.
            EnregistrementsConserves conserves;
            // The host's error count is taken before reading so that only a message logged during
            // this read is used. FichierTravail::MessageErreur supplies the text when the host
            // logged none.
            const int avant = hote.NbErreurs();
            const int code =
                FichierTravail::LireOctets(travail, octets, FichierTravail::Toutes, conserves);
            l.variablesLues = code == 0;
            if (code != 0) {
                QString message = hote.DerniereErreurDepuis(avant);
                if (message.isEmpty()) message = FichierTravail::MessageErreur(code);
                l.erreur = ErreurRun{0, 0, code, message};
            }
        }
    }
    const InventaireFichier& i = l.inventaire;
    // The header is shown when the inventory succeeded, or when it failed past byte 0. For
    // example, damage at byte 120 still lists everything before it.
    l.enTeteLu = i.code == 0 || i.positionErreur > 0;
    // An inventory code is reported here; the reader did not run in that case, so no reader error
    // is replaced.
    if (i.code != 0) l.erreur = ErreurRun{0, 0, i.code, FichierTravail::MessageErreur(i.code)};

    sortie << (options.Presente(QStringLiteral("--json")) ? DocumentJson(travail, l)
                                                          : TexteLisible(travail, nom, l));
    // Any error from either step gives status 1.
    return l.erreur ? 1 : 0;
}

} // namespace pelavorine::cli
