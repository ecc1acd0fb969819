#pragma once

#include "core/windows/ImpressionFenetres.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

class QImage;
class QPrinter;

namespace pelavorine {

class Travail;

// The document of the print dialog: the curve windows laid out as on the desk, the settings
// report, the calculation sheet and the notes, page after page with the frame, the general
// title and the page numbers. It prints on a printer (every copy) or renders one page of a
// preview picture.
class DocumentImpression {
    Q_DECLARE_TR_FUNCTIONS(DocumentImpression)
public:
    // `ecran`: the desk's client area, the space the windows are laid out in.
    DocumentImpression(Travail& travail, const OptionsImpression& options, QSize ecran);

    // Prints the copies asked for. Empty when done, else the message the error box shows.
    QString Imprimer(QPrinter& imprimante);
    // Renders page `page` (from 1) on the picture, whose size is the page's (portrait or
    // landscape shape); returns the document's page count.
    int Apercu(QImage& image, int page);
    // The page count of a print on that printer.
    int NbPages(const QPrinter& imprimante);

    // The job's title: "PELAVORINE 5.11 - " and the work file's name.
    QString TitreTache() const;

private:
    Travail& travail_;
    OptionsImpression options_;
    QSize ecran_;
};

} // namespace pelavorine
