#include "core/modelling/GaussJordan.h"

#include <cmath>
#include <utility>

namespace pelavorine {

int ResoudreGaussJordan(MatriceModele& a, int n, std::span<double> b) {
    if (n < 1 || n > 9 || static_cast<int>(b.size()) < n) return statut_modele::PasDeSolution;
    std::array<int, 9> ligneDuPivot{};
    std::array<int, 9> colonneDuPivot{};
    std::array<int, 9> utilisee{};

    for (int etape = 0; etape < n; ++etape) {
        // The largest remaining element among the rows and columns not pivoted yet.
        double plusGrand = 0.0;
        int ligne = -1;
        int colonne = -1;
        for (int j = 0; j < n; ++j) {
            if (utilisee[j] == 1) continue;
            for (int k = 0; k < n; ++k) {
                if (utilisee[k] == 0 && std::fabs(a[j][k]) >= plusGrand) {
                    plusGrand = std::fabs(a[j][k]);
                    ligne = j;
                    colonne = k;
                }
            }
        }
        // A NaN never compares, so a matrix of NaN finds no pivot; a column cannot be chosen
        // twice unless the search went wrong.
        if (colonne < 0 || ++utilisee[colonne] > 1) return statut_modele::PasDeSolution;

        // The pivot goes to the diagonal: the row swap is the column swap of the inverse,
        // undone at the end.
        if (ligne != colonne) {
            std::swap(a[ligne], a[colonne]);
            std::swap(b[ligne], b[colonne]);
        }
        ligneDuPivot[etape] = ligne;
        colonneDuPivot[etape] = colonne;
        const double pivot = a[colonne][colonne];
        if (pivot == 0.0 || !std::isfinite(pivot)) return statut_modele::PasDeSolution;

        // The pivot element becomes 1 before scaling, so that the matrix ends as its inverse.
        const double inverse = 1.0 / pivot;
        a[colonne][colonne] = 1.0;
        for (int k = 0; k < n; ++k)
            a[colonne][k] *= inverse;
        b[colonne] *= inverse;

        for (int j = 0; j < n; ++j) {
            if (j == colonne) continue;
            const double facteur = a[j][colonne];
            a[j][colonne] = 0.0;
            for (int k = 0; k < n; ++k)
                a[j][k] -= a[colonne][k] * facteur;
            b[j] -= b[colonne] * facteur;
        }
    }

    for (int etape = n - 1; etape >= 0; --etape) {
        const int l = ligneDuPivot[etape];
        const int c = colonneDuPivot[etape];
        if (l == c) continue;
        for (int j = 0; j < n; ++j)
            std::swap(a[j][l], a[j][c]);
    }
    for (int j = 0; j < n; ++j)
        if (!std::isfinite(b[j])) return statut_modele::PasDeSolution;
    return statut_modele::Succes;
}

} // namespace pelavorine
