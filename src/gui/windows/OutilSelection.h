#pragma once

#include "core/store/FenetresVariables.h"
#include "core/windows/Projection.h"
#include "gui/windows/OutilFenetre.h"

#include <QCursor>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace pelavorine {

class ReparteurOutils;
class Travail;

// What a tool that asked for a part of a curve gets back.
struct PartieChoisie {
    bool demarree = false;  // the curve was shown in the window (else a beep, nothing else)
    bool validee = false;   // "&Valider", Enter or a double click; false when cancelled
    SelectionFenetre plage; // the window's range at the end (1..0: the whole curve)
};

// The curve-part selection, tool 4 of the set: two vertical markers in one curve window,
// placed and dragged with the mouse or moved with the keys, that delimit the index range of a
// curve. One at a time for the whole program; while it works the desk is in its modal-tool
// state. Ending all tools does not end it: only its validation or its cancel do.
class OutilSelection : public OutilFenetre {
public:
    OutilSelection(Travail& travail, ReparteurOutils& reparteur);
    ~OutilSelection() override;
    OutilSelection(const OutilSelection&) = delete;
    OutilSelection& operator=(const OutilSelection&) = delete;

    // Brings a window to the front and makes it current (the desk sets it).
    std::function<void(int numero)> montrerFenetre;

    // Starts on a curve shown in the window; `fin` runs with the window's range when the
    // selection ends. False, after a beep, when the curve is not shown there or a selection
    // already works.
    bool Demarrer(TFenCourbe& fenetre, int variable,
                  std::function<void(const SelectionFenetre&)> fin = {});
    // For the tools that work on a part of a curve: starts the selection, waits in a nested
    // event loop until it has ended, reads the range, then sets the window back to the whole
    // curve without markers for the next time.
    PartieChoisie Choisir(TFenCourbe& fenetre, int variable);

    bool Active() const { return actif_; }
    TFenCourbe* FenetreSelection() const;
    // `PopupMenuSelection`, also shown as the window's tool menu bar when tool menus stay
    // visible.
    QMenu* Menu() const { return menu_.get(); }

    // The menu's items.
    void Valider() { Finir(true); }
    void Abandonner() { Finir(false); }
    void Totalite();
    void Permuter();
    void PleinEcran();

    void Appui(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) override;
    void Relache(TFenCourbe& fenetre, QMouseEvent* event) override;
    void Touche(TFenCourbe& fenetre, QKeyEvent* event) override;
    bool DoubleClic(TFenCourbe& fenetre, QMouseEvent* event) override;
    void ApresTrace(TFenCourbe& fenetre) override;
    void FenetreChangee(TFenCourbe& fenetre) override;
    int Fenetre() const override;

private:
    void Finir(bool valider);
    // Draws and erases marker lines so that the picture shows the record's markers.
    void MontrerMarqueurs();
    void Inverser(TFenCourbe& fenetre, const std::vector<int>& colonnes);

    Travail& travail_;
    ReparteurOutils& reparteur_;
    std::unique_ptr<QMenu> menu_;
    QPointer<TFenCourbe> fenetre_;
    bool actif_ = false;
    bool validee_ = false;
    // The window's cursor before the selection (none of its own when not set).
    QCursor curseur_;
    bool curseurPropre_ = false;
    bool barre_ = false;      // the menu was made the window's tool menu bar
    bool pleinEcran_ = false; // "Plein &écran" maximised the window
    // The marker columns drawn in the window's picture, and the frame they were drawn on: a
    // new frame has none.
    std::vector<int> dessinees_;
    int cadre_ = -1;
    // The mapping the marker columns were placed with: when the window's size or world
    // changes, the markers keep their abscissas.
    Projection projection_;
};

} // namespace pelavorine
