/*
 * Draws one comment of a curve window as a small child control and lets the user drag it, hide it
 * or open its menu. The control never holds the comment itself: each method looks up the entry by
 * index_ in the window's data through the shared CommentairesFenetre, and does nothing when the
 * index no longer fits. Placer sizes and places the control from the comment and the window's
 * world. Noter keeps a copy of the entry as it was last placed, and Reprendre compares that copy
 * with the current entry to decide whether the font reference and the hiding start again.
 */
#include "gui/windows/TCommentaire.h"

#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/TexteCommentaire.h"
#include "dessin/DessinCommentaire.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/EntreeMenu.h"
#include "gui/windows/TFenCourbe.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace pelavorine {

// The menu's actions capture this and call back with index_ read at click time, so a later
// FixerIndex keeps every entry pointing at the right comment.
TCommentaire::TCommentaire(CommentairesFenetre& commentaires, int index, QWidget* parent)
    : QWidget(parent), commentaires_(commentaires), index_(index) {
    setObjectName(QStringLiteral("Commentaire"));
    setCursor(Qt::SizeAllCursor);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMenuCommentaires"));
    // The title entry has an empty callback and is disabled, so it only labels the menu.
    AjouterEntree(menu_, this, "ItemTitre", tr("-- COMMENTAIRE --"), {})->setEnabled(false);
    AjouterEntree(menu_, this, "ItemModifier", tr("&Modifier"),
                  [this] { commentaires_.Modifier(index_); });
    AjouterEntree(menu_, this, "ItemCacher", tr("&Cacher"),
                  [this] { commentaires_.Cacher(index_); });
    QAction* supprimer = AjouterEntree(menu_, this, "ItemSupprimer", tr("&Supprimer"),
                                       [this] { commentaires_.Supprimer(index_, true); });
    // Delete is attached to the entry as its shortcut key.
    supprimer->setShortcut(QKeySequence(Qt::Key_Delete));
    AjouterEntree(menu_, this, "ItemToutCacher", tr("Tout C&acher"),
                  [this] { commentaires_.ToutCacher(); });
    AjouterEntree(menu_, this, "ItemToutAfficher", tr("Tout &Afficher"),
                  [this] { commentaires_.ToutAfficher(); });
}

// Null when the window has no data or the index is out of range, e.g. index 3 with three comments;
// every caller returns early on null.
CommentaireFenetre* TCommentaire::Commentaire() const {
    DonneesFenetre* f = commentaires_.Fenetre().Donnees();
    if (!f || index_ < 0 || index_ >= f->commentaires.size()) return nullptr;
    return &f->commentaires[index_];
}

QStringList TCommentaire::LignesAffichees() const {
    const CommentaireFenetre* c = Commentaire();
    // Values are taken from the current work's variables at each call, so the text follows them;
    // no comment gives an empty list.
    return c ? commentaire::LignesAffichees(*c, commentaires_.TravailCourant().Variables())
             : QStringList();
}

// Only hides: showing again is left to Placer, which reads cache_.
void TCommentaire::FixerCache(bool cache) {
    cache_ = cache;
    if (cache) hide();
}

// Order matters: the font size comes from reference_, the measures from that size, the box from
// the measures, and Noter runs after setGeometry so vu_ records the entry as placed.
void TCommentaire::Placer() {
    CommentaireFenetre* c = Commentaire();
    if (!c) return;
    TFenCourbe& fenetre = commentaires_.Fenetre();
    const int taille =
        commentaire::TailleAjustee(reference_, fenetre.width(), fenetre.height(), c->taille);
    const RenduCommentaire rendu = commentaires_.Rendu(*c, taille);
    const QRect boite =
        commentaire::FixerDimensions(*c, fenetre.Monde(), LignesAffichees(), rendu.mesures);
    setGeometry(boite);
    Noter();
    // A comment shows when it has text, a positive left, and is not hidden by the user.
    setVisible(!cache_ && !boite.isEmpty() && boite.left() > 0);
    update();
}

// Keeps a full copy, not a pointer, so a later change to the list's entry can be detected by
// comparison.
void TCommentaire::Noter() {
    if (const CommentaireFenetre* c = Commentaire()) vu_ = *c;
}

void TCommentaire::Reprendre() {
    const CommentaireFenetre* c = Commentaire();
    // With no copy yet, or an entry equal to the copy, the reference and the hiding are kept; vu_
    // itself is not refreshed here.
    if (!c || !vu_ || *vu_ == *c) return;
    reference_ = {};
    cache_ = false;
}

void TCommentaire::paintEvent(QPaintEvent*) {
    const CommentaireFenetre* c = Commentaire();
    if (!c) return;
    TFenCourbe& fenetre = commentaires_.Fenetre();
    QPainter p(this);
    // Clipped to the plot area.
    p.setClipRect(fenetre.ZoneTrace().translated(-pos()));
    // The size is adjusted to the window only once the reference is fixed; before that the
    // comment's own size is used.
    RenduCommentaire rendu = commentaires_.Rendu(
        *c, reference_.Fixee() ? commentaire::TailleAjustee(reference_, fenetre.width(),
                                                            fenetre.height(), c->taille)
                               : c->taille);
    // Only the control that CommentairesFenetre reports as active is drawn as active.
    rendu.actif = CommentairesFenetre::Actif() == this;
    PeindreCommentaire(p, *c, LignesAffichees(), size(), rendu);
}

void TCommentaire::mousePressEvent(QMouseEvent* event) {
    commentaires_.Activer(this);
    if (event->button() == Qt::LeftButton) {
        // The grab point is in the control's coordinates: a press at (10,5) and the mouse later at
        // (110,55) in the parent moves the control to (100,50).
        prise_ = event->position().toPoint();
        glisse_ = true;
        raise();
    } else if (event->button() == Qt::RightButton) {
        glisse_ = false;
        // A right press cancels any drag before the menu opens.
        menu_->popup(event->globalPosition().toPoint());
    }
    event->accept();
}

void TCommentaire::mouseMoveEvent(QMouseEvent* event) {
    if (!glisse_ || !(event->buttons() & Qt::LeftButton)) return;
    move(mapToParent(event->position().toPoint()) - prise_);
}

void TCommentaire::mouseReleaseEvent(QMouseEvent* event) {
    if (!glisse_ || event->button() != Qt::LeftButton) return;
    glisse_ = false;
    CommentaireFenetre* c = Commentaire();
    if (!c) return;
    TFenCourbe& fenetre = commentaires_.Fenetre();
    // FinGlisser gives the final geometry from the comment, the dropped geometry and the world;
    // the work is then marked modified.
    setGeometry(commentaire::FinGlisser(*c, geometry(), fenetre.Monde()));
    Noter();
    update();
    commentaires_.TravailCourant().modifie = true;
}

void TCommentaire::mouseDoubleClickEvent(QMouseEvent* event) {
    glisse_ = false;
    // Any double click ends a drag; only the left one opens the comment for editing.
    if (event->button() == Qt::LeftButton) commentaires_.Modifier(index_);
}

} // namespace pelavorine
