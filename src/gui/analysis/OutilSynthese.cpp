/*
 * Drives the mouse and keyboard editing of a harmonic synthesis spectrum shown in curve windows.
 * Commencer attaches a SyntheseHarmonique and starts the tool through the dispatcher. Hovering
 * over the sinus or cosinus window picks the component under the pointer, draws an inverted red X
 * on it and writes a status. Left clicks, Enter and Delete set that component's value, and a right
 * click opens the pop-up menu. The host's callbacks (courbe, statut, redessiner, ligneChangee, fin
 * and others) are each tested before use. Sequence synthesises terms one at a time with waits that
 * Escape can cut short; Finir detaches everything.
 */
#include "gui/analysis/OutilSynthese.h"
#include "gui/windows/EntreeMenu.h"

#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/OutilsActifs.h"
#include "gui/analysis/TFicheSynthese.h"
#include "gui/sorties/DialogueEmission.h"
#include "gui/windows/DialogueChiffres.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pelavorine {

namespace {

using S = SyntheseHarmonique::Serie;

const QColor kFondStatut(255, 255, 0); // yellow
const QColor kRouge(255, 0, 0);
// A negative delay setting waits this long instead; longer delays are capped at kDelaiMaximum.
constexpr int kDelaiNegatif = 200;      // ms
constexpr double kDelaiMaximum = 3.6e6; // ms: an hour between two terms

} // namespace

OutilSynthese::OutilSynthese(Travail& travail, ReparteurOutils& reparteur, QObject* parent)
    : QObject(parent), travail_(travail), reparteur_(reparteur) {
    CreerMenu();
    reparteur_.Inscrire(outil::Synthese, this);
    reparteur_.Inscrire(outil::SyntheseSuite, this);
}

// Quitting a pending wait lets a running Attendre return. The menu was created without a parent,
// so it is deleted here.
OutilSynthese::~OutilSynthese() {
    if (attente_) attente_->quit();
    qApp->removeEventFilter(this);
    reparteur_.Inscrire(outil::Synthese, nullptr);
    reparteur_.Inscrire(outil::SyntheseSuite, nullptr);
    delete menu_;
}

void OutilSynthese::CreerMenu() {
    menu_ = new QMenu;
    menu_->setObjectName(QStringLiteral("PopupMenuSynthese"));
    const auto item = [this](QMenu* menu, const char* nom, const QString& texte,
                             std::function<void()> action) {
        return AjouterEntree(menu, this, nom, texte, std::move(action));
    };
    // Builds an action that opens the given TFicheSynthese page through the ouvrir callback, when
    // one is set.
    const auto page = [this](int p) {
        return [this, p] {
            if (ouvrir) ouvrir(p);
        };
    };
    // A disabled title entry with no action.
    item(menu_, "ItemTitre", tr("-- SYNTHESE --"), {})->setEnabled(false);
    item(menu_, "ItemPointeur", tr("Pointeur"), [this] {
        if (pointeur) pointeur();
    });
    item(menu_, "ItemCalculer", tr("Calculer"), [this] { Calculer(); });
    item(menu_, "ItemSequence", tr("Séquence de synthèse"), page(TFicheSynthese::PageSequence));
    // The synthesised signal to an analog output, through the emission dialog.
    item(menu_, "MenuSyntheseEmission", tr("Emettre"), [this] {
        if (synthese_)
            DialogueEmission::Ouvrir(travail_, Cible(),
                                     {synthese_->Enregistrement().variableDestination});
    });
    // The object names given here are what Item looks up, such as "ItemPointeur" and
    // "MenuSyntheseEmission" in Appui.
    QMenu* annuler = menu_->addMenu(tr("Annuler"));
    annuler->setObjectName(QStringLiteral("MenuAnnulerSynthese"));
    annuler->menuAction()->setObjectName(QStringLiteral("ItemAnnuler"));
    item(annuler, "ItemDerniereModification", tr("Dernière modification"),
         [this] { AnnulerDerniere(); });
    item(annuler, "ItemRemiseAZero", tr("Remise à zéro totale"), [this] { ToutReinitialiser(); });
    item(annuler, "ItemReprise", tr("Reprise du spectre initial"), [this] { Reprendre(); });
    item(menu_, "ItemChiffres", tr("Nb chiffres"), [this] { ChoisirChiffres(); });
    item(menu_, "ItemPleinEcran", tr("Plein écran"), [this] {
        if (TFenCourbe* f = Cible(); f && pleinEcran) pleinEcran(f->Numero());
    });
    item(menu_, "ItemMosaique", tr("Mosaïque"), page(TFicheSynthese::PageMosaiques));
    item(menu_, "ItemParametres", tr("Paramètres"), page(TFicheSynthese::PageDefinition));
}

QAction* OutilSynthese::Item(const QString& nomObjet) const {
    return menu_->findChild<QAction*>(nomObjet);
}

TFenCourbe* OutilSynthese::Cible() const {
    // The window of the last right click comes first; otherwise the current window, or nullptr
    // when no courbe callback is set.
    if (cible_) return cible_;
    return courbe ? courbe(travail_.TableDesFenetres().FenetreCourante()) : nullptr;
}

// --- Start and end ------------------------------------------------------------------------------

void OutilSynthese::Commencer(SyntheseHarmonique& synthese) {
    synthese_ = &synthese;
    // Component 0 means nothing is marked yet, and ApresTrace will not draw until a hover picks a
    // component.
    composante_ = 0;
    fenetreMarque_ = 0;
    marqueVisible_ = false;
    reparteur_.Demarrer(outil::Synthese);
}

void OutilSynthese::Finir() {
    // A sequence under way gives its options back before the editing goes.
    RetablirOptions();
    // Setting arret_ and quitting the wait makes Attendre return false, so a running Sequence
    // leaves its loop. Its later RetablirOptions does nothing once synthese_ is null.
    arret_ = true;
    if (attente_) attente_->quit();
    // Erases while fenetreMarque_ still names the marked window.
    Effacer();
    synthese_ = nullptr;
    fenetreMarque_ = 0;
    cible_ = nullptr;
    menu_->hide();
    reparteur_.Arreter(outil::SyntheseSuite);
    reparteur_.Arreter(outil::Synthese);
}

void OutilSynthese::Terminer() {
    // Every tool ends (another command, Escape elsewhere): the desk ends the editing.
    if (!synthese_) return;
    if (fin)
        fin();
    else
        Finir();
}

// --- The mark -----------------------------------------------------------------------------------

std::optional<SyntheseHarmonique::Serie> OutilSynthese::SerieDe(const TFenCourbe& fenetre) const {
    const DonneesFenetre* d = fenetre.Donnees();
    // (The record goes with the work: a new work leaves nothing to edit.)
    if (!synthese_ || !travail_.synthese || !d || d->famille != FamilleEdition) return std::nullopt;
    const EnregistrementSynthese& e = synthese_->Enregistrement();
    if (fenetre.Numero() == e.fenetreSinus) return S::Sinus;
    if (fenetre.Numero() == e.fenetreCosinus) return S::Cosinus;
    return std::nullopt;
}

QPoint OutilSynthese::PointDe(TFenCourbe& fenetre, int k) const {
    const std::optional<S> serie = SerieDe(fenetre);
    if (!serie) return {};
    // The world projection is selected before Monde is read, here and wherever pixels and values
    // are converted.
    fenetre.SelectionnerMonde();
    const Projection& m = fenetre.Monde();
    // Component k sits at x = (k - 1) × Df: k = 1 at 0, and k = 3 at 2 × Df.
    return {m.WPX((k - 1) * synthese_->Df()), m.WPY(synthese_->Composante(k, *serie))};
}

// Effacer removes the X by drawing the same cross again at the same point.
void OutilSynthese::Croix(TFenCourbe& fenetre, const QPoint& c) {
    fenetre.DessinerInverse([&](QPainter& p) {
        // One path: the pixels where the strokes cross are inverted once, not twice.
        QPainterPath croix;
        croix.moveTo(c + QPoint(-DemiTaille, -DemiTaille));
        croix.lineTo(c + QPoint(DemiTaille, DemiTaille));
        croix.moveTo(c + QPoint(-DemiTaille, DemiTaille));
        croix.lineTo(c + QPoint(DemiTaille, -DemiTaille));
        p.setPen(QPen(kRouge, Epaisseur));
        p.setBrush(Qt::NoBrush);
        p.drawPath(croix);
    });
}

void OutilSynthese::Effacer() {
    if (!marqueVisible_) return;
    // Without a courbe callback, the mark is only forgotten.
    marqueVisible_ = false;
    TFenCourbe* f = courbe ? courbe(fenetreMarque_) : nullptr;
    // A new frame took the X away with it.
    if (f && f->NbCadres() == cadresMarque_) Croix(*f, marque_);
}

void OutilSynthese::Marquer(TFenCourbe& fenetre, int k) {
    const std::optional<S> serie = SerieDe(fenetre);
    if (!serie) return;
    Dessiner(fenetre, k);
    const QString texte = synthese_->TexteStatut(k, synthese_->Composante(k, *serie), *serie);
    // An empty status text is replaced by the pointer tool's help text.
    if (statut)
        statut(texte.isEmpty() ? SyntheseHarmonique::TexteOutilPointeur() : texte, kFondStatut);
}

void OutilSynthese::Dessiner(TFenCourbe& fenetre, int k) {
    if (!SerieDe(fenetre)) return;
    // The previous X is erased before the new one, so only one is ever visible.
    Effacer();
    composante_ = k;
    fenetreMarque_ = fenetre.Numero();
    marque_ = PointDe(fenetre, k);
    // The frame count lets Effacer and ApresTrace tell whether the window has redrawn since the X
    // was drawn.
    cadresMarque_ = fenetre.NbCadres();
    Croix(fenetre, marque_);
    marqueVisible_ = true;
    EnregistrementSynthese& e = synthese_->Enregistrement();
    e.composante = k;
    e.fenetreMarquee = fenetreMarque_;
    e.xMarque = marque_.x();
    e.yMarque = marque_.y();
}

void OutilSynthese::ApresTrace(TFenCourbe& fenetre) {
    if (!synthese_ || fenetre.Numero() != fenetreMarque_ || composante_ < 1) return;
    // After a new frame the old X is already gone, so it is marked hidden; inverting it again
    // would leave a stray cross.
    if (fenetre.NbCadres() != cadresMarque_) marqueVisible_ = false;
    // The component may have moved: the X follows it.
    Dessiner(fenetre, composante_);
}

void OutilSynthese::FenetreChangee(TFenCourbe& fenetre) {
    // The window's content changed, so the X is treated as gone and is not inverted again.
    if (fenetre.Numero() == fenetreMarque_) marqueVisible_ = false;
}

// --- Mouse and keys -----------------------------------------------------------------------------

void OutilSynthese::Survoler(TFenCourbe& fenetre, const QPoint& position) {
    const std::optional<S> serie = SerieDe(fenetre);
    if (!serie) return;
    // Hovering a window that is not current brings it forward through montrerFenetre.
    if (travail_.TableDesFenetres().FenetreCourante() != fenetre.Numero() && montrerFenetre)
        montrerFenetre(fenetre.Numero());
    fenetre.SelectionnerMonde();
    const Projection& m = fenetre.Monde();
    position_ = position;
    const int k = synthese_->ComposanteSous(m.PWX(position.x()));
    // The X is redrawn only when the component or the window changed, or when it is hidden.
    if (k != composante_ || fenetre.Numero() != fenetreMarque_ || !marqueVisible_)
        Dessiner(fenetre, k);
    // Unlike Marquer, the status shows the pointer's world Y rather than the component's stored
    // value.
    const QString texte = synthese_->TexteStatut(k, m.PWY(position.y()), *serie);
    if (statut)
        statut(texte.isEmpty() ? SyntheseHarmonique::TexteOutilPointeur() : texte, kFondStatut);
}

void OutilSynthese::Fixer(TFenCourbe& fenetre, const QPoint& position, double v) {
    const std::optional<S> serie = SerieDe(fenetre);
    if (!serie) return;
    fenetre.SelectionnerMonde();
    const int k = synthese_->ComposanteSous(fenetre.Monde().PWX(position.x()));
    position_ = position;
    synthese_->FixerComposante(k, *serie, v);
    composante_ = k;
    // ligneChangee receives the changed component's number.
    if (ligneChangee) ligneChangee(k);
    if (redessiner) redessiner();
    // The editing may have ended meanwhile (a box of the computation).
    if (synthese_) Survoler(fenetre, position);
}

void OutilSynthese::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    // Clicks do nothing while a sequence runs. The mouse position is passed through BornerPosition
    // with the projection's bounds.
    if (!synthese_ || sequence_ || !SerieDe(fenetre)) return;
    const Projection& m = fenetre.Monde();
    const QPoint souris = event->position().toPoint();
    const PositionBornee p =
        BornerPosition(souris.x(), souris.y(), m.L(), m.W(), m.H(), m.B(), false);
    if (event->button() == Qt::LeftButton) {
        fenetre.SelectionnerMonde();
        // A left click sets the component under it to the world Y of the click.
        Fixer(fenetre, {p.x, p.y}, fenetre.Monde().PWY(p.y));
        return;
    }
    if (event->button() == Qt::RightButton) {
        // The right-clicked window becomes the target of the menu's actions through Cible.
        cible_ = &fenetre;
        if (QAction* a = Item(QStringLiteral("ItemPointeur")))
            a->setEnabled(pointeurPossible && pointeurPossible());
        if (QAction* a = Item(QStringLiteral("MenuSyntheseEmission")))
            a->setEnabled(!travail_.Interface().SansSysteme() &&
                          !travail_.Interface().SansSortie());
        menu_->popup(event->globalPosition().toPoint());
    }
}

void OutilSynthese::Deplacement(TFenCourbe& fenetre, QMouseEvent*, const QPoint& position) {
    if (!synthese_ || sequence_) return;
    Survoler(fenetre, position);
}

void OutilSynthese::Touche(TFenCourbe& fenetre, QKeyEvent* event) {
    if (!synthese_) return;
    const int touche = event->key();
    if (touche == Qt::Key_Escape) {
        if (sequence_) {
            arret_ = true;
            if (attente_) attente_->quit();
            return;
        }
        // synthese_ is checked again after the question, since answering can end the editing.
        if (travail_.hote().Question(SyntheseHarmonique::QuestionTerminer()) && synthese_) {
            if (fin)
                fin();
            else
                Finir();
        }
        return;
    }
    // During a sequence only Escape is handled.
    if (sequence_) return;
    if (touche == Qt::Key_Backspace && (event->modifiers() & Qt::AltModifier)) {
        AnnulerDerniere();
        return;
    }
    if (!SerieDe(fenetre)) return;
    fenetre.SelectionnerMonde();
    const Projection& m = fenetre.Monde();
    // The keys start from the pointer left in this window, else from the mouse.
    QPoint p =
        fenetre.Numero() == fenetreMarque_ ? position_ : fenetre.mapFromGlobal(QCursor::pos());
    int dx = 0;
    int dy = 0;
    switch (touche) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        break;
    default:
        return;
    }
    // Delete first moves the point onto the row of world value 0.
    if (touche == Qt::Key_Delete) p.setY(m.WPY(0));
    const PositionBornee b =
        BornerPosition(p.x() + dx, p.y() + dy, m.L(), m.W(), m.H(), m.B(), false);
    p = QPoint(b.x, b.y);
    // The real cursor follows the keys, so a later mouse move starts where the keys left the
    // point.
    QCursor::setPos(fenetre.mapToGlobal(p));
    if (touche == Qt::Key_Delete)
        Fixer(fenetre, p, 0);
    else if (touche == Qt::Key_Return || touche == Qt::Key_Enter)
        Fixer(fenetre, p, m.PWY(p.y()));
    else
        Survoler(fenetre, p);
}

// --- The menu's operations ---------------------------------------------------------------------

void OutilSynthese::AnnulerDerniere() {
    if (!synthese_ || !synthese_->AnnulerDerniere()) return;
    // After an undo, ligneChangee receives 0 rather than a component number.
    if (ligneChangee) ligneChangee(0);
    if (redessiner) redessiner();
}

void OutilSynthese::Calculer() {
    if (!synthese_) return;
    synthese_->Synthetiser();
    if (redessiner) redessiner();
}

void OutilSynthese::ToutReinitialiser() {
    if (!synthese_ || !travail_.hote().Question(SyntheseHarmonique::QuestionToutReinitialiser()))
        return;
    synthese_->ToutReinitialiser();
    if (ligneChangee) ligneChangee(0);
    if (redessiner) redessiner();
}

void OutilSynthese::Reprendre() {
    if (!synthese_ || !travail_.hote().Question(SyntheseHarmonique::QuestionReprendre())) return;
    synthese_->ReprendreSpectreInitial();
    if (ligneChangee) ligneChangee(0);
    if (redessiner) redessiner();
}

void OutilSynthese::ChoisirChiffres() {
    if (!synthese_) return;
    EnregistrementSynthese& e = synthese_->Enregistrement();
    const std::optional<int> n = DialogueChiffres::Demander(
        e.nbChiffres, Cible(), QString::fromLatin1(TFicheSynthese::PageAide));
    // synthese_ is tested again because the dialog runs while the editing can end. A negative
    // answer is made positive and clamped: -7 gives 7 and 0 gives 1.
    if (!n || !synthese_) return;
    synthese_->Enregistrement().nbChiffres =
        static_cast<std::uint8_t>(std::clamp(std::abs(*n), 1, DialogueChiffres::Maximum));
    if (ligneChangee) ligneChangee(0);
}

// --- The sequence ------------------------------------------------------------------------------

int OutilSynthese::Delai(double secondes) {
    // For example, 1.5 s gives 1500 ms, and 10000 s is capped at 3600000 ms.
    if (secondes < 0) return kDelaiNegatif;
    return static_cast<int>(std::lround(std::min(secondes * 1000, kDelaiMaximum)));
}

bool OutilSynthese::Attendre() {
    if (!synthese_ || arret_) return false;
    const EnregistrementSynthese& e = synthese_->Enregistrement();
    // In manual progression, each term waits for a "Continuer" answer instead of a timer.
    if (e.progression == EnregistrementSynthese::Manuelle)
        return travail_.hote().Question(tr("Continuer")) && synthese_ && !arret_;
    // A nested loop runs until the delay ends. attente_ lets Escape, Finir or the destructor quit
    // it early.
    QEventLoop boucle;
    attente_ = &boucle;
    QTimer::singleShot(Delai(e.temporisation), &boucle, &QEventLoop::quit);
    boucle.exec();
    attente_ = nullptr;
    // Returns false when the editing ended or a stop was asked during the wait.
    return synthese_ && !arret_;
}

void OutilSynthese::Sequence() {
    // A sequence already running is not restarted.
    if (!synthese_ || sequence_) return;
    sequence_ = true;
    arret_ = false;
    Effacer();
    reparteur_.Demarrer(outil::SyntheseSuite);
    EnregistrementSynthese& e = synthese_->Enregistrement();
    recalculSauve_ = e.recalculAutomatique;
    echellesSauves_ = e.echellesAutomatiques;
    // The scales stay where the whole signal put them while the terms add up.
    e.recalculAutomatique = false;
    e.echellesAutomatiques = false;
    // The application filter catches Escape in any window while the sequence runs.
    qApp->installEventFilter(this);
    for (int k : synthese_->TermesSequence()) {
        synthese_->Synthetiser(k);
        reparteur_.AfficherInfo(SyntheseHarmonique::TexteSequence(k));
        if (redessiner) redessiner();
        if (!Attendre()) break;
    }
    qApp->removeEventFilter(this);
    // The options are restored before sequence_ is cleared, because RetablirOptions does nothing
    // without it.
    RetablirOptions();
    reparteur_.AfficherInfo(QString());
    reparteur_.Arreter(outil::SyntheseSuite);
    sequence_ = false;
}

void OutilSynthese::RetablirOptions() {
    // Only a running sequence has saved options to restore.
    if (!sequence_ || !synthese_) return;
    synthese_->Enregistrement().recalculAutomatique = recalculSauve_;
    synthese_->Enregistrement().echellesAutomatiques = echellesSauves_;
}

bool OutilSynthese::eventFilter(QObject* objet, QEvent* event) {
    // Escape anywhere on the desk stops the sequence.
    if (sequence_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        arret_ = true;
        if (attente_) attente_->quit();
        // The Escape is consumed, so no other window acts on it.
        return true;
    }
    return QObject::eventFilter(objet, event);
}

} // namespace pelavorine
