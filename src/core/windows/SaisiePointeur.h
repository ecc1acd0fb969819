#pragma once

#include "core/store/ReglagesNombres.h"
#include "core/windows/ReglagesPointeur.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace pelavorine {

class DonneesFenetre;
class Hote;
class Projection;
class TableVariables;
class TypeId;

// What the pointer's dialog hands over when "Saisir" validates it.
struct ChoixPointeur {
    QString ordonnee; // the ordinate list's text
    QString abscisse; // the abscissa edit's text
    int fenetre = 0;
    int style = 3;
    std::int32_t couleur = 0;
    int forme = ReglagesPointeur::FormeCroix;
    bool trie = false;
    QString unite;           // the unit list's text
    QString abscisseFenetre; // the name of the window's abscissa
};

// The abscissa edit after a change of the ordinate.
struct EtatAbscisse {
    bool active = true;
    bool changer = false; // the edit takes `texte`
    QString texte;
};

// The pointer's rules: the dialog's checks, the capture of points by hand into an ordinate
// (and abscissa) variable, taking back the last captures and deleting points. The widgets
// give the clicks in world coordinates and draw; the settings are the work's.
class SaisiePointeur {
public:
    // The most points a pointer variable holds (the largest time base the program accepts).
    static constexpr int PointsMax = 10000;
    // A point marked for deletion holds more than this.
    static constexpr double Marque = 1e300;

    SaisiePointeur(TableVariables& table, Hote& hote, ReglagesPointeur& reglages)
        : table_(table), hote_(hote), r_(reglages) {}

    ReglagesPointeur& Reglages() { return r_; }

    // --- The dialog --------------------------------------------------------------------------
    // A window's entry: a blank and its trimmed caption, cut to 30 characters and "...".
    static QString EntreeFenetre(const QString& legende);
    // The slots offered as ordinates for a window, in slot order.
    std::vector<int> Ordonnees(int fenetre) const;
    // The unit of the named variable, "V" when there is none.
    QString UniteDe(const QString& nom) const;
    // Both names are variables with the same point count, at least 2.
    bool TriPossible(const QString& ordonnee, const QString& abscisse) const;
    // A new ordinate text: what the abscissa edit becomes; the pointer takes over a variable
    // it made before, with its abscissa.
    EtatAbscisse ChangementOrdonnee(const QString& texte, const QString& texteAbscisse);
    // "Nouveau": after the confirmation, new free names and the previous palette colour.
    bool Nouveau();
    // "Saisir": false (after a message) when the dialog stays; else the variables are ready
    // and the capture starts.
    bool Saisir(const ChoixPointeur& choix);
    // "Trier": after the confirmation, the ordinate's points in increasing abscissa order.
    bool Trier();

    // --- The capture -------------------------------------------------------------------------
    void Demarrer();
    // Relative mode in an image window: the ordinate and abscissa names + "_R" are found or
    // made, and every point then takes two clicks, a reference and the point. Without an
    // ordinate, or when a relative name belongs to a variable that cannot take points, the
    // capture stays absolute. The new relative ordinate is plotted against the new relative
    // abscissa under that window abscissa's name.
    void PreparerRelatif(bool fenetreImage, const QString& abscisseFenetre);
    // Relative mode: the first click of a pair is the reference, kept in pixels; true when
    // this click was it (nothing is captured then).
    bool Reference(int x, int y);
    void Terminer();
    bool Actif() const { return r_.actif; }
    // A click there captures: right of the left margin, above the graduation strip.
    static bool DansZone(const Projection& monde, int x, int y);
    // The world point under the mouse as stored: (angle, modulus) in a polar window, 10^X on
    // a logarithmic abscissa.
    struct Point {
        double x = 0;
        double y = 0;
    };
    static Point Stocke(double X, double Y, std::uint8_t genreAbscisse, bool degres);
    // One left click at the stored (x, y); false when nothing was stored. In relative mode
    // the relative variables take the point minus the reference (world coordinates).
    bool Capturer(const Point& point, const Point& reference);
    bool Capturer(const Point& point) { return Capturer(point, Point{0, 0}); }
    // "Supprimer dernier point"; false when there is nothing to take back.
    bool SupprimerDernier();
    // The ordinate has points; else the error box says so.
    bool VerifierPoints();
    // The points framed by a rubber rectangle (pixels, any corner order); the number deleted,
    // −1 when nothing was asked.
    int SupprimerEncadres(int x1, int y1, int x2, int y2, const Projection& monde,
                          const DonneesFenetre& fenetre, bool degres);
    // "Tout supprimer"; false when nothing was deleted.
    bool ToutSupprimer();
    // The status line under the mouse.
    QString TexteStatut(const ReglagesNombres& nombres, double X, double Y,
                        const QString& uniteX) const;

    // Texts.
    static QString TexteTitreMenu();
    static QString TexteAucuneOrdonnee();
    static QString TexteMaximum();
    static QString TexteCourbeInconnue();
    static QString TexteNouveau();
    static QString TexteNomIncorrect();
    static QString TexteEncadrer();
    static QString QuestionEncadres(bool abscisseTemps);
    static QString QuestionTout();
    QString QuestionTri() const;

private:
    TypeId* Ordonnee() const;
    TypeId* AbscisseVar() const;
    // The relative variables while a relative capture runs, else nullptr.
    TypeId* OrdonneeRelative() const;
    TypeId* AbscisseRelative() const;
    // Finds or makes a relative variable; its slot, 0 when that name cannot take points.
    int VariableRelative(const QString& nom);
    // Point k goes from the ordinate, the abscissa and the relative variables.
    void RetirerPoint(int k);
    int Capacite() const;
    // Makes room for one more point.
    static bool Agrandir(TypeId& v, int n);
    // Point k goes, later points move down by one.
    static void Retirer(TypeId& v, int k);
    // A typed name a pointer variable may bear: free, or a table from the first user slot on
    // that is not a time variable.
    bool NomUtilisable(const QString& nom, QString& message) const;
    static void Renommer(TypeId& v, const QString& nom);

    TableVariables& table_;
    Hote& hote_;
    ReglagesPointeur& r_;
};

} // namespace pelavorine
