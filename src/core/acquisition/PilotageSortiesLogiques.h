#pragma once

#include "core/interface/EtatSortiesLogiques.h"

#include <QString>
#include <functional>
#include <vector>

namespace pelavorine {

class CoucheInterface;

// The logic-outputs form's work on the interface: which ports it drives, a step ("Pas à pas")
// and a timed sequence ("Séquence"). The lists' own rules are those of SortiesLogiques; the
// two ports of the form are indices 0 and 1 of the state's lists.
class PilotageSortiesLogiques {
public:
    // From this interval (ms) a sequence shows each byte and lets the form respond.
    static constexpr double IntervalleAffichage = 100;

    struct Port {
        int numero = 0; // the interface's port number, from 1
        QString nom;
    };

    explicit PilotageSortiesLogiques(CoucheInterface& couche);

    // The first two usable ports, walking the ports while they have a name: an output port, or
    // a programmable one whose direction is neither unusable nor absent.
    const std::vector<Port>& Ports() const { return ports_; }
    // The second list shows with two usable ports, unless the interface has a single logic
    // port or is the one that drives one port only.
    bool DeuxiemeListe() const;

    // "Pas à pas": the bytes of the current line to their ports (made outputs first), then the
    // line moves on in the state's direction. Returns "Octet(s) émis : " and the bytes written.
    QString PasAPas(EtatSortiesLogiques& etat);

    // "Séquence": the interface's timer is programmed for the interval; each tick writes the
    // current line's bytes and moves on. `continuer` is asked while waiting for the next tick
    // and ends the sequence by answering false; from IntervalleAffichage on, `afficher` gets
    // the bytes of each line before they are written. The timer is switched off at the end and
    // the state's line is the one the sequence reached.
    void Sequence(EtatSortiesLogiques& etat, const std::function<bool()>& continuer,
                  const std::function<void(const QString&)>& afficher = {});

private:
    void MettreEnSortie(const EtatSortiesLogiques& etat);
    void EcrireLigne(const EtatSortiesLogiques& etat, int ligne);

    CoucheInterface& couche_;
    std::vector<Port> ports_;
};

} // namespace pelavorine
