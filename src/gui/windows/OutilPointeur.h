#pragma once

#include "core/windows/SaisiePointeur.h"
#include "gui/windows/OutilFenetre.h"

#include <QCursor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace pelavorine {

class ReparteurOutils;
class Travail;

// "&Pointeur", tool 3 of the set, with its deletion rectangle, tool 5: each left click in the
// pointer's curve window adds a point to the ordinate (and abscissa) variable chosen in the
// dialog; the pop-up menu takes back the last points or deletes a framed set. The rules are
// the core's `SaisiePointeur`; this view converts pixels, draws and shows the menu.
class OutilPointeur : public QObject, public OutilFenetre {
    Q_OBJECT
public:
    static constexpr const char* PageAide = "\\Outils\\OutilPointeur.htm";

    OutilPointeur(Travail& travail, ReparteurOutils& reparteur, QObject* parent = nullptr);
    ~OutilPointeur() override;

    // The desk gives them: the curve window of a number, bringing one to the front, the
    // dialog, full screen.
    std::function<TFenCourbe*(int)> courbe;
    std::function<void(int)> montrerFenetre;
    std::function<void()> parametres;
    std::function<void(int)> pleinEcran;

    SaisiePointeur& Saisie() { return saisie_; }
    // `PopUpMenuPointeur`, also the window's tool menu bar.
    QMenu* Menu() const { return menu_; }
    QAction* Item(const QString& nomObjet) const;

    // After "Saisir": the capture starts in the pointer's window.
    void Lancer();
    // End of the capture ("Terminer", Escape, "Quitter").
    void Fin();
    // The menu's operations.
    void SupprimerDernier();
    void SupprimerDesPoints();
    void ToutSupprimer();
    void ChoisirChiffres();
    void MontrerBarre(bool montrer);
    // A left click at that pixel of the pointer's window.
    void Capturer(TFenCourbe& fenetre, const QPoint& position);
    // The deletion rectangle is being drawn.
    bool Encadrement() const { return encadrement_; }

    // The cursors the program draws: 3, 4, 5 the circles, anything else the cross.
    static QCursor Curseur(int forme);

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Relache(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Touche(TFenCourbe& fenetre, QKeyEvent* event) override;
    void Peindre(TFenCourbe& fenetre, QPainter& peintre) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    int Fenetre() const override;
    void Terminer() override;

private:
    void CreerMenu();
    TFenCourbe* Cible() const;
    void FinEncadrement();
    // After a point in an image window: units, time variable, the video one frame on.
    void ApresCaptureImage(TFenCourbe& fenetre);
    void RestaurerCurseur(TFenCourbe& fenetre);
    // The pointer's shape, or the reference cursor while a relative capture awaits its
    // reference.
    QCursor CurseurSaisie() const;

    Travail& travail_;
    ReparteurOutils& reparteur_;
    SaisiePointeur saisie_;
    QMenu* menu_ = nullptr;
    QPointer<TFenCourbe> fenetre_;
    bool barre_ = false;
    // The rubber rectangle of the deletion, in pixels of the pointer's window.
    bool encadrement_ = false; // tool 5 waits for or draws its rectangle
    bool glisse_ = false;      // the left button is down
    QPoint depart_;
    QPoint fin_;
};

} // namespace pelavorine
