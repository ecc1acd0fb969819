#pragma once

#include <pelavorine/interface.h>

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace pelavorine {

class CoucheInterface;
class TableVariables;
class Travail;

// Sending signals to the analog outputs outside an acquisition block: one variable alone on
// one output (the emission dialog), or the outputs emitted after an acquisition together
// (channel map B of the run).
namespace emission {

inline const QString TexteEnCours = QStringLiteral("EMISSION EN COURS   <ESC> pour interrompre...");
inline const QString AucunSignal = QStringLiteral("Aucun signal à émettre");
inline const QString DureeTropCourte = QStringLiteral("Durée trop courte entre points");
// An interface whose second output is the one to use, on its second calibre.
inline const QString SoucheDeuxiemeSortie = QStringLiteral("DELPO");

// What an emission gives back besides the library's own codes (0 done, 1 stopped, others).
inline constexpr int RienEmis = -1;           // no system, no such output, or nothing to emit
inline constexpr int TropCourte = -2;         // "Durée trop courte entre points" was shown
inline constexpr int RepetitionsSansFin = -1; // asked of the library for a permanent emission

// The blocking call of the library, run the caller's way: the desk keeps Escape alive
// meanwhile. Without one, the call is made directly.
using Executeur = std::function<std::int32_t(const std::function<std::int32_t()>& emettre)>;

// The output used when none was chosen: the first one, or the second when the configured stem
// contains "DELPO".
int SortieParDefaut(const CoucheInterface& couche);
// The calibre an output is driven on: the second one for output 2 of a "DELPO" interface, else
// the output variable's own (1 when the work has no such output).
std::uint8_t CalibreSortie(const CoucheInterface& couche, const TableVariables& table, int sortie);

struct Signal {
    int variable = 0; // slot of the variable emitted
    int sortie = 1;   // output number
    double duree = 0; // ms over the variable's points
    bool permanent = false;
    int repetitions = 1; // when not permanent
};

// Emits the points of one variable on one output: a buffer of one slot per scan, a scan ring
// holding only that output's slot, round(duration × 1000 / points) µs between two points, the
// status line "EMISSION EN COURS…" meanwhile. Returns the library's code, or RienEmis.
int EmettreVariable(Travail& travail, const Signal& signal, const Executeur& executer = {});

using Carte = std::array<std::int8_t, PELAVORINE_NB_CASES>;

// The outputs of a channel map emitted together after an acquisition: `repetitions` passes
// over the time base's points, `periode` µs (whole) between two scans, each output sample
// taking periode / outputs. A period below `minimale` shows "Durée trop courte entre points"
// and emits nothing (TropCourte). The outputs whose value after the stop is "Valeur nulle"
// go back to 0 V once done. Returns the library's code, or RienEmis without an output.
int EmettreCarte(Travail& travail, const Carte& carte, int repetitions, double periode,
                 double minimale);

} // namespace emission

} // namespace pelavorine
