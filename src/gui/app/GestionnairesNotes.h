#pragma once

#include "gui/app/ContexteCommandes.h"
#include "gui/app/GroupeCommandes.h"

#include <QPointer>

namespace pelavorine {

class TFicheNotes;

// "Feuille de &notes" (Ctrl+N) and its icon: the notes window, made when first needed. It
// follows the work: emptied and closed when the work is reset, reloaded when a work file
// gives notes, shown after a whole read when the work asks for it (option 0x2000).
class GestionnairesNotes : public GroupeCommandes {
public:
    explicit GestionnairesNotes(const ContexteCommandes& contexte) : contexte_(contexte) {}
    ~GestionnairesNotes() override;

    void Installer(TableCommandes& table) override;

    // AfficherNotes: made when missing, restored when minimised, shown; the work is marked
    // modified.
    void AfficherNotes();
    // EffacerNotes: emptied, default font, closed.
    void EffacerNotes();
    TFicheNotes* Fiche() const;

private:
    TFicheNotes* Creer();
    void Montrer();

    ContexteCommandes contexte_;
    QPointer<TFicheNotes> fiche_;
    bool place_ = false;
};

} // namespace pelavorine
