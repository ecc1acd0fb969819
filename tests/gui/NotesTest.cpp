/*
 * Qt Test cases for the work's notes sheet, each on a fresh shown desk made in init and dropped in
 * cleanup. The sheet is opened through the desk's command and typed into key by key. The tests
 * check that its rich text goes into the work, survives writing and reading a work file, empties
 * on a new work, and shows after a read when the work's option asks for it. Others cover export to
 * text or RTF with a replace question, import of a read-only file, find and replace, Greek typing
 * with Alt+G, and printing to PDF. Boites answers message boxes through BoitesMessages'
 * interception and keeps their texts.
 */
#include "BureauDeTest.h"
#include "EnregistrementSansDialogue.h"

#include "core/files/FichierTravail.h"
#include "core/store/Genres.h"
#include "core/texte/LectureRtf.h"
#include "gui/app/GestionnairesNotes.h"
#include "gui/notes/EditeurNotes.h"
#include "gui/notes/TFicheNotes.h"
#include "gui/ui/BoitesMessages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTimer>

using namespace pelavorine;
using C = Commande;

namespace {

// Answers every box: questions by `oui`, and keeps the texts shown.
struct Boites {
    QStringList textes;
    bool oui = true;
    Boites() {
        // The button returned is the one pressed: Yes or No as oui says, or Ok when the box has
        // neither.
        BoitesMessages::FixerInterception([this](QMessageBox& boite, BoitesMessages::Genre) {
            textes << boite.text();
            if (QAbstractButton* b = boite.button(oui ? QMessageBox::Yes : QMessageBox::No))
                return b;
            return boite.button(QMessageBox::Ok);
        });
    }
    // Removed because the interception captures this, which would dangle after the object goes.
    ~Boites() { BoitesMessages::FixerInterception(nullptr); }
};

// Types a text key by key, accented letters too (sent with their text, as a keyboard does).
void Taper(QWidget* w, const QString& texte) {
    for (QChar c : texte) {
        // Key_unknown with the character as text makes the editor insert it, which also works for
        // letters such as œ that have no key code.
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &appui);
    }
}

} // namespace

class NotesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<BureauDeTest> b;

    // Null until the notes have been opened once.
    TFicheNotes* Fiche() { return b->fenetre->findChild<TFicheNotes*>(); }
    // Shows the notes through the desk's command.
    TFicheNotes* Ouvrir() {
        b->fenetre->Executer(C::FeuilleNotes);
        // Lets the command's events run so the sheet exists and is shown.
        QCoreApplication::processEvents();
        return Fiche();
    }

private slots:
    void init() {
        // A new desk per test, so no state passes from one test to the next.
        b = std::make_unique<BureauDeTest>();
        b->MontrerBureau();
    }
    void cleanup() { b.reset(); }

    void TypedNotesSurviveASaveAndReopen() {
        TFicheNotes* fiche = Ouvrir();
        QVERIFY(fiche && fiche->isVisible());
        QCOMPARE(fiche->windowTitle(), QStringLiteral(" Feuille de notes"));
        // Cleared so the check below shows that typing marks the work changed.
        b->travail.modifie = false;
        EditeurNotes* e = fiche->Editeur();
        e->setFocus();
        Taper(e, QStringLiteral("Début "));
        // Bold is turned on just before "gras" and off just after, so only that word is bold.
        fiche->Action(QStringLiteral("Gras"))->trigger();
        Taper(e, QStringLiteral("gras"));
        fiche->Action(QStringLiteral("Gras"))->trigger();
        QTest::keyClick(e, Qt::Key_Return);
        fiche->Action(QStringLiteral("Centré"))->trigger();
        Taper(e, QStringLiteral("œuf"));
        // Makes the second paragraph a list, checked after reading back.
        fiche->Action(QStringLiteral("Marques"))->trigger();
        QVERIFY(b->travail.modifie);
        QCOMPARE(fiche->TexteEtat(0), QStringLiteral("Ligne:   2   Col:   4"));
        QCOMPARE(fiche->TexteEtat(1), QStringLiteral("Modifié"));

        const QString nom = b->dossier.filePath("notes.PL2");
        // 0 is the success result, as for reading.
        QCOMPARE(FichierTravail::EcrireTravail(b->travail, nom, b->travail.conserves), 0);
        // A new work empties and closes the notes.
        b->fenetre->NouveauTravail(false);
        QVERIFY(!fiche->isVisible());
        QVERIFY(fiche->Editeur()->document()->isEmpty());
        QVERIFY(b->travail.notes.rtf.isEmpty());

        QCOMPARE(FichierTravail::LireTravail(b->travail, nom, FichierTravail::Toutes,
                                             b->travail.conserves),
                 0);
        QTextDocument* d = fiche->Editeur()->document();
        QCOMPARE(d->toPlainText(), QStringLiteral("Début gras\nœuf"));
        const QTextBlock premier = d->firstBlock();
        bool grasVu = false;
        // Across the first paragraph only the "gras" fragment is bold.
        for (auto i = premier.begin(); !i.atEnd(); ++i)
            if (i.fragment().text() == QStringLiteral("gras"))
                grasVu = i.fragment().charFormat().fontWeight() >= QFont::Bold;
            else
                QVERIFY(i.fragment().charFormat().fontWeight() < QFont::Bold);
        QVERIFY(grasVu);
        QVERIFY(premier.next().blockFormat().alignment() & Qt::AlignHCenter);
        QVERIFY(!premier.textList());
        QVERIFY(premier.next().textList());
        // Read without the option, the notes stay out of sight.
        QVERIFY(!fiche->isVisible());
    }

    void OptionShowsNotesAfterAWholeRead() {
        // Notes given directly as RTF, with the option that shows them after a whole read.
        b->travail.notes.rtf = "{\\rtf1 lues\\par}";
        b->travail.options |= option::NotesApresLecture;
        const QString nom = b->dossier.filePath("montrees.PL2");
        QCOMPARE(FichierTravail::EcrireTravail(b->travail, nom, b->travail.conserves), 0);
        QCOMPARE(FichierTravail::LireTravail(b->travail, nom, FichierTravail::Toutes,
                                             b->travail.conserves),
                 0);
        // The sheet may show only after further events, hence QTRY_VERIFY.
        QTRY_VERIFY(Fiche() && Fiche()->isVisible());
        QCOMPARE(Fiche()->Editeur()->toPlainText(), QStringLiteral("lues"));
        // Within the desk's window area, below its menu and icons.
        const QRect zone(b->fenetre->Zone()->mapToGlobal(QPoint()), b->fenetre->Zone()->size());
        QVERIFY(zone.contains(Fiche()->frameGeometry().topLeft()));
    }

    // The notes shown on reading do not move the work's windows: they stay where it saved them.
    void NotesShownOnReadingLeaveTheWindowsWhereTheyWereSaved() {
        EnregistrementSansDialogue dialogues;
        // The saving dialogs are replaced so that "Enregistrer sous" uses dialogues.nom without
        // asking.
        b->fenetre->FixerDialogues(&dialogues);
        dialogues.nom = b->dossier.filePath("places.PL2");
        b->travail.notes.rtf = "{\\rtf1 lues\\par}";
        b->travail.options |= option::NotesApresLecture;
        // A desk the screen holds whole, so that reading keeps its size.
        b->fenetre->resize(b->fenetre->screen()->availableGeometry().size() * 0.9);
        for (int n : {1, 2})
            b->travail.TableDesFenetres().Creer(n);
        b->fenetre->SynchroniserFenetres();
        b->Traiter();
        const QRect places[] = {{301, 0, 299, 337}, {0, 120, 280, 200}};
        for (int n : {1, 2}) {
            QMdiSubWindow* s = b->fenetre->SousFenetre(n);
            // Brought out of any maximised state so that the geometry set next holds.
            s->showNormal();
            s->setGeometry(places[n - 1]);
        }
        b->Traiter();
        b->fenetre->Executer(C::EnregistrerSous);
        b->Traiter();
        b->fenetre->NouveauTravail(false);
        b->Traiter();

        b->fenetre->OuvrirFichier(dialogues.nom);
        QTRY_VERIFY(Fiche() && Fiche()->isVisible());
        b->Traiter();
        for (int n : {1, 2})
            QCOMPARE(b->fenetre->SousFenetre(n)->geometry(), places[n - 1]);
        // Reading and showing the notes leave the work unchanged.
        QTRY_VERIFY(!b->fenetre->TravailModifie());
        // Unset because dialogues is local and goes at the end of the test.
        b->fenetre->FixerDialogues(nullptr);
    }

    void ExportNamesFollowTheTypeAndAskBeforeReplacing() {
        TFicheNotes* fiche = Ouvrir();
        fiche->Editeur()->setPlainText(QStringLiteral("ligne 1\nligne 2"));
        const QString base = b->dossier.filePath("compte");
        int type = 1;
        // The file question gives the base name and a type: 1 writes ".txt", 0 writes ".rtf".
        fiche->demanderFichier = [&](bool) { return std::pair{base, type}; };
        Boites boites;
        fiche->Exporter();
        QFile txt(base + ".txt");
        QVERIFY(txt.open(QIODevice::ReadOnly));
        // The text export ends lines with CRLF.
        QCOMPARE(txt.readAll(), QByteArray("ligne 1\r\nligne 2"));
        type = 0;
        fiche->Exporter();
        QVERIFY(QFileInfo::exists(base + ".rtf"));
        QVERIFY(boites.textes.isEmpty());

        // An existing file is replaced only after "Oui".
        fiche->Editeur()->setPlainText(QStringLiteral("autre"));
        // Replacing is refused, so the RTF file keeps the earlier two lines.
        boites.oui = false;
        fiche->Exporter();
        QCOMPARE(boites.textes, QStringList{"Remplacer " + base + ".rtf"});
        QFile rtf(base + ".rtf");
        QVERIFY(rtf.open(QIODevice::ReadOnly));
        QCOMPARE(rtf::EnTexte(rtf.readAll()), QStringLiteral("ligne 1\r\nligne 2"));

        // Imported back, a read-only file gives a read-only editor.
        QFile::setPermissions(base + ".txt", QFileDevice::ReadOwner);
        QVERIFY(fiche->ImporterFichier(base + ".txt"));
        QCOMPARE(fiche->Editeur()->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
        QVERIFY(fiche->Editeur()->isReadOnly());
        // The import also puts the text into the work's notes as RTF.
        QCOMPARE(rtf::EnTexte(b->travail.notes.rtf), QStringLiteral("ligne 1\r\nligne 2"));
    }

    void FindAndReplaceAskAsTheyGo() {
        TFicheNotes* fiche = Ouvrir();
        fiche->Editeur()->setPlainText(QStringLiteral("un chat, un chien, un chat"));
        Boites boites;
        // Replace the first "chat", keep the second.
        int reponses = 0;
        // Overrides Boites' answers: the first confirmation is Yes, every later one No.
        BoitesMessages::FixerInterception([&](QMessageBox& boite, BoitesMessages::Genre) {
            boites.textes << boite.text();
            return boite.button(reponses++ == 0 ? QMessageBox::Yes : QMessageBox::No);
        });
        // Every 20 ms, any modal dialog is filled and accepted: with two fields, "chat" is sought
        // and "tigre" put in; with one field, "loup" is sought.
        auto* dialogue = new QTimer(this);
        connect(dialogue, &QTimer::timeout, this, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                const auto champs = d->findChildren<QLineEdit*>();
                if (champs.size() >= 2) {
                    champs[0]->setText(QStringLiteral("chat"));
                    champs[1]->setText(QStringLiteral("tigre"));
                } else if (!champs.isEmpty()) {
                    champs[0]->setText(QStringLiteral("loup"));
                }
                d->accept();
            }
        });
        dialogue->start(20);
        fiche->Editeur()->moveCursor(QTextCursor::Start);
        // Two confirmations: the first "chat" becomes "tigre", the second stays.
        fiche->Remplacer();
        QCOMPARE(fiche->Editeur()->toPlainText(), QStringLiteral("un tigre, un chien, un chat"));
        QCOMPARE(boites.textes,
                 QStringList({"Confirmer le remplacement", "Confirmer le remplacement"}));
        boites.textes.clear();
        // The dialog now has one field, and "loup" is not in the text.
        fiche->Rechercher();
        // Stopped before the test ends so it no longer answers dialogs.
        dialogue->stop();
        QCOMPARE(boites.textes, QStringList{"Chaîne non trouvée"});
    }

    void AltTurnsGreekTypingOn() {
        TFicheNotes* fiche = Ouvrir();
        EditeurNotes* e = fiche->Editeur();
        e->setFocus();
        // Alt+G turns Greek typing on: "abp" gives "αβπ", and a second Alt+G brings back Latin
        // letters.
        QTest::keyClick(e, Qt::Key_G, Qt::AltModifier);
        QTest::keyClicks(e, QStringLiteral("abp"));
        QTest::keyClick(e, Qt::Key_G, Qt::AltModifier);
        QTest::keyClicks(e, QStringLiteral("a"));
        QCOMPARE(e->toPlainText(), QString::fromUtf8("αβπa"));
    }

    void PrintedNotesReadBackFromThePdf() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty()) QSKIP("pdftotext is not installed");
        TFicheNotes* fiche = Ouvrir();
        QString texte;
        // 120 lines, so the print has to go over more than one page.
        for (int i = 1; i <= 120; ++i)
            texte += QStringLiteral("Ligne %1 des notes\n").arg(i);
        fiche->Editeur()->setPlainText(texte);
        QPrinter imprimante;
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = b->dossier.filePath("notes.pdf");
        imprimante.setOutputFileName(pdf);
        Boites boites;
        // The print asks a confirmation, which Boites answers and keeps.
        QVERIFY(fiche->ImprimerSur(imprimante));
        QCOMPARE(boites.textes, QStringList{"Imprimer la feuille de notes"});
        QProcess p;
        p.start(pdftotext, {pdf, QStringLiteral("-")});
        // Waits at most 20 seconds for pdftotext.
        QVERIFY(p.waitForFinished(20000));
        const QString lu = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(lu.contains(QStringLiteral("Ligne 1 des notes")), qPrintable(lu.left(200)));
        QVERIFY2(lu.contains(QStringLiteral("Ligne 120 des notes")), qPrintable(lu.right(300)));
        // The text went on over more than one page, in order.
        QVERIFY(lu.count(QChar('\f')) >= 2);
        QVERIFY(lu.indexOf(QStringLiteral("Ligne 60 ")) < lu.indexOf(QStringLiteral("Ligne 61 ")));
    }
};

// Creates the application and runs every private slot, each between init and cleanup.
QTEST_MAIN(NotesTest)
#include "NotesTest.moc"
