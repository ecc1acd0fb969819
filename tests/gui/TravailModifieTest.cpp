#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "EnregistrementSansDialogue.h"
#include "core/bureau/CommandesBureau.h"
#include "gui/app/DialogueQuitter.h"
#include "gui/windows/DialoguePointeur.h"
#include "gui/windows/TFenCourbe.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace pelavorine;
using C = Commande;

namespace {

// A desk over a work saved as tp.PL2 in a folder of its own.
struct Bureau : BureauDeTest {
    EnregistrementSansDialogue dialogues;

    Bureau() {
        MontrerBureau();
        fenetre->FixerDialogues(&dialogues);
        dialogues.nom = dossier.filePath(QStringLiteral("tp.PL2"));
        Calculer({QStringLiteral("U=2*T")}, {"U"});
        fenetre->Executer(Commande::EnregistrerSous);
        Traiter();
    }
    ~Bureau() { DialoguePointeur::FixerInterception(nullptr); }

    // What the quit dialog is told; the dialog is answered "Annuler".
    bool QuitterAvertit() {
        bool avertit = false;
        fenetre->demanderQuitter = [&avertit](bool modifie) {
            avertit = modifie;
            return static_cast<int>(DialogueQuitter::Annuler);
        };
        fenetre->close();
        return avertit;
    }
};

struct Geste {
    const char* nom;
    std::function<void(Bureau&)> faire;
};

} // namespace

class TravailModifieTest : public QObject {
    Q_OBJECT
private slots:
    // Each change made on the desk, however it is made, reaches the quit dialog's warning.
    void everyChangeOnTheDeskWarnsAtTheQuit() {
        const QList<Geste> gestes = {
            {"a point pointed",
             [](Bureau& b) {
                 DialoguePointeur::FixerInterception(
                     [](DialoguePointeur& d) { d.BoutonSaisir()->click(); });
                 b.fenetre->Executer(C::Pointeur);
                 TFenCourbe* f = b.fenetre->Courbe(1);
                 const QPoint p = f->ZoneTrace().center();
                 QTest::mousePress(f, Qt::LeftButton, {}, p);
                 QTest::mouseRelease(f, Qt::LeftButton, {}, p);
                 b.fenetre->Executer(C::AnnulerOutil);
             }},
            {"a window moved",
             [](Bureau& b) {
                 QMdiSubWindow* s = b.fenetre->SousFenetre(1);
                 s->showNormal();
                 s->move(s->pos() + QPoint(37, 23));
             }},
            {"a second window",
             [](Bureau& b) {
                 b.travail.TableDesFenetres().Creer(2);
                 b.fenetre->SynchroniserFenetres();
             }},
            {"the sheet run again on other lines",
             [](Bureau& b) {
                 b.Calculer({QStringLiteral("U=3*T")}, {"U"});
                 b.travail.modifie = false; // the digest alone must see it
             }},
        };
        for (const Geste& g : gestes) {
            Bureau b;
            QVERIFY2(!b.fenetre->TravailModifie(), g.nom);
            g.faire(b);
            b.Traiter();
            QVERIFY2(b.QuitterAvertit(), g.nom);
        }
    }

    // Nothing that leaves the work as its file holds it warns.
    void whatChangesNothingDoesNotWarn() {
        BoitesAuto boites;
        Bureau b;
        QVERIFY(!b.QuitterAvertit());
        b.fenetre->resize(b.fenetre->size() - QSize(60, 40));
        b.fenetre->Executer(C::RafraichirFenetre);
        b.Traiter();
        QVERIFY(!b.QuitterAvertit());

        // Read again, the work is as its file once the desk has settled.
        b.travail.modifie = true;
        b.fenetre->OuvrirFichier(b.dialogues.nom);
        b.Traiter();
        QTRY_VERIFY(!b.fenetre->TravailModifie());
        QVERIFY(!b.QuitterAvertit());

        // So is a new work, once begun.
        b.fenetre->NouveauTravail(false);
        b.Traiter();
        QTRY_VERIFY(!b.fenetre->TravailModifie());
    }
};

QTEST_MAIN(TravailModifieTest)
#include "TravailModifieTest.moc"
