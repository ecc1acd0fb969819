/*
 * Reads the identification box through the interface's last logic port. Each of eight addresses
 * written to the port selects a row, and bits 4 to 7 of the answer carry one bit of each socket's
 * number, weighted by kPoids. Scruter reads and, on a change, waits and reads again; Conclure then
 * turns the numbers into sensor records and the new or removed flags that the caller acts on. Each
 * reading writes 0 back to the port at its end.
 */
#include "core/acquisition/BoiteIdentification.h"

#include "core/acquisition/FichierCapteurs.h"
#include "core/interface/PortsLogiques.h"

namespace pelavorine {

namespace {

// Weights of the bits read at each address: p for sockets 1 and 4, q for sockets 2 and 3.
// Each socket's weights are the eight powers of two, one per address.
struct Poids {
    std::uint8_t p;
    std::uint8_t q;
};
// Socket 1 reads bit 6 and socket 4 reads bit 4 with p; sockets 2 and 3 read bits 7 and 5 with q.
// Each column holds every power of two once, so a number runs from 0 to 255.
constexpr std::array<Poids, 8> kPoids{
    {{32, 64}, {128, 16}, {2, 4}, {8, 1}, {4, 2}, {1, 8}, {64, 32}, {16, 128}}};

constexpr int kSecondeMs = 1000;

} // namespace

bool BoiteIdentification::Scrutation::Nouveau() const {
    for (bool n : nouveaux)
        if (n) return true;
    return false;
}

bool BoiteIdentification::Scrutation::Change() const {
    for (int s = 0; s < NbDouilles; ++s)
        if (nouveaux[static_cast<std::size_t>(s)] || retires[static_cast<std::size_t>(s)])
            return true;
    return false;
}

bool BoiteIdentification::InterfaceConcernee(const QString& nomSysteme) {
    const QString nom = nomSysteme.trimmed();
    return nom == QLatin1String("LUMAKIT") || nom == QLatin1String("TORVA-PCI") ||
           nom == QLatin1String("SIMULATION");
}

// With no logic port, port_ is 0 and the reading methods return at once, so no box is ever found.
BoiteIdentification::BoiteIdentification(PortsLogiques& ports)
    : ports_(ports), port_(ports.NbPorts()) {}

void BoiteIdentification::ReinitialiserPort() {
    if (port_ < 1) return;
    ports_.ProgrammerSensPort(port_, PELAVORINE_PORT_IDENTIFICATION);
    ports_.EcrirePort(port_, 0);
}

std::uint8_t BoiteIdentification::LireBits4(int debut) {
    std::uint8_t octet = 0;
    for (int k = 0; k < 8; ++k) {
        ports_.EcrirePort(port_, debut + k);
        if (ports_.LirePort(port_) & 0x10) octet |= static_cast<std::uint8_t>(1u << k);
    }
    return octet;
}

bool BoiteIdentification::Detecter() {
    present = false;
    if (port_ < 1) return false;
    ReinitialiserPort();
    const std::uint8_t s = LireBits4(0);
    const std::uint8_t t = LireBits4(8);
    ports_.EcrirePort(port_, 0);
    // Present when addresses 8 to 15 all set bit 4 and addresses 0 to 7 do not; a port reading all
    // ones or all zeros fails one of the two tests.
    present = t == 0xFF && s != 0xFF;
    return present;
}

BoiteIdentification::Numeros BoiteIdentification::LireNumeros() {
    Numeros n{};
    if (port_ < 1) return n;
    ports_.ProgrammerSensPort(port_, PELAVORINE_PORT_IDENTIFICATION);
    for (int i = 0; i < 8; ++i) {
        ports_.EcrirePort(port_, i);
        const int octet = ports_.LirePort(port_);
        const auto bit = [octet](int b) { return (octet >> b) & 1u; };
        const Poids w = kPoids[static_cast<std::size_t>(i)];
        n[0] += bit(6) * w.p;
        n[1] += bit(7) * w.q;
        n[2] += bit(5) * w.q;
        n[3] += bit(4) * w.p;
    }
    ports_.EcrirePort(port_, 0);
    return n;
}

BoiteIdentification::Scrutation BoiteIdentification::Conclure(const Numeros& n,
                                                              const FichierCapteurs& fichiers) {
    Scrutation r;
    for (int k = 0; k < NbDouilles; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // An unchanged socket keeps its record, but derniers still takes the whole reading at the
        // end.
        if (n[i] == derniers[i]) continue;
        std::optional<EnregistrementCapteur> e;
        // Number 0 is an empty socket and is never looked up. A number the files do not know is
        // flagged removed, just like an empty socket.
        if (n[i] != 0) e = fichiers.Trouver(n[i]);
        if (e) {
            const int douille = k + 1;
            e->present = true;
            e->douille = static_cast<std::uint8_t>(douille);
            // Example: socket 2 gets mask 0x02 (window 2) for channel 1 and mask 0x20 (window 6)
            // for channel 2.
            e->FixerFenetresVoie(1, static_cast<std::uint8_t>(1u << (douille - 1)));
            e->FixerFenetresVoie(2, static_cast<std::uint8_t>(1u << (douille + 3)));
            r.nouveaux[i] = true;
            r.rapport += e->description + QLatin1Char('\n');
        } else {
            r.retires[i] = true;
        }
        douilles[i] = std::move(e);
    }
    derniers = n;
    return r;
}

BoiteIdentification::Scrutation
BoiteIdentification::Scruter(const FichierCapteurs& fichiers,
                             const std::function<void(int)>& attendre) {
    if (!Active()) return {};
    Numeros n = LireNumeros();
    // The second reading may match derniers again, and then Conclure flags nothing.
    if (!Differe(n)) return {};
    // A sensor being plugged in may give a partial number: the reading a second later holds.
    if (attendre) attendre(kSecondeMs);
    n = LireNumeros();
    return Conclure(n, fichiers);
}

int BoiteIdentification::DouilleDe(std::uint32_t numero) const {
    // Conclure sets records only for nonzero numbers, so searching for 0 finds no socket.
    for (int k = 0; k < NbDouilles; ++k)
        if (douilles[static_cast<std::size_t>(k)] &&
            derniers[static_cast<std::size_t>(k)] == numero)
            return k + 1;
    return 0;
}

std::vector<int> BoiteIdentification::DouillesPresentes() const {
    std::vector<int> d;
    for (int voies : {1, 2})
        for (int k = 0; k < NbDouilles; ++k) {
            const auto& e = douilles[static_cast<std::size_t>(k)];
            if (e && (e->nbVoies == 2) == (voies == 2)) d.push_back(k + 1);
        }
    return d;
}

QString BoiteIdentification::LibelleVoie(const QString& nom) {
    if (nom == QLatin1String("Transmit")) return QStringLiteral("Transmittance");
    if (nom == QLatin1String("Conductance")) return QStringLiteral("U et I");
    return nom;
}

void BoiteIdentification::ChoisirVoie(int douille, int voie) {
    if (douille < 1 || douille > NbDouilles) return;
    auto& e = douilles[static_cast<std::size_t>(douille - 1)];
    if (!e) return;
    e->voieChoisie = e->EstRapport() ? 0 : static_cast<std::uint8_t>(voie == 2 ? 2 : 1);
}

} // namespace pelavorine
