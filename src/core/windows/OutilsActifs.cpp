/*
 * Routes a mouse press in a curve window to the tool that handles it, names the rectangle tool a
 * rubber rectangle belongs to, and holds a dragged position inside the plot. RouterAppui hands its
 * rectangle case to OutilRectangle, so both keep the same order: zoom, then graphic copy, then the
 * pointer's deletion rectangle.
 */
#include "core/windows/OutilsActifs.h"

#include <algorithm>

namespace pelavorine {

RouteAppui RouterAppui(const OutilsActifs& outils, bool surFenetrePointeur, bool gauche,
                       bool droitSeul) {
    RouteAppui route;
    // The crosshair, then the tangent, return at once, so no other flag is ever set alongside
    // them.
    if (outils.Actif(outil::Reticule)) {
        route.reticule = true;
        return route;
    }
    if (outils.Actif(outil::Tangente)) {
        route.tangente = true;
        return route;
    }
    const bool rectangle = outils.Actif(outil::Loupe) || outils.Actif(outil::CopieGraphique);
    const bool effacementAilleurs = outils.Actif(outil::EffacementPointeur) && !surFenetrePointeur;
    // The ordinary tools run when no zoom or copy tool is active and the deletion rectangle is
    // either off or pressed outside the pointer's window; several of their flags can be set
    // together.
    if (!rectangle && (effacementAilleurs || !outils.Actif(outil::EffacementPointeur))) {
        route.selection = outils.Actif(outil::Selection);
        if (outils.Actif(outil::Pointeur)) {
            route.pointeur = surFenetrePointeur;
            route.bip = !surFenetrePointeur;
        }
        route.fleches = outils.Actif(outil::Fleches);
        if (outils.Actif(outil::Synthese)) {
            route.synthese = gauche;
            route.menuSynthese = !gauche && droitSeul;
        }
        return route;
    }
    // Reached only with zoom or copy active, or the deletion rectangle pressed on the pointer's
    // window, so OutilRectangle always finds a tool here.
    route.rectangle = OutilRectangle(outils, surFenetrePointeur) >= 0;
    return route;
}

int OutilRectangle(const OutilsActifs& outils, bool surFenetrePointeur) {
    if (outils.Actif(outil::Loupe)) return outil::Loupe;
    if (outils.Actif(outil::CopieGraphique)) return outil::CopieGraphique;
    if (outils.Actif(outil::EffacementPointeur) && surFenetrePointeur)
        return outil::EffacementPointeur;
    return -1;
}

PositionBornee BornerPosition(int x, int y, int gauche, int largeur, int hauteur, int bas,
                              bool copieGraphique) {
    const int basMax = copieGraphique ? hauteur - 1 : hauteur - bas;
    // std::clamp needs its low bound not above its high one, hence the max guards: with gauche 40
    // and largeur 30, x is held at 40.
    return {std::clamp(x, gauche, std::max(gauche, largeur - 1)),
            std::clamp(y, 0, std::max(0, basMax))};
}

} // namespace pelavorine
