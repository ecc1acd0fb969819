/*
 * Handles the arrows and lines stored in each curve window's data: drawing them into the window's
 * picture, picking, dragging, moving them with keys, and the pop-up menu commands. A state held in
 * etat_ (Repos, Placement, Glissement, MenuOuvert) decides what a mouse event means: Creer enters
 * Placement after the definition dialog, a press starts Glissement, and release writes the arrow
 * back and returns to Repos. The run-time state of each window, which arrows are hidden and which
 * is selected, lives in vues_, indexed by window number apart from the stored arrows.
 * fenetreCourante_ and courante_ name the arrow the menu commands act on.
 */
#include "gui/windows/OutilFleches.h"

#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "dessin/DessinFleches.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheDefinitionFleche.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace pelavorine {

OutilFleches::OutilFleches(Travail& travail, ReparteurOutils& reparteur, QObject* parent)
    : QObject(parent), travail_(travail), reparteur_(reparteur), menu_(std::make_unique<QMenu>()) {
    // Defaults for the next created arrow, replaced by the values of each arrow that Creer
    // accepts.
    dernieres_.pointe = 1;
    dernieres_.forme = FlecheFenetre::TeteSimple;
    reparteur_.Inscrire(outil::Fleches, this);
    menu_->setObjectName(QStringLiteral("PopupMenuFleches"));
    QAction* titre = menu_->addAction(tr("-- FLECHE/DROITE --"));
    titre->setEnabled(false);
    menu_->addSeparator();
    const auto item = [this](const QString& texte, const char* nom, auto action) {
        QAction* a = menu_->addAction(texte);
        a->setObjectName(QString::fromLatin1(nom));
        connect(a, &QAction::triggered, this, action);
    };
    item(tr("&Modifier"), "Modifier", [this] { Modifier(); });
    item(tr("&Cacher"), "Cacher", [this] { Cacher(); });
    item(tr("&Supprimer"), "Supprimer", [this] { Supprimer(); });
    item(tr("&Tout Cacher"), "ToutCacher",
         [this] { CacherToutes(FenetreDe(fenetreCourante_), true); });
    item(tr("Tout &Afficher"), "ToutAfficher",
         [this] { CacherToutes(FenetreDe(fenetreCourante_), false); });
    item(tr("C&oefficients"), "Coefficients", [this] { AfficherCoefficients(); });
    // The menu closed without a choice: the arrow is left as it was.
    connect(menu_.get(), &QMenu::aboutToHide, this, [this] {
        if (etat_ == MenuOuvert) AuRepos();
    });
}

OutilFleches::~OutilFleches() {
    // Unregisters only while the dispatcher still holds this object, so a tool registered later
    // keeps its place.
    if (reparteur_.Outil(outil::Fleches) == this) reparteur_.Inscrire(outil::Fleches, nullptr);
}

OutilFleches* OutilFleches::De(const ReparteurOutils* reparteur) {
    // dynamic_cast gives null when the tool registered under this number is of another type.
    return reparteur ? dynamic_cast<OutilFleches*>(reparteur->Outil(outil::Fleches)) : nullptr;
}

TFenCourbe* OutilFleches::FenetreDe(int numero) const {
    return courbe ? courbe(numero) : nullptr;
}

int OutilFleches::LargeurEcran(const TFenCourbe& fenetre) const {
    const QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    // 1024 is used when no screen can be found.
    return ecran ? ecran->size().width() : 1024;
}

const VueFleches& OutilFleches::Vue(int fenetre) const {
    static const VueFleches vide;
    // Numbers outside 1..16 read a shared empty view, so a read never leaves the array.
    return fenetre >= 1 && fenetre <= 16 ? vues_[static_cast<std::size_t>(fenetre)] : vide;
}

VueFleches& OutilFleches::VueDe(TFenCourbe& fenetre) {
    // The number is clamped into 0..16, so an out-of-range window shares an end slot; the view is
    // then sized to the window's arrow count, which keeps cachees indexable for every arrow.
    VueFleches& vue = vues_[static_cast<std::size_t>(std::clamp(fenetre.Numero(), 0, 16))];
    const DonneesFenetre* f = fenetre.Donnees();
    vue.Ajuster(f ? f->fleches.size() : 0);
    return vue;
}

FlecheFenetre* OutilFleches::Fleche(int fenetre, int index) const {
    DonneesFenetre* f = travail_.TableDesFenetres().Donnees(fenetre);
    // Null for a window without data, a negative index (such as -1 for no selection) or one past
    // the end.
    if (!f || index < 0 || index >= f->fleches.size()) return nullptr;
    return &f->fleches[index];
}

// --- Drawing ------------------------------------------------------------------------------------

void OutilFleches::Dessiner(TFenCourbe& fenetre, QPainter& p) {
    const DonneesFenetre* f = fenetre.Donnees();
    if (!f || f->fleches.isEmpty()) return;
    const VueFleches& vue = VueDe(fenetre);
    const Projection& m = fenetre.Monde();
    StyleFleche style;
    style.fond = DepuisWindows(f->couleur);
    style.cw = fenetre.Cellule().cw;
    style.noirEtBlanc = fenetre.NoirEtBlanc();
    p.save();
    // Arrows are clipped to the plot area.
    p.setClipRect(fenetre.ZoneTrace());
    for (qsizetype i = 0; i < f->fleches.size(); ++i) {
        // The arrow being dragged is drawn by the rubber only.
        if (vue.Cachee(i) || (etat_ == Glissement && fenetre_ == &fenetre && index_ == i)) continue;
        const FlecheFenetre& fl = f->fleches[i];
        const QPoint a = fleche::Debut(fl, m), b = fleche::Fin(fl, m);
        // An arrow whose ends both fall outside the view is skipped.
        if (fleche::HorsVue(a, b, m)) continue;
        style.selectionnee = vue.selectionnee == i;
        DessinerFleche(p, a, b, fl, style);
    }
    p.restore();
}

void OutilFleches::Peindre(TFenCourbe& fenetre, QPainter& p) {
    if (etat_ != Glissement || fenetre_ != &fenetre) return;
    // The rubber: drawn in not-XOR over the picture, white showing as black.
    FlecheFenetre f = index_ >= 0 && Fleche(fenetre.Numero(), index_)
                          ? *Fleche(fenetre.Numero(), index_)
                          : nouvelle_;
    // With this composition mode white leaves the picture unchanged, so a white arrow is drawn in
    // colour 0 instead.
    if (DepuisWindows(f.couleur) == QColor(Qt::white)) f.couleur = 0;
    StyleFleche style;
    style.cw = fenetre.Cellule().cw;
    style.noirEtBlanc = fenetre.NoirEtBlanc();
    p.save();
    p.setClipRect(fenetre.ZoneTrace());
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    DessinerFleche(p, p1_, p2_, f, style);
    p.restore();
}

// --- Mouse --------------------------------------------------------------------------------------

int OutilFleches::Choisir(TFenCourbe& fenetre, QPoint souris) {
    const DonneesFenetre* f = fenetre.Donnees();
    if (!f) return -1;
    VueFleches& vue = VueDe(fenetre);
    const int largeur = LargeurEcran(fenetre);
    for (qsizetype i = 0; i < f->fleches.size(); ++i) {
        if (vue.Cachee(i)) continue;
        const QPoint a = fleche::Debut(f->fleches[i], fenetre.Monde());
        const QPoint b = fleche::Fin(f->fleches[i], fenetre.Monde());
        if (!fleche::Prise(souris, a, b, largeur)) continue;
        // The first visible arrow in stored order wins; picking one other than the selected arrow
        // clears the selection.
        if (vue.selectionnee != i) vue.selectionnee = -1;
        return static_cast<int>(i);
    }
    return -1;
}

void OutilFleches::CommencerGlissement(TFenCourbe& fenetre, int index, QPoint souris,
                                       int extremite) {
    const FlecheFenetre* f = Fleche(fenetre.Numero(), index);
    if (!f) return;
    VueFleches& vue = VueDe(fenetre);
    fenetre_ = &fenetre;
    index_ = index;
    fenetreCourante_ = fenetre.Numero();
    courante_ = index;
    extremite_ = extremite;
    deplacee_ = false;
    // Remembered so that release can toggle the selection on a plain click.
    etaitSelectionnee_ = vue.selectionnee == index;
    p1_ = fleche::Debut(*f, fenetre.Monde());
    p2_ = fleche::Fin(*f, fenetre.Monde());
    // The mouse's offset from the start point, which Glisser uses to move the whole arrow.
    prise_ = souris - p1_;
    etat_ = Glissement;
    reparteur_.Demarrer(outil::Fleches);
    // The picture without the arrow: the rubber shows it while it moves.
    fenetre.DessinerCourbes();
}

bool OutilFleches::AppuiSansOutil(TFenCourbe& fenetre, QMouseEvent* event) {
    if (etat_ != Repos) return false;
    const QPoint souris = event->position().toPoint();
    VueFleches& vue = VueDe(fenetre);
    int index = -1;
    int extremite = 0;
    if (const FlecheFenetre* s = Fleche(fenetre.Numero(), vue.selectionnee)) {
        // Only the ends of the selected arrow can be grabbed; otherwise extremite stays 0 and the
        // whole arrow moves.
        extremite = fleche::ExtremiteProche(souris, fleche::Debut(*s, fenetre.Monde()),
                                            fleche::Fin(*s, fenetre.Monde()));
        if (extremite) index = vue.selectionnee;
    }
    if (index < 0) index = Choisir(fenetre, souris);
    // A press on empty space clears the selection and returns false, so the window handles the
    // press itself.
    if (index < 0) {
        Deselectionner(fenetre);
        return false;
    }
    if (event->button() == Qt::RightButton) {
        OuvrirMenu(fenetre, index, event->globalPosition().toPoint());
        return true;
    }
    if (event->button() != Qt::LeftButton) return false;
    CommencerGlissement(fenetre, index, souris, extremite);
    return true;
}

void OutilFleches::OuvrirMenu(TFenCourbe& fenetre, int index, const QPoint& global) {
    fenetreCourante_ = fenetre.Numero();
    courante_ = index;
    etat_ = MenuOuvert;
    menu_->popup(global);
}

void OutilFleches::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    const QPoint souris = event->position().toPoint();
    if (etat_ == Placement) {
        if (event->button() != Qt::LeftButton) return;
        fenetre_ = &fenetre;
        index_ = -1;
        // A new arrow starts at zero length, with its end (end 2) following the mouse.
        extremite_ = 2;
        deplacee_ = false;
        p1_ = p2_ = souris;
        etat_ = Glissement;
        fenetre.update();
        return;
    }
    if (etat_ == Glissement && event->button() == Qt::RightButton) {
        // The drag is given up for the menu.
        const int index = index_;
        fenetre_ = nullptr;
        index_ = -1;
        if (index >= 0) {
            OuvrirMenu(fenetre, index, event->globalPosition().toPoint());
            // The picture is redrawn so that the arrow, hidden while dragged, shows again under
            // the menu.
            fenetre.DessinerCourbes();
        } else {
            AuRepos();
            fenetre.update();
        }
        return;
    }
    if (etat_ == Repos) AppuiSansOutil(fenetre, event);
}

void OutilFleches::Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) {
    // The left button must still be held down.
    if (etat_ != Glissement || fenetre_ != &fenetre || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint avant1 = p1_, avant2 = p2_;
    const bool maj = event->modifiers() & Qt::ShiftModifier;
    // extremite_ 1 moves the start, 2 the end and 0 the whole arrow; Shift aligns the moved end
    // with the other one through Alignee.
    if (extremite_ == 1)
        p1_ = maj ? fleche::Alignee(p2_, position) : position;
    else if (extremite_ == 2)
        p2_ = maj ? fleche::Alignee(p1_, position) : position;
    else {
        const fleche::Glissement g = fleche::Glisser(p1_, p2_, position, prise_, fenetre.Monde());
        p1_ = g.p1;
        p2_ = g.p2;
        prise_ = g.prise;
    }
    // A move that changes nothing leaves a click a click.
    if (p1_ == avant1 && p2_ == avant2) return;
    deplacee_ = true;
    fenetre.update();
}

void OutilFleches::Relache(TFenCourbe& fenetre, QMouseEvent*) {
    if (etat_ == MenuOuvert) return; // the menu ends it
    if (etat_ != Glissement || fenetre_ != &fenetre) return;
    DonneesFenetre* d = fenetre.Donnees();
    // A window without data ends the tool.
    if (!d) {
        Terminer();
        return;
    }
    // An index out of range, such as an arrow removed meanwhile, is placed as a new arrow from
    // nouvelle_.
    FlecheFenetre f = index_ >= 0 && index_ < d->fleches.size() ? d->fleches[index_] : nouvelle_;
    const bool nouvelle = index_ < 0 || index_ >= d->fleches.size();
    // A click that moved nothing keeps the world points as they were.
    if (nouvelle || deplacee_) fleche::Placer(f, p1_, p2_, fenetre.Monde());
    if (nouvelle) {
        d->fleches.append(f);
        index_ = static_cast<int>(d->fleches.size() - 1);
    } else {
        d->fleches[index_] = f;
    }
    VueFleches& vue = VueDe(fenetre);
    // A click on an arrow without moving it selects it, or deselects it when it was; any
    // placing or moving leaves it deselected.
    vue.selectionnee = !nouvelle && !deplacee_ && !etaitSelectionnee_ ? index_ : -1;
    fenetreCourante_ = fenetre.Numero();
    courante_ = index_;
    const bool coefficients =
        f.forme == FlecheFenetre::Trait && extremite_ != 0 && (nouvelle || deplacee_);
    // Cleared before the redraw so that Dessiner draws the arrow again in the picture.
    fenetre_ = nullptr;
    index_ = -1;
    AuRepos();
    Rafraichir(&fenetre, nouvelle || deplacee_);
    if (coefficients) AfficherCoefficients();
}

void OutilFleches::Activation(TFenCourbe& fenetre, bool active) {
    // Leaving the window ends the drag going on there.
    if (!active && etat_ == Glissement && fenetre_ == &fenetre) Terminer();
}

void OutilFleches::FenetreChangee(TFenCourbe& fenetre) {
    if (fenetre_ == &fenetre && etat_ == Glissement) Terminer();
}

void OutilFleches::Terminer() {
    // Placement and Glissement count as active.
    const bool actif = etat_ == Placement || etat_ == Glissement;
    TFenCourbe* glissee = fenetre_;
    fenetre_ = nullptr;
    index_ = -1;
    // Also goes back to rest when the dispatcher still has the tool active in another state.
    if (actif || reparteur_.Actif(outil::Fleches)) AuRepos();
    // The dragged window is redrawn so the arrow hidden during the drag shows again.
    if (glissee) glissee->DessinerCourbes();
    // Ending the tools deselects every arrow.
    for (int n = 1; n <= 16; ++n) {
        VueFleches& vue = vues_[static_cast<std::size_t>(n)];
        if (vue.selectionnee < 0) continue;
        vue.selectionnee = -1;
        if (TFenCourbe* c = FenetreDe(n)) c->DessinerCourbes();
    }
}

void OutilFleches::AuRepos() {
    etat_ = Repos;
    reparteur_.Arreter(outil::Fleches);
    reparteur_.AfficherInfo(QString());
    emit boutonChange();
}

void OutilFleches::Deselectionner(TFenCourbe& fenetre) {
    VueFleches& vue = VueDe(fenetre);
    if (vue.selectionnee < 0) return;
    vue.selectionnee = -1;
    fenetre.DessinerCourbes();
}

void OutilFleches::Rafraichir(TFenCourbe* fenetre, bool change) {
    // The work is marked changed only when stored arrows changed; hiding sends false.
    if (change) travail_.modifie = true;
    if (fenetre) fenetre->DessinerCourbes();
    travail_.DemanderMiseAJour(demande::Cadre | demande::Courbes);
}

// --- Keys ---------------------------------------------------------------------------------------

bool OutilFleches::ToucheSansOutil(TFenCourbe& fenetre, QKeyEvent* event) {
    VueFleches& vue = VueDe(fenetre);
    // Keys act only on the selected arrow; without one the key is left to the window.
    FlecheFenetre* f = Fleche(fenetre.Numero(), vue.selectionnee);
    if (!f) return false;
    fleche::Sens sens;
    switch (event->key()) {
    case Qt::Key_Left:
        sens = fleche::Sens::Gauche;
        break;
    case Qt::Key_Right:
        sens = fleche::Sens::Droite;
        break;
    case Qt::Key_Up:
        sens = fleche::Sens::Haut;
        break;
    case Qt::Key_Down:
        sens = fleche::Sens::Bas;
        break;
    case Qt::Key_Delete:
        fenetreCourante_ = fenetre.Numero();
        courante_ = vue.selectionnee;
        Supprimer();
        return true;
    default:
        return false;
    }
    // True even when Pousser moved nothing, so arrow keys are taken while an arrow is selected.
    if (fleche::Pousser(*f, sens, fenetre.Monde())) Rafraichir(&fenetre, true);
    return true;
}

// --- Commands -----------------------------------------------------------------------------------

void OutilFleches::Creer(TFenCourbe* fenetre, bool droite) {
    if (!fenetre || !fenetre->Donnees()) return;
    FlecheFenetre valeurs = dernieres_;
    // The line form is kept only when creating a line; creating an arrow from a line default falls
    // back to a single head.
    if (!droite && valeurs.forme == FlecheFenetre::Trait) valeurs.forme = FlecheFenetre::TeteSimple;
    if (!TFicheDefinitionFleche::Demander(valeurs, DepuisWindows(fenetre->Donnees()->couleur),
                                          droite, fenetre->window())) {
        // boutonChange is still emitted on cancel.
        emit boutonChange();
        return;
    }
    // Only colour, point and form carry over to the next creation.
    dernieres_.couleur = valeurs.couleur;
    dernieres_.pointe = valeurs.pointe;
    dernieres_.forme = valeurs.forme;
    // A default arrow with the three chosen values; Placer sets its points on release.
    nouvelle_ = FlecheFenetre();
    nouvelle_.couleur = valeurs.couleur;
    nouvelle_.pointe = valeurs.pointe;
    nouvelle_.forme = valeurs.forme;
    fenetreCourante_ = fenetre->Numero();
    courante_ = -1;
    fenetre_ = fenetre;
    index_ = -1;
    etat_ = Placement;
    reparteur_.Demarrer(outil::Fleches);
    reparteur_.AfficherInfo(fleche::TexteDessin(),
                            fenetre->NoirEtBlanc() ? QColor(Qt::white) : QColor(Qt::yellow));
    emit boutonChange();
}

void OutilFleches::Modifier() {
    FlecheFenetre* f = Fleche(fenetreCourante_, courante_);
    TFenCourbe* fenetre = FenetreDe(fenetreCourante_);
    if (!f || !fenetre) return;
    FlecheFenetre valeurs = *f;
    if (!TFicheDefinitionFleche::Demander(valeurs, DepuisWindows(fenetre->Donnees()->couleur),
                                          false, fenetre->window()))
        return;
    f->couleur = valeurs.couleur;
    f->pointe = valeurs.pointe;
    f->forme = valeurs.forme;
    Rafraichir(fenetre, true);
}

void OutilFleches::Cacher() {
    TFenCourbe* fenetre = FenetreDe(fenetreCourante_);
    if (!fenetre || !Fleche(fenetreCourante_, courante_)) return;
    VueFleches& vue = VueDe(*fenetre);
    // courante_ is in range, as Fleche checked above, and VueDe has sized cachees to the arrow
    // count.
    vue.cachees[courante_] = true;
    if (vue.selectionnee == courante_) vue.selectionnee = -1;
    // Hiding the arrow from the menu puts the tool back at rest.
    if (etat_ != Repos) AuRepos();
    Rafraichir(fenetre, false);
}

void OutilFleches::Supprimer() {
    const FlecheFenetre* f = Fleche(fenetreCourante_, courante_);
    // The host asks for confirmation; a refusal changes nothing.
    if (!f || !travail_.hote().Question(fleche::QuestionSupprimer(*f))) return;
    DonneesFenetre* d = travail_.TableDesFenetres().Donnees(fenetreCourante_);
    // The run-time state of the arrows after it moves down with them.
    VueFleches& vue = vues_[static_cast<std::size_t>(std::clamp(fenetreCourante_, 0, 16))];
    if (courante_ < vue.cachees.size()) vue.cachees.removeAt(courante_);
    // Deleting arrow 2 turns a selection of 4 into 3, clears a selection of 2 and leaves a
    // selection of 1.
    vue.selectionnee = vue.selectionnee == courante_  ? -1
                       : vue.selectionnee > courante_ ? vue.selectionnee - 1
                                                      : vue.selectionnee;
    d->fleches.removeAt(courante_);
    courante_ = -1;
    Rafraichir(FenetreDe(fenetreCourante_), true);
}

void OutilFleches::SupprimerToutes(TFenCourbe* fenetre) {
    DonneesFenetre* d = fenetre ? fenetre->Donnees() : nullptr;
    if (!d || !travail_.hote().Question(fleche::QuestionSupprimerToutes())) return;
    d->fleches.clear();
    // Called only to shrink the view to the now empty list.
    VueDe(*fenetre);
    if (fenetreCourante_ == fenetre->Numero()) courante_ = -1;
    Rafraichir(fenetre, true);
}

void OutilFleches::CacherToutes(TFenCourbe* fenetre, bool cacher) {
    if (!fenetre) return;
    VueFleches& vue = VueDe(*fenetre);
    // Every arrow is hidden or shown at once; showing them keeps the selection.
    vue.cachees.fill(cacher);
    if (cacher) vue.selectionnee = -1;
    Rafraichir(fenetre, false);
}

void OutilFleches::AfficherCoefficients() {
    const FlecheFenetre* f = Fleche(fenetreCourante_, courante_);
    if (!f) return;
    travail_.hote().Information(fleche::TexteCoefficients(*f, travail_.nombres));
    // A redraw is requested once the information box has closed.
    travail_.DemanderMiseAJour(demande::Redessiner);
}

} // namespace pelavorine
