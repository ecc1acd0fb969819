/*
 * Checks the differential equation record (tag EQU) of a work file. A test equation with every
 * field off its default and a Greek curve name is written, checked at fixed offsets, read into a
 * second work and written again to the same bytes. Single damaged fields, a cut-short record and a
 * file without the record show what the reader falls back to.
 */
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/analysis/EquationDifferentielle.h"
#include "core/files/FichierTravail.h"
#include "core/store/Genres.h"
#include "core/texte/CodageTexte.h"

#include "FichiersDeTest.h"
#include "ImpressionQt.h"

#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

using E = EnregistrementEquation;

// Every field away from its default, a Greek letter in a name.
E EquationDeTest() {
    E e;
    e.forme = E::Seuil;
    e.a = 2;
    e.b = -0.5;
    e.c = 3;
    e.mu = 0.25;
    e.seuil = 1.5;
    e.excitation = E::Cosinus;
    e.E = 4;
    e.F = 50;
    e.Phi = -1;
    e.K = 7;
    e.u = 8;
    e.v = 9;
    e.decalage = 0.125;
    e.min = -2;
    e.max = 6;
    e.y0 = 0.5;
    e.yp0 = -3;
    e.planDePhase = true;
    e.echellesAutomatiques = false;
    e.reserve = 0x5A;
    e.fenetresUtilisees = false;
    // θ1 exercises the Greek field of the name encoding; curve 0 gets its slot in the test once a
    // variable of that name exists.
    e.courbes[0].nom = QString(QChar(0x03B8)) + "1"; // θ1
    e.courbes[0].couleur = 0x00123456;
    e.courbes[0].fenetre = 4;
    // Curve 1 keeps its default name, which the file then holds at its descriptor.
    e.courbes[1].montree = true;
    e.courbes[1].fenetre = 5;
    e.courbes[2].nom = "Force";
    e.courbes[2].montree = true;
    e.courbes[2].fenetre = 8;
    e.variableIntegration = "Temps";
    e.calcule = true;
    return e;
}

} // namespace

class EnregistrementsEquationTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString nom = dossier.filePath("essai.PL2");
    HoteScripte hote;
    Travail travail{hote};
    HoteScripte hoteLu;
    Travail lu{hoteLu};

    // Writes travail with its kept records, an empty description and the last flag false, and
    // returns the bytes on disk.
    QByteArray Ecrit() {
        EXPECT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves, {}, false), 0);
        return Lire(nom);
    }
    // Overwrites the file and reads every part into lu, reporting the read host's error texts on
    // failure.
    void RelireOctets(const QByteArray& octets) {
        Ecrire(nom, octets);
        ASSERT_EQ(FichierTravail::LireTravail(lu, nom, FichierTravail::Toutes, lu.conserves,
                                              &lu.description),
                  0)
            << S(hoteLu.Textes(HoteScripte::Genre::Erreur).join('|'));
    }
};

TEST_F(EnregistrementsEquationTest, RecordHoldsItsBytesAndComesBack) {
    // A work without an equation writes none.
    EXPECT_LT(Ecrit().indexOf("\x05[EQU]"), 0);
    travail.equation = EquationDeTest();
    // A ten-point solution variable named θ1 gives curve 0 a real slot, which the reader can find
    // again by name.
    const int theta =
        travail.Variables().CreerVariable(travail.equation->courbes[0].nom, 10, genre::Solution);
    for (int i = 1; i <= 10; ++i)
        travail.Variables().Variable(theta)->EcrirePoint(i, i);
    travail.equation->courbes[0].variable = theta;
    const QByteArray fichier = Ecrit();
    // equ points at the tag itself: the header starts at equ+6 and the data at equ+14.
    const qsizetype equ = fichier.indexOf("\x05[EQU]");
    ASSERT_GT(equ, 0);
    // The size bytes d2 00 give 210.
    EXPECT_EQ(fichier.mid(equ + 6, 8).toHex(), "0e04000000d200ff"); // type 14, part 4, 210
    const QByteArray q = fichier.mid(equ + 14, 210);
    // Byte 0 is the form. The reals start at 1 and sit eight bytes apart, with one byte at 41
    // (after 33+8) holding the excitation.
    EXPECT_EQ(q[0], 3);
    const std::pair<int, double> reels[] = {
        {1, 2},  {9, -0.5}, {17, 3}, {25, 0.25},  {33, 1.5}, {42, 4},  {50, 50},   {58, -1},
        {66, 7}, {74, 8},   {82, 9}, {90, 0.125}, {98, -2},  {106, 6}, {114, 0.5}, {122, -3}};
    for (const auto& [position, valeur] : reels)
        EXPECT_EQ(Reel(q, position), valeur) << position;
    EXPECT_EQ(q[41], 3);
    // Four single bytes at 130 to 133 follow the last real at 122.
    EXPECT_EQ(q.mid(130, 4).toHex(), "01005a00") << "phase plane, scales, reserved, windows";
    // The solution's descriptor: θ at its byte of the Greek font, slot, colour, flags.
    EXPECT_EQ(q.mid(134, 3),
              "\x02" + codage::Encoder(QString(QChar(0x03B8)), codage::Champ::Grec) + "1");
    // Curve descriptors are 21 bytes long and start at 134, 155 and 176. Each opens with a 13-byte
    // name, so curve 0's slot is at 134+13 = 147.
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(q[147])), theta);
    EXPECT_EQ(q.mid(148, 7).toHex(), "56341200010401"); // colour, shown, window 4, kind 1
    EXPECT_EQ(q.mid(155, 8), QByteArray("\x07"
                                        "D\xE9riv\xE9"
                                        "e",
                                        8));
    // Curve 1's bytes follow the same layout as curve 0's, with the window 5 and the shown flag
    // that were set.
    EXPECT_EQ(q.mid(169, 7).toHex(), "0000ff00010502");
    EXPECT_EQ(q.mid(176, 6), QByteArray("\x05"
                                        "Force"));
    EXPECT_EQ(q.mid(190, 7).toHex(), "00800000010803");
    // The integration variable's name follows the third descriptor at 176+21 = 197.
    EXPECT_EQ(q.mid(197, 6), QByteArray("\x05"
                                        "Temps"));

    // Read back: the same record, not computed, each curve's slot that of its name.
    RelireOctets(fichier);
    ASSERT_TRUE(lu.equation.has_value());
    E attendu = *travail.equation;
    // Reading never marks the equation as computed.
    attendu.calcule = false;
    attendu.courbes[0].variable = lu.Variables().IndexVariable(attendu.courbes[0].nom);
    EXPECT_NE(attendu.courbes[0].variable, 0);
    EXPECT_EQ(*lu.equation, attendu);
    // Written again, the same bytes.
    travail.equation = lu.equation;
    // Compares the tag, the header and the data: 14 + 210 = 224 bytes.
    const QByteArray encore = Ecrit();
    EXPECT_EQ(encore.mid(encore.indexOf("\x05[EQU]"), 224), fichier.mid(equ, 224));
}

TEST_F(EnregistrementsEquationTest, DamagedFieldsTakeTheirDefaults) {
    travail.equation = EquationDeTest();
    const QByteArray fichier = Ecrit();
    // equ points at the record data here. A missing tag would give -1+14 = 13, so the assertion
    // also proves the tag was found.
    const qsizetype equ = fichier.indexOf("\x05[EQU]") + 14;
    ASSERT_GT(equ, 14);
    const E defauts = EquationDifferentielle::Defauts(lu.Variables());
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        std::function<void(E&)> effet;
    };
    const QByteArray nan = QByteArray::fromHex("000000000000f87f");
    const QByteArray infini = QByteArray::fromHex("000000000000f07f");
    // Positions are offsets in the data. 153 = 134+19 and 174 = 155+19 are the window bytes of
    // curves 0 and 1, and 196 = 176+20 is curve 2's kind byte. 176 and 197 are length bytes of
    // names.
    const Cas cas[] = {
        {"form 4", 0, QByteArray(1, '\x04'), [&](E& e) { e.forme = defauts.forme; }},
        {"a not a number", 1, nan, [&](E& e) { e.a = defauts.a; }},
        {"Max infinite", 106, infini, [&](E& e) { e.max = defauts.max; }},
        {"excitation 200", 41, QByteArray(1, '\xC8'),
         [&](E& e) { e.excitation = defauts.excitation; }},
        {"window 0", 153, QByteArray(1, '\0'),
         [&](E& e) { e.courbes[0].fenetre = defauts.courbes[0].fenetre; }},
        {"window 9", 174, QByteArray(1, '\x09'),
         [&](E& e) { e.courbes[1].fenetre = defauts.courbes[1].fenetre; }},
        {"wrong kind", 196, QByteArray(1, '\x01'), [](E&) {}},
        {"empty name", 176, QByteArray(1, '\0'),
         [&](E& e) { e.courbes[2].nom = defauts.courbes[2].nom; }},
        {"name length above 12", 197, QByteArray(1, '\xFF'), [](E&) {}},
        {"flags any non-zero", 130, QByteArray(1, '\x07'), [](E&) {}},
    };
    for (const Cas& c : cas) {
        QByteArray octets = fichier;
        octets.replace(equ + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        E attendu = *travail.equation;
        attendu.calcule = false;
        // Every expectation starts from the intact equation, not computed, because the read never
        // restores calcule.
        c.effet(attendu);
        ASSERT_TRUE(lu.equation.has_value()) << c.cas;
        EXPECT_EQ(*lu.equation, attendu) << c.cas;
    }

    // A record cut short: the missing fields read as zero, the names as their defaults.
    QByteArray court = fichier;
    const qsizetype entete = equ - 14;
    // Keeping the first 106 bytes leaves Min (98 to 105) whole and drops Max and everything after
    // it.
    court.remove(equ + 106, 104); // up to Min
    // entete is the tag's position, so the size field is at header offsets 11 and 12: 106 in the
    // low byte, 0 in the high byte.
    court[entete + 11] = 106;     // the size field
    court[entete + 12] = 0;
    RelireOctets(court);
    ASSERT_TRUE(lu.equation.has_value());
    EXPECT_EQ(lu.equation->min, -2);
    EXPECT_EQ(lu.equation->max, 0);
    EXPECT_EQ(lu.equation->courbes[0].nom, defauts.courbes[0].nom);
    EXPECT_EQ(lu.equation->courbes[0].fenetre, defauts.courbes[0].fenetre);
    EXPECT_TRUE(lu.equation->variableIntegration.isEmpty());

    // A file without the record leaves the new work without an equation.
    lu.equation = EquationDeTest();
    travail.equation.reset();
    RelireOctets(Ecrit());
    EXPECT_FALSE(lu.equation.has_value());
}
