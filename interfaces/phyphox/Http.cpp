#include "Http.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelavorine::phyphox {

namespace {

using Horloge = std::chrono::steady_clock;

// Closes the socket on every way out.
class Socket {
public:
    // Owns fd; a negative one is never closed. Copies are deleted so the descriptor is closed
    // exactly once.
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Milliseconds left before the deadline, 0 when it is past.
int Reste(Horloge::time_point echeance) {
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(echeance - Horloge::now()).count();
    // The cast truncates, so less than 1 ms left already counts as 0 and poll returns at once.
    return reste > 0 ? static_cast<int>(reste) : 0;
}

bool Attendre(int fd, short evenement, Horloge::time_point echeance) {
    for (;;) {
        pollfd p{fd, evenement, 0};
        const int n = ::poll(&p, 1, Reste(echeance));
        if (n > 0) return true;
        // A poll interrupted by a signal is retried with the time then left. A timeout or any
        // other error gives false.
        if (n == 0 || errno != EINTR) return false;
    }
}

int Connecter(const Adresse& adresse, Horloge::time_point echeance) {
    addrinfo indices{};
    indices.ai_family = AF_UNSPEC;
    indices.ai_socktype = SOCK_STREAM;
    addrinfo* liste = nullptr;
    char port[16];
    // getaddrinfo takes the port as a decimal service string.
    std::snprintf(port, sizeof port, "%d", adresse.port);
    if (::getaddrinfo(adresse.hote.c_str(), port, &indices, &liste) != 0) return -1;
    int trouve = -1;
    // Resolved addresses are tried in order until one connects or the deadline passes.
    for (addrinfo* a = liste; a && trouve < 0 && Reste(echeance) > 0; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        bool connecte = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // EINPROGRESS means the connection is pending: writability marks its end, and SO_ERROR
        // then tells whether it succeeded.
        if (!connecte && errno == EINPROGRESS && Attendre(fd, POLLOUT, echeance)) {
            int erreur = 0;
            socklen_t taille = sizeof erreur;
            connecte = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erreur, &taille) == 0 && erreur == 0;
        }
        if (connecte)
            trouve = fd;
        else
            ::close(fd);
    }
    ::freeaddrinfo(liste);
    return trouve;
}

bool ToutEnvoyer(int fd, std::string_view donnees, Horloge::time_point echeance) {
    while (!donnees.empty()) {
        if (!Attendre(fd, POLLOUT, echeance)) return false;
        // MSG_NOSIGNAL turns a closed peer into an error rather than SIGPIPE. A partial send
        // leaves the rest for the next pass.
        const ssize_t n = ::send(fd, donnees.data(), donnees.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        donnees.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool EgalSansCasse(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // ASCII letters only; every other byte must match exactly.
    const auto bas = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (bas(a[i]) != bas(b[i])) return false;
    return true;
}

std::string_view SansEspaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A whole unsigned number in base 10 or 16. Written here rather than with std::from_chars,
// whose integer tables would be exported as unique symbols that keep the library loaded.
std::optional<uint64_t> Entier(std::string_view texte, unsigned base) {
    // At most 15 digits keeps the value below 2^64 even in base 16, since 16^15 is 2^60, so the
    // accumulation cannot overflow.
    if (texte.empty() || texte.size() > 15) return std::nullopt;
    uint64_t n = 0;
    for (const char c : texte) {
        unsigned chiffre = 16;
        if (c >= '0' && c <= '9')
            chiffre = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            chiffre = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            chiffre = static_cast<unsigned>(c - 'A' + 10);
        // A non-digit keeps the marker 16 and fails every base. A digit too large for the base
        // fails too, rejecting the whole text.
        if (chiffre >= base) return std::nullopt;
        n = n * base + chiffre;
    }
    return n;
}

// The body of a chunked answer, nothing while it is incomplete or malformed.
std::optional<std::string> Dechunker(std::string_view brut) {
    // Example: "5\r\nhello\r\n0\r\n" yields "hello". Any prefix of it yields nothing, so the
    // caller retries as more bytes arrive.
    std::string corps;
    for (;;) {
        const auto fin = brut.find("\r\n");
        if (fin == std::string_view::npos) return std::nullopt;
        std::string_view ligne = brut.substr(0, fin);
        // Chunk extensions after ';' are ignored.
        ligne = ligne.substr(0, ligne.find(';'));
        ligne = SansEspaces(ligne);
        const auto lue = Entier(ligne, 16);
        if (!lue) return std::nullopt;
        const size_t taille = *lue;
        brut.remove_prefix(fin + 2);
        // The zero-size chunk ends the body; anything after its size line is not read.
        if (taille == 0) return corps;
        // A chunk counts only once its data and the two bytes after it have arrived; those two
        // bytes are then skipped.
        if (brut.size() < taille + 2) return std::nullopt;
        corps.append(brut.substr(0, taille));
        brut.remove_prefix(taille + 2);
    }
}

} // namespace

bool EstBoucleLocale(const Adresse& adresse) {
    const std::string& h = adresse.hote;
    // A textual match on the host as written, with no name lookup.
    return h == "localhost" || h == "::1" || h == "[::1]" || h.starts_with("127.");
}

std::optional<Adresse> LireAdresse(std::string_view texte) {
    texte = SansEspaces(texte);
    constexpr std::string_view schema = "http://";
    // The scheme is matched without regard to case.
    if (texte.size() < schema.size() || !EgalSansCasse(texte.substr(0, schema.size()), schema))
        return std::nullopt;
    texte.remove_prefix(schema.size());
    const auto barre = texte.find('/');
    std::string_view hote = texte.substr(0, barre);
    std::string_view chemin = barre == std::string_view::npos ? "" : texte.substr(barre);
    while (!chemin.empty() && chemin.back() == '/')
        chemin.remove_suffix(1);
    Adresse a;
    const auto deuxPoints = hote.rfind(':');
    // A bracketed IPv6 host keeps its colons.
    if (deuxPoints != std::string_view::npos &&
        hote.find(']', deuxPoints) == std::string_view::npos) {
        const std::string_view port = hote.substr(deuxPoints + 1);
        const auto n = Entier(port, 10);
        // The port must be 1 to 65535; "h:" is refused because Entier rejects empty text.
        if (!n || *n < 1 || *n > 65535) return std::nullopt;
        a.port = static_cast<int>(*n);
        hote = hote.substr(0, deuxPoints);
    }
    if (hote.size() >= 2 && hote.front() == '[' && hote.back() == ']')
        hote = hote.substr(1, hote.size() - 2);
    if (hote.empty()) return std::nullopt;
    for (const char c : hote)
        if (static_cast<unsigned char>(c) <= ' ' || c == '@') return std::nullopt;
    a.hote = hote;
    a.prefixe = chemin;
    return a;
}

std::optional<Reponse> Get(const Adresse& adresse, std::string_view chemin,
                           std::chrono::milliseconds delai) {
    // One deadline covers connecting, sending and reading the whole answer.
    const auto echeance = Horloge::now() + delai;
    const Socket s(Connecter(adresse, echeance));
    if (s.fd() < 0) return std::nullopt;
    std::string requete = "GET ";
    // The request target is the address's prefix followed by the path; the Host header always
    // carries the port.
    requete.append(adresse.prefixe).append(chemin).append(" HTTP/1.1\r\nHost: ");
    char port[16];
    std::snprintf(port, sizeof port, ":%d", adresse.port);
    requete.append(adresse.hote).append(port);
    // Connection: close lets the server's close end a body sent with neither a length nor chunks.
    requete.append("\r\nConnection: close\r\nAccept: application/json\r\n\r\n");
    if (!ToutEnvoyer(s.fd(), requete, echeance)) return std::nullopt;

    std::string brut;
    size_t finEntete = std::string::npos;
    std::optional<size_t> longueur;
    bool morceaux = false;
    Reponse reponse;
    char bloc[16384];
    for (;;) {
        // Once the header is in, each pass first checks whether the body already held is complete,
        // so bytes that came with the header need no further recv.
        if (finEntete != std::string::npos) {
            const std::string_view corps = std::string_view(brut).substr(finEntete);
            // Bytes beyond Content-Length are dropped.
            if (longueur && corps.size() >= *longueur) {
                reponse.corps = corps.substr(0, *longueur);
                return reponse;
            }
            // The whole body so far is parsed again on each pass until the final chunk has
            // arrived.
            if (morceaux)
                if (auto c = Dechunker(corps)) {
                    reponse.corps = std::move(*c);
                    return reponse;
                }
        }
        if (!Attendre(s.fd(), POLLIN, echeance)) return std::nullopt;
        const ssize_t n = ::recv(s.fd(), bloc, sizeof bloc, 0);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return std::nullopt;
        }
        if (n == 0) {
            // The close ends a body of unknown length; a cut one is no answer.
            if (finEntete == std::string::npos || longueur || morceaux) return std::nullopt;
            reponse.corps = brut.substr(finEntete);
            return reponse;
        }
        brut.append(bloc, static_cast<size_t>(n));
        // The header is parsed only once, when its end first appears; later bytes only extend the
        // body.
        if (finEntete != std::string::npos) continue;
        const auto fin = brut.find("\r\n\r\n");
        if (fin == std::string::npos) {
            // A header still unfinished after 65536 bytes is refused.
            if (brut.size() > 65536) return std::nullopt;
            continue;
        }
        finEntete = fin + 4;
        std::string_view entete = std::string_view(brut).substr(0, fin);
        const auto finLigne = entete.find("\r\n");
        const std::string_view statut = entete.substr(0, finLigne);
        // "HTTP/1.x NNN reason"
        if (statut.size() < 12 || !statut.starts_with("HTTP/1.")) return std::nullopt;
        // The three status digits sit at offsets 9 to 11 after "HTTP/1.x ": "HTTP/1.1 200 OK"
        // gives 200. The length check above guarantees those offsets exist.
        const auto code = Entier(statut.substr(9, 3), 10);
        if (!code) return std::nullopt;
        reponse.statut = static_cast<int>(*code);
        entete = finLigne == std::string_view::npos ? "" : entete.substr(finLigne + 2);
        while (!entete.empty()) {
            const auto f = entete.find("\r\n");
            const std::string_view ligne = entete.substr(0, f);
            entete = f == std::string_view::npos ? "" : entete.substr(f + 2);
            const auto dp = ligne.find(':');
            if (dp == std::string_view::npos) continue;
            const auto nom = SansEspaces(ligne.substr(0, dp));
            const auto valeur = SansEspaces(ligne.substr(dp + 1));
            if (EgalSansCasse(nom, "content-length")) {
                const auto l = Entier(valeur, 10);
                if (!l) return std::nullopt;
                // A later Content-Length header replaces an earlier one; a non-numeric one rejects
                // the answer.
                longueur = static_cast<size_t>(*l);
            } else if (EgalSansCasse(nom, "transfer-encoding")) {
                // Only a value of exactly "chunked", in any case, counts; "gzip, chunked" does
                // not.
                morceaux = EgalSansCasse(valeur, "chunked");
            }
        }
        // Chunked encoding takes precedence over any Content-Length.
        if (morceaux) longueur.reset();
    }
}

} // namespace pelavorine::phyphox
