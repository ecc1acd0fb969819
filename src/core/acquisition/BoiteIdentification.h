#pragma once

#include "core/acquisition/EnregistrementCapteur.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pelavorine {

class FichierCapteurs;
class PortsLogiques;

// The sensor identification box plugged on the interface's last logic port: four sockets,
// each giving the number of the sensor plugged in it. The box is addressed by the low nibble
// written to the port and answers on bits 4..7.
class BoiteIdentification {
public:
    static constexpr int NbDouilles = 4;
    using Numeros = std::array<std::uint32_t, NbDouilles>;

    // What a poll found, socket by socket (index 0 for socket 1).
    struct Scrutation {
        std::array<bool, NbDouilles> nouveaux{}; // a known sensor was plugged
        std::array<bool, NbDouilles> retires{};  // the sensor went, or is not known
        QString rapport; // the descriptions of the new sensors, one per line
        bool Nouveau() const;
        bool Change() const;
    };

    // The interfaces that may carry a box.
    static bool InterfaceConcernee(const QString& nomSysteme);
    // The inputs a socket's sensor reaches: socket − 1 for channel 1, socket + 3 for channel 2.
    static int EntreeDe(int douille, int voie) { return voie == 2 ? douille + 3 : douille - 1; }

    explicit BoiteIdentification(PortsLogiques& ports);

    int Port() const { return port_; }
    // Looks for the box on the port; sets `present`.
    bool Detecter();
    // The four numbers as the box gives them now.
    Numeros LireNumeros();
    // The port back to its identification state: direction 3, value 0.
    void ReinitialiserPort();

    // The box is polled when present and enabled (the desk's sensor identification option).
    bool Active() const { return present && valide; }
    // The numbers differ from the last reading.
    bool Differe(const Numeros& n) const { return n != derniers; }
    // Takes a reading as the new state: for each socket whose number changed, a number that
    // names a sensor of the files makes the socket new (its record present, with its socket
    // and windows: window s for channel 1, s + 4 for channel 2), anything else removes it.
    Scrutation Conclure(const Numeros& n, const FichierCapteurs& fichiers);
    // A whole poll: when the box is active, reads; on a change, waits 1 s (`attendre`, in ms;
    // the wait may end sooner) and takes the second reading.
    Scrutation Scruter(const FichierCapteurs& fichiers, const std::function<void(int)>& attendre);
    // The socket whose sensor bears that number, 0 when none.
    int DouilleDe(std::uint32_t numero) const;

    // --- The detection dialog ---
    // The sockets holding a sensor, one-channel sensors first, each group in socket order.
    std::vector<int> DouillesPresentes() const;
    // The radio button of a channel: "Transmit" reads "Transmittance", "Conductance" "U et I".
    static QString LibelleVoie(const QString& nom);
    // The channel chosen for the sensor of a socket (1 or 2); a ratio sensor keeps none.
    void ChoisirVoie(int douille, int voie);

    bool present = false;
    bool valide = true;
    // The pause between polls, in tenths of a second.
    int attente = 50;
    Numeros derniers{};
    std::array<std::optional<EnregistrementCapteur>, NbDouilles> douilles;

private:
    // Bit 4 of the answers to the addresses from `debut` on, as a byte.
    std::uint8_t LireBits4(int debut);

    PortsLogiques& ports_;
    int port_ = 0;
};

} // namespace pelavorine
