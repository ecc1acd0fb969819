#pragma once

#include <QString>

namespace pelavorine {

// Codes of the model-expression evaluator's message table. The numbers the calculation
// language shares with it keep their meaning; 6 and 13 are the evaluator's own.
namespace erreur_modele {
inline constexpr int Aucune = 0;
inline constexpr int Syntaxe = 1;
inline constexpr int ParentheseFermante = 4; // "signe ) manquant"
inline constexpr int HorsMoinsUnPlusUn = 5;
inline constexpr int TropDeParametres = 6; // a tenth parameter name
inline constexpr int ArgumentNegatif = 7;
inline constexpr int OperateurManquant = 8;
inline constexpr int NomIncorrect = 9;        // a parameter name longer than a row holds
inline constexpr int ParentheseOuvrante = 10; // "signe ( manquant"
inline constexpr int EntierPositif = 11;
inline constexpr int NbPointsIncorrect = 12;
inline constexpr int TropDeConstantes = 13; // a 32nd number
inline constexpr int TropArguments = 14;
inline constexpr int PasAssezArguments = 15;
inline constexpr int AuMoinsUn = 17;
inline constexpr int ExpressionInterdite = 28;
inline constexpr int PasBooleen = 40;     // SI with a condition other than 0 or 1
inline constexpr int ErreurCalcul = 51;   // evaluation without a compiled formula
inline constexpr int PasDeSolution = 500; // arithmetic fault: a value that is not finite
} // namespace erreur_modele

// Text of a code of the evaluator's message table.
QString TexteErreurModele(int code);

} // namespace pelavorine
