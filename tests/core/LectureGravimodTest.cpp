#include "TravailDeTest.h"

#include "core/calc/FeuilleCalcul.h"
#include "core/files/FichierTravail.h"
#include "core/files/LectureGravimod.h"

#include <QTemporaryDir>

#include "FichiersDeTest.h"

using namespace pelavorine;

namespace {

// A window of the [FENETRES] section: placement 1, no object.
const QByteArray kFenetreVide = "0 1 \r\n0 T\r\n0 1 MANUELLE\r\n0 1 MANUELLE\r\n0\r\n";

// A whole file: two stored variables with their points, a calculated one, the sheet, the
// parameters with four windows, and the notes.
QByteArray Fichier(const QByteArray& points = "1 10\r\n2 20\r\n3 30\r\n4\r\n") {
    return "PROGRAMME 2.5\r\n"
           "5\r\n"
           "[DONNEES]\r\n"
           "U 1 4 2 0 2 0 0 0 1 0 T\r\n"
           "I 1 3 3 0 2 0 0 0 1 0 T\r\n"
           " \r\n"
           "U\tI\r\n"
           "V\tA\r\n"
           "dt=1\tdt=1\r\n" +
           points +
           "[VARIABLES]\r\n"
           "K s 1 0 0 0\r\n"
           "\r\n"
           "[PARAMETRES]\r\n"
           "13445243\r\n"
           "200 1 1 0 0\r\n"
           "0 0.5 0 0 0\r\n"
           "[FENETRES]\r\n"
           "0 1 Essai un\r\n"
           "0 T\r\n"
           "0 4 MANUELLE\r\n"
           "-1 1 MANUELLE\r\n"
           "4\r\n"
           "Bonjour\r\n"
           "100 20 0 0 0 0 100 0\r\n"
           "\x1B\r\n"
           "1 2 3 4 5\r\n"
           "Loin\r\n"
           "700 20 0 0 0 0 100 0\r\n"
           "Valeur\r\n"
           "10 50 0 0 0 0 100 0 K\r\n"
           "3 inutile\r\n" +
           kFenetreVide + kFenetreVide + kFenetreVide +
           // After the windows, so that its ".LOG" line is the last word on window 1.
           "[CALCULS]\r\n"
           "2\r\n"
           "Z=U*2\r\n"
           " .log \r\n"
           "[NOTES]\r\n"
           "2\r\n"
           "Premi\x8Are ligne\r\n" // "è" typed in the DOS code page
           "Fin\r\n";
}

} // namespace

class LectureGravimodTest : public TravailDeTest {
protected:
    int Lire(const QByteArray& octets, int parties = FichierTravail::Toutes) {
        return LireOctetsGravimod(travail, octets, parties);
    }
    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }
};

TEST_F(LectureGravimodTest, ReadsVariablesPointsSheetWindowsAndNotes) {
    ASSERT_EQ(Lire(Fichier()), 0) << S(Erreurs().join('|'));
    EXPECT_TRUE(Erreurs().isEmpty());
    EXPECT_EQ(table.NbPoint(), 5);

    const TypeId& u = Var("U");
    EXPECT_EQ(u.NbPoints, 4);
    EXPECT_EQ(u.Unite, "V");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(u.LirePoint(i), i);
    EXPECT_EQ(u.Couleur, table.palette[2]);
    const TypeId& i = Var("I");
    EXPECT_EQ(i.NbPoints, 3);
    EXPECT_EQ(i.Unite, "A");
    EXPECT_EQ(i.LirePoint(3), 30);
    // Minimum equal to maximum in the file: the statistics are computed again.
    EXPECT_EQ(i.Minimum, 10);
    EXPECT_EQ(i.Maximum, 30);
    EXPECT_TRUE(Var("K").Genre & genre::Calculee);
    EXPECT_EQ(Var("K").Unite, "s");

    // The ".LOG" line is a setting of window 1, not a line of the sheet.
    EXPECT_EQ(travail.Feuille().Lignes(), QStringList{"Z=U*2"});
    const DonneesFenetre* f = travail.TableDesFenetres().Donnees(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->abscisse.genre, DefinitionAbscisse::Logarithmique);
    EXPECT_EQ(f->titreUtilisateur, "Essai un");
    EXPECT_EQ(f->echelleY.minimumManuel, -1);
    EXPECT_EQ(f->echelleX.maximumManuel, 4);
    for (int n = 2; n <= 4; ++n)
        EXPECT_TRUE(travail.TableDesFenetres().Existe(n)) << n;

    // The arrow's points come in the order Y2, X2, Y1, X1.
    ASSERT_EQ(f->fleches.size(), 1);
    EXPECT_EQ(f->fleches[0].y2, 1);
    EXPECT_EQ(f->fleches[0].x2, 2);
    EXPECT_EQ(f->fleches[0].y1, 3);
    EXPECT_EQ(f->fleches[0].x1, 4);
    EXPECT_EQ(f->fleches[0].pointe, 1);

    // The comment at left 700 is dropped; the others are placed 60 pixels further right,
    // and the one naming a scalar shows it (its decimals line read, not taken for an object).
    ASSERT_EQ(f->commentaires.size(), 2);
    EXPECT_EQ(f->commentaires[0].lignes, QStringList{"Bonjour"});
    EXPECT_EQ(f->commentaires[0].gauche, 160);
    EXPECT_EQ(f->commentaires[1].lignes, QStringList{"Valeur {K}"});
    EXPECT_EQ(f->commentaires[1].decimales, 3);

    EXPECT_EQ(travail.Parametres().periode, 200);
    EXPECT_EQ(travail.options, 0xCD28);
    EXPECT_TRUE(travail.notes.rtf.contains("Premi"));
    EXPECT_TRUE(travail.notes.rtf.contains("Fin"));
}

TEST_F(LectureGravimodTest, VersionLineMustBeginWithPAndHoldANumber) {
    const struct {
        QByteArray premiere;
        bool lu;
    } cas[] = {
        {"PROGRAMME 2.5", true},   {"P3", true},         {"GRAVIMOD 2.5", false},
        {" PROGRAMME 2.5", false}, {"PROGRAMME", false}, {"", false},
    };
    for (const auto& c : cas) {
        ContenuGravimod contenu;
        const int code =
            AnalyserGravimod(c.premiere + "\r\n5\r\n", FichierTravail::Toutes, contenu);
        EXPECT_EQ(code == 0, c.lu) << c.premiere.constData();
        if (!c.lu) {
            EXPECT_EQ(code, gravimod::ErreurVersion) << c.premiere.constData();
        }
    }
    ContenuGravimod contenu;
    ASSERT_EQ(AnalyserGravimod("PROGRAMME 2.5\r\n5\r\n", FichierTravail::Toutes, contenu), 0);
    EXPECT_EQ(contenu.version, "2.5");

    EXPECT_NE(Lire("QBASIC 2.5\r\n5\r\n"), 0);
    EXPECT_EQ(Erreurs(), QStringList{"Version du fichier incompatible"});
}

TEST_F(LectureGravimodTest, DamagedFileShowsReadErrorAndLeavesTheWorkUntouched) {
    const QByteArray fichier = Fichier();
    const struct {
        const char* quoi;
        QByteArray octets;
    } cas[] = {
        // Point 2 of I is missing: a line with fewer numbers than its columns.
        {"short point line", Fichier("1 10\r\n2\r\n3 30\r\n4\r\n")},
        {"letters among numbers", Fichier("1 10\r\n2 x\r\n3 30\r\n4\r\n")},
        {"point count missing", "PROGRAMME 2.5\r\n"},
        {"file ends inside the windows", fichier.left(fichier.indexOf("Loin"))},
        {"notes shorter than announced", fichier.left(fichier.size() - 5)},
    };
    const int a = Table("A", {1, 2, 3});
    travail.Feuille().FixerLignes({"B=A+1"});
    for (const auto& c : cas) {
        hote.Vider();
        EXPECT_EQ(Lire(c.octets), FichierTravail::ErreurLecture) << c.quoi;
        EXPECT_EQ(Erreurs(), QStringList{FichierTravail::MessageErreur(1)}) << c.quoi;
        EXPECT_EQ(table.IndexVariable("A"), a) << c.quoi;
        EXPECT_EQ(Var(a).LirePoint(3), 3) << c.quoi;
        EXPECT_EQ(table.IndexVariable("U"), 0) << c.quoi;
        EXPECT_EQ(travail.Feuille().Lignes(), QStringList{"B=A+1"}) << c.quoi;
        EXPECT_TRUE(travail.notes.rtf.isEmpty()) << c.quoi;
    }
}

TEST_F(LectureGravimodTest, NotesOnlyReadsTheNotesAndSkipsEveryOtherSection) {
    // Sections not read are passed whole, even damaged ones.
    QByteArray fichier = Fichier("1 x\r\n");
    const int a = Table("A", {1, 2, 3});
    ASSERT_EQ(Lire(fichier, FichierTravail::FeuilleNotes), 0) << S(Erreurs().join('|'));
    EXPECT_TRUE(travail.notes.rtf.contains("Fin"));
    EXPECT_EQ(table.IndexVariable("U"), 0);
    EXPECT_EQ(table.IndexVariable("A"), a);
    EXPECT_TRUE(travail.Feuille().Lignes().isEmpty());
    EXPECT_NE(travail.TableDesFenetres().Donnees(1)->titreUtilisateur, "Essai un");
}

TEST_F(LectureGravimodTest, EndMarkerIsComparedOnTheFileBytes) {
    // 0xFE 0xFE 0xFE ends the variables and the section: no points follow.
    const QByteArray fichier = "PROGRAMME 2.5\r\n5\r\n[DONNEES]\r\n"
                               "U 1 0 2 0 2 0 0 0 1 0 T\r\n"
                               "\xFE\xFE\xFE\r\n"
                               "[NOTES]\r\n1\r\nlu\r\n";
    ASSERT_EQ(Lire(fichier), 0) << S(Erreurs().join('|'));
    EXPECT_NE(table.IndexVariable("U"), 0);
    EXPECT_TRUE(travail.notes.rtf.contains("lu"));
}

TEST_F(LectureGravimodTest, VariableWithMorePointsThanTheFileCountKeepsThemAll) {
    // NBPOINT becomes 3, but U has 4 points: its table grows to hold them.
    const QByteArray fichier = "PROGRAMME 2.5\r\n3\r\n[DONNEES]\r\n"
                               "U 1 4 2 0 2 0 0 0 1 0 T\r\n"
                               " \r\nU\r\nV\r\ndt=1\r\n1\r\n2\r\n3\r\n4\r\n";
    ASSERT_EQ(Lire(fichier), 0) << S(Erreurs().join('|'));
    EXPECT_EQ(table.NbPoint(), 3);
    const TypeId& u = Var("U");
    EXPECT_EQ(u.NbPoints, 4);
    ASSERT_GE(u.Capacite(), 4);
    EXPECT_EQ(u.LirePoint(4), 4);
}

TEST_F(LectureGravimodTest, ReadsAFileFromDisk) {
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("essai.PH2");
    Ecrire(nom, Fichier());
    ASSERT_EQ(LireFichierGravimod(travail, nom, FichierTravail::Toutes), 0);
    EXPECT_EQ(Var("U").LirePoint(4), 4);
    EXPECT_NE(LireFichierGravimod(travail, dossier.filePath("absent.PH2"), FichierTravail::Toutes),
              0);
    EXPECT_EQ(Erreurs(), QStringList{FichierTravail::MessageErreur(2)});
}
