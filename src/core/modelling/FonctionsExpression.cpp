/*
 * Evaluates the operators and named functions of a compiled model formula over a whole column of
 * points at once. Each operand is a Colonne that either steps through the points or, when its pas
 * is 0, repeats one value; Binaire picks one of four loop instantiations so that the per-point
 * loop holds no test of that kind. Results are kept within ±Infini: an overflow becomes ±Infini
 * and sets that point's Drapeau, and a few operations clear the flag when an infinite operand
 * gives a finite result. The first point whose operation fails stops the loop, its index goes to
 * echec, and its erreur_modele code is returned.
 */
#include "core/modelling/FonctionsExpression.h"

#include "core/modelling/ErreursModele.h"

#include <cmath>
#include <numbers>

namespace pelavorine::expression_modele {

namespace {

constexpr double Pi = std::numbers::pi;

// Indexed by function number, the same numbers the switch cases SQR..NUMPOINT use. Appliquer sends
// every function below MODULE to UnArgument, so those entries must have arity 1. NUMPOINT has
// arity −1 and is never applied here.
constexpr DescriptionFonction kFonctions[NbFonctions] = {
    {"SQR", 1, true},   {"SQRT", 1, true},       {"LOG", 1, true},    {"LN", 1, true},
    {"EXP10", 1, true}, {"EXP", 1, true},        {"INT", 1, true},    {"FRAC", 1, true},
    {"FACT", 1, true},  {"SGN", 1, true},        {"SIN", 1, true},    {"COS", 1, true},
    {"TAN", 1, true},   {"ASIN", 1, true},       {"ACOS", 1, true},   {"ATAN", 1, true},
    {"GAIN", 1, true},  {"ABS", 1, true},        {"DEG", 1, true},    {"RAD", 1, true},
    {"SH", 1, true},    {"CH", 1, true},         {"TH", 1, true},     {"ASH", 1, true},
    {"ACH", 1, true},   {"ATH", 1, true},        {"MODULE", 2, true}, {"ARGUMENT", 2, true},
    {"SI", 3, true},    {"NUMPOINT", -1, false},
};

// Zero counts as positive, so zero operands give +Infini in the fallbacks below: 0/0 yields
// +Infini.
double Signe(double x) {
    return x < 0 ? -1.0 : 1.0;
}
// Also true for NaN, since any comparison with NaN fails.
bool EstInfini(double x) {
    return !(std::fabs(x) < Infini);
}

// A result that overflows becomes the infinite value and raises the point's flag.
double Borner(double r, Drapeau& drapeau) {
    // NaN passes through unchanged and unflagged; only a magnitude at or beyond Infini is clamped.
    if (std::fabs(r) < Infini || std::isnan(r)) return r;
    drapeau = 1;
    return std::signbit(r) ? -Infini : Infini;
}

// --- The operators, as the calculation language computes them ---------------------------

double Comparaison(double r, double b) {
    // A sum or difference that is infinite or NaN takes the sign of the right operand. For
    // example, 1e308 + 1e308 overflows to inf and becomes +Infini. A finite r is kept as it is.
    return std::isfinite(r) ? r : Signe(b) * Infini;
}

double Produit(double a, double b) {
    if (a == 0.0 || b == 0.0) return 0.0; // 0 times infinity is 0
    const double r = a * b;
    // An out-of-range product takes the sign of the operands' product: (−1e200)·1e200 gives
    // −Infini.
    if (!(std::fabs(r) < Infini)) return Signe(a) * Signe(b) * Infini;
    return r;
}

double Quotient(double a, double b, Drapeau& drapeau) {
    double r;
    // A finite divisor divides, and a zero divisor gives Signe(a)·Infini. A divisor at or beyond
    // Infini gives 0 and clears the point's flag.
    if (std::fabs(b) < Infini) {
        r = b != 0.0 ? a / b : Signe(a) * Infini;
    } else {
        r = 0.0;
        drapeau = 0;
    }
    // For example, −1/0 first gives r = −Infini; that is out of range, so the result is
    // Signe(−1)·Signe(0)·Infini = −Infini.
    if (!(std::fabs(r) < Infini)) return Signe(a) * Signe(b) * Infini;
    return r;
}

double Puissance(double a, double b, Drapeau& drapeau, int& code) {
    // Any base to the power 0 is 1, 0^0 included.
    if (b == 0.0) return 1.0;
    double r;
    if (a >= 0.0 || b == std::trunc(b)) {
        // A zero base gives 0 even for a negative exponent, so 0^−1 is 0.
        if (a == 0.0) return 0.0;
        if (b <= -Infini) {
            drapeau = 0;
            return 0.0;
        }
        if (b >= Infini || a >= Infini) return Infini;
        r = std::pow(std::fabs(a), b);
        // For an integer exponent, a nonzero fmod means an odd exponent. So (−2)^3 gives pow(2,3)
        // = 8 and then −8, while (−2)^2 stays 4.
        if (a < 0.0 && std::fmod(b, 2.0) != 0.0) r = -r;
    } else {
        // A negative base takes only the cube and fifth roots.
        const auto proche = [b](double cible) { return std::fabs(b - cible) <= 0.001 * cible; };
        // The tolerance is 0.1% of the target, and only positive targets can match. For example,
        // (−8)^(1/3) = −(8^(1/3)) = −2, while an exponent of −1/3 fails.
        if (!proche(1.0 / 3.0) && !proche(0.2)) {
            code = erreur_modele::ArgumentNegatif;
            return 0.0;
        }
        r = -std::pow(-a, b);
    }
    // NaN becomes +Infini, and an infinite result keeps its sign.
    if (!(std::fabs(r) < Infini)) return std::isnan(r) ? Infini : Signe(r) * Infini;
    return r;
}

// One loop per operator and per kind of operand, so that the loop holds no test of the kind.
template <bool ColA, bool ColB, class Op>
int Boucle(const double* a, const double* b, double* dst, int n, Drapeau* drapeaux, int& echec,
           Op op) {
    // Points before a failing one keep the results already written; the flag array is indexed by
    // point like dst.
    for (int k = 0; k < n; ++k) {
        int code = 0;
        dst[k] = op(a[ColA ? k : 0], b[ColB ? k : 0], drapeaux[k], code);
        if (code != 0) {
            echec = k;
            return code;
        }
    }
    return 0;
}

template <class Op>
int Binaire(Colonne a, Colonne b, double* dst, int n, Drapeau* drapeaux, int& echec, Op op) {
    // A pas of 0 means one value, read at index 0 for every point.
    if (a.pas != 0 && b.pas != 0) return Boucle<true, true>(a.v, b.v, dst, n, drapeaux, echec, op);
    if (a.pas != 0) return Boucle<true, false>(a.v, b.v, dst, n, drapeaux, echec, op);
    if (b.pas != 0) return Boucle<false, true>(a.v, b.v, dst, n, drapeaux, echec, op);
    return Boucle<false, false>(a.v, b.v, dst, n, drapeaux, echec, op);
}

template <class Op>
int Unaire(Colonne a, double* dst, int n, Drapeau* drapeaux, int& echec, Op op) {
    // The second operand is passed as a but ignored, so unary operations get the same four-way
    // loop selection.
    return Binaire(a, a, dst, n, drapeaux, echec,
                   [op](double x, double, Drapeau& d, int& code) { return op(x, d, code); });
}

// --- The functions, as their namesakes of the language in radians -----------------------

double Logarithme(double x, int& code, double (*f)(double)) {
    // Zero gives −Infini without calling f, so GAIN(0) is −Infini rather than 20 times it.
    if (x < 0.0) {
        code = erreur_modele::ArgumentNegatif;
        return 0.0;
    }
    if (x == 0.0) return -Infini;
    if (x >= Infini) return Infini;
    return f(x);
}

double DansMoinsUnPlusUn(double x, int& code, double (*f)(double)) {
    // Exactly ±1 is accepted; only a magnitude above 1 fails.
    if (std::fabs(x) > 1.0) {
        code = erreur_modele::HorsMoinsUnPlusUn;
        return 0.0;
    }
    return f(x);
}

double Factorielle(double x, int& code) {
    // Factorials are computed by a plain product: 5 multiplies 2..5 to give 120, while 0 and 1
    // skip the loop and give 1. 33 is the largest argument accepted.
    if (x < 0.0 || x != std::trunc(x)) {
        code = erreur_modele::EntierPositif;
        return 0.0;
    }
    if (x > 33.0) {
        code = erreur_modele::NbPointsIncorrect;
        return 0.0;
    }
    double f = 1.0;
    for (int k = 2; k <= static_cast<int>(x); ++k)
        f *= k;
    return f;
}

double Tangente(double x, Drapeau& d) {
    // Within a relative 1e−5 of ±π/2 the result is +Infini on either side. Other odd multiples of
    // π/2 go through tan and Borner.
    if (std::fabs(std::fabs(x) - Pi / 2) <= 1e-5 * Pi / 2) return Infini;
    return Borner(std::tan(x), d);
}

double ArcTangente(double x, Drapeau& d) {
    // An infinite or NaN input returns ±π/2 and clears the point's flag.
    if (EstInfini(x)) {
        d = 0;
        return Signe(x) * Pi / 2;
    }
    return std::atan(x);
}

// Gives the angle of the point (x, y), in [−π, π). The origin gives 0, and a coordinate below
// 0.001 of the other snaps to an axis, with the negative x axis giving −π.
double Argument(double x, double y) {
    if (x == 0.0 && y == 0.0) return 0.0;
    if (std::fabs(y) < 0.001 * std::fabs(x)) return x > 0.0 ? 0.0 : -Pi;
    if (std::fabs(x) < 0.001 * std::fabs(y)) return y > 0.0 ? Pi / 2 : -Pi / 2;
    const double r = Pi / 2 - std::atan(x / y);
    // For example, x = −1 and y = −1 give atan(1) = π/4; r = π/4 is positive and y < 0, so the
    // result is −3π/4.
    return r > 0.0 && y < 0.0 ? r - Pi : r;
}

int UnArgument(int fonction, Colonne a, double* dst, int n, Drapeau* dr, int& echec) {
    using D = Drapeau;
    switch (fonction) {
    case SQR:
        // Squaring can overflow, so Borner flags the point.
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) { return Borner(x * x, d); });
    case SQRT:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            if (x < 0.0) {
                code = erreur_modele::ArgumentNegatif;
                return 0.0;
            }
            // The square root of an input at or beyond Infini stays Infini.
            return x >= Infini ? Infini : std::sqrt(x);
        });
    case LOG:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            return Logarithme(x, code, [](double v) { return std::log10(v); });
        });
    case LN:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            return Logarithme(x, code, [](double v) { return std::log(v); });
        });
    case EXP10:
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) {
            // EXP10(0) is exactly 1; other values go through pow and Borner.
            return x == 0.0 ? 1.0 : Borner(std::pow(10.0, x), d);
        });
    case EXP:
        // Below 0 the value lies in 0..1: nothing to flag.
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) {
            return x <= 0.0 ? std::exp(x) : Borner(std::exp(x), d);
        });
    case INT:
        // Adding +0.0 turns trunc's −0.0, as in INT(−0.5), into +0.0.
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int&) { return std::trunc(x) + 0.0; });
    case FRAC:
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) {
            if (EstInfini(x)) {
                d = 0;
                return 0.0;
            }
            // The fraction keeps the sign of x: FRAC(−2.5) is −0.5. An infinite input gives 0 and
            // clears the flag.
            return x - std::trunc(x);
        });
    case FACT:
        return Unaire(a, dst, n, dr, echec,
                      [](double x, D&, int& code) { return Factorielle(x, code); });
    case SGN:
        return Unaire(a, dst, n, dr, echec,
                      [](double x, D&, int&) { return x >= 0.0 ? 1.0 : -1.0; });
    case SIN:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int&) { return std::sin(x); });
    case COS:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int&) { return std::cos(x); });
    case TAN:
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) { return Tangente(x, d); });
    case ASIN:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            return DansMoinsUnPlusUn(x, code, [](double v) { return std::asin(v); });
        });
    case ACOS:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            return DansMoinsUnPlusUn(x, code, [](double v) { return std::acos(v); });
        });
    case ATAN:
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) { return ArcTangente(x, d); });
    case GAIN:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            // GAIN(10) is 20 and GAIN(0.1) is −20.
            return Logarithme(x, code, [](double v) { return 20.0 * std::log10(v); });
        });
    case ABS:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int&) { return std::fabs(x); });
    case DEG:
        return Unaire(a, dst, n, dr, echec,
                      [](double x, D& d, int&) { return Borner(x * 180.0 / Pi, d); });
    case RAD:
        // Converting to radians only shrinks the value, so there is no bound check, unlike DEG.
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int&) { return x * Pi / 180.0; });
    case SH:
        return Unaire(a, dst, n, dr, echec,
                      [](double x, D& d, int&) { return Borner(std::sinh(x), d); });
    case CH:
        return Unaire(a, dst, n, dr, echec,
                      [](double x, D& d, int&) { return Borner(std::cosh(x), d); });
    case TH:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int&) {
            // The result saturates to exactly ±1 beyond ±10.
            if (x > 10.0) return 1.0;
            if (x < -10.0) return -1.0;
            return std::tanh(x);
        });
    case ASH:
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int&) {
            // An infinite input is clamped and flagged by Borner instead of passed to asinh.
            return EstInfini(x) ? Borner(x, d) : std::asinh(x);
        });
    case ACH:
        return Unaire(a, dst, n, dr, echec, [](double x, D& d, int& code) {
            // ACH fails with AuMoinsUn below 1, and an infinite input is clamped and flagged like
            // ASH.
            if (x < 1.0) {
                code = erreur_modele::AuMoinsUn;
                return 0.0;
            }
            return EstInfini(x) ? Borner(x, d) : std::acosh(x);
        });
    case ATH:
        return Unaire(a, dst, n, dr, echec, [](double x, D&, int& code) {
            if (std::fabs(x) > 1.0) {
                code = erreur_modele::HorsMoinsUnPlusUn;
                return 0.0;
            }
            // At exactly ±1 the result is ±Infini; above 1 it fails.
            return std::fabs(x) == 1.0 ? x * Infini : std::atanh(x);
        });
    default:
        // Reached for NUMPOINT or any number that has no case here.
        return erreur_modele::ErreurCalcul;
    }
}

} // namespace

const DescriptionFonction& Description(int fonction) {
    // No range check: the caller must pass 0..NbFonctions−1.
    return kFonctions[fonction];
}

int ChercherFonction(const QString& nom) {
    // The match is case-insensitive, and an unknown name gives −1. NUMPOINT is found too, although
    // Appliquer refuses it.
    const QString majuscules = nom.toUpper();
    for (int f = 0; f < NbFonctions; ++f)
        if (majuscules == QLatin1String(kFonctions[f].nom)) return f;
    return -1;
}

int Appliquer(Operateur op, Colonne a, Colonne b, double* dst, int n, Drapeau* drapeaux,
              int& echec) {
    using D = Drapeau;
    switch (op) {
    case Operateur::Plus:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return Comparaison(x + y, y); });
    case Operateur::Moins:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return Comparaison(x - y, y); });
    case Operateur::Inferieur:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return x < y ? 1.0 : 0.0; });
    case Operateur::Superieur:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return x > y ? 1.0 : 0.0; });
    case Operateur::InfEgal:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return x <= y ? 1.0 : 0.0; });
    case Operateur::SupEgal:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return x >= y ? 1.0 : 0.0; });
    case Operateur::Fois:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D&, int&) { return Produit(x, y); });
    case Operateur::Divise:
        return Binaire(a, b, dst, n, drapeaux, echec,
                       [](double x, double y, D& d, int&) { return Quotient(x, y, d); });
    case Operateur::Puissance:
        return Binaire(a, b, dst, n, drapeaux, echec, [](double x, double y, D& d, int& code) {
            return Puissance(x, y, d, code);
        });
    case Operateur::Inverse:
        return Unaire(a, dst, n, drapeaux, echec,
                      [](double x, D& d, int&) { return Quotient(1.0, x, d); });
    case Operateur::Negation:
        return Unaire(a, dst, n, drapeaux, echec, [](double x, D&, int&) { return -x; });
    }
    // Reached only for an operator value outside the listed cases.
    return erreur_modele::ErreurCalcul;
}

int Appliquer(int fonction, std::span<const Colonne> arguments, double* dst, int n,
              Drapeau* drapeaux, int& echec) {
    // NUMPOINT, numbers out of range and an argument count that differs from the table all fail
    // with ErreurCalcul.
    if (fonction < 0 || fonction >= NUMPOINT ||
        arguments.size() != static_cast<std::size_t>(kFonctions[fonction].arite))
        return erreur_modele::ErreurCalcul;
    // Every function below MODULE takes one argument.
    if (fonction < MODULE) return UnArgument(fonction, arguments[0], dst, n, drapeaux, echec);
    const Colonne a = arguments[0], b = arguments[1];
    for (int k = 0; k < n; ++k) {
        // A pas of 0 repeats element 0; otherwise the value at point k lies k·pas along the
        // column.
        const double x = a.v[k * a.pas], y = b.v[k * b.pas];
        switch (fonction) {
        // An infinite y gives Infini without a flag, while an infinite x goes through hypot and is
        // flagged by Borner.
        case MODULE:
            // hypot: no intermediate overflow or underflow of the squares.
            dst[k] = EstInfini(y) ? Infini : Borner(std::hypot(x, y), drapeaux[k]);
            break;
        case ARGUMENT:
            dst[k] = Argument(x, y);
            break;
        default: { // SI
            // The condition must be exactly 0 or 1. Any other value stops the loop with PasBooleen
            // at that point.
            if (x != 0.0 && x != 1.0) {
                echec = k;
                return erreur_modele::PasBooleen;
            }
            // A condition of 1 picks the second argument and 0 picks the third. Both columns
            // already hold values for every point.
            const Colonne& choisi = x != 0.0 ? b : arguments[2];
            dst[k] = choisi.v[k * choisi.pas];
            break;
        }
        }
    }
    return 0;
}

} // namespace pelavorine::expression_modele
