#include "core/modelling/GaussJordan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pelavorine;

namespace {

// The matrix of a system, its right-hand side and its known solution.
struct Systeme {
    int n;
    MatriceModele a;
    std::array<double, 9> solution;
};

MatriceModele Produit(const MatriceModele& a, const MatriceModele& b, int n) {
    MatriceModele p{};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                p[i][j] += a[i][k] * b[k][j];
    return p;
}

Systeme Neuf() {
    // Diagonally weak and full, so that pivoting moves rows and columns.
    Systeme s{9, {}, {}};
    for (int i = 0; i < 9; ++i) {
        s.solution[i] = i - 4.5;
        for (int j = 0; j < 9; ++j)
            s.a[i][j] = 1.0 / (1 + (i * 7 + j * 3) % 11) + (i == j ? 0.1 : 0);
    }
    return s;
}

TEST(GaussJordan, ResoutEtInverseAvecPivotage) {
    const Systeme cas[] = {
        {1, {{{4}}}, {0.25}},
        // A zero on the diagonal: a solver without pivoting divides by it.
        {3, {{{0, 2, 1}, {1, 0, 0}, {3, 1, 5}}}, {1, -2, 3}},
        Neuf(),
    };
    for (const Systeme& s : cas) {
        SCOPED_TRACE(s.n);
        std::array<double, 9> b{};
        for (int i = 0; i < s.n; ++i)
            for (int j = 0; j < s.n; ++j)
                b[i] += s.a[i][j] * s.solution[j];
        MatriceModele inverse = s.a;
        ASSERT_EQ(ResoudreGaussJordan(inverse, s.n, b), 0);
        for (int i = 0; i < s.n; ++i)
            EXPECT_NEAR(b[i], s.solution[i], 1e-9);
        const MatriceModele identite = Produit(s.a, inverse, s.n);
        for (int i = 0; i < s.n; ++i)
            for (int j = 0; j < s.n; ++j)
                EXPECT_NEAR(identite[i][j], i == j ? 1 : 0, 1e-9);
    }
}

TEST(GaussJordan, SystemeSingulierDonne500) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const MatriceModele cas[] = {
        {{{1, 2}, {2, 4}}},   // proportional rows
        {{{0, 0}, {0, 0}}},   // nothing to pivot on
        {{{1, 0}, {0, nan}}}, // a value that is not a number
    };
    for (const MatriceModele& m : cas) {
        MatriceModele a = m;
        std::array<double, 9> b{1, 1};
        EXPECT_EQ(ResoudreGaussJordan(a, 2, b), statut_modele::PasDeSolution);
    }
    MatriceModele a{};
    std::array<double, 9> b{};
    EXPECT_EQ(ResoudreGaussJordan(a, 10, b), statut_modele::PasDeSolution);
}

} // namespace
