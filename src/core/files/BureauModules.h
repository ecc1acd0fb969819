#pragma once

#include <QString>
#include <cstdint>

namespace pelavorine {

// What a processing library asks of the screen while it runs. The desk implements it; the
// defaults do what a run without a screen needs: nothing is drawn, no pixel maps to a value,
// no window object exists. Window numbers here are curve windows (1..16), already mapped.
class BureauModules {
public:
    virtual ~BureauModules() = default;

    // The desk's menus follow the library's run mode (false: disabled while it runs).
    virtual void ActiverMenus(bool /*actifs*/) {}
    virtual void Graduer(int /*fenetre*/) {}
    virtual void TracerCourbes(int /*fenetre*/) {}
    // Draws the given variable slots in every open window (incremental drawing); effacer
    // first draws them in the background colour.
    virtual void TracerCourbesIndiquees(const QList<int>& /*cases*/, bool /*effacer*/) {}
    // The library's windows laid out in a mosaic (bit m - 1 for curve window m).
    virtual void Mosaique(std::uint32_t /*fenetres*/) {}
    virtual void PleinEcran(int /*fenetre*/) {}
    virtual void AfficherCurseur(int /*fenetre*/, int /*mode*/, double /*x*/, double /*y*/,
                                 std::int32_t /*couleur*/, int /*brasX*/, int /*brasY*/) {}
    // World to screen and back; false when the window cannot convert.
    virtual bool ValeursEnPixels(int /*fenetre*/, double /*x*/, double /*y*/, int& /*px*/,
                                 int& /*py*/) {
        return false;
    }
    virtual bool PixelsEnValeurs(int /*fenetre*/, int /*sx*/, int /*sy*/, double& /*x*/,
                                 double& /*y*/) {
        return false;
    }
    // The widget of a curve window, handed to the library as an opaque reference.
    virtual void* ObjetFenetre(int /*fenetre*/) { return nullptr; }
    // Deletes curve window n; 0 or above 16 lets the user pick one.
    virtual void FermerFenetre(int /*fenetre*/) {}
    // The slot's restore window with its caption.
    virtual void AfficherFicheEnCours(int /*slot*/, const QString& /*legende*/) {}
    virtual void RafraichirTout() {}
    virtual void HabillerFiche(void* /*fiche*/) {}
    virtual void TracerFleche(int /*fenetre*/, std::int32_t /*couleur*/, double /*x1*/,
                              double /*y1*/, double /*x2*/, double /*y2*/) {}
    struct Police {
        QString nom;
        int taille = 0;
        int style = 0;
        std::int32_t couleur = 0;
    };
    virtual void PlacerCommentaire(int /*fenetre*/, const QString& /*texte*/,
                                   const Police* /*police*/, double /*x*/, double /*y*/,
                                   std::int32_t /*fond*/, int /*cadre*/) {}
    // The screen width in pixels, which the global calibration's rounding follows.
    virtual int LargeurEcran() const { return 1024; }
};

} // namespace pelavorine
