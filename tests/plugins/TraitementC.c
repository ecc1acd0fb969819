/* The processing-library header as a library written in C includes it: it compiles as C99
 * and a library can fill in its records and call a service. Compiled, not run. */
#include <pelavorine/traitement.h>

static PelavorineEchange echange;
static PelavorineVariableModule variables[PELAVORINE_NB_VARIABLES_MODULE];
static PelavorineFenetreModule fenetres[PELAVORINE_NB_FENETRES_MODULE];
static uint8_t nom[PELAVORINE_TAILLE_NOM];

PelavorineEchange* DLLIdentifier(void) {
    int i;
    for (i = 0; i < PELAVORINE_NB_VARIABLES_MODULE; ++i)
        echange.variables[i] = &variables[i];
    for (i = 0; i < PELAVORINE_NB_FENETRES_MODULE; ++i)
        echange.fenetres[i] = &fenetres[i];
    echange.mode = PELAVORINE_MODE_MENUS_INACTIFS;
    return &echange;
}

void DLLInitialiser(void) {}

int32_t DLLExecuter(void) {
    echange.DebutListe();
    echange.VariableSuivante(0, nom);
    echange.AppliquerFenetres(PELAVORINE_NE_RIEN_APPLIQUER);
    return echange.ModifierVariable(nom, PELAVORINE_VIDER);
}

void DLLSupprimer(void) {}
