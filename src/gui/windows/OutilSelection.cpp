/*
 * Runs the modal choice of a part of a curve between two vertical markers in one window.
 * `Demarrer` sets up the window and hands the markers to the core `selection` functions; mouse,
 * key and menu events go to the core, and `MontrerMarqueurs` then inverts only the columns that
 * changed. `Choisir` wraps this in a nested event loop that returns once the tool leaves the set.
 * `Finir` erases the markers, restores cursor, bar and window size, and lets the core finish with
 * the mapping the markers were drawn with. `dessinees_` and `cadre_` must match the picture, or
 * inversions would draw instead of erase.
 */
#include "gui/windows/OutilSelection.h"

#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/SelectionCourbe.h"
#include "gui/app/Aide.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <algorithm>

namespace pelavorine {

namespace {

// Return and keypad Enter give the same key; any key not listed is `Autre`.
ToucheSelection ToucheDe(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ToucheSelection::Entree;
    case Qt::Key_Escape:
        return ToucheSelection::Echap;
    case Qt::Key_Space:
        return ToucheSelection::Espace;
    case Qt::Key_Left:
        return ToucheSelection::Gauche;
    case Qt::Key_Right:
        return ToucheSelection::Droite;
    case Qt::Key_Up:
        return ToucheSelection::Haut;
    case Qt::Key_Down:
        return ToucheSelection::Bas;
    default:
        return ToucheSelection::Autre;
    }
}

// The MDI frame around the window; null when the window is not in one.
QMdiSubWindow* Cadre(TFenCourbe& fenetre) {
    return qobject_cast<QMdiSubWindow*>(fenetre.parentWidget());
}

} // namespace

OutilSelection::OutilSelection(Travail& travail, ReparteurOutils& reparteur)
    : travail_(travail), reparteur_(reparteur), menu_(std::make_unique<QMenu>()) {
    menu_->setObjectName(QStringLiteral("PopupMenuSelection"));
    QAction* titre = menu_->addAction(QObject::tr("-- SELECTION --"));
    titre->setEnabled(false);
    // Each entry is connected with the menu as context, so the connection goes with the menu.
    const auto item = [this](const QString& texte, void (OutilSelection::*action)()) {
        QObject::connect(menu_->addAction(texte), &QAction::triggered, menu_.get(),
                         [this, action] { (this->*action)(); });
    };
    item(QObject::tr("&Valider"), &OutilSelection::Valider);
    item(QObject::tr("&Abandonner"), &OutilSelection::Abandonner);
    item(QObject::tr("Totalité"), &OutilSelection::Totalite);
    item(QObject::tr("Permuter marqueur"), &OutilSelection::Permuter);
    item(QObject::tr("Plein &écran"), &OutilSelection::PleinEcran);
    QObject::connect(menu_->addAction(QObject::tr("Aide")), &QAction::triggered, menu_.get(), [] {
        Aide::Ouvrir(QStringLiteral("\\Outils\\OutilSelectionPartieCourbe.htm"));
    });
    reparteur_.Inscrire(outil::Selection, this);
}

OutilSelection::~OutilSelection() {
    reparteur_.Inscrire(outil::Selection, nullptr);
    if (actif_) {
        // The desk goes: nothing is left waiting, and nobody is told.
        actif_ = false;
        // The blocker lasts to the end of the block: modal state and tool end with no dispatcher
        // signal reaching any listener.
        const QSignalBlocker muet(&reparteur_);
        reparteur_.FixerEtatModal(false);
        reparteur_.Arreter(outil::Selection);
    }
}

TFenCourbe* OutilSelection::FenetreSelection() const {
    return fenetre_.data();
}

int OutilSelection::Fenetre() const {
    // 0 when no selection runs or its window is gone.
    return actif_ && fenetre_ ? fenetre_->Numero() : 0;
}

bool OutilSelection::Demarrer(TFenCourbe& fenetre, int variable,
                              std::function<void(const SelectionFenetre&)> fin) {
    DonneesFenetre* d = fenetre.Donnees();
    // Refused, with a beep and false, when a selection already runs, the window has no data or the
    // core rejects the variable.
    if (actif_ || !d || !selection::PeutDemarrer(*d, travail_.Variables(), variable)) {
        reparteur_.Bip();
        return false;
    }
    if (montrerFenetre) montrerFenetre(fenetre.Numero());
    // The window's own cursor is saved to be restored in `Finir`; without one the cursor is unset
    // there.
    curseurPropre_ = fenetre.testAttribute(Qt::WA_SetCursor);
    curseur_ = fenetre.cursor();
    fenetre.setCursor(Qt::SplitHCursor);
    barre_ = travail_.options & option::MenusOutils;
    if (barre_) fenetre.FixerBarreOutils(menu_.get());
    reparteur_.FixerEtatModal(true);
    fenetre.SelectionnerMonde();
    selection::Demarrer(*d, fenetre.Monde(), travail_.Variables(), variable);
    d->marqueurs.fin = std::move(fin);
    fenetre_ = &fenetre;
    actif_ = true;
    validee_ = false;
    pleinEcran_ = false;
    // The mapping the markers were placed with: `ApresTrace` compares against it and `Finir` turns
    // columns back into abscissas with it.
    projection_ = fenetre.Monde();
    // The picture holds no marker yet.
    dessinees_.clear();
    // The frame the picture is at, so `MontrerMarqueurs` can tell when a new frame has wiped the
    // lines.
    cadre_ = fenetre.NbCadres();
    reparteur_.Demarrer(outil::Selection);
    MontrerMarqueurs();
    return true;
}

// Blocks the caller until the selection ends, keeping events running in a local loop. Example:
// once the tool is stopped and `outilsChanges` fires, the loop quits and the result takes
// `validee_` and the window's range.
PartieChoisie OutilSelection::Choisir(TFenCourbe& fenetre, int variable) {
    PartieChoisie partie;
    // The window may close while the loop runs; the guard then turns null and no range is read.
    QPointer<TFenCourbe> garde(&fenetre);
    if (!Demarrer(fenetre, variable)) return partie;
    partie.demarree = true;
    QEventLoop boucle;
    QObject::connect(&reparteur_, &ReparteurOutils::outilsChanges, &boucle, [this, &boucle] {
        if (!reparteur_.Actif(outil::Selection)) boucle.quit();
    });
    // Entered only if the tool still runs, as an end before `exec` would never quit the loop.
    if (reparteur_.Actif(outil::Selection)) boucle.exec();
    partie.validee = validee_;
    if (DonneesFenetre* d = garde ? garde->Donnees() : nullptr) {
        partie.plage = d->selection;
        // The core's selection is reset once copied, so the next choice starts empty.
        selection::Reinitialiser(*d);
    }
    return partie;
}

void OutilSelection::Finir(bool valider) {
    // Does nothing when no selection runs, so a second end is ignored.
    if (!actif_) return;
    actif_ = false;
    validee_ = valider;
    TFenCourbe* f = fenetre_;
    DonneesFenetre* d = f ? f->Donnees() : nullptr;
    if (d) d->marqueurs.glisse = false;
    reparteur_.FixerEtatModal(false);
    if (f) {
        // The markers leave the picture at once; the redraw asked below comes later.
        Inverser(*f, f->NbCadres() == cadre_ ? dessinees_ : std::vector<int>());
        if (curseurPropre_)
            f->setCursor(curseur_);
        else
            f->unsetCursor();
        // Only a bar this tool set is removed.
        if (barre_) f->FixerBarreOutils(nullptr);
    }
    dessinees_.clear();
    fenetre_ = nullptr;
    // Back from the full screen the selection chose.
    if (QMdiSubWindow* s = f && pleinEcran_ ? Cadre(*f) : nullptr; s && s->isMaximized())
        s->showNormal();
    reparteur_.Arreter(outil::Selection);
    reparteur_.AfficherInfo(QString());
    // The columns are those of the mapping the markers were drawn with.
    if (d) selection::Terminer(*d, projection_, travail_.Variables(), valider);
    // The redraw then shows the curves with the result.
    travail_.DemanderMiseAJour(demande::Cadre | demande::Courbes);
}

void OutilSelection::Totalite() {
    TFenCourbe* f = fenetre_;
    DonneesFenetre* d = f ? f->Donnees() : nullptr;
    if (!actif_ || !d) return;
    selection::Totalite(*d);
    // If the redraw makes a new frame, `MontrerMarqueurs` sees the new count and draws the markers
    // afresh.
    f->Redessiner();
    MontrerMarqueurs();
}

void OutilSelection::Permuter() {
    // Swaps the markers in the core only; nothing is redrawn here.
    if (DonneesFenetre* d = actif_ && fenetre_ ? fenetre_->Donnees() : nullptr)
        selection::Permuter(*d);
}

void OutilSelection::PleinEcran() {
    TFenCourbe* f = fenetre_;
    if (!actif_ || !f) return;
    // `pleinEcran_` is set only when this call maximizes the frame, so `Finir` leaves a window the
    // user had maximized as it was.
    if (QMdiSubWindow* s = Cadre(*f); s && !s->isMaximized()) {
        s->showMaximized();
        pleinEcran_ = true;
    }
    f->Redessiner();
    MontrerMarqueurs();
}

void OutilSelection::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    DonneesFenetre* d = fenetre.Donnees();
    // Events from other windows, or after the end, are ignored.
    if (!actif_ || fenetre_ != &fenetre || !d) return;
    if (event->button() == Qt::RightButton) {
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // The core needs only the column; a beep reports a refused click.
    const EffetSelection effet =
        selection::Appui(*d, fenetre.Monde(), event->position().toPoint().x());
    if (effet.bip) reparteur_.Bip();
    MontrerMarqueurs();
}

void OutilSelection::Deplacement(TFenCourbe& fenetre, QMouseEvent*, const QPoint& position) {
    DonneesFenetre* d = fenetre.Donnees();
    if (!actif_ || fenetre_ != &fenetre || !d) return;
    selection::Deplacement(*d, position.x());
    MontrerMarqueurs();
}

void OutilSelection::Relache(TFenCourbe& fenetre, QMouseEvent*) {
    DonneesFenetre* d = fenetre.Donnees();
    if (actif_ && fenetre_ == &fenetre && d) selection::Relache(*d);
}

void OutilSelection::Touche(TFenCourbe& fenetre, QKeyEvent* event) {
    DonneesFenetre* d = fenetre.Donnees();
    if (!actif_ || fenetre_ != &fenetre || !d) return;
    // The core's effect says whether the key validates, abandons or just moves the markers.
    const EffetSelection effet = selection::Touche(*d, fenetre.Monde(), ToucheDe(*event));
    if (effet.valider)
        Valider();
    else if (effet.abandonner)
        Abandonner();
    else
        MontrerMarqueurs();
}

bool OutilSelection::DoubleClic(TFenCourbe& fenetre, QMouseEvent* event) {
    // A left double-click validates; true tells the caller it was used.
    if (!actif_ || fenetre_ != &fenetre || event->button() != Qt::LeftButton) return false;
    Valider();
    return true;
}

void OutilSelection::ApresTrace(TFenCourbe& fenetre) {
    DonneesFenetre* d = fenetre.Donnees();
    if (!actif_ || fenetre_ != &fenetre || !d) return;
    const Projection& monde = fenetre.Monde();
    // Any change of width, left margin or x range moves the markers. Example: a marker at column
    // 100 meant x = 2.5 under the old mapping; if the new one puts 2.5 at column 190, the marker
    // goes there. Columns of -1 mean no marker and stay.
    if (monde.W() != projection_.W() || monde.L() != projection_.L() ||
        monde.Xmin() != projection_.Xmin() || monde.Xmax() != projection_.Xmax()) {
        // Resized, full screen or rescaled: the markers stay on their abscissas.
        MarqueursSelection& m = d->marqueurs;
        for (int* colonne : {&m.marqueur1, &m.marqueur2})
            if (*colonne >= 0) *colonne = monde.WPX(projection_.PWX(*colonne));
        m.largeurClient = monde.W();
        projection_ = monde;
    }
    MontrerMarqueurs();
}

void OutilSelection::FenetreChangee(TFenCourbe& fenetre) {
    // The window is being closed: the selection is cancelled with it.
    if (actif_ && fenetre_ == &fenetre && !fenetre.Donnees()) Abandonner();
}

void OutilSelection::MontrerMarqueurs() {
    TFenCourbe* f = fenetre_;
    DonneesFenetre* d = f ? f->Donnees() : nullptr;
    if (!d) return;
    if (f->NbCadres() != cadre_) {
        // A new frame: the picture holds none of the lines drawn before.
        dessinees_.clear();
        cadre_ = f->NbCadres();
    }
    const std::vector<int> voulues = selection::ColonnesMarqueurs(*d);
    // Drawing a line twice erases it: the columns in one list only are drawn.
    std::vector<int> inverser;
    // Example: drawn {40, 120}, wanted {40, 150}: 120 is inverted away, 150 inverted in, 40 left
    // alone.
    for (int c : dessinees_)
        if (std::find(voulues.begin(), voulues.end(), c) == voulues.end()) inverser.push_back(c);
    for (int c : voulues)
        if (std::find(dessinees_.begin(), dessinees_.end(), c) == dessinees_.end())
            inverser.push_back(c);
    // Updated before inverting, it holds what the picture holds afterwards.
    dessinees_ = voulues;
    Inverser(*f, inverser);
}

void OutilSelection::Inverser(TFenCourbe& fenetre, const std::vector<int>& colonnes) {
    if (colonnes.empty()) return;
    // Black on black-and-white output, magenta otherwise.
    const QColor couleur = fenetre.NoirEtBlanc() ? QColor(Qt::black) : QColor(255, 0, 255);
    // The lines run from the top down to the bottom of the plot area.
    const int bas = fenetre.Monde().H() - fenetre.Monde().B();
    fenetre.DessinerInverse([&](QPainter& p) {
        // Without antialiasing each line stays on whole pixels, so a second inversion covers the
        // same pixels.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(couleur, 1, Qt::DashDotDotLine));
        for (int x : colonnes)
            p.drawLine(x, 0, x, bas);
    });
}

} // namespace pelavorine
