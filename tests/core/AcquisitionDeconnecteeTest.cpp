// A device lost in the middle of a block: the run ends with its message and keeps the points
// the library brought back.

#include "SimulationChargee.h"
#include "core/acquisition/Acquisition.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/travail/HoteScripte.h"
#include "core/travail/Travail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <numbers>

using namespace pelavorine;

namespace {

constexpr double Quantum = 20.0 / 65536.0;

PointsEntree gSimulation;
int gPerteApres = 0; // points of the block before the device goes away
int gBlocs = 0;

// The simulated interface, whose device goes away after gPerteApres points of the second
// block: the first block is whole.
std::int32_t AcquerirTable(std::int16_t* tampon, std::int32_t* acquis) {
    const std::int32_t code = gSimulation.AcquerirTable(tampon, acquis);
    if (code != 0 || ++gBlocs < 2) return code;
    *acquis = std::min(*acquis, gPerteApres);
    return PELAVORINE_INTERFACE_DECONNECTEE;
}

class AcquisitionDeconnectee : public ::testing::Test {
protected:
    HoteScripte hote;
    std::unique_ptr<Travail> travail;
    CoucheInterface* couche = nullptr;

    void SetUp() override {
        travail = std::make_unique<Travail>(hote);
        couche = &travail->Interface();
        ChargerSimulation(*couche, gSimulation);
        PointsEntree e = gSimulation;
        e.AcquerirTable = AcquerirTable;
        ASSERT_TRUE(couche->Utiliser(e, QStringLiteral("SIMULATION")));
        travail->FixerVoies(couche->Description());
        travail->PreparerNouveauTravail();
        regles::AppliquerPeriode(*travail, 100.0);
        regles::AppliquerNbPoints(*travail, 200);
        TableVariables& t = travail->Variables();
        for (int n = couche->PremiereEntree(); n <= couche->DerniereEntree(); ++n)
            regles::Entree(t, n)->Etat = n == 0 ? TypeVoie::Automatique : TypeVoie::Inactif;
        gBlocs = 0;
        hote.Vider();
    }
};

TEST_F(AcquisitionDeconnectee, LesPointsAcquisSontConservesEtLeRunSArrete) {
    struct Cas {
        bool permanent;
        bool parPoint; // each point converted as it arrives
        int perte;
    };
    const Cas cas[] = {{false, false, 73}, {true, false, 73}, {true, true, 120}, {false, false, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "permanent " << c.permanent << " par point "
                                        << c.parPoint << " perte " << c.perte);
        gBlocs = 0;
        gPerteApres = c.perte;
        hote.Vider();
        travail->Parametres().permanent = c.permanent ? 1 : 0;
        travail->Parametres().blocs = 3;
        Acquisition acquisition(*travail, *couche);
        if (c.parPoint) acquisition.point = [](int) {};
        int bips = 0;
        acquisition.bip = [&] { ++bips; };
        EXPECT_EQ(acquisition.Lancer(), Acquisition::Deconnectee);
        EXPECT_EQ(acquisition.BlocsAcquis(), 2) << "the run ends on the lost device";
        EXPECT_EQ(hote.Textes(HoteScripte::Genre::Erreur),
                  QStringList{
                      QStringLiteral("INTERFACE DÉCONNECTÉE : les points acquis sont conservés.")});
        const TypeVoie& ea0 = *regles::Entree(travail->Variables(), 0);
        if (c.perte == 0) continue; // nothing of the second block to keep
        EXPECT_EQ(bips, 1);
        EXPECT_EQ(acquisition.PointsAcquis(), c.perte);
        ASSERT_EQ(ea0.NbPoints, c.perte);
        EXPECT_TRUE(ea0.Genre & genre::Acquise);
        // The second block starts one block (20 ms, a whole period of the 50 Hz sine) later.
        for (int i = 1; i <= c.perte; ++i)
            ASSERT_NEAR(ea0.LirePoint(i),
                        2.0 * std::sin(2.0 * std::numbers::pi * 50.0 * (i - 1) * 1e-4), 2 * Quantum)
                << i;
    }
}

TEST(MessagesAcquisition, InterfaceDeconnectee) {
    EXPECT_EQ(MessageErreurAcquisition(PELAVORINE_INTERFACE_DECONNECTEE),
              QStringLiteral("INTERFACE DÉCONNECTÉE : les points acquis sont conservés."));
}

} // namespace
