#pragma once

#include "gui/windows/OutilFenetre.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>

class QAction;
class QActionGroup;
class QMenu;

namespace pelavorine {

class ReparteurOutils;
class Travail;
struct ReticuleFenetre;

// "&Réticule", tool 0 of the set (and 9 while it waits for the curve to follow): two lines
// drawn over a curve window's picture that read the world coordinates on the desk's info
// line, anywhere or along one curve, from the absolute origin or from one the user placed.
// One object for the program; each window keeps its crosshair in its record.
class OutilReticule : public QObject, public OutilFenetre {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Outils\\OutilReticule.htm";

    OutilReticule(Travail& travail, ReparteurOutils& reparteur, QObject* parent = nullptr);
    ~OutilReticule() override;

    // The curve window of a number (nullptr when none) and the window made full-screen:
    // the desk gives them.
    std::function<TFenCourbe*(int)> courbe;
    std::function<void(int)> pleinEcran;

    // The tool enters the set and the crosshair starts in that window (the current one).
    void Demarrer(TFenCourbe* fenetre);
    // The crosshair ends in every window and the tool leaves the set.
    void Fin();

    // `PopupMenuReticule`, also shown as the window's tool menu bar.
    QMenu* Menu() const { return menu_; }
    QAction* Item(const QString& nomObjet) const;
    // The menu is shown as the tool menu bar.
    bool BarreMontree() const { return barre_; }

    // The menu's operations on a window.
    void OrigineRelative(TFenCourbe& fenetre);
    void OrigineAbsolue(TFenCourbe& fenetre);
    void BasculerModuleArgument(TFenCourbe& fenetre);
    void MontrerBarre(TFenCourbe& fenetre, bool montrer);
    void ChoisirChiffres(TFenCourbe& fenetre);
    // The crosshair goes to that pixel as with the left button alone.
    void Placer(TFenCourbe& fenetre, const QPoint& position);

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Relache(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Touche(TFenCourbe& fenetre, QKeyEvent* event) override;
    bool DoubleClic(TFenCourbe& fenetre, QMouseEvent* event) override;
    bool ClicLegende(TFenCourbe& fenetre, int variable) override;
    void ApresTrace(TFenCourbe& fenetre) override;
    void Activation(TFenCourbe& fenetre, bool active) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    void Terminer() override;

private:
    // What this object drew in a window's picture and the cursor it replaced there.
    struct Trace {
        int cadres = -1; // the window's frame count when it was drawn
        bool origine = false;
        QPoint posOrigine;
        bool curseurSauve = false;
        bool avaitCurseur = false;
        QCursor curseur;
    };

    void CreerMenu();
    ReticuleFenetre* Record(TFenCourbe& fenetre) const;
    Trace& TraceDe(TFenCourbe& fenetre);
    // A new frame took the marks away.
    void Verifier(TFenCourbe& fenetre);
    // The crosshair becomes active in a window.
    void ActiverDans(TFenCourbe& fenetre);
    void FinDans(TFenCourbe& fenetre);
    void Bouger(TFenCourbe& fenetre, const QPoint& souris, bool gaucheSeul);
    void Lignes(TFenCourbe& fenetre, const QPoint& p, std::uint32_t rvb);
    void Dessiner(TFenCourbe& fenetre, const QPoint& p);
    void Effacer(TFenCourbe& fenetre);
    void DessinerOrigine(TFenCourbe& fenetre);
    void EffacerOrigine(TFenCourbe& fenetre);
    // Everything drawn again (activation, after a plotting).
    void Montrer(TFenCourbe& fenetre);
    void Cacher(TFenCourbe& fenetre);
    void AfficherValeurs(TFenCourbe& fenetre);
    void ActualiserMenu(TFenCourbe& fenetre);
    // Any item but "Lié à une courbe" ends the wait for a curve.
    void FinAttente();
    // The window the menu acts on.
    TFenCourbe* Cible() const;
    void Mouvement(int mouvement);
    void PleinEcran();

    Travail& travail_;
    ReparteurOutils& reparteur_;
    std::map<int, Trace> traces_;
    QPointer<TFenCourbe> cible_;
    QMenu* menu_ = nullptr;
    QMenu* deplacement_ = nullptr;
    QActionGroup* mouvements_ = nullptr;
    QAction* vide_ = nullptr;
    bool barre_ = false;
};

} // namespace pelavorine
