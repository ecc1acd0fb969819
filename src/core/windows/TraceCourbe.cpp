/*
 * Turns one variable's values into drawing calls on a SurfaceTrace. SourceAbscisse decides once
 * per curve where the abscissas come from: the window's abscissa variable, a linked variable, a
 * linear origin and step, or the variable's own array. It then answers per point, per run or as a
 * direct view of the array. TracerVariable walks the point range and passes each point through the
 * logarithmic or polar conversion, the multiplier and offset, and the Projection. The result feeds
 * a Traceur, which batches polyline vertices and marks and reduces each pixel column to at most
 * four vertices. LongueurBloc gives the points where a family's curves restart, and AdapterEchelle
 * sets the multiplier and offset that TracerVariable reads.
 */
#include "core/windows/TraceCourbe.h"

#include "core/store/FenetresVariables.h"
#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/DonneesFenetre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace pelavorine {

// Builds the flag word from the window alone. The degrees flag is set only together with the polar
// flag, so `degres` changes nothing for a Cartesian or logarithmic window.
std::uint32_t IndicateurTrace(const DonneesFenetre& fenetre, bool degres) {
    std::uint32_t indicateur = 0;
    if (fenetre.abscisse.genre == DefinitionAbscisse::Logarithmique)
        indicateur |= trace::Logarithmique;
    if (fenetre.abscisse.genre == DefinitionAbscisse::Polaire) {
        indicateur |= trace::Polaire;
        if (degres) indicateur |= trace::Degres;
    }
    if (fenetre.options & DonneesFenetre::Discontinuites) indicateur |= trace::Discontinuites;
    return indicateur;
}

// The source is resolved once here, so that Valeur only switches on mode_. Window 0 means the
// variable's first window. When that is 0 too, the own abscissa is used with propre_ left false,
// and Valeur then returns it unchanged.
SourceAbscisse::SourceAbscisse(const TypeId& variable, const TableVariables& variables, int fenetre)
    : variable_(&variable) {
    if (fenetre == 0) fenetre = variable.PremiereFenetre();
    const std::vector<double>& donnees = variable.DonneesAbscisse();
    if (fenetre == 0) {
        ResoudrePropre(variables);
        return;
    }
    const FenetresVariables& fenetres = variables.Fenetres();
    const QString nomT = QStringLiteral("T");
    const QString wa = variable.NomAbscisse == QLatin1String("??") ? variable.NomAbscisse
                                                                   : fenetres.NomAbscisse(fenetre);
    const int caseX = fenetres.CaseAbscisse(fenetre);
    const TypeId* x = variables.Variable(caseX);
    const bool propre = variable.UtiliseAbscissePropre(wa);
    const bool lineaireOuLiee =
        variable.Genre & (genre::AbscisseLineaire | genre::AbscisseVariable);
    // The window's abscissa is chosen in two cases. One is when the variable does not use its own
    // abscissa for that name and has no abscissa data. The other is when a linear or linked
    // variable is named against T while the window's abscissa variable exists under another name.
    const bool parFenetre = (!propre && donnees.empty()) ||
                            (lineaireOuLiee && variable.NomAbscisse == nomT && x && x->Nom != nomT);
    // Set before the branch, so both the window's abscissa and an own one get the point conversion
    // in Valeur. This needs a window counting in points, an abscissa slot that is the time slot
    // and not 0, and a nonzero time base.
    if (fenetres.AbscisseEnPoints(fenetre) && caseX != 0 && caseX == variables.CaseTemps() &&
        variables.TBase() != 0.0)
        tbase_ = variables.TBase();
    if (parFenetre) {
        // With no variable in the window's abscissa slot, every point reads as TypeId::Indefini.
        mode_ = x ? Mode::Fenetre : Mode::Aucune;
        if (x) {
            valeursX_ = x->Valeurs();
            capaciteX_ = x->Capacite();
        }
        // A family of curves wraps the window's abscissa every NBPOINT points.
        reseau_ = (variable.Genre & genre::Calculee) && (variable.Genre & genre::Reseau);
        nbPoint_ = variables.NbPoint();
        return;
    }
    ResoudrePropre(variables);
    propre_ = true;
}

void SourceAbscisse::ResoudrePropre(const TableVariables& variables) {
    const TypeId& v = *variable_;
    // The linked variable is looked up by the abscissa name; an unknown name leaves the mode at
    // Aucune. Linear mode is taken when AbscisseLineaireDefinie fills origine_ and pas_; otherwise
    // the variable's own data array is read.
    if (v.Genre & genre::AbscisseVariable) {
        const TypeId* x = variables.Variable(variables.IndexVariable(v.NomAbscisse));
        mode_ = x ? Mode::Liee : Mode::Aucune;
        if (x) {
            valeursX_ = x->Valeurs();
            capaciteX_ = x->Capacite();
        }
    } else if (v.AbscisseLineaireDefinie(origine_, pas_)) {
        mode_ = Mode::Lineaire;
    } else {
        mode_ = Mode::Tableau;
        valeursX_ = v.DonneesAbscisse();
        capaciteX_ = static_cast<int>(valeursX_.size()) - 1;
    }
}

double SourceAbscisse::LireX(int i) const {
    // As TypeId::LirePoint: 0 outside the array.
    if (valeursX_.empty() || capaciteX_ == 0 || i > capaciteX_ || i < 0) return 0.0;
    return valeursX_[static_cast<std::size_t>(i)];
}

double SourceAbscisse::Valeur(int i) const {
    double valeur = 0.0;
    switch (mode_) {
    case Mode::Aucune:
        return TypeId::Indefini;
    case Mode::Fenetre:
        // Beyond the abscissa's capacity a family wraps. With nbPoint_ 100, point 250 reads index
        // 50, and point 200 reads 100 rather than 0. A single curve reads its last point,
        // NbPoints, instead.
        if (i > capaciteX_) {
            if (reseau_) {
                i = nbPoint_ > 0 ? i % nbPoint_ : i;
                if (i == 0) i = nbPoint_;
            } else {
                i = variable_->NbPoints;
            }
        }
        valeur = LireX(i);
        break;
    case Mode::Liee:
        valeur = LireX(i);
        break;
    case Mode::Lineaire:
        // Point 1 sits at origine_: with origine_ 0 and pas_ 0.5, point 5 lies at 2.
        valeur = origine_ + (i - 1) * pas_;
        break;
    case Mode::Tableau:
        // Index 0 is never read: any point outside 1 .. size − 1 is undefined.
        if (i < 1 || i >= static_cast<int>(valeursX_.size())) {
            valeur = TypeId::Indefini;
        } else {
            valeur = valeursX_[static_cast<std::size_t>(i)];
        }
        break;
    }
    if (!propre_ && mode_ != Mode::Fenetre) return valeur; // no window: the own abscissa as is
    // An own abscissa above 1e-200 is kept as is; a zero or negative one takes the window's
    // conversion.
    if (propre_ && valeur > 1e-200) return valeur;
    // Time becomes a point number: with tbase_ 0.01, a time of 0.05 becomes point 6.
    if (tbase_ != 0.0) valeur = valeur / tbase_ + 1;
    return valeur;
}

// When the whole range fits the array, a run is copied or computed in one go. Otherwise the method
// falls back to Valeur point by point, which handles wrapping and undefined points. The final
// conversion is then the same one Valeur applies.
void SourceAbscisse::Valeurs(int premier, int dernier, double* sortie) const {
    const int n = dernier - premier + 1;
    if (n <= 0) return;
    const auto copier = [&] {
        std::copy_n(valeursX_.begin() + premier, n, sortie);
        return true;
    };
    bool lu = false;
    switch (mode_) {
    case Mode::Fenetre: // within the array: no wrapping, no reading outside
    case Mode::Liee:
        lu = !valeursX_.empty() && capaciteX_ != 0 && premier >= 0 && dernier <= capaciteX_ &&
             copier();
        break;
    case Mode::Lineaire:
        for (int i = premier; i <= dernier; ++i)
            sortie[i - premier] = origine_ + (i - 1) * pas_;
        lu = true;
        break;
    case Mode::Tableau:
        // The same bounds as Valeur's: points 1 .. size − 1 only.
        lu = premier >= 1 && dernier < static_cast<int>(valeursX_.size()) && copier();
        break;
    // Aucune is never read in bulk: the fallback gives Indefini for each point, without
    // conversion.
    case Mode::Aucune:
        break;
    }
    if (!lu) {
        for (int i = premier; i <= dernier; ++i)
            sortie[i - premier] = Valeur(i);
        return;
    }
    // What Valeur does to a value read.
    if ((!propre_ && mode_ != Mode::Fenetre) || tbase_ == 0.0) return;
    for (int k = 0; k < n; ++k)
        if (!(propre_ && sortie[k] > 1e-200)) sortie[k] = sortie[k] / tbase_ + 1;
}

std::span<const double> SourceAbscisse::Vue(int n) const {
    // Valeur changes nothing it reads, and reads the array itself for points 1..n.
    const bool tel = (!propre_ && mode_ != Mode::Fenetre) || tbase_ == 0.0;
    // The view holds n + 1 values, index 0 included, so that index i is point i. For example, n
    // 100 needs at least 101 stored values. Lineaire and Aucune have no array to view.
    bool dedans = n >= 1 && n < static_cast<int>(valeursX_.size());
    if (mode_ == Mode::Fenetre || mode_ == Mode::Liee)
        dedans = dedans && capaciteX_ != 0 && n <= capaciteX_;
    else if (mode_ != Mode::Tableau)
        dedans = false;
    return tel && dedans ? valeursX_.first(static_cast<std::size_t>(n) + 1)
                         : std::span<const double>();
}

namespace {

constexpr double Infini = Projection::Infini;

// The line styles, drawn as polylines; all other styles are marks or sticks.
bool EstTrait(std::uint8_t style) {
    return style == 0 || (style >= 6 && style <= 8) || style == 11 || style == 14;
}

// Styles 6, 7 and 8 add a small cross, a filled circle or a square every k points; other styles
// add none.
std::uint8_t MarqueCombinee(std::uint8_t style) {
    switch (style) {
    case 6:
        return 2;
    case 7:
        return 4;
    case 8:
        return 5;
    default:
        return 0;
    }
}

// Collects the vertices of the polyline under way and hands it to the surface at each break.
class Traceur {
public:
    // Holds references to the parameters and the surface, so both must outlive the Traceur.
    Traceur(const ParametresTrace& parametres, std::uint8_t style, SurfaceTrace& surface)
        : parametres_(parametres), style_(style), surface_(surface) {
        // One buffer per thread, kept from call to call: no allocation while plotting.
        static thread_local std::vector<QPoint> tampon;
        tampon_ = &tampon;
        tampon_->clear();
    }
    // Flushes pending marks only. Vertices still buffered for a polyline are dropped, so Terminer
    // must run first.
    ~Traceur() {
        ViderMarques();
        tampon_->clear();
    }
    Traceur(const Traceur&) = delete;
    Traceur& operator=(const Traceur&) = delete;

    // Without reduction every point is kept. With it, a point on a new pixel column first flushes
    // the previous column. It then opens a column in which it is first, highest, lowest and last
    // at once.
    void Ajouter(QPoint p, int i) {
        if (!parametres_.reduire) {
            tampon_->push_back(p);
            return;
        }
        if (colonneVide_ || p.x() != premier_.p.x()) {
            ViderColonne();
            colonneVide_ = false;
            premier_ = haut_ = bas_ = dernier_ = {p, i};
            return;
        }
        // Strict comparisons keep the earliest index among equal extremes.
        if (p.y() < haut_.p.y()) haut_ = {p, i};
        if (p.y() > bas_.p.y()) bas_ = {p, i};
        dernier_ = {p, i};
    }

    // Pending marks reach the surface before the polyline. A polyline of one vertex is dropped, so
    // a lone point of a line style draws nothing.
    void Terminer() {
        ViderMarques();
        ViderColonne();
        if (tampon_->size() >= 2) surface_.Polyligne(style_, *tampon_);
        tampon_->clear();
    }

    // Marks drawn twice at the same pixel look the same; the inverting square is the exception.
    void Marquer(std::uint8_t style, QPoint p) {
        // A filled circle centred off the screen is skipped.
        if (style == 4 && !SurEcran(p)) return;
        if (style != 12 && style == derniereMarque_ && p == dernierePosition_) return;
        derniereMarque_ = style;
        dernierePosition_ = p;
        // Handed to the surface by runs of one style, in their order.
        if (style != styleMarques_ || nMarques_ == marques_.size()) ViderMarques();
        styleMarques_ = style;
        // nMarques_ stays below 256, because a full buffer is flushed just before.
        marques_[nMarques_++] = p;
    }

    void ViderMarques() {
        if (nMarques_ == 0) return;
        surface_.Marques(styleMarques_, std::span<const QPoint>(marques_.data(), nMarques_));
        nMarques_ = 0;
    }

    // Marks are flushed first, so that sticks and marks reach the surface in the order they were
    // made.
    void Baton(QPoint p, int base, bool chapeau) {
        ViderMarques();
        surface_.Baton(p, base, chapeau);
    }

    bool SurEcran(QPoint p) const {
        return p.x() >= 0 && p.x() < parametres_.largeurEcran && p.y() >= 0 &&
               p.y() < parametres_.hauteurEcran;
    }

private:
    struct Sommet {
        QPoint p;
        int i = 0;
    };

    // A run of points on one pixel column becomes its first, highest, lowest and last point
    // in index order: the vertical strokes between them cover the same pixels.
    void ViderColonne() {
        if (colonneVide_) return;
        colonneVide_ = true;
        tampon_->push_back(premier_.p);
        // Example: points 5..9 on one column with y 10, 3, 20, 12, 15 give first 5, highest 6,
        // lowest 7 and last 9. They are emitted as y 10, 3, 20, 15, and point 8 is dropped.
        // Duplicates are told apart by index, so a one-point column emits once.
        const bool hautAvant = haut_.i <= bas_.i;
        const Sommet& a = hautAvant ? haut_ : bas_;
        const Sommet& b = hautAvant ? bas_ : haut_;
        if (a.i != premier_.i && a.i != dernier_.i) tampon_->push_back(a.p);
        if (b.i != premier_.i && b.i != dernier_.i && b.i != a.i) tampon_->push_back(b.p);
        if (dernier_.i != premier_.i) tampon_->push_back(dernier_.p);
    }

    const ParametresTrace& parametres_;
    std::uint8_t style_;
    SurfaceTrace& surface_;
    std::vector<QPoint>* tampon_ = nullptr;
    bool colonneVide_ = true;
    Sommet premier_, haut_, bas_, dernier_;
    // -1 never equals a uint8 style, so the first mark is never taken for a repeat.
    int derniereMarque_ = -1;
    QPoint dernierePosition_;
    std::array<QPoint, 256> marques_;
    std::size_t nMarques_ = 0;
    std::uint8_t styleMarques_ = 0;
};

} // namespace

void TracerVariable(const TypeId& variable, const TableVariables& variables,
                    const ParametresTrace& parametres, SurfaceTrace& surface) {
    // A null projection, a variable that is not a table, or a style above 14 draws nothing.
    if (!parametres.projection || !variable.EstTable()) return;
    const std::uint8_t style = variable.Style;
    if (style > 14) return;
    const Projection& proj = *parametres.projection;
    const std::span<const double> valeurs = variable.Valeurs();
    const int premierValide = std::max(variable.Premier, 1);
    // Example: Premier 0, NbPoints 500, capacity 1000 and 1001 values give points 1..500. A
    // parametres.premier of 10 then narrows this to 10..500.
    const int dernierValide =
        std::min({variable.NbPoints, variable.Capacite(), static_cast<int>(valeurs.size()) - 1});
    const int debut =
        parametres.premier > 0 ? std::max(parametres.premier, premierValide) : premierValide;
    const int fin =
        parametres.dernier > 0 ? std::min(parametres.dernier, dernierValide) : dernierValide;
    if (debut > fin) return;

    const SourceAbscisse abscisse(variable, variables, parametres.fenetre);
    const int longueurBloc = LongueurBloc(variable, variables);
    const int k = std::max(parametres.espacement, 1);
    const bool trait = EstTrait(style);
    const std::uint8_t combinee = MarqueCombinee(style);
    // Sticks rise from the bottom row for bar variables; otherwise they rise from the row where a
    // value of 0 is shown (0 × mult + offset).
    const int base =
        (variable.Genre & genre::Barres) ? proj.H() - proj.B() : proj.WPY(variable.Decalage);
    const double mult = variable.Multiplicateur;
    const double decalage = variable.Decalage;
    const bool logarithmique = parametres.indicateur & trace::Logarithmique;
    const bool polaire = parametres.indicateur & trace::Polaire;
    // With the degrees flag the abscissa, used as the angle, is turned into radians; the value is
    // the radius.
    const double angle = (parametres.indicateur & trace::Degres) ? std::numbers::pi / 180 : 1.0;
    const bool discontinuites = parametres.indicateur & trace::Discontinuites;
    const double xmin = proj.Xmin(), xmax = proj.Xmax(), ymin = proj.Ymin(), ymax = proj.Ymax();

    Traceur traceur(parametres, style, surface);
    bool aPrecedent = false;
    double xPrec = 0, yPrec = 0, yAffPrec = 0;
    bool xPrecNonPositif = false;
    QPoint premierPixel, dernierPixel;
    int resteK = debut % k; // i mod k, counted rather than divided

    for (int i = debut; i <= fin; ++i, resteK = resteK + 1 == k ? 0 : resteK + 1) {
        // Points 1, 1 + L, 1 + 2L and so on start curves. With L 100, point 101 opens a new
        // polyline and is not joined to point 100.
        if ((i - 1) % longueurBloc == 0) {
            // Each curve of a family starts afresh.
            if (trait) traceur.Terminer();
            aPrecedent = false;
        }
        double x = abscisse.Valeur(i);
        double y = valeurs[static_cast<std::size_t>(i)];
        // No logarithm for x ≤ 0: the point lies infinitely far on the left.
        const bool xNonPositif = logarithmique && !(x > 0);
        if (logarithmique) x = xNonPositif ? -Infini : std::log10(x);
        if (polaire) {
            const double a = x * angle;
            x = y * std::cos(a);
            y = y * std::sin(a);
        }
        const double yAff = y * mult + decalage;
        const QPoint q(proj.WPX(x), proj.WPY(yAff));
        if (i == debut) premierPixel = q;
        dernierPixel = q;

        // A curve that goes out sideways and comes back is not joined across the edge; with
        // the discontinuity option neither is a jump from above the window to below it.
        bool rupture = false;
        if (aPrecedent) {
            // A break happens when this abscissa and the previous one both lie outside [xmin,
            // xmax], on either side. If either end lies inside, the joining segment stays.
            rupture = (x < xmin && (xPrec < xmin || xPrec > xmax)) ||
                      (x > xmax && (xPrec > xmax || xPrec < xmin));
            if (discontinuites)
                rupture =
                    rupture || (yAff < ymin && yAffPrec > ymax) || (yAff > ymax && yAffPrec < ymin);
        }

        if (trait) {
            // The first point of a curve, or a point after a break, starts a new polyline.
            if (!aPrecedent || rupture) {
                traceur.Terminer();
                traceur.Ajouter(q, i);
            } else if (std::abs(xPrec) >= Infini || std::abs(yPrec) >= Infini) {
                // An undefined previous point is joined from the side of the current value,
                // except an abscissa ≤ 0 on a logarithmic axis, which stays on the left.
                const double xx = std::abs(xPrec) >= Infini
                                      ? (xPrecNonPositif ? -Infini : std::copysign(Infini, x))
                                      : xPrec;
                const double yy =
                    std::abs(yPrec) >= Infini ? std::copysign(Infini, yAff) : yAffPrec;
                traceur.Terminer();
                traceur.Ajouter(QPoint(proj.WPX(xx), proj.WPY(yy)), i - 1);
                traceur.Ajouter(q, i);
            } else {
                traceur.Ajouter(q, i);
            }
            // A combined mark goes on points whose index is a multiple of k. With k 3 and debut 5,
            // resteK starts at 2, so points 6, 9 and so on are marked. A break point gets no mark.
            if (combinee && !rupture && resteK == 0) traceur.Marquer(combinee, q);
        } else if (rupture) {
            traceur.Marquer(1, q);
        } else if (style == 9 || style == 10) {
            // Style 10 draws its cap, unless the point lies on the base row.
            traceur.Baton(q, base, style == 10 && q.y() != base);
        } else {
            traceur.Marquer(style, q);
        }
        xPrec = x;
        xPrecNonPositif = xNonPositif;
        yPrec = y;
        yAffPrec = yAff;
        aPrecedent = true;
    }
    // Ends the last polyline; the bound marks below are flushed by the Traceur's destructor.
    if (trait) traceur.Terminer();

    // A partial range shows where it starts and ends.
    if (parametres.marquerBornes && debut > premierValide) traceur.Marquer(4, premierPixel);
    if (parametres.marquerBornes && fin < dernierValide) traceur.Marquer(4, dernierPixel);
}

int LongueurBloc(const TypeId& variable, const TableVariables& variables) {
    const int n = variable.NbCourbes;
    // A single curve, or no points, spans the whole range, never less than 1, so the modulus in
    // TracerVariable never divides by 0.
    if (n <= 1 || variable.NbPoints <= 0) return std::max(variable.NbPoints, 1);
    // The curves are NBPOINT points apart; a last curve cut short still starts on its block.
    const int parCourbe = (variable.NbPoints + n - 1) / n;
    return std::max({variables.NbPoint(), parCourbe, 1});
}

// The multiplier maps the variable's range onto the reference's range, and the offset maps its
// minimum onto the reference's minimum. Own 0..10 against a reference of 100..200 gives m 10 and
// offset 100, so 10 shows at 200. Without a reference, or with a zero range, m is 1.
void AdapterEchelle(TypeId& variable, const TableVariables& variables, bool arrondir) {
    if (!variable.AdaptationEchelle) return;
    const TypeId* reference =
        variable.Reference >= 1 ? variables.Variable(variable.Reference) : nullptr;
    const double etendue = variable.Maximum - variable.Minimum;
    double m = 1.0;
    if (reference && etendue != 0.0) m = (reference->Maximum - reference->Minimum) / etendue;
    // Infinite extremes give no usable ratio either.
    if (!std::isfinite(m) || m == 0.0) m = 1.0;
    if (arrondir) m = ArrondiPuissanceDix(m);
    variable.Multiplicateur = m;
    variable.Decalage = (reference && !arrondir) ? reference->Minimum - variable.Minimum * m : 0.0;
    if (!std::isfinite(variable.Decalage)) variable.Decalage = 0.0;
}

} // namespace pelavorine
