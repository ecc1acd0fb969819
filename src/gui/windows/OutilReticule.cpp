/*
 * Drives the crosshair over curve windows: two lines, and an origin pair, drawn inverted so that a
 * second drawing at the same place erases them. The core `reticule` functions decide where the
 * crosshair goes and what the info line shows. Each window's `ReticuleFenetre` record keeps the
 * lasting state, while `traces_` keeps, per window number, what this object really put in the
 * picture and the cursor it replaced. Events pass through `Bouger`, `Activation` and `ApresTrace`,
 * which erase before drawing. `Verifier` runs before each inversion because a new frame has
 * already wiped the marks. One menu serves as both pop-up and tool menu bar.
 */
#include "gui/windows/OutilReticule.h"
#include "gui/windows/EntreeMenu.h"

#include "core/calc/MoteurCalcul.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Reticule.h"
#include "gui/app/Aide.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/DialogueChiffres.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace pelavorine {

namespace {

// Background of the info line while it shows the crosshair's values; the cyan one marks the wait
// for a curve name.
const QColor kFondValeurs(255, 255, 0); // yellow
const QColor kFondAttente(0, 255, 255); // cyan

// The item names the mode it switches to: with modulus/argument on it offers "Cartésien",
// otherwise "Module/Argument".
QString TexteModule(bool module) {
    return module ? OutilReticule::tr("Cartésien") : OutilReticule::tr("Module/Argument");
}

} // namespace

// The object serves both tool numbers, the crosshair and its wait for a curve, so the dispatcher
// routes events of either to it.
OutilReticule::OutilReticule(Travail& travail, ReparteurOutils& reparteur, QObject* parent)
    : QObject(parent), travail_(travail), reparteur_(reparteur) {
    CreerMenu();
    reparteur_.Inscrire(outil::Reticule, this);
    reparteur_.Inscrire(outil::ReticuleAttente, this);
}

// Passing nullptr keeps the dispatcher from calling a destroyed object; the menu has no parent, so
// it is deleted here, and `mouvements_`, its child, goes with it.
OutilReticule::~OutilReticule() {
    reparteur_.Inscrire(outil::Reticule, nullptr);
    reparteur_.Inscrire(outil::ReticuleAttente, nullptr);
    delete menu_;
}

void OutilReticule::CreerMenu() {
    menu_ = new QMenu;
    menu_->setObjectName(QStringLiteral("PopupMenuReticule"));
    // Each entry gets an object name, which `Item` uses to find it later, and an action; an empty
    // action leaves the entry inert, as for the title.
    const auto item = [this](QMenu* menu, const char* nom, const QString& texte,
                             std::function<void()> action) {
        return AjouterEntree(menu, this, nom, texte, std::move(action));
    };
    // Wraps an operation on a window: any such item first ends a pending wait for a curve, then
    // acts on `Cible()`, and does nothing when no window is found.
    const auto surCible = [this](void (OutilReticule::*operation)(TFenCourbe&)) {
        return [this, operation] {
            FinAttente();
            if (TFenCourbe* f = Cible()) (this->*operation)(*f);
        };
    };
    item(menu_, "ItemTitre", tr("-- RETICULE --"), {})->setEnabled(false);
    item(menu_, "ItemTerminer", tr("&Terminer"), [this] { reparteur_.TerminerOutils(); });
    item(menu_, "ItemOrigineAbsolue", tr("Origine &absolue"),
         surCible(&OutilReticule::OrigineAbsolue))
        ->setCheckable(true);
    item(menu_, "ItemOrigineRelative", tr("Origine &relative"),
         surCible(&OutilReticule::OrigineRelative))
        ->setCheckable(true);
    item(menu_, "ItemModuleArgument", tr("&Module/argument"),
         surCible(&OutilReticule::BasculerModuleArgument));
    item(menu_, "ItemChiffres", tr("&Nb chiffres affichés"),
         surCible(&OutilReticule::ChoisirChiffres));
    item(menu_, "ItemAfficherMenu", tr("Afficher menu"), [this] {
        FinAttente();
        if (TFenCourbe* f = Cible()) MontrerBarre(*f, true);
    });
    item(menu_, "ItemMasquerMenu", tr("Masquer menu"), [this] {
        FinAttente();
        if (TFenCourbe* f = Cible()) MontrerBarre(*f, false);
    })->setVisible(false);
    item(menu_, "ItemPleinEcran", tr("Plein &écran"), [this] {
        FinAttente();
        PleinEcran();
    });
    // Only the menu-bar form shows it.
    vide_ = item(menu_, "ItemVide", QString(), {});
    vide_->setVisible(false);

    deplacement_ = menu_->addMenu(tr("&Déplacement"));
    deplacement_->setObjectName(QStringLiteral("MenuDeplacement"));
    deplacement_->menuAction()->setObjectName(QStringLiteral("ItemDeplacement"));
    // The group is exclusive, so checking one movement mode unchecks the others.
    mouvements_ = new QActionGroup(menu_);
    mouvements_->setExclusive(true);
    const std::pair<const char*, QString> modes[] = {
        {"ItemLibre", tr("Libre")},
        {"ItemTraitHorizontal", tr("Trait horizontal fixe")},
        {"ItemTraitVertical", tr("Trait vertical fixe")},
        {"ItemLieCourbe", tr("Lié à une courbe")},
    };
    // The index i is both the action's place in the group and the value `Mouvement` casts to
    // `reticule::Mouvement`, so the order of `modes` follows that enumeration; `ActualiserMenu`
    // relies on the same order.
    for (int i = 0; i < 4; ++i) {
        QAction* a =
            item(deplacement_, modes[i].first, modes[i].second, [this, i] { Mouvement(i); });
        a->setCheckable(true);
        mouvements_->addAction(a);
    }
    item(menu_, "ItemAide", tr("Aide"), [this] {
        FinAttente();
        Aide::Ouvrir(QString::fromLatin1(PageAide));
    });
    // The pop-up hides the empty item; the menu bar shows it again.
    connect(menu_, &QMenu::aboutToHide, this, [this] { vide_->setVisible(barre_); });
}

// Finds an entry by object name among all the menu's descendants, the "Déplacement" submenu
// included; callers that dereference the result rely on `CreerMenu` having made that name.
QAction* OutilReticule::Item(const QString& nomObjet) const {
    return menu_->findChild<QAction*>(nomObjet);
}

// Null when the window has no data; every caller then does nothing.
ReticuleFenetre* OutilReticule::Record(TFenCourbe& fenetre) const {
    DonneesFenetre* d = fenetre.Donnees();
    return d ? &d->reticule : nullptr;
}

// `std::map::operator[]` makes a default Trace (frame count -1, nothing drawn, no cursor saved)
// the first time a window number is seen.
OutilReticule::Trace& OutilReticule::TraceDe(TFenCourbe& fenetre) {
    return traces_[fenetre.Numero()];
}

// The window last pressed in or activated, while it still exists (the `QPointer` turns null when
// it is destroyed); otherwise the desk's current window, or null without the `courbe` callback.
TFenCourbe* OutilReticule::Cible() const {
    if (cible_) return cible_;
    return courbe ? courbe(travail_.TableDesFenetres().FenetreCourante()) : nullptr;
}

// A changed frame count means the picture was rebuilt without the marks, so the records forget
// them; inverting them again would draw lines instead of erasing them. Example: marks drawn at 3
// frames, window now at 4: origin and crosshair count as absent and the next `Dessiner` draws them
// afresh.
void OutilReticule::Verifier(TFenCourbe& fenetre) {
    Trace& t = TraceDe(fenetre);
    if (t.cadres == fenetre.NbCadres()) return;
    t.cadres = fenetre.NbCadres();
    t.origine = false;
    if (ReticuleFenetre* r = Record(fenetre)) {
        r->colonne = -1;
        r->ligne = -1;
    }
}

// --- Drawing ------------------------------------------------------------------------------------

void OutilReticule::Lignes(TFenCourbe& fenetre, const QPoint& p, std::uint32_t rvb) {
    // The vertical line runs from the top to the bottom of the plot area (height minus bottom
    // margin), the horizontal one from the left margin to the width; the same call at the same
    // point and colour undoes itself.
    const Projection& m = fenetre.Monde();
    fenetre.DessinerInverse([&](QPainter& peintre) {
        peintre.setPen(QPen(DepuisRvb(rvb), 1));
        peintre.drawLine(p.x(), 0, p.x(), m.H() - m.B());
        peintre.drawLine(m.L(), p.y(), m.W(), p.y());
    });
}

// Keeps the pixel in `colonne`/`ligne`, what the picture holds now, and in
// `derniereColonne`/`derniereLigne`, where to redraw after hiding; does nothing while the window
// is hidden.
void OutilReticule::Dessiner(TFenCourbe& fenetre, const QPoint& p) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || r->cache) return;
    Verifier(fenetre);
    Lignes(fenetre, p, r->couleurTrait);
    r->colonne = p.x();
    r->ligne = p.y();
    r->derniereColonne = p.x();
    r->derniereLigne = p.y();
}

// Inverts only when something is drawn, as -1 means nothing to remove; both values become -1
// afterwards, so a second call does nothing.
void OutilReticule::Effacer(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r) return;
    Verifier(fenetre);
    if (r->colonne >= 0 && r->ligne >= 0) Lignes(fenetre, {r->colonne, r->ligne}, r->couleurTrait);
    r->colonne = -1;
    r->ligne = -1;
}

// The origin lines are drawn only for a relative origin, and only once per picture: `t.origine`
// keeps a second call from inverting them away. Their pixel comes from the origin's world
// coordinates through the current mapping and is kept, so the erase hits the same pixels.
void OutilReticule::DessinerOrigine(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || r->cache || r->OrigineAbsolue()) return;
    Verifier(fenetre);
    Trace& t = TraceDe(fenetre);
    if (t.origine) return;
    const Projection& m = fenetre.Monde();
    t.posOrigine = QPoint(m.WPX(r->origineX), m.WPY(r->origineY));
    t.origine = true;
    Lignes(fenetre, t.posOrigine, r->couleurOrigine);
}

// Uses the saved `posOrigine`, not the record's origin, so it inverts exactly what was drawn even
// after the origin or the mapping moved.
void OutilReticule::EffacerOrigine(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r) return;
    Verifier(fenetre);
    Trace& t = TraceDe(fenetre);
    if (!t.origine) return;
    t.origine = false;
    Lignes(fenetre, t.posOrigine, r->couleurOrigine);
}

void OutilReticule::Montrer(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || !r->actif || r->cache) return;
    Verifier(fenetre);
    // Only when the picture no longer holds the crosshair (`colonne` is -1) and a last position
    // exists.
    if (r->colonne < 0 && r->derniereColonne >= 0 && r->derniereLigne >= 0)
        Dessiner(fenetre, {r->derniereColonne, r->derniereLigne});
    DessinerOrigine(fenetre);
}

void OutilReticule::Cacher(TFenCourbe& fenetre) {
    Effacer(fenetre);
    EffacerOrigine(fenetre);
}

// The text comes from the last position, which stays valid while the lines are erased.
void OutilReticule::AfficherValeurs(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    const DonneesFenetre* d = fenetre.Donnees();
    // The wait for a curve keeps its prompt on the line.
    if (!r || !d || reparteur_.Actif(outil::ReticuleAttente)) return;
    const QString texte =
        reticule::TexteValeurs(*r, *d, fenetre.Monde(), travail_.Variables(), travail_.nombres,
                               r->derniereColonne, r->derniereLigne);
    // Outside the plot the line keeps what it shows.
    if (!texte.isEmpty()) reparteur_.AfficherInfo(texte, kFondValeurs);
}

// --- Start and end ------------------------------------------------------------------------------

void OutilReticule::Demarrer(TFenCourbe* fenetre) {
    reparteur_.Demarrer(outil::Reticule);
    // Modulus and argument are off at each start.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if (DonneesFenetre* d = travail_.TableDesFenetres().Donnees(n))
            d->reticule.moduleArgument = false;
    // The menu text follows the reset made just above.
    if (QAction* a = Item(QStringLiteral("ItemModuleArgument"))) a->setText(TexteModule(false));
    // With no window given the tool only enters the set; the crosshair starts in the first window
    // clicked or activated, since `Bouger` and `Activation` call `ActiverDans`.
    if (fenetre) {
        cible_ = fenetre;
        ActiverDans(*fenetre);
    }
}

// Does nothing when already active, so cursor, digits and fixed line are set up once per
// activation.
void OutilReticule::ActiverDans(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || r->actif) return;
    r->actif = true;
    r->cache = false;
    // 0 means no digit count chosen yet; the default comes from the work's number settings.
    if (r->chiffres == 0) r->chiffres = reticule::ChiffresParDefaut(travail_.nombres);
    ActualiserMenu(fenetre);
    if (travail_.options & option::MenusOutils) MontrerBarre(fenetre, true);
    fenetre.SelectionnerMonde();
    // A fixed line comes back where it was left.
    if ((r->horizontalFixe || r->verticalFixe) && r->colonneFixe >= 0 && r->ligneFixe >= 0) {
        // Erasing first keeps the new lines from stacking on a crosshair still drawn.
        Effacer(fenetre);
        Dessiner(fenetre, {r->colonneFixe, r->ligneFixe});
    }
    DessinerOrigine(fenetre);
    Trace& t = TraceDe(fenetre);
    // The window's own cursor is saved only once, so a later activation cannot save the cross in
    // its place; `FinDans` clears the flag.
    if (!t.curseurSauve) {
        t.curseurSauve = true;
        // `WA_SetCursor` tells whether the window had a cursor of its own; `FinDans` restores it,
        // or unsets the cursor so the parent's is inherited again.
        t.avaitCurseur = fenetre.testAttribute(Qt::WA_SetCursor);
        t.curseur = fenetre.cursor();
    }
    fenetre.setCursor(Qt::CrossCursor);
}

// Windows without a record still get their cursor and menu bar back; `courbe = 0` drops the curve
// being followed.
void OutilReticule::FinDans(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (r) {
        Cacher(fenetre);
        r->actif = false;
        r->courbe = 0;
    }
    Trace& t = TraceDe(fenetre);
    if (t.curseurSauve) {
        t.curseurSauve = false;
        if (t.avaitCurseur)
            fenetre.setCursor(t.curseur);
        else
            fenetre.unsetCursor();
    }
    fenetre.FixerBarreOutils(nullptr);
}

void OutilReticule::Fin() {
    // Every window number: open windows are ended fully, and the records of windows with no open
    // view are only marked inactive, as there is no picture to erase.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        DonneesFenetre* d = travail_.TableDesFenetres().Donnees(n);
        TFenCourbe* f = courbe ? courbe(n) : nullptr;
        if (f) {
            FinDans(*f);
        } else if (d) {
            d->reticule.actif = false;
            d->reticule.courbe = 0;
        }
    }
    // The menu goes back to its pop-up form for the next start.
    barre_ = false;
    vide_->setVisible(false);
    Item(QStringLiteral("ItemAfficherMenu"))->setVisible(true);
    Item(QStringLiteral("ItemMasquerMenu"))->setVisible(false);
    cible_ = nullptr;
    reparteur_.AfficherInfo(QString());
    reparteur_.Arreter(outil::ReticuleAttente);
    reparteur_.Arreter(outil::Reticule);
}

void OutilReticule::Terminer() {
    Fin();
}

// --- Moves
// -----------------------------------------------------------------------------------------

void OutilReticule::Bouger(TFenCourbe& fenetre, const QPoint& souris, bool gaucheSeul) {
    ReticuleFenetre* r = Record(fenetre);
    const DonneesFenetre* d = fenetre.Donnees();
    if (!r || !d) return;
    // A click in a window where the crosshair is not yet active starts it there.
    if (!r->actif) ActiverDans(fenetre);
    r->cache = false;
    fenetre.SelectionnerMonde();
    Verifier(fenetre);
    // The core turns the mouse pixel into the crosshair's pixel from the record, the window data
    // and the variables; `gaucheSeul` and the engine's `degres` setting are passed through.
    const QPoint p = reticule::Deplacer(*r, *d, fenetre.Monde(), travail_.Variables(), souris,
                                        gaucheSeul, travail_.Moteur().degres);
    // Erase before drawing: the old lines must go while `colonne`/`ligne` still hold them, since
    // `Dessiner` overwrites both.
    Effacer(fenetre);
    Dessiner(fenetre, p);
    AfficherValeurs(fenetre);
}

void OutilReticule::Placer(TFenCourbe& fenetre, const QPoint& position) {
    Bouger(fenetre, position, true);
}

void OutilReticule::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    if (!reparteur_.Actif(outil::Reticule)) return;
    // The clicked window becomes the menu's target.
    cible_ = &fenetre;
    if (event->button() == Qt::RightButton) {
        ActualiserMenu(fenetre);
        // The empty entry belongs to the menu-bar form only; `aboutToHide` shows it again if the
        // bar is on.
        vide_->setVisible(false);
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // True only for the left button alone with no modifier: left with Shift, or left with right
    // held, gives false.
    Bouger(fenetre, event->position().toPoint(),
           event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier);
}

void OutilReticule::Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) {
    // Only drags with the left button move the crosshair; plain moves are ignored.
    if (!reparteur_.Actif(outil::Reticule) || !(event->buttons() & Qt::LeftButton)) return;
    Bouger(fenetre, position,
           event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier);
}

void OutilReticule::Relache(TFenCourbe& fenetre, QMouseEvent* event) {
    ReticuleFenetre* r = Record(fenetre);
    // Releasing the left button keeps the crosshair's pixel as where a fixed line comes back in
    // `ActiverDans`; nothing is kept when no crosshair is drawn.
    if (!r || event->button() != Qt::LeftButton || r->colonne < 0) return;
    r->colonneFixe = r->colonne;
    r->ligneFixe = r->ligne;
}

void OutilReticule::Touche(TFenCourbe& fenetre, QKeyEvent* event) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || !reparteur_.Actif(outil::Reticule)) return;
    // The core maps the key to an action and, for a move, to the new pixel.
    const reticule::Touche t =
        reticule::ToucheReticule(*r, fenetre.Monde(), event->key(), event->text());
    switch (t.action) {
    case reticule::Touche::OrigineRelative:
        OrigineRelative(fenetre);
        break;
    case reticule::Touche::OrigineAbsolue:
        OrigineAbsolue(fenetre);
        break;
    case reticule::Touche::Fin:
        Fin();
        break;
    case reticule::Touche::Deplacer:
        Bouger(fenetre, t.position, true);
        break;
    case reticule::Touche::Aucune:
        break;
    }
}

bool OutilReticule::DoubleClic(TFenCourbe& fenetre, QMouseEvent* event) {
    ReticuleFenetre* r = Record(fenetre);
    // A double-click on a drawn crosshair makes its place the relative origin; true tells the
    // caller the click was used.
    if (!r || !r->actif || event->button() != Qt::LeftButton || r->colonne < 0) return false;
    OrigineRelative(fenetre);
    return true;
}

bool OutilReticule::ClicLegende(TFenCourbe& fenetre, int variable) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || !reparteur_.Actif(outil::Reticule)) return false;
    // While a curve is awaited, the click ends the wait whatever the core decides; the result says
    // whether the click was used.
    const bool attente = reparteur_.Actif(outil::ReticuleAttente);
    if (!r->actif) ActiverDans(fenetre);
    const bool change = reticule::ClicCourbe(*r, variable, attente);
    if (attente) {
        reparteur_.Arreter(outil::ReticuleAttente);
        reparteur_.AfficherInfo(QString());
    }
    ActualiserMenu(fenetre);
    // The crosshair goes onto the curve it now follows, from where it stands.
    if (change && r->derniereColonne >= 0)
        Bouger(fenetre, {r->derniereColonne, r->derniereLigne}, true);
    return change || attente;
}

// --- Window events ------------------------------------------------------------------------------

void OutilReticule::ApresTrace(TFenCourbe& fenetre) {
    if (reparteur_.Actif(outil::Reticule)) Montrer(fenetre);
}

void OutilReticule::Activation(TFenCourbe& fenetre, bool active) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r || !reparteur_.Actif(outil::Reticule)) return;
    // Losing focus erases the marks and sets `cache`, so `Montrer` and `Dessiner` stay silent
    // there; the bar is removed only when it is shown.
    if (!active) {
        if (!r->actif) return;
        Cacher(fenetre);
        r->cache = true;
        if (barre_) fenetre.FixerBarreOutils(nullptr);
        return;
    }
    // Gaining focus makes the window the target, activates the crosshair on a first visit or else
    // gives the bar back and refreshes the checks, then redraws and shows values.
    cible_ = &fenetre;
    r->cache = false;
    if (!r->actif) {
        ActiverDans(fenetre);
    } else {
        if (barre_) fenetre.FixerBarreOutils(menu_);
        ActualiserMenu(fenetre);
    }
    Montrer(fenetre);
    AfficherValeurs(fenetre);
}

void OutilReticule::FenetreChangee(TFenCourbe& fenetre) {
    // What was drawn is gone with the picture.
    Trace& t = TraceDe(fenetre);
    t.origine = false;
    // -1 makes the next `Verifier` see a change and record the new frame count.
    t.cadres = -1;
    if (ReticuleFenetre* r = Record(fenetre)) {
        r->colonne = -1;
        r->ligne = -1;
    }
}

// --- Menu operations -------------------------------------------------------------------------

void OutilReticule::OrigineRelative(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r) return;
    fenetre.SelectionnerMonde();
    // The placement is tried on a copy, so a refused origin leaves record and picture untouched;
    // only after a successful try are the old lines erased and the real origin placed.
    ReticuleFenetre essai = *r;
    if (!reticule::PlacerOrigine(essai, fenetre.Monde())) return;
    EffacerOrigine(fenetre);
    reticule::PlacerOrigine(*r, fenetre.Monde());
    DessinerOrigine(fenetre);
    ActualiserMenu(fenetre);
    AfficherValeurs(fenetre);
}

void OutilReticule::OrigineAbsolue(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r) return;
    // Erased before switching, as `DessinerOrigine` draws nothing for an absolute origin and the
    // lines could not be removed later.
    EffacerOrigine(fenetre);
    reticule::OrigineAbsolue(*r);
    ActualiserMenu(fenetre);
    AfficherValeurs(fenetre);
}

void OutilReticule::BasculerModuleArgument(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r) return;
    r->moduleArgument = !r->moduleArgument;
    Item(QStringLiteral("ItemModuleArgument"))->setText(TexteModule(r->moduleArgument));
    // What the picture shows depends on the mode, so frame and curves are redrawn.
    travail_.DemanderMiseAJour(demande::Cadre | demande::Courbes);
    AfficherValeurs(fenetre);
}

void OutilReticule::MontrerBarre(TFenCourbe& fenetre, bool montrer) {
    // One flag for all windows; the bar itself is set only on this window.
    barre_ = montrer;
    vide_->setVisible(montrer);
    Item(QStringLiteral("ItemAfficherMenu"))->setVisible(!montrer);
    Item(QStringLiteral("ItemMasquerMenu"))->setVisible(montrer);
    fenetre.FixerBarreOutils(montrer ? menu_ : nullptr);
}

void OutilReticule::ChoisirChiffres(TFenCourbe& fenetre) {
    ReticuleFenetre* r = Record(fenetre);
    if (!r) return;
    const int actuel =
        r->chiffres != 0 ? r->chiffres : reticule::ChiffresParDefaut(travail_.nombres);
    // Cancelling the dialog gives no value and leaves the setting as it was.
    if (const std::optional<int> n =
            DialogueChiffres::Demander(actuel, &fenetre, QString::fromLatin1(PageAide))) {
        r->chiffres = *n;
        AfficherValeurs(fenetre);
    }
}

void OutilReticule::PleinEcran() {
    TFenCourbe* f = Cible();
    if (!f || !pleinEcran) return;
    // The window is guarded and `barre_` copied before the call: the change of size ends the tools
    // and `Fin` sets `barre_` to false; the tool is then restarted in the same window with its
    // bar, unless the window is gone.
    const QPointer<TFenCourbe> fenetre = f;
    ReticuleFenetre* r = Record(*f);
    const bool barre = barre_;
    pleinEcran(f->Numero());
    // Resizing ends the tools: the crosshair stays active in the full-screen window.
    if (!fenetre || !r) return;
    if (!reparteur_.Actif(outil::Reticule)) {
        reparteur_.Demarrer(outil::Reticule);
        cible_ = fenetre;
        ActiverDans(*fenetre);
        if (barre) MontrerBarre(*fenetre, true);
    }
}

void OutilReticule::Mouvement(int mouvement) {
    TFenCourbe* f = Cible();
    ReticuleFenetre* r = f ? Record(*f) : nullptr;
    if (!r) return;
    const auto m = static_cast<reticule::Mouvement>(mouvement);
    // Following a curve does not change the mode yet: it starts the wait tool and prompts on the
    // info line, and the next legend click reaches `ClicLegende`; other modes end any wait and
    // apply at once.
    if (m == reticule::Mouvement::Courbe) {
        reparteur_.Demarrer(outil::ReticuleAttente);
        reparteur_.AfficherInfo(tr("  Cliquer sur le nom de la courbe à suivre"), kFondAttente);
    } else {
        FinAttente();
        reticule::ChoisirMouvement(*r, m);
    }
    ActualiserMenu(*f);
}

void OutilReticule::FinAttente() {
    // Does nothing when no wait runs, so every menu item can call it.
    if (!reparteur_.Actif(outil::ReticuleAttente)) return;
    reparteur_.Arreter(outil::ReticuleAttente);
    reparteur_.AfficherInfo(QString());
}

void OutilReticule::ActualiserMenu(TFenCourbe& fenetre) {
    const ReticuleFenetre* r = Record(fenetre);
    const DonneesFenetre* d = fenetre.Donnees();
    if (!r || !d) return;
    Item(QStringLiteral("ItemOrigineAbsolue"))->setChecked(r->OrigineAbsolue());
    Item(QStringLiteral("ItemOrigineRelative"))->setChecked(!r->OrigineAbsolue());
    Item(QStringLiteral("ItemModuleArgument"))
        ->setVisible(d->abscisse.genre == DefinitionAbscisse::Polaire);
    Item(QStringLiteral("ItemModuleArgument"))->setText(TexteModule(r->moduleArgument));
    const QList<QAction*> modes = mouvements_->actions();
    // The core's checked mode is an index into the group's actions; an out-of-range value leaves
    // the previous check.
    const auto coche = static_cast<qsizetype>(reticule::MouvementCoche(*r));
    if (coche < modes.size()) modes[coche]->setChecked(true);
}

} // namespace pelavorine
