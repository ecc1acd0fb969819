/*
 * Implements the tangent tool. It registers itself with the dispatcher under outil::Tangente for
 * its whole lifetime and receives presses and moves from it. Each position goes to the
 * SuiviTangente tracker, which answers with nothing to do, erase, or draw a line. The line is
 * drawn by inverting pixels, so drawing the same line twice removes it. trace_, fenetreTrace_ and
 * cadres_ record what is on screen, so that erasing only inverts again on the frame the line was
 * drawn on. Demarrer must come first, because Bouger ignores positions while the tool is not in
 * the set.
 */
#include "gui/windows/OutilTangente.h"

#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace pelavorine {

namespace {

const QColor kFondEquation(255, 255, 0); // yellow
const QColor kRouge(255, 0, 0);

} // namespace

OutilTangente::OutilTangente(Travail& travail, ReparteurOutils& reparteur, QObject* parent)
    : QObject(parent), travail_(travail), reparteur_(reparteur) {
    reparteur_.Inscrire(outil::Tangente, this);
}

// Unregistering with nullptr makes the dispatcher's Outil return nullptr for this number, so no
// event reaches the destroyed object.
OutilTangente::~OutilTangente() {
    reparteur_.Inscrire(outil::Tangente, nullptr);
}

QCursor OutilTangente::Curseur() {
    // A small curve and its tangent touching at the hot spot, in black over a white edge.
    QPixmap image(32, 32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    // There are two passes over the same shapes: a 3-pixel white stroke, then a 1-pixel black one
    // on top, which leaves a white edge around the black.
    for (const auto& [couleur, largeur] : {std::pair{QColor(Qt::white), 3}, {Qt::black, 1}}) {
        p.setPen(QPen(couleur, largeur));
        p.drawLine(4, 24, 28, 8);                    // the tangent
        // Qt arc angles are in sixteenths of a degree, so this draws 120 degrees starting at 30
        // degrees.
        p.drawArc(4, 20, 24, 24, 30 * 16, 120 * 16); // the curve under it
        p.drawLine(16, 12, 16, 20);                  // the point's mark
    }
    p.end();
    // The tangent from (4,24) to (28,8) falls 8 pixels over 16 columns, so at x=16 it is at y=16,
    // exactly the hot spot.
    return QCursor(image, 16, 16);
}

// --- Start and end ------------------------------------------------------------------------------

void OutilTangente::Demarrer() {
    suivi_.Demarrer();
    // Clearing trace_ means a line recorded from an earlier run is never inverted again on a
    // picture that no longer holds it.
    trace_ = false;
    reparteur_.Demarrer(outil::Tangente);
}

void OutilTangente::Fin() {
    // The line is erased first, while fenetreTrace_ still names its window. Then the set is left,
    // the info line is cleared and the cursor is given back.
    Effacer();
    reparteur_.Arreter(outil::Tangente);
    reparteur_.AfficherInfo(QString());
    RendreCurseur();
}

void OutilTangente::Terminer() {
    // Called by the dispatcher's TerminerOutils, so ending all tools takes the same path as a
    // right click.
    Fin();
}

void OutilTangente::RendreCurseur() {
    if (fenetreCurseur_) {
        // When the window had no cursor of its own, unsetCursor lets it inherit one again instead
        // of fixing the saved value on it.
        if (avaitCurseur_)
            fenetreCurseur_->setCursor(curseurSauve_);
        else
            fenetreCurseur_->unsetCursor();
    }
    // Clearing the pointer makes a second call do nothing.
    fenetreCurseur_ = nullptr;
}

void OutilTangente::ChangerFenetre(TFenCourbe& fenetre) {
    reparteur_.AfficherInfo(QString());
    // The previous window's cursor is restored before this one's is saved, so at most one window
    // carries the tangent cursor.
    RendreCurseur();
    fenetreCurseur_ = &fenetre;
    avaitCurseur_ = fenetre.testAttribute(Qt::WA_SetCursor);
    curseurSauve_ = fenetre.cursor();
    fenetre.setCursor(Curseur());
    fenetre.setFocus();
}

// --- Drawing ------------------------------------------------------------------------------------

void OutilTangente::Trait(TFenCourbe& fenetre) {
    // Not-XOR: red on white shows red, and drawing it again takes it away.
    fenetre.DessinerInverse([this](QPainter& peintre) {
        peintre.setPen(QPen(kRouge, 1));
        peintre.drawLine(ligne_.x1, ligne_.y1, ligne_.x2, ligne_.y2);
    });
}

void OutilTangente::Dessiner(TFenCourbe& fenetre, const LigneTangente& ligne) {
    // Cleared first, so an invisible line leaves nothing recorded as drawn.
    trace_ = false;
    if (!ligne.visible) return;
    ligne_ = ligne;
    fenetreTrace_ = &fenetre;
    Trait(fenetre);
    trace_ = true;
    // The frame count at drawing time is what lets Effacer and ApresTrace tell whether the picture
    // has been redrawn since.
    cadres_ = fenetre.NbCadres();
}

void OutilTangente::Effacer() {
    // A frame drawn since has already taken the line away.
    if (trace_ && fenetreTrace_ && fenetreTrace_->NbCadres() == cadres_) Trait(*fenetreTrace_);
    trace_ = false;
}

void OutilTangente::Redessiner(TFenCourbe& fenetre) {
    fenetre.DessinerCadre();
    fenetre.DessinerCourbes();
    fenetre.DessinerCommentaires();
}

// --- Mouse --------------------------------------------------------------------------------------

void OutilTangente::Bouger(TFenCourbe& fenetre, const QPoint& position) {
    const DonneesFenetre* d = fenetre.Donnees();
    // Positions are ignored when the window has no data or the tool is not in the set.
    if (!d || !reparteur_.Actif(outil::Tangente)) return;
    fenetre.SelectionnerMonde();
    const EtapeTangente e =
        suivi_.Deplacement(fenetre.Numero(), *d, fenetre.Monde(), travail_.Variables(),
                           travail_.nombres, position.x(), position.y());
    // The cursor is switched before any drawing, when the tracker reports that the mouse entered
    // another window.
    if (e.changementFenetre) ChangerFenetre(fenetre);
    switch (e.action) {
    case EtapeTangente::Rien:
        break;
    case EtapeTangente::Effacer:
        // The polar notice stays while nothing is drawn.
        if (!e.texte.isEmpty()) reparteur_.AfficherInfo(e.texte, kFondEquation);
        if (trace_) {
            Effacer();
            reparteur_.AfficherInfo(QString());
        }
        break;
    case EtapeTangente::Tracer:
        // The old line must be inverted away before the new one is drawn; otherwise it would stay
        // on the picture.
        Effacer();
        Dessiner(fenetre, e.ligne);
        reparteur_.AfficherInfo(e.texte, kFondEquation);
        break;
    }
    if (!e.erreur.isEmpty()) {
        // The error is reported and all tools are ended, which reaches Fin through Terminer.
        travail_.hote().Erreur(e.erreur);
        reparteur_.TerminerOutils();
    }
}

void OutilTangente::Deplacement(TFenCourbe& fenetre, QMouseEvent*, const QPoint& position) {
    Bouger(fenetre, position);
}

void OutilTangente::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Fin();
        return;
    }
    const Projection& m = fenetre.Monde();
    const QPoint souris = event->position().toPoint();
    const PositionBornee p =
        BornerPosition(souris.x(), souris.y(), m.L(), m.W(), m.H(), m.B(), false);
    Bouger(fenetre, QPoint(p.x, p.y));
    if (event->button() == Qt::LeftButton && reparteur_.Actif(outil::Tangente) && suivi_.Valide())
        Memoriser(fenetre);
}

void OutilTangente::Memoriser(TFenCourbe& fenetre) {
    const Memorisation m = suivi_.Memoriser(travail_.Variables());
    // A special ordinate only gives an information message, and nothing is stored.
    if (m.ordonneeSpeciale) {
        travail_.hote().Information(MessageOrdonneeSpeciale());
        return;
    }
    if (m.variable == 0) {
        travail_.hote().Erreur(MessageMemorisationImpossible());
        return;
    }
    // The work is marked modified only once the tangent has been stored.
    travail_.modifie = true;
    // Windows the stored tangent left are erased and redrawn. This is skipped when the desk gave
    // no courbe lookup, and for the current window, which is redrawn just below.
    for (int n : m.fenetresQuittees)
        if (TFenCourbe* autre = courbe ? courbe(n) : nullptr; autre && autre != &fenetre) {
            autre->Effacer();
            Redessiner(*autre);
        }
    Redessiner(fenetre);
    // The variable lists show the new tangent.
    travail_.DemanderMiseAJour(demande::Tableur);
}

// --- Window events ------------------------------------------------------------------------------

void OutilTangente::ApresTrace(TFenCourbe& fenetre) {
    // A new frame took the line away: it comes back under the mouse.
    if (!trace_ || fenetreTrace_ != &fenetre || fenetre.NbCadres() == cadres_) return;
    // Inverting on the new frame and recording its count lets Effacer remove the line from this
    // frame later.
    Trait(fenetre);
    cadres_ = fenetre.NbCadres();
}

void OutilTangente::FenetreChangee(TFenCourbe& fenetre) {
    // Resized or closed: the line is gone with the picture, the next move draws it again.
    if (fenetreTrace_ != &fenetre) return;
    trace_ = false;
    // The tracker forgets its point, so the next move counts as new and draws the line again.
    suivi_.OublierPoint();
}

} // namespace pelavorine
