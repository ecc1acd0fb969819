#include "TravailDeTest.h"

#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/ErreursCalcul.h"
#include "core/store/Genres.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Projection.h"
#include "core/windows/Tangente.h"

#include <QPoint>
#include <cmath>
#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

// Window 3 shows Y = X² sampled at X = 0, 1, 2, 3, against X.
class TangenteTest : public TravailDeTest {
protected:
    DonneesFenetre* fenetre = nullptr;
    Projection projection;
    ReglagesNombres nombres;
    int x = 0, y = 0;

    void SetUp() override {
        nombres.garderZeros = false;
        fenetre = travail.TableDesFenetres().Creer(3);
        x = Table("X", {0, 1, 2, 3});
        y = Table("Y", {0, 1, 4, 9});
        Abscisse(x);
        Var(y).AfficherDans(3, true);
        projection.DefinirClient(440, 220);
        projection.DefinirForme(450, 250);
        projection.DefinirMarges(40, 20, 0);
        Monde(-1, -5, 4, 12);
    }
    void Abscisse(int slot) {
        fenetre->abscisse.nom = Var(slot).Nom;
        fenetre->abscisse.variable = slot;
    }
    void Monde(double x1, double y1, double x2, double y2) {
        projection.DefinirMonde(x1, y1, x2, y2);
        projection.Selectionner();
    }
    QPoint Pixel(int slot, int i) {
        const double xi = Var(slot).Abscisse(i, 3);
        const double xm =
            fenetre->abscisse.genre == DefinitionAbscisse::Logarithmique ? std::log10(xi) : xi;
        return {projection.WPX(xm), projection.WPY(Var(slot).LirePoint(i))};
    }
    EtapeTangente Vers(SuiviTangente& suivi, const QPoint& p) {
        return suivi.Deplacement(3, *fenetre, projection, table, nombres, p.x(), p.y());
    }
};

TEST_F(TangenteTest, ParaboleEnDeux) {
    DeriveeCourbe d;
    ASSERT_EQ(d.Calculer(Var(y), *fenetre), 0);
    const DroiteTangente t = d.En(3, Var(y));
    EXPECT_NEAR(t.a, 4, 1e-12);
    EXPECT_NEAR(t.b, -4, 1e-12);

    SuiviTangente suivi;
    suivi.Demarrer();
    EtapeTangente e = Vers(suivi, Pixel(y, 3) + QPoint(2, -3));
    EXPECT_TRUE(e.changementFenetre);
    ASSERT_EQ(e.action, EtapeTangente::Tracer);
    EXPECT_EQ(e.texte, "Y = 4 X  - 4");
    EXPECT_TRUE(e.ligne.visible);
    // Both ends lie on the tangent (within the pixel rounding) and inside the plot.
    for (const QPoint& bout : {QPoint(e.ligne.x1, e.ligne.y1), QPoint(e.ligne.x2, e.ligne.y2)}) {
        EXPECT_GE(bout.y(), projection.T() + 1);
        EXPECT_LE(bout.y(), projection.H() - projection.B());
        EXPECT_GE(bout.x(), projection.L());
        EXPECT_LE(bout.x(), projection.W());
        const double attendu = 4 * projection.PWX(bout.x()) - 4;
        EXPECT_NEAR(projection.PWY(bout.y()), attendu,
                    4 * projection.PixelMondeY(1) + 4 * 4 * projection.PixelMondeX(1));
    }
    // The same point again: nothing to redraw. Off every curve: the line goes.
    EXPECT_EQ(Vers(suivi, Pixel(y, 3) + QPoint(1, 1)).action, EtapeTangente::Rien);
    e = Vers(suivi, Pixel(y, 3) + QPoint(0, 40));
    EXPECT_EQ(e.action, EtapeTangente::Effacer);
    EXPECT_TRUE(e.texte.isEmpty());
    EXPECT_FALSE(suivi.Valide());
    // Back on the point, it is drawn again.
    EXPECT_EQ(Vers(suivi, Pixel(y, 3)).action, EtapeTangente::Tracer);
}

TEST_F(TangenteTest, TexteDeLEquation) {
    struct Cas {
        const char* courbe;
        const char* abscisse;
        double a, b;
        bool zeros;
        const char* attendu;
    };
    const Cas cas[] = {
        {"Y", "T", 2.5, 1.2, false, "Y = 2.5 T  + 1.2"},
        {"Y", "X", 4, -4, true, "Y = 4.00 X  - 4.00"},
        {"U", "T", -0.5, 0, false, "U = -0.5 T  - 0"},
        {"", "", 1, 2, false, "Y = 1 Y  + 2"},
        {"V", "T", 123456, -0.00004567, false, "V = 123 E3 T  - 45.7 E-6"},
    };
    for (const Cas& c : cas) {
        ReglagesNombres r;
        r.garderZeros = c.zeros;
        EXPECT_EQ(TexteEquation(r, c.courbe, c.abscisse, {c.a, c.b}), c.attendu) << c.attendu;
    }
}

TEST_F(TangenteTest, FenetreLogarithmique) {
    // Y = 2·log10 X + 1: a straight line on the logarithmic axis, slope 2 everywhere.
    const int u = Table("U", {1, 10, 100, 1000});
    const int v = Table("V", {1, 3, 5, 7});
    Abscisse(u);
    Var(y).AfficherDans(3, false);
    Var(v).AfficherDans(3, true);
    fenetre->abscisse.genre = DefinitionAbscisse::Logarithmique;
    Monde(-0.5, -1, 3.5, 8);
    DeriveeCourbe d;
    ASSERT_EQ(d.Calculer(Var(v), *fenetre), 0);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(d.Abscisses()[static_cast<std::size_t>(i)], i - 1, 1e-12) << i;
        const DroiteTangente t = d.En(i, Var(v));
        EXPECT_NEAR(t.a, 2, 1e-9) << i;
        EXPECT_NEAR(t.b, 1, 1e-9) << i;
    }
    SuiviTangente suivi;
    suivi.Demarrer();
    const EtapeTangente e = Vers(suivi, Pixel(v, 2));
    ASSERT_EQ(e.action, EtapeTangente::Tracer);
    EXPECT_EQ(e.texte, "V = 2 U  + 1");
    // A tangent kept in the log window holds a·log10 X + b: the curve's own values.
    const Memorisation m = suivi.Memoriser(table);
    ASSERT_NE(m.variable, 0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(Var(m.variable).LirePoint(i), Var(v).LirePoint(i), 1e-9) << i;
}

TEST_F(TangenteTest, RotationDesNomsEtDeplacementEntreFenetres) {
    SuiviTangente suivi;
    suivi.Demarrer();
    ASSERT_EQ(Vers(suivi, Pixel(y, 3)).action, EtapeTangente::Tracer);
    const QStringList attendus = {"TG",  "TG1", "TG2", "TG3", "TG4", "TG5", "TG6",
                                  "TG7", "TG8", "TG9", "TG",  "TG1", "TG2"};
    for (const QString& nom : attendus) {
        // A kept tangent shown elsewhere among 1..8 leaves that window for the tool's.
        if (const int s = table.IndexVariable(nom)) {
            Var(s).AfficherDans(3, false);
            Var(s).AfficherDans(2, true);
            Var(s).AfficherDans(12, true);
        }
        const Memorisation m = suivi.Memoriser(table);
        ASSERT_EQ(m.nom, nom);
        ASSERT_NE(m.variable, 0);
        const TypeId& t = Var(m.variable);
        EXPECT_TRUE(t.EstAffichee(3)) << nom.toStdString();
        EXPECT_FALSE(t.EstAffichee(2)) << nom.toStdString();
        if (!m.fenetresQuittees.empty()) {
            EXPECT_EQ(m.fenetresQuittees, std::vector<int>{2}) << nom.toStdString();
            EXPECT_TRUE(t.EstAffichee(12)) << nom.toStdString(); // only 1..8 are looked at
        }
    }
    const TypeId& tg = Var("TG");
    EXPECT_EQ(tg.Couleur, 0x0000FF);
    EXPECT_TRUE(tg.Genre & genre::Acquise);
    EXPECT_EQ(tg.Capacite(), 4);
    EXPECT_EQ(Points(table.IndexVariable("TG")), (std::vector<double>{-4, 0, 4, 8}));
}

TEST_F(TangenteTest, AbscisseDeLaCourbe) {
    // A curve on a linear abscissa of its own and one linked to X: the kept tangent plots
    // against the same abscissa.
    const int l = Table("L", {5, 6, 8, 11});
    Var(l).FixerAbscisseLineaire("X", 1, 0);
    const int k = Table("K", {0, 2, 4, 6});
    Var(k).FixerAbscisseVariable("X", "X");
    for (int c : {l, k}) {
        DeriveeCourbe d;
        ASSERT_EQ(d.Calculer(Var(c), *fenetre), 0);
        int compteur = 0;
        const Memorisation m = MemoriserTangente(table, c, 3, d, d.En(2, Var(c)), compteur);
        ASSERT_NE(m.variable, 0);
        const TypeId& t = Var(m.variable);
        EXPECT_EQ(t.Genre & (genre::AbscisseLineaire | genre::AbscisseVariable),
                  Var(c).Genre & (genre::AbscisseLineaire | genre::AbscisseVariable));
        EXPECT_EQ(t.NomAbscisse, Var(c).NomAbscisse);
        for (int i = 1; i <= 4; ++i)
            EXPECT_DOUBLE_EQ(t.Abscisse(i, 3), Var(c).Abscisse(i, 3)) << i;
    }
}

TEST_F(TangenteTest, RefusEtEchecs) {
    // A single point cannot be derived: the box once, then nothing on that curve.
    const int s = Table("S", {2, 5});
    Var(s).NbPoints = 1;
    Var(s).AfficherDans(3, true);
    Var(y).AfficherDans(3, false);
    SuiviTangente suivi;
    suivi.Demarrer();
    EtapeTangente e = Vers(suivi, Pixel(s, 1));
    EXPECT_EQ(e.erreur, QStringLiteral("Impossible de tracer la tangente sur la courbe S\r\n") +
                            TexteErreurNumerique(numerique::statut::TropPeuDePoints));
    EXPECT_EQ(e.action, EtapeTangente::Effacer);
    EXPECT_EQ(suivi.CourbeEchouee(), s);
    e = Vers(suivi, Pixel(s, 1) + QPoint(1, 0));
    EXPECT_TRUE(e.erreur.isEmpty());
    EXPECT_FALSE(suivi.Valide());
    // A new start forgets it.
    suivi.Demarrer();
    EXPECT_FALSE(Vers(suivi, Pixel(s, 1)).erreur.isEmpty());

    // Decreasing abscissae fail too.
    const int r = Table("R", {3, 2, 1, 0});
    Abscisse(r);
    DeriveeCourbe d;
    EXPECT_NE(d.Calculer(Var(y), *fenetre), 0);
    Abscisse(x);

    // A polar window offers no tangent.
    Var(s).AfficherDans(3, false);
    Var(y).AfficherDans(3, true);
    fenetre->abscisse.genre = DefinitionAbscisse::Polaire;
    suivi.Demarrer();
    e = Vers(suivi, Pixel(y, 3));
    EXPECT_EQ(e.texte, "Pas de tangente en polaire");
    EXPECT_EQ(e.action, EtapeTangente::Effacer);
    EXPECT_FALSE(suivi.Valide());

    // A curve whose scale follows another cannot be kept.
    fenetre->abscisse.genre = DefinitionAbscisse::Lineaire;
    suivi.Demarrer();
    ASSERT_EQ(Vers(suivi, Pixel(y, 3)).action, EtapeTangente::Tracer);
    Var(y).AdaptationEchelle = true;
    const Memorisation m = suivi.Memoriser(table);
    EXPECT_TRUE(m.ordonneeSpeciale);
    EXPECT_EQ(m.variable, 0);
    EXPECT_EQ(table.IndexVariable("TG"), 0);
    EXPECT_EQ(MessageOrdonneeSpeciale(),
              "Cette courbe a une ordonnée spéciale.\r\nImpossible de mémoriser la tangente");
}

TEST_F(TangenteTest, TableDesNomsPleine) {
    DeriveeCourbe d;
    ASSERT_EQ(d.Calculer(Var(y), *fenetre), 0);
    for (int k = 0; table.CaseLibre() != 0; ++k)
        ASSERT_NE(table.CreerVariable(QStringLiteral("P%1").arg(k), 2, genre::Acquise), 0);
    int compteur = 4;
    const Memorisation m = MemoriserTangente(table, y, 3, d, d.En(3, Var(y)), compteur);
    EXPECT_EQ(m.variable, 0);
    EXPECT_FALSE(m.ordonneeSpeciale);
    EXPECT_EQ(compteur, 4);
    EXPECT_EQ(table.IndexVariable("TG"), 0);
}

TEST_F(TangenteTest, LigneRameneeDansLeTrace) {
    // World X in [−1, 4], Y in [−5, 12]; plot from x 40 to 440, y 1 to 200.
    struct Cas {
        double a, b;
        bool visible;
        bool hautOuBas; // an end was brought back to the top or the bottom
    };
    const Cas cas[] = {
        {0, 3, true, false},   // level, inside
        {0, 20, false, false}, // level, above the plot
        {1, 2, true, false},   // crosses both sides
        {40, -10, true, true}, // steep: ends on the top and the bottom
        {-40, 50, true, true}, // steep, falling
        {1, 100, false, true}, // passes above the plot
    };
    for (const Cas& c : cas) {
        const LigneTangente l = LigneDansLeTrace({c.a, c.b}, 1, 0, projection);
        EXPECT_EQ(l.visible, c.visible) << c.a << " " << c.b;
        if (!l.visible) continue;
        for (int py : {l.y1, l.y2}) {
            EXPECT_GE(py, projection.T() + 1);
            EXPECT_LE(py, projection.H() - projection.B());
        }
        const bool bord = l.y1 == projection.T() + 1 || l.y2 == projection.T() + 1 ||
                          l.y1 == projection.H() - projection.B() ||
                          l.y2 == projection.H() - projection.B();
        EXPECT_EQ(bord, c.hautOuBas) << c.a << " " << c.b;
    }
    // The curve's multiplier and offset move the line as they move the curve.
    const LigneTangente l = LigneDansLeTrace({0, 1}, 2, 3, projection);
    EXPECT_EQ(l.y1, projection.WPY(5));
}

} // namespace
