/*
 * Checks ExporterFigure, which draws a curve window of the work to an SVG, PNG or PDF file at a
 * given pixel size, and the desk command that reaches it through two dialogs. The files are read
 * back: SVG through a small XML scan that gathers the texts and a vertex count per stroke, PNG
 * pixel by pixel, and PDF by its header and page box. A failed export returns false and can put
 * its message in an optional string. The refusal cases must leave an existing file untouched.
 */
#include "dessin/ExportFigure.h"
#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/app/DialogueExportFigure.h"
#include "gui/windows/TFenCourbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

using namespace pelavorine;

namespace {

// What an SVG figure holds: the texts written, and the vertex count of each polyline or path.
struct ContenuSvg {
    QStringList textes;
    QList<int> traits;
};

// A polyline's vertices are its space-separated "x,y" pairs; "0,0 5,2 9,4" counts 3. For a path,
// only absolute M and L commands are counted. A file that cannot be opened, or any XML error,
// gives an empty result, so the callers' checks fail.
ContenuSvg LireSvg(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    ContenuSvg c;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("text")) {
            c.textes << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        } else if (xml.name() == QLatin1String("polyline")) {
            const QString points = xml.attributes().value(QLatin1String("points")).toString();
            c.traits << static_cast<int>(points.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        } else if (xml.name() == QLatin1String("path")) {
            const QString d = xml.attributes().value(QLatin1String("d")).toString();
            c.traits << static_cast<int>(d.count(QLatin1Char('L')) + d.count(QLatin1Char('M')));
        }
    }
    return xml.hasError() ? ContenuSvg{} : c;
}

QColor Couleur(const TypeId& v) {
    // The stored colour holds red in its low byte, then green, then blue: 0x0000FF is pure red.
    return QColor(v.Couleur & 0xFF, (v.Couleur >> 8) & 0xFF, (v.Couleur >> 16) & 0xFF);
}

QByteArray Lire(const QString& chemin) {
    QFile f(chemin);
    // A file that cannot be read gives an empty array, which never equals the expected contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A desk whose window 1 shows two sheet curves, UN and DEUX.
struct Bureau : BureauDeTest {
    Bureau() {
        MontrerBureau();
        // Computes both curves on the sheet and shows them in window 1.
        Calculer({QStringLiteral("UN=SIN(2*PI*50*T)"), QStringLiteral("DEUX=0.5*COS(2*PI*50*T)")},
                 {"UN", "DEUX"});
    }
    // Every path lies in the desk's own folder `dossier`.
    QString Chemin(const char* nom) const { return dossier.filePath(QLatin1String(nom)); }
};

} // namespace

class ExportFigureTest : public QObject {
    Q_OBJECT
private slots:
    void svgHoldsTheCurvesAsVectorsAndTheLabelsAsText();
    void pngAndPdfAtTheRequestedSize();
    void refusalsLeaveAnExistingFileAlone();
    void denseCurvesStayUnderTwoMegabytes();
    void figureLeavesTheWindowAsItWas();
    void deskCommandExportsTheActiveWindow();
};

void ExportFigureTest::svgHoldsTheCurvesAsVectorsAndTheLabelsAsText() {
    Bureau b;
    const QString chemin = b.Chemin("figure.svg");
    QString erreur;
    // The message is printed only if the export fails.
    QVERIFY2(ExporterFigure(b.travail, 1, QSize(800, 500), chemin, {}, &erreur),
             qPrintable(erreur));
    const ContenuSvg svg = LireSvg(chemin);
    // The legend names and the graduation numbers are text, not outlines.
    QVERIFY2(svg.textes.contains(QStringLiteral("UN")), qPrintable(svg.textes.join('|')));
    QVERIFY(svg.textes.contains(QStringLiteral("DEUX")));
    QVERIFY(svg.textes.contains(QStringLiteral("0")));
    // At least one graduation label is written with an explicit "+" and more than two characters.
    QVERIFY(std::any_of(svg.textes.begin(), svg.textes.end(), [](const QString& t) {
        return t.startsWith(QLatin1Char('+')) && t.size() > 2;
    }));
    // Each curve is one long polyline (periods of the sine at 50 Hz over the window).
    const int longues = static_cast<int>(
        std::count_if(svg.traits.begin(), svg.traits.end(), [](int n) { return n > 50; }));
    QCOMPARE(longues, 2);
}

void ExportFigureTest::pngAndPdfAtTheRequestedSize() {
    Bureau b;
    const QString png = b.Chemin("figure.png");
    QVERIFY(ExporterFigure(b.travail, 1, QSize(640, 400), png));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(640, 400));
    // The curve UN is there in its colour, the background white around it.
    const QColor un = Couleur(*b.Variable("UN"));
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels += image.pixelColor(x, y) == un;
    QVERIFY2(pixels > 200, qPrintable(QString::number(pixels)));

    const QString pdf = b.Chemin("figure.pdf");
    QVERIFY(ExporterFigure(b.travail, 1, QSize(640, 400), pdf));
    const QByteArray contenu = Lire(pdf);
    QVERIFY(contenu.startsWith("%PDF"));
    // One page, of the figure's size at 96 dpi: 480 × 300 points.
    QVERIFY2(contenu.contains("/MediaBox [0 0 480.000000 300.000000]"),
             contenu.left(2000).constData());
}

void ExportFigureTest::refusalsLeaveAnExistingFileAlone() {
    Bureau b;
    const QString ancien = b.Chemin("ancien.svg");
    {
        QFile f(ancien);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("ancien contenu");
    }
    struct Cas {
        const char* nom;
        int fenetre;
        QSize taille;
        const char* message;
    };
    // Unknown extension, window 3 never opened, a 10 × 10 size, and a folder that does not exist.
    // Each case must fail with its message and leave "ancien.svg" as it was.
    const Cas cas[] = {
        {"ancien.bmp", 1, {800, 500}, "Format de figure inconnu"},
        {"ancien.svg", 3, {800, 500}, "n'est pas ouverte"},
        {"ancien.svg", 1, {10, 10}, "Taille de figure impossible"},
        // The folder does not exist: the file cannot be written.
        {"absent/figure.svg", 1, {800, 500}, "Impossible d'écrire"},
    };
    for (const Cas& c : cas) {
        QString erreur;
        QVERIFY2(!ExporterFigure(b.travail, c.fenetre, c.taille, b.Chemin(c.nom), {}, &erreur),
                 c.nom);
        QVERIFY2(erreur.contains(QString::fromUtf8(c.message)), qPrintable(erreur));
        QCOMPARE(Lire(ancien), QByteArray("ancien contenu"));
    }
    // A refused export must not even create the file.
    QVERIFY(!QFile::exists(b.Chemin("ancien.bmp")));
    // A figure that can be written replaces the file.
    QVERIFY(ExporterFigure(b.travail, 1, {800, 500}, ancien));
    QVERIFY(Lire(ancien).contains("<svg"));

    QCOMPARE(LireTailleFigure(QStringLiteral("1600x900")), QSize(1600, 900));
    // Spaces around the numbers are trimmed and "×" works like "x".
    QCOMPARE(LireTailleFigure(QStringLiteral(" 320 × 200 ")), QSize(320, 200));
    // Each of these is refused: a missing part, a zero side, 20000 wide, letters, a negative side.
    for (const char* faux : {"1600", "0x900", "1600x", "20000x900", "axb", "-5x10"})
        QVERIFY2(LireTailleFigure(QLatin1String(faux)).isEmpty(), faux);
}

void ExportFigureTest::denseCurvesStayUnderTwoMegabytes() {
    BureauDeTest b;
    b.MontrerBureau();
    // Gives each variable 65535 points before the sheet fills them.
    b.travail.Variables().ChangerNbPoints(65535, true);
    QStringList lignes;
    std::vector<QByteArray> noms;
    for (int k = 1; k <= 8; ++k) {
        noms.push_back(QByteArray("Y") + QByteArray::number(k));
        // Many periods: every pixel column holds a whole swing of each curve.
        lignes << QStringLiteral("Y%1=%1*SIN(2*PI*T*%2)").arg(k).arg(400 + 37 * k);
    }
    b.Calculer(lignes, {"Y1", "Y2", "Y3", "Y4", "Y5", "Y6", "Y7", "Y8"});
    QCOMPARE(b.Variable("Y8")->NbPoints, 65535);
    const QString chemin = b.dossier.filePath(QStringLiteral("dense.svg"));
    QVERIFY(ExporterFigure(b.travail, 1, QSize(1600, 900), chemin));
    const qint64 traits = QFileInfo(chemin).size();
    QVERIFY2(traits < 2'000'000, qPrintable(QString::number(traits)));
    const ContenuSvg svg = LireSvg(chemin);
    QVERIFY(!svg.traits.isEmpty());
    // Reduced per pixel column: at most 4 vertices a column and curve.
    const int sommets = std::accumulate(svg.traits.begin(), svg.traits.end(), 0);
    // At most 4 vertices per curve in each of the 1600 columns, 8 × 4 × 1600 = 51200, plus 2000
    // for the frame and grid. More than 8000 shows the curves were thinned, not dropped.
    QVERIFY2(sommets < 8 * 4 * 1600 + 2000, qPrintable(QString::number(sommets)));
    QVERIFY2(sommets > 8 * 1000, qPrintable(QString::number(sommets)));

    // Crosses on every point: a mark is written once per pixel.
    for (const QByteArray& nom : noms)
        b.Variable(nom.constData())->Style = 2;
    QVERIFY(ExporterFigure(b.travail, 1, QSize(1600, 900), chemin));
    const qint64 croix = QFileInfo(chemin).size();
    qInfo("8 x 65535 points at 1600x900: %lld bytes as lines, %lld as crosses", traits, croix);
    QVERIFY2(croix < 2'000'000, qPrintable(QString::number(croix)));
}

void ExportFigureTest::figureLeavesTheWindowAsItWas() {
    Bureau b;
    // The comment added here lives only in the window's record; no curve depends on it.
    DonneesFenetre* f = b.travail.TableDesFenetres().Donnees(1);
    QVERIFY(f);
    CommentaireFenetre c;
    c.lignes = {QStringLiteral("Note {UN}")};
    c.ancrage = CommentaireFenetre::LieAuxAxes;
    c.x = f->Xmin();
    c.y = f->Ymax();
    c.gauche = 17;
    c.haut = 23;
    f->commentaires << c;
    const DonneesFenetre avant = *f;
    const QString chemin = b.Chemin("commentee.svg");
    // A size much larger than the window makes the export redo the layout for the figure.
    QVERIFY(ExporterFigure(b.travail, 1, QSize(3000, 2000), chemin));
    // The comment is drawn from the record, with its live value, in the figure only.
    const ContenuSvg svg = LireSvg(chemin);
    // The "{UN}" field is replaced by UN's live value, written as "0".
    QVERIFY2(std::any_of(svg.textes.begin(), svg.textes.end(),
                         [](const QString& t) { return t.startsWith(QStringLiteral("Note 0")); }),
             qPrintable(svg.textes.join('|')));
    // The comment offsets, the legend and the X range must be exactly as before the export.
    QCOMPARE(f->commentaires.first().gauche, avant.commentaires.first().gauche);
    QCOMPARE(f->commentaires.first().haut, avant.commentaires.first().haut);
    QCOMPARE(f->legendeCourbes, avant.legendeCourbes);
    QCOMPARE(f->Xmin(), avant.Xmin());
}

// Checks the desk command end to end: the figure dialog, then the save dialog, then the file
// written.
void ExportFigureTest::deskCommandExportsTheActiveWindow() {
    Bureau b;
    QAction* action = b.fenetre->Action(Commande::ExporterFigure);
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Exporter la &figure..."));
    QVERIFY(action->isEnabled());
    const QString chemin = b.Chemin("bureau");
    TFenCourbe* courbe = b.fenetre->Courbe(1);
    QVERIFY(courbe);
    QSize proposee;
    bool dialogueVu = false, fichierVu = false;
    // The figure dialog (size of the window on screen, then black and white), then the save
    // dialog given a name without extension and the SVG type.
    std::function<void()> repondre = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* d = qobject_cast<DialogueExportFigure*>(modal)) {
            dialogueVu = true;
            proposee = d->Taille();
            d->findChild<QSpinBox*>(QStringLiteral("ChiffreLargeur"))->setValue(500);
            d->findChild<QSpinBox*>(QStringLiteral("ChiffreHauteur"))->setValue(300);
            d->findChild<QCheckBox*>(QStringLiteral("CaseNoirBlanc"))->setChecked(true);
            d->accept();
        } else if (auto* f = qobject_cast<QFileDialog*>(modal)) {
            fichierVu = true;
            QCOMPARE(f->nameFilters(), QStringList({QStringLiteral("Image PNG (*.png)"),
                                                    QStringLiteral("Dessin SVG (*.svg)"),
                                                    QStringLiteral("Document PDF (*.pdf)")}));
            f->selectNameFilter(QStringLiteral("Dessin SVG (*.svg)"));
            // The folder, then the name typed in the name field: `selectFile` leaves the field
            // alone while it has the focus, which it may have by then.
            f->setDirectory(QFileInfo(chemin).path());
            if (auto* nom = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nom->setText(QFileInfo(chemin).fileName());
            static_cast<QDialog*>(f)->accept();
        }
        if (!fichierVu) QTimer::singleShot(20, repondre);
    };
    QTimer::singleShot(0, repondre);
    b.fenetre->Executer(Commande::ExporterFigure);
    QVERIFY(dialogueVu && fichierVu);
    // The size proposed by the dialog is the curve window's size on screen.
    QCOMPARE(proposee, courbe->size());
    // The name was given without an extension, so the chosen SVG filter added ".svg".
    const ContenuSvg svg = LireSvg(chemin + QStringLiteral(".svg"));
    QVERIFY2(svg.textes.contains(QStringLiteral("UN")),
             qPrintable(QDir(b.dossier.path()).entryList(QDir::Files).join(QLatin1Char(',')) +
                        QStringLiteral(" | ") + svg.textes.join(QLatin1Char('|'))));
    // Black and white: no colour in the drawing.
    const QByteArray contenu = Lire(chemin + QStringLiteral(".svg"));
    // The 500 × 300 typed into the dialog becomes the SVG's viewBox.
    QVERIFY(contenu.contains("viewBox=\"0 0 500 300\""));
    // In black and white, neither curve's colour appears anywhere in the file.
    QVERIFY(!contenu.contains(Couleur(*b.Variable("DEUX")).name().toLatin1()));
    const QColor un = Couleur(*b.Variable("UN"));
    QVERIFY(!contenu.contains(un.name().toLatin1()));
}

// Runs each private slot as a test under a QApplication.
QTEST_MAIN(ExportFigureTest)
#include "ExportFigureTest.moc"
