/*
 * Keeps one TCommentaire child control for each entry of the window's comment list, in list order,
 * so that control i shows comment i. Synchroniser brings the control list in line with the data,
 * and every command (create, modify, delete, hide, show) calls it after changing the data. The
 * active comment is a single pointer shared by all windows, so key handling first checks that it
 * belongs to this window. Edits set the work's modified flag and ask for a redraw.
 */
#include "gui/windows/CommentairesFenetre.h"

#include "gui/windows/OutilFleches.h"

#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/PlacementCommentaire.h"
#include "core/windows/TexteCommentaire.h"
#include "dessin/DessinCommentaire.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/TCommentaire.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheCommentaire.h"

#include <QKeyEvent>
#include <QTimer>

namespace pelavorine {

namespace {
// The QPointer becomes null by itself when the active control is destroyed.
QPointer<TCommentaire> actif;
} // namespace

CommentairesFenetre::CommentairesFenetre(TFenCourbe& fenetre, Travail& travail)
    : QObject(&fenetre), fenetre_(fenetre), travail_(travail) {}

CommentairesFenetre::~CommentairesFenetre() = default;

TCommentaire* CommentairesFenetre::Controle(int index) const {
    // Out of range gives nullptr, and so does a control whose widget is already gone.
    return index >= 0 && index < controles_.size() ? controles_.at(index).data() : nullptr;
}

void CommentairesFenetre::Synchroniser() {
    // A deferred placement still pending now has nothing to do, so its timer call is skipped.
    placementPrevu_ = false;
    const DonneesFenetre* f = fenetre_.Donnees();
    const int nombre = f ? static_cast<int>(f->commentaires.size()) : 0;
    // Controls are dropped from the end and added at the end, then each is renumbered, so the list
    // indexes match the data again. Example: 3 controls for 2 comments deletes the third.
    controles_.removeIf([](const QPointer<TCommentaire>& c) { return c.isNull(); });
    while (controles_.size() > nombre)
        delete controles_.takeLast().data();
    for (int i = 0; i < nombre; ++i) {
        if (i == controles_.size()) controles_ << new TCommentaire(*this, i, &fenetre_);
        controles_[i]->FixerIndex(i);
        controles_[i]->Reprendre();
        controles_[i]->Placer();
    }
}

void CommentairesFenetre::PlacerPlusTard() {
    if (placementPrevu_) return;
    placementPrevu_ = true;
    // A zero timer runs after the pending events, and repeated calls before it fires give one
    // Synchroniser.
    QTimer::singleShot(0, this, [this] {
        if (placementPrevu_) Synchroniser();
    });
}

RenduCommentaire CommentairesFenetre::Rendu(const CommentaireFenetre& c, int taille) const {
    RenduCommentaire r;
    r.police = PoliceCommentaire(c, taille);
    r.mesures = MesuresCommentaire(r.police, fenetre_.Cellule().cw, fenetre_.Cellule().ch);
    const DonneesFenetre* f = fenetre_.Donnees();
    r.fondFenetre = f ? DepuisWindows(f->couleur) : QColor(Qt::white);
    // The pen contrasts with the window: white on a black background, black on any other.
    r.crayon = r.fondFenetre == Qt::black ? QColor(Qt::white) : QColor(Qt::black);
    r.noirEtBlanc = fenetre_.NoirEtBlanc();
    return r;
}

void CommentairesFenetre::Modifie() {
    travail_.modifie = true;
    travail_.DemanderMiseAJour(demande::Redessiner);
}

void CommentairesFenetre::RepeindreTout() {
    for (const QPointer<TCommentaire>& c : controles_)
        if (c) c->update();
}

bool CommentairesFenetre::Creer() {
    DonneesFenetre* f = fenetre_.Donnees();
    if (!f) return false;
    // In the data-entry font.
    CommentaireFenetre nouveau = commentaire::Nouveau(*f, QStringLiteral("Times New Roman"));
    // The initial place: the centre of the window.
    const QPoint centre = fenetre_.rect().center();
    // The centre is stored both in pixels, cut to 16 bits, and in world units, through the
    // window's PWX/PWY.
    nouveau.gauche = static_cast<std::int16_t>(centre.x());
    nouveau.haut = static_cast<std::int16_t>(centre.y());
    nouveau.x = fenetre_.Monde().PWX(centre.x());
    nouveau.y = fenetre_.Monde().PWY(centre.y());
    TFicheCommentaire fiche(*this, nouveau, &fenetre_);
    if (fiche.exec() != QDialog::Accepted) return false;
    nouveau = fiche.Commentaire();
    if (commentaire::TexteVide(nouveau.lignes)) return false;
    // The data is fetched again because the modal dialog ran an event loop.
    f = fenetre_.Donnees();
    if (!f) return false;
    f->commentaires << nouveau;
    Synchroniser();
    // After Synchroniser the new comment is last in the list, so its control is the last one. The
    // reference records the window size and font size it was made at.
    TCommentaire* controle = controles_.value(controles_.size() - 1);
    if (controle) {
        controle->Reference() = {fenetre_.width(), fenetre_.height(), nouveau.taille};
        controle->Placer();
        Activer(controle);
    }
    Modifie();
    return true;
}

bool CommentairesFenetre::Modifier(int index) {
    TCommentaire* controle = Controle(index);
    if (!controle || !controle->Commentaire()) return false;
    Activer(controle);
    TFicheCommentaire fiche(*this, *controle->Commentaire(), &fenetre_);
    if (fiche.exec() != QDialog::Accepted) return false;
    const CommentaireFenetre copie = fiche.Commentaire();
    // A blank text keeps the comment as it was.
    if (commentaire::TexteVide(copie.lignes)) return false;
    // Read again after the dialog, for the same reason as in Creer.
    CommentaireFenetre* c = controle->Commentaire();
    if (!c) return false;
    // A new font size is the new reference for the window's present size.
    if (copie.taille != c->taille)
        controle->Reference() = {fenetre_.width(), fenetre_.height(), copie.taille};
    *c = copie;
    controle->Placer();
    Modifie();
    return true;
}

bool CommentairesFenetre::Supprimer(int index, bool confirmer) {
    DonneesFenetre* f = fenetre_.Donnees();
    if (!f || index < 0 || index >= f->commentaires.size()) return false;
    if (confirmer && !travail_.hote().Question(tr("Supprimer le commentaire"))) return false;
    f = fenetre_.Donnees();
    if (!f || index >= f->commentaires.size()) return false;
    f->commentaires.removeAt(index);
    // The control is taken out at this index before Synchroniser runs. Otherwise Synchroniser
    // would delete the last control, and each following control would show the wrong comment.
    if (index < controles_.size()) {
        TCommentaire* controle = controles_.takeAt(index).data();
        // The deletion waits for the event loop, since this may run from the control's own key
        // event. Hiding makes it vanish at once.
        if (controle) controle->deleteLater();
        if (controle) controle->hide();
    }
    actif = nullptr;
    Synchroniser();
    Modifie();
    return true;
}

bool CommentairesFenetre::SupprimerTout() {
    DonneesFenetre* f = fenetre_.Donnees();
    // An empty list returns false without asking.
    if (!f || f->commentaires.isEmpty()) return false;
    if (!travail_.hote().Question(tr("Supprimer tous les commentaires"))) return false;
    f = fenetre_.Donnees();
    if (!f) return false;
    f->commentaires.clear();
    for (const QPointer<TCommentaire>& c : controles_)
        if (c) {
            c->hide();
            c->deleteLater();
        }
    controles_.clear();
    actif = nullptr;
    Modifie();
    return true;
}

void CommentairesFenetre::Cacher(int index) {
    if (TCommentaire* c = Controle(index)) c->FixerCache(true);
    // A redraw is asked for even when the index matches no control.
    travail_.DemanderMiseAJour(demande::Redessiner);
}

void CommentairesFenetre::ToutCacher() {
    for (const QPointer<TCommentaire>& c : controles_)
        if (c) c->FixerCache(true);
    travail_.DemanderMiseAJour(demande::Redessiner);
}

void CommentairesFenetre::ToutAfficher() {
    // Run first so that every comment has a control to show.
    Synchroniser();
    for (const QPointer<TCommentaire>& c : controles_)
        if (c) {
            c->FixerCache(false);
            c->Placer();
        }
    travail_.DemanderMiseAJour(demande::Redessiner);
}

TCommentaire* CommentairesFenetre::Actif() {
    return actif.data();
}

void CommentairesFenetre::Activer(TCommentaire* controle) {
    TCommentaire* avant = actif.data();
    actif = controle;
    // The control that was active before is repainted so that it drops its selected look.
    if (avant && avant != controle) avant->update();
    RepeindreTout();
    // One selection at a time in a window: the arrows let theirs go.
    if (OutilFleches* fleches = OutilFleches::De(fenetre_.Reparteur()))
        fleches->Deselectionner(fenetre_);
    // The window comes to the front and takes the keys.
    fenetre_.setFocus(Qt::MouseFocusReason);
    if (QWidget* cadre = fenetre_.parentWidget()) cadre->raise();
}

void CommentairesFenetre::Desactiver() {
    TCommentaire* avant = actif.data();
    if (!avant) return;
    actif = nullptr;
    avant->update();
}

bool CommentairesFenetre::Touche(QKeyEvent* event) {
    TCommentaire* controle = actif.data();
    // The active comment may belong to another window, so it must be in this window's list and
    // visible.
    if (!controle || !controles_.contains(controle) || !controle->isVisible()) return false;
    CommentaireFenetre* c = controle->Commentaire();
    if (!c) return false;
    if (event->key() == Qt::Key_Delete) {
        // Delete counts as used even when the user refuses the deletion.
        Supprimer(controle->Index(), true);
        return true;
    }
    commentaire::Touche touche = commentaire::Touche::Gauche;
    switch (event->key()) {
    case Qt::Key_Left:
        touche = commentaire::Touche::Gauche;
        break;
    case Qt::Key_Up:
        touche = commentaire::Touche::Haut;
        break;
    case Qt::Key_Right:
        touche = commentaire::Touche::Droite;
        break;
    case Qt::Key_Down:
        touche = commentaire::Touche::Bas;
        break;
    default:
        return false;
    }
    QRect boite = controle->geometry();
    // Pousser moves the comment and its box, and the new geometry is applied and recorded only
    // when Pousser returns true. A key used at a limit still returns true.
    if (commentaire::Pousser(*c, boite, touche, fenetre_.Monde())) {
        controle->setGeometry(boite);
        controle->Noter();
        // The comment is marked as changed without asking for a redraw, since only the control
        // moved.
        travail_.modifie = true;
    }
    return true;
}

} // namespace pelavorine
