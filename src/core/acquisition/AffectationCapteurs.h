#pragma once

#include "core/acquisition/BoiteIdentification.h"

#include <QString>
#include <cstdint>

namespace pelavorine {

class TableVariables;
class Travail;

// What a sensor does to the analog inputs: an input takes a channel of the sensor (name,
// unit, scale, offset), the sensors the identification box found are put on the inputs of
// their sockets, a sensor that went leaves its inputs as new, and an edited sensor updates the
// inputs that hold it.
class AffectationCapteurs {
public:
    explicit AffectationCapteurs(Travail& travail) : travail_(travail) {}

    // The sensor of an input: 0 none, 255 inhibited by an automatic assignment, else its
    // number.
    static std::uint32_t CapteurDe(const Travail& travail, int entree);
    static void FixerCapteur(Travail& travail, int entree, std::uint32_t numero);
    // A channel name made a name the input may take: the characters a name may hold, from
    // the first that may start one, 12 at most; another variable's name gets a number.
    // Empty when nothing of it is valid.
    static QString NomVariable(const TableVariables& t, const QString& nom, int slot);

    // The input takes a channel (1 or 2) of the sensor, as the sensor holds it now: its name
    // (when one can be made of it), unit, scale and offset; the sensor's number is noted.
    void AppliquerVoie(int entree, const EnregistrementCapteur& e, int voie);

    // After a poll of the box: each new sensor goes on the inputs of its socket (socket − 1
    // for channel 1, socket + 3 for channel 2): the channels it measures, in automatic mode,
    // shown in the sensor's windows, which take its name and its range widened by 5 % each
    // way; the other input of the socket is inhibited (255). A socket whose sensor went
    // leaves its inputs as new (not at start-up). True when a ratio sensor is now present.
    bool AppliquerDetection(const BoiteIdentification& boite,
                            const BoiteIdentification::Scrutation& s, bool demarrage);
    // The input as a new work has it, its sensor gone: its points are first kept in a new
    // variable (under a free name made from its own), then its name, unit "" (none), scale 1,
    // offset 0, inactive, in no window, no sensor, no point, calibre 1.
    void Retirer(int entree);
    // The inputs holding this sensor take its edited values: those of its box socket (channel
    // by input), the others from the channel chosen for it. Returns how many changed.
    int MettreAJour(const EnregistrementCapteur& e, int douille);

private:
    // The channels of a detected sensor that go to inputs.
    static std::vector<int> VoiesMesurees(const EnregistrementCapteur& e);

    Travail& travail_;
};

} // namespace pelavorine
