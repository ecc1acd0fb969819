#include "core/modelling/UnitesModele.h"
#include "core/modelling/CatalogueModeles.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pelavorine;
namespace um = pelavorine::unitesmodele;

namespace {

struct Cas {
    QString formule, x, y;
    QHash<QString, QString> unites;
};

} // namespace

// The catalogue's models and typed formulas, over the units of their variables.
TEST(UnitesModeleTest, EachParameterTakesTheUnitTheFormulaGivesIt) {
    const std::vector<Cas> cas = {
        {CatalogueModeles::ModeleFormule(modele::Exponentielle, 0),
         "s",
         "V",
         {{"Yp", "V"}, {"Yo", "V"}, {"Xo", "s"}, {"Tau", "s"}}},
        {"a*X", "A", "V", {{"a", "V/A"}}},
        {"a+b*X", "s", "m", {{"a", "m"}, {"b", "m/s"}}},
        {CatalogueModeles::ModeleFormule(modele::Polynome, 2),
         "s",
         "m",
         {{"a0", "m"}, {"a1", "m/s"}, {"a2", "m/s²"}}},
        {CatalogueModeles::ModeleFormule(modele::Sinus, 0),
         "s",
         "V",
         {{"V0", "V"}, {"Vm", "V"}, {"F", "Hz"}, {"Phi", ""}}},
        {CatalogueModeles::ModeleFormule(modele::SinusAmorti, 0),
         "ms",
         "V",
         {{"Yo", "V"}, {"Ym", "V"}, {"Fo", "1/ms"}, {"m", ""}, {"phi", ""}}},
        // A power by a parameter leaves the factor's unit open and the exponent without one.
        {"a*X^b", "m", "N", {{"a", ""}, {"b", ""}}},
        // k·√m is a second: k is in s/√m, which has no whole powers to write.
        {"k*sqrt(X)", "m", "s", {{"k", ""}}},
        // X and Y of the same unit, compound units bracketed.
        {"g*X", "V", "V", {{"g", ""}}},
        {"v*X", "s", "m/s", {{"v", "(m/s)/s"}}},
        // A variable without a unit leaves the units it enters unknown.
        {"a+b*X", "", "V", {{"a", "V"}, {"b", ""}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule.toStdString());
        const QHash<QString, QString> unites = um::Unites(c.formule, c.x, c.y);
        EXPECT_EQ(unites, c.unites);
    }
    // Contradictory units, or a formula that does not compile, give none.
    EXPECT_TRUE(um::Unites("a+X", "s", "V").isEmpty());
    EXPECT_TRUE(um::Unites("a*(", "s", "V").isEmpty());
}

// Two significant digits of the tolerance, the value to the same place, then the unit.
TEST(UnitesModeleTest, AMeasurementShowsTheDigitsItsToleranceJustifies) {
    const std::vector<std::tuple<double, double, QString, QString>> cas = {
        {0.0100234, 0.0000203, "s", "0.010023 ± 0.000020 s"},
        {5.00412, 0.00037, "V", "5.00412 ± 0.00037 V"},
        {5.0, 0.0, "V", "5 V"},
        {12345.6, 234, "m", "12350 ± 230 m"},
        {-3.14159, 0.0996, "", "-3.14 ± 0.10"},
        {4.8712e-9, 1.23e-10, "F", "(4.87 ± 0.12)E-9 F"},
        {0.00001, 0.5, "V", "0.00 ± 0.50 V"},
    };
    for (const auto& [valeur, tolerance, unite, texte] : cas)
        EXPECT_EQ(um::TexteMesure(valeur, tolerance, unite, 3), texte) << valeur;
}
