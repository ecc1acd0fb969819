/*
 * Checks how a work file stores the Fourier analysis record (tag ANA) and the harmonic synthesis
 * record (tag SYN). The fixture fills a work with five variables that have points. Each test sets
 * one record with values away from their defaults and writes the file. It then checks bytes at
 * fixed offsets of the record data, reads the bytes into a second work and writes that work again.
 * The damage tests patch one field at a time into the written bytes and expect only that field to
 * fall back to the defaults built from the read work's variables. Cut-short records expect zeros
 * or defaults for their missing tail.
 */
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include "core/analysis/AnalyseFourier.h"
#include "core/analysis/SyntheseHarmonique.h"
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

using A = EnregistrementAnalyse;
using Sy = EnregistrementSynthese;

// Turns a hex literal into raw bytes, used to patch written files and to build expected byte runs.
QByteArray Octets(const char* hex) {
    return QByteArray::fromHex(hex);
}

// The Greek capital makes the tests cover names encoded through codage::Encoder with the Greek
// field. The five characters come out as five bytes after the length byte, as the record checks
// require.
const QString kPhi = QString(QChar(0x03A6)) + "_Arg"; // Φ_Arg

} // namespace

// Two works, each with its own host: travail is only written and lu is only read into, so the file
// is the only link between them. lu stays the same object across every read of a test.
class EnregistrementsAnalyseTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    // One path per test; each write replaces the file that the previous write left.
    QString nom = dossier.filePath("essai.PL2");
    HoteScripte hote;
    Travail travail{hote};
    HoteScripte hoteLu;
    Travail lu{hoteLu};
    // Slots returned by CreerVariable in SetUp, in creation order; tests compare slot bytes
    // against these fields rather than against constants.
    int signal = 0, module = 0, sinus = 0, frequence = 0, synthe = 0;

    // The variables an analysis and a synthesis leave: the signal, two spectra, the
    // frequencies and the synthesised signal, each with points the file keeps.
    void SetUp() override {
        TableVariables& table = travail.Variables();
        const auto creer = [&](const QString& n, std::uint16_t g) {
            // CreerVariable returns the slot of the new 16-point variable, and the loop writes the
            // value i at point i.
            const int slot = table.CreerVariable(n, 16, g);
            for (int i = 1; i <= 16; ++i)
                table.Variable(slot)->EcrirePoint(i, i);
            return slot;
        };
        signal = creer(QStringLiteral("Carré"), genre::Acquise);
        module = creer(QStringLiteral("S_Module"), genre::Spectre | genre::Calculee);
        sinus = creer(QStringLiteral("S_Sin"), genre::Spectre | genre::Calculee);
        frequence = creer(QStringLiteral("Freq"), genre::Spectre | genre::Calculee);
        synthe = creer(QStringLiteral("Synthé"), genre::Acquise);
    }

    // Every field away from its default, a Greek letter in a name, a slot without its name.
    A AnalyseDeTest() const {
        A a;
        a.signal = QStringLiteral("Carré");
        a.variableSignal = signal;
        a.fenetreAnalyse = 3;
        a.ponderation = A::Blackman;
        a.validite = 10;
        a.filtre = true;
        a.facteur = 8;
        a.fenetresUtilisees = false;
        a.echellesOptimisees = false;
        a.spectres[0].variable = module;
        a.spectres[0].style = 10;
        a.spectres[0].couleur = 0x00123456;
        a.spectres[0].fenetre = 13;
        a.spectres[1].variable = sinus;
        a.spectres[1].montre = true;
        // The record writes this 200 as given; the reader resolves slots by name and finds none.
        a.spectres[2].variable = 200; // no variable of that name: read back as none
        a.spectres[2].fenetre = 9;
        // The fifth descriptor gets a name but no slot, so on reading its slot comes only from
        // looking the name up.
        a.spectres[4].nom = kPhi;
        a.df = 0.5;
        a.fmin = -0.25;
        a.fmax = 250;
        a.nomFrequence = QStringLiteral("Freq");
        a.variableFrequence = frequence;
        a.amplitudeMaximale = 1.25;
        a.garderTableaux = true;
        a.genreAbscisse = A::Logarithmique;
        a.partie = A::Selection;
        a.recalculAutomatique = false;
        a.decibels = true;
        a.style = A::BatonsT;
        a.calcule = true;
        a.reinitialiserEchelles = false;
        a.nbPeriodes = 7;
        a.niveau = -0.5;
        return a;
    }

    Sy SyntheseDeTest() const {
        Sy s;
        s.source = QStringLiteral("Carré");
        s.variableSource = signal;
        s.destination = QStringLiteral("Synthé");
        s.variableDestination = synthe;
        s.fenetreDestination = 2;
        s.nomSinus = QStringLiteral("Sin2");
        s.nomCosinus = kPhi;
        s.couleurSinus = 0x00010203;
        s.couleurCosinus = 0x00040506;
        s.fenetreSinus = 14;
        s.fenetreCosinus = 15;
        s.recalculAutomatique = false;
        s.echellesAutomatiques = false;
        s.conserverSpectres = false;
        s.validite = 5;
        s.style = A::BatonsT;
        s.couleur = 0x00070809;
        s.nbChiffres = 7;
        s.mosaique = 6;
        s.nbTermesMaximum = 300;
        s.progression = Sy::Manuelle;
        s.temporisation = -0.5;
        s.composante = 5;
        s.fenetreMarquee = 10;
        s.xMarque = -3;
        s.yMarque = 300;
        for (std::size_t k = 0; k < s.reserve.size(); ++k)
            s.reserve[k] = static_cast<std::uint8_t>(7 * k + 1);
        s.pas = 0.005;
        s.reserveFin = {1, 2, 3, 4};
        return s;
    }

    // Writes travail with its kept records, an empty description and the last flag false, then
    // returns the bytes on disk. EXPECT rather than ASSERT lets the bytes still be returned after
    // a failed write.
    QByteArray Ecrit() {
        EXPECT_EQ(FichierTravail::EcrireTravail(travail, nom, travail.conserves, {}, false), 0);
        return Lire(nom);
    }
    // Overwrites the file with the given bytes and reads every part into lu. On failure the
    // message joins the error texts that lu's host collected. A fatal ASSERT inside this void
    // helper only leaves the helper, so the calling test goes on.
    void RelireOctets(const QByteArray& octets) {
        Ecrire(nom, octets);
        ASSERT_EQ(FichierTravail::LireTravail(lu, nom, FichierTravail::Toutes, lu.conserves,
                                              &lu.description),
                  0)
            << S(hoteLu.Textes(HoteScripte::Genre::Erreur).join('|'));
    }
    // The analysis as read: the slots are those of the names in the work read.
    A AnalyseRelue(A a) const {
        const TableVariables& table = lu.Variables();
        // Expected slots come from lu's table by name, because the reader resolves names rather
        // than trusting the written slot bytes.
        a.variableSignal = table.IndexVariable(a.signal);
        a.variableFrequence = table.IndexVariable(a.nomFrequence);
        for (SpectreAnalyse& s : a.spectres)
            s.variable = table.IndexVariable(s.nom);
        return a;
    }
    Sy SyntheseRelue(Sy s) const {
        // Synthesis slots are resolved the same way, and the two editing flags are cleared because
        // reading never restores them.
        s.variableSource = lu.Variables().IndexVariable(s.source);
        s.variableDestination = lu.Variables().IndexVariable(s.destination);
        s.editionActive = false;
        s.editionTableau = false;
        return s;
    }
    // The record data of the first record with that tag.
    static qsizetype Donnees(const QByteArray& fichier, const char* tag) {
        // The pattern is the six-byte tag field. Adding 14 skips it and the eight header bytes
        // after it, so a tag found at 100 gives data at 114. An absent tag gives -1, which lets
        // tests assert absence with EXPECT_LT.
        const qsizetype position = fichier.indexOf(QByteArray("\x05[") + tag + "]");
        return position < 0 ? -1 : position + 14;
    }
};

TEST_F(EnregistrementsAnalyseTest, AnalysisRecordHoldsItsBytesAndComesBack) {
    // An analysis without a signal named writes nothing.
    EXPECT_LT(Donnees(Ecrit(), "ANA"), 0);
    // From here the analysis names a signal, so the file gains an ANA record.
    travail.analyse = AnalyseDeTest();
    const QByteArray fichier = Ecrit();
    const qsizetype ana = Donnees(fichier, "ANA");
    ASSERT_GT(ana, 0);
    // In these eight header bytes, the two at ana-3 and ana-2 hold the little-endian size, c3 00 =
    // 195. These are the bytes the cut-short test rewrites.
    EXPECT_EQ(fichier.mid(ana - 8, 8).toHex(), "0b02000000c300ff"); // type 11, part 2, 195
    const QByteArray q = fichier.mid(ana, 195);
    // The name field is a length byte followed by one byte per character, é being the single byte
    // E9.
    EXPECT_EQ(q.left(6), QByteArray("\x05"
                                    "Carr\xE9"));
    // Byte 13 follows the 13-byte name field (a length byte plus up to 12 characters) and holds
    // the signal's slot. The fields set in AnalyseDeTest come after it.
    EXPECT_EQ(q.mid(13, 9).toHex(),
              QByteArray::number(signal, 16).rightJustified(2, '0') + "0003030a01080000");
    // The amplitude's descriptor, then the phase's name with its Greek letter and its kind.
    EXPECT_EQ(q.mid(22, 9), QByteArray("\x08S_Module"));
    // Spectrum descriptors start at 22 and take 22 bytes each, each opening with a 13-byte name,
    // so the first slot is at 22+13 = 35.
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(q[35])), module);
    EXPECT_EQ(q.mid(36, 8).toHex(), "0a563412000d0100"); // style, colour, window 13, shown, kind
    // The third descriptor starts at 22+2*22 = 66, and its slot byte at 79 holds the 200 exactly
    // as it was set.
    EXPECT_EQ(q.mid(22 + 2 * 22 + 13, 1).toHex(), "c8") << "a slot kept as it was";
    EXPECT_EQ(q.mid(22 + 4 * 22, 6), "\x05" + codage::Encoder(kPhi, codage::Champ::Grec));
    // Byte 131 = 22+4*22+21 is the kind byte of the fifth descriptor, the same offset 21 that the
    // wrong-kind damage case patches.
    EXPECT_EQ(q[131], 4);
    // Offsets of the real fields in the record data; the first three are spaced eight bytes apart.
    const std::pair<int, double> reels[] = {
        {132, 0.5}, {140, -0.25}, {148, 250}, {169, 1.25}, {187, -0.5}};
    for (const auto& [position, valeur] : reels)
        EXPECT_EQ(Reel(q, position), valeur) << position;
    EXPECT_EQ(q.mid(156, 5), QByteArray("\x04"
                                        "Freq"));
    // The frequency variable's slot lies between its name at 156 and the maximum amplitude at 169.
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(q[167])), frequence);
    // These ten bytes end just before the level at 187; the period count 7 takes the two bytes 185
    // and 186, the same two that the damage cases patch.
    EXPECT_EQ(q.mid(177, 10).toHex(), "01010200010101000700")
        << "tables, genre, part, recalculation, dB, style, computed, reset, periods";

    // Read back: the same record, each slot that of its name in the work read.
    RelireOctets(fichier);
    EXPECT_EQ(lu.analyse, AnalyseRelue(travail.analyse));
    // The slot 200 named no variable and reads back as 0, unlike the signal's slot, which is found
    // by its name.
    EXPECT_EQ(lu.analyse.spectres[2].variable, 0);
    EXPECT_NE(lu.analyse.variableSignal, 0);
    // The read marks the analysis as initialised even though the written one did not say so.
    EXPECT_TRUE(lu.analyse.initialise);
    // Written again, the same bytes but the slot without a variable.
    travail.analyse = lu.analyse;
    QByteArray encore = Ecrit();
    // The second write puts a 0 in that slot byte, so it is set back to C8 before comparing.
    encore[Donnees(encore, "ANA") + 22 + 2 * 22 + 13] = '\xC8';
    // The comparison covers header and data: 14 + 195 = 209 bytes from the tag.
    EXPECT_EQ(encore.mid(Donnees(encore, "ANA") - 14, 209), fichier.mid(ana - 14, 209));
}

TEST_F(EnregistrementsAnalyseTest, DamagedAnalysisFieldsTakeTheirDefaults) {
    travail.analyse = AnalyseDeTest();
    const QByteArray fichier = Ecrit();
    const qsizetype ana = Donnees(fichier, "ANA");
    ASSERT_GT(ana, 0);
    RelireOctets(fichier);
    // Defaults depend on the variable table, so they are taken from the table of the work just
    // read.
    const A defauts = AnalyseFourier::Defauts(lu.Variables());
    // Kept for the cut-short check below, because the loop overwrites lu on each read.
    const A attenduIntact = AnalyseRelue(travail.analyse);
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        // effet edits the intact expectation into what the damaged read should give; an empty
        // effet expects the read to equal the intact record.
        std::function<void(A&)> effet;
    };
    const QByteArray nan = Octets("000000000000f87f");
    const QByteArray infini = Octets("000000000000f07f");
    // Positions are offsets in the record data. The spectrum window cases sit at 22+19 and 44+19,
    // which is byte 19 of the first and second descriptors. The name-length case writes 255 into
    // the signal's length byte.
    const Cas cas[] = {
        {"analysis window 0", 15, Octets("00"),
         [&](A& a) { a.fenetreAnalyse = defauts.fenetreAnalyse; }},
        {"weighting 4", 16, Octets("04"), [&](A& a) { a.ponderation = defauts.ponderation; }},
        {"validity 11", 17, Octets("0b"), [&](A& a) { a.validite = defauts.validite; }},
        {"factor 3", 19, Octets("03"), [&](A& a) { a.facteur = defauts.facteur; }},
        {"factor 16", 19, Octets("10"), [&](A& a) { a.facteur = defauts.facteur; }},
        {"spectrum window 8", 22 + 19, Octets("08"),
         [&](A& a) { a.spectres[0].fenetre = defauts.spectres[0].fenetre; }},
        {"spectrum window 14", 44 + 19, Octets("0e"),
         [&](A& a) { a.spectres[1].fenetre = defauts.spectres[1].fenetre; }},
        {"wrong kind", 22 + 21, Octets("03"), [](A&) {}},
        {"empty spectrum name", 22, Octets("00"),
         [&](A& a) { a.spectres[0].nom = defauts.spectres[0].nom; }},
        {"df not a number", 132, nan, [&](A& a) { a.df = defauts.df; }},
        {"level infinite", 187, infini, [&](A& a) { a.niveau = defauts.niveau; }},
        {"empty frequency name", 156, Octets("00"),
         [&](A& a) { a.nomFrequence = defauts.nomFrequence; }},
        {"genre 2", 178, Octets("02"), [&](A& a) { a.genreAbscisse = defauts.genreAbscisse; }},
        {"part 3", 179, Octets("03"), [&](A& a) { a.partie = defauts.partie; }},
        {"style 3", 182, Octets("03"), [&](A& a) { a.style = defauts.style; }},
        {"period count -1", 185, Octets("ffff"), [&](A& a) { a.nbPeriodes = defauts.nbPeriodes; }},
        {"period count 101", 185, Octets("6500"), [&](A& a) { a.nbPeriodes = defauts.nbPeriodes; }},
        {"not computed, but a signal is named", 183, Octets("00"), [](A&) {}},
        {"name length above 12", 0, Octets("ff"), [](A&) {}},
        {"flags any non-zero", 18, Octets("07"), [](A&) {}},
        {"no signal named", 0, Octets("00"), [](A& a) { a.signal.clear(); }},
    };
    for (const Cas& c : cas) {
        // Each case starts again from the intact bytes, so only one field is damaged per read.
        QByteArray octets = fichier;
        octets.replace(ana + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        A attendu = travail.analyse;
        c.effet(attendu);
        EXPECT_EQ(lu.analyse, AnalyseRelue(attendu)) << c.cas;
    }

    // A record cut short after the descriptors: the missing fields read as zero, the
    // frequency's name as its default.
    QByteArray court = fichier;
    // Removing bytes 132 to 194 (63 bytes) ends the record right after the five descriptors.
    court.remove(ana + 132, 195 - 132);
    // The size field gets 132 in its low byte and 0 in its high byte, so header and data agree on
    // the shortened record.
    court[ana - 3] = static_cast<char>(132); // the size field
    court[ana - 2] = 0;
    RelireOctets(court);
    EXPECT_EQ(lu.analyse.spectres, attenduIntact.spectres);
    EXPECT_EQ(lu.analyse.fmax, 0);
    EXPECT_EQ(lu.analyse.nomFrequence, defauts.nomFrequence);
    EXPECT_EQ(lu.analyse.nbPeriodes, 0);
    // The computed byte is gone, yet calcule reads true because a signal is named, the same rule
    // as in the "not computed" damage case.
    EXPECT_TRUE(lu.analyse.calcule) << "a signal is named";
}

TEST_F(EnregistrementsAnalyseTest, SynthesisRecordHoldsItsBytesAndComesBack) {
    // Before the synthesis is set, the written file has no SYN record.
    EXPECT_LT(Donnees(Ecrit(), "SYN"), 0);
    travail.synthese = SyntheseDeTest();
    // Editing state and M are set only on the written work, to show that none of them comes back
    // from the file.
    travail.synthese->editionActive = true;
    travail.synthese->editionTableau = true;
    travail.synthese->M = 64;
    const QByteArray fichier = Ecrit();
    const qsizetype syn = Donnees(fichier, "SYN");
    ASSERT_GT(syn, 0);
    // The size bytes 1c 01 give 0x011c = 284.
    EXPECT_EQ(fichier.mid(syn - 8, 8).toHex(), "0c020000001c01ff"); // type 12, part 2, 284
    const QByteArray q = fichier.mid(syn, 284);
    EXPECT_EQ(q.left(6), QByteArray("\x05"
                                    "Carr\xE9"));
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(q[13])), signal);
    EXPECT_EQ(q.mid(15, 7), QByteArray("\x06"
                                       "Synth\xE9"));
    // The destination's slot follows its 13-byte name at 15, at 15+13 = 28, and the destination
    // window follows at 30.
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(q[28])), synthe);
    EXPECT_EQ(q[30], 2);
    EXPECT_EQ(q.mid(31, 5), QByteArray("\x04Sin2"));
    // The cosine name field begins 13 bytes after the sine's at 31.
    EXPECT_EQ(q.mid(44, 6), "\x05" + codage::Encoder(kPhi, codage::Champ::Grec));
    // The 41 bytes from 57 to 97 follow the cosine name field (44+13 = 57) and end where the
    // reserved bytes begin.
    EXPECT_EQ(q.mid(57, 41).toHex(), "03020100"
                                     "06050400"
                                     "0e0f"
                                     "00000005"
                                     "01"
                                     "09080700"
                                     "07062c0101"
                                     "000000000000e0bf"
                                     "05000101"
                                     "0afdff2c01")
        << "colours, windows, options, validity, style, colour, digits, mosaic, terms, "
           "progression, delay, component, editing, mark";
    // The reserved bytes start at 98, and 7k+1 for k = 0, 1, 2 gives 1, 8 and 15.
    EXPECT_EQ(q.mid(98, 3).toHex(), "01080f");
    EXPECT_EQ(Reel(q, 272), 0.005);
    EXPECT_EQ(q.mid(280, 4).toHex(), "01020304");

    // Read back: editing does not survive the file, the slots are those of the names.
    RelireOctets(fichier);
    ASSERT_TRUE(lu.synthese.has_value());
    EXPECT_EQ(*lu.synthese, SyntheseRelue(*travail.synthese));
    EXPECT_NE(lu.synthese->variableDestination, 0);
    // M is 0 after reading even though 64 was written.
    EXPECT_EQ(lu.synthese->M, 0);
    // Written again, the same bytes but the editing flags.
    travail.synthese = lu.synthese;
    QByteArray encore = Ecrit();
    const qsizetype position = Donnees(encore, "SYN");
    // Offsets 91 and 92 hold the editing flags, which the read cleared. They are set back to 1 so
    // the 14 + 284 = 298 bytes can be compared.
    encore[position + 91] = 1;
    encore[position + 92] = 1;
    EXPECT_EQ(encore.mid(position - 14, 298), fichier.mid(syn - 14, 298));
}

TEST_F(EnregistrementsAnalyseTest, DamagedSynthesisFieldsTakeTheirDefaults) {
    travail.synthese = SyntheseDeTest();
    const QByteArray fichier = Ecrit();
    const qsizetype syn = Donnees(fichier, "SYN");
    ASSERT_GT(syn, 0);
    RelireOctets(fichier);
    // Defaults built from the read work's table, as for the analysis.
    const Sy defauts = SyntheseHarmonique::Defauts(lu.Variables());
    const Sy attenduIntact = SyntheseRelue(*travail.synthese);
    struct Cas {
        const char* cas;
        qsizetype position;
        QByteArray octets;
        std::function<void(Sy&)> effet;
    };
    // Every bad step falls back to Sy::PasParDefaut. Going by the case names, 0.01 itself is kept
    // while larger values, values below 1e-7 and a NaN are not.
    const auto pas = [](Sy& s) { s.pas = Sy::PasParDefaut; };
    const Cas cas[] = {
        {"no source", 0, Octets("00"), [](Sy& s) { s.source.clear(); }},
        {"empty destination", 15, Octets("00"),
         [&](Sy& s) { s.destination = defauts.destination; }},
        {"empty sine name", 31, Octets("00"), [&](Sy& s) { s.nomSinus = defauts.nomSinus; }},
        {"destination window 0", 30, Octets("00"),
         [&](Sy& s) { s.fenetreDestination = defauts.fenetreDestination; }},
        {"cosine window 17", 66, Octets("11"),
         [&](Sy& s) { s.fenetreCosinus = defauts.fenetreCosinus; }},
        {"validity 11", 70, Octets("0b"), [&](Sy& s) { s.validite = defauts.validite; }},
        {"style 3", 71, Octets("03"), [&](Sy& s) { s.style = defauts.style; }},
        {"digits 0", 76, Octets("00"), [&](Sy& s) { s.nbChiffres = defauts.nbChiffres; }},
        {"digits 16", 76, Octets("10"), [&](Sy& s) { s.nbChiffres = defauts.nbChiffres; }},
        {"mosaic 7", 77, Octets("07"), [&](Sy& s) { s.mosaique = defauts.mosaique; }},
        {"no term", 78, Octets("0000"),
         [&](Sy& s) { s.nbTermesMaximum = defauts.nbTermesMaximum; }},
        {"negative terms", 78, Octets("ffff"),
         [&](Sy& s) { s.nbTermesMaximum = defauts.nbTermesMaximum; }},
        {"progression 2", 80, Octets("02"), [&](Sy& s) { s.progression = defauts.progression; }},
        {"delay not a number", 81, Octets("000000000000f87f"),
         [&](Sy& s) { s.temporisation = defauts.temporisation; }},
        {"component 0", 89, Octets("0000"), [&](Sy& s) { s.composante = defauts.composante; }},
        {"marked window 17", 93, Octets("11"),
         [&](Sy& s) { s.fenetreMarquee = defauts.fenetreMarquee; }},
        {"step above 0.01", 272, Octets("7b14ae47e17a943f"), pas}, // 0.02
        {"step below 1e-7", 272, Octets("3a8c30e28e79453e"), pas}, // 1e-8
        {"step not a number", 272, Octets("000000000000f87f"), pas},
        {"step 0.01 kept", 272, Octets("7b14ae47e17a843f"), [](Sy& s) { s.pas = 0.01; }},
    };
    // Each case patches the intact bytes once, and the synthesis must still exist after the read.
    for (const Cas& c : cas) {
        QByteArray octets = fichier;
        octets.replace(syn + c.position, c.octets.size(), c.octets);
        RelireOctets(octets);
        Sy attendu = *travail.synthese;
        c.effet(attendu);
        ASSERT_TRUE(lu.synthese.has_value()) << c.cas;
        EXPECT_EQ(*lu.synthese, SyntheseRelue(attendu)) << c.cas;
    }

    // Cut short before the reserved bytes: they read as zero, the step as its default.
    QByteArray court = fichier;
    // Removes everything from 98 on, so the reserved bytes, the step and the final reserve are
    // gone; 98 fits in the size field's low byte.
    court.remove(syn + 98, 284 - 98);
    court[syn - 3] = 98;
    court[syn - 2] = 0;
    RelireOctets(court);
    ASSERT_TRUE(lu.synthese.has_value());
    Sy attendu = attenduIntact;
    attendu.reserve = {};
    attendu.reserveFin = {};
    attendu.pas = Sy::PasParDefaut;
    EXPECT_EQ(*lu.synthese, attendu);
}

TEST_F(EnregistrementsAnalyseTest, WorkFileKeepsBothInTheirOrder) {
    travail.analyse = AnalyseDeTest();
    travail.synthese = SyntheseDeTest();
    travail.equation = EnregistrementEquation{};
    const QByteArray fichier = Ecrit();
    const qsizetype ana = Donnees(fichier, "ANA"), syn = Donnees(fichier, "SYN");
    // Record order in the file: the acquisition before the analysis, then the synthesis, then the
    // equation.
    EXPECT_GT(ana, Donnees(fichier, "ACQ"));
    EXPECT_GT(syn, ana);
    EXPECT_GT(Donnees(fichier, "EQU"), syn);
    RelireOctets(fichier);
    EXPECT_EQ(lu.analyse, AnalyseRelue(travail.analyse));
    ASSERT_TRUE(lu.synthese.has_value());
    EXPECT_EQ(*lu.synthese, SyntheseRelue(*travail.synthese));

    // A file without them leaves the work read without a synthesis and with no signal named.
    travail.analyse = {};
    travail.synthese.reset();
    RelireOctets(Ecrit());
    EXPECT_TRUE(lu.analyse.signal.isEmpty());
    EXPECT_FALSE(lu.synthese.has_value());
}
