// The libsigrok interface against the library's demo device, loaded by path as the program
// loads it. The demo's analog channels repeat fixed shapes sample by sample, whatever the
// rate: EA0 a ±10 V square of 10 samples (5 low, then 5 high), EA1 a 10 V sine of 20.

#include "BibliothequeCopiee.h"

#include <pelavorine/interface.h>

#include <gtest/gtest.h>
#include <libsigrok/libsigrok.h>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

using Bibliotheque = BibliothequeCopiee;

TypeSysteme* gSysteme = nullptr;
int gArretApres = 0;
void Rappel(int32_t point) {
    if (gArretApres > 0 && point == gArretApres) gSysteme->arret = 1;
}

// The first logic sample of the demo device, read through libsigrok directly.
std::optional<uint8_t> PremierOctetLogiqueDuDemo() {
    sr_context* contexte = nullptr;
    if (sr_init(&contexte) != SR_OK) return std::nullopt;
    std::optional<uint8_t> octet;
    sr_dev_driver** pilotes = sr_driver_list(contexte);
    for (size_t i = 0; pilotes && pilotes[i]; ++i) {
        if (std::string(pilotes[i]->name) != "demo") continue;
        sr_driver_init(contexte, pilotes[i]);
        GSList* trouves = sr_driver_scan(pilotes[i], nullptr);
        auto* sdi = trouves ? static_cast<sr_dev_inst*>(trouves->data) : nullptr;
        g_slist_free(trouves);
        if (!sdi || sr_dev_open(sdi) != SR_OK) break;
        sr_config_set(sdi, nullptr, SR_CONF_LIMIT_SAMPLES, g_variant_new_uint64(1));
        sr_session* session = nullptr;
        sr_session_new(contexte, &session);
        sr_session_dev_add(session, sdi);
        sr_session_datafeed_callback_add(
            session,
            [](const sr_dev_inst*, const sr_datafeed_packet* p, void* donnees) {
                auto* o = static_cast<std::optional<uint8_t>*>(donnees);
                if (p->type == SR_DF_LOGIC && !*o)
                    *o = *static_cast<const uint8_t*>(
                        static_cast<const sr_datafeed_logic*>(p->payload)->data);
            },
            &octet);
        sr_session_start(session);
        sr_session_run(session);
        sr_session_destroy(session);
        sr_dev_close(sdi);
    }
    sr_exit(contexte);
    return octet;
}

class Sigrok : public ::testing::Test {
protected:
    void SetUp() override {
        reglages_ = fs::temp_directory_path() / ("pelavorine-sigrok-" + std::to_string(::getpid()));
        fs::remove_all(reglages_);
        setenv("PELAVORINE_CONFIG_DIR", reglages_.c_str(), 1);
        unsetenv("PELAVORINE_SIGROK_BIBLIOTHEQUE");
        gArretApres = 0;
    }
    void TearDown() override {
        if (FermetureDLL) FermetureDLL();
        bib_.reset();
        fs::remove_all(reglages_);
    }

    void Charger() {
        bib_ = std::make_unique<Bibliotheque>(PELAVORINE_SIGROK_SO);
        ASSERT_TRUE(bib_->Chargee()) << dlerror();
#define RESOUDRE(nom) nom = bib_->Fonction<decltype(::nom)>(#nom)
        RESOUDRE(RenvoyerSysteme);
        RESOUDRE(FermetureDLL);
        RESOUDRE(SystemePresent);
        RESOUDRE(ProgrammerEtatSysteme);
        RESOUDRE(LireInfos);
        RESOUDRE(LimitesCalibreEA);
        RESOUDRE(LireEA_Reel);
        RESOUDRE(LireSensPort);
        RESOUDRE(LirePort);
        RESOUDRE(ProgrammerDeclenchement);
        RESOUDRE(PreparerAcquisition);
        RESOUDRE(AcquerirTable);
        RESOUDRE(BinVoltEA);
#undef RESOUDRE
        systeme_ = RenvoyerSysteme();
        gSysteme = systeme_;
    }

    // Loaded and told it is in use, as the program does with the library it was told to use.
    void ChargerDemo() {
        Charger();
        ProgrammerEtatSysteme(PELAVORINE_ELEMENT_CHOISI, 1);
        ASSERT_TRUE(SystemePresent());
    }

    void Reglage(const std::string& texte) {
        fs::create_directories(reglages_ / "Quandrel");
        std::ofstream(reglages_ / "Quandrel" / "Pelavorine2003.ini") << texte;
    }

    // Runs one block over these input slots; gives the volts of each slot, point by point.
    std::vector<std::vector<double>> Bloc(std::initializer_list<int> entrees, int points,
                                          double periodeUs, int32_t* code,
                                          int32_t* acquis = nullptr, int echantillons = 1) {
        std::fill(std::begin(systeme_->anneau), std::end(systeme_->anneau), PELAVORINE_HORS_ANNEAU);
        const std::vector<int> e(entrees);
        systeme_->anneau[0] = static_cast<uint8_t>(e.front());
        for (size_t i = 0; i < e.size(); ++i)
            systeme_->anneau[e[i] + 1] = static_cast<uint8_t>(e[(i + 1) % e.size()]);
        PreparerAcquisition(points, echantillons, periodeUs, nullptr, Rappel);
        std::vector<int16_t> tampon(1 + static_cast<size_t>(points) * e.size(), 0);
        tampon[0] = static_cast<int16_t>(e.size());
        int32_t n = 0;
        *code = AcquerirTable(tampon.data(), &n);
        if (acquis) *acquis = n;
        std::vector<std::vector<double>> volts(e.size());
        for (int p = 0; p < n; ++p)
            for (size_t k = 0; k < e.size(); ++k)
                volts[k].push_back(BinVoltEA(tampon[1 + p * e.size() + k], 1));
        return volts;
    }

    fs::path reglages_;
    std::unique_ptr<Bibliotheque> bib_;
    TypeSysteme* systeme_ = nullptr;
    decltype(::RenvoyerSysteme)* RenvoyerSysteme = nullptr;
    decltype(::FermetureDLL)* FermetureDLL = nullptr;
    decltype(::SystemePresent)* SystemePresent = nullptr;
    decltype(::ProgrammerEtatSysteme)* ProgrammerEtatSysteme = nullptr;
    decltype(::LireInfos)* LireInfos = nullptr;
    decltype(::LimitesCalibreEA)* LimitesCalibreEA = nullptr;
    decltype(::LireEA_Reel)* LireEA_Reel = nullptr;
    decltype(::LireSensPort)* LireSensPort = nullptr;
    decltype(::LirePort)* LirePort = nullptr;
    decltype(::ProgrammerDeclenchement)* ProgrammerDeclenchement = nullptr;
    decltype(::PreparerAcquisition)* PreparerAcquisition = nullptr;
    decltype(::AcquerirTable)* AcquerirTable = nullptr;
    decltype(::BinVoltEA)* BinVoltEA = nullptr;
};

// ±10 V on the ±10 V calibre: +10 is clamped to the last code.
constexpr double kTolerance = 2e-3;

double Sinus(int echantillon) {
    return 10.0 * std::sin(2 * 3.14159265358979 * echantillon / 20.0);
}

// Absent without libsigrok, for the listing and for a use, and quickly so: listed, not
// refused as damaged (the descriptor is there).
TEST_F(Sigrok, SansLibsigrokLInterfaceEstAbsente) {
    setenv("PELAVORINE_SIGROK_BIBLIOTHEQUE", "libsigrok-introuvable.so.4", 1);
    Charger();
    ASSERT_NE(systeme_, nullptr);
    EXPECT_EQ(std::string(systeme_->nom, systeme_->longueurNom), "SIGROK");
    const auto debut = Horloge::now();
    EXPECT_FALSE(SystemePresent());
    EXPECT_FALSE(SystemePresent());
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(100));
}

// The demo device never answers the listing's question, however often asked, answers quickly,
// and works once the library is chosen; closing forgets the choice.
TEST_F(Sigrok, LeDemoNEstPresentQueChoisi) {
    Charger();
    auto debut = Horloge::now();
    EXPECT_FALSE(SystemePresent());
    EXPECT_FALSE(SystemePresent());
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(100));
    ProgrammerEtatSysteme(PELAVORINE_ELEMENT_CHOISI, 1);
    debut = Horloge::now();
    EXPECT_TRUE(SystemePresent());
    EXPECT_LT(Horloge::now() - debut, std::chrono::milliseconds(100));
    EXPECT_TRUE(SystemePresent());
    FermetureDLL();
    EXPECT_FALSE(SystemePresent());
}

// A driver libsigrok does not know, or a device its scan does not find, at each question.
TEST_F(Sigrok, UnAppareilConfigureIntrouvableEstAbsent) {
    for (const char* reglage : {"Driver=pilote-inexistant", "Driver=fx2lafw"}) {
        SCOPED_TRACE(reglage);
        Reglage(std::string("[SIGROK]\n") + reglage + "\n");
        Charger();
        EXPECT_FALSE(SystemePresent());
        EXPECT_FALSE(SystemePresent());
        EXPECT_FALSE(SystemePresent());
        FermetureDLL();
    }
}

TEST_F(Sigrok, LesVoiesDuDemoDeviennentEntreesEtPort) {
    // Read before the library opens the device: libsigrok's drivers are shared by the
    // process, one context at a time.
    const auto attendu = PremierOctetLogiqueDuDemo();
    ChargerDemo();
    EXPECT_EQ(systeme_->premiereEntree, 0);
    EXPECT_EQ(systeme_->derniereEntree, 4); // A0..A4
    EXPECT_LT(systeme_->derniereSortie, systeme_->premiereSortie);
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 4, 0), "EA4");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 5, 0), "");
    // One calibre that holds the demo's fixed amplitude.
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_CALIBRE_ENTREE, 0, 1), "+/-10V");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_CALIBRE_ENTREE, 0, PELAVORINE_INFO_CHOIX_CALIBRE),
                 PELAVORINE_TEXTE_SANS_CHOIX);
    double mini = 0, maxi = 0;
    LimitesCalibreEA(0, 1, &mini, &maxi);
    EXPECT_DOUBLE_EQ(maxi, 10.0);
    EXPECT_DOUBLE_EQ(mini, -10.0);
    // Eight logic probes: one input port.
    EXPECT_EQ(LireSensPort(1), PELAVORINE_PORT_ENTREE);
    EXPECT_EQ(LireSensPort(2), PELAVORINE_PORT_ABSENT);
    // The port reads the probes D0..D7 as its bits 0..7.
    ASSERT_TRUE(attendu);
    EXPECT_EQ(LirePort(1), *attendu);
    EXPECT_EQ(LirePort(2), 0);
}

// Periods and amplitudes, each slot in ring order, at several point periods.
TEST_F(Sigrok, LeBlocRendLesFormesDuDemo) {
    ChargerDemo();
    for (const double periode : {50.0, 100.0, 1000.0}) {
        SCOPED_TRACE(periode);
        int32_t code = -1;
        const auto v = Bloc({1, 0}, 60, periode, &code);
        ASSERT_EQ(code, 0);
        ASSERT_EQ(v[0].size(), 60u);
        const auto& sinus = v[0];
        const auto& carre = v[1];
        for (size_t i = 0; i < 60; ++i) {
            EXPECT_NEAR(std::abs(carre[i]), 10.0, kTolerance) << i;
            if (i >= 5) {
                EXPECT_NEAR(carre[i], -carre[i - 5], kTolerance) << i;
            }
            if (i >= 10) {
                EXPECT_NEAR(sinus[i], -sinus[i - 10], kTolerance) << i;
            }
        }
        // Half a period of 5 samples: never a change of level in the middle of one.
        int changements = 0;
        for (size_t i = 1; i < 60; ++i)
            changements += carre[i] != carre[i - 1];
        EXPECT_EQ(changements, 11);
        EXPECT_NEAR(*std::max_element(sinus.begin(), sinus.end()), 10.0, kTolerance);
    }
}

// Two samples a point: each point is the mean of two device samples of the square.
TEST_F(Sigrok, PlusieursEchantillonsParPointSontMoyennes) {
    ChargerDemo();
    int32_t code = -1;
    const auto v = Bloc({0}, 20, 200, &code, nullptr, 2);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(v[0].size(), 20u);
    const double attendu[] = {-10, -10, 0, 10, 10};
    for (size_t i = 0; i < 20; ++i)
        EXPECT_NEAR(v[0][i], attendu[i % 5], kTolerance) << i;
}

// The first point is the first sample past the edge, on a scanned input or another one.
TEST_F(Sigrok, LeDeclenchementPlaceLePremierPoint) {
    ChargerDemo();
    {
        ProgrammerDeclenchement(1, 5.0, PELAVORINE_CONDITION_MONTANT);
        int32_t code = -1;
        const auto v = Bloc({1}, 20, 100, &code);
        ASSERT_EQ(code, 0);
        for (int i = 0; i < 20; ++i) // 3.09 → 5.88 crosses 5 V: sample 2 of the sine
            EXPECT_NEAR(v[0][static_cast<size_t>(i)], Sinus(i + 2), 0.01) << i;
    }
    {
        // Falling through 0 on EA0 while only EA1 is scanned: the square falls at samples
        // 10k, where the sine starts its negative half.
        ProgrammerDeclenchement(0, 0.0, PELAVORINE_CONDITION_DESCENDANT);
        int32_t code = -1;
        const auto v = Bloc({1}, 20, 100, &code);
        ASSERT_EQ(code, 0);
        for (int i = 0; i < 20; ++i)
            EXPECT_NEAR(v[0][static_cast<size_t>(i)], Sinus(i + 10), 0.01) << i;
    }
}

// A stop cuts a long block short with the points acquired; a short block runs to its end.
TEST_F(Sigrok, LArretCoupeUnBlocLong) {
    ChargerDemo();
    ProgrammerDeclenchement(PELAVORINE_SOURCE_AUCUNE, 0, 0);
    struct Cas {
        bool long_;
        int32_t code;
        int32_t acquis;
    };
    for (const Cas c : {Cas{true, PELAVORINE_ACQUISITION_INTERROMPUE, 10}, Cas{false, 0, 50}}) {
        systeme_->arret = 0;
        systeme_->drapeaux = c.long_ ? PELAVORINE_ARRET_BLOC_LONG : 0;
        gArretApres = 10;
        int32_t code = -1, acquis = -1;
        Bloc({0}, 50, 100, &code, &acquis);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(acquis, c.acquis);
    }
    systeme_->arret = 0;
    systeme_->drapeaux = 0;
    int32_t code = -1;
    Bloc({0}, 40000, 100, &code);
    EXPECT_EQ(code, PELAVORINE_TROP_DE_POINTS);
    // A trigger never met waits until the program stops the block.
    ProgrammerDeclenchement(0, 50.0, PELAVORINE_CONDITION_MONTANT);
    std::thread arret([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        std::atomic_ref<uint8_t>(systeme_->arret).store(1);
    });
    const auto debut = Horloge::now();
    Bloc({0}, 10, 100, &code);
    arret.join();
    EXPECT_EQ(code, PELAVORINE_ACQUISITION_INTERROMPUE);
    EXPECT_LT(Horloge::now() - debut, std::chrono::seconds(2));
    systeme_->arret = 0;
    // A trigger the library cannot watch fails the block instead of being ignored.
    ProgrammerDeclenchement(PELAVORINE_SOURCE_PORT(1), 1, PELAVORINE_CONDITION_ETAT1);
    Bloc({0}, 10, 100, &code);
    EXPECT_EQ(code, 6);
}

TEST_F(Sigrok, LaLectureDUneEntreeDonneUneValeurDuSignal) {
    ChargerDemo();
    EXPECT_NEAR(std::abs(LireEA_Reel(0, 1)), 10.0, 1e-6);
    // Ten readings of the square: five at each level.
    EXPECT_NEAR(LireEA_Reel(0, 10), 0.0, 1e-6);
    EXPECT_EQ(LireEA_Reel(7, 1), 0.0);

    // The step-by-step reading: one point of ten samples, no callback, brings the ten scans.
    std::fill(std::begin(systeme_->anneau), std::end(systeme_->anneau), PELAVORINE_HORS_ANNEAU);
    systeme_->anneau[0] = 0;
    systeme_->anneau[1] = 0;
    PreparerAcquisition(1, 10, 100, nullptr, nullptr);
    std::vector<int16_t> tampon(11, 0);
    tampon[0] = 1;
    int32_t acquis = 0;
    ASSERT_EQ(AcquerirTable(tampon.data(), &acquis), 0);
    ASSERT_EQ(acquis, 10);
    double somme = 0;
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(std::abs(BinVoltEA(tampon[static_cast<size_t>(i)], 1)), 10.0, kTolerance);
        somme += BinVoltEA(tampon[static_cast<size_t>(i)], 1);
    }
    EXPECT_NEAR(somme, 0.0, 10 * kTolerance);
}

} // namespace
