#pragma once

#include "core/acquisition/EmissionSorties.h"

#include <QColor>
#include <QString>
#include <functional>

namespace pelavorine {

class FiltreEntrees;
class Travail;

// The desk's side of an emission from the emission dialog: the status line in cyan, every
// input but Escape held back, the wait cursor. The library's emission blocks until its signal
// ends, and a permanent one until it is told to stop: it runs on a helper thread while the
// desk waits for it, and Escape raises the interface's stop flag. The desk makes no other call
// to the library meanwhile.
class EmissionBureau {
public:
    // What the desk lends to the emissions.
    struct Bureau {
        std::function<void(const QString& texte, const QColor& couleur)> ligneInfo;
        FiltreEntrees* filtre = nullptr;
    };
    // Installed by the desk's commands; an empty one withdraws it (the emissions then run
    // straight on, with the work's host for the status line).
    static void Installer(Bureau bureau);
    static bool Installe();

    // Emits as asked; the library's code, or emission::RienEmis.
    static int Emettre(Travail& travail, const emission::Signal& signal);
};

} // namespace pelavorine
