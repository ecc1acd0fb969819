#pragma once

#include "Lien.h"

#include <kit/Source.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelavorine::sigrok {

// One analog channel of the device, in the order the device lists them.
struct VoieAnalogique {
    sr_channel* canal = nullptr;
    std::string nom;
    std::vector<double> pleinesEchelles; // calibres, full scale in the channel's unit
};

// The rates the device offers: a list, or a range min + k·pas up to max.
struct Frequences {
    std::vector<double> liste;
    double minimum = 0, maximum = 0, pas = 0;
    bool Aucune() const { return liste.empty() && maximum <= 0; }
    double Maximum() const;
};

// The device of the settings group "SIGROK" (keys Driver and Connexion), opened through
// libsigrok; the "demo" driver when no driver is configured.
class Appareil {
public:
    ~Appareil() { Fermer(); }

    static std::string DriverConfigure(); // "demo" when none
    // Scans the driver and opens the first device found; true when one is open.
    bool Ouvrir();
    void Fermer();
    bool Ouvert() const { return sdi_ != nullptr; }

    const std::string& Driver() const { return driver_; }
    std::string Modele() const;
    const std::vector<VoieAnalogique>& Analogiques() const { return analogiques_; }
    int NbLogiques() const { return static_cast<int>(logiques_.size()); }
    const Frequences& Cadences() const { return frequences_; }

    // The mean of `lectures` frames of the analog channels `voies` (indices into
    // Analogiques()), taken from a short acquisition; nothing when the device gave none.
    std::optional<std::vector<double>> LireMoyenne(const std::vector<int>& voies, int lectures);
    // The levels of the logic channels (bit i of byte i / 8 for channel i).
    std::optional<std::vector<uint8_t>> LireLogique();

    sr_context* Contexte() const { return contexte_; }
    sr_dev_inst* Instance() const { return sdi_; }
    const std::vector<sr_channel*>& Logiques() const { return logiques_; }

private:
    void Decrire();

    sr_context* contexte_ = nullptr;
    sr_dev_driver* pilote_ = nullptr;
    sr_dev_inst* sdi_ = nullptr;
    std::string driver_;
    std::vector<VoieAnalogique> analogiques_;
    std::vector<sr_channel*> logiques_;
    Frequences frequences_;
};

// A session on the open device, run in a GLib main context of its own pushed as the thread's
// default while it lives: the program's timers and posted events never run inside it. Only
// the analog channels asked for are enabled, in that order as the frames' channels (and the
// logic channels when asked).
class SessionSigrok : public kit::Source {
public:
    SessionSigrok(Appareil& appareil, std::vector<int> voies, double frequence, uint64_t limite = 0,
                  bool logique = false);
    ~SessionSigrok() override;
    SessionSigrok(const SessionSigrok&) = delete;
    SessionSigrok& operator=(const SessionSigrok&) = delete;

    int NbVoies() const override { return static_cast<int>(voies_.size()); }
    double Frequence() const override { return frequence_; }
    bool Demarrer() override;
    kit::Resultat Lire(std::span<double> trames) override;
    void Arreter() override;

    // The last logic sample received (unitsize bytes), when the logic channels were asked.
    const std::vector<uint8_t>& DernierLogique() const { return logique_; }
    // Runs the session until a logic sample came or the device ended.
    bool AttendreLogique();

private:
    static void Recevoir(const sr_dev_inst*, const sr_datafeed_packet* paquet, void* donnees);
    void Recevoir(const sr_datafeed_packet& paquet);
    size_t Disponibles() const;

    Appareil& appareil_;
    const Fonctions& f_;
    std::vector<int> voies_;
    double frequence_;
    uint64_t limite_;
    bool avecLogique_;
    GMainContext* contexte_ = nullptr;
    sr_session* session_ = nullptr;
    bool finie_ = false;
    std::vector<std::vector<float>> files_; // received, not yet read, per channel
    std::vector<size_t> lus_;               // read from the front of each queue
    std::vector<float> conversion_;
    std::vector<uint8_t> logique_;
};

} // namespace pelavorine::sigrok
