// The interfaces kit: codes, rates, software trigger, the block loop over fake devices.

#include "kit/Anneau.h"
#include "kit/Boucle.h"
#include "kit/Cadence.h"
#include "kit/Codes.h"
#include "kit/Declencheur.h"
#include "kit/FausseSource.h"
#include "kit/FauxPuits.h"
#include "kit/Reglages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace pelavorine::kit;

TEST(KitCodes, VoltsEtCodesSurUnCalibre) {
    struct Cas {
        double volts, echelle;
        int32_t code;
    };
    const Cas cas[] = {
        {0.0, 10.0, 0},        {10.0, 10.0, 32767}, {-10.0, 10.0, -32768}, {5.0, 10.0, 16384},
        {-1.0, 1.0, -32768},   {0.5, 1.0, 16384},   {25.0, 10.0, 32767},   {-25.0, 10.0, -32768},
        {1.0 / 32768, 1.0, 1}, {NAN, 10.0, 0},      {1.0, 0.0, 0},         {0.49 / 32768, 1.0, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(VersCode(c.volts, c.echelle), c.code) << c.volts << " V sur " << c.echelle;
    EXPECT_DOUBLE_EQ(VersVolts(16384, 10.0), 5.0);
    EXPECT_DOUBLE_EQ(VersVolts(-32768, 2.0), -2.0);
    EXPECT_DOUBLE_EQ(VersVolts(40000, 1.0), 32767.0 / 32768.0); // clamped first
}

TEST(KitCodes, CalibreQuiContientLAmplitude) {
    const std::vector<double> echelles{10.0, 5.0, 1.0, 0.2};
    struct Cas {
        double amplitude;
        size_t calibre;
    };
    const Cas cas[] = {{0.1, 3}, {0.2, 3}, {0.3, 2}, {-4.0, 1}, {5.0, 1}, {7.0, 0}, {50.0, 0}};
    for (const Cas& c : cas)
        EXPECT_EQ(ChoisirCalibre(echelles, c.amplitude), c.calibre) << c.amplitude;
    EXPECT_FALSE(ChoisirCalibre({}, 1.0));
}

TEST(KitCadence, FrequenceDeLAppareilPourUnePeriode) {
    const std::vector<double> carte{8000, 11025, 22050, 44100, 48000, 96000};
    struct Cas {
        double periodeUs;
        double frequence;
        int facteur;
    };
    const Cas cas[] = {
        {125.0, 8000, 1},          // a rate offered as such
        {1000.0, 8000, 8},         // the lowest exact multiple
        {1e6 / 44100.0, 44100, 1}, // ~22.676 µs
        {1e6 / 4410.0, 22050, 5},  // 11025 Hz is 2.5 times 4410 Hz
        {100.0, 48000, 5},         // 10 kHz: no exact multiple, 9600 Hz is nearest
        {1e6 / 96000.0, 96000, 1},
    };
    for (const Cas& c : cas) {
        const auto cadence = ChoisirCadence(carte, c.periodeUs);
        ASSERT_TRUE(cadence) << c.periodeUs;
        EXPECT_EQ(cadence->frequence, c.frequence) << c.periodeUs;
        EXPECT_EQ(cadence->facteur, c.facteur) << c.periodeUs;
    }
    EXPECT_FALSE(ChoisirCadence(carte, 5.0)) << "200 kHz is beyond the card";
    EXPECT_FALSE(ChoisirCadence(carte, 0.0));
    EXPECT_FALSE(ChoisirCadence(carte, 1e6, 100)) << "1 Hz needs 8000 frames per point";
    EXPECT_FALSE(ChoisirCadence({}, 100.0));

    // The rate read by interpolation when no whole factor gives the period: the fastest.
    EXPECT_TRUE(ChoisirCadence(carte, 125.0)->Exacte(125.0));
    EXPECT_FALSE(ChoisirCadence(carte, 100.0)->Exacte(100.0));
    EXPECT_EQ(FrequenceInterpolation(carte, 100.0), 96000);
    EXPECT_EQ(FrequenceInterpolation(carte, 1e6 / 50000.0), 96000);
    EXPECT_EQ(FrequenceInterpolation(carte, 1e6, 50000),
              48000); // 96,000 frames a point is too many
    EXPECT_FALSE(FrequenceInterpolation(carte, 5.0));
}

TEST(KitCadence, PlageDeFrequences) {
    // A device whose rate is any multiple of 100 Hz from 1 kHz to 1 MHz.
    auto c = ChoisirCadencePlage(1000, 1e6, 100, 50.0); // 20 kHz
    ASSERT_TRUE(c);
    EXPECT_EQ(c->frequence, 20000);
    EXPECT_EQ(c->facteur, 1);
    c = ChoisirCadencePlage(1000, 1e6, 100, 1e5); // 10 Hz: below the minimum, reduced by 100
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->periodeUs(), 1e5, 1e-6);
    EXPECT_FALSE(ChoisirCadencePlage(1000, 1e6, 100, 0.5)); // 2 MHz
}

TEST(KitDeclencheur, FrontsSurUneVoieEntreDeuxMorceaux) {
    // Two channels; the trigger watches channel 1 only.
    const std::vector<double> a{9, 0.0, 9, 0.5, 9, 0.9};
    const std::vector<double> b{-9, 1.0, 9, 1.5, 9, 0.2};
    DeclencheurLogiciel montant({1, 1.0, true});
    EXPECT_FALSE(montant.Chercher(a, 2));
    EXPECT_EQ(montant.Chercher(b, 2), 0u) << "the edge straddles the two chunks";

    DeclencheurLogiciel descendant({1, 1.0, false});
    EXPECT_FALSE(descendant.Chercher(a, 2)) << "starting below the level is no falling edge";
    EXPECT_EQ(descendant.Chercher(b, 2), 2u);

    DeclencheurLogiciel premier({1, 0.0, true});
    EXPECT_FALSE(premier.Chercher(std::vector<double>{0, 5.0}, 2))
        << "the first value seen has no previous one";
    EXPECT_FALSE(DeclencheurLogiciel(Declenchement{}).Chercher(a, 2));
}

TEST(KitAnneau, CasesDansLOrdreDuBalayage) {
    TypeSysteme s{};
    std::fill(std::begin(s.anneau), std::end(s.anneau), PELAVORINE_HORS_ANNEAU);
    const auto toutes = [](int) { return true; };
    EXPECT_TRUE(CasesAnneau(s, toutes).empty());
    // 2 -> 0 -> SA1 -> 2
    s.anneau[0] = 2;
    s.anneau[2 + 1] = 0;
    s.anneau[0 + 1] = PELAVORINE_CASE_SORTIE(1);
    s.anneau[PELAVORINE_CASE_SORTIE(1) + 1] = 2;
    EXPECT_EQ(CasesAnneau(s, toutes), (std::vector<int>{2, 0, PELAVORINE_CASE_SORTIE(1)}));
    EXPECT_TRUE(CasesAnneau(s, [](int c) { return c != 0; }).empty());
    s.anneau[PELAVORINE_CASE_SORTIE(1) + 1] = 0; // loops back without reaching the first
    EXPECT_TRUE(CasesAnneau(s, toutes).empty());
}

// Frame n of channel v: a ramp that says where it comes from.
double Rampe(int voie, uint64_t trame) {
    return voie * 0.5 + static_cast<double>(trame) * 0.001;
}

std::vector<int16_t> Tampon(size_t cases, int32_t points) {
    std::vector<int16_t> t(1 + cases * static_cast<size_t>(points), 0);
    t[0] = static_cast<int16_t>(cases);
    return t;
}

std::vector<int32_t> gRappels;
void Rappel(int32_t point) {
    gRappels.push_back(point);
}

TEST(KitBoucle, PointsEnOrdreDAnneauDecimesOuMoyennes) {
    // Ring order: channel 1, then an output slot, then channel 0.
    Bloc bloc;
    bloc.cases = {{1, 10.0}, {-1, 10.0}, {0, 10.0}};
    bloc.points = 4;
    bloc.facteur = 3;
    bloc.rappel = Rappel;
    for (const Reduction r : {Reduction::Decimer, Reduction::Moyenner}) {
        bloc.reduction = r;
        FausseSource source(2, 1000, Rampe, false);
        ASSERT_TRUE(source.Demarrer());
        auto tampon = Tampon(3, 4);
        tampon[1 + 1] = 1234; // the output's code stays
        gRappels.clear();
        int32_t acquis = -1;
        ASSERT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), 0);
        EXPECT_EQ(acquis, 4);
        EXPECT_EQ(gRappels, (std::vector<int32_t>{1, 2, 3, 4}));
        for (int p = 0; p < 4; ++p) {
            // Decimation keeps frame 3p; the mean of 3p..3p+2 is frame 3p+1.
            const uint64_t trame = static_cast<uint64_t>(3 * p + (r == Reduction::Moyenner));
            const int16_t* scan = tampon.data() + 1 + 3 * p;
            EXPECT_EQ(scan[0], VersCode(Rampe(1, trame), 10.0)) << p;
            EXPECT_EQ(scan[2], VersCode(Rampe(0, trame), 10.0)) << p;
        }
        EXPECT_EQ(tampon[1 + 1], 1234);
        EXPECT_EQ(tampon[1 + 3 + 1], 0);
    }
}

// Points between frames lie on the line joining them: with a ramp, exactly where they fall.
// The block takes the frames up to its last point's and no further.
TEST(KitBoucle, PointsInterpolesEntreLesTrames) {
    Bloc bloc;
    bloc.cases = {{0, 10.0}, {1, 10.0}};
    bloc.points = 5;
    bloc.reduction = Reduction::Interpoler;
    bloc.pas = 2.5;
    FausseSource source(2, 1000, Rampe, false);
    ASSERT_TRUE(source.Demarrer());
    for (int b = 0; b < 2; ++b) {
        auto tampon = Tampon(2, 5);
        int32_t acquis = -1;
        ASSERT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), 0);
        EXPECT_EQ(acquis, 5);
        // Block 0 reads frames 0..10, block 1 goes on from frame 11.
        for (int p = 0; p < 5; ++p) {
            const double position = 11.0 * b + 2.5 * p;
            EXPECT_EQ(tampon[1 + 2 * p], VersCode(position * 0.001, 10.0)) << b << " " << p;
            EXPECT_EQ(tampon[2 + 2 * p], VersCode(0.5 + position * 0.001, 10.0)) << b << " " << p;
        }
    }
    bloc.pas = 0.5; // faster than the device: refused
    auto tampon = Tampon(2, 5);
    int32_t acquis = -1;
    EXPECT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), ErreurAcquisition);
}

TEST(KitBoucle, DeclenchementLogiciel) {
    // A saw of 100 frames on channel 0, from -1 V to +0.98 V: the rising edge at 0.5 V is met at
    // frame 75 of each period; the block starts the frame after 10 have been read.
    const auto scie = [](int, uint64_t n) { return -1.0 + 0.02 * static_cast<double>(n % 100); };
    Bloc bloc;
    bloc.cases = {{0, 1.0}};
    bloc.points = 5;
    bloc.declenchement = {0, 0.5, true};
    FausseSource source(1, 10000, scie, false);
    source.Demarrer();
    auto tampon = Tampon(1, 5);
    int32_t acquis = 0;
    ASSERT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), 0);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(tampon[1 + p], VersCode(scie(0, 75 + p), 1.0)) << p;

    // A level never crossed: the wait ends at its limit (in device time) with an error.
    bloc.declenchement = {0, 5.0, true};
    bloc.attenteMaxUs = 1e5;
    source.Demarrer();
    EXPECT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), ErreurAcquisition);
    EXPECT_EQ(acquis, 0);
    EXPECT_LT(source.TramesLivrees(), 3000u);
}

TEST(KitBoucle, AppareilPerduEnCoursDeBloc) {
    Bloc bloc;
    bloc.cases = {{0, 10.0}};
    bloc.points = 1000;
    for (const int facteur : {1, 4}) {
        bloc.facteur = facteur;
        FausseSource source(1, 1000, Rampe, false);
        source.Demarrer();
        source.PerdreApres(700);
        auto tampon = Tampon(1, 1000);
        int32_t acquis = 0;
        EXPECT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis),
                  PELAVORINE_INTERFACE_DECONNECTEE);
        // Decimation: a point is kept from the first of its frames.
        EXPECT_EQ(acquis, (700 + facteur - 1) / facteur) << facteur;
        EXPECT_EQ(tampon[static_cast<size_t>(acquis)],
                  VersCode(Rampe(0, static_cast<uint64_t>((acquis - 1) * facteur)), 10.0));
        EXPECT_EQ(tampon[static_cast<size_t>(acquis) + 1], 0) << "nothing past the last point";
    }
}

TEST(KitBoucle, DebordementEtErreursDeTampon) {
    Bloc bloc;
    bloc.cases = {{0, 10.0}};
    bloc.points = 100;
    FausseSource source(1, 1000, Rampe, false);
    source.Demarrer();
    source.DeborderApres(30);
    auto tampon = Tampon(1, 100);
    int32_t acquis = 0;
    EXPECT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), ErreurAcquisition);
    EXPECT_EQ(acquis, 30);

    source.Demarrer();
    tampon[0] = 2; // the buffer does not describe this scan
    EXPECT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), ErreurAcquisition);
    EXPECT_EQ(acquis, 0);
    tampon[0] = 1;
    bloc.cases = {{3, 10.0}}; // a channel the device does not have
    EXPECT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), ErreurAcquisition);
}

TEST(KitBoucle, ArretAvantEtPendantUnBlocLong) {
    TypeSysteme s{};
    Bloc bloc;
    bloc.cases = {{0, 10.0}};
    bloc.points = 2000;
    bloc.systeme = &s;
    auto tampon = Tampon(1, 2000);
    int32_t acquis = 0;

    s.arret = 1;
    FausseSource avant(1, 1000, Rampe, false);
    avant.Demarrer();
    EXPECT_EQ(AcquerirBloc(avant, bloc, tampon.data(), &acquis),
              PELAVORINE_ACQUISITION_INTERROMPUE);
    EXPECT_EQ(avant.TramesLivrees(), 0u);

    // A stop raised by another thread while a paced block runs: a short block goes on to its
    // end, a long one stops at the next point.
    for (const bool long_ : {false, true}) {
        s.arret = 0;
        s.drapeaux = long_ ? PELAVORINE_ARRET_BLOC_LONG : 0;
        FausseSource source(1, 5000, Rampe, true); // 400 ms a block
        source.Demarrer();
        std::thread arreteur([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::atomic_ref<uint8_t>(s.arret).store(1);
        });
        const int32_t code = AcquerirBloc(source, bloc, tampon.data(), &acquis);
        arreteur.join();
        if (long_) {
            EXPECT_EQ(code, PELAVORINE_ACQUISITION_INTERROMPUE);
            EXPECT_GT(acquis, 0);
            EXPECT_LT(acquis, 2000);
        } else {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(acquis, 2000);
        }
    }
}

TEST(KitFausseSource, CadenceTempsReelEtDebordement) {
    // 2000 frames at 20 kHz take 100 ms of real time.
    FausseSource source(1, 20000, Rampe, true, 256);
    source.Demarrer();
    const auto debut = std::chrono::steady_clock::now();
    std::vector<double> lu(500);
    uint64_t total = 0;
    while (total < 2000) {
        const Resultat r = source.Lire(lu);
        ASSERT_EQ(r.etat, EtatFlux::Ok);
        total += r.trames;
    }
    const auto duree = std::chrono::steady_clock::now() - debut;
    EXPECT_GE(duree, std::chrono::milliseconds(95));

    // A reader that sleeps past the device's buffer loses frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // 1000 frames > 256
    EXPECT_EQ(source.Lire(lu).etat, EtatFlux::Debordement);
}

TEST(KitBoucle, MarchePermanenteSansDebordementA44100Hz) {
    // Blocks of 4410 points one after the other on a real-time card of 44,100 Hz whose buffer
    // holds 8192 frames (0.19 s): the loop keeps up and no frame is missing between blocks.
    FausseSource source(2, 44100, Rampe, true, 8192);
    source.Demarrer();
    Bloc bloc;
    bloc.cases = {{0, 1.0}, {1, 1.0}};
    bloc.points = 4410;
    auto tampon = Tampon(2, 4410);
    for (int b = 0; b < 4; ++b) {
        int32_t acquis = 0;
        ASSERT_EQ(AcquerirBloc(source, bloc, tampon.data(), &acquis), 0) << "block " << b;
        ASSERT_EQ(acquis, 4410);
        const auto premiere = static_cast<uint64_t>(b * 4410);
        EXPECT_EQ(tampon[1], VersCode(Rampe(0, premiere), 1.0)) << b;
        EXPECT_EQ(tampon[1 + 2 * 4409], VersCode(Rampe(0, premiere + 4409), 1.0)) << b;
    }
}

TEST(KitEmission, SortiesJoueesEtPerte) {
    // Two output slots on a stereo sink, the second slot on the left channel.
    Emission emission;
    emission.cases = {{1, 10.0}, {0, 5.0}};
    emission.points = 3;
    emission.repetitions = 2;
    std::vector<int16_t> tampon{2, 16384, 0, -16384, 16384, 0, -32768};
    FauxPuits puits(2, 1000, false);
    puits.Demarrer();
    ASSERT_EQ(EmettreBloc(puits, emission, tampon.data()), 0);
    const std::vector<double> periode{0.0, 5.0, 2.5, -5.0, -5.0, 0.0};
    std::vector<double> attendu = periode;
    attendu.insert(attendu.end(), periode.begin(), periode.end());
    EXPECT_EQ(puits.Ecrites(), attendu);

    // A device rate three times the point rate holds each point three frames.
    Emission tenue = emission;
    tenue.repetitions = 1;
    tenue.facteur = 3;
    FauxPuits lent(2, 3000, false);
    lent.Demarrer();
    ASSERT_EQ(EmettreBloc(lent, tenue, tampon.data()), 0);
    std::vector<double> tenues;
    for (size_t p = 0; p < 3; ++p)
        for (int f = 0; f < 3; ++f)
            tenues.insert(tenues.end(), periode.begin() + static_cast<ptrdiff_t>(2 * p),
                          periode.begin() + static_cast<ptrdiff_t>(2 * p + 2));
    EXPECT_EQ(lent.Ecrites(), tenues);

    FauxPuits perdu(2, 1000, false);
    perdu.Demarrer();
    perdu.PerdreApres(4);
    EXPECT_EQ(EmettreBloc(perdu, emission, tampon.data()), PELAVORINE_INTERFACE_DECONNECTEE);
    EXPECT_EQ(perdu.Ecrites().size(), 8u);

    // Endless repetitions end on the stop flag.
    TypeSysteme s{};
    emission.repetitions = 0;
    emission.systeme = &s;
    FauxPuits sansFin(2, 3000, true);
    sansFin.Demarrer();
    std::thread arreteur([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::atomic_ref<uint8_t>(s.arret).store(1);
    });
    EXPECT_EQ(EmettreBloc(sansFin, emission, tampon.data()), PELAVORINE_ACQUISITION_INTERROMPUE);
    arreteur.join();
}

TEST(KitReglages, GroupeEtCleDuFichierDuProgramme) {
    const auto dossier =
        std::filesystem::temp_directory_path() / ("kit-reglages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier / "Quandrel");
    ::setenv("PELAVORINE_CONFIG_DIR", dossier.c_str(), 1);
    EXPECT_EQ(FichierReglages(), dossier / "Quandrel" / "Pelavorine2003.ini");
    EXPECT_FALSE(LireReglage("SIMULATION", "EA0")) << "no file yet";
    {
        std::ofstream f(dossier / "Quandrel" / "Pelavorine2003.ini");
        f << "\xEF\xBB\xBF[General]\nAdresse=1\n"
             "[CARTE%20SON]\nPeriph%E9rique = \"hw:1,0\"\n; Adresse=3\nAdresse=2\nAdresse=4\n"
             "[SIMULATION]\nEA0=SINUS 2 50\n";
    }
    EXPECT_EQ(LireReglage("CARTE SON", "P\xE9riph\xE9rique"), std::nullopt);
    EXPECT_EQ(LireReglage("CARTE SON", "Periph\xE9rique"), "hw:1,0");
    EXPECT_EQ(LireReglage("CARTE SON", "Adresse"), "4") << "the last one written counts";
    EXPECT_EQ(LireReglage("SIMULATION", "EA0"), "SINUS 2 50");
    EXPECT_FALSE(LireReglage("SIMULATION", "Adresse"));
    EXPECT_FALSE(LireReglage("PHYPHOX", "Adresse"));
    std::filesystem::remove_all(dossier);
}

} // namespace
