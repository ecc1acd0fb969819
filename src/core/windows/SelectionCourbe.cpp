/*
 * Runs the two-marker selection of a curve's index range in one window. Demarrer places the
 * markers from an earlier partial range or clears them. Appui, Deplacement, Relache and Touche
 * then move the active marker. Terminer either turns the marker columns into indices through
 * CalculerPlage or puts back the saved columns, then runs the completion callback once. Columns
 * and world abscissas are converted through the projection, with a log10 step on a logarithmic
 * abscissa.
 */
#include "core/windows/SelectionCourbe.h"

#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Legende.h"
#include "core/windows/Projection.h"
#include "core/windows/TraceCourbe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pelavorine::selection {

namespace {

bool Logarithmique(const DonneesFenetre& fenetre) {
    return fenetre.abscisse.genre == DefinitionAbscisse::Logarithmique;
}

// The valid points of a table: its first index (at least 1) to its last.
int PremierIndice(const TypeId& v) {
    return std::max(v.Premier, 1);
}
int DernierIndice(const TypeId& v) {
    // NbPoints is capped by the capacity so no index past the storage is read; when Premier
    // exceeds this, the range is empty and callers test premier <= dernier.
    return std::min(v.NbPoints, v.Capacite());
}

// The abscissa under a pixel column, in the curve's units.
double AbscisseColonne(const DonneesFenetre& fenetre, const Projection& projection, int colonne) {
    const double x = projection.PWX(colonne);
    // On a logarithmic axis the world coordinate is log10 of the curve's value, so a world x of 2
    // gives the abscissa 100.
    return Logarithmique(fenetre) ? std::pow(10.0, x) : x;
}

// The column of an abscissa in the curve's units.
int ColonneAbscisse(const DonneesFenetre& fenetre, const Projection& projection, double x) {
    // A non-positive value has no logarithm; it is sent to -Projection::Infini rather than to
    // log10's infinite or NaN result.
    if (Logarithmique(fenetre)) x = x > 0 ? std::log10(x) : -Projection::Infini;
    return projection.WPX(x);
}

// The first index i from the curve's first one whose segment [i, i + 1] brackets x, in
// either order; `defaut` when none does.
int SegmentDe(const SourceAbscisse& abscisse, int premier, int dernier, double x, int defaut) {
    if (premier > dernier) return defaut;
    double a = abscisse.Valeur(premier);
    for (int i = premier; i < dernier; ++i) {
        const double b = abscisse.Valeur(i + 1);
        // Example: points 1 to 3 holding 0, 1, 2 and x = 1.5 fail on segment 1 and match segment
        // 2, so 2 is returned. An x equal to a shared point gives the earlier segment, and testing
        // both orders handles a decreasing abscissa.
        if ((a <= x && x <= b) || (b <= x && x <= a)) return i;
        a = b;
    }
    return defaut;
}

void Deplacer(MarqueursSelection& m, int colonne) {
    if (m.actif == 1) m.marqueur1 = colonne;
    if (m.actif == 2) m.marqueur2 = colonne;
}

} // namespace

bool PeutDemarrer(const DonneesFenetre& fenetre, const TableVariables& variables, int variable) {
    if (variable <= 0 || !variables.Variable(variable)) return false;
    const std::vector<int> courbes = CourbesAffichees(fenetre.Numero(), variables);
    return std::find(courbes.begin(), courbes.end(), variable) != courbes.end();
}

bool Demarrer(DonneesFenetre& fenetre, const Projection& projection,
              const TableVariables& variables, int variable) {
    if (!PeutDemarrer(fenetre, variables, variable)) return false;
    SelectionFenetre& s = fenetre.selection;
    MarqueursSelection& m = fenetre.marqueurs;
    s.variable = variable;
    m.actif = 0;
    m.glisse = false;
    // The columns at the start are saved so that a cancel in Terminer can put them back.
    m.sauve1 = m.marqueur1;
    m.sauve2 = m.marqueur2;
    m.largeurClient = projection.W();
    m.enCours = true;
    const TypeId& v = *variables.Variable(variable);
    const int premier = PremierIndice(v);
    const int dernier = DernierIndice(v);
    // Markers come back only for a partial range on a curve with points. Clamping keeps old
    // indices valid if the curve has lost points: a range of 5 to 40 on a curve now of 30 points
    // gives 5 to 30.
    if (s.active && premier <= dernier) {
        // The ends of the earlier range, kept within the curve's points.
        const SourceAbscisse abscisse(v, variables, fenetre.Numero());
        const int debut = std::clamp(s.premier, premier, dernier);
        const int fin = std::clamp(s.dernier, premier, dernier);
        m.marqueur1 = ColonneAbscisse(fenetre, projection, abscisse.Valeur(debut));
        m.marqueur2 = ColonneAbscisse(fenetre, projection, abscisse.Valeur(fin));
    } else {
        // This is the same reset as Totalite: the whole curve and no visible marker.
        s.active = false;
        s.premier = 1;
        s.dernier = 0;
        m.marqueur1 = -1;
        m.marqueur2 = -1;
    }
    return true;
}

EffetSelection Appui(DonneesFenetre& fenetre, const Projection& projection, int x) {
    EffetSelection effet;
    MarqueursSelection& m = fenetre.marqueurs;
    if (fenetre.selection.variable <= 0) {
        effet.bip = true;
        return effet;
    }
    // The click is clamped to the plot columns L to W-1; the max guards a window so narrow that
    // W-1 < L, where every click lands on L.
    x = std::clamp(x, projection.L(), std::max(projection.L(), projection.W() - 1));
    // An unplaced marker 1 counts as lying at x, so the first click always grabs it.
    const int m1 = m.marqueur1 < 0 ? x : m.marqueur1;
    int m2 = m.marqueur2;
    // Once marker 1 is placed, marker 2 counts as lying at x when it is unplaced or beyond the
    // remembered width. Marker 1 is tested first, so a click within a pixel of both markers grabs
    // marker 1.
    if (m.marqueur1 >= 0 && (m.marqueur2 < 0 || m.marqueur2 > m.largeurClient)) m2 = x;
    if (std::abs(x - m1) <= 1)
        m.actif = 1;
    else if (std::abs(x - m2) <= 1)
        m.actif = 2;
    else
        return effet; // nothing grabbed
    Deplacer(m, x);
    m.glisse = true;
    return effet;
}

void Deplacement(DonneesFenetre& fenetre, int x) {
    MarqueursSelection& m = fenetre.marqueurs;
    if (m.glisse) Deplacer(m, x);
}

void Relache(DonneesFenetre& fenetre) {
    fenetre.marqueurs.glisse = false;
}

void Permuter(DonneesFenetre& fenetre) {
    MarqueursSelection& m = fenetre.marqueurs;
    m.actif = m.actif == 1 ? 2 : 1;
}

EffetSelection Touche(DonneesFenetre& fenetre, const Projection& projection,
                      ToucheSelection touche) {
    EffetSelection effet;
    MarqueursSelection& m = fenetre.marqueurs;
    const auto decaler = [&](int pas) {
        const int colonne = m.actif == 1 ? m.marqueur1 : m.actif == 2 ? m.marqueur2 : -1;
        // Without an active marker nothing moves, and the -1 column is never used.
        if (m.actif == 0) return;
        Deplacer(m, std::clamp(colonne + pas, projection.L(),
                               std::max(projection.L(), projection.W() - 1)));
    };
    switch (touche) {
    case ToucheSelection::Entree:
        effet.valider = true;
        break;
    case ToucheSelection::Echap:
        effet.abandonner = true;
        break;
    case ToucheSelection::Espace:
        Permuter(fenetre);
        break;
    case ToucheSelection::Gauche:
        decaler(-1);
        break;
    case ToucheSelection::Droite:
        decaler(1);
        break;
    case ToucheSelection::Haut:
        m.actif = 1;
        break;
    case ToucheSelection::Bas:
        m.actif = 2;
        break;
    case ToucheSelection::Autre:
        break;
    }
    return effet;
}

void Totalite(DonneesFenetre& fenetre) {
    SelectionFenetre& s = fenetre.selection;
    s.active = false;
    s.premier = 1;
    s.dernier = 0;
    fenetre.marqueurs.marqueur1 = -1;
    fenetre.marqueurs.marqueur2 = -1;
}

void CalculerPlage(DonneesFenetre& fenetre, const Projection& projection,
                   const TableVariables& variables) {
    MarqueursSelection& m = fenetre.marqueurs;
    SelectionFenetre& s = fenetre.selection;
    // Markers on one column, including both unplaced at -1, leave the record unchanged.
    if (m.marqueur1 == m.marqueur2) return;
    const TypeId* v = variables.Variable(s.variable);
    if (!v) return;
    if (m.marqueur1 > m.marqueur2) std::swap(m.marqueur1, m.marqueur2);
    const double x1 = AbscisseColonne(fenetre, projection, m.marqueur1);
    const double x2 = AbscisseColonne(fenetre, projection, m.marqueur2);
    const int premier = PremierIndice(*v);
    const int dernier = DernierIndice(*v);
    const SourceAbscisse abscisse(*v, variables, fenetre.Numero());
    // A left marker that no segment brackets falls back to index 1, and a right one to the last
    // index.
    int i1 = SegmentDe(abscisse, premier, dernier, x1, 1);
    int i2 = SegmentDe(abscisse, premier, dernier, x2, dernier);
    // On a decreasing abscissa the left column can give the larger index, so the indices are
    // ordered again.
    if (i1 > i2) std::swap(i1, i2);
    s.premier = i1;
    s.dernier = i2;
    // The range is partial only when it stops short of either end: on a curve of points 1 to 50, a
    // result of 1 to 50 leaves active false.
    s.active = i1 > premier || i2 < dernier;
}

void Terminer(DonneesFenetre& fenetre, const Projection& projection,
              const TableVariables& variables, bool valider) {
    MarqueursSelection& m = fenetre.marqueurs;
    m.glisse = false;
    if (valider && fenetre.selection.variable > 0) {
        CalculerPlage(fenetre, projection, variables);
    } else {
        m.marqueur1 = m.sauve1;
        m.marqueur2 = m.sauve2;
    }
    // The callback may start another selection: it is taken out first.
    const std::function<void(const SelectionFenetre&)> fin = std::move(m.fin);
    // The member is set to nullptr explicitly because a moved-from std::function is left in an
    // unspecified state.
    m.fin = nullptr;
    m.enCours = false;
    m.actif = 0;
    if (fin) fin(fenetre.selection);
}

void Reinitialiser(DonneesFenetre& fenetre) {
    Totalite(fenetre);
    // Unlike Totalite, this also clears the saved columns, so a later cancel cannot bring the old
    // markers back.
    fenetre.marqueurs.sauve1 = -1;
    fenetre.marqueurs.sauve2 = -1;
}

std::vector<int> ColonnesMarqueurs(const DonneesFenetre& fenetre) {
    std::vector<int> colonnes;
    if (fenetre.selection.variable <= 0) return colonnes;
    for (int c : {fenetre.marqueurs.marqueur1, fenetre.marqueurs.marqueur2})
        if (c >= 0 && std::find(colonnes.begin(), colonnes.end(), c) == colonnes.end())
            colonnes.push_back(c);
    return colonnes;
}

std::vector<int> CourbesEpaisses(const DonneesFenetre& fenetre, const TableVariables& variables) {
    std::vector<int> courbes;
    const SelectionFenetre& s = fenetre.selection;
    if (!s.active) return courbes;
    const TypeId* choisie = s.variable > 0 ? variables.Variable(s.variable) : nullptr;
    // A named curve that no longer exists gives no thick curve, rather than every curve.
    if (s.variable > 0 && !choisie) return courbes;
    for (int slot : CourbesAffichees(fenetre.Numero(), variables)) {
        const TypeId* v = variables.Variable(slot);
        // Matching is by name, so every shown slot bearing the selected curve's name gets the
        // thick pen, not only the selected slot.
        if (!choisie || v->Nom == choisie->Nom) courbes.push_back(slot);
    }
    return courbes;
}

} // namespace pelavorine::selection
