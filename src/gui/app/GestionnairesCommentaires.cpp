/*
 * Registers the four comment commands of the current curve window. Each one looks up that window's
 * comments when it runs, acts on them and then asks for a redraw. Each is enabled only while the
 * current window is a curve window.
 */
#include "gui/app/GestionnairesCommentaires.h"

#include "core/bureau/CommandesBureau.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/TFenCourbe.h"

namespace pelavorine {

CommentairesFenetre* GestionnairesCommentaires::Courants() const {
    TFenCourbe* courbe =
        contexte_.fenetres.Courbe(contexte_.travail.TableDesFenetres().FenetreCourante());
    return courbe ? &courbe->Commentaires() : nullptr;
}

void GestionnairesCommentaires::Installer(TableCommandes& table) {
    const auto permise = [this] { return Courants() != nullptr; };
    // Each command ends with the windows redrawn.
    const auto commande = [this, permise](void (*action)(CommentairesFenetre&)) {
        return TableCommandes::Gestionnaire{.executer =
                                                [this, action] {
                                                    // The comments are looked up again at run time
                                                    // rather than captured at registration, since the
                                                    // current window may have changed in between. With
                                                    // none, no redraw is asked either.
                                                    CommentairesFenetre* c = Courants();
                                                    if (!c) return;
                                                    action(*c);
                                                    contexte_.travail.DemanderMiseAJour(
                                                        demande::Redessiner);
                                                },
                                            .permise = permise};
    };
    table.Enregistrer(Commande::CommentaireCreer,
                      commande([](CommentairesFenetre& c) { c.Creer(); }));
    table.Enregistrer(Commande::CommentaireSupprimer,
                      commande([](CommentairesFenetre& c) { c.SupprimerTout(); }));
    table.Enregistrer(Commande::CommentaireCacher,
                      commande([](CommentairesFenetre& c) { c.ToutCacher(); }));
    table.Enregistrer(Commande::CommentaireAfficher,
                      commande([](CommentairesFenetre& c) { c.ToutAfficher(); }));
}

} // namespace pelavorine
