#include "BoitesAuto.h"
#include "BureauDeTest.h"
#include "PixelsDeTest.h"
#include "core/analysis/SyntheseHarmonique.h"
#include "core/windows/DonneesFenetre.h"
#include "gui/analysis/OutilSynthese.h"
#include "gui/analysis/TFicheSynthese.h"
#include "gui/analysis/TableauComposantes.h"
#include "gui/app/LigneEtat.h"
#include "gui/ui/ChampChaine.h"
#include "gui/ui/ChampReel.h"
#include "gui/windows/ReparteurOutils.h"
#include "gui/windows/TFenCourbe.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <numbers>
#include <vector>

using namespace pelavorine;
using C = Commande;

namespace {

const QColor kRouge(255, 0, 0);

void ChoisirSource(TFicheSynthese* d, const char* nom) {
    QComboBox* liste = d->ComboBoxSource();
    for (int i = 0; i < liste->count(); ++i)
        if (liste->itemText(i).trimmed() == QLatin1String(nom)) liste->setCurrentIndex(i);
}

// A desk whose sheet computes a 50 Hz sine of 2 V on the 200 points of the time base, shown
// in window 1.
struct Bureau : BureauDeTest {
    Bureau() {
        MontrerBureau();
        Calculer({QStringLiteral("U=2*SIN(2*PI*50*T)")}, {"U"});
    }

    TFicheSynthese* Dialogue() {
        for (TFicheSynthese* d : fenetre->findChildren<TFicheSynthese*>())
            if (d->isVisible()) return d;
        return nullptr;
    }
    TFicheSynthese* Ouvrir() {
        fenetre->Action(C::SyntheseHarmonique)->trigger();
        QCoreApplication::processEvents();
        return Dialogue();
    }
    // The dialog on the sine U, with Ok.
    void Commencer(int forme = 0) {
        TFicheSynthese* d = Ouvrir();
        QVERIFY(d);
        ChoisirSource(d, "U");
        QVERIFY(d->ComboBoxSource()->currentIndex() > 0);
        if (forme) d->BoutonForme(forme)->click();
        d->Bouton("BoutonOk")->click();
        Traiter();
        QVERIFY(fenetre->Outils().Actif(outil::Synthese));
    }

    EnregistrementSynthese& Record() { return *travail.synthese; }
    TFenCourbe* Sinus() { return fenetre->Courbe(Record().fenetreSinus); }
    TypeId* Serie(const QString& nom) {
        return travail.Variables().Variable(travail.Variables().IndexVariable(nom));
    }
    TypeId* Destination() { return Serie(Record().destination); }
    QMdiSubWindow* SousTableau() {
        for (QMdiSubWindow* s : fenetre->Zone()->subWindowList())
            if (qobject_cast<TableauComposantes*>(s->widget())) return s;
        return nullptr;
    }
    OutilSynthese* Outil() {
        return dynamic_cast<OutilSynthese*>(fenetre->Outils().Outil(outil::Synthese));
    }
};

std::vector<double> Points(const TypeId* v) {
    std::vector<double> points;
    for (int j = 1; j <= v->NbPoints; ++j)
        points.push_back(v->LirePoint(j));
    return points;
}

} // namespace

class SyntheseTest : public QObject {
    Q_OBJECT
private slots:
    void dialogPagesAndItsRefusal();
    void editingAComponentRebuildsTheSignal();
    void endingGivesTheDeskBack();
    void mosaicPlacesTheWindowsForTheEditingOnly();
    void aNewWorkEndsTheEditingFirst();
    void manualSequenceAsksBeforeEachTerm();
    void sequenceFromThePopupStopsOnEscape();
};

void SyntheseTest::dialogPagesAndItsRefusal() {
    BoitesAuto boites;
    Bureau b;
    TFicheSynthese* d = b.Ouvrir();
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Synthese harmonique"));
    QStringList pages;
    for (int i = 0; i < d->Pages()->count(); ++i)
        pages << d->Pages()->tabText(i);
    QCOMPARE(pages, QStringList({QStringLiteral("Définition"), QStringLiteral("Propriétés"),
                                 QStringLiteral("Mosaïques"), QStringLiteral("Sequence")}));
    QCOMPARE(d->SpinEditValidite()->toolTip(), QStringLiteral("de 0 à 10%"));
    QCOMPARE(d->ComboBoxSource()->itemText(0), QStringLiteral("[Nouveau spectre]"));
    for (const char* nom : {"BoutonOk", "BoutonAnnuler", "BoutonAide", "BoutonSequence"})
        QVERIFY2(d->Bouton(nom), nom);
    QVERIFY(d->findChild<QPushButton*>(QStringLiteral("BoutonCouleurDestin")));
    QVERIFY(d->findChild<QComboBox*>(QStringLiteral("ComboBoxStyleDestin")));
    QVERIFY(d->BoutonForme(6));
    // The default destination is named from "Synthé".
    QCOMPARE(d->EditNomDestin()->text(), QStringLiteral("Synthé"));

    // "Séquence" on a new spectrum: nothing to rebuild, the dialog stays.
    d->Bouton("BoutonSequence")->click();
    QCOMPARE(boites.textes,
             QStringList{QStringLiteral("Choisir d'abord un signal à reconstruire")});
    QVERIFY(d->isVisible());
    QVERIFY(!b.fenetre->Outils().Actif(outil::Synthese));
    d->Bouton("BoutonAnnuler")->click();
    QVERIFY(!b.Dialogue());
}

void SyntheseTest::editingAComponentRebuildsTheSignal() {
    BoitesAuto boites;
    Bureau b;
    b.Commencer();
    if (QTest::currentTestFailed()) return;
    QVERIFY(boites.textes.isEmpty());
    EnregistrementSynthese& e = b.Record();
    const int M = e.M;
    QCOMPARE(M, 256); // 200 points, resampled to the next power of two

    // Windows 10 and 11 hold the series, titled for the synthesis, in the editing family.
    const std::pair<int, const char*> spectres[] = {{10, "Série sinus"}, {11, "SerieCosinus"}};
    for (const auto& [n, titre] : spectres) {
        const DonneesFenetre* w = b.travail.TableDesFenetres().Donnees(n);
        QVERIFY(w && b.fenetre->Courbe(n));
        QCOMPARE(w->famille, OutilSynthese::FamilleEdition);
        QCOMPARE(w->titreUtilisateur, QString::fromUtf8(titre));
    }
    // The status line shows the synthesis tabs; the desk knows the synthesis is under way.
    LigneEtat* etat = b.fenetre->Etat();
    QCOMPARE(etat->Classeur()->currentIndex(), int(LigneEtat::PageSynthese));
    QCOMPARE(etat->OngletsSynthese()->count(), 4);
    QVERIFY(etat->OngletsSynthese()->height() > 0);
    QCOMPARE(etat->OngletsSynthese()->tabText(3), QStringLiteral("Valeurs"));
    QVERIFY(!b.fenetre->Action(C::MesuresAutomatiques)->isEnabled());

    // The table: M div 2 + 1 rows, the frequencies in Hz.
    QMdiSubWindow* sous = b.SousTableau();
    QVERIFY(sous);
    QCOMPARE(sous->windowTitle(), QStringLiteral(" Composantes spectrales"));
    auto* tableau = qobject_cast<TableauComposantes*>(sous->widget());
    QVERIFY(sous->width() >= tableau->LargeurUtile());
    QAbstractItemModel* modele = tableau->model();
    QCOMPARE(modele->rowCount(), M / 2 + 1);
    QStringList entetes;
    for (int c = 0; c < 4; ++c)
        entetes << modele->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(entetes, QStringList({QStringLiteral("n°"), QStringLiteral("F (Hz)"),
                                   QStringLiteral("Sinus"), QStringLiteral("Cosinus")}));
    QVERIFY(modele->data(modele->index(1, 1)).toString().endsWith(QStringLiteral("Hz")));

    // A left click in the sine window sets the component under the mouse to the mouse's value.
    TFenCourbe* f = b.Sinus();
    QVERIFY(f);
    f->SelectionnerMonde();
    const Projection& m = f->Monde();
    const int k = 3;
    const double df = e.analyse.df;
    const QPoint p(m.WPX((k - 1) * df), m.WPY(0.4 * m.Ymax() + 0.6 * m.Ymin()));
    QVERIFY2(p.x() > m.L() && p.x() < m.W() - 1, "component 3 lies in the plot");
    TypeId* sinus = b.Serie(e.nomSinus);
    QVERIFY(sinus);
    const double avant = sinus->LirePoint(k);
    const std::vector<double> signalAvant = Points(b.Destination());
    const QString texteAvant = modele->data(modele->index(k - 1, 2)).toString();
    QTest::mouseClick(f, Qt::LeftButton, {}, p);
    b.Traiter();
    const double v = m.PWY(p.y());
    QCOMPARE(sinus->LirePoint(k), v);
    QCOMPARE(sinus->LirePoint(M - k + 2), -v);
    QVERIFY(modele->data(modele->index(k - 1, 2)).toString() != texteAvant);

    // The rebuilt signal gained exactly that sine: (v − before)·sin(2π(k − 1)(j − 1)/M).
    const std::vector<double> signalApres = Points(b.Destination());
    QCOMPARE(signalApres.size(), std::size_t(M));
    QCOMPARE(signalAvant.size(), std::size_t(M));
    for (int j = 1; j <= M; ++j) {
        const double ajout = (v - avant) * std::sin(2 * std::numbers::pi * (k - 1) * (j - 1) / M);
        const double ecart = signalApres[std::size_t(j - 1)] - signalAvant[std::size_t(j - 1)];
        QVERIFY2(std::fabs(ecart - ajout) < 1e-9, qPrintable(QString::number(j)));
    }
    // The component is marked by a red X.
    f->SelectionnerMonde();
    const QPoint x(f->Monde().WPX((k - 1) * df), f->Monde().WPY(v));
    // (Off the red stick of the component itself.)
    const int gauche = Pixels(f->Image(), QRect(x - QPoint(5, 5), x + QPoint(-2, 5)), kRouge);
    const int droite = Pixels(f->Image(), QRect(x - QPoint(-2, 5), x + QPoint(5, 5)), kRouge);
    QVERIFY2(gauche >= 12 && droite >= 12,
             qPrintable(QStringLiteral("%1 %2").arg(gauche).arg(droite)));

    // A second change, then Alt+Backspace twice: the second one goes first.
    TypeId* cosinus = b.Serie(e.nomCosinus);
    const double cosAvant = cosinus->LirePoint(1);
    TFenCourbe* fc = b.fenetre->Courbe(e.fenetreCosinus);
    fc->SelectionnerMonde();
    QTest::mouseClick(fc, Qt::LeftButton, {},
                      QPoint(fc->Monde().WPX(0), fc->Monde().WPY(0.5 * fc->Monde().Ymax())));
    b.Traiter();
    QVERIFY(cosinus->LirePoint(1) != cosAvant);
    QTest::keyClick(f, Qt::Key_Backspace, Qt::AltModifier);
    b.Traiter();
    QCOMPARE(cosinus->LirePoint(1), cosAvant);
    QCOMPARE(sinus->LirePoint(k), v);
    QTest::keyClick(f, Qt::Key_Backspace, Qt::AltModifier);
    b.Traiter();
    QCOMPARE(sinus->LirePoint(k), avant);
    const std::vector<double> signalRepris = Points(b.Destination());
    for (int j = 0; j < M; ++j)
        QVERIFY(std::fabs(signalRepris[std::size_t(j)] - signalAvant[std::size_t(j)]) < 1e-9);

    // Over the sine window the mouse reads the component under it; Delete clears it.
    QTest::mouseMove(f, p);
    QVERIFY2(etat->InfoSynthese()->text().startsWith(QStringLiteral(" n° 3   X=")),
             qPrintable(etat->InfoSynthese()->text()));
    QTest::keyClick(f, Qt::Key_Delete);
    b.Traiter();
    QCOMPARE(sinus->LirePoint(k), 0.0);
    QCOMPARE(sinus->LirePoint(M - k + 2), 0.0);

    // A cell of the table chosen marks its component; the tabs lead to the windows.
    tableau->setCurrentIndex(modele->index(4, 3));
    QVERIFY2(etat->InfoSynthese()->text().startsWith(QStringLiteral(" n° 5   X=")),
             qPrintable(etat->InfoSynthese()->text()));
    emit etat->OngletsSynthese()->tabBarClicked(1);
    QCOMPARE(b.travail.TableDesFenetres().FenetreCourante(), e.fenetreSinus);

    // A typed cell sets its component; a text that is no number is refused.
    const double cosK = cosinus->LirePoint(k);
    const QModelIndex cellule = modele->index(k - 1, 3);
    QVERIFY(modele->setData(cellule, QStringLiteral("0.5")));
    QCOMPARE(cosinus->LirePoint(k), 0.5);
    QVERIFY(!modele->setData(cellule, QStringLiteral("abc")));
    QCOMPARE(boites.textes.last(), QStringLiteral("Erreur de syntaxe"));
    QCOMPARE(cosinus->LirePoint(k), 0.5);
    // "Reprise du spectre initial", confirmed: the source's spectrum again.
    b.Outil()->Item(QStringLiteral("ItemReprise"))->trigger();
    b.Traiter();
    QCOMPARE(boites.textes.last(), QStringLiteral("Reprendre le spectre initial"));
    QCOMPARE(b.Serie(e.nomCosinus)->LirePoint(k), cosK);
    QCOMPARE(b.Serie(e.nomSinus)->LirePoint(k), avant);

    // The right button: the synthesis menu, "Emettre" there but disabled.
    QMenu* menu = b.Outil()->Menu();
    QTest::mouseClick(f, Qt::RightButton, {}, p);
    QTRY_VERIFY(menu->isVisible());
    QAction* emettre = b.Outil()->Item(QStringLiteral("MenuSyntheseEmission"));
    QVERIFY(emettre && !emettre->isEnabled());
    QCOMPARE(emettre->text(), QStringLiteral("Emettre"));
    menu->hide();
}

void SyntheseTest::endingGivesTheDeskBack() {
    BoitesAuto boites;
    Bureau b;
    const int u = b.Slot("U");
    QVERIFY(b.fenetre->Action(C::MesuresAutomatiques)->isEnabled());
    b.Commencer();
    EnregistrementSynthese& e = b.Record();
    const QString sinus = e.nomSinus;
    // The destination's window shows it alone meanwhile.
    QVERIFY(!(b.travail.Variables().Variable(u)->Fenetres & TableFenetres::Bit(1)));

    // Escape, answered "Oui": everything comes back.
    QTest::keyClick(b.Sinus(), Qt::Key_Escape);
    QCOMPARE(boites.textes, QStringList{QStringLiteral("Terminer la synthèse")});
    b.Traiter();
    QVERIFY(!b.fenetre->Outils().Actif(outil::Synthese));
    QCOMPARE(b.fenetre->Etat()->Classeur()->currentIndex(), int(LigneEtat::PageFenetres));
    QTRY_VERIFY(!b.SousTableau());
    QVERIFY(b.fenetre->Action(C::MesuresAutomatiques)->isEnabled());
    QVERIFY(b.travail.Variables().Variable(u)->Fenetres & TableFenetres::Bit(1));
    QCOMPARE(b.travail.TableDesFenetres().Donnees(10)->famille, DonneesFenetre::FamilleAnalyse);
    QVERIFY(b.Serie(sinus)); // " Conserver les variables spectres" is on
    QCOMPARE(b.Destination()->NbPoints, 200);
    // A click in the former spectrum window edits nothing any more.
    TFenCourbe* f = b.fenetre->Courbe(10);
    const std::vector<double> points = Points(b.Serie(sinus));
    QTest::mouseClick(f, Qt::LeftButton, {}, f->ZoneTrace().center());
    b.Traiter();
    QCOMPARE(Points(b.Serie(sinus)), points);
}

void SyntheseTest::mosaicPlacesTheWindowsForTheEditingOnly() {
    BoitesAuto boites;
    Bureau b;
    QMdiSubWindow* s1 = b.fenetre->SousFenetre(1);
    if (s1->isMaximized()) s1->showNormal();
    s1->setGeometry(30, 20, 400, 300);
    const QRect avant = s1->geometry();
    b.Commencer(3);
    if (QTest::currentTestFailed()) return;
    const QSize client = b.fenetre->ZoneClient();
    const auto millemes = [&](const QRect& r) {
        return QRect(r.x() * client.width() / 1000, r.y() * client.height() / 1000,
                     r.width() * client.width() / 1000, r.height() * client.height() / 1000);
    };
    const FormeMosaiqueSynthese& trois = SyntheseHarmonique::Mosaiques()[2];
    QCOMPARE(s1->geometry(), millemes(trois.signal));
    QCOMPARE(b.fenetre->SousFenetre(10)->geometry(), millemes(trois.sinus));
    QCOMPARE(b.SousTableau()->geometry(), millemes(trois.tableau));

    // An edited component, then another shape from the menu: the windows move, the edit stays.
    TFenCourbe* f = b.fenetre->Courbe(b.Record().fenetreCosinus);
    f->SelectionnerMonde();
    QTest::mouseClick(f, Qt::LeftButton, {},
                      QPoint(f->Monde().WPX(0), f->Monde().WPY(0.5 * f->Monde().Ymax())));
    b.Traiter();
    TypeId* cosinus = b.Serie(b.Record().nomCosinus);
    const double edite = cosinus->LirePoint(1);
    QVERIFY(edite != 0);
    b.Outil()->Item(QStringLiteral("ItemMosaique"))->trigger();
    QCoreApplication::processEvents();
    TFicheSynthese* d = b.Dialogue();
    QVERIFY(d);
    QCOMPARE(d->Pages()->currentIndex(), int(TFicheSynthese::PageMosaiques));
    d->BoutonForme(1)->click();
    d->Bouton("BoutonOk")->click();
    b.Traiter();
    QCOMPARE(s1->geometry(), millemes(SyntheseHarmonique::Mosaiques()[0].signal));
    QCOMPARE(b.Serie(b.Record().nomCosinus)->LirePoint(1), edite);

    // The end puts window 1 back where it was before the first shape.
    QTest::keyClick(b.Sinus(), Qt::Key_Escape);
    b.Traiter();
    QCOMPARE(s1->geometry(), avant);
}

// The editing's record goes with the work: a new work ends the editing before, so that no
// tool is left on a record that is gone.
void SyntheseTest::aNewWorkEndsTheEditingFirst() {
    BoitesAuto boites;
    Bureau b;
    b.Commencer();
    if (QTest::currentTestFailed()) return;
    b.fenetre->NouveauTravail(false);
    b.Traiter();
    QVERIFY(!b.fenetre->Outils().Actif(outil::Synthese));
    QVERIFY(!b.Outil()->EnEdition());
    QTRY_VERIFY(!b.SousTableau());
    QCOMPARE(b.fenetre->Etat()->Classeur()->currentIndex(), int(LigneEtat::PageFenetres));
    // The mouse over a window of the new work edits nothing.
    TFenCourbe* f = b.fenetre->Courbe(1);
    QVERIFY(f);
    QTest::mouseMove(f, f->ZoneTrace().center());
    QTest::mouseClick(f, Qt::LeftButton, {}, f->ZoneTrace().center());
    QVERIFY(!b.travail.synthese);
}

void SyntheseTest::manualSequenceAsksBeforeEachTerm() {
    Bureau b;
    // "Continuer" answered "Oui" twice, then "Non".
    QStringList textes;
    BoitesMessages::FixerInterception([&textes](QMessageBox& boite, BoitesMessages::Genre) {
        textes << boite.text();
        return boite.button(textes.count(QStringLiteral("Continuer")) < 3 ? QMessageBox::Yes
                                                                          : QMessageBox::No);
    });
    TFicheSynthese* d = b.Ouvrir();
    QVERIFY(d);
    ChoisirSource(d, "U");
    d->RadioManuelle()->click();
    d->SpinTermes()->setValue(10);
    d->Bouton("BoutonSequence")->click();
    QTRY_COMPARE(textes.count(QStringLiteral("Continuer")), 3);
    QTRY_VERIFY(!b.fenetre->Outils().Actif(outil::SyntheseSuite));
    BoitesMessages::FixerInterception(nullptr);
    // The sequence stopped after its third term; the editing goes on, with its options back.
    QVERIFY(b.fenetre->Outils().Actif(outil::Synthese));
    QVERIFY(b.Record().recalculAutomatique);
    QVERIFY(b.Record().echellesAutomatiques);
    QCOMPARE(b.fenetre->Etat()->Classeur()->currentIndex(), int(LigneEtat::PageSynthese));
    QCOMPARE(OutilSynthese::Delai(-1), 200);
    QCOMPARE(OutilSynthese::Delai(0.25), 250);
}

void SyntheseTest::sequenceFromThePopupStopsOnEscape() {
    BoitesAuto boites;
    Bureau b;
    b.Commencer();
    if (QTest::currentTestFailed()) return;
    // The info line's texts; the first one is answered by Escape, during the wait.
    ReparteurOutils& outils = b.fenetre->Outils();
    QStringList infos;
    const auto ligne = outils.ligneInfo;
    outils.ligneInfo = [&](const QString& texte, const QColor& couleur) {
        if (infos.isEmpty())
            QTimer::singleShot(0, b.Sinus(), [&b] { QTest::keyClick(b.Sinus(), Qt::Key_Escape); });
        infos << texte;
        ligne(texte, couleur);
    };

    // "Séquence de synthèse" shows the sequence page alone; its "Ok" starts the sequence.
    b.Outil()->Item(QStringLiteral("ItemSequence"))->trigger();
    QCoreApplication::processEvents();
    TFicheSynthese* d = b.Dialogue();
    QVERIFY(d);
    QCOMPARE(d->Pages()->currentIndex(), int(TFicheSynthese::PageSequence));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!d->Pages()->isTabVisible(i));
    d->RadioAutomatique()->click();
    d->EditTemporisation()->setText(QStringLiteral("30"));
    d->Bouton("BoutonOk")->click();
    QElapsedTimer montre;
    montre.start();
    QTRY_COMPARE(infos.size(), 2);
    QVERIFY(montre.elapsed() < 20000); // the 30 s wait did not run out
    QCOMPARE(infos, QStringList({SyntheseHarmonique::TexteSequence(1), QString()}));
    QVERIFY(!outils.Actif(outil::SyntheseSuite));
    // Escape stopped the sequence only: no question, the editing goes on.
    QVERIFY(boites.textes.isEmpty());
    QVERIFY(outils.Actif(outil::Synthese));
    outils.ligneInfo = ligne;
}

QTEST_MAIN(SyntheseTest)
#include "SyntheseTest.moc"
