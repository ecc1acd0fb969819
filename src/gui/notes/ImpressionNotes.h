#pragma once

#include <functional>

class QPainter;

namespace pelavorine {

class MiseEnPage;
class Travail;

// Prints the work's notes from the page's text cursor on, page after page within the usable
// area, starting new pages through `pageSuivante` (which sets the page up again). Returns
// false when the work has no notes (nothing printed).
// `dessiner` false only measures (a preview pass over a page that is not shown).
bool ImprimerNotes(QPainter& peintre, MiseEnPage& page, const Travail& travail,
                   const std::function<void()>& pageSuivante, bool dessiner = true);

} // namespace pelavorine
