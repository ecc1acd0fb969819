/*
 * The notes window is made on first need by Creer, which wires its callbacks to the desk and the
 * work, and it is held in a guarded pointer, so a window that was closed and deleted reads as
 * null. Installer registers the notes command and also takes over the work's notes-change
 * callback. Through that callback, resetting, reading and showing notes reach this group, and the
 * work needs no knowledge of windows. Montrer places the window once inside the desk's area and
 * afterwards only shows it. The destructor clears the callback before the group goes.
 */
#include "gui/app/GestionnairesNotes.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/GestionnairesImpression.h"
#include "gui/app/TableCommandes.h"
#include "gui/notes/TFicheNotes.h"
#include "gui/ui/SaisieGrecque.h"
#include "gui/ui/SelecteurGrec.h"

#include <QMdiArea>
#include <QTimer>

namespace pelavorine {

// The work outlives this group, so its callback must stop capturing this before the group is
// destroyed.
GestionnairesNotes::~GestionnairesNotes() {
    contexte_.travail.notes.changement = nullptr;
    delete fiche_;
}

void GestionnairesNotes::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::FeuilleNotes, {.executer = [this] { AfficherNotes(); }});
    // Assigning replaces any earlier handler: the work keeps a single one.
    contexte_.travail.notes.changement = [this](NotesTravail::Changement c) {
        switch (c) {
        case NotesTravail::Changement::Effacees:
            EffacerNotes();
            break;
        case NotesTravail::Changement::Lues:
            // Creer is used because a work file may bring notes before the window was ever opened;
            // the window is then made without being shown, and reloads.
            Creer()->Recharger();
            break;
        case NotesTravail::Changement::AAfficher:
            // Shown over the work just read, which stays unmodified, once the read is over:
            // the work's windows take their places first.
            QTimer::singleShot(0, Creer(), [this] {
                Montrer();
                fiche_->raise();
            });
            break;
        }
    };
}

TFicheNotes* GestionnairesNotes::Fiche() const {
    return fiche_;
}

TFicheNotes* GestionnairesNotes::Creer() {
    if (fiche_) return fiche_;
    FenetrePrincipale& bureau = contexte_.bureau;
    Travail& travail = contexte_.travail;
    fiche_ = new TFicheNotes(travail, &bureau);
    // Each callback captures the desk by reference, and the desk is the window's parent, so it
    // outlives them.
    fiche_->enregistrerTravail = [&bureau] { bureau.Executer(Commande::Enregistrer); };
    fiche_->travailModifie = [&bureau] { bureau.ActualiserTitre(); };
    fiche_->grecDisponible = [&bureau] { return bureau.Saisie() && bureau.Saisie()->Disponible(); };
    fiche_->ouvrirSelecteurGrec = [&bureau](QWidget* cible) {
        if (bureau.Selecteur()) bureau.Selecteur()->Ouvrir(cible);
    };
    // The desk's shared printer is prepared for this work on each request before it is handed out.
    fiche_->imprimante = [&bureau, &travail]() -> QPrinter* {
        ImprimanteBureau& i = ImprimanteBureau::De(bureau);
        i.Preparer(travail);
        return &i.imprimante;
    };
    return fiche_;
}

void GestionnairesNotes::Montrer() {
    // The first time, inside the desk's window area: the desk's menu and icons stay in sight.
    if (!place_) {
        place_ = true;
        const QWidget* zone = contexte_.bureau.Zone();
        fiche_->move(zone->mapToGlobal(QPoint(20, 20)));
    }
    fiche_->show();
}

void GestionnairesNotes::AfficherNotes() {
    TFicheNotes* fiche = Creer();
    if (fiche->isMinimized()) fiche->showNormal();
    Montrer();
    fiche->raise();
    fiche->activateWindow();
    // Opening the notes counts as a change to the work, and the title is refreshed to show it.
    contexte_.travail.modifie = true;
    contexte_.bureau.ActualiserTitre();
}

void GestionnairesNotes::EffacerNotes() {
    // If the window was never made, or was closed and deleted, there is nothing to empty.
    if (!fiche_) return;
    fiche_->Effacer();
    fiche_->close();
}

} // namespace pelavorine
