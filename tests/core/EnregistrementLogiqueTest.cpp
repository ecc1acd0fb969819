/*
 * Checks how a work's logic-output state is saved as a LOG record and read back. Each test fills
 * the state, writes the work to a temporary file, and sometimes changes single bytes at offsets
 * counted from the record's data, 14 bytes after its tag. It then reads the file into a second
 * work with its own host, so read errors can be printed. The checks cover the exact bytes, a
 * single record beside a kept copy, partial reads, and fields that fall back to defaults when out
 * of range or cut off.
 */
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/files/FichierTravail.h"

#include "FichiersDeTest.h"

#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

using E = EtatSortiesLogiques;

// Every field away from its default, bytes left past both counts.
E SortiesDeTest() {
    // Row 0 holds 1, 2, 3 and so on, row 1 holds 200, 201 and so on. Where the rows meet, the
    // record reads 28 c8 c9: 40 ends row 0 and 200 starts row 1. The counts 3 and 40 leave most
    // bytes of row 0 past its count, and these must still round-trip.
    E e;
    for (std::size_t i = 0; i < E::NbLignes; ++i) {
        e.octets[0][i] = static_cast<std::uint8_t>(i + 1);
        e.octets[1][i] = static_cast<std::uint8_t>(200 + i);
    }
    e.nombres = {3, 40};
    e.hexadecimal = true;
    e.intervalle = 12.5;
    e.sens = E::Inverse;
    e.ligne = 39;
    return e;
}

int Occurrences(const QByteArray& fichier, const char* marque) {
    // Each search restarts one byte after the last match, so a file without the mark gives 0.
    int n = 0;
    for (qsizetype i = fichier.indexOf(marque); i >= 0; i = fichier.indexOf(marque, i + 1))
        ++n;
    return n;
}

} // namespace

class EnregistrementLogiqueTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    QString nom = dossier.filePath("essai.PL2");
    HoteScripte hote;
    Travail travail{hote};
    HoteScripte hoteLu;
    Travail lu{hoteLu};

    QByteArray Ecrit(Travail& t) {
        // Every call writes to the same file name, so each write replaces the bytes of the
        // previous one.
        EXPECT_EQ(FichierTravail::EcrireTravail(t, nom, t.conserves, {}, false), 0);
        return Lire(nom);
    }
    void RelireOctets(const QByteArray& octets, int parties = FichierTravail::Toutes) {
        Ecrire(nom, octets);
        // The work `lu` lasts for the whole test, so any part a read skips keeps the values an
        // earlier read left in it.
        ASSERT_EQ(FichierTravail::LireTravail(lu, nom, parties, lu.conserves, &lu.description), 0)
            << hoteLu.Textes(HoteScripte::Genre::Erreur).join('|').toStdString();
    }
};

TEST_F(EnregistrementLogiqueTest, RecordHoldsItsBytesAndComesBack) {
    // A work without logic outputs writes none.
    EXPECT_LT(Ecrit(travail).indexOf("\x05[LOG]"), 0);
    travail.sortiesLogiques = SortiesDeTest();
    const QByteArray fichier = Ecrit(travail);
    const qsizetype log = fichier.indexOf("\x05[LOG]");
    ASSERT_GT(log, 0);
    EXPECT_EQ(fichier.mid(log + 6, 8).toHex(), "12020000005d00ff"); // type 18, part 2, 93
    const QByteArray q = fichier.mid(log + 14, 93);
    EXPECT_EQ(q.left(4).toHex(), "01020304");
    EXPECT_EQ(q.mid(39, 3).toHex(), "28c8c9");
    EXPECT_EQ(q.mid(80, 3).toHex(), "032801") << "counts, hexadecimal";
    EXPECT_EQ(Reel(q, 83), 12.5);
    EXPECT_EQ(q.mid(91, 2).toHex(), "0127") << "reverse, line 39";

    RelireOctets(fichier);
    EXPECT_EQ(lu.sortiesLogiques, travail.sortiesLogiques);
    // The work reads it: no kept copy, and a second save writes it once, byte for byte.
    for (const BlocEnregistrement& b : lu.conserves)
        EXPECT_NE(b.entete.type, 18);
    const QByteArray encore = Ecrit(lu);
    EXPECT_EQ(Occurrences(encore, "\x05[LOG]"), 1);
    // 14 + 93 spans the header and the data, so the second save must match the first one byte for
    // byte.
    EXPECT_EQ(encore.mid(encore.indexOf("\x05[LOG]"), 14 + 93), fichier.mid(log, 14 + 93));
}

TEST_F(EnregistrementLogiqueTest, TheWorksOwnRecordReplacesAKeptOne) {
    travail.sortiesLogiques = SortiesDeTest();
    // The kept block is 93 bytes of 0x12 under the same type. Only one LOG record may be written,
    // and reading it must give the work's own values rather than the filler.
    travail.conserves = {{{"LOG", 18, 2, 0, 0, 93}, QByteArray(93, '\x12'), {}}};
    const QByteArray fichier = Ecrit(travail);
    EXPECT_EQ(Occurrences(fichier, "\x05[LOG]"), 1);
    RelireOctets(fichier);
    EXPECT_EQ(lu.sortiesLogiques, travail.sortiesLogiques);

    // Reading only the values leaves the lists; reading the environment of a file without
    // them leaves a work without lists.
    travail.sortiesLogiques.reset();
    travail.conserves.clear();
    const QByteArray sans = Ecrit(travail);
    // A read of only the values keeps the lists from the previous read of the full file.
    RelireOctets(sans, FichierTravail::ValeursNumeriques);
    EXPECT_EQ(lu.sortiesLogiques, SortiesDeTest());
    RelireOctets(sans);
    EXPECT_FALSE(lu.sortiesLogiques.has_value());
}

TEST_F(EnregistrementLogiqueTest, DamagedFieldsTakeTheirDefaults) {
    travail.sortiesLogiques = SortiesDeTest();
    const QByteArray fichier = Ecrit(travail);
    const qsizetype log = fichier.indexOf("\x05[LOG]") + 14;
    ASSERT_GT(log, 14);
    const E defauts;
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        std::function<void(E&)> effet;
    };
    // Bounds read from the cases: 40 is the highest count kept and 41 gives 0, an interval of 10
    // ms is kept but 9 is not, 39 is a valid line but 40 gives 0, and direction 2 gives Direct.
    const Cas cas[] = {
        {"count 1 at 41", 80, QByteArray(1, '\x29'), [](E& e) { e.nombres[0] = 0; }},
        {"count 2 at 255", 81, QByteArray(1, '\xFF'), [](E& e) { e.nombres[1] = 0; }},
        {"hexadecimal flag any non-zero", 82, QByteArray(1, '\x07'), [](E&) {}},
        {"interval not a number", 83, QByteArray::fromHex("000000000000f87f"),
         [&](E& e) { e.intervalle = defauts.intervalle; }},
        {"interval infinite", 83, QByteArray::fromHex("000000000000f07f"),
         [&](E& e) { e.intervalle = defauts.intervalle; }},
        {"interval below 10 ms", 83, QByteArray::fromHex("0000000000002240"), // 9
         [&](E& e) { e.intervalle = defauts.intervalle; }},
        {"interval of 10 ms", 83, QByteArray::fromHex("0000000000002440"),
         [](E& e) { e.intervalle = 10; }},
        {"direction 2", 91, QByteArray(1, '\x02'), [](E& e) { e.sens = E::Direct; }},
        {"line 40", 92, QByteArray(1, '\x28'), [](E& e) { e.ligne = 0; }},
    };
    for (const Cas& c : cas) {
        QByteArray octets = fichier;
        octets.replace(log + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        E attendu = SortiesDeTest();
        c.effet(attendu);
        ASSERT_TRUE(lu.sortiesLogiques.has_value()) << c.cas;
        EXPECT_EQ(*lu.sortiesLogiques, attendu) << c.cas;
    }

    // A record cut short after the flag: the interval reads as zero and takes its default.
    QByteArray court = fichier;
    court.remove(log + 83, 10);
    // Removing 10 bytes at 83 drops the 8-byte interval, the direction and the line. The size
    // field, little-endian at header bytes 11 and 12, is set to 93 - 10 = 83.
    court[log - 14 + 11] = 83; // the size field
    court[log - 14 + 12] = 0;
    RelireOctets(court);
    E attendu = SortiesDeTest();
    attendu.intervalle = defauts.intervalle;
    attendu.sens = E::Direct;
    attendu.ligne = 0;
    ASSERT_TRUE(lu.sortiesLogiques.has_value());
    EXPECT_EQ(*lu.sortiesLogiques, attendu);
}
