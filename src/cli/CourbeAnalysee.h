#pragma once

#include <QString>

namespace pelavorine {
class Travail;
}

namespace pelavorine::cli {

// The curve a subcommand analyses, as a user would have it on the desk before using the
// tool: a curve shown in no window is first shown in window 1, which is opened when needed
// (the curve keeps that window, and a saved work with it). Returns the curve's slot, 0 when
// no variable has that name.
int PreparerCourbe(Travail& travail, const QString& nom);

} // namespace pelavorine::cli
