/*
 * Drives a measuring device through libsigrok functions obtained from Lien. Appareil creates a
 * context, initialises the configured driver and opens the first device its scan finds. It then
 * records the device's analog channels with their full scales, its logic channels and its sample
 * rates. SessionSigrok runs one acquisition: it enables the chosen channels, sets the rate and
 * sample limit, and queues the values the data-feed callback delivers. Those values arrive only
 * while Lire, AttendreLogique or Arreter iterate the session's own main context. LireMoyenne and
 * LireLogique build short sessions for one averaged reading or one port state.
 */
#include "Appareil.h"

#include <kit/Codes.h>
#include <kit/Reglages.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace pelavorine::sigrok {

namespace {

constexpr const char* Groupe = "SIGROK";
constexpr const char* DriverDemo = "demo";
// The inputs run from EA0 to EA7 at most.
constexpr size_t MaxAnalogiques = 8;
// Full scales offered when the device gives only its amplitude.
constexpr double PleinesEchellesUsuelles[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500};
// Used when the device gives no amplitude, and when no usual full scale is chosen for the
// amplitude it gives.
constexpr double PleineEchelleParDefaut = 10;
// Divisions of a scope's screen when the device does not say.
constexpr int DivisionsParDefaut = 10;
constexpr uint64_t SansLimite = uint64_t{1} << 40;
constexpr auto AttenteMaxLecture = std::chrono::milliseconds(50);
constexpr auto AttenteMaxLectures = std::chrono::seconds(5);
// A port reading that brings nothing within this time reads 0.
constexpr auto AttenteMaxLogique = std::chrono::seconds(2);

// A GVariant answered by libsigrok, released at the end of the scope.
class Variante {
public:
    // Owns at most one GVariant filled through Adresse by a libsigrok call, and unrefs it on
    // destruction. Copying is forbidden so the reference is released exactly once.
    explicit Variante(const Fonctions& f) : f_(f) {}
    ~Variante() {
        if (v_) f_.g_variant_unref(v_);
    }
    Variante(const Variante&) = delete;
    Variante& operator=(const Variante&) = delete;
    GVariant** Adresse() { return &v_; }
    GVariant* Valeur() const { return v_; }
    // False when nothing was returned, so callers can test success and type in one call.
    bool Type(const char* type) const {
        return v_ && std::strcmp(f_.g_variant_get_type_string(v_), type) == 0;
    }

private:
    const Fonctions& f_;
    GVariant* v_ = nullptr;
};

// Reads a GVariant of type "at" (an array of 64-bit unsigned integers) into doubles. Any other
// type, or a null variant, gives an empty vector.
std::vector<double> Tableau(const Fonctions& f, GVariant* v) {
    std::vector<double> valeurs;
    if (!v || std::strcmp(f.g_variant_get_type_string(v), "at") != 0) return valeurs;
    gsize n = 0;
    const auto* t =
        static_cast<const uint64_t*>(f.g_variant_get_fixed_array(v, &n, sizeof(uint64_t)));
    for (gsize i = 0; t && i < n; ++i)
        valeurs.push_back(static_cast<double>(t[i]));
    return valeurs;
}

// Sets a key; a device that refuses it keeps its own value.
void Regler(const Fonctions& f, sr_dev_inst* sdi, uint32_t cle, GVariant* valeur) {
    // Sinking the floating reference keeps the variant alive whatever sr_config_set does with it.
    // The unref that follows then releases it. Errors from sr_config_set are ignored on purpose.
    f.g_variant_ref_sink(valeur);
    f.sr_config_set(sdi, nullptr, cle, valeur);
    f.g_variant_unref(valeur);
}

} // namespace

// A device that gives a list of rates reports the largest of them. Otherwise the result is the
// upper end of its min/max/step range, which stays 0 when the device gave neither.
double Frequences::Maximum() const {
    if (!liste.empty()) return *std::max_element(liste.begin(), liste.end());
    return maximum;
}

std::string Appareil::DriverConfigure() {
    const auto driver = kit::LireReglage(Groupe, "Driver");
    // An unset or empty setting falls back to the demo driver.
    return driver && !driver->empty() ? *driver : DriverDemo;
}

bool Appareil::Ouvrir() {
    // An already open device is kept. Nothing is rescanned.
    if (sdi_) return true;
    const Fonctions* f = Lien();
    if (!f) return false;
    // libsigrok writes its messages on the program's error output otherwise.
    f->sr_log_loglevel_set(SR_LOG_NONE);
    if (!contexte_ && f->sr_init(&contexte_) != SR_OK) {
        contexte_ = nullptr;
        return false;
    }
    // The driver is initialised once per context; a device not found is scanned for again.
    if (!pilote_ || driver_ != DriverConfigure()) {
        if (pilote_) {
            Fermer();
            return Ouvrir();
        }
        driver_ = DriverConfigure();
        sr_dev_driver* trouve = nullptr;
        if (sr_dev_driver** liste = f->sr_driver_list(contexte_))
            for (size_t i = 0; liste[i]; ++i)
                if (driver_ == liste[i]->name) trouve = liste[i];
        if (!trouve || f->sr_driver_init(contexte_, trouve) != SR_OK) return false;
        pilote_ = trouve;
    }

    GSList* options = nullptr;
    sr_config connexion{};
    const auto conn = kit::LireReglage(Groupe, "Connexion");
    if (conn && !conn->empty()) {
        connexion.key = SR_CONF_CONN;
        // The string variant is sunk so it outlives the scan, then released once the scan is done.
        // `connexion` lives on the stack and is only linked into the list, so g_slist_free
        // releases just the list cells.
        connexion.data = f->g_variant_ref_sink(f->g_variant_new_string(conn->c_str()));
        options = f->g_slist_append(options, &connexion);
    }
    GSList* trouves = f->sr_driver_scan(pilote_, options);
    if (options) f->g_slist_free(options);
    if (connexion.data) f->g_variant_unref(connexion.data);
    // The scanned devices belong to the driver, released by sr_exit.
    auto* sdi = trouves ? static_cast<sr_dev_inst*>(trouves->data) : nullptr;
    if (trouves) f->g_slist_free(trouves);
    if (!sdi || f->sr_dev_open(sdi) != SR_OK) return false;
    sdi_ = sdi;
    // The description must be read after sr_dev_open, since the channel and config calls below use
    // the open instance.
    Decrire();
    return true;
}

void Appareil::Fermer() {
    // Nothing opened: libsigrok is not even looked for.
    if (!contexte_) return;
    const Fonctions* f = Lien();
    if (!f) return;
    if (sdi_) f->sr_dev_close(sdi_);
    sdi_ = nullptr;
    if (contexte_) f->sr_exit(contexte_);
    contexte_ = nullptr;
    // Clearing `pilote_` makes the next Ouvrir initialise a driver again. The cleared lists and
    // rates make the device appear to have no channels until then.
    pilote_ = nullptr;
    analogiques_.clear();
    logiques_.clear();
    frequences_ = {};
}

// Gives "vendor model", either part alone when the other is empty, or the driver name when both
// are empty. It returns an empty string while nothing is open.
std::string Appareil::Modele() const {
    const Fonctions* f = Lien();
    if (!f || !sdi_) return {};
    const char* vendeur = f->sr_dev_inst_vendor_get(sdi_);
    const char* modele = f->sr_dev_inst_model_get(sdi_);
    std::string texte = vendeur && *vendeur ? vendeur : "";
    if (modele && *modele) texte += (texte.empty() ? "" : " ") + std::string(modele);
    return texte.empty() ? driver_ : texte;
}

void Appareil::Decrire() {
    // Lien is dereferenced without a check. Decrire is called only from Ouvrir, after Lien
    // succeeded.
    const Fonctions& f = *Lien();
    analogiques_.clear();
    logiques_.clear();
    for (GSList* l = f.sr_dev_inst_channels_get(sdi_); l; l = l->next) {
        auto* canal = static_cast<sr_channel*>(l->data);
        // Every logic channel is kept. Analog channels beyond the first MaxAnalogiques are
        // ignored, and their order follows the device's channel list.
        if (canal->type == SR_CHANNEL_LOGIC) logiques_.push_back(canal);
        if (canal->type == SR_CHANNEL_ANALOG && analogiques_.size() < MaxAnalogiques)
            analogiques_.push_back({canal, canal->name ? canal->name : "", {}});
    }
    // The calibres of a channel come from its group: a scope's volts per division, else the
    // amplitude the device gives, else ±10.
    for (VoieAnalogique& voie : analogiques_) {
        const sr_channel_group* groupe = nullptr;
        // Finds the group that contains this channel. When no group lists it, `groupe` stays null
        // and the config calls below ask the device as a whole.
        for (GSList* g = f.sr_dev_inst_channel_groups_get(sdi_); g && !groupe; g = g->next) {
            auto* cg = static_cast<const sr_channel_group*>(g->data);
            for (GSList* c = cg->channels; c; c = c->next)
                if (c->data == voie.canal) groupe = cg;
        }
        Variante vdiv(f);
        if (f.sr_config_list(pilote_, sdi_, groupe, SR_CONF_VDIV, vdiv.Adresse()) == SR_OK &&
            vdiv.Type("a(tt)")) {
            int divisions = DivisionsParDefaut;
            Variante nombre(f);
            if (f.sr_config_get(pilote_, sdi_, groupe, SR_CONF_NUM_VDIV, nombre.Adresse()) ==
                    SR_OK &&
                nombre.Type("i") && f.g_variant_get_int32(nombre.Valeur()) > 0)
                divisions = f.g_variant_get_int32(nombre.Valeur());
            // Each pair p/q is volts per division. The full scale is half the screen: 1/1 V per
            // division on 10 divisions gives ±5 V. Pairs with a zero denominator are skipped.
            for (gsize i = 0; i < f.g_variant_n_children(vdiv.Valeur()); ++i) {
                GVariant* paire = f.g_variant_get_child_value(vdiv.Valeur(), i);
                GVariant* p = f.g_variant_get_child_value(paire, 0);
                GVariant* q = f.g_variant_get_child_value(paire, 1);
                const double den = static_cast<double>(f.g_variant_get_uint64(q));
                if (den > 0)
                    voie.pleinesEchelles.push_back(static_cast<double>(f.g_variant_get_uint64(p)) /
                                                   den * divisions / 2.0);
                f.g_variant_unref(p);
                f.g_variant_unref(q);
                f.g_variant_unref(paire);
            }
            // The full scales are sorted from largest to smallest.
            std::sort(voie.pleinesEchelles.begin(), voie.pleinesEchelles.end(),
                      std::greater<double>());
        }
        if (voie.pleinesEchelles.empty()) {
            double amplitude = PleineEchelleParDefaut;
            Variante valeur(f);
            if (f.sr_config_get(pilote_, sdi_, groupe, SR_CONF_AMPLITUDE, valeur.Adresse()) ==
                    SR_OK &&
                valeur.Type("d"))
                amplitude = std::abs(f.g_variant_get_double(valeur.Valeur()));
            // kit::ChoisirCalibre picks an index into the usual scales for the measured amplitude.
            // When it picks none, the default of 10 is used, so each channel ends up with at least
            // one full scale.
            const auto i = kit::ChoisirCalibre(PleinesEchellesUsuelles, amplitude);
            voie.pleinesEchelles.push_back(i ? PleinesEchellesUsuelles[*i]
                                             : PleineEchelleParDefaut);
        }
    }
    frequences_ = {};
    Variante cadences(f);
    if (f.sr_config_list(pilote_, sdi_, nullptr, SR_CONF_SAMPLERATE, cadences.Adresse()) == SR_OK) {
        // A device gives either a list of rates, or a min/max/step triple. A triple with any other
        // size is ignored, which leaves the rates unknown.
        if (GVariant* l = f.g_variant_lookup_value(cadences.Valeur(), "samplerates", nullptr)) {
            frequences_.liste = Tableau(f, l);
            f.g_variant_unref(l);
        } else if (GVariant* p =
                       f.g_variant_lookup_value(cadences.Valeur(), "samplerate-steps", nullptr)) {
            const auto pas = Tableau(f, p);
            f.g_variant_unref(p);
            if (pas.size() == 3) {
                frequences_.minimum = pas[0];
                frequences_.maximum = pas[1];
                frequences_.pas = pas[2];
            }
        }
    }
}

// Averages up to `lectures` frames (at least 1) over the chosen analog channels. A rate of 0 keeps
// the device's own rate, and the limit is the number of frames wanted. Readings 1, 2 and 3 average
// to 2.
std::optional<std::vector<double>> Appareil::LireMoyenne(const std::vector<int>& voies,
                                                         int lectures) {
    if (!Ouvrir() || voies.empty()) return std::nullopt;
    const auto n = static_cast<size_t>(std::max(1, lectures));
    SessionSigrok session(*this, voies, 0, n);
    if (!session.Demarrer()) return std::nullopt;
    std::vector<double> trames(n * voies.size());
    std::vector<double> moyenne(voies.size(), 0.0);
    size_t lues = 0;
    // A multimeter gives a few readings a second: they are waited for, within a limit.
    const auto limite = std::chrono::steady_clock::now() + AttenteMaxLectures;
    while (lues < n && std::chrono::steady_clock::now() < limite) {
        const kit::Resultat r =
            session.Lire(std::span<double>(trames).subspan(lues * voies.size()));
        lues += r.trames;
        // A Perdu state ends the wait but keeps the frames already read. An Ok result with 0
        // frames only keeps waiting until the time limit.
        if (r.etat != kit::EtatFlux::Ok) break;
    }
    if (lues == 0) return std::nullopt;
    for (size_t i = 0; i < lues; ++i)
        for (size_t k = 0; k < voies.size(); ++k)
            moyenne[k] += trames[i * voies.size() + k] / static_cast<double>(lues);
    return moyenne;
}

std::optional<std::vector<uint8_t>> Appareil::LireLogique() {
    if (!Ouvrir() || logiques_.empty()) return std::nullopt;
    // No analog channel, a limit of one sample and logic channels enabled. The result is whatever
    // DernierLogique gives once a logic packet has arrived.
    SessionSigrok session(*this, {}, 0, 1, true);
    if (!session.Demarrer() || !session.AttendreLogique()) return std::nullopt;
    return session.DernierLogique();
}

// Binds `f_` to *Lien(), so the functions must already be loaded. The constructor sizes one queue
// and one read count per chosen channel.
SessionSigrok::SessionSigrok(Appareil& appareil, std::vector<int> voies, double frequence,
                             uint64_t limite, bool logique)
    : appareil_(appareil), f_(*Lien()), voies_(std::move(voies)), frequence_(frequence),
      limite_(limite), avecLogique_(logique), files_(voies_.size()), lus_(voies_.size(), 0) {}

SessionSigrok::~SessionSigrok() {
    Arreter();
}

// A new GLib main context is pushed as this thread's default. This context is the one Lire,
// AttendreLogique and Arreter iterate, so they must run on this thread. A second call after any
// start attempt that created the session returns false.
bool SessionSigrok::Demarrer() {
    if (session_ || !appareil_.Ouvert()) return false;
    contexte_ = f_.g_main_context_new();
    f_.g_main_context_push_thread_default(contexte_);
    const auto& analogiques = appareil_.Analogiques();
    for (size_t i = 0; i < analogiques.size(); ++i) {
        // The values in `voies_` are indices into Appareil::Analogiques(). The analog channels not
        // listed there are disabled.
        const bool voulue =
            std::find(voies_.begin(), voies_.end(), static_cast<int>(i)) != voies_.end();
        f_.sr_dev_channel_enable(analogiques[i].canal, voulue ? TRUE : FALSE);
    }
    for (sr_channel* canal : appareil_.Logiques())
        f_.sr_dev_channel_enable(canal, avecLogique_ ? TRUE : FALSE);
    sr_dev_inst* sdi = appareil_.Instance();
    if (frequence_ > 0)
        Regler(f_, sdi, SR_CONF_SAMPLERATE,
               f_.g_variant_new_uint64(static_cast<uint64_t>(std::llround(frequence_))));
    // No limit is a limit too large to be met (drivers refuse 0).
    Regler(f_, sdi, SR_CONF_LIMIT_SAMPLES,
           f_.g_variant_new_uint64(limite_ > 0 ? limite_ : SansLimite));
    if (f_.sr_session_new(appareil_.Contexte(), &session_) != SR_OK) {
        session_ = nullptr;
        return false;
    }
    if (f_.sr_session_dev_add(session_, sdi) != SR_OK ||
        f_.sr_session_datafeed_callback_add(session_, &SessionSigrok::Recevoir, this) != SR_OK ||
        f_.sr_session_start(session_) != SR_OK) {
        // The session stays allocated after a failed start. Arreter destroys it, and `finie_`
        // makes Lire report Perdu.
        finie_ = true;
        return false;
    }
    return true;
}

// libsigrok passes back the `this` given to sr_session_datafeed_callback_add as `donnees`.
void SessionSigrok::Recevoir(const sr_dev_inst*, const sr_datafeed_packet* paquet, void* donnees) {
    if (paquet && donnees) static_cast<SessionSigrok*>(donnees)->Recevoir(*paquet);
}

void SessionSigrok::Recevoir(const sr_datafeed_packet& paquet) {
    if (paquet.type == SR_DF_END) {
        finie_ = true;
    } else if (paquet.type == SR_DF_LOGIC && avecLogique_) {
        const auto* l = static_cast<const sr_datafeed_logic*>(paquet.payload);
        if (l && l->unitsize > 0 && l->length >= l->unitsize) {
            const auto* octets = static_cast<const uint8_t*>(l->data);
            // Only the last unit of the packet is kept, that is its final `unitsize` bytes. It is
            // the latest state of the port.
            logique_.assign(octets + l->length - l->unitsize, octets + l->length);
        }
    } else if (paquet.type == SR_DF_ANALOG) {
        const auto* a = static_cast<const sr_datafeed_analog*>(paquet.payload);
        if (!a || !a->meaning || a->num_samples == 0) return;
        std::vector<sr_channel*> canaux;
        for (GSList* c = a->meaning->channels; c; c = c->next)
            canaux.push_back(static_cast<sr_channel*>(c->data));
        if (canaux.empty()) return;
        // The buffer holds every sample of every channel in the packet as floats, which
        // sr_analog_to_float fills.
        conversion_.resize(static_cast<size_t>(a->num_samples) * canaux.size());
        if (f_.sr_analog_to_float(a, conversion_.data()) != SR_OK) return;
        const auto& analogiques = appareil_.Analogiques();
        // Several channels in one packet come interleaved.
        for (size_t c = 0; c < canaux.size(); ++c)
            for (size_t k = 0; k < voies_.size(); ++k) {
                // Values are interleaved by sample. With 2 channels and 3 samples the buffer is a0
                // b0 a1 b1 a2 b2, and the second channel takes indices 1, 3 and 5. A channel
                // chosen twice fills both queues.
                if (analogiques[static_cast<size_t>(voies_[k])].canal != canaux[c]) continue;
                for (size_t i = 0; i < a->num_samples; ++i)
                    files_[k].push_back(conversion_[i * canaux.size() + c]);
            }
    }
}

// A frame needs one value from every channel, so the count is the smallest number of unread values
// over the queues. With no channels chosen, the count is 0.
size_t SessionSigrok::Disponibles() const {
    size_t n = SIZE_MAX;
    for (size_t k = 0; k < files_.size(); ++k)
        n = std::min(n, files_[k].size() - lus_[k]);
    return files_.empty() ? 0 : n;
}

kit::Resultat SessionSigrok::Lire(std::span<double> trames) {
    const size_t voies = voies_.size();
    if (!session_ || voies == 0) return {0, kit::EtatFlux::Perdu};
    // Trailing space smaller than a frame is left unused.
    const size_t voulues = trames.size() / voies;
    // A device that stays silent gives the hand back now and then, so that a stop is seen.
    const auto rendre = std::chrono::steady_clock::now() + AttenteMaxLecture;
    while (true) {
        if (const size_t n = std::min(Disponibles(), voulues); n > 0) {
            for (size_t k = 0; k < voies; ++k) {
                for (size_t i = 0; i < n; ++i)
                    trames[i * voies + k] = files_[k][lus_[k] + i];
                lus_[k] += n;
                // The queue is compacted once most of it was read.
                if (lus_[k] > 4096 && lus_[k] * 2 > files_[k].size()) {
                    files_[k].erase(files_[k].begin(),
                                    files_[k].begin() + static_cast<ptrdiff_t>(lus_[k]));
                    lus_[k] = 0;
                }
            }
            return {n, kit::EtatFlux::Ok};
        }
        // Ended while frames were still expected: the device went away (or its limit came).
        if (finie_ || !f_.sr_session_is_running(session_)) return {0, kit::EtatFlux::Perdu};
        // Dispatching one pending event may deliver data, so the queues are checked again at once.
        // Only an idle context leads to the timeout check and the 1 ms sleep.
        if (f_.g_main_context_iteration(contexte_, FALSE)) continue;
        if (std::chrono::steady_clock::now() >= rendre) return {0, kit::EtatFlux::Ok};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SessionSigrok::AttendreLogique() {
    const auto limite = std::chrono::steady_clock::now() + AttenteMaxLogique;
    // Runs the context until a logic packet arrives, the session ends or stops, or
    // AttenteMaxLogique passes.
    while (logique_.empty() && session_ && !finie_ && f_.sr_session_is_running(session_) &&
           std::chrono::steady_clock::now() < limite)
        if (!f_.g_main_context_iteration(contexte_, FALSE))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !logique_.empty();
}

// Also called by the destructor. Resetting `session_` and `contexte_` makes a second call do
// nothing.
void SessionSigrok::Arreter() {
    if (session_) {
        if (f_.sr_session_is_running(session_)) f_.sr_session_stop(session_);
        // The stop completes in the session's context: run it until the device is stopped,
        // a second at most.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (f_.sr_session_is_running(session_) && std::chrono::steady_clock::now() < limite)
            if (!f_.g_main_context_iteration(contexte_, FALSE))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        f_.sr_session_destroy(session_);
        session_ = nullptr;
    }
    if (contexte_) {
        // Pops the context Demarrer pushed, so the thread's default context returns to what it was
        // before, and releases it.
        f_.g_main_context_pop_thread_default(contexte_);
        f_.g_main_context_unref(contexte_);
        contexte_ = nullptr;
    }
}

} // namespace pelavorine::sigrok
