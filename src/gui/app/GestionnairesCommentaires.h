#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

namespace pelavorine {

class CommentairesFenetre;

// "Commentaires" of "Edition" and its tool-bar button: create, delete, hide and show the
// comments of the current curve window.
class GestionnairesCommentaires : public GroupeCommandes {
public:
    explicit GestionnairesCommentaires(const ContexteCommandes& contexte) : contexte_(contexte) {}

    void Installer(TableCommandes& table) override;

private:
    // The comments of the current curve window, nullptr when it is not one.
    CommentairesFenetre* Courants() const;

    ContexteCommandes contexte_;
};

} // namespace pelavorine
