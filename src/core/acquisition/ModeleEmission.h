#pragma once

#include "core/acquisition/EmissionSorties.h"

#include <QString>
#include <vector>

namespace pelavorine {

class Travail;
struct ReglagesEmission;

// The rules of the emission dialog without its widgets: the signals offered, the duration a
// signal gives and its lower limit, the output to use, and "OK", which checks the choice and
// keeps it in the work's emission settings for the next time.
class ModeleEmission {
public:
    // The longest duration the dialog takes (ms): 1000 s.
    static constexpr double DureeMaximale = 1'000'000.0;

    // `proposes`: the variable(s) the dialog opens with (an output of the parameters form, the
    // synthesised signal); none offers every variable that can be emitted.
    explicit ModeleEmission(Travail& travail, std::vector<int> proposes = {});

    // Slots of the signals offered, in list order.
    const std::vector<int>& Signaux() const { return signaux_; }
    QString Nom(int slot) const;
    // The signal selected on opening: the one emitted last when it is offered, else the first
    // (0 when none is offered).
    int SignalInitial() const;
    // The duration choosing the signal sets (ms): the span of its own abscissa in seconds ×
    // 1000, rounded, when it has one that grows; otherwise N × period / 1000.
    double DureeDe(int slot) const;
    // On opening: the last duration used, else N × period / 1000.
    double DureeInitiale() const;
    // The shortest duration for that signal (ms): round(points × minimal period / 1000), the
    // minimal period being the library's for one output and no input.
    double DureeMinimale(int slot) const;
    // "entre " + lower limit + "ms et 1000s".
    QString Indication(int slot) const;

    // " Sortie à utiliser" shows when the interface has two outputs: the first or the last.
    bool ChoixSortie() const;
    int PremiereSortie() const;
    int DerniereSortie() const;
    int SortieInitiale() const;
    bool PermanentInitial() const;

    // "OK": empty when the named signal can be emitted as asked (the settings are then kept and
    // Demande() tells what to emit), else the message: "Aucun signal à émettre" for a name
    // that is no variable with points, "Durée trop courte entre points" below the limit. A
    // duration above 1000 s is taken as 1000 s; an output the interface lacks as the default.
    QString Accepter(const QString& nom, double duree, int sortie, bool permanent);
    const emission::Signal& Demande() const { return demande_; }

private:
    double DureeBase() const; // N × period / 1000

    Travail& travail_;
    ReglagesEmission& reglages_;
    std::vector<int> signaux_;
    emission::Signal demande_;
};

} // namespace pelavorine
