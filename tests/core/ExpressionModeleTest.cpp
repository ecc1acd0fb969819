/*
 * Checks ExpressionModele, which compiles a model formula into parameter rows and then evaluates
 * it at every abscissa of a context or at one abscissa. A test first sets the context with
 * FixerContexte. It then compiles with CompilerModele, which fills the LignesParametres it is
 * given. Last, it calls Evaluer with one value per row and a result already sized to the
 * abscissae. Results are checked against the same formula written in C++ and against MoteurCalcul
 * evaluating it on a table. Compilation errors carry a code and a character position; evaluation
 * errors carry a code, a position and a point.
 */
#include "TravailDeTest.h"

#include "core/calc/MoteurCalcul.h"
#include "core/modelling/ErreursModele.h"
#include "core/modelling/ExpressionModele.h"
#include "core/store/Genres.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

using namespace pelavorine;

namespace {

// Expected value for the formula that writes the constant as "pi".
constexpr double Pi = std::numbers::pi;

// Values of the parameters by upper-cased name.
using Valeurs = std::map<QString, double>;

// Each test starts with an empty model, empty rows and no abscissae; the helpers keep x and the
// model's context in step.
class ExpressionModeleTest : public ::testing::Test {
protected:
    ExpressionModele modele;
    LignesParametres lignes;
    // Copy of the abscissae last given to the model, used to size results and to compute expected
    // values.
    std::vector<double> x;

    // Compiles against the fixture's rows, so each call may rename, add or drop rows. An empty
    // abscisse leaves X as the only abscissa name; casse true keeps a and A apart.
    ExpressionModele::Compilation Compiler(const QString& formule, const QString& abscisse = {},
                                           bool casse = false) {
        return modele.CompilerModele(formule, lignes, abscisse, casse);
    }

    // Replaces the abscissae of both the fixture and the model; the other context fields stay at
    // their defaults, so there is no modelled variable.
    void Points(std::vector<double> abscisses) {
        x = std::move(abscisses);
        ContexteModele c;
        c.abscisses = x;
        modele.FixerContexte(c);
    }

    // The values of rows 1..9, taken by name.
    std::vector<double> Parametres(const Valeurs& valeurs) const {
        // One slot per row, zero where the row's name is not in valeurs. Names are matched
        // upper-cased, so the row "Phi" takes the value keyed "PHI".
        std::vector<double> p(LignesParametres::NbLignes, 0.0);
        for (int r = 0; r < LignesParametres::NbLignes; ++r) {
            const auto v = valeurs.find(lignes[r].nom.toUpper());
            if (v != valeurs.end()) p[static_cast<std::size_t>(r)] = v->second;
        }
        return p;
    }

    // Resizes y to one zero per abscissa before the call, since the model computes into the vector
    // it is given.
    int Evaluer(const Valeurs& valeurs, std::vector<double>& y) {
        y.assign(x.size(), 0.0);
        return modele.Evaluer(Parametres(valeurs), y);
    }

    // Names of the non-empty rows, in row order, spelled as they were typed in the formula.
    std::vector<QString> Noms() const {
        std::vector<QString> n;
        for (const LigneParametre& l : lignes.lignes)
            if (!l.Vide()) n.push_back(l.nom);
        return n;
    }
};

// Relative tolerance of 1e-12 that becomes absolute near zero: for b = 0 the bound is 1e-12, for b
// = 1000 it is about 1.001e-9.
bool Proche(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * (1.0 + std::fabs(b));
}

} // namespace

// --- Values ---------------------------------------------------------------------------------

struct CasValeur {
    const char* formule;
    // Takes the abscissa, the point number counted from 1, and the parameter values.
    std::function<double(double x, int numero, const Valeurs& p)> attendu;
};

TEST_F(ExpressionModeleTest, ValuesAreThoseOfTheSameFormulaWrittenInCpp) {
    // at() rather than operator[]: a name missing from a parameter set throws instead of reading
    // 0.
    auto P = [](const Valeurs& p, const char* nom) { return p.at(QString::fromLatin1(nom)); };
    // The cases also fix the grammar: "2^3^X" groups to the right, "-2^2+1.5E1" is -(2^2)+15 = 11,
    // "X<A+1" adds 1 to the comparison's 0 or 1, and NUMPOINT, alone or with an argument, gives
    // the point number.
    const std::vector<CasValeur> cas = {
        {"A*EXP(-X/TAU)+B",
         [&](double x, int, const Valeurs& p) {
             return P(p, "A") * std::exp(-x / P(p, "TAU")) + P(p, "B");
         }},
        {"A+B*X^2", [&](double x, int, const Valeurs& p) { return P(p, "A") + P(p, "B") * x * x; }},
        {"2^3^X", [](double x, int, const Valeurs&) { return std::pow(2.0, std::pow(3.0, x)); }},
        {"X^-2", [](double x, int, const Valeurs&) { return 1.0 / (x * x); }},
        {"-A*X+B", [&](double x, int, const Valeurs& p) { return -(P(p, "A") * x) + P(p, "B"); }},
        {"-X^2", [](double x, int, const Valeurs&) { return -(x * x); }},
        {"+X-1-2", [](double x, int, const Valeurs&) { return x - 3.0; }},
        {"X/2/4", [](double x, int, const Valeurs&) { return x / 8.0; }},
        {"X<A+1", [&](double x, int, const Valeurs& p) { return (x < P(p, "A") ? 1.0 : 0.0) + 1; }},
        {"(X>=B)*10+(X<=B)",
         [&](double x, int, const Valeurs& p) {
             // A comparison gives 1 or 0, so at X = B both terms count and the value is 11.
             return (x >= P(p, "B") ? 10.0 : 0.0) + (x <= P(p, "B") ? 1.0 : 0.0);
         }},
        {"SI(X>0,X,-2*X)", [](double x, int, const Valeurs&) { return x > 0 ? x : -2 * x; }},
        {"sin(2*pi*F*X+Phi)",
         [&](double x, int, const Valeurs& p) {
             // The formula is written in lower case: names and functions are read whatever their
             // case.
             return std::sin(2 * Pi * P(p, "F") * x + P(p, "PHI"));
         }},
        {"MODULE(X,A)+ARGUMENT(X,A)",
         [&](double x, int, const Valeurs& p) {
             // ARGUMENT(X,A) is atan2 with A as its first argument.
             return std::hypot(x, P(p, "A")) + std::atan2(P(p, "A"), x);
         }},
        {"ABS(X)+INT(X)+FRAC(X)+SGN(X)",
         [](double x, int, const Valeurs&) {
             // INT truncates towards zero: at x = -0.5 the sum is 0.5 + 0 - 0.5 - 1 = -1.
             return std::fabs(x) + std::trunc(x) + (x - std::trunc(x)) + (x >= 0 ? 1 : -1);
         }},
        {"ATAN(X)+TH(X)+ASH(X)+SH(X)-CH(X)",
         [](double x, int, const Valeurs&) {
             return std::atan(x) + std::tanh(x) + std::asinh(x) + std::sinh(x) - std::cosh(x);
         }},
        {"LN(ABS(X))+LOG(ABS(X))+GAIN(SQR(X))+SQRT(SQR(X))",
         [](double x, int, const Valeurs&) {
             // GAIN(v) is 20·log10(v), and SQRT(SQR(X)) is |X|.
             return std::log(std::fabs(x)) + std::log10(std::fabs(x)) + 20 * std::log10(x * x) +
                    std::fabs(x);
         }},
        {"DEG(X)*RAD(1)+EXP10(X)+COS(X)*TAN(X)",
         [](double x, int, const Valeurs&) {
             // DEG and RAD cancel each other, leaving x.
             return x + std::pow(10.0, x) + std::cos(x) * std::tan(x);
         }},
        {"FACT(4)*X+ACOS(0.5)+ASIN(0.5)+ACH(2)+ATH(0.5)",
         [](double x, int, const Valeurs&) {
             // FACT(4) = 24; the other terms are constants.
             return 24 * x + std::acos(0.5) + std::asin(0.5) + std::acosh(2.0) + std::atanh(0.5);
         }},
        {"NUMPOINT*A+NUMPOINT(B)",
         [&](double, int i, const Valeurs& p) { return i * P(p, "A") + i; }},
        {"A", [&](double, int, const Valeurs& p) { return P(p, "A"); }},
        {"-2^2+1.5E1", [](double, int, const Valeurs&) { return 11.0; }},
    };
    // No abscissa is 0, so X^-2, LN(ABS(X)) and LOG(ABS(X)) are defined at every point.
    Points({-2.0, -0.5, 0.3, 1.0, 2.5});
    // The two sets differ in every value, and A changes sign.
    const std::vector<Valeurs> jeux = {
        {{"A", 2.0}, {"B", -0.5}, {"TAU", 1.5}, {"F", 0.25}, {"PHI", 0.1}},
        {{"A", -3.0}, {"B", 0.75}, {"TAU", 0.2}, {"F", 2.0}, {"PHI", -1.0}},
    };
    for (const CasValeur& c : cas) {
        ASSERT_EQ(Compiler(QString::fromUtf8(c.formule)).code, 0) << c.formule;
        // Two parameter sets one after the other: nothing of the first stays in the second.
        for (const Valeurs& p : jeux) {
            std::vector<double> y;
            ASSERT_EQ(Evaluer(p, y), 0) << c.formule;
            // k + 1 because NUMPOINT numbers points from 1 when the context gives no point
            // numbers.
            for (std::size_t k = 0; k < x.size(); ++k)
                EXPECT_TRUE(Proche(y[k], c.attendu(x[k], static_cast<int>(k) + 1, p)))
                    << c.formule << " at x = " << x[k] << ": " << y[k];
        }
    }
}

TEST_F(ExpressionModeleTest, TheAbscissaIsXOrTheNameOfTheAbscissaVariable) {
    Points({1.0, 2.0});
    std::vector<double> y;
    // With T as the abscissa name, both t and x are the abscissa whatever their case, so only A is
    // a parameter: 3·t + x at t = 1 and 2 gives 4 and 8.
    ASSERT_EQ(Compiler(QStringLiteral("A*t+x"), QStringLiteral("T")).code, 0);
    EXPECT_EQ(Noms(), std::vector<QString>{QStringLiteral("A")});
    ASSERT_EQ(Evaluer({{"A", 3.0}}, y), 0);
    EXPECT_EQ(y, (std::vector<double>{4.0, 8.0}));
    // Another abscissa: T is a parameter.
    ASSERT_EQ(Compiler(QStringLiteral("A*T"), QStringLiteral("Temps")).code, 0);
    // X stays an abscissa name; rows follow the order of first appearance.
    EXPECT_EQ(Noms(), (std::vector<QString>{QStringLiteral("A"), QStringLiteral("T")}));
    // Spaces go before the names are read: "SIN X" is one name.
    ASSERT_EQ(Compiler(QStringLiteral("SIN X")).code, 0);
    EXPECT_EQ(Noms(), std::vector<QString>{QStringLiteral("SINX")});
}

// The derivative of the modelled variable, by the parabola through three points, is exact
// on a parabola, at the ends too.
TEST_F(ExpressionModeleTest, YPrimeIsTheDerivativeOfTheModelledVariable) {
    // y = 3x² - x on eleven points 0, 0.5, …, 5; its derivative is 6x - 1.
    std::vector<double> xv, yv;
    for (int i = 0; i <= 10; ++i) {
        xv.push_back(0.5 * i);
        yv.push_back(3.0 * xv.back() * xv.back() - xv.back());
    }
    // Numbers 1 and 11 are the two ends of the variable; numbers count from 1.
    const std::vector<int> numeros = {1, 4, 5, 11};
    std::vector<double> xa;
    for (int n : numeros)
        xa.push_back(xv[static_cast<std::size_t>(n - 1)]);
    ContexteModele c;
    c.abscisses = xa;
    c.numeros = numeros;
    c.abscissesVariable = xv;
    c.valeursVariable = yv;
    modele.FixerContexte(c);
    // NUMPOINT here is the number taken from c.numeros, not the rank of the point.
    ASSERT_EQ(Compiler(QStringLiteral("A*y'+NUMPOINT/1000")).code, 0);
    // Reported because the formula mentions y'.
    EXPECT_TRUE(modele.UtiliseDerivee());
    std::vector<double> y(4);
    ASSERT_EQ(modele.Evaluer(Parametres({{"A", 2.0}}), y), 0);
    // At point 4, x = 1.5: 2·(9 - 1) + 0.004 = 16.004.
    for (std::size_t k = 0; k < numeros.size(); ++k)
        EXPECT_NEAR(y[k], 2.0 * (6.0 * xa[k] - 1.0) + numeros[k] / 1000.0, 1e-9) << k;

    // At any abscissa: the point of the variable nearest to it.
    double v = 0.0;
    // 2.1 is nearest to x = 2.0, point 5, where y' is 11 and NUMPOINT is 5.
    ASSERT_EQ(modele.EvaluerEn(2.1, Parametres({{"A", 1.0}}), v), 0);
    EXPECT_NEAR(v, (6.0 * 2.0 - 1.0) + 5 / 1000.0, 1e-9);

    // Abscissae that do not allow a derivative: the model cannot be computed.
    std::reverse(xv.begin(), xv.end());
    modele.FixerContexte(c);
    EXPECT_EQ(modele.Evaluer(Parametres({{"A", 1.0}}), y), erreur_modele::PasDeSolution);
}

TEST_F(ExpressionModeleTest, EvaluatingAtOneAbscissa) {
    ASSERT_EQ(Compiler(QStringLiteral("A*EXP(-X/TAU)+B")).code, 0);
    double y = 0.0;
    ASSERT_EQ(modele.EvaluerEn(2.5, Parametres({{"A", 2.0}, {"TAU", 5.0}, {"B", 1.0}}), y), 0);
    // -X/TAU = -2.5/5 = -0.5, so the value is 2·e^-0.5 + 1.
    EXPECT_DOUBLE_EQ(y, 2.0 * std::exp(-0.5) + 1.0);
    ASSERT_EQ(Compiler(QStringLiteral("NUMPOINT")).code, 0);
    ASSERT_EQ(modele.EvaluerEn(2.5, {}, y), 0);
    EXPECT_EQ(y, 1.0); // no modelled variable
    ASSERT_EQ(Compiler(QStringLiteral("ASIN(X)")).code, 0);
    // 2.5 lies outside [-1, 1], so EvaluerEn returns the code instead of a value.
    EXPECT_EQ(modele.EvaluerEn(2.5, {}, y), erreur_modele::HorsMoinsUnPlusUn);
    ASSERT_EQ(Compiler(QStringLiteral("Y'")).code, 0);
    // Y' with no modelled variable in the context gives PasDeSolution.
    EXPECT_EQ(modele.EvaluerEn(2.5, {}, y), erreur_modele::PasDeSolution);
}

// --- The arithmetic and the functions of the calculation language --------------------------

// The same expression evaluated by the calculation language on a table X and scalar
// parameters: the model gives the same values, the same error, or 500 where the language
// gives an infinite value.
class ExpressionModeleLangageTest : public TravailDeTest {
protected:
    static constexpr int N = 6;
    // Evaluates formulas on the fixture's table, where SetUp creates X, A and B.
    MoteurCalcul moteur{table, hote};
    ExpressionModele modele;
    LignesParametres lignes;
    // Must hold the same values as the table X written in SetUp, since the model and the language
    // are compared point by point.
    const std::vector<double> x = {-3.0, -0.5, 0.0, 0.25, 1.0, 2.0};

    void SetUp() override {
        table.ChangerNbPoints(N, true);
        Table(QStringLiteral("X"), {-3.0, -0.5, 0.0, 0.25, 1.0, 2.0});
        Scalaire(QStringLiteral("A"), 0.7);
        Scalaire(QStringLiteral("B"), -2.0);
        ContexteModele c;
        c.abscisses = x;
        modele.FixerContexte(c);
    }

    // Creates a one-point calculated variable; Comparer reads such a variable at index 0 as a
    // scalar.
    void Scalaire(const QString& nom, double v) {
        const int slot = table.CreerVariable(nom, 1, genre::Calculee);
        table.Variable(slot)->EcrirePoint(0, v);
    }

    // The language's code is the reference: if it fails, the model must fail with the same code
    // and no value is compared.
    void Comparer(const char* formule) {
        SCOPED_TRACE(formule);
        const QString texte = QString::fromUtf8(formule);
        const MoteurCalcul::Resultat r = moteur.EvaluerFormule(QStringLiteral("Y=") + texte);
        ASSERT_EQ(modele.CompilerModele(texte, lignes).code, 0);
        std::vector<double> p(9, 0.0);
        for (int k = 0; k < 9; ++k) {
            // Parameters are matched here by exact name, with the same values as the scalars A and
            // B of the table.
            if (lignes[k].nom == QLatin1String("A")) p[static_cast<std::size_t>(k)] = 0.7;
            if (lignes[k].nom == QLatin1String("B")) p[static_cast<std::size_t>(k)] = -2.0;
        }
        std::vector<double> y(N);
        const int code = modele.Evaluer(p, y);
        if (r.code != 0) {
            EXPECT_EQ(code, r.code);
            return;
        }
        const TypeId& v = Var(r.cible);
        bool infini = false;
        // Table points count from 1, hence y[i - 1].
        for (int i = 1; i <= N; ++i) {
            const double attendu = v.EstScalaire() ? v.LirePoint(0) : v.LirePoint(i);
            // The negated test also counts NaN, for which every comparison is false.
            infini = infini || !(std::fabs(attendu) < 1e300);
            if (code == 0) {
                EXPECT_TRUE(Proche(y[static_cast<std::size_t>(i - 1)], attendu)) << i;
            }
        }
        // A single infinite or NaN point is enough for the whole evaluation to have to return
        // PasDeSolution.
        EXPECT_EQ(code, infini ? erreur_modele::PasDeSolution : 0);
    }
};

TEST_F(ExpressionModeleLangageTest, ComputesAsTheCalculationLanguage) {
    // X holds 0, so X-X is 0 at every point and 1/(X-X) is infinite everywhere.
    for (const char* formule : {
             "A*X^3-B*X+1",
             "(X+4)^(1/3)+(X-5)^(1/3)", // the cube root of a negative number
             "(X-5)^0.5",               // error 7
             "X^A",                     // error 7 at the negative points
             "2^-X+X^0",
             "ATAN(1/(X-X))",     // 1/0 is infinite, its arctangent is not
             "1/EXP(1000*(X+4))", // an overflow that a quotient takes back
             "0*EXP(1000*(X+4))", // an overflow that a product by 0 does not
             "EXP(-1000*X)",
             "X/0",
             "LOG(X)",  // 7
             "LN(X+3)", // LN(0) is minus infinity
             "SQRT(X+3)",
             "GAIN(X+3)",
             "TAN(PI/2)+X",
             "FRAC(1/(X-X))+X", // infinity's fraction is 0
             "ASIN(X/3)+ACOS(X/3)",
             "ASIN(X)", // 5
             "ATH(X)",  // 5
             "ATH(X/2)",
             "ACH(X)", // 17
             "ACH(X+4)",
             "FACT(X+3)",  // 11
             "FACT(40+X)", // 12
             "SI(X<0,A,B)",
             "SI(X,1,0)", // not a condition
             "MODULE(X,1/(X-X))",
             "ARGUMENT(X,1)+ARGUMENT(1,X)+ARGUMENT(X,0.0001)",
             "SH(X*400)",
             "TH(X*5)+TH(X*50)",
             "ASH(X)+SGN(X)+INT(-X)",
             "DEG(X)+RAD(X)+EXP10(X)",
             "SQR(X*1E200)",
             "X<A+1",
         })
        Comparer(formule);
}

// --- Errors -----------------------------------------------------------------------------------

struct CasErreur {
    const char* formule;
    int code;
    int position; // 0-based, in the formula as typed
};

TEST_F(ExpressionModeleTest, CompilationErrorsPointAtTheFaultyCharacter) {
    // "1+2+…+32": 32 numeric constants.
    std::string trenteDeux = "1";
    for (int k = 2; k <= 32; ++k)
        trenteDeux += "+" + std::to_string(k);
    // Index of the first digit of 32, the constant where the error is reported.
    const int position32 = static_cast<int>(trenteDeux.rfind('+')) + 1;
    // Positions count spaces as typed, so "A * (X  " fails at 8, the end of the text. Ten names
    // fail with code 6 at the tenth, while nine names with repeats compile. A name of 11 letters
    // is refused but one of 10 is not. Code 28 points at NUMPOINT when its argument is an
    // expression.
    const std::vector<CasErreur> cas = {
        {"A*(X", 4, 4},
        {"A * (X  ", 4, 8},
        {"A*X)", 10, 3},
        {")A+X(", 1, 0}, // balanced: the grammar finds the fault
        {"A=X", 1, 1},
        {"A + B = X", 1, 6},
        {"A < = B", 1, 4},
        {"SIN", 10, 3},
        {"SIN+X", 10, 3},
        {"MODULE(1,2,3)", 14, 0},
        {"X+MODULE(1)", 15, 2},
        {"SI(X,1)", 15, 0},
        {"2*NUMPOINT(X*2)", 28, 2},
        {"NUMPOINT(SIN(X+1))", 28, 0},
        {"A+B+C+D+E+F+G+H+I+J", 6, 18},
        {"A+B+C+D+E+F+G+H+I+A+B", 0, 0},
        {"A(X)", 1, 0},
        {"X+ A.5", 1, 3},
        {"X.5", 1, 1},
        {".5", 1, 0},
        {"2X", 1, 1},
        {"1E", 1, 0},
        {"1E999", 1, 0},
        {"A#B", 1, 0},
        {"A+#", 1, 2},
        {"ABCDEFGHIJK*X", 9, 0},
        {"ABCDEFGHIJ*X", 0, 0},
        {"(A)B", 8, 3},
        {"3(4)", 8, 1},
        {"X SIN(X)", 1, 0}, // one name, XSIN, a parameter followed by "("
        {"(A)SIN(X)", 8, 3},
        {"1,2", 1, 1},
        {"(1,2)", 14, 2},
        {"2*-3", 1, 2},
        {"SIN()", 1, 4},
        {"A*", 1, 2},
        {"", 1, 0},
        {"  ", 1, 2},
        {trenteDeux.c_str(), 13, position32},
        {"A<=B", 0, 0},
        {"A!B", 0, 0}, // "<=" typed as the language's own character
    };
    for (const CasErreur& c : cas) {
        const auto r = Compiler(QString::fromUtf8(c.formule));
        EXPECT_EQ(r.code, c.code) << c.formule;
        if (c.code != 0) {
            EXPECT_EQ(r.position, c.position) << c.formule;
        }
        // Compile() reports the last compilation only, so a failure after a success leaves the
        // model uncompiled.
        EXPECT_EQ(modele.Compile(), c.code == 0) << c.formule;
    }
}

TEST_F(ExpressionModeleTest, EvaluationErrorsStopTheComputation) {
    // ASIN fails at 2.0, the second point, numbered 1 here because this count starts at 0.
    Points({0.5, 2.0, -1.0});
    std::vector<double> y;
    ASSERT_EQ(Compiler(QStringLiteral("A+ASIN(X)")).code, 0);
    EXPECT_EQ(Evaluer({}, y), erreur_modele::HorsMoinsUnPlusUn);
    // Position 2 is the first letter of ASIN in "A+ASIN(X)".
    EXPECT_EQ(modele.PositionErreur(), 2);
    EXPECT_EQ(modele.PointErreur(), 1);
    // The first error met point by point: SQRT at the third point comes before ASIN at the
    // second only when the points are taken in order.
    Points({-1.0, 2.0});
    ASSERT_EQ(Compiler(QStringLiteral("ASIN(X)+SQRT(X)")).code, 0);
    // At x = -1 ASIN is defined but SQRT is not; 8 is the S of SQRT.
    EXPECT_EQ(Evaluer({}, y), erreur_modele::ArgumentNegatif);
    EXPECT_EQ(modele.PositionErreur(), 8);
    EXPECT_EQ(modele.PointErreur(), 0);
    // A value that is not finite is an arithmetic fault.
    for (const char* f : {"EXP(1000*X)", "A/(X-X)", "0*EXP(1000*X)", "-LN(X*0)"}) {
        ASSERT_EQ(Compiler(QString::fromLatin1(f)).code, 0) << f;
        EXPECT_EQ(Evaluer({{"A", 1.0}}, y), erreur_modele::PasDeSolution) << f;
        // -1: a non-finite result is not tied to a character.
        EXPECT_EQ(modele.PositionErreur(), -1);
    }
    // Compiled before the points change: the context can be replaced after compilation.
    ASSERT_EQ(Compiler(QStringLiteral("1/EXP(1000*X)")).code, 0);
    Points({1.0, 2.0});
    ASSERT_EQ(Evaluer({}, y), 0);
    // 1/EXP(1000) and 1/EXP(2000) are both exactly 0 once EXP overflows.
    EXPECT_EQ(y, (std::vector<double>{0.0, 0.0}));
    // Without a compiled formula, or with a result of the wrong size.
    std::vector<double> trois(3);
    // Three entries for two abscissae.
    EXPECT_EQ(modele.Evaluer({}, trois), erreur_modele::ErreurCalcul);
    Compiler(QStringLiteral("A*("));
    // The failed compilation of "A*(" leaves no formula to evaluate.
    EXPECT_EQ(Evaluer({}, y), erreur_modele::ErreurCalcul);
}

// --- Parameter rows -------------------------------------------------------------------------

TEST_F(ExpressionModeleTest, ParameterRowsFollowTheNamesOfTheFormula) {
    // A appears twice but takes one row; rows keep the spelling typed, here "Tau".
    ASSERT_EQ(Compiler(QStringLiteral("A*EXP(-X/Tau)+B+A")).code, 0);
    ASSERT_EQ(Noms(), (std::vector<QString>{"A", "Tau", "B"}));
    // New rows start at 0, active, numbered 1, 2, 3.
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(lignes[r].valeur, 0.0);
        EXPECT_EQ(lignes[r].mode, LigneParametre::Actif);
        EXPECT_EQ(lignes[r].position, r + 1);
    }
    lignes[0].valeur = 2.5;
    lignes[1].valeur = 0.1;
    // Row 1 is made inactive; after the next compilation it shows as Fixe.
    lignes.FixerActif(1, false);
    lignes[2].valeur = -1.0;
    lignes[2].mode = LigneParametre::FixeVerrouille;
    lignes.Renumeroter();

    // A name already known keeps its row's content, in the row of its new rank; the case of
    // letters does not make another name.
    ASSERT_EQ(Compiler(QStringLiteral("b+C*X+a*TAU")).code, 0);
    // b, a and TAU find B, A and Tau whatever the case, and bring along their value and mode; C is
    // new. Positions number only the active rows, in row order. b is locked and TAU fixed, so C is
    // 1 and a is 2.
    ASSERT_EQ(Noms(), (std::vector<QString>{"b", "C", "a", "TAU"}));
    EXPECT_EQ(lignes[0].valeur, -1.0);
    EXPECT_EQ(lignes[0].mode, LigneParametre::FixeVerrouille);
    EXPECT_EQ(lignes[1].valeur, 0.0);
    EXPECT_EQ(lignes[1].mode, LigneParametre::Actif);
    EXPECT_EQ(lignes[1].position, 1);
    EXPECT_EQ(lignes[2].valeur, 2.5);
    EXPECT_EQ(lignes[2].position, 2);
    EXPECT_EQ(lignes[3].valeur, 0.1);
    EXPECT_EQ(lignes[3].mode, LigneParametre::Fixe);

    // A failed compilation leaves the rows as they were.
    const LignesParametres avant = lignes;
    // An unbalanced parenthesis, ten names and a name used as a function each fail.
    for (const char* f : {"Z*(X", "A+B+C+D+E+F+G+H+I+J", "Z(X)"}) {
        EXPECT_NE(Compiler(QString::fromLatin1(f)).code, 0) << f;
        // LignesParametres compares equal row for row.
        EXPECT_EQ(lignes, avant) << f;
    }

    // With case-sensitive names, a and A are two parameters.
    ASSERT_EQ(Compiler(QStringLiteral("a*X+A"), {}, true).code, 0);
    EXPECT_EQ(Noms(), (std::vector<QString>{"a", "A"}));
}

TEST_F(ExpressionModeleTest, NineRowsAtMostAndEightOfThemActive) {
    // Nine distinct names fill all nine rows.
    ASSERT_EQ(Compiler(QStringLiteral("P1+P2+P3+P4+P5+P6+P7+P8+P9*X")).code, 0);
    EXPECT_EQ(Noms().size(), 9u);
    EXPECT_EQ(lignes.NbActives(), LignesParametres::MaxActives);
    // Only eight rows may be active, so the ninth is fixed and has no position.
    EXPECT_EQ(lignes[8].mode, LigneParametre::Fixe);
    EXPECT_EQ(lignes[8].position, 0);
    EXPECT_EQ(lignes[7].position, 8);
    // A Greek name is a name; a Greek capital that looks like a Latin one is that letter.
    ASSERT_EQ(Compiler(QStringLiteral("Α*EXP(-X/τ)+A")).code, 0);
    // "Α" and "A" share row 0; "τ" keeps its lower case.
    EXPECT_EQ(Noms(), (std::vector<QString>{"A", "τ"}));
}

// --- Messages -------------------------------------------------------------------------------

TEST(ExpressionModeleMessages, MessageTable) {
    // Each code with a known text has its own message.
    EXPECT_EQ(TexteErreurModele(5), QStringLiteral("argument en dehors de [-1,+1]"));
    EXPECT_EQ(TexteErreurModele(6), QStringLiteral("Trop de constantes ou de variables"));
    EXPECT_EQ(TexteErreurModele(7), QStringLiteral("argument négatif interdit"));
    EXPECT_EQ(TexteErreurModele(11), QStringLiteral("argument doit être entier et >0"));
    EXPECT_EQ(TexteErreurModele(13), QStringLiteral("Trop de constantes numériques"));
    EXPECT_EQ(TexteErreurModele(22), QStringLiteral("table des variables saturée"));
    EXPECT_EQ(TexteErreurModele(28), QStringLiteral("Expression non autorisée dans les arguments"));
    // These four overflow codes share one message.
    for (int code : {200, 202, 203, 205})
        EXPECT_EQ(TexteErreurModele(code), QStringLiteral("Dépassement de capacité de calcul"));
    EXPECT_EQ(TexteErreurModele(500), QStringLiteral("Impossible de trouver une solution"));
    // Unknown codes, 0 among them, give a text with the code in it.
    for (int code : {0, 16, 40, 201, 501})
        EXPECT_EQ(TexteErreurModele(code), QStringLiteral("Erreur n° %1 non reconnue").arg(code));
}
