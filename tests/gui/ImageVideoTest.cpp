/*
 * Qt Test cases that drive the desk's image windows the way a user would: open a generated video
 * or a written picture through the file-choice hook, set origin and calibration with simulated
 * clicks and drags, point positions, then check the window state, the variables written and the
 * pixels drawn. Bureau wraps the test desk and routes file choice, save dialogs and the
 * calibration answer to the test; its destructor clears the class-level hooks so no lambda
 * outlives the objects it captures. Video and Photo write input files into the test's temporary
 * directory. Etalonner and Pointer replay gestures in the order the window needs: enter the mode
 * first, then click or drag. Each slot builds its own Bureau.
 */
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "EnregistrementSansDialogue.h"
#include "core/bureau/CommandesBureau.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/ImageFenetre.h"
#include "core/windows/ReportPointes.h"
#include "dessin/CouleursDessin.h"
#include "dessin/DessinFenetre.h"
#include "dessin/ExportFigure.h"
#include "generateur/GenerateurVideo.h"
#include "gui/app/GestionnairesImage.h"
#include "gui/video/ControlesVideo.h"
#include "gui/video/TFenImage.h"
#include "gui/windows/DialoguePointeur.h"
#include "gui/windows/ReparteurOutils.h"
#include "video/LecteurVideo.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace pelavorine;
using C = Commande;

namespace {

// Test desk whose file choice, save dialogs and calibration answer come from the test instead of
// from the user.
struct Bureau : BureauDeTest {
    EnregistrementSansDialogue dialogues;
    // Path handed back by the file-choice hook; Lire sets it just before running the command.
    QString choisi;
    // The calibration dialog's answer.
    double valeur = 0.5;
    // Unit handed back with valeur when a calibration asks for its value.
    QString unite = QStringLiteral("m");

    Bureau() {
        // The ~ promotes the flag to int, so the cast brings the mask back to the 16-bit width of
        // options before clearing the MenusOutils bit.
        travail.options &= static_cast<std::uint16_t>(~option::MenusOutils);
        MontrerBureau();
        // Save dialogs are answered from dialogues, so a test sets dialogues.nom to choose where a
        // work file is written.
        fenetre->FixerDialogues(&dialogues);
        // The lambda captures this, which is why the destructor resets the hook to nullptr.
        GestionnairesImage::FixerChoixFichier([this] { return choisi; });
    }
    // Both hooks are cleared here because their lambdas capture this or a window that dies with
    // the desk.
    ~Bureau() {
        GestionnairesImage::FixerChoixFichier(nullptr);
        DialoguePointeur::FixerInterception(nullptr);
    }

    // "Lire image ou séquence vidéo" on that file: its image window, nullptr when none.
    TFenImage* Lire(const QString& chemin) {
        choisi = chemin;
        fenetre->Executer(C::LireImage);
        // The window is looked up only after Traiter, once the command's work has been handled.
        Traiter();
        return Image();
    }
    // Returns the first image window among windows 1 to 8 and installs the calibration answer on
    // it; the lambda reads valeur and unite when called, so changing b.valeur later changes the
    // answer.
    TFenImage* Image() {
        for (int n = 1; n <= 8; ++n)
            if (auto* i = qobject_cast<TFenImage*>(fenetre->Courbe(n))) {
                i->demanderEtalon = [this](double& v, QString& u) {
                    v = valeur;
                    u = unite;
                    return true;
                };
                return i;
            }
        return nullptr;
    }
    // Counts the entries 1 to 16 of the window table that hold an image window.
    int NbImages() const {
        int n = 0;
        for (int i = 1; i <= 16; ++i)
            if (const DonneesFenetre* f = travail.TableDesFenetres().Donnees(i);
                f && f->FenetreImage())
                ++n;
        return n;
    }
};

// Writes numeros.mp4 with nbImages frames; an empty path on error makes the caller's QVERIFY on
// the path or on the window fail.
QString Video(const QTemporaryDir& dossier, int nbImages = 10) {
    ParametresVideo p;
    p.nbImages = nbImages;
    const QString chemin = dossier.filePath(QStringLiteral("numeros.mp4"));
    const QString erreur = GenererVideo(chemin, p);
    return erreur.isEmpty() ? chemin : QString();
}

// A dark green picture of 400 x 200 pixels; empty when it cannot be written.
QString Photo(const QTemporaryDir& dossier) {
    const QString chemin = dossier.filePath(QStringLiteral("photo.png"));
    QImage photo(400, 200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    return photo.save(chemin) ? chemin : QString();
}

// Frame number read back from the pixels currently displayed.
int Numero(TFenImage* i) {
    return LireNumero(i->ImageAffichee());
}

// Press and release at the same point: a click with no drag.
void Cliquer(QWidget* w, const QPoint& p, Qt::MouseButton bouton = Qt::LeftButton) {
    QTest::mousePress(w, bouton, {}, p);
    QTest::mouseRelease(w, bouton, {}, p);
}

// Origin at (100, 120) of the picture, then a horizontal line of about 200 pixels calibrated
// as 0.5 m by a drag.
void Etalonner(TFenImage* i) {
    // Points are offset from the picture area's corner, so the origin is picture pixel (100, 120).
    const QPoint coin = i->ZoneImage().topLeft();
    i->Origine();
    Cliquer(i, coin + QPoint(100, 120));
    i->Etalonnage();
    QTest::mousePress(i, Qt::LeftButton, {}, coin + QPoint(50, 60));
    // The move is sent by hand with the left button among the held buttons so the window sees a
    // drag from (50, 60) to (250, 66): 200 pixels across and 6 down.
    QMouseEvent deplacement(QEvent::MouseMove, coin + QPoint(250, 66),
                            i->mapToGlobal(coin + QPoint(250, 66)), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
    QApplication::sendEvent(i, &deplacement);
    QTest::mouseRelease(i, Qt::LeftButton, {}, coin + QPoint(250, 66));
}

// The pointer started from the picture's menu, its ordinate Y against X in that window; false
// when the menu has no pointer.
bool Pointer(TFenImage* i) {
    // The interception fills the pointer dialog: ordinate Y, abscissa X, the window entry ending
    // with this window's number, then Saisir.
    DialoguePointeur::FixerInterception([i](DialoguePointeur& d) {
        d.Ordonnee()->setEditText(QStringLiteral("Y"));
        d.Abscisse()->setText(QStringLiteral("X"));
        // findText gives -1 when no entry ends with the number, and the current choice is then
        // left as it is.
        const int k = d.Fenetres()->findText(QString::number(i->Numero()), Qt::MatchEndsWith);
        if (k >= 0) d.Fenetres()->setCurrentIndex(k);
        d.BoutonSaisir()->click();
    });
    // The action is found by object name; when absent nothing is triggered and false is returned.
    QAction* pointeur = i->Menu()->findChild<QAction*>(QStringLiteral("ActionPointeur"));
    if (pointeur) pointeur->trigger();
    return pointeur != nullptr;
}

// The units per pixel the window's calibration gives.
double UnitesParPixel(const ImageFenetre& e) {
    // The segment's x ends are in thousandths of the client width: with largeurClient 320 and a
    // 200-pixel segment, |x2 - x1| is 625, pixels is 625 × 320 / 1000 = 200 and 0.5 m gives 0.0025
    // m per pixel.
    const double pixels = std::abs(e.etalon.x2 - e.etalon.x1) * double(e.largeurClient) / 1000;
    return e.valeurEtalon / pixels;
}

} // namespace

class ImageVideoTest : public QObject {
    Q_OBJECT
private slots:
    void aVideoOpensAndStepsFrameByFrame();
    void calibrationByDragGivesTheScales();
    void pointingStepsTheVideoAndWritesPositions();
    void relativePointingPairsAReferenceWithEachPoint();
    void unreadableFilesGiveTheBoxAndNoWindow();
    void aPictureOpensWithItsAspectRatio();
    void aWorkFileReopensTheWindowWithItsCalibration();
    void awayFromTheScreenThePictureOrTheVideoNameIsDrawn();
    void aNewWorkAfterAVideoStartsWindowOneOnTime();
    void aClickWithoutADragIsNoCalibration();
    void maximisedAPictureFitsTheDeskWithItsProportions();
    void aNewCalibrationMovesThePointsTakenIfAsked();
};

void ImageVideoTest::aVideoOpensAndStepsFrameByFrame() {
    Bureau b;
    const QString chemin = Video(b.dossier);
    QVERIFY(!chemin.isEmpty());
    TFenImage* i = b.Lire(chemin);
    QVERIFY(i);
    QVERIFY(i->EstVideo());
    const ImageFenetre* e = i->Etat();
    QCOMPARE(e->type, ImageFenetre::TypeVideo);
    // 0.75 is the frame's height over its width, 240 / 320.
    QCOMPARE(e->rapport, 0.75);
    QCOMPARE(e->increment, 0.04);
    QVERIFY(i->Controles()->isVisible());
    QCOMPARE(i->Controles()->Info(), QStringLiteral("Durée 400 ms  (40 ms par image)"));
    // The client takes the frame's width; the picture area keeps the ratio.
    QCOMPARE(i->ZoneImage().width(), 320);
    QCOMPARE(i->ZoneImage().height(), 240);
    // The time variable lists the frames' times before any point.
    const TypeId* t = b.Variable("Timage");
    QVERIFY(t);
    QCOMPARE(t->NbPoints, 10);
    // Points are numbered from 1: point 3 is frame 2, at 2 × 0.04 = 0.08 s.
    QCOMPARE(t->LirePoint(3), 0.08);

    QCOMPARE(Numero(i), 0);
    auto* avant = i->Controles()->findChild<QToolButton*>(QStringLiteral("BoutonImageSuivante"));
    auto* arriere =
        i->Controles()->findChild<QToolButton*>(QStringLiteral("BoutonImagePrecedente"));
    auto* debut = i->Controles()->findChild<QToolButton*>(QStringLiteral("BoutonRembobiner"));
    QVERIFY(avant && arriere && debut);
    avant->click();
    avant->click();
    QCOMPARE(Numero(i), 2);
    arriere->click();
    QCOMPARE(Numero(i), 1);
    debut->click();
    QCOMPARE(Numero(i), 0);
    // At frame 0 stepping back fails; nine steps forward then reach frame 9, the last of ten.
    QVERIFY(!i->ImagePrecedente());
    for (int k = 0; k < 9; ++k)
        QVERIFY(i->ImageSuivante());
    QVERIFY(i->DerniereImage());
    QVERIFY(!i->ImageSuivante());
    QCOMPARE(Numero(i), 9);
}

void ImageVideoTest::calibrationByDragGivesTheScales() {
    Bureau b;
    TFenImage* i = b.Lire(Video(b.dossier));
    QVERIFY(i);
    const ImageFenetre& e = *i->Etat();
    // Without calibration one unit is 100 pixels.
    QCOMPARE(i->Donnees()->echelleX.maximum, 3.2);
    Etalonner(i);
    QCOMPARE(e.origine, QPoint(100, 120));
    QTRY_COMPARE(e.valeurEtalon, 0.5);
    QCOMPARE(e.uniteEtalon, QStringLiteral("m"));
    QCOMPARE(e.mode, ImageFenetre::Normal);
    // Kept horizontal: the small vertical move is dropped.
    QCOMPARE(e.etalon.y2, e.etalon.y1);
    const double c = UnitesParPixel(e);
    // 0.5 / c is the segment length in pixels, 200 from the drag's 50 to 250, within two pixels.
    QVERIFY2(std::abs(0.5 / c - 200) <= 2, qPrintable(QString::number(0.5 / c)));
    const DonneesFenetre& f = *i->Donnees();
    // With the origin at pixel (100, 120) of a 320 × 240 area, x runs from -100c to 220c and y
    // from -120c at the bottom to 120c at the top, so y grows upwards.
    QVERIFY(std::abs(f.echelleX.minimum - (-100 * c)) < 1e-5);
    QVERIFY(std::abs(f.echelleX.maximum - (320 * c - 100 * c)) < 1e-5);
    QVERIFY(std::abs(f.echelleY.maximum - 120 * c) < 1e-5);
    QVERIFY(std::abs(f.echelleY.minimum - (-(240 - 120) * c)) < 1e-5);
    // The window's world maps the origin's pixel to 0.
    i->SelectionnerMonde();
    // WPX and WPY turn a world coordinate into a widget pixel; world 0 lands on the origin's
    // pixel.
    QCOMPARE(i->Monde().WPX(0), i->ZoneImage().left() + 100);
    QCOMPARE(i->Monde().WPY(0), i->ZoneImage().top() + 120);

    // A right click cancels a mode without touching the calibration.
    i->Etalonnage();
    Cliquer(i, QPoint(10, 10), Qt::RightButton);
    QCOMPARE(e.mode, ImageFenetre::Normal);
    QCOMPARE(e.valeurEtalon, 0.5);
}

void ImageVideoTest::pointingStepsTheVideoAndWritesPositions() {
    Bureau b;
    // boites stands in for the message boxes and keeps their texts, so any box shown here would be
    // seen.
    BoitesAuto boites;
    TFenImage* i = b.Lire(Video(b.dossier));
    QVERIFY(i);
    Etalonner(i);
    QTRY_COMPARE(i->Etat()->valeurEtalon, 0.5);
    const double c = UnitesParPixel(*i->Etat());
    QVERIFY(Pointer(i));
    QVERIFY(b.travail.pointeur.actif);
    QCOMPARE(b.travail.pointeur.fenetre, i->Numero());
    // The pointer of an image window is the small circle.
    QCOMPARE(b.travail.pointeur.forme, int(ReglagesPointeur::PetitRond));

    const QPoint coin = i->ZoneImage().topLeft();
    // The video steps once per point, so three clicks leave it on frame 3.
    const QList<QPoint> clics{{150, 100}, {200, 90}, {250, 110}};
    for (const QPoint& p : clics)
        Cliquer(i, coin + p);
    b.Traiter();
    QCOMPARE(i->Lecteur()->Courante(), 3);
    QCOMPARE(Numero(i), 3);
    const TypeId* x = b.Variable("X");
    const TypeId* y = b.Variable("Y");
    const TypeId* t = b.Variable("Timage");
    QVERIFY(x && y && t);
    QCOMPARE(y->NbPoints, 3);
    QCOMPARE(t->NbPoints, 3);
    for (int k = 0; k < 3; ++k) {
        // Expected values: x = (px - 100)c and y = (120 - py)c, within one pixel's worth; click
        // (150, 100) with c = 0.0025 gives x 0.125 and y 0.05, at time 0.
        QVERIFY2(std::abs(x->LirePoint(k + 1) - (clics[k].x() - 100) * c) <= c,
                 qPrintable(QString::number(x->LirePoint(k + 1))));
        QVERIFY2(std::abs(y->LirePoint(k + 1) - (120 - clics[k].y()) * c) <= c,
                 qPrintable(QString::number(y->LirePoint(k + 1))));
        QCOMPARE(t->LirePoint(k + 1), 0.04 * k);
    }
    QCOMPARE(y->Unite, QStringLiteral("m"));
    QCOMPARE(x->Unite, QStringLiteral("m"));
    // Each point is drawn where it was clicked, on the calibrated picture, while pointing and
    // once the window plots against the pointed abscissa.
    const QColor couleur = dessin::Windows(y->Couleur);
    // First pass while pointing; second pass after Escape has ended pointing.
    for (bool fin : {false, true}) {
        if (fin) {
            QTest::keyClick(i, Qt::Key_Escape);
            b.Traiter();
            QVERIFY(!b.travail.pointeur.actif);
        }
        i->Redessiner();
        for (const QPoint& p : clics)
            QVERIFY2(i->Image().pixelColor(coin + p) == couleur,
                     qPrintable(QStringLiteral("(%1, %2) fin %3").arg(p.x()).arg(p.y()).arg(fin)));
    }
}

void ImageVideoTest::relativePointingPairsAReferenceWithEachPoint() {
    Bureau b;
    TFenImage* i = b.Lire(Video(b.dossier));
    QVERIFY(i);
    Etalonner(i);
    QTRY_COMPARE(i->Etat()->valeurEtalon, 0.5);
    const double c = UnitesParPixel(*i->Etat());
    // Relative mode is set before the pointer starts, so the pointer begins waiting for a
    // reference.
    b.travail.pointeur.relatif = true;
    DialoguePointeur::FixerInterception([](DialoguePointeur& d) {
        d.Ordonnee()->setEditText(QStringLiteral("Y"));
        d.Abscisse()->setText(QStringLiteral("X"));
        d.BoutonSaisir()->click();
    });
    i->Pointeur();
    QVERIFY(b.travail.pointeur.relatifEnCours);
    const QPoint coin = i->ZoneImage().topLeft();
    // Reference, point; reference, point; and a reference left waiting.
    const QList<QPoint> clics{{110, 100}, {150, 80}, {200, 120}, {180, 130}, {50, 50}};
    for (const QPoint& p : clics)
        Cliquer(i, coin + p);
    b.Traiter();
    // The video steps after each point, not after a reference.
    QCOMPARE(i->Lecteur()->Courante(), 2);
    const TypeId* xr = b.Variable("X_R");
    const TypeId* yr = b.Variable("Y_R");
    QVERIFY(xr && yr);
    QCOMPARE(xr->NbPoints, 2);
    QCOMPARE(b.Variable("Y")->NbPoints, 2);
    QVERIFY(std::abs(xr->LirePoint(1) - 40 * c) <= c);
    QVERIFY(std::abs(yr->LirePoint(1) - 20 * c) <= c);
    QVERIFY(std::abs(xr->LirePoint(2) - (-20 * c)) <= c);
    QVERIFY(std::abs(yr->LirePoint(2) - (-10 * c)) <= c);
    QCOMPARE(xr->Unite, QStringLiteral("m"));
    // Closing the window leaves the pointer absolute again.
    i->parentWidget()->close();
    b.Traiter();
    QVERIFY(!b.travail.pointeur.relatif);
}

void ImageVideoTest::unreadableFilesGiveTheBoxAndNoWindow() {
    Bureau b;
    BoitesAuto boites;
    const QString faux = b.dossier.filePath(QStringLiteral("faux.avi"));
    QFile f(faux);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Content that is neither picture nor video behind a .avi name; the missing .png is the second
    // case, and both must give the same box.
    f.write("ceci n'est ni une image ni une video");
    f.close();
    const int avant = b.travail.TableDesFenetres().NbOuvertes();
    QVERIFY(!b.Lire(faux));
    QVERIFY(!b.Lire(b.dossier.filePath(QStringLiteral("absent.png"))));
    const QString texte = QStringLiteral(
        "Ouverture impossible\r(Fichier absent, déjà utilisé ou format incorrect !)");
    // The text is compared as it stands, its \r included, once per failed open.
    QCOMPARE(boites.textes, (QStringList{texte, texte}));
    QCOMPARE(b.NbImages(), 0);
    // A failed open must leave the number of open windows unchanged.
    QCOMPARE(b.travail.TableDesFenetres().NbOuvertes(), avant);
}

void ImageVideoTest::aPictureOpensWithItsAspectRatio() {
    Bureau b;
    TFenImage* i = b.Lire(Photo(b.dossier));
    QVERIFY(i);
    QVERIFY(!i->EstVideo());
    QCOMPARE(i->Etat()->type, ImageFenetre::TypeImage);
    // 200 / 400 = 0.5.
    QCOMPARE(i->Etat()->rapport, 0.5);
    QVERIFY(!i->Controles()->isVisible());
    QCOMPARE(i->ImageAffichee().size(), QSize(400, 200));
    QCOMPARE(i->ZoneImage().size(), QSize(400, 200));
    // The picture is behind the curves.
    i->Redessiner();
    // A point with no curve over it shows the picture's green.
    QCOMPARE(i->Image().pixelColor(200, 150), QColor(Qt::darkGreen));
    QVERIFY(i->Donnees()->titreUtilisateur.contains(QStringLiteral("photo.png")));
}

void ImageVideoTest::aWorkFileReopensTheWindowWithItsCalibration() {
    QString fichier;
    // State copied from the first desk, to compare with the reopened window.
    ImageFenetre avant;
    {
        Bureau b;
        TFenImage* i = b.Lire(Video(b.dossier));
        QVERIFY(i);
        Etalonner(i);
        QTRY_COMPARE(i->Etat()->valeurEtalon, 0.5);
        // Stepped to frame 1 before saving; the reopened window still starts on frame 0.
        i->ImageSuivante();
        avant = *i->Etat();
        // The video file stays beside the work file.
        b.dialogues.nom = b.dossier.filePath(QStringLiteral("image.pl2"));
        fichier = b.dialogues.nom;
        b.fenetre->Executer(C::EnregistrerSous);
        b.Traiter();
        QVERIFY(QFile::exists(fichier));

        // The second desk is built while b is alive, so b's temporary directory, with the video
        // and the work file, still exists when c reads them.
        Bureau c;
        c.fenetre->OuvrirFichier(fichier);
        c.Traiter();
        TFenImage* j = c.Image();
        QVERIFY(j);
        QVERIFY(j->EstVideo());
        const ImageFenetre& e = *j->Etat();
        QVERIFY(!e.aCharger);
        QCOMPARE(e.origine, avant.origine);
        QCOMPARE(e.etalon, avant.etalon);
        QCOMPARE(e.valeurEtalon, 0.5);
        QCOMPARE(e.uniteEtalon, QStringLiteral("m"));
        QCOMPARE(e.increment, 0.04);
        QCOMPARE(e.largeurClient, avant.largeurClient);
        QCOMPARE(e.hauteurImage, avant.hauteurImage);
        // Scales are compared with the first window's, which is still alive in this scope.
        QCOMPARE(j->Donnees()->echelleX.minimum, i->Donnees()->echelleX.minimum);
        QCOMPARE(j->Donnees()->echelleY.maximum, i->Donnees()->echelleY.maximum);
        QCOMPARE(Numero(j), 0);
    }
}

void ImageVideoTest::awayFromTheScreenThePictureOrTheVideoNameIsDrawn() {
    Bureau b;
    TFenImage* i = b.Lire(Photo(b.dossier));
    QVERIFY(i);
    // Origin at (100, 50): its lines cross there on the page too, three pixels wide.
    i->Origine();
    Cliquer(i, i->ZoneImage().topLeft() + QPoint(100, 50));
    QCOMPARE(i->Etat()->origine, QPoint(100, 50));
    // Drawn at twice the size: the picture is stretched over the whole area.
    QImage page(800, 400, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        DessinerFenetre(p, b.travail, i->Numero(), page.size());
    }
    QCOMPARE(page.pixelColor(600, 300), QColor(Qt::darkGreen));
    QCOMPARE(page.pixelColor(10, 390), QColor(Qt::darkGreen));
    const QColor jaune = dessin::Windows(ImageFenetre::Jaune);
    // The vertical line at x = 200 covers 199 to 201, while 203 is already picture; (600, 100)
    // lies on the horizontal line.
    for (int dx : {-1, 0, 1})
        QCOMPARE(page.pixelColor(200 + dx, 300), jaune);
    QCOMPARE(page.pixelColor(203, 300), QColor(Qt::darkGreen));
    QCOMPARE(page.pixelColor(600, 100), jaune);

    // A video is named, centred, rather than shown.
    TFenImage* v = b.Lire(Video(b.dossier));
    QVERIFY(v);
    const QString svg = b.dossier.filePath(QStringLiteral("video.svg"));
    // The export is read as text: a video window's figure carries the file name rather than the
    // frames.
    QVERIFY(ExporterFigure(b.travail, v->Numero(), QSize(640, 480), svg));
    QFile f(svg);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString contenu = QString::fromUtf8(f.readAll());
    QVERIFY2(contenu.contains(QStringLiteral("Fichier vidéo : numeros.mp4")),
             qPrintable(contenu.left(2000)));
}

// The video's window gone with its work, window 1 of the new work is a curve window on T with
// the scale of a new work, even where the video's window was window 1.
void ImageVideoTest::aNewWorkAfterAVideoStartsWindowOneOnTime() {
    // Scale of window 1 in a fresh desk, read from a desk that lives only in its own scope.
    EchelleAxe attendue;
    {
        Bureau neuf;
        attendue = neuf.travail.TableDesFenetres().Donnees(1)->echelleX;
    }
    Bureau b;
    // Closing window 1 frees that number, so the video's window takes it, as checked below.
    b.travail.TableDesFenetres().Fermer(1);
    b.fenetre->SynchroniserFenetres();
    b.Traiter();
    TFenImage* i = b.Lire(Video(b.dossier));
    QVERIFY(i);
    Etalonner(i);
    b.Traiter();
    QCOMPARE(i->Donnees()->Numero(), 1);
    b.fenetre->NouveauTravail(false);
    b.Traiter();
    QCOMPARE(b.NbImages(), 0);
    QVERIFY(b.fenetre->Courbe(1));
    QVERIFY(!qobject_cast<TFenImage*>(b.fenetre->Courbe(1)));
    const DonneesFenetre* f = b.travail.TableDesFenetres().Donnees(1);
    QCOMPARE(f->abscisse.nom, QStringLiteral("T"));
    QCOMPARE(f->echelleX.nom, QStringLiteral("T"));
    QCOMPARE(f->echelleX.minimum, attendue.minimum);
    QCOMPARE(f->echelleX.maximum, attendue.maximum);
    // The curve's world must agree with the table's scale, not keep the video's.
    QCOMPARE(b.fenetre->Courbe(1)->Monde().Xmin(), attendue.minimum);
    QCOMPARE(b.fenetre->Courbe(1)->Monde().Xmax(), attendue.maximum);
}

// Maximised, a picture's window takes the desk's height at its corner with the picture's
// proportions, and is no longer a maximised window smaller than the desk.
void ImageVideoTest::maximisedAPictureFitsTheDeskWithItsProportions() {
    Bureau b;
    TFenImage* i = b.Lire(Video(b.dossier));
    QVERIFY(i);
    auto* s = qobject_cast<QMdiSubWindow*>(i->parentWidget());
    QVERIFY(s);
    // The window must come out of the maximised state at (0, 0), between 30 pixels short of and 1
    // pixel over the viewport's height, its picture area at 0.75 within 2 pixels.
    s->showMaximized();
    b.Traiter();
    QTRY_VERIFY(!s->isMaximized());
    QTRY_COMPARE(s->pos(), QPoint(0, 0));
    const QSize zone = b.fenetre->Zone()->viewport()->size();
    QTRY_VERIFY(s->height() >= zone.height() - 30);
    QVERIFY(s->height() <= zone.height() + 1);
    QTRY_VERIFY2(
        std::abs(i->ZoneImage().height() - 0.75 * i->ZoneImage().width()) <= 2,
        qPrintable(
            QStringLiteral("%1x%2").arg(i->ZoneImage().width()).arg(i->ZoneImage().height())));
}

// A click without a drag in "Étalonnage" says how to calibrate and leaves the scales alone; a
// drag then calibrates; a value box answered "Annuler" keeps the calibration before it.
void ImageVideoTest::aClickWithoutADragIsNoCalibration() {
    Bureau b;
    BoitesAuto boites;
    TFenImage* i = b.Lire(Video(b.dossier));
    QVERIFY(i);
    Etalonner(i);
    QTRY_COMPARE(i->Etat()->valeurEtalon, 0.5);
    const ImageFenetre::Segment etalon = i->Etat()->etalon;
    const double maximum = i->Donnees()->echelleX.maximum;
    const QPoint coin = i->ZoneImage().topLeft();

    i->Etalonnage();
    // A click with no drag shows TexteSegmentTropCourt and stays in PremierClicEtalon, waiting for
    // a real drag.
    Cliquer(i, coin + QPoint(80, 80));
    QCOMPARE(boites.textes, QStringList{ImageFenetre::TexteSegmentTropCourt()});
    QCOMPARE(i->Etat()->etalon, etalon);
    QCOMPARE(i->Etat()->mode, ImageFenetre::PremierClicEtalon);
    b.Traiter();
    QCOMPARE(i->Donnees()->echelleX.maximum, maximum);

    // Dragged this time, over 100 pixels, but the value box cancelled.
    bool repondre = false;
    // Replaces the answer Image installed; Lire is not called again, so this one stays. Returning
    // false cancels the value box.
    i->demanderEtalon = [&repondre](double& v, QString&) {
        v = 0.5;
        return repondre;
    };
    // First pass: the window is still in calibration mode after the short click, so no Etalonnage
    // call; the cancelled drag changes nothing. Second pass re-enters the mode and accepts.
    for (bool reponse : {false, true}) {
        repondre = reponse;
        if (reponse) i->Etalonnage();
        QTest::mousePress(i, Qt::LeftButton, {}, coin + QPoint(50, 60));
        QTest::mouseRelease(i, Qt::LeftButton, {}, coin + QPoint(150, 60));
        b.Traiter();
        QCOMPARE(i->Etat()->mode, ImageFenetre::Normal);
        if (!reponse) {
            QCOMPARE(i->Etat()->etalon, etalon);
            QCOMPARE(i->Donnees()->echelleX.maximum, maximum);
        }
    }
    // 0.5 m over 100 pixels instead of 200 doubles c from 0.0025 to 0.005, so the maximum, (320 -
    // 100)c, doubles.
    QTRY_VERIFY(i->Donnees()->echelleX.maximum > maximum * 1.8);
    QVERIFY2(std::abs(0.5 / UnitesParPixel(*i->Etat()) - 100) <= 2,
             qPrintable(QString::number(0.5 / UnitesParPixel(*i->Etat()))));
    // Only the short-click box; the cancelled and accepted drags show none.
    QCOMPARE(boites.textes.size(), 1);
}

// Points taken, then the calibration is found wrong: a new one offers to compute them again,
// and "Oui" keeps each one on the pixel it was clicked on; "Non" leaves the values.
void ImageVideoTest::aNewCalibrationMovesThePointsTakenIfAsked() {
    // Once answering Oui, once Non, each with a fresh desk.
    for (bool oui : {true, false}) {
        Bureau b;
        TFenImage* i = b.Lire(Video(b.dossier));
        QVERIFY(i);
        Etalonner(i);
        QTRY_COMPARE(i->Etat()->valeurEtalon, 0.5);
        QVERIFY(Pointer(i));
        const QPoint coin = i->ZoneImage().topLeft();
        const QList<QPoint> clics{{150, 100}, {200, 90}, {250, 110}};
        for (const QPoint& p : clics)
            Cliquer(i, coin + p);
        QTest::keyClick(i, Qt::Key_Escape);
        b.Traiter();
        // Points 1 and 3 kept to compare after the new calibration.
        const QList<double> xs = {b.Variable("X")->LirePoint(1), b.Variable("X")->LirePoint(3)};
        const QList<double> ys = {b.Variable("Y")->LirePoint(1), b.Variable("Y")->LirePoint(3)};
        // Cleared so that afterwards modifie shows whether recomputing the points marked the work.
        b.travail.modifie = false;

        // The same segment is one metre, not half a metre.
        BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre) {
            [&] { QCOMPARE(boite.text(), reportpointes::Question()); }();
            return boite.button(oui ? QMessageBox::Yes : QMessageBox::No);
        });
        // The same 200-pixel segment now counts 1 m, doubling c: with Oui each point is recomputed
        // on its pixel and doubles; with Non it keeps its value.
        b.valeur = 1.0;
        Etalonner(i);
        QTRY_COMPARE(i->Etat()->valeurEtalon, 1.0);
        b.Traiter();
        // Cleared here so the interception's captured references do not outlive this pass.
        BoitesMessages::FixerInterception(nullptr);
        const double facteur = oui ? 2.0 : 1.0;
        for (int k : {0, 1}) {
            QVERIFY2(std::abs(b.Variable("X")->LirePoint(2 * k + 1) - facteur * xs[k]) < 1e-6,
                     qPrintable(QString::number(b.Variable("X")->LirePoint(2 * k + 1))));
            QVERIFY(std::abs(b.Variable("Y")->LirePoint(2 * k + 1) - facteur * ys[k]) < 1e-6);
        }
        QCOMPARE(b.travail.modifie, oui);
        if (!oui) continue;
        // Drawn where they were clicked, on the picture calibrated anew.
        i->Redessiner();
        const QColor couleur = dessin::Windows(b.Variable("Y")->Couleur);
        for (const QPoint& p : clics)
            QVERIFY2(i->Image().pixelColor(coin + p) == couleur,
                     qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    }
}

// QTEST_MAIN supplies main, which creates the application and runs each slot; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ImageVideoTest)
#include "ImageVideoTest.moc"
