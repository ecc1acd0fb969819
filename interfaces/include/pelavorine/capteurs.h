/* The binary interface between Pelavorine and the optional sensor-handler library.
 *
 * The library is a shared object named libPelavoCapteurs.so, looked for in the program's data
 * folder (and its sensor sub-folder when one is configured). It calibrates the sensors whose
 * record allows it, or the user's own sensors, in its own way. It exports, with C linkage, the
 * four entry points below; the program looks all of them up and calls the last three, in the
 * order DLLInitialiser, DLLEtalonner, DLLSupprimer, then unloads the library. The program
 * ships no such library: without it, calibrating by handler reports that the handler is
 * missing.
 *
 * A sensor record is PELAVORINE_TAILLE_CAPTEUR bytes as the sensor files keep them (little-
 * endian integers, 8-byte IEEE reals, texts as a length byte then Windows-1252 characters).
 * The handler may change any byte of it; it sets the byte at PELAVORINE_CAPTEUR_MODIFIE to a
 * non-zero value when it did, and the program then stores the record.
 */
#ifndef PELAVORINE_CAPTEURS_H
#define PELAVORINE_CAPTEURS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PELAVORINE_TAILLE_CAPTEUR 1541
/* Offset of the byte the handler sets when it changed the record. */
#define PELAVORINE_CAPTEUR_MODIFIE 1297

/* The handler's version, NUL-terminated; looked up, never called by the program. */
const char* DLLVersion(void);

/* Before each calibration. code: the program's dialog shade, 0..7; souche: the stem of the
 * acquisition system library configured ("SIMULATION"), NUL-terminated Windows-1252, valid for
 * the call only; boiteActive: 1 when an identification box is in use; premierLancement: 1 on
 * the program's first start. Returns non-zero to go on, 0 to give up (an error). */
int32_t DLLInitialiser(int32_t code, const char* souche, uint8_t boiteActive,
                       uint8_t premierLancement);

/* Calibrates the sensor of the record, which it may change in place. entree1 and entree2 are
 * the analog inputs the sensor reaches through the identification box (socket - 1 and socket
 * + 3), or -1 when it is not plugged in the box. Returns a value the program hands back to
 * DLLSupprimer. */
intptr_t DLLEtalonner(uint8_t* enregistrement, int32_t entree1, int32_t entree2);

/* Frees what DLLEtalonner kept, given the value it returned. */
void DLLSupprimer(intptr_t valeur);

#ifdef __cplusplus
}
#endif

#endif
