/*
 * Draws the vector plot window over a TraceVecteurs. Recadrer maps the trajectory's extent onto
 * the widget's size and hands the resulting GeometrieVecteurs to the plot. Dessiner reads that
 * geometry back to draw graduated axes, then the trajectory in the configured style, then the
 * velocity and acceleration arrows of the points the plot lists. A resize reframes, and a paint
 * draws. Left clicks and the pop-up menu call the plot's commands; when one reports a change, the
 * window repaints and emits Change. The menu's enabled states are recomputed each time it is about
 * to show.
 */
#include "gui/analysis/FenetreVecteurs.h"

#include "core/analysis/TraceVecteurs.h"
#include "gui/ui/CouleursWindows.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

constexpr int kMargeGauche = 64; // room for the Y labels
constexpr int kMargeHaut = 12;
constexpr int kMargeDroite = 12;
constexpr int kMargeBas = 34; // room for the X labels
constexpr int kLongueurPointe = 9;
constexpr int kDemiLargeurPointe = 4;
constexpr int kTailleSymbole = 3;
constexpr double kBordure = 0.05; // the trajectory does not touch the frame

struct Etendue {
    double min = 0;
    double max = 0;
};

// Points are read from index 1 to n, and index 0 is never read, so the caller must ensure n is at
// least 1. A non-finite value gives 0..1. A constant 4 gives 2..6, and a constant 0 gives -1..1.
// Otherwise each side gains 5%: data 0..10 becomes -0.5..10.5.
Etendue EtendueDe(const std::vector<double>& points, int n) {
    Etendue e{points[1], points[1]};
    for (int i = 2; i <= n; ++i) {
        e.min = std::min(e.min, points[static_cast<std::size_t>(i)]);
        e.max = std::max(e.max, points[static_cast<std::size_t>(i)]);
    }
    if (!std::isfinite(e.min) || !std::isfinite(e.max)) return {0, 1};
    if (e.max - e.min <= 0) {
        // A constant: a unit around it, so the mapping stays defined.
        const double demi = e.min == 0 ? 1.0 : std::abs(e.min) / 2;
        return {e.min - demi, e.max + demi};
    }
    const double bord = (e.max - e.min) * kBordure;
    return {e.min - bord, e.max + bord};
}

// A step of 1, 2 or 5 times a power of ten giving about `cible` intervals.
double Pas(const Etendue& e, int cible) {
    // The target is kept at least 1 so the division is defined. Example: extent 0..10 with target
    // 4 gives a raw step of 2.5 and a power of 1; 1 and 2 fall short, so the step is 5. A raw step
    // of 8 passes none of them and gives 10.
    const double brut = (e.max - e.min) / std::max(cible, 1);
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * puissance >= brut) return m * puissance;
    return 10 * puissance;
}

// The power of ten written after "x10" when the labels would be too long or too small.
int Exposant(const Etendue& e) {
    const double grand = std::max(std::abs(e.min), std::abs(e.max));
    if (grand <= 0) return 0;
    // For example, a largest magnitude of 25000 gives p = 4 and 0.0005 gives p = -4, and both get
    // a multiplier. A magnitude of 300 gives 0, so its labels are written in full.
    const int p = static_cast<int>(std::floor(std::log10(grand)));
    return p >= 4 || p <= -3 ? p : 0;
}

QString Etiquette(double v, double pas, int exposant) {
    const double echelle = std::pow(10.0, exposant);
    // A value within a millionth of a step of zero is shown as 0, so rounding drift left by the
    // tick loop does not print as a tiny number.
    if (std::abs(v) < pas * 1e-6) v = 0;
    return QString::number(v / echelle, 'g', 4);
}

// Draws the shaft from foot to tip. Below one pixel there is no direction, so the head is skipped.
// The head's length is capped at the arrow's own length so it never reaches past the foot. Its two
// back corners sit 4 pixels either side along the normal.
void DessinerFleche(QPainter& p, const FlecheVecteur& f, const QColor& couleur) {
    const QPointF a = f.pied;
    const QPointF b = f.pointe;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double longueur = std::hypot(dx, dy);
    p.setPen(QPen(couleur, 1));
    p.drawLine(a, b);
    if (longueur < 1) return;
    const double ux = dx / longueur;
    const double uy = dy / longueur;
    const double l = std::min<double>(kLongueurPointe, longueur);
    const QPointF base(b.x() - ux * l, b.y() - uy * l);
    const QPointF normale(-uy * kDemiLargeurPointe, ux * kDemiLargeurPointe);
    QPainterPath pointe;
    pointe.moveTo(b);
    pointe.lineTo(base + normale);
    pointe.lineTo(base - normale);
    pointe.closeSubpath();
    p.fillPath(pointe, couleur);
}

} // namespace

FenetreVecteurs::FenetreVecteurs(TraceVecteurs& trace, QWidget* parent)
    // A window of its dialog (transient for it): a window manager keeps it above the desk,
    // where an unrelated window shown while the modal dialog holds the focus goes under it.
    : QWidget(parent, Qt::Dialog), trace_(trace) {
    setObjectName(QStringLiteral("FenetreVecteurs"));
    setWindowTitle(TraceVecteurs::TitreFenetre());
    // Dessiner fills the whole drawing area with the erase colour itself, so Qt need not clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(520, 420);

    menu_ = new QMenu(this);
    // Each action gets an object name; the aboutToShow handler below tells the animation action
    // apart by its name.
    const auto ajouter = [this](const char* nom, const QString& texte, auto quoi) {
        QAction* a = menu_->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, quoi);
        return a;
    };
    // The repaint and the signal happen only when the plot reports that something was memorised.
    ajouter("ActionMemoriser", tr("Mémoriser ce vecteur"), [this] {
        if (trace_.Memoriser()) {
            update();
            Q_EMIT Change();
        }
    });
    ajouter("ActionTous", tr("Afficher tous les vecteurs"),
            [this] { Marquage(&TraceVecteurs::AfficherTous); });
    ajouter("ActionAucun", tr("Masquer tous les vecteurs"),
            [this] { Marquage(&TraceVecteurs::MasquerTous); });
    ajouter("ActionUnSurTrois", tr("Afficher 1 vecteur sur 3"),
            [this] { Marquage(&TraceVecteurs::UnSurTrois); });
    ajouter("ActionAnimation", tr("Animation"), [this] { Q_EMIT AnimationDemandee(); });
    // Every action except the animation follows CommandesMarquesPossibles. The first action added,
    // "Mémoriser", also needs MemoriserPossible, so it must stay first in the menu.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const bool possible = trace_.CommandesMarquesPossibles();
        for (QAction* a : menu_->actions())
            if (a->objectName() != QLatin1String("ActionAnimation")) a->setEnabled(possible);
        menu_->actions().constFirst()->setEnabled(possible && trace_.MemoriserPossible());
    });
}

void FenetreVecteurs::Marquage(void (TraceVecteurs::*commande)()) {
    // The menu can be used while marking is impossible through other paths, so this guard stays in
    // place.
    if (!trace_.CommandesMarquesPossibles()) return;
    (trace_.*commande)();
    update();
    Q_EMIT Change();
}

void FenetreVecteurs::Recadrer() {
    GeometrieVecteurs g;
    g.margeGauche = kMargeGauche;
    g.margeHaut = kMargeHaut;
    // largeur and hauteur are the right and bottom pixel edges of the plot, not sizes. Each is
    // clamped at least one pixel past its margin. With width 520, largeur is 508.
    g.largeur = std::max(width() - kMargeDroite, kMargeGauche + 1);
    g.hauteur = std::max(height() - kMargeBas, kMargeHaut + 1);
    const int n = trace_.NbPoints();
    Etendue ex{0, 1};
    Etendue ey{0, 1};
    // An empty trajectory gets 0..1 on both axes so the scales stay defined.
    if (n > 0) {
        ex = EtendueDe(trace_.X().points, n);
        ey = EtendueDe(trace_.Y().points, n);
    }
    g.facteurX = g.LargeurUtile() / (ex.max - ex.min);
    // The offset places ex.min on the left margin, and the factor lets the extent fill the usable
    // width. EtendueDe never returns a zero span, so the division holds.
    g.decalageX = g.margeGauche - ex.min * g.facteurX;
    // Rows grow downwards: the minimum sits on the bottom edge.
    g.facteurY = -g.HauteurUtile() / (ey.max - ey.min);
    // With the negative factor, ey.min falls on row hauteur and ey.max falls on the top of the
    // usable height.
    g.decalageY = g.hauteur - ey.min * g.facteurY;
    trace_.FixerGeometrie(g);
    update();
}

void FenetreVecteurs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Recadrer();
}

void FenetreVecteurs::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Dessiner(p);
}

// Everything here comes from the plot's stored geometry, so a painter on a scaled page reproduces
// the screen layout.
void FenetreVecteurs::Dessiner(QPainter& p) const {
    const GeometrieVecteurs& g = trace_.Geometrie();
    p.fillRect(QRect(0, 0, g.largeur + kMargeDroite, g.hauteur + kMargeBas),
               DepuisWindows(OptionsVecteurs::CouleurEffacement));

    // --- Axes: the left and the bottom edges of the plot, graduated --------------------------
    p.setPen(Qt::black);
    p.drawLine(g.margeGauche, g.hauteur, g.largeur, g.hauteur);
    p.drawLine(g.margeGauche, g.margeHaut, g.margeGauche, g.hauteur);
    const QFontMetrics fm(p.font());
    // The axis values at the plot's edges are recovered by inverting the mapping. Graduations are
    // skipped while a factor is still zero.
    if (g.facteurX != 0 && g.facteurY != 0) {
        const Etendue ex{(g.margeGauche - g.decalageX) / g.facteurX,
                         (g.largeur - g.decalageX) / g.facteurX};
        const Etendue ey{(g.hauteur - g.decalageY) / g.facteurY,
                         (g.margeHaut - g.decalageY) / g.facteurY};
        const int exX = Exposant(ex);
        const int exY = Exposant(ey);
        // Aims for about one X interval per 80 pixels, with at least 2. A usable width of 444
        // gives a target of 5.
        const double pasX = Pas(ex, std::max(2, g.LargeurUtile() / 80));
        // Starts at the first multiple of the step at or above the minimum. The 1e-9 tolerance
        // keeps a tick that lands on the maximum from being lost to rounding.
        for (double v = std::ceil(ex.min / pasX) * pasX; v <= ex.max + pasX * 1e-9; v += pasX) {
            const int x = g.PixelX(v);
            p.drawLine(x, g.hauteur, x, g.hauteur + 4);
            const QString t = Etiquette(v, pasX, exX);
            p.drawText(x - fm.horizontalAdvance(t) / 2, g.hauteur + 5 + fm.ascent(), t);
        }
        // The Y axis aims for one interval per 50 pixels.
        const double pasY = Pas(ey, std::max(2, g.HauteurUtile() / 50));
        for (double v = std::ceil(ey.min / pasY) * pasY; v <= ey.max + pasY * 1e-9; v += pasY) {
            const int y = g.PixelY(v);
            p.drawLine(g.margeGauche - 4, y, g.margeGauche, y);
            const QString t = Etiquette(v, pasY, exY);
            p.drawText(g.margeGauche - 6 - fm.horizontalAdvance(t), y + fm.ascent() / 2, t);
        }
        // Writes "x10" with the exponent raised by half an ascent, as a superscript, and only when
        // the exponent is nonzero. The X multiplier goes below the labels at the right, and the Y
        // multiplier goes at the top left.
        const auto multiplicateur = [&](int exposant, QPoint ou) {
            if (exposant == 0) return;
            p.drawText(ou, QStringLiteral("x10"));
            p.drawText(ou + QPoint(fm.horizontalAdvance(QStringLiteral("x10")), -fm.ascent() / 2),
                       QString::number(exposant));
        };
        multiplicateur(exX, {g.largeur - 40, g.hauteur + 5 + 2 * fm.height()});
        multiplicateur(exY, {2, g.margeHaut + fm.ascent()});
    }

    // --- The trajectory ----------------------------------------------------------------------
    const OptionsVecteurs& o = trace_.options;
    const int n = trace_.NbPoints();
    const QColor couleurCourbe = DepuisWindows(o.couleurCourbe);
    p.setPen(QPen(couleurCourbe, 1));
    // Styles 0 and 4 and above join the points with lines. Style 1 draws dots, styles 2 and 4 draw
    // crosses, and styles 3 and 5 draw circles, so styles 4 and 5 combine lines and symbols.
    const bool ligne = o.styleCourbe == 0 || o.styleCourbe >= 4;
    QPoint precedent;
    bool precedentDedans = false;
    for (int i = 1; i <= n; ++i) {
        const QPoint q = g.Pixel(trace_.X().Point(i), trace_.Y().Point(i));
        const bool dedans = g.Dedans(q);
        // A segment is drawn only when both of its ends are inside the frame; nothing is clipped,
        // the segment is simply dropped.
        if (ligne && dedans && precedentDedans) p.drawLine(precedent, q);
        precedent = q;
        precedentDedans = dedans;
        if (!dedans) continue;
        switch (o.styleCourbe) {
        case 1:
            p.drawPoint(q);
            break;
        case 2:
        case 4:
            p.drawLine(q + QPoint(-kTailleSymbole, -kTailleSymbole),
                       q + QPoint(kTailleSymbole, kTailleSymbole));
            p.drawLine(q + QPoint(-kTailleSymbole, kTailleSymbole),
                       q + QPoint(kTailleSymbole, -kTailleSymbole));
            break;
        case 3:
        case 5:
            p.drawEllipse(q, kTailleSymbole, kTailleSymbole);
            break;
        default:
            break;
        }
    }

    // --- The vectors: velocities, then accelerations ----------------------------------------
    p.setRenderHint(QPainter::Antialiasing, false);
    // All velocity arrows are drawn before any acceleration arrow, so accelerations lie on top. A
    // point for which the plot returns no arrow is skipped.
    const std::vector<int> points = trace_.PointsDessines();
    if (o.afficheVitesse)
        for (int a : points)
            if (auto f = trace_.FlecheVitesse(a))
                DessinerFleche(p, *f, DepuisWindows(o.couleurVitesse));
    if (o.afficheAcceleration)
        for (int a : points)
            if (auto f = trace_.FlecheAcceleration(a))
                DessinerFleche(p, *f, DepuisWindows(o.couleurAcceleration));
}

void FenetreVecteurs::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A nonzero result from Cliquer means the marks or the current point changed.
    if (trace_.Cliquer(event->position().toPoint()) != 0) {
        update();
        Q_EMIT Change();
    }
}

void FenetreVecteurs::contextMenuEvent(QContextMenuEvent* event) {
    menu_->popup(event->globalPos());
}

} // namespace pelavorine
