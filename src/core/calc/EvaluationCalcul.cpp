/*
 * Evaluates one formula line over the points of its target variable. The first point is computed
 * by a recursive-descent evaluator that reads the token array directly, checks syntax and function
 * arities, and may resize or replace the target. Only after that point succeeds is the same token
 * stream compiled into a postfix program, which later points run on a value stack, either one at a
 * time or in blocks. Both paths share the arithmetic helpers, the operand readers and the
 * arguments_ array that functions read, so their numbering and saturation rules must stay
 * identical. Values reach the target through Stocker or StockerBloc, and statistics are computed
 * once the loop ends.
 */
#include "core/calc/MoteurCalcul.h"

#include "core/calc/ErreursCalcul.h"
#include "core/calc/TableFonctions.h"
#include "core/store/Genres.h"
#include "core/store/Hote.h"
#include "core/store/TableVariables.h"

#include <algorithm>
#include <cmath>

// The evaluation of a line: the recursive-descent evaluator of point 1, the postfix program
// built from the same tokens for the following points, and the per-point loop.
namespace pelavorine {

namespace {
// Sign used to saturate results: zero and NaN count as positive, so Signe(0) gives 1.0.
double Signe(double x) {
    return x < 0 ? -1.0 : 1.0;
}
} // namespace

// --- Evaluation ------------------------------------------------------------------------

void MoteurCalcul::Lire() {
    // Pre-increments, so a caller starting at position_ = -1 lands on token 0. For a function,
    // jeton_ stays on the function token while position_ already stands on its "(", so the Lire in
    // Appel reaches the first argument.
    jeton_ = &jetons_[++position_];
    if (jeton_->type == 'F') ++position_; // the "(" that always follows a function
}

double MoteurCalcul::Produit(double a, double b) {
    // A zero factor gives 0 even against a saturated other factor, so 0 times Infini never becomes
    // NaN.
    if (a == 0.0 || b == 0.0) return 0.0;
    const double r = a * b;
    // Overflow or NaN saturates with the sign of the product: -1e300 times 1e300 gives -Infini.
    if (!(std::fabs(r) < Infini)) return Signe(a) * Signe(b) * Infini;
    return r;
}

double MoteurCalcul::Quotient(double a, double b) {
    double r;
    // Division by zero takes the dividend's sign after the final test: -3/0 gives -Infini, and 0/0
    // gives +Infini because Signe(0) is 1.
    if (std::fabs(b) < Infini) {
        r = b != 0.0 ? a / b : Signe(a) * Infini;
    } else {
        // A divisor at or beyond Infini yields an ordinary 0 and clears infini_.
        r = 0.0;
        infini_ = false;
    }
    if (!(std::fabs(r) < Infini)) return Signe(a) * Signe(b) * Infini;
    return r;
}

double MoteurCalcul::Puissance(double a, double b) {
    // Any base, zero included, raised to 0 gives 1.
    if (b == 0.0) return 1.0;
    // The square, the commonest power of the sheets, without pow: a*a is the correctly
    // rounded square, and a tenth of pow's cost.
    if (b == 2.0) {
        const double r = a * a;
        // The comparison is false for NaN too, so a NaN square also saturates to Infini.
        return r < Infini ? r : Infini;
    }
    // An integer exponent allows a negative base; the sign is restored below for odd exponents.
    const bool entier = b == std::trunc(b);
    double r;
    if (a >= 0.0 || entier) {
        // 0 raised to any nonzero power, negative ones included, gives 0 rather than a saturated
        // value.
        if (a == 0.0) return 0.0;
        // An exponent saturated at -Infini gives 0 and clears infini_, as Quotient does for an
        // infinite divisor.
        if (b <= -Infini) {
            infini_ = false;
            return 0.0;
        }
        if (b >= Infini || a >= Infini) return Infini;
        r = std::pow(std::fabs(a), b);
        // fmod keeps the sign of b, so -3 leaves -1 and still counts as odd: (-2)^-3 gives -0.125.
        if (a < 0.0 && std::fmod(b, 2.0) != 0.0) r = -r;
    } else {
        // A negative base with a fractional exponent is accepted only for exponents within 0.1% of
        // 1/3 or 0.2, taken as cube and fifth roots: (-8)^(1/3) gives -2.
        const auto proche = [b](double cible) { return std::fabs(b - cible) <= 0.001 * cible; };
        if (!proche(1.0 / 3.0) && !proche(0.2)) {
            Erreur(erreur::ArgumentNegatif);
            return 0.0;
        }
        r = -std::pow(-a, b);
    }
    // NaN saturates to +Infini; any other overflow keeps the sign of r.
    if (!(std::fabs(r) < Infini)) return std::isnan(r) ? Infini : Signe(r) * Infini;
    return r;
}

double MoteurCalcul::Operande(int slot) {
    // Records the slot so Arguments can tell which variable an argument named.
    derniereVariable_ = slot;
    const TypeId* v = table_.Variable(slot);
    if (!v) return 0.0;
    const int capacite = v->Capacite();
    const auto valeurs = v->Valeurs();
    // A scalar is stored at index 0 and reads the same at every point.
    if (capacite <= 1) return valeurs.empty() ? 0.0 : valeurs[0];
    // Counts the table operands of the line; EvaluerFormule turns the target into a scalar when
    // the first point reads none.
    ++compteurTableaux_;
    int i = point_;
    if (v->Genre & genre::Reseau) {
        // Reseau tables hold one run per repetition: with NbPoint 100, repetition 3 and point 5
        // the index is 205. Past the capacity, the plain point index is kept.
        const int decale = table_.NbPoint() * (numeroRepetition - 1) + point_;
        if (decale <= capacite) i = decale;
    }
    // An index outside the capacity or the storage reads as 0 rather than raising an error.
    return i >= 0 && i <= capacite && static_cast<std::size_t>(i) < valeurs.size() ? valeurs[i]
                                                                                   : 0.0;
}

// Point "indice" of the variable in slot: an integer from 1 to its capacity.
double MoteurCalcul::Element(int slot, double indice) {
    const TypeId* var = table_.Variable(slot);
    // Checked before the bounds, so A[0] or A[2.5] reports EntierPositif even for an unknown slot.
    if (indice < 1.0 || indice != std::trunc(indice)) {
        Erreur(erreur::EntierPositif);
        return 0.0;
    }
    if (!var || indice > var->Capacite()) {
        Erreur(erreur::HorsLimites);
        return 0.0;
    }
    return var->LirePoint(static_cast<int>(indice));
}

// Reads one operand (constant, variable, indexed element, call or parenthesized expression) and
// leaves jeton_ on the token after it. Once code_ is set, every level returns 0.
double MoteurCalcul::Primaire() {
    double v = 0.0;
    switch (jeton_->type) {
    case 'C':
        v = constantes_[jeton_->valeur];
        Lire();
        break;
    case 'V': {
        const int slot = jeton_->valeur;
        v = Operande(slot);
        Lire();
        if (jeton_->type == '[') {
            // Operande counted the variable as a table operand, but an indexed element is a
            // scalar, so the count is undone.
            --compteurTableaux_;
            Lire();
            const double indice = Expression();
            if (code_) return 0.0;
            if (jeton_->type == ',') {
                Erreur(erreur::TropArguments);
                return 0.0;
            }
            if (jeton_->type != ']') {
                Erreur(erreur::Crochet);
                return 0.0;
            }
            v = Element(slot, indice);
            if (code_) return 0.0;
            // One element of a table is a scalar argument.
            derniereVariable_ = 1;
            Lire();
        }
        break;
    }
    case 'F':
        v = Appel(jeton_->valeur);
        break;
    case '(': {
        Lire();
        v = Expression();
        if (code_) return 0.0;
        if (jeton_->type == ',') {
            Erreur(erreur::TropArguments);
            return 0.0;
        }
        if (jeton_->type != ')') {
            Erreur(erreur::ParentheseFermante);
            return 0.0;
        }
        Lire();
        break;
    }
    default:
        Erreur(erreur::Syntaxe);
        return 0.0;
    }
    if (code_) return 0.0;
    // An operand starting right after another, as in "2 A" or "A (B)", has no operator between
    // them.
    switch (jeton_->type) {
    case 'C':
    case 'V':
    case 'F':
    case '(':
        Erreur(erreur::OperateurManquant);
        return 0.0;
    default:
        return v;
    }
}

// Power is right-associative because the exponent recurses: 2^3^2 gives 2^9 = 512. A minus right
// after ^ is read here, so 2^-3 becomes 1/(2^3) = 0.125.
double MoteurCalcul::Facteur() {
    double v = Primaire();
    if (code_ || jeton_->type != '^') return v;
    Lire();
    const bool inverse = jeton_->type == '-';
    if (inverse) Lire();
    const double exposant = Facteur();
    if (code_) return 0.0;
    const double p = Puissance(v, exposant);
    return inverse ? Quotient(1.0, p) : p;
}

double MoteurCalcul::Terme() {
    double v = Facteur();
    while (!code_ && (jeton_->type == '*' || jeton_->type == '/')) {
        const char op = jeton_->type;
        Lire();
        const double w = Facteur();
        if (code_) return 0.0;
        // Marks that an argument was built with an operator; Appel checks this against the
        // function's expressions flag at point 1.
        expressionArguments_ = true;
        v = op == '*' ? Produit(v, w) : Quotient(v, w);
    }
    return v;
}

double MoteurCalcul::Expression() {
    double v;
    // A leading sign applies to the whole first term, powers and products included: -2^2 gives -4.
    const char signe = jeton_->type;
    if (signe == '+' || signe == '-') {
        Lire();
        v = Terme();
        if (signe == '-') v = -v;
    } else {
        v = Terme();
    }
    while (!code_) {
        const char op = jeton_->type;
        // Comparisons share the precedence of + and - and run left to right. '!' is <= and '\\' is
        // >=, each giving 1 or 0.
        if (op != '+' && op != '-' && op != '<' && op != '>' && op != '!' && op != '\\') break;
        Lire();
        const double w = Terme();
        if (code_) return 0.0;
        expressionArguments_ = true;
        switch (op) {
        case '+':
            v = v + w;
            break;
        case '-':
            v = v - w;
            break;
        case '<':
            v = v < w;
            break;
        case '>':
            v = v > w;
            break;
        case '!':
            v = v <= w;
            break;
        default:
            v = v >= w;
            break;
        }
        // inf minus inf, or an overflow, becomes Infini with the sign of the right operand.
        if (!std::isfinite(v)) v = Signe(w) * Infini;
    }
    return v;
}

// Recurses before counting, so numbering starts from the last argument: for F(A,B,C),
// arguments_[1] holds C, [2] holds B and [3] holds A. Executer fills arguments_ in this same order
// from its stack.
void MoteurCalcul::Arguments() {
    // Slot 1 stays when the argument reads no variable; otherwise the last variable read is kept,
    // and its capacity sets the table flag below.
    derniereVariable_ = 1;
    const double valeur = Expression();
    if (code_) return;
    const int variable = derniereVariable_;
    if (jeton_->type == ',') {
        Lire();
        Arguments();
        if (code_) return;
    }
    if (++nbArguments_ > MaxArguments) {
        Erreur(erreur::TropArguments);
        return;
    }
    const TypeId* v = table_.Variable(variable);
    arguments_[nbArguments_] = Argument{valeur, variable, v && v->Capacite() > 1};
}

// Saves the caller's argument count, expression flag and table count, because calls nested in the
// arguments reset them. The expression flag is merged back with OR.
double MoteurCalcul::Appel(int numero) {
    const int nbAvant = nbArguments_;
    const bool expressionAvant = expressionArguments_;
    const int compteurAvant = compteurTableaux_;
    nbArguments_ = 0;
    expressionArguments_ = false;
    Lire(); // first token of the arguments
    Arguments();
    double v = 0.0;
    if (!code_ && jeton_->type != ')') Erreur(erreur::ParentheseFermante);
    if (!code_) {
        const DescriptionFonction& f = TableFonctions[numero];
        if (indexResultat_ > MaxResultatsMemorises + 1) Erreur(erreur::TropCompliquee);
        // Arity, expression and target checks run only at point 1; the postfix program used for
        // later points repeats none of them.
        if (point_ == 1 && !code_) {
            // A negative arite allows up to |arite| arguments, and a positive one requires exactly
            // arite.
            if (nbArguments_ > std::abs(f.arite))
                Erreur(erreur::TropArguments);
            else if (f.arite > 0 && nbArguments_ < f.arite)
                Erreur(erreur::PasAssezArguments);
            else if (expressionArguments_ && !f.expressions)
                Erreur(erreur::ExpressionInterdite);
            else if (f.resultat == 1) {
                // A table result widens the target to NbPoint and makes the line run over NbPoint
                // points.
                TypeId* cible = VariableCible();
                const int nbPoint = table_.NbPoint();
                if (cible && cible->Capacite() < nbPoint) RecreerCible(nbPoint);
                // RecreerCible can replace the target, so it is looked up again.
                if ((cible = VariableCible()))
                    cible->NbPoints = std::min(nbPoint, cible->Capacite());
                nbPointsLigne_ = nbPoint;
            }
        }
        if (!code_) {
            // A function with a scalar result adds no table to the line, whatever tables
            // it reads (MOY(U), INTEGN(U,T), DEPHASAGE(A,B) are scalars, U-MOY(U) a table).
            if (f.resultat < 0)
                compteurTableaux_ = compteurAvant;
            else
                compteurTableaux_ += f.resultat;
            v = f.appliquer(*this);
        }
    }
    // Steps past ")", leaving jeton_ on the token after the call, as Primaire expects.
    if (!code_) Lire(); // past ")"
    nbArguments_ = nbAvant;
    expressionArguments_ = expressionAvant || expressionArguments_;
    return code_ ? 0.0 : v;
}

// A scalar target takes every point at index 0, so the last point computed is what remains.
void MoteurCalcul::Stocker(double valeur) {
    TypeId* cible = VariableCible();
    if (!cible) return;
    if (cible->Capacite() == 1) {
        cible->EcrirePoint(0, valeur);
        return;
    }
    if (point_ > nbPointsLigne_) {
        Erreur(erreur::HorsLimites);
        return;
    }
    if (cible->Genre & genre::Reseau) {
        // Uses the same run offset as Operande. A write past the capacity is dropped without
        // error, and NbPoints follows the last written index.
        const int i = table_.NbPoint() * (numeroRepetition - 1) + point_;
        if (i <= cible->Capacite()) {
            cible->EcrirePoint(i, valeur);
            cible->NbPoints = i;
        }
        return;
    }
    if (point_ > cible->Capacite()) {
        Erreur(erreur::HorsLimites);
        return;
    }
    const auto valeurs = cible->Valeurs();
    if (valeurs.empty()) {
        cible->EcrirePoint(point_, valeur);
        return;
    }
    valeurs[static_cast<std::size_t>(point_)] = valeur;
    // NbPoints only grows, so a shorter run leaves the older tail in place.
    if (point_ > cible->NbPoints) cible->NbPoints = point_;
}

// Copies n computed values into the target's storage from point_ on. It returns false without
// storing for a missing target, a scalar, a Reseau table, or a block that would pass the line, the
// capacity or the storage; the caller then stores point by point.
bool MoteurCalcul::StockerBloc(const double* bloc, int n, bool& interrompu) {
    TypeId* cible = VariableCible();
    if (!cible || cible->Capacite() <= 1 || (cible->Genre & genre::Reseau)) return false;
    const auto valeurs = cible->Valeurs();
    const int premier = point_;
    const int dernier = premier + n - 1;
    if (dernier > nbPointsLigne_ || dernier > cible->Capacite() ||
        static_cast<std::size_t>(dernier) >= valeurs.size())
        return false;
    // Escape is polled after each point, as the interpreter does.
    double* cases = valeurs.data() + premier;
    int stockes = 0;
    while (stockes < n) {
        cases[stockes] = bloc[stockes];
        ++stockes;
        // point_ advances with each stored value, so after an interruption it names the next point
        // still to compute.
        ++point_;
        if (hote_.Interrompu()) {
            interrompu = true;
            break;
        }
    }
    // With premier 10 and 5 values stored, the last point is 14; NbPoints never shrinks.
    cible->NbPoints = std::max(cible->NbPoints, premier + stockes - 1);
    return true;
}

// --- The postfix program ----------------------------------------------------------------

// Moves to the next token as the evaluator's Lire does: past a function, past its "(" too.
void MoteurCalcul::Avancer() {
    emPos_ += jetons_[emPos_].type == 'F' ? 2 : 1;
}

// Records emPos_ as the instruction's token, so Executer can move jeton_ there before a step that
// may raise an error. valeur and nb are narrowed to 8 bits, and emPos_ and debut to 16 bits.
void MoteurCalcul::Emettre(Instruction::Code code, int valeur, int nb, int debut) {
    Instruction i{code, static_cast<std::uint8_t>(valeur), static_cast<std::uint8_t>(nb),
                  static_cast<std::int16_t>(emPos_), static_cast<std::int16_t>(debut)};
    programme_.push_back(i);
}

// Emits operators after their operands, following the grammar of Expression: "A-B*C" gives
// Variable A, Variable B, Variable C, Fois, Moins. There is no syntax check, since the program is
// built only after the first point parsed the line without error.
void MoteurCalcul::EmExpression() {
    const char signe = jetons_[emPos_].type;
    if (signe == '+' || signe == '-') {
        Avancer();
        EmTerme();
        if (signe == '-') Emettre(Instruction::Negation);
    } else {
        EmTerme();
    }
    for (;;) {
        Instruction::Code code;
        switch (jetons_[emPos_].type) {
        case '+':
            code = Instruction::Plus;
            break;
        case '-':
            code = Instruction::Moins;
            break;
        case '<':
            code = Instruction::Inferieur;
            break;
        case '>':
            code = Instruction::Superieur;
            break;
        case '!':
            code = Instruction::InfEgal;
            break;
        case '\\':
            code = Instruction::SupEgal;
            break;
        default:
            return;
        }
        Avancer();
        EmTerme();
        Emettre(code);
    }
}

void MoteurCalcul::EmTerme() {
    EmFacteur();
    while (jetons_[emPos_].type == '*' || jetons_[emPos_].type == '/') {
        const auto code = jetons_[emPos_].type == '*' ? Instruction::Fois : Instruction::Divise;
        Avancer();
        EmFacteur();
        Emettre(code);
    }
}

void MoteurCalcul::EmFacteur() {
    EmPrimaire();
    if (jetons_[emPos_].type != '^') return;
    Avancer();
    const bool inverse = jetons_[emPos_].type == '-';
    if (inverse) Avancer();
    EmFacteur();
    Emettre(Instruction::Puissance);
    // Inverse after Puissance reproduces the Quotient(1, p) of Facteur.
    if (inverse) Emettre(Instruction::Inverse);
}

void MoteurCalcul::EmPrimaire() {
    const Jeton& j = jetons_[emPos_];
    switch (j.type) {
    case 'C':
        Emettre(Instruction::Constante, j.valeur);
        Avancer();
        return;
    case 'V': {
        const int slot = j.valeur;
        emDerniereVariable_ = slot;
        Emettre(Instruction::Variable, slot);
        Avancer();
        if (jetons_[emPos_].type == '[') {
            Avancer();
            EmExpression();
            Emettre(Instruction::Indice, slot); // raised at "]"
            emDerniereVariable_ = 1;
            Avancer();
        }
        return;
    }
    case 'F':
        EmAppel(j.valeur);
        return;
    // The "(" and ")" are skipped, leaving only the instructions of the inner expression.
    default: // "("
        Avancer();
        EmExpression();
        Avancer();
        return;
    }
}

int MoteurCalcul::EmArguments(std::array<int, MaxArguments + 2>& variables) {
    emDerniereVariable_ = 1;
    EmExpression();
    const int variable = emDerniereVariable_;
    int n = 0;
    if (jetons_[emPos_].type == ',') {
        Avancer();
        n = EmArguments(variables);
    }
    // n counts the arguments after this one, so the last argument lands at index 1, as in
    // Arguments. The min keeps the index inside the array.
    variables[std::min(n + 1, MaxArguments + 1)] = variable;
    return n + 1;
}

void MoteurCalcul::EmAppel(int numero) {
    Avancer();
    std::array<int, MaxArguments + 2> variables{};
    const int nb = EmArguments(variables);
    // The slots of every call share one flat vector; debut is this call's offset into it.
    const int debut = static_cast<int>(variablesArguments_.size());
    for (int e = 1; e <= nb; ++e)
        variablesArguments_.push_back(variables[e]);
    Emettre(Instruction::Appel, numero, nb, debut); // applied at ")"
    Avancer();
}

// emPos_ 0 is the same first token that Lire reaches from position_ -1.
void MoteurCalcul::Construire() {
    programme_.clear();
    variablesArguments_.clear();
    emPos_ = 0;
    EmExpression();
}

// Runs the program on the pile_ buffer and returns the value left at its bottom.
double MoteurCalcul::Executer() {
    double* pile = pile_.data();
    int sp = 0;
    for (const Instruction& i : programme_) {
        switch (i.code) {
        case Instruction::Constante:
            pile[sp++] = constantes_[i.valeur];
            break;
        case Instruction::Variable:
            pile[sp++] = Operande(i.valeur);
            break;
        case Instruction::Indice: {
            const double indice = pile[--sp];
            // Moves jeton_ to the recorded "]" so an error from Element reports its column.
            jeton_ = &jetons_[i.jeton];
            pile[sp - 1] = Element(i.valeur, indice); // replaces V's value
            if (code_) return 0.0;
            break;
        }
        case Instruction::Negation:
            pile[sp - 1] = -pile[sp - 1];
            break;
        case Instruction::Fois:
            --sp;
            pile[sp - 1] = Produit(pile[sp - 1], pile[sp]);
            break;
        case Instruction::Divise:
            --sp;
            pile[sp - 1] = Quotient(pile[sp - 1], pile[sp]);
            break;
        case Instruction::Puissance:
            --sp;
            jeton_ = &jetons_[i.jeton];
            pile[sp - 1] = Puissance(pile[sp - 1], pile[sp]);
            if (code_) return 0.0;
            break;
        case Instruction::Inverse:
            pile[sp - 1] = Quotient(1.0, pile[sp - 1]);
            break;
        case Instruction::Appel: {
            jeton_ = &jetons_[i.jeton];
            if (indexResultat_ > MaxResultatsMemorises + 1) {
                Erreur(erreur::TropCompliquee);
                return 0.0;
            }
            const int nb = i.nb;
            // The top of the stack is the last argument, which gets number 1: with a, b and c
            // pushed, arguments_[1] = c, [2] = b and [3] = a, matching Arguments.
            for (int e = 1; e <= nb; ++e) {
                const int slot = variablesArguments_[static_cast<std::size_t>(i.debut + e - 1)];
                const TypeId* v = table_.Variable(slot);
                arguments_[e] = Argument{pile[sp - e], slot, v && v->Capacite() > 1};
            }
            sp -= nb;
            nbArguments_ = nb;
            const double v = TableFonctions[i.valeur].appliquer(*this);
            if (code_) return 0.0;
            pile[sp++] = v;
            break;
        }
        default: { // the operators of the expression level
            --sp;
            const double a = pile[sp - 1], b = pile[sp];
            double r;
            switch (i.code) {
            case Instruction::Plus:
                r = a + b;
                break;
            case Instruction::Moins:
                r = a - b;
                break;
            case Instruction::Inferieur:
                r = a < b;
                break;
            case Instruction::Superieur:
                r = a > b;
                break;
            case Instruction::InfEgal:
                r = a <= b;
                break;
            default:
                r = a >= b;
                break;
            }
            pile[sp - 1] = std::isfinite(r) ? r : Signe(b) * Infini;
            break;
        }
        }
    }
    // An empty program gives 0.
    return sp > 0 ? pile[0] : 0.0;
}

// Prepares a line without evaluating it: an error returns 1 with the code and column, and success
// returns the target slot.
MoteurCalcul::Resultat MoteurCalcul::CompilerSeulement(const QString& ligne) {
    Preparer(ligne);
    return code_ ? Resultat{1, code_, colonne_} : Resultat{cible_, 0, 0};
}

MoteurCalcul::Resultat MoteurCalcul::EvaluerFormule(const QString& ligne) {
    compteurTableaux_ = 0;
    point_ = 1;
    if (!Preparer(ligne)) return Resultat{1, code_, colonne_};

    bool interrompu = false;
    bool premier = true;
    const int cibleLigne = cible_;
    programme_.clear();
    blocsPossibles_ = false;
    int pointParPointJusqua = 0; // a faulty block runs point by point up to there (excluded)
    while (point_ <= nbPointsLigne_) {
        if (blocsPossibles_ && point_ >= pointParPointJusqua) {
            // The last block is shortened: with 100 points, point 97 and a block size of 32, n is
            // 4.
            const int n = std::min(tailleBlocLigne_, nbPointsLigne_ - point_ + 1);
            const double* bloc = ExecuterBloc(point_, n);
            if (!bloc) {
                // The points of the failed block then go through Executer singly: at point 33 with
                // n 32, points 33 to 64 run one at a time.
                pointParPointJusqua = point_ + n;
                continue;
            }
            if (jetonApresPoint_ >= 0) jeton_ = &jetons_[jetonApresPoint_];
            if (StockerBloc(bloc, n, interrompu)) {
                if (interrompu) break;
                continue;
            }
            // When the fast copy is refused, values are stored one at a time, with the same
            // interruption polling.
            for (int k = 0; k < n && !code_ && !interrompu; ++k) {
                Stocker(bloc[k]);
                if (code_) break;
                ++point_;
                interrompu = hote_.Interrompu();
            }
            if (code_ || interrompu) break;
            continue;
        }
        // Per-point state is reset here, because functions and the arithmetic helpers change it
        // during a point.
        infini_ = false;
        nbArguments_ = 0;
        expressionArguments_ = false;
        indexResultat_ = 1;
        double valeur;
        if (premier) {
            // Only the first point parses tokens, which also runs the checks and target resizing
            // done in Appel.
            position_ = -1;
            Lire();
            valeur = Expression();
            // Type 0 marks the end of the tokens; anything left means the line was not fully
            // consumed.
            if (!code_ && jeton_->type != 0) Erreur(erreur::Syntaxe);
        } else {
            valeur = Executer();
        }
        if (code_) break;
        // If infini_ is still set here, the value is forced to a signed Infini.
        if (infini_) valeur = Signe(valeur) * Infini;
        Stocker(valeur);
        if (code_) break;
        // After the first point a line without table operands gives a scalar, unless a
        // function (AFFECTER) sent the result to another variable.
        if (premier && compteurTableaux_ <= 0 && cible_ == cibleLigne) {
            TypeId* cible = VariableCible();
            if (cible && cible->Capacite() > 1) {
                RecreerCible(1);
                if ((cible = VariableCible())) {
                    cible->EcrirePoint(0, valeur);
                    cible->NbPoints = 0;
                }
                break;
            }
        }
        if (premier) {
            premier = false;
            // The postfix program and the block plan are built once, from the line already
            // validated, and serve every later point.
            Construire();
            PreparerBlocs();
        }
        ++point_;
        if (hote_.Interrompu()) {
            interrompu = true;
            break;
        }
    }
    // An error returns slot 1 with the code and column. An interruption still returns the target,
    // after statistics on what was stored.
    if (code_) return Resultat{1, code_, colonne_};
    if (TypeId* cible = VariableCible()) cible->CalculerStatistiques();
    if (interrompu) return Resultat{cible_, erreur::Interruption, 0};
    return Resultat{cible_, 0, 0};
}

} // namespace pelavorine
