#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace pelavorine {

class DonneesFenetre;
class Projection;
class TableVariables;
class TypeId;
struct ReglagesNombres;

// The tangent tool's rules: the derivative of the curve under the mouse, the tangent
// y = a·X + b at one of its points (X being the abscissa as the window shows it, log10 X on
// a logarithmic axis), its equation, its line across the plot and the variable "TG" that
// keeps it.

struct DroiteTangente {
    double a = 0; // slope
    double b = 0; // intercept
};

// The line on screen, in pixels; not visible when it does not cross the plot.
struct LigneTangente {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool visible = false;
};

// The abscissae of a curve's points as the window shows them and dy/dX at each point. They
// keep the last curve derived until another is.
class DeriveeCourbe {
public:
    // 0 on success, else the numeric library's status (equal or decreasing abscissae, too
    // few points); the holders are then left unusable.
    int Calculer(const TypeId& courbe, const DonneesFenetre& fenetre);

    int NbPoints() const { return nbPoints_; }
    // Points 1..NbPoints (element 0 unused).
    const std::vector<double>& Abscisses() const { return abscisses_; }
    const std::vector<double>& Derivees() const { return derivees_; }
    // The tangent at a point of the curve derived last.
    DroiteTangente En(int point, const TypeId& courbe) const;

private:
    int nbPoints_ = 0;
    std::vector<double> abscisses_;
    std::vector<double> derivees_;
};

// "Y = 2.5 T  + 1.2": the curve's name, the slope, the window's abscissa name, two blanks, the
// sign of the intercept and its magnitude (a missing name is written "Y").
QString TexteEquation(const ReglagesNombres& nombres, const QString& nomCourbe,
                      const QString& nomAbscisse, const DroiteTangente& d);

// The tangent as displayed (the curve's multiplier and offset applied), from the left margin
// to the client width, its ends brought back between the top T + 1 and the bottom H − B.
LigneTangente LigneDansLeTrace(const DroiteTangente& d, double multiplicateur, double decalage,
                               const Projection& projection);

QString MessagePolaire();
QString MessageOrdonneeSpeciale();
// "Impossible de tracer la tangente sur la courbe " + name, CR LF, the numeric error's text.
QString MessageEchecDerivee(const QString& nomCourbe, int statut);
// The name table is full: the tangent cannot be kept.
QString MessageMemorisationImpossible();

// The name of the next tangent kept: "TG" when free (counter 0), else the first free of
// TG1..TG9 (counter = its digit); all taken, the counter goes round 0..9 and the oldest
// names are overwritten in turn.
QString NomTangente(const TableVariables& variables, int& compteur);

struct Memorisation {
    bool ordonneeSpeciale = false; // refused: the curve's scale follows another
    int variable = 0;              // slot of the variable kept, 0 when it could not be made
    QString nom;
    // The windows 1..8 that showed it and no longer do (the tool's own may be among them).
    std::vector<int> fenetresQuittees;
};

// Keeps the tangent `d` to the curve in slot `courbe` as a variable shown in `fenetre` only
// among windows 1..8, with the curve's abscissa and the points a·X + b over the holders'
// abscissae.
Memorisation MemoriserTangente(TableVariables& variables, int courbe, int fenetre,
                               const DeriveeCourbe& derivee, const DroiteTangente& d,
                               int& compteur);

// What a mouse move asks of the view.
struct EtapeTangente {
    enum Action { Rien, Effacer, Tracer };
    bool changementFenetre = false; // the status line is cleared, the cursors swapped
    Action action = Rien;
    QString texte; // the status line's new text (the equation, or the polar notice)
    LigneTangente ligne;
    QString erreur; // the derivative failed on a new curve: shown, then the tools end
};

// The tool's state from one mouse move to the next.
class SuiviTangente {
public:
    // A new start forgets the failed curve and the window, not the derivative.
    void Demarrer();
    EtapeTangente Deplacement(int numeroFenetre, const DonneesFenetre& fenetre,
                              const Projection& projection, const TableVariables& variables,
                              const ReglagesNombres& nombres, int x, int y);
    // What was drawn is gone: the next move draws its point again.
    void OublierPoint() {
        courbe_ = -1;
        point_ = -1;
    }
    // The current tangent kept (a left click with a valid tangent).
    Memorisation Memoriser(TableVariables& variables);

    int Fenetre() const { return fenetre_; }
    int Courbe() const { return courbe_; }
    int Point() const { return point_; }
    int CourbeEchouee() const { return courbeEchouee_; }
    bool Valide() const { return valide_; }
    const DroiteTangente& Droite() const { return droite_; }
    const DeriveeCourbe& Derivee() const { return derivee_; }

private:
    int fenetre_ = 0;
    int courbe_ = -1;
    int point_ = -1;
    int courbeEchouee_ = 0;
    bool valide_ = false;
    int compteur_ = 0;
    DroiteTangente droite_;
    DeriveeCourbe derivee_;
};

} // namespace pelavorine
