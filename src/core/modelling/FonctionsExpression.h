#pragma once

#include <QString>
#include <cstdint>
#include <span>

// The operations of a model formula applied to whole columns of points: the operators with
// the arithmetic of the calculation language and the 30 functions a model may call, which
// compute as their namesakes of the language with angles in radians.
namespace pelavorine::expression_modele {

// The language's infinite value: a magnitude that reaches it is infinite.
inline constexpr double Infini = 1e300;

enum Fonction : std::uint8_t {
    SQR,
    SQRT,
    LOG,
    LN,
    EXP10,
    EXP,
    INT,
    FRAC,
    FACT,
    SGN,
    SIN,
    COS,
    TAN,
    ASIN,
    ACOS,
    ATAN,
    GAIN,
    ABS,
    DEG,
    RAD,
    SH,
    CH,
    TH,
    ASH,
    ACH,
    ATH,
    MODULE,
    ARGUMENT,
    SI,
    NUMPOINT,
    NbFonctions
};

struct DescriptionFonction {
    const char* nom;
    int arite;        // n > 0: exactly n arguments; -1: none (no brackets) or one
    bool expressions; // an argument may hold a two-operand operator
};

const DescriptionFonction& Description(int fonction);
// The function of that name (compared upper-cased), or -1.
int ChercherFonction(const QString& nom);

enum class Operateur : std::uint8_t {
    Plus,
    Moins,
    Inferieur,
    Superieur,
    InfEgal,
    SupEgal,
    Fois,
    Divise,
    Puissance,
    Inverse,  // 1/a, the last step of a^-b
    Negation, // the sign of the first term
};

// An operand over the points: element k is v[k * pas]; pas 0 is one value for every point.
struct Colonne {
    const double* v = nullptr;
    int pas = 0;
};

// The infinite flag of each point (0 or 1), which a function raises when its result
// overflows and a few operations clear. A point whose flag is still raised at the end has
// an infinite value. With n = 1 for a value shared by every point, the caller passes a byte
// holding 2 and finds 0 or 1 there when the flag was cleared or raised.
using Drapeau = std::int8_t;

// dst[k] = a op b for k = 0..n−1. Returns 0, or the code of the first failing point, whose
// index goes into echec.
int Appliquer(Operateur op, Colonne a, Colonne b, double* dst, int n, Drapeau* drapeaux,
              int& echec);
// dst[k] = f(arguments at k) for a function other than NUMPOINT; same result as Appliquer.
int Appliquer(int fonction, std::span<const Colonne> arguments, double* dst, int n,
              Drapeau* drapeaux, int& echec);

} // namespace pelavorine::expression_modele
