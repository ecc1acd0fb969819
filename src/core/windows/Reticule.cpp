/*
 * Turns mouse moves and keys into crosshair positions and into the text of the values the
 * crosshair reads, for one curve window. The crosshair's lasting state lives in a ReticuleFenetre
 * that the caller passes in. Deplacer handles mouse moves: unless the left button is alone it
 * returns the mouse position unchanged. Otherwise it hands over to SuivreCourbe when a curve is
 * followed, or pins one coordinate in the fixed-line modes. SuivreCourbe and TexteValeurs both
 * convert between pixels and world values through the Projection, applying a curve's multiplier
 * and offset the same way. ToucheReticule, MouvementCoche, ChoisirMouvement and ClicCourbe turn
 * keys, menu items and legend clicks into changes of the mode fields.
 */
#include "core/windows/Reticule.h"

#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/ReglagesNombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Projection.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelavorine::reticule {

namespace {

// A point counts as under the mouse within 5 % of the Y range, a far looser margin than the 0.5 %
// used for X in SuivreCourbe.
constexpr double kToleranceY = 0.05; // of the Y range, for the point under the mouse

// What the plotting makes of a point of a curve: its world abscissa and its ordinate before
// the curve's multiplier and offset (log10 of the abscissa, or the polar projection).
bool PointMonde(const DonneesFenetre& fenetre, double angle, double x, double y, double& mx,
                double& my) {
    // Non-finite values and abscissas whose magnitude reaches TypeId::Indefini are rejected, so
    // callers skip them.
    if (!std::isfinite(x) || std::abs(x) >= TypeId::Indefini || !std::isfinite(y)) return false;
    switch (fenetre.abscisse.genre) {
    case DefinitionAbscisse::Logarithmique:
        // A logarithmic axis has no place for a zero or negative abscissa; the negated comparison
        // also rejects NaN.
        if (!(x > 0)) return false;
        mx = std::log10(x);
        my = y;
        return true;
    case DefinitionAbscisse::Polaire:
        // In polar mode the abscissa is an angle (scaled by `angle`, π/180 in degrees) and the
        // ordinate a radius, so the world point is its Cartesian projection.
        mx = y * std::cos(x * angle);
        my = y * std::sin(x * angle);
        return true;
    default:
        mx = x;
        my = y;
        return true;
    }
}

double Multiplicateur(const TypeId& v) {
    // A multiplier of 0 is read as 1, so dividing by it in TexteValeurs never divides by zero.
    return v.Multiplicateur == 0 ? 1.0 : v.Multiplicateur;
}

// The segment [i, i + 1] (first ≤ i < last) whose abscissas bracket x, −1 when none.
int Encadrement(const TypeId& v, int fenetre, int premier, int dernier, int debut, int fin,
                double x) {
    // Segments are clipped to both the requested window and the curve's range; with premier = 1
    // and dernier = 5 at most i = 1..4 are tried, since each uses point i + 1.
    for (int i = std::max(debut, premier); i <= std::min(fin, dernier - 1); ++i) {
        const double a = v.Abscisse(i, fenetre);
        const double b = v.Abscisse(i + 1, fenetre);
        // A segment with either end beyond Indefini is skipped, not treated as a break in the
        // search.
        if (std::abs(a) >= TypeId::Indefini || std::abs(b) >= TypeId::Indefini) continue;
        if ((a <= x && x <= b) || (b <= x && x <= a)) return i;
    }
    return -1;
}

// The digits of the crosshair: a positive count drops the trailing zeros, a negative one
// keeps them, whatever the program's setting.
ReglagesNombres Reglages(const ReglagesNombres& nombres) {
    ReglagesNombres r = nombres;
    r.garderZeros = false;
    return r;
}

bool AbscisseTemps(const DonneesFenetre& fenetre, const TableVariables& variables) {
    const TypeId* x = variables.Variable(fenetre.abscisse.variable);
    return x && (x->Genre & genre::Temps);
}

} // namespace

int ChiffresParDefaut(const ReglagesNombres& nombres) {
    // The magnitude is clamped to 1..20, and the sign records garderZeros: chiffres = 0 gives 1,
    // and chiffres = −4 with zeros kept gives −4.
    const int n = std::clamp(std::abs(nombres.chiffres), 1, 20);
    return nombres.garderZeros ? -n : n;
}

bool DansLeTrace(const Projection& p, int x, int y) {
    return x >= p.L() && x <= p.W() && y >= 0 && y <= p.H() - p.B();
}

QPoint SuivreCourbe(ReticuleFenetre& r, const DonneesFenetre& fenetre, const Projection& p,
                    const TableVariables& variables, int x, int y, bool degres) {
    const TypeId* v = variables.Variable(r.courbe);
    if (!v || !v->EstTable()) return {x, y};
    const int numero = fenetre.Numero();
    // Points are indexed from 1, and the count is capped by the storage capacity, so reads never
    // go past it.
    const int premier = std::max(v->Premier, 1);
    const int dernier = std::min(v->NbPoints, v->Capacite());
    const double angle = degres ? std::numbers::pi / 180 : 1.0;
    const double m = Multiplicateur(*v);
    const double decalage = v->Decalage;

    // The point under the mouse, if any: the last one that matches.
    const double xm = p.PWX(x);
    const double ym = p.PWY(y);
    // Example: an X range of 0..200 gives a tolerance of 1 world unit around the mouse's abscissa.
    const double toleranceX = 0.005 * (p.Xmax() - p.Xmin());
    const double toleranceY = kToleranceY * (p.Ymax() - p.Ymin());
    int trouve = -1;
    double px = 0, py = 0;
    // There is no break, so when several points match, the one with the highest index wins.
    for (int i = premier; i <= dernier; ++i) {
        double mx = 0, my = 0;
        if (!PointMonde(fenetre, angle, v->Abscisse(i, numero), v->LirePoint(i), mx, my)) continue;
        // The ordinate is compared after the curve's multiplier and offset, because that is where
        // the point is drawn.
        if (std::abs(mx - xm) <= toleranceX && std::abs(my * m + decalage - ym) <= toleranceY) {
            trouve = i;
            px = mx;
            py = my;
        }
    }
    if (trouve >= 0) {
        r.dernierPoint = trouve;
        return {p.WPX(px), p.WPY(py * m + decalage)};
    }

    // Else the abscissa of the mouse, bracketed by two neighbouring points.
    const bool polaire = fenetre.abscisse.genre == DefinitionAbscisse::Polaire;
    // The mouse's world abscissa is turned back into a data abscissa. On a log axis that is 10^xm.
    // In polar mode it is the angle of the mouse, in degrees when `degres` is set: world (0, 1)
    // gives 90.
    double xs = xm;
    if (fenetre.abscisse.genre == DefinitionAbscisse::Logarithmique) xs = std::pow(10.0, xm);
    if (polaire) xs = std::atan2(ym, xm) / angle;
    const auto chercher = [&](double cible) {
        const int d = r.dernierPoint;
        // The search first looks near the last point found. With dernierPoint = 10 it tries
        // segments 9..12, then falls back to the whole curve.
        int i = Encadrement(*v, numero, premier, dernier, std::max(d - 2, 0) + 1, d + 2, cible);
        if (i < 0) i = Encadrement(*v, numero, premier, dernier, premier, dernier - 1, cible);
        return i;
    };
    int i = chercher(xs);
    if (i < 0 && polaire) {
        // The curve's angles may run over the other turn.
        const double tour = 2 * std::numbers::pi / angle;
        for (double autre : {xs + tour, xs - tour}) {
            i = chercher(autre);
            if (i >= 0) {
                xs = autre;
                break;
            }
        }
    }
    // Row p.H() lies below the plot area's last row H − B whenever B is positive, so TexteValeurs
    // returns no text there.
    if (i < 0) return {x, p.H()}; // out of the plot: no values either

    r.dernierPoint = i;
    const double xa = v->Abscisse(i, numero);
    const double xb = v->Abscisse(i + 1, numero);
    const double ya = v->LirePoint(i);
    const double yb = v->LirePoint(i + 1);
    // Linear interpolation: xa = 1, xb = 3, ya = 10, yb = 20 and xs = 2 give 15. Equal abscissas
    // take ya and avoid a division by zero.
    double ys = xb == xa ? ya : ya + (yb - ya) / (xb - xa) * (xs - xa);
    int colonne = x;
    if (polaire) {
        // In polar mode the interpolated value is a radius, so the column comes from the curve's
        // projection rather than from the mouse.
        colonne = p.WPX(ys * std::cos(xs * angle));
        ys = ys * std::sin(xs * angle);
    }
    return {colonne, p.WPY(ys * m + decalage)};
}

QPoint Deplacer(ReticuleFenetre& r, const DonneesFenetre& fenetre, const Projection& projection,
                const TableVariables& variables, QPoint souris, bool gaucheSeul, bool degres) {
    // A move with another button or a modifier key goes wherever the mouse is, with no constraint.
    if (!gaucheSeul) return souris;
    if (r.courbe != 0 && variables.Variable(r.courbe))
        return SuivreCourbe(r, fenetre, projection, variables, souris.x(), souris.y(), degres);
    // A missing old position counts as the new one.
    const int ancienneColonne =
        r.colonne >= 0 ? r.colonne : (r.colonneFixe >= 0 ? r.colonneFixe : souris.x());
    const int ancienneLigne =
        r.ligne >= 0 ? r.ligne : (r.ligneFixe >= 0 ? r.ligneFixe : souris.y());
    QPoint position = souris;
    // verticalFixe is tested first and keeps the column while the row follows the mouse;
    // horizontalFixe keeps the row. ChoisirMouvement never sets both.
    if (r.verticalFixe)
        position.setX(ancienneColonne);
    else if (r.horizontalFixe)
        position.setY(ancienneLigne);
    else
        return position;
    // Only the fixed-line modes record the pinned position; the free mode returns earlier and
    // leaves it as it was.
    r.colonneFixe = position.x();
    r.ligneFixe = position.y();
    return position;
}

QString TexteValeurs(const ReticuleFenetre& r, const DonneesFenetre& fenetre, const Projection& p,
                     const TableVariables& variables, const ReglagesNombres& nombres, int x,
                     int y) {
    if (!DansLeTrace(p, x, y)) return {};
    const ReglagesNombres reglages = Reglages(nombres);
    const int n = r.chiffres != 0 ? r.chiffres : ChiffresParDefaut(nombres);
    const TypeId* courbe = r.courbe != 0 ? variables.Variable(r.courbe) : nullptr;

    double vx = p.PWX(x) - r.origineX;
    double vy = p.PWY(y);
    if (courbe) {
        // In the curve's own units: a relative value is only divided by its multiplier.
        vy = (vy - (r.OrigineAbsolue() ? courbe->Decalage : r.origineY)) / Multiplicateur(*courbe);
    } else {
        vy -= r.origineY;
    }
    const QString uniteY = courbe ? courbe->Unite.trimmed() : fenetre.echelleY.unite;

    // Modulus and argument are read from the values relative to the origin; the argument is always
    // shown in degrees.
    if (fenetre.abscisse.genre == DefinitionAbscisse::Polaire && r.moduleArgument) {
        const double z = std::sqrt(vx * vx + vy * vy);
        const double phi = std::atan2(vy, vx) * 180 / std::numbers::pi;
        return QStringLiteral("Z=") + TexteValeurUnite(reglages, n, uniteY, 0, z) +
               QStringLiteral("     Phi=") +
               TexteValeurUnite(reglages, n, QStringLiteral("°"), 0, phi);
    }
    // The origin is subtracted before exponentiation, so a relative origin reads as a ratio.
    // Origin at world 1 and mouse at world 2 read X = 10.
    if (fenetre.abscisse.genre == DefinitionAbscisse::Logarithmique) vx = std::pow(10.0, vx);
    // The windows of a processing library show their levels modulo 6.
    if (fenetre.OkEtat(0x04 | 0x08)) {
        // The half-level shift centres the wrap: vy = 6.2 gives q ≈ 1.117 and then vy = 0.2.
        const double q = (vy + 0.5) / 6;
        vy = (q - std::trunc(q)) * 6 - 0.5;
    }
    QString texte;
    if (courbe) texte = QLatin1Char('[') + courbe->Nom + QStringLiteral("]   ");
    // A time abscissa is formatted as a duration in seconds instead of a plain value.
    if (AbscisseTemps(fenetre, variables))
        texte += QStringLiteral("T=") + TexteDuree(reglages, n, QStringLiteral("s"), true, vx);
    else
        texte +=
            QStringLiteral("X=") + TexteValeurUnite(reglages, n, fenetre.echelleX.unite, 0, vx);
    texte += QStringLiteral("     Y=") + TexteValeurUnite(reglages, n, uniteY, 0, vy);
    return texte;
}

bool PlacerOrigine(ReticuleFenetre& r, const Projection& p) {
    // The lines' current position is used while they are drawn, else the last shown one. The row
    // choice also tests `colonne`, so both coordinates come from the same source.
    const int x = r.colonne >= 0 ? r.colonne : r.derniereColonne;
    const int y = r.colonne >= 0 ? r.ligne : r.derniereLigne;
    if (x < 0 || y < 0 || !DansLeTrace(p, x, y)) return false;
    // The origin is stored in world units, so it keeps its meaning after the view is rescaled.
    r.origineX = p.PWX(x);
    r.origineY = p.PWY(y);
    return true;
}

void OrigineAbsolue(ReticuleFenetre& r) {
    r.origineX = 0;
    r.origineY = 0;
}

Touche ToucheReticule(const ReticuleFenetre& r, const Projection& p, int code,
                      const QString& texte) {
    // The text is uppercased, so "r" and "a" act like "R" and "A".
    const QString lettre = texte.toUpper();
    if (code == Qt::Key_Return || code == Qt::Key_Enter || lettre == QLatin1String("R"))
        return {Touche::OrigineRelative, {}};
    if (code == Qt::Key_Escape) return {Touche::Fin, {}};
    if (code == Qt::Key_Home || lettre == QLatin1String("A")) return {Touche::OrigineAbsolue, {}};
    QPoint position(r.colonne >= 0 ? r.colonne : r.derniereColonne,
                    r.colonne >= 0 ? r.ligne : r.derniereLigne);
    // With no position to move from, the key does nothing.
    if (position.x() < 0 || position.y() < 0) return {};
    switch (code) {
    case Qt::Key_Left:
        // The arrows move one pixel, clamped to the plot area that DansLeTrace accepts.
        position.setX(std::max(p.L(), position.x() - 1));
        break;
    case Qt::Key_Right:
        position.setX(std::min(p.W(), position.x() + 1));
        break;
    case Qt::Key_Up:
        position.setY(std::max(0, position.y() - 1));
        break;
    case Qt::Key_Down:
        position.setY(std::min(p.H() - p.B(), position.y() + 1));
        break;
    default:
        return {};
    }
    return {Touche::Deplacer, position};
}

Mouvement MouvementCoche(const ReticuleFenetre& r) {
    // The order decides which mode is checked when several fields are set: horizontal before
    // vertical before curve.
    if (r.horizontalFixe) return Mouvement::HorizontalFixe;
    if (r.verticalFixe) return Mouvement::VerticalFixe;
    if (r.courbe != 0) return Mouvement::Courbe;
    return Mouvement::Libre;
}

void ChoisirMouvement(ReticuleFenetre& r, Mouvement mouvement) {
    switch (mouvement) {
    case Mouvement::Libre:
        r.horizontalFixe = false;
        r.verticalFixe = false;
        r.courbe = 0;
        break;
    case Mouvement::HorizontalFixe:
    case Mouvement::VerticalFixe:
        r.horizontalFixe = mouvement == Mouvement::HorizontalFixe;
        r.verticalFixe = mouvement == Mouvement::VerticalFixe;
        r.courbe = 0;
        break;
    case Mouvement::Courbe:
        // The curve comes with the next legend click.
        break;
    }
}

bool ClicCourbe(ReticuleFenetre& r, int variable, bool attente) {
    // Slots at or below 0 cannot name a curve and are ignored.
    if (variable <= 0) return false;
    if (variable == r.courbe) {
        r.courbe = 0;
        return true;
    }
    // A legend click while the crosshair is free and not waiting for a curve changes nothing.
    if (!attente && r.courbe == 0) return false;
    r.courbe = variable;
    r.horizontalFixe = false;
    r.verticalFixe = false;
    // Resetting the last point makes SuivreCourbe's first windowed search start at the curve's
    // beginning.
    r.dernierPoint = 0;
    return true;
}

} // namespace pelavorine::reticule
