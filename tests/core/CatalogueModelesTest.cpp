/*
 * Tests the model catalogue in CatalogueModeles: the formula text built for each model, degree and
 * harmonic count, the aligned list entries, parameter counts, names and kinds, and the mapping
 * from a typed formula back to a model number. Each test runs a table of cases through one static
 * function and compares exact strings or numbers. Any change to spacing, case or term order in the
 * catalogue's text therefore breaks these tests.
 */
#include "core/modelling/CatalogueModeles.h"

#include <gtest/gtest.h>

using namespace pelavorine;

namespace {

// The degree changes the text only for Polynome and the series models. For example, Affine at
// degree 5 still gives "a+b*X", while Polynome at degree 3 gives four terms, a0 to a3.
TEST(CatalogueModeles, FormulesSelonDegreEtHarmonique) {
    struct Cas {
        int modele;
        int degre;
        const char* formule;
    };
    const Cas cas[] = {
        {modele::Lineaire, 1, "a*X"},
        {modele::Affine, 5, "a+b*X"},
        {modele::Polynome, 0, "a0"},
        {modele::Polynome, 1, "a0+a1*X"},
        {modele::Polynome, 3, "a0+a1*X+a2*X^2+a3*X^3"},
        {modele::ExponentielleInverseX, 1, "a*Exp(b/X)"},
        {modele::Exponentielle, 1, "Yp+(Yo-Yp)*Exp(-(X-Xo)/Tau)"},
        {modele::Cosinus, 1, "V0+Vm*cos(2*pi*F*X+Phi)"},
        {modele::SerieSinus, 2, "V0+V1*sin(2*pi*F1*X+Phi1)+V2*sin(2*pi*F2*X+Phi2)"},
        {modele::SerieCosinus, 1, "V0+V1*cos(2*pi*F1*X+Phi1)"},
        // The harmonic number is one character of code 48 + k, past 9 too.
        {modele::SerieSinus, 10,
         "V0+V1*sin(2*pi*F1*X+Phi1)+V2*sin(2*pi*F2*X+Phi2)+V3*sin(2*pi*F3*X+Phi3)"
         "+V4*sin(2*pi*F4*X+Phi4)+V5*sin(2*pi*F5*X+Phi5)+V6*sin(2*pi*F6*X+Phi6)"
         "+V7*sin(2*pi*F7*X+Phi7)+V8*sin(2*pi*F8*X+Phi8)+V9*sin(2*pi*F9*X+Phi9)"
         "+V:*sin(2*pi*F:*X+Phi:)"},
        {modele::CosinusAmorti, 1, "Yo+Ym*exp(-m*2*pi*Fo*X)*cos(2*pi*Fo*X+phi)"},
        {modele::AutreFonction, 1, ""},
    };
    // The model and degree are streamed into the failure message so a failing row can be found in
    // the table.
    for (const Cas& c : cas)
        EXPECT_EQ(CatalogueModeles::ModeleFormule(c.modele, c.degre), QString::fromUtf8(c.formule))
            << c.modele << " " << c.degre;
}

// Model names are padded with dots so that every formula starts in the same column.
TEST(CatalogueModeles, EntreesDeListeAlignees) {
    EXPECT_EQ(CatalogueModeles::EntreeListe(modele::Lineaire),
              QStringLiteral("Linéaire...... a*X"));
    EXPECT_EQ(CatalogueModeles::EntreeListe(modele::Polynome),
              QStringLiteral("Polynôme...... a0+a1.X+a2.X²+..."));
    EXPECT_EQ(CatalogueModeles::EntreeListe(modele::Sinus),
              QStringLiteral("Sinus......... V0+Vm.sin(2piF.X + Phi)"));
    EXPECT_EQ(CatalogueModeles::EntreeListe(modele::AutreFonction, QStringLiteral("k*X^2")),
              QStringLiteral("Autre fonction k*X^2"));
    // Every formula starts in the same column: after the longest name and one space.
    for (int k = 0; k < modele::NbModeles; ++k) {
        const QString entree = CatalogueModeles::EntreeListe(k, QStringLiteral("f"));
        // Index 14 is the space after the padded name. For example, "Linéaire" has 8 characters
        // plus 6 dots, and "Autre fonction" has 14 characters with no dots.
        EXPECT_EQ(entree.mid(14),
                  QLatin1Char(' ') + CatalogueModeles::ModeleAffiche(k, QStringLiteral("f")))
            << entree.toStdString();
    }
    // Model number 16 has no entry, so an empty string is expected.
    EXPECT_TRUE(CatalogueModeles::EntreeListe(16).isEmpty());
}

TEST(CatalogueModeles, ParametresEtGenres) {
    struct Cas {
        int modele;
        int degre;
        // The expected count is not always the number of names. Sinus expects 3 with four names,
        // and SerieCosinus at degree 2 expects 5 with seven names.
        int m;
        QStringList noms;
        GenreModele genre;
    };
    const Cas cas[] = {
        {modele::Lineaire, 1, 1, {"a"}, GenreModele::Lineaire},
        {modele::Polynome, 3, 4, {"a0", "a1", "a2", "a3"}, GenreModele::Lineaire},
        {modele::Puissance, 1, 2, {"a", "b"}, GenreModele::Linearisable},
        {modele::ExponentielleInverseX, 1, 2, {"a", "b"}, GenreModele::Linearisable},
        {modele::Exponentielle, 1, 4, {"Yo", "Xo", "Yp", "Tau"}, GenreModele::Estime},
        {modele::LogDecimal, 1, 2, {"a", "b"}, GenreModele::Linearisable},
        {modele::Sinus, 1, 3, {"V0", "Vm", "F", "Phi"}, GenreModele::Fourier},
        {modele::SerieCosinus,
         2,
         5,
         {"V0", "V1", "F1", "Phi1", "V2", "F2", "Phi2"},
         GenreModele::Fourier},
        {modele::SinusAmorti, 1, 5, {"Yo", "Ym", "Fo", "m", "Phi"}, GenreModele::Estime},
        {modele::AutreFonction, 1, 0, {}, GenreModele::Utilisateur},
    };
    for (const Cas& c : cas) {
        // Labels any failure inside this iteration with the model number, since the checks below
        // do not stream it.
        SCOPED_TRACE(c.modele);
        EXPECT_EQ(CatalogueModeles::NbParametres(c.modele, c.degre), c.m);
        EXPECT_EQ(CatalogueModeles::NomsParametres(c.modele, c.degre), c.noms);
        EXPECT_EQ(CatalogueModeles::Genre(c.modele), c.genre);
    }
}

// Case is ignored, but the text must equal the formula for the given degree and harmonic exactly.
// Added spaces, another degree's polynomial, or a harmonic count that does not match all give
// AutreFonction.
TEST(CatalogueModeles, ReconnaitUneFormuleTapee) {
    struct Cas {
        const char* formule;
        int degre;
        int harmonique;
        int modele;
    };
    const Cas cas[] = {
        {"A+B*X", 1, 1, modele::Affine},
        {"a*x", 1, 1, modele::Lineaire},
        {"A0+A1*X+A2*X^2", 2, 1, modele::Polynome},
        {"A0+A1*X+A2*X^2", 3, 1, modele::AutreFonction}, // not the current degree's text
        {"v0+v1*sin(2*pi*f1*x+phi1)", 3, 1, modele::SerieSinus},
        {"V0+V1*SIN(2*PI*F1*X+PHI1)", 1, 2, modele::AutreFonction},
        {"a*exp(b/x)", 1, 1, modele::ExponentielleInverseX},
        {"A + B*X", 1, 1, modele::AutreFonction}, // spaces make another text
        {"", 1, 1, modele::AutreFonction},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(
            CatalogueModeles::Reconnaitre(QString::fromUtf8(c.formule), c.degre, c.harmonique),
            c.modele)
            << c.formule;
}

} // namespace
