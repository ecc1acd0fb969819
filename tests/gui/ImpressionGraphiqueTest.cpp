#include "core/configuration/Configuration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"
#include "gui/app/TDialogueImpressionGraphique.h"

#include "BureauDeTest.h"
#include "PagesAide.h"
#include "gui/app/Aide.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace pelavorine;

namespace {

// A work with window 1 titled "Essai" showing a variable of 50 points, a PDF printer, and
// the settings kept in a temporary folder.
struct Banc {
    QTemporaryDir dossier;
    HoteScripte hote;
    Travail travail{hote};
    Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    QPrinter imprimante{QPrinter::HighResolution};

    Banc() {
        qputenv("PELAVORINE_CONFIG_DIR", dossier.path().toUtf8());
        travail.PreparerNouveauTravail();
        travail.fichierCourant = dossier.filePath(QStringLiteral("essai.PL2"));
        TableFenetres& fenetres = travail.TableDesFenetres();
        fenetres.Creer(1);
        fenetres.Donnees(1)->titreUtilisateur = QStringLiteral("Essai");
        TableVariables& t = travail.Variables();
        const int slot = t.CreerVariable(QStringLiteral("U"), 50, genre::Calculee);
        for (int i = 1; i <= 50; ++i)
            t.Variable(slot)->EcrirePoint(i, i * 0.1);
        t.Variable(slot)->CalculerStatistiques();
        t.Variable(slot)->FixerFenetres(1);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setPageSize(QPageSize(QPageSize::A4));
        imprimante.setOutputFileName(dossier.filePath(QStringLiteral("sortie.pdf")));
    }

    std::unique_ptr<TDialogueImpressionGraphique> Dialogue(const OptionsImpression& o = {}) {
        return std::make_unique<TDialogueImpressionGraphique>(travail, configuration, imprimante, o,
                                                              QSize(1000, 700));
    }
};

// The text of the PDF file, pages separated by form feeds; empty when pdftotext is missing.
QString TextePdf(const QString& fichier) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fichier, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool PdftotextPresent() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The page number n/total alone, not part of a date.
bool Numero(const QString& page, int n, int total) {
    return page.contains(
        QRegularExpression(QStringLiteral("(^|\\s)%1/%2(\\s|$)").arg(n).arg(total)));
}

// Words separated by any blanks (the text's layout may widen them).
bool Contient(const QString& texte, const QString& mots) {
    QStringList parties;
    for (const QString& m : mots.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        parties << QRegularExpression::escape(m);
    return texte.contains(QRegularExpression(parties.join(QStringLiteral("\\s+"))));
}

int Pages(const QString& texte) {
    // pdftotext ends every page with a form feed.
    return static_cast<int>(texte.count(QLatin1Char('\f')));
}

} // namespace

class ImpressionGraphiqueTest : public QObject {
    Q_OBJECT
private slots:
    void printsWindowsAndSettingsToPdf();
    void threeCopiesRestartTheNumbers();
    void sheetThenNotesOnTheirOwnPage();
    void defaultsComeFromTheSettingsAndGoBack();
    void captionNamesThePrinterOrTheFile();
    void previewShowsEachPage();
    void deskPrintsWithoutAPrinterQueue();
};

void ImpressionGraphiqueTest::printsWindowsAndSettingsToPdf() {
    if (!PdftotextPresent()) QSKIP("pdftotext (poppler-utils) is not installed");
    Banc b;
    auto d = b.Dialogue();
    d->CaseParametrage()->setChecked(true);
    QVERIFY(d->Imprimer());
    const QString texte = TextePdf(b.imprimante.outputFileName());
    QCOMPARE(Pages(texte), 2);
    const QStringList pages = texte.split(QLatin1Char('\f'));
    // Page 1: the title and the window's caption bar; page 2 the report.
    QVERIFY2(Contient(pages[0], QStringLiteral("PELAVORINE 2003 - Fichier essai.PL2 Le")),
             qPrintable(pages[0]));
    QVERIFY(Contient(pages[0], QStringLiteral("Fenêtre n° 1 : Essai")));
    QVERIFY(Numero(pages[0], 1, 2));
    QVERIFY2(pages[1].contains(QStringLiteral("VALEUR DES PARAMÈTRES")), qPrintable(pages[1]));
    QVERIFY(pages[1].contains(QStringLiteral("FENÊTRE")));
    QVERIFY2(Contient(pages[1], QStringLiteral("n° 1 : Essai ABSCISSE : Temps")),
             qPrintable(pages[1]));
    QVERIFY(pages[1].contains(QStringLiteral("SYNCHRONISATION")));
    QVERIFY(Numero(pages[1], 2, 2));

    // Without the window numbers the caption keeps the user title only; without the general
    // title the file name is gone.
    d->CaseNumeroFenetre()->setChecked(false);
    d->CaseTitreGeneral()->setChecked(false);
    d->CaseParametrage()->setChecked(false);
    QVERIFY(d->Imprimer());
    const QString seul = TextePdf(b.imprimante.outputFileName());
    QCOMPARE(Pages(seul), 1);
    QVERIFY(seul.contains(QStringLiteral("Essai")));
    QVERIFY(!seul.contains(QStringLiteral("Fenêtre n° 1")));
    QVERIFY(!seul.contains(QStringLiteral("PELAVORINE 2003")));
}

void ImpressionGraphiqueTest::threeCopiesRestartTheNumbers() {
    if (!PdftotextPresent()) QSKIP("pdftotext (poppler-utils) is not installed");
    Banc b;
    auto d = b.Dialogue();
    d->CaseParametrage()->setChecked(true);
    d->Copies()->setValue(3);
    QVERIFY(d->Imprimer());
    const QString texte = TextePdf(b.imprimante.outputFileName());
    QCOMPARE(Pages(texte), 6);
    QCOMPARE(texte.count(QStringLiteral("VALEUR DES PARAMÈTRES")), 3);
    const QStringList pages = texte.split(QLatin1Char('\f'));
    for (int i = 0; i < 6; ++i)
        QVERIFY2(Numero(pages[i], i % 2 + 1, 2), qPrintable(pages[i]));
}

void ImpressionGraphiqueTest::sheetThenNotesOnTheirOwnPage() {
    if (!PdftotextPresent()) QSKIP("pdftotext (poppler-utils) is not installed");
    Banc b;
    b.travail.Feuille().FixerLignes({QStringLiteral("A = 2 + 3"), QStringLiteral("_B = A * 2"),
                                     QString(110, QLatin1Char('x'))});
    b.travail.notes.rtf = QByteArrayLiteral("{\\rtf1\\ansi Bonjour les notes\\par}");
    auto d = b.Dialogue();
    d->CaseCourbes()->setChecked(false);
    d->CaseCalculs()->setChecked(true);
    d->CaseNotes()->setChecked(true);
    QVERIFY(d->Imprimer());
    const QStringList pages = TextePdf(b.imprimante.outputFileName()).split(QLatin1Char('\f'));
    QCOMPARE(pages.size() - 1, 2);
    QVERIFY2(pages[0].contains(QStringLiteral("FEUILLE DE CALCUL")), qPrintable(pages[0]));
    QVERIFY(Contient(pages[0], QStringLiteral("A = 2 + 3")));
    // A line beginning with "_" is printed as typed.
    QVERIFY(Contient(pages[0], QStringLiteral("_B = A * 2")));
    // A word longer than a row is cut over several rows, none of it lost.
    QCOMPARE(pages[0].count(QLatin1Char('x')), 110);
    QVERIFY(!pages[0].contains(QStringLiteral("Bonjour")));
    QVERIFY2(Contient(pages[1], QStringLiteral("Bonjour les notes")), qPrintable(pages[1]));

    // The preview draws the notes on their page only: page 1 is the same with or without them.
    d->CaseNotes()->setChecked(false);
    d->MontrerApercu(true);
    const QImage sansNotes = d->ImageApercu();
    QCOMPARE(d->TotalApercu(), 1);
    d->CaseNotes()->setChecked(true);
    d->AllerPage(1);
    QCOMPARE(d->TotalApercu(), 2);
    QVERIFY(d->ImageApercu() == sansNotes);
    d->AllerPage(2);
    QVERIFY(d->ImageApercu() != sansNotes);
    d->MontrerApercu(false);

    // Notes without text take no page.
    b.travail.notes.rtf.clear();
    QVERIFY(d->Imprimer());
    QCOMPARE(Pages(TextePdf(b.imprimante.outputFileName())), 1);
}

void ImpressionGraphiqueTest::defaultsComeFromTheSettingsAndGoBack() {
    Banc b;
    OptionsImpression o;
    o.LireBits(OptionsImpression::BitNoirEtBlanc | OptionsImpression::BitSansGrilles |
               OptionsImpression::BitSansNumeroFenetres);
    auto d = b.Dialogue(o);
    QVERIFY(d->CaseNoirBlanc()->isChecked());
    QVERIFY(!d->CaseGrille()->isChecked());
    QVERIFY(d->CaseTitreGeneral()->isChecked());
    QVERIFY(d->CaseTitreFenetre()->isChecked());
    QVERIFY(!d->CaseNumeroFenetre()->isChecked());
    // " Courbes" carries the grids with it.
    d->CaseCourbes()->setChecked(false);
    d->CaseCourbes()->setChecked(true);
    QVERIFY(d->CaseGrille()->isChecked());

    d->CaseTitreGeneral()->setChecked(false);
    d->CaseGrille()->setChecked(false);
    d->EnregistrerDefauts();
    const int attendu = OptionsImpression::BitNoirEtBlanc | OptionsImpression::BitSansGrilles |
                        OptionsImpression::BitSansNumeroFenetres |
                        OptionsImpression::BitSansTitreGeneral;
    QCOMPARE(int(b.configuration.impression), attendu);
    StockageConfiguration relu;
    QCOMPARE(relu.LireEntier(QStringLiteral("Options"), QStringLiteral("Impression")).value_or(-1),
             qint64(attendu));

    // "Fenêtres": "Totalité" then each open window, the choice reaching the options.
    QCOMPARE(d->FenetresListe()->itemText(0), QStringLiteral("Totalité"));
    QCOMPARE(d->FenetresListe()->itemText(1), QStringLiteral("Fenêtre n° 1 : Essai"));
    d->FenetresListe()->setCurrentIndex(1);
    QCOMPARE(d->Options().fenetre, 1);
}

void ImpressionGraphiqueTest::captionNamesThePrinterOrTheFile() {
    Banc b;
    // F1 opens the printing page (a missing page would fall back to the home page).
    Aide::FixerDossier(QString());
    const QString page = Aide::Chemin(QStringLiteral("\\Fichiers\\impressionDocuments.htm"));
    QVERIFY(page.endsWith(QStringLiteral("/Fichiers/impressionDocuments.htm")));
    {
        PagesAide pages;
        auto d = b.Dialogue();
        QTest::keyClick(d.get(), Qt::Key_F1);
        QCOMPARE(pages.urls, QList<QUrl>{QUrl::fromLocalFile(page)});
    }
    QCOMPARE(TDialogueImpressionGraphique::Legende(b.imprimante),
             QStringLiteral(" IMPRIMANTE : sortie.pdf"));
    QCOMPARE(b.Dialogue()->windowTitle(), QStringLiteral(" IMPRIMANTE : sortie.pdf"));
}

void ImpressionGraphiqueTest::previewShowsEachPage() {
    Banc b;
    auto d = b.Dialogue();
    d->CaseParametrage()->setChecked(true);
    d->show();
    d->MontrerApercu(true);
    QCOMPARE(d->LibellePage()->text(), QStringLiteral("PAGE n° 1/2"));
    // The A4 page is taller than this screen: the preview, buttons included, stays on it.
    const QRect ecran = d->screen()->availableGeometry();
    QVERIFY(ecran.height() < 842);
    QVERIFY2(
        ecran.contains(d->frameGeometry()),
        qPrintable(QStringLiteral("%1 %2").arg(d->frameGeometry().height()).arg(ecran.height())));
    QVERIFY(d->ImageApercu().height() > d->ImageApercu().width());
    const QImage premiere = d->ImageApercu();
    d->AllerPage(2);
    QCOMPARE(d->LibellePage()->text(), QStringLiteral("PAGE n° 2/2"));
    // The report's page is not the windows' page, and both carry the frame (black pixels).
    QVERIFY(d->ImageApercu() != premiere);
    const QImage& image = d->ImageApercu();
    bool noir = false;
    for (int x = 0; x < image.width() && !noir; ++x)
        noir = qGray(image.pixel(x, image.height() / 2)) < 160;
    QVERIFY(noir);
    d->AllerPage(5);
    QCOMPARE(d->PageApercu(), 2);
    d->Paysage()->setChecked(true);
    d->AllerPage(1);
    QVERIFY(d->ImageApercu().width() > d->ImageApercu().height());
    d->MontrerApercu(false);
    QVERIFY(d->ImageApercu().isNull());
}

void ImpressionGraphiqueTest::deskPrintsWithoutAPrinterQueue() {
    BureauDeTest b;
    qputenv("PELAVORINE_CONFIG_DIR", b.dossier.path().toUtf8());
    b.MontrerBureau();
    b.travail.TableDesFenetres().Creer(1);
    b.fenetre->SynchroniserFenetres();
    b.fenetre->ActualiserMenus();
    // Whatever the machine's queues, a PDF file counts as a printer.
    QVERIFY(b.fenetre->Action(Commande::Imprimer)->isEnabled());
    QVERIFY(b.fenetre->Action(Commande::ConfigurerImprimante)->isEnabled());
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printer queues: the print would reach a real printer");

    // With no queue the print goes to a PDF file beside the work file.
    b.travail.fichierCourant = b.dossier.filePath(QStringLiteral("essai.PL2"));
    // Prints from the desk, answering its dialog; the dialog's caption.
    const auto imprimer = [&b] {
        QString legende;
        QTimer::singleShot(0, [&legende] {
            auto* d =
                qobject_cast<TDialogueImpressionGraphique*>(QApplication::activeModalWidget());
            if (!d) return;
            legende = d->windowTitle();
            if (d->Imprimer()) d->accept();
        });
        b.fenetre->Executer(Commande::Imprimer);
        return legende;
    };
    QCOMPARE(imprimer(), QStringLiteral(" IMPRIMANTE : essai.pdf"));
    const QString premier = b.dossier.filePath(QStringLiteral("essai.pdf"));
    QVERIFY(QFileInfo(premier).size() > 0);

    // A second print goes to a file of its own: the first one stays as it was.
    QFile f(premier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray avant = f.readAll();
    f.close();
    QCOMPARE(imprimer(), QStringLiteral(" IMPRIMANTE : essai-2.pdf"));
    QVERIFY(QFileInfo(b.dossier.filePath(QStringLiteral("essai-2.pdf"))).size() > 0);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), avant);
}

QTEST_MAIN(ImpressionGraphiqueTest)
#include "ImpressionGraphiqueTest.moc"
