#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace pelavorine {

class DonneesFenetre;
class TableFenetres;
class TableVariables;
struct ImageFenetre;
struct ReglagesPointeur;

// The rules of "Lire image ou séquence vidéo" that need no window: which window receives the
// file, whether the file is a picture or a video, the texts shown, the preparation of a new
// image window and of its time variable.
namespace ouvertureimage {

// The highest window number an image window may take.
inline constexpr int DerniereFenetre = 8;

QString TexteTropDeFenetres();      // "Trop de fenêtres utilisées.\rFermer une fenêtre"
QString TexteOuvertureImpossible(); // the file cannot be opened or decoded
// A WMF picture, which no decoder of the program reads.
QString TexteWmfRefuse();
// The open dialog's filters: videos, pictures, all files (label, then patterns).
QStringList Filtres();
// The label written along the abscissa of a new image window.
QString LibelleAbscisse();

// The window that receives the file: the requested one when it is an image window, else
// the first free number among 1..8; 0 when all are taken.
int ChoisirFenetre(const TableFenetres& fenetres, int demandee);

enum class Nature { Image, Video, Refuse };
// A file is a video when the decoder finds a video stream in it (`contientVideo`, asked only
// for a file that is not refused); a ".wmf" picture is refused; anything else is a picture.
Nature NatureFichier(const QString& chemin,
                     const std::function<bool(const QString&)>& contientVideo);

// The name shown after the window's title: the file's name without its folder, case kept.
QString NomAffiche(const QString& chemin);

// A window becomes an image window of that kind showing `chemin`: a fresh image state,
// mode 0, colours, calibration reset, the caption's user part set to the file's name. The
// geometry and the aspect ratio are the view's to report before the scales are computed.
ImageFenetre& Installer(DonneesFenetre& fenetre, std::uint8_t type, const QString& chemin,
                        bool noirEtBlanc);
// Recomputes the window's scales from its image state and redefines its world.
void AppliquerEchelles(DonneesFenetre& fenetre);

// Initialises an image window once its file is loaded ("Réinitialiser" too): mode 0 and
// colours, the time variable prepared, the bottom margin (the video controls' height for a
// video, else 0), the calibration reset and the scales computed. The time variable's slot.
int Initialiser(DonneesFenetre& fenetre, TableVariables& table, const ReglagesPointeur& pointeur,
                bool noirEtBlanc, double dureeVideoMs, int hauteurControles);
// A window read from a work file, once its file is loaded: the time variable prepared again
// and the scales computed from the calibration read, which is kept; no longer to load.
int Reprendre(DonneesFenetre& fenetre, TableVariables& table, const ReglagesPointeur& pointeur,
              double dureeVideoMs, int hauteurControles);

// The time variable: created when missing (the pointer's capacity, genre Temps + Acquise),
// points i = 1..capacity set to increment × (i − 1), its point count the pointer's ordinate's
// when that variable exists, else for a video round(length / increment), else its capacity;
// unit "s", statistics recomputed. The slot, 0 when the name cannot be created.
int PreparerVariableTemps(TableVariables& table, const ImageFenetre& image,
                          const ReglagesPointeur& pointeur, double dureeVideoMs);

} // namespace ouvertureimage

} // namespace pelavorine
