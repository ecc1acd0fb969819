#pragma once

#include "dessin/DessinateurFenetre.h"
#include "gui/windows/ReparteurOutils.h"
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMenu;
class QMenuBar;

namespace pelavorine {

class CommentairesFenetre;
class DonneesFenetre;
class Travail;

// A curve window of the desk: draws its frame (graduations, grid, legend, abscissa label) and
// the curves of the variables whose window mask has its bit, into a picture kept between
// paints, so that curves can be added or erased without drawing everything again. The data
// it draws live in the work's window table; the drawing itself is the figure's
// (DessinateurFenetre), so that the window, its print-out and its exported figure agree.
class TFenCourbe : public QWidget {
    Q_OBJECT
public:
    TFenCourbe(Travail& travail, int numero, QWidget* parent = nullptr);
    ~TFenCourbe() override;

    int Numero() const { return numero_; }
    DonneesFenetre* Donnees() const;
    const Projection& Monde() const { return dessin_.Monde(); }
    const QImage& Image() const { return image_; }
    const PlanCadre& Cadre() const { return dessin_.Cadre(); }
    const PlanLegende& Legende() const { return dessin_.Legende(); }
    // The character cell of the frame's font (CW, CH).
    const MesuresTexte& Cellule() const { return dessin_.Cellule(); }
    // The window's comments, each a child control.
    CommentairesFenetre& Commentaires() const { return *commentairesFenetre_; }
    // Where the legend line was last written.
    QRect RectLegende() const { return dessin_.RectLegende(); }
    QRect ZoneTrace() const { return dessin_.ZoneTrace(); }

    // Graduer: evaluates the world, the margins and draws the whole frame.
    void DessinerCadre();
    // TracerCourbes: every curve shown, then the legend names.
    void DessinerCourbes();
    void DessinerCommentaires();
    // Redraws the curves of these variables, or erases them (drawn in the background colour).
    void TracerCourbesIndiquees(const QList<int>& variables);
    void EffacerCourbesIndiquees(const QList<int>& variables);
    // The plot area only, in the background colour.
    void Effacer();
    // Drawing while an acquisition runs: points premier..dernier of a variable in its colour,
    // and a segment between two world points erased (the previous trace of a repeated block).
    // Both repaint only the pixels they touch.
    void TracerPoints(int variable, int premier, int dernier);
    void EffacerSegment(int variable, QPointF a, QPointF b);
    // Draws again the grid lines the frame remembered (after a tool erased some of them).
    void DessinerGrille();
    // Frame and curves at once, as the desk's refresh 192 does.
    void Redessiner();

    // How many times each drawing was done since the window was made.
    int NbCadres() const { return cadres_; }
    int NbCommentaires() const { return commentaires_; }
    int NbCourbes() const { return courbes_; }

    // The program's tool set, which receives the window's events first (none: the window
    // handles them alone).
    ReparteurOutils* Reparteur() const { return reparteur_; }
    void FixerReparteur(ReparteurOutils* reparteur) { reparteur_ = reparteur; }

    // Draws into the window's picture in the not-XOR mode of the tools' marks (a line drawn
    // twice disappears, a blue line on white shows blue), then repaints.
    void DessinerInverse(const std::function<void(QPainter&)>& dessin);
    // The tool menu bar under the caption: the menu's items, or with nullptr the window's
    // own bar (hidden when it has none). The plot area starts below it while it is shown.
    void FixerBarreOutils(QMenu* menu);
    QMenuBar* BarreOutils() const { return barreOutils_; }
    // The bar's height while it is shown (also before the window itself is).
    int HauteurBarreOutils() const;
    // The menu a window keeps as its tool menu bar when no tool shows one.
    virtual QMenu* MenuPropre() const { return nullptr; }

    // Maps the window's world onto its current size (the tools convert pixels with it).
    void SelectionnerMonde();
    // Zooms on a rectangle of pixels: the scales go on the zoom stack (nothing when it is
    // full) and the window is redrawn.
    void Zoomer(const QRect& rectangle);

    // Black-and-white drawing (the option, or printing in black only).
    void FixerNoirEtBlanc(bool oui);
    bool NoirEtBlanc() const { return noirEtBlanc_; }

signals:
    // The right button asks for the desk's window pop-up menu.
    void menuDemande(const QPoint& global);
    // A digit typed in the window: window N to the front.
    void fenetreDemandee(int numero);
    // A zoom is about to change the scales of a window whose zoom stack is empty.
    void noterDisposition();
    // The zoom or calibration stacks changed: the desk updates its buttons.
    void pilesChangees();
    // The legend chose a new current curve.
    void courbeChoisie(int variable);
    // A double click asks for the display parameters: the curve page (on the variable under
    // the mouse, 0 when none) from the legend, the window page from the graduation strips and
    // the abscissa label.
    void parametresDemandes(int page, int element);

protected:
    // A derived window's background instead of the frame (true when it painted one), and
    // what it draws over the picture on screen, after the curves.
    virtual bool PeindreFond(QPainter&) { return false; }
    virtual void PeindreSurcouche(QPainter&) {}
    // A picture behind the curves cannot be repaired by drawing a curve in the background
    // colour: erasing redraws the whole window instead.
    virtual bool FondImage() const { return false; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void PreparerImage();
    // The tool bar across the top at the height its items need.
    void AjusterBarre();
    // Over a picture an erase is a whole redraw: true when one was asked for.
    bool RedessinerFondImage();
    // The drawing's settings from the widget: size, screen, tool bar, black and white.
    void ReglerDessin();
    QColor CouleurFond() const { return dessin_.CouleurFond(); }
    // The variable under x on the legend line, 0 when none.
    int VariableLegende(int x) const;
    // A click on the legend: the name under the mouse becomes the current curve; true when
    // the press was on a name.
    bool ClicLegende(const QPoint& position);
    // Pan on the graduation strips.
    bool Deplacer(QMouseEvent* event);

    Travail& travail_;
    int numero_;
    QImage image_;
    DessinateurFenetre dessin_;
    QPointer<ReparteurOutils> reparteur_;
    QMenuBar* barreOutils_ = nullptr;
    bool noirEtBlanc_ = false;
    bool cadreFait_ = false;
    int ancreX_ = -1;
    int ancreY_ = -1;
    QChar prefixeTouche_;
    int cadres_ = 0;
    int commentaires_ = 0;
    int courbes_ = 0;
    CommentairesFenetre* commentairesFenetre_ = nullptr;
};

} // namespace pelavorine
