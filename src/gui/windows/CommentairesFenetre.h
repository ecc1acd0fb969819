#pragma once

#include "core/windows/CommentaireFenetre.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace pelavorine {

class TCommentaire;
class TFenCourbe;
class Travail;
struct RenduCommentaire;

// The comments of one curve window: one child control per entry of the window's list, made,
// placed and dropped as the list changes; creation and modification through the comment
// dialog; hiding, showing and deleting. The active comment (the one last clicked or edited)
// is program-wide.
class CommentairesFenetre : public QObject {
    Q_OBJECT
public:
    CommentairesFenetre(TFenCourbe& fenetre, Travail& travail);
    ~CommentairesFenetre() override;

    TFenCourbe& Fenetre() const { return fenetre_; }
    Travail& TravailCourant() const { return travail_; }

    // One control per comment of the list, each placed and repainted.
    void Synchroniser();
    // Every control placed again (after the window's frame or size changed), once the
    // events pending are handled.
    void PlacerPlusTard();
    int Nombre() const { return static_cast<int>(controles_.size()); }
    TCommentaire* Controle(int index) const;

    // "&Créer": the dialog on a new comment; true when a comment was added.
    bool Creer();
    // "&Modifier": the dialog on a copy of the comment.
    bool Modifier(int index);
    // Asks "Supprimer le commentaire" when `confirmer`; true when deleted.
    bool Supprimer(int index, bool confirmer);
    // After "Supprimer tous les commentaires".
    bool SupprimerTout();
    void Cacher(int index);
    void ToutCacher();
    void ToutAfficher();

    // The active comment, program-wide (nullptr when none).
    static TCommentaire* Actif();
    void Activer(TCommentaire* controle);
    // A press elsewhere in the window: no comment is active any more.
    void Desactiver();
    // The arrow keys move the active comment of this window, Delete deletes it; true when
    // the key was used.
    bool Touche(QKeyEvent* event);

    // Font, measures and colours of a comment drawn in this window.
    RenduCommentaire Rendu(const CommentaireFenetre& c, int taille) const;

private:
    void Modifie();
    void RepeindreTout();

    TFenCourbe& fenetre_;
    Travail& travail_;
    QList<QPointer<TCommentaire>> controles_;
    bool placementPrevu_ = false;
};

} // namespace pelavorine
