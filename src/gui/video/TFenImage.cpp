/*
 * Runs an image window: a curve window (TFenCourbe) whose background is a still picture or a video
 * frame, with an origin and a calibration segment that set the scales used for pointing. Settings
 * live in the window's DonneesFenetre and its ImageFenetre part, returned by Etat. The
 * LecteurVideo owns the frames, and imageFond_ keeps a private copy of the one shown. Loading sets
 * the type and aspect ratio, sizes the window, then sets up or restores scales and the time
 * variable through ouvertureimage. Resizes keep the aspect ratio and reapply the scales. Each menu
 * command first ends any running mode and tool, and an origin placement or calibration release may
 * offer to carry existing points over to the new scales.
 */
#include "gui/video/TFenImage.h"

#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/OuvertureImage.h"
#include "core/windows/Projection.h"
#include "core/windows/ReportPointes.h"
#include "dessin/DessinImage.h"
#include "gui/analysis/TFicheVecteur.h"
#include "gui/app/Aide.h"
#include "gui/ui/BoitesMessages.h"
#include "gui/video/ControlesVideo.h"
#include "gui/video/DialoguesImage.h"
#include "gui/video/MenuImage.h"
#include "video/LecteurVideo.h"

#include <QAction>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace pelavorine {

// The player is created with the window and lives as long as it. The video controls stay hidden
// until a video is loaded.
TFenImage::TFenImage(Travail& travail, int numero, QWidget* parent)
    : TFenCourbe(travail, numero, parent), travailImage_(travail),
      lecteur_(std::make_unique<LecteurVideo>()) {
    setObjectName(QStringLiteral("FenImage%1").arg(numero));
    controles_ = new ControlesVideo(this);
    controles_->hide();
    connect(controles_, &ControlesVideo::avancer, this, [this] { ImageSuivante(); });
    connect(controles_, &ControlesVideo::reculer, this, [this] { ImagePrecedente(); });
    connect(controles_, &ControlesVideo::rembobiner, this, [this] { Rembobiner(); });

    // Kept as a replaceable function; the release handler treats an empty one as a refusal.
    demanderEtalon = [this](double& valeur, QString& unite) {
        return DemanderValeurEtalon(this, valeur, unite);
    };
    menu_ = CreerMenuImage(this);
    // Actions missing from the menu are skipped. Each command ends the current mode and any
    // running tool first, so it does not start while those are still waiting for clicks.
    const auto relier = [this](const char* nom, std::function<void()> action) {
        if (QAction* a = menu_->findChild<QAction*>(QString::fromLatin1(nom)))
            connect(a, &QAction::triggered, this, [this, action = std::move(action)] {
                TerminerOutils();
                action();
            });
    };
    relier("ActionOptimiser", [this] { Optimiser(); });
    relier("ActionOrigine", [this] { Origine(); });
    relier("ActionEtalonnage", [this] { Etalonnage(); });
    relier("ActionMvtRelatif", [this] { MouvementRelatif(); });
    relier("ActionTemporel", [this] { Temporel(); });
    relier("ActionPointeur", [this] { Pointeur(); });
    relier("ActionNouvelleImage", [this] { NouvelleImage(); });
    relier("ActionReinitialiser", [this] { Reinitialiser(); });
    relier("ActionPreferences", [this] { Preferences(); });
    relier("ActionVecteurs", [this] { Vecteurs(); });
    relier("ActionAide", [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
    // The image's menu is also its tool menu bar, the pointer's taking its place while it
    // runs.
    FixerBarreOutils(menu_);
}

TFenImage::~TFenImage() = default;

ImageFenetre* TFenImage::Etat() const {
    DonneesFenetre* f = Donnees();
    // Null when the window has no data or no image part; callers check for that before using it.
    return f && f->image ? &*f->image : nullptr;
}

bool TFenImage::EstVideo() const {
    const ImageFenetre* e = Etat();
    // A video window whose file is not open in the player counts as not video, which turns off the
    // controls and frame stepping.
    return e && e->Video() && lecteur_->EstOuvert();
}

int TFenImage::HauteurControles() const {
    return EstVideo() ? controles_->Hauteur() : 0;
}

QRect TFenImage::ZoneImage() const {
    const int haut = HauteurBarreOutils();
    // The picture area lies below the tool bar and above the controls when they are shown.
    // Example: a 400x330 client with a 22-pixel bar and 30-pixel controls gives (0,22) 400x278.
    // The height never goes below 0.
    return QRect(0, haut, width(), std::max(0, height() - haut - HauteurControles()));
}

QPoint TFenImage::DansImage(const QPoint& client) const {
    return client - ZoneImage().topLeft();
}

void TFenImage::Informer(const QString& texte) {
    if (Reparteur())
        Reparteur()->AfficherInfo(texte, texte.isEmpty() ? QColor() : QColor(Qt::yellow));
    if (ligneInfo) ligneInfo(texte);
}

void TFenImage::TerminerOutils() {
    AnnulerMode();
    if (Reparteur()) Reparteur()->TerminerOutils();
}

void TFenImage::AnnulerMode() {
    ImageFenetre* e = Etat();
    if (!e || e->mode == ImageFenetre::Normal) return;
    e->AnnulerMode();
    // Restores the cursor that Origine or Etalonnage set.
    unsetCursor();
    Informer(QString());
    update();
}

// --- Loading ------------------------------------------------------------------------------------

bool TFenImage::ChargerFichier(const QString& chemin) {
    ImageFenetre* e = Etat();
    DonneesFenetre* f = Donnees();
    if (!e || !f) return false;
    // Cleared first, so a failed load shows no earlier picture.
    imageFond_ = QImage();
    // The player is passed in so NatureFichier can try opening the file as a video; a picture path
    // closes the player again below.
    const auto nature = ouvertureimage::NatureFichier(
        chemin, [this](const QString& p) { return lecteur_->Ouvrir(p); });
    if (nature == ouvertureimage::Nature::Refuse) {
        BoitesMessages::Erreur(this, ouvertureimage::TexteWmfRefuse());
        return false;
    }
    if (nature == ouvertureimage::Nature::Video) {
        e->type = f->type = ImageFenetre::TypeVideo;
        // rapport is height over width; for example, 480/640 = 0.75.
        e->rapport = double(lecteur_->Hauteur()) / lecteur_->Largeur();
        lecteur_->Rembobiner();
        controles_->FixerInfo(lecteur_->DureeMs(), lecteur_->DureeImageMs());
        controles_->show();
        ImageChangee();
    } else {
        lecteur_->Fermer();
        QImage image(chemin);
        if (image.isNull() || image.width() <= 0) {
            BoitesMessages::Erreur(this, ouvertureimage::TexteOuvertureImpossible());
            return false;
        }
        e->type = f->type = ImageFenetre::TypeImage;
        e->rapport = double(image.height()) / image.width();
        controles_->hide();
        // Converted once to RGB32, the same format ImageChangee uses for video frames.
        imageFond_ = image.convertToFormat(QImage::Format_RGB32);
    }
    return true;
}

bool TFenImage::Charger() {
    ImageFenetre* e = Etat();
    DonneesFenetre* f = Donnees();
    if (!e || !f) return false;
    // aCharger marks a window read back from a work file and not loaded yet; resizeEvent also
    // leaves such windows alone.
    const bool reprise = e->aCharger;
    if (!ChargerFichier(e->fichier)) return false;
    const double dureeMs = EstVideo() ? lecteur_->DureeMs() : 0;
    // A new video steps by its own frame duration; a window read back keeps the one saved.
    if (EstVideo() && !reprise) e->increment = lecteur_->DureeImageMs() / 1000.0;

    // The client takes the picture's width (within the desk), the height follows.
    const QSize zone = zoneClient ? zoneClient() : QSize(4096, 4096);
    // A window read back takes the picture height it was saved with.
    const int hauteurLue = reprise ? e->hauteurImage : 0;
    // For a window read back, the width comes from the saved picture height: 300 / 0.75 = 400.
    // Otherwise it is the picture's own pixel width.
    const int largeurImage = hauteurLue > 0
                                 ? int(std::lround(hauteurLue / e->rapport))
                                 : (EstVideo() ? lecteur_->Largeur() : imageFond_.width());
    const int haut = ZoneImage().top();
    // AjusterTaille fits the picture within the desk's width and height, less the bar, the
    // controls and 30 more pixels, with floors of 60 and 40.
    const ImageFenetre::Taille t = ImageFenetre::AjusterTaille(
        e->rapport, {0, 0}, {largeurImage, int(std::lround(e->rapport * largeurImage))},
        std::max(60, zone.width()), std::max(40, zone.height() - haut - HauteurControles() - 30));
    // The client height is the picture height plus the tool bar above it and the controls below
    // it.
    Redimensionner(QSize(t.largeur, t.hauteurImage + haut + HauteurControles()));

    // Recorded before ouvertureimage sets up the scales, so the window data carries the new
    // picture size.
    NoterGeometrie();
    ReglagesPointeur& pointeur = travailImage_.pointeur;
    // A new picture is pointed with fresh settings; a work file brings its own.
    if (!reprise && !pointeur.actif)
        pointeur.Reinitialiser(travailImage_.Variables(), travailImage_.nombres.chiffres);
    // Reprendre works from the data read back, and Initialiser sets the window up afresh. Both
    // receive the video length (0 for a picture) and the controls' height.
    const int slot = reprise
                         ? ouvertureimage::Reprendre(*f, travailImage_.Variables(), pointeur,
                                                     dureeMs, HauteurControles())
                         : ouvertureimage::Initialiser(*f, travailImage_.Variables(), pointeur,
                                                       NoirEtBlanc(), dureeMs, HauteurControles());
    pointeur.nomTemps = e->nomTemps;
    Q_UNUSED(slot);
    travailImage_.DemanderMiseAJour(demande::Redessiner);
    Redessiner();
    return true;
}

void TFenImage::Redimensionner(const QSize& client) {
    // ajustement_ tells resizeEvent that this size comes from here, so it does not adjust it
    // again.
    ajustement_ = true;
    if (auto* s = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The subwindow grows by the client's size difference, so its frame and title bar keep
        // their size.
        s->resize(s->size() + (client - size()));
        // The desk lays its windows out again from their data: the new bounds go there.
        if (DonneesFenetre* f = Donnees(); f && !s->isMaximized() && !s->isMinimized()) {
            f->largeur = s->width();
            f->hauteur = s->height();
        }
    } else
        resize(client);
    ajustement_ = false;
    // The reference size for the next user resize in resizeEvent.
    tailleAvant_ = size();
}

void TFenImage::NoterGeometrie() {
    ImageFenetre* e = Etat();
    if (!e) return;
    const QRect zone = ZoneImage();
    e->largeurClient = zone.width();
    e->hauteurImage = zone.height();
    e->hauteurClient = height() - zone.top();
    const int controles = HauteurControles();
    // The controls are placed in the bottom strip that the picture area leaves free.
    if (controles_->isVisible())
        controles_->setGeometry(0, height() - controles, width(), controles);
}

void TFenImage::AppliquerEchelles() {
    DonneesFenetre* f = Donnees();
    if (!f || !f->image) return;
    NoterGeometrie();
    ouvertureimage::AppliquerEchelles(*f);
    Redessiner();
}

void TFenImage::ReporterPoints(const Projection& avant) {
    TableVariables& table = travailImage_.Variables();
    const Projection& apres = Monde();
    // Exact comparison: any change in the world bounds counts as a change.
    const bool memes = avant.Xmin() == apres.Xmin() && avant.Xmax() == apres.Xmax() &&
                       avant.Ymin() == apres.Ymin() && avant.Ymax() == apres.Ymax();
    // No question is asked when the scales did not move or the window has no points.
    if (memes || !reportpointes::ADesPoints(table, Numero())) return;
    // A No answer leaves the points' values as they are.
    if (!travailImage_.hote().Question(reportpointes::Question())) return;
    reportpointes::Reporter(table, Numero(), avant, Monde());
    travailImage_.modifie = true;
    travailImage_.DemanderMiseAJour(demande::Redessiner);
}

// --- The video ----------------------------------------------------------------------------------

void TFenImage::ImageChangee() {
    const ImageVideo& v = lecteur_->ImageCourante();
    if (v.Vide()) return;
    // The frame's bytes are the player's: the background keeps its own copy.
    imageFond_ = QImage(reinterpret_cast<const uchar*>(v.octets.constData()), v.largeur, v.hauteur,
                        v.pas, QImage::Format_RGB32)
                     .copy();
}

bool TFenImage::ImageSuivante() {
    // Returns false at the end of the video or for a still picture, and nothing is redrawn.
    if (!EstVideo() || !lecteur_->Suivante()) return false;
    ImageChangee();
    Redessiner();
    return true;
}

bool TFenImage::ImagePrecedente() {
    if (!EstVideo() || !lecteur_->Precedente()) return false;
    ImageChangee();
    Redessiner();
    return true;
}

bool TFenImage::Rembobiner() {
    if (!EstVideo() || !lecteur_->Rembobiner()) return false;
    ImageChangee();
    Redessiner();
    return true;
}

bool TFenImage::DerniereImage() const {
    // Courante counts from 0, so with 100 frames the last one is 99.
    return EstVideo() && lecteur_->Courante() >= lecteur_->NbImages() - 1;
}

// --- Drawing ------------------------------------------------------------------------------------

bool TFenImage::PeindreFond(QPainter& p) {
    // Black shows wherever the window lies outside the picture area.
    p.fillRect(rect(), Qt::black);
    const QRect zone = ZoneImage();
    if (!imageFond_.isNull()) p.drawImage(zone, imageFond_);
    if (const ImageFenetre* e = Etat()) PeindreLibelleImage(p, *e, zone, NoirEtBlanc());
    return true;
}

void TFenImage::PeindreSurcouche(QPainter& p) {
    const ImageFenetre* e = Etat();
    if (!e) return;
    const QRect zone = ZoneImage();
    // The origin is stored relative to the picture area, so it is shifted into client coordinates
    // here.
    PeindreLignesImage(p, *e, zone, QPointF(zone.topLeft() + e->origine), NoirEtBlanc(), 1, 2);
}

// --- Size ---------------------------------------------------------------------------------------

void TFenImage::resizeEvent(QResizeEvent* event) {
    TFenCourbe::resizeEvent(event);
    ImageFenetre* e = Etat();
    // Not loaded yet: the geometry read from the work file is kept for the load.
    if (e && e->aCharger) e = nullptr;
    // A picture keeps its proportions, so it cannot fill the desk: maximised, it would be a
    // window smaller than the desk with the windows behind it showing around it. It takes the
    // largest size that keeps them, at the desk's corner, as "Optimiser" does.
    if (auto* s = qobject_cast<QMdiSubWindow*>(parentWidget()); e && s && s->isMaximized()) {
        // Deferred, because showNormal resizes the window and would re-enter this handler. The
        // QPointer covers a subwindow destroyed in the meantime, and the isMaximized check covers
        // one already restored.
        QTimer::singleShot(0, this, [this, s = QPointer<QMdiSubWindow>(s)] {
            if (!s || !s->isMaximized()) return;
            s->showNormal();
            Optimiser();
        });
        return;
    }
    // A user resize: the size changed, and the change does not come from Redimensionner.
    if (e && !ajustement_ && tailleAvant_.isValid() && size() != tailleAvant_) {
        const int bords = ZoneImage().top() + HauteurControles();
        const QSize zone = zoneClient ? zoneClient() : QSize(4096, 4096);
        // The sizes compared are picture sizes, that is, the client minus the tool bar and the
        // controls.
        const ImageFenetre::Taille avant{tailleAvant_.width(), tailleAvant_.height() - bords};
        const ImageFenetre::Taille demandee{width(), height() - bords};
        const ImageFenetre::Taille t =
            ImageFenetre::AjusterTaille(e->rapport, avant, demandee, std::max(60, zone.width()),
                                        std::max(40, zone.height() - bords - 30));
        // Updated before the deferred resize, so the next event compares against this size.
        tailleAvant_ = size();
        if (!(t == demandee)) {
            // Not from inside the resize: the frame is being dragged.
            const QSize cible(t.largeur, t.hauteurImage + bords);
            // Deferred so the correction is applied after the current resize has finished; it then
            // goes through Redimensionner with ajustement_ set.
            QTimer::singleShot(0, this, [this, cible] { Redimensionner(cible); });
        }
    }
    // The scales follow every resize of a loaded picture, including the deferred corrections.
    if (e) AppliquerEchelles();
}

void TFenImage::Optimiser() {
    auto* s = qobject_cast<QMdiSubWindow*>(parentWidget());
    const QSize zone = zoneClient ? zoneClient() : QSize();
    // Does nothing outside a subwindow or when the desk size is not known.
    if (!s || !zone.isValid()) return;
    s->move(0, 0);
    // The desk's full height: the resize keeps the aspect ratio from the height.
    s->resize(s->width(), zone.height());
}

// --- Mouse and keys -----------------------------------------------------------------------------

void TFenImage::mousePressEvent(QMouseEvent* event) {
    ImageFenetre* e = Etat();
    // While a mode runs, presses belong to it: the right button cancels, and the left button may
    // start a calibration segment. Neither press reaches the curve window.
    if (e && e->mode != ImageFenetre::Normal) {
        if (event->button() == Qt::RightButton) {
            AnnulerMode();
        } else if (event->button() == Qt::LeftButton &&
                   e->CommencerSegment(DansImage(event->position().toPoint()))) {
            Informer(e->TexteMode());
            update();
        }
        return;
    }
    // Outside a mode and with no tool running, the right button gives the image's menu.
    if (event->button() == Qt::RightButton && (!Reparteur() || Reparteur()->Actifs().Aucun())) {
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    TFenCourbe::mousePressEvent(event);
}

void TFenImage::mouseMoveEvent(QMouseEvent* event) {
    ImageFenetre* e = Etat();
    // Only the calibration stretch tracks moves; in other modes, moves go to the curve window.
    if (e && e->mode == ImageFenetre::EtirementEtalon) {
        if (e->EtirerSegment(DansImage(event->position().toPoint()))) update();
        return;
    }
    TFenCourbe::mouseMoveEvent(event);
}

void TFenImage::mouseReleaseEvent(QMouseEvent* event) {
    ImageFenetre* e = Etat();
    if (e && event->button() == Qt::LeftButton) {
        const QPoint position = DansImage(event->position().toPoint());
        if (e->mode == ImageFenetre::PlacementOrigine) {
            // The scales before the change, kept for ReporterPoints.
            const Projection avant = Monde();
            // A refused position keeps the mode on and waits for another click.
            if (!e->PlacerOrigine(position)) return;
            unsetCursor();
            Informer(QString());
            AppliquerEchelles();
            ReporterPoints(avant);
            return;
        }
        if (e->mode == ImageFenetre::EtirementEtalon) {
            switch (e->TerminerSegment(position)) {
            case ImageFenetre::FinSegment::TropCourt:
                // Back to the first click: the box says how, and the next press starts again.
                update();
                BoitesMessages::Information(this, ImageFenetre::TexteSegmentTropCourt());
                Informer(e->TexteMode());
                return;
            case ImageFenetre::FinSegment::Terminee:
                break;
            case ImageFenetre::FinSegment::Aucune:
                return;
            }
            unsetCursor();
            Informer(QString());
            // Copied, because the deferred lambda runs after this handler returns; it fetches the
            // state again, since the window data may be gone by then.
            double valeur = e->valeurEtalon;
            QString unite = e->uniteEtalon;
            // The box comes after the release has been handled.
            QTimer::singleShot(0, this, [this, valeur, unite]() mutable {
                ImageFenetre* etat = Etat();
                if (!etat) return;
                // An empty demanderEtalon counts the same as a cancelled dialog.
                if (!demanderEtalon || !demanderEtalon(valeur, unite)) {
                    // No value: the calibration stays as it was.
                    etat->RetablirSegment();
                    Redessiner();
                    return;
                }
                const Projection avant = Monde();
                etat->valeurEtalon = valeur;
                etat->uniteEtalon = unite.left(ImageFenetre::LongueurUnite);
                AppliquerEchelles();
                ReporterPoints(avant);
            });
            return;
        }
        // Other modes swallow the release.
        if (e->mode != ImageFenetre::Normal) return;
    }
    TFenCourbe::mouseReleaseEvent(event);
}

void TFenImage::keyPressEvent(QKeyEvent* event) {
    ImageFenetre* e = Etat();
    if (e && e->mode != ImageFenetre::Normal && event->key() == Qt::Key_Escape) {
        AnnulerMode();
        return;
    }
    // F1 opens the image help only when no tool is running; otherwise the key goes to the curve
    // window.
    if (event->key() == Qt::Key_F1 && (!Reparteur() || Reparteur()->Actifs().Aucun())) {
        Aide::Ouvrir(QString::fromLatin1(PageAide));
        return;
    }
    TFenCourbe::keyPressEvent(event);
}

void TFenImage::closeEvent(QCloseEvent* event) {
    // Relative motion is a setting of the work's pointer, so it is switched off when the window
    // closes, and the player lets go of its file.
    travailImage_.pointeur.relatif = false;
    lecteur_->Fermer();
    TFenCourbe::closeEvent(event);
}

// --- The menu's commands ------------------------------------------------------------------------

void TFenImage::Origine() {
    ImageFenetre* e = Etat();
    if (!e) return;
    // The mode ends with a left release accepted by PlacerOrigine, a right press, or Escape.
    e->CommencerOrigine();
    setCursor(Qt::SizeAllCursor);
    Informer(e->TexteMode());
}

void TFenImage::Etalonnage() {
    ImageFenetre* e = Etat();
    if (!e) return;
    // Calibration: a left press starts the segment, moves stretch it, and the release ends it and
    // asks for the value.
    e->CommencerEtalonnage();
    setCursor(Qt::CrossCursor);
    Informer(e->TexteMode());
}

void TFenImage::MouvementRelatif() {
    bool relatif = travailImage_.pointeur.relatif;
    // The setting is written only on OK.
    if (DemanderMouvementRelatif(this, relatif)) travailImage_.pointeur.relatif = relatif;
}

void TFenImage::Temporel() {
    ImageFenetre* e = Etat();
    DonneesFenetre* f = Donnees();
    if (!e || !f) return;
    QString nom = e->nomTemps;
    // increment is in seconds and the dialog works in ms, so 0.04 shows as 40.
    double incrementMs = e->increment * 1000.0;
    if (!DemanderVariableTemporelle(this, travailImage_.Variables(), nom, incrementMs)) return;
    // A blank name or a non-positive increment is ignored and the old value kept; a name is also
    // cut to LongueurNomTemps.
    if (!nom.trimmed().isEmpty()) e->nomTemps = nom.trimmed().left(ImageFenetre::LongueurNomTemps);
    if (incrementMs > 0) e->increment = incrementMs / 1000.0;
    // The time variable is prepared again on every OK, even if nothing changed, with the video's
    // length or 0 for a picture.
    ouvertureimage::PreparerVariableTemps(travailImage_.Variables(), *e, travailImage_.pointeur,
                                          EstVideo() ? lecteur_->DureeMs() : 0);
    travailImage_.pointeur.nomTemps = e->nomTemps;
    travailImage_.DemanderMiseAJour(demande::Redessiner);
}

void TFenImage::Pointeur() {
    ReglagesPointeur& r = travailImage_.pointeur;
    if (r.fenetre == 0) {
        r.style = 4;
        r.forme = ReglagesPointeur::PetitRond;
    }
    // The owner opens the pointer through ouvrirPointeur; with none set, the command only sets the
    // style and shape above.
    if (ouvrirPointeur) ouvrirPointeur();
}

void TFenImage::NouvelleImage() {
    if (nouvelleImage) nouvelleImage(Numero());
}

void TFenImage::Reinitialiser(bool demander) {
    // demander false skips the question; the question's default answer is No.
    if (demander && !BoitesMessages::Question(this, tr("Tout réinitialiser"), false)) return;
    DonneesFenetre* f = Donnees();
    if (!f || !f->image) return;
    // The pointer settings are reset only while the pointer is not running.
    if (!travailImage_.pointeur.actif)
        travailImage_.pointeur.Reinitialiser(travailImage_.Variables(),
                                             travailImage_.nombres.chiffres);
    // A video goes back to its first frame, and the background is refreshed from it.
    if (EstVideo()) {
        lecteur_->Rembobiner();
        ImageChangee();
    }
    NoterGeometrie();
    ouvertureimage::Initialiser(*f, travailImage_.Variables(), travailImage_.pointeur,
                                NoirEtBlanc(), EstVideo() ? lecteur_->DureeMs() : 0,
                                HauteurControles());
    travailImage_.DemanderMiseAJour(demande::Redessiner);
    Redessiner();
}

void TFenImage::Preferences() {
    ImageFenetre* e = Etat();
    if (!e) return;
    std::int32_t etalon = e->couleurEtalon;
    std::int32_t origine = e->couleurOrigine;
    bool axes = e->axesVisibles;
    if (!DemanderPreferencesImage(this, etalon, origine, axes)) return;
    e->couleurEtalon = etalon;
    e->couleurOrigine = origine;
    e->axesVisibles = axes;
    travailImage_.pointeur.nomTemps = e->nomTemps;
    Redessiner();
}

void TFenImage::Vecteurs() {
    const ImageFenetre* e = Etat();
    const ReglagesPointeur& r = travailImage_.pointeur;
    OuvrirTraceVecteurs(this, travailImage_, r.nomAbscisse, r.nomOrdonnee,
                        e ? e->nomTemps : QString());
}

} // namespace pelavorine
