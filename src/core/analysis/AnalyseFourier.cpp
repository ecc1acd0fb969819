#include "core/analysis/AnalyseFourier.h"

#include "core/calc/BibliothequeNumerique.h"
#include "core/calc/ErreursCalcul.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/MesurePeriode.h"
#include "core/store/Nombres.h"
#include "core/store/NomsLibres.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeId.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"
#include "core/windows/TraceCourbe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelavorine {

namespace {

using E = EnregistrementAnalyse;
namespace nu = numerique;

constexpr int kMessageInfini = 27;
constexpr int kMessageCalcul = 28;
constexpr int kPointsMinimum = 4;
constexpr int kTailleMinimumTransformee = 8; // the transform's least size
constexpr double kSeuilInfini = 5e299;
constexpr double kReferenceDecibels = 0.775;
constexpr double kDecibelsNul = -1e300;
constexpr double kFacteurAmplitude = 1.2;
constexpr double kLimiteSansAmplitude = 5;
constexpr double kDynamiqueDecibels = 60;
constexpr double kFacteurEchelles = 1.1;
constexpr int kPremiereFenetreAnalyse = 9;
constexpr int kDerniereFenetreAnalyse = 13;
constexpr int kFenetreSerieSinus = 14;
constexpr int kFenetreSerieCosinus = 15;
// Abscissas whose steps differ by less than this share of the mean step are even.
constexpr double kToleranceEcarts = 1e-6;
constexpr std::uint8_t kStyles[] = {9, 10, 0}; // sticks, T sticks, line
constexpr std::uint16_t kCache = genre::Temporaire | genre::CopieProvisoire;
// The signals offered: calculated, acquired, channels, outputs and solutions.
constexpr std::uint32_t kFiltreSignaux = genre::Calculee | genre::Acquise | genre::Entree |
                                         genre::Sortie | genre::Solution | filtre::PlusieursPoints |
                                         filtre::RefuserSpectre;

bool PuissanceDeDeux(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

int PuissanceSuperieure(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

bool Pris(const TableVariables& table, const QString& nom, const QStringList& pris) {
    return std::any_of(pris.begin(), pris.end(), [&](const QString& p) {
        return table.NormaliserNom(p) == table.NormaliserNom(nom);
    });
}

// A name no variable bears and none of `pris` either, derived from nom; empty when none is
// left.
QString NomUnique(const TableVariables& table, const QString& nom, const QStringList& pris) {
    const QString base = nom.trimmed();
    QString candidat = NomLibre(table, base);
    for (int k = 1; !candidat.isEmpty() && Pris(table, candidat, pris); ++k)
        candidat = NomLibre(table, base.left(10) + QString::number(k));
    return candidat;
}

// The phase in degrees of the component R cos + (−I) sin, as a sine's phase, with a = R,
// b = −I: 0 or −180 for a sine, ±90 for a cosine, else from the angle t = atan(b / a) in
// degrees, which the mirror component (b negated) shares with its sign changed.
double Phase(double a, double b, double t) {
    if (0.01 * std::fabs(b) > std::fabs(a)) return b > 0 ? 0.0 : -180.0;
    if (std::fabs(b) < 0.01 * std::fabs(a)) return a > 0 ? 90.0 : -90.0;
    double phi = 90 - t;
    if (phi > 0 && a < 0) phi -= 180;
    return phi;
}

// Whether the phase is one of the fixed values of a near-pure sine or cosine (no angle).
bool PhaseFixe(double a, double b) {
    return 0.01 * std::fabs(b) > std::fabs(a) || std::fabs(b) < 0.01 * std::fabs(a);
}

// Four doubles worked on together: the compiler maps them onto the target's widest
// registers (two SSE2 ones, or one AVX one). In memory they are read and written through
// the pointer Q(p), at any double's address (through a reference, some compilers would take
// the vector's own alignment for granted). Comparisons give masks of four 64-bit integers
// (all ones where true).
using Quatre [[gnu::vector_size(32)]] = double;
using QuatreEnMemoire [[gnu::vector_size(32), gnu::aligned(8), gnu::may_alias]] = double;
using Masque [[gnu::vector_size(32)]] = std::int64_t;

inline const QuatreEnMemoire* Q(const double* p) {
    return reinterpret_cast<const QuatreEnMemoire*>(p);
}
inline QuatreEnMemoire* Q(double* p) {
    return reinterpret_cast<QuatreEnMemoire*>(p);
}
inline bool AucunVrai(const Masque& m) {
    const Masque moities = m | __builtin_shufflevector(m, m, 2, 3, 0, 1);
    return (moities[0] | moities[1]) == 0;
}

// The loops over the points are compiled for AVX2 and for any x86-64, the better one chosen
// when the program is loaded. Both do the same operations in the same order (no fused
// multiply-add), so their results are the same to the bit.
#if defined(__x86_64__)
#define DEUX_CIBLES [[gnu::target_clones("avx2", "default")]]
#else
#define DEUX_CIBLES
#endif

// Whether y[1..n] all lie within ±seuil (a NaN does not).
DEUX_CIBLES
bool DansLimites(const double* y, int n, double seuil) {
    Masque dehors{0, 0, 0, 0};
    int i = 1;
    for (; i + 3 <= n; i += 4) {
        const Quatre v = *Q(y + i);
        dehors |= ~((v <= seuil) & (v >= -seuil));
    }
    bool dans = AucunVrai(dehors);
    for (; i <= n; ++i)
        dans &= std::fabs(y[i]) <= seuil;
    return dans;
}

// What one pass over abscissas x[1..n] finds: whether all lie strictly within ±seuil (a NaN
// does not), and, when asked, whether some step x[i] − x[i − 1] differs from `moyen` by more
// than `tolerance`.
struct Abscisses {
    bool finies;
    bool inegales;
};
DEUX_CIBLES
Abscisses Examiner(const double* x, int n, double seuil, bool pas, double moyen, double tolerance) {
    Masque dehors{0, 0, 0, 0}, inegal{0, 0, 0, 0};
    bool finies = std::fabs(x[1]) < seuil, inegales = false;
    int i = 2;
    for (; i + 3 <= n; i += 4) {
        const Quatre v = *Q(x + i);
        dehors |= ~((v < seuil) & (v > -seuil));
        if (pas) {
            const Quatre d = v - *Q(x + i - 1) - moyen;
            inegal |= (d > tolerance) | (d < -tolerance);
        }
    }
    finies &= AucunVrai(dehors);
    inegales |= !AucunVrai(inegal);
    for (; i <= n; ++i) {
        finies &= std::fabs(x[i]) < seuil;
        inegales |= pas && std::fabs(x[i] - x[i - 1] - moyen) > tolerance;
    }
    return {finies, inegales};
}

// The square roots of the four lanes of s into m[0..3] (SSE2's, two at a time, is the same
// correctly rounded one).
inline void Racines(const Quatre& s, double* m) {
#if defined(__SSE2__)
    _mm_storeu_pd(m, _mm_sqrt_pd(__m128d{s[0], s[1]}));
    _mm_storeu_pd(m + 2, _mm_sqrt_pd(__m128d{s[2], s[3]}));
#else
    for (int j = 0; j < 4; ++j)
        m[j] = std::sqrt(s[j]);
#endif
}

// In one pass over bins 1..M: the validity level (a part whose amplitude — twice the part,
// except for the mean and the bin at half the sampling frequency, which have no mirror — is
// under `seuil` becomes 0), the modulus m of bins 1..M/2 + 1 after it, and the highest bin
// up to K that keeps a part, returned (0 when none). The two bins without a mirror go through
// the pass as the others do, then are done again from their own parts.
DEUX_CIBLES
int Seuiller(int M, double seuil, int K, double* R, double* I, double* m) {
    const int N = M / 2, nyquist = N + 1;
    const double r1 = R[1], i1 = I[1], rN = R[nyquist], iN = I[nyquist];
    const Quatre zero{0, 0, 0, 0};
    Masque rang{1, 2, 3, 4}, plusHaut{0, 0, 0, 0};
    int k = 1;
    for (; k + 3 <= M; k += 4, rang += 4) {
        const Quatre r = *Q(R + k), i = *Q(I + k), ar = 2 * r, ai = 2 * i;
        const Quatre rs = ((ar < seuil) & (ar > -seuil)) ? zero : r;
        const Quatre is = ((ai < seuil) & (ai > -seuil)) ? zero : i;
        *Q(R + k) = rs;
        *Q(I + k) = is;
        if (k > N && k > K) continue; // no modulus, beyond the highest bin looked for
        const Masque garde = (rs != 0) | (is != 0);
        if (k + 3 <= N) {
            // Most bins are under the level: their modulus is 0 without a square root.
            if (AucunVrai(garde))
                *Q(m + k) = zero;
            else
                Racines(rs * rs + is * is, m + k);
        } else {
            for (int j = k; j <= N; ++j)
                m[j] = std::sqrt(R[j] * R[j] + I[j] * I[j]);
        }
        plusHaut = (garde & (rang <= K)) ? rang : plusHaut;
    }
    int dernier = static_cast<int>(
        std::max(std::max(plusHaut[0], plusHaut[1]), std::max(plusHaut[2], plusHaut[3])));
    for (; k <= M; ++k) {
        R[k] = 2 * std::fabs(R[k]) < seuil ? 0.0 : R[k];
        I[k] = 2 * std::fabs(I[k]) < seuil ? 0.0 : I[k];
        if (k <= N) m[k] = std::sqrt(R[k] * R[k] + I[k] * I[k]);
        if (k <= K && (R[k] != 0 || I[k] != 0)) dernier = k;
    }
    R[1] = std::fabs(r1) < seuil ? 0.0 : r1;
    I[1] = std::fabs(i1) < seuil ? 0.0 : i1;
    R[nyquist] = std::fabs(rN) < seuil ? 0.0 : rN;
    I[nyquist] = std::fabs(iN) < seuil ? 0.0 : iN;
    m[1] = std::sqrt(R[1] * R[1] + I[1] * I[1]);
    m[nyquist] = std::sqrt(R[nyquist] * R[nyquist] + I[nyquist] * I[nyquist]);
    // The two bins done again: the highest is looked for again when it was one of them.
    if (dernier == 1 || dernier == nyquist)
        for (dernier = std::min(dernier, K); dernier >= 1; --dernier)
            if (R[dernier] != 0 || I[dernier] != 0) break;
    if (nyquist <= K && nyquist > dernier && (R[nyquist] != 0 || I[nyquist] != 0))
        dernier = nyquist;
    if (dernier == 0 && K >= 1 && (R[1] != 0 || I[1] != 0)) dernier = 1;
    return dernier;
}

// y[k] = (k − 1)·pas for k = 1..M.
DEUX_CIBLES
void Rampe(int M, double pas, double* y) {
    Quatre rang{0, 1, 2, 3};
    int k = 1;
    for (; k + 3 <= M; k += 4, rang += 4)
        *Q(y + k) = rang * pas;
    for (; k <= M; ++k)
        y[k] = (k - 1) * pas;
}

// The points beyond half the sampling frequency mirror those below: y[k] = y[M − k + 2] for
// k = M/2 + 2..M.
DEUX_CIBLES
void Miroir(int M, double* y) {
    int k = M / 2 + 2;
    for (; k + 3 <= M; k += 4) {
        const Quatre v = *Q(y + M - k - 1); // y[M − k − 1 .. M − k + 2]
        *Q(y + k) = __builtin_shufflevector(v, v, 3, 2, 1, 0);
    }
    for (; k <= M; ++k)
        y[k] = y[M - k + 2];
}

// Minimum, maximum and sum of points, four running values at a time (so that the pass does
// not wait on itself): from point p, running value j takes the points p + j + 4i, and the
// points left over at the end go to the first one.
struct Cumul {
    double minimum, maximum, somme;
};
DEUX_CIBLES
Cumul Cumuler(const double* y, int premier, int dernier) {
    Quatre mini{y[premier], y[premier], y[premier], y[premier]};
    Quatre maxi = mini;
    Quatre somme{0, 0, 0, 0};
    int k = premier;
    for (; k + 3 <= dernier; k += 4) {
        const Quatre x = *Q(y + k);
        mini = x < mini ? x : mini;
        maxi = x > maxi ? x : maxi;
        somme += x;
    }
    for (; k <= dernier; ++k) {
        mini[0] = std::min(mini[0], y[k]);
        maxi[0] = std::max(maxi[0], y[k]);
        somme[0] += y[k];
    }
    return {std::min(std::min(mini[0], mini[1]), std::min(mini[2], mini[3])),
            std::max(std::max(maxi[0], maxi[1]), std::max(maxi[2], maxi[3])),
            (somme[0] + somme[1]) + (somme[2] + somme[3])};
}

// Points 2..N of a spectrum whose value at k is facteur·x[k] (squared with `carre`), with
// their mirrors M − k + 2: the same value, or facteur·x[M − k + 2] with `miroirPropre` (the
// sine series, from the mirror's own part). In the same pass, the minimum, maximum and sum
// of points 2..N as Cumuler gives them.
DEUX_CIBLES
Cumul Milieu(int M, const double* x, double facteur, bool carre, bool miroirPropre, double* y) {
    const int N = M / 2;
    const auto valeur = [&](int k) {
        const double a = facteur * x[k];
        return carre ? a * a : a;
    };
    const double premier = valeur(2);
    Quatre mini{premier, premier, premier, premier};
    Quatre maxi = mini;
    Quatre somme{0, 0, 0, 0};
    int k = 2;
    for (; k + 3 <= N; k += 4) {
        Quatre v = facteur * *Q(x + k);
        if (carre) v = v * v;
        *Q(y + k) = v;
        const int j = M - k - 1; // the mirrors of k + 3 .. k
        if (miroirPropre)
            *Q(y + j) = facteur * *Q(x + j);
        else
            *Q(y + j) = __builtin_shufflevector(v, v, 3, 2, 1, 0);
        mini = v < mini ? v : mini;
        maxi = v > maxi ? v : maxi;
        somme += v;
    }
    for (; k <= N; ++k) {
        const double v = valeur(k);
        y[k] = v;
        y[M - k + 2] = miroirPropre ? facteur * x[M - k + 2] : v;
        mini[0] = std::min(mini[0], v);
        maxi[0] = std::max(maxi[0], v);
        somme[0] += v;
    }
    return {std::min(std::min(mini[0], mini[1]), std::min(mini[2], mini[3])),
            std::max(std::max(maxi[0], maxi[1]), std::max(maxi[2], maxi[3])),
            (somme[0] + somme[1]) + (somme[2] + somme[3])};
}

// The phases of bins 2..N and of their mirrors; a bin whose amplitude is under the level (or
// 0) has none. Four bins at a time are passed over when none of them has one.
DEUX_CIBLES
void PhasesMilieu(int M, const double* R, const double* I, const double* m, double seuil,
                  double* y) {
    const int N = M / 2;
    for (int k = 2; k <= N; k += 4) {
        if (k + 3 <= N) {
            const Quatre mk = *Q(m + k);
            if (AucunVrai(~((2 * mk < seuil) | (mk == 0)))) {
                *Q(y + k) = Quatre{0, 0, 0, 0};
                *Q(y + M - k - 1) = Quatre{0, 0, 0, 0}; // the mirrors M − k + 2 .. M − k − 1
                continue;
            }
        }
        for (int i = k; i <= std::min(k + 3, N); ++i) {
            const int j = M - i + 2;
            if (2 * m[i] < seuil || m[i] == 0) {
                y[i] = y[j] = 0;
                continue;
            }
            const double a = R[i], b = -I[i];
            const double t = PhaseFixe(a, b) ? 0.0 : std::atan(b / a) * 180 / std::numbers::pi;
            y[i] = Phase(a, b, t);
            y[j] = Phase(a, -b, -t);
        }
    }
}

// The points 1..M of one spectrum of an M-point transform (R, I after the validity level),
// m holding the modulus of points 1..M/2 + 1. The points beyond half the sampling frequency
// mirror those below: R(M − k + 2) = R(k), I(M − k + 2) = −I(k). Returns what the
// statistics read: the cumul of points 2..M/2, or of all points for the phases (and for
// fewer than 4 points).
Cumul CalculerSpectre(int genre, int M, const double* R, const double* I, const double* m,
                      double seuil, bool decibels, double* y) {
    const int N = M / 2;
    // The mean and the component at half the sampling frequency have no mirror to share
    // their amplitude with: |c|, and 2|c| for the others.
    const auto amplitude = [&](int k) { return k == 1 || k == N + 1 ? m[k] : 2 * m[k]; };
    const bool milieu = genre != SpectreAnalyse::Phase && N >= 2;
    switch (genre) {
    case SpectreAnalyse::Amplitude:
        y[1] = m[1];
        y[N + 1] = m[N + 1];
        if (milieu) return Milieu(M, m, 2, false, false, y);
        Miroir(M, y);
        break;
    case SpectreAnalyse::SerieSinus:
        y[1] = -2 * I[1];
        y[N + 1] = -2 * I[N + 1];
        if (milieu) return Milieu(M, I, -2, false, true, y);
        for (int k = N + 2; k <= M; ++k)
            y[k] = -2 * I[k];
        break;
    case SpectreAnalyse::SerieCosinus:
        y[1] = R[1];
        y[N + 1] = R[N + 1];
        if (milieu) return Milieu(M, R, 2, false, false, y);
        for (int k = N + 2; k <= M; ++k)
            y[k] = 2 * R[k];
        break;
    case SpectreAnalyse::Puissance:
        if (!decibels) {
            y[1] = m[1] * m[1];
            y[N + 1] = m[N + 1] * m[N + 1];
            if (milieu) return Milieu(M, m, 2, true, false, y);
        } else {
            for (int k = 1; k <= N + 1; ++k) {
                const double a = amplitude(k);
                y[k] = a > 0 ? 20 * std::log10(a / kReferenceDecibels) : kDecibelsNul;
            }
        }
        Miroir(M, y);
        break;
    default: {
        y[1] = 0;
        PhasesMilieu(M, R, I, m, seuil, y);
        const int k = N + 1; // no mirror
        if (m[k] < seuil || m[k] == 0) {
            y[k] = 0;
        } else {
            const double a = R[k], b = -I[k];
            const double t = PhaseFixe(a, b) ? 0.0 : std::atan(b / a) * 180 / std::numbers::pi;
            y[k] = Phase(a, b, t);
        }
        break;
    }
    }
    return milieu ? Cumuler(y, 2, N) : Cumuler(y, 1, M);
}

// The minimum, maximum and mean of the M points of a spectrum, as a variable keeps them (all
// 0 when one is not finite), from the cumul CalculerSpectre returned. Points M/2 + 2..M
// mirror points M/2..2 with the same values (amplitude, cosine series, power) or their
// opposites (sine series): the points up to M/2 + 1 give them all. The phases of the mirror
// are not those values: all are read.
void FixerStatistiques(TypeId& v, int genre, const Cumul& cumul) {
    const int M = v.NbPoints, N = M / 2;
    const double* y = v.Valeurs().data();
    v.Minimum = v.Maximum = v.Moyenne = 0;
    double minimum = cumul.minimum, maximum = cumul.maximum, somme = cumul.somme;
    if (genre != SpectreAnalyse::Phase && N >= 2) {
        minimum = std::min({y[1], y[N + 1], cumul.minimum});
        maximum = std::max({y[1], y[N + 1], cumul.maximum});
        somme = y[1] + y[N + 1];
        if (genre == SpectreAnalyse::SerieSinus) {
            minimum = std::min(minimum, -cumul.maximum);
            maximum = std::max(maximum, -cumul.minimum);
        } else {
            somme += 2 * cumul.somme;
        }
    }
    const double moyenne = somme / M;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(moyenne)) return;
    v.Minimum = minimum;
    v.Maximum = maximum;
    v.Moyenne = moyenne;
}

} // namespace

AnalyseFourier::AnalyseFourier(TableVariables& table, TableFenetres& fenetres, Hote& hote,
                               MotDemandes& demandes, EnregistrementAnalyse& enregistrement)
    : table_(table), fenetres_(fenetres), hote_(hote), demandes_(demandes),
      enregistrement_(enregistrement) {}

// --- Messages ------------------------------------------------------------------------------

QString AnalyseFourier::MessagePasDeCourbe() {
    return tr("Pas de courbe à analyser");
}
QString AnalyseFourier::MessageAucuneCourbe() {
    return tr("Aucune courbe à analyser n'est définie");
}
QString AnalyseFourier::MessageAucunSpectre() {
    return tr("Aucun spectre sélectionné");
}
QString AnalyseFourier::MessageNonPeriodique() {
    return tr("Signal non périodique ou pas assez de périodes affichées");
}
QString AnalyseFourier::QuestionNouveau() {
    return tr("Création de nouvelles variables pour le spectre");
}
QString AnalyseFourier::Aucun() {
    return tr("[AUCUN]");
}

// --- Defaults and lists --------------------------------------------------------------------

EnregistrementAnalyse AnalyseFourier::Defauts(const TableVariables& table) {
    E e;
    QStringList pris;
    for (SpectreAnalyse& s : e.spectres) {
        if (const QString nom = NomUnique(table, s.nom, pris); !nom.isEmpty()) s.nom = nom;
        pris << s.nom;
    }
    if (const QString nom = NomUnique(table, e.nomFrequence, pris); !nom.isEmpty())
        e.nomFrequence = nom;
    return e;
}

std::vector<EntreeListe> AnalyseFourier::Signaux(const TableVariables& table) {
    std::vector<EntreeListe> liste =
        ListerVariables(table, fenetreListe::Quelconque, kFiltreSignaux);
    std::erase_if(liste, [&](const EntreeListe& e) {
        return e.slot <= table.CaseTemps() || (table.Variable(e.slot)->Genre & kCache);
    });
    return liste;
}

QStringList AnalyseFourier::Limites() {
    return {tr(" Optimisé"), tr(" Fe/8"), tr(" Fe/4 "), tr(" Fe/2"), tr(" Totalité")};
}

int AnalyseFourier::FacteurDeLimite(int index) {
    switch (index) {
    case 0:
    case 2:
        return 4;
    case 1:
        return 8;
    case 4:
        return 1;
    default:
        return 2;
    }
}

int AnalyseFourier::LimiteDe(int facteur, bool optimisees) {
    if (optimisees) return 0;
    switch (facteur) {
    case 8:
        return 1;
    case 4:
        return 2;
    case 1:
        return 4;
    default:
        return 3;
    }
}

// --- The dialog ----------------------------------------------------------------------------

bool AnalyseFourier::Ouvrir() {
    E& e = enregistrement_;
    if (!e.initialise) {
        e = Defauts(table_);
        e.initialise = true;
    }
    e.variableSignal = e.signal.isEmpty() ? 0 : table_.IndexVariable(e.signal);
    if (Signaux(table_).empty()) {
        hote_.Erreur(MessagePasDeCourbe());
        return false;
    }
    return true;
}

bool AnalyseFourier::ChoisirSignal(const QString& nom) {
    E& e = enregistrement_;
    const QString n = nom.trimmed();
    if (n.isEmpty() || nom == Aucun() || n == Aucun().trimmed()) {
        e.signal.clear();
        e.variableSignal = 0;
        return true;
    }
    const int slot = table_.IndexVariable(n);
    const TypeId* v = table_.Variable(slot);
    if (!v) return false;
    e.signal = v->Nom;
    e.variableSignal = slot;
    // Its first window; an open one showing it rather than a closed one.
    int f = v->PremiereFenetre();
    if (!fenetres_.Existe(f))
        for (int k = 1; k <= TableFenetres::NbFenetres; ++k)
            if ((v->Fenetres & TableFenetres::Bit(k)) && fenetres_.Existe(k)) {
                f = k;
                break;
            }
    if (TableFenetres::Valide(f)) e.fenetreAnalyse = f;
    fenetres_.Activer(e.fenetreAnalyse);
    return true;
}

void AnalyseFourier::Modifier(const EnregistrementAnalyse& champs, bool pagesAvanceesCachees) {
    E& e = enregistrement_;
    e.ponderation = std::min<std::uint8_t>(champs.ponderation, E::Blackman);
    e.validite = std::min<std::uint8_t>(champs.validite, E::ValiditeMaximum);
    e.filtre = champs.filtre;
    e.facteur =
        champs.facteur == 1 || champs.facteur == 4 || champs.facteur == 8 ? champs.facteur : 2;
    e.fenetresUtilisees = champs.fenetresUtilisees;
    e.echellesOptimisees = champs.echellesOptimisees;
    for (std::size_t k = 0; k < e.spectres.size(); ++k) {
        SpectreAnalyse& s = e.spectres[k];
        const SpectreAnalyse& c = champs.spectres[k];
        if (!c.nom.trimmed().isEmpty()) s.nom = c.nom.trimmed().left(SpectreAnalyse::LongueurNom);
        s.style = c.style;
        s.couleur = c.couleur;
        s.fenetre = std::clamp(c.fenetre, kPremiereFenetreAnalyse, kDerniereFenetreAnalyse);
        s.montre = c.montre;
    }
    if (!champs.nomFrequence.trimmed().isEmpty())
        e.nomFrequence = champs.nomFrequence.trimmed().left(E::LongueurNomFrequence);
    e.genreAbscisse = champs.genreAbscisse == E::Logarithmique ? E::Logarithmique : E::Lineaire;
    e.partie = std::min<std::uint8_t>(champs.partie, E::Selection);
    e.recalculAutomatique = champs.recalculAutomatique;
    e.decibels = champs.decibels;
    e.style = std::min<std::uint8_t>(champs.style, E::Ligne);
    if (pagesAvanceesCachees && std::none_of(e.spectres.begin(), e.spectres.end(),
                                             [](const SpectreAnalyse& s) { return s.montre; }))
        e.spectres[SpectreAnalyse::Amplitude].montre = true;
    if (e.partie == E::Totalite) EffacerSelectionPartielle();
}

void AnalyseFourier::ChoisirLimite(int index) {
    E& e = enregistrement_;
    e.facteur = static_cast<std::uint8_t>(FacteurDeLimite(index));
    e.echellesOptimisees = index == 0;
    e.reinitialiserEchelles = true;
}

void AnalyseFourier::EffacerSelectionPartielle() {
    const int w = enregistrement_.fenetreAnalyse;
    if (!fenetres_.Existe(w)) return;
    SelectionFenetre s = fenetres_.Selection(w);
    s.active = false;
    fenetres_.FixerSelection(w, s);
}

int AnalyseFourier::Signal() {
    E& e = enregistrement_;
    const TypeId* v = table_.Variable(e.variableSignal);
    if (v && !e.signal.isEmpty() && v->Nom == e.signal) return e.variableSignal;
    e.variableSignal = e.signal.trimmed().isEmpty() ? 0 : table_.IndexVariable(e.signal);
    return e.variableSignal;
}

bool AnalyseFourier::FenetreAnalysePrete() {
    if (Signal() == 0) return false;
    const int w = enregistrement_.fenetreAnalyse;
    if (!TableFenetres::Valide(w)) return false;
    // The signal is drawn there: its window is opened again when it was closed.
    if (!fenetres_.Existe(w)) fenetres_.Creer(w);
    return true;
}

// --- "Calculer" ----------------------------------------------------------------------------

IssueAnalyse AnalyseFourier::Echec(const QString& message) {
    hote_.Erreur(message);
    return {message, {}, false};
}

IssueAnalyse AnalyseFourier::Calculer() {
    E& e = enregistrement_;
    if (!FenetreAnalysePrete()) return Echec(MessageAucuneCourbe());
    if (std::none_of(e.spectres.begin(), e.spectres.end(),
                     [](const SpectreAnalyse& s) { return s.montre; }))
        return Echec(MessageAucunSpectre());
    const int r = Calculer(false);
    if (r < 0) return Echec(MessageAucuneCourbe());
    if (r > 0) return {TexteErreurNumerique(r), {}, false};

    IssueAnalyse issue;
    std::uint32_t masque = 0;
    for (const SpectreAnalyse& s : e.spectres)
        if (s.montre && TableFenetres::Valide(s.fenetre)) masque |= TableFenetres::Bit(s.fenetre);
    for (int f = 1; f <= TableFenetres::NbFenetres; ++f)
        if (masque & TableFenetres::Bit(f)) issue.fenetres << f;
    issue.mosaique = e.fenetresUtilisees;
    if (!issue.mosaique) fenetres_.CreerFenetres(masque);
    PreparerFenetres();
    return issue;
}

AnalyseFourier::Plage AnalyseFourier::PlageAnalysee(int n) const {
    const E& e = enregistrement_;
    Plage p{1, n, false};
    if (e.partie == E::Totalite || !fenetres_.Existe(e.fenetreAnalyse)) return p;
    const SelectionFenetre s = fenetres_.Selection(e.fenetreAnalyse);
    if (!s.active || (s.variable != 0 && s.variable != e.variableSignal)) return p;
    p.premier = std::clamp(s.premier, 1, n);
    p.dernier = std::clamp(s.dernier, 1, n);
    if (p.premier > p.dernier) std::swap(p.premier, p.dernier);
    p.partielle = p.premier != 1 || p.dernier != n;
    return p;
}

int AnalyseFourier::Calculer(bool resynthese, std::vector<double>* synthese) {
    E& e = enregistrement_;
    const int s = Signal();
    if (s == 0 || !fenetres_.Existe(e.fenetreAnalyse)) return -1;
    const TypeId& signal = *table_.Variable(s);
    int n = signal.APoints() ? std::max(std::min(signal.NbPoints, signal.Capacite()), 0) : 0;
    // A point beyond the reals the analysis can handle (a NaN included).
    if (!DansLimites(signal.Valeurs().data(), n, kSeuilInfini)) {
        hote_.Erreur(TexteErreurNumerique(kMessageInfini));
        e.signal.clear();
        e.variableSignal = 0;
        e.calcule = false;
        return kMessageInfini;
    }
    if (e.partie == E::Periodes) CalculerPeriodes();
    n = std::min(n, table_.NbPoint());
    if (n < 2) return -1;

    const int statut = Transformer(n, resynthese, synthese);
    demandes_.Effacer(demande::Fourier);
    demandes_.Demander(demande::RedessinerAvecAxes);
    if (statut != 0) {
        e.tableaux.Liberer();
        hote_.Erreur(TexteErreurNumerique(kMessageCalcul));
        return kMessageCalcul;
    }
    e.calcule = true;
    return 0;
}

int AnalyseFourier::Transformer(int n, bool resynthese, std::vector<double>* synthese) {
    E& e = enregistrement_;
    const TypeId& signal = *table_.Variable(e.variableSignal);
    const auto taille = [](int m) { return static_cast<std::size_t>(m); };

    // The abscissas of the signal as it is drawn in the analysis window: the array they are
    // stored in when they are read as they are, else a copy.
    const SourceAbscisse abscisse(signal, table_, e.fenetreAnalyse);
    std::span<const double> X = abscisse.Vue(n);
    if (X.empty()) {
        abscisses_.resize(taille(n) + 1);
        abscisse.Valeurs(1, n, abscisses_.data() + 1);
        X = abscisses_;
    }
    const std::span<const double> Y = signal.Valeurs();
    const double h = X[2] - X[1];

    // The part transformed: as it is when it is the whole curve on evenly spaced abscissas
    // and a power of two, else resampled onto a power of two of even abscissas.
    const Plage plage = PlageAnalysee(n);
    const int c = plage.dernier - plage.premier + 1;
    if (c < kPointsMinimum) return nu::statut::TropPeuDePoints;
    if (c > PointsMaximum) return nu::statut::TropDePoints;
    const std::span<const double> xPartie = X.subspan(taille(plage.premier - 1));
    const std::span<const double> yPartie = Y.subspan(taille(plage.premier - 1));
    // Points without an abscissa cannot be placed in time.
    // Evenly spaced: no step differs from the mean step by more than the tolerance.
    const double* x = xPartie.data();
    const double premier = x[1], dernier = x[c];
    const bool candidat = !plage.partielle && PuissanceDeDeux(c) && c >= kTailleMinimumTransformee;
    const double moyen = (dernier - premier) / (c - 1);
    const Abscisses examen =
        Examiner(x, c, kSeuilInfini, candidat, moyen, kToleranceEcarts * std::fabs(moyen));
    if (!examen.finies) return nu::statut::PasNonUniforme;
    const bool direct = candidat && !examen.inegales;

    // The tables of the computation: those of the last one, reused. Points transformed as they
    // are need no copy unless the record keeps them.
    TableauxAnalyse& t = tableaux_;
    t.M = direct
              ? c
              : std::clamp(PuissanceSuperieure(c), kTailleMinimumTransformee, PointsReechantillon);
    const int M = t.M;
    const bool copier = !direct || e.garderTableaux;
    t.x.resize(copier ? taille(M) + 2 : 0);
    t.y.resize(copier ? taille(M) + 2 : 0);
    t.re.resize(taille(M) + 3);
    t.im.resize(taille(M) + 3);
    if (direct) {
        if (copier) {
            t.x[0] = 0;
            std::copy(X.begin() + 1, X.begin() + c + 1, t.x.begin() + 1);
            std::copy(Y.begin(), Y.begin() + c + 1, t.y.begin());
        }
    } else {
        const double pas = (dernier - premier) / (M - 1);
        for (int j = 1; j <= M; ++j)
            t.x[taille(j)] = premier + (j - 1) * pas;
        t.x[taille(M)] = dernier;
        if (const int r = nu::Reechantillonner(c, xPartie, yPartie, t.x, M, t.y); r != 0) return r;
    }

    const std::span<const double> xt = direct ? X : t.x;
    const std::span<const double> yt = direct ? Y : t.y;

    // The frequency scale.
    double df = 1.0 / (M * std::fabs(xt[2] - xt[1]));
    if (!std::isfinite(df) || df == 0) df = 1.0 / (table_.NbPoint() * table_.TBase());
    if (!std::isfinite(df) || df == 0) df = 1;
    const double facteur = e.facteur == 0 ? 2 : e.facteur;
    double fe = 1.0 / std::fabs(h);
    if (!std::isfinite(fe)) fe = M * df;
    const double fmax = e.facteur == 1 ? M * df : fe / facteur;

    // The transform.
    const nu::Transformee r = nu::TransformeeFourier(M, yt, static_cast<nu::Fenetre>(e.ponderation),
                                                     e.filtre, false, t.re, t.im);
    if (r.statut != 0) return r.statut;
    const double L = r.moduleMaximum;
    if (resynthese && synthese) {
        synthese->assign(taille(M) + 1, 0.0);
        const int k = e.positionSynthese > 0 ? e.positionSynthese : M / 2;
        if (const nu::Transformee i = nu::TransformeeInverse(M, t.re, t.im, k, *synthese);
            i.statut != 0)
            return i.statut;
    }

    // The validity level, each part on its own, measured as the amplitude it gives: twice the
    // part except for the mean and the bin at half the sampling frequency (a component at 15 %
    // of the largest amplitude has parts of 7.5 %, and must survive a level of 10 %).
    // With it, the modulus of each component up to half the sampling frequency, once for
    // all spectra, and the highest component shown with an amplitude, for the optimised
    // scales.
    const double seuil = e.validite * L / 100;
    modules_.resize(taille(M / 2) + 2);
    derniereComposante_ = Seuiller(M, seuil, std::min(M, M / std::max<int>(e.facteur, 1)),
                                   t.re.data(), t.im.data(), modules_.data());

    if (!EcrireVariables(t, df, seuil, signal.Unite)) return nu::statut::Memoire;
    e.df = df;
    e.fmax = fmax;
    demiFe_ = fe / 2;
    e.fmin = (e.genreAbscisse == E::Logarithmique ? fmax : -fmax) / 1000;
    e.amplitudeMaximale = L;
    if (e.garderTableaux)
        e.tableaux = t;
    else
        e.tableaux.Liberer();
    return 0;
}

TypeId* AnalyseFourier::Resultat(QString& nom, int& slot, int origineResultat,
                                 const QString& defaut, std::uint16_t g, int M,
                                 std::vector<int>& pris) {
    const auto propre = [&](const TypeId* v) {
        return (v->Genre & genre::Spectre) && v->Origine == origineResultat &&
               std::find(pris.begin(), pris.end(), table_.CaseDe(v)) == pris.end();
    };
    TypeId* v = table_.Variable(slot);
    if (v && v->Nom == nom && propre(v)) {
        // Still there under its name: redefined in place, without looking names up.
        v->Redefinir(v->Nom, M, g);
    } else {
        // A name another variable bears (a user's one) is never overwritten: a free one is
        // derived from it, or from the default when it is not a name.
        slot = table_.IndexVariable(nom);
        if (!table_.NomValide(nom) || (slot != 0 && !propre(table_.Variable(slot)))) {
            const QString libre = NomUnique(table_, table_.NomValide(nom) ? nom : defaut, {});
            if (libre.isEmpty()) return nullptr;
            nom = libre;
        }
        slot = table_.CreerVariable(nom, M, g);
        v = table_.Variable(slot);
    }
    if (!v || v->Capacite() != M || !v->APoints()) return nullptr;
    nom = v->Nom;
    pris.push_back(slot);
    v->Origine = static_cast<std::int16_t>(origineResultat);
    v->Premier = 1;
    v->NbPoints = M;
    return v;
}

bool AnalyseFourier::EcrireVariables(const TableauxAnalyse& t, double df, double seuil,
                                     const QString& unite) {
    E& e = enregistrement_;
    const int M = t.M;
    std::vector<int> pris{e.variableSignal};

    // The frequency variable: its own name while it names the frequencies, else one from "F".
    const QString parDefaut = E{}.nomFrequence;
    if (!table_.NomValide(e.nomFrequence)) e.nomFrequence = parDefaut;
    {
        const TypeId* v = table_.Variable(e.variableFrequence);
        if (!(v && v->Nom == e.nomFrequence)) e.variableFrequence = 0;
        if (e.variableFrequence == 0) {
            const int slot = table_.IndexVariable(e.nomFrequence);
            const TypeId* x = table_.Variable(slot);
            if (x && !((x->Genre & genre::Spectre) && x->Origine == origine::FrequenceDefaut &&
                       slot != e.variableSignal))
                e.nomFrequence = parDefaut;
        }
    }
    TypeId* f = Resultat(e.nomFrequence, e.variableFrequence, origine::FrequenceDefaut, parDefaut,
                         genre::Spectre | genre::Calculee, M, pris);
    if (!f) return false;
    f->Unite = QStringLiteral("Hz");
    {
        double* y = f->Valeurs().data();
        Rampe(M, df, y);
        f->Minimum = 0;
        f->Maximum = y[M];
        f->Moyenne = y[M] / 2;
    }

    for (SpectreAnalyse& s : e.spectres) {
        if (!s.montre || !TableFenetres::Valide(s.fenetre)) continue;
        const bool puissance = s.genre == SpectreAnalyse::Puissance;
        const std::uint16_t g =
            genre::Spectre | genre::Calculee | (puissance ? genre::Barres : std::uint16_t{0});
        TypeId* v = Resultat(s.nom, s.variable, origine::Fourier + s.genre,
                             E{}.spectres[s.genre].nom, g, M, pris);
        if (!v) return false;
        v->Unite = unite;
        if (puissance && e.decibels) v->Unite = QStringLiteral("dB");
        // Degrees, whatever the signal's unit.
        if (s.genre == SpectreAnalyse::Phase) v->Unite = QStringLiteral("°");
        v->Style = kStyles[std::min<std::uint8_t>(e.style, E::Ligne)];
        v->FixerFenetres(-static_cast<std::int64_t>(TableFenetres::Bit(s.fenetre)));
        if (s.couleur != -1) v->Couleur = s.couleur;
        v->FixerAbscisseLineaire(f->Nom, df, 0);
        v->Decalage = 0;
        v->Multiplicateur = 1;
        v->AdaptationEchelle = false;
        const Cumul cumul = CalculerSpectre(s.genre, M, t.re.data(), t.im.data(), modules_.data(),
                                            seuil, e.decibels, v->Valeurs().data());
        FixerStatistiques(*v, s.genre, cumul);
    }
    return true;
}

// --- Periods -------------------------------------------------------------------------------

bool AnalyseFourier::DefinirPeriodes(int nbPeriodes, double niveau) {
    E& e = enregistrement_;
    if (!FenetreAnalysePrete()) {
        hote_.Erreur(MessageAucuneCourbe());
        return false;
    }
    e.nbPeriodes = std::max(nbPeriodes, 0);
    e.niveau = niveau;
    const bool trouvees = CalculerPeriodes();
    demandes_.Demander(demande::Courbes);
    return trouvees;
}

bool AnalyseFourier::CalculerPeriodes() {
    const E& e = enregistrement_;
    const int s = Signal();
    const int w = e.fenetreAnalyse;
    if (s == 0 || !fenetres_.Existe(w)) return false;
    // Measured over the whole curve, whatever an earlier measurement left selected.
    fenetres_.FixerSelection(w, SelectionFenetre{});
    const bool automatique = e.nbPeriodes <= 0;
    MesurePeriode etat = PreparerMesure(automatique, e.niveau,
                                        automatique ? MesurePeriode::ModeSeuil::Milieu
                                                    : MesurePeriode::ModeSeuil::Donne);
    if (!automatique) etat.periodes = e.nbPeriodes;
    etat.muet = true;
    if (MesurerPeriode(table_, hote_, etat, s, w, false, true) != 0.0) return true;
    hote_.Erreur(MessageNonPeriodique());
    return false;
}

// --- "Nouveau" and "Quitter" ---------------------------------------------------------------

bool AnalyseFourier::Nouveau() {
    if (!hote_.Question(QuestionNouveau())) return false;
    E& e = enregistrement_;
    QStringList pris;
    for (SpectreAnalyse& s : e.spectres) {
        const QString base = table_.NomValide(s.nom) ? s.nom : E{}.spectres[s.genre].nom;
        if (const QString nom = NomUnique(table_, base, pris); !nom.isEmpty()) s.nom = nom;
        s.variable = 0;
        pris << s.nom;
    }
    QString frequence = NomUnique(table_, e.nomFrequence, pris);
    if (frequence.size() > E::LongueurNomFrequence)
        frequence = NomUnique(table_, E{}.nomFrequence, pris);
    if (!frequence.isEmpty()) e.nomFrequence = frequence;
    e.variableFrequence = 0;
    e.calcule = false;
    return true;
}

void AnalyseFourier::Quitter() {
    if (!enregistrement_.calcule) EffacerSelectionPartielle();
    demandes_.Demander(demande::Redessiner);
}

// --- The analysis windows ------------------------------------------------------------------

QString AnalyseFourier::TitreFenetres() const {
    const E& e = enregistrement_;
    QString titre = tr("  Signal ") + e.signal;
    const TypeId* v = table_.Variable(e.variableSignal);
    if (v && PlageAnalysee(std::min(v->NbPoints, table_.NbPoint())).partielle)
        titre += tr(" (partie) ");
    return titre + tr("   (Incrément ") + TexteNombre(1, e.df) + tr("Hz)");
}

void AnalyseFourier::PreparerFenetres() {
    E& e = enregistrement_;
    const TypeId* frequence = table_.Variable(table_.IndexVariable(e.nomFrequence));
    const double L = e.amplitudeMaximale;
    const bool echelleX = e.reinitialiserEchelles;
    for (const SpectreAnalyse& s : e.spectres) {
        const TypeId* v = table_.Variable(table_.IndexVariable(s.nom));
        if (!s.montre || !v || !TableFenetres::Valide(s.fenetre)) continue;
        const int f = s.fenetre;
        if (fenetres_.Existe(f) && !fenetres_.Donnees(f)->pileLoupe.Vide()) continue;
        if (!fenetres_.Existe(f)) fenetres_.Creer(f);
        DonneesFenetre& w = *fenetres_.Donnees(f);
        // A window not drawn against the frequencies yet (a new one) has no frequency scale:
        // it takes the reset's.
        const bool nouvelle = !frequence || w.abscisse.nom != frequence->Nom;
        if (frequence)
            fenetres_.FixerAbscisse(f, frequence->Nom, table_.CaseDe(frequence), frequence->Unite);
        w.abscisse.genre = e.genreAbscisse;
        w.abscisse.genreSauve = e.genreAbscisse;

        if (echelleX || nouvelle) {
            double a = e.fmax;
            if (e.echellesOptimisees && !e.garderTableaux && derniereComposante_ > 0) {
                a = 4.0 * derniereComposante_ * e.df;
                if (demiFe_ > 0) a = std::min(a, demiFe_);
            }
            FixerEchelleManuelle(w.echelleX, a, e.fmin, false);
        }

        if (e.echellesOptimisees || e.premierReglage) {
            double mini = 0, maxi = 0;
            switch (s.genre) {
            case SpectreAnalyse::Amplitude:
                maxi = L > 0 ? kFacteurAmplitude * L : kLimiteSansAmplitude;
                break;
            case SpectreAnalyse::SerieSinus:
            case SpectreAnalyse::SerieCosinus:
                maxi = L > 0 ? kFacteurAmplitude * L : kLimiteSansAmplitude;
                mini = -maxi;
                break;
            case SpectreAnalyse::Puissance:
                if (e.decibels) {
                    maxi = 20 *
                           std::log10((L > 0 ? 2 * L : kLimiteSansAmplitude) / kReferenceDecibels);
                    mini = maxi - kDynamiqueDecibels;
                } else {
                    maxi = L > 0 ? 2 * L * L : kLimiteSansAmplitude;
                }
                break;
            default:
                mini = -180;
                maxi = 180;
                break;
            }
            FixerEchelleManuelle(w.echelleY, maxi, mini, true, kFacteurEchelles);
        }

        // The synthesis edits the two series in windows titled after them.
        if ((e.garderTableaux && s.genre == SpectreAnalyse::SerieSinus) || f == kFenetreSerieSinus)
            w.titreUtilisateur = tr("Série sinus");
        else if ((e.garderTableaux && s.genre == SpectreAnalyse::SerieCosinus) ||
                 f == kFenetreSerieCosinus)
            w.titreUtilisateur = tr("SerieCosinus");
        else
            w.titreUtilisateur = TitreFenetres().left(DonneesFenetre::LongueurTitreUtilisateur);
    }
    e.reinitialiserEchelles = false;
    e.premierReglage = false;
}

// --- Automatic recalculation ---------------------------------------------------------------

bool AnalyseFourier::RecalculAutomatique() {
    E& e = enregistrement_;
    if (enRecalcul_ || !e.calcule || !e.recalculAutomatique) return false;
    enRecalcul_ = true;
    for (SpectreAnalyse& s : e.spectres)
        if (s.montre && !fenetres_.Existe(s.fenetre)) s.montre = false;
    if (fenetres_.Existe(e.fenetreAnalyse)) fenetres_.ResoudreAxes(e.fenetreAnalyse, table_);
    const double df = e.df;
    const bool calcule = Calculer(false) == 0;
    if (calcule && e.df != df) {
        e.reinitialiserEchelles = true;
        PreparerFenetres();
    }
    demandes_.Demander(demande::Tableur);
    enRecalcul_ = false;
    return calcule;
}

} // namespace pelavorine
