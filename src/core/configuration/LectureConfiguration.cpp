/*
 * Moves the program's settings between the settings store, the `Configuration` and the work's
 * options word. `LireConfiguration` is the start-up path. On a store without a "Systeme" group it
 * asks the first-start question and writes defaults. It then reads the options and folders, then
 * the stored system with its addresses and delay, and rewrites the store when the stored version
 * differs. Each system stem has its own group holding "Adresse", "Adresse2" and "Tempo". A value
 * that is absent or out of range leaves the field as it was, so fields must hold their defaults
 * before reading.
 */
#include "core/configuration/LectureConfiguration.h"

#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/configuration/Teintes.h"
#include "core/interface/CoucheInterface.h"
#include "core/interface/EntierDollar.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <limits>

namespace pelavorine {

namespace {

const QString kSysteme = QStringLiteral("Systeme");
const QString kOptions = QStringLiteral("Options");
const QString kFichiers = QStringLiteral("Fichiers");
const QString kHistorique = QStringLiteral("Historique");

// Upper bound of the 16-bit words (options, graduations, printing); negative or larger stored
// values are ignored.
constexpr qint64 kMaxMot = 0xFFFF;
constexpr int kChiffresMax = 20;

QString Tr(const char* texte) {
    return QCoreApplication::translate("LectureConfiguration", texte);
}

// An integer value within [mini, maxi]; anything else leaves the current value.
template <typename T>
void LireDans(const StockageConfiguration& s, const QString& groupe, const QString& nom,
              qint64 mini, qint64 maxi, T& valeur) {
    // For example, a stored "NbChiffres" of 25 lies outside 1..20, so the digit count keeps its
    // value.
    if (const auto v = s.LireEntier(groupe, nom); v && *v >= mini && *v <= maxi)
        valeur = static_cast<T>(*v);
}

// A colour: a Windows colour value, which may be written signed (system colours) or not.
void LireCouleur(const StockageConfiguration& s, const QString& nom, std::int32_t& couleur) {
    // Accepts from -2^31 to 2^32-1: a stored 4294967295 and a stored -1 both give the same 32-bit
    // pattern.
    if (const auto v = s.LireEntier(kOptions, nom);
        v && *v >= std::numeric_limits<std::int32_t>::min() &&
        *v <= std::numeric_limits<std::uint32_t>::max())
        couleur = static_cast<std::int32_t>(static_cast<std::uint32_t>(*v));
}

// Port addresses are written "$" and hexadecimal digits; plain decimal reads too.
void LireAdresse(const StockageConfiguration& s, const QString& groupe, const QString& nom,
                 int& adresse) {
    const auto texte = s.LireTexte(groupe, nom);
    if (!texte) return;
    const QString t = texte->trimmed();
    bool ok = false;
    // "$1A0" reads as 416 and "12" as 12. A negative or unreadable value leaves the address
    // untouched.
    const int v = t.startsWith(u'$') ? t.mid(1).toInt(&ok, 16) : QLocale::c().toInt(t, &ok);
    if (ok && v >= 0) adresse = v;
}

QString TexteAdresse(int adresse) {
    return TexteDollar(adresse, 3);
}

} // namespace

LectureConfiguration::LectureConfiguration(Configuration& configuration, Travail& travail,
                                           StockageConfiguration& stockage)
    : config_(configuration), travail_(travail), stockage_(stockage) {}

LectureConfiguration::Resultat LectureConfiguration::LireConfiguration() {
    Resultat r;
    // A store without a "Systeme" group is a first start; the defaults `PremierLancement` writes
    // are then read back by the steps below.
    config_.VerifierDossiers();
    if (!stockage_.GroupeExiste(kSysteme)) {
        r.premierLancement = true;
        r.systemeAccepte = PremierLancement();
    }
    LireOptions();
    LireFichiers();
    // The file dialogs start in the work folder read, not in the one in force before.
    config_.dernierDossier = config_.dossierTravail;

    QString version = stockage_.LireTexte(kSysteme, QStringLiteral("Version")).value_or(QString());
    QString systeme =
        stockage_.LireTexte(kSysteme, QStringLiteral("Acquisition")).value_or(QString()).trimmed();
    // An empty or blank stored stem becomes the no-system name.
    systeme.truncate(Configuration::LongueurSysteme);
    if (systeme.isEmpty()) systeme = QString::fromLatin1(Configuration::SansSysteme);
    // The stored system is taken only once per run, so a later call keeps the system chosen during
    // the run.
    if (!config_.systemeLu) {
        config_.systeme = systeme;
        config_.systemeLu = true;
        LireReglagesSysteme();
        r.selectionnerSysteme = true;
    }

    // A store without a version counts as current and is not rewritten.
    if (version.isEmpty()) version = QString::fromLatin1(Version);
    if (version != QLatin1String(Version)) {
        stockage_.EcrireTexte(kSysteme, QStringLiteral("Chemin"), config_.dossierProgramme);
        stockage_.EcrireTexte(kSysteme, QStringLiteral("Version"), QString::fromLatin1(Version));
        EcrireReglagesSysteme();
        // A version change turns sensor identification on and stores the options word without its
        // non-stored bits.
        travail_.options |= option::IdentificationCapteurs;
        stockage_.EcrireEntier(kOptions, QStringLiteral("Configuration"),
                               travail_.options & ~option::NonMemorisees);
        stockage_.Synchroniser();
        AppliquerOptions();
        r.versionReecrite = true;
    }
    return r;
}

bool LectureConfiguration::PremierLancement() {
    QString question =
        config_.interfacePresente
            ? Tr("Le logiciel a détecté la présence du système : ") + config_.descriptionSysteme
            : Tr("Pelavorine n'a détecté aucun système d'acquisition");
    question += Tr("\n\rCe choix est-il valide ?");
    // The answer is only returned; the defaults below are written whatever it is.
    const bool oui = travail_.hote().Question(question, true);
    // The defaults are stored; reading them back applies the fall-back to the program folder.
    config_.dossierTravail = config_.TravailParDefaut();
    config_.dossierImages = config_.ImagesParDefaut();
    travail_.options = option::ParDefaut;
    EcrireConfiguration();
    return oui;
}

void LectureConfiguration::LireOptions() {
    const auto mot = stockage_.LireEntier(kOptions, QStringLiteral("Configuration"));
    if (mot && *mot >= 0 && *mot <= kMaxMot) travail_.options = static_cast<std::uint16_t>(*mot);
    // The non-stored bits are cleared even when no word is stored, before the options are applied.
    travail_.options &= ~option::NonMemorisees;
    AppliquerOptions();

    const auto& s = stockage_;
    LireDans(s, kOptions, QStringLiteral("Graduations"), 0, kMaxMot, config_.graduations);
    LireCouleur(s, QStringLiteral("Fond"), config_.fond);
    // Any integer is accepted for the screen.
    LireDans(s, kOptions, QStringLiteral("Ecran"), std::numeric_limits<int>::min(),
             std::numeric_limits<int>::max(), config_.ecran);
    LireCouleur(s, QStringLiteral("Etat"), config_.etat);
    // The shade must index the table, 0..`Teintes::Nombre` - 1.
    LireDans(s, kOptions, QStringLiteral("Dialogue"), 0, Teintes::Nombre - 1, config_.dialogue);
    if (const auto p = s.LireReel(kOptions, QStringLiteral("Precision"))) config_.precision = *p;
    LireDans(s, kOptions, QStringLiteral("NbChiffres"), 1, kChiffresMax, travail_.nombres.chiffres);
    LireDans(s, kOptions, QStringLiteral("Impression"), 0, kMaxMot, config_.impression);
}

void LectureConfiguration::LireFichiers() {
    if (stockage_.GroupeExiste(kFichiers)) {
        const auto travail = stockage_.LireTexte(kFichiers, QStringLiteral("Travail"));
        if (travail && !travail->trimmed().isEmpty()) config_.dossierTravail = travail->trimmed();
        const auto images = stockage_.LireTexte(kFichiers, QStringLiteral("Images"));
        if (images && !images->trimmed().isEmpty()) config_.dossierImages = images->trimmed();
        // The sensor folder is emptied whenever the "Fichiers" group exists.
        config_.dossierCapteurs.clear();

        // The user's sensor file: a ".cpt" file of that name in the user's data folder.
        const QString parDefaut = config_.CapteursUserParDefaut();
        // Only the file-name part of the stored value counts: a stored "a/b/mes.cpt" looks for
        // "mes.cpt" beside the default file.
        const QString nom = QFileInfo(stockage_.LireTexte(kFichiers, QStringLiteral("CapteursUser"))
                                          .value_or(QString())
                                          .trimmed())
                                .fileName();
        const QString chemin = QFileInfo(parDefaut).dir().filePath(nom);
        const QFileInfo fichier(chemin);
        // The default is used when the name is empty, is not an existing file, or lacks a "cpt"
        // suffix (compared without case, so "MES.CPT" passes).
        config_.fichierCapteursUser =
            !nom.isEmpty() && fichier.isFile() &&
                    fichier.suffix().compare(QLatin1String("cpt"), Qt::CaseInsensitive) == 0
                ? chemin
                : parDefaut;
    }
    // Runs even without a "Fichiers" group, so the default folders are checked too.
    config_.dossierTravail = config_.DossierUtilisable(config_.dossierTravail);
    config_.dossierImages = config_.DossierUtilisable(config_.dossierImages);
}

bool LectureConfiguration::DemarrerInterface() {
    CoucheInterface& couche = travail_.Interface();
    const QString stockee =
        stockage_.LireTexte(kSysteme, QStringLiteral("Acquisition")).value_or(QString());
    couche.Demarrer(stockee, [this](const QString& souche, CoucheInterface::ReglagesSysteme& r) {
        config_.systeme = souche;
        config_.adresse = r.adresse;
        config_.adresse2 = r.adresse2;
        config_.tempo = r.tempo;
        // The interface's values go into the configuration first, so the stored ones replace them
        // only where valid, and the result returns to the layer.
        LireReglagesSysteme(); // keeps the values that are not stored
        r = {config_.adresse, config_.adresse2, config_.tempo};
    });
    // The configuration takes the stem the layer actually configured, which may differ from the
    // stored one.
    config_.systeme = couche.SoucheConfiguree();
    config_.interfacePresente = !couche.SansSysteme();
    config_.descriptionSysteme = couche.NomSysteme();
    return config_.interfacePresente;
}

void LectureConfiguration::LireReglagesSysteme() {
    const QString& groupe = config_.systeme;
    // The group is the system stem itself; there is nothing to read for the no-system name.
    if (groupe == QLatin1String(Configuration::SansSysteme)) return;
    LireAdresse(stockage_, groupe, QStringLiteral("Adresse"), config_.adresse);
    LireAdresse(stockage_, groupe, QStringLiteral("Adresse2"), config_.adresse2);
    LireDans(stockage_, groupe, QStringLiteral("Tempo"), std::numeric_limits<int>::min(),
             std::numeric_limits<int>::max(), config_.tempo);
}

void LectureConfiguration::EcrireReglagesSysteme() {
    const QString& groupe = config_.systeme;
    // Nothing is written without a present interface. Addresses are stored as "$" and at least
    // three hexadecimal digits, which `LireAdresse` reads back.
    if (!config_.interfacePresente || groupe == QLatin1String(Configuration::SansSysteme)) return;
    stockage_.EcrireTexte(groupe, QStringLiteral("Adresse"), TexteAdresse(config_.adresse));
    stockage_.EcrireTexte(groupe, QStringLiteral("Adresse2"), TexteAdresse(config_.adresse2));
    stockage_.EcrireEntier(groupe, QStringLiteral("Tempo"), config_.tempo);
}

bool LectureConfiguration::EcrireConfiguration() {
    auto& s = stockage_;
    s.EcrireTexte(kSysteme, QStringLiteral("Logiciel"), QStringLiteral("PELAVORINE 2003"));
    s.EcrireTexte(kSysteme, QStringLiteral("Chemin"), config_.dossierProgramme);
    s.EcrireTexte(kSysteme, QStringLiteral("Version"), QString::fromLatin1(Version));
    s.EcrireTexte(kSysteme, QStringLiteral("Executable"), QStringLiteral("pelavorine"));
    s.EcrireTexte(kSysteme, QStringLiteral("Acquisition"),
                  config_.systeme.left(Configuration::LongueurSysteme));
    EcrireReglagesSysteme();

    s.EcrireEntier(kOptions, QStringLiteral("Configuration"),
                   travail_.options & ~option::NonMemorisees);
    s.EcrireEntier(kOptions, QStringLiteral("Graduations"), config_.graduations);
    s.EcrireEntier(kOptions, QStringLiteral("Fond"), config_.fond);
    s.EcrireEntier(kOptions, QStringLiteral("Ecran"), config_.ecran);
    s.EcrireEntier(kOptions, QStringLiteral("Etat"), config_.etat);
    s.EcrireEntier(kOptions, QStringLiteral("Dialogue"), config_.dialogue);
    s.EcrireReel(kOptions, QStringLiteral("Precision"), config_.precision);
    s.EcrireEntier(kOptions, QStringLiteral("NbChiffres"), travail_.nombres.chiffres);
    s.EcrireEntier(kOptions, QStringLiteral("Impression"), config_.impression);

    s.EcrireTexte(kFichiers, QStringLiteral("ConfigExterne"), config_.FichierModules());
    s.EcrireTexte(kFichiers, QStringLiteral("Travail"), config_.dossierTravail);
    s.EcrireTexte(kFichiers, QStringLiteral("Images"), config_.dossierImages);
    s.EcrireTexte(kFichiers, QStringLiteral("CapteursUser"),
                  QFileInfo(config_.fichierCapteursUser).fileName());

    EcrireHistorique();
    // Only the final synchronisation reports failure; the writes before it return nothing.
    return s.Synchroniser();
}

void LectureConfiguration::AppliquerOptions() {
    travail_.AppliquerOptions();
    const std::uint16_t options = travail_.options;
    config_.identificationCapteurs = options & option::IdentificationCapteurs;
    // Any font with Greek glyphs serves, so the Greek letters only follow their option.
    config_.lettresGrecques = options & option::LettresGrecques;
    // The recent-file list comes into being with its option, at start-up or the moment the
    // option is ticked, so that the files of this very run are kept.
    if ((options & option::Historique) && !config_.historique)
        config_.historique = HistoriqueStocke();
}

QStringList LectureConfiguration::HistoriqueStocke() const {
    QStringList noms;
    for (int i = 0; i < Configuration::TailleHistorique; ++i) {
        const auto nom = stockage_.LireTexte(kHistorique, u'F' + QString::number(i));
        // The first missing or empty "F<i>" ends the list, so entries after a gap are not read; at
        // most `TailleHistorique` names are read.
        if (!nom || nom->isEmpty()) break;
        noms << *nom;
    }
    return noms;
}

void LectureConfiguration::LireHistorique() {
    if (travail_.options & option::Historique) config_.historique = HistoriqueStocke();
}

void LectureConfiguration::EcrireHistorique() {
    // Without a list the stored group is left untouched.
    if (!config_.historique) return;
    // The group is removed first, so a shorter list leaves no old entries: five stored names and
    // three current ones leave F0..F2.
    stockage_.SupprimerGroupe(kHistorique);
    const QStringList& noms = *config_.historique;
    for (int i = 0; i < noms.size() && i < Configuration::TailleHistorique; ++i)
        stockage_.EcrireTexte(kHistorique, u'F' + QString::number(i), noms[i]);
}

} // namespace pelavorine
