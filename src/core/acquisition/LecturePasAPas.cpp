/*
 * Takes one point of a step-by-step acquisition: a single short acquisition whose scans all stand
 * for point p, each channel reduced to one value. ConstruireCarte marks in carte_ the inputs read
 * from the board and the outputs emitted, and ConstruireAnneau orders them into cases_. Lire
 * preloads the outputs' codes into the buffer, publishes the scan ring in the system descriptor,
 * acquires, and writes one value per input and per repeating output. Lire works from the cases_
 * and carte_ left by the last ConstruireCarte.
 */
#include "core/acquisition/LecturePasAPas.h"

#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeSortie.h"
#include "core/store/TypeVoie.h"
#include "core/travail/Travail.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace pelavorine {

namespace {

// The sensor code for which inputs 0..3 are computed by Convertir as a ratio of two live readings
// instead of from the acquired code.
constexpr int CapteurRapport = 32;
enum : std::uint8_t { LectureMinimum = 1, LectureMaximum = 2, LectureMoyenne = 3 };

// Slots from PELAVORINE_CASE_SORTIE(1) up to the table end are outputs; every lower slot is an
// input number.
bool EstSortie(int slot) {
    return slot >= PELAVORINE_CASE_SORTIE(1) && slot < PELAVORINE_NB_CASES;
}

// Only step-by-step inputs whose reading is neither keyboard nor fixed are put in the map.
bool LectureCarte(const TypeVoie& v) {
    return v.Etat == TypeVoie::PasAPas && v.Lecture != TypeVoie::LectureClavier &&
           v.Lecture != TypeVoie::LectureFixe;
}

// A variable written at point p has room for it.
void Preparer(TypeId& v, int point) {
    // The capacity only ever grows here.
    if (v.Capacite() < point) v.FixerCapacite(point);
}

} // namespace

LecturePasAPas::LecturePasAPas(Travail& travail, CoucheInterface& couche)
    : travail_(travail), couche_(couche) {
    carte_.fill(-1);
}

void LecturePasAPas::ConstruireCarte() {
    // −1 marks a slot that takes no part in the reading.
    carte_.fill(-1);
    TableVariables& t = travail_.Variables();
    // An input maps to its own number, so carte_[n] ≥ 0 means input n is read.
    for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n)
        if (const TypeVoie* v = regles::Entree(t, n);
            v && regles::EntreeEnService(*v) && LectureCarte(*v))
            carte_[static_cast<std::size_t>(n)] = static_cast<std::int8_t>(n);
    for (int o = 1; PELAVORINE_CASE_SORTIE(o) < PELAVORINE_NB_CASES; ++o) {
        const TypeSortie* s = regles::Sortie(t, o);
        // Only outputs with a form and emission mode 1 take part. Inputs were mapped first, so a
        // form-6 output can be checked against its source input. When that source is in the map,
        // the output stores PELAVORINE_REPETER_ENTREE + its number, for example + 2 for input 2.
        // Lire then programs it to give back what that input receives.
        if (!s || s->Forme == 0 || s->ModeEmission != 1) continue;
        const auto slot = static_cast<std::size_t>(PELAVORINE_CASE_SORTIE(o));
        carte_[slot] = static_cast<std::int8_t>(o);
        if (s->Forme == 6) {
            const auto* source = dynamic_cast<const TypeVoie*>(t.Variable(s->CaseSource));
            if (source && source->Numero <= PELAVORINE_DERNIERE_ENTREE &&
                carte_[source->Numero] >= 0)
                carte_[slot] = static_cast<std::int8_t>(PELAVORINE_REPETER_ENTREE + source->Numero);
        }
    }
    ConstruireAnneau();
}

bool LecturePasAPas::SansVoie() const {
    // True when no input and no output is mapped; Lire then finds cases_ empty and returns false.
    return std::none_of(carte_.begin(), carte_.end(), [](std::int8_t c) { return c >= 0; });
}

// Only inputs and repeating outputs get written by Lire; the other outputs only emit.
std::vector<TypeId*> LecturePasAPas::VariablesLues() const {
    std::vector<TypeId*> v;
    for (const Case& c : cases_) {
        if (c.entree)
            v.push_back(c.entree);
        else if (c.repetee >= 0)
            v.push_back(c.sortie);
    }
    return v;
}

void LecturePasAPas::ConstruireAnneau() {
    TableVariables& t = travail_.Variables();
    const TableFenetres& fenetres = travail_.TableDesFenetres();
    // An input counts as an abscissa when some existing window has it in its abscissa slot.
    auto estAbscisse = [&](int n) {
        const TypeVoie* v = regles::Entree(t, n);
        for (int f = 1; v && f <= TableFenetres::NbFenetres; ++f)
            if (fenetres.Existe(f) && t.Variable(fenetres.CaseAbscisse(f)) == v) return true;
        return false;
    };
    // Outputs emitting their own variable, then the inputs that serve as a window's abscissa,
    // then the other inputs, then the outputs repeating an input.
    std::vector<int> ordre;
    for (int slot = PELAVORINE_CASE_SORTIE(1); slot < PELAVORINE_NB_CASES; ++slot)
        if (const int c = carte_[static_cast<std::size_t>(slot)];
            c >= 0 && c < PELAVORINE_REPETER_ENTREE)
            ordre.push_back(slot);
    for (int passe = 0; passe < 2; ++passe)
        for (int n = 0; n <= PELAVORINE_DERNIERE_ENTREE; ++n)
            if (carte_[static_cast<std::size_t>(n)] >= 0 && estAbscisse(n) == (passe == 0))
                ordre.push_back(n);
    // Repeating outputs come last. Their source input was mapped, so it is already in ordre and
    // the search below always finds it.
    for (int slot = PELAVORINE_CASE_SORTIE(1); slot < PELAVORINE_NB_CASES; ++slot)
        if (carte_[static_cast<std::size_t>(slot)] >= PELAVORINE_REPETER_ENTREE)
            ordre.push_back(slot);

    cases_.assign(ordre.size(), Case{});
    for (std::size_t k = 0; k < ordre.size(); ++k) {
        Case& c = cases_[k];
        c.slot = ordre[k];
        if (!EstSortie(c.slot)) {
            c.entree = regles::Entree(t, c.slot);
            continue;
        }
        c.sortie = regles::Sortie(t, c.slot - PELAVORINE_CASE_SORTIE(0));
        const int carte = carte_[static_cast<std::size_t>(c.slot)];
        if (carte >= PELAVORINE_REPETER_ENTREE) {
            const auto it =
                std::find(ordre.begin(), ordre.end(), carte - PELAVORINE_REPETER_ENTREE);
            // repetee is the source input's position in the ring, which is also its column in each
            // scan of the buffer.
            c.repetee = static_cast<int>(it - ordre.begin());
        }
    }
}

// Reduces n codes spaced pas apart, which is one column of the scan buffer. Instantaneous takes
// the first scan. The mean divides in integers, truncating toward zero: codes 3, 4, 4 give 11 / 3
// = 3. Summing in int64 keeps many scans from overflowing.
std::int32_t LecturePasAPas::Reduire(const std::int16_t* premier, int pas, int n,
                                     std::uint8_t lecture) {
    if (n <= 0) return 0;
    if (lecture == TypeVoie::LectureInstantanee) return premier[0];
    std::int32_t mini = std::numeric_limits<std::int32_t>::max();
    std::int32_t maxi = std::numeric_limits<std::int32_t>::min();
    std::int64_t somme = 0;
    for (int i = 0; i < n; ++i) {
        const std::int32_t code = premier[static_cast<std::ptrdiff_t>(i) * pas];
        mini = std::min(mini, code);
        maxi = std::max(maxi, code);
        somme += code;
    }
    if (lecture == LectureMinimum) return mini;
    if (lecture == LectureMaximum) return maxi;
    return static_cast<std::int32_t>(somme / n);
}

double LecturePasAPas::Convertir(const Case& c, std::int32_t code) const {
    const PointsEntree& e = couche_.Entrees();
    const TypeVoie& v = *c.entree;
    // For inputs 0..3, the code is ignored: input v + 4 is divided by input v, both read live on
    // calibre 4, then scaled by 5 × 0.001 and Echelle. A zero base gives 0.
    if (v.Capteur == CapteurRapport && v.Numero <= 3) {
        const double base = e.LireEA_Reel(v.Numero, 4);
        return base != 0.0 ? e.LireEA_Reel(static_cast<std::uint8_t>(v.Numero + 4), 4) * 5 * 0.001 /
                                 base * v.Echelle
                           : 0.0;
    }
    return e.BinVoltEA(code, v.Calibre) * v.Echelle + v.DecalageCapteur;
}

bool LecturePasAPas::Lire(int point, int echantillons, double duree) {
    erreur_ = 0;
    // The error is cleared first, so a refusal here never reports a stale code.
    if (cases_.empty() || point < 1) return false;
    const PointsEntree& e = couche_.Entrees();
    const int s = std::max(echantillons, 1);
    const auto largeur = static_cast<int>(cases_.size());
    // Layout: word 0 holds the width, then s scans of largeur codes, one column per case in ring
    // order, then one more word.
    tampon_.assign(static_cast<std::size_t>(largeur) * static_cast<std::size_t>(s) + 2, 0);
    tampon_[0] = static_cast<std::int16_t>(largeur);

    // The buffer is filled as for a block whose scans all stand for point p.
    e.ProgrammerSortieVoieEnAcquis(0, 0);
    for (int k = 0; k < largeur; ++k) {
        const Case& c = cases_[static_cast<std::size_t>(k)];
        if (c.repetee >= 0)
            e.ProgrammerSortieVoieEnAcquis(c.slot,
                                           cases_[static_cast<std::size_t>(c.repetee)].slot);
    }
    for (int i = 0; i < s; ++i) {
        std::int16_t* scan = tampon_.data() + 1 + static_cast<std::ptrdiff_t>(i) * largeur;
        for (int k = 0; k < largeur; ++k) {
            const Case& c = cases_[static_cast<std::size_t>(k)];
            if (!c.sortie) continue;
            // A repeating output holds −2 × its distance back to its source column: at column 5
            // repeating column 1, that is −8. An emitted output holds point p as a code on its
            // calibre, clamped to 16 bits.
            scan[k] = c.repetee >= 0
                          ? static_cast<std::int16_t>(-2 * (k - c.repetee))
                          : static_cast<std::int16_t>(std::clamp(
                                e.VoltBinSA(c.sortie->LirePoint(point), c.sortie->Calibre), -32768,
                                32767));
        }
    }
    // The ring goes to the descriptor at each reading: an emission between two readings
    // writes its own.
    TypeSysteme& sys = couche_.Systeme();
    // Slots that are not scanned are marked out of the ring. anneau[0] holds the first slot, and
    // anneau[slot + 1] holds the slot scanned after it, the last looping to the first. Example:
    // slots 3, 0, 1 give anneau[0] = 3, anneau[4] = 0, anneau[1] = 1, anneau[2] = 3.
    std::fill(std::begin(sys.anneau), std::end(sys.anneau), std::uint8_t{PELAVORINE_HORS_ANNEAU});
    sys.anneau[0] = static_cast<std::uint8_t>(cases_.front().slot);
    for (int k = 0; k < largeur; ++k)
        sys.anneau[cases_[static_cast<std::size_t>(k)].slot + 1] =
            static_cast<std::uint8_t>(cases_[static_cast<std::size_t>((k + 1) % largeur)].slot);
    sys.arret = 0;
    sys.tampon = tampon_.data();
    e.ProgrammerDeclenchement(PELAVORINE_SOURCE_AUCUNE, 0.0, PELAVORINE_CONDITION_MONTANT);
    const bool consecutives = e.OkEtatSysteme(PELAVORINE_ETAT_ENTREES_CONSECUTIVES) != 0;
    // carte_ is handed over only when the system reports consecutive inputs; otherwise null is
    // passed.
    e.PreparerAcquisition(1, s, duree, consecutives ? carte_.data() : nullptr, nullptr);
    std::int32_t acquis = 0;
    erreur_ = e.AcquerirTable(tampon_.data(), &acquis);
    // Cleared at once, so the descriptor does not keep pointing into tampon_, which the next
    // reading reallocates.
    sys.tampon = nullptr;
    if (erreur_ != 0 || acquis <= 0) return false;
    // When fewer scans came back than asked, only those are reduced.
    const int n = std::min<int>(acquis, s);

    for (int k = 0; k < largeur; ++k) {
        const Case& c = cases_[static_cast<std::size_t>(k)];
        const std::int16_t* premier = tampon_.data() + 1 + k;
        if (c.entree) {
            Preparer(*c.entree, point);
            c.entree->EcrirePoint(point,
                                  Convertir(c, Reduire(premier, largeur, n, c.entree->Lecture)));
        } else if (c.repetee >= 0 && c.sortie) {
            // The output gave back what its input received: the mean of those codes.
            const std::int16_t* source = tampon_.data() + 1 + c.repetee;
            Preparer(*c.sortie, point);
            // The source's codes are averaged and turned back into volts on the output's calibre.
            c.sortie->EcrirePoint(
                point, e.BinVoltSA(Reduire(source, largeur, n, LectureMoyenne), c.sortie->Calibre));
        }
    }
    return true;
}

} // namespace pelavorine
