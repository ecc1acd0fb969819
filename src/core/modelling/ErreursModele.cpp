/*
 * Turns a numeric code of the model-expression evaluator into its message in the current language
 * by a linear search of a constant table. Codes absent from the table get a generic message that
 * quotes the number.
 */
#include "core/modelling/ErreursModele.h"

#include <QCoreApplication>

namespace pelavorine {

namespace {

// One table row: the code and its source text, marked with QT_TRANSLATE_NOOP under the Modele
// context for extraction only.
struct Texte {
    int code;
    const char* texte;
};

// Several codes share one text, such as the four overflow codes from 200 to 205.
constexpr Texte kModele[] = {
    {1, QT_TRANSLATE_NOOP("Modele", "Erreur de syntaxe")},
    {2, QT_TRANSLATE_NOOP("Modele", "Constante erronée")},
    {3, QT_TRANSLATE_NOOP("Modele", "Symbole non défini")},
    {4, QT_TRANSLATE_NOOP("Modele", "signe ) manquant")},
    {5, QT_TRANSLATE_NOOP("Modele", "argument en dehors de [-1,+1]")},
    {6, QT_TRANSLATE_NOOP("Modele", "Trop de constantes ou de variables")},
    {7, QT_TRANSLATE_NOOP("Modele", "argument négatif interdit")},
    {8, QT_TRANSLATE_NOOP("Modele", "Opérateur manquant")},
    {9, QT_TRANSLATE_NOOP("Modele", "Nom de symbole incorrect")},
    {10, QT_TRANSLATE_NOOP("Modele", "signe ( manquant")},
    {11, QT_TRANSLATE_NOOP("Modele", "argument doit être entier et >0")},
    {12, QT_TRANSLATE_NOOP("Modele", "Nb de points incorrect")},
    {13, QT_TRANSLATE_NOOP("Modele", "Trop de constantes numériques")},
    {14, QT_TRANSLATE_NOOP("Modele", "Trop d'arguments")},
    {15, QT_TRANSLATE_NOOP("Modele", "Pas assez d'arguments")},
    {17, QT_TRANSLATE_NOOP("Modele", "L'argument doit être >=1")},
    {22, QT_TRANSLATE_NOOP("Modele", "table des variables saturée")},
    {25, QT_TRANSLATE_NOOP("Modele", "nécessite un argument scalaire")},
    {28, QT_TRANSLATE_NOOP("Modele", "Expression non autorisée dans les arguments")},
    {29, QT_TRANSLATE_NOOP("Modele", "l'argument doit être entier")},
    {51, QT_TRANSLATE_NOOP("Modele", "Erreur durant le calcul")},
    {200, QT_TRANSLATE_NOOP("Modele", "Dépassement de capacité de calcul")},
    {202, QT_TRANSLATE_NOOP("Modele", "Dépassement de capacité de calcul")},
    {203, QT_TRANSLATE_NOOP("Modele", "Dépassement de capacité de calcul")},
    {205, QT_TRANSLATE_NOOP("Modele", "Dépassement de capacité de calcul")},
    {500, QT_TRANSLATE_NOOP("Modele", "Impossible de trouver une solution")},
};

} // namespace

QString TexteErreurModele(int code) {
    // Translated at lookup time under the same Modele context, so the marked source text finds its
    // translation.
    for (const Texte& t : kModele)
        if (t.code == code) return QCoreApplication::translate("Modele", t.texte);
    // For example code 40, which has no row, gives "Erreur n° 40 non reconnue" before translation.
    return QCoreApplication::translate("Modele", "Erreur n° %1 non reconnue").arg(code);
}

} // namespace pelavorine
