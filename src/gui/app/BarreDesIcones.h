#pragma once

#include "core/bureau/CommandesBureau.h"
#include "core/bureau/ConfigurationIcones.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QMainWindow;
class QToolBar;

namespace pelavorine {

class ActivationMenus;
class MenuBureau;
class StockageConfiguration;

// The desk's icon bar, built from the icon table: each icon runs its command, the two
// arrangement icons open the window pop-up menu on their actions, and the hints are placed
// below the icon, or above it while the current window fills the desk.
class BarreDesIcones : public QObject {
    Q_OBJECT
public:
    // `ingenieur`: the engineering-notation icon starts pressed.
    // The pictures come from dossierIcones ("<object name>.svg").
    BarreDesIcones(QMainWindow& bureau, const MenuBureau& menus, bool ingenieur,
                   const QString& dossierIcones);
    ~BarreDesIcones() override;

    QToolBar* Barre() const { return barre_; }
    // The icon bar of a desk's tool bar, nullptr for another tool bar.
    static BarreDesIcones* De(const QToolBar* barre);
    QAction* Icone(Commande commande) const { return icones_.value(commande); }

    // Each icon enabled while the icons are and its command is `disponible`.
    void Actualiser(const ActivationMenus& etats,
                    const std::function<bool(Commande)>& disponible) const;

    // The bar as it is now: its look, its icons in order, which are shown.
    ConfigurationIcones ConfigurationActuelle() const;
    // Gives the bar that look, order and those icons shown (names it does not hold are
    // ignored, icons the configuration does not name keep their place at the end).
    void Appliquer(const ConfigurationIcones& configuration);
    // The settings group "Icones": read at start (nothing when it is missing), written by
    // the icon dialog.
    bool LireConfigurationIcones(const StockageConfiguration& stockage);
    void EcrireConfigurationIcones(StockageConfiguration& stockage) const;
    // The font of the legends: 7 points, 6 on a screen narrower than 1000 pixels.
    void FixerLargeurEcran(int largeur);

    // The current window fills the desk (the hints go above the icons).
    std::function<bool()> fenetreAgrandie;

signals:
    void commandeChoisie(Commande commande);

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void MontrerPopup(QAction* icone, int tag);
    // What each button of the bar gets: its name, its hint's placement, its look.
    void PreparerBouton(QAction* action);
    void MontrerBulle(QWidget* bouton);

    QMainWindow& bureau_;
    const MenuBureau& menus_;
    QToolBar* barre_ = nullptr;
    QHash<Commande, QAction*> icones_;
    std::uint8_t etat_ = 0;
};

} // namespace pelavorine
