/*
 * A curve window that draws into an off-screen QImage and copies it to the screen on each paint.
 * cadreFait_ records whether the picture holds a current frame: resizes, tool-bar changes and
 * erases over a background picture clear it, and the next paint redraws the frame and then the
 * curves. The incremental methods draw straight into the picture and repaint only what they
 * touched, returning without drawing while no frame is made, except TracerCourbesIndiquees, which
 * falls back to a full curve drawing. Mouse and key events go first to the tool dispatcher, then
 * to the arrows and comments, and only then to the window's own handling: legend clicks, panning
 * on the graduation strips, double clicks asking for parameters and digit keys choosing a window.
 */
#include "gui/windows/TFenCourbe.h"

#include "core/acquisition/ModeleParametres.h"
#include "core/calc/MoteurCalcul.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TypeId.h"
#include "core/travail/Travail.h"
#include "core/windows/CommandesEchelles.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/SelectionCourbe.h"
#include "core/windows/TraceCourbe.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/OutilFleches.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// The widget's screen, else the primary screen, else a fixed 1024x768 when no screen exists at
// all.
QSize TailleEcran(const QWidget* w) {
    const QScreen* ecran = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return ecran ? ecran->size() : QSize(1024, 768);
}

} // namespace

TFenCourbe::TFenCourbe(Travail& travail, int numero, QWidget* parent)
    : QWidget(parent), travail_(travail), numero_(numero), dessin_(travail, numero, false) {
    setObjectName(QStringLiteral("FenCourbe%1").arg(numero));
    setAccessibleName(DonneesFenetre::TitreDe(numero));
    // paintEvent covers the whole widget with the picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Move events arrive without a pressed button, so tools and sousLaSouris see the mouse while
    // it only hovers.
    setMouseTracking(true);
    setMinimumSize(60, 40);
    dessin_.FixerAppareil(&image_);
    commentairesFenetre_ = new CommentairesFenetre(*this, travail_);
}

TFenCourbe::~TFenCourbe() = default;

DonneesFenetre* TFenCourbe::Donnees() const {
    return travail_.TableDesFenetres().Donnees(numero_);
}

void TFenCourbe::FixerNoirEtBlanc(bool oui) {
    noirEtBlanc_ = oui;
    dessin_.FixerNoirEtBlanc(oui);
}

void TFenCourbe::ReglerDessin() {
    // The drawing receives the parent's size as the form size, or the window's own size when it
    // has no parent.
    const QWidget* forme = parentWidget() ? parentWidget() : this;
    dessin_.FixerTaille(size(), forme->size());
    dessin_.FixerEcran(TailleEcran(this));
    dessin_.FixerNoirEtBlanc(noirEtBlanc_);
    dessin_.FixerBarreOutils(HauteurBarreOutils());
}

// The picture is at least 1x1; only a size change makes a new one, filled with the background
// colour and with the frame marked as not done.
void TFenCourbe::PreparerImage() {
    const QSize taille = size().expandedTo(QSize(1, 1));
    if (image_.size() != taille) {
        image_ = QImage(taille, QImage::Format_RGB32);
        image_.fill(CouleurFond());
        cadreFait_ = false;
    }
}

void TFenCourbe::SelectionnerMonde() {
    ReglerDessin();
    dessin_.SelectionnerMonde();
}

void TFenCourbe::DessinerCadre() {
    DonneesFenetre* f = Donnees();
    if (!f) return;
    ++cadres_;
    PreparerImage();
    ReglerDessin();
    // A false from Preparer is reported with the log-scale message, and the frame is still painted
    // below.
    if (!dessin_.Preparer()) {
        // Not from inside a paint: the box waits for the drawing to end.
        QTimer::singleShot(0, this, [this] {
            travail_.hote().Erreur(tr("ECHELLE LOG. IMPOSSIBLE\n   (Valeurs <=0)"));
        });
    }
    QPainter p(&image_);
    // A derived window that paints its own background (PeindreFond returns true) gets no frame.
    if (!PeindreFond(p)) dessin_.PeindreCadre(p);
    cadreFait_ = true;
    // Anchored comments follow the new world, every font the new size.
    commentairesFenetre_->PlacerPlusTard();
    update();
}

void TFenCourbe::DessinerCourbes() {
    DonneesFenetre* f = Donnees();
    if (!f) return;
    ++courbes_;
    // The frame is redrawn first when missing or when the picture no longer matches the widget, so
    // curves never land on a stale frame.
    if (!cadreFait_ || image_.size() != size()) DessinerCadre();
    // The world is mapped onto the current size again before the curves are drawn with it.
    SelectionnerMonde();
    QPainter p(&image_);
    dessin_.PeindreCourbes(p);
    // The arrows over the curves.
    if (OutilFleches* fleches = OutilFleches::De(reparteur_)) fleches->Dessiner(*this, p);
    // The painter on the picture is closed before the dispatcher's after-drawing call and the
    // repaint request.
    p.end();
    if (reparteur_) reparteur_->ApresTrace(*this);
    update();
}

void TFenCourbe::DessinerInverse(const std::function<void(QPainter&)>& dessin) {
    // Nothing is drawn while no frame is made.
    if (!cadreFait_) return;
    QPainter p(&image_);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    dessin(p);
    p.end();
    update();
}

void TFenCourbe::AjusterBarre() {
    if (!barreOutils_ || barreOutils_->isHidden()) return;
    // A narrow screen has a lower bar.
    const int hauteur = TailleEcran(this).width() < 900 ? 20 : barreOutils_->sizeHint().height();
    // An unchanged geometry returns before cadreFait_ is cleared, so the repeated calls from
    // event() do not force redraws.
    if (barreOutils_->geometry() == QRect(0, 0, width(), hauteur)) return;
    barreOutils_->setGeometry(0, 0, width(), hauteur);
    cadreFait_ = false;
    update();
}

// A hidden or absent bar counts as zero, and ReglerDessin passes this height so the plot area
// starts below the bar.
int TFenCourbe::HauteurBarreOutils() const {
    return barreOutils_ && !barreOutils_->isHidden() ? barreOutils_->height() : 0;
}

void TFenCourbe::FixerBarreOutils(QMenu* menu) {
    // With no menu given, the window's own menu is used; with none either, an existing bar is
    // hidden and emptied.
    if (!menu) menu = MenuPropre();
    if (!menu) {
        // Nothing shown means nothing to hide: returning here keeps the current frame.
        if (!barreOutils_ || barreOutils_->isHidden()) return;
        barreOutils_->hide();
        barreOutils_->clear();
    } else {
        if (!barreOutils_) {
            barreOutils_ = new QMenuBar(this);
            barreOutils_->setNativeMenuBar(false);
            barreOutils_->setObjectName(QStringLiteral("MenuBarFenetre"));
        }
        barreOutils_->clear();
        // The menu's own actions are added, not copies, and separators are left out.
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) barreOutils_->addAction(a);
        barreOutils_->show();
        AjusterBarre();
    }
    // Showing, hiding or refilling the bar moves the plot area, so the frame is redone.
    cadreFait_ = false;
    update();
}

void TFenCourbe::TracerCourbesIndiquees(const QList<int>& variables) {
    // Without a frame, all curves are drawn instead of only these.
    if (!cadreFait_) return DessinerCourbes();
    QPainter p(&image_);
    const DonneesFenetre* f = Donnees();
    // Thick curves get their thick part traced again over the plain curve, in the same colour.
    const std::vector<int> epaisses =
        f ? selection::CourbesEpaisses(*f, travail_.Variables()) : std::vector<int>();
    // Numbers with no variable behind them are skipped.
    for (int v : variables)
        if (const TypeId* var = travail_.Variables().Variable(v)) {
            const QColor couleur = dessin_.CouleurDe(*var);
            dessin_.Tracer(p, v, couleur);
            if (std::find(epaisses.begin(), epaisses.end(), v) != epaisses.end())
                dessin_.TracerPartie(p, v, couleur);
        }
    update();
}

// Over a background picture a curve cannot be erased by painting it in the background colour; the
// frame is marked as not done and a full repaint requested, and true tells the caller to stop.
bool TFenCourbe::RedessinerFondImage() {
    if (!FondImage()) return false;
    cadreFait_ = false;
    update();
    return true;
}

void TFenCourbe::EffacerCourbesIndiquees(const QList<int>& variables) {
    if (!cadreFait_) return;
    if (RedessinerFondImage()) return;
    QPainter p(&image_);
    const DonneesFenetre* f = Donnees();
    const std::vector<int> epaisses =
        f ? selection::CourbesEpaisses(*f, travail_.Variables()) : std::vector<int>();
    // The thick part is erased before its curve, both in the background colour.
    for (int v : variables) {
        // The thick part goes with its curve.
        if (std::find(epaisses.begin(), epaisses.end(), v) != epaisses.end())
            dessin_.TracerPartie(p, v, CouleurFond());
        dessin_.Tracer(p, v, CouleurFond());
    }
    update();
}

void TFenCourbe::TracerPoints(int variable, int premier, int dernier) {
    if (!cadreFait_ || !Donnees()) return;
    QPainter p(&image_);
    // Only the rectangle the points touched, clipped to the widget, is repainted.
    const QRect zone = dessin_.TracerPoints(p, variable, premier, dernier);
    update(zone.intersected(rect()));
}

void TFenCourbe::EffacerSegment(int variable, QPointF a, QPointF b) {
    if (!cadreFait_) return;
    if (RedessinerFondImage()) return;
    QPainter p(&image_);
    const QRect zone = dessin_.EffacerSegment(p, variable, a, b);
    update(zone.intersected(rect()));
}

void TFenCourbe::Effacer() {
    if (!cadreFait_) return;
    if (RedessinerFondImage()) return;
    QPainter p(&image_);
    p.fillRect(ZoneTrace(), CouleurFond());
    update();
}

void TFenCourbe::DessinerGrille() {
    if (!cadreFait_) return;
    QPainter p(&image_);
    dessin_.PeindreGrille(p);
    update();
}

// The legend text is split at x from the legend's left edge, each name measured with the legend
// font; the font is copied into the lambda.
int TFenCourbe::VariableLegende(int x) const {
    const QFont police = dessin_.PoliceLegende();
    return VariableSousLaSouris(
        dessin_.Legende().texte, x, RectLegende().left(), travail_.Variables(),
        [this, police](const QString& t) { return dessin_.Largeur(police, t); });
}

void TFenCourbe::DessinerCommentaires() {
    ++commentaires_;
    // The counter goes up before the comment controls are synchronised with the window's list.
    commentairesFenetre_->Synchroniser();
    update();
}

void TFenCourbe::Redessiner() {
    // After DessinerCadre the frame is marked done, so DessinerCourbes does not draw it a second
    // time.
    DessinerCadre();
    DessinerCourbes();
}

// --- Events ---------------------------------------------------------------------------------

void TFenCourbe::paintEvent(QPaintEvent*) {
    // Without window data nothing is drawn.
    if (!Donnees()) return;
    // A stale frame or a picture of another size triggers a full redraw inside the paint.
    if (!cadreFait_ || image_.size() != size()) Redessiner();
    QPainter p(this);
    p.drawImage(0, 0, image_);
    // The overlay and the tools' marks are painted on screen only, never into the picture, so a
    // later paint from the picture drops them.
    PeindreSurcouche(p);
    if (reparteur_) reparteur_->Peindre(*this, p);
}

void TFenCourbe::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize makes the frame stale and refits the bar to the new width.
    cadreFait_ = false;
    AjusterBarre();
    if (reparteur_) {
        reparteur_->FenetreChangee(*this);
        // The tools bound to their window stay; the others end.
        OutilsActifs autres = reparteur_->Actifs();
        // Only a copy of the active set is changed: the window-bound tools are removed from it,
        // and if any other tool remains, the dispatcher ends the tools.
        for (int n : {outil::Pointeur, outil::Selection, outil::Synthese})
            autres.Arreter(n);
        if (!autres.Aucun()) reparteur_->TerminerOutils();
    }
    update();
}

bool TFenCourbe::event(QEvent* event) {
    // A bar made before the window joined the desk measured itself in another font: too
    // low, it would fold every item behind its extension button.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange || event->type() == QEvent::Show)
        AjusterBarre();
    // Over the legend, the tooltip shows the scale bubble of the variable under the mouse;
    // elsewhere, or with no variable, any tooltip is hidden. The event is consumed either way.
    if (event->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(event);
        QString bulle;
        if (RectLegende().contains(aide->pos())) {
            const int v = VariableLegende(aide->pos().x());
            if (const TypeId* var = travail_.Variables().Variable(v)) bulle = BulleEchelle(*var);
        }
        if (bulle.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(aide->globalPos(), bulle, this);
        return true;
    }
    return QWidget::event(event);
}

void TFenCourbe::Zoomer(const QRect& rectangle) {
    DonneesFenetre* f = Donnees();
    // A full zoom stack ignores the zoom; an empty one first emits noterDisposition, before the
    // scales change.
    if (!f || f->pileLoupe.Pleine()) return;
    if (f->pileLoupe.Vide()) emit noterDisposition();
    bool premier = false;
    const int demande =
        echelles::AppliquerLoupe(*f, Monde(), rectangle, travail_.Variables(), premier);
    // A non-zero result from AppliquerLoupe is passed on as the work's update request.
    if (demande) travail_.DemanderMiseAJour(static_cast<std::uint16_t>(demande));
    emit pilesChangees();
}

bool TFenCourbe::ClicLegende(const QPoint& pos) {
    // True for any press inside the legend rectangle, even between names, so the press handling
    // stops there.
    if (!RectLegende().contains(pos)) return false;
    const int v = VariableLegende(pos.x());
    // Only a variable above zero is a name; the legend is composed and painted again in the
    // picture at once.
    if (v > 0) {
        if (DonneesFenetre* f = Donnees()) f->courbeCourante = v;
        travail_.TableDesFenetres().variableCourante = v;
        dessin_.ComposerLegende();
        QPainter p(&image_);
        dessin_.PeindreLegende(p);
        p.end();
        update();
        emit courbeChoisie(v);
        // The crosshair follows, or stops following, the curve clicked.
        if (reparteur_) reparteur_->ClicLegende(*this, v);
    }
    return true;
}

void TFenCourbe::mousePressEvent(QMouseEvent* event) {
    // Each press records this window as the one under the mouse.
    travail_.TableDesFenetres().sousLaSouris = numero_;
    const QPoint pos = event->position().toPoint();
    // A press on a comment goes to the comment: any other one ends its being active.
    commentairesFenetre_->Desactiver();
    // Order of handlers: legend, tools, arrows, right-button menu, then the graduation strips.
    if (event->button() == Qt::LeftButton && ClicLegende(pos)) return;
    if (reparteur_ && reparteur_->Appui(*this, event)) return;
    // With no tool active, a press on an arrow goes to the arrow.
    if (OutilFleches* fleches = OutilFleches::De(reparteur_);
        fleches && fleches->AppuiSansOutil(*this, event))
        return;
    if (event->button() == Qt::RightButton) {
        emit menuDemande(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // The first event of a drag on a graduation strip only records the anchor.
    const Projection& m = Monde();
    // The left strip (x below L) anchors vertical panning and the bottom strip (y past H-B)
    // horizontal panning; with L=50, H=400, B=30, a press at (20,390) sets both anchors.
    if (pos.x() < m.L()) ancreY_ = pos.y();
    if (pos.y() > m.H() - m.B()) ancreX_ = pos.x();
}

void TFenCourbe::mouseDoubleClickEvent(QMouseEvent* event) {
    if (reparteur_ && reparteur_->DoubleClic(*this, event)) return;
    if (event->button() != Qt::LeftButton) return;
    const DonneesFenetre* f = Donnees();
    // Picture windows answer no double click here.
    if (!f || f->FenetreImage()) return;
    const QPoint pos = event->position().toPoint();
    if (RectLegende().contains(pos)) {
        const int v = VariableLegende(pos.x());
        emit parametresDemandes(ModeleParametres::PageCourbes, std::max(v, 0));
        return;
    }
    // The abscissa label of a processing library's window is its own.
    if (dessin_.RectAbscisse().contains(pos)) {
        // The window page is asked for only when OkEtat is false for these bits.
        if (!f->OkEtat(0x04 | 0x08))
            emit parametresDemandes(ModeleParametres::PageFenetres, numero_);
        return;
    }
    // A double click on either graduation strip asks for the window page.
    if (pos.x() < Monde().L() || pos.y() > Monde().H() - Monde().B())
        emit parametresDemandes(ModeleParametres::PageFenetres, numero_);
}

void TFenCourbe::mouseMoveEvent(QMouseEvent* event) {
    travail_.TableDesFenetres().sousLaSouris = numero_;
    if (reparteur_ && reparteur_->Deplacement(*this, event)) return;
    // Only a move with the left button held can pan.
    if (event->buttons() & Qt::LeftButton) Deplacer(event);
}

bool TFenCourbe::Deplacer(QMouseEvent* event) {
    DonneesFenetre* f = Donnees();
    // Without any anchor there is nothing to pan.
    if (!f || (ancreX_ < 0 && ancreY_ < 0)) return false;
    const QPoint pos = event->position().toPoint();
    const TableVariables& variables = travail_.Variables();
    bool change = false;
    // Each accepted shift moves the anchor to the mouse, so the next move applies only the new
    // difference: anchor 100, mouse at 110 then 115 gives shifts of 10 then 5.
    if (ancreY_ >= 0 && echelles::DeplacerY(*f, Monde(), ancreY_, pos.y(), variables)) {
        ancreY_ = pos.y();
        change = true;
    }
    if (ancreX_ >= 0 && echelles::DeplacerX(*f, Monde(), ancreX_, pos.x(), variables)) {
        ancreX_ = pos.x();
        change = true;
    }
    if (change) {
        // The shared axes are resolved across windows before a full redraw and an immediate
        // repaint.
        travail_.TableDesFenetres().ResoudreAxes(numero_, variables);
        Redessiner();
        repaint();
    }
    return change;
}

void TFenCourbe::mouseReleaseEvent(QMouseEvent* event) {
    if (reparteur_ && reparteur_->Relache(*this, event)) return;
    // Releasing ends panning on both strips.
    ancreX_ = -1;
    ancreY_ = -1;
}

void TFenCourbe::keyPressEvent(QKeyEvent* event) {
    if (reparteur_ && reparteur_->Touche(*this, event)) return;
    // With no tool active, the arrow keys and Delete go to the selected arrow first.
    if (OutilFleches* fleches = OutilFleches::De(reparteur_);
        fleches && reparteur_->Actifs().Aucun() && fleches->ToucheSansOutil(*this, event))
        return;
    // With no tool active, the arrow keys and Delete act on the active comment.
    if ((!reparteur_ || reparteur_->Actifs().Aucun()) && commentairesFenetre_->Touche(event))
        return;
    const QString texte = event->text().toUpper();
    // Digits choose a window: a prefix A gives 8+digit, S gives 13+digit, a plain digit gives
    // itself and 9 gives 0. "A" then "3" gives 11, "S" then "4" gives 17 and is ignored; a 0 is
    // always ignored.
    if (texte.size() == 1 && texte.front().isDigit()) {
        const int chiffre = texte.front().digitValue();
        int numero = chiffre;
        if (prefixeTouche_ == QLatin1Char('A'))
            numero = 8 + chiffre;
        else if (prefixeTouche_ == QLatin1Char('S'))
            numero = 13 + chiffre;
        else if (chiffre > 8)
            numero = 0;
        // The prefix lasts for one digit only.
        prefixeTouche_ = QChar();
        if (chiffre >= 1 && numero >= 1 && numero <= 16) emit fenetreDemandee(numero);
        return;
    }
    // Any other single character becomes the next prefix, upper-cased so a and A match; anything
    // else clears it.
    prefixeTouche_ = texte.size() == 1 ? texte.front() : QChar();
    QWidget::keyPressEvent(event);
}

} // namespace pelavorine
