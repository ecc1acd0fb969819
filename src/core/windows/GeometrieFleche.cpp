/*
 * Arrow and line geometry for curve windows, free of widgets: angles and head polygons in pixels,
 * pick and end tests, drags kept inside the plot, and conversion through a Projection between
 * pixel ends and the world points a FlecheFenetre stores. Debut and Fin give the pixel ends for
 * drawing and picking, Placer stores released ends, and Pousser moves the world points directly.
 */
#include "core/windows/GeometrieFleche.h"

#include "core/store/Nombres.h"
#include "core/store/ReglagesNombres.h"
#include "core/windows/Projection.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelavorine::fleche {

namespace {

constexpr double kPi = std::numbers::pi;

int Arrondi(double x) {
    return static_cast<int>(std::lround(x));
}

QString Tr(const char* texte) {
    return QCoreApplication::translate("Fleche", texte);
}

} // namespace

double Direction(QPoint depart, QPoint arrivee) {
    const int a = depart.x(), b = depart.y(), c = arrivee.x(), d = arrivee.y();
    // Equal x would divide by zero, so a vertical arrow gets ±π/2 directly, +π/2 when the end is
    // higher (smaller y).
    if (a == c) return b > d ? kPi / 2 : -kPi / 2;
    // atan covers only −π/2..π/2, so leftward arrows get π added: (0,0)→(−10,0) gives 0 + π.
    const double angle = std::atan(static_cast<double>(b - d) / (c - a));
    return c < a ? angle + kPi : angle;
}

TeteFleche Tete(QPoint bout, double angle, int cw, int pointe, bool inverse) {
    // The sides are 1.5 character widths long, π/8 on each side of the reversed direction; inverse
    // mirrors them through the end.
    const int s = Arrondi(1.5 * cw);
    const int signe = inverse ? -1 : 1;
    const auto point = [&](double phi, int r) {
        return QPoint(bout.x() + signe * Arrondi(std::cos(phi) * r),
                      bout.y() - signe * Arrondi(std::sin(phi) * r));
    };
    const QPoint gauche = point(angle + kPi / 8 + kPi, s);
    const QPoint droite = point(angle - kPi / 8 + kPi, s);
    TeteFleche tete;
    switch (pointe) {
    case 0:
        tete.remplissage = TeteFleche::Traits;
        tete.points = {bout, gauche, droite};
        break;
    case 3:
        tete.remplissage = TeteFleche::Couleur;
        // The sharp kind adds a notch halfway back along the shaft.
        tete.points = {bout, gauche, point(angle + kPi, Arrondi(s / 2.0)), droite};
        break;
    default:
        tete.remplissage = pointe == 2 ? TeteFleche::Fond : TeteFleche::Couleur;
        tete.points = {bout, gauche, droite};
        break;
    }
    return tete;
}

int TolerancePrise(int largeurEcran) {
    // Gives 6 pixels at 800 wide and 12 at 1600; integer division gives 0 below 134.
    return largeurEcran * 6 / 800;
}

bool Prise(QPoint souris, QPoint p1, QPoint p2, int largeurEcran) {
    const int gauche = std::min(p1.x(), p2.x()) - Marge;
    const int droite = std::max(p1.x(), p2.x()) + Marge;
    const int haut = std::min(p1.y(), p2.y()) - Marge;
    const int bas = std::max(p1.y(), p2.y()) + Marge;
    if (souris.x() < gauche || souris.x() > droite || souris.y() < haut || souris.y() > bas)
        return false;
    if (souris == p1) return true;
    const double r = std::hypot(souris.x() - p1.x(), souris.y() - p1.y());
    // A zero-length arrow has no line: the rectangle around its point is enough.
    const double theta = p1 == p2 ? Direction(p1, souris) : Direction(p1, p2);
    // This is the perpendicular distance from the line: r = 10 at 30° off the arrow gives 5.
    const double distance = r * std::abs(std::sin(Direction(p1, souris) - theta));
    return distance <= TolerancePrise(largeurEcran);
}

int ExtremiteProche(QPoint souris, QPoint p1, QPoint p2) {
    const auto proche = [&](QPoint p) {
        return std::abs(souris.x() - p.x()) <= Marge && std::abs(souris.y() - p.y()) <= Marge;
    };
    // The start is tested first, so on a short arrow with both ends near the mouse, the start
    // wins.
    if (proche(p1)) return 1;
    if (proche(p2)) return 2;
    return 0;
}

QPoint Alignee(QPoint fixe, QPoint souris) {
    const int dx = souris.x() - fixe.x();
    const int dy = souris.y() - fixe.y();
    // A tie goes to the column.
    return std::abs(dy) < std::abs(dx) ? QPoint(souris.x(), fixe.y())
                                       : QPoint(fixe.x(), souris.y());
}

Glissement Glisser(QPoint p1, QPoint p2, QPoint souris, QPoint prise, const Projection& m) {
    const QPoint etendue = p2 - p1;
    const auto borner = [](int v, int bas, int haut) { return std::max(bas, std::min(v, haut)); };
    // Both ends stay inside the plot: right of L, below 0, inside the client width and above
    // the bottom margin (an arrow drawn leftwards keeps its end right of L too).
    const int basX = std::max(m.L(), m.L() - etendue.x());
    const int hautX = std::min(m.W(), m.W() - etendue.x());
    const int basY = std::max(0, -etendue.y());
    const int hautY = std::min(m.H() - m.B(), m.H() - m.B() - etendue.y());
    const QPoint voulu = souris - prise;
    Glissement g;
    // An arrow wider than the plot makes hautX smaller than basX, and max then pins the start at
    // the low bound.
    g.p1 = QPoint(borner(voulu.x(), basX, std::max(basX, hautX)),
                  borner(voulu.y(), basY, std::max(basY, hautY)));
    g.p2 = g.p1 + etendue;
    // The offset is taken from the clamped start, so the next move follows the mouse from here
    // without jumping back.
    g.prise = souris - g.p1;
    return g;
}

bool HorsVue(QPoint p1, QPoint p2, const Projection& m) {
    return (p1.x() > m.W() && p2.x() > m.W()) || (p1.x() < m.L() && p2.x() < m.L()) ||
           (p1.y() > m.H() && p2.y() > m.H()) || (p1.y() < 0 && p2.y() < 0);
}

QPoint Debut(const FlecheFenetre& f, const Projection& m) {
    return {m.WPX(f.x1), m.WPY(f.y1)};
}

QPoint Fin(const FlecheFenetre& f, const Projection& m) {
    return {m.WPX(f.x2), m.WPY(f.y2)};
}

void Placer(FlecheFenetre& f, QPoint p1, QPoint p2, const Projection& m) {
    // A click without a drag would have no direction, so it becomes LongueurMinimale pixels to the
    // right.
    if (p1 == p2) p2.rx() = p1.x() + LongueurMinimale;
    f.x1 = m.PWX(p1.x());
    f.y1 = m.PWY(p1.y());
    f.x2 = m.PWX(p2.x());
    f.y2 = m.PWY(p2.y());
    f.angle = Direction(p1, p2);
}

QString TexteCoefficients(const FlecheFenetre& f, const ReglagesNombres& nombres) {
    const QString debut = QStringLiteral("y=a.x+b avec ");
    if (f.x1 == f.x2) return debut + Tr("Infini");
    // For example, (0,1)→(2,5) gives a = 2 and b = 1.
    const double a = (f.y2 - f.y1) / (f.x2 - f.x1);
    const double b = f.y1 - a * f.x1;
    return debut + QStringLiteral("a= ") + TexteValeur(nombres, nombres.chiffres, 0, a) +
           Tr("  et b=") + TexteValeur(nombres, nombres.chiffres, 0, b);
}

bool Pousser(FlecheFenetre& f, Sens sens, const Projection& m) {
    // These are magnitudes only; each case sets the sign, and Up adds because world y grows
    // upward.
    const double dx = std::abs(m.PixelMondeX(1));
    const double dy = std::abs(m.PixelMondeY(1));
    switch (sens) {
    case Sens::Gauche:
        // The test comes before the step, so an end still inside the range may finish up to one
        // step past it.
        if (!(f.x1 > m.Xmin() && f.x2 > m.Xmin())) return false;
        f.x1 -= dx;
        f.x2 -= dx;
        return true;
    case Sens::Droite:
        if (!(f.x1 < m.Xmax() && f.x2 < m.Xmax())) return false;
        f.x1 += dx;
        f.x2 += dx;
        return true;
    case Sens::Haut:
        if (!(f.y1 < m.Ymax() && f.y2 < m.Ymax())) return false;
        f.y1 += dy;
        f.y2 += dy;
        return true;
    case Sens::Bas:
        if (!(f.y1 > m.Ymin() && f.y2 > m.Ymin())) return false;
        f.y1 -= dy;
        f.y2 -= dy;
        return true;
    }
    return false;
}

QString QuestionSupprimer(const FlecheFenetre& f) {
    return Tr("Supprimer la ") + (f.forme == FlecheFenetre::Trait ? Tr("droite") : Tr("flèche")) +
           QStringLiteral(" ?");
}

QString QuestionSupprimerToutes() {
    return Tr("Supprimer toutes les flèches");
}

QString TexteDessin() {
    return Tr(" DESSIN DE FLÊCHE");
}

} // namespace pelavorine::fleche
