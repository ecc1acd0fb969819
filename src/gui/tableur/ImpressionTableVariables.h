#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QPaintDevice;
class QPrinter;

namespace pelavorine {

// Prints the rows of the variables table as its grid shows them (the header row first): on
// each page a band holding "Page n/total", the job title centred and the date, then the rows
// one under the other, their columns at equal shares of the page's width.
class ImpressionTableVariables {
public:
    ImpressionTableVariables(QString titre, std::vector<QStringList> lignes);

    // The pages the rows take on that surface.
    int Pages(const QPaintDevice& surface) const;
    // Pages premiere..derniere (from 1), copies times; the job is titled with the title. False
    // when the printer refuses (the job is then aborted).
    bool Imprimer(QPrinter& imprimante, int premiere, int derniere, int copies) const;

private:
    QString titre_;
    std::vector<QStringList> lignes_;
};

} // namespace pelavorine
