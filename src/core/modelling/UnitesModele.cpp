/*
 * Infers each model parameter's unit by running the compiled formula on dimensions instead of
 * numbers, and formats measured values with their tolerance. Parcourir replays the expression's
 * stack program. It turns each sum, comparison and function argument into a linear equation on the
 * parameters' unknown powers of X and Y, held in a Systeme. Unites adds the equation that the
 * whole formula is a Y, Resoudre reduces the rows by Gauss–Jordan, and Texte writes each fixed
 * pair of powers as a unit. TexteMesure stands apart and only rounds and prints.
 */
#include "core/modelling/UnitesModele.h"

#include "core/modelling/EtatModele.h"
#include "core/modelling/ExpressionModele.h"
#include "core/modelling/FonctionsExpression.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace pelavorine::unitesmodele {

namespace {

constexpr int N = ExpressionModele::MaxParametres;
using Operation = ExpressionModele::Operation;
namespace em = expression_modele;

// The dimension of a value, as powers of the unit of X and the unit of Y: known powers plus
// a multiple of each parameter's own unknown powers. An unknown value (a power by a variable
// exponent) constrains nothing.
struct Dimension {
    // Example: X/Tau is x = 1 with a[Tau] = −1, that is the unit of X times Tau's unknown unit to
    // the power −1.
    double x = 0, y = 0;
    std::array<double, N> a{};
    bool connue = true;

    static Dimension Nulle() { return {}; }
    static Dimension Inconnue() {
        Dimension d;
        d.connue = false;
        return d;
    }
    Dimension operator+(const Dimension& o) const {
        Dimension d = *this;
        // Unknown spreads through products and quotients, so a*X^b stays unknown and yields no
        // equation.
        d.connue = connue && o.connue;
        d.x += o.x;
        d.y += o.y;
        for (int k = 0; k < N; ++k)
            d.a[k] += o.a[k];
        return d;
    }
    Dimension operator*(double f) const {
        Dimension d = *this;
        d.x *= f;
        d.y *= f;
        for (double& c : d.a)
            c *= f;
        return d;
    }
    Dimension operator-(const Dimension& o) const { return *this + o * -1.0; }
};

// The equations "this dimension is that one", one row per equation: the coefficients of the
// parameters' powers, and the known powers of X and of Y they must equal.
struct Systeme {
    struct Ligne {
        std::array<double, N> a{};
        double x = 0, y = 0;
    };
    std::vector<Ligne> lignes;

    // d1 − d2 = 0 reads Σ a_k·u_k + x·[X] + y·[Y] = 0, so the row keeps the coefficients and moves
    // the known powers to the right. Example: X − Xo gives a[Xo] = −1, x = −1 and y = 0, so Xo is
    // in X.
    void Egaler(const Dimension& d1, const Dimension& d2) {
        if (!d1.connue || !d2.connue) return;
        const Dimension d = d1 - d2;
        lignes.push_back({d.a, -d.x, -d.y});
    }
    void SansUnite(const Dimension& d) { Egaler(d, Dimension::Nulle()); }
};

bool Nul(double v) {
    // Anything within 1e-9 of zero counts as zero, for pivots, leftover rows and integer powers
    // alike.
    return std::abs(v) < 1e-9;
}

// Runs the program on dimensions; false when it cannot be followed.
bool Parcourir(const ExpressionModele& e, Systeme& s, Dimension& resultat) {
    std::vector<Dimension> pile;
    // The constant value of each stack level, when it is one (for powers).
    std::vector<std::optional<double>> constantes;
    for (const Operation& op : e.Programme()) {
        switch (op.code) {
        case Operation::Valeur:
            // A parameter pushes its own unknown with power 1. Any other fixed value is
            // dimensionless and keeps its constant, which only a following power reads.
            if (op.numero >= ExpressionModele::IndiceParametres) {
                Dimension d;
                d.a[static_cast<std::size_t>(op.numero - ExpressionModele::IndiceParametres)] = 1;
                pile.push_back(d);
                constantes.push_back(std::nullopt);
            } else {
                pile.push_back(Dimension::Nulle());
                constantes.push_back(e.ValeurFixe(op.numero));
            }
            continue;
        case Operation::Abscisse: {
            Dimension d;
            d.x = 1;
            pile.push_back(d);
            constantes.push_back(std::nullopt);
            continue;
        }
        case Operation::Derivee: {
            Dimension d;
            d.x = -1;
            d.y = 1;
            pile.push_back(d);
            constantes.push_back(std::nullopt);
            continue;
        }
        case Operation::Operateur:
        case Operation::Fonction:
            break;
        }
        // A program with too few operands stops the walk instead of reading below the stack.
        if (pile.size() < op.nb) return false;
        std::vector<Dimension> args(pile.end() - op.nb, pile.end());
        std::vector<std::optional<double>> valeurs(constantes.end() - op.nb, constantes.end());
        pile.resize(pile.size() - op.nb);
        constantes.resize(constantes.size() - op.nb);
        Dimension d = Dimension::Nulle();
        if (op.code == Operation::Operateur) {
            switch (static_cast<em::Operateur>(op.numero)) {
            case em::Operateur::Plus:
            case em::Operateur::Moins:
                s.Egaler(args[0], args[1]);
                // The result takes the first operand's dimension unless that one is unknown, so
                // the sum of two unknowns stays unknown.
                d = args[0].connue ? args[0] : args[1];
                break;
            case em::Operateur::Inferieur:
            case em::Operateur::Superieur:
            case em::Operateur::InfEgal:
            case em::Operateur::SupEgal:
                // A comparison only constrains its operands; its result stays dimensionless.
                s.Egaler(args[0], args[1]);
                break;
            case em::Operateur::Fois:
                d = args[0] + args[1];
                break;
            case em::Operateur::Divise:
                d = args[0] - args[1];
                break;
            case em::Operateur::Puissance:
                // Only a fixed value pushed directly counts as a constant exponent, since every
                // operator result carries no constant. X^2 doubles the powers, while any computed
                // exponent is handled as a variable one.
                if (valeurs[1]) {
                    d = args[0] * *valeurs[1];
                } else {
                    s.SansUnite(args[1]);
                    d = Dimension::Inconnue();
                }
                break;
            case em::Operateur::Inverse:
                d = args[0] * -1.0;
                break;
            case em::Operateur::Negation:
                d = args[0];
                break;
            }
        } else {
            switch (op.numero) {
            case em::SQR:
                d = args[0] * 2.0;
                break;
            case em::SQRT:
                d = args[0] * 0.5;
                break;
            case em::INT:
            case em::ABS:
            case em::DEG:
            case em::RAD:
                d = args[0];
                break;
            // These results are dimensionless and constrain nothing.
            case em::FRAC:
            case em::SGN:
            case em::NUMPOINT:
                break;
            case em::MODULE:
                // With two arguments both must share a unit; the modulus keeps that unit, and the
                // argument is dimensionless.
                if (args.size() == 2) s.Egaler(args[0], args[1]);
                d = args.empty() ? d : args[0];
                break;
            case em::ARGUMENT:
                if (args.size() == 2) s.Egaler(args[0], args[1]);
                break;
            case em::SI:
                // The condition, args[0], is left unconstrained; the two branches must agree.
                if (args.size() == 3) {
                    s.Egaler(args[1], args[2]);
                    d = args[1];
                }
                break;
            default: // exponentials, logarithms, trigonometry, factorial, gain
                for (const Dimension& a : args)
                    s.SansUnite(a);
                break;
            }
        }
        pile.push_back(d);
        constantes.push_back(std::nullopt);
    }
    // Anything but exactly one value left means the program cannot be followed.
    if (pile.size() != 1) return false;
    resultat = pile.back();
    return true;
}

// Gauss–Jordan over the rows; the powers of each parameter the equations fix, nothing when
// they contradict each other.
std::optional<std::array<std::optional<std::pair<double, double>>, N>>
Resoudre(std::vector<Systeme::Ligne> lignes) {
    std::array<int, N> pivots;
    pivots.fill(-1);
    std::size_t rang = 0;
    // Each parameter column gets one pivot, the row with the largest coefficient; a column with
    // none left is a free parameter.
    for (int k = 0; k < N && rang < lignes.size(); ++k) {
        std::size_t meilleure = rang;
        for (std::size_t r = rang; r < lignes.size(); ++r)
            if (std::abs(lignes[r].a[k]) > std::abs(lignes[meilleure].a[k])) meilleure = r;
        if (Nul(lignes[meilleure].a[k])) continue;
        std::swap(lignes[rang], lignes[meilleure]);
        Systeme::Ligne& p = lignes[rang];
        const double f = p.a[k];
        for (double& c : p.a)
            c /= f;
        p.x /= f;
        p.y /= f;
        // Eliminating above and below the pivot leaves each pivot row with zeros in every other
        // pivot column.
        for (std::size_t r = 0; r < lignes.size(); ++r) {
            if (r == rang || Nul(lignes[r].a[k])) continue;
            const double g = lignes[r].a[k];
            for (int j = 0; j < N; ++j)
                lignes[r].a[j] -= g * p.a[j];
            lignes[r].x -= g * p.x;
            lignes[r].y -= g * p.y;
        }
        pivots[k] = static_cast<int>(rang++);
    }
    // Rows past the rank have all-zero coefficients, so a non-zero right side there states 0 = a
    // power of X or Y, a contradiction.
    for (std::size_t r = rang; r < lignes.size(); ++r)
        if (!Nul(lignes[r].x) || !Nul(lignes[r].y)) return std::nullopt;
    std::array<std::optional<std::pair<double, double>>, N> puissances;
    for (int k = 0; k < N; ++k) {
        if (pivots[k] < 0) continue;
        const Systeme::Ligne& l = lignes[static_cast<std::size_t>(pivots[k])];
        // A pivot row that still holds a free column ties two parameters together. Example: a*b*X
        // as a Y gives the single row u_a + u_b = [Y]/[X], so neither a nor b is fixed.
        bool seul = true;
        for (int j = 0; j < N; ++j)
            if (j != k && !Nul(l.a[j])) seul = false;
        if (seul) puissances[k] = std::pair{l.x, l.y};
    }
    return puissances;
}

// "V", "s²", "(m/s)": a unit to a power, bracketed when it is itself a compound.
QString Puissance(const QString& unite, int n) {
    // Any of / . * ^ or a space marks a compound. Example: ("m/s", 2) gives "(m/s)²". n is always
    // positive here.
    const bool compose = unite.contains(QRegularExpression(QStringLiteral("[/.*^ ]")));
    const QString u = compose ? QLatin1Char('(') + unite + QLatin1Char(')') : unite;
    switch (n) {
    case 1:
        return u;
    case 2:
        return u + QChar(0x00B2);
    case 3:
        return u + QChar(0x00B3);
    default:
        return u + QLatin1Char('^') + QString::number(n);
    }
}

QString Texte(double px, double py, const QString& uniteX, const QString& uniteY) {
    // Equal units merge into one power. Example: X and Y both in V with powers −1 and 1 sum to 0,
    // which gives an empty text like a dimensionless parameter.
    if (uniteX == uniteY) {
        px += py;
        py = 0;
    }
    const long nx = std::lround(px), ny = std::lround(py);
    // A non-integer power, such as the 0.5 from a square root, gets no text.
    if (!Nul(px - nx) || !Nul(py - ny)) return {};
    if ((nx != 0 && uniteX.isEmpty()) || (ny != 0 && uniteY.isEmpty())) return {};
    if (nx == -1 && ny == 0 && uniteX == QLatin1String("s")) return QStringLiteral("Hz");
    QStringList haut, bas;
    // Y comes first, then X, each to the numerator or the denominator. Example: px = −2 and py = 1
    // with V and s give "V/s²"; px = −1 alone in m gives "1/m".
    for (const auto& [n, u] : {std::pair{ny, uniteY}, std::pair{nx, uniteX}}) {
        if (n > 0) haut << Puissance(u, static_cast<int>(n));
        if (n < 0) bas << Puissance(u, static_cast<int>(-n));
    }
    if (haut.isEmpty() && bas.isEmpty()) return {};
    QString t = haut.isEmpty() ? QStringLiteral("1") : haut.join(QLatin1Char('.'));
    if (!bas.isEmpty()) t += QLatin1Char('/') + bas.join(QLatin1Char('.'));
    return t;
}

} // namespace

QHash<QString, QString> Unites(const QString& formule, const QString& uniteX,
                               const QString& uniteY) {
    ExpressionModele e;
    LignesParametres lignes;
    if (e.CompilerModele(formule, lignes).code != 0 || !e.Compile()) return {};
    Systeme s;
    Dimension resultat;
    if (!Parcourir(e, s, resultat)) return {};
    Dimension y;
    y.y = 1;
    // The closing equation: the whole formula is a Y.
    s.Egaler(resultat, y);
    const auto puissances = Resoudre(s.lignes);
    if (!puissances) return {};
    QHash<QString, QString> unites;
    for (int k = 0; k < N; ++k) {
        const LigneParametre& l = lignes[k];
        if (l.Vide()) continue;
        const auto& p = (*puissances)[static_cast<std::size_t>(k)];
        // Units are trimmed first, so names that differ only by stray spaces still merge and still
        // test as empty.
        unites.insert(l.nom, p ? Texte(p->first, p->second, uniteX.trimmed(), uniteY.trimmed())
                               : QString());
    }
    return unites;
}

QString TexteMesure(double valeur, double tolerance, const QString& unite, int chiffres) {
    const QString suffixe = unite.isEmpty() ? QString() : QLatin1Char(' ') + unite;
    // !(tolerance > 0) also catches NaN; the 'g' precision is clamped to 1..15.
    if (!(tolerance > 0) || !std::isfinite(tolerance) || !std::isfinite(valeur))
        return QString::number(valeur, 'g', std::clamp(chiffres, 1, 15)) + suffixe;
    // The decimal place of the tolerance's second significant digit.
    int place = static_cast<int>(std::floor(std::log10(tolerance))) - 1;
    // Example: a tolerance of 0.0000196 gives floor(−4.7) = −5, so place −6 and t = round(19.6) =
    // 20.
    double t = std::round(tolerance / std::pow(10.0, place));
    // Rounding can reach three digits: 0.0999 gives place −3 and t = 100, which moves to place −2
    // and t = 10, printed 0.10.
    if (t >= 100) {
        ++place;
        t = std::round(t / 10);
    }
    const double grandeur = std::max(std::abs(valeur), tolerance);
    const int puissance = static_cast<int>(std::floor(std::log10(grandeur)));
    // Example: value 4.87e-9 with tolerance 1.2e-10 gives place −11 < −9 and puissance −9, hence 2
    // decimals and scale 1e-9, printed (4.87 ± 0.12)E-9.
    if (place < -9 || puissance >= 6 || puissance < -4) {
        // One power of ten for both, with the digits the tolerance allows.
        const int decimales = std::max(0, puissance - place);
        const double echelle = std::pow(10.0, puissance);
        return QStringLiteral("(%1 ± %2)E%3%4")
            .arg(QString::number(valeur / echelle, 'f', decimales),
                 QString::number(t * std::pow(10.0, place) / echelle, 'f', decimales))
            .arg(puissance)
            .arg(suffixe);
    }
    const int decimales = std::max(0, -place);
    const double pas = std::pow(10.0, place);
    // Example: 0.0100231 at place −6 rounds to 0.010023, printed with 6 decimals. A value that
    // rounds to zero is written as 0.0, so no negative zero appears.
    const double arrondie = std::round(valeur / pas) * pas;
    return QStringLiteral("%1 ± %2%3")
        .arg(QString::number(arrondie == 0 ? 0.0 : arrondie, 'f', decimales),
             QString::number(t * pas, 'f', decimales), suffixe);
}

} // namespace pelavorine::unitesmodele
