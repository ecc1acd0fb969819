#pragma once

#include "core/tableur/Tableur.h"

class QPaintDevice;
class QPrinter;

namespace pelavorine {

// Prints the spreadsheet's values: the smallest block holding every non-empty cell of the
// whole sheet or of the selection, cut into pages of 6 columns and as many rows as the page
// holds, each page with its frame, the general title and its number, the point numbers and
// the three header rows (name, unit, state) of its columns.
class ImpressionTableur {
public:
    ImpressionTableur(const Tableur& tableur, const PlageTableur& selection, bool totalite);

    // The pages the block takes on that surface; 0 when there is nothing to print.
    int Pages(const QPaintDevice& surface) const;
    // copies times every page, in one job titled "PELAVORINE 2003 - " and the work file's
    // name. False when the printer refuses (the job is then aborted); the caller shows
    // MiseEnPage::MessageErreur().
    bool Imprimer(QPrinter& imprimante, const QString& fichier, int copies) const;

private:
    const Tableur& tableur_;
    std::optional<PlageTableur> bloc_;
};

} // namespace pelavorine
