/*
 * The pointer tool: it captures points clicked in a curve or image window into the work's
 * variables through `saisie_`, which shares the `ReglagesPointeur` settings of the work. `Lancer`
 * starts capture, sets the cursor and may show the pop-up menu as the window's toolbar. A left
 * click or Return captures a point, a right click opens the menu, and "Supprimer des points"
 * switches to the deletion tool, where a left drag frames the points to delete. Escape ends the
 * framing, or the whole capture when no framing runs. `fenetre_`, `encadrement_`, `glisse_` and
 * `barre_` hold the target window, the framing state and whether the menu is shown as a bar.
 * `Terminer` undoes all of these.
 */
#include "gui/windows/OutilPointeur.h"

#include "core/calc/MoteurCalcul.h"
#include "core/store/Genres.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/OuvertureImage.h"
#include "gui/app/Aide.h"
#include "gui/video/TFenImage.h"
#include "gui/windows/DialogueChiffres.h"
#include "gui/windows/EntreeMenu.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"
#include "video/LecteurVideo.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace pelavorine {

namespace {

// Colour passed with the info line for the status text and for the framing prompt.
const QColor kJaune(255, 255, 0);

// A black drawing on a transparent square of that side, hot spot in the middle.
template <class Dessin> QCursor Dessine(int cote, Dessin&& dessin) {
    // A transparent start leaves only the drawn pixels visible; for side 21 the hot spot is
    // (10,10), where the lines of `Cadre` and `Reference` cross.
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    dessin(p);
    p.end();
    return QCursor(image, cote / 2, cote / 2);
}

// A circle of that radius with a centre dot.
QCursor Rond(int rayon) {
    // A side of 2r+3 leaves room for the pen: radius 6 gives side 15, centre 7, and a circle
    // spanning 1 to 13.
    const int cote = 2 * rayon + 3;
    return Dessine(cote, [&](QPainter& p) {
        p.drawEllipse(QPoint(cote / 2, cote / 2), rayon, rayon);
        p.drawPoint(cote / 2, cote / 2);
    });
}

// The deletion cursor: a small frame under a cross.
QCursor Cadre() {
    return Dessine(21, [](QPainter& p) {
        p.drawLine(0, 10, 20, 10);
        p.drawLine(10, 0, 10, 20);
        p.drawRect(12, 12, 7, 7);
    });
}

// The reference cursor of relative pointing: a cross with a small square round its centre.
QCursor Reference() {
    return Dessine(21, [](QPainter& p) {
        p.drawLine(0, 10, 7, 10);
        p.drawLine(13, 10, 20, 10);
        p.drawLine(10, 0, 10, 7);
        p.drawLine(10, 13, 10, 20);
        p.drawRect(7, 7, 6, 6);
        p.drawPoint(10, 10);
    });
}

} // namespace

// Any shape other than the three circles gets the standard cross cursor.
QCursor OutilPointeur::Curseur(int forme) {
    switch (forme) {
    case ReglagesPointeur::PetitRond:
        return Rond(3);
    case ReglagesPointeur::MoyenRond:
        return Rond(6);
    case ReglagesPointeur::GrandRond:
        return Rond(10);
    default:
        return QCursor(Qt::CrossCursor);
    }
}

// `saisie_` works on the same variables and pointer settings that this class reads through
// `travail_`.
OutilPointeur::OutilPointeur(Travail& travail, ReparteurOutils& reparteur, QObject* parent)
    : QObject(parent), travail_(travail), reparteur_(reparteur),
      saisie_(travail.Variables(), travail.hote(), travail.pointeur) {
    CreerMenu();
    // Registered under both tool ids, so the dispatcher sends this object both normal capture
    // events and framing deletion events.
    reparteur_.Inscrire(outil::Pointeur, this);
    reparteur_.Inscrire(outil::EffacementPointeur, this);
}

OutilPointeur::~OutilPointeur() {
    reparteur_.Inscrire(outil::Pointeur, nullptr);
    reparteur_.Inscrire(outil::EffacementPointeur, nullptr);
    // A window still showing the menu as its bar is detached from it before `menu_` is deleted.
    if (TFenCourbe* f = fenetre_; f && barre_) f->FixerBarreOutils(nullptr);
    delete menu_;
}

void OutilPointeur::CreerMenu() {
    // Created without a parent, so the destructor deletes it.
    menu_ = new QMenu;
    menu_->setObjectName(QStringLiteral("PopUpMenuPointeur"));
    const auto item = [this](QMenu* menu, const char* nom, const QString& texte,
                             std::function<void()> action) {
        return AjouterEntree(menu, this, nom, texte, std::move(action));
    };
    // A label only, disabled and with no action.
    item(menu_, "ItemTitre", SaisiePointeur::TexteTitreMenu(), {})->setEnabled(false);
    item(menu_, "ItemTerminer", tr("Terminer"), [this] { Fin(); });
    QMenu* supprimer = menu_->addMenu(tr("Supprimer"));
    supprimer->setObjectName(QStringLiteral("MenuSupprimer"));
    supprimer->menuAction()->setObjectName(QStringLiteral("ItemSupprimer"));
    item(supprimer, "ItemSupprimerDernier", tr("Supprimer dernier point"),
         [this] { SupprimerDernier(); });
    item(supprimer, "ItemSupprimerPoints", tr("Supprimer des points"),
         [this] { SupprimerDesPoints(); });
    item(supprimer, "ItemToutSupprimer", tr("Tout supprimer"), [this] { ToutSupprimer(); });
    item(menu_, "ItemChiffres", tr("Nb de chiffres affichés"), [this] { ChoisirChiffres(); });
    // Both callbacks may be unset; full screen also needs a window number above zero.
    item(menu_, "ItemParametres", tr("Parametres"), [this] {
        if (parametres) parametres();
    });
    item(menu_, "ItemPleinEcran", tr("Plein écran"), [this] {
        if (pleinEcran && travail_.pointeur.fenetre > 0) pleinEcran(travail_.pointeur.fenetre);
    });
    item(menu_, "ItemAfficherMenu", tr("Afficher menu"), [this] { MontrerBarre(true); });
    // Starts hidden; `MontrerBarre` toggles the two entries so that only the opposite of the
    // current state is offered.
    item(menu_, "ItemMasquerMenu", tr("Masquer menu"), [this] {
        MontrerBarre(false);
    })->setVisible(false);
    item(menu_, "ItemAide", tr("Aide"), [] { Aide::Ouvrir(QString::fromLatin1(PageAide)); });
}

QAction* OutilPointeur::Item(const QString& nomObjet) const {
    // Entries are found by the object names given in `CreerMenu`; an unknown name yields nullptr.
    return menu_->findChild<QAction*>(nomObjet);
}

TFenCourbe* OutilPointeur::Cible() const {
    // Before a window has been taken, falls back to the window whose number is in the settings.
    if (fenetre_) return fenetre_;
    return courbe ? courbe(travail_.pointeur.fenetre) : nullptr;
}

QCursor OutilPointeur::CurseurSaisie() const {
    const ReglagesPointeur& r = travail_.pointeur;
    // In relative mode the reference comes first, then the point.
    if (r.relatifEnCours && !r.referenceEnAttente) return Reference();
    return Curseur(r.forme);
}

int OutilPointeur::Fenetre() const {
    // 0 while no capture is active.
    return travail_.pointeur.actif ? travail_.pointeur.fenetre : 0;
}

// --- Start and end ------------------------------------------------------------------------------

void OutilPointeur::Lancer() {
    ReglagesPointeur& r = travail_.pointeur;
    // A relaunch during an active capture does not restart it, and the old window's cursor is
    // restored when the target changes.
    if (!r.actif) saisie_.Demarrer();
    if (montrerFenetre) montrerFenetre(r.fenetre);
    TFenCourbe* f = courbe ? courbe(r.fenetre) : nullptr;
    if (fenetre_ && fenetre_ != f) RestaurerCurseur(*fenetre_);
    fenetre_ = f;
    // Relative mode is prepared only when the setting differs from the running state, telling
    // whether the window is a picture and passing the abscissa name.
    if (f && r.relatif != r.relatifEnCours) {
        const DonneesFenetre* d = f->Donnees();
        saisie_.PreparerRelatif(qobject_cast<TFenImage*>(f) != nullptr,
                                d ? d->abscisse.nom : QString());
    }
    if (f) {
        f->setCursor(CurseurSaisie());
        // A window with a bar of its own shows the pointer's in its place.
        if ((travail_.options & option::MenusOutils) || f->MenuPropre()) MontrerBarre(true);
        f->SelectionnerMonde();
    }
    reparteur_.Demarrer(outil::Pointeur);
}

void OutilPointeur::Fin() {
    Terminer();
}

void OutilPointeur::Terminer() {
    // Read before `saisie_.Terminer`, so the info line is cleared only when a capture was running.
    const bool actif = travail_.pointeur.actif;
    if (actif) saisie_.Terminer();
    encadrement_ = glisse_ = false;
    if (TFenCourbe* f = fenetre_) {
        RestaurerCurseur(*f);
        if (barre_) f->FixerBarreOutils(nullptr);
        f->update();
    }
    barre_ = false;
    fenetre_ = nullptr;
    if (actif) reparteur_.AfficherInfo(QString());
    // Both ids are stopped, so neither framing nor capture stays in the set.
    reparteur_.Arreter(outil::EffacementPointeur);
    reparteur_.Arreter(outil::Pointeur);
}

void OutilPointeur::RestaurerCurseur(TFenCourbe& fenetre) {
    fenetre.unsetCursor();
}

void OutilPointeur::MontrerBarre(bool montrer) {
    TFenCourbe* f = Cible();
    // With no target window, `barre_` and the entries stay as they were.
    if (!f) return;
    barre_ = montrer;
    f->FixerBarreOutils(montrer ? menu_ : nullptr);
    if (QAction* a = Item(QStringLiteral("ItemAfficherMenu"))) a->setVisible(!montrer);
    if (QAction* a = Item(QStringLiteral("ItemMasquerMenu"))) a->setVisible(montrer);
    f->SelectionnerMonde();
}

// --- The menu -----------------------------------------------------------------------------------

void OutilPointeur::SupprimerDernier() {
    TFenCourbe* f = Cible();
    // The ordinate's curve is cleared from the window before the last point is removed.
    if (f) f->EffacerCourbesIndiquees({travail_.pointeur.caseOrdonnee});
    saisie_.SupprimerDernier();
}

void OutilPointeur::SupprimerDesPoints() {
    // Nothing changes when `VerifierPoints` refuses.
    if (!saisie_.VerifierPoints()) return;
    TFenCourbe* f = Cible();
    if (!f) return;
    reparteur_.AfficherInfo(SaisiePointeur::TexteEncadrer(), kJaune);
    f->setCursor(Cadre());
    // `encadrement_` marks framing mode, while `glisse_` is set only by the left press that starts
    // a rectangle.
    encadrement_ = true;
    glisse_ = false;
    reparteur_.Demarrer(outil::EffacementPointeur);
}

void OutilPointeur::ToutSupprimer() {
    saisie_.ToutSupprimer();
}

void OutilPointeur::ChoisirChiffres() {
    ReglagesPointeur& r = travail_.pointeur;
    // A cancelled dialog gives no value and keeps the current digit count.
    if (const std::optional<int> n =
            DialogueChiffres::Demander(r.chiffres, Cible(), QString::fromLatin1(PageAide)))
        r.chiffres = *n;
}

void OutilPointeur::FinEncadrement() {
    encadrement_ = glisse_ = false;
    reparteur_.AfficherInfo(QString());
    reparteur_.Arreter(outil::EffacementPointeur);
    if (TFenCourbe* f = fenetre_) {
        // Back to capture: the capture cursor replaces the frame cursor.
        f->setCursor(CurseurSaisie());
        f->update();
    }
}

// --- Events -------------------------------------------------------------------------------------

void OutilPointeur::Capturer(TFenCourbe& fenetre, const QPoint& position) {
    const DonneesFenetre* d = fenetre.Donnees();
    const Projection& m = fenetre.Monde();
    // Clicks outside the plot zone, in windows without data, or with no ordinate variable are
    // ignored.
    if (!d || !SaisiePointeur::DansZone(m, position.x(), position.y())) return;
    const ReglagesPointeur& r = travail_.pointeur;
    const int ordonnee = r.caseOrdonnee;
    if (!travail_.Variables().Variable(ordonnee)) return;
    // True when this click set the reference of a relative pair rather than a point.
    const bool reference = saisie_.Reference(position.x(), position.y());
    // In relative mode the cursor switches between reference and point after every click.
    if (r.relatifEnCours) {
        fenetre.setCursor(CurseurSaisie());
        fenetre.update();
    }
    if (reference) return;
    fenetre.EffacerCourbesIndiquees({ordonnee, r.caseOrdonneeRelative});
    // The pixel point and the reference both go to world coordinates through the projection; the
    // abscissa kind and the degree mode go to `Stocke`.
    const bool capture =
        saisie_.Capturer(SaisiePointeur::Stocke(m.PWX(position.x()), m.PWY(position.y()),
                                                d->abscisse.genre, travail_.Moteur().degres),
                         {m.PWX(r.referenceX), m.PWY(r.referenceY)});
    if (capture) ApresCaptureImage(fenetre);
}

void OutilPointeur::ApresCaptureImage(TFenCourbe& fenetre) {
    // Only picture windows with a state continue.
    auto* image = qobject_cast<TFenImage*>(&fenetre);
    const ImageFenetre* e = image ? image->Etat() : nullptr;
    if (!e) return;
    ReglagesPointeur& r = travail_.pointeur;
    TableVariables& table = travail_.Variables();
    // The positions are in the calibration's unit; the time variable follows the points.
    for (int slot : {r.caseOrdonnee, r.caseAbscisse})
        if (TypeId* v = table.Variable(slot)) v->Unite = e->UniteLongueur();
    if (r.relatifEnCours)
        for (int slot : {r.caseOrdonneeRelative, r.caseAbscisseRelative})
            if (TypeId* v = table.Variable(slot)) v->Unite = e->UniteLongueur();
    r.nomTemps = e->nomTemps;
    ouvertureimage::PreparerVariableTemps(table, *e, r,
                                          image->EstVideo() ? image->Lecteur()->DureeMs() : 0);
    if (!image->EstVideo()) return;
    // One frame on after each point; the capture ends on the last frame.
    if (image->DerniereImage() || !image->ImageSuivante()) Fin();
}

void OutilPointeur::Appui(TFenCourbe& fenetre, QMouseEvent* event) {
    // Events from any window other than the capture window are ignored.
    if (!travail_.pointeur.actif || fenetre.Numero() != travail_.pointeur.fenetre) return;
    fenetre_ = &fenetre;
    const QPoint p = event->position().toPoint();
    // In framing mode a left press starts the rectangle, and other buttons do nothing.
    if (reparteur_.Actif(outil::EffacementPointeur)) {
        if (event->button() != Qt::LeftButton) return;
        glisse_ = true;
        depart_ = fin_ = p;
        fenetre.update();
        return;
    }
    if (event->button() == Qt::RightButton) {
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) Capturer(fenetre, p);
}

void OutilPointeur::Deplacement(TFenCourbe& fenetre, QMouseEvent* event, const QPoint& position) {
    if (!travail_.pointeur.actif || fenetre.Numero() != travail_.pointeur.fenetre) return;
    // While framing, a move only stretches the rectangle after a press.
    if (encadrement_) {
        if (glisse_) {
            fin_ = position;
            fenetre.update();
        }
        return;
    }
    const DonneesFenetre* d = fenetre.Donnees();
    const QPoint souris = event->position().toPoint();
    if (!d || !fenetre.rect().contains(souris)) return;
    const Projection& m = fenetre.Monde();
    double x = m.PWX(souris.x());
    // On a logarithmic abscissa the world x is a decimal exponent: x = 2 is shown as 100.
    if (d->abscisse.genre == DefinitionAbscisse::Logarithmique) x = std::pow(10.0, x);
    // On a picture the abscissa is a length, whatever the window's scale says.
    const auto* image = qobject_cast<const TFenImage*>(&fenetre);
    const ImageFenetre* e = image ? image->Etat() : nullptr;
    const QString uniteX = e ? e->UniteLongueur() : d->echelleX.unite;
    reparteur_.AfficherInfo(saisie_.TexteStatut(travail_.nombres, x, m.PWY(souris.y()), uniteX),
                            kJaune);
}

void OutilPointeur::Relache(TFenCourbe& fenetre, QMouseEvent* event) {
    // Only a left release in the framed window, during a drag, closes the rectangle.
    if (!encadrement_ || !glisse_ || fenetre_ != &fenetre || event->button() != Qt::LeftButton)
        return;
    fin_ = event->position().toPoint();
    // The corners are copied before `FinEncadrement` resets the framing.
    const QPoint a = depart_, b = fin_;
    FinEncadrement();
    if (const DonneesFenetre* d = fenetre.Donnees()) {
        fenetre.EffacerCourbesIndiquees({travail_.pointeur.caseOrdonnee});
        // The pixel corners go with the projection and data, so `saisie_` can test the points
        // against the frame.
        saisie_.SupprimerEncadres(a.x(), a.y(), b.x(), b.y(), fenetre.Monde(), *d,
                                  travail_.Moteur().degres);
    }
}

void OutilPointeur::Touche(TFenCourbe& fenetre, QKeyEvent* event) {
    if (!travail_.pointeur.actif || fenetre.Numero() != travail_.pointeur.fenetre) return;
    const Projection& m = fenetre.Monde();
    // Keys act on the mouse position, taken in window coordinates.
    QPoint p = fenetre.mapFromGlobal(QCursor::pos());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Capture happens only inside the plot: x from the left margin `L` to the width, y from 0
        // to H−B.
        if (p.x() >= m.L() && p.x() <= fenetre.width() && p.y() >= 0 && p.y() <= m.H() - m.B())
            Capturer(fenetre, p);
        break;
    case Qt::Key_Escape:
        if (reparteur_.Actif(outil::EffacementPointeur))
            FinEncadrement();
        else
            Fin();
        return;
    case Qt::Key_Left:
        // Each arrow key moves the mouse one pixel, staying inside those same bounds.
        if (p.x() > m.L()) p.rx() -= 1;
        break;
    case Qt::Key_Up:
        if (p.y() > 0) p.ry() -= 1;
        break;
    case Qt::Key_Right:
        if (p.x() < fenetre.width() - 1) p.rx() += 1;
        break;
    case Qt::Key_Down:
        if (p.y() < m.H() - m.B()) p.ry() += 1;
        break;
    default:
        // Other keys leave the mouse where it is.
        return;
    }
    QCursor::setPos(fenetre.mapToGlobal(p));
}

void OutilPointeur::Peindre(TFenCourbe& fenetre, QPainter& peintre) {
    const ReglagesPointeur& r = travail_.pointeur;
    // While a reference waits for its point, a magenta cross 12 px wide and a radius-3 circle mark
    // it.
    if (r.actif && r.relatifEnCours && r.referenceEnAttente && fenetre_ == &fenetre) {
        // The reference waiting for its point.
        const QPoint c(r.referenceX, r.referenceY);
        peintre.setPen(QPen(QColor(255, 0, 255), 1));
        peintre.drawLine(c - QPoint(6, 0), c + QPoint(6, 0));
        peintre.drawLine(c - QPoint(0, 6), c + QPoint(0, 6));
        peintre.drawEllipse(c, 3, 3);
    }
    // The framing rectangle is drawn only during a drag in the framed window, dashed as in the
    // zoom tool.
    if (!encadrement_ || !glisse_ || fenetre_ != &fenetre) return;
    peintre.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashLine));
    peintre.setBrush(Qt::NoBrush);
    peintre.drawRect(QRect(depart_, fin_).normalized());
}

void OutilPointeur::FenetreChangee(TFenCourbe& fenetre) {
    // The window is being closed: the capture ends with it.
    if (fenetre_ == &fenetre && !fenetre.Donnees()) {
        fenetre_ = nullptr;
        Fin();
    }
}

} // namespace pelavorine
