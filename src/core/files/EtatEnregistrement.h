#pragma once

#include <QByteArray>

namespace pelavorine {

class Travail;

// Whether the work is still as its file holds it. Commands set the work's modified flag; so
// that a change no command noted is never lost at the quit, the work's file bytes are also
// compared with those noted when it was last saved, read or begun. The desk's frame is the
// program's, not the work's: moving or resizing the main window changes nothing here, even
// though its windows follow the new size (their places are compared as parts of the desk).

// A digest of the bytes the work file would hold now, the desk's frame and the windows'
// places left out.
QByteArray EmpreinteTravail(Travail& travail);
// The work is as its file now: the flag cleared, the digest and the windows' places noted.
void NoterTravailAJour(Travail& travail);
// The flag, the work's bytes differing from those last noted, or a window moved or resized
// within the desk (by more than rounding when the desk itself changed size).
bool TravailModifie(Travail& travail);

} // namespace pelavorine
