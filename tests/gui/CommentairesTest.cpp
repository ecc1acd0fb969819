/*
 * Exercises comments on window 1 of the main desk. The tests cover creating a comment through its
 * dialog, its live display, moves by mouse and keys, its menus, its deletion, and its return with
 * a saved work. Bureau extends the shared test desk with a sine drawn in window 1, TBASE set to
 * 0.001, and its own dialogues object on the desk, whose nom the save test sets. DansLaFiche
 * queues a timer before a command so the modal comment dialog is filled once it is open. init
 * clears the clipboard before each test so pasted text never carries over.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "EnregistrementSansDialogue.h"
#include "PagesAide.h"
#include "core/files/DialoguesFichier.h"
#include "core/files/EtatEnregistrement.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/Aide.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/TCommentaire.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheCommentaire.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace pelavorine;
using C = Commande;

namespace {

using Dialogues = EnregistrementSansDialogue;

// A desk over a fresh work whose window 1 shows a sine, TBASE = 0.001.
struct Bureau : BureauDeTest {
    Dialogues dialogues;

    // MontrerBureau must run first because it creates the window that FixerDialogues is called on.
    // TBASE is written after Calculer.
    Bureau() {
        MontrerBureau();
        fenetre->FixerDialogues(&dialogues);
        Calculer({QStringLiteral("U=SIN(2*PI*50*T)")}, {"U"});
        Variable("TBASE")->EcrirePoint(0, 0.001);
    }
    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    DonneesFenetre& Donnees() { return *travail.TableDesFenetres().Donnees(1); }
    CommentairesFenetre& Commentaires() { return Courbe()->Commentaires(); }
    TCommentaire* Controle(int i = 0) { return Commentaires().Controle(i); }
};

// Runs `remplir` on the comment dialog once the command has opened it.
void DansLaFiche(const std::function<void(TFicheCommentaire&)>& remplir) {
    // The zero-delay timer fires inside the modal loop of the command that follows. A failing
    // QVERIFY returns from this lambda only.
    QTimer::singleShot(0, [remplir] {
        auto* fiche = qobject_cast<TFicheCommentaire*>(QApplication::activeModalWidget());
        QVERIFY(fiche);
        remplir(*fiche);
    });
}

// "T = {TBASE} s" typed, the name added from the scalar page.
void Ecrire(TFicheCommentaire& fiche) {
    QCOMPARE(fiche.windowTitle(), QStringLiteral("Définition d'un commentaire"));
    QTest::keyClicks(fiche.Memo(), "T = ");
    auto* noms = fiche.findChild<QComboBox*>("ComboBoxNomScalaire");
    QVERIFY(noms->findText("TBASE") >= 0);
    QVERIFY(noms->findText("U") < 0); // not a scalar
    noms->setCurrentText("TBASE");
    fiche.findChild<QPushButton*>("BoutonAjouterScalaire")->click();
    QTest::keyClicks(fiche.Memo(), " s");
    fiche.findChild<QPushButton*>("BoutonOK")->click();
}

void Souris(QWidget* w, QEvent::Type type, QPoint position, Qt::MouseButtons boutons) {
    // The button that acts is always the left one, and `boutons` gives the button state. A release
    // passes NoButton. sendEvent delivers the event at once, without the event loop.
    QMouseEvent e(type, position, w->mapToGlobal(position), Qt::LeftButton, boutons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Takes the comment at (3, 3) and drops it with its corner at `coin` of the window.
void Glisser(TCommentaire* c, QPoint coin) {
    // The move target is the corner mapped into the comment plus the grip offset, so the comment's
    // top left lands on the corner. With grip (3, 3) and corner (120, 90), the comment ends at
    // (120, 90).
    const QPoint prise(3, 3);
    Souris(c, QEvent::MouseButtonPress, prise, Qt::LeftButton);
    Souris(c, QEvent::MouseMove, c->mapFromParent(coin) + prise, Qt::LeftButton);
    Souris(c, QEvent::MouseButtonRelease, c->mapFromParent(coin) + prise, Qt::NoButton);
}

} // namespace

class CommentairesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void createdCommentShowsTheLiveValueWithAComma() {
        Bureau b;
        QVERIFY(b.fenetre->Action(C::CommentaireCreer)->isEnabled());
        DansLaFiche(Ecrire);
        b.fenetre->Executer(C::CommentaireCreer);
        b.Traiter();
        // The comment is stored as the raw line with its brace, and it is anchored to the axes.
        // Only the display replaces the name with TBASE's value: 0.001 shows as "0,00", with two
        // decimals and a comma.
        QCOMPARE(b.Donnees().commentaires.size(), 1);
        const CommentaireFenetre& c = b.Donnees().commentaires.first();
        QCOMPARE(c.lignes, QStringList{"T = {TBASE} s"});
        QCOMPARE(int(c.ancrage), int(CommentaireFenetre::LieAuxAxes));
        TCommentaire* controle = b.Controle();
        QVERIFY(controle && controle->isVisible());
        QCOMPARE(controle->LignesAffichees(), QStringList{"T = 0,00 s"});
        QCOMPARE(CommentairesFenetre::Actif(), controle);
        QVERIFY(b.travail.modifie);

        // Live: the next drawing reads the new value; 0 decimals and × 1000 give "1".
        b.Variable("TBASE")->EcrirePoint(0, 0.0125);
        QCOMPARE(controle->LignesAffichees(), QStringList{"T = 0,01 s"});
        b.Donnees().commentaires[0].decimales = 0;
        b.Donnees().commentaires[0].multiplicateur = 1000;
        QCOMPARE(controle->LignesAffichees(), QStringList{"T = 12 s"});

        // The box holds the text: something other than the background is drawn in it.
        const QImage image = controle->grab().toImage();
        bool encre = false;
        for (int x = 0; x < image.width() && !encre; ++x)
            for (int y = 0; y < image.height() && !encre; ++y)
                encre = QColor(image.pixel(x, y)) != Qt::white;
        QVERIFY(encre);
    }

    void blankTextAddsNothingAndKeepsTheEditedComment() {
        Bureau b;
        // OK on an empty memo adds no comment.
        DansLaFiche([](TFicheCommentaire& f) { f.findChild<QPushButton*>("BoutonOK")->click(); });
        b.fenetre->Executer(C::CommentaireCreer);
        QVERIFY(b.Donnees().commentaires.isEmpty());

        DansLaFiche(Ecrire);
        b.fenetre->Executer(C::CommentaireCreer);
        // This answer is queued before Modifier opens the dialog. A cleared memo makes Modifier
        // return false and leaves the stored line as it was.
        DansLaFiche([](TFicheCommentaire& f) {
            f.Memo()->clear();
            f.findChild<QPushButton*>("BoutonOK")->click();
        });
        QVERIFY(!b.Commentaires().Modifier(0));
        QCOMPARE(b.Donnees().commentaires.first().lignes, QStringList{"T = {TBASE} s"});
    }

    void pastingTurnsTheBraceAtTheCursorIntoABlank() {
        Bureau b;
        QGuiApplication::clipboard()->setText("{U}");
        DansLaFiche([](TFicheCommentaire& f) {
            // After "ab" and one step left, the caret is between a and b. Pasting "{U}" there
            // gives "a U}b", with the opening brace turned into a blank.
            QTest::keyClicks(f.Memo(), "ab");
            f.Memo()->moveCursor(QTextCursor::Left);
            f.findChild<QPushButton*>("BoutonColler")->click();
            QCOMPARE(f.Memo()->toPlainText(), QStringLiteral("a U}b"));
            f.findChild<QPushButton*>("BoutonOK")->click();
        });
        b.fenetre->Executer(C::CommentaireCreer);
        QCOMPARE(b.Donnees().commentaires.first().lignes, QStringList{"a U}b"});
    }

    void helpButtonOpensTheCommentsPage() {
        PagesAide pages;
        Aide::FixerDossier(QString()); // the program's own help folder
        Bureau b;
        const QString page = Aide::Chemin(QString::fromLatin1(TFicheCommentaire::PageAide));
        QVERIFY(page.endsWith(QStringLiteral("Interface/Commentaires.htm")));
        // Pressing "Aide" opens exactly one page, the comments page. The dialog is then rejected,
        // so no comment is added.
        DansLaFiche([](TFicheCommentaire& f) {
            for (QPushButton* bouton : f.findChildren<QPushButton*>())
                if (bouton->text() == QStringLiteral("Aide")) bouton->click();
            f.reject();
        });
        b.fenetre->Executer(C::CommentaireCreer);
        QCOMPARE(pages.urls, QList<QUrl>{QUrl::fromLocalFile(page)});
        QVERIFY(b.Donnees().commentaires.isEmpty());
    }

    void dragKeysAndDeletion() {
        BoitesAuto boites;
        Bureau b;
        DansLaFiche(Ecrire);
        b.fenetre->Executer(C::CommentaireCreer);
        b.Traiter();
        TCommentaire* c = b.Controle();
        QVERIFY(c);
        const Projection& monde = b.Courbe()->Monde();

        // The stored x and y are the world values of the drop pixel, through PWX and PWY.
        Glisser(c, QPoint(120, 90));
        QCOMPARE(c->pos(), QPoint(120, 90));
        CommentaireFenetre& donnees = b.Donnees().commentaires[0];
        QCOMPARE(donnees.x, monde.PWX(120));
        QCOMPARE(donnees.y, monde.PWY(90));
        // Dropped past the left and top edges, it comes back inside.
        Glisser(c, QPoint(-40, -20));
        // A drop at (-40, -20) is brought back to (1, 1).
        QCOMPARE(c->pos(), QPoint(1, 1));
        // Past the right edge: it ends at the client's edge.
        Glisser(c, QPoint(b.Courbe()->width() - 5, 100));
        // The right edge of the geometry is inclusive, so adding 1 makes the comment end exactly
        // at the window's width.
        QCOMPARE(c->geometry().right() + 1, b.Courbe()->width());

        // Keys with no tool active: the active comment moves one pixel.
        Glisser(c, QPoint(150, 100));
        // Left moves the comment by one pixel, and Down by one pixel. The stored y follows the
        // move.
        QTest::keyClick(b.Courbe(), Qt::Key_Left);
        QCOMPARE(c->pos(), QPoint(149, 100));
        QTest::keyClick(b.Courbe(), Qt::Key_Down);
        QCOMPARE(c->pos(), QPoint(149, 101));
        QCOMPARE(donnees.y, monde.PWY(101));
        // A press elsewhere in the window: no active comment, the keys do nothing to it.
        QTest::mouseClick(b.Courbe(), Qt::LeftButton, {}, QPoint(400, 300));
        QVERIFY(!CommentairesFenetre::Actif());
        QTest::keyClick(b.Courbe(), Qt::Key_Left);
        QCOMPARE(c->pos(), QPoint(149, 101));

        // Anchored, it follows a zoom on the left half of the plot.
        const double x = donnees.x;
        const QRect zone = b.Courbe()->ZoneTrace();
        b.Courbe()->Zoomer(QRect(zone.left(), zone.top(), zone.width() / 2, zone.height()));
        b.Traiter();
        QVERIFY(b.Courbe()->Monde().WPX(x) > 160);
        QTRY_COMPARE(c->pos().x(), b.Courbe()->Monde().WPX(x));

        // Delete on the active comment asks, then deletes.
        Souris(c, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
        Souris(c, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
        QTest::keyClick(b.Courbe(), Qt::Key_Delete);
        QCOMPARE(boites.textes, QStringList{"Supprimer le commentaire"});
        QVERIFY(b.Donnees().commentaires.isEmpty());
        QVERIFY(!CommentairesFenetre::Actif());
        QTRY_COMPARE(b.Commentaires().Nombre(), 0);
    }

    void popupMenuAndCommentsMenu() {
        BoitesAuto boites;
        Bureau b;
        for (int i = 0; i < 2; ++i) {
            DansLaFiche(Ecrire);
            b.fenetre->Executer(C::CommentaireCreer);
        }
        b.Traiter();
        QCOMPARE(b.Commentaires().Nombre(), 2);
        QMenu* menu = b.Controle(0)->Menu();
        QCOMPARE(menu->objectName(), QStringLiteral("PopupMenuCommentaires"));
        QStringList textes;
        for (QAction* a : menu->actions())
            textes << a->text();
        // The first entry is the menu's title line; the five commands follow it.
        QCOMPARE(textes, (QStringList{"-- COMMENTAIRE --", "&Modifier", "&Cacher", "&Supprimer",
                                      "Tout C&acher", "Tout &Afficher"}));

        // Cacher hides only comment 0. The desk commands show or hide both, and the menu's Tout
        // Afficher shows both again.
        menu->findChild<QAction*>("ItemCacher")->trigger();
        b.Traiter();
        QVERIFY(!b.Controle(0)->isVisible());
        QVERIFY(b.Controle(1)->isVisible());
        b.fenetre->Executer(C::CommentaireAfficher);
        b.Traiter();
        QVERIFY(b.Controle(0)->isVisible());
        b.fenetre->Executer(C::CommentaireCacher);
        b.Traiter();
        QVERIFY(!b.Controle(0)->isVisible() && !b.Controle(1)->isVisible());
        b.Controle(0)->Menu()->findChild<QAction*>("ItemToutAfficher")->trigger();
        b.Traiter();
        QVERIFY(b.Controle(0)->isVisible() && b.Controle(1)->isVisible());

        // Hidden, then another comment read into its place of the list: that one shows.
        b.Controle(0)->Menu()->findChild<QAction*>("ItemCacher")->trigger();
        b.Traiter();
        QVERIFY(!b.Controle(0)->isVisible());
        // New lines read into the slot of a hidden comment make that comment show again after the
        // next redraw.
        b.Donnees().commentaires[0].lignes = QStringList{"autre"};
        b.Redessiner();
        QTRY_VERIFY(b.Controle(0)->isVisible());

        // The item on comment 1 deletes one comment. The desk command then asks "Supprimer tous
        // les commentaires" and empties the list.
        b.Controle(1)->Menu()->findChild<QAction*>("ItemSupprimer")->trigger();
        QCOMPARE(b.Donnees().commentaires.size(), 1);
        b.fenetre->Executer(C::CommentaireSupprimer);
        QCOMPARE(boites.textes,
                 (QStringList{"Supprimer le commentaire", "Supprimer tous les commentaires"}));
        QVERIFY(b.Donnees().commentaires.isEmpty());
    }

    void savedCommentComesBackWithTheWork() {
        QTemporaryDir dossier;
        const QString nom = dossier.filePath("commentaire.PL2");
        CommentaireFenetre avant;
        {
            Bureau b;
            DansLaFiche(Ecrire);
            b.fenetre->Executer(C::CommentaireCreer);
            b.Traiter();
            Glisser(b.Controle(), QPoint(130, 80));
            avant = b.Donnees().commentaires.first();
            b.dialogues.nom = nom;
            b.fenetre->Executer(C::EnregistrerSous);
            QVERIFY(QFileInfo::exists(nom));
        }
        BoitesAuto boites;
        Bureau relu;
        NoterTravailAJour(relu.travail); // its own sine needs no saving
        relu.fenetre->OuvrirFichier(nom);
        relu.Traiter();
        QCOMPARE(relu.Donnees().commentaires.size(), 1);
        QCOMPARE(relu.Donnees().commentaires.first().lignes, avant.lignes);
        QTRY_VERIFY(relu.Controle() && relu.Controle()->isVisible());
        // Anchored: at its world place in the window as it reopens.
        const CommentaireFenetre& lu = relu.Donnees().commentaires.first();
        // The world place is saved as it was, and the control reopens at the pixel WPX and WPY
        // give for it. No message box is raised along the way.
        QCOMPARE(lu.x, avant.x);
        QCOMPARE(lu.y, avant.y);
        const Projection& monde = relu.Courbe()->Monde();
        QCOMPARE(relu.Controle()->pos(), QPoint(monde.WPX(lu.x), monde.WPY(lu.y)));
        QVERIFY(relu.Controle()->LignesAffichees().first().startsWith("T = "));
        QVERIFY2(boites.textes.isEmpty(), qPrintable(boites.textes.join('|')));
    }
};

QTEST_MAIN(CommentairesTest)
#include "CommentairesTest.moc"
