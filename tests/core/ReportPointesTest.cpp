#include "TravailDeTest.h"

#include "core/store/Genres.h"
#include "core/windows/Projection.h"
#include "core/windows/ReportPointes.h"
#include "core/windows/SaisiePointeur.h"

#include <cmath>

using namespace pelavorine;
namespace rp = pelavorine::reportpointes;

namespace {

// A picture window's mapping: 400 × 300 pixels of plot area from x = L, the world rectangle
// given.
Projection Monde(double xmin, double xmax, double ymin, double ymax) {
    Projection p;
    p.DefinirClient(460, 330);
    p.DefinirMarges(60, 30, 0);
    p.DefinirMonde(xmin, ymin, xmax, ymax);
    p.Selectionner();
    return p;
}

// Continuous inverses of the mapping, to name the pixel of a value.
double PixelX(const Projection& m, double x) {
    return (x - m.Xmin()) * m.SX() + m.L();
}
double PixelY(const Projection& m, double y) {
    return (m.Ymax() - y) * m.SY() + m.T();
}

} // namespace

class ReportPointesTest : public TravailDeTest {
protected:
    // The pointer's ordinate Y against its abscissa X in window 2, their relative pair, and
    // a variable of the sheet shown there too.
    int x = 0, y = 0, xr = 0, yr = 0, z = 0;

    int Pointee(const char* nom, std::initializer_list<double> points) {
        const int slot = Table(QString::fromLatin1(nom), points);
        Var(slot).NbPoints = static_cast<int>(points.size());
        Var(slot).Origine = origine::Pointeur;
        return slot;
    }

    void SetUp() override {
        x = Pointee("X", {0.10, 0.25, SaisiePointeur::Marque * 2});
        y = Pointee("Y", {-0.05, 0.30, 0.12});
        xr = Pointee("X_R", {0.02, -0.04});
        yr = Pointee("Y_R", {0.01, 0.03});
        z = Table("Z", {0.5, 0.6});
        Var(z).NbPoints = 2;
        for (int s : {y, yr, z})
            Var(s).AfficherDans(2, true);
        Var(y).FixerAbscisseVariable("X", "X");
        Var(yr).FixerAbscisseVariable("X_R", "X");
    }
};

// Each pointed value stays on its pixel when the calibration doubles the scale and moves the
// origin; relative ones keep their pixel length; the sheet's variable and the marked point
// are left as they were.
TEST_F(ReportPointesTest, PointsStayOnTheirPixelsUnderANewCalibration) {
    const Projection avant = Monde(-0.2, 0.6, -0.3, 0.3);
    const Projection apres = Monde(-0.5, 1.1, -0.8, 0.4);
    ASSERT_TRUE(rp::ADesPoints(table, 2));
    EXPECT_FALSE(rp::ADesPoints(table, 1));
    const std::vector<double> xs = Points(x), ys = Points(y), xrs = Points(xr), yrs = Points(yr),
                              zs = Points(z);

    EXPECT_EQ(rp::Reporter(table, 2, avant, apres), 4);

    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(PixelX(apres, Points(x)[i]), PixelX(avant, xs[i]), 1e-9) << i;
    EXPECT_EQ(Points(x)[2], xs[2]);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(PixelY(apres, Points(y)[i]), PixelY(avant, ys[i]), 1e-9) << i;
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(Points(xr)[i] * apres.SX(), xrs[i] * avant.SX(), 1e-9) << i;
        EXPECT_NEAR(Points(yr)[i] * apres.SY(), yrs[i] * avant.SY(), 1e-9) << i;
    }
    EXPECT_EQ(Points(z), zs);
    // The same mapping again changes nothing.
    const std::vector<double> ys2 = Points(y);
    rp::Reporter(table, 2, apres, apres);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(Points(y)[i], ys2[i], 1e-12);
}
