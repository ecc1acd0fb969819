/*
 * Drives the interface's logic output ports for the logic-outputs form. The constructor collects
 * the usable ports once, and index p of that list matches index p of the state's lists. PasAPas
 * and Sequence then work the same way: they make the ports with bytes into outputs, write the
 * bytes of the state's current line and advance the line through the logique helpers. Sequence
 * paces the writes on the interface's periodic timer, or on a millisecond clock for the
 * single-port interface, and polls `continuer` while it waits. Without a system the port list
 * stays empty, so no port is written.
 */
#include "core/acquisition/PilotageSortiesLogiques.h"

#include "core/acquisition/ReglesParametres.h"
#include "core/acquisition/SortiesLogiques.h"
#include "core/interface/CoucheInterface.h"

#include <QElapsedTimer>
#include <cmath>

namespace pelavorine {

namespace {

// Upper bound of the port scan, numbered from 1; a nameless port or a full list ends it sooner.
constexpr int MaxPorts = 255;
// ProgrammerTimer counts in 0.5 µs: so many per ms.
constexpr double TicsParMs = 2000;
constexpr int ModeTimerPeriodique = 3;

// The interface that drives one logic port here and keeps its timer for its acquisitions.
bool UnSeulPortPilote(const CoucheInterface& couche) {
    // Matches the interface's system name to regles::SoucheDemiMicroseconde, ignoring case.
    return couche.SoucheSysteme().compare(regles::SoucheDemiMicroseconde, Qt::CaseInsensitive) == 0;
}

QString Texte(const char* texte) {
    // A null answer becomes an empty string, which the constructor reads as the end of the ports.
    return texte ? QString::fromLatin1(texte) : QString();
}

} // namespace

PilotageSortiesLogiques::PilotageSortiesLogiques(CoucheInterface& couche) : couche_(couche) {
    if (couche.SansSysteme()) return;
    const PointsEntree& e = couche.Entrees();
    constexpr auto NbPorts = static_cast<std::size_t>(EtatSortiesLogiques::NbPorts);
    // The first nameless port ends the walk, so a gap hides every later port: with names on ports
    // 1, 2 and 4, port 4 is never considered.
    for (int port = 1; port <= MaxPorts && ports_.size() < NbPorts; ++port) {
        const QString nom =
            Texte(e.LireInfos(PELAVORINE_INFO_PORT, port, PELAVORINE_INFO_PORT_NOM));
        if (nom.isEmpty()) break;
        const int sens = e.LireSensPort(static_cast<std::uint8_t>(port));
        const bool programmable =
            Texte(e.LireInfos(PELAVORINE_INFO_PORT, port, PELAVORINE_INFO_PORT_PROGRAMMABLE)) ==
            QLatin1String(PELAVORINE_TEXTE_PROGRAMMABLE);
        if (sens == PELAVORINE_PORT_SORTIE ||
            (programmable && sens != PELAVORINE_PORT_INUTILISABLE &&
             sens != PELAVORINE_PORT_ABSENT))
            ports_.push_back({port, nom});
    }
}

bool PilotageSortiesLogiques::DeuxiemeListe() const {
    return ports_.size() >= 2 && couche_.NbPorts() != 1 && !UnSeulPortPilote(couche_);
}

void PilotageSortiesLogiques::MettreEnSortie(const EtatSortiesLogiques& etat) {
    // Only ports whose list holds at least one byte are made outputs; the others keep their
    // direction.
    for (std::size_t p = 0; p < ports_.size(); ++p)
        if (etat.nombres[p] > 0)
            couche_.ProgrammerSensPort(ports_[p].numero, PELAVORINE_PORT_SORTIE);
}

void PilotageSortiesLogiques::EcrireLigne(const EtatSortiesLogiques& etat, int ligne) {
    // Each port gets a byte or nothing at this line; a port with nothing is not written.
    const auto octets = logique::OctetsALaLigne(etat, ligne);
    for (std::size_t p = 0; p < ports_.size(); ++p)
        if (octets[p]) couche_.EcrirePort(ports_[p].numero, *octets[p]);
}

QString PilotageSortiesLogiques::PasAPas(EtatSortiesLogiques& etat) {
    MettreEnSortie(etat);
    EcrireLigne(etat, etat.ligne);
    // Built before Avancer, so the text describes the line just written, not the next one.
    const QString texte = logique::TexteOctetsEmis(etat, etat.ligne);
    logique::Avancer(etat);
    return texte;
}

void PilotageSortiesLogiques::Sequence(EtatSortiesLogiques& etat,
                                       const std::function<bool()>& continuer,
                                       const std::function<void(const QString&)>& afficher) {
    MettreEnSortie(etat);
    const PointsEntree& e = couche_.Entrees();
    const double intervalle = std::max(etat.intervalle, EtatSortiesLogiques::IntervalleMinimum);
    const bool montrer = intervalle >= IntervalleAffichage && afficher;
    // On that interface the sequence keeps time with the millisecond clock, not the timer.
    const bool horloge = UnSeulPortPilote(couche_);
    // The interval is converted to 0.5 µs tics: 2.5 ms gives lround(5000) = 5000.
    e.ProgrammerTimer(static_cast<std::int32_t>(std::lround(intervalle * TicsParMs)),
                      ModeTimerPeriodique);
    e.ValiderTimer();
    QElapsedTimer chrono;
    chrono.start();
    double echeance = 0;
    // A tick is any change of the timer's value from this snapshot.
    std::int32_t bascule = e.LireTimer();
    const auto attendre = [&] {
        if (horloge) {
            // Deadlines accumulate from the start (one interval, two intervals, and so on), so a
            // late write does not push back the later ones.
            echeance += intervalle;
            while (static_cast<double>(chrono.elapsed()) < echeance)
                if (!continuer()) return false;
            return true;
        }
        while (e.LireTimer() == bascule)
            if (!continuer()) return false;
        bascule = e.LireTimer();
        return true;
    };
    // The first line is written at once, before any wait; a stop leaves etat.ligne on the next
    // line not yet written.
    do {
        if (montrer) afficher(logique::TexteOctetsEmis(etat, etat.ligne));
        EcrireLigne(etat, etat.ligne);
        logique::Avancer(etat);
    } while (attendre());
    // Reached only once `continuer` has answered false.
    e.DevaliderTimer();
}

} // namespace pelavorine
