#pragma once

#include "core/windows/OutilsActifs.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace pelavorine {

class OutilFenetre;
class TFenCourbe;

// The program's active tool set and the dispatch of the curve windows' events to its tools.
// Tools register under their number; the windows hand every mouse and key event here first
// and do their own handling only when no tool took it.
class ReparteurOutils : public QObject {
    Q_OBJECT
public:
    explicit ReparteurOutils(QObject* parent = nullptr);
    ~ReparteurOutils() override;

    const OutilsActifs& Actifs() const { return actifs_; }
    bool Actif(int numero) const { return actifs_.Actif(numero); }
    bool Aucun() const { return actifs_.Aucun(); }
    // Adding or removing a number tells the desk (buttons, menus).
    void Demarrer(int numero);
    void Arreter(int numero);

    // The tool that acts for a number (not owned; it unregisters itself by passing nullptr).
    void Inscrire(int numero, OutilFenetre* outil);
    OutilFenetre* Outil(int numero) const;

    // Ends all tools: the crosshair in every window, the graphic copy's rectangle, the zoom,
    // the pointer, the tangent and the synthesis editing, in that order. The curve-part
    // selection is not ended here: it ends by its own validation or cancel.
    void TerminerOutils();

    // The desk is in its modal-tool state while a tool waits for the user (the selection):
    // the window tabs are disabled meanwhile.
    void FixerEtatModal(bool modal);
    bool EtatModal() const { return modal_; }

    // The info line of the desk (empty text: cleared) and the beep; the desk sets them, tests
    // may record them.
    std::function<void(const QString&, const QColor&)> ligneInfo;
    std::function<void()> bip;
    void AfficherInfo(const QString& texte, const QColor& couleur = QColor()) const;
    void Bip() const;

    // The window's events; true when a tool used the event.
    bool Appui(TFenCourbe& fenetre, QMouseEvent* event);
    bool Deplacement(TFenCourbe& fenetre, QMouseEvent* event);
    bool Relache(TFenCourbe& fenetre, QMouseEvent* event);
    bool Touche(TFenCourbe& fenetre, QKeyEvent* event);
    bool DoubleClic(TFenCourbe& fenetre, QMouseEvent* event);
    bool ClicLegende(TFenCourbe& fenetre, int variable);
    void Peindre(TFenCourbe& fenetre, QPainter& peintre);
    void ApresTrace(TFenCourbe& fenetre);
    void Activation(TFenCourbe& fenetre, bool active);
    void FenetreChangee(TFenCourbe& fenetre);

signals:
    // The set changed: the desk shows its tool buttons pressed or released.
    void outilsChanges();
    // All tools were ended (the desk shows its cancel-tool button pressed).
    void outilsTermines();
    void etatModalChange(bool modal);

private:
    // Tools active now, in their number order, with a registered object.
    template <typename F> bool PourActifs(F&& appel);
    bool SurFenetreOutil(int numero, const TFenCourbe& fenetre) const;

    OutilsActifs actifs_;
    std::array<OutilFenetre*, outil::NbOutils> outils_{};
    bool modal_ = false;
};

} // namespace pelavorine
