#pragma once

#include "core/modelling/EtatModele.h"
#include "core/modelling/FonctionModele.h"
#include "core/modelling/FonctionsExpression.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pelavorine {

// What a model formula reads at the fitted points, given once per computation.
struct ContexteModele {
    // The abscissa of each fitted point (N values): X, or the abscissa variable's name.
    std::span<const double> abscisses;
    // The index (1-based) of each fitted point in the modelled variable, for NUMPOINT and
    // Y'; empty when the fitted points are the points 1..N.
    std::span<const int> numeros;
    // The modelled variable over its whole range (points 1..n at indices 0..n−1), from which
    // Y' is derived.
    std::span<const double> abscissesVariable;
    std::span<const double> valeursVariable;
};

// The model formula typed by the user (the right-hand side of Y = f(X)), compiled once into
// a list of operations and evaluated over whole columns of points: each operation is applied
// to the N points at once, so the cost of interpreting it is paid once per operation.
class ExpressionModele : public FonctionModele {
public:
    static constexpr int MaxConstantes = 31;
    static constexpr int MaxParametres = LignesParametres::NbLignes;

    // One operation of the compiled formula, in the order of a postfix evaluation.
    struct Operation {
        enum Code : std::uint8_t { Valeur, Abscisse, Derivee, Operateur, Fonction };
        Code code = Valeur;
        std::uint8_t numero = 0; // value slot, operator or function
        std::uint8_t nb = 0;     // arguments of a function
        bool colonne = false;    // the result differs from point to point
        std::int16_t niveau = 0; // stack level of the result
        int position = 0;        // caret position of an error
    };

    struct Compilation {
        int code = 0;     // 0, or a code of the evaluator's message table
        int position = 0; // the faulty character: 0-based index in the formula as typed
    };

    // Compiles the formula and rebuilds the parameter rows from the names it holds, in their
    // order of appearance: a name that was a parameter keeps its row's value and mode (its
    // position is renumbered among the active rows, its name takes the spelling now written);
    // a new one gets value 0, active while fewer than 8 rows are. On failure the rows are
    // unchanged. The abscissa variable's name stands for X too; casse: names are
    // case-sensitive.
    Compilation CompilerModele(const QString& formule, LignesParametres& lignes,
                               const QString& nomAbscisse = {}, bool casse = false);
    bool Compile() const { return compile_; }

    // Values read as they are: the constants, then π, then the parameters in the order the
    // formula names them.
    static constexpr int IndicePi = MaxConstantes;
    static constexpr int IndiceParametres = MaxConstantes + 1;
    // The compiled program, and the value a value slot holds (a constant's, π).
    std::span<const Operation> Programme() const { return programme_; }
    double ValeurFixe(int slot) const { return valeurs_[static_cast<std::size_t>(slot)]; }
    bool UtiliseDerivee() const { return utiliseDerivee_; }
    bool UtiliseNumPoint() const { return utiliseNumPoint_; }

    // The fitted points; the spans are copied.
    void FixerContexte(const ContexteModele& contexte);

    int NbPoints() const override { return static_cast<int>(abscisses_.size()); }
    // y[k] = the model at fitted point k. Returns 0, the code of the first error in the
    // order a point-by-point evaluation meets it, 500 when a value is not finite, or 51
    // without a compiled formula or when y does not hold NbPoints() values.
    int Evaluer(std::span<const double> parametres, std::span<double> y) override;

    // The model at the abscissa x. NUMPOINT and Y' are those of the modelled variable's point
    // whose abscissa is nearest to x (NUMPOINT is 1 and Y' fails without a context).
    int EvaluerEn(double x, std::span<const double> parametres, double& y);

    // Where the last failed evaluation stopped: the faulty character (0-based, in the formula
    // as typed; −1 for a value that is not finite) and the fitted point (0-based).
    int PositionErreur() const { return positionErreur_; }
    int PointErreur() const { return pointErreur_; }

private:
    // The columns an evaluation reads: one pointer per kind, at the first point.
    struct Sources {
        const double* abscisses;
        const double* numeros;
        const double* derivees;
    };

    int Executer(const Sources& sources, int debut, int n, double* y);
    int PremiereErreur(const Sources& sources, int n);
    void ChargerParametres(std::span<const double> parametres);
    void Dimensionner();
    int PointLePlusProche(double x) const;

    // The program.
    bool compile_ = false;
    bool utiliseDerivee_ = false;
    bool utiliseNumPoint_ = false;
    std::vector<Operation> programme_;
    int niveaux_ = 0; // stack levels the program needs
    std::array<double, MaxConstantes + 1 + MaxParametres> valeurs_{};

    // The fitted points.
    std::vector<double> abscisses_;
    std::vector<double> numeros_;  // NUMPOINT at each fitted point
    std::vector<double> derivees_; // Y' at each fitted point
    bool deriveesValides_ = true;
    std::vector<double> abscissesVariable_;
    std::vector<double> deriveeVariable_; // Y' at each point of the modelled variable

    // The evaluation's work space, sized once so that an evaluation allocates nothing.
    int capacite_ = 0;
    std::vector<double> tampons_; // one column of capacite_ points per stack level
    std::vector<double> scalaires_;
    std::vector<expression_modele::Colonne> pile_;
    std::vector<expression_modele::Drapeau> drapeaux_;

    int positionErreur_ = 0;
    int pointErreur_ = 0;
};

} // namespace pelavorine
