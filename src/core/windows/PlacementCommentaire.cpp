/*
 * Sizes and places a window's comment box in pixels and keeps both forms of its place in step: the
 * pixel corner (gauche, haut) and the world position (x, y) are written together after a keyboard
 * nudge or a drag, while FixerDimensions derives the pixel corner from the world position for a
 * comment tied to the axes. TailleAjustee and TailleQuiTient choose the font size the box is
 * measured in.
 */
#include "core/windows/PlacementCommentaire.h"

#include "core/windows/Projection.h"

#include <algorithm>
#include <cmath>

namespace pelavorine::commentaire {

namespace {

void NoterMonde(CommentaireFenetre& c, const QRect& boite, const Projection& p) {
    c.gauche = static_cast<std::int16_t>(boite.left());
    c.haut = static_cast<std::int16_t>(boite.top());
    c.x = p.PWX(boite.left());
    c.y = p.PWY(boite.top());
}

// Extra box height: half a cell for the underline, a full cell for any frame from Simple up, none
// otherwise.
int Cadre(const CommentaireFenetre& c, const Mesures& m) {
    if (c.cadre == CommentaireFenetre::Soulignement) return m.ch / 2;
    if (c.cadre >= CommentaireFenetre::Simple) return m.ch;
    return 0;
}

} // namespace

int TailleAjustee(Reference& reference, int largeur, int hauteur, int taille) {
    // A zero or negative client leaves both the size and the reference as they are.
    if (largeur <= 0 || hauteur <= 0) return taille;
    if (!reference.Fixee()) {
        reference = {largeur, hauteur, taille};
        return taille;
    }
    const double a = static_cast<double>(reference.largeur) / largeur;
    const double b = static_cast<double>(reference.hauteur) / hauteur;
    // Reference 800 × 600 at size 10: a client of 400 × 600 gives min(2, 1) = 1, so 10; one of
    // 1600 × 1200 gives 20, held at 14.
    const int ajustee = static_cast<int>(std::lround(reference.taille / std::min(a, b)));
    return std::clamp(ajustee, 1, reference.taille + 4);
}

QRect FixerDimensions(CommentaireFenetre& c, const Projection& p, const QStringList& lignes,
                      const Mesures& m) {
    const int bas = p.H() - p.B();
    const bool ancre = c.ancrage == CommentaireFenetre::LieAuxAxes;
    int gauche = c.gauche;
    int haut = c.haut;
    if (ancre) {
        gauche = p.WPX(c.x);
        // An anchor beyond the right edge or below the plot is moved a fixed 10 pixels past the
        // client, so the comment stays out of sight.
        if (gauche > p.W()) gauche = p.W() + 10;
        haut = p.WPY(c.y);
        if (haut > bas) haut = p.H() + 10;
    }
    int largeur = 0;
    int hauteur = 0;
    if (!lignes.isEmpty()) {
        for (const QString& l : lignes)
            largeur = std::max(largeur, m.largeurLigne ? m.largeurLigne(l) : 0);
        largeur += 2 * m.cw;
        hauteur = m.hauteurLigne * static_cast<int>(lignes.size()) + Cadre(c, m);
    }
    // An anchored comment in sight stays whole in sight; one placed off the client stays off.
    if (ancre && !lignes.isEmpty() && gauche <= p.W() && haut <= bas) {
        // With W = 500, a box 100 wide at 450 moves to 500 − 100 − 1 = 399; max(1, …) keeps a box
        // wider than the client at 1.
        if (gauche + largeur > p.W()) gauche = std::max(1, p.W() - largeur - 1);
        if (haut + hauteur > bas) haut = std::max(1, bas - hauteur - 1);
    }
    if (ancre) {
        // Clamped to the 16-bit range before narrowing into the stored fields.
        c.gauche = static_cast<std::int16_t>(std::clamp(gauche, -32768, 32767));
        c.haut = static_cast<std::int16_t>(std::clamp(haut, -32768, 32767));
    }
    return QRect(gauche, haut, largeur, hauteur);
}

int HautLigne(const CommentaireFenetre& c, int i, const Mesures& m) {
    return i * m.hauteurLigne + (c.cadre >= CommentaireFenetre::Simple ? m.ch / 2 : 0);
}

bool Pousser(CommentaireFenetre& c, QRect& boite, Touche touche, const Projection& p) {
    QPoint pas;
    switch (touche) {
    case Touche::Gauche:
        if (boite.left() > p.L()) pas = {-1, 0};
        break;
    case Touche::Haut:
        // Upward stops at row 0 and leftward at the plot's left edge L, while right and down stop
        // at the plot's far edges.
        if (boite.top() >= 1) pas = {0, -1};
        break;
    case Touche::Droite:
        if (boite.left() < p.W() - boite.width()) pas = {1, 0};
        break;
    case Touche::Bas:
        if (boite.top() < p.H() - p.B() - boite.height()) pas = {0, 1};
        break;
    }
    if (pas.isNull()) return false;
    boite.translate(pas);
    NoterMonde(c, boite, p);
    return true;
}

QRect FinGlisser(CommentaireFenetre& c, QRect boite, const Projection& p) {
    // Right and bottom are corrected first, so a box wider than the client goes negative and then
    // lands at 1: width 250 in W = 200 ends at left 1.
    if (boite.left() + boite.width() > p.W()) boite.moveLeft(p.W() - boite.width());
    if (boite.top() + boite.height() > p.H()) boite.moveTop(p.H() - boite.height());
    if (boite.left() < 0) boite.moveLeft(1);
    if (boite.top() < 0) boite.moveTop(1);
    NoterMonde(c, boite, p);
    return boite;
}

int TailleQuiTient(int taille, const std::function<int(int taille)>& largeurPremiereLigne,
                   int limite) {
    // Never below 1, and an empty callback leaves the size unchanged.
    while (taille > 1 && largeurPremiereLigne && largeurPremiereLigne(taille) > limite)
        --taille;
    return taille;
}

} // namespace pelavorine::commentaire
