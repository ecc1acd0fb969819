#pragma once

#include "core/analysis/GeometrieVecteurs.h"
#include "core/analysis/OptionsVecteurs.h"
#include "core/analysis/SauvegardeVecteurs.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <vector>

namespace pelavorine {

class MotDemandes;
class TableVariables;

// A private copy of a variable: name, unit and points 1..n (element 0 unused). The plot
// works on copies, so that the store may change under it until the next refresh.
struct CopieVariable {
    QString nom; // empty: none
    QString unite;
    std::vector<double> points;

    int NbPoints() const { return points.empty() ? 0 : static_cast<int>(points.size()) - 1; }
    // Point i, 0 outside 1..n.
    double Point(int i) const { return i >= 1 && i <= NbPoints() ? points[i] : 0.0; }
};

// What the dialog shows for the selected point.
struct LectureVecteurs {
    double x = 0, y = 0, t = 0;
    double vx = 0, vy = 0, vNorme = 0;
    double ax = 0, ay = 0, aNorme = 0;
    bool operator==(const LectureVecteurs&) const = default;
};

// The units of the read-outs and the captions of the two groups.
struct UnitesVecteurs {
    QString x, y, t;
    QString vx, vy, ax, ay;
    QString legendeVitesse;      // "Vitesse m/s" when X and Y share the unit m, else "Vitesse"
    QString legendeAcceleration; // "Accélération m/s²", or "Accélération"
};

// The vector plot of a motion without widgets: the copies of X, Y and T, the time mode, the
// derived velocities and accelerations, the automatic scales over the plot's geometry, the
// read-outs, the marks, the clicks and the animation. The dialog and its graph window read it
// and call it; opening and closing go through the saved record of the work.
class TraceVecteurs {
    Q_DECLARE_TR_FUNCTIONS(TraceVecteurs)

public:
    enum class ModeTemps { ParVariable, ParIntervalle };

    static constexpr int PointsMarquables = SauvegardeVecteurs::NbMarques;
    static constexpr int LimiteMarques = 300; // "Mémoriser" stops there
    static constexpr double IntervalleInitial = 0.04;
    static constexpr double IntervalleParDefaut = 0.1;   // a typed interval ≤ 0
    static constexpr int DistanceClic = 12;              // pixels
    static constexpr int PeriodeAnimationInitiale = 250; // ms
    static constexpr int VitesseMinimum = 1;             // the speed track bar
    static constexpr int VitesseMaximum = 1000;
    // The display-state byte: 0 the plot is shown; any other value stops the automatic scales.
    static constexpr std::uint8_t AffichageNormal = 0;

    static QString Legende();        // "Tracé de vecteurs en mécanique"
    static QString Avertissement();  // the warning about other contexts than mechanics
    static QString TitreFenetre();   // " Fenêtre Tracé de vecteurs"
    static QString NomTempsGenere(); // "TGen"

    TraceVecteurs() = default;

    // --- Variables ---------------------------------------------------------------------------
    // The name used for a position: name + "_R" when the store holds it (the relative
    // positions of the pointer), else the name itself.
    static QString NomPosition(const TableVariables& table, const QString& nom);
    // Opening's choice: the names given, or "X", "Y" and "T" when empty; the "_R" rule for X
    // and Y; a name the store does not hold is none. Then everything is refreshed.
    void Choisir(const TableVariables& table, const QString& x, const QString& y, const QString& t);
    // A list changed: that name is taken as it is (the "_R" rule is opening's only).
    void ChoisirX(const TableVariables& table, const QString& nom);
    void ChoisirY(const TableVariables& table, const QString& nom);
    void ChoisirT(const TableVariables& table, const QString& nom);
    void FixerModeTemps(const TableVariables& table, ModeTemps mode);
    // A typed interval ≤ 0 (or not a number) becomes 0.1 s.
    void FixerIntervalle(const TableVariables& table, double intervalle);
    // Copies the variables again, rebuilds TGen, the derived variables and the scales.
    void Actualiser(const TableVariables& table);

    const CopieVariable& X() const { return x_; }
    const CopieVariable& Y() const { return y_; }
    const CopieVariable& T() const { return t_; }
    const std::vector<double>& Vx() const { return vx_; }
    const std::vector<double>& Vy() const { return vy_; }
    const std::vector<double>& Ax() const { return ax_; }
    const std::vector<double>& Ay() const { return ay_; }
    // The time list's name (the T copy is "TGen" in the interval mode).
    const QString& NomTempsChoisi() const { return nomT_; }
    ModeTemps Mode() const { return mode_; }
    double Intervalle() const { return intervalle_; }
    int NbPoints() const; // min(points of X, points of Y); 0 when one is missing
    UnitesVecteurs Unites() const;

    // --- Options and geometry ----------------------------------------------------------------
    OptionsVecteurs options;
    std::uint8_t etatAffichage = AffichageNormal;
    // The plot's geometry changed (resize, new axes): the scales follow when automatic.
    void FixerGeometrie(const GeometrieVecteurs& g);
    const GeometrieVecteurs& Geometrie() const { return geometrie_; }
    void CalculerEchelles();

    // --- Read-outs and drawing ---------------------------------------------------------------
    int PointCourant() const { return point_; }
    void FixerPointCourant(int a); // kept within 1..max(N, 1)
    // All 0 at the first and the last point.
    LectureVecteurs Lecture(int a) const;
    // The points whose vectors are drawn: the marked points, then the current point (once),
    // each within 2..N − 1.
    std::vector<int> PointsDessines() const;
    // The arrows of point a in pixels; nothing at the ends, for a zero vector or a foot
    // outside the plot.
    std::optional<FlecheVecteur> FlecheVitesse(int a) const;
    std::optional<FlecheVecteur> FlecheAcceleration(int a) const;

    // --- Marks -------------------------------------------------------------------------------
    bool Marque(int a) const;
    int NbMarques() const { return nbMarques_; }
    bool MemoriserPossible() const; // for the current point
    bool EffacerPossible() const;
    bool Memoriser();    // "Mémoriser" on the current point; false when refused
    bool Effacer();      // "Effacer"
    void AfficherTous(); // "Afficher tous les vecteurs"
    void UnSurTrois();   // "Afficher 1 vecteur sur 3"
    void MasquerTous();  // "Masquer tous les vecteurs"
    // A click at that pixel: the nearest point within 12 pixels (the first on ties) is
    // marked, or unmarked when it was; its index, 0 when none (or during the animation).
    int Cliquer(QPoint pixel);
    // Whether the marking commands of the pop-up menu are offered.
    bool CommandesMarquesPossibles() const { return !animation_; }

    // --- Animation ---------------------------------------------------------------------------
    bool Animation() const { return animation_; }
    void BasculerAnimation() { animation_ = !animation_; }
    // One tick: the next point, after the last the first.
    void Avancer();
    // The tick in milliseconds for the speed track bar's position p (1..1000).
    static int PeriodeAnimation(int p);

    // --- Opening and closing -----------------------------------------------------------------
    // Takes the display state and the marks back from the saved record; the marked count
    // starts at 0. The options come from the settings before (ReglagesVecteurs).
    void Ouvrir(const SauvegardeVecteurs& sauvegarde);
    // Copies the chosen names, the display state and the marks into the saved record (its
    // 16-bit word stays) and asks for a redraw of every window.
    void Fermer(SauvegardeVecteurs& sauvegarde, MotDemandes& demandes) const;

private:
    void Deriver();
    void Copier(const TableVariables& table, const QString& nom, CopieVariable& copie) const;

    QString nomX_, nomY_, nomT_;
    CopieVariable x_, y_, t_;
    ModeTemps mode_ = ModeTemps::ParVariable;
    double intervalle_ = IntervalleInitial;
    std::vector<double> vx_, vy_, ax_, ay_;
    GeometrieVecteurs geometrie_;
    std::vector<std::uint8_t> marques_ = std::vector<std::uint8_t>(PointsMarquables + 1, 0);
    int nbMarques_ = 0;
    int point_ = 1;
    bool animation_ = false;
};

} // namespace pelavorine
