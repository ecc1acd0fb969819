#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pelavorine {

struct PointsEntree;
class TableVariables;
class TypeSortie;

// The signal an analog output emits, built from its form over the time base's points, and
// the pass that brings every output back in line with its settings.
namespace sorties {

inline constexpr int FormeNonAffectee = 0;
inline constexpr int FormeSinusoide = 1;
inline constexpr int FormeCreneau = 2;
inline constexpr int FormeDentDeScie = 3;
inline constexpr int FormeRampe = 4;
inline constexpr int FormeConstante = 5;
inline constexpr int FormeVariable = 6;

// The range an output may emit on a calibre when the interface gives none.
inline constexpr double LimiteParDefaut = 20.0;

inline const QString TropDePeriodes = QStringLiteral(
    "Trop de périodes pour le nombre de points : il faut au moins 2 points par période");
inline const QString AucunPoint = QStringLiteral("Aucun point à générer");
inline const QString MemoireInsuffisante = QStringLiteral("Mémoire insuffisante pour le signal");

struct Limites {
    double minimum = -LimiteParDefaut;
    double maximum = LimiteParDefaut;
};

// LimitesCalibreSA(8 + output, calibre); ±20 V when the interface has no such entry or
// answers no usable range.
Limites LimitesCalibre(const PointsEntree& interface, int sortie, int calibre);

// Whether the variable of that slot can still be emitted: a table or an empty variable that
// is neither a spectrum nor an output.
bool SourceDisponible(const TableVariables& table, int slot);

// Fills the output with `nbPoints` points of its form (a vanished source variable first
// turns the form into a sine), each clamped to `limites`, then recomputes its statistics and
// clears its regeneration mark. Returns the refusal, empty when generated (or when the output
// has no form, which leaves it as it is): with fewer than 2 points per period, or a period
// count that is not a positive number, the output is left untouched.
QString GenererSortie(TypeSortie& sortie, const TableVariables& table, int nbPoints,
                      const Limites& limites);

enum class Regeneration {
    Toutes,       // every output that has a form
    ParVariables, // only those emitting a calculated or acquired variable
};

struct BilanRegeneration {
    std::vector<int> regenerees;   // output numbers
    std::vector<int> remisesAZero; // no form, or their variable vanished: 0 V and emptied
    QStringList refus;             // "<output name> : <refusal>"
};

// One pass over the outputs of the table. An output with no form, or whose source variable
// vanished, is driven to 0 V (EcrireSA_Reel, when the interface has it) and its points are
// emptied; the others are regenerated as `quoi` asks, on the calibre range of the interface.
// While a calculation-sheet run is pending, an output emitting a calculated variable waits
// for it.
BilanRegeneration RegenererSorties(TableVariables& table, const PointsEntree& interface,
                                   Regeneration quoi, bool feuilleEnAttente);

} // namespace sorties

} // namespace pelavorine
