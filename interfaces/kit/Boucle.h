#pragma once

#include "Cadence.h"
#include "Declencheur.h"
#include "Source.h"

#include <pelavorine/interface.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace pelavorine::kit {

// The code a library answers for a block that failed for its own reasons (trigger not met in
// time, overrun, malformed buffer), as the simulated interface does.
constexpr int32_t ErreurAcquisition = 6;

// One slot of the scan, in ring order.
struct CaseBloc {
    int voie = -1;             // channel of the source's frames feeding this input slot; -1 for
                               // a slot the loop leaves as the program wrote it (an output)
    double pleineEchelle = 10; // full scale of the slot's calibre, for the raw codes
};

struct Bloc {
    std::vector<CaseBloc> cases; // ring order; tampon[0] must equal its size
    int32_t points = 0;
    int facteur = 1; // frames per point (the Cadence chosen)
    Reduction reduction = Reduction::Decimer;
    double pas = 1; // Reduction::Interpoler: frames from one point to the next, at least 1
    Declenchement declenchement;
    double attenteMaxUs = 0;                   // trigger wait in device time; 0: until stopped
    PelavorineProcedurePoint rappel = nullptr; // called after each point with its number
    const TypeSysteme* systeme = nullptr;      // stop flag and long-block mark
};

// How a block takes points every `periodeUs`, each the mean of `parPoint` samples, from a device
// whose rate for a period `cadence` chooses: an exact whole factor when there is one (averaged
// when parPoint > 1 and the device goes that fast, else decimated); otherwise points read by
// interpolation at the rate `interpolation`, so that the time axis stays exact; failing that,
// the nearest rate decimated. Sets the block's reduction, factor and step; gives the device
// rate, nothing when the period cannot be had.
std::optional<double> Echantillonner(const std::function<std::optional<Cadence>(double)>& cadence,
                                     std::optional<double> interpolation, double periodeUs,
                                     int parPoint, Bloc& bloc);

// Runs one block from a started source: waits for the trigger, then writes `points` scans
// into tampon + 1 in ring order, calling the point callback after each. Answers 0,
// PELAVORINE_ACQUISITION_INTERROMPUE (stopped before the trigger or, for a long block, during
// it), PELAVORINE_INTERFACE_DECONNECTEE (device lost: the points already written stay, their
// number in *pointsAcquis), or ErreurAcquisition.
int32_t AcquerirBloc(Source& source, const Bloc& bloc, int16_t* tampon, int32_t* pointsAcquis);

struct Emission {
    std::vector<CaseBloc> cases; // ring order; voie = channel of the sink's frames, -1 unused
    int32_t points = 0;
    int32_t repetitions = 1; // 0: until stopped
    int facteur = 1;         // frames per point: each point is held that many frames
    double pas = 0;          // when > 0, frames per point not whole: point n plays from frame
                             // n × pas (rounded down) to the next one's
    const TypeSysteme* systeme = nullptr;
};

// Plays the scans of tampon + 1 (`points` scans of cases.size() codes, each held `facteur`
// frames) `repetitions` times on a started sink. Answers 0, PELAVORINE_ACQUISITION_INTERROMPUE or
// PELAVORINE_INTERFACE_DECONNECTEE.
int32_t EmettreBloc(Puits& puits, const Emission& emission, const int16_t* tampon);

} // namespace pelavorine::kit
