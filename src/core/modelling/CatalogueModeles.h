#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace pelavorine {

// The numbers of the catalogue's models, in list order.
namespace modele {
inline constexpr int Lineaire = 0;
inline constexpr int Affine = 1;
inline constexpr int Polynome = 2;
inline constexpr int Puissance = 3;
inline constexpr int ExponentielleX = 4;
inline constexpr int ExponentielleInverseX = 5;
inline constexpr int Exponentielle = 6;
inline constexpr int LogNeperien = 7;
inline constexpr int LogDecimal = 8;
inline constexpr int Sinus = 9;
inline constexpr int Cosinus = 10;
inline constexpr int SerieSinus = 11;
inline constexpr int SerieCosinus = 12;
inline constexpr int SinusAmorti = 13;
inline constexpr int CosinusAmorti = 14;
inline constexpr int AutreFonction = 15;
inline constexpr int NbModeles = 16;
} // namespace modele

// How a model gets its parameters.
enum class GenreModele {
    Lineaire,     // 0–2: the linear fit, parameters kept fixed
    Linearisable, // 3, 4, 5, 7, 8: the linear fit of transformed data, then the optimiser
    Estime,       // 6, 13, 14: estimated from the points, then the optimiser
    Fourier,      // 9–12: the linear fit over sines and cosines only
    Utilisateur,  // 15: values typed by the user, then the optimiser
};

// The 16 models of the modelling dialog: names, formulas, parameters. "Degree" is the
// polynomial's degree for model 2 and the highest harmonic H for models 11 and 12; the other
// models ignore it. Numbers outside 0..15 give empty texts and no parameter.
class CatalogueModeles {
    Q_DECLARE_TR_FUNCTIONS(CatalogueModeles)

public:
    // A linear fit takes at most 9 coefficients: degree 8, or 4 harmonics.
    static constexpr int MaxCoefficients = 9;

    static QString Nom(int modele); // the list name, "Linéaire"…
    // The formula text placed in the formula field (empty for model 15, the user's own).
    static QString ModeleFormule(int modele, int degre);
    // The formula shown in the list (model 15: the user's formula given).
    static QString ModeleAffiche(int modele, const QString& formuleUtilisateur = {});
    // The list entry: the name padded with dots to the longest name's width, a space and the
    // display formula.
    static QString EntreeListe(int modele, const QString& formuleUtilisateur = {});

    // The number m of coefficients (models 0–2, 9–12) or parameters; 0 for model 15, whose
    // parameters come from its formula.
    static int NbParametres(int modele, int degre);
    // The parameter names, in the order of the catalogue (models 9 and 10 name the frequency
    // and the phase besides their m = 3 coefficients; models 11 and 12 list V0, then Vk, Fk,
    // Phik for each harmonic k).
    static QStringList NomsParametres(int modele, int degre);

    static GenreModele Genre(int modele);

    // The catalogue model a typed formula is: the first model 0..14 whose formula text for
    // this degree and H equals it, upper-cased; otherwise 15.
    static int Reconnaitre(const QString& formule, int degre, int harmonique);
};

} // namespace pelavorine
