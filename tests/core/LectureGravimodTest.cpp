#include "TravailDeTest.h"

#include "core/analysis/EquationDifferentielle.h"
#include "core/calc/FeuilleCalcul.h"
#include "core/files/EnregistrementsAcquisition.h"
#include "core/files/FichierTravail.h"
#include "core/files/LectureGravimod.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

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
    // The window is drawn on those limits, not on those of a new window.
    EXPECT_EQ(f->echelleY.minimum, -1);
    EXPECT_EQ(f->echelleY.maximum, 1);
    EXPECT_EQ(f->echelleX.maximum, 4);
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

namespace {

// A channel line: the abscissa name fills its 12 characters, then the input and its settings
// (input, scale, offset, mode, calibre, gain).
QByteArray LigneVoie(const QByteArray& nom, const QByteArray& reglages, int genreLu = 6) {
    return nom + " 1 0 2 0 " + QByteArray::number(genreLu) + " 0 0 0 1 0 T           " + reglages +
           "\r\n";
}

// U (the source of output 1), the outputs' groups, then the notes, which show that the
// reading went on past the outputs.
QByteArray FichierSorties(const QByteArray& groupes) {
    return "PROGRAMME 2.5\r\n5\r\n"
           "[DONNEES]\r\nU 1 3 2 0 2 0 0 0 1 0 T\r\n\xFE\xFE\xFE\r\n"
           "[SORTIES]\r\n2\r\n" +
           groupes +
           "\r\n"
           "[NOTES]\r\n1\r\nlu\r\n";
}

const QByteArray kSortie1 = "SA1\r\n1 6\r\n3 2 0 U\r\n5 -1 2 3 2\r\n";
// Calibre 9 is not one of the system's; the source is not a variable.
const QByteArray kSortie2 = "SA2\r\n2 1\r\n1 0 0 ABSENT\r\n1 0 1 1 9\r\n";
// Output 7 is not the system's: its lines are passed.
const QByteArray kSortie7 = "SA7\r\n7 1\r\n0 0 0 X\r\n0 0 0 1 1\r\n";

QByteArray FichierEquation(const QByteArray& equation) {
    return "PROGRAMME 2.5\r\n5\r\n"
           "[DONNEES]\r\nU 1 3 2 0 2 0 0 0 1 0 T\r\n\xFE\xFE\xFE\r\n"
           "[EQUATION]\r\n" +
           equation + "[NOTES]\r\n1\r\nlu\r\n";
}

const QByteArray kEquation = "1 2 1\r\n"
                             "0.5 2 3 4 0.25\r\n"
                             "5 6 0.7\r\n"
                             "3 0 2 U\r\n"
                             "4 0 9 \r\n"
                             "5 0 3 EXCITATION_LONGUE\r\n";

} // namespace

// A work over the simulated interface: inputs EA0..EA7, outputs 1 and 2, three calibres.
class LectureGravimodSystemeTest : public ::testing::Test {
protected:
    HoteScripte hote;
    std::unique_ptr<Travail> travail;

    void SetUp() override {
        setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
        travail = std::make_unique<Travail>(hote);
        CoucheInterface& couche = travail->Interface();
        couche.Lister({QStringLiteral(PELAVORINE_DOSSIER_SIMULATION)});
        couche.Selectionner(QStringLiteral("SIMULATION"));
        ASSERT_TRUE(couche.Charger());
        travail->FixerVoies(couche.Description());
        travail->PreparerNouveauTravail();
        hote.Vider();
    }
    int Lire(const QByteArray& octets, int parties = FichierTravail::Toutes) {
        return LireOctetsGravimod(*travail, octets, parties);
    }
    TableVariables& Table() { return travail->Variables(); }
    TypeSortie& Sortie(int n) { return *EnregistrementsAcquisition::Sortie(*travail, n); }
    TypeVoie& Entree(int n) { return *EnregistrementsAcquisition::Entree(*travail, n); }
    QStringList Erreurs() const { return hote.Textes(HoteScripte::Genre::Erreur); }
    bool NotesLues() const { return travail->notes.rtf.contains("lu"); }
};

TEST_F(LectureGravimodSystemeTest, OutputsTakeTheirSettingsAndAreRegenerated) {
    ASSERT_EQ(Lire(FichierSorties(kSortie1 + kSortie7 + kSortie2)), 0) << S(Erreurs().join('|'));
    EXPECT_TRUE(NotesLues());

    const TypeSortie& s1 = Sortie(1);
    EXPECT_EQ(s1.Forme, 6);
    EXPECT_EQ(s1.Couleur, Table().palette[3]);
    EXPECT_EQ(s1.Style, 2);
    EXPECT_EQ(s1.CaseSource, Table().IndexVariable("U"));
    EXPECT_EQ(s1.ModeEmission, 2); // 5 is read as 2
    EXPECT_EQ(s1.MinimumSignal, -1);
    EXPECT_EQ(s1.MaximumSignal, 2);
    EXPECT_EQ(s1.Periodes, 3);
    EXPECT_EQ(s1.Calibre, 2);

    const TypeSortie& s2 = Sortie(2);
    EXPECT_EQ(s2.Forme, 1);
    EXPECT_EQ(s2.ModeEmission, 1);
    EXPECT_EQ(s2.Calibre, 1);
    EXPECT_EQ(s2.CaseSource, Table().PremiereCaseUtilisateur());
    EXPECT_TRUE(travail->Demandes() & demande::Sorties);
}

TEST_F(LectureGravimodSystemeTest, OutputsAreResetFirstWhenNotEveryPartIsRead) {
    Sortie(2).Periodes = 7;
    Sortie(2).ModeEmission = 1;
    Sortie(2).Forme = 3;
    Sortie(1).ARegenerer = false;
    travail->EffacerDemandes(demande::Toutes);
    ASSERT_EQ(Lire(FichierSorties(kSortie1), FichierTravail::Environnement), 0)
        << S(Erreurs().join('|'));
    EXPECT_EQ(Sortie(1).Periodes, 3);
    EXPECT_TRUE(Sortie(1).ARegenerer);
    EXPECT_EQ(Sortie(2).Periodes, 1);
    EXPECT_EQ(Sortie(2).ModeEmission, 0);
    EXPECT_EQ(Sortie(2).Forme, 0);
    EXPECT_TRUE(travail->Demandes() & demande::Sorties);
}

TEST_F(LectureGravimodSystemeTest, DamagedOutputsOrEquationLeaveTheWorkUntouched) {
    const struct {
        const char* quoi;
        QByteArray octets;
    } cas[] = {
        {"letters for the output number",
         FichierSorties("SA1\r\nx 6\r\n3 2 0 U\r\n5 -1 2 3 2\r\n")},
        {"calibre missing", FichierSorties("SA1\r\n1 6\r\n3 2 0 U\r\n5 -1 2 3\r\n")},
        {"settings of a foreign output short", FichierSorties("SA7\r\n7 1\r\n0 0\r\n")},
        {"first line of the outputs not a number",
         "PROGRAMME 2.5\r\n5\r\n[SORTIES]\r\nSA1\r\n1 6\r\n"},
        {"coefficient missing",
         FichierEquation("1 2 1\r\n0.5 2 3 4\r\n" + kEquation.mid(kEquation.indexOf("5 6")))},
        {"curve line short",
         FichierEquation(kEquation.left(kEquation.indexOf("5 0 3")) + "5 0\r\n")},
        {"equation cut by the end of the file",
         "PROGRAMME 2.5\r\n5\r\n[EQUATION]\r\n" + kEquation.left(30)},
    };
    Sortie(1).Periodes = 4;
    for (const auto& c : cas) {
        hote.Vider();
        EXPECT_EQ(Lire(c.octets), FichierTravail::ErreurLecture) << c.quoi;
        EXPECT_EQ(Erreurs(), QStringList{FichierTravail::MessageErreur(1)}) << c.quoi;
        EXPECT_EQ(Sortie(1).Periodes, 4) << c.quoi;
        EXPECT_EQ(Table().IndexVariable("U"), 0) << c.quoi;
        EXPECT_FALSE(travail->equation) << c.quoi;
        EXPECT_FALSE(NotesLues()) << c.quoi;
    }
}

TEST_F(LectureGravimodSystemeTest, ChannelLinesSetTheirInputWithTheCalibresItOffers) {
    const QByteArray fichier = "PROGRAMME 2.5\r\n5\r\n[DONNEES]\r\n" +
                               LigneVoie("TENSION", "1 2.5 0.5 0 9 1") +
                               LigneVoie("COURANT", "2 1 0 2 2 1", 4) +
                               LigneVoie("AUTRE", "3 1 0 3 3 1") + "\xFE\xFE\xFE\r\n";
    ASSERT_EQ(Lire(fichier), 0) << S(Erreurs().join('|'));
    const TypeVoie& e1 = Entree(1);
    EXPECT_EQ(e1.Nom, "TENSION");
    EXPECT_EQ(e1.Echelle, 2.5);
    EXPECT_EQ(e1.DecalageCapteur, 0.5);
    EXPECT_EQ(e1.Etat, TypeVoie::Automatique);
    EXPECT_EQ(e1.Calibre, 1); // the system has three calibres
    EXPECT_EQ(e1.Lecture, TypeVoie::LectureInstantanee);
    // Genre 4 is read as a channel too; mode 2 is step by step from the keyboard.
    const TypeVoie& e2 = Entree(2);
    EXPECT_EQ(e2.Nom, "COURANT");
    EXPECT_EQ(e2.Etat, TypeVoie::PasAPas);
    EXPECT_EQ(e2.Lecture, TypeVoie::LectureClavier);
    EXPECT_EQ(e2.Calibre, 2);
    EXPECT_EQ(Entree(3).Etat, TypeVoie::Inactif);
    EXPECT_EQ(Entree(3).Calibre, 3);
    EXPECT_TRUE(travail->Demandes() & demande::ReglagesVoies);
}

TEST_F(LectureGravimodTest, WithoutASystemChannelsAreInactiveAndOutputsAreNotRead) {
    // The outputs' lines are not read at all: what follows them is passed to the next header.
    const QByteArray fichier = "PROGRAMME 2.5\r\n5\r\n[DONNEES]\r\n" +
                               LigneVoie("TENSION", "1 2.5 0.5 0 2 1") +
                               "\xFE\xFE\xFE\r\n"
                               "[SORTIES]\r\nx\r\nSA1\r\n1 x\r\n"
                               "[NOTES]\r\n1\r\nlu\r\n";
    ASSERT_EQ(Lire(fichier), 0) << S(Erreurs().join('|'));
    EXPECT_TRUE(travail.notes.rtf.contains("lu"));
    const auto* e1 = EnregistrementsAcquisition::Entree(travail, 1);
    ASSERT_NE(e1, nullptr);
    EXPECT_EQ(e1->Nom, "TENSION");
    EXPECT_EQ(e1->Echelle, 2.5);
    EXPECT_EQ(e1->Etat, TypeVoie::Inactif);
    EXPECT_EQ(e1->Calibre, 1);
}

TEST_F(LectureGravimodTest, EquationIsReadAsNotComputed) {
    ASSERT_EQ(Lire(FichierEquation(kEquation)), 0) << S(Erreurs().join('|'));
    EXPECT_TRUE(travail.notes.rtf.contains("lu"));
    ASSERT_TRUE(travail.equation);
    const EnregistrementEquation& q = *travail.equation;
    const EnregistrementEquation defaut = EquationDifferentielle::Defauts(table);
    EXPECT_EQ(q.forme, EnregistrementEquation::Ordre2);
    EXPECT_EQ(q.excitation, EnregistrementEquation::Sinus);
    EXPECT_TRUE(q.planDePhase);
    EXPECT_EQ(q.a, 0.5);
    EXPECT_EQ(q.b, 2);
    EXPECT_EQ(q.c, 3);
    EXPECT_EQ(q.mu, 4);
    EXPECT_EQ(q.seuil, 0.25);
    EXPECT_EQ(q.E, 5);
    EXPECT_EQ(q.F, 6);
    EXPECT_EQ(q.Phi, 0.7);
    EXPECT_FALSE(q.calcule);
    // Solution: named after U, so it is U's slot.
    EXPECT_EQ(q.courbes[0].nom, "U");
    EXPECT_EQ(q.courbes[0].variable, table.IndexVariable("U"));
    EXPECT_EQ(q.courbes[0].couleur, table.palette[3]);
    EXPECT_EQ(q.courbes[0].fenetre, 2);
    // Derivative: no name and window 9, the defaults stay.
    EXPECT_EQ(q.courbes[1].nom, defaut.courbes[1].nom);
    EXPECT_EQ(q.courbes[1].fenetre, defaut.courbes[1].fenetre);
    EXPECT_EQ(q.courbes[1].couleur, table.palette[4]);
    // A name longer than the record's 12 characters is cut.
    EXPECT_EQ(q.courbes[2].nom, "EXCITATION_L");
    EXPECT_EQ(q.courbes[2].fenetre, 3);

    // Form and excitation out of range keep the defaults.
    ASSERT_EQ(Lire(FichierEquation("9 7 0\r\n" + kEquation.mid(kEquation.indexOf('\n') + 1))), 0);
    EXPECT_EQ(travail.equation->forme, defaut.forme);
    EXPECT_EQ(travail.equation->excitation, defaut.excitation);
    EXPECT_FALSE(travail.equation->planDePhase);
}

TEST_F(LectureGravimodTest, ChannelLineReadWithoutTheEnvironmentKeepsTheChannel) {
    // Values only: the input's settings are passed, the channel keeps its own and stays one.
    const int slot = table.IndexVariable("EA2");
    ASSERT_NE(slot, 0);
    const QByteArray fichier = "PROGRAMME 2.5\r\n5\r\n[DONNEES]\r\n" +
                               LigneVoie("EA2", "2 9 9 0 2 1") + "\xFE\xFE\xFE\r\n";
    ASSERT_EQ(Lire(fichier, FichierTravail::ValeursNumeriques), 0) << S(Erreurs().join('|'));
    EXPECT_EQ(table.IndexVariable("EA2"), slot);
    const auto* voie = dynamic_cast<const TypeVoie*>(table.Variable(slot));
    ASSERT_NE(voie, nullptr);
    EXPECT_TRUE(voie->Genre & genre::Entree);
    EXPECT_EQ(voie->Echelle, 1);
}
