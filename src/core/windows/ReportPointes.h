#pragma once

#include <QString>

namespace pelavorine {

class Projection;
class TableVariables;

// The points taken by hand on a picture keep the pixel they were clicked on when the picture's
// calibration (origin or calibration segment) changes: their values are computed again in the
// new scales.
namespace reportpointes {

// Whether window `fenetre` shows points taken with the pointer (its variables and their
// abscissae).
bool ADesPoints(const TableVariables& table, int fenetre);

// Moves those points from the world of `avant` to the world of `apres` (the window's mappings
// before and after the new calibration). An absolute position stays on its pixel; a relative
// one (a "_R" variable: a difference of two clicks) keeps its length in pixels. Points marked
// for deletion stay marked. Returns the count of variables changed.
int Reporter(TableVariables& table, int fenetre, const Projection& avant, const Projection& apres);

// The question asked before doing it.
QString Question();

} // namespace reportpointes

} // namespace pelavorine
