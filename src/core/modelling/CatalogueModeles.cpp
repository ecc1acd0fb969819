/*
 * Describes the modelling catalogue from one constant table indexed by model number: the
 * translatable list name, the formula put in the formula field, the display text and the parameter
 * count. The polynomial and the two Fourier series build their formula, count and names from the
 * degree or harmonic number instead. Table reads are guarded by Valide, so numbers outside the
 * catalogue give empty texts or 0. Reconnaitre runs each model back through ModeleFormule to
 * identify a typed formula.
 */
#include "core/modelling/CatalogueModeles.h"

#include <algorithm>

namespace pelavorine {

namespace {

// One catalogue row; kModeles holds them in model-number order, so a row's index must match the
// constants of the modele namespace.
struct Entree {
    const char* nom;
    const char* formule; // the formula text (models 2, 11, 12 and 15 build theirs)
    // The list's display text; model 15 has none, as ModeleAffiche returns the user's formula for
    // it without reading this field.
    const char* affiche;
    int nbParametres; // m; −1 when it depends on the degree or H
};

// Formula texts are written in the formula language and are not translated.
constexpr Entree kModeles[modele::NbModeles] = {
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Linéaire"), "a*X", "a*X", 1},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Affine"), "a+b*X", "a+b*X", 2},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Polynôme"), nullptr, "a0+a1.X+a2.X²+...", -1},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Puissance"), "a*X^b", "a*X^b", 2},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Expon. en X"), "a*Exp(b*X)", "a*Exp(b*X)", 2},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Expon. en 1/X"), "a*Exp(b/X)", "a*Exp(b/X)", 2},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Exponentielle"), "Yp+(Yo-Yp)*Exp(-(X-Xo)/Tau)",
     "Yp+(Yo-Yp)*Exp(-(X-Xo)/Tau)", 4},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Log népérien"), "a+b*Ln(X)", "a+b*Ln(X)", 2},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Log décimal"), "a+b*Log(X)", "a+b*Log(X)", 2},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Sinus"), "V0+Vm*sin(2*pi*F*X+Phi)",
     "V0+Vm.sin(2piF.X + Phi)", 3},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Cosinus"), "V0+Vm*cos(2*pi*F*X+Phi)",
     "V0+Vm.cos(2piF.X + Phi)", 3},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Série sinus"), nullptr, "V0+V1.sin(2piF1.X+Phi1)+...",
     -1},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Série cosinus"), nullptr, "V0+V1.cos(2piF1.X+Phi1)+...",
     -1},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Sinus amorti"),
     "Yo+Ym*exp(-m*2*pi*Fo*X)*sin(2*pi*Fo*X+phi)", "Yo+Ym.Exp(-2pi.m.Fo.X)*sin(2piFo.X+phi)", 5},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Cosinus amorti"),
     "Yo+Ym*exp(-m*2*pi*Fo*X)*cos(2*pi*Fo*X+phi)", "Yo+Ym.Exp(-2pi.m.Fo.X)*cos(2piFo.X+phi)", 5},
    {QT_TRANSLATE_NOOP("CatalogueModeles", "Autre fonction"), nullptr, nullptr, 0},
};

bool Valide(int modele) {
    return modele >= 0 && modele < modele::NbModeles;
}

// The harmonic number as the formula writes it: one character, code 48 + k.
QChar Chiffre(int k) {
    // For example k = 2 gives the character 2, so the second harmonic's names read V2, F2 and
    // Phi2.
    return QChar(static_cast<char16_t>(48 + k));
}

// Appends one term per harmonic after V0: harmonique 2 with "sin" gives
// V0+V1*sin(2*pi*F1*X+Phi1)+V2*sin(2*pi*F2*X+Phi2); 0 or less gives V0 alone.
QString SerieFourier(int harmonique, const char* fonction) {
    QString f = QStringLiteral("V0");
    for (int k = 1; k <= harmonique; ++k) {
        const QChar c = Chiffre(k);
        f += QStringLiteral("+V") + c + QLatin1Char('*') + QLatin1String(fonction) +
             QStringLiteral("(2*pi*F") + c + QStringLiteral("*X+Phi") + c + QLatin1Char(')');
    }
    return f;
}

} // namespace

QString CatalogueModeles::Nom(int modele) {
    return Valide(modele) ? tr(kModeles[modele].nom) : QString();
}

QString CatalogueModeles::ModeleFormule(int modele, int degre) {
    if (!Valide(modele)) return {};
    switch (modele) {
    case modele::Polynome: {
        if (degre <= 0) return QStringLiteral("a0");
        QString f = QStringLiteral("a0+a1*X");
        // %1 is replaced at both places by k: degree 3 gives a0+a1*X+a2*X^2+a3*X^3.
        for (int k = 2; k <= degre; ++k)
            f += QStringLiteral("+a%1*X^%1").arg(k);
        return f;
    }
    case modele::SerieSinus:
        return SerieFourier(degre, "sin");
    case modele::SerieCosinus:
        return SerieFourier(degre, "cos");
    default:
        return kModeles[modele].formule ? QLatin1String(kModeles[modele].formule) : QString();
    }
}

QString CatalogueModeles::ModeleAffiche(int modele, const QString& formuleUtilisateur) {
    if (!Valide(modele)) return {};
    if (modele == modele::AutreFonction) return formuleUtilisateur;
    // Display texts hold non-ASCII characters such as ², hence the UTF-8 decoding, while formula
    // texts are plain ASCII.
    return QString::fromUtf8(kModeles[modele].affiche);
}

QString CatalogueModeles::EntreeListe(int modele, const QString& formuleUtilisateur) {
    if (!Valide(modele)) return {};
    // The width follows the translated names, so that the formulas stay in one column.
    qsizetype largeur = 0;
    // With the untranslated names the widest are 14 characters, so Affine gets eight dots:
    // "Affine........ a+b*X".
    for (int k = 0; k < modele::NbModeles; ++k)
        largeur = std::max(largeur, Nom(k).size());
    return Nom(modele).leftJustified(largeur, QLatin1Char('.')) + QLatin1Char(' ') +
           ModeleAffiche(modele, formuleUtilisateur);
}

int CatalogueModeles::NbParametres(int modele, int degre) {
    if (!Valide(modele)) return 0;
    switch (modele) {
    case modele::Polynome:
        return degre + 1;
    case modele::SerieSinus:
    case modele::SerieCosinus:
        // Each harmonic adds two coefficients to the constant: H = 4 gives 9, the MaxCoefficients
        // limit. This count differs from the 3H+1 names NomsParametres gives.
        return 2 * degre + 1;
    default:
        return kModeles[modele].nbParametres;
    }
}

QStringList CatalogueModeles::NomsParametres(int modele, int degre) {
    // Not guarded by Valide: model 15 and out-of-range numbers reach the default and give an empty
    // list.
    switch (modele) {
    case modele::Lineaire:
        return {QStringLiteral("a")};
    case modele::Affine:
    case modele::Puissance:
    case modele::ExponentielleX:
    case modele::ExponentielleInverseX:
    case modele::LogNeperien:
    case modele::LogDecimal:
        return {QStringLiteral("a"), QStringLiteral("b")};
    case modele::Polynome: {
        QStringList noms;
        for (int k = 0; k <= std::max(degre, 0); ++k)
            noms << QStringLiteral("a%1").arg(k);
        return noms;
    }
    case modele::Exponentielle:
        // Exponentielle in Estimations.cpp fills slots 0 to 3 in this order, as Yo, Xo, Yp, Tau.
        return {QStringLiteral("Yo"), QStringLiteral("Xo"), QStringLiteral("Yp"),
                QStringLiteral("Tau")};
    case modele::Sinus:
    case modele::Cosinus:
        return {QStringLiteral("V0"), QStringLiteral("Vm"), QStringLiteral("F"),
                QStringLiteral("Phi")};
    case modele::SerieSinus:
    case modele::SerieCosinus: {
        // Three names per harmonic after V0: H = 2 gives V0, V1, F1, Phi1, V2, F2, Phi2.
        QStringList noms{QStringLiteral("V0")};
        for (int k = 1; k <= degre; ++k) {
            const QChar c = Chiffre(k);
            noms << QStringLiteral("V") + c << QStringLiteral("F") + c << QStringLiteral("Phi") + c;
        }
        return noms;
    }
    case modele::SinusAmorti:
    case modele::CosinusAmorti:
        return {QStringLiteral("Yo"), QStringLiteral("Ym"), QStringLiteral("Fo"),
                QStringLiteral("m"), QStringLiteral("Phi")};
    default:
        return {};
    }
}

GenreModele CatalogueModeles::Genre(int modele) {
    switch (modele) {
    case modele::Lineaire:
    case modele::Affine:
    case modele::Polynome:
        return GenreModele::Lineaire;
    case modele::Puissance:
    case modele::ExponentielleX:
    case modele::ExponentielleInverseX:
    case modele::LogNeperien:
    case modele::LogDecimal:
        return GenreModele::Linearisable;
    case modele::Exponentielle:
    case modele::SinusAmorti:
    case modele::CosinusAmorti:
        return GenreModele::Estime;
    case modele::Sinus:
    case modele::Cosinus:
    case modele::SerieSinus:
    case modele::SerieCosinus:
        return GenreModele::Fourier;
    default:
        return GenreModele::Utilisateur;
    }
}

int CatalogueModeles::Reconnaitre(const QString& formule, int degre, int harmonique) {
    // Both sides are upper-cased, so the match ignores case but not spaces: "A*x" is model 0, "a *
    // X" is not.
    const QString tapee = formule.toUpper();
    // Model 15 is never compared; it is the fallback, and the first match in number order wins.
    for (int k = 0; k < modele::AutreFonction; ++k) {
        const bool serie = k == modele::SerieSinus || k == modele::SerieCosinus;
        // The series are rebuilt with the harmonic count and every other model with the degree, so
        // a polynomial is recognised only at the current degree.
        const QString texte = ModeleFormule(k, serie ? harmonique : degre);
        if (!texte.isEmpty() && tapee == texte.toUpper()) return k;
    }
    return modele::AutreFonction;
}

} // namespace pelavorine
