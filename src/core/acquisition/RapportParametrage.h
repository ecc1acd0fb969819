#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pelavorine {

class Travail;

// The settings report of a print-out (" Paramétrage"), as the orders the page's text writer
// carries out: a title, then for each section its title and its lines in columns at 30, 60,
// 80 and 120 mm; last, the model computed in this run ("@MODÉLISATION"). The views only
// write them.
class RapportParametrage {
public:
    struct Ordre {
        QString texte;
        bool finLigne = false;
        double xMm = 0; // 0: where the previous text ended
    };

    static QString Titre(); // "@_VALEUR DES PARAMÈTRES"
    // Every section of the work's settings, numbers in the work's number format.
    static std::vector<Ordre> Corps(const Travail& travail);
    // The orders as one text line each, their texts joined by tabs (what the page shows,
    // markers kept).
    static QStringList Lignes(const std::vector<Ordre>& ordres);

    // The names the report gives to a curve style and to an input's mode and reading.
    static QStringList Styles();
    static QStringList ModesEntree();
    static QStringList LecturesEntree();
    static QStringList Conditions();
};

} // namespace pelavorine
