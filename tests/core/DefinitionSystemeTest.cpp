/*
 * Tests the system-definition dialog (`DefinitionSysteme`) and the card test (`TestCarte`) against
 * libraries copied into a temporary folder. It also checks how `LectureConfiguration` picks the
 * interface at start. Pure rules are checked on fixed tables: the delay field, address text,
 * waveforms, sample periods, texts and scales. Fixture tests call `Demarrer` to list, select and
 * load a stem and rebuild the work over it, then `Dialogue` to open the dialog whose reset
 * callback is counted. `HoteScripte` records every message by kind and plays the answers put in
 * `reponses`, so each close can be checked by the questions it asked. `Banc` entry points read the
 * global `banc`, which must point to a live `Banc` while the layer uses them.
 */
#include "core/configuration/DefinitionSysteme.h"
#include "core/configuration/Configuration.h"
#include "core/configuration/LectureConfiguration.h"
#include "core/configuration/StockageConfiguration.h"
#include "core/interface/CoucheInterface.h"
#include "core/interface/TestCarte.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace pelavorine;

namespace {

using Genre = HoteScripte::Genre;

// Path of the built simulated library, given by the build as `PELAVORINE_SIMULATION_SO`; the
// fixture copies it twice.
const QString Simulation = QStringLiteral(PELAVORINE_SIMULATION_SO);
// Joins the build's test-library folder and a file name, e.g. "ABSENTE.so" or "INCOMPLETE.so", for
// libraries the tests copy in when needed.
QString BibliothequeTest(const char* nom) {
    return QStringLiteral(PELAVORINE_INTERFACES_TEST "/") + QString::fromLatin1(nom);
}

// An interface behind plain entry points, for what the simulated one does not show: one
// output from 0 to 5 V, a delay of 150, an I/O address, no version text.
struct Banc {
    // Descriptor handed out by `RenvoyerBanc`; the test writes its name, channel bounds and
    // address, and the dialog writes addresses back into it.
    TypeSysteme systeme{};
    // At 150 the delay is above 100, so `RegleTempo` gives the nanosecond field (minimum 2500); -1
    // hides the field.
    int tempo = 150;
};
// Every `Banc` entry point dereferences this pointer; a test sets it before `Utiliser` and resets
// it to nullptr once the layer no longer calls them.
Banc* banc = nullptr;

TypeSysteme* RenvoyerBanc() {
    return &banc->systeme;
}
// Read and write go through `banc`, so a test can change `b.tempo` directly and the next `Decrire`
// sees it.
int32_t TempoBanc() {
    return banc->tempo;
}
void EcrireTempoBanc(int32_t t) {
    banc->tempo = t;
}
// Channel and calibre arguments are ignored: every output reports 0..5 V.
void LimitesBanc(uint8_t, uint8_t, double* minimum, double* maximum) {
    *minimum = 0.0;
    *maximum = 5.0;
}
// An empty text for every query; the dialog still shows "Version du pilote : 1.00" for this
// interface, against "1.0" for the simulated one.
const char* InfosBanc(int32_t, int32_t, int32_t) {
    return "";
}
// Not in real time: the minimal-period table is built without its pauses.
int32_t EtatBanc(int32_t bit) {
    // Returns 1 only for that bit, 0 for any other state bit asked.
    return bit == PELAVORINE_ETAT_HORS_TEMPS_REEL;
}

// Starts from the no-system entry points and replaces six of them; every other entry point keeps
// its no-system value.
PointsEntree EntreesBanc() {
    PointsEntree e = CoucheInterface::EntreesSansSysteme();
    e.RenvoyerSysteme = RenvoyerBanc;
    e.LireTempo = TempoBanc;
    e.EcrireTempo = EcrireTempoBanc;
    e.LimitesCalibreSA = LimitesBanc;
    e.LireInfos = InfosBanc;
    e.OkEtatSysteme = EtatBanc;
    return e;
}

// A work whose interfaces come from a folder of the test's own (SIMULATION.so and a copy,
// AUTRE.so), with its configuration store and a count of the work's resets.
class DefinitionSystemeTest : public ::testing::Test {
public:
    // The single temporary folder serves as all five configuration folders, holds the copied
    // libraries and receives config/Pelavorine2003.ini.
    QTemporaryDir dossier;
    HoteScripte hote;
    // Declared after `hote` and before nothing that uses it, so `hote` is built first; likewise
    // `dossier` precedes `configuration` and `stockage`, which read its path.
    Travail travail{hote};
    Configuration configuration{
        {dossier.path(), dossier.path(), dossier.path(), dossier.path(), dossier.path()}};
    StockageConfiguration stockage{dossier.filePath(QStringLiteral("config/Pelavorine2003.ini"))};
    // Counted by the dialog's reset callback; tests zero it before each case.
    int reinitialisations = 0;

    void SetUp() override {
        // Set in the environment before any library in the folder is loaded by a test.
        qputenv("PELAVORINE_SIMULATION_FAST", "1");
        ASSERT_TRUE(dossier.isValid());
        // Two copies of the same library under two stems make a second loadable system, so a
        // switch from SIMULATION to AUTRE can be tested; both report the name SIMULATION.
        Copier(Simulation, "SIMULATION.so");
        Copier(Simulation, "AUTRE.so");
    }

    void Copier(const QString& source, const char* nom) {
        // A missing build output fails with its path printed rather than as a failed copy.
        ASSERT_TRUE(QFile::exists(source)) << source.toStdString();
        ASSERT_TRUE(QFile::copy(source, dossier.filePath(QString::fromLatin1(nom))));
    }

    CoucheInterface& Couche() { return travail.Interface(); }

    // The program as started on `souche`, its work built over that system's channels.
    void Demarrer(const QString& souche = QStringLiteral("SIMULATION")) {
        // Lists the folder with `souche` as the preferred stem, then selects and loads it. The
        // configuration records the stem and whether a system is present. `FixerVoies` must come
        // before the rebuild, so that the rebuilt work has the loaded system's channels.
        Couche().Lister({dossier.path()}, souche);
        Couche().Selectionner(souche);
        Couche().Charger();
        configuration.systeme = Couche().SoucheConfiguree();
        configuration.interfacePresente = !Couche().SansSysteme();
        travail.FixerVoies(Couche().Description());
        travail.ReinitialiserTravail(0, Travail::ToutReconstruire);
    }

    // `premier` marks the first start; the callback counts the reset and rebuilds the work as
    // `Demarrer` does.
    DefinitionSysteme Dialogue(bool premier = false) {
        return DefinitionSysteme(travail, configuration, stockage, premier, [this] {
            ++reinitialisations;
            travail.ReinitialiserTravail(0, Travail::ToutReconstruire);
        });
    }

    // Position of a stem among the layer's stems, the index `ChoisirSysteme` and `SystemeChoisi`
    // use; -1 when the stem is not listed.
    int Index(const char* souche) {
        return static_cast<int>(Couche().Souches().indexOf(QString::fromLatin1(souche)));
    }
    // "<rien>" stands for an absent key, so an expectation can tell "never written" from a written
    // empty text.
    QString Stocke(const char* groupe, const char* nom) {
        return stockage.LireTexte(QString::fromLatin1(groupe), QString::fromLatin1(nom))
            .value_or(QStringLiteral("<rien>"));
    }
};

// The boundary is between 100 and 101: up to 100 the field is 0..10 µs by 1, from 101 it is
// 2500..15000 ns by 50; -1 hides it, and the value is always the delay read.
TEST(DefinitionSystemeRegles, DelayFieldFollowsTheDelayRead) {
    struct Cas {
        int tempo;
        bool visible;
        int minimum, maximum, pas;
        QString unite;
    };
    for (const Cas& c :
         {Cas{0, true, 0, 10, 1, "µs par entrée"}, Cas{100, true, 0, 10, 1, "µs par entrée"},
          Cas{101, true, 2500, 15000, 50, "ns par entrée"},
          Cas{150, true, 2500, 15000, 50, "ns par entrée"},
          Cas{-1, false, 0, 10, 1, "µs par entrée"}}) {
        const auto t = DefinitionSysteme::RegleTempo(c.tempo);
        EXPECT_EQ(t.visible, c.visible) << c.tempo;
        EXPECT_EQ(t.minimum, c.minimum) << c.tempo;
        EXPECT_EQ(t.maximum, c.maximum) << c.tempo;
        EXPECT_EQ(t.pas, c.pas) << c.tempo;
        EXPECT_EQ(t.unite, c.unite) << c.tempo;
        EXPECT_EQ(t.valeur, c.tempo);
    }
}

// Text is trimmed, then read as decimal or as hexadecimal after a "$". A sign, a space after "$",
// a letter O, "0x" or a bare "$" are refused. `TexteAdresse` writes uppercase hexadecimal with at
// least three digits: 0x1F gives "$01F", 0x3F8A keeps four.
TEST(DefinitionSystemeRegles, AddressesReadAsDecimalOrDollarHexadecimal) {
    struct Cas {
        QString texte;
        std::optional<int> adresse;
    };
    for (const Cas& c : {Cas{"$220", 0x220}, Cas{" $3f8 ", 0x3F8}, Cas{"544", 544}, Cas{"0", 0},
                         Cas{"$", {}}, Cas{"$-1", {}}, Cas{"$ 20", {}}, Cas{"-5", {}},
                         Cas{"22O", {}}, Cas{"", {}}, Cas{"0x220", {}}})
        EXPECT_EQ(DefinitionSysteme::LireAdresse(c.texte), c.adresse) << c.texte.toStdString();
    EXPECT_EQ(DefinitionSysteme::TexteAdresse(0x220), "$220");
    EXPECT_EQ(DefinitionSysteme::TexteAdresse(0x1F), "$01F");
    EXPECT_EQ(DefinitionSysteme::TexteAdresse(0x3F8A), "$3F8A");
}

TEST_F(DefinitionSystemeTest, DescriptionOfTheSimulatedInterface) {
    Demarrer();
    DefinitionSysteme d = Dialogue();
    // "AUCUN SYSTÈME" comes first, then each library by the name it reports, which is why the two
    // copies both read SIMULATION.
    EXPECT_EQ(d.Systemes(), (QStringList{"AUCUN SYSTÈME", "SIMULATION", "SIMULATION"}));
    EXPECT_EQ(d.SystemeChoisi(), Index("SIMULATION"));
    // Opened without the first-start flag, the dialog stays read-only until `Deverrouiller`.
    EXPECT_FALSE(d.Modifiable());

    const DefinitionSysteme::Description desc = d.Decrire();
    EXPECT_TRUE(desc.info);
    EXPECT_FALSE(desc.parametres); // no I/O address
    EXPECT_EQ(desc.version, "Version du pilote : 1.0");
    EXPECT_FALSE(desc.adresse);
    EXPECT_EQ(desc.memoInfo,
              (QStringList{"Entrées analogiques     \t:  0..7", "Sorties analogiques     \t:  1..2",
                           "Nb de ports logiques     \t:  2", "Durée minimale 1 voie\t:  10 µs",
                           "Durée minimale 2 voies\t:  20 µs"}));
    // The minimal periods only while the interface answers.
    EXPECT_EQ(DefinitionSysteme::MemoInfo(Couche(), true).size(), 3);

    // Alt+F3 shows the parameters all the same.
    d.AfficherParametres();
    EXPECT_TRUE(d.Decrire().parametres);
}

// The descriptor gives inputs 0..3, a single output 1, no logic port and address 0x300. With
// those, the memo shows "0..3" and "1" rather than a range, the address field holds "$300", and
// the tempo of 150 selects the nanosecond field.
TEST_F(DefinitionSystemeTest, OneOutputAnAddressAndALongDelay) {
    Banc b;
    banc = &b;
    b.systeme.longueurNom = 4;
    std::memcpy(b.systeme.nom, "BANC", 4);
    b.systeme.derniereEntree = 3;
    b.systeme.premiereSortie = 1;
    b.systeme.derniereSortie = 1;
    b.systeme.adresse = 0x300;
    ASSERT_TRUE(Couche().Utiliser(EntreesBanc(), QStringLiteral("BANC")));
    DefinitionSysteme d = Dialogue();
    const DefinitionSysteme::Description desc = d.Decrire();
    EXPECT_TRUE(desc.parametres);
    EXPECT_EQ(desc.adresse, "$300");
    EXPECT_FALSE(desc.adresse2); // 0 hides the second field
    EXPECT_EQ(desc.version, "Version du pilote : 1.00");
    EXPECT_EQ(desc.tempo.minimum, 2500);
    EXPECT_EQ(desc.memoInfo.mid(0, 3),
              (QStringList{"Entrées analogiques     \t:  0..3", "Sorties analogiques     \t:  1",
                           "Nb de ports logiques     \t:  0"}));

    // An address that is no number is refused and the descriptor keeps its own.
    d.Deverrouiller();
    d.AdresseTapee();
    // A refused address leaves one error message and the descriptor unchanged at 0x300.
    EXPECT_FALSE(d.QuitterAdresse(1, QStringLiteral("trois cents")));
    EXPECT_EQ(hote.Textes(Genre::Erreur), QStringList{"Paramètres incorrects"});
    EXPECT_EQ(b.systeme.adresse, 0x300);
    EXPECT_TRUE(d.QuitterAdresse(1, QStringLiteral("$3F8")));
    EXPECT_EQ(b.systeme.adresse, 0x3F8);
    // A second address the interface does not have stays 0.
    EXPECT_TRUE(d.QuitterAdresse(2, QStringLiteral("$200")));
    EXPECT_EQ(b.systeme.adresse2, 0);

    // A delay fixed by the interface has no field.
    b.tempo = -1;
    EXPECT_FALSE(d.Decrire().tempo.visible);
    banc = nullptr;
}

// Each case restarts from SIMULATION with an empty store, a marker variable and one scripted
// answer, applies a change, then closes with OK or Annuler. OK with yes applies the change: a
// system change resets the work once and is stored. OK with no or Annuler undoes it: SIMULATION is
// loaded back, the delay returns to 0 and nothing is stored. Annuler asks nothing. Every case that
// changed something reports a change even when it was undone.
TEST_F(DefinitionSystemeTest, ClosingAsksAppliesOrGoesBack) {
    struct Cas {
        const char* nom;
        std::function<void(DefinitionSysteme&, DefinitionSystemeTest&)> changer;
        bool parOk;
        bool reponse;
        QStringList questions;
        const char* systemeFinal;
        int reinitialisations;
        QString acquisitionStockee;
        int tempoFinal;
        bool signale;
    };
    const auto versAutre = [](DefinitionSysteme& d, DefinitionSystemeTest& t) {
        d.Deverrouiller();
        EXPECT_TRUE(d.ChoisirSysteme(t.Index("AUTRE")));
        EXPECT_EQ(t.Couche().SoucheSysteme(), "AUTRE"); // loaded at once
    };
    const auto tempo = [](DefinitionSysteme& d, DefinitionSystemeTest&) {
        d.Deverrouiller();
        d.ChangerTempo(5);
        d.QuitterTempo();
    };
    const QString changement =
        "Confirmer le changement de système : Le logiciel sera réinitialisé.";
    const QString parametres = "Confirmer les changements de paramètres";
    const std::vector<Cas> cas = {
        {"system, OK, yes", versAutre, true, true, {changement}, "AUTRE", 1, "AUTRE", 0, true},
        {"system, OK, no",
         versAutre,
         true,
         false,
         {changement},
         "SIMULATION",
         0,
         "<rien>",
         0,
         true},
        {"system, Annuler", versAutre, false, true, {}, "SIMULATION", 0, "<rien>", 0, true},
        {"delay, OK, yes", tempo, true, true, {parametres}, "SIMULATION", 0, "SIMULATION", 5, true},
        {"delay, OK, no", tempo, true, false, {parametres}, "SIMULATION", 0, "<rien>", 0, true},
        {"Modifier only",
         [](DefinitionSysteme& d, DefinitionSystemeTest&) { d.Deverrouiller(); },
         true,
         true,
         {},
         "SIMULATION",
         0,
         "<rien>",
         0,
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        stockage.SupprimerGroupe(QStringLiteral("Systeme"));
        stockage.SupprimerGroupe(QStringLiteral("SIMULATION"));
        Demarrer();
        // Created after the work is built: a reset drops it, so its presence tells whether the
        // close reset the work.
        travail.Variables().CreerVariable(QStringLiteral("GARDEE"), 1, genre::Calculee);
        reinitialisations = 0;
        hote.Vider();
        hote.reponses = {c.reponse};
        // All demands are cleared so the `Intervalle` check after the close shows that the close
        // raised it in every case.
        travail.EffacerDemandes(demande::Toutes);
        DefinitionSysteme d = Dialogue();
        c.changer(d, *this);
        d.Fermer(c.parOk);

        EXPECT_EQ(hote.Textes(Genre::Question), c.questions);
        EXPECT_EQ(Couche().SoucheSysteme(), c.systemeFinal);
        EXPECT_EQ(reinitialisations, c.reinitialisations);
        // A reset work lost its variables and has the new system's channels.
        EXPECT_EQ(travail.Variables().IndexVariable(QStringLiteral("GARDEE")) > 0,
                  c.reinitialisations == 0);
        EXPECT_EQ(Stocke("Systeme", "Acquisition"), c.acquisitionStockee);
        EXPECT_EQ(Couche().Entrees().LireTempo(), c.tempoFinal);
        EXPECT_EQ(configuration.systeme, c.systemeFinal);
        EXPECT_TRUE(travail.Demandes() & demande::Intervalle);
        EXPECT_EQ(d.ChangementSignale(), c.signale);
    }
    // Applied, the delay is kept under the system's stem.
    EXPECT_EQ(Stocke("SIMULATION", "Tempo"), "<rien>");
    // One yes answer: the delay change asks one confirmation. Applying it stores the delay 7 and
    // the address under the stem's group, the simulation's address 0 written as "$000".
    hote.reponses = {true};
    DefinitionSysteme d = Dialogue();
    d.Deverrouiller();
    d.ChangerTempo(7);
    d.Fermer(true);
    EXPECT_EQ(Stocke("SIMULATION", "Tempo"), "7");
    EXPECT_EQ(Stocke("SIMULATION", "Adresse"), "$000");
}

// ABSENTE is listed but does not answer. Choosing it fails with one error and sets
// `SystemeAbsent`. `Tester` then fails too, and after the close the same error has been shown
// three times in all. No confirmation is asked and the work keeps its variables.
TEST_F(DefinitionSystemeTest, ASystemThatDoesNotAnswerIsNeverApplied) {
    Copier(BibliothequeTest("ABSENTE.so"), "ABSENTE.so");
    Demarrer();
    travail.Variables().CreerVariable(QStringLiteral("GARDEE"), 1, genre::Calculee);
    hote.reponses = {true};
    DefinitionSysteme d = Dialogue();
    d.Deverrouiller();
    EXPECT_FALSE(d.ChoisirSysteme(Index("ABSENTE")));
    EXPECT_TRUE(d.SystemeAbsent());
    const QString erreur = "Système d'acquisition absent ou paramètres incorrects.\n"
                           "Modification abandonnée";
    EXPECT_EQ(hote.Textes(Genre::Erreur), QStringList{erreur});
    EXPECT_FALSE(d.Tester());
    d.Fermer(true);
    // No confirmation is asked, the error is shown again and the system of the opening is back.
    EXPECT_TRUE(hote.Textes(Genre::Question).isEmpty());
    EXPECT_EQ(hote.Textes(Genre::Erreur), (QStringList{erreur, erreur, erreur}));
    EXPECT_EQ(Couche().SoucheSysteme(), "SIMULATION");
    EXPECT_GT(travail.Variables().IndexVariable(QStringLiteral("GARDEE")), 0);
    EXPECT_EQ(Stocke("Systeme", "Acquisition"), "<rien>");
}

// `Tester` reports the interface while the unsaved delay 3 stays written to it, and counts as a
// change before any close.
TEST_F(DefinitionSystemeTest, TesterReportsTheInterfaceAndKeepsTheDelay) {
    Demarrer();
    DefinitionSysteme d = Dialogue();
    d.Deverrouiller();
    d.ChangerTempo(3);
    EXPECT_TRUE(d.Tester());
    EXPECT_EQ(hote.Textes(Genre::Information), QStringList{"Système reconnu"});
    EXPECT_EQ(Couche().Entrees().LireTempo(), 3);
    EXPECT_TRUE(d.ChangementSignale());
}

// On first start the dialog is editable at once, and index 0 is the no-system choice. Even Annuler
// keeps it: no question is asked, "AUCUNE CARTE" is stored and the configuration notes no
// interface. The callback is not called.
TEST_F(DefinitionSystemeTest, FirstStartKeepsTheChoiceWhateverTheButton) {
    Demarrer();
    DefinitionSysteme d = Dialogue(true);
    EXPECT_TRUE(d.Modifiable());
    EXPECT_TRUE(d.ChoisirSysteme(0));
    d.Fermer(false);
    EXPECT_TRUE(hote.Textes(Genre::Question).isEmpty());
    EXPECT_TRUE(Couche().SansSysteme());
    EXPECT_EQ(Stocke("Systeme", "Acquisition"), "AUCUNE CARTE");
    EXPECT_FALSE(configuration.interfacePresente);
    EXPECT_EQ(reinitialisations, 0); // the work is built after the dialog
}

// A stored "AUCUNE CARTE" was chosen by the user: the start keeps it, where nothing stored
// lets the first answering library be taken.
TEST_F(DefinitionSystemeTest, AStoredNoSystemIsKeptAtStart) {
    // The variable is saved, then pointed at the test folder so each fresh `Travail` finds
    // SIMULATION.so and AUTRE.so; the old value is put back after the loop.
    const QByteArray avant = qgetenv("PELAVORINE_INTERFACES");
    qputenv("PELAVORINE_INTERFACES", dossier.path().toUtf8());
    struct Cas {
        QString stocke;
        bool systeme;
    };
    // Nothing stored starts a system, "AUCUNE CARTE" in either case starts none, and a stored stem
    // starts that system.
    for (const Cas& c : {Cas{"", true}, Cas{"AUCUNE CARTE", false}, Cas{"aucune carte", false},
                         Cas{"AUTRE", true}}) {
        stockage.SupprimerGroupe(QStringLiteral("Systeme"));
        if (!c.stocke.isEmpty())
            stockage.EcrireTexte(QStringLiteral("Systeme"), QStringLiteral("Acquisition"),
                                 c.stocke);
        Travail autre(hote);
        LectureConfiguration lecture(configuration, autre, stockage);
        EXPECT_EQ(lecture.DemarrerInterface(), c.systeme) << c.stocke.toStdString();
        EXPECT_EQ(autre.Interface().SansSysteme(), !c.systeme) << c.stocke.toStdString();
    }
    qputenv("PELAVORINE_INTERFACES", avant);
}

// CASSE.so is not a library and is refused while listing, with its load reason in parentheses.
// INCOMPLETE.so is listed as a stem and only refused once chosen. It then joins the refusals,
// naming its missing entry point.
TEST_F(DefinitionSystemeTest, RefusedLibrariesAreListedWithTheirReason) {
    QFile casse(dossier.filePath(QStringLiteral("CASSE.so")));
    ASSERT_TRUE(casse.open(QIODevice::WriteOnly));
    casse.write("pas une bibliothèque");
    casse.close();
    Copier(BibliothequeTest("INCOMPLETE.so"), "INCOMPLETE.so");
    Demarrer();
    DefinitionSysteme d = Dialogue();
    ASSERT_EQ(d.Refusees().size(), 1);
    EXPECT_TRUE(d.Refusees()[0].startsWith("CASSE.so : ne se charge pas ("))
        << d.Refusees()[0].toStdString();
    // Listed, but refused once chosen.
    d.Deverrouiller();
    EXPECT_FALSE(d.ChoisirSysteme(Index("INCOMPLETE")));
    EXPECT_EQ(d.Refusees().value(1), "INCOMPLETE.so : points d'entrée absents : AcquerirTable");
}

TEST(TestCarteRegles, WaveformsOnTheOutputRange) {
    struct Cas {
        const char* nom;
        int forme;
        TestCarte::Limites limites;
        double minimum, maximum;
    };
    // The extremes a waveform reaches over its 100 samples (the ramp starts one step up).
    for (const Cas& c : {Cas{"sine ±10", TestCarte::Sinusoide, {-10, 10}, -5, 5},
                         Cas{"square ±10", TestCarte::Creneau, {-10, 10}, -5, 5},
                         Cas{"ramp ±10", TestCarte::Rampe, {-10, 10}, -4.9, 5},
                         Cas{"sine 0..5", TestCarte::Sinusoide, {0, 5}, 1.25, 3.75},
                         Cas{"square 0..5", TestCarte::Creneau, {0, 5}, 2.5, 5},
                         Cas{"ramp 0..5", TestCarte::Rampe, {0, 5}, 1.275, 3.75}}) {
        TestCarte::Choix choix;
        choix.forme1 = c.forme;
        const std::vector<double> t = TestCarte::Tensions(choix, 1, {c.limites, c.limites});
        ASSERT_EQ(t.size(), 100u) << c.nom;
        const auto [mini, maxi] = std::minmax_element(t.begin(), t.end());
        EXPECT_NEAR(*mini, c.minimum, 1e-9) << c.nom;
        EXPECT_NEAR(*maxi, c.maximum, 1e-9) << c.nom;
    }
    // The square's first half is low, the ramp rises.
    TestCarte::Choix choix;
    choix.forme1 = TestCarte::Creneau;
    const std::vector<double> creneau = TestCarte::Tensions(choix, 1, {{{-10, 10}, {-10, 10}}});
    // The square switches between index 48 and index 49 of its 100 samples.
    EXPECT_EQ(creneau[48], -5.0);
    EXPECT_EQ(creneau[49], 5.0);
}

TEST(TestCarteRegles, TwoOutputsAtTenHertzInterleaveTheirSamples) {
    // The periods fit 10^6 / (frequency × 100 samples × outputs): 10 Hz over two outputs gives
    // 500, 100 Hz over one gives 100, 1 Hz gives 10000.
    EXPECT_EQ(TestCarte::PeriodeEchantillon(TestCarte::Hz10, 2), 500.0);
    EXPECT_EQ(TestCarte::PeriodeEchantillon(TestCarte::Hz100, 1), 100.0);
    EXPECT_EQ(TestCarte::PeriodeEchantillon(TestCarte::Hz1, 1), 10000.0);
    EXPECT_EQ(TestCarte::Diviseur(TestCarte::Hz100), 10);
    EXPECT_EQ(TestCarte::Diviseur(TestCarte::Hz10), 1);

    TestCarte::Choix choix;
    choix.forme1 = TestCarte::Rampe;
    choix.forme2 = TestCarte::Creneau;
    // Output 2 on 0..5 V, output 1 on ±10 V.
    const std::vector<double> t = TestCarte::Tensions(choix, 2, {{{-10, 10}, {0, 5}}});
    ASSERT_EQ(t.size(), 200u);
    for (std::size_t p = 1; p <= 200; ++p) {
        const double v = t[p - 1];
        if (p % 2 == 1)
            EXPECT_NEAR(v, 10.0 * p / 200 - 5, 1e-9) << p; // the ramp, one period over 200
        else
            EXPECT_EQ(v, p < 100 ? 2.5 : 5.0) << p;
    }

    const auto deux = TestCarte::Anneau(2);
    EXPECT_EQ(deux[0], 9);
    EXPECT_EQ(deux[10], 10);
    EXPECT_EQ(deux[11], 9);
    EXPECT_EQ(TestCarte::Anneau(1)[10], 9);
}

TEST(TestCarteRegles, TextsOfTheWindow) {
    struct Cas {
        double volts;
        QString texte;
    };
    // Volts are rounded to three decimals with trailing zeros dropped, and a value that rounds to
    // zero prints "0" without a sign.
    for (const Cas& c : {Cas{1.5, "1.5"}, Cas{0, "0"}, Cas{-0.0001, "0"}, Cas{2.34567, "2.346"},
                         Cas{10, "10"}, Cas{-1.25, "-1.25"}, Cas{0.0004, "0"}})
        EXPECT_EQ(TestCarte::TexteVolts(c.volts), c.texte) << c.volts;
    // `TexteHexa` writes two uppercase digits after "$". `LireOctet` trims and reads decimal or
    // "$" hexadecimal, refusing anything above 255 or non-numeric. `Titre` keeps at most 20
    // characters of the name, so the 21-character one loses its last letter.
    EXPECT_EQ(TestCarte::TexteHexa(0x5A), "$5A");
    EXPECT_EQ(TestCarte::TexteHexa(7), "$07");
    EXPECT_EQ(TestCarte::LireOctet("$ff"), 255);
    EXPECT_EQ(TestCarte::LireOctet(" 12 "), 12);
    EXPECT_EQ(TestCarte::LireOctet("256"), std::nullopt);
    EXPECT_EQ(TestCarte::LireOctet("$100"), std::nullopt);
    EXPECT_EQ(TestCarte::LireOctet("douze"), std::nullopt);
    EXPECT_EQ(TestCarte::Titre("SIMULATION"), "Test de la carte : SIMULATION");
    EXPECT_EQ(TestCarte::Titre("UNE INTERFACE AU NOMS"), "Test de la carte : UNE INTERFACE AU NOM");
    // 3840×900 gives the height's ratio 900/768, the smaller of the two; 640×480 gives 0.8
    // although both ratios are 0.625.
    EXPECT_EQ(TestCarte::Echelle(1024, 768), 1.0);
    EXPECT_EQ(TestCarte::Echelle(640, 480), 0.8);
    EXPECT_EQ(TestCarte::Echelle(3840, 900), 900 / 768.0);
    EXPECT_EQ(DefinitionSysteme::Echelle(800), 0.9);
    EXPECT_EQ(DefinitionSysteme::Echelle(880), 1.0);
    EXPECT_EQ(DefinitionSysteme::Echelle(1920), 1.2);
}

// The card test runs on the simulated interface: three calibres and two logic ports, port 1
// programmable. Port 2 is set to output and a ramp and a square at 10 Hz are emitted. With two
// outputs the sample period is 500 and the buffer's first word holds the output count 2. EA6 then
// reads the ramp's last sample, 4.95. Closing puts port 2 back to input and brings EA6 back to 0.
TEST_F(DefinitionSystemeTest, TheTestEmitsReadsAndPutsTheInterfaceBack) {
    Demarrer();
    TestCarte test(Couche());
    EXPECT_EQ(test.Calibres(), (QStringList{"+/-10V", "+/-5V", "+/-1V"}));
    const auto ports = test.ChoisirPorts(false);
    EXPECT_EQ(ports[0].numero, 1);
    EXPECT_EQ(ports[1].numero, 2);
    EXPECT_EQ(ports[1].nom, "Port 2");
    EXPECT_TRUE(ports[0].programmable);
    EXPECT_EQ(test.ChoisirPorts(true)[1].numero, 0);

    // A ramp on SA1, wired back to EA6: after one period EA6 reads its last sample.
    test.NoterSens(ports);
    test.ProgrammerSens(2, true);
    test.FixerChoix({TestCarte::Rampe, TestCarte::Creneau, TestCarte::Hz10});
    EXPECT_EQ(test.PeriodeEchantillonCourante(), 500.0);
    EXPECT_EQ(test.Tampon()[0], 2);
    test.Emettre();
    const auto lectures = test.LireEntrees();
    ASSERT_EQ(lectures.size(), 8u);
    EXPECT_EQ(TestCarte::TexteVolts(lectures[5].volts), "1.5"); // EA5 is constant
    EXPECT_NEAR(lectures[6].volts, 4.95, 1e-3);

    test.Fermer(false);
    EXPECT_EQ(Couche().LireSensPort(2), PELAVORINE_PORT_ENTREE);
    EXPECT_NEAR(test.LireEntrees()[6].volts, 0.0, 1e-3);
}

} // namespace
