// The phone interface against a small HTTP server on 127.0.0.1 that plays a recorded
// accelerometer experiment: the HTTP client and the JSON reader on their own, then the
// library loaded by path as the program loads it.

#include "BibliothequeCopiee.h"
#include "Experience.h"
#include "Http.h"
#include "Json.h"
#include "Releve.h"

#include <pelavorine/interface.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pelavorine::phyphox;
using namespace std::chrono_literals;

// Reads the whole file as bytes into a string; a file that cannot be opened gives an empty string,
// since nothing is inserted into the stream.
std::string LireFichier(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The recorded experiment: a 5 Hz sine of 2 m/s² on x, -1.5 m/s² on y, a 2 Hz cosine of
// 0.25 m/s² on z with two missing values; about 100 samples per second from t = 4.98 ms.
double AttenduX(double t) {
    // Expected x of the recording at time t in seconds: for example t = 0.05 gives 2
    // sin(2π·5·0.05) = 2 sin(π/2) = 2.
    return 2.0 * std::sin(2 * std::numbers::pi * 5 * t);
}
// Time of the recording's first sample, in seconds; the tests clamp earlier instants to it because
// before that sample the interface holds the first value.
constexpr double PremierInstant = 0.0049821;

// A phone as its web interface answers: /config, /control and /get over the recording, of
// which each /get request reveals a few more samples, as if time passed on the phone.
class Serveur {
public:
    // Set before the server is built and read by its thread without locking, so they must not
    // change afterwards.
    struct Options {
        size_t parRequete = 13;   // samples revealed by each /get
        int getAvantPanne = -1;   // /get requests answered before the server goes
        int getAvantArret = -1;   // /get requests after which the experiment is stopped
        bool muet = false;        // accepts, reads, never answers
        std::string reponseBrute; // when set, sent as is to every request
    };

    Serveur() : Serveur(Options()) {}
    // Loads config.json as text and the semicolon-separated CSV into one column of text per name
    // in noms_, by position, so /get can send the recorded numbers exactly as written. Fields past
    // the fourth are dropped, and a short line leaves its later columns shorter. The listening
    // socket is bound to port 0 on loopback, so the system picks a free port, which getsockname
    // then reports.
    explicit Serveur(Options options) : options_(std::move(options)) {
        config_ = LireFichier(fs::path(PELAVORINE_PHYPHOX_DONNEES) / "config.json");
        std::ifstream csv(fs::path(PELAVORINE_PHYPHOX_DONNEES) / "acceleration.csv");
        std::string ligne;
        std::getline(csv, ligne); // the buffers' names
        while (std::getline(csv, ligne)) {
            std::vector<std::string> champs;
            std::stringstream l(ligne);
            for (std::string c; std::getline(l, c, ';');)
                champs.push_back(c);
            for (size_t k = 0; k < champs.size() && k < noms_.size(); ++k)
                colonnes_[noms_[k]].push_back(champs[k]);
        }
        ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(ecoute_, 16);
        socklen_t taille = sizeof a;
        ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &taille);
        port_ = ntohs(a.sin_port);
        // Started last, so the serving thread sees the columns, the configuration and the
        // listening socket already in place.
        fil_ = std::thread([this] { Servir(); });
    }
    // Servir checks fin_ at least every 20 ms through its poll timeout, so the join waits at most
    // that long plus the request being answered; the socket is closed here only if a simulated
    // failure has not already closed it.
    ~Serveur() {
        fin_ = true;
        fil_.join();
        if (ecoute_ >= 0) ::close(ecoute_);
    }

    int port() const { return port_; }
    std::string adresse() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Number of recorded rows, counted on the time column; it is the cap on how many samples /get
    // can reveal.
    size_t nbEchantillons() const { return colonnes_.at("acc_time").size(); }
    // Swaps the experiment's checksum in the configuration text for another eight characters, so
    // the next /config describes a different experiment while the JSON keeps its length and shape.
    // The configuration must contain the original checksum: otherwise find gives npos and replace
    // throws.
    void ChangerExperience() {
        std::lock_guard verrou(m_);
        const auto p = config_.find("5e3b2d71");
        config_.replace(p, 8, "0badf00d");
    }
    // Returns a copy under the lock, since the serving thread keeps appending commands while a
    // test reads them.
    std::vector<std::string> commandes() const {
        std::lock_guard verrou(m_);
        return commandes_;
    }

private:
    // Column order of the CSV; the constructor maps each field to the name at the same index.
    const std::vector<std::string> noms_{"acc_time", "accX", "accY", "accZ"};

    // Serves one connection at a time: reads up to the end of the headers, answers, closes. A
    // request body is never read. In muet mode the first connection is held open unanswered until
    // destruction and the thread then returns, so no later connection is accepted.
    void Servir() {
        while (!fin_) {
            pollfd p{ecoute_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept4(ecoute_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string requete;
            char bloc[4096];
            while (requete.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, bloc, sizeof bloc, 0);
                if (n <= 0) break;
                requete.append(bloc, static_cast<size_t>(n));
            }
            if (options_.muet) {
                while (!fin_)
                    std::this_thread::sleep_for(5ms);
                ::close(client);
                return;
            }
            // Takes the target between the first and second spaces of the request line, e.g. "GET
            // /get?accX=full HTTP/1.1" gives "/get?accX=full".
            const auto debut = requete.find(' ') + 1;
            const std::string chemin = requete.substr(debut, requete.find(' ', debut) - debut);
            bool panne = false;
            // A raw response replaces Repondre entirely, so in that mode no command is recorded
            // and no sample is revealed.
            std::string reponse = options_.reponseBrute;
            if (reponse.empty()) {
                std::string corps = Repondre(chemin, panne);
                reponse = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          std::to_string(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps;
            }
            // MSG_NOSIGNAL keeps a client that already hung up from raising SIGPIPE, which would
            // end the whole test process.
            if (!panne) ::send(client, reponse.data(), reponse.size(), MSG_NOSIGNAL);
            ::close(client);
            if (panne) {
                // The phone is gone: nothing listens on its port any more.
                ::close(ecoute_);
                // Marks the socket closed so the destructor does not close it a second time.
                ecoute_ = -1;
                return;
            }
        }
    }

    // Runs under the lock because tests read commandes_ from their own thread. /control records
    // the command; "clear" hides every sample again, so each block replays the recording from its
    // start. Any other path that is not /get gets an empty object.
    std::string Repondre(const std::string& chemin, bool& panne) {
        std::lock_guard verrou(m_);
        if (chemin == "/config") return config_;
        if (chemin.starts_with("/control?cmd=")) {
            const std::string cmd = chemin.substr(13);
            commandes_.push_back(cmd);
            if (cmd == "clear") visibles_ = 0;
            return R"({"result":true})";
        }
        if (!chemin.starts_with("/get?")) return "{}";
        // gets_ counts /get requests only while a failure is planned: with getAvantPanne = 5,
        // requests 0 to 4 are answered and the sixth makes the server vanish without an answer.
        if (options_.getAvantPanne >= 0 && gets_++ >= options_.getAvantPanne) {
            panne = true;
            return {};
        }
        // While measuring, each /get reveals parRequete more rows, capped at the row count; with
        // getAvantArret = 3 and 13 per request, 39 rows become visible, and later answers carry
        // none new and report measuring false.
        const bool mesure = options_.getAvantArret < 0 || getsMesures_ < options_.getAvantArret;
        if (mesure) {
            ++getsMesures_;
            visibles_ = std::min(visibles_ + options_.parRequete, nbEchantillons());
        }
        commandes_.push_back("get");
        std::string corps = R"({"buffer":{)";
        // Each parameter is name=value. "full" sends every visible value; otherwise the value is
        // "threshold|reference" and only rows whose reference value is above the threshold are
        // sent. Without "|" the buffer is its own reference. For example "accX=0.2|acc_time" sends
        // accX for the visible rows whose time is above 0.2.
        std::stringstream q(chemin.substr(5));
        bool premier = true;
        for (std::string param; std::getline(q, param, '&');) {
            const auto egal = param.find('=');
            const std::string nom = param.substr(0, egal);
            const std::string valeur = param.substr(egal + 1);
            const auto barre = valeur.find('|');
            const bool plein = valeur == "full";
            const double seuil = plein ? 0 : std::stod(valeur.substr(0, barre));
            const std::string reference =
                barre == std::string::npos ? nom : valeur.substr(barre + 1);
            const auto& valeurs = colonnes_[nom];
            const auto& refs = colonnes_[reference];
            std::string liste;
            for (size_t i = 0; i < visibles_ && i < valeurs.size(); ++i) {
                // A row is skipped when the reference column has no value at that index.
                if (!plein && !(i < refs.size() && std::stod(refs[i]) > seuil)) continue;
                if (!liste.empty()) liste += ',';
                liste += valeurs[i];
            }
            if (!premier) corps += ',';
            premier = false;
            // Every buffer is announced with size 0 whatever it holds; the update mode follows the
            // request.
            corps += '"' + nom + R"(":{"size":0,"updateMode":")" + (plein ? "full" : "partial") +
                     R"(","buffer":[)" + liste + "]}";
        }
        // The status reports whether this request still revealed samples, which is how the library
        // learns that the phone stopped the experiment.
        return corps + R"(},"status":{"session":"4f3a","measuring":)" +
               (mesure ? "true" : "false") + R"(,"timedRun":false,"countDown":0}})";
    }

    Options options_;
    std::string config_;
    std::map<std::string, std::vector<std::string>> colonnes_;
    mutable std::mutex m_;
    std::vector<std::string> commandes_;
    size_t visibles_ = 0;
    int gets_ = 0;
    int getsMesures_ = 0;
    int ecoute_ = -1;
    int port_ = 0;
    std::atomic<bool> fin_{false};
    std::thread fil_;
};

// A port nothing listens on.
int PortFerme() {
    // Binds to port 0 to learn a free port, then closes the socket, so a connection to that port
    // is refused unless something else takes it meanwhile.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t taille = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &taille);
    ::close(s);
    return ntohs(a.sin_port);
}

Adresse Locale(int port) {
    // A loopback address with an empty prefix, as LireAdresse gives for an address without a path.
    return {"127.0.0.1", port, ""};
}

// ---------------------------------------------------------------------------------------
// JSON

TEST(PhyphoxJson, LitLesReponsesDuTelephone) {
    const auto j = Json::Lire(
        R"( {"buffer":{"accX":{"buffer":[1.2345678E-2,-3e+1,0,null,-0.5]}},"t":"Acc\u00e9l\u00e9ration \"x\"\n","ok":true,"vide":[],"o":{}} )");
    ASSERT_TRUE(j);
    const auto& v = j->membre("buffer")->membre("accX")->membre("buffer")->elements();
    ASSERT_EQ(v.size(), 5u);
    EXPECT_DOUBLE_EQ(v[0].nombre(), 0.012345678);
    EXPECT_DOUBLE_EQ(v[1].nombre(), -30);
    EXPECT_DOUBLE_EQ(v[2].nombre(), 0);
    EXPECT_TRUE(std::isnan(v[3].nombre()));
    EXPECT_DOUBLE_EQ(v[4].nombre(), -0.5);
    EXPECT_EQ(j->membre("t")->texte(), "Acc\xC3\xA9l\xC3\xA9ration \"x\"\n");
    EXPECT_TRUE(j->membre("ok")->booleen());
    EXPECT_TRUE(j->membre("vide")->elements().empty());
    EXPECT_EQ(j->membre("o")->type(), Json::Type::Objet);
    EXPECT_EQ(j->membre("absent"), nullptr);
    // A text is not a number.
    EXPECT_TRUE(std::isnan(j->membre("t")->nombre()));
}

TEST(PhyphoxJson, RefuseCeQuiNEstPasUnSeulTexteJson) {
    // Nesting 100 arrays deep must be refused, so the reader has a depth limit below 100.
    const std::string profond = std::string(100, '[') + std::string(100, ']');
    for (const std::string& texte : std::vector<std::string>{
             "", "[1,]", "{\"a\":1,}", "01", "1.", "-", ".5", "nul", "\"sans fin", "[1] [2]",
             "{\"a\" 1}", "{a:1}", "\"\\x\"", "\"\\u12G4\"", "NaN", "[1 2]", profond}) {
        // Besides malformed numbers, escapes and separators, trailing text after a complete value
        // ("[1] [2]") is refused, so the whole input must be one value.
        EXPECT_FALSE(Json::Lire(texte)) << texte.substr(0, 20);
    }
}

// ---------------------------------------------------------------------------------------
// HTTP

TEST(PhyphoxHttp, LitLAdresseDesReglages) {
    // Spaces around the address are ignored, and an address without a port keeps the port
    // empty-prefix form.
    const auto a = LireAdresse("  http://192.168.1.20:8080  ");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->hote, "192.168.1.20");
    EXPECT_EQ(a->port, 8080);
    EXPECT_EQ(a->prefixe, "");
    // The scheme is matched without regard to case, the port defaults to 80 and a trailing slash
    // is dropped from the prefix.
    const auto b = LireAdresse("HTTP://telephone.local/phyphox/");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->hote, "telephone.local");
    EXPECT_EQ(b->port, 80);
    EXPECT_EQ(b->prefixe, "/phyphox");
    // An IPv6 host is written in brackets and kept without them.
    const auto c = LireAdresse("http://[fe80::1]:8080");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hote, "fe80::1");
    EXPECT_EQ(c->port, 8080);
    // Refused: no scheme, https, an empty host, a port of 0, above 65535, with letters or empty, a
    // space in the host, and user information before the host.
    for (const char* faux :
         {"", "192.168.1.20:8080", "https://192.168.1.20", "http://", "http://:8080", "http://h:0",
          "http://h:65536", "http://h:80a", "http://h:", "http://a b:80", "http://u@h:80"})
        EXPECT_FALSE(LireAdresse(faux)) << faux;
}

TEST(PhyphoxHttp, LitLesCorpsSelonLeurLongueurOuParMorceaux) {
    struct Cas {
        std::string brut;
        std::optional<std::string> corps;
    };
    // Content-Length limits the body and drops extra bytes; chunk sizes are hexadecimal (A is 10)
    // and chunk extensions after ';' are ignored; without either, the body runs until the server
    // closes.
    const std::vector<Cas> cas = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nabcdeXYZ", "abcde"},
        {"HTTP/1.1 200 OK\r\ntransfer-encoding: "
         "chunked\r\n\r\n3\r\nabc\r\nA;x=1\r\n0123456789\r\n0\r\n\r\n",
         "abc0123456789"},
        {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nfin par fermeture", "fin par fermeture"},
        // A body cut short, and what is not HTTP, are no answer.
        {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\ncourt", std::nullopt},
        {"SSH-2.0-OpenSSH\r\n\r\n", std::nullopt},
    };
    for (const Cas& c : cas) {
        Serveur::Options o;
        o.reponseBrute = c.brut;
        // A fresh server per case, because its raw response is fixed when it is built.
        Serveur s(o);
        const auto r = Get(Locale(s.port()), "/config", 2s);
        ASSERT_EQ(r.has_value(), c.corps.has_value()) << c.brut;
        if (r) {
            EXPECT_EQ(r->statut, 200);
            EXPECT_EQ(r->corps, *c.corps);
        }
    }
}

TEST(PhyphoxHttp, UnTelephoneInjoignableNeRetientPasAuDelaDuDelai) {
    const auto debut = std::chrono::steady_clock::now();
    // The closed port is refused at once, well before its 800 ms: the 800 ms and 300 ms budgets
    // together exceed the one-second limit below, so only the silent server may use up its delay.
    EXPECT_FALSE(Get(Locale(PortFerme()), "/config", 800ms));
    Serveur::Options o;
    o.muet = true;
    // Accepts the connection but never answers, so only the client's own deadline ends the
    // request.
    Serveur muet(o);
    EXPECT_FALSE(Get(Locale(muet.port()), "/config", 300ms));
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 1s);
}

// ---------------------------------------------------------------------------------------
// The experiment and its samples

TEST(PhyphoxExperience, LesTamponsDeTempsDatentLesAutres) {
    const auto j = Json::Lire(LireFichier(fs::path(PELAVORINE_PHYPHOX_DONNEES) / "config.json"));
    ASSERT_TRUE(j);
    // The checksum, title and the four buffers with their shared time buffer come from the
    // recorded configuration.
    const auto x = LireExperience(*j);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->crc, "5e3b2d71");
    EXPECT_EQ(x->titre, "Acc\xC3\xA9l\xC3\xA9ration (sans g)");
    ASSERT_EQ(x->voies.size(), 4u);
    const char* noms[] = {"accX", "accY", "accZ", "acc"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(x->voies[k].nom, noms[k]);
        EXPECT_EQ(x->voies[k].temps, "acc_time");
    }

    // Eight inputs at most; a buffer of one value is read alone; no buffer list, no experiment.
    std::string tampons = R"({"name":"seul","size":1})";
    for (int i = 0; i < 10; ++i)
        tampons += R"(,{"name":"b)" + std::to_string(i) + R"(","size":0})";
    // Eleven buffers: the single-value buffer "seul" is kept without a time buffer, the list is
    // cut to MaxVoies, and a numeric crc32 is kept as its decimal text.
    const auto grand = LireExperience(*Json::Lire(R"({"crc32":123,"buffers":[)" + tampons + "]}"));
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->crc, "123");
    ASSERT_EQ(grand->voies.size(), MaxVoies);
    EXPECT_EQ(grand->voies[0].temps, "");
    EXPECT_FALSE(LireExperience(*Json::Lire(R"({"crc32":"1"})")));
}

Json Reponse(const std::string& t, const std::string& x) {
    // Builds a /get answer holding a time buffer t and a value buffer x from comma-separated
    // number lists.
    return *Json::Lire(R"({"buffer":{"t":{"buffer":[)" + t + R"(]},"x":{"buffer":[)" + x + "]}}}");
}

TEST(PhyphoxReleve, ReechantillonneLesEchantillonsRecus) {
    Releve r(std::vector<Voie>{{"x", "t"}});
    EXPECT_EQ(r.Requete(), "/get?t=full&x=full");
    EXPECT_FALSE(r.Connu());
    // A buffer behind its time buffer: the samples past it wait for the next answer.
    ASSERT_TRUE(r.Ajouter(Reponse("0.1,0.2,0.3", "1,3")));
    EXPECT_DOUBLE_EQ(*r.Connu(), 0.2);
    // The follow-up request asks only for rows after 0.2, written with 17 significant digits, with
    // x filtered against t.
    EXPECT_EQ(r.Requete(), "/get?t=0.20000000000000001&x=0.20000000000000001|t");
    // The last sample sent again, a missing value, then new samples.
    ASSERT_TRUE(r.Ajouter(Reponse("0.2,0.3,0.4,0.5", "99,null,7,9")));
    EXPECT_DOUBLE_EQ(*r.Connu(), 0.5);
    struct Cas {
        double t, v;
    };
    // Resent 0.2 keeps its first value 3, so 99 is ignored; the null at 0.3 is skipped and
    // interpolated between 3 at 0.2 and 7 at 0.4, giving 5; 0.45 lies halfway from 7 to 9, giving
    // 8. Before 0.1 the first value 1 holds, and after 0.5 the last value 9.
    for (const Cas c : {Cas{0.0, 1}, Cas{0.1, 1}, Cas{0.15, 2}, Cas{0.2, 3}, Cas{0.3, 5},
                        Cas{0.45, 8}, Cas{0.5, 9}, Cas{0.7, 9}})
        EXPECT_NEAR(r.Valeur(0, c.t), c.v, 1e-12) << c.t;
    // An answer without a buffer member adds nothing and is refused; a channel past the last gives
    // NaN.
    EXPECT_FALSE(r.Ajouter(*Json::Lire(R"({"status":{}})")));
    EXPECT_TRUE(std::isnan(r.Valeur(1, 0.1)));
}

// ---------------------------------------------------------------------------------------
// The library

// A settings folder of its own for each test, removed afterwards.
class DossierReglages {
public:
    // The process id and a counter make each folder unique, even across processes running the
    // tests at once; the environment variable is overwritten so the library reads this folder.
    DossierReglages() {
        static int n = 0;
        chemin_ = fs::temp_directory_path() /
                  ("pelavorine-phyphox-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::create_directories(chemin_ / "Quandrel");
        setenv("PELAVORINE_CONFIG_DIR", chemin_.c_str(), 1);
    }
    ~DossierReglages() {
        std::error_code ignore;
        fs::remove_all(chemin_, ignore);
    }
    // Rewrites the settings file with a simulation section and the phone address quoted under
    // [PHYPHOX]; each call replaces the previous address.
    void Adresse(const std::string& adresse) {
        std::ofstream(chemin_ / "Quandrel" / "Pelavorine2003.ini")
            << "[SIMULATION]\nEA0=SINUS 1 50\n\n[PHYPHOX]\nAdresse=\"" << adresse << "\"\n";
    }

private:
    fs::path chemin_;
};

TypeSysteme* gSysteme = nullptr;
int gAppels = 0;
int gArretApres = 0;

// Checks that the library reports points in order 1, 2, 3, and raises the stop flag once point
// gArretApres is reached.
void Rappel(int32_t point) {
    ++gAppels;
    EXPECT_EQ(point, gAppels);
    if (gArretApres > 0 && point == gArretApres) gSysteme->arret = 1;
}

class Phyphox : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads the library from its path as the program does; every entry point is then resolved
        // with the type its header declares.
        bib_ = std::make_unique<BibliothequeCopiee>(PELAVORINE_PHYPHOX_SO);
        ASSERT_TRUE(bib_->Chargee()) << dlerror();
#define RESOUDRE(nom) nom = bib_->Fonction<decltype(::nom)>(#nom)
        RESOUDRE(RenvoyerSysteme);
        RESOUDRE(SystemePresent);
        RESOUDRE(ProgrammerEtatSysteme);
        RESOUDRE(FermetureDLL);
        RESOUDRE(LireInfos);
        RESOUDRE(BinVoltEA);
        RESOUDRE(EcrireCalibreEA);
        RESOUDRE(ProgrammerDeclenchement);
        RESOUDRE(PreparerAcquisition);
        RESOUDRE(AcquerirTable);
        RESOUDRE(LireEA_Reel);
#undef RESOUDRE
        ASSERT_NE(AcquerirTable, nullptr);
        systeme_ = RenvoyerSysteme();
        gSysteme = systeme_;
        // The tests' phone is a local server: it answers only once the interface is chosen.
        ProgrammerEtatSysteme(PELAVORINE_ELEMENT_CHOISI, 1);
        // The counters are globals shared with Rappel, so they are reset for each test.
        gAppels = 0;
        gArretApres = 0;
    }
    void TearDown() override {
        bib_.reset();
    }

    // Encodes the scan ring: anneau[0] holds the first input and anneau[c + 1] the input scanned
    // after input c; every other entry is out of the ring. For example {1, 0} sets anneau[0] = 1,
    // anneau[2] = 0 and anneau[1] = 1, so the scan goes EA1, EA0, EA1 and so on.
    void Anneau(const std::vector<int>& cases) {
        std::fill(std::begin(systeme_->anneau), std::end(systeme_->anneau), PELAVORINE_HORS_ANNEAU);
        slots_ = static_cast<int>(cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            if (i == 0) systeme_->anneau[0] = static_cast<uint8_t>(cases[0]);
            systeme_->anneau[cases[i] + 1] = static_cast<uint8_t>(cases[(i + 1) % cases.size()]);
        }
    }

    // Runs a block of `points` on the current ring; the code, the points and the buffer.
    struct Resultat {
        int code = -1;
        int acquis = -1;
        std::vector<int16_t> tampon;
    };
    // The buffer holds the slot count first, then points × slots values, point after point.
    Resultat Bloc(int points, double periodeUs) {
        Resultat r;
        r.tampon.assign(1 + static_cast<size_t>(points) * slots_, 0);
        r.tampon[0] = static_cast<int16_t>(slots_);
        gAppels = 0;
        PreparerAcquisition(points, 1, periodeUs, nullptr, Rappel);
        int32_t acquis = -1;
        r.code = AcquerirTable(r.tampon.data(), &acquis);
        r.acquis = acquis;
        return r;
    }
    // Converts the raw value of one point and slot with the library's own conversion for the given
    // range.
    double Valeur(const Resultat& r, int point, int slot, uint8_t calibre = 3) {
        return BinVoltEA(r.tampon[1 + static_cast<size_t>(point) * slots_ + slot], calibre);
    }

    DossierReglages reglages_;
    std::unique_ptr<BibliothequeCopiee> bib_;
    TypeSysteme* systeme_ = nullptr;
    int slots_ = 0;
    decltype(&::RenvoyerSysteme) RenvoyerSysteme = nullptr;
    decltype(&::SystemePresent) SystemePresent = nullptr;
    decltype(&::ProgrammerEtatSysteme) ProgrammerEtatSysteme = nullptr;
    decltype(&::FermetureDLL) FermetureDLL = nullptr;
    decltype(&::LireInfos) LireInfos = nullptr;
    decltype(&::BinVoltEA) BinVoltEA = nullptr;
    decltype(&::EcrireCalibreEA) EcrireCalibreEA = nullptr;
    decltype(&::ProgrammerDeclenchement) ProgrammerDeclenchement = nullptr;
    decltype(&::PreparerAcquisition) PreparerAcquisition = nullptr;
    decltype(&::AcquerirTable) AcquerirTable = nullptr;
    decltype(&::LireEA_Reel) LireEA_Reel = nullptr;
};

TEST_F(Phyphox, AbsentSansAdresseOuSansTelephone) {
    // Before any address is written, the interface is absent.
    EXPECT_EQ(SystemePresent(), 0);
    const std::vector<std::string> adresses = {"pas une adresse",
                                               "http://127.0.0.1:" + std::to_string(PortFerme())};
    for (const std::string& adresse : adresses) {
        reglages_.Adresse(adresse);
        const auto debut = std::chrono::steady_clock::now();
        EXPECT_EQ(SystemePresent(), 0) << adresse;
        // Each failure must come back within a second, whether the address is unreadable or the
        // port refuses.
        EXPECT_LT(std::chrono::steady_clock::now() - debut, 1s);
    }
    // Recorded answers on this computer never make the phone the default: the listing (which
    // has not chosen the interface) finds it absent.
    Serveur s;
    reglages_.Adresse(s.adresse());
    // Closing the library appears to drop the choice of interface, since after it the reachable
    // phone is found absent until the interface is chosen again.
    FermetureDLL();
    EXPECT_EQ(SystemePresent(), 0);
    ProgrammerEtatSysteme(PELAVORINE_ELEMENT_CHOISI, 1);
    EXPECT_EQ(SystemePresent(), 1);
    reglages_.Adresse("pas une adresse");
    EXPECT_EQ(SystemePresent(), 0);
    // Nothing to acquire from an absent phone.
    Anneau({0});
    EXPECT_NE(Bloc(10, 10000).code, 0);
}

TEST_F(Phyphox, LesTamponsDeLExperienceSontLesEntrees) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    // The experiment title is cut to 16 characters and written in a single-byte encoding, é being
    // 0xE9.
    EXPECT_EQ(std::string(systeme_->nom, systeme_->longueurNom), "PHYPHOX");
    EXPECT_EQ(std::string(systeme_->texte, systeme_->longueurTexte), "Acc\xE9l\xE9ration (sa");
    EXPECT_EQ(systeme_->premiereEntree, 0);
    EXPECT_EQ(systeme_->derniereEntree, 3);
    // The experiment has four inputs and no outputs, shown by the last output index lying below
    // the first.
    EXPECT_LT(systeme_->derniereSortie, systeme_->premiereSortie);
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 0, 0), "accX");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 3, 0), "acc");
    EXPECT_STREQ(LireInfos(PELAVORINE_INFO_NOM_ENTREE, 4, 0), "");
}

TEST_F(Phyphox, UnBlocReechantillonneSurLaPeriodeDemandee) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    struct Cas {
        double periodeUs;
        int points;
    };
    // Periods shorter and longer than the recording's 10 ms; each block restarts the recording
    // from its first sample.
    for (const Cas c : {Cas{10000, 150}, Cas{25000, 40}, Cas{3000, 300}}) {
        gAppels = 0;
        Anneau({1, 0});
        const auto r = Bloc(c.points, c.periodeUs);
        ASSERT_EQ(r.code, 0) << c.periodeUs;
        EXPECT_EQ(r.acquis, c.points);
        EXPECT_EQ(gAppels, c.points);
        for (int i = 0; i < c.points; ++i) {
            const double t = i * c.periodeUs * 1e-6;
            // Slot 0 scans EA1, slot 1 EA0; before the phone's first sample, its value.
            EXPECT_NEAR(Valeur(r, i, 0), -1.5, 0.004) << i;
            EXPECT_NEAR(Valeur(r, i, 1), AttenduX(std::max(t, PremierInstant)), 0.03)
                << c.periodeUs << " point " << i;
        }
    }
    // Each block cleared, started and stopped the experiment around its requests.
    const auto cmd = s.commandes();
    ASSERT_GE(cmd.size(), 4u);
    EXPECT_EQ(cmd[0], "clear");
    EXPECT_EQ(cmd[1], "start");
    EXPECT_EQ(cmd[2], "get");
    EXPECT_EQ(cmd.back(), "stop");
    // One stop per block, three blocks in all.
    EXPECT_EQ(std::count(cmd.begin(), cmd.end(), "stop"), 3);
}

TEST_F(Phyphox, LeCalibreFixeLaResolution) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    // ±1: 2 m/s² goes past the full scale and is clamped; ±10: kept.
    EcrireCalibreEA(0, 5);
    Anneau({0});
    auto r = Bloc(20, 10000);
    ASSERT_EQ(r.code, 0);
    // The ring stays {0} for both blocks; the conversion of each block uses the range in force for
    // it.
    EXPECT_NEAR(Valeur(r, 5, 0, 5), 1.0, 1e-3); // t = 50 ms: 2 sin(π/2) = 2
    EcrireCalibreEA(0, 4);
    r = Bloc(20, 10000);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(Valeur(r, 5, 0, 4), 2.0, 0.03);
}

TEST_F(Phyphox, LeDeclenchementPorteSurLesPointsReechantillonnes) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    // x rises through 1 m/s² at t = 16.7 ms, then every 200 ms: the first point is the first
    // one at or above the level on a rising edge.
    ProgrammerDeclenchement(0, 1.0, PELAVORINE_CONDITION_MONTANT);
    Anneau({0});
    auto r = Bloc(10, 10000);
    ASSERT_EQ(r.code, 0);
    EXPECT_NEAR(Valeur(r, 0, 0), AttenduX(0.02), 0.03);
    EXPECT_GT(Valeur(r, 1, 0), Valeur(r, 0, 0));
    // Falling through 0.3 just before t = 0.1 s; the trigger's input need not be scanned.
    ProgrammerDeclenchement(0, 0.3, PELAVORINE_CONDITION_DESCENDANT);
    Anneau({1});
    r = Bloc(10, 10000);
    ASSERT_EQ(r.code, 0);
    // Every point still arrives although input 0 drives the trigger and only input 1 is scanned.
    EXPECT_EQ(r.acquis, 10);
    EXPECT_NEAR(Valeur(r, 0, 0), -1.5, 0.004);
    Anneau({1, 0});
    r = Bloc(10, 10000);
    ASSERT_EQ(r.code, 0);
    // At t = 0.09 x is about 0.62 and at t = 0.1 it is 0, so 0.1 s is the first point at or below
    // 0.3 while falling.
    EXPECT_NEAR(Valeur(r, 0, 1), AttenduX(0.1), 0.03);
}

TEST_F(Phyphox, LeDrapeauDArretCoupeUnBlocLong) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    Anneau({0});
    gArretApres = 10;
    // The stop flag is honoured only with this option set; Rappel raises it at point 10.
    systeme_->drapeaux |= PELAVORINE_ARRET_BLOC_LONG;
    const auto r = Bloc(200, 10000);
    EXPECT_EQ(r.code, PELAVORINE_ACQUISITION_INTERROMPUE);
    EXPECT_EQ(r.acquis, 10);
    // The experiment on the phone is stopped even when the block is cut short.
    EXPECT_EQ(s.commandes().back(), "stop");
}

TEST_F(Phyphox, UnTelephonePerduEnCoursDeBlocGardeLesPointsAcquis) {
    Serveur::Options o;
    o.getAvantPanne = 5; // 5 × 13 samples: about 0.65 s of the recording
    Serveur s(o);
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    Anneau({0});
    const auto r = Bloc(200, 10000);
    EXPECT_EQ(r.code, PELAVORINE_INTERFACE_DECONNECTEE);
    EXPECT_GT(r.acquis, 50);
    // 65 revealed samples span about 0.64 s, so at 10 ms per point roughly 64 points can be
    // resampled before the phone disappears.
    EXPECT_LT(r.acquis, 70);
    EXPECT_EQ(gAppels, r.acquis);
    for (int i = 0; i < r.acquis; ++i)
        EXPECT_NEAR(Valeur(r, i, 0), AttenduX(std::max(i * 0.01, PremierInstant)), 0.03) << i;
}

TEST_F(Phyphox, UneExperienceArreteeSurLeTelephoneFinitLeBloc) {
    Serveur::Options o;
    o.getAvantArret = 3; // 39 samples: up to t = 0.385 s
    Serveur s(o);
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    Anneau({0});
    const auto r = Bloc(200, 10000);
    EXPECT_EQ(r.code, PELAVORINE_INTERFACE_DECONNECTEE);
    // The 39 samples end at about 0.385 s, giving points 0 to 0.38 s, 39 in all, before the
    // stopped experiment ends the block.
    EXPECT_EQ(r.acquis, 39);
}

TEST_F(Phyphox, UneAutreExperienceChargeeArreteLesBlocs) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    Anneau({0});
    ASSERT_EQ(Bloc(10, 10000).code, 0);
    s.ChangerExperience();
    const auto avant = s.commandes().size();
    const auto r = Bloc(10, 10000);
    // The changed checksum makes the block fail with code 6 before any point is taken.
    EXPECT_EQ(r.code, 6);
    EXPECT_EQ(r.acquis, 0);
    // The phone's experiment was not touched.
    EXPECT_EQ(s.commandes().size(), avant);
    // Chosen again, the interface takes the new experiment.
    ASSERT_EQ(SystemePresent(), 1);
    EXPECT_EQ(Bloc(10, 10000).code, 0);
}

TEST_F(Phyphox, UneLectureDonneLaDerniereValeur) {
    Serveur s;
    reglages_.Adresse(s.adresse());
    ASSERT_EQ(SystemePresent(), 1);
    // The first /get reveals the first 13 samples: y is -1.5 throughout.
    EXPECT_NEAR(LireEA_Reel(1, 1), -1.5, 0.004);
}

} // namespace
