/*
 * Checks the pointer capture that turns clicks in a plot window into points of an ordinate
 * variable and, when one is named, of an abscissa variable. The fixture ties a SaisiePointeur to
 * the work's variable table, host and pointer settings. Saisir chooses names and look for window 1
 * before Clic feeds world coordinates to Capturer. Tests then undo, delete, sort, capture relative
 * to a reference and convert polar and logarithmic coordinates. The last ones write the settings
 * into the work-file record and read them back, whole or damaged.
 */
#include "TravailDeTest.h"

#include "core/files/EnregistrementPointeur.h"
#include "core/files/FichierTravail.h"
#include "core/format/LecteurBinaire.h"
#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Projection.h"
#include "core/windows/SaisiePointeur.h"

#include <QTemporaryDir>
#include <cmath>
#include <numbers>

using namespace pelavorine;

namespace {
using G = HoteScripte::Genre;
} // namespace

class PointeurTest : public TravailDeTest {
protected:
    // Declared before saisie, which is built from it; members start in declaration order.
    ReglagesPointeur& r = travail.pointeur;
    SaisiePointeur saisie{table, hote, r};

    // "Saisir" in window 1 with these names.
    bool Saisir(const QString& ordonnee, const QString& abscisse, bool trie = false) {
        // Fixed style, colour, shape and unit let tests check that they reach the variables; the
        // window plots against T.
        ChoixPointeur c;
        c.ordonnee = ordonnee;
        c.abscisse = abscisse;
        c.fenetre = 1;
        c.style = 5;
        c.couleur = 0x123456;
        c.forme = ReglagesPointeur::MoyenRond;
        c.trie = trie;
        c.unite = "cm";
        c.abscisseFenetre = "T";
        return saisie.Saisir(c);
    }
    // Fails the test if the capture is refused.
    void Clic(double x, double y) { ASSERT_TRUE(saisie.Capturer({x, y})); }
    QStringList Textes(G genre) const { return hote.Textes(genre); }
};

TEST_F(PointeurTest, NewWorkResetsTheSettingsWithFreeNames) {
    EXPECT_EQ(r.forme, ReglagesPointeur::FormeCroix);
    EXPECT_EQ(r.indiceCouleur, 13);
    EXPECT_EQ(r.couleur, table.palette[13]);
    EXPECT_EQ(r.style, 3);
    EXPECT_FALSE(r.trie);
    EXPECT_EQ(r.nomOrdonnee, "Y");
    EXPECT_EQ(r.nomAbscisse, "X");

    ASSERT_TRUE(Saisir("Y", "X"));
    Clic(1, 2);
    // The reset takes its digit count from the work's number settings.
    travail.nombres.chiffres = 5;
    // A full rebuild ends the capture and forgets the pointer's ordinate slot.
    travail.ReinitialiserTravail(0, Travail::ToutReconstruire);
    EXPECT_FALSE(r.actif);
    EXPECT_EQ(r.caseOrdonnee, 0);
    EXPECT_EQ(r.chiffres, 5);
    // Names already taken get a number.
    Table("Y", {1, 2});
    Table("X", {1, 2});
    r.Reinitialiser(table, 3);
    EXPECT_EQ(r.nomOrdonnee, "Y_1");
    EXPECT_EQ(r.nomAbscisse, "X_1");
}

TEST_F(PointeurTest, SaisirValidatesTheNamesAndPreparesTheVariables) {
    // A blank ordinate is refused before anything is made.
    EXPECT_FALSE(Saisir("  ", "X"));
    EXPECT_EQ(Textes(G::Erreur), QStringList{"Variable en ordonnée non définie."});
    EXPECT_FALSE(r.actif);
    // The time base and the fixed variables never take points by hand.
    for (const char* nom : {"T", "PI", "2A"}) {
        hote.Vider();
        EXPECT_FALSE(Saisir(nom, "X")) << nom;
        EXPECT_EQ(Textes(G::Erreur), QStringList{"Nom incorrect"}) << nom;
    }
    hote.Vider();
    // The time base is refused as abscissa too, with a single error.
    EXPECT_FALSE(Saisir("Y", "T"));
    EXPECT_EQ(Textes(G::Erreur).size(), 1);

    hote.Vider();
    // Surrounding spaces are dropped; the table finds the variables by upper-case names, while the
    // abscissa name on the ordinate keeps its case.
    ASSERT_TRUE(Saisir(" Hauteur ", "Largeur"));
    EXPECT_TRUE(hote.messages.empty());
    EXPECT_TRUE(r.actif);
    const TypeId& y = Var("HAUTEUR");
    const TypeId& x = Var("LARGEUR");
    EXPECT_EQ(r.caseOrdonnee, table.IndexVariable("HAUTEUR"));
    EXPECT_EQ(r.caseAbscisse, table.IndexVariable("LARGEUR"));
    EXPECT_EQ(y.Origine, origine::Pointeur);
    EXPECT_EQ(x.Origine, origine::Pointeur);
    EXPECT_EQ(y.Style, 5);
    EXPECT_EQ(y.Couleur, 0x123456);
    EXPECT_EQ(y.Unite, "cm");
    // Bit 1 of Fenetres marks window 1.
    EXPECT_TRUE(y.Fenetres & 1u);
    EXPECT_TRUE(y.Genre & genre::AbscisseVariable);
    EXPECT_EQ(y.NomAbscisse, "Largeur");

    // A new free name renames the pointer's own variables instead of making others.
    const int caseY = r.caseOrdonnee;
    ASSERT_TRUE(Saisir("Haut2", "Larg2"));
    EXPECT_EQ(r.caseOrdonnee, caseY);
    EXPECT_EQ(Var(caseY).Nom, "Haut2");
    EXPECT_EQ(Var(caseY).NomAbscisse, "Larg2");
    EXPECT_EQ(table.IndexVariable("HAUTEUR"), 0);
    EXPECT_EQ(table.IndexVariable("LARGEUR"), 0);

    // Without an abscissa the points go on the ordinate only.
    ASSERT_TRUE(Saisir("Seul", ""));
    EXPECT_EQ(r.caseAbscisse, 0);
    EXPECT_TRUE(r.nomAbscisse.isEmpty());
}

TEST_F(PointeurTest, SortedCapturesInsertAtTheirPlace) {
    ASSERT_TRUE(Saisir("Y", "X", true));
    // Sorted capture places each point by its abscissa as it comes.
    Clic(3, 30);
    Clic(1, 10);
    Clic(2, 20);
    EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Points(table.IndexVariable("Y")), (std::vector<double>{10, 20, 30}));
    // Taking back the last capture removes the point inserted in the middle.
    ASSERT_TRUE(saisie.SupprimerDernier());
    EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{1, 3}));
    EXPECT_EQ(Points(table.IndexVariable("Y")), (std::vector<double>{10, 30}));

    // New variables (else the pointer's own would be renamed); unsorted, each point goes at
    // the end.
    ASSERT_TRUE(saisie.Nouveau());
    ASSERT_TRUE(Saisir("V", "U", false));
    Clic(3, 30);
    Clic(1, 10);
    EXPECT_EQ(Points(table.IndexVariable("U")), (std::vector<double>{3, 1}));
}

TEST_F(PointeurTest, UndoTakesBackAtMostTheLastTwenty) {
    for (const char* abscisse : {"X", ""}) {
        ASSERT_TRUE(saisie.Nouveau());
        // The second round has no abscissa and uses a new ordinate name.
        ASSERT_TRUE(Saisir(abscisse[0] ? "Y" : "Z", abscisse));
        const int slot = r.caseOrdonnee;
        for (int i = 1; i <= 25; ++i)
            Clic(i, 10 * i);
        int repris = 0;
        // 25 captures, at most 20 undone: the first five stay.
        while (saisie.SupprimerDernier())
            ++repris;
        EXPECT_EQ(repris, 20) << abscisse;
        EXPECT_EQ(Points(slot), (std::vector<double>{10, 20, 30, 40, 50})) << abscisse;
        if (abscisse[0]) {
            EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{1, 2, 3, 4, 5}));
        }
    }
}

TEST_F(PointeurTest, FullOrdinateRefusesThePoint) {
    // PointsMax points already held, the last of them set to 1.
    const int slot = table.CreerVariable("PLEIN", SaisiePointeur::PointsMax, genre::Acquise);
    Var(slot).EcrirePoint(SaisiePointeur::PointsMax, 1.0);
    ASSERT_TRUE(Saisir("PLEIN", ""));
    // The capture is refused and the variable left as it was.
    EXPECT_FALSE(saisie.Capturer({1, 2}));
    EXPECT_EQ(Textes(G::Erreur),
              QStringList{"Nombre de points maximum atteint. Saisie supplémentaire impossible"});
    EXPECT_EQ(Var(slot).NbPoints, SaisiePointeur::PointsMax);
    EXPECT_EQ(Var(slot).LirePoint(SaisiePointeur::PointsMax), 1.0);

    // A small variable taken over grows to hold the captures.
    const int petite = Table("PETITE", {7, 8});
    ASSERT_TRUE(Saisir("PETITE", ""));
    for (int i = 0; i < 5; ++i)
        Clic(i, i);
    // Captures go after the values already there.
    EXPECT_EQ(Points(petite), (std::vector<double>{7, 8, 0, 1, 2, 3, 4}));
}

TEST_F(PointeurTest, FramedPointsAreDeleted) {
    ASSERT_TRUE(Saisir("Y", "X"));
    for (double v : {1.0, 5.0, 9.0, 5.5})
        Clic(v, v);
    DonneesFenetre& f = *travail.TableDesFenetres().Donnees(1);
    // A 420 × 320 client with margins of 20 and a world of 0..10 on both axes; x5 and y5 are the
    // pixels of the world value 5.
    Projection m;
    m.DefinirClient(420, 320);
    m.DefinirMarges(20, 20, 0);
    m.DefinirMonde(0, 0, 10, 10);
    m.Selectionner();
    const int x5 = m.WPX(5), y5 = m.WPY(5);
    struct Cas {
        const char* quoi;
        int x1, y1, x2, y2;
    };
    // Nothing asked: zero width or height, all in the graduation strip or left of the plot.
    for (const Cas& c :
         {Cas{"largeur nulle", x5, y5 - 30, x5, y5 + 30},
          Cas{"hauteur nulle", x5 - 30, y5, x5 + 30, y5},
          Cas{"bande de graduation", 30, 305, 400, 318}, Cas{"marge gauche", 2, 10, 19, 300}}) {
        // Each such rectangle is dropped before any question is asked.
        EXPECT_EQ(saisie.SupprimerEncadres(c.x1, c.y1, c.x2, c.y2, m, f, false), -1) << c.quoi;
        EXPECT_TRUE(Textes(G::Question).isEmpty()) << c.quoi;
    }
    // No: nothing goes.
    hote.reponses = {false};
    // Thirty pixels each way around (5, 5) frame the points at 5 and 5.5, as the count of 2 below
    // shows.
    EXPECT_EQ(saisie.SupprimerEncadres(x5 + 30, y5 + 30, x5 - 30, y5 - 30, m, f, false), 0);
    EXPECT_EQ(Var("Y").NbPoints, 4);
    // The window plots against the time: the question warns of the shift.
    EXPECT_TRUE(Textes(G::Question).front().contains("retassement"));
    hote.Vider();
    // Corners in any order; the points of 5 and 5.5 go, with their abscissas.
    EXPECT_EQ(saisie.SupprimerEncadres(x5 + 30, y5 + 30, x5 - 30, y5 - 30, m, f, false), 2);
    EXPECT_EQ(Points(table.IndexVariable("Y")), (std::vector<double>{1, 9}));
    EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{1, 9}));
    // The undo entries named moved indices: none is left.
    EXPECT_FALSE(saisie.SupprimerDernier());
    EXPECT_EQ(Var("Y").NbPoints, 2);

    // Against the abscissa variable itself the question is the plain one.
    f.abscisse.variable = table.IndexVariable("X");
    hote.Vider();
    // This rectangle covers the plot, so both remaining points go.
    EXPECT_EQ(saisie.SupprimerEncadres(20, 0, 400, 300, m, f, false), 2);
    EXPECT_EQ(Textes(G::Question), QStringList{"Supprimer tous les points encadrés"});
}

TEST_F(PointeurTest, RelativeCaptureTakesAReferenceThenThePoint) {
    r.relatif = true;
    ASSERT_TRUE(Saisir("Y", "X"));
    // Only an image window points relatively.
    saisie.PreparerRelatif(false, "T");
    EXPECT_FALSE(r.relatifEnCours);
    EXPECT_FALSE(saisie.Reference(10, 10));
    // An image window makes Y_R and X_R from the pointer's names.
    saisie.PreparerRelatif(true, "T");
    ASSERT_TRUE(r.relatifEnCours);
    const int yr = table.IndexVariable("Y_R"), xr = table.IndexVariable("X_R");
    ASSERT_GT(yr, 0);
    ASSERT_GT(xr, 0);
    EXPECT_EQ(Var(yr).Origine, origine::Pointeur);
    // The relative ordinate is plotted against the relative abscissa, like the pointer's.
    EXPECT_EQ(Var(yr).NomAbscisse, "X_R");
    EXPECT_EQ(Var(yr).Couleur, 0x123456);
    EXPECT_EQ(Var(yr).Style, 5);

    // Pairs of clicks: the reference, then the point (world values given with the pixels).
    struct Paire {
        double refX, refY, x, y;
    };
    const std::vector<Paire> paires{{1, 1, 3, 5}, {2, 0, 2.5, -1}, {0, 0, 4, 4}};
    for (const Paire& p : paires) {
        // The first click sets a reference and a second one is refused; Capturer then stores the
        // point and its offset from the reference: (3, 5) − (1, 1) = (2, 4).
        EXPECT_TRUE(saisie.Reference(0, 0));
        EXPECT_TRUE(r.referenceEnAttente);
        EXPECT_FALSE(saisie.Reference(0, 0));
        ASSERT_TRUE(saisie.Capturer({p.x, p.y}, {p.refX, p.refY}));
    }
    EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{3, 2.5, 4}));
    EXPECT_EQ(Points(table.IndexVariable("Y")), (std::vector<double>{5, -1, 4}));
    EXPECT_EQ(Points(xr), (std::vector<double>{2, 0.5, 4}));
    EXPECT_EQ(Points(yr), (std::vector<double>{4, -1, 4}));
    // An odd click leaves a reference waiting and stores nothing.
    EXPECT_TRUE(saisie.Reference(5, 5));
    EXPECT_EQ(Var("Y").NbPoints, 3);

    // Taking back and deleting move the relative points with the others.
    ASSERT_TRUE(saisie.SupprimerDernier());
    EXPECT_EQ(Points(xr), (std::vector<double>{2, 0.5}));
    EXPECT_EQ(Points(yr), (std::vector<double>{4, -1}));
    hote.reponses = {true};
    ASSERT_TRUE(saisie.ToutSupprimer());
    EXPECT_EQ(Var(yr).NbPoints, 0);
    EXPECT_EQ(Var(xr).NbPoints, 0);
    // Ending the capture drops relative mode and any pending reference.
    saisie.Terminer();
    EXPECT_FALSE(r.relatifEnCours);
    EXPECT_FALSE(r.referenceEnAttente);

    // A relative name held by a variable that cannot take points keeps the capture absolute.
    ASSERT_TRUE(saisie.Nouveau());
    ASSERT_TRUE(Saisir("V", "U"));
    // V_R exists as a time variable, so relative mode stays off and U_R is never made.
    Var(Table("V_R", {1})).Genre |= genre::Temps;
    saisie.PreparerRelatif(true, "T");
    EXPECT_FALSE(r.relatifEnCours);
    EXPECT_EQ(table.IndexVariable("U_R"), 0);
}

TEST_F(PointeurTest, DeletingNeedsPoints) {
    ASSERT_TRUE(Saisir("Y", "X"));
    // With no points, checking and deleting all both fail, with the same error each time.
    EXPECT_FALSE(saisie.VerifierPoints());
    EXPECT_FALSE(saisie.ToutSupprimer());
    EXPECT_EQ(Textes(G::Erreur), QStringList(2, "Courbe inconnue ou pas de points valides"));
    hote.Vider();
    Clic(1, 1);
    Clic(2, 2);
    // The first question is answered no, the second yes.
    hote.reponses = {false, true};
    EXPECT_FALSE(saisie.ToutSupprimer());
    EXPECT_EQ(Var("Y").NbPoints, 2);
    EXPECT_TRUE(saisie.ToutSupprimer());
    EXPECT_EQ(Textes(G::Question), QStringList(2, "Supprimer tous les points"));
    EXPECT_EQ(Var("Y").NbPoints, 0);
    EXPECT_EQ(Var("X").NbPoints, 0);
}

TEST_F(PointeurTest, StoredPointInPolarAndLogarithmicWindows) {
    struct Cas {
        double X, Y;
        std::uint8_t genre;
        bool degres;
        double x, y;
    };
    // Polar windows store angle and radius, (−1, 1) giving 135° or 3π/4 and √2 and (1, −1) giving
    // −45°; logarithmic abscissas store 10^X, so 2 gives 100; linear ones store X as is.
    const double r2 = std::sqrt(2.0);
    for (const Cas& c :
         {Cas{-1, 1, DefinitionAbscisse::Polaire, true, 135, r2},
          Cas{-1, 1, DefinitionAbscisse::Polaire, false, 3 * std::numbers::pi / 4, r2},
          Cas{1, -1, DefinitionAbscisse::Polaire, true, -45, r2},
          Cas{0, 2, DefinitionAbscisse::Polaire, true, 90, 2},
          Cas{2, 7, DefinitionAbscisse::Logarithmique, false, 100, 7},
          Cas{-1.5, 7, DefinitionAbscisse::Lineaire, false, -1.5, 7}}) {
        const SaisiePointeur::Point p = SaisiePointeur::Stocke(c.X, c.Y, c.genre, c.degres);
        EXPECT_NEAR(p.x, c.x, 1e-9) << c.X << " " << c.Y << " " << int(c.genre);
        EXPECT_NEAR(p.y, c.y, 1e-9) << c.X << " " << c.Y << " " << int(c.genre);
    }
}

TEST_F(PointeurTest, OrdinateChangeProposesTheAbscissa) {
    // A new name: its first 10 characters and "_X".
    EtatAbscisse e = saisie.ChangementOrdonnee("LONGUEURABCD", "");
    EXPECT_TRUE(e.active);
    EXPECT_TRUE(e.changer);
    EXPECT_EQ(e.texte, "LONGUEURAB_X");
    // A variable the pointer made brings back its abscissa.
    ASSERT_TRUE(Saisir("Y", "ABS"));
    saisie.Terminer();
    // With the slot forgotten, ChangementOrdonnee must find Y again and set both slots.
    r.caseOrdonnee = 0;
    e = saisie.ChangementOrdonnee("Y", "autre");
    EXPECT_TRUE(e.active);
    EXPECT_EQ(e.texte, "ABS");
    EXPECT_EQ(r.caseOrdonnee, table.IndexVariable("Y"));
    EXPECT_EQ(r.caseAbscisse, table.IndexVariable("ABS"));
    // Another variable: the edit is emptied and disabled.
    Table("U", {1, 2});
    // U was not made by the pointer, so no abscissa is offered.
    e = saisie.ChangementOrdonnee("U", "ABS");
    EXPECT_FALSE(e.active);
    EXPECT_TRUE(e.changer);
    EXPECT_TRUE(e.texte.isEmpty());
}

TEST_F(PointeurTest, SortAsksAndOrdersByAbscissa) {
    ASSERT_TRUE(Saisir("Y", "X"));
    // No points yet, nothing to sort.
    EXPECT_FALSE(saisie.TriPossible("Y", "X"));
    for (double v : {3.0, 1.0, 2.0})
        Clic(v, 10 * v);
    EXPECT_TRUE(saisie.TriPossible("Y", "X"));
    // An abscissa name missing from the table makes sorting impossible.
    EXPECT_FALSE(saisie.TriPossible("Y", "ABSENT"));
    hote.reponses = {true};
    ASSERT_TRUE(saisie.Trier());
    EXPECT_EQ(Textes(G::Question), QStringList{"Trier par abscisses croissantes la variable Y"});
    EXPECT_EQ(Points(table.IndexVariable("X")), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Points(table.IndexVariable("Y")), (std::vector<double>{10, 20, 30}));
}

TEST_F(PointeurTest, NewVariablesStepTheColourBack) {
    // From index 0 the colour steps back round to 13.
    r.indiceCouleur = 0;
    Table("X", {1, 2});
    hote.reponses = {true};
    // Asked first, then new free names: X is held so X_1 is chosen, while Y is free.
    ASSERT_TRUE(saisie.Nouveau());
    EXPECT_EQ(Textes(G::Question), QStringList{"Définir de nouvelles variables"});
    EXPECT_EQ(r.indiceCouleur, 13);
    EXPECT_EQ(r.couleur, table.palette[13]);
    EXPECT_EQ(r.nomAbscisse, "X_1");
    EXPECT_EQ(r.nomOrdonnee, "Y");
}

TEST_F(PointeurTest, StatusTextAndWindowEntries) {
    ASSERT_TRUE(Saisir("Y", "X"));
    r.chiffres = 3;
    Var("Y").Unite = "m";
    // With 3 digits, X shows as 1.50 s, and 0.25 with Y in m shows as 25.0 in the pointer's cm.
    EXPECT_EQ(saisie.TexteStatut(travail.nombres, 1.5, 0.25, "s"), "X=1.50 s    Y=25.0 cm");
    // Very large or very small values still fit in 40 characters.
    EXPECT_LE(saisie.TexteStatut(travail.nombres, 1.23456e-7, 9.87e12, "s").size(), 40);
    // Trailing spaces go and one leading space is kept; 40 characters are cut to 30 and an
    // ellipsis.
    EXPECT_EQ(SaisiePointeur::EntreeFenetre("  Fenêtre n° 1 "), " Fenêtre n° 1");
    EXPECT_EQ(SaisiePointeur::EntreeFenetre(QString(40, 'a')), " " + QString(30, 'a') + "...");
}

// --- The record in the work file ---------------------------------------------------------------

TEST_F(PointeurTest, SettingsComeBackFromTheWorkFile) {
    ASSERT_TRUE(Saisir("Hauteur", "Largeur", true));
    r.forme = ReglagesPointeur::GrandRond;
    r.indiceCouleur = 4;
    r.couleur = 0x0A0B0C;
    r.fenetre = 2;
    r.nomTemps = "TIMAGE";
    // A single point entered by hand is saved with its variables.
    Clic(1, 2);

    // Ecrire packs the settings into a record of fixed size.
    const BlocEnregistrement b = EnregistrementPointeur::Ecrire(travail);
    ASSERT_EQ(b.donnees.size(), EnregistrementPointeur::Taille);
    // Names are stored as a length byte then the text, at fixed offsets: abscissa, ordinate, then
    // the time name.
    EXPECT_EQ(b.donnees.mid(12, 8), QByteArray("\x07Largeur"));
    EXPECT_EQ(b.donnees.mid(25, 8), QByteArray("\x07Hauteur"));
    EXPECT_EQ(b.donnees.mid(38, 7), QByteArray("\x06TIMAGE"));
    // Byte 1 holds the shape.
    EXPECT_EQ(static_cast<std::uint8_t>(b.donnees[1]), 5);

    QTemporaryDir dossier;
    const QString nom = dossier.filePath("pointeur.PL2");
    EnregistrementsConserves conserves;
    // Writes the whole work to a temporary file, then reads it into a second work with its own
    // host.
    ASSERT_EQ(FichierTravail::EcrireTravail(travail, nom, conserves), 0);
    HoteScripte hoteLu;
    Travail lu{hoteLu};
    ASSERT_EQ(FichierTravail::LireTravail(lu, nom, FichierTravail::Toutes, conserves), 0);
    const ReglagesPointeur& p = lu.pointeur;
    EXPECT_EQ(p.fenetre, 2);
    EXPECT_EQ(p.forme, ReglagesPointeur::GrandRond);
    EXPECT_EQ(p.indiceCouleur, 4);
    EXPECT_EQ(p.couleur, 0x0A0B0C);
    EXPECT_EQ(p.style, 5);
    EXPECT_TRUE(p.trie);
    EXPECT_EQ(p.nomOrdonnee, "Hauteur");
    EXPECT_EQ(p.nomAbscisse, "Largeur");
    EXPECT_EQ(p.nomTemps, "TIMAGE");
    EXPECT_EQ(p.caseOrdonnee, lu.Variables().IndexVariable("HAUTEUR"));
    // The ordinate is found again by name in the read work.
    EXPECT_NE(p.caseOrdonnee, 0);
    EXPECT_EQ(p.caseAbscisse, lu.Variables().IndexVariable("LARGEUR"));
    for (const auto& [nom, valeur] : {std::pair{"HAUTEUR", 2.0}, std::pair{"LARGEUR", 1.0}}) {
        const TypeId* v = lu.Variables().Variable(lu.Variables().IndexVariable(nom));
        ASSERT_NE(v, nullptr) << nom;
        ASSERT_EQ(v->NbPoints, 1) << nom;
        EXPECT_EQ(v->LirePoint(1), valeur) << nom;
    }
    // Reading leaves the capture inactive and conserves empty.
    EXPECT_FALSE(p.actif);
    EXPECT_TRUE(conserves.empty());
}

TEST_F(PointeurTest, DamagedRecordKeepsTheResetValues) {
    Table("X", {1, 2});
    // Bytes 0, 1, 2 and 7 carry window, shape, colour index and style; each out-of-range value
    // keeps the reset one.
    QByteArray donnees(EnregistrementPointeur::Taille, '\0');
    donnees[0] = char(200); // no such window
    donnees[1] = char(7);   // no such shape
    donnees[2] = char(20);  // no such colour index
    donnees[7] = char(99);  // no such style
    EnregistrementPointeur::Lire(travail, donnees);
    EXPECT_EQ(r.fenetre, 0);
    EXPECT_EQ(r.forme, ReglagesPointeur::FormeCroix);
    EXPECT_EQ(r.indiceCouleur, 13);
    EXPECT_EQ(r.couleur, table.palette[13]);
    EXPECT_EQ(r.style, 3);
    // Empty names become free ones.
    EXPECT_EQ(r.nomAbscisse, "X_1");
    EXPECT_EQ(r.nomOrdonnee, "Y");
    EXPECT_EQ(r.caseAbscisse, 0);
    // A record cut short reads as zeros beyond its end.
    EnregistrementPointeur::Lire(travail, QByteArray("\x03\xfd", 2));
    EXPECT_EQ(r.fenetre, 3);
    EXPECT_EQ(r.forme, ReglagesPointeur::FormeCroix);
    EXPECT_EQ(r.indiceCouleur, 0);
}
