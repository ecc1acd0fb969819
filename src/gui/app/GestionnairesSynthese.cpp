/*
 * Harmonic synthesis editing. Installer builds the synthesis engine over the work's data and the
 * synthesis tool, and wires the tool to the windows, the status line and the pointer command.
 * Ouvrir shows at most one application-modal dialog. On acceptance, Confirme either applies the
 * options in place when the spectrum is unchanged, or ends the editing with Finir and restarts it
 * with Demarrer. While edition_ is set, Disposer opens the referenced windows, builds the
 * component table and arranges a mosaic, recording earlier geometries in positions_ so that Finir
 * can restore them. Redessiner only processes pending desk requests.
 */
#include "gui/app/GestionnairesSynthese.h"

#include "core/analysis/SyntheseHarmonique.h"
#include "core/bureau/CommandesBureau.h"
#include "core/store/Demandes.h"
#include "core/travail/Travail.h"
#include "gui/analysis/OutilSynthese.h"
#include "gui/analysis/TFicheSynthese.h"
#include "gui/analysis/TableauComposantes.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/LigneEtat.h"
#include "gui/app/TableCommandes.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

namespace pelavorine {

namespace {

using C = Commande;
using S = SyntheseHarmonique::Serie;

// The information panel: 30 character widths, 27 on a narrow screen.
constexpr int kLargeurPanneau = 30;
// The narrow width is chosen when the screen is fewer than kEcranEtroit pixels wide.
constexpr int kLargeurPanneauEtroit = 27;
constexpr int kEcranEtroit = 700;

// The order matches the tabs added in MontrerEtat, since tabBarClicked gives an index.
enum OngletSynthese { OngletSignal = 0, OngletSinus = 1, OngletCosinus = 2, OngletValeurs = 3 };

// Rectangles are in thousandths of the client size, truncated by integer division. For example,
// (500,0,500,1000) on a 1200×800 client gives (600,0,600,800).
QRect Millemes(const QRect& r, const QSize& client) {
    const auto x = [&](int v) { return v * client.width() / 1000; };
    const auto y = [&](int v) { return v * client.height() / 1000; };
    return {x(r.left()), y(r.top()), x(r.width()), y(r.height())};
}

} // namespace

GestionnairesSynthese::GestionnairesSynthese(const ContexteCommandes& contexte)
    : contexte_(contexte) {}

GestionnairesSynthese::~GestionnairesSynthese() {
    // The dialog and the table refer to the synthesis.
    delete dialogue_;
    delete sousTableau_;
}

void GestionnairesSynthese::Installer(TableCommandes& table) {
    Travail& travail = contexte_.travail;
    FenetrePrincipale& bureau = contexte_.bureau;
    ZoneFenetres& zone = contexte_.fenetres;
    // The engine works on the work's variables, window table, host, request word and stored
    // synthesis settings. Connections made below with outil_ as context end when the tool is
    // destroyed.
    synthese_ = std::make_unique<SyntheseHarmonique>(travail.Variables(),
                                                     travail.TableDesFenetres(), travail.hote(),
                                                     travail.MotDesDemandes(), travail.synthese);
    outil_ = std::make_unique<OutilSynthese>(travail, zone.Outils());
    OutilSynthese& outil = *outil_;
    outil.courbe = [&zone](int n) { return zone.Courbe(n); };
    outil.montrerFenetre = [&zone](int n) { zone.MontrerFenetre(n); };
    outil.statut = [&bureau](const QString& texte, const QColor& couleur) {
        // The panel's background takes the given colour, with black text, and fills only when
        // there is text, so an empty status also clears the colour.
        QLabel* panneau = bureau.Etat()->InfoSynthese();
        panneau->setText(texte);
        QPalette p = panneau->palette();
        p.setColor(QPalette::Window, couleur);
        p.setColor(QPalette::WindowText, Qt::black);
        panneau->setPalette(p);
        panneau->setAutoFillBackground(!texte.isEmpty());
    };
    outil.ligneChangee = [this](int k) {
        // There may be no table yet, or it may have been closed.
        if (tableau_) tableau_->ActualiserLigne(k);
    };
    outil.ouvrir = [this](int page) { Ouvrir(page); };
    outil.pleinEcran = [&zone](int n) {
        if (QMdiSubWindow* s = zone.SousFenetre(n)) s->showMaximized();
    };
    outil.pointeurPossible = [&bureau] {
        const QAction* a = bureau.Action(C::Pointeur);
        // The pointer counts as available only when the action exists, is enabled, and the command
        // is built in the command table.
        return a && a->isEnabled() && bureau.Commandes().Construite(C::Pointeur);
    };
    outil.pointeur = [&bureau] { bureau.Executer(C::Pointeur); };
    outil.redessiner = [this] { Redessiner(); };
    outil.fin = [this] { Finir(); };

    QObject::connect(bureau.Etat()->OngletsSynthese(), &QTabBar::tabBarClicked, outil_.get(),
                     [this](int index) { Onglet(index); });

    table.Enregistrer(C::SyntheseHarmonique,
                      {.executer = [this] { Ouvrir(TFicheSynthese::PageDefinition); }});
}

// --- The dialog ---------------------------------------------------------------------------------

void GestionnairesSynthese::Ouvrir(int page) {
    // Only one dialog exists at a time; a request for another page just brings the open one
    // forward, and the requested page is ignored.
    if (dialogue_) {
        dialogue_->raise();
        dialogue_->activateWindow();
        return;
    }
    Travail& travail = contexte_.travail;
    auto* dialogue =
        new TFicheSynthese(*synthese_, travail.Variables(), travail.hote(), &contexte_.bureau);
    dialogue->Ouvrir(page);
    dialogue->setAttribute(Qt::WA_DeleteOnClose);
    dialogue->setWindowModality(Qt::ApplicationModal);
    // Only acceptance is connected, so a dialog closed any other way changes nothing.
    QObject::connect(dialogue, &QDialog::accepted, outil_.get(),
                     [this, dialogue] { Confirme(*dialogue); });
    dialogue_ = dialogue;
    dialogue->show();
    dialogue->raise();
    dialogue->activateWindow();
}

void GestionnairesSynthese::Confirme(TFicheSynthese& dialogue) {
    // The sequence request is read before any settings are applied.
    const bool sequence = dialogue.SequenceDemandee();
    EnregistrementSynthese& e = synthese_->Enregistrement();
    // The choices go into a copy first, so they can be compared with the live record without
    // changing it.
    EnregistrementSynthese choix = e;
    dialogue.Appliquer(choix);
    if (edition_ && MemeSpectre(choix, e)) {
        // The same spectrum: the components edited so far stay; the options, the table's
        // digits and the mosaic apply at once.
        const int forme = e.mosaique;
        dialogue.Appliquer(e);
        // A shape outside 1 to 6 means no mosaic; windows are moved only when the shape actually
        // changed.
        if (e.mosaique != forme && e.mosaique >= 1 && e.mosaique <= 6) PlacerMosaique(e.mosaique);
        if (tableau_) tableau_->Actualiser();
    } else {
        // Other tools end, and an editing under way ends with the settings it started with.
        contexte_.fenetres.PreparerCommande();
        Finir();
        // Applied to the live record only after Finir, so the editing that ends closes with the
        // settings it started with.
        dialogue.Appliquer(synthese_->Enregistrement());
        // If the new editing cannot start, no sequence is scheduled.
        if (!Demarrer()) return;
    }
    // The sequence waits between its terms: it runs once the dialog is gone.
    if (sequence)
        QTimer::singleShot(0, outil_.get(), [this] {
            // The editing may have ended between acceptance and this deferred call.
            if (!edition_) return;
            outil_->Sequence();
            Redessiner();
        });
}

bool GestionnairesSynthese::MemeSpectre(const EnregistrementSynthese& a,
                                        const EnregistrementSynthese& b) {
    // Only the fields that define the spectrum are compared; the mosaic, digits and options can
    // therefore change without a restart.
    return a.source == b.source && a.destination == b.destination && a.nomSinus == b.nomSinus &&
           a.nomCosinus == b.nomCosinus && a.couleurSinus == b.couleurSinus &&
           a.couleurCosinus == b.couleurCosinus && a.validite == b.validite && a.style == b.style &&
           a.couleur == b.couleur;
}

// --- Start and end of the editing ----------------------------------------------------------------

bool GestionnairesSynthese::Demarrer() {
    Travail& travail = contexte_.travail;
    // If either step fails, the axes are still redrawn and edition_ stays false.
    if (!synthese_->Valider() || !synthese_->Commencer()) {
        travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
        Redessiner();
        return false;
    }
    edition_ = true;
    outil_->Commencer(*synthese_);
    Disposer();
    MontrerEtat(true);
    travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
    Redessiner();
    contexte_.bureau.ActualiserMenus();
    return true;
}

void GestionnairesSynthese::Finir() {
    // Finir may be reached both from Confirme and from the tool's end callback; the flag makes a
    // second call a no-op.
    if (!edition_) return;
    edition_ = false;
    outil_->Finir();
    FenetrePrincipale& bureau = contexte_.bureau;
    bureau.AfficherLigneInfo(QString());
    MontrerEtat(false);
    if (sousTableau_) {
        // The table leaves the window area at once and is deleted later.
        bureau.Zone()->removeSubWindow(sousTableau_);
        sousTableau_->deleteLater();
    }
    synthese_->Terminer();
    // The windows the mosaic moved go back where they were.
    for (const Position& p : std::as_const(positions_)) {
        // A null entry is skipped. Windows that were maximised are maximised again; any other
        // window is restored to normal and then given its old geometry.
        if (!p.sous) continue;
        if (p.agrandie) {
            p.sous->showMaximized();
            continue;
        }
        if (p.sous->isMaximized() || p.sous->isMinimized()) p.sous->showNormal();
        p.sous->setGeometry(p.bornes);
    }
    // Cleared so that the next mosaic records fresh geometries.
    positions_.clear();
    bureau.SynchroniserFenetres();
    contexte_.travail.DemanderMiseAJour(demande::RedessinerAvecAxes);
    bureau.ActualiserMenus();
}

void GestionnairesSynthese::MontrerEtat(bool edition) {
    LigneEtat* etat = contexte_.bureau.Etat();
    QTabBar* onglets = etat->OngletsSynthese();
    QLabel* panneau = etat->InfoSynthese();
    panneau->clear();
    panneau->setAutoFillBackground(false);
    if (!edition) {
        // Undoes the fixed width set while editing.
        panneau->setMinimumWidth(0);
        panneau->setMaximumWidth(QWIDGETSIZE_MAX);
        etat->Classeur()->setCurrentIndex(LigneEtat::PageFenetres);
        return;
    }
    etat->Classeur()->setCurrentIndex(LigneEtat::PageSynthese);
    // The tabs are added the first time editing starts and are reused afterwards.
    if (onglets->count() == 0) {
        for (const QString& t :
             {tr("Signal"), tr("Série sinus"), tr("Série cosinus"), tr("Valeurs")})
            onglets->addTab(t);
        // As the window tabs: each as wide as its text.
        onglets->setExpanding(false);
        onglets->updateGeometry();
    }
    const QScreen* ecran = contexte_.bureau.screen();
    // For example, on a screen 640 pixels wide the panel is 27 average character widths; when
    // there is no screen it uses 30.
    const int caracteres =
        ecran && ecran->geometry().width() < kEcranEtroit ? kLargeurPanneauEtroit : kLargeurPanneau;
    panneau->setFixedWidth(caracteres * panneau->fontMetrics().averageCharWidth());
}

// --- The windows --------------------------------------------------------------------------------

void GestionnairesSynthese::Disposer() {
    // The windows the destination and the series are drawn in are opened when missing.
    contexte_.travail.Variables().CreerFenetresReferencees();
    // The zone learns about the newly opened windows before the mosaic looks them up by number.
    contexte_.bureau.SynchroniserFenetres();
    CreerTableau();
    const int forme = synthese_->Enregistrement().mosaique;
    if (forme >= 1 && forme <= 6) PlacerMosaique(forme);
}

void GestionnairesSynthese::PlacerMosaique(int forme) {
    const FormeMosaiqueSynthese& f =
        SyntheseHarmonique::Mosaiques()[static_cast<std::size_t>(forme - 1)];
    const EnregistrementSynthese& e = synthese_->Enregistrement();
    const QSize client = contexte_.bureau.ZoneClient();
    ZoneFenetres& zone = contexte_.fenetres;
    const auto placer = [&](QMdiSubWindow* s, const QRect& r, bool noter) {
        // A rectangle without width leaves its window where it is.
        if (!s || r.width() <= 0) return;
        // A geometry is recorded only the first time a window is placed, so repeated mosaics keep
        // the original. The table is not recorded because Finir removes it.
        if (noter && std::none_of(positions_.cbegin(), positions_.cend(),
                                  [s](const Position& p) { return p.sous == s; }))
            positions_ << Position{s, s->geometry(), s->isMaximized()};
        if (s->isMaximized() || s->isMinimized()) s->showNormal();
        s->setGeometry(Millemes(r, client));
        s->show();
        s->raise();
    };
    // Each placed window is raised, so with this order the sine window ends up on top.
    placer(zone.SousFenetre(e.fenetreDestination), f.signal, true);
    placer(sousTableau_, f.tableau, false);
    placer(zone.SousFenetre(e.fenetreCosinus), f.cosinus, true);
    placer(zone.SousFenetre(e.fenetreSinus), f.sinus, true);
}

void GestionnairesSynthese::CreerTableau() {
    // An existing table is only refreshed.
    if (sousTableau_) {
        tableau_->Actualiser();
        return;
    }
    QMdiArea* zone = contexte_.bureau.Zone();
    tableau_ = new TableauComposantes(*synthese_);
    QObject::connect(tableau_, &TableauComposantes::composanteChoisie, outil_.get(),
                     [this](int k, S serie) { ComposanteChoisie(k, static_cast<int>(serie)); });
    QObject::connect(tableau_, &TableauComposantes::composanteSaisie, outil_.get(),
                     [this] { Redessiner(); });
    sousTableau_ = zone->addSubWindow(tableau_);
    sousTableau_->setObjectName(QStringLiteral("FenetreComposantes"));
    sousTableau_->setWindowTitle(tableau_->windowTitle());
    sousTableau_->setAttribute(Qt::WA_DeleteOnClose);
    // At the right of the desk, as wide as its columns.
    const QSize client = contexte_.bureau.ZoneClient();
    const int cadre = sousTableau_->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr,
                                                         sousTableau_);
    // For example, with a client 1000 wide, a useful width of 380 and a 4-pixel frame, the table
    // is 388 wide at x 612, and max(150, two thirds of the client height) tall.
    const int largeur = std::min(client.width(), tableau_->LargeurUtile() + 2 * cadre);
    sousTableau_->setGeometry(std::max(0, client.width() - largeur), 0, largeur,
                              std::max(150, client.height() * 2 / 3));
    sousTableau_->show();
    tableau_->Actualiser();
}

void GestionnairesSynthese::Onglet(int index) {
    // Tab clicks are ignored outside editing.
    if (!edition_) return;
    const EnregistrementSynthese& e = synthese_->Enregistrement();
    switch (index) {
    case OngletSignal:
        contexte_.fenetres.MontrerFenetre(e.fenetreDestination);
        break;
    case OngletSinus:
        contexte_.fenetres.MontrerFenetre(e.fenetreSinus);
        break;
    case OngletCosinus:
        contexte_.fenetres.MontrerFenetre(e.fenetreCosinus);
        break;
    case OngletValeurs:
        // Closed by the user, the table is made again.
        CreerTableau();
        sousTableau_->show();
        sousTableau_->raise();
        contexte_.bureau.Zone()->setActiveSubWindow(sousTableau_);
        break;
    default:
        break;
    }
}

void GestionnairesSynthese::ComposanteChoisie(int k, int serie) {
    if (!edition_) return;
    const EnregistrementSynthese& e = synthese_->Enregistrement();
    // Any series value other than Sinus goes to the cosine window.
    const int n = static_cast<S>(serie) == S::Sinus ? e.fenetreSinus : e.fenetreCosinus;
    QMdiSubWindow* s = contexte_.fenetres.SousFenetre(n);
    TFenCourbe* courbe = contexte_.fenetres.Courbe(n);
    if (!s || !courbe) return;
    // The spectrum window comes forward, behind the table being typed in.
    s->show();
    s->raise();
    if (sousTableau_) sousTableau_->raise();
    // The tool marks component k on that spectrum curve.
    outil_->Marquer(*courbe, k);
}

void GestionnairesSynthese::Redessiner() {
    // Redraws are queued on the work as requests; processing them carries them out.
    contexte_.bureau.TraiterDemandes();
}

} // namespace pelavorine
