#pragma once

#include "core/windows/FlecheFenetre.h"
#include "core/windows/GeometrieFleche.h"
#include "gui/windows/OutilFenetre.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QMenu;
class QAction;

namespace pelavorine {

class ReparteurOutils;
class Travail;

// The arrows and lines of the curve windows. Placing a new one is tool 6 of the set (after
// "OK" in the definition dialog); an arrow is also picked and dragged, end by end or whole,
// with no tool active, nudged with the arrow keys and deleted with Delete when selected. One
// object for the program: the arrows themselves live in each window's record, what is not
// saved (selection, hidden ones) here.
class OutilFleches : public QObject, public OutilFenetre {
    Q_OBJECT
public:
    enum Etat { Placement = 0, Glissement = 1, Repos = 2, MenuOuvert = 3 };

    OutilFleches(Travail& travail, ReparteurOutils& reparteur, QObject* parent = nullptr);
    ~OutilFleches() override;

    // The tool registered in the set, nullptr when none.
    static OutilFleches* De(const ReparteurOutils* reparteur);

    // The curve window of a number (nullptr when none): the desk gives it.
    std::function<TFenCourbe*(int)> courbe;

    // "&Créer" (or "&Droites" for a line): the definition dialog, then placing in the window.
    void Creer(TFenCourbe* fenetre, bool droite);
    // The desk menu's commands on a window's arrows.
    void SupprimerToutes(TFenCourbe* fenetre);
    void CacherToutes(TFenCourbe* fenetre, bool cacher);

    // The pop-up menu's commands on the current arrow.
    void Modifier();
    void Cacher();
    void Supprimer();
    void AfficherCoefficients();
    QMenu* Menu() const { return menu_.get(); }

    // The window draws its arrows after its curves.
    void Dessiner(TFenCourbe& fenetre, QPainter& peintre);
    // A press with no tool active: an arrow under the mouse takes it (true); a press
    // elsewhere deselects the window's arrows and is left to the window.
    bool AppuiSansOutil(TFenCourbe& fenetre, QMouseEvent* event);
    // A key with no tool active: true when the selected arrow used it.
    bool ToucheSansOutil(TFenCourbe& fenetre, QKeyEvent* event);
    // No arrow of the window stays selected (a comment was clicked).
    void Deselectionner(TFenCourbe& fenetre);

    Etat EtatCourant() const { return etat_; }
    // The current arrow: its window and its index there (−1 when none).
    int FenetreCourante() const { return fenetreCourante_; }
    int Courante() const { return courante_; }
    const VueFleches& Vue(int fenetre) const;

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Relache(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Peindre(TFenCourbe& fenetre, QPainter& peintre) override;
    void Activation(TFenCourbe& fenetre, bool active) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    void Terminer() override;

signals:
    // The tool entered or left placing (the desk shows `BoutonFleche` pressed or released).
    void boutonChange();

private:
    VueFleches& VueDe(TFenCourbe& fenetre);
    FlecheFenetre* Fleche(int fenetre, int index) const;
    // The first visible arrow of the window under the mouse, −1 when none.
    int Choisir(TFenCourbe& fenetre, QPoint souris);
    void CommencerGlissement(TFenCourbe& fenetre, int index, QPoint souris, int extremite);
    void OuvrirMenu(TFenCourbe& fenetre, int index, const QPoint& global);
    // The tool leaves the set, the info line is cleared.
    void AuRepos();
    // The window's picture again (refresh 192) and the work marked as changed.
    void Rafraichir(TFenCourbe* fenetre, bool change);
    TFenCourbe* FenetreDe(int numero) const;
    int LargeurEcran(const TFenCourbe& fenetre) const;

    Travail& travail_;
    ReparteurOutils& reparteur_;
    std::unique_ptr<QMenu> menu_;
    std::array<VueFleches, 17> vues_{};
    Etat etat_ = Repos;
    // The arrow last selected, created or picked.
    int fenetreCourante_ = 0;
    int courante_ = -1;
    // The drag: in which window, on which arrow (−1: the new one), which end (0 whole).
    QPointer<TFenCourbe> fenetre_;
    int index_ = -1;
    int extremite_ = 0;
    bool deplacee_ = false;
    bool etaitSelectionnee_ = false;
    QPoint p1_;
    QPoint p2_;
    QPoint prise_;
    FlecheFenetre nouvelle_;
    // The last colour, tip and shape chosen: black, filled, single head at first.
    FlecheFenetre dernieres_;
};

} // namespace pelavorine
