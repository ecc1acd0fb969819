/*
 * One pointer tool lives as long as the group. Installer makes it and wires it to the window zone
 * through callbacks, so the tool reaches curve windows only by their number. Ouvrir runs the
 * pointer dialog modally and, depending on the outcome, starts, ends or resumes the tool. The
 * command is allowed only when the current window holds a curve, and it does nothing while
 * synthesis editing is active.
 */
#include "gui/app/GestionnairesPointeur.h"

#include "core/bureau/CommandesBureau.h"
#include "core/travail/Travail.h"
#include "gui/app/BarreDesIcones.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/DialoguePointeur.h"
#include "gui/windows/OutilPointeur.h"

#include <QAction>
#include <QMdiSubWindow>

namespace pelavorine {

GestionnairesPointeur::GestionnairesPointeur(const ContexteCommandes& contexte)
    : contexte_(contexte) {}

GestionnairesPointeur::~GestionnairesPointeur() = default;

void GestionnairesPointeur::Installer(TableCommandes& table) {
    ZoneFenetres& zone = contexte_.fenetres;
    // Installer must run before Ouvrir, which dereferences outil_.
    outil_ = std::make_unique<OutilPointeur>(contexte_.travail, zone.Outils());
    outil_->courbe = [&zone](int n) { return zone.Courbe(n); };
    outil_->montrerFenetre = [&zone](int n) { zone.MontrerFenetre(n); };
    // The tool's own settings action reopens this same dialog.
    outil_->parametres = [this] { Ouvrir(); };
    outil_->pleinEcran = [&zone](int n) {
        if (QMdiSubWindow* s = zone.SousFenetre(n)) s->showMaximized();
    };
    table.Enregistrer(Commande::Pointeur,
                      {.executer =
                           [this] {
                               // The synthesis editing uses the command for itself.
                               if (contexte_.fenetres.Outils().Actif(outil::Synthese)) return;
                               Ouvrir();
                           },
                       .permise =
                           [this] {
                               // A null curve for the current window number means that window is
                               // not a curve window, so the command is greyed.
                               const TableFenetres& t = contexte_.travail.TableDesFenetres();
                               return contexte_.fenetres.Courbe(t.FenetreCourante()) != nullptr;
                           }});
}

void GestionnairesPointeur::Ouvrir() {
    Travail& travail = contexte_.travail;
    ZoneFenetres& zone = contexte_.fenetres;
    DialoguePointeur dialogue(travail, outil_->Saisie(),
                              travail.TableDesFenetres().FenetreCourante(), &contexte_.bureau);
    // Taken before the dialog runs, because the dialog can change the tool's state; only the
    // IssueAucune case uses it.
    const bool avant = travail.pointeur.actif && zone.Outils().Actif(outil::Pointeur);
    // `BoutonPointeur` is pressed while the dialog is open; afterwards it shows the tool set.
    QAction* bouton = contexte_.icones.Icone(Commande::Pointeur);
    if (bouton) {
        // The action is made checkable on each opening so that it can show as pressed during the
        // dialog.
        bouton->setCheckable(true);
        bouton->setChecked(true);
    }
    const auto issue = dialogue.Executer();
    // After the dialog the button shows whether the pointer tool is really active, not the outcome
    // chosen.
    if (bouton) bouton->setChecked(zone.Outils().Actif(outil::Pointeur));
    switch (issue) {
    case DialoguePointeur::IssueSaisie:
        // The other tools end; a capture already running goes on with the new settings.
        if (!zone.Outils().Actif(outil::Pointeur)) zone.TerminerOutils();
        travail.pointeur.actif = true;
        outil_->Lancer();
        break;
    case DialoguePointeur::IssueQuitter:
        // Quitting ends the pointer tool even if it was running before the dialog opened.
        outil_->Fin();
        break;
    case DialoguePointeur::IssueAucune:
        // Closed otherwise while capturing: the capture window comes back to the front.
        if (avant) outil_->Lancer();
        break;
    }
}

} // namespace pelavorine
