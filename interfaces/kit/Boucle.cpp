/*
 * Turns a kit source's frames into the library's sample buffer, and plays buffer codes on a kit
 * sink. Echantillonner chooses how device frames map to points (averaged, decimated or
 * interpolated) and fills the Bloc. AcquerirBloc then reads the source in chunks, searches the
 * software trigger, and passes frames to an Assembleur that writes raw codes scan by scan. It
 * checks the descriptor's stop flags between points. EmettreBloc converts the buffer to volts once
 * and replays it through the sink for each repetition.
 */
#include "Boucle.h"

#include "Anneau.h"
#include "Codes.h"

#include <algorithm>
#include <cmath>

namespace pelavorine::kit {

namespace {

// Frames asked of the source in one read: small enough for the point callback to follow.
constexpr size_t TramesParLecture = 512;

// Refuses negative points, a factor below 1, an empty ring, an interpolation step below 1 or not
// finite, and any slot whose channel the source lacks; a channel of -1 passes.
bool BlocValide(const Bloc& bloc, int nbVoies) {
    if (bloc.points < 0 || bloc.facteur < 1 || bloc.cases.empty()) return false;
    if (bloc.reduction == Reduction::Interpoler && !(bloc.pas >= 1.0 && std::isfinite(bloc.pas)))
        return false;
    return std::all_of(bloc.cases.begin(), bloc.cases.end(),
                       [&](const CaseBloc& c) { return c.voie < nbVoies; });
}

// Turns frames into points and writes them into the buffer in ring order.
class Assembleur {
public:
    // scan_ skips word 0 (the slot count). The point count lives in the caller's *pointsAcquis, so
    // it is right however the block ends.
    Assembleur(const Bloc& bloc, int16_t* tampon, int32_t* pointsAcquis)
        : bloc_(bloc), scan_(tampon + 1), points_(pointsAcquis), sommes_(bloc.cases.size(), 0.0),
          precedente_(bloc.cases.size(), 0.0) {}

    bool Fini() const { return *points_ >= bloc_.points; }

    // Takes one frame; true when a point was completed.
    bool Ajouter(const double* trame) {
        if (bloc_.reduction == Reduction::Interpoler) return Interpoler(trame);
        const bool moyenne = bloc_.reduction == Reduction::Moyenner;
        // Decimation sums only the first frame of each group; averaging sums all of them. With
        // facteur 4, a mean point completes on the 4th frame and a decimated one on the 1st;
        // dansPoint_ returns to 0 after 4 frames either way.
        if (moyenne || dansPoint_ == 0)
            for (size_t k = 0; k < bloc_.cases.size(); ++k)
                if (bloc_.cases[k].voie >= 0) sommes_[k] += trame[bloc_.cases[k].voie];
        ++dansPoint_;
        // A decimated point is known from its first frame; a mean needs all of them.
        const bool complet = moyenne ? dansPoint_ == bloc_.facteur : dansPoint_ == 1;
        if (dansPoint_ == bloc_.facteur) dansPoint_ = 0;
        if (!complet) return false;
        Ecrire(moyenne ? bloc_.facteur : 1);
        return true;
    }

private:
    bool Interpoler(const double* trame) {
        bool complet = false;
        const auto indice = static_cast<double>(trame_);
        // A point falls on this frame or between it and the previous one.
        while (!Fini() && static_cast<double>(*points_) * bloc_.pas <= indice + 1e-9) {
            const double t =
                trame_ == 0 ? 1.0 : static_cast<double>(*points_) * bloc_.pas - (indice - 1.0);
            for (size_t k = 0; k < bloc_.cases.size(); ++k)
                if (const int v = bloc_.cases[k].voie; v >= 0)
                    sommes_[k] = precedente_[k] + t * (trame[v] - precedente_[k]);
            Ecrire(1);
            complet = true;
        }
        for (size_t k = 0; k < bloc_.cases.size(); ++k)
            if (const int v = bloc_.cases[k].voie; v >= 0) precedente_[k] = trame[v];
        ++trame_;
        return complet;
    }

    void Ecrire(int diviseur) {
        const size_t n = bloc_.cases.size();
        // Point n's scan starts n × slot count words after word 1.
        int16_t* scan = scan_ + static_cast<ptrdiff_t>(*points_) * static_cast<ptrdiff_t>(n);
        for (size_t k = 0; k < n; ++k) {
            const CaseBloc& c = bloc_.cases[k];
            if (c.voie >= 0)
                scan[k] = static_cast<int16_t>(VersCode(sommes_[k] / diviseur, c.pleineEchelle));
            // Output slots (voie -1) are left as the program wrote them; every sum is cleared for
            // the next point.
            sommes_[k] = 0;
        }
        ++*points_;
        // The count was raised first, so the callback gets numbers from 1.
        if (bloc_.rappel) bloc_.rappel(*points_);
    }

    const Bloc& bloc_;
    int16_t* scan_;
    int32_t* points_;
    std::vector<double> sommes_;
    std::vector<double> precedente_; // the last frame's value of each slot, to interpolate
    uint64_t trame_ = 0;             // frames taken since the first point's
    int dansPoint_ = 0;
};

} // namespace

std::optional<double> Echantillonner(const std::function<std::optional<Cadence>(double)>& cadence,
                                     std::optional<double> interpolation, double periodeUs,
                                     int parPoint, Bloc& bloc) {
    if (parPoint > 1) {
        // Averaging needs the device at parPoint times the point rate. For 1000 µs and parPoint 4
        // the sub-period is 250 µs; with an exact cadence factor of 2, each point is the mean of 8
        // frames.
        const double sousPeriode = periodeUs / parPoint;
        if (const auto c = cadence(sousPeriode); c && c->Exacte(sousPeriode)) {
            bloc.reduction = Reduction::Moyenner;
            bloc.facteur = c->facteur * parPoint;
            return c->frequence;
        }
    }
    const auto c = cadence(periodeUs);
    if (c && c->Exacte(periodeUs)) {
        bloc.reduction = Reduction::Decimer;
        bloc.facteur = c->facteur;
        return c->frequence;
    }
    if (interpolation && *interpolation > 0) {
        bloc.reduction = Reduction::Interpoler;
        bloc.facteur = 1;
        // pas is frames per point: a 48000 Hz interpolation rate and a 1000 µs period give 48. A
        // step below 1 falls through to the nearest decimated cadence.
        bloc.pas = *interpolation * periodeUs * 1e-6;
        if (bloc.pas >= 1.0) return interpolation;
    }
    if (!c) return std::nullopt;
    bloc.reduction = Reduction::Decimer;
    bloc.facteur = c->facteur;
    return c->frequence;
}

int32_t AcquerirBloc(Source& source, const Bloc& bloc, int16_t* tampon, int32_t* pointsAcquis) {
    // Cleared first, so a refused block reports no points.
    if (pointsAcquis) *pointsAcquis = 0;
    const int nbVoies = source.NbVoies();
    if (!tampon || !pointsAcquis || nbVoies < 1 || !BlocValide(bloc, nbVoies) ||
        tampon[0] != static_cast<int16_t>(bloc.cases.size()))
        return ErreurAcquisition;
    if (bloc.points == 0) return 0;
    const auto arret = [&] { return bloc.systeme && ArretDemande(*bloc.systeme); };
    const auto couper = [&] { return bloc.systeme && CouperBloc(*bloc.systeme); };
    if (arret()) return PELAVORINE_ACQUISITION_INTERROMPUE;

    DeclencheurLogiciel declencheur(bloc.declenchement);
    // A trigger on a channel the source lacks counts as already met.
    bool declenche = !declencheur.Actif() || bloc.declenchement.voie >= nbVoies;
    // The wait limit is converted from µs to frames at the source rate, so it is measured in
    // device time.
    const double attenteMax = bloc.attenteMaxUs * 1e-6 * source.Frequence();
    double attendues = 0;
    Assembleur assembleur(bloc, tampon, pointsAcquis);
    std::vector<double> trames(TramesParLecture * static_cast<size_t>(nbVoies));
    const auto voies = static_cast<size_t>(nbVoies);
    // Once triggered, the block takes exactly its frames (the last point's included when
    // decimated): the next block of a running source starts with the frame after them.
    const size_t total =
        bloc.reduction == Reduction::Interpoler
            ? static_cast<size_t>(std::ceil((bloc.points - 1) * bloc.pas - 1e-9)) + 1
            : static_cast<size_t>(bloc.points) * static_cast<size_t>(bloc.facteur);
    // Worked example: 100 points decimated by 4 take 400 frames. Interpolated with pas 2.5, they
    // take ceil(99 × 2.5) + 1 = 249 frames, since point 99 lies at frame 247.5 and needs frame
    // 248.
    size_t prises = 0;

    while (true) {
        // Before the trigger, whole chunks are read. After it, the read never goes past total, so
        // the source keeps the following frames for the next block.
        const size_t voulues =
            declenche ? std::min(TramesParLecture, total - prises) : TramesParLecture;
        const Resultat lu = source.Lire(std::span<double>(trames.data(), voulues * voies));
        const size_t n = std::min(lu.trames, voulues);
        size_t debut = 0;
        if (!declenche && n > 0) {
            const auto position =
                declencheur.Chercher(std::span<const double>(trames.data(), n * voies), nbVoies);
            if (position) {
                declenche = true;
                // Frames before the trigger position are dropped; the block starts at it.
                debut = *position;
            } else {
                attendues += static_cast<double>(n);
                debut = n;
            }
        }
        for (size_t i = debut; i < n; ++i) {
            ++prises;
            const bool point = assembleur.Ajouter(trames.data() + i * voies);
            // The block ends as soon as its last frame is taken, even in the middle of a chunk.
            if (prises == total) return 0;
            // A stop is checked only after a point completes with more to come, and it cuts only a
            // block marked long.
            if (point && !assembleur.Fini() && couper()) return PELAVORINE_ACQUISITION_INTERROMPUE;
        }
        // Frames read before a loss or an overrun were assembled first, so *pointsAcquis counts
        // them.
        if (lu.etat == EtatFlux::Perdu) return PELAVORINE_INTERFACE_DECONNECTEE;
        if (lu.etat == EtatFlux::Debordement) return ErreurAcquisition;
        if (!declenche) {
            // Waiting for the trigger: any stop ends the block, as does a wait past the limit.
            if (arret()) return PELAVORINE_ACQUISITION_INTERROMPUE;
            if (attenteMax > 0 && attendues > attenteMax) return ErreurAcquisition;
        } else if (n == 0 && couper()) {
            return PELAVORINE_ACQUISITION_INTERROMPUE;
        }
    }
}

int32_t EmettreBloc(Puits& puits, const Emission& emission, const int16_t* tampon) {
    const int nbVoies = puits.NbVoies();
    const size_t n = emission.cases.size();
    // pas must be 0 (a whole factor) or at least 1, and word 0 must match the slot count.
    if (!tampon || nbVoies < 1 || n == 0 || emission.points <= 0 || emission.repetitions < 0 ||
        emission.facteur < 1 || !(emission.pas == 0 || emission.pas >= 1.0) ||
        tampon[0] != static_cast<int16_t>(n))
        return ErreurAcquisition;
    for (const CaseBloc& c : emission.cases)
        if (c.voie >= nbVoies) return ErreurAcquisition;
    const auto voies = static_cast<size_t>(nbVoies);
    // The frame of each point, computed once: the repetitions replay them.
    std::vector<double> points(static_cast<size_t>(emission.points) * voies, 0.0);
    for (int32_t p = 0; p < emission.points; ++p)
        for (size_t k = 0; k < n; ++k) {
            const CaseBloc& c = emission.cases[k];
            if (c.voie < 0) continue;
            const int16_t code = tampon[1 + static_cast<size_t>(p) * n + k];
            points[static_cast<size_t>(p) * voies + static_cast<size_t>(c.voie)] =
                VersVolts(code, c.pleineEchelle);
        }
    const auto facteur = static_cast<size_t>(emission.facteur);
    const bool fractionnaire = emission.pas > 0;
    // Frames per pass: 10 points with pas 2.5 give 25 frames; with facteur 3 instead, 30.
    const size_t parPassage =
        fractionnaire ? static_cast<size_t>(std::llround(emission.points * emission.pas))
                      : static_cast<size_t>(emission.points) * facteur;
    const auto pointDeTrame = [&](size_t trame) {
        // Frame t plays point floor(t / pas): with pas 2.5, frames 0–2 play point 0 and frames 3–4
        // play point 1. The min keeps rounding from going past the last point.
        const size_t p = fractionnaire
                             ? static_cast<size_t>(static_cast<double>(trame) / emission.pas)
                             : trame / facteur;
        return std::min(p, static_cast<size_t>(emission.points) - 1);
    };
    std::vector<double> morceau(TramesParLecture * voies);
    const auto arret = [&] { return emission.systeme && ArretDemande(*emission.systeme); };
    // With repetitions 0, this loop ends only when the stop flag is read.
    for (int32_t r = 0; emission.repetitions == 0 || r < emission.repetitions; ++r) {
        size_t ecrites = 0;
        while (ecrites < parPassage) {
            if (arret()) return PELAVORINE_ACQUISITION_INTERROMPUE;
            const size_t nb = std::min(TramesParLecture, parPassage - ecrites);
            for (size_t t = 0; t < nb; ++t) {
                const double* point = points.data() + pointDeTrame(ecrites + t) * voies;
                std::copy(point, point + voies,
                          morceau.begin() + static_cast<ptrdiff_t>(t * voies));
            }
            const Resultat res = puits.Ecrire(std::span<const double>(morceau.data(), nb * voies));
            // A short write moves on by what the sink took, so the next chunk starts again from
            // that frame.
            ecrites += std::min(res.trames, nb);
            if (res.etat == EtatFlux::Perdu) return PELAVORINE_INTERFACE_DECONNECTEE;
            if (res.etat == EtatFlux::Debordement) return ErreurAcquisition;
        }
    }
    return 0;
}

} // namespace pelavorine::kit
