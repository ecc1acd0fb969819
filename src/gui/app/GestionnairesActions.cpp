/*
 * Runs the action windows of the desk: the time-base action in case 0 and the calculation actions
 * in cases 1..NbCalcul. Each case has a window built on demand, and each calculation action also
 * has an entry in the action menu. Installer registers the three commands, hooks the work's change
 * callback so that erased or read actions free or rebuild their windows, and ties the windows to
 * the spreadsheet's activation. Definir and DefinirTBase write the dialog's settings into the work
 * and then build, prepare and show the window, while Lues rebuilds every case from a file.
 */
#include "gui/app/GestionnairesActions.h"

#include "core/bureau/CommandesBureau.h"
#include "core/calc/ActionsCalcul.h"
#include "core/calc/ReglagesActions.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Demandes.h"
#include "core/store/Nombres.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"
#include "gui/acquisition/AcquisitionBureau.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/MenuBureau.h"
#include "gui/app/RafraichissementBureau.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/TableurBureau.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/calc/DialogueCreationAction.h"
#include "gui/calc/DialogueSuppressionAction.h"
#include "gui/calc/FenetreFeuille.h"
#include "gui/calc/TFicheAction.h"
#include "gui/tableur/TFicheTableur.h"
#include "gui/ui/BoitesMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace pelavorine {

namespace {

QString Tr(const char* texte) {
    return QCoreApplication::translate("GestionnairesActions", texte);
}

// The settings of action k (0: the time-base action), nullptr when it does not exist.
ReglagesAction* ReglagesDe(ActionsTravail& actions, int k) {
    if (k == 0) return actions.tbase ? &*actions.tbase : nullptr;
    return actions.Calcul(k);
}

} // namespace

// The callback is cleared and the spreadsheet connection cut before any window is freed, so
// neither the work nor an activation change can reach this object or its windows while it goes.
GestionnairesActions::~GestionnairesActions() {
    contexte_.travail.actions.changement = nullptr;
    QObject::disconnect(tableur_);
    for (int k = 0; k <= ActionsTravail::NbCalcul; ++k)
        Liberer(k);
}

// The action menu may be missing, in which case it is skipped; the three commands are registered
// either way.
void GestionnairesActions::Installer(TableCommandes& table) {
    table.Enregistrer(Commande::DefinirAction, {
                                                   .executer = [this] { Definir(QString()); },
                                               });
    table.Enregistrer(Commande::SupprimerAction,
                      {.executer = [this] { Supprimer(); },
                       .permise = [this] { return !contexte_.travail.actions.Vide(); }});
    // The existing window is shown only when both the window and the time-base settings exist;
    // otherwise the time-base dialog opens, as after Supprimer has reset the time base.
    table.Enregistrer(Commande::ActionTBase, {.executer = [this] {
                          if (fiches_[0] && contexte_.travail.actions.tbase)
                              Montrer(0);
                          else
                              DefinirTBase();
                      }});
    // Effacees frees all NbCalcul + 1 cases; Lues rebuilds them from the settings just read.
    contexte_.travail.actions.changement = [this](ActionsTravail::Changement c) {
        switch (c) {
        case ActionsTravail::Changement::Effacees:
            for (int k = 0; k <= ActionsTravail::NbCalcul; ++k)
                Liberer(k);
            break;
        case ActionsTravail::Changement::Lues:
            Lues();
            break;
        }
    };
    // Whether an action can be defined depends on what the last sheet run made: the menu
    // looks again each time it opens.
    if (QMenu* menu = contexte_.menus.Menu(Commande::MenuAction))
        QObject::connect(menu, &QMenu::aboutToShow, &contexte_.bureau,
                         [&bureau = contexte_.bureau] { bureau.ActualiserMenus(); });
    // The action windows stand aside while the spreadsheet is active.
    tableur_ = QObject::connect(&contexte_.bureau.Tableur(), &TableurBureau::activationChangee,
                                &contexte_.bureau, [this](bool actif) {
                                    // When active, every existing window is hidden; when inactive,
                                    // only those whose settings say visible come back. A case
                                    // without a window or without settings is skipped.
                                    ActionsTravail& actions = contexte_.travail.actions;
                                    for (int k = 0; k <= ActionsTravail::NbCalcul; ++k) {
                                        TFicheAction* f = fiches_[static_cast<std::size_t>(k)];
                                        const ReglagesAction* r = ReglagesDe(actions, k);
                                        if (!f || !r) continue;
                                        if (actif)
                                            f->hide();
                                        else if (r->visible)
                                            f->show();
                                    }
                                });
}

// Any k outside 0..NbCalcul gives nullptr, which makes Montrer a no-op for such a case.
TFicheAction* GestionnairesActions::Fiche(int k) const {
    return k >= 0 && k <= ActionsTravail::NbCalcul ? fiches_[static_cast<std::size_t>(k)].data()
                                                   : nullptr;
}

// The links capture this object and the desk's parts by reference, so a window must not call them
// once this object is gone; k is captured by value for choix.
LiensAction GestionnairesActions::Liens(int k) {
    LiensAction l;
    ZoneFenetres& fenetres = contexte_.fenetres;
    FenetrePrincipale& bureau = contexte_.bureau;
    Travail& travail = contexte_.travail;
    l.courbe = [&fenetres](int n) { return fenetres.Courbe(n); };
    l.feuilleModifiee = [&fenetres, &bureau] {
        // The calculation window shows the rewritten line; the spreadsheet, when shown, the
        // new values.
        if (FenetreFeuille* f = fenetres.Feuille()) f->Recharger();
        TableurBureau& tableur = bureau.Tableur();
        if (tableur.Fiche() && tableur.Fiche()->isVisible()) tableur.Reconstruire();
    };
    l.traiterDemandes = [this] { contexte_.rafraichissement.Traiter(); };
    l.acquerir = [&bureau] { bureau.Acquisitions().Lancer(); };
    // Case 0 reopens the time-base dialog; any other case reopens the calculation dialog filled
    // with that action's name, or does nothing when the action no longer exists.
    l.choix = [this, k] {
        if (k == 0) return DefinirTBase();
        if (const ReglagesAction* r = contexte_.travail.actions.Calcul(k)) Definir(r->nom);
    };
    l.souche = [&travail] { return travail.Interface().SoucheSysteme(); };
    return l;
}

// An existing window is returned as is. k must lie within 0..NbCalcul, since the index is not
// checked here.
TFicheAction* GestionnairesActions::Creer(int k) {
    auto& fiche = fiches_[static_cast<std::size_t>(k)];
    if (fiche) return fiche;
    if (k == 0)
        fiche = new TFicheActionTBase(contexte_.travail, Liens(k), &contexte_.bureau);
    else
        fiche = new TFicheActionCalcul(contexte_.travail, Liens(k), k, &contexte_.bureau);
    return fiche;
}

// Both the window and the menu entry of case k are deleted; Creer and AjouterEntree later test
// these same slots for null. The index is not checked.
void GestionnairesActions::Liberer(int k) {
    delete fiches_[static_cast<std::size_t>(k)];
    delete entrees_[static_cast<std::size_t>(k)];
}

// Does nothing without settings, without the menu, or when the entry already exists, so showing an
// action several times adds a single entry.
void GestionnairesActions::AjouterEntree(int k) {
    const ReglagesAction* r = contexte_.travail.actions.Calcul(k);
    QMenu* menu = contexte_.menus.Menu(Commande::MenuAction);
    if (!r || !menu || entrees_[static_cast<std::size_t>(k)]) return;
    QAction* entree = menu->addAction(Tr("Action sur ") + r->nom);
    entree->setObjectName(QStringLiteral("MenuAction_") + r->nom);
    // The connection has the entry as its context, so it goes when Liberer deletes the entry.
    QObject::connect(entree, &QAction::triggered, entree, [this, k] { Montrer(k); });
    entrees_[static_cast<std::size_t>(k)] = entree;
}

void GestionnairesActions::Montrer(int k) {
    TFicheAction* f = Fiche(k);
    if (!f) return;
    // A calculation action gets its menu entry the first time it is shown.
    if (k > 0) AjouterEntree(k);
    f->Montrer();
    f->activateWindow();
}

// The dialog is shown again after a syntax error or an incoherent range; the loop ends on a valid
// definition, on cancel, or when no case is free.
void GestionnairesActions::Definir(const QString& nom) {
    Travail& travail = contexte_.travail;
    ActionsTravail& actions = travail.actions;
    DialogueCreationAction d(travail, DialogueCreationAction::Mode::Calcul, nom, &contexte_.bureau);
    while (DialogueCreationAction::Executer(d)) {
        DialogueCreationAction::Choix c;
        if (!d.Lire(c)) {
            BoitesMessages::Erreur(&contexte_.bureau,
                                   QCoreApplication::translate("Nombres", kErreurSyntaxe));
            continue;
        }
        // CaseDe gives 0 for an unknown name, and the first free case is taken instead; a second 0
        // means every case is in use. For example, a name already held by case 3 redefines case 3.
        int k = actions.CaseDe(c.nom);
        if (k == 0) k = actions.PremiereCaseLibre();
        if (k == 0) {
            BoitesMessages::Erreur(&contexte_.bureau, actions::MessageTropDeFiches());
            break;
        }
        if (!actions::ValiderPlage(c.minimum, c.maximum, c.valeur)) {
            BoitesMessages::Erreur(&contexte_.bureau, actions::MessageValeursIncoherentes());
            continue;
        }
        // Starting from the existing settings keeps the fields the dialog does not set.
        ReglagesAction r = actions.Calcul(k) ? *actions.Calcul(k) : ReglagesAction{};
        r.nom = c.nom;
        r.unite = c.unite;
        r.valeur = c.valeur;
        r.minimum = c.minimum;
        r.maximum = c.maximum;
        r.commenter = c.commenter;
        // This is taken before Creer, so only a window built by this call is placed as new.
        const bool neuve = !fiches_[static_cast<std::size_t>(k)];
        // The calc array is 0-based, so case k is stored at k - 1.
        actions.calcul[static_cast<std::size_t>(k - 1)] = r;
        TFicheAction* f = Creer(k);
        f->Preparer();
        f->Activer();
        if (neuve) f->PlacerNouvelle();
        Montrer(k);
        travail.modifie = true;
        break;
    }
    // The redraw is requested whether the dialog was accepted or cancelled.
    travail.DemanderMiseAJour(demande::Redessiner);
}

// Same loop as Definir, without the search for a case and without the comment flag, always on case
// 0.
void GestionnairesActions::DefinirTBase() {
    Travail& travail = contexte_.travail;
    ActionsTravail& actions = travail.actions;
    DialogueCreationAction d(travail, DialogueCreationAction::Mode::TBase, QString(),
                             &contexte_.bureau);
    while (DialogueCreationAction::Executer(d)) {
        DialogueCreationAction::Choix c;
        if (!d.Lire(c)) {
            BoitesMessages::Erreur(&contexte_.bureau,
                                   QCoreApplication::translate("Nombres", kErreurSyntaxe));
            continue;
        }
        if (!actions::ValiderPlage(c.minimum, c.maximum, c.valeur)) {
            BoitesMessages::Erreur(&contexte_.bureau, actions::MessageValeursIncoherentes());
            continue;
        }
        ReglagesAction r = actions.tbase ? *actions.tbase : ReglagesAction{};
        r.nom = c.nom;
        r.unite = c.unite;
        r.valeur = c.valeur;
        r.minimum = c.minimum;
        r.maximum = c.maximum;
        const bool neuve = !fiches_[0];
        actions.tbase = r;
        TFicheAction* f = Creer(0);
        f->Preparer();
        if (neuve) f->PlacerNouvelle();
        Montrer(0);
        travail.modifie = true;
        break;
    }
    travail.DemanderMiseAJour(demande::Redessiner);
}

// Choisir giving a case outside 0..NbCalcul, such as a cancelled dialog, changes nothing.
void GestionnairesActions::Supprimer() {
    ActionsTravail& actions = contexte_.travail.actions;
    const int k = DialogueSuppressionAction::Choisir(actions, &contexte_.bureau);
    if (k < 0 || k > ActionsTravail::NbCalcul) return;
    // The variables stay as they are: only the action goes.
    if (k == 0)
        actions.tbase.reset();
    else
        actions.calcul[static_cast<std::size_t>(k - 1)].reset();
    Liberer(k);
    contexte_.travail.modifie = true;
}

// Each of the NbCalcul + 1 cases is built from the settings read: placed from them, activated,
// prepared, then shown or hidden.
void GestionnairesActions::Lues() {
    ActionsTravail& actions = contexte_.travail.actions;
    for (int k = 0; k <= ActionsTravail::NbCalcul; ++k) {
        const ReglagesAction* r = ReglagesDe(actions, k);
        // A window whose action the file did not give goes.
        if (!r) {
            Liberer(k);
            continue;
        }
        // Visibility is taken from the settings as read, before the window is built and placed.
        const bool visible = r->visible;
        TFicheAction* f = Creer(k);
        f->PlacerDepuisReglages();
        f->Activer();
        f->Preparer();
        if (visible)
            Montrer(k);
        else {
            // A hidden calculation action still gets its menu entry, so it can be shown again from
            // the menu.
            if (k > 0) AjouterEntree(k);
            f->hide();
        }
    }
}

} // namespace pelavorine
