/*
 * Tests the spreadsheet print dialog and the page frame. The bench builds a work with eight
 * acquired variables added as spreadsheet columns, and each printer it makes writes an A4 PDF into
 * a temporary folder. The tests check the page count for the whole sheet and for selections, and
 * that the dialog's label and Print button follow the part chosen. They also check that printing
 * writes each page of each copy and that a printer unable to write its file leaves one error text
 * on the host. The last test checks that the frame leaves room for the title band only when asked.
 */
#include "core/tableur/Tableur.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "gui/tableur/DialogueImpressionTableur.h"
#include "gui/ui/CadrePage.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelavorine;

namespace {

// A spreadsheet showing eight acquired variables A..H of 100 points each.
struct Banc {
    HoteScripte hote;
    Travail travail{hote};
    Tableur tableur{travail};
    QTemporaryDir dossier;

    Banc() {
        travail.fichierCourant = QStringLiteral("/travail/essai.PL2");
        TableVariables& table = travail.Variables();
        for (char c = 'A'; c <= 'H'; ++c) {
            const QString nom(QLatin1Char{c});
            // Each variable is created with the table's current point count. Points 1 to 100 are
            // then written as i * 0.5, so point 10 holds 5.
            const int slot = table.CreerVariable(nom, table.NbPoint(), genre::Acquise);
            for (int i = 1; i <= 100; ++i)
                table.Variable(slot)->EcrirePoint(i, i * 0.5);
            // Adding in order A to H gives eight columns, which the first test checks through
            // NbColonnes.
            tableur.Ajouter(nom);
        }
    }

    // A high-resolution A4 PDF printer owned by the caller. Its file name may name a subfolder
    // that was never created, as the failure test does.
    std::unique_ptr<QPrinter> Imprimante(const QString& nom) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setOutputFileName(dossier.filePath(nom));
        return p;
    }
};

// Counts page objects in the raw PDF bytes. The regex needs a character other than 's' after
// "/Page", so the page tree's "/Type /Pages" is not counted. Latin-1 decoding maps each byte to
// one character. The function returns -1 when the file cannot be opened.
int PagesPdf(const QString& fichier) {
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString texte = QString::fromLatin1(f.readAll());
    return static_cast<int>(texte.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace

class ImpressionTableurTest : public QObject {
    Q_OBJECT
private slots:
    void pageCountOfTheWholeSheetAndOfASelection();
    void dialogShowsThePagesOfThePartChosen();
    void printsEveryPageOfEveryCopy();
    void printerFailureShowsTheMessage();
    void pageFrameUnderTheTitle();
};

void ImpressionTableurTest::pageCountOfTheWholeSheetAndOfASelection() {
    Banc b;
    QCOMPARE(b.tableur.NbColonnes(), 8);
    auto a4 = b.Imprimante(QStringLiteral("a4.pdf"));
    // Eight columns: two pages across; 100 points: three pages down (43 rows a page).
    QCOMPARE(DialogueImpressionTableur::NbPages(b.tableur, {}, true, *a4), 6);
    // The selection: only its non-empty block.
    QCOMPARE(DialogueImpressionTableur::NbPages(b.tableur, {2, 3, 10, 20}, false, *a4), 1);
    // All eight columns over rows 40 to 50 fit one page down but need two across, so 2.
    QCOMPARE(DialogueImpressionTableur::NbPages(b.tableur, {0, 7, 40, 50}, false, *a4), 2);
    // One column over rows 1 to 44 is 44 rows, one more than the 43 a page holds, so a second page
    // down.
    QCOMPARE(DialogueImpressionTableur::NbPages(b.tableur, {0, 0, 1, 44}, false, *a4), 2);
    // Empty cells beyond the points: nothing to print.
    QCOMPARE(DialogueImpressionTableur::NbPages(b.tableur, {0, 7, 150, 160}, false, *a4), 0);
}

void ImpressionTableurTest::dialogShowsThePagesOfThePartChosen() {
    Banc b;
    // The dialog starts on "Totalité" even though a selection is passed.
    DialogueImpressionTableur d(b.tableur, {2, 3, 10, 20});
    QCOMPARE(d.windowTitle(), QStringLiteral("Impression des variables"));
    QVERIFY(d.Totalite()->isChecked());
    QCOMPARE(d.Totalite()->text(), QStringLiteral(" Totalité"));
    QCOMPARE(d.Copies()->minimum(), 1);
    QCOMPARE(d.Copies()->maximum(), 100);
    QCOMPARE(d.Copies()->value(), 1);
    // NbPages with no printer argument gives the count the label shows for the whole sheet.
    QCOMPARE(d.LibellePages()->text(),
             QStringLiteral("Nombre de Page(s) : %1")
                 .arg(DialogueImpressionTableur::NbPages(b.tableur, {2, 3, 10, 20}, true)));
    d.Selection()->click();
    QCOMPARE(d.LibellePages()->text(), QStringLiteral("Nombre de Page(s) : 1"));
    QVERIFY(d.BoutonImprimer()->isEnabled());
    // A selection lying wholly past the 100 points counts 0 pages, and Print is then disabled.
    DialogueImpressionTableur vide(b.tableur, {0, 7, 150, 160});
    vide.Selection()->click();
    QCOMPARE(vide.LibellePages()->text(), QStringLiteral("Nombre de Page(s) : 0"));
    QVERIFY(!vide.BoutonImprimer()->isEnabled());
}

void ImpressionTableurTest::printsEveryPageOfEveryCopy() {
    Banc b;
    // The selection is ignored here because "Totalité" is checked: 6 pages times 2 copies gives 12
    // page objects.
    DialogueImpressionTableur d(b.tableur, {0, 7, 40, 50});
    auto tout = b.Imprimante(QStringLiteral("tout.pdf"));
    d.Copies()->setValue(2);
    QVERIFY(d.Imprimer(*tout));
    // The document name joins the program title to the work file's name without its folder.
    QCOMPARE(tout->docName(), QStringLiteral("PELAVORINE 2003 - essai.PL2"));
    QCOMPARE(PagesPdf(b.dossier.filePath(QStringLiteral("tout.pdf"))), 12);
    d.Selection()->click();
    d.Copies()->setValue(1);
    auto partie = b.Imprimante(QStringLiteral("partie.pdf"));
    QVERIFY(d.Imprimer(*partie));
    QCOMPARE(PagesPdf(b.dossier.filePath(QStringLiteral("partie.pdf"))), 2);
    QVERIFY(b.hote.Textes(HoteScripte::Genre::Erreur).isEmpty());
}

void ImpressionTableurTest::printerFailureShowsTheMessage() {
    Banc b;
    DialogueImpressionTableur d(b.tableur, {});
    // The "absent" subfolder does not exist, so the PDF cannot be written and Imprimer returns
    // false.
    auto absente = b.Imprimante(QStringLiteral("absent/tout.pdf"));
    QVERIFY(!d.Imprimer(*absente));
    QCOMPARE(b.hote.Textes(HoteScripte::Genre::Erreur),
             QStringList{QStringLiteral("Imprimante non disponible ou en erreur")});
}

// The page set up under the general title: the text starts below the title's band, inside the
// frame.
void ImpressionTableurTest::pageFrameUnderTheTitle() {
    // An A4 sheet at 10 dots per millimetre: 210 x 297 mm gives 2100 x 2970 pixels.
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000); // 254 dots per inch
    image.setDotsPerMeterY(10000);
    QPainter peintre(&image);
    MiseEnPage page = CadrePage::PageDe(image);
    // The 8 mm margin becomes 80 pixels at this density.
    QCOMPARE(page.MmX(8), 80);
    // With the title, the text origin moves down by the title band's height, and the band ends
    // above it.
    CadrePage::Preparer(page, peintre, true);
    QVERIFY(page.HauteurTitre() > 0);
    QCOMPARE(page.Y0(), 80 + page.HauteurTitre());
    QVERIFY(page.BandeTitre().bottom() < page.Y0());
    // A second call without the title puts Y0 back at the margin, so Preparer does not add on to
    // an earlier call.
    CadrePage::Preparer(page, peintre, false);
    QCOMPARE(page.Y0(), 80);
}

QTEST_MAIN(ImpressionTableurTest)
#include "ImpressionTableurTest.moc"
