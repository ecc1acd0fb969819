/*
 * Compiles a model formula into a postfix program and evaluates it over the fitted points for the
 * optimiser. Compilateur pre-scans the text, cuts it into tokens and parses it by recursive
 * descent, marking each operation as a single value or a column. CompilerModele keeps the program
 * and constants and rebuilds the parameter rows from the names met. FixerContexte sets the fitted
 * abscissae, point numbers and Y' values. Both call Dimensionner, so the per-level buffers fit in
 * either order. Evaluer and EvaluerEn run the program through Executer and report a code with a
 * formula position and a failing point.
 */
#include "core/modelling/ExpressionModele.h"

#include "core/calc/BibliothequeNumerique.h"
#include "core/modelling/ErreursModele.h"
#include "core/store/ReglesNoms.h"
#include "core/texte/CodageTexte.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pelavorine {

namespace {

using expression_modele::Operateur;
using Operation = ExpressionModele::Operation;

// End marker appended to the scanned text; because it counts as an operator character, it stops
// every name, number and token loop without a bounds check.
constexpr QChar kFin(u'\0');
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// "<=" and ">=" after the pre-scan; typed as such they mean the same, as in the language.
constexpr QChar kInfEgal(u'!');
constexpr QChar kSupEgal(u'\\');

// The characters that end a name or a number; apart from the end marker, each becomes a sign token
// when met on its own.
bool EstOperateur(QChar c) {
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u',':
    case u'+':
    case u'-':
    case u'*':
    case u'/':
    case u'^':
    case u'<':
    case u'>':
    case u'!':
    case u'\\':
    case u'\0':
        return true;
    default:
        return false;
    }
}

bool EstChiffre(QChar c) {
    return c >= u'0' && c <= u'9';
}
// Letters outside ASCII start names too, through the test on code 128 and above in Decouper.
bool EstLettreAscii(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

struct Jeton {
    enum Type { Nombre, Pi, Derivee, Abscisse, Parametre, Fonction, Signe, Fin };
    Type type = Fin;
    int valeur = 0;         // constant slot, parameter row or function
    QChar signe;            // the operator character
    bool parenthese = true; // a function followed by "("
    int position = 0;       // in the formula as typed
};

// Turns a formula into the program of its evaluation: pre-scan, tokens, then a
// recursive descent with the grammar of the calculation language that emits the operations
// in postfix order and knows, for each, whether its result is one value or a column.
class Compilateur {
public:
    // The key is empty when no abscissa name is given, and then only X denotes the abscissa.
    Compilateur(const QString& formule, const QString& nomAbscisse, bool casse)
        : formule_(formule), casse_(casse),
          abscisse_(nomAbscisse.isEmpty() ? QString() : noms::Comparable(nomAbscisse, casse)) {}

    bool Compiler() {
        if (!PreAnalyser() || !Decouper()) return false;
        pos_ = 0;
        Expression();
        // Tokens left after a full expression are a syntax error at the first of them: "2,3" fails
        // at the comma.
        if (code == 0 && Courant().type != Jeton::Fin) Erreur(erreur_modele::Syntaxe);
        return code == 0;
    }

    int code = 0;
    int position = 0;
    std::vector<Operation> programme;
    int niveaux = 0;
    std::array<double, ExpressionModele::MaxConstantes> constantes{};
    QStringList parametres; // as first written
    bool derivee = false;
    bool numpoint = false;

private:
    void ErreurEn(int c, int pos) {
        // Only the first error is kept, so later steps may call this freely after a failure; every
        // loop checks code to stop.
        if (code != 0) return;
        code = c;
        position = pos;
    }
    void Erreur(int c) { ErreurEn(c, Courant().position); }

    // Spaces go, "<=" and ">=" become one character each, and each character remembers
    // where it was typed so that errors point into the formula as the user sees it.
    bool PreAnalyser() {
        int solde = 0, fermanteEnTrop = -1, egal = -1;
        for (qsizetype i = 0; i < formule_.size(); ++i) {
            const QChar c = formule_[i];
            if (c == u' ') continue;
            const QChar suivant = i + 1 < formule_.size() ? formule_[i + 1] : kFin;
            texte_ += c;
            // carte_ maps each kept character to its index in the typed formula: "a + b" gives
            // texte_ "a+b" with positions 0, 2, 4.
            carte_.push_back(static_cast<int>(i));
            if ((c == u'<' || c == u'>') && suivant == u'=') {
                texte_.back() = c == u'<' ? kInfEgal : kSupEgal;
                // The '=' of "<=" or ">=" is skipped here, so it never counts as a stray '='.
                ++i;
                continue;
            }
            if (c == u'(') ++solde;
            if (c == u')' && --solde < 0 && fermanteEnTrop < 0)
                fermanteEnTrop = static_cast<int>(i);
            if (c == u'=' && egal < 0) egal = static_cast<int>(i);
        }
        texte_ += kFin;
        // The end marker maps to the formula's length, so an error at the end points just past the
        // last character.
        carte_.push_back(static_cast<int>(formule_.size()));
        // An unmatched ')' is reported first, where the count first goes negative: "(a))" gives
        // code 10 at index 3. After that comes a missing ')' at the end, then a lone '='.
        if (solde < 0)
            ErreurEn(erreur_modele::ParentheseOuvrante, fermanteEnTrop);
        else if (solde > 0)
            ErreurEn(erreur_modele::ParentheseFermante, static_cast<int>(formule_.size()));
        else if (egal >= 0)
            ErreurEn(erreur_modele::Syntaxe, egal);
        return code == 0;
    }

    bool Decouper() {
        qsizetype i = 0;
        while (code == 0) {
            const QChar c = texte_[i];
            const int pos = carte_[static_cast<std::size_t>(i)];
            if (c == kFin) {
                jetons_.push_back(Jeton{Jeton::Fin, 0, {}, true, pos});
                break;
            }
            // Each branch advances i or sets an error, and the loop stops on the end token or on
            // the first error.
            if (EstChiffre(c))
                i = Nombre(i);
            else if (EstLettreAscii(c) || c.unicode() >= 128)
                i = Nom(i);
            else if (EstOperateur(c)) {
                jetons_.push_back(Jeton{Jeton::Signe, 0, c, true, pos});
                ++i;
            } else
                ErreurEn(erreur_modele::Syntaxe, pos);
        }
        return code == 0;
    }

    int Position(qsizetype i) const { return carte_[static_cast<std::size_t>(i)]; }

    // Digits, one "." after a digit, an exponent after a digit.
    qsizetype Nombre(qsizetype i) {
        qsizetype j = i;
        while (EstChiffre(texte_[j]))
            ++j;
        // '.' and the exponent are taken only right after a digit, so "2.e5" stops before the 'e',
        // which is not an operator and fails.
        if (texte_[j] == u'.' && EstChiffre(texte_[j - 1])) {
            ++j;
            while (EstChiffre(texte_[j]))
                ++j;
        }
        if ((texte_[j] == u'E' || texte_[j] == u'e') && EstChiffre(texte_[j - 1])) {
            ++j;
            if (texte_[j] == u'+' || texte_[j] == u'-') ++j;
            while (EstChiffre(texte_[j]))
                ++j;
        }
        // A number must be followed by an operator: "2X" is a syntax error at the X, so there is
        // no implied product.
        if (!EstOperateur(texte_[j])) {
            ErreurEn(erreur_modele::Syntaxe, Position(j));
            return j;
        }
        bool ok = false;
        // The C locale fixes '.' as the decimal point whatever the user's locale; an overflowing
        // literal such as 1e999 is a syntax error.
        const double valeur = QLocale::c().toDouble(texte_.mid(i, j - i), &ok);
        if (!ok || !std::isfinite(valeur)) {
            ErreurEn(erreur_modele::Syntaxe, Position(i));
            return j;
        }
        // Each literal takes its own slot, even a repeated one: "2*X+2" uses two.
        if (nbConstantes_ >= ExpressionModele::MaxConstantes) {
            ErreurEn(erreur_modele::TropDeConstantes, Position(i));
            return j;
        }
        constantes[static_cast<std::size_t>(nbConstantes_)] = valeur;
        jetons_.push_back(Jeton{Jeton::Nombre, nbConstantes_++, {}, true, Position(i)});
        return j;
    }

    // A name runs up to an operator or a ".". Functions, PI, Y' and X are words of the
    // language whatever their case; the abscissa's name and the parameters are compared
    // as variable names.
    qsizetype Nom(qsizetype i) {
        qsizetype j = i;
        // The apostrophe is not an operator, so Y' is read as one name.
        while (!EstOperateur(texte_[j]) && texte_[j] != u'.')
            ++j;
        const QString nom = texte_.mid(i, j - i);
        const int pos = Position(i);
        const QString cle = noms::Comparable(nom, casse_);
        if (!noms::Valide(cle)) {
            ErreurEn(erreur_modele::Syntaxe, pos);
            return j;
        }
        const QChar suivant = texte_[j];
        const QString majuscules = nom.toUpper();
        Jeton jeton{Jeton::Fin, 0, {}, true, pos};
        // Function names are looked up first, so a parameter can never bear a function's name.
        if (const int f = expression_modele::ChercherFonction(nom); f >= 0) {
            jeton.type = Jeton::Fonction;
            jeton.valeur = f;
            jeton.parenthese = suivant == u'(';
            // A function may omit its parentheses only when its arity is 0 or less; otherwise the
            // missing '(' is reported at the character after the name.
            if (!jeton.parenthese && expression_modele::Description(f).arite > 0) {
                ErreurEn(erreur_modele::ParentheseOuvrante, Position(j));
                return j;
            }
            if (f == expression_modele::NUMPOINT) numpoint = true;
        } else if (majuscules == QLatin1String("PI")) {
            jeton.type = Jeton::Pi;
        } else if (majuscules == QLatin1String("Y'")) {
            jeton.type = Jeton::Derivee;
            derivee = true;
        } else if (majuscules == QLatin1String("X") || (!abscisse_.isEmpty() && cle == abscisse_)) {
            jeton.type = Jeton::Abscisse;
        } else {
            // Not a function: brackets or a "." after it are a mistyped name.
            if (suivant == u'(' || suivant == u'.') {
                ErreurEn(erreur_modele::Syntaxe, pos);
                return j;
            }
            // Names longer than a parameter row's 10 characters are refused.
            if (nom.size() > LigneParametre::LongueurNom) {
                ErreurEn(erreur_modele::NomIncorrect, pos);
                return j;
            }
            jeton.type = Jeton::Parametre;
            // Parameters are told apart by their comparable key and numbered in order of first
            // appearance: "b*X+a+b" gives b row 0 and a row 1.
            jeton.valeur = static_cast<int>(cles_.indexOf(cle));
            if (jeton.valeur < 0) {
                if (cles_.size() >= ExpressionModele::MaxParametres) {
                    ErreurEn(erreur_modele::TropDeParametres, pos);
                    return j;
                }
                jeton.valeur = static_cast<int>(cles_.size());
                cles_.append(cle);
                // The key decides identity, while the row keeps the first spelling in canonical
                // form.
                parametres.append(codage::FormeCanonique(nom));
            }
        }
        jetons_.push_back(jeton);
        return j;
    }

    // --- Grammar ---------------------------------------------------------------------------

    const Jeton& Courant() const { return jetons_[pos_]; }
    void Avancer() {
        if (jetons_[pos_].type != Jeton::Fin) ++pos_;
    }
    QChar Signe() const { return Courant().type == Jeton::Signe ? Courant().signe : QChar(); }

    void Empiler(Operation::Code c, int numero, bool colonne) {
        Operation op;
        op.code = c;
        op.numero = static_cast<std::uint8_t>(numero);
        op.colonne = colonne;
        // A leaf sits at the current stack depth, and niveaux keeps the deepest depth reached,
        // which sizes the evaluation buffers.
        op.niveau = static_cast<std::int16_t>(colonnes_.size());
        op.position = Courant().position;
        programme.push_back(op);
        colonnes_.push_back(colonne);
        niveaux = std::max(niveaux, static_cast<int>(colonnes_.size()));
    }

    // An operation on the nb values at the top of the stack, replaced by its result.
    void Reduire(Operation::Code c, int numero, int nb, int pos, bool colonne = false) {
        for (int k = 0; k < nb; ++k) {
            colonne = colonne || colonnes_.back();
            colonnes_.pop_back();
        }
        Operation op;
        op.code = c;
        op.numero = static_cast<std::uint8_t>(numero);
        op.nb = static_cast<std::uint8_t>(nb);
        op.colonne = colonne;
        // The result sits at the level of its first operand and is a column if any operand is. In
        // "a+X", a is at level 0 and X at level 1, and '+' reads both and writes level 0.
        op.niveau = static_cast<std::int16_t>(colonnes_.size());
        op.position = pos;
        programme.push_back(op);
        colonnes_.push_back(colonne);
        niveaux = std::max(niveaux, static_cast<int>(colonnes_.size()));
    }
    void Operer(Operateur o, int nb, int pos) {
        Reduire(Operation::Operateur, static_cast<int>(o), nb, pos);
    }

    // An optional sign on the first term, then + - < > <= >= at one level, left to right.
    void Expression() {
        const QChar signe = Signe();
        const int posSigne = Courant().position;
        // Only the first term of an expression takes a sign: "a*-b" is a syntax error, "a*(-b)" is
        // not.
        if (signe == u'+' || signe == u'-') Avancer();
        Terme();
        if (code != 0) return;
        // The sign applies to the whole first term: -a*b is −(a·b) and -a^2 is −(a²).
        if (signe == u'-') Operer(Operateur::Negation, 1, posSigne);
        for (;;) {
            Operateur o;
            switch (Signe().unicode()) {
            case u'+':
                o = Operateur::Plus;
                break;
            case u'-':
                o = Operateur::Moins;
                break;
            case u'<':
                o = Operateur::Inferieur;
                break;
            case u'>':
                o = Operateur::Superieur;
                break;
            case u'!':
                o = Operateur::InfEgal;
                break;
            case u'\\':
                o = Operateur::SupEgal;
                break;
            default:
                return;
            }
            const int pos = Courant().position;
            Avancer();
            Terme();
            if (code != 0) return;
            // Comparisons share the level of + and − and run left to right: a<b+c is (a<b)+c.
            Operer(o, 2, pos);
            expression_ = true;
        }
    }

    void Terme() {
        Facteur();
        while (code == 0 && (Signe() == u'*' || Signe() == u'/')) {
            const Operateur o = Signe() == u'*' ? Operateur::Fois : Operateur::Divise;
            const int pos = Courant().position;
            Avancer();
            Facteur();
            if (code != 0) return;
            Operer(o, 2, pos);
            expression_ = true;
        }
    }

    // "^" is right-associative, and a^-b is 1/(a^b).
    void Facteur() {
        Primaire();
        if (code != 0 || Signe() != u'^') return;
        const int pos = Courant().position;
        Avancer();
        const bool inverse = Signe() == u'-';
        if (inverse) Avancer();
        // Recursing on the right makes 2^3^2 equal 2^9, and a^-b^c is 1/(a^(b^c)).
        Facteur();
        if (code != 0) return;
        Operer(Operateur::Puissance, 2, pos);
        if (inverse) Operer(Operateur::Inverse, 1, pos);
    }

    void Primaire() {
        const Jeton& j = Courant();
        switch (j.type) {
        case Jeton::Nombre:
            Empiler(Operation::Valeur, j.valeur, false);
            Avancer();
            break;
        case Jeton::Pi:
            // Value slots: constants first, then PI at MaxConstantes, then parameter row r at
            // MaxConstantes + 1 + r.
            Empiler(Operation::Valeur, ExpressionModele::MaxConstantes, false);
            Avancer();
            break;
        case Jeton::Parametre:
            Empiler(Operation::Valeur, ExpressionModele::MaxConstantes + 1 + j.valeur, false);
            Avancer();
            break;
        case Jeton::Abscisse:
            Empiler(Operation::Abscisse, 0, true);
            Avancer();
            break;
        case Jeton::Derivee:
            Empiler(Operation::Derivee, 0, true);
            Avancer();
            break;
        case Jeton::Fonction:
            Appel();
            break;
        default:
            if (Signe() != u'(') {
                Erreur(erreur_modele::Syntaxe);
                return;
            }
            Avancer();
            Expression();
            if (code != 0) return;
            // A comma inside plain parentheses is reported as too many arguments, as in "(a,b)".
            if (Signe() == u',') {
                Erreur(erreur_modele::TropArguments);
                return;
            }
            if (Signe() != u')') {
                Erreur(erreur_modele::ParentheseFermante);
                return;
            }
            Avancer();
            break;
        }
        if (code != 0) return;
        // An operand or '(' right after a primary means a missing operator, so "(a)(b)" and "X(a)"
        // fail here.
        switch (Courant().type) {
        case Jeton::Signe:
            if (Signe() != u'(') return;
            [[fallthrough]];
        case Jeton::Nombre:
        case Jeton::Pi:
        case Jeton::Parametre:
        case Jeton::Abscisse:
        case Jeton::Derivee:
        case Jeton::Fonction:
            Erreur(erreur_modele::OperateurManquant);
            return;
        case Jeton::Fin:
            return;
        }
    }

    // Errors of a call point at the function's name.
    void Appel() {
        const int f = Courant().valeur;
        const int pos = Courant().position;
        const bool parenthese = Courant().parenthese;
        const expression_modele::DescriptionFonction& d = expression_modele::Description(f);
        Avancer();
        int nb = 0;
        if (parenthese) {
            Avancer(); // "("
            const bool expressionAvant = expression_;
            // expression_ is reset for this call's arguments and ORed back afterwards, so a binary
            // operator in an inner call still counts for the outer one.
            expression_ = false;
            for (;;) {
                Expression();
                if (code != 0) return;
                ++nb;
                if (Signe() != u',') break;
                Avancer();
            }
            if (Signe() != u')') {
                Erreur(erreur_modele::ParentheseFermante);
                return;
            }
            // |arite| is the most arguments accepted, and a positive arite is also the fewest.
            if (nb > std::abs(d.arite))
                ErreurEn(erreur_modele::TropArguments, pos);
            else if (d.arite > 0 && nb < d.arite)
                ErreurEn(erreur_modele::PasAssezArguments, pos);
            else if (expression_ && !d.expressions)
                ErreurEn(erreur_modele::ExpressionInterdite, pos);
            if (code != 0) return;
            Avancer(); // ")"
            expression_ = expressionAvant || expression_;
        }
        // A call without parentheses reduces no operand and so pushes a new level. NUMPOINT is
        // forced to be a column because it yields one number per point.
        Reduire(Operation::Fonction, f, nb, pos, f == expression_modele::NUMPOINT);
    }

    const QString& formule_;
    const bool casse_;
    const QString abscisse_;
    QString texte_;
    std::vector<int> carte_;
    std::vector<Jeton> jetons_;
    std::size_t pos_ = 0;
    int nbConstantes_ = 0;
    QStringList cles_;
    std::vector<bool> colonnes_;
    bool expression_ = false; // a two-operand operator was met in the current arguments
};

} // namespace

// --- Compilation ---------------------------------------------------------------------------

ExpressionModele::Compilation ExpressionModele::CompilerModele(const QString& formule,
                                                               LignesParametres& lignes,
                                                               const QString& nomAbscisse,
                                                               bool casse) {
    Compilateur c(formule, nomAbscisse, casse);
    // On failure the rows are left untouched, and compile_ being false stops every later
    // evaluation.
    if (!c.Compiler()) {
        compile_ = false;
        return {c.code, c.position};
    }
    programme_ = std::move(c.programme);
    niveaux_ = c.niveaux;
    utiliseDerivee_ = c.derivee;
    utiliseNumPoint_ = c.numpoint;
    std::copy(c.constantes.begin(), c.constantes.end(), valeurs_.begin());
    valeurs_[IndicePi] = std::numbers::pi;
    compile_ = true;
    Dimensionner();

    // Row k holds the k-th name met; a name already known keeps its row's content.
    LignesParametres nouvelles;
    std::array<bool, MaxParametres> neuve{};
    int actives = 0;
    for (qsizetype r = 0; r < c.parametres.size(); ++r) {
        const QString cle = noms::Comparable(c.parametres[r], casse);
        LigneParametre& ligne = nouvelles[static_cast<int>(r)];
        neuve[static_cast<std::size_t>(r)] = true;
        for (const LigneParametre& ancienne : lignes.lignes)
            if (!ancienne.Vide() && noms::Comparable(ancienne.nom, casse) == cle) {
                // A row whose comparable name matches keeps its value and mode but takes the
                // spelling of the new formula.
                ligne = ancienne;
                neuve[static_cast<std::size_t>(r)] = false;
                // Kept active rows are counted first, so they take priority over new rows for the
                // eight active places.
                if (ligne.mode == LigneParametre::Actif) ++actives;
                break;
            }
        ligne.nom = c.parametres[r];
    }
    for (int r = 0; r < MaxParametres; ++r) {
        if (!neuve[static_cast<std::size_t>(r)]) continue;
        LigneParametre& ligne = nouvelles[r];
        ligne.valeur = 0.0;
        // New rows start at 0 and are active until eight rows are: with nine new names, rows 0 to
        // 7 are active and row 8 is fixed.
        ligne.mode =
            actives < LignesParametres::MaxActives ? LigneParametre::Actif : LigneParametre::Fixe;
        if (ligne.mode == LigneParametre::Actif) ++actives;
    }
    nouvelles.Renumeroter();
    // Rows of names no longer in the formula are dropped.
    lignes = nouvelles;
    return {};
}

// --- The fitted points ---------------------------------------------------------------------

void ExpressionModele::FixerContexte(const ContexteModele& contexte) {
    const std::size_t n = contexte.abscisses.size();
    abscisses_.assign(contexte.abscisses.begin(), contexte.abscisses.end());
    numeros_.resize(n);
    // Without one number per abscissa, the points are numbered 1 to n.
    for (std::size_t k = 0; k < n; ++k)
        numeros_[k] =
            contexte.numeros.size() == n ? contexte.numeros[k] : static_cast<double>(k + 1);

    // Y' of every point of the variable, by the three-point parabola; NaN when the abscissae
    // do not allow it (fewer than 3 points, not strictly increasing), which fails the
    // evaluation of a formula that reads Y'.
    const std::size_t m =
        std::min(contexte.abscissesVariable.size(), contexte.valeursVariable.size());
    const auto variable = contexte.abscissesVariable.first(m);
    abscissesVariable_.assign(variable.begin(), variable.end());
    deriveeVariable_.assign(m, kNaN);
    if (m >= 3) {
        // Index 0 of these arrays is left unused, and the variable's abscissae serve both as the
        // data and as the points where Y' is wanted.
        std::vector<double> x(m + 1), y(m + 1), d(m + 1);
        std::copy_n(contexte.abscissesVariable.begin(), m, x.begin() + 1);
        std::copy_n(contexte.valeursVariable.begin(), m, y.begin() + 1);
        const int nm = static_cast<int>(m);
        if (numerique::DeriveeNumerique(nm, x, y, 3, x, nm, d) == numerique::statut::Succes)
            std::copy(d.begin() + 1, d.end(), deriveeVariable_.begin());
    }
    derivees_.resize(n);
    deriveesValides_ = true;
    for (std::size_t k = 0; k < n; ++k) {
        const double i = numeros_[k];
        // Each fitted point takes Y' through its point number: number 3 reads deriveeVariable_[2],
        // and a number outside 1..m gives NaN.
        derivees_[k] = i >= 1 && i <= static_cast<double>(m)
                           ? deriveeVariable_[static_cast<std::size_t>(i) - 1]
                           : kNaN;
        // One NaN makes the whole set invalid; Evaluer checks this only for formulas that read Y'.
        if (std::isnan(derivees_[k])) deriveesValides_ = false;
    }
    Dimensionner();
}

void ExpressionModele::Dimensionner() {
    // At least 1, so a single-point evaluation by EvaluerEn fits even with no fitted point.
    capacite_ = std::max(NbPoints(), 1);
    const auto niveaux = static_cast<std::size_t>(niveaux_);
    // One column buffer of capacite_ values per stack level.
    tampons_.resize(niveaux * static_cast<std::size_t>(capacite_));
    scalaires_.resize(niveaux + 1);
    // One entry more than the levels, so reading the second operand at d + 1 stays in range at the
    // deepest level.
    pile_.resize(niveaux + 1);
    drapeaux_.resize(static_cast<std::size_t>(capacite_));
}

int ExpressionModele::PointLePlusProche(double x) const {
    int meilleur = -1;
    double ecart = 0.0;
    for (std::size_t k = 0; k < abscissesVariable_.size(); ++k) {
        const double e = std::fabs(abscissesVariable_[k] - x);
        // The comparison is strict, so the first of equally near points wins; the result is −1
        // when the variable has no point.
        if (meilleur < 0 || e < ecart) {
            meilleur = static_cast<int>(k);
            ecart = e;
        }
    }
    return meilleur;
}

// --- Evaluation ----------------------------------------------------------------------------

void ExpressionModele::ChargerParametres(std::span<const double> parametres) {
    for (std::size_t r = 0; r < static_cast<std::size_t>(MaxParametres); ++r)
        valeurs_[IndiceParametres + r] = r < parametres.size() ? parametres[r] : 0.0;
}

// Runs the program over the fitted points debut..debut+n−1. A value that is the same at
// every point is computed once; its effect on the infinite flag reaches every point.
int ExpressionModele::Executer(const Sources& sources, int debut, int n, double* y) {
    expression_modele::Drapeau* drapeaux = drapeaux_.data();
    std::fill_n(drapeaux, n, expression_modele::Drapeau{0});
    for (const Operation& op : programme_) {
        const auto d = static_cast<std::size_t>(op.niveau);
        switch (op.code) {
        case Operation::Valeur:
            // A single value gets stride 0 so it serves every point, while the columns start at
            // debut with stride 1.
            pile_[d] = {&valeurs_[op.numero], 0};
            continue;
        case Operation::Abscisse:
            pile_[d] = {sources.abscisses + debut, 1};
            continue;
        case Operation::Derivee:
            pile_[d] = {sources.derivees + debut, 1};
            continue;
        case Operation::Operateur:
        case Operation::Fonction:
            break;
        }
        if (op.code == Operation::Fonction && op.numero == expression_modele::NUMPOINT) {
            pile_[d] = {sources.numeros + debut, 1}; // its argument is read and dropped
            continue;
        }
        double* resultat =
            op.colonne ? tampons_.data() + d * static_cast<std::size_t>(capacite_) : &scalaires_[d];
        // 2 is a sentinel: a scalar operation reports its flag in commun, and only a changed value
        // is copied to every point's flag.
        expression_modele::Drapeau commun = 2;
        int echec = 0;
        // A column result is computed for all n points, a single value once.
        const int m = op.colonne ? n : 1;
        expression_modele::Drapeau* dr = op.colonne ? drapeaux : &commun;
        const int code =
            op.code == Operation::Operateur
                ? expression_modele::Appliquer(static_cast<Operateur>(op.numero), pile_[d],
                                               pile_[d + 1], resultat, m, dr, echec)
                : expression_modele::Appliquer(op.numero, std::span(pile_).subspan(d, op.nb),
                                               resultat, m, dr, echec);
        if (code != 0) {
            positionErreur_ = op.position;
            // echec counts from the start of this run, so debut is added to name the point.
            pointErreur_ = debut + echec;
            return code;
        }
        if (commun != 2) std::fill_n(drapeaux, n, commun);
        pile_[d] = {resultat, op.colonne ? 1 : 0};
    }
    // A value whose flag is raised is infinite: an arithmetic fault for the optimiser.
    const expression_modele::Colonne r = pile_[0];
    for (int k = 0; k < n; ++k) {
        // With stride 0, a single-valued formula such as "a" copies its value to every point.
        const double v = r.v[k * r.pas];
        // The negated comparison also catches NaN, for which every comparison is false.
        if (drapeaux[k] != 0 || !(std::fabs(v) < expression_modele::Infini)) {
            positionErreur_ = -1;
            pointErreur_ = debut + k;
            return erreur_modele::PasDeSolution;
        }
        y[k] = v;
    }
    return 0;
}

// The error a point-by-point evaluation would meet first: the lowest point, and at that
// point the first operation.
int ExpressionModele::PremiereErreur(const Sources& sources, int n) {
    for (int k = 0; k < n; ++k) {
        double v = 0.0;
        // This runs one point at a time, so the error reported is the one at the lowest failing
        // point. If one operation fails at point 5 and a later one at point 2, the column run
        // reports point 5 and this loop reports point 2.
        if (const int code = Executer(sources, k, 1, &v); code != 0) return code;
    }
    return 0;
}

int ExpressionModele::Evaluer(std::span<const double> parametres, std::span<double> y) {
    const int n = NbPoints();
    positionErreur_ = -1;
    pointErreur_ = 0;
    if (!compile_ || y.size() != static_cast<std::size_t>(n)) return erreur_modele::ErreurCalcul;
    if (n == 0) return 0;
    // Y' that could not be derived is a fault, not a value a comparison could hide.
    if (utiliseDerivee_ && !deriveesValides_) return erreur_modele::PasDeSolution;
    ChargerParametres(parametres);
    const Sources sources{abscisses_.data(), numeros_.data(), derivees_.data()};
    const int code = Executer(sources, 0, n, y.data());
    // A PasDeSolution from the final scan already names the lowest point, so only other codes are
    // rerun point by point.
    if (code == 0 || code == erreur_modele::PasDeSolution) return code;
    return PremiereErreur(sources, n);
}

int ExpressionModele::EvaluerEn(double x, std::span<const double> parametres, double& y) {
    positionErreur_ = -1;
    pointErreur_ = 0;
    if (!compile_) return erreur_modele::ErreurCalcul;
    ChargerParametres(parametres);
    double numero = 1.0, derivee = kNaN;
    // The number and Y' of the variable's point nearest x are looked up only when the formula
    // reads them; otherwise number 1 and NaN are used.
    if (utiliseDerivee_ || utiliseNumPoint_) {
        if (const int k = PointLePlusProche(x); k >= 0) {
            numero = k + 1;
            derivee = deriveeVariable_[static_cast<std::size_t>(k)];
        }
    }
    // Y' is read but unavailable, which is a fault here as in Evaluer.
    if (utiliseDerivee_ && std::isnan(derivee)) return erreur_modele::PasDeSolution;
    const Sources sources{&x, &numero, &derivee};
    return Executer(sources, 0, 1, &y);
}

} // namespace pelavorine
