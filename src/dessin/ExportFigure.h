#pragma once

#include "dessin/DessinFenetre.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

namespace pelavorine {

class Travail;

// The file formats of an exported figure.
enum class FormatFigure { Aucun, Png, Svg, Pdf };

// The format the file's extension names (any case), Aucun for any other.
FormatFigure FormatDeFichier(const QString& chemin);

// The sizes a figure may have, in pixels.
inline constexpr QSize TailleFigureMinimale{60, 40};
inline constexpr QSize TailleFigureMaximale{10000, 10000};
// "1600x900" (or with "×", "X"): the size, or an empty size when the text is none or out of
// the bounds above.
QSize LireTailleFigure(const QString& texte);

// Writes curve window `numero` to `chemin` as a picture of `taille` pixels: PNG, or SVG and
// PDF with the curves as vectors (each run of points on one pixel column of that size reduced
// as on screen). The PDF page is the figure's size at 96 dpi. The file is replaced only once
// it is whole: on a failure an existing file is left as it was. False with the reason, in
// French, in `erreur`.
bool ExporterFigure(Travail& travail, int numero, QSize taille, const QString& chemin,
                    const OptionsDessin& options = {}, QString* erreur = nullptr);

} // namespace pelavorine
