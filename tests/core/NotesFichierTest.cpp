/*
 * Tests how the work's notes, an RTF text and a font, are saved and read back by FichierTravail.
 * The fixture writes the work travail to a temporary file and reads it into a second work, lu,
 * whose change callback collects each announcement in annonces. The tests cover the RTF form and
 * the older 8-bit plain-text form, blank notes, the 65535-byte limit, files older than 1.03 and
 * the "Default" font, and when reading asks for the notes to be shown. Byte offsets after the
 * header found by PositionNotes locate the size, the text and the font in the written file.
 */
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/files/EnregistrementNotes.h"
#include "core/files/FichierTravail.h"
#include "core/store/Genres.h"
#include "core/texte/EcritureRtf.h"
#include "core/texte/LectureRtf.h"

#include "FichiersDeTest.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelavorine;
using namespace pelavorine::riche;
using Changement = NotesTravail::Changement;

namespace {

// Two paragraphs: a bold and an italic Arial fragment, then a centred one whose characters include
// é, €, œ and the Greek alpha 0x03B1, which the 8-bit form cannot hold.
Document NotesDeTest() {
    Document d;
    Paragraphe p1;
    p1.fragments = {
        {QStringLiteral("Gras "), {QStringLiteral("Arial"), 22, true, false, false, {}}},
        {QStringLiteral("italique"), {QStringLiteral("Arial"), 22, false, true, false, {}}}};
    Paragraphe p2;
    p2.alignement = Alignement::Centre;
    p2.fragments = {{QStringLiteral("été 5 € œuf ") + QChar(0x03B1),
                     {QStringLiteral("Arial"), 24, false, false, true, 0xC00010}}};
    d.paragraphes = {p1, p2};
    return d;
}

// Where the NOT record is in a file: the header's position, -1 when there is none.
qsizetype PositionNotes(const QByteArray& fichier) {
    return fichier.indexOf("\x05[NOT]");
}

} // namespace

class NotesFichierTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    // Declared after dossier, so the temporary folder exists when the path is built.
    QString nom = dossier.filePath("notes.PL2");
    HoteScripte hote;
    Travail travail{hote};
    // Reading uses its own host, so read errors are kept apart from write errors.
    HoteScripte hoteLu;
    Travail lu{hoteLu};
    std::vector<Changement> annonces;

    void SetUp() override {
        travail.notes.rtf = rtf::Ecrire(NotesDeTest());
        travail.notes.police = {QStringLiteral("Times New Roman"), 0x0000FF, 14,
                                PoliceNotes::Gras | PoliceNotes::Italique};
        lu.notes.changement = [this](Changement c) { annonces.push_back(c); };
    }
    // Writes travail, in the older form when compatible is true, and returns the file's bytes; a
    // failed write prints the host's errors.
    QByteArray Ecrit(bool compatible = false) {
        EXPECT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves, {}, compatible), 0)
            << hote.Textes(HoteScripte::Genre::Erreur).join('|').toStdString();
        return Lire(nom);
    }
    // Puts the bytes in the file, then reads only the parts asked for into lu.
    void Relire(const QByteArray& octets, int parties = FichierTravail::Toutes) {
        Ecrire(nom, octets);
        ASSERT_EQ(FichierTravail::LireTravail(lu, nom, parties, lu.conserves), 0)
            << hoteLu.Textes(HoteScripte::Genre::Erreur).join('|').toStdString();
    }
};

TEST_F(NotesFichierTest, RichNotesAndFontSurviveASaveAndReopen) {
    Relire(Ecrit());
    EXPECT_EQ(lu.notes.rtf, travail.notes.rtf);
    EXPECT_EQ(rtf::Lire(lu.notes.rtf), NotesDeTest());
    EXPECT_EQ(lu.notes.police, travail.notes.police);
    // A whole read first announces the notes cleared, then the notes read.
    EXPECT_EQ(annonces, std::vector<Changement>({Changement::Effacees, Changement::Lues}));

    // Saved again from the work read, the record is the same.
    const QByteArray premier = Lire(nom);
    ASSERT_EQ(FichierTravail::EcrireTravail(lu, nom, lu.conserves, {}, false), 0);
    const QByteArray second = Lire(nom);
    // The record is compared from its header through the text to the font after it, so a save from
    // the read work must give the same bytes.
    EXPECT_EQ(second.mid(PositionNotes(second), 14 + travail.notes.rtf.size() + 39),
              premier.mid(PositionNotes(premier), 14 + travail.notes.rtf.size() + 39));
}

TEST_F(NotesFichierTest, OlderFormKeepsPlainTextWithZeroAndDefaultSize) {
    const QByteArray fichier = Ecrit(true);
    const qsizetype p = PositionNotes(fichier);
    ASSERT_GE(p, 0);
    // The text size is two little-endian bytes at offsets 11 and 12 after the header; the text
    // starts at offset 14 and its last byte is the zero.
    const int taille = static_cast<std::uint8_t>(fichier[p + 11]) |
                       static_cast<std::uint8_t>(fichier[p + 12]) << 8;
    EXPECT_EQ(fichier[p + 14 + taille - 1], '\0');
    Relire(fichier);
    // The Greek letter has no byte in the 8-bit text: it becomes its plain letter.
    EXPECT_EQ(rtf::EnTexte(lu.notes.rtf), QStringLiteral("Gras italique\r\nété 5 € œuf a"));
    EXPECT_EQ(lu.notes.police.nom, QStringLiteral("Times New Roman"));
    // The older form keeps the font's name but reads back size 11 and style 0, not 14 and bold
    // italic.
    EXPECT_EQ(lu.notes.police.taille, 11);
    EXPECT_EQ(lu.notes.police.style, 0);
}

TEST_F(NotesFichierTest, EmptyOrBlankNotesWriteNoRecord) {
    // A null text, spaces and tabs, or spaces alone write no NOT record at all.
    for (const QString& texte : {QString(), QStringLiteral(" \t "), QStringLiteral("   ")}) {
        travail.notes.rtf = texte.isNull() ? QByteArray() : rtf::Ecrire(DepuisTextePlat(texte));
        EXPECT_LT(PositionNotes(Ecrit()), 0) << texte.toStdString();
    }
    // Two blank lines are notes the user typed.
    travail.notes.rtf = rtf::Ecrire(DepuisTextePlat(QStringLiteral("\r\n")));
    EXPECT_GE(PositionNotes(Ecrit()), 0);
}

// Notes are never cut: over 65535 bytes the save is refused and the previous file stays.
TEST_F(NotesFichierTest, NotesOverTheRecordSizeAreRefusedNotCut) {
    const QByteArray avant = Ecrit();
    struct Cas {
        int caracteres;
        bool accepte;
    };
    // The older form writes the text and a zero byte.
    for (const Cas c : {Cas{65534, true}, Cas{65535, false}}) {
        hote.Vider();
        travail.notes.rtf = rtf::Ecrire(DepuisTextePlat(QString(c.caracteres, QChar('x'))));
        const int code = FichierTravail::EcrireTravail(travail, nom, travail.conserves, {}, true);
        if (c.accepte) {
            EXPECT_EQ(code, 0);
            Relire(Lire(nom));
            EXPECT_EQ(rtf::EnTexte(lu.notes.rtf).size(), c.caracteres);
        } else {
            EXPECT_EQ(code, FichierTravail::ErreurNotesTropGrandes);
            ASSERT_EQ(hote.Textes(HoteScripte::Genre::Erreur).size(), 1);
            EXPECT_TRUE(hote.Textes(HoteScripte::Genre::Erreur)[0].contains("65535"));
        }
    }
    // The RTF form counts its own bytes.
    Ecrire(nom, avant);
    travail.notes.rtf = rtf::Ecrire(DepuisTextePlat(QString(70000, QChar('y'))));
    EXPECT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves, {}, false),
              FichierTravail::ErreurNotesTropGrandes);
    EXPECT_EQ(Lire(nom), avant);
}

// Files before 1.03 have no font after the notes, and "Default" stands for Arial 11; both
// hold plain text in the older programs.
TEST_F(NotesFichierTest, OlderFilesAndDefaultFontGiveArial11) {
    travail.notes.rtf = rtf::Ecrire(DepuisTextePlat(QStringLiteral("ancien")));
    const QByteArray fichier = Ecrit(true);
    const qsizetype p = PositionNotes(fichier);
    // Only the low size byte is read, which is enough for the six characters of "ancien".
    const int taille = static_cast<std::uint8_t>(fichier[p + 11]);
    const qsizetype police = p + 14 + taille;

    QByteArray version102 = fichier;
    // The four bytes at offset 15 are overwritten with "1.02", and the font after the text is
    // removed.
    version102.replace(15, 4, "1.02");
    version102.remove(police, EnregistrementNotes::TaillePolice);
    QByteArray parDefaut = fichier;
    // The first 8 font bytes become a length of 7 followed by "Default".
    parDefaut.replace(police, 8,
                      QByteArray("\x07"
                                 "Default"));

    for (const QByteArray& octets : {version102, parDefaut}) {
        // lu's font is set to other values first, so the read has to reset it to the default Arial
        // 11.
        lu.notes.police = {QStringLiteral("Courier"), 5, 30, 1};
        Relire(octets);
        EXPECT_EQ(rtf::EnTexte(lu.notes.rtf), QStringLiteral("ancien"));
        EXPECT_EQ(lu.notes.police, PoliceNotes{});
        EXPECT_EQ(lu.notes.police.nom, QStringLiteral("Arial"));
        EXPECT_EQ(lu.notes.police.taille, 11);
    }
}

TEST_F(NotesFichierTest, ReadingAsksToShowNotesOnlyWhenWholeAndOptionSet) {
    // With NotesApresLecture set, a whole read ends by announcing that the notes should be shown.
    travail.options |= option::NotesApresLecture;
    const QByteArray fichier = Ecrit();
    Relire(fichier);
    EXPECT_EQ(annonces.back(), Changement::AAfficher);

    // Without the notes part the work keeps its own notes and nothing is announced.
    annonces.clear();
    lu.notes.rtf = "{\\rtf1 miennes}";
    // Reading without FeuilleNotes leaves lu's own notes and announces nothing.
    Relire(fichier, FichierTravail::Toutes & ~FichierTravail::FeuilleNotes);
    EXPECT_TRUE(annonces.empty());
    EXPECT_EQ(lu.notes.rtf, QByteArray("{\\rtf1 miennes}"));

    // A reset clears them.
    lu.ReinitialiserTravail(0, Travail::EffacerNotes);
    EXPECT_TRUE(lu.notes.rtf.isEmpty());
    EXPECT_EQ(annonces, std::vector<Changement>{Changement::Effacees});
}
