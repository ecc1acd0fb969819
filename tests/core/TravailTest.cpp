/*
 * Checks the work object through the TravailDeTest fixture, which provides `travail`, its `table`
 * and the `hote` it reports to. The tests cover three things: how the option bits set the number
 * formatting and the marker spacing, how update requests pile up until taken, and what a reset of
 * the work rebuilds or keeps.
 */
#include "TravailDeTest.h"
#include "core/store/Demandes.h"

using namespace pelavorine;

class TravailTest : public TravailDeTest {};

TEST_F(TravailTest, OptionsDriveTheNumberSettingsAndMarkerSpacing) {
    travail.options = option::PointsEspaces | option::SansZeros;
    table.ChangerNbPoints(400, true);
    travail.AppliquerOptions();
    EXPECT_FALSE(travail.nombres.ingenieur);
    EXPECT_FALSE(travail.nombres.garderZeros);
    EXPECT_FALSE(travail.nombres.seuilValidite);
    // With PointsEspaces and 400 points the spacing is 20, and with 1000 points it is 50. Both
    // cases fit one marker per twentieth of the point count.
    EXPECT_EQ(travail.espacementMarqueurs, 20);
    // The spacing follows later changes of the point count.
    table.ChangerNbPoints(1000, true);
    EXPECT_EQ(travail.espacementMarqueurs, 50);

    // The default options turn all three number settings back on and put a marker on every point.
    travail.options = option::ParDefaut;
    travail.AppliquerOptions();
    EXPECT_TRUE(travail.nombres.ingenieur);
    EXPECT_TRUE(travail.nombres.garderZeros);
    EXPECT_TRUE(travail.nombres.seuilValidite);
    EXPECT_EQ(travail.espacementMarqueurs, 1);
}

TEST_F(TravailTest, ChangeRequestsAccumulateUntilTakenAndTellTheHost) {
    // Any request left over from the fixture's setup is taken first, so the check below sees only
    // the two made here.
    travail.PrendreDemandes();
    const int avant = hote.demandesMiseAJour;
    travail.DemanderMiseAJour(demande::Axes);
    travail.DemanderMiseAJour(demande::Courbes);
    // Each request tells the host at once, one call per request, even though the requests
    // themselves wait to be taken.
    EXPECT_EQ(hote.demandesMiseAJour, avant + 2);
    // Taking the requests returns their OR and clears them, so a second look gives 0.
    EXPECT_EQ(travail.PrendreDemandes(), demande::Axes | demande::Courbes);
    EXPECT_EQ(travail.Demandes(), 0);
}

TEST_F(TravailTest, ResetDiscardsTheWorkAndRebuildsItWithTheGivenPointCount) {
    Table("Y", {1, 2, 3});
    travail.notes.rtf = "notes";
    travail.fichierCourant = "/tmp/a.PL2";
    travail.TableDesFenetres().Creer(4);
    travail.Parametres().periode = 1000;

    // The reset drops the variable Y and the four windows made above. It rebuilds the time
    // variable with room for exactly 50 points.
    travail.ReinitialiserTravail(50, Travail::ToutReconstruire | Travail::Redessiner);
    EXPECT_EQ(table.IndexVariable("Y"), 0);
    EXPECT_EQ(table.NbPoint(), 50);
    EXPECT_EQ(table.Variable(table.CaseTemps())->Capacite(), 50);
    EXPECT_DOUBLE_EQ(table.TBase(), 200e-6); // parameters back to their defaults
    EXPECT_TRUE(travail.fichierCourant.isEmpty());
    EXPECT_EQ(travail.notes.rtf, "notes");
    // Window 1 exists again after the reset, while window 4 is not recreated.
    EXPECT_TRUE(travail.Fenetres().Existe(1));
    EXPECT_FALSE(travail.Fenetres().Existe(4));
    EXPECT_EQ(travail.Demandes() & 0x02F1, 0x02F1);

    // A point count of 0 falls back to 200 points. EffacerNotes is what clears the notes that the
    // first reset kept.
    travail.ReinitialiserTravail(0, Travail::ToutReconstruire | Travail::EffacerNotes);
    EXPECT_EQ(table.NbPoint(), 200);
    EXPECT_TRUE(travail.notes.rtf.isEmpty());
}
