#pragma once

#include "gui/tableur/ActionsTableur.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabBar;

namespace pelavorine {

class CommandesFicheTableur;
class GrilleTableur;
class Tableur;
class Travail;
struct EtatTableur;

// "Mode Tableur": the spreadsheet's window, a window of its own beside the desk. Its menus,
// pop-up menu and tool bar run the sheet's commands on the grid's selection; "Nb chiffres",
// the display list and "Ingénieur" act at once; the field of the unrounded value follows the
// mouse. Activated, it follows the current curve window and rebuilds its columns; left, it
// stores the pending edit and gives the desk its buttons back; closed, it is only hidden. The
// window tabs at its foot, copied from the desk, show only while it covers the screen.
class TFicheTableur : public QMainWindow {
    Q_OBJECT
public:
    TFicheTableur(Travail& travail, Tableur& tableur, QWidget* parent = nullptr);
    ~TFicheTableur() override;

    GrilleTableur* Grille() const { return grille_; }
    ActionsTableur& Actions() const { return *actions_; }
    QAction* Action(ActionsTableur::Commande commande) const { return actions_->Action(commande); }
    QSpinBox* Chiffres() const { return chiffres_; }
    QComboBox* Affichage() const { return affichage_; }
    QLineEdit* ValeurNonArrondie() const { return valeur_; }
    QCheckBox* Ingenieur() const { return ingenieur_; }
    QTabBar* Onglets() const { return onglets_; }

    // The window is the active window (the desk's menus wait meanwhile).
    bool Active() const { return active_; }
    // Shown and not minimised since it was last activated.
    bool Ouverte() const { return ouverte_; }
    // Placed by a mosaic rather than over the whole screen.
    bool EnMosaique() const { return mosaique_; }
    // The place of the window in the mosaics: the right third of the screen, full height.
    QRect PlaceMosaique() const;
    void PlacerEnMosaique();

    // Runs a command of the window as its menu entry does; the pending edit is stored first
    // (a refused text cancels the command).
    void Executer(ActionsTableur::Commande commande);
    // The entries that depend on the selection and the clipboard.
    void MettreAJourCommandes();

    // The work file: the window's frame, state and mosaic flag, with the sheet's own state.
    void Noter(EtatTableur& etat) const;
    // After a read: hidden, its frame and mosaic flag as the file gives them.
    void Reprendre(const EtatTableur& etat);

signals:
    void activationChangee(bool active);
    void enregistrerDemande();
    void enregistrerSousDemande();
    // A window tab other than "Tableur": the window closes and the desk shows that tab.
    void ongletChoisi(int index);
    // "Bascule mosaïque/plein écran" made the window cover the screen.
    void agrandie();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreerOutils();
    void Activer();
    void Desactiver();
    void RemplirAffichage();
    void RemplirOnglets();
    void MontrerOnglets();
    void Basculer();
    // The host's boxes open over this window while it is active.
    void PrendreHote(bool prendre);

    Travail& travail_;
    Tableur& tableur_;
    GrilleTableur* grille_;
    ActionsTableur* actions_;
    std::unique_ptr<CommandesFicheTableur> commandes_;
    QSpinBox* chiffres_ = nullptr;
    QComboBox* affichage_ = nullptr;
    QLineEdit* valeur_ = nullptr;
    QCheckBox* ingenieur_ = nullptr;
    QTabBar* onglets_ = nullptr;
    QPointer<QWidget> parentHote_;
    bool active_ = false;
    bool ouverte_ = false;
    bool mosaique_ = false;
    bool dejaRestauree_ = false; // the first return to normal took the mosaic's place
    bool chargement_ = false;
};

} // namespace pelavorine
