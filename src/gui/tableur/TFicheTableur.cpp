/*
 * Builds and drives the spreadsheet's main window: a grid above a tab bar, a second tool-bar row
 * with the digit count, the display list, the unrounded-value field and the engineering box, and
 * the actions whose commands Executer sends to CommandesFicheTableur once the grid's pending edit
 * is stored. Window activation and deactivation, caught in event and hideEvent, move the host's
 * boxes over this window and back, reload the display settings from the sheet and hand it the
 * column that was left. The chargement_ flag marks programmatic updates of the spin box and check
 * box so their signals do not write back. Noter saves the window's state, and Reprendre restores
 * it either at a saved frame or maximised.
 */
#include "gui/tableur/TFicheTableur.h"

#include "core/bureau/TextesBureau.h"
#include "core/store/Genres.h"
#include "core/tableur/ModeleTableur.h"
#include "core/tableur/Tableur.h"
#include "core/travail/Travail.h"
#include "core/windows/EtatTableur.h"
#include "gui/app/Aide.h"
#include "gui/tableur/AideTableur.h"
#include "gui/tableur/CommandesFicheTableur.h"
#include "gui/tableur/GrilleTableur.h"
#include "gui/ui/HoteBureau.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelavorine {

using C = ActionsTableur::Commande;

TFicheTableur::TFicheTableur(Travail& travail, Tableur& tableur, QWidget* parent)
    : QMainWindow(parent, Qt::Window), travail_(travail), tableur_(tableur),
      grille_(new GrilleTableur(tableur, this)), actions_(new ActionsTableur(*this)) {
    setObjectName(QStringLiteral("TFicheTableur"));
    setWindowTitle(tr("Mode Tableur"));
    // Built here rather than in the initialiser list because it needs the grid, which exists only
    // once grille_ is set.
    commandes_ = std::make_unique<CommandesFicheTableur>(tableur, *grille_, this);
    grille_->setFont(GrilleTableur::FonteSaisie(travail.options & option::LettresGrecques));
    // Must come before the connect to valeur_ below: the field is null until CreerOutils creates
    // it.
    CreerOutils();

    onglets_ = new QTabBar(this);
    onglets_->setObjectName(QStringLiteral("OngletsTableur"));
    onglets_->setAccessibleName(tr("Onglets"));
    onglets_->setShape(QTabBar::RoundedSouth);
    onglets_->setExpanding(false);
    RemplirOnglets();
    connect(onglets_, &QTabBar::tabBarClicked, this, [this](int index) {
        // Index 1 is this window's own tab (RemplirOnglets makes it current), and -1 is a click
        // outside any tab; neither is passed on.
        if (index < 0 || index == 1) return;
        emit ongletChoisi(index);
    });

    auto* centre = new QWidget(this);
    auto* disposition = new QVBoxLayout(centre);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    disposition->addWidget(grille_, 1);
    disposition->addWidget(onglets_);
    setCentralWidget(centre);

    connect(actions_, &ActionsTableur::commandeChoisie, this, &TFicheTableur::Executer);
    connect(grille_, &GrilleTableur::selectionChangee, this, &TFicheTableur::MettreAJourCommandes);
    connect(grille_, &GrilleTableur::valeurSurvolee, valeur_, &QLineEdit::setText);
    connect(grille_, &GrilleTableur::proprietesDemandees, this,
            [this] { Executer(C::Proprietes); });
    connect(grille_, &GrilleTableur::aideDemandee, this, [this] { Executer(C::Aide); });
    connect(grille_, &GrilleTableur::menuDemande, this, [this](const QPoint& global) {
        MettreAJourCommandes();
        actions_->MenuContextuel()->popup(global);
    });
    // The rows and columns follow the sheet: the commands too.
    connect(&grille_->Modele(), &QAbstractItemModel::modelReset, this, [this] {
        // A reset can change the sheet's display choices, so the list is rebuilt along with the
        // entries.
        RemplirAffichage();
        MettreAJourCommandes();
    });
    connect(&grille_->Modele(), &QAbstractItemModel::dataChanged, this,
            &TFicheTableur::MettreAJourCommandes);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            &TFicheTableur::MettreAJourCommandes);
    // The entries are correct before the first activation.
    MettreAJourCommandes();
}

TFicheTableur::~TFicheTableur() {
    // Gives the host back to its previous parent if it still points here, so no box later opens
    // over a destroyed window.
    PrendreHote(false);
}

void TFicheTableur::CreerOutils() {
    // The display settings on a second row: the buttons take the first one whole.
    addToolBarBreak();
    QToolBar* barre = addToolBar(tr("Affichage du tableur"));
    barre->setObjectName(QStringLiteral("BarreAffichage"));
    barre->setMovable(false);
    auto* etiquette = new QLabel(tr("Nb chiffres"), barre);
    chiffres_ = new QSpinBox(barre);
    chiffres_->setObjectName(QStringLiteral("SpinEditNChiffres"));
    chiffres_->setRange(EtatTableur::MinChiffres, EtatTableur::MaxChiffres);
    // The range comes from EtatTableur and the start value from the sheet; Activer reloads it on
    // each activation.
    chiffres_->setValue(tableur_.Chiffres());
    chiffres_->setAccessibleName(etiquette->text());
    etiquette->setBuddy(chiffres_);
    barre->addWidget(etiquette);
    barre->addWidget(chiffres_);

    affichage_ = new QComboBox(barre);
    affichage_->setObjectName(QStringLiteral("ComboBoxAffichage"));
    affichage_->setAccessibleName(tr("Affichage"));
    affichage_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    barre->addWidget(affichage_);

    valeur_ = new QLineEdit(barre);
    valeur_->setObjectName(QStringLiteral("EditYi"));
    valeur_->setReadOnly(true);
    valeur_->setFocusPolicy(Qt::NoFocus);
    valeur_->setToolTip(tr("Valeur non arrondie"));
    valeur_->setAccessibleName(valeur_->toolTip());
    // Caps the field at the width of 24 zeros in its own font, so a long value cannot stretch the
    // bar.
    valeur_->setMaximumWidth(
        valeur_->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('0'))));
    barre->addWidget(valeur_);

    ingenieur_ = new QCheckBox(tr("Ingénieur"), barre);
    ingenieur_->setObjectName(QStringLiteral("CheckBoxIngenieur"));
    ingenieur_->setToolTip(tr("Affichage en notation ingénieur"));
    ingenieur_->setAccessibleName(ingenieur_->text());
    barre->addWidget(ingenieur_);

    connect(chiffres_, &QSpinBox::valueChanged, this, [this](int n) {
        // Without the guard, the setValue in Activer would emit valueChanged and write the sheet's
        // own value back to it.
        if (!chargement_) tableur_.FixerChiffres(n);
    });
    connect(affichage_, &QComboBox::activated, this, [this](int index) {
        // A refused text cancels the display change, and nothing else in this handler runs.
        if (!grille_->TerminerSaisie()) return;
        // The item text is turned back into a window with FenetreDEntree, the same conversion
        // RemplirAffichage uses to find the current item.
        tableur_.ChoisirAffichage(Tableur::FenetreDEntree(affichage_->itemText(index)));
        grille_->setFocus();
        grille_->AllerA(0, 1);
        MettreAJourCommandes();
    });
    // While the window is active the program's notation is the box's; leaving gives the one
    // it had back.
    connect(ingenieur_, &QCheckBox::toggled, this, [this](bool oui) {
        // Activer and Desactiver set the box themselves; the guard keeps those calls from changing
        // the work's notation.
        if (chargement_) return;
        travail_.nombres.ingenieur = oui;
        // The grid's values are redisplayed at once in the new notation.
        tableur_.RafraichirValeurs();
    });
}

// --- Commands -------------------------------------------------------------------------------

void TFicheTableur::Executer(ActionsTableur::Commande commande) {
    // A disabled action is ignored, so the grid's signals and shortcuts cannot run a command that
    // the menus show as greyed.
    if (QAction* a = actions_->Action(commande); a && !a->isEnabled()) return;
    // Help opens before the pending edit is checked, so it still works while a refused text is in
    // the cell.
    if (commande == C::Aide) {
        Aide::Ouvrir(QString::fromLatin1(kPageAideTableur));
        return;
    }
    if (!grille_->TerminerSaisie()) return;
    CommandesFicheTableur& c = *commandes_;
    switch (commande) {
    case C::Enregistrer:
        emit enregistrerDemande();
        break;
    case C::EnregistrerSous:
        emit enregistrerSousDemande();
        break;
    case C::Imprimer:
        c.Imprimer();
        break;
    // Returns at once and skips the refresh of the entries, as the window is closing.
    case C::Quitter:
        close();
        return;
    case C::Annuler:
        c.Annuler();
        break;
    case C::Restaurer:
        c.Restaurer();
        break;
    case C::Couper:
        c.Copier(true);
        break;
    case C::Copier:
        c.Copier(false);
        break;
    case C::Coller:
        c.Coller();
        break;
    case C::CollerNouvelles:
        c.CollerNouvellesVariables();
        break;
    case C::ToutSelectionner:
        c.ToutSelectionner();
        break;
    case C::SupprimerCellules:
        c.SupprimerCellules();
        break;
    case C::InsererCellule:
        c.InsererCellule();
        break;
    case C::InsererLignes:
        c.InsererLignes();
        break;
    case C::Ajouter:
        c.Ajouter();
        break;
    case C::Enlever:
        c.Enlever();
        break;
    case C::ToutEnlever:
        c.ToutEnlever();
        break;
    case C::Scalaires:
        c.Scalaires();
        break;
    case C::CopierVariable:
        c.CopierVariable();
        break;
    case C::Proprietes:
        c.Proprietes();
        break;
    case C::Trier:
        c.Trier();
        break;
    case C::AjouterConstante:
        c.Remplir(Remplissage::Ajouter);
        break;
    case C::MultiplierConstante:
        c.Remplir(Remplissage::Multiplier);
        break;
    case C::RemplirConstante:
        c.Remplir(Remplissage::Constante);
        break;
    case C::RemplirRampe:
        c.Remplir(Remplissage::Rampe);
        break;
    case C::AutreFonction:
        c.Remplir(Remplissage::Fonction);
        break;
    case C::Statistiques:
        c.Statistiques();
        break;
    // Already handled above, before the edit check.
    case C::Aide:
        break;
    case C::Bascule:
        Basculer();
        break;
    }
    // Every command can change the selection, the sheet or the clipboard, so the enabled entries
    // are recomputed.
    MettreAJourCommandes();
}

void TFicheTableur::MettreAJourCommandes() {
    // The available commands depend on the selection and the current column, on whether the
    // clipboard holds text, and on whether the view is printable.
    actions_->Actualiser(tableur_.Commandes(grille_->Selection(), grille_->ColonneCourante()),
                         !QApplication::clipboard()->text().isEmpty(), commandes_->Imprimable());
    // Checked means the window is not maximised, i.e. it is in its normal or mosaic place.
    if (QAction* bascule = actions_->Action(C::Bascule)) bascule->setChecked(!isMaximized());
}

// --- Activation -----------------------------------------------------------------------------

bool TFicheTableur::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Activer();
    if (event->type() == QEvent::WindowDeactivate) Desactiver();
    return QMainWindow::event(event);
}

void TFicheTableur::PrendreHote(bool prendre) {
    // Only a HoteBureau can be re-parented; any other host is left as it is.
    auto* hote = dynamic_cast<HoteBureau*>(&travail_.hote());
    if (!hote) return;
    if (prendre) {
        // The previous parent is kept only when it is not this window, so a second take does not
        // overwrite it with this.
        if (hote->Parent() != this) parentHote_ = hote->Parent();
        hote->FixerParent(this);
    } else if (hote->Parent() == this) {
        // If the remembered parent was destroyed, the QPointer is null and this window's own
        // parent takes its place.
        hote->FixerParent(parentHote_ ? parentHote_.data() : parentWidget());
    }
}

void TFicheTableur::Activer() {
    // Back from one of its own dialogs or boxes, the window was never left.
    if (active_) return;
    active_ = true;
    ouverte_ = true;
    PrendreHote(true);
    tableur_.Activer();
    // The flag turns the two updates below into display only, with no write-back through their
    // signals.
    chargement_ = true;
    chiffres_->setValue(tableur_.Chiffres());
    ingenieur_->setChecked(travail_.nombres.ingenieur);
    chargement_ = false;
    RemplirAffichage();
    RemplirOnglets();
    MontrerOnglets();
    grille_->setFocus();
    // Reaches the start of the grid again, never before 1 in the second coordinate even when the
    // selection starts at 0.
    grille_->AllerA(0, std::max(grille_->Selection().premier, 1));
    // Entering the window enters its first column: its variable is backed up.
    tableur_.EntrerColonne(0, -1);
    MettreAJourCommandes();
    emit activationChangee(true);
}

void TFicheTableur::Desactiver() {
    // Its own dialogs and boxes leave the window active.
    if (!active_ || QApplication::activeModalWidget()) return;
    // Only a visible window stores its edit; a refused text brings the window back to the front
    // and it stays active.
    if (isVisible() && !grille_->TerminerSaisie()) {
        // A refused text keeps the user here.
        activateWindow();
        return;
    }
    active_ = false;
    // Read before the selection is reduced, then handed to the sheet's Desactiver.
    const int colonne = grille_->ColonneCourante();
    grille_->ReduireSelection();
    tableur_.Desactiver(colonne);
    chargement_ = true;
    // Resynchronises the box with the work's notation after the sheet's Desactiver, with the guard
    // again.
    ingenieur_->setChecked(travail_.nombres.ingenieur);
    chargement_ = false;
    // Deactivated behind another window it still counts as open; hidden or minimised it does not.
    ouverte_ = isVisible() && !isMinimized();
    PrendreHote(false);
    emit activationChangee(false);
}

void TFicheTableur::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    // Hidden (closed, a new work), the window is left whatever the window system says.
    if (active_) Desactiver();
}

void TFicheTableur::closeEvent(QCloseEvent* event) {
    // A refused text cancels the close, and the sheet is not closed.
    if (!grille_->TerminerSaisie()) {
        event->ignore();
        return;
    }
    ouverte_ = false;
    tableur_.Fermer();
    event->accept();
    // The keys go back to the desk (F11, F12…) whatever the window system does on a hide.
    if (QWidget* bureau = parentWidget()) {
        bureau->raise();
        bureau->activateWindow();
    }
}

void TFicheTableur::RemplirAffichage() {
    // Signals stay blocked while the list is emptied and refilled, until the end of this method.
    const QSignalBlocker bloque(affichage_);
    affichage_->clear();
    affichage_->addItems(tableur_.ListeAffichage());
    const int choix = tableur_.ChoixAffichage();
    // When no item matches the sheet's choice, the combo box keeps the first item, which Qt
    // selects when items are added to an empty box.
    for (int i = 0; i < affichage_->count(); ++i)
        if (Tableur::FenetreDEntree(affichage_->itemText(i)) == choix) {
            affichage_->setCurrentIndex(i);
            break;
        }
}

// --- Window tabs, state and place -----------------------------------------------------------

void TFicheTableur::RemplirOnglets() {
    const QSignalBlocker bloque(onglets_);
    while (onglets_->count() > 0)
        onglets_->removeTab(0);
    for (const QString& texte : textesBureau::Onglets(travail_.TableDesFenetres()))
        onglets_->addTab(texte);
    onglets_->setCurrentIndex(1);
}

void TFicheTableur::MontrerOnglets() {
    const QScreen* ecran = screen();
    if (!ecran) return;
    const QSize taille = ecran->size();
    // On a 1920x1080 screen the tabs show only when the window is at least 1910 wide and 1020
    // high.
    onglets_->setVisible(width() >= taille.width() - 10 && height() >= taille.height() - 60);
}

void TFicheTableur::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    MontrerOnglets();
}

void TFicheTableur::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* e = static_cast<QWindowStateChangeEvent*>(event);
    // A minimised window no longer counts as open.
    if (isMinimized()) ouverte_ = false;
    // Back to normal for the first time, the window takes its place in the mosaics.
    if (!dejaRestauree_ && (e->oldState() & Qt::WindowMaximized) && !isMaximized() &&
        !isMinimized()) {
        // The mosaic place is taken at most once; a saved frame or PlacerEnMosaique also sets the
        // flag, which stops it.
        dejaRestauree_ = true;
        setGeometry(PlaceMosaique());
    }
    if (QAction* bascule = actions_->Action(C::Bascule)) bascule->setChecked(!isMaximized());
    MontrerOnglets();
}

QRect TFicheTableur::PlaceMosaique() const {
    const QScreen* ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    // Falls back to a 1024x768 area at the origin when there is no screen.
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    // Available width 1920 at left 0: the third is 640, so the window sits at x 1280, 640 wide and
    // full height.
    const int tiers = zone.width() / 3;
    return {zone.left() + zone.width() - tiers, zone.top(), tiers, zone.height()};
}

void TFicheTableur::PlacerEnMosaique() {
    mosaique_ = true;
    // Set so that a later return from maximised does not move the window to the mosaic place a
    // second time.
    dejaRestauree_ = true;
    // The window first leaves the maximised or minimised state so that the geometry is set on a
    // normal window.
    if (isMaximized() || isMinimized()) showNormal();
    setGeometry(PlaceMosaique());
    show();
    raise();
}

void TFicheTableur::Basculer() {
    if (isMaximized()) {
        PlacerEnMosaique();
    } else {
        mosaique_ = false;
        showMaximized();
        // Only the change to full screen is signalled; the change back to the mosaic is not.
        emit agrandie();
    }
}

void TFicheTableur::Noter(EtatTableur& etat) const {
    etat.etat = isMaximized() ? EtatBureau::Maximise
                              : (isMinimized() ? EtatBureau::Minimise : EtatBureau::Normal);
    // Maximised or minimised, the window keeps the frame it has when normal.
    const QRect cadre = etat.etat == EtatBureau::Normal ? geometry() : normalGeometry();
    if (cadre.isValid()) {
        etat.gauche = cadre.x();
        etat.haut = cadre.y();
        etat.largeur = cadre.width();
        etat.hauteur = cadre.height();
    }
    // A maximised window is stored as not visible, even while shown.
    etat.visible = isVisible() && !isMaximized();
    etat.mosaique = mosaique_;
    // The sheet adds its own part of the state to the same record.
    tableur_.Noter(etat);
}

void TFicheTableur::Reprendre(const EtatTableur& etat) {
    // The window stays hidden after a read; showing it is left to the caller.
    hide();
    mosaique_ = etat.mosaique;
    // A zero or negative size leaves the current frame as it is.
    if (etat.largeur > 0 && etat.hauteur > 0) {
        if (isMaximized() || isMinimized()) setWindowState(Qt::WindowNoState);
        setGeometry(etat.gauche, etat.haut, etat.largeur, etat.hauteur);
        // A frame from the file replaces the first-return mosaic placement.
        dejaRestauree_ = true;
    }
    // The frame set above stays the one used when the window is restored from maximised.
    if (etat.etat == EtatBureau::Maximise) setWindowState(Qt::WindowMaximized);
}

} // namespace pelavorine
