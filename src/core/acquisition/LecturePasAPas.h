#pragma once

#include <pelavorine/interface.h>

#include <array>
#include <cstdint>
#include <vector>

namespace pelavorine {

class CoucheInterface;
class Travail;
class TypeId;
class TypeSortie;
class TypeVoie;

// The card side of the step-by-step acquisition: the channel map of the inputs read from the
// interface, and the reading of one point p. A reading takes s samples of every channel in one
// call of the library, keeps of each input's samples what its step-by-step reading asks (the
// first, the minimum, the maximum, or the integer mean of the raw codes), converts that code
// once and stores it at point p.
class LecturePasAPas {
public:
    LecturePasAPas(Travail& travail, CoucheInterface& couche);

    // Step-by-step inputs in service whose reading comes from the card, and the outputs
    // emitted during the acquisition (an output emitting an input of the map repeats it).
    void ConstruireCarte();
    const std::array<std::int8_t, PELAVORINE_NB_CASES>& Carte() const { return carte_; }
    bool SansVoie() const;
    // The variables a reading writes: the inputs of the map and the outputs repeating one.
    std::vector<TypeId*> VariablesLues() const;

    // Reads point p (from 1) with `echantillons` samples `duree` µs apart. False when nothing
    // was stored: no channel in the map, or the library failed (its code in CodeErreur()).
    bool Lire(int point, int echantillons, double duree);
    int CodeErreur() const { return erreur_; }

    // The raw code kept of n samples found `pas` words apart from `premier`: "Instantanée"
    // the first, "Minimum", "Maximum", any other reading the mean (integer division, towards
    // zero).
    static std::int32_t Reduire(const std::int16_t* premier, int pas, int n, std::uint8_t lecture);

private:
    // One slot of the scan ring and what its conversion needs.
    struct Case {
        int slot = 0;
        TypeVoie* entree = nullptr;
        TypeSortie* sortie = nullptr;
        int repetee = -1; // output repeating an input: index of that input's case
    };

    void ConstruireAnneau();
    double Convertir(const Case& c, std::int32_t code) const;

    Travail& travail_;
    CoucheInterface& couche_;
    std::array<std::int8_t, PELAVORINE_NB_CASES> carte_{};
    std::vector<Case> cases_; // in ring order
    std::vector<std::int16_t> tampon_;
    int erreur_ = 0;
};

} // namespace pelavorine
