/*
 * Tests how Configuration, LectureConfiguration and StockageConfiguration read and write the
 * program's INI settings. The cases cover first-run defaults, version rewrites, checks on each
 * value, round trips, recent files, folders, the sensor file, the chosen acquisition system and
 * the Teintes palette. The fixture points the store at a new folder through PELAVORINE_CONFIG_DIR
 * before each test and before each hand-written file, and rebuilds every object in Creer as a new
 * run would. Results are read back with a separate QSettings in Stocke, so they reflect what is on
 * disk and not what the objects hold.
 */
#include "core/configuration/Configuration.h"
#include "core/configuration/LectureConfiguration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/configuration/Teintes.h"
#include "core/store/Genres.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImpressionQt.h"

#include <functional>
#include <memory>

using namespace pelavorine;

namespace {

// A configuration store and folders of the test's own, an empty work and a scripted host.
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The program and data folders are created up front: the folder tests expect a missing
        // folder to fall back to prog, and the sensor-file test puts its files in donnees.
        ASSERT_TRUE(dossier.isValid());
        NouveauStockage();
        QDir().mkpath(Chemin("prog"));
        QDir().mkpath(Chemin("donnees"));
    }

    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }
    // The store test checks that StockageConfiguration::CheminParDefaut gives exactly this path
    // once the variable is set.
    QString FichierIni() const { return dossierStockage + "/Quandrel/Pelavorine2003.ini"; }

    // Each store in a folder of its own: Qt keeps the contents of settings files it has
    // read, and a file rewritten within the same millisecond with the same size would look
    // unchanged to it.
    void NouveauStockage() {
        // The counter makes every store path new, so no cached file contents can be reused.
        dossierStockage = Chemin("config" + QString::number(++numeroStockage));
        // This must happen before Creer, because the StockageConfiguration built there is expected
        // to follow the variable.
        qputenv("PELAVORINE_CONFIG_DIR", dossierStockage.toUtf8());
    }

    Configuration::Emplacements Emplacements() const {
        // The fields are filled in order. The tests show the first as the program folder written
        // to Systeme/Chemin, the second as the parent of the default Travail and Images folders,
        // and the third as the folder holding user sensor files.
        return {Chemin("prog"), Chemin("maison/Pelavorine"), Chemin("donnees"), Chemin("etat"),
                Chemin("cache")};
    }

    // A new store, as a hand-edited file.
    void EcrireIni(const QByteArray& texte) {
        NouveauStockage();
        // The Quandrel subfolder is needed before the file can be opened. The QFile closes the
        // file when it goes out of scope.
        QDir().mkpath(dossierStockage + "/Quandrel");
        QFile f(FichierIni());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texte);
    }

    // Fresh objects over the store, as a new run of the program has.
    void Creer() {
        // lecture was built over the other objects, so it is destroyed first, before the objects
        // it was given are replaced.
        lecture.reset();
        stockage.reset();
        config = std::make_unique<Configuration>(Emplacements());
        travail = std::make_unique<Travail>(hote);
        stockage = std::make_unique<StockageConfiguration>();
        lecture = std::make_unique<LectureConfiguration>(*config, *travail, *stockage);
    }

    // A start of the program: configuration and recent files read.
    LectureConfiguration::Resultat Demarrer() {
        Creer();
        // The flag is raised only around the two reads, matching a real start.
        travail->demarrage = true;
        const auto r = lecture->LireConfiguration();
        lecture->LireHistorique();
        travail->demarrage = false;
        return r;
    }

    // What another program would read from the file.
    QVariant Stocke(const QString& cle) const {
        return QSettings(FichierIni(), QSettings::IniFormat).value(cle);
    }

    QTemporaryDir dossier;
    QString dossierStockage;
    int numeroStockage = 0;
    HoteScripte hote;
    std::unique_ptr<Configuration> config;
    std::unique_ptr<Travail> travail;
    std::unique_ptr<StockageConfiguration> stockage;
    std::unique_ptr<LectureConfiguration> lecture;
};

TEST_F(ConfigurationTest, StoreFollowsConfigDirVariable) {
    EXPECT_EQ(StockageConfiguration::CheminParDefaut(), FichierIni());
}

TEST_F(ConfigurationTest, FirstRunWithoutSystemWritesDefaultsAndReturnsAnswer) {
    // Queuing false answers no to the "no acquisition system" question, which shows up as
    // systemeAccepte being false.
    hote.reponses.push_back(false);
    const auto r = Demarrer();

    EXPECT_TRUE(r.premierLancement);
    EXPECT_FALSE(r.systemeAccepte);
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Question),
              QStringList{"Pelavorine n'a détecté aucun système d'acquisition\n\rCe choix est-il "
                          "valide ?"});
    ASSERT_TRUE(QFile::exists(FichierIni()));
    EXPECT_EQ(Stocke("Systeme/Logiciel").toString(), "PELAVORINE 2003");
    EXPECT_EQ(Stocke("Systeme/Version").toString(), "5.11");
    EXPECT_EQ(Stocke("Systeme/Acquisition").toString(), "AUCUNE CARTE");
    EXPECT_EQ(Stocke("Systeme/Chemin").toString(), Chemin("prog"));
    EXPECT_EQ(Stocke("Options/Configuration").toInt(), 52520);
    EXPECT_EQ(Stocke("Options/Graduations").toInt(), 0x007B);
    EXPECT_EQ(Stocke("Fichiers/Travail").toString(), Chemin("maison/Pelavorine/Travail"));
    EXPECT_EQ(Stocke("Fichiers/Images").toString(), Chemin("maison/Pelavorine/Images"));
    EXPECT_EQ(Stocke("Fichiers/ConfigExterne").toString(), Chemin("prog/PELAVORINE.CFG"));
    // The no-card system gets no group of its own, unlike an interface whose address values are
    // written.
    EXPECT_FALSE(
        QSettings(FichierIni(), QSettings::IniFormat).childGroups().contains("AUCUNE CARTE"));

    // The default folders exist now and are the ones in use.
    EXPECT_EQ(config->dossierTravail, Chemin("maison/Pelavorine/Travail"));
    EXPECT_TRUE(QFileInfo(config->dossierTravail).isDir());
    EXPECT_EQ(travail->options, option::ParDefaut);
    EXPECT_TRUE(r.selectionnerSysteme);

    hote.Vider();
    // The file now exists, so the second start is not a first run and asks nothing.
    const auto second = Demarrer();
    EXPECT_FALSE(second.premierLancement);
    EXPECT_TRUE(hote.Textes(HoteScripte::Genre::Question).isEmpty());
}

TEST_F(ConfigurationTest, FirstRunWithInterfaceAsksAboutItAndWritesItsValues) {
    // Creer is used instead of Demarrer so the interface can be described before LireConfiguration
    // runs. No answer is queued, so the host gives its default answer.
    Creer();
    config->systeme = "SIMULATION";
    config->interfacePresente = true;
    config->descriptionSysteme = "Interface simulée";
    config->adresse = 0x378;
    config->adresse2 = 0x37A;
    config->tempo = 12;

    const auto r = lecture->LireConfiguration();

    EXPECT_TRUE(r.systemeAccepte); // the default answer
    EXPECT_EQ(hote.Textes(HoteScripte::Genre::Question),
              QStringList{"Le logiciel a détecté la présence du système : Interface simulée"
                          "\n\rCe choix est-il valide ?"});
    EXPECT_EQ(Stocke("Systeme/Acquisition").toString(), "SIMULATION");
    // Addresses are stored as hexadecimal with a "$" prefix, while Tempo is a plain integer.
    EXPECT_EQ(Stocke("SIMULATION/Adresse").toString(), "$378");
    EXPECT_EQ(Stocke("SIMULATION/Adresse2").toString(), "$37A");
    EXPECT_EQ(Stocke("SIMULATION/Tempo").toInt(), 12);
}

// Any stored version other than the program's rewrites the version-dependent values and
// turns on automatic sensor identification; a missing or empty one counts as the program's.
TEST_F(ConfigurationTest, OtherVersionRewritesPathVersionAndOptions) {
    struct Cas {
        const char* version; // nullptr: no "Version" value
        bool reecrit;
    };
    // Only the exact text "5.11" matches, so "5.110" and a quoted value with a space both count as
    // another version.
    const Cas cas[] = {{"5.10", true},  {"6.0", true}, {"\"5.11 \"", true}, {"5.110", true},
                       {"5.11", false}, {"", false},   {nullptr, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version ? c.version : "(absente)");
        QByteArray ini = "[Systeme]\nChemin=/ancien\n";
        if (c.version) ini += QByteArray("Version=") + c.version + "\n";
        ini += "[Options]\nConfiguration=40\n"; // 0x0028
        EcrireIni(ini);

        const auto r = Demarrer();

        EXPECT_EQ(r.versionReecrite, c.reecrit);
        // A rewrite adds 0x4000 to the word (0x0028 becomes 0x4028) and resets Chemin to the
        // program folder.
        const int attendu = c.reecrit ? 0x4028 : 0x0028;
        EXPECT_EQ(Stocke("Options/Configuration").toInt(), attendu);
        EXPECT_EQ(travail->options, attendu);
        EXPECT_EQ(config->identificationCapteurs, c.reecrit);
        EXPECT_EQ(Stocke("Systeme/Chemin").toString(), c.reecrit ? Chemin("prog") : "/ancien");
        if (c.reecrit) {
            EXPECT_EQ(Stocke("Systeme/Version").toString(), "5.11");
        }
    }
}

TEST_F(ConfigurationTest, WorkFileOptionBitsNeverReachTheStore) {
    Demarrer();
    travail->options = 0xFFFF;
    ASSERT_TRUE(lecture->EcrireConfiguration());
    // Writing 0xFFFF stores 0xCFFF: the 0x3000 bits never reach the file.
    EXPECT_EQ(Stocke("Options/Configuration").toInt(), 0xCFFF);

    // Nor do they come from it, and a word that does not read drops them from the current one.
    EcrireIni("[Systeme]\nVersion=5.11\n[Options]\nConfiguration=65535\n");
    Demarrer();
    EXPECT_EQ(travail->options, 0xCFFF);

    EcrireIni("[Systeme]\nVersion=5.11\n[Options]\nConfiguration=beaucoup\n");
    // Creer is used instead of Demarrer so the 0x3028 set next is the current word when the read
    // fails.
    Creer();
    travail->options = 0x3028;
    lecture->LireConfiguration();
    // The unreadable word clears only the 0x3000 bits and keeps 0x0028.
    EXPECT_EQ(travail->options, 0x0028);
}

using Lecteur = std::function<double(const Configuration&, const Travail&)>;

// A value's line goes under the [Options] header, lire picks the resulting field, and the
// comparison uses EXPECT_DOUBLE_EQ, so integer fields are compared as doubles.
struct CasValeur {
    const char* ligne; // as written in the [Options] group
    Lecteur lire;
    double attendu;
};

// A value that is missing, malformed, of another type or out of its range leaves the
// current (default) value; a good one is taken.
TEST_F(ConfigurationTest, OptionValuesReadOrKeepTheCurrentValue) {
    const Lecteur graduations = [](const Configuration& c, const Travail&) {
        return c.graduations;
    };
    const Lecteur fond = [](const Configuration& c, const Travail&) { return c.fond; };
    const Lecteur ecran = [](const Configuration& c, const Travail&) { return c.ecran; };
    const Lecteur etat = [](const Configuration& c, const Travail&) { return c.etat; };
    const Lecteur dialogue = [](const Configuration& c, const Travail&) { return c.dialogue; };
    const Lecteur precision = [](const Configuration& c, const Travail&) { return c.precision; };
    const Lecteur chiffres = [](const Configuration&, const Travail& t) {
        return t.nombres.chiffres;
    };
    const Lecteur impression = [](const Configuration& c, const Travail&) { return c.impression; };
    const Lecteur mot = [](const Configuration&, const Travail& t) { return t.options; };

    // The rejected cases show the current defaults: Graduations 0x7B, Fond 0xFFFFFF, Ecran 1, Etat
    // 0xE0E0E0, Dialogue 7, Precision 0.01, NbChiffres 3 and Impression 0. They also show the
    // limits: Dialogue above 7 or negative, NbChiffres 0, a negative Impression, a comma decimal
    // and a fractional Ecran are all refused, while a negative Fond is taken.
    const CasValeur cas[] = {
        {"Graduations=16", graduations, 16},
        {"Graduations=abc", graduations, 0x7B},
        {"Graduations=70000", graduations, 0x7B},
        {"Graduations=", graduations, 0x7B},
        {"Fond=255", fond, 255},
        {"Fond=-16777201", fond, -16777201}, // a system colour
        {"Fond=\"1,2\"", fond, 0xFFFFFF},
        {"Fond=1, 2", fond, 0xFFFFFF}, // a list
        {"Ecran=3", ecran, 3},
        {"Ecran=2.5", ecran, 1},
        {"Etat=12632256", etat, 0xC0C0C0},
        {"Etat=gris", etat, 0xE0E0E0},
        {"Dialogue=0", dialogue, 0},
        {"Dialogue=8", dialogue, 7},
        {"Dialogue=-1", dialogue, 7},
        {"Precision=0.001", precision, 0.001},
        {"Precision=0,001", precision, 0.01},
        {"Precision=nan", precision, 0.01},
        {"NbChiffres=5", chiffres, 5},
        {"NbChiffres=0", chiffres, 3},
        {"NbChiffres=cinq", chiffres, 3},
        {"Impression=4", impression, 4},
        {"Impression=-4", impression, 0},
        {"Configuration=40", mot, 0x28},
        {"Configuration=-1", mot, option::ParDefaut},
        {"Configuration=@ByteArray(xx)", mot, option::ParDefaut},
    };
    for (const CasValeur& c : cas) {
        SCOPED_TRACE(c.ligne);
        // Each case gets a new store holding only its one value.
        EcrireIni(QByteArray("[Systeme]\nVersion=5.11\n[Options]\n") + c.ligne + "\n");
        Demarrer();
        EXPECT_DOUBLE_EQ(c.lire(*config, *travail), c.attendu);
    }
}

TEST_F(ConfigurationTest, WrittenConfigurationReadsBackTheSame) {
    Demarrer();
    QDir().mkpath(Chemin("ailleurs/travail"));
    QDir().mkpath(Chemin("ailleurs/images"));
    // The history bit is set so that the recent-file list exists and is written.
    travail->options = 0x0868 | option::Historique;
    travail->nombres.chiffres = 6;
    config->graduations = 0x0035;
    config->fond = -16777211;
    config->ecran = 4;
    config->etat = 0x00123456;
    config->dialogue = 2;
    // 0.1 + 0.2 is not 0.3 in binary, so the value reads back equal only if every significant
    // digit is written.
    config->precision = 0.1 + 0.2; // needs every digit
    config->impression = 0x8001;
    config->dossierTravail = Chemin("ailleurs/travail");
    config->dossierImages = Chemin("ailleurs/images");
    // The comma and the leading "@" have special meaning in QSettings INI values, and the accented
    // name checks the encoding. All three must come back unchanged.
    config->historique = QStringList{"/b/Récent.PL2", "/a/x, y.pl2", "@rare.PL2"};
    config->systeme = "SIMULATION";
    config->interfacePresente = true;
    config->adresse = 0x2F8;
    config->adresse2 = 0xABC;
    config->tempo = -3;
    ASSERT_TRUE(lecture->EcrireConfiguration());

    Demarrer();
    EXPECT_EQ(travail->options, 0x0868 | option::Historique);
    EXPECT_EQ(travail->nombres.chiffres, 6);
    EXPECT_EQ(config->graduations, 0x0035);
    EXPECT_EQ(config->fond, -16777211);
    EXPECT_EQ(config->ecran, 4);
    EXPECT_EQ(config->etat, 0x00123456);
    EXPECT_EQ(config->dialogue, 2);
    EXPECT_EQ(config->precision, 0.1 + 0.2);
    EXPECT_EQ(config->impression, 0x8001);
    EXPECT_EQ(config->dossierTravail, Chemin("ailleurs/travail"));
    // After a read the last folder used starts as the work folder.
    EXPECT_EQ(config->dernierDossier, config->dossierTravail);
    EXPECT_EQ(config->dossierImages, Chemin("ailleurs/images"));
    ASSERT_TRUE(config->historique.has_value());
    EXPECT_EQ(*config->historique, (QStringList{"/b/Récent.PL2", "/a/x, y.pl2", "@rare.PL2"}));
    EXPECT_EQ(config->systeme, "SIMULATION");
    EXPECT_EQ(config->adresse, 0x2F8);
    EXPECT_EQ(config->adresse2, 0xABC);
    EXPECT_EQ(config->tempo, -3);
    // The sensor file is stored by name alone, with no folder.
    EXPECT_EQ(Stocke("Fichiers/CapteursUser").toString(), "Pelavorine.cpt");
}

TEST_F(ConfigurationTest, RecentFilesStopAtFirstEmptyValueAndShrinkWhenWritten) {
    EcrireIni("[Systeme]\nVersion=5.11\n[Options]\nConfiguration=64\n"
              "[Historique]\nF0=/a.PL2\nF1=/b.PL2\nF2=\nF3=/d.PL2\n");
    Demarrer();
    ASSERT_TRUE(config->historique.has_value());
    EXPECT_EQ(*config->historique, (QStringList{"/a.PL2", "/b.PL2"}));

    config->historique = QStringList{"/z.PL2"};
    ASSERT_TRUE(lecture->EcrireConfiguration());
    EXPECT_EQ(Stocke("Historique/F0").toString(), "/z.PL2");
    // Writing a shorter list removes the stored entries past its end, including F3, which was
    // never read.
    EXPECT_FALSE(Stocke("Historique/F1").isValid());
    EXPECT_FALSE(Stocke("Historique/F3").isValid());

    // Without the history option no list exists and the stored one is left alone.
    EcrireIni("[Systeme]\nVersion=5.11\n[Options]\nConfiguration=0\n[Historique]\nF0=/a.PL2\n");
    Demarrer();
    EXPECT_FALSE(config->historique.has_value());
    ASSERT_TRUE(lecture->EcrireConfiguration());
    EXPECT_EQ(Stocke("Historique/F0").toString(), "/a.PL2");

    // Ticked while the program runs: the list starts at once, from what was stored.
    travail->options |= option::Historique;
    // AppliquerOptions starts the list from the store as soon as the option is set, with no new
    // start needed.
    lecture->AppliquerOptions();
    ASSERT_TRUE(config->historique.has_value());
    EXPECT_EQ(*config->historique, QStringList{"/a.PL2"});
}

TEST_F(ConfigurationTest, FoldersThatDoNotExistBecomeTheProgramFolder) {
    QDir().mkpath(Chemin("images"));
    EcrireIni("[Systeme]\nVersion=5.11\n[Fichiers]\nTravail=" + Chemin("disparu").toUtf8() +
              "\nImages=" + Chemin("images").toUtf8() + "/\n");
    Demarrer();
    EXPECT_EQ(config->dossierTravail, Chemin("prog"));
    EXPECT_EQ(config->dossierImages, Chemin("images"));
    EXPECT_EQ(config->dossierExemples, Chemin("prog")); // the program folder has no examples
    EXPECT_TRUE(config->dossierCapteurs.isEmpty());

    // An empty value keeps the current folder: the default one, created.
    EcrireIni("[Systeme]\nVersion=5.11\n[Fichiers]\nTravail=\n");
    Demarrer();
    EXPECT_EQ(config->dossierTravail, Chemin("maison/Pelavorine/Travail"));
    EXPECT_TRUE(QFileInfo(config->dossierTravail).isDir());
}

TEST_F(ConfigurationTest, UserSensorFileRule) {
    // notes.txt is created on purpose, so its rejection comes from its extension and not from its
    // absence.
    for (const char* nom : {"mes.cpt", "AUTRES.CPT", "notes.txt"}) {
        QFile f(Chemin("donnees/") + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString parDefaut = Chemin("donnees/Pelavorine.cpt");
    const struct {
        const char* valeur;
        QString attendu;
    } cas[] = {
        {"mes.cpt", Chemin("donnees/mes.cpt")},
        {" /un/autre/dossier/AUTRES.CPT ", Chemin("donnees/AUTRES.CPT")}, // folder ignored
        {"notes.txt", parDefaut},                                         // not a sensor file
        {"absent.cpt", parDefaut},                                        // not there
        {"", parDefaut},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        EcrireIni(QByteArray("[Systeme]\nVersion=5.11\n[Fichiers]\nCapteursUser=") + c.valeur +
                  "\n");
        Demarrer();
        EXPECT_EQ(config->fichierCapteursUser, c.attendu);
    }
}

TEST_F(ConfigurationTest, ChosenSystemIsReadOnceAndCutToTwentyCharacters) {
    EcrireIni("[Systeme]\nVersion=5.11\nAcquisition=UNE INTERFACE AU NOM TROP LONG\n"
              "[UNE INTERFACE AU NOM]\nAdresse=$3F8\nAdresse2=888\nTempo=7\n");
    const auto r = Demarrer();
    EXPECT_TRUE(r.selectionnerSysteme);
    // The name is cut to its first 20 characters, and the group under the cut name supplies the
    // values. Adresse is read as hexadecimal after "$", and Adresse2 as decimal.
    EXPECT_EQ(config->systeme, "UNE INTERFACE AU NOM");
    EXPECT_EQ(config->adresse, 0x3F8);
    EXPECT_EQ(config->adresse2, 888);
    EXPECT_EQ(config->tempo, 7);

    // A later reading in the same run keeps the system in use.
    config->systeme = "SIMULATION";
    // A second read in the same run leaves the system in use alone and does not ask for a
    // selection.
    EXPECT_FALSE(lecture->LireConfiguration().selectionnerSysteme);
    EXPECT_EQ(config->systeme, "SIMULATION");

    EcrireIni("[Systeme]\nVersion=5.11\nAcquisition=\n");
    Demarrer();
    // An empty Acquisition value falls back to the no-card system.
    EXPECT_EQ(config->systeme, "AUCUNE CARTE");
}

TEST_F(ConfigurationTest, OptionsDriveSensorIdentificationAndGreekLetters) {
    Demarrer();
    travail->options = option::LettresGrecques;
    // AppliquerOptions sets each flag from its bit and clears the flags whose bits are off, as the
    // second call shows.
    lecture->AppliquerOptions();
    EXPECT_TRUE(config->lettresGrecques);
    EXPECT_FALSE(config->identificationCapteurs);
    travail->options = option::IdentificationCapteurs | option::SansZeros;
    lecture->AppliquerOptions();
    EXPECT_FALSE(config->lettresGrecques);
    EXPECT_TRUE(config->identificationCapteurs);
    // SansZeros turns off the keeping of trailing zeros in numbers.
    EXPECT_FALSE(travail->nombres.garderZeros);
}

TEST(TeintesTest, ColoursAreWindowsValuesAndShadeZeroIsTheSystems) {
    // The colours are in 0x00BBGGRR order, so #0000FF is stored as 0x00FF0000.
    EXPECT_EQ(Teintes::Numero(2).texteGroupe, 0x00FF0000); // #0000FF
    EXPECT_EQ(Teintes::Numero(4).forme, 0x00F05000);       // #0050F0
    EXPECT_EQ(Teintes::Numero(7).texteGroupe, 0x001889D3); // #D38918
    EXPECT_TRUE(Teintes::Numero(0).couleursSysteme);
    EXPECT_FALSE(Teintes::Numero(1).couleursSysteme);
    // The expected name of shade 1 ends with a space.
    EXPECT_EQ(Teintes::Nom(1), "Gris ");
    // Shade numbers out of the table, such as 8 and −1, are named "Windows", like shade 0, which
    // uses the system colours.
    EXPECT_EQ(Teintes::Nom(8), "Windows");
    EXPECT_EQ(Teintes::Nom(-1), "Windows");
}

} // namespace
