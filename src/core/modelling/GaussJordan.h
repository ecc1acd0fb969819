#pragma once

#include <array>
#include <span>

namespace pelavorine {

// The square matrices of the modelling computations: at most 9 × 9 (9 coefficients of a
// linear fit, 8 active parameters of the optimiser), row by row.
using MatriceModele = std::array<std::array<double, 9>, 9>;

// Statuses of the modelling computations (texts: TexteErreurNumerique).
namespace statut_modele {
inline constexpr int Interrompu = -1; // "Stop", or the user declined to continue
inline constexpr int Succes = 0;
inline constexpr int TropPeuDePoints = 11;
inline constexpr int Degre = 15; // no coefficient, or more than 9
inline constexpr int XNonPositifs = 16;
inline constexpr int PointsInsuffisants = 17; // fewer points than coefficients
inline constexpr int TropDePoints = 18;
inline constexpr int SignesY = 19;
inline constexpr int SignesX = 20;
inline constexpr int AbscissesModele = 21;
inline constexpr int Interne = 50;
inline constexpr int PasDeSolution = 500; // singular system, model failure, arithmetic fault
} // namespace statut_modele

// Solves a·s = b by Gauss–Jordan elimination with full pivoting over the n × n upper-left
// block of `a` (1 ≤ n ≤ 9): `b` (n values) receives the solution and `a` its inverse.
// Returns 0, or 500 when the system is singular (a column chosen twice as pivot, a pivot of
// zero, or one that is not finite); `a` and `b` are then undefined.
int ResoudreGaussJordan(MatriceModele& a, int n, std::span<double> b);

} // namespace pelavorine
