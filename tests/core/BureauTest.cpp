/*
 * Tests the desk layer. The first part checks how TraitementDemandes turns a word of update
 * requests on the work into calls on a VuesBureau: one pass, its fixed order, the windows it
 * visits, requests added during a pass, and calls made while a pass runs. VuesEnregistrees logs
 * each call and can run a hook inside it, and each test compares that log, filtered by action
 * prefix, with the expected calls. The processing tests share a fixture that calls PrendreDemandes
 * on the work before each test. The rest checks menu enabling, tab and title texts, the
 * recent-file list and desk resizing.
 */
#include "TravailDeTest.h"
#include "core/bureau/ActivationMenus.h"
#include "core/bureau/CommandesBureau.h"
#include "core/bureau/GeometrieBureau.h"
#include "core/bureau/HistoriqueFichiers.h"
#include "core/bureau/TextesBureau.h"
#include "core/bureau/TraitementDemandes.h"
#include "core/bureau/VuesBureau.h"
#include "core/interface/CoucheInterface.h"

#include <QSet>
#include <functional>
#include <string>
#include <vector>

using namespace pelavorine;

namespace {

// Records every action of the idle processing as "Action" or "Action:window".
class VuesEnregistrees : public VuesBureau {
public:
    // One entry per call, in call order: the action name, with ":n" added when a window number
    // other than 0 was passed.
    std::vector<std::string> journal;
    // Value returned by RecalculerFourier; a test sets it true to check that a recomputed Fourier
    // makes the pass visit every window.
    bool fourierRecalcule = false;
    // Window that PleinEcran reports as full screen. The default 0 matches no window opened in
    // these tests, so none is full screen unless a test sets it.
    int pleinEcran = 0;
    // Optional hook that lets a test make new requests, or call Traiter again, from inside an
    // action, after that action has been logged.
    std::function<void(const std::string&)> pendant; // runs inside each action

    void VerifierIntervalle() override { Noter("Intervalle"); }
    void ChangerNbPoints() override { Noter("NbPoints"); }
    void LancerFeuille() override { Noter("Feuille"); }
    bool RecalculerFourier() override {
        Noter("Fourier");
        return fourierRecalcule;
    }
    void ResoudreAxes(int f) override { Noter("Axes", f); }
    void RegenererSorties() override { Noter("Sorties"); }
    void ActualiserTableur() override { Noter("Tableur"); }
    void DessinerCadre(int f) override { Noter("Cadre", f); }
    void DessinerCommentaires(int f) override { Noter("Commentaires", f); }
    void DessinerCourbes(int f) override { Noter("Courbes", f); }
    void EnvoyerReglagesVoies() override { Noter("Voies"); }
    void MesurerAutomatiquement(int f) override { Noter("Mesures", f); }
    // Only a query: it is not logged, so it never appears in the journal.
    bool PleinEcran(int f) const override { return f == pleinEcran; }

    // Keeps the entries whose text starts with the prefix; rfind(action, 0) can only match at
    // position 0. For example, De("Cadre") returns "Cadre:2", "Cadre:1", … in call order.
    std::vector<std::string> De(const std::string& action) const {
        std::vector<std::string> r;
        for (const auto& j : journal)
            if (j.rfind(action, 0) == 0) r.push_back(j);
        return r;
    }

private:
    void Noter(const std::string& action, int f = 0) {
        // A window of 0 gives the bare name, so Noter("Axes", 1) gives "Axes:1" and
        // Noter("Sorties") gives "Sorties".
        const std::string entree = f ? action + ":" + std::to_string(f) : action;
        journal.push_back(entree);
        // The hook runs after the entry is recorded, so entries made by a nested call follow the
        // entry of the action that caused them.
        if (pendant) pendant(entree);
    }
};

class TraitementDemandesTest : public TravailDeTest {
protected:
    VuesEnregistrees vues;
    // Members are built in declaration order, so vues must stay declared before traitement, which
    // is handed a reference to it.
    TraitementDemandes traitement{travail, vues};
    TableFenetres& fenetres = travail.TableDesFenetres();

    void SetUp() override { travail.PrendreDemandes(); }
    // Windows 1, 2 and 3 open, 2 current.
    void TroisFenetres() {
        // Window 1 is already open from the work. The window created last becomes the current one,
        // which the tests expecting "Cadre:2" first rely on.
        fenetres.Creer(3);
        fenetres.Creer(2);
    }
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(TraitementDemandesTest, EveryActionRunsOnceInTheFixedOrderAndTheWordIsCleared) {
    // With only window 1 open, this word must call every one of the twelve actions exactly once,
    // in the order below. The word must be cleared afterwards, and no pass may be left running.
    travail.DemanderMiseAJour(0xDEFB);
    traitement.Traiter();
    EXPECT_EQ(vues.journal,
              (Journal{"Intervalle", "NbPoints", "Feuille", "Fourier", "Axes:1", "Sorties",
                       "Tableur", "Cadre:1", "Commentaires:1", "Courbes:1", "Voies", "Mesures:1"}));
    EXPECT_EQ(travail.Demandes(), 0);
    EXPECT_FALSE(traitement.EnCours());
}

TEST_F(TraitementDemandesTest, AllWindowsRequestDrawsEachFrameOnceStartingWithTheCurrent) {
    TroisFenetres();
    travail.DemanderMiseAJour(0x0041);
    traitement.Traiter();
    // The current window 2 must be drawn first. The other two may come in either order, so they
    // are compared as a set.
    const Journal cadres = vues.De("Cadre");
    ASSERT_EQ(cadres.size(), 3u);
    EXPECT_EQ(cadres[0], "Cadre:2");
    EXPECT_EQ(QSet<QString>({QString::fromStdString(cadres[1]), QString::fromStdString(cadres[2])}),
              QSet<QString>({"Cadre:1", "Cadre:3"}));
    // What does not belong to a window runs once.
    EXPECT_EQ(vues.De("NbPoints").size(), 1u);
}

TEST_F(TraitementDemandesTest, WithoutAllWindowsOnlyTheCurrentIsVisitedUnlessFourierRecomputes) {
    TroisFenetres();
    // Unlike 0x0041, this word draws only the current window, unless RecalculerFourier reports a
    // recomputation, as the second half shows.
    travail.DemanderMiseAJour(0x4040);
    traitement.Traiter();
    EXPECT_EQ(vues.De("Cadre"), Journal{"Cadre:2"});

    // The journal is cleared so that the counts below come from the second pass alone.
    vues.journal.clear();
    vues.fourierRecalcule = true;
    travail.DemanderMiseAJour(0x4040);
    traitement.Traiter();
    EXPECT_EQ(vues.De("Cadre").size(), 3u);
    EXPECT_EQ(vues.De("Fourier").size(), 1u);
}

TEST_F(TraitementDemandesTest, AFullScreenCurrentWindowSparesTheOthersTheirDrawing) {
    TroisFenetres();
    // The current window is the full-screen one, so drawing stays on window 2 only.
    vues.pleinEcran = 2;
    travail.DemanderMiseAJour(0x00E9);
    traitement.Traiter();
    EXPECT_EQ(vues.De("Cadre"), Journal{"Cadre:2"});
    EXPECT_EQ(vues.De("Courbes"), Journal{"Courbes:2"});
    // The axes are not drawing: every window still resolves them.
    EXPECT_EQ(vues.De("Axes").size(), 3u);
}

TEST_F(TraitementDemandesTest, NestedCallsReturnAtOnceUntilUnblocked) {
    int imbriques = 0;
    // While window 1 is drawn, the hook requests drawing again and calls Traiter. Because a pass
    // is already running, that call must return at once: one frame, one nested call.
    vues.pendant = [&](const std::string& action) {
        if (action != "Cadre:1") return;
        travail.DemanderMiseAJour(0x0040);
        traitement.Traiter(); // a command that lets pending messages run
        ++imbriques;
    };
    travail.DemanderMiseAJour(0x0040);
    traitement.Traiter();
    EXPECT_EQ(imbriques, 1);
    EXPECT_EQ(vues.De("Cadre").size(), 1u);

    // "Rafraîchir la fenêtre" lets a pass run while another is stuck.
    vues.pendant = [&](const std::string& action) {
        // The journal is not cleared: 1 frame from the first half, then the outer pass draws
        // window 1 and the hook unblocks and runs a nested pass, which draws window 1 again. The
        // guard on imbriques (now 2) stops a third level, which gives the 3 frames counted below.
        if (action != "Cadre:1" || imbriques > 1) return;
        ++imbriques;
        traitement.Debloquer();
        traitement.Traiter();
    };
    travail.DemanderMiseAJour(0x0040);
    traitement.Traiter();
    EXPECT_EQ(vues.De("Cadre").size(), 3u);
}

TEST_F(TraitementDemandesTest, RequestsMadeDuringAPassAreNeitherLostNorDoneTwice) {
    TroisFenetres();
    // The sheet asks for every window to be redrawn: done in the same pass.
    vues.pendant = [&](const std::string& action) {
        // Requests made while the sheet runs join the current pass. A request made while window
        // 2's curves are drawn comes after that window's axes step, so it must wait.
        if (action == "Feuille") travail.DemanderMiseAJour(0x00C1);
        // Drawing curves asks for the axes again: left for the next pass.
        if (action == "Courbes:2") travail.DemanderMiseAJour(0x0020);
    };
    travail.DemanderMiseAJour(0x0200);
    traitement.Traiter();
    EXPECT_EQ(vues.De("Feuille").size(), 1u);
    EXPECT_EQ(vues.De("Cadre").size(), 3u);
    EXPECT_EQ(vues.De("Courbes").size(), 3u);
    // The other windows, visited later, resolve their axes now; the current one next time.
    EXPECT_EQ(vues.De("Axes").size(), 2u);
    // Only the request that arrived too late for the current window stays in the word.
    EXPECT_EQ(travail.Demandes(), 0x0020);
    vues.journal.clear();
    vues.pendant = nullptr;
    // The hook is removed, so the next pass serves only the word that was kept, for the current
    // window.
    traitement.Traiter();
    EXPECT_EQ(vues.journal, Journal{"Axes:2"});
    EXPECT_EQ(travail.Demandes(), 0);
}

TEST_F(TraitementDemandesTest, NoCurrentWindowKeepsTheWordAndTheHookRunsAfterEachPass) {
    int crochet = 0;
    // The hook checks that at least one action ran before it, so it fires after the pass's actions
    // and never for a pass that did nothing.
    traitement.apresRafraichissement = [&] {
        ++crochet;
        EXPECT_FALSE(vues.journal.empty());
    };
    // Closing the only window leaves no current window. The pass must then call nothing, keep the
    // word and skip the hook.
    fenetres.Fermer(1);
    travail.DemanderMiseAJour(0x0041);
    traitement.Traiter();
    EXPECT_TRUE(vues.journal.empty());
    EXPECT_EQ(travail.Demandes(), 0x0041);
    EXPECT_EQ(crochet, 0);

    // Reopening window 1 is enough: Traiter serves the word kept from before, with no new request.
    fenetres.Creer(1);
    traitement.Traiter();
    EXPECT_EQ(crochet, 1);
    EXPECT_EQ(vues.De("Cadre"), Journal{"Cadre:1"});
}

// --- Menus -------------------------------------------------------------------------------

TEST(MenusBureauTest, EnablingFollowsTheWorkState) {
    using C = Commande;
    // One case: a context, the commands that must be enabled in it, and those that must be
    // disabled.
    struct Cas {
        const char* nom;
        ContexteMenus contexte;
        std::vector<C> actives;
        std::vector<C> inactives;
    };
    ContexteMenus frais;
    frais.actif = true;
    ContexteMenus tableur;
    // Context 1 is the case labelled "spreadsheet active" below, and context 2 is "another form
    // active".
    tableur.contexte = 1;
    ContexteMenus autre;
    autre.contexte = 2;
    // Each later context copies an earlier one and sets more flags, so every case also checks what
    // the added flag changes.
    ContexteMenus synthese = frais;
    synthese.syntheseEnCours = true;
    ContexteMenus systeme = frais;
    systeme.systeme = true;
    systeme.imprimante = true;
    ContexteMenus logiques = systeme;
    logiques.sortiesLogiques = true;
    logiques.actionPossible = true;
    logiques.annulationPossible = true;
    const std::vector<Cas> cas = {
        {"fresh work",
         frais,
         {C::Ouvrir, C::Enregistrer, C::EnregistrerSous, C::LancerCalculs, C::MenuMateriel,
          C::ChoisirSysteme, C::Sommaire, C::Parametres, C::OptionsConfiguration, C::LireImage},
         {C::Imprimer, C::ConfigurerImprimante, C::Annuler, C::TesterSysteme, C::SortiesAnalogiques,
          C::SortiesLogiques, C::DefinirAction}},
        {"spreadsheet active",
         tableur,
         {C::Ouvrir, C::Nouveau, C::Sommaire},
         {C::Enregistrer, C::LancerCalculs, C::FeuilleCalcul, C::Parametres, C::MenuMateriel,
          C::ChoisirSysteme, C::RafraichirFenetre}},
        {"another form active", autre, {}, {C::Ouvrir, C::ChoisirSysteme, C::Sommaire}},
        {"synthesis editing",
         synthese,
         {C::LancerCalculs, C::Enregistrer},
         {C::OptionsConfiguration, C::MesuresAutomatiques, C::LireImage}},
        {"system without logic outputs",
         systeme,
         {C::TesterSysteme, C::SortiesAnalogiques, C::Imprimer, C::ConfigurerImprimante},
         {C::SortiesLogiques}},
        {"system with logic outputs",
         logiques,
         {C::SortiesLogiques, C::DefinirAction, C::Annuler},
         {}},
    };
    // Each failure message names the case and the command's text, so one loop covers every command
    // of every case.
    for (const Cas& c : cas) {
        const ActivationMenus a = ActivationMenus::Calculer(c.contexte);
        for (C commande : c.actives)
            EXPECT_TRUE(a.Active(commande))
                << c.nom << ": " << TexteCommande(commande).toStdString();
        for (C commande : c.inactives)
            EXPECT_FALSE(a.Active(commande))
                << c.nom << ": " << TexteCommande(commande).toStdString();
    }
    EXPECT_TRUE(ActivationMenus::Calculer(synthese).IconesActives());
    EXPECT_FALSE(ActivationMenus::Calculer(synthese).IconeMosaiqueActive());
    EXPECT_TRUE(ActivationMenus::Calculer(frais).IconeMosaiqueActive());
    // In the spreadsheet context the icons are off as a whole.
    EXPECT_FALSE(ActivationMenus::Calculer(tableur).IconesActives());
}

TEST(MenusBureauTest, EachKeyBelongsToOneCommandAndMenusComeBeforeTheirItems) {
    QSet<QString> touches;
    QSet<Commande> vus;
    for (const ElementMenu& e : MenusDuBureau()) {
        // An entry whose menu is its own command is a top-level menu. Any other entry must name a
        // menu that is already listed and is a menu.
        if (e.menu != e.commande) {
            EXPECT_TRUE(vus.contains(e.menu)) << e.texte;
            EXPECT_TRUE(EstMenu(e.menu)) << e.texte;
        }
        vus.insert(e.commande);
        // Entries without a key, or whose key is only displayed, are left out of the check that
        // each key is used once.
        if (!e.touche || e.toucheAffichee) continue;
        const QString touche = QString::fromLatin1(e.touche);
        EXPECT_FALSE(touches.contains(touche)) << e.touche;
        touches.insert(touche);
    }
    EXPECT_TRUE(touches.contains(QStringLiteral("F7"))); // "&Synthèse harmonique"
    // The holder decides what a command does to the work (processing marks it modified).
    EXPECT_EQ(MenuDe(Commande::Vecteurs), Commande::MenuTraitements);
    EXPECT_EQ(MenuDe(Commande::SortiesLogiques), Commande::MenuExecuter);
    EXPECT_EQ(MenuDe(Commande::Droites), Commande::MenuFleches);
    // A command outside every menu gets NbCommandes from MenuDe.
    EXPECT_EQ(MenuDe(Commande::NotationIngenieur), Commande::NbCommandes);
    // Every icon carries a command the user can name.
    for (const IconeBureau& i : IconesDuBureau())
        EXPECT_FALSE(QString::fromUtf8(i.bulle).isEmpty()) << i.nom;
}

// --- Texts --------------------------------------------------------------------------------

TEST_F(TraitementDemandesTest, TabsNameTheOpenWindowsAndSelectTheCurrentOne) {
    // Window 10 is created before window 3, so window 3 becomes current. Tabs 0 and 1 are fixed,
    // and then open windows follow in number order; window 10 is labelled "n° A2".
    fenetres.Creer(10);
    fenetres.Creer(3);
    EXPECT_EQ(textesBureau::Onglets(fenetres),
              (QStringList{"Calcul", "Tableur", "n° 1", "n° 3", "n° A2"}));
    // The current tab index counts the fixed tabs: window 3 is tab 3.
    EXPECT_EQ(textesBureau::OngletCourant(fenetres), 3);
    EXPECT_EQ(textesBureau::FenetreDeLOnglet(fenetres, 4), 10);
    // Tab 1 is the spreadsheet tab, which maps to no window, so the result is 0.
    EXPECT_EQ(textesBureau::FenetreDeLOnglet(fenetres, 1), 0);

    // A user title replaces the number label, cut to its first 20 characters: "Tension aux bornes
    // d" is 20 long.
    fenetres.Donnees(3)->titreUtilisateur = QStringLiteral("Tension aux bornes du condensateur");
    fenetres.Creer(14);
    EXPECT_EQ(textesBureau::Onglets(fenetres),
              (QStringList{"Calcul", "Tableur", "n° 1", "Tension aux bornes d", "n° A2", "n° 14"}));
    // Window 14 is now current and comes after window 10, at tab 5.
    EXPECT_EQ(textesBureau::OngletCourant(fenetres), 5);

    // An analysis window's title, made by the analysis, keeps whole words in its tab.
    const std::vector<std::pair<QString, QString>> analyses = {
        {"  Signal EA0   (Incrément 9.77Hz)", "Signal EA0"},
        {"  Signal EA0 (partie)    (Incrément 9.77Hz)", "Signal EA0 (partie)"},
        {"Spectre", "Spectre"},
        {"  Spectre_de_la_tension_U", "Spectre_de_la_tensio"},
    };
    // Leading spaces and the trailing parenthesised increment are dropped, and earlier parentheses
    // stay. A single word longer than 20 characters is still cut at 20, as the last case shows.
    for (const auto& [titre, onglet] : analyses) {
        fenetres.Donnees(10)->titreUtilisateur = titre;
        EXPECT_EQ(textesBureau::Onglets(fenetres).at(4), onglet) << titre.toStdString();
    }
}

TEST(TextesBureauTest, TitleUserTitleAndSystemLine) {
    // With no file name, the title is the program name alone, after a leading space.
    EXPECT_EQ(textesBureau::Titre(QString()), QStringLiteral(" PELAVORINE 2003"));
    EXPECT_EQ(textesBureau::Titre(QStringLiteral("/tmp/pendule.PL2")),
              QStringLiteral(" PELAVORINE 2003   -  /tmp/pendule.PL2"));

    // TitreSaisi keeps what follows the first colon, with leading spaces and tabs removed; later
    // colons stay. The result is at most 65 characters, which is 80 minus the 15 characters of
    // "Fenêtre n° 1 : ".
    const std::vector<std::pair<QString, QString>> legendes = {
        {"Fenêtre n° 1", ""},
        {"Fenêtre n° 1 : Pendule", "Pendule"},
        {"Fenêtre n° 1 :\t  Pendule : long", "Pendule : long"},
        {"Fenêtre n° 1 :", ""},
        {"Fenêtre n° 1 : " + QString(100, u'x'), QString(80 - 15, u'x')},
    };
    for (const auto& [legende, titre] : legendes)
        EXPECT_EQ(textesBureau::TitreSaisi(legende), titre) << legende.toStdString();

    // A predicate that accepts any text, so nothing is shortened because of it.
    auto tout = [](const QString&) { return true; };
    EXPECT_EQ(CoucheInterface::LigneSysteme("AUCUNE CARTE", 0, 0, false, QString(), tout),
              QStringLiteral(" AUCUNE CARTE"));
    // A bracket with the channel count and the time is added, then " - " and the description cut
    // to 18 characters ("Simulateur de boit").
    EXPECT_EQ(
        CoucheInterface::LigneSysteme("SIMULATION", 2, 12.5, true, "Simulateur de boitier 2", tout),
        QStringLiteral(" SIMULATION [2 E/S : 12.5µs] - Simulateur de boit"));
    // When the predicate refuses texts of 20 characters or more, only the system name remains.
    EXPECT_EQ(CoucheInterface::LigneSysteme("SIMULATION", 0, 12.5, true, "Boitier",
                                            [](const QString& t) { return t.size() < 20; }),
              QStringLiteral(" SIMULATION"));
}

TEST(HistoriqueFichiersTest, NinthFileDropsTheOldestAndReopeningMovesUp) {
    QStringList recents;
    // Nine additions to a list that keeps eight: newest first, and the first file added is
    // dropped.
    for (int i = 1; i <= 9; ++i)
        historiqueFichiers::Ajouter(recents, QString("/t/f%1.PL2").arg(i));
    ASSERT_EQ(recents.size(), 8);
    EXPECT_EQ(recents.first(), "/t/f9.PL2");
    EXPECT_EQ(recents.last(), "/t/f2.PL2");
    // Adding a path already in the list moves it to the front. The size stays 8 and the path
    // appears once.
    historiqueFichiers::Ajouter(recents, "/t/f4.PL2");
    EXPECT_EQ(recents.size(), 8);
    EXPECT_EQ(recents.first(), "/t/f4.PL2");
    EXPECT_EQ(recents.count("/t/f4.PL2"), 1);
}

TEST(HistoriqueFichiersTest, LongPathsAreShortenedAtASlash) {
    const QString court = "/home/eleve/tp1.PL2";
    EXPECT_EQ(historiqueFichiers::Legende(court), court);
    // The size is asserted so that the cut described below stays valid if the literal is edited.
    const QString long60 = "/home/eleve/travaux/pratiques/mecanique/pendule/mesure01.PL2";
    ASSERT_EQ(long60.size(), 60);
    // The last 36 characters begin with "iques/mecanique/…": cut at the next "/".
    EXPECT_EQ(historiqueFichiers::Legende(long60), ".../mecanique/pendule/mesure01.PL2");
    // No "/" early enough: 18 characters are kept.
    const QString sansBarre = "/a/" + QString(40, u'x') + ".PL2";
    // The path is 47 characters long. After "...", the last 18 characters are kept: 14 x's and
    // ".PL2".
    EXPECT_EQ(historiqueFichiers::Legende(sansBarre), "..." + QString(14, u'x') + ".PL2");
}

TEST_F(TraitementDemandesTest, ResizingTheDeskRescalesWindowsAndSnapsThemToTheEdges) {
    fenetres.Creer(2);
    DonneesFenetre& a = *fenetres.Donnees(1);
    a.gauche = 100;
    a.haut = 50;
    a.largeur = 300;
    a.hauteur = 200;
    DonneesFenetre& b = *fenetres.Donnees(2);
    b.gauche = 500;
    b.haut = 300;
    // The right edge is at 997, 3 pixels short of the 1000-pixel desk.
    b.largeur = 497; // ends 3 pixels before the right edge
    b.hauteur = 200;
    // Old desk 1000 × 600, new 1500 × 900: factor 1.5 both ways. Window a goes from 100, 50, 300,
    // 200 to 150, 75, 450, 300.
    geometrieBureau::Redimensionner(fenetres, 1000, 600, 1500, 900);
    EXPECT_EQ((std::vector<int>{a.gauche, a.haut, a.largeur, a.hauteur}),
              (std::vector<int>{150, 75, 450, 300}));
    // Window b scales to 750, 450, 745.5, 300. Because it nearly touched the right edge, its width
    // is snapped so that it ends at 1500, which gives a width of 750.
    EXPECT_EQ((std::vector<int>{b.gauche, b.haut, b.largeur, b.hauteur}),
              (std::vector<int>{750, 450, 750, 300}));
    a.gauche = -20;
    // Even when the size does not change, a window past the left edge is brought back to 0.
    geometrieBureau::Redimensionner(fenetres, 1500, 900, 1500, 900);
    EXPECT_EQ(a.gauche, 0);
}
