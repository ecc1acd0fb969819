/*
 * Exercises ModulesTraitement, which loads a shared library by path, runs it on the work and
 * records the run in one of the work's module slots: the path, a byte block kept between runs, a
 * map from library windows to curve windows, and the indices of the variables made. The fixture
 * builds one ModulesTraitement over the work given by TravailDeTest and reads failures from the
 * host's error texts. Compteur reads a slot's block as an int32, which the sample library raises
 * by one on each run. The tests cover placement in free windows, the block across runs, undoing a
 * failed run, relative paths, full slots, the helper calls the libraries use, and slots saved in
 * the work file.
 */
#include "TravailDeTest.h"

#include "core/files/FichierTravail.h"
#include "core/files/ModulesTraitement.h"
#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include "pelavorine/traitement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

using namespace pelavorine;

namespace {

// Path of the sample library, fixed at build time by PELAVORINE_EXEMPLE_SO; most tests run it.
const QString kExemple = QStringLiteral(PELAVORINE_EXEMPLE_SO);

// Builds the path of a test library from the folder PELAVORINE_MODULES_TEST: souche "CAPACITE"
// gives "<folder>/CAPACITE.so".
QString Casse(const char* souche) {
    return QStringLiteral(PELAVORINE_MODULES_TEST) + u'/' + QLatin1String(souche) +
           QStringLiteral(".so");
}

class ModulesTraitementTest : public TravailDeTest {
protected:
    // Initialised after the base class members, so travail already exists when it is bound here.
    ModulesTraitement modules{travail};

    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }

    // Gives 0 when slot s is empty or its block is not exactly 4 bytes, so 0 also means "no
    // recorded run"; memcpy reads the bytes without relying on the alignment of the block's data.
    std::int32_t Compteur(int s) const {
        const CaseModule* c = travail.modules.Case(s);
        std::int32_t n = 0;
        if (c && c->bloc.size() == sizeof n) std::memcpy(&n, c->bloc.constData(), sizeof n);
        return n;
    }

    // A variable with points shown in curve window f.
    void Occuper(const QString& nom, int f) {
        // The window is created first so that AfficherDans has a window to show the variable in;
        // that window then counts as busy.
        travail.TableDesFenetres().Creer(f);
        Var(Table(nom, {1, 2, 3})).AfficherDans(f, true);
    }
};

// With curve windows 1 and 2 busy, the sample's own window must land in the first free window, 3.
TEST_F(ModulesTraitementTest, LExempleFaitSesVariablesEtSaFenetreDansLesFenetresLibres) {
    Occuper(QStringLiteral("A"), 1);
    Occuper(QStringLiteral("B"), 2);
    modules.ExecuterModule(kExemple);

    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    EXPECT_FALSE(ModulesTraitement::EnCours());
    const CaseModule* c = travail.modules.Case(1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->chemin, kExemple);
    // Entry 0 maps library window 1 to curve window 3, and so on up; the trailing zeros are
    // entries with no curve window, as DupliquerVariable's zero window set shows when nothing is
    // mapped.
    EXPECT_EQ(c->carte, (std::array<std::uint8_t, 8>{3, 4, 5, 6, 7, 8, 0, 0}));

    const TypeId& signal = Var(QStringLiteral("AMORTI"));
    const TypeId& temps = Var(QStringLiteral("T_EX"));
    EXPECT_EQ(signal.NbPoints, 200);
    EXPECT_EQ(signal.Unite, QStringLiteral("V"));
    // Point 1 of AMORTI and point 200 of T_EX show a time axis from 0 to 1 over 200 points.
    EXPECT_NEAR(signal.LirePoint(1), 0.0, 1e-12);
    EXPECT_NEAR(temps.LirePoint(200), 1.0, 1e-12);
    EXPECT_EQ(temps.Genre, genre::Acquise | genre::Temps);
    EXPECT_EQ(signal.Genre & genre::Temps, 0);
    // Library window 1 is curve window 3, the first free one.
    EXPECT_EQ(signal.Fenetres, TableFenetres::Bit(3));
    // The slot keeps table indices in the order the library made them: the time variable T_EX
    // first, then AMORTI.
    EXPECT_EQ(c->variables[0], table.IndexVariable(QStringLiteral("T_EX")));
    EXPECT_EQ(c->variables[1], table.IndexVariable(QStringLiteral("AMORTI")));
    const DonneesFenetre* f = travail.TableDesFenetres().Donnees(3);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->titreUtilisateur, QStringLiteral("Sinus amorti"));
    EXPECT_EQ(f->abscisse.nom, QStringLiteral("T_EX"));
    // The X scale is switched to manual, with the library's bounds copied into the window's manual
    // limits.
    EXPECT_EQ(f->echelleX.nom, EchelleAxe::NomManuel);
    EXPECT_DOUBLE_EQ(f->echelleX.maximumManuel, 1.0);
    EXPECT_DOUBLE_EQ(f->echelleY.minimumManuel, -1.0);
    // The busy windows keep their variables.
    EXPECT_EQ(Var(QStringLiteral("A")).Fenetres, TableFenetres::Bit(1));
}

// The count in slot 1 goes 1, 2, 3 over two runs of the same path and one ExecuterCase, and starts
// again at 1 once the slots are freed.
TEST_F(ModulesTraitementTest, LeBlocPersistantSuitLaCaseDUneExecutionALAutre) {
    modules.ExecuterModule(kExemple);
    const double apres1 = Var(QStringLiteral("AMORTI")).LirePoint(10);
    EXPECT_EQ(Compteur(1), 1);
    modules.ExecuterModule(kExemple); // the same path: the same slot
    EXPECT_EQ(Compteur(1), 2);
    // The second run reused slot 1 rather than taking slot 2.
    EXPECT_EQ(travail.modules.Case(2), nullptr);
    // ExecuterCase reruns slot 1 with its stored block; point 10 of AMORTI then differs, so the
    // output depends on the block carried over.
    modules.ExecuterCase(1); // "Restaurer"
    EXPECT_EQ(Compteur(1), 3);
    EXPECT_NE(Var(QStringLiteral("AMORTI")).LirePoint(10), apres1);

    // Emptying every slot drops the block too, so the next run starts from a count of 0.
    modules.LibererCases();
    EXPECT_EQ(travail.modules.Case(1), nullptr);
    modules.ExecuterModule(kExemple);
    EXPECT_EQ(Compteur(1), 1);
}

// The slot stores indices, not names, so a rerun writes into the renamed variable instead of
// making a new AMORTI.
TEST_F(ModulesTraitementTest, ChoisiDuMenuLeModuleRetrouveSaVariableRenommee) {
    modules.ExecuterModule(kExemple);
    const int slot = table.IndexVariable(QStringLiteral("AMORTI"));
    // A user rename, then "Restaurer": the remembered slot is reused, not a new variable.
    Var(slot).Nom = QStringLiteral("SIGNAL");
    modules.ExecuterCase(1);
    EXPECT_EQ(table.IndexVariable(QStringLiteral("AMORTI")), slot);
    // IndexVariable gives 0 for a name that does not exist: SIGNAL is gone because the rerun gave
    // the variable back its library name.
    EXPECT_EQ(table.IndexVariable(QStringLiteral("SIGNAL")), 0);
}

// Each broken library: the message, and the work as it was before the run.
TEST_F(ModulesTraitementTest, UneBibliothequeEnErreurEstNommeeEtLeTravailRestaure) {
    // One broken library per case, with the whole error list expected from it.
    struct Cas {
        QString chemin;
        QString message;
    };
    const std::vector<Cas> cas = {
        {QStringLiteral("/nulle/part/ABSENT.so"),
         QStringLiteral("Fichier introuvable ou incorrect: /nulle/part/ABSENT.so")},
        {Casse("SANSEXECUTER"),
         QStringLiteral("Fichier introuvable ou incorrect: ") + Casse("SANSEXECUTER")},
        {Casse("CAPACITE"), QStringLiteral("Le module Sinus amorti a échoué : variable 2 : "
                                           "capacité incorrecte (70000)")},
        {Casse("LANCE"), QStringLiteral("Le module Sinus amorti a échoué : panne simulée")},
    };
    // A pre-existing variable with its points; every case checks it is untouched after the
    // failure.
    const int a = Table(QStringLiteral("A"), {1, 2, 3});
    // Set so that each case can check the failed run leaves the current file name as it was.
    travail.fichierCourant = QStringLiteral("/tmp/travail.PL2");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        // Errors and slots are reset on each pass, so each case's message list holds only its own
        // text and slot 1 starts empty.
        hote.Vider();
        modules.LibererCases();
        modules.ExecuterModule(c.chemin);
        EXPECT_EQ(Erreurs(), QStringList{c.message});
        EXPECT_FALSE(ModulesTraitement::EnCours());
        EXPECT_EQ(table.IndexVariable(QStringLiteral("AMORTI")), 0);
        EXPECT_EQ(table.IndexVariable(QStringLiteral("T_EX")), 0);
        EXPECT_EQ(table.IndexVariable(QStringLiteral("A")), a);
        EXPECT_EQ(Points(a), (std::vector<double>{1, 2, 3}));
        // No curve window 2 is left behind by the failed run.
        EXPECT_FALSE(travail.TableDesFenetres().Existe(2));
        EXPECT_EQ(travail.fichierCourant, QStringLiteral("/tmp/travail.PL2"));
        EXPECT_EQ(Compteur(1), 0); // the block written before the failure is undone too
    }
    // Nothing is left running: the sample runs afterwards.
    hote.Vider();
    modules.LibererCases();
    modules.ExecuterModule(kExemple);
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_NE(table.IndexVariable(QStringLiteral("AMORTI")), 0);
}

// A library named SANSIDENTIFIER still makes ExecuterModule return true, yet reports nothing,
// creates no variable and fills no slot.
TEST_F(ModulesTraitementTest, SansDLLIdentifierLaBibliothequeNeFaitRienEnSilence) {
    const int avant = table.DerniereCase();
    EXPECT_TRUE(modules.ExecuterModule(Casse("SANSIDENTIFIER")));
    EXPECT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    EXPECT_EQ(table.DerniereCase(), avant);
    EXPECT_EQ(Compteur(1), 0);
    EXPECT_FALSE(ModulesTraitement::EnCours());
}

// A relative path (a work file's) never loads a library of that name from the folder the
// program was started in.
TEST_F(ModulesTraitementTest, UnCheminRelatifNeChargeRienDuDossierDeTravail) {
    // The sample is copied to modules/EXEMPLE.so inside a temporary folder that becomes the
    // current folder, so the relative path would resolve to a real library there.
    QTemporaryDir ici;
    QDir(ici.path()).mkpath(QStringLiteral("modules"));
    ASSERT_TRUE(QFile::copy(kExemple, ici.filePath(QStringLiteral("modules/EXEMPLE.so"))));
    const QString avant = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ici.path()));
    const int derniere = table.DerniereCase();
    modules.ExecuterModule(QStringLiteral("modules/EXEMPLE.so"));
    // The current folder is restored right after the call, before any check can fail; the
    // temporary folder is removed when ici goes out of scope.
    QDir::setCurrent(avant);
    // The relative path gets the same message as a missing file, and the unchanged last index
    // shows no variable was made.
    EXPECT_EQ(Erreurs(),
              QStringList{QStringLiteral("Fichier introuvable ou incorrect: modules/EXEMPLE.so")});
    EXPECT_EQ(table.DerniereCase(), derniere);
    EXPECT_EQ(table.IndexVariable(QStringLiteral("AMORTI")), 0);
}

// Every slot is filled with another path, so the sample finds no slot: it then runs not at all and
// reports no error.
TEST_F(ModulesTraitementTest, HuitCasesPrisesUnNeuviemeModuleNeFaitRien) {
    for (int s = 1; s <= CasesModules::NbCases; ++s)
        travail.modules.cases[static_cast<std::size_t>(s - 1)] =
            CaseModule{QStringLiteral("/autre/%1.so").arg(s), {}, {}, {}};
    modules.ExecuterModule(kExemple);
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(table.IndexVariable(QStringLiteral("AMORTI")), 0);
}

// U_1 to U_9 are taken, so the copy gets U_10; once U_10 exists too, the call gives an empty name
// and creates nothing, so the search stops at ten.
TEST_F(ModulesTraitementTest, DupliquerPrendLePremierSuffixeLibreJusquADix) {
    const int u = Table(QStringLiteral("U"), {5, 6});
    for (int i = 1; i <= 9; ++i)
        Table(QStringLiteral("U_%1").arg(i), {0});
    const QString copie = modules.DupliquerVariable(QStringLiteral("U"), 1);
    EXPECT_EQ(copie, QStringLiteral("U_10"));
    const TypeId& v = Var(copie);
    EXPECT_EQ(Points(table.IndexVariable(copie)), Points(u));
    // The copy is not marked as a temporary copy, and with no library run, window 1 maps to no
    // curve window.
    EXPECT_EQ(v.Genre & genre::CopieProvisoire, 0);
    EXPECT_EQ(v.Fenetres, 0u); // no library runs: window 1 maps to none

    const int avant = table.DerniereCase();
    EXPECT_EQ(modules.DupliquerVariable(QStringLiteral("U"), 1), QString());
    EXPECT_EQ(table.DerniereCase(), avant);
    // An unknown source name gives an empty result as well.
    EXPECT_EQ(modules.DupliquerVariable(QStringLiteral("NULLE"), 1), QString());
}

// Renaming fails onto an existing name, onto an empty name and from an unknown name; a refused
// rename leaves P in place.
TEST_F(ModulesTraitementTest, RenommerEtModifierRespectentLesNomsExistants) {
    Table(QStringLiteral("P"), {1, 2});
    Table(QStringLiteral("Q"), {3});
    EXPECT_FALSE(modules.RenommerVariable(QStringLiteral("P"), QStringLiteral("Q")));
    EXPECT_NE(table.IndexVariable(QStringLiteral("P")), 0);
    EXPECT_FALSE(modules.RenommerVariable(QStringLiteral("P"), QStringLiteral("")));
    EXPECT_FALSE(modules.RenommerVariable(QStringLiteral("X"), QStringLiteral("Y")));
    EXPECT_TRUE(modules.RenommerVariable(QStringLiteral("P"), QStringLiteral("R")));
    EXPECT_EQ(table.IndexVariable(QStringLiteral("P")), 0);

    // PELAVORINE_VIDER keeps the variable with 0 points; PELAVORINE_SUPPRIMER removes it, after
    // which modifying it fails.
    EXPECT_TRUE(modules.ModifierVariable(QStringLiteral("R"), PELAVORINE_VIDER));
    EXPECT_EQ(Var(QStringLiteral("R")).NbPoints, 0);
    EXPECT_TRUE(modules.ModifierVariable(QStringLiteral("R"), PELAVORINE_SUPPRIMER));
    EXPECT_EQ(table.IndexVariable(QStringLiteral("R")), 0);
    EXPECT_FALSE(modules.ModifierVariable(QStringLiteral("R"), PELAVORINE_VIDER));
    // The time variable is the work's own.
    EXPECT_TRUE(modules.ModifierVariable(QStringLiteral("T"), PELAVORINE_SUPPRIMER));
    EXPECT_NE(table.IndexVariable(QStringLiteral("T")), 0);
}

TEST_F(ModulesTraitementTest, DecrireDonneLaClasseDeStyle) {
    const int s = Table(QStringLiteral("D"), {1, 2, 3});
    const std::vector<std::pair<int, int>> styles = {{0, 0}, {1, 1}, {2, 2}, {3, 2},
                                                     {4, 3}, {5, 3}, {10, 0}};
    for (const auto& [style, classe] : styles) {
        Var(s).Style = static_cast<std::uint8_t>(style);
        const PelavorineVariableModule* d = modules.DecrireVariable(QStringLiteral("D"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->style, classe) << style;
        EXPECT_EQ(d->nbPoints, 3);
        EXPECT_DOUBLE_EQ(d->points[3], 3.0);
    }
    EXPECT_EQ(modules.DecrireVariable(QStringLiteral("NULLE")), nullptr);
}

// Slots go through Composer and LireOctets and must come back field by field.
TEST_F(ModulesTraitementTest, LesCasesPassentParLeFichierDeTravail) {
    // A path with capitals and a folder of its own: it must come back unchanged.
    QTemporaryDir dossier;
    const QString chemin = dossier.path() + QStringLiteral("/Modules Été/EXEMPLE.so");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(chemin).path()));
    ASSERT_TRUE(QFile::copy(kExemple, chemin));
    // Two runs leave the count at 2 in slot 1.
    modules.ExecuterModule(chemin);
    modules.ExecuterModule(chemin);
    ASSERT_TRUE(Erreurs().isEmpty()) << Erreurs().join(u'\n').toStdString();
    // Index 4 is slot 5, filled by hand with a path that does not exist, so a slot with no run
    // behind it round-trips as well.
    travail.modules.cases[4] = CaseModule{QStringLiteral("/x/AUTRE.so"), {}, {1, 2}, {}};

    const QByteArray octets = FichierTravail::Composer(travail, travail.conserves, {});
    HoteScripte hote2;
    Travail relu(hote2);
    // Slot 7 of the reading work is filled beforehand; the empty-slot check below needs the read
    // to clear it.
    relu.modules.cases[6] = CaseModule{QStringLiteral("/ancien.so"), {}, {}, {}};
    // A return of 0 means the bytes were read without error.
    ASSERT_EQ(FichierTravail::LireOctets(relu, octets, FichierTravail::Toutes, relu.conserves), 0);
    for (int s = 1; s <= CasesModules::NbCases; ++s) {
        SCOPED_TRACE(s);
        const CaseModule* a = travail.modules.Case(s);
        const CaseModule* b = relu.modules.Case(s);
        // Empty and filled slots must match; only filled ones are compared field by field.
        ASSERT_EQ(a == nullptr, b == nullptr);
        if (!a) continue;
        EXPECT_EQ(b->chemin, a->chemin);
        EXPECT_EQ(b->bloc, a->bloc);
        EXPECT_EQ(b->carte, a->carte);
        EXPECT_EQ(b->variables, a->variables);
    }
    // The block read back is the one the next run finds.
    ModulesTraitement modules2(relu);
    // The block read back holds 2, and this run raises it to 3.
    modules2.ExecuterModule(chemin);
    std::int32_t n = 0;
    std::memcpy(&n, relu.modules.Case(1)->bloc.constData(), sizeof n);
    EXPECT_EQ(n, 3);
    // The slots go with the work.
    relu.ReinitialiserTravail(0, Travail::ToutReconstruire);
    EXPECT_EQ(relu.modules.Case(1), nullptr);
}

} // namespace
