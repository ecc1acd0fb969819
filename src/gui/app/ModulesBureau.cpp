/*
 * Connects the processing libraries to the desk. Runs start from the menu or from a restore
 * window, after an emergency save. Every screen request a library makes is resolved to a curve
 * window by Courbe, which also brings onto the desk a window the library has just added to the
 * table. The requests convert between world values and global pixels through the window's
 * projection, draw or blink the library cursor, and add arrows and comments to the window's data,
 * marking the work modified. Restore windows are kept per slot, together with the slot's path when
 * each was made, so a slot that changes library loses its window.
 */
#include "gui/app/ModulesBureau.h"

#include "core/configuration/Configuration.h"
#include "core/files/Secours.h"
#include "core/store/TableVariables.h"
#include "core/travail/Travail.h"
#include "core/windows/CommentaireFenetre.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/FlecheFenetre.h"
#include "core/windows/GeometrieFleche.h"
#include "core/windows/TableFenetres.h"
#include "core/windows/TexteCommentaire.h"
#include "gui/app/FenetrePrincipale.h"
#include "gui/app/MosaiquesBureau.h"
#include "gui/app/TFicheDLLEnCours.h"
#include "gui/app/TeintesDialogues.h"
#include "gui/app/ZoneFenetres.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/DialogueChoixFenetre.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <QToolBar>
#include <algorithm>
#include <limits>

namespace pelavorine {

namespace {

// Used when the desk has no screen, both for the first restore window position and for
// LargeurEcran.
constexpr int kLargeurParDefaut = 1024;
constexpr int kHauteurParDefaut = 768;
// Each blink turn sleeps this long after each of its two drawings, so one turn lasts at least 200
// ms.
constexpr int kClignotement = 100; // ms

// Comment pixel positions are stored on 16 bits, so values out of range are clamped rather than
// wrapped: 40000 gives 32767 and -40000 gives -32768.
std::int16_t Pixel16(int p) {
    return static_cast<std::int16_t>(std::clamp<int>(p, std::numeric_limits<std::int16_t>::min(),
                                                     std::numeric_limits<std::int16_t>::max()));
}

} // namespace

ModulesBureau::ModulesBureau(FenetrePrincipale& bureau, Travail& travail,
                             const Configuration& configuration, ZoneFenetres& fenetres,
                             MosaiquesBureau& mosaiques)
    : bureau_(bureau), travail_(travail), configuration_(configuration), fenetres_(fenetres),
      mosaiques_(mosaiques), modules_(travail, this) {
    const QScreen* ecran = bureau_.screen();
    const QSize taille =
        ecran ? ecran->geometry().size() : QSize(kLargeurParDefaut, kHauteurParDefaut);
    // The first restore window sits at 80% of half the screen width and 95% of half its height: on
    // a 1920×1080 screen, at (768, 513).
    positionFiches_ = QPoint(qRound(0.8 * taille.width() / 2), qRound(0.95 * taille.height() / 2));
}

ModulesBureau::~ModulesBureau() {
    LibererCases();
}

// --- Runs -------------------------------------------------------------------------------------

void ModulesBureau::SauverAvantExecution() {
    // Skipped while a run is already in progress, so the save holds the work as it was before the
    // outermost run.
    if (secours_ && !ModulesTraitement::EnCours()) secours_->Sauver(travail_);
}

bool ModulesBureau::Executer(const QString& chemin) {
    SauverAvantExecution();
    const bool reussi = modules_.ExecuterModule(chemin);
    // The desk is refreshed whether or not the run succeeded.
    Montrer();
    return reussi;
}

bool ModulesBureau::ExecuterCase(int slot) {
    SauverAvantExecution();
    const bool reussi = modules_.ExecuterCase(slot);
    // Run again from its restore window, the library changed the work as from the menu.
    if (reussi) travail_.modifie = true;
    Montrer();
    return reussi;
}

void ModulesBureau::Montrer() {
    // A nested run (a restore window's button while a library lets messages through) did
    // nothing: the running one shows its own work when it ends.
    if (ModulesTraitement::EnCours()) return;
    bureau_.TraiterDemandes();
    bureau_.ActualiserMenus();
}

void ModulesBureau::VerifierFiches() {
    // Slots are numbered from 1, so slot s lives at index s - 1 of fiches_ and cheminsFiches_.
    for (int s = 1; s <= CasesModules::NbCases; ++s) {
        QPointer<TFicheDLLEnCours>& fiche = fiches_[static_cast<std::size_t>(s - 1)];
        if (!fiche) continue;
        const CaseModule* c = travail_.modules.Case(s);
        // A window stays only while its slot still holds the library it was made for; an empty
        // slot (null Case) or a different path removes it.
        if (c && c->chemin == cheminsFiches_[static_cast<std::size_t>(s - 1)]) continue;
        fiche->hide();
        // Hidden at once and deleted when control returns to the event loop; the pointer is
        // cleared so Fiche and AfficherFicheEnCours see no window.
        fiche->deleteLater();
        fiche = nullptr;
    }
}

void ModulesBureau::LibererCases() {
    modules_.LibererCases();
    VerifierFiches();
}

TFicheDLLEnCours* ModulesBureau::Fiche(int slot) const {
    // An invalid slot number gives nullptr instead of indexing outside the array.
    return CasesModules::Valide(slot) ? fiches_[static_cast<std::size_t>(slot - 1)].data()
                                      : nullptr;
}

std::optional<QPoint> ModulesBureau::Curseur(int fenetre) const {
    if (!TableFenetres::Valide(fenetre)) return std::nullopt;
    // curseurs_ is indexed by the window number itself, not by number - 1.
    const auto& c = curseurs_[static_cast<std::size_t>(fenetre)];
    if (!c) return std::nullopt;
    return c->position;
}

// --- Windows ----------------------------------------------------------------------------------

TFenCourbe* ModulesBureau::Courbe(int fenetre) {
    // A number out of range, or with no window in the table, gives nullptr without touching the
    // desk.
    if (!TableFenetres::Valide(fenetre) || !travail_.TableDesFenetres().Existe(fenetre))
        return nullptr;
    TFenCourbe* courbe = fenetres_.Courbe(fenetre);
    if (!courbe) {
        // The library has just opened it in the table: its frame comes on the desk now.
        fenetres_.Synchroniser();
        courbe = fenetres_.Courbe(fenetre);
    }
    return courbe;
}

void ModulesBureau::ActiverMenus(bool actifs) {
    // The menu bar and the tool bar are switched together; on re-enabling, ActualiserMenus
    // restores each action's own state.
    bureau_.menuBar()->setEnabled(actifs);
    if (QToolBar* barre = bureau_.BarreIcones()) barre->setEnabled(actifs);
    if (actifs) bureau_.ActualiserMenus();
}

void ModulesBureau::Graduer(int fenetre) {
    if (TFenCourbe* courbe = Courbe(fenetre)) courbe->DessinerCadre();
}

void ModulesBureau::TracerCourbes(int fenetre) {
    if (TFenCourbe* courbe = Courbe(fenetre)) courbe->DessinerCourbes();
}

void ModulesBureau::TracerCourbesIndiquees(const QList<int>& cases, bool effacer) {
    const TableVariables& table = travail_.Variables();
    // Every window is visited, and each draws only the listed slots whose variable carries its
    // bit: a variable shown in windows 2 and 5 is drawn in those two only.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n) {
        TFenCourbe* courbe = Courbe(n);
        if (!courbe) continue;
        // Only the curves this window shows.
        QList<int> montrees;
        for (int slot : cases)
            if (const TypeId* v = table.Variable(slot); v && (v->Fenetres & TableFenetres::Bit(n)))
                montrees << slot;
        if (montrees.isEmpty()) continue;
        if (effacer)
            courbe->EffacerCourbesIndiquees(montrees);
        else
            courbe->TracerCourbesIndiquees(montrees);
    }
}

void ModulesBureau::Mosaique(std::uint32_t fenetres) {
    QList<int> liste;
    // Bit n of the mask selects window n; selected windows that do not exist are left out.
    for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
        if ((fenetres & TableFenetres::Bit(n)) && Courbe(n)) liste << n;
    if (liste.isEmpty()) return;
    fenetres_.NoterDisposition();
    // A calculation window on screen keeps a place, under the library's windows.
    mosaiques_.Appliquer(liste, 1, fenetres_.FeuilleMontree(), false);
}

void ModulesBureau::PleinEcran(int fenetre) {
    if (!Courbe(fenetre)) return;
    // Nothing happens when the window has no MDI frame.
    if (QMdiSubWindow* sous = fenetres_.SousFenetre(fenetre)) sous->showMaximized();
}

void* ModulesBureau::ObjetFenetre(int fenetre) {
    // The library receives the window as an untyped pointer, or nullptr when Courbe finds none.
    return Courbe(fenetre);
}

void ModulesBureau::FermerFenetre(int fenetre) {
    TableFenetres& table = travail_.TableDesFenetres();
    // Window 0 means the user picks, in a dialog, which window to delete.
    if (fenetre == 0)
        fenetre =
            DialogueChoixFenetre::Choisir(table, DialogueChoixFenetre::Mode::Supprimer, &bureau_);
    if (!TableFenetres::Valide(fenetre) || !table.Existe(fenetre)) return;
    // The remembered cursor is dropped first, so no trace of a deleted window remains.
    curseurs_[static_cast<std::size_t>(fenetre)].reset();
    fenetres_.SupprimerFenetre(fenetre);
}

void ModulesBureau::RafraichirTout() {
    bureau_.TraiterDemandes();
}

int ModulesBureau::LargeurEcran() const {
    const QScreen* ecran = bureau_.screen();
    return ecran ? ecran->geometry().width() : kLargeurParDefaut;
}

// --- Pixels -----------------------------------------------------------------------------------

bool ModulesBureau::ValeursEnPixels(int fenetre, double x, double y, int& px, int& py) {
    TFenCourbe* courbe = Courbe(fenetre);
    if (!courbe) return false;
    // The window's world is selected before projecting, so the mapping uses this window's scales.
    courbe->SelectionnerMonde();
    const Projection& m = courbe->Monde();
    // World values become client pixels through the projection, then global screen coordinates,
    // the form the library uses for pixels.
    const QPoint ecran = courbe->mapToGlobal(QPoint(m.WPX(x), m.WPY(y)));
    px = ecran.x();
    py = ecran.y();
    return true;
}

bool ModulesBureau::PixelsEnValeurs(int fenetre, int sx, int sy, double& x, double& y) {
    TFenCourbe* courbe = Courbe(fenetre);
    if (!courbe) return false;
    courbe->SelectionnerMonde();
    const Projection& m = courbe->Monde();
    // The inverse path: global screen pixels become client pixels, then world values through the
    // projection.
    const QPoint client = courbe->mapFromGlobal(QPoint(sx, sy));
    x = m.PWX(client.x());
    y = m.PWY(client.y());
    return true;
}

// --- The library cursor -----------------------------------------------------------------------

bool ModulesBureau::DessinerCurseur(TFenCourbe& courbe, const CurseurTrace& c) {
    const Projection& m = courbe.Monde();
    const int px = c.position.x();
    const int py = c.position.y();
    // The lowest plot row: with a height of 400 and a bottom margin of 30, bas is 370.
    const int bas = m.H() - m.B();
    QList<QLine> lignes;
    // Mode 1 is a vertical line over the plot height, mode 2 a horizontal line from the left
    // margin to the right edge, and any other mode a cross whose arms reach brasX and brasY pixels
    // each way.
    if (c.mode == 1) {
        if (px < m.L()) return false;
        lignes << QLine(px, 1, px, bas - 1);
    } else if (c.mode == 2) {
        // Each shape rejects only the coordinates it uses: the vertical line left of the plot, the
        // horizontal line above or below it, the cross left of or below it.
        if (py < 0 || py > bas) return false;
        lignes << QLine(m.L(), py, m.W() - 1, py);
    } else {
        if (px < m.L() || py > bas) return false;
        lignes << QLine(px - c.brasX, py, px + c.brasX, py)
               << QLine(px, py - c.brasY, px, py + c.brasY);
    }
    courbe.DessinerInverse([&](QPainter& peintre) {
        // Dashed for the lines of modes 1 and 2, solid for crosses.
        peintre.setPen(
            QPen(DepuisWindows(c.couleur), 1, c.mode <= 2 ? Qt::DashLine : Qt::SolidLine));
        peintre.drawLines(lignes);
    });
    return true;
}

void ModulesBureau::EffacerCurseur(int fenetre) {
    auto& trace = curseurs_[static_cast<std::size_t>(fenetre)];
    if (!trace) return;
    // A frame drawn since then has already wiped it: drawing it again would leave a mark.
    if (TFenCourbe* courbe = fenetres_.Courbe(fenetre);
        courbe && courbe->NbCadres() == trace->cadre)
        DessinerCurseur(*courbe, *trace);
    // The trace is forgotten even when the picture no longer held it.
    trace.reset();
}

void ModulesBureau::AfficherCurseur(int fenetre, int mode, double x, double y, std::int32_t couleur,
                                    int brasX, int brasY) {
    // Mode 0 removes cursors, in every existing window for window 0 or else in that one only, by
    // redrawing frame and curves rather than by drawing the cursor again.
    if (mode == 0) {
        for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
            if ((fenetre == 0 || n == fenetre) && Courbe(n)) {
                curseurs_[static_cast<std::size_t>(n)].reset();
                Graduer(n);
                TracerCourbes(n);
            }
        return;
    }
    // Values outside 0 to 5 are ignored; modes 1 to 3 are lasting cursors, and modes 4 and 5
    // blink.
    if (mode < 0 || mode > 5) return;
    TFenCourbe* courbe = Courbe(fenetre);
    if (!courbe) return;
    courbe->SelectionnerMonde();
    const Projection& m = courbe->Monde();
    CurseurTrace trace{QPoint(m.WPX(x), m.WPY(y)), mode, couleur, brasX, brasY, 0};
    if (mode <= 3) {
        EffacerCurseur(fenetre);
        // With both pixel coordinates at or below 0, only the previous cursor is removed.
        if (trace.position.x() <= 0 && trace.position.y() <= 0) return;
        // The frame count at drawing time, which EffacerCurseur compares before drawing the cursor
        // again.
        trace.cadre = courbe->NbCadres();
        // Remembered only when drawn, so a cursor outside the plot leaves no entry to erase.
        if (DessinerCurseur(*courbe, trace)) curseurs_[static_cast<std::size_t>(fenetre)] = trace;
        return;
    }
    // Blinking: each turn draws the cursor and removes it, so nothing stays on screen and
    // nothing is remembered.
    QPointer<TFenCourbe> garde(courbe);
    entree_ = false;
    // An application-wide filter catches a key, a click or a close in any window.
    qApp->installEventFilter(this);
    do {
        QCoreApplication::processEvents();
        // Two drawings per turn: the second removes the first, each shown by repaint and held for
        // kClignotement ms.
        for (int fois = 0; fois < 2 && garde; ++fois) {
            DessinerCurseur(*garde, trace);
            garde->repaint();
            QThread::msleep(kClignotement);
        }
    } while (mode == 5 && garde && !entree_ && !QCoreApplication::closingDown());
    qApp->removeEventFilter(this);
}

bool ModulesBureau::eventFilter(QObject* objet, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Close:
        entree_ = true;
        break;
    default:
        break;
    }
    // The event is only noted, never consumed, so it still reaches its target.
    return QObject::eventFilter(objet, event);
}

// --- Restore windows, forms ---------------------------------------------------------------------

void ModulesBureau::AfficherFicheEnCours(int slot, const QString& legende) {
    const CaseModule* c = travail_.modules.Case(slot);
    if (!c) return;
    const auto i = static_cast<std::size_t>(slot - 1);
    // A window made for another library in this slot is removed by VerifierFiches before one is
    // made here.
    if (fiches_[i] && cheminsFiches_[i] != c->chemin) VerifierFiches();
    QPointer<TFicheDLLEnCours>& fiche = fiches_[i];
    if (!fiche) {
        fiche = new TFicheDLLEnCours(slot, &bureau_);
        cheminsFiches_[i] = c->chemin;
        // The restore button stores the window's position for the next window, then runs the slot
        // again.
        connect(fiche, &TFicheDLLEnCours::restaurationDemandee, this,
                [this](int s, const QPoint& position) {
                    positionFiches_ = position;
                    ExecuterCase(s);
                });
        // Closing also stores the position and clears the slot's pointer, so a later call builds a
        // new window.
        connect(fiche, &TFicheDLLEnCours::fermee, this, [this](int s, const QPoint& position) {
            positionFiches_ = position;
            fiches_[static_cast<std::size_t>(s - 1)] = nullptr;
        });
    }
    fiche->setWindowTitle(legende);
    fiche->move(positionFiches_);
    fiche->show();
    fiche->raise();
    // Lets the window appear while the library still holds the thread.
    QCoreApplication::processEvents();
}

void ModulesBureau::HabillerFiche(void* fiche) {
    // The reference comes from the library: only a live widget of the program is painted.
    if (!fiche) return;
    // The pointer is matched against every live widget and used only after a match.
    const QWidgetList widgets = QApplication::allWidgets();
    const auto trouve = std::find_if(widgets.cbegin(), widgets.cend(), [fiche](QWidget* w) {
        return static_cast<void*>(w) == fiche;
    });
    if (trouve != widgets.cend()) TeintesDialogues::Appliquer(*trouve, configuration_.dialogue);
}

// --- Arrows and comments ----------------------------------------------------------------------

void ModulesBureau::TracerFleche(int fenetre, std::int32_t couleur, double x1, double y1, double x2,
                                 double y2) {
    TFenCourbe* courbe = Courbe(fenetre);
    DonneesFenetre* d = travail_.TableDesFenetres().Donnees(fenetre);
    if (!courbe || !d) return;
    FlecheFenetre fleche;
    fleche.x1 = x1;
    fleche.y1 = y1;
    fleche.x2 = x2;
    fleche.y2 = y2;
    fleche.couleur = couleur;
    fleche.pointe = 1; // filled
    fleche.forme = FlecheFenetre::TeteSimple;
    courbe->SelectionnerMonde();
    const Projection& m = courbe->Monde();
    // The head's direction comes from the pixel positions of the two ends, so it follows the
    // window's scales.
    fleche.angle = fleche::Direction(QPoint(m.WPX(x1), m.WPY(y1)), QPoint(m.WPX(x2), m.WPY(y2)));
    d->fleches.append(fleche);
    travail_.modifie = true;
    courbe->Redessiner();
}

void ModulesBureau::PlacerCommentaire(int fenetre, const QString& texte, const Police* police,
                                      double x, double y, std::int32_t fond, int cadre) {
    TFenCourbe* courbe = Courbe(fenetre);
    DonneesFenetre* d = travail_.TableDesFenetres().Donnees(fenetre);
    if (!courbe || !d) return;
    // Starts from a default comment for this window's data in that font.
    CommentaireFenetre c = commentaire::Nouveau(*d, QStringLiteral("Times New Roman"));
    // A single line, cut at 255 characters.
    c.lignes = QStringList{texte.left(255)};
    if (police) {
        c.police = police->nom.left(31);
        // Library font values are brought into the stored ranges: a size of 300 becomes 255, 0
        // becomes 1, and only the low four style bits are kept, so 0x1F becomes 0x0F.
        c.taille = static_cast<std::uint8_t>(std::clamp(police->taille, 1, 255));
        c.style = static_cast<std::uint8_t>(police->style & 0x0F);
        c.couleur = police->couleur;
    }
    c.fond = fond;
    // A frame kind outside SansCadre to Relief keeps the default given by Nouveau.
    if (cadre >= CommentaireFenetre::SansCadre && cadre <= CommentaireFenetre::Relief)
        c.cadre = static_cast<std::uint8_t>(cadre);
    courbe->SelectionnerMonde();
    const Projection& m = courbe->Monde();
    c.x = x;
    c.y = y;
    // Both the world position and its pixel position are stored, the latter clamped to 16 bits.
    c.gauche = Pixel16(m.WPX(x));
    c.haut = Pixel16(m.WPY(y));
    d->commentaires << c;
    travail_.modifie = true;
    // The window's comment layer picks up the new entry.
    courbe->Commentaires().Synchroniser();
}

} // namespace pelavorine
