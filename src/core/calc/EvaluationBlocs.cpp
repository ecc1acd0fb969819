#include "core/calc/MoteurCalcul.h"

#include "core/calc/TableFonctions.h"
#include "core/store/Genres.h"
#include "core/store/TableVariables.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

// The evaluation of a line by blocks of points: each instruction of the postfix program runs
// over a block at a time, so that the loops vectorise, with the sub-expressions that do not
// depend on the point folded once. Every lane computes what the point-by-point interpreter
// computes; a lane that would raise an error or touch the infinite flag marks the block as
// faulty, and the block is then run again point by point, which stores the earlier points
// and reports the same code and column.
namespace pelavorine {

// The lanes' loops are compiled for AVX2 and for any x86-64, the better one chosen when the
// program is loaded; each loop applies one operation of the language (no multiply followed by
// an add that could be fused), so both give the same bits.
#if defined(__x86_64__)
#define DEUX_CIBLES [[gnu::target_clones("avx2", "default")]]
#else
#define DEUX_CIBLES
#endif

namespace {

constexpr double Infini = MoteurCalcul::Infini;

inline double Signe(double x) {
    return x < 0 ? -1.0 : 1.0;
}

// The operators, lane by lane, as `Produit`, `Quotient` and the expression level compute them.
// Every operation is computed whatever the lane's case and the case picked afterwards, so that
// the loops have no branch and vectorise.
inline double ProduitVoie(double a, double b) {
    const double r = a * b;
    const double borne = Signe(a) * Signe(b) * Infini;
    const bool nul = (a == 0.0) | (b == 0.0);
    const double v = std::fabs(r) < Infini ? r : borne;
    return nul ? 0.0 : v;
}

// A divisor at ±infinity clears the infinite flag: faulty.
// Faults are marked in a double (1 for a fault) chosen by a select: the form the vectoriser
// takes.
inline double QuotientVoie(double a, double b, double& faute) {
    faute = std::fabs(b) < Infini ? faute : 1.0;
    const double q = a / b;
    const double r = b != 0.0 ? q : Signe(a) * Infini;
    const double borne = Signe(a) * Signe(b) * Infini;
    return std::fabs(r) < Infini ? r : borne;
}

inline double Somme(double r, double b) {
    return std::isfinite(r) ? r : Signe(b) * Infini;
}

// `Puissance` without its error and flag branches (faulty instead).
inline double PuissanceVoie(double a, double b, double& faute) {
    if (b == 0.0) return 1.0;
    if (b == 2.0) {
        const double r = a * a;
        return r < Infini ? r : Infini;
    }
    const bool entier = b == std::trunc(b);
    if (!(a >= 0.0 || entier) || b <= -Infini) {
        faute = 1.0;
        return 0.0;
    }
    if (a == 0.0) return 0.0;
    if (b >= Infini || a >= Infini) return Infini;
    double r = std::pow(std::fabs(a), b);
    if (a < 0.0 && std::fmod(b, 2.0) != 0.0) r = -r;
    if (!(std::fabs(r) < Infini)) return std::isnan(r) ? Infini : Signe(r) * Infini;
    return r;
}

// The point functions that have a kernel: pure functions of their arguments (and of the
// angle unit), whose error and flag cases are faults.
bool AUnNoyau(int fonction) {
    switch (fonction) {
    case fonction::SQR:
    case fonction::SQRT:
    case fonction::LOG:
    case fonction::LN:
    case fonction::EXP:
    case fonction::SIN:
    case fonction::COS:
    case fonction::ABS:
    case fonction::SI:
        return true;
    default:
        return false;
    }
}

// Function `fonction` over n lanes; a[k] is the k-th argument as written. Faults are marked
// in a double by a select, so that the loops that can vectorise do.
DEUX_CIBLES void Noyau(int fonction, bool degres, const double* const* a, double* r, int n,
                       bool& faute) {
    double f = 0.0;
    const double* x = a[0];
    switch (fonction) {
    case fonction::SQR:
        for (int i = 0; i < n; ++i) {
            const double v = x[i] * x[i];
            f = (!(std::fabs(v) < Infini) & !std::isnan(v)) ? 1.0 : f;
            r[i] = v;
        }
        break;
    case fonction::SQRT:
        for (int i = 0; i < n; ++i) {
            const double v = x[i];
            f = v < 0.0 ? 1.0 : f;
            const double racine = std::sqrt(v);
            r[i] = v >= Infini ? Infini : racine;
        }
        break;
    case fonction::LOG:
    case fonction::LN: {
        const bool decimal = fonction == fonction::LOG;
        for (int i = 0; i < n; ++i) {
            const double v = x[i];
            f = v < 0.0 ? 1.0 : f;
            r[i] = v == 0.0      ? -Infini
                   : v >= Infini ? Infini
                   : decimal     ? std::log10(v)
                                 : std::log(v);
        }
        break;
    }
    case fonction::EXP:
        for (int i = 0; i < n; ++i) {
            const double v = std::exp(x[i]);
            // Above 0 an overflow raises the infinite flag.
            f = ((x[i] > 0.0) & !(std::fabs(v) < Infini) & !std::isnan(v)) ? 1.0 : f;
            r[i] = v;
        }
        break;
    case fonction::SIN:
        for (int i = 0; i < n; ++i)
            r[i] = std::sin(degres ? x[i] * std::numbers::pi / 180.0 : x[i]);
        break;
    case fonction::COS:
        for (int i = 0; i < n; ++i)
            r[i] = std::cos(degres ? x[i] * std::numbers::pi / 180.0 : x[i]);
        break;
    case fonction::ABS:
        for (int i = 0; i < n; ++i)
            r[i] = std::fabs(x[i]);
        break;
    case fonction::SI: {
        const double* oui = a[1];
        const double* non = a[2];
        for (int i = 0; i < n; ++i) {
            const double c = x[i];
            const double p = oui[i], q = non[i];
            f = ((c != 0.0) & (c != 1.0)) ? 1.0 : f;
            r[i] = c != 0.0 ? p : q;
        }
        break;
    }
    default:
        f = 1.0;
        break;
    }
    faute |= f != 0.0;
}

// Operator `code` over n lanes: r = a op b.
DEUX_CIBLES void Operateur(int code, const double* a, const double* b, double* r, int n,
                           bool& faute) {
    double f = 0.0;
    switch (code) {
    case MoteurCalcul::Instruction::Plus:
        for (int i = 0; i < n; ++i)
            r[i] = Somme(a[i] + b[i], b[i]);
        break;
    case MoteurCalcul::Instruction::Moins:
        for (int i = 0; i < n; ++i)
            r[i] = Somme(a[i] - b[i], b[i]);
        break;
    case MoteurCalcul::Instruction::Inferieur:
        for (int i = 0; i < n; ++i)
            r[i] = a[i] < b[i];
        break;
    case MoteurCalcul::Instruction::Superieur:
        for (int i = 0; i < n; ++i)
            r[i] = a[i] > b[i];
        break;
    case MoteurCalcul::Instruction::InfEgal:
        for (int i = 0; i < n; ++i)
            r[i] = a[i] <= b[i];
        break;
    case MoteurCalcul::Instruction::SupEgal:
        for (int i = 0; i < n; ++i)
            r[i] = a[i] >= b[i];
        break;
    case MoteurCalcul::Instruction::Fois:
        for (int i = 0; i < n; ++i)
            r[i] = ProduitVoie(a[i], b[i]);
        break;
    case MoteurCalcul::Instruction::Divise:
        for (int i = 0; i < n; ++i)
            r[i] = QuotientVoie(a[i], b[i], f);
        break;
    case MoteurCalcul::Instruction::Puissance:
        for (int i = 0; i < n; ++i)
            r[i] = PuissanceVoie(a[i], b[i], f);
        break;
    default:
        f = 1.0;
        break;
    }
    faute |= f != 0.0;
}

} // namespace

// --- Preparing the program -------------------------------------------------------------------

void MoteurCalcul::PreparerBlocs() {
    programmeBloc_.clear();
    valeursBloc_.clear();
    blocsPossibles_ = false;
    if (!blocs) return;
    const TypeId* cible = table_.Variable(cible_);
    if (!cible || cible->Capacite() <= 1 || (cible->Genre & genre::Reseau)) return;

    // The value stack of the fold: a constant (its value) or a run of the output.
    struct Entree {
        bool constante = false;
        double valeur = 0.0;
        std::size_t debut = 0; // first instruction of this operand in programmeBloc_
    };
    std::vector<Entree> pile;
    int profondeur = 0;
    const auto pousser = [&](const Instruction& i, bool constante, double valeur) {
        pile.push_back(Entree{constante, valeur, programmeBloc_.size()});
        programmeBloc_.push_back(i);
        profondeur = std::max(profondeur, static_cast<int>(pile.size()));
    };
    // The last k operands, folded into one constant when they all are constants and the
    // operation raises nothing.
    const auto replier = [&](int k, const Instruction& i, auto calcul) {
        const std::size_t base = pile.size() - static_cast<std::size_t>(k);
        bool constantes = true;
        for (std::size_t e = base; e < pile.size(); ++e)
            constantes = constantes && pile[e].constante;
        double valeur = 0.0;
        bool faute = false;
        if (constantes) valeur = calcul(&pile[base], faute);
        const std::size_t debut = pile[base].debut;
        pile.resize(base);
        if (constantes && !faute) {
            programmeBloc_.resize(debut);
            Instruction c{Instruction::Valeur};
            c.debut = static_cast<std::int16_t>(valeursBloc_.size());
            valeursBloc_.push_back(valeur);
            pile.push_back(Entree{true, valeur, debut});
            programmeBloc_.push_back(c);
        } else {
            pile.push_back(Entree{false, 0.0, debut});
            programmeBloc_.push_back(i);
        }
    };

    for (const Instruction& i : programme_) {
        switch (i.code) {
        case Instruction::Constante:
            pousser(i, true, constantes_[i.valeur]);
            break;
        case Instruction::Variable: {
            const TypeId* v = table_.Variable(i.valeur);
            if (v && (v->Genre & genre::Reseau)) return;
            // A scalar is the same at every point of the line.
            if (!v || v->Capacite() <= 1) {
                const auto valeurs = v ? v->Valeurs() : std::span<const double>();
                const double valeur = valeurs.empty() ? 0.0 : valeurs[0];
                Instruction c{Instruction::Valeur};
                c.debut = static_cast<std::int16_t>(valeursBloc_.size());
                valeursBloc_.push_back(valeur);
                pousser(c, true, valeur);
            } else {
                pousser(i, false, 0.0);
            }
            break;
        }
        case Instruction::Negation:
        case Instruction::Inverse:
            replier(1, i, [&i](const Entree* e, bool& faute) {
                if (i.code == Instruction::Negation) return -e[0].valeur;
                double f = 0.0;
                const double v = QuotientVoie(1.0, e[0].valeur, f);
                faute |= f != 0.0;
                return v;
            });
            break;
        case Instruction::Puissance:
            // A constant exponent of 2 on a varying base: the square, without pow.
            if (pile.size() >= 2 && pile.back().constante && pile.back().valeur == 2.0 &&
                !pile[pile.size() - 2].constante) {
                programmeBloc_.resize(pile.back().debut);
                pile.pop_back();
                programmeBloc_.push_back(Instruction{Instruction::Carre});
                break;
            }
            [[fallthrough]];
        case Instruction::Plus:
        case Instruction::Moins:
        case Instruction::Inferieur:
        case Instruction::Superieur:
        case Instruction::InfEgal:
        case Instruction::SupEgal:
        case Instruction::Fois:
        case Instruction::Divise:
            replier(2, i, [&i](const Entree* e, bool& faute) {
                double r = 0.0;
                Operateur(i.code, &e[0].valeur, &e[1].valeur, &r, 1, faute);
                return r;
            });
            break;
        case Instruction::Appel: {
            if (!AUnNoyau(i.valeur)) return;
            const bool degres = this->degres;
            replier(i.nb, i, [&i, degres](const Entree* e, bool& faute) {
                std::array<const double*, MaxArguments> a{};
                for (int k = 0; k < i.nb; ++k)
                    a[static_cast<std::size_t>(k)] = &e[k].valeur;
                double r = 0.0;
                Noyau(i.valeur, degres, a.data(), &r, 1, faute);
                return r;
            });
            break;
        }
        default: // an indexed read: point by point
            return;
        }
    }
    tailleBlocLigne_ = std::clamp(tailleBloc, 1, TailleBlocMax);
    pileBloc_.assign(static_cast<std::size_t>(profondeur) * tailleBlocLigne_, 0.0);
    // Each constant's lanes are filled once for the line; its instruction keeps their row.
    constantesPleines_.clear();
    int rang = 0;
    for (Instruction& c : programmeBloc_) {
        if (c.code != Instruction::Valeur && c.code != Instruction::Constante) continue;
        const double valeur = c.code == Instruction::Valeur
                                  ? valeursBloc_[static_cast<std::size_t>(c.debut)]
                                  : constantes_[c.valeur];
        constantesPleines_.insert(constantesPleines_.end(),
                                  static_cast<std::size_t>(tailleBlocLigne_), valeur);
        c.nb = static_cast<std::uint8_t>(rang++);
    }
    // The row number is a byte: a line of more constants runs point by point.
    if (rang > 255) return;
    // The token the interpreter reads last at each point: a storing error reports its column.
    jetonApresPoint_ = -1;
    for (const Instruction& i : programme_)
        if (i.code == Instruction::Puissance || i.code == Instruction::Appel)
            jetonApresPoint_ = i.jeton;
    blocsPossibles_ = true;
}

// --- Running a block ------------------------------------------------------------------------

const double* MoteurCalcul::ExecuterBloc(int premier, int n) {
    // Each level of the stack is a view: a variable's own points, a constant's filled lanes,
    // or the level's buffer holding a computed value. Nothing is copied for an operand.
    double* pile = pileBloc_.data();
    const std::size_t taille = static_cast<std::size_t>(tailleBlocLigne_);
    const auto niveau = [pile, taille](int k) {
        return pile + static_cast<std::size_t>(k) * taille;
    };
    std::array<const double*, MaxJetons + 1>& vues = vuesBloc_;
    int sp = 0;
    bool faute = false;
    for (const Instruction& i : programmeBloc_) {
        switch (i.code) {
        case Instruction::Valeur:
        case Instruction::Constante:
            vues[static_cast<std::size_t>(sp++)] =
                constantesPleines_.data() + static_cast<std::size_t>(i.nb) * taille;
            break;
        case Instruction::Variable: {
            const TypeId* v = table_.Variable(i.valeur);
            const auto valeurs = v ? v->Valeurs() : std::span<const double>();
            // The points the variable holds; past its capacity (or its storage) a point is 0.
            const int limite =
                std::min(v ? v->Capacite() : 0, static_cast<int>(valeurs.size()) - 1);
            const int fin = std::clamp(limite - premier + 1, 0, n);
            if (fin == n) {
                vues[static_cast<std::size_t>(sp++)] = valeurs.data() + premier;
                break;
            }
            double* d = niveau(sp);
            std::copy_n(valeurs.data() + std::min<std::size_t>(premier, valeurs.size()), fin, d);
            std::fill(d + fin, d + n, 0.0);
            vues[static_cast<std::size_t>(sp++)] = d;
            break;
        }
        case Instruction::Negation: {
            const double* x = vues[static_cast<std::size_t>(sp - 1)];
            double* d = niveau(sp - 1);
            for (int k = 0; k < n; ++k)
                d[k] = -x[k];
            vues[static_cast<std::size_t>(sp - 1)] = d;
            break;
        }
        case Instruction::Carre: {
            // x^2 as the interpreter computes it: x·x, the overflow at +infinity.
            const double* x = vues[static_cast<std::size_t>(sp - 1)];
            double* d = niveau(sp - 1);
            for (int k = 0; k < n; ++k) {
                const double r = x[k] * x[k];
                d[k] = r < Infini ? r : Infini;
            }
            vues[static_cast<std::size_t>(sp - 1)] = d;
            break;
        }
        case Instruction::Inverse: {
            const double* x = vues[static_cast<std::size_t>(sp - 1)];
            double* d = niveau(sp - 1);
            double f = 0.0;
            for (int k = 0; k < n; ++k)
                d[k] = QuotientVoie(1.0, x[k], f);
            faute |= f != 0.0;
            vues[static_cast<std::size_t>(sp - 1)] = d;
            break;
        }
        case Instruction::Appel: {
            sp -= i.nb;
            // The result goes to the first argument's level: the kernels read lane k of their
            // arguments before writing lane k.
            double* d = niveau(sp);
            Noyau(i.valeur, degres, &vues[static_cast<std::size_t>(sp)], d, n, faute);
            vues[static_cast<std::size_t>(sp++)] = d;
            break;
        }
        default: {
            --sp;
            double* d = niveau(sp - 1);
            Operateur(i.code, vues[static_cast<std::size_t>(sp - 1)],
                      vues[static_cast<std::size_t>(sp)], d, n, faute);
            vues[static_cast<std::size_t>(sp - 1)] = d;
            break;
        }
        }
        if (faute) return nullptr;
    }
    return vues[0];
}

} // namespace pelavorine
