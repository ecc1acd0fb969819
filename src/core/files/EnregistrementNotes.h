#pragma once

#include "core/format/BlocEnregistrement.h"

#include <QString>
#include <cstdint>

namespace pelavorine {

class Travail;

// The notes' record (NOT): the notes text, then 39 bytes of font (String[31] name, 32-bit
// colour, 16-bit size, style byte). The text is the RTF of the notes, or in the older form
// their plain text ended by a zero byte (the font then has size 11 and style 0). Nothing is
// written for empty notes or a single blank line. The size field holds at most 65535 bytes:
// larger notes are refused, never cut.
class EnregistrementNotes {
public:
    static constexpr std::uint8_t Type = 17;
    static constexpr int TailleMax = 65535;
    static constexpr int TaillePolice = 39;

    // Whether the work's notes need no record.
    static bool Vides(const Travail& travail);
    // The bytes of the record data in that form (empty when nothing is written).
    static QByteArray Texte(const Travail& travail, bool compatible);
    // Whether the notes are too large for the record in that form.
    static bool TropGrandes(const Travail& travail, bool compatible);
    // Nothing when the notes are empty or too large.
    static bool Ecrire(const Travail& travail, bool compatible, BlocEnregistrement& bloc);
    // The work's notes take the record: an RTF text as it is, a plain text made rich text;
    // the font follows the 39 bytes after the data ("Default": Arial 11).
    static void Lire(Travail& travail, const BlocEnregistrement& bloc);
};

} // namespace pelavorine
