/*
 * Applies the emission dialog's rules to the work's variable table, its acquisition parameters and
 * its interface layer. The constructor fixes the list of offered slots once. The Initial accessors
 * read the kept emission settings, falling back to the table or the interface when a setting is
 * unset or out of range. Accepter checks a typed name, duration and output against the same rules,
 * then writes them into the settings and builds the request Demande() returns. The settings are
 * held by reference, so an accepted choice is what the next dialog opens with.
 */
#include "core/acquisition/ModeleEmission.h"

#include "core/interface/CoucheInterface.h"
#include "core/store/ListeVariables.h"
#include "core/store/TableVariables.h"
#include "core/travail/ReglagesEmission.h"
#include "core/travail/Travail.h"

#include <algorithm>
#include <cmath>

namespace pelavorine {

namespace {

// A variable can be emitted only when it exists, has points, and at least one of them is stored:
// the smaller of its point count and its capacity must reach 1.
bool AEmettre(const TableVariables& table, int slot) {
    const TypeId* v = table.Variable(slot);
    return v && v->APoints() && std::min(v->NbPoints, v->Capacite()) >= 1;
}

// Rejects NaN and infinities as well as zero and negatives, so an unset duration of 0 falls back
// to the default.
bool Positive(double x) {
    return std::isfinite(x) && x > 0.0;
}

} // namespace

ModeleEmission::ModeleEmission(Travail& travail, std::vector<int> proposes)
    : travail_(travail), reglages_(travail.emission) {
    const TableVariables& t = travail.Variables();
    // With no proposal, every non-spectrum variable of the list that AEmettre accepts is offered,
    // in list order. Proposed slots are only checked to exist, not with AEmettre; duplicates are
    // dropped and the given order is kept.
    if (proposes.empty()) {
        for (const EntreeListe& e :
             ListerVariables(t, fenetreListe::SansCondition, filtre::RefuserSpectre))
            if (AEmettre(t, e.slot)) signaux_.push_back(e.slot);
    } else {
        for (int slot : proposes)
            if (t.Variable(slot) &&
                std::find(signaux_.begin(), signaux_.end(), slot) == signaux_.end())
                signaux_.push_back(slot);
    }
}

QString ModeleEmission::Nom(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    return v ? v->Nom : QString();
}

int ModeleEmission::SignalInitial() const {
    // 0 stands for "no signal" when nothing is offered.
    if (signaux_.empty()) return 0;
    const bool offert =
        std::find(signaux_.begin(), signaux_.end(), reglages_.variable) != signaux_.end();
    return offert ? reglages_.variable : signaux_.front();
}

// N points × period in µs / 1000 gives ms: 500 points at 200 µs → 100 ms.
double ModeleEmission::DureeBase() const {
    return travail_.Variables().NbPoint() * travail_.Parametres().periode / 1000.0;
}

double ModeleEmission::DureeDe(int slot) const {
    const TypeId* v = travail_.Variables().Variable(slot);
    // A span needs two points. The abscissa is in seconds, so ×1000 gives ms: 0 to 0.25 s → 250
    // ms. An undefined end, or a span that is not strictly positive, falls back to DureeBase.
    if (v && v->NbPoints >= 2) {
        const double premier = v->AbscissePropre(1);
        const double dernier = v->AbscissePropre(v->NbPoints);
        const bool definies = premier != TypeId::Indefini && dernier != TypeId::Indefini;
        if (definies && Positive(dernier - premier))
            return std::round((dernier - premier) * 1000.0);
    }
    return DureeBase();
}

double ModeleEmission::DureeInitiale() const {
    return Positive(reglages_.duree) ? reglages_.duree : DureeBase();
}

double ModeleEmission::DureeMinimale(int slot) const {
    CoucheInterface& couche = travail_.Interface();
    if (couche.SansSysteme()) return 0.0;
    // Asked of the library itself; one that cannot answer is measured by the layer.
    const PointsEntree& e = couche.Entrees();
    const double minimale =
        e.LireDureeMinimale ? e.LireDureeMinimale(0, 1, 1) : couche.DureeMinimale(0, 1, 1);
    // Points are counted as in AEmettre; a slot without points uses the table's N. For example,
    // 1000 points with a 20 µs minimum give round(20) = 20 ms. A non-finite answer gives no lower
    // limit (0).
    const TypeId* v = travail_.Variables().Variable(slot);
    const int points =
        v && v->APoints() ? std::min(v->NbPoints, v->Capacite()) : travail_.Variables().NbPoint();
    return std::isfinite(minimale) ? std::round(points * minimale / 1000.0) : 0.0;
}

QString ModeleEmission::Indication(int slot) const {
    return QStringLiteral("entre ") + QString::number(DureeMinimale(slot)) +
           QStringLiteral("ms et 1000s");
}

bool ModeleEmission::ChoixSortie() const {
    return travail_.Interface().NbSorties() >= 2;
}

int ModeleEmission::PremiereSortie() const {
    return travail_.Interface().PremiereSortie();
}

int ModeleEmission::DerniereSortie() const {
    return travail_.Interface().DerniereSortie();
}

int ModeleEmission::SortieInitiale() const {
    // A kept output outside the interface's range is replaced by the layer's default.
    const int s = reglages_.sortie;
    return s >= PremiereSortie() && s <= DerniereSortie()
               ? s
               : emission::SortieParDefaut(travail_.Interface());
}

bool ModeleEmission::PermanentInitial() const {
    return reglages_.permanent;
}

QString ModeleEmission::Accepter(const QString& nom, double duree, int sortie, bool permanent) {
    const TableVariables& t = travail_.Variables();
    // A blank name gives slot 0, which is refused like an unknown name.
    const int slot = nom.trimmed().isEmpty() ? 0 : t.IndexVariable(nom.trimmed());
    if (slot <= 0 || !AEmettre(t, slot)) return emission::AucunSignal;
    // The minimum is checked before the cap to DureeMaximale, so a long duration is accepted and
    // then cut: 2 000 000 ms → 1 000 000 ms.
    if (!Positive(duree) || duree < DureeMinimale(slot)) return emission::DureeTropCourte;
    duree = std::min(duree, DureeMaximale);
    if (sortie < PremiereSortie() || sortie > DerniereSortie())
        sortie = emission::SortieParDefaut(travail_.Interface());

    // The settings are written only after every check has passed; a refused choice leaves them as
    // they were.
    reglages_.duree = duree;
    reglages_.sortie = sortie;
    reglages_.permanent = permanent;
    reglages_.variable = slot;
    // Repetitions come from the settings and are at least 1.
    demande_ = {slot, sortie, duree, permanent, std::max(reglages_.repetitions, 1)};
    return {};
}

} // namespace pelavorine
