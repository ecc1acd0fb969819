/*
 * Builds the spreadsheet window's menu bar, the grid's pop-up menu and the tool bar as QActions,
 * each tagged with a Commande. Several actions can share one Commande, and all of them land in one
 * list in actions_. Whichever one is triggered emits the same commandeChoisie, and Activer and
 * Actualiser enable or disable a command's actions together. Action returns the first one created,
 * which for any command with a menu-bar entry is that entry, since the menu bar is built before
 * the pop-up and the tool bar.
 */
#include "gui/tableur/ActionsTableur.h"

#include "core/tableur/Tableur.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace pelavorine {

using C = ActionsTableur::Commande;

// The window is the parent, so this object lives as long as the window does.
ActionsTableur::ActionsTableur(QMainWindow& fenetre) : QObject(&fenetre) {
    QMenuBar* barreMenus = fenetre.menuBar();
    barreMenus->setObjectName(QStringLiteral("MenuTableur"));

    QMenu* fichier = barreMenus->addMenu(tr("Fichier"));
    // Shortcut texts go through tr, so a translation can change them.
    Creer(fichier, C::Enregistrer, tr("Enregistrer"), "enregistrer", QKeySequence(tr("Ctrl+S")));
    Creer(fichier, C::EnregistrerSous, tr("Enregistrer sous"), "enregistrerSous");
    Creer(fichier, C::Imprimer, tr("Imprimer"), "imprimer", QKeySequence(tr("Ctrl+P")));
    fichier->addSeparator();
    Creer(fichier, C::Quitter, tr("&Quitter"), "quitter");

    QMenu* edition = barreMenus->addMenu(tr("Edition"));
    Creer(edition, C::Annuler, tr("Annuler dernière modification"), "annuler");
    Creer(edition, C::Restaurer, tr("Restaurer variable"), "restaurer");
    edition->addSeparator();
    Creer(edition, C::Couper, tr("Co&uper"), "couper", QKeySequence(tr("Ctrl+X")));
    Creer(edition, C::Copier, tr("&Copier"), "copier", QKeySequence(tr("Ctrl+C")));
    Creer(edition, C::Coller, tr("Co&ller"), "coller", QKeySequence(tr("Ctrl+V")));
    Creer(edition, C::CollerNouvelles, tr("Coller comme nouvelles variables"), "collerNouvelles");
    Creer(edition, C::ToutSelectionner, tr("&Tout sélectionner"), "toutSelectionner");
    edition->addSeparator();
    Creer(edition, C::SupprimerCellules, tr("&Supprimer cellule(s)"), "supprimerCellules");
    Creer(edition, C::InsererCellule, tr("Insérer cellule"), "insererCellule");
    Creer(edition, C::InsererLignes, tr("Insérer ligne(s)"), "insererLignes");

    QMenu* variables = barreMenus->addMenu(tr("Variables"));
    Creer(variables, C::Ajouter, tr("Ajouter"), "ajouter");
    Creer(variables, C::Enlever, tr("Enlever"), "enlever");
    Creer(variables, C::ToutEnlever, tr("Tout enlever"), "toutEnlever");
    Creer(variables, C::Scalaires, tr("Scalaires"), "scalaires");
    Creer(variables, C::CopierVariable, tr("Copier"), "copierVariable");
    Creer(variables, C::Proprietes, tr("Propriétés"), "proprietes");
    Creer(variables, C::Trier, tr("Trier"), "trier");

    QMenu* traitements = barreMenus->addMenu(tr("Traitements"));
    Creer(traitements, C::AjouterConstante, tr("Ajouter une constante"), "ajouterConstante");
    Creer(traitements, C::MultiplierConstante, tr("Multiplier par une constante"),
          "multiplierConstante");
    Creer(traitements, C::RemplirConstante, tr("Remplir par une constante"), "remplirConstante");
    Creer(traitements, C::RemplirRampe, tr("Remplir par une rampe"), "remplirRampe");
    Creer(traitements, C::AutreFonction, tr("Autre fonction"), "autreFonction");
    traitements->addSeparator();
    Creer(traitements, C::Statistiques, tr("Statistiques"), "statistiques");

    // Aide is an action placed straight on the menu bar, not a menu.
    Creer(barreMenus, C::Aide, tr("Aide"), "aide");

    // The grid's pop-up menu.
    contextuel_ = new QMenu(&fenetre);
    contextuel_->setObjectName(QStringLiteral("MenuGrille"));
    // The pop-up shares the Edit menu's Commandes, so its entries are enabled and disabled with
    // them.
    Creer(contextuel_, C::Copier, tr("Copier"), "popupCopier");
    Creer(contextuel_, C::Couper, tr("Couper"), "popupCouper");
    Creer(contextuel_, C::Coller, tr("Coller"), "popupColler");
    Creer(contextuel_, C::Proprietes, tr("Propriétés"), "popupProprietes");
    Creer(contextuel_, C::SupprimerCellules, tr("Supprimer"), "popupSupprimer");
    Creer(contextuel_, C::InsererCellule, tr("Insérer cellule"), "popupInsererCellule");
    Creer(contextuel_, C::InsererLignes, tr("Insérer ligne"), "popupInsererLigne");

    // The tool bar's buttons; the window adds its fields after them.
    barre_ = fenetre.addToolBar(tr("Outils du tableur"));
    barre_->setObjectName(QStringLiteral("BarreTableur"));
    // Fixed in place and shown as text only.
    barre_->setMovable(false);
    barre_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Creer(barre_, C::Quitter, tr("Quitter"), "boutonQuitter");
    Creer(barre_, C::Ajouter, tr("Ajouter une variable"), "boutonAjouter");
    Creer(barre_, C::Enlever, tr("Enlever une variable"), "boutonEnlever");
    Creer(barre_, C::InsererCellule, tr("Inserer une cellule"), "boutonInsererCellule");
    Creer(barre_, C::SupprimerCellules, tr("Supprimer cellules sélectionnées"),
          "boutonSupprimerCellules");
    Creer(barre_, C::InsererLignes, tr("Insérer des lignes"), "boutonInsererLignes");
    Creer(barre_, C::Imprimer, tr("Imprimer les valeurs"), "boutonImprimer");
    QAction* bascule =
        Creer(barre_, C::Bascule, tr("Bascule mosaïque/plein écran"), "boutonBascule");
    // Bascule is the only checkable action here, and Actualiser never changes its enabled state.
    bascule->setCheckable(true);
}

QAction* ActionsTableur::Creer(QWidget* cible, Commande commande, const QString& texte,
                               const char* nom, const QKeySequence& raccourci) {
    auto* a = new QAction(texte, cible);
    a->setObjectName(QLatin1String(nom));
    // An empty sequence, the default, sets no shortcut.
    if (!raccourci.isEmpty()) {
        a->setShortcut(raccourci);
        // The window's shortcuts, wherever its focus is (the grid, the tool bar's fields).
        a->setShortcutContext(Qt::WindowShortcut);
    }
    cible->addAction(a);
    // Appends, so a command created in three places ends up with three actions.
    actions_[commande] << a;
    // The command is captured by value, so each action reports its own Commande.
    connect(a, &QAction::triggered, this, [this, commande] { emit commandeChoisie(commande); });
    return a;
}

QAction* ActionsTableur::Action(Commande commande) const {
    // value gives an empty list for a command never created, hence nullptr.
    const QList<QAction*> liste = actions_.value(commande);
    return liste.isEmpty() ? nullptr : liste.front();
}

void ActionsTableur::Activer(Commande commande, bool active) {
    // A command with no actions does nothing.
    for (QAction* a : actions_.value(commande))
        a->setEnabled(active);
}

// The five fill commands share e.remplir; coller and imprimer come from the caller rather than
// from e. Commands not named here keep their current state.
void ActionsTableur::Actualiser(const CommandesTableur& e, bool coller, bool imprimer) {
    Activer(C::Enlever, e.enlever);
    Activer(C::Proprietes, e.proprietes);
    Activer(C::CopierVariable, e.copierVariable);
    Activer(C::InsererCellule, e.insererCellule);
    Activer(C::InsererLignes, e.insererLignes);
    Activer(C::SupprimerCellules, e.supprimerCellules);
    Activer(C::Trier, e.trier);
    for (const C remplir : {C::AjouterConstante, C::MultiplierConstante, C::RemplirConstante,
                            C::RemplirRampe, C::AutreFonction})
        Activer(remplir, e.remplir);
    Activer(C::Statistiques, e.statistiques);
    Activer(C::Annuler, e.annuler);
    Activer(C::Restaurer, e.restaurer);
    Activer(C::Coller, coller);
    Activer(C::Imprimer, imprimer);
}

} // namespace pelavorine
