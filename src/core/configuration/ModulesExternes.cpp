/*
 * Builds the list of external processing modules from the "[Externes]" section of PELAVORINE.CFG
 * in the program folder. The store-based Lire gathers every path memorised under the store's
 * "Externes" section and calls LireFichier, which parses title=path lines. The list-based Lire
 * then calls Rechercher on each line and rebuilds modules_ with the modules whose file exists.
 * NomProcessus and EnCours derive a process name from a module path and look for it among the
 * numbered folders of a process root, each holding a "comm" file.
 */
#include "core/configuration/ModulesExternes.h"

#include "core/configuration/StockageConfiguration.h"
#include "core/texte/CodageTexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace pelavorine {

namespace {

// Section headers are compared to this without regard to case.
const QString kSection = QStringLiteral("Externes");
const QString kFichierConfig = QStringLiteral("PELAVORINE.CFG");
// The kernel keeps the first 15 characters of a process name.
constexpr int kLongueurNomNoyau = 15;

bool EstFichier(const QString& chemin) {
    return !chemin.isEmpty() && QFileInfo(chemin).isFile();
}

// Paths written on Windows use "\\".
QString CheminLinux(QString chemin) {
    // The parameter is taken by value, so replace changes only this copy.
    return chemin.replace(u'\\', u'/');
}

// A file that is not valid UTF-8 anywhere is decoded again as a whole by
// codage::DepuisWindows1252, from the same raw bytes.
QString Texte(const QByteArray& octets) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(octets);
    return utf8.hasError() ? codage::DepuisWindows1252(octets) : texte;
}

// Where the program's own processing libraries lie: beside the executable (a build) and in
// its library folder (an installed program).
QList<QDir> DossiersDuProgramme() {
    // Without an application object there is no executable folder, so relative paths are then
    // tried only against dossierProgramme.
    if (!QCoreApplication::instance()) return {};
    const QDir executable(QCoreApplication::applicationDirPath());
    return {executable, QDir(executable.filePath(QStringLiteral("../lib/pelavorine")))};
}

// Strips one pair of quotes only when the value both starts and ends with one; a lone quote
// character is kept.
QString SansGuillemets(QString valeur) {
    if (valeur.size() >= 2 && valeur.startsWith(u'"') && valeur.endsWith(u'"'))
        valeur = valeur.mid(1, valeur.size() - 2);
    return valeur;
}

} // namespace

// A file that cannot be opened gives an empty list. Only key=value lines inside an Externes
// section are kept; a header with another name closes the section, and a later [Externes] reopens
// it.
QList<ModulesExternes::Module> ModulesExternes::LireFichier(const QString& fichier) {
    QList<Module> lignes;
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return lignes;
    bool dansSection = false;
    const QStringList texte = Texte(f.readAll()).split(u'\n');
    for (QString ligne : texte) {
        ligne = ligne.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(u';') || ligne.startsWith(u'#')) continue;
        if (ligne.startsWith(u'[')) {
            const int fin = ligne.indexOf(u']');
            // A header without "]" takes the rest of the line as its name, so "[Externes" still
            // opens the section.
            const QString section = ligne.mid(1, fin < 0 ? -1 : fin - 1).trimmed();
            dansSection = section.compare(kSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const int egal = ligne.indexOf(u'=');
        // Lines before any header are dropped, and so is a line starting with "=", which has no
        // title.
        if (!dansSection || egal <= 0) continue;
        const QString titre = ligne.left(egal).trimmed();
        // The value is everything after the first "=", so "A=b=c" gives title "A" and path "b=c".
        if (!titre.isEmpty()) lignes.append({titre, SansGuillemets(ligne.mid(egal + 1).trimmed())});
    }
    return lignes;
}

QString ModulesExternes::Rechercher(const QString& cheminDonne, const QString& dossierProgramme,
                                    const QStringList& cheminsMemorises) {
    const QString chemin = CheminLinux(cheminDonne);
    if (chemin.isEmpty()) return {};
    const QDir programme(dossierProgramme);
    // The folder that contains the program folder: "/opt/p/bin" gives "/opt/p".
    const QDir parent(QFileInfo(QDir::cleanPath(dossierProgramme)).absolutePath());
    const QFileInfo info(chemin);
    const QString nom = info.fileName();
    const QString dossierChemin = info.path();

    // Only the program's own folders and absolute paths: a relative path is never resolved
    // against the working folder, where anyone may have put a file of that name.
    QStringList candidats;
    // With chemin "sub/m.so" and programme "/opt/p", the candidates are tried in order:
    // "/opt/p/sub/m.so", "/opt/sub/m.so", then "/opt/p/m.so" and "/opt/m.so", and finally the
    // executable's own folders.
    if (QDir::isAbsolutePath(chemin)) candidats << chemin;
    if (programme.isAbsolute()) {
        candidats << programme.filePath(chemin) << parent.filePath(chemin);
        if (!nom.isEmpty())
            candidats << QDir(programme.filePath(dossierChemin)).filePath(nom)
                      << programme.filePath(nom) << parent.filePath(nom)
                      << QDir(parent.filePath(dossierChemin)).filePath(nom);
    }
    if (QDir::isRelativePath(chemin))
        for (const QDir& dossier : DossiersDuProgramme())
            candidats << dossier.filePath(chemin);
    // Only absolute candidates are tested, so a relative dossierProgramme contributes nothing.
    for (const QString& c : candidats)
        if (QDir::isAbsolutePath(c) && EstFichier(c)) return QFileInfo(c).absoluteFilePath();

    // The first absolute memorised path whose text contains the file name, in any case, decides
    // the result: it is returned when it exists, else empty, and later entries are not tried.
    if (nom.isEmpty()) return {};
    for (const QString& memorise : cheminsMemorises) {
        const QString c = CheminLinux(memorise);
        if (!QDir::isAbsolutePath(c)) continue;
        if (c.contains(nom, Qt::CaseInsensitive))
            return EstFichier(c) ? QFileInfo(c).absoluteFilePath() : QString();
    }
    return {};
}

void ModulesExternes::Lire(const QString& dossierProgramme, const StockageConfiguration& stockage) {
    QStringList memorises;
    for (const QString& nom : stockage.Noms(kSection))
        if (const auto valeur = stockage.LireTexte(kSection, nom)) memorises << *valeur;
    Lire(LireFichier(QDir(dossierProgramme).filePath(kFichierConfig)), dossierProgramme, memorises);
}

void ModulesExternes::Lire(const QList<Module>& lignes, const QString& dossierProgramme,
                           const QStringList& cheminsMemorises) {
    // A line whose file is not found is dropped; duplicate titles are kept as given.
    modules_.clear();
    for (const Module& ligne : lignes) {
        const QString chemin = Rechercher(ligne.chemin, dossierProgramme, cheminsMemorises);
        if (!chemin.isEmpty()) modules_.append({ligne.titre.trimmed(), chemin});
    }
}

QString ModulesExternes::NomProcessus(const QString& chemin) {
    // Takes the file name, keeps its first 20 characters, and cuts them at the first dot:
    // "/a/Analyse.v2.so" gives "Analyse.exe".
    QString nom = QFileInfo(CheminLinux(chemin)).fileName().left(20);
    const int point = nom.indexOf(u'.');
    if (point >= 0) nom.truncate(point);
    return nom + QStringLiteral(".exe");
}

bool ModulesExternes::EnCours(const QString& chemin, const QString& racineProcessus) {
    QString nom = NomProcessus(chemin);
    // Removes the ".exe" that NomProcessus appended; a name starting with a dot is left empty and
    // is reported as not running.
    nom.chop(4);
    if (nom.isEmpty()) return false;
    nom.truncate(kLongueurNomNoyau);
    const QDir racine(racineProcessus);
    const QStringList entrees = racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entree : entrees) {
        bool numero = false;
        entree.toLongLong(&numero);
        // Only folders whose name is an integer are read.
        if (!numero) continue;
        QFile comm(racine.filePath(entree + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly)) continue; // the process may have ended
        const QString nomProcessus = QString::fromUtf8(comm.readAll()).trimmed();
        // The comparison ignores case, so "analyse" matches "Analyse".
        if (nomProcessus.compare(nom, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

} // namespace pelavorine
