/* The binary interface between Pelavorine and a processing library.
 *
 * A processing library is a shared object that exports, with C linkage, DLLInitialiser,
 * DLLExecuter and DLLSupprimer, and usually DLLIdentifier. DLLIdentifier hands the program
 * the library's exchange record (PelavorineEchange), which the library allocates and owns
 * from DLLIdentifier until DLLSupprimer. The program fills in the services before
 * DLLInitialiser; the library calls them from DLLExecuter.
 *
 * Texts are length-prefixed: one length byte, then that many Windows-1252 characters.
 * Integers are little-endian, reals 64-bit IEEE, addresses 64-bit. Every structure keeps
 * natural alignment; the comments give each field's offset. Where the record layout of the
 * 32-bit program differs (addresses were 4 bytes there), the offset it had there is given
 * after "was".
 *
 * Points of a library variable: point j (j = 1..nbPoints) at index j of its array, index 0
 * unused, so the array holds capacite + 1 reals.
 */
#ifndef PELAVORINE_TRAITEMENT_H
#define PELAVORINE_TRAITEMENT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PELAVORINE_NB_VARIABLES_MODULE 20
#define PELAVORINE_NB_FENETRES_MODULE 4
/* Library window numbers that mean "every open curve window" for RetracerFenetre,
 * GraduerFenetre and cursor mode 0. */
#define PELAVORINE_TOUTES_FENETRES 255
/* Run mode: the desk's menus stay disabled while the library runs. */
#define PELAVORINE_MODE_MENUS_INACTIFS (-10)
/* AppliquerFenetres(PELAVORINE_NE_RIEN_APPLIQUER) does nothing. */
#define PELAVORINE_NE_RIEN_APPLIQUER 254
/* Actions of ModifierVariable. */
#define PELAVORINE_CACHER 1
#define PELAVORINE_VIDER 2
#define PELAVORINE_SUPPRIMER 3
/* Window kind that also gives the window the family byte 0x0C. */
#define PELAVORINE_GENRE_FAMILLE 10
/* Window display option: full screen. */
#define PELAVORINE_PLEIN_ECRAN 0x80

/* Room for a name written by the program (VariableSuivante, DupliquerVariable): length byte
 * and at most 12 characters. */
#define PELAVORINE_TAILLE_NOM 13

/* A library variable (was 120 bytes). */
typedef struct PelavorineVariableModule {
    uint8_t nom[13];       /* 0: name, at most 12 characters */
    uint8_t unite[15];     /* 13: unit, at most 10 characters used */
    int32_t couleur;       /* 28: RGB colour */
    int32_t style;         /* 32: 0..4 = line, point, small cross, filled circle, T stick;
                              DecrireVariable gives the style class instead */
    uint8_t fenetres[32];  /* 36: set: bit k (byte k / 8, bit k % 8) = shown in library
                              window k, k = 1..4 */
    int32_t capacite;      /* 68: capacity in points, 0..65535 */
    int32_t nbPoints;      /* 72: valid points, 0..capacite */
    uint8_t reserve76[4];  /* 76: alignment */
    double* points;        /* 80 (was 76) */
    uint8_t supprimee;     /* 88 (was 80): non-zero = ignored */
    uint8_t reserve89[15]; /* 89 (was 81) */
    int16_t origine;       /* 104 (was 96) */
    uint8_t reserve106[6]; /* 106 (was 98) */
    double decalage;       /* 112 (was 104) */
    double multiplicateur; /* 120 (was 112) */
} PelavorineVariableModule;

/* A library window (was 150 bytes). */
typedef struct PelavorineFenetreModule {
    void* fenetre;         /* 0: written by the program: its curve window, once opened */
    uint8_t numero;        /* 8 (was 4): written by the program: that window's number */
    uint8_t abscisse[13];  /* 9 (was 5): abscissa name; empty = keep the window's */
    uint8_t echelleX[14];  /* 22 (was 18): empty = the limits below; "TOUT" = global
                              calibration; another name = fit the scales to that variable */
    uint8_t reserve36[4];  /* 36: alignment */
    double xmin;           /* 40 (was 32) */
    double xmax;           /* 48 (was 40) */
    double ymin;           /* 56 (was 48) */
    double ymax;           /* 64 (was 56) */
    uint8_t genre;         /* 72 (was 64): 1 or 3 logarithmic, 2 polar, other linear */
    uint8_t supprimee;     /* 73 (was 65): non-zero = ignored */
    uint8_t titre[82];     /* 74 (was 66): title, at most 81 characters */
    uint16_t options;      /* 156 (was 148): display options word */
    uint8_t reserve158[2]; /* 158 */
} PelavorineFenetreModule;

/* The font of PlacerCommentaire. */
typedef struct PelavorinePolice {
    uint8_t nom[32]; /* 0: font name, at most 31 characters */
    int32_t taille;  /* 32: size in points */
    int32_t style;   /* 36: bit 0 bold, 1 italic, 2 underline, 3 strike-out */
    int32_t couleur; /* 40: RGB colour */
} PelavorinePolice;

/* Services. w is a library window number (1..8 through the window map; 0 or 255 = every
 * open window where said), n a curve window number; x and y are in window world units. */
typedef void (*PelavorineAfficherCurseur)(int32_t w, double x, double y);
typedef void (*PelavorineSansArgument)(void);
typedef void (*PelavorineAvecEntier)(int32_t valeur);
typedef void (*PelavorineValeursEnPixels)(int32_t w, int32_t* px, int32_t* py, double x, double y);
typedef void (*PelavorinePixelsEnValeurs)(int32_t w, int32_t sx, int32_t sy, double* x, double* y);
typedef void* (*PelavorineObjetFenetre)(int32_t w);
typedef void (*PelavorineVariableSuivante)(int16_t origine, uint8_t* nom);
typedef PelavorineVariableModule* (*PelavorineDecrireVariable)(const uint8_t* nom);
typedef int32_t (*PelavorineRenommerVariable)(const uint8_t* ancien, const uint8_t* nouveau);
typedef int32_t (*PelavorineModifierVariable)(const uint8_t* nom, int32_t action);
typedef void (*PelavorineDupliquerVariable)(const uint8_t* nom, int32_t w, uint8_t* nouveau);
typedef void (*PelavorineAvecTexte)(const uint8_t* texte);
typedef void (*PelavorineHabillerFiche)(void* fiche);
typedef void* (*PelavorineLireDonnees)(void);
typedef void (*PelavorineEcrireDonnees)(const void* adresse, uint16_t taille);
typedef void (*PelavorineTracerFleche)(int32_t w, int32_t couleur, double x1, double y1, double x2,
                                       double y2);
typedef void (*PelavorinePlacerCommentaire)(const uint8_t* texte, int32_t w,
                                            const PelavorinePolice* police, double x, double y,
                                            int32_t fond, int32_t cadre);
typedef int32_t (*PelavorineReserve)(int32_t a, int32_t b, int32_t c, uint64_t d);
typedef void* (*PelavorineObjetVariable)(const uint8_t* nom);

/* The exchange record (was 544 bytes). */
typedef struct PelavorineEchange {
    uint8_t nom[41];           /* 0: library: name, at most 40 characters */
    uint8_t systeme[256];      /* 41: program: the acquisition system in use (program
                                  folder + stem), empty for none; from DLLExecuter on */
    uint8_t reserve297[7];     /* 297 */
    int32_t mode;              /* 304: library: PELAVORINE_MODE_MENUS_INACTIFS or 0 */
    uint8_t mosaique;          /* 308: library: tile its windows after applying them */
    uint8_t effacerAvantTrace; /* 309: library: erase before each incremental drawing */
    uint8_t maintenance;       /* 310: program: 1 in maintenance mode */
    uint8_t modeCurseur;       /* 311: library: cursor mode 0..5 */
    uint8_t reserve312[4];     /* 312 (was 3 bytes) */
    int32_t couleurCurseur;    /* 316 (was 315): RGB */
    int32_t brasX;             /* 320 (was 319): half-length of the horizontal arm */
    int32_t brasY;             /* 324 (was 323): half-length of the vertical arm */
    /* Services, written by the program (was 327..444, 4 bytes each). */
    PelavorineAfficherCurseur AfficherCurseur;     /* 328 (was 327) */
    PelavorineSansArgument TransfererTout;         /* 336 (was 331) */
    PelavorineAvecEntier TracerPoint;              /* 344 (was 335) */
    PelavorineSansArgument ToutPublier;            /* 352 (was 339) */
    PelavorineSansArgument CreerLesVariables;      /* 360 (was 343) */
    PelavorineAvecEntier OuvrirFenetre;            /* 368 (was 347) */
    PelavorineAvecEntier RetracerFenetre;          /* 376 (was 351) */
    PelavorineAvecEntier AppliquerFenetres;        /* 384 (was 355) */
    PelavorineAvecEntier GraduerFenetre;           /* 392 (was 359) */
    PelavorineValeursEnPixels ValeursEnPixels;     /* 400 (was 363) */
    PelavorinePixelsEnValeurs PixelsEnValeurs;     /* 408 (was 367) */
    PelavorineObjetFenetre ObjetFenetre;           /* 416 (was 371) */
    PelavorineAvecEntier FermerFenetre;            /* 424 (was 375): n, not mapped */
    PelavorineSansArgument DebutListe;             /* 432 (was 379) */
    PelavorineVariableSuivante VariableSuivante;   /* 440 (was 383) */
    PelavorineDecrireVariable DecrireVariable;     /* 448 (was 387) */
    PelavorineRenommerVariable RenommerVariable;   /* 456 (was 391) */
    PelavorineModifierVariable ModifierVariable;   /* 464 (was 395) */
    PelavorineDupliquerVariable DupliquerVariable; /* 472 (was 399) */
    uint8_t reserve480[8];                         /* 480 (was 403, 1 byte) */
    PelavorineAvecTexte AfficherFicheEnCours;      /* 488 (was 404) */
    PelavorineSansArgument RafraichirTout;         /* 496 (was 408) */
    PelavorineHabillerFiche HabillerFiche;         /* 504 (was 412) */
    PelavorineLireDonnees LireDonnees;             /* 512 (was 416) */
    PelavorineEcrireDonnees EcrireDonnees;         /* 520 (was 420) */
    PelavorineSansArgument RecalculerStatistiques; /* 528 (was 424) */
    PelavorineAvecEntier FixerNbPoint;             /* 536 (was 428) */
    PelavorineTracerFleche TracerFleche;           /* 544 (was 432) */
    PelavorinePlacerCommentaire PlacerCommentaire; /* 552 (was 436) */
    PelavorineReserve Reserve;                     /* 560 (was 440) */
    PelavorineObjetVariable ObjetVariable;         /* 568 (was 444) */
    /* Library: its variables and windows, NULL = none. */
    PelavorineVariableModule* variables[PELAVORINE_NB_VARIABLES_MODULE]; /* 576 (was 448) */
    PelavorineFenetreModule* fenetres[PELAVORINE_NB_FENETRES_MODULE];    /* 736 (was 528) */
} PelavorineEchange;

/* The entry points. Only DLLIdentifier may be missing (the library then does nothing). */
typedef PelavorineEchange* (*PelavorineDLLIdentifier)(void);
typedef void (*PelavorineDLLInitialiser)(void);
typedef int32_t (*PelavorineDLLExecuter)(void);
typedef void (*PelavorineDLLSupprimer)(void);

PelavorineEchange* DLLIdentifier(void);
void DLLInitialiser(void);
int32_t DLLExecuter(void);
void DLLSupprimer(void);

#ifdef __cplusplus
} /* extern "C" */

static_assert(offsetof(PelavorineVariableModule, unite) == 13, "layout");
static_assert(offsetof(PelavorineVariableModule, couleur) == 28, "layout");
static_assert(offsetof(PelavorineVariableModule, style) == 32, "layout");
static_assert(offsetof(PelavorineVariableModule, fenetres) == 36, "layout");
static_assert(offsetof(PelavorineVariableModule, capacite) == 68, "layout");
static_assert(offsetof(PelavorineVariableModule, nbPoints) == 72, "layout");
static_assert(offsetof(PelavorineVariableModule, points) == 80, "layout");
static_assert(offsetof(PelavorineVariableModule, supprimee) == 88, "layout");
static_assert(offsetof(PelavorineVariableModule, origine) == 104, "layout");
static_assert(offsetof(PelavorineVariableModule, decalage) == 112, "layout");
static_assert(offsetof(PelavorineVariableModule, multiplicateur) == 120, "layout");
static_assert(sizeof(PelavorineVariableModule) == 128, "layout");

static_assert(offsetof(PelavorineFenetreModule, numero) == 8, "layout");
static_assert(offsetof(PelavorineFenetreModule, abscisse) == 9, "layout");
static_assert(offsetof(PelavorineFenetreModule, echelleX) == 22, "layout");
static_assert(offsetof(PelavorineFenetreModule, xmin) == 40, "layout");
static_assert(offsetof(PelavorineFenetreModule, xmax) == 48, "layout");
static_assert(offsetof(PelavorineFenetreModule, ymin) == 56, "layout");
static_assert(offsetof(PelavorineFenetreModule, ymax) == 64, "layout");
static_assert(offsetof(PelavorineFenetreModule, genre) == 72, "layout");
static_assert(offsetof(PelavorineFenetreModule, supprimee) == 73, "layout");
static_assert(offsetof(PelavorineFenetreModule, titre) == 74, "layout");
static_assert(offsetof(PelavorineFenetreModule, options) == 156, "layout");
static_assert(sizeof(PelavorineFenetreModule) == 160, "layout");

static_assert(offsetof(PelavorinePolice, taille) == 32, "layout");
static_assert(offsetof(PelavorinePolice, couleur) == 40, "layout");

static_assert(offsetof(PelavorineEchange, systeme) == 41, "layout");
static_assert(offsetof(PelavorineEchange, mode) == 304, "layout");
static_assert(offsetof(PelavorineEchange, mosaique) == 308, "layout");
static_assert(offsetof(PelavorineEchange, effacerAvantTrace) == 309, "layout");
static_assert(offsetof(PelavorineEchange, maintenance) == 310, "layout");
static_assert(offsetof(PelavorineEchange, modeCurseur) == 311, "layout");
static_assert(offsetof(PelavorineEchange, couleurCurseur) == 316, "layout");
static_assert(offsetof(PelavorineEchange, brasX) == 320, "layout");
static_assert(offsetof(PelavorineEchange, brasY) == 324, "layout");
static_assert(offsetof(PelavorineEchange, AfficherCurseur) == 328, "layout");
static_assert(offsetof(PelavorineEchange, TransfererTout) == 336, "layout");
static_assert(offsetof(PelavorineEchange, TracerPoint) == 344, "layout");
static_assert(offsetof(PelavorineEchange, ToutPublier) == 352, "layout");
static_assert(offsetof(PelavorineEchange, CreerLesVariables) == 360, "layout");
static_assert(offsetof(PelavorineEchange, OuvrirFenetre) == 368, "layout");
static_assert(offsetof(PelavorineEchange, RetracerFenetre) == 376, "layout");
static_assert(offsetof(PelavorineEchange, AppliquerFenetres) == 384, "layout");
static_assert(offsetof(PelavorineEchange, GraduerFenetre) == 392, "layout");
static_assert(offsetof(PelavorineEchange, ValeursEnPixels) == 400, "layout");
static_assert(offsetof(PelavorineEchange, PixelsEnValeurs) == 408, "layout");
static_assert(offsetof(PelavorineEchange, ObjetFenetre) == 416, "layout");
static_assert(offsetof(PelavorineEchange, FermerFenetre) == 424, "layout");
static_assert(offsetof(PelavorineEchange, DebutListe) == 432, "layout");
static_assert(offsetof(PelavorineEchange, VariableSuivante) == 440, "layout");
static_assert(offsetof(PelavorineEchange, DecrireVariable) == 448, "layout");
static_assert(offsetof(PelavorineEchange, RenommerVariable) == 456, "layout");
static_assert(offsetof(PelavorineEchange, ModifierVariable) == 464, "layout");
static_assert(offsetof(PelavorineEchange, DupliquerVariable) == 472, "layout");
static_assert(offsetof(PelavorineEchange, AfficherFicheEnCours) == 488, "layout");
static_assert(offsetof(PelavorineEchange, RafraichirTout) == 496, "layout");
static_assert(offsetof(PelavorineEchange, HabillerFiche) == 504, "layout");
static_assert(offsetof(PelavorineEchange, LireDonnees) == 512, "layout");
static_assert(offsetof(PelavorineEchange, EcrireDonnees) == 520, "layout");
static_assert(offsetof(PelavorineEchange, RecalculerStatistiques) == 528, "layout");
static_assert(offsetof(PelavorineEchange, FixerNbPoint) == 536, "layout");
static_assert(offsetof(PelavorineEchange, TracerFleche) == 544, "layout");
static_assert(offsetof(PelavorineEchange, PlacerCommentaire) == 552, "layout");
static_assert(offsetof(PelavorineEchange, Reserve) == 560, "layout");
static_assert(offsetof(PelavorineEchange, ObjetVariable) == 568, "layout");
static_assert(offsetof(PelavorineEchange, variables) == 576, "layout");
static_assert(offsetof(PelavorineEchange, fenetres) == 736, "layout");
static_assert(sizeof(PelavorineEchange) == 768, "layout");
#endif

#endif /* PELAVORINE_TRAITEMENT_H */
