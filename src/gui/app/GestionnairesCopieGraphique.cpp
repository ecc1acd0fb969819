/*
 * Copies pictures to the clipboard. The command opens a choice dialog, then either grabs the whole
 * desk, grabs the current curve window with its frame, or starts a copy tool. The rectangle drawn
 * with that tool comes back through CopierSelection, which crops the window's picture to it. The
 * toolbar button stays checked while that tool is the active one, following the tool dispatcher's
 * change signal. Installer must run before any command, because it creates the tool that Ouvrir
 * starts.
 */
#include "gui/app/GestionnairesCopieGraphique.h"

#include "core/bureau/CommandesBureau.h"
#include "core/store/Demandes.h"
#include "core/store/Hote.h"
#include "core/travail/Travail.h"
#include "core/windows/CopieGraphique.h"
#include "core/windows/OutilsActifs.h"
#include "gui/app/BarreDesIcones.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/RafraichissementBureau.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/OutilCopie.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheCopieGraphique.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>
#include <QPainter>

namespace pelavorine {

GestionnairesCopieGraphique::GestionnairesCopieGraphique(const ContexteCommandes& contexte)
    : contexte_(contexte) {}

GestionnairesCopieGraphique::~GestionnairesCopieGraphique() = default;

void GestionnairesCopieGraphique::Installer(TableCommandes& table) {
    ReparteurOutils& outils = contexte_.fenetres.Outils();
    outil_ = std::make_unique<OutilCopie>(outils);
    outil_->copier = [this](TFenCourbe& f, QPoint a, QPoint b) { CopierSelection(f, a, b); };
    // `BoutonSelection` stays pressed while the rectangle is awaited.
    QObject::connect(&outils, &ReparteurOutils::outilsChanges, &contexte_.bureau,
                     [this] { Presser(contexte_.fenetres.Outils().Actif(outil::CopieGraphique)); });
    table.Enregistrer(Commande::CopieGraphique, {.executer = [this] { Ouvrir(); }});
}

void GestionnairesCopieGraphique::Presser(bool enfonce) const {
    QAction* bouton = contexte_.icones.Icone(Commande::CopieGraphique);
    if (!bouton) return;
    // The action is made checkable first, since QAction ignores setChecked on an action that is
    // not checkable. With no button in the icon bar, nothing is shown.
    bouton->setCheckable(true);
    bouton->setChecked(enfonce);
}

void GestionnairesCopieGraphique::Ouvrir() {
    Travail& travail = contexte_.travail;
    ZoneFenetres& zone = contexte_.fenetres;
    const int numero = travail.TableDesFenetres().FenetreCourante();
    // This is true only when the current window is a curve window. The dialog is told so, and the
    // window and selection choices do nothing without one.
    const bool fenetre = zone.Courbe(numero) != nullptr;
    const auto partie = TFicheCopieGraphique::Choisir(fenetre, &contexte_.bureau);
    // The windows are drawn again at once, so that nothing of the dialog is copied.
    travail.DemanderMiseAJour(demande::Redessiner);
    contexte_.rafraichissement.Traiter();
    QCoreApplication::processEvents();
    // A cancelled dialog still leaves the windows redrawn above, but the final redraw request
    // below is skipped.
    if (!partie) return;
    switch (*partie) {
    case copie::Partie::Bureau:
        // What the screen shows of the program: the whole desk.
        contexte_.bureau.activateWindow();
        // QWidget::grab renders the main window itself rather than reading the screen, so other
        // programs' windows lying over it are not in the picture.
        QGuiApplication::clipboard()->setImage(contexte_.bureau.grab().toImage());
        QApplication::beep();
        break;
    case copie::Partie::Fenetre:
        if (fenetre) {
            // Without an origin pointer, the whole framed window is copied.
            QGuiApplication::clipboard()->setImage(Capturer(numero, nullptr));
            QApplication::beep();
        }
        break;
    case copie::Partie::Selection:
        if (fenetre) {
            // Any tool already active is ended before the copy tool starts, so only one tool draws
            // in the window. The picture is taken later, in CopierSelection.
            zone.TerminerOutils();
            outil_->Demarrer();
        }
        break;
    }
    travail.DemanderMiseAJour(demande::Redessiner);
}

QImage GestionnairesCopieGraphique::Capturer(int numero, QPoint* origineClient) const {
    QMdiSubWindow* cadre = contexte_.fenetres.SousFenetre(numero);
    TFenCourbe* courbe = contexte_.fenetres.Courbe(numero);
    if (!cadre || !courbe) return {};
    QCoreApplication::processEvents(); // the pending paints first
    const QString legende = cadre->windowTitle();
    // The caption is swapped only for the grab and restored right after it, so the window never
    // keeps the capture caption.
    cadre->setWindowTitle(copie::LegendeCapture(legende));
    QImage image = cadre->grab().toImage();
    cadre->setWindowTitle(legende);
    // mapTo gives the curve widget's top-left corner in frame coordinates, for example (4, 26)
    // with a 4-pixel border and a 22-pixel caption bar. CopierSelection uses it to place the
    // tool's corner points inside the picture.
    if (origineClient) *origineClient = courbe->mapTo(cadre, QPoint(0, 0));
    return image;
}

void GestionnairesCopieGraphique::CopierSelection(TFenCourbe& fenetre, QPoint a, QPoint b) {
    Travail& travail = contexte_.travail;
    if (travail.hote().Question(QCoreApplication::translate(
            "GestionnairesCopieGraphique",
            "Copie dans le Presse-Papiers de la partie sélectionnée"))) {
        QPoint origine;
        const QImage capture = Capturer(fenetre.Numero(), &origine);
        const QRect partie = copie::PartieCopiee(a, b, origine, capture.size());
        // An empty rectangle from PartieCopiee copies nothing and gives no beep.
        if (!partie.isEmpty()) {
            QImage image = capture.copy(partie);
            QPainter p(&image);
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // adjusted(0,0,-1,-1) keeps the one-pixel border inside the image. For a 200×100 crop,
            // the last column and row of the border land at 199 and 99.
            p.drawRect(image.rect().adjusted(0, 0, -1, -1));
            p.end();
            QGuiApplication::clipboard()->setImage(image);
            QApplication::beep();
        }
    }
    // This is asked in every case, whether the question was accepted or refused, so the windows
    // are drawn again once the selection is over.
    travail.DemanderMiseAJour(demande::Cadre | demande::Courbes | demande::ToutesFenetres);
}

} // namespace pelavorine
