/*
 * Turns the points of a variable or of a channel map into buffers of 16-bit output codes and hands
 * them to the interface library, which emits them on the analog outputs. Both paths check each
 * output with SortieExiste, write the scan ring into the library's system block and clear its stop
 * flag, then call PreparerEmission before EmettreSorties. A LigneEmission object keeps the status
 * line up across the blocking call. The buffer's first slot holds the number of outputs per scan,
 * followed by the codes one scan after another.
 */
#include "core/acquisition/EmissionSorties.h"

#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelavorine::emission {

namespace {

// Case-insensitive search for "DELPO" anywhere in the configured stem.
bool DeuxiemeSortiePreferee(const CoucheInterface& couche) {
    return couche.SoucheConfiguree().contains(SoucheDeuxiemeSortie, Qt::CaseInsensitive);
}

// An output exists only with a system and outputs present, a number within the interface's
// first..last range, and a case index below the table's count.
bool SortieExiste(const CoucheInterface& couche, int sortie) {
    return !couche.SansSysteme() && !couche.SansSortie() && sortie >= couche.PremiereSortie() &&
           sortie <= couche.DerniereSortie() &&
           PELAVORINE_CASE_SORTIE(sortie) < PELAVORINE_NB_CASES;
}

// Volts become the library's code on the given calibre, clamped to −32768..32767 so an
// out-of-range value saturates instead of wrapping.
std::int16_t Code(const PointsEntree& e, double volts, std::uint8_t calibre) {
    return static_cast<std::int16_t>(std::clamp(e.VoltBinSA(volts, calibre), -32768, 32767));
}

// The ring of the cases given, in that order; the last points back to the first.
void EcrireAnneau(TypeSysteme& sys, const std::vector<int>& cases) {
    // Every entry starts outside the ring; entry 0 holds the first case and entry c + 1 the case
    // after c. Cases {3, 5} give anneau[0] = 3, anneau[4] = 5, anneau[6] = 3; a single case 4
    // gives anneau[5] = 4, pointing back to itself.
    std::fill(std::begin(sys.anneau), std::end(sys.anneau), std::uint8_t{PELAVORINE_HORS_ANNEAU});
    if (cases.empty()) return;
    sys.anneau[0] = static_cast<std::uint8_t>(cases.front());
    for (std::size_t i = 0; i < cases.size(); ++i)
        sys.anneau[cases[i] + 1] = static_cast<std::uint8_t>(cases[(i + 1) % cases.size()]);
}

// The status line while the library emits, cleared however the emission ends.
struct LigneEmission {
    Hote& hote;
    explicit LigneEmission(Hote& h) : hote(h) { hote.LigneInfo(TexteEnCours); }
    // Clearing in the destructor removes the line on every return path, thrown exceptions
    // included.
    ~LigneEmission() { hote.LigneInfo(QString()); }
    LigneEmission(const LigneEmission&) = delete;
    LigneEmission& operator=(const LigneEmission&) = delete;
};

} // namespace

int SortieParDefaut(const CoucheInterface& couche) {
    const int premiere = couche.PremiereSortie();
    // Output 2 is chosen only when the stem asks for it and output 2 passes SortieExiste;
    // otherwise the interface's first output is returned.
    if (DeuxiemeSortiePreferee(couche) && SortieExiste(couche, 2)) return 2;
    return premiere;
}

std::uint8_t CalibreSortie(const CoucheInterface& couche, const TableVariables& table, int sortie) {
    if (sortie == 2 && DeuxiemeSortiePreferee(couche)) return 2;
    const TypeSortie* s = regles::Sortie(table, sortie);
    // A stored calibre of 0 is raised to 1.
    return s ? std::max<std::uint8_t>(s->Calibre, 1) : std::uint8_t{1};
}

int EmettreVariable(Travail& travail, const Signal& signal, const Executeur& executer) {
    CoucheInterface& couche = travail.Interface();
    const TableVariables& table = travail.Variables();
    const TypeId* v = table.Variable(signal.variable);
    if (!SortieExiste(couche, signal.sortie) || !v || !v->APoints()) return RienEmis;
    // Points past the variable's capacity are not read.
    const int points = std::min(v->NbPoints, v->Capacite());
    if (points < 1) return RienEmis;

    const PointsEntree& e = couche.Entrees();
    const std::uint8_t calibre = CalibreSortie(couche, table, signal.sortie);
    std::vector<std::int16_t> tampon(static_cast<std::size_t>(points) + 1);
    // One output per scan, so slot i holds the code of point i.
    tampon[0] = 1;
    for (int i = 1; i <= points; ++i)
        tampon[static_cast<std::size_t>(i)] = Code(e, v->LirePoint(i), calibre);

    TypeSysteme& sys = couche.Systeme();
    EcrireAnneau(sys, {PELAVORINE_CASE_SORTIE(signal.sortie)});
    sys.arret = 0;
    // Whole microseconds between points: 200 ms over 400 points gives 500 µs.
    const double periode = std::round(signal.duree * 1000.0 / points);
    // A permanent emission asks for endless repetitions; otherwise at least one pass is asked for,
    // even when repetitions is 0 or negative.
    e.PreparerEmission(points,
                       signal.permanent ? RepetitionsSansFin : std::max(signal.repetitions, 1),
                       periode, 0, 0);
    // The status line is shown from here until the function returns.
    LigneEmission ligne(travail.hote());
    const auto emettre = [&e, &tampon] { return e.EmettreSorties(tampon.data()); };
    // With an Executeur, the blocking call runs through it and its result is returned unchanged.
    return executer ? executer(emettre) : emettre();
}

int EmettreCarte(Travail& travail, const Carte& carte, int repetitions, double periode,
                 double minimale) {
    CoucheInterface& couche = travail.Interface();
    TableVariables& table = travail.Variables();
    std::vector<int> cases;
    std::vector<const TypeSortie*> sorties;
    // Outputs are visited by number from 1 while their case index stays inside the table, so the
    // ring and the buffer columns follow output order.
    for (int o = 1; PELAVORINE_CASE_SORTIE(o) < PELAVORINE_NB_CASES; ++o) {
        const int slot = PELAVORINE_CASE_SORTIE(o);
        const int c = carte[static_cast<std::size_t>(slot)];
        const TypeSortie* s = regles::Sortie(table, o);
        // An output is kept when its map value lies in 0..PELAVORINE_REPETER_ENTREE − 1, an output
        // variable exists for it and it passes SortieExiste.
        if (c < 0 || c >= PELAVORINE_REPETER_ENTREE || !s || !SortieExiste(couche, o)) continue;
        cases.push_back(slot);
        sorties.push_back(s);
    }
    if (cases.empty()) return RienEmis;
    periode = std::round(periode);
    // This check comes before the ring is written, so a period that is too short leaves the system
    // block untouched.
    if (periode < minimale) {
        travail.hote().Erreur(DureeTropCourte);
        return TropCourte;
    }

    const PointsEntree& e = couche.Entrees();
    TypeSysteme& sys = couche.Systeme();
    EcrireAnneau(sys, cases);
    // The number of points comes from the table's time base, capped at regles::PointsMaximum.
    const int points = std::min(table.NbPoint(), regles::PointsMaximum);
    const std::size_t largeur = cases.size();
    std::vector<std::int16_t> tampon(largeur * static_cast<std::size_t>(points) + 1);
    tampon[0] = static_cast<std::int16_t>(largeur);
    // Scans follow one another: with 2 outputs and 3 points the buffer is [2, o1p1, o2p1, o1p2,
    // o2p2, o1p3, o2p3], 7 slots. Each output uses its variable's stored Calibre, without
    // CalibreSortie's override.
    for (int p = 1; p <= points; ++p)
        for (std::size_t k = 0; k < largeur; ++k)
            tampon[1 + static_cast<std::size_t>(p - 1) * largeur + k] =
                Code(e, sorties[k]->LirePoint(p), sorties[k]->Calibre);

    // Whole microseconds per sample: the library spaces the outputs of one scan evenly.
    const double parSortie = std::floor(periode / static_cast<double>(largeur));
    LigneEmission ligne(travail.hote());
    sys.arret = 0;
    // 1000 µs between scans over 3 outputs gives 333 µs per sample.
    e.PreparerEmission(points, repetitions, parSortie, 0, 0);
    // Called directly here, with no Executeur.
    const int code = e.EmettreSorties(tampon.data());
    // Whatever code the emission returned, outputs whose ValeurApresArret is 1 are set back to 0
    // V, when the library provides EcrireSA_Reel.
    if (e.EcrireSA_Reel)
        for (const TypeSortie* s : sorties)
            if (s->ValeurApresArret == 1) e.EcrireSA_Reel(s->Numero, 0.0);
    return code;
}

} // namespace pelavorine::emission
