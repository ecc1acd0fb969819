#pragma once

#include <cstddef>
#include <span>

namespace pelavorine::kit {

// What a read or a write of the device gave.
enum class EtatFlux {
    Ok,
    Perdu,       // the device went away (unplugged, connection lost)
    Debordement, // samples were lost because they were not read in time
};

struct Resultat {
    size_t trames = 0; // frames read or written
    EtatFlux etat = EtatFlux::Ok;
};

// A device that delivers frames of NbVoies() values (volts, or the channel's own unit) at
// Frequence() frames per second once started. Each library wraps its device behind this
// seam so that the block loop and its tests run without hardware.
class Source {
public:
    virtual ~Source() = default;
    virtual int NbVoies() const = 0;
    virtual double Frequence() const = 0;
    virtual bool Demarrer() = 0;
    // Reads at most trames.size() / NbVoies() frames, waiting for at least one; a result with
    // frames and a non-Ok state gives the frames obtained before the failure.
    virtual Resultat Lire(std::span<double> trames) = 0;
    virtual void Arreter() = 0;
};

// The output side: takes frames of NbVoies() values at Frequence() frames per second.
class Puits {
public:
    virtual ~Puits() = default;
    virtual int NbVoies() const = 0;
    virtual double Frequence() const = 0;
    virtual bool Demarrer() = 0;
    // Writes the frames, waiting for room; gives how many were taken.
    virtual Resultat Ecrire(std::span<const double> trames) = 0;
    virtual void Arreter() = 0;
};

} // namespace pelavorine::kit
