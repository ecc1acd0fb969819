/*
 * Writes doubles as text and reads typed text back as doubles, always with "." whatever the C
 * locale. Decomposer takes the digits and decimal exponent from std::to_chars scientific output.
 * FormeGenerale, FormeExposant, Exposant and Mantisse are built on that decomposition. TexteValeur
 * rounds with EchelleDix and then picks plain or multiple-of-three exponent display;
 * TexteValeurUnite and TexteDuree add unit prefixes and hour/minute splitting on top of it. The
 * readers try std::from_chars first and hand the texts it cannot take to the C locale; LireValeur
 * and LireDuree first strip unit suffixes and markers.
 */
#include "core/store/Nombres.h"

#include "core/store/Unites.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pelavorine {
namespace {

// 10^0 … 10^22 are exact doubles.
constexpr int kPuissanceExacteMax = 22;
// Indexed by exponent. EchelleDix multiplies or divides by one entry per step, so a step with |k|
// ≤ 22 rounds only once.
constexpr std::array<double, kPuissanceExacteMax + 1> kPuissancesExactes = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The decimal digits and exponent of |x| rounded to a number of significant digits
// (precision 0: the shortest digits that read back to x).
struct FormeDecimale {
    // True only for a nonzero negative x, so -0 is written without a sign.
    bool negatif = false;
    // The digits with the point removed; with precision p there are exactly p of them, and with
    // precision 0 as many as the shortest form needs.
    std::string chiffres;
    // Exponent of the first digit, read from the "e±NN" part.
    int exposant = 0;
};

// Scientific format with precision − 1 digits after the point gives precision significant digits.
// For example, 1234.5 at precision 3 is "1.23e+03", which gives chiffres "123" and exposant 3.
// With callers clamping precision to 40, the output stays well under 64 characters.
FormeDecimale Decomposer(double x, int precision) {
    std::array<char, 64> tampon{};
    const double a = std::fabs(x);
    const auto fin = precision > 0 ? std::to_chars(tampon.data(), tampon.data() + tampon.size(), a,
                                                   std::chars_format::scientific, precision - 1)
                                   : std::to_chars(tampon.data(), tampon.data() + tampon.size(), a,
                                                   std::chars_format::scientific);
    FormeDecimale f;
    f.negatif = std::signbit(x) && x != 0;
    const char* p = tampon.data();
    // Copies the characters before 'e' and skips the point.
    for (; p < fin.ptr && *p != 'e'; ++p)
        if (*p != '.') f.chiffres.push_back(*p);
    // atoi accepts the sign after 'e': "+03" gives 3 and "-05" gives -5.
    if (p < fin.ptr) f.exposant = std::atoi(p + 1);
    return f;
}

// The mantissa d.ddd of a decomposition, read without the C library's locale.
double MantisseDe(const FormeDecimale& f) {
    // from_chars reads this without looking at the locale, unlike strtod or atof.
    const std::string texte = f.chiffres.substr(0, 1) + "." + f.chiffres.substr(1);
    double v = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), v);
    return v;
}

// Keeps at least one digit, so an all-zero string shrinks to "0".
void OterZerosFinaux(std::string& chiffres) {
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
}

// Only called for non-finite values, so anything that is not NaN is an infinity of the sign of x.
QString TexteNonFini(double x) {
    if (std::isnan(x)) return QStringLiteral("NAN");
    return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The sign is written by the caller. For example, e = −5 with a minimum of 3 gives "005".
QString ExposantEcrit(int e, int chiffresMinimum) {
    return QString::number(std::abs(e)).rightJustified(chiffresMinimum, QLatin1Char('0'));
}

// The exponent of the 13-digit form, one more when its mantissa is above 9.999999 (a value
// that close to the next decade counts as it).
int ExposantDecade(double x) {
    // For example, 999.99999 gives the 13-digit mantissa 9.999999900000, which is above 9.999999,
    // so the result is 3 and not 2.
    const FormeDecimale f = Decomposer(x, 13);
    return f.exposant + (MantisseDe(f) > 9.999999 ? 1 : 0);
}

bool EstChiffre(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Removes only spaces and tabs, unlike QString::trimmed. A text made only of blanks gives an empty
// string.
QString OterBlancsEtTabulations(const QString& s) {
    qsizetype debut = 0;
    qsizetype fin = s.size();
    const auto blanc = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (debut < fin && blanc(s[debut]))
        ++debut;
    while (fin > debut && blanc(s[fin - 1]))
        --fin;
    return s.mid(debut, fin - debut);
}

// Keeps the digits before the point: only the fraction of an over-long text is cut.
void CouperFraction(QString& texte, int permis) {
    const qsizetype point = texte.indexOf(QLatin1Char('.'));
    const qsizetype partieEntiere = point >= 0 ? point : texte.size();
    // Example with permis 4: "12.3456" becomes "12.3". "12345.6" keeps "12345" because the integer
    // part is never cut.
    texte.truncate(std::max<qsizetype>(permis, partieEntiere));
    // A cut that stops just after the point would leave "12.", so the point is dropped.
    if (texte.endsWith(QLatin1Char('.'))) texte.chop(1);
}

// Pads to n digits: the point and a sign count as one character each, so that small values
// ("0.0123") get no extra zeros.
void GarderZeros(QString& texte, int n) {
    // Examples with n = 4: "1.2" becomes "1.200". "12" first gains a point, then becomes "12.00".
    const int signe = texte.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool point = texte.contains(QLatin1Char('.'));
    if (!point && texte.size() - signe < n) {
        texte += QLatin1Char('.');
        point = true;
    }
    while (texte.size() < n + (point ? 1 : 0) + signe)
        texte += QLatin1Char('0');
}

// Follows the Lecture rule: value 0 whenever the reading is not correct.
Lecture Incorrecte() {
    return {0, false};
}

} // namespace

QString MessageErreurSyntaxe() {
    // Translated at call time in the "Nombres" context, the one kErreurSyntaxe is marked for.
    return QCoreApplication::translate("Nombres", kErreurSyntaxe);
}

QString TexteInfini(bool negatif) {
    // LireNombre compares typed text against the upper-case form of this translation.
    const QString infini = QCoreApplication::translate("Nombres", "Infini");
    return negatif ? QLatin1Char('-') + infini : infini;
}

// Values outside the exact table go through from_chars on "1e<k>", which gives the nearest double.
// The cut-offs at 308 and −324 give infinity and 0 before any parsing.
double Puissance10(int k) {
    if (k >= 0 && k <= kPuissanceExacteMax) return kPuissancesExactes[k];
    if (k > 308) return HUGE_VAL;
    if (k < -324) return 0;
    const std::string texte = "1e" + std::to_string(k);
    double v = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), v);
    return v;
}

// For |k| above 22 the value is scaled 1e22 at a time, and every step rounds. For example, k = −30
// divides by 1e22 and then by 1e8. Intermediate steps may overflow to infinity or underflow to 0.
double EchelleDix(double x, int k) {
    while (k > kPuissanceExacteMax) {
        x *= kPuissancesExactes[kPuissanceExacteMax];
        k -= kPuissanceExacteMax;
    }
    while (k < -kPuissanceExacteMax) {
        x /= kPuissancesExactes[kPuissanceExacteMax];
        k += kPuissanceExacteMax;
    }
    return k >= 0 ? x * kPuissancesExactes[k] : x / kPuissancesExactes[-k];
}

QString FormeGenerale(double x, int precision, int chiffresExposant) {
    if (!std::isfinite(x)) return TexteNonFini(x);
    if (x == 0) return QStringLiteral("0");
    // Keeps the digit count within what Decomposer's buffer holds.
    precision = std::clamp(precision, 1, 40);
    FormeDecimale f = Decomposer(x, precision);
    OterZerosFinaux(f.chiffres);
    const int nb = static_cast<int>(f.chiffres.size());
    std::string texte = f.negatif ? "-" : "";
    // Examples at precision 15: 1200 gives digits "12" and exponent 3, so two zeros are padded to
    // make "1200". 0.000123 gives "0." followed by three zeros and "123". At precision 3, 1234.5
    // has exponent 3, which is not below 3, so it goes to the scientific branch as "1.23E3".
    if (f.exposant < precision && f.exposant >= -5) {
        if (f.exposant >= 0) {
            const int entiers = f.exposant + 1;
            texte += f.chiffres.substr(0, entiers);
            if (nb < entiers) texte.append(entiers - nb, '0');
            if (nb > entiers) texte += "." + f.chiffres.substr(entiers);
        } else {
            texte += "0." + std::string(-f.exposant - 1, '0') + f.chiffres;
        }
        return QString::fromLatin1(texte);
    }
    texte += f.chiffres.substr(0, 1);
    if (nb > 1) texte += "." + f.chiffres.substr(1);
    // Unlike FormeExposant, a positive exponent gets no "+".
    texte += f.exposant < 0 ? "E-" : "E";
    return QString::fromLatin1(texte) + ExposantEcrit(f.exposant, chiffresExposant);
}

// Fifteen significant digits, so a double's usual binary noise (0.1 + 0.2) is rounded off.
QString FormeSimple(double x) {
    return FormeGenerale(x, 15, 0);
}

// Trailing zeros are kept. For example, 1234.5 at precision 3 with two exponent digits gives
// "1.23E+03".
QString FormeExposant(double x, int precision, int chiffresExposant) {
    if (!std::isfinite(x)) return TexteNonFini(x);
    precision = std::clamp(precision, 1, 40);
    const FormeDecimale f = Decomposer(x, precision);
    std::string texte = f.negatif ? "-" : "";
    texte += f.chiffres.substr(0, 1) + "." + f.chiffres.substr(1);
    texte += f.exposant < 0 ? "E-" : "E+";
    return QString::fromLatin1(texte) + ExposantEcrit(f.exposant, chiffresExposant);
}

int Exposant(double x) {
    // The 13-digit rounding lets 9.9999999999999e2 count as exponent 3. Zero gives exponent 0, and
    // a non-finite x also gives 0.
    return std::isfinite(x) ? Decomposer(x, 13).exposant : 0;
}

double Mantisse(double x) {
    if (!std::isfinite(x)) return x;
    if (x == 0) return 0;
    // Twenty digits keep the mantissa's full precision, while the exponent check below uses the
    // 13-digit rounding.
    const FormeDecimale f = Decomposer(x, 20);
    const double signe = f.negatif ? -1 : 1;
    // A value just below a power of ten (1e23 is 9.99…e22 as a double) belongs to the next
    // decade, as its exponent says.
    if (f.exposant != Exposant(x)) return signe;
    return signe * MantisseDe(f);
}

double ArrondiPuissanceDix(double x) {
    if (!std::isfinite(x)) return 1;
    // Puissance10 gives infinity for the exponent of the largest doubles, hence the fallback to 1.
    // Example: 0.0095 becomes 1e-3.
    const double p = Puissance10(ExposantDecade(x));
    return std::isfinite(p) && p > 0 ? p : 1;
}

QString TexteValeur(const ReglagesNombres& r, int chiffres, double reference, double x) {
    if (x == 0) return QStringLiteral("0");
    if (std::isnan(x)) return QStringLiteral("NaN");
    if (std::isinf(x)) return TexteInfini(x < 0);
    // Example: chiffres −3 keeps zeros and shows 3 digits; 0 or 25 shows 5.
    const bool garder = r.garderZeros || chiffres < 0;
    const long long demande = std::llabs(chiffres); // no overflow for INT_MIN
    const int n = demande > 20 || demande == 0 ? 5 : static_cast<int>(demande);

    // A negative reference always applies the threshold; a positive one applies it only with
    // seuilValidite; 0 never does. Example: reference 250 and n = 3 give threshold 10^(2−3) = 0.1,
    // so x = 0.05 shows "0+".
    if (reference < 0 || (reference > 0 && r.seuilValidite)) {
        const double seuil = std::isfinite(reference)
                                 ? Puissance10(ExposantDecade(std::fabs(reference)) - n)
                                 : Puissance10(-n);
        if (std::fabs(x) < seuil) return x > 0 ? QStringLiteral("0+") : QStringLiteral("0-");
    }

    // Round to n significant digits; between 0.1 and 1 one digit less, but never none (with
    // one digit 0.5 stays 0.5 rather than becoming 0).
    int e = Exposant(x);
    if (e == -1 && n > 1) e = 0;
    // Example: x = 1234.567 and n = 3 give e = 3 and k = 1, so 123.4567 rounds to 123 and is
    // scaled back to 1230. Under the default rounding mode nearbyint sends ties to even: 2.5 at n
    // = 1 gives 2.
    const int k = e - n + 1;
    double w = EchelleDix(std::nearbyint(EchelleDix(x, -k)), k);
    if (!std::isfinite(w)) w = x; // rounding up the largest doubles would overflow

    QString texte;
    int exposantAffiche = 0;
    // The choice is made on x and not on the rounded w.
    if (std::fabs(x) > 10000 || std::fabs(x) < 0.0001) {
        exposantAffiche = Exposant(w);
        int decalage = 0;
        // Moves the exponent down to a multiple of three and the difference into the mantissa.
        // Example: w = 123400 has exponent 5, which becomes 3 with a shift of 2, giving 1.234 ×
        // 100 = "123.4" and " E3". A negative exponent −5 goes down to −6.
        if (exposantAffiche != 0)
            while (exposantAffiche % 3 != 0) {
                --exposantAffiche;
                ++decalage;
            }
        texte = FormeSimple(EchelleDix(Mantisse(w), decalage));
        const bool point = texte.contains(QLatin1Char('.'));
        const bool signe = texte.startsWith(QLatin1Char('-'));
        // Rounding cannot be trusted to hold after the shift, so the text is cut to n digits, with
        // a point and a sign counted as characters.
        CouperFraction(texte, n + (point ? 1 : 0) + (signe ? 1 : 0));
    } else {
        texte = FormeSimple(w);
    }
    // Padding comes after the cut and before the exponent suffix.
    if (garder) GarderZeros(texte, n);
    if (exposantAffiche != 0) texte += QStringLiteral(" E") + QString::number(exposantAffiche);
    return texte;
}

QString TexteValeurUnite(const ReglagesNombres& r, int chiffres, const QString& unite,
                         double reference, double x) {
    // Zero is written without its unit.
    if (x == 0) return QStringLiteral("0");
    // Without engineering notation, reference 0 turns off the "0+"/"0-" threshold.
    if (!r.ingenieur) return TexteValeur(r, chiffres, 0, x);
    const FacteurEtUnite f = FacteurUnite(OterBlancsEtTabulations(unite));
    const double valeur = MultiplierParFacteur(x, f);
    const QChar lettre = PrefixeUnite(f.unite, valeur);
    // k is 0 when no prefix letter is chosen. Otherwise the prefix exponent is multiplied by the
    // unit's power, and both value and reference are scaled down by 10^k.
    const int k =
        lettre.isNull() ? 0 : ExposantPrefixe(lettre) * PuissanceUnite(IndexUnite(f.unite));
    QString texte = TexteValeur(r, chiffres, EchelleDix(MultiplierParFacteur(reference, f), -k),
                                EchelleDix(valeur, -k));
    const QString uniteAffichee = lettre.isNull() ? f.unite : lettre + f.unite;
    // The unit is not appended to "0+"/"0-" or when it is empty. The final strip removes any
    // blanks the joined unit brings.
    if (texte != QLatin1String("0+") && texte != QLatin1String("0-") && !uniteAffichee.isEmpty())
        texte = OterBlancsEtTabulations(texte + QLatin1Char(' ') + uniteAffichee);
    // Only the first '@' in the text is replaced.
    const qsizetype arobase = texte.indexOf(QLatin1Char('@'));
    if (arobase >= 0) texte[arobase] = QLatin1Char('m');
    return texte;
}

QString TexteDuree(const ReglagesNombres& r, int chiffres, const QString& unite, bool avecHeures,
                   double x) {
    // Everything below is worked in seconds; the sign is set apart and written in front.
    const double s = MultiplierParFacteur(x, FacteurUnite(OterBlancsEtTabulations(unite)));
    const QString signe = s < 0 ? QStringLiteral("-") : QString();
    const double a = std::fabs(s);
    // NaN also takes this branch, since !(a > 100) holds for it.
    if (!(a > 100) || std::isinf(a))
        return signe + TexteValeurUnite(r, chiffres, QStringLiteral("s"), 0, a);
    // Worked example: 4830.4 s with hours rounds to 4830 and gives "1h ", leaving 1230, which is
    // 20 min and 30 s, so the text is "1h 20 min 30 s ". Without hours it is "80 min 30 s ". A
    // zero part is left out.
    double t = std::nearbyint(a);
    QString texte;
    if (avecHeures && t >= 3600) {
        const double reste = std::fmod(t, 3600);
        texte += FormeSimple((t - reste) / 3600) + QStringLiteral("h ");
        t = reste;
    }
    const double secondes = std::fmod(t, 60);
    const double minutes = (t - secondes) / 60;
    if (minutes >= 1) texte += FormeSimple(minutes) + QStringLiteral(" min ");
    if (secondes >= 1) texte += FormeSimple(secondes) + QStringLiteral(" s ");
    return signe + texte;
}

QString TexteNombre(int decimales, double x) {
    // Magnitudes beyond 9.9e299 are shown as "Infini".
    if (std::fabs(x) > 9.9e299) return TexteInfini(x < 0);
    if (std::fabs(x) > 1e-40 && decimales != 0 && x != 0) {
        // Bring small values to at least 0.1 so that the decimals count significant digits.
        int echelle = 0;
        double v = x;
        // Example with decimales 2: 0.001234 is scaled to 0.1234 with echelle 2; 12.34 rounds to
        // 12 and is scaled by 10^−4 to 0.0012.
        while (std::fabs(v) < 0.1) {
            v = EchelleDix(v, 1);
            ++echelle;
        }
        // Skips the rounding when scaling by 10^decimales could overflow; a negative v always
        // passes this test.
        if (1e300 / Puissance10(decimales) >= v) {
            const double y = EchelleDix(v, decimales);
            const double entier = std::trunc(y);
            x = EchelleDix(entier + std::nearbyint(y - entier), -decimales - echelle);
        }
    }
    // Eleven digits with three exponent digits, e.g. 1.5e20 gives "1.5E020".
    return FormeGenerale(x, 11, 3);
}

namespace {

// The form of a plain number: sign, digits with one ".", exponent with its digits.
bool FormeNombreSimple(QStringView texte) {
    // Accepts "+1", "-.5", "1." and "1.5E-3". Rejects ".", "e5", "1e" and "1e+": the mantissa
    // needs a digit and an exponent marker needs one too.
    qsizetype i = 0;
    const qsizetype n = texte.size();
    // Advances i over a run of digits and returns how many it passed.
    const auto chiffres = [&] {
        const qsizetype debut = i;
        while (i < n && EstChiffre(texte[i]))
            ++i;
        return i - debut;
    };
    if (i < n && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-'))) ++i;
    qsizetype mantisse = chiffres();
    if (i < n && texte[i] == QLatin1Char('.')) {
        ++i;
        mantisse += chiffres();
    }
    if (mantisse == 0) return false;
    if (i < n && (texte[i] == QLatin1Char('e') || texte[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (texte[i] == QLatin1Char('+') || texte[i] == QLatin1Char('-'))) ++i;
        if (chiffres() == 0) return false;
    }
    return i == n;
}

// Through the locale, for what the standard reader leaves.
Lecture LireParLocale(QStringView texte) {
    // The form check first keeps out what QLocale would also accept beyond plain numbers.
    if (!FormeNombreSimple(texte)) return Incorrecte();
    bool ok = false;
    const double v = QLocale::c().toDouble(texte, &ok);
    if (ok) return {v, true};
    // Below the smallest double the value is 0; above the largest it is unreadable.
    return v == 0 ? Lecture{0, true} : Incorrecte();
}

} // namespace

Lecture LireNombreSimple(QStringView texte) {
    // The standard reader rounds as the locale's does, much faster. Past one "+" and given a
    // digit or "." first (no second sign, no "inf" nor "nan"), the texts it reads whole are
    // exactly the plain numbers. What it leaves (out of range, below the normal doubles, a
    // text too long for the copy) goes through the locale.
    constexpr qsizetype kCopie = 64;
    const qsizetype n = texte.size();
    // An empty text goes through the locale path, where the form check rejects it.
    if (n == 0 || n > kCopie) return LireParLocale(texte);
    char ascii[kCopie];
    const char16_t* const source = texte.utf16();
    // Every UTF-16 unit is ORed together, so one test tells whether any unit is outside ASCII
    // before the narrowed copy is used.
    char16_t ou = 0; // a loop without a branch, which the compiler vectorises
    for (qsizetype i = 0; i < n; ++i) {
        ou |= source[i];
        ascii[i] = static_cast<char>(source[i]);
    }
    if (ou >= 0x80) return Incorrecte();
    const bool plus = ascii[0] == '+';
    const char* const debut = plus ? ascii + 1 : ascii;
    const char* const fin = ascii + n;
    // from_chars takes no "+", so only that sign is skipped. A "-" after a "+" stays under chiffre
    // and fails the test below, and a lone "-" reaches fin and fails too.
    const char* const chiffre = !plus && *debut == '-' ? debut + 1 : debut;
    if (chiffre >= fin || !(*chiffre == '.' || (*chiffre >= '0' && *chiffre <= '9')))
        return Incorrecte();
    double v = 0;
    const auto [lu, erreur] = std::from_chars(debut, fin, v);
    // The fast result is kept only when the whole text is read and the value is 0 or normal;
    // subnormals and range errors are sent to the locale.
    if (erreur == std::errc() && lu == fin && (v == 0 || std::isnormal(v))) return {v, true};
    return LireParLocale(texte);
}

Lecture LireValeur(const QString& texte) {
    QString t = texte;
    // Spaces are removed, and the suffix is what follows the last digit. Example: "5 kV" becomes
    // "5kV", read as 5 with the suffix "kV".
    t.remove(QLatin1Char(' '));
    qsizetype fin = t.size();
    while (fin > 0 && !EstChiffre(t[fin - 1]))
        --fin;
    QString suffixe = t.mid(fin);
    // A suffix starting with an operator or bracket ("5+", "3)") makes the text incorrect.
    if (!suffixe.isEmpty() && QStringLiteral("()*+,-/<=>[]^ ").contains(suffixe.front()))
        return Incorrecte();
    QString nombre = t.left(fin);
    // A comma is taken as the decimal point, so "1,5" reads as 1.5.
    nombre.replace(QLatin1Char(','), QLatin1Char('.'));
    const Lecture l = LireNombreSimple(nombre);
    if (!l.correct) return Incorrecte();
    // A lone "m" after a number is milli, not metre.
    if (suffixe == QLatin1String("m")) suffixe = QStringLiteral("mm");
    return {MultiplierParFacteur(l.valeur, FacteurUnite(suffixe)), true};
}

Lecture LireDuree(const QString& texte) {
    QString t = texte;
    t.remove(QLatin1Char(' '));
    // An empty text and "0" are a zero duration.
    if (t.isEmpty() || t == QLatin1String("0")) return {0, true};
    const qsizetype h = t.indexOf(QLatin1Char('h'));
    // Only the first "h" and the first "min" are used, and "min" before "h" is incorrect.
    const qsizetype min = t.indexOf(QLatin1String("min"));
    if (h < 0 && min < 0) return LireValeur(t);
    if (h >= 0 && min >= 0 && min < h) return Incorrecte();

    // A marker needs its number in front; the seconds after the last marker may be absent.
    double total = 0;
    qsizetype debut = 0;
    // Reads the piece from debut up to fin with LireValeur and adds it with its weight. An empty
    // piece is incorrect, so a marker with no number in front fails.
    const auto ajouter = [&](qsizetype fin, double facteur) {
        const Lecture l = LireValeur(t.mid(debut, fin - debut));
        total += l.valeur * facteur;
        return l.correct;
    };
    // Example: "1h20min30" gives 1 × 3600, then "20" × 60, then 30 from after "min", a total of
    // 4830.
    if (h >= 0) {
        if (!ajouter(h, 3600)) return Incorrecte();
        debut = h + 1;
    }
    if (min >= 0) {
        if (!ajouter(min, 60)) return Incorrecte();
        debut = min + 3;
    }
    if (debut < t.size() && !ajouter(t.size(), 1)) return Incorrecte();
    return {total, true};
}

Lecture LireNombre(const QString& texte) {
    // Only the first 20 characters count; the upper-casing lets "inf…" forms in any case match.
    const QString t = texte.left(20).trimmed().toUpper();
    if (t.isEmpty()) return {0, true};
    const QString infini = TexteInfini(false).toUpper();
    // Any text containing the word counts as infinity, but only the exact "-INFINI" or "-" plus
    // the translation is negative.
    if (t.contains(QLatin1String("INFINI")) || t.contains(infini)) {
        const bool negatif = t == QLatin1String("-INFINI") || t == QLatin1Char('-') + infini;
        return {negatif ? -1e300 : 1e300, true};
    }
    return LireNombreSimple(t);
}

double ArrondiChiffres(int n, double x) {
    if (x == 0 || std::fabs(x) < 1e-30) return 0;
    if (!std::isfinite(x)) return x;
    if (n < 1) return 0;
    // Truncating the shortest decimal digits of x avoids the binary drift of repeated
    // scaling (2.3 keeps 2 digits as 2.3, not 2.2).
    FormeDecimale f = Decomposer(x, 0);
    if (static_cast<int>(f.chiffres.size()) > n) f.chiffres.resize(n);
    const std::string texte = (f.negatif ? "-" : "") + f.chiffres.substr(0, 1) + "." +
                              f.chiffres.substr(1) + "e" + std::to_string(f.exposant);
    double v = 0;
    std::from_chars(texte.data(), texte.data() + texte.size(), v);
    return v;
}

double ArrondiMultiple(double pas, double x) {
    const double p = std::fabs(pas);
    // The bound keeps x / p finite. A zero x or pas, or an x past the bound, is returned
    // unchanged.
    if (x != 0 && pas != 0 && std::fabs(x) < (p > 1 ? 5e299 : p * 1e300)) {
        const double c = x / p;
        const double entier = std::trunc(c);
        // Example: step 0.5 and x = 1.3 give c = 2.6, so 2 + 1 = 3 and the result is 1.5. The
        // fraction lies in (−1, 1), so under the default rounding mode a half rounds to 0, which
        // gives the tie toward zero.
        return p * (entier + std::nearbyint(c - entier));
    }
    return x;
}

QString FormatParDefaut(int entiers, int decimales) {
    // Example: 3 integer places and 2 decimals give "##0.##". With no decimals the part ends with
    // "0.".
    const QString partie = QString(std::max(0, entiers - 1), QLatin1Char('#')) +
                           QStringLiteral("0.") + QString(std::max(0, decimales), QLatin1Char('#'));
    // The 30-character cut can drop the negative and zero sections of long pictures.
    return (QLatin1Char(' ') + partie + QStringLiteral("; -") + partie + QStringLiteral("; 0"))
        .left(30);
}

} // namespace pelavorine
