/*
 * Wraps ALSA PCM devices for the sound-card interface. Pcm opens a device by name, optionally with
 * a configuration file's definitions added to ALSA's, and owns the handle. Decrire probes a device
 * once for its card name, whether it is real hardware, a channel count capped at VoiesMax and the
 * usual rates it accepts. SourcePcm and PuitsPcm keep only name, configuration, channels and rate
 * until Demarrer opens and configures a fresh Pcm, so every start reopens the device. Reads turn
 * interleaved 16-bit frames into volts, and writes turn volts into codes, both on PleineEchelle;
 * Arreter or Abandonner closes the device for the next user.
 */
#include "Pcm.h"

#include <kit/Codes.h>
#include <kit/Reglages.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

namespace pelavorine::carteson {

namespace {

// Probed in ascending order, so the caller's f.front() is the slowest accepted rate and f.back()
// the fastest, as LireDureeMinimale assumes.
constexpr std::array<unsigned, 11> FrequencesUsuelles{8000,  11025, 16000, 22050,  32000, 44100,
                                                      48000, 88200, 96000, 176400, 192000};
// Buffer and period are requests; the card may round both to what it supports.
constexpr unsigned TamponUs = 500000; // half a second: a busy program never loses frames
constexpr unsigned PeriodeUs = 20000;

// ALSA writes its own complaints on the standard error; the library answers with codes.
void SansMessage(const char*, int, const char*, int, const char*, ...) {}
struct Silence {
    Silence() { snd_lib_error_set_handler(SansMessage); }
    // The handler must not outlive the library.
    ~Silence() { snd_lib_error_set_handler(nullptr); }
};
// Built at load, it installs the silent handler for every ALSA call; destroyed at unload, it
// removes it.
const Silence silence;

// ALSA's configuration with the definitions of `fichier` added; nothing when it cannot be read.
snd_config_t* ConfigurationAvec(const std::string& fichier) {
    snd_config_t* globale = nullptr;
    snd_config_t* locale = nullptr;
    // The global configuration is copied, so loading the file changes only the copy; the reference
    // is dropped at once.
    if (snd_config_update_ref(&globale) >= 0 && globale) {
        snd_config_copy(&locale, globale);
        snd_config_unref(globale);
    }
    // Without a global configuration, an empty tree is used and the file's definitions stand
    // alone.
    if (!locale && snd_config_top(&locale) < 0) return nullptr;
    snd_input_t* entree = nullptr;
    if (snd_input_stdio_open(&entree, fichier.c_str(), "r") < 0) {
        snd_config_delete(locale);
        return nullptr;
    }
    const int lu = snd_config_load(locale, entree);
    snd_input_close(entree);
    // On any failure the copy is freed and null returned, which Pcm::Ouvrir reports as -ENOENT.
    if (lu < 0) {
        snd_config_delete(locale);
        return nullptr;
    }
    return locale;
}

// A device gone, or any failure a read cannot recover from.
kit::EtatFlux EtatErreur(long erreur) {
    // -EPIPE is an xrun, which the caller may recover from; every other error means the stream is
    // lost.
    return erreur == -EPIPE ? kit::EtatFlux::Debordement : kit::EtatFlux::Perdu;
}

} // namespace

Reglages LireReglages() {
    Reglages r;
    if (auto v = kit::LireReglage("CARTESON", "Capture"); v && !v->empty()) r.capture = *v;
    if (auto v = kit::LireReglage("CARTESON", "Lecture"); v && !v->empty()) r.lecture = *v;
    // Kept even when empty; an empty value means no extra file in Pcm::Ouvrir.
    if (auto v = kit::LireReglage("CARTESON", "Configuration")) r.configuration = *v;
    return r;
}

bool EstNomParDefaut(std::string_view nom) {
    // SystemePresent rejects these names until the interface has been chosen.
    return nom.empty() || nom == "default" || nom == "sysdefault";
}

std::unique_ptr<Pcm> Pcm::Ouvrir(const std::string& nom, bool capture,
                                 const std::string& configuration, int* erreur) {
    const snd_pcm_stream_t sens = capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK;
    snd_config_t* locale = nullptr;
    if (!configuration.empty()) {
        locale = ConfigurationAvec(configuration);
        // A file that cannot be read fails the open rather than falling back to ALSA's own
        // configuration.
        if (!locale) {
            if (erreur) *erreur = -ENOENT;
            return nullptr;
        }
    }
    // Opened without waiting (a busy card answers at once), then used blocking.
    snd_pcm_t* pcm = nullptr;
    const int r = locale ? snd_pcm_open_lconf(&pcm, nom.c_str(), sens, SND_PCM_NONBLOCK, locale)
                         : snd_pcm_open(&pcm, nom.c_str(), sens, SND_PCM_NONBLOCK);
    if (r < 0 || !pcm) {
        // On success the copied configuration is owned by the Pcm and freed in its destructor; on
        // failure it is freed here.
        if (locale) snd_config_delete(locale);
        if (erreur) *erreur = r;
        return nullptr;
    }
    // Back to blocking, so snd_pcm_readi and snd_pcm_writei wait for frames.
    snd_pcm_nonblock(pcm, 0);
    if (erreur) *erreur = 0;
    return std::unique_ptr<Pcm>(new Pcm(pcm, locale));
}

Pcm::~Pcm() {
    snd_pcm_close(pcm_);
    if (configuration_) snd_config_delete(configuration_);
}

bool Pcm::Configurer(int voies, double frequence) {
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    // Rounded to an integer rate, e.g. 44100.4 gives 44100; with resampling off, a rate the card
    // lacks fails instead of being converted.
    auto taux = static_cast<unsigned>(std::lround(frequence));
    unsigned tampon = TamponUs;
    unsigned periode = PeriodeUs;
    int sens = 0;
    if (snd_pcm_hw_params_any(pcm_, hw) < 0 ||
        snd_pcm_hw_params_set_access(pcm_, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(pcm_, hw, SND_PCM_FORMAT_S16) < 0 ||
        snd_pcm_hw_params_set_channels(pcm_, hw, static_cast<unsigned>(voies)) < 0 ||
        snd_pcm_hw_params_set_rate_resample(pcm_, hw, 0) < 0 ||
        snd_pcm_hw_params_set_rate(pcm_, hw, taux, 0) < 0)
        return false;
    // Failures here are ignored: whatever buffer and period ALSA settles on stand.
    snd_pcm_hw_params_set_buffer_time_near(pcm_, hw, &tampon, &sens);
    snd_pcm_hw_params_set_period_time_near(pcm_, hw, &periode, &sens);
    return snd_pcm_hw_params(pcm_, hw) >= 0 && snd_pcm_prepare(pcm_) >= 0;
}

std::optional<Description> Decrire(const std::string& nom, bool capture,
                                   const std::string& configuration) {
    const auto pcm = Pcm::Ouvrir(nom, capture, configuration);
    if (!pcm) return std::nullopt;
    snd_pcm_t* p = pcm->Poignee();
    Description d;
    snd_pcm_info_t* info = nullptr;
    snd_pcm_info_alloca(&info);
    d.nom = nom;
    if (snd_pcm_info(p, info) >= 0) {
        const int carte = snd_pcm_info_get_card(info);
        // True only for a card-backed hw device, so plug, dmix or file devices are marked as not
        // hardware.
        d.materiel = carte >= 0 && snd_pcm_type(p) == SND_PCM_TYPE_HW;
        char* nomCarte = nullptr;
        // snd_card_get_name allocates the name with malloc, hence free.
        if (carte >= 0 && snd_card_get_name(carte, &nomCarte) >= 0 && nomCarte) {
            d.nom = nomCarte;
            free(nomCarte);
        }
    }
    snd_pcm_hw_params_t* hw = nullptr;
    snd_pcm_hw_params_alloca(&hw);
    if (snd_pcm_hw_params_any(p, hw) < 0 ||
        snd_pcm_hw_params_set_access(p, hw, SND_PCM_ACCESS_RW_INTERLEAVED) < 0 ||
        snd_pcm_hw_params_set_format(p, hw, SND_PCM_FORMAT_S16) < 0 ||
        snd_pcm_hw_params_set_rate_resample(p, hw, 0) < 0)
        return std::nullopt;
    unsigned minimum = 0;
    unsigned maximum = 0;
    snd_pcm_hw_params_get_channels_min(hw, &minimum);
    snd_pcm_hw_params_get_channels_max(hw, &maximum);
    // A device needing more than VoiesMax channels, or offering none, is refused; otherwise a
    // device offering up to 8 gets min(8, VoiesMax).
    if (minimum > static_cast<unsigned>(VoiesMax) || maximum < 1) return std::nullopt;
    d.voies = static_cast<int>(std::min(maximum, static_cast<unsigned>(VoiesMax)));
    // The channel count is fixed first because the accepted rates may depend on it.
    snd_pcm_hw_params_set_channels(p, hw, static_cast<unsigned>(d.voies));
    for (const unsigned f : FrequencesUsuelles)
        if (snd_pcm_hw_params_test_rate(p, hw, f, 0) == 0) d.frequences.push_back(f);
    if (d.frequences.empty()) return std::nullopt;
    return d;
}

SourcePcm::SourcePcm(std::string nom, std::string configuration, int voies, double frequence)
    : nom_(std::move(nom)), configuration_(std::move(configuration)), voies_(voies),
      frequence_(frequence) {}

bool SourcePcm::Demarrer() {
    pcm_ = Pcm::Ouvrir(nom_, true, configuration_);
    // Started at once, so frames collect in the half-second buffer while the caller prepares; any
    // failure leaves no handle and EnCours false.
    if (!pcm_ || !pcm_->Configurer(voies_, frequence_) || snd_pcm_start(pcm_->Poignee()) < 0) {
        pcm_.reset();
        return false;
    }
    return true;
}

kit::Resultat SourcePcm::Lire(std::span<double> trames) {
    if (!pcm_) return {0, kit::EtatFlux::Perdu};
    const size_t voies = static_cast<size_t>(voies_);
    // Whole frames only: a span of 10 values on 2 channels asks for 5 frames, and leftover values
    // are ignored.
    const size_t voulues = trames.size() / voies;
    brut_.resize(voulues * voies);
    const snd_pcm_sframes_t lues =
        snd_pcm_readi(pcm_->Poignee(), brut_.data(), static_cast<snd_pcm_uframes_t>(voulues));
    if (lues < 0) {
        // Frames were lost: the card starts again for the next read, the loop decides.
        if (lues == -EPIPE && snd_pcm_prepare(pcm_->Poignee()) >= 0) snd_pcm_start(pcm_->Poignee());
        return {0, EtatErreur(lues)};
    }
    // Only the frames actually read are written into the span; the rest keeps its contents.
    const size_t n = static_cast<size_t>(lues) * voies;
    for (size_t i = 0; i < n; ++i)
        trames[i] = kit::VersVolts(brut_[i], PleineEchelle);
    return {static_cast<size_t>(lues), kit::EtatFlux::Ok};
}

bool SourcePcm::EnCours() const {
    // Acquerir continues the previous block's capture only while this holds, e.g. not after an
    // unrecovered overrun.
    return pcm_ && snd_pcm_state(pcm_->Poignee()) == SND_PCM_STATE_RUNNING;
}

void SourcePcm::Arreter() {
    // Drop discards frames still buffered and stops at once.
    if (pcm_) snd_pcm_drop(pcm_->Poignee());
    pcm_.reset();
}

PuitsPcm::PuitsPcm(std::string nom, std::string configuration, int voies, double frequence)
    : nom_(std::move(nom)), configuration_(std::move(configuration)), voies_(voies),
      frequence_(frequence) {}

bool PuitsPcm::Demarrer() {
    pcm_ = Pcm::Ouvrir(nom_, false, configuration_);
    // No explicit start: playback begins as frames are written.
    if (!pcm_ || !pcm_->Configurer(voies_, frequence_)) {
        pcm_.reset();
        return false;
    }
    return true;
}

kit::Resultat PuitsPcm::Ecrire(std::span<const double> trames) {
    if (!pcm_) return {0, kit::EtatFlux::Perdu};
    const size_t voies = static_cast<size_t>(voies_);
    const size_t n = trames.size() / voies;
    brut_.resize(n * voies);
    for (size_t i = 0; i < n * voies; ++i)
        brut_[i] = static_cast<int16_t>(kit::VersCode(trames[i], PleineEchelle));
    size_t ecrites = 0;
    while (ecrites < n) {
        const snd_pcm_sframes_t r = snd_pcm_writei(pcm_->Poignee(), brut_.data() + ecrites * voies,
                                                   static_cast<snd_pcm_uframes_t>(n - ecrites));
        // An underrun prepares the card and retries the same frames, so one block can survive
        // short gaps; only other errors end the loop early with the count written so far.
        if (r == -EPIPE) {
            // The card ran dry for a moment (a silence in the signal): it plays on.
            if (snd_pcm_prepare(pcm_->Poignee()) < 0) return {ecrites, kit::EtatFlux::Perdu};
            continue;
        }
        if (r < 0) return {ecrites, kit::EtatFlux::Perdu};
        ecrites += static_cast<size_t>(r);
    }
    return {ecrites, kit::EtatFlux::Ok};
}

void PuitsPcm::Arreter() {
    // Drain blocks until queued frames have played; Abandonner drops them instead when a block was
    // cut short or failed.
    if (pcm_) snd_pcm_drain(pcm_->Poignee());
    pcm_.reset();
}

void PuitsPcm::Abandonner() {
    if (pcm_) snd_pcm_drop(pcm_->Poignee());
    pcm_.reset();
}

} // namespace pelavorine::carteson
