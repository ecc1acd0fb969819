/*
 * Keeps the set of active tools and an array of registered tool objects indexed by number, and
 * routes curve-window events to them. Presses go through RouterAppui, which picks targets from the
 * set. Moves, releases and double clicks reach each active registered object once, in kOrdre
 * order. Keys go to four fixed tools. Painting, after-draw, activation and window-change notices
 * go to every registered object, active or not. Each real change to the set emits outilsChanges so
 * the desk can update its buttons.
 */
#include "gui/windows/ReparteurOutils.h"

#include "gui/windows/OutilFenetre.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

namespace pelavorine {

namespace {

// The order in which the tools receive a move, a release or a key.
constexpr int kOrdre[] = {outil::Reticule,       outil::Tangente, outil::Selection,
                          outil::Pointeur,       outil::EffacementPointeur,
                          outil::Fleches,        outil::Synthese, outil::SyntheseSuite,
                          outil::Loupe,          outil::CopieGraphique,
                          outil::ReticuleAttente};

// The order in which ending all tools ends them.
constexpr int kOrdreFin[] = {outil::Reticule, outil::CopieGraphique, outil::Loupe,
                             outil::Pointeur, outil::Tangente,       outil::Synthese};

} // namespace

ReparteurOutils::ReparteurOutils(QObject* parent) : QObject(parent) {}

ReparteurOutils::~ReparteurOutils() = default;

void ReparteurOutils::Demarrer(int numero) {
    // Returning when the tool is already in the set means the signal is emitted only on a real
    // change.
    if (actifs_.Actif(numero)) return;
    actifs_.Demarrer(numero);
    emit outilsChanges();
}

void ReparteurOutils::Arreter(int numero) {
    if (!actifs_.Actif(numero)) return;
    actifs_.Arreter(numero);
    emit outilsChanges();
}

void ReparteurOutils::Inscrire(int numero, OutilFenetre* outil) {
    // Numbers outside 0..NbOutils-1, such as -1 or NbOutils, are ignored, and Outil returns
    // nullptr for them.
    if (numero >= 0 && numero < outil::NbOutils) outils_[static_cast<std::size_t>(numero)] = outil;
}

OutilFenetre* ReparteurOutils::Outil(int numero) const {
    return numero >= 0 && numero < outil::NbOutils ? outils_[static_cast<std::size_t>(numero)]
                                                   : nullptr;
}

void ReparteurOutils::AfficherInfo(const QString& texte, const QColor& couleur) const {
    // Does nothing until the desk sets ligneInfo.
    if (ligneInfo) ligneInfo(texte, couleur);
}

void ReparteurOutils::Bip() const {
    // Without a bip hook set, the platform beep is used.
    if (bip)
        bip();
    else
        QApplication::beep();
}

void ReparteurOutils::TerminerOutils() {
    // outilsTermines is emitted and arrow editing is ended even when the set is empty. Only
    // outilsChanges is skipped in that case.
    emit outilsTermines();
    // Arrow editing ends even when no tool is in the set.
    if (OutilFenetre* fleches = Outil(outil::Fleches)) fleches->Terminer();
    if (actifs_.Aucun()) return;
    // Selection is not in kOrdreFin, so it survives. Each active listed tool is ended and then
    // removed from the set.
    for (int n : kOrdreFin) {
        if (!actifs_.Actif(n)) continue;
        if (OutilFenetre* o = Outil(n)) o->Terminer();
        actifs_.Arreter(n);
    }
    // The crosshair's wait for a curve goes with it.
    actifs_.Arreter(outil::ReticuleAttente);
    // One outilsChanges is emitted for the whole batch.
    emit outilsChanges();
}

void ReparteurOutils::FixerEtatModal(bool modal) {
    if (modal_ == modal) return;
    modal_ = modal;
    emit etatModalChange(modal);
}

bool ReparteurOutils::SurFenetreOutil(int numero, const TFenCourbe& fenetre) const {
    const OutilFenetre* o = Outil(numero);
    // A tool whose Fenetre() is 0 counts as being over every window.
    return o && (o->Fenetre() == 0 || o->Fenetre() == fenetre.Numero());
}

template <typename F> bool ReparteurOutils::PourActifs(F&& appel) {
    // One object may act for several numbers: it is called once.
    std::vector<OutilFenetre*> appeles;
    bool fait = false;
    for (int n : kOrdre) {
        OutilFenetre* o = Outil(n);
        if (!o || !actifs_.Actif(n) || std::find(appeles.begin(), appeles.end(), o) != appeles.end())
            continue;
        appeles.push_back(o);
        // The call comes before `||`, so every tool is called even after one has already returned
        // true.
        fait = appel(n, *o) || fait;
    }
    return fait;
}

bool ReparteurOutils::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    // Once any tool is active, presses are reported as used even when the route picks no target.
    if (actifs_.Aucun()) return false;
    const bool surPointeur = SurFenetreOutil(outil::Pointeur, fenetre);
    const bool gauche = event->button() == Qt::LeftButton;
    // Only a right press with no modifier key held counts here.
    const bool droitSeul = event->button() == Qt::RightButton && event->modifiers() == Qt::NoModifier;
    const RouteAppui route = RouterAppui(actifs_, surPointeur, gauche, droitSeul);
    const auto vers = [&](int n) {
        if (OutilFenetre* o = Outil(n)) o->Appui(fenetre, event);
    };
    if (route.reticule) vers(outil::Reticule);
    if (route.tangente) vers(outil::Tangente);
    if (route.selection) vers(outil::Selection);
    if (route.pointeur) vers(outil::Pointeur);
    if (route.bip) Bip();
    if (route.fleches) vers(outil::Fleches);
    if (route.synthese || route.menuSynthese) vers(outil::Synthese);
    // OutilRectangle picks which rectangle tool receives the press.
    if (route.rectangle) vers(OutilRectangle(actifs_, surPointeur));
    return true;
}

bool ReparteurOutils::Deplacement(TFenCourbe& fenetre, QMouseEvent* event) {
    if (actifs_.Aucun()) return false;
    const Projection& m = fenetre.Monde();
    const QPoint souris = event->position().toPoint();
    const PositionBornee p =
        BornerPosition(souris.x(), souris.y(), m.L(), m.W(), m.H(), m.B(),
                       actifs_.Actif(outil::CopieGraphique));
    const QPoint position(p.x, p.y);
    PourActifs([&](int n, OutilFenetre& o) {
        // The two pointer tools get moves only over their own window, or over any window when they
        // report window 0.
        if ((n == outil::Pointeur || n == outil::EffacementPointeur) && !SurFenetreOutil(n, fenetre))
            return false;
        o.Deplacement(fenetre, event, position);
        return true;
    });
    return true;
}

bool ReparteurOutils::Relache(TFenCourbe& fenetre, QMouseEvent* event) {
    if (actifs_.Aucun()) return false;
    PourActifs([&](int n, OutilFenetre& o) {
        // Only the pointer-erasing tool is filtered by window on release.
        if (n == outil::EffacementPointeur && !SurFenetreOutil(n, fenetre)) return false;
        o.Relache(fenetre, event);
        return true;
    });
    return true;
}

bool ReparteurOutils::Touche(TFenCourbe& fenetre, QKeyEvent* event) {
    // With no tool active, only Escape is taken. It ends all tools, which still ends arrow editing
    // and emits outilsTermines.
    if (actifs_.Aucun()) {
        if (event->key() != Qt::Key_Escape) return false;
        TerminerOutils();
        return true;
    }
    if (actifs_.Actif(outil::Fleches)) {
        // A key held with Shift goes nowhere; any other first ends the arrow editing.
        if (event->modifiers() & Qt::ShiftModifier) return true;
        if (OutilFenetre* o = Outil(outil::Fleches)) o->Terminer();
    }
    bool pris = false;
    // Keys skip PourActifs and go to these four tools in this order. pris becomes true as soon as
    // one of them is active, whether or not it acted on the key.
    for (int n : {outil::Selection, outil::Reticule, outil::Pointeur, outil::Synthese}) {
        OutilFenetre* o = Outil(n);
        if (!o || !actifs_.Actif(n)) continue;
        o->Touche(fenetre, event);
        pris = true;
    }
    // For example, with only the tangent active, Escape reaches no tool here and ends all tools
    // instead.
    if (!pris && event->key() == Qt::Key_Escape) {
        TerminerOutils();
        return true;
    }
    return pris;
}

bool ReparteurOutils::DoubleClic(TFenCourbe& fenetre, QMouseEvent* event) {
    if (actifs_.Aucun()) return false;
    PourActifs([&](int, OutilFenetre& o) { return o.DoubleClic(fenetre, event); });
    // With a tool active, a double click never opens the parameters.
    return true;
}

bool ReparteurOutils::ClicLegende(TFenCourbe& fenetre, int variable) {
    // No empty-set check is needed, because PourActifs skips inactive tools. The result is true
    // only when a tool reports that it used the click.
    return PourActifs([&](int, OutilFenetre& o) { return o.ClicLegende(fenetre, variable); });
}

namespace {

// Keeps the first occurrence of each registered object in number order, so an object registered
// under several numbers is notified once.
std::vector<OutilFenetre*> Distincts(const std::array<OutilFenetre*, outil::NbOutils>& outils) {
    std::vector<OutilFenetre*> liste;
    for (OutilFenetre* o : outils)
        if (o && std::find(liste.begin(), liste.end(), o) == liste.end()) liste.push_back(o);
    return liste;
}

} // namespace

void ReparteurOutils::Peindre(TFenCourbe& fenetre, QPainter& peintre) {
    // Every registered object is painted, not only active ones, so tools decide for themselves
    // whether to draw.
    for (OutilFenetre* o : Distincts(outils_))
        o->Peindre(fenetre, peintre);
}

void ReparteurOutils::ApresTrace(TFenCourbe& fenetre) {
    for (OutilFenetre* o : Distincts(outils_))
        o->ApresTrace(fenetre);
}

void ReparteurOutils::Activation(TFenCourbe& fenetre, bool active) {
    for (OutilFenetre* o : Distincts(outils_))
        o->Activation(fenetre, active);
}

void ReparteurOutils::FenetreChangee(TFenCourbe& fenetre) {
    for (OutilFenetre* o : Distincts(outils_))
        o->FenetreChangee(fenetre);
}

} // namespace pelavorine
