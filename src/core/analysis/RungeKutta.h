#pragma once

#include "core/analysis/EnregistrementEquation.h"

#include <span>

namespace pelavorine {

// How an equation is solved: form 0 with a ≠ 0 is of the first order, forms 1–3 with a ≠ 0 of
// the second; with a = 0 a second-order form with b ≠ 0 becomes the first-order b·y' + c·y = e,
// and what is left is algebraic (y = e / b for form 0, e / c for forms 1–3).
enum class MethodeEquation { PremierOrdre, SecondOrdre, Algebrique };

// The classical fourth-order Runge–Kutta integration of one equation of the record over N
// points from Min to Max, with its excitation and right-hand sides as plain functions of the
// record's coefficients.
class RungeKutta {
public:
    enum Statut : int {
        Reussi = 0,
        PointsIncorrects = 1, // fewer than one point
        Depassement = 2,      // a value that is not finite (overflow, division)
    };
    // At most this many Runge–Kutta steps per output interval.
    static constexpr int MaxSousPas = 10;

    explicit RungeKutta(const EnregistrementEquation& equation);

    static MethodeEquation Methode(const EnregistrementEquation& equation);
    MethodeEquation Methode() const { return methode_; }
    // Steps per output interval for n points: 500 div n + 1, and 10 once 500 div n exceeds 9
    // (1000 points: 1; 100 points: 6; up to 55 points: 10).
    static int SousPas(int n);

    // e(x): K, u·x + v, E·sin(2π·F·x + Phi) or E·cos(2π·F·x + Phi).
    double Excitation(double x) const;
    // First order: y' = (e − b·y) / a, or (e − c·y) / b when a = 0.
    double PremierOrdre(double x, double y) const;
    // Second order: y'' = (e − D·y' − c·y) / a, D = b (form 1), b·(1 − µ·y²) (form 2),
    // b·(1 ± µ) as |y| reaches |threshold| or not (form 3).
    double SecondOrdre(double x, double y, double z) const;
    // Algebraic: e / b (form 0), e / c (forms 1–3), 0 when that coefficient is 0.
    double Algebrique(double x) const;

    // Fills points 1..n of x (the abscissas), y (the solution) and, when they are not empty,
    // derivee (z = y' in the second order, the three-point numeric derivative of y otherwise)
    // and excitation (e at each abscissa). Element 0 of each span is not used; each holds at
    // least n + 1 elements. Output point 1 is (Min, Y(0)); point k + 1 comes after
    // k × SousPas(n) steps of h = (Max − Min) / ((n − 1) × SousPas(n)), step j ending at
    // Min + j·h. The algebraic abscissas are evenly spaced. The right-hand side is evaluated
    // four times a step; its excitation, a function of x alone, once for each abscissa.
    Statut Integrer(int n, std::span<double> x, std::span<double> y, std::span<double> derivee,
                    std::span<double> excitation = {}) const;

    // The shift by d of points 1..n of valeurs, over the abscissas x: j is the number of points
    // that lie less than |d| past the first abscissa (a point within a billionth of a step of
    // |d| counts as reaching it). For d > 0 the values move j points later and the first j
    // become 0; for d < 0 they move j points earlier and the last j become 0. Nothing when
    // d = 0 or when no point lies |d| past the first. Returns j (0 when nothing moved).
    static int Decaler(int n, std::span<const double> x, std::span<double> valeurs, double d);

private:
    EnregistrementEquation equation_;
    MethodeEquation methode_;
};

} // namespace pelavorine
