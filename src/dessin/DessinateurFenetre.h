#pragma once

#include "core/windows/DonneesFenetre.h"
#include "core/windows/Graduation.h"
#include "core/windows/Legende.h"
#include "core/windows/Projection.h"
#include "core/windows/TraceCourbe.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QPaintDevice;
class QPainter;

namespace pelavorine {

class Travail;
class TypeId;

// The drawing of one curve window at a size, without a widget: the frame (world, margins,
// graduations, grid, arrows of the axes, multiplier boxes, labels), the abscissa label, the
// curves and their thick selected parts, the legend, the arrows and the comments. The desk's
// window draws its picture with it, and so do the print-outs and the exported figures, so
// that they are one drawing.
//
// Sizes are in the painter's units. Fonts are given in points of a 96-dpi screen: on a
// device of another resolution (a printer) they keep their physical size, and the caller
// scales the painter so that one unit is one screen pixel (DessinerFenetre does).
class DessinateurFenetre {
public:
    // `copie`: draws a copy of the window's record taken now, so that a figure leaves the
    // window on screen as it was (its scales' prefixes, legend and comment places). Without
    // it the drawing reads and updates the table's record, as the desk's window does.
    DessinateurFenetre(Travail& travail, int numero, bool copie);
    DessinateurFenetre(const DessinateurFenetre&) = delete;
    DessinateurFenetre& operator=(const DessinateurFenetre&) = delete;

    int Numero() const { return numero_; }
    DonneesFenetre* Donnees();
    const DonneesFenetre* Donnees() const;

    // The client size; the form's outer size only bounds the pixel clamps (the client's when
    // empty).
    void FixerTaille(QSize client, QSize forme = {});
    QSize Taille() const { return taille_; }
    void FixerBarreOutils(int hauteur) { barreOutils_ = hauteur; }
    // The screen the rules are chosen against (large fonts, thick lines, filled circles).
    void FixerEcran(QSize ecran) { ecran_ = ecran; }
    QSize Ecran() const { return ecran_; }
    void FixerNoirEtBlanc(bool oui) { noirEtBlanc_ = oui; }
    bool NoirEtBlanc() const { return noirEtBlanc_; }
    // False leaves the grid out whatever the window's options.
    void FixerGrille(bool oui) { grille_ = oui; }
    // Fonts are sized and measured for this device; `echelle` multiplies every font size.
    void FixerAppareil(const QPaintDevice* appareil, double echelle = 1.0);

    // The world, the character cell, the margins, the legend and the graduations for the
    // present size. False when a logarithmic scale was impossible (linear then).
    bool Preparer();
    bool Prepare() const { return prepare_; }
    // Maps the window's world onto the present size, margins kept.
    void SelectionnerMonde();

    // Background, border, graduations and grid, boxes, labels and the abscissa label.
    void PeindreCadre(QPainter& p);
    // Every curve shown, then the thick selected parts, then the legend.
    void PeindreCourbes(QPainter& p);
    // One curve, points premier..dernier (0: from the first valid point / to the last) with
    // pen width `largeur`, clipped to the plot area.
    void Tracer(QPainter& p, int variable, const QColor& couleur, int premier = 0, int dernier = 0,
                int largeur = 1);
    // The selected range of a curve with a pen of width 3.
    void TracerPartie(QPainter& p, int variable, const QColor& couleur);
    // Points as they arrive (no reduction, no end marks); the pixels touched, widened.
    QRect TracerPoints(QPainter& p, int variable, int premier, int dernier);
    // A segment between two world points drawn again in the background colour.
    QRect EffacerSegment(QPainter& p, int variable, QPointF a, QPointF b);
    // The grid lines the frame remembered.
    void PeindreGrille(QPainter& p);
    void ComposerLegende();
    void PeindreLegende(QPainter& p);
    // Every arrow in sight; `sauter` leaves some out (the one being dragged, hidden ones),
    // `selectionnee` gets its end squares.
    void PeindreFleches(QPainter& p, const std::function<bool(int)>& sauter = {},
                        int selectionnee = -1);
    // Every comment from the window's record, with its live values (a figure: on screen the
    // comments are controls of their own).
    void PeindreCommentaires(QPainter& p);

    const Projection& Monde() const { return projection_; }
    const PlanCadre& Cadre() const { return cadre_; }
    const PlanLegende& Legende() const { return legende_; }
    const MesuresTexte& Cellule() const { return mesures_; }
    QRect RectLegende() const { return rectLegende_; }
    QRect RectAbscisse() const { return rectAbscisse_; }
    QRect ZoneTrace() const;
    ParametresTrace Parametres() const;
    QColor CouleurFond() const;
    QColor CouleurDe(const TypeId& variable) const;
    // "Arial" at that many points, sized for the device.
    QFont Arial(double points) const;
    QFont PoliceLegende() const { return Arial(10); }
    // The width of a text in that font on the device.
    int Largeur(const QFont& police, const QString& texte) const;
    // The curves drawn by the last PeindreCourbes.
    int CourbesTracees() const { return courbesTracees_; }

private:
    void MesurerCellule(const QFont& police);
    void EcrireNomAbscisse(QPainter& p);

    Travail& travail_;
    int numero_;
    std::optional<DonneesFenetre> copie_;
    QSize taille_{1, 1};
    QSize forme_;
    QSize ecran_{1600, 900};
    int barreOutils_ = 0;
    bool noirEtBlanc_ = false;
    bool grille_ = true;
    bool prepare_ = false;
    const QPaintDevice* appareil_ = nullptr;
    double echellePolices_ = 1.0;
    Projection projection_;
    PlanCadre cadre_;
    PlanLegende legende_;
    MesuresTexte mesures_;
    QRect rectLegende_;
    QRect rectAbscisse_;
    int courbesTracees_ = 0;
};

} // namespace pelavorine
