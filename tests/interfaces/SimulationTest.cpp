// The simulated interface seen as the program sees it: a library loaded by path whose entry
// points are looked up by name. Each test loads its own copy, so that every test starts from
// a freshly loaded library.

#include "BibliothequeCopiee.h"

#include <pelavorine/interface.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every entry point the program looks up by name. The descriptor test checks that each resolves in
// the simulation library, and the ABSENTE and SANSDUREE test libraries must also export all of
// them. LireDureeMinimale is left out on purpose and checked apart, because SANSDUREE must lack
// it.
const std::vector<const char*> kPointsEntreeObligatoires = {"RenvoyerSysteme",
                                                            "FermetureDLL",
                                                            "SystemePresent",
                                                            "LireInfos",
                                                            "OkEtatSysteme",
                                                            "ProgrammerEtatSysteme",
                                                            "LireTempo",
                                                            "EcrireTempo",
                                                            "LimitesCalibreEA",
                                                            "LimitesCalibreSA",
                                                            "EcrireCalibreEA",
                                                            "EcrireGain",
                                                            "LireEA_Entier",
                                                            "LireEA_Reel",
                                                            "BinVoltEA",
                                                            "BinVoltSA",
                                                            "VoltBinEA",
                                                            "VoltBinSA",
                                                            "EcrireSA_Reel",
                                                            "LirePort",
                                                            "EcrirePort",
                                                            "LireSensPort",
                                                            "ProgrammerSensPort",
                                                            "ProgrammerTimer",
                                                            "ValiderTimer",
                                                            "DevaliderTimer",
                                                            "LireTimer",
                                                            "ProgrammerDeclenchement",
                                                            "ProgrammerSortieVoieEnAcquis",
                                                            "PreparerAcquisition",
                                                            "AcquerirTable",
                                                            "PreparerEmission",
                                                            "EmettreSorties",
                                                            "LireCalibreEA",
                                                            "LireGain",
                                                            "ProgrammerAccesRapide",
                                                            "LireCalibreSA",
                                                            "EcrireCalibreSA",
                                                            "EcrireSA_Entier",
                                                            "LireBit",
                                                            "EcrireBit",
                                                            "Declencher"};

constexpr double kPi = std::numbers::pi;

// Expected signals of the inputs at time t (µs).
double Attendu(int entree, double t) {
    // Converts µs to seconds for the two sines; the square, triangle and exponential cases work on
    // t in µs directly.
    const double s = t * 1e-6;
    switch (entree) {
    case 0:
        // EA0: a 2 V sine at 50 Hz. At t = 5000 µs, s = 0.005 and sin(2π·50·0.005) = sin(π/2) = 1,
        // giving 2 V.
        return 2.0 * std::sin(2 * kPi * 50 * s);
    case 1:
        // EA1: ±1 V square with a 20 ms period, +1 for the first 10 ms. For example t = 15000
        // gives −1.
        return std::fmod(t, 20000.0) < 10000.0 ? 1.0 : -1.0;
    case 2: {
        // EA2: triangle with a 50 ms period, rising from 0 to 3 V over the first half and falling
        // back. At t = 12500 µs, u = 0.25 and the value is 1.5 V.
        const double u = std::fmod(t, 50000.0) / 50000.0; // 0..1 over one period
        return u < 0.5 ? 6.0 * u : 6.0 * (1.0 - u);
    }
    case 3:
        // EA3: rises toward 5 V with a 10 ms time constant and restarts every 100 ms. At t = 10000
        // µs it is 5·(1 − e⁻¹) ≈ 3.16 V.
        return 5.0 * (1.0 - std::exp(-std::fmod(t, 100000.0) / 10000.0));
    case 4:
        // EA4: a 0.5 V sine at 200 Hz. The library adds noise on top of it, so tests compare EA4
        // with a wide tolerance or leave it out of the ring.
        return 0.5 * std::sin(2 * kPi * 200 * s);
    case 5:
        return 1.5;
    // Any other input, EA6 and EA7 included, is 0 V. EA6 and EA7 read back SA1 and SA2, which are
    // at 0 V after loading.
    default:
        return 0.0;
    }
}

// Half a step of the ±10 V converter.
constexpr double kDemiPas10V = 10.0 / 32768.0 / 2.0 + 1e-9;

using Bibliotheque = BibliothequeCopiee;

// The default signals must not depend on the settings of whoever runs the tests: the library
// looks for its settings in a folder that does not exist, unless a test says otherwise.
class SansReglages : public ::testing::Environment {
public:
    // Runs once before any test, so every load that does not set its own folder finds no settings
    // file and keeps the default signals.
    void SetUp() override {
        const fs::path absent =
            fs::temp_directory_path() / ("pelavorine-sans-reglages-" + std::to_string(::getpid()));
        // The pid keeps parallel test processes from sharing the path. The folder is never
        // created.
        setenv("PELAVORINE_CONFIG_DIR", absent.c_str(), 1);
    }
};
// AddGlobalTestEnvironment takes ownership of the object. The variable only exists so that the
// registration runs during static initialisation.
[[maybe_unused]] ::testing::Environment* const gSansReglages =
    ::testing::AddGlobalTestEnvironment(new SansReglages);

// The callback is a plain function pointer with no captures, so it reaches the descriptor of the
// loaded copy through this global. Charger sets it.
TypeSysteme* gSysteme = nullptr;
// Number of callbacks seen in the current block. Charger sets it back to 0, and tests reset it
// between blocks.
int gAppels = 0;
int gArretApres = 0;

// Checks that points arrive numbered 1, 2, 3… with none skipped. It raises the stop flag on point
// gArretApres; a value of 0 never stops.
void RappelCompteur(int32_t point) {
    ++gAppels;
    EXPECT_EQ(point, gAppels);
    if (gArretApres > 0 && point == gArretApres) gSysteme->arret = 1;
}

// Each test gets a freshly loaded copy and its descriptor. The Anneau, Tampon, Volts and Bloc
// helpers share slots_, so Anneau must be called before Tampon and Volts.
class Simulation : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the load. RythmeReelOuRapide shows that clearing it later changes the pace of
        // the copy that is already loaded.
        setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
        Charger();
    }

    // Loads a fresh copy of the library, which reads the settings as it loads.
    void Charger() {
        // Releases the previous copy before loading the next, so the two never coexist.
        bib_.reset();
        bib_ = std::make_unique<Bibliotheque>(PELAVORINE_SIMULATION_SO);
        // On failure, dlerror gives the loader's reason.
        ASSERT_TRUE(bib_->Chargee()) << dlerror();
// Assigns the member of the same name, typed from the global declaration with decltype and looked
// up by the stringified name.
#define RESOUDRE(nom) nom = bib_->Fonction<decltype(::nom)>(#nom)
        RESOUDRE(RenvoyerSysteme);
        RESOUDRE(SystemePresent);
        RESOUDRE(LireInfos);
        RESOUDRE(LimitesCalibreEA);
        RESOUDRE(EcrireCalibreEA);
        RESOUDRE(BinVoltEA);
        RESOUDRE(BinVoltSA);
        RESOUDRE(VoltBinEA);
        RESOUDRE(VoltBinSA);
        RESOUDRE(EcrireSA_Reel);
        RESOUDRE(LireEA_Reel);
        RESOUDRE(LirePort);
        RESOUDRE(EcrirePort);
        RESOUDRE(LireSensPort);
        RESOUDRE(ProgrammerSensPort);
        RESOUDRE(ProgrammerDeclenchement);
        RESOUDRE(ProgrammerSortieVoieEnAcquis);
        RESOUDRE(PreparerAcquisition);
        RESOUDRE(AcquerirTable);
        RESOUDRE(PreparerEmission);
        RESOUDRE(EmettreSorties);
        RESOUDRE(LireDureeMinimale);
        RESOUDRE(OkEtatSysteme);
#undef RESOUDRE
        // The descriptor belongs to this copy, so gSysteme and the counters are reset on every
        // load.
        systeme_ = RenvoyerSysteme();
        gSysteme = systeme_;
        gAppels = 0;
        gArretApres = 0;
    }

    // Writes the scan ring for these slots, in this order.
    void Anneau(std::initializer_list<int> cases) {
        // Ring encoding: anneau[0] holds the first slot, anneau[n+1] the slot that follows slot n,
        // and the last slot points back to the first. For {2, 0}: anneau[0] = 2, anneau[3] = 0,
        // anneau[1] = 2. Every other entry holds PELAVORINE_HORS_ANNEAU.
        std::fill(std::begin(systeme_->anneau), std::end(systeme_->anneau), PELAVORINE_HORS_ANNEAU);
        const std::vector<int> v(cases);
        // Remembered for Tampon and Volts, which lay scans out with this many words.
        slots_ = static_cast<int>(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            if (i == 0) systeme_->anneau[0] = static_cast<uint8_t>(v[0]);
            systeme_->anneau[v[i] + 1] = static_cast<uint8_t>(v[(i + 1) % v.size()]);
        }
    }

    // A buffer for `scans` scans of the current ring, input slots at 0.
    std::vector<int16_t> Tampon(int scans) {
        // Word 0 holds the slot count and the scans follow back to back, so slot k of scan p is at
        // 1 + p·slots + k. With 2 slots and 3 scans the buffer has 7 words.
        std::vector<int16_t> t(1 + static_cast<size_t>(scans) * slots_, 0);
        t[0] = static_cast<int16_t>(slots_);
        return t;
    }

    double Volts(const std::vector<int16_t>& t, int scan, int slot) {
        // Converts with calibre 1, the ±10 V calibre, whose half step is kDemiPas10V.
        return BinVoltEA(t[1 + static_cast<size_t>(scan) * slots_ + slot], 1);
    }

    // Runs a block on the current ring; returns the code and the points acquired.
    std::pair<int, int> Bloc(std::vector<int16_t>& tampon, int points, int echantillons,
                             double periode, PelavorineProcedurePoint rappel = nullptr) {
        // Arguments are points, samples per point, point period in µs, an unused pointer, and the
        // callback.
        PreparerAcquisition(points, echantillons, periode, nullptr, rappel);
        // Starts at −1, so a library that never writes the count is noticed.
        int32_t acquis = -1;
        const int code = AcquerirTable(tampon.data(), &acquis);
        return {code, acquis};
    }

    std::unique_ptr<Bibliotheque> bib_;
    TypeSysteme* systeme_ = nullptr;
    int slots_ = 0;

    // These members share their names with the exported functions, so calls inside the fixture
    // reach this copy and not any global symbol.
    decltype(&::RenvoyerSysteme) RenvoyerSysteme = nullptr;
    decltype(&::SystemePresent) SystemePresent = nullptr;
    decltype(&::LireInfos) LireInfos = nullptr;
    decltype(&::LimitesCalibreEA) LimitesCalibreEA = nullptr;
    decltype(&::EcrireCalibreEA) EcrireCalibreEA = nullptr;
    decltype(&::BinVoltEA) BinVoltEA = nullptr;
    decltype(&::BinVoltSA) BinVoltSA = nullptr;
    decltype(&::VoltBinEA) VoltBinEA = nullptr;
    decltype(&::VoltBinSA) VoltBinSA = nullptr;
    decltype(&::EcrireSA_Reel) EcrireSA_Reel = nullptr;
    decltype(&::LireEA_Reel) LireEA_Reel = nullptr;
    decltype(&::LirePort) LirePort = nullptr;
    decltype(&::EcrirePort) EcrirePort = nullptr;
    decltype(&::LireSensPort) LireSensPort = nullptr;
    decltype(&::ProgrammerSensPort) ProgrammerSensPort = nullptr;
    decltype(&::ProgrammerDeclenchement) ProgrammerDeclenchement = nullptr;
    decltype(&::ProgrammerSortieVoieEnAcquis) ProgrammerSortieVoieEnAcquis = nullptr;
    decltype(&::PreparerAcquisition) PreparerAcquisition = nullptr;
    decltype(&::AcquerirTable) AcquerirTable = nullptr;
    decltype(&::PreparerEmission) PreparerEmission = nullptr;
    decltype(&::EmettreSorties) EmettreSorties = nullptr;
    decltype(&::LireDureeMinimale) LireDureeMinimale = nullptr;
    decltype(&::OkEtatSysteme) OkEtatSysteme = nullptr;
};

TEST_F(Simulation, DescripteurEtPointsEntree) {
    for (const char* nom : kPointsEntreeObligatoires)
        EXPECT_NE(bib_->Symbole(nom), nullptr) << nom;
    EXPECT_NE(bib_->Symbole("LireDureeMinimale"), nullptr);

    // Reading raw bytes at fixed offsets pins the binary layout the program depends on,
    // independent of the field names in the header.
    const auto* octets = reinterpret_cast<const uint8_t*>(systeme_);
    // Both texts are length-prefixed: a length byte at offset 0 with the name from offset 1, and a
    // length byte at 21 with the description from 22.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(octets + 1), octets[0]), "SIMULATION");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(octets + 22), octets[21]),
              "Signaux simul\xE9s");
    EXPECT_EQ(octets[48], 0); // first input
    EXPECT_EQ(octets[49], 7); // last input
    EXPECT_EQ(octets[50], 1); // first output
    EXPECT_EQ(octets[51], 2); // last output
    EXPECT_EQ(octets[56], 2); // logic ports
    EXPECT_EQ(octets[58], 0); // stop flag
    // An int32 at offset 40 must be 0 on load.
    EXPECT_EQ(*reinterpret_cast<const int32_t*>(octets + 40), 0);
    EXPECT_NE(systeme_->procedureBloc, nullptr);
    EXPECT_NE(SystemePresent(), 0);

    // Kind 1 names inputs EA0 to EA7 and gives an empty text past the last one, matching the 0 and
    // 7 read from the descriptor.
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(std::string(LireInfos(1, i, 0)), "EA" + std::to_string(i));
    EXPECT_STREQ(LireInfos(1, 8, 0), "");
    // Kind 2 names the outputs and answers SA1 for 1 and SA2 for 10. Other numbers, such as 3,
    // give an empty text.
    EXPECT_STREQ(LireInfos(2, 1, 0), "SA1");
    EXPECT_STREQ(LireInfos(2, 10, 0), "SA2");
    EXPECT_STREQ(LireInfos(2, 3, 0), "");
    EXPECT_STREQ(LireInfos(3, 1, 4), "1");
    EXPECT_STRNE(LireInfos(3, 2, 1), "");
    EXPECT_STREQ(LireInfos(3, 3, 1), "");
    EXPECT_STRNE(LireInfos(4, 0, -1), "-");
    EXPECT_STREQ(LireInfos(6, 0, 1), "");
    // Only bits 0x200 and 0x800 are accepted among those probed.
    EXPECT_TRUE(OkEtatSysteme(0x200));
    EXPECT_TRUE(OkEtatSysteme(0x800));
    for (int bit : {0x100, 0x400, 0x1000})
        EXPECT_FALSE(OkEtatSysteme(bit)) << bit;

    // The ports end where LireSensPort answers 5.
    EXPECT_NE(LireSensPort(1), 5);
    EXPECT_NE(LireSensPort(2), 5);
    // A direction of 5 marks the end of the ports. Ports 1 and 2 exist and port 3 does not,
    // matching the port count of 2 at offset 56.
    EXPECT_EQ(LireSensPort(3), 5);
}

TEST_F(Simulation, CalibresEtCodesBruts) {
    struct Cas {
        int calibre;
        double pleineEchelle;
        const char* libelle;
    };
    // Three calibres: ±10, ±5 and ±1 V.
    for (const Cas& c : {Cas{1, 10.0, "+/-10V"}, Cas{2, 5.0, "+/-5V"}, Cas{3, 1.0, "+/-1V"}}) {
        SCOPED_TRACE(c.calibre);
        EXPECT_STREQ(LireInfos(4, 3, c.calibre), c.libelle);
        EXPECT_STREQ(LireInfos(5, 1, c.calibre), c.libelle);
        double mini = 0, maxi = 0;
        LimitesCalibreEA(0, static_cast<uint8_t>(c.calibre), &mini, &maxi);
        EXPECT_DOUBLE_EQ(mini, -c.pleineEchelle);
        EXPECT_DOUBLE_EQ(maxi, c.pleineEchelle);
        // One 16-bit code step. For ±5 V this is 5/32768 ≈ 153 µV. A round trip within half a step
        // means conversion rounds to the nearest code.
        const double pas = c.pleineEchelle / 32768.0;
        const auto cal = static_cast<uint8_t>(c.calibre);
        // Stops at 0.9999 because +1 full scale would need code 32768, which saturates to 32767 as
        // the next checks show.
        for (double f : {-1.0, -0.731, -0.5, 0.0, 1e-3, 0.25, 0.9999}) {
            const double v = f * c.pleineEchelle;
            EXPECT_NEAR(BinVoltEA(VoltBinEA(v, cal), cal), v, pas / 2 + 1e-12) << v;
            EXPECT_NEAR(BinVoltSA(VoltBinSA(v, cal), cal), v, pas / 2 + 1e-12) << v;
        }
        // Out of range voltages saturate at the ends of the 16-bit code.
        EXPECT_EQ(VoltBinEA(3 * c.pleineEchelle, cal), 32767);
        EXPECT_EQ(VoltBinEA(-3 * c.pleineEchelle, cal), -32768);
        // NaN maps to code 0 and is not saturated.
        EXPECT_EQ(VoltBinSA(NAN, cal), 0);
    }
    // Calibre 4 does not exist, so its labels are empty.
    EXPECT_STREQ(LireInfos(4, 0, 4), "");
    EXPECT_STREQ(LireInfos(5, 2, 4), "");
}

TEST_F(Simulation, DureeMinimale) {
    struct Cas {
        int entrees, sorties, echantillons;
        double attendu;
    };
    // Every expected value is 10 µs per input plus output. For example 4 inputs and 2 outputs give
    // 60 µs, and the 8 samples per point of that case do not add to it.
    for (const Cas& c : {Cas{0, 0, 1, 0}, Cas{1, 0, 1, 10}, Cas{2, 0, 1, 20}, Cas{1, 1, 1, 20},
                         Cas{4, 2, 8, 60}, Cas{8, 2, 1, 100}})
        EXPECT_DOUBLE_EQ(LireDureeMinimale(c.entrees, c.sorties, c.echantillons), c.attendu)
            << c.entrees << " " << c.sorties << " " << c.echantillons;
}

TEST_F(Simulation, SignauxAuxInstantsDesPoints) {
    struct Cas {
        double periode;
        int points;
    };
    // 45 points at 1 ms and 40 at 7 ms cover different stretches of each signal's period.
    for (const Cas& c : {Cas{1000, 45}, Cas{7000, 40}}) {
        SCOPED_TRACE(c.periode);
        // Both cases start from t = 0, so point p is expected at exactly p·period. All slots of
        // one scan are compared with the same instant.
        SystemePresent(); // the clock starts again at 0
        Anneau({0, 1, 2, 3, 5});
        // EA4 is left out because its noise would exceed a half step.
        const int entrees[] = {0, 1, 2, 3, 5};
        auto tampon = Tampon(c.points);
        const auto [code, acquis] = Bloc(tampon, c.points, 1, c.periode);
        ASSERT_EQ(code, 0);
        ASSERT_EQ(acquis, c.points);
        for (int p = 0; p < c.points; ++p)
            for (int k = 0; k < 5; ++k)
                ASSERT_NEAR(Volts(tampon, p, k), Attendu(entrees[k], p * c.periode), kDemiPas10V)
                    << "EA" << entrees[k] << " point " << p;
    }
}

// Consecutive blocks continue the clock: point p of the second block is at (10 + p)·1000 µs. Only
// selecting the interface again restarts it at 0.
TEST_F(Simulation, HorlogeContinueEntreBlocsEtRepartALaSelection) {
    // Slot 0 is EA2 and slot 1 is EA0.
    Anneau({2, 0});
    auto premier = Tampon(10);
    ASSERT_EQ(Bloc(premier, 10, 1, 1000).first, 0);
    auto second = Tampon(10);
    ASSERT_EQ(Bloc(second, 10, 1, 1000).first, 0);
    for (int p = 0; p < 10; ++p) {
        EXPECT_NEAR(Volts(premier, p, 0), Attendu(2, p * 1000.0), kDemiPas10V);
        EXPECT_NEAR(Volts(second, p, 0), Attendu(2, (10 + p) * 1000.0), kDemiPas10V);
        EXPECT_NEAR(Volts(second, p, 1), Attendu(0, (10 + p) * 1000.0), kDemiPas10V);
    }
    SystemePresent();
    auto apres = Tampon(3);
    ASSERT_EQ(Bloc(apres, 3, 1, 1000).first, 0);
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(Volts(apres, p, 0), Attendu(2, p * 1000.0), kDemiPas10V);
}

TEST_F(Simulation, MoyenneReduitLeBruit) {
    // Restarts the clock and measures the RMS error of EA4 over 400 points against its noiseless
    // sine.
    auto ecartType = [&](int echantillons) {
        SystemePresent();
        Anneau({4});
        auto tampon = Tampon(400);
        EXPECT_EQ(Bloc(tampon, 400, echantillons, 730).first, 0);
        double somme = 0;
        for (int p = 0; p < 400; ++p) {
            const double e = Volts(tampon, p, 0) - Attendu(4, p * 730.0);
            somme += e * e;
        }
        return std::sqrt(somme / 400);
    };
    const double seul = ecartType(1);
    const double moyenne16 = ecartType(16);
    // One sample carries about 0.05 V RMS of noise.
    EXPECT_GT(seul, 0.04);
    EXPECT_LT(seul, 0.06);
    // Averaging 16 independent samples would divide the noise by 4. The test only asks for 2.5.
    EXPECT_LT(moyenne16, seul / 2.5);
}

// Without a callback, one point of 6 samples returns the 6 raw scans (6 acquired) and does not
// average them.
TEST_F(Simulation, LectureDUnPointRendChaqueEchantillon) {
    Anneau({4, 5});
    auto tampon = Tampon(6);
    const auto [code, acquis] = Bloc(tampon, 1, 6, 20);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(acquis, 6);
    bool differents = false;
    for (int s = 0; s < 6; ++s) {
        EXPECT_NEAR(Volts(tampon, s, 1), 1.5, kDemiPas10V);
        // Word 1 + 2s is EA4 of scan s. Its raw codes must not all be equal.
        differents = differents || tampon[1 + s * 2] != tampon[1];
    }
    EXPECT_TRUE(differents) << "EA4 carries noise: its unaveraged samples differ";

    // A block of one point has a point callback: one averaged scan, nothing written past it.
    auto bloc = Tampon(2);
    // Words 3 and 4 form a second scan, filled with a marker that must survive.
    bloc[3] = bloc[4] = 12345;
    // With a callback, the same one-point block writes a single averaged scan and calls back once.
    const auto [codeBloc, acquisBloc] = Bloc(bloc, 1, 6, 20, RappelCompteur);
    EXPECT_EQ(codeBloc, 0);
    EXPECT_EQ(acquisBloc, 1);
    EXPECT_EQ(gAppels, 1);
    EXPECT_NEAR(Volts(bloc, 0, 1), 1.5, kDemiPas10V);
    EXPECT_EQ(bloc[3], 12345);
    EXPECT_EQ(bloc[4], 12345);
}

TEST_F(Simulation, DeclenchementSurEntree) {
    // The block starts at the first point where EA0 has crossed the level that way.
    struct Cas {
        int condition;
        double niveau;
        double periode;
    };
    // Condition 0 is checked against a rising crossing and 1 against a falling one. For level 1.0,
    // a = asin(0.5) = π/6. Rising gives 1666.7 µs, so at 100 µs per point the first point is
    // ceil(16.67)·100 = 1700 µs. Falling uses π − π/6 and gives 8333.3 µs, so the first point is
    // 8400 µs.
    for (const Cas& c : {Cas{0, 1.0, 100}, Cas{1, 1.0, 100}, Cas{0, -0.5, 330}, Cas{1, 0.3, 250}}) {
        SCOPED_TRACE(testing::Message() << c.condition << " " << c.niveau << " " << c.periode);
        // Restarts the clock so the crossing is computed from t = 0.
        SystemePresent();
        ProgrammerDeclenchement(0, c.niveau, c.condition);
        Anneau({0});
        auto tampon = Tampon(5);
        ASSERT_EQ(Bloc(tampon, 5, 1, c.periode).first, 0);
        // EA0 is 2 sin(ωt), so the phase at which it reaches the level is asin(level/2).
        const double a = std::asin(c.niveau / 2.0);
        double phase = c.condition == 0 ? a : kPi - a;
        // A negative level is first reached rising in the second half period, hence the 2π shift.
        if (phase < 0) phase += 2 * kPi;
        const double croisement = phase / (2 * kPi * 50) * 1e6;
        // The first point is the first multiple of the period at or after the crossing.
        const double debut = std::ceil(croisement / c.periode) * c.periode;
        for (int p = 0; p < 5; ++p)
            EXPECT_NEAR(Volts(tampon, p, 0), Attendu(0, debut + p * c.periode), kDemiPas10V);
    }
}

TEST_F(Simulation, DeclenchementsSansAttenteOuSansFin) {
    // Port 1 holds 0x81 for the port triggers below.
    EcrirePort(1, 0x81);
    struct Cas {
        int source;
        double niveau;
        int condition;
        bool demarre;
    };
    // With port 1 at 0x81: source 10 with mask 0x81 under condition 4 starts and 0x83 does not;
    // 0x06 under condition 3 starts and 0x01 does not. Source 70 starts at once. EA0 never reaches
    // 5 V, and EA5 stays at 1.5 V so it never falls through 1.0.
    for (const Cas& c : {Cas{70, 0, 0, true}, Cas{10, 0x81, 4, true}, Cas{10, 0x06, 3, true},
                         Cas{10, 0x83, 4, false}, Cas{10, 0x01, 3, false}, Cas{0, 5.0, 0, false},
                         Cas{5, 1.0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.source << " " << c.niveau << " " << c.condition);
        SystemePresent();
        ProgrammerDeclenchement(c.source, c.niveau, c.condition);
        Anneau({2});
        auto tampon = Tampon(3);
        const auto [code, acquis] = Bloc(tampon, 3, 1, 1000);
        if (c.demarre) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(acquis, 3);
            // A block that starts does so without waiting: its first point is EA2 at t = 0.
            EXPECT_NEAR(Volts(tampon, 0, 0), Attendu(2, 0), kDemiPas10V);
        } else {
            // A trigger that never comes fails the block instead of blocking for ever.
            EXPECT_NE(code, 0);
            // A trigger that never comes gets a code of its own, different from a stop.
            EXPECT_NE(code, PELAVORINE_ACQUISITION_INTERROMPUE);
            EXPECT_EQ(acquis, 0);
        }
    }
}

TEST_F(Simulation, ArretDepuisLeRappel) {
    Anneau({0, 1});
    // The stop flag alone ends the run after this block: the block is finished.
    gArretApres = 10;
    auto entier = Tampon(100);
    EXPECT_EQ(Bloc(entier, 100, 1, 1000, RappelCompteur), std::make_pair(0, 100));
    EXPECT_EQ(gAppels, 100);

    // With the long-block flag the block is cut short at the stop.
    systeme_->arret = 0;
    // RappelCompteur expects point 1 again.
    gAppels = 0;
    // The |= keeps whatever other flags are already set.
    systeme_->drapeaux |= PELAVORINE_ARRET_BLOC_LONG;
    auto tampon = Tampon(100);
    const auto [code, acquis] = Bloc(tampon, 100, 1, 1000, RappelCompteur);
    EXPECT_EQ(code, PELAVORINE_ACQUISITION_INTERROMPUE);
    EXPECT_EQ(acquis, 10);
    EXPECT_EQ(gAppels, 10);
    // Scan 10, the first one after the stop, keeps its initial 0.
    EXPECT_EQ(tampon[1 + 10 * 2], 0) << "nothing written past the stop";
    EXPECT_EQ(systeme_->arret, 1) << "the program reads the flag back";

    // The flag still set: the next block stops at once.
    auto suivant = Tampon(5);
    // The flag stays set from the previous block, so no callback may run.
    gAppels = 0;
    gArretApres = 0;
    EXPECT_EQ(Bloc(suivant, 5, 1, 1000, RappelCompteur),
              std::make_pair(PELAVORINE_ACQUISITION_INTERROMPUE, 0));
    EXPECT_EQ(gAppels, 0);
}

TEST_F(Simulation, RythmeReelOuRapide) {
    Anneau({0});
    using namespace std::chrono;
    // Times one block of the given number of points at 1 ms per point on ring {0}.
    auto duree = [&](int points) {
        auto tampon = Tampon(points);
        const auto debut = steady_clock::now();
        EXPECT_EQ(Bloc(tampon, points, 1, 1000).first, 0);
        return steady_clock::now() - debut;
    };
    // 10 s of simulated time in fast mode.
    EXPECT_LT(duree(10000), seconds(5));
    // The library tells the program so: it then leaves it no pause either.
    EXPECT_TRUE(OkEtatSysteme(PELAVORINE_ETAT_HORS_TEMPS_REEL));
    // The variable is cleared without reloading, so the pace is chosen at block time. 30 points of
    // 1 ms must then take at least 30 ms.
    unsetenv("PELAVORINE_SIMULATION_FAST");
    EXPECT_GE(duree(30), milliseconds(30));
    EXPECT_FALSE(OkEtatSysteme(PELAVORINE_ETAT_HORS_TEMPS_REEL));
}

TEST_F(Simulation, TropDePoints) {
    Anneau({0, 1});
    // The buffer is sized for 32001 scans so it can be reused for the 32000-point block.
    auto tampon = Tampon(32001);
    // 32000 points is the most accepted. One more is refused before anything is written, so word 1
    // keeps its 0.
    EXPECT_EQ(Bloc(tampon, 32001, 1, 10).first, PELAVORINE_TROP_DE_POINTS);
    EXPECT_EQ(tampon[1], 0);
    EXPECT_EQ(Bloc(tampon, 32000, 1, 10), std::make_pair(0, 32000));
}

TEST_F(Simulation, AnneauOuTamponIncoherentRefuse) {
    Anneau({0, 1});
    auto tampon = Tampon(4);
    // The refusal must come before writing, so every data word stays 0.
    tampon[0] = 3; // word 0 says 3 slots, the ring has 2
    EXPECT_NE(Bloc(tampon, 4, 1, 100).first, 0);
    for (size_t i = 1; i < tampon.size(); ++i)
        ASSERT_EQ(tampon[i], 0);

    // Inputs run from 0 to 7, so 8 is refused.
    Anneau({0, 8}); // input 8 does not exist here
    auto autre = Tampon(4);
    EXPECT_NE(Bloc(autre, 4, 1, 100).first, 0);

    Anneau({0, 1});
    // Entry 2 is the successor of slot 1. Pointing it at 1 gives 0 → 1 → 1 → …, which never
    // returns to 0.
    systeme_->anneau[2] = 1; // slot 1 points back to itself: the ring never closes
    auto boucle = Tampon(4);
    EXPECT_NE(Bloc(boucle, 4, 1, 100).first, 0);
    PreparerAcquisition(4, 1, 100, nullptr, nullptr);
    int32_t acquis = -1;
    // A null buffer is refused, and the acquired count is still set, to 0.
    EXPECT_NE(AcquerirTable(nullptr, &acquis), 0);
    EXPECT_EQ(acquis, 0);
}

TEST_F(Simulation, SortiesRebouclees) {
    // EA6 reads SA1 back, and EA7 reads SA2. After loading both outputs are at 0 V.
    EXPECT_NEAR(LireEA_Reel(6, 1), 0.0, kDemiPas10V);
    EcrireSA_Reel(1, 2.5);
    EcrireSA_Reel(2, -1.25);
    // Two half steps allow for rounding both the output code and the input code.
    EXPECT_NEAR(LireEA_Reel(6, 8), 2.5, 2 * kDemiPas10V);
    EXPECT_NEAR(LireEA_Reel(7, 8), -1.25, 2 * kDemiPas10V);

    // During a block: SA1 emits its own samples, SA2 repeats EA0 of the same scan.
    Anneau({9, 0, 6, 10, 7});
    const int points = 20;
    auto tampon = Tampon(points);
    ProgrammerSortieVoieEnAcquis(0, 0);
    for (int p = 0; p < points; ++p) {
        // SA1 ramps by 0.4 V per point from −4 V, reaching 0.4·19 − 4 = 3.6 V at point 19.
        tampon[1 + p * 5] = static_cast<int16_t>(VoltBinSA(0.4 * p - 4.0, 1));
        // The marker is −2 times the distance in slots: 3 slots back from slot 3 is slot 1, EA0.
        tampon[1 + p * 5 + 3] = -2 * 3; // EA0 lies three slots back
        ProgrammerSortieVoieEnAcquis(10, 0);
    }
    ASSERT_EQ(Bloc(tampon, points, 1, 1000).first, 0);
    for (int p = 0; p < points; ++p) {
        SCOPED_TRACE(p);
        // EA6 reads, in the same scan, the value SA1 has just been given.
        EXPECT_NEAR(Volts(tampon, p, 2), 0.4 * p - 4.0, 2 * kDemiPas10V);
        // Compares raw codes: EA7 gets EA0's code through SA2 unchanged.
        EXPECT_EQ(tampon[1 + p * 5 + 4], tampon[1 + p * 5 + 1]) << "EA7 = EA0 through SA2";
        EXPECT_EQ(tampon[1 + p * 5 + 3], -6) << "the marker stays for the program";
    }
    // After the block SA1 keeps its last sample, 3.6 V.
    EXPECT_NEAR(LireEA_Reel(6, 1), 0.4 * (points - 1) - 4.0, 2 * kDemiPas10V);
}

TEST_F(Simulation, EmissionEtArret) {
    Anneau({9, 10});
    auto tampon = Tampon(3);
    for (int p = 0; p < 3; ++p) {
        // SA1 gets +1, +2, +3 V and SA2 gets −1, −2, −3 V over the three points.
        tampon[1 + p * 2] = static_cast<int16_t>(VoltBinSA(p + 1.0, 1));
        tampon[2 + p * 2] = static_cast<int16_t>(VoltBinSA(-(p + 1.0), 1));
    }
    PreparerEmission(3, 2, 100, 0, 0);
    EXPECT_EQ(EmettreSorties(tampon.data()), 0);
    // After emission each output holds its last value, +3 V and −3 V.
    EXPECT_NEAR(LireEA_Reel(6, 1), 3.0, 2 * kDemiPas10V);
    EXPECT_NEAR(LireEA_Reel(7, 1), -3.0, 2 * kDemiPas10V);

    // SA1 is set to 0 V so any emission would show on EA6.
    EcrireSA_Reel(1, 0);
    systeme_->arret = 1;
    PreparerEmission(3, -1, 100, 0, 0);
    // With the stop flag already set, emission returns the stop code and SA1 stays at 0 V.
    EXPECT_EQ(EmettreSorties(tampon.data()), PELAVORINE_ACQUISITION_INTERROMPUE);
    EXPECT_NEAR(LireEA_Reel(6, 1), 0.0, kDemiPas10V);
}

TEST_F(Simulation, PortsLogiques) {
    // A nonzero return means the direction was accepted. A port set to direction 1 reads back what
    // was written to it.
    EXPECT_NE(ProgrammerSensPort(1, 1), 0);
    EXPECT_EQ(LireSensPort(1), 1);
    EcrirePort(1, 0xA5);
    EXPECT_EQ(LirePort(1), 0xA5);
    EXPECT_NE(ProgrammerSensPort(1, 0), 0);
    EXPECT_EQ(LireSensPort(1), 0);
    EXPECT_EQ(ProgrammerSensPort(1, 3), 0) << "only the last port carries the box";
    // Port 3 does not exist.
    EXPECT_EQ(ProgrammerSensPort(3, 1), 0);
}

// The variables that locate the settings file, given back as they were at the end of a test.
class VariablesReglages {
public:
    // Records each variable, or that it was unset, so the destructor can unset a variable a test
    // created and not just restore values.
    VariablesReglages() {
        for (const char* nom : {"PELAVORINE_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"})
            if (const char* v = std::getenv(nom))
                avant_[nom] = v;
            else
                avant_[nom] = std::nullopt;
    }
    ~VariablesReglages() {
        for (const auto& [nom, valeur] : avant_)
            if (valeur)
                setenv(nom.c_str(), valeur->c_str(), 1);
            else
                unsetenv(nom.c_str());
    }
    // Copying is deleted so the variables are restored exactly once.
    VariablesReglages(const VariablesReglages&) = delete;
    VariablesReglages& operator=(const VariablesReglages&) = delete;

private:
    std::map<std::string, std::optional<std::string>> avant_;
};

// A folder of its own, removed at the end.
class DossierTemporaire {
public:
    DossierTemporaire() {
        // The counter keeps names unique within the process, and the pid keeps them apart across
        // processes.
        static int numero = 0;
        chemin_ = fs::temp_directory_path() / ("pelavorine-reglages-" + std::to_string(::getpid()) +
                                               "-" + std::to_string(++numero));
        fs::create_directories(chemin_);
    }
    ~DossierTemporaire() {
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::error_code ignore;
        fs::remove_all(chemin_, ignore);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;
    const fs::path& Chemin() const { return chemin_; }

private:
    fs::path chemin_;
};

void EcrireFichier(const fs::path& fichier, const std::string& texte) {
    fs::create_directories(fichier.parent_path());
    // Binary mode writes the bytes unchanged, so the CRLF case reaches the library as written.
    std::ofstream(fichier, std::ios::binary) << texte;
}

double Carre1V100Hz(double t) {
    // The expected signal for "CARRE 1 100": 1 V, period 10 ms, +1 V for the first 5 ms.
    return std::fmod(t, 10000.0) < 5000.0 ? 1.0 : -1.0;
}

TEST_F(Simulation, SignauxLusDansLesReglages) {
    // Where the folder named by each variable puts the program's settings file.
    enum class Dossier { Configuration, Xdg, Maison };
    struct Cas {
        const char* nom;
        Dossier dossier;
        std::string ini;
        // Inputs missing from the map are compared with Attendu.
        std::map<int, std::function<double(double)>> signaux; // the others keep their default
    };
    // First case: only the [SIMULATION] group is read, spaces around keys and values are allowed,
    // and a ';' line is ignored. Second case: quotes, CRLF and the XDG folder. Third case: the
    // last value of a key wins even when it is unreadable, so EA1 falls back to its default.
    std::vector<Cas> cas = {
        {"valeurs sans guillemets, seul le groupe SIMULATION compte",
         Dossier::Configuration,
         "[General]\nEA1=CONSTANTE 4\n\n[SIMULATION]\nEA0=CARRE 1 100\n  EA1 = CONSTANTE -0.75 \n"
         "; EA2=CONSTANTE 4\nEA4=CONSTANTE 3\n[AUTRE]\nEA3=CONSTANTE 4\nEA5=CONSTANTE 4\n",
         {{0, Carre1V100Hz}, {1, [](double) { return -0.75; }}, {4, [](double) { return 3.0; }}}},
        {"valeurs entre guillemets, fins de ligne CRLF, dossier XDG",
         Dossier::Xdg,
         "\xEF\xBB\xBF[SIMULATION]\r\nEA0=\"CARRE 1 100\"\r\nEA1=\"CONSTANTE -0.75\"\r\n"
         "EA2=TRIANGLE 2 25 1\r\nEA5=SINUS 0.5 10 -1\r\n",
         {{0, Carre1V100Hz},
          {1, [](double) { return -0.75; }},
          {2,
           [](double t) {
               // TRIANGLE 2 25 1: a 40 ms period (25 Hz), amplitude 2 around 1 V. u = 0 gives −1 V
               // and u = 0.5 gives 3 V.
               const double u = std::fmod(t, 40000.0) / 40000.0;
               return 1.0 + 2.0 * (u < 0.5 ? 4.0 * u - 1.0 : 3.0 - 4.0 * u);
           }},
          {5, [](double t) { return -1.0 + 0.5 * std::sin(2 * kPi * 10 * t * 1e-6); }}}},
        {"la dernière valeur compte, même illisible; dossier personnel",
         Dossier::Maison,
         "[SIMULATION]\nEA1=CONSTANTE 2\nEA1=CARRE 1 0\nEA6=CONSTANTE 4\nEA0=CONSTANTE 1\n"
         "EA0=CONSTANTE 0.25\n",
         {{0, [](double) { return 0.25; }}}},
    };
    // An unreadable value leaves the default signal, whatever the input.
    for (const char* illisible :
         {"SINUS deux 50", "TRIANGLE 1 nan", "CONSTANTE nan", "CONSTANTE inf", "CONSTANTE",
          "CONSTANTE 1 2", "CARRE 1 100 0 7", "CARRE 1 0", "SINUS 1 -50", "SINUS 1 1e-310",
          "CARRE 1e308 10 1e308", "BIDON 1 2", "\"SINUS 1 50", "SINUS 1,5 50", "", "SINUS 2 50x"}) {
        // Each unreadable value is tried on EA1 and on EA4, as a case of its own with every input
        // at its default.
        for (int entree : {1, 4})
            cas.push_back({illisible,
                           Dossier::Configuration,
                           "[SIMULATION]\nEA" + std::to_string(entree) + "=" + illisible + "\n",
                           {}});
    }
    const int entrees[] = {0, 1, 2, 3, 4, 5};
    // 90 points at 700 µs cover 63 ms, more than a period of each default signal except EA3.
    const double periode = 700;
    const int points = 90;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case restores the three variables at the end of its iteration, so the next case
        // starts from the same environment.
        VariablesReglages variables;
        DossierTemporaire dossier;
        // The file sits under Quandrel in the chosen folder. For HOME it sits under .config
        // instead.
        fs::path fichier = dossier.Chemin() / "Quandrel" / "Pelavorine2003.ini";
        switch (c.dossier) {
        case Dossier::Configuration:
            setenv("PELAVORINE_CONFIG_DIR", dossier.Chemin().c_str(), 1);
            break;
        case Dossier::Xdg:
            unsetenv("PELAVORINE_CONFIG_DIR");
            setenv("XDG_CONFIG_HOME", dossier.Chemin().c_str(), 1);
            break;
        case Dossier::Maison:
            unsetenv("PELAVORINE_CONFIG_DIR");
            unsetenv("XDG_CONFIG_HOME");
            setenv("HOME", dossier.Chemin().c_str(), 1);
            fichier = dossier.Chemin() / ".config" / "Quandrel" / "Pelavorine2003.ini";
            break;
        }
        EcrireFichier(fichier, c.ini);
        // The library reads its settings while loading, so it must load after the file is written.
        Charger();
        Anneau({0, 1, 2, 3, 4, 5});
        auto tampon = Tampon(points);
        ASSERT_EQ(Bloc(tampon, points, 1, periode), std::make_pair(0, points));
        for (int p = 0; p < points; ++p)
            for (int k = 0; k < 6; ++k) {
                const double t = p * periode;
                const auto regle = c.signaux.find(entrees[k]);
                const bool defaut = regle == c.signaux.end();
                // The default EA4 carries a noise of 0.05 V r.m.s.
                const double tolerance = defaut && entrees[k] == 4 ? 0.35 : kDemiPas10V;
                ASSERT_NEAR(Volts(tampon, p, k), defaut ? Attendu(entrees[k], t) : regle->second(t),
                            tolerance)
                    << "EA" << entrees[k] << " point " << p;
            }
    }
}

TEST_F(Simulation, ReglagesRelusALaSelection) {
    VariablesReglages variables;
    DossierTemporaire dossier;
    setenv("PELAVORINE_CONFIG_DIR", dossier.Chemin().c_str(), 1);
    const fs::path fichier = dossier.Chemin() / "Quandrel" / "Pelavorine2003.ini";
    EcrireFichier(fichier, "[SIMULATION]\nEA0=CARRE 1 100\n");
    Charger();
    Anneau({0});
    auto avant = Tampon(20);
    ASSERT_EQ(Bloc(avant, 20, 1, 1000).first, 0);
    for (int p = 0; p < 20; ++p)
        EXPECT_NEAR(Volts(avant, p, 0), Carre1V100Hz(p * 1000.0), kDemiPas10V) << p;

    // Settings changed by the program take effect when it selects the interface again; a
    // file gone leaves the default signal.
    EcrireFichier(fichier, "[SIMULATION]\nEA0=CONSTANTE 2.5\n");
    // Selecting the interface again rereads the settings and also restarts the clock at 0.
    SystemePresent();
    auto apres = Tampon(3);
    ASSERT_EQ(Bloc(apres, 3, 1, 1000).first, 0);
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(Volts(apres, p, 0), 2.5, kDemiPas10V) << p;
    fs::remove(fichier);
    SystemePresent();
    auto sansFichier = Tampon(3);
    ASSERT_EQ(Bloc(sansFichier, 3, 1, 1000).first, 0);
    for (int p = 0; p < 3; ++p)
        EXPECT_NEAR(Volts(sansFichier, p, 0), Attendu(0, p * 1000.0), kDemiPas10V) << p;
}

// Reads the identification box on port 2 the way the program does.
TEST(SimulationIdentification, BoitierSurLeDernierPort) {
    // Unset right after loading; the box still gives these values later, so they are read during
    // the load.
    setenv("PELAVORINE_SIMULATION_CAPTEURS", "12,201,7,254", 1);
    Bibliotheque bib(PELAVORINE_SIMULATION_SO);
    unsetenv("PELAVORINE_SIMULATION_CAPTEURS");
    ASSERT_TRUE(bib.Chargee());
    auto sens = bib.Fonction<decltype(::ProgrammerSensPort)>("ProgrammerSensPort");
    auto ecrire = bib.Fonction<decltype(::EcrirePort)>("EcrirePort");
    auto lire = bib.Fonction<decltype(::LirePort)>("LirePort");
    // Port 2 accepts direction 3, which port 1 refuses in PortsLogiques.
    ASSERT_NE(sens(2, 3), 0);
    ecrire(2, 0);
    int s = 0, t = 0;
    // Writes addresses 0 to 15 and collects bit 4 of each read: addresses 8 to 15 must all give 1,
    // addresses 0 to 7 not all.
    for (int a = 0; a < 16; ++a) {
        ecrire(2, static_cast<uint8_t>(a));
        const int bit4 = (lire(2) >> 4) & 1;
        if (a < 8)
            s |= bit4 << a;
        else
            t |= bit4 << (a - 8);
    }
    EXPECT_EQ(t, 255);
    EXPECT_NE(s, 255);

    // For each address 0 to 7, bits 4 to 7 of the read are added with these weights. Addresses 3
    // and 5 have zero weights here and get their own weights of 8 and 1. The four sums must give
    // back the four values set in the variable, in order.
    const int p[8] = {32, 128, 2, 0, 4, 0, 64, 16};
    const int q[8] = {64, 16, 4, 0, 2, 0, 32, 128};
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
    for (int i = 0; i < 8; ++i) {
        ecrire(2, static_cast<uint8_t>(i));
        const int v = lire(2);
        const int b4 = (v >> 4) & 1, b5 = (v >> 5) & 1, b6 = (v >> 6) & 1, b7 = (v >> 7) & 1;
        if (i == 3) {
            n1 += b6 * 8, n2 += b7, n3 += b5, n4 += b4 * 8;
        } else if (i == 5) {
            n1 += b6, n2 += b7 * 8, n3 += b5 * 8, n4 += b4;
        } else {
            n1 += b6 * p[i], n2 += b7 * q[i], n3 += b5 * q[i], n4 += b4 * p[i];
        }
    }
    EXPECT_EQ(n1, 12);
    EXPECT_EQ(n2, 201);
    EXPECT_EQ(n3, 7);
    EXPECT_EQ(n4, 254);
}

// Outside the fixture, so nothing selects the interface: the clock must already start at 0 on the
// first load.
TEST(SimulationPremierChargement, PremierPointAZero) {
    setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
    Bibliotheque bib(PELAVORINE_SIMULATION_SO);
    ASSERT_TRUE(bib.Chargee());
    TypeSysteme* s = bib.Fonction<decltype(::RenvoyerSysteme)>("RenvoyerSysteme")();
    std::fill(std::begin(s->anneau), std::end(s->anneau), PELAVORINE_HORS_ANNEAU);
    // A ring of EA2 alone: anneau[0] = 2 and its successor anneau[3] = 2.
    s->anneau[0] = 2;
    s->anneau[3] = 2;
    // Word 0 holds 1 slot, followed by two points.
    int16_t tampon[3] = {1, 0, 0};
    bib.Fonction<decltype(::PreparerAcquisition)>("PreparerAcquisition")(2, 1, 12500, nullptr,
                                                                         nullptr);
    int32_t acquis = 0;
    ASSERT_EQ(bib.Fonction<decltype(::AcquerirTable)>("AcquerirTable")(tampon, &acquis), 0);
    auto volts = bib.Fonction<decltype(::BinVoltEA)>("BinVoltEA");
    EXPECT_NEAR(volts(tampon[1], 1), Attendu(2, 0), kDemiPas10V);
    // EA2 at 12500 µs is a quarter of its period, 1.5 V.
    EXPECT_NEAR(volts(tampon[2], 1), Attendu(2, 12500), kDemiPas10V);
}

TEST(SimulationBibliothequesDeTest, ChacuneManqueCeQuElleDoit) {
    const fs::path dossier = PELAVORINE_INTERFACES_TEST_DIR;
    {
        Bibliotheque incomplete((dossier / "INCOMPLETE.so").string());
        ASSERT_TRUE(incomplete.Chargee());
        // INCOMPLETE exports RenvoyerSysteme but not AcquerirTable.
        EXPECT_NE(incomplete.Symbole("RenvoyerSysteme"), nullptr);
        EXPECT_EQ(incomplete.Symbole("AcquerirTable"), nullptr);
    }
    {
        Bibliotheque absente((dossier / "ABSENTE.so").string());
        ASSERT_TRUE(absente.Chargee());
        for (const char* nom : kPointsEntreeObligatoires)
            EXPECT_NE(absente.Symbole(nom), nullptr) << nom;
        // ABSENTE exports every entry point but reports no device.
        EXPECT_EQ(absente.Fonction<decltype(::SystemePresent)>("SystemePresent")(), 0);
    }
    {
        // Without LireDureeMinimale the program times the descriptor's block procedure: it
        // must run the prepared block on the descriptor's buffer.
        setenv("PELAVORINE_SIMULATION_FAST", "1", 1);
        Bibliotheque sansDuree((dossier / "SANSDUREE.so").string());
        ASSERT_TRUE(sansDuree.Chargee());
        for (const char* nom : kPointsEntreeObligatoires)
            EXPECT_NE(sansDuree.Symbole(nom), nullptr) << nom;
        EXPECT_EQ(sansDuree.Symbole("LireDureeMinimale"), nullptr);
        EXPECT_NE(sansDuree.Fonction<decltype(::SystemePresent)>("SystemePresent")(), 0);
        TypeSysteme* s = sansDuree.Fonction<decltype(::RenvoyerSysteme)>("RenvoyerSysteme")();
        std::fill(std::begin(s->anneau), std::end(s->anneau), PELAVORINE_HORS_ANNEAU);
        // A ring of EA5 alone, constant 1.5 V.
        s->anneau[0] = 5;
        s->anneau[6] = 5;
        // 1 + 20 points, plus spare words; word 21 must stay 0 so nothing is written past 20
        // points.
        std::vector<int16_t> tampon(31, 0);
        tampon[0] = 1;
        // The descriptor borrows the vector's storage. It is reset to null before the block ends,
        // because the vector is declared after the library and so is destroyed first.
        s->tampon = tampon.data();
        sansDuree.Fonction<decltype(::PreparerAcquisition)>("PreparerAcquisition")(
            20, 1, 0, nullptr, nullptr);
        // The flag is set before calling the descriptor's block procedure directly.
        s->appelProcedure = 1;
        s->procedureBloc();
        const auto volts = sansDuree.Fonction<decltype(::BinVoltEA)>("BinVoltEA");
        for (int p = 1; p <= 20; ++p)
            EXPECT_NEAR(volts(tampon[p], 1), 1.5, kDemiPas10V) << p;
        EXPECT_EQ(tampon[21], 0);
        s->tampon = nullptr;
    }
}

} // namespace
