#pragma once

#include "core/format/BlocEnregistrement.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace pelavorine {

class DonneesFenetre;
class Travail;
struct ContexteFichier;

// The image window's record (IMA, 356 bytes, index byte = window number), written after the
// window's FEN:
//   0 String[255] the picture or video file (the file system's bytes; relative to the work
//     file's folder when the file lies in it or below, else absolute);
//   256 the image settings, 35 bytes:
//       256 a byte kept as read (0 in a new record; always 0 in the older layout),
//       257 origin x, 259 origin y (16-bit pixels), 261 calibration segment x1, y1, x2, y2
//       (16-bit thousandths), 269 calibration value (64-bit real), 277 calibration unit
//       (String[10]), 288 time increment in whole ms (16-bit), 290 flags (bit 0: axes
//       visible; the other bits kept as read);
//   291 a copy of the 35 bytes at 256; 326 origin colour, 330 calibration colour (32-bit);
//   334 String[12] time variable name; 347 zero;
//   348 time increment in µs, 352 image height in pixels (32-bit; files of "3.00" on).
// A field whose value did not change since the record was read keeps its bytes, so that a
// work read and written again holds the same record.
class EnregistrementImage {
public:
    static constexpr std::uint8_t Type = 15;
    static constexpr int Taille = 356;
    // Files before "3.01" lacked 195 bytes after the first 62.
    static constexpr int TailleInseree = 195;
    static constexpr int DebutInsertion = 62;

    // The record in the current layout, whatever the version of the file it came from.
    static QByteArray MettreAJour(QByteArray donnees, const QByteArray& version);

    // The record of an image window (false for a window without image state). `dossier` is
    // the work file's folder (empty: the path is stored absolute).
    static bool Ecrire(const DonneesFenetre& fenetre, const QString& dossier,
                       BlocEnregistrement& bloc);
    // The window of the record's index takes the image state when it is an image window: its
    // zoom and calibration stacks are emptied, a variable named like the time variable is
    // removed (it is made again when the view loads the file) and the file waits to be
    // loaded. The path is resolved against `dossier`.
    static void Lire(Travail& travail, const BlocEnregistrement& bloc,
                     const ContexteFichier& contexte, const QString& dossier);

    // The path as stored: relative to `dossier` when the file lies in it or below.
    static QString CheminEnregistre(const QString& chemin, const QString& dossier);
    // A stored path made absolute against `dossier` (an absolute one is kept).
    static QString CheminResolu(const QString& enregistre, const QString& dossier);
};

} // namespace pelavorine
