#pragma once

// The sound card through ALSA: the PCMs the settings name, described and opened as the kit's
// source (capture) and sink (playback). Samples are signed 16-bit, interleaved; a full-scale
// sample is PleineEchelle volts.

#include <kit/Source.h>

#include <alsa/asoundlib.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelavorine::carteson {

constexpr double PleineEchelle = 1.0; // volts of a full-scale sample, inputs and outputs
constexpr int VoiesMax = 2;

// What the settings group names: the PCMs and an ALSA configuration file whose definitions
// are added to ALSA's own (a lab's own devices, the tests' file devices).
struct Reglages {
    std::string capture = "default";
    std::string lecture = "default";
    std::string configuration;
};
Reglages LireReglages();

// ALSA's own default devices: a machine always has them, so they never make the sound card
// the program's default interface.
bool EstNomParDefaut(std::string_view nom);

// A PCM as its description shows it, probed without being kept open.
struct Description {
    std::string nom;                // the card's name, or the PCM's
    int voies = 0;                  // channels used, at most VoiesMax
    std::vector<double> frequences; // the usual rates the PCM accepts, ascending
    bool materiel = false;          // a card's own device (not a file, not a null device)
};
std::optional<Description> Decrire(const std::string& nom, bool capture,
                                   const std::string& configuration);

// An open PCM; closed on destruction.
class Pcm {
public:
    static std::unique_ptr<Pcm> Ouvrir(const std::string& nom, bool capture,
                                       const std::string& configuration, int* erreur = nullptr);
    ~Pcm();
    Pcm(const Pcm&) = delete;
    Pcm& operator=(const Pcm&) = delete;

    snd_pcm_t* Poignee() const { return pcm_; }
    // Signed 16-bit interleaved frames of `voies` channels at exactly `frequence`, with half a
    // second of buffer.
    bool Configurer(int voies, double frequence);

private:
    Pcm(snd_pcm_t* pcm, snd_config_t* configuration) : pcm_(pcm), configuration_(configuration) {}
    snd_pcm_t* pcm_;
    snd_config_t* configuration_;
};

// The capture PCM as the kit's source of frames in volts.
class SourcePcm : public kit::Source {
public:
    SourcePcm(std::string nom, std::string configuration, int voies, double frequence);
    int NbVoies() const override { return voies_; }
    double Frequence() const override { return frequence_; }
    bool Demarrer() override;
    kit::Resultat Lire(std::span<double> trames) override;
    void Arreter() override;
    // True while the capture runs on and lost nothing (its buffer holds half a second): the
    // next block may go on reading where the last one ended.
    bool EnCours() const;

private:
    std::string nom_;
    std::string configuration_;
    int voies_;
    double frequence_;
    std::unique_ptr<Pcm> pcm_;
    std::vector<int16_t> brut_;
};

// The playback PCM as the kit's sink of frames in volts.
class PuitsPcm : public kit::Puits {
public:
    PuitsPcm(std::string nom, std::string configuration, int voies, double frequence);
    int NbVoies() const override { return voies_; }
    double Frequence() const override { return frequence_; }
    bool Demarrer() override;
    kit::Resultat Ecrire(std::span<const double> trames) override;
    // Lets what was written play to its end.
    void Arreter() override;
    // Stops at once.
    void Abandonner();

private:
    std::string nom_;
    std::string configuration_;
    int voies_;
    double frequence_;
    std::unique_ptr<Pcm> pcm_;
    std::vector<int16_t> brut_;
};

} // namespace pelavorine::carteson
