/*
 * Qt tests of arrows and lines in a curve window: placing them with the arrow tool, drawing them,
 * picking, moving and nudging them with no tool active, hiding, deleting, saving and reading them
 * back, help, and the popup menu. Bureau turns the tools' menus off, swaps in a file dialog that
 * needs no user, and intercepts the arrow-definition dialog so each placement takes the test's
 * shape, tip and colour. Arrows are stored in window 1's data in world coordinates, and Debut and
 * Fin convert them to pixels with the window's current projection, so checks made after a zoom or
 * a move read the pixel position the user would see.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "EnregistrementSansDialogue.h"
#include "PagesAide.h"
#include "PixelsDeTest.h"
#include "core/files/DialoguesFichier.h"
#include "core/files/EtatEnregistrement.h"
#include "core/store/Genres.h"
#include "core/windows/CommentaireFenetre.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/GeometrieFleche.h"
#include "gui/app/Aide.h"
#include "gui/app/LigneEtat.h"
#include "gui/ui/CouleursWindows.h"
#include "gui/windows/CommentairesFenetre.h"
#include "gui/windows/OutilFleches.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TCommentaire.h"
#include "gui/windows/TFenCourbe.h"
#include "gui/windows/TFicheDefinitionFleche.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace pelavorine;
using C = Commande;

namespace {

// Pure red, looked for pixel by pixel in the window's image; before any arrow is placed, no red
// pixel shows in the plot area.
const QColor kRouge(255, 0, 0);

using Dialogues = EnregistrementSansDialogue;

// A desk whose window 1 shows a 50 Hz sine; the definition dialog answers with the shape,
// tip and colour a test sets.
struct Bureau : BureauDeTest {
    // Read by the dialog interception at each placement; droiteSeule records whether the dialog
    // had its shape list disabled.
    int forme = FlecheFenetre::TeteSimple;
    int pointe = 1;
    QColor couleur = kRouge;
    bool droiteSeule = false;
    Dialogues dialogues;

    Bureau() {
        // Clears the MenusOutils bit of the work's options before the desk shows.
        travail.options &= static_cast<std::uint16_t>(~option::MenusOutils);
        MontrerBureau();
        fenetre->FixerDialogues(&dialogues);
        Calculer({QStringLiteral("U=SIN(2*PI*50*T)")}, {"U"});
        // The shape is set only while the shape list is enabled; tip and colour are always set,
        // and returning true accepts the dialog.
        TFicheDefinitionFleche::FixerInterception([this](TFicheDefinitionFleche& d) {
            droiteSeule = !d.Allure()->isEnabled();
            if (!droiteSeule) d.Allure()->setCurrentIndex(forme);
            d.BoutonPointe(pointe)->click();
            d.FixerCouleur(couleur);
            return true;
        });
    }
    // Removes the interception so it no longer answers the dialog.
    ~Bureau() { TFicheDefinitionFleche::FixerInterception(nullptr); }

    TFenCourbe* Courbe() { return fenetre->Courbe(1); }
    QList<FlecheFenetre>& Fleches() { return travail.TableDesFenetres().Donnees(1)->fleches; }
    OutilFleches* Outil() { return OutilFleches::De(&fenetre->Outils()); }

    // A left drag in window 1, Shift held or not.
    void Glisser(QPoint de, QPoint vers, Qt::KeyboardModifiers touches = {}) {
        TFenCourbe* f = Courbe();
        QTest::mousePress(f, Qt::LeftButton, {}, de);
        for (QPoint p : {(de + vers) / 2, vers}) {
            QMouseEvent deplacement(QEvent::MouseMove, p, f->mapToGlobal(p), Qt::NoButton,
                                    Qt::LeftButton, touches);
            QApplication::sendEvent(f, &deplacement);
        }
        QTest::mouseRelease(f, Qt::LeftButton, {}, vers);
        Traiter();
    }
    // Recomputed from world coordinates at each call, so the positions follow zoom and moves.
    QPoint Debut(int i) { return fleche::Debut(Fleches()[i], Courbe()->Monde()); }
    QPoint Fin(int i) { return fleche::Fin(Fleches()[i], Courbe()->Monde()); }
};

} // namespace

class FlechesTest : public QObject {
    Q_OBJECT
private slots:
    void anArrowIsPlacedByTheToolAndDrawn() {
        Bureau b;
        b.fenetre->Executer(C::FlecheCreer);
        QVERIFY(b.fenetre->Outils().Actif(outil::Fleches));
        QVERIFY(!b.droiteSeule);
        QCOMPARE(b.fenetre->Etat()->Info()->text(), fleche::TexteDessin());

        // Pressing at (200,100) and releasing at (300,160) stores the world values of those two
        // pixels; the tool then ends.
        b.Glisser({200, 100}, {300, 160});
        QVERIFY(!b.fenetre->Outils().Actif(outil::Fleches));
        QCOMPARE(b.Fleches().size(), 1);
        const FlecheFenetre& f = b.Fleches()[0];
        const Projection& m = b.Courbe()->Monde();
        QCOMPARE(f.x1, m.PWX(200));
        QCOMPARE(f.y1, m.PWY(100));
        QCOMPARE(f.x2, m.PWX(300));
        QCOMPARE(f.y2, m.PWY(160));
        QCOMPARE(int(f.pointe), 1);
        // The colour is stored in the form VersWindows gives.
        QCOMPARE(f.couleur, VersWindows(kRouge));
        QVERIFY(b.travail.modifie);
        // Drawn in its colour over the curves.
        QCOMPARE(b.Courbe()->Image().pixelColor(250, 130), kRouge);

        // Shift while drawing: an exactly horizontal arrow.
        b.fenetre->Executer(C::FlecheCreer);
        // With Shift, the end takes the start's height while keeping its own x of 320.
        b.Glisser({200, 220}, {320, 230}, Qt::ShiftModifier);
        QCOMPARE(b.Fleches().size(), 2);
        QCOMPARE(b.Debut(1).y(), b.Fin(1).y());
        QCOMPARE(b.Fin(1).x(), 320);

        // A click without moving: 30 pixels to the right.
        b.fenetre->Executer(C::FlecheCreer);
        // A drag that does not move gives an arrow 30 pixels long to the right: (400,200) to
        // (430,200).
        b.Glisser({400, 200}, {400, 200});
        QCOMPARE(b.Fin(2), QPoint(430, 200));

        // Escape while placing: nothing is added.
        b.fenetre->Executer(C::FlecheCreer);
        // Escape ends the tool, so the later click adds nothing and the count stays at 3.
        QTest::keyClick(b.Courbe(), Qt::Key_Escape);
        QVERIFY(!b.fenetre->Outils().Actif(outil::Fleches));
        QTest::mouseClick(b.Courbe(), Qt::LeftButton, {}, QPoint(450, 250));
        QCOMPARE(b.Fleches().size(), 3);
    }

    void theArrowFollowsTheZoomAndDrawsBlackInBlackAndWhite() {
        Bureau b;
        TFenCourbe* f = b.Courbe();
        QCOMPARE(Pixels(f->Image(), f->ZoneTrace(), kRouge), 0); // only the arrow is red
        b.fenetre->Executer(C::FlecheCreer);
        b.Glisser({200, 100}, {300, 160});
        const FlecheFenetre avant = b.Fleches()[0];
        // Zoomed on a part that holds the arrow's start only.
        f->Zoomer(QRect(QPoint(150, 60), QPoint(260, 140)));
        b.Traiter();
        // Zooming changes only where the arrow is drawn, not its stored world coordinates.
        QCOMPARE(b.Fleches()[0], avant);
        const QPoint debut = b.Debut(0);
        QVERIFY(debut != QPoint(200, 100));
        QVERIFY(f->ZoneTrace().contains(debut));
        QVERIFY(Pixels(f->Image(), QRect(debut, debut).adjusted(-2, -2, 2, 2), kRouge) > 0);

        // In black and white the arrow is drawn black and no red is left.
        f->FixerNoirEtBlanc(true);
        f->DessinerCourbes();
        QCOMPARE(Pixels(f->Image(), f->ZoneTrace(), kRouge), 0);
        QVERIFY(Pixels(f->Image(), QRect(debut, debut).adjusted(-2, -2, 2, 2), Qt::black) > 0);
    }

    void aLineShowsItsCoefficients() {
        Bureau b;
        BoitesAuto boites;
        b.fenetre->Executer(C::Droites);
        // The line command disables the shape list, and the line is stored as a plain stroke.
        QVERIFY(b.droiteSeule);
        b.Glisser({200, 100}, {300, 160});
        QCOMPARE(int(b.Fleches()[0].forme), int(FlecheFenetre::Trait));
        QCOMPARE(boites.textes.size(), 1);
        QCOMPARE(boites.textes[0], fleche::TexteCoefficients(b.Fleches()[0], b.travail.nombres));
        // Dragged right and down on screen, this line gets a negative slope.
        QVERIFY(boites.textes[0].startsWith(QStringLiteral("y=a.x+b avec a= -")));

        // A vertical line: "Infini".
        b.fenetre->Executer(C::Droites);
        // Same x at both ends: a vertical line, whose slope shows as "Infini".
        b.Glisser({350, 80}, {350, 200});
        QCOMPARE(boites.textes.last(), QStringLiteral("y=a.x+b avec Infini"));

        // An arrow chosen next starts from "Pointe unique" again, not from the line.
        b.forme = FlecheFenetre::TeteDouble;
        b.fenetre->Executer(C::FlecheCreer);
        QVERIFY(!b.droiteSeule);
        b.Glisser({200, 250}, {260, 250});
        // The arrow adds no box, so the count stays at 2.
        QCOMPARE(boites.textes.size(), 2); // an arrow shows no coefficients
    }

    void anArrowIsPickedMovedNudgedAndDeletedWithNoTool() {
        Bureau b;
        BoitesAuto boites;
        b.fenetre->Executer(C::FlecheCreer);
        b.Glisser({200, 100}, {300, 150});

        // Dragged whole from its middle.
        QVERIFY(b.fenetre->Outils().Aucun());
        b.Glisser({250, 125}, {270, 145});
        QCOMPARE(b.Debut(0), QPoint(220, 120));
        QCOMPARE(b.Fin(0), QPoint(320, 170));
        QVERIFY(b.fenetre->Outils().Aucun());

        // Not selected, a press on its end drags it whole too; selected by a click first, its
        // end alone.
        b.Glisser({220, 120}, {230, 120});
        QCOMPARE(b.Debut(0), QPoint(230, 120));
        QCOMPARE(b.Fin(0), QPoint(330, 170));
        // A click on the middle (280,145) selects arrow 0.
        b.Glisser({280, 145}, {280, 145});
        QCOMPARE(b.Outil()->Vue(1).selectionnee, 0);
        // Selected, a press near the start moves only the start to (240,100); the move clears the
        // selection.
        b.Glisser({231, 121}, {240, 100});
        QCOMPARE(b.Debut(0), QPoint(240, 100));
        QCOMPARE(b.Fin(0), QPoint(330, 170));
        QCOMPARE(b.Outil()->Vue(1).selectionnee, -1);

        // A press beside it is the window's: the arrow stays.
        b.Glisser({400, 250}, {420, 250});
        QCOMPARE(b.Debut(0), QPoint(240, 100));

        // A click selects it; a press on a comment of the window takes the selection away.
        b.Glisser({285, 135}, {285, 135});
        QCOMPARE(b.Outil()->Vue(1).selectionnee, 0);
        {
            // A comment at a fixed place, (60,300), whose control receives the press.
            CommentaireFenetre note;
            note.lignes = QStringList{QStringLiteral("Note")};
            note.ancrage = CommentaireFenetre::PositionFixe;
            note.gauche = 60;
            note.haut = 300;
            b.travail.TableDesFenetres().Donnees(1)->commentaires.append(note);
            b.Courbe()->DessinerCommentaires();
            b.Traiter();
            TCommentaire* controle = b.Courbe()->Commentaires().Controle(0);
            QVERIFY(controle);
            QTest::mousePress(controle, Qt::LeftButton, {}, QPoint(2, 2));
            QTest::mouseRelease(controle, Qt::LeftButton, {}, QPoint(2, 2));
            b.Traiter();
            QCOMPARE(b.Outil()->Vue(1).selectionnee, -1);
        }
        // Selected again by a click: the keys then move it by one pixel's worth of world.
        b.Glisser({285, 135}, {285, 135});
        QCOMPARE(b.Outil()->Vue(1).selectionnee, 0);
        const FlecheFenetre choisie = b.Fleches()[0];
        // Right moves the arrow by the world width of one pixel; y1 is unchanged.
        QTest::keyClick(b.Courbe(), Qt::Key_Right);
        QVERIFY(qAbs(b.Fleches()[0].x1 - choisie.x1 - b.Courbe()->Monde().PixelMondeX(1)) < 1e-12);
        QCOMPARE(b.Fleches()[0].y1, choisie.y1);
        // Delete asks "Supprimer la flèche ?", BoitesAuto answers, and the arrow is gone.
        QTest::keyClick(b.Courbe(), Qt::Key_Delete);
        QCOMPARE(boites.textes, QStringList{QStringLiteral("Supprimer la flèche ?")});
        QVERIFY(b.Fleches().isEmpty());
    }

    void hiddenArrowsAreNeitherDrawnNorPicked() {
        Bureau b;
        b.fenetre->Executer(C::FlecheCreer);
        b.Glisser({200, 100}, {300, 100});
        QCOMPARE(b.Courbe()->Image().pixelColor(250, 100), kRouge);
        // A hidden arrow is not drawn, and a drag over its middle leaves it where it was.
        b.fenetre->Executer(C::FlecheCacher);
        b.Traiter();
        QVERIFY(b.Courbe()->Image().pixelColor(250, 100) != kRouge);
        b.Glisser({250, 100}, {250, 140});
        QCOMPARE(b.Debut(0), QPoint(200, 100));
        b.fenetre->Executer(C::FlecheAfficher);
        b.Traiter();
        QCOMPARE(b.Courbe()->Image().pixelColor(250, 100), kRouge);

        BoitesAuto boites;
        // Deleting all arrows asks once, then empties the list.
        b.fenetre->Executer(C::FlecheSupprimer);
        QCOMPARE(boites.textes, QStringList{QStringLiteral("Supprimer toutes les flèches")});
        QVERIFY(b.Fleches().isEmpty());
    }

    void arrowsAndLinesComeBackWithTheWork() {
        Bureau b;
        b.fenetre->Executer(C::FlecheCreer);
        b.Glisser({200, 100}, {300, 160});
        {
            BoitesAuto boites;
            // Tip 3 for the line; the inner BoitesAuto takes the coefficients box.
            b.pointe = 3;
            b.fenetre->Executer(C::Droites);
            b.Glisser({220, 200}, {320, 120});
        }
        const QList<FlecheFenetre> avant = b.Fleches();
        QCOMPARE(avant.size(), 2);
        // The replacement dialog gives this name to "Save as".
        b.dialogues.nom = b.dossier.filePath(QStringLiteral("fleches.pl2"));
        b.fenetre->Executer(C::EnregistrerSous);
        QVERIFY(QFileInfo::exists(b.dialogues.nom));

        Bureau c;
        // Marks the new desk's work as saved, so opening the file asks no question first.
        NoterTravailAJour(c.travail); // nothing to save before the read
        c.fenetre->OuvrirFichier(b.dialogues.nom);
        c.Traiter();
        const QList<FlecheFenetre>& apres = c.Fleches();
        QCOMPARE(apres.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(apres[i].x1, avant[i].x1);
            QCOMPARE(apres[i].y1, avant[i].y1);
            QCOMPARE(apres[i].x2, avant[i].x2);
            QCOMPARE(apres[i].y2, avant[i].y2);
            QCOMPARE(apres[i].couleur, avant[i].couleur);
            QCOMPARE(int(apres[i].pointe), int(avant[i].pointe));
            QCOMPARE(int(apres[i].forme), int(avant[i].forme));
        }
        // Drawn again after reading.
        QVERIFY(Pixels(c.Courbe()->Image(), c.Courbe()->ZoneTrace(), kRouge) > 50);
    }

    void helpOpensTheArrowsOrTheLinesPageAndCancelPlacesNothing() {
        PagesAide pages;
        // An empty folder selects the program's own help folder, so the page file must exist.
        Aide::FixerDossier(QString()); // the program's own help folder
        Bureau b;
        // Presses the dialog's Aide button, then returns false, which cancels the placement.
        TFicheDefinitionFleche::FixerInterception([](TFicheDefinitionFleche& d) {
            for (QPushButton* bouton : d.findChildren<QPushButton*>())
                if (bouton->text() == QStringLiteral("Aide")) bouton->click();
            return false;
        });
        struct Cas {
            C commande;
            const char* page;
        };
        for (const Cas& c : {Cas{C::FlecheCreer, TFicheDefinitionFleche::PageFleches},
                             Cas{C::Droites, TFicheDefinitionFleche::PageDroites}}) {
            pages.urls.clear();
            b.fenetre->Executer(c.commande);
            const QString page = Aide::Chemin(QString::fromLatin1(c.page));
            QVERIFY2(QFileInfo::exists(page), c.page);
            QCOMPARE(pages.urls, QList<QUrl>{QUrl::fromLocalFile(page)});
            // After the cancel no tool is active and the arrow icon is unchecked.
            QVERIFY(b.fenetre->Outils().Aucun());
            QVERIFY(!b.fenetre->Icone(C::FlecheCreer)->isChecked());
        }
        QVERIFY(b.Fleches().isEmpty());
    }

    void thePopupMenuActsOnThePickedArrow() {
        Bureau b;
        BoitesAuto boites;
        b.fenetre->Executer(C::Droites);
        b.Glisser({200, 100}, {300, 100});
        boites.textes.clear();
        // A right press on the line at (250,100) opens the tool's menu, headed "-- FLECHE/DROITE
        // --".
        QTest::mousePress(b.Courbe(), Qt::RightButton, {}, QPoint(250, 100));
        QMenu* menu = b.Outil()->Menu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("-- FLECHE/DROITE --"));
        QAction* coefficients = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == QStringLiteral("Coefficients")) coefficients = a;
        QVERIFY(coefficients);
        // The menu is hidden first, then Coefficients is triggered directly; the horizontal line
        // gives a = 0 and the tool returns to Repos.
        menu->hide();
        coefficients->trigger();
        QCOMPARE(boites.textes.size(), 1);
        QVERIFY(boites.textes[0].startsWith(QStringLiteral("y=a.x+b avec a= 0")));
        QCOMPARE(b.Outil()->EtatCourant(), OutilFleches::Repos);
    }
};

QTEST_MAIN(FlechesTest)
#include "FlechesTest.moc"
