/*
 * Tests the sensor layer: the fixed 1541-byte sensor record, the supplied and user sensor files
 * built from such records, calibration by two points, by extra units and by an external handler,
 * the identification box read through a logic port, and the placing of detected sensors on the
 * inputs of a work. Helpers build records and read or write raw file bytes. FichiersCapteursTest
 * gives each test a temporary folder with both file paths. PortFactice answers the box's port
 * reads from a table that the test fills. CapteursEntreesTest loads the simulated interface into a
 * fresh work and writes a supplied file holding a thermometer and a two-channel colorimeter.
 */
#include "core/acquisition/AffectationCapteurs.h"
#include "core/acquisition/BoiteIdentification.h"
#include "core/acquisition/EnregistrementCapteur.h"
#include "core/acquisition/EtalonnageCapteur.h"
#include "core/acquisition/FichierCapteurs.h"
#include "core/acquisition/ModeleParametres.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/interface/PortsLogiques.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TableFenetres.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

using namespace pelavorine;

namespace {

// A one- or two-channel sensor with the given channel values.
EnregistrementCapteur Capteur(std::uint32_t numero, const QString& description,
                              const ValeursVoieCapteur& v1,
                              std::optional<ValeursVoieCapteur> v2 = std::nullopt) {
    // Both value sets of each channel get the same values, so the current set starts equal to the
    // other. nbVoies follows whether a second channel was given.
    EnregistrementCapteur e;
    e.numero = numero;
    e.description = description;
    e.voies[0] = {v1, v1};
    e.nbVoies = 1;
    if (v2) {
        e.voies[1] = {*v2, *v2};
        e.nbVoies = 2;
    }
    return e;
}

// Fields in order: name, unit, scale, offset, minimum and maximum, as the later tests read them
// back. The temperature channel goes from -20 at 0 V to 110 at 5 V, the first case of the
// two-point test.
const ValeursVoieCapteur kTemperature{
    QStringLiteral("TEMP"), QStringLiteral("°C"), 26, -20, -20, 110};
const ValeursVoieCapteur kAbsorbance{QStringLiteral("Absorb"), QString(), 0.4, 0, 0, 2};
const ValeursVoieCapteur kTransmittance{
    QStringLiteral("Transmit"), QStringLiteral("%"), 20, 0, 0, 100};

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// written content.
QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on after the
// recorded failure.
void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Keeps only the numbers, so a whole listing can be compared in one expectation.
std::vector<std::uint32_t> Numeros(const std::vector<FichierCapteurs::Ligne>& lignes) {
    std::vector<std::uint32_t> n;
    for (const auto& l : lignes)
        n.push_back(l.numero);
    return n;
}

// Two sensor files in a folder of their own.
class FichiersCapteursTest : public ::testing::Test {
protected:
    // Removed with the fixture. The paths are derived from it, so they must be declared after it,
    // and fichiers after them.
    QTemporaryDir dossier;
    QString fourni = dossier.filePath(QStringLiteral("Pelavorine.cpi"));
    // The user file lies in a subfolder that the fixture never creates; the writes asserted below
    // succeed anyway.
    QString utilisateur = dossier.filePath(QStringLiteral("donnees/Pelavorine.cpt"));
    FichierCapteurs fichiers{fourni, utilisateur};

    void Fournir(const std::vector<EnregistrementCapteur>& capteurs) {
        ASSERT_TRUE(FichierCapteurs::EcrireFichier(fourni, capteurs));
    }
};

} // namespace

// --- The record ---

TEST(EnregistrementCapteurTest, FieldsLieAtTheirOffsetsAndReadBack) {
    // 65538 is above 65536, one of the listed user numbers.
    EnregistrementCapteur e =
        Capteur(65538, QStringLiteral("Capteur à moi"), kAbsorbance, kTransmittance);
    e.etalonnageGestionnaire = true;
    // A unit has a name, a factor and an offset. Kelvin is the channel's degrees × 1 + 273.15.
    e.unites = {{QStringLiteral("µS/cm"), 1000, 0}, {QStringLiteral("K"), 1, 273.15}};
    e.uniteEnCours = 2;
    e.douille = 3;
    // The windows of channel 1 and of channel 2 are checked as one 32-bit word further down.
    e.FixerFenetresVoie(1, 0x04);
    e.FixerFenetresVoie(2, 0x40);
    e.choixVoie = true;
    e.voieChoisie = 2;
    const QByteArray o = e.Octets();
    // A record is always 1541 bytes, whatever its content.
    ASSERT_EQ(o.size(), 1541);
    // "Capteur à moi" is 13 characters: the length byte comes first, then the text in
    // Windows-1252, one byte per character.
    EXPECT_EQ(std::uint8_t(o[0]), 13);                     // description length
    EXPECT_EQ(o.mid(1, 9), QByteArray("Capteur \xE0", 9)); // Windows-1252 "à"
    // The sensor number is a little-endian 32-bit integer at offset 51.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + 51), 65538u);
    // Offset 76 holds the channel count, which the damaged-file test also changes to 3.
    EXPECT_EQ(std::uint8_t(o[76]), 2);
    // Each channel block begins with a length-prefixed name. Channel 1 starts at 77 and channel 2
    // at 193, so blocks are 116 bytes apart.
    EXPECT_EQ(o.mid(77, 7), QByteArray("\x06"
                                       "Absorb"));
    EXPECT_EQ(o.mid(193, 9), QByteArray("\x08"
                                        "Transmit"));
    double echelle = 0;
    // The current scale is a little-endian double 58 + 26 bytes into its channel block. The
    // damaged-file test uses the same offset for channel 1.
    const auto bits = qFromLittleEndian<std::uint64_t>(o.constData() + 193 + 58 + 26);
    std::memcpy(&echelle, &bits, 8);
    EXPECT_EQ(echelle, 20.0); // the current scale of channel 2
    EXPECT_EQ(std::uint8_t(o[309]), 1);
    EXPECT_EQ(std::uint8_t(o[310]), 2);
    // Offset 310 holds the number of extra units, and 311 starts the first unit's length-prefixed
    // name.
    EXPECT_EQ(o.mid(311, 6), QByteArray("\x05\xB5S/cm")); // the micro sign as the font's mu
    EXPECT_EQ(std::uint8_t(o[471]), 2);
    // The socket number is at 481; the damaged-file test shows that 5 is refused.
    EXPECT_EQ(std::uint8_t(o[481]), 3);
    // Channel 1's windows 0x04 are in the low byte and channel 2's 0x40 in the next byte: 0x40 <<
    // 8 | 0x04 = 0x4004.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(o.constData() + 642), 0x4004u);
    EXPECT_EQ(std::uint8_t(o[646]), 1);
    EXPECT_EQ(std::uint8_t(o[1298]), 2);

    // Reading back must give the same fields, and Octets of the record read must give the exact
    // same 1541 bytes.
    const auto lu = EnregistrementCapteur::Lire(o);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->description, e.description);
    EXPECT_EQ(lu->numero, e.numero);
    EXPECT_EQ(lu->voies, e.voies);
    // The micro sign is stored as the font's mu and reads back as the Greek letter.
    ASSERT_EQ(lu->unites.size(), 2u);
    EXPECT_EQ(lu->unites[0].nom, QStringLiteral("\u03BCS/cm"));
    EXPECT_EQ(lu->unites[1], e.unites[1]);
    EXPECT_EQ(lu->fenetres, e.fenetres);
    EXPECT_TRUE(lu->Valide());
    EXPECT_EQ(lu->Octets(), o);
    // One byte short and the record is refused.
    EXPECT_FALSE(EnregistrementCapteur::Lire(o.left(1540)));
}

// Lire keeps the raw bytes it was given, and Octets writes only the known fields over them. Bytes
// outside any field, and a flag byte stored as 7 rather than 1, survive an edit unchanged.
TEST(EnregistrementCapteurTest, BytesOfNoFieldAreKeptThroughAnEdit) {
    QByteArray o = Capteur(5, QStringLiteral("Luxmètre"), kTemperature).Octets();
    // Bytes a handler keeps for itself, and a flag stored as 7.
    o[480] = 'h';
    o[700] = '\x5A';
    o[1540] = '\x7F';
    o[1297] = 7;
    auto e = EnregistrementCapteur::Lire(o);
    ASSERT_TRUE(e);
    // A non-zero byte at 1297 reads as the flag being set.
    EXPECT_TRUE(e->modifieParGestionnaire);
    e->description = QStringLiteral("Autre");
    e->Voie(1).courant.echelle = 3;
    const QByteArray ecrit = e->Octets();
    EXPECT_EQ(ecrit[480], 'h');
    EXPECT_EQ(ecrit[700], '\x5A');
    EXPECT_EQ(ecrit[1540], '\x7F');
    EXPECT_EQ(ecrit[1297], 7);
    EXPECT_EQ(EnregistrementCapteur::Lire(ecrit)->description, QStringLiteral("Autre"));
}

TEST(EnregistrementCapteurTest, ListedNumbers) {
    const struct {
        std::uint32_t numero;
        bool liste;
    } cas[] = {{0, false},   {1, true},      {32, true},    {254, true},   {255, false},
               {256, false}, {65535, false}, {65536, true}, {65537, true}, {70000, true}};
    for (const auto& c : cas) {
        EnregistrementCapteur e;
        e.numero = c.numero;
        EXPECT_EQ(e.EstListe(), c.liste) << c.numero;
        // A record marked as deleted is never listed, whatever its number.
        e.marque = EnregistrementCapteur::MarqueSupprime;
        EXPECT_FALSE(e.EstListe()) << c.numero;
    }
    // Numbers below 10000 are padded to four digits, and numbers above 65535 get a leading space.
    EXPECT_EQ(FichierCapteurs::TexteNumero(12), QStringLiteral("0012"));
    EXPECT_EQ(FichierCapteurs::TexteNumero(254), QStringLiteral("0254"));
    EXPECT_EQ(FichierCapteurs::TexteNumero(65535), QStringLiteral("65535"));
    EXPECT_EQ(FichierCapteurs::TexteNumero(65537), QStringLiteral(" 65537"));
}

// --- The files ---

TEST_F(FichiersCapteursTest, UserFileFirstOneLinePerNumber) {
    EnregistrementCapteur supprime = Capteur(12, QStringLiteral("effacé"), kTemperature);
    supprime.marque = EnregistrementCapteur::MarqueSupprime;
    // Records 300 and 255 have unlisted numbers and record 12 is marked deleted, so none of them
    // appears.
    Fournir({Capteur(3, QStringLiteral("pression"), kTemperature),
             Capteur(1, QStringLiteral("température"), kTemperature),
             Capteur(300, QStringLiteral("hors liste"), kTemperature), supprime});
    ASSERT_TRUE(FichierCapteurs::EcrireFichier(
        utilisateur, {Capteur(65537, QStringLiteral("le mien"), kTemperature),
                      Capteur(3, QStringLiteral("pression revue"), kTemperature),
                      Capteur(255, QStringLiteral("aucun"), kTemperature)}));
    const auto lignes = fichiers.Lister();
    // The user file's listed records come first, in file order. Supplied records follow only when
    // their number is not in the user file, so 3 comes from the user file and 1 from the supplied
    // one.
    EXPECT_EQ(Numeros(lignes), (std::vector<std::uint32_t>{65537, 3, 1}));
    EXPECT_EQ(lignes[1].description, QStringLiteral("pression revue"));
    EXPECT_TRUE(lignes[1].utilisateur);
    EXPECT_FALSE(lignes[2].utilisateur);
    // The grid's order: by number.
    const auto tous = fichiers.Capteurs();
    ASSERT_EQ(tous.size(), 3u);
    EXPECT_EQ(tous[0].numero, 1u);
    EXPECT_EQ(tous[2].numero, 65537u);
    // The user's version of a supplied sensor is the one found.
    EXPECT_EQ(fichiers.Trouver(3)->description, QStringLiteral("pression revue"));
    EXPECT_EQ(fichiers.Trouver(1)->description, QStringLiteral("température"));
    EXPECT_FALSE(fichiers.Trouver(12));
    EXPECT_EQ(FichierCapteurs::Position(fourni, 1), 2);
    // Position is 1-based within the file. A deleted record gives -1 even though it is still in
    // the file, fourth.
    EXPECT_EQ(FichierCapteurs::Position(fourni, 12), -1);
}

TEST_F(FichiersCapteursTest, AFileWithoutTheSignatureListsNothing) {
    Fournir({Capteur(1, QStringLiteral("température"), kTemperature)});
    QByteArray o = Octets(fourni);
    // Offset 0 is the signature's length byte, so offset 1 is its first letter. Changing that
    // letter's case is enough to refuse the whole file.
    o[1] = 'p'; // "pelavorine 01-2003"
    Ecrire(fourni, o);
    EXPECT_TRUE(fichiers.Lister().empty());
    EXPECT_FALSE(fichiers.Trouver(1));
    EXPECT_FALSE(FichierCapteurs::LireFichier(fourni));
}

TEST_F(FichiersCapteursTest, EditingASuppliedSensorNeverWritesTheSuppliedFile) {
    Fournir({Capteur(1, QStringLiteral("température"), kTemperature)});
    const QByteArray avant = Octets(fourni);
    auto e = *fichiers.Trouver(1);
    e.Voie(1).courant.echelle = 30;
    // Storing a supplied sensor writes a copy to the user file, which Trouver then finds first.
    // The supplied file keeps its bytes.
    ASSERT_TRUE(fichiers.Stocker(e, true));
    EXPECT_EQ(Octets(fourni), avant);
    EXPECT_EQ(fichiers.Trouver(1)->Voie(1).courant.echelle, 30);
    EXPECT_EQ(FichierCapteurs::Position(utilisateur, 1), 1);
    // Stored again in update mode: in place, not appended.
    e.Voie(1).courant.echelle = 31;
    ASSERT_TRUE(fichiers.Stocker(e, true));
    EXPECT_EQ(FichierCapteurs::LireFichier(utilisateur)->size(), 1u);
    EXPECT_EQ(fichiers.Trouver(1)->Voie(1).courant.echelle, 31);
    // With false, the record is added again instead of replaced, so the file holds two copies of
    // number 1.
    ASSERT_TRUE(fichiers.Stocker(e, false));
    EXPECT_EQ(FichierCapteurs::LireFichier(utilisateur)->size(), 2u);
}

TEST_F(FichiersCapteursTest, RewriteDropsDeletedAndNoneRecords) {
    EnregistrementCapteur ancien = Capteur(65539, QStringLiteral("ancien"), kTemperature);
    ancien.marque = EnregistrementCapteur::MarqueSupprime;
    // Four records: one of them has the unlisted number 255 and one is marked deleted.
    ASSERT_TRUE(FichierCapteurs::EcrireFichier(
        utilisateur, {Capteur(65537, QStringLiteral("a"), kTemperature),
                      Capteur(255, QStringLiteral("aucun"), kTemperature), ancien,
                      Capteur(65538, QStringLiteral("b"), kTemperature)}));
    EnregistrementCapteur a = *fichiers.Trouver(65537);
    a.description = QStringLiteral("a revu");
    // Rewriting replaces the record with the same number and drops the deleted one and the one
    // numbered 255, leaving 2 of 4.
    ASSERT_TRUE(fichiers.Reecrire(a));
    auto lus = *FichierCapteurs::LireFichier(utilisateur);
    ASSERT_EQ(lus.size(), 2u);
    EXPECT_EQ(lus[0].description, QStringLiteral("a revu"));
    EXPECT_EQ(lus[1].numero, 65538u);

    // Deleting a sensor marks it; the rewrite drops it.
    EnregistrementCapteur b = lus[1];
    b.marque = EnregistrementCapteur::MarqueSupprime;
    ASSERT_TRUE(fichiers.Reecrire(b));
    lus = *FichierCapteurs::LireFichier(utilisateur);
    ASSERT_EQ(lus.size(), 1u);
    EXPECT_EQ(lus[0].numero, 65537u);
    // A new sensor is appended.
    ASSERT_TRUE(fichiers.Reecrire(Capteur(65540, QStringLiteral("c"), kTemperature)));
    EXPECT_EQ(FichierCapteurs::Position(utilisateur, 65540), 2);
}

// Each damage must make reading fail, and storing or rewriting must then fail without writing, so
// the damaged bytes stay as they were.
TEST_F(FichiersCapteursTest, ADamagedUserFileIsRefusedAndKept) {
    ASSERT_TRUE(FichierCapteurs::EcrireFichier(
        utilisateur, {Capteur(65537, QStringLiteral("a"), kTemperature)}));
    const QByteArray sain = Octets(utilisateur);
    // Record 1 starts at byte 1541, after a header block of the same size that holds the
    // signature.
    const auto octet = [](int position, char valeur) {
        return [=](QByteArray& o) { o[1541 + position] = valeur; };
    };
    const auto reel = [](int position, double valeur) {
        return [=](QByteArray& o) {
            std::uint64_t bits;
            std::memcpy(&bits, &valeur, 8);
            qToLittleEndian(bits, o.data() + 1541 + position);
        };
    };
    const struct {
        const char* dommage;
        std::function<void(QByteArray&)> abimer;
    } cas[] = {
        {"cut record", [](QByteArray& o) { o.chop(10); }},
        {"three channels", octet(76, 3)},
        {"six extra units", octet(310, 6)},
        {"socket 5", octet(481, 5)},
        {"scale not a number", reel(77 + 58 + 26, std::numeric_limits<double>::quiet_NaN())},
        {"no signature", [](QByteArray& o) { o[0] = 0; }},
    };
    for (const auto& c : cas) {
        QByteArray o = sain;
        c.abimer(o);
        Ecrire(utilisateur, o);
        EXPECT_FALSE(FichierCapteurs::LireFichier(utilisateur)) << c.dommage;
        EXPECT_FALSE(fichiers.Stocker(Capteur(65538, QStringLiteral("b"), kTemperature), false))
            << c.dommage;
        EXPECT_FALSE(fichiers.Reecrire(Capteur(65538, QStringLiteral("b"), kTemperature)))
            << c.dommage;
        EXPECT_EQ(Octets(utilisateur), o) << c.dommage;
    }
}

TEST_F(FichiersCapteursTest, NewFileAndFirstFreeNumber) {
    // With no user file, the first free number is the lowest user number.
    EXPECT_EQ(fichiers.PremierNumeroLibre(), 65537u);
    ASSERT_TRUE(FichierCapteurs::CreerFichier(utilisateur));
    const QByteArray o = Octets(utilisateur);
    ASSERT_EQ(o.size(), 1541);
    // A new file is the 1541-byte header alone: the length-prefixed signature, then zeros, with no
    // record.
    EXPECT_EQ(o.left(19), QByteArray("\x12"
                                     "Pelavorine 01-2003"));
    EXPECT_EQ(o.mid(19), QByteArray(1541 - 19, '\0'));
    ASSERT_TRUE(fichiers.Stocker(Capteur(65537, QStringLiteral("a"), kTemperature), false));
    ASSERT_TRUE(fichiers.Stocker(Capteur(65539, QStringLiteral("c"), kTemperature), false));
    // Numbers 65537 and 65539 are taken, so the first gap, 65538, is returned.
    EXPECT_EQ(fichiers.PremierNumeroLibre(), 65538u);
}

// --- Calibration ---

TEST(EtalonnageCapteurTest, TwoPoints) {
    using O = std::optional<double>;
    // The expected pairs follow scale = (y2 − y1) / (x2 − x1) and offset = y1 − scale·x1. For
    // example, (1, 100) and (3, 0) give scale −100 / 2 = −50 and offset 100 + 50 = 150.
    const struct {
        O x1, y1, x2, y2;
        std::optional<std::pair<double, double>> attendu; // scale, offset
    } cas[] = {
        {0.0, -20.0, 5.0, 110.0, std::pair{26.0, -20.0}},
        {1.0, 100.0, 3.0, 0.0, std::pair{-50.0, 150.0}},
        {0.8, 0.0, 3.9, 100.0, std::pair{100.0 / 3.1, -80.0 / 3.1}},
        {2.0, 1.0, 2.0, 5.0, std::nullopt}, // same voltage
        {1.0, 7.0, 2.0, 7.0, std::nullopt}, // same value
        {O{}, 1.0, 2.0, 5.0, std::nullopt}, // a field left empty
        {1.0, 1.0, 2.0, O{}, std::nullopt},
    };
    for (const auto& c : cas) {
        const auto d = EtalonnageCapteur::DeuxPoints(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(d.has_value(), c.attendu.has_value());
        if (!d) continue;
        EXPECT_NEAR(d->echelle, c.attendu->first, 1e-12);
        EXPECT_NEAR(d->decalage, c.attendu->second, 1e-12);
    }
}

TEST(EtalonnageCapteurTest, ExtraUnits) {
    // Each case: channel values in the default unit, the extra unit, and the expected scale,
    // offset, minimum and maximum.
    const struct {
        ValeursVoieCapteur defaut;
        UniteCapteur unite;
        double echelle, decalage, minimum, maximum;
    } cas[] = {
        // A channel of scale 0.01 shown in a unit a thousand times smaller.
        {{QStringLiteral("I"), QStringLiteral("A"), 0.01, 0, -0.05, 0.05},
         {QStringLiteral("mA"), 1000, 0},
         10,
         0,
         -50,
         50},
        {kTemperature, {QStringLiteral("K"), 1, 273.15}, 26, 253.15, 253, 383},
        {kTemperature, {QStringLiteral("°F"), 1.8, 32}, 46.8, -4, -4, 230},
        // Bounds within ±1 are not rounded.
        {{QStringLiteral("B"), QStringLiteral("mT"), 10, 0, -100, 100},
         {QStringLiteral("T"), 0.001, 0},
         0.01,
         0,
         -0.1,
         0.1},
        {{QStringLiteral("Q"), QStringLiteral("L/s"), 4, -10, -2.26, 2.74},
         {QStringLiteral("x"), 1, 0},
         4,
         -10,
         -2,
         3},
    };
    for (const auto& c : cas) {
        const ValeursVoieCapteur v = EtalonnageCapteur::EnUnite(c.defaut, c.unite);
        EXPECT_NEAR(v.echelle, c.echelle, 1e-12) << c.unite.nom.toStdString();
        EXPECT_NEAR(v.decalage, c.decalage, 1e-9) << c.unite.nom.toStdString();
        EXPECT_NEAR(v.minimum, c.minimum, 1e-12) << c.unite.nom.toStdString();
        EXPECT_NEAR(v.maximum, c.maximum, 1e-12) << c.unite.nom.toStdString();
        EXPECT_EQ(v.unite, c.unite.nom);
    }
}

namespace {
// A handler given as entry points: what it was called with, what it does.
struct Gestionnaire {
    // Static members, so that plain function pointers can record what they were called with. The
    // values carry over from one test to the next.
    static inline int initialisations = 0;
    static inline std::string souche;
    static inline int entree1 = 0, entree2 = 0;
    static inline intptr_t supprime = 0;
    static inline bool accepter = true;
    static inline bool modifier = false;

    // Records the name passed in, and accepts or refuses the start depending on accepter.
    static int32_t Initialiser(int32_t, const char* s, uint8_t, uint8_t) {
        ++initialisations;
        souche = s;
        return accepter ? 1 : 0;
    }
    // Gets the raw record bytes. When modifier is set, it changes the description's first letter
    // (offset 1, after the length byte) and sets the modified flag byte. Its return value is what
    // Supprimer is expected to receive.
    static intptr_t Etalonner(uint8_t* e, int32_t a, int32_t b) {
        entree1 = a;
        entree2 = b;
        if (modifier) {
            e[1] = 'Z'; // the description's first letter
            e[PELAVORINE_CAPTEUR_MODIFIE] = 1;
        }
        return 42;
    }
    static void Supprimer(intptr_t v) { supprime = v; }
};
} // namespace

TEST(EtalonnageCapteurTest, HandlerCallSequence) {
    const EtalonnageCapteur::PointsGestionnaire points{
        &Gestionnaire::Initialiser, &Gestionnaire::Etalonner, &Gestionnaire::Supprimer};
    EnregistrementCapteur e = Capteur(6, QStringLiteral("pH-mètre"), kTemperature);
    EtalonnageCapteur::Appel appel;
    appel.souche = QStringLiteral("SIMULATION");
    appel.entree1 = 1;
    appel.entree2 = 5;

    // No change to the bytes gives Inchange. The name and the two inputs reach the handler, and
    // the value Etalonner returned is passed to Supprimer.
    Gestionnaire::modifier = false;
    EXPECT_EQ(EtalonnageCapteur::Etalonner(points, e, appel),
              EtalonnageCapteur::Resultat::Inchange);
    EXPECT_EQ(Gestionnaire::souche, "SIMULATION");
    EXPECT_EQ(Gestionnaire::entree1, 1);
    EXPECT_EQ(Gestionnaire::entree2, 5);
    EXPECT_EQ(Gestionnaire::supprime, 42);

    Gestionnaire::modifier = true;
    // The changed bytes are read back into the record, "pH" becoming "ZH". The flag that the
    // handler set does not stay on the record.
    EXPECT_EQ(EtalonnageCapteur::Etalonner(points, e, appel), EtalonnageCapteur::Resultat::Modifie);
    EXPECT_EQ(e.description, QStringLiteral("ZH-mètre"));
    EXPECT_FALSE(e.modifieParGestionnaire);

    // Giving up at the start is a failure, and nothing else is called.
    Gestionnaire::accepter = false;
    // supprime is reset so that the check below shows Supprimer was not called after a refused
    // start.
    Gestionnaire::supprime = 0;
    EXPECT_EQ(EtalonnageCapteur::Etalonner(points, e, appel), EtalonnageCapteur::Resultat::Echec);
    EXPECT_EQ(Gestionnaire::supprime, 0);
    Gestionnaire::accepter = true;
    // A handler without its calibration entry point fails as well.
    EXPECT_EQ(EtalonnageCapteur::Etalonner(
                  {&Gestionnaire::Initialiser, nullptr, &Gestionnaire::Supprimer}, e, appel),
              EtalonnageCapteur::Resultat::Echec);
}

TEST(EtalonnageCapteurTest, AMissingOrIncompleteHandlerLibraryFails) {
    EnregistrementCapteur e = Capteur(6, QStringLiteral("pH-mètre"), kTemperature);
    const QByteArray avant = e.Octets();
    QTemporaryDir dossier;
    // An empty folder has no handler library.
    EXPECT_EQ(EtalonnageCapteur::Etalonner({dossier.path()}, e, {}),
              EtalonnageCapteur::Resultat::Echec);
    // A library of that name without the handler's entry points.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PELAVORINE_SIMULATION_SO),
                            dossier.filePath(QStringLiteral("libPelavoCapteurs.so"))));
    EXPECT_EQ(EtalonnageCapteur::Etalonner({dossier.path()}, e, {}),
              EtalonnageCapteur::Resultat::Echec);
    // A failed call leaves the record byte for byte as it was.
    EXPECT_EQ(e.Octets(), avant);
    EXPECT_EQ(EtalonnageCapteur::MessageEchec(QStringLiteral("pH-mètre")),
              QStringLiteral("Le gestionnaire du capteur pH-mètre est introuvable ou en erreur"));
    // The subfolder is searched first, then the folder itself.
    EXPECT_EQ(EtalonnageCapteur::Dossiers(QStringLiteral("/p"), QStringLiteral("Capteurs")),
              (QStringList{QStringLiteral("/p/Capteurs"), QStringLiteral("/p")}));
}

// --- The identification box ---

namespace {
// A port whose answer to each address is set by the test (bits 4..7).
class PortFactice : public PortsLogiques {
public:
    // Upper-nibble answer for each of the 16 addresses; the low nibble of a read echoes the
    // address.
    std::array<std::uint8_t, 16> reponses{};
    // Last direction set on port 2; -1 until the box sets one.
    int sens = -1;
    // Last value written to port 2, used as the address; -1 means no address has been written yet.
    int ecrit = -1;
    // Counts the reads that were answered, so a test can check that nothing was read.
    int lectures = 0;

    int NbPorts() const override { return 2; }
    int LireSensPort(int) override { return PELAVORINE_PORT_ENTREE; }
    bool ProgrammerSensPort(int port, int s) override {
        if (port == 2) sens = s;
        return true;
    }
    int LirePort(int port) override {
        // Reads answer 0 unless port 2 is in identification direction and an address has been
        // written.
        if (port != 2 || sens != PELAVORINE_PORT_IDENTIFICATION || ecrit < 0) return 0;
        ++lectures;
        return (ecrit & 0x0F) | reponses[static_cast<std::size_t>(ecrit & 0x0F)];
    }
    void EcrirePort(int port, int v) override {
        if (port == 2) ecrit = v;
    }
    // Bits 4..7 as a box with these numbers answers them.
    void Brancher(const BoiteIdentification::Numeros& n) {
        // p gives the weight each address carries for sockets 1 and 4, q for sockets 2 and 3,
        // matching the per-address results in WeightsOfEachAddress.
        constexpr int p[8] = {32, 128, 2, 8, 4, 1, 64, 16};
        constexpr int q[8] = {64, 16, 4, 1, 2, 8, 32, 128};
        reponses.fill(0);
        for (int i = 0; i < 8; ++i) {
            std::uint8_t r = 0;
            if (n[0] & p[i]) r |= 0x40;
            if (n[1] & q[i]) r |= 0x80;
            if (n[2] & q[i]) r |= 0x20;
            if (n[3] & p[i]) r |= 0x10;
            reponses[static_cast<std::size_t>(i)] = r;
        }
        // Addresses 8 to 15 answer bit 4 alone. The Presence test shows that detection fails when
        // one of them does not.
        for (int i = 8; i < 16; ++i)
            reponses[static_cast<std::size_t>(i)] = 0x10;
    }
};
} // namespace

TEST(BoiteIdentificationTest, WeightsOfEachAddress) {
    // Bits set at one address only: b6 counts for socket 1, b7 for 2, b5 for 3, b4 for 4.
    const struct {
        int adresse;
        std::uint8_t bits;
        BoiteIdentification::Numeros attendu;
    } cas[] = {
        {0, 0xF0, {32, 64, 64, 32}}, {1, 0xF0, {128, 16, 16, 128}}, {2, 0xF0, {2, 4, 4, 2}},
        {3, 0xF0, {8, 1, 1, 8}},     {4, 0xF0, {4, 2, 2, 4}},       {5, 0xF0, {1, 8, 8, 1}},
        {6, 0xF0, {64, 32, 32, 64}}, {7, 0xF0, {16, 128, 128, 16}}, {0, 0x40, {32, 0, 0, 0}},
        {0, 0x80, {0, 64, 0, 0}},    {0, 0x20, {0, 0, 64, 0}},      {0, 0x10, {0, 0, 0, 32}},
        {3, 0x80, {0, 1, 0, 0}},     {5, 0x20, {0, 0, 8, 0}},
    };
    for (const auto& c : cas) {
        PortFactice port;
        // Only one address answers, so the expected numbers are exactly that address's weights for
        // the bits set.
        port.reponses[static_cast<std::size_t>(c.adresse)] = c.bits;
        BoiteIdentification boite(port);
        EXPECT_EQ(boite.LireNumeros(), c.attendu) << c.adresse << " " << int{c.bits};
        EXPECT_EQ(port.ecrit, 0) << "the port is left at address 0";
    }
}

TEST(BoiteIdentificationTest, Presence) {
    PortFactice port;
    BoiteIdentification boite(port);
    // The box is on the last port of the two the fake reports.
    EXPECT_EQ(boite.Port(), 2);
    port.Brancher({1, 2, 3, 4});
    // Detection switches the port to identification direction and leaves address 0 written.
    EXPECT_TRUE(boite.Detecter());
    EXPECT_EQ(port.sens, PELAVORINE_PORT_IDENTIFICATION);
    EXPECT_EQ(port.ecrit, 0);
    // Nothing answers at the upper addresses: no box.
    port.reponses[12] = 0;
    EXPECT_FALSE(boite.Detecter());
    // Bit 4 set at every lower address as well (what an unconnected port reads): no box.
    port.reponses.fill(0x10);
    // Every address answering bit 4, lower ones included, is refused.
    EXPECT_FALSE(boite.Detecter());
    EXPECT_TRUE(BoiteIdentification::InterfaceConcernee(QStringLiteral("SIMULATION")));
    EXPECT_TRUE(BoiteIdentification::InterfaceConcernee(QStringLiteral("TORVA-PCI")));
    EXPECT_TRUE(BoiteIdentification::InterfaceConcernee(QStringLiteral("LUMAKIT")));
    // " AUCUN SYSTÈME" is refused as an interface for the box.
    EXPECT_FALSE(BoiteIdentification::InterfaceConcernee(QStringLiteral(" AUCUN SYSTÈME")));
}

TEST_F(FichiersCapteursTest, PollingTakesTheReadingOneSecondLater) {
    Fournir({Capteur(1, QStringLiteral("température"), kTemperature),
             Capteur(21, QStringLiteral("colorimètre"), kAbsorbance, kTransmittance)});
    PortFactice port;
    BoiteIdentification boite(port);
    port.Brancher({1, 0, 0, 0});
    ASSERT_TRUE(boite.Detecter());
    // Not enabled: nothing is read.
    boite.valide = false;
    const int avant = port.lectures;
    EXPECT_FALSE(boite.Scruter(fichiers, {}).Change());
    EXPECT_EQ(port.lectures, avant);
    boite.valide = true;

    // The sensor is still being plugged in: the reading a second later holds.
    int attentes = 0;
    // The first reading, 1 on socket 1, differs from the last one known. Scruter waits 1000 ms and
    // reads again, and only the second reading counts.
    const auto s = boite.Scruter(fichiers, [&](int ms) {
        EXPECT_EQ(ms, 1000);
        ++attentes;
        port.Brancher({21, 0, 0, 77});
    });
    EXPECT_EQ(attentes, 1);
    EXPECT_TRUE(s.nouveaux[0]);
    // 77 is in neither file, so socket 4 counts as removed rather than new.
    EXPECT_TRUE(s.retires[3]); // an unknown number counts as removed
    EXPECT_FALSE(s.nouveaux[1] || s.retires[1]);
    // The report lists each new sensor's description, one per line.
    EXPECT_EQ(s.rapport, QStringLiteral("colorimètre\n"));
    EXPECT_EQ(boite.derniers, (BoiteIdentification::Numeros{21, 0, 0, 77}));
    ASSERT_TRUE(boite.douilles[0]);
    EXPECT_EQ(boite.douilles[0]->numero, 21u);
    EXPECT_TRUE(boite.douilles[0]->present);
    EXPECT_EQ(boite.douilles[0]->douille, 1);
    // Socket 1's channel 1 shows in window 1 (bit 0x01) and its channel 2 in window 5 (bit 0x10),
    // four windows further on.
    EXPECT_EQ(boite.douilles[0]->FenetresVoie(1), 0x01);
    EXPECT_EQ(boite.douilles[0]->FenetresVoie(2), 0x10);
    EXPECT_EQ(boite.DouilleDe(21), 1);

    // Nothing changed: no wait.
    EXPECT_FALSE(boite.Scruter(fichiers, [&](int) { ++attentes; }).Change());
    EXPECT_EQ(attentes, 1);
    // Unplugged.
    port.Brancher({0, 0, 0, 77});
    const auto retrait = boite.Scruter(fichiers, {});
    EXPECT_TRUE(retrait.retires[0]);
    // A removed sensor's socket is emptied.
    EXPECT_FALSE(boite.douilles[0]);
}

TEST(BoiteIdentificationTest, TheSimulatedInterfaceCarriesABoxOnItsLastPort) {
    // The numbers for the simulated box must be set before the interface is loaded. They are
    // cleared once it is loaded so that they do not reach other tests.
    setenv("PELAVORINE_SIMULATION_CAPTEURS", "1,7,0,21", 1);
    HoteScripte hote;
    CoucheInterface couche(hote);
    couche.Lister({QStringLiteral(PELAVORINE_DOSSIER_SIMULATION)});
    couche.Selectionner(QStringLiteral("SIMULATION"));
    ASSERT_TRUE(couche.Charger());
    unsetenv("PELAVORINE_SIMULATION_CAPTEURS");
    ASSERT_TRUE(BoiteIdentification::InterfaceConcernee(couche.NomSysteme()));
    BoiteIdentification boite(couche);
    EXPECT_EQ(boite.Port(), 2);
    ASSERT_TRUE(boite.Detecter());
    EXPECT_EQ(boite.LireNumeros(), (BoiteIdentification::Numeros{1, 7, 0, 21}));
}

// --- Sensors on the inputs ---

namespace {
// A work over the simulated interface, its sensor files in a folder of their own.
class CapteursEntreesTest : public ::testing::Test {
protected:
    QTemporaryDir dossier;
    HoteScripte hote;
    std::unique_ptr<Travail> travail;
    std::unique_ptr<FichierCapteurs> fichiers;

    void SetUp() override {
        // Set for the whole process before the work is built.
        setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
        travail = std::make_unique<Travail>(hote);
        CoucheInterface& c = travail->Interface();
        c.Lister({QStringLiteral(PELAVORINE_DOSSIER_SIMULATION)});
        c.Selectionner(QStringLiteral("SIMULATION"));
        ASSERT_TRUE(c.Charger());
        travail->FixerVoies(c.Description());
        travail->PreparerNouveauTravail();
        // The sensor files are pointed at the temporary folder, after PreparerNouveauTravail has
        // run.
        travail->capteurs.fichierFourni = dossier.filePath(QStringLiteral("Pelavorine.cpi"));
        travail->capteurs.fichierUtilisateur = dossier.filePath(QStringLiteral("Pelavorine.cpt"));
        fichiers = std::make_unique<FichierCapteurs>(travail->capteurs.fichierFourni,
                                                     travail->capteurs.fichierUtilisateur);
        EnregistrementCapteur colorimetre =
            Capteur(21, QStringLiteral("Colorimètre"), kAbsorbance, kTransmittance);
        // The colorimeter allows choosing a channel; the tests below set the chosen channel on its
        // socket's record.
        colorimetre.choixVoie = true;
        ASSERT_TRUE(FichierCapteurs::EcrireFichier(
            travail->capteurs.fichierFourni,
            {Capteur(1, QStringLiteral("Thermomètre"), kTemperature), colorimetre}));
    }

    // Dereferences without a check, so it assumes input n exists in the work.
    TypeVoie& Entree(int n) { return *regles::Entree(travail->Variables(), n); }
};
} // namespace

TEST_F(CapteursEntreesTest, DetectedSensorsGoOnTheInputsOfTheirSockets) {
    PortFactice port;
    BoiteIdentification boite(port);
    // Thermometer on socket 1 and colorimeter on socket 2.
    port.Brancher({1, 21, 0, 0});
    ASSERT_TRUE(boite.Detecter());
    const auto s = boite.Scruter(*fichiers, {});
    // The detection dialog's choice: the second channel of the colorimeter.
    boite.douilles[1]->voieChoisie = 2;
    boite.douilles[0]->voieChoisie = 1;
    // The last argument is true here, as it is for the detection at start-up in the next test.
    AffectationCapteurs(*travail).AppliquerDetection(boite, s, true);

    TypeVoie& t = Entree(0);
    EXPECT_EQ(t.Nom, QStringLiteral("TEMP"));
    EXPECT_EQ(t.Unite, QStringLiteral("°C"));
    EXPECT_EQ(t.Echelle, 26);
    EXPECT_EQ(t.DecalageCapteur, -20);
    EXPECT_EQ(t.Etat, TypeVoie::Automatique);
    EXPECT_EQ(t.Fenetres, 0x01u);
    // Input 0 is socket 1's first input.
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 0), 1u);
    // The second input of a one-channel sensor's socket, and the unchosen channel, are
    // inhibited.
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 4), 255u);
    EXPECT_FALSE(regles::EntreeEnService(Entree(4)));
    // Input 1, socket 2's first input, would take the colorimeter's channel 1, which was not
    // chosen.
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 1), 255u);
    TypeVoie& tr = Entree(5);
    EXPECT_EQ(tr.Nom, QStringLiteral("Transmit"));
    EXPECT_EQ(tr.Echelle, 20);
    // Socket 2's channel 2 shows in window 2 + 4 = 6, bit 0x20.
    EXPECT_EQ(tr.Fenetres, 0x20u); // window 6 = socket 2 + 4
    EXPECT_EQ(tr.Etat, TypeVoie::Automatique);

    // Window 1 shows the thermometer's range widened by 5 % each way, under its name.
    const DonneesFenetre* f = travail->TableDesFenetres().Donnees(1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->titreUtilisateur, QStringLiteral("Thermomètre"));
    // Range −20 to 110, a span of 130; 5 % of it is 6.5, which gives −26.5 and 116.5.
    EXPECT_NEAR(f->echelleY.minimumManuel, -26.5, 1e-9);
    EXPECT_NEAR(f->echelleY.maximumManuel, 116.5, 1e-9);
    const DonneesFenetre* f6 = travail->TableDesFenetres().Donnees(6);
    ASSERT_TRUE(f6);
    EXPECT_EQ(f6->titreUtilisateur, QStringLiteral("Colorimètre"));
    // Transmittance 0 to 100: 100 + 5 = 105.
    EXPECT_NEAR(f6->echelleY.maximumManuel, 105, 1e-9);
}

TEST_F(CapteursEntreesTest, ASensorThatGoesLeavesItsInputAsNewWithItsPointsKept) {
    PortFactice port;
    BoiteIdentification boite(port);
    port.Brancher({1, 0, 0, 0});
    ASSERT_TRUE(boite.Detecter());
    auto s = boite.Scruter(*fichiers, {});
    boite.douilles[0]->voieChoisie = 1;
    AffectationCapteurs affectation(*travail);
    affectation.AppliquerDetection(boite, s, true);
    TypeVoie& t = Entree(0);
    // Three points of 21, 22 and 23 are given to the input before the sensor leaves.
    t.FixerCapacite(3);
    for (int i = 1; i <= 3; ++i)
        t.EcrirePoint(i, 20.0 + i);
    t.NbPoints = 3;

    // Unplugged at start-up: the input keeps its sensor.
    port.Brancher({0, 0, 0, 0});
    s = boite.Scruter(*fichiers, {});
    // Passing true, as at start-up, keeps the input as it was even though the socket is empty.
    affectation.AppliquerDetection(boite, s, true);
    EXPECT_EQ(t.Nom, QStringLiteral("TEMP"));

    // Plugged and unplugged while the program runs.
    port.Brancher({1, 0, 0, 0});
    s = boite.Scruter(*fichiers, {});
    boite.douilles[0]->voieChoisie = 1;
    // With false, a sensor that goes makes its input go back to its defaults, as the checks below
    // show.
    affectation.AppliquerDetection(boite, s, false);
    port.Brancher({0, 0, 0, 0});
    s = boite.Scruter(*fichiers, {});
    affectation.AppliquerDetection(boite, s, false);
    EXPECT_EQ(t.Nom, QStringLiteral("EA0"));
    EXPECT_EQ(t.Unite, QString());
    EXPECT_EQ(t.Echelle, 1);
    EXPECT_EQ(t.DecalageCapteur, 0);
    EXPECT_EQ(t.Etat, TypeVoie::Inactif);
    EXPECT_EQ(t.NbPoints, 0);
    EXPECT_EQ(t.Fenetres, 0u);
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 0), 0u);
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 4), 0u);
    // The input's old points survive in a variable named after the channel, which is still shown
    // in window 1.
    const int copie = travail->Variables().IndexVariable(QStringLiteral("TEMP"));
    ASSERT_NE(copie, 0);
    const TypeId& garde = *travail->Variables().Variable(copie);
    EXPECT_EQ(garde.NbPoints, 3);
    EXPECT_EQ(garde.LirePoint(3), 23.0);
    EXPECT_TRUE(garde.EstAffichee(1));
}

TEST_F(CapteursEntreesTest, UserNumbersOnInputsAndTheirUpdate) {
    EnregistrementCapteur mien =
        Capteur(65537, QStringLiteral("Mon capteur"),
                {QStringLiteral("Force"), QStringLiteral("N"), 5, 1, -50, 50});
    ASSERT_TRUE(fichiers->Stocker(mien, false));
    AffectationCapteurs affectation(*travail);
    // User sensor 65537's channel 1 is put on input 2.
    affectation.AppliquerVoie(2, mien, 1);
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 2), 65537u);
    EXPECT_NE(Entree(2).Capteur, EnregistrementCapteur::Rapport); // never read as a ratio
    EXPECT_EQ(Entree(2).Nom, QStringLiteral("Force"));

    // The sensor edited: the input holding it follows.
    mien.Voie(1).courant.echelle = 7;
    mien.Voie(1).courant.unite = QStringLiteral("kN");
    // MettreAJour returns how many inputs it updated: input 2 takes the new scale and unit.
    EXPECT_EQ(affectation.MettreAJour(mien, 0), 1);
    EXPECT_EQ(Entree(2).Echelle, 7);
    EXPECT_EQ(Entree(2).Unite, QStringLiteral("kN"));

    // The byte of the input put back as it was (a cancelled form) finds the user's number.
    AffectationCapteurs::FixerCapteur(*travail, 2, 1);
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 2), 1u);
    // Writing 254 straight into the byte brings that kept user number back.
    Entree(2).Capteur = 254;
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 2), 65537u);
    // Setting 254 through FixerCapteur replaces the kept number, so the byte then reads as 254
    // itself.
    AffectationCapteurs::FixerCapteur(*travail, 2, 254);
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 2), 254u);
    AffectationCapteurs::FixerCapteur(*travail, 2, 65537);

    // A new work resets the input's byte: the number kept aside no longer counts.
    travail->PreparerNouveauTravail();
    // After a new work, the input holds no sensor, and an update of the user sensor touches no
    // input.
    EXPECT_EQ(AffectationCapteurs::CapteurDe(*travail, 2), 0u);
    EXPECT_EQ(affectation.MettreAJour(mien, 0), 0);
}

TEST_F(CapteursEntreesTest, ChannelNamesBecomeFreeValidNames) {
    const TableVariables& t = travail->Variables();
    const int slot = t.CaseDe(&Entree(3));
    EXPECT_EQ(AffectationCapteurs::NomVariable(t, QStringLiteral("Temp"), slot),
              QStringLiteral("Temp"));
    // A leading number and its space are dropped, and the parentheses are removed.
    EXPECT_EQ(AffectationCapteurs::NomVariable(t, QStringLiteral("2 O2 (mg/L)"), slot),
              QStringLiteral("O2 mg/L"));
    // Names are cut to 12 characters.
    EXPECT_EQ(AffectationCapteurs::NomVariable(t, QStringLiteral("Conductance12"), slot),
              QStringLiteral("Conductance1"));
    // A name with no usable character gives an empty result.
    EXPECT_EQ(AffectationCapteurs::NomVariable(t, QStringLiteral("%"), slot), QString());
    // Another input's name gets a number; the input's own name is its own.
    EXPECT_NE(AffectationCapteurs::NomVariable(t, QStringLiteral("EA0"), slot),
              QStringLiteral("EA0"));
    EXPECT_EQ(AffectationCapteurs::NomVariable(t, QStringLiteral("EA3"), slot),
              QStringLiteral("EA3"));
}

TEST_F(CapteursEntreesTest, ParametersFormOffersAndAppliesSensors) {
    ModeleParametres modele(*travail, travail->Interface());
    const auto offerts = modele.Capteurs();
    // The "no sensor" entry first, then the two listed supplied sensors.
    ASSERT_EQ(offerts.size(), 3u);
    EXPECT_EQ(offerts[0].texte, ModeleParametres::SansCapteur);
    EXPECT_EQ(offerts[1].numero, 1u);
    EXPECT_EQ(offerts[2].texte, QStringLiteral("Colorimètre"));

    ModeleParametres::Entree e = modele.LireEntree(6);
    ASSERT_TRUE(modele.ChoisirCapteur(6, e, 1));
    EXPECT_EQ(e.nom, QStringLiteral("TEMP"));
    EXPECT_EQ(e.echelle, 26);
    // An empty string means that the form's values were applied without error.
    EXPECT_EQ(modele.AppliquerEntree(6, e), QString());
    EXPECT_EQ(Entree(6).Echelle, 26);
    EXPECT_EQ(Entree(6).DecalageCapteur, -20);
    EXPECT_EQ(modele.LireEntree(6).capteur, 1u);
    // An unknown number is refused.
    EXPECT_FALSE(modele.ChoisirCapteur(6, e, 99));
    // No handler for a supplied sensor that does not allow it; the user's always have one.
    EXPECT_FALSE(modele.Redefinissable(1));
    ASSERT_TRUE(fichiers->Stocker(Capteur(65537, QStringLiteral("mien"), kTemperature), false));
    EXPECT_TRUE(modele.Redefinissable(65537));
    modele.Valider();
}

TEST_F(CapteursEntreesTest, HandlerCalibrationStoresTheRecordItChanged) {
    PortFactice port;
    BoiteIdentification boite(port);
    port.Brancher({1, 0, 0, 0});
    ASSERT_TRUE(boite.Detecter());
    const auto s = boite.Scruter(*fichiers, {});
    boite.douilles[0]->voieChoisie = 1;
    AffectationCapteurs(*travail).AppliquerDetection(boite, s, true);

    // The record as the file gives it: no socket of its own, the box finds it by its number.
    EnregistrementCapteur e = *fichiers->Trouver(1);
    ASSERT_EQ(e.douille, 0);
    EtalonnageCapteur::Appel vu;
    // The port is put in output direction so that the test can check Executer sets it back
    // afterwards.
    port.sens = PELAVORINE_PORT_SORTIE;
    const QString erreur = EtalonnageCapteur::Executer(
        *travail, e, &boite, [&](EnregistrementCapteur& r, const EtalonnageCapteur::Appel& a) {
            vu = a;
            r.Voie(1).courant.echelle = 27;
            return EtalonnageCapteur::Resultat::Modifie;
        });
    EXPECT_EQ(erreur, QString());
    EXPECT_EQ(vu.entree1, 0);
    // Socket 1's two inputs are passed: 0 and 0 + 4.
    EXPECT_EQ(vu.entree2, 4);
    EXPECT_TRUE(vu.boiteActive);
    EXPECT_EQ(vu.souche, QStringLiteral("SIMULATION"));
    EXPECT_EQ(fichiers->Trouver(1)->Voie(1).courant.echelle, 27);
    // A changed supplied sensor is stored in the user file, and the box's record and input 0 take
    // the new scale too.
    EXPECT_EQ(FichierCapteurs::Position(travail->capteurs.fichierUtilisateur, 1), 1);
    EXPECT_EQ(boite.douilles[0]->Voie(1).courant.echelle, 27);
    EXPECT_EQ(Entree(0).Echelle, 27);
    // The port is left in identification direction, at address 0.
    EXPECT_EQ(port.sens, PELAVORINE_PORT_IDENTIFICATION);
    EXPECT_EQ(port.ecrit, 0);

    // A failure names the sensor; the port is set back all the same; nothing is stored.
    port.sens = PELAVORINE_PORT_SORTIE;
    e.Voie(1).courant.echelle = 99;
    EXPECT_EQ(
        EtalonnageCapteur::Executer(*travail, e, &boite,
                                    [](EnregistrementCapteur&, const EtalonnageCapteur::Appel&) {
                                        return EtalonnageCapteur::Resultat::Echec;
                                    }),
        QStringLiteral("Le gestionnaire du capteur Thermomètre est introuvable ou en erreur"));
    EXPECT_EQ(port.sens, PELAVORINE_PORT_IDENTIFICATION);
    // The failed run stores nothing, so the file still gives the scale stored before.
    EXPECT_EQ(fichiers->Trouver(1)->Voie(1).courant.echelle, 27);
}
