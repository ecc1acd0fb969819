/*
 * Tests printing. TexteMarque reads bold and underline markers, and MiseEnPage writes lines, tab
 * stops and page breaks onto a surface. OptionsImpression stores its flags as bits. The impression
 * helpers place the desk's windows on the page and choose which windows print. RapportParametrage
 * lists a work's settings as report lines. A fixed-width surface records each draw with its page
 * number, so positions and breaks can be checked without a printer.
 */
#include "core/acquisition/RapportParametrage.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"
#include "core/windows/EtatBureau.h"
#include "core/windows/ImpressionFenetres.h"
#include "core/windows/MiseEnPage.h"
#include "core/windows/TableFenetres.h"

#include "ImpressionQt.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pelavorine;

namespace {

// A surface of fixed-width characters that notes what is written where.
struct SurfaceNotee : SurfaceTexte {
    // One recorded draw: the page number at that moment, the position and the text with its style.
    struct Trace {
        int page;
        int x;
        int y;
        QString texte;
        bool gras;
        bool souligne;
    };
    // Held by reference so that NouvellePage advances the very layout under test and numero
    // changes between draws.
    MiseEnPage& page;
    std::vector<Trace> traces;
    // A 50-dot line and 10 dots a character make every expected position a plain multiple.
    static constexpr int kLigne = 50;
    static constexpr int kCaractere = 10;

    explicit SurfaceNotee(MiseEnPage& p) : page(p) {}
    int HauteurLigne() const override { return kLigne; }
    int Largeur(const TexteMarque& t) const override {
        // Bold doubles the width: "@abc" writes three characters at 3 × 10 × 2 = 60 dots.
        return static_cast<int>(t.texte.size()) * kCaractere * (t.gras ? 2 : 1);
    }
    void Dessiner(int x, int y, const TexteMarque& t) override {
        traces.push_back({page.numero, x, y, t.texte, t.gras, t.souligne});
    }
    void NouvellePage() override { page.PageSuivante(); }
};

} // namespace

// --- The text writer --------------------------------------------------------------------

TEST(EcrivainPage, MarkersGiveBoldThenUnderline) {
    struct Cas {
        const char* texte;
        const char* ecrit;
        bool gras;
        bool souligne;
    };
    // Markers count only at the start, "@" before "_". After a leading "_" an "@" is plain text,
    // and markers inside the text stay as written.
    for (const Cas& c :
         {Cas{"@_VALEUR DES PARAMÈTRES", "VALEUR DES PARAMÈTRES", true, true},
          Cas{"_souligné", "souligné", false, true}, Cas{"@gras", "gras", true, false},
          Cas{"_@x", "@x", false, true}, Cas{"a@_b", "a@_b", false, false}}) {
        const TexteMarque t = TexteMarque::Lire(QString::fromUtf8(c.texte));
        EXPECT_EQ(S(t.texte), c.ecrit) << c.texte;
        EXPECT_EQ(t.gras, c.gras) << c.texte;
        EXPECT_EQ(t.souligne, c.souligne) << c.texte;
    }
    // 80 characters at most, markers counted.
    EXPECT_EQ(TexteMarque::Lire(QStringLiteral("@") + QString(100, QLatin1Char('a'))).texte.size(),
              79);
}

TEST(EcrivainPage, PositionsLinesAndPageBreaks) {
    MiseEnPage page(2540, 1000, 254, 254); // 10 dots a millimetre
    page.Preparer(0);
    SurfaceNotee surface(page);
    page.Ecrire(surface, QStringLiteral("@abc"), false);
    EXPECT_EQ(page.x, page.X0() + 60); // bold: twice as wide
    page.Ecrire(surface, QStringLiteral("de"), false);
    // "col" is drawn at 300 dots, 30 at 10 dots a millimetre. The true argument then ends the
    // line: x returns to the margin and y moves down one 50-dot line.
    page.Ecrire(surface, QStringLiteral("col"), true, 30);
    ASSERT_EQ(surface.traces.size(), 3u);
    EXPECT_EQ(surface.traces[1].x, page.X0() + 60);
    EXPECT_EQ(surface.traces[2].x, 300);
    EXPECT_EQ(page.x, page.X0());
    EXPECT_EQ(page.y, page.Y0() + 50);

    // The usable height is 1000 − 160 = 840 dots below y0 = 80: lines at 80 … 830 fit when
    // a line is 50 high; the one after breaks the page before it is written.
    page.y = page.Y0() + 840 - 50;
    // From Y0 + 790 this line ends at 840, the bottom of the usable height, so it stays on page 1;
    // the next would end at 890 and goes to page 2.
    page.Ecrire(surface, QStringLiteral("dernier"), true);
    EXPECT_EQ(surface.traces.back().page, 1);
    page.Ecrire(surface, QStringLiteral("suivant"), true);
    EXPECT_EQ(surface.traces.back().page, 2);
    EXPECT_EQ(surface.traces.back().y, page.Y0());

    // New line(n) breaks the same way: the last line that fits starts at 870.
    page.y = page.Y0() + 690;
    // Two lines from 690 reach 790, still on page 2. One more reaches 840, where a line would
    // overflow, so page 3 starts at Y0.
    page.NouvelleLigne(surface, 2);
    EXPECT_EQ(page.numero, 2);
    EXPECT_EQ(page.y, page.Y0() + 790);
    page.NouvelleLigne(surface, 1);
    EXPECT_EQ(page.numero, 3);
    EXPECT_EQ(page.y, page.Y0());
}

TEST(EcrivainPage, TabStopsFromTheMargin) {
    MiseEnPage page(2540, 3000, 254, 254);
    page.Preparer(0);
    for (const auto& [depuis, attendu] :
         std::vector<std::pair<int, int>>{{0, 200}, {199, 200}, {200, 400}, {250, 400}}) {
        page.x = page.X0() + depuis;
        page.Tabulation(20);
        EXPECT_EQ(page.x, page.X0() + attendu) << depuis;
    }
}

// --- Options ---------------------------------------------------------------------------

TEST(OptionsImpression, DefaultBitsBothWays) {
    OptionsImpression o;
    // Bits 0 give the defaults. Bit 0x01 turns black and white on and bit 0x10 turns grids off, so
    // a grid flag set means its bit is clear; every value from 0 to 31 reads back unchanged.
    o.LireBits(0);
    EXPECT_FALSE(o.noirEtBlanc);
    EXPECT_TRUE(o.grilles && o.titreGeneral && o.titreFenetres && o.numeroFenetres);
    o.LireBits(0x01 | 0x10);
    EXPECT_TRUE(o.noirEtBlanc);
    EXPECT_FALSE(o.grilles);
    EXPECT_TRUE(o.titreGeneral);
    for (int bits = 0; bits < 32; ++bits) {
        o.LireBits(bits);
        EXPECT_EQ(o.Bits(), bits);
    }
}

// --- The windows part ---------------------------------------------------------------------

TEST(ImpressionFenetres, SideBySideWindowsKeepPlacesAndProportions) {
    // Two windows 400 × 300 side by side: a box of 800 × 300 into a usable area of
    // 1000 × (800 − 40): the width limits, the height follows (375).
    const std::vector<std::pair<int, QRect>> ecrans{{1, QRect(0, 0, 400, 300)},
                                                    {2, QRect(400, 0, 400, 300)}};
    // Scale is min(1000/800, 760/300) = 1.25, so the 300 height becomes 375. The area is centred
    // across the 1200-dot page at (1200 − 1000)/2 = 100, and each 400-wide window becomes 500.
    const auto d = impression::Disposer(ecrans, 1200, 100, 1000, 800, 40);
    EXPECT_EQ(d.zone, QRect(100, 140, 1000, 375));
    ASSERT_EQ(d.fenetres.size(), 2u);
    EXPECT_EQ(d.fenetres[0].rectangle, QRect(100, 140, 500, 375));
    EXPECT_EQ(d.fenetres[1].rectangle, QRect(600, 140, 500, 375));

    // A tall box: the height limits, the area is centred across the page.
    const auto haute =
        impression::Disposer({{3, QRect(50, 50, 100, 400)}}, 1200, 100, 1000, 840, 40);
    EXPECT_EQ(haute.zone, QRect(500, 140, 200, 800));
    EXPECT_EQ(haute.fenetres[0].rectangle, haute.zone);
}

TEST(ImpressionFenetres, WindowsChosenForThePrint) {
    HoteScripte hote;
    Travail travail(hote);
    travail.PreparerNouveauTravail();
    TableFenetres& table = travail.TableDesFenetres();
    table.Creer(2);
    table.Creer(3);
    table.Activer(1);
    for (int n : {1, 2, 3})
        table.Donnees(n)->etat = EtatBureau::Normal;
    // With 0 the activated window 1 comes first, then 3, then 2. A window number gives that window
    // alone, and a number that does not exist gives none.
    EXPECT_EQ(impression::FenetresImprimees(table, 0), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(impression::FenetresImprimees(table, 2), (std::vector<int>{2}));
    EXPECT_TRUE(impression::FenetresImprimees(table, 5).empty());
    table.Donnees(1)->etat = EtatBureau::Maximise;
    // A maximised window prints alone, its screen rectangle being the whole given desk size.
    EXPECT_EQ(impression::FenetresImprimees(table, 0), (std::vector<int>{1}));
    EXPECT_EQ(impression::RectangleEcran(table, 1, QSize(900, 600)), QRect(0, 0, 900, 600));

    table.Donnees(3)->titreUtilisateur = QStringLiteral("Essai 2");
    const auto liste = impression::ListeFenetres(table);
    // "Totalité" comes first, then one entry per window, with its caption holding the user title.
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_EQ(S(liste[0].first), "Totalité");
    EXPECT_EQ(liste[3], (std::pair<QString, int>{QStringLiteral("Fenêtre n° 3 : Essai 2"), 3}));
}

TEST(ImpressionFenetres, CaptionBarText) {
    const auto mesure = [](const QString& t) { return static_cast<int>(t.size()) * 10; };
    const QString legende = QStringLiteral("Fenêtre n° 1 : Essai");
    // Without the number flag the "Fenêtre n° 1 : " part is dropped and only the title is kept.
    EXPECT_EQ(S(impression::TexteBarre(legende, false, 1000, mesure)), "Essai");
    EXPECT_EQ(impression::TexteBarre(legende, true, 1000, mesure), legende);
    // 20 characters in 100 dots: 7 characters and the dots.
    EXPECT_EQ(S(impression::TexteBarre(legende, true, 100, mesure)), "Fenêtre...");
    // "Fenêtre..." is 10 characters, 100 dots, so it fits in 100 but not in 99, where one letter
    // fewer is kept.
    EXPECT_EQ(S(impression::TexteBarre(legende, true, 99, mesure)), "Fenêtr...");
    EXPECT_EQ(S(impression::TexteBarre(QStringLiteral("sans titre"), false, 1000, mesure)),
              "sans titre");
    EXPECT_EQ(impression::HauteurBarre(20), 25);
}

// --- The settings report -------------------------------------------------------------------

TEST(RapportParametrage, LinesOfASmallWork) {
    HoteScripte hote;
    Travail travail(hote);
    travail.PreparerNouveauTravail();
    travail.TableDesFenetres().Donnees(1)->titreUtilisateur = QStringLiteral("Essai");
    TableVariables& t = travail.Variables();
    // U's points 1.5, 3 and 4.5 give the Min 1.50 and Max 4.50 checked below.
    const int slot = t.CreerVariable(QStringLiteral("U"), 3, genre::Calculee);
    TypeId* u = t.Variable(slot);
    u->Unite = QStringLiteral("V");
    for (int i = 1; i <= 3; ++i)
        u->EcrirePoint(i, i * 1.5);
    u->CalculerStatistiques();
    // Placing U in window 1 is what makes the @COURBE block appear under that window.
    u->FixerFenetres(1);
    u->Style = 4;

    const QStringList lignes = RapportParametrage::Lignes(RapportParametrage::Corps(travail));
    const auto contient = [&lignes](const QString& l) { return lignes.contains(l); };
    EXPECT_EQ(S(lignes.value(0)), "@FENÊTRE");
    EXPECT_EQ(S(lignes.value(1)), "n° 1 : Essai\tABSCISSE\t: Temps en s\tLinéaire");
    EXPECT_TRUE(lignes.value(2).startsWith(QStringLiteral("ECH. en X\t: Min=")));
    EXPECT_TRUE(contient(QStringLiteral("@COURBE"))) << S(lignes.join(QLatin1Char('\n')));
    EXPECT_TRUE(contient(QStringLiteral("U\t  en V")));
    // A variable without a unit: its name alone.
    u->Unite.clear();
    EXPECT_TRUE(RapportParametrage::Lignes(RapportParametrage::Corps(travail))
                    .contains(QStringLiteral("U")));
    // contient still searches the first report, made while U's unit was "V".
    EXPECT_TRUE(contient(QStringLiteral("Style = Ronds\tMin= 1.50")));
    EXPECT_TRUE(contient(QStringLiteral("Points= 3\tMax= 4.50")));
    EXPECT_TRUE(contient(QStringLiteral("@SYNCHRONISATION")));
    // The last line, "Aucune" here, becomes the port line once a trigger is set below.
    EXPECT_EQ(S(lignes.last()), "Aucune");
    const qsizetype acquisition = lignes.indexOf(QStringLiteral("@ACQUISITION"));
    ASSERT_GE(acquisition, 0);
    EXPECT_TRUE(lignes.value(acquisition + 1).startsWith(QStringLiteral("Points = ")));

    // A window without a user title, a trigger on a logic port.
    travail.TableDesFenetres().Donnees(1)->titreUtilisateur.clear();
    travail.Parametres().sourceDeclenchement = 9 + 2;
    // The mask prints in decimal and hexadecimal: 0x81 is 129.
    travail.Parametres().bitsDeclenchement = 0x81;
    const QStringList autres = RapportParametrage::Lignes(RapportParametrage::Corps(travail));
    EXPECT_TRUE(autres.value(1).startsWith(QStringLiteral("n° 1 :  Sans titre\t")));
    EXPECT_EQ(S(autres.last()), "Port  =B\tMasque= 129 ($81)");

    // A model computed in this run comes last, with its tolerances, r and Ecart; one read with
    // its work and not computed since has no figures to print.
    EXPECT_FALSE(autres.contains(QStringLiteral("@MODÉLISATION")));
    EtatModele& m = travail.modele;
    m.enregistrement.variable = QStringLiteral("U");
    m.enregistrement.formule = QStringLiteral("a*T+b");
    m.enregistrement.calcule = true;
    m.parametres[0] = {QStringLiteral("a"), 1.5, LigneParametre::Actif, 0};
    m.parametres[1] = {QStringLiteral("b"), 0.25, LigneParametre::Actif, 0};
    m.resultats.tolerances[0] = 0.02;
    m.resultats.r = 0.99;
    m.resultats.ecart = 0.5;
    // calcule alone is not enough: without obtenus the section is left out.
    EXPECT_FALSE(RapportParametrage::Lignes(RapportParametrage::Corps(travail))
                     .contains(QStringLiteral("@MODÉLISATION")));
    m.resultats.obtenus = true;
    const QStringList avecModele = RapportParametrage::Lignes(RapportParametrage::Corps(travail));
    const qsizetype debut = avecModele.indexOf(QStringLiteral("@MODÉLISATION"));
    // Five lines: the title, the formula, one per parameter and r with Ecart. b's tolerance stays
    // 0, so it prints without "±".
    ASSERT_EQ(debut, avecModele.size() - 5) << S(avecModele.join(QLatin1Char('\n')));
    EXPECT_EQ(S(avecModele.value(debut + 1)), "U = a*T+b");
    EXPECT_EQ(S(avecModele.value(debut + 2)), "a = 1.50 ± 0.02");
    EXPECT_EQ(S(avecModele.value(debut + 3)), "b = 0.25");
    EXPECT_EQ(S(avecModele.value(debut + 4)), "r = 0.9900\tEcart = 0.50");
}
