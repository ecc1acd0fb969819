/*
 * Tests the logic-output helpers: reading a byte line in decimal or `$` hexadecimal, checking a
 * line as it is typed, applying both ports' lists to a state, reading and showing the interval,
 * walking from line to line and listing the bytes sent at one line. The lists go into
 * `EtatSortiesLogiques` through `AppliquerListes`, which leaves the state untouched when any line
 * is refused. `Avancer` and `OctetsALaLigne` then read the line counts and bytes that it stored.
 */
#include "core/acquisition/SortiesLogiques.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pelavorine;
using namespace pelavorine::logique;

namespace {

using E = EtatSortiesLogiques;

// When `AppliquerListes` refuses a line, its message is the line's own text, then " : ", then this
// text.
const QString kInvalide = "Cette valeur n'est pas un octet valide (0..255)";

// Port 1: 1, 2, 3; port 2: 10, 20, 30, 40, 50.
E EtatDeTest() {
    E e;
    e.octets[0] = {1, 2, 3};
    e.octets[1] = {10, 20, 30, 40, 50};
    // `nombres` holds each port's line count and matches the lengths in `octets`; port 2 is the
    // longer, so the walk spans five lines.
    e.nombres = {3, 5};
    return e;
}

} // namespace

TEST(SortiesLogiques, LinesHoldOneByteInDecimalOrHexadecimal) {
    struct Cas {
        const char* ligne;
        std::optional<int> octet;
    };
    // Leading zeros of any length and spaces around the number are accepted, and `$` is the only
    // hex prefix. Signs, exponents, decimal points and values above 255 are refused, even when
    // written with many digits.
    const Cas cas[] = {
        {"0", 0},
        {"255", 255},
        {"007", 7},
        {"0000000000255", 255},
        {" 12 ", 12},
        {"$FF", 255},
        {"$ff", 255},
        {"$0a", 10},
        {"$000000FF", 255},
        {"256", std::nullopt},
        {"99999999999", std::nullopt},
        {"$100", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"1 2", std::nullopt},
        {"12$", std::nullopt},
        {"$$1", std::nullopt},
        {"$0x1", std::nullopt},
        {"0x1", std::nullopt},
        {"1e2", std::nullopt},
        {"$G", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const Cas& c : cas) {
        const std::optional<std::uint8_t> lu = LireOctet(QString::fromUtf8(c.ligne));
        ASSERT_EQ(lu.has_value(), c.octet.has_value()) << c.ligne;
        if (c.octet) {
            EXPECT_EQ(*lu, *c.octet) << c.ligne;
        }
    }
    // An Arabic-Indic digit is a digit for Qt, not for a byte line.
    EXPECT_FALSE(LireOctet(QString(QChar(0x0663))));
}

TEST(SortiesLogiques, TypingUpperCasesAndRefusesWhatCannotBeAByte) {
    struct Cas {
        const char* ligne;
        std::optional<QString> resultat;
    };
    // A null `QString` and a lone `$` are accepted as unfinished input, and hex letters come back
    // upper-cased. `nullopt` refuses the keystroke, so a leading space is refused here even though
    // `LireOctet` trims one.
    const Cas cas[] = {
        {"", QString()},        {"$", "$"},           {"$a", "$A"},
        {"$fe", "$FE"},         {"25", "25"},         {"256", std::nullopt},
        {"$1ff", std::nullopt}, {"$g", std::nullopt}, {"1$", std::nullopt},
        {" 1", std::nullopt},   {"a", std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Saisie(c.ligne), c.resultat) << c.ligne;
    // 40 lines per port is the limit; 41 gives the message.
    EXPECT_EQ(RefusNombreLignes(40), QString());
    EXPECT_EQ(RefusNombreLignes(41), "Trop de lignes");
}

TEST(SortiesLogiques, CheckingTheListsNamesTheFirstBadLineAndKeepsTheState) {
    E etat = EtatDeTest();
    const E avant = etat;

    Verification v = AppliquerListes(etat, {QStringList{"1", "2"}, QStringList{"5", "300", "x"}});
    EXPECT_EQ(v.port, 1);
    EXPECT_EQ(v.ligne, 1);
    EXPECT_EQ(v.message, "300 : " + kInvalide);
    EXPECT_EQ(etat, avant);

    // An empty line inside a list is a bad line; empty lines at its end are not lines.
    v = AppliquerListes(etat, {QStringList{"1", "", "2"}, QStringList{}});
    // The empty string between "1" and "2" is entry 1 of port 0.
    EXPECT_EQ(v.port, 0);
    EXPECT_EQ(v.ligne, 1);
    EXPECT_EQ(v.message, " : " + kInvalide);
    EXPECT_EQ(etat, avant);

    QStringList quarante;
    for (int i = 0; i < 40; ++i)
        quarante << QString::number(i);
    v = AppliquerListes(etat, {QStringList{"7"}, quarante + QStringList{"40"}});
    EXPECT_EQ(v.port, 1);
    EXPECT_EQ(v.ligne, 40);
    EXPECT_EQ(v.message, "Trop de lignes");
    EXPECT_EQ(etat, avant);

    // The trailing "" and " " are dropped, which leaves 2 lines on port 1 and 40 on port 2.
    // Because the first line is "$1f", the state turns hexadecimal, and `Lignes` shows 200 back as
    // "$C8".
    v = AppliquerListes(etat, {QStringList{"$1f", "200", "", " "}, quarante + QStringList{""}});
    ASSERT_TRUE(v.Correcte()) << v.message.toStdString();
    EXPECT_EQ(etat.nombres, (std::array<int, 2>{2, 40}));
    EXPECT_EQ(etat.octets[0][0], 0x1F);
    EXPECT_EQ(etat.octets[0][1], 200);
    EXPECT_EQ(etat.octets[1][39], 39);
    EXPECT_TRUE(etat.hexadecimal);
    EXPECT_EQ(Lignes(etat, 0), (QStringList{"$1F", "$C8"}));
}

TEST(SortiesLogiques, HexadecimalFlagFollowsTheFirstTypedLine) {
    struct Cas {
        QStringList port1;
        QStringList port2;
        bool hexadecimal;
    };
    const Cas cas[] = {
        {{"$10"}, {"16"}, true},
        {{"16"}, {"$10"}, false},
        {{}, {"$10"}, true},
        {{}, {"16"}, false},
    };
    for (const Cas& c : cas) {
        E etat;
        // The flag starts at the opposite value, so each case proves that `AppliquerListes` set
        // it. When port 1 is empty, the first line of port 2 decides the flag.
        etat.hexadecimal = !c.hexadecimal;
        ASSERT_TRUE(AppliquerListes(etat, {c.port1, c.port2}).Correcte());
        EXPECT_EQ(etat.hexadecimal, c.hexadecimal) << c.port1.join(',').toStdString();
        EXPECT_EQ(Lignes(etat, 1), QStringList{c.hexadecimal ? "$10" : "16"});
    }
    // No line at all leaves the flag as it was.
    E etat;
    etat.hexadecimal = true;
    ASSERT_TRUE(AppliquerListes(etat, {QStringList{}, QStringList{}}).Correcte());
    EXPECT_TRUE(etat.hexadecimal);
}

TEST(SortiesLogiques, IntervalIsReadInMsOrSecondsAndShownBack) {
    struct Lu {
        const char* texte;
        Unite unite;
        std::optional<double> ms;
    };
    // Values under 10 ms are raised to 10, for example 9.5 ms, 0.001 s (1 ms) and −5 ms.
    // Unreadable text, or a value that overflows a double, gives `nullopt`.
    const Lu lus[] = {
        {"1500", Unite::Millisecondes, 1500},
        {"2", Unite::Secondes, 2000},
        {"0.0125", Unite::Secondes, 12.5},
        {" 250 ", Unite::Millisecondes, 250},
        {"10", Unite::Millisecondes, 10},
        {"9.5", Unite::Millisecondes, 10},
        {"0.001", Unite::Secondes, 10},
        {"-5", Unite::Millisecondes, 10},
        {"", Unite::Millisecondes, std::nullopt},
        {"abc", Unite::Secondes, std::nullopt},
        {"1e400", Unite::Millisecondes, std::nullopt},
        {"1e306", Unite::Secondes, std::nullopt}, // beyond a double once in ms
    };
    for (const Lu& l : lus)
        EXPECT_EQ(LireIntervalle(l.texte, l.unite), l.ms) << l.texte;

    struct Montre {
        double ms;
        IntervalleAffiche affiche;
    };
    // Seconds are shown for whole multiples of 1000 ms and for 10000 ms or more; anything else
    // stays in ms. For example, 1500 stays in ms, while 12500 becomes 12.5 s.
    const Montre montres[] = {
        {2000, {"2", Unite::Secondes}},         {1500, {"1500", Unite::Millisecondes}},
        {1000, {"1", Unite::Secondes}},         {999, {"999", Unite::Millisecondes}},
        {9999, {"9999", Unite::Millisecondes}}, {10000, {"10", Unite::Secondes}},
        {12500, {"12.5", Unite::Secondes}},     {12.5, {"12.5", Unite::Millisecondes}},
    };
    for (const Montre& m : montres)
        EXPECT_EQ(AfficherIntervalle(m.ms), m.affiche) << m.ms;
}

TEST(SortiesLogiques, WalkWrapsOverTheLongerList) {
    E etat = EtatDeTest();
    struct Cas {
        std::uint8_t sens;
        int depuis;
        int vers;
    };
    // The walk wraps over the largest count, 5. Going backward from 0 leads to 4, and going
    // forward from 4 leads to 0. A current line past both lists restarts at 0 going forward, or at
    // 4 going backward.
    const Cas cas[] = {
        {E::Inverse, 0, 4}, // the last line of the longer list, not of port 1's
        {E::Inverse, 3, 2},
        {E::Direct, 2, 3},
        {E::Direct, 4, 0},
        // A current line past shortened lists.
        {E::Direct, 10, 0},
        {E::Inverse, 10, 4},
    };
    for (const Cas& c : cas) {
        etat.sens = c.sens;
        etat.ligne = c.depuis;
        Avancer(etat);
        EXPECT_EQ(etat.ligne, c.vers) << int{c.sens} << " from " << c.depuis;
    }
    // With no lines on either port, the current line stays at 0.
    E vide;
    vide.sens = E::Inverse;
    Avancer(vide);
    EXPECT_EQ(vide.ligne, 0);
}

TEST(SortiesLogiques, BytesEmittedAtALine) {
    E etat = EtatDeTest();
    EXPECT_EQ(OctetsALaLigne(etat, 1)[0], std::optional<std::uint8_t>(2));
    EXPECT_EQ(OctetsALaLigne(etat, 1)[1], std::optional<std::uint8_t>(20));
    EXPECT_EQ(OctetsALaLigne(etat, 3)[0], std::nullopt);
    EXPECT_EQ(OctetsALaLigne(etat, 3)[1], std::optional<std::uint8_t>(40));
    EXPECT_EQ(OctetsALaLigne(etat, 5)[1], std::nullopt);
    EXPECT_EQ(TexteOctetsEmis(etat, 1), QString::fromUtf8("Octet(s) émis :   2  20"));
    EXPECT_EQ(TexteOctetsEmis(etat, 4), QString::fromUtf8("Octet(s) émis :   50"));
    etat.hexadecimal = true;
    // In hexadecimal, each byte is shown as `$` followed by two upper-case digits, so 2 becomes
    // "$02" and 20 becomes "$14".
    EXPECT_EQ(TexteOctetsEmis(etat, 1), QString::fromUtf8("Octet(s) émis :   $02  $14"));
}
