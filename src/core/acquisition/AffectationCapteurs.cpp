/*
 * Maps sensors onto the analog inputs. An input's one-byte sensor field holds numbers up to Aucun
 * as they are, and the mark 254 for larger user numbers, whose full value lives in the work's
 * capteurs.entrees table. CapteurDe and FixerCapteur keep the byte and the table in step, and the
 * other methods read and write sensors only through them. AppliquerVoie copies one sensor channel
 * onto an input: AppliquerDetection and MettreAJour build on it, Retirer undoes it, and each ends
 * with an update request to the work.
 */
#include "core/acquisition/AffectationCapteurs.h"

#include "core/acquisition/ModeleParametres.h"
#include "core/acquisition/ReglesParametres.h"
#include "core/interface/CoucheInterface.h"
#include "core/store/CopiesVariables.h"
#include "core/store/Demandes.h"
#include "core/store/Genres.h"
#include "core/store/NomsLibres.h"
#include "core/store/ReglesNoms.h"
#include "core/store/TableVariables.h"
#include "core/store/TypeVoie.h"
#include "core/texte/CodageTexte.h"
#include "core/travail/Travail.h"
#include "core/windows/DonneesFenetre.h"
#include "core/windows/Echelles.h"
#include "core/windows/TableFenetres.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pelavorine {

namespace {

constexpr int kLongueurUnite = 10;
// The byte an input holding a user sensor carries (its number does not fit).
constexpr std::uint8_t kMarqueUtilisateur = 254;

// Numbers up to Aucun fit the byte as they are; any larger number becomes the mark, so every user
// sensor shares the same byte and only the table tells them apart.
std::uint8_t Marque(std::uint32_t numero) {
    return numero <= EnregistrementCapteur::Aucun ? static_cast<std::uint8_t>(numero)
                                                  : kMarqueUtilisateur;
}

bool EntreeConnue(int entree) {
    return entree >= 0 && entree <= PELAVORINE_DERNIERE_ENTREE;
}

// The range a window shows for the sensors it received, and their name.
struct Plage {
    double minimum = 0;
    double maximum = 0;
    QString titre;
};

} // namespace

// A byte of 254 with no number above Aucun in the table reads as sensor 254 itself, since
// FixerCapteur zeroes the table when sensor 254 is set. A missing variable or an out-of-range
// input gives 0.
std::uint32_t AffectationCapteurs::CapteurDe(const Travail& travail, int entree) {
    const TypeVoie* v = regles::Entree(travail.Variables(), entree);
    if (!v || !EntreeConnue(entree)) return 0;
    const std::uint32_t complet = travail.capteurs.entrees[static_cast<std::size_t>(entree)];
    if (v->Capteur == kMarqueUtilisateur && complet > EnregistrementCapteur::Aucun) return complet;
    return v->Capteur;
}

void AffectationCapteurs::FixerCapteur(Travail& travail, int entree, std::uint32_t numero) {
    TypeVoie* v = regles::Entree(travail.Variables(), entree);
    if (!v || !EntreeConnue(entree)) return;
    v->Capteur = Marque(numero);
    // The full number is kept for the user's sensors only, so that an input's byte put back
    // by a cancelled form finds the user's number it had; sensor 254 shares the mark.
    std::uint32_t& complet = travail.capteurs.entrees[static_cast<std::size_t>(entree)];
    // Other numbers up to Aucun leave the table entry as it was.
    if (numero > EnregistrementCapteur::Aucun)
        complet = numero;
    else if (numero == kMarqueUtilisateur)
        complet = 0;
}

QString AffectationCapteurs::NomVariable(const TableVariables& t, const QString& nom, int slot) {
    QString n;
    for (QChar c : codage::FormeCanonique(nom.trimmed()))
        if (noms::PeutContenir(c)) n += c;
    // Characters allowed inside a name but not at its start are dropped from the front one by one,
    // so a name made only of them ends up empty.
    while (!n.isEmpty() && !noms::PeutCommencer(n.front()))
        n.remove(0, 1);
    n = n.left(TableVariables::LongueurNom);
    if (n.isEmpty() || !t.NomValide(n)) return {};
    return NomLibre(t, n, slot);
}

void AffectationCapteurs::AppliquerVoie(int entree, const EnregistrementCapteur& e, int voie) {
    TableVariables& t = travail_.Variables();
    TypeVoie* v = regles::Entree(t, entree);
    if (!v) return;
    const ValeursVoieCapteur& c = e.Voie(voie).courant;
    const QString nom = NomVariable(t, c.nom, t.CaseDe(v));
    if (!nom.isEmpty() && nom != v->Nom) {
        const QString ancien = v->Nom;
        v->Nom = nom;
        ModeleParametres::RenommerReferences(travail_, {{ancien, nom}});
    }
    v->Unite = c.unite.left(kLongueurUnite);
    // A zero scale would make every value the offset.
    if (std::isfinite(c.echelle) && c.echelle != 0.0 && std::isfinite(c.decalage)) {
        // Scale and offset change together or not at all: a bad value keeps both of the input's
        // previous values.
        v->Echelle = c.echelle;
        v->DecalageCapteur = c.decalage;
    }
    FixerCapteur(travail_, entree, e.numero);
}

// Example: a two-channel sensor with voieChoisie 2 gives {2} when choixVoie is set and {1, 2} when
// it is clear. voieChoisie 0 gives none unless the sensor is a ratio one.
std::vector<int> AffectationCapteurs::VoiesMesurees(const EnregistrementCapteur& e) {
    // A ratio sensor reads both inputs itself through the first one.
    if (e.EstRapport()) return {1};
    if (e.voieChoisie == 0) return {};
    if (e.nbVoies == 2 && !e.choixVoie) return {1, 2};
    return {e.nbVoies == 2 ? int{e.voieChoisie} : 1};
}

bool AffectationCapteurs::AppliquerDetection(const BoiteIdentification& boite,
                                             const BoiteIdentification::Scrutation& s,
                                             bool demarrage) {
    TableVariables& t = travail_.Variables();
    CoucheInterface& couche = travail_.Interface();
    std::map<int, Plage> plages;
    for (int k = 0; k < BoiteIdentification::NbDouilles; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int douille = k + 1;
        if (s.nouveaux[i] && boite.douilles[i]) {
            const EnregistrementCapteur& e = *boite.douilles[i];
            const std::vector<int> voies = VoiesMesurees(e);
            for (int voie : {1, 2}) {
                const int entree = BoiteIdentification::EntreeDe(douille, voie);
                TypeVoie* v = regles::Entree(t, entree);
                if (!v) continue;
                // A channel of the socket that the sensor does not measure gets Aucun on its input
                // and none of the sensor's values.
                if (std::find(voies.begin(), voies.end(), voie) == voies.end()) {
                    FixerCapteur(travail_, entree, EnregistrementCapteur::Aucun);
                    continue;
                }
                AppliquerVoie(entree, e, voie);
                regles::FixerModeEntree(t, couche, entree, TypeVoie::Automatique);
                couche.FixerCalibreEntree(t, entree, 1);
                const std::uint8_t masque = e.FenetresVoie(voie);
                // Windows are only ever added to those the input already had.
                if (masque) v->FixerFenetres(v->Fenetres | masque);
                const ValeursVoieCapteur& c = e.Voie(voie).courant;
                for (int f = 1; f <= 8; ++f) {
                    if (!(masque & (1u << (f - 1)))) continue;
                    // The first sensor to reach a window, in socket then channel order, sets its
                    // title; later ones only widen its minimum and maximum.
                    const auto [p, nouvelle] =
                        plages.try_emplace(f, Plage{c.minimum, c.maximum, e.description});
                    if (nouvelle) continue;
                    p->second.minimum = std::min(p->second.minimum, c.minimum);
                    p->second.maximum = std::max(p->second.maximum, c.maximum);
                }
            }
        } else if (s.retires[i] && !demarrage) {
            for (int voie : {1, 2}) {
                const int entree = BoiteIdentification::EntreeDe(douille, voie);
                if (CapteurDe(travail_, entree) != 0) Retirer(entree);
            }
        }
    }
    for (const auto& [f, p] : plages) {
        DonneesFenetre* d = travail_.TableDesFenetres().Donnees(f);
        if (!d) continue;
        d->titreUtilisateur = p.titre.left(DonneesFenetre::LongueurTitreUtilisateur);
        const double etendue = p.maximum - p.minimum;
        // Example: a range of 0 to 10 gives a margin of 0.5, so the axis runs from −0.5 to 10.5. A
        // zero span at 3 gives 0.15; at 0.2 the floor of 1 gives 0.05.
        const double marge = 0.05 * (etendue > 0 ? etendue : std::max(1.0, std::abs(p.maximum)));
        FixerEchelleManuelle(d->echelleY, p.maximum + marge, p.minimum - marge, false);
    }
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes | demande::ReglagesVoies |
                               demande::Intervalle);
    // Looks at every socket holding a record, not only the new ones.
    return std::any_of(boite.douilles.begin(), boite.douilles.end(),
                       [](const auto& e) { return e && e->EstRapport(); });
}

void AffectationCapteurs::Retirer(int entree) {
    TableVariables& t = travail_.Variables();
    TypeVoie* v = regles::Entree(t, entree);
    if (!v) return;
    const QString ancien = v->Nom;
    int copie = 0;
    // Points are kept only when the input has some. The copy first takes a free name made from the
    // input's, which still holds the old name at this point.
    if (v->NbPoints > 0) {
        const QString provisoire = NomLibre(t, ancien);
        if (!provisoire.isEmpty())
            copie = t.CreerVariable(provisoire, v->Capacite(), genre::Acquise);
        if (copie) CopierVariable(t, t.CaseDe(v), copie, true, false);
    }
    v->Effacer();
    v->Unite.clear();
    v->FixerFenetres(0);
    v->Couleur = TypeVoie::GrisInactif;
    regles::FixerModeEntree(t, travail_.Interface(), entree, TypeVoie::Inactif);
    FixerCapteur(travail_, entree, 0);
    // The kept points take the name the curve had, now free: windows and scales that named it
    // follow them.
    if (copie && t.IndexVariable(ancien) == 0) t.Variable(copie)->Nom = ancien;
    travail_.DemanderMiseAJour(demande::RedessinerAvecAxes | demande::ReglagesVoies |
                               demande::Intervalle);
}

// Example: with douille 2, inputs 1 and 5 take channels 1 and 2 whatever was chosen; any other
// input holding the number takes channel 2 only for a two-channel sensor with 2 chosen.
int AffectationCapteurs::MettreAJour(const EnregistrementCapteur& e, int douille) {
    int changees = 0;
    for (int entree = 0; entree <= PELAVORINE_DERNIERE_ENTREE; ++entree) {
        if (CapteurDe(travail_, entree) != e.numero) continue;
        int voie = e.voieChoisie == 2 && e.nbVoies == 2 ? 2 : 1;
        if (douille >= 1 && entree == BoiteIdentification::EntreeDe(douille, 2)) voie = 2;
        if (douille >= 1 && entree == BoiteIdentification::EntreeDe(douille, 1)) voie = 1;
        AppliquerVoie(entree, e, voie);
        ++changees;
    }
    if (changees) travail_.DemanderMiseAJour(demande::RedessinerAvecAxes | demande::ReglagesVoies);
    return changees;
}

} // namespace pelavorine
