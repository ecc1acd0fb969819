/*
 * Qt Test cases that drive the desk's external-library support: a sample shared library is put in
 * the "E&xécuter" menu and run, then the work's variables, its window table, the curve windows on
 * the desk, the restore window and the emergency save are checked. Bureau wraps BureauDeTest.
 * Entree loads one menu entry into the configuration and rebuilds the menus. LancerExemple fires
 * that entry and records, from inside the run, whether the menus were usable and whether the desk
 * could close. Compteur and FenetreExemple read slot 1 of the work's modules, and later tests call
 * ModulesBureau's drawing, window, conversion and cursor methods on the window the sample was
 * given.
 */
#include "gui/app/ModulesBureau.h"
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PixelsDeTest.h"
#include "core/configuration/ModulesExternes.h"
#include "core/files/FichierTravail.h"
#include "core/files/Secours.h"
#include "core/travail/HoteScripte.h"
#include "core/windows/CommentaireFenetre.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/FlecheFenetre.h"
#include "core/windows/TableFenetres.h"
#include "core/windows/TexteCommentaire.h"
#include "gui/app/DialogueQuitter.h"
#include "gui/app/TFicheDLLEnCours.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/DialogueChoixFenetre.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <cstring>
#include <optional>

using namespace pelavorine;
using C = Commande;

namespace {

// Path of the sample library, set at build time through PELAVORINE_EXEMPLE_SO.
const QString kExemple = QStringLiteral(PELAVORINE_EXEMPLE_SO);

// Path of one of the failing test libraries, for example "LANCE" gives
// "<PELAVORINE_MODULES_TEST>/LANCE.so".
QString Casse(const char* souche) {
    return QStringLiteral(PELAVORINE_MODULES_TEST) + u'/' + QLatin1String(souche) +
           QStringLiteral(".so");
}

// A desk whose "E&xécuter" menu lists the sample library.
struct Bureau : BureauDeTest {
    // Shown at once so that the menu bar, icon bar and sub-windows exist before any test step.
    Bureau() { MontrerBureau(); }

    ModulesBureau& Modules() { return fenetre->Modules(); }

    // Reads a one-entry list with the test folder as base, then refreshes the desk so the menu is
    // rebuilt from it. Returns the action whose text matches the title exactly, or nullptr when
    // the menu has none.
    QAction* Entree(const QString& titre, const QString& chemin) {
        configuration.modulesExternes.Lire({{titre, chemin}}, dossier.path(), {});
        fenetre->Actualiser();
        for (QAction* a : fenetre->Menu(C::MenuExecuter)->actions())
            if (a->text() == titre) return a;
        return nullptr;
    }

    // The sample run from its menu entry.
    void LancerExemple() {
        QAction* entree = Entree(QStringLiteral("Sinus amorti"), kExemple);
        QVERIFY(entree);
        QVERIFY(entree->isEnabled());
        // The sample shows its restore window while it runs, which lets events through: the
        // desk's menus are seen then.
        menusPendant.reset();
        // A zero-delay timer fires only once events are processed, so it runs inside the library's
        // run; if it never fires, both optionals stay empty and the comparisons with false fail.
        QTimer::singleShot(0, fenetre.get(), [this] {
            menusPendant = fenetre->menuBar()->isEnabled() || fenetre->BarreIcones()->isEnabled();
            // close() returns whether the close was accepted; the tests expect it refused.
            fermePendant = fenetre->close();
        });
        entree->trigger();
        // Lets the remaining queued events, deferred deletions among them, run before the checks.
        Traiter();
    }
    // Empty means the timer never fired while the sample ran.
    std::optional<bool> menusPendant;
    std::optional<bool> fermePendant;

    // The run counter the sample keeps in its slot's persistent block.
    std::int32_t Compteur() const {
        // Slot 1 is the only slot these tests look at.
        const CaseModule* c = travail.modules.Case(1);
        std::int32_t n = 0;
        // The four bytes are read only when the block has exactly that size; no slot, or a block
        // of any other size, gives 0.
        if (c && c->bloc.size() == sizeof n) std::memcpy(&n, c->bloc.constData(), sizeof n);
        return n;
    }

    // The curve window given to the sample's window.
    int FenetreExemple() const {
        const CaseModule* c = travail.modules.Case(1);
        // carte[0] is the slot's first window number; 0 when there is no slot, which
        // TableFenetres::Valide then rejects.
        return c ? c->carte[0] : 0;
    }
};

} // namespace

class ModulesBureauTest : public QObject {
    Q_OBJECT

private slots:
    void theSampleFromTheMenuFillsTheWorkAndItsWindow() {
        BoitesAuto boites;
        Bureau b;
        // The quit dialog always says yes, so a refused close during the run can only come from
        // the library.
        b.fenetre->demanderQuitter = [](bool) { return int(DialogueQuitter::Quitter); };
        b.LancerExemple();
        // No box was shown; on failure the texts shown are printed, one per line.
        QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join('\n')));

        const TypeId* signal = b.Variable("AMORTI");
        QVERIFY(signal);
        QCOMPARE(signal->NbPoints, 200);
        QVERIFY(b.Variable("T_EX"));
        const int m = b.FenetreExemple();
        QVERIFY(TableFenetres::Valide(m));
        // The variable's window mask must carry the bit of the window the sample was given.
        QVERIFY(signal->Fenetres & TableFenetres::Bit(m));
        // The window is on the desk with the library's title, its curve drawn in red.
        TFenCourbe* courbe = b.fenetre->Courbe(m);
        QVERIFY(courbe);
        QVERIFY(b.fenetre->SousFenetre(m)->windowTitle().contains(QStringLiteral("Sinus amorti")));
        // More than 20 pixels of 0x0000FF, red in the Windows blue-green-red order, inside the
        // plot area.
        QVERIFY(Pixels(courbe->Image(), courbe->ZoneTrace(), CouleurWindows(0x0000FF)) > 20);
        QVERIFY(b.travail.modifie);

        // Incremental drawing: erased in the background colour (the red legend name stays),
        // then drawn again.
        const QList<int> amorti{b.Slot("AMORTI")};
        const auto rouges = [&] {
            return Pixels(courbe->Image(), courbe->ZoneTrace(), CouleurWindows(0x0000FF));
        };
        const int trace = rouges();
        // true erases: the red count must fall below a tenth, e.g. from 500 to under 50, leaving
        // only the legend name.
        b.Modules().TracerCourbesIndiquees(amorti, true);
        QVERIFY(rouges() < trace / 10);
        b.Modules().TracerCourbesIndiquees(amorti, false);
        // Redrawing gives back exactly the pixel count of the first drawing.
        QCOMPARE(rouges(), trace);

        // The library's windows tiled side by side.
        const int autre = m == 2 ? 3 : 2;
        b.travail.TableDesFenetres().Creer(autre);
        b.fenetre->SynchroniserFenetres();
        // Laid over m so that tiling has to move them apart.
        b.fenetre->SousFenetre(autre)->setGeometry(b.fenetre->SousFenetre(m)->geometry());
        // The two windows are given as one mask of their bits.
        b.Modules().Mosaique(TableFenetres::Bit(m) | TableFenetres::Bit(autre));
        QVERIFY(!b.fenetre->SousFenetre(m)->geometry().intersects(
            b.fenetre->SousFenetre(autre)->geometry()));
        // The library asked for the menus to wait while it ran; they are usable again after.
        QCOMPARE(b.menusPendant, std::optional<bool>(false));
        // Nor could the desk close under it (the quit dialog would have said yes).
        QCOMPARE(b.fermePendant, std::optional<bool>(false));
        QVERIFY(b.fenetre->isVisible());
        QVERIFY(b.fenetre->menuBar()->isEnabled());
        QVERIFY(b.fenetre->BarreIcones()->isEnabled());
    }

    // Three ways a run fails: a library that throws, one without DLLExecuter, and a path with no
    // file. Each row holds the one box text expected.
    void aFailedRunIsReportedOnceAndLeavesTheWork_data() {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("message");
        QTest::newRow("exception") << Casse("LANCE")
                                   << QStringLiteral("Le module Sinus amorti a échoué : panne "
                                                     "simulée");
        const QString sansExecuter = Casse("SANSEXECUTER");
        QTest::newRow("sans DLLExecuter")
            << sansExecuter << QStringLiteral("Fichier introuvable ou incorrect: ") + sansExecuter;
        const QString dll = QStringLiteral("/nulle/part/ANCIEN.DLL");
        QTest::newRow("dll absente") << dll << QStringLiteral("Impossible de trouver ") + dll;
    }
    void aFailedRunIsReportedOnceAndLeavesTheWork() {
        QFETCH(QString, chemin);
        QFETCH(QString, message);
        BoitesAuto boites;
        Bureau b;
        // A computed variable U is the work the failed run must leave in place.
        b.Calculer({QStringLiteral("U=2*T")}, {"U"});
        // Last variable slot and open window count before the run, to check nothing was added.
        const int variables = b.travail.Variables().DerniereCase();
        const int fenetres = b.travail.TableDesFenetres().NbOuvertes();
        // Started by path, without the menu entry.
        b.fenetre->LancerModule(chemin);
        b.Traiter();
        // Exactly one box, with the row's text: the failure is reported once.
        QCOMPARE(boites.textes, QStringList{message});
        QVERIFY(!b.Variable("AMORTI"));
        QVERIFY(b.Variable("U"));
        QCOMPARE(b.travail.Variables().DerniereCase(), variables);
        QCOMPARE(b.travail.TableDesFenetres().NbOuvertes(), fenetres);
        // A window the run opened before failing has left the desk with the table's.
        for (int n = 1; n <= TableFenetres::NbFenetres; ++n)
            QCOMPARE(b.fenetre->SousFenetre(n) != nullptr, b.travail.TableDesFenetres().Existe(n));
        QVERIFY(!b.Modules().Fiche(1));
        // No run is still marked as going on, and the menus were enabled again.
        QVERIFY(!ModulesTraitement::EnCours());
        QVERIFY(b.fenetre->menuBar()->isEnabled());
    }

    // A library that crashed the program would leave the work of before its run in the
    // emergency save, for the restart offer.
    void theEmergencySaveHoldsTheWorkOfBeforeTheRun() {
        BoitesAuto boites;
        Bureau b;
        // The emergency save is kept in the test folder's "etat" subfolder.
        Secours secours(b.dossier.filePath(QStringLiteral("etat/Secours.PL2")));
        // Given before the run, so the state written there is the one of before the library ran.
        b.Modules().FixerSecours(&secours);
        b.Calculer({QStringLiteral("U=2*T")}, {"U"});
        b.LancerExemple();
        QVERIFY(b.Variable("AMORTI"));

        HoteScripte hote;
        Travail sauve(hote);
        EnregistrementsConserves conserves;
        // 0 is the success result of reading the saved work back.
        QCOMPARE(FichierTravail::LireTravail(sauve, secours.Fichier(), FichierTravail::Toutes,
                                             conserves),
                 0);
        // IndexVariable gives 0 for a name the work lacks: U is there, AMORTI is not.
        QVERIFY(sauve.Variables().IndexVariable(QStringLiteral("U")) != 0);
        QCOMPARE(sauve.Variables().IndexVariable(QStringLiteral("AMORTI")), 0);
    }

    void theRestoreWindowRunsItsSlotAgainAndGoesWithTheWork() {
        BoitesAuto boites;
        Bureau b;
        b.LancerExemple();
        // The sample bumps its counter once per run.
        QCOMPARE(b.Compteur(), 1);
        TFicheDLLEnCours* fiche = b.Modules().Fiche(1);
        QVERIFY(fiche);
        QVERIFY(fiche->isVisible());
        // The restore window's title is the library's title after a space.
        QCOMPARE(fiche->windowTitle(), QStringLiteral(" Sinus amorti"));
        QVERIFY(fiche->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(fiche->BoutonRestaurer()->isDefault());

        fiche->move(140, 90);
        const QPoint position = fiche->pos();
        // Cleared so the next check shows the re-run marked the work changed.
        b.travail.modifie = false;
        // Restore runs the sample's slot again, which takes the counter to 2.
        fiche->BoutonRestaurer()->click();
        b.Traiter();
        QCOMPARE(b.Compteur(), 2);
        QVERIFY(b.travail.modifie);
        // The same window comes back, where it was left.
        QCOMPARE(b.Modules().Fiche(1), fiche);
        QVERIFY(fiche->isVisible());
        // The desk keeps the last position of the restore windows.
        QCOMPARE(b.Modules().PositionFiches(), position);
        QCOMPARE(fiche->pos(), position);

        // Closing drops the window from ModulesBureau at once; the widget itself goes later, hence
        // QTRY_VERIFY.
        fiche->BoutonFermer()->click();
        QVERIFY(!b.Modules().Fiche(1));
        QTRY_VERIFY(b.fenetre->findChildren<TFicheDLLEnCours*>().isEmpty());

        // Run again from the menu, then a new work: the slot and its window go.
        b.LancerExemple();
        QCOMPARE(b.Compteur(), 3);
        QVERIFY(b.Modules().Fiche(1));
        // A new work removes slot 1 and its restore window.
        b.fenetre->NouveauTravail(false);
        QVERIFY(!b.travail.modules.Case(1));
        QVERIFY(!b.Modules().Fiche(1));
        QTRY_VERIFY(b.fenetre->findChildren<TFicheDLLEnCours*>().isEmpty());
        QVERIFY(boites.textes.isEmpty());
    }

    void arrowsAndCommentsGoOnTheGivenWindow() {
        Bureau b;
        b.LancerExemple();
        const int m = b.FenetreExemple();
        DonneesFenetre* d = b.travail.TableDesFenetres().Donnees(m);
        QVERIFY(d);
        TFenCourbe* courbe = b.fenetre->Courbe(m);
        // Red pixels over the whole window before the arrow is drawn.
        const int rouges = Pixels(courbe->Image(), courbe->rect(), CouleurWindows(0x0000FF));

        // The stored arrow keeps the coordinates given, y1 -0.8 and x2 0.8 among them, with a
        // point at one end and a simple head.
        b.Modules().TracerFleche(m, 0x0000FF, 0.2, -0.8, 0.8, 0.8);
        QCOMPARE(d->fleches.size(), 1);
        const FlecheFenetre& f = d->fleches[0];
        QCOMPARE(f.pointe, std::uint8_t(1));
        QCOMPARE(f.forme, std::uint8_t(FlecheFenetre::TeteSimple));
        QCOMPARE(f.x2, 0.8);
        QCOMPARE(f.y1, -0.8);
        // Drawn at once, in its colour.
        QVERIFY(Pixels(courbe->Image(), courbe->rect(), CouleurWindows(0x0000FF)) > rouges + 20);

        // Font name, size, style and text colour of the comment.
        ModulesBureau::Police police{QStringLiteral("Arial"), 14, CommentaireFenetre::Gras,
                                     0x00FF00};
        // Background 0xFFFF00 and frame kind 2, which gives a simple frame.
        b.Modules().PlacerCommentaire(m, QStringLiteral("Pic"), &police, 0.5, 0.25, 0xFFFF00, 2);
        b.Modules().PlacerCommentaire(m, QStringLiteral("Sans police"), nullptr, 0.1, 0.1, 0, 9);
        QCOMPARE(d->commentaires.size(), 2);
        const CommentaireFenetre& c = d->commentaires[0];
        QCOMPARE(c.lignes, QStringList{QStringLiteral("Pic")});
        QCOMPARE(c.police, QStringLiteral("Arial"));
        QCOMPARE(c.taille, std::uint8_t(14));
        QCOMPARE(c.style, std::uint8_t(CommentaireFenetre::Gras));
        QCOMPARE(c.fond, 0xFFFF00);
        QCOMPARE(c.cadre, std::uint8_t(CommentaireFenetre::Simple));
        QCOMPARE(c.x, 0.5);
        // The left edge is x turned into pixels by the window's world mapping.
        QCOMPARE(c.gauche, std::int16_t(courbe->Monde().WPX(0.5)));
        // A frame kind above 4 keeps the comment's own.
        QCOMPARE(d->commentaires[1].cadre,
                 commentaire::Nouveau(*d, QStringLiteral("Times New Roman")).cadre);
        QCOMPARE(courbe->Commentaires().Nombre(), 2);

        // A window the table does not have gets nothing.
        QVERIFY(!b.travail.TableDesFenetres().Existe(12));
        b.Modules().TracerFleche(12, 0, 0, 0, 1, 1);
        b.Modules().PlacerCommentaire(12, QStringLiteral("x"), nullptr, 0, 0, 0, 0);
        QVERIFY(!b.travail.TableDesFenetres().Existe(12));
    }

    void windowsCloseByNumberOrByChoiceAndFormsTakeTheShade() {
        Bureau b;
        b.LancerExemple();
        TableFenetres& table = b.travail.TableDesFenetres();
        const int m = b.FenetreExemple();
        const int autre = m == 2 ? 3 : 2;
        table.Creer(autre);
        b.fenetre->SynchroniserFenetres();
        // Closing by number removes the window from the table and the desk.
        b.Modules().FermerFenetre(m);
        QVERIFY(!table.Existe(m));
        QVERIFY(!b.fenetre->Courbe(m));
        // 0 lets the user pick one.
        int proposees = 0;
        // The dialog is answered in code: the current index moves until the chosen number is
        // autre, and true accepts it.
        DialogueChoixFenetre::FixerInterception([&](DialogueChoixFenetre& d) {
            proposees = d.Liste()->count();
            for (int i = 0; i < d.Liste()->count() && d.Numero() != autre; ++i)
                d.Liste()->setCurrentIndex(i);
            return true;
        });
        b.Modules().FermerFenetre(0);
        // Removed so later dialogs are shown normally.
        DialogueChoixFenetre::FixerInterception(nullptr);
        QVERIFY(proposees > 0);
        QVERIFY(!table.Existe(autre));

        // A form of the library takes the dialog shade; what is no widget is left alone.
        QWidget fiche;
        // HabillerFiche takes any pointer; a widget gets the teinteBureau property set.
        b.Modules().HabillerFiche(&fiche);
        QVERIFY(fiche.property("teinteBureau").toBool());
        int pasUneFiche = 0;
        // A pointer to a plain int must pass without effect.
        b.Modules().HabillerFiche(&pasUneFiche);
    }

    void pixelsAndValuesRoundTripThroughTheScreen() {
        Bureau b;
        b.LancerExemple();
        const int m = b.FenetreExemple();
        TFenCourbe* courbe = b.fenetre->Courbe(m);
        int px = 0;
        int py = 0;
        // The result is in screen coordinates, not in the window's.
        QVERIFY(b.Modules().ValeursEnPixels(m, 0.25, 0.5, px, py));
        // Screen coordinates: inside the window once mapped back.
        const QPoint client = courbe->mapFromGlobal(QPoint(px, py));
        QVERIFY(courbe->rect().contains(client));
        // The x pixel is the one the window's world mapping gives for 0.25.
        QCOMPARE(client.x(), courbe->Monde().WPX(0.25));
        double x = 0;
        double y = 0;
        QVERIFY(b.Modules().PixelsEnValeurs(m, px, py, x, y));
        // The round trip must land within one pixel's width in world units; the y step is taken as
        // an absolute value since it can be negative.
        QVERIFY(std::abs(x - 0.25) <= courbe->Monde().PixelMondeX(1));
        QVERIFY(std::abs(y - 0.5) <= std::abs(courbe->Monde().PixelMondeY(1)));
        QVERIFY(!b.Modules().ValeursEnPixels(12, 0.25, 0.5, px, py));
        QVERIFY(!b.Modules().ObjetFenetre(12));
        // ObjetFenetre gives the curve window itself, and null for a window that does not exist.
        QCOMPARE(b.Modules().ObjetFenetre(m), static_cast<void*>(courbe));
    }

    void theCursorIsDrawnMovedAndRemoved() {
        Bureau b;
        b.LancerExemple();
        const int m = b.FenetreExemple();
        TFenCourbe* courbe = b.fenetre->Courbe(m);
        const QImage avant = courbe->Image();
        const std::int32_t vert = 0x00FF00;
        // Mode 3 draws a cross of sizes 6 and 4 at the given point, and the cursor is remembered
        // in pixels.
        b.Modules().AfficherCurseur(m, 3, 0.5, 0.0, vert, 6, 4);
        const auto curseur = b.Modules().Curseur(m);
        QVERIFY(curseur);
        QCOMPARE(*curseur, QPoint(courbe->Monde().WPX(0.5), courbe->Monde().WPY(0.0)));
        QVERIFY(courbe->Image() != avant);

        // Moved, then off the area: the first cross went with the move, the second now.
        b.Modules().AfficherCurseur(m, 3, 0.25, 0.5, vert, 6, 4);
        QVERIFY(courbe->Image() != avant);
        // Coordinates far off the plot area remove the cursor, and the image is back to its first
        // pixels.
        b.Modules().AfficherCurseur(m, 3, -1e9, 1e9, vert, 6, 4);
        QVERIFY(!b.Modules().Curseur(m));
        QCOMPARE(courbe->Image(), avant);

        // A vertical line, then a frame drawn again: the old line is not drawn back.
        b.Modules().AfficherCurseur(m, 1, 0.5, 0.0, vert, 0, 0);
        QVERIFY(b.Modules().Curseur(m));
        // The frame is drawn again while the line is up, so the line is in the new image only if
        // drawn back.
        courbe->Redessiner();
        const QImage redessinee = courbe->Image();
        b.Modules().AfficherCurseur(m, 1, -1e9, 1e9, vert, 0, 0);
        QCOMPARE(courbe->Image(), redessinee);

        // Blinking leaves nothing behind; mode 0 redraws and forgets.
        b.Modules().AfficherCurseur(m, 4, 0.5, 0.0, vert, 6, 4);
        QCOMPARE(courbe->Image(), redessinee);
        QVERIFY(!b.Modules().Curseur(m));
        b.Modules().AfficherCurseur(m, 2, 0.5, 0.0, vert, 0, 0);
        QVERIFY(b.Modules().Curseur(m));
        const int cadres = courbe->NbCadres();
        // Window 0 with mode 0 forgets the cursor of window m and draws the frame once more, one
        // more counted frame.
        b.Modules().AfficherCurseur(0, 0, 0, 0, vert, 0, 0);
        QVERIFY(!b.Modules().Curseur(m));
        QCOMPARE(courbe->NbCadres(), cadres + 1);
    }
};

QTEST_MAIN(ModulesBureauTest)
#include "ModulesBureauTest.moc"
