// The sound card interface over ALSA's file devices: the capture reads a raw file of 16-bit
// stereo frames (written here from known signals), the playback writes one. ALSA's file device
// neither paces nor ends, so these tests check what the library computes (rates, decimation,
// trigger, channels, codes); pacing and a card lost mid-block are the kit's tests.

#include <pelavorine/interface.h>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double Pi = 3.14159265358979323846;
constexpr int Trames = 88200; // two seconds at 44,100 Hz

// Left: 0.5 V sine of 100 frames; right: 0.25 V steady.
int16_t Gauche(int trame) {
    return static_cast<int16_t>(std::lround(16384 * std::sin(2 * Pi * trame / 100.0)));
}
constexpr int16_t Droite = 8192;

TypeSysteme* gSysteme = nullptr;
int gArretApres = 0;
void Rappel(int32_t point) {
    if (gArretApres > 0 && point == gArretApres) gSysteme->arret = 1;
}

class CarteSon : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ =
            fs::temp_directory_path() / ("pelavorine-carteson-" + std::to_string(::getpid()));
        fs::remove_all(dossier_);
        fs::create_directories(dossier_ / "Quandrel");
        setenv("PELAVORINE_CONFIG_DIR", dossier_.c_str(), 1);
        std::ofstream capture(dossier_ / "capture.raw", std::ios::binary);
        for (int t = 0; t < Trames; ++t) {
            const int16_t trame[2] = {Gauche(t), Droite};
            capture.write(reinterpret_cast<const char*>(trame), sizeof trame);
        }
        capture.close();
        Configuration("essai_capture", "essai_lecture");
        copie_ = dossier_ / "CARTESON.so";
        fs::copy_file(PELAVORINE_CARTESON_SO, copie_);
        poignee_ = dlopen(copie_.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(poignee_, nullptr) << dlerror();
#define RESOUDRE(nom) nom = reinterpret_cast<decltype(&::nom)>(dlsym(poignee_, #nom))
        RESOUDRE(RenvoyerSysteme);
        RESOUDRE(FermetureDLL);
        RESOUDRE(SystemePresent);
        RESOUDRE(ProgrammerEtatSysteme);
        RESOUDRE(LireInfos);
        RESOUDRE(LireEA_Reel);
        RESOUDRE(ProgrammerDeclenchement);
        RESOUDRE(PreparerAcquisition);
        RESOUDRE(AcquerirTable);
        RESOUDRE(PreparerEmission);
        RESOUDRE(EmettreSorties);
        RESOUDRE(LireDureeMinimale);
#undef RESOUDRE
        ASSERT_NE(LireDureeMinimale, nullptr);
        systeme_ = RenvoyerSysteme();
        gSysteme = systeme_;
        gArretApres = 0;
    }
    void TearDown() override {
        if (poignee_) dlclose(poignee_);
        fs::remove_all(dossier_);
    }

    // The settings group and the ALSA definitions of the file devices.
    void Configuration(const std::string& capture, const std::string& lecture,
                       const std::string& configuration = "alsa.conf") {
        std::ofstream(dossier_ / "alsa.conf")
            << "pcm.essai_capture { type file slave.pcm \"null\" format \"raw\" file \""
            << (dossier_ / "copie.raw").string() << "\" infile \""
            << (dossier_ / "capture.raw").string() << "\" }\n"
            << "pcm.essai_lecture { type file slave.pcm \"null\" format \"raw\" file \""
            << (dossier_ / "lecture.raw").string() << "\" }\n";
        std::ofstream(dossier_ / "Quandrel" / "Pelavorine2003.ini")
            << "[CARTESON]\nCapture=" << capture << "\nLecture=" << lecture
            << "\nConfiguration=" << (dossier_ / configuration).string() << "\n";
    }

    void Choisir() {
        ProgrammerEtatSysteme(PELAVORINE_ELEMENT_CHOISI, 1);
        ASSERT_EQ(SystemePresent(), 1);
    }

    void Anneau(const std::vector<int>& cases) {
        std::fill(std::begin(systeme_->anneau), std::end(systeme_->anneau), PELAVORINE_HORS_ANNEAU);
        slots_ = cases;
        systeme_->anneau[0] = static_cast<uint8_t>(cases[0]);
        for (size_t i = 0; i < cases.size(); ++i)
            systeme_->anneau[cases[i] + 1] = static_cast<uint8_t>(cases[(i + 1) % cases.size()]);
    }

    struct Resultat {
        int32_t code = -1;
        int32_t acquis = -1;
        std::vector<int16_t> tampon;
        int16_t Code(size_t point, size_t slot) const {
            return tampon[1 + point * static_cast<size_t>(tampon[0]) + slot];
        }
    };
    // One block on the current ring; output slots hold what `sortie` gives for each point.
    Resultat Bloc(int points, double periodeUs,
                  const std::function<int16_t(int)>& sortie = nullptr) {
        Resultat r;
        r.tampon.assign(1 + static_cast<size_t>(points) * slots_.size(), 0);
        r.tampon[0] = static_cast<int16_t>(slots_.size());
        for (int p = 0; p < points && sortie; ++p)
            for (size_t k = 0; k < slots_.size(); ++k)
                if (slots_[k] >= PELAVORINE_CASE_SORTIE(1))
                    r.tampon[1 + static_cast<size_t>(p) * slots_.size() + k] = sortie(p);
        PreparerAcquisition(points, 1, periodeUs, nullptr, Rappel);
        r.code = AcquerirTable(r.tampon.data(), &r.acquis);
        return r;
    }

    // The frames the playback device wrote, as (left, right) codes.
    std::vector<std::pair<int16_t, int16_t>> Jouees() const {
        std::ifstream f(dossier_ / "lecture.raw", std::ios::binary);
        std::vector<std::pair<int16_t, int16_t>> trames;
        int16_t t[2];
        while (f.read(reinterpret_cast<char*>(t), sizeof t))
            trames.emplace_back(t[0], t[1]);
        return trames;
    }

    fs::path dossier_;
    fs::path copie_;
    void* poignee_ = nullptr;
    TypeSysteme* systeme_ = nullptr;
    std::vector<int> slots_;
    decltype(&::RenvoyerSysteme) RenvoyerSysteme = nullptr;
    decltype(&::FermetureDLL) FermetureDLL = nullptr;
    decltype(&::SystemePresent) SystemePresent = nullptr;
    decltype(&::ProgrammerEtatSysteme) ProgrammerEtatSysteme = nullptr;
    decltype(&::LireInfos) LireInfos = nullptr;
    decltype(&::LireEA_Reel) LireEA_Reel = nullptr;
    decltype(&::ProgrammerDeclenchement) ProgrammerDeclenchement = nullptr;
    decltype(&::PreparerAcquisition) PreparerAcquisition = nullptr;
    decltype(&::AcquerirTable) AcquerirTable = nullptr;
    decltype(&::PreparerEmission) PreparerEmission = nullptr;
    decltype(&::EmettreSorties) EmettreSorties = nullptr;
    decltype(&::LireDureeMinimale) LireDureeMinimale = nullptr;
};

// File devices and ALSA's defaults never make the sound card the default interface; chosen,
// the file devices are its inputs and outputs; an unknown device or configuration is absent.
TEST_F(CarteSon, PresenteSeulementChoisieSansCarte) {
    EXPECT_EQ(SystemePresent(), 0); // the listing: a file device is not a card
    Configuration("default", "default");
    EXPECT_EQ(SystemePresent(), 0);

    Configuration("essai_capture", "essai_lecture");
    Choisir();
    EXPECT_EQ(std::string(systeme_->nom, systeme_->longueurNom), "CARTE SON");
    EXPECT_EQ(systeme_->premiereEntree, 0);
    EXPECT_EQ(systeme_->derniereEntree, 1);
    EXPECT_EQ(systeme_->premiereSortie, 1);
    EXPECT_EQ(systeme_->derniereSortie, 2);
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 1, 0), "EA1");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 2, 0), "");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_SORTIE, PELAVORINE_CASE_SORTIE(2), 0), "SA2");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_CALIBRE_ENTREE, 0, 1), "+/-1V");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_CALIBRE_ENTREE, 0, PELAVORINE_INFO_CHOIX_CALIBRE), "-");
    // The fastest usual rate the device takes bounds the period.
    EXPECT_NEAR(LireDureeMinimale(2, 0, 1), 1e6 / 192000, 1e-9);
    EXPECT_NEAR(LireEA_Reel(1, 200), 0.25, 1e-6);
    EXPECT_NEAR(LireEA_Reel(0, 100), 0.0, 1e-3); // one whole period of the sine

    for (const auto& [capture, configuration] :
         {std::pair{"inconnue", "alsa.conf"}, std::pair{"essai_capture", "absente.conf"}}) {
        SCOPED_TRACE(capture);
        Configuration(capture, "essai_lecture", configuration);
        EXPECT_EQ(SystemePresent(), 0);
    }
    FermetureDLL();
    Configuration("essai_capture", "essai_lecture");
    EXPECT_EQ(SystemePresent(), 0); // closing forgets the choice
}

// Periods become the card's rates: one frame a point at 44,100 Hz, every 8th frame at 8 kHz
// for 1 ms; the inputs come in ring order with their exact codes.
TEST_F(CarteSon, PeriodesSurLesFrequencesDeLaCarte) {
    Choisir();
    Anneau({1, 0});
    struct Cas {
        double periodeUs;
        int pas; // frames a point
    };
    for (const Cas c : {Cas{1e6 / 44100, 1}, Cas{1000, 8}, Cas{1e6 / 96000, 1}}) {
        SCOPED_TRACE(c.periodeUs);
        const Resultat r = Bloc(300, c.periodeUs);
        ASSERT_EQ(r.code, 0);
        ASSERT_EQ(r.acquis, 300);
        for (size_t p = 0; p < 300; ++p) {
            ASSERT_EQ(r.Code(p, 0), Droite) << p;
            ASSERT_EQ(r.Code(p, 1), Gauche(static_cast<int>(p) * c.pas)) << p;
        }
    }
    // 30 kHz is no whole part of any rate: the points are read between the frames of the
    // fastest rate (192 kHz, 6.4 frames a point), and the time axis stays exact.
    const Resultat r = Bloc(300, 1e6 / 30000);
    ASSERT_EQ(r.code, 0);
    for (size_t p = 0; p < 300; ++p) {
        const double x = 6.4 * static_cast<double>(p);
        const int i = static_cast<int>(std::floor(x + 1e-9));
        const double attendu = Gauche(i) + (x - i) * (Gauche(i + 1) - Gauche(i));
        ASSERT_NEAR(r.Code(p, 1), attendu, 1.0) << p;
    }
    // Faster than the fastest rate: refused.
    EXPECT_NE(Bloc(10, 1.0).code, 0);
}

// Blocks that follow each other go on reading the card where the last one ended (a permanent
// run loses no frame); a new look at the card starts afresh.
TEST_F(CarteSon, LesBlocsSeSuivent) {
    Choisir();
    Anneau({0});
    for (const int debut : {0, 300}) {
        const Resultat r = Bloc(300, 1e6 / 44100);
        ASSERT_EQ(r.code, 0);
        for (size_t p = 0; p < 300; ++p)
            ASSERT_EQ(r.Code(p, 0), Gauche(debut + static_cast<int>(p))) << debut << " " << p;
    }
    ASSERT_EQ(SystemePresent(), 1);
    EXPECT_EQ(Bloc(1, 1e6 / 44100).Code(0, 0), Gauche(0));
}

// The software trigger: the first point is the first frame past the level on the edge asked.
TEST_F(CarteSon, DeclenchementLogiciel) {
    Choisir();
    Anneau({0});
    for (const bool montant : {true, false}) {
        SCOPED_TRACE(montant);
        const double niveau = montant ? 0.3 : -0.3;
        ProgrammerDeclenchement(
            0, niveau, montant ? PELAVORINE_CONDITION_MONTANT : PELAVORINE_CONDITION_DESCENDANT);
        int premiere = 1;
        const auto volts = [](int t) { return Gauche(t) / 32768.0; };
        while (montant ? !(volts(premiere - 1) < niveau && volts(premiere) >= niveau)
                       : !(volts(premiere - 1) > niveau && volts(premiere) <= niveau))
            ++premiere;
        const Resultat r = Bloc(50, 1e6 / 44100);
        ASSERT_EQ(r.code, 0);
        for (size_t p = 0; p < 50; ++p)
            ASSERT_EQ(r.Code(p, 0), Gauche(premiere + static_cast<int>(p))) << p;
    }
    ProgrammerDeclenchement(PELAVORINE_SOURCE_AUCUNE, 0, 0);
}

// A stop during a long block keeps the points acquired; a device gone before the block is
// the lost interface.
TEST_F(CarteSon, ArretEtCarteDebranchee) {
    Choisir();
    Anneau({0});
    systeme_->drapeaux = PELAVORINE_ARRET_BLOC_LONG;
    gArretApres = 40;
    Resultat r = Bloc(1000, 1e6 / 44100);
    EXPECT_EQ(r.code, PELAVORINE_ACQUISITION_INTERROMPUE);
    EXPECT_GE(r.acquis, 40);
    EXPECT_LT(r.acquis, 1000);
    systeme_->arret = 0;
    systeme_->drapeaux = 0;
    gArretApres = 0;

    fs::remove(dossier_ / "capture.raw");
    r = Bloc(100, 1e6 / 44100);
    EXPECT_EQ(r.code, PELAVORINE_INTERFACE_DECONNECTEE);
    EXPECT_EQ(r.acquis, 0);
}

// The outputs are played on their own channel, each point held for the frames of its period,
// from the output window and alongside an acquisition.
TEST_F(CarteSon, SortiesSurLeurVoie) {
    Choisir();
    const auto rampe = [](int p) { return static_cast<int16_t>(100 * (p + 1)); };
    Anneau({PELAVORINE_CASE_SORTIE(2)});
    std::vector<int16_t> tampon{1};
    for (int p = 0; p < 50; ++p)
        tampon.push_back(rampe(p));
    PreparerEmission(50, 2, 1000, 0, 0); // 1 ms a point: 8 frames at 8 kHz
    ASSERT_EQ(EmettreSorties(tampon.data()), 0);
    auto jouees = Jouees();
    ASSERT_EQ(jouees.size(), 2u * 50 * 8);
    for (size_t t = 0; t < jouees.size(); ++t) {
        ASSERT_EQ(jouees[t].first, 0) << t;
        ASSERT_EQ(jouees[t].second, rampe(static_cast<int>(t / 8 % 50))) << t;
    }

    // 30 kHz: each point held 6.4 frames of 192 kHz on average.
    PreparerEmission(10, 1, 1e6 / 30000, 0, 0);
    ASSERT_EQ(EmettreSorties(tampon.data()), 0);
    jouees = Jouees();
    ASSERT_EQ(jouees.size(), 64u);
    for (size_t t = 0; t < jouees.size(); ++t)
        ASSERT_EQ(jouees[t].second, rampe(static_cast<int>(static_cast<double>(t) / 6.4))) << t;

    Anneau({0, PELAVORINE_CASE_SORTIE(1)});
    const Resultat r = Bloc(200, 1e6 / 44100, rampe);
    ASSERT_EQ(r.code, 0);
    for (size_t p = 0; p < 200; ++p)
        ASSERT_EQ(r.Code(p, 1), rampe(static_cast<int>(p)));
    jouees = Jouees();
    ASSERT_EQ(jouees.size(), 200u);
    for (size_t t = 0; t < jouees.size(); ++t) {
        ASSERT_EQ(jouees[t].first, rampe(static_cast<int>(t))) << t;
        ASSERT_EQ(jouees[t].second, 0) << t;
    }
}

// Closed by the program, the library leaves memory with its state (no symbol pins it).
TEST_F(CarteSon, SeDechargeALaFermeture) {
    Choisir();
    dlclose(poignee_);
    poignee_ = nullptr;
    EXPECT_EQ(dlopen(copie_.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

} // namespace
