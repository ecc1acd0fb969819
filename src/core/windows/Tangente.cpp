/*
 * Computes the tangent tool's results. DeriveeCourbe turns a curve's points into abscissae as the
 * window shows them and a derivative at each point, and En gives the line y = a·X + b through one
 * point. The free functions write the line's equation, clip it to the plot and keep it as a TG
 * variable. SuiviTangente ties these together across mouse moves: it finds the nearest point,
 * recomputes the derivative only when the curve under the mouse changes, and remembers the last
 * tangent so that Memoriser can store it. A curve whose derivative failed is refused until
 * Demarrer runs again.
 */
#include "core/windows/Tangente.h"

#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/ErreursCalcul.h"
#include "core/store/Genres.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/PointsProches.h"
#include "core/windows/Projection.h"

#include <QCoreApplication>
#include <cmath>

namespace pelavorine {

namespace {

constexpr std::int32_t kRouge = 0x0000FF; // Windows value 0x00BBGGRR
// Windows 1 to this number lose a kept tangent before it is shown in the tool's own window; higher
// windows are left as they are.
constexpr int kDerniereFenetreOrdinaire = 8;

QString Tr(const char* texte) {
    return QCoreApplication::translate("Tangente", texte);
}

// An empty curve or abscissa name is written as Y in the equation.
QString NomOuY(const QString& nom) {
    return nom.isEmpty() ? QStringLiteral("Y") : nom;
}

// The kept tangent plots against the curve's own abscissa: the same link, the same origin and
// step, or a copy of its own abscissae.
void PrendreAbscisse(TypeId& tangente, const TypeId& courbe) {
    double origine = 0, pas = 0;
    // A curve tied to another variable passes on the same link; a curve with a linear abscissa
    // passes on its origin and step.
    if (courbe.Genre & genre::AbscisseVariable) {
        tangente.FixerAbscisseVariable(courbe.NomAbscisse, courbe.NomAbscisseAffiche());
    } else if (courbe.AbscisseLineaireDefinie(origine, pas)) {
        tangente.FixerAbscisseLineaire(courbe.NomAbscisse, pas, origine);
    } else {
        // Otherwise both kinds of link are cleared first, so none is left from an older tangent of
        // the same name, and the curve's own abscissa values are copied when it has a name and
        // data.
        tangente.FixerAbscisseVariable(QString(), QString());
        tangente.FixerAbscisseLineaire(QString(), 0, 0);
        if (!courbe.NomAbscisse.isEmpty() && !courbe.DonneesAbscisse().empty()) {
            tangente.NomAbscisse = courbe.NomAbscisse;
            tangente.FixerDonneesAbscisse(courbe.DonneesAbscisse());
        }
    }
}

} // namespace

// --- Derivative ------------------------------------------------------------------------------

int DeriveeCourbe::Calculer(const TypeId& courbe, const DonneesFenetre& fenetre) {
    // The count is bounded by the holder's capacity and is never negative, so the loops below stay
    // inside the curve's storage.
    const int n = std::max(std::min(courbe.NbPoints, courbe.Capacite()), 0);
    nbPoints_ = n;
    // Both holders are indexed 1..n like the curve's points; element 0 stays 0.
    abscisses_.assign(static_cast<std::size_t>(n) + 1, 0.0);
    derivees_.assign(static_cast<std::size_t>(n) + 1, 0.0);
    // On a logarithmic axis the slope is taken against log10 X, the X the window shows; a
    // non-positive abscissa becomes -Projection::Infini.
    const bool logarithmique = fenetre.abscisse.genre == DefinitionAbscisse::Logarithmique;
    for (int i = 1; i <= n; ++i) {
        const double x = courbe.Abscisse(i, fenetre.Numero());
        abscisses_[static_cast<std::size_t>(i)] =
            !logarithmique ? x : (x > 0 ? std::log10(x) : -Projection::Infini);
    }
    // Points before the curve's first are not part of it: the derivative starts there.
    const int premier = std::clamp(courbe.Premier, 1, std::max(n, 1));
    // Example: 10 points with Premier = 4 give m = 7, and y[1..7] hold points 4..10. With no
    // points, premier is 1 and m is 0, which is refused.
    const int m = n - premier + 1;
    if (m < 1) return numerique::statut::TropPeuDePoints;
    std::vector<double> y(static_cast<std::size_t>(m) + 1, 0.0);
    for (int i = 1; i <= m; ++i)
        y[static_cast<std::size_t>(i)] = courbe.LirePoint(premier + i - 1);
    // Both spans start at index premier − 1, so span element 1 is point premier; the derivatives
    // of the points before it keep their 0.
    const std::span<const double> x(abscisses_.data() + premier - 1,
                                    static_cast<std::size_t>(m) + 1);
    const std::span<double> d(derivees_.data() + premier - 1, static_cast<std::size_t>(m) + 1);
    // Element 0 of the spans is the point before the first, which the library never reads.
    return numerique::DeriveeNumerique(m, x, y, 3, x, m, d);
}

DroiteTangente DeriveeCourbe::En(int point, const TypeId& courbe) const {
    // Outside the points derived last, the tangent is the zero line.
    if (point < 1 || point > nbPoints_) return {};
    const auto i = static_cast<std::size_t>(point);
    const double a = derivees_[i];
    // b = y − a·X makes the line pass through the point itself.
    return {a, courbe.LirePoint(point) - a * abscisses_[i]};
}

// --- Texts and line ------------------------------------------------------------------------

QString TexteEquation(const ReglagesNombres& nombres, const QString& nomCourbe,
                      const QString& nomAbscisse, const DroiteTangente& d) {
    const auto nombre = [&nombres](double x) {
        return TexteValeur(nombres, nombres.chiffres, 0, x);
    };
    // A positive intercept is written with + and anything else with − and its magnitude, so a zero
    // intercept reads - 0.
    return NomOuY(nomCourbe) + QStringLiteral(" = ") + nombre(d.a) + QLatin1Char(' ') +
           NomOuY(nomAbscisse) + QStringLiteral("  ") +
           (d.b > 0 ? QStringLiteral("+ ") : QStringLiteral("- ")) + nombre(std::abs(d.b));
}

LigneTangente LigneDansLeTrace(const DroiteTangente& d, double multiplicateur, double decalage,
                               const Projection& p) {
    // The curve's multiplier and offset scale both terms, so the line sits where the curve is
    // drawn rather than where its raw values lie.
    const double pente = d.a * multiplicateur;
    const double origine = d.b * multiplicateur + decalage;
    const int haut = p.T() + 1;
    const int bas = p.H() - p.B();
    // A non-finite slope or intercept gives the default line, which is not visible.
    if (!std::isfinite(pente) || !std::isfinite(origine)) return {};
    const auto ly = [&](int px) { return p.WPY(origine + pente * p.PWX(px)); };
    // Both ends start at the plot's horizontal limits taken from the projection, and each end's
    // row is computed from the line.
    LigneTangente l{p.L(), 0, p.W(), 0, true};
    l.y1 = ly(l.x1);
    l.y2 = ly(l.x2);
    // A level line returns here, before lx, which divides by the slope.
    if (pente == 0) {
        // Level: inside the plot or not at all (there is no crossing with the top or bottom).
        l.visible = l.y1 >= haut && l.y1 <= bas;
        return l;
    }
    const auto lx = [&](int py) { return p.WPX((p.PWY(py) - origine) / pente); };
    // An end above haut or below bas is slid along the line to that row, and its column is found
    // by solving the line for X.
    const auto borner = [&](int& x, int& y) {
        if (y < haut) {
            y = haut;
            x = lx(y);
        }
        if (y > bas) {
            y = bas;
            x = lx(y);
        }
    };
    borner(l.x2, l.y2);
    borner(l.x1, l.y1);
    // Both ends brought onto the same edge: the line passes beside the plot.
    l.visible = !(l.y1 == l.y2 && (l.y1 == haut || l.y1 == bas) && l.x1 == l.x2) &&
                std::max(l.x1, l.x2) >= p.L() && std::min(l.x1, l.x2) <= p.W();
    return l;
}

QString MessagePolaire() {
    return Tr("Pas de tangente en polaire");
}

QString MessageOrdonneeSpeciale() {
    return Tr("Cette courbe a une ordonnée spéciale.\r\nImpossible de mémoriser la tangente");
}

QString MessageEchecDerivee(const QString& nomCourbe, int statut) {
    return Tr("Impossible de tracer la tangente sur la courbe ") + nomCourbe +
           QStringLiteral("\r\n") + TexteErreurNumerique(statut);
}

QString MessageMemorisationImpossible() {
    return Tr("Impossible de mémoriser la tangente");
}

// --- Keeping the tangent ----------------------------------------------------------------------

QString NomTangente(const TableVariables& variables, int& compteur) {
    const QString base = QStringLiteral("TG");
    const auto nom = [&base](int k) { return k == 0 ? base : base + QString::number(k); };
    // IndexVariable giving 0 means the name is free.
    if (variables.IndexVariable(base) == 0) {
        compteur = 0;
        return base;
    }
    // Example: TG, TG1 and TG2 taken, TG3 free: compteur becomes 3 and TG3 is returned.
    for (int k = 1; k <= 9; ++k)
        if (variables.IndexVariable(nom(k)) == 0) {
            compteur = k;
            return nom(k);
        }
    // All ten names taken: the counter moves on one place from its last value, so 4 gives TG5 and
    // 9 gives TG, and that variable is overwritten.
    compteur = (compteur + 1) % 10;
    return nom(compteur);
}

Memorisation MemoriserTangente(TableVariables& variables, int courbe, int fenetre,
                               const DeriveeCourbe& derivee, const DroiteTangente& d,
                               int& compteur) {
    Memorisation m;
    const TypeId* c = variables.Variable(courbe);
    // An unknown slot gives an empty Memorisation with variable 0.
    if (!c) return m;
    // The refusal comes before any name is taken, so the counter is untouched.
    if (c->AdaptationEchelle) {
        m.ordonneeSpeciale = true;
        return m;
    }
    const int n = derivee.NbPoints();
    // The name is chosen on a copy of the counter, which is committed only once a slot exists, so
    // a failed creation leaves the next name as it was.
    int essai = compteur;
    m.nom = NomTangente(variables, essai);
    int slot = variables.IndexVariable(m.nom);
    // A free name gets a new acquired variable sized for the derivative's points and drawn in
    // kRouge; a taken name is reused and its points are overwritten.
    if (slot == 0) {
        slot = variables.CreerVariable(m.nom, n, genre::Acquise);
        // With 0 from CreerVariable nothing is made, and the caller sees variable 0.
        if (slot == 0) return m;
        variables.Variable(slot)->Couleur = kRouge;
    }
    compteur = essai;
    TypeId& t = *variables.Variable(slot);
    // An older tangent of another curve may have another size.
    if (t.Capacite() < n) t.FixerCapacite(n);
    PrendreAbscisse(t, *c);
    // Hiding the tangent from every ordinary window and then showing it in the tool's window
    // leaves it in exactly one of windows 1..8.
    for (int k = 1; k <= kDerniereFenetreOrdinaire; ++k)
        if (t.EstAffichee(k)) {
            t.AfficherDans(k, false);
            m.fenetresQuittees.push_back(k);
        }
    t.AfficherDans(fenetre, true);
    const std::vector<double>& x = derivee.Abscisses();
    // The points are a·X + b over the derivative's abscissae, so on a logarithmic axis X is log10
    // of the curve's abscissa, as when the tangent was drawn.
    for (int i = 1; i <= n; ++i)
        t.EcrirePoint(i, d.a * x[static_cast<std::size_t>(i)] + d.b);
    t.NbPoints = std::min(n, t.Capacite());
    // The kept tangent starts at the same point as the curve it touches.
    t.Premier = c->Premier;
    t.CalculerStatistiques();
    m.variable = slot;
    return m;
}

// --- Following the mouse -------------------------------------------------------------------

void SuiviTangente::Demarrer() {
    courbeEchouee_ = 0;
    fenetre_ = 0;
    valide_ = false;
    // Nothing is on screen: the first point met is drawn even when it is the last one seen.
    courbe_ = -1;
    point_ = -1;
}

EtapeTangente SuiviTangente::Deplacement(int numeroFenetre, const DonneesFenetre& fenetre,
                                         const Projection& projection,
                                         const TableVariables& variables,
                                         const ReglagesNombres& nombres, int x, int y) {
    EtapeTangente e;
    valide_ = false;
    // A new window resets the remembered point, so the comparison below cannot match and the
    // derivative is recomputed; the derivative depends on the window's abscissa.
    if (numeroFenetre != fenetre_) {
        e.changementFenetre = true;
        fenetre_ = numeroFenetre;
        courbe_ = -1;
        point_ = -1;
    }
    const int courbeAvant = courbe_;
    const int pointAvant = point_;
    // A point below 0 means no curve point was found near the mouse.
    const PointDeCourbe trouve = PointLePlusProche(fenetre, projection, variables, x, y);
    courbe_ = trouve.variable;
    point_ = trouve.point;
    valide_ = trouve.point >= 0;
    // In a polar window no tangent is offered: the notice goes to the status text and what was
    // drawn is erased.
    if (fenetre.abscisse.genre == DefinitionAbscisse::Polaire) {
        valide_ = false;
        e.texte = MessagePolaire();
    }
    // On the curve that could not be derived nothing is offered, and what was drawn goes.
    if (valide_ && courbe_ == courbeEchouee_) valide_ = false;
    if (!valide_) {
        e.action = EtapeTangente::Effacer;
        return e;
    }
    // Same curve and point as last time: action Rien, and the line already drawn stays.
    if (courbe_ == courbeAvant && point_ == pointAvant) return e;
    // A slot that no longer holds a variable is erased like a miss.
    const TypeId* c = variables.Variable(courbe_);
    if (!c) {
        valide_ = false;
        e.action = EtapeTangente::Effacer;
        return e;
    }
    // The derivative is recomputed only when the curve changes; moving along one curve reuses it.
    if (courbe_ != courbeAvant) {
        const int statut = derivee_.Calculer(*c, fenetre);
        if (statut != 0) {
            e.erreur = MessageEchecDerivee(c->Nom, statut);
            // Marking the curve makes later moves over it erase without trying the derivative
            // again.
            courbeEchouee_ = courbe_;
            valide_ = false;
            e.action = EtapeTangente::Effacer;
            return e;
        }
    }
    // The line comes from the stored derivative at the new point and stays in droite_ for
    // Memoriser.
    droite_ = derivee_.En(point_, *c);
    e.action = EtapeTangente::Tracer;
    e.texte = TexteEquation(nombres, c->Nom, fenetre.abscisse.nom, droite_);
    e.ligne = LigneDansLeTrace(droite_, c->Multiplicateur, c->Decalage, projection);
    return e;
}

Memorisation SuiviTangente::Memoriser(TableVariables& variables) {
    // Without a valid tangent under the mouse nothing is kept: variable 0 and no name.
    if (!valide_) return {};
    return MemoriserTangente(variables, courbe_, fenetre_, derivee_, droite_, compteur_);
}

} // namespace pelavorine
