#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace pelavorine {

struct CommandesTableur;

// The commands of the spreadsheet window as its menus, its pop-up menu and its tool bar show
// them: one command may have an entry in each, all enabled together.
class ActionsTableur : public QObject {
    Q_OBJECT
public:
    enum Commande {
        Enregistrer,
        EnregistrerSous,
        Imprimer,
        Quitter,
        Annuler,
        Restaurer,
        Couper,
        Copier,
        Coller,
        CollerNouvelles,
        ToutSelectionner,
        SupprimerCellules,
        InsererCellule,
        InsererLignes,
        Ajouter,
        Enlever,
        ToutEnlever,
        Scalaires,
        CopierVariable,
        Proprietes,
        Trier,
        AjouterConstante,
        MultiplierConstante,
        RemplirConstante,
        RemplirRampe,
        AutreFonction,
        Statistiques,
        Aide,
        Bascule,
    };
    Q_ENUM(Commande)

    // Builds the menu bar, the pop-up menu and the tool bar's buttons of the window.
    explicit ActionsTableur(QMainWindow& fenetre);

    // The entry of the main menu (or the button when the menus have none).
    QAction* Action(Commande commande) const;
    QList<QAction*> Actions(Commande commande) const { return actions_.value(commande); }
    QMenu* MenuContextuel() const { return contextuel_; }
    QToolBar* Barre() const { return barre_; }

    // The entries of the commands that depend on the selection and the clipboard.
    void Actualiser(const CommandesTableur& etats, bool coller, bool imprimer);
    void Activer(Commande commande, bool active);

signals:
    void commandeChoisie(Commande commande);

private:
    QAction* Creer(QWidget* cible, Commande commande, const QString& texte, const char* nom,
                   const QKeySequence& raccourci = {});

    QHash<int, QList<QAction*>> actions_;
    QMenu* contextuel_ = nullptr;
    QToolBar* barre_ = nullptr;
};

} // namespace pelavorine
