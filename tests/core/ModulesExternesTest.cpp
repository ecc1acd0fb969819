/*
 * Tests how external module entries are resolved to existing files. Entries come from the
 * [externes] section of PELAVORINE.CFG in a program folder, from a given list of title and path
 * pairs, and from paths kept in the configuration store. The file also tests how a module's
 * process name is derived and matched against a proc-style folder. Each fixture test points
 * PELAVORINE_CONFIG_DIR at a fresh temporary folder, which is also the parent of the program
 * folder prog. Each Lire replaces the list, and entries that resolve to no existing file are
 * dropped.
 */
#include "core/configuration/ModulesExternes.h"
#include "core/configuration/StockageConfiguration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ImpressionQt.h"

using namespace pelavorine;

namespace {

void Creer(const QString& chemin, const QByteArray& contenu = {}) {
    // Parent folders are created first, and an ASSERT here returns only from this helper, not from
    // the calling test.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

class ModulesExternesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        // The variable is set before every test so the store the tests write and read lives in the
        // temporary folder.
        qputenv("PELAVORINE_CONFIG_DIR", dossier.path().toUtf8());
    }
    QString Chemin(const QString& nom) const { return dossier.filePath(nom); }

    QTemporaryDir dossier; // the parent of the program folder "prog"
};

TEST_F(ModulesExternesTest, EachModuleIsLookedForAroundTheProgramFolderThenInTheStore) {
    for (const char* nom : {"ailleurs/abs.sh", "prog/outils/a.sh", "b.sh", "prog/d.sh", "lib/c.sh",
                            "cache/Module_E.sh", "cache/autre.sh"})
        Creer(Chemin(nom));
    // The comment line and the [Autre] section yield no modules. Valid entries include an absolute
    // path, a padded title, a quoted Windows path, files found in the parent, by name alone in
    // prog or in a parent subfolder, and a Windows absolute path found through the store. A
    // missing file, a folder and a line without = must all be dropped.
    Creer(Chemin("prog/PELAVORINE.CFG"), "; modules\n"
                                         "[Autre]\nIgnore=d.sh\n"
                                         "[externes]\n"
                                         "Absolu=" +
                                             Chemin("ailleurs/abs.sh").toUtf8() +
                                             "\n"
                                             " Outil A = outils/a.sh\n"
                                             "Windows=\"outils\\a.sh\"\n"
                                             "Parent=b.sh\n"
                                             "Nom seul=inconnu/d.sh\n"
                                             "Sous le parent=lib/c.sh\n"
                                             "Mémorisé=C:\\Modules\\module_e.sh\n"
                                             "Absent=nulle/part.sh\n"
                                             "Dossier=outils/\n"
                                             "Sans valeur\n");
    {
        StockageConfiguration stockage;
        // Of these stored paths, only the one whose file name matches module_e.sh, ignoring case,
        // stands in for the Windows path.
        stockage.EcrireTexte("Externes", "X", Chemin("cache/autre.sh"));
        stockage.EcrireTexte("Externes", "Y", Chemin("cache/Module_E.sh"));
        ASSERT_TRUE(stockage.Synchroniser());
    }

    // The store was written and synchronised in its own scope, so the fresh StockageConfiguration
    // passed here reads it back.
    ModulesExternes modules;
    modules.Lire(Chemin("prog"), StockageConfiguration());

    QStringList lus;
    for (const auto& m : modules.Liste())
        lus << m.titre + " -> " + m.chemin;
    // Titles come out trimmed, and the order follows the file.
    EXPECT_EQ(lus, (QStringList{
                       "Absolu -> " + Chemin("ailleurs/abs.sh"),
                       "Outil A -> " + Chemin("prog/outils/a.sh"),
                       "Windows -> " + Chemin("prog/outils/a.sh"),
                       "Parent -> " + Chemin("b.sh"),
                       "Nom seul -> " + Chemin("prog/d.sh"),
                       "Sous le parent -> " + Chemin("lib/c.sh"),
                       "Mémorisé -> " + Chemin("cache/Module_E.sh"),
                   }));
}

// The program's own libraries (the sample listed by the shipped configuration) lie beside the
// executable in a build: a relative path is looked for there too.
TEST_F(ModulesExternesTest, ARelativePathIsAlsoLookedForBesideTheExecutable) {
    int argc = 1;
    char nom[] = "core_tests";
    char* argv[] = {nom, nullptr};
    // A QCoreApplication is needed for applicationDirPath to be known.
    QCoreApplication application(argc, argv);
    // The temporary folder is created beside the executable, and only its last name is used, which
    // makes the path given to Lire relative.
    QTemporaryDir executable(QCoreApplication::applicationDirPath() + "/modules-XXXXXX");
    ASSERT_TRUE(executable.isValid());
    const QString sousDossier = QFileInfo(executable.path()).fileName();
    Creer(executable.filePath("MODULE.so"));

    ModulesExternes modules;
    modules.Lire({{"Exemple", sousDossier + "/MODULE.so"}, {"Absent", sousDossier + "/AUTRE.so"}},
                 Chemin("prog"), {});
    // Only the existing file is kept.
    ASSERT_EQ(modules.Liste().size(), 1);
    EXPECT_EQ(modules.Liste()[0].chemin, executable.filePath("MODULE.so"));
}

// A library of the same relative path in the folder the program was started from is never
// taken: only the program's folders and absolute paths count.
TEST_F(ModulesExternesTest, TheWorkingFolderIsNeverSearched) {
    Creer(Chemin("ici/modules/EXEMPLE.so"));
    Creer(Chemin("ici/memorise.so"));
    const QString avant = QDir::currentPath();
    // The working folder holds both files at the given relative paths, yet neither is found.
    ASSERT_TRUE(QDir::setCurrent(Chemin("ici")));
    ModulesExternes modules;
    modules.Lire({{"Exemple", "modules/EXEMPLE.so"}}, Chemin("prog"), {"memorise.so"});
    EXPECT_TRUE(modules.Vide());
    // Nor through a relative program folder.
    modules.Lire({{"Exemple", "EXEMPLE.so"}}, "modules", {});
    EXPECT_TRUE(modules.Vide());
    // Restores the working folder for the tests that follow.
    QDir::setCurrent(avant);
}

TEST_F(ModulesExternesTest, NoModuleFoundLeavesAnEmptyList) {
    Creer(Chemin("prog/PELAVORINE.CFG"), "[Externes]\nAbsent=nulle/part.exe\nVide=\n");
    ModulesExternes modules;
    // One existing file, here the configuration file itself, makes the list non-empty so the next
    // read can be seen to empty it.
    modules.Lire({{"ancien", Chemin("prog/PELAVORINE.CFG")}}, Chemin("prog"), {});
    ASSERT_FALSE(modules.Vide());
    // The file lists only a missing file and an empty value.
    modules.Lire(Chemin("prog"), StockageConfiguration());
    EXPECT_TRUE(modules.Vide());

    // No configuration file at all.
    modules.Lire(Chemin("sans"), StockageConfiguration());
    EXPECT_TRUE(modules.Vide());
}

TEST(ModulesExternesProcessusTest, ProcessNameAndRunningProcesses) {
    const struct {
        const char* chemin;
        const char* nom;
    } noms[] = {
        {"/a/b.c/MonModule.v2.exe", "MonModule.exe"},
        {"outil", "outil.exe"},
        {"/x/UnNomDeModuleTresLong.exe", "UnNomDeModuleTresLon.exe"}, // cut to 20 first
        {"C:\\Outils\\Mesure.EXE", "Mesure.exe"},
    };
    // The name keeps the file name up to its first dot, cut to 20 characters and given a
    // lower-case .exe, whether the separators are / or \.
    for (const auto& c : noms)
        EXPECT_EQ(ModulesExternes::NomProcessus(c.chemin), c.nom);

    // This is a fake proc folder in which numbered entries each hold a comm file with the process
    // name and a newline.
    QTemporaryDir proc;
    ASSERT_TRUE(proc.isValid());
    Creer(proc.filePath("12/comm"), "monmodule\n");
    Creer(proc.filePath("345/comm"), "UnNomDeModuleTr\n"); // the kernel keeps 15 characters
    Creer(proc.filePath("self/comm"), "cible\n");          // not a process entry
    const struct {
        const char* chemin;
        bool enCours;
    } processus[] = {
        {"/opt/MONMODULE.EXE", true},
        {"/x/UnNomDeModuleTresLong.exe", true},
        {"/x/monmodule2", false},
        {"cible", false},
    };
    // Matching ignores case and extension. A 15-character comm matches the first 15 characters of
    // a longer name. monmodule2 does not match monmodule, and self is skipped because it is not
    // numbered.
    for (const auto& c : processus) {
        SCOPED_TRACE(c.chemin);
        EXPECT_EQ(ModulesExternes::EnCours(c.chemin, proc.path()), c.enCours);
    }
}

} // namespace
