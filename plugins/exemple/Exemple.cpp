// A sample processing library: a damped sine over its own time variable, shown in one
// library window, with a run counter kept by the program between runs; the desk's menus wait
// while it runs, and its restore window runs it again.
#include "pelavorine/traitement.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kPoints = 200;
constexpr double kDuree = 1.0; // s

PelavorineEchange echange;
PelavorineVariableModule temps;
PelavorineVariableModule signal;
PelavorineFenetreModule fenetre;
double pointsTemps[kPoints + 1];
double pointsSignal[kPoints + 1];

void Texte(uint8_t* champ, const char* texte) {
    const std::size_t n = std::strlen(texte);
    champ[0] = static_cast<uint8_t>(n);
    std::memcpy(champ + 1, texte, n);
}

void Variable(PelavorineVariableModule& v, const char* nom, const char* unite, double* points,
              int32_t couleur) {
    v = PelavorineVariableModule{};
    Texte(v.nom, nom);
    Texte(v.unite, unite);
    v.couleur = couleur;
    v.fenetres[0] = 1 << 1; // library window 1
    v.capacite = kPoints;
    v.points = points;
    v.multiplicateur = 1.0;
}

} // namespace

extern "C" {

#ifndef PELAVORINE_SANS_IDENTIFIER
__attribute__((visibility("default")))
#endif
PelavorineEchange*
DLLIdentifier(void) {
    echange = PelavorineEchange{};
    Texte(echange.nom, "Sinus amorti");
    // The desk's menus wait while it runs.
    echange.mode = PELAVORINE_MODE_MENUS_INACTIFS;
    Variable(temps, "T_EX", "s", pointsTemps, 0);
    Variable(signal, "AMORTI", "V", pointsSignal, 0x0000FF);
#ifdef PELAVORINE_CAPACITE_INVALIDE
    signal.capacite = 70000;
#endif
    fenetre = PelavorineFenetreModule{};
    Texte(fenetre.abscisse, "T_EX");
    fenetre.xmin = 0;
    fenetre.xmax = kDuree;
    fenetre.ymin = -1;
    fenetre.ymax = 1;
    Texte(fenetre.titre, "Sinus amorti");
    fenetre.options = 0x7B;
    echange.variables[0] = &temps;
    echange.variables[1] = &signal;
    echange.fenetres[0] = &fenetre;
    return &echange;
}

__attribute__((visibility("default"))) void DLLInitialiser(void) {}

#ifndef PELAVORINE_SANS_EXECUTER
__attribute__((visibility("default"))) int32_t DLLExecuter(void) {
    // The run counter, kept by the program in the slot's persistent block.
    int32_t compteur = 0;
    if (const void* bloc = echange.LireDonnees()) std::memcpy(&compteur, bloc, sizeof compteur);
    ++compteur;
    echange.EcrireDonnees(&compteur, sizeof compteur);

    // Each run makes the oscillation one period faster, so a rerun visibly changes the work.
    const double frequence = 4.0 + compteur;
    for (int j = 1; j <= kPoints; ++j) {
        const double t = kDuree * (j - 1) / (kPoints - 1);
        pointsTemps[j] = t;
        pointsSignal[j] = std::exp(-3.0 * t) * std::sin(2 * M_PI * frequence * t);
    }
    temps.nbPoints = kPoints;
    signal.nbPoints = kPoints;
    echange.ToutPublier();
#ifdef PELAVORINE_LANCE
    throw std::runtime_error("panne simulée");
#endif
    // The restore window, captioned with the library's name, runs it again on request.
    const uint8_t sansTexte[1] = {0};
    echange.AfficherFicheEnCours(sansTexte);
    return compteur;
}
#endif

__attribute__((visibility("default"))) void DLLSupprimer(void) {}
}
