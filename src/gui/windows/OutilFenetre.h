#pragma once

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPoint;

namespace pelavorine {

class TFenCourbe;

// A tool of the program's active tool set (zoom, crosshair, selection…). It registers with
// the dispatcher under its number; while that number is in the set, the dispatcher gives it
// the events of the curve windows in the set's order of precedence. A tool that is one object
// for the whole program keeps, per window, what it needs in that window's record.
class OutilFenetre {
public:
    virtual ~OutilFenetre() = default;

    virtual void Appui(TFenCourbe&, QMouseEvent*) {}
    // `position` is the mouse kept inside the plot area.
    virtual void Deplacement(TFenCourbe&, QMouseEvent*, const QPoint& /*position*/) {}
    virtual void Relache(TFenCourbe&, QMouseEvent*) {}
    virtual void Touche(TFenCourbe&, QKeyEvent*) {}
    // True when the tool used the double click (the window then does nothing else).
    virtual bool DoubleClic(TFenCourbe&, QMouseEvent*) { return false; }
    // A name of the window's legend was clicked (slot of its variable); true when used.
    virtual bool ClicLegende(TFenCourbe&, int) { return false; }
    // Drawn on the widget over the window's picture at each paint (rubber rectangles).
    virtual void Peindre(TFenCourbe&, QPainter&) {}
    // The window has just plotted its curves into its picture: marks drawn there before are
    // gone and are drawn again.
    virtual void ApresTrace(TFenCourbe&) {}
    // The window is activated (true) or deactivated.
    virtual void Activation(TFenCourbe&, bool) {}
    // The window is resized or closed: what the tool drew there no longer matches.
    virtual void FenetreChangee(TFenCourbe&) {}
    // The window this tool works in when it is bound to one (pointer), 0 otherwise.
    virtual int Fenetre() const { return 0; }
    // End of all tools: the tool leaves the set and undoes what it drew.
    virtual void Terminer() {}
};

} // namespace pelavorine
